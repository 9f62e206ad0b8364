// Text conversions the result file writers share: RTF code points, the
// reference values of a packed reference string, and escaping for XML and
// HTML that keeps every code point whole and gives well-formed XML.
#pragma once

#include <wx/string.h>

// One code point as RTF: "\u" with a signed 16-bit number and "?" as the
// replacement; above U+FFFF the two halves of its UTF-16 surrogate pair.
void AppendRtfUnicode(wxString& out, unsigned long code);

// The values of a packed reference string ("<r><s>S</s><v>VALUE</v></r>"
// items), still escaped, with `between` between two values and `after`
// behind the last; empty when the string holds no item.
void JoinReferenceValues(const wxString& references, wxString& text, const wxString& between,
                         const wxString& after);

// True for a code point that XML 1.0 allows in a document.
inline bool IsXmlChar(unsigned long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A plain text escaped for XML and HTML as the program's escaper writes it
// ("&amp;", "&lt;", "&gt;", quotes, blanks and codes up to 255 as decimal
// references, codes from 256 up as hexadecimal ones), with the code point
// kept whole and a character XML does not allow written as U+FFFD.
void AppendResultXmlText(wxString& out, const wxString& text);
wxString ResultXmlText(const wxString& text);

// The markup a fragment of a result document may carry: the key's "<B>"
// tags in contexts and lines; the "<r>", "<s>" and "<v>" items of a
// reference string.
enum class FragmentMarkup { Key, Reference };

// A markup fragment of a result document as well-formed XML: its known
// tags kept and balanced, the XML entities and valid numeric references
// kept, "&nbsp;" as "&#160;", and every other "<" and "&" escaped; a
// character or reference XML does not allow becomes U+FFFD.
void AppendFragmentAsXml(wxString& out, const wxString& fragment, FragmentMarkup markup);
