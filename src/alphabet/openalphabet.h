// Asks for the alphabet file to read and whether its alphabets are merged
// with the editor's list or replace it.
// The dialog reads and writes no file; its caller does, after OK.
#pragma once

#include <wx/dialog.h>

class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
class wxButton;

class OpenAlphabet : public wxDialog {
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
    void CreateControls();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    void OnInitDialog(wxInitDialogEvent& event);
    void OnButton12aClick(wxCommandEvent& event);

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
    wxRadioBox* mergeChoice = nullptr;
};
