// Types the main window's state needs for the script runner.
// Included by core/myframecore.h before the class.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct ProjectEditorValues;

// What a `line` or `kwic` command sets before its run. Empty strings and -1
// leave the control as it is.
struct ScriptConcordanceSettings {
    enum class Style { Unchanged, Concordance, Index } style = Style::Unchanged;
    // One option picks either the match method or all words / key words.
    enum class Scope { Unchanged, Prefix, Suffix, Word, Anywhere, All, KeyWords } scope =
        Scope::Unchanged;
    // Applied only while the key-words radio is off after `scope`:
    wxString keyKind;       // English entry of the key-kind box ("Keys", "anyKey", ...)
    int exact = -1;         // 1 ticks Exact, 0 clears it
    bool setKeyText = false;
    wxString keyText;
    bool setReference = false;
    wxString reference;
    int kwicOrder = -1;     // 0 "As it occurs", 1 "Left context", 2 "Right context"
};

struct ScriptWordListSettings {
    int frequencies = -1;   // 1 ticks, 0 clears
    enum class Scope { Unchanged, All, KeyWords } scope = Scope::Unchanged;
    wxString layout;        // English entry of the layout box, empty: unchanged
};

struct ScriptCollocationSettings {
    int left = -1, right = -1, limit = -1; // -1 keeps the spin control's value
    int style = 0;                         // 0 condensed, 1 citations
    bool repetitions = true;
};

// The settings a script's commands can change in the window's controls, as
// the user left them. A run reads them at its start and puts them back at its
// end, whatever ended it. What describes the results just shown stays as the
// run leaves it: the shown tab and statistics page, and the co-occurrence gap
// radio, which names the kind of the shown co-occurrences. The reference
// codes belong to a project: the window puts them back only while the
// project is the one the run began with.
struct ScriptControls {
    bool invert = false;
    int sortOrder = 0;            // entry of the sort-order box
    bool index = false;           // the Index radio, else Concordance
    // The radio of the match method or of the word choice that is on.
    ScriptConcordanceSettings::Scope scope = ScriptConcordanceSettings::Scope::Prefix;
    int keyKind = 0;              // entry of the key-kind box
    bool exact = false;
    wxString keyText;
    wxString reference;
    int kwicOrder = 0;
    bool wordListFrequencies = true;
    bool wordListKeyWords = false;
    int wordListLayout = 0;       // entry of the layout box
    int left = 4, right = 4, limit = 4;
    int collocationStyle = 0;
    bool repetitions = true;

    bool operator==(const ScriptControls& o) const
    {
        return invert == o.invert && sortOrder == o.sortOrder && index == o.index &&
               scope == o.scope && keyKind == o.keyKind && exact == o.exact &&
               keyText == o.keyText && reference == o.reference && kwicOrder == o.kwicOrder &&
               wordListFrequencies == o.wordListFrequencies &&
               wordListKeyWords == o.wordListKeyWords && wordListLayout == o.wordListLayout &&
               left == o.left && right == o.right && limit == o.limit &&
               collocationStyle == o.collocationStyle && repetitions == o.repetitions;
    }
    bool operator!=(const ScriptControls& o) const { return !(*this == o); }
};

// The main window as a script drives it: the controls a user would set and
// the run commands the buttons call. The window implements it; engine tests
// put a recorder in its place.
class ScriptWindow {
public:
    virtual ~ScriptWindow() = default;
    // True when a project is current (its commands are enabled).
    virtual bool HasProject() = 0;
    // Loads a project file through the project reader; on success the
    // project font and the window title follow. False: the file was not
    // loaded (the reader has said why) and the project before it stays.
    virtual bool OpenProjectFile(const wxString& path) = 0;
    // After a project became current: the project commands enabled, the
    // views and controls reset, the main panel enabled.
    virtual void ProjectOpened() = 0;
    // After a project was built and saved to `projectFile` (empty when the
    // save failed): views reset, the project font, the window title, the
    // project commands and the main panel.
    virtual void ProjectMade(const wxString& projectFile) = 0;
    // Shows the project editor filled with `values` for the user to
    // confirm; true when its OK built the project.
    virtual bool ConfirmProjectInEditor(const ProjectEditorValues& values) = 0;
    virtual void SetInvert(bool on) = 0;
    // 0 to 5, the entries of the sort-order box.
    virtual void SelectSortOrder(int index) = 0;
    virtual void ShowResultsTab(int tab) = 0;
    virtual int ShownResultsTab() = 0;
    virtual bool ConcordanceRadioOn() = 0;
    virtual void ShowStatisticsPage(int page) = 0;
    virtual int ShownStatisticsPage() = 0;
    virtual void RunConcordance(bool kwic, const ScriptConcordanceSettings& s) = 0;
    virtual void RunWordList(const ScriptWordListSettings& s) = 0;
    virtual void RunStatistics() = 0;
    virtual void RunCollocations(const ScriptCollocationSettings& s) = 0;
    // The co-occurrence tab's gap radio follows the run's method, so the
    // saved result is the kind the run made.
    virtual void ShowCooccurrenceMethod(bool equals) { (void)equals; }
    // The controls a script can set, as they stand; and put back as given.
    virtual ScriptControls Controls() = 0;
    virtual void RestoreControls(const ScriptControls& controls) = 0;
    // The path of the open project file (status-bar field 1).
    virtual wxString ProjectFilePath() = 0;
    // Closes the main window with force.
    virtual void CloseWindow() = 0;
};

// The results a script can save, by the shown results tab.
enum class ScriptResultKind {
    Concordance, Index, WordList, Statistics1, Statistics2, Statistics3, Collocations,
    Cooccurrence
};
