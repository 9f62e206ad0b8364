/*
 * Shows search keys as a grid of mark, kind, method and value, lets the user edit them and choose
 * one, and hands back the rows that still have a value. SetUp has to run before the dialog is
 * shown, because OnInitDialog fills the grid from the column arrays a single time. OnOkClick
 * rebuilds those arrays from the grid, and extract reads them afterwards. Cells show translated
 * words, which are turned back into English when they leave the grid. The radio box decides what a
 * click in the mark column does.
 */
#include "keywords/keystable.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "app/fontconv.h"
#include "app/myframe.h"

namespace {

enum { ID_GRID = 10048, ID_SELECTOR = 10000 };
// The grid's column order; CreateGrid must be given as many columns as there are names here.
enum { COL_MARK, COL_KIND, COL_METHOD, COL_VALUE };
// Blank rows kept below the entries for typing new keys: 3 entries make a grid of 8 rows.
constexpr int kSpareRows = 5;

// The order matters: m_kindChoices is built from it index by index, and the first word is the
// default of a spare row. The count 5 passed to EnglishOf is this array's length, as 4 is that of
// the methods.
const char* const kKindWords[] = {"Keys", "anyKey", "Phrase", "Series", "allKeys"};
const char* const kMethodWords[] = {"prefix", "suffix", "word", "anywhere"};

// The English word of a cell shown from a closed choice: the choice's index
// mapped back, so a translated label never leaves the dialog.
wxString EnglishOf(const wxString& cell, const wxArrayString& choices, const char* const* words,
                   size_t count)
{
    // The choices and the words run in parallel, so a cell equal to choice 2 of the kinds gives
    // "Phrase" in whatever language it is shown.
    const int i = choices.Index(cell);
    if (i >= 0 && static_cast<size_t>(i) < count)
        return words[i];
    // Text that is none of the choices goes through the general translation table instead.
    return MyFrameCore::ForeignToEnglish(cell);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(KeysTable, wxDialog);

wxBEGIN_EVENT_TABLE(KeysTable, wxDialog)
    EVT_INIT_DIALOG(KeysTable::OnInitDialog)
    EVT_WINDOW_CREATE(KeysTable::OnCreate)
    EVT_GRID_CELL_LEFT_CLICK(KeysTable::OnCellLeftClick)
    EVT_RADIOBOX(ID_SELECTOR, KeysTable::OnKtRadioboxSelected)
    EVT_BUTTON(wxID_OK, KeysTable::OnOkClick)
wxEND_EVENT_TABLE()

KeysTable::KeysTable()
{
    Init();
}

KeysTable::KeysTable(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Must run once per object: the choices are appended, so a second run would offer each word twice.
// The labels are in the language in force at construction.
void KeysTable::Init()
{
    m_rowToMark = 0;
    for (const char* k : kKindWords)
        m_kindChoices.Add(wxGetTranslation(k));
    for (const char* m : kMethodWords)
        m_methodChoices.Add(wxGetTranslation(m));
}

bool KeysTable::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                       const wxPoint& pos, const wxSize& size, long style)
{
    // Keeps command events from the dialog's controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // Set before the controls are made, so that they take over the parent's font.
    if (parent)
        SetFont(parent->GetFont());
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void KeysTable::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxSize(400, 200),
                      wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(50);
    grid->SetDefaultRowSize(20);
    grid->SetColLabelSize(20);
    grid->CreateGrid(kSpareRows, 4, wxGrid::wxGridSelectCells);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    const wxString choices[] = {_("&One"), _("&Several"), _("&All")};
    // The handlers test the selection by number: 0 for One, 1 for Several, 2 for All.
    selector = new wxRadioBox(this, ID_SELECTOR, _("Selector"), wxDefaultPosition,
                              wxDefaultSize, 3, choices, 1, wxRA_SPECIFY_ROWS);
    selector->SetSelection(0);
    top->Add(selector, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

// Appends to the arrays rather than replacing them, so one call per dialog is expected. The number
// of values decides the number of rows; the other columns may be shorter.
void KeysTable::SetUp(const wxString& key, wxCheckBoxState state, wxArrayString marks,
                      wxArrayString kinds, wxArrayString methods, wxArrayString values)
{
    m_key = key;
    m_state = state;
    for (const wxString& s : marks)
        m_marks.Add(s);
    for (const wxString& s : kinds)
        m_kinds.Add(s);
    for (const wxString& s : methods)
        m_methods.Add(s);
    for (const wxString& s : values)
        m_values.Add(s);
}

// Until OK is pressed this returns what SetUp was given, so after Cancel the caller sees its own
// rows again.
void KeysTable::extract(wxArrayString& marks, wxArrayString& kinds, wxArrayString& methods,
                        wxArrayString& values) const
{
    marks = m_marks;
    kinds = m_kinds;
    methods = m_methods;
    values = m_values;
}

void KeysTable::OnCreate(wxWindowCreateEvent& event)
{
    // Creation events of child windows can reach this handler too; only the dialog's own one sets
    // the font.
    if (event.GetWindow() == this && GetParent())
        SetFont(GetParent()->GetFont());
    event.Skip();
}

void KeysTable::OnInitDialog(wxInitDialogEvent& event)
{
    // Showing the dialog initialises it again; the rows are filled once.
    if (m_filled) {
        event.Skip();
        return;
    }
    m_filled = true;
    // Column 0 read-only, kinds and methods from closed choices.
    auto* markAttr = new wxGridCellAttr;
    markAttr->SetReadOnly(true);
    auto* kindAttr = new wxGridCellAttr;
    kindAttr->SetEditor(new wxGridCellChoiceEditor(m_kindChoices, false));
    auto* methodAttr = new wxGridCellAttr;
    methodAttr->SetEditor(new wxGridCellChoiceEditor(m_methodChoices, false));

    // Stays invalid without a MyFrame parent or a project font; the value column then keeps the
    // grid's own font.
    wxFont valueFont;
    if (auto* frame = dynamic_cast<MyFrame*>(GetParent());
        frame && frame->currentProject.font)
        valueFont = ToWxFont(*frame->currentProject.font);

    // The entries first, after the rows the grid was made with; those
    // become the spare rows at the end.
    const size_t n = m_values.size();
    grid->InsertRows(0, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i);
        // Columns shorter than the values are filled up with a blank mark, "Keys" and "prefix".
        grid->SetCellValue(row, COL_MARK, i < m_marks.size() ? m_marks[i] : wxString());
        const wxString kind = i < m_kinds.size() ? m_kinds[i] : wxString("Keys");
        const wxString method = i < m_methods.size() ? m_methods[i] : wxString("prefix");
        // Going through English first gives the same label whether the word came in English or
        // translated.
        grid->SetCellValue(row, COL_KIND, MyFrameCore::EnglishToForeign(MyFrameCore::ForeignToEnglish(kind)));
        grid->SetCellValue(row, COL_METHOD,
                           MyFrameCore::EnglishToForeign(MyFrameCore::ForeignToEnglish(method)));
        grid->SetCellValue(row, COL_VALUE, m_values[i]);
        if (valueFont.IsOk())
            grid->SetCellFont(row, COL_VALUE, valueFont);
        // With the same value in several rows the last one wins; with no match the row stays 0.
        if (m_values[i] == m_key)
            m_rowToMark = row;
    }
    // With no entries row 0 is a spare row, and the loop below blanks this mark again.
    grid->SetCellValue(m_rowToMark, COL_MARK, "X");
    for (int r = static_cast<int>(n); r < grid->GetNumberRows(); ++r) {
        grid->SetCellValue(r, COL_MARK, wxEmptyString);
        grid->SetCellValue(r, COL_KIND, m_kindChoices[0]);
        grid->SetCellValue(r, COL_METHOD, m_methodChoices[0]);
        grid->SetCellValue(r, COL_VALUE, wxEmptyString);
        if (valueFont.IsOk())
            grid->SetCellFont(r, COL_VALUE, valueFont);
    }

    // The grid takes over each attribute object, so they are not released here.
    grid->SetColAttr(COL_MARK, markAttr);
    grid->SetColAttr(COL_KIND, kindAttr);
    grid->SetColAttr(COL_METHOD, methodAttr);
    grid->SetColLabelValue(COL_MARK, "X");
    grid->SetColLabelValue(COL_KIND, _("Key Choice"));
    grid->SetColLabelValue(COL_METHOD, "    " + _("Method") + "    ");
    grid->SetColLabelValue(COL_VALUE, _("Value"));
    // Comes after the cells and labels are filled, because the widths are measured from their
    // text.
    grid->AutoSize();
    grid->HideRowLabels();
    grid->DisableDragRowSize();
    grid->DisableDragColSize();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    event.Skip();
}

// A row outside the grid clears the marks and sets none.
void KeysTable::MarkOnly(int row)
{
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        grid->SetCellValue(r, COL_MARK, wxEmptyString);
    if (row >= 0 && row < grid->GetNumberRows())
        grid->SetCellValue(row, COL_MARK, "X");
}

void KeysTable::OnCellLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (event.GetCol() == COL_MARK && row >= 0 && row < grid->GetNumberRows()) {
        if (selector->GetSelection() == 0) {
            MarkOnly(row);
            // The chosen key is copied at the moment of the click; editing the row afterwards does
            // not change it.
            chosenKind = EnglishOf(grid->GetCellValue(row, COL_KIND), m_kindChoices, kKindWords, 5);
            chosenMethod =
                EnglishOf(grid->GetCellValue(row, COL_METHOD), m_methodChoices, kMethodWords, 4);
            chosenValue = grid->GetCellValue(row, COL_VALUE);
        } else {
            // Outside the One mode a click only toggles this row's mark, and the chosen key stays
            // as it was.
            grid->SetCellValue(row, COL_MARK,
                               grid->GetCellValue(row, COL_MARK) == "X" ? wxString() : wxString("X"));
        }
    }
    event.Skip();
}

void KeysTable::OnKtRadioboxSelected(wxCommandEvent& event)
{
    switch (selector->GetSelection()) {
    case 2:
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            grid->SetCellValue(r, COL_MARK, "X");
        break;
    case 0:
        // Going back to One marks the row found from the preset key, not the row clicked last.
        // Several, the default case, leaves the marks alone.
        MarkOnly(m_rowToMark);
        break;
    default:
        break;
    }
    event.Skip();
}

void KeysTable::OnOkClick(wxCommandEvent& event)
{
    // Text still in an open cell editor is not yet in the grid; without this the loop below would
    // read the old value.
    if (grid->IsCellEditControlEnabled())
        grid->SaveEditControlValue();
    m_marks.clear();
    m_kinds.clear();
    m_methods.clear();
    m_values.clear();
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        const wxString value = grid->GetCellValue(r, COL_VALUE);
        // Drops unused spare rows, and makes emptying the value the way to delete a key.
        if (value.empty())
            continue;
        m_marks.Add(grid->GetCellValue(r, COL_MARK));
        m_kinds.Add(EnglishOf(grid->GetCellValue(r, COL_KIND), m_kindChoices, kKindWords, 5));
        m_methods.Add(EnglishOf(grid->GetCellValue(r, COL_METHOD), m_methodChoices, kMethodWords, 4));
        m_values.Add(value);
    }
    // Passes the click on to wxDialog, which closes the dialog.
    event.Skip();
}
