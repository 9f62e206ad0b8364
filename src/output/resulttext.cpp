// Escaping for the result files: whole code points, well-formed XML.
#include "output/resulttext.h"

#include <vector>

namespace {

// Division yields the lowest digit first, so the digits are buffered and then appended backwards:
// 160 in base 10 is stored as 0, 6, 1 and comes out as "160". The loop runs once even for zero,
// which gives "0". The buffer holds any 64-bit value in base 10 or 16, the bases used here.
void AppendNumber(wxString& out, unsigned long v, unsigned base)
{
    wchar_t digits[24];
    int n = 0;
    do {
        digits[n++] = L"0123456789abcdef"[v % base];
        v /= base;
    } while (v != 0);
    while (n > 0)
        out.append(1, digits[--n]);
}

void AppendDecimalReference(wxString& out, unsigned long c)
{
    out.append(wxS("&#"));
    AppendNumber(out, c, 10);
    out.append(1, L';');
}

void AppendHexReference(wxString& out, unsigned long c)
{
    out.append(wxS("&#x"));
    AppendNumber(out, c, 16);
    out.append(1, L';');
}

const wxChar* const kReplacement = wxS("&#xfffd;");

bool IsAsciiAlnum(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Reads "&#...;" at i; true with the code and the index after the ";"
// when the reference is complete. A value past the last code point stays
// past it.
bool ReadNumericReference(const wxString& s, size_t i, unsigned long& code, size_t& after)
{
    const size_t n = s.length();
    size_t j = i + 2;
    const bool hex = j < n && (s[j] == 'x' || s[j] == 'X');
    if (hex)
        ++j;
    const size_t first = j;
    unsigned long v = 0;
    for (; j < n; ++j) {
        const wxUniChar d = s[j];
        int digit;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        else
            break;
        // Digits are still read once the value is out of range, but it no longer grows. The
        // largest step is 0x10FFFF * 16 + 15, which fits in 32 bits, so a long number cannot wrap
        // round to a valid code.
        if (v <= 0x10FFFF)
            v = v * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
    }
    // "&#;" and "&#x;" have no digits and "&#65" has no end; for these, code and after stay as
    // they were and the caller escapes the "&" as text.
    if (j == first || j >= n || s[j] != ';')
        return false;
    code = v;
    after = j + 1;
    return true;
}

// A closing angle bracket does not count as work, because the full pass copies a stray one
// unchanged too.
bool NeedsFragmentWork(const wxString& s)
{
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
        const unsigned long c = static_cast<wxUniChar>(*it).GetValue();
        if (c == '&' || c == '<' || !IsXmlChar(c))
            return true;
    }
    return false;
}

bool KnownTag(const wxString& name, FragmentMarkup markup)
{
    if (markup == FragmentMarkup::Key)
        return name == wxS("B");
    return name == wxS("r") || name == wxS("s") || name == wxS("v");
}

} // namespace

void AppendResultXmlText(wxString& out, const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const unsigned long c = static_cast<wxUniChar>(*it).GetValue();
        // The markup characters come first, and the XML check stands before the decimal range: a
        // code such as 1 is below 32 and would otherwise be written as "&#1;", which XML forbids.
        // A space becomes "&#32;", code 233 "&#233;" and code 0x151 "&#x151;".
        if (c == '&')
            out.append(wxS("&amp;"));
        else if (c == '<')
            out.append(wxS("&lt;"));
        else if (c == '>')
            out.append(wxS("&gt;"));
        else if (c == '"' || c == '\'')
            AppendDecimalReference(out, c);
        else if (!IsXmlChar(c))
            out.append(kReplacement);
        else if (c <= 32 || (c >= 128 && c <= 255))
            AppendDecimalReference(out, c);
        else if (c < 128)
            out.append(1, static_cast<wxChar>(c));
        else
            AppendHexReference(out, c);
    }
}

wxString ResultXmlText(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 16);
    AppendResultXmlText(out, text);
    return out;
}

void AppendFragmentAsXml(wxString& out, const wxString& s, FragmentMarkup markup)
{
    if (!NeedsFragmentWork(s)) {
        out.append(s);
        return;
    }
    // Names of the tags written but not yet closed, innermost last; this is what keeps the output
    // balanced.
    std::vector<wxString> open;
    const size_t n = s.length();
    size_t i = 0;
    while (i < n) {
        const wxUniChar ch = s[i];
        const unsigned long c = ch.GetValue();
        if (c == '<') {
            // A known tag without attributes; anything else is text.
            const bool closing = i + 1 < n && s[i + 1] == '/';
            const size_t nameStart = i + (closing ? 2 : 1);
            size_t j = nameStart;
            while (j < n && IsAsciiAlnum(s[j]))
                ++j;
            // The closing bracket must follow the name at once, so a tag with attributes or
            // without a name fails here and its opening bracket is escaped.
            if (j < n && s[j] == '>' && j > nameStart) {
                const wxString name = s.substr(nameStart, j - nameStart);
                if (KnownTag(name, markup)) {
                    if (!closing) {
                        open.push_back(name);
                        out << '<' << name << '>';
                    } else if (!open.empty() && open.back() == name) {
                        // Only the innermost open tag can be closed. When r holds an open s and
                        // the end tag of r comes first, that end tag is dropped, and the end of
                        // the method closes s and then r.
                        open.pop_back();
                        out << wxS("</") << name << '>';
                    }
                    // A closing tag that closes nothing open is dropped.
                    i = j + 1;
                    continue;
                }
            }
            out.append(wxS("&lt;"));
            ++i;
            continue;
        }
        if (c == '&') {
            if (i + 1 < n && s[i + 1] == '#') {
                unsigned long code = 0;
                size_t after = 0;
                if (ReadNumericReference(s, i, code, after)) {
                    if (IsXmlChar(code))
                        out.append(s, i, after - i);
                    else
                        out.append(kReplacement);
                    i = after;
                    continue;
                }
            } else {
                size_t j = i + 1;
                // Up to eight name characters are read. The names accepted below have at most
                // four, so a long run of letters after a bare "&" need not be scanned to its end.
                while (j < n && j - i <= 8 && IsAsciiAlnum(s[j]))
                    ++j;
                if (j < n && s[j] == ';' && j > i + 1) {
                    const wxString name = s.substr(i + 1, j - i - 1);
                    const wxString lower = name.Lower();
                    if (lower == wxS("nbsp")) {
                        out.append(wxS("&#160;"));
                        i = j + 1;
                        continue;
                    }
                    // The name is compared and written in small letters, since XML knows these
                    // entities only in that form: "&LT;" becomes "&lt;".
                    if (lower == wxS("lt") || lower == wxS("gt") || lower == wxS("amp") ||
                        lower == wxS("quot") || lower == wxS("apos")) {
                        out << '&' << lower << ';';
                        i = j + 1;
                        continue;
                    }
                }
            }
            // Just the "&" is consumed, so "&copy;" becomes "&amp;copy;" and the rest is read as
            // ordinary text.
            out.append(wxS("&amp;"));
            ++i;
            continue;
        }
        if (!IsXmlChar(c))
            out.append(1, static_cast<wxChar>(0xFFFD));
        else
            out.append(1, static_cast<wxChar>(c));
        ++i;
    }
    // Innermost first, so that the tags still open at the end nest properly.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        out << wxS("</") << *it << '>';
}
