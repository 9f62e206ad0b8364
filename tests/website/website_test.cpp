// The web-site writer, the web-root rules and the export that puts a site
// in place.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "output/xmlappend.h"
#include "scanner/httpserver.h"
#include "support/diskfaults.h"
#include "website/sitefixture.h"
#include "website/websitetarget.h"

namespace {

using sitetest::SiteFixture;

// Every file under a folder, as paths relative to it, sorted.
std::vector<wxString> FilesUnder(const wxString& root)
{
    wxArrayString all;
    wxDir::GetAllFiles(root, &all, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<wxString> out;
    for (const wxString& f : all)
        out.push_back(f.Mid(root.length() + 1));
    std::sort(out.begin(), out.end());
    return out;
}

std::string Read(const wxString& path)
{
    return tvltest::ReadFile(path);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Answers the export's questions and records its messages.
struct ExportFrame : SiteFixture {
    wxString Export(const wxString& folder, const wxString& root, WebsiteExportEnd expected)
    {
        WebsiteRequest request;
        request.folder = folder;
        request.webRoot = root;
        request.title = "Site";
        wxString path;
        EXPECT_EQ(frame.ExportWebsite(request, path), expected) << root;
        return path;
    }
};

} // namespace

// The site of the two-text fixture, file by file. TVL_UPDATE_GOLDEN=1 writes
// the files anew into the test data (check them before committing).
TEST(WebsiteWriter, GoldenSiteOfTwoTexts)
{
    SiteFixture f;
    tvltest::TempDir out;
    wxString message;
    ASSERT_TRUE(f.Write(out.Path(), true, &message));
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_TRUE(f.r.host.messages.empty());

    const wxString golden = tvltest::DataDir() + "/website/site";
    const std::vector<wxString> written = FilesUnder(out.Path());
    if (wxGetEnv("TVL_UPDATE_GOLDEN", nullptr)) {
        wxFileName::Rmdir(golden, wxPATH_RMDIR_RECURSIVE);
        for (const wxString& file : written) {
            const wxString to = golden + "/" + file;
            wxFileName::Mkdir(wxFileName(to).GetPath(), 0755, wxPATH_MKDIR_FULL);
            ASSERT_TRUE(wxCopyFile(out.Path() + "/" + file, to));
        }
    }
    const std::vector<wxString> expected = FilesUnder(golden);
    ASSERT_EQ(written, expected);
    for (const wxString& file : expected)
        EXPECT_EQ(Read(out.Path() + "/" + file), Read(golden + "/" + file)) << file;
    // Two texts of one name get two pages, told apart by their numbers; the
    // pages are named after the file, the links percent-encoded.
    const std::string page = Read(out.Path() + "/citations/1.html");
    EXPECT_TRUE(Contains(page, "href=\"../texts/Story%20%CE%B1%231.1.html#1\""));
    EXPECT_TRUE(wxFileName::FileExists(out.Path() + "/texts/" + wxString::FromUTF8("Story \xCE\xB1#1.0.html")));

    // A run's result in compact form gives the same site, and its document
    // keeps its compact form.
    f.Build({"god", "light", "the"}, true);
    ASSERT_TRUE(f.frame.CompactResultOf(f.frame.resultDocument));
    tvltest::TempDir compact;
    ASSERT_TRUE(f.Write(compact.Path()));
    EXPECT_TRUE(f.frame.CompactResultOf(f.frame.resultDocument));
    EXPECT_FALSE(f.frame.resultDocument->GetRoot()->GetChildren());
    ASSERT_EQ(FilesUnder(compact.Path()), expected);
    for (const wxString& file : expected)
        EXPECT_EQ(Read(compact.Path() + "/" + file), Read(golden + "/" + file)) << file;
}

TEST(WebsiteWriter, CitationPagesByKindAndSettings)
{
    using outtestDoc = wxXmlDocument;
    struct Doc {
        std::unique_ptr<outtestDoc> doc{new outtestDoc};
        wxXmlNode* root;
        explicit Doc(const char* kind) : root(new wxXmlNode(wxXML_ELEMENT_NODE, kind))
        {
            doc->SetRoot(root);
        }
        wxXmlNode* Word(const char* w, const char* f)
        {
            auto* e = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
            if (w)
                e->AddAttribute("w", w);
            e->AddAttribute("f", f);
            XmlAppender(root).Append(e);
            return e;
        }
        static void Child(wxXmlNode* word, const char* name, const wxString& text)
        {
            XmlAppender(word).AppendText(name, text);
        }
    };
    const wxString one = "<r><s>#</s><v>3</v></r>";
    const wxString two = "<r><s>~</s><v>&nbsp;&nbsp;2</v></r><r><s>#</s><v>7</v></r>";
    const wxString outside = "<r><s>~</s><v>9</v></r><r><s>#</s><v>1</v></r>";

    SiteFixture f;
    f.frame.maxReferenceWidth = 0; // the reference column is one "M" wide
    auto write = [&](Doc& d) {
        tvltest::TempDir out;
        delete f.frame.resultDocument;
        f.frame.resultDocument = d.doc.release();
        EXPECT_TRUE(f.Write(out.Path()));
        std::map<std::string, std::string> pages;
        for (const wxString& file : FilesUnder(out.Path()))
            pages[file.utf8_string()] = Read(out.Path() + "/" + file);
        return pages;
    };

    {
        // A reference of one value links to text 1; a text number outside
        // the project is shown without a link; a word without "w" is "junk".
        Doc d("LineConcordance");
        wxXmlNode* w = d.Word(nullptr, "3");
        Doc::Child(w, "theRef", one);
        Doc::Child(w, "line", "a &lt;b&gt;");
        Doc::Child(w, "theRef", two);
        Doc::Child(w, "line", "c");
        Doc::Child(w, "theRef", outside);
        Doc::Child(w, "line", "d");
        d.Word("x", "1");
        d.Word("y", "1");
        auto pages = write(d);
        const std::string& p = pages["citations/1.html"];
        EXPECT_TRUE(Contains(p, "<td class=\"text\"><span class=\"fixed\">3&nbsp;</span><B>junk</B></td>")) << p;
        EXPECT_TRUE(Contains(p, "<a href=\"../texts/Story%20%CE%B1%231.0.html#3\" target=\"bottom\">3&nbsp;</a>")) << p;
        EXPECT_TRUE(Contains(p, "<a href=\"../texts/Story%20%CE%B1%231.1.html#7\" target=\"bottom\">&nbsp;&nbsp;2&nbsp;7&nbsp;</a>")) << p;
        EXPECT_TRUE(Contains(p, "<tr>\n<td class=\"fixed\">9&nbsp;1&nbsp;</td><td class=\"text\">d</td></tr>\n")) << p;
        EXPECT_TRUE(Contains(p, "<td class=\"text\">a &lt;b&gt;</td>"));
        // The third headword is list position 3 and page 3.
        EXPECT_EQ(pages.count("citations/3.html"), 1u);
        EXPECT_TRUE(Contains(pages["index.html"], "<option>junk</option>\n<option>x</option>\n<option>y</option>\n"));
    }
    {
        // References in citations off: two empty cells a row.
        GetAppCore().config.CitRefs = false;
        Doc d("LineConcordance");
        wxXmlNode* w = d.Word("a", "1");
        Doc::Child(w, "theRef", one);
        Doc::Child(w, "line", "a");
        auto pages = write(d);
        EXPECT_TRUE(Contains(pages["citations/1.html"], "<tr>\n<td></td><td></td></tr>\n</table><br/><br/>\n"));
        GetAppCore().config.CitRefs = true;
    }
    {
        // No headwords: the hidden option alone, no citation pages, the text
        // pages all the same.
        Doc d("LineConcordance");
        auto pages = write(d);
        EXPECT_TRUE(Contains(pages["index.html"], "<option selected disabled hidden label=\"0\"></option>\n</select>\n"));
        for (const auto& page : pages)
            EXPECT_NE(page.first.rfind("citations/", 0), 0u) << page.first;
        EXPECT_EQ(pages.count(wxString::FromUTF8("texts/Story \xCE\xB1#1.1.html").utf8_string()), 1u);
    }
    {
        Doc d("KwicConcordance");
        wxXmlNode* w = d.Word("b", "1");
        Doc::Child(w, "theRef", one);
        Doc::Child(w, "leftc", "left ");
        Doc::Child(w, "rightc", "b right");
        auto pages = write(d);
        const std::string& p = pages["citations/1.html"];
        EXPECT_EQ(p.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n", 0), 0u);
        EXPECT_TRUE(Contains(p, "<style>table {width:100%;table-layout: fixed;}</style>\n"));
        EXPECT_TRUE(Contains(p, "font-family: \"DejaVu Sans Mono\", \"Lucida Console\""));
        EXPECT_TRUE(Contains(p, "<col style=\"width:8pt;\"><col><col></colgroup>\n"));
        EXPECT_TRUE(Contains(p, "<td class=\"text\"><div class=\"R\">left&nbsp;</div></td><td class=\"text\">b right</td></tr>\n</table><br/><br/>\n</body></html>\n")) << p;
    }
    {
        Doc d("KwicIndex");
        wxXmlNode* w = d.Word("c", "2");
        Doc::Child(w, "theRef", one);
        Doc::Child(w, "theRef", two);
        auto pages = write(d);
        const std::string& p = pages["citations/1.html"];
        EXPECT_TRUE(Contains(p, "<td class=\"text\"><div class=\"fixed\">2&nbsp;</div><B>c</B></td>"));
        EXPECT_TRUE(Contains(p, "<table>\n<tr>\n<td><span class=\"fixed\">3, </span><span class=\"fixed\">&nbsp;&nbsp;2 7, </span></td>\n</tr>\n</table><br/><br/>\n")) << p;
    }
    {
        Doc d("KwicCollocationsCondensed");
        for (const char* pair : {"3", "9"}) {
            auto* row = new wxXmlNode(wxXML_ELEMENT_NODE, "row");
            XmlAppender a(row);
            a.AppendText("vocabfreqnode", "10");
            a.AppendText("vocabwordnode", "node");
            a.AppendText("vocabfreqcollocate", "12");
            a.AppendText("vocabwordcollocate", "coll");
            a.AppendText("pairfreq", pair);
            XmlAppender(d.root).Append(row);
        }
        auto pages = write(d);
        // The base result views give 4 as the lowest pair frequency.
        const std::string& p = pages["index.html"];
        EXPECT_TRUE(Contains(p, "<tr><td>10</td><td>node</td><td>12</td><td>coll</td><td>9</td></tr>\n</select>"));
        EXPECT_FALSE(Contains(p, "<td>3</td>"));
    }
    {
        Doc d("wordlist");
        tvltest::TempDir out;
        delete f.frame.resultDocument;
        f.frame.resultDocument = d.doc.release();
        wxString message;
        EXPECT_FALSE(f.Write(out.Path(), true, &message));
        EXPECT_EQ(message, "unknown typeofconcordance wordlist");
        EXPECT_FALSE(wxFileName::FileExists(out.Path() + "/index.html"));
    }
}

// Without references each line is read as it stands, in the text's own
// encoding, with line ends as the concordance counts them.
TEST(WebsiteWriter, PlainTextPages)
{
    SiteFixture f;
    project& p = f.frame.currentProject;
    p.urlList.clear();
    p.urlEncodings.clear();
    f.AddText("a.txt", "x < y & z\r\n\xE9t\xE9\rlast");
    p.urlEncodings[0] = "CP1252";
    tvltest::TinyHttpServer server;
    server.Serve("/dir/page.html", {"200 OK", "Content-Type: text/html; charset=utf-8\r\n",
                                    "<html><body><p>one &amp; two</p></body></html>"});
    server.Start();
    p.urlList.Add(server.Url("/dir/page.html"));
    p.urlEncodings.Add("UTF8");
    p.urlList.Add("missing.txt");
    p.urlEncodings.Add("UTF8");
    p.urlCount = 3;
    tvltest::TempDir out;
    wxString message;
    ASSERT_TRUE(f.Write(out.Path(), false, &message));
    EXPECT_EQ(Read(out.Path() + "/texts/a.0.html"),
              "<!DOCTYPE html>\n<head>\n</head>\n<body>\n"
              "<a name=\"1\"/>\nx&#32;&lt;&#32;y&#32;&amp;&#32;z<br/>\n"
              "<a name=\"2\"/>\n&#233;t&#233;<br/>\n"
              "<a name=\"3\"/>\nlast<br/>\n</body>\n</html>\n");
    const std::string web = Read(out.Path() + "/texts/page.1.html");
    EXPECT_TRUE(Contains(web, "one&#32;&amp;&#32;two")) << web;
    // A text that cannot be read gets a page without lines, and is named.
    EXPECT_EQ(Read(out.Path() + "/texts/missing.2.html"),
              "<!DOCTYPE html>\n<head>\n</head>\n<body>\n</body>\n</html>\n");
    EXPECT_TRUE(message.Contains("missing.txt")) << message;
}

TEST(WebsiteTarget, WebRootRules)
{
    struct Clean {
        const char* typed;
        const char* cleaned;
    };
    for (const Clean& c : std::vector<Clean>{{".my site", "mysite"},
                                             {" .my site", ".mysite"},
                                             {"..x", ".x"},
                                             {"", "web"},
                                             {".", "web"},
                                             {"  ", "web"},
                                             {"web", "web"}})
        EXPECT_EQ(CleanWebRoot(c.typed), c.cleaned) << c.typed;
    for (const char* bad : {".", "..", "a/../b", "/x", "x/", ".hidden", "a\\b", "", "a\tb"})
        EXPECT_FALSE(WebRootProblem(wxString::FromUTF8(bad)).empty()) << bad;
    for (const char* good : {"web", "site-1", "a.b", "\xCF\x83\xCE\xB5\xCE\xBB\xCE\xAF\xCE\xB4\xCE\xB1"})
        EXPECT_TRUE(WebRootProblem(wxString::FromUTF8(good)).empty()) << good;
}

TEST(WebsiteTarget, SiteReferenceCodesPutTextAndLineFirstInACopy)
{
    const struct {
        const char *codes, *site;
    } cases[] = {{"CL", "~#CL"}, {"", "~#"}, {"~#CL", "~#CL"}, {"C#L~", "C#L~"},
                 {"~CL", "~#~CL"}, {"#L", "~##L"}};
    for (const auto& c : cases)
        EXPECT_EQ(SiteReferenceCodes(c.codes), c.site) << c.codes;
}

TEST(WebsiteTarget, ExportReplacesOnlyEarlierSites)
{
    ExportFrame f;
    tvltest::TempDir chosen;
    const wxString base = chosen.Path();
    auto leftovers = [&] {
        // Nothing but the named folders: no staging or set-aside folder.
        int hidden = 0;
        wxDir dir(base);
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name))
            hidden += name.StartsWith(".") ? 1 : 0;
        return hidden;
    };

    // Refused web roots change nothing, whatever their name.
    for (const char* bad : {".", "..", "a/../b", "/x", ".hidden"}) {
        f.Export(base, bad, WebsiteExportEnd::Refused);
    }
    EXPECT_TRUE(FilesUnder(base).empty());

    // A missing folder is made; an empty one is taken.
    const wxString site = f.Export(base, "web", WebsiteExportEnd::Written);
    EXPECT_EQ(site, base + "/web");
    EXPECT_TRUE(wxFileName::FileExists(site + "/index.html"));
    EXPECT_TRUE(wxFileName::FileExists(site + "/" + kWebsiteMarkerName));
    wxFileName::Mkdir(base + "/empty", 0700);
    f.Export(base, "empty", WebsiteExportEnd::Written);
    EXPECT_TRUE(wxFileName::FileExists(base + "/empty/index.html"));

    // Folders without the marker are never removed: other files, a folder
    // of empty files, a file, a link to an earlier site.
    wxFileName::Mkdir(base + "/mine", 0700);
    tvltest::WriteFile(base + "/mine/notes.txt", "keep me");
    wxFileName::Mkdir(base + "/blank", 0700);
    tvltest::WriteFile(base + "/blank/empty.txt", "");
    tvltest::WriteFile(base + "/plain", "x");
    ASSERT_EQ(::symlink((base + "/web").utf8_str().data(), (base + "/link").utf8_str().data()), 0);
    f.r.host.answerYes = true;
    for (const char* other : {"mine", "blank", "plain", "link"}) {
        f.r.host.messages.clear();
        f.Export(base, other, WebsiteExportEnd::Refused);
        ASSERT_EQ(f.r.host.messages.size(), 1u) << other;
        EXPECT_TRUE(f.r.host.messages[0].StartsWith("please delete the website " + base + "/" + other));
        EXPECT_EQ(InspectWebsiteTarget(base, other).state, WebsiteTargetState::OtherContents) << other;
    }
    EXPECT_TRUE(f.r.host.questions.empty());
    EXPECT_EQ(Read(base + "/mine/notes.txt"), "keep me");
    EXPECT_TRUE(wxFileName::FileExists(base + "/blank/empty.txt"));
    EXPECT_TRUE(wxFileName::FileExists(base + "/web/index.html"));

    // An earlier site: No keeps it, Yes replaces it whole.
    tvltest::WriteFile(base + "/web/stale.html", "old");
    f.r.host.answerYes = false;
    f.Export(base, "web", WebsiteExportEnd::Refused);
    ASSERT_EQ(f.r.host.questions.size(), 1u);
    // The question names the folder and says all of it goes.
    EXPECT_TRUE(f.r.host.questions[0].Contains(base + "/web")) << f.r.host.questions[0];
    EXPECT_TRUE(f.r.host.questions[0].Contains("whole content is replaced"))
        << f.r.host.questions[0];
    EXPECT_TRUE(f.r.host.questions[0].Contains("also files added to it since"))
        << f.r.host.questions[0];
    EXPECT_TRUE(wxFileName::FileExists(base + "/web/stale.html"));
    f.r.host.answerYes = true;
    f.Export(base, "web", WebsiteExportEnd::Written);
    EXPECT_FALSE(wxFileName::FileExists(base + "/web/stale.html"));
    EXPECT_TRUE(wxFileName::FileExists(base + "/web/index.html"));

    // A failed export keeps the earlier site as it was.
    tvltest::WriteFile(base + "/web/stale.html", "old");
    f.frame.resultDocument->GetRoot()->SetName("wordlist");
    f.r.host.messages.clear();
    f.Export(base, "web", WebsiteExportEnd::Failed);
    ASSERT_EQ(f.r.host.messages.size(), 1u);
    EXPECT_TRUE(f.r.host.messages[0].Contains("unknown typeofconcordance wordlist"));
    EXPECT_EQ(Read(base + "/web/stale.html"), "old");
    EXPECT_EQ(leftovers(), 0);
}

// Every link of a citation page lands on the line that holds its citation,
// whichever number the references give the links: the line in the text
// ("#"), or the citation line number ("L"), which passes over lines without
// a word. A text page ends with its last line.
TEST(WebsiteWriter, LinksLandOnTheLinesTheyCite)
{
    for (const char* codes : {"~#C", "L", "~L"}) {
        SCOPED_TRACE(codes);
        SiteFixture f(codes);
        project& p = f.frame.currentProject;
        p.urlList.clear();
        p.urlEncodings.clear();
        f.AddText("a.txt", "\nGod one\n\n<C 3>\nthe two\nGod three\n");
        f.Build({"god"}, true);
        tvltest::TempDir out;
        ASSERT_TRUE(f.Write(out.Path(), true));
        const std::string citations = Read(out.Path() + "/citations/1.html");
        const std::string text = Read(out.Path() + "/texts/a.0.html");
        EXPECT_TRUE(Contains(text, "three|<br/>\n</body>")) << text;
        int links = 0;
        for (size_t at = citations.find(".html#"); at != std::string::npos;
             at = citations.find(".html#", at + 1)) {
            ++links;
            const std::string number = citations.substr(at + 6, citations.find('"', at) - at - 6);
            const std::string anchor = "<a name=\"" + number + "\">\n";
            const size_t line = text.find(anchor);
            ASSERT_NE(line, std::string::npos) << number << "\n" << text;
            // Each anchor is there once, before the line it names.
            EXPECT_EQ(text.find(anchor, line + 1), std::string::npos) << number;
            const size_t from = line + anchor.size();
            const std::string cited = text.substr(from, text.find("<br/>", from) - from);
            EXPECT_TRUE(Contains(cited, "God")) << number << ": " << cited;
        }
        EXPECT_EQ(links, 2);
    }
}

// The export under the faults a disk shows: refused or failed, saying why
// once, the earlier site as it was and nothing left beside it; or the site
// written whole.
TEST(WebsiteTarget, DiskFaultsKeepTheEarlierSite)
{
    ExportFrame f;
    f.r.host.answerYes = true; // the earlier site may be replaced
    tvltest::TempDir scratch;
    ::chmod(scratch.Path().utf8_str(), 0755);
    const wxString whole = f.Export(scratch.Path(), "web", WebsiteExportEnd::Written);
    const std::vector<wxString> wholeFiles = FilesUnder(whole);
    const size_t indexSize = Read(whole + "/index.html").size();
    int n = 0;
    for (tvltest::Fault fault :
         {tvltest::Fault::FullDisk, tvltest::Fault::SizeLimit, tvltest::Fault::SizeLimitAtEnd,
          tvltest::Fault::ReadOnlyFolder, tvltest::Fault::UnwritableFolder}) {
        const char* name = tvltest::Name(fault);
        const wxString base = scratch.File(wxString::Format("cell%d", n++));
        tvltest::FaultyFolder place(fault, base);
        if (!place.Skip().empty())
            continue;
        const wxString site = f.Export(base, "web", WebsiteExportEnd::Written);
        ASSERT_TRUE(tvltest::WriteFile(site + "/stale.html", "old")) << name;
        place.Arm(indexSize);
        if (!place.Skip().empty()) {
            place.Disarm();
            continue;
        }
        const std::vector<wxString> before = FilesUnder(base);
        f.r.host.messages.clear();
        WebsiteRequest request;
        request.folder = base;
        request.webRoot = "web";
        request.title = "Site";
        wxString path;
        const WebsiteExportEnd end = f.frame.ExportWebsite(request, path);
        place.Disarm();
        if (end == WebsiteExportEnd::Written) {
            std::vector<wxString> now = FilesUnder(site);
            EXPECT_EQ(now, wholeFiles) << name << ": written, but not whole";
            continue;
        }
        EXPECT_EQ(FilesUnder(base), before) << name << ": the earlier site changed";
        EXPECT_EQ(Read(site + "/stale.html"), "old") << name;
        EXPECT_EQ(f.r.host.messages.size(), 1u) << name << ": refused, saying why once";
    }
}
