// The partition scheme every sort of the main window shares: the middle
// entry as pivot (its key copied), strict scans from both sides, swap, and
// then the two parts. The smaller part is sorted by recursion and the larger
// one by the loop, so the depth stays logarithmic; as the parts are disjoint,
// the result is the same as sorting the left part first.
#pragma once

#include <cstdint>

namespace tvlsort {

// Ops: Key(k) copies the key of entry k; Before(k, key) / After(k, key) tell
// whether entry k sorts strictly before / after that key; Swap(a, b).
template <class Ops>
void PartitionSort(int64_t first, int64_t last, Ops& ops)
{
    while (first < last) {
        const auto pivot = ops.Key(first + (last - first) / 2);
        int64_t i = first, j = last;
        while (i <= j) {
            while (ops.Before(i, pivot))
                ++i;
            while (ops.After(j, pivot))
                --j;
            if (i <= j) {
                if (i != j)
                    ops.Swap(i, j);
                ++i;
                --j;
            }
        }
        if (j - first < last - i) {
            if (first < j)
                PartitionSort(first, j, ops);
            first = i;
        } else {
            if (i < last)
                PartitionSort(i, last, ops);
            last = j;
        }
    }
}

} // namespace tvlsort
