/*
 * Writes text so that characters XML cannot hold survive, and reads it back by two routes. Value
 * and CData produce the written form. On the document route, Load parses the file and prunes
 * layout white space, and Text then joins the pieces of an element. On the direct route, ReadValue
 * decodes the same forms from the raw bytes and returns false for anything else. Both routes
 * depend on the form CData writes, so a change there has to be matched in Text and in ReadValue.
 */
#include "core/xmlfile.h"
#include <wx/ffile.h>
#include <wx/mstream.h>
#include "project/projectxml.h"

#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include "core/myframecore.h"

#include <cstring>
#include <string>
#include <vector>

namespace projectxml {

bool CanCarry(uint32_t c)
{
    // The gaps are the remaining control characters below 0x20, the surrogates D800 to DFFF, and
    // FFFE and FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

namespace {

uint32_t CodeOf(wxString::const_iterator it)
{
    return static_cast<uint32_t>(static_cast<wxUniChar>(*it).GetValue());
}

} // namespace

wxString Value(const wxString& text)
{
    // One character that XML cannot carry sends the whole value to CData, not just that character.
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        if (!CanCarry(CodeOf(it)))
            return CData(text);
    return MyFrameCore::StringToXML(text);
}

wxString CData(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 16);
    // Tells whether a CDATA section is open at this point of the output. An instruction inside a
    // section would be plain text, so the section is closed before it and the next ordinary
    // character opens a new one: "a", U+0001, "b" becomes a section with a, the instruction for 1,
    // and a section with b.
    bool open = false;
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i].GetValue());
        // A carriage return in a CDATA section comes back as a line feed
        // (XML normalises line ends), so it goes as an instruction too.
        if (!CanCarry(c) || c == '\r') {
            if (open)
                out << "]]>";
            open = false;
            out << "<?tvl-char " << static_cast<unsigned long>(c) << "?>";
            continue;
        }
        if (!open)
            out << "<![CDATA[";
        open = true;
        // "]]>" would end the section: close it after "]]" and open a new
        // one for the ">".
        if (c == '>' && i >= 2 && text[i - 1] == ']' && text[i - 2] == ']')
            out << "]]><![CDATA[";
        out << text[i];
    }
    // Empty text still yields one empty section. Text that ends in an instruction has no section
    // left to close.
    if (open || out.empty())
        out << (open ? "]]>" : "<![CDATA[]]>");
    return out;
}

wxString Text(const wxXmlNode* element)
{
    wxString out;
    if (!element)
        return out;
    // Only direct children count, and they are joined without a separator, because CData may have
    // split one value over several nodes. Comments and nested elements add nothing.
    for (const wxXmlNode* n = element->GetChildren(); n; n = n->GetNext()) {
        switch (n->GetType()) {
        case wxXML_TEXT_NODE:
        case wxXML_CDATA_SECTION_NODE:
            out << n->GetContent();
            break;
        case wxXML_PI_NODE:
            if (n->GetName() == wxS("tvl-char")) {
                // An instruction whose content is not a number, or is too large, is skipped and
                // the rest of the text is still returned; ReadValue gives up in that case.
                unsigned long code = 0;
                if (n->GetContent().Strip(wxString::both).ToULong(&code) &&
                    code <= 0x7FFFFFFF)
                    out << static_cast<wxChar>(code);
            }
            break;
        default:
            break;
        }
    }
    return out;
}

bool WhiteOnly(const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

namespace {

// Compares with the ASCII names as they stand: comparing a wxString with a
// narrow literal converts the literal on every call.
bool Named(const wxString& name, const char* const* names)
{
    // A null list matches no name, so callers may pass none.
    const size_t length = name.length();
    for (; names && *names; ++names) {
        const char* want = *names;
        size_t k = 0;
        while (k < length && want[k] && name[k] == static_cast<wxChar>(want[k]))
            ++k;
        // Both strings must end together, or a prefix would match: "item" against "items" stops at
        // k = 4 with an "s" left over.
        if (k == length && !want[k])
            return true;
    }
    return false;
}

// Removes the layout white space below `element`, depth first without
// recursion (a file may nest deeply). A node is unlinked from the one kept
// before it, in one step: the toolkit's RemoveChild walks the list from its
// head, which made a file of many entries quadratic to read.
void Prune(wxXmlNode* top, const char* const* containers)
{
    // Only kept elements are pushed, and a node is deleted while its parent is being handled, so
    // the stack never holds a deleted node.
    std::vector<wxXmlNode*> pending(1, top);
    while (!pending.empty()) {
        wxXmlNode* element = pending.back();
        pending.pop_back();
        // An element that is no container and has no element child holds a value, so its blanks
        // are kept. A value of two blanks therefore survives, while the line break between two
        // child elements goes.
        bool holdsElements = Named(element->GetName(), containers);
        for (wxXmlNode* n = element->GetChildren(); n && !holdsElements; n = n->GetNext())
            holdsElements = n->GetType() == wxXML_ELEMENT_NODE;
        wxXmlNode* kept = nullptr; // the last child kept so far
        wxXmlNode* n = element->GetChildren();
        while (n) {
            // Fetched first, because n may be deleted below.
            wxXmlNode* next = n->GetNext();
            if (holdsElements && n->GetType() == wxXML_TEXT_NODE && WhiteOnly(n->GetContent())) {
                if (kept)
                    kept->SetNext(next);
                else
                    element->SetChildren(next);
                n->SetNext(nullptr);
                n->SetParent(nullptr);
                delete n;
            } else {
                if (n->GetType() == wxXML_ELEMENT_NODE)
                    pending.push_back(n);
                kept = n;
            }
            n = next;
        }
    }
}

} // namespace

bool Load(wxXmlDocument& doc, wxInputStream& in, const char* const* containers)
{
    // Without this flag the parser would drop blank text before Prune could tell a value from
    // layout.
    if (!doc.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) || !doc.GetRoot())
        return false;
    Prune(doc.GetRoot(), containers);
    return true;
}

bool Load(wxXmlDocument& doc, const wxString& path, const char* const* containers)
{
    // Character references become plain UTF-8 before parsing (the toolkit's
    // reader is quadratic over long runs of them).
    wxFFile file;
    if (!file.Open(path, "rb"))
        return false;
    std::string bytes;
    char buf[65536];
    size_t got;
    while ((got = file.Read(buf, sizeof buf)) > 0)
        bytes.append(buf, got);
    // Read gives 0 both at the end of the file and on failure; this check tells them apart.
    if (file.Error())
        return false;
    bytes = xmlfile::WithPlainCharacters(bytes);
    // The stream reads from the string's memory without copying it, so bytes must stay alive and
    // unchanged until parsing is done.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return Load(doc, in, containers);
}

namespace {

bool Takes(const std::string& b, size_t& at, size_t end, const char* what)
{
    // The position moves only on a match, so callers can try one alternative after another. It
    // must not be past end, or the unsigned difference below would wrap round.
    const size_t n = std::strlen(what);
    if (end - at < n || b.compare(at, n, what) != 0)
        return false;
    at += n;
    return true;
}

// Raw bytes [from, to) as characters: UTF-8 that XML takes, no carriage
// return (XML changes line ends). Decoded here, a piece at a time, as the
// toolkit's strict UTF-8 reading decodes it: no overlong form, nothing
// above U+10FFFF; a character XML cannot carry (a surrogate among them)
// fails the whole.
bool Raw(const std::string& b, size_t from, size_t to, wxString& out)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data()) + from;
    const unsigned char* const end = reinterpret_cast<const unsigned char*>(b.data()) + to;
    constexpr size_t kPiece = 256;
    wchar_t piece[kPiece];
    size_t n = 0;
    while (p < end) {
        uint32_t c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n')
                return false;
            ++p;
        } else {
            size_t more;
            uint32_t least;
            // C0 and C1 are left out because they could only begin overlong forms, and bytes above
            // F4 because they would lead past U+10FFFF.
            if (c >= 0xC2 && c <= 0xDF) {
                more = 1, least = 0x80, c &= 0x1F;
            } else if (c >= 0xE0 && c <= 0xEF) {
                more = 2, least = 0x800, c &= 0x0F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                more = 3, least = 0x10000, c &= 0x07;
            } else {
                return false;
            }
            // The lead byte and all its continuation bytes must lie before end, which keeps p[k]
            // below within the range.
            if (static_cast<size_t>(end - p) <= more)
                return false;
            for (size_t k = 1; k <= more; ++k) {
                if ((p[k] & 0xC0) != 0x80)
                    return false;
                // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and
                // ends as 0x20AC.
                c = c << 6 | (p[k] & 0x3Fu);
            }
            // A value below the least for its length is an overlong form: E0 80 80 gives 0, less
            // than 0x800.
            if (c < least || !CanCarry(c))
                return false;
            p += more + 1;
        }
        piece[n++] = static_cast<wchar_t>(c);
        if (n == kPiece) {
            out.append(piece, n);
            n = 0;
        }
    }
    // Appends the last piece, which is seldom exactly full.
    if (n > 0)
        out.append(piece, n);
    return true;
}

bool Reference(const std::string& b, size_t& at, size_t end, wxString& out)
{
    static const struct {
        const char* name;
        wxChar c;
    } named[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& e : named)
        if (Takes(b, at, end, e.name)) {
            out << e.c;
            return true;
        }
    if (!Takes(b, at, end, "&#"))
        return false;
    const bool hex = Takes(b, at, end, "x");
    uint32_t v = 0;
    size_t digits = 0;
    for (; at < end && digits < 9; ++at, ++digits) {
        const char d = b[at];
        if (d >= '0' && d <= '9')
            v = v * (hex ? 16 : 10) + static_cast<uint32_t>(d - '0');
        else if (hex && d >= 'a' && d <= 'f')
            v = v * 16 + static_cast<uint32_t>(d - 'a' + 10);
        else if (hex && d >= 'A' && d <= 'F')
            v = v * 16 + static_cast<uint32_t>(d - 'A' + 10);
        else
            break;
    }
    // At least one digit and the closing semicolon are required. For the decimal reference to 65,
    // v goes from 6 to 65 and "A" is added.
    if (digits == 0 || !Takes(b, at, end, ";") || !CanCarry(v))
        return false;
    out << static_cast<wxChar>(v);
    return true;
}

} // namespace

bool ReadValue(const std::string& b, size_t& at, size_t end, const char* endTag, wxString& out)
{
    for (;;) {
        // Ordinary bytes are passed over in one run up to a character that may need special
        // handling, then decoded together.
        size_t run = at;
        while (run < end && b[run] != '<' && b[run] != '&' && b[run] != ']')
            ++run;
        if (!Raw(b, at, run, out))
            return false;
        at = run;
        // Running out of bytes before the end tag is a failure, not an end.
        if (at >= end)
            return false;
        const char c = b[at];
        if (c == ']') {
            // XML forbids this sequence in plain text; a bracket that does not begin it is an
            // ordinary character.
            if (b.compare(at, 3, "]]>") == 0)
                return false;
            out << ']';
            ++at;
        } else if (c == '&') {
            if (!Reference(b, at, end, out))
                return false;
        } else if (Takes(b, at, end, endTag)) {
            return true;
        } else if (Takes(b, at, end, "<![CDATA[")) {
            const size_t close = b.find("]]>", at);
            // The search runs over the whole string, so a section that closes beyond end has to be
            // refused here.
            if (close == std::string::npos || close + 3 > end)
                return false;
            // References are not decoded inside a section: an ampersand there stands for itself.
            if (!Raw(b, at, close, out))
                return false;
            at = close + 3;
        } else if (Takes(b, at, end, "<?tvl-char ")) {
            // Takes only the form CData writes, with decimal digits directly followed by the
            // close; Text also accepts blanks around the number.
            unsigned long code = 0;
            const size_t from = at;
            while (at < end && b[at] >= '0' && b[at] <= '9' && at - from < 10)
                code = code * 10 + static_cast<unsigned long>(b[at++] - '0');
            if (at == from || !Takes(b, at, end, "?>") || code > 0x7FFFFFFF)
                return false;
            out << static_cast<wxChar>(code);
        } else {
            return false;
        }
    }
}

bool Utf8Declared(const std::string& bytes)
{
    // A UTF-8 byte-order mark is stepped over, since the declaration would follow it.
    const size_t head = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (bytes.compare(head, 5, "<?xml") != 0)
        return true;
    const size_t close = bytes.find("?>", head);
    const std::string decl = bytes.substr(head, close == std::string::npos ? 0 : close - head);
    const size_t at = decl.find("encoding");
    if (at == std::string::npos)
        return true;
    const size_t quote = decl.find_first_of("\"'", at);
    if (quote == std::string::npos)
        return false;
    // The name ends at the same kind of quote that opened it.
    std::string name = decl.substr(quote + 1, decl.find(decl[quote], quote + 1) - quote - 1);
    // Encoding names ignore case, so "utf-8" is accepted, but "UTF8" without the hyphen is not.
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name == "UTF-8";
}

} // namespace projectxml
