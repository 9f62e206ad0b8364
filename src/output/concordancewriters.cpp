// The file writers of the Concordance, Collocations and Cooccurrence tabs:
// a concordance, an index, a co-occurrence result or the condensed
// collocations as a stand-alone HTML page, an RTF file laid out on the page
// set-up, blank-padded text, XML, and the older file of string records.
// Each reads its result through ConcordanceResult, writes the whole file
// or nothing (AtomicTextFile), and reports what happened.
#include "core/myframecore.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <cstdint>

#include "core/atomicfile.h"
#include "core/tvl5core.h"
#include "output/concordanceresult.h"
#include "output/resulttext.h"

namespace {

// Collects a file's text and hands it on in large pieces, so a result of
// many citations costs few conversions and writes.
class Sink {
public:
    explicit Sink(AtomicTextFile& file) : m_file(file) { m_buffer.reserve(kChunk + 4096); }
    Sink& operator<<(const wxString& s)
    {
        m_buffer += s;
        Spill();
        return *this;
    }
    Sink& operator<<(const wxChar* s)
    {
        m_buffer += s;
        Spill();
        return *this;
    }
    Sink& operator<<(wxChar c)
    {
        m_buffer += c;
        return *this;
    }
    Sink& operator<<(char c) { return *this << static_cast<wxChar>(c); }
    Sink& operator<<(long v)
    {
        m_buffer << v;
        return *this;
    }
    Sink& operator<<(int v) { return *this << static_cast<long>(v); }
    void Blanks(long count)
    {
        if (count > 0)
            m_buffer.append(static_cast<size_t>(count), ' ');
    }
    // The buffer itself, for the converters that append in place.
    wxString& Buffer() { return m_buffer; }
    void Spill()
    {
        if (m_buffer.length() >= kChunk)
            Flush();
    }
    void Flush()
    {
        m_file.Write(m_buffer);
        m_buffer.clear();
    }

private:
    static constexpr size_t kChunk = 1 << 16;
    AtomicTextFile& m_file;
    wxString m_buffer;
};

// The checks every writer makes before it writes anything: false (after a
// message where the user should know why) when there is nothing it can
// write. `unknownText` heads the message about a result of another kind.
bool Writable(MyFrameCore& frame, const ConcordanceResult& result, const wxString& unknownText)
{
    switch (result.Kind()) {
    case ResultKind::NoDocument:
        return false;
    case ResultKind::NoRoot:
        frame.Message(_("The result holds nothing that can be saved."));
        return false;
    case ResultKind::Unknown:
        frame.Message(unknownText + result.KindName());
        return false;
    default:
        return true;
    }
}

// Writes the file through `write`; a file that cannot be written whole is
// reported and leaves the target as it was.
template <class W>
bool WriteResultFile(MyFrameCore& frame, const wxString& path, W write)
{
    AtomicTextFile file(path);
    if (!file.IsOk()) {
        frame.Message(file.Error());
        return false;
    }
    {
        Sink out(file);
        write(out);
        out.Flush();
    }
    if (!file.Commit()) {
        frame.Message(file.Error());
        return false;
    }
    return true;
}

// A page writer's whole file: its head, every row of the result, its tail.
template <class Make>
bool WriteWalked(MyFrameCore& frame, const ConcordanceResult& result, const wxString& path,
                 Make make)
{
    return WriteResultFile(frame, path, [&](Sink& out) {
        auto writer = make(out);
        writer.Head();
        result.Walk(writer);
        writer.Tail();
    });
}

// A face name inside a style sheet's quoted string: the characters that
// would end the string or the style element are left out.
wxString CssFace(const wxString& face)
{
    wxString out;
    for (wxUniChar c : face)
        if (c != '"' && c != '\\' && c != '<' && c != '>' && c != '\n' && c != '\r')
            out += c;
    return out;
}

wxString FontFamilyLine(const wxString& face)
{
    return wxS("  font-family: \"") + CssFace(face) +
           wxS("\", \"Lucida Console\", \"Courier New\", monospace;\n");
}

// A face name in the RTF font table, where a semicolon ends it.
wxString RtfFace(const wxString& face)
{
    wxString rtf = MyFrameCore::StringToRtf(face);
    rtf.Replace(wxS(";"), wxS("\\'3b"));
    return rtf;
}

const wxString kNbsp(wxS("&nbsp;"));
const wxString kBlank(wxS(" "));
const wxString kNothing;

// The number of blanks at the end of a text.
size_t TrailingBlanks(const wxString& text)
{
    size_t n = 0;
    for (size_t i = text.length(); i > 0 && text[i - 1] == ' '; --i)
        ++n;
    return n;
}

const wxString& TextOrNothing(const wxString* text) { return text ? *text : kNothing; }

// The five labels of the collocation tables.
wxString CollocationLabel(int k)
{
    static const char* const labels[5] = {"Frequency", "Word", "Frequency", "Collocate",
                                          "Pair Frequency"};
    return wxGetTranslation(labels[k]);
}

// --- HTML -----------------------------------------------------------------------

const wxChar* const kTable0 =
    wxS("<TABLE border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n");

class HtmlWriter : public ResultVisitor {
public:
    HtmlWriter(MyFrameCore& frame, const ConcordanceResult& result, Sink& out, bool frequencies)
        : m_frame(frame), m_kind(result.Kind()), m_out(out), m_frequencies(frequencies)
    {
        const tvlCONFIG& config = GetAppCore().config;
        m_citRefs = config.CitRefs;
        m_refSep = MyFrameCore::StringToXMLwithSpace(config.RefSep);
        m_bold = frame.workingOptions.Bold;
        m_refFace = frame.referencesFont.faceName;
        m_textFace = frame.currentProject.font ? frame.currentProject.font->faceName : wxString();
        const int32_t m = frame.textSizeInPixels(frame.referencesFont, wxS("M")).width;
        m_refColumnWidth = frame.maxReferenceWidth * m;
        if ((m_kind == ResultKind::Kwic || m_kind == ResultKind::Line) && result.HasEntries())
            m_refColumnWidth += m;
    }

    void Head()
    {
        m_out << wxS("<!doctype html>\n<html>\n<head>\n")
              << wxS("<meta name=\"color-scheme\" content=\"light dark\">\n");
        switch (m_kind) {
        case ResultKind::Kwic:
            m_out << wxS("<TITLE>TVL5 kwic concordance results</TITLE>\n")
                  << wxS("<style>table {width:100%;table-layout:fixed;}</style>\n");
            break;
        case ResultKind::KwicIndex:
            m_out << wxS("<TITLE>TVL5 kwic index concordance results</TITLE>\n");
            break;
        case ResultKind::Line:
            m_out << wxS("<TITLE>TVL5 line concordance results</TITLE>\n");
            break;
        case ResultKind::LineIndex:
            m_out << wxS("<TITLE>TVL5 line index concordance results</TITLE>\n");
            break;
        default:
            m_out << wxS("<TITLE>TVL5 Kwic Collocations Condensed results</TITLE>\n");
            break;
        }
        if (m_kind != ResultKind::Kwic)
            m_out << wxS("<style>table {width:100%;}</style>\n");
        m_out << wxS("<style>\n") << wxS(".fixed {\n") << FontFamilyLine(m_refFace) << wxS("}\n")
              << wxS(".text {\n") << FontFamilyLine(m_textFace) << wxS("}\n");
        if (m_kind == ResultKind::Kwic)
            m_out << wxS(".textR {\n") << FontFamilyLine(m_textFace) << wxS("text-align:right\n")
                  << wxS("}\n") << wxS(".R {\n") << wxS("text-align:right\n") << wxS("}\n");
        m_out << wxS("</style>\n")
              << wxS("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n")
              << wxS("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n")
              << wxS("</HEAD>\n<BODY>\n");
        if (m_kind == ResultKind::Collocations) {
            m_out << kTable0 << wxS("<tr>\n")
                  << wxString::Format(wxS("<tr><th align=\"left\">%s</th><th align=\"left\">%s</th>"
                                          "<th align=\"left\">%s</th><th align=\"left\">%s</th>"
                                          "<th align=\"left\">%s</th></tr>\n"),
                                      MyFrameCore::StringToXMLwithSpace(CollocationLabel(0)),
                                      MyFrameCore::StringToXMLwithSpace(CollocationLabel(1)),
                                      MyFrameCore::StringToXMLwithSpace(CollocationLabel(2)),
                                      MyFrameCore::StringToXMLwithSpace(CollocationLabel(3)),
                                      MyFrameCore::StringToXMLwithSpace(CollocationLabel(4)));
            m_lowestPair = m_frame.ResultViews().LowestPairFrequency();
        }
    }

    void Tail()
    {
        if (m_kind == ResultKind::Collocations)
            m_out << wxS("</TABLE><br/>\n");
        m_out << wxS("</BODY></HTML>\n");
    }

    void Headword(const ResultHeadword& hw) override
    {
        wxString h = ResultXmlText(hw.word);
        if (m_bold)
            h = wxS("<B>") + h + wxS("</B>");
        if (m_frequencies)
            h = wxS("<tt>") + MyFrameCore::StringToXMLwithNBSP(hw.frequency + wxS(" ")) +
                wxS("</tt>") + h;
        const bool withText = m_kind == ResultKind::Kwic || m_kind == ResultKind::Line;
        m_out << kTable0 << wxS("<tr>\n") << (withText ? wxS("<td class=\"text\">") : wxS("<td>"))
              << h << wxS("</td>") << wxS("</tr>\n</TABLE>\n");
        switch (m_kind) {
        case ResultKind::Kwic:
            m_out << kTable0 << wxS("<colgroup>\n") << wxS("<col style=\"width:")
                  << static_cast<long>(m_refColumnWidth) << wxS("pt;\">") << wxS("<col><col>")
                  << wxS("</colgroup>\n");
            break;
        case ResultKind::Line:
            m_out << kTable0 << wxS("<colgroup>\n") << wxS("<col style=\"width:")
                  << static_cast<long>(m_refColumnWidth) << wxS("pt;\">") << wxS("<col>")
                  << wxS("</colgroup>\n");
            break;
        default:
            m_references.clear();
            break;
        }
    }

    void Citation(const ResultCitation& c) override
    {
        if (m_kind == ResultKind::KwicIndex || m_kind == ResultKind::LineIndex) {
            JoinReferenceValues(*c.reference, m_scratch, kBlank, kNothing);
            m_references << wxS("<FONT FACE=\"") << MyFrameCore::StringToXMLwithSpace(m_refFace)
                         << wxS("\">") << m_scratch << m_refSep << wxS("</FONT>");
            return;
        }
        m_out << wxS("<tr>\n");
        if (c.reference) {
            if (m_citRefs) {
                JoinReferenceValues(*c.reference, m_scratch, kNbsp, kNbsp);
                m_out << wxS("<td class=\"fixed\">") << m_scratch << wxS("</td>");
            } else {
                m_out << wxS("<td></td>");
            }
        }
        if (c.left) {
            if (m_citRefs) {
                m_out << wxS("<td class=\"text\"><div class=\"R\">");
                const wxString& t = *c.left;
                if (!t.empty() && t.Last() == ' ')
                    m_out << t.substr(0, t.length() - 1) << kNbsp;
                else
                    m_out << t;
                m_out << wxS("</div></td>");
            } else {
                m_out << wxS("<td></td>");
            }
        }
        if (const wxString* text = c.right ? c.right : c.line) {
            if (m_citRefs)
                m_out << wxS("<td class=\"text\">") << *text << wxS("</td>");
            else
                m_out << wxS("<td></td>");
        }
        m_out << wxS("</tr>\n");
    }

    void EndHeadword() override
    {
        if (m_kind == ResultKind::KwicIndex || m_kind == ResultKind::LineIndex)
            m_out << kTable0 << wxS("<tr>\n") << wxS("<td>") << m_references << wxS("</td>\n")
                  << wxS("</tr>\n</TABLE><br/><br/>\n");
        else
            m_out << wxS("</TABLE><br/><br/>\n");
    }

    void Pair(const ResultPair& p) override
    {
        if (p.PairFrequency() < m_lowestPair)
            return;
        m_out << wxS("<tr>") << wxS("<td class=\"fixed\">") << ResultXmlText(p.nodeFrequency)
              << wxS("</td>") << wxS("<td class=\"text\">") << ResultXmlText(p.node)
              << wxS("</td>") << wxS("<td class=\"fixed\">")
              << ResultXmlText(p.collocateFrequency) << wxS("</td>")
              << wxS("<td class=\"text\">") << ResultXmlText(p.collocate) << wxS("</td>")
              << wxS("<td class=\"fixed\">") << ResultXmlText(p.pairFrequency) << wxS("</td>")
              << wxS("</tr>\n");
    }

private:
    MyFrameCore& m_frame;
    ResultKind m_kind;
    Sink& m_out;
    bool m_frequencies;
    bool m_citRefs = false;
    bool m_bold = false;
    wxString m_refSep, m_refFace, m_textFace;
    int32_t m_refColumnWidth = 0;
    long m_lowestPair = 0;
    wxString m_scratch, m_references;
};

// --- RTF ------------------------------------------------------------------------

class RtfWriter : public ResultVisitor {
public:
    RtfWriter(MyFrameCore& frame, ResultKind kind, Sink& out, bool frequencies)
        : m_frame(frame), m_kind(kind), m_out(out), m_frequencies(frequencies)
    {
        m_citRefs = GetAppCore().config.CitRefs;
        m_bold = frame.workingOptions.Bold;
        m_refSep = MyFrameCore::StringToRtf(frame.workingOptions.RefSep);
    }

    void Head()
    {
        int32_t orientation = 1, left = 0, top = 0, right = 0, bottom = 0, paperWidth = 0,
                paperHeight = 0;
        m_frame.GetPaperSize(orientation, left, top, right, bottom, paperWidth, paperHeight);
        const project& p = m_frame.currentProject;
        const FontDesc font = p.font ? *p.font : FontDesc();
        m_out << wxString::Format(
            wxS("{\\rtf1\\ansi\\deff7\\deflang1033 \\plain \\fs26 \\widowctrl \\hyphauto \\ftnbj ")
            wxS("{\\header \\pard\\qr\\plain\\f0\\fs16 \\chpgn \\par}\n{\\fonttbl\n")
            wxS("{\\f7\\fswiss\\fcharset0\\fprq2 MS Sans Serif;}\n")
            wxS("{\\f11\\fmodern\\fcharset%d\\fprq1 %s;}\n")
            wxS("{\\f12\\fmodern\\fcharset%d\\fprq1 %s;}\n}\n"),
            static_cast<int>(p.charset), RtfFace(font.faceName), static_cast<int>(p.charset),
            RtfFace(m_frame.referencesFont.faceName));
        if (orientation == 2)
            m_out << wxS("\\landscape");
        if (paperWidth > 0 && paperHeight > 0)
            m_out << wxString::Format(wxS("\\paperw%d\\paperh%d\n"), paperWidth, paperHeight);
        m_out << wxString::Format(wxS("\\margl%d\\margr%d\\margt%d\\margb%d\n"), left, right, top,
                                  bottom)
              << wxString::Format(wxS("\\pard\\plain\\f11\\fs%d \n"), 2 * font.pointSize);

        const int32_t r = 100 * m_frame.maxReferenceWidth + 100;
        const int32_t usable = paperWidth - left - right;
        const int32_t x = (usable - r) / 2;
        const int32_t w = usable / 5;
        if (m_kind == ResultKind::Kwic)
            m_rowOpen = wxString::Format(wxS("\\trowd\n\\cellx%d\n\\cellx%d\n\\cellx%d\n"), r,
                                         r + x, r + 2 * x);
        else if (m_kind == ResultKind::Line)
            m_rowOpen = wxString::Format(wxS("\\trowd\n\\cellx%d\n\\cellx%d\n"), r, r + 2 * x);
        else if (m_kind == ResultKind::Collocations) {
            m_rowOpen = wxString::Format(wxS("\\cellx%d\\cellx%d\\cellx%d\\cellx%d\\cellx%d\n"), w,
                                         2 * w, 3 * w, 4 * w, 5 * w);
            m_out << wxS("{\\trowd\\f12") << m_rowOpen;
            for (int k = 0; k < 5; ++k)
                m_out << wxS("\\b ") << MyFrameCore::StringToRtf(CollocationLabel(k))
                      << wxS("\\intbl\\cell");
            m_out << wxS("\\row}\n");
            m_lowestPair = m_frame.ResultViews().LowestPairFrequency();
        }
    }

    void Tail() { m_out << wxS("}\n"); }

    void OtherEntry() override { m_out << wxS("\\par \n"); }

    void Headword(const ResultHeadword& hw) override
    {
        wxString text = MyFrameCore::StringToRtf(hw.word);
        if (m_bold)
            text = wxS("{\\b ") + text + wxS("\\b0}");
        if (m_frequencies)
            text = MyFrameCore::StringToRtf(hw.frequency) + wxS(" ") + text;
        m_out << text << wxS("\\par \n");
        if (m_kind == ResultKind::Kwic || m_kind == ResultKind::Line)
            m_out << wxS("{");
        else
            m_references.clear();
    }

    void Citation(const ResultCitation& c) override
    {
        if (m_kind == ResultKind::KwicIndex || m_kind == ResultKind::LineIndex) {
            m_references << wxS("{\\f12 \\ql ") << ReferenceText(*c.reference) << m_refSep
                         << wxS("}");
            return;
        }
        m_out << m_rowOpen;
        if (m_citRefs) {
            if (c.reference)
                m_out << wxS("{\\f12 \\ql ") << ReferenceText(*c.reference)
                      << wxS("\\intbl\\cell}\n");
            if (c.left) {
                const size_t blanks = TrailingBlanks(*c.left);
                m_out << wxS("\\qr ")
                      << MyFrameCore::XMLToRtfString(c.left->substr(0, c.left->length() - blanks));
                for (size_t k = 0; k < blanks; ++k)
                    m_out << wxS("\\~");
                m_out << wxS("\\intbl\\cell\n");
            }
            if (c.right)
                m_out << wxS("\\ql ") << MyFrameCore::XMLToRtfString(*c.right)
                      << wxS("\\intbl\\cell\n");
            if (c.line)
                m_out << MyFrameCore::XMLToRtfString(*c.line) << wxS("\\intbl\\cell\n");
        }
        m_out << wxS("\\row\n");
    }

    void EndHeadword() override
    {
        if (m_kind == ResultKind::Kwic || m_kind == ResultKind::Line)
            m_out << wxS("}\n");
        else
            m_out << m_references << wxS("\\par \n");
        m_out << wxS("\\par \n");
    }

    void Pair(const ResultPair& p) override
    {
        if (p.PairFrequency() < m_lowestPair)
            return;
        // The words are stored as they are, the frequencies as numbers.
        m_out << wxS("{\\trowd") << m_rowOpen << wxS("{\\f12 ")
              << MyFrameCore::StringToRtf(p.nodeFrequency) << wxS("}\\intbl\\cell")
              << wxS("{\\f11 ") << MyFrameCore::StringToRtf(p.node) << wxS("}\\intbl\\cell")
              << wxS("{\\f12 ") << MyFrameCore::StringToRtf(p.collocateFrequency)
              << wxS("}\\intbl\\cell") << wxS("{\\f11 ") << MyFrameCore::StringToRtf(p.collocate)
              << wxS("}\\intbl\\cell") << wxS("{\\f12 ")
              << MyFrameCore::StringToRtf(p.pairFrequency) << wxS("}\\intbl\\cell")
              << wxS("\\row}\n");
    }

private:
    wxString ReferenceText(const wxString& reference)
    {
        JoinReferenceValues(reference, m_scratch, kBlank, kNothing);
        return MyFrameCore::XMLToRtfString(m_scratch);
    }

    MyFrameCore& m_frame;
    ResultKind m_kind;
    Sink& m_out;
    bool m_frequencies;
    bool m_citRefs = false;
    bool m_bold = false;
    wxString m_refSep;
    wxString m_rowOpen;
    long m_lowestPair = 0;
    wxString m_scratch, m_references;
};

// --- plain text -------------------------------------------------------------------

// A context or line as plain text: the key's tags dropped when the key is
// marked, the markup read into characters.
wxString PlainContext(const wxString& markup, bool bold)
{
    if (!bold || markup.find('<') == wxString::npos)
        return MyFrameCore::XMLToTextString(markup);
    wxString t = markup;
    t.Replace(wxS("<B>"), wxString());
    t.Replace(wxS("</B>"), wxString());
    return MyFrameCore::XMLToTextString(t);
}

class TextWriter : public ResultVisitor {
public:
    TextWriter(MyFrameCore& frame, ResultKind kind, Sink& out, bool frequencies)
        : m_frame(frame), m_kind(kind), m_out(out), m_frequencies(frequencies)
    {
        const tvlCONFIG& config = GetAppCore().config;
        m_citRefs = config.CitRefs;
        m_bold = frame.workingOptions.Bold;
        m_refWidth = frame.maxReferenceWidth;
        m_half = static_cast<int32_t>(frame.workingOptions.Context) / 2;
        m_refSep = kind == ResultKind::LineIndex ? frame.workingOptions.RefSep : config.RefSep;
        const project& p = frame.currentProject;
        m_frequencyWidth = p.maxDigits >= 11 ? static_cast<long>(p.maxDigits) : 10;
        m_wordWidth = p.maxWordWidth >= 8 ? static_cast<long>(p.maxWordWidth) + 3 : 10;
    }

    void Head()
    {
        if (m_kind != ResultKind::Collocations)
            return;
        m_out << CollocationLabel(0) << wxS(" ") << CollocationLabel(1) << wxS(" ");
        m_out.Blanks(m_wordWidth - 5);
        m_out << CollocationLabel(2) << wxS(" ") << CollocationLabel(3) << wxS(" ");
        m_out.Blanks(m_wordWidth - 10);
        m_out << CollocationLabel(4) << wxS("\n");
        m_lowestPair = m_frame.ResultViews().LowestPairFrequency();
    }

    void OtherEntry() override
    {
        if (m_kind == ResultKind::KwicIndex || m_kind == ResultKind::LineIndex)
            m_out << wxS("\n");
    }

    void Headword(const ResultHeadword& hw) override
    {
        if (m_frequencies)
            m_out << hw.frequency << wxS(" ");
        m_out << hw.word << wxS("\n");
    }

    void Citation(const ResultCitation& c) override
    {
        if (m_kind == ResultKind::KwicIndex || m_kind == ResultKind::LineIndex) {
            m_out << ReferenceText(*c.reference) << m_refSep;
            return;
        }
        if (m_citRefs) {
            if (c.reference) {
                const wxString ref = ReferenceText(*c.reference);
                m_out << ref;
                m_out.Blanks(m_refWidth - static_cast<long>(ref.length()));
            }
            if (c.left) {
                const wxString left = PlainContext(*c.left, m_bold);
                m_out.Blanks(m_half - static_cast<long>(left.length()));
                m_out << left;
            }
            if (const wxString* text = c.right ? c.right : c.line)
                m_out << PlainContext(*text, m_bold);
        }
        m_out << wxS("\n");
    }

    void EndHeadword() override
    {
        if (m_kind == ResultKind::KwicIndex || m_kind == ResultKind::LineIndex)
            m_out << wxS("\n");
        m_out << wxS("\n");
    }

    void Pair(const ResultPair& p) override
    {
        if (p.PairFrequency() < m_lowestPair)
            return;
        Field(p.nodeFrequency, m_frequencyWidth);
        Field(p.node, m_wordWidth);
        Field(p.collocateFrequency, m_frequencyWidth);
        Field(p.collocate, m_wordWidth);
        Field(p.pairFrequency, m_frequencyWidth);
        m_out << wxS("\n");
    }

private:
    wxString ReferenceText(const wxString& reference)
    {
        JoinReferenceValues(reference, m_scratch, kNbsp, kNothing);
        return MyFrameCore::XMLToTextString(m_scratch);
    }
    // Left-aligned in a field of `width` characters, never cut.
    void Field(const wxString& text, long width)
    {
        m_out << text;
        m_out.Blanks(width - static_cast<long>(text.length()));
    }

    MyFrameCore& m_frame;
    ResultKind m_kind;
    Sink& m_out;
    bool m_frequencies;
    bool m_citRefs = false;
    bool m_bold = false;
    long m_refWidth = 0;
    long m_half = 0;
    wxString m_refSep;
    long m_frequencyWidth = 10, m_wordWidth = 10;
    long m_lowestPair = 0;
    wxString m_scratch;
};

// --- XML --------------------------------------------------------------------------

class XmlWriter : public ResultVisitor {
public:
    XmlWriter(MyFrameCore& frame, ResultKind kind, Sink& out, bool frequencies)
        : m_frame(frame), m_kind(kind), m_out(out), m_frequencies(frequencies)
    {
        m_citRefs = GetAppCore().config.CitRefs;
        m_bold = frame.workingOptions.Bold;
        if (kind == ResultKind::Collocations)
            m_lowestPair = frame.ResultViews().LowestPairFrequency();
    }

    void OtherEntry() override { m_out << wxS("<group>\n</group>\n"); }

    // The headword element (the `word` element of the file).
    void Headword(const ResultHeadword& hw) override
    {
        m_out << wxS("<group>\n") << wxS("<word><f>");
        if (m_frequencies)
            AppendResultXmlText(m_out.Buffer(), hw.frequency);
        m_out << wxS("</f><w>");
        if (m_bold)
            m_out << wxS("<B>");
        AppendResultXmlText(m_out.Buffer(), hw.word);
        if (m_bold)
            m_out << wxS("</B>");
        m_out << wxS("</w></word>") << wxS("<citations>\n");
    }

    void Citation(const ResultCitation& c) override
    {
        const bool index = m_kind == ResultKind::KwicIndex || m_kind == ResultKind::LineIndex;
        if (!index)
            m_out << wxS("<cite>\n");
        if (m_citRefs) {
            if (c.reference)
                Element(wxS("ref"), *c.reference, FragmentMarkup::Reference, false);
            if (c.left)
                Element(wxS("left"), *c.left, FragmentMarkup::Key, true);
            if (c.right)
                Element(wxS("right"), *c.right, FragmentMarkup::Key, false);
            if (c.line)
                Element(wxS("line"), *c.line, FragmentMarkup::Key, true);
        }
        if (!index)
            m_out << wxS("</cite>\n");
        m_out.Spill();
    }

    void EndHeadword() override { m_out << wxS("</citations>\n") << wxS("</group>\n"); }

    void Pair(const ResultPair& p) override
    {
        if (p.PairFrequency() < m_lowestPair)
            return;
        m_out << wxS("<row>\n");
        Value(wxS("vocabfreqnode"), p.nodeFrequency);
        Value(wxS("vocabwordnode"), p.node);
        Value(wxS("vocabfreqcollocate"), p.collocateFrequency);
        Value(wxS("vocabwordcollocate"), p.collocate);
        Value(wxS("pairfreq"), p.pairFrequency);
        m_out << wxS("</row>\n");
        m_out.Spill();
    }

private:
    // A fragment in its element; trailing blanks, when asked, as "&#32;".
    void Element(const wxChar* name, const wxString& fragment, FragmentMarkup markup,
                 bool markTrailingBlanks)
    {
        m_out << '<' << name << '>';
        const size_t blanks = markTrailingBlanks ? TrailingBlanks(fragment) : 0;
        if (blanks == 0)
            AppendFragmentAsXml(m_out.Buffer(), fragment, markup);
        else
            AppendFragmentAsXml(m_out.Buffer(), fragment.substr(0, fragment.length() - blanks),
                                markup);
        for (size_t k = 0; k < blanks; ++k)
            m_out << wxS("&#32;");
        m_out << wxS("</") << name << '>';
    }
    void Value(const wxChar* name, const wxString& text)
    {
        m_out << '<' << name << '>';
        AppendResultXmlText(m_out.Buffer(), text);
        m_out << wxS("</") << name << '>';
    }

    MyFrameCore& m_frame;
    ResultKind m_kind;
    Sink& m_out;
    bool m_frequencies;
    bool m_citRefs = false;
    bool m_bold = false;
    long m_lowestPair = 0;
};

// --- the file of string records ------------------------------------------------------

// Every piece as a 32-bit little-endian byte count followed by its UTF-8.
class RecordWriter : public ResultVisitor {
public:
    RecordWriter(MyFrameCore& frame, const ConcordanceResult& result, AtomicBinaryFile& out,
                 bool frequencies)
        : m_frame(frame), m_kind(result.Kind()), m_kindName(result.KindName()), m_out(out),
          m_frequencies(frequencies)
    {
        const tvlCONFIG& config = GetAppCore().config;
        m_citRefs = config.CitRefs;
        m_bold = frame.workingOptions.Bold;
        m_half = static_cast<int32_t>(frame.workingOptions.Context) / 2;
        m_refSep = m_kind == ResultKind::LineIndex ? frame.workingOptions.RefSep : config.RefSep;
        const int32_t width = static_cast<int32_t>(frame.workingOptions.WordlistWidth & 0xFFFFFFFF);
        m_gatherWidth = width == 0 ? 80 : width;
        if (m_kind == ResultKind::Collocations)
            m_lowestPair = frame.ResultViews().LowestPairFrequency();
    }

    void Head()
    {
        if (m_kind == ResultKind::Collocations)
            Record(wxS("<") + m_kindName + wxS(">\n"));
    }
    void Tail()
    {
        if (m_kind == ResultKind::Collocations)
            Record(wxS("</") + m_kindName + wxS(">\n"));
    }

    void OtherEntry() override
    {
        if (Index())
            Group(kNothing, kNothing, kNothing, kNothing);
    }

    void Headword(const ResultHeadword& hw) override
    {
        wxString heading;
        if (m_frequencies)
            heading << hw.frequency << wxS(" ");
        heading << (m_bold ? wxS("<B>") + hw.word + wxS("</B>") : hw.word);
        Group(heading, kNothing, kNothing, kNothing);
        m_gathered.clear();
    }

    void Citation(const ResultCitation& c) override
    {
        wxString reference;
        if (c.reference)
            JoinReferenceValues(*c.reference, reference, kBlank, kNothing);
        if (Index()) {
            if (static_cast<long>(m_gathered.length()) > m_gatherWidth) {
                Group(kNothing, m_gathered, kNothing, kNothing);
                m_gathered.clear();
            }
            m_gathered << reference << m_refSep;
            return;
        }
        if (!m_citRefs) {
            Group(kNothing, kNothing, kNothing, kNothing);
            return;
        }
        if (m_kind == ResultKind::Kwic) {
            wxString left = PlainContext(TextOrNothing(c.left), m_bold);
            if (static_cast<long>(left.length()) < m_half)
                left.Prepend(wxString(static_cast<size_t>(m_half - left.length()), ' '));
            Group(kNothing, reference, left, Unmarked(TextOrNothing(c.right)));
        } else {
            Group(kNothing, reference, Unmarked(TextOrNothing(c.line)), kNothing);
        }
    }

    void EndHeadword() override
    {
        if (Index() && !m_gathered.empty())
            Group(kNothing, m_gathered, kNothing, kNothing);
        Group(kNothing, kNothing, kNothing, kNothing);
    }

    void Pair(const ResultPair& p) override
    {
        if (p.PairFrequency() < m_lowestPair)
            return;
        Record(wxS("<row>\n"));
        Tagged(wxS("vocabfreqnode"), p.nodeFrequency);
        Tagged(wxS("vocabwordnode"), p.node);
        Tagged(wxS("vocabfreqcollocate"), p.collocateFrequency);
        Tagged(wxS("vocabwordcollocate"), p.collocate);
        Tagged(wxS("pairfreq"), p.pairFrequency);
        Record(wxS("</row>\n"));
    }

private:
    bool Index() const { return m_kind == ResultKind::KwicIndex || m_kind == ResultKind::LineIndex; }
    wxString Unmarked(const wxString& text) const
    {
        if (!m_bold)
            return text;
        wxString t = text;
        t.Replace(wxS("<B>"), wxString());
        t.Replace(wxS("</B>"), wxString());
        return t;
    }
    void Record(const wxString& text)
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        const uint32_t n = static_cast<uint32_t>(utf8.length());
        const unsigned char count[4] = {static_cast<unsigned char>(n & 0xFF),
                                        static_cast<unsigned char>((n >> 8) & 0xFF),
                                        static_cast<unsigned char>((n >> 16) & 0xFF),
                                        static_cast<unsigned char>((n >> 24) & 0xFF)};
        m_out.Write(count, 4);
        if (n > 0)
            m_out.Write(utf8.data(), n);
    }
    void Group(const wxString& a, const wxString& b, const wxString& c, const wxString& d)
    {
        Record(a);
        Record(b);
        Record(c);
        Record(d);
    }
    void Tagged(const wxChar* name, const wxString& text)
    {
        Record(wxS("<") + wxString(name) + wxS(">") + text + wxS("</") + name + wxS(">"));
    }

    MyFrameCore& m_frame;
    ResultKind m_kind;
    wxString m_kindName;
    AtomicBinaryFile& m_out;
    bool m_frequencies;
    bool m_citRefs = false;
    bool m_bold = false;
    long m_half = 0;
    wxString m_refSep;
    long m_gatherWidth = 80;
    long m_lowestPair = 0;
    wxString m_gathered;
};

} // namespace

bool MyFrameCore::DoConcordanceXmlSaveHtml(wxXmlDocument* document, wxString caption,
                                           bool frequencies, wxString path, int progressMode,
                                           wxString keyKind)
{
    (void)caption;
    (void)keyKind;
    if (progressMode == 0 || progressMode == 1)
        Host().SetProgressText(ProgressPanel::Concordance, wxString());
    const ConcordanceResult result(document, CompactResultOf(document));
    if (!Writable(*this, result, wxS("unknown typeofconcordance ")))
        return false;
    return WriteWalked(*this, result, path,
                       [&](Sink& out) { return HtmlWriter(*this, result, out, frequencies); });
}

bool MyFrameCore::DoConcordanceXmlSaveRtf(wxXmlDocument* document, wxString caption,
                                          bool frequencies, wxString path)
{
    (void)caption;
    const ConcordanceResult result(document, CompactResultOf(document));
    if (!Writable(*this, result, wxS("unknown type of concordance ")))
        return false;
    return WriteWalked(*this, result, path,
                       [&](Sink& out) { return RtfWriter(*this, result.Kind(), out, frequencies); });
}

bool MyFrameCore::DoConcordanceXmlSaveText(wxXmlDocument* document, wxString caption,
                                           bool frequencies, wxString path)
{
    (void)caption;
    const ConcordanceResult result(document, CompactResultOf(document));
    if (!Writable(*this, result, wxS("unknown type of concordance ")))
        return false;
    return WriteResultFile(*this, path, [&](Sink& out) {
        TextWriter writer(*this, result.Kind(), out, frequencies);
        writer.Head();
        result.Walk(writer);
    });
}

bool MyFrameCore::DoConcordanceXmlSaveXml(wxXmlDocument* document, wxString caption,
                                          bool frequencies, wxString path)
{
    (void)caption;
    const ConcordanceResult result(document, CompactResultOf(document));
    if (!Writable(*this, result, wxS("Unknown typeofconcordance ")))
        return false;
    const wxString root = result.KindName().Lower();
    return WriteResultFile(*this, path, [&](Sink& out) {
        XmlWriter writer(*this, result.Kind(), out, frequencies);
        out << '<' << root << wxS(">\n");
        result.Walk(writer);
        out << wxS("</") << root << '>';
    });
}

bool MyFrameCore::DoConcordanceXmlSaveFile(wxXmlDocument* document, wxString caption,
                                           bool frequencies, wxString path)
{
    (void)caption;
    const ConcordanceResult result(document, CompactResultOf(document));
    if (!Writable(*this, result, wxS("unknown type of concordance ")))
        return false;
    AtomicBinaryFile file(path);
    if (!file.IsOk()) {
        Message(file.Error());
        return false;
    }
    RecordWriter writer(*this, result, file, frequencies);
    writer.Head();
    result.Walk(writer);
    writer.Tail();
    if (!file.Commit()) {
        Message(file.Error());
        return false;
    }
    return true;
}
