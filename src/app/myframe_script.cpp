// Tools > Run, and the main window as a script drives it: the controls a
// user would set and the run commands the buttons call.
#include "app/myframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontpicker.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/fontconv.h"
#include "app/ids.h"
#include "app/tvl5.h"
#include "dialogs/projectbuild.h"
#include "dialogs/tvlprojectdialog.h"

namespace {

// Lets a script work the main window through the controls and run commands a user has. RunScript
// installs a WindowScript in scriptWindow, swaps the user's options for the defaults, locks the
// command bars and buttons and hands the file to Evaluate; afterwards it undoes these steps. The
// run methods of WindowScript first set controls and then call the window's commands directly, so
// the locks do not stop them. While scriptRunning is set, TryBefore holds back the user's own
// command events except stop, help, about and exit. Controls and RestoreControls form a pair that
// shares m_keptProject, so both must be called on the same object.
void SelectEntry(wxComboBox* box, const wxString& englishLabel)
{
    if (!box || englishLabel.empty())
        return;
    // The entries are looked up in the user's language, so the English label is translated first.
    // A label the box does not have leaves the selection as it was.
    const int at = box->FindString(wxGetTranslation(englishLabel));
    if (at != wxNOT_FOUND)
        box->SetSelection(at);
}

// A null scheme list is passed on as an empty one.
wxArrayString SchemeArray(const std::unique_ptr<wxArrayString>& a)
{
    return a ? *a : wxArrayString();
}

// Holds only a reference to the window, which must outlive it; RunScript keeps the object on its
// stack for the length of one script.
class WindowScript : public ScriptWindow {
public:
    explicit WindowScript(MyFrame& f) : m_f(f) {}

    bool HasProject() override
    {
        // Either a path in the status bar or a urlCount above zero is enough, so a project that
        // was made but has no file still counts.
        return m_f.mainPanel && m_f.mainPanel->IsEnabled() &&
               (!ProjectFilePath().empty() || m_f.currentProject.urlCount > 0);
    }

    bool OpenProjectFile(const wxString& path) override
    {
        // Texts named relative to the project are found beside it, as with
        // the Open command.
        const wxString folder = m_f.baseFolder;
        m_f.baseFolder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
        if (!m_f.LoadProjectFile(path)) {
            // After a failed load the former folder comes back, so relative names are not looked
            // up beside a project that did not open.
            m_f.baseFolder = folder;
            return false;
        }
        m_f.Setfont1();
        // GetName drops the extension: /a/Poems.tvl is shown as Poems, while ProjectMade shows
        // Poems.tvl.
        m_f.SetTitle(wxGetApp().GetTitle() + " - [" + wxFileName(path).GetName() + "]");
        return true;
    }

    void ProjectOpened() override
    {
        m_f.MyEnable(true);
        m_f.CleanUp();
        // HasProject tests whether this panel is enabled, so it cannot answer true before the
        // panel has been enabled.
        if (m_f.mainPanel)
            m_f.mainPanel->Enable();
    }

    // Takes the same steps as AfterProjectEdited, except that the font comes from the project and
    // not from a dialog. A change to one usually belongs in the other as well.
    void ProjectMade(const wxString& projectFile) override
    {
        m_f.CleanUp();
        project& p = m_f.currentProject;
        const wxString shown = projectFile.empty() ? p.title : wxFileName(projectFile).GetFullName();
        m_f.SetTitle(wxGetApp().GetTitle() + " - [" + shown + "]");
        p.refsUsed[static_cast<int>('L')] = 1;
        p.maxDigits = p.refMaxLength[static_cast<int>('L')];
        // A zero length is replaced by the digits of the line count: 980 lines give a width of 3.
        if (p.maxDigits == 0)
            p.maxDigits = static_cast<int64_t>(
                wxString::Format("%ld", static_cast<long>(p.totalLineCount)).length());
        if (m_f.referenceCodesText)
            m_f.referenceCodesText->SetValue(m_f.UsedReferenceCodes());
        if (m_f.vocabularyText)
            m_f.vocabularyText->SetValue(m_f.LoadedVocabularyText());
        // A project without a font leaves the window's newProjectFont as it was.
        if (p.font)
            m_f.newProjectFont = p.font;
        m_f.Setfont1();
        m_f.MyEnable(true);
        m_f.LigatureConvert();
        if (m_f.mainPanel)
            m_f.mainPanel->Enable();
    }

    // Shows the script's values in the editor for the user to confirm or change. Returns true only
    // after OK, and cancelling skips ProjectMade.
    bool ConfirmProjectInEditor(const ProjectEditorValues& v) override
    {
        TvlProjectDialog dialog(&m_f, wxID_ANY, _("New Tvl5 Project"), wxDefaultPosition,
                                wxSize(400, 300),
                                wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                    wxMAXIMIZE_BOX);
        dialog.SetDefault(true);
        dialog.FillArrayString(SchemeArray(m_f.schemeNames), SchemeArray(m_f.schemeCapitals),
                               SchemeArray(m_f.schemeSmalls), SchemeArray(m_f.schemeCodings),
                               SchemeArray(m_f.schemeHints), SchemeArray(m_f.schemeNotes));
        // Texts and encodings are paired by position, and a text without a partner is taken as
        // UTF8: with three texts and one encoding, the second and third get UTF8.
        for (size_t k = 0; k < v.texts.size(); ++k)
            dialog.filesencAppendToList(v.texts[k], k < v.encodings.size() ? v.encodings[k]
                                                                           : wxString("UTF8"));
        dialog.SetUp(v.title);
        dialog.pathText->SetValue(v.path);
        dialog.Add1arraystring(v.alphabet, v.capital, v.smaller, v.codings, v.hint, v.notes);
        const int at = dialog.alphabetChoice->FindString(v.alphabet);
        if (at != wxNOT_FOUND)
            dialog.alphabetChoice->SetSelection(at);
        else
            dialog.alphabetChoice->SetValue(v.alphabet);
        // Selecting an alphabet from code sends no selection event, so its letters, hint and notes
        // are put in by hand here.
        dialog.SetValues(v.capital, v.smaller, v.codings);
        dialog.hintLabel->SetLabel(v.hint + " ");
        dialog.notesLabel->SetLabel(v.notes + " ");
        if (v.font)
            dialog.Setffont(ToWxFont(*v.font), static_cast<wxFontEncoding>(v.fontEncoding));
        dialog.buildVocabularyCheck->SetValue(v.buildVocabulary);
        (v.mergeCapitals ? dialog.mergeRadio : dialog.separateRadio)->SetValue(true);
        (v.referencesNone ? dialog.referencesNoneRadio : dialog.referencesType1Radio)
            ->SetValue(true);
        (v.commentsOn ? dialog.commentsOnRadio : dialog.commentsNoneRadio)->SetValue(true);
        dialog.beginReferenceText->SetValue(v.beginReference);
        dialog.endReferenceText->SetValue(v.endReference);
        dialog.beginCommentText->SetValue(v.beginComment);
        dialog.endCommentText->SetValue(v.endComment);
        dialog.eolText->SetValue(v.eol);
        dialog.joinText->SetValue(v.join);
        dialog.endHyphenText->SetValue(v.endHyphen);
        dialog.CentreOnParent(wxBOTH);
        dialog.tvlEnable(true);
        const bool ok = dialog.ShowModal() == wxID_OK;
        // The path comes from the dialog and not from v.path, because the user may have changed it
        // before OK.
        if (ok)
            ProjectMade(dialog.pathText->GetValue());
        m_f.YieldToUser();
        return ok;
    }

    void SetInvert(bool on) override { m_f.invertCheck->SetValue(on); }

    // Valid indexes are 0 to 5, and others are ignored. The entry is found by its label, so index
    // 2 selects Increasing Frequency Order wherever the box lists it.
    void SelectSortOrder(int index) override
    {
        static const char* const labels[] = {
            "Ascending Alphabetic Order",  "Descending Alphabetic Order",
            "Increasing Frequency Order",  "Decreasing Frequency Order",
            "Increasing Length Order",     "Decreasing Length Order"};
        if (index >= 0 && index < 6)
            SelectEntry(m_f.sortOrderCombo, labels[index]);
    }

    void ShowResultsTab(int tab) override { m_f.resultsNotebook->SetSelection(tab); }
    int ShownResultsTab() override { return m_f.resultsNotebook->GetSelection(); }
    bool ConcordanceRadioOn() override { return m_f.concordanceRadio->GetValue(); }
    void ShowStatisticsPage(int page) override { m_f.statisticsNotebook->SetSelection(page); }
    int ShownStatisticsPage() override { return m_f.statisticsNotebook->GetSelection(); }

    void RunConcordance(bool kwic, const ScriptConcordanceSettings& s) override
    {
        ShowResultsTab(0);
        using Style = ScriptConcordanceSettings::Style;
        if (s.style == Style::Concordance)
            m_f.concordanceRadio->SetValue(true);
        else if (s.style == Style::Index)
            m_f.indexRadio->SetValue(true);
        // A scope of Unchanged yields a null button, and the user's choice stays.
        if (wxRadioButton* scope = ScopeRadio(s.scope))
            scope->SetValue(true);
        // Reads the button and not s.scope, so it must come after the scope is set; that way an
        // unchanged scope that already stands on key words counts too. The script's key kind,
        // exact setting and key text are then left unapplied.
        if (!m_f.concordanceKeyWordsRadio->GetValue()) {
            SelectEntry(m_f.keyKindCombo, s.keyKind);
            // Three states: negative leaves the box alone, 1 ticks it and 0 clears it.
            if (s.exact >= 0)
                m_f.exactCheck->SetValue(s.exact == 1);
            // A separate flag tells an empty key text that was asked for from one that was not
            // given.
            if (s.setKeyText)
                m_f.keyText->SetValue(s.keyText);
        }
        if (s.setReference)
            m_f.referenceCodesText->SetValue(s.reference);
        if (kwic && s.kwicOrder >= 0 && m_f.kwicOrderCombo)
            m_f.kwicOrderCombo->SetSelection(s.kwicOrder);
        if (kwic)
            m_f.DoOnKwic();
        else
            m_f.DoOnLine();
    }

    void RunWordList(const ScriptWordListSettings& s) override
    {
        ShowResultsTab(1);
        if (s.frequencies >= 0)
            m_f.wordListFrequenciesCheck->SetValue(s.frequencies == 1);
        if (s.scope == ScriptWordListSettings::Scope::All)
            m_f.wordListAllRadio->SetValue(true);
        else if (s.scope == ScriptWordListSettings::Scope::KeyWords)
            m_f.wordListKeyWordsRadio->SetValue(true);
        // An empty layout name keeps the present layout, since SelectEntry ignores it.
        SelectEntry(m_f.wordListLayoutCombo, s.layout);
        m_f.DoOnWordList();
    }

    void RunStatistics() override { m_f.DoOnStatistics(); }

    void RunCollocations(const ScriptCollocationSettings& s) override
    {
        // Negative numbers mean not given for both spans and the limit; style and repetitions have
        // no such value and are set at each call.
        if (s.left >= 0)
            m_f.leftContextSpin->SetValue(s.left);
        if (s.right >= 0)
            m_f.rightContextSpin->SetValue(s.right);
        if (s.limit >= 0)
            m_f.lowestPairFrequencySpin->SetValue(s.limit);
        m_f.presentationStyleRadioBox->SetSelection(s.style);
        m_f.withRepetitionsCheck->SetValue(s.repetitions);
        m_f.collocationsStopButton->Enable();
        // Cleared before the run so that an old stop request does not carry over into it, and
        // again afterwards so that one made during it does not reach the next command.
        m_f.stopRequested = false;
        m_f.DoCollocations();
        m_f.collocationsStopButton->Disable();
        m_f.stopRequested = false;
    }

    void ShowCooccurrenceMethod(bool equals) override
    {
        (equals ? m_f.wordGapEqualsRadio : m_f.wordGapUptoRadio)->SetValue(true);
    }

    ScriptControls Controls() override
    {
        using Scope = ScriptConcordanceSettings::Scope;
        ScriptControls c;
        c.invert = m_f.invertCheck->GetValue();
        c.sortOrder = m_f.sortOrderCombo->GetSelection();
        c.index = m_f.indexRadio->GetValue();
        const std::pair<wxRadioButton*, Scope> scopes[] = {
            {m_f.prefixRadio, Scope::Prefix},     {m_f.suffixRadio, Scope::Suffix},
            {m_f.wordRadio, Scope::Word},         {m_f.anywhereRadio, Scope::Anywhere},
            {m_f.concordanceAllRadio, Scope::All}, {m_f.concordanceKeyWordsRadio, Scope::KeyWords}};
        // Stays Unchanged if none of the six buttons is on, and RestoreControls then leaves the
        // scope alone.
        c.scope = Scope::Unchanged;
        for (const auto& sc : scopes)
            if (sc.first->GetValue())
                c.scope = sc.second;
        c.keyKind = m_f.keyKindCombo->GetSelection();
        c.exact = m_f.exactCheck->GetValue();
        c.keyText = m_f.keyText->GetValue();
        c.reference = m_f.referenceCodesText->GetValue();
        // Besides filling the result, this call remembers which project was open, for
        // RestoreControls to compare.
        m_keptProject = ProjectFilePath();
        c.kwicOrder = m_f.kwicOrderCombo ? m_f.kwicOrderCombo->GetSelection() : 0;
        c.wordListFrequencies = m_f.wordListFrequenciesCheck->GetValue();
        c.wordListKeyWords = m_f.wordListKeyWordsRadio->GetValue();
        c.wordListLayout = m_f.wordListLayoutCombo->GetSelection();
        c.left = m_f.leftContextSpin->GetValue();
        c.right = m_f.rightContextSpin->GetValue();
        c.limit = m_f.lowestPairFrequencySpin->GetValue();
        c.collocationStyle = m_f.presentationStyleRadioBox->GetSelection();
        c.repetitions = m_f.withRepetitionsCheck->GetValue();
        return c;
    }

    // The radio button of a concordance scope, null for none.
    wxRadioButton* ScopeRadio(ScriptConcordanceSettings::Scope scope) const
    {
        using Scope = ScriptConcordanceSettings::Scope;
        // Unchanged falls through to null, so callers test the result before using it.
        return scope == Scope::Prefix     ? m_f.prefixRadio
               : scope == Scope::Suffix   ? m_f.suffixRadio
               : scope == Scope::Word     ? m_f.wordRadio
               : scope == Scope::Anywhere ? m_f.anywhereRadio
               : scope == Scope::All      ? m_f.concordanceAllRadio
               : scope == Scope::KeyWords ? m_f.concordanceKeyWordsRadio
                                          : nullptr;
    }

    void RestoreControls(const ScriptControls& c) override
    {
        m_f.invertCheck->SetValue(c.invert);
        // A selection of -1 means that nothing was selected; the box then keeps what the script
        // left in it.
        if (c.sortOrder >= 0)
            m_f.sortOrderCombo->SetSelection(c.sortOrder);
        (c.index ? m_f.indexRadio : m_f.concordanceRadio)->SetValue(true);
        if (wxRadioButton* scope = ScopeRadio(c.scope))
            scope->SetValue(true);
        if (c.keyKind >= 0)
            m_f.keyKindCombo->SetSelection(c.keyKind);
        m_f.exactCheck->SetValue(c.exact);
        // ChangeValue sends no text event, unlike SetValue, so putting the text back does not look
        // like typing.
        m_f.keyText->ChangeValue(c.keyText);
        // The reference codes are the project's: those of another project
        // that the script opened stay.
        if (ProjectFilePath() == m_keptProject)
            m_f.referenceCodesText->ChangeValue(c.reference);
        if (m_f.kwicOrderCombo && c.kwicOrder >= 0)
            m_f.kwicOrderCombo->SetSelection(c.kwicOrder);
        m_f.wordListFrequenciesCheck->SetValue(c.wordListFrequencies);
        (c.wordListKeyWords ? m_f.wordListKeyWordsRadio : m_f.wordListAllRadio)->SetValue(true);
        if (c.wordListLayout >= 0)
            m_f.wordListLayoutCombo->SetSelection(c.wordListLayout);
        // Collocations found with the script's spans are not those of the
        // spans put back: the next run finds them anew.
        if (m_f.leftContextSpin->GetValue() != c.left ||
            m_f.rightContextSpin->GetValue() != c.right)
            m_f.collocationsOutOfDate = true;
        // The spans may be set only after the comparison above; set earlier, they would always
        // match and the out-of-date mark would be missed.
        m_f.leftContextSpin->SetValue(c.left);
        m_f.rightContextSpin->SetValue(c.right);
        m_f.lowestPairFrequencySpin->SetValue(c.limit);
        m_f.presentationStyleRadioBox->SetSelection(c.collocationStyle);
        m_f.withRepetitionsCheck->SetValue(c.repetitions);
    }

    wxString ProjectFilePath() override
    {
        return m_f.GetStatusBar() ? m_f.GetStatusBar()->GetStatusText(1) : wxString();
    }

    // With true, a close handler cannot veto the closing.
    void CloseWindow() override { m_f.Close(true); }

private:
    MyFrame& m_f;
    wxString m_keptProject;
};

} // namespace

// Runs one script to its end before returning. A call during a run or another script does nothing.
void MyFrame::RunScript(const wxString& path)
{
    if (runInProgress || scriptRunning)
        return;
    WindowScript window(*this);
    ScriptWindow* before = scriptWindow;
    scriptWindow = &window;
    // The user's options must be saved before the defaults replace them; restorecurrentoptions
    // brings them back after the script.
    savecurrentoptions();
    defaultthecurrentoptions();
    if (psw)
        psw->Start(0);
    LockCommandsForScript(true);
    Evaluate(path, true, true);
    LockCommandsForScript(false);
    if (psw)
        psw->Pause();
    restorecurrentoptions();
    // The object is local to this function, so scriptWindow must stop pointing to it before the
    // return.
    scriptWindow = before;
}

void MyFrame::LockCommandsForScript(bool lock)
{
    // Window-wide, so the project commands' own states (set while the
    // script opens projects) are what shows once the bars are enabled again.
    if (menuBar)
        menuBar->Enable(!lock);
    if (toolBar)
        toolBar->Enable(!lock);
    // These buttons lie outside both bars and are locked one by one. The cast skips a window of
    // another kind that answers to the same identifier, and a missing window is passed over.
    for (int id : {int(tvlid::KwicButton), int(tvlid::LineButton), int(tvlid::WordListButton),
                   int(tvlid::StatisticsButton), int(tvlid::DiscoverCollocationsButton),
                   int(tvlid::FindCooccurrencesButton)})
        if (wxWindow* w = FindWindow(id); w && dynamic_cast<wxButton*>(w))
            w->Enable(!lock);
}

// wxWidgets calls this ahead of the frame's own handlers, and returning true ends the processing
// there.
bool MyFrame::TryBefore(wxEvent& event)
{
    if (!scriptRunning)
        return wxFrame::TryBefore(event);
    const wxEventType t = event.GetEventType();
    // Only these command types are held back; painting, sizing and timers go on. Text-change
    // events are not among them, so a SetValue made by the script still reaches its handlers.
    const bool command = t == wxEVT_MENU || t == wxEVT_BUTTON || t == wxEVT_CHECKBOX ||
                         t == wxEVT_RADIOBUTTON || t == wxEVT_COMBOBOX ||
                         t == wxEVT_SPINCTRL || t == wxEVT_SLIDER || t == wxEVT_TEXT_ENTER;
    if (!command)
        return wxFrame::TryBefore(event);
    switch (event.GetId()) {
    case tvlid::ConcordanceStopButton: // also the line-order box's identifier
    case tvlid::WordListStopButton:
    case tvlid::StatisticsStopButton:
    case tvlid::CollocationsStopButton:
    case tvlid::CooccurrenceStopButton:
    case tvlid::HelpContents:
    case tvlid::HelpSearch:
    case tvlid::HelpCopyright:
    case wxID_ABOUT:
    case wxID_EXIT:
        return wxFrame::TryBefore(event);
    default:
        // Refused: the event counts as handled.
        return true;
    }
}

void MyFrame::OnToolsRunClick(wxCommandEvent&)
{
    if (runInProgress || scriptRunning)
        return;
    fileChooser->title = _("Choose a script file");
    fileChooser->setTypesOption = false;
    const wxString path =
        fileChooser->Choose(this, wxEmptyString, "TVL Script files (*.tvx)|*.tvx", wxFD_OPEN);
    // The chooser is shared with other commands such as the version-4 import, so its title and
    // flag are put back at once, before the script starts and also when nothing was chosen.
    fileChooser->title.clear();
    fileChooser->setTypesOption = true;
    if (!path.empty())
        RunScript(path);
}
