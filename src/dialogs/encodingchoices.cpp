// The encodings offered for a text and the preview of a file.
#include "dialogs/encodingchoices.h"

#include <wx/wfstream.h>

#include "core/tvlcommon.h"
#include "scanner/textdecoder.h"

void EncodingChoices(const wxArrayString& descriptions, wxArrayString& names,
                     wxArrayString& shownDescriptions)
{
    names.clear();
    shownDescriptions.clear();
    for (int row = 0; row < TVL_ENCODING_ROWS; ++row) {
        // When `descriptions` is shorter than the table, the remaining rows get an empty
        // description; they are still offered, because an empty text matches neither prefix.
        const wxString d = static_cast<size_t>(row) < descriptions.size() ? descriptions[row]
                                                                           : wxString();
        const wxString lower = d.Lower();
        if (lower.StartsWith("unknown") || lower.StartsWith("default"))
            continue;
        // Both arrays grow together, so one index serves both, but after a skipped row it no
        // longer equals the table row.
        names.Add(sarrayenc[row]);
        shownDescriptions.Add(d);
    }
}

wxArrayString PreviewLines(const wxString& path, const wxString& encodingName, int count)
{
    wxArrayString lines;
    if (!wxFileExists(path))
        return lines;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return lines;
    TextDecoder dec;
    dec.Reset(&in, encodingName);
    std::wstring line;
    // A count of zero or less gives no lines.
    while (static_cast<int>(lines.size()) < count) {
        const int32_t c = dec.Next();
        if (c < 0) {
            // A last line without a line end is kept, while "a\n" gives just one line, not an
            // empty second one.
            if (!line.empty())
                lines.Add(wxString(line));
            break;
        }
        if (c == '\n' || c == '\r') {
            // Takes the LF of a CR LF pair along; otherwise "a\r\nb" would show an empty line
            // between "a" and "b".
            if (c == '\r' && dec.Peek() == '\n')
                dec.Next();
            lines.Add(wxString(line));
            line.clear();
            continue;
        }
        line.push_back(static_cast<wchar_t>(c));
    }
    return lines;
}
