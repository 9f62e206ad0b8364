// The keys table dialog: the main window's search keys as an editable grid,
// with one key chosen for the keyword panel.
#pragma once

#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

class wxGrid;
class wxGridEvent;
class wxRadioBox;

class KeysTable : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(KeysTable);
    wxDECLARE_EVENT_TABLE();

public:
    KeysTable();
    KeysTable(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Keys Table"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    ~KeysTable() override = default;

    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

    // Presets the dialog before it is shown: the key box's text, the
    // keys-table box's state and copies of the four columns. Kinds and
    // methods may be English or translated.
    void SetUp(const wxString& key, wxCheckBoxState state, wxArrayString marks,
               wxArrayString kinds, wxArrayString methods, wxArrayString values);
    // The kept rows after OK; kinds and methods as English words.
    void extract(wxArrayString& marks, wxArrayString& kinds, wxArrayString& methods,
                 wxArrayString& values) const;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnKtRadioboxSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxGrid* grid = nullptr;
    wxRadioBox* selector = nullptr;
    // The chosen key (English kind and method), empty until a mark is
    // clicked in the One mode.
    wxString chosenKind, chosenMethod, chosenValue;

private:
    wxArrayString m_marks, m_kinds, m_methods, m_values;
    wxString m_key;
    wxCheckBoxState m_state = wxCHK_UNCHECKED;
    int32_t m_rowToMark = 0;
    bool m_filled = false;
    wxArrayString m_kindChoices, m_methodChoices;
    void MarkOnly(int row);
};
