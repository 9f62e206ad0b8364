// Shared records, tables and code definitions used by several areas of the
// program. Engine code: wxBase only.
#pragma once

#include <string_view>

#include <wx/string.h>
#include <wx/arrstr.h>
#include <vector>
#include <cstdint>
#include <unordered_map>

#include "core/tvllimits.h"

// Symbol codes: what kind of symbol the scanner delivered.
enum : int64_t {
    CODE_BREAKWORD = 0,
    CODE_SPACE = 1,
    CODE_ALPHA = 2,
    CODE_EOL = 3,
    CODE_UNIQUE = 4,
    CODE_DEFERRED = 5,
    CODE_DLEFT = 6,
    CODE_DRIGHT = 7,
    CODE_IGNORE = 8,
    CODE_JOIN = 9,
    CODE_ENDHYPHEN = 10,
    CODE_FORCESPACE = 11,
    CODE_COMMENT_START = 12,
    CODE_COMMENT_END = 13,
    CODE_REFERENCE_START = 14,
    CODE_REFERENCE_END = 15,
    CODE_JUNK = 16,
    CODE_BLANKLINE = 17,
    CODE_LIGATURE = 18,
    CODE_ACTUAL_EOL = 19,
    CODE_ACTUAL_EOF = 20,
    CODE_FINAL_EOF = 21
};

// True for the codes whose symbols form words.
inline bool IsWordCode(int64_t code)
{
    // One bit per code (the pickers ask for every symbol).
    constexpr uint32_t words = 1u << CODE_ALPHA | 1u << CODE_UNIQUE | 1u << CODE_DEFERRED |
                               1u << CODE_DLEFT | 1u << CODE_DRIGHT | 1u << CODE_IGNORE |
                               1u << CODE_LIGATURE;
    return static_cast<uint64_t>(code) < 32 && (words >> code & 1u);
}

// Growable array of signed 64-bit integers, as the project record uses.
typedef std::vector<int64_t> Int64Array;

// Letter statistics: symbol text to frequency, symbol text to rank.
struct WxStringHash {
    size_t operator()(const wxString& s) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(s.wc_str(), s.length()));
    }
};
typedef std::unordered_map<wxString, int32_t, WxStringHash> FreqHashMap;
typedef std::unordered_map<wxString, int64_t, WxStringHash> RankHashMap;

extern FreqHashMap freqhashmapCLet, freqhashmapSLet, freqhashmapOth;
extern RankHashMap rankhashmapCLet, rankhashmapSLet, rankhashmapOth;
extern int64_t CLetCount, SLetCount;
// Empties the six letter-statistics maps and zeroes the per-code-point
// occurrence counts and symbol types (the two counters are the caller's).
void ClearLetterStatistics();

// The character a named entity of the program's markup stands for: "nbsp"
// (a plain space), "lt", "gt", "amp", and with `xmlNames` also "quot" and
// "apos"; compared without regard to case. 0 for a name it does not know.
wxChar NamedEntityChar(const wxString& name, bool xmlNames = false);

// Per-code-point tables, indexed by TableIndex(code point).
extern int64_t SingleRank[TVL_CODEPOINT_TABLE_SIZE];
extern wxChar SingleSymbolType[TVL_CODEPOINT_TABLE_SIZE];
extern unsigned char symbolTypes[TVL_CODEPOINT_TABLE_SIZE];
extern int64_t symbolCounts[TVL_CODEPOINT_TABLE_SIZE];
extern int64_t codetype;
extern bool unicode;
extern bool utf8;

// Index of a code point in the per-code-point tables. Code points beyond the
// tables' range share the last entry, which no alphabet can claim, so they
// read as a character the alphabet does not know instead of aliasing a
// letter of the first planes.
inline size_t TableIndex(uint32_t cp)
{
    return cp < TVL_CODEPOINT_LIMIT ? cp : TVL_CODEPOINT_TABLE_SIZE - 1;
}

// A blank, used by the scanner's string input.
extern const wxString value0;

// Encoding tables: font-encoding values, their names, and Windows
// character-set numbers, parallel by row.
constexpr int TVL_ENCODING_ROWS = 100;
extern const int32_t arrayenc[TVL_ENCODING_ROWS];
extern const wxString sarrayenc[TVL_ENCODING_ROWS];
extern const int32_t charsetnumber[TVL_ENCODING_ROWS];

// Row of the first encoding whose character-set number is `charset`, or -1.
int EncodingRowOfCharset(int32_t charset);
// Row of the encoding named `name` (a sarrayenc name), or -1.
int EncodingRowOfName(const wxString& name);

class wxStopWatch;
// The process-wide stopwatch of script runs.
extern wxStopWatch* psw;
