/*
 * Builds a modal grid of 26 rows and two columns and fills it from the main frame's current
 * project. The full constructor runs Init, then Create, which makes the window and calls
 * CreateControls, and then labels and fills the cells. ValueOf and MeaningOf read the grid back,
 * closing an open cell editor first through Commit. Nothing here writes to the project.
 */
#include "dialogs/lettertableframe.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "app/myframe.h"
#include "app/tvl5.h"

wxIMPLEMENT_DYNAMIC_CLASS(LetterTableFrame, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(LetterTableFrame, wxDialog)
    EVT_INIT_DIALOG(LetterTableFrame::OnInitDialog)
wxEND_EVENT_TABLE()
// clang-format on

LetterTableFrame::LetterTableFrame()
{
    Init();
}

LetterTableFrame::LetterTableFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);

    grid->SetColLabelValue(0, _("Value"));
    grid->SetColLabelValue(1, _("Meaning"));
    grid->EnableDragGridSize(false);
    grid->EnableDragColSize(false);
    grid->EnableDragRowSize(false);
    MyFrame* f = wxGetApp().frame;
    // Row i stands for the letter 'A' + i, and the project's arrays are indexed by that character
    // code, not by the row: row 2 is 'C' and reads element 67. Without a main frame the rows keep
    // their labels and stay blank.
    for (int i = 0; i < kLetters; ++i) {
        const int c = 'A' + i;
        grid->SetRowLabelValue(i, wxString::Format("%c", c));
        if (f) {
            grid->SetCellValue(i, 0, f->currentProject.refValue[c]);
            grid->SetCellValue(i, 1, f->currentProject.refMeaning[c]);
        }
    }
}

LetterTableFrame::~LetterTableFrame() = default;

void LetterTableFrame::Init()
{
    grid = nullptr;
}

bool LetterTableFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                              const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // The font is set before the controls exist, because children take it over when they are
    // created.
    if (MyFrame* f = wxGetApp().frame)
        SetFont(f->GetFont());
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre();
    return true;
}

wxBitmap LetterTableFrame::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon LetterTableFrame::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void LetterTableFrame::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxSize(270, 500),
                      wxBORDER_SUNKEN | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(100);
    grid->SetDefaultRowSize(25);
    grid->SetColLabelSize(25);
    grid->SetRowLabelSize(50);
    // The table must exist before any label or cell is set, so the constructor fills it after
    // Create.
    grid->CreateGrid(kLetters, 2, wxGrid::wxGridSelectCells);
    top->Add(grid, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
}

void LetterTableFrame::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
}

void LetterTableFrame::Commit()
{
    // Text still being typed lives in the cell's editor, while GetCellValue reads the table. Once
    // the editor is closed, further calls change nothing.
    if (grid->IsCellEditControlEnabled()) {
        grid->SaveEditControlValue();
        grid->DisableCellEditControl();
    }
}

wxString LetterTableFrame::ValueOf(int r)
{
    Commit();
    return grid->GetCellValue(r, 0);
}

wxString LetterTableFrame::MeaningOf(int r)
{
    Commit();
    return grid->GetCellValue(r, 1);
}
