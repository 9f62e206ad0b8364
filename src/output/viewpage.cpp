// The HTML page of the result views (and of Preview and Print of those
// tabs): concordances, indexes, co-occurrences and condensed collocations.
// A run's result still in compact form is written from the store after the
// root's own children: each group's citations are made into nodes a block
// at a time and dropped once written, so a print of any size holds one
// block in memory.
#include "core/myframecore.h"
#include "core/atomicfile.h"

#include <wx/xml/xml.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <wx/buffer.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>

#include "concordance/citationstore.h"

#include "core/tvl5core.h"

namespace {

// Turns the XML tree of a result run into HTML text. The root's element name picks a page kind,
// which decides title, row layout and closing markup; a ConcordancePageWriter walks the nodes and
// feeds a PageSink, which passes large pieces on to the caller's text stream. A page is written
// either whole, by the Stream function that the file-saving one wraps, or in parts: TOP, then
// Stream1 for the rows, then TAIL. The parts must be called in that order, because TOP leaves BODY
// and FONT open and TAIL closes them. Collocation pages exist only in the whole form; both part
// functions that look at the kind refuse them.
enum class PageKind { Unknown, Kwic, KwicIndex, Line, LineIndex, Collocations };

// The match is exact and case-sensitive. Any other name, the empty one included, gives Unknown,
// which the callers turn into a message and a false result.
PageKind KindOfRoot(const wxString& name)
{
    if (name == "KwicConcordance")
        return PageKind::Kwic;
    if (name == "KwicIndex")
        return PageKind::KwicIndex;
    if (name == "LineConcordance")
        return PageKind::Line;
    if (name == "LineIndex")
        return PageKind::LineIndex;
    if (name == "KwicCollocationsCondensed")
        return PageKind::Collocations;
    return PageKind::Unknown;
}

// Unknown yields an empty string, but Head returns before asking for a title in that case.
const wxChar* TitleOf(PageKind kind)
{
    switch (kind) {
    case PageKind::Kwic: return wxS("<TITLE>TVL5 kwic concordance results</TITLE>\n");
    case PageKind::KwicIndex: return wxS("<TITLE>TVL5 kwic index concordance results</TITLE>\n");
    case PageKind::Line: return wxS("<TITLE>TVL5 line concordance results</TITLE>\n");
    case PageKind::LineIndex: return wxS("<TITLE>TVL5 line index concordance results</TITLE>\n");
    case PageKind::Collocations:
        return wxS("<TITLE>TVL5 Kwic Collocations Condensed results</TITLE>\n");
    case PageKind::Unknown: break;
    }
    return wxS("");
}

const wxChar* const kTableOpen =
    wxS("<TABLE border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n");

// Collects the page in memory and hands it to the text stream in large
// pieces, so a page of many rows costs a few conversions and writes.
class PageSink {
public:
    // The reserve is a little larger than the flush threshold, so the append that crosses 65536
    // characters usually fits without growing the buffer.
    explicit PageSink(wxTextOutputStream& out) : m_out(out) { m_buffer.reserve(kChunk + 4096); }
    // What is still below the threshold reaches the stream here. The stream therefore has to
    // outlive the sink, and its state tells about the whole page only after the sink is gone or
    // flushed.
    ~PageSink() { Flush(); }

    PageSink& operator<<(const wxString& s)
    {
        m_buffer += s;
        Spill();
        return *this;
    }
    PageSink& operator<<(const wxChar* s)
    {
        m_buffer += s;
        Spill();
        return *this;
    }
    // A number adds a few digits at most, so the threshold is left to the next string that is
    // appended.
    PageSink& operator<<(int v)
    {
        m_buffer << v;
        return *this;
    }
    // The threshold is checked once after the loop, so the buffer may pass it by the whole
    // repeated run. A count of zero or less appends nothing.
    void Repeat(const wxChar* s, int times)
    {
        for (int k = 0; k < times; ++k)
            m_buffer += s;
        Spill();
    }
    void Flush()
    {
        if (!m_buffer.empty()) {
            m_out.WriteString(m_buffer);
            m_buffer.clear();
        }
    }

private:
    static constexpr size_t kChunk = 1 << 16;
    void Spill()
    {
        if (m_buffer.length() >= kChunk)
            Flush();
    }
    wxTextOutputStream& m_out;
    wxString m_buffer;
};

// The text of an element (its first text child), without a copy.
const wxString& TextOf(const wxXmlNode* element)
{
    static const wxString none;
    for (const wxXmlNode* c = element->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_TEXT_NODE || c->GetType() == wxXML_CDATA_SECTION_NODE)
            return c->GetContent();
    return none;
}

// Face names come from project files and the settings: escaped for an
// attribute value, blanks kept.
wxString FaceAttribute(const wxString& face)
{
    return MyFrameCore::StringToXMLwithSpace(face);
}

// The leading decimal number of a text, 0 when there is none.
long LeadingDecimal(const wxString& text)
{
    size_t i = 0;
    const size_t n = text.length();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long v = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        // Once the value has reached 100000000000, further digits are still stepped over but no
        // longer added.
        if (v < 100000000000L)
            v = v * 10 + (text[i].GetValue() - '0');
        ++i;
    }
    return negative ? -v : v;
}

// The first three blank-separated items of a co-occurrence headword.
void ThreeItems(const wxString& w, wxString items[3])
{
    wxStringTokenizer tok(w, wxS(" "), wxTOKEN_STRTOK);
    for (int k = 0; k < 3; ++k)
        items[k] = tok.HasMoreTokens() ? tok.GetNextToken() : wxString();
}

// Writes one page, or the part of one, from settings copied at construction, so a later change of
// the options does not affect a page under way. Head, Body, CompactBody and Tail are called in
// this order; the frame and the sink are held by reference and must outlive the writer.
class ConcordancePageWriter {
public:
    ConcordancePageWriter(MyFrameCore& frame, PageSink& sink, bool frequencies, float scale,
                          const wxString& keyKind)
        : m_frame(frame), m_out(sink), m_frequencies(frequencies), m_keyKind(keyKind)
    {
        const tvlCONFIG& config = GetAppCore().config;
        m_citRefs = config.CitRefs;
        m_refSep = config.RefSep;
        m_bold = frame.workingOptions.Bold;
        m_maxRefWidth = frame.maxReferenceWidth;
        m_refFace = FaceAttribute(frame.referencesFont.faceName);
        // A project without a font of its own falls back to a default FontDesc, which then
        // supplies both the face name and the measured width.
        const FontDesc projectFont =
            frame.currentProject.font ? *frame.currentProject.font : FontDesc();
        m_projectFace = FaceAttribute(projectFont.faceName);

        const int32_t refM = frame.textSizeInPixels(frame.referencesFont, wxS("M")).width;
        const int32_t textM = frame.textSizeInPixels(projectFont, wxS("M")).width;
        const int32_t context = static_cast<int32_t>(frame.workingOptions.Context);
        // One character more than the widest reference is allowed for, each as wide as an M: with
        // a widest reference of 9 characters and an M of 12, the column gets 120.
        m_refColumnWidth = (m_maxRefWidth + 1) * refM;
        // Half an M per context character, rounded to the nearest whole number by adding 0.5
        // before the floor: a context of 45 and an M of 11 give 247.5, hence 248.
        m_leftColumnWidth =
            static_cast<int32_t>(std::floor(context * (textM * 0.5) + 0.5));
        const float pixelsPerChar = scale * 8.0f;
        // This width goes on the left cell itself and follows the scale instead of the measured
        // font: at scale 1.0 a context of 45 gives 45 * 0.5 * 8 = 180.
        m_leftCellWidth = static_cast<int32_t>(
            std::floor(context * 0.5 * static_cast<double>(pixelsPerChar) + 0.5));
    }

    // The first two head items, then the title; false for a root of
    // another kind (after its message).
    bool Head(PageKind kind, const wxString& rootName, bool withCharset, const wxString& unknownText,
              bool unknownFirst)
    {
        // Written before the kind is checked, so even a refused root leaves these opening lines in
        // the output. The return value tells the caller not to go on.
        m_out << wxS("<!DOCTYPE html>\n<HTML>\n<HEAD>\n")
              << wxS("<meta name=\"color-scheme\" content=\"light dark\">\n");
        if (kind == PageKind::Unknown) {
            // The flag only sets the order of the message: the whole-page function wants the root
            // name in front of its text, TOP wants it behind.
            m_frame.Message(unknownFirst ? unknownText + rootName : rootName + unknownText);
            return false;
        }
        m_out << TitleOf(kind)
              << wxS("<style>table {width:100%;table-layout:fixed;}</style>\n");
        if (withCharset)
            m_out << wxS("<META HTTP-EQUIV=\"Content-Type\" "
                         "CONTENT=\"text/html; charset=UTF-8\">\n");
        // BODY and FONT stay open here; Tail, or the TAIL function when the page is written in
        // parts, closes them.
        m_out << wxS("</HEAD>\n<BODY><FONT FACE=\"") << m_projectFace << wxS("\">\n");
        if (!m_frame.pageNavigation.empty())
            m_out << m_frame.pageNavigation;
        return true;
    }

    // The root is used without a test, so it must not be null. The callers ensure this, since a
    // missing root gives the kind Unknown and they stop before this point.
    void Body(PageKind kind, wxXmlNode* root)
    {
        if (kind == PageKind::Collocations) {
            Collocations(root);
            return;
        }
        // Each word element gives a heading table followed by a table of its citations or
        // references. Children of other names are passed over.
        for (wxXmlNode* word = root->GetChildren(); word; word = word->GetNext()) {
            if (word->GetName() != wxS("word"))
                continue;
            Heading(kind, word);
            switch (kind) {
            case PageKind::Kwic: KwicCitations(word); break;
            case PageKind::Line: LineCitations(word); break;
            case PageKind::KwicIndex:
            case PageKind::LineIndex: IndexReferences(word); break;
            default: break;
            }
        }
    }

    // The groups of a result in compact form, after the root's own children:
    // the rows they would give as nodes, each group's citations made into
    // nodes a block at a time and dropped once written.
    void CompactBody(PageKind kind, CitationStore& store)
    {
        // These two kinds have no row layout here, and the default branches below would write them
        // as index pages.
        if (kind == PageKind::Collocations || kind == PageKind::Unknown)
            return;
        static constexpr size_t kBlock = 1024;
        for (const CitationStore::Group& g : store.groups) {
            // A stand-alone element carrying the same two attributes that Heading reads from a
            // parsed word element, so both sources share one heading code. Being a local object,
            // it goes away with its remaining children at the end of the group.
            wxXmlNode word(wxXML_ELEMENT_NODE, wxS("word"));
            word.AddAttribute(wxS("f"), wxString::Format("%lld", static_cast<long long>(g.f)));
            word.AddAttribute(wxS("w"), g.w);
            Heading(kind, &word);
            switch (kind) {
            case PageKind::Kwic: KwicOpen(); break;
            case PageKind::Line: m_out << kTableOpen; break;
            default: IndexOpen(); break;
            }
            // The blocks are half-open ranges and the last one is shortened: 2500 citations
            // starting at 0 are written as 0 to 1024, 1024 to 2048 and 2048 to 2500. The table is
            // opened before this loop and closed after it, so the reader sees no block borders.
            for (size_t from = g.first; from < g.first + g.count; from += kBlock) {
                const size_t to = std::min(g.first + g.count, from + kBlock);
                store.AppendCitations(&word, g, from, to);
                bool whole;
                switch (kind) {
                case PageKind::Kwic: whole = KwicRows(word.GetChildren()); break;
                case PageKind::Line: whole = LineRows(word.GetChildren()); break;
                default: whole = IndexRows(word.GetChildren()); break;
                }
                // RemoveChild only unlinks a node, so the delete is needed as well. Emptying the
                // element also keeps the next block from writing the rows of this one again.
                while (wxXmlNode* c = word.GetChildren()) {
                    word.RemoveChild(c);
                    delete c;
                }
                // A cut citation ends this group alone: its table is still closed below and the
                // next group is written as usual. Body behaves the same way, since a cut ends the
                // row loop of just one word element.
                if (!whole)
                    break;
            }
            if (kind == PageKind::KwicIndex || kind == PageKind::LineIndex)
                IndexClose();
            else
                Close();
        }
    }

    void Tail()
    {
        if (!m_frame.pageNavigation.empty())
            m_out << m_frame.pageNavigation;
        m_out << wxS("</FONT></BODY></HTML>\n");
    }

private:
    // A word element without a w attribute is headed "junk", and one without f gets an empty
    // frequency.
    void Heading(PageKind kind, wxXmlNode* word)
    {
        wxString w = word->GetAttribute(wxS("w"), wxS("junk"));
        const wxString f = word->GetAttribute(wxS("f"), wxString());
        if (kind == PageKind::Kwic) {
            if (m_keyKind.StartsWith(wxS("collocate"))) {
                wxString items[3];
                ThreeItems(w, items);
                // For the key kind "collocate" the headword "house 3 red" becomes "house 0:3 red".
                // Other kinds that start with "collocate" put a plain blank there, which leaves
                // the three items with single blanks between them.
                w = items[0] + (m_keyKind == wxS("collocate") ? wxS(" 0:") : wxS(" ")) +
                    items[1] + wxS(" ") + items[2];
            } else if (m_keyKind == wxS("wordnumber")) {
                wxString items[3];
                ThreeItems(w, items);
                w = items[0] + wxS(" ") + items[1] + wxS(" ") + items[2];
            }
        }
        // Escaping comes after the items are rearranged and before the bold tags are added; in
        // another order the tags themselves would be escaped and shown as text.
        w = MyFrameCore::StringToXML(w);
        if (m_bold)
            w = wxS("<B>") + w + wxS("</B>");
        m_out << kTableOpen << wxS("<tr>\n<td>");
        if (m_frequencies)
            m_out << wxS("<tt>") << MyFrameCore::StringToXMLwithNBSP(f + wxS(" "))
                  << wxS("</tt>");
        m_out << w << wxS("</td></tr>\n</TABLE>\n");
    }

    // The reference of a citation cell, filled up with "&nbsp;" to the
    // widest reference of the run.
    void ReferenceText(wxXmlNode* theRef)
    {
        MyFrameCore::F2(theRef, m_scratch);
        m_out << m_scratch;
        // The padding is worked out from the text form of the reference, not from its markup, so
        // that tags and entities do not count as visible characters. With a widest reference of 12
        // and a plain length of 9, three "&nbsp;" follow; a longer reference gets none.
        const int plainLength =
            static_cast<int>(MyFrameCore::XMLToTextString(m_scratch).length());
        if (m_maxRefWidth > plainLength)
            m_out.Repeat(wxS("&nbsp;"), m_maxRefWidth - plainLength);
    }

    void KwicCitations(wxXmlNode* word)
    {
        KwicOpen();
        KwicRows(word->GetChildren());
        Close();
    }
    void KwicOpen()
    {
        m_out << kTableOpen << wxS("<colgroup>\n<col style=\"width:") << m_refColumnWidth
              << wxS("pt;\"><col style=\"width:") << m_leftColumnWidth
              << wxS("pt;\"><col></colgroup>\n");
    }
    void Close() { m_out << wxS("</TABLE><br/><br/>\n"); }
    // The rows of a headword's children from `child` on; false when a
    // citation was cut short (the headword's rows end there).
    bool KwicRows(wxXmlNode* child)
    {
        while (child) {
            m_out << wxS("<tr>\n");
            if (child->GetName() == wxS("theRef")) {
                // With CitRefs off the cells are still written, but empty, so the row keeps its
                // shape.
                if (m_citRefs) {
                    m_out << wxS("<td><font face=\"") << m_refFace << wxS("\">");
                    ReferenceText(child);
                    m_out << wxS("</font></td>");
                } else {
                    m_out << wxS("<td align=\"left\" style=\"width:20%;\"></td>");
                }
                child = child->GetNext();
                if (!child)
                    return false; // a citation cut short: the row stays open
            }
            if (child->GetName() == wxS("leftc")) {
                if (m_citRefs) {
                    m_scratch = TextOf(child);
                    // A browser drops a blank at the end of a cell, which would make the left
                    // context touch the key in the next cell. The last blank is therefore turned
                    // into a non-breaking one. The text is otherwise written as stored, without
                    // escaping.
                    if (!m_scratch.empty() && m_scratch.Last() == ' ') {
                        m_scratch.RemoveLast();
                        m_scratch += wxS("&nbsp;");
                    }
                    // The view's HTML window knows no style sheet: there the
                    // cell itself is right-aligned, so that the key stands in one
                    // column whatever the font.
                    m_out << (m_frame.pageForView ? wxS("<td align=\"right\" style=\"text-align:right;width:")
                                                  : wxS("<td style=\"text-align:right;width:"))
                          << m_leftCellWidth
                          << wxS("px;\">") << m_scratch << wxS("</td>");
                } else {
                    m_out << wxS("<td style=\"width:20%;\"></td>");
                }
                child = child->GetNext();
                if (!child)
                    return false;
            }
            if (child->GetName() == wxS("rightc")) {
                if (m_citRefs)
                    m_out << wxS("<td>") << TextOf(child) << wxS("</td>");
                else
                    m_out << wxS("<td style=\"width:20%;\"></td>");
            }
            m_out << wxS("</tr>\n");
            child = child->GetNext();
        }
        return true;
    }

    void LineCitations(wxXmlNode* word)
    {
        m_out << kTableOpen;
        LineRows(word->GetChildren());
        Close();
    }
    // Same walk as KwicRows with two parts, theRef and line. The table has no colgroup, so the
    // reference cell carries the column width itself.
    bool LineRows(wxXmlNode* child)
    {
        while (child) {
            m_out << wxS("<tr>\n");
            if (child->GetName() == wxS("theRef")) {
                if (m_citRefs) {
                    m_out << wxS("<td style=\"width:") << m_refColumnWidth
                          << wxS("pt;\"><font face=\"") << m_refFace << wxS("\">");
                    ReferenceText(child);
                    m_out << wxS("</font></td>");
                } else {
                    m_out << wxS("<td align=\"right\" style=\"width:20%;\"></td>");
                }
                child = child->GetNext();
                if (!child) {
                    m_out << wxS("</tr>\n"); // a reference without its line: the row is closed
                    return false;
                }
            }
            if (child->GetName() == wxS("line")) {
                if (m_citRefs)
                    m_out << wxS("<td>") << TextOf(child) << wxS("</td>");
                else
                    m_out << wxS("<td style=\"width:80%;\"></td>");
            }
            m_out << wxS("</tr>\n");
            child = child->GetNext();
        }
        return true;
    }

    void IndexReferences(wxXmlNode* word)
    {
        IndexOpen();
        IndexRows(word->GetChildren());
        IndexClose();
    }
    // All references of a headword run on in a single cell, so the row and the cell are opened
    // once and stay open across the blocks of a compact result.
    void IndexOpen() { m_out << kTableOpen << wxS("<tr>\n<td>"); }
    void IndexClose() { m_out << wxS("</td>\n</tr>\n</TABLE><br/><br/>\n"); }
    // F3 fills the scratch string for each reference, and the separator follows every one, the
    // last included. An entry is a single node and cannot be cut short, so the result is always
    // true; it is there to match the other row functions.
    bool IndexRows(wxXmlNode* first)
    {
        for (wxXmlNode* child = first; child; child = child->GetNext()) {
            if (child->GetName() != wxS("theRef"))
                continue;
            MyFrameCore::F3(child, m_scratch);
            m_out << wxS("<FONT FACE=\"") << m_refFace << wxS("\">") << m_scratch << m_refSep
                  << wxS("</FONT>");
        }
        return true;
    }

    void Collocations(wxXmlNode* root)
    {
        m_out << wxS("<TABLE border=\"0\" border-spacing=\"0\" cellspacing=\"5px\" "
                     "cellpadding=\"0\" >\n")
              << wxString::Format("<tr><th align=\"left\">%s</th><th align=\"left\">%s</th>"
                                  "<th align=\"left\">%s</th><th align=\"left\">%s</th>"
                                  "<th align=\"left\">%s</th></tr>\n",
                                  _("Frequency"), _("Word"), _("Frequency"), _("Collocate"),
                                  _("Pair Frequency"));
        const long lowest = m_frame.ResultViews().LowestPairFrequency();
        // The order is that of the header cells above, and the index also addresses the values
        // below: entry 4 is the pair frequency used for the filter.
        static const wxChar* const names[5] = {wxS("vocabfreqnode"), wxS("vocabwordnode"),
                                             wxS("vocabfreqcollocate"), wxS("vocabwordcollocate"),
                                             wxS("pairfreq")};
        for (wxXmlNode* row = root->GetChildren(); row; row = row->GetNext()) {
            if (row->GetName() != wxS("row"))
                continue;
            wxString values[5];
            // Children are matched by name, so their order within the row does not matter. A
            // missing one leaves its cell empty, and of two with the same name the later one wins.
            for (wxXmlNode* c = row->GetChildren(); c; c = c->GetNext())
                for (int k = 0; k < 5; ++k)
                    if (c->GetName() == names[k])
                        values[k] = TextOf(c);
            // With a lowest pair frequency of 3, a row holding "2" is left out and one holding "3"
            // is kept. A row without a pair frequency counts as 0.
            if (LeadingDecimal(values[4]) < lowest)
                continue;
            m_out << wxS("<tr>");
            // The words are stored as they are in the vocabulary.
            for (int k = 0; k < 5; ++k)
                m_out << wxS("<td>") << MyFrameCore::StringToXML(values[k]) << wxS("</td>");
            m_out << wxS("</tr>\n");
        }
        m_out << wxS("</TABLE><br/>\n");
    }

    MyFrameCore& m_frame;
    PageSink& m_out;
    bool m_frequencies;
    wxString m_keyKind;
    bool m_citRefs = false;
    wxString m_refSep;
    bool m_bold = false;
    int32_t m_maxRefWidth = 0;
    // Both names are already escaped by the constructor, so they are put into the FACE attributes
    // as they are.
    wxString m_refFace, m_projectFace;
    int32_t m_refColumnWidth = 0, m_leftColumnWidth = 0, m_leftCellWidth = 0;
    // Shared working string of ReferenceText, KwicRows and IndexRows. Each fills it and writes it
    // out before the next use, so nothing may rely on its content across calls.
    wxString m_scratch;
};

// WriteString reports no result, so a failed write shows only in the state of the stream
// underneath.
bool StreamOk(wxTextOutputStream* stream)
{
    const wxOutputStream& raw = stream->GetOutputStream();
    return raw.IsOk();
}

} // namespace

bool MyFrameCore::DoConcordanceXmlViewSaveHtmlStream(wxXmlDocument* document, wxString caption,
                                                     bool frequencies, wxTextOutputStream* stream,
                                                     float scale, int progressMode,
                                                     wxString keyKind)
{
    (void)caption;
    // The cast lets just 0 and 1 through, since a negative mode becomes a very large unsigned
    // number. The label is cleared before the pointers are tested, so this also happens when
    // nothing can be written.
    if (static_cast<unsigned>(progressMode) <= 1)
        Host().SetProgressText(ProgressPanel::Concordance, wxString());
    if (!document || !stream)
        return false;
    wxXmlNode* root = document->GetRoot();
    const wxString rootName = root ? root->GetName() : wxString();
    const PageKind kind = root ? KindOfRoot(rootName) : PageKind::Unknown;
    // The block below ends the life of the sink before StreamOk is asked. Without it the last
    // piece would still be in the buffer, and a failure to write it would go unnoticed.
    bool ok;
    {
        PageSink sink(*stream);
        ConcordancePageWriter writer(*this, sink, frequencies, scale, keyKind);
        ok = writer.Head(kind, rootName, true, " not known", false);
        if (ok) {
            writer.Body(kind, root);
            if (CitationStore* compact = CompactResultOf(document))
                writer.CompactBody(kind, *compact);
            writer.Tail();
        }
    }
    return ok && StreamOk(stream);
}

bool MyFrameCore::DoConcordanceXmlViewSaveHtml(wxXmlDocument* document, wxString caption,
                                               bool frequencies, wxString path, float scale,
                                               int progressMode, wxString keyKind)
{
    // Written beside the target and renamed over it only when whole, so a
    // failed save leaves the file that was there.
    AtomicTextFile file(path, wxEOL_NATIVE);
    if (!file.IsOk()) {
        // Nothing can be written; the progress label is still cleared.
        if (static_cast<unsigned>(progressMode) <= 1)
            Host().SetProgressText(ProgressPanel::Concordance, wxString());
        return false;
    }
    const bool ok = DoConcordanceXmlViewSaveHtmlStream(document, caption, frequencies,
                                                       &file.Text(), scale, progressMode, keyKind);
    // Commit is reached only when the page was written completely and the stream is still good;
    // otherwise the target is not replaced.
    return ok && file.Commit();
}

bool MyFrameCore::DoConcordanceXmlViewSaveHtmlStreamTOP(wxXmlDocument* document,
                                                        wxString caption,
                                                        wxTextOutputStream* stream,
                                                        wxString keyKind)
{
    (void)caption;
    (void)keyKind;
    if (!document || !stream)
        return false;
    wxXmlNode* root = document->GetRoot();
    const wxString rootName = root ? root->GetName() : wxString();
    PageKind kind = root ? KindOfRoot(rootName) : PageKind::Unknown;
    // Treated as unknown because Stream1 has no part form for collocations; the user gets the
    // message here, before any rows are asked for.
    if (kind == PageKind::Collocations)
        kind = PageKind::Unknown;
    PageSink sink(*stream);
    // Head uses neither the frequency flag, the scale nor the key kind, so neutral values do.
    ConcordancePageWriter writer(*this, sink, false, 1.0f, wxString());
    return writer.Head(kind, rootName, false, "unknown typeofconcordance ", true);
}

bool MyFrameCore::DoConcordanceXmlViewSaveHtmlStream1(wxXmlDocument* document, wxString caption,
                                                      bool frequencies,
                                                      wxTextOutputStream* stream, float scale,
                                                      int progressMode, wxString keyKind)
{
    (void)caption;
    if (static_cast<unsigned>(progressMode) <= 1)
        Host().SetProgressText(ProgressPanel::Concordance, wxString());
    if (!document || !stream)
        return false;
    wxXmlNode* root = document->GetRoot();
    const wxString rootName = root ? root->GetName() : wxString();
    const PageKind kind = root ? KindOfRoot(rootName) : PageKind::Unknown;
    // Nothing has been written to the stream at this point, so a refused root adds nothing to the
    // page.
    if (kind == PageKind::Unknown || kind == PageKind::Collocations) {
        Message("Unknown typeofconcordance " + rootName);
        return false;
    }
    // The sink is flushed on leaving the function, after the result is set, so true means that the
    // rows were produced and says nothing about the state of the stream.
    PageSink sink(*stream);
    ConcordancePageWriter writer(*this, sink, frequencies, scale, keyKind);
    writer.Body(kind, root);
    if (CitationStore* compact = CompactResultOf(document))
        writer.CompactBody(kind, *compact);
    return true;
}

// Writes straight to the stream, which keeps the order right because the sinks of TOP and Stream1
// were flushed when those calls returned. A null stream is accepted and still gives true.
bool MyFrameCore::DoConcordanceXmlViewSaveHtmlStreamTAIL(wxTextOutputStream* stream)
{
    if (stream)
        stream->WriteString("</FONT></BODY></HTML>\n");
    return true;
}

// Writes nothing and reports success; the rows of a page made in parts come from Stream1.
bool MyFrameCore::DoConcordanceXmlViewSaveHtmlStreamBODY()
{
    return true;
}
