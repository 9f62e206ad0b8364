// The compact result's records: any text back as it went in, in any order,
// from the buffer or the file; write failures kept.
#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <random>

#include "concordance/citationstore.h"
#include "support/testenv.h"

TEST(CitationRecords, TextsComeBackInAnyOrder)
{
    tvltest::TempDir dir;
    CitationRecords records;
    ASSERT_TRUE(records.Open(dir.File("r"), true));
    wxString huge;
    for (int k = 0; k < 300000; ++k)
        huge << wxUniChar(0x3B1 + k % 20);
    wxString odd;
    odd << wxUniChar(0x1F600) << wxUniChar(0x10FFFF) << wxUniChar(0xD800) << "a&<b>"
        << wxUniChar(0x7FFFFFFF);
    const std::vector<std::vector<wxString>> texts = {
        {"<r><s>L</s><v>1</v></r>", "left ", "right"}, {"", "", ""}, {odd, "y", "x"},
        {"ref", wxString::FromUTF8("αβγ שלום 漢字"), ""}, {"long", huge, "line"}};
    std::vector<uint64_t> handles;
    std::vector<size_t> which;
    // Enough records to be written out several times.
    // (The long record, larger than a read window, three times.)
    for (int k = 0; k < 20000; ++k) {
        const size_t t = k % 7000 == 6999 ? 4 : static_cast<size_t>(k) % 4;
        const wxString* fields[3] = {&texts[t][0], &texts[t][1], &texts[t][2]};
        handles.push_back(records.Append(fields, 3));
        which.push_back(t);
    }
    auto check = [&](size_t i) {
        for (int f = 0; f < 3; ++f)
            if (records.Text(handles[i], f) != texts[which[i]][static_cast<size_t>(f)])
                return false;
        return true;
    };
    // The last ones still in the buffer, then all from the file.
    EXPECT_TRUE(check(handles.size() - 1));
    ASSERT_TRUE(records.Flush());
    std::vector<size_t> order(handles.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    size_t wrong = 0;
    for (size_t i : order)
        wrong += !check(i);
    for (size_t i = 0; i < order.size(); ++i)
        wrong += !check(i);
    EXPECT_EQ(wrong, 0u);
    const wxString path = records.Path();
    records.Close();
    EXPECT_FALSE(wxFileExists(path)); // an owned file goes with its records
}

// A work file used before (or reserved under its name) starts empty: none
// of its old bytes are read back or left behind.
TEST(CitationRecords, AFileUsedBeforeStartsEmpty)
{
    tvltest::TempDir dir;
    const wxString path = dir.File("used");
    {
        wxFile old(path, wxFile::write);
        ASSERT_TRUE(old.Write(std::string(100000, 'z').data(), 100000));
    }
    CitationRecords records;
    ASSERT_TRUE(records.Open(path, false));
    const wxString text = "<r><s>L</s><v>7</v></r>";
    const wxString* fields[1] = {&text};
    const uint64_t first = records.Append(fields, 1);
    ASSERT_TRUE(records.Flush());
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(records.Text(first, 0), text);
    EXPECT_EQ(wxFileName::GetSize(path), wxULongLong(1 + text.length()));
    records.Close();
    EXPECT_TRUE(wxFileExists(path)); // not owned: kept
}

TEST(CitationRecords, FailedWritesAreKept)
{
    CitationRecords records;
    ASSERT_TRUE(records.Open("/dev/full", false));
    const wxString text(wxString('x', 4096));
    const wxString* fields[1] = {&text};
    for (int k = 0; k < 1000; ++k)
        records.Append(fields, 1);
    EXPECT_FALSE(records.Flush());
    EXPECT_TRUE(records.Failed());
    CitationRecords none;
    EXPECT_FALSE(none.Open(wxString(), false));
    EXPECT_TRUE(none.Failed());
}

// Context order keys sort by headword, then letter by letter (without the
// alphabet's groups, a letter's group is its row): the rows first, shorter
// keys before longer, then the ranks; ties in the order given. Headwords far
// beyond 32 bits give the same order as small ones.
TEST(ContextOrderKeys, SortByHeadwordThenRowsThenRanksTiesInOrder)
{
    std::mt19937 rng(11);
    const size_t count = 5000;
    std::vector<std::vector<int64_t>> keys(count);
    ContextOrderKeys orderKeys;
    for (auto& key : keys) {
        orderKeys.Begin();
        for (size_t n = rng() % 5; n > 0; --n) {
            // Three rows of two ranks each, and the words' boundary.
            const int64_t rank = rng() % 4 == 0 ? ContextOrderKeys::kBoundary
                                                : 10 * (1 + rng() % 3) + rng() % 2;
            key.push_back(rank);
            orderKeys.Add(rank);
        }
    }
    std::vector<int64_t> small(count);
    for (auto& h : small)
        h = rng() % 3;
    auto row = [](int64_t r) { return r == ContextOrderKeys::kBoundary ? INT64_MIN : r / 10; };
    std::vector<uint32_t> expected(count);
    for (uint32_t k = 0; k < count; ++k)
        expected[k] = k;
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
        if (small[a] != small[b])
            return small[a] < small[b];
        const auto& x = keys[a];
        const auto& y = keys[b];
        const size_t n = std::min(x.size(), y.size());
        for (size_t i = 0; i < n; ++i)
            if (row(x[i]) != row(y[i]))
                return row(x[i]) < row(y[i]);
        if (x.size() != y.size())
            return x.size() < y.size();
        return x < y;
    });
    ContextOrderKeys::Levels levels;
    for (const int shift : {0, 32}) {
        std::vector<int64_t> headwords(small);
        for (auto& h : headwords)
            h <<= shift;
        std::vector<uint32_t> order(count);
        for (uint32_t k = 0; k < count; ++k)
            order[k] = k;
        orderKeys.Sort(order, headwords, levels);
        EXPECT_EQ(order, expected) << shift;
    }
}
