// Building the main window: menu bar, tool bar with the zoom slider, status
// bar, keyword panel and the five result pages; the images by name.
#include "app/myframe.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/cshelp.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <vector>

#include "app/ids.h"
#include "app/tvl5.h"
#include "app/wxcompat.h"

#include "app/bitmaps/lock_16x16.xpm"
#include "app/bitmaps/lockD_16x16.xpm"

using namespace tvlid;

namespace {

// Tab traversal lets the keyboard move between the controls of a panel. Panels that need it
// without a sunken frame spell out their own style instead of using this one.
const long kPanelStyle = wxSUNKEN_BORDER | wxTAB_TRAVERSAL;
const long kViewStyle = wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL;

// The list must hold at least one string, since choices[0] is read without a test. That first
// string is also the one shown at the start, so the order in which a caller adds its strings
// decides the default.
wxComboBox* ReadOnlyCombo(wxWindow* parent, int id, const wxArrayString& choices)
{
    // The read-only style lets the user pick from the list but not type, so the value stays one of
    // the given strings.
    auto* c = new wxComboBox(parent, id, choices[0], wxDefaultPosition, wxDefaultSize, choices,
                             wxCB_READONLY);
    c->SetStringSelection(choices[0]);
    return c;
}

// The range runs from 0 to maxValue and the control starts at 4. The callers pass 100, 10000 and
// 10, all above that start value; a smaller maximum than 4 would put the start outside the range.
wxSpinCtrl* Spin(wxWindow* parent, int id, int maxValue)
{
    return new wxSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, 0, maxValue, 4);
}

// The four-scale keypad picture: PNG files "<name>_1x" to "<name>_4x" in the
// resources' images folder, put together into one bundle. Without the files
// the compiled-in pictures of the same role stand in.
wxBitmapBundle KeyPadBundle(bool dark)
{
    // Loading a PNG file needs its handler. The test keeps a second one from being added when the
    // bundle is built again, and wxImage owns the handler once it is added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString base = dark ? "ohqD" : "ohq";
    const wxString folder = GetAppCore().ResourcesDir() + "/images/";
    wxVector<wxBitmap> bitmaps;
    for (int scale = 1; scale <= 4; ++scale) {
        // With dark set and scale 2 the name becomes "ohqD_2x.png"; without dark it is
        // "ohq_2x.png".
        const wxString path = folder + wxString::Format("%s_%dx.png", base, scale);
        // A missing scale is passed over rather than loaded, because the toolkit logs an error for
        // a file it can't open. The bundle can then hold fewer than four pictures.
        if (!wxFileName::FileExists(path))
            continue;
        wxBitmap b(path, wxBITMAP_TYPE_PNG);
        if (b.IsOk())
            bitmaps.push_back(b);
    }
    // The compiled-in pictures are used only when not one file could be loaded; a single good file
    // is enough to keep them out, and the two sources are never mixed.
    if (bitmaps.empty()) {
        Tvl5App& app = wxGetApp();
        // The icon array holds the light pictures at 0 to 3 and the dark ones at 4 to 7, so dark
        // with i = 2 reads entry 6. Null entries are skipped.
        for (int i = 0; i < 4; ++i)
            if (wxBitmap* b = app.queryIcons[(dark ? 4 : 0) + i])
                bitmaps.push_back(*b);
    }
    // The bundle chooses among these bitmaps by size when it is drawn, so the scale number itself
    // is not passed on. If neither source gave a picture, the bundle is empty.
    return wxBitmapBundle::FromBitmaps(bitmaps);
}

// A page of the results notebook with its vertical sizer.
wxPanel* NewResultPage(wxWindow* notebook, int id, wxBoxSizer*& pageSizer)
{
    // The page is a child of the notebook from here on, but it becomes a tab only when the caller
    // passes it to AddPage. The sizer comes back through the reference parameter and belongs to
    // the page after SetSizer, so the caller adds to it but must not delete it.
    auto* page = new wxPanel(notebook, id, wxDefaultPosition, wxDefaultSize, kPanelStyle);
    pageSizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(pageSizer);
    return page;
}

// The run column of the Collocations and Cooccurrence pages: the button that
// starts the run, its Stop button (disabled) and the progress text and gauge
// (hidden until a run shows them).
void AddRunColumn(wxWindow* page, wxSizer* row, int flags, int startId,
                  const wxString& startLabel, int stopId, wxButton*& stop,
                  wxStaticText*& progress, int gaugeId, wxGauge*& gauge)
{
    auto* runColumn = new wxBoxSizer(wxVERTICAL);
    row->Add(runColumn, 0, flags, 5);
    // No pointer to the start button is handed back, so other code has to reach it through its id.
    // The Stop button, progress text and gauge go back through the reference parameters into the
    // caller's members.
    runColumn->Add(new wxButton(page, startId, startLabel), 0, wxGROW | wxBOTTOM, 3);
    stop = new wxButton(page, stopId, _("Stop"));
    // There is nothing to stop until a run begins, so the code that starts a run has to enable
    // this button.
    stop->Disable();
    runColumn->Add(stop, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    progress = new wxStaticText(page, wxID_STATIC, wxEmptyString);
    runColumn->Add(progress, 0, wxGROW, 0);
    // The range is 100, so a run reports its progress as a value from 0 to 100.
    gauge = new wxGauge(page, gaugeId, 100, wxDefaultPosition, wxDefaultSize,
                        wxGA_HORIZONTAL);
    gauge->SetValue(0);
    // The gauge keeps its place while hidden, so the column doesn't change height when a run shows
    // it. The progress text above lacks this flag and takes no room while hidden.
    runColumn->Add(gauge, 0, wxGROW | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 0);
    progress->Hide();
    gauge->Hide();
}

// The title line (title and summary) and the HTML view below it, filling the
// rest of the page.
void AddTitleAndView(wxWindow* page, wxSizer* pageSizer, const wxString& titleLabel,
                     wxStaticText*& title, wxStaticText*& status, int viewId,
                     wxHtmlWindow*& view)
{
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(titleRow, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    title = new wxStaticText(page, wxID_STATIC, titleLabel);
    // The title keeps its own width and the summary, with proportion 1, gets the rest of the line.
    // A long summary therefore does not push the title aside.
    titleRow->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    status = new wxStaticText(page, wxID_STATIC, wxEmptyString);
    titleRow->Add(status, 1, wxALIGN_CENTER_VERTICAL, 0);
    view = new wxHtmlWindow(page, viewId, wxDefaultPosition, wxSize(200, 150), kViewStyle);
    view->SetPage(wxEmptyString);
    // Proportion 1 gives the view the height left over by the rows above it, which all have
    // proportion 0. The 200 by 150 passed to the constructor acts as its smallest size in the
    // sizer.
    pageSizer->Add(view, 1, wxGROW | wxALL, 5);
}

} // namespace

bool MyFrame::ShowToolTips()
{
    return true;
}

// Dark pictures need both the application's setting to follow the system and a dark system
// appearance. With the setting off, the light ones are used even on a dark desktop. The result is
// worked out at each call, so it can change while the program runs.
bool MyFrame::IsDarkIcons() const
{
    return wxGetApp().followSystemAppearance && wxcompat::IsDarkAppearance();
}

// The names look like paths but serve only as keys: no file is opened here. General pictures come
// from the toolkit's art provider, the program's own from the application's icon arrays or the
// compiled-in XPM data. The match is exact and case-sensitive, and an unknown name gives the null
// bitmap.
wxBitmap MyFrame::GetBitmapResource(const wxString& name)
{
    Tvl5App& app = wxGetApp();
    const bool dark = IsDarkIcons();
    if (name == "bitmaps/new.xpm")
        return wxArtProvider::GetBitmap(wxART_NEW, wxART_OTHER);
    if (name == "bitmaps/open.xpm")
        return wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_OTHER);
    if (name == "bitmaps/save.xpm")
        return wxArtProvider::GetBitmap(wxART_FILE_SAVE_AS, wxART_OTHER);
    if (name == "bitmaps/print.xpm")
        return wxArtProvider::GetBitmap(wxART_PRINT, wxART_OTHER);
    if (name == "bitmaps/ohatquery_16x16.xpm") {
        // Entry 0 is the first of the light pictures and entry 4 the first of the dark ones, the
        // same split as in KeyPadBundle. An entry may be null, so it is tested before it is
        // copied.
        wxBitmap* b = app.queryIcons[dark ? 4 : 0];
        return b ? *b : wxNullBitmap;
    }
    if (name == "bitmaps/help2.xpm")
        return wxArtProvider::GetBitmap(wxART_HELP, wxART_OTHER);
    if (name == "bitmaps/triangle_16x16.xpm") {
        wxBitmap* b = app.triangleIcons[dark ? 4 : 0];
        return b ? *b : wxNullBitmap;
    }
    // These two pictures are built from XPM arrays included in the program, so unlike the icon
    // arrays they need no null test.
    if (name == "bitmaps/lock_16x16.xpm")
        return dark ? wxBitmap(lockD_16x16) : wxBitmap(lock_16x16);
    return wxNullBitmap;
}

// Any name gives the null icon, so a caller can't tell a known name from an unknown one here.
wxIcon MyFrame::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Builds the whole window once, and the order of the steps matters. The bars and the main panel
// come first, then the pages, which need resultsNotebook as their parent. The handlers, colours
// and grid bindings come last because they use pointers that the page methods fill in. A new
// control that needs its own handler must be created before step 7.
void MyFrame::CreateControls()
{
    // 1. Menus
    menuBar = new wxMenuBar;
    // In a menu text "&" marks the letter for keyboard use and the part after the tab is the
    // shortcut. Menus appended to the bar are owned by it, so none of these pointers may be
    // deleted by hand.
    fileMenu = new wxMenu;
    fileMenu->Append(wxID_NEW, _("&New\tCtrl-N"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->Append(wxID_OPEN, _("&Open\tCtrl-O"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_SAVE, _("&Save\tCtrl-S"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_PRINT_SETUP, _("Print_Set&up\tCtrl-U"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->Append(wxID_PREVIEW, _("&Preview\tCtrl-P"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->Append(wxID_PRINT, _("P&rint\tCtrl-R"), wxEmptyString, wxITEM_NORMAL);
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, _("E&xit\tCtrl-X"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(fileMenu, _("&File"));

    viewMenu = new wxMenu;
    viewMenu->Append(ViewProject, _("Project"), _("Project"), wxITEM_NORMAL);
    viewMenu->Append(ViewKeyWords, _("&KeyWords"), _("Keywords"), wxITEM_NORMAL);
    viewMenu->Append(ViewKeyPad, _("KeyPad"), wxEmptyString, wxITEM_NORMAL);
    viewMenu->Append(ViewText, _("Text"), _("Show the texts used in the project"),
                     wxITEM_NORMAL);
    viewMenu->Append(tvlid::ViewLog, _("Log"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(viewMenu, _("&View"));

    toolsMenu = new wxMenu;
    toolsMenu->Append(ToolsStopList, _("Apply a Stop List"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->AppendSeparator();
    toolsMenu->Append(ToolsImportKeys, _("Import Keys Table"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->Append(ToolsExportKeys, _("Export Keys Table"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->Append(ToolsClearKeys, _("Clear Keys Table"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->AppendSeparator();
    toolsMenu->Append(ToolsOptions, _("Options"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->Append(ToolsCopyExamples, _("Copy Examples"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->Append(ToolsBuildWebsite, _("Build Website"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->Append(ToolsEditProject, _("Edit Project"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->Append(ToolsImportTvl4, _("Import TVL4project"), wxEmptyString, wxITEM_NORMAL);
    toolsMenu->Append(ToolsRun, _("Run"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(toolsMenu, _("&Tools"));

    helpMenu = new wxMenu;
    // The shortcut is joined on outside the translated text, so a translation of "Contents" can't
    // lose or change F1. In the entries written with the shortcut inside the string, a translation
    // has to carry it along.
    helpMenu->Append(HelpContents, _("Contents") + "\tF1", wxEmptyString, wxITEM_NORMAL);
    helpMenu->Append(HelpSearch, _("Search For Help On..."), wxEmptyString, wxITEM_NORMAL);
    helpMenu->Append(HelpCopyright, _("Copyright and Legals"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->AppendSeparator();
    helpMenu->Append(HelpWebSite, _("TVL Web Site"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->Append(HelpUpdates, _("Check for updates"), wxEmptyString, wxITEM_NORMAL);
    helpMenu->AppendSeparator();
    helpMenu->Append(wxID_ABOUT, _("&About Tarnvell...\tCtrl-A"), wxEmptyString,
                     wxITEM_NORMAL);
    menuBar->Append(helpMenu, _("&Help"));
    // The frame takes over the menu bar, and with it the menus that were appended.
    SetMenuBar(menuBar);

    // 2. Tool bar
    toolBar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL, ToolBar);
    // The tools get pictures but no label, tool tip or status bar help. The picture is looked up
    // once, when the tool is added, so a later change to a dark appearance does not reach these
    // tools by itself.
    auto addTool = [this](int id, const char* image) {
        toolBar->AddTool(id, wxEmptyString, GetBitmapResource(image), wxNullBitmap,
                         wxITEM_NORMAL, wxEmptyString, wxEmptyString);
    };
    addTool(wxID_NEW, "bitmaps/new.xpm");
    addTool(wxID_OPEN, "bitmaps/open.xpm");
    addTool(wxID_SAVE, "bitmaps/save.xpm");
    toolBar->AddSeparator();
    addTool(wxID_PRINT, "bitmaps/print.xpm");
    toolBar->AddSeparator();
    // This single-size picture holds the place: ReplaceKeyPadTool finds the tool by its id at the
    // end of CreateControls and puts the four-scale bundle in the same position.
    addTool(ViewKeyPad, "bitmaps/ohatquery_16x16.xpm");
    toolBar->AddSeparator();
    // The slider runs from 0 to 5, six positions, and starts at 0. It must be a child of the tool
    // bar, or AddControl could not place it there.
    zoomSlider = new wxSlider(toolBar, ZoomSlider, 0, 0, 5, wxDefaultPosition, wxDefaultSize,
                              wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    toolBar->AddControl(zoomSlider, wxEmptyString);
    // Tools and controls added to the bar take effect only after Realize, so it follows the last
    // of them.
    toolBar->Realize();
    SetToolBar(toolBar);

    // 3. Status bar
    auto* status = new wxStatusBar(this, StatusBar, wxSTB_SIZEGRIP | wxNO_BORDER);
    status->SetFieldsCount(4);
    // The path, the project title and the summary share the width 3:2:3, so
    // a title of some thirty characters shows whole at the default size.
    const int widths[4] = {20, -3, -2, -3};
    // The first field is 20 pixels wide and the negative numbers are shares of what is left. With
    // 820 pixels to give out and borders left aside, 800 remain over 8 shares: 300, 200 and 300.
    // The array must have as many entries as SetFieldsCount was given.
    status->SetStatusWidths(4, widths);
    SetStatusBar(status);

    // The reference-codes box carries a context help text, which needs a
    // help provider.
    if (!wxHelpProvider::Get())
        wxHelpProvider::Set(new wxSimpleHelpProvider);

    // 4. Main panel
    mainPanel = new wxPanel(this, MainPanel, wxDefaultPosition, wxDefaultSize, kPanelStyle);
    // Disabling the panel blocks every control inside it until the panel is enabled again.
    // Controls that are also disabled on their own, such as the Stop buttons, stay off after that
    // and need their own Enable call.
    mainPanel->Disable();
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    mainPanel->SetSizer(mainSizer);

    // 5. Keyword panel
    auto* keywordPanel =
        new wxPanel(mainPanel, KeywordPanel, wxDefaultPosition, wxDefaultSize, kPanelStyle);
    // Proportion 0 keeps this panel at its natural height. The notebook, added to the same sizer
    // with proportion 1, takes all the height that remains.
    mainSizer->Add(keywordPanel, 0, wxGROW | wxALL, 5);
    auto* kwRow = new wxBoxSizer(wxHORIZONTAL);
    keywordPanel->SetSizer(kwRow);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    keyWordsButton = new wxButton(keywordPanel, KeyWordsButton, _("KeyWords"));
    kwRow->Add(keyWordsButton, 0, centred, 5);
    vocabularyText = new wxTextCtrl(keywordPanel, VocabularyText, wxEmptyString,
                                    wxDefaultPosition, wxSize(200, -1),
                                    wxTE_READONLY | wxTE_RICH);
    vocabularyText->SetToolTip(_("Sample Vocabulary"));
    // It takes the room the row leaves; at large zoom steps it may give up
    // some of its first 200 pixels rather than push the row off the window.
    vocabularyText->SetMinSize(wxSize(60, -1));
    // Only this box has a proportion above 0 in the row, so it alone grows and shrinks with the
    // window while the controls beside it keep their widths.
    kwRow->Add(vocabularyText, 1, wxALIGN_CENTER_VERTICAL, 0);
    wxArrayString orders;
    orders.Add(_("Ascending Alphabetic Order"));
    orders.Add(_("Descending Alphabetic Order"));
    orders.Add(_("Increasing Frequency Order"));
    orders.Add(_("Decreasing Frequency Order"));
    orders.Add(_("Increasing Length Order"));
    orders.Add(_("Decreasing Length Order"));
    // Ascending alphabetic order is the starting choice because it was added first. The width
    // measured below is taken after all six texts are in, so it fits the longest of them.
    sortOrderCombo = ReadOnlyCombo(keywordPanel, SortOrderCombo, orders);
    // At large zoom steps it may narrow to this width when the screen is too
    // small for the whole row.
    sortOrderNarrowWidth = sortOrderCombo->GetBestSize().x;
    kwRow->Add(sortOrderCombo, 0, centred, 5);
    invertCheck = new wxCheckBox(keywordPanel, InvertCheck, _("Invert"));
    invertCheck->SetValue(false);
    kwRow->Add(invertCheck, 0, centred, 5);
    keywordPanelLine = new wxStaticLine(keywordPanel, wxID_STATIC, wxDefaultPosition,
                                        wxSize(3, 25), wxLI_VERTICAL);
    kwRow->Add(keywordPanelLine, 0, centred, 5);
    // The check box has no text of its own; the button beside it carries the words. The two have
    // separate states: the box starts off but can be ticked, while the button starts disabled.
    filterReferencesCheck = new wxCheckBox(keywordPanel, FilterReferencesCheck, wxEmptyString);
    filterReferencesCheck->SetValue(false);
    kwRow->Add(filterReferencesCheck, 0, centred, 5);
    filterReferencesButton =
        new wxButton(keywordPanel, FilterReferencesButton, _("Filtered References"));
    filterReferencesButton->Disable();
    kwRow->Add(filterReferencesButton, 0, centred, 5);

    // 6. Result notebook and its pages
    resultsNotebook = new wxNotebook(mainPanel, ResultsNotebook, wxDefaultPosition,
                                     wxDefaultSize, wxNB_FIXEDWIDTH);
    // Each of these methods creates a page and appends it to the notebook, so the order of the
    // calls is the order of the tabs. TabSizeForWidth divides the window width by five to match,
    // so adding or removing a page means changing that number too.
    CreateConcordancePage();
    CreateWordListPage();
    CreateStatisticsPage();
    CreateCollocationsPage();
    CreateCooccurrencePage();
    mainSizer->Add(resultsNotebook, 1, wxGROW | wxALL, 5);

    // 7. Handlers bound to single controls
    toolBar->Bind(wxEVT_CREATE, &MyFrame::OnCreate, this, ToolBar);
    // Focus events do not travel up to parent windows, so a handler in the frame's own event table
    // would not see them. They have to be bound to the control itself, which the page methods have
    // created by now.
    keyText->Bind(wxEVT_SET_FOCUS, &MyFrame::OnSetFocusCombo, this, KeyText);
    referenceCodesText->Bind(wxEVT_SET_FOCUS, &MyFrame::OnSetFocus4, this, ReferenceCodesText);
    concordanceView->Bind(wxEVT_CONTEXT_MENU, &MyFrame::OnContextMenu, this, ConcordanceView);
    concordanceView->Bind(wxEVT_HTML_LINK_CLICKED, &MyFrame::OnConcordanceLink, this,
                          ConcordanceView);
    wordListView->Bind(wxEVT_CONTEXT_MENU, &MyFrame::OnContextMenu, this, WordListView);
    wordListView->Bind(wxEVT_HTML_LINK_CLICKED, &MyFrame::OnWordListLink, this, WordListView);
    // Key events, like focus events, stay with the window that has the focus, so the binding must
    // be on the view. The view is created with wxWANTS_CHARS for the same purpose.
    wordListView->Bind(wxEVT_KEY_DOWN, &MyFrame::OnWordListKey, this, WordListView);
    collocationsView->Bind(wxEVT_CONTEXT_MENU, &MyFrame::OnContextMenu, this, CollocationsView);
    firstWordText->Bind(wxEVT_SET_FOCUS, &MyFrame::OnSetFocusctrl6, this, FirstWordText);
    secondWordText->Bind(wxEVT_SET_FOCUS, &MyFrame::OnSetFocusctrl7, this, SecondWordText);
    cooccurrenceView->Bind(wxEVT_CONTEXT_MENU, &MyFrame::OnContextMenu, this, CooccurrenceView);

    // 8. The concordance view repaints rather than moving its pixels.
    concordanceView->EnableScrolling(false, false);

    // 9. The keypad tool gets its picture at four scales.
    ReplaceKeyPadTool();

    // 10. Colours of the letter-grid details
    lettersGridText->SetBackgroundColour(backgroundColour);
    // The text box and the button of each half take the frame's background colour, so that member
    // has to hold its value before CreateControls runs.
    lettersGridButton->SetBackgroundColour(backgroundColour);
    othersGridText->SetBackgroundColour(backgroundColour);
    othersGridButton->SetBackgroundColour(backgroundColour);

    // 11. The pointer over the letter grids
    lettersGrid->GetGridWindow()->Bind(wxEVT_MOTION, &MyFrame::OnMouseA, this);
    // A wxGrid draws its cells in an inner child window, which is the one that receives the mouse
    // movements. These don't climb to the grid, so a handler bound to the grid itself would miss
    // the pointer over the cells.
    othersGrid->GetGridWindow()->Bind(wxEVT_MOTION, &MyFrame::OnMouse1A, this);
}

// Swaps the keypad tool for one with the bundle that fits the current light or dark setting,
// keeping its id and place. It reads the setting anew, so it can be called again after a change.
// It needs a tool bar that already exists; a bar without this tool is left as it is.
void MyFrame::ReplaceKeyPadTool()
{
    // Separators count as positions. After New, Open, Save, a separator, Print and another
    // separator, the keypad tool stands at 6.
    const int pos = toolBar->GetToolPos(ViewKeyPad);
    if (pos == wxNOT_FOUND)
        return;
    // The position is read before this, as it can't be found once the tool is gone. Deleting comes
    // before inserting so that two tools never share the id.
    toolBar->DeleteTool(ViewKeyPad);
    // The cast to an unsigned type is sound because wxNOT_FOUND, which is negative, has already
    // been turned away.
    toolBar->InsertTool(static_cast<size_t>(pos), ViewKeyPad, wxEmptyString,
                        KeyPadBundle(IsDarkIcons()), wxBitmapBundle(), wxITEM_NORMAL,
                        wxEmptyString, wxEmptyString);
    // The bar has to be realized again, or the inserted tool would not be laid out.
    toolBar->Realize();
}

// The page has an upper row and the HTML view below it. The row is split into the key area, which
// stretches, and the run area, which keeps its width. CreateControls binds handlers to keyText,
// referenceCodesText and concordanceView, so all three must be set when this returns.
void MyFrame::CreateConcordancePage()
{
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = NewResultPage(resultsNotebook, ConcordancePage, pageSizer);

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(upper, 0, wxGROW | wxALL, 5);

    // The key area: key panel above the title row.
    auto* keyArea = new wxPanel(page, KeyArea, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    // With proportion 1 here and 0 for the run area, a wider window gives the extra width to the
    // key text and the title line.
    upper->Add(keyArea, 1, wxGROW, 0);
    auto* keyAreaSizer = new wxBoxSizer(wxVERTICAL);
    keyArea->SetSizer(keyAreaSizer);

    auto* keyPanel =
        new wxPanel(keyArea, KeyPanel, wxDefaultPosition, wxDefaultSize, kPanelStyle);
    keyAreaSizer->Add(keyPanel, 0, wxGROW | wxTOP, 5);
    auto* keyPanelSizer = new wxBoxSizer(wxHORIZONTAL);
    keyPanel->SetSizer(keyPanelSizer);

    auto* left = new wxBoxSizer(wxVERTICAL);
    keyPanelSizer->Add(left, 0, wxALL, 5);
    auto* exactRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(exactRow, 0, 0, 0);
    exactCheck = new wxCheckBox(keyPanel, ExactCheck, _("Exact"));
    exactCheck->SetValue(false);
    exactRow->Add(exactCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    wxArrayString kinds;
    kinds.Add(_("Keys"));
    kinds.Add(_("anyKey"));
    kinds.Add(_("Phrase"));
    kinds.Add(_("Series"));
    kinds.Add(_("allKeys"));
    // "Keys" is the starting choice, as the first string added.
    keyKindCombo = ReadOnlyCombo(keyPanel, KeyKindCombo, kinds);
    exactRow->Add(keyKindCombo, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto* sourceRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(sourceRow, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    concordanceAllRadio = new wxRadioButton(keyPanel, ConcordanceAllRadio, _("All"));
    concordanceAllRadio->SetValue(false);
    sourceRow->Add(concordanceAllRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    concordanceKeyWordsRadio =
        new wxRadioButton(keyPanel, ConcordanceKeyWordsRadio, _("KeyWords"));
    concordanceKeyWordsRadio->SetValue(false);
    sourceRow->Add(concordanceKeyWordsRadio, 0, wxALIGN_CENTER_VERTICAL, 0);

    auto* right = new wxBoxSizer(wxVERTICAL);
    keyPanelSizer->Add(right, 1, wxGROW | wxTOP | wxRIGHT, 5);
    auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
    right->Add(keyRow, 1, wxGROW, 0);
    // wxTE_PROCESS_ENTER makes the Enter key send a text-enter event from this box; without the
    // style, Enter would go to the window's default handling instead.
    keyText = new wxTextCtrl(keyPanel, KeyText, wxEmptyString, wxDefaultPosition,
                             wxSize(200, -1), wxTE_RICH2 | wxTE_PROCESS_ENTER);
    // Like the vocabulary box: gives up room before the row overflows.
    keyText->SetMinSize(wxSize(60, -1));
    keyRow->Add(keyText, 1, wxALIGN_CENTER_VERTICAL, 0);
    // A flex grid is filled row by row in the order of the Add calls: the triangle and lock
    // buttons on top, the label and the check box below. Leaving out one Add would shift all later
    // cells.
    auto* keysGrid = new wxFlexGridSizer(2, 2, 0, 0);
    keyRow->Add(keysGrid, 0, wxALIGN_CENTER_VERTICAL, 0);
    keysTableButton = new wxBitmapButton(keyPanel, KeysTableButton,
                                         GetBitmapResource("bitmaps/triangle_16x16.xpm"));
    keysGrid->Add(keysTableButton, 0, wxALIGN_CENTER, 0);
    keysTableLockButton = new wxBitmapButton(keyPanel, wxID_STATIC,
                                             GetBitmapResource("bitmaps/lock_16x16.xpm"));
    // The lock button is disabled, so it serves as a picture and can't be pressed. Its cell keeps
    // its size while it is hidden, which holds the other three cells still.
    keysTableLockButton->Disable();
    keysGrid->Add(keysTableLockButton, 0, wxALIGN_CENTER | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 0);
    keysTableLabel = new wxStaticText(keyPanel, wxID_STATIC, wxEmptyString);
    keysGrid->Add(keysTableLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    keysTableCheck = new wxCheckBox(keyPanel, KeysTableCheck, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, wxCHK_2STATE);
    keysTableCheck->SetValue(false);
    keysGrid->Add(keysTableCheck, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 0);

    auto* methodRow = new wxBoxSizer(wxHORIZONTAL);
    right->Add(methodRow, 0, wxGROW | wxALL, 3);
    prefixRadio = new wxRadioButton(keyPanel, PrefixRadio, _("prefix"));
    suffixRadio = new wxRadioButton(keyPanel, SuffixRadio, _("suffix"));
    wordRadio = new wxRadioButton(keyPanel, WordRadio, _("word"));
    anywhereRadio = new wxRadioButton(keyPanel, AnywhereRadio, _("anywhere"));
    // The order of this list is the order on screen from left to right.
    for (wxRadioButton* r : {prefixRadio, suffixRadio, wordRadio, anywhereRadio})
        methodRow->Add(r, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    prefixRadio->SetValue(true);
    right->Add(5, 5, 0, 0, 0);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    keyAreaSizer->Add(titleRow, 0, wxGROW | wxLEFT, 5);
    auto* titleBox = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(titleBox, 1, wxALIGN_CENTER_VERTICAL, 0);
    // Title and summary both have proportion 1 and so share the line in equal halves. The title is
    // aligned right, which makes the two texts meet in the middle. Without wxST_NO_AUTORESIZE a
    // new label would resize the control and upset this alignment.
    concordanceTitle = new wxStaticText(keyArea, wxID_STATIC, _("             Concordance:"),
                                        wxDefaultPosition, wxDefaultSize,
                                        wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    titleBox->Add(concordanceTitle, 1, wxALIGN_CENTER_VERTICAL, 0);
    concordanceStatus = new wxStaticText(keyArea, wxID_STATIC, wxEmptyString);
    titleBox->Add(concordanceStatus, 1, wxALIGN_CENTER_VERTICAL, 0);
    referenceCodesText = new wxTextCtrl(keyArea, ReferenceCodesText, wxEmptyString,
                                        wxDefaultPosition, wxSize(100, -1));
    referenceCodesText->SetToolTip(_("Reference Codes"));
    // Help texts are stored with the help provider, so one must be set before this call or the
    // text is lost. CreateControls sees to that before it builds the main panel and the pages.
    referenceCodesText->SetHelpText(_("L    Line Number\n"));
    titleRow->Add(referenceCodesText, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 3);

    // The run area: order choices, run buttons, Stop, progress, index or
    // concordance, at the bottom of the row.
    auto* runArea = new wxPanel(page, RunArea, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    upper->Add(runArea, 0, wxGROW, 0);
    auto* runSizer = new wxBoxSizer(wxVERTICAL);
    runArea->SetSizer(runSizer);
    // This spacer is the only item of the run area with proportion 1. It takes up all spare height
    // and so pushes the controls below it to the bottom.
    runSizer->Add(5, 5, 1, wxGROW, 0);
    auto* runRow = new wxBoxSizer(wxHORIZONTAL);
    runSizer->Add(runRow, 0, wxLEFT | wxRIGHT, 5);
    // Filled row by row, the grid sets each order choice beside the button it belongs to: the Kwic
    // order with Kwic, the line order with Line.
    auto* runGrid = new wxFlexGridSizer(2, 2, 0, 0);
    runRow->Add(runGrid, 0, wxALIGN_CENTER_VERTICAL, 0);
    wxArrayString kwicOrders;
    kwicOrders.Add(_("As it occurs"));
    kwicOrders.Add(_("Left context"));
    kwicOrders.Add(_("Right context"));
    kwicOrderCombo = ReadOnlyCombo(runArea, KwicOrderCombo, kwicOrders);
    runGrid->Add(kwicOrderCombo, 0, wxGROW, 0);
    kwicButton = new wxButton(runArea, KwicButton, _("Kwic"));
    runGrid->Add(kwicButton, 0, 0, 0);
    wxArrayString lineOrders;
    // With a single string the list offers no real choice, but it gives the Line row the same
    // shape as the Kwic row above.
    lineOrders.Add(_("As it occurs"));
    lineOrderCombo = ReadOnlyCombo(runArea, LineOrderCombo, lineOrders);
    runGrid->Add(lineOrderCombo, 0, wxGROW, 0);
    lineButton = new wxButton(runArea, LineButton, _("Line"));
    runGrid->Add(lineButton, 0, 0, 0);
    concordanceStopButton = new wxButton(runArea, ConcordanceStopButton, _("Stop"));
    concordanceStopButton->Disable();
    // Growing across the row makes Stop as tall as the two rows of the grid next to it.
    runRow->Add(concordanceStopButton, 0, wxGROW, 0);

    auto* progressRow = new wxBoxSizer(wxHORIZONTAL);
    runSizer->Add(progressRow, 0, wxGROW, 0);
    concordanceProgressText = new wxStaticText(runArea, wxID_STATIC, wxEmptyString);
    concordanceProgressText->Wrap(0);
    progressRow->Add(concordanceProgressText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    concordanceGauge = new wxGauge(runArea, ConcordanceGauge, 100, wxDefaultPosition,
                                   wxDefaultSize, wxGA_HORIZONTAL);
    concordanceGauge->SetValue(0);
    // The gauge and the text share the row equally when both are shown. The gauge holds its place
    // while hidden, so the run area keeps its height between runs.
    progressRow->Add(concordanceGauge, 1,
                     wxALIGN_CENTER_VERTICAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    concordanceProgressText->Hide();
    concordanceGauge->Hide();

    auto* formRow = new wxBoxSizer(wxHORIZONTAL);
    runSizer->Add(formRow, 0, wxALL, 5);
    // wxRB_GROUP starts a group, and the next radio button without the style joins it. Index and
    // Concordance therefore switch each other off, and Concordance is the one set at the start.
    indexRadio = new wxRadioButton(runArea, IndexRadio, _("Index"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    formRow->Add(indexRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    concordanceRadio = new wxRadioButton(runArea, ConcordanceRadio, _("Concordance"));
    formRow->Add(concordanceRadio, 0, wxALIGN_CENTER_VERTICAL, 0);
    concordanceRadio->SetValue(true);

    concordanceView = new wxHtmlWindow(page, ConcordanceView, wxDefaultPosition,
                                       wxSize(100, 100), kViewStyle);
    concordanceView->SetPage(wxEmptyString);
    pageSizer->Add(concordanceView, 1, wxGROW | wxALL, 5);

    // The page joins the notebook when its contents are complete. The false means that the call
    // does not ask for the page to be selected.
    resultsNotebook->AddPage(page, _("Concordance"), false);
}

// The choices stand in a row above the title line and the view. The two radio buttons have a panel
// to themselves. Only the Word List button is not kept in a member, so it is known by its id
// alone.
void MyFrame::CreateWordListPage()
{
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = NewResultPage(resultsNotebook, WordListPage, pageSizer);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 0, wxALL, 5);
    auto* layoutSizer = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Layout"));
    row->Add(layoutSizer, 0, wxALIGN_CENTER_VERTICAL, 0);
    wxArrayString layouts;
    layouts.Add(_("Columns Left Aligned"));
    layouts.Add(_("Columns Right Aligned"));
    layouts.Add(_("Packed"));
    layouts.Add(_("One Column"));
    // Controls inside a static box sizer are made children of the box itself, not of the page, as
    // the toolkit advises. The same holds for the boxes on the Collocations and Cooccurrence
    // pages.
    wordListLayoutCombo = ReadOnlyCombo(layoutSizer->GetStaticBox(), WordListLayoutCombo,
                                        layouts);
    layoutSizer->Add(wordListLayoutCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wordListFrequenciesCheck = new wxCheckBox(layoutSizer->GetStaticBox(),
                                              WordListFrequenciesCheck, _("Frequencies"));
    wordListFrequenciesCheck->SetValue(true);
    layoutSizer->Add(wordListFrequenciesCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* radioPanel = new wxPanel(page, WordListRadioPanel, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL);
    row->Add(radioPanel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    auto* radioSizer = new wxBoxSizer(wxVERTICAL);
    radioPanel->SetSizer(radioSizer);
    // The group style and the separate panel tie "All" and "KeyWords" to each other and to no
    // other radio button. "All" is set at the start.
    wordListAllRadio = new wxRadioButton(radioPanel, WordListAllRadio, _("All"),
                                         wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    wordListAllRadio->SetValue(true);
    radioSizer->Add(wordListAllRadio, 0, wxALL, 2);
    wordListKeyWordsRadio = new wxRadioButton(radioPanel, WordListKeyWordsRadio, _("KeyWords"));
    wordListKeyWordsRadio->SetValue(false);
    radioSizer->Add(wordListKeyWordsRadio, 0, wxALL, 2);

    row->Add(new wxButton(page, WordListButton, _("Word List")), 0, wxGROW, 0);
    // Stops the scan of a filtered list (the only kind that reads the texts).
    wordListStopButton = new wxButton(page, WordListStopButton, _("Stop"));
    wordListStopButton->Disable();
    row->Add(wordListStopButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(titleRow, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    wordListTitle = new wxStaticText(page, wxID_STATIC, _("Word List:"));
    titleRow->Add(wordListTitle, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    wordListStatus = new wxStaticText(page, wxID_STATIC, wxEmptyString);
    titleRow->Add(wordListStatus, 1, wxALIGN_CENTER_VERTICAL, 0);

    // wxWANTS_CHARS asks for the keys that a window would otherwise use for moving between
    // controls, such as the arrows and Tab, so that OnWordListKey can receive them. The other
    // views leave it out, as CreateControls binds no key handler to them.
    wordListView = new wxHtmlWindow(page, WordListView, wxDefaultPosition, wxSize(100, 100),
                                    kViewStyle | wxWANTS_CHARS);
    wordListView->SetPage(wxEmptyString);
    pageSizer->Add(wordListView, 1, wxGROW | wxALL, 5);

    resultsNotebook->AddPage(page, _("Word List"), false);
}

// This page holds a second notebook with three pages of its own: word profile, project statistics
// and letter frequencies. Two local helpers build the parts that occur twice and pass the controls
// back through reference parameters into the members. CreateControls later colours and binds the
// letter grid controls, so both halves must be built here.
void MyFrame::CreateStatisticsPage()
{
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = NewResultPage(resultsNotebook, StatisticsPage, pageSizer);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    auto* radioPanel = new wxPanel(page, StatisticsRadioPanel, wxDefaultPosition,
                                   wxDefaultSize, wxTAB_TRAVERSAL);
    row->Add(radioPanel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* radioSizer = new wxBoxSizer(wxVERTICAL);
    radioPanel->SetSizer(radioSizer);
    statisticsAllRadio = new wxRadioButton(radioPanel, StatisticsAllRadio, _("All"));
    statisticsAllRadio->SetValue(true);
    radioSizer->Add(statisticsAllRadio, 0, wxALL, 2);
    statisticsKeyWordsRadio =
        new wxRadioButton(radioPanel, StatisticsKeyWordsRadio, _("KeyWords"));
    statisticsKeyWordsRadio->SetValue(false);
    radioSizer->Add(statisticsKeyWordsRadio, 0, wxALL, 2);
    row->Add(new wxButton(page, StatisticsButton, _("Statistics")), 0, wxGROW, 0);
    statisticsStopButton = new wxButton(page, StatisticsStopButton, _("Stop"));
    statisticsStopButton->Disable();
    row->Add(statisticsStopButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);

    // The inner notebook must exist before the helpers below are called, because textPage uses it
    // as the parent of its panels.
    statisticsNotebook = new wxNotebook(page, StatisticsNotebook);
    pageSizer->Add(statisticsNotebook, 1, wxGROW | wxALL, 5);

    // Word profile and project statistics: a title above a text.
    auto textPage = [this](int panelId, wxStaticText*& title, const wxString& label,
                           wxTextCtrl*& text, int textId) {
        auto* p = new wxPanel(statisticsNotebook, panelId, wxDefaultPosition, wxDefaultSize,
                              kPanelStyle);
        auto* s = new wxBoxSizer(wxVERTICAL);
        p->SetSizer(s);
        auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
        s->Add(titleRow, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
        // The parameter is a reference to a member, so this assignment sets wordProfileTitle or
        // projectStatisticsTitle, depending on the call.
        title = new wxStaticText(p, wxID_STATIC, label);
        titleRow->Add(title, 0, wxALIGN_CENTER_VERTICAL, 0);
        text = new wxTextCtrl(p, textId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
        s->Add(text, 1, wxGROW | wxALL, 5);
        return p;
    };
    // textPage runs first and returns the finished panel, which AddPage then makes a tab. By that
    // time the title and text members are already set.
    statisticsNotebook->AddPage(textPage(WordProfilePage, wordProfileTitle,
                                         _("Word Frequency Profile"), wordProfileText,
                                         WordProfileText),
                                _("Word Profile"), false);
    // The title starts empty here, unlike the fixed heading of the word profile, so it shows
    // nothing until other code sets it.
    statisticsNotebook->AddPage(textPage(ProjectStatisticsPage, projectStatisticsTitle,
                                         wxEmptyString, projectStatisticsText,
                                         ProjectStatisticsText),
                                _("Project Statistics"), false);

    auto* letters = new wxPanel(statisticsNotebook, LetterFrequenciesPage, wxDefaultPosition,
                                wxDefaultSize, kPanelStyle);
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    letters->SetSizer(halves);
    // One half: a heading with the details of the cell under the pointer,
    // above the grid.
    auto half = [&](int halfId, const wxString& heading, int detailId, wxButton*& button,
                    int buttonId, wxTextCtrl*& text, int textId, wxStaticBitmap*& bitmap,
                    wxGrid*& grid, int gridId, int columns) {
        // Each half is a panel with equal proportion in the row, so the letter and non-letter
        // grids split the page width evenly.
        auto* h = new wxPanel(letters, halfId, wxDefaultPosition, wxDefaultSize, kPanelStyle);
        halves->Add(h, 1, wxGROW | wxALL, 5);
        auto* s = new wxBoxSizer(wxVERTICAL);
        h->SetSizer(s);
        auto* headRow = new wxBoxSizer(wxHORIZONTAL);
        s->Add(headRow, 0, wxGROW, 0);
        headRow->Add(new wxStaticText(h, wxID_STATIC, heading), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* detail =
            new wxPanel(h, detailId, wxDefaultPosition, wxDefaultSize, kPanelStyle);
        // The details take the width left beside the heading. Within them the text box grows,
        // while the button and the picture keep their sizes.
        headRow->Add(detail, 1, wxGROW, 0);
        auto* ds = new wxBoxSizer(wxHORIZONTAL);
        detail->SetSizer(ds);
        button = new wxButton(detail, buttonId, wxEmptyString);
        ds->Add(button, 0, wxALIGN_CENTER_VERTICAL, 0);
        text = new wxTextCtrl(detail, textId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_READONLY);
        ds->Add(text, 1, wxGROW, 0);
        // The picture has a fixed size of 16 by 16, and its place is kept while it is hidden, so
        // the text box does not change width when it comes and goes.
        bitmap = new wxStaticBitmap(detail, wxID_STATIC,
                                    GetBitmapResource("bitmaps/lock_16x16.xpm"),
                                    wxDefaultPosition, wxSize(16, 16));
        ds->Add(bitmap, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 0);
        grid = new wxGrid(h, gridId, wxDefaultPosition, wxSize(-1, 150),
                          wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
        grid->SetDefaultColSize(-1);
        grid->SetDefaultRowSize(-1);
        grid->SetColLabelSize(-1);
        grid->SetRowLabelSize(-1);
        // Both grids have 256 rows, numbered from 0 to 255, and differ only in their columns: four
        // for letters and two for the rest. CreateGrid may be called once for a grid. The
        // selection mode lets single cells be chosen instead of whole rows or columns.
        grid->CreateGrid(256, columns, wxGrid::wxGridSelectCells);
        s->Add(grid, 1, wxGROW, 0);
    };
    // The lambda captures local variables by reference, which is sound because it is called only
    // inside this method.
    half(LettersHalf, _("Letter Usage"), LettersDetailPanel, lettersGridButton,
         LettersGridButton, lettersGridText, LettersGridText, lettersGridBitmap, lettersGrid,
         LettersGrid, 4);
    half(OthersHalf, _("Non-Letter Usage"), OthersDetailPanel, othersGridButton,
         OthersGridButton, othersGridText, OthersGridText, othersGridBitmap, othersGrid,
         OthersGrid, 2);
    statisticsNotebook->AddPage(letters, _("Letter Frequencies"), false);

    resultsNotebook->AddPage(page, _("Statistics"), false);
}

// One row holds the context sizes, the constraints and the run column; the title line and the view
// follow below. The last two parts come from the helpers shared with the Cooccurrence page, so a
// change to those helpers alters both pages.
void MyFrame::CreateCollocationsPage()
{
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = NewResultPage(resultsNotebook, CollocationsPage, pageSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 0, wxALL, 5);
    const int group = wxALIGN_CENTER_VERTICAL | wxALL;

    // Context sizes around the key word
    auto* contextSizer = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Context"));
    contextBox = contextSizer->GetStaticBox();
    row->Add(contextSizer, 0, group, 5);
    // Sets a label above a number box that starts at 4 and goes from 0 to 100. The box is stored
    // in the member passed by reference.
    auto spinColumn = [&](const wxString& label, wxSpinCtrl*& spin, int id) {
        auto* col = new wxBoxSizer(wxVERTICAL);
        col->Add(new wxStaticText(contextBox, wxID_STATIC, label), 0,
                 wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 3);
        spin = Spin(contextBox, id, 100);
        col->Add(spin, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
        contextSizer->Add(col, 0, wxALIGN_CENTER_VERTICAL, 0);
    };
    // The order of these additions mirrors the text itself: left context, the key word, right
    // context.
    spinColumn(_("Left Context"), leftContextSpin, LeftContextSpin);
    auto* keyWord = new wxStaticText(contextBox, wxID_STATIC, _("Key Word"), wxDefaultPosition,
                                     wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    // Tahoma is a preference; where it isn't installed, the toolkit picks another face of the
    // swiss family.
    keyWord->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                            false, "Tahoma"));
    contextSizer->Add(keyWord, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    spinColumn(_("Right Context"), rightContextSpin, RightContextSpin);

    // Constraints
    auto* constraints = new wxStaticBoxSizer(wxVERTICAL, page, _("Constraints"));
    wxStaticBox* cbox = constraints->GetStaticBox();
    row->Add(constraints, 0, group, 5);
    auto* radioRow = new wxBoxSizer(wxHORIZONTAL);
    constraints->Add(radioRow, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    collocationsAllRadio = new wxRadioButton(cbox, CollocationsAllRadio, _("All"));
    collocationsAllRadio->SetValue(true);
    radioRow->Add(collocationsAllRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    collocationsKeyWordsRadio =
        new wxRadioButton(cbox, CollocationsKeyWordsRadio, _("KeyWords"));
    collocationsKeyWordsRadio->SetValue(false);
    radioRow->Add(collocationsKeyWordsRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* freqRow = new wxBoxSizer(wxHORIZONTAL);
    constraints->Add(freqRow, 0, wxGROW, 0);
    freqRow->Add(new wxStaticText(cbox, wxID_STATIC, _("Lowest Pair Frequency:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // The limit is 10000 here, and the start value of 4 comes from Spin.
    lowestPairFrequencySpin = Spin(cbox, LowestPairFrequencySpin, 10000);
    freqRow->Add(lowestPairFrequencySpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* styleRow = new wxBoxSizer(wxHORIZONTAL);
    constraints->Add(styleRow, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    const wxString styles[] = {_("&Condensed"), _("&Citations")};
    // One row is asked for, so the two styles stand side by side. The count of 2 must match the
    // length of the styles array.
    presentationStyleRadioBox =
        new wxRadioBox(cbox, PresentationStyleRadioBox, _("Style of Presentation"),
                       wxDefaultPosition, wxDefaultSize, 2, styles, 1, wxRA_SPECIFY_ROWS);
    presentationStyleRadioBox->SetSelection(0);
    styleRow->Add(presentationStyleRadioBox, 0, wxALIGN_CENTER_VERTICAL, 0);
    withRepetitionsCheck = new wxCheckBox(cbox, WithRepetitionsCheck, _("With Repetitions"));
    withRepetitionsCheck->SetValue(true);
    styleRow->Add(withRepetitionsCheck, 0, wxALIGN_CENTER_VERTICAL, 0);
    // Both controls are hidden after their values are set. They still exist and can be read: the
    // first style, Condensed, and repetitions on. A hidden item takes no space in the row.
    presentationStyleRadioBox->Hide();
    withRepetitionsCheck->Hide();

    // Run, Stop and progress
    AddRunColumn(page, row, group, DiscoverCollocationsButton, _("Discover Collocations"),
                 CollocationsStopButton, collocationsStopButton, collocationsProgressText,
                 CollocationsGauge, collocationsGauge);
    AddTitleAndView(page, pageSizer, _("Collocations:"), collocationsTitle, collocationsStatus,
                    CollocationsView, collocationsView);

    resultsNotebook->AddPage(page, _("Collocations"), false);
}

// Laid out like the Collocations page, but with a pair of words and the gap between them in place
// of the contexts and constraints. The two word boxes get their focus handlers in CreateControls,
// after this method has set them.
void MyFrame::CreateCooccurrencePage()
{
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = NewResultPage(resultsNotebook, CooccurrencePage, pageSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(row, 0, wxALL, 5);
    const int group = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* pairSizer =
        new wxStaticBoxSizer(wxHORIZONTAL, page, _("Collocate this pair of words"));
    cooccurrenceBox = pairSizer->GetStaticBox();
    row->Add(pairSizer, 0, group, 5);
    // The text box goes into the member passed by reference. The lambda also places its column in
    // the row, so the order of the calls decides what stands left and right.
    auto wordColumn = [&](const wxString& label, wxTextCtrl*& text, int id) {
        auto* col = new wxBoxSizer(wxVERTICAL);
        col->Add(new wxStaticText(cooccurrenceBox, wxID_STATIC, label), 0,
                 wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 3);
        text = new wxTextCtrl(cooccurrenceBox, id, wxEmptyString, wxDefaultPosition,
                              wxSize(100, -1));
        col->Add(text, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
        pairSizer->Add(col, 0, wxALIGN_CENTER_VERTICAL, 0);
    };
    wordColumn(_("First Word"), firstWordText, FirstWordText);
    // The gap box is a child of the outer box, since it is nested inside that box's sizer. Being
    // added between the two word columns, it stands between them on screen.
    auto* gapSizer = new wxStaticBoxSizer(wxHORIZONTAL, cooccurrenceBox, _("Word Gap"));
    wxStaticBox* gapBox = gapSizer->GetStaticBox();
    pairSizer->Add(gapSizer, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // "Upto" and "Equals" have the gap box to themselves as their parent, so they form a pair.
    // "Upto" is set at the start.
    wordGapUptoRadio = new wxRadioButton(gapBox, WordGapUptoRadio, _("Upto"));
    wordGapUptoRadio->SetValue(true);
    gapSizer->Add(wordGapUptoRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    wordGapEqualsRadio = new wxRadioButton(gapBox, WordGapEqualsRadio, _("Equals"));
    wordGapEqualsRadio->SetValue(false);
    gapSizer->Add(wordGapEqualsRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // The gap runs from 0 to 10, starting at 4.
    wordGapSpin = Spin(gapBox, WordGapSpin, 10);
    gapSizer->Add(wordGapSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    wordColumn(_("Second Word"), secondWordText, SecondWordText);

    AddRunColumn(page, row, group, FindCooccurrencesButton, _("Find Co-occurrences"),
                 CooccurrenceStopButton, cooccurrenceStopButton, cooccurrenceProgressText,
                 CooccurrenceGauge, cooccurrenceGauge);
    AddTitleAndView(page, pageSizer, _("Co-occurrences:"), cooccurrenceTitle,
                    cooccurrenceStatus, CooccurrenceView, cooccurrenceView);

    resultsNotebook->AddPage(page, _("Cooccurrence"), false);
}

// Gives each of the five result tabs an equal share of the width, less 12 pixels. A width of 1000
// gives 1000 / 5 - 12 = 188. The division drops the remainder, so 1004 gives the same.
wxSize MyFrame::TabSizeForWidth(int width)
{
    wxClientDC dc(this);
    // The text is measured in the frame's own font, so the tab height follows a change of font.
    // The letter serves for its height only; its width w is not used.
    dc.SetFont(GetFont());
    wxCoord w = 0, h = 0, descent = 0, leading = 0;
    dc.GetTextExtent("M", &w, &h, &descent, &leading);
    return wxSize(width / 5 - 12, h + descent + leading);
}

// Size events can arrive before CreateControls has made the notebook, hence the test.
void MyFrame::OnSize(wxSizeEvent& event)
{
    if (resultsNotebook)
        wxcompat::SetNotebookTabSize(resultsNotebook,
                                      TabSizeForWidth(event.GetSize().GetWidth()));
    // Skipping lets the frame's own size handling run as well, which fits the main panel to the
    // new size.
    event.Skip();
}
