// Helpers of the reader tests: a frame with a small alphabet and the
// project's markers, texts written to a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/myframecore.h"
#include "support/testenv.h"

// Readable failure output for the toolkit's strings.
inline void PrintTo(const wxString& s, std::ostream* os)
{
    *os << '"' << s.utf8_str().data() << '"';
}

namespace tvltest {

// A frame whose project has the letters A-Z/a-z (coded "1"), the blank and
// the comma as word breaks, and the markers < >, { }, |, + and - (end of
// line, join, end hyphen). `extra*` add rows after the letters.
struct ReaderFrame {
    explicit ReaderFrame(bool merge = false, const wxString& extraCaps = "",
                         const wxString& extraSmalls = "", const wxString& extraCodings = "")
        : frame(&host)
    {
        project& p = frame.currentProject;
        p.capital = wxString("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + extraCaps;
        p.smaller = wxString("abcdefghijklmnopqrstuvwxyz") + extraSmalls;
        p.codings = wxString('1', 26) + extraCodings;
        p.capitalOptionMerge = merge;
        p.begin = "<";
        p.end = ">";
        p.commentsOn = true;
        p.beginComment = "{";
        p.endComment = "}";
        p.eol = "|";
        p.join = "+";
        p.endHyphen = "-";
        EXPECT_TRUE(frame.Create_code_tablesKPM(p));
        EXPECT_TRUE(frame.LoadScannerProgram());
    }

    // Writes a text and makes it the project's next text.
    wxString AddText(const std::string& bytes)
    {
        const wxString path = dir.File(wxString::Format("t%d.txt", count++));
        EXPECT_TRUE(WriteFile(path, bytes));
        project& p = frame.currentProject;
        p.urlList.Add(path);
        p.urlEncodings.Add("UTF8");
        p.urlCount = static_cast<int64_t>(p.urlList.size());
        return path;
    }

    // Opens a text for the vocabulary word reader, as the builder does.
    void OpenForWords(const std::string& bytes)
    {
        const wxString path = AddText(bytes);
        ASSERT_FALSE(frame.scanner.KPMopen(path, 0, "UTF8"));
        frame.wordLookaheadText = " ";
        codetype = CODE_SPACE;
        frame.ReadCountedLine();
    }

    RecordingHost host;
    TempDir dir;
    MyFrameCore frame;
    int count = 0;
};

} // namespace tvltest
