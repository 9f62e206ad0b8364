// The script's `save` command: the systematic file names and the one
// dispatch from a result kind and a file extension to the result writers.
#include "core/myframecore.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include "core/tvl5core.h"
#include "script/scriptfile.h"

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
    default:
        return;
    }

    if (!arg.empty()) {
        wxFileName target(arg);
        target.Normalize(wxPATH_NORM_TILDE | wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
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

namespace {

enum class Form { Html, Rtf, Text, Xml, None };

Form FormOf(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt();
    if (ext == "htm" || ext == "html")
        return Form::Html;
    if (ext == "rtf")
        return Form::Rtf;
    if (ext == "txt")
        return Form::Text;
    if (ext == "xml")
        return Form::Xml;
    return Form::None;
}

} // namespace

bool MyFrameCore::SaveScriptResult(ScriptResultKind kind, const wxString& path)
{
    const Form form = FormOf(path);
    if (form == Form::None) {
        Message(wxString::Format(
            _("'%s' not written: results are saved as txt, rtf, htm, html or xml files."), path));
        return false;
    }
    bool ok = false;
    bool offered = true;
    // A statistics page as plain text, then as RTF in the text font.
    auto viaText = [&](const std::function<bool(const wxString&)>& writeText) {
        const wxString temp = GetAppCore().CreateTempFileWithExtension("stat", "txt");
        if (temp.empty())
            return false;
        bool written = writeText(temp) &&
                       TextFile2RtfFile(path, temp, textFont.faceName,
                                        static_cast<int32_t>(currentProject.charset));
        wxRemoveFile(temp);
        return written;
    };

    switch (kind) {
    case ScriptResultKind::Concordance:
    case ScriptResultKind::Index:
    case ScriptResultKind::Collocations:
    case ScriptResultKind::Cooccurrence: {
        wxXmlDocument* doc = kind == ScriptResultKind::Collocations    ? collocationsDocument
                             : kind == ScriptResultKind::Cooccurrence ? cooccurrenceDocument
                                                                      : resultDocument;
        wxString keyKind = "KEYS";
        wxString caption = "Kwic";
        if (kind == ScriptResultKind::Collocations)
            keyKind = collocationsStyle == 1 ? "wordnumber" : "collocate";
        else if (kind == ScriptResultKind::Cooccurrence)
            keyKind = scriptCooccurrenceEquals ? "collocateequality" : "collocate";
        else if (doc && doc->GetRoot() && doc->GetRoot()->GetName().StartsWith("Line"))
            caption = "Line";
        // HANDOVER: once the save dispatcher of the File menu's Save command
        // (DoOnFileSave1) is in, these four kinds go through it for every
        // form, and the refusal below goes; until then only the HTML page
        // writer of the result views exists for them.
        if (form == Form::Html) {
            ok = doc && doc->GetRoot() &&
                 DoConcordanceXmlViewSaveHtml(doc, caption, workingOptions.OccFreq, path, 1.0f, 0,
                                              keyKind);
        } else {
            offered = false;
            Message(wxString::Format(
                _("'%s' not written: this result is saved as an HTML file (htm, html) only "
                  "for now."),
                path));
        }
        break;
    }
    case ScriptResultKind::WordList: {
        const WordListChoices& w = wordListChoices;
        wxXmlDocument* doc = wordListDocument;
        if (!doc || !doc->GetRoot())
            break;
        switch (form) {
        case Form::Html:
            ok = DoWordListXmlSaveHtml(doc, w.layout, w.frequencies, path, true);
            break;
        case Form::Rtf:
            ok = DoWordListXmlSaveRtf(doc, w.layout, w.frequencies, path);
            break;
        case Form::Text:
            ok = DoWordListXmlSaveText(doc, w.layout, w.frequencies, path);
            break;
        case Form::Xml:
            ok = DoWordListXmlSaveXml(doc, w.layout, w.frequencies, path);
            break;
        case Form::None:
            break;
        }
        break;
    }
    case ScriptResultKind::Statistics1:
    case ScriptResultKind::Statistics2:
    case ScriptResultKind::Statistics3: {
        if (form == Form::Xml) {
            offered = false;
            Message(wxString::Format(
                _("'%s' not written: statistics are saved as txt, rtf, htm or html files."),
                path));
            break;
        }
        std::function<bool(const wxString&, const wxString&)> write;
        if (kind == ScriptResultKind::Statistics1)
            write = [this](const wxString& f, const wxString& p) {
                return DoStatisticsProfileSave(statisticsDocument, f, p);
            };
        else if (kind == ScriptResultKind::Statistics2)
            write = [this](const wxString& f, const wxString& p) {
                return DoStatisticsProjectSave(statisticsDocument, f, p);
            };
        else
            write = [this](const wxString& f, const wxString& p) {
                return f == "html" ? DoStatisticsLetterGridSaveHtml2(p)
                                   : DoStatisticsLetterGridSave2(f, p);
            };
        // Only a statistics run's results are saved.
        if (!statisticsDocument)
            break;
        if (form == Form::Html)
            ok = write("html", path);
        else if (form == Form::Text)
            ok = write("text", path);
        else
            ok = viaText([&](const wxString& temp) { return write("text", temp); });
        break;
    }
    }
    if (!ok && offered)
        Message(wxString::Format(_("'%s' not written: there is no such result to save, or the "
                                   "file could not be written."),
                                 path));
    return ok;
}
