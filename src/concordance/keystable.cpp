// The keys table and the keys file.
#include "core/myframecore.h"
#include "core/atomicfile.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/convauto.h>
#include <wx/strconv.h>

#include <string>
#include <string_view>
#include <unordered_set>

namespace {

const char* const kKinds[] = {"Keys", "anyKey", "Phrase", "Series", "allKeys"};
const char* const kMethods[] = {"prefix", "suffix", "word", "anywhere"};

// UTF-16 or UTF-32 text, every unit checked: a value that is no Unicode
// character (beyond U+10FFFF, a lone surrogate, a cut-off last unit)
// becomes U+FFFD, so a key is never a character no file can hold.
wxString DecodeUnits(const std::string& bytes, size_t skip, int width, bool bigEndian)
{
    const wxUniChar replacement(0xFFFD);
    auto unit = [&](size_t at) {
        uint32_t v = 0;
        for (int k = 0; k < width; ++k) {
            const uint32_t b = static_cast<unsigned char>(bytes[at + k]);
            v |= bigEndian ? b << (8 * (width - 1 - k)) : b << (8 * k);
        }
        return v;
    };
    wxString text;
    text.reserve((bytes.size() - skip) / width);
    size_t at = skip;
    for (; at + width <= bytes.size(); at += width) {
        uint32_t c = unit(at);
        if (width == 2 && c >= 0xD800 && c <= 0xDBFF && at + 4 <= bytes.size()) {
            const uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            text << replacement;
        else
            text << wxUniChar(c);
    }
    if (at < bytes.size())
        text << replacement;
    return text;
}

// UTF-8 text; bytes that are not UTF-8 go through the toolkit's fallback.
// The toolkit's UTF-8 decoder takes sequences beyond U+10FFFF: they become
// U+FFFD like every other value that is no character.
wxString DecodeUtf8(const char* data, size_t size)
{
    wxString text = wxString::FromUTF8(data, size);
    if (text.empty() && size > 0) {
        wxConvAuto conv;
        text = wxString(data, conv, size);
    }
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        const uint32_t c = static_cast<wxUniChar>(*it).GetValue();
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            *it = wxUniChar(0xFFFD);
    }
    return text;
}

// The text of a keys file: the encoding of its byte-order mark, else UTF-8.
wxString DecodeKeysFile(const std::string& bytes)
{
    auto starts = [&](const char* bom, size_t n) {
        return bytes.size() >= n && bytes.compare(0, n, bom, n) == 0;
    };
    if (starts("\xEF\xBB\xBF", 3))
        return DecodeUtf8(bytes.data() + 3, bytes.size() - 3);
    if (starts("\xFF\xFE\0\0", 4))
        return DecodeUnits(bytes, 4, 4, false);
    if (starts("\0\0\xFE\xFF", 4))
        return DecodeUnits(bytes, 4, 4, true);
    if (starts("\xFF\xFE", 2))
        return DecodeUnits(bytes, 2, 2, false);
    if (starts("\xFE\xFF", 2))
        return DecodeUnits(bytes, 2, 2, true);
    return DecodeUtf8(bytes.data(), bytes.size());
}

} // namespace

wxString MyFrameCore::KeyDisplayLabel(const wxString& english)
{
    return wxGetTranslation(english, "TVL5");
}

wxString MyFrameCore::ForeignToEnglish(const wxString& text)
{
    for (const char* k : kKinds) {
        if (text == KeyDisplayLabel(k))
            return k;
    }
    // Method labels are mapped back as well, so that a translated method
    // never reaches the builders or the keys file as an unknown word.
    for (const char* m : kMethods) {
        if (text == KeyDisplayLabel(m))
            return m;
    }
    return text;
}

wxString MyFrameCore::EnglishToForeign(const wxString& text)
{
    for (const char* k : kKinds) {
        if (text == k)
            return KeyDisplayLabel(k);
    }
    for (const char* m : kMethods) {
        if (text == m)
            return KeyDisplayLabel(m);
    }
    return text;
}

bool MyFrameCore::TestKey(wxString kind, wxString method, wxString value) const
{
    if (value.empty())
        return true;
    for (size_t k = 0; k < keysTable.size(); ++k) {
        if (keysTable.kind[k] == kind && keysTable.method[k] == method &&
            keysTable.value[k] == value)
            return true;
    }
    return false;
}

void MyFrameCore::AddKey(const wxString& kind, const wxString& method, const wxString& value)
{
    if (TestKey(kind, method, value))
        return;
    keysTable.mark.Add(wxString());
    keysTable.kind.Add(kind);
    keysTable.method.Add(method);
    keysTable.value.Add(value);
    keysTableLabelText = wxString::Format("%d", static_cast<int>(keysTable.size()));
    KeysTableLabelChanged(keysTableLabelText);
}

void MyFrameCore::ClearKeysTable()
{
    keysTable.clear();
    keysTableLabelText.clear();
    KeysTableLabelChanged(keysTableLabelText);
}

bool MyFrameCore::ExportKeys(const wxString& path)
{
    // A failure is said here, once, with its cause.
    auto failed = [&](const AtomicTextFile& file) {
        Message(wxString::Format(_("The keys table could not be written to %s."), path) + " " +
                file.Error());
        return false;
    };
    AtomicTextFile out(path);
    if (!out.IsOk())
        return failed(out);
    wxString lastHeader;
    bool haveHeader = false;
    for (size_t k = 0; k < keysTable.size(); ++k) {
        const wxString header =
            ForeignToEnglish(keysTable.kind[k]) + ":" + ForeignToEnglish(keysTable.method[k]);
        if (!haveHeader || header != lastHeader) {
            out.Write(header + "\n");
            lastHeader = header;
            haveHeader = true;
        }
        out.Write(keysTable.value[k] + "\n");
    }
    wxString kind, method, value;
    GetKeyPanelEntry(kind, method, value);
    if (!value.empty() && !TestKey(kind, method, value)) {
        out.Write(ForeignToEnglish(kind) + ":" + method + "\n");
        out.Write(value + "\n");
    }
    return out.Commit() || failed(out);
}

// A keys file of any length is read in one pass: each key is checked
// against the rows already there through a hash set (a look along the
// table for each would make a long file quadratic), the table's arrays get
// their room once, and the label is set once, to the final count, at the
// end.
bool MyFrameCore::GetKeys(const wxString& path)
{
    wxFFile in;
    if (!wxFileExists(path) || !in.Open(path, "rb"))
        return false;
    wxString text;
    {
        std::string bytes;
        char buf[65536];
        size_t got;
        while ((got = in.Read(buf, sizeof buf)) > 0)
            bytes.append(buf, got);
        if (in.Error())
            return false;
        text = DecodeKeysFile(bytes);
    }
    Host().SetBusy(true);

    // A row as one string: kind and method (labels, which hold no NUL)
    // each ended by a NUL, then the value.
    auto rowKey = [](const wxString& kind, const wxString& method, const wxString& value) {
        wxString key;
        key.reserve(kind.length() + method.length() + value.length() + 2);
        key << kind << wxUniChar(0) << method << wxUniChar(0) << value;
        return key;
    };
    // Hashed over every character (the toolkit's string hash stops at the
    // first NUL).
    struct Hash {
        size_t operator()(const wxString& s) const
        {
            return std::hash<std::wstring_view>()(std::wstring_view(s.wc_str(), s.length()));
        }
    };
    std::unordered_set<wxString, Hash> rows;
    rows.reserve(keysTable.size());
    for (size_t k = 0; k < keysTable.size(); ++k)
        rows.insert(rowKey(keysTable.kind[k], keysTable.method[k], keysTable.value[k]));
    {
        size_t lines = 0;
        for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
            if (*it == '\n' || *it == '\r')
                ++lines;
        const size_t room = keysTable.size() + lines + 1;
        for (wxArrayString* a : {&keysTable.mark, &keysTable.kind, &keysTable.method,
                                 &keysTable.value})
            a->Alloc(room);
    }

    wxString kind = KeyDisplayLabel("Keys");
    wxString method = KeyDisplayLabel("prefix");
    // Wide forms of the header words, made once (a narrow literal is
    // converted on every use).
    static const wchar_t* const lowerKinds[] = {L"keys:", L"anykey:", L"phrase:", L"series:",
                                                L"allkeys:"};
    static const wchar_t* const methodEnds[] = {L":prefix", L":suffix", L":word", L":anywhere"};
    static const wchar_t* const lowerMethods[] = {L"prefix", L"suffix", L"word", L"anywhere"};
    bool first = true;
    size_t pos = 0;
    const size_t n = text.length();
    const size_t before = keysTable.size();
    while (pos < n) {
        // One line, ended by LF, CR LF or a lone CR.
        size_t end = pos;
        while (end < n && text[end] != '\n' && text[end] != '\r')
            ++end;
        const wxString line = text.substr(pos, end - pos);
        if (end >= n)
            pos = n;
        else if (text[end] == '\r' && end + 1 < n && text[end + 1] == '\n')
            pos = end + 2;
        else
            pos = end + 1;
        if (line.empty())
            break;

        const wxString lower = line.Lower();
        int kindIndex = -1;
        for (int k = 0; k < 5; ++k) {
            if (lower.StartsWith(lowerKinds[k])) {
                kindIndex = k;
                break;
            }
        }
        bool header = false;
        for (int m = 0; kindIndex >= 0 && m < 4 && !header; ++m)
            header = lower.EndsWith(methodEnds[m]);
        if (header) {
            kind = KeyDisplayLabel(kKinds[kindIndex]);
            const size_t colon = lower.find(':');
            const size_t next = lower.find(':', colon + 1);
            const wxString m = lower.substr(colon + 1, next == wxString::npos
                                                           ? wxString::npos
                                                           : next - colon - 1);
            for (int k = 0; k < 4; ++k) {
                if (m == lowerMethods[k])
                    method = KeyDisplayLabel(kMethods[k]);
            }
        } else {
            if (first)
                break;
            // As AddKey, without its look along the table.
            if (rows.insert(rowKey(kind, method, line)).second) {
                keysTable.mark.Add(wxString());
                keysTable.kind.Add(kind);
                keysTable.method.Add(method);
                keysTable.value.Add(line);
            }
        }
        first = false;
    }
    if (keysTable.size() != before) {
        keysTableLabelText = wxString::Format("%d", static_cast<int>(keysTable.size()));
        KeysTableLabelChanged(keysTableLabelText);
    }
    Host().SetBusy(false);
    return true;
}
