// Opening a project from the main window, and resetting all data and views
// of the project before.
#include "app/myframe.h"

#include <cstring>
#include <memory>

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

namespace {

// Everything a project-file read replaces: the record, the process-wide
// letter statistics and the per-code-point counts. Kept while a file is read,
// put back when the file turns out not to be a project.
struct ProjectSnapshot {
    project record;
    FreqHashMap freqC, freqS, freqO;
    RankHashMap rankC, rankS, rankO;
    std::unique_ptr<int64_t[]> counts{new int64_t[TVL_CODEPOINT_TABLE_SIZE]};
    std::unique_ptr<unsigned char[]> types{new unsigned char[TVL_CODEPOINT_TABLE_SIZE]};

    explicit ProjectSnapshot(const project& p)
        : record(p), freqC(freqhashmapCLet), freqS(freqhashmapSLet), freqO(freqhashmapOth),
          rankC(rankhashmapCLet), rankS(rankhashmapSLet), rankO(rankhashmapOth)
    {
        std::memcpy(counts.get(), symbolCounts, sizeof symbolCounts);
        std::memcpy(types.get(), symbolTypes, sizeof symbolTypes);
    }
    void Restore(project& p)
    {
        p = record;
        freqhashmapCLet.swap(freqC);
        freqhashmapSLet.swap(freqS);
        freqhashmapOth.swap(freqO);
        rankhashmapCLet.swap(rankC);
        rankhashmapSLet.swap(rankS);
        rankhashmapOth.swap(rankO);
        std::memcpy(symbolCounts, counts.get(), sizeof symbolCounts);
        std::memcpy(symbolTypes, types.get(), sizeof symbolTypes);
    }
};

} // namespace

// STAND-IN for the project-file reader (its own work is under way): it
// applies the reader's acceptance tests and their messages, and then says
// that reading the project itself is not available yet.
static bool StandInProjectReader(MyFrame& frame, const wxString& path)
{
    if (path.empty() || !wxFileName::FileExists(path))
        return false;
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize || size == 0)
        return false;
    wxXmlDocument doc;
    {
        wxLogNull quiet;
        if (!doc.Load(path))
            return false;
    }
    const wxString root = doc.GetRoot() ? doc.GetRoot()->GetName() : wxString();
    if (root == "tvl") {
        frame.ShowMessage(path + "\n" + _("Should be opened with TVL version 4"));
        return false;
    }
    if (root != "tvl5") {
        frame.ShowMessage(wxString::Format("Not an TVL doctype %s", root));
        return false;
    }
    frame.ShowMessage("Reading project files is not available yet.");
    return false;
}

bool MyFrame::LoadProjectFile(const wxString& path)
{
    SetBusy(true);
    ClearData();
    const bool ok = projectReader ? projectReader(path) : StandInProjectReader(*this, path);
    if (!ok) {
        ShowMessage(path + " " + _("was NOT read correctly"));
        SetBusy(false);
        return false;
    }

    const project& p = currentProject;
    SetStatusText(path, 1);
    SetStatusText(p.title, 2);
    wxString summary = wxString::Format("%ld file", static_cast<long>(p.urlCount));
    if (p.urlCount != 1)
        summary += "s";
    if (p.wordCount > 0) {
        summary += wxString::Format(", %ld", static_cast<long>(p.totalLineCount)) + _(" line");
        if (p.totalLineCount != 1)
            summary += "s";
        summary += wxString::Format(", %ld", static_cast<long>(p.wordCount)) + _(" word");
        if (p.wordCount != 1)
            summary += "s";
        summary += wxString::Format(", %ld", static_cast<long>(p.vocabCount)) +
                   _(" word vocabulary");
    }
    SetStatusText(summary, 3);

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
        for (size_t k = 0; k < p.keyWords.size() && k < 3; ++k)
            vocabularyText->AppendText(p.keyWords[k] + ",");
    wxString codes;
    for (int c = 0; c < 256; ++c)
        if (p.refsUsed[c] > 0)
            codes += wxUniChar(c);
    if (referenceCodesText)
        referenceCodesText->SetValue(codes);
    Create_code_tablesKPM(currentProject);
    Setfont1();
    SetBusy(false);
    return true;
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
        // read as a project: a file that is not one changes nothing.
        ProjectSnapshot before(currentProject);
        if (!LoadProjectFile(path)) {
            before.Restore(currentProject);
            return false;
        }
        CleanUp();
        fileHistory->AddFileToHistory(name.GetFullPath());
        Setfont1();
        SetTitle(wxGetApp().frameTitle + " - [" + name.GetFullName() + "]");
        ApplyLigatureCodes();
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
        // STAND-IN: the project editor is not in yet; the road ends here.
        (void)encodingName;
        ProjectEditorAvailable();
        ApplyZoomRefresh(*this);
        return true;
    }
    ApplyZoomRefresh(*this);
    return true;
}

bool MyFrame::ProjectEditorAvailable()
{
    ShowMessage("The project editor is not available yet.");
    return false;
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
    baseFolder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
    OpenTvlProject(path, "UTF8");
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
    collocationFileName.clear();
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
    const wxColour own = GetForegroundColour();
    for (wxWindow* w : std::initializer_list<wxWindow*>{concordanceKeyWordsRadio, keyWordsButton,
                                                        wordListKeyWordsRadio,
                                                        statisticsKeyWordsRadio,
                                                        collocationsKeyWordsRadio}) {
        w->SetForegroundColour(own);
        w->Refresh();
        w->Update();
    }
}

void MyFrame::ApplyLigatureCodes()
{
    // STAND-IN: the ligature sort codes are computed by the project files'
    // work, not in yet; the built-in ligature table stays in force.
}
