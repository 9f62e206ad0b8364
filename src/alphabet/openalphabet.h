// Asks for the alphabet file to read and whether its alphabets are merged
// with the editor's list or replace it.
#pragma once

#include "alphabet/alphabetfiledialog.h"

class OpenAlphabet : public AlphabetFileDialog {
    wxDECLARE_DYNAMIC_CLASS(OpenAlphabet);
    wxDECLARE_EVENT_TABLE();

public:
    enum { ID_FILENAME = 10153, ID_BROWSE = 10154, ID_CHOICE = 10155 };

    OpenAlphabet() { Init(); }
    OpenAlphabet(wxWindow* parent, wxWindowID id, const wxString& caption,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);
    void Init();
    void CreateControls() override;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnButton12aClick(wxCommandEvent& event);

    wxRadioBox* mergeChoice = nullptr;
};
