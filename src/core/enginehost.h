// How the engine reaches the user while it works: progress, yields, messages.
// The main window implements it; tests replace it.
#pragma once

#include <wx/log.h>
#include <wx/string.h>

// The result panels that show progress.
enum class ProgressPanel { Concordance, WordList, Statistics, Collocations, Cooccurrence };

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // Lets the event loop run pending events (repaints, the Stop buttons).
    virtual void YieldToUser() {}
    // A notice or error, shown with the caption "Message" and an OK button.
    virtual void ShowMessage(const wxString& text) { (void)text; }
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const wxString& text) { (void)text; return false; }
    // Progress of a run: value out of range (range 0 hides the gauge).
    virtual void SetProgress(ProgressPanel panel, int value, int range)
    {
        (void)panel; (void)value; (void)range;
    }
    // A progress or summary text of a result panel.
    virtual void SetProgressText(ProgressPanel panel, const wxString& text)
    {
        (void)panel; (void)text;
    }
    // A field of the main window's status bar.
    virtual void SetStatusText(const wxString& text, int field) { (void)text; (void)field; }
    // The busy cursor during long operations.
    virtual void SetBusy(bool busy) { (void)busy; }
    // The summary of a vocabulary just built ("%d words: a,b,c,", ">" first
    // when it was cut at its limit), for the vocabulary box.
    virtual void ShowVocabularySummary(const wxString& summary) { (void)summary; }
};

// The host of an engine without a window (tools, benchmarks): its messages
// go to the toolkit's log, so none is lost.
class LoggingHost : public EngineHost {
public:
    void ShowMessage(const wxString& text) override { wxLogWarning("%s", text); }
};
