// The statistics document of a set of word frequencies: the project lines
// (types, tokens, Yule's k) and the word-frequency profile, one row per
// distinct frequency. Also the letter maps as arrays by alphabet row, which
// the letter grids and their writers share.
#include "core/myframecore.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <utility>

#include "core/tvl5core.h"
#include "output/xmlappend.h"

// Sorts a[first..last] ascending and in place. Both ends are inclusive, so a caller with n
// elements passes n - 1, and a range of one element or none returns at once.
void MyFrameCore::quickSortALongs(int64_t* a, int64_t first, int64_t last)
{
    // Middle pivot, inward scans, swaps while the indexes have not crossed.
    // The smaller part recurses and the larger one loops, so the depth
    // stays logarithmic whatever the data.
    while (first < last) {
        // The pivot is copied by value because the swaps below may move the element it came from.
        // Halving the distance instead of the sum keeps the index from overflowing.
        const int64_t pivot = a[first + (last - first) / 2];
        int64_t i = first, j = last;
        while (i <= j) {
            // Neither scan checks the bounds. The strict comparisons stop on values equal to the
            // pivot, so the pivot itself, or an element already swapped across, ends the scan
            // inside the range. With <= or >= it could run off the array.
            while (a[i] < pivot)
                ++i;
            while (a[j] > pivot)
                --j;
            // When i equals j the swap changes nothing, but both indexes must still move or the
            // loop would not end.
            if (i <= j) {
                std::swap(a[i], a[j]);
                ++i;
                --j;
            }
        }
        // Here first..j holds values up to the pivot, i..last values from the pivot on, and
        // anything between equals it. For {3, 1, 2} the pivot is 1: one swap gives {1, 3, 2} with
        // i = 1 and j = 0, and the loop goes on with 1..2.
        if (j - first < last - i) {
            if (first < j)
                quickSortALongs(a, first, j);
            first = i;
        } else {
            if (i < last)
                quickSortALongs(a, i, last);
            last = j;
        }
    }
}

namespace {

// One row of the profile: how many different words occur exactly `frequency` times. Together they
// stand for frequency * words tokens.
struct FrequencyClass {
    int64_t frequency;
    int64_t words;
};

// a / b, and 0 when b is 0: an empty total gives no percentage or ratio
// (never "nan" or "inf" on the page).
double Ratio(double a, double b)
{
    return b == 0.0 ? 0.0 : a / b;
}

// Looks the text up at run time, so literals handed through BasisTitle are translated where they
// are used. The whole English string is the lookup key, and a translation has to keep the same
// placeholders in the same order.
wxString Tr(const char* text)
{
    return wxGetTranslation(text);
}

// The title of the profile or of the statistics by basis: `lead` is
// "Word Frequency Profile of" or "Statistics of".
wxString BasisTitle(const char* whole, const char* part, MyFrameCore::StatisticsBasis basis,
                    long n, long v, const char* wholeVocab, const char* keyWhole,
                    const char* keyPart)
{
    using B = MyFrameCore::StatisticsBasis;
    // With n == v the short wording is used; otherwise both numbers appear, so 120 of 500 words
    // gives "120/500". A basis of None gives an empty title.
    switch (basis) {
    case B::Selection:
        return n == v ? wxString::Format(Tr(whole), n) : wxString::Format(Tr(part), n, v);
    case B::Vocabulary:
        return wxString::Format(Tr(wholeVocab), n);
    case B::KeyWords:
        return n == v ? wxString::Format(Tr(keyWhole), n) : wxString::Format(Tr(keyPart), n, v);
    case B::None:
        break;
    }
    return wxString();
}

} // namespace

// The array comes by value, so sorting it leaves the caller's data alone. An empty set returns
// false with a document that holds just its root.
bool MyFrameCore::DoStatistics(Int64Array frequencies, StatisticsBasis basis)
{
    // The frame owns the document, so pointers into the former one are invalid from here on.
    delete statisticsDocument;
    statisticsDocument = new wxXmlDocument;
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "statistics");
    statisticsDocument->SetRoot(root);
    const int64_t n = static_cast<int64_t>(frequencies.size());
    if (n == 0)
        return false;

    // The frequency classes: one sort of the flat array, one pass over it.
    quickSortALongs(frequencies.data(), 0, n - 1);
    std::vector<FrequencyClass> classes;
    int64_t tokens = 0;
    // Equal values are adjacent after the sort, so each pass takes one whole run; j always moves
    // at least one past i. {1, 1, 1, 2, 5, 5} gives the classes (1, 3), (2, 1), (5, 2) and 15
    // tokens.
    for (int64_t i = 0; i < n;) {
        int64_t j = i;
        while (j < n && frequencies[j] == frequencies[i])
            ++j;
        classes.push_back({frequencies[i], j - i});
        tokens += frequencies[i] * (j - i);
        i = j;
    }

    // V and W count the whole project, nl and N just the words passed in. All are long to match
    // the %ld formats.
    const long V = static_cast<long>(currentProject.vocabCount);
    const long W = static_cast<long>(currentProject.wordCount);
    const long nl = static_cast<long>(n);
    const long N = static_cast<long>(tokens);
    const bool whole = basis == StatisticsBasis::Vocabulary;
    const bool part = basis == StatisticsBasis::Selection || basis == StatisticsBasis::KeyWords;
    const wxChar blank = ' ';

    // This node and the profile node join the root only at the end, so a return added in between
    // would have to delete them.
    wxXmlNode* projectPart = new wxXmlNode(wxXML_ELEMENT_NODE, "project");
    XmlAppender lines(projectPart);
    switch (basis) {
    case StatisticsBasis::Selection:
        lines.AppendText("line", Tr("Analysis based on the Selection"));
        break;
    case StatisticsBasis::Vocabulary:
        lines.AppendText("line", Tr("Analysis based on the whole vocabulary"));
        break;
    case StatisticsBasis::KeyWords:
        lines.AppendText("line", Tr("Analysis based on the KeyWords"));
        break;
    // An empty line still goes in, so the vocabulary total is the second line for every basis.
    case StatisticsBasis::None:
        lines.AppendText("line", wxString());
        break;
    }
    lines.AppendText("line", wxString::Format(Tr("Total vocabulary = %ld types"), V));
    lines.AppendText("line", wxString::Format(Tr("Project wordcount = %ld tokens"), W));
    if (part) {
        // The KeyWords wording divides by the counts as single-precision
        // numbers, the Selection wording by the exact counts.
        const bool keys = basis == StatisticsBasis::KeyWords;
        // A float holds whole numbers exactly only up to 16777216, so for larger counts the two
        // wordings can differ in the last decimals printed.
        const double v = keys ? static_cast<double>(static_cast<float>(V)) : static_cast<double>(V);
        const double w = keys ? static_cast<double>(static_cast<float>(W)) : static_cast<double>(W);
        lines.AppendText("line",
                         wxString::Format(Tr("KeyWords selected = %ld types (%3.10f%%%cof the "
                                             "whole vocabulary)"),
                                          nl, 100.0 * Ratio(static_cast<double>(n), v), blank));
        lines.AppendText("line",
                         wxString::Format(Tr("KeyWords wordcount = %ld tokens (%3.10f%%%cof the "
                                             "total word count)"),
                                          N, 100.0 * Ratio(static_cast<double>(tokens), w), blank));
    }
    if (whole || (part && tokens > 0)) {
        // The whole vocabulary is measured against the project's word count, a part against its
        // own tokens. 50 types in 400 tokens give 0.125 here and 50 / 20 = 2.5 for the square root
        // line.
        const int64_t T = whole ? W : tokens;
        const double t = whole ? static_cast<double>(T)
                               : static_cast<double>(static_cast<float>(T));
        lines.AppendText("line",
                         wxString::Format(Tr("Types/tokens = %10.8f"), Ratio(static_cast<double>(n), t)));
        // The root is taken in single precision for every basis; computing it in double would
        // change the last of the eight decimals.
        const double root2 = static_cast<double>(std::sqrt(static_cast<float>(T)));
        lines.AppendText("line", wxString::Format(Tr("Types/sqrt(tokens) = %10.8f"),
                                                  Ratio(static_cast<double>(n), root2)));
    }

    wxXmlNode* profile = new wxXmlNode(wxXML_ELEMENT_NODE, "profile");
    XmlAppender rows(profile);
    const wxString profileTitle = BasisTitle(
        "Word Frequency Profile of %ld words restricted to the Filtered References",
        "Word Frequency Profile of %ld/%ld words restricted to the Filtered References", basis,
        nl, V, "Word Frequency Profile of %ld words based on the whole vocabulary",
        "Word Frequency Profile of %ld words based on the KeyWords",
        "Word Frequency Profile of %ld/%ld words based on the KeyWords");
    rows.AppendText("title", profileTitle);
    rows.AppendText("line", Tr("     Word       Number    Cumulative    Cumulative    Percentage "
                               "   Percentage"));
    rows.AppendText("line", Tr("Frequency     of Words    Vocabulary    Word Count    Vocabulary "
                               "   Word Count"));

    // M2 can pass the range of 64 bits on a large corpus (a frequency of a
    // few billion squared): it is summed in 128 bits.
    __int128 m2 = 0;
    int64_t cumulativeWords = 0, cumulativeTokens = 0;
    // The running sums rely on the classes being in ascending order of frequency. For (1, 3), (2,
    // 1), (5, 2) the words add up to 3, 4, 6 and the tokens to 3, 5, 15.
    for (const FrequencyClass& c : classes) {
        cumulativeWords += c.words;
        cumulativeTokens += c.frequency * c.words;
        // The cast on the first factor makes the whole product 128 bits wide; casting the finished
        // product would be too late.
        m2 += static_cast<__int128>(c.frequency) * c.frequency * c.words;
        // The vocabulary percentage divides by the project's vocabulary, so 6 words out of 24 end
        // at 25, while the word count percentage divides by the set's own tokens and ends at 100.
        rows.AppendText("line",
                        wxString::Format("%9ld    %9ld      %8ld      %8ld     %9.5f     %9.5f",
                                         static_cast<long>(c.frequency),
                                         static_cast<long>(c.words),
                                         static_cast<long>(cumulativeWords),
                                         static_cast<long>(cumulativeTokens),
                                         100.0 * Ratio(static_cast<double>(cumulativeWords), V),
                                         100.0 * Ratio(static_cast<double>(cumulativeTokens),
                                                       static_cast<double>(tokens))));
    }

    const wxString statisticsTitle = BasisTitle(
        "Statistics of %ld words restricted to the Filtered References",
        "Statistics of %ld/%ld words restricted to the Filtered References", basis, nl, V,
        "Statistics of %ld words based on the whole vocabulary",
        "Statistics of %ld words based on the KeyWords",
        "Statistics of %ld/%ld words based on the KeyWords");
    lines.AppendText("title", statisticsTitle);
    // Without tokens the division below has no meaning, so the line is left out.
    if (tokens > 0) {
        const double t = static_cast<double>(tokens);
        // The subtraction is exact in 128 bits before the conversion to double. The classes (1,
        // 3), (2, 1), (5, 2) give m2 = 57, so k = 10000 * 42 / 225 = 1866.66666667; if every word
        // occurs once, k is 0.
        const double k = 10000.0 * static_cast<double>(m2 - tokens) / t / t;
        lines.AppendText("line", wxString::Format(Tr("Yule's k = %10.8f"), k));
    }
    root->AddChild(projectPart);
    root->AddChild(profile);

    // The page texts are the text form of the two writers.
    statisticsProfileTitle = profileTitle;
    statisticsProjectTitle = statisticsTitle;
    // Cleared first, so a failed save or load leaves an empty text and not that of an earlier run.
    statisticsProfileText.clear();
    statisticsProjectText.clear();
    Tvl5AppCore& app = GetAppCore();
    const wxString page = app.CreateTempFileWithExtension(wxEmptyString, "txt");
    // The file is closed when the lambda returns, before the path is written again or removed. A
    // failed read clears the text, so no partial page is kept.
    auto load = [&page](wxString& into) {
        wxFFile f(page, "rb");
        if (!f.IsOpened() || !f.ReadAll(&into, wxConvUTF8))
            into.clear();
    };
    if (!page.empty()) {
        // Both writers use the same path in turn, so the first text has to be loaded before the
        // second is saved.
        if (DoStatisticsProfileSave(statisticsDocument, "text", page))
            load(statisticsProfileText);
        if (DoStatisticsProjectSave(statisticsDocument, "text", page))
            load(statisticsProjectText);
        wxRemoveFile(page);
    }
    // The document is complete by now, so a page text that could not be produced does not change
    // the result.
    return true;
}

// Fills parallel arrays: within a group, one index gives a symbol, its count and, for letters, its
// rank. The previous contents are replaced.
void MyFrameCore::HashMaps2ArrayStrings(wxArrayString& capitalSymbols,
                                        std::vector<int32_t>& capitalFreqs,
                                        Int64Array& capitalRanks, wxArrayString& smallSymbols,
                                        std::vector<int32_t>& smallFreqs, Int64Array& smallRanks,
                                        wxArrayString& otherSymbols,
                                        std::vector<int32_t>& otherFreqs)
{
    // Capital and small letters both get their row count from the capital alphabet, so their rows
    // line up. 26 capitals give rows 0 to 26.
    const size_t rows = currentProject.capital.length() + 1;
    // A row that no symbol claims keeps a blank, a count of 0 and a rank of 0.
    capitalSymbols.assign(rows, " ");
    smallSymbols.assign(rows, " ");
    capitalFreqs.assign(rows, 0);
    smallFreqs.assign(rows, 0);
    capitalRanks.assign(rows, 0);
    smallRanks.assign(rows, 0);
    otherSymbols.clear();
    otherFreqs.clear();

    auto byRow = [rows](const FreqHashMap& freqs, const RankHashMap& ranks,
                        wxArrayString& symbols, std::vector<int32_t>& counts,
                        Int64Array& rankOf) {
        for (const auto& entry : freqs) {
            const auto r = ranks.find(entry.first);
            // A symbol without a rank counts as rank 0 and lands in row 0.
            const int64_t rank = r == ranks.end() ? 0 : r->second;
            // A rank beyond the alphabet has no row: such a symbol is left out.
            if (rank < 0 || static_cast<uint64_t>(rank / 10) >= rows)
                continue;
            // The last decimal digit of the rank does not affect the row: 30 and 31 both mean row
            // 3. The full rank is still stored in rankOf.
            const size_t index = static_cast<size_t>(rank / 10);
            symbols[index] = entry.first;
            counts[index] = entry.second;
            rankOf[index] = rank;
        }
    };
    byRow(freqhashmapCLet, rankhashmapCLet, capitalSymbols, capitalFreqs, capitalRanks);
    byRow(freqhashmapSLet, rankhashmapSLet, smallSymbols, smallFreqs, smallRanks);
    // These symbols have no rank, so they are listed in the map's own iteration order, which
    // callers should not take as sorted.
    for (const auto& entry : freqhashmapOth) {
        otherSymbols.Add(entry.first);
        otherFreqs.push_back(entry.second);
    }
}
