// Times a concordance run from the Kwic (or Line) button to the shown page
// on the real main window (needs a display), over a generated text whose
// every line holds the key once, and splits the time into its steps: the
// builder, the page writer, reading the page, the HTML window's own load
// and the zoom re-applied to the window.
//
//   DISPLAY=:91 run_bench [citations]    (default 50000)
//   DISPLAY=:91 run_bench 3000 hold ZOOM  keeps the window of a KWIC run of
//                                         that size shown for 8 seconds
#include <wx/wx.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/html/htmlwin.h>
#include <wx/stopwatch.h>
#include <wx/xml/xml.h>

#include <cstdio>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"

namespace {

void Run(MyFrame& f, bool kwic, long n)
{
    wxStopWatch sw;
    if (kwic)
        f.DoOnKwic();
    else
        f.DoOnLine();
    const long total = sw.Time();

    // The same document through the view's steps one by one.
    Tvl5App& app = wxGetApp();
    const wxString page = app.CreateTempFileWithExtension("bench", "htm");
    sw.Start();
    f.DoConcordanceXmlViewSaveHtml(f.resultDocument, kwic ? "Kwic" : "Line", app.config.OccFreq,
                                   page, f.zoomFactor, 0, "Keys");
    const long writeMs = sw.Time();
    sw.Start();
    wxFFile file(page, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    file.Close();
    const long readMs = sw.Time();
    sw.Start();
    f.concordanceView->SetPage(text);
    const long loadMs = sw.Time();
    sw.Start();
    f.ApplyZoomToMainWindow();
    const long zoomMs = sw.Time();
    wxRemoveFile(page);
    std::printf("%-5s %8ld %8s %9ld %8ld %8ld %8ld %8ld %8ld\n", kwic ? "kwic" : "line", n,
                f.concordanceStatus->GetLabel().utf8_str().data(), total,
                total - writeMs - readMs - loadMs - zoomMs, writeMs, readMs, loadMs, zoomMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new Tvl5App);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no X display?\n");
        return 1;
    }
    Tvl5App& app = wxGetApp();
    app.initLanguageSupport();
    app.configStore = wxConfigBase::Get();
    long target = 50000;
    if (argc > 1)
        wxString(argv[1]).ToLong(&target);

    MyFrame* f = app.CreateMainWindow();
    f->Show();
    const bool hold = argc > 2 && wxString(argv[2]) == "hold";
    if (hold && argc > 3) {
        long zoom = 0;
        wxString(argv[3]).ToLong(&zoom);
        f->zoomSlider->SetValue(static_cast<int>(zoom));
        f->myslider(static_cast<int32_t>(zoom));
    }
    std::printf("%-5s %8s %8s %9s %8s %8s %8s %8s %8s\n", "run", "lines", "status", "total ms",
                "build", "write", "read", "load", "zoom");
    for (long n : {target / 8, target / 4, target / 2, target}) {
        if (hold)
            n = target;
        const wxString path = app.CreateTempFileWithExtension("benchtext", "txt");
        {
            wxFFile out(path, "wb");
            for (long k = 0; k < n; ++k)
                out.Write(wxString::Format("some words before the key and %ld words after\n", k));
        }
        project& p = f->currentProject;
        p = project();
        p.urlCount = 1;
        p.urlList.Add(path);
        p.urlEncodings.Add("UTF8");
        p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        p.smaller = "abcdefghijklmnopqrstuvwxyz";
        p.codings = wxString('1', 26);
        p.refsUsed[static_cast<int>('L')] = 1;
        p.font = std::make_shared<FontDesc>();
        p.font->faceName = "DejaVu Sans";
        f->Create_code_tablesKPM(p);
        f->referenceCodesText->SetValue("L");
        f->mainPanel->Enable();
        f->keyText->SetValue("key");
        f->wordRadio->SetValue(true);
        f->indexRadio->SetValue(false);
        f->concordanceRadio->SetValue(true);
        Run(*f, true, n);
        if (hold && getenv("RUN_BENCH_DUMP")) {
            wxXmlNode* w = f->resultDocument->GetRoot()->GetChildren();
            for (wxXmlNode* c = w ? w->GetChildren() : nullptr; c; c = c->GetNext())
                std::printf("%s=[%s]\n", (const char*)c->GetName().utf8_str(),
                            (const char*)c->GetNodeContent().utf8_str());
            std::printf("context %lld\n", (long long)f->workingOptions.Context);
        }
        if (hold) {
            wxStopWatch sw;
            while (sw.Time() < 8000)
                wxYield();
            wxRemoveFile(path);
            break;
        }
        Run(*f, false, n);
        wxRemoveFile(path);
    }
    f->Close(true);
    app.OnExit();
    wxEntryCleanup();
    return 0;
}
