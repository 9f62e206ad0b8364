// The project editor's rules panel: the alphabet choice and the alphabet
// editor, the comment and reference markers with the reference-letter
// table, and the project font.
#include "dialogs/tvlprojectdialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/fontmap.h>
#include <wx/fontpicker.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/fontconv.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "app/zoom.h"
#include "alphabet/alphabeteditordialog.h"
#include "dialogs/fontchoicedialog.h"
#include "dialogs/lettertableframe.h"

// Maps the alphabet box to an index into the alphabet arrays, which run in parallel: one index
// must name the same scheme in all of them. The text is looked up first, by exact comparison; the
// list position counts only when no scheme has that name.
int TvlProjectDialog::SchemeOfChoice() const
{
    const wxString name = alphabetChoice->GetValue();
    // Counts down without letting the unsigned index go below zero: with three names the body sees
    // 2, 1, 0, and with none it is skipped. For "English", "Greek", "English", the choice
    // "English" gives 2, not 0.
    for (size_t i = alphabetNames.size(); i-- > 0;)
        if (alphabetNames[i] == name)
            return static_cast<int>(i);
    // GetSelection gives -1 when nothing is selected, which fails the range test and comes back as
    // -1, so callers must check for a negative result before indexing.
    const int at = alphabetChoice->GetSelection();
    return at >= 0 && static_cast<size_t>(at) < alphabetCapitals.size() ? at : -1;
}

// Shows the chosen scheme's rows, hint and notes. With no matching scheme the panel keeps what it
// showed before.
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

// Disabling only greys the two markers; their text stays and is there again when comments are
// switched back on. wxWidgets sends no event when code sets a radio button, so code that does so
// must set the enabled state itself.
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
    // The list type is spelled out because the controls have different classes and a plain braced
    // list would have no common type to deduce. The same five controls are listed in
    // OnRadiobutton1aSelected; a control added to one list belongs in the other too.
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

// --- the alphabet editor ----------------------------------------------------------

void TvlProjectDialog::OnButton2a1Click(wxCommandEvent&)
{
    OpenAlphabetEditor();
}

// The alphabet editor over this editor's rows, schemes and fonts; its OK
// hands the new alphabet back through AcceptEditedAlphabet, its Cancel
// changes nothing here.
void TvlProjectDialog::OpenAlphabetEditor()
{
    AlphabetEditorDialog editor(this, 11000, _("Alphabet Editor"), wxDefaultPosition,
                                wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    editor.aeSetffont(capitalText->GetFont(), static_cast<wxFontEncoding>(projectEncoding));
    editor.SetCodesFont(codesText->GetFont());
    editor.SetGridLabelFont(GetFont());
    editor.importText(capitalRow, smallRow, codesRow);
    // The arrays share one type, so the compiler won't catch two of them swapped; keep this order.
    editor.importCSCHN(alphabetCapitals, alphabetSmalls, alphabetCodings, alphabetHints,
                       alphabetNotes, alphabetNames, alphabetChoice->GetValue());
    // Must be set before ShowModal. Capturing this is sound because the editor is a local, modal
    // dialog and is gone before this method returns.
    editor.handBack = [this](const alphabetedit::Result& r) {
        AcceptEditedAlphabet(r.name, r.capital, r.small, r.codes, r.hint, r.notes,
                             ToWxFont(r.font), static_cast<wxFontEncoding>(r.encoding));
    };
    editor.ShowModal();
}

void TvlProjectDialog::AcceptEditedAlphabet(const wxString& name, const wxString& capital,
                                            const wxString& small, const wxString& codes,
                                            const wxString& hint, const wxString& notes,
                                            const wxFont& font, wxFontEncoding encoding)
{
    Add1arraystring(name, capital, small, codes, hint, notes);
    // Trim changes the string it is called on, so it works on a copy of the const name.
    const wxString trimmed = wxString(name).Trim(true).Trim(false);
    alphabetChoice->Append(trimmed);
    int at = alphabetChoice->FindString(trimmed);
    alphabetChoice->SetSelection(at == wxNOT_FOUND ? 0 : at);
    // Selecting an entry from code sends no selection event, so OnChoice2Selected does not run and
    // the rows, hint and notes are filled in here.
    SetValues(capital, small, codes);
    hintLabel->SetLabel(hint);
    notesLabel->SetLabel(notes);
    // The editor shows its font at the window's zoom; the project keeps the
    // unzoomed size.
    wxFont unzoomed = font;
    MyFrame* f = wxGetApp().frame;
    // Divides the zoom out: 15 points shown at a factor of 1.5 become 10. The fraction is cut off
    // and the result is held to at least 1; the factor test prevents a division by zero.
    if (unzoomed.IsOk() && f && f->zoomFactor > 0)
        unzoomed.SetPointSize(std::max(1, static_cast<int>(unzoomed.GetPointSize() / f->zoomFactor)));
    Setffont(unzoomed, encoding);
    faceNameText->SetValue(unzoomed.GetFaceName());
    charsetNumber = Tvl5App::GetCharsetNumber(encoding);
    encodingDescriptionText->SetValue(wxFontMapper::GetEncodingDescription(encoding));
}

// --- the reference-letter table -----------------------------------------------------

void TvlProjectDialog::OnButtona1Click(wxCommandEvent&)
{
    MyFrame* f = wxGetApp().frame;
    if (!f)
        return;
    LetterTableFrame table(this, 10165, _("Reference Letter Definition"), wxDefaultPosition,
                           wxSize(200, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxFont labels = table.grid->GetLabelFont();
    labels.SetPointSize(
        std::max(1, tvlzoom::ZoomedPointSize(labels.GetPointSize(), f->zoomFactor)));
    table.grid->SetLabelFont(labels);
    if (table.ShowModal() != wxID_OK)
        return;
    // Straight into the open project: a later Cancel of this editor keeps
    // them, and its next OK marks the letters with a value in use.
    project& p = f->currentProject;
    // Both tables are indexed by character code, so row 0 goes to 'A' and row 2 to 'C'.
    for (int r = 0; r < LetterTableFrame::kLetters; ++r) {
        p.refValue['A' + r] = table.ValueOf(r);
        p.refMeaning['A' + r] = table.MeaningOf(r);
    }
    lettersChangedSinceSave = true;
}

// --- the font chooser ------------------------------------------------------------------

void TvlProjectDialog::OnSpdButton1Click(wxCommandEvent&)
{
    bool fixed = fontCheck;
    wxString face, encodingName;
    int charset = 0;
    if (!ChooseFontFace(fixed, face, encodingName, charset))
        return;
    fontCheck = fixed;
    projectFaceName = face;
    wxFontEncoding encoding = wxFontMapper::GetEncodingFromName(encodingName);
    // Falling back to the current encoding lets the new face be applied all the same.
    if (encoding == wxFONTENCODING_MAX) // a name the mapper does not know
        encoding = static_cast<wxFontEncoding>(projectEncoding);
    projectEncoding = encoding;
    Tvl5App& app = wxGetApp();
    // The font list owns the returned font, so it must not be deleted here; projectFont gets its
    // own description of it. A default size of 0 or less gives 10 points.
    wxFont* font = wxTheFontList->FindOrCreateFont(
        wxFontInfo(app.defaultPointSize > 0 ? app.defaultPointSize : 10)
            .Family(wxFONTFAMILY_TELETYPE)
            .FaceName(face)
            .Encoding(encoding));
    if (!font || !font->IsOk())
        return;
    projectFont = std::make_shared<FontDesc>(FromWxFont(*font));
    faceNameText->SetValue(font->GetFaceName());
    charsetNumber = Tvl5App::GetCharsetNumber(projectEncoding);
    encodingDescriptionText->SetValue(wxFontMapper::GetEncodingDescription(encoding));
    Setffont(*font, encoding);
}

// The font chooser, opened on the project font's face and encoding.
bool TvlProjectDialog::ChooseFontFace(bool& fixed, wxString& face, wxString& encodingName,
                                      int& charset)
{
    // The caller's fixed flag goes in as the starting state and, like the other three values, is
    // written back only on OK, so after Cancel the caller's variables are unchanged. Without a
    // project font yet, the picker's font is the starting point.
    FontChoiceDialog d(this, FontChoiceDialog::ID_DIALOG, _("Choose a Font"), wxDefaultPosition,
                       wxSize(600, 400), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    d.SetupFont(fixed, faceNameText->GetValue(), static_cast<wxFontEncoding>(projectEncoding),
                projectFont ? ToWxFont(*projectFont) : fontPicker->GetSelectedFont());
    if (d.ShowModal() != wxID_OK)
        return false;
    d.Selected(fixed, face, encodingName, charset);
    return true;
}
