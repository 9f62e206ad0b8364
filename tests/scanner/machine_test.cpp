// The scanner machine: program loader and interpreter.
#include <gtest/gtest.h>

#include "core/myframecore.h"
#include "support/testenv.h"
#include "scanner/scannertest.h"

namespace {

// A program of `nodes` nodes "n: S3 F F" and then `extraItems` single items
// on one more line.
wxString FillerProgram(int nodes, int extraItems)
{
    wxString text;
    for (int n = 1; n <= nodes; ++n)
        text << n << ": S3 F F\n";
    if (extraItems > 0) {
        text << nodes + 1 << ":";
        for (int i = 0; i < extraItems; ++i)
            text << " S3";
        text << "\n";
    }
    text << "::\n";
    return text;
}

} // namespace

TEST(ScannerMachine, LoaderEncodesItems)
{
    KPM k;
    bool flag = true;
    // The loader ignores the node numbers, reads "C" with the one character
    // that follows (a blank, a colon), "L"/"S" with their digits, T and F,
    // node numbers, several blanks, empty lines, and stops at "::".
    const wchar_t* program = L"9: C  L32 F\n\n7: C: S12   T\n1: 5 N\xe9 L\n::\n8: S1 S1 S1\n";
    ASSERT_TRUE(k.readprog(program, &flag));
    EXPECT_FALSE(flag);
    ASSERT_EQ(k.cellCount, 19);
    const std::vector<int32_t> want = {4 * 32 + 2, 4 * 32 + 2, -1, 4 * ':' + 2, 4 * 12 + 1, 0,
                                       12 * 5 + 28, 4 * 0xE9 + 3, 2};
    EXPECT_EQ(std::vector<int32_t>(k.cells.begin() + 10, k.cells.begin() + 19), want);
    EXPECT_EQ(k.inputStart, 19);
    EXPECT_EQ(k.readPos, 19);
    EXPECT_EQ(k.lineEnd, 19);

    // Right after loading there is no line: end of line with an empty text.
    wxString text = "x";
    int64_t rank = 5, code = 5;
    k.KPMsymbol(text, &rank, &code);
    EXPECT_EQ(code, CODE_ACTUAL_EOL);
    EXPECT_TRUE(text.empty());
}

TEST(ScannerMachine, ProgramSizeLimit)
{
    tvltest::RecordingHost host;
    MyFrameCore frame(&host);
    KPM& k = frame.scanner;
    // Cells 10 to 199999 exactly: 66663 nodes and one item more.
    ASSERT_TRUE(k.LoadProgram(FillerProgram(66663, 1)));
    EXPECT_EQ(k.cellCount, 200000);
    EXPECT_TRUE(host.messages.empty());

    ASSERT_TRUE(k.LoadProgram("1: S3 F F\n2: S3 F F\n::\n"));
    EXPECT_EQ(k.cellCount, 16);
    // One item more is refused with the message; the program loaded before
    // stays in force and the process goes on.
    EXPECT_FALSE(k.LoadProgram(FillerProgram(66663, 2)));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Alphabet is too large MSIZE=200000");
    EXPECT_EQ(k.cellCount, 16);
    EXPECT_EQ(k.inputStart, 16);
}

TEST(ScannerMachine, SymbolsOfTheTablesAndTheNetwork)
{
    MyFrameCore frame;
    // "_" is coded "#" (a forced space), "|" ends lines, "." is a space.
    project p;
    p.capital = "AB_.";
    p.smaller = "ab_.";
    p.codings = "11#.";
    p.referOptionNone = true;
    p.eol = "|";
    p.join = "=+";
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
    ASSERT_TRUE(frame.LoadScannerProgram());
    const auto syms = tvltest::ScanString(frame.scanner, "Ab_?|.=+=");
    const std::vector<std::tuple<wxString, int64_t, int64_t>> want = {
        {"A", CODE_ALPHA, 10}, {"b", CODE_ALPHA, 21}, {" ", CODE_SPACE, 30},
        {"?", CODE_BREAKWORD, 0}, {"|", CODE_EOL, 0}, {".", CODE_SPACE, 40},
        {"=+", CODE_JOIN, 0}, {"=", CODE_BREAKWORD, 0}};
    ASSERT_EQ(syms.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(syms[i].text, std::get<0>(want[i])) << i;
        EXPECT_EQ(syms[i].code, std::get<1>(want[i])) << i;
        EXPECT_EQ(syms[i].rank, std::get<2>(want[i])) << i;
    }
    // An empty line ends at once; after the input is exhausted every call
    // gives the end of the input.
    EXPECT_TRUE(tvltest::ScanString(frame.scanner, "").empty());
    frame.scanner.endOfInput = true;
    wxString text;
    int64_t rank, code;
    frame.scanner.KPMsymbol(text, &rank, &code);
    EXPECT_EQ(code, CODE_ACTUAL_EOF);
}

TEST(ScannerMachine, BacktrackingAndBoundedCalls)
{
    KPM k;
    // Node 28 calls 31 (which matches "ab" then needs "c"); on failure the
    // position goes back and node 29 matches "a" alone. Node 33 calls
    // itself for ever: the nesting limit makes the call fail.
    const wchar_t* program =
        L"1: L0 T 2\n2: 28 3 4\n3: S12 1 00\n4: S15 1 00\n5: 28 6 7\n6: S11 T 00\n"
        L"7: S14 T 00\n8: S1 T C0\n9: S1 T C1\n10: S1 T C2\n11: S1 T C3\n12: S1 T C4\n"
        L"13: S1 T C5\n14: S1 T C6\n15: S1 T C7\n16: S1 T C8\n17: S1 T C9\n18: S1 T C(\n"
        L"19: S1 T C)\n20: S1 T C<\n21: S1 T C>\n22: S1 T C/\n23: S1 T C+\n24: S1 T C-\n"
        L"25: S1 T C.\n26: S1 T C#\n27: S1 T C:\n"
        L"28: 31 9 29\n29: Ca 30 36\n30: S7 9 L7\n31: Ca 32 F\n32: Cb 35 F\n33: 33 T F\n"
        L"34: S3 F F\n35: Cc T F\n36: Cx 33 F\n::\n";
    ASSERT_TRUE(k.LoadProgram(program));
    auto syms = tvltest::ScanString(k, "abcabx");
    ASSERT_EQ(syms.size(), 4u);
    EXPECT_EQ(syms[0].text, "abc");
    EXPECT_EQ(syms[0].code, CODE_ALPHA);
    EXPECT_EQ(syms[1].text, "a");
    EXPECT_EQ(syms[1].rank, 7);
    EXPECT_EQ(syms[2].text, "b"); // no network: one character, code 0
    EXPECT_EQ(syms[2].code, CODE_BREAKWORD);
    // "x" reaches the endless self-call, which is cut off; the symbol is
    // the one character.
    EXPECT_EQ(syms[3].text, "x");
    EXPECT_EQ(syms[3].code, CODE_BREAKWORD);
    EXPECT_GT(k.callDepthExceeded, 0);
}

TEST(ScannerMachine, JumpsOutsideTheProgramFail)
{
    KPM k;
    // Node 5 calls node 900 (beyond the program) and jumps to node 901.
    ASSERT_TRUE(k.LoadProgram("1: S3 F F\n2: S3 F F\n3: S3 F F\n4: S3 F F\n5: 900 901 7\n"
                              "6: S3 F F\n7: S14 T 00\n::\n"));
    const auto syms = tvltest::ScanString(k, "ab");
    ASSERT_EQ(syms.size(), 2u);
    EXPECT_EQ(syms[0].text, "a");
}
