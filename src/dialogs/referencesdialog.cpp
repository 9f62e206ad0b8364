/*
 * Shows the project's reference letters and filters in one grid and writes the edited grid back to
 * the main window. The path is a round trip: Fill loads a ReferenceFilterSheet and spreads it over
 * the cells, ReadGrid turns the cells into a sheet again, and Apply checks that sheet and then
 * stores it. Both directions rely on one layout, in which character code c sits in column c + 1
 * and filter k in row kFixedRows + k, so a change to it must be made in both. The controls must
 * exist before Fill runs. Apply and OK differ in that OK also closes the dialog.
 */
#include "dialogs/referencesdialog.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "app/myframe.h"
#include "app/tvl5.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReferencesDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ReferencesDialog, wxDialog)
    EVT_INIT_DIALOG(ReferencesDialog::OnInitDialog)
    EVT_BUTTON(ReferencesDialog::ID_NEWFILTER, ReferencesDialog::OnButtonClick)
    EVT_BUTTON(ReferencesDialog::ID_APPLY, ReferencesDialog::OnButton1Click)
    EVT_BUTTON(wxID_OK, ReferencesDialog::OnOkClick)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// Column 0 holds the filter's on/off state and the rest hold one character code each, so code 65
// ('A') is in column 66.
constexpr int kColumns = 1 + TVL_REFERENCE_TABLE_SIZE;
constexpr int kMinLetterColumnWidth = 80;

} // namespace

ReferencesDialog::ReferencesDialog()
{
    Init();
}

ReferencesDialog::ReferencesDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
{
    // Init must come first, since it nulls the pointers that Create sets. The default constructor
    // stops after Init and leaves Create and Fill to its caller.
    Init();
    Create(parent, id, caption, pos, size, style);
    Fill();
}

ReferencesDialog::~ReferencesDialog() = default;

void ReferencesDialog::Init()
{
    grid = nullptr;
    applyButton = nullptr;
}

bool ReferencesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                              const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // The font is set before the controls are made, because children take their parent's font at
    // creation.
    if (MyFrame* f = wxGetApp().frame)
        SetFont(f->GetFont());
    CreateControls();
    SetMinSize(size);
    Centre();
    return true;
}

wxBitmap ReferencesDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon ReferencesDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void ReferencesDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* panel = new wxPanel(this, ID_PANEL);
    top->Add(panel, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);

    auto* book = new wxNotebook(panel, ID_NOTEBOOK);
    column->Add(book, 1, wxEXPAND | wxALL, 4);
    grid = new wxGrid(book, ID_GRID, wxDefaultPosition, wxSize(380, 200),
                      wxBORDER_SUNKEN | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(100);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    grid->SetRowLabelSize(100);
    grid->CreateGrid(kFixedRows, kColumns, wxGrid::wxGridSelectRows);
    book->AddPage(grid, _("Tab"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND | wxALL, 4);
    buttons->Add(new wxButton(panel, ID_NEWFILTER, _("New Filter")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    applyButton = new wxButton(panel, ID_APPLY, _("Apply"));
    // Apply stays grey until New Filter enables it, and goes grey again after a successful store.
    applyButton->Disable();
    buttons->Add(applyButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    buttons->AddStretchSpacer();
    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(new wxButton(panel, wxID_OK, _("&OK")));
    standard->AddButton(new wxButton(panel, wxID_CANCEL, _("&Cancel")));
    standard->Realize();
    buttons->Add(standard, 0, wxALIGN_CENTER_VERTICAL);
}

void ReferencesDialog::OnInitDialog(wxInitDialogEvent& event)
{
    grid->EnableDragGridSize(false);
    grid->EnableDragColSize(false);
    grid->EnableDragRowSize(false);
    event.Skip();
}

void ReferencesDialog::AppendFilterRow()
{
    grid->AppendRows(1);
    grid->SetRowLabelValue(grid->GetNumberRows() - 1, _("Filter"));
}

void ReferencesDialog::Fill()
{
    MyFrame* f = wxGetApp().frame;
    if (!f || !grid)
        return;
    const ReferenceFilterSheet s = ReferenceFilterSheet::Load(*f);
    const wxArrayString& names = ReferenceFilterSheet::StyleNames();

    // The early return comes before this, so BeginBatch and EndBatch stay paired.
    grid->BeginBatch();
    grid->SetRowLabelValue(0, _("Meaning"));
    grid->SetRowLabelValue(1, _("Value"));
    grid->SetRowLabelValue(2, _("Style"));
    // The rows must exist before the loops below write cells into them; filter 0 lands in row 3.
    for (size_t k = 0; k < s.filters.size(); ++k)
        AppendFilterRow();
    grid->SetColLabelValue(0, _("State"));
    grid->SetColFormatBool(0);
    for (size_t k = 0; k < s.filters.size(); ++k)
        grid->SetCellValue(kFixedRows + static_cast<int>(k), 0, s.filters[k].active ? "1" : "0");
    // The rows above the filters have no state.
    for (int r = 0; r < kFixedRows; ++r) {
        // These cells override the column's checkbox format. Each gets its own renderer because
        // the grid takes ownership of it.
        grid->SetCellRenderer(r, 0, new wxGridCellStringRenderer);
        grid->SetReadOnly(r, 0);
    }

    bool anyMeaning = false, anyValue = false;
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c) {
        const int col = c + 1;
        if (!s.shown[c]) {
            // A hidden column keeps its index, so c + 1 holds for the columns after it, and
            // ReadGrid takes the visibility back as shown.
            grid->HideCol(col);
            continue;
        }
        grid->SetColLabelValue(col, wxString(static_cast<wxChar>(c)));
        grid->SetCellValue(0, col, s.meaning[c]);
        grid->SetCellValue(1, col, s.value[c]);
        grid->SetCellValue(2, col, s.style[c]);
        // False limits the choice to the listed style names.
        grid->SetCellEditor(2, col, new wxGridCellChoiceEditor(names, false));
        for (size_t k = 0; k < s.filters.size(); ++k)
            grid->SetCellValue(kFixedRows + static_cast<int>(k), col, s.filters[k].patterns[c]);
        // Wide enough for its label and what it holds, so the values can be
        // read without widening by hand (dragging is off).
        grid->AutoSizeColumn(col, false);
        grid->SetColSize(col, std::max(grid->GetColSize(col), kMinLetterColumnWidth));
        anyMeaning = anyMeaning || !s.meaning[c].empty();
        anyValue = anyValue || !s.value[c].empty();
    }
    if (!anyMeaning)
        grid->HideRow(0);
    if (!anyValue)
        grid->HideRow(1);
    grid->EndBatch();
}

ReferenceFilterSheet ReferencesDialog::ReadGrid()
{
    // A cell still being edited counts as typed.
    if (grid->IsCellEditControlEnabled()) {
        grid->SaveEditControlValue();
        grid->DisableCellEditControl();
    }
    ReferenceFilterSheet s;
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c) {
        const int col = c + 1;
        s.shown[c] = grid->IsColShown(col);
        s.meaning[c] = grid->GetCellValue(0, col);
        s.value[c] = grid->GetCellValue(1, col);
        s.style[c] = grid->GetCellValue(2, col);
    }
    const int rows = grid->GetNumberRows();
    for (int r = kFixedRows; r < rows; ++r) {
        ReferenceFilterSheet::Filter filter;
        const wxString state = grid->GetCellValue(r, 0);
        // The grid's checkbox editor writes an empty string when unticked, while Fill writes "0",
        // so both mean inactive.
        filter.active = !state.empty() && state != "0";
        for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
            filter.patterns[c] = grid->GetCellValue(r, c + 1);
        s.filters.push_back(std::move(filter));
    }
    return s;
}

bool ReferencesDialog::Apply()
{
    MyFrame* f = wxGetApp().frame;
    if (!f)
        return false;
    const ReferenceFilterSheet s = ReadGrid();
    int filter = -1, code = -1;
    const wxString problem = s.Problem(&filter, &code);
    if (!problem.empty()) {
        // Problem reports sheet indexes, which are turned back into a cell: filter 2 with code 65
        // puts the cursor at row 5, column 66.
        grid->SetGridCursor(kFixedRows + filter, code + 1);
        grid->MakeCellVisible(kFixedRows + filter, code + 1);
        wxMessageBox(problem, "Message", wxOK | wxCENTRE, this);
        return false;
    }
    s.Store(*f);
    return true;
}

void ReferencesDialog::OnButtonClick(wxCommandEvent& event)
{
    // A row is added while there are fewer than TVL_REFERENCE_FILTER_ROWS filters; at the limit
    // the click adds nothing but still enables Apply.
    if (grid->GetNumberRows() <= kFixedRows + TVL_REFERENCE_FILTER_ROWS - 1) {
        if (grid->IsCellEditControlEnabled())
            grid->SaveEditControlValue();
        AppendFilterRow();
        const int r = grid->GetNumberRows() - 1;
        // A new filter starts active, with "*" in each letter column, hidden ones included.
        grid->SetCellValue(r, 0, "1");
        for (int col = 1; col < kColumns; ++col)
            grid->SetCellValue(r, col, "*");
    }
    applyButton->Enable();
    event.Skip();
}

void ReferencesDialog::OnButton1Click(wxCommandEvent& event)
{
    if (Apply())
        applyButton->Disable();
    event.Skip();
}

void ReferencesDialog::OnOkClick(wxCommandEvent& event)
{
    // Skip hands the click on to wxDialog, which closes the dialog. After a failed check it is
    // held back, so the user can correct the marked cell.
    if (Apply())
        event.Skip();
}
