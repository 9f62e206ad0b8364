// The program's entry point.
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgout.h>

#include <cstring>

#include "app/tvl5.h"

// The help switch and a bad command line are answered before the windowing
// layer starts, so they work without a display too.
static bool CommandLineNeedsNoWindow(int argc, char** argv, int* rc)
{
    bool check = false;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-')
            check = true;
    if (!check)
        return false;
    wxMessageOutputStderr out;
    wxMessageOutput* previous = wxMessageOutput::Set(&out);
    struct Restore {
        wxMessageOutput* p;
        ~Restore() { wxMessageOutput::Set(p); }
    } restore{previous};
    wxCmdLineParser parser(argc, argv);
    Tvl5App::DeclareCommandLine(parser);
    const int parsed = parser.Parse(true);
    if (parsed != 0) {
        *rc = 255;
        return true;
    }
    wxString name;
    if (parser.Found("l", &name) && !wxLocale::FindLanguageInfo(name)) {
        std::fprintf(stderr, "Error: %s\n",
                     wxString::Format(_("Locale \"%s\" is unknown."), name).utf8_str().data());
        *rc = 255;
        return true;
    }
    return false;
}

int main(int argc, char** argv)
{
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    int rc = 0;
    if (CommandLineNeedsNoWindow(argc, argv, &rc))
        return rc;
    // The application object is made here so the linker keeps it.
    wxApp::SetInstance(new Tvl5App);
    return wxEntry(argc, argv);
}
