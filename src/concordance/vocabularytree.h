// Types of the vocabulary tree, which orders words by their sort keys and
// counts them.
#pragma once

#include <wx/string.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

// A sort key in the compact form the tree compares and hashes. A sort key
// is a string of five-character numbers ("%05d", and from 100000 on one
// character above "9" and four digits, see MyFrameCore::Numbers); such a
// string is held as one code per number, in an order that is the string's
// own: "-0000" to "-9999" take the codes 0 to 9999, "00000" to "99999" the
// codes 10000 to 109999, ":0000" on the codes from 110000 on. A code below
// 32768 (every number below 22768: the ranks and groups of alphabets up to
// two thousand rows) is two bytes, big-endian; a larger one is three, the
// first with its top bit set. So two packed keys compare byte by byte
// exactly as their strings compare code point by code point (a key that is
// the start of another sorts first), and are equal exactly when the strings
// are. A string that is not made of such numbers (the tree head's
// "00000000") is held as its characters, and compared through its string.
// Short keys are held in place, without an allocation.
class PackedSortKey {
public:
    PackedSortKey() { Reset(1)[0] = kPacked; }
    explicit PackedSortKey(const wxString& key) { Assign(key); }
    PackedSortKey(const PackedSortKey& o) { std::memcpy(Reset(o.m_size), o.data(), o.m_size); }
    PackedSortKey& operator=(const PackedSortKey& o)
    {
        if (this != &o)
            std::memcpy(Reset(o.m_size), o.data(), o.m_size);
        return *this;
    }
    ~PackedSortKey()
    {
        if (m_capacity > kInline)
            delete[] m_heap;
    }

    void Assign(const wchar_t* key, size_t length);
    void Assign(const wxString& key) { Assign(key.wc_str(), key.length()); }
    // The key made of levels of numbers already in their codes' bytes
    // (PutCode), `sizes[i]` bytes at `levels[i]`, with the separator
    // "00000" between two levels: the packed form without the string.
    void AssignCodes(const unsigned char* const* levels, const size_t* sizes, size_t levelCount);
    // The key as its string.
    wxString ToString() const;
    void AppendTo(std::wstring& out) const;

    // <0, 0, >0 as the strings compare.
    static int Compare(const PackedSortKey& a, const PackedSortKey& b);
    bool operator==(const PackedSortKey& o) const
    {
        return m_size == o.m_size && std::memcmp(data(), o.data(), m_size) == 0;
    }
    uint64_t Hash() const;
    bool IsPacked() const { return data()[0] == kPacked; }
    const unsigned char* data() const { return m_capacity > kInline ? m_heap : m_inline; }
    size_t size() const { return m_size; }

    // The code of one number, or -1 when it has none: a number below -9999
    // or above 8313071, whose string does not keep five characters.
    static int32_t CodeOf(int32_t value)
    {
        if (value >= 0)
            return value <= kMaxNumber ? value + 10000 : -1;
        return value >= -9999 ? -value : -1;
    }
    // Writes a code in its two or three bytes (the first of three is 0x80
    // to 0xFE); returns the end.
    static unsigned char* PutCode(unsigned char* out, uint32_t code)
    {
        if (code < 0x8000) {
            out[0] = static_cast<unsigned char>(code >> 8);
            out[1] = static_cast<unsigned char>(code);
            return out + 2;
        }
        out[0] = static_cast<unsigned char>(0x80 | code >> 16);
        out[1] = static_cast<unsigned char>(code >> 8);
        out[2] = static_cast<unsigned char>(code);
        return out + 3;
    }
    static constexpr uint32_t kSeparatorCode = 10000; // "00000"

private:
    class KeyCharacters;
    static constexpr unsigned char kPacked = 'P';
    static constexpr unsigned char kString = 'S';
    static constexpr int32_t kMaxNumber = 0x7F0000 - 1 - 10000;
    static constexpr uint32_t kInline = 88; // the keys of words up to 13 letters

    // Room for n bytes (the old ones not kept); m_size := n.
    unsigned char* Reset(size_t n)
    {
        if (n > m_capacity) {
            if (m_capacity > kInline)
                delete[] m_heap;
            m_capacity = static_cast<uint32_t>(std::max<size_t>(n, 2 * m_capacity));
            m_heap = new unsigned char[m_capacity];
        }
        m_size = static_cast<uint32_t>(n);
        return m_capacity > kInline ? m_heap : m_inline;
    }

    uint32_t m_size = 0;
    uint32_t m_capacity = kInline;
    // The form's letter, then the codes or the characters.
    union {
        unsigned char m_inline[kInline];
        unsigned char* m_heap;
    };
};

// The value handed to the tree: a word as written and the key it sorts by.
struct Element {
    wxString word;
    wxString sortKey;
};

// One node of the tree. Links that lead to no node point to the tree's
// sentinel. The tree keeps itself balanced (AVL): `height` is the height of
// the subtree at the node, 0 for the sentinel.
struct myNode {
    PackedSortKey key;
    int64_t count = 0;
    wxString word;
    myNode* left = nullptr;
    myNode* right = nullptr;
    int32_t height = 0;

    wxString SortKey() const { return key.ToString(); }
    void SetSortKey(const wxString& sortKey) { key.Assign(sortKey); }

    // Nodes come from blocks of many, kept for the nodes made after a
    // release: a vocabulary makes a node for each of up to some hundred
    // thousand words, and releases them all at once. The blocks go back to
    // the system once no node is left. (The trees are made and released on
    // the one thread the engine runs on.)
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;
};

// The nodes of a counting tree by their sort keys, so that a word seen before
// is counted without a walk down the tree. An open table of key hashes and
// nodes; a found key is still compared in full with the node's own.
// `usable` is false once the tree holds nodes the index does not know
// (equal keys kept apart, a subtree released).
// Asks for the memory line at p ahead of its use. (The compiler's builtin is
// dropped by some compilers when the address is read from memory.)
inline void PrefetchLine(const void* p)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

class VocabularyKeyIndex {
public:
    // The node holding `key` (whose hash is `hash`), or null.
    myNode* Find(const PackedSortKey& key, uint64_t hash) const;
    // Hints for a caller that looks many keys up in a row: the first asks
    // for the slot where a key's search starts, the second (once that slot
    // is likely at hand) for the node it holds. Neither changes anything.
    void PrefetchSlot(uint64_t hash) const
    {
        if (const Slot* slots = m_slots.data)
            PrefetchLine(slots + (hash & m_mask));
    }
    void PrefetchNode(uint64_t hash) const
    {
        const Slot* slots = m_slots.data;
        if (!slots)
            return;
        if (const myNode* n = slots[hash & m_mask].node) {
            // The key in place and the count behind it.
            const char* at = reinterpret_cast<const char*>(n);
            const char* end = at + sizeof(PackedSortKey) + sizeof(int64_t) - 1;
            for (; at < end; at += 64)
                PrefetchLine(at);
            PrefetchLine(end);
        }
    }
    // Enters a node not yet in the index.
    void Add(myNode* node, uint64_t hash);
    void Reset(bool usableAfter);
    bool Usable() const { return m_usable; }

private:
    struct Slot {
        uint64_t hash = 0;
        myNode* node = nullptr;
    };
    // The slots live in memory of their own, in large pages where the
    // system has them: the index is read at random, a page a lookup.
    struct SlotTable {
        Slot* data = nullptr;
        size_t size = 0;
        SlotTable() = default;
        explicit SlotTable(size_t n);
        SlotTable(const SlotTable&) = delete;
        SlotTable& operator=(const SlotTable&) = delete;
        SlotTable(SlotTable&& o) noexcept : data(o.data), size(o.size) { o.data = nullptr, o.size = 0; }
        SlotTable& operator=(SlotTable&& o) noexcept
        {
            std::swap(data, o.data);
            std::swap(size, o.size);
            return *this;
        }
        ~SlotTable();
    };
    void Grow();
    SlotTable m_slots;
    size_t m_mask = 0; // m_slots.size - 1 once there are slots
    size_t m_used = 0;
    bool m_usable = true;
};

// Releases a whole tree: the head, every node below it and the sentinel.
// Both pointers are null afterwards.
void ReleaseVocabularyTree(myNode*& head, myNode*& sentinel);
// Raised whenever nodes of a vocabulary tree are released: a node pointer
// kept from before may no longer be good.
uint64_t VocabularyNodeReleases();

// Member of the main window that releases its tree when the window goes.
class VocabularyTreeOwner {
public:
    VocabularyTreeOwner(myNode** head, myNode** sentinel) : m_head(head), m_sentinel(sentinel) {}
    ~VocabularyTreeOwner() { ReleaseVocabularyTree(*m_head, *m_sentinel); }
    VocabularyTreeOwner(const VocabularyTreeOwner&) = delete;
    VocabularyTreeOwner& operator=(const VocabularyTreeOwner&) = delete;

private:
    myNode** m_head;
    myNode** m_sentinel;
};
