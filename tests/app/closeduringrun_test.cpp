// Closing the main window while a run is under way, by the window
// manager's close and by File > Exit: the run is told to stop, the window
// closes once it has ended, and the program ends, its temporary folder
// removed. The program is this test program itself, started again to run
// one child test that opens the window, starts a run that goes on until it
// is stopped, closes the window from within the run's yields and then
// gives the event loop the program's own way out.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "support/testenv.h"

namespace {

const char* const kModeVariable = "TVL_CLOSE_DURING_RUN";

// A run that goes on, yielding, until it is stopped (at most a minute).
// At its first yield it asks for the close as `mode` says.
class EndlessBuilders : public ConcordanceBuilders {
public:
    std::string mode;

    void kwicConcordance(MyFrameCore& core, wxXmlDocument*, const wxString&, const wxString&,
                         wxArrayString, Int64Array, bool, bool, int32_t&, bool) override
    {
        MyFrame& f = static_cast<MyFrame&>(core);
        if (mode == "exit")
            f.CallAfter([&f] { tvltest::SendCommand(&f, wxID_EXIT); });
        else
            f.CallAfter([&f] { f.Close(); });
        wxStopWatch sw;
        while (!f.stopRequested && sw.Time() < 60000) {
            f.YieldToUser();
            wxMilliSleep(1);
        }
        std::printf("run ended %s after %ld ms\n", f.stopRequested ? "stopped" : "unstopped",
                    sw.Time());
        std::fflush(stdout);
    }
};

} // namespace

// The child: runs only when started by the test below.
TEST(CloseDuringRun, ChildProgram)
{
    const char* mode = std::getenv(kModeVariable);
    if (!mode)
        GTEST_SKIP() << "started only as the child of the test below";
    tvltest::ScopedConfig config;
    Tvl5App& app = wxGetApp();
    app.configStore = wxConfigBase::Get();
    MyFrame* frame = app.CreateMainWindow();
    EndlessBuilders builders;
    builders.mode = mode;
    frame->concordanceBuilders = &builders;
    ASSERT_TRUE(frame->OpenTvlProject(wxString(TVL_APP_TEST_DATA) + "/two.tvl", "UTF8"));
    // A file of the run in the private folder, as a real run leaves one.
    const wxString temp = app.TempFolder();
    ASSERT_TRUE(tvltest::WriteFile(temp + "/7tvl-run.tmp", "citations"));
    std::printf("temp=%s\n", temp.utf8_str().data());
    std::fflush(stdout);
    frame->keyText->SetValue("alpha");
    frame->CallAfter([frame] { tvltest::SendCommand(frame, tvlid::KwicButton, wxEVT_BUTTON); });
    // The program's event loop: it ends when the last window has gone.
    app.SetExitOnFrameDelete(true);
    app.MainLoop();
    std::printf("event loop ended\n");
    std::fflush(stdout);
    app.configStore = nullptr;
}

TEST(CloseDuringRun, TheProgramEndsSoonAndLeavesNoTemporaryFolder)
{
    if (std::getenv(kModeVariable))
        GTEST_SKIP();
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    for (const char* mode : {"close", "exit"}) {
        const std::string command = std::string(kModeVariable) + "=" + mode +
                                    " timeout -s KILL 30 '" + self +
                                    "' --gtest_filter=CloseDuringRun.ChildProgram 2>&1";
        wxStopWatch sw;
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char line[4096];
        while (std::fgets(line, sizeof line, child))
            output += line;
        const int status = pclose(child);
        const long elapsed = sw.Time();
        wxString temp;
        const size_t at = output.find("temp=");
        if (at != std::string::npos)
            temp = wxString::FromUTF8(output.substr(at + 5, output.find('\n', at) - at - 5));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << mode << "\n" << output;
        EXPECT_LT(elapsed, 15000) << mode << ": the program did not end soon\n" << output;
        EXPECT_NE(output.find("run ended stopped"), std::string::npos) << mode << "\n" << output;
        EXPECT_NE(output.find("event loop ended"), std::string::npos) << mode << "\n" << output;
        ASSERT_FALSE(temp.empty()) << output;
        EXPECT_FALSE(wxDirExists(temp)) << mode << ": " << temp << " was left";
        if (wxDirExists(temp))
            wxFileName::Rmdir(temp, wxPATH_RMDIR_RECURSIVE);
    }
}
