// The File menu: New, Open, the recent projects, Save, Print Setup, Preview,
// Print (Exit closes the window, in myframe.cpp).
//
// Save offers the formats of the shown tab (XML where the tab has one). A
// name typed without an extension takes the chosen filter's (and, naming a
// file that exists, is asked about, since the dialog asked about the name
// as typed); a name the tab refuses is said why and the dialog is shown
// again with it, until a name is taken or the user cancels.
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
// The save dialog's filters; a tab whose result has an XML form lists it
// too. A name typed without an extension takes the chosen filter's.
const char* const kSaveWildcard =
    "Rtf files (*.rtf)|*.rtf|Html files (*.htm)|*.htm|Text files (*.txt)|*.txt";
const char* const kSaveXmlFilter = "|XML files (*.xml)|*.xml";
const char* const kSaveFilterExtensions[] = {"rtf", "htm", "txt", "xml"};

} // namespace

wxString FileChooser::Choose(wxWindow* parent, const wxString& folder, const wxString& wildcard,
                             long style)
{
    if (setTypesOption)
        wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(parent, title.empty() ? _("Choose a file") : title, folder, defaultName,
                        wildcard, style, wxDefaultPosition, wxDefaultSize, "filedlg");
    // A filter the wildcard has (the index may be left from another dialog).
    const int filters = static_cast<int>(wildcard.Freq('|') + 1) / 2;
    dialog.SetFilterIndex(filterIndex >= 0 && filterIndex < filters ? filterIndex : 0);
    if (dialog.ShowModal() == wxID_CANCEL)
        return wxString();
    filterIndex = dialog.GetFilterIndex();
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
    // A trial page first: only a result that can be written is offered a
    // file. The trial goes as soon as it has answered.
    Tvl5App& app = wxGetApp();
    const wxString trial = app.CreateTempFileWithExtension("11tvl", "htm");
    if (trial.empty())
        return;
    SetBusy(true);
    const bool writable = DoOnFileSave1(false, trial, false, 1.0f, true);
    SetBusy(false);
    wxRemoveFile(trial);
    if (!writable)
        return;
    const int tab = SelectedResultTab();
    const wxString wildcard = wxString(kSaveWildcard) + (tab == 2 ? "" : kSaveXmlFilter);
    const int filters = tab == 2 ? 3 : 4;
    // Until a name the tab can write is chosen, or Cancel: a refused name
    // is said why and offered again in the dialog, not lost.
    wxString folder = baseFolder;
    fileChooser->defaultName.clear();
    fileChooser->filterIndex = 0;
    wxString path;
    for (;;) {
        path = fileChooser->Choose(this, folder, wildcard,
                                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
        if (path.empty())
            return;
        wxFileName name(path);
        if (name.GetExt().empty()) {
            const int filter = fileChooser->filterIndex;
            name.SetExt(kSaveFilterExtensions[filter >= 0 && filter < filters ? filter : 0]);
            path = name.GetFullPath();
            // The dialog asked about the name as typed, not this one.
            if (wxFileExists(path) &&
                !AskYesNo(wxString::Format(_("The file %s already exists. Replace it?"),
                                           path))) {
                folder = name.GetPath(wxPATH_GET_VOLUME);
                fileChooser->defaultName = name.GetFullName();
                continue;
            }
        }
        if (!SaveFormatFor(tab, name.GetExt()).empty())
            break;
        Message(RefusedExtensionMessage(name.GetExt()));
        folder = name.GetPath(wxPATH_GET_VOLUME);
        fileChooser->defaultName = name.GetFullName();
    }
    fileChooser->defaultName.clear();
    // The writers report their own failures.
    SetBusy(true);
    DoOnFileSave1(false, path, false, 1.0f, true);
    SetBusy(false);
}

void MyFrame::OnPrintSetupClick(wxCommandEvent&)
{
    if (htmlPrinter)
        htmlPrinter->PageSetup();
}

bool MyFrame::RenderPrintPage(const wxString& path)
{
    SetBusy(true);
    const bool ok = DoOnFileSave1(true, path, false, 1.0f, false);
    SetBusy(false);
    return ok;
}

int MyFrame::SelectedResultTab()
{
    return resultsNotebook ? resultsNotebook->GetSelection() : -1;
}

int MyFrame::SelectedStatisticsPage()
{
    return statisticsNotebook ? statisticsNotebook->GetSelection() : -1;
}

wxString MyFrame::WordListLayout()
{
    return wordListLayoutCombo ? wordListLayoutCombo->GetValue() : wxString();
}

bool MyFrame::WordListFrequencies()
{
    return wordListFrequenciesCheck && wordListFrequenciesCheck->GetValue();
}

int MyFrame::CollocationStyle()
{
    return presentationStyleRadioBox ? presentationStyleRadioBox->GetSelection() : 0;
}

bool MyFrame::WordGapEquals()
{
    return wordGapEqualsRadio && wordGapEqualsRadio->GetValue();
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
