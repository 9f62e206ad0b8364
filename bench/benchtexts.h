// Texts for the benchmarks that read whole projects: a given text file with
// the window's default settings, or a project of the letters a-z (the eol
// marker "/") and generated texts of random words, ten to a line.
#pragma once

#include <wx/string.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "core/myframecore.h"

namespace benchtexts {

// The text file given as `--text=PATH` among the arguments (empty when
// none); the option is taken out of argv, so the other arguments keep their
// places.
inline wxString TextOption(int& argc, char** argv)
{
    wxString path;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--text=", 7) == 0)
            path = wxString::FromUTF8(argv[i] + 7);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return path;
}

// The English alphabet of the shipped alphabet file with the markers a new
// project has: references "<" and ">", the end of line "/", the end hyphen
// "-"; the scanner built. False when the alphabet file or the scanner fails.
inline bool EnglishScheme(MyFrameCore& frame)
{
    wxString resources = wxGetenv("TARNVELL_RESOURCES");
    if (resources.empty())
        resources = TVL_SOURCE_RESOURCES;
    wxArrayString names, caps, smalls, codings, hints, notes;
    MyFrameCore::GetSchemesFromFile(resources + "/tvl5.dat", false, names, caps, smalls, codings,
                                    hints, notes);
    const int i = names.Index("English");
    if (i == wxNOT_FOUND)
        return false;
    project& p = frame.currentProject;
    p.capital = caps[i];
    p.smaller = smalls[i];
    p.codings = codings[i];
    p.begin = "<";
    p.end = ">";
    p.eol = "/";
    p.endHyphen = "-";
    return frame.Create_code_tablesKPM(p) && frame.LoadScannerProgram();
}

// A project of the one text `path` (UTF-8) as the window reads a text by
// default: EnglishScheme, the context of 60 characters (30 on each side) and
// the references "L". False when the scheme cannot be had.
inline bool TextProject(MyFrameCore& frame, const wxString& path)
{
    if (!EnglishScheme(frame))
        return false;
    project& p = frame.currentProject;
    p.urlList.clear();
    p.urlEncodings.clear();
    p.urlList.Add(path);
    p.urlEncodings.Add("UTF8");
    p.urlCount = 1;
    frame.referenceCodes = "L";
    frame.leftContextSize = 30;
    frame.rightContextSize = 30;
    return true;
}

// Seconds that the shell command `command` takes (its output discarded by
// the command itself); negative when it fails.
inline double TimeCommand(const std::string& command)
{
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return rc == 0 ? s : -1.0;
}

// `wc -w` over the file `path`: the standard tool the word counts of the
// benchmarks are put beside.
inline double WcSeconds(const wxString& path)
{
    return TimeCommand("wc -w < '" + path.utf8_string() + "' > /dev/null");
}

// `ptx -f -w 80 -o ONLY` over `path` for the key words in the file `only`:
// the standard tool the concordances are put beside.
inline double PtxSeconds(const wxString& path, const wxString& only)
{
    return TimeCommand("ptx -f -w 80 -o '" + only.utf8_string() + "' '" + path.utf8_string() +
                       "' > /dev/null");
}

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

// The texts of a bench over whole projects: the `given` one (TextProject;
// `words` becomes its count of words, `texts` 1), else `texts` generated
// ones of `words` words in all over the letters a-z, in `folder`. `files`
// gets their paths quoted for a shell command line. False (said on stderr)
// when the scanner cannot be built.
inline bool GivenOrGeneratedTexts(MyFrameCore& frame, const wxString& given,
                                  const wxString& folder, const char* name, int64_t& words,
                                  int& texts, std::string& files)
{
    project& p = frame.currentProject;
    if (given.empty()) {
        if (!UseLetters(frame)) {
            std::fprintf(stderr, "no scanner\n");
            return false;
        }
        files = WriteTexts(p, folder, name, words, texts);
        return true;
    }
    if (!TextProject(frame, given)) {
        std::fprintf(stderr, "no English scanner\n");
        return false;
    }
    files = " '" + given.utf8_string() + "'";
    texts = 1;
    frame.GetVocabulary(p); // the count of words the figures are per
    words = p.wordCount;
    return true;
}

} // namespace benchtexts
