// What the open and save alphabet dialogs share. The file is the one the
// dialog shows: Browse takes folder and name from the path the file dialog
// chose (not from the folder it last showed), the dialog widens to show the
// whole folder, and the path is joined by alphabetedit::AlphabetFilePath.
#include "alphabet/alphabetfiledialog.h"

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

#include "alphabet/alphabetmodel.h"
#include "app/myframe.h"
#include "app/tvl5.h"

bool AlphabetFileDialog::CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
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

wxRadioBox* AlphabetFileDialog::CreateFileControls(int fileNameId, int browseId, int choiceId,
                                                   const wxString& first, const wxString& second)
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
    fileNameText = new wxTextCtrl(this, fileNameId, _("custom.dat"));
    row2->Add(fileNameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    browseButton = new wxButton(this, browseId, _("Browse"));
    row2->Add(browseButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxArrayString choices;
    choices.Add(first);
    choices.Add(second);
    m_choice = new wxRadioBox(this, choiceId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              choices, 1, wxRA_SPECIFY_COLS);
    m_choice->SetSelection(0);
    top->Add(m_choice, 0, wxEXPAND | wxALL, 5);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    return m_choice;
}

void AlphabetFileDialog::InitDirectory(wxInitDialogEvent& event)
{
    directoryLabel->SetLabel(wxGetApp().projectsDir);
    // Wide enough to show the whole folder the file goes into.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    event.Skip();
}

void AlphabetFileDialog::Browse(wxCommandEvent& event, long style)
{
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(this, _("Choose a file"), directoryLabel->GetLabel(),
                        fileNameText->GetValue(), _("TVL Alphabet files") + " (*.dat)|*.dat",
                        style | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() == wxID_OK) {
        // Folder and name both from the chosen path: the file dialog's
        // directory is the folder it last showed, which need not be the
        // one of the file chosen.
        const wxFileName chosen(dialog.GetPath());
        directoryLabel->SetLabel(chosen.GetPath(wxPATH_GET_VOLUME));
        fileNameText->SetValue(chosen.GetFullName());
        GetSizer()->SetSizeHints(this);
        browsedPath = Path();
    }
    event.Skip();
}

wxString AlphabetFileDialog::Directory() const
{
    return directoryLabel->GetLabel();
}

wxString AlphabetFileDialog::FileName() const
{
    return fileNameText->GetValue();
}

int AlphabetFileDialog::Choice() const
{
    return m_choice ? m_choice->GetSelection() : 0;
}

wxString AlphabetFileDialog::Path() const
{
    return alphabetedit::AlphabetFilePath(Directory(), FileName());
}

wxBitmap AlphabetFileDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon AlphabetFileDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
