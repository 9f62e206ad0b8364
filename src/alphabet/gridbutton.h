// The push button of the character pages.
#pragma once

#include <wx/button.h>

// Gives wxButton a run-time class of its own and otherwise keeps its behaviour. A
// default-constructed object has no native window until Create is called, while the constructor
// with arguments goes through Create itself. Label, position, size, style and validator have the
// same defaults on both routes.
class GridButton : public wxButton {
    wxDECLARE_DYNAMIC_CLASS(GridButton);
    wxDECLARE_EVENT_TABLE();

public:
    GridButton() { Init(); }
    GridButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0, const wxValidator& validator = wxDefaultValidator);
    ~GridButton() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxValidator& validator = wxDefaultValidator);
    void Init() {}
    void CreateControls() {}

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }
};
