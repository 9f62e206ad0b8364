// Writes and reads back a large project file and prints the times.
// Usage: projectfile_bench [words] [symbols]
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <cstdlib>

#include "core/myframecore.h"
#include "core/tvl5core.h"

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    const long words = argc > 1 ? std::atol(argv[1]) : 200000;
    const long symbols = argc > 2 ? std::atol(argv[2]) : 5000;

    MyFrameCore frame;
    project p;
    p.Reset();
    p.title = "Benchmark";
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    p.codings = wxString('1', 26);
    p.font = std::make_shared<FontDesc>();
    for (long k = 0; k < words; ++k) {
        p.keyWords.Add(wxString::Format(L"w%ld\u00e9\u0436", k));
        p.keyFreqs.push_back(k % 97 + 1);
    }
    for (long k = 0; k < symbols; ++k) {
        const wxString s(static_cast<wxChar>(0x4E00 + k));
        freqhashmapOth[s] = static_cast<int32_t>(k);
        rankhashmapOth[s] = 10 * k;
    }
    const wxString path = core.TempFolder() + "/bench.tvl";

    wxStopWatch sw;
    if (!frame.Data2XML(p, path, 0))
        return 1;
    const long writeMs = sw.Time();
    sw.Start();
    const bool ok = frame.GetTvlFile(path);
    const long readMs = sw.Time();
    // The toolkit's document load alone, for comparison.
    sw.Start();
    {
        wxXmlDocument doc;
        doc.Load(path);
    }
    const long parseMs = sw.Time();
    std::printf("%ld words, %ld symbols, %llu bytes: write %ld ms, read %ld ms (%s; "
                "document load alone %ld ms)\n",
                words, symbols,
                static_cast<unsigned long long>(wxFileName::GetSize(path).GetValue()), writeMs,
                readMs, ok ? "read back" : "NOT read", parseMs);
    wxRemoveFile(path);
    core.ExitCore();
    return ok ? 0 : 1;
}
