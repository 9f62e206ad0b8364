// What the scanner tells the user about a text it reads: a text that is not
// in the encoding it is said to be in, a line too long for the scanner.
#include <gtest/gtest.h>

#include "core/myframecore.h"
#include "scanner/scannertest.h"
#include "support/testenv.h"

namespace {

struct Opened {
    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    MyFrameCore frame{&host};
    wxString path;
    std::vector<wxString> lines;
    void Read(const std::string& bytes, const wxString& encoding)
    {
        path = dir.File("text.txt");
        ASSERT_TRUE(tvltest::WriteFile(path, bytes));
        ASSERT_FALSE(frame.scanner.KPMopen(path, 0, encoding));
        lines = tvltest::ReadLines(frame.scanner);
    }
};

// "Привет мир" in KOI8-R, twice.
const std::string kKoi8 = "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2\n\xF0\xD2\xC9\xD7\xC5\xD4\n";

} // namespace

TEST(TextNotices, ATextSaidToBeUtf8ThatIsNotIsReportedOnce)
{
    Opened koi8;
    koi8.Read(kKoi8, "UTF8");
    ASSERT_EQ(koi8.host.messages.size(), 1u);
    const wxString& m = koi8.host.messages[0];
    EXPECT_NE(m.find(koi8.path), wxString::npos) << m;
    EXPECT_NE(m.find("UTF-8"), wxString::npos) << m;
    EXPECT_NE(m.find("Latin-1"), wxString::npos) << m;
    // Opened again (the next run), it is reported again, once.
    ASSERT_FALSE(koi8.frame.scanner.KPMopen(koi8.path, 0, "UTF8"));
    tvltest::ReadLines(koi8.frame.scanner);
    EXPECT_EQ(koi8.host.messages.size(), 2u);

    struct Case {
        const char* what;
        std::string bytes;
        const char* encoding;
    };
    const Case fine[] = {
        {"KOI8-R said to be KOI8-R", kKoi8, "KOI8"},
        {"UTF-8", "\xD0\x9F\xD1\x80\xD0\xB8 caf\xC3\xA9\n", "UTF8"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF\xD0\x9F\n", "UTF8"},
        {"Latin-1 said to be CP1252", "caf\xE9\n", "CP1252"},
    };
    for (const Case& c : fine) {
        Opened o;
        o.Read(c.bytes, c.encoding);
        EXPECT_TRUE(o.host.messages.empty()) << c.what << ": " << o.host.messages[0].utf8_string();
    }
}

TEST(TextNotices, ALineTooLongNamesTheTextAndTheLine)
{
    Opened o;
    const std::string longLine(250000, 'a');
    o.Read("first\nsecond\n" + longLine + "\nnext\n" + longLine + "\n", "UTF8");
    ASSERT_EQ(o.host.messages.size(), 1u);
    EXPECT_EQ(o.host.messages[0], "Line exceeds MSIZE=200000 (" + o.path +
                                      ", line 3): it was split into pieces of at most that "
                                      "length, each read as a line, at a blank where there "
                                      "was one");
}

TEST(TextNotices, ABadByteOfAMultiByteCodePageNamesTheTextAndTheLine)
{
    Opened o;
    // "가나 다" in EUC-KR, a byte no character begins with on the second line.
    o.Read("\xB0\xA1\n\xB0\xA1\xB3\xAA \xFF \xB4\xD9\n\xFF\n", "CP949");
    ASSERT_GE(o.lines.size(), 2u);
    EXPECT_EQ(o.lines[1], wxString(L"\uAC00\uB098 \uFFFD \uB2E4"));
    ASSERT_EQ(o.host.messages.size(), 1u);
    const wxString& m = o.host.messages[0];
    EXPECT_NE(m.find(o.path), wxString::npos) << m;
    EXPECT_NE(m.find("line 2"), wxString::npos) << m;
}
