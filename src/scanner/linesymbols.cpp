// A text's physical lines as the concordance stream's scanner leaves them,
// and the thread that reads and scans them ahead.
#include "scanner/linesymbols.h"

#include "core/tvlcommon.h"
#include "scanner/kpm.h"

#include <algorithm>
#include <system_error>

void KeyFormFilter::SetKeys(const std::vector<std::wstring>& keys)
{
    rankForms.clear();
    anyLong = false;
    if (!written) {
        rankForms.assign((rowForms.size() + 1) * 10, kOwn);
        for (size_t rank = 10; rank < rankForms.size(); ++rank) {
            const int32_t form = rowForms[rank / 10 - 1];
            rankForms[rank] = form >= 0 ? form : kLong;
            anyLong = anyLong || form < 0;
        }
    }
    int b = 12;
    while (b < 24 && (size_t{1} << b) < 16 * keys.size())
        ++b;
    shift = 64 - b;
    bits.assign((size_t{1} << b) / 64, 0);
    for (const std::wstring& key : keys) {
        if (key.empty())
            continue;
        const uint64_t at = Bit(key.size(), static_cast<uint32_t>(key.front()),
                                static_cast<uint32_t>(key.back()));
        bits[at / 64] |= uint64_t{1} << (at % 64);
    }
}

namespace {

// LineSymbols::stretch of a line of n symbols: its blanks and words from
// the front (a word a step), then each stretch from the back.
template <bool kWritten>
void MarkStretchesWith(const KeyFormFilter& filter, size_t n, const int16_t* __restrict codes,
                       const int32_t* __restrict chars, const int32_t* __restrict ranks,
                       const int32_t* __restrict ends, const uint8_t* __restrict lengths,
                       uint8_t* __restrict stretches, uint32_t plainCodes,
                       std::vector<uint32_t>& stepBuffer)
{
    constexpr uint32_t blanks = 1u << CODE_SPACE | 1u << CODE_BREAKWORD;
    constexpr uint32_t wordStarts = 1u << CODE_ALPHA | 1u << CODE_UNIQUE | 1u << CODE_DEFERRED |
                                    1u << CODE_DLEFT | 1u << CODE_DRIGHT | 1u << CODE_LIGATURE;
    constexpr uint32_t words = wordStarts | 1u << CODE_IGNORE;
    auto codeBit = [&](size_t k) {
        const uint32_t t = static_cast<uint32_t>(codes[k]);
        return t < 32 ? 1u << t : 0u;
    };
    const int32_t* __restrict const rankForms = filter.rankForms.data();
    const size_t formRanks = filter.rankForms.size();
    const bool anyLong = filter.anyLong;
    // A symbol's form as the picker makes it (negative: not one character).
    auto formOf = [&](size_t k) {
        if (kWritten)
            return chars[k];
        const size_t r = static_cast<uint32_t>(ranks[k]);
        const int32_t f = r < formRanks ? rankForms[r] : KeyFormFilter::kOwn;
        return f == KeyFormFilter::kOwn ? chars[k] : f;
    };
    std::fill_n(stretches, n, uint8_t{0});
    // The steps that may be passed: where each starts, and its length (a
    // blank, or a word that no key is).
    if (stepBuffer.size() < n)
        stepBuffer.resize(n);
    uint32_t* __restrict const steps = stepBuffer.data();
    size_t count = 0;
    for (size_t k = 0; k < n;) {
        const uint32_t mine = codeBit(k);
        const uint32_t bit = static_cast<size_t>(ends[k]) > k ? mine & plainCodes : 0;
        if (bit & blanks) {
            steps[count++] = static_cast<uint32_t>(k) << 8 | 1u;
            ++k;
            continue;
        }
        if (!(mine & words)) {
            ++k;
            continue;
        }
        const size_t known = lengths[k];
        if ((bit & wordStarts) && known > 0) {
            const int32_t first = formOf(k), last = formOf(k + known - 1);
            bool formed = first >= 0 && last >= 0;
            if (!kWritten && anyLong && formed) {
                // Its form has one character a symbol.
                for (size_t j = k + 1; j + 1 < k + known && formed; ++j)
                    formed = formOf(j) >= 0;
            }
            if (formed &&
                !filter.MayBeKey(known, static_cast<uint32_t>(first), static_cast<uint32_t>(last)))
                steps[count++] = static_cast<uint32_t>(k) << 8 | static_cast<uint32_t>(known);
            k += known;
            continue;
        }
        // A word whose length is not known: to its end, as the pickers
        // take it.
        size_t j = k + 1;
        for (uint32_t before = mine; j < n; ++j) {
            const uint32_t next = codeBit(j);
            if (!(before & words) || (before & LineSymbols::kEndsAfter) ||
                !(next & LineSymbols::kGoesOn))
                break;
            before = next;
        }
        k = j;
    }
    // From the back: a step and the steps right after it, up to 255.
    size_t following = n, passed = 0;
    for (size_t x = count; x-- > 0;) {
        const size_t at = steps[x] >> 8, own = steps[x] & 0xFF;
        size_t pass = own + (at + own == following ? passed : 0);
        if (pass > 255)
            pass = 0;
        stretches[at] = static_cast<uint8_t>(pass);
        following = at;
        passed = pass;
    }
}

} // namespace

void LineSymbols::MarkStretches(const KeyFormFilter& filter, uint32_t plainCodes) noexcept
{
    if (filter.written)
        MarkStretchesWith<true>(filter, count, code.data(), ch.data(), rank.data(),
                                plainEnd.data(), wordLength.data(), stretch.data(), plainCodes,
                                m_steps);
    else
        MarkStretchesWith<false>(filter, count, code.data(), ch.data(), rank.data(),
                                 plainEnd.data(), wordLength.data(), stretch.data(), plainCodes,
                                 m_steps);
}

void LineSymbols::ScanSymbols(KPM& scanner, const wxString& eolText, uint32_t plainCodes)
{
    // The 0 that closes the last line of an input stands alone on a line of
    // its own after a final line break (and in an empty input): that is no
    // line of the text, and the end of the input follows.
    if (scanner.lineEnd - scanner.inputStart == 1 && scanner.cells[scanner.inputStart] == 0)
        scanner.KPMlinein();
    LineSymbols& ls = *this;
    ls.count = 0;
    ls.extraCount = 0;
    ls.goesOn = scanner.LineGoesOn();
    // At most one symbol a character and the two of the line's end: room
    // for the whole line, so the table's runs are written without a check.
    const size_t room = static_cast<size_t>(std::max(0, scanner.lineEnd - scanner.readPos)) + 4;
    if (ls.from.size() < room) {
        ls.from.resize(room);
        ls.length.resize(room);
        ls.rank.resize(room);
        ls.code.resize(room);
        ls.ch.resize(room);
    }
    auto slot = [&](int64_t rank, int64_t code) {
        if (ls.count == ls.from.size()) {
            ls.from.push_back(0);
            ls.length.push_back(0);
            ls.rank.push_back(0);
            ls.code.push_back(0);
            ls.ch.push_back(0);
        }
        const size_t i = ls.count++;
        ls.rank[i] = static_cast<int32_t>(rank);
        ls.code[i] = static_cast<int16_t>(code);
        return i;
    };
    auto extra = [&](size_t i, const wxString& text) {
        if (ls.extraCount == ls.extra.size())
            ls.extra.emplace_back();
        ls.extra[ls.extraCount] = text;
        ls.from[i] = static_cast<int32_t>(ls.extraCount++);
        ls.length[i] = -1;
        ls.ch[i] = -1;
    };
    // The text a scanner gives for a symbol in place of the line's own.
    wxString& other = m_other;
    int64_t rank = 0;
    int64_t codetype = 0;
    const int32_t* const cells = scanner.cells.data();
    const int32_t lineStart = scanner.readPos;
    // Whether a symbol's text must be read from the line's characters.
    bool longer = false;
    for (;;) {
        // Most characters are symbols of their own with a plain code: a
        // run of them straight from the per-character table.
        if (ls.count < ls.from.size()) {
            const size_t n = scanner.TakeRememberedRun(ls.rank.data() + ls.count,
                                                       ls.code.data() + ls.count,
                                                       ls.ch.data() + ls.count,
                                                       ls.from.size() - ls.count, plainCodes);
            // (A symbol of one character is read from `ch`: its place in
            // the line is not written.)
            ls.count += n;
        }
        const int32_t at = scanner.readPos;
        bool isOther = false;
        scanner.KPMsymbolInLine(&rank, &codetype, isOther, other);
        const int32_t n = scanner.readPos - at;
        // A lone 0 (the end of the input) is no symbol.
        if (isOther ? (other.length() == 1 && other[0] == 0) : (n == 1 && cells[at] == 0))
            codetype = CODE_JUNK;
        if (codetype == CODE_JUNK)
            continue;
        if (codetype == CODE_ACTUAL_EOL && !ls.goesOn) {
            // The line end's mark, most often one character: read from `ch`
            // as the line's own are.
            const size_t e = slot(0, CODE_EOL);
            if (eolText.length() == 1)
                ls.ch[e] = static_cast<int32_t>(eolText[0].GetValue());
            else
                extra(e, eolText);
        }
        const size_t i = slot(rank, codetype);
        // The text stands in the line unless the scanner gave another (a
        // forced space reads as a blank).
        if (isOther) {
            extra(i, other);
        } else {
            ls.from[i] = at;
            ls.length[i] = n;
            ls.ch[i] = n == 1 ? cells[at] : n == 0 ? LineSymbols::kEmpty : -1;
            longer = longer || (n > 0 && ls.ch[i] < 0);
        }
        if (codetype >= CODE_ACTUAL_EOL)
            break;
    }
    lastCode = codetype;
    if (plainEnd.size() < ls.count || wordLength.size() < ls.count || stretch.size() < ls.count ||
        m_steps.size() < ls.count) {
        plainEnd.resize(ls.from.size());
        wordLength.resize(ls.from.size());
        stretch.resize(ls.from.size());
        m_steps.resize(ls.from.size());
    }
    // The line's characters, for the texts of symbols without a character
    // of their own (the cells after the line are the scanner's scratch).
    cellsFrom = lineStart;
    if (!longer) {
        this->cells.clear();
        return;
    }
    const size_t first = static_cast<size_t>(std::max(0, lineStart));
    const size_t last = std::min(scanner.cells.size(),
                                 static_cast<size_t>(std::max(scanner.lineEnd, lineStart)) + 1);
    this->cells.assign(scanner.cells.begin() + static_cast<std::ptrdiff_t>(first),
                 scanner.cells.begin() + static_cast<std::ptrdiff_t>(std::max(first, last)));
}

void LineSymbols::MarkRuns(uint32_t plainCodes, const KeyFormFilter* filter) noexcept
{
    LineSymbols& ls = *this;
    const int16_t* __restrict const codes = ls.code.data();
    const int32_t* __restrict const chars = ls.ch.data();
    int32_t* __restrict const ends = plainEnd.data();
    uint8_t* __restrict const lengths = wordLength.data();
    uint8_t* __restrict const stretches = stretch.data();
    int64_t wordEnd = -1;
    bool nextGoesOn = false;
    uint32_t seen = 0;
    for (size_t k = ls.count, end = ls.count; k-- > 0;) {
        const uint32_t t = static_cast<uint32_t>(codes[k]);
        const uint32_t bit = chars[k] >= 0 && t < 32 ? 1u << t & plainCodes : 0;
        if (bit == 0) {
            end = k;
            wordEnd = -1;
        } else if ((bit & kEndsAfter) != 0 || (k + 1 < end && !nextGoesOn)) {
            wordEnd = static_cast<int64_t>(k) + 1;
        } else if (k + 1 == end) {
            wordEnd = -1;
        }
        ends[k] = static_cast<int32_t>(end);
        const int64_t length = wordEnd - static_cast<int64_t>(k);
        lengths[k] = static_cast<uint8_t>(wordEnd >= 0 && length <= 255 ? length : 0);
        nextGoesOn = (bit & kGoesOn) != 0;
        seen |= bit;
    }
    // (An ignored symbol leaves its word's form shorter than the word.)
    if (filter && !(seen & 1u << CODE_IGNORE))
        MarkStretches(*filter, plainCodes);
    else
        std::fill_n(stretches, ls.count, uint8_t{0});
}

void LineSymbols::Scan(KPM& scanner, const wxString& eolText, uint32_t plainCodes,
                       const KeyFormFilter* filter)
{
    ScanSymbols(scanner, eolText, plainCodes);
    MarkRuns(plainCodes, filter);
}


LinePrefetch::LinePrefetch(KPM& scanner, const wxString& eolText, uint32_t plainCodes,
                           std::shared_ptr<const KeyFormFilter> filter)
    : m_scanner(scanner), m_eol(eolText), m_plainCodes(plainCodes), m_filter(std::move(filter))
{
    for (std::thread& marker : m_markers) {
        try {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_markersRunning;
            }
            marker = std::thread([this] { RunMarker(); });
        } catch (const std::system_error&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_markersRunning;
            break;
        }
    }
    // No marking thread: the reader marks.
    m_marksOnReader = !m_markers[0].joinable();
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread: the caller reads the lines itself.
        Stop();
    }
}

LinePrefetch::~LinePrefetch()
{
    Stop();
}

void LinePrefetch::Run()
{
    for (;;) {
        std::unique_ptr<Batch> batch;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // A few batches ahead at most.
            tvlsync::SpinThenWait(
                lock, m_room, m_takeEvents, std::chrono::microseconds(0),
                [this] { return m_stop || InFlight() < (m_filling ? kAhead : kLow); },
                kReaderPoll);
            if (m_stop)
                break;
            m_filling = true;
            if (!m_free.empty()) {
                batch = std::move(m_free.back());
                m_free.pop_back();
            }
        }
        if (!batch)
            batch = std::make_unique<Batch>();
        batch->count = 0;
        bool last = false;
        try {
            while (batch->count < kBatchLines && !last) {
                if (batch->lines.size() == batch->count)
                    batch->lines.emplace_back();
                LineSymbols& line = batch->lines[batch->count++];
                line.messages.clear();
                // What the scanner says goes with the line, shown when the
                // line is taken; the taker yields to the user.
                m_scanner.messageSink = &line.messages;
                m_scanner.KPMlinein();
                line.ScanSymbols(m_scanner, m_eol, m_plainCodes);
                if (m_marksOnReader)
                    line.MarkRuns(m_plainCodes, m_filter.get());
                m_scanner.messageSink = nullptr;
                last = line.lastCode != CODE_ACTUAL_EOL;
            }
        } catch (...) {
            // Out of memory: the text ends here, as a text that cannot be
            // read further.
            m_scanner.messageSink = nullptr;
            last = true;
            if (batch->count > 0) {
                LineSymbols& line = batch->lines[batch->count - 1];
                line.count = line.extraCount = 0;
                line.cells.clear();
                line.lastCode = CODE_ACTUAL_EOF;
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            batch->number = m_numbered++;
            (m_marksOnReader ? m_queue : m_scanned).push_back(std::move(batch));
            if (InFlight() >= kAhead)
                m_filling = false;
            if (last) {
                m_read = true;
                if (m_marksOnReader)
                    m_ended = true;
            }
        }
        (m_marksOnReader ? m_takeEvents : m_markEvents).Tell();
        if (last)
            m_takeEvents.Tell();
        if (m_marksOnReader)
            m_ready.notify_one();
        else if (last)
            m_marks.notify_all();
        else
            m_marks.notify_one();
        if (last)
            return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_read = true;
        if (m_marksOnReader)
            m_ended = true;
    }
    m_markEvents.Tell();
    m_takeEvents.Tell();
    if (m_marksOnReader)
        m_ready.notify_one();
    else
        m_marks.notify_all();
}

void LinePrefetch::RunMarker()
{
    for (;;) {
        std::unique_ptr<Batch> batch;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            tvlsync::SpinThenWait(lock, m_marks, m_markEvents, kMarkerSpin,
                                  [this] { return m_stop || !m_scanned.empty() || m_read; });
            if (m_stop || m_scanned.empty())
                break;
            batch = std::move(m_scanned.front());
            m_scanned.pop_front();
            ++m_marking;
        }
        for (size_t k = 0; k < batch->count; ++k)
            batch->lines[k].MarkRuns(m_plainCodes, m_filter.get());
        bool queued = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_marking;
            m_marked.push_back(std::move(batch));
            // The batches go to the taker in the order read.
            for (size_t k = 0; k < m_marked.size();) {
                if (m_marked[k]->number != m_queued) {
                    ++k;
                    continue;
                }
                m_queue.push_back(std::move(m_marked[k]));
                m_marked.erase(m_marked.begin() + static_cast<std::ptrdiff_t>(k));
                ++m_queued;
                queued = true;
                k = 0;
            }
        }
        if (queued) {
            m_takeEvents.Tell();
            m_ready.notify_one();
        }
    }
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The texts end for the taker when the last marker is done.
        last = --m_markersRunning == 0;
        if (last)
            m_ended = true;
    }
    if (last) {
        m_takeEvents.Tell();
        m_ready.notify_one();
    }
}

LineSymbols* LinePrefetch::Take()
{
    if (!m_taking || m_next >= m_taking->count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_taking) {
            // (Its last line is read out: the taker asks for the next.)
            m_free.push_back(std::move(m_taking));
        }
        tvlsync::SpinThenWait(lock, m_ready, m_takeEvents, kTakerSpin,
                              [this] { return !m_queue.empty() || m_ended || m_stop; });
        if (m_queue.empty())
            return nullptr;
        m_taking = std::move(m_queue.front());
        m_queue.pop_front();
        m_next = 0;
        for (size_t k = 0; k < 3 && k < m_taking->count; ++k)
            __builtin_prefetch(&m_taking->lines[k]);
        // The reader, asleep until the queue runs low, looks again every
        // kReaderPoll: it is woken only when none is left.
        if (InFlight() == 0)
            m_room.notify_one();
    }
    LineSymbols* const line = &m_taking->lines[m_next++];
    // The lines were written on the other threads. The record two after
    // this one is asked into this core's cache now, and the arrays of the
    // one after the next, whose record was asked for a line ago: reading
    // the addresses of the arrays from a record not yet here would wait for
    // it, and one line is too short a time for the arrays to come.
    auto ahead = [](const void* data, size_t bytes) {
        const char* p = static_cast<const char*>(data);
        for (size_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(p + at);
    };
    if (m_next + 2 < m_taking->count)
        ahead(&m_taking->lines[m_next + 2], sizeof(LineSymbols));
    if (m_next + 1 < m_taking->count) {
        const LineSymbols& next = m_taking->lines[m_next + 1];
        const size_t n = next.count;
        ahead(next.ch.data(), n * sizeof(int32_t));
        ahead(next.code.data(), n * sizeof(int16_t));
        ahead(next.rank.data(), n * sizeof(int32_t));
        ahead(next.plainEnd.data(), std::min(n, next.plainEnd.size()) * sizeof(int32_t));
        ahead(next.wordLength.data(), std::min(n, next.wordLength.size()));
        ahead(next.stretch.data(), std::min(n, next.stretch.size()));
        // Places are written only for the symbols without a character of
        // their own: those of the line's end at least.
        const size_t tail = n > 16 ? n - 16 : 0;
        ahead(next.from.data() + tail, (n - tail) * sizeof(int32_t));
        ahead(next.length.data() + tail, (n - tail) * sizeof(int32_t));
        ahead(next.cells.data(), next.cells.size() * sizeof(int32_t));
        ahead(next.extra.data(), next.extraCount * sizeof(wxString));
    }
    return line;
}

void LinePrefetch::Stop()
{
    const auto running = [](const std::thread& t) { return t.joinable(); };
    if (!m_thread.joinable() && std::none_of(std::begin(m_markers), std::end(m_markers), running))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_markEvents.Tell();
    m_takeEvents.Tell();
    m_room.notify_one();
    m_marks.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    for (std::thread& marker : m_markers)
        if (marker.joinable())
            marker.join();
}
