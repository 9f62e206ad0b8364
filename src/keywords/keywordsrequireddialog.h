// The key-words dialog: chooses the key words out of the open project's
// vocabulary by hand, frequency, pattern or length, or from list files.
// The choice itself is the engine's (MyFrameCore's key-word operations); the
// dialog shows the vocabulary and the choice and calls them.
#pragma once

#include <wx/dialog.h>
#include <wx/vlbox.h>

class MyFrame;
class wxRadioButton;
class wxStaticBox;
class wxTextCtrl;

// The vocabulary list: one row per vocabulary word, drawn on request.
class KeyList : public wxVListBox {
public:
    KeyList(wxWindow* parent, wxWindowID id, MyFrame* frame, long style);
    ~KeyList() override = default;
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    virtual wxString OnGetItem(size_t n) const;

protected:
    MyFrame* m_frame;
};

// The choice list: also one row per vocabulary word, but only the chosen
// words have a height, so row i of both lists is vocabulary word i.
class KeyList2 : public wxVListBox {
public:
    KeyList2(wxWindow* parent, wxWindowID id, MyFrame* frame, long style);
    ~KeyList2() override = default;
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    virtual wxString OnGetItem(size_t n) const;
    int GetActualCount() const;

private:
    MyFrame* m_frame;
};

class KeyWordsRequiredDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(KeyWordsRequiredDialog);
    wxDECLARE_EVENT_TABLE();

public:
    KeyWordsRequiredDialog();
    KeyWordsRequiredDialog(wxWindow* parent, wxWindowID id = 10007,
                           const wxString& caption = _("KeyWords Required"),
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER |
                                        wxMAXIMIZE_BOX | wxCLOSE_BOX);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    ~KeyWordsRequiredDialog() override = default;

    void Init();
    void CreateControls();

    // Handlers (see the event table).
    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnButton15Click(wxCommandEvent& event);
    void OnButton17Click(wxCommandEvent& event);
    void OnKwrdForeignDoubleClicked(wxCommandEvent& event);
    void OnRadiobutton12Selected(wxCommandEvent& event);
    void OnRadiobutton15Selected(wxCommandEvent& event);
    void OnButton27Click(wxCommandEvent& event);
    void OnButton28Click(wxCommandEvent& event);
    void OnButton29Click(wxCommandEvent& event);
    void OnButton30Click(wxCommandEvent& event);
    void OnButton6aClick(wxCommandEvent& event);
    void OnButton7aClick(wxCommandEvent& event);
    void OnButton8aClick(wxCommandEvent& event);
    void OnKwrdButton9Click(wxCommandEvent& event);
    void OnKwrdButton10Click(wxCommandEvent& event);
    void OnKwrdButton11Click(wxCommandEvent& event);
    void OnSpinbuttonTextUpdated(wxCommandEvent& event);
    void OnWindowDoubleClicked(wxCommandEvent& event);
    void OnButton19Click(wxCommandEvent& event);
    void OnButton21Click(wxCommandEvent& event);
    void OnButton22Click(wxCommandEvent& event);
    void OnButton23Click(wxCommandEvent& event);
    void OnButton24Click(wxCommandEvent& event);
    void OnButton25Click(wxCommandEvent& event);
    void OnButton26Click(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    static bool ShowToolTips() { return true; }

    KeyList* vocabularyList = nullptr;
    wxTextCtrl* vocabularyCountText = nullptr;
    wxRadioButton* addRadio = nullptr;
    wxStaticBox* addByBox = nullptr;
    wxTextCtrl* moreFrequentText = nullptr;
    wxTextCtrl* lessFrequentText = nullptr;
    wxTextCtrl* sameFrequencyText = nullptr;
    wxTextCtrl* prefixText = nullptr;
    wxTextCtrl* suffixText = nullptr;
    wxTextCtrl* anywhereText = nullptr;
    wxTextCtrl* longerText = nullptr;
    wxTextCtrl* shorterText = nullptr;
    wxTextCtrl* sameLengthText = nullptr;
    KeyList2* selectionList = nullptr;
    wxTextCtrl* selectionCountText = nullptr;
    wxString wordsLabel;

private:
    MyFrame* m_frame = nullptr;
    bool AddMode() const;
    void RefreshSelection();
    void NumberCommand(int test, wxTextCtrl* box);
    void PatternCommand(wxTextCtrl* box, int type);
    void Import(int how);
    void HighlightAll(wxVListBox* list, bool on);
};
