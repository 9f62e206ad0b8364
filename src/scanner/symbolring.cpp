// The symbol ring the concordance builders read ahead into, and the word
// pickers that walk it.
#include "core/myframecore.h"

namespace {

inline void AppendNumber(wxString& out, int64_t value)
{
    out << MyFrameCore::Numbers(static_cast<int>(value));
}

// Most symbols are one character: added as a character, without a call.
inline void AppendText(wxString& word, const wxString& t)
{
    if (t.length() == 1)
        word += t.wc_str()[0];
    else
        word += t;
}

} // namespace

void MyFrameCore::ClearSymbolRing()
{
    SymbolRing& r = symbolRing;
    const size_t n = static_cast<size_t>(kSymbolRingSize);
    r.text.assign(n, wxString(" "));
    r.code.assign(n, CODE_ACTUAL_EOL);
    r.rank.assign(n, 0);
    r.file.assign(n, 0);
    r.line.assign(n, 0);
    r.referenceId.assign(n, 0);
    r.referencePool.assign(n + 1, wxString(" "));
    r.currentReferenceId = 0;
    r.pooledReferenceBuild = referenceBuilds;
    symbolRingCursors[0] = symbolRingCursors[1] = 12502;
}

void MyFrameCore::ReadSymbolIntoRing()
{
    SymbolRing& r = symbolRing;
    const size_t w = static_cast<size_t>(symbolRingCursors[1]);
    // The symbol's text goes straight into its slot.
    GetSymbolConc(r.text[w], symbolCode, symbolRank, symbolFileIndex, symbolLine,
                  symbolReference);
    r.code[w] = symbolCode;
    r.rank[w] = symbolRank;
    r.file[w] = symbolFileIndex;
    r.line[w] = symbolLine;
    if (r.pooledReferenceBuild != referenceBuilds) {
        r.pooledReferenceBuild = referenceBuilds;
        r.currentReferenceId = r.currentReferenceId + 1 >= static_cast<int32_t>(r.referencePool.size())
                                   ? 0
                                   : r.currentReferenceId + 1;
        r.referencePool[static_cast<size_t>(r.currentReferenceId)] = symbolReference;
    }
    r.referenceId[w] = r.currentReferenceId;
}

void MyFrameCore::PullSymbol(int64_t& position)
{
    ReadSymbolIntoRing();
    symbolRingCursors[0] = static_cast<int32_t>(RingNext(symbolRingCursors[0]));
    symbolRingCursors[1] = static_cast<int32_t>(RingNext(symbolRingCursors[1]));
    position = RingNext(position);
}

void MyFrameCore::FillSymbolRingAhead()
{
    while (symbolRingCursors[1] < kSymbolRingSize - 1) {
        ReadSymbolIntoRing();
        symbolRingCursors[1] = static_cast<int32_t>(RingNext(symbolRingCursors[1]));
        if (symbolCode == CODE_FINAL_EOF)
            break;
    }
}

void MyFrameCore::IgnoreSeparators(int64_t& position)
{
    while (!IsWordCode(symbolRing.code[position]) &&
           symbolRing.code[position] != CODE_FINAL_EOF)
        PullSymbol(position);
}

void MyFrameCore::IgnoreSeparatorsToEndOfLine(int64_t& position)
{
    for (;;) {
        const int64_t c = symbolRing.code[position];
        if (IsWordCode(c) || c == CODE_ACTUAL_EOL || c == CODE_FINAL_EOF)
            return;
        PullSymbol(position);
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
    const bool written = exactLetters;
    word.clear();
    for (;;) {
        const int64_t c = symbolRing.code[position];
        if (!IsWordCode(c) || position == symbolRingCursors[1])
            return;
        if (c != CODE_IGNORE) {
            const wxString& t = symbolRing.text[position];
            AppendText(word, written ? t : AlphabetForm(symbolRing.rank[position], matchPartnerLetters, t));
        }
        PullSymbol(position);
        if (c == CODE_UNIQUE || c == CODE_DLEFT)
            return;
        const int64_t n = symbolRing.code[position];
        if (n == CODE_UNIQUE || n == CODE_DRIGHT)
            return;
    }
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
            const wxString& t = symbolRing.text[position];
            const int64_t rank = symbolRing.rank[position];
            word += merge ? AlphabetForm(rank, matchPartnerLetters, t) : t;
            AppendNumber(ranks, merge ? rank / 10 * 10 : rank);
            if (c == CODE_ALPHA || c == CODE_UNIQUE || c == CODE_LIGATURE)
                first << "00000";
            else
                second << "00000";
        }
        PullSymbol(position);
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
    word.clear();
    for (;;) {
        const int64_t c = symbolRing.code[position];
        if (!IsWordCode(c))
            return;
        if (c != CODE_IGNORE) {
            const wxString& t = symbolRing.text[position];
            AppendText(word, written ? t : AlphabetForm(symbolRing.rank[position], matchPartnerLetters, t));
        }
        position = RingNext(position);
        if (c == CODE_UNIQUE || c == CODE_DLEFT)
            return;
        const int64_t n = symbolRing.code[position];
        if (n == CODE_UNIQUE || n == CODE_DRIGHT)
            return;
    }
}

void MyFrameCore::PickoutWordForward2(int64_t& position, int64_t end, wxString& word,
                                      wxString& written)
{
    const bool exact = exactLetters;
    word.clear();
    written.clear();
    for (;;) {
        if (position == end)
            return;
        const int64_t c = symbolRing.code[position];
        if (!IsWordCode(c))
            return;
        const wxString& t = symbolRing.text[position];
        if (c != CODE_IGNORE)
            word += exact ? t : AlphabetForm(symbolRing.rank[position], matchPartnerLetters, t);
        written += t;
        position = RingNext(position);
        if (c == CODE_UNIQUE || c == CODE_DLEFT)
            return;
        if (position == end)
            return;
        const int64_t n = symbolRing.code[position];
        if (n == CODE_UNIQUE || n == CODE_DRIGHT)
            return;
    }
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
