// The alphabet editor's column grid.
#include "alphabet/columngrid.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

// Creates a wxGrid subclass in two steps: the constructor with arguments calls Init and then
// Create, which makes the native grid, runs the empty CreateControls hook and returns true. Both
// resource lookups ignore the name and return null objects.
wxIMPLEMENT_DYNAMIC_CLASS(ColumnGrid, wxGrid);

wxBEGIN_EVENT_TABLE(ColumnGrid, wxGrid)
wxEND_EVENT_TABLE()

ColumnGrid::ColumnGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool ColumnGrid::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style)
{
    wxGrid::Create(parent, id, pos, size, style, "grid");
    CreateControls();
    return true;
}

wxBitmap ColumnGrid::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon ColumnGrid::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
