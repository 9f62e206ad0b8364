// The alphabet editor's model: split and join, the checks and their
// messages, cell edits and picks, the picker ranges, the hand-back.
#include <gtest/gtest.h>

#include <wx/utils.h>

#include "alphabet/alphabetmodel.h"
#include "core/tvl5core.h"
#include "project/project.h"

using namespace alphabetedit;

namespace {

wxString U(const wchar_t* s)
{
    return wxString(s);
}

// Puts "|" between entries, so one comparison checks both the number of entries and their text. It
// works as long as no symbol under test contains "|" itself.
std::string Joined(const wxArrayString& a)
{
    wxString s;
    for (size_t i = 0; i < a.size(); ++i)
        s += (i ? "|" : "") + a[i];
    return s.utf8_string();
}

} // namespace

TEST(AlphabetModel, SplitsRowsIntoSymbols)
{
    struct Case {
        const wchar_t *cap, *sm, *codes;
        const char *caps, *smalls, *codings;
    };
    // A "^" in the codings adds its column to the symbol before it: DZ under "1^" is one symbol
    // with coding "1". With no symbol before it, as in "^^1", the first "^" opens a symbol whose
    // own coding is "^", the second joins that, and A follows with "1".
    const Case cases[] = {
        {L"ABC", L"abc", L"111", "A|B|C", "a|b|c", "1|1|1"},
        // A letter of two characters.
        {L"DZ", L"dz", L"1^", "DZ", "dz", "1"},
        // "^" under "^" pads the shorter form; "~" joins both.
        {L"\u014A^", L"\u014B\u02BC", L"1^", "\xC5\x8A", "\xC5\x8B\xCA\xBC", "1"},
        {L"^^A", L"^^a", L"^^1", "^^|A", "^^|a", "^|1"},
        {L"Ch", L"ch", L"1~", "Ch", "ch", "1"},
        // Rows of different lengths: the shortest bounds the symbols.
        {L"ABCD", L"abc", L"111", "A|B|C", "a|b|c", "1|1|1"},
    };
    for (const Case& c : cases) {
        // A new Symbols for each case, so nothing from the case before can reach the comparison.
        Symbols s;
        Split(c.cap, c.sm, c.codes, s);
        EXPECT_EQ(Joined(s.capitals), c.caps) << wxString(c.cap);
        EXPECT_EQ(Joined(s.smalls), c.smalls) << wxString(c.cap);
        EXPECT_EQ(Joined(s.codes), c.codings) << wxString(c.cap);
    }
}

TEST(AlphabetModel, JoinPadsAndSplitsBack)
{
    struct Case {
        std::vector<const wchar_t*> caps, smalls, codes;
        const wchar_t *cap, *sm, *codings;
    };
    // Each symbol becomes as wide as its longer form, and "^" fills the shorter form and the
    // coding. One capital over two small characters gives a capital row with "^" added and the
    // codings "1^". A form that is empty or a single blank adds nothing to its row. In the last
    // case B has no coding, so its column gets "^" and the codings read "1^".
    const Case cases[] = {
        {{L"A", L"B"}, {L"a", L"b"}, {L"1", L"1"}, L"AB", L"ab", L"11"},
        // One-character capital, two-character small form.
        {{L"\u014A"}, {L"\u014B\u02BC"}, {L"1"}, L"\u014A^", L"\u014B\u02BC", L"1^"},
        // Only one form given: the coding follows its length.
        {{L"AE"}, {L" "}, {L"1"}, L"AE", L"", L"1^"},
        {{L""}, {L"ae"}, {L"1"}, L"", L"ae", L"1^"},
        // Both empty: nothing padded; a longer coding is kept.
        {{L""}, {L""}, {L"1"}, L"", L"", L"1"},
        {{L"A"}, {L"a"}, {L"1^^"}, L"A", L"a", L"1^^"},
        // Arrays of different lengths: the longest counts.
        {{L"A", L"B"}, {L"a"}, {L"1"}, L"AB", L"a", L"1^"},
    };
    for (const Case& c : cases) {
        Symbols s;
        for (auto* x : c.caps)
            s.capitals.Add(x);
        for (auto* x : c.smalls)
            s.smalls.Add(x);
        for (auto* x : c.codes)
            s.codes.Add(x);
        wxString cap, sm, codes;
        Join(s, cap, sm, codes);
        EXPECT_EQ(cap, U(c.cap));
        EXPECT_EQ(sm, U(c.sm));
        EXPECT_EQ(codes, U(c.codings));
    }
    // The two-character form survives the round trip.
    Symbols s, back;
    s.capitals.Add(U(L"\u014A"));
    s.smalls.Add(U(L"\u014B\u02BC"));
    s.codes.Add("1");
    wxString cap, sm, codes;
    Join(s, cap, sm, codes);
    // Split drops the filler again, so the capital comes back as one character.
    Split(cap, sm, codes, back);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.capitals[0], s.capitals[0]);
    EXPECT_EQ(back.smalls[0], s.smalls[0]);
}

TEST(AlphabetModel, CheckAndSplitCodesAndMessages)
{
    struct Case {
        const wchar_t *cap, *sm, *codes;
        int code;
        const char* message;
    };
    // The order of the checks shows in the codes: empty rows give 1 to 3, a capital row unlike the
    // small row 4, unlike the codings 5, and only then are duplicates looked for, with 8. Code 0
    // goes with an empty message.
    const Case cases[] = {
        {L"", L"a", L"1", 1, "capital box is empty"},
        {L"A", L"", L"1", 2, "smaller box is empty"},
        {L"A", L"a", L"", 3, "codings box is empty"},
        {L"AB", L"a", L"11", 4, "the lengths of the capital box and smaller box differ"},
        {L"AB", L"ab", L"1", 5, "the lengths of the capital box and codings box differ"},
        {L"ABA", L"abc", L"111", 8, "a duplicate symbol (A) has been found"},
        // "A" as the capital of one symbol and the small form of another.
        {L"BA", L"Ab", L"11", 8, "a duplicate symbol (A) has been found"},
        // Without case: equal forms count once.
        {L"\u05D0\u05D1", L"\u05D0\u05D1", L"11", 0, ""},
        {L"ABC", L"abc", L"111", 0, ""},
    };
    for (const Case& c : cases) {
        Symbols s;
        wxString message;
        EXPECT_EQ(CheckAndSplit(c.cap, c.sm, c.codes, s, &message), c.code) << wxString(c.cap);
        EXPECT_EQ(message.utf8_string(), c.message);
    }
    // The first form with a later twin is named, not the first repeat seen.
    Symbols s;
    wxString message;
    // Read from the left, the second B is the first repeat met, but A is the earliest form that
    // has a twin further on. The small forms are all different, so only the capitals can cause the
    // 8.
    EXPECT_EQ(CheckAndSplit("ABBA", "cdef", "1111", s, &message), 8);
    EXPECT_EQ(message, "a duplicate symbol (A) has been found");
}

// Validate gives back only the first problem it meets, and an empty string when there is none. The
// first case has three empty rows and still reports just the capital one.
TEST(AlphabetModel, ValidateMessagesInOrder)
{
    wxArrayString based;
    based.Add("English");
    based.Add("Greek");
    struct Case {
        const wchar_t *cap, *sm, *codes, *name;
        const char* message;
    };
    // Names are compared without outer blanks and without case, so " greek " collides with "Greek"
    // and a name of two blanks counts as missing. The rows with a blank inside have equal lengths,
    // because the length check comes before the blank checks and would otherwise answer first.
    const Case cases[] = {
        {L"", L"", L"", L"X", "No capital alphabet provided"},
        {L"A", L"", L"", L"X", "No small alphabet provided"},
        {L"A", L"a", L"", L"X", "No codes provided"},
        {L"A", L"a", L"1", L"  ", "The known-as name is missing"},
        {L"A", L"a", L"1", L" greek ",
         "You cannot overwrite this known-as name because it already exists"},
        {L"ABC", L"abcd", L"111", L"X",
         "Length of capital alphabet(3), small alphabet(4), and codes(3) must be made equal"},
        {L"A B", L"abc", L"111", L"X", "Spaces are not allowed in the capital alphabet"},
        {L"ABC", L"a c", L"111", L"X", "Spaces are not allowed in the small alphabet"},
        {L"ABC", L"abc", L"1 1", L"X", "Spaces are not allowed in the codes"},
        {L"ABA", L"abc", L"111", L"X", "a duplicate symbol (A) has been found"},
        {L"ABC", L"abc", L"111", L"Mine", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Validate(c.cap, c.sm, c.codes, c.name, based).utf8_string(), c.message)
            << wxString(c.cap);
}

TEST(AlphabetModel, CodingAndLigatureChecks)
{
    // The known ligatures are single forms, not pairs: U+0152 is listed here without its small
    // counterpart, which lets a case have one known and one unknown form.
    wxArrayString ligatures;
    ligatures.Add(U(L"\u00C6"));
    ligatures.Add(U(L"\u00E6"));
    ligatures.Add(U(L"\u0152"));
    struct Case {
        const wchar_t *cap, *sm, *codes;
        bool stop;
        std::vector<const char*> messages;
    };
    // Coding "!" asks for ligatures. One unknown form gives a message but leaves stop false; stop
    // is set when both forms are unknown, or when the coding itself is unknown.
    const Case cases[] = {
        {L"ABC", L"abc", L"111", false, {}},
        // A leading "^" makes the first symbol's coding "^".
        {L"AB", L"ab", L"^1", true, {"The coding ^ is not known to TVL5"}},
        {L"AB", L"ab", L"1%", true, {"The coding % is not known to TVL5"}},
        {L"\u00C6", L"\u00E6", L"!", false, {}},
        // Capital known, small not: one message, OK goes on.
        {L"\u0152", L"x", L"!", false, {"The smaller x is not a ligature known to TVL5"}},
        {L"y", L"x", L"!", true,
         {"The capital y is not a ligature known to TVL5",
          "The smaller x is not a ligature known to TVL5"}},
    };
    for (const Case& c : cases) {
        Symbols s;
        Split(c.cap, c.sm, c.codes, s);
        CodingCheck check = CheckCodings(s, ligatures);
        EXPECT_EQ(check.stop, c.stop) << wxString(c.codes);
        // Ends the test on a wrong count, because the loop below indexes both lists up to the
        // expected size.
        ASSERT_EQ(check.messages.size(), c.messages.size()) << wxString(c.codes);
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(check.messages[i].utf8_string(), c.messages[i]);
    }
}

TEST(AlphabetModel, CellEditsAndPicks)
{
    Symbols s;
    Split("ABC", "abc", "111", s);
    // A text in row 5 of a 3-symbol alphabet adds rows 4 and 5.
    SetCell(s, 4, SmallForm, "e");
    EXPECT_EQ(Joined(s.capitals), "A|B|C|?|?");
    EXPECT_EQ(Joined(s.smalls), "a|b|c|?|e");
    EXPECT_EQ(Joined(s.codes), "1|1|1|1|1");
    // An emptied coding becomes "1".
    SetCell(s, 1, CodeForm, "");
    EXPECT_EQ(s.codes[1], "1");

    Symbols p;
    Split("ABC", "abc", "111", p);
    // The coding column refuses a letter but takes "^", which replaces the "1" there instead of
    // being added to it.
    EXPECT_FALSE(PickIntoCell(p, 1, CodeForm, 'A'));
    EXPECT_TRUE(PickIntoCell(p, 1, CodeForm, '^'));
    EXPECT_EQ(Joined(p.codes), "1|^|1");
    wxString cap, sm, codes;
    // The picked "^" leaves p with three rows. Only Join and Split apply it: ABC over "1^1" splits
    // into AB and C.
    Join(p, cap, sm, codes);
    Symbols joined;
    Split(cap, sm, codes, joined);
    EXPECT_EQ(Joined(joined.capitals), "AB|C"); // the symbol joined the one before
    // A small form past the end starts a symbol with capital "?" and "1".
    EXPECT_TRUE(PickIntoCell(p, 7, SmallForm, 'z'));
    EXPECT_EQ(Joined(p.capitals), "A|B|C|?");
    EXPECT_EQ(Joined(p.smalls), "a|b|c|z");
    EXPECT_EQ(Joined(p.codes), "1|^|1|1");
    // In a form column the picked character is appended to the text already there: A becomes AE.
    EXPECT_TRUE(PickIntoCell(p, 0, CapitalForm, 'E'));
    EXPECT_EQ(p.capitals[0], "AE");
    // Surrogates are never put in.
    EXPECT_FALSE(PickIntoCell(p, 0, CapitalForm, wxUniChar(0xD800)));
    EXPECT_EQ(p.capitals[0], "AE");

    // One number when both counts agree, both with a slash when they differ.
    EXPECT_EQ(CountLabel(3, 3), "3");
    EXPECT_EQ(CountLabel(1, 2), "1/2");
}

TEST(AlphabetModel, PickerRangesIdentifiersAndLabels)
{
    const wxArrayString ranges = RangeLabels();
    // 128 ranges of 1024 code points cover 0 to 131071, so the last one starts at 127 * 1024 =
    // 130048.
    ASSERT_EQ(ranges.size(), 128u);
    EXPECT_EQ(ranges[0], "0-1023(0-3FF)");
    EXPECT_EQ(ranges[127], "130048-131071(1FC00-1FFFF)");
    EXPECT_EQ(RangeLabel(3584, 3839), "3584-3839(E00-EFF)");
    // Identifiers stay small in every range and map back to code points.
    EXPECT_EQ(PickerId(0), 1);
    EXPECT_EQ(PickerId(1023), 1024);
    EXPECT_EQ(PickerCodePoint(0, 66), 0x41);
    EXPECT_EQ(PickerCodePoint(127, 1024), 0x1FFFF);
    // 0xD800 is 55296 = 54 * 1024, the very first place of range 54, so its identifier is 1.
    EXPECT_EQ(PickerCodePoint(54, PickerId(0xD800 - 54 * 1024)), 0xD800);
    EXPECT_EQ(ButtonText(0x41), "A");
    // A lone surrogate is no character that can be shown, so the button carries U+FFFD in its
    // place; the code point behind it stays 0xD800.
    EXPECT_EQ(ButtonText(0xD800), wxString(wxUniChar(0xFFFD)));
    EXPECT_EQ(ButtonText(0x1D400), wxString(wxUniChar(0x1D400)));
    // Each character is listed as its decimal and then its hexadecimal code point.
    EXPECT_EQ(CodePointsText(U(L"\u00C4A")), "196 c4, 65 41");
}

TEST(AlphabetModel, HandBackToSchemesAndProject)
{
    Result r;
    r.name = "Mine";
    r.capital = U(L"\u014A^B");
    r.small = U(L"\u014B\u02BCb");
    r.codes = "1^1";
    r.hint = "hint";
    r.notes = "notes";
    r.font.faceName = "DejaVu Sans";
    r.font.pointSize = 12;
    r.encoding = 32; // WINDOWS-1251 in the toolkit's numbering

    Schemes schemes;
    schemes.names.Add("mine");
    schemes.capitals.Add("A");
    schemes.smalls.Add("a");
    schemes.codings.Add("1");
    schemes.hints.Add("");
    schemes.notes.Add("");
    wxArrayString chooser;
    chooser.Add("mine");
    // A name differing only in case: appended, and the first match selected.
    EXPECT_EQ(AddToSchemes(r, schemes, chooser), 0);
    ASSERT_EQ(schemes.size(), 2u);
    EXPECT_EQ(schemes.capitals[1], r.capital);
    EXPECT_EQ(schemes.codings[1], "1^1");
    EXPECT_EQ(chooser[1], "Mine");
    wxArrayString fresh;
    fresh.Add("Other");
    // The index refers to the chooser, not to the schemes: "Other" is at 0, so the added name is
    // at 1, although the schemes hold a match at 0.
    EXPECT_EQ(AddToSchemes(r, schemes, fresh), 1);

    project p;
    ApplyToProject(r, p);
    EXPECT_EQ(p.alphabet, "Mine");
    EXPECT_EQ(p.capital, r.capital); // filler "^" kept as the box held it
    EXPECT_EQ(p.smaller, r.small);
    EXPECT_EQ(p.codings, "1^1");
    EXPECT_EQ(p.hint, "hint");
    EXPECT_EQ(p.notes, "notes");
    EXPECT_EQ(p.fontName, "DejaVu Sans");
    // Must hold before the next line reads the point size through the font.
    ASSERT_TRUE(p.font);
    EXPECT_EQ(p.font->pointSize, 12);
    EXPECT_EQ(p.fontEncoding, 32);
    // The character set is not part of Result; it has to follow from the encoding by the same
    // lookup that is called here.
    EXPECT_EQ(p.charset, Tvl5AppCore::GetCharsetNumber(32));
}

TEST(AlphabetModel, AlphabetFilePathIsWhereTheDialogsPointTo)
{
    // Asked for at run time, so the "~" case holds for whichever user runs the test.
    const wxString home = wxGetHomeDir();
    struct Case {
        const char *directory, *typed;
        wxString path;
    } cases[] = {
        {"/data/alphabets", "custom.dat", "/data/alphabets/custom.dat"},
        {"/data/alphabets/", "custom.dat", "/data/alphabets/custom.dat"},
        {"/data/alphabets", "greek/mine.dat", "/data/alphabets/greek/mine.dat"},
        {"/data/alphabets", "../mine.dat", "/data/mine.dat"},
        {"/data/alphabets", "/elsewhere/mine.dat", "/elsewhere/mine.dat"},
        {"/data/alphabets", "~/mine.dat", home + "/mine.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlphabetFilePath(c.directory, c.typed), c.path) << c.typed;
}
