// The statistics writers: profile and project pages, the letter grids, and
// the text-to-RTF and text-to-HTML conversions, against golden files.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include "core/myframecore.h"
#include "output/statisticswriters.h"
#include "output/xmlappend.h"
#include "support/testenv.h"

namespace {

// The bytes are copied with their length, not up to a terminator, so a NUL inside the string
// survives. The buffer must stay alive until the copy is made, which is why it has a name here.
std::string Utf8(const wxString& s)
{
    const wxScopedCharBuffer b = s.utf8_str();
    return std::string(b.data(), b.length());
}

// Sets up one frame with known fonts and counts. The host is declared before the frame because the
// frame is given its address, and members are built in declaration order and destroyed in reverse.
// The letter statistics are not members of the frame, so the destructor clears them to keep one
// test's counts out of the next.
struct WriterFrame {
    tvltest::RecordingHost host;
    MyFrameCore frame{&host};
    tvltest::TempDir dir;

    WriterFrame()
    {
        // The two faces differ so that the pages show which font went where: this one lands in the
        // ".fixed" style rule, the project's own font in the ".text" rule.
        frame.referencesFont.faceName = "Courier New";
        frame.currentProject.font = std::make_shared<FontDesc>();
        frame.currentProject.font->faceName = "Gentium Plus";
        frame.currentProject.font->pointSize = 10;
        // Both counts fit the frequency list 1, 1, 2, 5 used below: four types, and 1 + 1 + 2 + 5
        // = 9 tokens. Change them together with that list, or the percentages and ratios no longer
        // agree.
        frame.currentProject.vocabCount = 4;
        frame.currentProject.wordCount = 9;
    }
    ~WriterFrame() { ClearLetterStatistics(); }
    std::string Read(const char* name) { return tvltest::ReadFile(dir.File(name)); }
};

const char* const kProfileLines =
    "     Word       Number    Cumulative    Cumulative    Percentage    Percentage\n"
    "Frequency     of Words    Vocabulary    Word Count    Vocabulary    Word Count\n"
    "        1            2             2             2      50.00000      22.22222\n"
    "        2            1             3             4      75.00000      44.44444\n"
    "        5            1             4             9     100.00000     100.00000\n";

// Ends inside an open <pre>, so the caller adds the lines and the closing tags. "Courier New"
// appears twice because the references face is put in front of a fixed fallback list that names it
// too.
std::string HtmlHead(const char* title)
{
    return std::string("<!DOCTYPE html>\n<HTML><HEAD>\n"
                       "<meta name=\"color-scheme\" content=\"light dark\">\n<TITLE>") +
           title +
           "</TITLE>\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
           "<style>\n.fixed {\n"
           "  font-family: \"Courier New\", \"Lucida Console\", \"Courier New\", monospace;\n"
           "}\n</style>\n</head><body><pre class=\"fixed\">\n";
}

} // namespace

TEST(StatisticsWriters, ProfileAndProjectAsTextAndHtml)
{
    WriterFrame w;
    // Each number is the frequency of one word. The call leaves its result in the frame's
    // statisticsDocument, which the savers below are handed, so it has to come first.
    w.frame.DoStatistics({1, 1, 2, 5}, MyFrameCore::StatisticsBasis::Vocabulary);
    wxXmlDocument* doc = w.frame.statisticsDocument;
    // Worked from the same list: 4 / 9 = 0.44444444 and 4 / sqrt(9) = 1.33333333. For Yule's k the
    // squares add up to 1 + 1 + 4 + 25 = 31, and 10000 * (31 - 9) / 81 = 2716.04938272.
    const std::string project = "Analysis based on the whole vocabulary\n"
                                "Total vocabulary = 4 types\n"
                                "Project wordcount = 9 tokens\n"
                                "Types/tokens = 0.44444444\n"
                                "Types/sqrt(tokens) = 1.33333333\n"
                                "Yule's k = 2716.04938272\n";

    EXPECT_TRUE(w.frame.DoStatisticsProfileSave(doc, "text", w.dir.File("p.txt")));
    EXPECT_EQ(w.Read("p.txt"), kProfileLines);
    EXPECT_TRUE(w.frame.DoStatisticsProjectSave(doc, "text", w.dir.File("s.txt")));
    EXPECT_EQ(w.Read("s.txt"), project);
    // The HTML form wraps the very same lines as the text form. The closing tags are spelled out
    // for each page because their letter case differs between the two.
    EXPECT_TRUE(w.frame.DoStatisticsProfileSave(doc, "html", w.dir.File("p.htm")));
    EXPECT_EQ(w.Read("p.htm"), HtmlHead("TVL5 Statistics Profile") + kProfileLines +
                                   "</pre></body></html>\n");
    EXPECT_TRUE(w.frame.DoStatisticsProjectSave(doc, "html", w.dir.File("s.htm")));
    EXPECT_EQ(w.Read("s.htm"),
              HtmlHead("TVL5 Statistics Project") + project + "</pre></body></HTML>\n");

    // Lines are written as they stand, markup characters too.
    wxXmlDocument odd;
    odd.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "statistics"));
    // The node belongs to nobody until AddChild hands it to the root; from then on the document
    // frees it.
    wxXmlNode* part = new wxXmlNode(wxXML_ELEMENT_NODE, "profile");
    XmlAppender(part).AppendText("line", "a<b & c");
    odd.GetRoot()->AddChild(part);
    EXPECT_TRUE(w.frame.DoStatisticsProfileSave(&odd, "html", w.dir.File("odd.htm")));
    // The newline on either side proves that the line stands alone between the head and the
    // closing tag, with neither character turned into an entity.
    EXPECT_NE(w.Read("odd.htm").find("\na<b & c\n</pre>"), std::string::npos);
}

TEST(StatisticsWriters, NothingToWriteOrAFailedWriteLeavesNoFile)
{
    WriterFrame w;
    wxXmlDocument other;
    // A well-formed document with a root other than "statistics": both savers must refuse it just
    // as they refuse a null pointer.
    other.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "wordlist"));
    EXPECT_FALSE(w.frame.DoStatisticsProfileSave(nullptr, "html", w.dir.File("a.htm")));
    EXPECT_FALSE(w.frame.DoStatisticsProjectSave(&other, "html", w.dir.File("b.htm")));
    EXPECT_FALSE(w.frame.DoStatisticsProfileSave(&other, "text", w.dir.File("c.txt")));
    EXPECT_FALSE(w.frame.DoStatisticsLetterGridSave2("html", w.dir.File("d.txt")));
    for (const char* name : {"a.htm", "b.htm", "c.txt", "d.txt"})
        EXPECT_FALSE(wxFileExists(w.dir.File(name))) << name;

    // A folder that does not exist: reported, nothing made.
    w.frame.DoStatistics({1}, MyFrameCore::StatisticsBasis::Vocabulary);
    // Statistics were made just before, so the profile saver has a document to write and its false
    // result points to the path.
    const wxString missing = w.dir.File("no/such/folder/x.txt");
    EXPECT_FALSE(w.frame.DoStatisticsProfileSave(w.frame.statisticsDocument, "text", missing));
    EXPECT_FALSE(w.frame.DoStatisticsLetterGridSaveHtml2(missing));
    EXPECT_FALSE(w.frame.DoStatisticsLetterGridSave2("text", missing));
    // A text that cannot be read converts to nothing.
    EXPECT_FALSE(w.frame.TextFile2RtfFile(w.dir.File("x.rtf"), w.dir.File("none.txt"), "F", 0));
    // The argument order is turned round here: this function takes the input first and the output
    // second, while TextFile2RtfFile takes the output first.
    EXPECT_FALSE(TextFile2HtmlFile(w.dir.File("none.txt"), w.dir.File("x.htm"), "UTF-8"));
    // An unreadable input must not leave even an empty output behind.
    EXPECT_FALSE(wxFileExists(w.dir.File("x.rtf")));
    EXPECT_FALSE(wxFileExists(w.dir.File("x.htm")));
}

// Alphabet rows A, Ch (two characters, one symbol) and "<" with small forms
// a, ch and "&"; a capital counted without a rank; one other symbol.
TEST(StatisticsWriters, LetterGridsInAlphabetOrder)
{
    WriterFrame w;
    project& p = w.frame.currentProject;
    // The three strings run in parallel, one position per character. The "~" under the "h" joins
    // it to the "C" before it, so four characters make three rows.
    p.capital = "ACh<";
    p.smaller = "ach&";
    p.codings = "11~1";
    // The maps are shared by the whole program, so whatever an earlier test counted is dropped
    // before this one fills them.
    ClearLetterStatistics();
    // The gaps are deliberate: "X" has a count but no rank, "<" a rank but no count, and "zz" a
    // rank far beyond the three rows.
    freqhashmapCLet = {{"A", 3}, {"Ch", 1}, {"X", 7}};
    rankhashmapCLet = {{"A", 10}, {"Ch", 20}, {"<", 30}};
    freqhashmapSLet = {{"a", 5}, {"&", 2}, {"zz", 9}};
    rankhashmapSLet = {{"a", 11}, {"ch", 21}, {"&", 31}, {"zz", 991}};
    freqhashmapOth = {{",", 4}};

    wxArrayString caps, smalls, others;
    std::vector<int32_t> capFreqs, smallFreqs, otherFreqs;
    Int64Array capRanks, smallRanks;
    w.frame.HashMaps2ArrayStrings(caps, capFreqs, capRanks, smalls, smallFreqs, smallRanks, others,
                                  otherFreqs);
    // Five entries (one per capital character and entry 0); the unranked
    // capital lands in entry 0, the rank beyond the alphabet nowhere.
    EXPECT_EQ(capFreqs, (std::vector<int32_t>{7, 3, 1, 0, 0}));
    EXPECT_EQ(caps[2], "Ch");
    // The row is the rank divided by ten: 10 gives entry 1 and 20 gives entry 2. Entry 3 stays 0
    // although "<" has rank 30 in the map, because that symbol was not counted.
    EXPECT_EQ(capRanks, (Int64Array{0, 10, 20, 0, 0}));
    // Rank 11 puts "a" in entry 1 and rank 31 puts "&" in entry 3. The 9 counted for "zz" would
    // belong to entry 99 and is dropped.
    EXPECT_EQ(smallFreqs, (std::vector<int32_t>{0, 5, 0, 2, 0}));
    // An entry that no symbol claims holds a blank, not an empty string.
    EXPECT_EQ(smalls[4], " ");
    EXPECT_EQ(others, wxArrayString(1, ","));

    EXPECT_TRUE(w.frame.DoStatisticsLetterGridSave2("text", w.dir.File("l.txt")));
    // The rows follow the alphabet, so "<" is listed with a count of 0, while the 7 collected in
    // entry 0 for "X" do not appear. Markup characters stay as they are in the text form.
    EXPECT_EQ(w.Read("l.txt"), "LETTERS\nA\t3\ta\t5\t\nCh\t1\tch\t0\t\n<\t0\t&\t2\t\n"
                               "NON-LETTERS\n,\t4\n");

    EXPECT_TRUE(w.frame.DoStatisticsLetterGridSaveHtml2(w.dir.File("l.htm")));
    const std::string font = "  font-family: \"%s\", \"Lucida Console\", \"Courier New\", "
                             "monospace;\n";
    auto face = [&](const char* f) {
        std::string s = font;
        s.replace(s.find("%s"), 2, f);
        return s;
    };
    const std::string row = "<tr><td class=\"text\">%s</td><td class=\"fixed\">%s</td>"
                            "<td class=\"text\">%s</td><td class=\"fixed\">%s</td></tr>\n";
    auto letters = [&](const char* c, const char* cf, const char* s, const char* sf) {
        return std::string(wxString::Format(wxString(row), c, cf, s, sf).utf8_str());
    };
    // Same rows as the text form, but here "<" and "&" must come out as entities.
    const std::string expected =
        "<!DOCTYPE html>\n<HTML><HEAD>\n<meta name=\"color-scheme\" content=\"light dark\">\n"
        "<TITLE>tvl letter frequencies</TITLE>\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<style>\n.fixed {\n" + face("Courier New") + "}\n.text {\n" + face("Gentium Plus") +
        "}\n</style>\n</HEAD><BODY>\n"
        "<table border cellspacing=\"0\" cellpadding=\"5\">\n"
        "<tr><th colspan=\"4\" align=\"centre\">LETTERS</th></tr>\n"
        "<tr><th>Capital</th><th>Frequency</th><th>Small</th><th>Frequency</th></tr>\n" +
        letters("A", "3", "a", "5") + letters("Ch", "1", "ch", "0") +
        letters("&lt;", "0", "&amp;", "2") +
        "</table>\n<BR/>\n"
        "<table border cellspacing=\"0\" cellpadding=\"5\">\n"
        "<tr><th colspan=\"2\" align=\"centre\">NON-LETTERS</th></tr>\n"
        "<tr><th>Symbol</th><th>Frequency</th></tr>\n"
        "<tr><td>,</td><td>4</td>\n"
        "</table>\n</FONT></body></html>\n";
    EXPECT_EQ(w.Read("l.htm"), expected);
}

TEST(StatisticsWriters, TextToRtfConvertsTheWholeText)
{
    WriterFrame w;
    // A brace, a backslash, an empty line in the middle, Greek and a letter
    // beyond U+FFFF.
    ASSERT_TRUE(tvltest::WriteFile(w.dir.File("t.txt"),
                                   "a{b}\\c\n\n\xCE\xB4\xF0\x90\x8C\xB0 end\nlast"));
    const std::string head =
        "{\\rtf1\\ansi\\deff7\\deflang1033 \\plain \\fs26 \\widowctrl \\hyphauto \\ftnbj "
        "{\\header \\pard\\qr\\plain\\f0\\fs16 \\chpgn \\par}\n{\\fonttbl\n"
        "{\\f7\\fswiss\\fcharset0\\fprq2 MS Sans Serif;}\n"
        "{\\f11\\fmodern\\fcharset161\\fprq1 Mono;}\n}\n";
    const std::string body = "\\pard\\plain\\f11\\fs20 \n"
                             "a\\{b\\}\\\\c\\par \n"
                             "\\par \n"
                             "\\u948?\\u-10240?\\u-8400? end\\par \n"
                             "last\\par \n"
                             "}\n";
    EXPECT_TRUE(w.frame.TextFile2RtfFile(w.dir.File("l.rtf"), w.dir.File("t.txt"), "Mono", 161, 2,
                                         1, 2, 3, 4, 11906, 16838));
    // The margins 1, 2, 3, 4 are passed as left, top, right, bottom but written as left, right,
    // top, bottom. Four different values make a mix-up visible. Orientation 2 is what adds
    // \landscape.
    EXPECT_EQ(w.Read("l.rtf"),
              head + "\\landscape\\paperw11906\\paperh16838\n\\margl1\\margr3\\margt2\\margb4\n" +
                  body);
    // Portrait without a paper size.
    EXPECT_TRUE(w.frame.TextFile2RtfFile(w.dir.File("p.rtf"), w.dir.File("t.txt"), "Mono", 161, 1,
                                         0, 0, 0, 0, 0, 0));
    // With width and height both 0 the paper line is left out altogether, while margins of 0 are
    // still written.
    EXPECT_EQ(w.Read("p.rtf"), head + "\\margl0\\margr0\\margt0\\margb0\n" + body);
    // The four-argument form takes the page set-up itself (A4 portrait, no
    // margins, without a printer).
    EXPECT_TRUE(w.frame.TextFile2RtfFile(w.dir.File("q.rtf"), w.dir.File("t.txt"), "Mono", 161));
    int32_t o, l, t, r, b, pw, ph;
    // The expected size is asked of the frame and not written as a constant, since it can depend
    // on the printer of the machine running the test.
    w.frame.GetPaperSize(o, l, t, r, b, pw, ph);
    EXPECT_EQ(w.Read("q.rtf"),
              head + Utf8(wxString::Format("\\paperw%d\\paperh%d\n", pw, ph)) +
                  "\\margl0\\margr0\\margt0\\margb0\n" + body);

    EXPECT_TRUE(TextFile2HtmlFile(w.dir.File("t.txt"), w.dir.File("t.htm"), "UTF-8"));
    // Characters are copied unchanged into the <PRE>, and the unfinished last line gets a newline.
    EXPECT_EQ(w.Read("t.htm"),
              "<HTML>\n<HEAD>\n<meta name=\"color-scheme\" content=\"light dark\">\n"
              "<TITLE>TVL5 wordlist results</TITLE>\n"
              "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
              "</HEAD>\n<BODY><PRE>\n"
              "a{b}\\c\n\n\xCE\xB4\xF0\x90\x8C\xB0 end\nlast\n</PRE></BODY></HTML>\n");
}
