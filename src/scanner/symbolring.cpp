// The symbol ring the concordance builders read ahead into, and the word
// pickers that walk it.
#include "core/myframecore.h"

#include <algorithm>
#include <cstring>

namespace {

inline void AppendNumber(wxString& out, int64_t value)
{
    out << MyFrameCore::Numbers(static_cast<int>(value));
}

} // namespace

const std::vector<int32_t>& MyFrameCore::RingSingleForms(bool partner)
{
    RingForms& f = ringForms;
    if (f.build != alphabetRowsBuild) {
        const size_t rows = alphabetRowStrings.size();
        for (int p = 0; p < 2; ++p) {
            f.single[p].assign(rows, SymbolRing::kLong);
            for (size_t row = 0; row < rows; ++row) {
                const wxString& form =
                    AlphabetForm(static_cast<int64_t>(row + 1) * 10, p == 1, wxString());
                if (form.length() == 1)
                    f.single[p][row] = static_cast<int32_t>(form[0].GetValue());
            }
        }
        f.build = alphabetRowsBuild;
    }
    return f.single[partner ? 1 : 0];
}

void MyFrameCore::AppendRingForm(std::wstring& word, int64_t slot, bool written, bool partner)
{
    const SymbolRing& r = symbolRing;
    if (written) {
        r.AppendText(slot, word);
        return;
    }
    const RingForms& f = ringForms;
    RingSingleForms(partner);
    const int64_t rank = r.rank[static_cast<size_t>(slot)];
    const int64_t row = rank / 10 - 1;
    const std::vector<int32_t>& single = f.single[partner ? 1 : 0];
    if (row < 0 || row >= static_cast<int64_t>(single.size())) {
        r.AppendText(slot, word);
        return;
    }
    const int32_t c = single[static_cast<size_t>(row)];
    if (c != SymbolRing::kLong)
        word += static_cast<wchar_t>(c);
    else
        word += AlphabetForm(rank, partner, wxString()).ToStdWstring();
}

void MyFrameCore::ClearSymbolRing()
{
    SymbolRing& r = symbolRing;
    const size_t n = static_cast<size_t>(kSymbolRingSize);
    r.text.assign(n, wxString(" "));
    r.ch.assign(n, ' ');
    r.code.assign(n, CODE_ACTUAL_EOL);
    r.rank.assign(n, 0);
    r.placeId.assign(n, 0);
    r.places.assign(n + 1, SymbolRing::Place{});
    r.currentPlace = 0;
    r.wordLength.assign(n, 0);
    r.stretch.assign(n, 0);
    r.referencePool.assign(n + 1, wxString(" "));
    r.referenceStamp.assign(n + 1, 0);
    r.currentReferenceId = 0;
    r.referenceTurn = std::min(SymbolRing::kFirstReferenceTurn, static_cast<int32_t>(n + 1));
    r.pooledReferenceBuild = referenceBuilds;
    ringPullsOwed = 0;
    symbolRingCursors[0] = symbolRingCursors[1] = 12502;
    // (A slot of the ring before is a whole ring behind any slot now.)
    r.written += static_cast<uint64_t>(n);
}

void MyFrameCore::SymbolRing::WidenReferenceTurn()
{
    const int32_t turn = referenceTurn, oldest = currentReferenceId + 1;
    if (oldest < turn) {
        // The entries from the oldest on come first.
        std::rotate(referencePool.begin(), referencePool.begin() + oldest,
                    referencePool.begin() + turn);
        std::rotate(referenceStamp.begin(), referenceStamp.begin() + oldest,
                    referenceStamp.begin() + turn);
        // (Every place's, whether a slot holds it or not.)
        for (Place& place : places) {
            int32_t& id = place.referenceId;
            id = id >= oldest ? id - oldest : id + (turn - oldest);
        }
        currentReferenceId = turn - 1;
    }
    referenceTurn = static_cast<int32_t>(
        std::min<size_t>(static_cast<size_t>(turn) * 2, referencePool.size()));
}

inline bool MyFrameCore::ReadPlainSymbolIntoRing(size_t w)
{
    // Most symbols are one character of the line with a plain code, outside
    // a comment: the stream's rules pass them as they stand (where the
    // reference filter drops nothing), so they go straight into the slot with
    // the pooled reference, once that is the current one (only the rules
    // make a new one; a caller may have made one before the first symbol).
    const LineSymbols& ls = *currentLine;
    const size_t i = static_cast<size_t>(lineSymbolIndex);
    if (inComment || i >= ls.count)
        return false;
    const int32_t c = ls.ch[i];
    const int32_t code = ls.code[i];
    SymbolRing& r = symbolRing;
    if (c < 0 || code < 0 || code >= 32 || !(kStreamPlainCodes >> code & 1u) ||
        r.pooledReferenceBuild != referenceBuilds || !referenceMatchesFilter)
        return false;
    ++lineSymbolIndex;
    r.ch[w] = c;
    r.code[w] = static_cast<int16_t>(code);
    symbolCode = code;
    r.rank[w] = symbolRank = ls.rank[i];
    symbolFileIndex = ls.file;
    symbolLine = ls.line;
    r.placeId[w] = r.PlaceOf(ls.file, ls.line);
    r.wordLength[w] = 0;
    r.stretch[w] = 0;
    if (c != ' ')
        logicalLineHasWord = true;
    return true;
}

void MyFrameCore::ReadRuledSymbolIntoRing(size_t w)
{
    SymbolRing& r = symbolRing;
    GetSymbolConc(symbolText, symbolCode, symbolRank, symbolFileIndex, symbolLine,
                  symbolReference);
    r.SetText(static_cast<int64_t>(w), symbolText);
    r.code[w] = static_cast<int16_t>(symbolCode);
    r.rank[w] = static_cast<int32_t>(symbolRank);
    r.wordLength[w] = 0;
    r.stretch[w] = 0;
    if (r.pooledReferenceBuild != referenceBuilds) {
        r.pooledReferenceBuild = referenceBuilds;
        int32_t next = r.currentReferenceId + 1 >= r.referenceTurn ? 0 : r.currentReferenceId + 1;
        // Slot w is being replaced: the oldest slot left is the one after
        // it. The next entry is in use when the entries in use are the
        // whole turn.
        if (next == r.ReferenceId(RingNext(static_cast<int64_t>(w))) &&
            r.referenceTurn < static_cast<int32_t>(r.referencePool.size())) {
            r.WidenReferenceTurn();
            next = r.currentReferenceId + 1;
        }
        r.currentReferenceId = next;
        // (Handed over, not copied: the stream writes the reference afresh
        // whenever it makes a new one, and reads it nowhere else.)
        r.referencePool[static_cast<size_t>(next)].swap(symbolReference);
        r.referenceStamp[static_cast<size_t>(next)] = referenceBuilds;
    }
    r.placeId[w] = r.PlaceOf(symbolFileIndex, symbolLine);
    // (Line ends are never plain: they all come this way.)
    if (symbolCode == CODE_EOL || symbolCode == CODE_ACTUAL_EOL)
        ++r.lineEnds;
}

void MyFrameCore::ReadSymbolIntoRing()
{
    const size_t w = static_cast<size_t>(symbolRingCursors[1]);
    if (!ReadPlainSymbolIntoRing(w))
        ReadRuledSymbolIntoRing(w);
}

namespace {

// A run of plain symbols of a line into the ring's slots: their characters,
// codes and ranks, and the place of the line's file, line and reference.
// Whether any of
// them is not a blank. (The arrays are the function's own, so the loop is
// taken in blocks; as one loop, not calls of memmove for some of them.)
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::optimize("no-tree-loop-distribute-patterns")]]
#endif
bool CopyPlainRun(size_t m, const int32_t* __restrict ch, const int16_t* __restrict code,
                  const int32_t* __restrict rank, int32_t* __restrict slotCh,
                  int16_t* __restrict slotCode, int32_t* __restrict slotRank,
                  int32_t* __restrict slotPlace, const uint8_t* __restrict length,
                  uint8_t* __restrict slotLength, const uint8_t* __restrict stretch,
                  uint8_t* __restrict slotStretch, int32_t place)
{
    int32_t word = 0;
    for (size_t j = 0; j < m; ++j) {
        slotCh[j] = ch[j];
        slotCode[j] = code[j];
        slotRank[j] = rank[j];
        slotPlace[j] = place;
        slotLength[j] = length[j];
        slotStretch[j] = stretch[j];
        word |= ch[j] ^ ' ';
    }
    return word != 0;
}

} // namespace

[[gnu::always_inline]] inline void MyFrameCore::PullSymbolHere(int64_t& position)
{
    const size_t w = static_cast<size_t>(symbolRingCursors[1]);
    if (!ReadPlainSymbolIntoRing(w))
        ReadRuledSymbolIntoRing(w);
    symbolRingCursors[0] = static_cast<int32_t>(RingNext(symbolRingCursors[0]));
    symbolRingCursors[1] = static_cast<int32_t>(RingNext(symbolRingCursors[1]));
    ++symbolRing.written;
    position = RingNext(position);
}

void MyFrameCore::PullSymbol(int64_t& position)
{
    PullSymbolHere(position);
}

void MyFrameCore::PullSymbols(size_t count)
{
    // As `count` calls of PullSymbol. A run of plain symbols of the line is
    // copied into the slots in one loop, what holds for the whole run
    // checked once; any other symbol goes through the stream's rules.
    SymbolRing& r = symbolRing;
    const size_t slots = static_cast<size_t>(kSymbolRingSize);
    while (count > 0) {
        if (symbolCode == CODE_ACTUAL_EOL && !inComment && lineSymbolIndex >= 0 &&
            static_cast<size_t>(lineSymbolIndex) >= currentLine->count) {
            // The line is read out: the next one is taken as the stream
            // takes it after a line's end (kpmGetSymbol0), so that its
            // first symbols can come in as they stand. The line's end is
            // then behind the stream: a symbol read through the rules
            // starts from the new line's first.
            if (!currentLine->goesOn)
                ++lineCount;
            ReadAndScanLine();
            symbolCode = CODE_SPACE;
        }
        const LineSymbols& ls = *currentLine;
        const size_t w = static_cast<size_t>(symbolRingCursors[1]);
        const size_t i = static_cast<size_t>(lineSymbolIndex);
        size_t k = 0;
        if (!inComment && lineSymbolIndex >= 0 && i < ls.count &&
            r.pooledReferenceBuild == referenceBuilds) {
            // The plain symbols from i on, as the line's scan marked them
            // (no word of them may be dropped by the reference filter).
            const size_t plain = referenceMatchesFilter && ls.plainEnd.size() > i
                                     ? static_cast<size_t>(ls.plainEnd[i]) - i
                                     : 0;
            const size_t m = std::min({count, plain, slots - w});
            const int32_t* const ch = ls.ch.data() + i;
            const int16_t* const code = ls.code.data() + i;
            const int32_t* const rank = ls.rank.data() + i;
            const int32_t file = ls.file;
            const int64_t line = ls.line;
            // (With them the words' lengths: within a run of plain symbols
            // the stream passes each symbol as it stands, in this call or
            // the next.)
            const int32_t place = m > 0 ? r.PlaceOf(file, line) : 0;
            const bool word = CopyPlainRun(
                m, ch, code, rank, r.ch.data() + w, r.code.data() + w, r.rank.data() + w,
                r.placeId.data() + w, ls.wordLength.data() + i, r.wordLength.data() + w,
                ls.stretch.data() + i, r.stretch.data() + w, place);
            k = m;
            if (k > 0) {
                lineSymbolIndex += static_cast<int32_t>(k);
                symbolCode = code[k - 1];
                symbolRank = rank[k - 1];
                symbolFileIndex = file;
                symbolLine = line;
                if (word)
                    logicalLineHasWord = true;
            }
        }
        if (k == 0) {
            ReadRuledSymbolIntoRing(w);
            k = 1;
        }
        const size_t start = static_cast<size_t>(symbolRingCursors[0]) + k;
        symbolRingCursors[0] = static_cast<int32_t>(start >= slots ? start - slots : start);
        symbolRingCursors[1] = static_cast<int32_t>(w + k >= slots ? w + k - slots : w + k);
        r.written += k;
        count -= k;
    }
}

void MyFrameCore::PayRingPulls()
{
    if (ringPullsOwed > 0) {
        const size_t owed = static_cast<size_t>(ringPullsOwed);
        ringPullsOwed = 0;
        PullSymbols(owed);
    }
}

void MyFrameCore::IgnoreSeparatorsOwing(int64_t& position)
{
    const int16_t* const code = symbolRing.code.data();
    for (;;) {
        if (position == symbolRingCursors[1])
            PayRingPulls();
        const int64_t c = code[position];
        if (IsWordCode(c) || c == CODE_FINAL_EOF)
            return;
        position = RingNext(position);
        ++ringPullsOwed;
    }
}

std::wstring_view MyFrameCore::PickoutWordOwing(int64_t& position)
{
    bool passed = true;
    return PickoutWordOwing(position, nullptr, passed);
}

std::wstring_view MyFrameCore::PickoutWordOwing(int64_t& position, const uint64_t* firstBits,
                                                bool& passed)
{
    // PickoutWordInBuffer, its pulls owed. The letters gather in a small
    // block, appended to the word a block at a time; a word that fits in
    // the block is given from there.
    passed = true;
    const bool written = exactLetters;
    const bool partner = matchPartnerLetters;
    std::wstring& w = ringWordBuffer;
    w.clear();
    if (ringForms.build != alphabetRowsBuild)
        AppendRingForm(w, position, false, partner); // builds the table; w is cleared below
    w.clear();
    const std::vector<int32_t>& single = ringForms.single[partner ? 1 : 0];
    const int32_t* const forms = single.data();
    const uint64_t rows = single.size();
    const SymbolRing& r = symbolRing;
    const int16_t* const codes = r.code.data();
    // A word ends after a unique or left-bound symbol, and before a unique
    // or right-bound one.
    constexpr uint32_t endsAfter = LineSymbols::kEndsAfter;
    constexpr uint32_t endsBefore = 1u << CODE_UNIQUE | 1u << CODE_DRIGHT;
    wchar_t* const block = ringWordBlock;
    constexpr size_t kBlock = sizeof ringWordBlock / sizeof ringWordBlock[0];
    size_t n = 0;
    int64_t owed = 0;
    int64_t cursor = symbolRingCursors[1];
    // Whether the word's first character is among `firstBits`: the rest of
    // a word that fails is walked without its forms.
    bool first = firstBits != nullptr;
    auto test = [&](wchar_t c) {
        first = false;
        const size_t f = static_cast<uint32_t>(c) % kLookupFirstBits;
        passed = (firstBits[f / 64] >> (f % 64) & 1u) != 0;
    };
    auto pay = [&] {
        ringPullsOwed += owed;
        owed = 0;
        PayRingPulls();
        cursor = symbolRingCursors[1];
    };
    const int32_t* const ranks = r.rank.data();
    const int32_t* const chars = r.ch.data();
    auto append = [&](size_t x) {
        // Ranks are not negative: the row by an unsigned division (a rank
        // below 10 names no row).
        const uint64_t row = static_cast<uint64_t>(static_cast<uint32_t>(ranks[x]) / 10u) - 1;
        int32_t one = chars[x];
        if (!written)
            one = one >= 0 && ranks[x] >= 0 && row < rows ? forms[row] : SymbolRing::kLong;
        if (one >= 0) {
            if (first)
                test(static_cast<wchar_t>(one));
            block[n++] = static_cast<wchar_t>(one);
            if (n == kBlock) {
                w.append(block, n);
                n = 0;
            }
        } else {
            w.append(block, n);
            n = 0;
            AppendRingForm(w, static_cast<int64_t>(x), written, partner);
            if (first && !w.empty())
                test(w[0]);
        }
    };
    // A symbol after the first goes on with the word when it is a word
    // symbol that does not begin one of its own.
    constexpr uint32_t goesOn = (1u << CODE_ALPHA | 1u << CODE_UNIQUE | 1u << CODE_DEFERRED |
                                 1u << CODE_DLEFT | 1u << CODE_DRIGHT | 1u << CODE_IGNORE |
                                 1u << CODE_LIGATURE) &
                                ~endsBefore;
    static_assert(goesOn == LineSymbols::kGoesOn, "the line's scan ends words as the pickers do");
    auto continues = [](int64_t c) {
        return static_cast<uint64_t>(c) < 32 && (goesOn >> c & 1u);
    };
    for (bool first = true;; first = false) {
        if (position == cursor)
            pay();
        if (position == cursor)
            break;
        int64_t c = codes[position];
        if (first ? !IsWordCode(c) : !continues(c))
            break;
        // The slots up to the write cursor, or up to the ring's end when
        // the cursor is behind: within them nothing is owed to be paid and
        // nothing wraps.
        const int64_t limit = cursor > position ? cursor : kSymbolRingSize;
        bool ended = false;
        for (;;) {
            if (c != CODE_IGNORE && passed)
                append(static_cast<size_t>(position));
            ++position;
            ++owed;
            if (endsAfter >> c & 1u) {
                ended = true;
                break;
            }
            if (position == limit)
                break;
            c = codes[position];
            if (!continues(c)) {
                ended = true;
                break;
            }
        }
        // (Also when the word ended in the ring's last slot.)
        if (position == kSymbolRingSize)
            position = 0;
        if (ended)
            break;
    }
    ringPullsOwed += owed;
    if (w.empty())
        return std::wstring_view(block, n);
    w.append(block, n);
    return w;
}

bool MyFrameCore::PassDroppedWordsOwing(int64_t& position, const uint64_t* firstBits)
{
    // Each word passed is one the key-list picker would walk to its end and
    // drop (see PickoutWordOwing): its first symbol not ignored, its first
    // character's form a single character not among firstBits, its length
    // known (SymbolRing::wordLength) and all its slots written; the blanks
    // and breaks after it are passed as IgnoreSeparatorsOwing passes them.
    const bool partner = matchPartnerLetters;
    if (ringForms.build != alphabetRowsBuild)
        return false; // the picker builds the forms first
    const std::vector<int32_t>& single = ringForms.single[partner ? 1 : 0];
    const int32_t* const forms = single.data();
    const uint64_t rows = single.size();
    const bool written = exactLetters;
    const SymbolRing& r = symbolRing;
    const int16_t* const codes = r.code.data();
    const int32_t* const ranks = r.rank.data();
    const int32_t* const chars = r.ch.data();
    const uint8_t* const lengths = r.wordLength.data();
    const uint8_t* const stretches = r.stretch.data();
    const int64_t cursor = symbolRingCursors[1];
    int64_t at = position, owed = 0;
    auto passBlanks = [&] {
        while (at != cursor && (codes[at] == CODE_SPACE || codes[at] == CODE_BREAKWORD)) {
            at = RingNext(at);
            ++owed;
        }
    };
    while (at != cursor) {
        const size_t x = static_cast<size_t>(at);
        const int64_t room = cursor > at ? cursor - at : cursor - at + kSymbolRingSize;
        // Words that no key is and the blanks after them, as the line's
        // scan marked them (LineSymbols::stretch): they are words this loop
        // passes, or the picker would drop, one by one.
        const int64_t stretch = stretches[x];
        if (stretch > 0 && stretch <= room) {
            at += stretch;
            if (at >= kSymbolRingSize)
                at -= kSymbolRingSize;
            owed += stretch;
            passBlanks();
            continue;
        }
        const int64_t c = codes[x];
        const int64_t length = lengths[x];
        if (!IsWordCode(c) || c == CODE_IGNORE || length == 0 || length > room)
            break;
        const uint64_t row = static_cast<uint64_t>(static_cast<uint32_t>(ranks[x]) / 10u) - 1;
        int32_t one = chars[x];
        if (!written)
            one = one >= 0 && ranks[x] >= 0 && row < rows ? forms[row] : SymbolRing::kLong;
        if (one < 0)
            break;
        const size_t f = static_cast<uint32_t>(one) % kLookupFirstBits;
        if ((firstBits[f / 64] >> (f % 64) & 1u) != 0)
            break;
        at += length;
        if (at >= kSymbolRingSize)
            at -= kSymbolRingSize;
        owed += length;
        passBlanks();
    }
    position = at;
    ringPullsOwed += owed;
    return owed > 0;
}

void MyFrameCore::FillSymbolRingAhead()
{
    while (symbolRingCursors[1] < kSymbolRingSize - 1) {
        ReadSymbolIntoRing();
        symbolRingCursors[1] = static_cast<int32_t>(RingNext(symbolRingCursors[1]));
        ++symbolRing.written;
        if (symbolCode == CODE_FINAL_EOF)
            break;
    }
}

void MyFrameCore::IgnoreSeparators(int64_t& position)
{
    while (!IsWordCode(symbolRing.code[position]) &&
           symbolRing.code[position] != CODE_FINAL_EOF)
        PullSymbolHere(position);
}

void MyFrameCore::IgnoreSeparatorsToEndOfLine(int64_t& position)
{
    for (;;) {
        const int64_t c = symbolRing.code[position];
        if (IsWordCode(c) || c == CODE_ACTUAL_EOL || c == CODE_FINAL_EOF)
            return;
        PullSymbolHere(position);
    }
}

void MyFrameCore::IgnoreSeparatorsForward(int64_t& position)
{
    // Bounded by one turn of the ring: nothing is pulled, so a ring without
    // a word or final end would otherwise be walked for ever.
    for (int64_t steps = 0; steps < kSymbolRingSize; ++steps) {
        const int64_t c = symbolRing.code[position];
        if (IsWordCode(c) || c == CODE_FINAL_EOF)
            return;
        position = RingNext(position);
    }
}

void MyFrameCore::PickoutWord0(int64_t& position, wxString& word)
{
    const std::wstring_view w = PickoutWordInBuffer(position);
    word.assign(w.data(), w.size());
}

std::wstring_view MyFrameCore::PickoutWordInBuffer(int64_t& position)
{
    // The word's pulls are paid at once: the ring is then as after a pull
    // for every symbol read.
    const std::wstring_view w = PickoutWordOwing(position);
    PayRingPulls();
    return w;
}

void MyFrameCore::PickoutWordSortkey(int64_t& position, wxString& word, wxString& sortKey)
{
    const bool merge = currentProject.capitalOptionMerge;
    wxString first, second, ranks;
    word.clear();
    sortKey.clear();
    for (;;) {
        const int64_t c = symbolRing.code[position];
        if (!IsWordCode(c) || position == symbolRingCursors[1])
            break;
        if (c != CODE_IGNORE) {
            const int64_t rank = symbolRing.rank[position];
            std::wstring& w = ringWordBuffer;
            w.clear();
            AppendRingForm(w, position, !merge, matchPartnerLetters);
            word.append(w.data(), w.size());
            AppendNumber(ranks, merge ? rank / 10 * 10 : rank);
            if (c == CODE_ALPHA || c == CODE_UNIQUE || c == CODE_LIGATURE)
                first << "00000";
            else
                second << "00000";
        }
        PullSymbolHere(position);
        if (c == CODE_UNIQUE || c == CODE_DLEFT)
            break;
        const int64_t n = symbolRing.code[position];
        if (n == CODE_UNIQUE || n == CODE_DRIGHT)
            break;
    }
    sortKey << first << "00000" << second << "00000" << ranks << "00000";
}

void MyFrameCore::PickoutWordForward(int64_t& position, wxString& word)
{
    const bool written = exactLetters;
    std::wstring& w = ringWordBuffer;
    w.clear();
    for (;;) {
        const int64_t c = symbolRing.code[position];
        if (!IsWordCode(c))
            break;
        if (c != CODE_IGNORE)
            AppendRingForm(w, position, written, matchPartnerLetters);
        position = RingNext(position);
        if (c == CODE_UNIQUE || c == CODE_DLEFT)
            break;
        const int64_t n = symbolRing.code[position];
        if (n == CODE_UNIQUE || n == CODE_DRIGHT)
            break;
    }
    word.assign(w.data(), w.size());
}

void MyFrameCore::PickoutWordForward2(int64_t& position, int64_t end, wxString& word,
                                      wxString& written)
{
    const bool exact = exactLetters;
    std::wstring& w = ringWordBuffer;
    std::wstring& shown = ringWrittenBuffer;
    w.clear();
    shown.clear();
    for (;;) {
        if (position == end)
            break;
        const int64_t c = symbolRing.code[position];
        if (!IsWordCode(c))
            break;
        if (c != CODE_IGNORE)
            AppendRingForm(w, position, exact, matchPartnerLetters);
        symbolRing.AppendText(position, shown);
        position = RingNext(position);
        if (c == CODE_UNIQUE || c == CODE_DLEFT)
            break;
        if (position == end)
            break;
        const int64_t n = symbolRing.code[position];
        if (n == CODE_UNIQUE || n == CODE_DRIGHT)
            break;
    }
    word.assign(w.data(), w.size());
    written.assign(shown.data(), shown.size());
}

void MyFrameCore::GetAllWordsUptoEndOfLine(int64_t& position, wxArrayString& words,
                                           wxString& text, Int64Array& positions)
{
    words.clear();
    text.clear();
    positions.clear();
    wxString word;
    for (;;) {
        IgnoreSeparatorsToEndOfLine(position);
        const int64_t c = symbolRing.code[position];
        if (c == CODE_ACTUAL_EOL || c == CODE_FINAL_EOF)
            return;
        positions.push_back(position);
        const int64_t before = position;
        PickoutWord0(position, word);
        words.Add(word);
        if (position == before)
            return; // the word ran into the write cursor

    }
}
