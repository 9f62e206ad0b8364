// The application object: start-up, shut-down, interface language, help.
#pragma once

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/intl.h>

#include "core/tvl5core.h"

class MyFrame;
class wxHtmlHelpController;
class wxCmdLineParser;

class Tvl5App : public wxApp, public Tvl5AppCore {
    wxDECLARE_CLASS(Tvl5App);
    wxDECLARE_EVENT_TABLE();

public:
    Tvl5App();
    ~Tvl5App() override;

    void Init();
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    // Escape closes the window it is pressed in (every dialog, the help,
    // the text view, the print preview, the keypad), as the window's close
    // button or its Cancel button would; not the main window.
    int FilterEvent(wxEvent& event) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The command line as the program declares it, for a check that runs
    // before the toolkit starts its windowing layer.
    static void DeclareCommandLine(wxCmdLineParser& parser);

    void initLanguageSupport();
    void showLocale(const wxString& title);
    bool ChangeInterfaceLanguage(const wxString& name);

    bool ShowHelp(const wxString& text, wxWindow* parent);
    // A help controller over the compiled help file named by
    // GetHelpFilename; the caller owns it. The program itself uses the help
    // book in the resources (helpController).
    wxHtmlHelpController* CreateHelpController();
    // Draws the plain version-5.0 splash on a bitmap (not used at start-up).
    void DecorateSplashScreen(wxBitmap& bmp);
    // Kept for the file checks of older versions: computes nothing.
    static int tvlMD5(const wxString& fileName);
    wxString GetHelpFilename() const { return "tvlhelp.chm"; }

    // Start-up without the splash screen, the help book and the example
    // projects, for the GUI tests: creates and returns the main window.
    MyFrame* CreateMainWindow();

    wxLocale* locale = nullptr;
    wxBitmap* queryIcons[8] = {};
    wxBitmap* triangleIcons[8] = {};
    wxFont baseFont;
    MyFrame* frame = nullptr;
    wxHtmlHelpController* helpController = nullptr;
};

wxDECLARE_APP(Tvl5App);
