// The one way the file writers and the save dispatcher read a result of the
// Concordance, Collocations or Cooccurrence tab: its kind, its headwords
// with their citations, its word pairs. The writers see only what this
// reader hands them, so a change in how results are held is a change here.
//
// A run's result is held in compact form (concordance/citationstore.h)
// until something asks for the document's nodes. Given that form, the
// reader walks the root's own children and then the compact groups, as the
// nodes would stand once made, reading the citations' records one at a
// time from the store's file: a save or a print of any size holds one
// citation in memory, not the whole document.
#pragma once

#include <wx/string.h>

class wxXmlDocument;
class CitationStore;

enum class ResultKind {
    NoDocument, // nothing was run
    NoRoot,     // a document that holds nothing (the citation style of collocations)
    Unknown,    // a root of another kind (a word list, statistics…)
    Kwic,
    KwicIndex,
    Line,
    LineIndex,
    Collocations,
};

struct ResultHeadword {
    wxString word;      // the headword; "junk" when the entry has none
    wxString frequency; // as stored; empty when the entry has none
};

// One citation. A part the citation lacks is null; the texts are markup
// fragments as the builders made them (the reference a packed reference
// string, contexts and lines escaped, the key between "<B>" and "</B>").
struct ResultCitation {
    const wxString* reference = nullptr;
    const wxString* left = nullptr;
    const wxString* right = nullptr;
    const wxString* line = nullptr;
};

// One word pair of the condensed collocations, the texts as stored (the
// words unescaped); a value the row lacks is empty.
struct ResultPair {
    wxString nodeFrequency, node, collocateFrequency, collocate, pairFrequency;
    // The pair frequency as a number: its leading decimal digits, 0 when
    // there are none.
    long PairFrequency() const;
};

// What a writer does with each part of a result, in result order.
class ResultVisitor {
public:
    virtual ~ResultVisitor() = default;
    virtual void Headword(const ResultHeadword& headword) { (void)headword; }
    virtual void Citation(const ResultCitation& citation) { (void)citation; }
    virtual void EndHeadword() {}
    // An entry of the result that is no headword (none come from the
    // builders; the writers mark them as the formats say).
    virtual void OtherEntry() {}
    virtual void Pair(const ResultPair& pair) { (void)pair; }
};

class ConcordanceResult {
public:
    // `compact`, when given, holds the citations of `document` not yet made
    // into nodes (the frame's CompactResultOf(document)).
    explicit ConcordanceResult(wxXmlDocument* document, CitationStore* compact = nullptr);

    ResultKind Kind() const { return m_kind; }
    // The name of the result's kind as it is stored ("KwicConcordance"…).
    const wxString& KindName() const { return m_kindName; }
    bool IsConcordance() const
    {
        return m_kind == ResultKind::Kwic || m_kind == ResultKind::KwicIndex ||
               m_kind == ResultKind::Line || m_kind == ResultKind::LineIndex;
    }
    // True when the result holds at least one entry.
    bool HasEntries() const;

    // Hands every entry to the visitor in order: per headword, Headword, its
    // citations, EndHeadword; per pair, Pair.
    void Walk(ResultVisitor& visitor) const;

private:
    wxXmlDocument* m_document;
    CitationStore* m_compact;
    ResultKind m_kind;
    wxString m_kindName;
};
