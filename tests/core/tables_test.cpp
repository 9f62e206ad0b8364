/*
 * Pins down fixed entries of the encoding tables and of the symbol code names. The encoding tables
 * run in parallel, with one row index serving the number, the name and the description, so a row
 * added to or moved in one of them must be matched in the others.
 */
#include <gtest/gtest.h>

#include "core/tvl5core.h"
#include "core/tvlcommon.h"

TEST(EncodingTables, CharsetLookups)
{
    struct { int encoding; int charset; } rows[] = {
        {32, 204}, // CP1251
        {43, 0},   // UTF-8
        {91, 0},   // held by no row
        {-1, 0},   // the system encoding, row 0
        {27, 128}, {28, 134}, {21, 255},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Tvl5AppCore::GetCharsetNumber(r.encoding), r.charset) << r.encoding;
    EXPECT_EQ(GetAppCore().charsetnum(94), 134);
    EXPECT_EQ(sarrayenc[94], "GB2312");
    EXPECT_EQ(sarrayenc[0], "SYSTEM");
    EXPECT_EQ(sarrayenc[99], "VIETNAMESE");
    // Row index and encoding number are different things: row 91 holds encoding 90, and row 99
    // holds encoding 39.
    EXPECT_EQ(arrayenc[91], 90);
    EXPECT_EQ(arrayenc[99], 39);
}

// Where rows share a charset the result depends on their order, so moving rows can change the
// encoding chosen.
TEST(EncodingTables, CharsetToRowTakesTheFirstMatch)
{
    struct { int charset; const char* name; } rows[] = {
        {134, "CP936"}, {128, "CP932"}, {129, "CP949"}, {136, "CP950"}, {161, "CP1253"},
        {162, "CP1254"}, {177, "CP1255"}, {178, "CP1256"}, {238, "CP1250"},
    };
    for (const auto& r : rows) {
        const int row = EncodingRowOfCharset(r.charset);
        // The row is checked before it serves as an index, as a negative one would read outside
        // the table.
        ASSERT_GE(row, 0);
        EXPECT_EQ(sarrayenc[row], r.name) << r.charset;
    }
}

TEST(EncodingTables, ApplicationListsHaveOneEntryPerRow)
{
    EXPECT_EQ(GetAppCore().encodingNames.size(), 100u);
    EXPECT_EQ(GetAppCore().encodingDescriptions.size(), 100u);
    EXPECT_EQ(GetAppCore().encodingNames[33], "WINDOWS-1251");
}

TEST(SymbolCodes, NamesAndDisplaySymbols)
{
    // The symbol is not the code's own digit: code 2 shows as "1" and code 8 as "0". Code -1 gives
    // "_", the same as code 22.
    EXPECT_EQ(Tvl5AppCore::Code2SYMB(2), "1");
    EXPECT_EQ(Tvl5AppCore::Code2SYMB(17), "`");
    EXPECT_EQ(Tvl5AppCore::Code2SYMB(8), "0");
    EXPECT_EQ(Tvl5AppCore::Code2SYMB(21), ",");
    EXPECT_EQ(Tvl5AppCore::Code2SYMB(22), "_");
    EXPECT_EQ(Tvl5AppCore::Code2SYMB(-1), "_");
    EXPECT_EQ(Tvl5AppCore::Code2String(5), "CODE_DEFERRED=5");
    EXPECT_EQ(Tvl5AppCore::Code2String(21), "CODE_FINAL_EOF=21");
    EXPECT_EQ(Tvl5AppCore::Code2String(99), "CODE 99 IS-NOT-KNOWN");
}
