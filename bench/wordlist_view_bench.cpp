// Times the Word List command on the real main window (needs a display),
// from the button's handler to the shown page, over a generated vocabulary
// of growing size, and splits it into its steps: the document, the page
// writer, the HTML window's load (read and parse included) and the zoom
// re-applied to the window.
//
//   DISPLAY=:91 wordlist_view_bench [types]    (default 100000)
#include <wx/wx.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/stopwatch.h>
#include <wx/xml/xml.h>

#include <cstdio>

#include "app/myframe.h"
#include "app/tvl5.h"
#include "wordlistdoc.h"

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
    long target = 100000;
    if (argc > 1)
        wxString(argv[1]).ToLong(&target);

    MyFrame* f = app.CreateMainWindow();
    f->Show();
    f->mainPanel->Enable();
    project& p = f->currentProject;
    p.font = std::make_shared<FontDesc>();
    p.font->faceName = "DejaVu Sans";
    p.maxWordWidth = 9;
    std::printf("%8s %-22s %9s %8s %8s %8s %8s\n", "types", "layout", "total ms", "document",
                "write", "load", "zoom");
    for (long n : {target / 8, target / 4, target / 2, target}) {
        const wordlistbench::Vocabulary v = wordlistbench::MakeVocabulary(n);
        p.vocabularyWords = v.words;
        p.vocabularyFreqs = v.counts;
        p.vocabularyIndex = v.numbers;
        for (int layout = 0; layout < 4; ++layout) {
            f->wordListLayoutCombo->SetSelection(layout);
            wxStopWatch sw;
            f->DoOnWordList();
            const long total = sw.Time();

            // The same steps one by one.
            sw.Start();
            f->DoWordList(v.words, v.counts, v.numbers);
            const long documentMs = sw.Time();
            const wxString page = app.CreateTempFileWithExtension("bench", "htm");
            sw.Start();
            f->DoWordListXmlSaveHtml(f->wordListDocument, f->wordListLayoutCombo->GetValue(), true,
                                     page, false);
            const long writeMs = sw.Time();
            sw.Start();
            f->ShowPageFile(ResultTab::WordList, page, "DejaVu Sans", "DejaVu Sans Mono", true);
            const long loadMs = sw.Time();
            wxRemoveFile(page);
            sw.Start();
            f->ApplyZoomToMainWindow();
            const long zoomMs = sw.Time();
            std::printf("%8ld %-22s %9ld %8ld %8ld %8ld %8ld\n", static_cast<long>(v.words.size()),
                        f->wordListLayoutCombo->GetValue().utf8_str().data(), total, documentMs,
                        writeMs, loadMs, zoomMs);
            std::fflush(stdout);
        }
    }
    f->Close(true);
    app.OnExit();
    wxEntryCleanup();
    return 0;
}
