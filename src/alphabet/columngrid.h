// The alphabet editor's column grid: one symbol per row. Configured and
// filled by the editor.
#pragma once

#include <wx/grid.h>

// Gives wxGrid a run-time class of its own, so that wxWidgets can create it by name. The default
// constructor makes no native window, so Create must follow before the grid is used; the other
// constructor does both. Init and CreateControls are empty hooks.
class ColumnGrid : public wxGrid {
    wxDECLARE_DYNAMIC_CLASS(ColumnGrid);
    wxDECLARE_EVENT_TABLE();

public:
    ColumnGrid() { Init(); }
    ColumnGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);
    ~ColumnGrid() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);
    void Init() {}
    void CreateControls() {}

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }
};
