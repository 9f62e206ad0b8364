// The push button of the character pages.
#include "alphabet/gridbutton.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

// Creates a wxButton subclass in two steps: the constructor with arguments runs Init and then
// Create, which makes the native button and calls the empty CreateControls hook. The event table
// has no entries, so reactions to clicks and hovers must be bound from outside, per button. The
// resource lookups return null objects.
wxIMPLEMENT_DYNAMIC_CLASS(GridButton, wxButton);

wxBEGIN_EVENT_TABLE(GridButton, wxButton)
wxEND_EVENT_TABLE()

GridButton::GridButton(wxWindow* parent, wxWindowID id, const wxString& label,
                       const wxPoint& pos, const wxSize& size, long style,
                       const wxValidator& validator)
{
    Init();
    Create(parent, id, label, pos, size, style, validator);
}

bool GridButton::Create(wxWindow* parent, wxWindowID id, const wxString& label,
                        const wxPoint& pos, const wxSize& size, long style,
                        const wxValidator& validator)
{
    wxButton::Create(parent, id, label, pos, size, style, validator, "button");
    CreateControls();
    return true;
}

wxBitmap GridButton::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon GridButton::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
