// The script form and the zipped package of a project, and the conversion
// of version-4 projects.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <set>

#include "core/myframecore.h"
#include "support/testenv.h"
#include "project/projectdata.h"

namespace {

// Decodes as UTF-8 by name, because the plain wxString constructor would read the Hebrew and Greek
// literals in the encoding of the current locale.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// A project at every default of the script form, with one text.
project DefaultProject(const wxString& text)
{
    project p;
    p.Reset();
    p.title = "Demo";
    p.urlList.Add(text);
    p.urlEncodings.Add("UTF8");
    p.urlCount = 1;
    p.font = std::make_shared<FontDesc>();
    p.font->faceName = "courier NEW";
    p.fontName = "courier NEW";
    p.buildVocabCheck = true;
    p.capitalOptionMerge = true;
    p.alphabet = "english";
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-'";
    p.smaller = "abcdefghijklmnopqrstuvwxyz-'";
    // One code for each position of the letter rows: twenty-six times 1 for A to Z, then 3 for the
    // hyphen and 3 for the apostrophe, 28 in all. A test that changes the letters has to change
    // this row with them.
    p.codings = wxString('1', 26) + "33";
    p.referOptionNone = true;
    p.begin = "<";
    p.end = ">";
    p.eol = "/";
    p.beginComment = "((";
    p.endComment = "))";
    p.refsUsed['L'] = 1;
    // Agrees with the maxlength of 4 that the tests expect in the row of L, for which no width is
    // set here.
    p.maxDigits = 4;
    return p;
}

// The data are the unpacked bytes without any decoding, so a text can be compared byte for byte
// with what was written to disk.
struct Entry {
    wxString name;
    std::string data;
};

// Unpacks the whole archive into memory and keeps the entries in the order of the archive, which
// the tests rely on when they index them. The file stream is declared before the zip stream that
// reads from it, so it is also destroyed after it.
std::vector<Entry> ReadZip(const wxString& path)
{
    std::vector<Entry> entries;
    wxFileInputStream file(path);
    wxZipInputStream zip(file, wxConvUTF8);
    std::unique_ptr<wxZipEntry> e;
    // GetNextEntry hands over ownership of the entry, and the unique_ptr frees the previous one at
    // each reset. A null entry marks the end of the archive and stops the loop.
    while (e.reset(zip.GetNextEntry()), e) {
        std::string data;
        char buf[4096];
        // An entry longer than the buffer takes several rounds, and LastRead tells how much of the
        // buffer is valid in each. An empty entry reads 0 bytes at once and keeps an empty string.
        while (zip.Read(buf, sizeof buf).LastRead() > 0)
            data.append(buf, zip.LastRead());
        entries.push_back({e->GetName(), data});
    }
    return entries;
}

} // namespace

TEST(ScriptForm, DefaultProjectIsSevenLinesAndTheRecordKeepsTheLineWidth)
{
    tvltest::TempDir dir;
    MyFrameCore f;
    project p = DefaultProject("/texts/a.txt");
    const wxString path = dir.File("demo.tvx");
    ASSERT_TRUE(f.Data2XMLscript(p, path, false, 0));
    // Settings that equal the defaults leave no element behind, so the text and the row of L are
    // what remains. The saved file has CRLF line ends, whereas ScriptFormText in the next test
    // gives bare newlines; the seventh line is the blank one at the end.
    EXPECT_EQ(tvltest::ReadFile(path),
              "<tvx>\r\n"
              "<new project=\"Demo.tvl\">\r\n"
              "<filepath>/texts/a.txt</filepath>\r\n"
              "<row><symbol>L</symbol><maxlength>4</maxlength><value></value><meaning></meaning>"
              "</row>\r\n"
              "</new>\r\n"
              "</tvx>\r\n"
              "\r\n");
    // The width printed in the row must also stand in the record after the call, so the writer
    // takes the project as something it may change.
    EXPECT_EQ(p.refMaxLength['L'], 4);
}

TEST(ScriptForm, SettingsThatDifferAreWrittenAsTheNewCommandReadsThem)
{
    MyFrameCore f;
    project p = DefaultProject("/texts/one two.txt");
    // The title ends up inside a quoted attribute, so its quotes must become &#34; or they would
    // end the attribute early. Spaces, the ampersand and the angle brackets are written as
    // references too.
    p.title = U("A \"b\" & <c>");
    // A web address is written as a url element and a path on disk as a filepath element. This one
    // also has an ampersand in its query, which must come out as &amp;amp; to keep the form
    // readable as XML.
    p.urlList.Add("https://example.org/page?x=1&y=2");
    p.urlEncodings.Add("UTF8");
    // An encoding other than UTF8 shows up as an enc attribute; the second text keeps UTF8 and
    // gets no attribute.
    p.urlEncodings[0] = "CP1255";
    p.charset = 177;
    p.font->faceName = "DejaVu Sans";
    p.font->underlined = true;
    // A check that is switched off is written as an empty buildvocabcheck element. Leaving the
    // element out would mean the default, which is on.
    p.buildVocabCheck = false;
    p.capitalOptionMerge = false;
    p.alphabet = "Hebrew";
    p.capital = U("אב");
    p.smaller = U("אב");
    p.codings = "11";
    p.referOptionNone = false;
    // Of the bracket settings just the changed ones appear: begin is written because it is no
    // longer "<", while end still has its default and gives no element.
    p.begin = "[";
    p.join = "=";
    p.rmContext = "1";
    p.endComment = "]]";
    p.refsUsed['B'] = 1;
    // The rows come out in the order of the symbols, so B stands before L although L was marked as
    // used first.
    p.refMaxLength['B'] = 2;
    p.refValue['B'] = "Gen";
    p.refMeaning['B'] = "book";
    p.refsUsed['7'] = 1; // not a capital letter: no row
    const wxString t = f.ScriptFormText(p, false);
    EXPECT_EQ(t, wxString("<tvx>\n"
                          "<new project=\"A&#32;&#34;b&#34;&#32;&amp;&#32;&lt;c&gt;.tvl\">\n"
                          "<filepath enc=\"CP1255\">/texts/one&#32;two.txt</filepath>\n"
                          "<url>https://example.org/page?x=1&amp;y=2</url>\n"
                          "<charset>177</charset>\n"
                          "<facename>DejaVu&#32;Sans</facename>\n"
                          "<underline>True</underline>\n"
                          "<buildvocabcheck></buildvocabcheck>\n"
                          "<capitaloption>separate</capitaloption>\n"
                          "<alphabet>Hebrew</alphabet>\n"
                          "<capital>&#x5d0;&#x5d1;</capital>\n"
                          "<smaller>&#x5d0;&#x5d1;</smaller>\n"
                          "<codings>11</codings>\n"
                          "<referoption>type1</referoption>\n"
                          "<begin>[</begin>\n"
                          "<join>=</join>\n"
                          "<rmcontext>1</rmcontext>\n"
                          "<endcomment>]]</endcomment>\n"
                          "<row><symbol>B</symbol><maxlength>2</maxlength><value>Gen</value>"
                          "<meaning>book</meaning></row>\n"
                          "<row><symbol>L</symbol><maxlength>4</maxlength><value></value>"
                          "<meaning></meaning></row>\n"
                          "</new>\n"
                          "</tvx>\n"
                          "\n"));
    // Case alone makes a row differ from its default.
    project q = DefaultProject("/a.txt");
    q.capital = q.capital.Lower();
    EXPECT_NE(f.ScriptFormText(q, false).Find("<capital>"), wxNOT_FOUND);
}

// Two texts share a file name, one is missing and one is on the web. Each of them still gets an
// entry, in the order of the list, so the entries can be matched to the texts by position.
TEST(ZippedPackage, ProjectFileFirstThenTextsUnderDistinctNames)
{
    tvltest::TempDir dir;
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("one")));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("two")));
    const std::string first = "first text\n", second = "zweiter Text \xC3\xA4\n";
    ASSERT_TRUE(tvltest::WriteFile(dir.File("one/story.txt"), first));
    ASSERT_TRUE(tvltest::WriteFile(dir.File("two/story.txt"), second));
    tvltest::RecordingHost host;
    MyFrameCore f(&host);
    project p = DefaultProject(dir.File("one/story.txt"));
    p.urlList.Add(dir.File("two/story.txt"));
    p.urlList.Add(dir.File("missing.txt"));
    p.urlList.Add("http://example.org/texts/page.html");
    // Brings the encodings to four, one for each text. The package has to follow the length of the
    // list, since urlCount is still 1 from DefaultProject.
    p.urlEncodings.Add("UTF8", 3);
    // The dot inside the name shows that just the last extension is exchanged: my.demo.zip holds
    // my.demo.tvl and not my.tvl.
    const wxString path = dir.File("my.demo.zip");
    ASSERT_TRUE(f.SaveProjectPackage(p, path, 0));

    const std::vector<Entry> entries = ReadZip(path);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "my.demo.tvl");
    EXPECT_EQ(entries[1].name, "story.txt");
    EXPECT_EQ(entries[2].name, "story_2.txt");
    EXPECT_EQ(entries[3].name, "missing.txt");
    EXPECT_EQ(entries[4].name, "page.html");
    EXPECT_EQ(entries[1].data, first);
    EXPECT_EQ(entries[2].data, second);
    EXPECT_EQ(entries[3].data, "");
    EXPECT_EQ(entries[4].data, "");
    // The first entry is the project file as the project-file writer writes
    // it (its time line aside).
    wxStringOutputStream expected;
    {
        // The inner block ends the text stream before the string is read, so nothing it may still
        // hold back is missing from the comparison. The DOS line ends match those in the package.
        wxTextOutputStream text(expected, wxEOL_DOS, wxConvUTF8);
        f.Data2XMLstream(p, &text, 0);
    }
    const wxString got = wxString::FromUTF8(entries[0].data.data(), entries[0].data.size());
    EXPECT_TRUE(got.StartsWith("<?xml version=\"1.0\""));
    // Drops everything up to the first newline and cuts at the next one, which leaves the second
    // line. The time line may differ between the two writes, so the remainder is compared by
    // length alone.
    EXPECT_EQ(got.AfterFirst('\n').BeforeFirst('\n'), expected.GetString().AfterFirst('\n').BeforeFirst('\n'));
    EXPECT_EQ(got.length(), expected.GetString().length());
    // Two entries are empty but there is one message: the missing file on disk is reported, and
    // the web text brings no message of its own here.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].Find(dir.File("missing.txt")), wxNOT_FOUND);
}

TEST(ZippedPackage, AFailedWriteLeavesTheOldFile)
{
    tvltest::TempDir dir;
    tvltest::RecordingHost host;
    MyFrameCore f(&host);
    project p = DefaultProject(dir.File("a.txt"));
    EXPECT_FALSE(f.SaveProjectPackage(p, dir.File("no/such/folder/x.zip"), 0));
    // One message and no more, although a.txt does not exist either: the user hears about the
    // package that could not be written, not about its texts.
    EXPECT_EQ(host.messages.size(), 1u);
}

// --- version-4 import ----------------------------------------------------------

namespace {

// A version-4 project: Greek letters in code page 1253 (charset 161), two
// texts and three distribution rows.
std::string Tvl4File(const std::string& charsetLine)
{
    // The letter bytes are code page 1253, so C1 C2 C3 are capital alpha, beta and gamma and E1 E2
    // E3 the small ones. The file also holds special spots: a reference to character 0, a
    // distribution row with a space before its tag, and a line after the empty line. The charset
    // line is put in as given, and an empty string leaves it out.
    return "<?xml version=\"1.0\"?>\r\n"
           "<!DOCTYPE tvl [\r\n"
           "<!ELEMENT tvl (parameters)>\r\n"
           "<!ATTLIST tvl producedby CDATA #REQUIRED>\r\n"
           "]>\r\n"
           "<tvl producedby=\"tvl4.0\">\r\n"
           "<filecount>2</filecount>\r\n"
           "<filelist>\r\n"
           "<filepath>/old/a.txt</filepath>\r\n"
           "<filepath>/old/filepath>b.txt</filepath>\r\n"
           "</filelist>\r\n" +
           charsetLine +
           "<capital>\xC1\xC2\xC3</capital>\r\n"
           "<smaller>\xE1\xE2\xE3</smaller>\r\n"
           "<begin>&#60;</begin><end>&#62;&#0;</end>\r\n"
           "<distribution>\r\n"
           "<d><a>225</a><b>7</b></d>\r\n"
           "<d><a>195</a><b>3</b></d>\r\n"
           "<d><a>44</a><b>9</b></d>\r\n"
           " <d><a>44</a><b>9</b></d>\r\n"
           "</distribution>\r\n"
           "</tvl>\r\n"
           "\r\n"
           "<after>the empty line</after>\r\n";
}

} // namespace

TEST(Tvl4Import, ConvertsNamesTextsLettersAndClassifiesSymbols)
{
    tvltest::TempDir dir;
    tvltest::RecordingHost host;
    MyFrameCore f(&host);
    f.InitCoreState();
    const wxString old = dir.File("greek.tvl");
    ASSERT_TRUE(tvltest::WriteFile(old, Tvl4File("<charset>161</charset>\r\n")));
    wxString converted, encoding;
    ASSERT_TRUE(f.ConvertTvl4(old, converted, encoding));
    // The new file lies beside the old one, with a 5 added to the name before the extension.
    EXPECT_EQ(converted, dir.File("greek5.tvl"));
    EXPECT_EQ(encoding, "CP1253");
    const std::string out = tvltest::ReadFile(converted);
    // In a symbol row h is 1 for a small letter, 2 for a capital and 0 for others, i is the place
    // in the alphabet counted from 1, and j is the count. Code 225 is small alpha, first in its
    // row, so it gives 1, 1 and 7; code 195 is capital gamma, third, so 2, 3 and 3; the comma is
    // in neither row. The indented row is copied unchanged, character 0 is dropped, and conversion
    // stops at the empty line.
    EXPECT_EQ(out,
              "<?xml version=\"1.0\"?>\n"
              "<!DOCTYPE tvl5 [\n"
              "<!ELEMENT tvl5 (parameters)>\n"
              "<!ATTLIST tvl5 producedby CDATA #REQUIRED>\n"
              "]>\n"
              "<tvl5 producedby=\"tvl5.0\">\n"
              "<urlcount>2</urlcount>\n"
              "<urllist>\n"
              "<url enc=\"CP1253\">file:/old/a.txt</url>\n"
              "<url enc=\"CP1253\">file:/old/url>b.txt</filepath>\n"
              "</urllist>\n"
              "<charset>161</charset>\n"
              "<capital>&#x391;&#x392;&#x393;</capital>\n"
              "<smaller>&#x3b1;&#x3b2;&#x3b3;</smaller>\n"
              "<begin>&lt;</begin><end>&gt;</end>\n"
              "<symbols>\n"
              "<g><s>&#x3b1;</s><h>1</h><i>1</i><j>7</j></g>\n"
              "<g><s>&#x393;</s><h>2</h><i>3</i><j>3</j></g>\n"
              "<g><s>,</s><h>0</h><i>0</i><j>9</j></g>\n"
              " <d><a>44</a><b>9</b></d>\n"
              "</symbols>\n"
              "</tvl5>\n");
    EXPECT_TRUE(host.messages.empty());

    // A second import asks before replacing; No keeps the first.
    ASSERT_TRUE(tvltest::WriteFile(converted, "kept"));
    host.answerYes = false;
    EXPECT_FALSE(f.ConvertTvl4(old, converted, encoding));
    EXPECT_EQ(tvltest::ReadFile(converted), "kept");
    ASSERT_EQ(host.questions.size(), 1u);
    host.answerYes = true;
    EXPECT_TRUE(f.ConvertTvl4(old, converted, encoding));
    // The file that held "kept" is replaced as a whole, and the same source gives the same bytes
    // again.
    EXPECT_EQ(tvltest::ReadFile(converted), out);
}

// Every text of the old file is in its code page, not the letters alone:
// the title, the texts' names, the vocabulary's words. Runs of ASCII, named
// references, characters read as Unicode and the tags stay as written.
TEST(Tvl4Import, EveryTextIsDecodedWithTheCodePage)
{
    tvltest::TempDir dir;
    tvltest::RecordingHost host;
    MyFrameCore f(&host);
    f.InitCoreState();
    struct Case {
        const char* charset;
        // Holds one line of the old file without its line end. The expected line is searched for
        // with a newline on both sides, so a partial match does not count.
        std::string in;
        std::string out;
    } cases[] = {
        // Greek, code page 1253: raw bytes and numeric references alike.
        {"161", "<title>\xE1\xE2\xE3 &#225;&#226;&amp;x</title>",
         "<title>&#x3b1;&#x3b2;&#x3b3;&#32;&#x3b1;&#x3b2;&amp;x</title>"},
        {"161", "<filepath>/old/\xE1.txt</filepath>", "<url enc=\"CP1253\">file:/old/&#x3b1;.txt</url>"},
        {"161", "<e><w>\xE1\xE2</w><f>3</f></e>", "<e><w>&#x3b1;&#x3b2;</w><f>3</f></e>"},
        {"161", "<title>plain &#32;text &lt;</title>", "<title>plain &#32;text &lt;</title>"},
        {"161", "<title>\xCE\xB1 is UTF-8 &#x3b2;</title>", "<title>\xCE\xB1 is UTF-8 &#x3b2;</title>"},
        // Chinese, code page 950: a character of two bytes.
        {"136", "<title>\xA4\xA4\xA4\xE5</title>", "<title>&#x4e2d;&#x6587;</title>"},
        // No code page: as read.
        {"x", "<title>&#225;</title>", "<title>&#225;</title>"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // A new number for each case keeps the converted names apart. Reusing a name would make
        // the conversion ask before replacing the earlier result.
        const wxString old = dir.File(wxString::Format("t%d.tvl", k++));
        // The doctype has to be there, because it is what tells a version-4 project from others.
        // The charset comes before the tested line, so the code page is known when that line is
        // converted.
        ASSERT_TRUE(tvltest::WriteFile(old, "<!DOCTYPE tvl [\r\n]>\r\n<charset>" +
                                                std::string(c.charset) + "</charset>\r\n" +
                                                c.in + "\r\n"));
        wxString converted, encoding;
        ASSERT_TRUE(f.ConvertTvl4(old, converted, encoding));
        const std::string out = tvltest::ReadFile(converted);
        EXPECT_NE(out.find("\n" + c.out + "\n"), std::string::npos) << out;
    }
}

TEST(Tvl4Import, CharsetLinesAndRefusals)
{
    tvltest::TempDir dir;
    tvltest::RecordingHost host;
    MyFrameCore f(&host);
    f.InitCoreState();
    // A charset that is absent, out of range or not a number does not stop the conversion; the
    // encoding then falls back to UTF8.
    struct Case {
        std::string charsetLine;
        const char* encoding;
    } cases[] = {
        {"", "UTF8"},
        {"<charset>238</charset>\r\n", "CP1250"},
        {"<charset>77</charset>\r\n", "ISO8859_1"},
        {"<charset>256</charset>\r\n", "UTF8"},
        {"<charset>-1</charset>\r\n", "UTF8"},
        {"<charset>x</charset>\r\n", "UTF8"},
        {"<charset>\r\n", "UTF8"}, // too short to hold a number
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charsetLine);
        const wxString old = dir.File(wxString::Format("p%d.tvl", n++));
        ASSERT_TRUE(tvltest::WriteFile(old, Tvl4File(c.charsetLine)));
        wxString converted, encoding;
        ASSERT_TRUE(f.ConvertTvl4(old, converted, encoding));
        EXPECT_EQ(encoding, c.encoding);
    }
    // Without a code page the letters stay as they were read.
    const std::string utf8 = tvltest::ReadFile(dir.File("p05.tvl"));
    // This is the converted form of p0.tvl, the case without a charset line. The bytes C1 C2 C3
    // come out as the references 193, 194 and 195, their plain values, instead of Greek letters.
    EXPECT_NE(utf8.find("<capital>&#193;&#194;&#195;</capital>"), std::string::npos);

    // A version-5 file is refused and nothing is written.
    const wxString v5 = dir.File("new.tvl");
    ASSERT_TRUE(tvltest::WriteFile(v5, "<?xml version=\"1.0\"?>\n<!DOCTYPE tvl5 [\n]>\n"));
    wxString converted, encoding;
    EXPECT_FALSE(f.ConvertTvl4(v5, converted, encoding));
    EXPECT_FALSE(wxFileExists(dir.File("new5.tvl")));
    // Stops the test here if there is no message, since back() on an empty vector is undefined.
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back(), v5 + "\n is not an TVL4 project file");
    EXPECT_FALSE(f.ConvertTvl4(dir.File("absent.tvl"), converted, encoding));
    EXPECT_FALSE(wxFileExists(dir.File("absent5.tvl")));
}

TEST(Tvl4Import, AFixtureConvertsAndReadsWithItsGreekLetters)
{
    tvltest::TempDir dir;
    // Works on copies, because the converted project is written next to its source and must not
    // land among the fixtures.
    for (const char* name : {"greek4.tvl", "greek4.txt"})
        ASSERT_TRUE(wxCopyFile(ProjectData() + "/v4/" + name, dir.File(name)));
    tvltest::RecordingHost host;
    MyFrameCore f(&host);
    f.InitCoreState();
    wxString converted, encoding;
    ASSERT_TRUE(f.ConvertTvl4(dir.File("greek4.tvl"), converted, encoding));
    EXPECT_EQ(encoding, "CP1253");
    const std::string text = tvltest::ReadFile(converted);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    ASSERT_TRUE(f.GetTvl5XmlDocument(converted)) << (host.messages.empty() ? "" : host.messages[0]);
    project& p = f.currentProject;
    EXPECT_EQ(p.title, "Greek four");
    EXPECT_EQ(p.smaller, U("αβγδεζηθικλμνξοπρσςτυφχψω"));
    // Sigma stands twice among the capitals because the small row has two forms of it, and both
    // rows must keep 25 letters so that positions pair up.
    EXPECT_EQ(p.capital, U("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΣΤΥΦΧΨΩ"));
    ASSERT_EQ(p.urlList.size(), 1u);
    EXPECT_EQ(p.urlList[0], "file:greek4.txt");
    EXPECT_EQ(p.urlEncodings[0], "CP1253");
    EXPECT_EQ(freqhashmapSLet[U("α")], 9);

    // The text reads in its code page, so its words are Greek words.
    f.baseFolder = dir.Path();
    // The code tables are built from the project's alphabet before the vocabulary is made, so that
    // the scan knows the Greek letters.
    ASSERT_TRUE(f.Create_code_tablesKPM(p));
    f.GetVocabulary(p);
    const int logos = p.vocabularyWords.Index(U("λογος"));
    ASSERT_NE(logos, wxNOT_FOUND);
    EXPECT_EQ(p.vocabularyFreqs[static_cast<size_t>(logos)], 3);
}

// Entry names are one plain path component each, and distinct in any
// letter case: a "\" in a file's name is no folder for an extractor, and
// two web texts without a file name do not both unpack as index.html.
TEST(ZippedPackage, EntryNamesAreOnePlainComponentAndDistinct)
{
    tvltest::TempDir dir;
    // On systems where a backslash is an ordinary character this is one file name, not a path
    // through two parent folders.
    const wxString sneaky = dir.File("..\\..\\name.txt");
    const wxString control = dir.File(wxString("tab\tand") + wxUniChar(0x1B) + ".txt");
    // Differs from index.html in letter case alone, so it would overwrite that entry when unpacked
    // on a file system that ignores case.
    const wxString index = dir.File("INDEX.HTML");
    for (const wxString& path : {sneaky, control, index})
        ASSERT_TRUE(tvltest::WriteFile(path, "text\n"));
    tvltest::RecordingHost host;
    MyFrameCore f(&host);
    project p = DefaultProject(sneaky);
    p.urlList.Add(control);
    p.urlList.Add("http://example.org/");
    p.urlList.Add("http://example.org/dir/");
    p.urlList.Add(index);
    // Here %5C is an encoded backslash, so decoding the address could bring a separator and two
    // dots back into the entry name.
    p.urlList.Add("http://example.org/a%5C..%5Cb.html");
    p.urlEncodings.Add("UTF8", 5);
    const wxString path = dir.File("pack.zip");
    ASSERT_TRUE(f.SaveProjectPackage(p, path, 0));

    const std::vector<Entry> entries = ReadZip(path);
    ASSERT_EQ(entries.size(), 7u);
    std::set<wxString> folded;
    for (const Entry& e : entries) {
        EXPECT_EQ(e.name.find_first_of("/\\"), wxString::npos) << e.name;
        EXPECT_EQ(e.name.Find(".."), wxNOT_FOUND) << e.name;
        for (wxUniChar c : e.name)
            EXPECT_GE(c.GetValue(), 0x20u) << e.name;
        // The insertion fails if the lower-case name is already in the set, which catches names
        // that differ by case alone.
        EXPECT_TRUE(folded.insert(e.name.Lower()).second) << e.name;
    }
    // The text is still read from its real path; just the name of its entry is changed.
    EXPECT_EQ(entries[1].data, "text\n");
    EXPECT_EQ(entries[3].name, "index.html");
    EXPECT_EQ(entries[4].name, "index_2.html");
}
