// The reference-filter dialog: a grid of the reference letters the project
// uses (meaning, value, filter style) and of up to ten filters. It only
// shows and edits; loading, the check and the store are the sheet's
// (dialogs/referencefiltersheet.h). Apply and OK write straight into the
// main window's state.
#pragma once

#include <wx/dialog.h>

#include "dialogs/referencefiltersheet.h"

class wxButton;
class wxGrid;

class ReferencesDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(ReferencesDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_PANEL = 14004,
        ID_NOTEBOOK = 14901,
        ID_GRID = 11303,
        ID_NEWFILTER = 19002,
        ID_APPLY = 10205,
    };
    // Rows above the filters: "Meaning", "Value", "Style".
    static constexpr int kFixedRows = 3;

    ReferencesDialog();
    ReferencesDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~ReferencesDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Loads the grid from the main window's tables.
    void Fill();
    // Stores the grid into them; false, after the message, when a filter
    // holds an invalid regular expression (nothing is stored then).
    bool Apply();
    // The grid as a sheet (a cell being edited is taken as typed).
    ReferenceFilterSheet ReadGrid();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxGrid* grid = nullptr;
    wxButton* applyButton = nullptr;

private:
    void AppendFilterRow();
};
