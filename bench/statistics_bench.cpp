// The statistics document over many word frequencies (a skewed curve, as a
// corpus gives, shuffled), against `sort -n | uniq -c` on the same numbers
// in the same run: both find the frequency classes by one sort.
//
//   statistics_bench [words]      (default 1000000)
//   statistics_bench --text=PATH  the frequencies of a given UTF-8 text's
//                                 vocabulary (read as the window reads a text
//                                 by default; its build put beside wc -w)
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "benchtexts.h"
#include "benchutil.h"
#include "core/myframecore.h"
#include "core/tvl5core.h"

int main(int argc, char** argv)
{
    const wxString given = benchtexts::TextOption(argc, argv);
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::SetActiveTarget(new wxLogStderr);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    long n = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;
    MyFrameCore frame;

    Int64Array freqs;
    int64_t tokens = 0;
    if (given.empty()) {
        // Frequency of the word of rank r: about 10 million / r, at least 1.
        freqs.resize(static_cast<size_t>(n));
        for (long r = 0; r < n; ++r) {
            freqs[static_cast<size_t>(r)] = std::max<int64_t>(1, 10000000 / (r + 1));
            tokens += freqs[static_cast<size_t>(r)];
        }
        std::mt19937_64 rng(4711);
        std::shuffle(freqs.begin(), freqs.end(), rng);
    } else {
        if (!benchtexts::TextProject(frame, given)) {
            std::fprintf(stderr, "no English scanner\n");
            return 1;
        }
        const double wc = benchtexts::WcSeconds(given);
        const auto t0 = std::chrono::steady_clock::now();
        frame.GetVocabulary(frame.currentProject);
        const double vocab = benchutil::Seconds(t0);
        freqs = frame.currentProject.vocabularyFreqs;
        n = static_cast<long>(freqs.size());
        tokens = frame.currentProject.wordCount;
        std::printf("vocabulary of %s: %.3f s; wc -w %.3f s; ratio %.2f\n",
                    static_cast<const char*>(given.utf8_str()), vocab, wc,
                    wc > 0 ? vocab / wc : 0.0);
    }

    const wxString numbers = wxFileName::CreateTempFileName("tvlstats");
    {
        std::ofstream out(numbers.fn_str());
        for (int64_t f : freqs)
            out << f << '\n';
    }

    frame.currentProject.vocabCount = n;
    frame.currentProject.wordCount = tokens;
    auto t0 = std::chrono::steady_clock::now();
    frame.DoStatistics(freqs, MyFrameCore::StatisticsBasis::Vocabulary);
    const double ours = benchutil::Seconds(t0);

    const std::string command =
        "sort -n '" + std::string(numbers.fn_str()) + "' | uniq -c > /dev/null";
    t0 = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const double theirs = benchutil::Seconds(t0);
    wxRemoveFile(numbers);

    std::printf("words %ld, tokens %lld, profile rows %zu\n", n, static_cast<long long>(tokens),
                static_cast<size_t>(frame.statisticsProfileText.Freq('\n') - 2));
    std::printf("statistics document and pages: %.3f s\n", ours);
    std::printf("sort -n | uniq -c:             %.3f s (rc %d)\n", theirs, rc);
    std::printf("ratio: %.2f\n", theirs > 0 ? ours / theirs : 0.0);
    std::printf("peak memory: %ld KiB\n", benchutil::PeakKiB());
    return 0;
}
