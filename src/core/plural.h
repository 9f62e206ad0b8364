// The count by which the catalogue picks a plural form (wxPLURAL takes an
// unsigned number). A count beyond its range keeps its last six digits,
// which is all any language's plural rule reads, and never reads as one.
#pragma once

#include <cstdint>
#include <limits>

inline unsigned PluralCount(int64_t n)
{
    if (n < 0)
        n = -n;
    if (n <= static_cast<int64_t>(std::numeric_limits<unsigned>::max()))
        return static_cast<unsigned>(n);
    return static_cast<unsigned>(n % 1000000 + 1000000);
}
