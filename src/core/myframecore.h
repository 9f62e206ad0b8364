// The main window's state and the operations on it that need no display.
// The main window (app/myframe.h) derives from this class; tests create it
// on its own with a stand-in host.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>
#include <memory>

#include "core/tvlcommon.h"
#include "core/enginehost.h"
#include "core/textsprogress.h"
#include "project/project.h"
#include "project/tvlconfig.h"
#include "project/fontdesc.h"

#include "project/myframe_project_types.h"
#include "scanner/myframe_scanner_types.h"
#include "concordance/myframe_concordance_types.h"
#include "wordstats/myframe_wordstats_types.h"
#include "output/myframe_output_types.h"
#include "website/myframe_website_types.h"
#include "alphabet/myframe_alphabet_types.h"
#include "keywords/myframe_keywords_types.h"
#include "script/myframe_script_types.h"

class wxXmlDocument;

class MyFrameCore {
public:
    explicit MyFrameCore(EngineHost* host = nullptr);
    virtual ~MyFrameCore();
    MyFrameCore(const MyFrameCore&) = delete;
    MyFrameCore& operator=(const MyFrameCore&) = delete;

    // The host that shows progress and messages; never null.
    EngineHost& Host() { return *m_host; }
    void SetHost(EngineHost* host);

    // Yields to the event loop when some milliseconds have passed since the
    // last real yield, so a loop can call it at every word cheaply.
    void YieldIfDue();
    // Starts the interval of YieldIfDue anew: a run that calls this first
    // makes no yield (and no repaint of the window) in its first
    // milliseconds, so a short run takes no more than its own work.
    void RestartYieldClock();
    // Shows a message through the host.
    void Message(const wxString& text) { m_host->ShowMessage(text); }

    // Member defaults of the first initialisation (settings read, appearance
    // mode taken) and the state part of the second one (character-set
    // names, temporary names, zoom, schemes). The window calls them at the
    // matching steps; tests call InitCoreState to get the same state.
    void InitCoreDefaults();
    void InitCoreState();
    // The state part of the orderly shut-down.
    void CloseDownCore();

    // Settings around a script run.
    void gettheoptions();
    void savecurrentoptions();
    void defaultthecurrentoptions();
    void restorecurrentoptions();

    // Resets the current project to the state a file read starts from.
    void ClearData();

    // --- state shared by every area ---------------------------------------
    wxArrayString charsetNames;
    wxString logText;
    wxXmlDocument* collocationsDocument = nullptr;
    wxXmlDocument* resultDocument = nullptr;
    wxXmlDocument* statisticsDocument = nullptr;
    wxString collocationFileName;
    wxXmlDocument* cooccurrenceDocument = nullptr;
    wxString defaultSaveType;
    int32_t firstWordInsertionPoint = 0, secondWordInsertionPoint = 0;
    tvlCONFIG savedOptions;
    wxString clickedText;
    wxXmlDocument* wordListDocument = nullptr;
    int32_t zoomExponent = 0;
    // Ligature table: five parallel columns.
    struct LigatureTable {
        wxArrayString expansion, capitalFlag, ligature, capitalCode, smallCode;
        size_t size() const { return ligature.size(); }
    } ligatureTable;
    FontDesc referencesFont;
    bool collocationsOutOfDate = true;
    project currentProject;
    FontDesc gridFont;
    FontDesc textFont;
    float zoomFactor = 1.0f;
    int32_t keyTextInsertionPoint = 0, referenceCodesInsertionPoint = 0;
    int32_t focusedTextBox = 0;
    WorkingOptions workingOptions;
    int64_t savedScalingExponent = 0, savedOpeningMode = 0;
    std::shared_ptr<FontDesc> newProjectFont;
    bool savedExactState = false;
    wxString baseFolder;
    bool stopRequested = false;
    wxString htmlCharset;
    int32_t textFontEncoding = 0;
    wxString textFontFacename;
    bool vocabularyTruncated = false;

    // Fills the ligature table with its twelve built-in rows.
    void ResetLigatureTable();

    // --- state and operations of each area --------------------------------
#include "project/myframe_project.inc"
#include "scanner/myframe_scanner.inc"
#include "concordance/myframe_concordance.inc"
#include "wordstats/myframe_wordstats.inc"
#include "output/myframe_output.inc"
#include "website/myframe_website.inc"
#include "alphabet/myframe_alphabet.inc"
#include "keywords/myframe_keywords.inc"
#include "script/myframe_script.inc"

private:
    LoggingHost m_nullHost;
    EngineHost* m_host;
    long long m_lastYieldMs = 0;
    unsigned m_yieldCalls = 0;
};
