// Types of the vocabulary tree, which orders words by their sort keys and
// counts them.
#pragma once

#include <wx/string.h>
#include <cstdint>
#include <string_view>
#include <vector>

// The value handed to the tree: a word as written and the key it sorts by.
struct Element {
    wxString word;
    wxString sortKey;
};

// One node of the tree. Links that lead to no node point to the tree's
// sentinel. The tree keeps itself balanced (AVL): `height` is the height of
// the subtree at the node, 0 for the sentinel.
struct myNode {
    wxString word;
    wxString sortKey;
    int64_t count = 0;
    myNode* left = nullptr;
    myNode* right = nullptr;
    int32_t height = 0;
};

// The nodes of a counting tree by their sort keys, so that a word seen before
// is counted without a walk down the tree (the keys are long digit strings
// sharing long prefixes, so every step of a walk is a long comparison and a
// likely cache miss). An open table of key hashes and nodes; a found key is
// still compared in full with the node's own. `usable` is false once the
// tree holds nodes the index does not know (equal keys kept apart, a
// subtree released).
class VocabularyKeyIndex {
public:
    static uint64_t HashOf(std::wstring_view key) { return std::hash<std::wstring_view>()(key); }
    // The node holding `key` (whose hash is `hash`), or null.
    myNode* Find(std::wstring_view key, uint64_t hash) const;
    // Enters a node not yet in the index.
    void Add(myNode* node, uint64_t hash);
    void Reset(bool usableAfter);
    bool Usable() const { return m_usable; }

private:
    struct Slot {
        uint64_t hash = 0;
        myNode* node = nullptr;
    };
    void Grow();
    std::vector<Slot> m_slots;
    size_t m_used = 0;
    bool m_usable = true;
};

// Releases a whole tree: the head, every node below it and the sentinel.
// Both pointers are null afterwards.
void ReleaseVocabularyTree(myNode*& head, myNode*& sentinel);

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
