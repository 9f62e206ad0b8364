// Asks for the alphabet file to write and whether only the alphabet being
// edited or all alphabets are saved.
#pragma once

#include "alphabet/alphabetfiledialog.h"

class SaveAlphabet : public AlphabetFileDialog {
    wxDECLARE_DYNAMIC_CLASS(SaveAlphabet);
    wxDECLARE_EVENT_TABLE();

public:
    enum { ID_FILENAME = 10156, ID_BROWSE = 10157, ID_CHOICE = 10158 };

    SaveAlphabet() { Init(); }
    SaveAlphabet(wxWindow* parent, wxWindowID id, const wxString& caption,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);
    void Init();
    void CreateControls() override;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnButton31Click(wxCommandEvent& event);

    wxRadioBox* scopeChoice = nullptr;
};
