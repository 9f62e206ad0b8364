// The alphabet editor's row grid.
#include "alphabet/rowgrid.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

// Creates a wxGrid subclass in two steps, Init and then Create, and routes its mouse and
// cell-click events through handlers that skip them, so wxGrid's own processing still runs.
// EVT_MOUSE_EVENTS also covers motion, enter and leave, so those events pass through OnMouse after
// their own handler.
wxIMPLEMENT_DYNAMIC_CLASS(RowGrid, wxGrid);

wxBEGIN_EVENT_TABLE(RowGrid, wxGrid)
    EVT_GRID_CELL_LEFT_CLICK(RowGrid::OnCellLeftClick)
    EVT_MOTION(RowGrid::OnMotion)
    EVT_ENTER_WINDOW(RowGrid::OnEnterWindow)
    EVT_LEAVE_WINDOW(RowGrid::OnLeaveWindow)
    EVT_MOUSE_EVENTS(RowGrid::OnMouse)
wxEND_EVENT_TABLE()

RowGrid::RowGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool RowGrid::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style)
{
    wxGrid::Create(parent, id, pos, size, style, "grid");
    CreateControls();
    return true;
}

wxBitmap RowGrid::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon RowGrid::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
