// Entry point of the engine test programs: the toolkit's base library and
// one application state, no display.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "core/tvl5core.h"
#include "support/testenv.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    tvltest::SetUpTestEnvironment();
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "cannot initialise the toolkit\n");
        return 1;
    }
    wxLog::SetActiveTarget(new wxLogStderr);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    const int rc = RUN_ALL_TESTS();
    core.ExitCore();
    return rc;
}
