// The project file reader and the loading around it.
#include "core/myframecore.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/platinfo.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "core/plural.h"
#include "core/tvl5core.h"
#include "core/xmlfile.h"
#include "project/projectfont.h"
#include "project/projectxml.h"

namespace {

// The elements of the project file that hold elements only.
const char* const kContainers[] = {
    "tvl5", "parameters", "project", "urllist", "scanningrules", "msfont", "wxnative",
    "fontinfo", "reflist", "row", "distributions", "symbols", "g", "vocabularies",
    "vocabulary", "e", nullptr};

// The vocabulary section read straight from the file's bytes. The toolkit's
// document costs a node and a string for every element and every line
// break, several times what writing the file costs; the vocabulary is most
// of a large project's file and has one form, so it is read here and only
// the rest of the file becomes a document. Anything in the section that is
// not in the form below (a comment, an attribute, an entity of the
// document type, a number that is not plain digits, a character XML does
// not take) makes the reader leave the section to the document, which
// then reads the file as before.
//
//   <vocabularies> { <vocabulary> { <e> { <w>text</w> <f>digits</f> } </e> }
//   </vocabulary> | <vocabulary/> } </vocabularies>, then only </tvl5>
//
// with white space between the elements, and in a word's text character
// and entity references, CDATA sections and tvl-char instructions, joined
// as projectxml::Text joins them.
struct VocabularySection {
    bool found = false;    // the section was read here
    bool any = false;      // it holds a vocabulary element (the last one counts)
    size_t open = 0;       // where its <vocabularies> stands
    wxArrayString words;
    std::vector<int64_t> freqs;
};

// The letter statistics just before it, when they stand in the writer's
// form: <distributions> <symbols> { <g> <s>text</s> <h>digits</h>
// <i>digits</i> <j>digits</j> </g> } </symbols> </distributions>, with
// white space between the elements.
struct SymbolsSection {
    struct Symbol {
        wxString s;
        int64_t h = 0, i = 0, j = 0;
    };
    bool found = false;
    std::vector<Symbol> symbols;
};

class SectionReader {
public:
    SectionReader(const std::string& b, size_t from, size_t to) : m_b(b), m_at(from), m_end(to) {}

    bool Read(VocabularySection& out)
    {
        for (;;) {
            White();
            if (m_at >= m_end)
                return true;
            if (Take("<vocabulary/>")) {
                Start(out);
                continue;
            }
            if (!Take("<vocabulary>"))
                return false;
            Start(out);
            for (;;) {
                White();
                if (Take("</vocabulary>"))
                    break;
                if (!Take("<e>"))
                    return false;
                for (;;) {
                    White();
                    if (Take("</e>"))
                        break;
                    wxString word;
                    int64_t freq = 0;
                    if (!Take("<w>") || !Word(word))
                        return false;
                    White();
                    if (!Take("<f>") || !Number(freq) || !Take("</f>"))
                        return false;
                    // (The word's text handed over, not copied.)
                    out.words.Add(wxString());
                    out.words.Last().swap(word);
                    out.freqs.push_back(freq);
                }
            }
        }
    }

    bool Read(SymbolsSection& out)
    {
        for (;;) {
            White();
            if (m_at >= m_end)
                return true;
            SymbolsSection::Symbol g;
            if (!Take("<g>"))
                return false;
            White();
            if (!Take("<s>") || !projectxml::ReadValue(m_b, m_at, m_end, "</s>", g.s))
                return false;
            for (auto [tag, end, v] : {std::make_tuple("<h>", "</h>", &g.h),
                                       std::make_tuple("<i>", "</i>", &g.i),
                                       std::make_tuple("<j>", "</j>", &g.j)}) {
                White();
                if (!Take(tag) || !Number(*v) || !Take(end))
                    return false;
            }
            White();
            if (!Take("</g>"))
                return false;
            out.symbols.push_back(std::move(g));
        }
    }

private:
    static void Start(VocabularySection& out)
    {
        out.any = true;
        out.words.Empty(); // keeps the room made for the words
        out.freqs.clear();
    }
    void White()
    {
        while (m_at < m_end && (m_b[m_at] == ' ' || m_b[m_at] == '\t' || m_b[m_at] == '\n' ||
                                m_b[m_at] == '\r'))
            ++m_at;
    }
    bool Take(const char* what)
    {
        const size_t n = std::strlen(what);
        if (m_end - m_at < n || m_b.compare(m_at, n, what) != 0)
            return false;
        m_at += n;
        return true;
    }
    bool Number(int64_t& v)
    {
        const size_t from = m_at;
        v = 0;
        while (m_at < m_end && m_b[m_at] >= '0' && m_b[m_at] <= '9' && m_at - from < 18)
            v = v * 10 + (m_b[m_at++] - '0');
        return m_at > from && (m_at >= m_end || m_b[m_at] == '<');
    }
    bool Word(wxString& out) { return projectxml::ReadValue(m_b, m_at, m_end, "</w>", out); }

    const std::string& m_b;
    size_t m_at, m_end;
};

// Reads the vocabulary section of `bytes` into `out` and puts an empty
// section in its place; leaves both as they were when the section is not
// in the form above or the file is not UTF-8.
void CutVocabularySection(std::string& bytes, VocabularySection& out)
{
    if (!projectxml::Utf8Declared(bytes))
        return;
    static const char kOpen[] = "<vocabularies>", kClose[] = "</vocabularies>";
    const size_t close = bytes.rfind(kClose);
    if (close == std::string::npos)
        return;
    size_t tail = close + sizeof kClose - 1;
    while (tail < bytes.size() && std::strchr(" \t\r\n", bytes[tail]) && bytes[tail])
        ++tail;
    if (bytes.compare(tail, 7, "</tvl5>") != 0)
        return;
    for (tail += 7; tail < bytes.size(); ++tail)
        if (!std::strchr(" \t\r\n", bytes[tail]) || !bytes[tail])
            return;
    const size_t open = bytes.rfind(kOpen, close);
    if (open == std::string::npos)
        return;
    VocabularySection section;
    const size_t from = open + sizeof kOpen - 1;
    // Room for every word at once: the toolkit's array grows by at most a
    // few thousand entries a step, copying every string each time.
    size_t words = 0;
    for (size_t at = bytes.find("<w>", from); at < close; at = bytes.find("<w>", at + 3))
        ++words;
    section.words.Alloc(words);
    section.freqs.reserve(words);
    if (!SectionReader(bytes, from, close).Read(section))
        return;
    section.found = true;
    section.open = open;
    bytes.erase(from, close - from);
    out = std::move(section);
}

// Reads the letter statistics into `out` and empties their <symbols> when
// they stand in the form above right before a vocabulary section read from
// the bytes; leaves both as they were otherwise.
void CutSymbolsSection(std::string& bytes, const VocabularySection& vocabulary,
                       SymbolsSection& out)
{
    if (!vocabulary.found)
        return;
    auto white = [&bytes](size_t at) {
        while (at < bytes.size() && std::strchr(" \t\r\n", bytes[at]) && bytes[at])
            ++at;
        return at;
    };
    static const char kOpen[] = "<symbols>", kClose[] = "</symbols>", kEnd[] = "</distributions>",
                      kStart[] = "<distributions>";
    const size_t close = bytes.rfind(kClose, vocabulary.open);
    if (close == std::string::npos)
        return;
    size_t at = white(close + sizeof kClose - 1);
    if (bytes.compare(at, sizeof kEnd - 1, kEnd) != 0 ||
        white(at + sizeof kEnd - 1) != vocabulary.open)
        return;
    const size_t start = bytes.rfind(kStart, close);
    if (start == std::string::npos)
        return;
    at = white(start + sizeof kStart - 1);
    if (bytes.compare(at, sizeof kOpen - 1, kOpen) != 0)
        return;
    const size_t from = at + sizeof kOpen - 1;
    SymbolsSection section;
    if (!SectionReader(bytes, from, close).Read(section))
        return;
    section.found = true;
    bytes.erase(from, close - from);
    out = std::move(section);
}

// Everything one read produces. It replaces the current project and the
// letter statistics only when the whole file was read.
struct ReadResult {
    project p;
    FreqHashMap freqC, freqS, freqO;
    RankHashMap rankC, rankS, rankO;
    std::vector<int64_t> counts;
};

// The walk over the document tree, strictly by position.
class Walk {
public:
    Walk(MyFrameCore& frame, ReadResult& r) : m_frame(frame), m_r(r), m_p(r.p) {}

    bool Root(const wxXmlNode* root)
    {
        const wxXmlNode* n = SkipText(root->GetChildren(), 1);
        if (Is(n, "parameters")) {
            if (!Parameters(n))
                return false;
            n = n->GetNext();
        }
        if (!Is(n, "distributions") || !Distributions(n))
            return false;
        n = n->GetNext();
        return Is(n, "vocabularies") && Vocabularies(n);
    }

    // The elements whose numbers were out of range and were cut to what the
    // program can use, for one message after the read.
    const wxArrayString& Clamped() const { return m_clamped; }

private:
    // Exact name test against an ASCII name, without a conversion per call.
    // A test that fails is remembered: the last one before the walk gives
    // up names what was wrong.
    bool Is(const wxXmlNode* n, const char* name)
    {
        if (IsNamed(n, name))
            return true;
        m_expected = name;
        m_found = n;
        return false;
    }
    static bool IsNamed(const wxXmlNode* n, const char* name)
    {
        if (!n)
            return false;
        const wxString& have = n->GetName();
        size_t k = 0;
        for (; name[k]; ++k)
            if (k >= have.length() || have[k] != static_cast<wxChar>(name[k]))
                return false;
        return k == have.length();
    }

public:
    // What the walk found where it gave up, for the message of a refused
    // file.
    wxString Problem() const
    {
        if (!m_expected)
            return wxString();
        if (!m_found)
            return wxString::Format(_("the element <%s> is missing"), m_expected);
        return wxString::Format(_("the element <%s> was found where <%s> belongs"),
                                m_found->GetName(), m_expected);
    }

private:
    const char* m_expected = nullptr;
    const wxXmlNode* m_found = nullptr;

    // Passes over up to `count` nodes named "text".
    const wxXmlNode* SkipText(const wxXmlNode* n, int count)
    {
        for (int k = 0; k < count && IsNamed(n, "text"); ++k)
            n = n->GetNext();
        return n;
    }

    static int64_t Number(const wxXmlNode* n)
    {
        // The toolkit's decimal conversion; what it gives is kept even when
        // the text is not (wholly) a number.
        long long v = 0;
        projectxml::Text(n).ToLongLong(&v);
        return v;
    }

    // Reads the required element `name` at `n` into `out` and moves on.
    bool Take(const wxXmlNode*& n, const char* name, wxString& out)
    {
        if (!Is(n, name))
            return false;
        out = projectxml::Text(n);
        n = n->GetNext();
        return true;
    }
    bool Take(const wxXmlNode*& n, const char* name, int64_t& out)
    {
        if (!Is(n, name))
            return false;
        out = Number(n);
        n = n->GetNext();
        return true;
    }

    bool Parameters(const wxXmlNode* parameters)
    {
        const wxXmlNode* first = SkipText(parameters->GetChildren(), 1);
        if (Is(first, "project") && !Project(first))
            return false;
        const wxXmlNode* next = first ? first->GetNext() : nullptr;
        if (Is(next, "scanningrules"))
            return ScanningRules(next);
        return true;
    }

    bool Project(const wxXmlNode* projectNode)
    {
        const wxXmlNode* n = SkipText(projectNode->GetChildren(), 1);
        if (!Take(n, "title", m_p.title))
            return false;
        n = SkipText(n, 2);
        if (!Take(n, "date", m_p.date))
            return false;
        n = SkipText(n, 1);
        if (!Take(n, "time", m_p.time))
            return false;
        n = SkipText(n, 1);
        if (!Take(n, "os", m_p.os))
            return false;
        n = SkipText(n, 1);
        if (!Take(n, "urlcount", m_p.urlCount))
            return false;
        n = SkipText(n, 1);
        if (!Is(n, "urllist"))
            return false;
        m_p.urlList.clear();
        m_p.urlEncodings.clear();
        for (const wxXmlNode* u = n->GetChildren(); u; u = u->GetNext()) {
            if (!Is(u, "url"))
                return false;
            m_p.urlList.Add(projectxml::Text(u));
            m_p.urlEncodings.Add(u->GetAttribute("enc", "UTF8"));
        }
        n = n->GetNext();
        if (!(Take(n, "totallinecount", m_p.totalLineCount) &&
              Take(n, "totalline", m_p.totalLine) && Take(n, "wordcount", m_p.wordCount) &&
              Take(n, "vocabcount", m_p.vocabCount) &&
              Take(n, "maxwordwidth", m_p.maxWordWidth) &&
              Take(n, "maxdigits", m_p.maxDigits) && Take(n, "rcount", m_p.rCount)))
            return false;
        const int64_t most = std::numeric_limits<int64_t>::max();
        m_p.totalLineCount = Bound<int64_t>(m_p.totalLineCount, 0, most, "totallinecount");
        m_p.totalLine = Bound<int64_t>(m_p.totalLine, 0, most, "totalline");
        m_p.wordCount = Bound<int64_t>(m_p.wordCount, 0, most, "wordcount");
        m_p.vocabCount = Bound<int64_t>(m_p.vocabCount, 0, most, "vocabcount");
        m_p.rCount = Bound<int64_t>(m_p.rCount, 0, most, "rcount");
        // The line-number width is taken from maxdigits when a project is
        // written, so it is a width like the rows' maxlength.
        m_p.maxWordWidth = Bound<int64_t>(m_p.maxWordWidth, 0, TVL_SCANNER_CELLS, "maxwordwidth");
        m_p.maxDigits = Bound<int64_t>(m_p.maxDigits, 0, TVL_REFERENCE_WIDTH_LIMIT, "maxdigits");
        return true;
    }

    bool ScanningRules(const wxXmlNode* rules)
    {
        const wxXmlNode* n = rules->GetChildren();
        if (!n)
            return false;
        if (Is(n, "msfont")) {
            if (!MsFont(n))
                return false;
        } else if (Is(n, "wxnative")) {
            if (!NativeFont(n))
                return false;
        } else if (Is(n, "fontinfo")) {
            if (!FontInfo(n))
                return false;
        }
        n = n->GetNext();

        wxString text;
        if (!Take(n, "buildvocabcheck", text))
            return false;
        m_p.buildVocabCheck = text == "1";
        if (!Take(n, "capitaloption", text))
            return false;
        m_p.capitalOptionMerge = text == "merge";
        if (!Take(n, "map", m_p.map) || !Take(n, "alphabet", m_p.alphabet))
            return false;

        m_p.capital.clear();
        m_p.smaller.clear();
        m_p.codings.clear();
        if (!Is(n, "capital") && !Is(n, "capless"))
            return false;
        while (Is(n, "capital") || Is(n, "capless")) {
            if (Is(n, "capital")) {
                m_p.capital << projectxml::Text(n);
                n = n->GetNext();
                if (!Is(n, "smaller"))
                    return false;
                m_p.smaller << projectxml::Text(n);
            } else {
                const wxString both = projectxml::Text(n);
                m_p.capital << both;
                m_p.smaller << both;
            }
            n = n->GetNext();
            if (!Is(n, "codings"))
                return false;
            m_p.codings << projectxml::Text(n);
            n = n->GetNext();
        }

        m_p.hint.clear();
        if (Is(n, "hint"))
            Take(n, "hint", m_p.hint);
        m_p.notes.clear();
        if (Is(n, "notes"))
            Take(n, "notes", m_p.notes);
        if (!Take(n, "referoption", text))
            return false;
        m_p.referOptionNone = text == "none";
        if (!Take(n, "begin", m_p.begin) || !Take(n, "end", m_p.end) ||
            !Take(n, "eol", m_p.eol) || !Take(n, "join", m_p.join) ||
            !Take(n, "endhyphen", m_p.endHyphen) || !Take(n, "sentence", m_p.sentence) ||
            !Take(n, "rmkey", m_p.rmKey) || !Take(n, "rmcontext", m_p.rmContext) ||
            !Take(n, "begincomment", m_p.beginComment) ||
            !Take(n, "endcomment", m_p.endComment))
            return false;
        m_p.commentsOn = !m_p.rmContext.empty();

        if (Is(n, "reflist")) {
            if (!RefList(n))
                return false;
            n = n->GetNext();
        }
        if (!Take(n, "refsused", text))
            return false;
        return Take(n, "others", m_p.others);
    }

    bool RefList(const wxXmlNode* list)
    {
        for (int k = 0; k < TVL_REFERENCE_TABLE_SIZE; ++k) {
            m_p.refsUsed[k] = 0;
            m_p.refMaxLength[k] = 0;
            m_p.refValue[k].clear();
            m_p.refMeaning[k].clear();
        }
        for (const wxXmlNode* row = list->GetChildren(); row; row = row->GetNext()) {
            if (!Is(row, "row"))
                continue;
            const wxXmlNode* n = row->GetChildren();
            wxString symbol, value, meaning;
            int64_t maxLength = 0;
            if (!Take(n, "symbol", symbol) || !Take(n, "maxlength", maxLength) ||
                !Take(n, "value", value) || !Take(n, "meaning", meaning))
                return false;
            const uint32_t k = symbol.empty() ? 0 : static_cast<uint32_t>(symbol[0].GetValue());
            if (k >= static_cast<uint32_t>(TVL_REFERENCE_TABLE_SIZE)) {
                // The reference tables are indexed by character code and
                // hold the codes 0 to 255 only.
                m_frame.Message(wxString::Format(
                    _("The reference symbol \"%s\" was left out: only characters with codes "
                      "below 256 can be reference symbols."),
                    symbol.Left(1)));
                continue;
            }
            m_p.refsUsed[k] = 1;
            // A width builds formats and pads: one from a damaged file could
            // ask for gigabytes.
            m_p.refMaxLength[k] =
                Bound<int64_t>(maxLength, 0, TVL_REFERENCE_WIDTH_LIMIT, "maxlength");
            m_p.refValue[k] = value;
            m_p.refMeaning[k] = meaning;
        }
        return true;
    }

    bool MsFont(const wxXmlNode* block)
    {
        const wxXmlNode* n = block->GetChildren();
        int64_t charset = 0;
        wxString ignored, name, size;
        if (!Take(n, "charset", charset) || !Take(n, "bold", ignored) ||
            !Take(n, "italic", ignored) || !Take(n, "name", name) || !Take(n, "size", size) ||
            !Take(n, "strikethru", ignored) || !Take(n, "underline", ignored) ||
            !Take(n, "weight", ignored))
            return false;
        const int32_t c = static_cast<int32_t>(charset);
        m_p.fontEncoding = projectfont::EncodingOfCharset(c, m_frame.textFontEncoding);
        m_p.charset = c;
        m_p.fontName = name;
        double points = 0;
        size.ToCDouble(&points);
        if (!std::isfinite(points)) {
            Note("size");
            points = 0; // the toolkit's default size
        }
        points = Bound(points, 0.0, TVL_FONT_POINTS_LIMIT, "size");
        m_p.font = projectfont::PlainFont(m_p.fontName, points, m_p.fontEncoding);
        return true;
    }

    void TakeFontNames()
    {
        m_p.fontName = m_p.font->faceName;
        m_p.fontEncoding = m_p.font->encoding;
        m_p.charset = Tvl5AppCore::GetCharsetNumber(m_p.fontEncoding);
    }

    bool NativeFont(const wxXmlNode* block)
    {
        const wxXmlNode* n = block->GetChildren();
        wxString platform, info;
        if (!Take(n, "platform", platform) || !Take(n, "info", info))
            return false;
        std::shared_ptr<FontDesc> font = MyFrameCore::FontFromNativeDescription(info);
        const wxString here = wxPlatformInfo::Get().GetOperatingSystemIdName();
        m_p.font = font ? font : std::make_shared<FontDesc>();
        if (font && platform == here) {
            TakeFontNames();
        } else {
            m_frame.Message(wxString(_("Failed to create the requested native font")) + ".\n" +
                            _("This platform is") + " " + here + "\n" +
                            _("The expected native font platform was") + " " + platform +
                            "\n" + _("The expected native font info was") + " " + info);
        }
        return true;
    }

    bool FontInfo(const wxXmlNode* block)
    {
        const wxXmlNode* n = block->GetChildren();
        wxString family;
        if (!Take(n, "family", family))
            return false;
        m_p.font = projectfont::FamilyFont(family);
        TakeFontNames();
        return true;
    }

    bool Distributions(const wxXmlNode* distributions)
    {
        const wxXmlNode* symbols = distributions->GetChildren();
        if (!Is(symbols, "symbols"))
            return false;
        m_r.counts.assign(TVL_CODEPOINT_TABLE_SIZE, 0);
        if (m_symbols && m_symbols->found) {
            if (symbols->GetChildren())
                return false;
            for (const SymbolsSection::Symbol& g : m_symbols->symbols)
                Symbol(g.s, g.h, g.i, g.j);
            return true;
        }
        for (const wxXmlNode* g = symbols->GetChildren(); g; g = g->GetNext()) {
            if (!Is(g, "g"))
                return false;
            const wxXmlNode* n = g->GetChildren();
            wxString s;
            int64_t h = 0, i = 0, j = 0;
            if (!Take(n, "s", s) || !Take(n, "h", h) || !Take(n, "i", i) || !Take(n, "j", j))
                return false;
            Symbol(s, h, i, j);
        }
        return true;
    }

    // One symbol of the letter statistics.
    void Symbol(const wxString& s, int64_t h, int64_t i, int64_t j)
    {
        const int32_t freq = static_cast<int32_t>(j);
        i = Bound<int64_t>(i, 0, TVL_RANK_LIMIT / 10, "i");
        if (h == 1) {
            m_r.rankS[s] = 10 * i + 1;
            m_r.freqS[s] = freq;
        } else if (h == 2) {
            m_r.rankC[s] = 10 * i;
            m_r.freqC[s] = freq;
        } else {
            m_r.rankO[s] = 10 * i;
            m_r.freqO[s] = freq;
            const uint32_t cp = s.empty() ? 0 : static_cast<uint32_t>(s[0].GetValue());
            m_r.counts[TableIndex(cp & 0x1FFFF)] = j;
        }
    }

    bool Vocabularies(const wxXmlNode* vocabularies)
    {
        if (m_section && m_section->found) {
            if (vocabularies->GetChildren())
                return false;
            if (m_section->any)
                TakeSection(*m_section);
            return true;
        }
        for (const wxXmlNode* v = vocabularies->GetChildren(); v; v = v->GetNext()) {
            if (!Is(v, "vocabulary"))
                return false;
            m_p.vocabularyWords.clear();
            m_p.vocabularyFreqs.clear();
            m_p.vocabularyIndex.clear();
            m_p.keyFlags.clear();
            m_p.keyWords.clear();
            m_p.keyFreqs.clear();
            m_p.keyWordIndex.clear();
            size_t expected = 0;
            for (const wxXmlNode* e = v->GetChildren(); e; e = e->GetNext())
                ++expected;
            m_p.vocabularyWords.Alloc(expected);
            m_p.keyWords.Alloc(expected);
            m_p.vocabularyFreqs.reserve(expected);
            m_p.vocabularyIndex.reserve(expected);
            m_p.keyFlags.reserve(expected);
            m_p.keyFreqs.reserve(expected);
            m_p.keyWordIndex.reserve(expected);
            int64_t count = 0;
            for (const wxXmlNode* e = v->GetChildren(); e; e = e->GetNext()) {
                if (!Is(e, "e"))
                    return false;
                const wxXmlNode* n = e->GetChildren();
                while (n) {
                    wxString word;
                    int64_t freq = 0;
                    if (!Take(n, "w", word) || !Take(n, "f", freq))
                        return false;
                    m_p.vocabularyWords.Add(word);
                    m_p.keyWords.Add(word);
                    m_p.keyFlags.push_back(1);
                    m_p.vocabularyIndex.push_back(count);
                    m_p.keyWordIndex.push_back(count);
                    m_p.vocabularyFreqs.push_back(freq);
                    m_p.keyFreqs.push_back(freq);
                    ++count;
                }
            }
        }
        return true;
    }

    // The words of a section read from the bytes, as the loop above takes
    // them from the document.
    void TakeSection(VocabularySection& section)
    {
        const size_t n = section.words.size();
        m_p.keyWords = section.words;
        m_p.vocabularyWords.swap(section.words);
        m_p.vocabularyFreqs.assign(section.freqs.begin(), section.freqs.end());
        m_p.keyFreqs.assign(section.freqs.begin(), section.freqs.end());
        m_p.keyFlags.assign(n, 1);
        m_p.vocabularyIndex.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_p.vocabularyIndex[i] = static_cast<int64_t>(i);
        m_p.keyWordIndex = m_p.vocabularyIndex;
    }

public:
    void UseSection(VocabularySection* section) { m_section = section; }
    void UseSymbols(SymbolsSection* symbols) { m_symbols = symbols; }

private:
    // `value` cut to [low, high], noting `name` when it was outside.
    template <typename T> T Bound(T value, T low, T high, const char* name)
    {
        if (value >= low && value <= high)
            return value;
        Note(name);
        return value < low ? low : high;
    }
    void Note(const char* name)
    {
        if (m_clamped.Index(name) == wxNOT_FOUND)
            m_clamped.Add(name);
    }

    MyFrameCore& m_frame;
    ReadResult& m_r;
    project& m_p;
    wxArrayString m_clamped;
    VocabularySection* m_section = nullptr;
    SymbolsSection* m_symbols = nullptr;
};

} // namespace

namespace {

// The toolkit's own words for why a document did not parse (the XML
// reader's error and line), kept instead of logged.
class ParseErrors : public wxLog {
public:
    ParseErrors() : m_before(wxLog::SetActiveTarget(this)) {}
    ~ParseErrors() override { wxLog::SetActiveTarget(m_before); }
    wxString text;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (text.empty())
            text = msg;
    }

private:
    wxLog* m_before;
};

} // namespace

bool MyFrameCore::GetTvl5XmlDocument(wxString path)
{
    projectReadProblem.clear();
    if (path.empty() || !wxFileName::FileExists(path)) {
        projectReadProblem = _("the file does not exist");
        return false;
    }
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize || size == 0) {
        projectReadProblem = size == 0 ? _("the file is empty") : _("the file cannot be read");
        return false;
    }
    wxXmlDocument doc;
    VocabularySection section;
    SymbolsSection symbols;
    {
        // Character references as plain UTF-8 first (the toolkit's reader is
        // quadratic over long runs of them), the vocabulary read apart.
        std::string bytes;
        {
            wxFFile file;
            if (!file.Open(path, "rb")) {
                projectReadProblem = _("the file cannot be read");
                return false;
            }
            char buf[65536];
            size_t got;
            while ((got = file.Read(buf, sizeof buf)) > 0)
                bytes.append(buf, got);
            if (file.Error()) {
                projectReadProblem = _("the file cannot be read");
                return false;
            }
        }
        bytes = xmlfile::WithPlainCharacters(bytes);
        CutVocabularySection(bytes, section);
        CutSymbolsSection(bytes, section, symbols);
        ParseErrors errors;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        if (!projectxml::Load(doc, in, kContainers)) {
            projectReadProblem = _("the file is not XML");
            if (!errors.text.empty())
                projectReadProblem << " (" << errors.text << ")";
            return false;
        }
    }
    const wxString rootName = doc.GetRoot()->GetName();
    if (rootName == "tvl") {
        Message(path + "\n" + _("Should be opened with TVL version 4"));
        projectReadProblem = _("it is a project of version 4");
        return false;
    }
    if (rootName != "tvl5") {
        projectReadProblem = wxString::Format(
            _("its root element is <%s>; a project's is <tvl5>"), rootName);
        Message(wxString::Format("Not an TVL doctype %s", rootName) + ": " + projectReadProblem);
        return false;
    }

    // The fresh record starts in the reset state; the font encoding and the
    // occurrence arrays are the ones a reset keeps.
    std::unique_ptr<ReadResult> r(new ReadResult);
    r->p.fontEncoding = currentProject.fontEncoding;
    r->p.Reset();
    Walk walk(*this, *r);
    walk.UseSection(&section);
    walk.UseSymbols(&symbols);
    if (!walk.Root(doc.GetRoot()) || r->counts.size() != TVL_CODEPOINT_TABLE_SIZE) {
        projectReadProblem = walk.Problem();
        if (projectReadProblem.empty())
            projectReadProblem = _("its letter statistics are incomplete");
        return false;
    }
    if (!walk.Clamped().empty())
        Message(wxString::Format(_("Numbers out of range in %s were set to the nearest value "
                                   "the program can use: %s."),
                                 path, wxJoin(walk.Clamped(), ',', 0)));

    // Every loop over the texts runs to the count, so it is the number of
    // texts actually listed.
    r->p.urlCount = static_cast<int64_t>(r->p.urlList.size());

    ClearData();
    r->p.firstOcc.swap(currentProject.firstOcc);
    r->p.lastOcc.swap(currentProject.lastOcc);
    r->p.prevOcc.swap(currentProject.prevOcc);
    // The string arrays are swapped in, not copied: a vocabulary can hold
    // millions of words.
    wxArrayString keyWords, vocabularyWords, urlList, urlEncodings;
    keyWords.swap(r->p.keyWords);
    vocabularyWords.swap(r->p.vocabularyWords);
    urlList.swap(r->p.urlList);
    urlEncodings.swap(r->p.urlEncodings);
    currentProject = std::move(r->p);
    currentProject.keyWords.swap(keyWords);
    currentProject.vocabularyWords.swap(vocabularyWords);
    currentProject.urlList.swap(urlList);
    currentProject.urlEncodings.swap(urlEncodings);
    freqhashmapCLet.swap(r->freqC);
    freqhashmapSLet.swap(r->freqS);
    freqhashmapOth.swap(r->freqO);
    rankhashmapCLet.swap(r->rankC);
    rankhashmapSLet.swap(r->rankS);
    rankhashmapOth.swap(r->rankO);
    std::memcpy(symbolCounts, r->counts.data(), sizeof(symbolCounts));
    std::memset(symbolTypes, 0, sizeof(symbolTypes));
    return true;
}

wxString MyFrameCore::LoadedVocabularyText() const
{
    const project& p = currentProject;
    if (p.keyWords.empty())
        return _("No words selected");
    wxString text = wxString::Format(_("%d words: "), static_cast<int>(p.keyWords.size()));
    for (size_t k = 0; k < p.keyWords.size() && k < 3; ++k)
        text << p.keyWords[k] << ",";
    return text;
}

wxString MyFrameCore::UsedReferenceCodes() const
{
    wxString codes;
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
        if (currentProject.refsUsed[c] > 0)
            codes << wxChar(c);
    return codes;
}

bool MyFrameCore::GetTvlFile(wxString path)
{
    Host().SetBusy(true);
    const bool ok = GetTvl5XmlDocument(path);
    if (!ok) {
        wxString text = path + " " + _("was NOT read correctly");
        if (!projectReadProblem.empty())
            text << ": " << projectReadProblem;
        Message(text);
        Host().SetBusy(false);
        return false;
    }
    const project& p = currentProject;
    // Each count takes its noun in the catalogue's plural form for it.
    const auto ll = [](int64_t n) { return static_cast<long long>(n); };
    wxString summary = wxString::Format(
        wxPLURAL("%lld file", "%lld files", PluralCount(p.urlCount)), ll(p.urlCount));
    if (p.wordCount > 0) {
        summary << ", "
                << wxString::Format(wxPLURAL("%lld line", "%lld lines",
                                             PluralCount(p.totalLineCount)),
                                    ll(p.totalLineCount))
                << ", "
                << wxString::Format(wxPLURAL("%lld word", "%lld words", PluralCount(p.wordCount)),
                                    ll(p.wordCount))
                << ", " << wxString::Format(_("%lld word vocabulary"), ll(p.vocabCount));
    }
    Host().SetStatusText(path, 1);
    Host().SetStatusText(p.title, 2);
    Host().SetStatusText(summary, 3);

    // A file without a font block gives the project the main window's text
    // font, so everything after the read has a font to use.
    if (!currentProject.font)
        currentProject.font = std::make_shared<FontDesc>(textFont);

    // The scanner follows the project just read. A refused build has told
    // the user why; the project stays open, with the previous scanner.
    Create_code_tablesKPM(currentProject);

    if (afterProjectRead)
        afterProjectRead(currentProject);
    Host().SetBusy(false);
    return true;
}
