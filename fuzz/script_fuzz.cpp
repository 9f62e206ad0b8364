// Script files: the reader loads a script, refuses it with a message that
// names the line, or ignores it; the commands' number and option rules
// never misread a value. Scripts are read, never run (a script may name
// any file).
#include "fuzzenv.h"

#include <wx/xml/xml.h>

#include <functional>

#include "script/scriptfile.h"

using namespace tvlfuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = Scratch("s.tvx");
    if (!WriteBytes(path, data, size))
        return 0;
    wxXmlDocument doc;
    wxString error;
    const script::LoadResult r = script::Load(path, doc, error);
    if (r == script::LoadResult::SyntaxError) {
        Check(error.Contains(" at line "), "a syntax error names its line", error);
        return 0;
    }
    if (r != script::LoadResult::Loaded)
        return 0;
    Check(doc.GetRoot() && doc.GetRoot()->GetName() == "tvx", "a loaded script's root is tvx");
    std::function<void(const wxXmlNode*, int)> walk = [&](const wxXmlNode* n, int depth) {
        for (const wxXmlNode* e = n->GetChildren(); e && depth < 64; e = e->GetNext()) {
            if (e->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString arg = script::Argument(*e);
            long whole = 0, lead = 0;
            if (script::WholeNumber(arg, whole)) {
                Check(script::LeadingNumber(arg, lead), "a whole number is also a leading number",
                      arg);
                Check(lead == whole, "a whole number reads the same both ways", arg);
            }
            const long d = script::ClampDelay(lead);
            Check(d >= script::kMinDelaySeconds && d <= script::kMaxDelaySeconds,
                  "a delay stays in its range");
            for (const wxXmlAttribute* a = e->GetAttributes(); a; a = a->GetNext())
                Check(script::Option(*e, a->GetName(), "\x01") == a->GetValue(),
                      "an option reads as written", a->GetName());
            walk(e, depth + 1);
        }
    };
    walk(doc.GetRoot(), 0);
    return 0;
}
