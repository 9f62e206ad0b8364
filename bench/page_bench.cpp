// Times the result page of a synthetic KWIC concordance: building the
// document, writing its page into memory and into a file, at several sizes
// to show how the cost grows with the number of citations.
//
//   page_bench [citations]    (default 50000)
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/stopwatch.h>
#include <wx/txtstrm.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/myframecore.h"
#include "app/tvl5core.h"
#include "output/xmlappend.h"

namespace {

const int kCitationsPerWord = 100;

// A document shaped like the KWIC builder's: headwords of 100 citations,
// two-item references, contexts of about 30 characters with the key marked.
std::unique_ptr<wxXmlDocument> MakeKwic(int citations)
{
    std::unique_ptr<wxXmlDocument> doc(new wxXmlDocument);
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance");
    doc->SetRoot(root);
    XmlAppender top(root);
    std::unique_ptr<XmlAppender> word;
    wxString headword;
    for (int c = 0; c < citations; ++c) {
        if (c % kCitationsPerWord == 0) {
            headword = wxString::Format("word%05d", c / kCitationsPerWord);
            wxXmlNode* w = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
            w->AddAttribute("f", wxString::Format("%d", kCitationsPerWord));
            w->AddAttribute("w", headword);
            top.Append(w);
            word.reset(new XmlAppender(w));
        }
        word->AppendText("theRef",
                         wxString::Format("<r><s>B</s><v>Text%d</v></r><r><s>L</s><v>%s%d</v></r>",
                                          c % 7, c < 10000 ? "&nbsp;&nbsp;" : "&nbsp;", c));
        word->AppendText("leftc", wxString::Format("and so the %d people went on to the ", c % 97));
        word->AppendText("rightc", "<B>" + headword + "</B> of the old &amp; new city walls ");
    }
    return doc;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::SetActiveTarget(new wxLogStderr);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);

    const int target = argc > 1 ? std::atoi(argv[1]) : 50000;
    MyFrameCore frame;
    frame.referencesFont.faceName = "Courier New";
    frame.currentProject.font = std::make_shared<FontDesc>();
    frame.currentProject.font->faceName = "DejaVu Sans";
    frame.maxReferenceWidth = 12;
    frame.workingOptions.Context = 60;
    frame.workingOptions.Bold = true;
    core.config.CitRefs = true;
    core.config.RefSep = ", ";

    std::printf("%10s %12s %12s %12s %12s\n", "citations", "build ms", "page ms", "file ms",
                "page MB");
    for (int citations : {target / 4, target / 2, target, target * 2}) {
        wxStopWatch sw;
        std::unique_ptr<wxXmlDocument> doc = MakeKwic(citations);
        const long buildMs = sw.Time();

        wxString page;
        sw.Start();
        {
            wxStringOutputStream sos(&page);
            wxTextOutputStream text(sos, wxEOL_NATIVE, wxConvUTF8);
            if (!frame.DoConcordanceXmlViewSaveHtmlStream(doc.get(), "Kwic", true, &text, 1.0f, 0,
                                                          "Keys"))
                std::fprintf(stderr, "page not written\n");
            text.Flush();
        }
        const long pageMs = sw.Time();

        const wxString path = core.CreateTempFileWithExtension("bench", "htm");
        sw.Start();
        const bool ok = frame.DoConcordanceXmlViewSaveHtml(doc.get(), "Kwic", true, path, 1.0f, 0,
                                                           "Keys");
        const long fileMs = sw.Time();
        wxRemoveFile(path);
        if (!ok)
            std::fprintf(stderr, "file not written\n");

        std::printf("%10d %12ld %12ld %12ld %12.1f\n", citations, buildMs, pageMs, fileMs,
                    page.utf8_str().length() / 1e6);
    }
    core.ExitCore();
    return 0;
}
