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

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "kwicdoc.h"


// Builds a KWIC document at four sizes and times three steps for each: making the document,
// writing its page into a string, and writing the same page to a file. The frame and the
// configuration are set up once and serve all sizes, so the rows differ only in the number of
// citations. A page that fails to write is reported on stderr and the run goes on.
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
    // By default 12,500, 25,000, 50,000 and 100,000 citations. Each size doubles the last, so
    // times that grow much faster than twofold show a cost that is not linear.
    for (int citations : {target / 4, target / 2, target, target * 2}) {
        wxStopWatch sw;
        std::unique_ptr<wxXmlDocument> doc = MakeKwicDocument(citations, 100);
        const long buildMs = sw.Time();

        // Fresh for each size, because the string stream appends to what the string already holds.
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

        // The file name is made before the watch restarts, so creating the temporary file is not
        // counted.
        const wxString path = core.CreateTempFileWithExtension("bench", "htm");
        sw.Start();
        const bool ok = frame.DoConcordanceXmlViewSaveHtml(doc.get(), "Kwic", true, path, 1.0f, 0,
                                                           "Keys");
        const long fileMs = sw.Time();
        wxRemoveFile(path);
        if (!ok)
            std::fprintf(stderr, "file not written\n");

        // The size is counted in UTF-8 bytes, not in characters of the string, with a megabyte as
        // 1,000,000 bytes.
        std::printf("%10d %12ld %12ld %12ld %12.1f\n", citations, buildMs, pageMs, fileMs,
                    page.utf8_str().length() / 1e6);
    }
    core.ExitCore();
    return 0;
}
