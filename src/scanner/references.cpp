// Citation references: the reference string of a place in the texts, built
// from the run's reference pattern, and its measure.
#include "core/myframecore.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

const wxString kItemStart = "<r><s>";
const wxString kItemMiddle = "</s><v>";
const wxString kItemEnd = "</v></r>";

// Characters appended without a call into the string library.
class ReferenceBuffer
{
public:
    void Clear() { m_length = 0; }
    void Add(const wxString& text)
    {
        const size_t n = text.length();
        if (m_length + n > m_chars.size())
            m_chars.resize(std::max(m_chars.size() * 2, m_length + n + 64));
        std::memcpy(m_chars.data() + m_length, text.wc_str(), n * sizeof(wchar_t));
        m_length += n;
    }
    const wchar_t* Data() const { return m_chars.data(); }
    size_t Length() const { return m_length; }

private:
    std::vector<wchar_t> m_chars = std::vector<wchar_t>(64);
    size_t m_length = 0;
};

wxString Counter(int64_t value)
{
    return MyFrameCore::StringToXMLwithNBSP(wxString::Format("%6ld", static_cast<long>(value)));
}

// Whether a[0, n) and b[0, n) hold the same characters (a short text: no
// call into the library).
bool Same(const wchar_t* a, const wchar_t* b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The "L" number as the escaper gives Format(format, position): formats of
// the form "%ld", "%Nld" and "%0Nld" with a number that is not negative are
// written here (a blank of the padding as "&nbsp;"); false for any other.
// (The format is read once for as long as it stays the same: it is asked
// for at every line.)
struct LineNumberFormat {
    std::wstring text;
    bool known = false, ok = false, zero = false;
    size_t width = 0;

    void Read(const wxString& format)
    {
        const size_t n = format.length();
        if (known && n == text.size() && Same(format.wc_str(), text.data(), n))
            return;
        text.assign(format.wc_str(), n);
        known = true;
        ok = false;
        width = 0;
        if (n < 3 || format[0] != '%' || format[n - 2] != 'l' || format[n - 1] != 'd')
            return;
        size_t i = 1;
        zero = i < n - 2 && format[i] == '0';
        if (zero)
            ++i;
        for (; i < n - 2; ++i) {
            const wxChar c = format[i];
            if (c < '0' || c > '9' || width > 1000)
                return;
            width = width * 10 + static_cast<size_t>(c - '0');
        }
        ok = true;
    }
};

bool AppendLineNumber(wxString& out, const wxString& format, int64_t position)
{
    static LineNumberFormat parsed;
    parsed.Read(format);
    if (position < 0 || !parsed.ok)
        return false;
    // The digits from the last, written back to front, two at a time.
    static const char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930"
                                 "31323334353637383940414243444546474849505152535455565758596061"
                                 "62636465666768697071727374757677787980818283848586878889909192"
                                 "93949596979899";
    wchar_t digits[24];
    size_t first = sizeof digits / sizeof digits[0];
    uint64_t v = static_cast<uint64_t>(position);
    while (v >= 100) {
        const size_t pair = static_cast<size_t>(v % 100) * 2;
        v /= 100;
        digits[--first] = static_cast<wchar_t>(kPairs[pair + 1]);
        digits[--first] = static_cast<wchar_t>(kPairs[pair]);
    }
    if (v >= 10) {
        digits[--first] = static_cast<wchar_t>(kPairs[v * 2 + 1]);
        digits[--first] = static_cast<wchar_t>(kPairs[v * 2]);
    } else {
        digits[--first] = static_cast<wchar_t>('0' + v);
    }
    const size_t count = sizeof digits / sizeof digits[0] - first;
    for (size_t pad = count; pad < parsed.width; ++pad)
        out.append(parsed.zero ? wxS("0") : wxS("&nbsp;"));
    out.append(digits + first, count);
    return true;
}

} // namespace

void MyFrameCore::SetReferenceValue(wxUniChar letter, const wxString& value)
{
    const uint32_t c = letter.GetValue();
    if (c < static_cast<uint32_t>(TVL_REFERENCE_TABLE_SIZE))
        referenceValues[c] = StringToXMLwithNBSP(value);
}

void MyFrameCore::MakeReference(int64_t position, const wxString& suffix, wxString& reference,
                                bool& passes, int64_t line, int32_t file)
{
    ++referenceBuilds;
    static const wxString plainNumber = "%ld";
    const wxString& format = lineNumberFormat.empty() ? plainNumber : lineNumberFormat;
    wxString& lineValue = referenceValues['L'];
    lineValue.clear();
    if (AppendLineNumber(lineValue, format, position)) {
        if (!suffix.empty())
            lineValue += StringToXMLwithNBSP(suffix);
    } else {
        lineValue =
            StringToXMLwithNBSP(wxString::Format(format, static_cast<long>(position)) + suffix);
    }

    lastReferenceCounters.lineInRun = line + 1;
    lastReferenceCounters.position = position;
    lastReferenceCounters.logicalLine = logicalLineNumber;
    lastReferenceCounters.linesRead = lineCount + 1;

    const project& p = currentProject;
    const bool haveText = file >= 0 && file < p.urlCount && static_cast<size_t>(file) < p.urlList.size();

    size_t n = referencePattern.length();
    if (referencePatternLength < 0)
        n = 0;
    else if (static_cast<uint64_t>(referencePatternLength) < n)
        n = static_cast<size_t>(referencePatternLength);

    // The reference is gathered in a buffer kept between calls and copied
    // out once; each item's opening ("<r><s>", its letter, "</s><v>") is
    // made once for a pattern.
    static ReferenceBuffer out;
    out.Clear();
    static wxString headsPattern;
    static std::vector<wxString> heads;
    if (heads.size() != referencePattern.length() ||
        !Same(referencePattern.wc_str(), headsPattern.wc_str(), heads.size())) {
        headsPattern = referencePattern;
        heads.clear();
        for (const wxUniChar symbol : referencePattern)
            heads.push_back(kItemStart + wxString(symbol) + kItemMiddle);
    }
    wxString value;
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar symbol = referencePattern[i];
        const uint32_t c = symbol.GetValue();
        const wxString* stored = nullptr;
        value.clear();
        switch (c) {
        case '!':
            if (haveText) {
                const wxString& entry = p.urlList[file];
                if (file != referenceFileIndex || entry != referenceFileEntry ||
                    baseFolder != referenceFileFolder) {
                    wxFileName fn(entry);
                    wxString path = entry;
                    if (!fn.IsAbsolute() && !baseFolder.empty())
                        path = baseFolder + wxFileName::GetPathSeparator() + entry;
                    referenceFileName = wxFileName::FileExists(path) ? fn.GetFullName() : entry;
                    referenceFileNameXml = StringToXMLwithNBSP(referenceFileName);
                    referenceFileIndex = file;
                    referenceFileEntry = entry;
                    referenceFileFolder = baseFolder;
                }
                stored = &referenceFileNameXml;
            } else {
                value = " ";
            }
            break;
        case '+':
            value = haveText ? StringToXMLwithNBSP(p.urlList[file]) : wxString(" ");
            break;
        case '~':
            value = StringToXMLwithNBSP(wxString::Format("%3d", static_cast<int>(file + 1)));
            break;
        case '=':
            value = Counter(line + 1);
            break;
        case '#':
            value = Counter(line + 1 - lineNumberBase);
            break;
        case ';':
            value = Counter(lineCount + 1);
            break;
        case '$':
            value = Counter(lineCount + file + 1);
            break;
        case '/':
            value = Counter(logicalLineNumber);
            break;
        case ':':
            value = Counter(position);
            break;
        default:
            // In-text reference letters (and "L"): the value as stored; none
            // when it is empty or the character has no table entry.
            if (c >= static_cast<uint32_t>(TVL_REFERENCE_TABLE_SIZE))
                continue;
            stored = &referenceValues[c];
            if (stored->empty())
                continue;
            break;
        }
        out.Add(heads[i]);
        out.Add(stored ? *stored : value);
        out.Add(kItemEnd);
    }
    // (It ends with an item's end: no blank to trim.)
    reference.assign(out.Data(), out.Length());
    passes = !filterReferencesOn || filterCount <= 0 || ReferencePassesFilters();
}

void MyFrameCore::lengthofnewreferences(wxString reference, int32_t& valueLength, int32_t& itemCount)
{
    valueLength = 0;
    itemCount = 0;
    static const wxString endValue = "</v>";
    size_t start = 0;
    size_t at = reference.find(endValue, start);
    while (at != wxString::npos) {
        const size_t valueStart = start + 14;
        if (valueStart < at) {
            // A value without an entity is its own plain text.
            const wchar_t* const value = reference.wc_str() + valueStart;
            const size_t n = at - valueStart;
            if (std::wmemchr(value, L'&', n) == nullptr)
                valueLength += static_cast<int32_t>(n);
            else
                valueLength += static_cast<int32_t>(
                    XMLToTextString(reference.substr(valueStart, n)).length());
        }
        ++itemCount;
        start = at + 8;
        if (start > reference.length())
            break;
        at = reference.find(endValue, start);
    }
}
