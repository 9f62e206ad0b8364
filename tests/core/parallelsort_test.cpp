#include <gtest/gtest.h>

#include "core/parallelsort.h"

#include <random>
#include <utility>

// Long enough for parts on threads of their own, in part counts that leave
// a part alone in a round of merges; few distinct keys, so ties abound and
// only a stable sort gives std::stable_sort's order.
TEST(ParallelStableSort, GivesTheOrderOfStdStableSort)
{
    std::mt19937 rng(7);
    for (const size_t n : {size_t{10}, size_t{1} << 17, size_t{5} * (size_t{1} << 16) + 3,
                           size_t{1} << 20}) {
        std::vector<std::pair<int, size_t>> items(n);
        for (size_t k = 0; k < n; ++k)
            items[k] = {static_cast<int>(rng() % 50), k};
        auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::vector<std::pair<int, size_t>> expected = items;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        tvlsort::ParallelStableSort(items, byKey);
        EXPECT_EQ(items, expected) << n;
    }
}

// The parts cover the range once, without gaps, however long it is.
TEST(ParallelRanges, CoverEveryPlaceOnce)
{
    for (const size_t n : {size_t{0}, size_t{1}, size_t{1} << 17, size_t{7} * (size_t{1} << 16) + 5}) {
        std::vector<int> seen(n, 0);
        tvlsort::ParallelRanges(n, [&](size_t from, size_t to) {
            for (size_t k = from; k < to; ++k)
                ++seen[k];
        });
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<std::ptrdiff_t>(n)) << n;
    }
}
