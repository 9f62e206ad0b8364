// The vocabulary's symbol and word readers: scanning rules (comments,
// in-text references, join markers), letter statistics, words joined over
// end hyphens, line counters and the four-level sort key.
//
// A reference ends on the line it begins on, as in the concordance stream
// (ReadInTextReference): when the line, or the text, ends before the end
// marker, the start marker was a character of the text ("a < b", a mail
// address). The scanner is put back behind the marker, which is handed on
// as a sign (code 0), and the rest of the line is read again as text; the
// first such marker of a text is reported. A comment still runs over lines.
//
// The counting reader also watches for texts that hold letters but give no
// word (WatchLineForWords): at each line end it knows from the words given
// whether the line had one, and only a line without one is looked at again.
#include "core/myframecore.h"
#include "core/lettertally.h"
#include "wordstats/vocabularycache.h"

#include <wx/intl.h>

#include <algorithm>
#include <vector>

namespace {

// Appends `value` as "%05d" without formatting machinery. A sort-key number
// must keep five characters and its order among the others, also from
// 100000 on (an alphabet of Han characters has tens of thousands of rows):
// such a number is written as one character above "9" (":" for 100000 to
// 109999, ";" for the next ten thousand, and so on) and four digits.
// Each digit is worked out from the value itself, not from the one after
// it, so the five do not wait on each other.
[[gnu::always_inline]] inline void WriteNumber(wchar_t* digits, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    if (v > 99999) {
        const uint32_t rest = (v - 100000) % 10000;
        digits[0] = static_cast<wchar_t>(':' + (v - 100000) / 10000);
        digits[1] = static_cast<wchar_t>('0' + rest / 1000);
        digits[2] = static_cast<wchar_t>('0' + rest / 100 % 10);
        digits[3] = static_cast<wchar_t>('0' + rest / 10 % 10);
        digits[4] = static_cast<wchar_t>('0' + rest % 10);
        return;
    }
    digits[0] = static_cast<wchar_t>('0' + v / 10000);
    digits[1] = static_cast<wchar_t>('0' + v / 1000 % 10);
    digits[2] = static_cast<wchar_t>('0' + v / 100 % 10);
    digits[3] = static_cast<wchar_t>('0' + v / 10 % 10);
    digits[4] = static_cast<wchar_t>('0' + v % 10);
}

inline void AppendNumber(wxString& out, int32_t value)
{
    if (value < 0) {
        out << wxString::Format("%05d", value);
        return;
    }
    wchar_t digits[5];
    WriteNumber(digits, value);
    out.append(digits, 5);
}

// One level of a sort key while a word is read: its numbers already in the
// bytes of their codes in the vocabulary tree's packed key (PackedSortKey),
// in a plain growing buffer; the key's string is made from them only for
// the readers that ask for it. A number without a code (no alphabet gives
// one) is held as the byte 0xFF and its four bytes, and marks the level.
class KeyLevel {
public:
    void clear()
    {
        m_length = 0;
        m_unpacked = false;
    }
    size_t size() const { return m_length; }
    const unsigned char* data() const { return m_bytes.data(); }
    bool Unpacked() const { return m_unpacked; }
    [[gnu::always_inline]] void push(int32_t value)
    {
        unsigned char* out = Reserve(1);
        Commit(Put(out, value));
    }
    // Room for `numbers` more numbers: where they are written, with Put,
    // before the end is handed to Commit.
    [[gnu::always_inline]] unsigned char* Reserve(size_t numbers)
    {
        if (m_length + numbers * 5 > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_length + numbers * 5 + 256));
        return m_bytes.data() + m_length;
    }
    [[gnu::always_inline]] unsigned char* Put(unsigned char* out, int32_t value)
    {
        const int32_t code = PackedSortKey::CodeOf(value);
        if (code >= 0)
            return PackedSortKey::PutCode(out, static_cast<uint32_t>(code));
        const uint32_t v = static_cast<uint32_t>(value);
        out[0] = 0xFF;
        out[1] = static_cast<unsigned char>(v >> 24);
        out[2] = static_cast<unsigned char>(v >> 16);
        out[3] = static_cast<unsigned char>(v >> 8);
        out[4] = static_cast<unsigned char>(v);
        m_unpacked = true;
        return out + 5;
    }
    void Commit(const unsigned char* end) { m_length = static_cast<size_t>(end - m_bytes.data()); }
    // Appends the level's numbers as the key's string has them.
    void AppendTo(wxString& out) const
    {
        const unsigned char* b = m_bytes.data();
        for (size_t i = 0; i < m_length;) {
            if (b[i] == 0xFF) {
                AppendNumber(out, static_cast<int32_t>(static_cast<uint32_t>(b[i + 1]) << 24 |
                                                       static_cast<uint32_t>(b[i + 2]) << 16 |
                                                       static_cast<uint32_t>(b[i + 3]) << 8 |
                                                       b[i + 4]));
                i += 5;
                continue;
            }
            int32_t code;
            if (b[i] < 0x80) {
                code = b[i] << 8 | b[i + 1];
                i += 2;
            } else {
                code = (b[i] & 0x7F) << 16 | b[i + 1] << 8 | b[i + 2];
                i += 3;
            }
            // Codes below 10000 are the negative numbers -code.
            AppendNumber(out, code < 10000 ? -code : code - 10000);
        }
    }

private:
    std::vector<unsigned char> m_bytes;
    size_t m_length = 0;
    bool m_unpacked = false;
};

// The four levels of the word being read, and whether it has a key at all
// (the end of a text has none). Thread-confined, like the reader, and
// reused so that a word costs no allocation.
struct WordLevels {
    KeyLevel level[4];
    bool hasKey = false;
    void clear()
    {
        for (KeyLevel& l : level)
            l.clear();
    }
};

WordLevels& Levels()
{
    static WordLevels levels;
    return levels;
}

// The key's string: level 1, "00000", level 2, "00000", level 3, "00000",
// level 4.
void KeyString(const WordLevels& w, wxString& key)
{
    key.clear();
    if (!w.hasKey)
        return;
    size_t bytes = 6;
    for (const KeyLevel& l : w.level)
        bytes += l.size();
    key.reserve(bytes / 2 * 5 + 15);
    for (int k = 0; k < 4; ++k) {
        if (k > 0)
            key.append(L"00000", 5);
        w.level[k].AppendTo(key);
    }
}

inline int32_t Rounded(int64_t rank)
{
    return static_cast<int32_t>(rank / 10) * 10;
}

// Reads "L" reference values: the leading digits as the line number (0 and
// no digits give 1), the rest as the current references.
void ReadLineReference(wxString value, int64_t& number, wxString& rest)
{
    value.Trim(true).Trim(false);
    size_t digits = 0;
    while (digits < value.length() && value[digits] >= '0' && value[digits] <= '9')
        ++digits;
    long long n = 0;
    if (digits == 0 || digits > 18 || !value.Left(digits).ToLongLong(&n)) {
        number = 1;
        rest = value;
        return;
    }
    number = n == 0 ? 1 : n;
    rest = value.Mid(digits);
}

// The statistics tvlGetSymbol counts for each of `n` single-character
// symbols (characters and ranks) taken from the scanner's per-character
// table: word symbols when `Word` is set, else blanks and word breaks.
template <bool Word>
[[gnu::always_inline]] inline void CountRemembered(const int32_t* chars, const int32_t* ranks,
                                                   size_t n)
{
    const uint32_t epoch = letterTally.Epoch();
    for (size_t k = 0; k < n; ++k) {
        const uint32_t ch = static_cast<uint32_t>(chars[k]);
        const int32_t rank = ranks[k];
        const size_t at = TableIndex(ch);
        ++symbolCounts[at];
        int kind = LetterTally::Other;
        if (Word) {
            symbolTypes[at] = 1;
            kind = rank % 10 != 0 ? LetterTally::Small : LetterTally::Capital;
        }
        LetterTally::Slot* slot = letterTally.Find(kind, ch);
        if (slot->epoch != epoch) {
            const wxString text(static_cast<wchar_t>(ch));
            FreqHashMap& freq = !Word ? freqhashmapOth
                                : kind == LetterTally::Small ? freqhashmapSLet
                                                             : freqhashmapCLet;
            RankHashMap& rankMap = !Word ? rankhashmapOth
                                   : kind == LetterTally::Small ? rankhashmapSLet
                                                                : rankhashmapCLet;
            slot->freq = &freq[text];
            slot->rank = &rankMap[text];
            slot->epoch = epoch;
        }
        int32_t& f = *slot->freq;
        if (Word && f == 0)
            ++(kind == LetterTally::Small ? SLetCount : CLetCount);
        ++f;
        *slot->rank = rank;
    }
}

} // namespace

wxString MyFrameCore::Numbers(int value)
{
    wxString s;
    AppendNumber(s, value);
    return s;
}

bool MyFrameCore::ISLETTER(int64_t code)
{
    return code >= 0 && code < 19 && ((0x401F4 >> code) & 1);
}

bool MyFrameCore::ISLETTERnot0(int64_t code)
{
    return code >= 0 && code < 19 && ((0x400F4 >> code) & 1);
}

const wxString& MyFrameCore::AlphabetForm(int64_t rank, bool partner, const wxString& text) const
{
    int64_t row = rank / 10 - 1;
    if (row < 0 || row >= static_cast<int64_t>(alphabetRowStrings.size()))
        return text;
    if (partner && row < static_cast<int64_t>(alphabetRowPartner.size())) {
        const int64_t p = alphabetRowPartner[row];
        if (p >= 0 && p < static_cast<int64_t>(alphabetRowStrings.size()))
            row = p;
    }
    return alphabetRowStrings[row];
}

void MyFrameCore::ligatureLookup(const wxString& ligature, wxString& expansion,
                                 wxString& capitalCode, wxString& smallCode,
                                 wxString& fallbackCode) const
{
    const LigatureTable& t = ligatureTable;
    for (size_t i = 0; i < t.ligature.size(); ++i) {
        if (t.ligature[i] != ligature)
            continue;
        expansion = i < t.expansion.size() ? t.expansion[i] : wxString();
        capitalCode = i < t.capitalCode.size() ? t.capitalCode[i] : wxString();
        if (capitalCode.length() >= 5 && i < t.capitalFlag.size() && !t.capitalFlag[i].empty())
            capitalCode[4] = t.capitalFlag[i][0];
        smallCode = i < t.smallCode.size() ? t.smallCode[i] : wxString();
        if (capitalCode.empty())
            fallbackCode = smallCode;
        if (smallCode.empty())
            fallbackCode = capitalCode;
        return;
    }
}

bool MyFrameCore::LigatureRanks(const wxString& ligature, std::vector<int32_t>& ranks) const
{
    ranks.clear();
    const LigatureTable& t = ligatureTable;
    for (size_t i = 0; i < t.ligature.size() && i < t.expansion.size(); ++i) {
        if (t.ligature[i] != ligature)
            continue;
        for (wxString::const_iterator c = t.expansion[i].begin(); c != t.expansion[i].end(); ++c) {
            const int64_t rank = SingleRank[TableIndex(static_cast<uint32_t>(*c))];
            if (rank > 0)
                ranks.push_back(static_cast<int32_t>(rank));
        }
        return true;
    }
    return false;
}

void MyFrameCore::ReportUnclosedReference(int64_t line)
{
    if (unclosedReferenceText == scanner.OpenCount())
        return;
    unclosedReferenceText = scanner.OpenCount();
    wxString format = _("Missing End Reference");
    format << " %s " << _("found near line") << " %ld";
    Message(wxString::Format(format, currentProject.end, static_cast<long>(line)) + " (" +
            scanner.InputName() + ")");
}

void MyFrameCore::tvlGetSymbol(wxString& text, int64_t* rank, int64_t* code, bool count)
{
    project& p = currentProject;
    scanner.KPMsymbol(text, rank, code);
    if (*code == CODE_REFERENCE_END || *code == CODE_COMMENT_END) {
        // Reported once per text and passed over like any sign: the
        // concordance reads on past it, so the vocabulary does too.
        if (!strayMarkerReported) {
            const bool reference = *code == CODE_REFERENCE_END;
            wxString format = reference ? _("Unexpected End Reference symbol")
                                        : _("Unexpected End Comment symbol");
            format << " %s " << _("found near line") << " %ld";
            Message(wxString::Format(format, reference ? p.end : p.endComment,
                                     static_cast<long>(p.totalLineCount)));
            strayMarkerReported = true;
        }
    }
    while (*code == CODE_REFERENCE_START || *code == CODE_COMMENT_START || *code == CODE_JOIN) {
        if (*code == CODE_REFERENCE_START) {
            // A reference ends on the line it begins on. A start marker
            // whose line (or text) ends before an end marker is no
            // reference: it is reported, handed on as a sign, and the rest
            // of its line is read again as text.
            const int32_t resume = scanner.readPos;
            const wxString marker = text;
            const int64_t markerRank = *rank;
            auto lineEnds = [&] { return *code == CODE_ACTUAL_EOL || *code == CODE_ACTUAL_EOF; };
            scanner.KPMsymbol(text, rank, code);
            wxChar letter = 0;
            if (!text.empty()) {
                const wxChar c = text[0];
                if (c >= 'A' && c <= 'Z')
                    letter = c;
                else if (c >= 'a' && c <= 'z')
                    letter = static_cast<wxChar>(c - 'a' + 'A');
            }
            if (*code == CODE_REFERENCE_END) {
                // An empty reference: what follows its end is text again,
                // as in the concordance.
                scanner.KPMsymbol(text, rank, code);
                continue;
            }
            if (!lineEnds())
                scanner.KPMsymbol(text, rank, code); // the separator
            wxString value;
            int32_t symbols = -1;
            while (!lineEnds() && *code != CODE_FINAL_EOF && *code != CODE_REFERENCE_END) {
                scanner.KPMsymbol(text, rank, code);
                if (*code != CODE_REFERENCE_END)
                    value += text;
                ++symbols;
            }
            if (*code == CODE_FINAL_EOF)
                return;
            if (lineEnds()) {
                ReportUnclosedReference(scanner.LinesRead());
                scanner.readPos = resume;
                text = marker;
                *rank = markerRank;
                *code = CODE_BREAKWORD;
                break;
            }
            if (letter) {
                p.refsUsed[letter] = 1;
                if (letter == 'L') {
                    int64_t number = 1;
                    ReadLineReference(value, number, currentReferences);
                    lineReferenceValue = static_cast<int32_t>(number);
                }
                if (symbols > p.refMaxLength[letter])
                    p.refMaxLength[letter] = std::min(symbols, TVL_REFERENCE_WIDTH_LIMIT);
            }
            scanner.KPMsymbol(text, rank, code);
        } else if (*code == CODE_COMMENT_START) {
            const int64_t startLine = p.totalLineCount;
            bool ended = false;
            while (!ended) {
                scanner.KPMsymbol(text, rank, code);
                switch (*code) {
                case CODE_ACTUAL_EOL:
                    // Lines inside a comment count as every other line: in
                    // the total, and among the lines with text when they
                    // hold any.
                    if (ReadCountedLine())
                        --p.totalLine; // the read at the end of the input is no line
                    break;
                case CODE_FINAL_EOF:
                    return;
                case CODE_ACTUAL_EOF: {
                    wxString format = _("The Start Comment symbol");
                    format << " %s " << _("near line") << " %ld "
                           << _("does not have a matching End Comment symbol") << " %s";
                    Message(wxString::Format(format, p.beginComment, static_cast<long>(startLine),
                                             p.endComment));
                    scanner.KPMsymbol(text, rank, code);
                    *code = CODE_FINAL_EOF;
                    return;
                }
                case CODE_COMMENT_END:
                    // The comment stands as a blank, as the concordance
                    // reads it: it ends the word before it. The blank is
                    // no symbol of the text and is not counted.
                    text = " ";
                    *rank = 0;
                    *code = CODE_SPACE;
                    return;
                default:
                    break;
                }
            }
        } else {
            // A join marker: the rest of the line goes, its end stays.
            while (*code != CODE_ACTUAL_EOL && *code != CODE_ACTUAL_EOF && *code != CODE_FINAL_EOF)
                scanner.KPMsymbol(text, rank, code);
        }
    }

    if (!count || text.empty())
        return;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        ++symbolCounts[TableIndex(static_cast<uint32_t>(*it))];
    // The two map entries of the symbol: a single character's from its slot
    // once it has been entered.
    auto entries = [&](int kind, FreqHashMap& freq, RankHashMap& ranks, int32_t*& n, int64_t*& r) {
        LetterTally::Slot* slot =
            text.length() == 1 ? letterTally.Find(kind, static_cast<uint32_t>(text[0])) : nullptr;
        if (slot && slot->epoch == letterTally.Epoch()) {
            n = slot->freq;
            r = slot->rank;
            return;
        }
        n = &freq[text];
        r = &ranks[text];
        if (slot) {
            slot->freq = n;
            slot->rank = r;
            slot->epoch = letterTally.Epoch();
        }
    };
    int32_t* n = nullptr;
    int64_t* r = nullptr;
    if (IsWordCode(*code)) {
        symbolTypes[TableIndex(static_cast<uint32_t>(text[0]))] = 1;
        const bool small = *rank % 10 != 0;
        if (small)
            entries(LetterTally::Small, freqhashmapSLet, rankhashmapSLet, n, r);
        else
            entries(LetterTally::Capital, freqhashmapCLet, rankhashmapCLet, n, r);
        if (*n == 0)
            ++(small ? SLetCount : CLetCount);
        ++*n;
        *r = *rank;
    } else if (text[0] != 0) {
        entries(LetterTally::Other, freqhashmapOth, rankhashmapOth, n, r);
        ++*n;
        *r = *rank;
    }
}

namespace {

// A character of some script's letters: what a text holds when its words
// are there but the alphabet or the encoding misses them. Blanks, digits,
// punctuation and signs are not.
inline bool LetterLike(int32_t c)
{
    if (c < 0xC0)
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    if (c == 0xD7 || c == 0xF7 || c == 0xFEFF)
        return false;
    // General punctuation, signs, arrows, box drawing and the CJK signs.
    return !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F) &&
           !(c >= 0xFF00 && c <= 0xFF20);
}

// Lines of a run without a word that make it worth a notice.
constexpr int64_t kWordlessRunLines = 100;
constexpr int64_t kWordlessRunLetters = 10000;

} // namespace

void MyFrameCore::WatchLineForWords(bool textEnds)
{
    WordlessWatch& w = wordlessWatch;
    if (w.text != scanner.OpenCount())
        return; // (a line not read through ReadCountedLine)
    // (Made only for a message: this runs at every line end.)
    auto hint = [] {
        return wxString(_("check the encoding the project gives the text and the "
                          "project's alphabet."));
    };
    auto endRun = [&] {
        if (!w.reported &&
            (w.runLines >= kWordlessRunLines || w.runLetters >= kWordlessRunLetters)) {
            w.reported = true;
            Message(wxString::Format(_("No word of the project's alphabet was found in lines "
                                       "%lld to %lld of %s, which hold letters:"),
                                     static_cast<long long>(w.runFrom),
                                     static_cast<long long>(w.runTo), scanner.InputName()) +
                    " " + hint());
        }
        w.runLines = w.runLetters = 0;
    };
    if (wordsRead != w.wordsAtLine) {
        endRun();
    } else if (!scanner.endOfInput) {
        int64_t letters = 0;
        const int32_t* const c = scanner.cells.data();
        for (int32_t i = scanner.inputStart; i < scanner.lineEnd; ++i)
            letters += LetterLike(c[i]);
        if (letters > 0) {
            if (w.runLines == 0)
                w.runFrom = scanner.LinesRead();
            w.runTo = scanner.LinesRead();
            ++w.runLines;
            w.runLetters += letters;
            w.textLetters += letters;
        }
    }
    w.wordsAtLine = wordsRead;
    if (!textEnds)
        return;
    if (wordsRead == w.wordsAtText && w.textLetters > 0 && !w.reported) {
        w.reported = true;
        Message(wxString::Format(_("No word of the project's alphabet was found in %s, which "
                                   "holds letters:"),
                                 scanner.InputName()) +
                " " + hint());
    }
    endRun();
    w.text = 0;
}

bool MyFrameCore::ReadCountedLine()
{
    project& p = currentProject;
    if (wordlessWatch.text != scanner.OpenCount()) {
        wordlessWatch = WordlessWatch();
        wordlessWatch.text = scanner.OpenCount();
        wordlessWatch.wordsAtText = wordlessWatch.wordsAtLine = wordsRead;
    }
    // (The next piece of a line too long for the scanner's cells is no line
    // of its own.)
    const bool piece = scanner.LineGoesOn();
    const bool atEnd = scanner.KPMlinein();
    if (piece)
        return atEnd;
    // The 0 that closes the last line of an input is no character of the
    // text; a line holding nothing else is not a line of the text.
    const bool endMarkOnly = !atEnd && scanner.lineEnd - scanner.inputStart == 1 &&
                             scanner.cells[scanner.inputStart] == 0;
    if (!endMarkOnly)
        ++p.totalLine;
    if (!atEnd && !endMarkOnly) {
        for (int32_t i = scanner.inputStart; i < scanner.lineEnd; ++i) {
            const int32_t c = scanner.cells[i];
            if (c != ' ' && c != '\t' && c != 0) {
                ++p.totalLineCount;
                break;
            }
        }
        ++lineReferenceValue;
        if (lineReferenceValue > maxLineReferenceValue)
            maxLineReferenceValue = lineReferenceValue;
    }
    if (p.totalLine % 500 == 0)
        YieldIfDue();
    return atEnd;
}

void MyFrameCore::tvlGetWord(wxString& word, int64_t& code, wxString& key, bool count)
{
    ReadWordLevels(word, code, count);
    KeyString(Levels(), key);
}

namespace {

// The packed key of the levels the reader left.
void PackLevels(PackedSortKey& key)
{
    const WordLevels& w = Levels();
    if (!w.hasKey) {
        key.Assign(L"", 0);
        return;
    }
    const KeyLevel* l = w.level;
    if (l[0].Unpacked() || l[1].Unpacked() || l[2].Unpacked() || l[3].Unpacked()) {
        // A number whose string is longer than five characters.
        wxString text;
        KeyString(w, text);
        key.Assign(text);
        return;
    }
    const unsigned char* const levels[4] = {l[0].data(), l[1].data(), l[2].data(), l[3].data()};
    const size_t sizes[4] = {l[0].size(), l[1].size(), l[2].size(), l[3].size()};
    key.AssignCodes(levels, sizes, 4);
}

} // namespace

void MyFrameCore::tvlGetWordPacked(wxString& word, int64_t& code, PackedSortKey& key, bool count)
{
    ReadWordLevels(word, code, count);
    PackLevels(key);
}

bool MyFrameCore::tvlGetWordPlain(wxString& word, int64_t& code, PackedSortKey& key,
                                  PlainWord& plain)
{
    if (ReadWordLevels(word, code, true, &plain))
        return true;
    PackLevels(key);
    return false;
}

void MyFrameCore::PlainWordText(const PlainWord& plain, wxString& word, PackedSortKey& key)
{
    const bool merge = plain.merge;
    WordLevels& levels = Levels();
    levels.clear();
    levels.hasKey = true;
    word.clear();
    AddLetterLevels(word, plain.chars, plain.ranks, plain.length, merge);
    if (static_cast<int64_t>(word.length()) > currentProject.maxWordWidth)
        currentProject.maxWordWidth = static_cast<int64_t>(word.length());
    PackLevels(key);
}

void MyFrameCore::CountPlainLetters(const PlainWord& plain)
{
    CountRemembered<true>(plain.chars, plain.ranks, plain.length);
}

void MyFrameCore::CountLetterTimes(const int32_t* chars, uint32_t small, size_t n, int64_t times)
{
    const uint32_t epoch = letterTally.Epoch();
    for (size_t k = 0; k < n; ++k) {
        const uint32_t ch = static_cast<uint32_t>(chars[k]);
        const size_t at = TableIndex(ch);
        symbolCounts[at] += times;
        symbolTypes[at] = 1;
        const bool isSmall = (small >> k & 1u) != 0;
        const int kind = isSmall ? LetterTally::Small : LetterTally::Capital;
        LetterTally::Slot* slot = letterTally.Find(kind, ch);
        int32_t* f;
        if (slot && slot->epoch == epoch) {
            f = slot->freq;
        } else {
            // Its entries are there: the letter was counted before.
            const wxString text(static_cast<wchar_t>(ch));
            f = &(isSmall ? freqhashmapSLet : freqhashmapCLet)[text];
        }
        if (*f == 0)
            ++(isSmall ? SLetCount : CLetCount);
        *f += static_cast<int32_t>(times);
    }
}

void MyFrameCore::ReadWordLevels(wxString& word, int64_t& code, bool count)
{
    ReadWordLevels(word, code, count, nullptr);
}

void MyFrameCore::AddLetterLevels(wxString& word, const int32_t* chars, const int32_t* ranks,
                                  size_t n, bool merge)
{
    WordLevels& levels = Levels();
    KeyLevel& level1 = levels.level[0];
    KeyLevel& level3 = levels.level[2];
    KeyLevel& level4 = levels.level[3];
    const int64_t groups = static_cast<int64_t>(alphabetRowGroup.size());
    const int64_t rows = static_cast<int64_t>(alphabetRowStrings.size());
    if (!merge)
        word.append(reinterpret_cast<const wchar_t*>(chars), n);
    // Written through local ends: the levels' own members are not read back
    // after every byte.
    unsigned char* out1 = level1.Reserve(n);
    unsigned char* out3 = level3.Reserve(n);
    unsigned char* out4 = merge ? nullptr : level4.Reserve(n);
    for (size_t k = 0; k < n; ++k) {
        const int32_t rank = ranks[k];
        const int64_t row = rank / 10 - 1;
        out3 = level3.Put(out3, Rounded(rank));
        if (merge) {
            if (row >= 0 && row < rows)
                word += alphabetRowStrings[static_cast<size_t>(row)];
            else
                word += static_cast<wchar_t>(chars[k]);
        } else {
            out4 = level4.Put(out4, rank);
        }
        out1 = level1.Put(out1, row >= 0 && row < groups
                                    ? alphabetRowGroup[static_cast<size_t>(row)] * 10
                                    : 0);
    }
    level1.Commit(out1);
    level3.Commit(out3);
    if (!merge)
        level4.Commit(out4);
}

bool MyFrameCore::ReadWordLevels(wxString& word, int64_t& code, bool count, PlainWord* plain)
{
    project& p = currentProject;
    const bool merge = p.capitalOptionMerge;
    wxString& text = wordLookaheadText;
    auto next = [&] { tvlGetSymbol(text, &symbolRank, &codetype, count); };
    WordLevels& levels = Levels();
    KeyLevel& level1 = levels.level[0];
    KeyLevel& level2 = levels.level[1];
    KeyLevel& level3 = levels.level[2];
    KeyLevel& level4 = levels.level[3];
    levels.hasKey = false;

    // Most symbols are single characters that the scanner's per-character
    // table knows: runs of them are taken from the line as they stand, with
    // the statistics and key numbers tvlGetSymbol and the steps below would
    // give each (the markers, which need the rules, are never among them).
    static constexpr size_t kRun = 64;
    int32_t runRanks[kRun], runCodes[kRun], runChars[kRun];
    const int32_t* const cells = scanner.cells.data();
    const int64_t groups = static_cast<int64_t>(alphabetRowGroup.size());
    const int64_t rows = static_cast<int64_t>(alphabetRowStrings.size());
    const uint32_t separators = 1u << CODE_BREAKWORD | 1u << CODE_SPACE;
    auto addLetters = [&](const int32_t* chars, const int32_t* ranks, size_t n) {
        AddLetterLevels(word, chars, ranks, n, merge);
    };
    // Letters inside a word, taken from the line.
    auto takeLetters = [&] {
        size_t taken = 0;
        for (;;) {
            const int32_t from = scanner.readPos;
            const size_t n =
                scanner.TakeRememberedRun(runRanks, runCodes, runChars, kRun, 1u << CODE_ALPHA);
            if (count)
                CountRemembered<true>(cells + from, runRanks, n);
            addLetters(cells + from, runRanks, n);
            taken += n;
            if (n < kRun)
                return taken;
        }
    };
    // The next symbol when it is a single character of one of the codes in
    // `mask` that the table knows: read as tvlGetSymbol would read it. Only
    // the text of a letter is ever read on (the first symbol of a word, but
    // for a plain word, which is taken from its characters): a blank's or a
    // break's is not made.
    auto nextRemembered = [&](uint32_t mask) {
        const int32_t from = scanner.readPos;
        int32_t rank = 0, c = 0, ch = 0;
        if (scanner.TakeRememberedRun(&rank, &c, &ch, 1, mask) == 0)
            return false;
        if (c == CODE_ALPHA) {
            // A plain word's first letter is counted with the others.
            if (!plain) {
                if (count)
                    CountRemembered<true>(cells + from, &rank, 1);
                text.assign(1, static_cast<wchar_t>(ch));
            }
        } else if (count) {
            CountRemembered<false>(cells + from, &rank, 1);
        }
        symbolRank = rank;
        codetype = c;
        return true;
    };
    // The symbol after the letters, and those of end hyphens with the line
    // ends after them.
    auto readAfterLetters = [&] {
        if (!nextRemembered(separators))
            next();
    };
    auto joinHyphens = [&] {
        while (codetype == CODE_ENDHYPHEN) {
            next();
            if (codetype == CODE_EOL)
                next();
            if (codetype == CODE_ACTUAL_EOL) {
                scanner.KPMlinein();
                next();
            }
        }
    };
    // Whether the symbol read last came from the per-character table.
    bool firstRemembered = false;
    // The next line and its first symbol.
    auto readLine = [&] {
        if (count)
            WatchLineForWords(false);
        ReadCountedLine();
        firstRemembered = nextRemembered(1u << CODE_ALPHA | separators);
        if (!firstRemembered)
            next();
    };
    for (;;) {
        firstRemembered = false;
        if (codetype == CODE_ACTUAL_EOF) {
            if (count)
                WatchLineForWords(true);
            word = "EOF2";
            code = CODE_ACTUAL_EOF;
            --p.totalLine;
            return false;
        }
        if (codetype == CODE_FINAL_EOF) {
            word = "EOFF1";
            code = CODE_FINAL_EOF;
            return false;
        }
        if (codetype == CODE_ACTUAL_EOL) {
            readLine();
            if (codetype == CODE_FINAL_EOF)
                continue;
        }
        word.clear();
        levels.clear();
        bool atEnd = false;
        while (!IsWordCode(codetype) && codetype != CODE_ACTUAL_EOF) {
            if (nextRemembered(1u << CODE_ALPHA | separators)) {
                firstRemembered = true;
                continue;
            }
            firstRemembered = false;
            next();
            if (codetype == CODE_ACTUAL_EOL) {
                readLine();
                if (codetype == CODE_FINAL_EOF) {
                    atEnd = true;
                    break;
                }
            } else if (codetype == CODE_ACTUAL_EOF || codetype == CODE_FINAL_EOF) {
                atEnd = true;
                break;
            }
        }
        if (atEnd)
            continue;
        break;
    }
    levels.hasKey = true;
    if (codetype == CODE_ACTUAL_EOF) {
        // The key of three empty levels.
        word.clear();
        return false;
    }

    auto row = [&]() -> int64_t { return symbolRank / 10 - 1; };
    auto group10 = [&]() -> int32_t {
        const int64_t r = row();
        return r >= 0 && r < groups ? alphabetRowGroup[r] * 10 : 0;
    };
    // A one-character symbol is added as a character, without a call.
    auto addText = [&word](const wxString& t) {
        if (t.length() == 1)
            word += t.wc_str()[0];
        else
            word += t;
    };
    auto addSymbol = [&] {
        level3.push(Rounded(symbolRank));
        if (merge) {
            addText(AlphabetForm(symbolRank, false, text));
        } else {
            addText(text);
            level4.push(static_cast<int32_t>(symbolRank));
        }
    };

    // A plain word: a letter from the table, the letters the table knows
    // after it, and a symbol that neither continues the word nor joins it
    // to the next line. Its text and key follow from its characters (and
    // the tables, which the reading must not have changed): `plain` gets
    // them, its statistics counted as read, and the text and levels are not
    // made. A word that turns out not to be plain goes on as below, from the
    // symbol after its letters.
    bool resumed = false;
    if (plain && firstRemembered && codetype == CODE_ALPHA) {
        const uint64_t fills = scanner.RememberedFills(), releases = VocabularyNodeReleases(),
                       build = alphabetRowsBuild;
        int32_t* const chars = plain->chars;
        int32_t* const ranks = plain->ranks;
        chars[0] = cells[scanner.readPos - 1];
        ranks[0] = static_cast<int32_t>(symbolRank);
        constexpr size_t room = PlainWord::kLongest + 1;
        const size_t n = 1 + scanner.TakeRememberedRun(ranks + 1, plain->codes + 1, chars + 1,
                                                       room - 1, 1u << CODE_ALPHA);
        // Letters that all have their statistics entries are left to the
        // builder's cache (no entry is made for them, so the maps keep
        // their order); the others are counted as they are read.
        bool uncounted = false;
        if (count) {
            const uint32_t epoch = letterTally.Epoch();
            VocabularyWordCache* const letters = plain->cache;
            if (letters && letters->Known(chars, n, epoch, build, fills)) {
                uncounted = true;
            } else {
                CountRemembered<true>(chars, ranks, n);
                if (letters)
                    letters->SetKnown(chars, n, epoch, build, fills);
            }
        }
        if (n == room) {
            // Longer than a plain word: the rest of its letters as below.
            addLetters(chars, ranks, n);
            takeLetters();
            readAfterLetters();
        } else {
            readAfterLetters();
            const int64_t c = codetype;
            if (c != CODE_ENDHYPHEN && c != CODE_ALPHA && c != CODE_DEFERRED &&
                c != CODE_DLEFT && c != CODE_IGNORE && c != CODE_LIGATURE &&
                fills == scanner.RememberedFills() && releases == VocabularyNodeReleases() &&
                build == alphabetRowsBuild) {
                plain->length = n;
                plain->hash = VocabularyWordCache::Hash(chars, n);
                plain->rows = build;
                plain->remembered = fills;
                plain->releases = releases;
                plain->merge = merge;
                plain->uncounted = uncounted;
                code = CODE_ALPHA;
                ++wordsRead;
                return true;
            }
            if (uncounted)
                CountRemembered<true>(chars, ranks, n);
            addLetters(chars, ranks, n);
        }
        resumed = true;
    }

    // Apostrophes, elision marks and other bound or deferred symbols belong
    // to the word of a letter; alone they make no word.
    bool hasLetter = codetype == CODE_UNIQUE;
    if (resumed) {
        hasLetter = true;
        joinHyphens();
    }
    if (!resumed && codetype == CODE_UNIQUE) {
        addSymbol();
        level1.push(group10());
        next();
    } else {
        if (codetype == CODE_DRIGHT && !resumed)
            codetype = CODE_DEFERRED;
        bool done = false;
        while (!done) {
            switch (codetype) {
            case CODE_ALPHA:
            case CODE_DEFERRED:
            case CODE_DLEFT:
                hasLetter = hasLetter || codetype == CODE_ALPHA;
                addSymbol();
                (codetype == CODE_ALPHA ? level1 : level2).push(group10());
                if (codetype == CODE_DLEFT) {
                    next();
                    done = true;
                    break;
                }
                [[fallthrough]];
            case CODE_IGNORE:
            ignored:
                if (takeLetters() > 0)
                    hasLetter = true;
                readAfterLetters();
                joinHyphens();
                break;
            case CODE_LIGATURE: {
                // The letters it stands for, at every level as if spelled
                // out; level 3 then marks the ligature (its last number + 5,
                // never a rank's ending), so the word stays apart from its
                // spelled-out twin, just after it, also with capitals merged.
                hasLetter = true;
                static std::vector<int32_t> ligatureRanks;
                LigatureRanks(text, ligatureRanks);
                for (size_t k = 0; k < ligatureRanks.size(); ++k) {
                    const int32_t rank = ligatureRanks[k];
                    const int64_t r = rank / 10 - 1;
                    level1.push(r >= 0 && r < groups ? alphabetRowGroup[r] * 10 : 0);
                    level3.push(Rounded(rank) + (k + 1 == ligatureRanks.size() ? 5 : 0));
                }
                if (ligatureRanks.empty())
                    level3.push(5);
                if (merge) {
                    word += AlphabetForm(symbolRank, false, text);
                } else {
                    word += text;
                    for (const int32_t rank : ligatureRanks)
                        level4.push(rank);
                }
                codetype = CODE_ALPHA;
                goto ignored;
            }
            default:
                done = true;
                break;
            }
        }
    }

    if (!hasLetter)
        word.clear();
    else
        ++wordsRead;
    code = CODE_ALPHA;
    if (static_cast<int64_t>(word.length()) > p.maxWordWidth)
        p.maxWordWidth = static_cast<int64_t>(word.length());
    return false;
}
