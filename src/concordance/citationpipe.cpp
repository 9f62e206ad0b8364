// Citation windows and the thread that cuts them.
#include "concordance/citationpipe.h"

#include "concordance/ringreader.h"

#include <cstring>
#include <system_error>

void CitationWindows::Clear()
{
    // The arrays keep their size for the next batch.
    items.clear();
    m_slots = 0;
    lastKeyPosition = lineFrom = -1;
    texts.clear();
    m_references = 0;
    cuts.Clear();
}

void CitationWindows::Truncate(size_t slots)
{
    lastKeyPosition = lineFrom = -1;
    if (slots >= m_slots)
        return;
    // The texts of the dropped slots are the last ones entered.
    size_t keep = texts.size();
    for (size_t x = slots; x < m_slots; ++x)
        if (ch[x] <= kFirstText)
            keep = std::min(keep, static_cast<size_t>(kFirstText - ch[x]));
    texts.resize(keep);
    m_slots = slots;
}

uint32_t CitationWindows::Reference(const wxString& reference)
{
    const std::wstring_view r(reference.wc_str(), reference.length());
    if (m_references == 0 || references[m_references - 1] != r) {
        if (m_references == references.size())
            references.emplace_back();
        references[m_references++].assign(r.data(), r.size());
    }
    return static_cast<uint32_t>(m_references - 1);
}

void CitationWindows::AppendEscaped(int64_t from, int64_t to, std::wstring& out) const
{
    if (to <= from)
        return;
    out.reserve(out.size() + static_cast<size_t>(to - from) + 16);
    auto textOf = [this](int64_t x) -> const std::wstring& {
        return texts[static_cast<size_t>(kFirstText - ch[static_cast<size_t>(x)])];
    };
    if constexpr (sizeof(wchar_t) != sizeof(int32_t)) {
        tvlring::AppendEscapedSlots(ch.data(), from, static_cast<size_t>(to - from), out,
                                    [](int64_t x) { return x + 1; }, textOf);
        return;
    }
    // The slots follow each other: a run of characters that stand for
    // themselves is copied as it stands (a character is its code point, as
    // a wchar_t is), then the one that ends it escaped.
    const int32_t* const slots = ch.data();
    int64_t x = from;
    while (x < to) {
        // (Small letters and blanks, most of a text in the Latin script,
        // are told first.)
        int64_t end = x;
        while (end < to) {
            const int32_t c = slots[end];
            if (static_cast<uint32_t>(c - 'a') >= 26 && c != ' ' &&
                !MyFrameCore::StandsForItselfInXml(c))
                break;
            ++end;
        }
        if (end > x) {
            const size_t at = out.size(), n = static_cast<size_t>(end - x);
            out.append(n, L' ');
            std::memcpy(&out[at], slots + x, n * sizeof(wchar_t));
        }
        if (end == to)
            break;
        const int32_t c = slots[end];
        if (c >= 0)
            MyFrameCore::AppendCharToXMLwithSpace(out, static_cast<uint32_t>(c));
        else if (c != kNoText)
            tvlring::AppendAllEscaped(textOf(end), out);
        x = end + 1;
    }
}

CitationPipe::CitationPipe(Work work, CitationWindows::Parts parts, Work cut)
    : m_work(std::move(work)), m_cut(std::move(cut)),
      m_filling(std::make_unique<CitationWindows>()), m_parts(parts)
{
    m_filling->parts = parts;
    // Without a cut of their own the batches are worked one at a time, on
    // one thread.
    const size_t threads = m_cut ? kCutters : 1;
    for (size_t k = 0; k < threads; ++k) {
        try {
            m_threads[k] = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread (or fewer): every batch is done as it is handed on,
            // or by the threads there are.
            break;
        }
    }
}

CitationPipe::~CitationPipe()
{
    Finish();
}

bool CitationPipe::Do(const Work& work, CitationWindows& batch)
{
    try {
        return work(batch);
    } catch (...) {
        return false;
    }
}

void CitationPipe::WorkInTurn(CitationWindows& batch, bool cut)
{
    // (In order: a failure is told here, so the batches before a failed
    // one are all worked.)
    if (m_failed.load(std::memory_order_relaxed))
        return;
    if (!cut || !Do(m_work, batch))
        m_failed.store(true, std::memory_order_relaxed);
}

void CitationPipe::Submit()
{
    if (m_filling->items.empty())
        return;
    if (!Started()) {
        if (!Failed())
            WorkInTurn(*m_filling, !m_cut || Do(m_cut, *m_filling));
        m_filling->Clear();
        return;
    }
    std::unique_ptr<CitationWindows> next;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A few batches wait at most: the scan may not run far ahead.
        tvlsync::SpinThenWait(lock, m_room, m_events, kScanSpin,
                              [this] { return m_queue.size() < kWaiting; });
        m_queue.push_back(std::move(m_filling));
        if (!m_free.empty()) {
            next = std::move(m_free.back());
            m_free.pop_back();
        }
    }
    m_events.Tell();
    m_filling = next ? std::move(next) : std::make_unique<CitationWindows>();
    m_filling->parts = m_parts;
}

void CitationPipe::Run()
{
    for (;;) {
        std::unique_ptr<CitationWindows> batch;
        uint64_t number = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            tvlsync::SpinThenWait(
                lock, m_wake, m_events, kCutterSpin,
                [this] { return !m_queue.empty() || m_closing; }, kCutterPoll);
            if (m_queue.empty())
                return;
            batch = std::move(m_queue.front());
            m_queue.pop_front();
            number = m_taken++;
        }
        m_events.Tell();
        m_room.notify_one();
        // (Nothing is cut after a failure: it would be dropped.)
        const bool cut = !Failed() && (!m_cut || Do(m_cut, *batch));
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            tvlsync::SpinThenWait(lock, m_turn, m_events, kTurnSpin,
                                  [&] { return m_worked == number; });
        }
        WorkInTurn(*batch, cut);
        batch->Clear();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_worked;
            m_free.push_back(std::move(batch));
        }
        m_events.Tell();
        m_turn.notify_all();
    }
}

bool CitationPipe::Finish()
{
    if (m_finished)
        return !Failed();
    m_finished = true;
    Submit();
    if (Started()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closing = true;
        }
        m_events.Tell();
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
    }
    return !Failed();
}
