// The Collocations tab's run: the Discover Collocations button, the run
// command that reads the tab's controls, and the Stop buttons and choice
// boxes the engine's collocation and co-occurrence runs switch.
#include "app/myframe.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// Runs a collocation search from its tab: the click handler empties the old result and arms the
// Stop button, then DoCollocations copies the controls into one request and runs it before
// returning. Both check runInProgress, but only DoCollocations sets it. The two Enable functions
// switch the controls belonging to a given result tab.
void MyFrame::OnButton9Click(wxCommandEvent& event)
{
    if (runInProgress)
        return;
    SetBusy(true);
    collocationsStatus->SetLabel(wxEmptyString);
    collocationsProgressText->SetLabel(wxEmptyString);
    collocationsView->SetPage(wxEmptyString);
    collocationsStopButton->Enable();
    // Reset before the yield, so that a stop requested during the yield is not wiped out here.
    stopRequested = false;
    YieldToUser();
    DoCollocations();
    collocationsStopButton->Disable();
    stopRequested = false;
    SetBusy(false);
    event.Skip();
}

void MyFrame::DoCollocations()
{
    if (runInProgress)
        return;
    runInProgress = true;
    CollocationsRequest request;
    request.left = leftContextSpin->GetValue();
    request.right = rightContextSpin->GetValue();
    request.lowestPairFrequency = lowestPairFrequencySpin->GetValue();
    request.allWords = collocationsAllRadio->GetValue();
    // Only the second choice gives 1; the first (0) and no selection (-1) both give 0.
    request.style = presentationStyleRadioBox->GetSelection() == 1 ? 1 : 0;
    RunCollocations(request);
    runInProgress = false;
}

void MyFrame::EnableStopButton(ResultTab tab, bool enable)
{
    // Tabs other than these three give null, and the call then does nothing.
    wxButton* b = tab == ResultTab::Collocations    ? collocationsStopButton
                  : tab == ResultTab::Cooccurrence  ? cooccurrenceStopButton
                  : tab == ResultTab::Concordance   ? concordanceStopButton
                                                    : nullptr;
    if (b)
        b->Enable(enable);
}

void MyFrame::EnableRunChoices(ResultTab tab, bool enable)
{
    // Concordance has no box here, so unlike its Stop button it is left unchanged.
    wxWindow* w = tab == ResultTab::Collocations   ? static_cast<wxWindow*>(contextBox)
                  : tab == ResultTab::Cooccurrence ? static_cast<wxWindow*>(cooccurrenceBox)
                                                   : nullptr;
    if (w)
        w->Enable(enable);
}
