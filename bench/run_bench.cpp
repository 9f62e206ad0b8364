// Times a concordance run from the Kwic (or Line) button to the shown first
// page on the real main window (needs a display), over a generated text
// whose every line holds the key once, and then turns to the last, the
// middle and the first page of the view.
//
//   DISPLAY=:91 run_bench [citations]    (default 50000)
//   DISPLAY=:91 run_bench 3000 hold ZOOM  keeps the window of a KWIC run of
//                                         that size shown for 8 seconds
//   DISPLAY=:91 run_bench --text=PATH [KEY]  KWIC and line runs of KEY
//                                         (default "the") over a given UTF-8
//                                         text read as the window reads a text
//                                         by default, beside ptx on it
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
#include "benchtexts.h"

namespace {

// Returns the run's milliseconds from the button to the shown first page.
long Run(MyFrame& f, bool kwic, long n)
{
    wxStopWatch sw;
    if (kwic)
        f.DoOnKwic();
    else
        f.DoOnLine();
    const long total = sw.Time();

    // Turning pages of the view: to the last, to the middle, back to the first.
    const CitationStore* compact = f.CompactResultOf(f.resultDocument);
    const size_t pages = compact ? MyFrameCore::ResultPageCount(compact->CitationCount()) : 1;
    long turns[3] = {0, 0, 0};
    const size_t targets[3] = {pages - 1, pages / 2, 0};
    for (int k = 0; k < 3; ++k) {
        sw.Start();
        f.ShowResultPage(targets[k]);
        wxYield();
        turns[k] = sw.Time();
    }
    std::printf("%-5s %8ld %8s %9ld %8zu %8ld %8ld %8ld\n", kwic ? "kwic" : "line", n,
                f.concordanceStatus->GetLabel().utf8_str().data(), total, pages, turns[0],
                turns[1], turns[2]);
    std::fflush(stdout);
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    const wxString given = benchtexts::TextOption(argc, argv);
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
    if (!given.empty()) {
        const wxString key = argc > 1 ? wxString::FromUTF8(argv[1]) : wxString("the");
        project& p = f->currentProject;
        p = project();
        p.font = std::make_shared<FontDesc>();
        p.font->faceName = "DejaVu Sans";
        if (!benchtexts::TextProject(*f, given)) {
            std::fprintf(stderr, "no English scanner\n");
            return 1;
        }
        p.refsUsed[static_cast<int>('L')] = 1;
        f->referenceCodesText->SetValue("L");
        f->mainPanel->Enable();
        f->keyText->SetValue(key);
        f->wordRadio->SetValue(true);
        f->indexRadio->SetValue(false);
        f->concordanceRadio->SetValue(true);
        const wxString only = app.CreateTempFileWithExtension("benchkey", "txt");
        {
            wxFFile out(only, "wb");
            out.Write(key + "\n");
        }
        std::printf("%-5s %8s %8s %9s %8s %8s %8s %8s\n", "run", "", "status", "total ms",
                    "pages", "last ms", "middle", "first");
        for (bool kwic : {true, false}) {
            const double ptx = benchtexts::PtxSeconds(given, only);
            const double ours = Run(*f, kwic, 0) / 1000.0;
            std::printf("      ptx %.3f s, ratio %.2f\n", ptx, ptx > 0 ? ours / ptx : 0.0);
        }
        wxRemoveFile(only);
        f->Close(true);
        app.OnExit();
        wxEntryCleanup();
        return 0;
    }
    const bool hold = argc > 2 && wxString(argv[2]) == "hold";
    if (hold && argc > 3) {
        long zoom = 0;
        wxString(argv[3]).ToLong(&zoom);
        f->zoomSlider->SetValue(static_cast<int>(zoom));
        f->myslider(static_cast<int32_t>(zoom));
    }
    std::printf("%-5s %8s %8s %9s %8s %8s %8s %8s\n", "run", "lines", "status", "total ms",
                "pages", "last ms", "middle", "first");
    for (long n : {target / 8, target / 4, target / 2, target}) {
        if (hold)
            n = target;
        const wxString path = app.CreateTempFileWithExtension("benchtext", "txt");
        {
            wxFFile out(path, "wb");
            // Left contexts of letters of many widths.
            static const char* const starts[] = {"some words", "WWW MMM wide", "illicit lilt",
                                                 "many more of them"};
            for (long k = 0; k < n; ++k)
                out.Write(wxString::Format("%s before the key and %ld words after\n",
                                           starts[k % 4], k));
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
