// The Statistics tab: the run command, its two text pages and the two
// letter-frequency grids.
#include "app/myframe.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/fontconv.h"
#include "app/tvl5.h"
#include "app/zoom.h"

// Turns one array of word frequencies into two text pages and two letter grids. DoOnStatistics
// picks the array, DoStatisticsView has DoStatistics work out the texts and copies them into the
// controls, and DoStatisticsLetterGridLoad then fills the grids from the project's alphabet and
// the letter counts. The last step runs only when DoStatistics succeeds, so texts and grids change
// together. Entering a grid cell afterwards shows its symbol's code points beside the grid. Fonts
// set here are scaled by the window's zoomFactor.
void MyFrame::OnButton5Click(wxCommandEvent&)
{
    DoOnStatistics();
}

// The Filtered References box is asked first, so the two radio buttons count only while it is
// clear. With neither radio set no figures are shown, but the settings are still reloaded and the
// zoom applied.
void MyFrame::DoOnStatistics()
{
    // The statistics of a filtered selection scan the texts and yield; no
    // other run starts meanwhile, and the tab's Stop button ends the scan.
    if (runInProgress)
        return;
    // There is no return between here and the end. One added in between must also call
    // SetBusy(false) and clear this flag, or every later run would be turned away by the test
    // above.
    runInProgress = true;
    SetBusy(true);
    gettheoptions();
    if (filterReferencesCheck && filterReferencesCheck->GetValue()) {
        // The counts of the words in the parts whose references pass the
        // filters.
        wxArrayString words;
        // Only counts goes on to the view; words and numbers are there because the call takes all
        // three.
        Int64Array counts, numbers;
        statisticsStopButton->Enable();
        VocabFiltered(words, counts, numbers, ProgressPanel::Statistics);
        statisticsStopButton->Disable();
        // Cleared so that a Stop pressed during this scan is not still set when the next run
        // starts. The outcome is not lost, as filteredVocabularyStopped is tested for it below.
        stopRequested = false;
        // A stopped scan counted only part of the selection: its figures
        // are not shown, the pages stay as they were.
        if (filteredVocabularyStopped)
            wordProfileTitle->SetLabel(_("Stopped by request"));
        else
            DoStatisticsView(counts, StatisticsBasis::Selection);
    } else if (statisticsAllRadio->GetValue()) {
        DoStatisticsView(currentProject.vocabularyFreqs, StatisticsBasis::Vocabulary);
    } else if (statisticsKeyWordsRadio->GetValue()) {
        DoStatisticsView(currentProject.keyFreqs, StatisticsBasis::KeyWords);
    }

    // The zoom as the slider stands, with the settings as stored.
    const int n = zoomSlider ? zoomSlider->GetValue() : zoomExponent;
    wxGetApp().getConfig();
    // The slider was read before getConfig and is written back after it, so its step holds
    // whatever the reload leaves in zoomExponent. The factor is derived from the same step to keep
    // the two in agreement.
    zoomExponent = n;
    zoomFactor = tvlzoom::FactorOfStep(n);
    ApplyZoomToMainWindow();
    SetBusy(false);
    runInProgress = false;
}

void MyFrame::DoStatisticsView(const Int64Array& frequencies, StatisticsBasis basis)
{
    // No frequencies: the document is emptied, the pages stay as they were.
    if (!DoStatistics(frequencies, basis))
        return;

    // Both texts in the grid font, at the project font's size zoomed.
    wxFont font = ToWxFont(gridFont);
    if (font.IsOk()) {
        // Without a project font the grid font's own size is the one zoomed. A result below 1 is
        // raised to 1, since a font needs a positive size.
        const int points = currentProject.font ? currentProject.font->pointSize
                                               : font.GetPointSize();
        font.SetPointSize(std::max(1, tvlzoom::ZoomedPointSize(points, zoomFactor)));
    }
    wordProfileTitle->SetLabel(statisticsProfileTitle);
    projectStatisticsTitle->SetLabel(statisticsProjectTitle);
    for (wxTextCtrl* t : {wordProfileText, projectStatisticsText})
        if (font.IsOk())
            t->SetFont(font);
    wordProfileText->SetValue(statisticsProfileText);
    projectStatisticsText->SetValue(statisticsProjectText);
    DoStatisticsLetterGridLoad();
}

void MyFrame::DoStatisticsLetterGridLoad()
{
    wxArrayString capitalRows, smallRows, codingRows;
    Text2RowGrid(currentProject.capital, currentProject.smaller, currentProject.codings,
                 capitalRows, smallRows, codingRows);
    wxArrayString capitals, smalls, others;
    std::vector<int32_t> capitalFreqs, smallFreqs, otherFreqs;
    Int64Array capitalRanks, smallRanks;
    HashMaps2ArrayStrings(capitals, capitalFreqs, capitalRanks, smalls, smallFreqs, smallRanks,
                          others, otherFreqs);

    // Both grids are emptied first because the rows below are appended; a second run would
    // otherwise add its rows under the old ones.
    for (wxGrid* g : {lettersGrid, othersGrid})
        if (g->GetNumberRows() > 0)
            g->DeleteRows(0, g->GetNumberRows());

    // The font comes in by value, so resizing it leaves the caller's font, such as letterGridFont,
    // at its unzoomed size and repeated loads do not zoom it twice.
    auto zoomed = [this](wxFont f) {
        if (f.IsOk())
            f.SetPointSize(std::max(1, tvlzoom::ZoomedPointSize(f.GetPointSize(), zoomFactor)));
        return f;
    };
    const wxFont labels = zoomed(letterGridFont.IsOk() ? letterGridFont
                                                      : lettersGrid->GetLabelFont());
    const wxFont symbols = zoomed(currentProject.font ? ToWxFont(*currentProject.font)
                                                      : lettersGrid->GetDefaultCellFont());
    const wxFont numbers = zoomed(ToWxFont(gridFont));
    for (wxGrid* g : {lettersGrid, othersGrid}) {
        if (labels.IsOk())
            g->SetLabelFont(labels);
        // The grids have no rows at this point, so the rows appended below take this height, that
        // of the text box beside the letters grid.
        g->SetDefaultRowSize(lettersGridText->GetSize().GetHeight(), true);
    }
    auto cell = [](wxGrid* g, int row, int col, const wxString& value, const wxFont& font) {
        g->SetCellValue(row, col, value);
        if (font.IsOk())
            g->SetCellFont(row, col, font);
    };
    // An index past the end gives 0, so a frequency array shorter than the alphabet shows zeros.
    auto frequency = [](const std::vector<int32_t>& v, size_t i) {
        return wxString::Format("%d", i < v.size() ? v[i] : 0);
    };

    // The rows follow the alphabet; the symbols shown are the alphabet's.
    const int rows = static_cast<int>(capitalRows.size());
    if (rows > 0)
        lettersGrid->AppendRows(rows);
    for (int i = 0; i < rows; ++i) {
        cell(lettersGrid, i, 0, capitalRows[i], symbols);
        // The letter frequencies are read one place further on than the rows: row 0 shows
        // capitalFreqs[1], row 1 capitalFreqs[2], and entry 0 is not shown. The small letters in
        // column 3 follow the same rule, while otherFreqs below is read without a shift.
        cell(lettersGrid, i, 1, frequency(capitalFreqs, i + 1), numbers);
        cell(lettersGrid, i, 2, static_cast<size_t>(i) < smallRows.size() ? smallRows[i]
                                                                            : wxString(),
             symbols);
        cell(lettersGrid, i, 3, frequency(smallFreqs, i + 1), numbers);
    }
    lettersGrid->AdjustScrollbars();
    lettersGrid->ForceRefresh();

    // othersGrid was emptied above and stays so; the columns of both grids then keep their present
    // widths.
    if (others.empty())
        return;
    othersGrid->AppendRows(static_cast<int>(others.size()));
    for (size_t i = 0; i < others.size(); ++i) {
        cell(othersGrid, static_cast<int>(i), 0, others[i], symbols);
        cell(othersGrid, static_cast<int>(i), 1, frequency(otherFreqs, i), numbers);
    }
    othersGrid->AdjustScrollbars();
    othersGrid->ForceRefresh();
    for (wxGrid* g : {lettersGrid, othersGrid}) {
        // Widths are measured from the cells' contents and fonts, so this follows the filling.
        // With false the measured width does not become the column's minimum, and the user can
        // still make it narrower.
        g->AutoSizeColumns(false);
        g->AdjustScrollbars();
        g->ForceRefresh();
    }
}

namespace {

// The code points of the symbol in an entered grid cell, beside the grid.
void ShowEnteredSymbol(MyFrame& f, wxGrid* grid, wxGridEvent& event, bool letters)
{
    const int row = event.GetRow(), col = event.GetCol();
    wxTextCtrl* text = letters ? f.lettersGridText : f.othersGridText;
    wxButton* button = letters ? f.lettersGridButton : f.othersGridButton;
    wxStaticBitmap* picture = letters ? f.lettersGridBitmap : f.othersGridBitmap;
    // Symbols stand in column 0 of both grids and also in column 2 of the letters grid. Entering a
    // frequency column brings the picture back and leaves the text and button as they were.
    if (col != 0 && !(letters && col == 2)) {
        picture->Show();
        return;
    }
    const wxString value = grid->GetTable() ? grid->GetTable()->GetValue(row, col) : wxString();
    if (value.empty())
        return;
    wxString items;
    for (wxUniChar ch : value) {
        if (!items.empty())
            items += ", ";
        const unsigned cp = static_cast<unsigned>(ch.GetValue()) & 0x1FFFF;
        // Each character gives its code in decimal and then in hexadecimal: a cell holding "AB"
        // becomes "65 41, 66 42".
        items += wxString::Format("%d %X", cp, cp);
    }
    wxFont font = ToWxFont(f.gridFont);
    if (font.IsOk())
        font.SetPointSize(std::max(1, tvlzoom::ZoomedPointSize(font.GetPointSize(), f.zoomFactor)));
    text->SetFont(font);
    text->SetValue(items);
    text->SetBackgroundColour(f.backgroundColour);
    button->SetLabel(value);
    button->SetBackgroundColour(f.backgroundColour);
    picture->Hide();
}

} // namespace

void MyFrame::OnEnterGrid1(wxGridEvent& event)
{
    ShowEnteredSymbol(*this, lettersGrid, event, true);
}

void MyFrame::OnEnterGrid(wxGridEvent& event)
{
    ShowEnteredSymbol(*this, othersGrid, event, false);
}
