// Entry point of the window test programs: the real application object on
// an X display (Xvfb in CI), with modal dialogs answered by the tests.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/config.h>

#include "app/tvl5.h"
#include "support/guitest.h"
#include "support/testenv.h"

static void GTestAssertHandler(const wxString& file, int line, const wxString& func,
                               const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assertion in " << func.utf8_string()
                                          << ": " << cond.utf8_string() << " "
                                          << msg.utf8_string();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    tvltest::SetUpTestEnvironment();
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS(); // test discovery runs without a display
    wxApp::SetInstance(new Tvl5App);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no X display?\n");
        return 1;
    }
    wxSetAssertHandler(GTestAssertHandler);
    // As the program's start-up does: log messages go to standard error, never
    // to a message box that nobody answers.
    if (!dynamic_cast<wxLogStderr*>(wxLog::GetActiveTarget()))
        delete wxLog::SetActiveTarget(new wxLogStderr);
    Tvl5App& app = wxGetApp();
    app.initLanguageSupport();
    app.configStore = wxConfigBase::Get();
    const int rc = RUN_ALL_TESTS();
    app.OnExit();
    wxEntryCleanup();
    return rc;
}
