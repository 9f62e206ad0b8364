// The main window's key-word commands: the key-words dialog, the keys table
// dialog and the stop list.
#include "app/myframe.h"

#include <wx/busyinfo.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include "app/fontconv.h"
#include "app/tvl5.h"
#include "app/zoom.h"
#include "keywords/keystable.h"
#include "keywords/keywordsrequireddialog.h"

// Gives the controls that stand for the key-word choice one common text colour.
// OnToolsStoplistClick calls it with the window's own colour when every word is chosen and with
// red when only part is.
void MyFrame::SetKeyWordsColour(const wxColour& colour)
{
    for (wxWindow* w : {static_cast<wxWindow*>(concordanceKeyWordsRadio),
                        static_cast<wxWindow*>(keyWordsButton),
                        static_cast<wxWindow*>(wordListKeyWordsRadio),
                        static_cast<wxWindow*>(statisticsKeyWordsRadio),
                        static_cast<wxWindow*>(collocationsKeyWordsRadio)}) {
        // A control that does not exist is passed over, so the others still take the colour.
        if (!w)
            continue;
        w->SetForegroundColour(colour);
        w->Refresh();
        w->Update();
    }
}

void MyFrame::OnButton8Click(wxCommandEvent&)
{
    KeyWordsRequiredDialog dialog(this, 10007, _("KeyWords Required"), wxDefaultPosition,
                                  wxSize(400, 300),
                                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX |
                                      wxCLOSE_BOX);
    wxGetApp().getConfig();
    // Without a slider the stored step is used again, so the factor is simply worked out anew from
    // it.
    const int n = zoomSlider ? zoomSlider->GetValue() : zoomExponent;
    zoomExponent = n;
    // Step and factor are set together to stay in agreement; the keys table and stop-list handlers
    // below scale their fonts by this factor.
    zoomFactor = tvlzoom::FactorOfStep(n);
    SetFontInclChildren2(dialog.vocabularyList, false);
    SetFontInclChildren2(dialog.selectionList, false);
    SetFontInclChildren2(&dialog, false);
    Refresh();
    Update();
    SendSizeEvent();
    // Blocks until the dialog closes, so fonts have to be set before it. The result is not looked
    // at: OK and Cancel end alike here.
    dialog.ShowModal();
}

void MyFrame::OnViewKeyWordsClick(wxCommandEvent& event)
{
    OnButton8Click(event);
    event.Skip();
}

void MyFrame::OnBitmapbuttonClick(wxCommandEvent&)
{
    KeysTable dialog(this, wxID_ANY, _("Keys Table"), wxDefaultPosition, wxSize(400, 300));
    wxFont labels = dialog.grid->GetLabelFont();
    if (labels.IsOk()) {
        labels.SetPointSize(tvlzoom::ZoomedPointSize(labels.GetPointSize(), zoomFactor));
        dialog.grid->SetLabelFont(labels);
    }
    // The table goes in as four columns, and extract() below fills the same four in the same
    // order.
    dialog.SetUp(keyText->GetValue(),
                 keysTableCheck->GetValue() ? wxCHK_CHECKED : wxCHK_UNCHECKED, keysTable.mark,
                 keysTable.kind, keysTable.method, keysTable.value);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog hands back English kinds and methods; the panel shows the
    // kind's label in the interface language.
    keyKindCombo->SetValue(dialog.chosenKind.empty() ? wxString()
                                                     : EnglishToForeign(dialog.chosenKind));
    // A method that matches none of the four names leaves the radio buttons as they were.
    if (dialog.chosenMethod == "prefix")
        prefixRadio->SetValue(true);
    else if (dialog.chosenMethod == "suffix")
        suffixRadio->SetValue(true);
    else if (dialog.chosenMethod == "word")
        wordRadio->SetValue(true);
    else if (dialog.chosenMethod == "anywhere")
        anywhereRadio->SetValue(true);
    keyText->SetValue(dialog.chosenValue);
    dialog.extract(keysTable.mark, keysTable.kind, keysTable.method, keysTable.value);
    // Counted after extract(), so the label shows the new size: three rows give "3", an empty
    // table a single space rather than "0".
    keysTableLabelText = keysTable.size() == 0 ? wxString(" ")
                                               : wxString::Format("%d", static_cast<int>(keysTable.size()));
    KeysTableLabelChanged(keysTableLabelText);
}

void MyFrame::OnToolsStoplistClick(wxCommandEvent&)
{
    const wxString path =
        fileChooser->Choose(this, wxEmptyString, _("Text files") + " (*.txt)|*.txt", wxFD_OPEN);
    if (path.empty())
        return;
    // Created after the file chooser has closed; the busy cursor lasts until the handler returns.
    wxBusyCursor busy;
    wxString summary;
    KeyWordColour colour = KeyWordColour::Keep;
    // A list that cannot be opened is reported in the log only.
    if (!ApplyStopList(path, summary, colour))
        return;
    // Keep matches neither branch, so the controls hold their present colour.
    if (colour == KeyWordColour::Own)
        SetKeyWordsColour(GetForegroundColour());
    else if (colour == KeyWordColour::Red)
        SetKeyWordsColour(wxColour(255, 0, 0));
    vocabularyText->Clear();
    if (currentProject.font) {
        wxFont f = ToWxFont(*currentProject.font);
        if (f.IsOk()) {
            // Scaled from the project's stored size, not from the control's current font, so
            // repeated runs do not compound the zoom.
            f.SetPointSize(tvlzoom::ZoomedPointSize(f.GetPointSize(), zoomFactor));
            vocabularyText->SetFont(f);
        }
    }
    vocabularyText->SetValue(summary);
}
