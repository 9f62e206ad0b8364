// Key matching: wildcard tests of words against keys, the line tests of the
// kinds Series and allKeys, and the lookup table of the builders.
#include "core/myframecore.h"

#include <wx/filefn.h>

#include <algorithm>
#include <limits>

namespace {

// Below this many entries a plain scan is as quick as hashing.
constexpr size_t kHashFrom = 16;

// A key holding one of these is a pattern for the toolkit's wildcard match.
bool IsPattern(const wxString& key)
{
    // The backslash counts too, because the wildcard match reads it as an escape. Hashed as plain
    // text, such a key would be compared with the backslash as a letter of the word.
    for (wxUniChar c : key) {
        if (c == '*' || c == '?' || c == '\\')
            return true;
    }
    return false;
}

// Borrows the string's buffer, so the string must outlive the view and stay unchanged meanwhile.
std::wstring_view View(const wxString& s) { return std::wstring_view(s.wc_str(), s.length()); }

// Smallest index among the hashed entries that answer the word under the
// method (1 prefix, 2 suffix, 4 anywhere, else equality); npos for none.
size_t FirstHashed(const std::unordered_map<std::wstring_view, size_t>& first,
                   const std::vector<size_t>& lengths, std::wstring_view w, int32_t method)
{
    // The largest size_t stands for no match and also loses to any real index, so the first hit
    // replaces it without a special case.
    size_t best = std::numeric_limits<size_t>::max();
    auto probe = [&](std::wstring_view part) {
        auto it = first.find(part);
        // The lowest index wins, not the longest entry: with "a" at 5 and "ab" at 2, the word
        // "abc" under prefix gives 2.
        if (it != first.end() && it->second < best)
            best = it->second;
    };
    const size_t L = w.size();
    if (method != 1 && method != 2 && method != 4) {
        probe(w);
        return best;
    }
    // The work grows with the number of distinct lengths, not of entries. Under anywhere, a word
    // of 8 characters and a length of 3 take starts 0 to 5, six probes.
    for (size_t k : lengths) {
        // Relies on ascending lengths: once one exceeds the word, the rest do too. It also keeps L
        // - k from wrapping below zero.
        if (k > L)
            break;
        if (method == 1)
            probe(w.substr(0, k));
        else if (method == 2)
            probe(w.substr(L - k, k));
        else
            for (size_t start = 0; start + k <= L; ++start)
                probe(w.substr(start, k));
    }
    return best;
}

} // namespace

// Compares the English names exactly, so "word", a translated label or an unknown text gives 3,
// the whole-word method.
int32_t MyFrameCore::MethodCode(const wxString& method)
{
    if (method == "prefix")
        return 1;
    if (method == "suffix")
        return 2;
    if (method == "anywhere")
        return 4;
    return 3;
}

// Turns the method into stars around the key: "ab" becomes "ab*" for 1, "*ab" for 2, "*ab*" for 4
// and stays "ab" for 3. Wildcards inside the key keep their meaning.
bool MyFrameCore::Matches(const wxString& key, const wxString& word, int32_t method)
{
    wxString pattern;
    if (method == 2 || method == 4)
        pattern << '*';
    pattern << key;
    if (method == 1 || method == 4)
        pattern << '*';
    // The last argument turns off the special treatment of a leading dot, which is meant for file
    // names.
    return wxMatchWild(pattern, word, false);
}

bool MyFrameCore::Matches4(const wxArrayString& keys, const wxString& word, int32_t method,
                           int& index)
{
    // A failed search leaves 0, which is also the index of the first key, so the return value must
    // be tested first.
    index = 0;
    for (size_t k = 0; k < keys.size(); ++k) {
        if (Matches(keys[k], word, method)) {
            index = static_cast<int>(k);
            return true;
        }
    }
    return false;
}

// The keys must be met in order, with other words allowed between them, and a word serves one key
// at most. Keys a, b against words x, a, c, b succeed with position 1. The position may already be
// written when the result is false.
bool MyFrameCore::Series(const wxArrayString& keys, const wxArrayString& words, int32_t method,
                         int& position)
{
    const size_t n = keys.size(), m = words.size();
    if (n == 0 || m == 0 || m < n)
        return false;
    size_t k = 0;
    for (size_t j = 0; j < m; ++j) {
        // Gives up when fewer words remain than keys: with 4 words, at j = 3 and two keys still
        // open, 1 < 2 ends the search.
        if (m - j < n - k)
            return false;
        if (Matches(keys[k], words[j], method)) {
            if (k == 0)
                position = static_cast<int>(j);
            if (++k == n)
                return true;
        }
    }
    return false;
}

bool MyFrameCore::allKeys(const wxArrayString& keys, const wxArrayString& words, int32_t method,
                          int& position)
{
    const size_t n = keys.size(), m = words.size();
    if (n == 0 || m == 0 || m < n)
        return false;
    // Each key searches from the first word again, so order does not matter and one word may
    // answer several keys. Position is the first word answering the first key, which need not be
    // the leftmost match.
    for (size_t k = 0; k < n; ++k) {
        size_t j = 0;
        while (j < m && !Matches(keys[k], words[j], method))
            ++j;
        if (j == m)
            return false;
        if (k == 0)
            position = static_cast<int>(j);
    }
    return true;
}

static_assert(LookupTableIndex::kFirstBits == MyFrameCore::kLookupFirstBits,
              "the word picker tests first characters as the lookup does");

void LookupTableIndex::clear()
{
    valid = false;
    count = 0;
    exactValid = false;
    exactCount = 0;
    std::fill(std::begin(exactFirst), std::end(exactFirst), 0);
    exactLengths = 0;
    // Emptied before texts, because its views point into those strings.
    first.clear();
    texts.clear();
    lengths.clear();
}

void MyFrameCore::StoreTable(wxArrayString entries, Int64Array values, int32_t mode)
{
    lookupKeys = std::move(entries);
    lookupValues = std::move(values);
    // Makes both arrays equally long: missing values become -1, the value a failed lookup also
    // reports, and surplus ones are cut off. It must precede the sort, which works on the rows of
    // the table.
    lookupValues.resize(lookupKeys.size(), -1);
    const int64_t last = static_cast<int64_t>(lookupKeys.size()) - 1;
    // Mode 3 needs text order for its binary search. The other modes need ascending length, on
    // which the scan, the length list and the early stops depend.
    if (mode == 3)
        quickSortTableValue(0, last);
    else
        quickSortTableValueLen(0, last);
    lookupIndex.clear();
    LookupTableIndex& x = lookupIndex;
    for (size_t k = 0; k < lookupKeys.size(); ++k) {
        const wxString& key = lookupKeys[k];
        x.exactLengths |= uint64_t{1} << LookupTableIndex::LengthBit(key.length());
        if (!key.empty()) {
            // Characters with the same remainder share a bit, so a set bit means a key may start
            // so and a clear one rules it out. A remainder of 70 sets bit 6 of word 1.
            const size_t f = static_cast<uint32_t>(key[0].GetValue()) % LookupTableIndex::kFirstBits;
            x.exactFirst[f / 64] |= uint64_t{1} << (f % 64);
        }
    }
    x.exactCount = lookupKeys.size();
    x.exactValid = true;
    // The hashed form stays invalid here, so a short table is scanned and mode 3 uses its binary
    // search.
    if (mode == 3 || lookupKeys.size() < kHashFrom)
        return;
    // The hashed form: each text with its first table index, and the
    // distinct lengths; the views point into texts, which never reallocates.
    lookupIndex.texts.reserve(lookupKeys.size());
    for (size_t k = 0; k < lookupKeys.size(); ++k) {
        lookupIndex.texts.push_back(lookupKeys[k].ToStdWstring());
        // emplace keeps the entry already there, so a repeated text retains its lowest index, the
        // one a scan would find first.
        lookupIndex.first.emplace(std::wstring_view(lookupIndex.texts.back()), k);
        const size_t len = lookupKeys[k].length();
        // Equal lengths are neighbours after the sort, so a look at the last one is enough: 2, 2,
        // 3 is stored as 2, 3.
        if (lookupIndex.lengths.empty() || lookupIndex.lengths.back() != len)
            lookupIndex.lengths.push_back(len);
    }
    lookupIndex.count = lookupKeys.size();
    lookupIndex.valid = true;
}

std::shared_ptr<const KeyFormFilter> MyFrameCore::MakeKeyFormFilter()
{
    const LookupTableIndex& x = lookupIndex;
    // No filter for an empty table, or when its size differs from the one StoreTable indexed;
    // callers must handle the null pointer.
    if (!x.exactValid || x.exactCount != lookupKeys.size() || lookupKeys.empty())
        return nullptr;
    auto filter = std::make_shared<KeyFormFilter>();
    filter->written = exactLetters;
    filter->rowForms = RingSingleForms(matchPartnerLetters);
    std::vector<std::wstring> keys;
    keys.reserve(lookupKeys.size());
    for (const wxString& key : lookupKeys)
        keys.push_back(key.ToStdWstring());
    filter->SetKeys(keys);
    return filter;
}

bool MyFrameCore::LookupTable(std::wstring_view word, int32_t mode, int* value)
{
    // The builders' form: the word as the picker left it, without a string.
    *value = -1;
    const size_t n = lookupKeys.size();
    if (mode < 1 || mode > 4 || n == 0)
        return false;
    if (mode == 3) {
        // Turns away words whose length or first character no key has, before the search. A word
        // that passes may still be absent.
        if (lookupIndex.exactValid && lookupIndex.exactCount == n && !lookupIndex.MayBeExact(word))
            return false;
        // Most words are short: compared in place, as the string compare
        // orders them (by character value, then length).
        auto compare = [](std::wstring_view a, std::wstring_view b) {
            const size_t m = std::min(a.size(), b.size());
            for (size_t i = 0; i < m; ++i) {
                if (a[i] != b[i])
                    return a[i] < b[i] ? -1 : 1;
            }
            return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
        };
        // Signed, since high drops to -1 when the word sorts before the first key.
        int64_t low = 0, high = static_cast<int64_t>(n) - 1, mid = 0;
        while (low <= high) {
            mid = (low + high) / 2;
            const int c = compare(word, View(lookupKeys[mid]));
            if (c == 0) {
                *value = static_cast<int>(lookupValues[mid]);
                return true;
            }
            if (c < 0)
                high = mid - 1;
            else
                low = mid + 1;
        }
        return false;
    }
    if (lookupIndex.valid && lookupIndex.count == n) {
        const size_t k = FirstHashed(lookupIndex.first, lookupIndex.lengths, word, mode);
        if (k == std::numeric_limits<size_t>::max())
            return false;
        *value = static_cast<int>(lookupValues[k]);
        return true;
    }
    // Reached for tables without a hashed form; this is where a string has to be built for the
    // word.
    return LookupTable(wxString(word.data(), word.size()), mode, value);
}

bool MyFrameCore::LookupTable(const wxString& word, int32_t mode, int* value)
{
    *value = -1;
    const size_t n = lookupKeys.size();
    if (mode < 1 || mode > 4 || n == 0)
        return false;
    if (mode == 3) {
        int64_t low = 0, high = static_cast<int64_t>(n) - 1, mid = 0;
        while (low <= high) {
            mid = (low + high) / 2;
            const int c = word.compare(lookupKeys[mid]);
            // On equality both tests hold, so low passes high and the loop ends with mid still on
            // the match. The comparison after the loop then tells a hit from a miss.
            if (c <= 0)
                high = mid - 1;
            if (c >= 0)
                low = mid + 1;
        }
        if (word == lookupKeys[mid]) {
            *value = static_cast<int>(lookupValues[mid]);
            return true;
        }
        return false;
    }
    if (lookupIndex.valid && lookupIndex.count == n) {
        const size_t k = FirstHashed(lookupIndex.first, lookupIndex.lengths, View(word), mode);
        if (k == std::numeric_limits<size_t>::max())
            return false;
        *value = static_cast<int>(lookupValues[k]);
        return true;
    }
    const size_t L = word.length();
    for (size_t k = 0; k < n; ++k) {
        const wxString& e = lookupKeys[k];
        // Entries are in order of length, so no later one can fit either. This also keeps L -
        // e.length() in range for the suffix test.
        if (e.length() > L)
            return false;
        bool hit;
        if (mode == 1)
            hit = word.compare(0, e.length(), e) == 0;
        else if (mode == 2)
            hit = word.compare(L - e.length(), e.length(), e) == 0;
        else
            hit = word.find(e) != wxString::npos;
        if (hit) {
            *value = static_cast<int>(lookupValues[k]);
            return true;
        }
    }
    return false;
}

ContextKeys::ContextKeys(const wxArrayString& keys) : m_keys(keys)
{
    if (keys.size() < kHashFrom)
        return;
    m_hashed = true;
    // The room is taken beforehand because m_first holds views into these strings; a reallocation
    // could move their characters and leave the views dangling.
    m_plain.reserve(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        if (IsPattern(keys[k])) {
            m_wild.push_back(k);
            continue;
        }
        m_plain.push_back(keys[k].ToStdWstring());
        m_first.emplace(std::wstring_view(m_plain.back()), k);
        m_lengths.push_back(keys[k].length());
    }
    // The keys arrive in the caller's order, not by length as in StoreTable, so the ascending
    // distinct lengths FirstHashed needs are made here.
    std::sort(m_lengths.begin(), m_lengths.end());
    m_lengths.erase(std::unique(m_lengths.begin(), m_lengths.end()), m_lengths.end());
}

bool ContextKeys::FirstMatch(const wxString& word, int32_t method, int& index) const
{
    // The toolkit's wildcard match treats an empty word apart.
    if (!m_hashed || word.empty())
        return MyFrameCore::Matches4(m_keys, word, method, index);
    size_t best = FirstHashed(m_first, m_lengths, View(word), method);
    for (size_t k : m_wild) {
        // Pattern indexes ascend, so from here on none can beat the plain match. With best at 5
        // and patterns at 2 and 7, only 2 is tested, which yields the same lowest index as
        // Matches4.
        if (k >= best)
            break;
        if (MyFrameCore::Matches(m_keys[k], word, method)) {
            best = k;
            break;
        }
    }
    if (best == std::numeric_limits<size_t>::max()) {
        index = 0;
        return false;
    }
    index = static_cast<int>(best);
    return true;
}
