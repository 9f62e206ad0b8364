// The project editor's engine half: the check before a build, the build of
// the project record and its summary, saving by extension, the encoding
// choices and the file preview.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "dialogs/encodingchoices.h"
#include "dialogs/projectbuild.h"
#include "support/testenv.h"

namespace {

// Makes a wxString from UTF-8 bytes, whatever the locale of the machine running the tests.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// Gives a complete set of editor values for the given texts, so that a test changes only the
// fields it is about.
ProjectEditorValues Values(const wxArrayString& texts)
{
    ProjectEditorValues v;
    v.title = "Demo";
    v.texts = texts;
    // Encodings run parallel to the texts, one for each, under the same index.
    for (size_t k = 0; k < texts.size(); ++k)
        v.encodings.Add("UTF8");
    v.faceName = "DejaVu Sans Mono";
    // Each call makes its own font, so values from two calls do not share one.
    v.font = std::make_shared<FontDesc>();
    v.font->faceName = v.faceName;
    v.fontEncoding = 1;
    v.alphabet = "English";
    v.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-'";
    v.smaller = "abcdefghijklmnopqrstuvwxyz-'";
    // One coding for each place of the alphabet strings: 26 letters get "1", the hyphen and the
    // apostrophe get "3", which makes 28 in all three strings.
    v.codings = wxString('1', 26) + "33";
    v.hint = "ISO8859_1 ";
    v.notes = "Latin ";
    return v;
}

// The members' order matters: the frame is given a pointer to the host, so the host must be built
// before it and destroyed after it. The frame is initialised in the constructor, and each test has
// its own folder.
struct Fixture {
    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    MyFrameCore frame{&host};
    Fixture() { frame.InitCoreState(); }
    wxString Text(const char* name, const std::string& bytes)
    {
        const wxString path = dir.File(name);
        // EXPECT is used because a failing ASSERT returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(tvltest::WriteFile(path, bytes));
        return path;
    }
};

} // namespace

// Only the first problem is reported: with title and texts both missing, the title is asked for.
// An empty string means the build may go ahead.
TEST(ProjectEditorCheck, TitleFirstThenTexts)
{
    ProjectEditorValues v;
    EXPECT_EQ(ProjectEditorProblem(v), "Please supply a title for this project");
    v.title = "   "; // blanks count as a title
    EXPECT_EQ(ProjectEditorProblem(v), "No files in the project");
    v.texts.Add("/a.txt");
    EXPECT_EQ(ProjectEditorProblem(v), "");
}

// The ten characters between the letters a to k, a tab among them, each become an underscore.
// Outer blanks and leading dots are dropped, while a comma, inner blanks and Greek letters stay.
// If nothing is left, the name is Project1.
TEST(ProjectEditorCheck, FileNameProposedForATitle)
{
    const struct {
        const char *title, *name;
    } cases[] = {
        {"Project1", "Project1.tvl"},
        {"  Caesar, Gallic War  ", "Caesar, Gallic War.tvl"},
        {"a/b\\c:d*e?f\"g<h>i|j\tk", "a_b_c_d_e_f_g_h_i_j_k.tvl"},
        {"..hidden", "hidden.tvl"},
        {"\xce\x9a\xce\xb1\xcf\x84\xe1\xbd\xb0 \xce\x99\xcf\x89\xce\xac\xce\xbd\xce\xbd\xce\xb7\xce\xbd",
         "\xce\x9a\xce\xb1\xcf\x84\xe1\xbd\xb0 \xce\x99\xcf\x89\xce\xac\xce\xbd\xce\xbd\xce\xb7\xce\xbd.tvl"},
        {"   ", "Project1.tvl"},
        {"...", "Project1.tvl"},
    };
    // The names are compared as UTF-8 bytes, so the Greek title is checked without passing through
    // the locale's encoding.
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFileNameForTitle(wxString::FromUTF8(c.title)).utf8_string(), c.name)
            << c.title;
    // A long title is cut to 100 characters.
    EXPECT_EQ(ProjectFileNameForTitle(wxString('x', 300)), wxString('x', 100) + ".tvl");
}

TEST(ProjectEditorCheck, SameValuesComparesFontsByWhatTheyDescribe)
{
    ProjectEditorValues a, b;
    a.font = std::make_shared<FontDesc>();
    b.font = std::make_shared<FontDesc>();
    // The two fonts are separate objects with equal contents, so comparing the pointers would give
    // false here.
    EXPECT_TRUE(SameEditorValues(a, b));
    b.font->pointSize = 14;
    EXPECT_FALSE(SameEditorValues(a, b));
    // Assigning a to b undoes the last change, so each comparison below differs in just one field.
    // It also makes both share one font.
    b = a;
    b.texts.Add("/a.txt");
    EXPECT_FALSE(SameEditorValues(a, b));
    b = a;
    b.eol = "//";
    EXPECT_FALSE(SameEditorValues(a, b));
}

// Follows one build from the editor's values to the filled record, its counts and the summary
// line.
TEST(ProjectRecordBuild, FillsTheRecordBuildsTheVocabularyAndSummarises)
{
    Fixture t;
    wxArrayString texts;
    texts.Add(t.Text("a.txt", "The cat, the dog.\nA bird \xC3\xA9t\xC3\xA9 #\n"));
    texts.Add(t.Text("b.txt", "cat\n"));
    ProjectEditorValues v = Values(texts);
    v.encodings[1] = "CP1252";
    // An empty end-of-line mark does not stay empty: the record gets a single blank.
    v.eol = "";
    v.commentsOn = true;
    project& p = t.frame.currentProject;
    // A reference with a value counts as used after the build, so B becomes 1. Q has no value and
    // its old 1 goes back to 0. L becomes 1 without being set here.
    p.refValue['B'] = "Gen";
    p.refsUsed['Q'] = 1; // stale: cleared by the build

    const wxString summary = BuildProjectRecord(t.frame, v, p);

    EXPECT_EQ(p.title, "Demo");
    EXPECT_EQ(p.urlCount, 2);
    EXPECT_EQ(p.urlEncodings[1], "CP1252");
    EXPECT_EQ(p.eol, " ");
    EXPECT_EQ(p.rmContext, "1");
    EXPECT_TRUE(p.commentsOn);
    EXPECT_EQ(p.map, "0123456");
    EXPECT_EQ(p.charset, 0);
    // The record takes over the pointer, so it and the editor values then share one font object.
    EXPECT_EQ(p.font, v.font);
    // Two lines from a.txt and one from b.txt.
    EXPECT_EQ(p.totalLineCount, 3);
    EXPECT_GT(p.wordCount, 0);
    // The counts come from the record itself, so this checks the wording and not how many words
    // the scanner finds. The casts make the arguments match %ld.
    EXPECT_EQ(summary, wxString::Format("2 files, 3 lines, %ld words, %ld word vocabulary",
                                        static_cast<long>(p.wordCount),
                                        static_cast<long>(p.vocabCount)));
    EXPECT_EQ(p.refsUsed['L'], 1);
    EXPECT_EQ(p.refsUsed['B'], 1);
    EXPECT_EQ(p.refsUsed['Q'], 0);
    // Characters of the texts the alphabet does not hold, once each, in
    // code-point order.
    EXPECT_EQ(p.others, U(" #,.é"));
    // Only the year is looked for, which leaves the layout of the date free.
    EXPECT_TRUE(p.date.Find(wxString::Format("%d", wxDateTime::Now().GetYear())) != wxNOT_FOUND);
}

// Each count chooses its own singular or plural. With the flag set, a ">" goes before the
// vocabulary count.
TEST(ProjectRecordBuild, SummaryForms)
{
    project p;
    p.urlCount = 1;
    p.totalLineCount = 1;
    p.wordCount = 1;
    p.vocabCount = 1;
    EXPECT_EQ(ProjectSummary(p, false), "1 file, 1 line, 1 word, 1 word vocabulary");
    EXPECT_EQ(ProjectSummary(p, true), "1 file, 1 line, 1 word, >1 word vocabulary");
    p.urlCount = 2;
    // With no words the summary stops after the files, although the line and vocabulary counts are
    // still 1.
    p.wordCount = 0;
    EXPECT_EQ(ProjectSummary(p, false), "2 files");
}

// The text does not exist, so an attempt to read it could show as a message; the build without a
// vocabulary gives none.
TEST(ProjectRecordBuild, WithoutVocabularyNoTextIsRead)
{
    Fixture t;
    wxArrayString texts;
    texts.Add(t.dir.File("missing.txt"));
    ProjectEditorValues v = Values(texts);
    v.buildVocabulary = false;
    const wxString summary = BuildProjectRecord(t.frame, v, t.frame.currentProject);
    EXPECT_EQ(summary, "1 file");
    EXPECT_TRUE(t.host.messages.empty());
}

// Saves one record under several names and tells the writer used by the first bytes of the file.
// "PK" is how a zip archive begins.
TEST(ProjectSave, TheExtensionPicksTheWriterExactly)
{
    Fixture t;
    wxArrayString texts;
    texts.Add(t.Text("a.txt", "one word\n"));
    ProjectEditorValues v = Values(texts);
    project& p = t.frame.currentProject;
    // The build fills the record first, because SaveProjectAs writes the record and not the
    // editor's values.
    BuildProjectRecord(t.frame, v, p);
    struct Case {
        const char* name;
        const char* starts;
    } cases[] = {
        {"p.tvl", "<?xml"},
        {"p.zip", "PK"},
        {"p.tvx", "<tvx>"},
        {"P.ZIP", "<?xml"}, // the test is exact: a project file
        {"p.Tvx", "<?xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = t.dir.File(c.name);
        ASSERT_TRUE(SaveProjectAs(t.frame, p, path));
        EXPECT_EQ(tvltest::ReadFile(path).substr(0, strlen(c.starts)), c.starts);
    }
    // The project file reads back with its text.
    ASSERT_TRUE(t.frame.GetTvl5XmlDocument(t.dir.File("p.tvl")));
    EXPECT_EQ(t.frame.currentProject.urlList[0], texts[0]);
    EXPECT_EQ(t.frame.currentProject.title, "Demo");
}

// A build changes more than the project record: the letter table and the scanner program live
// outside it. The test builds one project, builds and saves another on top, and expects all of it
// back.
TEST(ProjectSave, ATrialBuildLeavesTheOpenProjectAsItWas)
{
    Fixture t;
    wxArrayString texts;
    texts.Add(t.Text("a.txt", "alpha beta\n"));
    BuildProjectRecord(t.frame, Values(texts), t.frame.currentProject);
    // Copies of the record, the letter table and the program are taken here, since the trial build
    // works on the originals.
    const project before = t.frame.currentProject;
    const FreqHashMap letters = freqhashmapSLet;
    const wxString program = t.frame.scannerProgram;

    wxArrayString other;
    other.Add(t.Text("b.txt", "gamma delta epsilon zzz\n"));
    ProjectEditorValues v = Values(other);
    // Three letters instead of the 28 places of the first build, so anything left over from the
    // trial would show in the comparisons.
    v.capital = "ABC";
    v.smaller = "abc";
    v.codings = "111";
    {
        // The snapshot is taken before the trial build and restored after the save. The project
        // record is kept and put back separately beside it.
        EngineStateSnapshot snapshot(t.frame);
        project kept = t.frame.currentProject;
        BuildProjectRecord(t.frame, v, t.frame.currentProject);
        ASSERT_TRUE(SaveProjectAs(t.frame, t.frame.currentProject, t.dir.File("trial.tvl")));
        t.frame.currentProject = kept;
        snapshot.Restore();
    }
    EXPECT_EQ(t.frame.currentProject.urlList, before.urlList);
    EXPECT_EQ(t.frame.currentProject.vocabularyWords, before.vocabularyWords);
    EXPECT_EQ(freqhashmapSLet, letters);
    EXPECT_EQ(t.frame.scannerProgram, program);
    // Restoring the state does not take away the file that the trial wrote.
    EXPECT_TRUE(wxFileExists(t.dir.File("trial.tvl")));
}

// The application's lists have 100 rows and the ten names checked below are left out, which gives
// 90.
TEST(EncodingChoices, SkipsUnknownAndDefaultDescriptions)
{
    Tvl5AppCore& app = GetAppCore();
    wxArrayString names, descriptions;
    EncodingChoices(app.encodingDescriptions, names, descriptions);
    EXPECT_EQ(names.size(), 90u);
    for (const char* skipped : {"SYSTEM", "DEFAULT", "ISO8859_MAX", "ALTERNATIVE", "BULGARIAN",
                                "CP850", "CP852", "CP855", "CP12_MAX", "MAX"})
        EXPECT_EQ(names.Index(skipped), wxNOT_FOUND) << skipped;
    // The order of the rows is kept: SYSTEM in row 0 is dropped, so ISO8859_1 comes first, and the
    // last row stays last.
    EXPECT_EQ(names[0], "ISO8859_1");
    EXPECT_EQ(names.Last(), "VIETNAMESE");
    EXPECT_NE(names.Index("SHIFT_JIS"), wxNOT_FOUND);
    EXPECT_NE(names.Index("UTF8"), wxNOT_FOUND);
}

TEST(EncodingPreview, LinesInTheChosenEncoding)
{
    tvltest::TempDir dir;
    const wxString path = dir.File("t.txt");
    // The file mixes three line ends: CR LF counts as one break, and a lone CR or LF as one each.
    // The last line has no end and still counts, which makes four.
    ASSERT_TRUE(tvltest::WriteFile(path, "caf\xE9\r\nna\xEFve\rthird\nlast"));
    wxArrayString l = PreviewLines(path, "CP1252", 10);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], U("café"));
    EXPECT_EQ(l[1], U("naïve"));
    EXPECT_EQ(l[3], "last");
    // The last argument caps the number of lines, so 2 gives only the first two.
    EXPECT_EQ(PreviewLines(path, "CP1252", 2).size(), 2u);
    // The same byte E9 is read through another table: an iota in ISO8859_7, an e with acute in
    // CP1252 and CP1258.
    EXPECT_EQ(PreviewLines(path, "ISO8859_7", 1)[0], U("caf\u03B9"));
    EXPECT_EQ(PreviewLines(path, "CP1258", 1)[0], U("caf\u00E9"));
    // A file that cannot be opened gives no lines, just as an empty one does.
    EXPECT_TRUE(PreviewLines(dir.File("none.txt"), "UTF8", 4).empty());
    ASSERT_TRUE(tvltest::WriteFile(path, ""));
    EXPECT_TRUE(PreviewLines(path, "UTF8", 4).empty());
}

// The arguments are the number of rows, the row dragged and the row it is dropped on; the result
// lists the old row numbers in their new order.
TEST(TextsListDrop, NewOrders)
{
    using V = std::vector<size_t>;
    // Row 3 goes in front of row 1, giving 0, 3, 1, 2, 4.
    EXPECT_EQ(DropOrder(5, 3, 1), (V{0, 3, 1, 2, 4}));
    // Moving down also puts it in front of the target: row 1 lands before row 3, not after it.
    EXPECT_EQ(DropOrder(5, 1, 3), (V{0, 2, 1, 3, 4}));
    // A target of -1 stands for the space below the list and moves the row to the end.
    EXPECT_EQ(DropOrder(5, 1, -1), (V{0, 2, 3, 4, 1}));
    EXPECT_EQ(DropOrder(5, 2, 2), (V{0, 1, 2, 3, 4}));
    // A row number that is not one of the list's rows changes nothing.
    EXPECT_EQ(DropOrder(3, 7, 0), (V{0, 1, 2}));
    // Unlike a target of -1, a negative number for the dragged row has no meaning of its own, so
    // the order stays.
    EXPECT_EQ(DropOrder(3, -4, 1), (V{0, 1, 2}));
    EXPECT_EQ(DropOrder(3, 0, 9), (V{0, 1, 2}));
}
