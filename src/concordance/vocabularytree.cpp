// The vocabulary tree: words ordered by sort key, with counts, and the
// inverted vocabulary order built on it.
//
// The tree is an AVL tree closed by a sentinel. Insertions walk down with a
// recorded path and rebalance on the way back up without recursion; the walk
// and the release use explicit stacks. Rotations keep the in-order sequence,
// so equal keys inserted with a count are still walked in insertion order.
#include "core/myframecore.h"
#include "core/parallelsort.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

inline int KeyCompare(const PackedSortKey& a, const PackedSortKey& b)
{
    return PackedSortKey::Compare(a, b);
}

inline uint64_t Mix(uint64_t a, uint64_t b)
{
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}

// Writes the five characters of a code.
void WriteCode(wchar_t* d, uint32_t code)
{
    uint32_t v;
    if (code < 10000) {
        d[0] = '-';
        v = code;
    } else if (code < 110000) {
        v = code - 10000;
        d[0] = static_cast<wchar_t>('0' + v / 10000);
    } else {
        v = code - 110000;
        d[0] = static_cast<wchar_t>(':' + v / 10000);
    }
    d[1] = static_cast<wchar_t>('0' + v / 1000 % 10);
    d[2] = static_cast<wchar_t>('0' + v / 100 % 10);
    d[3] = static_cast<wchar_t>('0' + v / 10 % 10);
    d[4] = static_cast<wchar_t>('0' + v % 10);
}

void AppendCode(std::wstring& out, uint32_t code)
{
    wchar_t d[5];
    WriteCode(d, code);
    out.append(d, 5);
}

// The code of five characters, or -1 when they are not a number's.
int32_t CodeOfCharacters(const wchar_t* f)
{
    int32_t rest = 0;
    for (int k = 1; k < 5; ++k) {
        if (f[k] < '0' || f[k] > '9')
            return -1;
        rest = rest * 10 + (f[k] - '0');
    }
    if (f[0] == '-')
        return rest;
    if (f[0] >= '0' && f[0] <= '9')
        return (f[0] - '0') * 10000 + rest + 10000;
    if (f[0] >= ':') {
        const int64_t code = 110000 + (static_cast<int64_t>(f[0]) - ':') * 10000 + rest;
        return code < 0x7F0000 ? static_cast<int32_t>(code) : -1;
    }
    return -1;
}

} // namespace

// The characters of a key's string one after the other.
class PackedSortKey::KeyCharacters {
public:
    explicit KeyCharacters(const PackedSortKey& key)
        : m_bytes(key.data()), m_size(key.m_size), m_packed(key.IsPacked())
    {
    }
    bool Next(wchar_t& c)
    {
        if (!m_packed) {
            if (m_at + 4 > m_size)
                return false;
            const unsigned char* b = m_bytes + m_at;
            c = static_cast<wchar_t>(static_cast<uint32_t>(b[0]) << 24 |
                                     static_cast<uint32_t>(b[1]) << 16 |
                                     static_cast<uint32_t>(b[2]) << 8 | b[3]);
            m_at += 4;
            return true;
        }
        if (m_taken == 5) {
            if (m_at >= m_size)
                return false;
            const unsigned char* b = m_bytes + m_at;
            uint32_t code;
            if (b[0] < 0x80) {
                code = static_cast<uint32_t>(b[0]) << 8 | b[1];
                m_at += 2;
            } else {
                code = static_cast<uint32_t>(b[0] & 0x7F) << 16 |
                       static_cast<uint32_t>(b[1]) << 8 | b[2];
                m_at += 3;
            }
            WriteCode(m_chars, code);
            m_taken = 0;
        }
        c = m_chars[m_taken++];
        return true;
    }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    bool m_packed;
    size_t m_at = 1; // behind the form's letter
    wchar_t m_chars[5] = {}; // the five of the current number
    size_t m_taken = 5;
};

namespace {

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

myNode* NewNode(const wxString& word, const PackedSortKey& key, int64_t count, myNode* sentinel)
{
    myNode* n = new myNode;
    n->word = word;
    n->key = key;
    n->count = count;
    n->left = sentinel;
    n->right = sentinel;
    n->height = 1;
    return n;
}

uint64_t g_nodeReleases = 0;

// The blocks nodes are made in, and the released nodes, ready for reuse.
class NodeBlocks {
public:
    void* Take()
    {
        ++m_live;
        if (m_free) {
            FreeNode* f = m_free;
            m_free = f->next;
            return f;
        }
        if (m_used == kPerBlock || m_blocks.empty()) {
            m_blocks.push_back(static_cast<unsigned char*>(::operator new(kPerBlock * sizeof(myNode))));
            m_used = 0;
        }
        return m_blocks.back() + sizeof(myNode) * m_used++;
    }
    void Give(void* p) noexcept
    {
        FreeNode* f = static_cast<FreeNode*>(p);
        f->next = m_free;
        m_free = f;
        if (--m_live == 0) {
            for (unsigned char* b : m_blocks)
                ::operator delete(b);
            m_blocks.clear();
            m_free = nullptr;
            m_used = 0;
        }
    }
private:
    struct FreeNode {
        FreeNode* next;
    };
    static constexpr size_t kPerBlock = 1024;
    std::vector<unsigned char*> m_blocks;
    size_t m_used = 0; // nodes of the last block handed out
    FreeNode* m_free = nullptr;
    size_t m_live = 0;
};

// Never destroyed: a tree released late in the process's end still has
// its blocks (they go once its last node does).
NodeBlocks& Blocks()
{
    static NodeBlocks* blocks = new NodeBlocks;
    return *blocks;
}

// Releases every node of the subtree at `node` except the sentinel.
void ReleaseSubtree(myNode* node, const myNode* sentinel)
{
    if (!node || node == sentinel)
        return;
    ++g_nodeReleases;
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

void* myNode::operator new(size_t size)
{
    if (size != sizeof(myNode))
        return ::operator new(size);
    return Blocks().Take();
}

void myNode::operator delete(void* p, size_t size) noexcept
{
    if (!p)
        return;
    if (size != sizeof(myNode))
        ::operator delete(p);
    else
        Blocks().Give(p);
}

void PackedSortKey::Assign(const wchar_t* key, size_t length)
{
    if (length % 5 == 0) {
        unsigned char* const start = Reset(1 + length / 5 * 3);
        start[0] = kPacked;
        unsigned char* out = start + 1;
        size_t i = 0;
        for (; i < length; i += 5) {
            const int32_t code = CodeOfCharacters(key + i);
            if (code < 0)
                break;
            out = PutCode(out, static_cast<uint32_t>(code));
        }
        if (i == length) {
            m_size = static_cast<uint32_t>(out - start);
            return;
        }
    }
    // Not a string of numbers: its characters, four bytes each.
    unsigned char* const out = Reset(1 + length * 4);
    out[0] = kString;
    for (size_t i = 0; i < length; ++i) {
        const uint32_t c = static_cast<uint32_t>(key[i]);
        for (int k = 0; k < 4; ++k)
            out[1 + i * 4 + k] = static_cast<unsigned char>(c >> (24 - 8 * k));
    }
}

void PackedSortKey::AssignCodes(const unsigned char* const* levels, const size_t* sizes,
                                size_t levelCount)
{
    size_t n = 1 + (levelCount > 0 ? levelCount - 1 : 0) * 2;
    for (size_t l = 0; l < levelCount; ++l)
        n += sizes[l];
    unsigned char* out = Reset(n);
    *out++ = kPacked;
    for (size_t l = 0; l < levelCount; ++l) {
        if (l > 0)
            out = PutCode(out, kSeparatorCode);
        if (sizes[l] > 0)
            std::memcpy(out, levels[l], sizes[l]);
        out += sizes[l];
    }
}

void PackedSortKey::AppendTo(std::wstring& out) const
{
    const unsigned char* b = data();
    const size_t n = m_size;
    if (IsPacked()) {
        out.reserve(out.size() + (n - 1) / 2 * 5);
        for (size_t i = 1; i < n;) {
            if (b[i] < 0x80) {
                AppendCode(out, static_cast<uint32_t>(b[i]) << 8 | b[i + 1]);
                i += 2;
            } else {
                AppendCode(out, static_cast<uint32_t>(b[i] & 0x7F) << 16 |
                                    static_cast<uint32_t>(b[i + 1]) << 8 | b[i + 2]);
                i += 3;
            }
        }
        return;
    }
    for (size_t i = 1; i + 4 <= n; i += 4)
        out.push_back(static_cast<wchar_t>(static_cast<uint32_t>(b[i]) << 24 |
                                           static_cast<uint32_t>(b[i + 1]) << 16 |
                                           static_cast<uint32_t>(b[i + 2]) << 8 | b[i + 3]));
}

wxString PackedSortKey::ToString() const
{
    std::wstring s;
    AppendTo(s);
    return wxString(s);
}

int PackedSortKey::Compare(const PackedSortKey& a, const PackedSortKey& b)
{
    if (a.IsPacked() && b.IsPacked()) {
        const size_t na = a.m_size, nb = b.m_size;
        const int c = std::memcmp(a.data(), b.data(), std::min(na, nb));
        if (c != 0)
            return c;
        return na < nb ? -1 : na > nb ? 1 : 0;
    }
    // A key that is not a string of numbers (the tree head's): compared as
    // the strings are, a character at a time, without making them.
    KeyCharacters ca(a), cb(b);
    for (;;) {
        wchar_t x, y;
        const bool hasX = ca.Next(x), hasY = cb.Next(y);
        if (!hasX || !hasY)
            return hasX ? 1 : hasY ? -1 : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
}

uint64_t PackedSortKey::Hash() const
{
    // Two lanes of eight bytes, so that the multiplications overlap.
    const unsigned char* p = data();
    size_t n = m_size;
    uint64_t a = 0x9E3779B97F4A7C15ull ^ n, b = 0xD6E8FEB86659FD93ull;
    for (; n >= 16; n -= 16, p += 16) {
        uint64_t w0, w1;
        std::memcpy(&w0, p, 8);
        std::memcpy(&w1, p + 8, 8);
        a = Mix(a ^ w0, 0xBF58476D1CE4E5B9ull);
        b = Mix(b ^ w1, 0x94D049BB133111EBull);
    }
    uint64_t w0 = 0, w1 = 0;
    if (n > 8) {
        std::memcpy(&w0, p, 8);
        std::memcpy(&w1, p + 8, n - 8);
    } else {
        std::memcpy(&w0, p, n);
    }
    a = Mix(a ^ w0, 0xBF58476D1CE4E5B9ull);
    b = Mix(b ^ w1, 0x94D049BB133111EBull);
    return Mix(a ^ (b >> 7), 0x9E3779B97F4A7C15ull) ^ b;
}

VocabularyKeyIndex::SlotTable::SlotTable(size_t n) : size(n)
{
    const size_t bytes = n * sizeof(Slot);
#ifdef __linux__
    constexpr size_t kLargePage = size_t{2} << 20;
    if (bytes >= kLargePage) {
        void* p = nullptr;
        if (posix_memalign(&p, kLargePage, bytes) == 0) {
            madvise(p, bytes, MADV_HUGEPAGE); // a hint: without it, plain pages
            data = static_cast<Slot*>(p);
        }
    }
#endif
    if (!data)
        data = static_cast<Slot*>(std::malloc(bytes));
    if (!data)
        throw std::bad_alloc();
    for (size_t i = 0; i < n; ++i)
        new (&data[i]) Slot{};
}

VocabularyKeyIndex::SlotTable::~SlotTable()
{
    std::free(data);
}

myNode* VocabularyKeyIndex::Find(const PackedSortKey& key, uint64_t hash) const
{
    if (!m_slots.data)
        return nullptr;
    const size_t mask = m_mask;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots.data[i];
        if (!s.node)
            return nullptr;
        if (s.hash == hash && s.node->key == key)
            return s.node;
    }
}

void VocabularyKeyIndex::Add(myNode* node, uint64_t hash)
{
    if ((m_used + 1) * 2 > m_slots.size)
        Grow();
    const size_t mask = m_mask;
    size_t i = hash & mask;
    while (m_slots.data[i].node)
        i = (i + 1) & mask;
    m_slots.data[i] = Slot{hash, node};
    ++m_used;
}

void VocabularyKeyIndex::Grow()
{
    SlotTable old(std::move(m_slots));
    m_slots = SlotTable(old.size == 0 ? 1024 : old.size * 2);
    m_mask = m_slots.size - 1;
    const size_t mask = m_mask;
    for (size_t k = 0; k < old.size; ++k) {
        const Slot& s = old.data[k];
        if (!s.node)
            continue;
        size_t i = s.hash & mask;
        while (m_slots.data[i].node)
            i = (i + 1) & mask;
        m_slots.data[i] = s;
    }
}

void VocabularyKeyIndex::Reset(bool usableAfter)
{
    m_slots = SlotTable();
    m_mask = 0;
    m_used = 0;
    m_usable = usableAfter;
}

uint64_t VocabularyNodeReleases()
{
    return g_nodeReleases;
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
    treeLinkWaiting(); // (so that the release below has them)
    vocabularyLinkLater = false;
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
    head->SetSortKey("00000000");
    head->left = sentinel;
    head->right = sentinel;
    head->height = 1;

    vocabularySentinel = sentinel;
    vocabularyRoot = head;
}

myNode* MyFrameCore::treeinsert(const Element& element, myNode* start)
{
    return treeinsertPacked(element.word, PackedSortKey(element.sortKey), start);
}

myNode* MyFrameCore::treeinsertPacked(const wxString& word, const PackedSortKey& key,
                                      myNode* start)
{
    return treeinsertPacked(word, key, key.Hash(), start);
}

myNode* MyFrameCore::treeinsertPacked(const wxString& word, const PackedSortKey& key,
                                      uint64_t keyHash, myNode* start)
{
    myNode* const sentinel = vocabularySentinel;
    // Every node below the head is in the index while it is usable, and a
    // key is in the tree at most once, so a found node is the one the walk
    // would reach (a key equal to the head's is counted at the head, never
    // entered below it).
    const bool indexed = vocabularyKeyIndex.Usable() && start == vocabularyRoot;
    const uint64_t hash = indexed ? keyHash : 0;
    if (indexed) {
        if (myNode* found = vocabularyKeyIndex.Find(key, hash)) {
            ++found->count;
            return found;
        }
    }
    const int first = KeyCompare(key, start->key);
    if (first == 0) {
        ++start->count;
        return start;
    }
    if (indexed && vocabularyLinkLater) {
        // Not in the tree: no node holds the key (the index knows them all).
        ++distinctWords;
        myNode* fresh = NewNode(word, key, 1, sentinel);
        vocabularyWaiting.push_back(fresh);
        vocabularyKeyIndex.Add(fresh, hash);
        return fresh;
    }
    treeLinkWaiting();
    std::vector<myNode**>& path = vocabularyTreePath;
    path.clear();
    myNode** link = first < 0 ? &start->left : &start->right;
    while (*link != sentinel) {
        myNode* n = *link;
        const int c = KeyCompare(key, n->key);
        if (c == 0) {
            ++n->count;
            return n;
        }
        path.push_back(link);
        link = c < 0 ? &n->left : &n->right;
    }
    ++distinctWords;
    myNode* fresh = NewNode(word, key, 1, sentinel);
    *link = fresh;
    RebalancePath(path);
    if (indexed)
        vocabularyKeyIndex.Add(fresh, hash);
    else
        vocabularyKeyIndex.Reset(false);
    return fresh;
}

namespace {

// Bytes `from` to `from + 8` of a packed key's codes, as a number that
// orders as they do (zeros after a shorter key's end).
uint64_t KeyPrefix(const PackedSortKey& key, size_t from)
{
    unsigned char b[8] = {};
    const size_t at = 1 + from;
    const size_t n = key.size() > at ? std::min<size_t>(8, key.size() - at) : 0;
    if (n > 0)
        std::memcpy(b, key.data() + at, n);
    uint64_t v;
    std::memcpy(&v, b, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}

// A balanced tree of nodes[from, to), in their order, closed by `sentinel`;
// returns its root.
myNode* BalancedOf(myNode* const* nodes, size_t from, size_t to, myNode* sentinel)
{
    if (from == to)
        return sentinel;
    const size_t mid = from + (to - from) / 2;
    myNode* n = nodes[mid];
    n->left = BalancedOf(nodes, from, mid, sentinel);
    n->right = BalancedOf(nodes, mid + 1, to, sentinel);
    UpdateHeight(n);
    return n;
}

// The nodes in ascending key order: sorted by the first sixteen bytes of
// their keys, which are at hand, and by the keys themselves only where those are
// equal. No two keys are equal, so any sort gives the one order.
std::vector<myNode*> SortedByKey(const std::vector<myNode*>& nodes)
{
    struct Entry {
        uint64_t first, second;
        myNode* node;
    };
    std::vector<Entry> entries;
    entries.reserve(nodes.size());
    bool allPacked = true;
    for (myNode* n : nodes) {
        entries.push_back(Entry{KeyPrefix(n->key, 0), KeyPrefix(n->key, 8), n});
        allPacked = allPacked && n->key.IsPacked();
    }
    // (Parts of some thousands are worth a thread here: the comparisons
    // are cheap, but the keys read where prefixes tie are far apart.)
    tvlsort::ParallelStableSort(
        entries,
        [allPacked](const Entry& a, const Entry& b) {
            if (allPacked && a.first != b.first)
                return a.first < b.first;
            if (allPacked && a.second != b.second)
                return a.second < b.second;
            return KeyCompare(a.node->key, b.node->key) < 0;
        },
        size_t{1} << 13);
    std::vector<myNode*> sorted(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        sorted[i] = entries[i].node;
    return sorted;
}

} // namespace

void MyFrameCore::treeLinkWaiting()
{
    if (vocabularyWaiting.empty())
        return;
    std::vector<myNode*> waiting = SortedByKey(vocabularyWaiting);
    vocabularyWaiting.clear();
    myNode* const head = vocabularyRoot;
    myNode* const sentinel = vocabularySentinel;
    if (head->left == sentinel && head->right == sentinel) {
        // Those before the head's key on its left, the others on its right.
        const size_t split = static_cast<size_t>(
            std::partition_point(waiting.begin(), waiting.end(),
                                 [head](const myNode* n) { return KeyCompare(n->key, head->key) < 0; }) -
            waiting.begin());
        head->left = BalancedOf(waiting.data(), 0, split, sentinel);
        head->right = BalancedOf(waiting.data(), split, waiting.size(), sentinel);
        UpdateHeight(head);
        return;
    }
    // Into a tree that holds nodes: each where the insertion puts it.
    std::vector<myNode**>& path = vocabularyTreePath;
    for (myNode* fresh : waiting) {
        path.clear();
        myNode** link = KeyCompare(fresh->key, head->key) < 0 ? &head->left : &head->right;
        while (*link != sentinel) {
            myNode* n = *link;
            path.push_back(link);
            link = KeyCompare(fresh->key, n->key) < 0 ? &n->left : &n->right;
        }
        *link = fresh;
        RebalancePath(path);
    }
}

void MyFrameCore::treeTakeWaiting(wxArrayString& words, Int64Array& counts)
{
    myNode* const head = vocabularyRoot;
    myNode* const sentinel = vocabularySentinel;
    if (head->left != sentinel || head->right != sentinel) {
        treeLinkWaiting();
        treevocab(head->right, words, counts);
        treeDelete(head->right);
        return;
    }
    std::vector<myNode*> made;
    made.swap(vocabularyWaiting);
    if (made.empty())
        return;
    const std::vector<myNode*> sorted = SortedByKey(made);
    // Those after the head's key, as the head's right subtree would hold
    // them. Each word is handed over, not copied: its node goes below.
    size_t i = static_cast<size_t>(
        std::partition_point(sorted.begin(), sorted.end(),
                             [head](const myNode* n) { return KeyCompare(n->key, head->key) < 0; }) -
        sorted.begin());
    constexpr size_t kAhead = 8;
    for (; i < sorted.size(); ++i) {
        if (i + kAhead < sorted.size())
            PrefetchLine(&sorted[i + kAhead]->count);
        myNode* n = sorted[i];
        words.Add(wxString());
        words.Last().swap(n->word);
        counts.push_back(n->count);
    }
    // Released in the order made, which is near the order in memory.
    vocabularyKeyIndex.Reset(vocabularyKeyIndex.Usable());
    ++g_nodeReleases;
    for (myNode* n : made)
        delete n;
}

myNode* MyFrameCore::treeinsert1(const Element& element, int64_t count, myNode* start)
{
    treeLinkWaiting();
    myNode* const sentinel = vocabularySentinel;
    // Equal keys now stand apart in the tree.
    vocabularyKeyIndex.Reset(false);
    const PackedSortKey key(element.sortKey);
    std::vector<myNode**>& path = vocabularyTreePath;
    path.clear();
    myNode** link = KeyCompare(key, start->key) < 0 ? &start->left : &start->right;
    while (*link != sentinel) {
        myNode* n = *link;
        path.push_back(link);
        link = KeyCompare(key, n->key) < 0 ? &n->left : &n->right;
    }
    myNode* fresh = NewNode(element.word, key, count, sentinel);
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
    sentinel->SetSortKey(element.sortKey);
    const PackedSortKey& key = sentinel->key;
    myNode* n = start;
    while (true) {
        const int c = KeyCompare(key, n->key);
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
