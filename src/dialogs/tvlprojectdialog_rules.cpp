// The project editor's rules panel: the alphabet choice, the comment and
// reference markers and the project font.
#include "dialogs/tvlprojectdialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/fontpicker.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

int TvlProjectDialog::SchemeOfChoice() const
{
    const wxString name = alphabetChoice->GetValue();
    for (size_t i = alphabetNames.size(); i-- > 0;)
        if (alphabetNames[i] == name)
            return static_cast<int>(i);
    const int at = alphabetChoice->GetSelection();
    return at >= 0 && static_cast<size_t>(at) < alphabetCapitals.size() ? at : -1;
}

void TvlProjectDialog::OnChoice2Selected(wxCommandEvent&)
{
    const int i = SchemeOfChoice();
    if (i < 0)
        return;
    const size_t k = static_cast<size_t>(i);
    SetValues(alphabetCapitals[k], alphabetSmalls[k], alphabetCodings[k]);
    hintLabel->SetLabel(alphabetHints[k]);
    notesLabel->SetLabel(alphabetNotes[k]);
}

void TvlProjectDialog::OnSpdRadiobutton13Selected(wxCommandEvent&)
{
    beginCommentText->Disable();
    endCommentText->Disable();
}

void TvlProjectDialog::OnSpdRadiobutton14Selected(wxCommandEvent&)
{
    beginCommentText->Enable();
    endCommentText->Enable();
}

void TvlProjectDialog::OnRadiobuttonSelected(wxCommandEvent&)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{referenceMarkersBox, beginReferenceText,
                                                        letterButton, referenceTextLabel,
                                                        endReferenceText})
        w->Disable();
}

void TvlProjectDialog::OnRadiobutton1aSelected(wxCommandEvent&)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{referenceMarkersBox, beginReferenceText,
                                                        letterButton, referenceTextLabel,
                                                        endReferenceText})
        w->Enable();
}

void TvlProjectDialog::OnSpdFontpickerFontPickerChanged(wxFontPickerEvent& event)
{
    const wxFont font = event.GetFont();
    Setffont(font, font.GetEncoding());
}

// HOOKS for the controls whose dialogs are built by other work: the alphabet
// editor (Edit), the reference-letter table (Letter) and the font chooser
// (the hidden Font button). Until then they do nothing.

void TvlProjectDialog::OnButton2a1Click(wxCommandEvent&)
{
}

void TvlProjectDialog::OnButtona1Click(wxCommandEvent&)
{
}

void TvlProjectDialog::OnSpdButton1Click(wxCommandEvent&)
{
}
