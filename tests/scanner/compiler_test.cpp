// The alphabet compiler: rows, row tables, ranks, per-code-point tables,
// program text, and the scanner build of a project.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "support/testenv.h"
#include "scanner/scannertest.h"

using tvltest::Sym;

namespace {

// Checks that an alphabet, given as parallel strings of capitals, small letters and codings,
// becomes the right scanner program, row tables and ranks. Tests enter through
// Create_code_tablesKPM, which adds rows for a project's markers, or through ProcessAndCompile
// with finished strings. A compiled program has to be loaded with LoadScannerProgram before a
// string is scanned with it. SingleRank and SingleSymbolType lie outside the frame, so a later
// build in any frame replaces what they hold.
const char* const kPrologue =
    "1: L0 T 2\n2: 28 3 4\n3: S12 1 00\n4: S15 1 00\n5: 28 6 7\n6: S11 T 00\n7: S14 T 00\n"
    "8: S1 T C0\n9: S1 T C1\n10: S1 T C2\n11: S1 T C3\n12: S1 T C4\n13: S1 T C5\n"
    "14: S1 T C6\n15: S1 T C7\n16: S1 T C8\n17: S1 T C9\n18: S1 T C(\n19: S1 T C)\n"
    "20: S1 T C<\n21: S1 T C>\n22: S1 T C/\n23: S1 T C+\n24: S1 T C-\n25: S1 T C.\n"
    "26: S1 T C#\n27: S1 T C:\n\n";

// The part of a program text after the prologue.
wxString AfterPrologue(const wxString& program)
{
    // The prologue takes nodes 1 to 27, which is why the numbers in the expected texts begin at
    // 28. A wrong prologue is recorded as a failure, but the rest of the text is still compared.
    EXPECT_TRUE(program.StartsWith(kPrologue));
    return program.Mid(wxString(kPrologue).length());
}

// Gives a project without markers: references are switched off, and a single blank as end of line
// counts as none, so the build appends no rows to the letters passed in.
project Alphabet(const wxString& caps, const wxString& smalls, const wxString& codings)
{
    project p;
    p.capital = caps;
    p.smaller = smalls;
    p.codings = codings;
    p.referOptionNone = true;
    p.eol = " ";
    return p;
}

// Takes a copy, so a caller can pass a temporary or reuse its own project after the build. The
// result is false when the build is refused.
bool Build(MyFrameCore& frame, project p)
{
    return frame.Create_code_tablesKPM(p);
}

// The length is passed in because a C string would end at its first zero byte. Going through
// unsigned char maps byte 0xE9 to U+00E9, so that it appears as L233 in a program, and not to a
// negative value.
wxString WithNuls(const char* s, size_t n)
{
    wxString out;
    for (size_t i = 0; i < n; ++i)
        out += static_cast<wxChar>(static_cast<unsigned char>(s[i]));
    return out;
}

} // namespace

TEST(AlphabetCompiler, WorkedExampleLineForLineAndLoaded)
{
    tvltest::TempDir dir;
    Tvl5AppCore& app = GetAppCore();
    // The file slot belongs to the shared application core, so it is pointed into the temporary
    // directory for this test and put back once the written file has been compared.
    const wxString savedSlot = app.tempFile0;
    app.tempFile0 = dir.File("0tvl");

    MyFrameCore frame;
    project p = Alphabet("ACHB", "achb", "11^1");
    p.eol = "/";
    p.endHyphen = "-";
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
    // A line holds a node's number, its test, and where to go on success and on failure; T and F
    // end a call. Node 28 calls 30 to match CH or Ch: success leads to 29, which gives rank 20,
    // and failure to 33, which tries cH and ch for rank 21. The single letters A and B get no
    // nodes of their own. Node 37 turns the answer of the look-ahead at 40 round, so the hyphen
    // reaches 38 only when the line end or "/" follows.
    const wxString expected =
        "28: 30 29 33\n29: S7 9 L20\n30: CC 31 F\n31: CH T 32\n32: Ch T F\n"
        "33: 35 34 36\n34: S7 9 L21\n35: Cc 31 F\n\n"
        "36: 37 43 38\n37: 40 F T\n38: C- 39 F\n39: S7 24 L50\n40: C- 41 F\n41: S8 T 42\n"
        "42: C/ T F\n\n\n"
        "43: S6 T 44\n44: S3 F F\n::\n";
    EXPECT_EQ(AfterPrologue(frame.scannerProgram), expected);
    EXPECT_EQ(tvltest::ReadFile(app.tempFile0), std::string(frame.scannerProgram.utf8_str()));
    app.tempFile0 = savedSlot;

    // The loader reads it back: 44 nodes of three cells behind the ten reserved.
    ASSERT_TRUE(frame.LoadScannerProgram());
    // Node n starts at cell 10 + 3 * (n - 1), so node 5 is at 22 and node 39 at 124.
    EXPECT_EQ(frame.scanner.cellCount, 10 + 3 * 44);
    // A call is stored as four times the cell address of its target: node 28 starts at cell 91,
    // and 4 * 91 equals 12 * 28 + 28. The low two bits tell the kinds apart: 0 for a call, 1 for
    // an S entry, 2 for an L entry.
    EXPECT_EQ(frame.scanner.cells[22], 12 * 28 + 28); // node 5 calls node 28
    EXPECT_EQ(frame.scanner.cells[10 + 3 * 38], 4 * 7 + 1); // node 39: S7
    EXPECT_EQ(frame.scanner.cells[10 + 3 * 38 + 2], 4 * 50 + 2); // L50

    // Ranks 10/11, 20/21, 30/31; the digraph in all four spellings; the end
    // hyphen only before the end of the line or the end-of-line marker.
    const auto syms = tvltest::ScanString(frame.scanner, "ACHBCha cHch a-b/-/ch-");
    const std::vector<std::tuple<const char*, int64_t, int64_t>> want = {
        {"A", 2, 10},  {"CH", 2, 20}, {"B", 2, 30}, {"Ch", 2, 20}, {"a", 2, 11},
        {" ", 0, 0},   {"cH", 2, 21}, {"ch", 2, 21}, {" ", 0, 0},  {"a", 2, 11},
        {"-", 0, 0},   {"b", 2, 31},  {"/", 3, 0},  {"-", 10, 0}, {"/", 3, 0},
        {"ch", 2, 21}, {"-", 10, 0}};
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(syms.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(syms[i].text, std::get<0>(want[i])) << i;
        EXPECT_EQ(syms[i].code, std::get<1>(want[i])) << i;
        // A rank is ten times the row number, plus one when the symbol begins with the small
        // letter: "Ch" gives 20 and "cH" gives 21. The markers come back with rank 0, although
        // their rows are the fourth and fifth.
        EXPECT_EQ(syms[i].rank, std::get<2>(want[i])) << i;
    }
    // Row tables: one entry per row of the extended alphabet.
    ASSERT_EQ(frame.alphabetRowStrings.size(), 5u);
    EXPECT_EQ(frame.alphabetRowStrings[1], "ch");
    // The end hyphen's row is three positions long, the sign followed by two zero characters, so
    // the length has to be given here as well.
    EXPECT_EQ(frame.alphabetRowStrings[4], WithNuls("-\0\0", 3));
}

TEST(AlphabetCompiler, GeneratedBlocksOfTheRowKinds)
{
    struct Case {
        const char* name;
        wxString caps, smalls, codings, eol;
        wxString expected; // the text after the prologue
    };
    // These cases call the compiler with finished strings, so marker rows are written out by hand.
    // In the ligature case the capital branch 30 and the small branch 35 both continue at node 31,
    // which accepts E or e. With "SS^" over "ssx" the small form is longer and is tested first, so
    // its rank 11 appears before rank 10. In the end hyphen case node 29 succeeds when no hyphen
    // ends the line, and 28 then goes on to the ordinary symbols at 37.
    const std::vector<Case> cases = {
        {"single rows only", "AB", "ab", "11", "", "\n28: S6 T 29\n29: S3 F F\n::\n"},
        {"caseless pair of apostrophes", "''A", "''a", "0^1", "",
         "28: 30 29 32\n29: S7 8 L10\n30: C' 31 F\n31: C' T F\n\n\n32: S6 T 33\n33: S3 F F\n::\n"},
        {"two-character end hyphen as fifth row", WithNuls("ABCD--\0\0/", 9),
         WithNuls("abcd--\0\0/", 9), "1111-^^^/", "/",
         "28: 29 37 30\n29: 33 F T\n30: C- 31 F\n31: C- 32 F\n32: S7 24 L50\n33: C- 34 F\n"
         "34: C- 35 F\n35: S8 T 36\n36: C/ T F\n\n\n37: S6 T 38\n38: S3 F F\n::\n"},
        {"blank and non-ASCII tested by number, colon by character",
         WithNuls("a \xe9:", 4), WithNuls("a \xe9:", 4), "1^^^", "",
         "28: 30 29 34\n29: S7 9 L10\n30: Ca 31 F\n31: L32 32 F\n32: L233 33 F\n33: C: T F\n"
         "\n\n34: S6 T 35\n35: S3 F F\n::\n"},
        {"multi-character ligature finished through node 25", "AE", "ae", "!^", "",
         "28: 30 29 33\n29: S7 25 L10\n30: CA 31 F\n31: CE T 32\n32: Ce T F\n"
         "33: 35 34 36\n34: S7 25 L11\n35: Ca 31 F\n\n\n36: S6 T 37\n37: S3 F F\n::\n"},
        {"longer small form", "SS^", "ssx", "1^^", "",
         "28: 30 29 34\n29: S7 9 L11\n30: Cs 31 F\n31: CS 33 32\n32: Cs 33 F\n33: Cx T F\n"
         "34: 36 35 39\n35: S7 9 L10\n36: CS 37 F\n37: CS T 38\n38: Cs T F\n\n\n"
         "39: S6 T 40\n40: S3 F F\n::\n"},
        {"one-character capital beside a longer small form", "X^", "xy", "1^", "",
         "28: 30 29 32\n29: S7 9 L11\n30: Cx 31 F\n31: Cy T F\n"
         "32: 34 33 35\n33: S7 9 L10\n34: CX T F\n\n\n35: S6 T 36\n36: S3 F F\n::\n"},
    };
    for (const Case& c : cases) {
        MyFrameCore frame;
        ASSERT_TRUE(frame.ProcessAndCompile(c.caps, c.smalls, c.codings, c.eol)) << c.name;
        EXPECT_EQ(AfterPrologue(frame.scannerProgram), c.expected) << c.name;
    }
}

TEST(AlphabetCompiler, OneCharacterFormBesideALongerOne)
{
    MyFrameCore frame;
    // The caret fills up the shorter capital form so that all three strings have equal length. It
    // is no part of the symbol, and "X" is found alone.
    ASSERT_TRUE(frame.ProcessAndCompile("X^", "xy", "1^", ""));
    ASSERT_TRUE(frame.LoadScannerProgram());
    auto syms = tvltest::ScanString(frame.scanner, "xyX");
    ASSERT_EQ(syms.size(), 2u);
    EXPECT_EQ(syms[0].text, "xy");
    EXPECT_EQ(syms[0].rank, 11);
    EXPECT_EQ(syms[1].text, "X");
    EXPECT_EQ(syms[1].code, CODE_ALPHA);
    EXPECT_EQ(syms[1].rank, 10); // the capital keeps the capital rank

    // Capital SS with small sharp s: the sharp s is the small form.
    ASSERT_TRUE(frame.ProcessAndCompile("SS", wxString(wxChar(0xDF)) + "^", "1^", ""));
    ASSERT_TRUE(frame.LoadScannerProgram());
    syms = tvltest::ScanString(frame.scanner, wxString(wxChar(0xDF)) + "SS");
    // Two symbols mean that "SS" was read as one capital form and not as two letters.
    ASSERT_EQ(syms.size(), 2u);
    EXPECT_EQ(syms[0].rank, 11);
    EXPECT_EQ(syms[1].text, "SS");
    EXPECT_EQ(syms[1].rank, 10);
}

TEST(AlphabetCompiler, LongerSymbolWinsOverItsBeginning)
{
    // Rows DZ and DZS (DZS after DZ): the longer symbol is found where both
    // match; ranks still follow the rows.
    MyFrameCore frame;
    ASSERT_TRUE(Build(frame, Alphabet("DZDZSA", "dzdzsa", "1^1^^1")));
    ASSERT_TRUE(frame.LoadScannerProgram());
    // Trying DZ first would split "dzs" after two letters. With DZS first, the text falls into
    // dzs, dz, a and dzS with ranks 21, 11, 31 and 21; the last keeps 21 because its first letter
    // is small.
    const auto syms = tvltest::ScanString(frame.scanner, "dzsdzadzS");
    ASSERT_EQ(syms.size(), 4u);
    EXPECT_EQ(syms[0].text, "dzs");
    EXPECT_EQ(syms[0].rank, 21);
    EXPECT_EQ(syms[1].text, "dz");
    EXPECT_EQ(syms[1].rank, 11);
    EXPECT_EQ(syms[2].text, "a");
    EXPECT_EQ(syms[2].rank, 31);
    EXPECT_EQ(syms[3].text, "dzS");
    EXPECT_EQ(syms[3].rank, 21);
}

TEST(AlphabetCompiler, RanksAndPerCodePointTables)
{
    MyFrameCore frame;
    // Row 1 "A"/"ab": capital in the table, "a" not; row 2 a digit with both
    // forms equal gets the capital rank; "Q" in rows 3 and 4 keeps row 4.
    ASSERT_TRUE(frame.ProcessAndCompile("A^7QQ", "ab7qQ", "1^111", ""));
    EXPECT_EQ(SingleRank['A'], 10);
    // The small form of row 1 is "ab", so a lone "a" is no symbol of this alphabet and has no
    // rank.
    EXPECT_EQ(SingleRank['a'], 0);
    EXPECT_EQ(SingleRank['7'], 20);
    EXPECT_EQ(SingleSymbolType['7'], '1');
    // Row 3 gives q its rank 31. Row 4 has Q in both forms, so it replaces the 30 of Q by 40 and
    // leaves q untouched.
    EXPECT_EQ(SingleRank['q'], 31);
    EXPECT_EQ(SingleRank['Q'], 40);

    // Marker rows rank after a 26-row alphabet: the end-of-line marker row is 27.
    project p = Alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                         wxString('1', 26));
    p.eol = "|";
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
    // Rows count from one, so the marker after 26 letters has row 27 and rank 270.
    EXPECT_EQ(SingleRank['|'], 270);
    EXPECT_EQ(SingleSymbolType['|'], '/');
    EXPECT_EQ(SingleRank['A'], 10); // the previous alphabet's entries are gone
    EXPECT_EQ(SingleRank['7'], 0);

    // A character beyond the tables does not alias the letter that shares
    // its low bits, and an alphabet letter beyond them is still recognised.
    ASSERT_TRUE(frame.LoadScannerProgram());
    // The low sixteen bits of 0x20041 are 0x41, the letter A. A lookup that cut the number down
    // would return rank 10 here instead of 0.
    auto syms = tvltest::ScanString(frame.scanner, wxString(wxChar(0x20041)));
    ASSERT_EQ(syms.size(), 1u);
    EXPECT_EQ(syms[0].code, CODE_BREAKWORD);
    EXPECT_EQ(syms[0].rank, 0);
    ASSERT_TRUE(Build(frame,
        Alphabet(wxString("A") + wxChar(0x20041), wxString("a") + wxChar(0x20041), "11")));
    // The table has no rank for this letter even when the alphabet contains it, so the rank 20
    // found below for row 2 does not come from SingleRank.
    EXPECT_EQ(SingleRank[TableIndex(0x20041)], 0);
    ASSERT_TRUE(frame.LoadScannerProgram());
    syms = tvltest::ScanString(frame.scanner, wxString(wxChar(0x20041)) + "A");
    ASSERT_EQ(syms.size(), 2u);
    EXPECT_EQ(syms[0].rank, 20);
    EXPECT_EQ(syms[0].code, CODE_ALPHA);
    EXPECT_EQ(syms[1].rank, 10);
}

TEST(AlphabetCompiler, ResultNodesOfCodingCharacters)
{
    // The results are node numbers of the prologue: a digit d leads to node 8 + d, and the signs
    // with a node of their own follow from 18 to 27. The codings "!", "$", "=" and "?" have none
    // and share node 25 with the dot.
    const std::vector<std::pair<char, int>> cases = {
        {'0', 8}, {'9', 17}, {'(', 18}, {')', 19}, {'<', 20}, {'>', 21}, {'/', 22},
        {'+', 23}, {'-', 24}, {'.', 25}, {'#', 26}, {':', 27}, {'!', 25}, {'$', 25},
        {'=', 25}, {'?', 25}, {'1', 9}};
    for (const auto& c : cases)
        EXPECT_EQ(MyFrameCore::Code2Base(c.first), c.second) << c.first;
}

TEST(AlphabetRows, SplitIntoRows)
{
    struct Case {
        wxString caps, smalls, codings;
        std::vector<const char*> capRows, smallRows, codingRows;
    };
    // A caret found in just one of the two forms is filling and is dropped, so "SS" over sharp s
    // and a caret gives the row "SS" with sharp s. When both forms hold it, as in "a^" over "b^",
    // it stays as a letter. A tilde continues a row as a caret does. Splitting stops at the
    // shorter letter string: "ABC" over "ab" gives two rows.
    const std::vector<Case> cases = {
        {"", "", "", {}, {}, {}},
        {"ABC", "ab", "111", {"A", "B"}, {"a", "b"}, {"1", "1"}},
        {"ABC", "abc", "1^", {"AB"}, {"ab"}, {"1"}},
        {"SS", wxString(wxChar(0xDF)) + "^", "1^", {"SS"}, {"\xc3\x9f"}, {"1"}},
        {"a^", "a^", "1^", {"a^"}, {"a^"}, {"1"}},
        {"a^", "b^", "1~", {"a^"}, {"b^"}, {"1"}},
        {"ch", "ch", "1~", {"ch"}, {"ch"}, {"1"}},
        {"ch", "ch", "11", {"c", "h"}, {"c", "h"}, {"1", "1"}},
        {"xa", "xa", "^1", {"x", "a"}, {"x", "a"}, {"^", "1"}},
        {"A", "a", "1^^", {"A"}, {"a"}, {"1"}}, // continuation past the letters
    };
    for (const Case& c : cases) {
        wxArrayString caps, smalls, codings;
        MyFrameCore::Text2RowGrid(c.caps, c.smalls, c.codings, caps, smalls, codings);
        // The three arrays run in parallel, one entry per row, so one checked size serves the loop
        // over all of them.
        ASSERT_EQ(caps.size(), c.capRows.size()) << c.codings;
        for (size_t i = 0; i < caps.size(); ++i) {
            EXPECT_EQ(caps[i], wxString::FromUTF8(c.capRows[i])) << c.codings;
            EXPECT_EQ(smalls[i], wxString::FromUTF8(c.smallRows[i])) << c.codings;
            EXPECT_EQ(codings[i], wxString::FromUTF8(c.codingRows[i])) << c.codings;
        }
    }
}

TEST(AlphabetRows, GroupsAndPartners)
{
    struct Case {
        wxString caps, smalls, codings;
        std::vector<int32_t> groups, partners;
        std::vector<const char*> strings;
    };
    // With codings "1221" the rows b and c, coded 2, stay in group 2 of the row before them, while
    // d opens group 3. Its partner is 3, the number of row c counted from one; 0 means no partner.
    // A row coded 2 that comes first keeps group 1, as in "21". Unequal lengths leave all tables
    // empty instead of partly filled.
    const std::vector<Case> cases = {
        {"ABCD", "abcd", "1221", {2, 2, 2, 3}, {0, 0, 0, 3}, {"a", "b", "c", "d"}},
        {"AB", "ab", "21", {1, 2}, {0, 1}, {"a", "b"}},
        {"ABC", "abc", "2^1", {2, 3}, {0, 1}, {"ab", "c"}}, // two positions: no follower
        {"xa", "xa", "^1", {2}, {0}, {"a"}},                // leading continuation skipped
        {"ABC", "abc", "11", {}, {}, {}},                   // unequal lengths
    };
    for (const Case& c : cases) {
        MyFrameCore frame;
        frame.Process(c.caps, c.smalls, c.codings);
        EXPECT_EQ(frame.alphabetRowGroup, c.groups) << c.codings;
        EXPECT_EQ(frame.alphabetRowPartner, c.partners) << c.codings;
        ASSERT_EQ(frame.alphabetRowStrings.size(), c.strings.size()) << c.codings;
        for (size_t i = 0; i < c.strings.size(); ++i)
            EXPECT_EQ(frame.alphabetRowStrings[i], c.strings[i]) << c.codings;
    }
}

TEST(ScannerBuild, MarkerRows)
{
    struct Case {
        const char* name;
        bool referOptionNone;
        wxString begin, end;
        bool commentsOn;
        wxString beginComment, endComment, eol, join, endHyphen;
        wxString extraCaps, extraCodes; // what the build appends
    };
    // Markers are appended in a fixed order: references, comments, end of line, join, end hyphen.
    // The first character of a marker carries its sign and each further one a caret, so "{{"
    // becomes "(^". The end hyphen gets two more zero positions coded "^^", which makes twelve
    // characters for all seven markers. A pair with one half empty is left out whole.
    const std::vector<Case> cases = {
        {"none", true, "<", ">", false, "{", "}", " ", "", "-", "", ""},
        {"no references when none are used", true, "<", ">", false, "", "", " ", "", "", "", ""},
        {"half a reference pair", false, "<", "", false, "", "", " ", "", "", "", ""},
        {"comments off", false, "", "", false, "{", "}", " ", "", "", "", ""},
        {"end hyphen needs an end of line", false, "", "", false, "", "", "", "", "-", "", ""},
        {"end of line and end hyphen", false, "", "", false, "", "", "/", "", "-",
         WithNuls("/-\0\0", 4), "/-^^"},
        {"two-character references", false, "<<", ">>", false, "", "", " ", "", "", "<<>>",
         "<^>^"},
        {"all seven", false, "[", "]", true, "{{", "}", "//", "a^", "=",
         WithNuls("[]{{}//a^=\0\0", 12), "<>(^)/^+^-^^"},
    };
    for (const Case& c : cases) {
        project p = Alphabet("AB", "ab", "11");
        p.referOptionNone = c.referOptionNone;
        p.begin = c.begin;
        p.end = c.end;
        p.commentsOn = c.commentsOn;
        p.beginComment = c.beginComment;
        p.endComment = c.endComment;
        p.eol = c.eol;
        p.join = c.join;
        p.endHyphen = c.endHyphen;
        // The copy is compared at the end of the loop to show that the build extends its own
        // strings and leaves the project's letters as they were.
        const project before = p;
        MyFrameCore frame;
        ASSERT_TRUE(frame.Create_code_tablesKPM(p)) << c.name;
        // The row tables show the extended alphabet; compare with a direct
        // compile of the expected strings.
        MyFrameCore direct;
        // The compiler gets the end of line separately because the end hyphen block tests for it.
        // It is passed on just where an end-of-line row was appended, so both programs are built
        // from the same data.
        const wxString eolArg = c.extraCodes.Find('/') != wxNOT_FOUND ? c.eol : wxString();
        ASSERT_TRUE(direct.ProcessAndCompile("AB" + c.extraCaps, "ab" + c.extraCaps,
                                             "11" + c.extraCodes, eolArg))
            << c.name;
        EXPECT_EQ(frame.scannerProgram, direct.scannerProgram) << c.name;
        // Process fills the row groups from the extended strings, so the comparison covers the
        // marker rows and not merely A and B.
        direct.Process("AB" + c.extraCaps, "ab" + c.extraCaps, "11" + c.extraCodes);
        EXPECT_EQ(frame.alphabetRowGroup, direct.alphabetRowGroup) << c.name;
        EXPECT_EQ(p.capital, before.capital);
    }
    // The join marker "a^" stays one symbol with a literal caret.
    MyFrameCore frame;
    project p = Alphabet("AB", "ab", "11");
    // Both letter strings receive the marker unchanged, so its caret stands in both forms and is
    // kept as a character rather than dropped as filling.
    p.join = "a^";
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
    ASSERT_TRUE(frame.LoadScannerProgram());
    const auto syms = tvltest::ScanString(frame.scanner, "a^b");
    ASSERT_EQ(syms.size(), 2u);
    EXPECT_EQ(syms[0].text, "a^");
    EXPECT_EQ(syms[0].code, CODE_JOIN);
    EXPECT_EQ(syms[0].rank, 0);
}

TEST(ScannerBuild, RefusedBuildsKeepThePreviousScanner)
{
    tvltest::RecordingHost host;
    MyFrameCore frame(&host);
    ASSERT_TRUE(Build(frame, Alphabet("ACHB", "achb", "11^1")));
    // The program and the groups are copied here, and each refused build below must leave exactly
    // these values in the frame.
    const wxString program = frame.scannerProgram;
    const auto groups = frame.alphabetRowGroup;

    // Strings of unequal length.
    EXPECT_FALSE(Build(frame, Alphabet("ABC", "abc", "11")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].Contains("differ in length")) << host.messages[0];
    EXPECT_EQ(frame.scannerProgram, program);
    EXPECT_EQ(frame.alphabetRowGroup, groups);
    EXPECT_EQ(SingleRank['C'], 0); // C belongs to the digraph row

    // A program larger than the scanner's cells: 3000 ten-letter two-case rows.
    wxString caps, smalls, codings;
    // A two-letter row in two cases takes 8 nodes. If each further letter adds two, ten letters
    // need 24 nodes or 72 cells, and 3000 rows need 216000 cells, more than the 200000 there are.
    for (int i = 0; i < 3000; ++i) {
        caps += "ABCDEFGHIJ";
        smalls += "abcdefghij";
        codings += "1^^^^^^^^^";
    }
    // A single letter goes into the per-character table. If the refused build left anything
    // behind, Z would show a rank there instead of 0.
    caps += "Z";
    smalls += "z";
    codings += "1";
    EXPECT_FALSE(Build(frame, Alphabet(caps, smalls, codings)));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1], "Alphabet is too large MSIZE=200000");
    EXPECT_EQ(frame.scannerProgram, program);
    EXPECT_EQ(frame.alphabetRowGroup, groups);
    EXPECT_EQ(SingleRank['Z'], 0);
    EXPECT_EQ(SingleRank['A'], 10);

    // Codings that begin by continuing a symbol, and letters or markers
    // holding U+0000 (the scanner's line end), are refused.
    const wxString nul(wxUniChar(0));
    project marker = Alphabet("AB", "ab", "11");
    marker.referOptionNone = false;
    marker.begin = "<" + nul;
    marker.end = ">";
    // The same marker with references switched off, kept for the last check: it must build
    // although its text holds U+0000.
    project unused = marker;
    unused.referOptionNone = true;
    const struct {
        project p;
        const char* message;
    } refused[] = {
        {Alphabet("Ab", "ab", "^1"), "begin with \"^\""},
        {Alphabet("Ab", "ab", "~1"), "begin with \"~\""},
        {Alphabet("A" + nul, "a" + nul, "11"), "U+0000"},
        {Alphabet("AB", "a" + nul, "11"), "U+0000"},
        {marker, "U+0000"},
    };
    for (const auto& r : refused) {
        // Each refusal has to report exactly one message, so those of the case before are removed
        // first.
        host.messages.clear();
        EXPECT_FALSE(Build(frame, r.p)) << r.message;
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].Contains(r.message)) << host.messages[0];
        EXPECT_EQ(frame.scannerProgram, program);
    }
    // A marker that is not in use is not looked at.
    EXPECT_TRUE(Build(frame, unused));
}

// Single characters are remembered after their first reading; what the
// scanner gives must stay what its program gives, beside digraphs, markers,
// forced spaces and characters no row knows, and after a new alphabet.
TEST(ScannerBuild, RememberedSymbolsAgreeWithTheProgram)
{
    MyFrameCore frame;
    project p = Alphabet("ACHBX#", "achbx#", "11^10#");
    p.referOptionNone = false;
    p.begin = "<";
    p.end = ">";
    p.eol = "//";
    p.join = "a^";
    p.endHyphen = "=";
    ASSERT_TRUE(Build(frame, p));
    ASSERT_TRUE(frame.LoadScannerProgram());
    const wxString text = wxString::FromUTF8("chach cab a^b x#c <L 1> c// b= \xc3\xa4\xe4\xb8\x80 CHc ch");
    // Gives the reference reading of the text: it calls the scanner with three empty tables and
    // collects symbols up to the end of the line, which is not stored. The guard keeps a scanner
    // that stops advancing from looping for ever.
    auto viaProgram = [&] {
        // The table form never remembers.
        std::vector<Sym> out;
        static const Int64Array none;
        frame.scanner.KPMstringin(text);
        for (int guard = 0; guard < 1000; ++guard) {
            Sym s;
            frame.scanner.KPMsymbol(s.text, &s.rank, &s.code, none, none, none);
            if (s.code == CODE_ACTUAL_EOL)
                break;
            out.push_back(s);
        }
        return out;
    };
    auto same = [](const std::vector<Sym>& a, const std::vector<Sym>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].text != b[i].text || a[i].code != b[i].code || a[i].rank != b[i].rank)
                return false;
        return true;
    };
    const std::vector<Sym> expected = viaProgram();
    // A lower limit on the count, so that two nearly empty lists cannot pass as equal.
    ASSERT_GT(expected.size(), 20u);
    EXPECT_TRUE(same(tvltest::ScanString(frame.scanner, text), expected)); // first reading
    EXPECT_TRUE(same(tvltest::ScanString(frame.scanner, text), expected)); // remembered

    // Another alphabet: "a" ranks elsewhere, nothing remembered survives.
    ASSERT_TRUE(Build(frame, Alphabet("BA", "ba", "11")));
    ASSERT_TRUE(frame.LoadScannerProgram());
    const auto after = tvltest::ScanString(frame.scanner, "ab");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].rank, SingleRank['a']);
    EXPECT_EQ(after[1].rank, SingleRank['b']);
    // The text begins with "ch" and "a", so expected[1] is the "a" with rank 11. In the new
    // alphabet "a" is in row 2 and has rank 21; a symbol remembered from before would still give
    // 11.
    EXPECT_NE(after[0].rank, expected[1].rank);
}
