// Showing a finished concordance, collocation or co-occurrence document in
// its result tab. The window side (ResultViewHost) loads the page and owns
// the controls; this part makes the page, the summary and the zoom.
#include "core/myframecore.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

#include "core/plural.h"
#include "core/tvl5core.h"

namespace {

// For these kinds the summary shows the kind's own name, translated, where it otherwise gives a
// number of keys.
bool IsListKind(const wxString& kind)
{
    return kind == "anyKey" || kind == "Phrase" || kind == "Series" || kind == "allKeys";
}

// The unit of a count where the view writes its units untranslated.
wxString EnglishUnit(const char* many, const char* one, int64_t count)
{
    return wxString(count == 1 ? one : many);
}

} // namespace

// Works out the number of keys or entries and the two units first, then picks the form that fits
// keyKind. When no form fits it returns false and leaves text alone, and ShowDocument then does
// not set a summary.
bool MyFrameCore::ResultViewSummary(ResultTab tab, const wxString& keyKind, int64_t entryCount,
                                    int32_t citationCount, const wxArrayString& keys,
                                    wxString& text)
{
    ResultViewHost& views = ResultViews();
    const bool keysTable = views.KeysTableChecked();

    long long keyNumber;
    wxString keyUnit;
    // The keys table counts entries only on the Concordance tab; on the other tabs the number is
    // the size of the keys passed in, even while the table is checked.
    if (tab == ResultTab::Concordance && keysTable) {
        keyNumber = entryCount;
        keyUnit = wxPLURAL("Entry", "Entries", PluralCount(keyNumber));
    } else {
        if (tab != ResultTab::Concordance)
            keyNumber = static_cast<long long>(keys.size());
        else if (views.ConcordanceKeyWordsSelected())
            keyNumber = static_cast<long long>(currentProject.keyWords.size());
        else if (views.ConcordanceAllSelected())
            keyNumber = static_cast<long long>(currentProject.vocabularyWords.size());
        else
            keyNumber = static_cast<long long>(keys.size());
        keyUnit = wxPLURAL("key", "keys", PluralCount(keyNumber));
    }

    // The co-occurrence view writes its citation units untranslated.
    const bool translateUnits = tab != ResultTab::Cooccurrence;
    const unsigned citations = PluralCount(citationCount);
    const wxString citationUnit =
        views.IndexSelected()
            ? (translateUnits ? wxPLURAL("reference", "referencies", citations)
                              : EnglishUnit("referencies", "reference", citationCount))
            : (translateUnits ? wxPLURAL("citation", "citations", citations)
                              : EnglishUnit("citations", "citation", citationCount));

    if (keyKind == "Keys" || keysTable) {
        text = wxString::Format(" %lld %s, %d %s", keyNumber, keyUnit, citationCount, citationUnit);
        return true;
    }
    if (IsListKind(keyKind)) {
        text = " " + wxGetTranslation(keyKind) +
               wxString::Format(", %d %s", citationCount, citationUnit);
        return true;
    }
    // These kinds reach this point only when the keys table is off, and their summary leaves the
    // keys out: 12 citations give " 12 citations".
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

// Writes the page (or, for a result in compact form, one page of it) into
// a fresh file of the private folder, loads it into the tab and removes it.
static void ShowPage(MyFrameCore& frame, ResultTab tab, bool fixedFaceIsReferences,
                     bool translatedRemovalMessage, wxXmlDocument* document,
                     const wxString& caption, const wxString& keyKind, float zoom)
{
    Tvl5AppCore& app = GetAppCore();
    ResultViewHost& views = frame.ResultViews();
    const wxString page = app.CreateTempFileWithExtension("7tvl", "htm");
    // Without a temporary file there is no page to load; ShowDocument still goes on to the summary
    // and the zoom.
    if (page.empty())
        return;
    bool written;
    // Set only while the page is being written and cleared after either branch, so that a later
    // save to a file does not find it set.
    frame.pageForView = true;
    CitationStore* compact = frame.CompactResultOf(document);
    // The compact store is used only when it holds citations and the document has a root, whose
    // name the page needs; otherwise the document is written as it stands.
    if (compact && !compact->Empty() && document && document->GetRoot()) {
        // One page of rows: the nodes of its citations alone, with links to
        // the other pages when there are more.
        MyFrameCore::ResultPaging& paging = frame.resultPaging;
        const size_t total = compact->CitationCount();
        const size_t pages = MyFrameCore::ResultPageCount(total);
        // The stored page may lie past the end. ResultPageCount gives at least 1, so the
        // subtraction cannot wrap.
        if (paging.page >= pages)
            paging.page = pages - 1;
        // The range takes in from and leaves out to. If a page had 100 rows, page 2 of 250
        // citations would run from 200 to 250.
        const size_t from = paging.page * MyFrameCore::kResultPageRows;
        const size_t to = std::min(total, from + MyFrameCore::kResultPageRows);
        wxXmlDocument part;
        // The small document owns this new root and frees it at the end of the block; only the
        // name is taken over from the full document's root.
        part.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, document->GetRoot()->GetName()));
        compact->AppendTo(part.GetRoot(), from, to);
        // The links are set before the writer runs and cleared after it, so that they do not turn
        // up in the next page written. wxTRANSLATE only marks the text for the catalogue;
        // ResultPageLinks does the translation.
        frame.pageNavigation =
            MyFrameCore::ResultPageLinks(paging.page, pages, from, to, total,
                                         MyFrameCore::kResultPageLink,
                                         wxTRANSLATE("Citations %zu to %zu of %zu"));
        written = frame.DoConcordanceXmlViewSaveHtml(&part, caption, app.config.OccFreq, page,
                                                     zoom, 0, keyKind);
        frame.pageNavigation.clear();
    } else {
        written = frame.DoConcordanceXmlViewSaveHtml(document, caption, app.config.OccFreq, page,
                                                     zoom, 0, keyKind);
    }
    frame.pageForView = false;
    if (!written)
        wxLogDebug("result page not written whole: %s", page);
    const wxString normalFace =
        frame.currentProject.font ? frame.currentProject.font->faceName : wxString();
    const wxString fixedFace =
        fixedFaceIsReferences ? frame.referencesFont.faceName : frame.gridFont.faceName;
    views.ShowPageFile(tab, page, normalFace, fixedFace, true);
    if (wxFileExists(page) && !wxRemoveFile(page)) {
        const wxString tail = translatedRemovalMessage
                                  ? wxGetTranslation(" exists and NOT removed")
                                  : wxString(" exists and NOT removed");
        frame.Message(page + tail);
    }
}

static void ShowDocument(MyFrameCore& frame, const ViewStyle& style, wxXmlDocument* document,
                         const wxString& caption, int64_t entryCount, int32_t citationCount,
                         const wxArrayString& keys, const wxString& keyKind, float zoom)
{
    Tvl5AppCore& app = GetAppCore();
    ResultViewHost& views = frame.ResultViews();

    // Starts afresh for each new concordance and keeps what ShowResultPage needs to draw another
    // page later. It comes before ShowPage, which reads and corrects paging.page.
    if (style.tab == ResultTab::Concordance) {
        MyFrameCore::ResultPaging& paging = frame.resultPaging;
        paging = MyFrameCore::ResultPaging();
        paging.document = document;
        paging.caption = caption;
        paging.keyKind = keyKind;
        paging.zoom = zoom;
    }
    ShowPage(frame, style.tab, style.fixedFaceIsReferences, style.translatedRemovalMessage,
             document, caption, keyKind, zoom);

    wxString summary;
    if (frame.ResultViewSummary(style.tab, keyKind, entryCount, citationCount, keys, summary))
        views.SetSummary(style.tab, summary);

    if (style.hideGauge)
        views.HideConcordanceGauge();
    views.DisableConcordanceStopButton();

    // The slider counts steps of 20 percent: 0 gives a factor of 1, 2 gives 1.44 and -1 about
    // 0.83. Exponent and factor are set together before the window applies them. The page above
    // was already written with the zoom passed in.
    const int n = views.ZoomSliderValue();
    app.getConfig();
    frame.zoomExponent = n;
    frame.zoomFactor = static_cast<float>(std::pow(1.2, static_cast<double>(n)));
    views.ApplyZoomToMainWindow();
}

// Rounds up: with 100 rows to a page, 100 citations make one page and 101 make two. An empty
// result still has one page, which lets callers subtract 1.
size_t MyFrameCore::ResultPageCount(size_t citations)
{
    return citations == 0 ? 1 : (citations + kResultPageRows - 1) / kResultPageRows;
}

wxString MyFrameCore::ResultPageLinks(size_t page, size_t pages, size_t from, size_t to,
                                      size_t total, const char* linkPrefix, const char* range)
{
    if (pages <= 1)
        return wxString();
    wxString links = "<p>";
    // The link target counts pages from 0, while the numbered labels below count from 1. The
    // current page is set in bold instead of linked, and so is a target past the end.
    auto link = [&](size_t target, const wxString& label) {
        if (target == page || target >= pages)
            links << "<b>" << label << "</b> ";
        else
            links << "<a href=\"" << linkPrefix << target << "\">" << label << "</a> ";
    };
    if (page > 0) {
        link(0, wxGetTranslation("First"));
        link(page - 1, wxGetTranslation("Previous"));
    }
    // from counts from 0 and to is exclusive, so 200 and 250 are shown as 201 to 250. A
    // translation must keep the three numbers in this order.
    links << wxString::Format(wxGetTranslation(range), from + 1, to, total)
          << " ";
    if (page + 1 < pages) {
        link(page + 1, wxGetTranslation("Next"));
        link(pages - 1, wxGetTranslation("Last"));
    }
    // Pages across the whole result, so that any part is two clicks away.
    links << "<br>" << wxGetTranslation("Pages:") << " ";
    const size_t marks = std::min<size_t>(pages, 20);
    size_t previous = pages;
    for (size_t k = 0; k < marks; ++k) {
        // Spreads at most 20 marks evenly, the first and last page included. For 100 pages the
        // second mark is 1 * 99 / 19 = 5, labelled 6; with up to 20 pages, every page gets its
        // mark.
        const size_t target = marks == 1 ? 0 : k * (pages - 1) / (marks - 1);
        if (target == previous)
            continue;
        previous = target;
        link(target, wxString::Format("%zu", target + 1));
    }
    links << "</p>\n";
    return links;
}

// Draws another page of the concordance from the values ShowDocument stored, without touching the
// summary. It returns false when the result has no compact store or is no longer the current one;
// a page past the end becomes the last.
bool MyFrameCore::ShowResultPage(size_t page)
{
    ResultPaging& paging = resultPaging;
    CitationStore* compact = CompactResultOf(paging.document);
    if (!compact || paging.document != resultDocument)
        return false;
    paging.page = std::min(page, ResultPageCount(compact->CitationCount()) - 1);
    // The two flags repeat the style in DoConcordanceXmlView and must change with it.
    ShowPage(*this, ResultTab::Concordance, true, false, paging.document, paging.caption,
             paging.keyKind, paging.zoom);
    return true;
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
    // Uses the grid font, and is the one view that translates the message about a page file left
    // behind.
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
