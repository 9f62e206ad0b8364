// A stand-in for the main window a script drives: it records what the
// script asked of it and answers from preset values.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "core/myframecore.h"

namespace tvltest {

// Plays the window for a script run without showing anything. Most requests append one line of
// text to calls in the order they arrive, so a test can compare the whole sequence; queries answer
// from public fields the test sets beforehand. The run and set methods also update controls, tab
// or statisticsPage, so a later query sees what an earlier command left. Tab changes and
// RestoreControls add no line; restores counts the latter.
class RecordingScriptWindow : public ScriptWindow {
public:
    wxArrayString calls;
    bool hasProject = false;
    bool openSucceeds = true;
    bool confirm = false;
    int tab = 0;
    int statisticsPage = 0;
    bool concordanceRadio = true;
    wxString projectFile;
    // The controls as the script's commands leave them, changed as the
    // window changes its own.
    ScriptControls controls;
    int restores = 0;

    bool HasProject() override { return hasProject; }
    bool OpenProjectFile(const wxString& path) override
    {
        // Logged before the preset answer is returned, so a refused open appears in calls too.
        calls.Add("open " + path);
        return openSucceeds;
    }
    void ProjectOpened() override { calls.Add("opened"); }
    void ProjectMade(const wxString& file) override { calls.Add("made " + file); }
    bool ConfirmProjectInEditor(const ProjectEditorValues&) override
    {
        calls.Add("editor");
        return confirm;
    }
    void SetInvert(bool on) override
    {
        controls.invert = on;
        calls.Add(on ? "invert on" : "invert off");
    }
    void SelectSortOrder(int index) override
    {
        controls.sortOrder = index;
        calls.Add(wxString::Format("sort %d", index));
    }
    void ShowResultsTab(int t) override { tab = t; }
    int ShownResultsTab() override { return tab; }
    bool ConcordanceRadioOn() override { return concordanceRadio; }
    void ShowStatisticsPage(int page) override
    {
        statisticsPage = page;
        calls.Add(wxString::Format("page %d", page));
    }
    int ShownStatisticsPage() override { return statisticsPage; }
    void RunConcordance(bool kwic, const ScriptConcordanceSettings& s) override
    {
        // Running a concordance brings tab 0 forward, as a word list does with tab 1, so
        // ShownResultsTab answers accordingly afterwards.
        tab = 0;
        // Settings the script left out must not disturb the controls: Unchanged, a false set flag
        // or a negative number each mean "keep". With exact = -1 the control stays as it was, 0
        // clears it and 1 sets it.
        if (s.scope != ScriptConcordanceSettings::Scope::Unchanged)
            controls.scope = s.scope;
        if (s.setKeyText)
            controls.keyText = s.keyText;
        if (s.setReference)
            controls.reference = s.reference;
        if (s.exact >= 0)
            controls.exact = s.exact == 1;
        if (s.kwicOrder >= 0)
            controls.kwicOrder = s.kwicOrder;
        // The line holds the settings as passed, not the resulting controls, so a left-out value
        // shows as -1. Keys print as "-" when none were given, which tells that apart from an
        // empty key text.
        calls.Add(wxString::Format("%s scope=%d kind=%s exact=%d keys=%s order=%d",
                                   kwic ? "kwic" : "line", static_cast<int>(s.scope),
                                   s.keyKind, s.exact,
                                   s.setKeyText ? s.keyText : wxString("-"), s.kwicOrder));
    }
    void RunWordList(const ScriptWordListSettings& s) override
    {
        tab = 1;
        if (s.frequencies >= 0)
            controls.wordListFrequencies = s.frequencies == 1;
        const wxString layouts[] = {"Columns Left Aligned", "Columns Right Aligned", "Packed",
                                    "One Column"};
        // The layout arrives as a name and is kept as its position in the array: "Packed" gives 2.
        // A name that matches none leaves the previous layout in place.
        for (int k = 0; k < 4; ++k)
            if (s.layout == layouts[k])
                controls.wordListLayout = k;
        calls.Add(wxString::Format("wordlist f=%d scope=%d layout=%s", s.frequencies,
                                   static_cast<int>(s.scope), s.layout));
    }
    void RunStatistics() override { calls.Add("statistics"); }
    void RunCollocations(const ScriptCollocationSettings& s) override
    {
        // Negative spans keep the current ones, whereas style and repetitions below are
        // overwritten on each run. The limit goes into the log line and has no control here.
        controls.left = s.left >= 0 ? s.left : controls.left;
        controls.right = s.right >= 0 ? s.right : controls.right;
        controls.collocationStyle = s.style;
        controls.repetitions = s.repetitions;
        calls.Add(wxString::Format("collocations %d %d %d style=%d rep=%d", s.left, s.right,
                                   s.limit, s.style, s.repetitions ? 1 : 0));
    }
    ScriptControls Controls() override { return controls; }
    void RestoreControls(const ScriptControls& c) override
    {
        controls = c;
        ++restores;
    }
    wxString ProjectFilePath() override { return projectFile; }
    void CloseWindow() override { calls.Add("close"); }
};

} // namespace tvltest
