// The text scanner: a small network interpreter that cuts lines of text into
// symbols (text, symbol code, rank), driven by the scanner program that the
// alphabet compiler makes from a project's alphabet (MyFrameCore::
// Create_code_tablesKPM), and its input (files, web pages, strings).
//
// Cells. One array of TVL_SCANNER_CELLS (200000) signed 32-bit cells holds
//   0..9                    reserved (filled with a failing node)
//   10..cellCount-1         the program, three cells per node: node n is at
//                           cells 3n+7, 3n+8, 3n+9 (test, success, failure)
//   inputStart..lineEnd-1   the current line, one code point per cell
//   lineEnd                 0 while a symbol is read (the line's terminator
//                           and the bottom of the call stack)
//   above lineEnd           the call stack, three cells per active call, in a
//                           reserve behind the 200000 cells that bounds the
//                           nesting at TVL_SCANNER_CALL_DEPTH calls.
// Cell values: a node number n is 12n+28; "T" 0; "F" -1; "Sn" 4n+1; "Cc" and
// "Ln" 4c+2 (test: current character is c); "Nc" 4c+3 (current character is
// not c).
//
// The standard load, as every reader performs it before its first input:
//     scanner.cellCount = 10; scanner.endOfInput = false;
//     scanner.readprog(frame.scannerProgram.wc_str(), &scanner.endOfInput);
//     scanner.inputStart = scanner.readPos = scanner.cellCount;
// LoadProgram(text) does the same in one call.
//
// Limits never end the process: a program that does not fit is refused with
// the message "Alphabet is too large MSIZE=200000" and the previously loaded
// program stays in force. A line that does not fit behind the program is
// read in pieces, each handed out as a line of its own: a piece ends after
// the last blank before the cells run out (so no word is cut) or, in a
// stretch without a blank, where they run out; what was read past its end
// is kept (m_carry) and begins the next piece. Only the one piece and that
// rest are held, so a text of one line of any size streams through. The
// split is reported once per input ("Line exceeds MSIZE=200000 …: it was
// split …"); every character is read.
//
// Code points are stored whole (not masked to 17 bits): a character above
// U+1FFFF is compared as itself and looked up in the per-code-point tables
// through TableIndex(), which gives it the entries of a character no
// alphabet knows.
//
// One reader at a time; the GUI thread only; not re-entrant.
#pragma once

#include <atomic>

#include <wx/string.h>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/tvlcommon.h"
#include "scanner/textdecoder.h"

class MyFrameCore;
class wxFSFile;
class wxInputStream;

// Kept on cache lines of its own: a thread of its own may read lines with it
// (LinePrefetch) while the owner works on the members around it.
class alignas(64) KPM {
public:
    // `owner` receives messages (its host) and yields; null: silent, no yields.
    explicit KPM(MyFrameCore* owner = nullptr);
    ~KPM();
    KPM(const KPM&) = delete;
    KPM& operator=(const KPM&) = delete;

    // --- the machine -------------------------------------------------------

    // Loads a scanner program (the text's nodes, ended by "::"). Sets
    // `*flag` (normally &endOfInput) to false, encodes the items into the
    // cells from cellCount on and leaves cellCount behind the program. Sets
    // inputStart, lineEnd and readPos to cellCount: until a line is read,
    // KPMsymbol returns CODE_ACTUAL_EOL. Returns false when the program was
    // refused (too large: message shown, previous program kept).
    bool readprog(const wchar_t* program, bool* flag);
    // The standard load in one call.
    bool LoadProgram(const wxString& program);

    // Reads one symbol from readPos: text, rank and code. The three tables
    // are read only by the actions S2, S4, S15 and S16, which compiled
    // alphabets never use; empty tables are allowed (entries read as 0).
    void KPMsymbol(wxString& text, int64_t* rank, int64_t* code,
                   const Int64Array& codingTable, const Int64Array& rowTable,
                   const Int64Array& rowNumbers);
    // Without tables, a character whose symbol the program finds without
    // looking past it is looked up in a table the first reading fills; the
    // result is the same as the program's.
    void KPMsymbol(wxString& text, int64_t* rank, int64_t* code);
    // As KPMsymbol, but the text is left where it stands: cells[start,
    // readPos) with `start` the read position before the call, unless
    // `other` is set, when it is `otherText` (a forced space).
    void KPMsymbolInLine(int64_t* rank, int64_t* code, bool& other, wxString& otherText);
    // The per-character table at work: from readPos on, as long as each
    // character is a symbol of its own that the table already knows, with a
    // code whose bit is set in `codeMask` (bit 1 << code), its rank and code
    // are written and readPos moves past it. At most `room` characters; a 0,
    // the line's end, a character the table does not know yet (or that needs
    // the program, or reads as another text) ends the run, and the caller
    // reads it with KPMsymbolInLine. Returns the number taken.
    // `chars` receives the characters themselves.
    template <class Code>
    size_t TakeRememberedRun(int32_t* ranks, Code* codes, int32_t* chars, size_t room,
                             uint32_t codeMask);
    // Raised each time the per-character table starts anew (another program
    // or other tables): what it gave before may differ from what it gives
    // from then on.
    uint64_t RememberedFills() const { return m_rememberedFills; }
    // To be called whenever SingleRank or SingleSymbolType change: the
    // remembered single-character symbols of every scanner are dropped.
    static void SingleTablesChanged();

    // Parses a program text into cell values (cells 10 on). False when it
    // needs more than maxCells cells counting the ten reserved ones.
    static bool ParseProgram(const wchar_t* program, std::vector<int32_t>& cellsOut,
                             size_t maxCells);

    // --- input -------------------------------------------------------------

    // Opens a text: a local file (a path, or a location the toolkit's file
    // system understands such as "file:" or "x.zip#zip:a.txt") or a web page
    // ("http://", "https://"). `encodingName` is the text's entry of
    // project.urlEncodings (see TextDecoder for how it is used);
    // `textNumber` is the text's place in the project, which ReadMark
    // gives back. True when the input failed to open; a local
    // file that cannot be opened shows no message (the readers report it),
    // a web page that cannot be fetched shows the fetch's messages and
    // "Cannot open location %s".
    bool KPMopen(const wxString& location, int64_t textNumber, const wxString& encodingName);
    // How far the open text is read, for the progress of a run: the text's
    // number as KPMopen was given it in the high 32 bits, the part of its
    // bytes the decoder has taken in the low 32 (out of 2^32; the whole
    // once its end is reached). Set as each block of the text is read, on
    // whichever thread reads; read from any thread.
    uint64_t ReadMark() const { return m_readMark->load(std::memory_order_relaxed); }
    static constexpr uint64_t kWholeText = 0xFFFFFFFFu;
    // Reads the next line into the cells behind the program and yields to
    // the event loop (rate-limited). True at the end of the input (nothing
    // read). The line in which the input ends carries a 0 as its last
    // character: "ab\n" reads as "ab", then a line holding only 0, then the
    // end. LF, CR LF and a lone CR each end one line.
    bool KPMlinein();
    // Makes `text` the current line (code points up to a 0, which is copied
    // and ends the copy); codetype := 0. A text too long for the cells is
    // cut at the last cell.
    void KPMstringin(const wxString& text);
    // Releases the open input (and removes a web page's temporary text).
    void CloseInput();

    // Fetches a web page and writes its text (tags stripped, white space
    // runs collapsed, character references decoded) to a temporary UTF-8
    // file; returns the file's name, or empty after a bad address. A page
    // that cannot be read leaves the file empty.
    wxString convertWebPageToTextFile(const wxString& address);
    // The character references of a web page decoded: numeric ones
    // ("&#65;", "&#x42;") and the known names ("&amp;", "&lt;", "&gt;",
    // "&quot;", "&apos;", "&nbsp;" as a blank); any other "&" stays an
    // ordinary character, with what follows it.
    static wxString XMLToTextString(const wxString& text);
    // The markup-stripping pass of the web-page conversion.
    static wxString StripMarkup(const wxString& page);

    // --- state (public: the readers use the members directly) -------------
    // Where the scanner's messages go while it reads on another thread
    // (none: to the owner at once); it does not yield meanwhile.
    std::vector<wxString>* messageSink = nullptr;

    bool endOfInput = true;
    int32_t framePointer = 0;
    int32_t cellCount = 10;
    int32_t lineEnd = 10;
    int32_t readPos = 10;
    int32_t programCounter = 0;
    int32_t operand = 0;
    int32_t kind = 0;
    int32_t nextLink = 0;
    std::vector<int32_t> cells; // TVL_SCANNER_CELLS plus the stack reserve
    bool testResult = false;
    int32_t inputStart = 10;

    // True once a program is in force.
    bool HasProgram() const { return m_loadedCellCount > 10; }
    // Times a call was refused for nesting deeper than the limit.
    int64_t callDepthExceeded = 0;
    // Pieces cut from lines too long for the cells since the input was
    // opened (each piece that another follows).
    int64_t linesTooLong = 0;
    // The open input as KPMopen was given it, and the number (from 1) of
    // the line of it now in the cells (a split line keeps its number for
    // every piece).
    const wxString& InputName() const { return m_inputName; }
    int64_t LinesRead() const { return m_linesRead; }
    // Raised by every KPMopen: a reader that keeps notes per text sees from
    // it that another text began.
    uint64_t OpenCount() const { return m_openCount; }
    // The line in the cells is a piece of a longer one, and the next
    // KPMlinein goes on with that line.
    bool LineGoesOn() const { return m_lineGoesOn; }
    // Why the last KPMopen failed ("Cannot open file '%s'." for a local
    // file, "Cannot open location %s" for a web page); empty after success.
    wxString openError;

private:
    void Interpret(wxString& text, int64_t* rank, int64_t* code, const Int64Array& codingTable,
                   const Int64Array& rowTable, const Int64Array& rowNumbers, bool remember);
    void Message(const wxString& text);
    void Yield();
    bool OpenFileInput(const wxString& location);

    MyFrameCore* m_owner;
    int32_t m_loadedCellCount = 10;
    std::vector<int32_t> m_parse;

    // Single-character symbols by code point (below kRememberedCharacters):
    // state 0 not yet seen, 1 known (rank, code), 2 needs the program.
    struct Remembered {
        int64_t rank;
        int32_t code;
        int16_t state;
        // The code when the character is a symbol of its own whose code
        // a run may take (state 1, code 0 to 31, not the character 0);
        // else kNotPlain, a bit no code mask has.
        uint8_t plain;
    };
    static constexpr uint8_t kNotPlain = 63;
    static constexpr size_t kRememberedCharacters = 0x10000;
    std::vector<Remembered> m_remembered;
    uint64_t m_rememberedGeneration = 0;
    // Raised by every change of the single-character tables.
    alignas(64) static uint64_t s_singleTablesGeneration;
    uint64_t m_rememberedFills = 0;

    // The open input.
    std::unique_ptr<wxFSFile> inputFile;
    std::unique_ptr<wxInputStream> m_ownStream;
    // The input as the decoder reads it: counting its bytes into m_readMark.
    std::unique_ptr<wxInputStream> m_countingStream;
    std::unique_ptr<std::atomic<uint64_t>> m_readMark =
        std::make_unique<std::atomic<uint64_t>>(0);
    wxInputStream* inputStream = nullptr;
    TextDecoder textReader;
    bool m_inputOpen = false;
    bool m_streamAtEnd = false;
    wxString m_webTextFile;
    // The open text as KPMopen was given it, the lines read from it, and
    // whether its bytes that are not UTF-8 have been reported.
    wxString m_inputName;
    int64_t m_linesRead = 0;
    bool m_notUtf8Reported = false;
    // Bytes of a multi-byte code page that begin no character: reported
    // once a text, naming the text and the line.
    bool m_invalidReported = false;
    wxString m_encodingName;
    uint64_t m_openCount = 0;
    // The characters of a split line read past the end of the piece in the
    // cells; the next piece begins with them.
    std::vector<int32_t> m_carry;
    // The line in the cells is a piece of a longer one that goes on.
    bool m_lineGoesOn = false;
};

// Inline: the vocabulary's reader calls it for almost every symbol.
template <class Code>
inline size_t KPM::TakeRememberedRun(int32_t* ranks, Code* codes, int32_t* chars, size_t room,
                                     uint32_t codeMask)
{
    if (endOfInput || m_loadedCellCount < 25 || m_rememberedGeneration != s_singleTablesGeneration)
        return 0;
    const int32_t at = readPos;
    const int32_t* const c = cells.data() + at;
    const Remembered* const table = m_remembered.data();
    // (One bound for the room and the line's end.)
    const size_t limit = std::min(room, static_cast<size_t>(std::max(0, lineEnd - at)));
    const uint64_t mask = codeMask; // bit kNotPlain clear
    size_t n = 0;
    for (; n < limit; ++n) {
        const uint32_t ch = static_cast<uint32_t>(c[n]);
        if (ch >= kRememberedCharacters)
            break;
        const Remembered& r = table[ch];
        if ((mask >> r.plain & 1u) == 0)
            break;
        ranks[n] = static_cast<int32_t>(r.rank);
        codes[n] = static_cast<Code>(r.code);
        chars[n] = static_cast<int32_t>(ch);
    }
    readPos = at + static_cast<int32_t>(n);
    return n;
}
