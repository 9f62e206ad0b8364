// The scrolled page of character buttons.
#include "alphabet/scrolledbuttonwindow.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/sizer.h>

// Creates a scrolling panel that already owns an empty grid sizer of 16 by 16 cells without gaps.
// Whoever adds the buttons must call FitInside afterwards, since the scrollable area was last
// measured with the sizer empty.
wxIMPLEMENT_DYNAMIC_CLASS(ScrolledButtonWindow, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(ScrolledButtonWindow, wxScrolledWindow)
wxEND_EVENT_TABLE()

ScrolledButtonWindow::ScrolledButtonWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool ScrolledButtonWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    // Both scroll styles are added only when neither is given; a caller that asks for one
    // direction keeps just that one.
    if (!(style & (wxHSCROLL | wxVSCROLL)))
        style |= wxHSCROLL | wxVSCROLL;
    wxScrolledWindow::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void ScrolledButtonWindow::CreateControls()
{
    // One pixel per scroll unit lets the scrollable area follow the sizer's size exactly.
    SetScrollbars(1, 1, 0, 0);
    SetSizer(new wxGridSizer(16, 16, 0, 0));
    FitInside();
}

wxBitmap ScrolledButtonWindow::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon ScrolledButtonWindow::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
