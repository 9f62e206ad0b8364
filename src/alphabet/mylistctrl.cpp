// The list control subclass.
#include "alphabet/mylistctrl.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

// Creates a wxListCtrl subclass in two steps: the constructor with arguments calls Init and then
// Create, which makes the native list and runs the empty CreateControls hook. The event table adds
// no handlers, and both resource lookups return null objects whatever the name.
wxIMPLEMENT_DYNAMIC_CLASS(myListCtrl, wxListCtrl);

wxBEGIN_EVENT_TABLE(myListCtrl, wxListCtrl)
wxEND_EVENT_TABLE()

myListCtrl::myListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, const wxValidator& validator)
{
    Init();
    Create(parent, id, pos, size, style, validator);
}

bool myListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style, const wxValidator& validator)
{
    wxListCtrl::Create(parent, id, pos, size, style, validator, "listCtrl");
    CreateControls();
    return true;
}

wxBitmap myListCtrl::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon myListCtrl::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
