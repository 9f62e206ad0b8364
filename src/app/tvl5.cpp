#include "app/tvl5.h"

#include <wx/button.h>
#include <wx/cmdline.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/fs_inet.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/config.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>
#include <wx/sysopt.h>
#include <wx/uilocale.h>
#include <wx/xml/xml.h>

#include "core/examples.h"
#include "app/myframe.h"
#include "app/wxcompat.h"

#include "app/bitmaps/ohatquery_16x16.xpm"
#include "app/bitmaps/ohatquery_32x32.xpm"
#include "app/bitmaps/ohatquery_48x48.xpm"
#include "app/bitmaps/ohatquery_64x64.xpm"
#include "app/bitmaps/ohatqueryD_16x16.xpm"
#include "app/bitmaps/ohatqueryD_32x32.xpm"
#include "app/bitmaps/ohatqueryD_48x48.xpm"
#include "app/bitmaps/ohatqueryD_64x64.xpm"
#include "app/bitmaps/triangle_16x16.xpm"
#include "app/bitmaps/triangle_32x32.xpm"
#include "app/bitmaps/triangle_48x48.xpm"
#include "app/bitmaps/triangle_64x64.xpm"
#include "app/bitmaps/triangleD_16x16.xpm"
#include "app/bitmaps/triangleD_32x32.xpm"
#include "app/bitmaps/triangleD_48x48.xpm"
#include "app/bitmaps/triangleD_64x64.xpm"
#include "app/bitmaps/tvl51splash998x616.xpm"

wxIMPLEMENT_CLASS(Tvl5App, wxApp);
wxIMPLEMENT_APP_NO_MAIN(Tvl5App);

wxBEGIN_EVENT_TABLE(Tvl5App, wxApp)
wxEND_EVENT_TABLE()

Tvl5App::Tvl5App()
{
    Init();
}

Tvl5App::~Tvl5App()
{
    for (wxBitmap* b : queryIcons)
        delete b;
    for (wxBitmap* b : triangleIcons)
        delete b;
}

void Tvl5App::Init()
{
    // Member defaults only: the toolkit is not started yet, and this object
    // is not yet the toolkit's application. Initialize does the rest.
    defaultFontEncoding = 1;
    defaultFontFacename = "Courier New";
    defaultFontEncoding2 = 1;
    defaultFontFacename2 = "Courier New";
    defaultPointSize = 10;
    language = 0;
    followSystemAppearance = true;
}

bool Tvl5App::Initialize(int& argc, wxChar** argv)
{
    // Names, settings store and encoding lists, then the appearance, which
    // must be chosen before the windowing layer starts.
    InitCore(this);
    long mode = 0;
    if (configStore)
        configStore->Read("/options/openingMode", &mode, 0L);
    wxcompat::SetAppAppearance(mode);
    // Log messages go to standard error, never to a message box.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::DisableTimestamp();
    if (!wxApp::Initialize(argc, argv))
        return false;

    const char* const* query[] = {ohatquery_16x16,  ohatquery_32x32,  ohatquery_48x48,
                                  ohatquery_64x64,  ohatqueryD_16x16, ohatqueryD_32x32,
                                  ohatqueryD_48x48, ohatqueryD_64x64};
    const char* const* triangle[] = {triangle_16x16,  triangle_32x32,  triangle_48x48,
                                     triangle_64x64,  triangleD_16x16, triangleD_32x32,
                                     triangleD_48x48, triangleD_64x64};
    for (int i = 0; i < 8; ++i) {
        queryIcons[i] = new wxBitmap(query[i]);
        triangleIcons[i] = new wxBitmap(triangle[i]);
    }
    return true;
}

namespace {

// The button that Escape presses in a dialog: its Cancel or Close button, or
// the one it names for Escape, when enabled and shown.
wxButton* EscapeButton(wxDialog& d)
{
    const int escape = d.GetEscapeId();
    if (escape == wxID_NONE)
        return nullptr;
    for (int id : {escape, int(wxID_CANCEL), int(wxID_CLOSE)}) {
        if (id == wxID_ANY)
            continue;
        auto* b = dynamic_cast<wxButton*>(d.FindWindow(id));
        if (b && b->IsEnabled() && b->IsShown())
            return b;
    }
    return nullptr;
}

bool EditingInGrid(wxWindow* w)
{
    for (; w && !w->IsTopLevel(); w = w->GetParent())
        if (auto* g = dynamic_cast<wxGrid*>(w))
            return g->IsCellEditControlShown();
    return false;
}

} // namespace

int Tvl5App::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_CHAR_HOOK)
        return Event_Skip;
    const auto& key = static_cast<const wxKeyEvent&>(event);
    if (key.GetKeyCode() != WXK_ESCAPE || key.HasAnyModifiers())
        return Event_Skip;
    auto* from = dynamic_cast<wxWindow*>(key.GetEventObject());
    wxWindow* top = from ? wxGetTopLevelParent(from) : nullptr;
    // The main window stays; a cell being edited takes its own Escape.
    if (!top || dynamic_cast<MyFrame*>(top) || EditingInGrid(from))
        return Event_Skip;
    if (auto* d = dynamic_cast<wxDialog*>(top)) {
        if (d->GetEscapeId() == wxID_NONE)
            return Event_Skip;
        if (wxButton* b = EscapeButton(*d)) {
            // The dialog's own Cancel: whatever it asks or keeps first.
            wxCommandEvent click(wxEVT_BUTTON, b->GetId());
            click.SetEventObject(b);
            b->GetEventHandler()->ProcessEvent(click);
            return Event_Processed;
        }
        // No such button: dismissed as cancelled (closing would press its
        // OK, the toolkit's choice for a dialog without Cancel).
        if (d->IsModal()) {
            d->EndModal(wxID_CANCEL);
            return Event_Processed;
        }
    }
    // As the window's close button: its close handler decides.
    top->Close();
    return Event_Processed;
}

void Tvl5App::DeclareCommandLine(wxCmdLineParser& parser)
{
    parser.SetSwitchChars("-");
    parser.AddSwitch("h", "help", "show this help message", wxCMD_LINE_OPTION_HELP);
    parser.AddSwitch("", "verbose", "generate verbose log messages");
    parser.AddOption("l", "locale", "The locale to use, e.g. --locale=de",
                     wxCMD_LINE_VAL_STRING);
}

void Tvl5App::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.SetSwitchChars("-");
    parser.AddOption("l", "locale", "The locale to use, e.g. --locale=de",
                     wxCMD_LINE_VAL_STRING);
}

bool Tvl5App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    wxString name;
    if (parser.Found("l", &name)) {
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name);
        if (!info) {
            wxLogError(_("Locale \"%s\" is unknown."), name);
            return false;
        }
        language = info->Language;
    }
    return wxApp::OnCmdLineParsed(parser);
}

void Tvl5App::initLanguageSupport()
{
    // The system's own conventions (numbers, dates, the toolkit's texts).
    if (!wxUILocale::UseDefault())
        wxLogWarning("Failed to initialize the default system locale.");
    // Catalogues are looked up in the resources' "locale" folder (where the
    // program installs its own), then in the toolkit's standard places;
    // never in the working directory, which may hold anything.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ResourcesDir() + "/locale");
    auto* translations = new wxTranslations;
    if (language != wxLANGUAGE_DEFAULT && language != 0)
        translations->SetLanguage(static_cast<wxLanguage>(language));
    wxTranslations::Set(translations);
    translations->AddCatalog("TVL5", wxLANGUAGE_ENGLISH_US);
    translations->AddCatalog("wxstd", wxLANGUAGE_ENGLISH_US);

    const int lang = language == 0 ? wxLANGUAGE_DEFAULT : language;
    if (wxLocale::IsAvailable(lang)) {
        locale = new wxLocale;
        if (!locale->Init(lang, wxLOCALE_DONT_LOAD_DEFAULT)) {
            delete locale;
            locale = new wxLocale;
            locale->Init(wxLANGUAGE_ENGLISH, wxLOCALE_DONT_LOAD_DEFAULT);
            language = wxLANGUAGE_ENGLISH;
        }
    } else {
        // A language the system cannot provide: the interface is English,
        // whatever catalogue there is for it.
        language = wxLANGUAGE_ENGLISH;
    }
    // wxLocale replaces the translations object: install ours again, and
    // ours for English when the language fell back to it.
    if (wxTranslations::Get() != translations || language == wxLANGUAGE_ENGLISH) {
        translations = new wxTranslations;
        translations->SetLanguage(static_cast<wxLanguage>(language));
        wxTranslations::Set(translations);
        translations->AddCatalog("TVL5", wxLANGUAGE_ENGLISH_US);
        translations->AddCatalog("wxstd", wxLANGUAGE_ENGLISH_US);
    }
}

void Tvl5App::showLocale(const wxString& title)
{
    const wxString name = locale ? locale->GetName() : wxString();
    const wxString sys = wxLocale::GetLanguageName(wxLocale::GetSystemLanguage());
    const wxString canon = wxLocale::GetLanguageCanonicalName(wxLocale::GetSystemLanguage());
    wxMessageBox(wxString::Format(_("\n%s\n Language: %s\n System locale name: %s\n Canonical "
                                    "locale name: %s\n%s\n"),
                                  title, name, sys, canon,
                                  wxStandardPaths::Get().GetLocalizedResourcesDir(
                                      name, wxStandardPaths::ResourceCat_Messages)),
                 "Message", wxOK | wxCENTRE);
}

bool Tvl5App::ChangeInterfaceLanguage(const wxString&)
{
    // The interface language is chosen at start from the installed
    // catalogues; nothing switches it in a running program.
    return false;
}

wxHtmlHelpController* Tvl5App::CreateHelpController()
{
    auto* help = new wxHtmlHelpController(wxHF_DEFAULT_STYLE, nullptr);
    help->Initialize(GetHelpFilename());
    return help;
}

void Tvl5App::DecorateSplashScreen(wxBitmap& bmp)
{
    if (!bmp.IsOk())
        return;
    wxMemoryDC dc(bmp);
    const int w = bmp.GetWidth(), h = bmp.GetHeight();
    dc.SetBackground(wxBrush(wxColour(197, 194, 197)));
    dc.Clear();
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawLine(6, 6, w - 6, 6);
    dc.DrawLine(w - 6, 6, w - 6, h - 6);
    dc.DrawLine(w - 6, h - 6, 6, h - 6);
    dc.DrawLine(6, h - 6, 6, 6);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(48, 30, 30, 30);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(wxFontInfo(32).Family(wxFONTFAMILY_SWISS).Bold());
    dc.DrawText(GetAppDisplayName(), 100, 24);
    dc.SetFont(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
    dc.DrawText("TVL", 100, 80);
    dc.SetFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS));
    dc.DrawText("Version 5.0", 100, 120);
    dc.DrawText("5.0", w - 60, 24);
    dc.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    dc.DrawText("Concordances of texts in any alphabet or script.", 24, h - 48);
    dc.DrawText("Free to use; see Help > Copyright and Legals.", 24, h - 30);
    dc.SelectObject(wxNullBitmap);
}

int Tvl5App::tvlMD5(const wxString&)
{
    return 0;
}

bool Tvl5App::ShowHelp(const wxString&, wxWindow* parent)
{
    // Help is always shown over a window: without a parent the main
    // window takes its place.
    if (!helpController)
        return false;
    if (!parent)
        parent = frame;
    if (parent)
        helpController->SetParentWindow(parent);
    helpController->DisplayContents();
    return true;
}

MyFrame* Tvl5App::CreateMainWindow()
{
    if (configStore)
        configStore->SetRecordDefaults(true);
    frame = new MyFrame(nullptr, 11100, frameTitle, wxDefaultPosition, wxSize(930, 540),
                        wxDEFAULT_FRAME_STYLE);
    baseFont = frame->GetFont();
    // The stored zoom step is shown by the slider; give the fonts that size
    // too, now that the base font is known.
    if (frame->zoomExponent != 0) {
        frame->SetFontInclChildren2(frame, true);
        frame->FitToZoom();
    }
    frame->MyEnable(false);
    frame->DeselectKeyWordsRadio();
    return frame;
}

bool Tvl5App::OnInit()
{
    // The toolkit may have put its own log window in place while it
    // started; messages go to standard error.
    if (!dynamic_cast<wxLogStderr*>(wxLog::GetActiveTarget()))
        delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!wxApp::OnInit())
        return false;
    initLanguageSupport();
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxInternetFSHandler);
    // The system's MIME database calls ".htm" XHTML, which the HTML window
    // then shows as source; our pages and the help book are plain HTML.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    helpController = new wxHtmlHelpController(wxHF_DEFAULT_STYLE, nullptr);
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxGIFHandler);

    wxBitmap splash(tvl51splash998x616);
    if (!splash.IsOk()) {
        wxMessageBox("bitmap not OK", "Message", wxOK | wxCENTRE);
    } else {
        splash.SetScaleFactor(2);
        new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 3000, nullptr,
                           wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    }
    wxYield();
    if (configStore)
        configStore->SetRecordDefaults(true);
    wxYield();
    CreateMainWindow();
    wxYield();
    frame->Show(true);
    frame->HideConcordanceGauge();
    helpController->Initialize(ResourcesDir() + "/tvlhelp");
    CopyExamplesAtFirstStart();
    SetTopWindow(frame);
    wxYield();
    return true;
}

int Tvl5App::OnExit()
{
    ExitCore();
    delete helpController;
    helpController = nullptr;
    return wxApp::OnExit();
}
