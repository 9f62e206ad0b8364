// The concordance result as the web-site writer reads it, over the result
// document: root named by the kind, "word" elements (attributes "w" and
// "f") holding "theRef", "line", "leftc" and "rightc" elements, or "row"
// elements of the collocations.
#include "website/siteconcordance.h"

#include <wx/xml/xml.h>

#include "concordance/citationstore.h"

#include <algorithm>

namespace {

// The search starts at `node` itself, so callers pass GetNext() to move on. Text and comment nodes
// are passed over, an empty name accepts any element, and a null node gives null.
wxXmlNode* NextElement(wxXmlNode* node, const wxString& name)
{
    for (; node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE && (name.empty() || node->GetName() == name))
            return node;
    return nullptr;
}

// Looks at direct children only and takes the first match. A missing child and an empty one both
// give an empty string.
wxString ChildContent(wxXmlNode* parent, const char* name)
{
    for (wxXmlNode* c = parent->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c->GetNodeContent();
    return wxString();
}

} // namespace

SiteConcordance::SiteConcordance(const wxXmlDocument* document, CitationStore* compact)
{
    // Without a usable document m_root stays null; Kind is then empty and every Next method
    // returns false, even if a compact store was given.
    if (document && document->IsOk())
        m_root = document->GetRoot();
    // The root is still needed here, since Kind reads it. The node cursors stay null because the
    // compact branches never use them.
    if (m_root && compact) {
        m_compact = compact;
        return;
    }
    if (m_root) {
        m_nextHeadword = NextElement(m_root->GetChildren(), "word");
        m_nextRow = NextElement(m_root->GetChildren(), "row");
    }
}

wxString SiteConcordance::Kind() const
{
    return m_root ? m_root->GetName() : wxString();
}

bool SiteConcordance::NextHeadword(SiteHeadword& headword)
{
    if (m_compact) {
        if (m_nextGroup >= m_compact->groups.size())
            return false;
        // m_group stays on the current headword for NextItem while m_nextGroup is already one
        // ahead.
        m_group = m_nextGroup++;
        const CitationStore::Group& g = m_compact->groups[m_group];
        headword.word = g.w;
        headword.hasWord = true;
        headword.frequency = wxString::Format("%lld", static_cast<long long>(g.f));
        m_nextCitation = g.first;
        // The group may claim more citations than are shown. With first 8, count 5 and 10 shown,
        // the end is 10, so only citations 8 and 9 are read.
        m_citationEnd = std::min(g.first + g.count, m_compact->shown.size());
        m_nextField = 0;
        return true;
    }
    wxXmlNode* w = m_nextHeadword;
    if (!w)
        return false;
    // Both cursors move on now, so items left unread under the previous headword are dropped.
    m_nextHeadword = NextElement(w->GetNext(), "word");
    m_nextItem = NextElement(w->GetChildren(), wxString());
    headword.hasWord = w->GetAttribute("w", &headword.word);
    // A missing attribute leaves the string untouched, so a reused struct would otherwise keep the
    // previous headword's text.
    if (!headword.hasWord)
        headword.word.clear();
    headword.frequency = w->GetAttribute("f", wxString());
    return true;
}

bool SiteConcordance::NextItem(SiteCitationItem& item)
{
    if (m_compact) {
        if (m_group >= m_compact->groups.size() || m_nextCitation >= m_citationEnd)
            return false;
        using K = SiteCitationItem::Kind;
        const int fields = static_cast<int>(m_compact->groups[m_group].fields);
        const int k = m_nextField;
        // Field 0 is the reference. With two fields, field 1 is the line; with three, fields 1 and
        // 2 are the left and right contexts.
        item.kind = k == 0 ? K::Reference
                    : fields == 2 ? K::Line
                    : k == 1 ? K::LeftContext
                             : K::RightContext;
        item.content = m_compact->records.Text(m_compact->shown[m_nextCitation], k);
        // After a citation's last field the next call starts the next citation: three fields and
        // two citations give six items.
        if (++m_nextField >= fields) {
            m_nextField = 0;
            ++m_nextCitation;
        }
        return true;
    }
    wxXmlNode* e = m_nextItem;
    if (!e)
        return false;
    // Any element name is accepted, so an unknown one reaches the caller as Other instead of being
    // skipped.
    m_nextItem = NextElement(e->GetNext(), wxString());
    const wxString& name = e->GetName();
    using K = SiteCitationItem::Kind;
    item.kind = name == "theRef"   ? K::Reference
                : name == "line"   ? K::Line
                : name == "leftc"  ? K::LeftContext
                : name == "rightc" ? K::RightContext
                                   : K::Other;
    item.content = e->GetNodeContent();
    return true;
}

bool SiteConcordance::NextCollocationRow(SiteCollocationRow& row)
{
    if (m_compact)
        return false; // collocations are never held in compact form
    wxXmlNode* r = m_nextRow;
    if (!r)
        return false;
    // Rows have a cursor of their own, so reading them does not disturb the headword position.
    m_nextRow = NextElement(r->GetNext(), "row");
    row.nodeFrequency = ChildContent(r, "vocabfreqnode");
    row.node = ChildContent(r, "vocabwordnode");
    row.collocateFrequency = ChildContent(r, "vocabfreqcollocate");
    row.collocate = ChildContent(r, "vocabwordcollocate");
    row.pairFrequency = ChildContent(r, "pairfreq");
    return true;
}
