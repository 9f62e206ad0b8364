// Web pages as the project editor reads them: decoding by the declared
// character set gives characters only; every link the parser finds resolves
// to an http(s) address without a fragment, or to nothing.
#include "fuzzenv.h"

#include "dialogs/linkspider.h"
#include "scanner/fetch.h"

using namespace tvlfuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    FetchResult page;
    page.ok = true;
    page.status = 200;
    page.contentType = in.Flag() ? wxString("text/html; charset=") + in.Text() : wxString("text/html");
    const wxString base = "http://127.0.0.1:8080/a/b/" + in.Text();
    page.effectiveUrl = base;
    page.body = in.Rest();
    const wxString text = DecodePage(page);
    for (wxUniChar c : text) {
        const uint32_t v = c.GetValue();
        Check(v < 0xD800 || (v > 0xDFFF && v <= 0x10FFFF), "a decoded page holds characters only");
    }
    const LinkParser links(text);
    const wxString from = links.BaseHref().empty() ? base : ResolveLink(base, links.BaseHref());
    for (const wxString& link : links.GetLinks()) {
        const wxString r = ResolveLink(from.empty() ? base : from, link);
        if (r.empty())
            continue;
        const wxString lower = r.Lower();
        Check(lower.StartsWith("http://") || lower.StartsWith("https://"), "a link resolves to http(s)", r);
        Check(!r.Contains("#"), "a resolved link has no fragment", r);
    }
    const int e = CheckWebAddress(base);
    Check(e >= 0 && e <= 3, "an address check gives a known answer");
    return 0;
}
