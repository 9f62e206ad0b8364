// Figures for the web-site writer: text pages of every symbol of every text
// (through the symbol stream and the ring, with references) and citation
// pages of a line concordance, compared with `wc -w` over the same files
// in the same run.
// Usage: website_bench [million-words [texts]] (default 5 million, 10 texts)
//        website_bench --text=PATH   a given UTF-8 text, read as the window
//                                    reads it by default
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "benchtexts.h"
#include "benchutil.h"

int main(int argc, char** argv)
{
    const wxString given = benchtexts::TextOption(argc, argv);
    wxInitializer init;
    wxLog::EnableLogging(false);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    int64_t words = (argc > 1 ? std::atoll(argv[1]) : 5) * 1000000LL;
    int texts = argc > 2 ? std::atoi(argv[2]) : 10;

    MyFrameCore frame;
    project& p = frame.currentProject;
    std::string files;
    if (!benchtexts::GivenOrGeneratedTexts(frame, given, core.TempFolder(), "website_bench", words,
                                           texts, files))
        return 1;
    p.refMaxLength[static_cast<unsigned char>('L')] = 8;

    // A line concordance of a few two-letter words (some thousand citations
    // each), as the Line command builds it.
    frame.referenceCodes = "~#";
    frame.resultDocument = new wxXmlDocument;
    frame.resultDocument->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "LineConcordance"));
    frame.StartCompactResult(frame.resultDocument);
    frame.gettheoptions();
    GetAppCore().config.CitRefs = true;
    wxArrayString heads;
    // A given text: five of the commonest English words.
    const std::vector<const char*> words5 =
        given.empty() ? std::vector<const char*>{"ab", "cd", "ef", "gh", "ij"}
                      : std::vector<const char*>{"the", "of", "and", "to", "in"};
    for (const char* w : words5)
        heads.Add(w);
    int32_t citations = 0;
    frame.lineConcordance("Keys", "word", heads, Int64Array{0, 1, 2, 3, 4}, false, false,
                          citations, true);

    const wxString site = core.TempFolder() + "/website_bench_site";
    wxFileName::Mkdir(site, 0777);
    const auto t0 = std::chrono::steady_clock::now();
    wxString message;
    const bool ok = frame.DoConcordanceXmlSaveHtmlWebSite(frame.resultDocument, true, site, 0,
                                                          "bench", 0, 0, true, message);
    const double s = benchutil::Seconds(t0);

    const auto t1 = std::chrono::steady_clock::now();
    const std::string wc = "wc -w" + files + " > /dev/null";
    if (std::system(wc.c_str()) != 0)
        std::fprintf(stderr, "wc failed\n");
    const double w = benchutil::Seconds(t1);
    std::printf("web site over %lld words in %d texts, %d citations: %s in %.2f s, "
                "%.2f M words/s; wc -w %.2f s; ratio %.1f; peak %ld KiB\n",
                static_cast<long long>(words), texts, static_cast<int>(citations),
                ok ? "written" : "FAILED", s, words / s / 1e6, w, s / w, benchutil::PeakKiB());
    wxFileName::Rmdir(site, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
