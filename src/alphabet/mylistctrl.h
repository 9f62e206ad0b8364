// A list control subclass kept for the dialogs' layouts; nothing creates it
// yet.
#pragma once

#include <wx/listctrl.h>

// Gives wxListCtrl a run-time class of its own, which needs the default constructor for creation
// by name. That constructor makes no native window, so Create has to follow it. Without a style
// argument the list opens in icon view; a report list must ask for wxLC_REPORT.
class myListCtrl : public wxListCtrl {
    wxDECLARE_DYNAMIC_CLASS(myListCtrl);
    wxDECLARE_EVENT_TABLE();

public:
    myListCtrl() { Init(); }
    myListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxLC_ICON,
               const wxValidator& validator = wxDefaultValidator);
    ~myListCtrl() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_ICON,
                const wxValidator& validator = wxDefaultValidator);
    void Init() {}
    void CreateControls() {}

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }
};
