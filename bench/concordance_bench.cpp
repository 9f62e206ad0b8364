// Figures for the concordance helpers: citation sorts, lookup-table
// matching per running word, and KWIC records written per second.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/filename.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "benchutil.h"

namespace {

using benchutil::PeakKiB;
using benchutil::Seconds;

// A ring of random words of a..z separated by blanks.
class BenchRing : public ConcordanceRing {
public:
    // Fills three parallel arrays, so a slot's text, code and rank agree. About one slot in five
    // becomes a blank. The size 25005 is repeated in this loop, in SlotCount and in the wrap of
    // PickoutWordForward2, and these have to change together.
    explicit BenchRing(std::mt19937& rng) : text(25005), code(25005), rank(25005)
    {
        for (int64_t x = 0; x < 25005; ++x) {
            const bool blank = rng() % 5 == 0;
            const int c = static_cast<int>(rng() % 26);
            text[x] = blank ? wxString(" ") : wxString(wxUniChar('a' + c));
            code[x] = blank ? CODE_SPACE : CODE_ALPHA;
            // Blanks rank 0, below the letters, which run from 11 for 'a' to 261 for 'z'; 'c' has
            // c = 2 and gets 31.
            rank[x] = blank ? 0 : (c + 1) * 10 + 1;
        }
    }
    int64_t SlotCount() const override { return 25005; }
    const wxString& SlotText(int64_t x) const override { return text[x]; }
    int64_t SlotCode(int64_t x) const override { return code[x]; }
    int64_t SlotRank(int64_t x) const override { return rank[x]; }
    int64_t SlotFileNumber(int64_t) const override { return 0; }
    int64_t SlotLine(int64_t x) const override { return x; }
    const wxString& SlotReference(int64_t) const override { return ref; }
    // Collects letters from p, going round from slot 25004 to slot 0, until a slot that is not a
    // word character or until end, which is left out. p stays on the stopping slot; w and d come
    // back equal, and empty if nothing was collected.
    void PickoutWordForward2(int64_t& p, int64_t end, wxString& w, wxString& d) override
    {
        w.clear();
        d.clear();
        while (p != end && IsWordCode(code[p])) {
            w << text[p];
            d << text[p];
            p = p + 1 == 25005 ? 0 : p + 1;
        }
    }
    bool MatchPartnerLetters() const override { return false; }
    int64_t PartnerRow(int64_t r) const override { return r; }
    void LengthOfReferences(const wxString& r, int32_t& a, int32_t& b) const override
    {
        a = static_cast<int32_t>(r.length());
        b = 1;
    }
    std::vector<wxString> text;
    std::vector<int64_t> code, rank;
    wxString ref = "<r><s>L</s><v>12</v></r>";
};

} // namespace

// Runs three timed parts on one frame: two sorts of a million citations, table lookups in four
// modes, then KWIC records. One generator with a fixed seed feeds them all, so adding a draw in
// one part changes the data of the parts after it. The inner block ends before ExitCore, so the
// frame is destroyed first.
int main()
{
    wxInitializer init;
    wxLog::SetActiveTarget(new wxLogStderr);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    {
        MyFrameCore frame;
        std::mt19937 rng(1);
        const int64_t C = 1000000;

        // Citations sorted by a left-context key and by headword and offset.
        frame.citationSortKeys.resize(C);
        frame.citationHeadwords.resize(C);
        frame.citationOffsets.resize(C);
        // With 50 headwords there are about 20,000 citations to each, so comparisons often have to
        // go past the headword. The offsets all differ, so headword and offset together leave no
        // ties.
        for (int64_t k = 0; k < C; ++k) {
            CitationSortKey& key = frame.citationSortKeys[k];
            key.headword = static_cast<int64_t>(rng() % 50);
            key.rowCount = 10;
            for (int r = 0; r < 10; ++r)
                key.rows[r] = static_cast<int32_t>(rng() % 26);
            frame.citationHeadwords[k] = key.headword;
            frame.citationOffsets[k] = k * 100;
        }
        auto t0 = std::chrono::steady_clock::now();
        frame.quickSortArrayKeys(0, C - 1, 1);
        std::printf("sort by context key: %lld citations in %.3f s\n",
                    static_cast<long long>(C), Seconds(t0));
        t0 = std::chrono::steady_clock::now();
        frame.quickSortArray3(0, C - 1, 0);
        std::printf("sort by headword and offset: %lld citations in %.3f s\n",
                    static_cast<long long>(C), Seconds(t0));

        // Lookup of running words against 10,000 keys, hashed and scanned.
        wxArrayString entries;
        Int64Array values;
        auto word = [&](int len) {
            wxString w;
            for (int k = 0; k < len; ++k)
                w << wxUniChar('a' + static_cast<int>(rng() % 26));
            return w;
        };
        for (int k = 0; k < 10000; ++k) {
            entries.Add(word(3 + static_cast<int>(rng() % 6)));
            values.push_back(k);
        }
        // Made before the clock starts, so building the strings is not counted. Lengths run from 2
        // to 10 against keys of 3 to 8, so some words cannot equal a key whole.
        std::vector<wxString> words;
        for (int k = 0; k < 1000000; ++k)
            words.push_back(word(2 + static_cast<int>(rng() % 9)));
        for (int mode : {1, 2, 3, 4}) {
            frame.StoreTable(entries, values, mode);
            int v = 0;
            long hits = 0;
            t0 = std::chrono::steady_clock::now();
            for (const wxString& w : words)
                hits += frame.LookupTable(w, mode, &v);
            const double hashed = Seconds(t0);
            double scanned = 0;
            if (mode != 3) {
                // Emptying the index is what sets this second measurement apart from the first;
                // the calls and the stored table are the same.
                frame.lookupIndex.clear();
                t0 = std::chrono::steady_clock::now();
                for (size_t k = 0; k < 20000; ++k)
                    frame.LookupTable(words[k], mode, &v);
                // The scan is timed on 20,000 words and scaled up by 1,000,000 / 20,000 = 50, so
                // 0.4 s measured counts as 20 s.
                scanned = Seconds(t0) * (words.size() / 20000.0);
            }
            std::printf("lookup mode %d: %.2f M words/s (%ld hits)", mode,
                        words.size() / hashed / 1e6, hits);
            if (mode != 3)
                std::printf(", plain scan %.3f M words/s", words.size() / scanned / 1e6);
            std::printf("\n");
        }

        // KWIC records: contexts, markup and sort keys, written to the work file.
        BenchRing ring(rng);
        frame.concordanceRing = &ring;
        frame.workingOptions.Bold = true;
        frame.leftContextSize = 30;
        frame.rightContextSize = 30;
        frame.kwicOrder = 1;
        GetAppCore().config.Whole = true;
        frame.citationHeadwords.clear();
        frame.citationOffsets.clear();
        frame.citationSortKeys.clear();
        if (!frame.OpenContextWorkFile())
            return 1;
        wxArrayString keys;
        keys.Add("the");
        const ContextKeys marked(keys);
        const int64_t R = 500000;
        t0 = std::chrono::steady_clock::now();
        for (int64_t k = 0; k < R; ++k) {
            int64_t s = 100 + static_cast<int64_t>(rng() % 24800);
            // Moves on to the start of a word: a letter with no letter before it. Starting between
            // 100 and 24899 keeps s - 1 inside the array and leaves over a hundred slots to
            // search.
            while (ring.code[s] != CODE_ALPHA || ring.code[s - 1] == CODE_ALPHA)
                ++s;
            frame.WriteContextXML(0, frame.contextWorkFile, s, marked, 3);
        }
        // Closing comes before the clock is read below, so its cost is part of the rate.
        const bool ok = frame.contextWorkFile.CloseWriting();
        std::printf("KWIC records: %.0f citations/s (%s), work file %lld bytes\n",
                    R / Seconds(t0), ok ? "written" : "FAILED",
                    static_cast<long long>(frame.contextWorkFile.Offset()));
        wxRemoveFile(frame.contextWorkFile.Path());
    }
    std::printf("peak memory %ld KiB\n", PeakKiB());
    core.ExitCore();
    return 0;
}
