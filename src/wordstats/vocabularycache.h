// The vocabulary builder's cache of plain words. A plain word is made only
// of single-character letters that the scanner's per-character table knows
// (see MyFrameCore::tvlGetWordPlain), so its text and sort key follow from
// its characters alone: a word read again is found by its characters and
// counted in its entry, without its text, levels, key or tree lookup being
// made again. The counts go to the tree's nodes with Flush.
//
// An entry is good only for the tables it was made with: every lookup
// comes with the state its characters were read under (`Stamp`), and the
// cache starts anew when that differs from its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "concordance/vocabularytree.h"

// A plain word as the reader hands it over: its characters (each below
// 0x10000, as the per-character table holds them) and their ranks.
struct PlainWord {
    static constexpr size_t kLongest = 63;
    int32_t chars[kLongest + 1];
    int32_t ranks[kLongest + 1];
    int32_t codes[kLongest + 1];
    size_t length = 0;
    uint64_t hash = 0;
    // The state it was read under (VocabularyWordCache::Stamp).
    uint64_t rows = 0, remembered = 0, releases = 0;
    bool merge = false;
};

class VocabularyWordCache {
    struct Slot {
        uint32_t tag = 0;
        uint32_t entry = 0; // entry number + 1; 0: an empty slot
    };
    // One memory line: the characters in place up to kInline of them, else
    // where `longAt` says in m_long.
    static constexpr size_t kInline = 18;
    struct alignas(64) Entry {
        myNode* node;
        int64_t count;
        uint64_t hash;
        uint16_t length;
        union {
            uint16_t chars[kInline];
            uint32_t longAt;
        };
    };
    static_assert(sizeof(Entry) == 64, "an entry is one memory line");

public:
    static uint64_t Hash(const int32_t* chars, size_t n)
    {
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        size_t i = 0;
        for (; i + 2 <= n; i += 2)
            h = Mix(h ^ (static_cast<uint32_t>(chars[i]) |
                         static_cast<uint64_t>(static_cast<uint32_t>(chars[i + 1])) << 32));
        if (i < n)
            h = Mix(h ^ static_cast<uint32_t>(chars[i]));
        return h ^ h >> 29;
    }

    // Makes the state `w` was read under the cache's own. Entries of
    // another state are dropped, their counts first added to their nodes.
    void Use(const PlainWord& w)
    {
        if (w.rows != m_rows || w.remembered != m_remembered || w.releases != m_releases ||
            w.merge != m_merge) {
            Flush();
            Clear();
            m_rows = w.rows;
            m_remembered = w.remembered;
            m_releases = w.releases;
            m_merge = w.merge;
        }
    }

    // Hints ahead of a Find: the slot where the search starts, then (once
    // that is likely at hand) the entry it holds.
    void PrefetchSlot(uint64_t hash) const
    {
        if (!m_slots.empty())
            PrefetchLine(&m_slots[hash & m_mask]);
    }
    void PrefetchEntry(uint64_t hash) const
    {
        if (m_slots.empty())
            return;
        const uint32_t e = m_slots[hash & m_mask].entry;
        if (e != 0)
            PrefetchLine(&m_entries[e - 1]);
    }

    // The entry of the word, or -1.
    int32_t Find(const PlainWord& w) const { return Find(w.chars, w.length, w.hash); }
    // One more of the entry's word.
    void Count(int32_t entry) { ++m_entries[static_cast<size_t>(entry)].count; }
    // Enters a word the cache does not hold, with the node it was counted
    // at. Nothing is entered once the cache is full.
    void Add(const PlainWord& w, myNode* node);
    // Adds the counts to the nodes, while the tree holds them (has released
    // no node since); a count of a tree gone is dropped with it.
    void Flush();
    size_t size() const { return m_entries.size(); }

private:
    static uint64_t Mix(uint64_t a)
    {
        const unsigned __int128 r = static_cast<unsigned __int128>(a) * 0xBF58476D1CE4E5B9ull;
        return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
    }
    int32_t Find(const int32_t* chars, size_t n, uint64_t hash) const
    {
        if (m_slots.empty())
            return -1;
        const uint32_t tag = static_cast<uint32_t>(hash >> 32);
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.entry == 0)
                return -1;
            if (s.tag == tag && Same(m_entries[s.entry - 1], chars, n))
                return static_cast<int32_t>(s.entry - 1);
        }
    }
    bool Same(const Entry& e, const int32_t* chars, size_t n) const;
    void Clear();
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    std::vector<Entry> m_entries;
    std::vector<int32_t> m_long;
    uint64_t m_rows = 0, m_remembered = 0, m_releases = 0;
    bool m_merge = false;
};

inline bool VocabularyWordCache::Same(const Entry& e, const int32_t* chars, size_t n) const
{
    if (e.length != n)
        return false;
    if (n > kInline) {
        const int32_t* s = m_long.data() + e.longAt;
        for (size_t k = 0; k < n; ++k)
            if (s[k] != chars[k])
                return false;
        return true;
    }
    bool same = true;
    for (size_t k = 0; k < n; ++k)
        same &= e.chars[k] == static_cast<uint32_t>(chars[k]);
    return same;
}
