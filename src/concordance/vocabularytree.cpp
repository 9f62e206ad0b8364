// The vocabulary tree: words ordered by sort key, with counts, and the
// inverted vocabulary order built on it.
//
// The tree is an AVL tree closed by a sentinel. Insertions walk down with a
// recorded path and rebalance on the way back up without recursion; the walk
// and the release use explicit stacks. Rotations keep the in-order sequence,
// so equal keys inserted with a count are still walked in insertion order.
#include "core/myframecore.h"

#include <algorithm>
#include <string_view>

namespace {

// Sort keys compared code point by code point, inline (the keys are long and
// share long prefixes, so the comparison is the tree's inner loop).
inline int KeyCompare(const wxString& a, const wxString& b)
{
    return std::wstring_view(a.wc_str(), a.length()).compare(std::wstring_view(b.wc_str(), b.length()));
}

inline int32_t Height(const myNode* n)
{
    return n->height;
}

inline void UpdateHeight(myNode* n)
{
    n->height = 1 + std::max(Height(n->left), Height(n->right));
}

myNode* RotateRight(myNode* y)
{
    myNode* x = y->left;
    y->left = x->right;
    x->right = y;
    UpdateHeight(y);
    UpdateHeight(x);
    return x;
}

myNode* RotateLeft(myNode* x)
{
    myNode* y = x->right;
    x->right = y->left;
    y->left = x;
    UpdateHeight(x);
    UpdateHeight(y);
    return y;
}

// Restores the balance of the subtree at n after one insertion below it;
// returns the subtree's new root.
myNode* Rebalance(myNode* n)
{
    UpdateHeight(n);
    const int32_t balance = Height(n->left) - Height(n->right);
    if (balance > 1) {
        if (Height(n->left->left) < Height(n->left->right))
            n->left = RotateLeft(n->left);
        return RotateRight(n);
    }
    if (balance < -1) {
        if (Height(n->right->right) < Height(n->right->left))
            n->right = RotateRight(n->right);
        return RotateLeft(n);
    }
    return n;
}

// Walks back up the recorded links, from the deepest, restoring heights and
// balance; stops as soon as a subtree keeps its height.
void RebalancePath(std::vector<myNode**>& path)
{
    for (size_t i = path.size(); i-- > 0;) {
        myNode** link = path[i];
        myNode* n = *link;
        const int32_t before = n->height;
        myNode* top = Rebalance(n);
        *link = top;
        if (top->height == before)
            break;
    }
}

myNode* NewNode(const Element& e, int64_t count, myNode* sentinel)
{
    myNode* n = new myNode;
    n->word = e.word;
    n->sortKey = e.sortKey;
    n->count = count;
    n->left = sentinel;
    n->right = sentinel;
    n->height = 1;
    return n;
}

// Releases every node of the subtree at `node` except the sentinel.
void ReleaseSubtree(myNode* node, const myNode* sentinel)
{
    if (!node || node == sentinel)
        return;
    std::vector<myNode*> stack;
    stack.push_back(node);
    while (!stack.empty()) {
        myNode* n = stack.back();
        stack.pop_back();
        if (n->left && n->left != sentinel && n->left != n)
            stack.push_back(n->left);
        if (n->right && n->right != sentinel && n->right != n)
            stack.push_back(n->right);
        delete n;
    }
}

} // namespace

myNode* VocabularyKeyIndex::Find(std::wstring_view key, uint64_t hash) const
{
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (!s.node)
            return nullptr;
        if (s.hash == hash && std::wstring_view(s.node->sortKey.wc_str(), s.node->sortKey.length()) == key)
            return s.node;
    }
}

void VocabularyKeyIndex::Add(myNode* node, uint64_t hash)
{
    if ((m_used + 1) * 2 > m_slots.size())
        Grow();
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i].node)
        i = (i + 1) & mask;
    m_slots[i] = Slot{hash, node};
    ++m_used;
}

void VocabularyKeyIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    const size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
        if (!s.node)
            continue;
        size_t i = s.hash & mask;
        while (m_slots[i].node)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

void VocabularyKeyIndex::Reset(bool usableAfter)
{
    std::vector<Slot>().swap(m_slots);
    m_used = 0;
    m_usable = usableAfter;
}

void ReleaseVocabularyTree(myNode*& head, myNode*& sentinel)
{
    ReleaseSubtree(head, sentinel);
    delete sentinel;
    head = nullptr;
    sentinel = nullptr;
}

void MyFrameCore::treeinitialize()
{
    distinctWords = 0;
    vocabularyTruncated = false;
    ReleaseVocabularyTree(vocabularyRoot, vocabularySentinel);
    vocabularyKeyIndex.Reset(true);

    myNode* sentinel = new myNode;
    sentinel->left = sentinel;
    sentinel->right = sentinel;
    sentinel->height = 0;

    myNode* head = new myNode;
    head->word = "00000000";
    head->sortKey = "00000000";
    head->left = sentinel;
    head->right = sentinel;
    head->height = 1;

    vocabularySentinel = sentinel;
    vocabularyRoot = head;
}

myNode* MyFrameCore::treeinsert(const Element& element, myNode* start)
{
    myNode* const sentinel = vocabularySentinel;
    const int first = KeyCompare(element.sortKey, start->sortKey);
    if (first == 0) {
        ++start->count;
        return start;
    }
    // Every node below the head is in the index while it is usable, and a
    // key is in the tree at most once, so a found node is the one the walk
    // would reach.
    const bool indexed = vocabularyKeyIndex.Usable() && start == vocabularyRoot;
    const std::wstring_view key(element.sortKey.wc_str(), element.sortKey.length());
    const uint64_t hash = indexed ? VocabularyKeyIndex::HashOf(key) : 0;
    if (indexed) {
        if (myNode* found = vocabularyKeyIndex.Find(key, hash)) {
            ++found->count;
            return found;
        }
    }
    std::vector<myNode**>& path = vocabularyTreePath;
    path.clear();
    myNode** link = first < 0 ? &start->left : &start->right;
    while (*link != sentinel) {
        myNode* n = *link;
        const int c = KeyCompare(element.sortKey, n->sortKey);
        if (c == 0) {
            ++n->count;
            return n;
        }
        path.push_back(link);
        link = c < 0 ? &n->left : &n->right;
    }
    ++distinctWords;
    myNode* fresh = NewNode(element, 1, sentinel);
    *link = fresh;
    RebalancePath(path);
    if (indexed)
        vocabularyKeyIndex.Add(fresh, hash);
    else
        vocabularyKeyIndex.Reset(false);
    return fresh;
}

myNode* MyFrameCore::treeinsert1(const Element& element, int64_t count, myNode* start)
{
    myNode* const sentinel = vocabularySentinel;
    // Equal keys now stand apart in the tree.
    vocabularyKeyIndex.Reset(false);
    std::vector<myNode**>& path = vocabularyTreePath;
    path.clear();
    myNode** link = KeyCompare(element.sortKey, start->sortKey) < 0 ? &start->left : &start->right;
    while (*link != sentinel) {
        myNode* n = *link;
        path.push_back(link);
        link = KeyCompare(element.sortKey, n->sortKey) < 0 ? &n->left : &n->right;
    }
    myNode* fresh = NewNode(element, count, sentinel);
    *link = fresh;
    RebalancePath(path);
    return fresh;
}

void MyFrameCore::treevocab(myNode* node, wxArrayString& words, Int64Array& counts)
{
    const myNode* const sentinel = vocabularySentinel;
    std::vector<myNode*> stack;
    myNode* n = node;
    while (true) {
        while (n && n != sentinel) {
            stack.push_back(n);
            n = n->left;
        }
        if (stack.empty())
            break;
        n = stack.back();
        stack.pop_back();
        words.Add(n->word);
        counts.push_back(n->count);
        n = n->right;
    }
}

void MyFrameCore::treeDelete(myNode* node)
{
    if (!node || node == vocabularySentinel)
        return;
    // With all of the tree below the head gone, the empty index is whole again.
    vocabularyKeyIndex.Reset(vocabularyRoot && vocabularyRoot->right == node && vocabularyKeyIndex.Usable());
    if (node == vocabularyRoot) {
        ReleaseSubtree(node, vocabularySentinel);
        vocabularyRoot = nullptr;
        return;
    }
    if (vocabularyRoot) {
        if (vocabularyRoot->right == node)
            vocabularyRoot->right = vocabularySentinel;
        if (vocabularyRoot->left == node)
            vocabularyRoot->left = vocabularySentinel;
    }
    ReleaseSubtree(node, vocabularySentinel);
}

myNode* MyFrameCore::treesearch(const Element& element, myNode* start)
{
    myNode* const sentinel = vocabularySentinel;
    sentinel->word = element.word;
    sentinel->sortKey = element.sortKey;
    myNode* n = start;
    while (true) {
        const int c = KeyCompare(element.sortKey, n->sortKey);
        if (c == 0)
            return n;
        n = c < 0 ? n->left : n->right;
    }
}

void MyFrameCore::MakeInvertedArray(wxArrayString words, Int64Array counts,
                                    wxArrayString& outWords, Int64Array& outCounts)
{
    treeinitialize();
    LoadScannerProgram();
    outWords.clear();
    outCounts.clear();
    wxString text, key;
    for (size_t i = 0; i < words.size(); ++i) {
        int64_t code = 0;
        text.clear();
        key.clear();
        scanner.KPMstringin(words[i]);
        GetWord1(text, code, key);
        if (!IsWordCode(code) || text.empty())
            continue;
        // A missing count (a caller's error) counts as 0 rather than reading past the array.
        const int64_t count = i < counts.size() ? counts[i] : 0;
        treeinsert1(Element{text, key}, count, vocabularyRoot);
    }
    outWords.reserve(words.size());
    outCounts.reserve(words.size());
    treevocab(vocabularyRoot->right, outWords, outCounts);
    treeDelete(vocabularyRoot->right);
}
