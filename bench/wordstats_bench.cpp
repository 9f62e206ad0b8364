// Vocabulary build throughput over the English alphabet of the shipped
// alphabet file: a generated running text (about a million words drawn from
// a skewed vocabulary) and a word list sorted by word (every word distinct,
// arriving in key order), each read by the vocabulary builder; and the same
// running text through the concordance symbol stream. Prints words per
// second and the allocations per word.
//
//   wordstats_bench [running-words [list-words [word-list-running-words]]]
//   wordstats_bench --text=PATH     the word-list step alone, over a given
//                                   UTF-8 text read as the window reads a
//                                   text by default
//
// The word-list step (wordlist_step.h) runs last, over its own text of ten
// million words unless told otherwise (0 leaves it out).
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/myframecore.h"
#include "core/tvl5core.h"

#include "alloccount.h"
#include "benchtexts.h"
#include "wordlist_step.h"

namespace {

std::string RandomWord(std::mt19937& rng)
{
    static const char letters[] = "etaoinshrdlcumwfgypbvkjxqz";
    std::uniform_int_distribution<int> len(2, 9);
    std::geometric_distribution<int> letter(0.12);
    std::string w;
    const int n = len(rng);
    for (int i = 0; i < n; ++i)
        w += letters[std::min(letter(rng), 25)];
    return w;
}

bool Write(const wxString& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.utf8_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

struct Run {
    double seconds;
    int64_t words, distinct;
    size_t allocations;
};

Run Build(MyFrameCore& frame, const wxString& path)
{
    project& p = frame.currentProject;
    p.urlList.clear();
    p.urlEncodings.clear();
    p.urlList.Add(path);
    p.urlEncodings.Add("UTF8");
    p.urlCount = 1;
    const size_t before = g_allocations;
    wxStopWatch sw;
    frame.GetVocabulary(p);
    const double secs = sw.TimeInMicro().ToDouble() / 1e6;
    return Run{secs, p.wordCount, p.vocabCount, g_allocations - before};
}

} // namespace

int main(int argc, char** argv)
{
    const wxString given = benchtexts::TextOption(argc, argv);
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::SetActiveTarget(new wxLogStderr);
    Tvl5AppCore core;
    if (!given.empty()) {
        MyFrameCore frame;
        if (!benchtexts::TextProject(frame, given)) {
            std::fprintf(stderr, "no English scanner\n");
            return 1;
        }
        return wordlistbench::WordListStep(frame, 0, given);
    }
    const long running = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long listed = argc > 2 ? std::atol(argv[2]) : 149000;

    MyFrameCore frame;
    project& p = frame.currentProject;
    if (!benchtexts::EnglishScheme(frame)) {
        std::fprintf(stderr, "alphabet English not found\n");
        return 1;
    }

    // A running text: words drawn from 60,000 forms with a skewed choice,
    // some capitalised, twelve words a line, an "L" reference every 50 lines.
    std::mt19937 rng(4711);
    std::vector<std::string> forms;
    for (int k = 0; k < 60000; ++k)
        forms.push_back(RandomWord(rng));
    std::string text;
    std::geometric_distribution<int> pick(0.0005);
    for (long w = 0; w < running; ++w) {
        if (w % 600 == 0)
            text += "<L " + std::to_string(w / 12 + 1) + "> ";
        std::string word = forms[std::min<size_t>(pick(rng), forms.size() - 1)];
        if (w % 9 == 0)
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        text += word;
        text += w % 12 == 11 ? (w % 5 == 0 ? ".\n" : "\n") : (w % 7 == 0 ? ", " : " ");
    }
    const wxString runningPath = wxFileName::CreateTempFileName("tvlvocab");
    // A sorted word list: distinct words, one a line, in key order.
    std::vector<std::string> list;
    for (long k = 0; k < listed; ++k) {
        std::string s;
        for (long n = k; ; n = n / 26 - 1) {
            s.insert(s.begin(), static_cast<char>('a' + n % 26));
            if (n < 26)
                break;
        }
        list.push_back(s);
    }
    std::sort(list.begin(), list.end());
    std::string sorted;
    for (const std::string& s : list)
        sorted += s + "\n";
    const wxString sortedPath = wxFileName::CreateTempFileName("tvlvocab");
    if (!Write(runningPath, text) || !Write(sortedPath, sorted)) {
        std::fprintf(stderr, "cannot write the texts\n");
        return 1;
    }

    const Run a = Build(frame, runningPath);
    std::printf("running text: %lld words, %lld distinct: %.3f s, %.2f M words/s, "
                "%.2f allocations per word\n",
                static_cast<long long>(a.words), static_cast<long long>(a.distinct), a.seconds,
                a.words / a.seconds / 1e6, static_cast<double>(a.allocations) / a.words);
    const Run b = Build(frame, sortedPath);
    std::printf("sorted list:  %lld words, %lld distinct: %.3f s, %.2f M words/s, "
                "%.2f allocations per word\n",
                static_cast<long long>(b.words), static_cast<long long>(b.distinct), b.seconds,
                b.words / b.seconds / 1e6, static_cast<double>(b.allocations) / b.words);

    // The same running text through the concordance symbol stream.
    frame.Create_code_tablesKPM(p);
    frame.LoadScannerProgram();
    frame.fileIndex = 0;
    frame.inComment = false;
    frame.logicalLineNumber = 1;
    frame.logicalLineHasWord = true;
    frame.positionNumber = 1;
    frame.referencePattern = "L";
    frame.referencePatternLength = 1;
    p.urlList[0] = runningPath;
    if (frame.scanner.KPMopen(runningPath, 0, "UTF8"))
        return 1;
    frame.scanner.KPMlinein();
    frame.lineCount = 0;
    frame.lineNumberBase = -1;
    frame.symbolLine = -1;
    frame.KPMscan();
    frame.symbolCode = 0;
    frame.MakeReference(1, frame.currentReferences, frame.symbolReference,
                        frame.referenceMatchesFilter, frame.symbolLine, frame.symbolFileIndex);
    int64_t symbols = 0, words = 0;
    const size_t before = g_allocations;
    wxStopWatch sw;
    while (frame.symbolCode != CODE_FINAL_EOF) {
        frame.GetSymbolConc(frame.symbolText, frame.symbolCode, frame.symbolRank,
                            frame.symbolFileIndex, frame.symbolLine, frame.symbolReference);
        ++symbols;
        words += IsWordCode(frame.symbolCode);
    }
    const double secs = sw.TimeInMicro().ToDouble() / 1e6;
    std::printf("symbol stream: %lld symbols (%lld in words): %.3f s, %.2f M symbols/s, "
                "%.3f allocations per symbol\n",
                static_cast<long long>(symbols), static_cast<long long>(words), secs,
                symbols / secs / 1e6, static_cast<double>(g_allocations - before) / symbols);
    wxRemoveFile(runningPath);
    wxRemoveFile(sortedPath);

    const long wordListRunning = argc > 3 ? std::atol(argv[3]) : 10000000;
    if (wordListRunning > 0)
        return wordlistbench::WordListStep(frame, wordListRunning);
    return 0;
}
