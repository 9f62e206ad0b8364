// The project editor: the dialog in which a new project is made and the
// current one viewed or edited. It only shows and edits values; the record
// is built and saved by the engine half (dialogs/projectbuild.h).
//
// Sources:
//  - tvlprojectdialog.cpp: construction, layout, set-up operations, OK,
//    Cancel and Save;
//  - tvlprojectdialog_texts.cpp: the texts list, the directory controls, the
//    encodings of new files, web addresses and the link spider;
//  - tvlprojectdialog_rules.cpp: the alphabet, comment, reference and font
//    controls of the rules panel.
#pragma once

#include <wx/dialog.h>
#include <wx/arrstr.h>
#include <wx/dnd.h>
#include <wx/font.h>
#include <wx/fontenc.h>

#include <memory>

#include "dialogs/projectbuild.h"
#include "project/fontdesc.h"
#include "project/project.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxGauge;
class wxGenericDirCtrl;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxTreeEvent;
class MyFrame;
class TvlProjectDialog;

// The texts list's drop target: a row of the list dropped on another row.
class DnDText : public wxTextDropTarget {
public:
    explicit DnDText(TvlProjectDialog* owner) : m_owner(owner) {}
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

private:
    TvlProjectDialog* m_owner;
};

class TvlProjectDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(TvlProjectDialog);
    wxDECLARE_EVENT_TABLE();

public:
    TvlProjectDialog();
    TvlProjectDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~TvlProjectDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // --- set-up operations ------------------------------------------------
    void SetDefault(bool unused);
    void SetUp(const wxString& title);
    void SetValues(const wxString& capital, const wxString& small, const wxString& codes);
    void GetValues(wxString& capital, wxString& small, wxString& codes) const;
    void FillArrayString(wxArrayString names, wxArrayString capitals, wxArrayString smalls,
                         wxArrayString codings, wxArrayString hints, wxArrayString notes);
    bool Add1arraystring(const wxString& name, const wxString& capital, const wxString& small,
                         const wxString& codes, const wxString& hint, const wxString& notes);
    void Setffont(const wxFont& font, wxFontEncoding encoding);
    void tvlEnable(bool enable);
    void SetUpd(project& p);
    // Fills the alphabet choice with `names` and selects the one named
    // "English" (letter case ignored), else the first; returns its position
    // (-1 for no names).
    int SelectEnglishAlphabet(const wxArrayString& names);

    // --- OK, check and saving ---------------------------------------------
    // Builds `p` from the controls; asks whether to save when `askToSave`,
    // else saves to the path box when `saveDirectly`.
    void doOk(project& p, bool askToSave, bool saveDirectly, int fontForm);
    bool Validate() override;
    // The controls' values as the engine builds them.
    ProjectEditorValues ReadValues() const;
    // The file the project is tied to: the one it was opened from (set by
    // the caller) or last saved to in this editor; empty for none yet. An
    // OK that saves nothing keeps it in the path box.
    wxString projectFile;
    // Records that the editor's values, as they stand, are in `path`.
    void MarkSaved(const wxString& path);
    // True when nothing was changed since the last save in this editor.
    bool SavedAsShown() const;
    // Set when the reference letters (which go straight into the open
    // project) were changed since that save.
    bool lettersChangedSinceSave = false;
    // Writes `p` to `path` in the form its extension picks; the path box
    // takes the path only when the file was written.
    bool SaveProjectTo(project& p, const wxString& path);
    // The three forms by name: project file, zipped package, script form.
    // Each checks the dialog first; the path box takes the path once written.
    bool SaveProject(project& p, const wxString& path, int fontForm);
    bool SaveProjectZip(project& p, const wxString& path, int fontForm);
    bool SaveScript(project& p, const wxString& path, int fontForm);

    // --- texts ---------------------------------------------------------------
    void TextChange(wxString dir);
    void filesencDisplay(const wxArrayString& paths, const wxArrayString& encodings);
    void filesencAppendToList(const wxString& path, wxString encoding);
    wxString ChooseEncodeing(const wxString& path);
    // Moves the dragged row; false for a drop that is not one of this list's
    // rows being dragged.
    bool DropRow(wxCoord x, wxCoord y, const wxString& text);
    // The texts list's rows.
    wxArrayString TextPaths() const;
    wxArrayString TextEncodings() const;

    // --- handlers ------------------------------------------------------------
    void OnInitDialog(wxInitDialogEvent& event);
    void OnButton13Ar3Click(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnButton3aClick(wxCommandEvent& event);
    void OnButton4aClick(wxCommandEvent& event);
    void OnListboxDoubleClicked(wxCommandEvent& event);
    void OnButton16Click(wxCommandEvent& event);
    void OnSpdUrlButtonClick(wxCommandEvent& event);
    void OnSpdSpiderButtonClick(wxCommandEvent& event);
    void OnSpdDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event);
    void OnGenericdirctrlSelChanged(wxTreeEvent& event);
    void OnSpdListbox2BeginDrag(wxListEvent& event);
    void OnSpdListbox2ItemActivated(wxListEvent& event);
    void OnSpdClearbuttonClick(wxCommandEvent& event);
    // Rules panel (tvlprojectdialog_rules.cpp).
    void OnButton2a1Click(wxCommandEvent& event);
    void OnSpdRadiobutton13Selected(wxCommandEvent& event);
    void OnSpdRadiobutton14Selected(wxCommandEvent& event);
    void OnRadiobuttonSelected(wxCommandEvent& event);
    void OnRadiobutton1aSelected(wxCommandEvent& event);
    void OnButtona1Click(wxCommandEvent& event);
    void OnChoice2Selected(wxCommandEvent& event);
    void OnSpdButton1Click(wxCommandEvent& event);
    void OnSpdFontpickerFontPickerChanged(wxFontPickerEvent& event);
    // The alphabet editor's way in (Edit) and its hand-back on OK: a new
    // scheme, chosen, with its rows, hint, notes, font (shown zoomed by the
    // editor) and encoding.
    void OpenAlphabetEditor();
    void AcceptEditedAlphabet(const wxString& name, const wxString& capital,
                              const wxString& small, const wxString& codes, const wxString& hint,
                              const wxString& notes, const wxFont& font, wxFontEncoding encoding);
    // Asks for the project font's face (the Font button): false for Cancel.
    bool ChooseFontFace(bool& fixed, wxString& face, wxString& encodingName, int& charset);

    // --- state -------------------------------------------------------------
    wxArrayString alphabetNames, alphabetCapitals, alphabetSmalls, alphabetCodings,
        alphabetHints, alphabetNotes;
    wxString capitalRow, smallRow, codesRow;
    wxString rememberedEncoding;
    std::shared_ptr<FontDesc> projectFont;
    wxString projectFaceName;
    int32_t projectEncoding = 0;
    std::shared_ptr<FontDesc> codesFont;
    wxString codesFaceName;
    int32_t codesEncoding = 0;
    int32_t charsetNumber = 0;
    bool fontCheck = true;
    bool hasSavedValues = false;
    ProjectEditorValues savedValues;

    // --- controls ------------------------------------------------------------
    wxPanel* projectPanel = nullptr;
    wxPanel* filesPanel = nullptr;
    wxPanel* rulesPanel = nullptr;
    wxTextCtrl* titleText = nullptr;
    wxTextCtrl* pathText = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxButton* okButton = nullptr;
    wxButton* selectAllButton = nullptr;
    wxButton* selectNoneButton = nullptr;
    wxListBox* fileListBox = nullptr;
    wxButton* addFilesButton = nullptr;
    wxChoice* filterChoice = nullptr;
    wxButton* urlButton = nullptr;
    wxButton* spiderButton = nullptr;
    wxDirPickerCtrl* dirPicker = nullptr;
    wxGenericDirCtrl* dirTree = nullptr;
    wxListCtrl* textsList = nullptr;
    wxButton* clearButton = nullptr;
    wxCheckBox* buildVocabularyCheck = nullptr;
    wxRadioButton* mergeRadio = nullptr;
    wxRadioButton* separateRadio = nullptr;
    wxStaticText* progressLabel = nullptr;
    wxGauge* progressGauge = nullptr;
    wxTextCtrl* capitalText = nullptr;
    wxTextCtrl* smallText = nullptr;
    wxTextCtrl* codesText = nullptr;
    wxButton* editAlphabetButton = nullptr;
    wxRadioButton* commentsNoneRadio = nullptr;
    wxRadioButton* commentsOnRadio = nullptr;
    wxTextCtrl* beginCommentText = nullptr;
    wxTextCtrl* endCommentText = nullptr;
    wxRadioButton* referencesNoneRadio = nullptr;
    wxRadioButton* referencesType1Radio = nullptr;
    wxStaticBox* referenceMarkersBox = nullptr;
    wxTextCtrl* beginReferenceText = nullptr;
    wxButton* letterButton = nullptr;
    wxStaticText* referenceTextLabel = nullptr;
    wxTextCtrl* endReferenceText = nullptr;
    wxStaticText* notesLabel = nullptr;
    wxComboBox* alphabetChoice = nullptr;
    wxStaticText* hintLabel = nullptr;
    wxTextCtrl* faceNameText = nullptr;
    wxButton* fontButton = nullptr;
    wxFontPickerCtrl* fontPicker = nullptr;
    wxTextCtrl* eolText = nullptr;
    wxTextCtrl* joinText = nullptr;
    wxTextCtrl* endHyphenText = nullptr;
    wxTextCtrl* encodingDescriptionText = nullptr;

private:
    MyFrame* Frame() const;
    // Asks for a project file name in save style; empty for Cancel.
    wxString ChooseProjectFile();
    // Both columns as wide as header and contents.
    void SizeTextColumns();
    // The scheme a choice of the alphabet box stands for: the last scheme of
    // that name (so a project's own alphabet, added last, wins).
    int SchemeOfChoice() const;
    // The row being dragged from the texts list, -1 when none.
    long m_dragRow = -1;
};
