// Figures for the text view's processed-text fill: every symbol of every
// text passes through the symbol stream and the ring, though only the
// first lines of each text are shown. Compared with `wc -w` over the same
// files in the same run.
// Usage: textview_bench [million-words [texts]] (default 10 million, 10 texts)
//        textview_bench --text=PATH   a given UTF-8 text, read as the window
//                                     reads it by default
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "benchtexts.h"
#include "benchutil.h"

int main(int argc, char** argv)
{
    const wxString given = benchtexts::TextOption(argc, argv);
    wxInitializer init;
    wxLog::EnableLogging(false);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    int64_t words = (argc > 1 ? std::atoll(argv[1]) : 10) * 1000000LL;
    int texts = argc > 2 ? std::atoi(argv[2]) : 10;

    MyFrameCore frame;
    project& p = frame.currentProject;
    std::string files;
    if (!benchtexts::GivenOrGeneratedTexts(frame, given, core.TempFolder(), "textview_bench", words,
                                           texts, files))
        return 1;
    p.refMaxLength[static_cast<unsigned char>('L')] = 8;

    const auto t0 = std::chrono::steady_clock::now();
    wxString html, list;
    frame.fillviewtextOLD(1000, html, list, 0, "L");
    const double s = benchutil::Seconds(t0);

    const auto t1 = std::chrono::steady_clock::now();
    const std::string wc = "wc -w" + files + " > /dev/null";
    if (std::system(wc.c_str()) != 0)
        std::fprintf(stderr, "wc failed\n");
    const double w = benchutil::Seconds(t1);
    std::printf("processed-text view over %lld words in %d texts (1000 lines each shown): "
                "%.2f s, %.2f M words/s, page %zu characters; wc -w %.2f s; ratio %.1f; "
                "peak %ld KiB\n",
                static_cast<long long>(words), texts, s, words / s / 1e6, html.length(), w, s / w,
                benchutil::PeakKiB());
    return 0;
}
