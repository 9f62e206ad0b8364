// The vocabulary builder's cache of plain words.
#include "wordstats/vocabularycache.h"

#include "core/tvllimits.h"

namespace {
// Spellings of the words a vocabulary can hold: with capitals merged,
// several of them share a word.
constexpr size_t kMaxEntries = static_cast<size_t>(TVL_VOCABULARY_LIMIT) * 4;
} // namespace

// Nothing here looks for a duplicate, so the caller must have had -1 from Find: of two entries for
// one word, Find would reach only the first.
void VocabularyWordCache::Add(const PlainWord& w, myNode* node)
{
    if (m_entries.size() >= kMaxEntries || w.length > kInline)
        return;
    // At most half the slots are taken, so every probing loop meets an empty slot and ends. With
    // 1024 slots, the 513th word doubles the table.
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        Grow();
    const uint32_t number = static_cast<uint32_t>(m_entries.size());
    Entry e{};
    e.node = node;
    e.length = static_cast<uint16_t>(w.length);
    for (size_t k = 0; k < w.length; ++k) {
        e.chars[k] = static_cast<uint16_t>(w.chars[k]);
        // A rank of 120 leaves bit k clear, 121 sets it.
        if (w.ranks[k] % 10 != 0)
            e.small |= 1u << k;
    }
    m_entries.push_back(e);
    size_t i = w.hash & m_mask;
    while (m_slots[i].entry != 0)
        i = (i + 1) & m_mask;
    m_slots[i] = Slot{static_cast<uint32_t>(w.hash >> 32), number + 1};
}

void VocabularyWordCache::Grow()
{
    const size_t size = m_slots.empty() ? 1024 : m_slots.size() * 2;
    // A slot keeps only the upper half of the hash, not the low bits that choose its place, so
    // each entry is hashed again from its characters.
    m_slots.assign(size, Slot{});
    m_mask = size - 1;
    for (size_t k = 0; k < m_entries.size(); ++k) {
        const Entry& e = m_entries[k];
        int32_t chars[kInline];
        for (size_t j = 0; j < e.length; ++j)
            chars[j] = e.chars[j];
        const uint64_t hash = Hash(chars, e.length);
        size_t i = hash & m_mask;
        while (m_slots[i].entry != 0)
            i = (i + 1) & m_mask;
        m_slots[i] = Slot{static_cast<uint32_t>(hash >> 32), static_cast<uint32_t>(k + 1)};
    }
}

void VocabularyWordCache::Clear()
{
    m_slots.clear();
    m_mask = 0;
    m_entries.clear();
}
