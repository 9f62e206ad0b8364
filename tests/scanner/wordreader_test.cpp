// The vocabulary's symbol and word readers: scanning rules, counters,
// letter statistics and sort keys.
#include <gtest/gtest.h>

#include "scanner/readertest.h"

using tvltest::ReaderFrame;

namespace {

struct Read {
    std::vector<wxString> words; // word codes only; "EOF2"/"EOFF1" last
    std::vector<wxString> keys;
};

Read ReadWords(MyFrameCore& f, bool count = false)
{
    Read r;
    wxString word, key;
    int64_t code = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        f.tvlGetWord(word, code, key, count);
        if (code == CODE_ACTUAL_EOF || code == CODE_FINAL_EOF) {
            r.words.push_back(word);
            break;
        }
        if (IsWordCode(code) && !word.empty()) {
            r.words.push_back(word);
            r.keys.push_back(key);
        }
    }
    return r;
}

wxString Joined(const std::vector<wxString>& v)
{
    wxString s;
    for (const wxString& w : v)
        s << w << ";";
    return s;
}

} // namespace

TEST(WordReader, SortKeyLevelsOfTheWordAb)
{
    {
        ReaderFrame r;
        r.OpenForWords("Ab");
        const Read got = ReadWords(r.frame);
        ASSERT_EQ(got.keys.size(), 1u);
        EXPECT_EQ(got.words[0], "Ab");
        // Level 1: groups 2 and 3; level 2 empty; level 3: 10, 20; level 4: 10, 21.
        EXPECT_EQ(got.keys[0], "000200003000000000000001000020000000001000021");
    }
    {
        ReaderFrame r(true);
        r.OpenForWords("Ab ab");
        const Read got = ReadWords(r.frame);
        ASSERT_EQ(got.keys.size(), 2u);
        EXPECT_EQ(Joined(got.words), "ab;ab;EOF2;");
        EXPECT_EQ(got.keys[0], got.keys[1]);
        EXPECT_EQ(got.keys[0], wxString("0002000030") + "00000" + "00000" + "0001000020" + "00000");
    }
    {
        // A row coded "2" after e shares its group: the two differ from level 3 on.
        ReaderFrame r;
        project& p = r.frame.currentProject;
        p.capital = wxString("AE") + wxChar(0xC9) + "B";
        p.smaller = wxString("ae") + wxChar(0xE9) + "b";
        p.codings = "1121";
        ASSERT_TRUE(r.frame.Create_code_tablesKPM(p));
        r.OpenForWords(std::string("e \xC3\xA9"));
        const Read got = ReadWords(r.frame);
        ASSERT_EQ(got.keys.size(), 2u);
        EXPECT_EQ(got.keys[0].Left(5), "00030");
        EXPECT_EQ(got.keys[1].Left(5), "00030");
        EXPECT_EQ(got.keys[0].Mid(15, 5), "00020");
        EXPECT_EQ(got.keys[1].Mid(15, 5), "00030");
    }
}

TEST(WordReader, MarkersAndLineCounters)
{
    struct Case {
        const char* text;
        const char* words;
        int64_t nonBlankLines, lines;
        const char* message; // start of the one message expected, or ""
    };
    const Case cases[] = {
        // A comment over three lines is skipped; its lines count like all
        // others, in the total and (when they hold text) among the lines
        // with text, empty ones included.
        {"ab {x\ny\nz} cd\nef", "ab;cd;ef;EOF2;", 4, 4, ""},
        {"a {one\n\n\n\ntwo}\nb", "a;b;EOF2;", 3, 6, ""},
        // A comment stands as a blank, as in the concordance: it ends the
        // word before it, here and over lines.
        {"ab{}cd ef{x\ny}gh", "ab;cd;ef;gh;EOF2;", 2, 2, ""},
        // A join marker drops the rest of its line, the line end stays.
        {"ab+cd ef\ngh", "ab;gh;EOF2;", 2, 2, ""},
        // A word broken by the end hyphen is joined; the next line is not counted.
        {"hyph-\nenation ok", "hyphenation;ok;EOF2;", 1, 1, ""},
        // The same before the end-of-line marker.
        {"hyph-|\nenation", "hyphenation;EOF2;", 1, 1, ""},
        // A hyphen inside a line is a word break.
        {"a-b", "a;b;EOF2;", 1, 1, ""},
        // References are taken out of the text.
        {"ab <T Act 1> cd", "ab;cd;EOF2;", 1, 1, ""},
        // Stray end markers are reported once and read past, as the
        // concordance reads past them.
        {"ab > cd", "ab;cd;EOF2;", 1, 1, "Unexpected End Reference symbol > found near line 1"},
        {"alpha x > y | gamma alpha | alpha > b", "alpha;x;y;gamma;alpha;alpha;b;EOF2;", 1, 1,
         "Unexpected End Reference symbol > found near line 1"},
        {"ab } cd", "ab;cd;EOF2;", 1, 1, "Unexpected End Comment symbol } found near line 1"},
        // A reference ends on its own line: a start marker whose line ends
        // first is reported (once a text) and read as a sign, and the rest
        // of its line is text, as is the next line.
        {"ab <T cd\nef gh\nij", "ab;T;cd;ef;gh;ij;EOF2;", 3, 3,
         "Missing End Reference > found near line 1 ("},
        {"a\nb<c\nd <", "a;b;c;d;EOF2;", 3, 3, "Missing End Reference > found near line 2 ("},
        {"ab <T x> cd < ef\n<T y", "ab;cd;ef;T;y;EOF2;", 2, 2,
         "Missing End Reference > found near line 1 ("},
        // An empty reference ends at its end marker.
        {"ab <> cd <T x> ef", "ab;cd;ef;EOF2;", 1, 1, ""},
        {"ab\n{ cd\nef", "ab;EOFF1;", 3, 3,
         "The Start Comment symbol { near line 2 does not have a matching End Comment symbol }"},
        // The end of the input right after a line gives an empty word first
        // (not listed), then the end of the text.
        {"ab\n", "ab;EOF2;", 1, 1, ""},
        {"  \n\tab", "ab;EOF2;", 1, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderFrame r;
        r.OpenForWords(c.text);
        const Read got = ReadWords(r.frame);
        EXPECT_EQ(Joined(got.words), c.words);
        EXPECT_EQ(r.frame.currentProject.totalLineCount, c.nonBlankLines);
        EXPECT_EQ(r.frame.currentProject.totalLine, c.lines);
        if (*c.message) {
            ASSERT_EQ(r.host.messages.size(), 1u);
            // (A message that names the text ends with its name.)
            EXPECT_TRUE(r.host.messages[0] == c.message ||
                        (wxString(c.message).EndsWith("(") &&
                         r.host.messages[0] == c.message + r.frame.scanner.InputName() + ")"))
                << r.host.messages[0];
        } else {
            EXPECT_TRUE(r.host.messages.empty());
        }
    }
}

// Words are cut where the concordance's pickers cut them (SymbolRing
// WordPickersByCode): an ignored symbol joins, a unique or left-bound one
// closes its word, a unique or right-bound one opens the next. Only a word
// without a letter (an apostrophe alone) is no word here.
TEST(WordReader, BoundAndIgnoredSymbolsCutWordsAsThePickersDo)
{
    // "*" ignored (0), "@" unique (6), "'" left-bound (4), "~" right-bound (5).
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"'n", "n;"},
        {"l'homme", "l';homme;"},
        {"qz\x01 'yuarum", "qz;yuarum;"},
        {"a*b * c", "ab;c;"},
        {"ab@cd", "ab;@;cd;"},
        {"ab~cd", "ab;~cd;"},
        {"~'x", "x;"},
        {"x*'y*z", "x';yz;"},
        {"Ab*cD~Ef'gH", "AbcD;~Ef';gH;"},
        // A bound symbol before a comment is alone: no word.
        {"'{}n x~{}y ~{c}z", "n;x;y;z;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderFrame r(false, "*@'~", "*@'~", "0645");
        r.OpenForWords(c.text);
        std::vector<wxString> words = ReadWords(r.frame, true).words;
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.back(), "EOF2");
        words.pop_back();
        EXPECT_EQ(Joined(words), c.words);
    }
}

TEST(WordReader, InTextReferencesSetLettersWidthsAndLineNumber)
{
    struct Case {
        const char* text;
        int32_t lineValue;
        const char* rest;
    };
    const Case cases[] = {
        {"<L 12>ab", 12, ""}, {"<L 0>ab", 1, ""},    {"<L 12b>ab", 12, "b"},
        {"<L x>ab", 1, "x"},  {"<L>ab", 1, ""},      {"<l 7>ab", 7, ""},
        // The symbol right after the letter is the separator, never value.
        {"<L12>ab", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderFrame r;
        r.frame.currentReferences = "old";
        r.OpenForWords(c.text);
        wxString word, key;
        int64_t code = 0;
        r.frame.tvlGetWord(word, code, key, false);
        EXPECT_EQ(word, "ab");
        EXPECT_EQ(r.frame.lineReferenceValue, c.lineValue);
        EXPECT_EQ(r.frame.currentReferences, c.rest);
        EXPECT_EQ(r.frame.currentProject.refsUsed['L'], 1);
    }
    ReaderFrame r;
    r.OpenForWords("<T Act 1> <t Ac> x\n<L 5>y\nz");
    const Read got = ReadWords(r.frame);
    EXPECT_EQ(Joined(got.words), "x;y;z;EOF2;");
    EXPECT_EQ(r.frame.currentProject.refsUsed['T'], 1);
    EXPECT_EQ(r.frame.currentProject.refMaxLength['T'], 5);
    // The line after the "L 5" line is line 6.
    EXPECT_EQ(r.frame.lineReferenceValue, 6);
    EXPECT_EQ(r.frame.maxLineReferenceValue, 6);
}

TEST(WordReader, LetterStatisticsWhenCounting)
{
    ReaderFrame r;
    CLetCount = SLetCount = 0;
    ClearLetterStatistics();
    r.OpenForWords("Aa, aA a");
    ReadWords(r.frame, true);
    EXPECT_EQ(freqhashmapCLet["A"], 2);
    EXPECT_EQ(freqhashmapSLet["a"], 3);
    EXPECT_EQ(rankhashmapCLet["A"], 10);
    EXPECT_EQ(rankhashmapSLet["a"], 11);
    EXPECT_EQ(CLetCount, 1);
    EXPECT_EQ(SLetCount, 1);
    EXPECT_EQ(freqhashmapOth[","], 1);
    EXPECT_EQ(freqhashmapOth[" "], 2);
    EXPECT_EQ(symbolCounts['a'], 3);
    EXPECT_EQ(symbolCounts[' '], 2);
    EXPECT_EQ(symbolTypes['a'], 1);
    EXPECT_EQ(symbolTypes[','], 0);
    // Without the flag nothing is counted.
    ReaderFrame quiet;
    quiet.OpenForWords("b");
    ReadWords(quiet.frame, false);
    EXPECT_EQ(symbolCounts['b'], 0);
}

// The vocabulary builder reads keys in the tree's packed form, letters
// straight from the scanner's table: the same words, and keys that are the
// packed strings.
TEST(WordReader, PackedKeysAreTheStringKeysPacked)
{
    const std::string text =
        "Ab ab AB x*y* *z \xC3\x86sop \xC3\xA6sop aesop @b@ l'x ~ab~c hyph-\nenation "
        "\xC3\xA9t\xC3\xA9 Et\xC3\xA9 <T x> a+gone\n  zz, q. " + std::string(300, 'k');
    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        // "*" ignored, "@" unique, "'" left-bound, "~" right-bound, the
        // ligature of A and E, and a row coded "2" after e.
        const wxString caps = wxString("*@'~") + wxChar(0xC6) + wxChar(0xC9);
        const wxString smalls = wxString("*@'~") + wxChar(0xE6) + wxChar(0xE9);
        // One reader at a time: the look-ahead code is the process's.
        ReaderFrame s(merge, caps, smalls, "0645!2");
        s.OpenForWords(text);
        const Read strings = ReadWords(s.frame);
        ReaderFrame q(merge, caps, smalls, "0645!2");
        q.OpenForWords(text);
        wxString word;
        PackedSortKey packed;
        int64_t code = 0;
        size_t words = 0;
        for (int guard = 0; guard < 100; ++guard) {
            q.frame.tvlGetWordPacked(word, code, packed, false);
            if (code == CODE_ACTUAL_EOF || code == CODE_FINAL_EOF)
                break;
            if (word.empty())
                continue;
            ASSERT_LT(words, strings.keys.size());
            EXPECT_EQ(word, strings.words[words]);
            EXPECT_EQ(packed, PackedSortKey(strings.keys[words])) << word;
            ++words;
        }
        EXPECT_EQ(code, CODE_ACTUAL_EOF);
        EXPECT_EQ(words, strings.keys.size());
        EXPECT_EQ(words, 22u);
    }
}

TEST(WordReader, WordCodesHelpersAndLigatures)
{
    for (int64_t c = -1; c < 23; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(MyFrameCore::ISLETTER(c), IsWordCode(c));
        EXPECT_EQ(MyFrameCore::ISLETTERnot0(c), IsWordCode(c) && c != CODE_IGNORE);
    }
    EXPECT_EQ(MyFrameCore::Numbers(42), "00042");
    // From 100000 on a number keeps five characters and its order.
    EXPECT_EQ(MyFrameCore::Numbers(123456), "<3456");
    EXPECT_LT(MyFrameCore::Numbers(99999), MyFrameCore::Numbers(100000));
    EXPECT_LT(MyFrameCore::Numbers(109999), MyFrameCore::Numbers(110000));
    EXPECT_LT(MyFrameCore::Numbers(110000), MyFrameCore::Numbers(276001));

    MyFrameCore f;
    f.ligatureTable = MyFrameCore::LigatureTable();
    auto row = [&](const char* exp, const char* flag, const char* lig, const char* cap,
                   const char* small) {
        f.ligatureTable.expansion.Add(exp);
        f.ligatureTable.capitalFlag.Add(flag);
        f.ligatureTable.ligature.Add(lig);
        f.ligatureTable.capitalCode.Add(cap);
        f.ligatureTable.smallCode.Add(small);
    };
    row("OE", "1", "X", "0015000050", "");
    row("oe", "0", "y", "", "0015100051");
    row("ae", "0", "z", "00010", "00011");
    wxString e, cap, small, fb = "keep";
    f.ligatureLookup("X", e, cap, small, fb);
    EXPECT_EQ(e, "OE");
    EXPECT_EQ(cap, "0015100050"); // the fifth character is the capital flag
    EXPECT_EQ(fb, cap);
    fb = "keep";
    f.ligatureLookup("y", e, cap, small, fb);
    EXPECT_EQ(fb, "0015100051");
    fb = "keep";
    f.ligatureLookup("z", e, cap, small, fb);
    EXPECT_EQ(fb, "keep"); // both codes present: the fallback stays
    e = "none";
    f.ligatureLookup("q", e, cap, small, fb);
    EXPECT_EQ(e, "none");
}

// A text that holds letters but gives no word of the project's alphabet (a
// wrong encoding, a script the alphabet lacks) is reported once, naming
// it; so is a long run of such lines. Lines of digits and punctuation are
// no such lines.
TEST(WordReader, ATextOrALongRunOfLinesWithoutAWordIsReported)
{
    std::string greekRun;
    for (int k = 0; k < 150; ++k)
        greekRun += "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4\xCE\xB5\n";
    struct Case {
        std::string text;
        const char* message; // the start of the one message, "" for none
    };
    const Case cases[] = {
        {"\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4\xCE\xB5\xCE\xB6\n\xCE\xB7\xCE\xB8 12",
         "No word of the project's alphabet was found in "},
        {"ab cd\n1 2 3\n--- ,,, ;\n\xC2\xA9 2024\nef", ""},
        {"1, 2, 3\n", ""},
        {"ab\n" + greekRun + "cd\n", "No word of the project's alphabet was found in lines 2 to 151 "},
        // A short run, and a run inside a comment, are no notice.
        {"ab\n" + greekRun.substr(0, 20 * 12) + "cd\n{" + greekRun + "} ef\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        ReaderFrame r;
        const wxString path = r.AddText(c.text);
        r.AddText("gh ij\n"); // a text with words after it: reported apart
        r.frame.GetVocabulary(r.frame.currentProject);
        if (*c.message) {
            ASSERT_EQ(r.host.messages.size(), 1u);
            const wxString& m = r.host.messages[0];
            EXPECT_TRUE(m.StartsWith(c.message)) << m;
            EXPECT_TRUE(m.Contains(path)) << m;
            EXPECT_TRUE(m.EndsWith("check the encoding the project gives the text and the "
                                   "project's alphabet."))
                << m;
        } else {
            EXPECT_TRUE(r.host.messages.empty()) << r.host.messages[0];
        }
    }
}
