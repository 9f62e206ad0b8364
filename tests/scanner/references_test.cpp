/*
 * Pins the exact markup of citation references and the way their size is measured. RefFrame::Make
 * sets the pattern together with its length, has MakeReference build one item for each pattern
 * character that has a value, and returns the string. The in-text values are stored escaped in
 * referenceValues, which lets lengthofnewreferences split the items again and count visible
 * characters.
 */
#include <gtest/gtest.h>

#include "core/myframecore.h"
#include "support/testenv.h"

namespace {

// Escapes nothing: callers pass the value as it must appear in the markup, entities included.
wxString Item(const wxString& symbol, const wxString& value)
{
    return "<r><s>" + symbol + "</s><v>" + value + "</v></r>";
}

struct RefFrame : MyFrameCore {
    RefFrame()
    {
        Initialise();
        // A blank rather than an empty string, so that a character without a value of its own
        // still gives an item.
        for (auto& v : referenceValues)
            v = " ";
    }
    wxString Make(const wxString& pattern, int64_t position, const wxString& suffix, int64_t line,
                  int32_t file)
    {
        referencePattern = pattern;
        referencePatternLength = static_cast<int64_t>(pattern.length());
        wxString ref;
        // Starts false, so the check below also proves that MakeReference sets it.
        bool passes = false;
        MakeReference(position, suffix, ref, passes, line, file);
        EXPECT_TRUE(passes); // filtering is off
        return ref;
    }
};

} // namespace

TEST(CitationReferences, ExactStringsOfTheItems)
{
    tvltest::TempDir dir;
    const wxString path = dir.File("a.txt");
    ASSERT_TRUE(tvltest::WriteFile(path, "x\n"));

    RefFrame f;
    project& p = f.currentProject;
    p.urlList.Add(path);
    p.urlList.Add("http://127.0.0.1/b c.txt");
    // Adds two copies, keeping the encodings in step with the two texts.
    p.urlEncodings.Add("UTF8", 2);
    p.urlCount = 2;
    f.lineCount = 41;
    f.logicalLineNumber = 7;
    f.lineNumberBase = -1;
    f.lineNumberFormat = "%04ld";

    // The text number counts from 1 and is padded to three places; the line and position numbers
    // in the rows below fill six.
    const wxString firstTwo = Item("!", "a.txt") + Item("~", "&nbsp;&nbsp;1");
    struct Row {
        const char* pattern;
        int64_t position;
        const char* suffix;
        int64_t line;
        int32_t file;
        wxString expect;
    } rows[] = {
        {"!~", 1, "", 0, 0, firstTwo},
        {"#", 1, "", 4, 0, Item("#", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;6")},
        {"=", 1, "", 4, 0, Item("=", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;5")},
        {";$", 1, "", 0, 1, Item(";", "&nbsp;&nbsp;&nbsp;&nbsp;42") + Item("$", "&nbsp;&nbsp;&nbsp;&nbsp;43")},
        {"/:", 12, "", 0, 0, Item("/", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;7") + Item(":", "&nbsp;&nbsp;&nbsp;&nbsp;12")},
        {"L", 12, "b", 0, 0, Item("L", "0012b")},
        // A text that is not a file shows its entry as stored, escaped.
        {"!+", 1, "", 0, 1,
         Item("!", "http://127.0.0.1/b&nbsp;c.txt") + Item("+", "http://127.0.0.1/b&nbsp;c.txt")},
        // The reference made at the end of the last text.
        {"!+~", 1, "", 0, 2, Item("!", " ") + Item("+", " ") + Item("~", "&nbsp;&nbsp;3")},
        // Numbers wider than their field are printed in full.
        {":", 12345678, "", 0, 0, Item(":", "12345678")},
        {"", 1, "", 0, 0, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(f.Make(r.pattern, r.position, r.suffix, r.line, r.file), r.expect) << r.pattern;

    f.lineNumberFormat = "%4ld";
    EXPECT_EQ(f.Make("L", 12, "b", 0, 0), Item("L", "&nbsp;&nbsp;12b"));
    // The padded and suffixed form is also kept in the table, where the filters read it.
    EXPECT_EQ(f.referenceValues['L'], "&nbsp;&nbsp;12b");

    // Only the first referencePatternLength characters are used.
    f.referencePattern = "~#";
    // Set by hand, since Make would bring the length back in line with the pattern.
    f.referencePatternLength = 1;
    wxString ref;
    bool passes = false;
    f.MakeReference(1, "", ref, passes, 0, 0);
    EXPECT_EQ(ref, Item("~", "&nbsp;&nbsp;1"));

    // A relative entry is looked for in the project's folder.
    f.currentProject.urlList[1] = "a.txt";
    f.baseFolder = dir.Path();
    EXPECT_EQ(f.Make("!", 1, "", 0, 1), Item("!", "a.txt"));
}

TEST(CitationReferences, InTextValuesAreStoredEscapedAndItemsStaySplittable)
{
    RefFrame f;
    // An empty value gives no item; a blank stands as it is.
    f.referenceValues['A'] = "";
    EXPECT_EQ(f.Make("A", 1, "", 0, 0), "");
    f.referenceValues['A'] = " ";
    EXPECT_EQ(f.Make("A", 1, "", 0, 0), Item("A", " "));

    // The value contains "</v>", which would close the item too early if it were stored unescaped.
    f.SetReferenceValue('A', "Gen <1> & </v> 'x'");
    EXPECT_EQ(f.referenceValues['A'], "Gen&nbsp;&lt;1&gt;&nbsp;&amp;&nbsp;&lt;/v&gt;&nbsp;&#39;x&#39;");
    f.SetReferenceValue('B', "2");
    const wxString ref = f.Make("AB", 1, "", 0, 0);
    int32_t length = -1, items = -1;
    MyFrameCore::lengthofnewreferences(ref, length, items);
    EXPECT_EQ(items, 2);
    // Entities count as the one character they stand for: 18 for the text of A and 1 for "2" make
    // 19, although the stored string is much longer.
    EXPECT_EQ(length, static_cast<int32_t>(wxString("Gen <1> & </v> 'x'").length() + 1));

    // Pattern characters beyond the table give no item and read nothing.
    EXPECT_EQ(f.Make(wxString(wxUniChar(0x3B1)) + "B", 1, "", 0, 0), Item("B", "2"));
}

TEST(CitationReferences, MeasuringReferenceStrings)
{
    // Only the text inside values counts, not symbols or tags: "a.txt" gives 5 and the padded "1"
    // gives 3, together 8. Hexadecimal and decimal entities count as one each, so two of them and
    // "12" make 4.
    struct Row {
        wxString ref;
        int32_t length, items;
    } rows[] = {
        {"", 0, 0},
        {Item("!", "a.txt") + Item("~", "&nbsp;&nbsp;1"), 8, 2},
        {Item("A", " "), 1, 1},
        {Item("L", "&#x3b1;&#946;12"), 4, 1},
        {"no items at all", 0, 0},
    };
    for (const Row& r : rows) {
        int32_t length = -1, items = -1;
        MyFrameCore::lengthofnewreferences(r.ref, length, items);
        EXPECT_EQ(length, r.length) << r.ref;
        EXPECT_EQ(items, r.items) << r.ref;
    }
}
