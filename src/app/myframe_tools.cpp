// View > Log, the keys table's Import, Export and Clear, Copy Examples, and
// the key of the keyword panel.
#include "app/myframe.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/copyexamples.h"

// Handles menu and button commands that pass the work on: the log, the keys table's import, export
// and clearing, and the Copy Examples dialog. Import and export share ChooseKeysFile and do
// nothing when it returns an empty path. FindCode and GetKeyPanelEntry read the keyword panel's
// controls without changing them.
void MyFrame::OnViewlogClick(wxCommandEvent& event)
{
    ViewLog();
    event.Skip();
}

namespace {

// The keys table's file dialog, proposing the keys file's usual name.
wxString ChooseKeysFile(MyFrame& f, long style)
{
    f.fileChooser->defaultName = "KeysTable.txt";
    const wxString path =
        f.fileChooser->Choose(&f, wxEmptyString, "Text files (*.txt)|*.txt", style);
    // The chooser belongs to the window and outlives this call, so the proposed name is taken back
    // before another use of it can offer "KeysTable.txt".
    f.fileChooser->defaultName.clear();
    return path;
}

} // namespace

void MyFrame::OnToolsImportClick(wxCommandEvent&)
{
    const wxString path = ChooseKeysFile(*this, wxFD_OPEN);
    if (path.empty())
        return;
    ShowMessage("path=" + path);
    if (!GetKeys(path))
        ShowMessage(wxString::Format(_("Cannot open file '%s'."), path));
}

void MyFrame::OnToolsExportClick(wxCommandEvent&)
{
    const wxString path = ChooseKeysFile(*this, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    // The export says itself why it failed.
    ExportKeys(path);
}

void MyFrame::OnToolsClearClick(wxCommandEvent&)
{
    ClearKeysTable();
}

void MyFrame::OnExamplesClick(wxCommandEvent& event)
{
    CopyExamples dialog(this, wxID_ANY, _("Copy Examples"), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                            wxBORDER_SIMPLE);
    dialog.ShowModal();
    event.Skip();
}

// The first radio button found set decides, in the order tested. With none set, or none created,
// the answer is "prefix", so callers get one of four words and never an empty string.
wxString MyFrame::FindCode() const
{
    if (prefixRadio && prefixRadio->GetValue())
        return "prefix";
    if (suffixRadio && suffixRadio->GetValue())
        return "suffix";
    if (wordRadio && wordRadio->GetValue())
        return "word";
    if (anywhereRadio && anywhereRadio->GetValue())
        return "anywhere";
    return "prefix";
}

// A missing control gives an empty kind or value; method is filled in either case through
// FindCode.
void MyFrame::GetKeyPanelEntry(wxString& kind, wxString& method, wxString& value) const
{
    kind = keyKindCombo ? keyKindCombo->GetValue() : wxString();
    method = FindCode();
    value = keyText ? keyText->GetValue() : wxString();
}
