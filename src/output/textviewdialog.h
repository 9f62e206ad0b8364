// The text-view dialog: a row of controls over a plain-text pane and an
// HTML pane. Its buttons call the main window's fillers, which read the
// dialog's settings and write its panes through TextViewPanes.
#pragma once

#include <wx/dialog.h>
#include <wx/bitmap.h>
#include <wx/icon.h>

#include <functional>

#include "core/myframecore.h"

class wxTextCtrl;
class wxCheckBox;
class wxButton;
class wxHtmlWindow;
class wxWindowCreateEvent;
class wxInitDialogEvent;
class MyFrame;

class TextViewDialog : public wxDialog, public TextViewPanes {
    wxDECLARE_DYNAMIC_CLASS(TextViewDialog);
    wxDECLARE_EVENT_TABLE();

public:
    TextViewDialog();
    TextViewDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                   const wxSize& size, long style);
    ~TextViewDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Empties both panes and puts the reference codes into their box.
    void initialize(const wxString& referenceCodes);
    void Clear();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnTVDTextViewBUTTONClick(wxCommandEvent& event);
    void OnTVDFontEncodingsBUTTONClick(wxCommandEvent& event);
    void OnTvdConfigButtonClick(wxCommandEvent& event);
    void OnTvdVocabularybuttonClick(wxCommandEvent& event);

    // TextViewPanes
    wxString MaxLineCountValue() const override;
    wxString ReferenceCodesValue() const override;
    int ShowCodesState() const override;
    void ClearPanes() override;
    void WriteText(const wxString& text) override;
    void SetTextInsertionPoint(long position) override;
    void SetHtmlPage(const wxString& html) override;
    void AppendHtml(const wxString& html) override;

    wxTextCtrl* maxLineCountText;
    wxTextCtrl* referencesText;
    wxCheckBox* showCodesCheck;
    wxButton* fontEncodingsButton;
    wxButton* configButton;
    wxButton* vocabularyButton;
    wxTextCtrl* textPane;
    wxHtmlWindow* htmlView;

private:
    // Runs a filler on the main window unless a run or another fill is
    // under way (the fillers yield, and share the window's one scanner).
    void RunFiller(const std::function<void(MyFrame&)>& fill);
};
