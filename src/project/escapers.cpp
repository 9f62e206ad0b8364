// The markup escapers and their reverse conversion.
#include "core/myframecore.h"

namespace {

// Makes text fit for XML and HTML by replacing markup characters with entities and character
// references, and turns such text back. Most public methods fill an EscapeRules and run
// EscapeInto, one pass over the code points that appends to the output. AppendCharToXMLwithSpace
// and the StringToXML overload for a single code make their choices on their own, so a change to
// EscapeInto has to be weighed there too. XMLToTextString is a separate scanner for the way back.
enum SpaceRule { SpaceAsReference, SpaceAsNbsp, SpaceKept, SpaceKeptNbspAtEnd };

// The defaults escape the most: blanks, quotes and Latin-1 characters all become references.
// Callers loosen single rules from there.
struct EscapeRules {
    SpaceRule space = SpaceAsReference;
    bool quotesAsReferences = true;
    bool latin1AsReferences = true;
    bool softHyphenAsDash = false;
};

// Numbers are formatted by hand: the escapers run over every text value
// of every file and page the program writes.
void AppendNumber(wxString& out, unsigned long code, unsigned base, bool upper)
{
    // Room for 20 decimal digits, the most a 64-bit value needs.
    wchar_t digits[24];
    int n = 0;
    const wchar_t* set = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    // Digits come out lowest first, 173 as 3, 7, 1, and are then appended in reverse. The test at
    // the end of the loop lets zero still give one digit.
    do {
        digits[n++] = set[code % base];
        code /= base;
    } while (code != 0);
    while (n > 0)
        out.append(1, digits[--n]);
}

void AppendDecimal(wxString& out, unsigned long code)
{
    out.append(wxS("&#"));
    AppendNumber(out, code, 10, false);
    out += L';';
}

void AppendHex(wxString& out, unsigned long code, bool upper)
{
    out.append(wxS("&#x"));
    AppendNumber(out, code, 16, upper);
    out += L';';
}

void EscapeInto(wxString& out, const wxString& text, const EscapeRules& rules)
{
    // Kept beside the iterator only so that the last character can be recognised for
    // SpaceKeptNbspAtEnd.
    const size_t n = text.length();
    size_t index = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++index) {
        // Every code point is written whole: a character above U+1FFFF
        // (CJK Extension B and beyond) must come back as itself.
        const unsigned long c = static_cast<unsigned long>(static_cast<wxUniChar>(*it).GetValue());
        if (c == 34 || c == 39) {
            if (rules.quotesAsReferences)
                AppendDecimal(out, c);
            else
                out += static_cast<wxChar>(c);
        } else if (c == '&') {
            // Done under every rule set, so text must be escaped only once: "&lt;" passed in again
            // becomes "&amp;lt;".
            out.append(wxS("&amp;"));
        } else if (c == '<') {
            out.append(wxS("&lt;"));
        } else if (c == '>') {
            out.append(wxS("&gt;"));
        } else if (c == 32) {
            switch (rules.space) {
            case SpaceAsReference: AppendDecimal(out, c); break;
            case SpaceAsNbsp: out.append(wxS("&nbsp;")); break;
            case SpaceKept: out += L' '; break;
            case SpaceKeptNbspAtEnd:
                // Only the very last character is affected: "a" with two blanks behind it keeps
                // the first and gets "&nbsp;" for the second.
                if (index + 1 == n)
                    out.append(wxS("&nbsp;"));
                else
                    out += L' ';
                break;
            }
        } else if (c < 32) {
            // Line ends and tabs are included, so a newline is written as "&#10;" and survives a
            // parser's white-space handling.
            AppendDecimal(out, c);
        } else if (c <= 127) {
            out += static_cast<wxChar>(c);
        } else if (c <= 255) {
            // Must be asked before the Latin-1 rule, which would otherwise write the soft hyphen
            // as "&#173;".
            if (c == 173 && rules.softHyphenAsDash)
                out += L'-';
            else if (rules.latin1AsReferences)
                AppendDecimal(out, c);
            else
                out += static_cast<wxChar>(c);
        } else {
            // No rule switches this off, so the result is plain ASCII unless latin1AsReferences is
            // false. The euro sign becomes "&#x20ac;".
            AppendHex(out, c, false);
        }
    }
}

wxString Escape(const wxString& text, const EscapeRules& rules)
{
    wxString out;
    out.reserve(text.length() + 16);
    EscapeInto(out, text, rules);
    return out;
}

} // namespace

wxString MyFrameCore::StringToXML(wxString text)
{
    return Escape(text, EscapeRules());
}

wxString MyFrameCore::StringToXMLwithNBSP(wxString text)
{
    EscapeRules r;
    r.space = SpaceAsNbsp;
    return Escape(text, r);
}

wxString MyFrameCore::StringToXMLwithSpace(wxString text)
{
    EscapeRules r;
    r.space = SpaceKept;
    return Escape(text, r);
}

void MyFrameCore::AppendStringToXML(wxString& out, const wxString& text)
{
    EscapeInto(out, text, EscapeRules());
}

// The result is added to what `out` already holds; a single character that needs escaping falls
// through to the full rules.
void MyFrameCore::AppendStringToXMLwithSpace(wxString& out, const wxString& text)
{
    // The context writers call this for every symbol, most of them one
    // plain character that stands for itself.
    if (text.length() == 1) {
        const wchar_t c = text.wc_str()[0];
        if (StandsForItselfInXml(static_cast<int32_t>(c))) {
            out += c;
            return;
        }
    }
    EscapeRules r;
    r.space = SpaceKept;
    EscapeInto(out, text, r);
}

void MyFrameCore::AppendCharToXMLwithSpace(std::wstring& out, uint32_t c)
{
    // The rules of StringToXMLwithSpace for one character, without a string
    // of its own: the context writers escape every symbol they show.
    if (StandsForItselfInXml(static_cast<int32_t>(c)) || c == 32 || c == 127) {
        out += static_cast<wchar_t>(c);
        return;
    }
    switch (c) {
    case '&': out += L"&amp;"; return;
    case '<': out += L"&lt;"; return;
    case '>': out += L"&gt;"; return;
    default: break;
    }
    // The same border as in EscapeInto: decimal up to 255, lower-case hexadecimal above. The
    // digits buffer is ample, as a 32-bit value has at most 8 hexadecimal digits.
    const bool decimal = c <= 255; // controls, quotes, DEL and Latin-1
    wchar_t digits[16];
    int n = 0;
    unsigned long v = c;
    const unsigned base = decimal ? 10 : 16;
    do {
        digits[n++] = L"0123456789abcdef"[v % base];
        v /= base;
    } while (v != 0);
    out += decimal ? L"&#" : L"&#x";
    while (n > 0)
        out += digits[--n];
    out += L';';
}

wxString MyFrameCore::StringToXMLendingwithNBSP(wxString text)
{
    EscapeRules r;
    r.space = SpaceKeptNbspAtEnd;
    return Escape(text, r);
}

wxString MyFrameCore::StringToXMLwithNBSP_SHY(wxString text)
{
    EscapeRules r;
    r.space = SpaceAsNbsp;
    r.softHyphenAsDash = true;
    return Escape(text, r);
}

// Gives the same result as StringToXML for a string.
wxString MyFrameCore::StringToXMLwithXmlSpace(wxString text)
{
    return Escape(text, EscapeRules());
}

// Quotes stay as they are, so the result suits element text but not a quoted attribute value.
wxString MyFrameCore::StringToSimpleXML(wxString text)
{
    EscapeRules r;
    r.space = SpaceKept;
    r.quotesAsReferences = false;
    r.latin1AsReferences = false;
    return Escape(text, r);
}

// Differs from the string form in two ways: code 0 gives an empty string instead of a reference,
// and hexadecimal digits are upper case, "&#x20AC;" for the euro sign.
wxString MyFrameCore::StringToXML(uint32_t code)
{
    const unsigned long c = code;
    if (c == 0)
        return wxString();
    wxString out;
    if (c == 34 || c == 39 || c <= 32 || (c >= 128 && c <= 255))
        AppendDecimal(out, c);
    else if (c == '&')
        out = "&amp;";
    else if (c == '<')
        out = "&lt;";
    else if (c == '>')
        out = "&gt;";
    else if (c <= 127)
        out.append(1, static_cast<wxChar>(c));
    else
        AppendHex(out, c, true);
    return out;
}

wxString MyFrameCore::XMLToTextString(wxString text)
{
    wxString out;
    out.reserve(text.length());
    const size_t n = text.length();
    size_t i = 0;
    // Gives 0 beyond the end, so looking ahead from a trailing "&" needs no range check.
    auto at = [&](size_t k) -> wxUniChar { return k < n ? text[k] : wxUniChar(0); };
    while (i < n) {
        const wxUniChar c = text[i];
        if (c != '&') {
            out << c;
            ++i;
            continue;
        }
        if (at(i + 1) == '#') {
            const wxUniChar k = at(i + 2);
            if (k == 'x' || k == 'X') {
                size_t j = i + 3;
                unsigned long v = 0;
                while (j < n) {
                    const wxUniChar d = text[j];
                    int digit;
                    if (d >= '0' && d <= '9')
                        digit = d - '0';
                    else if (d >= 'a' && d <= 'f')
                        digit = d - 'a' + 10;
                    else if (d >= 'A' && d <= 'F')
                        digit = d - 'A' + 10;
                    else
                        break;
                    // The mask keeps the value bounded however many digits follow. For "&#x41;" it
                    // goes 4, then 4 * 16 + 1 = 65, and i moves behind the semicolon.
                    v = (v * 16 + digit) & 0x7FFFFFFF;
                    ++j;
                }
                // 21 bits are enough for the highest code point, U+10FFFF.
                out << static_cast<wxChar>(v & 0x1FFFFF);
                i = j + 1; // skip the character that ends the digits
            } else if (k >= '0' && k <= '9') {
                size_t j = i + 2;
                unsigned long v = 0;
                while (j < n && text[j] >= '0' && text[j] <= '9') {
                    v = (v * 10 + (text[j] - '0')) & 0x7FFFFFFF;
                    ++j;
                }
                out << static_cast<wxChar>(v & 0x1FFFFF);
                i = j + 1;
            } else {
                if (i + 2 < n)
                    out << static_cast<wxChar>(0);
                i += 3;
            }
            continue;
        }
        const size_t semi = text.find(';', i + 1);
        if (semi == wxString::npos)
            break; // unfinished entity: the conversion ends here
        // A name that yields 0 adds nothing, and the text up to its semicolon is dropped.
        if (const wxChar c = NamedEntityChar(text.Mid(i + 1, semi - i - 1)))
            out << c;
        i = semi + 1;
    }
    return out;
}
