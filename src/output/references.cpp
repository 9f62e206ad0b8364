// Taking the packed texts of the result documents apart again: reference
// strings, context markup for RTF, and the measurements and page set-up the
// page writers size their output from.
#include "core/myframecore.h"
#include "output/resulttext.h"

#include <wx/xml/xml.h>

#include <cmath>
#include <limits>

// --- seams ---------------------------------------------------------------------

TextExtent EstimatingTextMeasurer::Measure(const FontDesc& font, const wxString& text)
{
    const double pixels = (font.pointSize > 0 ? font.pointSize : 10) * 96.0 / 72.0;
    const int charWidth = std::max(1, static_cast<int>(std::lround(pixels * 0.6)));
    TextExtent e;
    e.width = charWidth * static_cast<int>(text.length());
    e.height = std::max(1, static_cast<int>(std::lround(pixels * 1.2)));
    return e;
}

int32_t TwipsFromTenthsMm(int32_t tenthsMm)
{
    // An inch is 1440 twips or 254 tenths of a millimetre. The product is formed in 64 bits
    // because it would leave the 32-bit range from about 1.49 million tenths on. The A4 width of
    // 2100 becomes 11905.
    return static_cast<int32_t>(static_cast<int64_t>(tenthsMm) * 1440 / 254);
}

PageSetupInfo DefaultPageSetupSource::GetPageSetup()
{
    PageSetupInfo info;
    info.paperWidthTwips = TwipsFromTenthsMm(2100);
    info.paperHeightTwips = TwipsFromTenthsMm(2970);
    return info;
}

namespace {
EstimatingTextMeasurer g_estimatingMeasurer;
DefaultPageSetupSource g_defaultPageSetup;
ResultViewHost g_nullResultViews;
} // namespace

// The pointer is tested at each call, so a newly installed measurer takes effect at the next
// measurement. Callers get a reference and need no null check; the two accessors below work the
// same way.
TextMeasurer& MyFrameCore::Measurer()
{
    return textMeasurer ? *textMeasurer : g_estimatingMeasurer;
}

PageSetupSource& MyFrameCore::PageSetup()
{
    return pageSetupSource ? *pageSetupSource : g_defaultPageSetup;
}

ResultViewHost& MyFrameCore::ResultViews()
{
    return resultViewHost ? *resultViewHost : g_nullResultViews;
}

// --- reference strings -----------------------------------------------------------

void MyFrameCore::unpacknewreferences(wxString references, wxArrayString& symbols,
                                      wxArrayString& values)
{
    // Both arrays are refilled in step, so values[i] always belongs to symbols[i], even when an
    // item is too short to hold either.
    symbols.clear();
    values.clear();
    // Each item is "<r><s>S</s><v>VALUE</v></r>": the symbol stands at
    // offset 6 of the item, the value from offset 14 up to the "</v>".
    static const wxString endValue("</v>");
    const size_t n = references.length();
    size_t start = 0;
    while (start < n) {
        const size_t close = references.find(endValue, start);
        if (close == wxString::npos)
            break;
        const size_t itemLength = close - start;
        symbols.Add(itemLength > 6 ? wxString(references[start + 6]) : wxString());
        values.Add(itemLength > 14 ? references.substr(start + 14, itemLength - 14) : wxString());
        // Skips "</v></r>", 8 characters, to the next item. In "<r><s>L</s><v>12</v></r>" the
        // "</v>" is found at 16, the value is the 2 characters from 14, and the next item starts
        // at 24.
        start = close + 8;
    }
}

// Walks the items as unpacknewreferences does, but builds one string without the arrays. Values
// stay escaped as they stand in the markup. The text is cleared before the references are read, so
// the two must not be the same string.
void JoinReferenceValues(const wxString& references, wxString& text, const wxString& between,
                         const wxString& after)
{
    text.clear();
    static const wxString endValue(wxS("</v>"));
    const size_t n = references.length();
    size_t start = 0;
    bool any = false;
    while (start < n) {
        const size_t close = references.find(endValue, start);
        if (close == wxString::npos)
            break;
        // A flag rather than a test for empty text: an empty first value must still be followed by
        // the separator.
        if (any)
            text += between;
        any = true;
        if (close - start > 14)
            text.append(references, start + 14, close - start - 14);
        start = close + 8;
    }
    // The closing text is added only after at least one item, so references without items give an
    // empty string.
    if (any)
        text += after;
}

namespace {

// The same for the text of a theRef element.
void JoinReferenceValues(wxXmlNode* element, wxString& text, const wxString& between,
                         const wxString& after)
{
    if (!element) {
        text.clear();
        return;
    }
    ::JoinReferenceValues(element->GetNodeContent(), text, between, after);
}

const wxString kNbsp(wxS("&nbsp;"));
const wxString kBlank(wxS(" "));
const wxString kNothing;

// The leading decimal number of a reference value's plain text: blanks
// skipped, an optional sign, digits. False when there is none or it does
// not fit into 64 bits.
bool LeadingNumber(const wxString& escaped, int64_t& out)
{
    // Entities are decoded first, so a digit or sign written as a character reference is read like
    // a plain one.
    const wxString plain = MyFrameCore::XMLToTextString(escaped);
    const size_t n = plain.length();
    size_t i = 0;
    while (i < n && (plain[i] == ' ' || plain[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (plain[i] == '+' || plain[i] == '-')) {
        negative = plain[i] == '-';
        ++i;
    }
    const size_t firstDigit = i;
    uint64_t v = 0;
    // The negative range reaches one further than the positive one, so the limit depends on the
    // sign.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    while (i < n && plain[i] >= '0' && plain[i] <= '9') {
        const unsigned d = static_cast<unsigned>(plain[i].GetValue() - '0');
        // Tests before multiplying, so v never passes the limit. With last digit 8,
        // 9223372036854775808 is refused as a positive number but accepted after a minus sign.
        if (v > (limit - d) / 10)
            return false;
        v = v * 10 + d;
        ++i;
    }
    if (i == firstDigit)
        return false;
    // The negation is done unsigned, because the magnitude of the lowest 64-bit value has no
    // positive signed counterpart.
    out = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

} // namespace

void MyFrameCore::F2(wxXmlNode* element, wxString& text)
{
    // Values 12 and 3 give "12&nbsp;3&nbsp;"; F3 and F3A leave out the trailing separator, and F3
    // joins with a plain blank.
    JoinReferenceValues(element, text, kNbsp, kNbsp);
}

void MyFrameCore::F3(wxXmlNode* element, wxString& text)
{
    JoinReferenceValues(element, text, kBlank, kNothing);
}

void MyFrameCore::F3A(wxXmlNode* element, wxString& text)
{
    JoinReferenceValues(element, text, kNbsp, kNothing);
}

void MyFrameCore::F4(wxXmlNode* element, wxString& text, int64_t& first, int64_t& second)
{
    // The text is the same as F2 makes; the numbers are then read from a second pass over the same
    // content. A null element gives an empty text and takes the branch without items.
    JoinReferenceValues(element, text, kNbsp, kNbsp);
    wxArrayString symbols, values;
    if (element)
        unpacknewreferences(element->GetNodeContent(), symbols, values);
    if (values.empty()) {
        // No item at all (never written by the builders): text page 1, line 0.
        first = 1;
        second = 0;
    } else if (values.size() == 1) {
        // A lone value is the second number, and the first defaults to 1. LeadingNumber leaves its
        // output untouched when it finds no number, so the caller's earlier value then remains.
        first = 1;
        LeadingNumber(values[0], second);
    } else {
        // Values "3" and "15" give 3 and 15; further values add to the text but not to the
        // numbers.
        LeadingNumber(values[0], first);
        LeadingNumber(values[1], second);
    }
}

// --- RTF ---------------------------------------------------------------------------

namespace {

// RTF's \u takes a signed 16-bit number: a code above 32767 is written
// less 65536, and one above U+FFFF as its UTF-16 surrogate pair. A value
// that is no code point at all stands as U+FFFD.
void AppendRtfUnit(wxString& out, unsigned long unit)
{
    out << "\\u" << (unit > 32767 ? static_cast<long>(unit) - 65536 : static_cast<long>(unit))
        << '?';
}

} // namespace

void AppendRtfUnicode(wxString& out, unsigned long code)
{
    if (code > 0x10FFFF)
        code = 0xFFFD;
    if (code > 0xFFFF) {
        code -= 0x10000;
        AppendRtfUnit(out, 0xD800 + (code >> 10));
        AppendRtfUnit(out, 0xDC00 + (code & 0x3FF));
    } else {
        AppendRtfUnit(out, code);
    }
}

namespace {

// A character below 128 into RTF: the three control characters escaped.
void AppendRtfAscii(wxString& out, wxUniChar c)
{
    if (c == '{' || c == '}' || c == '\\')
        out << '\\';
    out << c;
}

} // namespace

wxString MyFrameCore::XMLToRtfString(wxString markup)
{
    wxString out;
    out.reserve(markup.length() + 16);
    const size_t n = markup.length();
    size_t i = 0;
    while (i < n) {
        const wxUniChar c = markup[i];
        if (c == '&' && i + 1 < n && markup[i + 1] == '#') {
            size_t j = i + 2;
            const bool hex = j < n && (markup[j] == 'x' || markup[j] == 'X');
            if (hex)
                ++j;
            const size_t firstDigit = j;
            unsigned long v = 0;
            while (j < n) {
                const wxUniChar d = markup[j];
                int digit = -1;
                if (d >= '0' && d <= '9')
                    digit = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    digit = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    digit = d - 'A' + 10;
                if (digit < 0)
                    break;
                // Past the last code point the value stays there: no code.
                if (v <= 0x10FFFF)
                    v = v * (hex ? 16 : 10) + digit;
                ++j;
            }
            // The character that ends the digits (the ";") is skipped. A
            // reference without digits gives nothing.
            if (j > firstDigit) {
                // Codes below 128 go through the escaping, so a brace given as &#123; comes out as
                // \{ and cannot open a group.
                if (v < 128)
                    AppendRtfAscii(out, wxUniChar(static_cast<wxChar>(v)));
                else
                    AppendRtfUnicode(out, v);
            }
            i = j + 1;
            continue;
        }
        if (c == '&') {
            const size_t semi = markup.find(';', i + 1);
            if (semi == wxString::npos)
                break; // an unfinished entity ends the text, as in the plain-text conversion
            if (const wxChar e = NamedEntityChar(markup.substr(i + 1, semi - i - 1)))
                out << e;
            i = semi + 1;
            continue;
        }
        if (c == '<') {
            // The match is case-sensitive. The opening tag writes the left brace of an RTF group
            // and the closing tag its right brace, so the markup must pair them or the document's
            // groups no longer balance.
            if (markup.compare(i, 3, "<B>") == 0) {
                out << "{\\b ";
                i += 3;
            } else if (markup.compare(i, 4, "</B>") == 0) {
                out << "\\b0}";
                i += 4;
            } else {
                ++i; // an unknown tag's "<" is dropped
            }
            continue;
        }
        const unsigned long code = c.GetValue();
        if (code > 127)
            AppendRtfUnicode(out, code);
        else
            AppendRtfAscii(out, c);
        ++i;
    }
    return out;
}

wxString MyFrameCore::StringToRtf(wxString text)
{
    wxString out;
    out.reserve(text.length() + 16);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        const unsigned long code = c.GetValue();
        if (code == 0 || code >= 128)
            AppendRtfUnicode(out, code);
        else
            AppendRtfAscii(out, c);
    }
    return out;
}

// --- measurement and page set-up -------------------------------------------------------

TextExtent MyFrameCore::textSizeInPixels(FontDesc font, wxString text)
{
    return Measurer().Measure(font, text);
}

void MyFrameCore::GetColumnWidthsInPixels(int32_t& referenceWidth, int32_t& contextWidth,
                                          int32_t& lineHeight)
{
    // A project without a font is measured with a default FontDesc.
    const FontDesc font = currentProject.font ? *currentProject.font : FontDesc();
    const TextExtent m = textSizeInPixels(font, "M");
    const int32_t context = static_cast<int32_t>(workingOptions.Context);
    referenceWidth = maxReferenceWidth * m.width;
    // Half the context plus two characters of room: a Context of 80 and an "M" 8 pixels wide give
    // 42 characters, or 336 pixels. The halving is whole-number division, so 81 gives the same.
    contextWidth = (context / 2 + 2) * m.width;
    lineHeight = textSizeInPixels(font, "M").height;
}

void MyFrameCore::GetPaperSize(int32_t& orientation, int32_t& left, int32_t& top, int32_t& right,
                               int32_t& bottom, int32_t& paperWidth, int32_t& paperHeight)
{
    const PageSetupInfo info = PageSetup().GetPageSetup();
    const double twipsPerMm = 56.69291338582677;
    // Margins arrive in millimetres and are truncated to whole twips: 20 mm is 1133.86 and becomes
    // 1133. The paper size is already in twips and is passed on unchanged.
    auto twips = [&](int32_t mm) { return static_cast<int32_t>(mm * twipsPerMm); };
    orientation = info.orientation;
    left = twips(info.marginLeftMm);
    top = twips(info.marginTopMm);
    right = twips(info.marginRightMm);
    bottom = twips(info.marginBottomMm);
    paperWidth = info.paperWidthTwips;
    paperHeight = info.paperHeightTwips;
}
