// The file writers of the Concordance tab over a synthetic KWIC
// concordance (by default 700,000 citations, and a quarter and a half of
// it, to show the growth): each format's time and file size, its ratio to
// the page writer of the views (the print page) on the same document, and
// `wc -w` over the HTML file as the standard tool's cost of reading as many
// bytes once.
//
// These writers read a document's nodes; a run's result is saved from its
// compact form, beside ptx making the same citations, by
// bench/compare_save.sh (time and peak memory of each format).
//
//   savewriters_bench [citations]
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "benchutil.h"
#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "kwicdoc.h"

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::SetActiveTarget(new wxLogStderr);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);

    const int target = argc > 1 ? std::atoi(argv[1]) : 700000;
    MyFrameCore frame;
    frame.referencesFont.faceName = "Courier New";
    frame.currentProject.font = std::make_shared<FontDesc>();
    frame.currentProject.font->faceName = "DejaVu Sans";
    frame.maxReferenceWidth = 12;
    frame.workingOptions.Context = 60;
    frame.workingOptions.Bold = true;
    core.config.CitRefs = true;
    core.config.RefSep = ", ";

    const wxString folder = core.TempFolder();
    std::printf("%10s %8s %10s %10s %10s %10s %10s %10s\n", "citations", "build s", "page s",
                "html s", "rtf s", "txt s", "xml s", "wc -w s");
    for (int citations : {target / 4, target / 2, target}) {
        auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<wxXmlDocument> doc = MakeKwicDocument(citations, 100);
        const double build = benchutil::Seconds(t0);

        const wxString page = folder + "/bench-page.htm";
        t0 = std::chrono::steady_clock::now();
        if (!frame.DoConcordanceXmlViewSaveHtml(doc.get(), "Kwic", true, page, 1.0f, 0, "KEYS"))
            std::fprintf(stderr, "page not written\n");
        const double pageTime = benchutil::Seconds(t0);

        double times[4];
        double megabytes[4];
        const char* ext[4] = {"htm", "rtf", "txt", "xml"};
        for (int f = 0; f < 4; ++f) {
            const wxString path = folder + "/bench-out." + ext[f];
            t0 = std::chrono::steady_clock::now();
            bool ok = false;
            switch (f) {
            case 0: ok = frame.DoConcordanceXmlSaveHtml(doc.get(), "Kwic", true, path, 0, "KEYS"); break;
            case 1: ok = frame.DoConcordanceXmlSaveRtf(doc.get(), "Kwic", true, path); break;
            case 2: ok = frame.DoConcordanceXmlSaveText(doc.get(), "Kwic", true, path); break;
            case 3: ok = frame.DoConcordanceXmlSaveXml(doc.get(), "Kwic", true, path); break;
            }
            times[f] = benchutil::Seconds(t0);
            megabytes[f] = wxFileName::GetSize(path).ToDouble() / 1e6;
            if (!ok)
                std::fprintf(stderr, "%s not written\n", ext[f]);
        }
        const std::string wc =
            "wc -w < " + std::string((folder + "/bench-out.htm").utf8_str()) + " > /dev/null";
        t0 = std::chrono::steady_clock::now();
        if (std::system(wc.c_str()) != 0)
            std::fprintf(stderr, "wc failed\n");
        const double wcTime = benchutil::Seconds(t0);

        std::printf("%10d %8.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f\n", citations, build,
                    pageTime, times[0], times[1], times[2], times[3], wcTime);
        std::printf("%10s %8s %10s %10.1f %10.1f %10.1f %10.1f   MB\n", "", "", "", megabytes[0],
                    megabytes[1], megabytes[2], megabytes[3]);
        std::printf("%10s %8s %10s %10.2f %10.2f %10.2f %10.2f   ratio to the page writer\n", "",
                    "", "", times[0] / pageTime, times[1] / pageTime, times[2] / pageTime,
                    times[3] / pageTime);
        std::printf("%10s %8s %10s %10.2f %10.2f %10.2f %10.2f   ratio to wc -w of the HTML file\n",
                    "", "", "", times[0] / wcTime, times[1] / wcTime, times[2] / wcTime,
                    times[3] / wcTime);
        wxRemoveFile(page);
        for (const char* e : ext)
            wxRemoveFile(folder + "/bench-out." + e);
    }
    std::printf("peak memory %.0f MB\n", benchutil::PeakKiB() / 1024.0);
    core.ExitCore();
    return 0;
}
