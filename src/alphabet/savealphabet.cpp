// The save-alphabet dialog.
#include "alphabet/savealphabet.h"

#include <wx/filedlg.h>

// Adapts the shared alphabet file dialog to writing: it supplies the control ids, the two texts of
// the choice of what to save and the flags for browsing. Creation, the start directory and the
// browsing itself are handed to methods of the base class.
wxIMPLEMENT_DYNAMIC_CLASS(SaveAlphabet, wxDialog);

wxBEGIN_EVENT_TABLE(SaveAlphabet, AlphabetFileDialog)
    EVT_INIT_DIALOG(SaveAlphabet::OnInitDialog)
    EVT_BUTTON(ID_BROWSE, SaveAlphabet::OnButton31Click)
wxEND_EVENT_TABLE()

SaveAlphabet::SaveAlphabet(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    // Init must run before any controls are made, because it sets their pointers to null.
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
    return CreateDialog(parent, id, caption, pos, size, style);
}

void SaveAlphabet::CreateControls()
{
    scopeChoice = CreateFileControls(ID_FILENAME, ID_BROWSE, ID_CHOICE, _("Only &save the custom alphabet"),
                                  _("Save &all alphabets"));
}

void SaveAlphabet::OnInitDialog(wxInitDialogEvent& event)
{
    InitDirectory(event);
}

void SaveAlphabet::OnButton31Click(wxCommandEvent& event)
{
    // wxFD_OVERWRITE_PROMPT makes the file picker ask before it accepts a file that already
    // exists.
    Browse(event, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}
