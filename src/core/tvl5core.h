// The application's state that needs no display: settings record and store,
// encoding lists, temporary files, resources directory. The window side's
// application object derives from it; tests make one directly.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>
#include <cstdint>

#include "project/tvlconfig.h"

class wxAppConsole;
class wxConfigBase;
class MyFrameCore;

class Tvl5AppCore {
public:
    Tvl5AppCore();
    virtual ~Tvl5AppCore();
    Tvl5AppCore(const Tvl5AppCore&) = delete;
    Tvl5AppCore& operator=(const Tvl5AppCore&) = delete;

    // Names the application, switches to the XDG layout, builds the encoding
    // lists, opens the settings store. Called by the constructor.
    void InitCore(wxAppConsole* app);
    // Removes the temporary files and folder, flushes and releases the store.
    void ExitCore();

    // Settings store.
    void getConfig();
    void setConfig();
    // While held, the settings live in memory only: getConfig reads and
    // setConfig writes the held copy and the store is not touched (a script
    // run works on default settings this way). Release ends it.
    void HoldConfigInMemory(const tvlCONFIG& held);
    void ReleaseConfig();
    bool ConfigHeldInMemory() const { return m_configHeld; }
    wxArrayString showConfig();
    static wxString DefaultProjectsDir();

    // Encoding and symbol-code tables.
    int charsetnum(int row) const;
    static int GetCharsetNumber(int encoding);
    static wxString Code2String(int64_t code);
    static wxString Code2SYMB(int64_t code);

    wxString GetTitle() const { return frameTitle; }

    // Temporary files. All of them live in one private folder of this
    // process (mode 0700), made on first use and removed at exit.
    wxString TempFolder();
    // A new empty file in the private folder whose name starts with `prefix`
    // and ends with `extension`; empty on failure.
    wxString CreateTempFileWithExtension(const wxString& prefix, const wxString& extension);
    // A new empty file in the private folder whose name starts with `prefix`;
    // empty on failure.
    wxString CreateTempFile(const wxString& prefix);
    // Path of temporary slot 0 to 8.
    wxString& TempSlot(int slot);

    // The resources directory: $TARNVELL_RESOURCES when set, else the
    // toolkit's standard resources directory (<prefix>/share/tarnvell).
    static wxString ResourcesDir();

    wxArrayString encodingNames;
    wxArrayString encodingDescriptions;
    int32_t defaultFontEncoding = 0;
    wxString defaultFontFacename;
    int32_t defaultFontEncoding2 = 0;
    wxString defaultFontFacename2;
    tvlCONFIG config;
    wxString frameTitle;
    wxString projectsDir;
    int32_t defaultPointSize = 0;
    wxString tempFile0, tempFile1, tempFile2, tempFile3, tempFile4, tempFile5, tempFile6,
        tempFile7, tempFile8;
    wxConfigBase* configStore = nullptr;
    bool followSystemAppearance = false;
    int32_t language = 0;
    MyFrameCore* frameCore = nullptr;

private:
    // Removes the private folder and everything in it, once.
    void RemoveTempFolder();

    wxString m_tempFolder;
    // The state that was current before this one (restored when it ends).
    Tvl5AppCore* m_previousCore = nullptr;
    bool m_configHeld = false;
    tvlCONFIG m_heldConfig;
};

// The one application state of the process.
Tvl5AppCore& GetAppCore();
