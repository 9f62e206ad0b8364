// A stand-in for the main window a script drives: it records what the
// script asked of it and answers from preset values.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "core/myframecore.h"

namespace tvltest {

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

    bool HasProject() override { return hasProject; }
    bool OpenProjectFile(const wxString& path) override
    {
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
    void SetInvert(bool on) override { calls.Add(on ? "invert on" : "invert off"); }
    void SelectSortOrder(int index) override { calls.Add(wxString::Format("sort %d", index)); }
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
        tab = 0;
        calls.Add(wxString::Format("%s scope=%d kind=%s exact=%d keys=%s order=%d",
                                   kwic ? "kwic" : "line", static_cast<int>(s.scope),
                                   s.keyKind, s.exact,
                                   s.setKeyText ? s.keyText : wxString("-"), s.kwicOrder));
    }
    void RunWordList(const ScriptWordListSettings& s) override
    {
        tab = 1;
        calls.Add(wxString::Format("wordlist f=%d scope=%d layout=%s", s.frequencies,
                                   static_cast<int>(s.scope), s.layout));
    }
    void RunStatistics() override { calls.Add("statistics"); }
    void RunCollocations(const ScriptCollocationSettings& s) override
    {
        calls.Add(wxString::Format("collocations %d %d %d style=%d rep=%d", s.left, s.right,
                                   s.limit, s.style, s.repetitions ? 1 : 0));
    }
    wxString ProjectFilePath() override { return projectFile; }
    void CloseWindow() override { calls.Add("close"); }
};

} // namespace tvltest
