// The main window as built: menus, tool bar, keyword panel, the five result
// pages, their start-up state, the routing table, enabling and zoom.
#include "support/guitest.h"

#include <wx/bmpbuttn.h>
#include <wx/config.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stockitem.h>
#include <wx/toolbar.h>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "support/testenv.h"

namespace {

// Fixture for the tests below: SetUp builds a fresh main window over a configuration scope of its
// own, and TearDown undoes this in reverse. GoogleTest makes a new fixture object for each test,
// so widget states changed by one test do not reach the next. State kept in the application object
// does outlive a test and has to be put back by hand.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order counts. The configuration object is fetched only once the scope exists, and
        // the window is created only after the application has its store, because the window reads
        // stored options such as the zoom step while it is being built.
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        f = wxGetApp().CreateMainWindow();
    }
    void TearDown() override
    {
        // The application object lives on between tests, so a base font set by a zoom test would
        // carry over to the next window. An empty wxFont is not a valid font and stands for "not
        // set".
        wxGetApp().baseFont = wxFont();
        // The pointer is still null when SetUp did not get as far as creating the window.
        // Close(true) tells the close handler that it may not veto, and the pump then lets the
        // toolkit carry out the delayed deletion while the configuration store is still in place.
        if (f) {
            f->Close(true);
            tvltest::Pump(20);
        }
        // Cleared before the scope object goes, so that the application is not left with a pointer
        // to a store whose scope has ended.
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    // Not deleted here: the toolkit owns top-level windows and frees them after Close.
    MyFrame* f = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

// One expected menu entry. The label is the full item text, with the mnemonic mark and, after a
// tab, the accelerator. Separator rows leave both texts null, and these are not compared.
struct MenuRow {
    int id; // 0: separator
    const char* label;
    const char* help;
};

// Walks the menu and the expected rows in step, so a missing, extra or swapped item shows up at
// its position. A failed ASSERT here leaves just this helper: the calling test goes on with its
// next menu.
void ExpectMenu(wxMenu* menu, const std::vector<MenuRow>& rows)
{
    ASSERT_TRUE(menu);
    const wxMenuItemList& items = menu->GetMenuItems();
    // Has to be an ASSERT, since the loop indexes rows by a running counter without a bound check;
    // a menu longer than the table would read past its end.
    ASSERT_EQ(items.size(), rows.size());
    size_t i = 0;
    for (wxMenuItem* item : items) {
        const MenuRow& r = rows[i++];
        // The label is null for separators, so a fixed word names them in the failure message.
        SCOPED_TRACE(r.label ? r.label : "separator");
        if (r.id == 0) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(item->GetId(), r.id);
        // Holds for the View entries too: they are plain commands, not check or radio items that
        // would show a tick.
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        // GetItemLabel returns the text with "&" and the tab part, so a changed mnemonic or
        // shortcut fails here as well; GetItemLabelText would strip both.
        EXPECT_EQ(item->GetItemLabel(), wxString(r.label));
        // Standard commands without a help string get the toolkit's own.
        if (!wxIsStockID(r.id))
            EXPECT_EQ(item->GetHelp(), wxString(r.help));
    }
}

} // namespace

TEST_F(LayoutTest, MenusHoldTheirItemsInOrder)
{
    wxMenuBar* mb = f->GetMenuBar();
    // The menuBar member and the bar attached to the frame must be one object, because other code
    // reaches the menus through the member.
    ASSERT_EQ(mb, f->menuBar);
    // Guards the loop below, which indexes four titles and four menus, and fixes the positions
    // that the start-up test relies on: 0 File, 1 View, 2 Tools, 3 Help.
    ASSERT_EQ(mb->GetMenuCount(), 4u);
    const char* titles[] = {"&File", "&View", "&Tools", "&Help"};
    wxMenu* menus[] = {f->fileMenu, f->viewMenu, f->toolsMenu, f->helpMenu};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mb->GetMenuLabel(i), titles[i]);
        EXPECT_EQ(mb->GetMenu(i), menus[i]);
    }
    // The stock entries are given with explicit labels because the application sets its own text,
    // for instance "Print_Set&up". Their help strings are left empty in the rows and are not
    // compared, as ExpectMenu skips help for stock identifiers.
    ExpectMenu(f->fileMenu, {{wxID_NEW, "&New\tCtrl-N", ""},
                             {wxID_OPEN, "&Open\tCtrl-O", ""},
                             {0, nullptr, nullptr},
                             {wxID_SAVE, "&Save\tCtrl-S", ""},
                             {0, nullptr, nullptr},
                             {wxID_PRINT_SETUP, "Print_Set&up\tCtrl-U", ""},
                             {wxID_PREVIEW, "&Preview\tCtrl-P", ""},
                             {wxID_PRINT, "P&rint\tCtrl-R", ""},
                             {0, nullptr, nullptr},
                             {wxID_EXIT, "E&xit\tCtrl-X", ""}});
    // Identifiers are written as numbers on purpose of the check: a constant that is renumbered in
    // ids.h then fails here, even though the menu and the constant still agree with each other. An
    // empty help string is a real expectation for these rows, so 10032 must have none.
    ExpectMenu(f->viewMenu, {{10029, "Project", "Project"},
                             {13170, "&KeyWords", "Keywords"},
                             {10032, "KeyPad", ""},
                             {10024, "Text", "Show the texts used in the project"},
                             {10013, "Log", ""}});
    // Twelve rows, two of them separators. An entry added to this menu needs a row at the same
    // position here, and one in the routing test as well, which looks up each item's identifier
    // among the menu routes.
    ExpectMenu(f->toolsMenu, {{10033, "Apply a Stop List", ""},
                              {0, nullptr, nullptr},
                              {10034, "Import Keys Table", ""},
                              {10035, "Export Keys Table", ""},
                              {10036, "Clear Keys Table", ""},
                              {0, nullptr, nullptr},
                              {10038, "Options", ""},
                              {10031, "Copy Examples", ""},
                              {10001, "Build Website", ""},
                              {10019, "Edit Project", ""},
                              {10030, "Import TVL4project", ""},
                              {10004, "Run", ""}});
    ExpectMenu(f->helpMenu, {{10039, "Contents\tF1", ""},
                             {10040, "Search For Help On...", ""},
                             {10041, "Copyright and Legals", ""},
                             {0, nullptr, nullptr},
                             {10042, "TVL Web Site", ""},
                             {10094, "Check for updates", ""},
                             {0, nullptr, nullptr},
                             {wxID_ABOUT, "&About Tarnvell...\tCtrl-A", ""}});
}

TEST_F(LayoutTest, ToolBarHoldsToolsSeparatorsAndTheZoomSlider)
{
    // The frame's attached tool bar must be the object held in the member, as with the menu bar.
    wxToolBar* tb = f->GetToolBar();
    ASSERT_EQ(tb, f->toolBar);
    EXPECT_EQ(tb->GetId(), 10088);
    EXPECT_TRUE(tb->HasFlag(wxTB_FLAT));
    EXPECT_TRUE(tb->HasFlag(wxTB_HORIZONTAL));
    // 0 separator, -1 the slider control
    const int order[] = {wxID_NEW, wxID_OPEN, wxID_SAVE, 0, wxID_PRINT, 0, 10032, 0, -1};
    // Guards the loop: nine positions, with separators and the slider counting as tools.
    // GetToolByPos is then called with 0 to 8 only.
    ASSERT_EQ(tb->GetToolsCount(), 9u);
    // The table is read by position. For example, i = 3 meets 0 and must be a separator, i = 6
    // meets 10032 and must be a normal tool, and i = 8 meets -1 and must be the control that holds
    // the zoom slider.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const wxToolBarToolBase* t = tb->GetToolByPos(i);
        ASSERT_TRUE(t);
        if (order[i] == 0) {
            EXPECT_TRUE(t->IsSeparator());
        } else if (order[i] == -1) {
            // IsControl is asserted first because GetControl may be called only on a control tool;
            // on another kind the toolkit raises an assertion.
            ASSERT_TRUE(t->IsControl());
            EXPECT_EQ(t->GetControl(), f->zoomSlider);
        } else {
            EXPECT_EQ(t->GetId(), order[i]);
            EXPECT_EQ(t->GetKind(), wxITEM_NORMAL);
            // The tools show pictures alone: label and short help are both empty, so a valid
            // normal bitmap is the one thing that makes a tool recognisable.
            EXPECT_TRUE(t->GetLabel().empty());
            EXPECT_TRUE(t->GetShortHelp().empty());
            EXPECT_TRUE(t->GetNormalBitmapBundle().IsOk());
        }
    }
    // The keypad tool carries the four-scale picture.
    EXPECT_EQ(tb->GetToolByPos(6)->GetNormalBitmapBundle().GetDefaultSize(), wxSize(16, 16));
    // The range 0 to 5 gives six steps, the same number as the sizes and factors in the zoom test.
    // Widening the range means extending those tables too.
    wxSlider* s = f->zoomSlider;
    EXPECT_EQ(s->GetId(), 10007);
    EXPECT_EQ(s->GetParent(), tb);
    EXPECT_EQ(s->GetMin(), 0);
    EXPECT_EQ(s->GetMax(), 5);
    EXPECT_EQ(s->GetValue(), 0);
    EXPECT_TRUE(s->HasFlag(wxSL_AUTOTICKS));

    wxStatusBar* sb = f->GetStatusBar();
    ASSERT_TRUE(sb);
    EXPECT_EQ(sb->GetId(), 13502);
    EXPECT_EQ(sb->GetFieldsCount(), 4);
    // A positive width is in pixels, a negative one is a share of what remains. With 820 pixels to
    // divide, and borders left aside, field 0 takes 20 and the other 800 are split 3:2:3 into 300,
    // 200 and 300.
    EXPECT_EQ(sb->GetStatusWidth(0), 20);
    EXPECT_EQ(sb->GetStatusWidth(1), -3);
    EXPECT_EQ(sb->GetStatusWidth(2), -2);
    EXPECT_EQ(sb->GetStatusWidth(3), -3);
}

TEST_F(LayoutTest, EveryControlHasItsIdentifierKindAndLabel)
{
    // One control with the identity it must have. The window is held as a base pointer, so the
    // class is checked through wxWidgets' own run-time class information, not by the type of the
    // member.
    struct Row {
        const char* name;
        wxWindow* w;
        int id;
        // Compared with IsKindOf, which accepts derived classes: a control may be replaced by a
        // subclass of the listed type without breaking the row.
        wxClassInfo* kind;
        const char* label; // nullptr: not checked
    };
    // Shared by many rows. Controls with this identifier cannot be told apart by it, so they have
    // to be reached through their members.
    const int S = wxID_STATIC;
    // Identifiers need not be unique across the window: 10055 belongs to both the line order combo
    // and the concordance Stop button. A lookup by number would be ambiguous there, which is why
    // the rows use members where there are any; event routing separates the two by event type.
    const Row rows[] = {
        {"mainPanel", f->mainPanel, 10003, wxCLASSINFO(wxPanel), nullptr},
        {"keyWordsButton", f->keyWordsButton, 13370, wxCLASSINFO(wxButton), "KeyWords"},
        {"vocabularyText", f->vocabularyText, 10018, wxCLASSINFO(wxTextCtrl), nullptr},
        {"sortOrderCombo", f->sortOrderCombo, 12619, wxCLASSINFO(wxComboBox), nullptr},
        {"invertCheck", f->invertCheck, 12520, wxCLASSINFO(wxCheckBox), "Invert"},
        {"keywordPanelLine", f->keywordPanelLine, S, wxCLASSINFO(wxStaticLine), nullptr},
        {"filterReferencesCheck", f->filterReferencesCheck, 10089, wxCLASSINFO(wxCheckBox), ""},
        {"filterReferencesButton", f->filterReferencesButton, 10092, wxCLASSINFO(wxButton),
         "Filtered References"},
        {"resultsNotebook", f->resultsNotebook, 13006, wxCLASSINFO(wxNotebook), nullptr},
        {"exactCheck", f->exactCheck, 10052, wxCLASSINFO(wxCheckBox), "Exact"},
        {"keyKindCombo", f->keyKindCombo, 10053, wxCLASSINFO(wxComboBox), nullptr},
        {"concordanceAllRadio", f->concordanceAllRadio, 10091, wxCLASSINFO(wxRadioButton), "All"},
        {"concordanceKeyWordsRadio", f->concordanceKeyWordsRadio, 10059,
         wxCLASSINFO(wxRadioButton), "KeyWords"},
        {"keyText", f->keyText, 10054, wxCLASSINFO(wxTextCtrl), nullptr},
        {"keysTableButton", f->keysTableButton, 10142, wxCLASSINFO(wxBitmapButton), nullptr},
        {"keysTableLockButton", f->keysTableLockButton, S, wxCLASSINFO(wxBitmapButton), nullptr},
        {"keysTableLabel", f->keysTableLabel, S, wxCLASSINFO(wxStaticText), ""},
        {"keysTableCheck", f->keysTableCheck, 10057, wxCLASSINFO(wxCheckBox), ""},
        {"prefixRadio", f->prefixRadio, 10060, wxCLASSINFO(wxRadioButton), "prefix"},
        {"suffixRadio", f->suffixRadio, 10061, wxCLASSINFO(wxRadioButton), "suffix"},
        {"wordRadio", f->wordRadio, 10062, wxCLASSINFO(wxRadioButton), "word"},
        {"anywhereRadio", f->anywhereRadio, 10058, wxCLASSINFO(wxRadioButton), "anywhere"},
        {"concordanceTitle", f->concordanceTitle, S, wxCLASSINFO(wxStaticText),
         "             Concordance:"},
        {"concordanceStatus", f->concordanceStatus, S, wxCLASSINFO(wxStaticText), ""},
        {"referenceCodesText", f->referenceCodesText, 10008, wxCLASSINFO(wxTextCtrl), nullptr},
        {"kwicOrderCombo", f->kwicOrderCombo, 10000, wxCLASSINFO(wxComboBox), nullptr},
        {"kwicButton", f->kwicButton, 19002, wxCLASSINFO(wxButton), "Kwic"},
        {"lineOrderCombo", f->lineOrderCombo, 10055, wxCLASSINFO(wxComboBox), nullptr},
        {"lineButton", f->lineButton, 10056, wxCLASSINFO(wxButton), "Line"},
        {"concordanceStopButton", f->concordanceStopButton, 10055, wxCLASSINFO(wxButton), "Stop"},
        {"concordanceProgressText", f->concordanceProgressText, S, wxCLASSINFO(wxStaticText), ""},
        {"concordanceGauge", f->concordanceGauge, 10093, wxCLASSINFO(wxGauge), nullptr},
        {"indexRadio", f->indexRadio, 10049, wxCLASSINFO(wxRadioButton), "Index"},
        {"concordanceRadio", f->concordanceRadio, 10050, wxCLASSINFO(wxRadioButton),
         "Concordance"},
        {"concordanceView", f->concordanceView, 10044, wxCLASSINFO(wxHtmlWindow), nullptr},
        {"wordListLayoutCombo", f->wordListLayoutCombo, 10064, wxCLASSINFO(wxComboBox), nullptr},
        {"wordListFrequenciesCheck", f->wordListFrequenciesCheck, 10065, wxCLASSINFO(wxCheckBox),
         "Frequencies"},
        {"wordListAllRadio", f->wordListAllRadio, 10067, wxCLASSINFO(wxRadioButton), "All"},
        {"wordListKeyWordsRadio", f->wordListKeyWordsRadio, 10068, wxCLASSINFO(wxRadioButton),
         "KeyWords"},
        {"wordListTitle", f->wordListTitle, S, wxCLASSINFO(wxStaticText), "Word List:"},
        {"wordListStatus", f->wordListStatus, S, wxCLASSINFO(wxStaticText), ""},
        {"wordListView", f->wordListView, 10063, wxCLASSINFO(wxHtmlWindow), nullptr},
        {"statisticsAllRadio", f->statisticsAllRadio, 10073, wxCLASSINFO(wxRadioButton), "All"},
        {"statisticsKeyWordsRadio", f->statisticsKeyWordsRadio, 10074,
         wxCLASSINFO(wxRadioButton), "KeyWords"},
        {"statisticsNotebook", f->statisticsNotebook, 10070, wxCLASSINFO(wxNotebook), nullptr},
        {"wordProfileTitle", f->wordProfileTitle, S, wxCLASSINFO(wxStaticText),
         "Word Frequency Profile"},
        {"wordProfileText", f->wordProfileText, 10078, wxCLASSINFO(wxTextCtrl), nullptr},
        {"projectStatisticsTitle", f->projectStatisticsTitle, S, wxCLASSINFO(wxStaticText), ""},
        {"projectStatisticsText", f->projectStatisticsText, 10079, wxCLASSINFO(wxTextCtrl),
         nullptr},
        {"lettersGridButton", f->lettersGridButton, 10083, wxCLASSINFO(wxButton), ""},
        {"lettersGridText", f->lettersGridText, 10159, wxCLASSINFO(wxTextCtrl), nullptr},
        {"lettersGridBitmap", f->lettersGridBitmap, S, wxCLASSINFO(wxStaticBitmap), nullptr},
        {"lettersGrid", f->lettersGrid, 10084, wxCLASSINFO(wxGrid), nullptr},
        {"othersGridButton", f->othersGridButton, 10086, wxCLASSINFO(wxButton), ""},
        {"othersGridText", f->othersGridText, 10164, wxCLASSINFO(wxTextCtrl), nullptr},
        {"othersGridBitmap", f->othersGridBitmap, S, wxCLASSINFO(wxStaticBitmap), nullptr},
        {"othersGrid", f->othersGrid, 11303, wxCLASSINFO(wxGrid), nullptr},
        {"contextBox", f->contextBox, wxID_ANY, wxCLASSINFO(wxStaticBox), "Context"},
        {"leftContextSpin", f->leftContextSpin, 10014, wxCLASSINFO(wxSpinCtrl), nullptr},
        {"rightContextSpin", f->rightContextSpin, 10005, wxCLASSINFO(wxSpinCtrl), nullptr},
        {"collocationsAllRadio", f->collocationsAllRadio, 10017, wxCLASSINFO(wxRadioButton),
         "All"},
        {"collocationsKeyWordsRadio", f->collocationsKeyWordsRadio, 10090,
         wxCLASSINFO(wxRadioButton), "KeyWords"},
        {"lowestPairFrequencySpin", f->lowestPairFrequencySpin, 10015, wxCLASSINFO(wxSpinCtrl),
         nullptr},
        {"presentationStyleRadioBox", f->presentationStyleRadioBox, 10021,
         wxCLASSINFO(wxRadioBox), "Style of Presentation"},
        {"withRepetitionsCheck", f->withRepetitionsCheck, 10022, wxCLASSINFO(wxCheckBox),
         "With Repetitions"},
        {"collocationsStopButton", f->collocationsStopButton, 10009, wxCLASSINFO(wxButton),
         "Stop"},
        {"collocationsProgressText", f->collocationsProgressText, S, wxCLASSINFO(wxStaticText),
         ""},
        {"collocationsGauge", f->collocationsGauge, 10048, wxCLASSINFO(wxGauge), nullptr},
        {"collocationsTitle", f->collocationsTitle, S, wxCLASSINFO(wxStaticText),
         "Collocations:"},
        {"collocationsStatus", f->collocationsStatus, S, wxCLASSINFO(wxStaticText), ""},
        {"collocationsView", f->collocationsView, 10002, wxCLASSINFO(wxHtmlWindow), nullptr},
        {"cooccurrenceBox", f->cooccurrenceBox, wxID_ANY, wxCLASSINFO(wxStaticBox),
         "Collocate this pair of words"},
        {"firstWordText", f->firstWordText, 10026, wxCLASSINFO(wxTextCtrl), nullptr},
        {"wordGapUptoRadio", f->wordGapUptoRadio, 10027, wxCLASSINFO(wxRadioButton), "Upto"},
        {"wordGapEqualsRadio", f->wordGapEqualsRadio, 10028, wxCLASSINFO(wxRadioButton),
         "Equals"},
        {"wordGapSpin", f->wordGapSpin, 10046, wxCLASSINFO(wxSpinCtrl), nullptr},
        {"secondWordText", f->secondWordText, 10047, wxCLASSINFO(wxTextCtrl), nullptr},
        {"cooccurrenceStopButton", f->cooccurrenceStopButton, 10010, wxCLASSINFO(wxButton),
         "Stop"},
        {"cooccurrenceProgressText", f->cooccurrenceProgressText, S, wxCLASSINFO(wxStaticText),
         ""},
        {"cooccurrenceGauge", f->cooccurrenceGauge, 10051, wxCLASSINFO(wxGauge), nullptr},
        {"cooccurrenceTitle", f->cooccurrenceTitle, S, wxCLASSINFO(wxStaticText),
         "Co-occurrences:"},
        {"cooccurrenceStatus", f->cooccurrenceStatus, S, wxCLASSINFO(wxStaticText), ""},
        {"cooccurrenceView", f->cooccurrenceView, 10098, wxCLASSINFO(wxHtmlWindow), nullptr},
        // Not kept in members
        {"Word List button", f->FindWindow(10069), 10069, wxCLASSINFO(wxButton), "Word List"},
        {"Statistics button", f->FindWindow(10072), 10072, wxCLASSINFO(wxButton), "Statistics"},
        {"Discover Collocations", f->FindWindow(10006), 10006, wxCLASSINFO(wxButton),
         "Discover Collocations"},
        {"Find Co-occurrences", f->FindWindow(10025), 10025, wxCLASSINFO(wxButton),
         "Find Co-occurrences"},
        {"keyword panel", f->FindWindow(12000), 12000, wxCLASSINFO(wxPanel), nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Stops the test before the pointer is used. This matters most for the rows filled by
        // FindWindow, which yields null when no window has the number.
        ASSERT_TRUE(r.w);
        EXPECT_TRUE(r.w->IsKindOf(r.kind)) << r.w->GetClassInfo()->GetClassName();
        // For wxID_ANY the toolkit makes up an identifier when the window is created, so there is
        // no fixed number to compare; this applies to the two static boxes.
        if (r.id != wxID_ANY)
            EXPECT_EQ(r.w->GetId(), r.id);
        // A null label means "not checked", while an empty string is a check in itself:
        // keysTableLabel, for instance, must start with no text.
        if (r.label)
            EXPECT_EQ(r.w->GetLabel(), wxString(r.label));
    }
    // The five pages, in order, with their panels; the first is shown.
    const char* tabs[] = {"Concordance", "Word List", "Statistics", "Collocations",
                          "Cooccurrence"};
    // The fourth page has the number 10000, as does kwicOrderCombo, so a search by that number
    // alone does not say which of the two is meant.
    const int pages[] = {10011, 10012, 13113, 10000, 10023};
    ASSERT_EQ(f->resultsNotebook->GetPageCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f->resultsNotebook->GetPageText(i), tabs[i]);
        EXPECT_EQ(f->resultsNotebook->GetPage(i)->GetId(), pages[i]);
    }
    EXPECT_EQ(f->resultsNotebook->GetSelection(), 0);
    const char* statTabs[] = {"Word Profile", "Project Statistics", "Letter Frequencies"};
    const int statPages[] = {10075, 10076, 10077};
    // The nested notebook follows the same pattern: the count is asserted first, as the loop reads
    // that many entries from both arrays.
    ASSERT_EQ(f->statisticsNotebook->GetPageCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f->statisticsNotebook->GetPageText(i), statTabs[i]);
        EXPECT_EQ(f->statisticsNotebook->GetPage(i)->GetId(), statPages[i]);
    }
}

TEST_F(LayoutTest, ControlsStartWithTheirValues)
{
    // Copies the entries of a combo box in display order, so one comparison covers number, wording
    // and order.
    auto choices = [](wxComboBox* c) {
        std::vector<wxString> v;
        for (unsigned i = 0; i < c->GetCount(); ++i)
            v.push_back(c->GetString(i));
        return v;
    };
    using V = std::vector<wxString>;
    // Order is part of the contract wherever a choice is known by its index. Inserting an entry
    // shifts the index of those after it, and putting one first changes the default, because the
    // loop below expects selection 0.
    EXPECT_EQ(choices(f->sortOrderCombo),
              (V{"Ascending Alphabetic Order", "Descending Alphabetic Order",
                 "Increasing Frequency Order", "Decreasing Frequency Order",
                 "Increasing Length Order", "Decreasing Length Order"}));
    EXPECT_EQ(choices(f->keyKindCombo), (V{"Keys", "anyKey", "Phrase", "Series", "allKeys"}));
    EXPECT_EQ(choices(f->kwicOrderCombo), (V{"As it occurs", "Left context", "Right context"}));
    EXPECT_EQ(choices(f->lineOrderCombo), (V{"As it occurs"}));
    EXPECT_EQ(choices(f->wordListLayoutCombo),
              (V{"Columns Left Aligned", "Columns Right Aligned", "Packed", "One Column"}));
    for (wxComboBox* c : {f->sortOrderCombo, f->keyKindCombo, f->kwicOrderCombo,
                          f->lineOrderCombo, f->wordListLayoutCombo}) {
        // Index and text are checked together, so a combo whose text is set without a matching
        // selection does not pass. With wxCB_READONLY the user can pick an entry but not type one.
        EXPECT_EQ(c->GetSelection(), 0);
        EXPECT_EQ(c->GetValue(), c->GetString(0));
        EXPECT_TRUE(c->HasFlag(wxCB_READONLY));
    }
    // Radio buttons and check boxes
    struct Val {
        wxWindow* w;
        bool on;
    };
    // Each radio group in the table has exactly one button on: prefix among the six of the key
    // panel, Concordance beside Index, All in the word list, statistics and collocations pairs,
    // and Upto for the word gap. Of the check boxes, frequencies and repetitions start ticked.
    const Val values[] = {
        {f->concordanceAllRadio, false}, {f->concordanceKeyWordsRadio, false},
        {f->prefixRadio, true},          {f->suffixRadio, false},
        {f->wordRadio, false},           {f->anywhereRadio, false},
        {f->indexRadio, false},          {f->concordanceRadio, true},
        {f->wordListAllRadio, true},     {f->wordListKeyWordsRadio, false},
        {f->statisticsAllRadio, true},   {f->statisticsKeyWordsRadio, false},
        {f->collocationsAllRadio, true}, {f->collocationsKeyWordsRadio, false},
        {f->wordGapUptoRadio, true},     {f->wordGapEqualsRadio, false},
        {f->exactCheck, false},          {f->keysTableCheck, false},
        {f->invertCheck, false},         {f->filterReferencesCheck, false},
        {f->wordListFrequenciesCheck, true}, {f->withRepetitionsCheck, true},
    };
    for (const Val& v : values) {
        // The number is added because labels repeat: "All" and "KeyWords" each occur on several
        // pages.
        SCOPED_TRACE(v.w->GetLabel().utf8_string() + " " + std::to_string(v.w->GetId()));
        // wxWindow has no GetValue, so the concrete class is found at run time. A control that is
        // neither a radio button nor a check box is reported as a failure instead of passing
        // unchecked.
        if (auto* r = dynamic_cast<wxRadioButton*>(v.w))
            EXPECT_EQ(r->GetValue(), v.on);
        else if (auto* c = dynamic_cast<wxCheckBox*>(v.w))
            EXPECT_EQ(c->GetValue(), v.on);
        else
            ADD_FAILURE();
    }
    // wxRB_GROUP opens a new group at this button. Without it Index and Concordance could join the
    // radios created before them, and choosing one would clear a choice elsewhere.
    EXPECT_TRUE(f->indexRadio->HasFlag(wxRB_GROUP));
    EXPECT_FALSE(f->keysTableCheck->Is3State());
    // Spins: value 4 and their ranges, values outside are refused.
    struct SpinRow {
        wxSpinCtrl* s;
        int max;
    };
    // The maximum differs per control while the minimum and the start value are shared, so the row
    // holds just the control and its upper limit.
    for (const SpinRow& r : {SpinRow{f->leftContextSpin, 100}, SpinRow{f->rightContextSpin, 100},
                             SpinRow{f->lowestPairFrequencySpin, 10000},
                             SpinRow{f->wordGapSpin, 10}}) {
        SCOPED_TRACE(r.s->GetId());
        EXPECT_EQ(r.s->GetValue(), 4);
        EXPECT_EQ(r.s->GetMin(), 0);
        EXPECT_EQ(r.s->GetMax(), r.max);
        // Going five above the limit must leave the control at the limit: for wordGapSpin 15
        // becomes 10, for lowestPairFrequencySpin 10005 becomes 10000. The earlier value 4 does
        // not come back.
        r.s->SetValue(r.max + 5);
        EXPECT_EQ(r.s->GetValue(), r.max);
    }
    EXPECT_EQ(f->presentationStyleRadioBox->GetCount(), 2u);
    // The toolkit keeps the labels without their mnemonic marks.
    EXPECT_EQ(wxStripMenuCodes(f->presentationStyleRadioBox->GetString(0)), "Condensed");
    // Stripped as in the line above, so the comparison holds whether or not a mnemonic mark is
    // present in the returned string.
    EXPECT_EQ(wxStripMenuCodes(f->presentationStyleRadioBox->GetString(1)), "Citations");
    EXPECT_EQ(f->presentationStyleRadioBox->GetSelection(), 0);
    // Grids
    EXPECT_EQ(f->lettersGrid->GetNumberRows(), 256);
    EXPECT_EQ(f->lettersGrid->GetNumberCols(), 4);
    EXPECT_EQ(f->othersGrid->GetNumberRows(), 256);
    EXPECT_EQ(f->othersGrid->GetNumberCols(), 2);
    EXPECT_EQ(f->lettersGrid->GetColLabelValue(0), "Capital");
    EXPECT_EQ(f->othersGrid->GetColLabelValue(0), "Symbol");
    EXPECT_TRUE(f->lettersGrid->GetCellValue(0, 0).empty());
    // Sizes the layout fixes
    EXPECT_EQ(f->keywordPanelLine->GetSize(), wxSize(3, 25));
    EXPECT_TRUE(f->keywordPanelLine->IsVertical());
    EXPECT_EQ(f->vocabularyText->GetToolTipText(), "Sample Vocabulary");
    EXPECT_EQ(f->referenceCodesText->GetToolTipText(), "Reference Codes");
    EXPECT_EQ(f->referenceCodesText->GetHelpText(), "L    Line Number\n");
    EXPECT_TRUE(f->vocabularyText->HasFlag(wxTE_READONLY));
    // The two flags work together. Without wxST_NO_AUTORESIZE a new label would shrink or grow the
    // control to fit its text, and right alignment would have no spare width to act in.
    EXPECT_TRUE(f->concordanceTitle->HasFlag(wxALIGN_RIGHT));
    EXPECT_TRUE(f->concordanceTitle->HasFlag(wxST_NO_AUTORESIZE));

    // The six key-panel radios are one group: All clears prefix.
    f->concordanceAllRadio->SetValue(true);
    // SetValue clears the other buttons of the group but sends no event, so this tests the
    // grouping itself and not the handlers. Prefix was on from the start, as checked above.
    EXPECT_FALSE(f->prefixRadio->GetValue());
    f->suffixRadio->SetValue(true);
    EXPECT_FALSE(f->concordanceAllRadio->GetValue());
    // ... and the statistics pair is a group of its own.
    f->statisticsKeyWordsRadio->SetValue(true);
    // The other All buttons must keep their state. If the pairs were one group, choosing KeyWords
    // for the statistics would have cleared them too.
    EXPECT_FALSE(f->statisticsAllRadio->GetValue());
    EXPECT_TRUE(f->wordListAllRadio->GetValue());
    EXPECT_TRUE(f->collocationsAllRadio->GetValue());
}

TEST_F(LayoutTest, StartUpStateDisablesProjectCommands)
{
    wxMenuBar* mb = f->menuBar;
    wxToolBar* tb = f->toolBar;
    // Needs a project: disabled now.
    for (int id : std::initializer_list<int>{wxID_SAVE, wxID_PRINT, wxID_PREVIEW, 10033, 10034, 10035, 10036, 10001,
                   10019}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(mb->IsEnabled(id));
    }
    // Position 1 is the View menu. It is disabled as a whole, so its entries are not in the list
    // above; the keypad command 10032 is checked as a tool instead.
    EXPECT_FALSE(mb->IsEnabledTop(1));
    for (int id : std::initializer_list<int>{wxID_SAVE, wxID_PRINT, 10032})
        EXPECT_FALSE(tb->GetToolEnabled(id)) << id;
    // IsThisEnabled reads the window's own flag. IsEnabled is also false for a child of a disabled
    // parent, and with mainPanel disabled it could not show whether a control inside was disabled
    // itself.
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             f->keyWordsButton, f->referenceCodesText, f->sortOrderCombo, f->mainPanel,
             f->filterReferencesButton, f->keysTableLockButton, f->concordanceStopButton,
             f->collocationsStopButton, f->cooccurrenceStopButton})
        EXPECT_FALSE(w->IsThisEnabled()) << w->GetId();
    // Always enabled
    for (int id : std::initializer_list<int>{wxID_NEW, wxID_OPEN, wxID_PRINT_SETUP, wxID_EXIT, 10038, 10031, 10030, 10004,
                   10039, 10040, 10041, 10042, 10094, wxID_ABOUT}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(mb->IsEnabled(id));
    }
    EXPECT_TRUE(mb->IsEnabledTop(0));
    EXPECT_TRUE(mb->IsEnabledTop(2));
    EXPECT_TRUE(mb->IsEnabledTop(3));
    EXPECT_TRUE(tb->GetToolEnabled(wxID_NEW));
    EXPECT_TRUE(tb->GetToolEnabled(wxID_OPEN));
    // IsEnabled is the right question here, as the slider must really be usable: its parent, the
    // tool bar, has to be enabled as well.
    EXPECT_TRUE(f->zoomSlider->IsEnabled());
    // Hidden at start
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             f->keysTableLockButton, f->concordanceProgressText, f->concordanceGauge,
             f->collocationsProgressText, f->collocationsGauge, f->cooccurrenceProgressText,
             f->cooccurrenceGauge, f->presentationStyleRadioBox, f->withRepetitionsCheck})
        EXPECT_FALSE(w->IsShown()) << w->GetId();

    // A project makes them available; the Concordance page is shown either way.
    f->resultsNotebook->SetSelection(2);
    // The page is moved away from 0 first; otherwise the check after the call would hold even if
    // MyEnable left the notebook alone. The same is done before the call with true, from another
    // page.
    f->MyEnable(false);
    EXPECT_EQ(f->resultsNotebook->GetSelection(), 0);
    f->resultsNotebook->SetSelection(3);
    f->MyEnable(true);
    EXPECT_EQ(f->resultsNotebook->GetSelection(), 0);
    // The same nine commands as in the disabled list above. A command that comes to depend on a
    // project belongs in both lists.
    for (int id : std::initializer_list<int>{wxID_SAVE, wxID_PRINT, wxID_PREVIEW, 10033, 10034, 10035, 10036, 10001,
                   10019})
        EXPECT_TRUE(mb->IsEnabled(id)) << id;
    EXPECT_TRUE(mb->IsEnabledTop(1));
    for (int id : std::initializer_list<int>{wxID_SAVE, wxID_PRINT, 10032})
        EXPECT_TRUE(tb->GetToolEnabled(id)) << id;
    // Three of the windows disabled at start must now be enabled. The Stop buttons and the lock
    // button are not among them, so this test says nothing about their state with a project.
    for (wxWindow* w : std::initializer_list<wxWindow*>{f->keyWordsButton, f->referenceCodesText,
                                                        f->sortOrderCombo})
        EXPECT_TRUE(w->IsThisEnabled()) << w->GetId();
}

TEST_F(LayoutTest, TabsTakeAFifthOfTheFrameWidth)
{
    // Both results fit a fifth of the width in whole numbers, less 12: 930 / 5 = 186 gives 174,
    // and 934 / 5 is cut from 186.8 to 186 and gives 174 again.
    EXPECT_EQ(f->TabSizeForWidth(930).GetWidth(), 174);
    EXPECT_EQ(f->TabSizeForWidth(934).GetWidth(), 174);
    EXPECT_GT(f->TabSizeForWidth(930).GetHeight(), 0);
    // Sends a size event by hand to run the handler without resizing the real window. Nothing is
    // compared afterwards; the step shows that the handler gets through with a window that has no
    // project.
    wxSizeEvent ev(wxSize(930, 540), f->GetId());
    ev.SetEventObject(f);
    f->GetEventHandler()->ProcessEvent(ev);
}

TEST_F(LayoutTest, ZoomStepsScaleFontsFromTheBaseFont)
{
    Tvl5App& app = wxGetApp();
    // The base size is fixed at 13 points so that the expected sizes do not depend on the system's
    // default font. Face and weight are taken from the frame.
    wxFont base = f->GetFont();
    base.SetPointSize(13);
    app.baseFont = base;
    // An option changed but not stored is dropped by the zoom.
    const int64_t storedContext = app.config.Context;
    // Changed in memory only. The value serves as a marker: if it is gone after the zoom, the
    // options were read back from the store.
    app.config.Context = storedContext + 7;
    // The factors are powers of 1.2, and the sizes are 13 times the factor with the fraction cut
    // off, not rounded: step 1 gives 15.6 and so 15, step 4 gives 26.96 and so 26, step 5 gives
    // 32.35 and so 32.
    const int sizes[] = {13, 15, 18, 22, 26, 32};
    const float factors[] = {1.0f, 1.2f, 1.44f, 1.728f, 2.0736f, 2.48832f};
    // Ending with 0 after 5 shows that sizes come from the base font and not from the current one.
    // Scaling the current size step by step would lose fractions: 13 becomes 15, then 18, then 21,
    // where 22 is expected.
    for (int n : {1, 2, 3, 4, 5, 0}) {
        SCOPED_TRACE(n);
        f->zoomSlider->SetValue(n);
        // Setting the slider's value in code sends no event, so the command that a user's drag
        // would cause is sent separately, with the slider's identifier.
        tvltest::SendCommand(f, 10007, wxEVT_SLIDER);
        EXPECT_EQ(f->zoomExponent, n);
        EXPECT_FLOAT_EQ(f->zoomFactor, factors[n]);
        // A sample from different places: the frame itself, two controls of the key search, a grid
        // and a spin control. It shows that the new size reaches windows nested in the notebooks.
        for (wxWindow* w : std::initializer_list<wxWindow*>{f, f->keyText, f->concordanceTitle,
                                                            f->lettersGrid, f->wordGapSpin})
            EXPECT_EQ(w->GetFont().GetPointSize(), sizes[n]) << w->GetId();
    }
    // The marker 7 above the stored value is gone. Code that changes an option must therefore
    // store it before a zoom can happen, or the change is lost.
    EXPECT_EQ(app.config.Context, storedContext);
    // Each window keeps its own face and weight.
    wxWindow* keyWord = nullptr;
    // The label has no member in the frame, so it is looked up by its text among the children of
    // the context box. Changing that text makes the ASSERT below fail.
    for (wxWindow* w : f->contextBox->GetChildren())
        if (w->GetLabel() == "Key Word")
            keyWord = w;
    ASSERT_TRUE(keyWord);
    // The loop ended with step 0, so the size is the base size again, while the bold weight has
    // survived six changes: the zoom must alter the size of each window's font, not replace the
    // font with the base font.
    EXPECT_EQ(keyWord->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(keyWord->GetFont().GetPointSize(), 13);
}

TEST_F(LayoutTest, ImagesByName)
{
    Tvl5App& app = wxGetApp();
    for (const char* name : {"bitmaps/new.xpm", "bitmaps/open.xpm", "bitmaps/save.xpm",
                             "bitmaps/print.xpm", "bitmaps/ohatquery_16x16.xpm",
                             "bitmaps/help2.xpm", "bitmaps/triangle_16x16.xpm",
                             "bitmaps/lock_16x16.xpm"})
        EXPECT_TRUE(f->GetBitmapResource(name).IsOk()) << name;
    // An unknown name gives an invalid bitmap and not an error, so callers have to test IsOk
    // before they use the result.
    EXPECT_FALSE(f->GetBitmapResource("bitmaps/none.xpm").IsOk());
    EXPECT_FALSE(f->GetIconResource("anything").IsOk());
    EXPECT_EQ(f->GetBitmapResource("bitmaps/lock_16x16.xpm").GetSize(), wxSize(16, 16));
    // Light pictures share the application's image data unless it is dark.
    const bool saved = app.followSystemAppearance;
    // Switched off so that the result does not depend on whether the system runs in dark mode. The
    // saved value is put back at the end, because the application object is shared with the tests
    // that follow; EXPECT does not leave the function early, so that line is reached.
    app.followSystemAppearance = false;
    // IsSameAs compares the shared reference data, not the pixels. It therefore fails for a copy
    // that looks the same, which is the point of the check.
    EXPECT_TRUE(f->GetBitmapResource("bitmaps/ohatquery_16x16.xpm").IsSameAs(*app.queryIcons[0]));
    EXPECT_TRUE(
        f->GetBitmapResource("bitmaps/triangle_16x16.xpm").IsSameAs(*app.triangleIcons[0]));
    app.followSystemAppearance = saved;
}

// The routing table, entry by entry: event type, identifiers, handler and
// whether the handler lets the event go on. Then every entry but the
// window's own events and Exit is sent, and must reach its handler.
TEST_F(LayoutTest, RoutingTableSendsEveryCommandToItsHandler)
{
    // Selects the event class for sending: Cmd stands for wxCommandEvent, Html for
    // wxHtmlCellEvent, SpinK for wxSpinEvent. Entries marked Own are compared with the table but
    // not sent.
    enum Kind { Cmd, Html, SpinK, Own };
    struct Route {
        wxEventType type;
        // A lastId of -1 marks an entry for a single identifier. The recent-files entry uses both
        // fields and covers 5051 to 5059.
        int id, lastId;
        wxObjectEventFunction fn;
        // True when the handler calls Skip on the event in the state this test sets up. Some
        // handlers decide by the input they find, so the value is not fixed for all situations.
        bool passesOn;
        Kind kind;
    };
// The handler macro casts the member function to the general type stored in the event table, so
// that pointers of handlers with different event parameters can be compared in one field.
#define CMD(t, id, h, p) {t, id, -1, wxCommandEventHandler(MyFrame::h), p, Cmd}
#define MENU(id, h, p) CMD(wxEVT_MENU, id, h, p)
    // Compared index by index with the frame's table, so a new route has to be added at the same
    // position in both. Different events may share a handler: the Kwic button 19002 and Enter in
    // the text field 10054 both go to OnButtonClick.
    const Route routes[] = {
        {wxEVT_CLOSE_WINDOW, wxID_ANY, -1, wxCloseEventHandler(MyFrame::OnCloseWindow), true,
         Own},
        {wxEVT_CREATE, wxID_ANY, -1, wxWindowCreateEventHandler(MyFrame::OnCreate), true, Own},
        {wxEVT_SIZE, wxID_ANY, -1, wxSizeEventHandler(MyFrame::OnSize), true, Own},
        MENU(wxID_NEW, OnNewClick, false),
        MENU(wxID_OPEN, OnOpenClick, false),
        MENU(wxID_SAVE, OnSaveClick, false),
        MENU(wxID_PRINT_SETUP, OnPrintSetupClick, false),
        MENU(wxID_PREVIEW, OnPreviewClick, false),
        MENU(wxID_PRINT, OnPrintClick, false),
        {wxEVT_MENU, wxID_EXIT, -1, wxCommandEventHandler(MyFrame::OnExitClick), false, Own},
        MENU(10029, OnViewProjectClick, true),
        MENU(13170, OnViewKeyWordsClick, true),
        MENU(10024, OnViewtextClick, true),
        MENU(10013, OnViewlogClick, true),
        MENU(10033, OnToolsStoplistClick, false),
        MENU(10034, OnToolsImportClick, false),
        MENU(10035, OnToolsExportClick, false),
        MENU(10036, OnToolsClearClick, false),
        MENU(10038, OnToolsOptionsClick, false),
        MENU(10031, OnExamplesClick, true),
        MENU(10001, OnMakewebsiteClick, true),
        MENU(10019, OnProjecteditClick, true),
        MENU(10030, OnImporttvl4Click, true),
        MENU(10004, OnToolsRunClick, false),
        MENU(10039, OnHelpContentsClick, false),
        MENU(10040, OnHelpSearchClick, false),
        MENU(10041, OnHelpCopyrightClick, false),
        MENU(10042, OnHelpWebSiteClick, true),
        MENU(10094, OnHelpUpdatesMENUITEMClick, true),
        MENU(wxID_ABOUT, OnHelpAboutClick, true),
        MENU(10032, OnViewKeyPadClick, false),
        CMD(wxEVT_SLIDER, 10007, OnSliderUpdated, true),
        CMD(wxEVT_BUTTON, 13370, OnButton8Click, false),
        CMD(wxEVT_CHECKBOX, 10089, OnCheckbox11Click, true),
        CMD(wxEVT_BUTTON, 10092, OnButton20Click, true),
        CMD(wxEVT_CHECKBOX, 10052, OnCheckbox2Click, false),
        CMD(wxEVT_RADIOBUTTON, 10091, OnRadiobutton0Selected, true),
        CMD(wxEVT_RADIOBUTTON, 10059, OnRadiobutton3Selected, false),
        CMD(wxEVT_BUTTON, 10142, OnBitmapbuttonClick, false),
        CMD(wxEVT_CHECKBOX, 10057, OnCheckbox3Click, false),
        CMD(wxEVT_RADIOBUTTON, 10060, OnRadiobutton4Selected, false),
        CMD(wxEVT_RADIOBUTTON, 10061, OnRadiobutton5Selected, false),
        CMD(wxEVT_RADIOBUTTON, 10062, OnRadiobutton6Selected, false),
        CMD(wxEVT_RADIOBUTTON, 10058, OnRadiobutton11Selected, false),
        CMD(wxEVT_BUTTON, 19002, OnButtonClick, false),
        CMD(wxEVT_TEXT_ENTER, 10054, OnButtonClick, false),
        CMD(wxEVT_BUTTON, 10056, OnButton4Click, false),
        CMD(wxEVT_BUTTON, 10055, OnButton2Click, true),
        CMD(wxEVT_RADIOBUTTON, 10049, OnRadiobutton1Selected, true),
        CMD(wxEVT_RADIOBUTTON, 10050, OnRadiobutton2Selected, true),
        {wxEVT_HTML_CELL_CLICKED, 10044, -1,
         wxHtmlCellEventHandler(MyFrame::OnHtmlwindow1CellClicked), true, Html},
        CMD(wxEVT_BUTTON, 10069, OnButton3Click, false),
        {wxEVT_HTML_CELL_CLICKED, 10063, -1,
         wxHtmlCellEventHandler(MyFrame::OnRichtextctrl1CellClicked), true, Html},
        CMD(wxEVT_BUTTON, 10072, OnButton5Click, false),
        CMD(wxEVT_BUTTON, 10095, OnScanStopClick, false),
        CMD(wxEVT_BUTTON, 10096, OnScanStopClick, false),
        {wxEVT_SPINCTRL, 10014, -1, wxSpinEventHandler(MyFrame::OnSpinctrl2Updated), true,
         SpinK},
        {wxEVT_SPINCTRL, 10005, -1, wxSpinEventHandler(MyFrame::OnSpinctrl1Updated), true,
         SpinK},
        CMD(wxEVT_RADIOBUTTON, 10017, OnCollAllRadiobuttonSelected, true),
        CMD(wxEVT_RADIOBUTTON, 10090, OnCollKeywordsRadiobuttonSelected, true),
        CMD(wxEVT_BUTTON, 10006, OnButton9Click, true),
        CMD(wxEVT_BUTTON, 10009, OnCollStopButton1Click, true),
        {wxEVT_HTML_CELL_CLICKED, 10002, -1,
         wxHtmlCellEventHandler(MyFrame::OnHtmlwindowCellClicked), true, Html},
        // Passes on only when both words are given; they are empty here.
        CMD(wxEVT_BUTTON, 10025, OnButton10Click, false),
        CMD(wxEVT_BUTTON, 10010, OnCoocStopButtonClick, true),
        {wxEVT_HTML_CELL_CLICKED, 10098, -1,
         wxHtmlCellEventHandler(MyFrame::OnHtmlwindow2CellClicked), true, Html},
        {wxEVT_MENU, 5051, 5059, wxCommandEventHandler(MyFrame::OnMRUClick), false, Cmd},
    };
#undef MENU
#undef CMD
    const wxEventTableEntry* entries = MyFrame::RoutingTable().entries;
    // File choosers, message boxes and the page set-up are answered with Cancel;
    // no browser is started and the update check finds no server.
    tvltest::AnswerAllModals cancel;
    // Replaced before the loop starts, since the handlers really run when their commands are sent.
    f->openWebPage = [](const wxString&) {};
    wxConfigBase::Get()->Write("/web/Site", "http://127.0.0.1:9");
    size_t n = 0;
    // An event table has no stored length; it ends with an entry whose function is null, and
    // counting stops there.
    while (entries[n].m_fn)
        ++n;
    // With equal lengths the loop below may index both tables with the same i. If they differ, the
    // test ends here, before any command is sent.
    ASSERT_EQ(n, sizeof routes / sizeof routes[0]);
    for (size_t i = 0; i < n; ++i) {
        const Route& r = routes[i];
        const wxEventTableEntry& e = entries[i];
        SCOPED_TRACE(testing::Message() << "entry " << i + 1 << " id " << r.id);
        EXPECT_EQ(e.m_eventType, r.type);
        EXPECT_EQ(e.m_id, r.id);
        EXPECT_EQ(e.m_lastId, r.lastId);
        // Compares the stored method itself, so two handlers swapped between entries are found
        // even if both treat Skip alike.
        EXPECT_TRUE(e.m_fn->GetEvtMethod() == r.fn);
        // Close, create, size and Exit stop here. Sending them would end the window that the later
        // entries still need, or would call for event classes that are not built below.
        if (r.kind == Own)
            continue;
        // The class must suit the entry: the event table calls the handler through a cast, with no
        // check that the object is of the type the handler's parameter names.
        std::unique_ptr<wxEvent> ev;
        if (r.kind == Html)
            ev.reset(new wxHtmlCellEvent(r.type, r.id, nullptr, wxPoint(), wxMouseEvent()));
        else if (r.kind == SpinK)
            ev.reset(new wxSpinEvent(r.type, r.id));
        else
            ev.reset(new wxCommandEvent(r.type, r.id));
        ev->SetEventObject(f);
        const bool handled = f->GetEventHandler()->ProcessEvent(*ev);
        // Read together with the next line. A handler that skips leaves the event unhandled, so
        // ProcessEvent returns false as long as nobody further along takes it. A handler that does
        // not skip gives true, and false there would mean that no handler was reached.
        EXPECT_EQ(ev->GetSkipped(), r.passesOn);
        EXPECT_EQ(handled, !r.passesOn);
    }

    // Every item of the four menus and every tool is routed as a menu command.
    auto routed = [&](int id) {
        // Matches a single identifier or a range. For 5055 the equality fails, but 5051 <= 5055 <=
        // 5059 holds. For entries with lastId -1 the range part is false for positive identifiers,
        // so only equality counts.
        for (const Route& r : routes)
            if (r.type == wxEVT_MENU && (r.id == id || (r.id <= id && id <= r.lastId)))
                return true;
        return false;
    };
    for (wxMenu* m : {f->fileMenu, f->viewMenu, f->toolsMenu, f->helpMenu})
        for (wxMenuItem* item : m->GetMenuItems())
            if (!item->IsSeparator())
                EXPECT_TRUE(routed(item->GetId())) << item->GetItemLabelText();
    for (size_t i = 0; i < f->toolBar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* t = f->toolBar->GetToolByPos(static_cast<int>(i));
        // Separators and the slider are no buttons and are passed over. The slider sends its own
        // event type and has its own entry in the table.
        if (t->IsButton())
            EXPECT_TRUE(routed(t->GetId())) << t->GetId();
    }
}

TEST_F(LayoutTest, KeyControlStatesFollowSet1AndSet2)
{
    // Set1(1) blocks the ways to type a key or choose how it matches, and shows the lock button;
    // the All radio stays usable as the way out. Set1(2) lifts the block and hides the lock again.
    f->Set1(1);
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             f->concordanceKeyWordsRadio, f->prefixRadio, f->suffixRadio, f->wordRadio,
             f->anywhereRadio, f->keyText, f->keyKindCombo})
        EXPECT_FALSE(w->IsThisEnabled()) << w->GetId();
    // IsShown gives the button's own flag, so the result does not depend on the page or the frame
    // being visible on screen.
    EXPECT_TRUE(f->keysTableLockButton->IsShown());
    EXPECT_TRUE(f->concordanceAllRadio->IsThisEnabled());
    f->Set1(2);
    EXPECT_TRUE(f->keyText->IsThisEnabled());
    EXPECT_FALSE(f->keysTableLockButton->IsShown());

    // Set to true beforehand because the exact box starts unticked: when the box is found ticked
    // after Set2(false), the value must have come from this field. The box is then disabled but
    // still shows the saved state.
    f->savedExactState = true;
    f->Set2(false);
    for (wxWindow* w : std::initializer_list<wxWindow*>{f->keyText, f->keyKindCombo,
                                                        f->exactCheck, f->keysTableButton,
                                                        f->keysTableCheck})
        EXPECT_FALSE(w->IsThisEnabled()) << w->GetId();
    EXPECT_TRUE(f->exactCheck->GetValue());
    // Just the keys table check box is tested after re-enabling. The other controls of the list
    // are not covered in this direction.
    f->Set2(true);
    EXPECT_TRUE(f->keysTableCheck->IsThisEnabled());
}

TEST_F(LayoutTest, ProjectFontResetsTheViews)
{
    // These three lines leave traces for Setfont1 to act on: text and a cell that must be cleared,
    // and the Index choice, which must decide the new title.
    f->keyText->SetValue("abc");
    f->lettersGrid->SetCellValue(0, 0, "A");
    f->indexRadio->SetValue(true);
    auto font = std::make_shared<FontDesc>();
    font->faceName = "DejaVu Sans";
    font->pointSize = 10;
    f->currentProject.font = font;
    f->currentProject.charset = 0;
    // Set directly, without the slider, so the project's font is scaled by a known factor: 10
    // points times 1.44 is 14.4, cut to 14.
    f->zoomFactor = 1.44f;
    f->Setfont1();
    EXPECT_TRUE(f->keyText->GetValue().empty());
    EXPECT_TRUE(f->lettersGrid->GetCellValue(0, 0).empty());
    // The title follows the radio chosen above. With the Concordance radio on, this check would
    // not tell a reset title from one that ignores the choice.
    EXPECT_EQ(f->concordanceTitle->GetLabel(), "Index: ");
    EXPECT_EQ(f->keyText->GetFont().GetPointSize(), 14);
    EXPECT_EQ(f->secondWordText->GetFont().GetPointSize(), 14);
    EXPECT_EQ(f->lettersGridButton->GetFont().GetPointSize(), 14);
    // Big5 projects show the letter buttons in the unscaled grid font.
    f->currentProject.charset = 136;
    // The zoom factor is still 1.44, so a size equal to the grid font's own shows that no scaling
    // was applied. The word profile text follows the same rule as the letter buttons.
    f->Setfont1();
    EXPECT_EQ(f->lettersGridButton->GetFont().GetPointSize(), f->gridFont.pointSize);
    EXPECT_EQ(f->wordProfileText->GetFont().GetPointSize(), f->gridFont.pointSize);
}

// Does without the fixture because the stored step must be written before the window exists, and
// LayoutTest creates its window in SetUp.
TEST(LayoutStartTest, StoredZoomStepIsAppliedAtStart)
{
    tvltest::ScopedConfig config;
    config.Store().Write("/options/fontscalingexponent", 3L);
    Tvl5App& app = wxGetApp();
    // Must come after the write and before CreateMainWindow, which takes the step from this store.
    app.configStore = wxConfigBase::Get();
    MyFrame* f = app.CreateMainWindow();
    EXPECT_EQ(f->zoomSlider->GetValue(), 3);
    EXPECT_FLOAT_EQ(f->zoomFactor, 1.728f);
    // Step 3 means 1.2 cubed, 1.728, and the cast cuts the fraction: a base font of 10 points
    // gives 17.28 and so 17. The base size is read from the application, as it depends on the
    // system here.
    const int expected = static_cast<int>(app.baseFont.GetPointSize() * 1.728f);
    EXPECT_EQ(f->keyText->GetFont().GetPointSize(), expected);
    EXPECT_GE(f->GetSize().GetWidth(), 930);
    // The same clean-up as the fixture's TearDown, written out by hand. The store pointer is
    // cleared while the local configuration object is still alive, since that is destroyed only
    // when the function ends.
    f->Close(true);
    tvltest::Pump(20);
    app.baseFont = wxFont();
    app.configStore = nullptr;
}
