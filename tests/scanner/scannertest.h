// Helpers of the scanner tests: symbols of a string, lines of an input.
#pragma once

#include <wx/string.h>
#include <vector>

#include "core/myframecore.h"

namespace tvltest {

struct Sym {
    wxString text;
    int64_t code;
    int64_t rank;
};

// The symbols of `text` (as the scanner's line) up to the end of the line.
inline std::vector<Sym> ScanString(KPM& k, const wxString& text)
{
    std::vector<Sym> out;
    k.KPMstringin(text);
    for (int guard = 0; guard < 100000; ++guard) {
        Sym s;
        k.KPMsymbol(s.text, &s.rank, &s.code);
        if (s.code == CODE_ACTUAL_EOL || s.code == CODE_ACTUAL_EOF)
            break;
        out.push_back(s);
    }
    return out;
}

// Every line of the open input, a NUL shown as "\0".
inline std::vector<wxString> ReadLines(KPM& k)
{
    std::vector<wxString> lines;
    while (!k.KPMlinein() && lines.size() < 100000) {
        wxString line;
        for (int32_t i = k.inputStart; i < k.lineEnd; ++i) {
            if (k.cells[i] == 0)
                line += "\\0";
            else
                line += static_cast<wxChar>(k.cells[i]);
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace tvltest
