// One step of the side-by-side comparison with the standard tools
// (bench/compare_ptx.sh runs it under /usr/bin/time): a generated text, or a
// concordance or vocabulary of a given text through the real scanner with
// the English alphabet of the shipped alphabet file.
//
//   compare_bench generate PATH [million-words]   writes a text (default 11 M
//                                                 words, natural word curve)
//   compare_bench kwic PATH [occurs|left|right]   KWIC concordance of "the"
//   compare_bench line PATH                       line concordance of "the"
//   compare_bench line-each PATH                  the same, a key repeated in a
//                                                 line cited again (one
//                                                 citation per occurrence)
//   compare_bench generate-long PATH [megabytes]  writes a text of lines of
//                                                 10,000 to 60,000 characters
//   compare_bench count PATH                      the occurrences of the word
//                                                 "the" (any case) and the
//                                                 lines holding it, counted
//                                                 from the bytes alone
//   compare_bench save PATH FORMAT OUT [nodes]    KWIC of "the", then saved as
//                                                 FORMAT (htm, rtf, txt, xml)
//                                                 to OUT from its compact form
//                                                 (with "nodes": from the
//                                                 document's nodes, made first)
//   compare_bench vocab PATH [DUMP]               the vocabulary; with DUMP,
//                                                 its words, counts and letter
//                                                 statistics written there
//
// Prints one line: what was done, the count, the seconds of the step itself.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/myframecore.h"
#include "core/tvl5core.h"

#include "benchtexts.h"
#include "benchutil.h"

namespace {

// The vocabulary and the letter statistics as a build leaves them (the maps
// in their own order), so that two builds can be compared byte for byte.
bool DumpVocabulary(const MyFrameCore& frame, const char* path)
{
    FILE* f = std::fopen(path, "w");
    if (!f)
        return false;
    const project& p = frame.currentProject;
    std::fprintf(f, "words %lld distinct %lld\n", static_cast<long long>(p.wordCount),
                 static_cast<long long>(p.vocabCount));
    for (size_t i = 0; i < p.vocabularyWords.size(); ++i)
        std::fprintf(f, "%s\t%lld\n", static_cast<const char*>(p.vocabularyWords[i].utf8_str()),
                     static_cast<long long>(p.vocabularyFreqs[i]));
    const FreqHashMap* maps[] = {&freqhashmapCLet, &freqhashmapSLet, &freqhashmapOth};
    const RankHashMap* ranks[] = {&rankhashmapCLet, &rankhashmapSLet, &rankhashmapOth};
    for (int m = 0; m < 3; ++m) {
        std::fprintf(f, "map %d\n", m);
        for (const auto& e : *maps[m]) {
            const auto r = ranks[m]->find(e.first);
            std::fprintf(f, "%s\t%d\t%lld\n", static_cast<const char*>(e.first.utf8_str()),
                         e.second,
                         r == ranks[m]->end() ? -1LL : static_cast<long long>(r->second));
        }
    }
    std::fprintf(f, "capitals %lld small %lld\n", static_cast<long long>(CLetCount),
                 static_cast<long long>(SLetCount));
    for (size_t c = 0; c < TVL_CODEPOINT_TABLE_SIZE; ++c)
        if (symbolCounts[c] != 0 || symbolTypes[c] != 0)
            std::fprintf(f, "U+%04zX %lld %d\n", c, static_cast<long long>(symbolCounts[c]),
                         symbolTypes[c]);
    return std::fclose(f) == 0;
}

// Words of a generated vocabulary drawn on a Zipf curve (exponent 1), "the"
// the most frequent, a capital at the start of each sentence, commas and
// full stops, about eleven words a line; or, with `longLines`, lines of
// 10,000 to 60,000 characters until `millions` million bytes.
int Generate(const char* path, double millions, bool longLines = false)
{
    std::mt19937_64 rng(20261226);
    const int forms = 50000;
    std::vector<std::string> words;
    words.reserve(forms);
    static const char* const common[] = {"the", "of", "and", "to", "a", "in", "that", "he",
                                         "was", "it", "his", "is", "with", "as", "for", "had",
                                         "i", "you", "on", "be", "at", "by", "not", "her"};
    for (const char* w : common)
        words.push_back(w);
    static const char letters[] = "etaoinshrdlcumwfgypbvkjxqz";
    std::geometric_distribution<int> letter(0.15);
    std::uniform_int_distribution<int> len(3, 11);
    while (static_cast<int>(words.size()) < forms) {
        std::string w;
        for (int n = len(rng); n > 0; --n)
            w.push_back(letters[std::min(letter(rng), 25)]);
        words.push_back(w);
    }
    std::vector<double> cumulative(forms);
    double sum = 0;
    for (int k = 0; k < forms; ++k)
        cumulative[k] = sum += 1.0 / (k + 1);
    std::uniform_real_distribution<double> u(0, sum);
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return 1;
    const int64_t total = static_cast<int64_t>(millions * 1e6);
    std::string line;
    bool sentenceStart = true;
    int inLine = 0;
    std::uniform_int_distribution<int> lineLength(10000, 60000);
    size_t longLine = static_cast<size_t>(lineLength(rng));
    int64_t written = 0;
    for (int64_t n = 0; longLines ? written < total : n < total; ++n) {
        const size_t k = std::lower_bound(cumulative.begin(), cumulative.end(), u(rng)) -
                         cumulative.begin();
        std::string w = words[std::min<size_t>(k, forms - 1)];
        if (sentenceStart)
            w[0] = static_cast<char>(w[0] - 'a' + 'A');
        sentenceStart = false;
        line += w;
        const unsigned r = rng() % 100;
        if (r < 6) {
            line += '.';
            sentenceStart = true;
        } else if (r < 12) {
            line += ',';
        }
        if (longLines ? line.size() >= longLine : ++inLine >= 11) {
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), out);
            written += static_cast<int64_t>(line.size());
            line.clear();
            inLine = 0;
            longLine = static_cast<size_t>(lineLength(rng));
        } else {
            line += ' ';
        }
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}

// The occurrences of the word "the", in any case, and the lines that hold
// it: words are runs of ASCII letters and apostrophes, as in the texts
// generated above.
int Count(const char* path)
{
    std::FILE* in = std::fopen(path, "rb");
    if (!in)
        return 1;
    long long occurrences = 0, lines = 0;
    bool lineHolds = false;
    std::string word;
    auto endWord = [&] {
        if (word.size() == 3 && (word[0] | 32) == 't' && (word[1] | 32) == 'h' &&
            (word[2] | 32) == 'e') {
            ++occurrences;
            lineHolds = true;
        }
        word.clear();
    };
    for (int c; (c = std::fgetc(in)) != EOF;) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'') {
            word.push_back(static_cast<char>(c));
            continue;
        }
        endWord();
        if (c == '\n') {
            lines += lineHolds;
            lineHolds = false;
        }
    }
    endWord();
    lines += lineHolds;
    std::fclose(in);
    std::printf("\"the\": %lld occurrences on %lld lines\n", occurrences, lines);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_bench generate PATH [MILLIONS] | generate-long PATH [MEGABYTES] | count PATH | kwic PATH [ORDER [DUMP]] | line PATH [DUMP] | line-each PATH [DUMP] | save PATH FORMAT OUT [nodes] | vocab PATH [DUMP]\n");
        return 2;
    }
    const std::string what = argv[1];
    if (what == "generate")
        return Generate(argv[2], argc > 3 ? std::atof(argv[3]) : 11.0);
    if (what == "generate-long")
        return Generate(argv[2], argc > 3 ? std::atof(argv[3]) : 20.0, true);
    if (what == "count")
        return Count(argv[2]);

    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::EnableLogging(false);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    MyFrameCore frame;
    if (!benchtexts::TextProject(frame, wxString::FromUTF8(argv[2]))) {
        std::fprintf(stderr, "no English scanner\n");
        return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (what == "vocab") {
        frame.GetVocabulary(frame.currentProject);
        std::printf("vocabulary: %lld words, %lld distinct, %.3f s\n",
                    static_cast<long long>(frame.currentProject.wordCount),
                    static_cast<long long>(frame.currentProject.vocabCount),
                    benchutil::Seconds(t0));
        if (argc > 3 && !DumpVocabulary(frame, argv[3])) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    frame.referenceCodes = "L";
    frame.workingOptions.OccFreq = frame.workingOptions.CitRefs = true;
    frame.workingOptions.Repeated = what == "line-each";
    frame.leftContextSize = 40;
    frame.rightContextSize = 40;
    const std::string order = argc > 3 ? argv[3] : "occurs";
    frame.kwicOrder = order == "left" ? 1 : order == "right" ? 2 : 0;
    const bool kwic = what != "line" && what != "line-each";
    const bool save = what == "save";
    if (save)
        frame.kwicOrder = 0;
    wxXmlDocument* doc = new wxXmlDocument;
    doc->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, kwic ? "KwicConcordance" : "LineConcordance"));
    delete frame.resultDocument;
    frame.resultDocument = doc;
    wxArrayString hw;
    hw.Add("the");
    Int64Array numbers;
    numbers.push_back(0);
    // As the run command does: the citations stay compact, the view pages.
    frame.StartCompactResult(doc);
    int32_t count = 0;
    if (kwic)
        frame.kwicConcordance(doc, "Keys", "word", hw, numbers, false, false, count, true);
    else
        frame.lineConcordance("Keys", "word", hw, numbers, false, false, count, true);
    const double built = benchutil::Seconds(t0);
    if (save) {
        // As File > Save reaches the writer: the result stays compact.
        const std::string format = argc > 3 ? argv[3] : "htm";
        const wxString out = wxString::FromUTF8(argc > 4 ? argv[4] : "/dev/null");
        frame.DoConcordanceXmlView(doc, "Kwic", 0, count, hw, "Keys", 1.0f);
        const auto t2 = std::chrono::steady_clock::now();
        if (argc > 5 && std::string(argv[5]) == "nodes")
            frame.ResultDocument();
        bool ok = false;
        if (format == "htm")
            ok = frame.DoConcordanceXmlSaveHtml(doc, "Kwic", true, out, 0, "KEYS");
        else if (format == "rtf")
            ok = frame.DoConcordanceXmlSaveRtf(doc, "Kwic", true, out);
        else if (format == "txt")
            ok = frame.DoConcordanceXmlSaveText(doc, "Kwic", true, out);
        else if (format == "xml")
            ok = frame.DoConcordanceXmlSaveXml(doc, "Kwic", true, out);
        std::printf("KWIC of \"the\": %d citations, %.2f s, saved as %s %.2f s%s\n", count,
                    built, format.c_str(), benchutil::Seconds(t2), ok ? "" : " (FAILED)");
        return ok ? 0 : 1;
    }
    // The first page of the view, as the window gets it (written, not shown).
    const auto t1 = std::chrono::steady_clock::now();
    frame.DoConcordanceXmlView(doc, kwic ? "Kwic" : "Line", 0, count, hw, "Keys", 1.0f);
    const double page = benchutil::Seconds(t1);
    // The scanning thread's own time: the cuts and the line reading run on
    // threads of their own.
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::printf("%s%s%s of \"the\": %d citations, %.2f s, first page %.3f s, scanning thread %.2f s\n",
                kwic ? "KWIC" : what.c_str(), kwic ? " " : "", kwic ? order.c_str() : "", count, built,
                page, static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9);
    // The whole result as a document, so that two builds can be compared.
    const char* dump = kwic ? (argc > 4 ? argv[4] : nullptr) : (argc > 3 ? argv[3] : nullptr);
    if (dump && !frame.ResultDocument()->Save(wxString::FromUTF8(dump))) {
        std::fprintf(stderr, "cannot write %s\n", dump);
        return 1;
    }
    return 0;
}
