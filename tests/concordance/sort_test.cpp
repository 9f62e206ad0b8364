/*
 * Checks the sorting routines of MyFrameCore and the partition sort in tvlsort. The routines sort
 * in place between two inclusive bounds and move parallel arrays together, so the tests compare
 * the sorted column and also the columns that travel with it. Several expected results fix the
 * order of equal entries, which follows from the partition steps and is not stable; a change of
 * pivot or swap order would alter them. The last test feeds the sort an input built against its
 * own pivot choice and measures the stack it uses.
 */
#include <gtest/gtest.h>

#include "core/myframecore.h"

namespace {

// Three parallel columns; pos holds the original index, which breaks ties and lets a sorted list
// be traced back.
struct Headwords {
    wxArrayString words;
    Int64Array freqs, pos;
};

} // namespace

TEST(SortRoutines, HeadwordOrders)
{
    // Order 3 sorts by falling and order 2 by rising frequency, order 5 by falling and order 4 by
    // rising length, with ties left in position order. Order 1 reverses the list. With frequencies
    // 5, 9, 5, order 3 gives positions 1, 0, 2 and order 2 gives 0, 2, 1.
    struct Case {
        int order;
        std::vector<const char*> words;
        Int64Array freqs;
        Int64Array expectPositions;
    } cases[] = {
        {3, {"a", "b", "c"}, {5, 9, 5}, {1, 0, 2}},
        {2, {"a", "b", "c"}, {5, 9, 5}, {0, 2, 1}},
        {5, {"to", "be", "or", "not"}, {1, 1, 1, 1}, {3, 0, 1, 2}},
        {4, {"not", "to", "be", "or"}, {1, 1, 1, 1}, {1, 2, 3, 0}},
        {1, {"a", "b", "c", "d"}, {0, 0, 0, 0}, {3, 2, 1, 0}},
    };
    MyFrameCore frame;
    for (const Case& c : cases) {
        Headwords h;
        for (size_t k = 0; k < c.words.size(); ++k) {
            h.words.Add(c.words[k]);
            h.pos.push_back(static_cast<int64_t>(k));
        }
        h.freqs = c.freqs;
        frame.quickSortArray(0, static_cast<int64_t>(h.words.size()) - 1, h.words, h.freqs,
                             h.pos, c.order);
        EXPECT_EQ(h.pos, c.expectPositions) << "order " << c.order;
        for (size_t k = 0; k < h.pos.size(); ++k)
            EXPECT_EQ(h.words[k], c.words[h.pos[k]]) << "words travel with positions";
    }
}

TEST(SortRoutines, FrequencyOrderThenOrderZeroRestoresAlphabetic)
{
    MyFrameCore frame;
    // A larger list so that every partition path runs.
    Headwords h;
    for (int k = 0; k < 2000; ++k) {
        h.words.Add(wxString::Format("w%04d", k));
        // 7919 leaves 2 when divided by 13, so the frequencies run 0, 2, 4 and so on through 13
        // values. About 154 words share each value, and the order then depends on the position.
        h.freqs.push_back((k * 7919) % 13);
        h.pos.push_back(k);
    }
    frame.quickSortArray(0, 1999, h.words, h.freqs, h.pos, 3);
    for (int k = 1; k < 2000; ++k) {
        ASSERT_TRUE(h.freqs[k - 1] > h.freqs[k] ||
                    (h.freqs[k - 1] == h.freqs[k] && h.pos[k - 1] < h.pos[k]));
    }
    // Order 0 works on the columns as the previous sort left them and must bring back the starting
    // order.
    frame.quickSortArray(0, 1999, h.words, h.freqs, h.pos, 0);
    for (int k = 0; k < 2000; ++k)
        ASSERT_EQ(h.words[k], wxString::Format("w%04d", k));
}

TEST(SortRoutines, EmptyAndSingleTablesAreUnchanged)
{
    MyFrameCore frame;
    // An upper bound of -1 describes the empty table, and the sort must return before it reads a
    // pivot.
    frame.quickSortTableValue(0, -1);
    frame.lookupKeys.Add("z");
    frame.lookupValues.push_back(7);
    frame.quickSortTableValueLen(0, 0);
    EXPECT_EQ(frame.lookupKeys[0], "z");
    EXPECT_EQ(frame.lookupValues[0], 7);
}

TEST(SortRoutines, EqualLengthsFollowThePartitionScheme)
{
    MyFrameCore frame;
    for (const char* s : {"aa", "b", "cc", "d", "ee"})
        frame.lookupKeys.Add(s);
    frame.lookupValues = {0, 1, 2, 3, 4};
    // With the middle entry as pivot, aa and ee are swapped first, then cc and d, which gives
    // ee,b,d,cc,aa. The left part ee,b,d becomes d,b,ee and the right part cc,aa becomes aa,cc.
    frame.quickSortTableValueLen(0, 4);
    EXPECT_EQ(wxJoin(frame.lookupKeys, ','), "d,b,ee,aa,cc");
    EXPECT_EQ(frame.lookupValues, (Int64Array{3, 1, 4, 0, 2}));
}

TEST(SortRoutines, CitationsBySortKeyAndByHeadwordOffset)
{
    MyFrameCore frame;
    auto key = [](int32_t row) {
        CitationSortKey k;
        k.rowCount = 1;
        k.rows[0] = row;
        return k;
    };
    // b, a, c -> a, b, c.
    frame.citationSortKeys = {key(2), key(1), key(3)};
    frame.citationHeadwords = {0, 0, 0};
    frame.citationOffsets = {10, 20, 30};
    frame.quickSortArrayKeys(0, 2, 0);
    EXPECT_EQ(frame.citationOffsets, (Int64Array{20, 10, 30}));
    // Three equal keys x1, x2, x3 end as x3, x2, x1.
    frame.citationSortKeys = {key(5), key(5), key(5)};
    // The keys are equal, but the scan stops at entries equal to the pivot and swaps them, so the
    // outer two change places and the middle one stays.
    frame.citationOffsets = {1, 2, 3};
    frame.quickSortArrayKeys(0, 2, 0);
    EXPECT_EQ(frame.citationOffsets, (Int64Array{3, 2, 1}));

    frame.citationHeadwords = {2, -1, 2, 0};
    frame.citationOffsets = {40, 30, 10, 20};
    // Sorts by headword first and by offset within a headword. The two rows of headword 2
    // therefore end as 10, 40, and headword -1 comes before 0.
    frame.quickSortArray3(0, 3, 0);
    EXPECT_EQ(frame.citationHeadwords, (Int64Array{-1, 0, 2, 2}));
    EXPECT_EQ(frame.citationOffsets, (Int64Array{30, 20, 10, 40}));
}

TEST(SortRoutines, SortKeysCompareNumbersBeyondThePrintedWidths)
{
    // Printed widths hold 999 texts and a million headwords; the key compares
    // the numbers, so larger ones still sort after smaller ones.
    CitationSortKey a, b;
    a.headword = 999999;
    b.headword = 1000000;
    // As text "1000000" would sort before "999999", so comparing the printed form would give the
    // wrong order here.
    EXPECT_LT(CitationSortKey::Compare(a, b), 0);
    a.headword = b.headword = 3;
    a.fileNumber = 999;
    b.fileNumber = 1000;
    EXPECT_LT(CitationSortKey::Compare(a, b), 0);
    CitationSortKey m;
    m.headword = -1;
    EXPECT_LT(CitationSortKey::Compare(m, a), 0);
    // A shorter row string that is a prefix sorts first.
    CitationSortKey p, q;
    p.rowCount = 1;
    p.rows[0] = 4;
    q.rowCount = 2;
    q.rows[0] = 4;
    q.rows[1] = 0;
    // The extra row of q is 0, yet the longer row string still counts as the greater one.
    EXPECT_LT(CitationSortKey::Compare(p, q), 0);
    // Mode 1 prints the headword in six digits, then six digits per row without a separator: rows
    // 4 and 0 give 000004000000.
    EXPECT_EQ(q.SortText(1), "000000 000004000000");
    a.line = 12;
    a.offset = 345;
    // Mode 0 prints headword, file number, line and offset in 6, 3, 12 and 12 digits. Headword 3
    // and file 999 are still set from the comparisons above.
    EXPECT_EQ(a.SortText(0), "000003 999 000000000012 000000000345");
}

TEST(SortRoutines, LargeTableWithManyTies)
{
    MyFrameCore frame;
    const int n = 200000;
    frame.lookupKeys.reserve(n);
    for (int k = 0; k < n; ++k) {
        // The lengths run from 1 to 50 again and again, upward in the first half and mirrored in
        // the second, so exactly 4000 keys share each length. The check below concerns the
        // lengths, since ties may end in any order.
        frame.lookupKeys.Add(wxString('a', 1 + (k < n / 2 ? k : n - k) % 50));
        frame.lookupValues.push_back(k);
    }
    frame.quickSortTableValueLen(0, n - 1);
    for (int k = 1; k < n; ++k)
        ASSERT_LE(frame.lookupKeys[k - 1].length(), frame.lookupKeys[k].length());
}

TEST(SortRoutines, FamilyPredicatesAndLengthSorts)
{
    EXPECT_TRUE(MyFrameCore::LessThanOrEqualTo(1, 2, "x", 5, "y", 5, 3));
    // The position favours the first entry, but order 3 wants the higher frequency first, and 4 is
    // below 5.
    EXPECT_FALSE(MyFrameCore::LessThanOrEqualTo(1, 2, "x", 4, "y", 5, 3));
    EXPECT_FALSE(MyFrameCore::LessThanOrEqualTo(1, 2, "x", 4, "y", 5, 6));
    EXPECT_TRUE(MyFrameCore::LessThanOrEqualTo1(1, 5, 1, 5, 0));
    // The first number decides before the second: 2 against 1 fails although 0 is below 9.
    EXPECT_FALSE(MyFrameCore::LessThanOrEqualTo1(2, 0, 1, 9, 0));
    // Holds for the longer word and, at equal length, for the word that is not later in the
    // alphabet. That is why "ab" passes against itself and "b" fails against "a".
    EXPECT_TRUE(MyFrameCore::greaterthan("abc", "zz"));
    EXPECT_TRUE(MyFrameCore::greaterthan("ab", "ab"));
    EXPECT_FALSE(MyFrameCore::greaterthan("b", "a"));

    wxArrayString w;
    for (const char* s : {"b", "ccc", "a", "dd"})
        w.Add(s);
    std::vector<int32_t> a = {0, 1, 2, 3}, b = {10, 11, 12, 13};
    // Sorts longest first and puts a before b at equal length; both number columns must follow the
    // words.
    MyFrameCore::quickSortLength(0, 3, w, a, b);
    EXPECT_EQ(wxJoin(w, ','), "ccc,dd,a,b");
    EXPECT_EQ(a, (std::vector<int32_t>{1, 3, 2, 0}));
    EXPECT_EQ(b, (std::vector<int32_t>{11, 13, 12, 10}));

    Int64Array keys = {5, 1, 4, 2};
    std::vector<int32_t> c = {0, 1, 2, 3};
    wxArrayString v;
    for (const char* s : {"e", "a", "d", "b"})
        v.Add(s);
    // Sorts by the numeric keys in ascending order and carries the words and numbers along. Key 1
    // came from index 1 and key 5 from index 0, so c starts with 1 and ends with 0.
    MyFrameCore::shellSortHashMap(v, c, keys);
    EXPECT_EQ(keys, (Int64Array{1, 2, 4, 5}));
    EXPECT_EQ(wxJoin(v, ','), "a,b,d,e");
    EXPECT_EQ(c, (std::vector<int32_t>{1, 3, 2, 0}));
}

#include "concordance/sortscheme.h"

#include <cstdint>
#include <algorithm>

namespace {

// Builds an input on which the middle-pivot quicksort splits off one or two
// entries per level (an adversary that fixes values only when compared).
std::vector<int64_t> AdversarialInput(int64_t n)
{
    // Marks an item whose value is still open. It lies above the values 0 to n - 1 handed out
    // later, so an open item compares greater than a fixed one.
    const int64_t gas = n;
    std::vector<int64_t> val(n, gas), a(n);
    int64_t solid = 0, candidate = -1;
    for (int64_t k = 0; k < n; ++k)
        a[k] = k;
    // When two open items meet, one of them gets the next smallest value: x if it was the last
    // open item compared with a fixed one, otherwise y, which the calls below pass as the pivot.
    // The pivot thus tends to become the smallest entry left, and few entries fall on its side.
    auto cmp = [&](int64_t x, int64_t y) {
        if (val[x] == gas && val[y] == gas)
            val[x == candidate ? x : y] = solid++;
        if (val[x] == gas)
            candidate = x;
        else if (val[y] == gas)
            candidate = y;
        return val[x] < val[y] ? -1 : (val[x] > val[y] ? 1 : 0);
    };
    struct Ops {
        std::vector<int64_t>& a;
        decltype(cmp)& c;
        // Returns the item's number, not its value, so that Before and After can pass both items
        // to cmp. Swap moves the numbers in a, while val stays in the original order and can be
        // returned as the input.
        int64_t Key(int64_t k) const { return a[k]; }
        bool Before(int64_t k, int64_t p) const { return c(a[k], p) < 0; }
        bool After(int64_t k, int64_t p) const { return c(a[k], p) > 0; }
        void Swap(int64_t x, int64_t y) { std::swap(a[x], a[y]); }
    } ops{a, cmp};
    tvlsort::PartitionSort(0, n - 1, ops);
    // Items still open get the remaining numbers, which makes the result a permutation of 0 to n -
    // 1.
    for (int64_t& v : val)
        if (v == gas)
            v = solid++;
    return val;
}

} // namespace

TEST(SortRoutines, RecursionStaysShallowOnAdversarialInput)
{
    const int64_t n = 30000;
    std::vector<int64_t> values = AdversarialInput(n);
    // Stack depth as seen from the pivot copy of every partition.
    struct Ops {
        std::vector<int64_t>& v;
        uintptr_t top = 0, deepest = 0;
        int64_t Key(int64_t k)
        {
            // The address of a local variable stands for the current stack position; volatile
            // keeps the compiler from removing it.
            volatile char probe = 0;
            const uintptr_t sp = reinterpret_cast<uintptr_t>(&probe);
            // The highest and lowest addresses are kept, so their difference is the depth
            // whichever way the stack grows.
            if (top == 0 || sp > top)
                top = sp;
            if (deepest == 0 || sp < deepest)
                deepest = sp;
            return v[k];
        }
        bool Before(int64_t k, int64_t p) const { return v[k] < p; }
        bool After(int64_t k, int64_t p) const { return v[k] > p; }
        void Swap(int64_t x, int64_t y) { std::swap(v[x], v[y]); }
    } ops{values};
    // Mirrored, the long parts fall on the left, the side a plain
    // left-then-right recursion would descend into at every level.
    std::reverse(values.begin(), values.end());
    // Together with the reversal this flips positions and values, so small entries split off at
    // one end become large ones at the other. The values remain a permutation of 0 to n - 1, as
    // the check after the sort needs.
    for (auto& v : values)
        v = n - 1 - v;
    tvlsort::PartitionSort(0, n - 1, ops);
    // Sorted values must equal their index. With one or two entries split off per level, 30000
    // entries mean some 15000 levels or more, and a limit of 64 KiB would leave about 4 bytes for
    // each, so recursion at every level cannot pass.
    for (int64_t k = 0; k < n; ++k)
        ASSERT_EQ(values[k], k);
    // A recursion per level would take megabytes here; a logarithmic one a
    // few kilobytes.
    EXPECT_LT(ops.top - ops.deepest, 64u * 1024u);
}
