// Where the letter statistics of each single-character symbol are counted:
// the vocabulary's reader counts every symbol it reads, so it keeps, per
// code point, pointers to the symbol's two entries in the statistics maps
// (tvlcommon.h) and hashes the symbol's text only the first time. The maps
// themselves stay as they were, entered in the same order.
//
// Entries of an unordered map keep their place until they are erased, so a
// slot stays good as long as the maps are only added to. Anything that may
// clear, swap or replace the maps must call Invalidate() first:
// ClearLetterStatistics does, and so does every yield to the user while a
// run reads (the user's commands may change the maps).
#pragma once

#include "core/tvllimits.h"

#include <cstdint>
#include <memory>

class LetterTally {
public:
    // The maps a symbol is counted in.
    enum Kind { Capital = 0, Small = 1, Other = 2 };

    struct Slot {
        int32_t* freq = nullptr;
        int64_t* rank = nullptr;
        uint32_t epoch = 0;
    };

    // The slot of a code point in the maps of `kind`; null for a code point
    // beyond the tables. A slot is filled when slot->epoch == Epoch().
    Slot* Find(int kind, uint32_t cp)
    {
        if (cp >= TVL_CODEPOINT_LIMIT)
            return nullptr;
        std::unique_ptr<Slot[]>& page = m_pages[kind][cp >> kPageBits];
        if (!page)
            page.reset(new Slot[kPageSize]);
        return &page[cp & (kPageSize - 1)];
    }

    uint32_t Epoch() const { return m_epoch; }

    void Invalidate()
    {
        if (++m_epoch == 0) {
            // After four thousand million runs an old stamp could match again.
            for (auto& pages : m_pages)
                for (auto& page : pages)
                    page.reset();
            m_epoch = 1;
        }
    }

private:
    static constexpr unsigned kPageBits = 8;
    static constexpr uint32_t kPageSize = 1u << kPageBits;
    static constexpr uint32_t kPages = (TVL_CODEPOINT_LIMIT >> kPageBits) + 1;
    std::unique_ptr<Slot[]> m_pages[3][kPages];
    uint32_t m_epoch = 1;
};

// The tally of the process-wide letter-statistics maps.
extern LetterTally letterTally;
