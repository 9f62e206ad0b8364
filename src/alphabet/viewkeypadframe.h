// The character keypad: a small floating frame whose buttons enter
// characters of the project font into the main window's search boxes, at
// the insertion point of the box that last had the focus.
#pragma once

#include <wx/frame.h>

#include "alphabet/characterpages.h"

class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxNotebook;
class wxPanel;
class wxTextCtrl;

class ViewKeypadFrame : public wxFrame {
    wxDECLARE_CLASS(ViewKeypadFrame);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_FONTNAME = 10096,
        ID_PREVIEW = 10133,
        ID_CODEPOINT = 10022,
        ID_LOCK = 10134,
        ID_ENCODING = 10143,
        ID_RANGE = 10000,
        ID_PAGEPANEL = 10152,
        ID_PAGES = 10144,
        ID_PANEL = 10151,
        ID_STATUSBAR = 10001,
    };
    static constexpr long kStyle = wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER |
                                   wxFRAME_FLOAT_ON_PARENT | wxSTAY_ON_TOP |
                                   wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW;

    ViewKeypadFrame() { Init(); }
    ViewKeypadFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 540),
                    long style = kStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 540),
                long style = kStyle);
    void Init();
    void CreateControls();
    void FillCharRange();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    void OnCloseClick(wxCommandEvent& event);
    void OnComboboxSelected(wxCommandEvent& event);
    // A character button: hover and click, by code point.
    void EnterCharacter(int32_t cp);
    void HoverCharacter(int32_t cp);

    wxTextCtrl* fontNameText = nullptr;
    wxButton* previewButton = nullptr;
    wxTextCtrl* codePointText = nullptr;
    wxBitmapButton* lockButton = nullptr;
    wxTextCtrl* encodingText = nullptr;
    wxComboBox* rangeCombo = nullptr;
    wxPanel* pagePanel = nullptr;
    wxNotebook* pageNotebook = nullptr;
    CharacterPages pages;
};
