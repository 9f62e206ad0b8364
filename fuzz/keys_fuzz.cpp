// The keys file: import it, export the table, import the export: the same
// keys come back, and the export never fails over a key it imported.
#include "fuzzenv.h"

#include "core/myframecore.h"

using namespace tvlfuzz;

namespace {

wxString Rows(const MyFrameCore& f)
{
    wxString s;
    for (size_t k = 0; k < f.keysTable.size(); ++k)
        s << f.keysTable.kind[k] << '|' << f.keysTable.method[k] << '|'
          << f.keysTable.value[k].length() << ':' << f.keysTable.value[k] << '\n';
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = Scratch("k.txt");
    if (!WriteBytes(path, data, size))
        return 0;
    static EngineHost host;
    static MyFrameCore f(&host), back(&host);
    f.ClearKeysTable();
    back.ClearKeysTable();
    Check(f.GetKeys(path), "an existing keys file can be read");
    const wxString out = Scratch("out.txt");
    Check(f.ExportKeys(out), "imported keys can be exported");
    Check(back.GetKeys(out), "an exported keys file can be read");
    Check(Rows(back) == Rows(f), "an exported keys file reads back the same keys",
          Rows(f) + "\n----\n" + Rows(back));
    return 0;
}
