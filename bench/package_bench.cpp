// Writes a zipped project package of generated texts and compares the time
// with the standard zip tool packing the same files in the same run.
// Usage: package_bench [texts] [megabytes per text]
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "benchutil.h"
#include "core/myframecore.h"
#include "core/tvl5core.h"

// Generates text files, registers them in a project, and times the packing of that project against
// zip run on the same files. The texts are written and closed before the first clock starts, so
// only packing is measured. Both archives go to the temporary folder, and their sizes are printed
// beside the times because a faster run may simply compress less.
int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    const int texts = argc > 1 ? std::atoi(argv[1]) : 10;
    const long megabytes = argc > 2 ? std::atol(argv[2]) : 10;

    const wxString dir = core.TempFolder();
    MyFrameCore frame;
    project p;
    p.Reset();
    p.title = "Package";
    p.font = std::make_shared<FontDesc>();
    std::string line;
    for (int w = 0; w < 12; ++w)
        line += "word" + std::to_string(w * 7919 % 1000) + " ";
    line += "\n";
    std::string list;
    for (int t = 0; t < texts; ++t) {
        const wxString path = dir + wxString::Format("/text%d.txt", t);
        std::ofstream out(path.ToStdString(), std::ios::binary);
        // Whole lines are written until the size is reached, so a file may run over by less than
        // one line: 1 MiB takes 11,038 lines, or 1,048,610 bytes.
        for (long n = 0; n < megabytes * 1024 * 1024; n += static_cast<long>(line.size()))
            out << line;
        p.urlList.Add(path);
        p.urlEncodings.Add("UTF8");
        list += " '" + path.ToStdString() + "'";
    }
    p.urlCount = texts;

    auto t0 = std::chrono::steady_clock::now();
    if (!frame.SaveProjectPackage(p, dir + "/package.zip", 0))
        return 1;
    const double ours = benchutil::Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    // With -j zip stores bare file names without their folders.
    const std::string cmd = "zip -q -j '" + (dir + "/tool.zip").ToStdString() + "'" + list;
    if (std::system(cmd.c_str()) != 0)
        return 1;
    const double tool = benchutil::Seconds(t0);
    std::printf("%d texts of %ld MiB: package %.2f s, zip %.2f s, ratio %.2f; package %lld bytes, "
                "zip %lld bytes; peak %ld KiB\n",
                texts, megabytes, ours, tool, ours / tool,
                static_cast<long long>(wxFileName::GetSize(dir + "/package.zip").GetValue()),
                static_cast<long long>(wxFileName::GetSize(dir + "/tool.zip").GetValue()),
                benchutil::PeakKiB());
    core.ExitCore();
    return 0;
}
