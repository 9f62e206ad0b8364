/*
 * Lets the user edit the application's configuration record in a tabbed dialog. Create builds the
 * controls with placeholder values, and OnInitDialog fills them from the record through
 * setOptions. Changes enable Apply; updateOptions then copies the controls back into the record,
 * on Apply as well as on OK. OK also stores the settings when the save box is ticked. The Default
 * button loads the controls from a fresh default record. A setting therefore needs matching lines
 * in CreateControls, setOptions, updateOptions and setOptionsDefault, and its control an entry in
 * the event table if it is to enable Apply.
 */
#include "dialogs/optionsdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/fontpicker.h>
#include <wx/gdicmn.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/fontconv.h"
#include "app/myframe.h"
#include "app/tvl5.h"

wxIMPLEMENT_DYNAMIC_CLASS(OptionsDialog, wxDialog);

// Every editable control enables Apply (the K. box too: it changes the record
// like the others).
// clang-format off
wxBEGIN_EVENT_TABLE(OptionsDialog, wxDialog)
    EVT_INIT_DIALOG(OptionsDialog::OnInitDialog)
    EVT_CHECKBOX(OptionsDialog::ID_KDOT, OptionsDialog::OnChanged)
    EVT_CHECKBOX(OptionsDialog::ID_BOLD, OptionsDialog::OnChanged)
    EVT_CHECKBOX(OptionsDialog::ID_LET, OptionsDialog::OnChanged)
    EVT_CHECKBOX(OptionsDialog::ID_REPEATED, OptionsDialog::OnChanged)
    EVT_CHECKBOX(OptionsDialog::ID_WHOLE, OptionsDialog::OnChanged)
    EVT_SPINCTRL(OptionsDialog::ID_CONTEXT, OptionsDialog::OnSpinChanged)
    EVT_TEXT(OptionsDialog::ID_REFSEP, OptionsDialog::OnChanged)
    EVT_CHECKBOX(OptionsDialog::ID_OCCFREQ, OptionsDialog::OnChanged)
    EVT_CHECKBOX(OptionsDialog::ID_CITREFS, OptionsDialog::OnChanged)
    EVT_CHECKBOX(OptionsDialog::ID_LEADINGZERO, OptionsDialog::OnChanged)
    EVT_TEXT(OptionsDialog::ID_SEPWORDLIST, OptionsDialog::OnChanged)
    EVT_SPINCTRL(OptionsDialog::ID_WORDLISTWIDTH, OptionsDialog::OnSpinChanged)
    EVT_TEXT(OptionsDialog::ID_PROJECTSDIR, OptionsDialog::OnChanged)
    EVT_BUTTON(OptionsDialog::ID_BROWSE, OptionsDialog::OnBrowseButtonClick)
    EVT_FONTPICKER_CHANGED(OptionsDialog::ID_FONT, OptionsDialog::OnFontctrlFontPickerChanged)
    EVT_COMMAND_SCROLL(OptionsDialog::ID_SCALING, OptionsDialog::OnSliderChanged)
    EVT_CHOICE(OptionsDialog::ID_OPENINGMODE, OptionsDialog::OnChanged)
    EVT_CHECKBOX(OptionsDialog::ID_SAVE, OptionsDialog::OnChanged)
    EVT_BUTTON(wxID_DEFAULT, OptionsDialog::OnDefaultClick)
    EVT_BUTTON(wxID_OK, OptionsDialog::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, OptionsDialog::OnCancelClick)
    EVT_BUTTON(wxID_APPLY, OptionsDialog::OnApplyClick)
wxEND_EVENT_TABLE()
// clang-format on

OptionsDialog::OptionsDialog()
{
    // Leaves the control pointers null; Create has to run before any method that uses the
    // controls.
    Init();
}

OptionsDialog::OptionsDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
{
    // Must come before Create, which fills these same pointers; the other way round they would be
    // cleared again.
    Init();
    Create(parent, id, caption, pos, size, style);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::Init()
{
    notebook = nullptr;
    kdotCheck = boldCheck = letCheck = repeatedCheck = wholeCheck = nullptr;
    occFreqCheck = citRefsCheck = leadingZeroCheck = replicatesCheck = saveCheck = nullptr;
    contextSpin = wordlistWidthSpin = nullptr;
    refSepText = sepWordlistText = projectsDirText = nullptr;
    fontPicker = nullptr;
    scalingSlider = currentSlider = nullptr;
    openingModeChoice = nullptr;
    defaultButton = applyButton = nullptr;
}

bool OptionsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    // Command events stop at this dialog instead of travelling on to the parent window, even where
    // a handler skips them.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // Set ahead of CreateControls, because the children take over the dialog's font when they are
    // created, and the tab widths are measured with it.
    if (MyFrame* f = wxGetApp().frame)
        SetFont(f->GetFont());
    CreateControls();
    // Fits the window to its contents and makes that its smallest size, so the size passed in does
    // not decide the final one.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

wxBitmap OptionsDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon OptionsDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void OptionsDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    notebook = new wxNotebook(this, ID_NOTEBOOK);
    top->Add(notebook, 1, wxEXPAND | wxALL, 4);

    // --- Concordance -----------------------------------------------------------
    auto* conc = new wxPanel(notebook, ID_CONCORDANCE);
    auto* cs = new wxBoxSizer(wxVERTICAL);
    conc->SetSizer(cs);
    // Makes a check box, puts it in the sizer with a 3 pixel margin and hands it back, so the
    // caller can keep the pointer for setOptions and updateOptions.
    auto check = [&](wxWindow* parent, wxSizer* sizer, int id, const wxString& label) {
        auto* c = new wxCheckBox(parent, id, label);
        sizer->Add(c, 0, wxALL, 3);
        return c;
    };
    kdotCheck = check(conc, cs, ID_KDOT, _("Replace Keyword by K. in Context"));
    boldCheck = check(conc, cs, ID_BOLD, _("Bold Keys in Context and in Headings"));
    letCheck = check(conc, cs, ID_LET, _("Let code2 letters match their code 1 partner"));
    repeatedCheck = check(conc, cs, ID_REPEATED,
                          _("Repeated Keys give repeated citations in a LINE concordance"));
    wholeCheck = check(conc, cs, ID_WHOLE, _("Use whole words at the edges of a KWIC concordance"));
    auto* contextRow = new wxBoxSizer(wxHORIZONTAL);
    cs->Add(contextRow, 0, wxALL, 3);
    // The range of 0 to 100 limits what can be entered; the starting 0 is a placeholder until
    // setOptions runs.
    contextSpin = new wxSpinCtrl(conc, ID_CONTEXT, wxEmptyString, wxDefaultPosition,
                                 wxSize(120, -1), wxSP_ARROW_KEYS, 0, 100, 0);
    contextRow->Add(contextSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    contextRow->Add(new wxStaticText(conc, wxID_STATIC, _("Bytes of context in a KWIC concordance")),
                    0, wxALIGN_CENTER_VERTICAL);
    auto* sepRow = new wxBoxSizer(wxHORIZONTAL);
    cs->Add(sepRow, 0, wxALL, 3);
    refSepText = new wxTextCtrl(conc, ID_REFSEP, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    sepRow->Add(refSepText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    sepRow->Add(new wxStaticText(conc, wxID_STATIC,
                                 _("Use this as the reference separator in an Index concordance")),
                0, wxALIGN_CENTER_VERTICAL);
    occFreqCheck = check(conc, cs, ID_OCCFREQ, _("Occurrence Frequencies"));
    citRefsCheck = check(conc, cs, ID_CITREFS, _("Citations and references"));
    leadingZeroCheck = check(conc, cs, ID_LEADINGZERO, _("Add leading zero to line numbers"));
    replicatesCheck = check(conc, cs, ID_REPLICATES, _("with replication counts"));
    // The box is hidden but still in use: setOptions loads Replicates into it and updateOptions
    // writes it back, so the setting survives an OK unchanged. Removing the box means changing
    // those methods and setOptionsDefault too.
    replicatesCheck->Hide();
    notebook->AddPage(conc, _("Concordance"));

    // --- WordList ----------------------------------------------------------------
    auto* words = new wxPanel(notebook, ID_WORDLIST);
    auto* ws = new wxBoxSizer(wxVERTICAL);
    words->SetSizer(ws);
    auto* packRow = new wxBoxSizer(wxHORIZONTAL);
    ws->Add(packRow, 0, wxALL, 3);
    sepWordlistText = new wxTextCtrl(words, ID_SEPWORDLIST, wxEmptyString, wxDefaultPosition,
                                     wxSize(50, -1));
    packRow->Add(sepWordlistText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    packRow->Add(new wxStaticText(words, wxID_STATIC,
                                  _("Separates items in the packed layout method of the word list command")),
                 0, wxALIGN_CENTER_VERTICAL);
    auto* widthRow = new wxBoxSizer(wxHORIZONTAL);
    ws->Add(widthRow, 0, wxALL, 3);
    wordlistWidthSpin = new wxSpinCtrl(words, ID_WORDLISTWIDTH, wxEmptyString, wxDefaultPosition,
                                       wxSize(120, -1), wxSP_ARROW_KEYS, 0, 300, 0);
    widthRow->Add(wordlistWidthSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    widthRow->Add(new wxStaticText(words, wxID_STATIC, _("Width of wordlist in bytes")), 0,
                  wxALIGN_CENTER_VERTICAL);
    notebook->AddPage(words, _("WordList"));

    notebook->AddPage(new wxPanel(notebook, ID_STATISTICS), _("Statistics"));
    notebook->AddPage(new wxPanel(notebook, ID_COLLOCATIONS), _("Collocations"));
    notebook->AddPage(new wxPanel(notebook, ID_COOCCURRENCE), _("Cooccurrence"));

    // --- General -----------------------------------------------------------------
    auto* general = new wxPanel(notebook, ID_GENERAL);
    // Two columns are filled strictly in the order of the Add calls. Each label() takes the left
    // cell and the next Add the right one, so a row without a control, or with two, would shift
    // everything after it. Several controls in one row need a sizer of their own, as the directory
    // row and the sliders have.
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->AddGrowableCol(1);
    auto* gs = new wxBoxSizer(wxVERTICAL);
    general->SetSizer(gs);
    gs->Add(grid, 0, wxEXPAND | wxALL, 4);
    auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(general, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL);
    };
    label(_("Projects Directory:"));
    auto* dirRow = new wxBoxSizer(wxHORIZONTAL);
    projectsDirText = new wxTextCtrl(general, ID_PROJECTSDIR, wxEmptyString, wxDefaultPosition,
                                     wxSize(280, -1));
    dirRow->Add(projectsDirText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    dirRow->Add(new wxButton(general, ID_BROWSE, _("Browse")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(dirRow, 1, wxEXPAND);
    label(_("References Font:"));
    // The font given here is a starting value; setOptions replaces it with the main frame's
    // references font when there is a frame.
    fontPicker = new wxFontPickerCtrl(
        general, ID_FONT,
        wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).FaceName("Courier New")),
        wxDefaultPosition, wxDefaultSize, wxFNTP_FONTDESC_AS_LABEL | wxFNTP_USEFONT_FOR_LABEL);
    grid->Add(fontPicker, 0, wxEXPAND);
    label(_("Font Scaling:"));
    auto* sliders = new wxFlexGridSizer(2, 4, 6);
    sliders->AddGrowableCol(1);
    sliders->Add(new wxStaticText(general, wxID_STATIC, _("Default")), 0, wxALIGN_CENTER_VERTICAL);
    // Holds the stored exponent, from 0 to 5. The last argument is the window's name, not a
    // visible label, which is why a static text stands beside it.
    scalingSlider = new wxSlider(general, ID_SCALING, 0, 0, 5, wxDefaultPosition, wxSize(160, -1),
                                 wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_LABELS,
                                 wxDefaultValidator, "Default");
    sliders->Add(scalingSlider, 1, wxEXPAND);
    sliders->Add(new wxStaticText(general, wxID_STATIC, _("Current")), 0, wxALIGN_CENTER_VERTICAL);
    currentSlider = new wxSlider(general, ID_CURRENT, 0, 0, 5, wxDefaultPosition, wxSize(160, -1),
                                 wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_LABELS);
    // For display: it shows the main frame's present zoom exponent next to the stored one, and
    // updateOptions does not read it.
    currentSlider->Disable();
    sliders->Add(currentSlider, 1, wxEXPAND);
    grid->Add(sliders, 1, wxEXPAND);
    label(_("Opening mode:"));
    // The order is the meaning of the stored number: 0 System, 1 Light, 2 Dark. The position in
    // this list is saved as openingMode, so reordering the entries would change what existing
    // settings mean.
    const wxString modes[] = {_("System"), _("Light"), _("Dark")};
    openingModeChoice = new wxChoice(general, ID_OPENINGMODE, wxDefaultPosition, wxDefaultSize, 3,
                                     modes);
    openingModeChoice->SetSelection(0);
    grid->Add(openingModeChoice, 0);
    // Both are read when the main window is built.
    gs->Add(new wxStaticText(general, wxID_STATIC,
                             _("Font scaling and opening mode take effect at the next start, "
                               "when the settings are saved.")),
            0, wxALL, 6);
    notebook->AddPage(general, _("General"));
    // All six tabs in view, none behind the scroll arrows.
    int tabs = 0;
    // Each tab is taken as its text width plus 28 pixels, and 40 more are added for the whole row.
    // Six labels of 60 pixels would give 6 * 88 + 40 = 568. The sum must follow the last AddPage,
    // or later tabs would not be counted.
    for (size_t k = 0; k < notebook->GetPageCount(); ++k)
        tabs += notebook->GetTextExtent(notebook->GetPageText(k)).x + 28;
    notebook->SetMinSize(wxSize(tabs + 40, -1));

    // --- below the book ------------------------------------------------------------
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottom, 0, wxEXPAND | wxALL, 4);
    saveCheck = new wxCheckBox(this, ID_SAVE, _("Save settings"));
    // The box belongs to the dialog and not to the record, so setOptions leaves it alone and it
    // starts ticked.
    saveCheck->SetValue(true);
    bottom->Add(saveCheck, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    bottom->AddStretchSpacer();
    defaultButton = new wxButton(this, wxID_DEFAULT, _("Default"));
    bottom->Add(defaultButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    bottom->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    bottom->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    applyButton = new wxButton(this, wxID_APPLY, _("&Apply"));
    applyButton->Disable();
    bottom->Add(applyButton, 0, wxALIGN_CENTER_VERTICAL);
}

namespace {

int Low32(int64_t v)
{
    // Keeps the low 32 bits and reads them as a signed number, because the spin controls take an
    // int. 5 stays 5 and -1 stays -1, while 4294967301, which is 2^32 + 5, also becomes 5. Going
    // through the unsigned type makes the cut well defined.
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

} // namespace

void OptionsDialog::setOptions()
{
    const tvlCONFIG& c = wxGetApp().config;
    MyFrame* f = wxGetApp().frame;
    kdotCheck->SetValue(c.Kdot);
    boldCheck->SetValue(c.Bold);
    letCheck->SetValue(c.Let);
    // The record holds a number here, and any value but 0 ticks the box. updateOptions writes back
    // 1 or 0, so a stored 2 turns into 1 after an OK or Apply.
    repeatedCheck->SetValue(c.Repeated != 0);
    wholeCheck->SetValue(c.Whole);
    contextSpin->SetValue(Low32(c.Context));
    refSepText->SetValue(c.RefSep);
    occFreqCheck->SetValue(c.OccFreq);
    citRefsCheck->SetValue(c.CitRefs);
    replicatesCheck->SetValue(c.Replicates);
    leadingZeroCheck->SetValue(c.LeadingZero);
    sepWordlistText->SetValue(c.SepWordlist);
    wordlistWidthSpin->SetValue(Low32(c.WordlistWidth));
    projectsDirText->SetValue(c.ProjectsDir);
    // Without a main frame the picker keeps the font it was created with.
    if (f)
        fontPicker->SetSelectedFont(ToWxFont(f->referencesFont));
    currentSlider->SetValue(f ? f->zoomExponent : 0);
    scalingSlider->SetValue(c.fontscalingexponent);
    // A stored value outside 0 to 2 matches no entry of the list and is shown as System. The next
    // updateOptions then writes that 0 into the record.
    openingModeChoice->SetSelection(c.openingMode >= 0 && c.openingMode <= 2
                                        ? static_cast<int>(c.openingMode)
                                        : 0);
}

void OptionsDialog::updateOptions()
{
    // A reference, so every assignment below changes the application's live record at once.
    // Nothing is stored on disk here; OnOkClick does that separately.
    tvlCONFIG& c = wxGetApp().config;
    c.Kdot = kdotCheck->GetValue();
    c.Bold = boldCheck->GetValue();
    c.Let = letCheck->GetValue();
    c.Repeated = repeatedCheck->GetValue() ? 1 : 0;
    c.Whole = wholeCheck->GetValue();
    c.Context = contextSpin->GetValue();
    c.RefSep = refSepText->GetValue();
    c.OccFreq = occFreqCheck->GetValue();
    c.CitRefs = citRefsCheck->GetValue();
    c.Replicates = replicatesCheck->GetValue();
    c.LeadingZero = leadingZeroCheck->GetValue();
    c.SepWordlist = sepWordlistText->GetValue();
    c.WordlistWidth = wordlistWidthSpin->GetValue();
    c.ProjectsDir = projectsDirText->GetValue();
    const wxFont font = fontPicker->GetSelectedFont();
    // The chosen font goes to two places: the main frame's font for the running program, and the
    // face name and point size in the record. An invalid font changes neither, so the earlier
    // values stay.
    if (MyFrame* f = wxGetApp().frame)
        if (font.IsOk())
            f->referencesFont = FromWxFont(font);
    if (font.IsOk()) {
        c.DefaultReferencesFacename = font.GetFaceName();
        c.DefaultReferencesPointsize = font.GetPointSize();
    }
    c.fontscalingexponent = scalingSlider->GetValue();
    // GetSelection returns -1 when nothing is selected; that is stored as 0, System.
    c.openingMode = std::max(0, openingModeChoice->GetSelection());
}

void OptionsDialog::setOptionsDefault()
{
    tvlCONFIG& c = wxGetApp().config;
    // A separate record built from the default projects directory. Its values go into the
    // controls, and updateOptions later carries them from there into the live record.
    const tvlCONFIG d = tvlCONFIG::Defaults(Tvl5App::DefaultProjectsDir());
    kdotCheck->SetValue(d.Kdot);
    boldCheck->SetValue(d.Bold);
    letCheck->SetValue(d.Let);
    repeatedCheck->SetValue(d.Repeated != 0);
    wholeCheck->SetValue(d.Whole);
    contextSpin->SetValue(Low32(d.Context));
    refSepText->SetValue(d.RefSep);
    occFreqCheck->SetValue(d.OccFreq);
    citRefsCheck->SetValue(d.CitRefs);
    leadingZeroCheck->SetValue(d.LeadingZero);
    replicatesCheck->SetValue(d.Replicates);
    sepWordlistText->SetValue(d.SepWordlist);
    wordlistWidthSpin->SetValue(Low32(d.WordlistWidth));
    projectsDirText->SetValue(d.ProjectsDir);
    // Save is ticked again as well, so that a following OK also stores the defaults unless the
    // user clears the box.
    saveCheck->SetValue(true);
    scalingSlider->SetValue(d.fontscalingexponent);
    MyFrame* f = wxGetApp().frame;
    currentSlider->SetValue(f ? f->zoomExponent : 0);
    openingModeChoice->SetSelection(static_cast<int>(d.openingMode));
    c.DefaultReferencesFacename = d.DefaultReferencesFacename;
    c.DefaultReferencesPointsize = d.DefaultReferencesPointsize;
    // The global font list owns the font it returns and may hand the same one out again, so it
    // must not be deleted here. The result can be null, hence the test before the picker gets it.
    wxFont* font = wxTheFontList->FindOrCreateFont(
        wxFontInfo(static_cast<int>(d.DefaultReferencesPointsize))
            .Family(wxFONTFAMILY_TELETYPE)
            .FaceName(d.DefaultReferencesFacename));
    if (font && font->IsOk())
        fontPicker->SetSelectedFont(*font);
    // Enabled by hand, because setting check boxes, sliders or the choice from code sends no event
    // that would reach OnChanged.
    applyButton->Enable();
}

void OptionsDialog::OnInitDialog(wxInitDialogEvent&)
{
    setOptions();
    // This has to come after setOptions: setting a text field from code sends a text event, which
    // runs OnChanged and enables Apply although the user has changed nothing.
    applyButton->Disable();
}

void OptionsDialog::OnChanged(wxCommandEvent& event)
{
    // Shared by the check boxes, the text fields and the opening mode. It does not compare with
    // the record, so changing a value and changing it back still leaves Apply enabled.
    applyButton->Enable();
    event.Skip();
}

void OptionsDialog::OnSpinChanged(wxSpinEvent& event)
{
    // Does the same as OnChanged; a separate handler is needed because spin controls send their
    // own event type.
    applyButton->Enable();
    event.Skip();
}

void OptionsDialog::OnSliderChanged(wxScrollEvent& event)
{
    // The slider reports through scroll events, which need a handler of their own as well.
    applyButton->Enable();
    event.Skip();
}

void OptionsDialog::OnBrowseButtonClick(wxCommandEvent& event)
{
    // Opens at the directory now in the field, whether or not it has been applied.
    wxDirDialog d(this, _("Choose a directory"), projectsDirText->GetValue());
    // Setting the field sends a text event, so OnChanged enables Apply without a call here. A
    // cancelled chooser leaves the text as it was.
    if (d.ShowModal() == wxID_OK)
        projectsDirText->SetValue(d.GetPath());
    event.Skip();
}

void OptionsDialog::OnFontctrlFontPickerChanged(wxFontPickerEvent& event)
{
    const wxFont font = event.GetFont();
    if (MyFrame* f = wxGetApp().frame)
        if (font.IsOk())
            f->referencesFont = FromWxFont(font);
    applyButton->Enable();
    event.Skip();
}

void OptionsDialog::OnDefaultClick(wxCommandEvent&)
{
    setOptionsDefault();
}

void OptionsDialog::OnOkClick(wxCommandEvent&)
{
    // The record must be filled before setConfig is called, or the user's last changes would be
    // missing from what is stored. With the save box clear they still hold for the running
    // program.
    updateOptions();
    if (saveCheck->GetValue()) {
        Tvl5App& app = wxGetApp();
        app.setConfig();
        // Get(false) returns the present configuration object without creating one, so it may be
        // null. Flush writes out at once what the object may still be buffering.
        if (wxConfigBase* store = wxConfigBase::Get(false))
            store->Flush();
    }
    // Ends the ShowModal loop, so the dialog has to be shown modally. The event is not skipped,
    // and the toolkit's own OK handling does not run as well.
    EndModal(wxID_OK);
}

void OptionsDialog::OnCancelClick(wxCommandEvent&)
{
    // The controls are dropped without a call to updateOptions. Values taken over by an earlier
    // Apply stay in the record.
    EndModal(wxID_CANCEL);
}

void OptionsDialog::OnApplyClick(wxCommandEvent& event)
{
    // Takes the values over without looking at the save box, so nothing is stored on disk until OK
    // is pressed.
    updateOptions();
    // Stays disabled until one of the change handlers or the Default button enables it again.
    applyButton->Disable();
    event.Skip();
}
