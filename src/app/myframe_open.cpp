// Opening a project from the main window, and resetting all data and views
// of the project before.
#include "app/myframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/bmpbuttn.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "app/fontconv.h"
#include "app/tvl5.h"
#include "app/zoom.h"

// --- the project-file loading --------------------------------------------------

bool MyFrame::LoadProjectFile(const wxString& path)
{
    // The reader replaces the project only when the whole file was read;
    // the window's follow-up steps run in afterProjectRead (InstallLoadSteps).
    return GetTvlFile(path);
}

void MyFrame::InstallLoadSteps()
{
    afterProjectRead = [this](project& p) {
        if (vocabularyText) {
            vocabularyText->Clear();
            vocabularyText->SetValue(
                p.keyWords.empty()
                    ? _("No words selected")
                    : wxString::Format(_("%d words: "), static_cast<int>(p.keyWords.size())));
            if (p.font) {
                wxFont f = ToWxFont(*p.font);
                if (f.IsOk()) {
                    f.SetPointSize(tvlzoom::ZoomedPointSize(f.GetPointSize(), zoomFactor));
                    vocabularyText->SetFont(f);
                }
            }
        }
        myslider(zoomSlider ? zoomSlider->GetValue() : zoomExponent);
        if (vocabularyText)
            vocabularyText->SetValue(LoadedVocabularyText());
        if (referenceCodesText)
            referenceCodesText->SetValue(UsedReferenceCodes());
        Create_code_tablesKPM(p);
        Setfont1();
    };
}

void MyFrame::ShowVocabularySummary(const wxString& summary)
{
    if (!vocabularyText)
        return;
    vocabularyText->Clear();
    if (currentProject.font) {
        wxFont f = ToWxFont(*currentProject.font);
        if (f.IsOk()) {
            f.SetPointSize(tvlzoom::ZoomedPointSize(f.GetPointSize(), zoomFactor));
            vocabularyText->SetFont(f);
        }
    }
    vocabularyText->SetValue(summary);
}

// --- opening -------------------------------------------------------------------

namespace {

void ApplyZoomRefresh(MyFrame& frame)
{
    if (frame.mainPanel)
        frame.mainPanel->Enable();
    frame.YieldToUser();
    const int n = frame.zoomSlider ? frame.zoomSlider->GetValue() : frame.zoomExponent;
    wxGetApp().getConfig();
    frame.zoomExponent = n;
    frame.zoomFactor = tvlzoom::FactorOfStep(n);
    frame.SetFontInclChildren2(&frame, true);
    frame.Refresh(true);
    frame.Update();
    frame.SendSizeEvent();
}

} // namespace

bool MyFrame::OpenTvlProject(const wxString& path, const wxString& encodingName)
{
    // Opening resets every view: not while a run is still reading them.
    if (runInProgress)
        return true;
    const wxFileName name(path);
    const wxString ext = name.GetExt();

    if (ext.IsSameAs("tvl", false)) {
        // The previous project and its views stay until the file has been
        // read as a project (the reader swaps a fully read project in): a
        // file that is not one changes nothing but the message.
        if (!LoadProjectFile(path))
            return false;
        CleanUp();
        ++m_projectsMadeCurrent;
        fileHistory->AddFileToHistory(name.GetFullPath());
        Setfont1();
        SetTitle(wxGetApp().frameTitle + " - [" + name.GetFullName() + "]");
        LigatureConvert();
        MyEnable(true);
        ApplyZoomRefresh(*this);
        return true;
    }
    if (ext.IsSameAs("zip", false)) {
        ApplyZoomRefresh(*this);
        return true;
    }
    if (ext.IsSameAs("txt", false) || ext.IsSameAs("ans", false) || ext.IsSameAs("asc", false)) {
        // A new project around the text, completed in the project editor.
        // An OK in the editor makes its project current: the base folder
        // then stays the text's.
        if (NewProjectInEditor(_("New Tvl5 Project"), name.GetFullPath(), encodingName))
            ++m_projectsMadeCurrent;
        ApplyZoomRefresh(*this);
        return true;
    }
    ApplyZoomRefresh(*this);
    return true;
}

void MyFrame::OnOpenDocumentsClick(wxCommandEvent&)
{
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    const wxString path =
        fileChooser->Choose(this, wxEmptyString,
                            wxString("Tvl5 projects (*.tvl)|*.tvl") +
                                "|Text files (*.ans;*.asc;*.txt)|*.ans;*.asc;*.txt",
                            wxFD_OPEN | wxFD_CHANGE_DIR);
    if (path.empty())
        return;
    OpenWithBaseFolder(path, wxFileName(path).GetPath(wxPATH_GET_VOLUME));
}

void MyFrame::OpenWithBaseFolder(const wxString& path, const wxString& folder)
{
    // The loaded project finds its texts through the base folder: a file
    // that opens no project (damaged, a package, of no known kind) must not
    // move it.
    const wxString previous = baseFolder;
    const unsigned opened = m_projectsMadeCurrent;
    baseFolder = folder;
    OpenTvlProject(path, "UTF8");
    if (m_projectsMadeCurrent == opened)
        baseFolder = previous;
}

// --- reset ---------------------------------------------------------------------

void MyFrame::CleanUp()
{
    Initialise();
    delete cooccurrenceDocument;
    cooccurrenceDocument = nullptr;
    delete wordListDocument;
    wordListDocument = nullptr;
    delete collocationsDocument;
    collocationsDocument = nullptr;
    DropCompactResult();
    delete resultDocument;
    resultDocument = nullptr;
    delete statisticsDocument;
    statisticsDocument = nullptr;

    if (!concordanceView)
        return; // the window's controls are not made yet

    invertCheck->SetValue(false);
    filterReferencesCheck->SetValue(false);
    filterReferencesOn = false;
    filterReferencesButton->Disable();
    prefixRadio->SetValue(true);
    concordanceRadio->SetValue(true);
    exactCheck->SetValue(false);
    keysTableCheck->SetValue(false);
    concordanceStatus->SetLabel(wxEmptyString);
    keyKindCombo->SetStringSelection(_("Keys"));
    sortOrderCombo->SetStringSelection(_("Ascending Alphabetic Order"));
    lineNumberBase = 0;

    concordanceView->SetPage(wxEmptyString);
    collocationsView->SetPage(wxEmptyString);
    cooccurrenceView->SetPage(wxEmptyString);

    keyText->Clear();
    collocationsOutOfDate = true;
    keysTableLockButton->Hide();

    lettersGridButton->SetLabel(wxEmptyString);
    othersGridButton->SetLabel(wxEmptyString);
    lettersGridText->Clear();
    othersGridText->Clear();
    othersGridBitmap->Hide();
    lettersGridBitmap->Hide();

    ClearKeysTable();

    concordanceTitle->SetLabel(indexRadio->GetValue() ? _("Index") + ": "
                                                      : _("Concordance") + ": ");

    wordListView->SetPage(wxEmptyString);
    wordListTitle->SetLabel(_("Word List") + ":");
    wordListLayoutCombo->SetStringSelection(_("Columns Left Aligned"));
    wordListFrequenciesCheck->SetValue(true);
    wordListAllRadio->SetValue(true);
    wordListKeyWordsRadio->SetValue(false);
    wordListStatus->SetLabel(wxEmptyString);

    leftContextSpin->SetValue(4);
    rightContextSpin->SetValue(4);
    lowestPairFrequencySpin->SetValue(4);
    presentationStyleRadioBox->SetSelection(0);
    withRepetitionsCheck->SetValue(true);
    collocationsStatus->SetLabel(wxEmptyString);
    collocationsView->SetPage(wxEmptyString);
    ForgetCollocations();
    collocationsTitle->SetLabel(_("Collocations") + ":");

    firstWordText->Clear();
    secondWordText->Clear();
    wordGapSpin->SetValue(4);
    wordGapUptoRadio->SetValue(true);
    cooccurrenceProgressText->SetLabel(wxEmptyString);
    cooccurrenceStatus->SetLabel(wxEmptyString);
    cooccurrenceView->SetPage(wxEmptyString);
    cooccurrenceTitle->SetLabel(_("Cooccurrence") + ":");

    wordProfileText->Clear();
    wordProfileTitle->SetLabel(_("Word Frequency Profile"));
    projectStatisticsText->Clear();
    projectStatisticsTitle->SetLabel(wxEmptyString);
    lettersGrid->ClearGrid();
    othersGrid->ClearGrid();
    statisticsAllRadio->SetValue(true);
    statisticsKeyWordsRadio->SetValue(false);
    if (statisticsNotebook->GetPageCount() > 0)
        statisticsNotebook->SetSelection(0);

    // The key-word controls lose their selection colour.
    SetKeyWordsColour(GetForegroundColour());
}

