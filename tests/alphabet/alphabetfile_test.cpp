/*
 * Runs the alphabet file reader and writer in MyFrameCore against small files made in a temporary
 * directory, and once against the tvl5.dat in the resources directory. Schemes carries the arrays
 * that both calls share, so a test fills or reads one object and compares its entries by position.
 * Hand-written XML goes through File, which adds the prolog and root element, while the round
 * trips write with Schemes and read the result into a second object. The cases cover fallback,
 * sorting, merging, exact output and damaged input.
 */
#include <gtest/gtest.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "support/testenv.h"

namespace {

// Parallel arrays: entry i of each belongs to the same alphabet. Read passes them on as they
// stand, so entries from an earlier Read are still there when the next one starts; the merge and
// "Kept" checks depend on that.
struct Schemes {
    wxArrayString names, capitals, smalls, codings, hints, notes;
    void Read(const wxString& path, bool merge)
    {
        // Six arguments of one type: a swapped pair would still compile, so the order here must
        // match the one in Write.
        MyFrameCore::GetSchemesFromFile(path, merge, names, capitals, smalls, codings, hints,
                                        notes);
    }
    bool Write(const wxString& path)
    {
        return MyFrameCore::WriteAlphabetFile(path, names, capitals, smalls, codings, hints,
                                              notes, nullptr);
    }
};

// Each block string must end in its own newline, since the closing tag follows directly. There is
// no DOCTYPE here, although the writer puts one out.
std::string File(const std::string& blocks)
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?>\n<tvldata>\n" + blocks + "</tvldata>\n";
}

} // namespace

TEST(AlphabetFile, MissingOrEmptyGivesTheFallback)
{
    tvltest::TempDir dir;
    Schemes s;
    s.Read(dir.File("none.dat"), false);
    ASSERT_EQ(s.names.size(), 1u);
    EXPECT_EQ(s.names[0], "Roman");
    // The character '1' repeated 26 times, not the number 126.
    EXPECT_EQ(s.codings[0], wxString('1', 26));
    EXPECT_EQ(s.notes[0], "Default, because no alphabets found");

    tvltest::WriteFile(dir.File("empty.dat"), "");
    Schemes e;
    e.Read(dir.File("empty.dat"), false);
    ASSERT_EQ(e.names.size(), 1u);
    EXPECT_EQ(e.names[0], "Roman");
    // An empty file gives the same "Roman" entry but no note, so the note is what tells a missing
    // file from an empty one.
    EXPECT_TRUE(e.notes[0].empty());

    // A missing file leaves a list that has entries alone.
    s.names[0] = "Kept";
    s.Read(dir.File("none.dat"), false);
    EXPECT_EQ(s.names[0], "Kept");
}

TEST(AlphabetFile, ReaderSortsMergesAndConcatenates)
{
    tvltest::TempDir dir;
    tvltest::WriteFile(dir.File("a.dat"),
        File("<block><alphabet>arabic</alphabet><capless>x</capless></block>\n"
             "<block><alphabet>Greek</alphabet><capital>A</capital></block>\n"
             "<block><capital>no name first</capital><alphabet>Bad</alphabet></block>\n"
             "<block/>\n"
             "<block><alphabet>Greek</alphabet><capital>AB</capital><capless>C</capless>"
             "<capital>D</capital><smaller>ab</smaller><codings>1111</codings></block>\n"
             "<block><alphabet>Roman</alphabet><capital>R</capital></block>\n"));
    Schemes s;
    s.Read(dir.File("a.dat"), false);
    // Six blocks leave three alphabets: the block with its capital ahead of the name and the empty
    // block are dropped, and the two Greek blocks become one.
    ASSERT_EQ(s.names.size(), 3u);
    EXPECT_EQ(s.names[0], "Greek");
    EXPECT_EQ(s.names[1], "Roman"); // code point order: capitals first
    EXPECT_EQ(s.names[2], "arabic");
    // The later Greek block replaces the earlier one; adding to it would give "AABCD". Within a
    // block the parts join in file order, and capless text goes to both rows: AB, C, D make the
    // capitals, C, ab the small forms.
    EXPECT_EQ(s.capitals[0], "ABCD");
    EXPECT_EQ(s.smalls[0], "Cab");
    // An element that is absent still adds an empty string, which keeps the arrays equally long.
    EXPECT_TRUE(s.hints[0].empty());
    EXPECT_EQ(s.capitals[2], "x");
    EXPECT_EQ(s.smalls[2], "x");

    tvltest::WriteFile(dir.File("b.dat"),
        File("<block><alphabet>Hebrew</alphabet><capless>z</capless></block>\n"
             "<block><alphabet>Roman</alphabet><capital>Q</capital></block>\n"));
    // Merging into Greek, Roman, arabic: Hebrew is sorted in at index 1, which moves Roman to
    // index 2, where its "R" is replaced by "Q".
    s.Read(dir.File("b.dat"), true);
    ASSERT_EQ(s.names.size(), 4u);
    EXPECT_EQ(s.names[1], "Hebrew");
    EXPECT_EQ(s.capitals[2], "Q");
}

// A file in the writer's form is read straight from its bytes, any other
// through the document: both give the same alphabets.
TEST(AlphabetFile, TheWritersFormAndOtherFormsReadAlike)
{
    tvltest::TempDir dir;
    const std::string blocks =
        "<block>\n<alphabet>Greek &amp; more</alphabet>\n<capital>&#x391;\xCE\x92</capital>"
        "<smaller><![CDATA[ab<]]><?tvl-char 1?></smaller>\n<codings>11</codings>"
        "<capless>z</capless><hint> h </hint>\n<notes>n&#10;two</notes>\n</block>\n"
        "<block><alphabet>Alpha</alphabet><capital>A</capital></block>\n";
    tvltest::WriteFile(dir.File("plain.dat"), File(blocks));
    // A comment between the blocks: the document reads this one.
    tvltest::WriteFile(dir.File("other.dat"),
                       File("<!-- a note -->\n" + blocks));
    Schemes plain, other;
    plain.Read(dir.File("plain.dat"), false);
    other.Read(dir.File("other.dat"), false);
    ASSERT_EQ(plain.names.size(), 2u);
    EXPECT_EQ(plain.names[1], "Greek & more");
    // Three sources in one value: a character reference, the two raw UTF-8 bytes CE 92, and the z
    // from capless. Below, the tvl-char instruction with 1 becomes U+0001 after the CDATA text.
    EXPECT_EQ(plain.capitals[1], wxString(L"\u0391\u0392z"));
    EXPECT_EQ(plain.smalls[1], wxString(L"ab<\u0001z"));
    EXPECT_EQ(plain.hints[1], " h ");
    EXPECT_EQ(plain.notes[1], "n\ntwo");
    EXPECT_EQ(plain.names, other.names);
    EXPECT_EQ(plain.capitals, other.capitals);
    EXPECT_EQ(plain.smalls, other.smalls);
    EXPECT_EQ(plain.codings, other.codings);
    EXPECT_EQ(plain.hints, other.hints);
    EXPECT_EQ(plain.notes, other.notes);
}

TEST(AlphabetFile, WriterOutputIsExactAndReadsBack)
{
    tvltest::TempDir dir;
    Schemes s;
    s.names.Add("Test one");
    s.capitals.Add(wxString::FromUTF8("A\xC3\x84\xD0\x90"));
    s.smalls.Add(wxString::FromUTF8("a\xC3\xA4\xD0\xB0"));
    s.codings.Add("111");
    // The empty hint must produce no hint element in the expected bytes.
    s.hints.Add("");
    s.notes.Add("two words");
    ASSERT_TRUE(s.Write(dir.File("out.dat")));
    const std::string bytes = tvltest::ReadFile(dir.File("out.dat"));
    // Compared byte for byte, so the escapes count too: the blank becomes &#32;, U+00C4 the
    // decimal &#196; and U+0410 the hexadecimal &#x410;.
    const std::string expected =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
        "<!DOCTYPE tvldata [\n"
        "<!ELEMENT tvldata (block*)>\n"
        "<!ELEMENT block (alphabet, capital, smaller, codings, hint?, notes?)>\n"
        "<!ELEMENT alphabet (#PCDATA)>\n"
        "<!ELEMENT capital (#PCDATA)>\n"
        "<!ELEMENT smaller (#PCDATA)>\n"
        "<!ELEMENT codings (#PCDATA)>\n"
        "<!ELEMENT hint (#PCDATA)>\n"
        "<!ELEMENT notes (#PCDATA)>\n"
        "]>\n"
        "<tvldata>\n"
        "<block>\n<alphabet>Test&#32;one</alphabet>\n<capital>A&#196;&#x410;</capital>\n"
        "<smaller>a&#228;&#x430;</smaller>\n<codings>111</codings>\n"
        "<notes>two&#32;words</notes>\n</block>\n"
        "</tvldata>\n";
    EXPECT_EQ(bytes, expected);

    Schemes back;
    back.Read(dir.File("out.dat"), false);
    ASSERT_EQ(back.names.size(), 1u);
    EXPECT_EQ(back.names[0], "Test one");
    EXPECT_EQ(back.capitals[0], s.capitals[0]);
    EXPECT_EQ(back.smalls[0], s.smalls[0]);
    EXPECT_EQ(back.notes[0], "two words");

    // A block without hint and notes is six lines.
    const wxString block = MyFrameCore::AlphabetFileBlock("n", "A", "a", "1", "", "");
    EXPECT_EQ(block.Freq('\n'), 6u);
}

TEST(AlphabetFile, ShippedFileLoadsSortedWithEnglish)
{
    Schemes s;
    s.Read(Tvl5AppCore::ResourcesDir() + "/tvl5.dat", false);
    ASSERT_GT(s.names.size(), 10u);
    EXPECT_NE(s.names.Index("English"), wxNOT_FOUND);
    // Strictly less, so the loop rules out duplicate names as well as wrong order.
    for (size_t i = 1; i < s.names.size(); ++i)
        EXPECT_LT(s.names[i - 1].compare(s.names[i]), 0) << s.names[i];
    for (size_t i = 0; i < s.names.size(); ++i) {
        // The three rows are read column by column, so in this file a capital, its small form and
        // its coding must sit at the same position.
        EXPECT_EQ(s.capitals[i].length(), s.smalls[i].length()) << s.names[i];
        EXPECT_EQ(s.capitals[i].length(), s.codings[i].length()) << s.names[i];
    }
}

// Control characters, leading blanks and values of blanks alone come back;
// a damaged alphabet does not take the others with it.
TEST(AlphabetFile, EveryValueComesBackAndOneBadBlockLosesNothingElse)
{
    tvltest::TempDir dir;
    Schemes s;
    // A code point above U+FFFF, to show that such characters survive next to the control
    // character.
    const wxString extB(wxUniChar(0x20041));
    s.names.Add("Ctl");
    s.capitals.Add(wxString("A") + wxChar(0x01) + extB);
    s.smalls.Add(wxString("a") + wxChar(0x01) + extB);
    s.codings.Add("1.1");
    // A single blank is a value of its own and must not come back as an empty hint.
    s.hints.Add(" ");
    s.notes.Add("  leading blanks");
    s.names.Add("Other");
    s.capitals.Add("B");
    s.smalls.Add("b");
    s.codings.Add("1");
    s.hints.Add("");
    s.notes.Add("");
    ASSERT_TRUE(s.Write(dir.File("ctl.dat")));
    Schemes back;
    back.Read(dir.File("ctl.dat"), false);
    ASSERT_EQ(back.names.size(), 2u);
    EXPECT_EQ(back.capitals[0], s.capitals[0]);
    EXPECT_EQ(back.smalls[0], s.smalls[0]);
    EXPECT_EQ(back.hints[0], " ");
    EXPECT_EQ(back.notes[0], "  leading blanks");

    // A file of the earlier writer, with the control character as "&#1;",
    // which no XML reader takes: every alphabet comes back, that one whole.
    tvltest::WriteFile(dir.File("old.dat"),
        File("<block>\n<alphabet>Ctl</alphabet>\n<capital>A&#1;</capital>\n"
             "<smaller>a&#x1;</smaller>\n<codings>1.</codings>\n</block>\n"
             "<block>\n<alphabet>Greek</alphabet>\n<capital>G</capital>\n</block>\n"));
    Schemes old;
    old.Read(dir.File("old.dat"), false);
    ASSERT_EQ(old.names.size(), 2u);
    EXPECT_EQ(old.capitals[0], wxString("A") + wxChar(0x01));
    EXPECT_EQ(old.smalls[0], wxString("a") + wxChar(0x01));
    EXPECT_EQ(old.names[1], "Greek");

    // A block broken beyond repair is left out; the others are read.
    tvltest::WriteFile(dir.File("bad.dat"),
        File("<block>\n<alphabet>Bad</alphabet>\n<capital>A<</capital>\n</block>\n"
             "<block>\n<alphabet>Good</alphabet>\n<capital>G</capital>\n</block>\n"));
    Schemes bad;
    bad.Read(dir.File("bad.dat"), false);
    // The stray "<" costs only its own block, so Good is the sole entry and sits at index 0.
    ASSERT_EQ(bad.names.size(), 1u);
    EXPECT_EQ(bad.names[0], "Good");
}
