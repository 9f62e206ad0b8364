// A generated vocabulary for the word-list benchmarks: `types` distinct
// words of three to nine letters in sort order, with skewed counts.
#pragma once

#include <wx/arrstr.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/tvlcommon.h"

namespace wordlistbench {

// The k-th form: letters from k in base 26, the first varied so that
// neighbouring forms differ early, padded to three letters at least.
inline std::string Form(long k)
{
    std::string s;
    for (long n = k;; n = n / 26 - 1) {
        s.insert(s.begin(), static_cast<char>('a' + n % 26));
        if (n < 26)
            break;
    }
    while (s.size() < 3)
        s += 'e';
    return s;
}

struct Vocabulary {
    wxArrayString words;
    Int64Array counts, numbers;
};

inline Vocabulary MakeVocabulary(long types)
{
    std::vector<std::string> forms;
    forms.reserve(static_cast<size_t>(types));
    for (long k = 0; k < types; ++k)
        forms.push_back(Form(k * 7 + 3));
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    Vocabulary v;
    std::mt19937 rng(11);
    std::geometric_distribution<int> count(0.02);
    for (size_t i = 0; i < forms.size(); ++i) {
        v.words.Add(wxString(forms[i]));
        v.counts.push_back(1 + count(rng) + (i % 997 == 0 ? 100000 : 0));
        v.numbers.push_back(static_cast<int64_t>(i));
    }
    return v;
}

} // namespace wordlistbench
