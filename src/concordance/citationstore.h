// The compact form of a concordance result: citation records packed in
// memory (UTF-8 fields, no node per field), the `word` groups of the result
// document, and the context order keys the sort compares. The result
// document's nodes are made from it on demand, for the whole result or for
// a range of citations (one page of the view).
#pragma once

#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxXmlNode;

// Records of up to three text fields, written to a file of the private
// temporary folder as they come (UTF-8, each field after its length) and
// read back by handle through a window of the file, so a result holds
// little memory whatever its size. Every write is checked; a failure is
// kept until the file is opened again.
class CitationRecords {
public:
    CitationRecords() = default;
    ~CitationRecords();
    CitationRecords(const CitationRecords&) = delete;
    CitationRecords& operator=(const CitationRecords&) = delete;

    // Starts an empty file at `path` (false when it cannot be made); the
    // file is removed when the records go if `owned`.
    bool Open(const wxString& path, bool owned);
    bool IsOpen() const { return m_file != nullptr; }
    // Appends a record; returns its handle.
    uint64_t Append(const wxString* const* fields, int count);
    // The same of fields in plain characters.
    uint64_t Append(const std::wstring_view* fields, int count);
    // Records encoded elsewhere (EncodeRecord) appended as they stand;
    // returns the handle of the first (a record's handle is this plus its
    // place among them).
    uint64_t AppendEncoded(std::string_view records);
    // A record of `count` fields encoded at the end of `out`, as Append
    // writes it.
    static void EncodeRecord(std::string& out, const std::wstring_view* fields, int count);
    // Field `k` of an encoded record that starts at `record`.
    static std::string_view EncodedField(const char* record, int k);
    // Writes what is buffered; false when any write failed.
    bool Flush();
    bool Failed() const { return m_failed; }
    const wxString& Path() const { return m_path; }
    // Field `k` of the record as UTF-8 bytes; valid until the next read.
    std::string_view Field(uint64_t handle, int k);
    // Field `k` as text.
    wxString Text(uint64_t handle, int k);
    void Close();
    size_t Bytes() const { return m_buffer.capacity() + m_window.capacity(); }

private:
    static constexpr size_t kFlushAt = 1 << 20;
    bool Window(uint64_t at, size_t want);
    std::FILE* m_file = nullptr;
    wxString m_path;
    bool m_owned = false;
    bool m_failed = false;
    uint64_t m_written = 0;   // bytes in the file
    std::string m_buffer;     // bytes after them, not yet written
    std::string m_window;     // a part of the file read back
    uint64_t m_windowStart = 0;
    uint64_t m_lastEnd = 0;   // where the field read last ended
    std::string m_scratch;
};

// What a citation of a group holds, as the element names of the document.
enum class CitationFields : uint8_t {
    Reference = 1,         // theRef (the indexes)
    ReferenceLine = 2,     // theRef, line
    ReferenceContexts = 3, // theRef, leftc, rightc
};

// One result: its `word` groups in order, each with its kept citations.
class CitationStore {
public:
    struct Group {
        wxString w;
        int64_t f = 0;
        CitationFields fields = CitationFields::Reference;
        // The group's citations are shown[first, first + count); none are
        // kept when the run leaves references out.
        size_t first = 0, count = 0;
    };

    CitationStore() = default;
    CitationStore(const CitationStore&) = delete;
    CitationStore& operator=(const CitationStore&) = delete;

    CitationRecords records;
    std::vector<Group> groups;
    // The records of the shown citations, in order.
    std::vector<uint64_t> shown;

    size_t CitationCount() const { return shown.size(); }
    bool Empty() const { return groups.empty(); }
    void Clear();

    // Appends to `root` the `word` elements, with their attributes, of every
    // group that has a shown citation in [from, to), each holding those
    // citations (and the groups without citations that lie in the range).
    // The whole result: from 0 to CitationCount().
    void AppendTo(wxXmlNode* root, size_t from, size_t to);
    void AppendAll(wxXmlNode* root) { AppendTo(root, 0, CitationCount()); }
    // Appends to `word` the children of the shown citations [from, to) of
    // group `g` (a part of its range), as AppendTo makes them.
    void AppendCitations(wxXmlNode* word, const Group& g, size_t from, size_t to);
    // Bytes held, roughly.
    size_t Bytes() const;
};

// The context order keys of a run's citations, letter by letter, in the
// vocabulary's levels: first the sort groups of the letters (and unique
// symbols) with the words' boundaries, the deferred symbols passed over
// (apostrophes, elision marks: bound or deferred in the alphabet); then the
// groups of those deferred symbols, with the boundaries; then the rows of
// all; then the ranks. Ties stay in text order. A letter is kept as its rank
// alone (two bytes while every rank fits), its row and group are looked up
// when compared; a deferred symbol as its rank + kDeferred, which names the
// same row (a rank's last digit is 0 or 1).
class ContextOrderKeys {
public:
    // The key's mark between two words: below every letter at every level
    // (no letter's rank is below 10).
    static constexpr int64_t kBoundary = 0;
    static constexpr int64_t kDeferred = 5;
    static bool IsDeferred(int64_t entry) { return entry >= 10 && entry % 10 >= kDeferred; }
    // Starts the key of the next citation; Add its letters' ranks in
    // context order (a letter that takes its partner row comes with that
    // row's rank).
    void Begin() { m_start.push_back(Size()); }
    void Add(int64_t rank)
    {
        // Most ranks are small, and so were all before them.
        if (m_wide.empty() && rank >= 0 && rank <= 0xFFFF) {
            m_small.push_back(static_cast<uint16_t>(rank));
            m_most = std::max(m_most, static_cast<int32_t>(rank));
        } else {
            AddWide(rank);
        }
    }
    size_t Count() const { return m_start.size(); }
    void Clear();
    // Empties the keys, keeping the room they took.
    void Reset()
    {
        m_small.clear();
        m_wide.clear();
        m_start.clear();
        m_most = 0;
    }
    // The keys of `part` after these, in its order.
    void Append(const ContextOrderKeys& part);
    // The levels of a letter's rank: its row, and the row's group.
    struct Levels {
        const std::vector<int32_t>* group = nullptr;
        bool ranks = true; // false when capitals are merged
        int64_t Row(int64_t rank) const { return rank / 10 - 1; }
        int64_t Group(int64_t rank) const;
    };
    // Sorts `order` (citation numbers) by headword, then key, ties in the
    // order given.
    void Sort(std::vector<uint32_t>& order, const std::vector<int64_t>& headwords,
              const Levels& levels) const;
    size_t Bytes() const
    {
        return m_small.capacity() * 2 + m_wide.capacity() * 4 + m_start.capacity() * 4;
    }

private:
    void AddWide(int64_t rank);
    template <class T>
    void SortWith(const std::vector<T>& ranks, std::vector<uint32_t>& order,
                  const std::vector<int64_t>& headwords, const Levels& levels) const;
    uint32_t Size() const
    {
        return static_cast<uint32_t>(m_wide.empty() ? m_small.size() : m_wide.size());
    }
    std::vector<uint16_t> m_small; // every rank so far below 65536
    std::vector<int32_t> m_wide;   // once a rank is not
    std::vector<uint32_t> m_start;
    int32_t m_most = 0; // the highest rank kept
};
