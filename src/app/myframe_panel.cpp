// Handlers of the result tabs' controls: run buttons, Stop buttons, the
// headword-source radios and boxes, focus of the keypad's text boxes, cell
// clicks with the clipboard copy, and the pointer over the letter grids.
#include "app/myframe.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/fontconv.h"
#include "app/zoom.h"

// --- headword source ------------------------------------------------------------

void MyFrame::OnCheckbox11Click(wxCommandEvent& event)
{
    // CleanUp sets this flag, the box and the button by hand, because SetValue on a check box
    // sends no click event and this handler does not run then.
    filterReferencesOn = filterReferencesCheck->GetValue();
    filterReferencesButton->Enable(filterReferencesOn);
    event.Skip();
}

void MyFrame::OnCheckbox2Click(wxCommandEvent&)
{
    // Remembers the user's own choice, which UnlockTypedKey puts back after OnRadiobutton3Selected
    // has forced the box to another state.
    savedExactState = exactCheck->GetValue();
}

void MyFrame::OnRadiobutton0Selected(wxCommandEvent& event)
{
    event.Skip();
}

// Locks the typed key and its options. The four handlers that call UnlockTypedKey undo this, so a
// control disabled here must be enabled there as well.
void MyFrame::OnRadiobutton3Selected(wxCommandEvent&)
{
    keyText->Disable();
    keyKindCombo->Disable();
    // Must come before the next SetValue, or the forced state would be saved in place of the
    // user's choice.
    savedExactState = exactCheck->GetValue();
    // Exact follows the project here: with capitalOptionMerge true the box is cleared, with false
    // it is ticked, and the user cannot change it while it is disabled.
    exactCheck->SetValue(!currentProject.capitalOptionMerge);
    exactCheck->Disable();
    keysTableButton->Disable();
    keysTableCheck->Disable();
}

namespace {
void UnlockTypedKey(MyFrame& f)
{
    f.keyText->Enable();
    f.keyKindCombo->Enable();
    f.exactCheck->Enable();
    // SetValue raises no click event, so OnCheckbox2Click does not run and the saved state stays
    // as it was.
    f.exactCheck->SetValue(f.savedExactState);
    f.keysTableButton->Enable();
    f.keysTableCheck->Enable();
}
} // namespace

void MyFrame::OnRadiobutton4Selected(wxCommandEvent&)
{
    UnlockTypedKey(*this);
}

void MyFrame::OnRadiobutton5Selected(wxCommandEvent&)
{
    UnlockTypedKey(*this);
}

void MyFrame::OnRadiobutton6Selected(wxCommandEvent&)
{
    UnlockTypedKey(*this);
}

void MyFrame::OnRadiobutton11Selected(wxCommandEvent&)
{
    UnlockTypedKey(*this);
}

void MyFrame::OnCheckbox3Click(wxCommandEvent&)
{
    const bool table = keysTableCheck->GetValue();
    // The list type is spelled out because the pointers have different classes, and a bare braced
    // list would not deduce wxWindow* as their common type.
    for (wxWindow* w : std::initializer_list<wxWindow*>{concordanceKeyWordsRadio, prefixRadio,
                                                        suffixRadio, wordRadio, anywhereRadio,
                                                        keyText, keyKindCombo})
        w->Enable(!table);
    keysTableLockButton->Show(table);
    // Showing or hiding the button changes the space its neighbours get, so the parent has to lay
    // out its children again.
    keysTableLockButton->GetParent()->Layout();
}

void MyFrame::KeysTableLabelChanged(const wxString& label)
{
    if (keysTableLabel)
        keysTableLabel->SetLabel(label);
}

// --- run and Stop buttons --------------------------------------------------------

void MyFrame::OnButtonClick(wxCommandEvent&)
{
    // Stop clicks are handled while a run is going on, so a second run click can arrive then too;
    // it is dropped here.
    if (runInProgress)
        return;
    concordanceTitle->SetLabel((indexRadio->GetValue() ? _("Kwic Index") : _("Kwic Concordance")) +
                               ": ");
    DoOnKwic();
    // Read after DoOnKwic has returned, so the run must leave the flag set when it ends early, or
    // the notice would not appear.
    if (stopRequested) {
        concordanceProgressText->SetLabel(_("STOPPED by Request"));
        concordanceStatus->SetLabel(_("STOPPED by Request"));
    }
}

void MyFrame::OnButton4Click(wxCommandEvent&)
{
    if (runInProgress)
        return;
    concordanceTitle->SetLabel((indexRadio->GetValue() ? _("Line Index") : _("Line Concordance")) +
                               ": ");
    DoOnLine();
    if (stopRequested) {
        concordanceProgressText->SetLabel(_("STOPPED by Request"));
        concordanceStatus->SetLabel(_("STOPPED by Request"));
    }
}

void MyFrame::OnButton2Click(wxCommandEvent& event)
{
    // Only raises a flag. The run ends when its own code looks at stopRequested, not at the moment
    // of the click.
    stopRequested = true;
    event.Skip();
}

void MyFrame::OnCollStopButton1Click(wxCommandEvent& event)
{
    stopRequested = true;
    event.Skip();
}

void MyFrame::OnScanStopClick(wxCommandEvent&)
{
    stopRequested = true;
}

void MyFrame::OnCoocStopButtonClick(wxCommandEvent& event)
{
    stopRequested = true;
    event.Skip();
}

void MyFrame::OnRadiobutton1Selected(wxCommandEvent& event)
{
    concordanceTitle->SetLabel(_("Index") + ": ");
    event.Skip();
}

void MyFrame::OnRadiobutton2Selected(wxCommandEvent& event)
{
    concordanceTitle->SetLabel(_("Concordance") + ": ");
    event.Skip();
}

// --- Collocations tab choices ----------------------------------------------------

void MyFrame::OnSpinctrl2Updated(wxSpinEvent& event)
{
    // Nothing is recomputed here; the flag only records that the collocations shown no longer
    // match the chosen settings.
    collocationsOutOfDate = true;
    event.Skip();
}

void MyFrame::OnSpinctrl1Updated(wxSpinEvent& event)
{
    collocationsOutOfDate = true;
    event.Skip();
}

void MyFrame::OnCollAllRadiobuttonSelected(wxCommandEvent& event)
{
    collocationsOutOfDate = true;
    event.Skip();
}

void MyFrame::OnCollKeywordsRadiobuttonSelected(wxCommandEvent& event)
{
    collocationsOutOfDate = true;
    event.Skip();
}

// --- co-occurrence button: the checks of the two words ---------------------------

void MyFrame::OnButton10Click(wxCommandEvent& event)
{
    if (runInProgress)
        return;
    // Each return below this point has to call SetBusy(false) first, or the window would stay
    // busy.
    SetBusy(true);
    cooccurrenceStatus->SetLabel(wxEmptyString);
    cooccurrenceView->SetPage(wxEmptyString);
    wxString word1 = firstWordText->GetValue();
    // Trims the right end, then the left, so an entry of blanks alone counts as missing while
    // blanks inside it are kept.
    word1.Trim(true).Trim(false);
    wxString word2 = secondWordText->GetValue();
    word2.Trim(true).Trim(false);
    wxString message;
    if (word1.empty())
        message = _("The first word is missing.");
    if (word2.empty())
        message += _(" The secord word is missing.");
    if (word1.empty() || word2.empty()) {
        cooccurrenceStatus->SetLabel(message);
        SetBusy(false);
        return;
    }
    const wxArrayString& vocabulary = currentProject.vocabularyWords;
    // Without a vocabulary the words cannot be checked, so the user gets a warning and the run
    // still goes ahead.
    if (vocabulary.empty()) {
        cooccurrenceStatus->SetLabel(_("Warning: No vocabulary generated, so neither word1 nor "
                                       "word2 can be certified as present in the text"));
    } else {
        bool found1 = false, found2 = false;
        // One pass looks for both words and stops once both are found. With the vocabulary a, b, c
        // and the words b and a, it ends after the second entry. The comparison is exact, so
        // capitals matter.
        for (size_t k = 0; k < vocabulary.size() && !(found1 && found2); ++k) {
            found1 = found1 || vocabulary[k] == word1;
            found2 = found2 || vocabulary[k] == word2;
        }
        if (!found1)
            message = word1 + _(" is not a valid word.");
        if (!found2)
            message += " " + word2 + _(" is not a valid word.");
        if (!found1 || !found2) {
            cooccurrenceStatus->SetLabel(message);
            SetBusy(false);
            return;
        }
    }
    // The reference pattern and the Exact box of the keyword panel hold for
    // this run as for the concordance runs.
    referenceCodes = referenceCodesText->GetValue();
    exactLetters = exactCheck->GetValue();
    // Set only after the checks, so their early returns need not clear it. While it is true, the
    // run buttons do nothing and OpenTvlProject returns before CleanUp can delete the result
    // documents.
    runInProgress = true;
    DoOnColl(word1, wordGapSpin->GetValue(), wordGapEqualsRadio->GetValue(), 0, word2, true,
             nullptr);
    runInProgress = false;
    SetBusy(false);
    event.Skip();
}

// --- keypad focus -----------------------------------------------------------------

void MyFrame::OnSetFocusCombo(wxFocusEvent& event)
{
    // The number tells which text box had the focus last: 1 the key, 2 the first word, 3 the
    // second word, 4 the reference codes. Each box has its own saved insertion point.
    focusedTextBox = 1;
    keyTextInsertionPoint = static_cast<int32_t>(keyText->GetInsertionPoint());
    // Focus events must be skipped so that the native control still does its own focus handling.
    event.Skip();
}

void MyFrame::OnSetFocusctrl6(wxFocusEvent& event)
{
    focusedTextBox = 2;
    firstWordInsertionPoint = static_cast<int32_t>(firstWordText->GetInsertionPoint());
    event.Skip();
}

void MyFrame::OnSetFocusctrl7(wxFocusEvent& event)
{
    focusedTextBox = 3;
    secondWordInsertionPoint = static_cast<int32_t>(secondWordText->GetInsertionPoint());
    event.Skip();
}

void MyFrame::OnSetFocus4(wxFocusEvent& event)
{
    focusedTextBox = 4;
    referenceCodesInsertionPoint = static_cast<int32_t>(referenceCodesText->GetInsertionPoint());
    event.Skip();
}

// --- cell clicks and the Copy menu -----------------------------------------------

namespace {
// All four result views share clickedText, so the last cell clicked in any of them is what Copy
// takes. A click without a cell keeps the earlier text.
void StoreCellText(MyFrame& f, wxHtmlCellEvent& event)
{
    if (const wxHtmlCell* cell = event.GetCell()) {
        // An empty selection marks no start or end cell, so the whole text of the cell is
        // converted rather than a part of it.
        wxHtmlSelection none;
        f.clickedText = cell->ConvertToText(&none);
    }
    // Skipping lets the HTML window go on with its default handling, such as following a link.
    event.Skip();
}
} // namespace

void MyFrame::OnHtmlwindow1CellClicked(wxHtmlCellEvent& event)
{
    StoreCellText(*this, event);
}

void MyFrame::OnRichtextctrl1CellClicked(wxHtmlCellEvent& event)
{
    StoreCellText(*this, event);
}

void MyFrame::OnHtmlwindowCellClicked(wxHtmlCellEvent& event)
{
    StoreCellText(*this, event);
}

void MyFrame::OnHtmlwindow2CellClicked(wxHtmlCellEvent& event)
{
    StoreCellText(*this, event);
}

void MyFrame::OnContextMenu(wxContextMenuEvent& event)
{
    if (clickedText.empty())
        return;
    // Removes the binding of the previous menu first. Otherwise bindings would pile up, and after
    // the third opening one Copy would run the handler three times.
    Unbind(wxEVT_MENU, &MyFrame::CopyToClipBoard, this, wxID_COPY);
    Bind(wxEVT_MENU, &MyFrame::CopyToClipBoard, this, wxID_COPY);
    wxMenu menu;
    // With an empty label, wxWidgets supplies the stock text for wxID_COPY.
    menu.Append(wxID_COPY, wxEmptyString);
    PopupMenu(&menu);
    event.Skip();
}

void MyFrame::CopyToClipBoard(wxCommandEvent& event)
{
    if (event.GetId() != wxID_COPY)
        return;
    // Open can fail, for instance while another program holds the clipboard; then nothing is
    // copied.
    if (wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(clickedText));
        wxTheClipboard->Close();
    }
}

// --- the pointer over the letter grids --------------------------------------------

namespace {
void ShowSymbolUnderPointer(MyFrame& f, wxGrid* grid, wxMouseEvent& event, bool letters)
{
    // The event position is relative to the visible window, while rows and columns are looked up
    // in the whole grid. Scrolled down by 200 pixels, a pointer at y 30 becomes 230.
    const wxPoint pos = grid->CalcUnscrolledPosition(event.GetPosition());
    const int row = grid->YToRow(pos.y);
    const int col = grid->XToCol(pos.x);
    // Both lookups give -1 outside the cells. Symbols are read from columns 0 and 2 of the letters
    // grid, but only from column 0 of the other one.
    const bool symbolColumn = row >= 0 && (col == 0 || (letters && col == 2));
    wxTextCtrl* text = letters ? f.lettersGridText : f.othersGridText;
    wxButton* button = letters ? f.lettersGridButton : f.othersGridButton;
    wxStaticBitmap* picture = letters ? f.lettersGridBitmap : f.othersGridBitmap;
    if (symbolColumn) {
        const wxString cell = grid->GetTable() ? grid->GetTable()->GetValue(row, col) : wxString();
        // An empty cell leaves the previous symbol and its codes on display.
        if (!cell.empty()) {
            wxString items;
            // Lists each character as decimal and hexadecimal code: a cell holding "ab" gives "97
            // 61, 98 62".
            for (wxUniChar ch : cell) {
                if (!items.empty())
                    items += ", ";
                const unsigned cp = static_cast<unsigned>(ch.GetValue()) & 0x1FFFF;
                items += wxString::Format("%d %X", cp, cp);
            }
            // The font is made afresh from gridFont each time, so the zoom is applied once and
            // does not build up as the pointer moves.
            wxFont font = ToWxFont(f.gridFont);
            if (font.IsOk())
                font.SetPointSize(tvlzoom::ZoomedPointSize(font.GetPointSize(), f.zoomFactor));
            text->SetFont(font);
            text->SetValue(items);
            button->SetLabel(cell);
            text->SetBackgroundColour(f.backgroundColour);
            button->SetBackgroundColour(f.backgroundColour);
        }
    }
    // The picture is shown when the pointer is off the symbol columns and hidden over them, even
    // where the cell is empty.
    picture->Show(!symbolColumn);
    event.Skip();
}
} // namespace

void MyFrame::OnMouseA(wxMouseEvent& event)
{
    ShowSymbolUnderPointer(*this, lettersGrid, event, true);
}

void MyFrame::OnMouse1A(wxMouseEvent& event)
{
    ShowSymbolUnderPointer(*this, othersGrid, event, false);
}
