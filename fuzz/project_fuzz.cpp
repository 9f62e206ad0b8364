// The project file: read it; what was read is written, read again and must
// come back the same; then a concordance runs with its scanner.
#include "fuzzenv.h"

#include "core/myframecore.h"
#include "core/tvlcommon.h"

#include <algorithm>
#include <vector>

using namespace tvlfuzz;

namespace {

// What the file carries of a record (the font is plain when read, date,
// time and os are the writing's, rows exist for the capitals A-Z only).
wxString Carried(const project& p)
{
    wxString s;
    auto add = [&](const wxString& v) { AddValue(s, v); };
    AddTitleAndTexts(s, p);
    s << p.urlCount << ',' << p.totalLineCount << ',' << p.totalLine << ',' << p.wordCount << ','
      << p.vocabCount << ',' << p.maxWordWidth << ',' << p.maxDigits << ',' << p.rCount << ','
      << p.charset << ',' << p.buildVocabCheck << p.capitalOptionMerge << p.referOptionNone
      << '|'; // commentsOn follows rmcontext
    // The face and size of the font object (a font read in another
    // platform's form is written under its face name).
    if (p.font) {
        add(p.font->faceName);
        s << p.font->pointSize << '|';
    }
    for (const wxString* v : {&p.alphabet, &p.capital, &p.smaller, &p.codings, &p.hint,
                              &p.notes, &p.begin, &p.end, &p.eol, &p.join, &p.endHyphen,
                              &p.sentence, &p.rmKey, &p.rmContext, &p.beginComment,
                              &p.endComment, &p.others})
        add(*v);
    for (int c = 'A'; c <= 'Z'; ++c) {
        if (p.refsUsed[c] <= 0)
            continue;
        s << wxChar(c) << p.refMaxLength[c];
        add(p.refValue[c]);
        add(p.refMeaning[c]);
    }
    for (size_t k = 0; k < p.keyWords.size(); ++k) {
        add(p.keyWords[k]);
        s << (k < p.keyFreqs.size() ? p.keyFreqs[k] : -1) << '|';
    }
    return s;
}

template <typename Map> wxString Sorted(const Map& m)
{
    std::vector<std::pair<wxString, long long>> rows;
    for (const auto& e : m)
        rows.emplace_back(e.first, static_cast<long long>(e.second));
    std::sort(rows.begin(), rows.end());
    wxString s;
    for (const auto& r : rows)
        s << r.first.length() << ':' << r.first << '=' << r.second << '|';
    return s;
}

wxString Statistics()
{
    return Sorted(freqhashmapCLet) + "#" + Sorted(freqhashmapSLet) + "#" + Sorted(freqhashmapOth) +
           "#" + Sorted(rankhashmapCLet) + "#" + Sorted(rankhashmapSLet) + "#" +
           Sorted(rankhashmapOth);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = Scratch("p.tvl");
    if (!WriteBytes(path, data, size))
        return 0;
    // Two windows' engines, made once: building one costs more than a read.
    static EngineHost host;
    static MyFrameCore frame(&host), back(&host);
    if (!frame.GetTvlFile(path))
        return 0;

    const wxString again = Scratch("again.tvl");
    Check(frame.Data2XML(frame.currentProject, again, 0), "a project read can be written");
    const wxString first = Carried(frame.currentProject);
    const wxString stats = Statistics();
    Check(back.GetTvlFile(again), "a written project reads back", ReadBytes(again));
    const wxString second = Carried(back.currentProject);
    Check(first == second, "a written project reads back the same", first + "\n" + second);
    Check(stats == Statistics(), "the letter statistics read back the same");

    // A concordance with the project's scanner over a small text, for one
    // input in four (the builders cost more than everything else).
    if (size % 4 != 0)
        return 0;
    const wxString text = Scratch("text.txt");
    WriteBytes(text, std::string("alpha beta <L 5> gamma\nalpha {x\ny} beta\n"));
    project& p = back.currentProject;
    p.urlList.clear();
    p.urlEncodings.clear();
    p.urlList.Add(text);
    p.urlEncodings.Add("UTF8");
    p.urlCount = 1;
    wxArrayString headwords;
    headwords.Add("alpha");
    for (size_t k = 0; k < p.keyWords.size() && k < 3; ++k)
        headwords.Add(p.keyWords[k]);
    RunConcordances(back, headwords);
    return 0;
}
