// Figures for the collocations: over a generated text, the vocabulary build,
// phase 1 (the position file) and phase 2 (the pairs of every vocabulary
// word within 5 words on either side), each with its time and the peak
// memory it reached, beside `wc -w` over the same file.
// Usage: collocations_bench [million-words [left right]]   (default 10, 5 5)
//        collocations_bench --text=PATH [0 [left right]]   a given UTF-8 text,
//                                                          read as the window
//                                                          reads it by default
#include <wx/app.h>
#include <wx/filefn.h>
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
#include <vector>

#include "benchtexts.h"
#include "benchutil.h"

namespace {

using benchutil::PeakKiB;
using benchutil::Seconds;

// A text of `words` words from a vocabulary of 50,000 with a skewed choice
// (about 1 in 16 is "the"), ten a line.
void WriteText(const wxString& path, int64_t words)
{
    std::mt19937 rng(11);
    std::vector<std::string> vocabulary(1, "the");
    std::uniform_int_distribution<int> len(2, 9), letter(0, 25);
    for (int k = 1; k < 50000; ++k) {
        std::string w;
        for (int n = len(rng); n > 0; --n)
            w.push_back(static_cast<char>('a' + letter(rng)));
        vocabulary.push_back(w);
    }
    std::geometric_distribution<int> pick(0.0009);
    std::ofstream out(path.utf8_string(), std::ios::binary);
    std::string line;
    for (int64_t n = 0; n < words; ++n) {
        line += vocabulary[rng() % 16 == 0 ? 0 : 1 + pick(rng) % 49999];
        if (n % 10 == 9) {
            line += "\n";
            out << line;
            line.clear();
        } else {
            line += ' ';
        }
    }
    out << line << "\n";
}

// Starts a new peak of the resident memory (Linux); false when it cannot.
bool ResetPeak()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv)
{
    const wxString given = benchtexts::TextOption(argc, argv);
    wxInitializer init;
    wxLog::EnableLogging(false);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    const int64_t words = (argc > 1 ? std::atoll(argv[1]) : 10) * 1000000LL;
    const int left = argc > 3 ? std::atoi(argv[2]) : 5;
    const int right = argc > 3 ? std::atoi(argv[3]) : 5;

    const wxString path = given.empty() ? core.TempFolder() + "/collocations_bench.txt" : given;
    if (given.empty())
        WriteText(path, words);

    const double wcSeconds = benchtexts::WcSeconds(path);
    if (wcSeconds < 0)
        std::fprintf(stderr, "wc failed\n");

    MyFrameCore frame;
    project& p = frame.currentProject;
    if (given.empty()) {
        p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        p.smaller = "abcdefghijklmnopqrstuvwxyz";
        p.codings = wxString('1', 26);
        p.eol = "/";
        p.urlList.Add(path);
        p.urlEncodings.Add("UTF8");
        p.urlCount = 1;
    } else if (!benchtexts::TextProject(frame, path)) {
        std::fprintf(stderr, "no English scanner\n");
        return 1;
    }

    const bool peaks = ResetPeak();
    auto t0 = std::chrono::steady_clock::now();
    frame.GetVocabulary(p);
    const double vocabSeconds = Seconds(t0);
    const long vocabPeak = PeakKiB();

    const wxString file = core.CreateTempFile("7tvl");
    ResetPeak();
    t0 = std::chrono::steady_clock::now();
    int64_t positions = 0;
    frame.MakeCollocationsFile(p, file, positions);
    const double phase1 = Seconds(t0);
    const long phase1Peak = PeakKiB();

    ResetPeak();
    t0 = std::chrono::steady_clock::now();
    frame.FindCollocations(p, file, positions, left, right, p.vocabularyWords, p.vocabularyIndex);
    const double phase2 = Seconds(t0);
    const long phase2Peak = PeakKiB();

    std::printf("text: %lld words, vocabulary %lld, positions %lld, spans %d/%d\n",
                static_cast<long long>(p.wordCount), static_cast<long long>(p.vocabCount),
                static_cast<long long>(positions), left, right);
    std::printf("wc -w:            %8.2f s\n", wcSeconds);
    std::printf("vocabulary build: %8.2f s  (%.1f x wc)  peak %ld KiB\n", vocabSeconds,
                vocabSeconds / wcSeconds, vocabPeak);
    std::printf("phase 1 (file):   %8.2f s  (%.2f x vocabulary)  peak %ld KiB\n", phase1,
                phase1 / vocabSeconds, phase1Peak);
    std::printf("phase 2 (pairs):  %8.2f s  (%.2f x vocabulary)  peak %ld KiB, %zu pairs, "
                "%.1f ns per window position\n",
                phase2, phase2 / vocabSeconds, phase2Peak, frame.collocationNodes.size(),
                phase2 * 1e9 / (static_cast<double>(positions) * (left + right)));
    std::printf("both phases:      %8.2f s  (%.2f x vocabulary)\n", phase1 + phase2,
                (phase1 + phase2) / vocabSeconds);
    std::printf("ratio to wc -w:   %8.2f (vocabulary and both phases)\n",
                (vocabSeconds + phase1 + phase2) / wcSeconds);
    if (!peaks)
        std::printf("(peaks are of the whole process: the peak could not be reset)\n");
    wxRemoveFile(file);
    if (given.empty())
        wxRemoveFile(path);
    return 0;
}
