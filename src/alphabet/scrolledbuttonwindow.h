// A scrolled page of 256 character buttons in 16 rows of 16, one page of the
// alphabet editor's character picker and of the keypad.
#pragma once

#include <wx/scrolwin.h>

class ScrolledButtonWindow : public wxScrolledWindow {
    wxDECLARE_DYNAMIC_CLASS(ScrolledButtonWindow);
    wxDECLARE_EVENT_TABLE();

public:
    ScrolledButtonWindow() { Init(); }
    ScrolledButtonWindow(wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(100, 100),
                         long style = wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    ~ScrolledButtonWindow() override = default;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(100, 100),
                long style = wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    void Init() {}
    void CreateControls();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }
};
