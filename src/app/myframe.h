// The main window: menus, tool bar, result tabs, command routing. Its state
// and the operations that need no display live in MyFrameCore.
#pragma once

#include <wx/frame.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "app/myframecore.h"

class wxFileHistory;
class wxHtmlEasyPrinting;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxSlider;
class wxGauge;
class wxButton;
class wxRadioButton;
class wxGrid;
class wxStatusBar;

class MyFrame : public wxFrame, public MyFrameCore, public EngineHost {
    wxDECLARE_DYNAMIC_CLASS(MyFrame);
    wxDECLARE_EVENT_TABLE();

public:
    MyFrame();
    MyFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
            const wxSize& size, long style);
    ~MyFrame() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void Init2();
    void CreateControls();
    void CloseDown();

    // Enables or disables the commands that need a project.
    void MyEnable(bool enable);
    // Resets the project's working data and every view.
    void CleanUp();

    // Start-up helpers of the application object.
    void DeselectKeyWordsRadio();
    void HideConcordanceGauge();

    void OnCloseWindow(wxCloseEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void OnExitClick(wxCommandEvent& event);

    void heapfail(int32_t where);

    // EngineHost
    void YieldToUser() override;
    void ShowMessage(const wxString& text) override;
    bool AskYesNo(const wxString& text) override;
    void SetProgress(ProgressPanel panel, int value, int range) override;
    void SetProgressText(ProgressPanel panel, const wxString& text) override;
    void SetStatusText(const wxString& text, int field) override;
    void SetBusy(bool busy) override;

    // --- window state ------------------------------------------------------
    wxFileHistory* fileHistory = nullptr;
    wxHtmlEasyPrinting* htmlPrinter = nullptr;
    wxColour backgroundColour;
    wxFont letterGridFont;

    // Child windows (not owned; the toolkit destroys them with the frame).
    wxMenuBar* menuBar = nullptr;
    wxMenu* fileMenu = nullptr;
    wxPanel* mainPanel = nullptr;
    wxSlider* zoomSlider = nullptr;
    wxGauge* concordanceGauge = nullptr;
    wxButton* keysTableLockButton = nullptr;
    wxRadioButton* concordanceKeyWordsRadio = nullptr;
    wxGrid* lettersGrid = nullptr;
    wxGrid* othersGrid = nullptr;

private:
    int m_busyDepth = 0;
};
