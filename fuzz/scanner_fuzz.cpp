// The text decoder and the text scanner alone, fast enough for long runs:
// a text in one of the listed encodings, scanned with one shipped alphabet.
// Every alphabet is compiled once, when the run starts; an input costs its
// decoding and three scans of each line, nothing more (no file, no
// vocabulary, no builder).
//
// Input: a byte choosing the encoding, one the alphabet, one the seed of the
// piece sizes, one the options (bit 0: single- or two-character markers;
// bits 1 and 2: which codes the table's runs may take), then the text
// (at most kMaxText bytes of it).
//
// Properties:
//  - the bytes decode into the same characters whole and a few at a time,
//    every one a Unicode scalar value; a single-byte encoding gives one
//    character a byte, and ASCII reads as itself in UTF-8 and in a
//    single-byte encoding;
//  - the line reader gives those characters back line by line: LF, CR LF
//    and a lone CR end a line, a NUL reads as U+FFFD, and the line in which
//    the input ends carries a 0 as its last character;
//  - the scanner's program cuts every line into symbols that move forward
//    and end with the line: each symbol's text is the characters it moved
//    past, but for a forced space, whose text is a blank with the code of a
//    space; so the texts put together give back the line with each forced
//    space read as one blank;
//  - the per-character table gives what the program gives: the program
//    alone (the call with tables, which remembers nothing), the call
//    without tables (from the table where it knows the character) and the
//    stream's way (runs from the table, the rest symbol by symbol in the
//    line) give the same (text, rank, code) sequences.
//
// The table: each alphabet's scanner reads every character below U+10000
// once, alone on a line, before its first input, so the table is full and
// the same whatever inputs came before (a finding replays from its input
// alone), and what it remembered from one context is checked against the
// program in every other. (Dropping the table for each input would cost
// more than the input.)
#include "fuzzenv.h"

#include <wx/fs_mem.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "core/tvlcommon.h"
#include "scanner/kpm.h"
#include "scanner/textdecoder.h"

using namespace tvlfuzz;

// Check, with the detail put together only when the property is broken.
#define EXPECT(ok, what, detail)                                                            \
    do {                                                                                    \
        if (!(ok))                                                                          \
            Check(false, what, detail);                                                     \
    } while (0)

namespace {

// The scanner's work grows with every character: longer texts would only
// cost time (the decoder's blocks and the line cells are far larger).
constexpr size_t kMaxText = 1024;
// The text goes to the scanner through the toolkit's memory file system.
const char* const kName = "scanner-fuzz.txt";
const char* const kLocation = "memory:scanner-fuzz.txt";

void Decode(TextDecoder& d, wxInputStream* in, const wxString& encoding,
            std::vector<int32_t>& out)
{
    out.clear();
    d.Reset(in, encoding);
    for (int32_t c; (c = d.Next()) >= 0;)
        out.push_back(c);
    d.Close();
}

// One alphabet with one set of markers, compiled: its program, loaded once
// into a scanner of its own, and its entries of the per-character tables.
struct Compiled {
    std::unique_ptr<KPM> scanner;
    bool warm = false;
    struct Single {
        size_t index;
        int64_t rank;
        wxChar type;
    };
    std::vector<Single> singles;
};

std::vector<Compiled> g_compiled; // alphabet * 2 + marker set
size_t g_inForce = SIZE_MAX;       // whose entries the global tables hold

void CompileAll()
{
    static EngineHost host;
    static MyFrameCore f(&host);
    wxArrayString names, capitals, smalls, codings, hints, notes;
    MyFrameCore::GetSchemesFromFile(Tvl5AppCore::ResourcesDir() + "/tvl5.dat", false, names,
                                    capitals, smalls, codings, hints, notes);
    for (size_t a = 0; a < names.size(); ++a) {
        for (int markers = 0; markers < 2; ++markers) {
            project& p = f.currentProject;
            p.capital = capitals[a];
            p.smaller = smalls[a];
            p.codings = codings[a];
            p.referOptionNone = false;
            p.commentsOn = true;
            // Markers of one character, and of two (which the program
            // matches through blocks of their own).
            p.begin = markers ? "<<" : "<";
            p.end = markers ? ">>" : ">";
            p.beginComment = markers ? "{{" : "{";
            p.endComment = markers ? "}}" : "}";
            p.eol = markers ? "//" : "/";
            p.join = markers ? "++" : "+";
            p.endHyphen = "-";
            Compiled c;
            if (f.Create_code_tablesKPM(p)) {
                c.scanner.reset(new KPM(nullptr));
                if (!c.scanner->LoadProgram(f.scannerProgram))
                    c.scanner.reset();
                for (size_t i = 0; i < TVL_CODEPOINT_TABLE_SIZE; ++i)
                    if (SingleRank[i] != 0 || SingleSymbolType[i] != 0)
                        c.singles.push_back({i, SingleRank[i], SingleSymbolType[i]});
            }
            g_compiled.push_back(std::move(c));
        }
    }
    std::fill(SingleRank, SingleRank + TVL_CODEPOINT_TABLE_SIZE, 0);
    std::fill(SingleSymbolType, SingleSymbolType + TVL_CODEPOINT_TABLE_SIZE, 0);
}

// Puts one compiled alphabet's entries into the per-character tables. Each
// scanner remembers single-character symbols from the tables; it only ever
// reads with its own alphabet's entries in force, so what it remembered
// stays true and the tables need not be reported changed.
void PutInForce(size_t k)
{
    if (g_inForce == k)
        return;
    if (g_inForce < g_compiled.size())
        for (const Compiled::Single& s : g_compiled[g_inForce].singles) {
            SingleRank[s.index] = 0;
            SingleSymbolType[s.index] = 0;
        }
    for (const Compiled::Single& s : g_compiled[k].singles) {
        SingleRank[s.index] = s.rank;
        SingleSymbolType[s.index] = s.type;
    }
    g_inForce = k;
}

// Every character below U+10000 read once, alone on a line.
void WarmUp(KPM& scanner)
{
    wxString text;
    int64_t rank, code;
    for (uint32_t ch = 0; ch < 0x10000; ++ch) {
        scanner.KPMstringin(wxString(wxUniChar(ch)));
        scanner.KPMsymbol(text, &rank, &code);
    }
}

// A symbol: the cells it moved past, and whether its text is a forced
// space's blank instead of them.
struct Symbol {
    int32_t from, to;
    int64_t rank, code;
    bool blank;
    bool operator==(const Symbol& o) const
    {
        return from == o.from && to == o.to && rank == o.rank && code == o.code &&
               blank == o.blank;
    }
};

wxString Show(const Symbol& y, const int32_t* cells)
{
    wxString s = wxString::Format("[%d,%d) \"", y.from, y.to);
    if (y.blank)
        s << value0 << "\" (blank)";
    else
        s << wxString(reinterpret_cast<const wchar_t*>(cells + y.from),
                      static_cast<size_t>(std::max(0, y.to - y.from)))
          << "\"";
    return s << wxString::Format(" %lld %lld\n", static_cast<long long>(y.rank),
                                 static_cast<long long>(y.code));
}

wxString Show(const std::vector<Symbol>& symbols, const int32_t* cells)
{
    wxString s;
    for (const Symbol& y : symbols)
        s << Show(y, cells);
    return s;
}

// True when `text` is cells[from, to).
bool IsCells(const wxString& text, const int32_t* cells, int32_t from, int32_t to)
{
    if (text.length() != static_cast<size_t>(to - from))
        return false;
    const wchar_t* t = text.wc_str();
    for (int32_t i = from; i < to; ++i)
        if (static_cast<int32_t>(*t++) != cells[i])
            return false;
    return true;
}

wxString Chars(const int32_t* c, size_t n)
{
    wxString s;
    for (size_t i = 0; i < n; ++i)
        s << wxString::Format("%X ", c[i]);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    CompileAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const wxString encoding = in.Encoding();
    const size_t alphabet = in.Pick(static_cast<unsigned>(g_compiled.size() / 2));
    const unsigned seed = in.Pick(256);
    const unsigned options = in.Pick(256);
    std::string bytes = in.Rest();
    if (bytes.size() > kMaxText)
        bytes.resize(kMaxText);

    // Whole or in pieces, the same characters, and characters only.
    static TextDecoder decoder;
    static std::vector<int32_t> chars, inPieces;
    {
        wxMemoryInputStream whole(bytes.data(), bytes.size());
        Decode(decoder, &whole, encoding, chars);
        PieceStream pieces(bytes, seed);
        Decode(decoder, &pieces, encoding, inPieces);
    }
    EXPECT(chars == inPieces, "a text decodes the same whole and in pieces", encoding);
    // A single-byte encoding gives a character a byte; a text of ASCII
    // bytes alone reads as itself in UTF-8 and in a single-byte encoding.
    const wxString form = decoder.FormName();
    EXPECT(form != "table" || chars.size() == bytes.size(),
           "a single-byte encoding gives one character a byte",
           encoding + wxString::Format(": %zu bytes, %zu characters", bytes.size(),
                                       chars.size()));
    if (form == "table" || form == "UTF-8") {
        bool ascii = true;
        for (char b : bytes)
            ascii = ascii && static_cast<unsigned char>(b) < 0x80;
        EXPECT(!ascii || std::equal(chars.begin(), chars.end(), bytes.begin(), bytes.end(),
                                    [](int32_t c, char b) { return c == b; }),
               "ASCII reads as itself", encoding);
    }
    for (int32_t c : chars)
        EXPECT(c >= 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF),
               "a text decodes into characters only", wxString::Format("%X", c));

    if (g_compiled.empty())
        return 0;
    const size_t k = alphabet * 2 + (options & 1);
    KPM* const scanner = g_compiled[k].scanner.get();
    if (!scanner)
        return 0;
    PutInForce(k);
    if (!g_compiled[k].warm) {
        WarmUp(*scanner);
        g_compiled[k].warm = true;
    }
    static const uint32_t masks[4] = {MyFrameCore::kStreamPlainCodes, 0xFFFFFFFFu,
                                      1u << CODE_ALPHA | 1u << CODE_SPACE, 0};
    const uint32_t mask = masks[options >> 1 & 3];

    wxMemoryFSHandler::AddFile(kName, bytes.data(), bytes.size());
    struct Removed {
        ~Removed() { wxMemoryFSHandler::RemoveFile(kName); }
    } removed; // after the scanner closes its input, which reads the file in place
    EXPECT(!scanner->KPMopen(kLocation, 0, encoding), "a text in memory opens",
           scanner->openError);

    static const Int64Array none;
    static std::vector<Symbol> program;
    static std::vector<int32_t> ranks, codes, runChars;
    wxString text, otherText;
    size_t at = 0; // where the next line starts in `chars`
    int64_t lineNumber = 0;
    for (;;) {
        if (scanner->KPMlinein())
            break;
        ++lineNumber;
        const int32_t start = scanner->inputStart, end = scanner->lineEnd;
        const int32_t* const cells = scanner->cells.data();
        const size_t length = static_cast<size_t>(end - start);

        // The line as the decoder gave it.
        {
            EXPECT(at <= chars.size(), "the line reader reads no line past the end",
                   wxString::Format("line %lld", static_cast<long long>(lineNumber)));
            size_t stop = at;
            while (stop < chars.size() && chars[stop] != '\n' && chars[stop] != '\r')
                ++stop;
            const bool last = stop == chars.size();
            bool same = length == stop - at + (last ? 1 : 0);
            for (size_t i = 0; same && i < stop - at; ++i)
                same = cells[start + static_cast<int32_t>(i)] ==
                       (chars[at + i] == 0 ? 0xFFFD : chars[at + i]);
            if (same && last)
                same = cells[end - 1] == 0;
            EXPECT(same, "the line reader gives the decoded line",
                   wxString::Format("line %lld: ", static_cast<long long>(lineNumber)) +
                       Chars(cells + start, length) + "\nexpected: " +
                       Chars(chars.data() + at, stop - at));
            at = stop;
            if (at < chars.size() && chars[at] == '\r' && at + 1 < chars.size() &&
                chars[at + 1] == '\n')
                ++at;
            ++at; // past the break, or past the end
        }

        // The program alone: symbols that move forward, end with the line
        // and hold its characters.
        program.clear();
        scanner->readPos = start;
        for (;;) {
            const int32_t from = scanner->readPos;
            int64_t rank = 0, code = 0;
            scanner->KPMsymbol(text, &rank, &code, none, none, none);
            if (code == CODE_ACTUAL_EOL) {
                EXPECT(from == end, "a line ends where its characters end",
                       Show(program, cells) + Chars(cells + start, length));
                break;
            }
            const int32_t to = scanner->readPos;
            EXPECT(to > from && to <= end && code != CODE_ACTUAL_EOF,
                   "every symbol moves forward within its line",
                   Show(program, cells) + wxString::Format("[%d,%d) code %lld", from, to,
                                                           static_cast<long long>(code)));
            const bool itsOwn = IsCells(text, cells, from, to);
            EXPECT(itsOwn || (text == value0 && code == CODE_SPACE),
                   "a symbol's text is what it moved past, or a forced space's blank",
                   Show(program, cells) + wxString::Format("[%d,%d) \"", from, to) + text +
                       wxString::Format("\" code %lld", static_cast<long long>(code)));
            program.push_back({from, to, rank, code, !itsOwn});
        }
        // Symbol `i` of another reading is the program's.
        auto same = [&](size_t i, const Symbol& y, const char* what) {
            EXPECT(i < program.size() && y == program[i], what,
                   "program:\n" + Show(program, cells) +
                       wxString::Format("symbol %zu: ", i) + Show(y, cells));
        };

        // The table gives the program's symbols.
        scanner->readPos = start;
        size_t count = 0;
        for (;;) {
            const int32_t from = scanner->readPos;
            int64_t rank = 0, code = 0;
            scanner->KPMsymbol(text, &rank, &code);
            if (code == CODE_ACTUAL_EOL)
                break;
            const int32_t to = scanner->readPos;
            const bool blank = !(to > from && IsCells(text, cells, from, to));
            EXPECT(!blank || text == value0, "the table gives the program's symbols",
                   wxString::Format("symbol %zu: \"", count) + text + "\"");
            same(count++, {from, to, rank, code, blank}, "the table gives the program's symbols");
        }
        EXPECT(count == program.size(), "the table gives the program's symbols",
               wxString::Format("%zu symbols of %zu", count, program.size()));

        // The stream's way: runs from the table, the rest in the line.
        if (ranks.size() < length + 1) {
            ranks.resize(length + 1);
            codes.resize(length + 1);
            runChars.resize(length + 1);
        }
        scanner->readPos = start;
        count = 0;
        const char* const streamed = "the stream's runs and symbols give the program's symbols";
        for (;;) {
            const int32_t runStart = scanner->readPos;
            const size_t n = scanner->TakeRememberedRun(ranks.data(), codes.data(),
                                                        runChars.data(), length + 1, mask);
            EXPECT(scanner->readPos == runStart + static_cast<int32_t>(n) &&
                       scanner->readPos <= end,
                   "a run from the table moves one cell a symbol",
                   wxString::Format("%d to %d, %zu taken", runStart, scanner->readPos, n));
            for (size_t i = 0; i < n; ++i) {
                const int32_t cell = runStart + static_cast<int32_t>(i);
                EXPECT(runChars[i] == cells[cell] && (mask >> codes[i] & 1u),
                       "a run from the table gives its characters, with codes of the mask",
                       wxString::Format("%X in cell %X, code %d", runChars[i], cells[cell],
                                        codes[i]));
                same(count++, {cell, cell + 1, ranks[i], codes[i], false}, streamed);
            }
            const int32_t from = scanner->readPos;
            int64_t rank = 0, code = 0;
            bool other = false;
            scanner->KPMsymbolInLine(&rank, &code, other, otherText);
            if (code == CODE_ACTUAL_EOL)
                break;
            const int32_t to = scanner->readPos;
            EXPECT(!other || otherText == value0, streamed,
                   wxString::Format("symbol %zu: \"", count) + otherText + "\"");
            same(count++, {from, to, rank, code, other}, streamed);
        }
        EXPECT(count == program.size(), streamed,
               wxString::Format("%zu symbols of %zu", count, program.size()));
    }
    scanner->CloseInput();
    EXPECT(at >= chars.size(), "the line reader reads every line",
           wxString::Format("%zu of %zu characters", at, chars.size()));
    return 0;
}
