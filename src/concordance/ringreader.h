// Slot reads for the context writers, which walk every slot of every
// citation's contexts: in place through the ring's arrays when it has them
// (the main window's ring), else through its calls (the tests' rings).
#pragma once

#include "core/myframecore.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tvlring {

inline void AppendAllEscaped(const wchar_t* p, size_t n, std::wstring& out)
{
    for (size_t i = 0; i < n; ++i)
        MyFrameCore::AppendCharToXMLwithSpace(out, static_cast<uint32_t>(p[i]));
}
inline void AppendAllEscaped(const wxString& t, std::wstring& out)
{
    AppendAllEscaped(t.wc_str(), t.length(), out);
}
inline void AppendAllEscaped(const std::wstring& t, std::wstring& out)
{
    AppendAllEscaped(t.data(), t.size(), out);
}

// Slots `count` of them from `from` on (`next` steps), escaped as
// StringToXMLwithSpace escapes their texts: `ch` holds a slot's character,
// kNoText for none, any other negative value for a text `textOf` gives.
template <class Next, class TextOf>
void AppendEscapedSlots(const int32_t* ch, int64_t from, size_t count, std::wstring& out,
                        Next next, TextOf textOf)
{
    // Plain characters gather in a small buffer, appended a block at a time.
    wchar_t block[256];
    size_t n = 0;
    for (int64_t x = from; count > 0; --count, x = next(x)) {
        const int32_t c = ch[x];
        if (MyFrameCore::StandsForItselfInXml(c)) {
            block[n++] = static_cast<wchar_t>(c);
            if (n == sizeof block / sizeof block[0]) {
                out.append(block, n);
                n = 0;
            }
            continue;
        }
        out.append(block, n);
        n = 0;
        if (c >= 0)
            MyFrameCore::AppendCharToXMLwithSpace(out, static_cast<uint32_t>(c));
        else if (c != ConcordanceRing::SlotArrays::kNoText)
            AppendAllEscaped(textOf(x), out);
    }
    out.append(block, n);
}

} // namespace tvlring

class RingReader {
public:
    explicit RingReader(const ConcordanceRing& ring) : m_ring(ring)
    {
        m_direct = ring.Arrays(m_a);
    }
    int64_t Code(int64_t x) const { return m_direct ? m_a.code[x] : m_ring.SlotCode(x); }
    // The codes in place, or none when the ring has no arrays.
    const int16_t* Codes() const { return m_direct ? m_a.code : nullptr; }
    int64_t Rank(int64_t x) const { return m_direct ? m_a.rank[x] : m_ring.SlotRank(x); }
    size_t Length(int64_t x) const
    {
        if (!m_direct)
            return m_ring.SlotLength(x);
        const int32_t c = m_a.ch[x];
        return c >= 0 ? 1 : c == Arrays::kNoText ? 0 : m_a.text[x].length();
    }
    // The slot's text escaped as StringToXMLwithSpace escapes it.
    void AppendEscaped(int64_t x, std::wstring& out) const
    {
        if (m_direct) {
            const int32_t c = m_a.ch[x];
            if (c >= 0) {
                if (MyFrameCore::StandsForItselfInXml(c))
                    out += static_cast<wchar_t>(c);
                else
                    MyFrameCore::AppendCharToXMLwithSpace(out, static_cast<uint32_t>(c));
                return;
            }
            if (c == Arrays::kNoText)
                return;
            AppendAllEscaped(m_a.text[x], out);
            return;
        }
        AppendAllEscaped(m_ring.SlotText(x), out);
    }

    // Every slot from `from` on, `count` of them, escaped and appended to
    // `out`; `next` steps through the ring.
    template <class Next>
    void AppendEscapedRun(int64_t from, size_t count, std::wstring& out, Next next) const
    {
        if (!m_direct) {
            for (int64_t x = from; count > 0; --count, x = next(x))
                AppendEscaped(x, out);
            return;
        }
        tvlring::AppendEscapedSlots(m_a.ch, from, count, out, next,
                                    [this](int64_t x) -> const wxString& { return m_a.text[x]; });
    }

    // A citation's window, [l, s) and [s, r) of a ring of `ringSlots`
    // slots, copied to the end of `w` as `item` (its key and end set).
    template <class Windows, class Item>
    void CopyWindow(int64_t l, int64_t s, int64_t r, int64_t ringSlots, Item item,
                    Windows& w) const
    {
        auto distance = [ringSlots](int64_t a, int64_t b) {
            return static_cast<size_t>(b >= a ? b - a : b + ringSlots - a);
        };
        item.first = static_cast<uint32_t>(w.Slots());
        CopyTo(l, distance(l, s), ringSlots, w, w.parts.ranksBefore);
        item.key = static_cast<uint32_t>(w.Slots());
        CopyTo(s, distance(s, r), ringSlots, w, w.parts.ranksFrom);
        item.end = static_cast<uint32_t>(w.Slots());
        w.items.push_back(item);
    }

    // Slots from `from` on, `count` of them (the ring's `count` slots
    // wrap after the last), copied to the end of `w`: a text of more or
    // less than one character goes to its texts; their ranks only when
    // `ranks` (else those of the copy are left as they were). Returns how
    // many of them have no text.
    template <class Windows>
    size_t CopyTo(int64_t from, size_t count, int64_t ringSlots, Windows& w, bool ranks) const
    {
        const size_t at = w.Grow(count);
        int32_t* const ch = w.ch.data() + at;
        int16_t* const code = w.code.data() + at;
        int32_t* const rank = w.rank.data() + at;
        size_t empty = 0;
        if (!m_direct) {
            int64_t x = from;
            for (size_t k = 0; k < count; ++k, x = x + 1 >= ringSlots ? 0 : x + 1) {
                code[k] = static_cast<int16_t>(m_ring.SlotCode(x));
                rank[k] = static_cast<int32_t>(m_ring.SlotRank(x));
                ch[k] = Windows::kFirstText - static_cast<int32_t>(w.texts.size());
                const wxString& t = m_ring.SlotText(x);
                w.texts.emplace_back(t.wc_str(), t.length());
                empty += t.empty();
            }
            return empty;
        }
        // At most two runs of the ring's arrays: up to its end, and from 0.
        size_t done = 0;
        int64_t x = from;
        while (done < count) {
            const size_t n = std::min<size_t>(count - done, static_cast<size_t>(ringSlots - x));
            if (w.parts.codes)
                std::memcpy(code + done, m_a.code + x, n * sizeof *code);
            if (ranks)
                std::memcpy(rank + done, m_a.rank + x, n * sizeof *rank);
            std::memcpy(ch + done, m_a.ch + x, n * sizeof *ch);
            // Most slots hold a character: eight at a time are passed when
            // none of them is negative. The ring's own array is read, not
            // the copy: a load from what was just copied waits for the
            // copy's stores.
            const int32_t* const source = m_a.ch + x;
            for (size_t k = done; k < done + n;) {
                if (k + 8 <= done + n && !AnyBelowZero8(source + (k - done))) {
                    k += 8;
                    continue;
                }
                const int32_t c = source[k - done];
                if (c >= 0) {
                    ++k;
                    continue;
                }
                if (c == Arrays::kNoText) {
                    ++empty;
                    ++k;
                    continue;
                }
                ch[k] = Windows::kFirstText - static_cast<int32_t>(w.texts.size());
                const wxString& t = m_a.text[x + static_cast<int64_t>(k - done)];
                w.texts.emplace_back(t.wc_str(), t.length());
                empty += t.empty();
                ++k;
            }
            done += n;
            x = 0;
        }
        return empty;
    }

private:
    using Arrays = ConcordanceRing::SlotArrays;
    // Whether any of eight values is negative: their sign bits or'ed.
    static bool AnyBelowZero8(const int32_t* v)
    {
        uint64_t a, b, c, d;
        std::memcpy(&a, v, 8);
        std::memcpy(&b, v + 2, 8);
        std::memcpy(&c, v + 4, 8);
        std::memcpy(&d, v + 6, 8);
        return ((a | b | c | d) & 0x8000000080000000u) != 0;
    }
    static void AppendAllEscaped(const wxString& t, std::wstring& out)
    {
        tvlring::AppendAllEscaped(t, out);
    }
    const ConcordanceRing& m_ring;
    Arrays m_a;
    bool m_direct = false;
};
