// The conversion of a version-4 project file into a version-5 one. The old
// file is rewritten line by line with plain replacements; it is never
// changed itself.
#include "core/myframecore.h"

#include <wx/filename.h>
#include <wx/wfstream.h>

#include <vector>

#include "core/atomicfile.h"
#include "scanner/textdecoder.h"

namespace {

// The lines of a version-4 file up to its first empty line; line ends LF,
// CR LF or CR. A byte-order mark decides the encoding, else UTF-8 with
// Latin-1 for bytes that are not UTF-8.
std::vector<wxString> ReadLines(wxInputStream& in)
{
    std::vector<wxString> lines;
    TextDecoder dec;
    dec.Reset(&in, "UTF8");
    std::wstring line;
    for (;;) {
        const int32_t c = dec.Next();
        if (c < 0 || c == '\n' || c == '\r') {
            if (c == '\r' && dec.Peek() == '\n')
                dec.Next();
            if (line.empty())
                break; // an empty line, or the end, ends the file
            lines.emplace_back(line);
            line.clear();
            if (c < 0)
                break;
            continue;
        }
        line.push_back(static_cast<wchar_t>(c));
    }
    return lines;
}

// The text between a 9-character opening tag and a 10-character closing
// tag ("<capital>" ... "</capital>"); empty for a line too short to hold
// both.
wxString Between(const wxString& line)
{
    if (line.length() < 19)
        return wxString();
    return line.Mid(9, line.length() - 19);
}

// A distribution row "<d><a>code</a><b>count</b></d>" at the start of the
// line: its code (low 17 bits) and its count text.
bool ParseDistributionRow(const wxString& line, uint32_t& code, wxString& count)
{
    static const wxString open = "<d><a>";
    if (!line.StartsWith(open))
        return false;
    size_t i = open.length();
    const size_t n = line.length();
    uint32_t value = 0;
    const size_t digitsFrom = i;
    while (i < n && line[i] >= '0' && line[i] <= '9') {
        value = value * 10 + static_cast<uint32_t>(line[i] - '0');
        ++i;
    }
    if (i == digitsFrom || line.compare(i, 7, "</a><b>") != 0)
        return false;
    i += 7;
    const size_t countFrom = i;
    while (i < n && line[i] >= '0' && line[i] <= '9')
        ++i;
    if (i == countFrom || line.compare(i, 8, "</b></d>") != 0)
        return false;
    code = value & 0x1FFFF;
    count = line.Mid(countFrom, i - countFrom);
    return true;
}

// One character of the old file decoded in the old project's code page:
// characters up to U+00FF stand for the code page's bytes; a byte the code
// page does not define gives nothing. Under UTF8 (the old file named no
// code page) and for characters above U+00FF, which were read as Unicode,
// the character stays as it is.
wxString FromCodePage(wxUniChar ch, const wxString& encodingName)
{
    const uint32_t c = ch.GetValue();
    if (encodingName == "UTF8" || c < 0x80 || c > 0xFF)
        return wxString(ch);
    const wxString decoded = TextDecoder::DecodeBytes(std::string(1, static_cast<char>(c)),
                                                      encodingName);
    if (decoded.length() != 1 || decoded[0] == wxUniChar(0xFFFD))
        return wxString();
    return decoded;
}

// The text of a line outside its tags (the title, the texts' names, the
// vocabulary's words, every other value) decoded with the old project's
// code page, as the letters are: a character up to U+00FF, written as it
// is or as a numeric reference, stands for a byte of the code page. A run
// of such characters is decoded as a whole (a character of a multi-byte
// code page takes two bytes) and written escaped; a run of ASCII alone,
// named references, characters above U+00FF (read as Unicode) and the tags
// stay as they were written.
wxString TextFromCodePage(const wxString& line, const wxString& encodingName)
{
    if (encodingName == "UTF8")
        return line;
    const size_t n = line.length();
    wxString out;
    out.reserve(n);
    wxString runText;     // the run as written
    std::string runBytes; // the bytes it stands for
    bool runHigh = false; // whether a byte of the run is above ASCII
    auto flush = [&]() {
        if (runHigh)
            out << MyFrameCore::StringToXML(TextDecoder::DecodeBytesAs(runBytes, encodingName));
        else
            out << runText;
        runText.clear();
        runBytes.clear();
        runHigh = false;
    };
    auto addByte = [&](const wxString& written, uint32_t byte) {
        runText << written;
        runBytes.push_back(static_cast<char>(byte));
        runHigh = runHigh || byte >= 0x80;
    };
    size_t i = 0;
    while (i < n) {
        const wxUniChar c = line[i];
        if (c == '<') {
            flush();
            const size_t close = line.find('>', i);
            const size_t end = close == wxString::npos ? n : close + 1;
            out << line.Mid(i, end - i);
            i = end;
            continue;
        }
        if (c == '&') {
            // A numeric reference, closed by ";".
            size_t j = i + 1;
            uint64_t v = 0;
            size_t digits = 0;
            if (j < n && line[j] == '#') {
                ++j;
                const bool hex = j < n && (line[j] == 'x' || line[j] == 'X');
                if (hex)
                    ++j;
                for (; j < n; ++j, ++digits) {
                    const wxUniChar d = line[j];
                    int value = -1;
                    if (d >= '0' && d <= '9')
                        value = static_cast<int>(d.GetValue() - '0');
                    else if (hex && d >= 'a' && d <= 'f')
                        value = static_cast<int>(d.GetValue() - 'a' + 10);
                    else if (hex && d >= 'A' && d <= 'F')
                        value = static_cast<int>(d.GetValue() - 'A' + 10);
                    if (value < 0)
                        break;
                    if (v <= 0x10FFFF)
                        v = v * (hex ? 16 : 10) + static_cast<unsigned>(value);
                }
            }
            if (digits > 0 && j < n && line[j] == ';' && v > 0 && v <= 0xFF) {
                addByte(line.Mid(i, j + 1 - i), static_cast<uint32_t>(v));
                i = j + 1;
                continue;
            }
            // Any other reference, or an "&" of its own: as written.
            flush();
            size_t end = i + 1;
            if (digits > 0) {
                end = j < n && line[j] == ';' ? j + 1 : j;
            } else if (j == i + 1) {
                while (j < n && ((line[j] >= 'a' && line[j] <= 'z') ||
                                 (line[j] >= 'A' && line[j] <= 'Z') ||
                                 (line[j] >= '0' && line[j] <= '9')))
                    ++j;
                if (j > i + 1 && j < n && line[j] == ';')
                    end = j + 1;
            }
            out << line.Mid(i, end - i);
            i = end;
            continue;
        }
        if (c.GetValue() <= 0xFF) {
            addByte(wxString(c), c.GetValue());
        } else {
            flush();
            out << c;
        }
        ++i;
    }
    flush();
    return out;
}

} // namespace

bool MyFrameCore::ConvertTvl4(wxString path, wxString& convertedPath, wxString& encodingName)
{
    encodingName = "UTF8";
    wxFileInputStream file(path);
    if (!file.IsOk()) {
        Message(wxString::Format("Cannot open file '%s'.", path));
        return false;
    }
    const std::vector<wxString> lines = ReadLines(file);

    // The code page and the alphabet come first, so the symbol rows can be
    // classified by the old alphabet wherever they stand.
    wxString oldCapital, oldSmall;
    for (const wxString& line : lines) {
        const wxString lower = line.Lower();
        if (lower.StartsWith("<!doctype") && !lower.StartsWith("<!doctype tvl [")) {
            Message(path + "\n is not an TVL4 project file");
            return false;
        }
        if (line.StartsWith("<charset>")) {
            long n = -1;
            if (XMLToTextString(Between(line)).ToLong(&n) && n >= 0 &&
                n < static_cast<long>(charsetNames.size()))
                encodingName = charsetNames[static_cast<size_t>(n)];
        } else if (line.StartsWith("<capital>") || line.StartsWith("<smaller>")) {
            // As the conversion leaves the line: "&#0;" taken out first.
            wxString letters = line;
            letters.Replace("&#0;", "", true);
            (line.StartsWith("<capital>") ? oldCapital : oldSmall) =
                XMLToTextString(Between(letters));
        }
    }
    // The letters in the new project's characters, position for position.
    std::vector<wxString> newCapital, newSmall;
    for (wxUniChar ch : oldCapital)
        newCapital.push_back(FromCodePage(ch, encodingName));
    for (wxUniChar ch : oldSmall)
        newSmall.push_back(FromCodePage(ch, encodingName));
    auto joined = [](const std::vector<wxString>& parts) {
        wxString s;
        for (const wxString& p : parts)
            s << p;
        return s;
    };

    static const char* const kAll[][2] = {
        {"<!DOCTYPE tvl [", "<!DOCTYPE tvl5 ["},
        {"<!ELEMENT tvl (", "<!ELEMENT tvl5 ("},
        {"<!ATTLIST tvl ", "<!ATTLIST tvl5 "},
        {"<tvl producedby=\"tvl4.0\">", "<tvl5 producedby=\"tvl5.0\">"},
        {"&#60;", "&lt;"},
        {"&#62;", "&gt;"},
        {"&#0;", ""},
        {"</tvl>", "</tvl5>"},
        {"filecount>", "urlcount>"},
        {"filelist>", "urllist>"},
    };
    wxString out;
    for (wxString line : lines) {
        for (const auto& r : kAll)
            line.Replace(r[0], r[1], true);
        line.Replace("filepath>", "url enc=\"????\">file:", false);
        line.Replace("filepath>", "url>", false);
        line.Replace("<distribution>", "<symbols>", true);
        line.Replace("</distribution>", "</symbols>", true);

        uint32_t code = 0;
        wxString count;
        const bool row = ParseDistributionRow(line, code, count);
        if (!row && !line.StartsWith("<capital>") && !line.StartsWith("<smaller>"))
            line = TextFromCodePage(line, encodingName);
        if (row) {
            const wxString symbol(static_cast<wxChar>(code));
            wxString text = symbol, kind = "0", rank = "0";
            const int inSmall = oldSmall.Find(symbol);
            const int inCapital = inSmall == wxNOT_FOUND ? oldCapital.Find(symbol) : wxNOT_FOUND;
            if (inSmall != wxNOT_FOUND) {
                kind = "1";
                rank = wxString::Format("%d", inSmall + 1);
                text = newSmall[static_cast<size_t>(inSmall)];
            } else if (inCapital != wxNOT_FOUND) {
                kind = "2";
                rank = wxString::Format("%d", inCapital + 1);
                text = newCapital[static_cast<size_t>(inCapital)];
            } else {
                text = FromCodePage(symbol[0], encodingName);
            }
            if (text.empty())
                text = symbol;
            line = "<g><s>" + StringToXML(text) + "</s><h>" + kind + "</h><i>" + rank +
                   "</i><j>" + count + "</j></g>";
        }

        // The new file is UTF-8 whatever the old one declared.
        if (line.StartsWith("<?xml")) {
            const int at = line.Find("encoding=");
            if (at != wxNOT_FOUND && at + 9 < static_cast<int>(line.length())) {
                const wxChar quote = line[static_cast<size_t>(at) + 9];
                const size_t close = line.find(quote, static_cast<size_t>(at) + 10);
                if ((quote == '"' || quote == '\'') && close != wxString::npos)
                    line = line.Left(static_cast<size_t>(at)) + "encoding=\"UTF-8\"" +
                           line.Mid(close + 1);
            }
        }
        line.Replace("????", encodingName, true);
        if (line.StartsWith("<capital>"))
            line = "<capital>" + StringToXML(joined(newCapital)) + "</capital>";
        else if (line.StartsWith("<smaller>"))
            line = "<smaller>" + StringToXML(joined(newSmall)) + "</smaller>";
        out << line << '\n';
    }

    const wxFileName old(path);
    wxFileName converted(old);
    converted.ClearExt();
    converted.SetName(old.GetName() + "5");
    converted.SetExt("tvl");
    convertedPath = converted.GetFullPath();
    if (wxFileExists(convertedPath) &&
        !Host().AskYesNo(convertedPath + " exists already. Replace it?"))
        return false;
    AtomicTextFile target(convertedPath, wxEOL_UNIX);
    if (!target.IsOk()) {
        Message(target.Error());
        return false;
    }
    target.Write(out);
    if (!target.Commit()) {
        Message(target.Error());
        return false;
    }
    return true;
}
