/*
 * Holds the application's display-free state: it maintains the pointer to the current state
 * object, moves settings between the config record and the wxConfig store, and hands out temporary
 * files from one private folder. Constructing an object makes it the current one, but InitCore
 * must run before the encoding lists, defaults and store pointer are usable. getConfig and
 * setConfig go to the store unless a held copy is active, in which case both work on that copy.
 * Temporary paths build on TempFolder, and ExitCore removes files, folder and store, in that
 * order.
 */
#include "core/tvl5core.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/fontmap.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "core/tvlcommon.h"

namespace {
// The state GetAppCore returns. It points at a living object and does not own it; the constructor
// and destructor below move it.
Tvl5AppCore* g_core = nullptr;

} // namespace

// A Tvl5AppCore must be alive when this is called, since the pointer is dereferenced right after
// the assertion.
Tvl5AppCore& GetAppCore()
{
    wxASSERT_MSG(g_core, "no application state");
    return *g_core;
}

// States nest like a stack: the new one remembers the one it covers and takes its place, so a
// state made inside another's lifetime hides the outer one until it ends.
Tvl5AppCore::Tvl5AppCore() : m_previousCore(g_core)
{
    g_core = this;
}

Tvl5AppCore::~Tvl5AppCore()
{
    // A state that ends without ExitCore (a bench, a tool, a test's own
    // state) still takes its private folder with it.
    RemoveTempFolder();
    // The previous state comes back only if this one is still current; a state that has been
    // covered by a newer one leaves the pointer alone.
    if (g_core == this)
        g_core = m_previousCore;
}

// Clearing the name makes a repeated call do nothing, which matters because ExitCore and then the
// destructor both call this.
void Tvl5AppCore::RemoveTempFolder()
{
    if (!m_tempFolder.empty() && wxDirExists(m_tempFolder))
        wxFileName::Rmdir(m_tempFolder, wxPATH_RMDIR_RECURSIVE);
    m_tempFolder.clear();
}

void Tvl5AppCore::InitCore(wxAppConsole* app)
{
    // The names and the file layout are set before the store is opened further down, because
    // wxWidgets derives the settings file's location from them. With a null app this whole step is
    // skipped.
    if (app) {
        app->SetVendorName("com.brenwick");
        app->SetAppDisplayName("Tarnvell");
        app->SetAppName("tarnvell");
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
        // The settings file's folder (~/.config) need not exist on a new
        // account; the store cannot save without it.
        const wxFileName settings(wxFileConfig::GetLocalFileName("tarnvell"));
        if (!settings.DirExists())
            wxFileName::Mkdir(settings.GetPath(), 0700, wxPATH_MKDIR_FULL);
    }
    // Emptied first so that a second call does not double the rows. Row n of both lists describes
    // arrayenc[n], the same row number that charsetnum takes.
    encodingNames.clear();
    encodingDescriptions.clear();
    for (int row = 0; row < TVL_ENCODING_ROWS; ++row) {
        const wxFontEncoding enc = static_cast<wxFontEncoding>(arrayenc[row]);
        encodingNames.Add(wxFontMapperBase::GetEncodingName(enc));
        encodingDescriptions.Add(wxFontMapperBase::GetEncodingDescription(enc));
    }
    defaultFontEncoding = 1;
    defaultFontFacename = "Courier New";
    defaultFontEncoding2 = 1;
    defaultFontFacename2 = "Courier New";
    frameTitle = "Tarnvell";
    defaultPointSize = 10;
    configStore = wxConfigBase::Get(true);
    language = 0;
    followSystemAppearance = true;
    // Gives "Tarnvell 5.1".
    frameTitle << " " << "5" << "." << "1";
}

void Tvl5AppCore::ExitCore()
{
    // The slots are removed one by one because a slot is a plain string that a caller may have
    // pointed at a file outside the private folder.
    wxString* slots[] = {&tempFile1, &tempFile2, &tempFile3, &tempFile4, &tempFile5,
                         &tempFile6, &tempFile7, &tempFile8, &tempFile0};
    for (wxString* s : slots) {
        if (!s->empty() && wxFileName::Exists(*s))
            wxRemoveFile(*s);
    }
    RemoveTempFolder();

    // Get(false) does not create a store just to close it. The global pointer is reset before the
    // delete, so wxConfigBase::Get cannot return a destroyed object.
    if (wxConfigBase* cfg = wxConfigBase::Get(false)) {
        cfg->Flush(false);
        wxConfigBase::Set(nullptr);
        delete cfg;
    }
    configStore = nullptr;
}

// --- settings store --------------------------------------------------------

wxString Tvl5AppCore::DefaultProjectsDir()
{
    return wxStandardPaths::Get().GetDocumentsDir() + wxFileName::GetPathSeparator() +
           "TVL5Projects";
}

// Only the held copy is set here; config itself changes at the next getConfig.
void Tvl5AppCore::HoldConfigInMemory(const tvlCONFIG& held)
{
    m_heldConfig = held;
    m_configHeld = true;
}

// Leaves config as the held run left it; call getConfig afterwards to bring the stored settings
// back.
void Tvl5AppCore::ReleaseConfig()
{
    m_configHeld = false;
}

void Tvl5AppCore::getConfig()
{
    // projectsDir mirrors config.ProjectsDir and is refreshed on both paths of this method.
    if (m_configHeld) {
        config = m_heldConfig;
        projectsDir = config.ProjectsDir;
        return;
    }
    wxConfigBase* cfg = wxConfigBase::Get();
    if (!cfg)
        return;
    // The default is returned when the key is missing, so a new account gets a full set of
    // settings from the calls below.
    auto readLong = [cfg](const char* key, long def) {
        long v = def;
        cfg->Read(key, &v, def);
        return v;
    };
    // Only a stored 1 counts as true; a stored 2, for example, reads as false.
    auto readBool = [&](const char* key, long def) { return readLong(key, def) == 1; };
    auto readString = [cfg](const char* key, const wxString& def) {
        wxString v;
        cfg->Read(key, &v, def);
        return v;
    };

    config.Kdot = readBool("/options/Kdot", 0);
    config.Bold = readBool("/options/Bold", 0);
    config.Let = readBool("/options/Let", 0);
    config.Repeated = readLong("/options/Repeated", 0) == 1 ? 1 : 0;
    config.Whole = readBool("/options/Whole", 1);
    config.Context = readLong("/options/Context", 60);
    config.RefSep = readString("/options/RefSep", ", ");
    config.OccFreq = readBool("/options/OccFreq", 0);
    config.CitRefs = readBool("/options/CitRefs", 1);
    config.Replicates = readBool("/options/Replicates", 0);
    config.LeadingZero = readBool("/options/LeadingZero", 0);
    config.SepWordlist = readString("/options/SepWordlist", ", ");
    config.WordlistWidth = readLong("/options/WordlistWidth", 80);
    config.DefaultReferencesFacename =
        readString("/options/DefaultReferencesFacename", "Courier New");
    config.DefaultReferencesPointsize = readLong("/options/DefaultReferencesPointsize", 10);
    config.ProjectsDir = readString("/options/ProjectsDir", DefaultProjectsDir());
    config.fontscalingexponent =
        static_cast<int32_t>(readLong("/options/fontscalingexponent", 0));
    config.openingMode = readLong("/options/openingMode", 0);
    projectsDir = config.ProjectsDir;
}

// Saves config.ProjectsDir, not the projectsDir member, so a change made to the member alone is
// not kept. Keys must match those in getConfig.
void Tvl5AppCore::setConfig()
{
    if (m_configHeld) {
        m_heldConfig = config;
        return;
    }
    wxConfigBase* cfg = wxConfigBase::Get();
    if (!cfg)
        return;
    // Flags are stored as 1 or 0, the form readBool in getConfig expects.
    auto b = [](bool v) { return v ? 1L : 0L; };
    cfg->Write("/options/Kdot", b(config.Kdot));
    cfg->Write("/options/Bold", b(config.Bold));
    cfg->Write("/options/Let", b(config.Let));
    cfg->Write("/options/Repeated", static_cast<long>(config.Repeated));
    cfg->Write("/options/Whole", b(config.Whole));
    cfg->Write("/options/Context", static_cast<long>(config.Context));
    cfg->Write("/options/RefSep", config.RefSep);
    cfg->Write("/options/OccFreq", b(config.OccFreq));
    cfg->Write("/options/CitRefs", b(config.CitRefs));
    cfg->Write("/options/Replicates", b(config.Replicates));
    cfg->Write("/options/LeadingZero", b(config.LeadingZero));
    cfg->Write("/options/SepWordlist", config.SepWordlist);
    cfg->Write("/options/WordlistWidth", static_cast<long>(config.WordlistWidth));
    cfg->Write("/options/ProjectsDir", config.ProjectsDir);
    cfg->Write("/options/DefaultReferencesFacename", config.DefaultReferencesFacename);
    cfg->Write("/options/DefaultReferencesPointsize",
               static_cast<long>(config.DefaultReferencesPointsize));
    cfg->Write("/options/fontscalingexponent", static_cast<long>(config.fontscalingexponent));
    cfg->Write("/options/openingMode", static_cast<long>(config.openingMode));
}

// Lists entry names first, then group names, at the store's current path without descending. At
// the root, the settings above show up as the single group "options", not as their keys.
wxArrayString Tvl5AppCore::showConfig()
{
    wxArrayString names;
    wxConfigBase* cfg = wxConfigBase::Get();
    if (!cfg)
        return names;
    wxString name;
    long cookie = 0;
    for (bool more = cfg->GetFirstEntry(name, cookie); more;
         more = cfg->GetNextEntry(name, cookie))
        names.Add(name);
    for (bool more = cfg->GetFirstGroup(name, cookie); more;
         more = cfg->GetNextGroup(name, cookie))
        names.Add(name);
    return names;
}

// --- encoding and symbol-code tables ---------------------------------------

int Tvl5AppCore::charsetnum(int row) const
{
    if (row < 0 || row >= TVL_ENCODING_ROWS)
        return 0;
    return charsetnumber[row];
}

// Searches by encoding value where charsetnum goes by row; the first matching row wins, and 0 is
// returned when none matches.
int Tvl5AppCore::GetCharsetNumber(int encoding)
{
    for (int row = 0; row < TVL_ENCODING_ROWS; ++row)
        if (arrayenc[row] == encoding)
            return charsetnumber[row];
    return 0;
}

namespace {
// Indexed by the code itself, so the order must follow the numbers in the strings and the last
// entry must be CODE_FINAL_EOF, the bound Code2String checks.
const char* const kCodeNames[] = {
    "CODE_BREAKWORD=0",       "CODE_SPACE=1",          "CODE_ALPHA=2",
    "CODE_EOL=3",             "CODE_UNIQUE=4",         "CODE_DEFERRED=5",
    "CODE_DLEFT=6",           "CODE_DRIGHT=7",         "CODE_IGNORE=8",
    "CODE_JOIN=9",            "CODE_ENDHYPHEN=10",     "CODE_FORCESPACE=11",
    "CODE_COMMENT_START=12",  "CODE_COMMENT_END=13",   "CODE_REFERENCE_START=14",
    "CODE_REFERENCE_END=15",  "CODE_JUNK=16",          "CODE_BLANKLINE=17",
    "CODE_LIGATURE=18",       "CODE_ACTUAL_EOL=19",    "CODE_ACTUAL_EOF=20",
    "CODE_FINAL_EOF=21"};
} // namespace

wxString Tvl5AppCore::Code2String(int64_t code)
{
    if (code >= 0 && code <= CODE_FINAL_EOF)
        return kCodeNames[code];
    // Code 22, for instance, gives "CODE 22 IS-NOT-KNOWN".
    return wxString::Format("CODE %lld IS-NOT-KNOWN", static_cast<long long>(code));
}

wxString Tvl5AppCore::Code2SYMB(int64_t code)
{
    // One character per code, in the same order as kCodeNames: code 3 gives '/', code 6 gives '4'.
    // The '_' returned for other codes is not in this table, so it cannot be mistaken for a known
    // one.
    static const char symbols[] = {'=', '.', '1', '/', '6', '3', '4', '5', '0', '+', '-',
                                   '#', '(', ')', '<', '>', ':', '`', '!', '?', ';', ','};
    if (code >= 0 && code <= CODE_FINAL_EOF)
        return wxString(symbols[code]);
    return "_";
}

// --- temporary files -------------------------------------------------------

wxString Tvl5AppCore::TempFolder()
{
    // The remembered folder is reused only while it still exists; if something deleted it, a new
    // one is made.
    if (!m_tempFolder.empty() && wxDirExists(m_tempFolder))
        return m_tempFolder;
    const wxString base = wxFileName::GetTempDir();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // CreateTempFileName gives a unique name; the folder takes its place.
        const wxString probe = wxFileName::CreateTempFileName(base + "/tarnvell-");
        // No file could be created in the temporary directory, so further attempts are pointless.
        // A failed Mkdir, in contrast, goes round again with a fresh name.
        if (probe.empty())
            break;
        wxRemoveFile(probe);
        // Mkdir fails when the name exists, so nobody else owns what we get.
        if (wxFileName::Mkdir(probe, 0700)) {
            m_tempFolder = probe;
            return m_tempFolder;
        }
    }
    return wxString();
}

wxString Tvl5AppCore::CreateTempFile(const wxString& prefix)
{
    const wxString folder = TempFolder();
    if (folder.empty())
        return wxString();
    return wxFileName::CreateTempFileName(folder + wxFileName::GetPathSeparator() + prefix);
}

wxString Tvl5AppCore::CreateTempFileWithExtension(const wxString& prefix,
                                                  const wxString& extension)
{
    const wxString created = CreateTempFile(prefix);
    if (created.empty() || extension.empty())
        return created;
    // Both ".xml" and "xml" are accepted and give the same name.
    wxString ext = extension.StartsWith(".") ? extension.Mid(1) : extension;
    wxFileName fn(created);
    fn.SetExt(ext);
    const wxString target = fn.GetFullPath();
    if (target == created)
        return created;
    // If the rename fails the file already created is deleted, so the caller gets an empty string
    // and no stray file stays behind.
    if (!wxRenameFile(created, target, true)) {
        wxRemoveFile(created);
        return wxString();
    }
    return target;
}

// Returns a reference, so callers can assign a path to the slot; ExitCore later deletes the file
// it names.
wxString& Tvl5AppCore::TempSlot(int slot)
{
    wxString* slots[] = {&tempFile0, &tempFile1, &tempFile2, &tempFile3, &tempFile4,
                         &tempFile5, &tempFile6, &tempFile7, &tempFile8};
    wxASSERT(slot >= 0 && slot <= 8);
    // Where the assertion does not stop the program, a bad number is clamped: -3 gives slot 0 and
    // 12 gives slot 8.
    return *slots[slot < 0 ? 0 : (slot > 8 ? 8 : slot)];
}

wxString Tvl5AppCore::ResourcesDir()
{
    wxString env;
    // A variable that is set but empty counts as not set.
    if (wxGetEnv("TARNVELL_RESOURCES", &env) && !env.empty())
        return env;
    return wxStandardPaths::Get().GetResourcesDir();
}
