// The text view's fillers and the text file utilities over small texts.
#include <gtest/gtest.h>

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/fontenc.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include "core/tvl5core.h"
#include "scanner/readertest.h"

namespace {

// The dialog as the fillers see it: its settings, and what they wrote.
class RecordingPanes : public TextViewPanes {
public:
    wxString maxLines = "1000", codes, text, html;
    int showCodes = 0;
    long insertionPoint = -1;
    int clears = 0;

    wxString MaxLineCountValue() const override { return maxLines; }
    wxString ReferenceCodesValue() const override { return codes; }
    int ShowCodesState() const override { return showCodes; }
    void ClearPanes() override
    {
        ++clears;
        text.clear();
        html.clear();
    }
    void WriteText(const wxString& t) override { text << t; }
    void SetTextInsertionPoint(long p) override { insertionPoint = p; }
    void SetHtmlPage(const wxString& h) override { html = h; }
    void AppendHtml(const wxString& h) override { html << h; }
};

struct ViewFrame {
    tvltest::ReaderFrame r;
    RecordingPanes panes;
    ViewFrame()
    {
        r.frame.referencesFont.faceName = "Refs";
        r.frame.textFont.faceName = "Txt";
        r.frame.currentProject.refMaxLength[static_cast<unsigned char>('L')] = 3;
    }
    wxString View()
    {
        r.frame.fillviewtext(&panes);
        return panes.html;
    }
};

} // namespace

// Spelled-out pieces of the expected pages.
const char* const kHead = "<font face=\"Refs\">&nbsp;&nbsp;L&nbsp;<br/>\n";
wxString Sym(const char* t) { return wxString("<font face=\"Txt\">") + t + "</font>"; }
// Symbols in a row share one font element.
wxString Line(std::initializer_list<const char*> symbols)
{
    wxString s;
    for (const char* t : symbols)
        s << t;
    return Sym(s.utf8_str());
}

TEST(TextView, ProcessedTextsWithReferencesAndLineBudget)
{
    ViewFrame v;
    v.r.AddText("Ab cd\nef\ngh\n");
    v.r.AddText("xy\n");
    v.panes.codes = "L";
    v.panes.maxLines = "2";
    const wxString expected =
        wxString(kHead) + "&nbsp;&nbsp;1 " + Line({"A", "b", "&#32;", "c", "d", "|", ""}) +
        "<br/>\n&nbsp;&nbsp;2 " + Line({"e", "f", "|", ""}) +
        // The budget is spent: the rest of the first text is scanned, not
        // shown; the mark stands for the first line not shown.
        "<br/>\n&nbsp;&nbsp;3 ...<br/>\n"
        // The end of a text makes no row of its own.
        "&nbsp;&nbsp;4 " + Line({"x", "y", "|", ""}) + "<br/>\n</font>";
    EXPECT_EQ(v.View(), expected);
    const project& p = v.r.frame.currentProject;
    EXPECT_EQ(v.panes.text, "  1: " + p.urlList[0] + "\n  2: " + p.urlList[1] + "\n");
    EXPECT_EQ(v.panes.insertionPoint, 0);
    EXPECT_EQ(v.panes.clears, 1);
    EXPECT_TRUE(v.r.host.messages.empty());
    // A second fill starts again from empty panes and gives the same page.
    EXPECT_EQ(v.View(), expected);
}

TEST(TextView, CodesAndRanksOnRequest)
{
    ViewFrame v;
    v.r.AddText("Ab\n");
    v.panes.codes = "L";
    const wxString red = "<font face=\"Courier New\" color=\"red\">";
    const wxString green = "<font face=\"Courier New\" color=\"green\">";
    v.panes.showCodes = 1;
    EXPECT_EQ(v.View(), wxString(kHead) + "&nbsp;&nbsp;1 " + Sym("A") + red + "1</font>" +
                            Sym("b") + red + "1</font>" + Sym("|") + red + "/</font>" + Sym("") +
                            red + "?</font><br/>\n</font>");
    v.panes.showCodes = 2;
    const wxString page = v.View();
    EXPECT_NE(page.find(Sym("A") + red + "1</font>" + green + "10</font>" + Sym("b") + red +
                        "1</font>" + green + "21</font>"),
              wxString::npos)
        << page;
}

// Each row shows the values of its own line: an in-text reference at the
// start of a line counts for it, a line without text shows the values in
// force, a text without a reference of its own starts without the values
// of the text before it, and no row follows a text's last line.
TEST(TextView, RowsShowTheValuesOfTheirOwnLine)
{
    ViewFrame v;
    v.r.AddText("<C 1>ab\n<C 2>cd\n\nef\n");
    v.r.AddText("gh\n");
    v.panes.codes = "C";
    wxString page = v.View();
    page.Replace("<font face=\"Txt\">", "");
    page.Replace("<font face=\"Refs\">", "");
    page.Replace("</font>", "");
    const wxArrayString rows = wxSplit(page, '\n', 0);
    const std::vector<wxString> expected = {"C&nbsp;<br/>", "1 ab|<br/>", "2 cd|<br/>",
                                            "2 |<br/>",     "2 ef|<br/>", "  gh|<br/>", ""};
    ASSERT_EQ(rows.size(), expected.size()) << page;
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(rows[k], expected[k]) << k;
}

TEST(TextView, LineCountBox)
{
    struct Case {
        const char* box;
        int lines; // lines shown of a text of 12
        bool cut;  // the mark follows the line that spends the budget
    };
    std::string twelve;
    for (int i = 0; i < 12; ++i)
        twelve += "ab\n";
    for (const Case& c : std::vector<Case>{
             {"abc", 10, true}, {"3", 3, true}, {"1", 1, true}, {"0", 1, true},
             {"-4", 1, true}, {"-9223372036854775808", 1, true}, {"12", 12, true}, {"13", 12, false}}) {
        ViewFrame v;
        v.r.AddText(twelve);
        v.panes.codes = "L";
        v.panes.maxLines = c.box;
        const wxString page = v.View();
        int shown = 0;
        for (size_t at = page.find("ab|"); at != wxString::npos; at = page.find("ab|", at + 1))
            ++shown;
        EXPECT_EQ(shown, c.lines) << c.box;
        EXPECT_EQ(page.find("...<br/>\n") != wxString::npos, c.cut) << c.box;
    }
}

TEST(TextView, TextsThatDoNotOpen)
{
    {
        // No texts at all: an empty view and no message.
        ViewFrame v;
        v.panes.codes = "L";
        EXPECT_EQ(v.View(), "");
        EXPECT_EQ(v.panes.text, "");
        EXPECT_TRUE(v.r.host.messages.empty());
    }
    {
        // The first text is missing: reported, the view starts with the second.
        ViewFrame v;
        project& p = v.r.frame.currentProject;
        p.urlList.Add(v.r.dir.File("missing.txt"));
        p.urlEncodings.Add("UTF8");
        p.urlCount = 1;
        v.r.AddText("xy\n");
        v.panes.codes = "L";
        EXPECT_EQ(v.View(), wxString(kHead) + "&nbsp;&nbsp;1 " + Line({"x", "y", "|", ""}) +
                                "<br/>\n</font>");
        EXPECT_EQ(v.panes.text, "  2: " + p.urlList[1] + "\n");
        ASSERT_EQ(v.r.host.messages.size(), 1u);
        EXPECT_EQ(v.r.host.messages[0], p.urlList[0] + " cannot be opened, trying the next file");
    }
    {
        // None opens: both panes stay empty.
        ViewFrame v;
        project& p = v.r.frame.currentProject;
        p.urlList.Add(v.r.dir.File("missing.txt"));
        p.urlEncodings.Add("UTF8");
        p.urlCount = 1;
        v.panes.codes = "L";
        EXPECT_EQ(v.View(), "");
        EXPECT_EQ(v.panes.text, "");
        ASSERT_EQ(v.r.host.messages.size(), 2u);
        EXPECT_EQ(v.r.host.messages[1], "no more files to process");
    }
}

TEST(TextView, ReferenceHeading)
{
    struct Case {
        const char* pattern;
        const char* heading;
    };
    for (const Case& c : std::vector<Case>{
             {"#", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;#&nbsp;"},
             {"~", "&nbsp;&nbsp;~&nbsp;"},
             {"v", "&nbsp;&nbsp;&nbsp;v&nbsp;"},
             {"$/:;=", "$&nbsp;/&nbsp;:&nbsp;;&nbsp;=&nbsp;"},
             {"!", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;!&nbsp;"},
             {"+", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;+&nbsp;"},
             {"", ""},
         }) {
        tvltest::ReaderFrame r;
        MyFrameCore& f = r.frame;
        project& p = f.currentProject;
        // "t0.txt" exists (6 characters); "abcdefgh" is the longest stored name.
        r.AddText("x\n");
        p.urlList[0] = wxFileName(p.urlList[0]).GetFullName();
        f.baseFolder = r.dir.Path();
        p.urlList.Add("abcdefgh");
        p.refMaxLength[static_cast<unsigned char>('v')] = 4;
        for (wxString& v : f.referenceValues)
            v = " ";
        f.logicalLineNumber = 1;
        f.lineCount = 0;
        f.referencePattern = c.pattern;
        f.referencePatternLength = static_cast<int64_t>(f.referencePattern.length());
        // A line number left behind by an earlier scan does not count.
        f.symbolLine = 400;
        wxString heading;
        f.MakeReferenceHeading(1, "", -1, 0, heading);
        EXPECT_EQ(heading, c.heading) << c.pattern;
    }
}

TEST(TextView, WalkStopsWhereTheVisitorSays)
{
    // The web site's text pages read one text and stop at its end.
    ViewFrame v;
    v.r.AddText("ab\ncd\n");
    v.r.AddText("ef\n");
    ProcessedTextWalk walk;
    walk.referenceCodes = "L";
    walk.firstText = 1;
    walk.tryFollowingTexts = false;
    int32_t opened = -1;
    walk.onOpened = [&](int32_t t) { opened = t; };
    wxString seen;
    EXPECT_EQ(v.r.frame.WalkProcessedTexts(walk,
                                           [&](const ProcessedSymbol& s) {
                                               if (s.code == CODE_ACTUAL_EOF)
                                                   return false;
                                               seen << s.text << s.file;
                                               return true;
                                           }),
              ProcessedTextWalkEnd::Stopped);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen, "e1f1|11");
    // A text that does not open ends the walk at once, without a message.
    walk.firstText = 0;
    v.r.frame.currentProject.urlList[0] = v.r.dir.File("gone.txt");
    int calls = 0;
    EXPECT_EQ(v.r.frame.WalkProcessedTexts(walk, [&](const ProcessedSymbol&) { return ++calls > 0; }),
              ProcessedTextWalkEnd::NoText);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(v.r.host.messages.empty());
}

TEST(TextView, EncodingsConfigAndVocabulary)
{
    ViewFrame v;
    v.r.frame.fontencodings(&v.panes);
    const wxString encodings = v.panes.text;
    long count = 0;
    ASSERT_TRUE(encodings.BeforeFirst(' ').ToLong(&count));
    EXPECT_TRUE(encodings.StartsWith(wxString::Format("%ld Font encodings found\n", count)));
    EXPECT_EQ(static_cast<long>(encodings.Freq('\n')), count + 1);
    EXPECT_EQ(encodings.Lower().find("\tunknown"), wxString::npos);
    EXPECT_EQ(encodings.Lower().find("\tdefault"), wxString::npos);
    EXPECT_NE(encodings.find("\nUTF8\t"), wxString::npos);

    {
        tvltest::ScopedConfig cfg;
        cfg.Store().Write("/alpha", 1L);
        cfg.Store().Write("/beta", "x");
        cfg.Store().Write("/group/inner", 2L);
        v.panes.text.clear();
        v.r.frame.fillconfig(&v.panes);
        EXPECT_EQ(v.panes.text, "3 Config entries found\nalpha\nbeta\ngroup\n");
    }

    project& p = v.r.frame.currentProject;
    p.totalLine = 7;
    for (const char* w : {"Ab", "cd", "", "a|b"})
        p.vocabularyWords.Add(w);
    v.r.frame.fillvocabulary(&v.panes);
    // Sort keys in groups of five; an entry the scanner reads no word from
    // is listed without one.
    EXPECT_EQ(v.panes.html,
              "Ab(Ab) : 00020 00030 00000 00000 00010 00020 00000 00010 00021 <br/>\n"
              "cd(cd) : 00040 00050 00000 00000 00030 00040 00000 00031 00041 <br/>\n"
              "() : <br/>\n"
              "a|b() : <br/>\n");
    EXPECT_EQ(p.totalLine, 7);
}

// --- text file utilities ------------------------------------------------------

TEST(TextFileUtilities, SingleTextReaders)
{
    ViewFrame v;
    v.r.AddText("Ab cd\nef\n");
    v.r.AddText("x&y\n");
    MyFrameCore& f = v.r.frame;
    f.referencePattern = "L";
    f.referencePatternLength = 1;
    wxString out = "old";
    f.ReadFileToText(0, out);
    EXPECT_EQ(out, "<r><s>L</s><v>1</v></r> Ab cd\n<r><s>L</s><v>2</v></r> ef\n");
    f.ReadFileToHtml(1, out);
    EXPECT_EQ(out, "<r><s>L</s><v>1</v></r>x&amp;y|");
    for (int n : {2, -1}) {
        f.ReadFileToText(n, out);
        EXPECT_EQ(out, "") << n;
    }
}

TEST(TextFileUtilities, CharacterDump)
{
    ViewFrame v;
    v.r.AddText(std::string("A\xC3\xA9", 3));
    v.r.AddText(std::string("xy\0z", 4));
    v.r.AddText(std::string(100000, 'q'));
    v.r.AddText(std::string(100001, 'q'));
    project& p = v.r.frame.currentProject;
    p.urlList.Add(v.r.dir.File("none.txt"));
    p.urlEncodings.Add("UTF8");
    v.r.frame.fillfileviewtext(&v.panes);
    wxString q;
    for (int i = 0; i < 100000; ++i)
        q << "q(113,71)";
    EXPECT_EQ(v.panes.text, p.urlList[0] + "\n" + "A(65,41)" + wxString::FromUTF8("\xC3\xA9") +
                                "(233,e9)" + p.urlList[1] + "\nx(120,78)y(121,79)" +
                                p.urlList[2] + "\n" + q + p.urlList[3] + "\n" + q +
                                "etc.etc.etc. more than 100000" + p.urlList[4] + "\n");
    EXPECT_EQ(v.panes.insertionPoint, 0);
}

TEST(TextFileUtilities, CharacterDumpFallbackCarriesOver)
{
    // A text said to be in CP1252 makes that the fallback of the detection;
    // a following text said to be in UTF-8 keeps it.
    ViewFrame v;
    v.r.AddText("\xE9t");
    v.r.AddText("\x80");
    // The system's encoding as the fallback (the table's value -1).
    v.r.AddText("ok");
    project& p = v.r.frame.currentProject;
    p.urlEncodings[0] = "CP1252";
    p.urlEncodings[2] = "SYSTEM";
    const wxFontEncoding before = wxConvAuto::GetFallbackEncoding();
    v.r.frame.fillfileviewtext(&v.panes);
    EXPECT_EQ(v.panes.text, p.urlList[0] + "\n" + wxString::FromUTF8("\xC3\xA9") + "(233,e9)t(116,74)" +
                                p.urlList[1] + "\n" + wxString::FromUTF8("\xE2\x82\xAC") +
                                "(8364,20ac)" + p.urlList[2] + "\no(111,6f)k(107,6b)");
    // No other reader's detection changed.
    EXPECT_EQ(wxConvAuto::GetFallbackEncoding(), before);
}

TEST(TextFileUtilities, Utf16Copy)
{
    tvltest::TempDir dir;
    const wxString in = dir.File("in.txt"), out = dir.File("out.txt");
    // A letter beyond the first plane, a CR LF line, then an empty line that
    // ends the copy.
    ASSERT_TRUE(tvltest::WriteFile(in, "a\xF0\x90\x8C\xB0\xC3\xA9\r\nbc\n\nlost\n"));
    MyFrameCore f;
    ASSERT_TRUE(f.TextFile2UtextFile(out, in));
    const std::string expected("\xFF\xFE"
                               "a\0\x00\xD8\x30\xDF\xE9\0\r\0\n\0"
                               "b\0c\0\r\0\n\0",
                               22);
    EXPECT_EQ(tvltest::ReadFile(out), expected);

    // An input that cannot be read: false, and the old file stays as it was.
    EXPECT_FALSE(f.TextFile2UtextFile(out, dir.File("missing.txt")));
    EXPECT_EQ(tvltest::ReadFile(out), expected);
    EXPECT_FALSE(f.TextFile2UtextFile(dir.File("no/such/folder/out.txt"), in));
}

TEST(TextFileUtilities, PageHeadAndEncodingNames)
{
    auto head = [](const wxString& kind, const wxString& face) {
        wxString s;
        wxStringOutputStream sos(&s);
        wxTextOutputStream text(sos, wxEOL_UNIX, wxConvUTF8);
        MyFrameCore::iframeInjector(text, "<b>cell</b>", "Mono", face, "unused", 72, kind);
        text.Flush();
        return s;
    };
    const wxString line = head("LineConcordance", "Ezra SIL");
    const wxString font =
        "  font-family: \"Ezra SIL\", \"Lucida Console\", \"Courier New\", monospace;\n";
    EXPECT_EQ(line,
              "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
              "<meta name=\"color-scheme\" content=\"light dark\">\n"
              "<meta charset=\"utf-8\">\n"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
              "<meta http-equiv=\"content-type\" content=\"text/html\">\n"
              "<title>TVL5 iframe</title>\n"
              "<style>table {width:100%;}</style>\n"
              "<style>\n.fixed {\n"
              "  font-family: \"Mono\", \"Lucida Console\", \"Courier New\", monospace;\n}\n"
              ".text {\n" + font + "}\n.textR {\n" + font + "text-align:right\n}\n"
              ".R {\ntext-align:right\n}\n</style>\n</head>\n<body>\n"
              "<table border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n"
              "<tr>\n<td class=\"text\"><b>cell</b></td></tr>\n</table>\n"
              "<table border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n"
              "<colgroup>\n<col style=\"width:72pt;\"><col><col></colgroup>\n");
    EXPECT_NE(head("KwicConcordance", "X").find("<style>table {width:100%;table-layout: fixed;}</style>\n"),
              wxString::npos);
    // A face name from a project file cannot end the style sheet.
    EXPECT_EQ(head("KwicIndex", "A\"</style><script>").find("<script>"), wxString::npos);

    struct Case {
        const char* name;
        int32_t encoding;
    };
    for (const Case& c : std::vector<Case>{{"UTF8", wxFONTENCODING_UTF8},
                                           {"CP1253", wxFONTENCODING_CP1253},
                                           {"SYSTEM", -1},
                                           {"utf8", -1},
                                           {"nothing", -1}})
        EXPECT_EQ(MyFrameCore::string2encoding(c.name), c.encoding) << c.name;
}
