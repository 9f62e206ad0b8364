// Showing the word-list document in the Word List tab: the page made by the
// word-list HTML writer, the summary beside it and the zoom. A long list is
// shown a page of words at a time (wordListPageWords), with the links of
// the concordance view's pages ("tvlwords:N"); the window turns the pages
// on those links and on Page Up/Down at a page's ends, Ctrl+Home and
// Ctrl+End. The writer lays out only the page's entries; saved and printed
// files hold the whole list.
#include "core/myframecore.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>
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

// The entries of the list: the `w` children after the four leading ones.
static size_t WordListEntries(wxXmlDocument* document)
{
    wxXmlNode* root = document ? document->GetRoot() : nullptr;
    if (!root || root->GetName() != "wordlist")
        return 0;
    size_t n = 0, lead = 0;
    for (wxXmlNode* c = root->GetChildren(); c; c = c->GetNext()) {
        if (c->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (lead < 4)
            ++lead;
        else if (c->GetName() == "w")
            ++n;
    }
    return n;
}

size_t MyFrameCore::WordListPageCount()
{
    const size_t n = WordListEntries(wordListDocument);
    if (wordListPageWords == 0)
        wordListPageWords = kWordListPageWords;
    return n == 0 ? 1 : (n + wordListPageWords - 1) / wordListPageWords;
}

bool MyFrameCore::ShowWordListPage(size_t pageNumber)
{
    wxXmlDocument* document = wordListDocument;
    wxXmlNode* root = document ? document->GetRoot() : nullptr;
    if (!root || root->GetName() != "wordlist")
        return false;
    const size_t total = WordListEntries(document);
    if (wordListPageWords == 0)
        wordListPageWords = kWordListPageWords;
    const size_t pages = total == 0 ? 1 : (total + wordListPageWords - 1) / wordListPageWords;
    wordListPage = std::min(pageNumber, pages - 1);
    Tvl5AppCore& app = GetAppCore();
    const wxString page = app.CreateTempFileWithExtension("9tvl", "htm");
    if (page.empty())
        return false;
    // Only the entries of this page are laid out: a list of any size shows
    // as quickly as one page of it.
    wordListFrom = wordListPage * wordListPageWords;
    wordListTo = std::min(total, wordListFrom + wordListPageWords);
    pageNavigation = ResultPageLinks(wordListPage, pages, wordListFrom, wordListTo, total,
                                     kWordListPageLink, wxTRANSLATE("Words %zu to %zu of %zu"));
    DoWordListXmlSaveHtml(document, wordListChoices.layout, wordListChoices.frequencies, page,
                          false);
    pageNavigation.clear();
    wordListFrom = 0;
    wordListTo = static_cast<size_t>(-1);
    const wxString normalFace = currentProject.font ? currentProject.font->faceName : wxString();
    // Cleared first: setting the faces lays out the page the view holds
    // again, which for the last list costs as much as the new one.
    ResultViews().ShowPageFile(ResultTab::WordList, page, normalFace, gridFont.faceName, true);
    if (wxFileExists(page))
        wxRemoveFile(page);
    return true;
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
    wxString summary;
    if (WordListSummary(count, maxcount, summary))
        views.SetSummary(ResultTab::WordList, summary);

    // The view shows the list it is given from its first page.
    if (document == wordListDocument)
        ShowWordListPage(0);

    const int n = views.ZoomSliderValue();
    app.getConfig();
    zoomExponent = n;
    zoomFactor = static_cast<float>(std::pow(1.2, static_cast<double>(n)));
    views.ApplyZoomToMainWindow();
}
