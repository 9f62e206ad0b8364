// Times loading a result page into the toolkit's HTML window (needs a
// display): the same synthetic KWIC concordance as page_bench, once with
// 100 citations per headword and once with all citations under one
// headword, to show how the load grows with rows and with table size.
//
//   DISPLAY=:91 view_load_bench [citations]    (default 50000)
#include <wx/wx.h>
#include <wx/html/htmlwin.h>
#include <wx/stopwatch.h>
#include <wx/sysopt.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <memory>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "kwicdoc.h"

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
        Tvl5AppCore core;
        core.InitCore(this);
        core.config.CitRefs = true;
        MyFrameCore frame;
        frame.referencesFont.faceName = "DejaVu Sans Mono";
        frame.currentProject.font = std::make_shared<FontDesc>();
        frame.currentProject.font->faceName = "DejaVu Sans";
        frame.maxReferenceWidth = 12;
        frame.workingOptions.Context = 60;

        wxFrame* top = new wxFrame(nullptr, wxID_ANY, "view load bench", wxDefaultPosition,
                                   wxSize(930, 540));
        wxHtmlWindow* view = new wxHtmlWindow(top);
        top->Show();

        long target = 50000;
        if (argc > 1)
            wxString(argv[1]).ToLong(&target);
        std::printf("%10s %10s %10s %10s\n", "citations", "per word", "write ms", "load ms");
        for (int perWord : {100, 1 << 30}) {
            for (long n : {target / 8, target / 4, target / 2, target}) {
                std::unique_ptr<wxXmlDocument> doc =
                    MakeKwicDocument(static_cast<int>(n), perWord);
                const wxString page = core.CreateTempFileWithExtension("bench", "htm");
                wxStopWatch sw;
                frame.DoConcordanceXmlViewSaveHtml(doc.get(), "Kwic", true, page, 1.0f, 0, "Keys");
                const long writeMs = sw.Time();
                view->SetPage(wxString());
                sw.Start();
                view->LoadFile(wxFileName(page));
                const long loadMs = sw.Time();
                wxRemoveFile(page);
                std::printf("%10ld %10s %10ld %10ld\n", n, perWord > 100000 ? "all" : "100",
                            writeMs, loadMs);
                std::fflush(stdout);
            }
        }
        top->Destroy();
        core.ExitCore();
        return false;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
