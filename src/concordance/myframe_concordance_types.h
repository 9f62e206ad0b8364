// Types the main window's state needs for concordance builders, keys table, vocabulary tree, sorting.
// Included by core/myframecore.h before the class.
#pragma once

// vocabulary tree
#include "concordance/vocabularytree.h"
// --- sorting, keys, markup, work file --------------------------------------
#include <wx/string.h>
#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/tvlcommon.h"

struct CitationWindows;
#include "concordance/citationstore.h"

// The keys table: four parallel columns, one row per key.
struct KeysTableRows {
    wxArrayString mark, kind, method, value;
    size_t size() const { return value.size(); }
    void clear()
    {
        mark.clear();
        kind.clear();
        method.clear();
        value.clear();
    }
};

// The order key of one KWIC citation. Its printed form is the sort string
// of the work file's order line; comparisons use the numbers themselves, so
// no field overflows (more than 999 texts, a million headwords, long texts).
struct CitationSortKey {
    int64_t headword = 0;
    // "As it occurs": text number, line number, offset after the order line.
    int64_t fileNumber = 0, line = 0, offset = 0;
    // "Left context" / "Right context": up to ten alphabet rows.
    uint8_t rowCount = 0;
    int32_t rows[10] = {};

    // <0, 0, >0 as the printed sort strings would compare.
    static int Compare(const CitationSortKey& a, const CitationSortKey& b);
    bool operator<(const CitationSortKey& o) const { return Compare(*this, o) < 0; }
    bool operator==(const CitationSortKey& o) const { return Compare(*this, o) == 0; }
    // The rows joined, each "%06d".
    wxString RowsText() const;
    // The printed sort string for a KWIC order (0, 1 or 2).
    wxString SortText(int kwicOrder) const;
};

// What the context writers read of the symbol ring and of the word pickers
// that walk it. The main window's ring stands behind it; tests give a small
// ring of their own.
class ConcordanceRing {
public:
    virtual ~ConcordanceRing() = default;
    virtual int64_t SlotCount() const = 0;
    virtual const wxString& SlotText(int64_t slot) const = 0;
    // The text's length, and the text appended to `out`: the same as
    // through SlotText, without making a string of a one-character slot.
    virtual size_t SlotLength(int64_t slot) const { return SlotText(slot).length(); }
    virtual void AppendSlotText(int64_t slot, wxString& out) const { out += SlotText(slot); }
    // The slots in place, for readers that walk many of them (see
    // concordance/ringreader.h): false when the ring has no such arrays.
    struct SlotArrays {
        // One character a slot, or kLongText (the text is in `text`) or
        // kNoText (the slot's text is empty).
        static constexpr int32_t kLongText = -1;
        static constexpr int32_t kNoText = -2;
        const int32_t* ch = nullptr;
        const wxString* text = nullptr;
        const int16_t* code = nullptr;
        const int32_t* rank = nullptr;
    };
    virtual bool Arrays(SlotArrays& out) const
    {
        (void)out;
        return false;
    }
    virtual int64_t SlotCode(int64_t slot) const = 0;
    virtual int64_t SlotRank(int64_t slot) const = 0;
    virtual int64_t SlotFileNumber(int64_t slot) const = 0;
    virtual int64_t SlotLine(int64_t slot) const = 0;
    virtual const wxString& SlotReference(int64_t slot) const = 0;
    // A number that differs for every reference the ring has held while its
    // slots are read (two slots with the same number hold the same text),
    // or 0 when the ring keeps none.
    virtual uint64_t SlotReferenceStamp(int64_t slot) const
    {
        (void)slot;
        return 0;
    }
    // Where the slot stands in all the ring has taken in, counted from
    // its first slot ever (later slots higher), or -1 when the ring does
    // not count them.
    virtual int64_t SlotPosition(int64_t slot) const
    {
        (void)slot;
        return -1;
    }
    // A number that the slots of one line (between two line ends) share
    // and no other slot the ring holds has, or -1 when the ring keeps none.
    virtual int64_t SlotLineNumber(int64_t slot) const
    {
        (void)slot;
        return -1;
    }
    // The bounded word picker: the word that starts at `position` (matching
    // form) and its written form, going no further than `end`.
    virtual void PickoutWordForward2(int64_t& position, int64_t end, wxString& word,
                                     wxString& written) = 0;
    // Whether letters take their partner row (the run's Let setting).
    virtual bool MatchPartnerLetters() const = 0;
    // The partner row of an alphabet row.
    virtual int64_t PartnerRow(int64_t row) const = 0;
    // The two widths of a reference string (value length, item count).
    virtual void LengthOfReferences(const wxString& reference, int32_t& valueLength,
                                    int32_t& itemCount) const = 0;
};

// The keys to mark in contexts, prepared once: the first key in list order
// that answers a word, as Matches4 finds it, without testing every key.
class ContextKeys {
public:
    ContextKeys() = default;
    explicit ContextKeys(const wxArrayString& keys);
    const wxArrayString& Keys() const { return m_keys; }
    // As MyFrameCore::Matches4.
    bool FirstMatch(const wxString& word, int32_t method, int& index) const;

private:
    wxArrayString m_keys;
    bool m_hashed = false;
    std::vector<std::wstring> m_plain;                       // wildcard-free keys
    std::unordered_map<std::wstring_view, size_t> m_first;   // key -> first list index
    std::vector<size_t> m_lengths;                           // distinct plain lengths
    std::vector<size_t> m_wild;                              // indexes of pattern keys
};

// Hashed form of the lookup table for the methods prefix, suffix and
// anywhere: gives the same entry as the scan in length order.
struct LookupTableIndex {
    bool valid = false;
    size_t count = 0;
    std::vector<std::wstring> texts;
    std::unordered_map<std::wstring_view, size_t> first;
    std::vector<size_t> lengths;
    // For equality, which the table answers by its order: the first
    // characters (folded into kFirstBits bits) and lengths (below 63, and
    // bit 63 for any longer) of the keys. A word outside them is no key.
    static constexpr size_t kFirstBits = 4096;
    bool exactValid = false;
    size_t exactCount = 0;
    uint64_t exactFirst[kFirstBits / 64] = {};
    uint64_t exactLengths = 0;
    static size_t LengthBit(size_t length) { return length < 63 ? length : 63; }
    bool MayBeExact(std::wstring_view w) const
    {
        if (w.empty())
            return true;
        const size_t f = static_cast<uint32_t>(w[0]) % kFirstBits;
        return (exactLengths >> LengthBit(w.size()) & 1u) && (exactFirst[f / 64] >> (f % 64) & 1u);
    }
    void clear();
};

// The context work file: one record per citation, lines of UTF-8 ended by
// LF, written in order and read back by offset. Every write is checked; a
// failure is kept until the file is opened again.
class ContextWorkFile {
public:
    bool OpenForWriting(const wxString& path);
    bool IsWriting() const { return m_writing; }
    // Byte offset at which the next line will start.
    int64_t Offset() const { return m_offset; }
    bool WriteLine(const wxString& line);
    // Flushes and closes; false when any write failed.
    bool CloseWriting();
    bool OpenForReading();
    // Reads `count` lines starting at `offset`.
    bool ReadLines(int64_t offset, int count, wxArrayString& lines);
    void Close();
    bool Failed() const { return m_failed; }
    const wxString& Path() const { return m_path; }
    // "The context work file ... cannot be written" text for the user.
    wxString FailureMessage() const;

private:
    bool Fail();
    wxFFile m_file;
    wxString m_path;
    int64_t m_offset = 0;
    bool m_writing = false;
    bool m_failed = false;
    std::string m_buffer;
    std::string m_window;
    int64_t m_windowStart = 0;
    int64_t m_lastEnd = -1;
};
// --- end of sorting, keys, markup, work file --------------------------------
// --- builders -----------------------------------------------------------------

// What the concordance builders drive: the concordance symbol stream and the
// symbol ring with its pulling word pickers. The main window's stream and
// ring stand behind it; tests give a small one of their own. Positions move
// under the ring's wrap rule; every pull stores one symbol at the write
// cursor and advances both cursors.
class ConcordanceScan : public ConcordanceRing {
public:
    // Every slot cleared (text " ", code 19, rank 0, text 0, line 0,
    // reference " "), both cursors in the middle, the scanner program
    // loaded, the comment state and the current references cleared; letters
    // take their partner row while a run has `matchPartnerLetters` set.
    virtual void Prepare(bool matchPartnerLetters) = 0;
    // Opens text `textNumber` at `location`; false when it cannot be opened.
    virtual bool OpenText(const wxString& location, int32_t textNumber,
                          const wxString& encoding) = 0;
    // How far the reading of the open text has come (KPM::ReadMark); by
    // default a mark of no text, and the progress counts whole texts.
    virtual uint64_t ReadMark() const { return ~uint64_t(0); }
    // Starts the text just opened (first line read and scanned, the first
    // reference made) and fills the ring ahead, moving the write cursor only.
    virtual void StartAndFillAhead() = 0;
    // The start cursor: where reading begins.
    virtual int64_t StartCursor() const = 0;
    virtual int64_t WriteCursor() const = 0;
    // One symbol into the slot at the write cursor; both cursors advance.
    virtual void Pull() = 0;
    // The pulling pickers.
    virtual void IgnoreSeparators(int64_t& position) = 0;
    virtual void PickoutWord0(int64_t& position, wxString& word) = 0;
    // The same word as plain characters, valid until the next pick.
    virtual std::wstring_view PickoutWordView(int64_t& position)
    {
        PickoutWord0(position, m_viewWord);
        return std::wstring_view(m_viewWord.wc_str(), m_viewWord.length());
    }
    virtual void GetAllWordsUptoEndOfLine(int64_t& position, wxArrayString& words,
                                          Int64Array& positions) = 0;
    // IgnoreSeparators and PickoutWordView, their pulls owed until
    // PayPulls (or until the position reaches the write cursor): the ring
    // ahead of the position and the cursors are as the pulling pickers
    // leave them only after PayPulls. By default they pull.
    virtual void IgnoreSeparatorsOwing(int64_t& position) { IgnoreSeparators(position); }
    virtual std::wstring_view PickoutWordViewOwing(int64_t& position)
    {
        return PickoutWordView(position);
    }
    // PickoutWordViewOwing for a key lookup that only words beginning with
    // one of the characters in `firstBits` can pass (see
    // LookupTableIndex::exactFirst; none: all can): `passed` false when the
    // word cannot, and then its text is not made. By default every word is
    // made and passes.
    virtual std::wstring_view PickoutKeyCandidateOwing(int64_t& position, const uint64_t* firstBits,
                                                       bool& passed)
    {
        (void)firstBits;
        passed = true;
        return PickoutWordViewOwing(position);
    }
    // From a word's start, passes words that PickoutKeyCandidateOwing would
    // not let pass, with the blanks and breaks after them, as far as it
    // knows them without making their texts; true when it passed any. By
    // default it passes none.
    virtual bool PassDroppedWordsOwing(int64_t& position, const uint64_t* firstBits)
    {
        (void)position;
        (void)firstBits;
        return false;
    }
    virtual void PayPulls() {}
    // The picker that reads ahead without pulling.
    virtual void PickoutWordForward(int64_t& position, wxString& word) = 0;

private:
    wxString m_viewWord;
};
// The main window's concordance symbol stream and symbol ring behind the
// builders' interface.
class MyFrameCore;
class FrameConcordanceScan : public ConcordanceScan {
public:
    explicit FrameConcordanceScan(MyFrameCore* frame) : m_frame(frame) {}
    int64_t SlotCount() const override;
    const wxString& SlotText(int64_t slot) const override;
    size_t SlotLength(int64_t slot) const override;
    void AppendSlotText(int64_t slot, wxString& out) const override;
    bool Arrays(SlotArrays& out) const override;
    int64_t SlotCode(int64_t slot) const override;
    int64_t SlotRank(int64_t slot) const override;
    int64_t SlotFileNumber(int64_t slot) const override;
    int64_t SlotLine(int64_t slot) const override;
    const wxString& SlotReference(int64_t slot) const override;
    uint64_t SlotReferenceStamp(int64_t slot) const override;
    int64_t SlotPosition(int64_t slot) const override;
    int64_t SlotLineNumber(int64_t slot) const override;
    void PickoutWordForward2(int64_t& position, int64_t end, wxString& word,
                             wxString& written) override;
    bool MatchPartnerLetters() const override;
    int64_t PartnerRow(int64_t row) const override;
    void LengthOfReferences(const wxString& reference, int32_t& valueLength,
                            int32_t& itemCount) const override;
    void Prepare(bool matchPartnerLetters) override;
    bool OpenText(const wxString& location, int32_t textNumber,
                  const wxString& encoding) override;
    uint64_t ReadMark() const override;
    void StartAndFillAhead() override;
    int64_t StartCursor() const override;
    int64_t WriteCursor() const override;
    void Pull() override;
    void IgnoreSeparators(int64_t& position) override;
    void PickoutWord0(int64_t& position, wxString& word) override;
    std::wstring_view PickoutWordView(int64_t& position) override;
    void IgnoreSeparatorsOwing(int64_t& position) override;
    std::wstring_view PickoutWordViewOwing(int64_t& position) override;
    std::wstring_view PickoutKeyCandidateOwing(int64_t& position, const uint64_t* firstBits,
                                               bool& passed) override;
    bool PassDroppedWordsOwing(int64_t& position, const uint64_t* firstBits) override;
    void PayPulls() override;
    void GetAllWordsUptoEndOfLine(int64_t& position, wxArrayString& words,
                                  Int64Array& positions) override;
    void PickoutWordForward(int64_t& position, wxString& word) override;

private:
    MyFrameCore* m_frame;
    wxString m_lineText;
};
// --- end of builders ------------------------------------------------------------
