// Showing a finished concordance, collocation or co-occurrence document in
// its result tab. The window side (ResultViewHost) loads the page and owns
// the controls; this part makes the page, the summary and the zoom.
#include "core/myframecore.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <cmath>

#include "core/tvl5core.h"

namespace {

bool IsListKind(const wxString& kind)
{
    return kind == "anyKey" || kind == "Phrase" || kind == "Series" || kind == "allKeys";
}

wxString Pick(bool translate, const char* many, const char* one, bool isOne)
{
    const char* word = isOne ? one : many;
    return translate ? wxGetTranslation(word) : wxString(word);
}

} // namespace

bool MyFrameCore::ResultViewSummary(ResultTab tab, const wxString& keyKind, int64_t entryCount,
                                    int32_t citationCount, const wxArrayString& keys,
                                    wxString& text)
{
    ResultViewHost& views = ResultViews();
    const bool keysTable = views.KeysTableChecked();

    long long keyNumber;
    wxString keyUnit;
    if (tab == ResultTab::Concordance && keysTable) {
        keyNumber = entryCount;
        keyUnit = Pick(true, "Entries", "Entry", keyNumber == 1);
    } else {
        if (tab != ResultTab::Concordance)
            keyNumber = static_cast<long long>(keys.size());
        else if (views.ConcordanceKeyWordsSelected())
            keyNumber = static_cast<long long>(currentProject.keyWords.size());
        else if (views.ConcordanceAllSelected())
            keyNumber = static_cast<long long>(currentProject.vocabularyWords.size());
        else
            keyNumber = static_cast<long long>(keys.size());
        keyUnit = Pick(true, "keys", "key", keyNumber == 1);
    }

    // The co-occurrence view writes its citation units untranslated.
    const bool translateUnits = tab != ResultTab::Cooccurrence;
    const wxString citationUnit =
        views.IndexSelected() ? Pick(translateUnits, "referencies", "reference", citationCount == 1)
                              : Pick(translateUnits, "citations", "citation", citationCount == 1);

    if (keyKind == "Keys" || keysTable) {
        text = wxString::Format(" %lld %s, %d %s", keyNumber, keyUnit, citationCount, citationUnit);
        return true;
    }
    if (IsListKind(keyKind)) {
        text = " " + wxGetTranslation(keyKind) +
               wxString::Format(", %d %s", citationCount, citationUnit);
        return true;
    }
    if ((keyKind == "collocate" || keyKind == "collocateequality") &&
        tab != ResultTab::Concordance) {
        text = wxString::Format(" %d %s", citationCount, citationUnit);
        return true;
    }
    return false;
}

namespace {

struct ViewStyle {
    ResultTab tab;
    bool fixedFaceIsReferences; // else the grid font
    bool translatedRemovalMessage;
    bool hideGauge;
};

} // namespace

static void ShowDocument(MyFrameCore& frame, const ViewStyle& style, wxXmlDocument* document,
                         const wxString& caption, int64_t entryCount, int32_t citationCount,
                         const wxArrayString& keys, const wxString& keyKind, float zoom)
{
    Tvl5AppCore& app = GetAppCore();
    ResultViewHost& views = frame.ResultViews();

    // The page lives in this process's private temporary folder from here
    // until it is loaded.
    const wxString page = app.CreateTempFileWithExtension("7tvl", "htm");
    if (!page.empty()) {
        if (!frame.DoConcordanceXmlViewSaveHtml(document, caption, app.config.OccFreq, page, zoom,
                                                0, keyKind))
            wxLogDebug("result page not written whole: %s", page);
        const wxString normalFace =
            frame.currentProject.font ? frame.currentProject.font->faceName : wxString();
        const wxString fixedFace = style.fixedFaceIsReferences ? frame.referencesFont.faceName
                                                               : frame.gridFont.faceName;
        views.ShowPageFile(style.tab, page, normalFace, fixedFace, true);
        if (wxFileExists(page) && !wxRemoveFile(page)) {
            const wxString tail = style.translatedRemovalMessage
                                      ? wxGetTranslation(" exists and NOT removed")
                                      : wxString(" exists and NOT removed");
            frame.Message(page + tail);
        }
    }

    wxString summary;
    if (frame.ResultViewSummary(style.tab, keyKind, entryCount, citationCount, keys, summary))
        views.SetSummary(style.tab, summary);

    if (style.hideGauge)
        views.HideConcordanceGauge();
    views.DisableConcordanceStopButton();

    const int n = views.ZoomSliderValue();
    app.getConfig();
    frame.zoomExponent = n;
    frame.zoomFactor = static_cast<float>(std::pow(1.2, static_cast<double>(n)));
    views.ApplyZoomToMainWindow();
}

void MyFrameCore::DoConcordanceXmlView(wxXmlDocument* document, wxString caption,
                                       int64_t entryCount, int32_t citationCount,
                                       wxArrayString keys, wxString keyKind, float zoom)
{
    ShowDocument(*this, ViewStyle{ResultTab::Concordance, true, false, true}, document, caption,
                 entryCount, citationCount, keys, keyKind, zoom);
}

void MyFrameCore::DoCollocationsXmlView(wxXmlDocument* document, wxString caption,
                                        int64_t entryCount, int32_t citationCount,
                                        wxArrayString keys, wxString keyKind, float zoom)
{
    ShowDocument(*this, ViewStyle{ResultTab::Collocations, false, true, false}, document, caption,
                 entryCount, citationCount, keys, keyKind, zoom);
}

void MyFrameCore::DoCooccurrenceXmlView(wxXmlDocument* document, wxString caption,
                                        int64_t entryCount, int32_t citationCount,
                                        wxArrayString keys, wxString keyKind, float zoom)
{
    ShowDocument(*this, ViewStyle{ResultTab::Cooccurrence, false, false, false}, document,
                 caption, entryCount, citationCount, keys, keyKind, zoom);
}
