// The main window: menus, tool bar, result tabs, command routing. Its state
// and the operations that need no display live in MyFrameCore.
#pragma once

#include <wx/frame.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

#include "core/myframecore.h"

class wxFileHistory;
class wxHtmlEasyPrinting;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxSlider;
class wxGauge;
class wxButton;
class wxBitmapButton;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxRadioBox;
class wxGrid;
class wxStatusBar;
class wxToolBar;
class wxTextCtrl;
class wxStaticText;
class wxStaticLine;
class wxStaticBitmap;
class wxStaticBox;
class wxNotebook;
class wxSpinCtrl;
class wxSpinEvent;
class wxHtmlWindow;
class wxHtmlCellEvent;
class wxGridEvent;

// The concordance builders as the run commands call them: the window's own
// calls the engine's line and KWIC builders; tests may put another in.
class ConcordanceBuilders {
public:
    virtual ~ConcordanceBuilders() = default;
    virtual void lineConcordance(MyFrameCore& frame, const wxString& kind, const wxString& method,
                                 wxArrayString headwords, Int64Array orderNumbers,
                                 bool vocabulary, bool index, int32_t& citations, bool progress);
    virtual void kwicConcordance(MyFrameCore& frame, wxXmlDocument* document,
                                 const wxString& kind, const wxString& method,
                                 wxArrayString headwords, Int64Array orderNumbers,
                                 bool vocabulary, bool index, int32_t& citations, bool progress);
};

// Chooses files for the file commands; tests replace it (file dialogs do
// not report the chosen path under a testing hook).
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An empty result means Cancel.
    virtual wxString Choose(wxWindow* parent, const wxString& folder, const wxString& wildcard,
                            long style);
    // The file name a save dialog proposes; set by the caller around Choose.
    wxString defaultName;
    // The dialog's message (empty: "Choose a file") and whether the file-type
    // system option is set first; set by the caller around Choose.
    wxString title;
    bool setTypesOption = true;
    // The filter the dialog starts with, and after OK the one chosen.
    int filterIndex = 0;
};

class wxHtmlLinkEvent;
class MyFrame : public wxFrame,
                public MyFrameCore,
                public EngineHost,
                public ResultViewHost,
                public TextMeasurer,
                public PageSetupSource {
    wxDECLARE_DYNAMIC_CLASS(MyFrame);
    wxDECLARE_EVENT_TABLE();

public:
    MyFrame();
    MyFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
            const wxSize& size, long style);
    ~MyFrame() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void Init2();
    void CreateControls();
    void CloseDown();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips();

    // The static routing table, for the tests that check it entry by entry.
    static const wxEventTable& RoutingTable() { return sm_eventTable; }

    // Enables or disables the commands that need a project.
    void MyEnable(bool enable);
    // Resets the project's working data and every view.
    void CleanUp();
    // Opens a project file, or starts a new project around a plain text.
    // False only when a project file could not be loaded; the project and
    // views before it then stay as they were.
    bool OpenTvlProject(const wxString& path, const wxString& encodingName);
    // Opens a file chosen by a command with `folder` as the base folder; the
    // base folder goes back to what it was unless a project became current.
    void OpenWithBaseFolder(const wxString& path, const wxString& folder);
    void OnOpenDocumentsClick(wxCommandEvent& event);
    // The project editor's roads (myframe_project.cpp): a new project, made
    // empty or around one text; the current project viewed or edited; a
    // version-4 project converted and edited. True when the editor ended
    // with OK.
    bool NewProjectInEditor(const wxString& caption, const wxString& textPath,
                            const wxString& encodingName);
    void ViewEditProject(const wxString& title, bool editable);
    void ImportTvl4(const wxString& path);
    // Runs a script file as Tools > Run does after its file choice: the
    // user's settings kept, the run on the defaults, the settings back.
    void RunScript(const wxString& path);
    // Loads a project file into the current project (the project-file
    // loading); false when the file is not a valid project.
    bool LoadProjectFile(const wxString& path);
    // The window's steps after a project file was read (vocabulary box,
    // zoom, reference codes, scanner build, project font).
    void InstallLoadSteps();

    // Concordance runs.
    void DoOnLine();
    void DoOnKwic();
    // The Word List run: the tab's choices, then the engine's BuildWordList.
    void DoOnWordList();
    // The Collocations run with the Collocations tab's spans, node words,
    // lowest pair frequency and style.
    void DoCollocations();
    // True while a run is under way; a second one is refused meanwhile.
    bool RunInProgress() const { return runInProgress; }
    // During a script run the user's commands are refused (the script drives
    // the window): the menu bar and tool bar are greyed and the commands of
    // the window's controls do nothing, but for the Stop buttons, Help and
    // Exit.
    bool TryBefore(wxEvent& event) override;
    void LockCommandsForScript(bool lock);
    // Words of a text as the scanner reads them (word symbols only).
    void WordsOfText(const wxString& text, wxArrayString& words);
    void CopyToClipBoard(wxCommandEvent& event);
    // The result page file for preview and printing (the save dispatcher's
    // print form); false when there is nothing to render.
    bool RenderPrintPage(const wxString& path);

    // Statistics tab: the run command; the pages and grids of a statistics
    // run over the frequencies given; the letter grids from the letter maps.
    // The two cell-entry handlers show an entered symbol's code points; they
    // are offered for binding to the grids' cell-selection events.
    void DoOnStatistics();
    void DoStatisticsView(const Int64Array& frequencies, StatisticsBasis basis);
    void DoStatisticsLetterGridLoad();
    void OnEnterGrid1(wxGridEvent& event);
    void OnEnterGrid(wxGridEvent& event);

    // Zoom and fonts.
    void myslider(int32_t n);
    void SetFontInclChildren2(wxWindow* w, bool recurse);
    // Grows the window to the size its controls need at the current zoom,
    // within the screen.
    void FitToZoom();
    void SetFontInclChildren(wxWindow* w, const wxFont& font);
    void Setfont1();
    void SetFFontc(const wxFont& font);
    void SetFFonts(const wxFont& font);
    // State of the Concordance tab's key controls.
    void Set1(int32_t state);
    void Set2(bool enable);
    void frmdoOk(bool ok);
    void ViewLog();
    // The About box's text.
    wxString AboutText();
    // The method word of the keyword panel's first selected method button
    // ("prefix" when none is).
    wxString FindCode() const;
    void GetKeyPanelEntry(wxString& kind, wxString& method, wxString& value) const override;
    // The five key-word controls take the colour (red: only part of the
    // vocabulary is chosen).
    void SetKeyWordsColour(const wxColour& colour);
    // The result tabs' size for a frame of the given width: a fifth of it,
    // less a margin, and the height of a line of the frame's font.
    wxSize TabSizeForWidth(int width);

    // Start-up helpers of the application object.
    void DeselectKeyWordsRadio();

    // --- handlers routed by the event table ---------------------------------
    void OnCloseWindow(wxCloseEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSliderUpdated(wxCommandEvent& event);
    // File menu
    void OnNewClick(wxCommandEvent& event);
    void OnOpenClick(wxCommandEvent& event);
    void OnSaveClick(wxCommandEvent& event);
    void OnPrintSetupClick(wxCommandEvent& event);
    void OnPreviewClick(wxCommandEvent& event);
    void OnPrintClick(wxCommandEvent& event);
    void OnExitClick(wxCommandEvent& event);
    void OnMRUClick(wxCommandEvent& event);
    // View menu
    void OnViewProjectClick(wxCommandEvent& event);
    void OnViewKeyWordsClick(wxCommandEvent& event);
    void OnViewtextClick(wxCommandEvent& event);
    void OnViewlogClick(wxCommandEvent& event);
    void OnViewKeyPadClick(wxCommandEvent& event);
    // Tools menu
    void OnToolsStoplistClick(wxCommandEvent& event);
    void OnToolsImportClick(wxCommandEvent& event);
    void OnToolsExportClick(wxCommandEvent& event);
    void OnToolsClearClick(wxCommandEvent& event);
    void OnToolsOptionsClick(wxCommandEvent& event);
    void OnExamplesClick(wxCommandEvent& event);
    void OnMakewebsiteClick(wxCommandEvent& event);
    void OnProjecteditClick(wxCommandEvent& event);
    void OnImporttvl4Click(wxCommandEvent& event);
    void OnToolsRunClick(wxCommandEvent& event);
    // Help menu
    void OnHelpContentsClick(wxCommandEvent& event);
    void OnHelpSearchClick(wxCommandEvent& event);
    void OnHelpCopyrightClick(wxCommandEvent& event);
    void OnHelpWebSiteClick(wxCommandEvent& event);
    void OnHelpUpdatesMENUITEMClick(wxCommandEvent& event);
    void OnHelpAboutClick(wxCommandEvent& event);
    // Keyword panel and result pages
    void OnButton8Click(wxCommandEvent& event);
    void OnCheckbox11Click(wxCommandEvent& event);
    void OnButton20Click(wxCommandEvent& event);
    void OnCheckbox2Click(wxCommandEvent& event);
    void OnRadiobutton0Selected(wxCommandEvent& event);
    void OnRadiobutton3Selected(wxCommandEvent& event);
    void OnBitmapbuttonClick(wxCommandEvent& event);
    void OnCheckbox3Click(wxCommandEvent& event);
    void OnRadiobutton4Selected(wxCommandEvent& event);
    void OnRadiobutton5Selected(wxCommandEvent& event);
    void OnRadiobutton6Selected(wxCommandEvent& event);
    void OnRadiobutton11Selected(wxCommandEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    void OnButton4Click(wxCommandEvent& event);
    void OnButton2Click(wxCommandEvent& event);
    void OnRadiobutton1Selected(wxCommandEvent& event);
    void OnRadiobutton2Selected(wxCommandEvent& event);
    void OnHtmlwindow1CellClicked(wxHtmlCellEvent& event);
    void OnButton3Click(wxCommandEvent& event);
    void OnRichtextctrl1CellClicked(wxHtmlCellEvent& event);
    void OnButton5Click(wxCommandEvent& event);
    void OnSpinctrl2Updated(wxSpinEvent& event);
    void OnSpinctrl1Updated(wxSpinEvent& event);
    void OnCollAllRadiobuttonSelected(wxCommandEvent& event);
    void OnCollKeywordsRadiobuttonSelected(wxCommandEvent& event);
    void OnButton9Click(wxCommandEvent& event);
    void OnCollStopButton1Click(wxCommandEvent& event);
    void OnHtmlwindowCellClicked(wxHtmlCellEvent& event);
    void OnButton10Click(wxCommandEvent& event);
    void OnCoocStopButtonClick(wxCommandEvent& event);
    // The Stop buttons of the Word List and Statistics tabs.
    void OnScanStopClick(wxCommandEvent& event);
    void OnHtmlwindow2CellClicked(wxHtmlCellEvent& event);
    // Bound to single controls when the window is built
    void OnSetFocusCombo(wxFocusEvent& event);
    void OnSetFocus4(wxFocusEvent& event);
    void OnSetFocusctrl6(wxFocusEvent& event);
    void OnSetFocusctrl7(wxFocusEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // A link of the concordance page: another page of the result.
    void OnConcordanceLink(wxHtmlLinkEvent& event);
    // A link of the word-list page: another page of the list.
    void OnWordListLink(wxHtmlLinkEvent& event);
    // Page Up and Down, Ctrl+Home and Ctrl+End in the word-list view: they
    // scroll the page and, at its ends, turn to the page before or after.
    void OnWordListKey(wxKeyEvent& event);
    void OnMouseA(wxMouseEvent& event);
    void OnMouse1A(wxMouseEvent& event);

    void heapfail(int32_t where);

    // ResultViewHost
    bool KeysTableChecked() override;
    bool ConcordanceKeyWordsSelected() override;
    bool ConcordanceAllSelected() override;
    bool IndexSelected() override;
    int LowestPairFrequency() override;
    int SelectedResultTab() override;
    int SelectedStatisticsPage() override;
    wxString WordListLayout() override;
    bool WordListFrequencies() override;
    int CollocationStyle() override;
    bool WordGapEquals() override;
    void ShowPageFile(ResultTab tab, const wxString& path, const wxString& normalFace,
                      const wxString& fixedFace, bool clearFirst) override;
    void SetSummary(ResultTab tab, const wxString& text) override;
    void HideConcordanceGauge() override;
    void DisableConcordanceStopButton() override;
    void EnableStopButton(ResultTab tab, bool enable) override;
    void EnableRunChoices(ResultTab tab, bool enable) override;
    int ZoomSliderValue() override;
    void ApplyZoomToMainWindow() override;
    // TextMeasurer
    TextExtent Measure(const FontDesc& font, const wxString& text) override;
    // PageSetupSource
    PageSetupInfo GetPageSetup() override;
    // Keys table label
    void KeysTableLabelChanged(const wxString& label) override;

    // EngineHost
    void YieldToUser() override;
    void ShowMessage(const wxString& text) override;
    bool AskYesNo(const wxString& text) override;
    void SetProgress(ProgressPanel panel, int value, int range) override;
    void SetProgressText(ProgressPanel panel, const wxString& text) override;
    void SetStatusText(const wxString& text, int field) override;
    void SetBusy(bool busy) override;
    void ShowVocabularySummary(const wxString& summary) override;

    // --- window state ------------------------------------------------------
    wxFileHistory* fileHistory = nullptr;
    // The builders the run commands call, and the file chooser of the file
    // commands; tests may replace them (not owned when replaced).
    ConcordanceBuilders* concordanceBuilders = nullptr;
    FileChooser* fileChooser = nullptr;
    // Opens a web address in the system's browser; tests replace it.
    std::function<void(const wxString&)> openWebPage;
    bool runInProgress = false;
    wxHtmlEasyPrinting* htmlPrinter = nullptr;
    wxColour backgroundColour;
    wxFont letterGridFont;

    // Child windows (not owned; the toolkit destroys them with the frame).
    // Bars, menus and the keyword panel
    wxMenuBar* menuBar = nullptr;
    wxMenu* fileMenu = nullptr;
    wxMenu* viewMenu = nullptr;
    wxMenu* toolsMenu = nullptr;
    wxMenu* helpMenu = nullptr;
    wxToolBar* toolBar = nullptr;
    wxSlider* zoomSlider = nullptr;
    wxPanel* mainPanel = nullptr;
    wxButton* keyWordsButton = nullptr;
    wxTextCtrl* vocabularyText = nullptr;
    wxComboBox* sortOrderCombo = nullptr;
    wxCheckBox* invertCheck = nullptr;
    wxStaticLine* keywordPanelLine = nullptr;
    wxCheckBox* filterReferencesCheck = nullptr;
    wxButton* filterReferencesButton = nullptr;
    wxNotebook* resultsNotebook = nullptr;
    // Concordance page
    wxCheckBox* exactCheck = nullptr;
    wxComboBox* keyKindCombo = nullptr;
    wxRadioButton* concordanceAllRadio = nullptr;
    wxRadioButton* concordanceKeyWordsRadio = nullptr;
    wxTextCtrl* keyText = nullptr;
    wxBitmapButton* keysTableButton = nullptr;
    wxBitmapButton* keysTableLockButton = nullptr;
    wxStaticText* keysTableLabel = nullptr;
    wxCheckBox* keysTableCheck = nullptr;
    wxRadioButton* prefixRadio = nullptr;
    wxRadioButton* suffixRadio = nullptr;
    wxRadioButton* wordRadio = nullptr;
    wxRadioButton* anywhereRadio = nullptr;
    wxStaticText* concordanceTitle = nullptr;
    wxStaticText* concordanceStatus = nullptr;
    wxTextCtrl* referenceCodesText = nullptr;
    wxComboBox* kwicOrderCombo = nullptr;
    wxButton* kwicButton = nullptr;
    wxComboBox* lineOrderCombo = nullptr;
    wxButton* lineButton = nullptr;
    wxButton* concordanceStopButton = nullptr;
    wxStaticText* concordanceProgressText = nullptr;
    wxGauge* concordanceGauge = nullptr;
    wxRadioButton* indexRadio = nullptr;
    wxRadioButton* concordanceRadio = nullptr;
    wxHtmlWindow* concordanceView = nullptr;
    // Word List page
    wxComboBox* wordListLayoutCombo = nullptr;
    wxCheckBox* wordListFrequenciesCheck = nullptr;
    wxRadioButton* wordListAllRadio = nullptr;
    wxRadioButton* wordListKeyWordsRadio = nullptr;
    wxStaticText* wordListTitle = nullptr;
    wxStaticText* wordListStatus = nullptr;
    // Stops a filtered scan of the vocabulary; enabled while one runs.
    wxButton* wordListStopButton = nullptr;
    wxHtmlWindow* wordListView = nullptr;
    // Statistics page
    wxRadioButton* statisticsAllRadio = nullptr;
    wxRadioButton* statisticsKeyWordsRadio = nullptr;
    wxButton* statisticsStopButton = nullptr;
    wxNotebook* statisticsNotebook = nullptr;
    wxStaticText* wordProfileTitle = nullptr;
    wxTextCtrl* wordProfileText = nullptr;
    wxStaticText* projectStatisticsTitle = nullptr;
    wxTextCtrl* projectStatisticsText = nullptr;
    wxButton* lettersGridButton = nullptr;
    wxTextCtrl* lettersGridText = nullptr;
    wxStaticBitmap* lettersGridBitmap = nullptr;
    wxGrid* lettersGrid = nullptr;
    wxButton* othersGridButton = nullptr;
    wxTextCtrl* othersGridText = nullptr;
    wxStaticBitmap* othersGridBitmap = nullptr;
    wxGrid* othersGrid = nullptr;
    // Collocations page
    wxStaticBox* contextBox = nullptr;
    wxSpinCtrl* leftContextSpin = nullptr;
    wxSpinCtrl* rightContextSpin = nullptr;
    wxRadioButton* collocationsAllRadio = nullptr;
    wxRadioButton* collocationsKeyWordsRadio = nullptr;
    wxSpinCtrl* lowestPairFrequencySpin = nullptr;
    wxRadioBox* presentationStyleRadioBox = nullptr;
    wxCheckBox* withRepetitionsCheck = nullptr;
    wxButton* collocationsStopButton = nullptr;
    wxStaticText* collocationsProgressText = nullptr;
    wxGauge* collocationsGauge = nullptr;
    wxStaticText* collocationsTitle = nullptr;
    wxStaticText* collocationsStatus = nullptr;
    wxHtmlWindow* collocationsView = nullptr;
    // Cooccurrence page
    wxStaticBox* cooccurrenceBox = nullptr;
    wxTextCtrl* firstWordText = nullptr;
    wxRadioButton* wordGapUptoRadio = nullptr;
    wxRadioButton* wordGapEqualsRadio = nullptr;
    wxSpinCtrl* wordGapSpin = nullptr;
    wxTextCtrl* secondWordText = nullptr;
    wxButton* cooccurrenceStopButton = nullptr;
    wxStaticText* cooccurrenceProgressText = nullptr;
    wxGauge* cooccurrenceGauge = nullptr;
    wxStaticText* cooccurrenceTitle = nullptr;
    wxStaticText* cooccurrenceStatus = nullptr;
    wxHtmlWindow* cooccurrenceView = nullptr;

private:
    void CreateConcordancePage();
    void CreateWordListPage();
    void CreateStatisticsPage();
    void CreateCollocationsPage();
    void CreateCooccurrencePage();
    void ReplaceKeyPadTool();
    bool IsDarkIcons() const;
    void FitToZoomNow();

    int m_busyDepth = 0;
    ConcordanceBuilders m_engineBuilders;
    FileChooser m_dialogChooser;
    void ConcordanceRun(bool kwic);
    // Gives the window the place and size it had when it last closed.
    void RestoreGeometry();
    // Counts the openings that made a project current.
    unsigned m_projectsMadeCurrent = 0;
    // Width of the sort-order box at the normal font size.
    int sortOrderNarrowWidth = 0;
    // A close asked for while a run or a script was under way: the run was
    // told to stop, and the timer closes the window once it has ended.
    bool m_closeAfterRun = false;
    std::unique_ptr<wxTimer> m_closeWaiter;
    void CloseWhenRunEnds(wxTimerEvent& event);
};
