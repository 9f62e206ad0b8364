// Figures for the concordance builders: a KWIC concordance of "the" and a
// line concordance of it over a generated text, read through the scanner,
// the concordance symbol stream and the symbol ring.
// Usage: builders_bench [million-words [kwic|line|index]]
// (default 10 million, the first two)
//        builders_bench --text=PATH [0 [kwic|line|index]]   a given UTF-8 text,
//        read as the window reads a text by default
// Each figure is put beside `ptx -f -w 80 -o ONLY` (ONLY holding "the", or
// the whole vocabulary for the index) over the same text, timed just before.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <random>
#include <string>

#include "benchtexts.h"
#include "benchutil.h"

namespace {

using benchutil::PeakKiB;
using benchutil::Seconds;

// A text of `words` words drawn from a vocabulary of 50,000 (about 1 in 16
// is "the"), ten a line; returns the number of "the".
int64_t WriteText(const wxString& path, int64_t words, std::vector<std::string>& vocabulary)
{
    std::mt19937 rng(7);
    vocabulary.assign(1, "the");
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
    int64_t the = 0;
    for (int64_t n = 0; n < words; ++n) {
        const int k = rng() % 16 == 0 ? 0 : 1 + pick(rng) % 49999;
        the += k == 0;
        line += vocabulary[k];
        if (n % 10 == 9) {
            line += "\n";
            out << line;
            line.clear();
        } else {
            line += ' ';
        }
    }
    out << line << "\n";
    return the;
}

} // namespace

int main(int argc, char** argv)
{
    const wxString given = benchtexts::TextOption(argc, argv);
    wxInitializer init;
    wxLog::EnableLogging(false);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    int64_t words = (argc > 1 ? std::atoll(argv[1]) : 10) * 1000000LL;
    const std::string only = argc > 2 ? argv[2] : "";

    const wxString path = given.empty() ? core.TempFolder() + "/builders_bench.txt" : given;
    std::vector<std::string> vocabulary;
    int64_t expected = -1; // unknown for a given text
    if (given.empty())
        expected = WriteText(path, words, vocabulary);
    else
        words = 0;
    // 0 KWIC concordance of "the", 1 line concordance of it, 2 KWIC index of
    // the whole vocabulary.
    for (int form = 0; form < 3; ++form) {
        if ((only == "kwic" && form != 0) || (only == "line" && form != 1) ||
            (only == "index" && form != 2) || (only.empty() && form == 2))
            continue;
        MyFrameCore frame;
        project& p = frame.currentProject;
        if (!given.empty()) {
            if (!benchtexts::TextProject(frame, path)) {
                std::fprintf(stderr, "no English scanner\n");
                return 1;
            }
            if (words == 0 || (form == 2 && vocabulary.empty())) {
                frame.GetVocabulary(p); // the words the figures are per
                words = p.wordCount;
                if (form == 2)
                    for (const wxString& w : p.vocabularyWords)
                        vocabulary.push_back(w.utf8_string());
            }
        } else {
            p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
            p.smaller = "abcdefghijklmnopqrstuvwxyz";
            p.codings = wxString('1', 26);
            p.eol = "/";
            if (!frame.Create_code_tablesKPM(p) || !frame.LoadScannerProgram()) {
                std::fprintf(stderr, "no scanner\n");
                return 1;
            }
            p.urlList.Add(path);
            p.urlEncodings.Add("UTF8");
            p.urlCount = 1;
        }
        frame.referenceCodes = "L";
        frame.workingOptions.OccFreq = frame.workingOptions.CitRefs = true;
        frame.leftContextSize = 30;
        frame.rightContextSize = 30;
        frame.kwicOrder = 2;
        wxXmlDocument* doc = new wxXmlDocument;
        doc->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, form == 0   ? "KwicConcordance"
                                                       : form == 1 ? "LineConcordance"
                                                                   : "KwicIndex"));
        frame.resultDocument = doc;
        wxArrayString hw;
        Int64Array numbers;
        if (form == 2) {
            std::sort(vocabulary.begin(), vocabulary.end());
            vocabulary.erase(std::unique(vocabulary.begin(), vocabulary.end()), vocabulary.end());
            for (const std::string& w : vocabulary) {
                numbers.push_back(static_cast<int64_t>(hw.size()));
                hw.Add(wxString::FromUTF8(w));
            }
        } else {
            hw.Add("the");
            numbers.push_back(0);
        }
        // The standard tool over the same text and key words, just before.
        const wxString only = core.TempFolder() + "/builders_bench.only";
        {
            std::ofstream keys(only.utf8_string(), std::ios::binary);
            for (const wxString& w : hw)
                keys << w.utf8_string() << '\n';
        }
        const double ptx = benchtexts::PtxSeconds(path, only);
        int32_t count = 0;
        const auto t0 = std::chrono::steady_clock::now();
        if (form == 0)
            frame.kwicConcordance(doc, "Keys", "word", hw, numbers, false, false, count, true);
        else if (form == 1)
            frame.lineConcordance("Keys", "word", hw, numbers, false, false, count, true);
        else
            frame.kwicConcordance(doc, "Keys", "word", hw, numbers, true, true, count, true);
        const double s = Seconds(t0);
        static const char* const names[] = {"KWIC concordance (right-context order) of \"the\"",
                                            "line concordance of \"the\"",
                                            "KWIC index of the whole vocabulary"};
        std::printf("%s over %lld words (%zu headwords): %d citations (\"the\" %lld) in %.2f s, "
                    "%.0f citations/s, %.2f M words/s, peak %ld KiB\n",
                    names[form], static_cast<long long>(words), hw.size(), count,
                    static_cast<long long>(expected), s, count / s, words / s / 1e6, PeakKiB());
        std::printf("  ptx %.2f s, ratio %.2f\n", ptx, ptx > 0 ? s / ptx : 0.0);
    }
    return 0;
}
