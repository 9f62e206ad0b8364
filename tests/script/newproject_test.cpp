// The `new` command and the font encoding of an alphabet's hint: a project
// built and saved without a window, refused reference rows, the run's end
// when the editor is not confirmed, and the round trip of the project
// editor's script form.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "core/myframecore.h"
#include "script/scriptwindow.h"
#include "support/testenv.h"

namespace {

struct Fixture {
    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    tvltest::RecordingScriptWindow window;
    MyFrameCore frame{&host};
    wxString cwd = wxGetCwd();
    Fixture()
    {
        frame.InitCoreState();
        frame.scriptWindow = &window;
    }
    ~Fixture() { wxSetWorkingDirectory(cwd); }
    wxString File(const char* name, const std::string& body)
    {
        const wxString path = dir.File(name);
        EXPECT_TRUE(tvltest::WriteFile(path, body));
        return path;
    }
    // Runs a script from the fixture's folder, as Tools > Run does.
    void Run(const std::string& body)
    {
        frame.Evaluate(File("s.tvx", "<tvx>" + body + "</tvx>"), true, true);
    }
};

} // namespace

TEST(NewProject, HintsNameTheFontEncoding)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"ISO8859_15 Latin-9", 15}, {"iso8859_1", 1},   {"cp1251", 32}, {"KOI8_U", 18},
        {"koi8_r", 17},             {"System font", -1}, {"nothing", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MyFrameCore::hint2fontencoding(c.first), c.second) << c.first;
}

TEST(NewProject, BuildsAndSavesAProjectThatOpens)
{
    Fixture f;
    f.File("one.txt", "alpha beta <L 7> gamma\nbeta\n");
    f.File("two.txt", "delta\n");
    f.Run("<new project='Made.txt' paths='FULL'>"
          "<filepath>one.txt</filepath><FilePath enc='CP1252'>two.txt</FilePath>"
          "<filepath>one.txt</filepath><filepath></filepath>"
          "<facename>DejaVu Sans Mono</facename><size>10.5</size><bold>TRUE</bold>"
          "<italic>yes</italic><fontname>Ignored</fontname>"
          "<referoption>type1</referoption>"
          "<symbol>B</symbol><maxlength>3</maxlength><value>Book</value><meaning>book</meaning>"
          "<symbol></symbol><value>x</value><meaning>x</meaning>"
          "<symbol>\xCE\xB1</symbol><value>y</value><meaning>y</meaning>"
          "<row><symbol>C</symbol><maxlength>2</maxlength><value>Ch</value>"
          "<meaning>chapter</meaning></row>"
          "</new><echo>after</echo>");
    const wxString made = f.dir.Path() + "/Made.tvl";
    ASSERT_TRUE(wxFileExists(made));
    ASSERT_EQ(f.window.calls.size(), 1u);
    EXPECT_EQ(f.window.calls[0], "made " + made);

    // The rows without a slot are refused; the run goes on.
    const wxArrayString& m = f.frame.scriptMessages;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_TRUE(m[0].StartsWith("Reference row 2 refused"));
    EXPECT_TRUE(m[1].StartsWith("Reference row 3 refused"));
    EXPECT_EQ(m[2], "after");

    project& p = f.frame.currentProject;
    ASSERT_EQ(p.urlList.size(), 2u);
    EXPECT_EQ(p.urlList[0], f.dir.Path() + "/one.txt");
    EXPECT_EQ(p.urlEncodings[1], "CP1252");
    EXPECT_EQ(p.title, "Made");
    ASSERT_TRUE(p.font);
    EXPECT_EQ(p.font->faceName, "DejaVu Sans Mono");
    EXPECT_EQ(p.font->pointSize, 10);
    EXPECT_EQ(p.font->weight, FontDesc::WeightBold);
    EXPECT_EQ(p.font->style, FontDesc::StyleNormal);
    EXPECT_EQ(p.refValue[static_cast<int>('B')], "Book");
    EXPECT_EQ(p.refMeaning[static_cast<int>('C')], "chapter");
    EXPECT_EQ(p.wordCount, 5);

    // The file it wrote opens as a project.
    MyFrameCore other;
    other.InitCoreState();
    ASSERT_TRUE(other.GetTvlFile(made));
    EXPECT_EQ(other.currentProject.urlList.size(), 2u);
}

TEST(NewProject, WithoutEnglishOrConfirmationTheRunEnds)
{
    Fixture f;
    const wxArrayString names = *f.frame.schemeNames;
    f.frame.schemeNames->clear();
    f.Run("<new/><echo>never</echo>");
    ASSERT_EQ(f.frame.scriptMessages.size(), 1u);
    EXPECT_EQ(f.frame.scriptMessages[0],
              "Can't find alphabet named English No alphabets found - no tvl5.dat file ?");
    *f.frame.schemeNames = names;

    f.frame.currentProject.refValue[static_cast<int>('B')] = "Book";
    f.Run("<new mode='SHOW'><symbol>B</symbol><value>x</value><meaning>y</meaning></new>"
          "<echo>never</echo>");
    // Not confirmed: the open project keeps its references.
    EXPECT_EQ(f.frame.currentProject.refValue[static_cast<int>('B')], "Book");
    EXPECT_TRUE(f.frame.scriptMessages.empty());
    f.Run("<new mode='ShoW'/><echo>never</echo>");
    ASSERT_EQ(f.frame.scriptMessages.size(), 1u);
    EXPECT_EQ(f.frame.scriptMessages[0], "terminating the script");
    EXPECT_FALSE(wxFileExists(f.dir.Path() + "/Project1.tvl"));

    f.window.confirm = true;
    f.window.calls.clear();
    f.Run("<new mode='show'/><echo>goes on</echo>");
    ASSERT_EQ(f.window.calls.size(), 1u);
    EXPECT_EQ(f.window.calls[0], "editor");
    EXPECT_EQ(f.frame.scriptMessages.Last(), "goes on");
}

TEST(NewProject, TheEditorsScriptFormGivesBackTheSameProject)
{
    Fixture f;
    f.File("one.txt", "alpha beta\n");
    f.File("two.txt", "gamma\n");
    f.Run("<new project='Orig.tvl'><filepath enc='ISO8859_7'>one.txt</filepath>"
          "<filepath>two.txt</filepath><url enc='CP1252'>http://127.0.0.1:9/page.html</url>"
          "<facename>DejaVu Serif</facename><buildvocabcheck></buildvocabcheck>"
          "<capitaloption>separate</capitaloption><eol>|</eol>"
          "<symbol>B</symbol><maxlength>0</maxlength><value>Book</value><meaning>b</meaning>"
          "</new>");
    project original = f.frame.currentProject;
    ASSERT_EQ(original.urlList.size(), 3u);
    const wxString form = f.dir.File("copy.tvx");
    ASSERT_TRUE(f.frame.Data2XMLscript(original, form, false, 0));

    // Run in a folder of its own, so the project it names is written there.
    const wxString sub = f.dir.File("sub");
    wxMkdir(sub);
    ASSERT_TRUE(wxCopyFile(form, sub + "/copy.tvx"));
    f.frame.Evaluate(sub + "/copy.tvx", true, true);
    EXPECT_TRUE(wxFileExists(sub + "/Orig.tvl"));
    const project& back = f.frame.currentProject;
    EXPECT_EQ(back.urlList, original.urlList);
    EXPECT_EQ(back.urlEncodings, original.urlEncodings);
    ASSERT_TRUE(back.font);
    EXPECT_EQ(back.font->faceName, "DejaVu Serif");
    EXPECT_EQ(back.fontName, original.fontName);
    EXPECT_EQ(back.capitalOptionMerge, original.capitalOptionMerge);
    EXPECT_EQ(back.eol, original.eol);
    EXPECT_EQ(back.buildVocabCheck, original.buildVocabCheck);
    EXPECT_EQ(back.refValue[static_cast<int>('B')], "Book");
    EXPECT_EQ(back.title, original.title);
}

// Values the script form once lost: a title holding "/" (it became a
// folder and a shorter title), blanks, tabs and line ends at a value's
// ends, a control character and U+FFFE (either made the script unreadable),
// an alphabet row equal to the written defaults (left out, and read back as
// the English alphabet's).
TEST(NewProject, TheScriptFormKeepsEveryValueAndATitleNeverBecomesAPath)
{
    Fixture f;
    f.File("one.txt", "alpha beta\n");
    f.Run("<new project='Orig.tvl'><filepath>one.txt</filepath></new>");
    project original = f.frame.currentProject;
    ASSERT_EQ(original.urlList.size(), 1u);
    const wxString odd = wxString::FromUTF8(" \t") + wxUniChar(0x1) + wxUniChar(0xFFFE) + "x\r\n";
    struct Case {
        const char* what;
        wxString title, marker, value;
    } cases[] = {
        {"a slash in the title", "Notes 1/2", "|", "Book"},
        {"blanks and line ends at the ends", "  Notes\t", " ", "\n two \r\n"},
        {"a control character and U+FFFE", wxString("T") + wxUniChar(0x7) + "\\x", odd, odd},
        {"a title of dots", "..", "//", "]]>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        project p = original;
        p.title = c.title;
        p.eol = c.marker;
        p.join = c.marker;
        p.beginComment = c.value;
        // The rows the script form takes for defaults, which are not the
        // English alphabet's.
        p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-'";
        p.smaller = "abcdefghijklmnopqrstuvwxyz-'";
        p.codings = wxString('1', 26) + "33";
        p.refsUsed[static_cast<int>('B')] = 1;
        p.refValue[static_cast<int>('B')] = c.value;
        p.refMeaning[static_cast<int>('B')] = c.marker;
        const wxString sub = f.dir.File(wxString::Format("run%d", n++));
        ASSERT_TRUE(wxMkdir(sub));
        ASSERT_TRUE(f.frame.Data2XMLscript(p, sub + "/form.tvx", false, 0)) << c.what;
        f.frame.Evaluate(sub + "/form.tvx", true, true);
        EXPECT_TRUE(f.frame.scriptMessages.empty()) << c.what << ": " << f.frame.scriptMessages[0];
        const project& back = f.frame.currentProject;
        EXPECT_EQ(back.title, c.title) << c.what;
        EXPECT_EQ(back.eol, c.marker) << c.what;
        EXPECT_EQ(back.join, c.marker) << c.what;
        EXPECT_EQ(back.beginComment, c.value) << c.what;
        EXPECT_EQ(back.capital, p.capital) << c.what;
        EXPECT_EQ(back.smaller, p.smaller) << c.what;
        EXPECT_EQ(back.codings, p.codings) << c.what;
        EXPECT_EQ(back.refValue[static_cast<int>('B')], c.value) << c.what;
        EXPECT_EQ(back.refMeaning[static_cast<int>('B')], c.marker) << c.what;
        EXPECT_EQ(back.urlList, original.urlList) << c.what;
        // The project file is made in the script's own folder, under a
        // name of one path component.
        wxArrayString made;
        wxDir::GetAllFiles(sub, &made, "*.tvl", wxDIR_FILES | wxDIR_DIRS);
        ASSERT_EQ(made.size(), 1u) << c.what;
        EXPECT_EQ(wxFileName(made[0]).GetPath(), sub) << c.what;
    }
}
