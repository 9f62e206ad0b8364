// The options dialog: edits the settings record of the application object
// (output options of the analyses, the word-list layout, the projects
// directory, the references font, font scaling and opening mode). Apply and
// OK copy the controls into the record; OK also writes the settings store
// when "Save settings" is ticked. A picked references font is the main
// window's at once.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxNotebook;
class wxScrollEvent;
class wxSlider;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

class OptionsDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(OptionsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_DIALOG = 20000,
        ID_NOTEBOOK = 20001,
        ID_CONCORDANCE = 20002,
        ID_KDOT = 20003,
        ID_BOLD = 20004,
        ID_LET = 20005,
        ID_REPEATED = 20006,
        ID_WHOLE = 20007,
        ID_CONTEXT = 20008,
        ID_REFSEP = 20009,
        ID_OCCFREQ = 20010,
        ID_CITREFS = 20011,
        ID_LEADINGZERO = 20012,
        ID_WORDLIST = 20013,
        ID_STATISTICS = 20014,
        ID_SAVE = 20015,
        ID_SEPWORDLIST = 20016,
        ID_WORDLISTWIDTH = 20017,
        ID_PROJECTSDIR = 20018,
        ID_BROWSE = 20019,
        ID_REPLICATES = 20020,
        ID_COLLOCATIONS = 20021,
        ID_GENERAL = 20022,
        ID_OPENINGMODE = 20023,
        ID_FONT = 20024,
        ID_COOCCURRENCE = 20025,
        ID_SCALING = 20026,
        ID_CURRENT = 20027,
    };

    OptionsDialog();
    OptionsDialog(wxWindow* parent, wxWindowID id = ID_DIALOG,
                  const wxString& caption = _("Options for Commands"),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~OptionsDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Record (and the main window's references font and zoom step) into the
    // controls.
    void setOptions();
    // Controls into the record and the references font.
    void updateOptions();
    // The defaults into the controls; the record's references face and size
    // at once.
    void setOptionsDefault();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnChanged(wxCommandEvent& event);
    void OnSpinChanged(wxSpinEvent& event);
    void OnSliderChanged(wxScrollEvent& event);
    void OnBrowseButtonClick(wxCommandEvent& event);
    void OnFontctrlFontPickerChanged(wxFontPickerEvent& event);
    void OnDefaultClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnApplyClick(wxCommandEvent& event);

    wxNotebook* notebook = nullptr;
    wxCheckBox* kdotCheck = nullptr;
    wxCheckBox* boldCheck = nullptr;
    wxCheckBox* letCheck = nullptr;
    wxCheckBox* repeatedCheck = nullptr;
    wxCheckBox* wholeCheck = nullptr;
    wxSpinCtrl* contextSpin = nullptr;
    wxTextCtrl* refSepText = nullptr;
    wxCheckBox* occFreqCheck = nullptr;
    wxCheckBox* citRefsCheck = nullptr;
    wxCheckBox* leadingZeroCheck = nullptr;
    wxCheckBox* replicatesCheck = nullptr;
    wxTextCtrl* sepWordlistText = nullptr;
    wxSpinCtrl* wordlistWidthSpin = nullptr;
    wxTextCtrl* projectsDirText = nullptr;
    wxFontPickerCtrl* fontPicker = nullptr;
    wxSlider* scalingSlider = nullptr;
    wxSlider* currentSlider = nullptr;
    wxChoice* openingModeChoice = nullptr;
    wxCheckBox* saveCheck = nullptr;
    wxButton* defaultButton = nullptr;
    wxButton* applyButton = nullptr;
};
