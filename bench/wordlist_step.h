// The word-list step of wordstats_bench: a generated running text of many
// millions of words over more than 100,000 word forms; its vocabulary, the
// word-list document and each writer, the filtered vocabulary over the same
// text, and a list of growing size through the document and the writers
// (each doubling should cost about twice as much). Times are printed with
// their ratio to `wc -w` over the same text, measured in the same run.
#pragma once

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "benchutil.h"
#include "core/myframecore.h"
#include "wordlistdoc.h"

namespace wordlistbench {

inline long FileBytes(const wxString& path)
{
    const wxULongLong size = wxFileName::GetSize(path);
    return size == wxInvalidSize ? -1 : static_cast<long>(size.GetValue());
}

// The writers over the current document, each timed; `label` heads the rows.
inline void TimeWriters(MyFrameCore& frame, const char* label, double unit, const char* unitName)
{
    const wxString out = wxFileName::CreateTempFileName("tvlwl");
    struct Writer {
        const char* name;
        std::function<bool()> run;
    };
    wxXmlDocument* doc = frame.wordListDocument;
    const std::vector<Writer> writers = {
        {"html columns", [&] { return frame.DoWordListXmlSaveHtml(doc, "Columns Left Aligned", true, out, true); }},
        {"html packed", [&] { return frame.DoWordListXmlSaveHtml(doc, "Packed", true, out, true); }},
        {"rtf columns", [&] { return frame.DoWordListXmlSaveRtf(doc, "Columns Left Aligned", true, out); }},
        {"text columns", [&] { return frame.DoWordListXmlSaveText(doc, "Columns Left Aligned", true, out); }},
        {"xml", [&] { return frame.DoWordListXmlSaveXml(doc, "", true, out); }},
    };
    for (const Writer& w : writers) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = w.run();
        const double s = benchutil::Seconds(t0);
        std::printf("  %-8s %-13s %7.3f s  %6.2f x %s  %9ld bytes%s\n", label, w.name, s,
                    s / unit, unitName, FileBytes(out), ok ? "" : "  FAILED");
    }
    wxRemoveFile(out);
}

// With `given`, the steps run over that text instead of a generated one.
inline int WordListStep(MyFrameCore& frame, long running, const wxString& given = wxString())
{
    project& p = frame.currentProject;
    wxString path = given;
    if (given.empty()) {
        // Forms: 120,000 distinct words; every eighth running word walks
        // through all of them, the rest follow a skewed choice.
        const long formCount = 120000;
        std::vector<std::string> forms;
        forms.reserve(formCount);
        for (long k = 0; k < formCount; ++k)
            forms.push_back(Form(k * 7 + 3));
        std::mt19937 rng(4242);
        std::geometric_distribution<long> pick(0.001);
        std::string text;
        text.reserve(static_cast<size_t>(running) * 7);
        for (long w = 0; w < running; ++w) {
            if (w % 600 == 0)
                text += "<L " + std::to_string(w / 12 + 1) + "> ";
            const long k = w % 8 == 0 ? (w / 8) % formCount : std::min(pick(rng), formCount - 1);
            text += forms[static_cast<size_t>(k)];
            text += w % 12 == 11 ? "\n" : " ";
        }
        path = wxFileName::CreateTempFileName("tvlwltext");
        {
            std::FILE* f = std::fopen(path.utf8_str(), "wb");
            if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
                std::fprintf(stderr, "cannot write the word-list text\n");
                return 1;
            }
            std::fclose(f);
        }
    }

    // The standard tool over the same text.
    auto t0 = std::chrono::steady_clock::now();
    const std::string wc = "wc -w < '" + std::string(path.utf8_str()) + "' > /dev/null";
    if (std::system(wc.c_str()) != 0)
        std::fprintf(stderr, "wc failed\n");
    const double wcSeconds = benchutil::Seconds(t0);
    if (given.empty())
        std::printf("word lists over %ld running words (wc -w: %.3f s)\n", running, wcSeconds);
    else
        std::printf("word lists over %s (wc -w: %.3f s)\n",
                    static_cast<const char*>(given.utf8_str()), wcSeconds);

    p.urlList.clear();
    p.urlEncodings.clear();
    p.urlList.Add(path);
    p.urlEncodings.Add("UTF8");
    p.urlCount = 1;
    t0 = std::chrono::steady_clock::now();
    frame.GetVocabulary(p);
    double s = benchutil::Seconds(t0);
    std::printf("  vocabulary: %lld types, %lld words: %.3f s  %.2f x wc\n",
                static_cast<long long>(p.vocabCount), static_cast<long long>(p.wordCount), s,
                s / wcSeconds);

    for (int order : {0, 3}) {
        frame.wordListChoices.sortOrder = order;
        t0 = std::chrono::steady_clock::now();
        frame.DoWordList(p.vocabularyWords, p.vocabularyFreqs, p.vocabularyIndex);
        s = benchutil::Seconds(t0);
        std::printf("  document, sort order %d: %.3f s  %.3f x wc\n", order, s, s / wcSeconds);
    }
    TimeWriters(frame, "list", wcSeconds, "wc");

    // The filtered vocabulary with every reference passing: the same list.
    frame.referenceCodes = "L";
    frame.filterReferencesOn = true;
    frame.filterCount = 0;
    wxArrayString words;
    Int64Array counts, numbers;
    const size_t before = g_allocations;
    t0 = std::chrono::steady_clock::now();
    frame.VocabFiltered(words, counts, numbers);
    s = benchutil::Seconds(t0);
    std::printf("  filtered vocabulary: %zu types: %.3f s  %.2f x wc, %.2f allocations per word%s\n",
                words.size(), s, s / wcSeconds,
                static_cast<double>(g_allocations - before) / static_cast<double>(p.wordCount),
                words == p.vocabularyWords && counts == p.vocabularyFreqs ? ""
                                                                          : "  (differs from the vocabulary)");
    frame.filterReferencesOn = false;
    if (given.empty())
        wxRemoveFile(path);

    // Growth in the number of types: document and writers at each size.
    std::printf("growth in types (document and writers):\n");
    frame.wordListChoices.sortOrder = 3;
    for (long n : {18750L, 37500L, 75000L, 150000L}) {
        const Vocabulary v = MakeVocabulary(n);
        p.maxWordWidth = 9;
        t0 = std::chrono::steady_clock::now();
        frame.DoWordList(v.words, v.counts, v.numbers);
        s = benchutil::Seconds(t0);
        char label[32];
        std::snprintf(label, sizeof label, "%zu", v.words.size());
        std::printf("  %-8s %-13s %7.3f s\n", label, "document", s);
        TimeWriters(frame, label, wcSeconds, "wc");
    }
    return 0;
}

} // namespace wordlistbench
