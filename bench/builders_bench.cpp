// Figures for the concordance builders: a KWIC concordance of "the" and a
// line concordance of it over a generated text, read through the stand-in
// symbol stream and ring of the tests (symbols generated on the fly, so the
// figures are those of the builders, the ring walk and the work file).
// Usage: builders_bench [million-words [kwic|line]]   (default 10, both)
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "app/myframecore.h"
#include "app/tvl5core.h"
#include "concordance/standinscan.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

long PeakKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Words drawn from a vocabulary of 50,000 (about 1 in 16 is "the"), ten a
// line, symbols made as they are pulled.
class GeneratedScan : public tvltest::StandInScan {
public:
    GeneratedScan(MyFrameCore& f, int64_t words) : StandInScan(f), m_words(words), m_rng(7)
    {
        m_vocabulary.push_back("the");
        std::uniform_int_distribution<int> len(2, 9), letter(0, 25);
        for (int k = 1; k < 50000; ++k) {
            std::string w;
            for (int n = len(m_rng); n > 0; --n)
                w.push_back(static_cast<char>('a' + letter(m_rng)));
            m_vocabulary.push_back(w);
        }
        for (int c = 0; c < 26; ++c)
            m_letters[c] = wxString(wxUniChar('a' + c));
        NewLine();
    }
    bool OpenText(const wxString&, int32_t, const wxString&) override { return true; }
    int64_t citationsExpected = 0;

protected:
    Symbol Deliver() override
    {
        static const wxString blank(" "), empty, slash("/");
        Symbol s{blank, CODE_SPACE, 0, 0, m_line, m_reference};
        if (m_state == 0) {
            if (m_done >= m_words) {
                s = {m_done == m_words ? empty : blank,
                     m_done == m_words ? CODE_ACTUAL_EOF : CODE_FINAL_EOF, 0, 0, m_line, blank};
                ++m_done;
                m_lastCode = s.code;
                return s;
            }
            if (m_inLine == 10) {
                m_state = 3;
                s = {slash, CODE_EOL, 0, 0, m_line, m_reference};
                m_lastCode = s.code;
                return s;
            }
            std::geometric_distribution<int> pick(0.0009);
            int k = m_rng() % 16 == 0 ? 0 : 1 + pick(m_rng) % 49999;
            m_current = &m_vocabulary[k];
            if (k == 0)
                ++citationsExpected;
            m_pos = 0;
            m_state = 1;
        }
        if (m_state == 3) {
            NewLine();
            s = {empty, CODE_ACTUAL_EOL, 0, 0, m_line - 1, m_reference};
            m_state = 0;
            m_lastCode = s.code;
            return s;
        }
        if (m_pos < m_current->size()) {
            const int c = (*m_current)[m_pos++] - 'a';
            s = {m_letters[c], CODE_ALPHA, (c + 1) * 10 + 1, 0, m_line, m_reference};
        } else {
            m_state = 0;
            ++m_done;
            ++m_inLine;
        }
        m_lastCode = s.code;
        return s;
    }

private:
    void NewLine()
    {
        ++m_line;
        m_inLine = 0;
        m_reference = wxString::Format("<r><s>L</s><v>%lld</v></r>", static_cast<long long>(m_line));
    }
    int64_t m_words, m_done = 0, m_line = 0;
    int m_inLine = 0, m_state = 0;
    size_t m_pos = 0;
    const std::string* m_current = nullptr;
    std::vector<std::string> m_vocabulary;
    wxString m_letters[26];
    wxString m_reference;
    std::mt19937 m_rng;
};

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    wxLog::EnableLogging(false);
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    const int64_t words = (argc > 1 ? std::atoll(argv[1]) : 10) * 1000000LL;

    const std::string only = argc > 2 ? argv[2] : "";
    for (int form = 0; form < 2; ++form) {
        if ((only == "kwic" && form != 0) || (only == "line" && form != 1))
            continue;
        MyFrameCore frame;
        GeneratedScan scan(frame, words);
        frame.concordanceScan = &scan;
        frame.currentProject.urlList.Add("generated");
        frame.currentProject.urlEncodings.Add("UTF-8");
        frame.currentProject.urlCount = 1;
        frame.workingOptions.OccFreq = frame.workingOptions.CitRefs = true;
        frame.leftContextSize = 30;
        frame.rightContextSize = 30;
        frame.kwicOrder = 2;
        wxXmlDocument* doc = new wxXmlDocument;
        doc->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, form == 0 ? "KwicConcordance"
                                                                 : "LineConcordance"));
        frame.resultDocument = doc;
        wxArrayString hw;
        hw.Add("the");
        Int64Array numbers{0};
        int32_t count = 0;
        const auto t0 = std::chrono::steady_clock::now();
        if (form == 0)
            frame.kwicConcordance(doc, "Keys", "word", hw, numbers, false, false, count, true);
        else
            frame.lineConcordance("Keys", "word", hw, numbers, false, false, count, true);
        const double s = Seconds(t0);
        std::printf("%s of \"the\" over %lld words: %d citations (%lld expected) in %.2f s, "
                    "%.0f citations/s, %.2f M words/s, peak %ld KiB\n",
                    form == 0 ? "KWIC concordance (right-context order)" : "line concordance",
                    static_cast<long long>(words), count,
                    static_cast<long long>(scan.citationsExpected), s, count / s,
                    words / s / 1e6, PeakKiB());
    }
    return 0;
}
