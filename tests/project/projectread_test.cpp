/*
 * Feeds project files of many shapes to GetTvlFile and checks what arrives in the frame's project,
 * in the letter statistics and in the messages and status fields of the host. The tests start from
 * one small fixture and replace, cut or damage parts of it, so a case differs from a loadable file
 * at a known spot. Loader writes the bytes to a temporary folder, clears the old messages and
 * loads the file. The maps of letter counts and ranks are globals, so they outlive a frame and
 * carry over from one load to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include <wx/translation.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "support/testenv.h"
#include "project/projectdata.h"

namespace {

std::string Minimal()
{
    return tvltest::ReadFile(ProjectData() + "/minimal.tvl");
}

// `text` with the first `from` replaced by `to` (which must be there).
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // EXPECT is used since ASSERT cannot stand in a function that returns a value. If the text is
    // not found the failure names it, and the input goes back unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The order of the fields matters: the frame gets a pointer to the host, so the host is built
// before it and destroyed after it. The folder is declared first and outlives both.
struct Loader {
    tvltest::TempDir dir;
    tvltest::RecordingHost host;
    MyFrameCore frame{&host};
    int hookCalls = 0;

    Loader()
    {
        // Counts how often the frame reports a finished read, so a test can tell that refused
        // files do not run the hook. The lambda keeps a pointer to this Loader, which therefore
        // must not be copied or moved.
        frame.afterProjectRead = [this](project&) { ++hookCalls; };
    }
    // Loads `bytes` as a project file; returns the loading's result.
    bool Load(const std::string& bytes, const char* name = "p.tvl")
    {
        const wxString path = dir.File(name);
        tvltest::WriteFile(path, bytes);
        // After a load the list holds that load's messages alone, which lets tests check for an
        // exact count. The status fields are not cleared and keep earlier values until the frame
        // sets them again.
        host.messages.clear();
        return frame.GetTvlFile(path);
    }
    // Shares its default name with Load, so a test can build the path that messages and the status
    // field should show.
    wxString Path(const char* name = "p.tvl") const { return dir.File(name); }
};

} // namespace

TEST(ProjectReader, LoadsTheMinimalFileAndShowsItsCounts)
{
    Loader l;
    freqhashmapOth.clear();
    // A leftover from an earlier project. The load must set it back to 0, which is checked further
    // down.
    symbolTypes['x'] = 3;
    ASSERT_TRUE(l.Load(Minimal()));
    EXPECT_TRUE(l.host.messages.empty());
    EXPECT_EQ(l.hookCalls, 1);
    const project& p = l.frame.currentProject;
    EXPECT_EQ(p.title, "Two texts");
    EXPECT_EQ(p.date, " 3 March 2025");
    ASSERT_EQ(p.urlList.size(), 2u);
    EXPECT_EQ(p.urlEncodings[0], "CP1252");
    EXPECT_EQ(p.urlEncodings[1], "UTF8"); // no enc attribute
    ASSERT_TRUE(p.font);
    EXPECT_EQ(p.font->pointSize, 12); // 12.9 cut to whole points
    EXPECT_EQ(p.font->family, FontDesc::FamilyTeletype);
    EXPECT_EQ(p.fontName, "Mono");
    EXPECT_EQ(p.fontEncoding, l.frame.textFontEncoding); // charset 0
    EXPECT_EQ(p.begin, "<");
    EXPECT_TRUE(p.eol.empty());
    EXPECT_TRUE(p.commentsOn);
    EXPECT_TRUE(p.hint.empty());
    EXPECT_EQ(p.refsUsed['L'], 1);
    EXPECT_EQ(p.refMeaning['L'], "line");
    EXPECT_EQ(p.others, ",.");
    // The stored rank is ten times the number in the file for a capital and one more than that for
    // a small letter: A with 1 gives 10, and b with 2 gives 21.
    EXPECT_EQ(rankhashmapCLet.at("A"), 10);
    EXPECT_EQ(rankhashmapSLet.at("b"), 21);
    EXPECT_EQ(freqhashmapOth.at(","), 2);
    EXPECT_EQ(symbolCounts[','], 2);
    EXPECT_EQ(symbolTypes['x'], 0);
    ASSERT_EQ(p.keyWords.size(), 4u);
    EXPECT_EQ(p.vocabularyIndex, (Int64Array{0, 1, 2, 3}));
    EXPECT_EQ(p.keyFlags, (Int64Array{1, 1, 1, 1}));

    EXPECT_EQ(l.host.status[1], l.Path());
    EXPECT_EQ(l.host.status[2], "Two texts");
    EXPECT_EQ(l.host.status[3], "2 files, 1 line, 5 words, 4 word vocabulary");
    EXPECT_EQ(l.frame.LoadedVocabularyText(), "4 words: ab,ba,bb,");
    EXPECT_EQ(l.frame.UsedReferenceCodes(), "L");

    // Texts but no scanned words: only the number of files.
    ASSERT_TRUE(l.Load(Replace(Replace(Minimal(), "<wordcount>5", "<wordcount>0"),
                               "<url>two.txt</url>\n", "")));
    // The file still claims a urlcount of 2 after one url was taken out, so the status must count
    // the list itself.
    EXPECT_EQ(l.host.status[3], "1 file");
}

TEST(ProjectReader, TheCountsTakeTheCataloguesPluralForms)
{
    // The program's own German catalogue.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(Tvl5AppCore::ResourcesDir() + "/locale");
    // A raw pointer is right here, because Set takes ownership of the object and deletes it when
    // another one, or null, is set.
    auto* german = new wxTranslations;
    german->SetLanguage("de");
    wxTranslations::Set(german);
    ASSERT_TRUE(german->AddCatalog("TVL5"));
    Loader l;
    ASSERT_TRUE(l.Load(Replace(Minimal(), "<totallinecount>1<", "<totallinecount>12<")));
    EXPECT_EQ(l.host.status[3],
              wxString::FromUTF8("2 Dateien, 12 Zeilen, 5 Wörter, 4 Wörter im Wortschatz"));
    ASSERT_TRUE(l.Load(Replace(Replace(Minimal(), "<wordcount>5", "<wordcount>1"),
                               "<url>two.txt</url>\n", "")));
    // Cuts off the vocabulary part, which still counts 4 words, and leaves the three singular
    // forms.
    EXPECT_EQ(l.host.status[3].BeforeLast(','),
              wxString::FromUTF8("1 Datei, 1 Zeile, 1 Wort"));
    // Removes the German texts again; the translations are global, and the other tests compare
    // English messages.
    wxTranslations::Set(nullptr);
}

TEST(ProjectReader, RefusesBadFilesAndKeepsTheOpenProject)
{
    Loader l;
    // Loaded under a name of its own, so the refused files written as p.tvl do not overwrite the
    // file of the open project.
    ASSERT_TRUE(l.Load(Minimal(), "good.tvl"));
    const wxString notRead = " was NOT read correctly";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<wxString> extra; // messages before the "not read" one
        // May hold a * wildcard where the wording is not fixed, such as the XML parser's own
        // explanation.
        const char* why;             // what the "not read" message names
    };
    const std::string m = Minimal();
    const wxString path = l.Path();
    const wxString otherRoot = "its root element is <tvldata>; a project's is <tvl5>";
    // Most cases take out or add one element. The reader expects the children in a fixed order, so
    // the message names the element it met and the one it wanted: without rmkey it meets rmcontext
    // next. Stray characters are reported as an element called text.
    std::vector<Case> cases = {
        {"empty file", "", {}, "the file is empty"},
        {"not XML", "<tvl5><parameters>", {}, "the file is not XML (*)"},
        {"version 4", "<?xml version=\"1.0\"?><tvl producedby=\"tvl4.0\"/>",
         {path + "\nShould be opened with TVL version 4"}, "it is a project of version 4"},
        {"other root", "<?xml version=\"1.0\"?><tvldata/>",
         {"Not an TVL doctype tvldata: " + otherRoot}, "its root element is <tvldata>*"},
        {"missing rmkey", Replace(m, "<rmkey></rmkey>\n", ""), {},
         "the element <rmcontext> was found where <rmkey> belongs"},
        {"stray text after urllist", Replace(m, "</urllist>\n", "</urllist>stray\n"), {},
         "the element <text> was found where <totallinecount> belongs"},
        {"stray text in scanningrules", Replace(m, "<map>", "stray<map>"), {},
         "the element <text> was found where <map> belongs"},
        {"row without maxlength", Replace(m, "<maxlength>1</maxlength>", ""), {},
         "the element <value> was found where <maxlength> belongs"},
        {"url list with another child", Replace(m, "<url>two.txt</url>", "<file>two</file>"), {},
         "the element <file> was found where <url> belongs"},
        {"smaller missing", Replace(m, "<smaller>ab</smaller>\n", ""), {},
         "the element <codings> was found where <smaller> belongs"},
        {"no vocabularies", m.substr(0, m.find("<vocabularies>")) + "</tvl5>\n", {},
         "the element <vocabularies> is missing"},
        {"g without j", Replace(m, "<j>3</j>", ""), {}, "the element <j> is missing"},
        {"e with w only", Replace(m, "<f>2</f>", ""), {}, "the element <f> is missing"},
    };
    // The same Loader serves all cases, so the project from good.tvl has to survive each refusal
    // in turn, not just the first.
    for (const Case& c : cases) {
        EXPECT_FALSE(l.Load(c.bytes)) << c.what;
        // The messages must match in number and order: first the extra ones, then the line that
        // says the file was not read and why.
        std::vector<wxString> expected = c.extra;
        expected.push_back(path + notRead + ": " + c.why);
        // The parser's own words vary with its version; the start is ours.
        if (!l.host.messages.empty() && expected.back().Contains("*") &&
            l.host.messages.back().Matches(expected.back()))
            expected.back() = l.host.messages.back();
        EXPECT_EQ(l.host.messages, expected)
            << c.what << ": " << l.host.messages.back().utf8_string();
        EXPECT_EQ(l.frame.currentProject.title, "Two texts") << c.what;
        EXPECT_EQ(l.frame.currentProject.keyWords.size(), 4u) << c.what;
        // The letter maps are global and not part of the project record, so a refused file could
        // spoil them even when the record is kept. The capital A must still be there.
        EXPECT_EQ(rankhashmapCLet.count("A"), 1u) << c.what;
    }
    // Empty path and missing file.
    l.host.messages.clear();
    EXPECT_FALSE(l.frame.GetTvlFile(""));
    EXPECT_FALSE(l.frame.GetTvlFile(l.Path("none.tvl")));
    // The message is the path followed by this text, so an empty path leaves a message that begins
    // with the space.
    const wxString missing = notRead + ": the file does not exist";
    EXPECT_EQ(l.host.messages, (std::vector<wxString>{missing, l.Path("none.tvl") + missing}));
    EXPECT_EQ(l.frame.currentProject.title, "Two texts");
    // The one call comes from good.tvl; none of the refused files ran the hook.
    EXPECT_EQ(l.hookCalls, 1);
}

TEST(ProjectReader, AcceptsWhatTheWalkAllows)
{
    Loader l;
    const std::string m = Minimal();
    // Stray text nodes where one is passed over; two before the date.
    ASSERT_TRUE(l.Load(Replace(Replace(Replace(m, "<title>", "x<title>"), "<date>",
                                       "<text>a</text><text>b</text><date>"),
                               "<urllist>", "<text/><urllist>")));
    EXPECT_EQ(l.frame.currentProject.title, "Two texts");

    // A reflist child that is not a row is passed over; a later row wins.
    ASSERT_TRUE(l.Load(Replace(m, "</reflist>",
                               "<note/><row><symbol>L</symbol><maxlength>4</maxlength>"
                               "<value>9</value><meaning>ln</meaning></row></reflist>")));
    EXPECT_EQ(l.frame.currentProject.refMaxLength['L'], 4);
    EXPECT_EQ(l.frame.currentProject.refMeaning['L'], "ln");

    // capless groups add to both rows; several groups are joined.
    ASSERT_TRUE(l.Load(Replace(m, "<codings>11</codings>",
                               "<codings>11</codings><capless>x</capless><codings>1</codings>")));
    // The capless x joins both letter rows, and its code comes from the codings element after it.
    // Two letters with 11 and one with 1 give three letters with 111, so the rows stay equally
    // long.
    EXPECT_EQ(l.frame.currentProject.capital, "ABx");
    EXPECT_EQ(l.frame.currentProject.smaller, "abx");
    EXPECT_EQ(l.frame.currentProject.codings, "111");

    // Two vocabularies: the second remains; an e with two pairs adds two words.
    ASSERT_TRUE(l.Load(Replace(m, "</vocabularies>",
                               "<vocabulary><e><w>x</w><f>7</f><w>y</w><f>8</f></e>"
                               "</vocabulary></vocabularies>")));
    // The four words of the fixture are gone: a later vocabulary replaces the earlier one and is
    // not added to it.
    ASSERT_EQ(l.frame.currentProject.vocabularyWords.size(), 2u);
    EXPECT_EQ(l.frame.currentProject.vocabularyWords[1], "y");
    EXPECT_EQ(l.frame.currentProject.keyFreqs, (Int64Array{7, 8}));
    EXPECT_EQ(l.frame.currentProject.keyWordIndex, (Int64Array{0, 1}));

    // A g with h 7 is an other symbol.
    ASSERT_TRUE(l.Load(Replace(m, "<h>2</h>", "<h>7</h>")));
    // The rank keeps the value it had as a capital, 10, but it is filed in another map, and the
    // map of capitals no longer knows the letter.
    EXPECT_EQ(rankhashmapOth.at("A"), 10);
    EXPECT_EQ(rankhashmapCLet.count("A"), 0u);

    // A urlcount that differs from the list becomes the list's length.
    ASSERT_TRUE(l.Load(Replace(m, "<urlcount>2", "<urlcount>9")));
    EXPECT_EQ(l.frame.currentProject.urlCount, 2);
    EXPECT_EQ(l.host.status[3].BeforeFirst(','), "2 files");

    // Numbers that are not numbers keep what the conversion gave.
    ASSERT_TRUE(l.Load(Replace(m, "<wordcount>5", "<wordcount>5x")));
}

// The vocabulary is read straight from the file where it has the writer's
// form, and through the document otherwise: every form gives the words the
// document gives.
TEST(ProjectReader, EveryFormOfTheVocabularyReadsTheSameWords)
{
    Loader l;
    const std::string m = Minimal();
    const size_t from = m.find("<vocabularies>");
    // Adds the 15 characters of the closing tag, so the cut takes the whole section and a case can
    // put its own in place.
    const size_t to = m.find("</vocabularies>") + 15;
    struct Case {
        const char* what;
        std::string section;
        // The words after decoding. References become characters, spaces at the ends of a word
        // stay, and the instruction with 13 gives a carriage return. A literal CRLF becomes a
        // single newline, as XML parsers normalise line ends.
        std::vector<std::string> words; // UTF-8
        Int64Array freqs;
    } cases[] = {
        {"writer's form", "<vocabularies>\n<vocabulary>\n<e><w>a&amp;b&lt;&#x3b1;&#233;\xCE\xB2</w><f>3</f></e>\n"
                          "<e><w> x </w><f>0</f></e>\n</vocabulary>\n</vocabularies>",
         {"a&b<\xCE\xB1\xC3\xA9\xCE\xB2", " x "}, {3, 0}},
        {"CDATA and instructions", "<vocabularies><vocabulary><e><w><![CDATA[a]b<]]><?tvl-char 13?>c</w>"
                                   "<f>12</f></e></vocabulary></vocabularies>",
         {"a]b<\rc"}, {12}},
        {"white space between, two pairs, empty word",
         "<vocabularies>\r\n <vocabulary>\r\n <e>\r\n <w>p</w> \r\n <f>1</f><w></w><f>2</f> </e>"
         "</vocabulary></vocabularies>",
         {"p", ""}, {1, 2}},
        {"an empty vocabulary after one", "<vocabularies><vocabulary><e><w>q</w><f>1</f></e>"
                                          "</vocabulary><vocabulary/></vocabularies>",
         {}, {}},
        // Forms the document reads.
        {"an empty element", "<vocabularies><vocabulary><e><w/><f>5</f></e></vocabulary></vocabularies>",
         {""}, {5}},
        {"a carriage return in a word", "<vocabularies><vocabulary><e><w>s\r\nt</w><f>6</f></e>"
                                        "</vocabulary></vocabularies>",
         {"s\nt"}, {6}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(l.Load(m.substr(0, from) + c.section + m.substr(to))) << c.what;
        const project& p = l.frame.currentProject;
        std::vector<std::string> words;
        for (const wxString& w : p.vocabularyWords)
            words.push_back(w.utf8_string());
        EXPECT_EQ(words, c.words) << c.what;
        EXPECT_EQ(p.vocabularyFreqs, c.freqs) << c.what;
        EXPECT_EQ(p.keyFreqs, c.freqs) << c.what;
        EXPECT_EQ(p.keyWords, p.vocabularyWords) << c.what;
        EXPECT_EQ(p.keyWordIndex.size(), c.words.size()) << c.what;
        // The lists that run beside the words must have the same length as the vocabulary, with a
        // flag of 1 for each word; an empty vocabulary gives empty lists.
        EXPECT_EQ(p.keyFlags, Int64Array(c.words.size(), 1)) << c.what;
    }
    // Sections the document refuses are refused as before.
    for (const char* refused : {"<vocabularies><vocabulary><!-- c --><e><w>r</w><f>4</f></e>"
                                "</vocabulary></vocabularies>",
                                "<vocabularies><vocabulary><e><w>a\x01</w><f>1</f></e>"
                                "</vocabulary></vocabularies>"})
        EXPECT_FALSE(l.Load(m.substr(0, from) + refused + m.substr(to))) << refused;
}

// The letter statistics too: straight from the file in the writer's form
// (before a vocabulary read so), through the document otherwise, alike.
TEST(ProjectReader, EveryFormOfTheLetterStatisticsReadsTheSameSymbols)
{
    Loader l;
    const std::string m = Minimal();
    const size_t from = m.find("<distributions>");
    // The section ends where the vocabularies start, so the fixture's own vocabulary follows the
    // replaced statistics and can be checked as well.
    const size_t to = m.find("<vocabularies>");
    // Writes the three pairs of maps as one line, in the order capitals, small letters, others. An
    // entry reads symbol=count/rank, and the counts by character code follow at the end.
    auto dump = [] {
        std::string d;
        for (const auto& maps : {std::make_pair(&freqhashmapCLet, &rankhashmapCLet),
                                 std::make_pair(&freqhashmapSLet, &rankhashmapSLet),
                                 std::make_pair(&freqhashmapOth, &rankhashmapOth)}) {
            std::vector<std::string> entries;
            // Looks up the rank with at(), which throws if a symbol has a count but no rank, so
            // both maps of a pair must hold the same symbols.
            for (const auto& e : *maps.first)
                entries.push_back(e.first.utf8_string() + "=" + std::to_string(e.second) + "/" +
                                  std::to_string(maps.second->at(e.first)));
            // Hash maps have no fixed order, so the entries are sorted before they are joined;
            // otherwise equal maps could give different lines.
            std::sort(entries.begin(), entries.end());
            for (const std::string& e : entries)
                d += e + " ";
            d += "| ";
        }
        for (const int c : {int{','}, int{'<'}, 0x3B1, int{'x'}})
            d += std::to_string(symbolCounts[c]) + " ";
        return d;
    };
    // A has rank number 2 and count 3, hence 3/20, and the small b has number 2 and count 4, hence
    // 4/21. The last numbers are counts by code: the symbol made of alpha, a space and x counts
    // under alpha with 6, while x shows 0 because capitals are not counted there.
    const std::string expected = "A=3/20 x=9/30 | b=4/21 | ,=2/0 <=5/70 \xCE\xB1 x=6/80 | 2 5 6 0 ";
    struct Case {
        const char* what;
        std::string section;
    } cases[] = {
        {"writer's form",
         "<distributions>\n<symbols>\n<g><s>A</s><h>2</h><i>2</i><j>3</j></g>\n"
         "<g><s>x</s><h>2</h><i>3</i><j>9</j></g>\n<g><s>b</s><h>1</h><i>2</i><j>4</j></g>\n"
         "<g><s>,</s><h>0</h><i>0</i><j>2</j></g>\n<g><s>&lt;</s><h>0</h><i>7</i><j>5</j></g>\n"
         "<g><s><![CDATA[\xCE\xB1 x]]></s><h>0</h><i>8</i><j>6</j></g>\n</symbols>\n"
         "</distributions>\n"},
        {"white space between, references",
         "<distributions> <symbols>\r\n<g> <s>A</s>\n<h>2</h> <i>2</i><j>3</j> </g>"
         "<g><s>&#x78;</s><h>2</h><i>3</i><j>9</j></g><g><s>b</s><h>1</h><i>2</i><j>4</j></g>"
         "<g><s>,</s><h>0</h><i>0</i><j>2</j></g><g><s>&#60;</s><h>0</h><i>7</i><j>5</j></g>"
         "<g><s>&#x3b1; x</s><h>0</h><i>8</i><j>6</j></g></symbols></distributions>"},
        // Forms the document reads.
        {"a number with a sign",
         "<distributions><symbols><g><s>A</s><h>2</h><i>+2</i><j>3</j></g>"
         "<g><s>x</s><h>2</h><i>3</i><j>9</j></g><g><s>b</s><h>1</h><i>2</i><j>4</j></g>"
         "<g><s>,</s><h>0</h><i>0</i><j>2</j></g><g><s>&lt;</s><h>0</h><i>7</i><j>5</j></g>"
         "<g><s>\xCE\xB1 x</s><h>0</h><i>8</i><j>6</j></g></symbols></distributions>"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(l.Load(m.substr(0, from) + c.section + m.substr(to))) << c.what;
        EXPECT_EQ(dump(), expected) << c.what;
        // The vocabulary must load in full whichever way the statistics before it were read.
        EXPECT_EQ(l.frame.currentProject.vocabularyWords.size(), 4u) << c.what;
    }
    // Sections the document refuses are refused as before.
    for (const char* refused :
         {"<distributions><symbols><g><s>a\x01</s><h>1</h><i>1</i><j>1</j></g></symbols>"
          "</distributions>",
          "<distributions><symbols><g><s>a</s><h>1</h><i>1</i></g></symbols></distributions>"})
        EXPECT_FALSE(l.Load(m.substr(0, from) + refused + m.substr(to))) << refused;
}

TEST(ProjectReader, OnlyDistributionsAndVocabulariesGiveTheWindowFont)
{
    Loader l;
    // Gives the window a font name that is easy to recognise, so the test can tell where the
    // project's font came from.
    l.frame.textFont.faceName = "Window";
    const std::string m = Minimal();
    const size_t from = m.find("<parameters>");
    const size_t to = m.find("<distributions>");
    // Leaves out everything from the parameters up to the distributions, so title, texts, font and
    // reference rows are absent from the file.
    ASSERT_TRUE(l.Load(m.substr(0, from) + m.substr(to)));
    const project& p = l.frame.currentProject;
    EXPECT_TRUE(p.title.empty());
    EXPECT_TRUE(p.buildVocabCheck); // reset values
    EXPECT_TRUE(p.referOptionNone);
    ASSERT_TRUE(p.font); // no font in the file: the window's text font
    EXPECT_EQ(p.font->faceName, "Window");
    EXPECT_EQ(l.host.status[3], "0 files");
}

TEST(ProjectReader, ReferenceRowsBeyondTheTablesAreLeftOut)
{
    Loader l;
    // The symbol is the numero sign, code 8470, far beyond the 256 codes that a reference symbol
    // may have.
    const std::string row = "<row><symbol>\xE2\x84\x96</symbol><maxlength>2</maxlength><value>"
                            "</value><meaning>number</meaning></row>";
    ASSERT_TRUE(l.Load(Replace(Minimal(), "</reflist>", row + "</reflist>")));
    ASSERT_EQ(l.host.messages.size(), 1u);
    EXPECT_EQ(l.host.messages[0],
              wxString::FromUTF8("The reference symbol \"\xE2\x84\x96\" was left out: only "
                                 "characters with codes below 256 can be reference symbols."));
    // Leaving out one row does not cost the others: the row of L that came before it is still in
    // use.
    EXPECT_EQ(l.frame.currentProject.refsUsed['L'], 1);
}

TEST(ProjectReader, FontForms)
{
    Loader l;
    const std::string m = Minimal();
    const size_t from = m.find("<msfont>");
    // Nine characters for the closing tag and one for the newline after it, so a replacement block
    // has to bring its own line end.
    const size_t to = m.find("</msfont>") + 10;
    auto withFont = [&](const std::string& block) {
        return m.substr(0, from) + block + m.substr(to);
    };
    // A charset picks the first encoding row with that number.
    ASSERT_TRUE(l.Load(Replace(m, "<charset>0", "<charset>238")));
    EXPECT_EQ(l.frame.currentProject.charset, 238);
    EXPECT_EQ(Tvl5AppCore::GetCharsetNumber(l.frame.currentProject.fontEncoding), 238);

    // A native font of another platform: the message, and the read goes on.
    ASSERT_TRUE(l.Load(withFont("<wxnative>\n<platform>Plan9</platform><info>Serif 11</info>\n"
                                "</wxnative>\n")));
    ASSERT_EQ(l.host.messages.size(), 1u);
    // The second line of the message names the platform the test runs on. It is taken from the
    // message itself, so the full comparison works on any system.
    const wxString here = l.host.messages[0].AfterFirst('\n').BeforeFirst('\n');
    EXPECT_TRUE(here.StartsWith("This platform is "));
    EXPECT_EQ(l.host.messages[0],
              "Failed to create the requested native font.\n" + here +
                  "\nThe expected native font platform was Plan9\n"
                  "The expected native font info was Serif 11");
    // The load still ends with a font in place, while the empty font name shows that none came
    // from the file.
    ASSERT_TRUE(l.frame.currentProject.font);
    EXPECT_TRUE(l.frame.currentProject.fontName.empty());

    // The family form.
    ASSERT_TRUE(l.Load(withFont("<fontinfo><family>swiss</family></fontinfo>\n")));
    EXPECT_EQ(l.frame.currentProject.font->family, 74);
    ASSERT_TRUE(l.Load(withFont("<fontinfo><family>odd</family></fontinfo>\n")));
    // An unknown family name does not refuse the file but falls back to the fixed-width family.
    EXPECT_EQ(l.frame.currentProject.font->family, FontDesc::FamilyTeletype);

    // A font slot of another name is passed over.
    ASSERT_TRUE(l.Load(withFont("<font/>\n")));
    ASSERT_TRUE(l.frame.currentProject.font); // the window font, given by the loading
    EXPECT_TRUE(l.frame.currentProject.fontName.empty());
}

TEST(ProjectReader, LoadingBuildsTheProjectsScanner)
{
    Loader l;
    ASSERT_TRUE(l.Load(Minimal()));
    // Loading is enough to have the scanner program and the alphabet rows ready; the test makes no
    // further call for them.
    const wxString program = l.frame.scannerProgram;
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(program.EndsWith("::\n") || program.EndsWith("::"));
    EXPECT_FALSE(l.frame.alphabetRowStrings.empty());
}

// Damaged files: cut short, bytes flipped, lines dropped. None may crash or
// leave a half-read project behind; a refused file keeps the open project.
TEST(ProjectReader, DamagedFilesAreReadOrRefusedWhole)
{
    const std::string good = Minimal();
    Loader l;
    ASSERT_TRUE(l.Load(good));
    const wxString openTitle = l.frame.currentProject.title;
    // The fixed seed gives the same damage on each run, so a failing round number can be repeated.
    std::mt19937 rng(20261221);
    for (int round = 0; round < 400; ++round) {
        std::string bad = good;
        switch (round % 3) {
        case 0:
            // The new length is at most one less than the full size and may be 0, so this covers
            // the empty file as well as a cut near the end.
            bad.resize(rng() % good.size());
            break;
        case 1:
            // Overwrites four bytes at random places. A byte may get its old value or land in
            // plain text, so such a file can still be loadable.
            for (int k = 0; k < 4; ++k)
                bad[rng() % bad.size()] = static_cast<char>(rng() % 256);
            break;
        default: {
            const size_t from = rng() % bad.size();
            const size_t nl = bad.find('\n', from);
            // Finds the end of the line after the one hit. Without a newline behind the start, nl
            // is npos and nl + 1 would wrap to 0, so the search stays at the start and finds
            // nothing.
            const size_t to = bad.find('\n', nl == std::string::npos ? from : nl + 1);
            if (nl != std::string::npos && to != std::string::npos)
                bad.erase(nl + 1, to - nl);
        }
        }
        // A new Loader for each round keeps the record and messages of one damaged file out of the
        // next round. The open project is imitated by its title alone.
        Loader probe;
        probe.frame.currentProject.title = openTitle;
        if (!probe.Load(bad)) {
            EXPECT_EQ(probe.frame.currentProject.title, openTitle) << "round " << round;
            EXPECT_FALSE(probe.host.messages.empty()) << "round " << round;
        } else {
            const project& p = probe.frame.currentProject;
            // A damaged file that is accepted must still be consistent: the count equals the list,
            // and each text has an encoding, since the two lists are read side by side.
            EXPECT_EQ(p.urlCount, static_cast<int64_t>(p.urlList.size())) << "round " << round;
            EXPECT_EQ(p.urlList.size(), p.urlEncodings.size()) << "round " << round;
        }
    }
}

// Numbers no project can have are cut to what the program can use, and the
// user is told; nothing overflows and no width asks for gigabytes.
TEST(ProjectReader, OutOfRangeNumbersAreBoundedWithAMessage)
{
    Loader l;
    std::string bytes = Replace(Minimal(), "<size>12.900000</size>", "<size>1e300</size>");
    bytes = Replace(bytes, "<maxlength>1</maxlength>", "<maxlength>2147483647</maxlength>");
    // The largest number whose tenfold still fits into a signed 64-bit integer, which matters
    // because the rank is stored times ten.
    bytes = Replace(bytes, "<i>1</i>", "<i>922337203685477580</i>");
    bytes = Replace(bytes, "<i>2</i>", "<i>-9223372036854775808</i>");
    ASSERT_TRUE(l.Load(bytes));
    ASSERT_EQ(l.host.messages.size(), 1u);
    // Four numbers were out of range but the message lists three names: each element is named
    // once, so the two i elements share one mention.
    EXPECT_NE(l.host.messages[0].Find("size,maxlength,i"), wxNOT_FOUND) << l.host.messages[0];
    const project& p = l.frame.currentProject;
    EXPECT_EQ(p.refMaxLength['L'], TVL_REFERENCE_WIDTH_LIMIT);
    EXPECT_EQ(p.font->pointSize, static_cast<int>(TVL_FONT_POINTS_LIMIT));
    EXPECT_EQ(rankhashmapCLet.at("A"), TVL_RANK_LIMIT);
    // The negative number is raised to 0, and a small letter then gets 0 times ten plus 1.
    EXPECT_EQ(rankhashmapSLet.at("b"), 1);

    ASSERT_TRUE(l.Load(Replace(Minimal(), "<maxlength>1</maxlength>",
                               "<maxlength>100000000</maxlength>")));
    EXPECT_EQ(l.frame.currentProject.refMaxLength['L'], TVL_REFERENCE_WIDTH_LIMIT);
    // Text that reads as not-a-number passes no ordinary range comparison, so it needs its own
    // handling before it is turned into a whole point size.
    ASSERT_TRUE(l.Load(Replace(Minimal(), "<size>12.900000</size>", "<size>nan</size>")));
    EXPECT_EQ(l.host.messages.size(), 1u);
    ASSERT_TRUE(l.Load(Minimal()));
    // An undamaged file after the bounded ones brings no message, so the list of corrected
    // elements does not carry over.
    EXPECT_TRUE(l.host.messages.empty());
}
