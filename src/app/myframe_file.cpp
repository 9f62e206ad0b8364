// The File menu: New, Open, the recent projects, Save, Print Setup, Preview,
// Print (Exit closes the window, in myframe.cpp).
#include "app/myframe.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/config.h>
#include <wx/html/htmprint.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sysopt.h>

#include "app/tvl5.h"

namespace {

const char* const kProjectWildcard =
    "Tvl5 projects (*.tvl)|*.tvl|Text files (*.ans;*.asc;*.txt)|*.ans;*.asc;*.txt";

} // namespace

wxString FileChooser::Choose(wxWindow* parent, const wxString& folder, const wxString& wildcard,
                             long style)
{
    if (setTypesOption)
        wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(parent, title.empty() ? _("Choose a file") : title, folder, defaultName,
                        wildcard, style, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() == wxID_CANCEL)
        return wxString();
    return dialog.GetPath();
}

void MyFrame::OnOpenClick(wxCommandEvent&)
{
    if (runInProgress)
        return;
    const wxString path = fileChooser->Choose(this, Tvl5App::DefaultProjectsDir(),
                                              kProjectWildcard,
                                              wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (path.empty())
        return;
    OpenWithBaseFolder(path, wxFileName(path).GetPath(wxPATH_GET_VOLUME));
}

void MyFrame::OnMRUClick(wxCommandEvent& event)
{
    if (runInProgress)
        return;
    // The entry as the File menu shows it: the menu follows the list held
    // here, projects opened in this run included.
    const int entry = event.GetId() - 5051;
    wxString path;
    if (entry >= 0 && static_cast<size_t>(entry) < fileHistory->GetCount())
        path = fileHistory->GetHistoryFile(static_cast<size_t>(entry));
    if (path.empty())
        return;
    OpenWithBaseFolder(path, wxFileName(path).GetPath(wxPATH_GET_VOLUME));
}

void MyFrame::OnSaveClick(wxCommandEvent&)
{
    if (runInProgress)
        return;
    // STAND-IN: saving goes through the save dispatcher and the result
    // writers, which are built by their own work.
    ShowMessage("Saving results is not available yet.");
}

void MyFrame::OnPrintSetupClick(wxCommandEvent&)
{
    if (htmlPrinter)
        htmlPrinter->PageSetup();
}

bool MyFrame::RenderPrintPage(const wxString& path)
{
    const int tab = resultsNotebook ? resultsNotebook->GetSelection() : -1;
    wxXmlDocument* document = nullptr;
    wxString kind;
    switch (tab) {
    case 0:
        document = ResultDocument();
        kind = "KEYS";
        break;
    case 3:
        document = collocationsDocument;
        kind = presentationStyleRadioBox && presentationStyleRadioBox->GetSelection() == 1
                   ? "wordnumber"
                   : "collocate";
        break;
    case 4:
        document = cooccurrenceDocument;
        kind = wordGapEqualsRadio && wordGapEqualsRadio->GetValue() ? "collocateequality"
                                                                    : "collocate";
        break;
    case 1: {
        if (!wordListDocument || !wordListDocument->GetRoot())
            return false;
        SetBusy(true);
        const bool ok = DoWordListXmlSaveHtml(wordListDocument, wordListLayoutCombo->GetValue(),
                                              wordListFrequenciesCheck->GetValue(), path, false);
        SetBusy(false);
        return ok;
    }
    case 2: {
        // The shown inner page: profile, project statistics or letters.
        SetBusy(true);
        const bool ok = RenderStatisticsPage(path);
        SetBusy(false);
        return ok;
    }
    default:
        // STAND-IN: the statistics pages for printing are made
        // by their own writers, not in yet.
        return false;
    }
    if (!document || !document->GetRoot())
        return false;
    SetBusy(true);
    const bool ok = DoConcordanceXmlViewSaveHtml(document, "Kwic", wxGetApp().config.OccFreq,
                                                 path, 1.0f, 0, kind);
    SetBusy(false);
    return ok;
}

namespace {

void PreviewOrPrint(MyFrame& f, bool print)
{
    if (!f.htmlPrinter)
        return;
    Tvl5App& app = wxGetApp();
    const wxString page = app.CreateTempFileWithExtension(print ? "13x" : "12x", "htm");
    if (page.empty())
        return;
    if (!f.RenderPrintPage(page) || !wxFileExists(page)) {
        // Nothing to show: no page is left behind.
        if (wxFileExists(page))
            wxRemoveFile(page);
        return;
    }
    // A project without a font prints in the references font.
    const wxString normal = f.currentProject.font && !f.currentProject.font->faceName.empty()
                                ? f.currentProject.font->faceName
                                : f.referencesFont.faceName;
    static const int sizes[7] = {4, 6, 8, 10, 12, 20, 24};
    f.htmlPrinter->SetFonts(normal, f.gridFont.faceName, sizes);
    if (print)
        f.htmlPrinter->PrintFile(page);
    else
        f.htmlPrinter->PreviewFile(page);
    wxRemoveFile(page);
}

} // namespace

void MyFrame::OnPreviewClick(wxCommandEvent&)
{
    if (!runInProgress)
        PreviewOrPrint(*this, false);
}

void MyFrame::OnPrintClick(wxCommandEvent&)
{
    if (!runInProgress)
        PreviewOrPrint(*this, true);
}
