// The alphabet editor's two grids: RowGrid shows one symbol per column
// (rows capital, small, code), ColumnGrid one symbol per row. The editor
// configures and fills them; they only route their events.
#pragma once

#include <wx/grid.h>

class RowGrid : public wxGrid {
    wxDECLARE_DYNAMIC_CLASS(RowGrid);
    wxDECLARE_EVENT_TABLE();

public:
    RowGrid() { Init(); }
    RowGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);
    ~RowGrid() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);
    void Init() {}
    void CreateControls() {}

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    // Each passes its event on unchanged.
    void OnCellLeftClick(wxGridEvent& event) { event.Skip(); }
    void OnMotion(wxMouseEvent& event) { event.Skip(); }
    void OnEnterWindow(wxMouseEvent& event) { event.Skip(); }
    void OnLeaveWindow(wxMouseEvent& event) { event.Skip(); }
    void OnMouse(wxMouseEvent& event) { event.Skip(); }
};
