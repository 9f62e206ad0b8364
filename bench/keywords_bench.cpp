// Importing a key-word list and applying a stop list: a 100,000-word list
// against a 150,000-word vocabulary, with `wc -w` over the same list file as
// the yardstick (one run, side by side).
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "benchutil.h"
#include "core/myframecore.h"
#include "core/tvl5core.h"

// Times a key-word import and a stop list over the same file, then has wc read that file as a
// yardstick. A 26-letter alphabet is compiled first, and the vocabulary is put straight into the
// project's arrays, without scanning a text. The import runs inside a key-word choice that is
// cancelled afterwards, so the number of chosen words has to be taken in between.
int main(int argc, char** argv)
{
    wxInitializer init(argc, argv);
    Tvl5AppCore core;
    EngineHost host;
    MyFrameCore frame(&host);
    project& p = frame.currentProject;
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    p.codings = wxString('1', 26);
    if (!frame.Create_code_tablesKPM(p) || !frame.LoadScannerProgram()) {
        std::fprintf(stderr, "alphabet did not compile\n");
        return 1;
    }

    // 150,000 distinct words of 3 to 10 letters, in sorted order.
    std::mt19937 rng(7);
    // The set drops repeats, so the loop runs until 150,000 different words exist, and it later
    // hands them out sorted.
    std::set<std::string> words;
    while (words.size() < 150000) {
        std::string w(3 + rng() % 8, 'a');
        for (char& c : w)
            c = static_cast<char>('a' + rng() % 26);
        words.insert(w);
    }
    for (const std::string& w : words) {
        // The three arrays are parallel: entry k of each belongs to the same word.
        p.vocabularyWords.Add(wxString::FromUTF8(w));
        p.vocabularyFreqs.push_back(1 + rng() % 100);
        p.keyFlags.push_back(1);
    }
    // A list of 100,000 words, two thirds of them in the vocabulary.
    std::vector<std::string> all(words.begin(), words.end());
    const wxString list = wxFileName::CreateTempFileName("kwbench");
    {
        std::string text;
        for (int i = 0; i < 100000; ++i) {
            // Every third word gets a zz prefix to put it outside the vocabulary, barring a chance
            // match: 33,333 of 100,000. Words are drawn with repeats, so the number chosen can be
            // well below 66,667.
            if (i % 3 == 2)
                text += "zz" + all[rng() % all.size()];
            else
                text += all[rng() % all.size()];
            text += i % 10 == 9 ? "\n" : " ";
        }
        // The temporary wxFFile closes at the end of this statement, so the text is written out
        // before the import opens the file.
        wxFFile(list, "wb").Write(text.data(), text.size());
    }

    auto t0 = std::chrono::steady_clock::now();
    frame.BeginKeyWordChoice();
    frame.ImportKeyWordList(list, KeyWordImport::Replace);
    const double import = benchutil::Seconds(t0);
    const int64_t chosen = frame.ChosenKeyWordCount();
    frame.CancelKeyWordChoice();

    t0 = std::chrono::steady_clock::now();
    wxString summary;
    KeyWordColour colour;
    frame.ApplyStopList(list, summary, colour);
    const double stop = benchutil::Seconds(t0);

    t0 = std::chrono::steady_clock::now();
    // The measured time includes starting a shell and wc, not just the reading.
    const std::string wc = "wc -w < " + std::string(list.utf8_str()) + " > /dev/null";
    if (std::system(wc.c_str()) != 0)
        std::fprintf(stderr, "wc failed\n");
    const double wcTime = benchutil::Seconds(t0);

    std::printf("import of 100000 words against 150000: %.3f s (%lld chosen)\n", import,
                static_cast<long long>(chosen));
    std::printf("stop list of the same file:          %.3f s (%s)\n", stop,
                static_cast<const char*>(summary.Left(40).utf8_str()));
    std::printf("wc -w of the list file:              %.3f s  ratio import/wc %.1f\n", wcTime,
                wcTime > 0 ? import / wcTime : 0.0);
    std::printf("peak memory %ld KiB\n", benchutil::PeakKiB());
    wxRemoveFile(list);
    return 0;
}
