// Context markup: a stretch of the symbol ring as an escaped fragment with
// the words that answer the headwords marked, and the line context record.
#include "core/myframecore.h"

#include "concordance/ringreader.h"
#include "concordance/ringsteps.h"
#include "concordance/citationpipe.h"

#include <algorithm>
#include <cstring>

namespace {

wxString Esc(const wxString& s) { return MyFrameCore::StringToXMLwithSpace(s); }

// Eight codes at a time: the lanes (16 bits each, lowest first) whose code
// ends a line are all ones, in two halves.
struct LineEndLanes {
    uint64_t low, high;
    explicit LineEndLanes(const int16_t* codes)
    {
        typedef int16_t Lanes __attribute__((vector_size(16)));
        Lanes v;
        std::memcpy(&v, codes, sizeof v);
        constexpr int16_t e = CODE_EOL, a = CODE_ACTUAL_EOL;
        const Lanes eol = {e, e, e, e, e, e, e, e}, actual = {a, a, a, a, a, a, a, a};
        const Lanes m = (v == eol) | (v == actual);
        std::memcpy(&low, &m, 8);
        std::memcpy(&high, reinterpret_cast<const char*>(&m) + 8, 8);
    }
    bool Any() const { return (low | high) != 0; }
    int First() const { return low ? __builtin_ctzll(low) / 16 : 4 + __builtin_ctzll(high) / 16; }
    int Last() const
    {
        return high ? 4 + (63 - __builtin_clzll(high)) / 16 : (63 - __builtin_clzll(low)) / 16;
    }
};

inline bool EndsLine(int16_t c) { return c == CODE_EOL || c == CODE_ACTUAL_EOL; }

// The first slot of [x, last) whose code ends a line, else last.
int64_t FirstLineEnd(const int16_t* codes, int64_t x, int64_t last)
{
    for (; x + 8 <= last; x += 8) {
        const LineEndLanes m(codes + x);
        if (m.Any())
            return x + m.First();
    }
    while (x < last && !EndsLine(codes[x]))
        ++x;
    return x;
}

// The last slot of (last, x] whose code ends a line, else last.
int64_t LastLineEnd(const int16_t* codes, int64_t x, int64_t last)
{
    for (; x - 8 >= last; x -= 8) {
        const LineEndLanes m(codes + x - 7);
        if (m.Any())
            return x - 7 + m.Last();
    }
    while (x > last && !EndsLine(codes[x]))
        --x;
    return x;
}

} // namespace

void MyFrameCore::ConstructXMLContextWithSpace(int64_t from, int64_t to, wxString& out,
                                               const wxArrayString& headwords, int32_t method)
{
    ConstructXMLContextWithSpace(from, to, out, ContextKeys(headwords), method);
}

void MyFrameCore::ConstructXMLContextWithSpace(int64_t from, int64_t to, wxString& out,
                                               const ContextKeys& keys, int32_t method)
{
    out.clear();
    if (!concordanceRing)
        return;
    ConcordanceRing& ring = *concordanceRing;
    const tvlring::Steps step(ring.SlotCount());
    const bool bold = workingOptions.Bold, kdot = workingOptions.Kdot;

    if (!bold && !kdot) {
        // Escaping goes code point by code point: each symbol's text is
        // escaped on its own into a buffer, handed over once.
        std::wstring& buffer = contextBuffer;
        buffer.clear();
        AppendXMLContext(from, to, buffer, keys, method);
        out.assign(buffer.data(), buffer.size());
        return;
    }

    // Unmarked text is gathered and escaped in one go: escaping works code
    // point by code point, so the result is the same.
    wxString word, shown, plain;
    auto flush = [&]() {
        if (!plain.empty()) {
            AppendStringToXMLwithSpace(out, plain);
            plain.clear();
        }
    };
    for (int64_t x = from, n = 0; x != to && n < step.count; ++n) {
        if (!IsWordCode(ring.SlotCode(x))) {
            ring.AppendSlotText(x, plain);
            x = step.Next(x);
            continue;
        }
        int64_t after = x;
        ring.PickoutWordForward2(after, to, word, shown);
        if (after == x)
            after = step.Next(x);
        x = after;

        int index = 0;
        if (!keys.FirstMatch(word, method, index)) {
            plain << shown;
            continue;
        }
        const size_t L = keys.Keys()[index].length();
        if (!bold) {
            // Kdot alone: only whole-word keys are shortened, nothing is tagged.
            if (method == 3 && shown.length() >= 3)
                plain << shown.Left(1) << '.';
            else
                plain << shown;
            continue;
        }
        flush();
        switch (method) {
        case 1:
            out << "<B>" << Esc(shown.Left(L)) << "</B>" << Esc(shown.Mid(L));
            break;
        case 2: {
            const size_t cut = shown.length() > L ? shown.length() - L : 0;
            out << Esc(shown.Left(cut)) << "<B>" << Esc(shown.Mid(cut)) << "</B>";
            break;
        }
        case 3:
            if (kdot && shown.length() >= 3)
                out << "<B>" << Esc(shown.Left(1) + ".") << "</B>";
            else
                out << "<B>" << Esc(shown) << "</B>";
            break;
        case 4: {
            const size_t p = word.find(keys.Keys()[index]);
            if (p == wxString::npos)
                out << Esc(shown);
            else
                out << Esc(shown.Left(p)) << "<B>" << Esc(shown.Mid(p, L)) << "</B>"
                    << Esc(shown.Mid(p + L));
            break;
        }
        default:
            out << "<B>" << Esc(shown) << "</B>";
            break;
        }
    }
    flush();
}

void MyFrameCore::AppendXMLContext(int64_t from, int64_t to, std::wstring& out,
                                   const ContextKeys& keys, int32_t method)
{
    if (!concordanceRing)
        return;
    if (workingOptions.Bold || workingOptions.Kdot) {
        wxString marked;
        ConstructXMLContextWithSpace(from, to, marked, keys, method);
        out.append(marked.wc_str(), marked.length());
        return;
    }
    const ConcordanceRing& ring = *concordanceRing;
    const tvlring::Steps step(ring.SlotCount());
    const RingReader reader(ring);
    const size_t slots = static_cast<size_t>(step.Distance(from, to));
    out.reserve(out.size() + slots + 16);
    reader.AppendEscapedRun(from, slots, out, [&step](int64_t x) { return step.Next(x); });
}

bool MyFrameCore::WriteLineContextXML(const wxString& word, int32_t number, ContextWorkFile& file,
                                      int64_t slot, const wxArrayString& headwords,
                                      int32_t method)
{
    return WriteLineContextXML(word, number, file, slot, ContextKeys(headwords), method);
}

void MyFrameCore::LineWindow(int64_t slot, int64_t& start, int64_t& end) const
{
    const ConcordanceRing& ring = *concordanceRing;
    const tvlring::Steps step(ring.SlotCount());
    const RingReader slots(ring);
    auto lineEnd = [&](int64_t x) {
        const int64_t c = slots.Code(x);
        return c == CODE_EOL || c == CODE_ACTUAL_EOL;
    };
    // The line's end ahead and its start behind, each looked for no further
    // than the part of the ring that holds this line's symbols.
    if (const int16_t* const codes = slots.Codes()) {
        // The same walks over the codes in place.
        // Each walk in runs of slots that do not wrap, with no other test
        // in the run.
        auto ends = [codes](int64_t x) { return EndsLine(codes[x]); };
        end = slot;
        for (int64_t left = step.reach; left > 0 && !ends(end);) {
            const int64_t run = std::min(left, step.count - end);
            const int64_t x = FirstLineEnd(codes, end, end + run);
            left -= x - end;
            end = x >= step.count ? 0 : x;
        }
        start = step.Prev(slot);
        for (int64_t left = step.reach; left > 0 && !ends(start);) {
            const int64_t run = std::min(left, start + 1);
            const int64_t x = LastLineEnd(codes, start, start - run);
            left -= start - x;
            start = x < 0 ? step.count - 1 : x;
        }
        start = step.Next(start);
        return;
    }
    end = slot;
    for (int64_t n = 0; n < step.reach && !lineEnd(end); ++n)
        end = step.Next(end);
    start = step.Prev(slot);
    int64_t n = 0;
    for (; n < step.reach && !lineEnd(start); ++n)
        start = step.Prev(start);
    start = step.Next(start);
}

void MyFrameCore::CutLineCitation(int64_t slot, const ContextKeys& keys, int32_t method,
                                  const wxString*& reference, std::wstring& line)
{
    ConcordanceRing& ring = *concordanceRing;
    reference = &ring.SlotReference(slot);
    NoteReferenceWidth(ring, *reference);
    int64_t start = slot, end = slot;
    LineWindow(slot, start, end);
    line.clear();
    AppendXMLContext(start, slot, line, keys, method);
    AppendXMLContext(slot, end, line, keys, method);
}

void MyFrameCore::CopyLineWindow(int32_t number, int64_t slot, CitationWindows& windows) const
{
    const ConcordanceRing& ring = *concordanceRing;
    const tvlring::Steps step(ring.SlotCount());
    CitationWindows::Item item;
    item.number = number;
    const RingReader slots(ring);
    item.reference = slots.Codes()
                         ? windows.Reference(ring.SlotReference(slot), ring.SlotReferenceStamp(slot))
                         : windows.Reference(ring.SlotReference(slot));
    item.line = ring.SlotLineNumber(slot);
    // A citation on the line of the one before shares its copy (the line's
    // two ends found, within a walk's reach of any slot of it).
    const int64_t position = ring.SlotPosition(slot);
    if (position >= 0 && windows.lineFrom >= 0 && position >= windows.lineFrom &&
        position < windows.lineTo && !windows.items.empty()) {
        const CitationWindows::Item& last = windows.items.back();
        item.first = last.first;
        item.key = last.first + static_cast<uint32_t>(position - windows.lineFrom);
        item.end = last.end;
        windows.items.push_back(item);
        return;
    }
    int64_t start = slot, end = slot;
    LineWindow(slot, start, end);
    slots.CopyWindow(start, slot, end, step.count, item, windows);
    windows.lineFrom = -1;
    const int64_t before = step.Distance(start, slot), after = step.Distance(slot, end);
    if (position >= 0 && before + after + 2 < step.reach && EndsLine(slots.Code(end)) &&
        EndsLine(slots.Code(step.Prev(start)))) {
        windows.lineFrom = position - before;
        windows.lineTo = position + after;
    }
}

bool MyFrameCore::WriteLineContextXML(const wxString& word, int32_t number, ContextWorkFile& file,
                                      int64_t slot, const ContextKeys& keys, int32_t method)
{
    (void)word;
    if (!concordanceRing)
        return false;
    const wxString* reference = nullptr;
    std::wstring line;
    CutLineCitation(slot, keys, method, reference, line);
    citationHeadwords.push_back(number);
    citationOffsets.push_back(file.Offset());
    bool ok = file.WriteLine(*reference);
    ok = file.WriteLine(wxString(line)) && ok;
    return ok;
}
