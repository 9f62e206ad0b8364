// Choosing key words, their summaries, key-word list files and stop lists.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/log.h>

#include <functional>

#include "scanner/readertest.h"

using tvltest::ReaderFrame;

namespace {

// A frame with a vocabulary (in vocabulary order) and every word a key
// word, as the vocabulary builder leaves it.
struct VocabularyFrame : ReaderFrame {
    // Entry i of the three arrays describes the same word, so they grow together. Flag value 1 is
    // bit 0, the key-word mark; keyWords itself stays empty until a choice is committed.
    VocabularyFrame(std::initializer_list<std::pair<const char*, int64_t>> words)
    {
        project& p = frame.currentProject;
        for (const auto& w : words) {
            p.vocabularyWords.Add(wxString::FromUTF8(w.first));
            p.vocabularyFreqs.push_back(w.second);
            p.keyFlags.push_back(1);
        }
    }
    std::vector<int64_t>& flags() { return frame.currentProject.keyFlags; }
    // Lists the words whose bit 1 (value 2) is set, in vocabulary order whatever order they were
    // chosen in. Bit 0 is ignored, so a key word that is not chosen, flag 1, does not appear.
    wxString Chosen()
    {
        wxString s;
        const project& p = frame.currentProject;
        for (size_t i = 0; i < p.vocabularyWords.size(); ++i) {
            if (p.keyFlags[i] & 2)
                s << p.vocabularyWords[i] << ";";
        }
        return s;
    }
    wxString List(const std::string& bytes) { return AddText(bytes); }
};

VocabularyFrame Sample()
{
    return VocabularyFrame{{"ab", 1}, {"abc", 3}, {"abide", 12}, {"cab", 1}, {"The", 2}, {"the", 40}};
}

} // namespace

TEST(KeyWordChoice, OpeningChoosesTheKeyWordsAndCancelRestoresTheFlags)
{
    auto v = Sample();
    v.flags() = {1, 0, 1, 0, 0, 1};
    v.frame.BeginKeyWordChoice();
    // Opening copies bit 0 into bit 1, so 1 becomes 3 and 0 stays 0. Choosing then touches bit 1
    // alone: word 1 goes to 2 and word 0 to 1. Cancelling drops bit 1, which gives back 0 and 1.
    EXPECT_EQ(v.flags(), (std::vector<int64_t>{3, 0, 3, 0, 0, 3}));
    EXPECT_EQ(v.frame.ChosenKeyWordCount(), 3);
    v.frame.ChooseKeyWord(1, true);
    v.frame.ChooseKeyWord(0, false);
    v.frame.CancelKeyWordChoice();
    EXPECT_EQ(v.flags(), (std::vector<int64_t>{1, 0, 1, 0, 0, 1}));
    EXPECT_TRUE(v.frame.currentProject.keyWords.empty());
}

TEST(KeyWordChoice, NumberPatternAndModeRules)
{
    struct Case {
        const char* what;
        std::function<bool(MyFrameCore&)> command;
        const char* chosen;
    };
    // Numbers are read as a leading integer: a blank and a sign are accepted and the rest is cut
    // off, so 1a2 means 1 and +3x means 3. Comparisons are strict, so below 3 takes the
    // frequencies 1, 1 and 2 but not abc with 3. In the pattern calls 1 is prefix, 2 suffix and 4
    // anywhere; ? stands for one character, so b?d finds the bid in abide.
    const Case cases[] = {
        {"frequency = 1", [](MyFrameCore& f) { return f.ChooseKeyWordsByNumber(KeyWordTest::FrequencyEqual, "1", true); }, "ab;cab;"},
        {"frequency > -1 chooses all", [](MyFrameCore& f) { return f.ChooseKeyWordsByNumber(KeyWordTest::FrequencyAbove, " -1", true); }, "ab;abc;abide;cab;The;the;"},
        {"frequency < 1a2 reads 1", [](MyFrameCore& f) { return f.ChooseKeyWordsByNumber(KeyWordTest::FrequencyBelow, "1a2", true); }, ""},
        {"frequency < 3", [](MyFrameCore& f) { return f.ChooseKeyWordsByNumber(KeyWordTest::FrequencyBelow, "3", true); }, "ab;cab;The;"},
        {"length > 3", [](MyFrameCore& f) { return f.ChooseKeyWordsByNumber(KeyWordTest::LengthAbove, "3", true); }, "abide;"},
        {"length = 3", [](MyFrameCore& f) { return f.ChooseKeyWordsByNumber(KeyWordTest::LengthEqual, "+3x", true); }, "abc;cab;The;the;"},
        {"prefix ab", [](MyFrameCore& f) { return f.ChooseKeyWordsByPattern("ab", 1, true); }, "ab;abc;abide;"},
        {"suffix ab", [](MyFrameCore& f) { return f.ChooseKeyWordsByPattern("ab", 2, true); }, "ab;cab;"},
        {"anywhere b?d", [](MyFrameCore& f) { return f.ChooseKeyWordsByPattern("b?d", 4, true); }, "abide;"},
        {"patterns are case-sensitive", [](MyFrameCore& f) { return f.ChooseKeyWordsByPattern("T", 1, true); }, "The;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = Sample();
        v.flags().assign(6, 0);
        // The result is true even when no word matches, as for 1a2: it reports usable input and
        // not a hit.
        EXPECT_TRUE(c.command(v.frame));
        EXPECT_EQ(v.Chosen(), c.chosen);
    }

    // Remove mode clears bit 1 only; an empty box or pattern changes nothing.
    auto v = Sample();
    v.frame.BeginKeyWordChoice();
    EXPECT_TRUE(v.frame.ChooseKeyWordsByPattern("ab", 1, false));
    EXPECT_EQ(v.flags(), (std::vector<int64_t>{1, 1, 1, 3, 3, 3}));
    EXPECT_FALSE(v.frame.ChooseKeyWordsByNumber(KeyWordTest::LengthBelow, "", true));
    EXPECT_FALSE(v.frame.ChooseKeyWordsByNumber(KeyWordTest::LengthBelow, "x5", true));
    EXPECT_FALSE(v.frame.ChooseKeyWordsByPattern("", 4, true));
    EXPECT_EQ(v.flags(), (std::vector<int64_t>{1, 1, 1, 3, 3, 3}));
}

TEST(KeyWordChoice, CommitBuildsTheKeyWordsAndTheSummary)
{
    struct Case {
        std::vector<int64_t> flags;
        const char* summary;
        KeyWordColour colour;
        size_t keys;
    };
    // Only bit 1 counts on commit. In the last row the flags 2, 3, 2 and 3 choose words 0, 2, 3
    // and 5, while word 4 with flag 1 drops out: 4 of 6. The summary names at most three words and
    // leaves out the fraction when all are chosen.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, "No words selected", KeyWordColour::Keep, 0},
        {{3, 2, 2, 3, 2, 3}, "6 words: ab,abc,abide,", KeyWordColour::Own, 6},
        {{1, 0, 2, 0, 0, 0}, "1/6 words: abide,", KeyWordColour::Red, 1},
        {{2, 0, 3, 2, 1, 3}, "4/6 words: ab,abide,cab,", KeyWordColour::Red, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        auto v = Sample();
        v.flags() = c.flags;
        KeyWordColour colour = KeyWordColour::Keep;
        EXPECT_EQ(v.frame.CommitKeyWordChoice(colour), c.summary);
        EXPECT_EQ(colour, c.colour);
        const project& p = v.frame.currentProject;
        ASSERT_EQ(p.keyWords.size(), c.keys);
        ASSERT_EQ(p.keyFreqs.size(), c.keys);
        for (size_t k = 0; k < c.keys; ++k) {
            // keyWordIndex leads from a place in the key-word list back to the vocabulary, and it
            // ties words and frequencies to the same entry.
            const int64_t i = p.keyWordIndex[k];
            EXPECT_EQ(p.keyWords[k], p.vocabularyWords[i]);
            EXPECT_EQ(p.keyFreqs[k], p.vocabularyFreqs[i]);
            EXPECT_EQ(p.keyFlags[i], 1);
        }
        for (int64_t f : p.keyFlags)
            EXPECT_TRUE(f == 0 || f == 1);
    }
}

TEST(KeyWordLists, ExportWritesTheChosenWordsAndImportsReadThemBack)
{
    auto v = Sample();
    // Words 0, 2 and 5 have bit 1; The, with only bit 0, is not exported.
    v.flags() = {2, 0, 3, 0, 1, 2};
    const wxString path = v.dir.File("keywords.txt");
    ASSERT_TRUE(v.frame.ExportKeyWordList(path));
    wxString text;
    wxFFile(path).ReadAll(&text);
    EXPECT_EQ(text, "ab\nabide\nthe\n");

    v.flags().assign(6, 1);
    ASSERT_TRUE(v.frame.ImportKeyWordList(path, KeyWordImport::Replace));
    EXPECT_EQ(v.Chosen(), "ab;abide;the;");
    const wxString more = v.List("cab, abc\n");
    ASSERT_TRUE(v.frame.ImportKeyWordList(more, KeyWordImport::Add));
    EXPECT_EQ(v.Chosen(), "ab;abc;abide;cab;the;");
    ASSERT_TRUE(v.frame.ImportKeyWordList(path, KeyWordImport::Remove));
    EXPECT_EQ(v.Chosen(), "abc;cab;");
    for (int64_t f : v.flags())
        EXPECT_EQ(f & 1, 1); // bit 0 never changes here

    // Nothing chosen: an empty file.
    v.flags().assign(6, 1);
    ASSERT_TRUE(v.frame.ExportKeyWordList(path));
    wxFFile(path).ReadAll(&text);
    EXPECT_TRUE(text.empty());

    // A list that cannot be opened leaves the choice alone.
    v.flags() = {3, 1, 1, 1, 1, 1};
    wxLogNull quiet;
    // Replace would drop the old choice, yet ab survives: a file that fails to open changes no
    // choice.
    EXPECT_FALSE(v.frame.ImportKeyWordList(v.dir.File("missing.txt"), KeyWordImport::Replace));
    EXPECT_EQ(v.Chosen(), "ab;");
}

TEST(KeyWordLists, ReadingStopsAtTheFirstEmptyLineInAnyEncoding)
{
    const struct {
        const char* what;
        // A std::string with an explicit length keeps the zero bytes of the UTF-16 texts: 2 bytes
        // of mark plus 7 characters of 2 bytes make 16. Where the text begins with a, the
        // byte-order mark is a separate literal, because the a would be read as another hex digit.
        std::string bytes;
        const char* chosen;
    } cases[] = {
        {"third line empty", "ab\r\ncab\r\n\r\nabide\n", "ab;cab;"},
        {"a line of blanks is not empty", "ab\n  \ncab", "ab;cab;"},
        {"lone CR line ends", "ab\rcab\r\rthe", "ab;cab;"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "ab abide\n", "ab;abide;"},
        {"UTF-16 LE with an empty line",
         std::string("\xFF\xFE" "a\0b\0\n\0\n\0c\0a\0b\0", 16), "ab;"},
        {"UTF-16 BE", std::string("\xFE\xFF\0c\0a\0b\0\n", 10), "cab;"},
        {"other letter case is not matched", "Ab\nTHE\nThe\n", "The;"},
        {"empty file", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = Sample();
        v.flags().assign(6, 1);
        ASSERT_TRUE(v.frame.ImportKeyWordList(v.List(c.bytes), KeyWordImport::Add));
        EXPECT_EQ(v.Chosen(), c.chosen);
    }
}

TEST(KeyWordLists, StopListRemovesItsWordsAndRebuildsTheSummary)
{
    auto v = Sample();
    wxString summary;
    KeyWordColour colour = KeyWordColour::Keep;
    // Nothing of the list in the vocabulary: the selection is still rebuilt.
    ASSERT_TRUE(v.frame.ApplyStopList(v.List("zz\n"), summary, colour));
    // No choice was opened beforehand: the command itself starts from the current key words, takes
    // the listed ones out and commits the rest. With zz nothing goes, and all 6 remain.
    EXPECT_EQ(summary, "6 words: ab,abc,abide,");
    EXPECT_EQ(colour, KeyWordColour::Own);
    // "THE" differs in case from both "The" and "the" and removes neither;
    // reading stops at the empty second line.
    ASSERT_TRUE(v.frame.ApplyStopList(v.List("abc THE, the\n\nab\n"), summary, colour));
    EXPECT_EQ(summary, "4/6 words: ab,abide,cab,");
    EXPECT_EQ(colour, KeyWordColour::Red);
    EXPECT_EQ(v.flags(), (std::vector<int64_t>{1, 0, 1, 1, 1, 0}));
    // Stop lists build on each other. abc and the are already out, so removing these four leaves
    // nothing; starting over from the whole vocabulary would leave two words.
    ASSERT_TRUE(v.frame.ApplyStopList(v.List("ab abide cab The"), summary, colour));
    EXPECT_EQ(summary, "No words selected");
    // colour was Red before the call, so Keep is set by it.
    EXPECT_EQ(colour, KeyWordColour::Keep);
    EXPECT_TRUE(v.frame.currentProject.keyWords.empty());
}
