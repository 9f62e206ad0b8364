// The project file writer.
#include "core/myframecore.h"

#include <wx/datetime.h>
#include <wx/platinfo.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include "core/tvl5core.h"
#include "core/atomicfile.h"
#include "project/projectxml.h"

namespace {

// The fixed head of every project file: declaration, inline document type
// and the root's start tag.
const char* const kHead[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
    "<!DOCTYPE tvl5 [",
    "<!ELEMENT tvl5 (parameters, distributions, vocabularies)>",
    "<!ATTLIST tvl5 producedby CDATA #REQUIRED>",
    "<!ELEMENT parameters (project, scanningrules)>",
    "<!ELEMENT project (title, date, time, os, urlcount, urllist, totallinecount, ",
    "totalline, wordcount, vocabcount, maxwordwidth, maxdigits, rcount)>",
    "<!ELEMENT scanningrules (msfont, buildvocabcheck, capitaloption, map, alphabet,",
    "capital, smaller, codings, hint?, notes?, referoption, begin, end, eol, join, endhyphen, ",
    "sentence, rmkey, rmcontext,",
    "begincomment, endcomment, reflist, refsused, others )>",
    "<!ELEMENT urllist (url+)>",
    "<!ELEMENT msfont (charset, bold, italic, name, size, strikethru, underline, weight)>",
    "<!ELEMENT reflist (row*)>",
    "<!ELEMENT row (symbol, value, meaning)>",
    "<!ELEMENT distributions (symbols)>",
    "<!ELEMENT symbols (g*)>",
    "<!ELEMENT g (s, h, i, j)>",
    "<!ELEMENT s (#PCDATA)>",
    "<!ELEMENT h (#PCDATA)>",
    "<!ELEMENT i (#PCDATA)>",
    "<!ELEMENT j (#PCDATA)>",
    "<!ELEMENT vocabularies (vocabulary*)>",
    "<!ELEMENT vocabulary (e*)>",
    "<!ELEMENT e (w, f)>",
};
// Names of elements that hold only text; Data2XMLstream turns each into one ELEMENT declaration.
// The list is split in two because the ATTLIST for url, the last name here, is written before the
// names in kPcdataB.
const char* const kPcdataA[] = {
    "sentence", "rmkey", "rmcontext", "others", "title", "date", "time", "os",
    "totallinecount", "totalline", "wordcount", "vocabcount", "maxwordwidth", "maxdigits",
    "rcount", "buildvocabcheck", "capitaloption", "map", "alphabet", "capital", "smaller",
    "codings", "hint", "notes", "referoption", "begin", "end", "eol", "join", "endhyphen",
    "begincomment", "endcomment", "urlcount", "url",
};
const char* const kPcdataB[] = {
    "bold", "charset", "italic", "name", "size", "strikethru", "underline", "weight",
    "symbol", "value", "meaning", "w", "f", "refsused",
};

// Appends ASCII text without going through the locale's conversion.
void AppendAscii(wxString& out, const char* text)
{
    // Each char is widened by a plain cast, which gives the right character only for codes below
    // 128. Text from the project must therefore go in as wxString, not through here.
    for (const char* c = text; *c; ++c)
        out.append(1, static_cast<wchar_t>(*c));
}

// Writes a decimal number straight into the caller's string, so the long symbol and vocabulary
// lists need no temporary string per number.
void AppendLong(wxString& out, int64_t v)
{
    wchar_t digits[24];
    int n = 0;
    // The sign is removed in unsigned arithmetic because negating the smallest int64_t would
    // overflow. That value becomes 9223372036854775808 here, and its 19 digits fit the array.
    uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // Digits come out lowest first: 120 is stored as 0, 2, 1 and then read backwards below. The
    // test stands at the end of the loop so that 0 still yields one digit.
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (v < 0)
        out.append(1, L'-');
    while (n > 0)
        out.append(1, digits[--n]);
}

wxString Long(int64_t v)
{
    wxString s;
    AppendLong(s, v);
    return s;
}

wxString Int(int32_t v)
{
    return Long(v);
}

// Gathers the lines and hands them to the text stream in large pieces.
class Writer {
public:
    // The room beyond kChunk lets the line that crosses the limit usually fit without the buffer
    // growing. The stream is held by reference and must outlive the writer.
    explicit Writer(wxTextOutputStream& out) : m_out(out) { m_buffer.reserve(kChunk + 4096); }
    ~Writer() { Flush(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // For rows built piece by piece. The caller must finish the row with EndLine, which adds the
    // line end and checks the size.
    wxString& Buffer() { return m_buffer; }
    void EndLine()
    {
        // A bare newline is enough here, since the text stream translates it to the line end set
        // by its mode.
        m_buffer.append(1, L'\n');
        // The size is tested only at line ends, so the stream receives whole lines and a piece can
        // exceed kChunk by part of the last line.
        if (m_buffer.length() >= kChunk)
            Flush();
    }
    void Line(const char* ascii)
    {
        AppendAscii(m_buffer, ascii);
        EndLine();
    }
    void Line(const wxString& s)
    {
        // Nothing is escaped here; callers that put project text into a line must escape it first.
        m_buffer.append(s);
        EndLine();
    }
    // One element on its line, the value as given.
    void Raw(const char* name, const wxString& value)
    {
        // The value must already be valid XML content: a number, a fixed word, or text that has
        // been through projectxml. Free text belongs in Text.
        m_buffer.append(1, L'<');
        AppendAscii(m_buffer, name);
        m_buffer.append(1, L'>');
        m_buffer.append(value);
        m_buffer.append(wxS("</"));
        AppendAscii(m_buffer, name);
        m_buffer.append(1, L'>');
        EndLine();
    }
    // One element on its line, the value escaped.
    void Text(const char* name, const wxString& value) { Raw(name, projectxml::Value(value)); }
    void Flush()
    {
        if (!m_buffer.empty()) {
            m_out.WriteString(m_buffer);
            // Emptying the buffer makes a repeated Flush harmless, so the destructor may follow an
            // explicit call.
            m_buffer.clear();
        }
    }

private:
    // Counted in characters, not bytes: 32768.
    static const size_t kChunk = 1 << 15;
    wxTextOutputStream& m_out;
    wxString m_buffer;
};

// Rows of the letter statistics from one pair of maps.
void WriteSymbols(Writer& w, const FreqHashMap& freqs, RankHashMap& ranks, int kind)
{
    for (const auto& entry : freqs) {
        // A symbol missing from its rank map is entered there with rank 0.
        const int64_t rank = ranks[entry.first];
        wxString& b = w.Buffer();
        b.append(wxS("<g><s>"));
        if (kind == 0 && entry.first.Find(' ') != wxNOT_FOUND)
            b.append(projectxml::CData(entry.first));
        else
            b.append(projectxml::Value(entry.first));
        b.append(wxS("</s><h>"));
        AppendLong(b, kind);
        b.append(wxS("</h><i>"));
        // Integer division drops the last digit: a rank of 37 is written as 3, and ranks 0 to 9
        // are written as 0.
        AppendLong(b, rank / 10);
        b.append(wxS("</i><j>"));
        AppendLong(b, entry.second);
        b.append(wxS("</j></g>"));
        w.EndLine();
    }
}

} // namespace

// Builds the text that FontFromNativeDescription takes apart, for example "Arial Bold Italic 12".
// The order of the parts matters because the parser strips them from the end. Weights above bold
// are also written as Bold, and underlining is not recorded.
wxString MyFrameCore::NativeFontDescription(const FontDesc& font)
{
    wxString text = font.faceName;
    if (font.weight >= FontDesc::WeightBold)
        text << " Bold";
    if (font.style == FontDesc::StyleItalic)
        text << " Italic";
    text << ' ' << font.pointSize;
    return text;
}

std::shared_ptr<FontDesc> MyFrameCore::FontFromNativeDescription(const wxString& info)
{
    // "<face>[ Bold][ Italic] <size>"
    wxString rest = info.Strip(wxString::both);
    // The search runs from the end, so blanks inside the face name do no harm: "Times New Roman
    // Bold 12" splits into "Times New Roman Bold" and "12".
    const int blank = rest.Find(' ', true);
    if (blank == wxNOT_FOUND)
        return nullptr;
    long size = 0;
    // The whole remainder must be a number from 1 to 1000, which also ensures that it fits an int.
    if (!rest.Mid(blank + 1).ToLong(&size) || size <= 0 || size > 1000)
        return nullptr;
    rest.Truncate(blank);
    auto font = std::make_shared<FontDesc>();
    font->pointSize = static_cast<int>(size);
    font->encoding = 0; // the toolkit's default encoding
    // EndsWith cuts the suffix off only when it matches and otherwise leaves the string alone.
    // Italic has to be tested before Bold, the reverse of the writing order; with the tests
    // swapped, "Arial Bold Italic" would keep " Bold" in its face name.
    if (rest.EndsWith(" Italic", &rest))
        font->style = FontDesc::StyleItalic;
    if (rest.EndsWith(" Bold", &rest))
        font->weight = FontDesc::WeightBold;
    font->faceName = rest;
    if (font->faceName.empty())
        return nullptr;
    return font;
}

// Writes the whole document, or nothing when the stream is null. The call is not free of side
// effects: it may set the project's maximum length for 'L', and WriteSymbols may add entries to
// the rank maps.
void MyFrameCore::Data2XMLstream(project& p, wxTextOutputStream* out, int32_t fontForm)
{
    if (!out)
        return;
    // Set here as well as in Data2XML, so a caller that passes its own stream gets the same line
    // ends.
    out->SetMode(wxEOL_DOS);
    Writer w(*out);
    for (const char* line : kHead)
        w.Line(line);
    for (const char* name : kPcdataA)
        w.Line(wxString(wxS("<!ELEMENT ")) + name + wxS(" (#PCDATA)>"));
    w.Line("<!ATTLIST url enc CDATA \"UTF8\">");
    for (const char* name : kPcdataB)
        w.Line(wxString(wxS("<!ELEMENT ")) + name + wxS(" (#PCDATA)>"));
    w.Line("]>");
    w.Line("<tvl5 producedby=\"tvl5.0\">");

    w.Line("<parameters>");
    // The children follow the order declared for project in kHead; a change to one has to be made
    // in the other.
    w.Line("<project>");
    w.Text("title", p.title);
    // Read once, so date and time cannot fall on different sides of midnight.
    const wxDateTime now = wxDateTime::Now();
    w.Text("date", wxString::Format("%2d %s %d", now.GetDay(),
                                    wxDateTime::GetMonthName(now.GetMonth()), now.GetYear()));
    w.Text("time", now.FormatISOTime());
    w.Text("os", wxGetOsDescription());
    w.Raw("urlcount", Long(static_cast<int64_t>(p.urlList.size())));
    w.Line("<urllist>");
    for (size_t k = 0; k < p.urlList.size(); ++k) {
        // The encoding list may be shorter than the URL list. With three URLs and one encoding,
        // the second and third get UTF8, the same default the ATTLIST declares.
        const wxString enc = k < p.urlEncodings.size() ? p.urlEncodings[k] : wxString("UTF8");
        w.Line("<url enc=\"" + StringToXML(enc) + "\">" + projectxml::Value(p.urlList[k]) +
               "</url>");
    }
    w.Line("</urllist>");
    w.Raw("totallinecount", Long(p.totalLineCount));
    w.Raw("totalline", Long(p.totalLine));
    w.Raw("wordcount", Long(p.wordCount));
    w.Raw("vocabcount", Long(p.vocabCount));
    w.Raw("maxwordwidth", Long(p.maxWordWidth));
    w.Raw("maxdigits", Long(p.maxDigits));
    w.Raw("rcount", Long(p.rCount));
    w.Line("</project>");

    w.Line("<scanningrules>");
    // A project without a font object is written with a plain font of its
    // face name, so the file can still be opened.
    FontDesc fallback;
    fallback.faceName = p.fontName;
    // The reference may bind to fallback, which is why that object is declared at function level
    // and not inside a branch.
    const FontDesc& font = p.font ? *p.font : fallback;
    // Form 0 writes the font field by field, form 1 writes the platform name and a one-line
    // description, and any other value writes no font element.
    if (fontForm == 0) {
        w.Line("<msfont>");
        w.Raw("charset", Int(p.charset));
        w.Raw("bold", font.weight == FontDesc::WeightBold ? "True" : "False");
        w.Raw("italic", font.style == FontDesc::StyleItalic ? "True" : "False");
        w.Text("name", font.faceName);
        w.Raw("size", wxString::Format("%f", static_cast<double>(font.pointSize)));
        w.Raw("strikethru", "False");
        w.Raw("underline", font.underlined ? "True" : "False");
        w.Raw("weight", "400");
        w.Line("</msfont>");
    } else if (fontForm == 1) {
        w.Line("<wxnative>");
        w.Line("<platform>" + StringToXML(wxPlatformInfo::Get().GetOperatingSystemIdName()) +
               "</platform><info>" + StringToXML(NativeFontDescription(font)) + "</info>");
        w.Line("</wxnative>");
    }
    w.Raw("buildvocabcheck", p.buildVocabCheck ? "1" : "0");
    w.Raw("capitaloption", p.capitalOptionMerge ? "merge" : "separate");
    w.Raw("map", "0123456");
    w.Text("alphabet", p.alphabet);
    w.Text("capital", p.capital);
    w.Text("smaller", p.smaller);
    w.Text("codings", p.codings);
    // hint and notes are optional in the document type, so they are left out when empty. The other
    // texts are written even when empty because their elements are required.
    if (!p.hint.empty())
        w.Text("hint", p.hint);
    if (!p.notes.empty())
        w.Text("notes", p.notes);
    w.Raw("referoption", p.referOptionNone ? "none" : "type1");
    w.Text("begin", p.begin);
    w.Text("end", p.end);
    w.Text("eol", p.eol);
    w.Text("join", p.join);
    w.Text("endhyphen", p.endHyphen);
    w.Text("sentence", p.sentence);
    w.Text("rmkey", p.rmKey);
    w.Text("rmcontext", p.rmContext);
    w.Text("begincomment", p.beginComment);
    w.Text("endcomment", p.endComment);

    // The line-number reference is as long as the largest line number.
    if (p.refMaxLength['L'] == 0)
        p.refMaxLength['L'] = static_cast<int32_t>(p.maxDigits);
    w.Line("<reflist>");
    // Only the letters A to Z get a row, and only when their use count is positive.
    for (int c = 'A'; c <= 'Z'; ++c) {
        if (p.refsUsed[c] <= 0)
            continue;
        w.Line(wxString("<row><symbol>") + wxString(wxChar(c)) + "</symbol><maxlength>" +
               Int(p.refMaxLength[c]) + "</maxlength><value>" + projectxml::Value(p.refValue[c]) +
               "</value><meaning>" + projectxml::Value(p.refMeaning[c]) + "</meaning></row>");
    }
    w.Line("</reflist>");
    // Lists every used code of the whole table in ascending order, so a used code outside A to Z
    // appears here without having a row. With only 'L' and 'A' in use the result is "AL".
    wxString used;
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
        if (p.refsUsed[c] > 0)
            used << wxChar(c);
    w.Text("refsused", used);
    if (p.others.Find(' ') != wxNOT_FOUND)
        w.Raw("others", projectxml::CData(p.others));
    else
        w.Text("others", p.others);
    w.Line("</scanningrules>");
    w.Line("</parameters>");

    w.Line("<distributions>");
    w.Line("<symbols>");
    // The statistics come from the frame's own maps, not from p, so the maps must belong to the
    // project being written. The last argument goes into each row's h element and tells the three
    // groups apart.
    WriteSymbols(w, freqhashmapCLet, rankhashmapCLet, 2);
    WriteSymbols(w, freqhashmapSLet, rankhashmapSLet, 1);
    WriteSymbols(w, freqhashmapOth, rankhashmapOth, 0);
    w.Line("</symbols>");
    w.Line("</distributions>");

    w.Line("<vocabularies>");
    w.Line("<vocabulary>");
    for (size_t k = 0; k < p.keyWords.size(); ++k) {
        wxString& b = w.Buffer();
        b.append(wxS("<e><w>"));
        b.append(projectxml::Value(p.keyWords[k]));
        b.append(wxS("</w><f>"));
        // A word without a matching frequency is written with 0, so a short frequency list does
        // not lose words.
        AppendLong(b, k < p.keyFreqs.size() ? p.keyFreqs[k] : 0);
        b.append(wxS("</f></e>"));
        w.EndLine();
    }
    w.Line("</vocabulary>");
    w.Line("</vocabularies>");
    w.Line("</tvl5>");
    w.Line("");
    w.Flush();
}

// Returns true only if the file was opened, written and committed; either failure is shown through
// Message.
bool MyFrameCore::Data2XML(project& p, wxString path, int32_t fontForm)
{
    AtomicTextFile file(path, wxEOL_DOS);
    if (!file.IsOk()) {
        Message(file.Error());
        return false;
    }
    Data2XMLstream(p, &file.Text(), fontForm);
    // By now Data2XMLstream has returned and its Writer has flushed, so the stream has received
    // the complete text before the commit.
    if (!file.Commit()) {
        Message(file.Error());
        return false;
    }
    return true;
}
