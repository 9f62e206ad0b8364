// The alphabet compiler on random rows and markers: an alphabet is refused
// with a message or compiled into a program that loads and reads every
// line to its end.
#include "fuzzenv.h"

#include "core/myframecore.h"
#include "core/tvlcommon.h"

using namespace tvlfuzz;

namespace {

// Codings drawn mostly from the coding characters.
wxString Codings(Input& in, size_t n)
{
    static const char kCodes[] = ".12/63450+-#()<>:!^~";
    wxString s;
    for (size_t i = 0; i < n; ++i)
        s << (in.Pick(8) == 0 ? wxChar(in.Pick(128)) : wxChar(kCodes[in.Pick(sizeof kCodes - 1)]));
    return s;
}

class CountingHost : public EngineHost {
public:
    void ShowMessage(const wxString&) override { ++messages; }
    int messages = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    static CountingHost host;
    static MyFrameCore f(&host);
    host.messages = 0;
    project& p = f.currentProject;
    p.capital = in.Text();
    p.smaller = in.Flag() ? in.Text() : p.capital.Lower();
    p.codings = in.Flag() ? in.Text() : Codings(in, p.capital.length());
    p.referOptionNone = in.Flag();
    p.begin = in.Text();
    p.end = in.Text();
    p.commentsOn = in.Flag();
    p.beginComment = in.Text();
    p.endComment = in.Text();
    p.eol = in.Text();
    p.join = in.Text();
    p.endHyphen = in.Text();
    p.capitalOptionMerge = in.Flag();
    const wxString line = in.Text();

    if (!f.Create_code_tablesKPM(p)) {
        Check(host.messages > 0, "a refused alphabet says why");
        return 0;
    }
    Check(f.LoadScannerProgram(), "a compiled program loads");
    Check(f.alphabetRowStrings.size() == f.alphabetRowGroup.size() &&
              f.alphabetRowGroup.size() == f.alphabetRowPartner.size(),
          "the row tables run in parallel");

    // Every symbol read takes at least one character, so a line ends.
    f.scanner.KPMstringin(line);
    wxString text;
    int64_t rank = 0, code = 0;
    size_t symbols = 0;
    do {
        f.scanner.KPMsymbol(text, &rank, &code);
        Check(++symbols <= line.length() + 4, "the scanner reaches the end of a line",
              line);
    } while (code != CODE_ACTUAL_EOL && code != CODE_ACTUAL_EOF && code != CODE_FINAL_EOF);
    return 0;
}
