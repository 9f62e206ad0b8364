// The save-alphabet dialog.
#include "alphabet/savealphabet.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>

#include "app/myframe.h"
#include "app/tvl5.h"

wxIMPLEMENT_DYNAMIC_CLASS(SaveAlphabet, wxDialog);

wxBEGIN_EVENT_TABLE(SaveAlphabet, wxDialog)
    EVT_INIT_DIALOG(SaveAlphabet::OnInitDialog)
    EVT_BUTTON(ID_BROWSE, SaveAlphabet::OnButton31Click)
wxEND_EVENT_TABLE()

SaveAlphabet::SaveAlphabet(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void SaveAlphabet::Init()
{
    directoryLabel = nullptr;
    fileNameText = nullptr;
    browseButton = nullptr;
    scopeChoice = nullptr;
}

bool SaveAlphabet::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos, const wxSize& size, long style)
{
    wxDialog::Create(parent, id, caption, pos, size, style);
    // The dialog takes the main window's font before laying itself out.
    if (MyFrame* frame = wxGetApp().frame)
        SetFont(frame->GetFont());
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void SaveAlphabet::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row1, 0, wxEXPAND | wxALL, 5);
    row1->Add(new wxStaticText(this, wxID_STATIC, _("Directory:")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    directoryLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    row1->Add(directoryLabel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row2, 0, wxEXPAND | wxALL, 5);
    row2->Add(new wxStaticText(this, wxID_STATIC, _("Filename:")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fileNameText = new wxTextCtrl(this, ID_FILENAME, _("custom.dat"));
    row2->Add(fileNameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    browseButton = new wxButton(this, ID_BROWSE, _("Browse"));
    row2->Add(browseButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxArrayString choices;
    choices.Add(_("Only &save the custom alphabet"));
    choices.Add(_("Save &all alphabets"));
    scopeChoice = new wxRadioBox(this, ID_CHOICE, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, choices, 1, wxRA_SPECIFY_COLS);
    scopeChoice->SetSelection(0);
    top->Add(scopeChoice, 0, wxEXPAND | wxALL, 5);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
}

void SaveAlphabet::OnInitDialog(wxInitDialogEvent& event)
{
    directoryLabel->SetLabel(wxGetApp().projectsDir);
    event.Skip();
}

void SaveAlphabet::OnButton31Click(wxCommandEvent& event)
{
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(this, _("Choose a file"), directoryLabel->GetLabel(),
                        fileNameText->GetValue(), _("TVL Alphabet files") + " (*.dat)|*.dat",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() == wxID_OK) {
        directoryLabel->SetLabel(dialog.GetDirectory());
        fileNameText->SetValue(wxFileName(dialog.GetPath()).GetFullName());
        browsedPath = Path();
    }
    event.Skip();
}

wxString SaveAlphabet::Directory() const
{
    return directoryLabel->GetLabel();
}

wxString SaveAlphabet::FileName() const
{
    return fileNameText->GetValue();
}

int SaveAlphabet::Choice() const
{
    return scopeChoice->GetSelection();
}

wxString SaveAlphabet::Path() const
{
    return Directory() + wxFileName::GetPathSeparator() + FileName();
}

wxBitmap SaveAlphabet::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon SaveAlphabet::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
