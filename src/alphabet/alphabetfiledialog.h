// What the open and save alphabet dialogs share: a directory, a file name
// (default "custom.dat"), a Browse button and a choice of two. The dialogs
// read and write no file; their caller does, after OK.
#pragma once

#include <wx/dialog.h>

class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
class wxButton;

class AlphabetFileDialog : public wxDialog {
public:
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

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

protected:
    // Creates the dialog in the main window's font and lays it out.
    bool CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                      const wxPoint& pos, const wxSize& size, long style);
    // The controls: directory row, file-name row with Browse, the choice.
    wxRadioBox* CreateFileControls(int fileNameId, int browseId, int choiceId,
                                   const wxString& first, const wxString& second);
    // The directory starts as the projects directory.
    void InitDirectory(wxInitDialogEvent& event);
    // The system file dialog in `style`; a confirmed choice fills the rows.
    void Browse(wxCommandEvent& event, long style);
    virtual void CreateControls() = 0;

private:
    wxRadioBox* m_choice = nullptr;
};
