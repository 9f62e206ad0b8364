// Stepping through the symbol ring: after the last slot comes slot 0.
#pragma once

#include <cstdint>

namespace tvlring {

struct Steps {
    explicit Steps(int64_t slots)
        : count(slots > 0 ? slots : 1), reach((count - 1) / 2 > 0 ? (count - 1) / 2 : 1)
    {
    }
    int64_t Next(int64_t x) const { return x + 1 >= count ? 0 : x + 1; }
    int64_t Prev(int64_t x) const { return x <= 0 ? count - 1 : x - 1; }
    // Forward steps from a to b.
    int64_t Distance(int64_t a, int64_t b) const { return b >= a ? b - a : b + count - a; }
    int64_t count;
    // How far a context may reach on either side of its citation: the
    // lookahead the builders keep (12502 of 25005 slots).
    int64_t reach;
};

} // namespace tvlring
