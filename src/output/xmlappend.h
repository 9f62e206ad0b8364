// Appending children to a document node in constant time: the toolkit's
// AddChild walks the whole child list on every call, so a document of many
// entries is built through a kept pointer to the last child instead.
#pragma once

#include <wx/xml/xml.h>

class XmlAppender {
public:
    // Appends behind the node's present last child (found once here).
    explicit XmlAppender(wxXmlNode* parent) : m_parent(parent)
    {
        for (wxXmlNode* c = parent ? parent->GetChildren() : nullptr; c; c = c->GetNext())
            m_last = c;
    }

    // Appends a node that has no parent yet; returns it.
    wxXmlNode* Append(wxXmlNode* child)
    {
        m_parent->InsertChildAfter(child, m_last);
        m_last = child;
        return child;
    }
    // Appends an element holding one text.
    wxXmlNode* AppendText(const wxString& name, const wxString& text)
    {
        wxXmlNode* e = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        e->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
        return Append(e);
    }

    wxXmlNode* Parent() const { return m_parent; }

private:
    wxXmlNode* m_parent;
    wxXmlNode* m_last = nullptr;
};
