// The script's `save` command: the systematic file names and the one
// dispatch from a result kind and a file extension to the result writers.
#include "core/myframecore.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include "script/scriptfile.h"

// With an argument, one file is written to that path. Without one, names are built from the
// project file and the options, and the statistics tab gives three files instead of one.
void MyFrameCore::ScriptSave(const wxXmlNode& c, ScriptRun& run)
{
    if (!ScriptNeedsProject("save", run))
        return;
    const wxString arg = script::Argument(c);
    const wxString prefix = script::Option(c, "prefix", "");
    const wxString suffix = script::Option(c, "suffix", "");
    const wxString type = script::Option(c, "type", defaultSaveType);
    const wxString dir = script::Option(c, "dir", "");

    const wxString projectFile = scriptWindow->ProjectFilePath();
    const wxFileName project(projectFile);
    wxString folder;
    if (!projectFile.empty()) {
        // `dir` is joined after the project folder's separator, so it is relative to that folder;
        // an empty `dir` means the folder itself. The two-part constructor takes the whole string
        // as a directory, and the path read back has no trailing separator, which is why fileFor
        // adds one.
        wxFileName f(project.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + dir, "");
        folder = f.GetPath(wxPATH_GET_VOLUME);
        if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL)) {
            ScriptMessage(wxString::Format(_("Cannot make the folder '%s'."), folder));
            return;
        }
    }

    const int tab = scriptWindow->ShownResultsTab();
    ScriptResultKind kind;
    switch (tab) {
    case 0:
        // Tab 0 shows either a concordance or an index, so the radio button has to decide.
        kind = scriptWindow->ConcordanceRadioOn() ? ScriptResultKind::Concordance
                                                  : ScriptResultKind::Index;
        break;
    case 1:
        kind = ScriptResultKind::WordList;
        break;
    case 2:
        kind = ScriptResultKind::Statistics1;
        break;
    case 3:
        kind = ScriptResultKind::Collocations;
        break;
    case 4:
        kind = ScriptResultKind::Cooccurrence;
        break;
    // With no savable tab shown the command ends without a message, and `kind` is never read
    // unset.
    default:
        return;
    }

    if (!arg.empty()) {
        wxFileName target(arg);
        // A relative path is resolved against the current working directory, and a leading tilde
        // becomes the home folder.
        target.Normalize(wxPATH_NORM_TILDE | wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        // The tab says only "statistics"; the page, counted from 0, says which. Page 1 becomes
        // Statistics2.
        if (kind == ScriptResultKind::Statistics1) {
            const int page = scriptWindow->ShownStatisticsPage();
            kind = page == 1   ? ScriptResultKind::Statistics2
                   : page == 2 ? ScriptResultKind::Statistics3
                               : ScriptResultKind::Statistics1;
        }
        SaveScriptResult(kind, target.GetFullPath());
        return;
    }
    // A name of its own comes from the project file; without one there is
    // nothing to derive it from.
    if (projectFile.empty()) {
        ScriptMessage(_("The result is not saved: no project file is open to name it after; "
                        "give the file name in the save command."));
        return;
    }
    // For project /texts/moby.xyz with dir "out", prefix "a-", suffix "-1" and type "txt",
    // "wordlist" gives /texts/out/moby.a-wordlist-1.txt.
    auto fileFor = [&](const wxString& what) {
        return folder + wxFileName::GetPathSeparator() + project.GetName() + "." + prefix +
               what + suffix + "." + type;
    };
    switch (kind) {
    case ScriptResultKind::Concordance:
        SaveScriptResult(kind, fileFor("concordance"));
        break;
    case ScriptResultKind::Index:
        SaveScriptResult(kind, fileFor("index"));
        break;
    case ScriptResultKind::WordList:
        SaveScriptResult(kind, fileFor("wordlist"));
        break;
    case ScriptResultKind::Statistics1:
    case ScriptResultKind::Statistics2:
    case ScriptResultKind::Statistics3: {
        const ScriptResultKind pages[] = {ScriptResultKind::Statistics1,
                                          ScriptResultKind::Statistics2,
                                          ScriptResultKind::Statistics3};
        // The page must be shown before the save, because SaveScriptResult takes what is on
        // display and ignores the kind. A failed page does not stop the later ones, and the third
        // page stays shown.
        for (int page = 0; page < 3; ++page) {
            scriptWindow->ShowStatisticsPage(page);
            SaveScriptResult(pages[page],
                             fileFor(wxString::Format("statistics%d", page + 1)));
        }
        break;
    }
    case ScriptResultKind::Collocations:
        SaveScriptResult(kind, fileFor("collocations"));
        break;
    case ScriptResultKind::Cooccurrence:
        SaveScriptResult(kind, fileFor("cooccurrence"));
        break;
    }
}

bool MyFrameCore::SaveScriptResult(ScriptResultKind kind, const wxString& path)
{
    // The shown tab (and statistics page) picks the result, as for the File
    // menu's Save; the file's extension picks the writer.
    (void)kind;
    // The message count tells whether the save explained its own failure: with 4 before and 5
    // after, the general message below is left out; with 4 and 4 it is given.
    const size_t said = scriptMessages.size();
    const bool ok = DoOnFileSave1(false, path, false, 1.0f, true);
    if (!ok && scriptMessages.size() == said)
        Message(wxString::Format(_("'%s' not written: there is no such result to save, or the "
                                   "file could not be written."),
                                 path));
    return ok;
}
