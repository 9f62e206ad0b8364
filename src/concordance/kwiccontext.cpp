// The KWIC context work file, the citation's contexts and its order key.
#include "core/myframecore.h"
#include "core/tvl5core.h"

#include "concordance/ringreader.h"
#include "concordance/ringsteps.h"
#include "concordance/citationpipe.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>

// --- order key ---------------------------------------------------------------

int CitationSortKey::Compare(const CitationSortKey& a, const CitationSortKey& b)
{
    auto cmp = [](int64_t x, int64_t y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (int c = cmp(a.headword, b.headword))
        return c;
    if (int c = cmp(a.fileNumber, b.fileNumber))
        return c;
    if (int c = cmp(a.line, b.line))
        return c;
    if (int c = cmp(a.offset, b.offset))
        return c;
    const int n = std::min(a.rowCount, b.rowCount);
    for (int k = 0; k < n; ++k) {
        if (int c = cmp(a.rows[k], b.rows[k]))
            return c;
    }
    return cmp(a.rowCount, b.rowCount);
}

wxString CitationSortKey::RowsText() const
{
    wxString s;
    for (int k = 0; k < rowCount; ++k)
        s << wxString::Format("%06d", static_cast<int>(rows[k]));
    return s;
}

wxString CitationSortKey::SortText(int kwicOrder) const
{
    if (kwicOrder == 1 || kwicOrder == 2)
        return wxString::Format("%06lld %s", static_cast<long long>(headword), RowsText());
    return wxString::Format("%06lld %03lld %012lld %012lld", static_cast<long long>(headword),
                            static_cast<long long>(fileNumber), static_cast<long long>(line),
                            static_cast<long long>(offset));
}

// --- work file ---------------------------------------------------------------

bool ContextWorkFile::Fail()
{
    m_failed = true;
    return false;
}

bool ContextWorkFile::OpenForWriting(const wxString& path)
{
    Close();
    m_path = path;
    m_offset = 0;
    m_failed = false;
    // Failures are reported by the builder, once, in its own words.
    wxLogNull quiet;
    if (path.empty() || !m_file.Open(path, "wb"))
        return Fail();
    m_writing = true;
    return true;
}

bool ContextWorkFile::WriteLine(const wxString& line)
{
    if (!m_writing || m_failed)
        return Fail();
    const wxScopedCharBuffer utf8 = line.utf8_str();
    m_buffer.assign(utf8.data(), utf8.length());
    m_buffer.push_back('\n');
    wxLogNull quiet;
    if (m_file.Write(m_buffer.data(), m_buffer.size()) != m_buffer.size() || m_file.Error())
        return Fail();
    m_offset += static_cast<int64_t>(m_buffer.size());
    return true;
}

bool ContextWorkFile::CloseWriting()
{
    if (!m_writing)
        return !m_failed;
    m_writing = false;
    wxLogNull quiet;
    if (!m_file.Flush())
        m_failed = true;
    if (!m_file.Close())
        m_failed = true;
    return !m_failed;
}

bool ContextWorkFile::OpenForReading()
{
    if (m_writing)
        CloseWriting();
    wxLogNull quiet;
    if (m_file.IsOpened())
        m_file.Close();
    m_window.clear();
    m_windowStart = 0;
    if (m_failed || m_path.empty() || !m_file.Open(m_path, "rb"))
        return Fail();
    // Reads go through the window below; a stream buffer would only copy.
    setvbuf(m_file.fp(), nullptr, _IONBF, 0);
    return true;
}

bool ContextWorkFile::ReadLines(int64_t offset, int count, wxArrayString& lines)
{
    lines.clear();
    if (!m_file.IsOpened() || m_writing || offset < 0)
        return false;
    // Records are read from a window of the file kept between calls, so
    // citations read back in file order cost few reads; a jump elsewhere
    // reads a small window first.
    const bool sequential = offset == m_lastEnd;
    int64_t at = offset;
    std::string line;
    while (static_cast<int>(lines.size()) < count) {
        if (at < m_windowStart || at >= m_windowStart + static_cast<int64_t>(m_window.size())) {
            if (!m_file.Seek(at))
                return false;
            const size_t want = sequential || at != offset ? 16384 : 512;
            m_window.resize(want);
            const size_t got = m_file.Read(&m_window[0], want);
            m_window.resize(got == static_cast<size_t>(wxInvalidOffset) ? 0 : got);
            m_windowStart = at;
            if (m_window.empty())
                break;
        }
        const size_t from = static_cast<size_t>(at - m_windowStart);
        const size_t end = m_window.find('\n', from);
        if (end == std::string::npos) {
            line.append(m_window, from, std::string::npos);
            at = m_windowStart + static_cast<int64_t>(m_window.size());
            continue;
        }
        line.append(m_window, from, end - from);
        lines.Add(wxString::FromUTF8(line.data(), line.size()));
        line.clear();
        at = m_windowStart + static_cast<int64_t>(end) + 1;
    }
    m_lastEnd = at;
    return static_cast<int>(lines.size()) == count;
}

void ContextWorkFile::Close()
{
    if (m_writing)
        CloseWriting();
    if (m_file.IsOpened())
        m_file.Close();
}

wxString ContextWorkFile::FailureMessage() const
{
    return wxString::Format("The context work file %s cannot be written; the concordance "
                            "is not complete.",
                            m_path);
}

bool MyFrameCore::OpenContextWorkFile()
{
    // The file lives in the program's private temporary folder: its slot
    // name is made there at start-up, and made anew if that failed.
    Tvl5AppCore& app = GetAppCore();
    wxString& path = app.TempSlot(3);
    if (path.empty())
        path = app.CreateTempFileWithExtension("3tvl", "htm");
    return contextWorkFile.OpenForWriting(path);
}

// --- one KWIC citation -------------------------------------------------------

bool MyFrameCore::WriteContextXML(int32_t number, ContextWorkFile& file, int64_t slot,
                                  const wxArrayString& headwords, int32_t method)
{
    return WriteContextXML(number, file, slot, ContextKeys(headwords), method);
}

void MyFrameCore::NoteReferenceWidth(const ConcordanceRing& ring, const wxString& reference)
{
    // The citations of one line share its reference: measured once.
    if (measuredReferenceRing != &ring || reference != measuredReference) {
        int32_t valueLength = 0, items = 0;
        ring.LengthOfReferences(reference, valueLength, items);
        measuredReference = reference;
        measuredReferenceRing = &ring;
        measuredReferenceWidth = valueLength + items;
    }
    if (measuredReferenceWidth > maxReferenceWidth)
        maxReferenceWidth = measuredReferenceWidth;
}

namespace {

inline bool EndsText(int64_t code)
{
    return code == CODE_ACTUAL_EOF || code == CODE_FINAL_EOF;
}

// A citation's window: its left context is [l, s), its right one [s, r).
// A context ends at the end of its text as at the end of the project: the
// slots of [l, lText) and [rText, r) are beyond it (the end of a text, and
// the text before or after it) and read as one blank each, as the slots
// before the first text and after the last do.
struct KwicSpan {
    int64_t l = 0, lText = 0, r = 0, rText = 0;
};

// The span of a window [l, s) [s, r) cut before: where its text ends in it.
template <class Slots, class Step>
KwicSpan SpanOf(const Slots& slots, const Step& step, int64_t l, int64_t s, int64_t r)
{
    KwicSpan w{l, l, r, r};
    for (int64_t x = s; x != r; x = step.Next(x)) {
        if (EndsText(slots.Code(x))) {
            w.rText = x;
            break;
        }
    }
    for (int64_t x = s; x != l;) {
        x = step.Prev(x);
        if (EndsText(slots.Code(x))) {
            w.lText = step.Next(x);
            break;
        }
    }
    return w;
}

// The order key of a context, read a slot at a time from the key outwards
// (`forward`: in reading order), word by word as the vocabulary reads
// words: ignored symbols are passed over within a word; a word ends at a
// symbol that is no word's, after a unique or left-bound symbol and before
// a unique or right-bound one; deferred, left- and right-bound symbols
// (apostrophes, elision marks) go in as deferred entries, which the first
// level passes over; a word of such symbols alone is no word and adds
// nothing. Between words the key holds one boundary, which sorts before
// every letter, as the end of a word does in the vocabulary. The first ten
// rows go into the citation's order key, the whole key into `keys`.
template <class Slots, class Row, class Rank>
struct OrderKeyWalk {
    MyFrameCore::KwicCut& cut;
    ContextOrderKeys* keys;
    const Slots& slots;
    const Row& rowOf;
    const Rank& rankOf;
    bool forward;
    // A word has gone into the key; the word being read has a letter; the
    // code of its last symbol taken (-1: none yet).
    bool emitted = false, hasLetter = false;
    int64_t last = -1;
    // The deferred symbols of the word before its first letter, held until
    // one comes (more than a few such in a row are left out).
    static constexpr int kHeld = 16;
    int32_t heldRow[kHeld];
    int64_t heldRank[kHeld];
    int held = 0;

    [[gnu::always_inline]] void EndWord()
    {
        hasLetter = false;
        last = -1;
        held = 0;
    }
    // False once nothing more is wanted.
    [[gnu::always_inline]] bool Put(int32_t row, int64_t rank)
    {
        if (cut.orderKey.rowCount < 10)
            cut.orderKey.rows[cut.orderKey.rowCount++] = row;
        else if (!keys)
            return false;
        if (keys)
            keys->Add(rank);
        return true;
    }
    [[gnu::always_inline]] bool Take(int64_t x)
    {
        const int64_t c = slots.Code(x);
        if (!IsWordCode(c)) {
            EndWord();
            return true;
        }
        if (c == CODE_IGNORE)
            return true;
        if (last >= 0) {
            const int64_t before = forward ? last : c, after = forward ? c : last;
            if (before == CODE_UNIQUE || before == CODE_DLEFT || after == CODE_UNIQUE ||
                after == CODE_DRIGHT)
                EndWord();
        }
        last = c;
        const bool letter = c == CODE_ALPHA || c == CODE_UNIQUE || c == CODE_LIGATURE;
        const int64_t rank = letter ? rankOf(x) : rankOf(x) + ContextOrderKeys::kDeferred;
        if (hasLetter)
            return Put(rowOf(x), rank);
        if (!letter) {
            if (held < kHeld) {
                heldRow[held] = rowOf(x);
                heldRank[held] = rank;
                ++held;
            }
            return true;
        }
        hasLetter = true;
        if (emitted && keys)
            keys->Add(ContextOrderKeys::kBoundary);
        emitted = true;
        for (int k = 0; k < held; ++k) {
            if (!Put(heldRow[k], heldRank[k]))
                return false;
        }
        held = 0;
        return Put(rowOf(x), rank);
    }
};

// The order keys and the contexts of a citation at `s` in the window `w`,
// read through `slots` (the ring's, or a copy of the window);
// `escape(from, to, out)` writes a stretch.
template <class Slots, class Step, class Escape>
void CutContexts(const Slots& slots, const Step& step, const ConcordanceRing& ring, int order,
                 int32_t number, const KwicSpan& w, int64_t s, MyFrameCore::KwicCut& cut,
                 ContextOrderKeys* orderKeys, Escape&& escape)
{
    const bool partner = ring.MatchPartnerLetters();
    auto row = [&](int64_t x) {
        int64_t r = slots.Rank(x) / 10 - 1;
        if (partner)
            r = ring.PartnerRow(r);
        return static_cast<int32_t>(r);
    };
    // The rank the order keys compare: the partner row's when letters take it.
    auto orderRank = [&](int64_t x) {
        const int64_t rank = slots.Rank(x);
        if (!partner)
            return rank;
        return (ring.PartnerRow(rank / 10 - 1) + 1) * 10 + rank % 10;
    };
    using Walk = OrderKeyWalk<Slots, decltype(row), decltype(orderRank)>;
    auto beginOrderKey = [&](bool forward) {
        cut.orderKey = cut.key;
        if (orderKeys)
            orderKeys->Begin();
        return Walk{cut, orderKeys, slots, row, orderRank, forward};
    };

    cut.key = CitationSortKey();
    cut.key.headword = number;
    // Right sort string: from the key on, within its text.
    if (order == 2) {
        Walk walk = beginOrderKey(true);
        for (int64_t x = s; x != w.rText; x = step.Next(x)) {
            if (!walk.Take(x))
                break;
        }
    }
    cut.right.clear();
    escape(s, w.rText, cut.right);
    cut.right.append(static_cast<size_t>(step.Distance(w.rText, w.r)), L' ');

    // Left sort string: from the slot before the key outwards, through the
    // whole left context within its text.
    if (order == 1) {
        Walk walk = beginOrderKey(false);
        for (int64_t x = s; x != w.lText;) {
            x = step.Prev(x);
            if (!walk.Take(x))
                break;
        }
    }
    cut.left.clear();
    cut.left.append(static_cast<size_t>(step.Distance(w.l, w.lText)), L' ');
    escape(w.lText, s, cut.left);
}

// Where the contexts of a citation at `s` start and end, read through
// `slots` (the ring's, or a copy of the slots around the citation).
template <class Slots, class Step>
KwicSpan WindowOf(const Slots& slots, const Step& step, int64_t s, int32_t leftSize,
                  int32_t rightSize, bool whole)
{
    KwicSpan w{s, s, s, s};
    // Slots beyond the end of the key's text: none so far on either side.
    bool beyondRight = false, beyondLeft = false;
    auto inTextRight = [&](int64_t x) {
        return !beyondRight || step.Distance(s, x) < step.Distance(s, w.rText);
    };
    auto isWord = [&](int64_t x) { return IsWordCode(slots.Code(x)); };
    // Between two word symbols a word ends after a left-bound or unique
    // symbol and before a right-bound or unique one: a gap without a blank.
    auto boundaryAfter = [&](int64_t x) {
        const int64_t a = slots.Code(x), b = slots.Code(step.Next(x));
        return IsWordCode(a) && IsWordCode(b) &&
               (a == CODE_UNIQUE || a == CODE_DLEFT || b == CODE_UNIQUE || b == CODE_DRIGHT);
    };
    auto len = [&](int64_t x) { return static_cast<int64_t>(slots.Length(x)); };

    // Right end r: the first slot after the right context.
    int64_t r = s;
    if (rightSize >= 1) {
        int64_t total = 0, x = s, n = 0;
        for (;;) {
            if (!beyondRight && EndsText(slots.Code(x))) {
                beyondRight = true;
                w.rText = x;
            }
            total += beyondRight ? 1 : len(x);
            if (total >= rightSize) {
                r = step.Next(x);
                break;
            }
            x = step.Next(x);
            if (++n >= step.reach) {
                r = x;
                break;
            }
        }
        if (whole) {
            // Back to the last gap, never before the key.
            while (r != s && inTextRight(r) && isWord(r) && !boundaryAfter(step.Prev(r)))
                r = step.Prev(r);
            if (r == s) {
                // The key alone is longer than the budget: the key word whole.
                int64_t n2 = 0;
                do {
                    r = step.Next(r);
                } while (++n2 < step.reach && isWord(r) && !boundaryAfter(step.Prev(r)));
            }
        }
    }
    w.r = r;
    if (!beyondRight)
        w.rText = r;

    // Left start l: the first slot of the left context.
    const int64_t p = step.Prev(s);
    int64_t l = s;
    if (leftSize >= 1) {
        int64_t c = p, total = 0, x = p, n = 0;
        for (;;) {
            if (!beyondLeft && EndsText(slots.Code(x))) {
                beyondLeft = true;
                w.lText = step.Next(x);
            }
            total += beyondLeft ? 1 : len(x);
            if (total >= leftSize) {
                c = step.Prev(x);
                break;
            }
            x = step.Prev(x);
            if (++n >= step.reach) {
                c = x;
                break;
            }
        }
        if (whole) {
            // Forward to a gap, never past the slot before the key (nor
            // from beyond the text, where no word is).
            auto inTextLeft = [&](int64_t y) {
                return !beyondLeft || step.Distance(y, s) <= step.Distance(w.lText, s);
            };
            while (c != p && inTextLeft(c) && isWord(c) && !boundaryAfter(c))
                c = step.Next(c);
        }
        l = step.Next(c);
    }
    w.l = l;
    if (!beyondLeft)
        w.lText = l;
    return w;
}

} // namespace

void MyFrameCore::KwicWindow(int64_t s, int64_t& l, int64_t& r) const
{
    const ConcordanceRing& ring = *concordanceRing;
    const KwicSpan w = WindowOf(RingReader(ring), tvlring::Steps(ring.SlotCount()), s,
                                leftContextSize, rightContextSize, GetAppCore().config.Whole);
    l = w.l;
    r = w.r;
}

void MyFrameCore::CutKwicCitation(int32_t number, int64_t s, const ContextKeys& keys,
                                  int32_t method, KwicCut& cut, ContextOrderKeys* orderKeys)
{
    ConcordanceRing& ring = *concordanceRing;
    const tvlring::Steps step(ring.SlotCount());
    const int order = kwicOrder >= 0 && kwicOrder <= 2 ? kwicOrder : 0;

    // Reference width.
    cut.reference = &ring.SlotReference(s);
    NoteReferenceWidth(ring, *cut.reference);

    const RingReader slots(ring);
    const KwicSpan w = WindowOf(slots, step, s, leftContextSize, rightContextSize,
                                GetAppCore().config.Whole);
    CutContexts(slots, step, ring, order, number, w, s, cut, orderKeys,
                [&](int64_t from, int64_t to, std::wstring& out) {
                    AppendXMLContext(from, to, out, keys, method);
                });
    cut.key.fileNumber = ring.SlotFileNumber(s);
    cut.key.line = ring.SlotLine(s);
}

void MyFrameCore::CopyKwicWindow(int32_t number, int64_t s, CitationWindows& windows) const
{
    const ConcordanceRing& ring = *concordanceRing;
    const tvlring::Steps step(ring.SlotCount());
    CitationWindows::Item item;
    item.number = number;
    const RingReader slots(ring);
    item.reference = slots.Codes()
                         ? windows.Reference(ring.SlotReference(s), ring.SlotReferenceStamp(s))
                         : windows.Reference(ring.SlotReference(s));
    item.first = static_cast<uint32_t>(windows.Slots());
    // Most citations: the slots around the key that the contexts can reach
    // are copied as they stand, and the contexts are measured on the copy.
    // A context takes a slot for each character of its size, and a slot
    // more for each slot without text (an end of line) on its way: with
    // fewer of those in the copy than its margin, it ends within the copy.
    // A word the whole-word rule follows beyond the copy takes the exact
    // window.
    // A window that overlaps the one copied before (the key is found
    // within a context's reach of the last) shares its slots: only those
    // after it are copied, with their ranks whichever side of a key they
    // are (a slot after one key may be before the next).
    constexpr int64_t kMargin = 6;
    const int64_t left = leftContextSize, right = rightContextSize;
    if (left >= 0 && right >= 0 && left + right + 2 * kMargin < step.reach) {
        const int64_t before = left + kMargin, after = right + kMargin;
        const size_t start = windows.Slots();
        const int64_t position = ring.SlotPosition(s);
        const int64_t gap = position >= 0 && windows.lastKeyPosition >= 0
                                ? position - windows.lastKeyPosition
                                : -1;
        size_t emptyBefore = 0, emptyAfter = 0;
        if (gap > 0 && gap < before + after) {
            const int64_t reach = s + after - gap;
            const int64_t from = reach >= step.count ? reach - step.count
                                 : reach < 0            ? reach + step.count
                                                        : reach;
            slots.CopyTo(from, static_cast<size_t>(gap), step.count, windows,
                         windows.parts.ranksBefore || windows.parts.ranksFrom);
            item.first = static_cast<uint32_t>(start + static_cast<size_t>(gap) -
                                               static_cast<size_t>(before + after));
            item.key = item.first + static_cast<uint32_t>(before);
            item.end = static_cast<uint32_t>(windows.Slots());
            emptyBefore = windows.CountNoText(item.first, item.key);
            emptyAfter = windows.CountNoText(item.key, item.end);
        } else {
            const bool ranks = position >= 0 ? windows.parts.ranksBefore || windows.parts.ranksFrom
                                             : windows.parts.ranksBefore;
            const int64_t from = s - before < 0 ? s - before + step.count : s - before;
            emptyBefore = slots.CopyTo(from, static_cast<size_t>(before), step.count, windows,
                                       ranks);
            item.key = static_cast<uint32_t>(windows.Slots());
            emptyAfter = slots.CopyTo(s, static_cast<size_t>(after), step.count, windows,
                                      position >= 0 ? ranks : windows.parts.ranksFrom);
            item.end = static_cast<uint32_t>(windows.Slots());
        }
        bool enough = static_cast<int64_t>(emptyBefore) < kMargin &&
                      static_cast<int64_t>(emptyAfter) < kMargin;
        if (enough && GetAppCore().config.Whole && right >= 1) {
            // The key word followed forward ends within the copy.
            bool ends = false;
            for (int64_t x = item.key + 1; x < item.end && !ends; ++x)
                ends = !IsWordCode(windows.Code(x));
            enough = ends;
        }
        if (enough) {
            item.measure = true;
            windows.items.push_back(item);
            windows.lastKeyPosition = position;
            return;
        }
        windows.Truncate(start);
    }
    int64_t l = s, r = s;
    KwicWindow(s, l, r);
    slots.CopyWindow(l, s, r, step.count, item, windows);
}

void MyFrameCore::CutCopiedKwic(const CitationWindows& windows, size_t at, KwicCut& cut,
                                ContextOrderKeys* orderKeys) const
{
    const CitationWindows::Item& item = windows.items[at];
    const int order = kwicOrder >= 0 && kwicOrder <= 2 ? kwicOrder : 0;
    const KwicSpan w =
        item.measure ? WindowOf(windows, LinearSteps(), item.key, leftContextSize,
                                rightContextSize, GetAppCore().config.Whole)
                     : SpanOf(windows, LinearSteps(), item.first, item.key, item.end);
    CutContexts(windows, LinearSteps(), *concordanceRing, order, item.number, w, item.key, cut,
                orderKeys,
                [&](int64_t from, int64_t to, std::wstring& out) {
                    windows.AppendEscaped(from, to, out);
                });
}

bool MyFrameCore::WriteContextXML(int32_t number, ContextWorkFile& file, int64_t s,
                                  const ContextKeys& keys, int32_t method)
{
    if (!concordanceRing)
        return false;
    const int order = kwicOrder >= 0 && kwicOrder <= 2 ? kwicOrder : 0;
    KwicCut cut;
    CutKwicCitation(number, s, keys, method, cut, nullptr);

    citationHeadwords.push_back(number);
    citationOffsets.push_back(file.Offset());
    bool ok = file.WriteLine(*cut.reference);
    ok = file.WriteLine(wxString(cut.left)) && ok;
    ok = file.WriteLine(wxString(cut.right)) && ok;
    switch (order) {
    case 1:
    case 2:
        ok = file.WriteLine(cut.orderKey.RowsText()) && ok;
        citationSortKeys.push_back(cut.orderKey);
        break;
    default:
        ok = file.WriteLine(wxString()) && ok;
        cut.key.offset = file.Offset();
        citationSortKeys.push_back(cut.key);
        break;
    }
    return ok;
}
