/*
 * Checks the citation filters from the smallest matcher up to whole verdicts: wildcard lists and
 * number formulas first, then style codes and defaults, then complete frames. A filter setting is
 * spread over two tables, with values kept by row and pattern character and styles kept by
 * character alone, so one style serves all rows. In the verdict cases MakeReference stores the
 * computed values and gives a verdict, and ReferencePassesFilters must then reach the same verdict
 * from that stored state. Initialise has to come before a test's own settings, because it puts the
 * filters back to their defaults.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/myframecore.h"
#include "support/testenv.h"

namespace {

// Negative, zero, small and large numbers, to show that an empty formula restricts none of them.
const int64_t kAny[] = {-7, 0, 1, 3, 4, 1000000};

} // namespace

TEST(ReferenceFilters, PatternLists)
{
    // One matching entry of the comma-separated list is enough, and case counts. Reading ends at
    // the first empty entry: "A,,X" does not accept "X" and ",GEN*" accepts nothing, while the
    // trailing comma in "GEN*," does no harm. An empty list therefore refuses even an empty value,
    // which "*" accepts.
    struct Row {
        const char* value;
        const char* list;
        bool expect;
    } rows[] = {
        {"GENESIS", "GEN*,EX?", true}, {"EXO", "GEN*,EX?", true},  {"EXOD", "GEN*,EX?", false},
        {"gen", "GEN*,EX?", false},    {"GENESIS", ",GEN*", false}, {"", "", false},
        {"x", "", false},              {"", "*", true},             {".hidden", "*", true},
        {"GEN", "GEN*,", true},        {"X", "A,,X", false},        {"a b", "a?b", true},
        {"ab", "a?b", false},          {"Ab", "a*", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MyFrameCore::pevalF(r.value, r.list), r.expect) << r.value << " / " << r.list;
}

TEST(ReferenceFilters, Formulas)
{
    // An empty entry accepts any number, so "5,", ",9" and "1,,2" let through numbers they do not
    // list. "*" is open only as the upper end: "10-*" takes 12, but "*-5" refuses 3. A leading
    // hyphen sets no upper limit, as "-5" takes 100 as well as 3, and "5-" refuses even 5. A blank
    // after the digits spoils the entry.
    struct Row {
        int64_t number;
        const char* formula;
        bool expect;
    } rows[] = {
        {7, "1-5,7,10-*", true}, {6, "1-5,7,10-*", false}, {12, "10-*", true}, {3, "*-5", false},
        {3, "-5", true},         {100, "-5", true},        {4, "5,", true},    {3, "3-3", true},
        {2, "3-3", false},       {4, "3-3", false},        {3, "5-2", false},  {4, "+4", true},
        {4, "4 ", false},        {5, "5-", false},         {5, "+", false},    {5, "+-5", false},
        {3, "5-+", false},       {3, ",9", true},          {9, "1,,2", true},  {-3, "-5-0", true},
        {5, "5--1", false},      {0, "x", false},          {5, "1-2,3-4", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MyFrameCore::evalF(r.number, r.formula), r.expect) << r.number << " / " << r.formula;
    for (int64_t n : kAny)
        EXPECT_TRUE(MyFrameCore::evalF(n, "")) << n;

    // The number of a value: leading white space skipped, trailing text ignored.
    struct ValueRow {
        // Text without a number does not count as zero: "abc" fails "0" and passes only where the
        // formula accepts anything. The largest 64-bit number still compares exactly, while a
        // longer one fails even the open range "1-*".
        const char* value;
        const char* formula;
        bool expect;
    } values[] = {
        {"12a", "12", true},      {"  12", "10-20", true}, {"\t-3x", "-3", true}, {"+8", "8", true},
        {"", "*", true},          {"", "", true},           {"", "1-*", false},    {"abc", "*", true},
        {"abc", "0", false},      {"99999999999999999999", "1-*", false},          {"9223372036854775807", "9223372036854775807", true},
    };
    for (const ValueRow& r : values)
        EXPECT_EQ(MyFrameCore::IsSameAsFormula(r.value, r.formula), r.expect) << r.value << " / " << r.formula;

    // The bound comes back as -1 for "*", as the number itself when it is usable, and as -2
    // otherwise. evalM also compares, so "5" against 4 gives -2, whereas evalMa only reads the
    // text. The variable is reused, so each call has to overwrite the previous result.
    int64_t bound = 0;
    EXPECT_TRUE(MyFrameCore::evalM(4, "*", bound));
    EXPECT_EQ(bound, -1);
    EXPECT_TRUE(MyFrameCore::evalM(4, "+4", bound));
    EXPECT_EQ(bound, 4);
    EXPECT_FALSE(MyFrameCore::evalM(4, "5", bound));
    EXPECT_EQ(bound, -2);
    MyFrameCore::evalMa("*", bound);
    EXPECT_EQ(bound, -1);
    MyFrameCore::evalMa("17", bound);
    EXPECT_EQ(bound, 17);
    MyFrameCore::evalMa("1 7", bound);
    EXPECT_EQ(bound, -2);
}

TEST(ReferenceFilters, StyleCodesAndDefaults)
{
    struct Row {
        const char* name;
        int32_t code;
    } rows[] = {{"Ignore", 0},    {"NotIgnore", 7},  {"Pattern", 1},  {"Formula", 2}, {"NotPattern", 3},
                {"NotFormula", 4}, {"NotRegExp", 5}, {"RegExp", 8},   {"pattern", 0}, {"", 0}};
    // Names are matched with their case, and an unknown or empty name gets the same code as
    // "Ignore".
    for (const Row& r : rows)
        EXPECT_EQ(MyFrameCore::FilterStyleCode(r.name), r.code) << r.name;

    // Spoils settings in separate rows and columns, beyond the four rows in use, so that a reset
    // limited to filterCount rows would be noticed.
    MyFrameCore f;
    f.filterCount = 4;
    f.referenceFilters.active[3] = false;
    f.referenceFilters.styles['A'] = 0;
    f.referenceFilters.values[9][255] = "x";
    f.Initialise();
    EXPECT_EQ(f.filterCount, 0);
    for (int row = 0; row < TVL_REFERENCE_FILTER_ROWS; ++row) {
        EXPECT_TRUE(f.referenceFilters.active[row]);
        for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
            ASSERT_EQ(f.referenceFilters.values[row][c], "*") << row << " " << c;
    }
    // Only L starts as a formula. The verdict cases below rely on this when they give L a range
    // such as "10-20" without setting a style.
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
        EXPECT_EQ(f.referenceFilters.styles[c], c == 'L' ? 2 : 1) << c;
}

TEST(ReferenceFilters, VerdictTable)
{
    // Every case starts from the defaults with filtering ticked, pattern
    // "ABL", A = "GENESIS", B = "3", line numbers blank-padded to width 4.
    struct Case {
        const char* name;
        // Runs after the common settings, so a case states only what differs from them.
        std::function<void(MyFrameCore&)> setup;
        bool expect;
    };
    // The character is the column index. The cast is sound for the plain ASCII characters used
    // here; a negative char would index before the table.
    auto row = [](MyFrameCore& f, int r, char c, const char* v) { f.referenceFilters.values[r][(int)c] = v; };
    const Case cases[] = {
        {"unticked: everything passes", [&](MyFrameCore& f) {
             f.filterReferencesOn = false; f.filterCount = 1; row(f, 0, 'A', "EXO*"); }, true},
        {"count 0: no test", [&](MyFrameCore& f) { f.filterCount = 0; row(f, 0, 'A', "EXO*"); }, true},
        {"defaults pass", [&](MyFrameCore& f) { f.filterCount = 10; }, true},
        {"pattern accepts", [&](MyFrameCore& f) { f.filterCount = 1; row(f, 0, 'A', "GEN*"); }, true},
        {"pattern rejects", [&](MyFrameCore& f) { f.filterCount = 1; row(f, 0, 'A', "EXO*"); }, false},
        {"not-pattern", [&](MyFrameCore& f) {
             // "GEN*" does match GENESIS, so the negated style makes the row fail.
             f.filterCount = 1; f.referenceFilters.styles['A'] = 3; row(f, 0, 'A', "GEN*"); }, false},
        {"row 1 judged in full after row 0 fails", [&](MyFrameCore& f) {
             // Rows are alternatives, while the tests within one row must all hold. Row 1 still
             // has "*" for A and B, and its L value 12 lies in 10-20, so it accepts what row 0
             // refused.
             f.filterCount = 2; row(f, 0, 'A', "EXO*"); row(f, 1, 'L', "10-20"); }, true},
        {"both rows fail", [&](MyFrameCore& f) {
             f.filterCount = 2; row(f, 0, 'A', "EXO*"); row(f, 1, 'B', "4"); }, false},
        {"inactive rows take no part", [&](MyFrameCore& f) {
             f.filterCount = 1; f.referenceFilters.active[0] = false; row(f, 0, 'A', "EXO*"); }, true},
        {"inactive failing row, active passing row", [&](MyFrameCore& f) {
             // Row 1 would accept GENESIS, but being inactive it cannot rescue the reference from
             // row 0.
             f.filterCount = 2; f.referenceFilters.active[1] = false; row(f, 1, 'A', "GEN*");
             row(f, 0, 'A', "EXO*"); }, false},
        {"rows past the count are ignored", [&](MyFrameCore& f) {
             f.filterCount = 1; row(f, 0, 'A', "EXO*"); row(f, 1, 'A', "GEN*"); }, false},
        {"formula on the in-text value", [&](MyFrameCore& f) {
             f.filterCount = 1; f.referenceFilters.styles['B'] = 2; row(f, 0, 'B', "1-5"); }, true},
        {"not-formula", [&](MyFrameCore& f) {
             f.filterCount = 1; f.referenceFilters.styles['B'] = 4; row(f, 0, 'B', "1-5"); }, false},
        {"L formula on a blank-padded number", [&](MyFrameCore& f) {
             // L is stored with its padding as entities and with the suffix, "&nbsp;&nbsp;12b".
             // The padding must be gone before the number is read, and the "b" is ignored, leaving
             // 12.
             f.filterCount = 1; row(f, 0, 'L', "10-20"); }, true},
        {"L formula outside the range", [&](MyFrameCore& f) {
             f.filterCount = 1; row(f, 0, 'L', "13-*"); }, false},
        {"L pattern ignores the padding", [&](MyFrameCore& f) {
             // As a pattern L is compared as text, so here the suffix "b" has to be matched too.
             f.filterCount = 1; f.referenceFilters.styles['L'] = 1; row(f, 0, 'L', "12b"); }, true},
        {"L formula on a zero-padded number", [&](MyFrameCore& f) {
             // "0012b" must be read as decimal 12; taken as octal it would be 10 and fail.
             f.lineNumberFormat = "%04ld"; f.filterCount = 1; row(f, 0, 'L', "12"); }, true},
        {"# and ~ are never tested", [&](MyFrameCore& f) {
             // A negated "*" would refuse any value, so passing shows that these two characters
             // are skipped.
             f.referencePattern = "#~A"; f.filterCount = 1; f.referenceFilters.styles['#'] = 3;
             f.referenceFilters.styles['~'] = 3; row(f, 0, '#', "*"); row(f, 0, '~', "*"); }, true},
        {"ignore styles impose nothing", [&](MyFrameCore& f) {
             // Codes 0, 6 and 7 all switch the test off. The empty lists and the formula "x" would
             // otherwise refuse the reference.
             f.filterCount = 1; f.referenceFilters.styles['A'] = 0; f.referenceFilters.styles['B'] = 6;
             f.referenceFilters.styles['L'] = 7; row(f, 0, 'A', ""); row(f, 0, 'B', ""); row(f, 0, 'L', "x"); }, true},
        {"empty pattern: the first active row accepts", [&](MyFrameCore& f) {
             f.referencePattern = ""; f.filterCount = 1; row(f, 0, 'A', "EXO*"); }, true},
        {"= is the line number + 1", [&](MyFrameCore& f) {
             f.referencePattern = "="; f.filterCount = 1; f.referenceFilters.styles['='] = 2; row(f, 0, '=', "42"); }, true},
        {"= outside the range", [&](MyFrameCore& f) {
             f.referencePattern = "="; f.filterCount = 1; f.referenceFilters.styles['='] = 2; row(f, 0, '=', "1-41"); }, false},
        {": is the position", [&](MyFrameCore& f) {
             f.referencePattern = ":"; f.filterCount = 1; row(f, 0, ':', "12"); }, true},
        {"/ is the logical line", [&](MyFrameCore& f) {
             f.referencePattern = "/"; f.filterCount = 1; f.referenceFilters.styles['/'] = 2; row(f, 0, '/', "5-9"); }, true},
        {"; is the lines read + 1", [&](MyFrameCore& f) {
             // lineCount is 99, so the value is 100.
             f.referencePattern = ";"; f.filterCount = 1; f.referenceFilters.styles[';'] = 2; row(f, 0, ';', "100"); }, true},
        {"regexp matches", [&](MyFrameCore& f) {
             f.filterCount = 1; f.referenceFilters.styles['A'] = 8; row(f, 0, 'A', "^GEN(ESIS)?$"); }, true},
        {"regexp does not match", [&](MyFrameCore& f) {
             f.filterCount = 1; f.referenceFilters.styles['A'] = 8; row(f, 0, 'A', "^EXO"); }, false},
        {"not-regexp", [&](MyFrameCore& f) {
             // The expression is searched for anywhere in the value: "NES" is found inside
             // GENESIS, and the negated style refuses it.
             f.filterCount = 1; f.referenceFilters.styles['A'] = 5; row(f, 0, 'A', "NES"); }, false},
        {"not-regexp passes a value that does not match", [&](MyFrameCore& f) {
             f.filterCount = 1; f.referenceFilters.styles['A'] = 5; row(f, 0, 'A', "^EXO"); }, true},
        {"regexp * is any value", [&](MyFrameCore& f) {
             // The row keeps its default "*", which is no valid regular expression by itself. It
             // has to be taken as "any value" before compiling, or the check for an empty message
             // list would fail.
             f.filterCount = 1; f.referenceFilters.styles['A'] = 8; }, true},
        {"regexp on the plain text of an escaped value", [&](MyFrameCore& f) {
             // The stored value holds entities for the blanks and the ampersand, so matching the
             // stored form would fail.
             f.SetReferenceValue('A', "Gen 1 & 2"); f.filterCount = 1; f.referenceFilters.styles['A'] = 8;
             row(f, 0, 'A', "^Gen 1 & 2$"); }, true},
        {"pattern on the plain text of an escaped value", [&](MyFrameCore& f) {
             f.SetReferenceValue('A', "a<b"); f.filterCount = 1; row(f, 0, 'A', "a<b"); }, true},
        {"characters beyond the table impose nothing", [&](MyFrameCore& f) {
             f.referencePattern = wxString(wxUniChar(0x3B1)) + "A"; f.filterCount = 1; }, true},
    };
    for (const Case& c : cases) {
        tvltest::RecordingHost host;
        MyFrameCore f(&host);
        f.Initialise();
        f.filterReferencesOn = true;
        f.referencePattern = "ABL";
        f.lineNumberFormat = "%4ld";
        f.referenceValues['A'] = "GENESIS";
        f.referenceValues['B'] = "3";
        f.lineCount = 99;
        f.logicalLineNumber = 7;
        c.setup(f);
        // Taken after the setup, because several cases replace the pattern and a length of 3 would
        // no longer fit it.
        f.referencePatternLength = static_cast<int64_t>(f.referencePattern.length());
        wxString ref;
        // Starts as the wrong answer, so a call that leaves it untouched is caught.
        bool passes = !c.expect;
        f.MakeReference(12, "b", ref, passes, 41, 0);
        EXPECT_EQ(passes, c.expect) << c.name;
        // Depends on the call above, which stored the values of L and the other computed
        // characters.
        EXPECT_EQ(f.ReferencePassesFilters(), c.expect) << c.name;
        EXPECT_TRUE(host.messages.empty()) << c.name;
    }
}

TEST(ReferenceFilters, InvalidRegularExpressionIsReportedOnceAndPassesNothing)
{
    tvltest::RecordingHost host;
    MyFrameCore f(&host);
    f.Initialise();
    f.filterReferencesOn = true;
    f.filterCount = 1;
    f.referencePattern = "A";
    f.referencePatternLength = 1;
    f.referenceValues['A'] = "GENESIS";
    // A broken expression must refuse under the negated style 5 as well, where simply inverting
    // "no match" would let the reference pass. The four calls together may give one message.
    for (int32_t style : {8, 5}) {
        f.referenceFilters.styles['A'] = style;
        f.referenceFilters.values[0]['A'] = "(GEN";
        EXPECT_FALSE(f.ReferencePassesFilters()) << style;
        EXPECT_FALSE(f.ReferencePassesFilters()) << style;
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].Find("(GEN"), wxNOT_FOUND);
    EXPECT_NE(host.messages[0].Find("regular expression"), wxNOT_FOUND);

    // A reset forgets what was reported.
    f.Initialise();
    // The reset set the count to 0 and the filters to their defaults, so they are filled in again.
    // The pattern "A" is not, and the test needs it to outlast the reset.
    f.filterReferencesOn = true;
    f.filterCount = 1;
    f.referenceFilters.styles['A'] = 8;
    f.referenceFilters.values[0]['A'] = "(GEN";
    EXPECT_FALSE(f.ReferencePassesFilters());
    EXPECT_EQ(host.messages.size(), 2u);
}
