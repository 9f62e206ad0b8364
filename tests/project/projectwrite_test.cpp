/*
 * Checks that a project record and its letter statistics survive a trip through the tvl file.
 * Data2XML writes a record together with the global rank and frequency maps, and GetTvlFile reads
 * a file back into frame.currentProject and those maps. The tests take the Sample record, change a
 * few members, write it into a temporary folder and compare either the bytes on disk or the record
 * read back. The maps outlive a test, so tests that look at symbol rows fill or empty them before
 * writing. Messages raised by the frame collect in host.messages, where the tests count them.
 */
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdlib>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "support/testenv.h"
#include "project/projectdata.h"

namespace {

// Literals with non-ASCII letters must pass through here: building a wxString straight from a char
// pointer decodes it by the current locale, which need not be UTF-8.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

void ClearStatistics()
{
    ClearLetterStatistics();
}

// A record with every member set to something the file can carry back.
project Sample()
{
    project p;
    p.Reset();
    p.title = U("Ζεύς & <\"Hera\"> 'n' co");
    // Kept equal to the length of urlList, because the file gets the length of the list and not
    // this member; any other value would not come back.
    p.urlCount = 2;
    p.urlList.Add("/texts/one file.txt");
    p.urlList.Add("https://example.org/a?b=1&c=2");
    p.urlEncodings.Add("CP1252");
    p.urlEncodings.Add("UTF8");
    p.totalLineCount = 123;
    p.totalLine = 130;
    p.wordCount = 4567;
    p.vocabCount = 890;
    p.maxWordWidth = 17;
    p.maxDigits = 3;
    p.rCount = 2;
    p.fontName = "DejaVu Sans Mono";
    // The msfont block has a single name element, so faceName and fontName have to agree for both
    // to be restored.
    p.font = std::make_shared<FontDesc>();
    p.font->faceName = p.fontName;
    p.font->pointSize = 12;
    p.font->family = FontDesc::FamilyTeletype;
    p.charset = 0;
    p.buildVocabCheck = false;
    p.capitalOptionMerge = true;
    p.map = "0123456";
    p.alphabet = "Greek";
    p.capital = U("ΑΒΓ");
    p.smaller = U("αβγ");
    p.codings = "112";
    p.hint = "a hint";
    p.notes = U("notes with é");
    p.referOptionNone = false;
    p.begin = "<";
    p.end = ">";
    p.eol = "|";
    p.join = "=";
    p.endHyphen = "-";
    p.sentence = ".";
    p.rmKey = "k";
    p.rmContext = "1";
    p.commentsOn = true;
    p.beginComment = "{";
    p.endComment = "}";
    // The reference tables are indexed by character code. 'L' has no value on purpose, so its row
    // is written with an empty value element.
    p.refsUsed['A'] = 1;
    p.refMaxLength['A'] = 4;
    p.refValue['A'] = "Gen";
    p.refMeaning['A'] = "book & chapter";
    p.refsUsed['L'] = 1;
    p.refMaxLength['L'] = 3;
    p.refMeaning['L'] = "line";
    p.refsUsed['Z'] = 1;
    p.refMaxLength['Z'] = 1;
    p.refValue['Z'] = "9";
    // Holds a tab but no blank, which makes the writer use character references (&#9; for the
    // tab). With a blank in it the value would go into a CDATA section instead.
    p.others = ",.;\t!";
    p.keyWords.Add("alpha");
    p.keyWords.Add(U("βήτα"));
    p.keyWords.Add("o'clock");
    // Runs parallel to keyWords by position: "o'clock" is third and so has frequency 1.
    p.keyFreqs = {5, 3, 1};
    // An entry in the file carries just a word and a frequency. The index is numbered in file
    // order on reading, so 0, 1, 2 is the one sequence that can compare equal afterwards.
    p.keyWordIndex = {0, 1, 2};
    // The file has one word list, and reading it fills both the key words and the vocabulary. The
    // two must start out equal or the comparison after a round trip fails.
    p.vocabularyWords = p.keyWords;
    p.vocabularyFreqs = p.keyFreqs;
    p.vocabularyIndex = {0, 1, 2};
    p.keyFlags = {1, 1, 1};
    return p;
}

void SampleStatistics()
{
    ClearStatistics();
    // A rank is split into two elements, h for the letter class and i for the row: 10 is written
    // as h 2, i 1, the 21 below as h 1, i 2, and the 30 of the last symbol as h 0, i 3.
    rankhashmapCLet[U("Α")] = 10;
    freqhashmapCLet[U("Α")] = 7;
    rankhashmapSLet[U("β")] = 21;
    freqhashmapSLet[U("β")] = 9;
    rankhashmapOth[","] = 0;
    freqhashmapOth[","] = 4;
    // Contains the sequence that ends a CDATA section, so the writer has to split it over two
    // sections.
    rankhashmapOth["a ]]> b"] = 30;
    freqhashmapOth["a ]]> b"] = 2;
}

// Every member, but those the file does not carry.
void ExpectSameRecord(const project& a, const project& b)
{
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.urlCount, b.urlCount);
    EXPECT_EQ(a.urlList, b.urlList);
    EXPECT_EQ(a.urlEncodings, b.urlEncodings);
    EXPECT_EQ(a.totalLineCount, b.totalLineCount);
    EXPECT_EQ(a.totalLine, b.totalLine);
    EXPECT_EQ(a.wordCount, b.wordCount);
    EXPECT_EQ(a.vocabCount, b.vocabCount);
    EXPECT_EQ(a.maxWordWidth, b.maxWordWidth);
    EXPECT_EQ(a.maxDigits, b.maxDigits);
    EXPECT_EQ(a.rCount, b.rCount);
    EXPECT_EQ(a.fontName, b.fontName);
    // Guards the dereference on the next line. A failed ASSERT leaves only this helper: the
    // comparisons below are skipped, but the calling test goes on.
    ASSERT_TRUE(a.font && b.font);
    EXPECT_EQ(*a.font, *b.font);
    EXPECT_EQ(a.charset, b.charset);
    EXPECT_EQ(a.buildVocabCheck, b.buildVocabCheck);
    EXPECT_EQ(a.capitalOptionMerge, b.capitalOptionMerge);
    EXPECT_EQ(a.map, b.map);
    EXPECT_EQ(a.alphabet, b.alphabet);
    EXPECT_EQ(a.capital, b.capital);
    EXPECT_EQ(a.smaller, b.smaller);
    EXPECT_EQ(a.codings, b.codings);
    EXPECT_EQ(a.hint, b.hint);
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_EQ(a.referOptionNone, b.referOptionNone);
    EXPECT_EQ(a.begin, b.begin);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.commentsOn, b.commentsOn);
    EXPECT_EQ(a.beginComment, b.beginComment);
    EXPECT_EQ(a.endComment, b.endComment);
    EXPECT_EQ(a.eol, b.eol);
    EXPECT_EQ(a.join, b.join);
    EXPECT_EQ(a.endHyphen, b.endHyphen);
    EXPECT_EQ(a.sentence, b.sentence);
    EXPECT_EQ(a.rmKey, b.rmKey);
    EXPECT_EQ(a.rmContext, b.rmContext);
    // Walks the whole table and not just the letters in use, so a stray entry left in an unused
    // slot shows up too; the streamed index tells which slot differed.
    for (int k = 0; k < TVL_REFERENCE_TABLE_SIZE; ++k) {
        EXPECT_EQ(a.refsUsed[k], b.refsUsed[k]) << k;
        EXPECT_EQ(a.refMaxLength[k], b.refMaxLength[k]) << k;
        EXPECT_EQ(a.refValue[k], b.refValue[k]) << k;
        EXPECT_EQ(a.refMeaning[k], b.refMeaning[k]) << k;
    }
    EXPECT_EQ(a.others, b.others);
    EXPECT_EQ(a.keyWords, b.keyWords);
    EXPECT_EQ(a.keyFreqs, b.keyFreqs);
    EXPECT_EQ(a.keyWordIndex, b.keyWordIndex);
    EXPECT_EQ(a.vocabularyWords, b.vocabularyWords);
    EXPECT_EQ(a.vocabularyFreqs, b.vocabularyFreqs);
    EXPECT_EQ(a.vocabularyIndex, b.vocabularyIndex);
    EXPECT_EQ(a.keyFlags, b.keyFlags);
}

// Puts a CR before each LF, so a reference text stored with bare line feeds can be compared with
// the CR LF output. Text that already has CR LF would get a second CR.
std::string Crlf(const std::string& lf)
{
    std::string out;
    for (char c : lf) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Uses the external xmllint program as an independent judge of well-formedness. If it is not
// installed the shell returns a non-zero status and the expectation fails, just as for a malformed
// file.
bool XmlLintPasses(const wxString& path)
{
    const std::string cmd = "xmllint --noout '" + std::string(path.utf8_str()) + "' 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Splits at CR LF only, so a lone CR or LF stays inside its line. "a\r\n\r\nb" gives "a", "" and
// "b"; a CR LF at the very end adds no empty last line.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(at));
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The order of the members matters: frame keeps company with a pointer to host, so host must be
// constructed before it and destroyed after it.
struct Frame {
    tvltest::TempDir dir;
    tvltest::RecordingHost host;
    MyFrameCore frame{&host};
};

} // namespace

TEST(ProjectWriter, RoundTripFieldForField)
{
    Frame f;
    project p = Sample();
    // The reader sets the encoding from the frame's textFontEncoding and not from the file, so the
    // sample has to carry the same value for the fonts to compare equal.
    p.font->encoding = f.frame.textFontEncoding;
    p.fontEncoding = f.frame.textFontEncoding;
    SampleStatistics();
    const wxString path = f.dir.File("round.tvl");
    // The last argument picks the font block: 0 writes msfont, 1 writes wxnative and 2 writes
    // none.
    ASSERT_TRUE(f.frame.Data2XML(p, path, 0));
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_TRUE(XmlLintPasses(path));

    // Without this the lookups further down would find the entries that SampleStatistics put
    // there, even if the reader restored nothing.
    ClearStatistics();
    ASSERT_TRUE(f.frame.GetTvlFile(path));
    EXPECT_TRUE(f.host.messages.empty());
    const project& back = f.frame.currentProject;
    ExpectSameRecord(back, p);
    EXPECT_EQ(back.fontEncoding, p.fontEncoding);
    EXPECT_FALSE(back.date.empty());
    EXPECT_FALSE(back.os.empty());

    // The letter statistics, the CDATA symbol with "]]>" included.
    EXPECT_EQ(rankhashmapCLet.at(U("Α")), 10);
    EXPECT_EQ(freqhashmapCLet.at(U("Α")), 7);
    EXPECT_EQ(rankhashmapSLet.at(U("β")), 21);
    EXPECT_EQ(freqhashmapSLet.at(U("β")), 9);
    EXPECT_EQ(freqhashmapOth.at(","), 4);
    EXPECT_EQ(rankhashmapOth.at("a ]]> b"), 30);
    EXPECT_EQ(freqhashmapOth.at("a ]]> b"), 2);
    EXPECT_EQ(symbolCounts[','], 4);
    // A symbol of several characters is counted under its first one: "a ]]> b" with frequency 2
    // ends up at 'a'.
    EXPECT_EQ(symbolCounts['a'], 2);

    // Written again, the two files differ at most in date, time and os (and
    // in the order of the symbol rows, which follows the maps).
    const wxString again = f.dir.File("again.tvl");
    ASSERT_TRUE(f.frame.Data2XML(f.frame.currentProject, again, 0));
    // Takes its argument by value because it drops the three varying lines and sorts the rest.
    // Sorting makes the order of the symbol rows irrelevant, while a lost, added or altered line
    // still shows.
    auto kept = [](std::vector<std::string> lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) {
                                       return l.rfind("<date>", 0) == 0 ||
                                              l.rfind("<time>", 0) == 0 || l.rfind("<os>", 0) == 0;
                                   }),
                    lines.end());
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_EQ(kept(Lines(tvltest::ReadFile(path))), kept(Lines(tvltest::ReadFile(again))));
}

TEST(ProjectWriter, HeadBodyAndLastBytes)
{
    Frame f;
    project p = Sample();
    SampleStatistics();
    // A used reference with maximum length 0 takes over maxDigits, so the row for L is expected to
    // say 5.
    p.refMaxLength['L'] = 0;
    p.maxDigits = 5;
    p.refsUsed['x'] = 1; // a small letter: listed in refsused, no row
    // An empty map is written as the default 0123456.
    p.map.clear();
    // Deliberately wrong: the list has two entries, and the file must say 2.
    p.urlCount = 3;
    const wxString path = f.dir.File("bytes.tvl");
    ASSERT_TRUE(f.frame.Data2XML(p, path, 0));
    const std::string bytes = tvltest::ReadFile(path);
    const std::string head = Crlf(tvltest::ReadFile(ProjectData() + "/head.txt"));
    // Stops the test on a short file, before the prefix is compared.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    const std::string tail = "</vocabulary>\r\n</vocabularies>\r\n</tvl5>\r\n\r\n";
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    // Every line feed is part of a CR LF, and there is no byte-order mark.
    size_t lf = 0, crlf = 0;
    for (size_t k = 0; k < bytes.size(); ++k)
        if (bytes[k] == '\n') {
            ++lf;
            // Adds 1 when the byte before this LF is a CR; the test on k keeps the index from
            // going below zero for an LF in first place.
            crlf += k > 0 && bytes[k - 1] == '\r';
        }
    EXPECT_EQ(lf, crlf);
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_TRUE(XmlLintPasses(path));

    const std::vector<std::string> lines = Lines(bytes);
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Blanks and quotes are written as references as well as the markup characters. The Greek
    // letters come out in hex (&#x396;), while the é in the notes below comes out in decimal
    // (&#233;).
    EXPECT_TRUE(has("<title>&#x396;&#x3b5;&#x3cd;&#x3c2;&#32;&amp;&#32;&lt;&#34;Hera&#34;&gt;"
                    "&#32;&#39;n&#39;&#32;co</title>"));
    EXPECT_TRUE(has("<urlcount>2</urlcount>"));
    EXPECT_TRUE(has("<url enc=\"CP1252\">/texts/one&#32;file.txt</url>"));
    EXPECT_TRUE(has("<url enc=\"UTF8\">https://example.org/a?b=1&amp;c=2</url>"));
    EXPECT_TRUE(has("<size>12.000000</size>"));
    EXPECT_TRUE(has("<map>0123456</map>"));
    EXPECT_TRUE(has("<notes>notes&#32;with&#32;&#233;</notes>"));
    EXPECT_TRUE(has("<row><symbol>A</symbol><maxlength>4</maxlength><value>Gen</value>"
                    "<meaning>book&#32;&amp;&#32;chapter</meaning></row>"));
    EXPECT_TRUE(has("<row><symbol>L</symbol><maxlength>5</maxlength><value></value>"
                    "<meaning>line</meaning></row>"));
    EXPECT_EQ(p.refMaxLength['L'], 5); // kept in the record
    EXPECT_TRUE(has("<refsused>ALZx</refsused>"));
    EXPECT_TRUE(has("<others>,.;&#9;!</others>"));
    EXPECT_TRUE(has("<g><s>&#x391;</s><h>2</h><i>1</i><j>7</j></g>"));
    EXPECT_TRUE(has("<g><s>&#x3b2;</s><h>1</h><i>2</i><j>9</j></g>"));
    // The first section ends after "a ]]" and the second starts with "> b", so the closing
    // sequence never appears inside a section and the joined text is again "a ]]> b".
    EXPECT_TRUE(has("<g><s><![CDATA[a ]]]]><![CDATA[> b]]></s><h>0</h><i>3</i><j>2</j></g>"));
    EXPECT_TRUE(has("<e><w>o&#39;clock</w><f>1</f></e>"));
    // Order of the scanning rules: codings, hint, notes, referoption.
    const auto at = [&](const std::string& prefix) {
        for (size_t k = 0; k < lines.size(); ++k)
            if (lines[k].rfind(prefix, 0) == 0)
                return k;
        return lines.size();
    };
    EXPECT_EQ(at("<hint>"), at("<codings>") + 1);
    EXPECT_EQ(at("<referoption>"), at("<notes>") + 1);
    EXPECT_EQ(at("<scanningrules>") + 1, at("<msfont>"));
    EXPECT_EQ(at("<date>"), at("<title>") + 1);

    // Without texts, hint, notes, and with others holding a blank.
    project q = Sample();
    q.urlList.clear();
    q.urlEncodings.clear();
    q.hint.clear();
    q.notes.clear();
    q.others = ", .";
    ASSERT_TRUE(f.frame.Data2XML(q, path, 0));
    const std::vector<std::string> l2 = Lines(tvltest::ReadFile(path));
    auto pos = [&](const std::string& line) {
        return std::find(l2.begin(), l2.end(), line) - l2.begin();
    };
    // Empty lists still get their opening and closing tags, on neighbouring lines. An empty hint
    // or notes leaves out the element altogether, which is why referoption follows codings
    // directly.
    EXPECT_EQ(pos("</urllist>"), pos("<urllist>") + 1);
    EXPECT_EQ(pos("<urlcount>0</urlcount>") + 1, pos("<urllist>"));
    EXPECT_EQ(pos("<referoption>type1</referoption>"), pos("<codings>112</codings>") + 1);
    EXPECT_NE(pos("<others><![CDATA[, .]]></others>"), static_cast<long>(l2.size()));
}

TEST(ProjectWriter, DateHasTheDayInTwoPlaces)
{
    Frame f;
    project p = Sample();
    const wxString path = f.dir.File("date.tvl");
    ASSERT_TRUE(f.frame.Data2XML(p, path, 0));
    const std::string bytes = tvltest::ReadFile(path);
    // The 6 skips the tag itself, so that from points at the first character of the value.
    const size_t from = bytes.find("<date>") + 6;
    const std::string date = bytes.substr(from, bytes.find("</date>") - from);
    const wxDateTime now = wxDateTime::Now();
    // The escaper writes the leading blank of a day below 10 as a reference.
    const std::string day = now.GetDay() < 10 ? "&#32;" + std::to_string(now.GetDay())
                                               : std::to_string(now.GetDay());
    // The added 5 is the length of the reference "&#32;" that follows the day. For day 7 the
    // compared prefix is "&#32;7&#32;", 11 characters; for day 17 it is "17&#32;", 7 characters.
    EXPECT_EQ(date.substr(0, day.size() + 5), day + "&#32;") << date;
}

// XML 1.0 forbids most control characters even as references, so the writer needs another notation
// for them. Passing xmllint and comparing equal after the read together show that the notation is
// legal and loses nothing.
TEST(ProjectWriter, CharactersXmlCannotCarryComeBack)
{
    Frame f;
    project p = Sample();
    ClearStatistics();
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // "\x07and" would swallow the a, and "\x1bescape" the e.
    p.title = "bell\x07" "and\x1b" "escape";
    p.others = wxString(",\x0c") + " ]]>" + wxChar(0x01);
    p.refsUsed[0] = 1; // listed in refsused only
    rankhashmapOth[wxString("\x0c")] = 0;
    freqhashmapOth[wxString("\x0c")] = 1;
    const wxString path = f.dir.File("ctl.tvl");
    ASSERT_TRUE(f.frame.Data2XML(p, path, 0));
    EXPECT_TRUE(XmlLintPasses(path));
    ASSERT_TRUE(f.frame.GetTvlFile(path));
    EXPECT_EQ(f.frame.currentProject.title, p.title);
    EXPECT_EQ(f.frame.currentProject.others, p.others);
    EXPECT_EQ(freqhashmapOth.count(wxString("\x0c")), 1u);
}

// Values the reader once changed: characters above U+1FFFF, leading blanks,
// values of blanks alone, carriage returns in CDATA sections, a value that
// XML cannot carry.
TEST(ProjectWriter, ValuesComeBackExactly)
{
    Frame f;
    project p = Sample();
    ClearStatistics();
    const wxString extB(wxUniChar(0x20041));
    p.title = extB + " title";
    p.capital = extB + U("ΒΓ");
    // The blank has to survive although it stands right after the opening tag, where a reader
    // might skip white space.
    p.urlList[0] = " a.txt";
    p.eol = " ";
    p.join = "\t";
    p.hint = "  two blanks first";
    // A raw line end would be lost here, since the line-based reader adds nothing to a value at
    // the end of a line.
    p.beginComment = "\r\n";
    p.endComment = wxString("\r") + wxChar(0x01);
    // The blanks send this value into a CDATA section, where references are not expanded, so the
    // carriage return cannot simply be written as one.
    p.others = " \r\n ,";
    // Added to keyWords but not to vocabularyWords. All four words are expected back, so the word
    // list in the file is taken from keyWords; its frequency must be added along with it.
    p.keyWords.Add(extB + "w");
    p.keyFreqs.push_back(3);
    rankhashmapOth[" \r"] = 30;
    freqhashmapOth[" \r"] = 2;
    const wxString path = f.dir.File("exact.tvl");
    ASSERT_TRUE(f.frame.Data2XML(p, path, 0));
    EXPECT_TRUE(XmlLintPasses(path));
    ASSERT_TRUE(f.frame.GetTvlFile(path));
    const project& back = f.frame.currentProject;
    EXPECT_EQ(back.title, p.title);
    EXPECT_EQ(back.capital, p.capital);
    EXPECT_EQ(back.urlList[0], " a.txt");
    EXPECT_EQ(back.eol, " ");
    EXPECT_EQ(back.join, "\t");
    EXPECT_EQ(back.hint, p.hint);
    EXPECT_EQ(back.beginComment, "\r\n");
    EXPECT_EQ(back.endComment, p.endComment);
    EXPECT_EQ(back.others, p.others);
    ASSERT_EQ(back.keyWords.size(), p.keyWords.size());
    EXPECT_EQ(back.keyWords.Last(), extB + "w");
    EXPECT_EQ(freqhashmapOth.count(" \r"), 1u);

    // A file written before keeps reading as it did, empty lists included.
    const std::string old = tvltest::ReadFile(path);
    std::string edited = old;
    const std::string list = "<urllist>\r\n";
    // Cuts out just the url lines and leaves both list tags. The urlcount element still says 2, so
    // the empty list expected below shows that the reader goes by the entries and not by the
    // count.
    const size_t from = edited.find(list) + list.size();
    edited.erase(from, edited.find("</urllist>") - from);
    ASSERT_TRUE(tvltest::WriteFile(path, edited));
    ASSERT_TRUE(f.frame.GetTvlFile(path));
    EXPECT_TRUE(f.frame.currentProject.urlList.empty());
    EXPECT_EQ(f.frame.currentProject.title, p.title);
}

TEST(ProjectWriter, FontForms)
{
    Frame f;
    project p = Sample();
    SampleStatistics();
    p.font->weight = FontDesc::WeightBold;
    p.font->underlined = true;
    p.font->style = FontDesc::StyleItalic;
    const wxString path = f.dir.File("font.tvl");
    ASSERT_TRUE(f.frame.Data2XML(p, path, 0));
    std::string bytes = tvltest::ReadFile(path);
    // Bold is carried by its own flag while the weight element stays at 400. Reading this form
    // restores neither bold nor underline.
    EXPECT_NE(bytes.find("<bold>True</bold>\r\n<italic>True</italic>\r\n<name>DejaVu&#32;Sans&#32;"
                         "Mono</name>\r\n<size>12.000000</size>\r\n<strikethru>False</strikethru>"
                         "\r\n<underline>True</underline>\r\n<weight>400</weight>"),
              std::string::npos);
    ASSERT_TRUE(f.frame.GetTvlFile(path));
    EXPECT_EQ(f.frame.currentProject.font->weight, FontDesc::WeightNormal); // plain again
    EXPECT_FALSE(f.frame.currentProject.font->underlined);

    // The native form reads back on the same platform.
    ASSERT_TRUE(f.frame.Data2XML(p, path, 1));
    bytes = tvltest::ReadFile(path);
    EXPECT_NE(bytes.find("<scanningrules>\r\n<wxnative>\r\n<platform>"), std::string::npos);
    ASSERT_TRUE(f.frame.GetTvlFile(path));
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.frame.currentProject.fontName, "DejaVu Sans Mono");
    EXPECT_EQ(f.frame.currentProject.font->pointSize, 12);
    // Unlike msfont, the native block keeps the weight.
    EXPECT_EQ(f.frame.currentProject.font->weight, FontDesc::WeightBold);

    // No font block: buildvocabcheck takes the font slot and the read fails.
    ASSERT_TRUE(f.frame.Data2XML(p, path, 2));
    bytes = tvltest::ReadFile(path);
    EXPECT_NE(bytes.find("<scanningrules>\r\n<buildvocabcheck>"), std::string::npos);
    EXPECT_FALSE(f.frame.GetTvlFile(path));

    // A record without a font object is written with a plain font.
    project q = Sample();
    // With no font object the name can come only from fontName, which Sample sets to the face
    // expected below.
    q.font.reset();
    ASSERT_TRUE(f.frame.Data2XML(q, path, 0));
    ASSERT_TRUE(f.frame.GetTvlFile(path));
    EXPECT_EQ(f.frame.currentProject.fontName, "DejaVu Sans Mono");
}

TEST(ProjectWriter, FailedSaveKeepsTheOldFile)
{
    Frame f;
    project p = Sample();
    // A folder that does not exist: reported, nothing written.
    const wxString missing = f.dir.File("no/such/folder/p.tvl");
    EXPECT_FALSE(f.frame.Data2XML(p, missing, 0));
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_FALSE(wxFileExists(missing));

    // A target that cannot be replaced (a folder with content) stays as it
    // was, and no temporary file is left beside it.
    const wxString target = f.dir.File("taken.tvl");
    ASSERT_TRUE(wxMkdir(target));
    ASSERT_TRUE(tvltest::WriteFile(target + "/inside", "old"));
    // Drops the message of the first failure, so that the count below covers the second save
    // alone.
    f.host.messages.clear();
    EXPECT_FALSE(f.frame.Data2XML(p, target, 0));
    EXPECT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(tvltest::ReadFile(target + "/inside"), "old");

    // A good save replaces an existing file and leaves only it.
    const wxString good = f.dir.File("good.tvl");
    ASSERT_TRUE(tvltest::WriteFile(good, "old"));
    EXPECT_TRUE(f.frame.Data2XML(p, good, 0));
    EXPECT_NE(tvltest::ReadFile(good), "old");
    wxArrayString files;
    wxDir::GetAllFiles(f.dir.Path(), &files, wxEmptyString, wxDIR_DEFAULT);
    // The search goes down into subfolders and covers the whole temporary folder, so a temporary
    // file left behind by one of the saves would be counted as a third.
    EXPECT_EQ(files.size(), 2u); // good.tvl and taken.tvl/inside
}
