// Asks for the alphabet file to write and whether only the alphabet being
// edited or all alphabets are saved.
// The dialog reads and writes no file; its caller does, after OK.
#pragma once

#include <wx/dialog.h>

class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
class wxButton;

class SaveAlphabet : public wxDialog {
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
    void CreateControls();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    void OnInitDialog(wxInitDialogEvent& event);
    void OnButton31Click(wxCommandEvent& event);

    // What the caller reads after OK.
    wxString Directory() const;
    wxString FileName() const;
    int Choice() const;
    // The path as the caller joins it: directory, separator, file name.
    wxString Path() const;
    // The path the file dialog last confirmed (empty when Browse was not
    // used or was cancelled).
    wxString browsedPath;

    wxStaticText* directoryLabel = nullptr;
    wxTextCtrl* fileNameText = nullptr;
    wxButton* browseButton = nullptr;
    wxRadioBox* scopeChoice = nullptr;
};
