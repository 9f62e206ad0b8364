// Reading keys files of 10,000, 100,000 and 1,000,000 keys into an empty
// keys table (Tools > Import Keys Table), beside `sort` of the same file
// (a standard tool that reads and compares every line), in one run.
// Usage: keysfile_bench [keys...]
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "benchutil.h"
#include "core/myframecore.h"
#include "core/tvl5core.h"

int main(int argc, char** argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 1;
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    const std::vector<long> sizes = benchutil::Sizes(argc, argv, {10000, 100000, 1000000});

    bool ok = true;
    std::mt19937 rng(11);
    for (long keys : sizes) {
        // Groups of a thousand keys under changing headers, a few repeats.
        const wxString path = core.TempFolder() + "/keys.txt";
        {
            static const char* const headers[] = {"Keys:prefix", "anyKey:word", "Phrase:suffix",
                                                  "Series:anywhere"};
            std::string text;
            for (long k = 0; k < keys; ++k) {
                if (k % 1000 == 0) {
                    text += headers[(k / 1000) % 4];
                    text += '\n';
                }
                std::string w(3 + rng() % 8, 'a');
                for (char& c : w)
                    c = static_cast<char>('a' + rng() % 26);
                text += w + (k % 7 == 0 ? " \xCE\xB1\xCE\xB2" : "") + '\n';
            }
            wxFFile(path, "wb").Write(text.data(), text.size());
        }
        EngineHost host;
        MyFrameCore frame(&host);
        auto t0 = std::chrono::steady_clock::now();
        const bool read = frame.GetKeys(path);
        const double ours = benchutil::Seconds(t0);
        t0 = std::chrono::steady_clock::now();
        const std::string sort =
            "LC_ALL=C sort " + std::string(path.utf8_str()) + " > /dev/null";
        if (std::system(sort.c_str()) != 0)
            std::fprintf(stderr, "sort failed\n");
        const double sortTime = benchutil::Seconds(t0);
        std::printf("%8ld keys: read %7.3f s (%zu rows), sort %7.3f s, ratio %5.2f\n", keys,
                    ours, frame.KeysTableCount(), sortTime, sortTime > 0 ? ours / sortTime : 0);
        ok = ok && read && frame.KeysTableCount() > size_t(keys) * 9 / 10;
        wxRemoveFile(path);
    }
    std::printf("peak memory %ld KiB\n", benchutil::PeakKiB());
    core.ExitCore();
    return ok ? 0 : 1;
}
