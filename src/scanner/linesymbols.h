// One physical line of a text as the concordance stream's scanner leaves
// it, and the thread that reads and scans the lines of a text ahead.
#pragma once

#include <wx/string.h>

#include "core/spinwait.h"
#include "core/tvlcommon.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class KPM;

// Which words an exact key list can hold, told by the length and the first
// and last characters of a word's form as the key-list picker makes it
// (each symbol's character when letters are matched as written, else its
// row's form, or its character for a rank of no row): a word whose length
// and ends no key has is no key. Only on a line where every form is one
// character (no symbol ignored, none of a row whose form has another
// length): then a word's form has one character a symbol.
struct KeyFormFilter {
    // The forms: the characters themselves, or rowForms[rank / 10 - 1].
    bool written = false;
    std::vector<int32_t> rowForms;
    // Unless written, by rank: the form of the rank's row, kLong for a
    // form of another length than one, kOwn for the symbol's own character
    // (no row); a rank beyond them has no row.
    static constexpr int32_t kLong = -1, kOwn = -2;
    std::vector<int32_t> rankForms;
    bool anyLong = false;
    // One bit a (length, first, last), as Bit gives it.
    std::vector<uint64_t> bits;
    int shift = 64;
    uint64_t Bit(uint64_t length, uint32_t first, uint32_t last) const
    {
        const uint64_t h = ((length * 0x9E3779B97F4A7C15ull) ^ first) * 0xD6E8FEB86659FD93ull ^ last;
        return (h * 0x9E3779B97F4A7C15ull) >> shift;
    }
    // Bits for the keys (at least 16 a key), and rankForms.
    void SetKeys(const std::vector<std::wstring>& keys);
    bool MayBeKey(uint64_t length, uint32_t first, uint32_t last) const
    {
        const uint64_t b = Bit(length, first, last);
        return (bits[b / 64] >> (b % 64) & 1u) != 0;
    }
};

// The current physical line, one entry per symbol; `count` entries in use.
// A symbol's text is its one character (`ch`), or where it stands in the
// line (`from`, `length`, cells as the scanner numbers them), or, with
// length -1, extra[from] (the end-of-line text, a forced space); nothing is
// copied until the symbol is read. `from` and `length` are written only for
// a symbol without `ch`.
struct LineSymbols {
    std::vector<int32_t> from, length;
    std::vector<int32_t> rank;
    std::vector<int16_t> code; // (every code the scanner gives fits)
    // The character of a symbol of one character of the line, kEmpty for
    // one of no text in the line, else -1.
    std::vector<int32_t> ch;
    static constexpr int32_t kEmpty = -2;
    // For each symbol, the first at or after it that is not plain (one
    // character with a code of the scan's plain codes): symbols [i,
    // plainEnd[i]) go into the ring as they stand.
    std::vector<int32_t> plainEnd;
    // For a word symbol among the plain ones, the symbols of the word the
    // pickers would take from it, when the word and what ends it are all
    // plain symbols (so their codes reach the ring as they stand); else 0.
    // At most 255.
    std::vector<uint8_t> wordLength;
    // With a key filter, from a plain symbol that begins a word or is a
    // blank: how many symbols the key-list scan may pass, a word that no
    // key is (its length known) and the blanks after it at a time, up to
    // 255 and within the run of plain symbols; else 0.
    std::vector<uint8_t> stretch;
    // How the pickers end a word: after a symbol of kEndsAfter; before a
    // symbol that is not of kGoesOn.
    static constexpr uint32_t kEndsAfter = 1u << CODE_UNIQUE | 1u << CODE_DLEFT;
    static constexpr uint32_t kGoesOn = 1u << CODE_ALPHA | 1u << CODE_DEFERRED |
                                        1u << CODE_DLEFT | 1u << CODE_IGNORE |
                                        1u << CODE_LIGATURE;
    // The line's number and text, the same for all its symbols.
    int64_t line = 0;
    int32_t file = 0;
    std::vector<wxString> extra;
    size_t count = 0, extraCount = 0;
    // The line's characters: cells[k] is the scanner's cell cellsFrom + k;
    // none when every symbol is read from `ch` or `extra`.
    std::vector<int32_t> cells;
    int32_t cellsFrom = 0;
    // The code of the line's last symbol (an end of line or of the text).
    int64_t lastCode = 0;
    // The line is a piece of a line too long for the scanner's cells, and
    // the next piece goes on with it: its end is no line end of the text
    // (no end-of-line mark, and the next piece keeps its number).
    bool goesOn = false;
    // What the scanner said while it read the line, to be shown with it.
    std::vector<wxString> messages;

    const int32_t* Cells(int32_t at) const { return cells.data() + (at - cellsFrom); }
    // Exchanges the two records' contents, buffers and all.
    void Swap(LineSymbols& o) noexcept
    {
        from.swap(o.from);
        length.swap(o.length);
        rank.swap(o.rank);
        code.swap(o.code);
        ch.swap(o.ch);
        plainEnd.swap(o.plainEnd);
        wordLength.swap(o.wordLength);
        stretch.swap(o.stretch);
        std::swap(line, o.line);
        std::swap(file, o.file);
        extra.swap(o.extra);
        std::swap(count, o.count);
        std::swap(extraCount, o.extraCount);
        cells.swap(o.cells);
        std::swap(cellsFrom, o.cellsFrom);
        std::swap(lastCode, o.lastCode);
        std::swap(goesOn, o.goesOn);
        messages.swap(o.messages);
    }
    // Scans the line `scanner` holds into this record (reading on when it
    // holds only the 0 that ends its input); `plainCodes` as
    // KPM::TakeRememberedRun takes them; `filter` (if any) for `stretch`.
    // The same as ScanSymbols, then MarkRuns.
    void Scan(KPM& scanner, const wxString& eolText, uint32_t plainCodes,
              const KeyFormFilter* filter = nullptr);
    // The symbols alone: `plainEnd`, `wordLength` and `stretch` are left to
    // MarkRuns (their room is made).
    void ScanSymbols(KPM& scanner, const wxString& eolText, uint32_t plainCodes);
    // `plainEnd`, `wordLength` and `stretch` from the symbols; needs no
    // scanner.
    void MarkRuns(uint32_t plainCodes, const KeyFormFilter* filter) noexcept;

private:
    // `stretch` for `filter`, from the line's symbols and their plainEnd and
    // wordLength (m_steps has room for every symbol).
    void MarkStretches(const KeyFormFilter& filter, uint32_t plainCodes) noexcept;
    wxString m_other;
    std::vector<uint32_t> m_steps;
};

// Reads and scans the lines of the text open in a scanner on a thread of
// its own, a few batches ahead, until the line that ends the text; a second
// thread marks the runs of each batch (LineSymbols::MarkRuns) on its way to
// the taker. While it runs nothing else may use the scanner.
class LinePrefetch {
public:
    LinePrefetch(KPM& scanner, const wxString& eolText, uint32_t plainCodes,
                 std::shared_ptr<const KeyFormFilter> filter = nullptr);
    ~LinePrefetch();
    LinePrefetch(const LinePrefetch&) = delete;
    LinePrefetch& operator=(const LinePrefetch&) = delete;

    // The next line, to be read in place until the next is taken (or the
    // reading stops); none once the text's last line was taken.
    LineSymbols* Take();
    // Ends the thread (it may have read lines not taken).
    void Stop();
    bool Started() const { return m_thread.joinable(); }

private:
    struct Batch {
        std::vector<LineSymbols> lines;
        size_t count = 0;
        uint64_t number = 0; // in the order read
    };
    static constexpr size_t kBatchLines = 128;
    // Two threads mark the runs, each a batch at a time: marking costs as
    // much as reading.
    static constexpr size_t kMarkers = 2;
    void Run();
    void RunMarker();
    // Batches read and not yet taken (the lock held).
    size_t InFlight() const
    {
        return m_queue.size() + m_scanned.size() + m_marked.size() + m_marking;
    }
    KPM& m_scanner;
    wxString m_eol;
    uint32_t m_plainCodes;
    std::shared_ptr<const KeyFormFilter> m_filter;
    std::mutex m_mutex;
    std::condition_variable m_ready, m_room, m_marks;
    // Told with the notices to the markers and to the taker: they look for
    // them a while before they sleep.
    tvlsync::Events m_markEvents, m_takeEvents;
    // Read batches wait in m_scanned for their runs, then in m_queue for
    // the taker; a batch marked before the one read before it waits in
    // m_marked for its turn.
    std::deque<std::unique_ptr<Batch>> m_scanned, m_queue, m_free;
    std::vector<std::unique_ptr<Batch>> m_marked;
    uint64_t m_numbered = 0, m_queued = 0;
    size_t m_marking = 0, m_markersRunning = 0;
    // The taker's own: on a cache line of their own, which the other
    // threads' writes to the lock and the queues do not take away.
    alignas(64) std::unique_ptr<Batch> m_taking;
    size_t m_next = 0;
    alignas(64) char m_takerEnd = 0;
    // m_read: the reader gives no more batches; m_ended: nor the marker.
    bool m_stop = false, m_read = false, m_ended = false;
    // Whether the reader marks the runs itself (no second thread).
    bool m_marksOnReader = false;
    // Whether the reader is filling the queue up to kAhead batches; once
    // full it sleeps until no more than kLow are left, so it is woken once
    // for several batches rather than for each.
    bool m_filling = true;
    static constexpr size_t kAhead = 12, kLow = 6;
    // How long the taker and a marker look for a batch before they sleep.
    static constexpr std::chrono::microseconds kTakerSpin{100}, kMarkerSpin{200},
        kReaderPoll{200};
    std::thread m_thread, m_markers[kMarkers];
};
