// The open-alphabet dialog.
#include "alphabet/openalphabet.h"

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

wxIMPLEMENT_DYNAMIC_CLASS(OpenAlphabet, wxDialog);

wxBEGIN_EVENT_TABLE(OpenAlphabet, wxDialog)
    EVT_INIT_DIALOG(OpenAlphabet::OnInitDialog)
    EVT_BUTTON(ID_BROWSE, OpenAlphabet::OnButton12aClick)
wxEND_EVENT_TABLE()

OpenAlphabet::OpenAlphabet(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void OpenAlphabet::Init()
{
    directoryLabel = nullptr;
    fileNameText = nullptr;
    browseButton = nullptr;
    mergeChoice = nullptr;
}

bool OpenAlphabet::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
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

void OpenAlphabet::CreateControls()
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
    choices.Add(_("&Merge alphabets with current list"));
    choices.Add(_("Over&write the current list"));
    mergeChoice = new wxRadioBox(this, ID_CHOICE, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, choices, 1, wxRA_SPECIFY_COLS);
    mergeChoice->SetSelection(0);
    top->Add(mergeChoice, 0, wxEXPAND | wxALL, 5);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
}

void OpenAlphabet::OnInitDialog(wxInitDialogEvent& event)
{
    directoryLabel->SetLabel(wxGetApp().projectsDir);
    event.Skip();
}

void OpenAlphabet::OnButton12aClick(wxCommandEvent& event)
{
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(this, _("Choose a file"), directoryLabel->GetLabel(),
                        fileNameText->GetValue(), _("TVL Alphabet files") + " (*.dat)|*.dat",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() == wxID_OK) {
        directoryLabel->SetLabel(dialog.GetDirectory());
        fileNameText->SetValue(wxFileName(dialog.GetPath()).GetFullName());
        browsedPath = Path();
    }
    event.Skip();
}

wxString OpenAlphabet::Directory() const
{
    return directoryLabel->GetLabel();
}

wxString OpenAlphabet::FileName() const
{
    return fileNameText->GetValue();
}

int OpenAlphabet::Choice() const
{
    return mergeChoice->GetSelection();
}

wxString OpenAlphabet::Path() const
{
    return Directory() + wxFileName::GetPathSeparator() + FileName();
}

wxBitmap OpenAlphabet::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon OpenAlphabet::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
