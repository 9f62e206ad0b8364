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
// enough to be worth them.
template <class Fn>
void ParallelRanges(size_t n, Fn fn)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    constexpr size_t kLeast = size_t{1} << 16;
    const size_t parts = std::min<size_t>({cores, 8, std::max<size_t>(1, n / kLeast)});
    if (parts < 2) {
        fn(size_t{0}, n);
        return;
    }
    EachOnItsThread(parts, [&](size_t k) { fn(n * k / parts, n * (k + 1) / parts); });
}

template <class T, class Less>
void ParallelStableSort(std::vector<T>& items, Less less)
{
    const size_t n = items.size();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    size_t parts = std::min<size_t>(cores, 8);
    // Short ranges are not worth a thread.
    constexpr size_t kLeast = size_t{1} << 16;
    if (parts < 2 || n < 2 * kLeast) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    parts = std::min(parts, n / kLeast);
    std::vector<size_t> bounds(parts + 1);
    for (size_t k = 0; k <= parts; ++k)
        bounds[k] = n * k / parts;

    auto each = [](size_t count, auto fn) { EachOnItsThread(count, fn); };
    each(parts, [&](size_t k) {
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(bounds[k]),
                         items.begin() + static_cast<std::ptrdiff_t>(bounds[k + 1]), less);
    });
    // Neighbouring parts merged pairwise until one is left; on a tie the
    // earlier part's item comes first, so the order stays stable.
    std::vector<T> buffer(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    while (bounds.size() > 2) {
        const size_t pairs = (bounds.size() - 1) / 2;
        const bool odd = (bounds.size() - 1) % 2 == 1;
        each(pairs + (odd ? 1 : 0), [&](size_t k) {
            auto at = [&](size_t b) { return static_cast<std::ptrdiff_t>(bounds[b]); };
            if (k == pairs) {
                // The last part alone.
                std::copy(from->begin() + at(2 * k), from->begin() + at(2 * k + 1),
                          to->begin() + at(2 * k));
                return;
            }
            std::merge(from->begin() + at(2 * k), from->begin() + at(2 * k + 1),
                       from->begin() + at(2 * k + 1), from->begin() + at(2 * k + 2),
                       to->begin() + at(2 * k), less);
        });
        std::vector<size_t> next;
        for (size_t b = 0; b < bounds.size(); b += 2)
            next.push_back(bounds[b]);
        if (next.back() != n)
            next.push_back(n);
        bounds.swap(next);
        std::swap(from, to);
    }
    if (from != &items)
        items.swap(*from);
}

} // namespace tvlsort
