// Scanner throughput: compiles the English and Greek alphabets of the
// shipped alphabet file (with reference, end-of-line and end-hyphen
// markers) and scans a text through the scanner, printing symbols per
// second and MB per second.
//
//   scanner_bench [text-file [encoding]]
//
// Without a file a text of about 32 MB of English and Greek words is made
// in the temporary folder. Two figures are printed: the whole read path
// (file, decoding, line reader, machine) and the machine alone over lines
// already in memory.
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "core/myframecore.h"
#include "core/tvl5core.h"

#include "alloccount.h"

namespace {

// Writes lines of random words until targetBytes UTF-8 bytes are reached and returns the file's
// path, or an empty string if the file cannot be opened. The letters must not be empty, since
// length() - 1 would wrap round to a huge upper bound. The caller removes the file.
wxString MakeText(const wxString& letters, size_t targetBytes)
{
    const wxString path = wxFileName::CreateTempFileName("tvlbench");
    std::FILE* f = std::fopen(path.utf8_str(), "wb");
    if (!f)
        return wxString();
    // The fixed seed makes repeated runs of one build scan the same text, so their figures can be
    // compared.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<size_t> pick(0, letters.length() - 1);
    std::uniform_int_distribution<int> wordLen(1, 10), punct(0, 15);
    size_t written = 0;
    int line = 0;
    while (written < targetBytes) {
        wxString l;
        l << "<L" << ++line << "> ";
        // The length is tested only before a word is added and counts characters, not bytes. At 71
        // characters one more word of 10 letters and a two-character separator still fits, giving
        // 83.
        while (l.length() < 72) {
            const int n = wordLen(rng);
            for (int i = 0; i < n; ++i)
                l += letters[pick(rng)];
            // Of the 16 equally likely values, 0 gives a comma, 1 a full stop and the other 14 a
            // plain space, so every word is followed by a separator.
            const int p = punct(rng);
            l += p == 0 ? ", " : p == 1 ? ". " : " ";
        }
        if (line % 7 == 0)
            l += "-";
        l += "\n";
        const wxScopedCharBuffer b = l.utf8_str();
        std::fwrite(b.data(), 1, b.length(), f);
        // Counts encoded bytes, as a Greek letter takes two in UTF-8; the file passes the target
        // by less than one line.
        written += b.length();
    }
    std::fclose(f);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::SetActiveTarget(new wxLogStderr);
    Tvl5AppCore core; // no settings store, no temporary slots

    wxString resources = wxGetenv("TARNVELL_RESOURCES");
    if (resources.empty())
        resources = TVL_SOURCE_RESOURCES;
    wxArrayString names, caps, smalls, codings, hints, notes;
    // The filled arrays run in parallel: the index of a name also selects its capitals, small
    // letters and codings.
    MyFrameCore::GetSchemesFromFile(resources + "/tvl5.dat", false, names, caps, smalls, codings,
                                    hints, notes);
    project p;
    for (const char* want : {"English", "Greek"}) {
        const int i = names.Index(want);
        if (i == wxNOT_FOUND) {
            std::fprintf(stderr, "alphabet %s not found in %s\n", want,
                         static_cast<const char*>(resources.utf8_str()));
            return 1;
        }
        // All three strings grow in the same order, English before Greek, so their entries stay in
        // step.
        p.capital += caps[i];
        p.smaller += smalls[i];
        p.codings += codings[i];
    }
    p.referOptionNone = false;
    p.begin = "<";
    p.end = ">";
    p.eol = "/";
    p.endHyphen = "-";

    MyFrameCore frame;
    // The order matters: the program is loaded only once the code tables have been built.
    if (!frame.Create_code_tablesKPM(p) || !frame.LoadScannerProgram()) {
        std::fprintf(stderr, "cannot build the scanner\n");
        return 1;
    }

    wxString path, encoding = "UTF8";
    bool made = false;
    if (argc > 1) {
        path = wxString::FromUTF8(argv[1]);
        if (argc > 2)
            encoding = argv[2];
    } else {
        path = MakeText(p.smaller + p.capital, 32u * 1024u * 1024u);
        made = true;
    }
    const double mb = static_cast<double>(wxFileName::GetSize(path).ToDouble()) / (1024.0 * 1024.0);

    // A reference, so that the passes below run on the scanner just loaded and not on a copy.
    KPM& k = frame.scanner;
    wxString text;
    int64_t rank, code;
    int64_t symbols = 0, lines = 0, words = 0;
    wxStopWatch sw;
    // A true result means failure here. The stopwatch is already running, so opening the file
    // counts towards the read path.
    if (k.KPMopen(path, 0, encoding)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    // KPMlinein returns true when the input is exhausted. Each line is then drained up to its
    // CODE_ACTUAL_EOL, which is not counted as a symbol.
    while (!k.KPMlinein()) {
        ++lines;
        for (;;) {
            k.KPMsymbol(text, &rank, &code);
            if (code == CODE_ACTUAL_EOL)
                break;
            ++symbols;
            words += IsWordCode(code);
        }
    }
    const double secs = sw.TimeInMicro().ToDouble() / 1e6;
    k.CloseInput();

    // The input alone: file, decoding and line reader.
    sw.Start();
    k.KPMopen(path, 0, encoding);
    while (!k.KPMlinein()) {
    }
    const double secsLines = sw.TimeInMicro().ToDouble() / 1e6;
    k.CloseInput();

    // The machine alone: the same text, line by line from memory.
    std::vector<wxString> mem;
    {
        std::FILE* f = std::fopen(path.utf8_str(), "rb");
        std::string bytes;
        char buf[1 << 16];
        size_t n;
        while (f && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, n);
        if (f)
            std::fclose(f);
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            // A last line without a newline is kept: "ab\ncd" gives "ab" from 0 to 2, then "cd"
            // from 3 to 5, and start becomes 6, which ends the loop.
            if (end == std::string::npos)
                end = bytes.size();
            mem.push_back(wxString::FromUTF8(bytes.data() + start, end - start));
            start = end + 1;
        }
    }
    int64_t symbols2 = 0;
    // Taken after mem is filled, so the difference covers only the scanning loop.
    const size_t allocationsBefore = g_allocations;
    sw.Start();
    for (const wxString& l : mem) {
        // Takes the place of KPMlinein; the symbols are then fetched exactly as in the first pass.
        k.KPMstringin(l);
        for (;;) {
            k.KPMsymbol(text, &rank, &code);
            if (code == CODE_ACTUAL_EOL)
                break;
            ++symbols2;
        }
    }
    const double secs2 = sw.TimeInMicro().ToDouble() / 1e6;
    const size_t allocations = g_allocations - allocationsBefore;
    // Only a generated text is deleted; a file named on the command line stays.
    if (made)
        wxRemoveFile(path);

    std::printf("text: %.1f MB, %lld lines, %lld symbols (%lld in words)\n", mb,
                static_cast<long long>(lines), static_cast<long long>(symbols),
                static_cast<long long>(words));
    std::printf("read path (file, decoding, lines, machine): %.3f s, %.2f M symbols/s, %.1f MB/s\n",
                secs, symbols / secs / 1e6, mb / secs);
    std::printf("input alone (file, decoding, lines): %.3f s, %.1f MB/s\n", secsLines,
                mb / secsLines);
    std::printf("machine alone (lines in memory): %.3f s, %.2f M symbols/s, %.1f MB/s\n", secs2,
                symbols2 / secs2 / 1e6, mb / secs2);
    std::printf("allocations while the machine read %lld symbols: %zu\n",
                static_cast<long long>(symbols2), allocations);
    return 0;
}
