// Comparing two files by characters and two folders by entry names.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "core/myframecore.h"
#include "support/testenv.h"

// These tests write small files into a temporary folder and check Compare2Files, then run
// compareallfiles over two folders through a RecordingHost. A result of 0 means the same text, and
// a positive one is the 1-based position of the first differing character. Negative results tell
// which of the two files could not be read.
TEST(FileComparison, FirstDifferingCharacter)
{
    tvltest::TempDir dir;
    struct Case {
        std::string a, b;
        int32_t result;
    } cases[] = {
        {"", "", 0},
        {"abc", "abd", 3},
        {"ab", "abc", 3},
        {"abc", "ab", 3},
        {"\xEF\xBB\xBF" "\xCE\xB1\xCE\xB2", "\xCE\xB1\xCE\xB2", 0}, // BOM or not, same text
        {"\xCE\xB1\xCE\xB2x", "\xCE\xB1\xCE\xB2y", 3},              // characters, not bytes
        {std::string("ab\0cd", 5), "ab", 0},                         // code 0 ends the file
    };
    for (const Case& c : cases) {
        const wxString a = dir.File("a.txt"), b = dir.File("b.txt");
        ASSERT_TRUE(tvltest::WriteFile(a, c.a));
        ASSERT_TRUE(tvltest::WriteFile(b, c.b));
        EXPECT_EQ(MyFrameCore::Compare2Files(a, b), c.result) << c.a << " / " << c.b;
    }
    // a.txt is left over from the loop, while "none" was never written, so the result names the
    // absent side: -1 for the first argument, -2 for the second.
    EXPECT_EQ(MyFrameCore::Compare2Files(dir.File("none"), dir.File("a.txt")), -1);
    EXPECT_EQ(MyFrameCore::Compare2Files(dir.File("a.txt"), dir.File("none")), -2);
}

TEST(FileComparison, FoldersArePairedByName)
{
    tvltest::TempDir dir;
    const wxString base = dir.File("basetest"), test = dir.File("test");
    wxMkdir(base);
    wxMkdir(test);
    for (const char* n : {"a.txt", "b.txt", "c.txt"})
        ASSERT_TRUE(tvltest::WriteFile(base + "/" + n, n));
    for (const char* n : {"c.txt", "a.txt", "d.txt"})
        ASSERT_TRUE(tvltest::WriteFile(test + "/" + n, n));
    // Same length as "b.txt", so only the fifth character differs and the pair reports 5; a.txt
    // and c.txt hold equal text and report nothing.
    ASSERT_TRUE(tvltest::WriteFile(test + "/b.txt", "b.tx!"));

    tvltest::RecordingHost host;
    MyFrameCore frame(&host);
    frame.compareallfiles(base, test, true);
    const std::vector<wxString> expected = {
        "f1=" + base + "/b.txt,f2=" + test + "/b.txt,result=5",
        "f1=" + base + "/d.txt,f2=" + test + "/d.txt,result=-1",
        "too many files in dir " + test};
    EXPECT_EQ(host.messages, expected);

    host.messages.clear();
    // With false, the file found on one side only and the surplus count go unreported; the
    // differing pair remains.
    frame.compareallfiles(base, test, false);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], expected[0]);

    host.messages.clear();
    frame.compareallfiles(base, dir.File("nowhere"), true);
    EXPECT_TRUE(host.messages.empty());
}
