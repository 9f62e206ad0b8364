// Window and command identifiers of the main window. Standard commands use
// the toolkit's own identifiers (wxID_NEW, wxID_OPEN, ...); the program's own
// numbers start at 10000. Labels, separator lines and pictures that no
// handler addresses carry wxID_STATIC.
#pragma once

#include <wx/defs.h>

namespace tvlid {

// The enum is unscoped with int as its base, so its names pass directly to toolkit calls that take
// an int. The event table of the main window matches on these numbers, so a control has to be
// created with the same name that its table entry uses. A new entry of the program's own must be
// added to kOwnIds as well, because the range check walks that array and not the enum.
enum : int {
    // Frame, bars and main panel
    MainFrame = 11100,
    ToolBar = 10088,
    // Moving this slider reaches MyFrame::OnSliderUpdated, which passes its position to myslider
    // as the zoom step.
    ZoomSlider = 10007,
    StatusBar = 13502,
    MainPanel = 10003,
    KeywordPanel = 12000,
    KeyWordsButton = 13370,
    VocabularyText = 10018,
    SortOrderCombo = 12619,
    InvertCheck = 12520,
    FilterReferencesCheck = 10089,
    FilterReferencesButton = 10092,
    ResultsNotebook = 13006,

    // View menu
    ViewProject = 10029,
    ViewKeyWords = 13170,
    // The menu item and the tool bar button share this number. A tool sends the same kind of event
    // as a menu item, so one EVT_MENU entry serves both, but each has to be enabled separately.
    ViewKeyPad = 10032,
    ViewText = 10024,
    ViewLog = 10013,
    // Tools menu
    ToolsStopList = 10033,
    ToolsImportKeys = 10034,
    ToolsExportKeys = 10035,
    ToolsClearKeys = 10036,
    ToolsOptions = 10038,
    ToolsCopyExamples = 10031,
    ToolsBuildWebsite = 10001,
    ToolsEditProject = 10019,
    ToolsImportTvl4 = 10030,
    ToolsRun = 10004,
    // Help menu
    HelpContents = 10039,
    HelpSearch = 10040,
    HelpCopyright = 10041,
    HelpWebSite = 10042,
    HelpUpdates = 10094,

    // Concordance page
    ConcordancePage = 10011,
    KeyArea = 10016,
    KeyPanel = 10163,
    RunArea = 10045,
    ExactCheck = 10052,
    KeyKindCombo = 10053,
    ConcordanceAllRadio = 10091,
    ConcordanceKeyWordsRadio = 10059,
    // Pressing Enter in this field runs the same handler as KwicButton.
    KeyText = 10054,
    KeysTableButton = 10142,
    KeysTableCheck = 10057,
    PrefixRadio = 10060,
    SuffixRadio = 10061,
    WordRadio = 10062,
    AnywhereRadio = 10058,
    ReferenceCodesText = 10008,
    KwicOrderCombo = 10000,
    KwicButton = 19002,
    LineOrderCombo = 10055,
    LineButton = 10056,
    ConcordanceStopButton = 10055,
    ConcordanceGauge = 10093,
    // MyFrame::Setfont1 reads this button to decide whether the title of the results says Index or
    // Concordance.
    IndexRadio = 10049,
    ConcordanceRadio = 10050,
    ConcordanceView = 10044,

    // Word List page
    WordListPage = 10012,
    WordListLayoutCombo = 10064,
    WordListFrequenciesCheck = 10065,
    WordListRadioPanel = 10066,
    WordListAllRadio = 10067,
    WordListKeyWordsRadio = 10068,
    WordListButton = 10069,
    // Shares its handler, OnScanStopClick, with StatisticsStopButton.
    WordListStopButton = 10095,
    WordListView = 10063,

    // Statistics page
    StatisticsPage = 13113,
    StatisticsRadioPanel = 10071,
    StatisticsAllRadio = 10073,
    StatisticsKeyWordsRadio = 10074,
    StatisticsButton = 10072,
    StatisticsStopButton = 10096,
    StatisticsNotebook = 10070,
    WordProfilePage = 10075,
    WordProfileText = 10078,
    ProjectStatisticsPage = 10076,
    ProjectStatisticsText = 10079,
    LetterFrequenciesPage = 10077,
    LettersHalf = 10080,
    LettersDetailPanel = 10082,
    LettersGridButton = 10083,
    LettersGridText = 10159,
    LettersGrid = 10084,
    OthersHalf = 10081,
    OthersDetailPanel = 10085,
    OthersGridButton = 10086,
    OthersGridText = 10164,
    OthersGrid = 11303,

    // Collocations page
    CollocationsPage = 10000,
    LeftContextSpin = 10014,
    RightContextSpin = 10005,
    CollocationsAllRadio = 10017,
    CollocationsKeyWordsRadio = 10090,
    LowestPairFrequencySpin = 10015,
    PresentationStyleRadioBox = 10021,
    WithRepetitionsCheck = 10022,
    DiscoverCollocationsButton = 10006,
    CollocationsStopButton = 10009,
    CollocationsGauge = 10048,
    CollocationsView = 10002,

    // Cooccurrence page
    CooccurrencePage = 10023,
    FirstWordText = 10026,
    WordGapUptoRadio = 10027,
    WordGapEqualsRadio = 10028,
    WordGapSpin = 10046,
    SecondWordText = 10047,
    FindCooccurrencesButton = 10025,
    CooccurrenceStopButton = 10010,
    CooccurrenceGauge = 10051,
    CooccurrenceView = 10098,

    // Windows made by later commands
    KeypadFrame = 10150,

    // Recent projects in the File menu
    FileHistoryFirst = 5051,
    // Both ends belong to the range, which one EVT_MENU_RANGE entry sends to OnMRUClick. The first
    // number must equal the base given to wxFileHistory in MyFrame::Init. The two lie below 10000
    // and are therefore left out of kOwnIds.
    FileHistoryLast = 5059,
};

// The program's own identifiers, in order, for the range check below.
constexpr int kOwnIds[] = {
    ToolBar, ZoomSlider, StatusBar, MainPanel, KeywordPanel, KeyWordsButton, VocabularyText,
    SortOrderCombo, InvertCheck, FilterReferencesCheck, FilterReferencesButton,
    ResultsNotebook, ViewProject, ViewKeyWords, ViewKeyPad, ViewText, ViewLog, ToolsStopList,
    ToolsImportKeys, ToolsExportKeys, ToolsClearKeys, ToolsOptions, ToolsCopyExamples,
    ToolsBuildWebsite, ToolsEditProject, ToolsImportTvl4, ToolsRun, HelpContents, HelpSearch,
    HelpCopyright, HelpWebSite, HelpUpdates, ConcordancePage, KeyArea, KeyPanel, RunArea,
    ExactCheck, KeyKindCombo, ConcordanceAllRadio, ConcordanceKeyWordsRadio, KeyText,
    KeysTableButton, KeysTableCheck, PrefixRadio, SuffixRadio, WordRadio, AnywhereRadio,
    ReferenceCodesText, KwicOrderCombo, KwicButton, LineOrderCombo, LineButton,
    ConcordanceStopButton, ConcordanceGauge, IndexRadio, ConcordanceRadio, ConcordanceView,
    WordListPage, WordListLayoutCombo, WordListFrequenciesCheck, WordListRadioPanel,
    WordListAllRadio, WordListKeyWordsRadio, WordListButton, WordListStopButton, WordListView,
    StatisticsPage, StatisticsRadioPanel, StatisticsAllRadio, StatisticsKeyWordsRadio,
    StatisticsButton, StatisticsStopButton, StatisticsNotebook, WordProfilePage,
    WordProfileText, ProjectStatisticsPage, ProjectStatisticsText, LetterFrequenciesPage,
    LettersHalf, LettersDetailPanel,
    LettersGridButton, LettersGridText, LettersGrid, OthersHalf, OthersDetailPanel,
    OthersGridButton, OthersGridText, OthersGrid, CollocationsPage, LeftContextSpin,
    RightContextSpin, CollocationsAllRadio, CollocationsKeyWordsRadio, LowestPairFrequencySpin,
    PresentationStyleRadioBox, WithRepetitionsCheck, DiscoverCollocationsButton,
    CollocationsStopButton, CollocationsGauge, CollocationsView, CooccurrencePage,
    FirstWordText, WordGapUptoRadio, WordGapEqualsRadio, WordGapSpin, SecondWordText,
    FindCooccurrencesButton, CooccurrenceStopButton, CooccurrenceGauge, CooccurrenceView,
    KeypadFrame, MainFrame};

// Being constexpr, it is worked out by the compiler in the assertion below and costs nothing when
// the program runs.
constexpr bool AllInOwnRange()
{
    // One number outside the range fails the whole check: 10000 and 32766 pass, while 9999 and
    // 32767 do not.
    for (int id : kOwnIds)
        // GTK refuses window identifiers of 32767 and above.
        if (id < 10000 || id >= 32767)
            return false;
    return true;
}
static_assert(AllInOwnRange(), "own identifiers must lie in 10000..32766");
// Pins the toolkit's value, so a toolkit with another number stops the build. At 5105 it stays
// clear of the recent-project range, 5051 to 5059.
static_assert(wxID_STATIC == 5105, "labels and pictures use the toolkit's static identifier");
// Counts both ends: 5059 - 5051 + 1 = 9.
static_assert(FileHistoryLast - FileHistoryFirst + 1 == 9, "nine recent projects");

} // namespace tvlid
