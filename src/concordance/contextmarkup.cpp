// Context markup: a stretch of the symbol ring as an escaped fragment with
// the words that answer the headwords marked, and the line context record.
#include "core/myframecore.h"

#include "concordance/ringreader.h"
#include "concordance/ringsteps.h"
#include "concordance/citationpipe.h"

#include <algorithm>

namespace {

wxString Esc(const wxString& s) { return MyFrameCore::StringToXMLwithSpace(s); }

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
        auto ends = [codes](int64_t x) { return codes[x] == CODE_EOL || codes[x] == CODE_ACTUAL_EOL; };
        end = slot;
        for (int64_t left = step.reach; left > 0 && !ends(end);) {
            const int64_t run = std::min(left, step.count - end);
            int64_t x = end;
            const int64_t last = end + run;
            while (x < last && !ends(x))
                ++x;
            left -= x - end;
            end = x >= step.count ? 0 : x;
        }
        start = step.Prev(slot);
        for (int64_t left = step.reach; left > 0 && !ends(start);) {
            const int64_t run = std::min(left, start + 1);
            int64_t x = start;
            const int64_t last = start - run;
            while (x > last && !ends(x))
                --x;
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
    int64_t start = slot, end = slot;
    LineWindow(slot, start, end);
    CitationWindows::Item item;
    item.number = number;
    const RingReader slots(ring);
    item.reference = slots.Codes() ? windows.Reference(ring.SlotReference(slot), referenceBuilds)
                                   : windows.Reference(ring.SlotReference(slot));
    slots.CopyWindow(start, slot, end, step.count, item, windows);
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
