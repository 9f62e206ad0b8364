// The text scanner: program loader, interpreter and input.
#include "scanner/kpm.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fs_filter.h>
#include <wx/fs_mem.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <mutex>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "scanner/fetch.h"

// Interpret reads stretches of cells directly as wchar_t text, which works only while both types
// have the same size.
static_assert(sizeof(wchar_t) == sizeof(int32_t), "one code point per wxChar");

namespace {

// Symbol code of each coding character (0 for characters that code nothing).
struct CodingCodes {
    int8_t code[128];
    CodingCodes()
    {
        for (auto& c : code)
            c = CODE_BREAKWORD;
        code['.'] = CODE_SPACE;
        code['1'] = CODE_ALPHA;
        code['2'] = CODE_ALPHA;
        code['/'] = CODE_EOL;
        code['6'] = CODE_UNIQUE;
        code['3'] = CODE_DEFERRED;
        code['4'] = CODE_DLEFT;
        code['5'] = CODE_DRIGHT;
        code['0'] = CODE_IGNORE;
        code['+'] = CODE_JOIN;
        code['-'] = CODE_ENDHYPHEN;
        code['#'] = CODE_FORCESPACE;
        code['('] = CODE_COMMENT_START;
        code[')'] = CODE_COMMENT_END;
        code['<'] = CODE_REFERENCE_START;
        code['>'] = CODE_REFERENCE_END;
        code[':'] = CODE_JUNK;
        code['!'] = CODE_LIGATURE;
    }
};
const CodingCodes kCodes;

// The coding may be any number a program gives as an operand, so values outside the table's 0 to
// 127 are caught here and count as CODE_BREAKWORD.
inline int64_t CodeOfCoding(int64_t coding)
{
    return coding >= 0 && coding < 128 ? kCodes.code[coding] : CODE_BREAKWORD;
}

// Symbols coded by these three characters carry no rank. In actions 4 and 6 a rank of 0 also means
// failure, so such a character is not taken there.
inline bool RankCleared(int64_t coding)
{
    return coding == '/' || coding == '+' || coding == '-';
}

// Reads outside the array give 0. This lets the short KPMsymbol pass empty tables: every rank
// looked up in them is then 0.
inline int64_t At(const Int64Array& a, int64_t i)
{
    return i >= 0 && static_cast<uint64_t>(i) < a.size() ? a[static_cast<size_t>(i)] : 0;
}

// Spare cells behind the longest line: Interpret puts a closing 0 at lineEnd and its call stack,
// three cells a frame, right after it.
constexpr int32_t kReserve = 1 + 3 * (TVL_SCANNER_CALL_DEPTH + 2) + 8;

void RegisterFileSystemHandlers()
{
    // wxFileSystem keeps the handlers and owns them, so they are registered once for the whole
    // program, not once for each scanner.
    static std::once_flag once;
    std::call_once(once, [] {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        wxFileSystem::AddHandler(new wxFilterFSHandler);
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
    });
}

} // namespace

KPM::KPM(MyFrameCore* owner) : cells(TVL_SCANNER_CELLS + kReserve, 0), m_owner(owner)
{
    // Cells 0 to 9: a node that fails wherever it is entered, the target of
    // every jump that leaves the program.
    static const int32_t failing[10] = {13, -1, -1, 13, -1, -1, 13, -1, -1, 13};
    // 13 is 4 * 3 + 1, action S3, which does nothing and succeeds; the link after it is -1, which
    // ends the sub-network as failed. Entering at cell 7, where a reference to node 0 leads, fails
    // too: -1 is no test, and its failure link 13 goes to cell 3.
    for (int i = 0; i < 10; ++i)
        cells[i] = failing[i];
}

KPM::~KPM()
{
    CloseInput();
}

void KPM::Message(const wxString& text)
{
    if (messageSink)
        messageSink->push_back(text);
    else if (m_owner)
        m_owner->Host().ShowMessage(text);
    else
        wxLogMessage("%s", text);
}

void KPM::Yield()
{
    // While a message sink is set, neither this nor Message calls on the owner.
    if (m_owner && !messageSink)
        m_owner->YieldIfDue();
}

// --- program loader ---------------------------------------------------------

bool KPM::ParseProgram(const wchar_t* p, std::vector<int32_t>& out, size_t maxCells)
{
    out.clear();
    if (!p)
        return true;
    auto put = [&](int64_t v) {
        // The program is copied to cell 10 and up, so ten cells are held back from the limit.
        if (out.size() + 10 >= maxCells)
            return false;
        out.push_back(static_cast<int32_t>(v));
        return true;
    };
    auto digits = [&](int64_t& n) {
        n = 0;
        while (*p >= '0' && *p <= '9') {
            // Digits beyond this bound are read but not counted, which keeps n below 1000000000
            // however long the number is.
            if (n < 100000000)
                n = n * 10 + (*p - '0');
            ++p;
        }
    };
    // Text up to a ":" is a label and is skipped; node numbers follow from position alone. The
    // words after it are read until a character that starts none, and "::" ends the program. "2:CA
    // 5 F" gives 262 (4 * 65 + 2), 88 (12 * 5 + 28) and -1: the test, the link on success and the
    // link on failure.
    for (;;) {
        while (*p && *p != ':')
            ++p;
        if (!*p)
            return true;
        ++p;
        if (*p == ':')
            return true;
        for (;;) {
            while (*p == ' ')
                ++p;
            const wchar_t c = *p;
            // The low two bits tell the kind of a word: 0 a call or link, 1 an action, 2 "is this
            // character", 3 "is not this character"; the rest is the operand. T and F are the
            // links 0 and -1, which end a sub-network.
            int64_t v, n;
            if (c == 'C' || c == 'N') {
                ++p;
                const int64_t ch = static_cast<uint32_t>(*p);
                v = 4 * ch + (c == 'C' ? 2 : 3);
                // When the program ends right after "C" or "N", p stays on the closing 0 instead
                // of running past it.
                if (*p)
                    ++p;
            } else if (c == 'L' || c == 'S') {
                ++p;
                digits(n);
                v = 4 * n + (c == 'L' ? 2 : 1);
            } else if (c == 'T') {
                ++p;
                v = 0;
            } else if (c == 'F') {
                ++p;
                v = -1;
            } else if (c >= '0' && c <= '9') {
                digits(n);
                // Node n starts at cell 3n + 7, and 12n + 28 is four times that: node 1 lies at
                // cell 10, node 5 at cell 22.
                v = 12 * n + 28;
            } else {
                break; // the end of the node's line
            }
            if (!put(v))
                return false;
            if (!*p)
                return true;
        }
    }
}

bool KPM::readprog(const wchar_t* program, bool* flag)
{
    if (flag)
        *flag = false;
    endOfInput = false;
    // Parsed into m_parse first, so a program that is too large leaves the cells of the previous
    // one untouched. Its cell count must still be put back, because LoadProgram has already set
    // cellCount to 10.
    if (!ParseProgram(program, m_parse, TVL_SCANNER_CELLS)) {
        Message(wxString::Format("Alphabet is too large MSIZE=%d", TVL_SCANNER_CELLS));
        cellCount = m_loadedCellCount; // the previous program stays in force
        inputStart = lineEnd = readPos = cellCount;
        return false;
    }
    // Must be compared before the copy below overwrites the old program. Loading the same program
    // again keeps the remembered symbols.
    if (m_loadedCellCount != 10 + static_cast<int32_t>(m_parse.size()) ||
        !std::equal(m_parse.begin(), m_parse.end(), cells.begin() + 10))
        m_rememberedGeneration = 0; // another program: nothing remembered
    std::copy(m_parse.begin(), m_parse.end(), cells.begin() + 10);
    cellCount = 10 + static_cast<int32_t>(m_parse.size());
    m_loadedCellCount = cellCount;
    // Lines are stored directly behind the program, so loading one gives up the current line.
    inputStart = lineEnd = readPos = cellCount;
    return true;
}

bool KPM::LoadProgram(const wxString& program)
{
    cellCount = 10;
    endOfInput = false;
    const bool ok = readprog(program.wc_str(), &endOfInput);
    inputStart = readPos = cellCount;
    return ok;
}

// --- interpreter ------------------------------------------------------------

alignas(64) uint64_t KPM::s_singleTablesGeneration = 1;

void KPM::SingleTablesChanged()
{
    // To be called whenever SingleRank or SingleSymbolType changes: remembered symbols were worked
    // out from them. The counter is shared by all scanners, and each drops its own table when it
    // finds a different number. It starts at 1, so the 0 set by readprog matches nothing.
    ++s_singleTablesGeneration;
}

void KPM::KPMsymbol(wxString& text, int64_t* rank, int64_t* code)
{
    static const Int64Array none;
    // The short way for characters whose symbol is already known. The conditions repeat the early
    // exits of Interpret, so that the end of a line, the end of the input and a missing program
    // are still answered there.
    if (!endOfInput && readPos < lineEnd && m_loadedCellCount >= 25 &&
        m_rememberedGeneration == s_singleTablesGeneration) {
        const uint32_t ch = static_cast<uint32_t>(cells[readPos]);
        if (ch < kRememberedCharacters) {
            const Remembered& r = m_remembered[ch];
            // State 1 is a symbol made of this character alone, 3 the same with value0 as its
            // text. State 0 (not tried yet) and 2 (depends on more than this character) go to the
            // interpreter.
            if (r.state == 1 || r.state == 3) {
                ++readPos;
                *rank = r.rank;
                *code = r.code;
                if (r.state == 3)
                    text = value0;
                else
                    text.assign(1, static_cast<wchar_t>(ch));
                return;
            }
        }
    }
    // Only this form lets Interpret remember, since its empty tables are the same at every call.
    Interpret(text, rank, code, none, none, none, true);
}

void KPM::KPMsymbolInLine(int64_t* rank, int64_t* code, bool& other, wxString& otherText)
{
    // Spares the caller a string: while `other` is false, the symbol's text is just the cells from
    // the old readPos to the new one, and otherText need not hold it.
    other = false;
    if (!endOfInput && readPos < lineEnd && m_loadedCellCount >= 25 &&
        m_rememberedGeneration == s_singleTablesGeneration) {
        const uint32_t ch = static_cast<uint32_t>(cells[readPos]);
        if (ch < kRememberedCharacters) {
            const Remembered& r = m_remembered[ch];
            if (r.state == 1 || r.state == 3) {
                ++readPos;
                *rank = r.rank;
                *code = r.code;
                if (r.state == 3) {
                    other = true;
                    otherText = value0;
                }
                return;
            }
        }
    }
    const int32_t start = readPos;
    KPMsymbol(otherText, rank, code);
    // Interpret yields either the cells it passed or value0, so length and first character are
    // compared to tell which. At the end of a line both lengths are 0 and `other` stays false.
    const size_t n = otherText.length();
    other = !(n == static_cast<size_t>(readPos - start) &&
              (n == 0 || static_cast<int32_t>(static_cast<wxChar>(otherText[0])) == cells[start]));
}

void KPM::KPMsymbol(wxString& text, int64_t* rank, int64_t* code,
                    const Int64Array& codingTable, const Int64Array& rowTable,
                    const Int64Array& rowNumbers)
{
    // Not remembered, because the result depends on the tables given with this call.
    Interpret(text, rank, code, codingTable, rowTable, rowNumbers, false);
}

void KPM::Interpret(wxString& text, int64_t* rank, int64_t* code,
                    const Int64Array& codingTable, const Int64Array& rowTable,
                    const Int64Array& rowNumbers, bool remember)
{
    // Walks the program's network from node 5 over the line, starting at readPos. Each node is a
    // test with a link for success and one for failure; actions on the way set rank and code. The
    // symbol's text is whatever the walk has moved over when the outermost network ends.
    text.clear();
    *code = CODE_BREAKWORD;
    *rank = 0;
    // Both ends leave readPos where it is, so asking again gives the same answer until KPMlinein
    // or KPMstringin supplies a line.
    if (endOfInput) {
        *code = CODE_ACTUAL_EOF;
        return;
    }
    if (readPos >= lineEnd) {
        *code = CODE_ACTUAL_EOL;
        return;
    }
    int32_t* const c = cells.data();
    const int32_t start = readPos;
    const int32_t le = lineEnd;
    // The walk starts at cell 22, and a node takes three cells, so a program of fewer than 25 has
    // no starting node.
    if (m_loadedCellCount < 25) {
        // No program: every character is a symbol of its own.
        text.assign(reinterpret_cast<const wchar_t*>(c + start), 1);
        readPos = start + 1;
        return;
    }

    int32_t rp = start;
    // This 0 does two jobs. Tests at the end of the line read it as the character there, and as
    // the saved frame pointer of the outermost frame it tells the walk that there is no caller
    // left.
    c[le] = 0;
    int32_t fp = le;
    int32_t top = le + 1;
    const int32_t stackLimit = le + 1 + 3 * TVL_SCANNER_CALL_DEPTH;
    // The last cell at which a whole node of three cells still fits.
    const uint32_t maxPc = static_cast<uint32_t>(cellCount - 3);
    int32_t pc = 22;
    int64_t rk = 0, cd = CODE_BREAKWORD;
    // The furthest cell the walk looked at: a walk that looks at its first
    // character alone gives the same symbol wherever that character stands.
    int32_t looked = start;
    const int64_t depthBefore = callDepthExceeded;
#define TVL_LOOK() (looked = rp > looked ? rp : looked)

    for (;;) {
        const int32_t t = c[pc];
        bool ok;
        if (t < 0) {
            ok = false;
        } else {
            const int32_t arg = t >> 2;
            switch (t & 3) {
            case 0: // call of the sub-network at cell `arg`
                // A frame holds the caller's frame pointer, the calling node, whose links are
                // followed on return, and the reading position to go back to if the sub-network
                // fails.
                if (top < stackLimit) {
                    c[top] = fp;
                    c[top + 1] = pc;
                    c[top + 2] = rp;
                    fp = top;
                    top += 3;
                    // A target outside the program becomes cell 0, the failing node.
                    pc = static_cast<uint32_t>(arg) <= maxPc ? arg : 0;
                    continue;
                }
                // At the depth limit the call counts as failed and the walk goes on by the failure
                // link.
                ++callDepthExceeded;
                ok = false;
                break;
            case 2:
                TVL_LOOK();
                ok = c[rp] == arg;
                // rp stops at lineEnd here and in every action that takes a character, so a walk
                // cannot read beyond the closing 0 into the call stack.
                if (ok && rp < le)
                    ++rp;
                break;
            case 3:
                TVL_LOOK();
                // At the end of the line the 0 differs from any other operand, so the test
                // succeeds there without moving on.
                ok = c[rp] != arg;
                if (ok && rp < le)
                    ++rp;
                break;
            default: { // built-in action
                // Actions 1, 2, 5 and 7 keep their operand where other nodes have the failure
                // link. That works because they always succeed and so never follow it.
                const int32_t a = c[pc + 2] >> 2;
                ok = true;
                switch (arg) {
                case 1:
                    cd = CodeOfCoding(a);
                    if (RankCleared(a))
                        rk = 0;
                    break;
                case 2:
                    rk = At(rowNumbers, a);
                    break;
                case 4: {
                    // Two lookups lead to the rank: the character's entry in rowTable gives a row,
                    // and rowNumbers gives the rank of that row.
                    TVL_LOOK();
                    const size_t idx = TableIndex(static_cast<uint32_t>(c[rp]));
                    const int64_t coding = At(codingTable, static_cast<int64_t>(idx));
                    rk = At(rowNumbers, At(rowTable, static_cast<int64_t>(idx)));
                    cd = CodeOfCoding(coding);
                    if (RankCleared(coding) || cd == CODE_BREAKWORD)
                        rk = 0;
                    // Rank 0 means the character is no letter of these tables: it is not taken,
                    // yet rk and cd keep the values just set, also on the failure path.
                    ok = rk != 0;
                    if (ok && rp < le)
                        ++rp;
                    break;
                }
                case 5:
                    rk = SingleRank[TableIndex(static_cast<uint32_t>(a))];
                    break;
                case 6: {
                    // As action 4, but from the scanner's own single-character tables. Remembered
                    // symbols can rest on these, which is why a change to them has to be announced
                    // by SingleTablesChanged.
                    TVL_LOOK();
                    const size_t idx = TableIndex(static_cast<uint32_t>(c[rp]));
                    const int64_t coding = SingleSymbolType[idx];
                    rk = SingleRank[idx];
                    cd = CodeOfCoding(coding);
                    if (RankCleared(coding) || cd == CODE_BREAKWORD)
                        rk = 0;
                    ok = rk != 0;
                    if (ok && rp < le)
                        ++rp;
                    break;
                }
                case 7:
                    rk = a;
                    break;
                case 8:
                    // Tests for the end of the line without taking anything.
                    TVL_LOOK();
                    ok = c[rp] == 0;
                    break;
                case 12:
                case 13:
                case 14:
                    // Takes any character; at the end of the line it succeeds without moving.
                    TVL_LOOK();
                    if (rp < le)
                        ++rp;
                    break;
                case 15:
                case 16: {
                    TVL_LOOK();
                    const int32_t ch = c[rp];
                    // The five operands fill cells of the next two nodes, so the success link has
                    // to lead past them. With ranges 65 to 90 and 97 to 122 and a base row
                    // numbered 10, "C" (67) gets 10 + 2 = 12, and "c" (99) gets 12 as well.
                    const int32_t lo1 = c[pc + 3] >> 2, hi1 = c[pc + 4] >> 2,
                                  base = c[pc + 5] >> 2, lo2 = c[pc + 6] >> 2,
                                  hi2 = c[pc + 7] >> 2;
                    if (lo1 <= ch && ch <= hi1)
                        rk = At(rowNumbers, base) + (ch - lo1);
                    else if (lo2 <= ch && ch <= hi2)
                        rk = At(rowNumbers, base) + (ch - lo2);
                    else
                        ok = false;
                    if (ok && rp < le)
                        ++rp;
                    break;
                }
                default: // S3, S9, S10, S11 and unknown actions: nothing
                    break;
                }
                break;
            }
            }
        }
        // Follow the link; T and F end the current sub-network.
        int32_t link = ok ? c[pc + 1] : c[pc + 2];
        // A loop, because the link followed in the caller may itself be T or F and end that
        // network too.
        while (link <= 0) {
            const bool success = link == 0;
            const int32_t frame = fp;
            top = frame;
            fp = c[frame];
            // The outermost network has ended. Whether it succeeded is not asked: rp, rk and cd
            // stand as the walk left them.
            if (fp == 0)
                goto finished;
            pc = c[frame + 1];
            // Only the reading position goes back after a failure; a rank or code set inside the
            // failed sub-network stays until another action sets it.
            if (!success)
                rp = c[frame + 2];
            link = success ? c[pc + 1] : c[pc + 2];
        }
        pc = link >> 2;
        if (static_cast<uint32_t>(pc) > maxPc)
            pc = 0;
    }
finished:
#undef TVL_LOOK
    // Without this a caller reading symbols until the end of the line would never get there. The
    // start lies before lineEnd, so one step stays within the line.
    if (rp == start)
        ++rp; // a network that matched nothing still moves on
    text.assign(reinterpret_cast<const wchar_t*>(c + start), static_cast<size_t>(rp - start));
    const bool forced = cd == CODE_FORCESPACE;
    // Only the text and the code are replaced; readPos still moves past the characters that were
    // matched.
    if (forced) {
        text = value0;
        cd = CODE_SPACE;
    }
    const uint32_t first = static_cast<uint32_t>(c[start]);
    if (remember && first < kRememberedCharacters) {
        // The tables or the program have changed since the last fill, so all entries go back to
        // state 0 and are worked out again as their characters turn up.
        if (m_rememberedGeneration != s_singleTablesGeneration) {
            m_remembered.assign(kRememberedCharacters, Remembered{0, 0, 0, kNotPlain});
            m_rememberedGeneration = s_singleTablesGeneration;
            ++m_rememberedFills;
        }
        Remembered& r = m_remembered[first];
        if (r.state == 0) {
            // A symbol is remembered only if the walk looked at and took just its first character,
            // so what follows cannot matter. A walk that met the depth limit is left out, so that
            // callDepthExceeded goes on counting.
            const bool alone = looked == start && rp == start + 1 && depthBefore == callDepthExceeded;
            const int16_t state = alone ? (forced ? 3 : 1) : 2;
            const bool plain = state == 1 && first != 0 && cd >= 0 && cd <= 31;
            r = alone ? Remembered{rk, static_cast<int32_t>(cd), state,
                                   plain ? static_cast<uint8_t>(cd) : kNotPlain}
                      : Remembered{0, 0, 2, kNotPlain};
        }
    }
    readPos = rp;
    *rank = rk;
    *code = cd;
}

// --- input ------------------------------------------------------------------

namespace {

// Hands on the bytes of its source and marks, block by block, the part of
// them read (see KPM::ReadMark). The decoder reads 64 KiB at a time, so
// the mark costs nothing per character.
class MarkingInputStream : public wxInputStream {
public:
    MarkingInputStream(wxInputStream& source, std::atomic<uint64_t>& mark, uint64_t text)
        : m_source(source), m_mark(mark), m_text(text << 32)
    {
        // The mark holds the text number in its upper 32 bits and the share read in the lower 32.
        // Text 3 read halfway gives 3 << 32 with 0x80000000 below it. An unknown length is kept as
        // 0, and the share then stays 0 until the end.
        const wxFileOffset length = source.GetLength();
        m_length = length == wxInvalidOffset || length < 0 ? 0 : static_cast<uint64_t>(length);
        m_mark.store(m_text, std::memory_order_relaxed);
    }
    wxFileOffset GetLength() const override { return m_source.GetLength(); }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t got = m_source.Read(buffer, size).LastRead();
        m_read += got;
        uint64_t share;
        // No bytes means the end or an error. The source's error is passed on, and a source that
        // reports none is given wxSTREAM_EOF, so that readers of this stream see it end.
        if (got == 0) {
            const wxStreamError e = m_source.GetLastError();
            m_lasterror = e == wxSTREAM_NO_ERROR ? wxSTREAM_EOF : e;
            share = KPM::kWholeText;
        } else {
            // A fully read text would give 4294967296, one more than 32 bits can hold, hence the
            // cap.
            share = m_length == 0 ? 0
                                  : std::min<uint64_t>(
                                        KPM::kWholeText,
                                        static_cast<uint64_t>(static_cast<double>(m_read) /
                                                              static_cast<double>(m_length) *
                                                              4294967296.0));
        }
        m_mark.store(m_text | share, std::memory_order_relaxed);
        return got;
    }

private:
    // Only borrowed: the source and the mark must outlive this stream.
    wxInputStream& m_source;
    std::atomic<uint64_t>& m_mark;
    uint64_t m_text;
    uint64_t m_length = 0;
    uint64_t m_read = 0;
};

} // namespace

void KPM::CloseInput()
{
    // The order matters: the reader goes first, then the marking stream, then the source it reads
    // from. The temporary file of a web page is removed last, since some systems refuse to delete
    // an open file. Calling this with nothing open does no harm.
    textReader.Close();
    inputStream = nullptr;
    m_countingStream.reset();
    m_ownStream.reset();
    inputFile.reset();
    m_inputOpen = false;
    m_streamAtEnd = false;
    if (!m_webTextFile.empty()) {
        if (wxFileExists(m_webTextFile))
            wxRemoveFile(m_webTextFile);
        m_webTextFile.clear();
    }
}

bool KPM::OpenFileInput(const wxString& location)
{
    // An existing file is opened directly, and if that fails nothing else is tried. Other
    // locations, such as a member of an archive, go through wxFileSystem.
    if (wxFileName::FileExists(location)) {
        std::unique_ptr<wxFileInputStream> s(new wxFileInputStream(location));
        if (!s->IsOk())
            return false;
        // inputStream only borrows; the owner is m_ownStream here and inputFile in the other case.
        inputStream = s.get();
        m_ownStream = std::move(s);
        return true;
    }
    RegisterFileSystemHandlers();
    // Keeps wxWidgets' own log messages away; KPMopen words the error for the caller.
    wxLogNull quiet;
    wxFileSystem fs;
    inputFile.reset(fs.OpenFile(location, wxFS_READ));
    if (!inputFile || !inputFile->GetStream())
        return false;
    inputStream = inputFile->GetStream();
    return true;
}

bool KPM::KPMopen(const wxString& location, int64_t textNumber, const wxString& encodingName)
{
    // The result is true on failure, as in KPMlinein. Closing first also removes the temporary
    // file of a web page read before.
    CloseInput();
    openError.clear();
    linesTooLong = 0;
    m_inputName = location;
    m_linesRead = 0;
    // Reset here so that each text can give each of its encoding warnings once.
    m_notUtf8Reported = false;
    m_invalidReported = false;
    ++m_openCount;
    m_carry.clear();
    m_lineGoesOn = false;
    wxString encoding = encodingName;
    bool failed;
    if (IsWebAddress(location)) {
        utf8 = true;
        unicode = false;
        const wxString name = convertWebPageToTextFile(location);
        failed = name.empty() || !OpenFileInput(name);
        // Noted even when opening failed, so that CloseInput still deletes the file.
        if (!name.empty())
            m_webTextFile = name;
        if (failed) {
            openError = wxString::Format("Cannot open location %s", location);
            Message(openError);
        }
        // convertWebPageToTextFile has written UTF-8, so the encoding given by the caller does not
        // apply to a web page.
        encoding = "UTF8";
    } else {
        failed = !OpenFileInput(location);
        if (failed)
            openError = wxString::Format("Cannot open file '%s'.", location);
        unicode = false;
        utf8 = false;
    }
    if (failed) {
        CloseInput();
        // Makes a following KPMlinein report the end at once.
        endOfInput = true;
        return true;
    }
    // The mark has 32 bits for the text number; a negative number becomes 0.
    const uint64_t text = static_cast<uint64_t>(std::max<int64_t>(0, textNumber)) & 0xFFFFFFFFu;
    m_countingStream = std::make_unique<MarkingInputStream>(*inputStream, *m_readMark, text);
    inputStream = m_countingStream.get();
    textReader.Reset(inputStream, encoding);
    m_encodingName = encoding;
    m_inputOpen = true;
    m_streamAtEnd = false;
    endOfInput = false;
    return false;
}

bool KPM::KPMlinein()
{
    // Brings the next line into the cells from inputStart to lineEnd, without its line break, and
    // returns true when there is none left. "ab\ncd" gives "ab", then "cd" with a closing 0, then
    // true.
    Yield();
    if (endOfInput || !m_inputOpen)
        return true;
    lineEnd = inputStart;
    int32_t* const c = cells.data();
    int32_t le = inputStart;
    if (!m_lineGoesOn) {
        // The closing 0 went out with the previous line, so only now is the input over. A
        // continued piece skips this and is not counted as a new line.
        if (m_streamAtEnd) {
            endOfInput = true;
            return true;
        }
        ++m_linesRead;
    }
    m_lineGoesOn = false;
    // A piece leaves a cell for the 0 that may close the input.
    const int32_t room = TVL_SCANNER_CELLS - 1;
    // First comes what the previous piece left over. If even that does not fit, the rest stays in
    // m_carry for a later piece.
    if (!m_carry.empty()) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(
            m_carry.size(), static_cast<size_t>(std::max(0, room - le))));
        std::copy(m_carry.begin(), m_carry.begin() + n, c + le);
        le += n;
        m_carry.erase(m_carry.begin(), m_carry.begin() + n);
    }
    for (;;) {
        if (le < room)
            le += static_cast<int32_t>(
                textReader.TakeAsciiRun(c + le, static_cast<size_t>(room - le)));
        int32_t ch = textReader.Next();
        if (ch < 0) {
            m_streamAtEnd = true;
            c[le++] = 0;
            break;
        }
        if (ch == '\n')
            break;
        // A carriage return ends a line alone or together with the line feed after it, so "\r\n"
        // does not add an empty line.
        if (ch == '\r') {
            if (textReader.Peek() == '\n')
                textReader.Next();
            break;
        }
        // A NUL in a text would read as the end of the input: it stands for
        // a character that cannot be shown, as in any reader.
        if (ch == 0)
            ch = 0xFFFD;
        if (le < room) {
            c[le++] = ch;
            continue;
        }
        if (le <= inputStart) {
            // (No cell left behind the program at all: the line's
            // characters cannot be read.)
            if (linesTooLong == 0)
                Message(wxString::Format("Line exceeds MSIZE=%d (%s, line %lld)",
                                         TVL_SCANNER_CELLS, m_inputName,
                                         static_cast<long long>(m_linesRead)));
            ++linesTooLong;
            continue;
        }
        // The cells are full and the line goes on: this piece ends after
        // its last blank, and what follows that blank waits for the next.
        int32_t cut = le;
        // Searches backwards for the last blank, so that a word is not torn apart. If the cells
        // end in "one tw" and "o" comes next, the piece ends after "one " and "two" opens the
        // following one. Without a blank only the new character is carried over.
        for (int32_t i = le; i > inputStart; --i) {
            const int32_t b = c[i - 1];
            if (b == ' ' || b == '\t' || b == 0x3000) {
                cut = i;
                break;
            }
        }
        // (Whatever of the rest did not fit comes after the cells' part.)
        m_carry.insert(m_carry.begin(), c + cut, c + le);
        m_carry.push_back(ch);
        le = cut;
        m_lineGoesOn = true;
        break;
    }
    if (m_lineGoesOn) {
        // Shown for the first split only; linesTooLong keeps counting.
        if (linesTooLong == 0)
            Message(wxString::Format("Line exceeds MSIZE=%d (%s, line %lld): it was split "
                                     "into pieces of at most that length, each read as a "
                                     "line, at a blank where there was one",
                                     TVL_SCANNER_CELLS, m_inputName,
                                     static_cast<long long>(m_linesRead)));
        ++linesTooLong;
    }
    if (!m_notUtf8Reported && textReader.NotUtf8Bytes() > 0) {
        // A text said to be UTF-8 that is not: most likely saved in another
        // encoding, which the project should name.
        m_notUtf8Reported = true;
        Message(wxString::Format(_("%s is not in UTF-8, the encoding the project gives it "
                                   "(first seen in line %lld): what is not UTF-8 was read "
                                   "as Latin-1 (ISO-8859-1). Give the text its own encoding "
                                   "in the project."),
                                 m_inputName, static_cast<long long>(m_linesRead)));
    }
    if (!m_invalidReported && textReader.InvalidBytes() > 0) {
        m_invalidReported = true;
        Message(wxString::Format(_("%s holds bytes that are not valid in its encoding %s "
                                   "(first seen in line %lld): each was read as the "
                                   "replacement character U+FFFD."),
                                 m_inputName, m_encodingName,
                                 static_cast<long long>(m_linesRead)));
    }
    // Set only now, after any messages; until here the line counted as empty.
    lineEnd = le;
    endOfInput = false;
    readPos = inputStart;
    return false;
}

void KPM::KPMstringin(const wxString& text)
{
    int32_t* const c = cells.data();
    int32_t le = inputStart;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        // Longer text is cut off. The line may fill all TVL_SCANNER_CELLS, since Interpret's
        // closing 0 then falls into the reserve.
        if (le >= TVL_SCANNER_CELLS)
            break;
        const int32_t ch = static_cast<int32_t>(static_cast<wxChar>(*it));
        c[le++] = ch;
        // A 0 ends the text but stays in the line, as it does in a last line from KPMlinein.
        if (ch == 0)
            break;
    }
    lineEnd = le;
    readPos = inputStart;
    endOfInput = false;
    codetype = 0;
}

// --- web pages --------------------------------------------------------------

wxString KPM::StripMarkup(const wxString& page)
{
    std::wstring out;
    out.reserve(page.length());
    // A run of white space shrinks to its first character, and a tag does not end the run: "a <b>
    // c" becomes "a c". A tag leaves no blank of its own, so "a<b>c" becomes "ac".
    bool white = false;
    const wxString::const_iterator end = page.end();
    for (wxString::const_iterator it = page.begin(); it != end; ++it) {
        const wxChar ch = *it;
        if (ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ') {
            if (!white)
                out.push_back(ch);
            white = true;
        } else if (ch == '<') {
            while (it != end && *it != '>')
                ++it;
            // A "<" that is never closed drops the rest of the page. The break is also needed
            // because the loop would otherwise step past the end.
            if (it == end)
                break;
        } else {
            out.push_back(ch);
            white = false;
        }
    }
    return wxString(out);
}

// The references of a web page (its text and its link addresses): a
// numeric reference ("&#65;", "&#x42;", the ";" taken when it is there) and
// a known named one closed by ";" become their characters; every other "&"
// is an ordinary character, and what follows it stays as written ("a&b",
// "page=2&sort=name", "&copy;").
wxString KPM::XMLToTextString(const wxString& text)
{
    const std::wstring s = text.ToStdWstring();
    const size_t n = s.size();
    std::wstring out;
    out.reserve(n);
    auto hexval = [](wchar_t ch) -> int {
        if (ch >= '0' && ch <= '9')
            return ch - '0';
        if (ch >= 'a' && ch <= 'f')
            return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F')
            return ch - 'A' + 10;
        return -1;
    };
    auto character = [](uint64_t v) -> wchar_t {
        // Zero, surrogates and numbers beyond Unicode stand for no character and become U+FFFD.
        return static_cast<wchar_t>(v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)
                                        ? 0xFFFD
                                        : v);
    };
    size_t i = 0;
    while (i < n) {
        const wchar_t ch = s[i];
        if (ch != '&') {
            out.push_back(ch);
            ++i;
            continue;
        }
        if (i + 1 < n && s[i + 1] == '#') {
            size_t j = i + 2;
            uint64_t v = 0;
            size_t digits = 0;
            if (j < n && (s[j] == 'x' || s[j] == 'X')) {
                ++j;
                while (j < n && hexval(s[j]) >= 0) {
                    // Once v is beyond Unicode it stops growing, so a very long number cannot wrap
                    // round to a valid character; its digits are still skipped. "&#x42;" gives 4,
                    // then 4 * 16 + 2 = 66, the letter "B".
                    if (v <= 0x10FFFF)
                        v = v * 16 + hexval(s[j]);
                    ++j;
                    ++digits;
                }
            } else {
                while (j < n && s[j] >= '0' && s[j] <= '9') {
                    if (v <= 0x10FFFF)
                        v = v * 10 + (s[j] - '0');
                    ++j;
                    ++digits;
                }
            }
            if (digits == 0) {
                out.push_back(ch); // "&#" and no number: ordinary characters
                ++i;
                continue;
            }
            out.push_back(character(v));
            i = j < n && s[j] == ';' ? j + 1 : j;
            continue;
        }
        // A named reference: letters and digits closed by ";".
        size_t j = i + 1;
        while (j < n && ((s[j] >= 'a' && s[j] <= 'z') || (s[j] >= 'A' && s[j] <= 'Z') ||
                         (s[j] >= '0' && s[j] <= '9')))
            ++j;
        // The name must have at least one character, so "&;" stays as written.
        const wxChar known = j < n && s[j] == ';' && j > i + 1
                                 ? NamedEntityChar(wxString(s.substr(i + 1, j - i - 1)), true)
                                 : 0;
        if (!known) {
            out.push_back(ch);
            ++i;
            continue;
        }
        out.push_back(known);
        i = j + 1;
    }
    return wxString(out);
}

wxString KPM::convertWebPageToTextFile(const wxString& address)
{
    // The caller takes over the file under the returned name and has to remove it. An empty name
    // means there is none, which KPMopen treats as a failure to open.
    const wxString name = GetAppCore().CreateTempFile("tvl");
    if (name.empty())
        return name;
    const FetchResult page = FetchUrl(address);
    if (!page.ok) {
        if (page.badAddress) {
            // Only a bad address makes the text fail to open; after other fetch errors the empty
            // file is handed on.
            wxRemoveFile(name);
            Message(page.error);
            return wxString();
        }
        Message("failed to read the data");
        // The fetcher's reason, with the address it was about.
        if (!page.error.empty())
            Message(address + ": " + page.error);
        return name; // left empty: the text reads as empty
    }
    // Tags go before references are resolved: the other way round, "&lt;b&gt;" would first become
    // "<b>" and then be stripped as a tag.
    const wxString text = XMLToTextString(StripMarkup(DecodePage(page)));
    wxFile out;
    if (out.Open(name, wxFile::write)) {
        const wxScopedCharBuffer bytes = text.utf8_str();
        if (!out.Write(bytes.data(), bytes.length()) || !out.Close()) {
            out.Close();
            Message(wxString::Format("Cannot write file '%s'.", name));
        }
    }
    return name;
}
