// The one road out of the main window for a result: Save, Preview, Print
// and the script's save command all come here, and the shown tab and the
// target's extension choose the writer.
#include "core/myframecore.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "core/tvl5core.h"
#include "output/concordanceresult.h"

namespace {

// The statistics text, written to a temporary file and turned into RTF.
template <class W>
bool StatisticsRtf(MyFrameCore& frame, const wxString& path, const wxString& face,
                   int32_t charset, const int32_t page[7], W writeText)
{
    // The text goes through a temporary file because TextFile2RtfFile reads its input from a path;
    // writeText has to write to the path it is handed.
    const wxString text = GetAppCore().CreateTempFileWithExtension(wxS("4tvl"), wxS("txt"));
    if (text.empty()) {
        frame.Message(wxString::Format("Cannot write file '%s': no temporary file can be made.",
                                       path));
        return false;
    }
    // The conversion runs only when the text was written; either way the temporary file is
    // removed. page holds the values in the order GetPaperSize gives them: orientation, the left,
    // top, right and bottom margins, paper width and height.
    const bool ok = writeText(text) &&
                    frame.TextFile2RtfFile(path, text, face, charset, page[0], page[1], page[2],
                                           page[3], page[4], page[5], page[6]);
    wxRemoveFile(text);
    return ok;
}

} // namespace

// Gives the format the dispatcher acts on, or an empty string for a refusal. "HTML" becomes "htm"
// on the Word List tab but is refused on the Concordance tab, and "xml" is refused on the
// Statistics tab.
wxString MyFrameCore::SaveFormatFor(int tab, const wxString& extension)
{
    // ".html" is the same page as ".htm". The Word List and Statistics tabs
    // take the extension in any case, the others only in small letters.
    wxString e = tab == 1 || tab == 2 ? extension.Lower() : extension;
    if (e == wxS("html"))
        e = wxS("htm");
    if (e == wxS("htm") || e == wxS("rtf") || e == wxS("txt") || (e == wxS("xml") && tab != 2))
        return e;
    return wxString();
}

wxString MyFrameCore::RefusedExtensionMessage(const wxString& extension)
{
    return wxGetTranslation("File extension") + wxS(" ") + extension + wxS(" ") +
           wxGetTranslation("not allowed");
}

// The Word List and Statistics cases return on their own; the other three tabs share the code
// after the switch. printForm and scale matter only there, for HTML, and fileForm only for the
// HTML of the Word List.
bool MyFrameCore::DoOnFileSave1(bool printForm, wxString path, bool unused, float scale,
                                bool fileForm)
{
    (void)unused;
    ResultViewHost& views = ResultViews();
    const wxString projectFace = currentProject.font ? currentProject.font->faceName : wxString();
    const int32_t projectCharset = Tvl5AppCore::GetCharsetNumber(currentProject.fontEncoding);

    const int tab = views.SelectedResultTab();
    // With no tab it can save from, it ends without a message.
    if (tab < 0 || tab > 4)
        return false;
    int32_t page[7];
    GetPaperSize(page[0], page[1], page[2], page[3], page[4], page[5], page[6]);
    const wxString extension = wxFileName(path).GetExt();
    const wxString format = SaveFormatFor(tab, extension);
    // Shows the extension as it was given, not the shortened format, and returns false so that
    // each refusal can be returned directly.
    auto refuse = [&]() {
        Message(RefusedExtensionMessage(extension));
        return false;
    };
    const bool occurrenceFrequencies = GetAppCore().config.OccFreq;

    switch (tab) {
    case 1: {
        const wxString& e = format;
        const wxString layout = views.WordListLayout();
        const bool frequencies = views.WordListFrequencies();
        if (e == wxS("htm"))
            return DoWordListXmlSaveHtml(wordListDocument, layout, frequencies, path, fileForm);
        if (e == wxS("rtf"))
            return DoWordListXmlSaveRtf(wordListDocument, layout, frequencies, path);
        if (e == wxS("txt"))
            return DoWordListXmlSaveText(wordListDocument, layout, frequencies, path);
        if (e == wxS("xml"))
            return DoWordListXmlSaveXml(wordListDocument, layout, frequencies, path);
        return refuse();
    }
    case 2: {
        const wxString& e = format;
        // Settled before the inner page is looked at. After this only htm, txt and rtf remain, so
        // each inner page tests the first two and treats the rest as rtf.
        if (e.empty())
            return refuse();
        const int inner = views.SelectedStatisticsPage();
        wxXmlDocument* document = statisticsDocument;
        switch (inner) {
        case 0:
            if (e == wxS("htm"))
                return DoStatisticsProfileSave(document, wxS("html"), path);
            if (e == wxS("txt"))
                return DoStatisticsProfileSave(document, wxS("text"), path);
            // The profile and project texts use the text font with charset 0; the letter grid
            // below takes the project's font and charset, since it lists the project's letters.
            return StatisticsRtf(*this, path, textFontFacename, 0, page, [&](const wxString& t) {
                return DoStatisticsProfileSave(document, wxS("text"), t);
            });
        case 1:
            if (e == wxS("htm"))
                return DoStatisticsProjectSave(document, wxS("html"), path);
            if (e == wxS("txt"))
                return DoStatisticsProjectSave(document, wxS("text"), path);
            return StatisticsRtf(*this, path, textFontFacename, 0, page, [&](const wxString& t) {
                return DoStatisticsProjectSave(document, wxS("text"), t);
            });
        case 2:
            // The letter grids take no document: their writers read the current project.
            if (e == wxS("htm"))
                return DoStatisticsLetterGridSaveHtml2(path);
            if (e == wxS("txt"))
                return DoStatisticsLetterGridSave2(wxS("text"), path);
            return StatisticsRtf(*this, path, projectFace, projectCharset, page,
                                 [&](const wxString& t) {
                                     return DoStatisticsLetterGridSave2(wxS("text"), t);
                                 });
        default:
            return false;
        }
    }
    default:
        break;
    }

    // The Concordance, Collocations and Cooccurrence tabs.
    wxXmlDocument* document = nullptr;
    // Only the HTML writers below take the key kind; the rtf, txt and xml writers do without it.
    wxString keyKind;
    if (tab == 0) {
        // Its citations may still be in compact form: the writers read
        // them from there, a block at a time, without making the nodes.
        document = resultDocument;
        keyKind = wxS("KEYS");
    } else if (tab == 3) {
        document = collocationsDocument;
        keyKind = views.CollocationStyle() == 1 ? wxS("wordnumber") : wxS("collocate");
    } else {
        document = cooccurrenceDocument;
        keyKind = views.WordGapEquals() ? wxS("collocateequality") : wxS("collocate");
    }
    if (format == wxS("htm")) {
        // printForm chooses between two HTML writers: the one for files, or the one the views use,
        // which also takes the scale.
        if (!printForm) {
            Host().SetBusy(true);
            const bool ok = DoConcordanceXmlSaveHtml(document, wxS("Kwic"), occurrenceFrequencies,
                                                     path, 0, keyKind);
            Host().SetBusy(false);
            return ok;
        }
        // The page of the views; a result that holds nothing says so here,
        // as the file writers do.
        const ConcordanceResult result(document, CompactResultOf(document));
        // Without a document it ends silently; a document without a root gets a message. Both are
        // settled before the busy state is set, so the message does not appear under it.
        if (result.Kind() == ResultKind::NoDocument)
            return false;
        if (result.Kind() == ResultKind::NoRoot) {
            Message(_("The result holds nothing that can be saved."));
            return false;
        }
        // The busy state has to be taken back before returning, so the writer's result is kept in
        // ok first.
        Host().SetBusy(true);
        const bool ok = DoConcordanceXmlViewSaveHtml(document, wxS("Kwic"), occurrenceFrequencies,
                                                     path, scale, 0, keyKind);
        Host().SetBusy(false);
        return ok;
    }
    if (format == wxS("rtf"))
        return DoConcordanceXmlSaveRtf(document, wxS("Kwic"), occurrenceFrequencies, path);
    if (format == wxS("txt"))
        return DoConcordanceXmlSaveText(document, wxS("Kwic"), occurrenceFrequencies, path);
    if (format == wxS("xml"))
        return DoConcordanceXmlSaveXml(document, wxS("Kwic"), occurrenceFrequencies, path);
    // An empty format matches none of the comparisons above and ends here.
    return refuse();
}
