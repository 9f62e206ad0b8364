// The alphabet editor dialog: controls, the three views kept in step, the
// picker, the fonts, the checks on OK and the hand-back, Save and Open.
#include "alphabet/alphabeteditordialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/fontmap.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "alphabet/columngrid.h"
#include "alphabet/openalphabet.h"
#include "alphabet/rowgrid.h"
#include "alphabet/savealphabet.h"
#include "app/fontconv.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "app/wxcompat.h"
#include "dialogs/fontchoicedialog.h"

#include "app/bitmaps/lockD_16x16.xpm"
#include "app/bitmaps/lock_16x16.xpm"

using namespace alphabetedit;

namespace {

// Null when there is no application object or its frame pointer is unset, so each caller tests the
// result and falls back to a default.
MyFrame* Frame()
{
    return wxTheApp ? wxGetApp().frame : nullptr;
}

// A missing frame or a factor of zero or less gives 1. The font code divides by this value, so it
// must not return zero.
float Zoom()
{
    MyFrame* f = Frame();
    return f && f->zoomFactor > 0 ? f->zoomFactor : 1.0f;
}

// Falls back to the normal font when there is no frame or the conversion gives an unusable font,
// so callers can set the result on controls and attributes without testing it.
wxFont TextFont()
{
    MyFrame* f = Frame();
    wxFont font = f ? ToWxFont(f->textFont) : wxFont();
    return font.IsOk() ? font : *wxNORMAL_FONT;
}

wxFont GridFont()
{
    MyFrame* f = Frame();
    wxFont font = f ? ToWxFont(f->gridFont) : wxFont();
    return font.IsOk() ? font : *wxNORMAL_FONT;
}

// Side of a picker button in pixels, cut down to a whole number: a zoom of 1.5 gives 52.5 and so
// 52. It is read only when the picker is first built.
int ButtonSide()
{
    return static_cast<int>(Zoom() * 35);
}

// Indexes into m_attrs. The row grid applies its attributes by row and the column grid by column,
// so each has its own set; only the column grid has a position slot. AttrCount must stay last,
// because it is the bound of the loop that creates the attributes.
enum AttrSlot {
    RowCapital, RowSmall, RowCode, ColPosition, ColCapital, ColSmall, ColCode, AttrCount
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AlphabetEditorDialog, wxDialog);

// The three EVT_TEXT entries react to typing and to WriteText. ChangeValue raises no text event,
// so code that fills the boxes with it has to call AfterTextChange itself.
wxBEGIN_EVENT_TABLE(AlphabetEditorDialog, wxDialog)
    EVT_TEXT(ID_CAPITAL, AlphabetEditorDialog::OnAeTextctrTextUpdated)
    EVT_TEXT(ID_SMALL, AlphabetEditorDialog::OnAeTextctrTextUpdated)
    EVT_TEXT(ID_CODES, AlphabetEditorDialog::OnAeTextctrTextUpdated)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_ROWGRID, AlphabetEditorDialog::OnGridaCellLeftClick)
    EVT_GRID_CMD_CELL_CHANGED(ID_ROWGRID, AlphabetEditorDialog::OnGridaCellChanged)
    EVT_BUTTON(wxID_OK, AlphabetEditorDialog::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, AlphabetEditorDialog::OnCancelClick)
    EVT_BUTTON(ID_SAVE, AlphabetEditorDialog::OnSaveButton1Click)
    EVT_BUTTON(ID_OPEN, AlphabetEditorDialog::OnOpenButtonClick)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_COLUMNGRID, AlphabetEditorDialog::OnGrid1aCellLeftClick)
    EVT_GRID_CMD_CELL_CHANGED(ID_COLUMNGRID, AlphabetEditorDialog::OnGrid1aCellChanged)
    EVT_COMBOBOX(ID_BASEDON, AlphabetEditorDialog::OnChoiceaSelected)
    EVT_COMBOBOX(ID_RANGE, AlphabetEditorDialog::OnComboboxSelected)
    EVT_BUTTON(ID_FONT, AlphabetEditorDialog::OnButton8aClick)
    EVT_BUTTON(ID_PREVIEW, AlphabetEditorDialog::OnAeButton9Click)
wxEND_EVENT_TABLE()

AlphabetEditorDialog::AlphabetEditorDialog()
{
    Init();
}

AlphabetEditorDialog::AlphabetEditorDialog(wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Gives up the dialog's own reference to each attribute. The grids hold references of their own,
// taken in SetupG and SetupGrid, so an attribute lives on until its grid lets go of it too. The
// null test covers a dialog that was constructed but not created.
AlphabetEditorDialog::~AlphabetEditorDialog()
{
    for (wxGridCellAttr*& a : m_attrs)
        if (a) {
            a->DecRef();
            a = nullptr;
        }
}

// An insertTarget of 0 means that a picked character has nowhere to go until a box gets the focus
// or a grid cell is clicked.
void AlphabetEditorDialog::Init()
{
    parentDialog = nullptr;
    insertTarget = targetRow = targetColumn = 0;
    capitalInsertionPoint = smallInsertionPoint = codesInsertionPoint = 0;
}

// Second step of construction; the default constructor leaves it to the caller. The controls must
// exist before initializeAlphabetEditor runs, since that fills them, hangs the attributes on the
// grids and then opens the gate for updates.
bool AlphabetEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                  const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxDialog::Create(parent, id, caption, pos, size, style);
    // Set before CreateControls, because child windows take over their parent's font when they are
    // made.
    if (MyFrame* f = Frame())
        SetFont(f->GetFont());
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    parentDialog = parent;
    initializeAlphabetEditor();
    return true;
}

// Knows one name only and gives a null bitmap for others. The dark variant needs both conditions:
// the application follows the system appearance, and that appearance is dark at the moment of the
// call.
wxBitmap AlphabetEditorDialog::GetBitmapResource(const wxString& name)
{
    if (name == "bitmaps/lock_16x16.xpm") {
        const bool dark = wxTheApp && wxGetApp().followSystemAppearance &&
                          wxcompat::IsDarkAppearance();
        return dark ? wxBitmap(lockD_16x16) : wxBitmap(lock_16x16);
    }
    return wxNullBitmap;
}

wxIcon AlphabetEditorDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Builds the window tree only: rows and row grid on top, column grid at the left, names, font and
// picker at the right, buttons below. The counts and the range list get placeholders here, which
// initializeAlphabetEditor replaces.
void AlphabetEditorDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // The alphabet: three rows and the notes, and the row grid.
    auto* alphabetBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Alphabet"));
    top->Add(alphabetBox, 0, wxEXPAND | wxALL, 5);
    alphabetNotebook = new wxNotebook(alphabetBox->GetStaticBox(), ID_NOTEBOOK);
    alphabetBox->Add(alphabetNotebook, 1, wxEXPAND | wxALL, 2);

    auto* rowsPage = new wxPanel(alphabetNotebook, wxID_ANY);
    auto* rowsSizer = new wxBoxSizer(wxVERTICAL);
    rowsPage->SetSizer(rowsSizer);
    auto* rows = new wxFlexGridSizer(3, 3, 2, 4);
    rows->AddGrowableCol(1);
    rowsSizer->Add(rows, 0, wxEXPAND | wxALL, 4);
    // Adds one line of the three-column sizer: label, box, count. The sizer fills cell by cell, so
    // the three Add calls must keep this order. The box and the count are passed as pointer
    // references so that the members receive the new controls.
    auto row = [&](int labelId, const wxString& label, int boxId, wxTextCtrl*& box,
                   wxStaticText*& count, int countId) {
        rows->Add(new wxStaticText(rowsPage, labelId, label), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        box = new wxTextCtrl(rowsPage, boxId, wxEmptyString, wxDefaultPosition,
                             wxSize(520, -1), wxTE_RICH);
        rows->Add(box, 1, wxEXPAND);
        count = new wxStaticText(rowsPage, countId, _("Static text"));
        rows->Add(count, 0, wxALIGN_CENTER_VERTICAL);
    };
    row(10091, wxString(" ") + _("Capital") + ":", ID_CAPITAL, capitalBox, capitalCount, 10139);
    row(10160, _("Small") + ":", ID_SMALL, smallBox, smallCount, 10140);
    row(10161, _("Codes") + ":", ID_CODES, codesBox, codesCount, 10141);
    auto* notesRow = new wxBoxSizer(wxHORIZONTAL);
    rowsSizer->Add(notesRow, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    notesRow->Add(new wxStaticText(rowsPage, wxID_STATIC, _("Notes") + ": "), 0, wxTOP, 4);
    notesBox = new wxTextCtrl(rowsPage, ID_NOTES, wxEmptyString, wxDefaultPosition,
                              wxSize(-1, 44), wxTE_RICH | wxTE_MULTILINE);
    notesRow->Add(notesBox, 1, wxEXPAND);
    alphabetNotebook->AddPage(rowsPage, "abc");

    auto* gridPage = new wxPanel(alphabetNotebook, wxID_ANY);
    auto* gridPageSizer = new wxBoxSizer(wxVERTICAL);
    gridPage->SetSizer(gridPageSizer);
    rowGrid = new RowGrid(gridPage, ID_ROWGRID, wxDefaultPosition, wxSize(600, 110),
                          wxWANTS_CHARS | wxHSCROLL);
    rowGrid->SetDefaultColSize(50);
    rowGrid->SetDefaultRowSize(21);
    // 256 columns is a starting size, not a limit; gFill appends columns when an alphabet has more
    // symbols.
    rowGrid->CreateGrid(3, 256, wxGrid::wxGridSelectCells);
    // Hidden for now; SizeGrids later gives the label row the height that the three rows leave
    // free.
    rowGrid->SetColLabelSize(0);
    rowGrid->SetRowLabelSize(50);
    gridPageSizer->Add(rowGrid, 1, wxEXPAND | wxALL, 2);
    alphabetNotebook->AddPage(gridPage, "a|b|c");

    // Middle: the column grid with its cell preview, and the name, base
    // alphabet, font and picker.
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    top->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* left = new wxBoxSizer(wxVERTICAL);
    middle->Add(left, 0, wxEXPAND | wxRIGHT, 5);
    auto* cellRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(cellRow, 0, wxEXPAND | wxBOTTOM, 4);
    cellPreviewButton = new wxButton(this, ID_CELLPREVIEW, " ", wxDefaultPosition,
                                     wxSize(60, 48), wxBORDER_NONE);
    cellRow->Add(cellPreviewButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    cellCodesText = new wxTextCtrl(this, ID_CELLCODES, wxEmptyString, wxDefaultPosition,
                                   wxSize(180, -1), wxTE_RICH | wxTE_READONLY);
    cellRow->Add(cellCodesText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    gridLockBitmap = new wxStaticBitmap(this, wxID_STATIC,
                                        GetBitmapResource("bitmaps/lock_16x16.xpm"),
                                        wxDefaultPosition, wxSize(16, 16));
    // The lock is shown and hidden as the mouse moves over the grids. Keeping its space reserved
    // stops the neighbouring controls from shifting each time.
    cellRow->Add(gridLockBitmap, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    columnGrid = new ColumnGrid(this, ID_COLUMNGRID, wxDefaultPosition, wxSize(330, 300),
                                wxWANTS_CHARS | wxVSCROLL);
    columnGrid->SetDefaultColSize(60);
    columnGrid->SetDefaultRowSize(25);
    columnGrid->CreateGrid(256, 4, wxGrid::wxGridSelectCells);
    columnGrid->SetColLabelSize(25);
    columnGrid->SetRowLabelSize(0);
    for (int c = 0; c < 4; ++c)
        columnGrid->SetColSize(c, 50);
    left->Add(columnGrid, 1, wxEXPAND);

    auto* right = new wxBoxSizer(wxVERTICAL);
    middle->Add(right, 1, wxEXPAND);
    auto* names = new wxFlexGridSizer(3, 2, 2, 4);
    names->AddGrowableCol(1);
    right->Add(names, 0, wxEXPAND | wxBOTTOM, 4);
    names->Add(new wxStaticText(this, wxID_STATIC, _("To be known as:")), 0,
               wxALIGN_CENTER_VERTICAL);
    nameBox = new wxTextCtrl(this, ID_NAME, _("Custom"));
    names->Add(nameBox, 1, wxEXPAND);
    names->Add(new wxStaticText(this, wxID_STATIC, _("Based on:")), 0, wxALIGN_CENTER_VERTICAL);
    basedOnCombo = new wxComboBox(this, ID_BASEDON, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxArrayString(), wxCB_READONLY);
    names->Add(basedOnCombo, 1, wxEXPAND);
    names->Add(new wxStaticText(this, wxID_STATIC, _("Hint") + ":"), 0, wxALIGN_CENTER_VERTICAL);
    hintBox = new wxTextCtrl(this, ID_HINT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_RICH | wxTE_READONLY);
    names->Add(hintBox, 1, wxEXPAND);

    encodingText = new wxTextCtrl(this, ID_ENCODING, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxTE_RICH | wxTE_READONLY);
    right->Add(encodingText, 0, wxEXPAND | wxBOTTOM, 4);
    wxArrayString first;
    first.Add("0-511");
    rangeCombo = new wxComboBox(this, ID_RANGE, "0-511", wxDefaultPosition, wxDefaultSize, first,
                                wxCB_READONLY);
    right->Add(rangeCombo, 0, wxEXPAND | wxBOTTOM, 4);

    auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
    right->Add(fontRow, 0, wxEXPAND | wxBOTTOM, 4);
    fontNameText = new wxTextCtrl(this, ID_FONTNAME, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxTE_RICH | wxTE_READONLY);
    fontRow->Add(fontNameText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    fontButton = new wxButton(this, ID_FONT, _("Font"));
    fontRow->Add(fontButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    previewButton = new wxButton(this, ID_PREVIEW, " ", wxDefaultPosition, wxSize(60, 48),
                                 wxBORDER_NONE);
    fontRow->Add(previewButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    codePointText = new wxTextCtrl(this, ID_CODEPOINT, wxEmptyString, wxDefaultPosition,
                                   wxSize(110, -1), wxTE_RICH | wxTE_READONLY);
    fontRow->Add(codePointText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    pickerLockBitmap = new wxStaticBitmap(this, wxID_STATIC,
                                          GetBitmapResource("bitmaps/lock_16x16.xpm"),
                                          wxDefaultPosition, wxSize(16, 16));
    fontRow->Add(pickerLockBitmap, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);

    pageNotebook = new wxNotebook(this, ID_PAGES, wxDefaultPosition, wxSize(620, 330));
    right->Add(pageNotebook, 1, wxEXPAND);

    // Buttons.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, wxID_PRINT, _("&Print")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, ID_SAVE, _("Save")), 0, wxALL, 3);
    buttons->Add(new wxButton(this, ID_OPEN, _("Open")), 0, wxALL, 3);

    // Focus events do not travel up to the parent window, so an entry in the dialog's event table
    // would not receive them; they are bound on the boxes themselves.
    capitalBox->Bind(wxEVT_SET_FOCUS, &AlphabetEditorDialog::OnSetFocus1, this);
    smallBox->Bind(wxEVT_SET_FOCUS, &AlphabetEditorDialog::OnSetFocus2, this);
    codesBox->Bind(wxEVT_SET_FOCUS, &AlphabetEditorDialog::OnSetFocus3, this);
    // A grid draws its cells in an inner window, and that window gets the mouse motion, so the
    // handler is bound there and not on the grid.
    rowGrid->GetGridWindow()->Bind(wxEVT_MOTION, &AlphabetEditorDialog::OnMouseOverA, this);
    columnGrid->GetGridWindow()->Bind(wxEVT_MOTION, &AlphabetEditorDialog::OnMouseOver1A, this);
    for (wxGrid* g : {static_cast<wxGrid*>(rowGrid), static_cast<wxGrid*>(columnGrid)})
        g->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            // The grid must handle the new size first. SizeGrids is therefore put off with
            // CallAfter, when the client sizes it measures are up to date. Before m_ready is set
            // the grids are still being built and nothing is queued.
            e.Skip();
            if (m_ready)
                CallAfter([this] { SizeGrids(); });
        });

    // Entering a button updates the preview and hides the lock; leaving shows the lock again but
    // keeps the preview. The last character thus stays available to the preview button while the
    // mouse travels there.
    picker.onEnter = [this](int32_t cp) { PickerEnter(cp); };
    picker.onLeave = [this](int32_t) { pickerLockBitmap->Show(); };
    // The test comes before the conversion, so a code point that cannot be picked is not turned
    // into a character at all.
    picker.onClick = [this](int32_t cp) {
        if (IsPickable(cp))
            writechar(wxString(wxUniChar(static_cast<wxUint32>(cp))));
    };

    // The box stays in the layout as a hidden control, and the font code goes on writing the
    // encoding's description into it.
    encodingText->Hide();
}

// Fills the finished controls. The attributes must be made before SetupGrid and SetupG hand them
// to the grids, and m_ready is set only when everything AfterTextChange touches is in place. The
// closing call brings grids and counts into step with the boxes.
void AlphabetEditorDialog::initializeAlphabetEditor()
{
    codeCharacters = CodeCharacters();
    m_codevalidator.SetStyle(wxFILTER_EMPTY | wxFILTER_INCLUDE_CHAR_LIST);
    // The continuation marks too: a letter of several characters is typed
    // with its first coding followed by "^" or "~".
    m_codevalidator.SetCharIncludes(CodesBoxCharacters());
    // SetValidator stores a copy, so the style and the permitted characters must be set before
    // this call; later changes to m_codevalidator would not reach the box.
    codesBox->SetValidator(m_codevalidator);

    const wxFont font = TextFont();
    wxGridCellAttr** a = m_attrs;
    // Each new attribute starts with one reference, which belongs to the dialog and is given back
    // in the destructor.
    for (int i = 0; i < AttrCount; ++i)
        a[i] = new wxGridCellAttr;
    for (int slot : {RowCapital, RowSmall, ColCapital, ColSmall})
        a[slot]->SetFont(font);
    // Each attribute gets an editor of its own, because it takes over ownership of the one it is
    // given. The false argument limits the cell to the listed codes, with no free typing.
    for (int slot : {RowCode, ColCode})
        a[slot]->SetEditor(new wxGridCellChoiceEditor(CodeChoices(), false));
    a[ColPosition]->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    // The position is computed from the row number and is no part of the alphabet, so it must not
    // be edited.
    a[ColPosition]->SetReadOnly(true);
    a[ColPosition]->SetBackgroundColour(wxColour(192, 192, 192));

    fontNameText->SetValue(font.GetFaceName());
    encodingText->SetValue(wxFontMapper::GetEncodingDescription(wxFONTENCODING_DEFAULT));
    // A font already set on the dialog is kept; otherwise the frame's text font becomes the
    // starting one.
    if (!editorFont.IsOk())
        editorFont = font;
    FillCharRange();
    fillbuttonnotebook(0, font);
    SetupGrid(columnGrid);
    SetupG(rowGrid);
    pageNotebook->SetSelection(0);
    m_ready = true;
    AfterTextChange();
}

// Layout of the row grid: one row each for capitals, smalls and codes, one column per symbol.
void AlphabetEditorDialog::SetupG(wxGrid* grid)
{
    grid->SetRowLabelValue(0, _("Capital:"));
    grid->SetRowLabelValue(1, _("Small:"));
    grid->SetRowLabelValue(2, _("Code:"));
    grid->EnableGridLines(true);
    grid->SetGridLineColour(wxColour(211, 211, 211));
    grid->EnableEditing(true);
    grid->DisableDragGridSize();
    grid->DisableDragColSize();
    grid->DisableDragRowSize();
    // SetRowAttr takes over one reference. The extra count leaves the dialog's own reference
    // intact; without it the grid and the destructor would both release the same one.
    m_attrs[RowCapital]->IncRef();
    grid->SetRowAttr(0, m_attrs[RowCapital]);
    m_attrs[RowSmall]->IncRef();
    grid->SetRowAttr(1, m_attrs[RowSmall]);
    m_attrs[RowCode]->IncRef();
    grid->SetRowAttr(2, m_attrs[RowCode]);
    grid->SetRowLabelSize(90);
    grid->AutoSizeRows();
}

// Layout of the column grid: one row per symbol, with position, capital, small and code side by
// side.
void AlphabetEditorDialog::SetupGrid(wxGrid* grid)
{
    grid->SetColLabelValue(0, _("position"));
    grid->SetColLabelValue(1, _("capital"));
    grid->SetColLabelValue(2, _("small"));
    grid->SetColLabelValue(3, _("codes"));
    grid->DisableDragGridSize();
    grid->DisableDragColSize();
    grid->DisableDragRowSize();
    // Rows are as high as the capital box inside, but at least 22 pixels: a box height of 19 gives
    // 22, one of 27 gives 27.
    const int h = std::max(capitalBox->GetClientSize().GetHeight(), 22);
    // The second argument resizes the 256 rows that already exist, not only those appended later.
    grid->SetDefaultRowSize(h, true);
    grid->SetColLabelSize(h);
    const int widths[] = {90, 75, 70, 70};
    for (int c = 0; c < 4; ++c)
        grid->SetColSize(c, widths[c]);
    // Slots in column order, so slots[c] is the attribute of column c. As in SetupG, the reference
    // count is raised first because the grid takes one over.
    const int slots[] = {ColPosition, ColCapital, ColSmall, ColCode};
    for (int c = 0; c < 4; ++c) {
        m_attrs[slots[c]]->IncRef();
        grid->SetColAttr(c, m_attrs[slots[c]]);
    }
}

// SetSelection raises no selection event, so the picker does not follow by itself; the caller has
// to show range 0 separately.
void AlphabetEditorDialog::FillCharRange()
{
    rangeCombo->Clear();
    rangeCombo->Append(RangeLabels());
    rangeCombo->SetSelection(0);
}

// The first call finds no page and builds the picker; later calls only change the font of the
// existing buttons. Both then show the given range. Characters appear at twice the size of the
// font passed in.
void AlphabetEditorDialog::fillbuttonnotebook(int range, const wxFont& font)
{
    const wxFont twice = font.Scaled(2.0f);
    if (!picker.Page(0))
        picker.Build(pageNotebook, twice, ButtonSide());
    else
        picker.SetButtonFont(twice);
    picker.ShowRange(range);
}

void AlphabetEditorDialog::OnComboboxSelected(wxCommandEvent& event)
{
    // A negative index means that nothing is selected, and the picker keeps its range.
    const int r = rangeCombo->GetSelection();
    if (r >= 0) {
        // A new range opens on its first page.
        pageNotebook->ChangeSelection(0);
        picker.ShowRange(r);
    }
    event.Skip();
}

// Remembers the character so that the preview button can insert it later, and shows its number in
// decimal and hexadecimal: 233 reads "233 e9".
void AlphabetEditorDialog::PickerEnter(int32_t cp)
{
    m_previewCp = cp;
    codePointText->SetValue(wxString::Format("%d %x", int(cp), unsigned(cp)));
    // Escaping makes an ampersand appear as itself; unescaped, a button label would treat it as
    // the mark of a shortcut key.
    previewButton->SetLabel(wxControl::EscapeMnemonics(ButtonText(cp)));
    pickerLockBitmap->Hide();
}

void AlphabetEditorDialog::OnAeButton9Click(wxCommandEvent&)
{
    // The preview button puts in the character it shows (a surrogate's
    // placeholder puts in nothing).
    if (IsPickable(m_previewCp))
        writechar(wxString(wxUniChar(static_cast<wxUint32>(m_previewCp))));
}

// --- fonts ---------------------------------------------------------------

void AlphabetEditorDialog::aeSetffont(const wxFont& font, wxFontEncoding encoding)
{
    // An unusable font changes nothing. Otherwise the font goes to the boxes, the attributes
    // shared with the grids, and both previews; editorFont is stored as given, with the zoom
    // already in it.
    if (!font.IsOk())
        return;
    editorEncoding = encoding;
    editorFont = font;
    capitalBox->SetFont(font);
    // The text is put back from the stored row with ChangeValue, so changing the font raises no
    // text event and does not start a new split of the alphabet.
    capitalBox->ChangeValue(capitalRow);
    smallBox->SetFont(font);
    smallBox->ChangeValue(smallRow);
    // The codes keep the grid font and do not follow the chosen one.
    codesBox->SetFont(GridFont());
    codesBox->ChangeValue(codesRow);
    notesBox->SetFont(font);
    // The null test allows a call before the attributes have been made.
    for (int slot : {RowCapital, RowSmall, ColCapital, ColSmall})
        if (m_attrs[slot])
            m_attrs[slot]->SetFont(font);
    // The attributes were changed directly, without the grids being told, so both must be asked to
    // redraw.
    rowGrid->ForceRefresh();
    columnGrid->ForceRefresh();
    cellCodesText->SetFont(font);
    fontNameText->SetValue(font.GetFaceName());
    encodingText->SetValue(wxFontMapper::GetEncodingDescription(encoding));
    // 1.2 times 1.2, so the previews are 1.44 times the size of the text font.
    const wxFont large = font.Scaled(1.2f).Scaled(1.2f);
    for (wxButton* b : {cellPreviewButton, previewButton}) {
        // GetLabel returns the label with its escapes, so an ampersand in the preview survives
        // being set again.
        const wxString label = b->GetLabel();
        b->SetFont(large);
        b->SetLabel(label);
    }
}

void AlphabetEditorDialog::SetCodesFont(const wxFont& font)
{
    if (font.IsOk())
        codesBox->SetFont(font);
}

void AlphabetEditorDialog::SetGridLabelFont(const wxFont& font)
{
    if (!font.IsOk())
        return;
    rowGrid->SetLabelFont(font);
    columnGrid->SetLabelFont(font);
}

void AlphabetEditorDialog::OnButton8aClick(wxCommandEvent&)
{
    FontChoiceDialog chooser(this, FontChoiceDialog::ID_DIALOG, _("Choose a Font"),
                             wxDefaultPosition, wxSize(600, 400),
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // editorFont includes the zoom, while the chooser works with plain sizes: at zoom 1.5 a font
    // of 15 points is offered as 10.
    const wxFont unzoomed = editorFont.IsOk() ? editorFont.Scaled(1.0f / Zoom()) : TextFont();
    chooser.SetupFont(true, fontNameText->GetValue(), editorEncoding, unzoomed);
    if (chooser.ShowModal() != wxID_OK)
        return;
    bool fixed = false;
    wxString face, encodingName;
    int charset = 0;
    chooser.Selected(fixed, face, encodingName, charset);
    const wxFontEncoding encoding = wxFontMapper::GetEncodingFromName(encodingName);
    editorEncoding = encoding;
    const int points = wxTheApp && wxGetApp().defaultPointSize > 0 ? wxGetApp().defaultPointSize
                                                                   : 10;
    // An encoding name the mapper does not know comes back as wxFONTENCODING_MAX, which is no real
    // encoding, so the font is then made with the default one.
    wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_MODERN).FaceName(face).Encoding(
        encoding == wxFONTENCODING_MAX ? wxFONTENCODING_DEFAULT : encoding));
    if (!font.IsOk())
        return;
    editorFont = font;
    fontNameText->SetValue(font.GetFaceName());
    encodingText->SetValue(wxFontMapper::GetEncodingDescription(editorEncoding));
    // This call stores the zoomed font in editorFont, replacing the plain one set above. The next
    // opening of the chooser and OnOkClick both divide by the zoom and rely on that.
    aeSetffont(font.Scaled(Zoom()), editorEncoding);
    // The picker shows the first range again, in the new font.
    pageNotebook->ChangeSelection(0);
    fillbuttonnotebook(0, font);
    rangeCombo->SetSelection(0);
}

// --- the three views -----------------------------------------------------

void AlphabetEditorDialog::OnAeTextctrTextUpdated(wxCommandEvent& event)
{
    AfterTextChange();
    event.Skip();
}

// The one place where the views are brought into step. The three boxes are the source: their text
// becomes the stored rows, is split into symbols, and the symbols fill both grids and the counts.
// The m_ready test drops calls made while the dialog is still being built.
void AlphabetEditorDialog::AfterTextChange()
{
    if (!m_ready)
        return;
    capitalRow = capitalBox->GetValue();
    smallRow = smallBox->GetValue();
    codesRow = codesBox->GetValue();
    Split(capitalRow, smallRow, codesRow, symbols);
    gFill();
    gridFill();
    CountSymbols();
}

// Replaces the whole alphabet. Box contents, stored rows and symbols all change together, and any
// edits made so far are lost.
void AlphabetEditorDialog::importText(wxString capital, wxString small, wxString codes)
{
    symbols.Clear();
    Split(capital, small, codes, symbols);
    capitalRow = capital;
    smallRow = small;
    codesRow = codes;
    if (editorFont.IsOk()) {
        capitalBox->SetFont(editorFont);
        smallBox->SetFont(editorFont);
    }
    // One change step after all three boxes hold their rows.
    codesBox->ChangeValue(codes);
    capitalBox->ChangeValue(capital);
    smallBox->ChangeValue(small);
    AfterTextChange();
    // The remembered box or cell belonged to the previous alphabet, so picks are ignored until the
    // user chooses a new place.
    insertTarget = 0;
}

void AlphabetEditorDialog::SetValues(wxString capital, wxString small, wxString codes)
{
    importText(capital, small, codes);
}

// Loads scheme n into the rows, hint and notes; the name box stays as it is. Testing one list is
// enough because importCSCHN gives all six the same length. An empty list or a selection of -1
// changes nothing.
void AlphabetEditorDialog::choiceselect(int n)
{
    if (n < 0 || static_cast<size_t>(n) >= schemeCapitals.size())
        return;
    SetValues(schemeCapitals[n], schemeSmalls[n], schemeCodings[n]);
    hintBox->SetValue(schemeHints[n]);
    if (editorFont.IsOk())
        notesBox->SetFont(editorFont);
    notesBox->SetValue(schemeNotes[n]);
    basedOnCombo->SetSelection(n);
}

// The arrays are passed by value on purpose to be relied on here: OnOpenButtonClick hands in the
// dialog's own scheme lists, which are cleared below before the copies are read. With references
// the input would vanish.
void AlphabetEditorDialog::importCSCHN(wxArrayString capitals, wxArrayString smalls,
                                       wxArrayString codings, wxArrayString hints,
                                       wxArrayString notes, wxArrayString names, wxString name)
{
    basedOnCombo->Clear();
    schemeNames.clear();
    schemeCapitals.clear();
    schemeSmalls.clear();
    schemeCodings.clear();
    schemeHints.clear();
    schemeNotes.clear();
    // The capitals decide how many schemes there are, and shorter lists are padded with empty
    // strings. With three capitals and two hints, the third scheme gets an empty hint.
    auto at = [](const wxArrayString& a, size_t i) { return i < a.size() ? a[i] : wxString(); };
    for (size_t i = 0; i < capitals.size(); ++i) {
        schemeNames.Add(at(names, i));
        schemeCapitals.Add(capitals[i]);
        schemeSmalls.Add(at(smalls, i));
        schemeCodings.Add(at(codings, i));
        schemeHints.Add(at(hints, i));
        schemeNotes.Add(at(notes, i));
    }
    if (!schemeNames.empty())
        basedOnCombo->Append(schemeNames);
    // Case is ignored and the first match wins. A name that is not found selects the first scheme;
    // with no schemes at all, choiceselect refuses index 0.
    int found = 0;
    for (size_t i = 0; i < schemeNames.size(); ++i)
        if (schemeNames[i].IsSameAs(name, false)) {
            found = static_cast<int>(i);
            break;
        }
    choiceselect(found);
}

// The way back from symbols to text, used after a change in a grid. ChangeValue keeps the
// half-updated boxes from being split one at a time; the closing AfterTextChange then splits all
// three together and refills both grids.
void AlphabetEditorDialog::textFill()
{
    Join(symbols, capitalRow, smallRow, codesRow);
    codesBox->ChangeValue(codesRow);
    capitalBox->ChangeValue(capitalRow);
    smallBox->ChangeValue(smallRow);
    AfterTextChange();
}

// Copies the symbols into the row grid, one column each. The locker holds back repainting until
// every cell is set.
void AlphabetEditorDialog::gFill()
{
    const int n = static_cast<int>(symbols.size());
    wxGridUpdateLocker lock(rowGrid);
    // The grid grows but does not shrink.
    if (rowGrid->GetNumberCols() < n)
        rowGrid->AppendCols(n - rowGrid->GetNumberCols());
    // A single space stands for a missing form in the symbol lists and is shown as an empty cell,
    // as is an index beyond the end of a list.
    auto shown = [](const wxArrayString& a, int k) {
        if (static_cast<size_t>(k) >= a.size() || a[k] == " ")
            return wxString();
        return a[k];
    };
    // Runs over every column, not just the first n. After a change from 300 symbols to 30, columns
    // 31 to 300 must be emptied or they would still show the old alphabet.
    for (int k = 0; k < rowGrid->GetNumberCols(); ++k) {
        rowGrid->SetCellValue(0, k, shown(symbols.capitals, k));
        rowGrid->SetCellValue(1, k, shown(symbols.smalls, k));
        rowGrid->SetCellValue(2, k, shown(symbols.codes, k));
        rowGrid->SetColLabelValue(k, wxString::Format("%d", k + 1));
    }
}

// The same for the column grid, with one row per symbol. Rows are only added, and surplus ones are
// blanked by the loop over the full grid.
void AlphabetEditorDialog::gridFill()
{
    const int n = static_cast<int>(symbols.size());
    wxGridUpdateLocker lock(columnGrid);
    if (columnGrid->GetNumberRows() < n)
        columnGrid->AppendRows(n - columnGrid->GetNumberRows());
    auto shown = [](const wxArrayString& a, int k) {
        if (static_cast<size_t>(k) >= a.size() || a[k] == " ")
            return wxString();
        return a[k];
    };
    for (int k = 0; k < columnGrid->GetNumberRows(); ++k) {
        // Positions count from 1, while the symbol lists count from 0.
        columnGrid->SetCellValue(k, 0, wxString::Format("%d", k + 1));
        columnGrid->SetCellValue(k, 1, shown(symbols.capitals, k));
        columnGrid->SetCellValue(k, 2, shown(symbols.smalls, k));
        columnGrid->SetCellValue(k, 3, shown(symbols.codes, k));
    }
}

// Each label gets two numbers, the symbols in the row and the characters in its box. They can
// differ, since a letter may consist of several characters.
void AlphabetEditorDialog::CountSymbols()
{
    capitalCount->SetLabel(CountLabel(symbols.capitals.size(), capitalBox->GetValue().length()));
    smallCount->SetLabel(CountLabel(symbols.smalls.size(), smallBox->GetValue().length()));
    codesCount->SetLabel(CountLabel(symbols.codes.size(), codesBox->GetValue().length()));
    SizeGrids();
    // The labels change width with their numbers, so the page is laid out again.
    if (alphabetNotebook->GetPageCount() > 0)
        alphabetNotebook->GetPage(0)->Layout();
}

void AlphabetEditorDialog::SizeGrids()
{
    // The column grid's position column takes the width the others leave;
    // the row grid's label row (the symbol numbers) the height its three
    // rows leave.
    const int others = columnGrid->GetColSize(1) + columnGrid->GetColSize(2) +
                       columnGrid->GetColSize(3);
    // With columns of 75, 70 and 70 pixels and a client width of 330, the position column gets 330
    // - 215 - 1 = 114. A negative result leaves the column as it is.
    const int first = columnGrid->GetClientSize().GetWidth() - others - 1;
    if (first >= 0 && first != columnGrid->GetColSize(0))
        columnGrid->SetColSize(0, first);
    const int rows = rowGrid->GetRowSize(0) + rowGrid->GetRowSize(1) + rowGrid->GetRowSize(2);
    const int height = rowGrid->GetClientSize().GetHeight();
    // Three rows of 21 pixels in a client height of 110 leave 110 - 63 - 1 = 46 for the labels.
    // When the rows already fill the height, the label row is not touched.
    if (rows < height && height - rows - 1 != rowGrid->GetColLabelSize())
        rowGrid->SetColLabelSize(height - rows - 1);
}

// --- grid edits and clicks -----------------------------------------------

void AlphabetEditorDialog::OnGridaCellChanged(wxGridEvent& event)
{
    // In this grid the column is the symbol's index and the row its form: 0 capital, 1 small, 2
    // code. The edit goes into symbols first, and textFill then carries it to the boxes.
    const int row = event.GetRow(), col = event.GetCol();
    if (row >= 0 && row <= 2 && col >= 0) {
        SetCell(symbols, static_cast<size_t>(col), static_cast<Form>(row),
                rowGrid->GetCellValue(row, col));
        gridFill();
        textFill();
    }
    event.Skip();
}

void AlphabetEditorDialog::OnGrid1aCellChanged(wxGridEvent& event)
{
    // Here the axes are swapped: the row is the symbol. Column 0 holds the position, so the form
    // is the column less one; column 3 becomes form 2, the code.
    const int row = event.GetRow(), col = event.GetCol();
    if (row >= 0 && col >= 1 && col <= 3) {
        SetCell(symbols, static_cast<size_t>(row), static_cast<Form>(col - 1),
                columnGrid->GetCellValue(row, col));
        gFill();
        textFill();
    }
    event.Skip();
}

void AlphabetEditorDialog::OnGridaCellLeftClick(wxGridEvent& event)
{
    // 5 makes the row grid the target for picked characters. The cell is remembered because
    // clicking a picker button takes the focus away from the grid.
    insertTarget = 5;
    targetRow = event.GetRow();
    targetColumn = event.GetCol();
    // Skipping lets the grid go on to move its cursor to the clicked cell.
    event.Skip();
}

void AlphabetEditorDialog::OnGrid1aCellLeftClick(wxGridEvent& event)
{
    // 4 stands for the column grid. targetRow is now a symbol index, whereas with target 5 it is a
    // form, so the two fields have meaning only together with insertTarget.
    insertTarget = 4;
    targetRow = event.GetRow();
    targetColumn = event.GetCol();
    event.Skip();
}

void AlphabetEditorDialog::OnSetFocus1(wxFocusEvent& event)
{
    // 1, 2 and 3 stand for the capital, small and codes boxes. The target outlasts the loss of
    // focus, so a click in the picker still finds its box.
    insertTarget = 1;
    capitalInsertionPoint = capitalBox->GetInsertionPoint();
    event.Skip();
}

void AlphabetEditorDialog::OnSetFocus2(wxFocusEvent& event)
{
    insertTarget = 2;
    smallInsertionPoint = smallBox->GetInsertionPoint();
    event.Skip();
}

void AlphabetEditorDialog::OnSetFocus3(wxFocusEvent& event)
{
    insertTarget = 3;
    codesInsertionPoint = codesBox->GetInsertionPoint();
    event.Skip();
}

// Puts one picked character where the user last worked, as told by insertTarget. For a box the
// text is changed and the symbols follow from it; for a grid cell the symbols are changed and
// textFill rebuilds the text.
void AlphabetEditorDialog::writechar(const wxString& c)
{
    if (c.length() != 1 || !IsPickable(static_cast<int32_t>(c[0].GetValue())))
        return;
    auto intoBox = [&](wxTextCtrl* box, long& point) {
        // WriteText inserts at the caret and raises a text event, so the rows have been split
        // again by the time the grids are filled below.
        box->WriteText(c);
        point = box->GetInsertionPoint();
        gridFill();
        gFill();
        // The picker took the focus; handing it back with the caret set lets the user type on in
        // the box.
        box->SetFocus();
        box->SetInsertionPoint(point);
    };
    switch (insertTarget) {
    case 1:
        intoBox(capitalBox, capitalInsertionPoint);
        break;
    case 2:
        intoBox(smallBox, smallInsertionPoint);
        break;
    case 3:
        // The box's validator filters typed keys only, not text written by the program, so the
        // character must be tested here. One that is no code is dropped, but the box still gets
        // the focus back.
        if (IsCodeOrContinuation(c[0])) {
            codesBox->WriteText(c);
            codesInsertionPoint = codesBox->GetInsertionPoint();
        }
        gridFill();
        gFill();
        codesBox->SetFocus();
        codesBox->SetInsertionPoint(codesInsertionPoint);
        break;
    case 4:
        // Column 0 is the position and takes no character.
        if (targetColumn >= 1 && targetColumn <= 3 && targetRow >= 0)
            PickIntoCell(symbols, static_cast<size_t>(targetRow),
                         static_cast<Form>(targetColumn - 1), c[0]);
        gFill();
        // textFill ends by splitting the rebuilt rows, so what the grids finally show is the
        // alphabet as read back from the text.
        textFill();
        gridFill();
        columnGrid->SetFocus();
        break;
    case 5:
        if (targetRow >= 0 && targetRow <= 2 && targetColumn >= 0)
            PickIntoCell(symbols, static_cast<size_t>(targetColumn),
                         static_cast<Form>(targetRow), c[0]);
        gridFill();
        textFill();
        gFill();
        rowGrid->SetFocus();
        break;
    // No target has been chosen yet: the pick is ignored and the counts stay as they are.
    default:
        return;
    }
    CountSymbols();
}

// --- hover previews --------------------------------------------------------

void AlphabetEditorDialog::HoverCell(wxGrid* grid, wxMouseEvent& event, bool rowGridCells)
{
    // The mouse position is relative to the visible window, while YToRow and XToCol expect
    // coordinates in the whole grid. Without the conversion a scrolled grid would preview the
    // wrong cell.
    const wxPoint p = grid->CalcUnscrolledPosition(event.GetPosition());
    const int row = grid->YToRow(p.y), col = grid->XToCol(p.x);
    // Only capitals and smalls are previewed, which are rows 0 and 1 in the row grid and columns 1
    // and 2 in the column grid. A point outside the cells gives a negative row or column.
    const bool formCell = row >= 0 && col >= 0 &&
                          (rowGridCells ? (row == 0 || row == 1) : (col == 1 || col == 2));
    if (!formCell) {
        gridLockBitmap->Show();
        return;
    }
    // An empty cell leaves the preview and the lock just as they were.
    const wxString text = grid->GetCellValue(row, col);
    if (text.empty())
        return;
    cellCodesText->SetValue(CodePointsText(text));
    cellPreviewButton->SetLabel(wxControl::EscapeMnemonics(text));
    gridLockBitmap->Hide();
}

void AlphabetEditorDialog::OnMouseOverA(wxMouseEvent& event)
{
    HoverCell(rowGrid, event, true);
    // The grid's own selection handling needs the motion too.
    event.Skip();
}

void AlphabetEditorDialog::OnMouseOver1A(wxMouseEvent& event)
{
    HoverCell(columnGrid, event, false);
    event.Skip();
}

// --- checks, OK, Cancel ----------------------------------------------------

void AlphabetEditorDialog::ShowMessage(const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE, this);
}

// Splits the strings it is given and leaves the dialog's own symbols alone. The three lists are
// filled from the result even when the check fails, so callers must look at the return value,
// which is true only when error is 0.
bool AlphabetEditorDialog::alphabet2symbols(const wxString& capital, const wxString& small,
                                            const wxString& codes, wxArrayString& capitals,
                                            wxArrayString& smalls, wxArrayString& codings,
                                            bool showMessages, int& error)
{
    Symbols out;
    wxString message;
    error = CheckAndSplit(capital, small, codes, out, &message);
    capitals = out.capitals;
    smalls = out.smalls;
    codings = out.codes;
    if (error != 0 && showMessages)
        ShowMessage(message);
    return error == 0;
}

// Reads the boxes and not symbols. That matters because the standard OK handling of wxDialog calls
// it again after OnOkClick has emptied symbols. An empty message means that the alphabet passes.
bool AlphabetEditorDialog::Validate()
{
    const wxString message =
        alphabetedit::Validate(capitalBox->GetValue(), smallBox->GetValue(),
                               codesBox->GetValue(), nameBox->GetValue(), schemeNames);
    if (message.empty())
        return true;
    ShowMessage(message);
    return false;
}

// Checks the codings, then the rows and the name, and only then builds the result. Returning
// without Skip keeps the dialog open, since the standard handler that closes it does not get the
// event.
void AlphabetEditorDialog::OnOkClick(wxCommandEvent& event)
{
    MyFrame* f = Frame();
    const wxArrayString ligatures = f ? f->ligatureTable.ligature : wxArrayString();
    const CodingCheck check = CheckCodings(symbols, ligatures);
    // All messages are shown, also when check.stop is false; in that case they are remarks and the
    // OK goes on.
    for (const wxString& m : check.messages)
        ShowMessage(m);
    if (check.stop)
        return;
    if (!Validate())
        return;

    Result r;
    r.name = nameBox->GetValue();
    r.name.Trim(true).Trim(false);
    r.capital = capitalRow;
    r.small = smallRow;
    r.codes = codesRow;
    r.hint = hintBox->GetValue();
    r.notes = notesBox->GetValue();
    // The zoom is taken out again, so the result holds the plain size and does not grow with each
    // round through the editor.
    const wxFont unzoomed = editorFont.IsOk() ? editorFont.Scaled(1.0f / Zoom()) : TextFont();
    r.font = FromWxFont(unzoomed);
    r.encoding = editorEncoding;
    // Must follow FromWxFont, which fills the whole font; the encoding chosen in the editor then
    // takes precedence.
    r.font.encoding = editorEncoding;
    m_result = r;
    // The result is stored before handBack runs. The callback is optional, and it is called while
    // the dialog is still open.
    m_hasResult = true;
    if (handBack)
        handBack(m_result);
    symbols.Clear();
    event.Skip();
}

void AlphabetEditorDialog::OnCancelClick(wxCommandEvent& event)
{
    event.Skip();
}

void AlphabetEditorDialog::OnChoiceaSelected(wxCommandEvent& event)
{
    // Choosing a base alphabet replaces the rows, the hint and the notes without asking.
    choiceselect(basedOnCombo->GetSelection());
    event.Skip();
}

// --- Save and Open -------------------------------------------------------

void AlphabetEditorDialog::OnSaveButton1Click(wxCommandEvent& event)
{
    // Writes either the frame's list of alphabets or the one in the editor, according to the
    // choice in the dialog. A cancelled dialog or a refused replacement ends without writing.
    SaveAlphabet dialog(this, 10148, _("Save Alphabet"), wxDefaultPosition, wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK) {
        event.Skip();
        return;
    }
    const wxString path = dialog.Path();
    // A typed name of an existing file is not replaced without asking; a
    // file chosen in the file dialog was asked about there.
    if (wxFileName::FileExists(path) && path != dialog.browsedPath &&
        wxMessageBox(wxString::Format(_("The file %s already exists. Replace it?"), path),
                     _("Save Alphabet"), wxYES_NO | wxNO_DEFAULT | wxCENTRE, this) != wxYES) {
        event.Skip();
        return;
    }
    wxString error;
    bool ok = false;
    {
        // Lives only in this block, so the normal cursor is back before an error message appears.
        wxBusyCursor busy;
        if (dialog.Choice() == 1) {
            MyFrame* f = Frame();
            wxArrayString none;
            // The test of schemeNames stands for all six lists, which must be set together.
            // Without them a file with no alphabets is written.
            if (f && f->schemeNames)
                ok = MyFrameCore::WriteAlphabetFile(path, *f->schemeNames, *f->schemeCapitals,
                                                    *f->schemeSmalls, *f->schemeCodings,
                                                    *f->schemeHints, *f->schemeNotes, &error);
            else
                ok = MyFrameCore::WriteAlphabetFile(path, none, none, none, none, none, none,
                                                    &error);
        } else {
            // One-element lists, so that a single alphabet goes through the same writer as a whole
            // list. The texts come straight from the boxes and skip the checks made on OK, so
            // unfinished work can be saved.
            wxArrayString n, c, s, k, h, o;
            n.Add(nameBox->GetValue());
            c.Add(capitalBox->GetValue());
            s.Add(smallBox->GetValue());
            k.Add(codesBox->GetValue());
            h.Add(hintBox->GetValue());
            o.Add(notesBox->GetValue());
            ok = MyFrameCore::WriteAlphabetFile(path, n, c, s, k, h, o, &error);
        }
    }
    if (!ok)
        ShowMessage(wxString::Format(_("The alphabet file %s could not be written: %s"), path,
                                     error));
    event.Skip();
}

void AlphabetEditorDialog::OnOpenButtonClick(wxCommandEvent& event)
{
    OpenAlphabet dialog(this, 10132, _("Open Alphabet"), wxDefaultPosition, wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK) {
        event.Skip();
        return;
    }
    // Choice 0 asks the reader to merge; any other choice does not.
    const bool merge = dialog.Choice() == 0;
    // Taken before the lists change, so that importCSCHN can select the same alphabet again by
    // name if it is still there, and the first one if not.
    const wxString shown = basedOnCombo->GetValue();
    MyFrameCore::GetSchemesFromFile(dialog.Path(), merge, schemeNames, schemeCapitals,
                                    schemeSmalls, schemeCodings, schemeHints, schemeNotes);
    // Passing the dialog's lists back to itself evens out their lengths, refills the combo box and
    // loads the selected scheme into the views.
    importCSCHN(schemeCapitals, schemeSmalls, schemeCodings, schemeHints, schemeNotes,
                schemeNames, shown);
    event.Skip();
}
