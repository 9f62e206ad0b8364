/*
 * Sets up the main window, connects its commands to their handlers and acts as the engine's host
 * for messages, progress and the busy cursor. Construction runs in a fixed order: Init prepares
 * state, Create makes the controls, Init2 loads the file history and disables the project
 * commands, and the constructor then hooks the frame into the engine. Zooming sets a factor,
 * applies it to each control's font and then grows the window to fit. Closing waits for a running
 * job or script to stop before CloseDown saves and cleans up. Most control pointers are tested for
 * null before use.
 */
#include "app/myframe.h"

#include <algorithm>

#include <wx/busyinfo.h>
#include <wx/display.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/grid.h>
#include <wx/html/htmprint.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "app/fontconv.h"
#include "app/ids.h"
#include "app/zoom.h"
#include "app/tvl5.h"
#include "app/wxcompat.h"

#include "app/bitmaps/tvl51x64.xpm"

wxIMPLEMENT_DYNAMIC_CLASS(MyFrame, wxFrame);

// Some handlers serve two sources: Enter in the key field acts like the KWIC button, and the Word
// List and Statistics stop buttons share one handler.
wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_CLOSE(MyFrame::OnCloseWindow)
    EVT_WINDOW_CREATE(MyFrame::OnCreate)
    EVT_SIZE(MyFrame::OnSize)
    EVT_MENU(wxID_NEW, MyFrame::OnNewClick)
    EVT_MENU(wxID_OPEN, MyFrame::OnOpenClick)
    EVT_MENU(wxID_SAVE, MyFrame::OnSaveClick)
    EVT_MENU(wxID_PRINT_SETUP, MyFrame::OnPrintSetupClick)
    EVT_MENU(wxID_PREVIEW, MyFrame::OnPreviewClick)
    EVT_MENU(wxID_PRINT, MyFrame::OnPrintClick)
    EVT_MENU(wxID_EXIT, MyFrame::OnExitClick)
    EVT_MENU(tvlid::ViewProject, MyFrame::OnViewProjectClick)
    EVT_MENU(tvlid::ViewKeyWords, MyFrame::OnViewKeyWordsClick)
    EVT_MENU(tvlid::ViewText, MyFrame::OnViewtextClick)
    EVT_MENU(tvlid::ViewLog, MyFrame::OnViewlogClick)
    EVT_MENU(tvlid::ToolsStopList, MyFrame::OnToolsStoplistClick)
    EVT_MENU(tvlid::ToolsImportKeys, MyFrame::OnToolsImportClick)
    EVT_MENU(tvlid::ToolsExportKeys, MyFrame::OnToolsExportClick)
    EVT_MENU(tvlid::ToolsClearKeys, MyFrame::OnToolsClearClick)
    EVT_MENU(tvlid::ToolsOptions, MyFrame::OnToolsOptionsClick)
    EVT_MENU(tvlid::ToolsCopyExamples, MyFrame::OnExamplesClick)
    EVT_MENU(tvlid::ToolsBuildWebsite, MyFrame::OnMakewebsiteClick)
    EVT_MENU(tvlid::ToolsEditProject, MyFrame::OnProjecteditClick)
    EVT_MENU(tvlid::ToolsImportTvl4, MyFrame::OnImporttvl4Click)
    EVT_MENU(tvlid::ToolsRun, MyFrame::OnToolsRunClick)
    EVT_MENU(tvlid::HelpContents, MyFrame::OnHelpContentsClick)
    EVT_MENU(tvlid::HelpSearch, MyFrame::OnHelpSearchClick)
    EVT_MENU(tvlid::HelpCopyright, MyFrame::OnHelpCopyrightClick)
    EVT_MENU(tvlid::HelpWebSite, MyFrame::OnHelpWebSiteClick)
    EVT_MENU(tvlid::HelpUpdates, MyFrame::OnHelpUpdatesMENUITEMClick)
    EVT_MENU(wxID_ABOUT, MyFrame::OnHelpAboutClick)
    EVT_MENU(tvlid::ViewKeyPad, MyFrame::OnViewKeyPadClick)
    EVT_SLIDER(tvlid::ZoomSlider, MyFrame::OnSliderUpdated)
    EVT_BUTTON(tvlid::KeyWordsButton, MyFrame::OnButton8Click)
    EVT_CHECKBOX(tvlid::FilterReferencesCheck, MyFrame::OnCheckbox11Click)
    EVT_BUTTON(tvlid::FilterReferencesButton, MyFrame::OnButton20Click)
    EVT_CHECKBOX(tvlid::ExactCheck, MyFrame::OnCheckbox2Click)
    EVT_RADIOBUTTON(tvlid::ConcordanceAllRadio, MyFrame::OnRadiobutton0Selected)
    EVT_RADIOBUTTON(tvlid::ConcordanceKeyWordsRadio, MyFrame::OnRadiobutton3Selected)
    EVT_BUTTON(tvlid::KeysTableButton, MyFrame::OnBitmapbuttonClick)
    EVT_CHECKBOX(tvlid::KeysTableCheck, MyFrame::OnCheckbox3Click)
    EVT_RADIOBUTTON(tvlid::PrefixRadio, MyFrame::OnRadiobutton4Selected)
    EVT_RADIOBUTTON(tvlid::SuffixRadio, MyFrame::OnRadiobutton5Selected)
    EVT_RADIOBUTTON(tvlid::WordRadio, MyFrame::OnRadiobutton6Selected)
    EVT_RADIOBUTTON(tvlid::AnywhereRadio, MyFrame::OnRadiobutton11Selected)
    EVT_BUTTON(tvlid::KwicButton, MyFrame::OnButtonClick)
    EVT_TEXT_ENTER(tvlid::KeyText, MyFrame::OnButtonClick)
    EVT_BUTTON(tvlid::LineButton, MyFrame::OnButton4Click)
    EVT_BUTTON(tvlid::ConcordanceStopButton, MyFrame::OnButton2Click)
    EVT_RADIOBUTTON(tvlid::IndexRadio, MyFrame::OnRadiobutton1Selected)
    EVT_RADIOBUTTON(tvlid::ConcordanceRadio, MyFrame::OnRadiobutton2Selected)
    EVT_HTML_CELL_CLICKED(tvlid::ConcordanceView, MyFrame::OnHtmlwindow1CellClicked)
    EVT_BUTTON(tvlid::WordListButton, MyFrame::OnButton3Click)
    EVT_HTML_CELL_CLICKED(tvlid::WordListView, MyFrame::OnRichtextctrl1CellClicked)
    EVT_BUTTON(tvlid::StatisticsButton, MyFrame::OnButton5Click)
    EVT_BUTTON(tvlid::WordListStopButton, MyFrame::OnScanStopClick)
    EVT_BUTTON(tvlid::StatisticsStopButton, MyFrame::OnScanStopClick)
    EVT_SPINCTRL(tvlid::LeftContextSpin, MyFrame::OnSpinctrl2Updated)
    EVT_SPINCTRL(tvlid::RightContextSpin, MyFrame::OnSpinctrl1Updated)
    EVT_RADIOBUTTON(tvlid::CollocationsAllRadio, MyFrame::OnCollAllRadiobuttonSelected)
    EVT_RADIOBUTTON(tvlid::CollocationsKeyWordsRadio, MyFrame::OnCollKeywordsRadiobuttonSelected)
    EVT_BUTTON(tvlid::DiscoverCollocationsButton, MyFrame::OnButton9Click)
    EVT_BUTTON(tvlid::CollocationsStopButton, MyFrame::OnCollStopButton1Click)
    EVT_HTML_CELL_CLICKED(tvlid::CollocationsView, MyFrame::OnHtmlwindowCellClicked)
    EVT_BUTTON(tvlid::FindCooccurrencesButton, MyFrame::OnButton10Click)
    EVT_BUTTON(tvlid::CooccurrenceStopButton, MyFrame::OnCoocStopButtonClick)
    EVT_HTML_CELL_CLICKED(tvlid::CooccurrenceView, MyFrame::OnHtmlwindow2CellClicked)
    EVT_MENU_RANGE(tvlid::FileHistoryFirst, tvlid::FileHistoryLast, MyFrame::OnMRUClick)
wxEND_EVENT_TABLE()

MyFrame::MyFrame() : MyFrameCore(this)
{
    // Used for run-time class creation: it makes the file history and default state but no window
    // or controls.
    Init();
}

MyFrame::MyFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style)
    : MyFrameCore(this)
{
    // Init has to come first because Init2 loads into the file history made there, and Init2 has
    // to follow Create because it sets the slider and disables controls.
    Init();
    Create(parent, id, caption, pos, size, style);
    Init2();
    ResetLigatureTable();

    wxIconBundle icons;
    wxIcon icon;
    // The icon comes from picture data compiled into the program, so no file has to be found at
    // run time.
    icon.CopyFromBitmap(wxBitmap(tvl51x64));
    if (icon.IsOk())
        icons.AddIcon(icon);
    if (icons.IsEmpty())
        wxMessageBox(_("no icons found"), "Message", wxOK | wxCENTRE, this);
    SetIcons(icons);

    Tvl5App& app = wxGetApp();
    app.frame = this;
    app.getConfig();
    // These pointers let other code reach the window through narrow interfaces. The destructor
    // sets this one and the next two back to null.
    textMeasurer = this;
    pageSetupSource = this;
    resultViewHost = this;
    concordanceBuilders = &m_engineBuilders;
    fileChooser = &m_dialogChooser;
    InstallLoadSteps();
    // The menu follows the list: a project opened in this run shows at once.
    if (fileMenu) {
        // The menu must be registered before the next call, which fills only the menus the history
        // already knows. The entries themselves were loaded in Init2.
        fileHistory->UseMenu(fileMenu);
        fileHistory->AddFilesToMenu();
    }
    RestoreGeometry();
    // Hidden at the start; Set1 shows it when it locks the key controls.
    if (keysTableLockButton)
        keysTableLockButton->Hide();
    // Makes a grid a plain display: cells cannot be edited, and rows and columns cannot be dragged
    // to another size.
    auto setUpGrid = [](wxGrid* g) {
        g->EnableEditing(false);
        g->SetGridLineColour(wxColour(192, 192, 192));
        g->EnableDragGridSize(false);
        g->EnableDragRowSize(false);
        g->EnableDragColSize(false);
    };
    if (lettersGrid) {
        // The second test keeps the loop inside the grid if it has fewer than four columns.
        for (int c = 0; c < 4 && c < lettersGrid->GetNumberCols(); ++c)
            lettersGrid->SetColSize(c, 80);
        letterGridFont = lettersGrid->GetLabelFont();
        setUpGrid(lettersGrid);
        const wxString labels[] = {_("Capital"), _("Frequency"), _("Small"), _("Frequency")};
        for (int c = 0; c < 4 && c < lettersGrid->GetNumberCols(); ++c)
            lettersGrid->SetColLabelValue(c, labels[c]);
    }
    if (othersGrid) {
        for (int c = 0; c < 2 && c < othersGrid->GetNumberCols(); ++c)
            othersGrid->SetColSize(c, 80);
        setUpGrid(othersGrid);
        const wxString labels[] = {_("Symbol"), _("Frequency")};
        for (int c = 0; c < 2 && c < othersGrid->GetNumberCols(); ++c)
            othersGrid->SetColLabelValue(c, labels[c]);
    }
}

// Reads back what the destructor wrote. On each early return the window keeps the size and centred
// place it already has.
void MyFrame::RestoreGeometry()
{
    // The place and client size the window had when it closed; a size too
    // small to use is passed over, a place off every display too.
    wxConfigBase* cfg = wxConfigBase::Get(false);
    if (!cfg)
        return;
    long x = 0, y = 0, w = 0, h = 0;
    // All four values must be present; a partly written set is ignored as a whole.
    for (const char* key : {"/MainFrame/x", "/MainFrame/y", "/MainFrame/w", "/MainFrame/h"})
        if (!cfg->HasEntry(key))
            return;
    if (!cfg->Read("/MainFrame/x", &x) || !cfg->Read("/MainFrame/y", &y) ||
        !cfg->Read("/MainFrame/w", &w) || !cfg->Read("/MainFrame/h", &h))
        return;
    // A client area of 400 by 250 is accepted, 399 by 250 is not. The upper limit also keeps the
    // casts to int below within range.
    if (w < 400 || h < 250 || w > 30000 || h > 30000)
        return;
    // The destructor saves the client size, not the outer size, so the same measure is set here;
    // mixing the two would change the window by its borders at each start.
    SetClientSize(wxSize(static_cast<int>(w), static_cast<int>(h)));
    const wxPoint corner(static_cast<int>(x), static_cast<int>(y));
    // Tests a point 20 pixels inside the corner. On a single 1920 by 1080 display a corner at
    // (1910, 0) tests (1930, 20), which is off the display, so the window is centred; a corner at
    // (-10, -10) tests (10, 10) and is kept.
    if (wxDisplay::GetFromPoint(corner + wxPoint(20, 20)) != wxNOT_FOUND)
        SetPosition(corner);
    else
        Centre(wxBOTH);
}

MyFrame::~MyFrame()
{
    // Get(false) avoids creating a new configuration object while the program is shutting down.
    if (wxConfigBase* cfg = wxConfigBase::Get(false)) {
        const wxPoint pos = GetPosition();
        const wxSize size = GetClientSize();
        cfg->Write("/MainFrame/x", static_cast<long>(pos.x));
        cfg->Write("/MainFrame/y", static_cast<long>(pos.y));
        cfg->Write("/MainFrame/w", static_cast<long>(size.x));
        cfg->Write("/MainFrame/h", static_cast<long>(size.y));
    }
    // The history is made in Init and owned by the frame. CloseDown saves it, so it has to live
    // until here.
    delete fileHistory;
    // CloseDown may have deleted the printer already; it leaves a null pointer, which delete
    // accepts.
    delete htmlPrinter;
    htmlPrinter = nullptr;
    // From here on the pointers must not lead to this window, because its parts are about to be
    // destroyed.
    textMeasurer = nullptr;
    pageSetupSource = nullptr;
    resultViewHost = nullptr;
    SetHost(nullptr);
    Tvl5App& app = wxGetApp();
    // Clears the application's pointer only if it still means this frame, so another frame
    // registered since then is left alone.
    if (app.frame == this)
        app.frame = nullptr;
    if (app.frameCore == this)
        app.frameCore = nullptr;
}

bool MyFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos, const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, "frame");
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void MyFrame::Init()
{
    // The second argument is the number of the first history entry and has to match
    // tvlid::FileHistoryFirst, or the range entry in the event table would miss the items.
    fileHistory = new wxFileHistory(TVL_FILE_HISTORY_SIZE, 5051);
    InitCoreDefaults();
    Tvl5App& app = wxGetApp();
    // The appearance is set before IsDarkAppearance is asked, so the background colour is chosen
    // for the mode just applied.
    wxcompat::SetAppAppearance(app.config.openingMode);
    // The dark blue needs both conditions; a program that does not follow the system gets the pale
    // yellow even on a dark desktop.
    backgroundColour = app.followSystemAppearance && wxcompat::IsDarkAppearance()
                           ? wxColour(0, 0, 51)
                           : wxColour(255, 255, 204);
}

void MyFrame::Init2()
{
    Tvl5App& app = wxGetApp();
    app.frame = this;
    htmlPrinter = new wxHtmlEasyPrinting("TVL5 results", this);
    htmlPrinter->GetPrintData()->SetPaperId(wxPAPER_A4);
    if (wxConfigBase* cfg = wxConfigBase::Get()) {
        // The history reads its entries relative to the current path. CloseDown sets the same path
        // before saving.
        cfg->SetPath("/FileHistory");
        fileHistory->Load(*cfg);
    }
    InitCoreState();
    // Setting the value from code sends no slider event, so this moves the handle without running
    // myslider.
    if (zoomSlider)
        zoomSlider->SetValue(zoomExponent);
    Centre(wxBOTH);
    // The window starts with its project commands disabled; a later MyEnable(true) releases them.
    MyEnable(false);
}

// Switches the commands and controls listed here on or off as one group, and skips those that do
// not exist.
void MyFrame::MyEnable(bool e)
{
    if (keyWordsButton)
        keyWordsButton->Enable(e);
    if (referenceCodesText)
        referenceCodesText->Enable(e);
    if (sortOrderCombo)
        sortOrderCombo->Enable(e);
    // The first results page is selected in both directions, when enabling and when disabling.
    if (resultsNotebook && resultsNotebook->GetPageCount() > 0)
        resultsNotebook->SetSelection(0);
    // Menu positions count from zero, so this is the second menu on the bar, and the bar needs at
    // least two for the call to be valid.
    if (menuBar && menuBar->GetMenuCount() > 1)
        menuBar->EnableTop(1, e);
    if (fileMenu)
        for (int id : {int(wxID_SAVE), int(wxID_PRINT), int(wxID_PREVIEW)})
            fileMenu->Enable(id, e);
    if (toolsMenu)
        for (int id : {int(tvlid::ToolsStopList), int(tvlid::ToolsImportKeys),
                       int(tvlid::ToolsExportKeys), int(tvlid::ToolsClearKeys),
                       int(tvlid::ToolsBuildWebsite), int(tvlid::ToolsEditProject)})
            toolsMenu->Enable(id, e);
    // The casts give the list a single element type; the toolkit's identifiers and the program's
    // own come from different enums.
    if (toolBar)
        for (int id : {int(wxID_SAVE), int(wxID_PRINT), int(tvlid::ViewKeyPad)})
            toolBar->EnableTool(id, e);
    if (e && keyText)
        keyText->SetFocus();
}

// --- zoom and fonts -----------------------------------------------------------

void MyFrame::OnSliderUpdated(wxCommandEvent& event)
{
    // Reads the slider itself and falls back on the number in the event if the slider pointer is
    // null.
    myslider(zoomSlider ? zoomSlider->GetValue() : event.GetInt());
    event.Skip();
}

// Applies a zoom step to the whole window. The factor must be stored before the fonts are set,
// because SetFontInclChildren2 reads it, and the fonts must be set before FitToZoom measures the
// controls.
void MyFrame::myslider(int32_t n)
{
    wxGetApp().getConfig();
    zoomExponent = n;
    zoomFactor = tvlzoom::FactorOfStep(n);
    SetFontInclChildren2(this, true);
    FitToZoom();
    Refresh(true);
    Update();
    // Forces a new layout even when the outer size has not changed.
    SendSizeEvent();
}

namespace {
// The toolkit remembers each window's best size. The whole tree is cleared, because a remembered
// child size would otherwise go into the new total.
void InvalidateBestSizes(wxWindow* w)
{
    w->InvalidateBestSize();
    for (wxWindow* child : w->GetChildren())
        InvalidateBestSizes(child);
}
} // namespace

void MyFrame::FitToZoom()
{
    // Fits at once so the window responds to the slider without delay; the queued call below
    // corrects the result. That call belongs to this window's event queue and is dropped if the
    // window is destroyed first.
    FitToZoomNow();
    // GTK settles the natural sizes of some widgets for a new font only when
    // it next draws them: measure once more after that.
    CallAfter([this] {
        InvalidateBestSizes(this);
        if (mainPanel)
            mainPanel->Layout();
        FitToZoomNow();
        SendSizeEvent();
    });
}

void MyFrame::FitToZoomNow()
{
    // Larger fonts need more room: the window grows until its controls fit,
    // but never beyond the screen. It never shrinks.
    if (!mainPanel || IsMaximized() || IsFullScreen())
        return;
    const wxRect screen = wxGetClientDisplayRect();
    const wxSize client = GetClientSize();
    // The space taken by borders, title and bars. With a screen area of 1920 by 1040 and a
    // decoration of 10 by 60, the client area may grow to 1910 by 980.
    const wxSize decoration = GetSize() - client;
    const wxSize room = screen.GetSize() - decoration;
    // The sort-order box shows its whole text where the screen has room for
    // it; otherwise it narrows to its width at the normal font size.
    if (sortOrderCombo && sortOrderNarrowWidth > 0) {
        wxSize m = sortOrderCombo->GetMinSize();
        // -1 removes the minimum width, so the measurement below sees the natural width of the box
        // and not a narrowing left from an earlier zoom.
        m.x = -1;
        sortOrderCombo->SetMinSize(m);
        if (mainPanel->GetBestSize().x > room.x) {
            m.x = sortOrderNarrowWidth;
            sortOrderCombo->SetMinSize(m);
        }
        mainPanel->Layout();
    }
    wxSize need = mainPanel->GetBestSize();
    // Raises each dimension to at least the present one. A client area of 800 by 600 and a best
    // size of 1000 by 500 give 1000 by 600; the limit below, with room for 900 by 700, then makes
    // it 900 by 600.
    need.IncTo(client);
    if (need == client)
        return;
    need.DecTo(room);
    SetClientSize(need);
    const wxRect r = GetRect();
    // Pulls the window back onto the screen. With a right edge at 1919, a window 800 wide at x =
    // 1500 moves to 1919 - 800 = 1119. The outer max wins if both edges cannot fit, which keeps
    // the top left corner visible.
    if (!screen.Contains(r))
        Move(wxPoint(std::max(screen.x, std::min(r.x, screen.GetRight() - r.width)),
                     std::max(screen.y, std::min(r.y, screen.GetBottom() - r.height))));
}

void MyFrame::SetFontInclChildren2(wxWindow* w, bool recurse)
{
    if (!w)
        return;
    const wxFont& base = wxGetApp().baseFont;
    // Sizes are worked out from the base font, not from the control's present font, so repeated
    // zooming does not build on earlier results.
    const int basePoints =
        base.IsOk() ? base.GetPointSize() : wxNORMAL_FONT->GetPointSize();
    wxFont f = w->GetFont();
    if (f.IsOk()) {
        // Only the size is replaced; each control keeps its own face, weight and style.
        f.SetPointSize(tvlzoom::ZoomedPointSize(basePoints, zoomFactor));
        w->SetFont(f);
        wxcompat::FitEntryHeightToFont(w);
    }
    for (wxWindow* child : w->GetChildren())
        SetFontInclChildren2(child, recurse);
    // Laid out after the children, because their new fonts change the sizes this layout has to
    // divide up.
    w->Layout();
    w->Refresh(true);
    w->Update();
}

// Unlike SetFontInclChildren2, this gives the whole tree one and the same font and applies no
// zoom.
void MyFrame::SetFontInclChildren(wxWindow* w, const wxFont& font)
{
    if (!w)
        return;
    w->SetFont(font);
    for (wxWindow* child : w->GetChildren())
        SetFontInclChildren(child, font);
    w->Layout();
    w->Refresh(true);
    w->Update();
}

// Empties the result displays first and then applies the fonts of the current project, so the
// clearing happens even for a project without a font. The two cooccurrence word fields get the
// font but keep their text.
void MyFrame::Setfont1()
{
    if (concordanceView)
        concordanceView->SetPage(wxEmptyString);
    for (wxTextCtrl* t : {keyText, wordProfileText, projectStatisticsText})
        if (t)
            t->Clear();
    // ClearGrid empties the cells only; rows, columns and the labels set in the constructor stay.
    if (lettersGrid)
        lettersGrid->ClearGrid();
    if (wordProfileTitle)
        wordProfileTitle->SetLabel(_("Word Frequency Profile"));
    if (othersGrid)
        othersGrid->ClearGrid();
    if (concordanceTitle)
        concordanceTitle->SetLabel(indexRadio && indexRadio->GetValue()
                                       ? _("Index") + ": "
                                       : _("Concordance") + ": ");
    // A project without a font keeps the fonts the controls have.
    if (!currentProject.font)
        return;
    wxFont f = ToWxFont(*currentProject.font);
    if (f.IsOk())
        f.SetPointSize(tvlzoom::ZoomedPointSize(f.GetPointSize(), zoomFactor));
    for (wxTextCtrl* t : {keyText, firstWordText, secondWordText})
        if (t)
            t->SetFont(f);
    // The grid font is used at its stored size here, while the project font above is zoomed.
    const wxFont grid = ToWxFont(gridFont);
    // For charset 136 the two grid buttons use the grid font in place of the project font.
    // SetFFonts follows the same rule, so the two must be changed together.
    const wxFont& buttons = currentProject.charset == 136 ? grid : f;
    for (wxButton* b : {lettersGridButton, othersGridButton})
        if (b)
            b->SetFont(buttons);
    for (wxTextCtrl* t : {wordProfileText, projectStatisticsText})
        if (t)
            t->SetFont(grid);
}

void MyFrame::SetFFontc(const wxFont& font)
{
    for (wxTextCtrl* t : {keyText, firstWordText, secondWordText})
        if (t)
            t->SetFont(font);
}

void MyFrame::SetFFonts(const wxFont& font)
{
    const wxFont grid = ToWxFont(gridFont);
    for (wxButton* b : {lettersGridButton, othersGridButton})
        if (b)
            b->SetFont(currentProject.charset == 136 ? grid : font);
}

// States 0 and 2 leave the key controls usable and hide the lock button. Any other state, such as
// 1, disables them and shows the button.
void MyFrame::Set1(int32_t state)
{
    const bool free = state == 0 || state == 2;
    for (wxWindow* w : std::initializer_list<wxWindow*>{concordanceKeyWordsRadio, prefixRadio,
                                                        suffixRadio, wordRadio, anywhereRadio,
                                                        keyText, keyKindCombo})
        if (w)
            w->Enable(free);
    if (keysTableLockButton)
        keysTableLockButton->Show(!free);
}

// The key field and the kind box are also switched by Set1, so the later of the two calls decides
// their state.
void MyFrame::Set2(bool b)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{keyText, keyKindCombo, exactCheck})
        if (w)
            w->Enable(b);
    // The saved state is put back both when enabling and when disabling. Setting it from code
    // sends no check box event, so OnCheckbox2Click does not run.
    if (exactCheck)
        exactCheck->SetValue(savedExactState);
    if (keysTableButton)
        keysTableButton->Enable(b);
    if (keysTableCheck)
        keysTableCheck->Enable(b);
}

void MyFrame::frmdoOk(bool)
{
}

void MyFrame::ViewLog()
{
    // Goes through ShowMessage, so another installed host receives the log text instead of a
    // message box.
    ShowMessage(logText);
}

void MyFrame::DeselectKeyWordsRadio()
{
    if (concordanceKeyWordsRadio)
        concordanceKeyWordsRadio->SetValue(false);
}

// Runs from the close handler while the window still exists. The history is written here, before
// the destructor deletes it.
void MyFrame::CloseDown()
{
    if (wxConfigBase* cfg = wxConfigBase::Get()) {
        cfg->SetPath("/FileHistory");
        fileHistory->Save(*cfg);
    }
    delete htmlPrinter;
    // The destructor deletes this pointer too, so it must not keep the old address.
    htmlPrinter = nullptr;
    CleanUp();
    CloseDownCore();
}

void MyFrame::OnCloseWindow(wxCloseEvent& event)
{
    // A run (or a script) still yielding to the event loop is told to stop,
    // once; the window closes when it has ended. Nothing is queued from
    // here: a close queued again from the run's own yields would run there
    // again and again and the run would never get back to its stop test.
    if (runInProgress || scriptRunning) {
        stopRequested = true;
        if (scriptRunning)
            StopScript();
        // A forced close cannot be vetoed. The window survives all the same, because returning
        // without Skip keeps the toolkit's default handler from destroying it.
        if (event.CanVeto())
            event.Veto();
        // Further close requests during the same wait find the flag set and do not start a second
        // timer.
        if (!m_closeAfterRun) {
            m_closeAfterRun = true;
            m_closeWaiter.reset(new wxTimer(this));
            // Bound to this timer's own number, so ticks from other timers of the window do not
            // arrive here. It looks every 50 milliseconds.
            Bind(wxEVT_TIMER, &MyFrame::CloseWhenRunEnds, this, m_closeWaiter->GetId());
            m_closeWaiter->Start(50);
        }
        return;
    }
    if (m_closeWaiter)
        m_closeWaiter->Stop();
    CloseDown();
    // Passing the event on lets the default handler destroy the window, so the clean-up above has
    // to be complete by now.
    event.Skip();
}

void MyFrame::CloseWhenRunEnds(wxTimerEvent&)
{
    // Also called from the run's yields: it waits until the run is over.
    if (runInProgress || scriptRunning) {
        stopRequested = true;
        return;
    }
    // Stopped before closing so that no further tick asks for a second close. Close then returns
    // to OnCloseWindow, which now finds no run and goes on to CloseDown.
    m_closeWaiter->Stop();
    Close(true);
}

void MyFrame::OnCreate(wxWindowCreateEvent& event)
{
    event.Skip();
}

void MyFrame::OnDestroy(wxWindowDestroyEvent& event)
{
    if (wxConfigBase* cfg = wxConfigBase::Get(false))
        cfg->Flush(false);
    event.Skip();
}

void MyFrame::OnExitClick(wxCommandEvent&)
{
    // With a run under way the run is stopped and the window closes once it
    // has ended (see the close handler).
    Close(true);
}

void MyFrame::heapfail(int32_t where)
{
    // Running out of memory is reported; the process is not ended here.
    ShowMessage(wxString::Format("at %d not enough heap space", where));
}

// --- EngineHost --------------------------------------------------------------

void MyFrame::YieldToUser()
{
    // With true, a yield requested inside another yield returns quietly instead of raising an
    // assertion. Handlers can run during this call, including those of the stop buttons and the
    // close handler, so state may have changed when it returns.
    wxTheApp->Yield(true);
}

void MyFrame::ShowMessage(const wxString& text)
{
    // While another host is installed (a script run logs its messages), the
    // window's own messages take its route too, so no box waits for a click.
    if (&Host() != static_cast<EngineHost*>(this)) {
        Host().ShowMessage(text);
        return;
    }
    // A message asks for the user: no busy cursor while it is up.
    wxBusyCursorSuspender notBusy;
    wxMessageBox(text, "Message", wxOK | wxCENTRE, this);
}

bool MyFrame::AskYesNo(const wxString& text)
{
    if (&Host() != static_cast<EngineHost*>(this))
        return Host().AskYesNo(text);
    // Any answer other than Yes counts as no.
    return wxMessageBox(text, "Message", wxYES_NO | wxCENTRE, this) == wxYES;
}

void MyFrame::SetProgress(ProgressPanel panel, int value, int range)
{
    // Panels without a gauge give null and the call is ignored.
    wxGauge* g = panel == ProgressPanel::Concordance    ? concordanceGauge
                 : panel == ProgressPanel::Collocations ? collocationsGauge
                 : panel == ProgressPanel::Cooccurrence ? cooccurrenceGauge
                                                        : nullptr;
    if (!g)
        return;
    // A range of zero or less is the signal to hide the gauge.
    if (range <= 0) {
        g->Hide();
        return;
    }
    // The range is set before the value, since a gauge accepts values only up to its present
    // range. A value of 120 with a range of 100 is shown as 100.
    g->SetRange(range);
    g->SetValue(value < range ? value : range);
    g->Show();
}

void MyFrame::SetProgressText(ProgressPanel panel, const wxString& text)
{
    // The Word List tab has no gauge: its progress is the text beside the view.
    if (panel == ProgressPanel::WordList) {
        if (wordListStatus)
            wordListStatus->SetLabel(text);
        return;
    }
    wxStaticText* t = panel == ProgressPanel::Concordance    ? concordanceProgressText
                      : panel == ProgressPanel::Collocations ? collocationsProgressText
                      : panel == ProgressPanel::Cooccurrence ? cooccurrenceProgressText
                                                             : nullptr;
    if (!t)
        return;
    t->SetLabel(text);
    // The text becomes visible here even if it was hidden before; unlike the gauge, it is not
    // hidden again by this method.
    t->Show();
}

void MyFrame::SetStatusText(const wxString& text, int field)
{
    // Text for a field the bar does not have is dropped, and so is all text when there is no bar.
    // The qualified call reaches the toolkit's method and not this one again.
    if (GetStatusBar() && field < GetStatusBar()->GetFieldsCount())
        wxFrame::SetStatusText(text, field);
}

// Counts nested requests so that only the outermost pair changes the cursor. For true, true,
// false, false the depth goes 1, 2, 1, 0: the cursor starts at the first call and ends at the
// fourth. An extra false at depth 0 is ignored, which keeps the toolkit's begin and end calls in
// balance.
void MyFrame::SetBusy(bool busy)
{
    if (busy) {
        if (m_busyDepth++ == 0)
            wxBeginBusyCursor();
    } else if (m_busyDepth > 0 && --m_busyDepth == 0) {
        wxEndBusyCursor();
    }
}
