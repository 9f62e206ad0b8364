// The open-alphabet dialog.
#include "alphabet/openalphabet.h"

#include <wx/filedlg.h>

// Adapts the shared alphabet file dialog to reading: it supplies the control ids, the two texts of
// the merge-or-overwrite choice and the flags for browsing. Creation, the start directory and the
// browsing itself are handed to methods of the base class.
wxIMPLEMENT_DYNAMIC_CLASS(OpenAlphabet, wxDialog);

wxBEGIN_EVENT_TABLE(OpenAlphabet, AlphabetFileDialog)
    EVT_INIT_DIALOG(OpenAlphabet::OnInitDialog)
    EVT_BUTTON(ID_BROWSE, OpenAlphabet::OnButton12aClick)
wxEND_EVENT_TABLE()

OpenAlphabet::OpenAlphabet(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    // Init must run before any controls are made, because it sets their pointers to null.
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
    return CreateDialog(parent, id, caption, pos, size, style);
}

void OpenAlphabet::CreateControls()
{
    mergeChoice = CreateFileControls(ID_FILENAME, ID_BROWSE, ID_CHOICE, _("&Merge alphabets with current list"),
                                  _("Over&write the current list"));
}

void OpenAlphabet::OnInitDialog(wxInitDialogEvent& event)
{
    InitDirectory(event);
}

void OpenAlphabet::OnButton12aClick(wxCommandEvent& event)
{
    // wxFD_FILE_MUST_EXIST keeps the file picker from accepting a name that does not exist.
    Browse(event, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}
