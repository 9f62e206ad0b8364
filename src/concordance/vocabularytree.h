// Types of the vocabulary tree, which orders words by their sort keys and
// counts them.
#pragma once

#include <wx/string.h>
#include <cstdint>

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
