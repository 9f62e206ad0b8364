// The Word List command: the Word List tab's choices into the engine's run,
// which builds the list and shows it in the tab.
#include "app/myframe.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

void MyFrame::DoOnWordList()
{
    // A run yields to the event loop; a second one cannot start meanwhile.
    if (runInProgress)
        return;
    runInProgress = true;
    WordListChoices& c = wordListChoices;
    c.allWords = wordListAllRadio->GetValue();
    c.keyWords = wordListKeyWordsRadio->GetValue();
    c.invert = invertCheck->GetValue();
    c.sortOrder = sortOrderCombo->GetSelection() < 0 ? 0 : sortOrderCombo->GetSelection();
    c.layout = wordListLayoutCombo->GetValue();
    c.frequencies = wordListFrequenciesCheck->GetValue();
    filterReferencesOn = filterReferencesCheck->GetValue();
    // The filtered vocabulary's references follow the reference-codes box;
    // the Exact box keeps letters as written.
    referenceCodes = referenceCodesText->GetValue();
    exactLetters = exactCheck->GetValue();
    // Only the filtered list scans the texts; its Stop button works while it
    // does, as a concordance run's does.
    const bool scans = filterReferencesOn;
    if (scans)
        wordListStopButton->Enable();
    BuildWordList();
    if (scans)
        wordListStopButton->Disable();
    stopRequested = false;
    runInProgress = false;
}

void MyFrame::OnButton3Click(wxCommandEvent&)
{
    DoOnWordList();
}
