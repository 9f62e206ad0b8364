// The encoding dialog: asks for the encoding of one text file, with a
// preview of its first lines read in the selected encoding.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class EncodingDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(EncodingDialog);
    wxDECLARE_EVENT_TABLE();

public:
    EncodingDialog();
    EncodingDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 500),
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The file to preview; called before the dialog is shown.
    void ImportFile(const wxString& path);
    bool RepeatChecked() const;
    // Selects the row of `name` (letter case ignored), scrolls to it and
    // refreshes the preview; false when no row has that name.
    bool SelectEncoding(const wxString& name);
    // Fills the list (done when the dialog opens) and selects UTF8.
    void FillList();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnEdListctrlSelected(wxListEvent& event);
    void OnEdListctrlItemActivated(wxListEvent& event);
    void OnEdButtoncp1252Click(wxCommandEvent& event);
    void OnEdButton8859Click(wxCommandEvent& event);
    void OnEdButton1utf8Click(wxCommandEvent& event);
    void OnCloseClick(wxCommandEvent& event);

    wxStaticText* fileNameLabel = nullptr;
    wxListCtrl* encodingList = nullptr;
    wxSpinCtrl* lineCountSpin = nullptr;
    wxTextCtrl* previewText = nullptr;
    wxCheckBox* repeatCheck = nullptr;
    wxString selectedEncoding;

private:
    void RefreshPreview();
};
