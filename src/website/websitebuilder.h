// The web-site builder: where and how the current line concordance is
// exported as a web site. It only gathers the choices and shows what lies
// at the target; its OK hands them to the main window's export.
#pragma once

#include <wx/dialog.h>
#include <wx/bitmap.h>
#include <wx/icon.h>

#include "website/websitetarget.h"

class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxTextCtrl;
class wxRadioBox;
class wxCheckBox;
class wxButton;
class wxInitDialogEvent;
class wxCloseEvent;

class WebsiteBuilder : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(WebsiteBuilder);
    wxDECLARE_EVENT_TABLE();

public:
    WebsiteBuilder();
    WebsiteBuilder(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                   const wxSize& size, long style);
    ~WebsiteBuilder() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnWbDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event);
    void OnWbTextctrl1TextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // Refreshes the note, replaceTarget and the OK button from the target.
    void updatePage();
    // Cleans the web-root text in its box; returns 0.
    int CheckTargetValidity();
    // The target folder: the chosen directory, the path separator and the
    // web root.
    wxString TargetFolder() const;
    // True while an export runs (it yields to the event loop).
    bool Exporting() const { return exporting; }

    wxDirPickerCtrl* directoryPicker;
    wxTextCtrl* webRootText;
    wxTextCtrl* noteText;
    wxTextCtrl* siteTitleText;
    wxRadioBox* technologyRadio;
    wxRadioBox* referencesRadio;
    wxCheckBox* showWebsiteCheck;
    wxRadioBox* styleRadio;
    wxButton* okButton;
    wxButton* cancelButton;
    // The target holds an earlier site that OK replaces (after asking).
    bool replaceTarget;

private:
    bool exporting = false;
};
