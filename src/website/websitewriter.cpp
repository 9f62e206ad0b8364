// The web-site writer: the index page with the headword list and two
// frames, one citation page per headword and one page per project text.
#include "core/myframecore.h"
#include "core/atomicfile.h"
#include "core/tvl5core.h"
#include "website/siteconcordance.h"
#include "website/websitetarget.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>
#include <wx/uri.h>

#include "scanner/fetch.h"

namespace {

// Shows the busy cursor for the lifetime of the guard.
struct BusyCursor {
    explicit BusyCursor(EngineHost& h) : host(h) { host.SetBusy(true); }
    ~BusyCursor() { host.SetBusy(false); }
    EngineHost& host;
};

// Collects a page's text and hands it to the page's stream in large
// pieces; a site has a page per headword and per text, some of them long.
class PageBuffer {
public:
    explicit PageBuffer(wxTextOutputStream& out) : m_out(out) {}
    ~PageBuffer() { Flush(); }
    PageBuffer& operator<<(const wxString& s)
    {
        m_text += s;
        if (m_text.length() >= 65536)
            Flush();
        return *this;
    }
    // Appends a text escaped for markup.
    void Escaped(const wxString& s)
    {
        MyFrameCore::AppendStringToXML(m_text, s);
        if (m_text.length() >= 65536)
            Flush();
    }
    void Flush()
    {
        if (!m_text.empty())
            m_out.WriteString(m_text);
        m_text.clear();
    }

private:
    wxTextOutputStream& m_out;
    wxString m_text;
};

const wxString kNbsp(wxS("&nbsp;"));

// A face name inside a quoted CSS family name: quotes, backslashes, markup
// and rule characters dropped.
wxString CssFace(const wxString& face)
{
    wxString out;
    for (wxUniChar c : face)
        if (c != '"' && c != '\\' && c != '<' && c != '>' && c != '{' && c != '}' && c != ';' &&
            c.GetValue() >= 32)
            out << c;
    return out;
}

wxString FontLine(const wxString& face)
{
    return wxString::Format(
        "  font-family: \"%s\", \"Lucida Console\", \"Courier New\", monospace;\n", CssFace(face));
}

// The name of a text as its page is named: the file name without folder
// and extension (for a web address, the last part of its path), with the
// characters that file systems or links trip over replaced, never hidden,
// never empty, and short enough for any file system.
wxString TextPageName(const wxString& stored)
{
    wxString name;
    if (IsWebAddress(stored)) {
        wxString rest = stored.AfterFirst(':');
        while (rest.StartsWith("/"))
            rest.erase(0, 1);
        rest = rest.BeforeFirst('#').BeforeFirst('?');
        wxString path = rest.Find('/') == wxNOT_FOUND ? wxString() : rest.AfterFirst('/');
        while (path.EndsWith("/"))
            path.RemoveLast();
        name = wxURI::Unescape(path.AfterLast('/'));
        if (name.Find('.') != wxNOT_FOUND && !name.StartsWith("."))
            name = name.BeforeLast('.');
    } else {
        name = wxFileName(stored).GetName();
    }
    wxString safe;
    for (wxUniChar c : name) {
        const uint32_t v = c.GetValue();
        const bool bad = v < 32 || v == 127 || c == '/' || c == '\\' || c == ':' || c == '*' ||
                         c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        safe << (bad ? wxUniChar('_') : c);
        if (safe.length() >= 50)
            break;
    }
    if (safe.StartsWith("."))
        safe[0] = '_';
    if (safe.empty())
        safe = "text";
    return safe;
}

// A path part for a link: every byte of its UTF-8 form other than letters,
// digits and "-._~" percent-encoded.
wxString PercentEncoded(const wxString& part)
{
    static const char hex[] = "0123456789ABCDEF";
    wxString out;
    const wxScopedCharBuffer utf8 = part.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char b = static_cast<unsigned char>(utf8.data()[i]);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out << static_cast<char>(b);
        } else {
            out << '%' << hex[b >> 4] << hex[b & 15];
        }
    }
    return out;
}

bool ReferenceNumber(const wxString& escaped, long long& out)
{
    wxString plain = MyFrameCore::XMLToTextString(escaped);
    plain.Trim(true).Trim(false);
    return plain.ToLongLong(&out, 10);
}

// Where a citation's reference points: the text's number counting from 1
// and the line in it. The items of the text number ("~") and the line
// ("#") are found by their symbols; a reference without them is read as
// the first two values, or, with a single value, as line of text 1.
// `lineItem`, when given, gets the place of the item the line is read from
// (-1 for none).
bool CitationPlace(const wxArrayString& symbols, const wxArrayString& values, long long& text,
                   long long& line, int* lineItem = nullptr)
{
    const int textAt = symbols.Index("~");
    const int lineAt = symbols.Index("#");
    int at = -1;
    bool read = false;
    if (textAt != wxNOT_FOUND && lineAt != wxNOT_FOUND) {
        at = lineAt;
        read = ReferenceNumber(values[textAt], text) && ReferenceNumber(values[lineAt], line);
    } else if (values.size() >= 2) {
        at = 1;
        read = ReferenceNumber(values[0], text) && ReferenceNumber(values[1], line);
    } else if (values.size() == 1) {
        at = 0;
        text = 1;
        read = ReferenceNumber(values[0], line);
    }
    if (lineItem)
        *lineItem = at;
    return read;
}

// Writes one page through an atomic save; records the first failure.
class SitePages {
public:
    explicit SitePages(wxString& failure) : m_failure(failure) {}
    bool Commit(AtomicTextFile& file, const wxString& path)
    {
        if (file.Commit())
            return true;
        if (m_failure.empty())
            m_failure = wxString::Format(_("Cannot write file '%s'."), path) +
                        (file.Error().empty() ? wxString() : "\n" + file.Error());
        return false;
    }
    bool Opened(AtomicTextFile& file, const wxString& path)
    {
        if (file.IsOk())
            return true;
        if (m_failure.empty())
            m_failure = wxString::Format(_("Cannot write file '%s'."), path) +
                        (file.Error().empty() ? wxString() : "\n" + file.Error());
        return false;
    }

private:
    wxString& m_failure;
};

// Keeps the project's text count at `limit` for the guard's lifetime: the
// symbol stream then ends after that text instead of reading on into the
// following ones.
struct TextCountLimit {
    TextCountLimit(int64_t& count, int64_t limit) : m_count(count), m_saved(count)
    {
        m_count = std::min(m_count, limit);
    }
    ~TextCountLimit() { m_count = m_saved; }
    int64_t& m_count;
    int64_t m_saved;
};

const char* const kIndexRules =
    ".main {\n"
    "  width: 98%;\n"
    "  height: 98vh;\n"
    "  flex: 1;\n"
    "  display: flex;\n"
    "  flex-direction: column;\n"
    "}\n"
    "\n"
    ".wordlist {\n"
    "  height:100%;\n"
    "  width:100%;\n"
    "}\n"
    "\n"
    ".item1 {\n"
    "  grid-area: words;\n"
    "  height:96%;\n"
    " }\n"
    "\n"
    ".item2 {\n"
    "  grid-area: top;\n"
    "  width:100%;\n"
    "  height:100%;\n"
    "}\n"
    "\n"
    ".item3 {\n"
    "  grid-area: bot;\n"
    "  width:100%;\n"
    "  height:100%;\n"
    "}\n"
    "\n"
    ".selectword {\n"
    "  width: 100%;\n"
    "  display: flex;\n"
    "  justify-content: center;\n"
    "}\n"
    "\n"
    ".a1container {\n"
    "  display: grid;\n"
    "  grid-template-areas:\n"
    "    'words top top top top top top top top top top top'\n"
    "    'words bot bot bot bot bot bot bot bot bot bot bot';\n"
    "  gap: 10px;\n"
    "  background-color: DodgerBlue;\n"
    "  padding: 10px;\n"
    "  height: 100%;\n"
    "}\n"
    "\n"
    ".a1container > div {\n"
    "  width:100%;\n"
    "  padding: 0px 0;\n"
    "  font-size: 20px;\n"
    "}\n"
    "\n"
    ".header {\n"
    "  width: 100%;\n"
    "  display: flex;\n"
    "  justify-content: center;\n"
    "}\n"
    "\n"
    ".footer {\n"
    "  width: 100%;\n"
    "  display: flex;\n"
    "  justify-content: left;\n"
    "}\n"
    "\n";

const char* const kIndexScript =
    "var selectElem = document.getElementById('wordlist')\n"
    "var childlist=selectElem.children\n"
    "const iframenodetop = document.getElementById('divlist')\n"
    "const iframenode = document.getElementById('txt')\n"
    "iframenodetop.src='about:blank'\n"
    "iframenode.src='about:blank'\n"
    "\n"
    "selectElem.addEventListener('change', function() {\n"
    " for (const x of childlist) {\n"
    "  // code block to be executed\n"
    "  if(x.selected){\n"
    "    iframenode.src='about:blank'\n"
    "    iframenodetop.src = 'citations/' + x.index + '.html'\n"
    "  }\n"
    " }\n"
    "})\n";

} // namespace

void MyFrameCore::iframeInjectorB(wxTextOutputStream& page, wxString heading, wxString fixedFace,
                                  wxString textFace, wxString unused, int32_t columnWidth,
                                  wxString kind)
{
    (void)fixedFace;
    (void)textFace;
    (void)unused;
    wxString s;
    s << "<table>\n<tr>\n"
      << "<td class=\"text\">" << heading << "</td>"
      << "</tr>\n</table>\n"
      << "<table>\n"
      << "<colgroup>\n"
      << wxString::Format("<col style=\"width:%dpt;\">", static_cast<int>(columnWidth))
      << (kind == "KwicConcordance" ? "<col><col>" : "<col>") << "</colgroup>\n";
    page.WriteString(s);
}

void MyFrameCore::iframeInjectorA(wxTextOutputStream& page, wxString heading, wxString fixedFace,
                                  wxString textFace, wxString unused, int32_t columnWidth,
                                  wxString kind)
{
    wxString s;
    s << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
      << "<meta name=\"color-scheme\" content=\"light dark\">\n"
      << "<meta charset=\"utf-8\">\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
      << "<meta http-equiv=\"content-type\" content=\"text/html\">\n"
      << "<title>TVL5 iframe</title>\n";
    if (kind == "KwicConcordance")
        s << "<style>table {width:100%;table-layout: fixed;}</style>\n";
    else
        s << "<style>table {width:100%;}</style>\n";
    s << "<style>\n"
      << ".fixed {\n" << FontLine(fixedFace) << "}\n"
      << ".text {\n" << FontLine(textFace) << "}\n"
      << ".textR {\n" << FontLine(textFace) << "text-align:right\n" << "}\n"
      << ".R {\n" << "text-align:right\n" << "}\n"
      << "</style>\n"
      << "</head>\n<body>\n";
    page.WriteString(s);
    iframeInjectorB(page, heading, fixedFace, textFace, unused, columnWidth, kind);
}

bool MyFrameCore::fillviewtextOne(int32_t textNumber, wxTextOutputStream& page,
                                  wxString referenceCodes, wxString& problem)
{
    project& pr = currentProject;
    const int64_t texts = std::min<int64_t>(pr.urlCount, static_cast<int64_t>(pr.urlList.size()));
    if (textNumber < 0 || textNumber >= texts) {
        problem = wxString::Format(_("There is no text %d."), static_cast<int>(textNumber + 1));
        return false;
    }
    TextCountLimit onlyThisText(pr.urlCount, static_cast<int64_t>(textNumber) + 1);
    ProcessedTextWalk walk;
    walk.referenceCodes = referenceCodes;
    walk.firstText = textNumber;
    walk.tryFollowingTexts = false;
    std::unique_ptr<BusyCursor> busy;
    walk.onOpened = [&](int32_t) { busy.reset(new BusyCursor(Host())); };

    PageBuffer out(page);
    wxArrayString symbols, values;
    // A line's anchor carries the number the links of its citations carry
    // (CitationPlace): its line in the text when the links read the line
    // item ("#") or no number at all, else the number they read (the "L"
    // number, say, which does not count lines without a word).
    // Such a number is anchored once, at the first line with text that
    // carries it; a line without text then gets none, as no citation
    // stands there and the line after it carries its number.
    long long lastAnchor = 0;
    auto openLine = [&](const ProcessedSymbol& s, long long line) {
        const wxString& reference = s.RowReference();
        unpacknewreferences(reference, symbols, values);
        // (With the text and line items, as the window's command makes the
        // references, the links read the line item: nothing to read here.)
        long long number = line;
        bool byLine = true;
        if (symbols.Index("~") == wxNOT_FOUND || symbols.Index("#") == wxNOT_FOUND) {
            long long text = 0;
            int item = -1;
            byLine = !CitationPlace(symbols, values, text, number, &item) ||
                     symbols[static_cast<size_t>(item)] == "#";
            if (byLine)
                number = line;
        }
        if (number != lastAnchor && (byLine || s.code != CODE_EOL)) {
            out << wxString::Format("<a name=\"%lld\">\n", number);
            lastAnchor = number;
        }
        // The values, each followed by a blank; the line item shows the
        // line the row stands on.
        for (size_t i = 0; i < values.size(); ++i) {
            if (symbols[i] == "#")
                out << StringToXMLwithNBSP(wxString::Format("%6lld", line)) << " ";
            else
                out << values[i] << " ";
        }
    };
    // A line's anchor and values come with its first symbol, so that the
    // in-text references at the start of a line count for it, not for the
    // line before; the end of the text begins no line.
    bool started = false;
    bool lineDue = true;
    long long line = 0;
    const ProcessedTextWalkEnd end = WalkProcessedTexts(walk, [&](const ProcessedSymbol& s) {
        if (!started) {
            started = true;
            line = s.line + 1;
        }
        if (s.code == CODE_ACTUAL_EOF)
            return false;
        if (lineDue) {
            lineDue = false;
            openLine(s, line);
        }
        out.Escaped(s.text);
        if (s.code == CODE_ACTUAL_EOL) {
            out << "<br/>\n";
            line = s.line + 2;
            lineDue = true;
        }
        return true;
    });
    if (end == ProcessedTextWalkEnd::NoText) {
        problem = scanner.openError.empty()
                      ? wxString::Format(_("Cannot open location %s"),
                                         ResolveTextLocation(pr.urlList[textNumber]))
                      : scanner.openError;
        return false;
    }
    return true;
}

bool MyFrameCore::FillPlainTextPage(int32_t textNumber, wxTextOutputStream& page,
                                    wxString& problem)
{
    const project& pr = currentProject;
    const int64_t texts = std::min<int64_t>(pr.urlCount, static_cast<int64_t>(pr.urlList.size()));
    if (textNumber < 0 || textNumber >= texts) {
        problem = wxString::Format(_("There is no text %d."), static_cast<int>(textNumber + 1));
        return false;
    }
    // The scanner's own reader: the text's encoding, web pages fetched and
    // turned into text, and lines ended as the concordance counts them, so
    // the anchors are the line numbers the citations carry.
    const wxString location = ResolveTextLocation(pr.urlList[textNumber]);
    const wxString encoding = static_cast<size_t>(textNumber) < pr.urlEncodings.size()
                                  ? pr.urlEncodings[textNumber]
                                  : wxString("UTF8");
    LoadScannerProgram();
    if (scanner.KPMopen(location, textNumber, encoding)) {
        problem = scanner.openError;
        return false;
    }
    PageBuffer out(page);
    wxString line;
    long lineNumber = 0;
    while (!scanner.KPMlinein()) {
        const int32_t* c = scanner.cells.data();
        int32_t from = scanner.inputStart;
        int32_t to = scanner.lineEnd;
        // The line in which the input ends carries a 0; alone it is no line
        // of the text.
        if (to > from && c[to - 1] == 0) {
            if (to - from == 1)
                break;
            --to;
        }
        line.clear();
        for (int32_t i = from; i < to; ++i)
            line << wxUniChar(static_cast<wxUint32>(c[i]));
        out << wxString::Format("<a name=\"%ld\"/>\n", ++lineNumber) << StringToXML(line)
            << "<br/>\n";
    }
    scanner.CloseInput();
    return true;
}

bool MyFrameCore::DoConcordanceXmlSaveHtmlWebSite(wxXmlDocument* document, bool frequencies,
                                                  wxString target, int progressMode,
                                                  wxString title, int listStyle,
                                                  int technology, bool references,
                                                  wxString& message)
{
    (void)technology; // plain HTML pages are the only kind
    BusyCursor busy(Host());
    message.clear();
    if (progressMode == 0 || progressMode == 1)
        Host().SetProgressText(ProgressPanel::Concordance, wxString());
    SiteConcordance result(document, CompactResultOf(document));
    if (!result.HasDocument()) {
        message = _("There is no concordance to make a website from.");
        return false;
    }
    const project& pr = currentProject;
    const tvlCONFIG& config = GetAppCore().config;
    const int32_t columnWidth =
        (maxReferenceWidth + 1) * textSizeInPixels(referencesFont, "M").width;
    const wxString fixedFace = referencesFont.faceName;
    const wxString textFace = pr.font ? pr.font->faceName : textFont.faceName;
    const wxString sep(wxFileName::GetPathSeparator());
    wxString failure;
    SitePages pages(failure);

    {
        wxLogNull quiet;
        wxFileName::Mkdir(target + sep + "citations", 0777, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(target + sep + "texts", 0777, wxPATH_MKDIR_FULL);
    }
    const wxString indexPath = target + sep + "index.html";
    AtomicTextFile indexFile(indexPath);
    if (!pages.Opened(indexFile, indexPath)) {
        message = failure;
        return false;
    }
    PageBuffer index(indexFile.Text());
    index << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
          << "<meta name=\"color-scheme\" content=\"light dark\">\n"
          << "<meta charset=\"utf-8\">\n"
          << "<meta http-equiv=\"content-type\" content=\"text/html\">\n"
          << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n";
    const wxString siteTitle = StringToXMLwithNBSP(title);
    const wxString kind = result.Kind();
    if (kind != "LineConcordance" && kind != "KwicConcordance" && kind != "LineIndex" &&
        kind != "KwicIndex" && kind != "KwicCollocationsCondensed") {
        // The index page is not kept: it is dropped with its temporary file.
        message = "unknown typeofconcordance " + kind;
        return false;
    }
    index << "<title>" << siteTitle << "</title>\n"
          << "<style>\n" << kIndexRules << "</style>\n";

    // The text pages.
    const int64_t texts = std::min<int64_t>(pr.urlCount, static_cast<int64_t>(pr.urlList.size()));
    std::vector<wxString> pageNames;
    pageNames.reserve(static_cast<size_t>(texts));
    wxArrayString unread;
    for (int32_t k = 0; k < texts; ++k) {
        const wxString name = TextPageName(pr.urlList[k]) + wxString::Format(".%d", k);
        pageNames.push_back(name);
        const wxString path = target + sep + "texts" + sep + name + ".html";
        AtomicTextFile file(path);
        if (!pages.Opened(file, path))
            break;
        file.Text().WriteString("<!DOCTYPE html>\n<head>\n</head>\n<body>\n");
        wxString problem;
        const bool read = references ? fillviewtextOne(k, file.Text(), referenceCodes, problem)
                                     : FillPlainTextPage(k, file.Text(), problem);
        if (!read)
            unread.Add(problem.empty() ? pr.urlList[k] : problem);
        file.Text().WriteString("</body>\n</html>\n");
        if (!pages.Commit(file, path))
            break;
    }
    if (!failure.empty()) {
        message = failure;
        return false;
    }

    index << "<body class=\"main\">\n"
          << "<header class=\"header\">" << siteTitle << "</header>\n"
          << "<div class=\"a1container\">\n"
          << "  <div class=\"item1\">\n"
          << "  <div class=\"selectword\">Click a word</div>\n"
          << "  <select class=\"wordlist\" id=\"wordlist\" aria-label=\"State\""
          << (listStyle == 0 ? " multiple" : "") << ">\n"
          << "<option selected disabled hidden label=\"0\"></option>\n";

    if (kind == "KwicCollocationsCondensed") {
        index << "<TABLE border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n"
              << wxString::Format("<tr><th align=\"left\">%s</th><th align=\"left\">%s</th><th "
                                  "align=\"left\">%s</th><th align=\"left\">%s</th><th "
                                  "align=\"left\">%s</th></tr>\n",
                                  _("Frequency"), _("Word"), _("Frequency"), _("Collocate"),
                                  _("Pair Frequency"));
        const long long lowest = ResultViews().LowestPairFrequency();
        SiteCollocationRow row;
        while (result.NextCollocationRow(row)) {
            long long pair = 0;
            if (!row.pairFrequency.ToLongLong(&pair, 10) || pair < lowest)
                continue;
            index << "<tr>"
                  << "<td>" << row.nodeFrequency << "</td>"
                  << "<td>" << row.node << "</td>"
                  << "<td>" << row.collocateFrequency << "</td>"
                  << "<td>" << row.collocate << "</td>"
                  << "<td>" << row.pairFrequency << "</td>"
                  << "</tr>\n";
        }
    } else {
        const bool lineConcordance = kind == "LineConcordance";
        const bool kwic = kind == "KwicConcordance";
        const bool indexKind = kind == "LineIndex" || kind == "KwicIndex";
        wxArrayString symbols, values;
        // The reference cell of a citation: its values, linked to the cited
        // line of its text page when the reference names a text of the
        // project.
        auto referenceCell = [&](const wxString& reference) {
            unpacknewreferences(reference, symbols, values);
            wxString linkText;
            for (const wxString& v : values)
                linkText << v << kNbsp;
            long long text = 0, line = 0;
            wxString cell = "<td class=\"fixed\">";
            if (CitationPlace(symbols, values, text, line) && text >= 1 && text <= texts) {
                cell << "<a href=\"../texts/"
                     << StringToXML(PercentEncoded(pageNames[static_cast<size_t>(text - 1)]))
                     << ".html#" << line << "\" target=\"bottom\">" << linkText << "</a></td>";
            } else {
                cell << linkText << "</td>";
            }
            return cell;
        };
        SiteHeadword headword;
        SiteCitationItem item;
        int number = 0;
        while (result.NextHeadword(headword)) {
            ++number;
            const wxString path = target + sep + "citations" + sep +
                                  wxString::Format("%d.html", number);
            AtomicTextFile file(path);
            if (!pages.Opened(file, path))
                break;
            const wxString word = StringToXML(headword.hasWord ? headword.word : wxString("junk"));
            index << "<option>" << word << "</option>\n";
            wxString heading = word;
            if (workingOptions.Bold)
                heading = "<B>" + heading + "</B>";
            if (frequencies) {
                const wxString f = StringToXMLwithNBSP(headword.frequency + " ");
                heading = (kind == "KwicIndex" ? "<div class=\"fixed\">" + f + "</div>"
                                               : "<span class=\"fixed\">" + f + "</span>") +
                          heading;
            }
            if (lineConcordance)
                iframeInjectorB(file.Text(), heading, fixedFace, textFace, wxString(),
                                columnWidth, kind);
            else
                iframeInjectorA(file.Text(), heading, fixedFace, textFace, wxString(),
                                columnWidth, kind);
            PageBuffer out(file.Text());
            if (indexKind) {
                wxString cell;
                while (result.NextItem(item)) {
                    if (item.kind != SiteCitationItem::Kind::Reference)
                        continue;
                    unpacknewreferences(item.content, symbols, values);
                    cell << "<span class=\"fixed\">";
                    for (size_t v = 0; v < values.size(); ++v)
                        cell << (v ? " " : "") << values[v];
                    cell << config.RefSep << "</span>";
                }
                out << "<table>\n<tr>\n"
                    << "<td>" << cell << "</td>\n"
                    << "</tr>\n</table><br/><br/>\n";
            } else {
                // A row opens at a reference and closes after its line (or
                // its right context); a row the items leave open is closed.
                bool rowOpen = false;
                using K = SiteCitationItem::Kind;
                while (result.NextItem(item)) {
                    if (item.kind == K::Other)
                        continue;
                    if (item.kind == K::Reference) {
                        if (rowOpen)
                            out << "</tr>\n";
                        out << "<tr>\n";
                        rowOpen = true;
                        out << (config.CitRefs ? referenceCell(item.content) : "<td></td>");
                        continue;
                    }
                    if (!rowOpen) {
                        out << "<tr>\n";
                        rowOpen = true;
                    }
                    if (lineConcordance && item.kind == K::Line) {
                        out << (config.CitRefs ? "<td class=\"text\">" + item.content + "</td>"
                                               : "<td></td>");
                        out << "</tr>\n";
                        rowOpen = false;
                    } else if (kwic && item.kind == K::LeftContext) {
                        wxString left = item.content;
                        if (left.EndsWith(" ")) {
                            left.RemoveLast();
                            left << kNbsp;
                        }
                        out << (config.CitRefs
                                    ? "<td class=\"text\"><div class=\"R\">" + left + "</div></td>"
                                    : wxString("<td></td>"));
                    } else if (kwic && item.kind == K::RightContext) {
                        out << (config.CitRefs ? "<td class=\"text\">" + item.content + "</td>"
                                               : "<td></td>");
                        out << "</tr>\n";
                        rowOpen = false;
                    }
                }
                if (rowOpen)
                    out << "</tr>\n";
                out << "</table><br/><br/>\n";
                if (kwic)
                    out << "</body></html>\n";
            }
            out.Flush();
            if (!pages.Commit(file, path))
                break;
        }
    }
    if (!failure.empty()) {
        message = failure;
        return false;
    }

    index << "</select>\n"
          << "</div>\n"
          << "<iframe height=\"100%\" width=\"100%\" style=\"border:none\" class=\"item2\" "
             "name=\"top\"\n"
          << "  id=\"divlist\">\n"
          << "</iframe>\n"
          << "<iframe height=\"100%\" width=\"100%\" style=\"border:none\" class=\"item3\" "
             "name=\"bottom\"\n"
          << "  id=\"txt\">\n"
          << "</iframe>\n"
          << "\n"
          << "</div>\n"
          << "\n"
          << "<footer class=\"footer\">Generated using TVL5</footer>\n"
          << "<script>\n" << kIndexScript << "</script>\n"
          << "</body>\n</html>\n";
    index.Flush();
    if (!pages.Commit(indexFile, indexPath)) {
        message = failure;
        return false;
    }

    // The marker that tells a site of this program, written last: a folder
    // holding it is a complete site that a later export may replace.
    const wxString markerPath = target + sep + kWebsiteMarkerName;
    AtomicTextFile marker(markerPath);
    if (pages.Opened(marker, markerPath)) {
        marker.Text().WriteString("A website made by Tarnvell. A later export into this folder "
                                  "replaces it.\n");
        pages.Commit(marker, markerPath);
    }
    if (!failure.empty()) {
        message = failure;
        return false;
    }
    if (!unread.empty()) {
        message = _("These texts could not be read; their pages are empty:");
        for (const wxString& u : unread)
            message << "\n" << u;
    }
    return true;
}
