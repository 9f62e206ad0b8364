// Times the Word List command on the real main window (needs a display),
// from the button's handler to the shown page, over a generated vocabulary
// of growing size, and splits it into its steps: the document, the first
// page of the view (written, loaded into the HTML window, read and parse
// included), the last page, and the zoom re-applied to the window. Then,
// for the largest size, what a page of the whole list would cost: the page
// writer and the window's load of every word at once.
//
//   DISPLAY=:91 wordlist_view_bench [types]    (default 150000)
//   DISPLAY=:91 wordlist_view_bench --text=PATH  the vocabulary of a given
//                                   UTF-8 text, read as the window reads a
//                                   text by default; the Word List command
//                                   is put beside `wc -w` over the text
#include <wx/wx.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/stopwatch.h>
#include <wx/xml/xml.h>

#include <cstdio>

#include "app/myframe.h"
#include "benchtexts.h"
#include "benchutil.h"
#include "app/tvl5.h"
#include "wordlistdoc.h"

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
    long target = 150000;
    if (argc > 1)
        wxString(argv[1]).ToLong(&target);

    MyFrame* f = app.CreateMainWindow();
    f->Show();
    f->mainPanel->Enable();
    project& p = f->currentProject;
    p.font = std::make_shared<FontDesc>();
    p.font->faceName = "DejaVu Sans";
    p.maxWordWidth = 9;
    double wcSeconds = 0;
    if (!given.empty()) {
        if (!benchtexts::TextProject(*f, given)) {
            std::fprintf(stderr, "no English scanner\n");
            return 1;
        }
        wcSeconds = benchtexts::WcSeconds(given);
        // The window settles first, as it has when a user asks for a build.
        for (wxStopWatch settle; settle.Time() < 1000;)
            wxYield();
        wxStopWatch vocab;
        f->GetVocabulary(p);
        std::printf("vocabulary of %s: %lld types, %lld words, %ld ms; wc -w %.0f ms\n",
                    static_cast<const char*>(given.utf8_str()),
                    static_cast<long long>(p.vocabCount), static_cast<long long>(p.wordCount),
                    vocab.Time(), wcSeconds * 1000);
        target = static_cast<long>(p.vocabCount);
    }
    std::printf("%8s %-22s %9s %8s %8s %8s %8s %6s %8s\n", "types", "layout", "total ms",
                "document", "page 1", "last", "zoom", "pages", "x wc -w");
    for (long n : {target / 3, target}) {
        if (!given.empty() && n != target)
            continue; // a given text has the one vocabulary
        wordlistbench::Vocabulary v;
        if (given.empty()) {
            v = wordlistbench::MakeVocabulary(n);
            p.vocabularyWords = v.words;
            p.vocabularyFreqs = v.counts;
            p.vocabularyIndex = v.numbers;
        } else {
            v.words = p.vocabularyWords;
            v.counts = p.vocabularyFreqs;
            v.numbers = p.vocabularyIndex;
        }
        for (int layout = 0; layout < 4; ++layout) {
            f->wordListLayoutCombo->SetSelection(layout);
            wxStopWatch sw;
            f->DoOnWordList();
            const long total = sw.Time();

            // The same steps one by one.
            sw.Start();
            f->DoWordList(v.words, v.counts, v.numbers);
            const long documentMs = sw.Time();
            sw.Start();
            f->ShowWordListPage(0);
            const long firstMs = sw.Time();
            const size_t pages = f->WordListPageCount();
            sw.Start();
            f->ShowWordListPage(pages - 1);
            const long lastMs = sw.Time();
            sw.Start();
            f->ApplyZoomToMainWindow();
            const long zoomMs = sw.Time();
            char ratio[32] = "";
            if (wcSeconds > 0)
                std::snprintf(ratio, sizeof ratio, "%.2f", total / 1000.0 / wcSeconds);
            std::printf("%8ld %-22s %9ld %8ld %8ld %8ld %8ld %6zu %8s\n",
                        static_cast<long>(v.words.size()),
                        f->wordListLayoutCombo->GetValue().utf8_str().data(), total, documentMs,
                        firstMs, lastMs, zoomMs, pages, ratio);
            std::fflush(stdout);
        }
    }
    std::printf("peak memory of the paged view %.0f MB\n", benchutil::PeakKiB() / 1024.0);
    // The whole list on one page, for comparison (one column).
    f->wordListLayoutCombo->SetSelection(3);
    f->DoOnWordList();
    const wxString page = app.CreateTempFileWithExtension("bench", "htm");
    wxStopWatch sw;
    f->DoWordListXmlSaveHtml(f->wordListDocument, f->wordListLayoutCombo->GetValue(), true, page,
                             false);
    const long writeMs = sw.Time();
    sw.Start();
    f->ShowPageFile(ResultTab::WordList, page, "DejaVu Sans", "DejaVu Sans Mono", true);
    const long loadMs = sw.Time();
    wxRemoveFile(page);
    std::printf("the whole list of %ld words on one page: written %ld ms, loaded %ld ms\n", target,
                writeMs, loadMs);
    f->Close(true);
    app.OnExit();
    wxEntryCleanup();
    return 0;
}
