// Generated texts for the benchmarks that read whole projects: a project of
// the letters a-z (the eol marker "/") and texts of random words, ten to a
// line.
#pragma once

#include <wx/string.h>

#include <fstream>
#include <random>
#include <string>

#include "core/myframecore.h"

namespace benchtexts {

// Gives the frame's project the letters a-z and builds its scanner; false
// when the scanner cannot be built.
inline bool UseLetters(MyFrameCore& frame)
{
    project& p = frame.currentProject;
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    p.codings = wxString('1', 26);
    p.eol = "/";
    return frame.Create_code_tablesKPM(p) && frame.LoadScannerProgram();
}

// Writes `texts` files `<folder>/<name><n>.txt` of `words` words in all
// (2 to 9 letters each), adds them to the project and returns their paths
// quoted for a shell command line.
inline std::string WriteTexts(project& p, const wxString& folder, const char* name,
                              int64_t words, int texts)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> len(2, 9), letter(0, 25);
    std::string files;
    for (int t = 0; t < texts; ++t) {
        const wxString path = folder + wxString::Format("/%s%d.txt", name, t);
        std::ofstream out(path.utf8_string(), std::ios::binary);
        std::string line;
        for (int64_t n = 0; n < words / texts; ++n) {
            for (int k = len(rng); k > 0; --k)
                line.push_back(static_cast<char>('a' + letter(rng)));
            line += n % 10 == 9 ? '\n' : ' ';
            if (line.size() > 65536) {
                out << line;
                line.clear();
            }
        }
        out << line;
        p.urlList.Add(path);
        p.urlEncodings.Add("UTF8");
        files += " '" + path.utf8_string() + "'";
    }
    p.urlCount = texts;
    return files;
}

} // namespace benchtexts
