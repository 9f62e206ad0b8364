// The program's entry point.
#include <wx/app.h>
#include <wx/log.h>

#include "app/tvl5.h"



int main(int argc, char** argv)
{
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // The application object is made here so the linker keeps it.
    wxApp::SetInstance(new Tvl5App);
    return wxEntry(argc, argv);
}
