// The vocabulary builder's cache of plain words. A plain word is made only
// of single-character letters that the scanner's per-character table knows
// (see MyFrameCore::tvlGetWordPlain), so its text and sort key follow from
// its characters alone: a word read again is found by its characters and
// counted in its entry, without its text, levels, key or tree lookup being
// made again.
//
// Its letter statistics too: once each of its letters has its entries in
// the statistics maps (the cache knows which letters have, `Known`), the
// reader leaves them to the cache, which counts the word's letters as many
// times as the word came. Such counts change no map's order (no entry is
// added) and add up to what counting each letter as read gives. Flush hands
// the counts to the tree's nodes and the statistics.
//
// An entry is good only for the tables it was made with: every lookup
// comes with the state its characters were read under, and the cache
// starts anew (flushed) when that differs from its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "concordance/vocabularytree.h"

class VocabularyWordCache;

// A plain word as the reader hands it over: its characters (each below
// 0x10000, as the per-character table holds them) and their ranks.
struct PlainWord {
    static constexpr size_t kLongest = 63;
    int32_t chars[kLongest + 1];
    int32_t ranks[kLongest + 1];
    int32_t codes[kLongest + 1];
    size_t length = 0;
    uint64_t hash = 0;
    // The state it was read under.
    uint64_t rows = 0, remembered = 0, releases = 0;
    bool merge = false;
    // Its letters were not counted: the cache counts them (see above).
    bool uncounted = false;
    // The cache whose letters the reader asks for (set by the builder).
    VocabularyWordCache* cache = nullptr;
};

class VocabularyWordCache {
    struct Slot {
        uint32_t tag = 0;
        uint32_t entry = 0; // entry number + 1; 0: an empty slot
    };

public:
    // The longest word whose letters the cache can count.
    static constexpr size_t kInline = 16;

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

    // Whether every one of the letters has its entries in the statistics
    // maps. Good while the letter statistics' epoch (LetterTally::Epoch) and
    // the tables (`rows`, `remembered`, as in PlainWord) last: a change of
    // either forgets them all.
    bool Known(const int32_t* chars, size_t n, uint32_t epoch, uint64_t rows, uint64_t remembered)
    {
        Keep(epoch, rows, remembered);
        if (n > kInline)
            return false;
        bool known = true;
        for (size_t k = 0; k < n; ++k)
            known &= m_known[static_cast<uint16_t>(chars[k])] != 0 && chars[k] < 0x10000;
        return known;
    }
    // The letters now have their entries (they were just counted).
    void SetKnown(const int32_t* chars, size_t n, uint32_t epoch, uint64_t rows,
                  uint64_t remembered)
    {
        Keep(epoch, rows, remembered);
        for (size_t k = 0; k < n; ++k)
            if (chars[k] < 0x10000)
                m_known[static_cast<size_t>(chars[k])] = 1;
    }

    // Makes the state `w` was read under the cache's own. Entries of
    // another state are flushed and dropped.
    template <class CountLetters>
    void Use(const PlainWord& w, CountLetters&& countLetters)
    {
        if (w.rows != m_rows || w.remembered != m_remembered || w.releases != m_releases ||
            w.merge != m_merge) {
            Flush(countLetters);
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
    // One more of the entry's word: at its node when `atNode`, in the
    // statistics when its letters are `uncounted`.
    void Count(int32_t entry, bool atNode, bool uncounted)
    {
        Entry& e = m_entries[static_cast<size_t>(entry)];
        e.count += atNode;
        e.uncounted += uncounted;
    }
    // Enters a word the cache does not hold, with the node it was counted
    // at. Nothing is entered once the cache is full, or for a word longer
    // than kInline.
    void Add(const PlainWord& w, myNode* node);
    // Adds the counts to the nodes, while the tree holds them (has released
    // no node since; a count of a tree gone is dropped with it), and the
    // uncounted letters to the statistics through countLetters(chars,
    // small, n, times): `small` has bit k set for a small letter k.
    template <class CountLetters>
    void Flush(CountLetters&& countLetters)
    {
        const bool treeKept = VocabularyNodeReleases() == m_releases;
        for (Entry& e : m_entries) {
            if (treeKept)
                e.node->count += e.count;
            e.count = 0;
            if (e.uncounted > 0) {
                int32_t chars[kInline];
                for (size_t k = 0; k < e.length; ++k)
                    chars[k] = e.chars[k];
                countLetters(chars, e.small, static_cast<size_t>(e.length), e.uncounted);
                e.uncounted = 0;
            }
        }
    }
    size_t size() const { return m_entries.size(); }

private:
    static uint64_t Mix(uint64_t a)
    {
        const unsigned __int128 r = static_cast<unsigned __int128>(a) * 0xBF58476D1CE4E5B9ull;
        return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
    }
    // One memory line.
    struct alignas(64) Entry {
        myNode* node;
        int64_t count;     // at the node, not yet handed to it
        int64_t uncounted; // times its letters are still to be counted
        uint16_t length;
        uint32_t small;    // bit k: letter k is a small letter
        uint16_t chars[kInline];
    };
    static_assert(sizeof(Entry) == 64, "an entry is one memory line");

    int32_t Find(const int32_t* chars, size_t n, uint64_t hash) const
    {
        if (m_slots.empty() || n > kInline)
            return -1;
        const uint32_t tag = static_cast<uint32_t>(hash >> 32);
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.entry == 0)
                return -1;
            if (s.tag == tag) {
                const Entry& e = m_entries[s.entry - 1];
                if (e.length == n) {
                    bool same = true;
                    for (size_t k = 0; k < n; ++k)
                        same &= e.chars[k] == static_cast<uint32_t>(chars[k]);
                    if (same)
                        return static_cast<int32_t>(s.entry - 1);
                }
            }
        }
    }
    void Keep(uint32_t epoch, uint64_t rows, uint64_t remembered)
    {
        if (epoch != m_knownEpoch || rows != m_knownRows || remembered != m_knownRemembered) {
            std::memset(m_known, 0, sizeof m_known);
            m_knownEpoch = epoch;
            m_knownRows = rows;
            m_knownRemembered = remembered;
        }
    }
    void Clear();
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    std::vector<Entry> m_entries;
    uint64_t m_rows = 0, m_remembered = 0, m_releases = 0;
    bool m_merge = false;
    uint8_t m_known[0x10000] = {};
    uint32_t m_knownEpoch = 0;
    uint64_t m_knownRows = 0, m_knownRemembered = 0;
};
