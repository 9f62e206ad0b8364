// The alphabet editor: a new alphabet made from a known one, shown as three
// text rows and two grids kept in step, with a character picker, hover
// previews and the alphabet font; checked, saved to and opened from alphabet
// files, and handed back to the project editor on OK.
//
// The project editor uses it so:
//   AlphabetEditorDialog editor(this, wxID_ANY, _("Alphabet Editor"));
//   editor.aeSetffont(capitalText->GetFont(), projectEncoding);
//   editor.SetCodesFont(codesText->GetFont());
//   editor.SetGridLabelFont(GetFont());
//   editor.importText(capitalRow, smallRow, codesRow);
//   editor.importCSCHN(capitals, smalls, codings, hints, notes, names, shownName);
//   editor.handBack = [this](const alphabetedit::Result& r) { ... };
//   editor.ShowModal();
// The hand-back runs during OK, after every check passed; the modal result
// need not be looked at.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/fontenc.h>
#include <wx/valtext.h>

#include <functional>
#include <memory>

#include "alphabet/alphabetmodel.h"
#include "alphabet/characterpages.h"

class wxButton;
class wxComboBox;
class wxGrid;
class wxGridCellAttr;
class wxGridEvent;
class wxNotebook;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class RowGrid;
class ColumnGrid;

class AlphabetEditorDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(AlphabetEditorDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_NOTEBOOK = 10017,
        ID_CAPITAL = 10020,
        ID_SMALL = 10021,
        ID_CODES = 14122,
        ID_NOTES = 10000,
        ID_ROWGRID = 10025,
        ID_SAVE = 10303,
        ID_OPEN = 11101,
        ID_CELLPREVIEW = 12400,
        ID_CELLCODES = 10002,
        ID_COLUMNGRID = 12703,
        ID_NAME = 14404,
        ID_BASEDON = 10005,
        ID_HINT = 10006,
        ID_ENCODING = 14333,
        ID_RANGE = 10404,
        ID_FONTNAME = 14529,
        ID_FONT = 12230,
        ID_PREVIEW = 12331,
        ID_CODEPOINT = 14232,
        ID_PAGES = 10007,
    };

    AlphabetEditorDialog();
    AlphabetEditorDialog(wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxString& caption = _("Alphabet Editor"),
                         const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~AlphabetEditorDialog() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = _("Alphabet Editor"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void Init();
    void CreateControls();
    bool Validate() override;

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    // --- what the project editor calls --------------------------------------
    void initializeAlphabetEditor();
    void aeSetffont(const wxFont& font, wxFontEncoding encoding);
    void SetCodesFont(const wxFont& font);
    void SetGridLabelFont(const wxFont& font);
    void importText(wxString capital, wxString small, wxString codes);
    void importCSCHN(wxArrayString capitals, wxArrayString smalls, wxArrayString codings,
                     wxArrayString hints, wxArrayString notes, wxArrayString names,
                     wxString name);
    // Called on OK with the new alphabet, after every check passed.
    std::function<void(const alphabetedit::Result&)> handBack;
    // The alphabet OK handed back; empty until then.
    bool HasResult() const { return m_hasResult; }
    const alphabetedit::Result& GetResult() const { return m_result; }

    // --- the editor's own steps ---------------------------------------------
    void SetValues(wxString capital, wxString small, wxString codes);
    void choiceselect(int n);
    void textFill();
    void gFill();
    void gridFill();
    void CountSymbols();
    bool alphabet2symbols(const wxString& capital, const wxString& small, const wxString& codes,
                          wxArrayString& capitals, wxArrayString& smalls, wxArrayString& codings,
                          bool showMessages, int& error);
    void writechar(const wxString& c);
    void FillCharRange();
    void fillbuttonnotebook(int range, const wxFont& font);
    void SetupG(wxGrid* grid);
    void SetupGrid(wxGrid* grid);

    // Handlers.
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnSaveButton1Click(wxCommandEvent& event);
    void OnOpenButtonClick(wxCommandEvent& event);
    void OnAeTextctrTextUpdated(wxCommandEvent& event);
    void OnGridaCellChanged(wxGridEvent& event);
    void OnGrid1aCellChanged(wxGridEvent& event);
    void OnGridaCellLeftClick(wxGridEvent& event);
    void OnGrid1aCellLeftClick(wxGridEvent& event);
    void OnChoiceaSelected(wxCommandEvent& event);
    void OnComboboxSelected(wxCommandEvent& event);
    void OnButton8aClick(wxCommandEvent& event);
    void OnAeButton9Click(wxCommandEvent& event);
    void OnSetFocus1(wxFocusEvent& event);
    void OnSetFocus2(wxFocusEvent& event);
    void OnSetFocus3(wxFocusEvent& event);
    void OnMouseOverA(wxMouseEvent& event);
    void OnMouseOver1A(wxMouseEvent& event);

    // --- state ---------------------------------------------------------------
    wxWindow* parentDialog = nullptr;
    wxArrayString schemeNames, schemeCapitals, schemeSmalls, schemeCodings, schemeHints,
        schemeNotes;
    wxString capitalRow, smallRow, codesRow;
    alphabetedit::Symbols symbols;
    wxString codeCharacters;
    int insertTarget = 0, targetRow = 0, targetColumn = 0;
    long capitalInsertionPoint = 0, smallInsertionPoint = 0, codesInsertionPoint = 0;
    wxFont editorFont;
    wxFontEncoding editorEncoding = wxFONTENCODING_DEFAULT;

    // Controls.
    wxNotebook* alphabetNotebook = nullptr;
    wxTextCtrl* capitalBox = nullptr;
    wxStaticText* capitalCount = nullptr;
    wxTextCtrl* smallBox = nullptr;
    wxStaticText* smallCount = nullptr;
    wxTextCtrl* codesBox = nullptr;
    wxStaticText* codesCount = nullptr;
    wxTextCtrl* notesBox = nullptr;
    RowGrid* rowGrid = nullptr;
    wxButton* cellPreviewButton = nullptr;
    wxTextCtrl* cellCodesText = nullptr;
    wxStaticBitmap* gridLockBitmap = nullptr;
    ColumnGrid* columnGrid = nullptr;
    wxTextCtrl* nameBox = nullptr;
    wxComboBox* basedOnCombo = nullptr;
    wxTextCtrl* hintBox = nullptr;
    wxTextCtrl* encodingText = nullptr;
    wxComboBox* rangeCombo = nullptr;
    wxTextCtrl* fontNameText = nullptr;
    wxButton* fontButton = nullptr;
    wxButton* previewButton = nullptr;
    wxTextCtrl* codePointText = nullptr;
    wxStaticBitmap* pickerLockBitmap = nullptr;
    wxNotebook* pageNotebook = nullptr;
    CharacterPages picker;

private:
    void ShowMessage(const wxString& text);
    void AfterTextChange();
    void SizeGrids();
    void HoverCell(wxGrid* grid, wxMouseEvent& event, bool rowGridCells);
    void PickerEnter(int32_t cp);
    // The form a cell of either grid edits, or -1 for the position column.
    static int FormOfRowGridCell(int row) { return row; }
    static int FormOfColumnGridCell(int col) { return col - 1; }

    wxTextValidator m_codevalidator;
    wxGridCellAttr* m_attrs[8] = {};
    bool m_ready = false;
    int32_t m_previewCp = -1;
    bool m_hasResult = false;
    alphabetedit::Result m_result;
};
