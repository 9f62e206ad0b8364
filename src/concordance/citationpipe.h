// The citations a concordance scan finds, with the ring slots their cuts
// read copied out, handed in batches to threads of their own that cut the
// contexts and write the records, so the scan goes on meanwhile.
#pragma once

#include <wx/string.h>

#include "concordance/citationstore.h"
#include "core/spinwait.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The slots of some citations' windows, one after the other. A slot is a
// character (>= 0), no text (kNoText) or text `texts[kFirstText - ch]`.
struct CitationWindows {
    static constexpr int32_t kNoText = -2;
    static constexpr int32_t kFirstText = -3;
    struct Item {
        int32_t number = 0;
        // The window is slots [first, end); the citation's own slot is key.
        uint32_t first = 0, key = 0, end = 0;
        // Its reference: an entry of `references`.
        uint32_t reference = 0;
        // The copy holds the slots the contexts can reach, not the
        // contexts' own window: they are measured on it.
        bool measure = false;
        // A line citation's line (ConcordanceRing::SlotLineNumber), -1 for
        // none known.
        int64_t line = -1;
    };
    std::vector<Item> items;
    std::vector<int32_t> ch;
    std::vector<int16_t> code;
    std::vector<int32_t> rank;
    // Which of the slots' codes and ranks the cuts read and the copies
    // take (their texts always): a line reads neither, a KWIC in the
    // order of its occurrences no rank, in left order only the ranks before
    // the key, in right order only those from the key on.
    struct Parts {
        bool codes = true, ranksBefore = true, ranksFrom = true;
    } parts;
    std::vector<std::wstring> texts;
    // The references of the items, a new entry only when it changes; the
    // first ReferenceCount() are in use (the others keep their buffers for
    // the next batch, so a batch costs no allocation once warm).
    std::vector<std::wstring> references;
    size_t ReferenceCount() const { return m_references; }

    // What the batch's cuts gave, kept with it until it is handed on in
    // order: its records encoded, each item's record's place among them,
    // its items' order keys, the widest reference.
    struct Cuts {
        std::string records;
        std::vector<uint64_t> places;
        ContextOrderKeys orderKeys;
        int32_t referenceWidth = 0;
        void Clear()
        {
            records.clear();
            places.clear();
            orderKeys.Reset();
            referenceWidth = 0;
        }
    } cuts;

    // The ring position (ConcordanceRing::SlotPosition) of the key of the
    // last item when it was copied as the slots its contexts can reach,
    // the last slots copied: a window that overlaps it copies only the
    // slots after it. -1: none (the slots copied last are not such a
    // window's).
    int64_t lastKeyPosition = -1;
    // The ring positions [lineFrom, lineTo) of the line the last item
    // copied, a line window, is; its slots the last copied. A citation
    // within it shares them. lineFrom -1: none.
    int64_t lineFrom = -1, lineTo = -1;
    // The slots in use: the arrays may be longer.
    size_t Slots() const { return m_slots; }
    // Room for `count` more slots; returns the first.
    size_t Grow(size_t count)
    {
        const size_t at = m_slots;
        m_slots += count;
        if (ch.size() < m_slots) {
            const size_t size = std::max(m_slots, 2 * ch.size());
            ch.resize(size);
            code.resize(size);
            rank.resize(size);
        }
        // The batch's arrays were last read on the cuts thread: as many
        // slots after these as they take are asked for, to be written.
        const size_t ahead = std::min(count, ch.size() - m_slots);
        const bool ranks = parts.ranksBefore || parts.ranksFrom;
        for (size_t k = 0; k < ahead; k += 16) {
            __builtin_prefetch(ch.data() + m_slots + k, 1);
            if (ranks)
                __builtin_prefetch(rank.data() + m_slots + k, 1);
            if (parts.codes && k % 32 == 0)
                __builtin_prefetch(code.data() + m_slots + k, 1);
        }
        if (items.size() + 3 < items.capacity())
            __builtin_prefetch(items.data() + items.size() + 3, 1);
        return at;
    }
    void Clear();
    // Drops the slots from `slots` on (and the texts they hold).
    void Truncate(size_t slots);
    // The item's reference, entered unless it is the one before.
    uint32_t Reference(const wxString& reference);
    // The same, where `stamp` tells the ring's references apart (0: it
    // does not): the one before when the stamp is its stamp, else a new
    // entry, whatever its text (the entries are not compared).
    uint32_t Reference(const wxString& reference, uint64_t stamp)
    {
        if (stamp == 0) {
            m_lastStamp = 0;
            return Reference(reference);
        }
        if (m_references == 0 || stamp != m_lastStamp) {
            if (m_references == references.size())
                references.emplace_back();
            references[m_references++].assign(reference.wc_str(), reference.length());
            m_lastStamp = stamp;
        }
        return static_cast<uint32_t>(m_references - 1);
    }
    const std::wstring& ReferenceOf(const Item& item) const { return references[item.reference]; }
    // How many of slots [from, to) have no text: eight at a time are passed
    // when none of them is below 0 (most hold a character).
    size_t CountNoText(size_t from, size_t to) const
    {
        const int32_t* const c = ch.data();
        size_t n = 0, x = from;
        for (; x + 8 <= to; x += 8) {
            uint64_t a, b, d, e;
            std::memcpy(&a, c + x, 8);
            std::memcpy(&b, c + x + 2, 8);
            std::memcpy(&d, c + x + 4, 8);
            std::memcpy(&e, c + x + 6, 8);
            if (((a | b | d | e) & 0x8000000080000000u) == 0)
                continue;
            for (size_t k = x; k < x + 8; ++k)
                n += c[k] == kNoText;
        }
        for (; x < to; ++x)
            n += c[x] == kNoText;
        return n;
    }
    // A slot's code, rank and text length, as the ring's readers give them.
    int64_t Code(int64_t x) const { return code[static_cast<size_t>(x)]; }
    int64_t Rank(int64_t x) const { return rank[static_cast<size_t>(x)]; }
    size_t Length(int64_t x) const
    {
        const int32_t c = ch[static_cast<size_t>(x)];
        return c >= 0 ? 1 : c == kNoText ? 0 : texts[static_cast<size_t>(kFirstText - c)].length();
    }
    // Slots [from, to) escaped as the context writers escape them.
    void AppendEscaped(int64_t from, int64_t to, std::wstring& out) const;

private:
    size_t m_slots = 0;
    size_t m_references = 0;
    uint64_t m_lastStamp = 0;
};

// Steps through the copied slots of one window: no ring, so no wrap.
struct LinearSteps {
    // A walk on a copy ends within it before this.
    int64_t reach = INT64_MAX / 4;
    int64_t Next(int64_t x) const { return x + 1; }
    int64_t Prev(int64_t x) const { return x - 1; }
    int64_t Distance(int64_t a, int64_t b) const { return b - a; }
};

// Batches through `cut`, on threads of their own each a batch at a time (so
// `cut` may touch nothing but its batch), then in order through `work` (or
// both at once, when no thread can be started). A failed batch makes every
// later one dropped.
class CitationPipe {
public:
    using Work = std::function<bool(CitationWindows&)>;
    // A batch is handed on once it holds this many citations or slots.
    static constexpr size_t kBatchItems = 1024;
    static constexpr size_t kBatchSlots = size_t{1} << 17;

    static constexpr size_t kCutters = 2;
    // Batches that may wait to be cut: enough for the scan to go on while
    // the keys' arrays grow (a copy of tens of megabytes).
    static constexpr size_t kWaiting = 16;
    // Every batch copies `parts` of its slots. Without `cut`, one thread
    // does the work.
    explicit CitationPipe(Work work, CitationWindows::Parts parts = {}, Work cut = nullptr);
    ~CitationPipe();
    CitationPipe(const CitationPipe&) = delete;
    CitationPipe& operator=(const CitationPipe&) = delete;

    // The batch the scan fills.
    CitationWindows& Filling() { return *m_filling; }
    // Hands the filling batch on when it is full.
    void SubmitIfFull()
    {
        if (m_filling->items.size() >= kBatchItems || m_filling->Slots() >= kBatchSlots)
            Submit();
    }
    void Submit();
    // Hands on the rest and waits until every batch is done; false when one
    // failed.
    bool Finish();
    bool Failed() const { return m_failed.load(std::memory_order_relaxed); }

private:
    void Run();
    static bool Do(const Work& work, CitationWindows& batch);
    // The batch's work, in its turn; `cut` whether its cut went well.
    void WorkInTurn(CitationWindows& batch, bool cut);
    bool Started() const { return m_threads[0].joinable(); }
    Work m_work, m_cut;
    std::mutex m_mutex;
    // m_turn: a cut batch waits for its turn to be worked.
    std::condition_variable m_wake, m_room, m_turn;
    // Told with every notice: a thread looks for it a while before it
    // sleeps. The scan does not wake the cutters for each batch (a batch
    // comes a millisecond or so after the one before): they look again
    // every kCutterPoll.
    tvlsync::Events m_events;
    static constexpr std::chrono::microseconds kScanSpin{100}, kCutterSpin{200},
        kCutterPoll{250}, kTurnSpin{200};
    std::deque<std::unique_ptr<CitationWindows>> m_queue, m_free;
    std::unique_ptr<CitationWindows> m_filling;
    CitationWindows::Parts m_parts;
    // Batches taken from the queue, and worked, so far.
    uint64_t m_taken = 0, m_worked = 0;
    bool m_closing = false;
    bool m_finished = false;
    std::atomic<bool> m_failed{false};
    std::thread m_threads[kCutters];
};
