// Reading concordance and collocation results out of their documents.
#include "output/concordanceresult.h"

#include <wx/xml/xml.h>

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

// A headword's children in citation runs: a run takes the child in turn as
// its reference and its left context when the child has that name, moving
// on each time, then the child it stands on as its right context (or its
// line) when it has that name; the next run starts at the child after that
// one, whatever its name.
void WalkCitations(const wxXmlNode* word, ResultKind kind, ResultVisitor& visitor)
{
    const bool kwic = kind == ResultKind::Kwic;
    const bool line = kind == ResultKind::Line;
    const wxXmlNode* c = word->GetChildren();
    while (c) {
        ResultCitation cite;
        if (!kwic && !line) {
            // An index: one reference per citation, other children passed over.
            if (Named(c, wxS("theRef"))) {
                cite.reference = &TextOf(c);
                visitor.Citation(cite);
            }
            c = c->GetNext();
            continue;
        }
        if (Named(c, wxS("theRef"))) {
            cite.reference = &TextOf(c);
            c = c->GetNext();
        }
        if (c && kwic && Named(c, wxS("leftc"))) {
            cite.left = &TextOf(c);
            c = c->GetNext();
        }
        if (c) {
            if (kwic && Named(c, wxS("rightc")))
                cite.right = &TextOf(c);
            else if (line && Named(c, wxS("line")))
                cite.line = &TextOf(c);
            c = c->GetNext();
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

ConcordanceResult::ConcordanceResult(wxXmlDocument* document) : m_document(document)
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
    return false;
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
        WalkCitations(c, m_kind, visitor);
        visitor.EndHeadword();
    }
}
