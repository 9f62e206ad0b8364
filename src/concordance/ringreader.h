// Slot reads for the context writers, which walk every slot of every
// citation's contexts: in place through the ring's arrays when it has them
// (the main window's ring), else through its calls (the tests' rings).
#pragma once

#include "core/myframecore.h"

#include <string>

class RingReader {
public:
    explicit RingReader(const ConcordanceRing& ring) : m_ring(ring)
    {
        m_direct = ring.Arrays(m_a);
    }
    int64_t Code(int64_t x) const { return m_direct ? m_a.code[x] : m_ring.SlotCode(x); }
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
        // Plain characters gather in a small buffer, appended a block at a
        // time.
        wchar_t block[256];
        size_t n = 0;
        const int32_t* const ch = m_a.ch;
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
            AppendEscaped(x, out);
        }
        out.append(block, n);
    }

private:
    using Arrays = ConcordanceRing::SlotArrays;
    static void AppendAllEscaped(const wxString& t, std::wstring& out)
    {
        const wchar_t* p = t.wc_str();
        for (size_t i = 0, n = t.length(); i < n; ++i)
            MyFrameCore::AppendCharToXMLwithSpace(out, static_cast<uint32_t>(p[i]));
    }
    const ConcordanceRing& m_ring;
    Arrays m_a;
    bool m_direct = false;
};
