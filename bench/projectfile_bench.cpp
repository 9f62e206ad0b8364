// Writes and reads back large project and alphabet files and prints the
// times, and the ratio read / write of each (the goal: at most 2 at every
// size). Writing is the standard here: it is one pass over the record.
//
// Usage: projectfile_bench [words...]
//   with no sizes: 10000 50000 150000. A project gets that many vocabulary
//   words (and 5000 letter-statistics symbols); an alphabet file that many
//   alphabets.
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/xml/xml.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "benchutil.h"
#include "core/myframecore.h"
#include "core/tvl5core.h"

namespace {

using Clock = std::chrono::steady_clock;

unsigned long long SizeOf(const wxString& path)
{
    return static_cast<unsigned long long>(wxFileName::GetSize(path).GetValue());
}

bool ProjectRound(MyFrameCore& frame, const wxString& path, long words)
{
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
    for (long k = 0; k < 5000; ++k) {
        const wxString s(static_cast<wxChar>(0x4E00 + k));
        freqhashmapOth[s] = static_cast<int32_t>(k);
        rankhashmapOth[s] = 10 * k;
    }
    auto t0 = Clock::now();
    if (!frame.Data2XML(p, path, 0))
        return false;
    const double write = benchutil::Seconds(t0);
    // Reading the file, then opening it (reading and building the
    // project's scanner, as File > Open does).
    t0 = Clock::now();
    const bool ok = frame.GetTvl5XmlDocument(path);
    const double read = benchutil::Seconds(t0);
    const bool whole = ok && frame.currentProject.vocabularyWords.size() == size_t(words);
    t0 = Clock::now();
    const bool opened = frame.GetTvlFile(path);
    const double open = benchutil::Seconds(t0);
    std::printf("project  %7ld words  %9llu bytes: write %7.3f s, read %7.3f s, "
                "read/write %5.2f (goal <= 2); open %7.3f s%s\n",
                words, SizeOf(path), write, read, read / write, open,
                whole && opened ? "" : "  NOT READ BACK");
    wxRemoveFile(path);
    return whole && opened;
}

bool AlphabetRound(MyFrameCore& frame, const wxString& path, long count)
{
    wxArrayString names, capitals, smalls, codings, hints, notes;
    for (long k = 0; k < count; ++k) {
        // Names in sorted order, as the list is kept.
        names.Add(wxString::Format("Alphabet %08ld", k));
        capitals.Add(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u0391\u0392\u0393");
        smalls.Add(L"abcdefghijklmnopqrstuvwxyz\u03b1\u03b2\u03b3");
        codings.Add(wxString('1', 29));
        hints.Add(k % 2 ? wxString("a hint") : wxString());
        notes.Add(k % 3 ? wxString("a note") : wxString());
    }
    auto t0 = Clock::now();
    if (!frame.WriteAlphabetFile(path, names, capitals, smalls, codings, hints, notes, nullptr))
        return false;
    const double write = benchutil::Seconds(t0);
    wxArrayString n2, c2, s2, k2, h2, o2;
    t0 = Clock::now();
    MyFrameCore::GetSchemesFromFile(path, false, n2, c2, s2, k2, h2, o2);
    const double read = benchutil::Seconds(t0);
    const bool whole = n2 == names && c2 == capitals && o2 == notes;
    std::printf("alphabet %7ld blocks %9llu bytes: write %7.3f s, read %7.3f s, "
                "read/write %5.2f (goal <= 2)%s\n",
                count, SizeOf(path), write, read, read / write, whole ? "" : "  NOT READ BACK");
    wxRemoveFile(path);
    return whole;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    const std::vector<long> sizes = benchutil::Sizes(argc, argv, {10000, 50000, 150000});

    bool ok = true;
    {
        MyFrameCore frame;
        for (long words : sizes)
            ok = ProjectRound(frame, core.TempFolder() + "/bench.tvl", words) && ok;
        for (long count : sizes)
            ok = AlphabetRound(frame, core.TempFolder() + "/bench.dat", count) && ok;
    }
    core.ExitCore();
    return ok ? 0 : 1;
}
