// The font chooser: a face name (by default only fixed-width faces) and an
// encoding under the toolkit's names, with a font picker as a second way to
// pick the face. Pairs the toolkit reports as unavailable are greyed and
// refused at OK. The caller makes the font from what Selected returns:
//   FontChoiceDialog d(this, FontChoiceDialog::ID_DIALOG, _("Choose a Font"),
//                      wxDefaultPosition, wxSize(600, 400),
//                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
//   d.SetupFont(fixed, faceName, encoding, font);
//   if (d.ShowModal() == wxID_OK) d.Selected(fixed, face, encodingName, charset);
#pragma once

#include <wx/dialog.h>
#include <wx/fontenc.h>
#include <wx/fontenum.h>
#include <wx/font.h>

class wxCheckBox;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class MyFontEnumerator : public wxFontEnumerator {
public:
    ~MyFontEnumerator() override = default;
    bool OnFacename(const wxString& facename) override
    {
        faceNames.Add(facename);
        return true;
    }
    wxArrayString faceNames;
};

class FontChoiceDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(FontChoiceDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_DIALOG = 10122,
        ID_PANEL = 10095,
        ID_FIXED = 10123,
        ID_FACENAME = 10124,
        ID_FACELIST = 10125,
        ID_ENCODING = 15501,
        ID_ENCODINGLIST = 16000,
        ID_PICKER = 10001,
    };

    FontChoiceDialog() { Init(); }
    FontChoiceDialog(wxWindow* parent, wxWindowID id = ID_DIALOG,
                     const wxString& caption = _("Choose a Font"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, 400),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~FontChoiceDialog() override;
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG,
                const wxString& caption = _("Choose a Font"),
                const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(600, 400),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void Init();
    void CreateControls();

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    // Presets the dialog before it is shown (the flag is not used).
    void SetupFont(bool fixedWidth, wxString faceName, wxFontEncoding encoding, wxFont font);
    // The choice: "Fixed Width", face name, encoding name, and the Windows
    // character-set number of the encoding name (0 when not in the table).
    void Selected(bool& fixedWidth, wxString& faceName, wxString& encodingName, int& charset);
    void ScrollTo1(const wxString& text);
    void ScrollTo2(const wxString& text);
    void ScrollTo1Selection();
    void SelectList1(const wxString& faceName);

    void DefaultEncodings();
    void FillFontFacenames(bool fixedOnly);
    void GreyState();
    // The availability test of a face and an encoding name.
    static bool myValidate(const wxString& faceName, const wxString& encodingName);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCheckbox10Click(wxCommandEvent& event);
    void OnListctrl1Selected(wxListEvent& event);
    void OnListctrl2Selected(wxListEvent& event);
    void OnFontctrlFontPickerChanged(wxFontPickerEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxCheckBox* fixedWidthCheck = nullptr;
    wxTextCtrl* faceNameText = nullptr;
    wxListCtrl* faceNameList = nullptr;
    wxTextCtrl* encodingText = nullptr;
    wxListCtrl* encodingList = nullptr;
    wxFontPickerCtrl* fontPicker = nullptr;
    wxFontEncoding initialEncoding = wxFONTENCODING_ISO8859_1;
    wxImageList* imageList = nullptr;
};
