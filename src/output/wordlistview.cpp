// Showing the word-list document in the Word List tab: the page made by the
// word-list HTML writer, the summary beside it and the zoom.
#include "core/myframecore.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <cmath>

#include "core/tvl5core.h"

bool MyFrameCore::WordListSummary(int64_t count, int64_t maxcount, wxString& text)
{
    const int n = static_cast<int>(count);
    const int all = static_cast<int>(maxcount);
    if (filterReferencesOn) {
        text = count == maxcount ? wxString::Format(_("%d words Filtered"), n)
                                 : wxString::Format(_("%d/%d words Filtered"), all, n);
        // A stopped scan lists only the words it reached.
        if (filteredVocabularyStopped)
            text << " (" << _("Stopped by request") << ")";
        return true;
    }
    if (wordListChoices.allWords) {
        text = wxString::Format(_("%d words"), n);
        return true;
    }
    if (wordListChoices.keyWords) {
        text = count == maxcount ? wxString::Format(_("%d words (KeyWords)"), n)
                                 : wxString::Format(_("%d/%d words (KeyWords)"), all, n);
        return true;
    }
    return false;
}

void MyFrameCore::DoWordListXmlView2(wxXmlDocument* document)
{
    wxXmlNode* root = document ? document->GetRoot() : nullptr;
    if (!root || root->GetName() != "wordlist")
        return;
    long numbers[4] = {0, 0, 0, 0};
    int k = 0;
    for (wxXmlNode* c = root->GetChildren(); c && k < 4; c = c->GetNext()) {
        if (c->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (!c->GetNodeContent().ToLong(&numbers[k]))
            numbers[k] = 0;
        ++k;
    }
    const long count = numbers[0], maxcount = numbers[3];

    Tvl5AppCore& app = GetAppCore();
    ResultViewHost& views = ResultViews();
    const wxString page = app.CreateTempFileWithExtension("9tvl", "htm");
    if (!page.empty())
        DoWordListXmlSaveHtml(document, wordListChoices.layout, wordListChoices.frequencies, page,
                              false);

    wxString summary;
    if (WordListSummary(count, maxcount, summary))
        views.SetSummary(ResultTab::WordList, summary);

    if (!page.empty()) {
        const wxString normalFace = currentProject.font ? currentProject.font->faceName : wxString();
        // Cleared first: setting the faces lays out the page the view holds
        // again, which for the last list costs as much as the new one.
        views.ShowPageFile(ResultTab::WordList, page, normalFace, gridFont.faceName, true);
        if (wxFileExists(page))
            wxRemoveFile(page);
    }

    const int n = views.ZoomSliderValue();
    app.getConfig();
    zoomExponent = n;
    zoomFactor = static_cast<float>(std::pow(1.2, static_cast<double>(n)));
    views.ApplyZoomToMainWindow();
}
