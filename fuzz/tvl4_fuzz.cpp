// Version-4 projects: the conversion is refused with a message or writes
// the converted file whole, and the project reader then reads that file or
// refuses it; the project in memory is changed only by a successful read.
#include "fuzzenv.h"

#include <wx/filename.h>

#include "core/myframecore.h"

using namespace tvlfuzz;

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
    static EngineHost host; // answers No: an existing converted file stays
    static MyFrameCore f(&host);
    wxString converted, encoding;
    const wxString target = Scratch("p5.tvl");
    if (wxFileExists(target))
        wxRemoveFile(target);
    if (!f.ConvertTvl4(path, converted, encoding)) {
        Check(!wxFileExists(target), "a refused conversion leaves no file");
        return 0;
    }
    Check(wxFileExists(converted), "a conversion writes its file", converted);
    const wxString title = f.currentProject.title;
    if (!f.GetTvl5XmlDocument(converted))
        Check(f.currentProject.title == title, "a refused project leaves the project as it was");
    return 0;
}
