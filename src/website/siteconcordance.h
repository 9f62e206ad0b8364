// The web-site writer's one view of a concordance result: its kind, its
// headwords in order with each headword's citation items, and the rows of
// a condensed collocations result. Only this reader knows how the result is
// stored; the writer sees plain values.
#pragma once

#include <wx/string.h>

#include <cstddef>

class wxXmlDocument;
class wxXmlNode;
class CitationStore;

// One headword: its text (`hasWord` false when the result gives none) and
// its frequency as stored (empty when none is given).
struct SiteHeadword {
    wxString word;
    bool hasWord = false;
    wxString frequency;
};

// One item of a headword's citations, in order: a reference string, a
// line, a left or right context (markup as the builder stored it).
struct SiteCitationItem {
    enum class Kind { Reference, Line, LeftContext, RightContext, Other };
    Kind kind = Kind::Other;
    wxString content;
};

// One row of a condensed collocations result, its values as stored.
struct SiteCollocationRow {
    wxString nodeFrequency, node, collocateFrequency, collocate, pairFrequency;
};

class SiteConcordance {
public:
    // The document is read, never changed; it must outlive the reader.
    // When its citations are held in compact form (`compact`, see
    // concordance/citationstore.h) they are read from there, in the same
    // order and with the same values, without making the document's nodes.
    explicit SiteConcordance(const wxXmlDocument* document, CitationStore* compact = nullptr);

    bool HasDocument() const { return m_root != nullptr; }
    // The kind of result: "LineConcordance", "KwicConcordance", "LineIndex",
    // "KwicIndex", "KwicCollocationsCondensed" or whatever else the root says.
    wxString Kind() const;

    // Steps to the next headword; false after the last.
    bool NextHeadword(SiteHeadword& headword);
    // Steps to the next item of the current headword; false after its last.
    bool NextItem(SiteCitationItem& item);
    // Steps to the next collocations row; false after the last.
    bool NextCollocationRow(SiteCollocationRow& row);

private:
    wxXmlNode* m_root = nullptr;
    CitationStore* m_compact = nullptr;
    size_t m_nextGroup = 0, m_group = 0, m_nextCitation = 0, m_citationEnd = 0;
    int m_nextField = 0;
    wxXmlNode* m_nextHeadword = nullptr;
    wxXmlNode* m_nextItem = nullptr;
    wxXmlNode* m_nextRow = nullptr;
};
