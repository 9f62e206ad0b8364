/*
 * Checks how keys are matched against words, from one key and one word up to whole lines and
 * lookup tables. Fixed cases pin down the rules of Matches, Matches4, Series, allKeys and
 * LookupTable, including the index or value they report. A randomized test then compares the
 * hashed paths, LookupTable with its index and ContextKeys::FirstMatch, with the plain scans on
 * the same data. Methods and modes 1, 2, 3 and 4 stand for prefix, suffix, whole word and
 * anywhere.
 */
#include <gtest/gtest.h>

#include "core/myframecore.h"

#include <random>

namespace {

wxArrayString Arr(std::initializer_list<const char*> items)
{
    wxArrayString a;
    // Converts each item during the call, so a pointer into a temporary, such as std::string(70,
    // 'q').c_str(), is good enough as an argument.
    for (const char* s : items)
        a.Add(wxString::FromUTF8(s));
    return a;
}

} // namespace

// An empty key matches by prefix, suffix and anywhere but not as a whole word. Case counts in all
// four methods. The question mark needs exactly one character, so "a?c" misses "ac", while the
// star also takes none, so "ab*d" matches "abd".
TEST(KeyMatching, WildcardTestPerMethod)
{
    struct Case {
        const char* key;
        const char* word;
        int method;
        bool expect;
    } cases[] = {
        {"", "abc", 1, true},     {"", "abc", 2, true},       {"", "abc", 4, true},
        {"", "abc", 3, false},    {"The", "the", 1, false},   {"The", "the", 2, false},
        {"The", "the", 3, false}, {"The", "the", 4, false},   {"a?c", "abc", 3, true},
        {"a?c", "ac", 3, false},  {"ab*d", "abcd", 3, true},  {"ab*d", "abd", 3, true},
        {"in", "index", 1, true}, {"in", "tin", 1, false},    {"ing", "singing", 2, true},
        {"ing", "kingdom", 4, true}, {"ing", "kingdom", 2, false}, {"word", "word", 7, true},
        {"*", ".dot", 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyFrameCore::Matches(c.key, c.word, c.method), c.expect)
            << c.key << " / " << c.word << " / " << c.method;
}

TEST(KeyMatching, FirstAnsweringKeyAndLineTests)
{
    int index = -5;
    EXPECT_FALSE(MyFrameCore::Matches4(Arr({"x", "y"}), "z", 3, index));
    // A miss sets the index to 0 rather than leaving -5, so the return value alone tells a miss
    // from a hit on the first key.
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(MyFrameCore::Matches4(Arr({"a*", "ab"}), "abc", 3, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(MyFrameCore::Matches4(Arr({"q", "b"}), "abc", 4, index));
    EXPECT_EQ(index, 1);

    // Series wants its keys in order but allows gaps: a, b is found in a, x, b at position 0, and
    // not in b, a. allKeys ignores the order, and one word may answer two keys, as a, a in x, a
    // shows; for a, b in b, x, a it reports 2, where a stands. A series without keys matches
    // nothing.
    struct LineCase {
        bool series;
        wxArrayString keys, words;
        bool expect;
        int position;
    } cases[] = {
        {true, Arr({"a", "b"}), Arr({"a", "x", "b"}), true, 0},
        {true, Arr({"a", "b"}), Arr({"x", "a", "b"}), true, 1},
        {true, Arr({"a", "b"}), Arr({"b", "a"}), false, -1},
        {true, Arr({"a", "b", "c"}), Arr({"a", "b"}), false, -1},
        {true, Arr({"a", "b", "c"}), Arr({"x", "y", "a", "b"}), false, -1},
        {true, Arr({}), Arr({"a"}), false, -1},
        {false, Arr({"a", "b"}), Arr({"b", "x", "a"}), true, 2},
        {false, Arr({"a", "b"}), Arr({"a", "x"}), false, -1},
        {false, Arr({"a", "a"}), Arr({"x", "a"}), true, 1},
    };
    for (const LineCase& c : cases) {
        int position = -1;
        const bool got = c.series ? MyFrameCore::Series(c.keys, c.words, 3, position)
                                  : MyFrameCore::allKeys(c.keys, c.words, 3, position);
        EXPECT_EQ(got, c.expect) << wxJoin(c.keys, ' ') << " in " << wxJoin(c.words, ' ');
        // The -1 in the failing cases is a filler; the position is compared on a hit alone.
        if (c.expect)
            EXPECT_EQ(position, c.position);
    }
}

TEST(KeyMatching, LookupTablePerMode)
{
    // Of several fitting entries the shorter one wins: "abcd" starts with both "abc" and "ab" and
    // gets value 1, that of "ab". Stars in entries are plain characters here, so "a*" is a prefix
    // of "a*c" but not of "abc". A miss writes -1 over the 99 set before the call. The bytes E1 81
    // A1 are U+1061, whose low byte 0x61 equals that of the letter a.
    struct Case {
        wxArrayString entries;
        int storeMode;
        wxString word;
        int lookupMode;
        bool found;
        int value; // index of the entry as given to the store
    } cases[] = {
        {Arr({"abc", "ab"}), 1, "abcd", 1, true, 1},
        {Arr({"bc", "c"}), 2, "abc", 2, true, 1},
        {Arr({"xy", "abcdef"}), 1, "abc", 1, false, -1},
        {Arr({}), 3, "abc", 3, false, -1},
        {Arr({"abc"}), 3, "abc", 0, false, -1},
        {Arr({"abc"}), 3, "abc", 5, false, -1},
        {Arr({"delta", "Abc", "abc", "zeta"}), 3, "abc", 3, true, 2},
        {Arr({"delta", "zeta"}), 3, "Delta", 3, false, -1},
        {Arr({"zz", ""}), 4, "anything", 4, true, 1},
        {Arr({"a*"}), 1, "abc", 1, false, -1},
        {Arr({"a*"}), 1, "a*c", 1, true, 0},
        // Equality past the quick test of first characters and lengths: an
        // empty key, a key longer than the lengths it tells apart, and
        // first characters that share its bit.
        {Arr({"ab", ""}), 3, "", 3, true, 1},
        {Arr({"x", std::string(70, 'q').c_str()}), 3, wxString('q', 70), 3, true, 1},
        {Arr({"x", std::string(70, 'q').c_str()}), 3, wxString('q', 71), 3, false, -1},
        {Arr({"\xe1\x81\xa1" "b"}), 3, "ab", 3, false, -1},
        {Arr({"zz", "\xe1\x81\xa1" "b"}), 3, wxString::FromUTF8("\xe1\x81\xa1" "b"), 3, true, 1},
    };
    // One frame serves all cases, so StoreTable must fully replace the previous table; the case
    // without entries would otherwise find leftovers.
    MyFrameCore frame;
    for (const Case& c : cases) {
        Int64Array values;
        for (size_t k = 0; k < c.entries.size(); ++k)
            values.push_back(static_cast<int64_t>(k));
        frame.StoreTable(c.entries, values, c.storeMode);
        int value = 99;
        const wxString word = c.word;
        EXPECT_EQ(frame.LookupTable(word, c.lookupMode, &value), c.found) << word;
        EXPECT_EQ(value, c.value) << word;
        // The builders' form, the word as the picker leaves it.
        value = 99;
        // The view is used inside the same expression because wc_str may return a temporary
        // buffer.
        EXPECT_EQ(frame.LookupTable(std::wstring_view(word.wc_str(), word.length()), c.lookupMode,
                                    &value),
                  c.found)
            << word;
        EXPECT_EQ(value, c.value) << word;
    }
}

// The hashed table and the hashed context keys must give exactly the answers
// of the plain scans they replace.
TEST(KeyMatching, HashedFormsAgreeWithPlainScans)
{
    // The fixed seed repeats the same words from run to run, so a failure can be reproduced.
    std::mt19937 rng(7);
    const wxString alphabet = "abc*?\\[.";
    // Without patterns the words use a, b and c, the first three characters of the alphabet; with
    // patterns all eight, including the wildcards, the backslash and the bracket. Length 0 is
    // possible, so empty keys and words occur too.
    auto randomWord = [&](int maxLen, bool patterns) {
        wxString w;
        const int len = std::uniform_int_distribution<int>(0, maxLen)(rng);
        const int span = patterns ? static_cast<int>(alphabet.length()) : 3;
        for (int k = 0; k < len; ++k)
            w << alphabet[std::uniform_int_distribution<int>(0, span - 1)(rng)];
        return w;
    };
    MyFrameCore big, small;
    for (int round = 0; round < 30; ++round) {
        wxArrayString entries;
        Int64Array values;
        for (int k = 0; k < 40; ++k) {
            // Short words over three letters repeat often among 40 entries, which tests that both
            // forms choose the same one of several equal entries.
            entries.Add(randomWord(4, false));
            // The values are distinct and differ from the index after the first, so returning a
            // position instead of the stored value would show.
            values.push_back(k * 3);
        }
        wxArrayString keys;
        for (int k = 0; k < 30; ++k)
            keys.Add(randomWord(3, true));
        const ContextKeys hashed(keys);
        for (int mode : {1, 2, 4}) {
            big.StoreTable(entries, values, mode);
            // Without a valid index big might scan as well, and the comparison would prove
            // nothing.
            ASSERT_TRUE(big.lookupIndex.valid);
            // The same table without its hashed form: the plain scan.
            small.lookupKeys = big.lookupKeys;
            small.lookupValues = big.lookupValues;
            // Keys and values are copied after StoreTable has arranged them, so both frames hold
            // the same order and differ in the index alone.
            small.lookupIndex.clear();
            for (int w = 0; w < 200; ++w) {
                const wxString word = randomWord(6, false);
                int a = 0, b = 0;
                ASSERT_EQ(big.LookupTable(word, mode, &a), small.LookupTable(word, mode, &b))
                    << word;
                ASSERT_EQ(a, b) << word;
            }
        }
        for (int method : {1, 2, 3, 4}) {
            for (int w = 0; w < 200; ++w) {
                const wxString word = randomWord(5, true);
                int a = -1, b = -1;
                // Answer and index of the first matching key must both agree. The same ContextKeys
                // object serves all four methods, so it is built once per round.
                ASSERT_EQ(hashed.FirstMatch(word, method, a),
                          MyFrameCore::Matches4(keys, word, method, b))
                    << word << " method " << method;
                ASSERT_EQ(a, b) << word << " method " << method;
            }
        }
    }
}
