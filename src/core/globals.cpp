// Process-wide tables and maps shared by the scanner, the readers and the
// statistics.
#include "core/tvlcommon.h"
#include "core/lettertally.h"

#include <wx/stopwatch.h>

#include <algorithm>

FreqHashMap freqhashmapCLet, freqhashmapSLet, freqhashmapOth;
RankHashMap rankhashmapCLet, rankhashmapSLet, rankhashmapOth;
int64_t CLetCount = 0, SLetCount = 0;
LetterTally letterTally;

void ClearLetterStatistics()
{
    letterTally.Invalidate();
    freqhashmapCLet.clear();
    freqhashmapSLet.clear();
    freqhashmapOth.clear();
    rankhashmapCLet.clear();
    rankhashmapSLet.clear();
    rankhashmapOth.clear();
    std::fill(symbolCounts, symbolCounts + TVL_CODEPOINT_TABLE_SIZE, 0);
    std::fill(symbolTypes, symbolTypes + TVL_CODEPOINT_TABLE_SIZE, 0);
}

wxChar NamedEntityChar(const wxString& name, bool xmlNames)
{
    const wxString n = name.Lower();
    if (n == "nbsp")
        return ' ';
    if (n == "lt")
        return '<';
    if (n == "gt")
        return '>';
    if (n == "amp")
        return '&';
    if (xmlNames && n == "quot")
        return '"';
    if (xmlNames && n == "apos")
        return '\'';
    return 0;
}

int64_t SingleRank[TVL_CODEPOINT_TABLE_SIZE];
wxChar SingleSymbolType[TVL_CODEPOINT_TABLE_SIZE];
unsigned char symbolTypes[TVL_CODEPOINT_TABLE_SIZE];
int64_t symbolCounts[TVL_CODEPOINT_TABLE_SIZE];
int64_t codetype = 0;
bool unicode = false;
bool utf8 = false;

const wxString value0(" ");

// The run stopwatch: started at once, restarted by the Run command, read by
// the script runner's timing commands.
wxStopWatch* psw = new wxStopWatch();
