// Vocabulary tree: words per second for a generated running text (many
// repeats, random order) and for a sorted word list (every word new, each
// key above the one before), plus the walk and the release.
//
//   vocab_bench [words]      (default 1000000)
#include <wx/init.h>
#include <wx/string.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/myframecore.h"

namespace {

// Appends "%05d" of v.
void Append5(wxString& s, int v)
{
    wxChar d[5];
    for (int k = 4; k >= 0; --k, v /= 10)
        d[k] = wxChar('0' + v % 10);
    s.append(d, 5);
}

// Four-level key of a word of a-z (row i from 1 is the i-th letter, small
// rank 10i+1, group i+1), as the word reader makes it.
wxString KeyOf(const wxString& word)
{
    wxString l1, l3, l4;
    for (wxUniChar ch : word) {
        const int row = static_cast<int>(ch.GetValue() - 'a') + 1;
        Append5(l1, (row + 1) * 10);
        Append5(l3, row * 10);
        Append5(l4, row * 10 + 1);
    }
    return l1 + "0000000000" + l3 + "00000" + l4;
}

wxString WordOf(long n, int minLength)
{
    wxString w;
    do {
        w.insert(0, 1, wxUniChar('a' + n % 26));
        n /= 26;
    } while (n > 0 || static_cast<int>(w.length()) < minLength);
    return w;
}

struct Result {
    double insertSeconds, walkSeconds, releaseSeconds;
    size_t distinct;
    int height;
};

Result Run(MyFrameCore& f, const std::vector<Element>& items)
{
    Result r{};
    f.treeinitialize();
    wxStopWatch sw;
    for (const Element& e : items)
        f.treeinsert(e, f.vocabularyRoot);
    r.insertSeconds = sw.Time() / 1000.0;
    r.height = f.vocabularyRoot->right->height;
    wxArrayString words;
    Int64Array counts;
    sw.Start();
    f.treevocab(f.vocabularyRoot->right, words, counts);
    r.walkSeconds = sw.Time() / 1000.0;
    sw.Start();
    f.treeDelete(f.vocabularyRoot->right);
    r.releaseSeconds = sw.Time() / 1000.0;
    r.distinct = words.size();
    return r;
}

void Report(const char* what, size_t n, const Result& r)
{
    std::printf("%-34s %9zu words %8zu distinct  height %2d  insert %6.3f s (%10.0f words/s)  walk %6.3f s  release %6.3f s\n",
                what, n, r.distinct, r.height, r.insertSeconds,
                r.insertSeconds > 0 ? n / r.insertSeconds : 0.0, r.walkSeconds, r.releaseSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    const long n = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    MyFrameCore f;

    // A running text: words drawn with a Zipf-like spread from 60,000 forms.
    {
        const long forms = 60000;
        std::vector<Element> pool;
        pool.reserve(forms);
        for (long i = 0; i < forms; ++i) {
            const wxString w = WordOf(i * 7919 % 308915776, 3);
            pool.push_back(Element{w, KeyOf(w)});
        }
        std::mt19937 rng(1);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        std::vector<Element> text;
        text.reserve(n);
        for (long i = 0; i < n; ++i) {
            const long k = static_cast<long>(std::pow(static_cast<double>(forms), u(rng))) - 1;
            text.push_back(pool[k < 0 ? 0 : k]);
        }
        Report("generated text (repeats)", text.size(), Run(f, text));
    }
    // A sorted word list: every word is new and comes in ascending key order.
    {
        std::vector<Element> list;
        list.reserve(n);
        for (long i = 0; i < n; ++i) {
            const wxString w = WordOf(i, 5);
            list.push_back(Element{w, KeyOf(w)});
        }
        Report("sorted word list (all distinct)", list.size(), Run(f, list));
    }
    return 0;
}
