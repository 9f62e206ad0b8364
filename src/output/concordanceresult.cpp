// Reading concordance and collocation results out of their documents.
#include "output/concordanceresult.h"

#include <wx/xml/xml.h>

#include "concordance/citationstore.h"

namespace {

const wxString kNone;

// The text of an element (its first text child), without a copy.
const wxString& TextOf(const wxXmlNode* element)
{
    for (const wxXmlNode* c = element->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_TEXT_NODE || c->GetType() == wxXML_CDATA_SECTION_NODE)
            return c->GetContent();
    return kNone;
}

ResultKind KindOf(const wxString& name)
{
    if (name == wxS("KwicConcordance"))
        return ResultKind::Kwic;
    if (name == wxS("KwicIndex"))
        return ResultKind::KwicIndex;
    if (name == wxS("LineConcordance"))
        return ResultKind::Line;
    if (name == wxS("LineIndex"))
        return ResultKind::LineIndex;
    if (name == wxS("KwicCollocationsCondensed"))
        return ResultKind::Collocations;
    return ResultKind::Unknown;
}

bool Named(const wxXmlNode* node, const wxChar* name)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

// A headword's children seen one at a time: the element's name and its
// text. Nodes is the document's children; Compact the same children of a
// group of the compact store, made from its records as they are read.
class NodeChildren {
public:
    explicit NodeChildren(const wxXmlNode* word) : m_c(word->GetChildren()) {}
    bool AtEnd() const { return m_c == nullptr; }
    bool Is(const wxChar* name) const { return Named(m_c, name); }
    const wxString& Text() { return TextOf(m_c); }
    void Next() { m_c = m_c->GetNext(); }

private:
    const wxXmlNode* m_c;
};

class CompactChildren {
public:
    CompactChildren(CitationStore& store, const CitationStore::Group& g)
        : m_store(store), m_i(g.first), m_end(g.first + g.count),
          m_fields(static_cast<int>(g.fields))
    {
    }
    bool AtEnd() const { return m_i >= m_end; }
    bool Is(const wxChar* name) const
    {
        static const wxChar* const names[3][3] = {{wxS("theRef"), wxS(""), wxS("")},
                                                  {wxS("theRef"), wxS("line"), wxS("")},
                                                  {wxS("theRef"), wxS("leftc"), wxS("rightc")}};
        return wxStrcmp(names[m_fields - 1][m_k], name) == 0;
    }
    // Valid while the next three children are read: a citation takes at
    // most three.
    const wxString& Text()
    {
        wxString& t = m_texts[m_turn++ % 4];
        t = m_store.records.Text(m_store.shown[m_i], m_k);
        return t;
    }
    void Next()
    {
        if (++m_k == m_fields) {
            m_k = 0;
            ++m_i;
        }
    }

private:
    CitationStore& m_store;
    size_t m_i, m_end;
    int m_fields;
    int m_k = 0;
    unsigned m_turn = 0;
    wxString m_texts[4];
};

// A headword's children in citation runs: a run takes the child in turn as
// its reference and its left context when the child has that name, moving
// on each time, then the child it stands on as its right context (or its
// line) when it has that name; the next run starts at the child after that
// one, whatever its name.
template <class Children>
void WalkCitations(Children c, ResultKind kind, ResultVisitor& visitor)
{
    const bool kwic = kind == ResultKind::Kwic;
    const bool line = kind == ResultKind::Line;
    while (!c.AtEnd()) {
        ResultCitation cite;
        if (!kwic && !line) {
            // An index: one reference per citation, other children passed over.
            if (c.Is(wxS("theRef"))) {
                cite.reference = &c.Text();
                visitor.Citation(cite);
            }
            c.Next();
            continue;
        }
        if (c.Is(wxS("theRef"))) {
            cite.reference = &c.Text();
            c.Next();
        }
        if (!c.AtEnd() && kwic && c.Is(wxS("leftc"))) {
            cite.left = &c.Text();
            c.Next();
        }
        if (!c.AtEnd()) {
            if (kwic && c.Is(wxS("rightc")))
                cite.right = &c.Text();
            else if (line && c.Is(wxS("line")))
                cite.line = &c.Text();
            c.Next();
        }
        visitor.Citation(cite);
    }
}

} // namespace

long ResultPair::PairFrequency() const
{
    long v = 0;
    for (wxString::const_iterator it = pairFrequency.begin(); it != pairFrequency.end(); ++it) {
        const wxUniChar d = *it;
        if (d < '0' || d > '9')
            break;
        if (v < 100000000000L)
            v = v * 10 + (d - '0');
    }
    return v;
}

ConcordanceResult::ConcordanceResult(wxXmlDocument* document, CitationStore* compact)
    : m_document(document), m_compact(document && document->GetRoot() ? compact : nullptr)
{
    const wxXmlNode* root = document ? document->GetRoot() : nullptr;
    if (!document)
        m_kind = ResultKind::NoDocument;
    else if (!root)
        m_kind = ResultKind::NoRoot;
    else {
        m_kindName = root->GetName();
        m_kind = KindOf(m_kindName);
    }
}

bool ConcordanceResult::HasEntries() const
{
    const wxXmlNode* root = m_document ? m_document->GetRoot() : nullptr;
    for (const wxXmlNode* c = root ? root->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE)
            return true;
    return m_compact && !m_compact->groups.empty();
}

void ConcordanceResult::Walk(ResultVisitor& visitor) const
{
    const wxXmlNode* root = m_document ? m_document->GetRoot() : nullptr;
    if (!root || m_kind == ResultKind::Unknown)
        return;
    if (m_kind == ResultKind::Collocations) {
        for (const wxXmlNode* row = root->GetChildren(); row; row = row->GetNext()) {
            if (!Named(row, wxS("row")))
                continue;
            ResultPair pair;
            for (const wxXmlNode* c = row->GetChildren(); c; c = c->GetNext()) {
                if (c->GetType() != wxXML_ELEMENT_NODE)
                    continue;
                const wxString& name = c->GetName();
                if (name == wxS("vocabfreqnode"))
                    pair.nodeFrequency = TextOf(c);
                else if (name == wxS("vocabwordnode"))
                    pair.node = TextOf(c);
                else if (name == wxS("vocabfreqcollocate"))
                    pair.collocateFrequency = TextOf(c);
                else if (name == wxS("vocabwordcollocate"))
                    pair.collocate = TextOf(c);
                else if (name == wxS("pairfreq"))
                    pair.pairFrequency = TextOf(c);
            }
            visitor.Pair(pair);
        }
        return;
    }
    for (const wxXmlNode* c = root->GetChildren(); c; c = c->GetNext()) {
        if (c->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (c->GetName() != wxS("word")) {
            visitor.OtherEntry();
            continue;
        }
        ResultHeadword h;
        h.word = c->GetAttribute(wxS("w"), wxS("junk"));
        h.frequency = c->GetAttribute(wxS("f"), wxString());
        visitor.Headword(h);
        WalkCitations(NodeChildren(c), m_kind, visitor);
        visitor.EndHeadword();
    }
    if (!m_compact)
        return;
    // The compact groups, as their nodes would follow the root's own.
    for (const CitationStore::Group& g : m_compact->groups) {
        ResultHeadword h;
        h.word = g.w;
        h.frequency = wxString::Format(wxS("%lld"), static_cast<long long>(g.f));
        visitor.Headword(h);
        WalkCitations(CompactChildren(*m_compact, g), m_kind, visitor);
        visitor.EndHeadword();
    }
}
