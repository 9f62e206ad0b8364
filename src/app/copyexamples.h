// The Copy Examples dialog: unpacks the example projects into a folder the
// user picks.
#pragma once

#include <wx/dialog.h>

class wxDirPickerCtrl;
class wxButton;

// The default constructor serves the toolkit's run-time class creation and leaves the window
// unmade until Create is called.
class CopyExamples : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(CopyExamples);
    wxDECLARE_EVENT_TABLE();

public:
    CopyExamples();
    CopyExamples(wxWindow* parent, wxWindowID id = wxID_ANY,
                 const wxString& caption = _("Copy Examples"),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSYSTEM_MENU |
                              wxCLOSE_BOX | wxBORDER_SIMPLE);
    ~CopyExamples() override = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    // Sets the pointers to null and is called by both constructors, before any window exists.
    void Init();
    // Called by Create once the window exists, because the controls need it as their parent.
    void CreateControls();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnOkClick(wxCommandEvent& event);

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

    // The three controls are children of the dialog, which destroys them with itself, so they are
    // not deleted here. They are null until CreateControls has run.
    wxDirPickerCtrl* dirPicker = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
};
