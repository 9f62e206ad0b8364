/*
 * Checks how packed references are split and joined, how markup and plain text become RTF, and how
 * column and paper sizes are worked out. The text tests are tables of inputs and exact results,
 * run against static functions of MyFrameCore, with the input printed on failure. Output arguments
 * of the reference functions start with stale contents, so a function that appends or leaves them
 * alone is noticed. The two size tests need a frame object: one takes PageFrame with its fixed
 * text widths, the other a bare frame with its own page setup.
 */
#include <gtest/gtest.h>

#include "outputfixture.h"

using namespace outtest;

namespace {

const char* const kFourNbsp12 = "&nbsp;&nbsp;&nbsp;&nbsp;12";
const char* const kTwoNbsp3 = "&nbsp;&nbsp;3";

// The caller owns the node. The reference goes in as one text node, so its <r>, <s> and <v> are
// characters for the functions to parse, not child elements.
wxXmlNode* TheRef(const wxString& text)
{
    wxXmlNode* e = new wxXmlNode(wxXML_ELEMENT_NODE, "theRef");
    e->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
    return e;
}

} // namespace

TEST(References, SplitIntoSymbolsAndEscapedValues)
{
    // The values come back with their entities still in place. An empty value still counts as an
    // item, while text without a complete item gives none.
    struct Row {
        wxString ref;
        std::vector<wxString> symbols, values;
    } rows[] = {
        {Ref({{'#', kFourNbsp12}, {':', kTwoNbsp3}}), {"#", ":"}, {kFourNbsp12, kTwoNbsp3}},
        {Ref({{'B', "a&lt;b&amp;c"}}), {"B"}, {"a&lt;b&amp;c"}},
        {Ref({{'L', ""}}), {"L"}, {""}},
        {"", {}, {}},
        {"no items here", {}, {}},
        // Text after the last item is ignored.
        {Ref({{'x', "1"}}) + "<r><s>y</s><v>2", {"x"}, {"1"}},
    };
    for (const Row& r : rows) {
        wxArrayString symbols, values;
        symbols.Add("stale");
        values.Add("stale");
        MyFrameCore::unpacknewreferences(r.ref, symbols, values);
        // The sizes are asserted before the loop indexes into the arrays, and they also show that
        // the stale entries are gone.
        ASSERT_EQ(symbols.size(), r.symbols.size()) << r.ref;
        ASSERT_EQ(values.size(), r.values.size()) << r.ref;
        for (size_t k = 0; k < r.symbols.size(); ++k) {
            EXPECT_EQ(symbols[k], r.symbols[k]) << r.ref;
            EXPECT_EQ(values[k], r.values[k]) << r.ref;
        }
    }
}

TEST(References, ReferenceTextsJoinTheValues)
{
    struct Row {
        wxString ref;
        wxString f2, f3, f3a;
        // 99 in a row means the number was left untouched: "Gen&amp;Ex" is not a number, and
        // twenty nines do not fit into 64 bits. A single value is expected as the second number
        // with 1 as the first, and an empty reference gives 1 and 0.
        int64_t first, second; // F4, from 99/99
    } rows[] = {
        {Ref({{'#', kFourNbsp12}, {':', kTwoNbsp3}}),
         wxString(kFourNbsp12) + "&nbsp;" + kTwoNbsp3 + "&nbsp;",
         wxString(kFourNbsp12) + " " + kTwoNbsp3, wxString(kFourNbsp12) + "&nbsp;" + kTwoNbsp3,
         12, 3},
        {Ref({{'L', "&nbsp;&nbsp;&nbsp;7"}}), "&nbsp;&nbsp;&nbsp;7&nbsp;", "&nbsp;&nbsp;&nbsp;7",
         "&nbsp;&nbsp;&nbsp;7", 1, 7},
        {Ref({{'B', "Gen&amp;Ex"}, {'C', "-4"}, {'V', "5"}}), "Gen&amp;Ex&nbsp;-4&nbsp;5&nbsp;",
         "Gen&amp;Ex -4 5", "Gen&amp;Ex&nbsp;-4&nbsp;5", 99, -4},
        {Ref({{'B', "99999999999999999999"}, {'C', "x"}}),
         "99999999999999999999&nbsp;x&nbsp;", "99999999999999999999 x",
         "99999999999999999999&nbsp;x", 99, 99},
        {"", "", "", "", 1, 0},
    };
    for (const Row& r : rows) {
        std::unique_ptr<wxXmlNode> e(TheRef(r.ref));
        // The same string is passed to each call below, still holding the previous text, so each
        // result has to replace it.
        wxString text = "stale";
        MyFrameCore::F2(e.get(), text);
        EXPECT_EQ(text, r.f2) << r.ref;
        MyFrameCore::F3(e.get(), text);
        EXPECT_EQ(text, r.f3) << r.ref;
        MyFrameCore::F3A(e.get(), text);
        EXPECT_EQ(text, r.f3a) << r.ref;
        int64_t first = 99, second = 99;
        MyFrameCore::F4(e.get(), text, first, second);
        EXPECT_EQ(text, r.f2) << r.ref;
        EXPECT_EQ(first, r.first) << r.ref;
        EXPECT_EQ(second, r.second) << r.ref;
    }
}

TEST(References, MarkupToRtf)
{
    struct Row {
        wxString in, out;
    } rows[] = {
        {"the <B>key</B> word", "the {\\b key\\b0} word"},
        {"a&nbsp;b&NBSP;c", "a b c"},
        {"&lt;B&gt;x", "<B>x"},
        {"&amp;&quot;", "&"},
        {U("&#233;&#xE9;&#XE9;\xC3\xA9"), "\\u233?\\u233?\\u233?\\u233?"},
        {U("&#945;\xCE\xB1"), "\\u945?\\u945?"},
        {"&#65;&#x41;", "AA"},
        {"{x}\\", "\\{x\\}\\\\"},
        // Braces from a numeric reference are RTF-escaped like raw ones.
        {"&#123;&#125;&#92;", "\\{\\}\\\\"},
        {"a<i>b</i>c", "ai>b/i>c"},
        {"|~\t", "|~\t"},
        // \u takes a signed 16-bit number: above 32767 it is negative, and a
        // code point above U+FFFF is written as its surrogate pair.
        {wxString(wxUniChar(0x4E2D)), "\\u20013?"},
        {wxString(wxUniChar(0xAC00)) + "&#xFFFD;", "\\u-21504?\\u-3?"},
        {wxString(wxUniChar(0x1F600)), "\\u-10179?\\u-8704?"},
        {wxString(wxUniChar(0x20041)) + "&#x20041;", "\\u-10176?\\u-9151?\\u-10176?\\u-9151?"},
        // A reference past the last code point stands as U+FFFD.
        {"&#x7FFFFFFFF;&#99999999999;", "\\u-3?\\u-3?"},
        // Malformed input from no builder: no crash, nothing invented.
        {"x&amp", "x"},
        {"x&#;y", "xy"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MyFrameCore::XMLToRtfString(r.in), r.out) << r.in.utf8_string();
}

TEST(References, PlainStringToRtf)
{
    // Here the input is not markup, so "<&>" passes unchanged while braces and backslashes are
    // still escaped. The sign changes between 32767, which stays positive, and 32768, which
    // becomes -32768.
    struct Row {
        wxString in, out;
    } rows[] = {
        {U("caf\xC3\xA9"), "caf\\u233?"},
        {wxString(wxUniChar(0x20041)), "\\u-10176?\\u-9151?"},
        {wxString(wxUniChar(0x10FFFF)), "\\u-9217?\\u-8193?"},
        {wxString(wxUniChar(0x8000)) + wxString(wxUniChar(0x7FFF)), "\\u-32768?\\u32767?"},
        {"{a}\\b", "\\{a\\}\\\\b"},
        {"<&>", "<&>"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MyFrameCore::StringToRtf(r.in), r.out) << r.in.utf8_string();
    // A NUL inside the string is written like any other character and does not end the text.
    EXPECT_EQ(MyFrameCore::StringToRtf(wxString(wxUniChar(0))), "\\u0?");
}

TEST(References, ColumnWidthsFromTheProjectFont)
{
    PageFrame p;
    p.frame.maxReferenceWidth = 7;
    // An even and an odd context give the same width, since 60 / 2 + 2 and 61 / 2 + 2 are both 32
    // in integer division. At 9 pixels a character that makes 288.
    for (int64_t context : {60, 61}) {
        p.frame.workingOptions.Context = context;
        int32_t ref = 0, ctx = 0, height = 0;
        p.frame.GetColumnWidthsInPixels(ref, ctx, height);
        EXPECT_EQ(ref, 7 * 9);
        EXPECT_EQ(ctx, 32 * 9) << context;
        EXPECT_EQ(height, 17);
    }
    // Without a project font the default font is measured.
    p.frame.currentProject.font.reset();
    // The context is still 61 from the loop, and the default font's face is not the references
    // face, so the width per character stays 9.
    int32_t ref = 0, ctx = 0, height = 0;
    p.frame.GetColumnWidthsInPixels(ref, ctx, height);
    EXPECT_EQ(ctx, 32 * 9);
}

namespace {
// Hands out whatever the test has put into info, as a copy for each call.
class FixedPageSetup : public PageSetupSource {
public:
    PageSetupInfo info;
    PageSetupInfo GetPageSetup() override { return info; }
};
} // namespace

TEST(References, PaperSizeInTwips)
{
    MyFrameCore frame;
    FixedPageSetup setup;
    setup.info.orientation = 2;
    setup.info.marginLeftMm = 10;
    setup.info.marginTopMm = 25;
    setup.info.marginRightMm = 0;
    setup.info.marginBottomMm = 1;
    setup.info.paperWidthTwips = TwipsFromTenthsMm(2970);
    setup.info.paperHeightTwips = TwipsFromTenthsMm(2100);
    frame.pageSetupSource = &setup;
    int32_t v[7] = {};
    frame.GetPaperSize(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    // The order is orientation, left, top, right, bottom, width, height. A millimetre is 1440 /
    // 25.4 = 56.69 twips and fractions are cut off: 10 mm give 566, 25 mm give 1417 and 1 mm gives
    // 56.
    const int32_t expected[7] = {2, 566, 1417, 0, 56, 16837, 11905};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(v[k], expected[k]) << k;

    // The stand-in without a printer: A4 portrait, no margins.
    frame.pageSetupSource = nullptr;
    frame.GetPaperSize(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    // The array still holds the landscape values from before, so the zero margins and the
    // exchanged width and height must come from this second call.
    const int32_t standIn[7] = {1, 0, 0, 0, 0, 11905, 16837};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(v[k], standIn[k]) << k;
}
