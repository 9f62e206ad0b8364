// Sort codes of the ligatures, from the project alphabet.
#include "core/myframecore.h"

#include <vector>

void MyFrameCore::LigatureConvert()
{
    const project& p = currentProject;
    // Group number of each alphabet position: one more for every position
    // not coded "2", counting from 1.
    const size_t positions = std::max(p.capital.length(), p.smaller.length());
    std::vector<int64_t> group(positions);
    int64_t g = 1;
    // Codings "1121" give groups 2, 3, 3, 4, since g rises before it is stored; each position past
    // the end of codings starts a new group.
    for (size_t j = 0; j < positions; ++j) {
        if (j >= p.codings.length() || p.codings[j] != '2')
            ++g;
        group[j] = g;
    }
    // Joins one zero-padded code per match: group 3 gives "00031" with last 1, "00030" with last
    // 0. A character missing from the row adds nothing; one listed twice adds both codes.
    auto codes = [&](const wxString& expansion, const wxString& row, int last) {
        wxString out;
        for (wxString::const_iterator c = expansion.begin(); c != expansion.end(); ++c)
            for (size_t j = 0; j < row.length(); ++j)
                if (row[j] == *c)
                    out << wxString::Format("%05lld", static_cast<long long>(10 * group[j] + last));
        return out;
    };
    LigatureTable& t = ligatureTable;
    for (size_t k = 0; k < t.ligature.size(); ++k) {
        // A missing expansion counts as empty and yields empty codes; the code arrays are never
        // grown here.
        const wxString expansion = k < t.expansion.size() ? t.expansion[k] : wxString();
        const wxString capitalCode = codes(expansion, p.capital, 1);
        const wxString smallCode = codes(expansion, p.smaller, 0);
        if (k < t.capitalCode.size())
            t.capitalCode[k] = capitalCode;
        if (k < t.smallCode.size())
            t.smallCode[k] = smallCode;
    }
}
