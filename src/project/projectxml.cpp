#include "core/xmlfile.h"
#include <wx/ffile.h>
#include <wx/mstream.h>
#include "project/projectxml.h"

#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include "core/myframecore.h"

#include <vector>

namespace projectxml {

bool CanCarry(uint32_t c)
{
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
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        if (!CanCarry(CodeOf(it)))
            return CData(text);
    return MyFrameCore::StringToXML(text);
}

wxString CData(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 16);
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
    if (open || out.empty())
        out << (open ? "]]>" : "<![CDATA[]]>");
    return out;
}

wxString Text(const wxXmlNode* element)
{
    wxString out;
    if (!element)
        return out;
    for (const wxXmlNode* n = element->GetChildren(); n; n = n->GetNext()) {
        switch (n->GetType()) {
        case wxXML_TEXT_NODE:
        case wxXML_CDATA_SECTION_NODE:
            out << n->GetContent();
            break;
        case wxXML_PI_NODE:
            if (n->GetName() == wxS("tvl-char")) {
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

namespace {

bool WhiteOnly(const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// Compares with the ASCII names as they stand: comparing a wxString with a
// narrow literal converts the literal on every call.
bool Named(const wxString& name, const char* const* names)
{
    const size_t length = name.length();
    for (; names && *names; ++names) {
        const char* want = *names;
        size_t k = 0;
        while (k < length && want[k] && name[k] == static_cast<wxChar>(want[k]))
            ++k;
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
    std::vector<wxXmlNode*> pending(1, top);
    while (!pending.empty()) {
        wxXmlNode* element = pending.back();
        pending.pop_back();
        bool holdsElements = Named(element->GetName(), containers);
        for (wxXmlNode* n = element->GetChildren(); n && !holdsElements; n = n->GetNext())
            holdsElements = n->GetType() == wxXML_ELEMENT_NODE;
        wxXmlNode* kept = nullptr; // the last child kept so far
        wxXmlNode* n = element->GetChildren();
        while (n) {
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
    if (file.Error())
        return false;
    bytes = xmlfile::WithPlainCharacters(bytes);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return Load(doc, in, containers);
}

} // namespace projectxml
