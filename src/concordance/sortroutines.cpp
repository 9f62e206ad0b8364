// The sort routines: headword lists in the six sort orders, citations by
// headword and offset or by sort key, the lookup table by text or length.
#include "core/myframecore.h"
#include "concordance/sortscheme.h"

#include <algorithm>
#include <utility>

namespace {

// Order of headword entries as the sort-order table gives it.
struct HeadwordOps {
    // The three arrays run in parallel, with index k naming one entry in each. They are
    // references, so sorting rearranges the caller's own arrays.
    wxArrayString& words;
    Int64Array& freqs;
    Int64Array& pos;
    int32_t order;
    // Holds the word's length, not its text, because no order compares the text itself. Being a
    // copy, it stays fixed when the partition swaps the pivot's entry elsewhere.
    struct PivotKey {
        int64_t freq, pos;
        size_t len;
    };
    PivotKey Key(int64_t k) const { return {freqs[k], pos[k], words[k].length()}; }
    // Whether (f, p, l) sorts strictly before (g, q, m).
    bool Less(int64_t f, int64_t p, size_t l, int64_t g, int64_t q, size_t m) const
    {
        // Ties on frequency or length fall back to ascending position, in the descending orders
        // too. With order 3, frequency 7 at position 40 comes before 7 at 90, and both come before
        // 5 at 10. Equal entries give false, which is what stops the partition's scans at the
        // pivot.
        switch (order) {
        case 0: return p < q;
        case 1: return p > q;
        case 2: return f < g || (f == g && p < q);
        case 3: return f > g || (f == g && p < q);
        case 4: return l < m || (l == m && p < q);
        case 5: return l > m || (l == m && p < q);
        default: return false;
        }
    }
    bool Before(int64_t k, const PivotKey& key) const
    {
        return Less(freqs[k], pos[k], words[k].length(), key.freq, key.pos, key.len);
    }
    // The same test with the sides exchanged, so both scans follow one order.
    bool After(int64_t k, const PivotKey& key) const
    {
        return Less(key.freq, key.pos, key.len, freqs[k], pos[k], words[k].length());
    }
    void Swap(int64_t a, int64_t b)
    {
        words[a].swap(words[b]);
        std::swap(freqs[a], freqs[b]);
        std::swap(pos[a], pos[b]);
    }
};

} // namespace

void MyFrameCore::quickSortArray(int64_t first, int64_t last, wxArrayString& words,
                                 Int64Array& frequencies, Int64Array& positions, int32_t order)
{
    // An unknown order leaves the arrays as they are. Without this return, Less would answer false
    // throughout and the partition would still swap entries about.
    if (order < 0 || order > 5)
        return;
    HeadwordOps ops{words, frequencies, positions, order};
    // Both bounds are inclusive. An empty list, passed as 0 and -1, ends at the loop's first test.
    tvlsort::PartitionSort(first, last, ops);
}

// Sorts ascending by headword, then by offset, whatever order is passed.
void MyFrameCore::quickSortArray3(int64_t first, int64_t last, int32_t order)
{
    (void)order;
    struct Ops {
        Int64Array& hw;
        Int64Array& off;
        // Pairs compare by their first member and then their second: (3, 50) comes before (3, 90),
        // and that before (4, 10).
        std::pair<int64_t, int64_t> Key(int64_t k) const { return {hw[k], off[k]}; }
        bool Before(int64_t k, const std::pair<int64_t, int64_t>& p) const
        {
            return std::make_pair(hw[k], off[k]) < p;
        }
        bool After(int64_t k, const std::pair<int64_t, int64_t>& p) const
        {
            return p < std::make_pair(hw[k], off[k]);
        }
        void Swap(int64_t a, int64_t b)
        {
            std::swap(hw[a], hw[b]);
            std::swap(off[a], off[b]);
        }
    } ops{citationHeadwords, citationOffsets};
    tvlsort::PartitionSort(first, last, ops);
}

// Citations whose keys compare equal may change places, since both scans stop at an equal key and
// swap.
void MyFrameCore::quickSortArrayKeys(int64_t first, int64_t last, int32_t order)
{
    (void)order;
    struct Ops {
        std::vector<CitationSortKey>& keys;
        Int64Array& hw;
        Int64Array& off;
        // Returned by value: a reference into the array would show another citation's key once
        // Swap touched that slot.
        CitationSortKey Key(int64_t k) const { return keys[k]; }
        bool Before(int64_t k, const CitationSortKey& p) const
        {
            return CitationSortKey::Compare(keys[k], p) < 0;
        }
        bool After(int64_t k, const CitationSortKey& p) const
        {
            return CitationSortKey::Compare(keys[k], p) > 0;
        }
        // A citation is spread over three arrays, so all three move together or the key would
        // belong to another citation.
        void Swap(int64_t a, int64_t b)
        {
            std::swap(keys[a], keys[b]);
            std::swap(hw[a], hw[b]);
            std::swap(off[a], off[b]);
        }
    } ops{citationSortKeys, citationHeadwords, citationOffsets};
    tvlsort::PartitionSort(first, last, ops);
}

void MyFrameCore::quickSortTableValue(int64_t first, int64_t last)
{
    // Emptied before the entries move, even when the range has nothing to sort. It is not filled
    // again here.
    lookupIndex.clear();
    struct Ops {
        wxArrayString& keys;
        Int64Array& values;
        wxString Key(int64_t k) const { return keys[k]; }
        bool Before(int64_t k, const wxString& p) const { return keys[k].compare(p) < 0; }
        bool After(int64_t k, const wxString& p) const { return keys[k].compare(p) > 0; }
        void Swap(int64_t a, int64_t b)
        {
            keys[a].swap(keys[b]);
            std::swap(values[a], values[b]);
        }
    } ops{lookupKeys, lookupValues};
    tvlsort::PartitionSort(first, last, ops);
}

// Shorter keys come first. Keys of equal length end in no particular order, as their text is not
// compared.
void MyFrameCore::quickSortTableValueLen(int64_t first, int64_t last)
{
    lookupIndex.clear();
    struct Ops {
        wxArrayString& keys;
        Int64Array& values;
        size_t Key(int64_t k) const { return keys[k].length(); }
        bool Before(int64_t k, size_t p) const { return keys[k].length() < p; }
        bool After(int64_t k, size_t p) const { return keys[k].length() > p; }
        void Swap(int64_t a, int64_t b)
        {
            keys[a].swap(keys[b]);
            std::swap(values[a], values[b]);
        }
    } ops{lookupKeys, lookupValues};
    tvlsort::PartitionSort(first, last, ops);
}

// The order table of HeadwordOps::Less, but true for equal entries as well: with order 4, two
// words of length 3 both at position 12 give true here and false there. A strict comparison cannot
// be replaced by this one.
bool MyFrameCore::LessThanOrEqualTo(int64_t positionA, int64_t positionB, const wxString& wordA,
                                    int64_t frequencyA, const wxString& wordB,
                                    int64_t frequencyB, int32_t order)
{
    const size_t la = wordA.length(), lb = wordB.length();
    switch (order) {
    case 0: return positionA <= positionB;
    case 1: return positionA >= positionB;
    case 2: return frequencyA < frequencyB || (frequencyA == frequencyB && positionA <= positionB);
    case 3: return frequencyA > frequencyB || (frequencyA == frequencyB && positionA <= positionB);
    case 4: return la < lb || (la == lb && positionA <= positionB);
    case 5: return la > lb || (la == lb && positionA <= positionB);
    default: return false;
    }
}

// Compares two pairs, true when they are equal: (2, 9) against (3, 1) is true, (3, 5) against (3,
// 1) is false.
bool MyFrameCore::LessThanOrEqualTo1(int64_t a1, int64_t a2, int64_t b1, int64_t b2,
                                     int32_t unused)
{
    (void)unused;
    return a1 < b1 || (a1 == b1 && a2 <= b2);
}

// True when a is longer, or equally long and not after b in text order, so equal strings give
// true. "ab" against "ac" is true, "ac" against "ab" false.
bool MyFrameCore::greaterthan(const wxString& a, const wxString& b)
{
    const size_t la = a.length(), lb = b.length();
    return la > lb || (la == lb && a.compare(b) <= 0);
}

// The vectors a and b are swapped without a bounds check, so both must reach index last.
void MyFrameCore::quickSortLength(int64_t first, int64_t last, wxArrayString& words,
                                  std::vector<int32_t>& a, std::vector<int32_t>& b)
{
    struct Ops {
        wxArrayString& w;
        std::vector<int32_t>& a;
        std::vector<int32_t>& b;
        wxString Key(int64_t k) const { return w[k]; }
        // Longer first; equal lengths in ascending code-point order.
        static bool Less(const wxString& x, const wxString& y)
        {
            return x.length() > y.length() || (x.length() == y.length() && x.compare(y) < 0);
        }
        bool Before(int64_t k, const wxString& p) const { return Less(w[k], p); }
        bool After(int64_t k, const wxString& p) const { return Less(p, w[k]); }
        void Swap(int64_t x, int64_t y)
        {
            w[x].swap(w[y]);
            std::swap(a[x], a[y]);
            std::swap(b[x], b[y]);
        }
    } ops{words, a, b};
    tvlsort::PartitionSort(first, last, ops);
}

void MyFrameCore::shellSortHashMap(wxArrayString& words, std::vector<int32_t>& a,
                                   Int64Array& keys)
{
    const size_t n = keys.size();
    // Ten keys are passed with gaps 5, 2 and 1. The last pass is a plain insertion sort, which
    // completes the order whatever the earlier ones left. Fewer than two keys give gap 0 and no
    // pass.
    for (size_t gap = n / 2; gap > 0; gap /= 2) {
        for (size_t i = gap; i < n; ++i) {
            // Testing j >= gap first keeps the unsigned j - gap from wrapping below zero.
            for (size_t j = i; j >= gap && keys[j - gap] > keys[j]; j -= gap) {
                std::swap(keys[j - gap], keys[j]);
                // The words may be fewer than the keys. As j is the larger index, testing it
                // covers j - gap too.
                if (j < words.size())
                    words[j - gap].swap(words[j]);
                if (j < a.size())
                    std::swap(a[j - gap], a[j]);
            }
        }
    }
}
