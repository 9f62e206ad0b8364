#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "core/myframecore.h"

namespace {

wxString N5(int v)
{
    wxChar d[5];
    for (int k = 4; k >= 0; --k, v /= 10)
        d[k] = wxChar('0' + v % 10);
    return wxString(d, 5);
}

// Sort key of a word of the letters a-z and A-Z in an alphabet whose row i
// (from 1) is the i-th letter, coded "1": capital rank 10i, small 10i+1,
// sort group i+1. Not merging capitals, so all four levels are filled.
wxString TestSortKey(const wxString& word)
{
    wxString l1, l3, l4;
    for (wxUniChar ch : word) {
        const int c = static_cast<int>(ch.GetValue());
        const bool capital = c >= 'A' && c <= 'Z';
        const int row = (capital ? c - 'A' : c - 'a') + 1;
        const int rank = 10 * row + (capital ? 0 : 1);
        l1 << N5((row + 1) * 10);
        l3 << N5(rank / 10 * 10);
        l4 << N5(rank);
    }
    return l1 + "00000" + "00000" + l3 + "00000" + l4;
}

Element E(const wxString& word)
{
    return Element{word, TestSortKey(word)};
}

// Checks order, heights and balance of the subtree at `top` without
// recursion; returns the number of nodes, or 0 when a node is out of place.
size_t CheckBalanced(const MyFrameCore& f, const myNode* top, bool strictOrder)
{
    const myNode* s = f.vocabularySentinel;
    size_t nodes = 0;
    bool ok = true;
    std::vector<const myNode*> stack;
    if (top != s)
        stack.push_back(top);
    while (!stack.empty()) {
        const myNode* n = stack.back();
        stack.pop_back();
        ++nodes;
        ok = ok && n->height == 1 + std::max(n->left->height, n->right->height) &&
             std::abs(n->left->height - n->right->height) <= 1;
        if (n->left != s) {
            ok = ok && n->left->SortKey().compare(n->SortKey()) <= (strictOrder ? -1 : 0);
            stack.push_back(n->left);
        }
        if (n->right != s) {
            ok = ok && n->right->SortKey().compare(n->SortKey()) >= (strictOrder ? 1 : 0);
            stack.push_back(n->right);
        }
    }
    return ok ? nodes : 0;
}

} // namespace

TEST(VocabularyTree, SortKeyHelperGivesTheDocumentedKeyOfAb)
{
    EXPECT_EQ(TestSortKey("Ab"), "000200003000000000000001000020000000001000021");
}

TEST(VocabularyTree, CountingInsertionGivesSortKeyOrderWithFrequencies)
{
    MyFrameCore f;
    f.treeinitialize();
    EXPECT_EQ(f.vocabularyRoot->word, "00000000");
    EXPECT_EQ(f.vocabularyRoot->SortKey(), "00000000");
    EXPECT_EQ(f.vocabularyRoot->right, f.vocabularySentinel);
    EXPECT_EQ(f.vocabularySentinel->left, f.vocabularySentinel);
    EXPECT_EQ(f.vocabularySentinel->right, f.vocabularySentinel);

    const char* text[] = {"the", "cat", "sat", "on", "the", "mat", "The", "cat", "a", "zebra", "the"};
    myNode* first = nullptr;
    for (const char* w : text) {
        myNode* n = f.treeinsert(E(w), f.vocabularyRoot);
        if (!first)
            first = n;
    }
    // "the" three times is one node; "The" (capital) sorts before "the".
    EXPECT_EQ(first->count, 3);
    EXPECT_EQ(f.distinctWords, 8);

    wxArrayString words;
    Int64Array counts;
    f.treevocab(f.vocabularyRoot->right, words, counts);
    const std::vector<wxString> expectWords = {"a", "cat", "mat", "on", "sat", "The", "the", "zebra"};
    const Int64Array expectCounts = {1, 2, 1, 1, 1, 1, 3, 1};
    ASSERT_EQ(words.size(), expectWords.size());
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(words[i], expectWords[i]) << i;
    EXPECT_EQ(counts, expectCounts);

    // Two spellings with one key: one node, the first spelling kept.
    myNode* again = f.treeinsert(Element{"CAT", TestSortKey("cat")}, f.vocabularyRoot);
    EXPECT_EQ(again->word, "cat");
    EXPECT_EQ(again->count, 3);
    EXPECT_EQ(f.distinctWords, 8);

    f.treeDelete(f.vocabularyRoot->right);
    EXPECT_EQ(f.vocabularyRoot->right, f.vocabularySentinel);
    EXPECT_EQ(f.distinctWords, 8); // kept after the release for the readers
    words.clear();
    counts.clear();
    f.treevocab(f.vocabularyRoot->right, words, counts);
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(counts.empty());

    // A new initialisation starts afresh and clears the truncation flag.
    f.vocabularyTruncated = true;
    f.treeinsert(E("x"), f.vocabularyRoot);
    f.treeinitialize();
    EXPECT_EQ(f.distinctWords, 0);
    EXPECT_FALSE(f.vocabularyTruncated);
    EXPECT_EQ(f.vocabularyRoot->right, f.vocabularySentinel);
}

TEST(VocabularyTree, KeysCompareCodePointByCodePointPrefixFirst)
{
    MyFrameCore f;
    f.treeinitialize();
    for (const char* k : {"0001000020", "00010", "000100002000000", "0000900099", "00010000200"})
        f.treeinsert(Element{k, k}, f.vocabularyRoot);
    wxArrayString words;
    Int64Array counts;
    f.treevocab(f.vocabularyRoot->right, words, counts);
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[0], "0000900099");
    EXPECT_EQ(words[1], "00010");
    EXPECT_EQ(words[2], "0001000020");
    EXPECT_EQ(words[3], "00010000200");
    EXPECT_EQ(words[4], "000100002000000");
}

// The tree compares keys in a packed form: it must order, and tell apart,
// exactly as the key strings do.
TEST(VocabularyTree, PackedKeysOrderAndEqualAsTheirStrings)
{
    const wxString sep = "00000";
    const std::vector<wxString> keys = {
        "", "00000", sep + sep + sep, "00000000", "0000900099", "00010", "0001000020",
        "00010000200", "000100002000000",
        // Ranks with more digits keep five characters: 99999, 100000 on.
        "99999", ":0000", ":0001", ";0000", "<3456", "00010" + wxString(":0000"),
        // Codes of two bytes and of three: 22767 and 22768 on either side.
        "22767", "22768", "22769", "2276700010", "2276800010",
        // The format's negative numbers, and characters of no number.
        "-0001", "-0002", "-9999", "-999900010", "0001-", "a0001", "0001a", "00010x",
        wxString(wxChar(0x10FFFF)) + "0001", wxString::FromUTF8("\xC3\xA9") + "0000",
        // A ligature's mark (+5), merged capitals (no level 4), an ignored
        // symbol (nothing), groups shared by a row coded "2".
        "0002000030" + sep + sep + "0001000025" + sep + "0001000021",
        "0002000030" + sep + sep + "0001000020" + sep + "0001000021",
        "0002000030" + sep + sep + "0001000020" + sep,
        "0002000030" + sep + sep + "0001000020" + sep + "0001000020",
        "00030" + sep + sep + "00020" + sep, "00030" + sep + sep + "00030" + sep,
        "00020" + wxString("00040") + sep + "00030" + sep + "0001000030" + sep,
    };
    auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
    for (const wxString& a : keys) {
        const PackedSortKey pa(a);
        EXPECT_EQ(pa.ToString(), a);
        for (const wxString& b : keys) {
            SCOPED_TRACE(a + " / " + b);
            const PackedSortKey pb(b);
            EXPECT_EQ(sign(PackedSortKey::Compare(pa, pb)), sign(a.compare(b)));
            EXPECT_EQ(pa == pb, a == b);
            if (a == b)
                EXPECT_EQ(pa.Hash(), pb.Hash());
        }
    }

    // A key made from its numbers' codes is the packed form of its string;
    // a number whose string is longer than five characters has no code.
    const std::vector<std::vector<int32_t>> numbers = {
        {}, {0}, {9, 10, 99999}, {100000, 109999, 110000, 123456}, {22767, 22768},
        {8313071}, {-1, -9999, 0}, {20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120},
    };
    for (const auto& v : numbers) {
        wxString text;
        std::vector<unsigned char> codes(v.size() * 3);
        unsigned char* end = codes.data();
        for (int32_t n : v) {
            text << MyFrameCore::Numbers(n);
            ASSERT_GE(PackedSortKey::CodeOf(n), 0) << n;
            end = PackedSortKey::PutCode(end, static_cast<uint32_t>(PackedSortKey::CodeOf(n)));
        }
        const unsigned char* levels[2] = {codes.data(), codes.data()};
        const size_t sizes[2] = {static_cast<size_t>(end - codes.data()),
                                 static_cast<size_t>(end - codes.data())};
        PackedSortKey packed;
        packed.AssignCodes(levels, sizes, 2);
        EXPECT_EQ(packed, PackedSortKey(text + "00000" + text)) << text;
    }
    EXPECT_EQ(PackedSortKey::CodeOf(-10000), -1);
    EXPECT_EQ(PackedSortKey::CodeOf(8313072), -1);
}

TEST(VocabularyTree, InsertionWithCountKeepsEqualKeysInInsertionOrder)
{
    MyFrameCore f;
    f.treeinitialize();
    // Many equal keys among others, so that rotations move them about.
    std::vector<std::pair<wxString, int64_t>> expect;
    for (int i = 0; i < 300; ++i) {
        const wxString key = i % 3 == 0 ? wxString("00050") : N5(i);
        const wxString word = wxString::Format("w%d", i);
        myNode* n = f.treeinsert1(Element{word, key}, i + 1, f.vocabularyRoot);
        EXPECT_EQ(n->word, word);
        EXPECT_EQ(n->count, i + 1);
        expect.emplace_back(key + "|" + N5(i), i + 1);
    }
    EXPECT_EQ(f.distinctWords, 0);
    std::stable_sort(expect.begin(), expect.end(), [](const auto& a, const auto& b) {
        return a.first.BeforeFirst('|').compare(b.first.BeforeFirst('|')) < 0;
    });
    wxArrayString words;
    Int64Array counts;
    f.treevocab(f.vocabularyRoot->right, words, counts);
    ASSERT_EQ(words.size(), expect.size());
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i], wxString::Format("w%ld", static_cast<long>(expect[i].second - 1))) << i;
        EXPECT_EQ(counts[i], expect[i].second) << i;
    }
    EXPECT_EQ(CheckBalanced(f, f.vocabularyRoot->right, false), 300u);
}

// The counting insertion finds words seen before without walking the tree;
// what it finds must be the node the walk reaches, also after the tree was
// released or holds equal keys apart.
TEST(VocabularyTree, CountingAfterReleaseOrKeptApartKeysReachesTheWalkedNode)
{
    MyFrameCore f;
    f.treeinitialize();
    for (const char* w : {"cat", "dog", "cat"})
        f.treeinsert(E(w), f.vocabularyRoot);
    f.treeDelete(f.vocabularyRoot->right);
    myNode* cat = f.treeinsert(E("cat"), f.vocabularyRoot);
    EXPECT_EQ(cat->count, 1);
    EXPECT_EQ(f.treeinsert(E("cat"), f.vocabularyRoot), cat);
    EXPECT_EQ(cat->count, 2);

    // Equal keys kept apart: a counted word goes to the first of them on
    // the way down, as the walk finds it.
    f.treeinitialize();
    myNode* first = f.treeinsert1(E("cow"), 5, f.vocabularyRoot);
    f.treeinsert1(E("cow"), 7, f.vocabularyRoot);
    f.treeinsert1(E("ant"), 1, f.vocabularyRoot);
    myNode* counted = f.treeinsert(E("cow"), f.vocabularyRoot);
    EXPECT_EQ(counted, f.treesearch(E("cow"), f.vocabularyRoot->right));
    EXPECT_EQ(counted, first);
    EXPECT_EQ(first->count, 6);
    EXPECT_EQ(f.treeinsert(E("cow"), f.vocabularyRoot), first);
    EXPECT_EQ(first->count, 7);
}

TEST(VocabularyTree, SearchFindsTheNodeOrGivesTheSentinelHoldingTheKey)
{
    MyFrameCore f;
    f.treeinitialize();
    myNode* cat = f.treeinsert(E("cat"), f.vocabularyRoot);
    f.treeinsert(E("dog"), f.vocabularyRoot);
    EXPECT_EQ(f.treesearch(E("cat"), f.vocabularyRoot), cat);
    myNode* none = f.treesearch(E("cow"), f.vocabularyRoot);
    EXPECT_EQ(none, f.vocabularySentinel);
    EXPECT_EQ(none->word, "cow");
    EXPECT_EQ(none->SortKey(), TestSortKey("cow"));
    EXPECT_EQ(f.treesearch(Element{"", "00000000"}, f.vocabularyRoot), f.vocabularyRoot);
}

TEST(VocabularyTree, SortedHundredThousandWordsStayBalancedAndMatchAnOrderedMap)
{
    MyFrameCore f;
    f.treeinitialize();
    // A sorted word list: every word arrives with a key above the one before.
    const int n = 100000;
    std::vector<wxString> list;
    list.reserve(n);
    for (int i = 0; i < n; ++i) {
        wxString w;
        for (int v = i, k = 0; k < 4; ++k, v /= 26)
            w.insert(0, 1, wxUniChar('a' + v % 26));
        list.push_back(w);
    }
    for (const wxString& w : list)
        f.treeinsert(E(w), f.vocabularyRoot);
    EXPECT_EQ(f.distinctWords, n);
    const myNode* top = f.vocabularyRoot->right;
    EXPECT_LE(top->height, static_cast<int>(1.45 * std::log2(n + 2.0)));
    EXPECT_EQ(CheckBalanced(f, top, true), static_cast<size_t>(n));

    // Random words with repeats, against an ordered map of the same keys.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> len(1, 6), letter(0, 51);
    std::map<std::wstring, std::pair<wxString, int64_t>> model;
    for (const wxString& w : list)
        model[TestSortKey(w).ToStdWstring()] = {w, 1};
    for (int i = 0; i < 20000; ++i) {
        wxString w;
        for (int k = len(rng); k > 0; --k) {
            const int l = letter(rng);
            w << wxUniChar(l < 26 ? 'a' + l : 'A' + l - 26);
        }
        f.treeinsert(E(w), f.vocabularyRoot);
        auto& slot = model[TestSortKey(w).ToStdWstring()];
        if (slot.second++ == 0)
            slot.first = w;
    }
    EXPECT_EQ(f.distinctWords, static_cast<int64_t>(model.size()));
    EXPECT_EQ(CheckBalanced(f, f.vocabularyRoot->right, true), model.size());

    wxArrayString words;
    Int64Array counts;
    f.treevocab(f.vocabularyRoot->right, words, counts);
    ASSERT_EQ(words.size(), model.size());
    size_t i = 0;
    bool same = true;
    for (const auto& kv : model) {
        same = same && words[i] == kv.second.first && counts[i] == kv.second.second;
        ++i;
    }
    EXPECT_TRUE(same);
    f.treeDelete(f.vocabularyRoot->right);
    EXPECT_EQ(f.vocabularyRoot->right, f.vocabularySentinel);
}

TEST(VocabularyTree, WalkAndReleaseOfAHundredThousandNodeChainNeedNoDeepNesting)
{
    // A chain hung by hand, each node on the right link of the one before,
    // as a caller that links nodes itself could leave it.
    MyFrameCore f;
    f.treeinitialize();
    const int n = 100000;
    myNode* last = f.vocabularyRoot;
    for (int i = 0; i < n; ++i) {
        myNode* node = new myNode;
        node->word = N5(i);
        node->SetSortKey("1" + N5(i));
        node->count = i;
        node->left = node->right = f.vocabularySentinel;
        node->height = 1;
        last->right = node;
        last = node;
    }
    wxArrayString words;
    Int64Array counts;
    f.treevocab(f.vocabularyRoot->right, words, counts);
    ASSERT_EQ(words.size(), static_cast<size_t>(n));
    EXPECT_EQ(words[0], "00000");
    EXPECT_EQ(words[n - 1], N5(n - 1));
    EXPECT_EQ(counts[n - 1], n - 1);
    f.treeDelete(f.vocabularyRoot->right);
    EXPECT_EQ(f.vocabularyRoot->right, f.vocabularySentinel);
}

TEST(VocabularyTree, InvertedOrderKeepsEachWordsCount)
{
    // The two-letter alphabet A/a, B/b with the comma a word break, merging
    // capitals: "ab" and "Ab" share an inverted key, "ba" comes before them;
    // a leading comma is skipped; an entry of breaks alone is left out.
    MyFrameCore f;
    project& p = f.currentProject;
    p.capital = "AB,";
    p.smaller = "ab,";
    p.codings = "11=";
    p.referOptionNone = true;
    p.eol = " ";
    p.capitalOptionMerge = true;
    ASSERT_TRUE(f.Create_code_tablesKPM(p));

    wxArrayString out;
    Int64Array outCounts = {99};
    f.MakeInvertedArray(wxArrayString(), Int64Array(), out, outCounts);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(outCounts.empty());

    wxArrayString in;
    for (const char* w : {"ab", ",,", "ba", "Ab", ",b"})
        in.Add(w);
    f.MakeInvertedArray(in, Int64Array{3, 7, 2, 1, 5}, out, outCounts);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "ba");
    EXPECT_EQ(outCounts[0], 2);
    EXPECT_EQ(out[1], "b"); // last letters first: the shorter word before "ab"
    EXPECT_EQ(outCounts[1], 5);
    EXPECT_EQ(out[2], "ab");
    EXPECT_EQ(outCounts[2], 3);
    EXPECT_EQ(out[3], "ab");
    EXPECT_EQ(outCounts[3], 1);
    EXPECT_EQ(f.distinctWords, 0);
}

TEST(VocabularyTree, NodesLinkedLaterGiveTheOrderAndCountsOfTheWalk)
{
    // The same words through the insertion that walks the tree and through
    // the one that leaves linking for later: taken, or linked and walked,
    // they give one list. A key before the head's ("-0001") is listed by
    // neither.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> len(1, 5), letter(0, 51);
    std::vector<Element> text;
    for (int i = 0; i < 30000; ++i) {
        wxString w;
        for (int k = len(rng); k > 0; --k) {
            const int l = letter(rng);
            w << wxUniChar(l < 26 ? 'a' + l : 'A' + l - 26);
        }
        text.push_back(E(w));
    }
    text.push_back(Element{"low", "-0001"});
    text.push_back(E("the"));

    MyFrameCore walked;
    walked.treeinitialize();
    for (const Element& e : text)
        walked.treeinsert(e, walked.vocabularyRoot);
    wxArrayString words;
    Int64Array counts;
    walked.treevocab(walked.vocabularyRoot->right, words, counts);
    ASSERT_GT(words.size(), 1000u);

    for (const bool take : {true, false}) {
        MyFrameCore later;
        later.treeinitialize();
        later.vocabularyLinkLater = true;
        for (const Element& e : text)
            later.treeinsert(e, later.vocabularyRoot);
        EXPECT_EQ(later.vocabularyRoot->right, later.vocabularySentinel);
        EXPECT_EQ(later.distinctWords, walked.distinctWords);
        later.vocabularyLinkLater = false;
        wxArrayString w;
        Int64Array c;
        if (take) {
            later.treeTakeWaiting(w, c);
        } else {
            later.treeLinkWaiting();
            EXPECT_EQ(CheckBalanced(later, later.vocabularyRoot->right, true), words.size());
            later.treevocab(later.vocabularyRoot->right, w, c);
        }
        EXPECT_TRUE(w == words) << take;
        EXPECT_EQ(c, counts) << take;
    }

    // An insertion that keeps equal keys apart puts the waiting nodes in the
    // tree first.
    MyFrameCore mixed;
    mixed.treeinitialize();
    mixed.vocabularyLinkLater = true;
    for (size_t i = 0; i < 100; ++i)
        mixed.treeinsert(text[i], mixed.vocabularyRoot);
    mixed.treeinsert1(E("zz"), 5, mixed.vocabularyRoot);
    EXPECT_TRUE(mixed.vocabularyWaiting.empty());
    wxArrayString w;
    Int64Array c;
    mixed.treevocab(mixed.vocabularyRoot->right, w, c);
    EXPECT_EQ(CheckBalanced(mixed, mixed.vocabularyRoot->right, false), w.size());
    EXPECT_EQ(w.Index("zz"), static_cast<int>(w.size()) - 1);
}
