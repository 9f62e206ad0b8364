// A stable sort that sorts parts of a long range on threads of their own and
// merges them: the same order as std::stable_sort gives (a stable order is
// one and the same however it is reached); and the helpers it runs parts
// with.
#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace tvlsort {

// Runs fn(k) for k in [0, count), each on a thread of its own (here, when no
// thread can be started).
template <class Fn>
void EachOnItsThread(size_t count, Fn fn)
{
    std::vector<std::thread> threads;
    size_t started = 0;
    try {
        for (; started + 1 < count; ++started)
            threads.emplace_back(fn, started);
    } catch (const std::system_error&) {
    }
    for (size_t k = started; k < count; ++k)
        fn(k);
    for (std::thread& t : threads)
        t.join();
}

// fn(from, to) over [0, n) in parts on threads of their own, when n is long
// enough to be worth them: a part holds at least `least` items.
template <class Fn>
void ParallelRanges(size_t n, Fn fn, size_t least = size_t{1} << 16)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t kLeast = std::max<size_t>(1, least);
    const size_t parts = std::min<size_t>({cores, 8, std::max<size_t>(1, n / kLeast)});
    if (parts < 2) {
        fn(size_t{0}, n);
        return;
    }
    EachOnItsThread(parts, [&](size_t k) { fn(n * k / parts, n * (k + 1) / parts); });
}

// How many of a[0, na) come among the first d items of the stable merge of
// a and b (on a tie a's item comes first).
template <class T, class Less>
size_t MergeSplit(const T* a, size_t na, const T* b, size_t nb, size_t d, Less& less)
{
    size_t lo = d > nb ? d - nb : 0, hi = std::min(d, na);
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (!less(b[d - mid - 1], a[mid]))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Sorts items[0, n) stably, in parts on threads of their own that are then
// merged, each merge itself in parts; `scratch` holds n items too. Returns
// where the sorted items are: items or scratch. A part holds at least
// `least` items (shorter ranges are not worth a thread).
template <class T, class Less>
T* ParallelStableSort(T* items, T* scratch, size_t n, Less less, size_t least = size_t{1} << 16)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    size_t parts = std::min<size_t>(cores, 8);
    const size_t kLeast = std::max<size_t>(1, least);
    if (parts < 2 || n < 2 * kLeast) {
        std::stable_sort(items, items + n, less);
        return items;
    }
    parts = std::min(parts, n / kLeast);
    std::vector<size_t> bounds(parts + 1);
    for (size_t k = 0; k <= parts; ++k)
        bounds[k] = n * k / parts;
    EachOnItsThread(parts, [&](size_t k) {
        std::stable_sort(items + bounds[k], items + bounds[k + 1], less);
    });
    // Neighbouring runs merged pairwise until one is left. Each merge is cut
    // where its output's parts begin, so every round keeps the threads
    // busy; on a tie the earlier run's item comes first, so the order stays
    // stable.
    T* from = items;
    T* to = scratch;
    while (bounds.size() > 2) {
        const size_t runs = bounds.size() - 1;
        const size_t pairs = runs / 2;
        const size_t pieces = std::max<size_t>(1, parts / pairs);
        const bool odd = runs % 2 == 1;
        EachOnItsThread(pairs * pieces + (odd ? 1 : 0), [&](size_t task) {
            if (task == pairs * pieces) {
                // The last run alone.
                std::copy(from + bounds[runs - 1], from + bounds[runs], to + bounds[runs - 1]);
                return;
            }
            const size_t k = task / pieces, piece = task % pieces;
            const size_t at = bounds[2 * k], mid = bounds[2 * k + 1], stop = bounds[2 * k + 2];
            const T* a = from + at;
            const T* b = from + mid;
            const size_t na = mid - at, nb = stop - mid, total = na + nb;
            const size_t d0 = total * piece / pieces, d1 = total * (piece + 1) / pieces;
            const size_t i0 = MergeSplit(a, na, b, nb, d0, less);
            const size_t i1 = MergeSplit(a, na, b, nb, d1, less);
            std::merge(a + i0, a + i1, b + (d0 - i0), b + (d1 - i1), to + at + d0, less);
        });
        std::vector<size_t> next;
        for (size_t b = 0; b < bounds.size(); b += 2)
            next.push_back(bounds[b]);
        if (next.back() != n)
            next.push_back(n);
        bounds.swap(next);
        std::swap(from, to);
    }
    return from;
}

template <class T, class Less>
void ParallelStableSort(std::vector<T>& items, Less less, size_t least = size_t{1} << 16)
{
    std::vector<T> scratch(items.size());
    if (ParallelStableSort(items.data(), scratch.data(), items.size(), less, least) != items.data())
        items.swap(scratch);
}

} // namespace tvlsort
