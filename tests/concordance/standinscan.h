// A small symbol stream and ring standing in for the main window's, over
// texts held in memory. Symbols: a..z and A..Z are letters (code 2, rows
// 0..25, capitals rank r*10+10, small r*10+11); characters from U+3040 on
// are unique symbols (code 4, a row of their own each); "'" is a left-bound
// symbol (code 6); a newline ends a line (code 3 "/" then code 19 ""); any
// other character is a separator (code 1). Each text ends with code 20 "",
// the last with code 21 " ". Every symbol carries the reference
// "<r><s>!</s><v>T</v></r><r><s>L</s><v>N</v></r>" of its text T and line N
// (both from 1), or none with `noReferences` (as with no reference codes).
// Words are picked in alphabet form (small letters) unless `exact` is set.
#pragma once

#include <map>
#include <vector>

#include "core/myframecore.h"

namespace tvltest {

// Feeds concordance code from strings held in memory through a ring of parallel vectors, one entry
// per slot. A run calls Prepare, then OpenText, then StartAndFillAhead; after that each Pull
// writes one symbol at the write cursor and moves both cursors on, so their distance stays fixed.
// Symbols come from Deliver, which goes through the queue Tokenise made of the current text and
// turns to the frame's project list when that is used up. The picking methods that pull move the
// ring along with the caller's position, while the forward ones only read slots already filled.
class StandInScan : public ConcordanceScan {
public:
    explicit StandInScan(MyFrameCore& frame, int64_t slots = 25005)
        : m_frame(frame), text(slots), code(slots), rank(slots), file(slots), line(slots),
          ref(slots)
    {
    }

    // Deliver looks up what ResolveTextLocation returns for a project entry, so the keys must be
    // in that resolved form.
    std::map<wxString, wxString> texts; // location -> content
    bool exact = false;
    bool noReferences = false;
    // Prepare clears neither this list nor the pull count, so both add up over several runs on one
    // object.
    std::vector<wxString> opened;       // locations opened, in order
    int pulls = 0;

    // ConcordanceRing
    int64_t SlotCount() const override { return static_cast<int64_t>(text.size()); }
    const wxString& SlotText(int64_t x) const override { return text[x]; }
    int64_t SlotCode(int64_t x) const override { return code[x]; }
    int64_t SlotRank(int64_t x) const override { return rank[x]; }
    int64_t SlotFileNumber(int64_t x) const override { return file[x]; }
    int64_t SlotLine(int64_t x) const override { return line[x]; }
    const wxString& SlotReference(int64_t x) const override { return ref[x]; }
    // Reads ahead without pulling and stops at `end`. An ignored symbol goes into `written` but
    // not into `word`, so the two can differ in length as well as in capitals.
    void PickoutWordForward2(int64_t& p, int64_t end, wxString& word, wxString& written) override
    {
        word.clear();
        written.clear();
        for (;;) {
            if (p == end || !IsWordCode(code[p]))
                return;
            if (code[p] != CODE_IGNORE)
                word << Form(p);
            written << text[p];
            const int64_t c = code[p];
            p = Next(p);
            // A unique or left-bound symbol closes the word it belongs to: "l'ami" gives "l'" and
            // then "ami".
            if (c == CODE_UNIQUE || c == CODE_DLEFT)
                return;
            // A unique or right-bound symbol also starts a word of its own, so the word before it
            // ends here with p already on that symbol.
            if (code[p] == CODE_UNIQUE || code[p] == CODE_DRIGHT)
                return;
        }
    }
    bool MatchPartnerLetters() const override { return m_partner; }
    // Each row is its own partner, so the partner setting alone never makes two different rows
    // match.
    int64_t PartnerRow(int64_t row) const override { return row; }
    void LengthOfReferences(const wxString& r, int32_t& valueLength,
                            int32_t& itemCount) const override
    {
        MyFrameCore::lengthofnewreferences(r, valueLength, itemCount);
    }

    // ConcordanceScan
    void Prepare(bool matchPartnerLetters) override
    {
        m_partner = matchPartnerLetters;
        // Every slot is reset to a line end, so what lies before the start cursor holds nothing of
        // an earlier run.
        for (int64_t x = 0; x < SlotCount(); ++x)
            Store(x, {" ", CODE_ACTUAL_EOL, 0, 0, 0, " "});
        // Starting in the middle leaves room behind the start for looking back: with 25005 slots
        // both cursors begin at 12502.
        m_start = m_write = (SlotCount() - 1) / 2;
        // Without this reset a second run would still see the final code of the first, and
        // StartAndFillAhead would store nothing.
        m_lastCode = 0;
        m_symbols.clear();
        m_next = 0;
    }
    // Must follow Prepare, which empties the symbol queue. An unknown location returns false and
    // leaves the queue and text number as they were.
    bool OpenText(const wxString& location, int32_t number, const wxString&) override
    {
        auto it = texts.find(location);
        if (it == texts.end())
            return false;
        opened.push_back(location);
        m_textNumber = number;
        Tokenise(it->second);
        return true;
    }
    void StartAndFillAhead() override
    {
        // With 25005 slots a long text fills 12502 to 25003 and leaves the write cursor on 25004.
        // A short one stops just after its final code is stored.
        while (m_write <= SlotCount() - 2 && m_lastCode != CODE_FINAL_EOF) {
            Store(m_write, Deliver());
            ++m_write;
        }
    }
    int64_t StartCursor() const override { return m_start; }
    int64_t WriteCursor() const override { return m_write; }
    void Pull() override
    {
        ++pulls;
        Store(m_write, Deliver());
        m_write = Next(m_write);
        m_start = Next(m_start);
    }
    void IgnoreSeparators(int64_t& p) override
    {
        // The final code has to stop the loop, since Deliver repeats it without end.
        while (!IsWordCode(code[p]) && code[p] != CODE_FINAL_EOF) {
            Pull();
            p = Next(p);
        }
    }
    void PickoutWord0(int64_t& p, wxString& word) override
    {
        word.clear();
        for (;;) {
            // Reaching the write cursor also ends the word, as that slot does not yet hold the
            // next symbol of the stream.
            if (!IsWordCode(code[p]) || p == m_write)
                return;
            if (code[p] != CODE_IGNORE)
                word << Form(p);
            const int64_t c = code[p];
            // Pulling before the step makes sure the slot p moves onto is filled, even if it was
            // the write slot.
            Pull();
            p = Next(p);
            if (c == CODE_UNIQUE || c == CODE_DLEFT)
                return;
            if (code[p] == CODE_UNIQUE || code[p] == CODE_DRIGHT)
                return;
        }
    }
    // Collects the words up to code 19 or the final code, with the slot where each begins. p is
    // left on that ending symbol, so another call from there gives empty lists until the caller
    // moves on.
    void GetAllWordsUptoEndOfLine(int64_t& p, wxArrayString& words, Int64Array& positions) override
    {
        words.clear();
        positions.clear();
        wxString w;
        for (;;) {
            while (!IsWordCode(code[p]) && code[p] != CODE_ACTUAL_EOL &&
                   code[p] != CODE_FINAL_EOF) {
                Pull();
                p = Next(p);
            }
            if (code[p] == CODE_ACTUAL_EOL || code[p] == CODE_FINAL_EOF)
                return;
            // Taken before the pick, because PickoutWord0 moves p past the word.
            positions.push_back(p);
            PickoutWord0(p, w);
            words.Add(w);
        }
    }
    void PickoutWordForward(int64_t& p, wxString& word) override
    {
        word.clear();
        for (;;) {
            if (!IsWordCode(code[p]))
                return;
            if (code[p] != CODE_IGNORE)
                word << Form(p);
            const int64_t c = code[p];
            p = Next(p);
            if (c == CODE_UNIQUE || c == CODE_DLEFT)
                return;
            if (code[p] == CODE_UNIQUE || code[p] == CODE_DRIGHT)
                return;
        }
    }

protected:
    struct Symbol {
        wxString text;
        int64_t code, rank;
        int32_t file;
        int64_t line;
        wxString reference;
    };
    // Wraps from the last slot to 0; plain addition would run past the vectors.
    int64_t Next(int64_t x) const { return x + 1 >= SlotCount() ? 0 : x + 1; }
    wxString Form(int64_t x) const
    {
        if (exact || code[x] != CODE_ALPHA)
            return text[x];
        // Dividing by 10 drops the digit that tells capital from small: "C" (30) and "c" (31) both
        // give 3 - 1 = 2, hence "c".
        return wxString(wxUniChar('a' + static_cast<int>(rank[x] / 10 - 1)));
    }
    void Store(int64_t x, const Symbol& s)
    {
        text[x] = s.text;
        code[x] = s.code;
        rank[x] = s.rank;
        file[x] = s.file;
        line[x] = s.line;
        ref[x] = s.reference;
    }
    // Replaces the queue with the symbols of one text, numbered with m_textNumber, which must be
    // set beforehand. Even an empty text yields its code 20, so Deliver always has something to
    // hand out after it.
    void Tokenise(const wxString& content)
    {
        m_symbols.clear();
        m_next = 0;
        int64_t n = 1;
        const int32_t t = m_textNumber;
        // Captures n by reference, so each call gives the line reached so far. The text is printed
        // as t + 1, while the symbol's file field keeps the number from 0.
        auto reference = [&] {
            if (noReferences)
                return wxString();
            return wxString::Format("<r><s>!</s><v>%d</v></r><r><s>L</s><v>%lld</v></r>", t + 1,
                                    static_cast<long long>(n));
        };
        for (wxUniChar c : content) {
            const uint32_t v = c.GetValue();
            if (c == '\n') {
                m_symbols.push_back({"/", CODE_EOL, 0, t, n, reference()});
                m_symbols.push_back({"", CODE_ACTUAL_EOL, 0, t, n, reference()});
                ++n;
            } else if (v >= 'a' && v <= 'z') {
                m_symbols.push_back({wxString(c), CODE_ALPHA, (v - 'a' + 1) * 10 + 1, t, n,
                                     reference()});
            } else if (v >= 'A' && v <= 'Z') {
                m_symbols.push_back({wxString(c), CODE_ALPHA, (v - 'A' + 1) * 10, t, n,
                                     reference()});
            } else if (v >= 0x3040) {
                // Adding 30 keeps these ranks at 300 or more, above the letters (10 to 261) and
                // the apostrophe (280). U+3042 is 12354, giving (30 + 354) * 10 = 3840.
                m_symbols.push_back({wxString(c), CODE_UNIQUE, (30 + v % 1000) * 10, t, n,
                                     reference()});
            } else if (c == '\'') {
                m_symbols.push_back({"'", CODE_DLEFT, 280, t, n, reference()});
            } else {
                m_symbols.push_back({wxString(c), CODE_SPACE, 0, t, n, reference()});
            }
        }
        m_symbols.push_back({"", CODE_ACTUAL_EOF, 0, t, n, reference()});
    }
    // The next symbol of the stream: the open text's, then the following
    // texts' (those that cannot be opened are passed over), then code 21.
    virtual Symbol Deliver()
    {
        // A loop rather than a single test, because several entries in a row may have no content
        // in `texts`.
        while (m_next >= m_symbols.size()) {
            const project& pr = m_frame.currentProject;
            // Once the final code was given it is given again on each call, so Pull can go on
            // moving the ring after the last text.
            if (m_lastCode == CODE_FINAL_EOF || m_textNumber + 1 >= pr.urlCount) {
                m_lastCode = CODE_FINAL_EOF;
                return {" ", CODE_FINAL_EOF, 0, m_textNumber, 0, " "};
            }
            // Counts entries that are passed over too, so file numbers remain indexes into
            // urlList; Tokenise reads the new value.
            ++m_textNumber;
            const wxString location = m_frame.ResolveTextLocation(pr.urlList[m_textNumber]);
            auto it = texts.find(location);
            if (it != texts.end()) {
                opened.push_back(location);
                Tokenise(it->second);
            }
        }
        const Symbol& s = m_symbols[m_next++];
        m_lastCode = s.code;
        return s;
    }

    MyFrameCore& m_frame;
    int64_t m_lastCode = 0;

private:
    std::vector<wxString> text;
    std::vector<int64_t> code, rank, file, line;
    std::vector<wxString> ref;
    bool m_partner = false;
    int64_t m_start = 0, m_write = 0;
    std::vector<Symbol> m_symbols;
    size_t m_next = 0;
    int32_t m_textNumber = 0;
};

} // namespace tvltest
