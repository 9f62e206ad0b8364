// The statistics document, its frequency classes and its page texts.
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <random>

#include "core/myframecore.h"
#include "support/testenv.h"

namespace {

using Basis = MyFrameCore::StatisticsBasis;

// Only the two project totals are set, with no text scanned, so a test may pass frequencies that
// do not add up to them.
struct StatsFrame {
    tvltest::RecordingHost host;
    // Declared after host, whose address it takes: members are destroyed in reverse order, so the
    // host outlives the frame.
    MyFrameCore frame{&host};

    StatsFrame(int64_t vocab, int64_t words)
    {
        frame.currentProject.vocabCount = vocab;
        frame.currentProject.wordCount = words;
    }
    // The texts of the `line` (and, with titles, `title`) children of a
    // part, one per line.
    wxString Part(const char* name, bool titles = false)
    {
        // Needs an earlier DoStatistics call, since the document and its root are used unchecked.
        // A name that no part has gives an empty string.
        wxString s;
        wxXmlNode* root = frame.statisticsDocument->GetRoot();
        for (wxXmlNode* p = root->GetChildren(); p; p = p->GetNext()) {
            if (p->GetName() != name)
                continue;
            // Children come in document order, so a comparison also checks where a title stands
            // among the lines.
            for (wxXmlNode* l = p->GetChildren(); l; l = l->GetNext())
                if (l->GetName() == "line" || (titles && l->GetName() == "title"))
                    s << (l->GetName() == "title" ? "[" : "") << l->GetNodeContent()
                      << (l->GetName() == "title" ? "]" : "") << "\n";
        }
        return s;
    }
};

// The heading rows are themselves line children of the profile, so Part returns them even without
// titles.
const char* const kHeadings =
    "     Word       Number    Cumulative    Cumulative    Percentage    Percentage\n"
    "Frequency     of Words    Vocabulary    Word Count    Vocabulary    Word Count\n";

} // namespace

TEST(StatisticsDocument, ProfileAndYulesKOfTheSmallExample)
{
    StatsFrame s(4, 9);
    EXPECT_TRUE(s.frame.DoStatistics({5, 1, 2, 1}, Basis::Vocabulary));

    wxXmlNode* root = s.frame.statisticsDocument->GetRoot();
    ASSERT_EQ(root->GetName(), "statistics");
    // Fatal, because the next line dereferences the child.
    ASSERT_TRUE(root->GetChildren());
    EXPECT_EQ(root->GetChildren()->GetName(), "project");
    ASSERT_TRUE(root->GetChildren()->GetNext());
    EXPECT_EQ(root->GetChildren()->GetNext()->GetName(), "profile");

    // Rows are frequency classes in rising order, though the input is not sorted. Frequency 1 has
    // two words: 2 of 4 types is 50 percent, 2 of 9 tokens 22.2. Frequency 2 adds one word and two
    // tokens, giving 3 and 4; frequency 5 ends at 4 and 9.
    const wxString profile = wxString("[Word Frequency Profile of 4 words based on the whole "
                                      "vocabulary]\n") + kHeadings +
                             "        1            2             2             2      50.00000  "
                             "    22.22222\n"
                             "        2            1             3             4      75.00000  "
                             "    44.44444\n"
                             "        5            1             4             9     100.00000  "
                             "   100.00000\n";
    EXPECT_EQ(s.Part("profile", true), profile);
    // The ratios are 4/9 and 4/sqrt(9). Yule's k is 10000 * (M2 - N) / (N * N), with M2 the sum of
    // the squared frequencies: 25 + 1 + 4 + 1 = 31, so 10000 * (31 - 9) / 81 = 2716.05.
    const wxString project = "Analysis based on the whole vocabulary\n"
                             "Total vocabulary = 4 types\n"
                             "Project wordcount = 9 tokens\n"
                             "Types/tokens = 0.44444444\n"
                             "Types/sqrt(tokens) = 1.33333333\n"
                             "[Statistics of 4 words based on the whole vocabulary]\n"
                             "Yule's k = 2716.04938272\n";
    EXPECT_EQ(s.Part("project", true), project);

    // The pages show the lines without their titles, which stand above them.
    EXPECT_EQ(s.frame.statisticsProfileTitle,
              "Word Frequency Profile of 4 words based on the whole vocabulary");
    EXPECT_EQ(s.frame.statisticsProjectTitle, "Statistics of 4 words based on the whole vocabulary");
    EXPECT_EQ(s.frame.statisticsProfileText, s.Part("profile"));
    EXPECT_EQ(s.frame.statisticsProjectText, s.Part("project"));
}

// The project totals stay at 4 types and 9 tokens while the list varies. For {5, 2} the selected
// shares are taken against the project, 2/4 and 7/9, but the ratios use the list's own sums, 2/7
// and 2/sqrt(7). KeyWords and Selection titles say 2/4 when the list is shorter than the
// vocabulary; the Vocabulary case with one word says just 1.
TEST(StatisticsDocument, WordingByBasis)
{
    struct Case {
        Basis basis;
        Int64Array freqs;
        // Null skips the project text, leaving only the profile title to check.
        const char* project;
        const char* profileTitle;
    } cases[] = {
        {Basis::KeyWords, {1, 1, 2, 5},
         "Analysis based on the KeyWords\n"
         "Total vocabulary = 4 types\n"
         "Project wordcount = 9 tokens\n"
         "KeyWords selected = 4 types (100.0000000000% of the whole vocabulary)\n"
         "KeyWords wordcount = 9 tokens (100.0000000000% of the total word count)\n"
         "Types/tokens = 0.44444444\n"
         "Types/sqrt(tokens) = 1.33333333\n"
         "[Statistics of 4 words based on the KeyWords]\n"
         "Yule's k = 2716.04938272\n",
         "Word Frequency Profile of 4 words based on the KeyWords"},
        {Basis::KeyWords, {5, 2},
         "Analysis based on the KeyWords\n"
         "Total vocabulary = 4 types\n"
         "Project wordcount = 9 tokens\n"
         "KeyWords selected = 2 types (50.0000000000% of the whole vocabulary)\n"
         "KeyWords wordcount = 7 tokens (77.7777777778% of the total word count)\n"
         "Types/tokens = 0.28571429\n"
         "Types/sqrt(tokens) = 0.75592897\n"
         "[Statistics of 2/4 words based on the KeyWords]\n"
         "Yule's k = 4489.79591837\n",
         "Word Frequency Profile of 2/4 words based on the KeyWords"},
        {Basis::Selection, {5, 2},
         "Analysis based on the Selection\n"
         "Total vocabulary = 4 types\n"
         "Project wordcount = 9 tokens\n"
         "KeyWords selected = 2 types (50.0000000000% of the whole vocabulary)\n"
         "KeyWords wordcount = 7 tokens (77.7777777778% of the total word count)\n"
         "Types/tokens = 0.28571429\n"
         "Types/sqrt(tokens) = 0.75592897\n"
         "[Statistics of 2/4 words restricted to the Filtered References]\n"
         "Yule's k = 4489.79591837\n",
         "Word Frequency Profile of 2/4 words restricted to the Filtered References"},
        {Basis::Selection, {1, 1, 2, 5}, nullptr,
         "Word Frequency Profile of 4 words restricted to the Filtered References"},
        // One word seen once: no repetition, Yule's k is 0.
        {Basis::Vocabulary, {1},
         "Analysis based on the whole vocabulary\n"
         "Total vocabulary = 4 types\n"
         "Project wordcount = 9 tokens\n"
         "Types/tokens = 0.11111111\n"
         "Types/sqrt(tokens) = 0.33333333\n"
         "[Statistics of 1 words based on the whole vocabulary]\n"
         "Yule's k = 0.00000000\n",
         "Word Frequency Profile of 1 words based on the whole vocabulary"},
        // No tokens at all: no ratios, no Yule's k, no "nan" percentages.
        {Basis::KeyWords, {0, 0},
         "Analysis based on the KeyWords\n"
         "Total vocabulary = 4 types\n"
         "Project wordcount = 9 tokens\n"
         "KeyWords selected = 2 types (50.0000000000% of the whole vocabulary)\n"
         "KeyWords wordcount = 0 tokens (0.0000000000% of the total word count)\n"
         "[Statistics of 2/4 words based on the KeyWords]\n",
         "Word Frequency Profile of 2/4 words based on the KeyWords"},
        // No basis control set: empty wording.
        {Basis::None, {3},
         "\nTotal vocabulary = 4 types\nProject wordcount = 9 tokens\n[]\n"
         "Yule's k = 6666.66666667\n",
         ""},
    };
    for (const Case& c : cases) {
        StatsFrame s(4, 9);
        SCOPED_TRACE(c.profileTitle);
        s.frame.DoStatistics(c.freqs, c.basis);
        if (c.project)
            EXPECT_EQ(s.Part("project", true), c.project);
        EXPECT_EQ(s.frame.statisticsProfileTitle, c.profileTitle);
    }
    // Words of frequency 0 still form a class: two words, 2 of 4 types, so 50 percent, but no
    // tokens.
    StatsFrame zero(4, 9);
    zero.frame.DoStatistics({0, 0}, Basis::KeyWords);
    EXPECT_EQ(zero.Part("profile"),
              wxString(kHeadings) + "        0            2             2             0      "
                                    "50.00000       0.00000\n");
}

// An empty list makes DoStatistics return false. The document is cleared down to its root while
// the page text is kept, so after such a call the two no longer match.
TEST(StatisticsDocument, NoFrequenciesLeaveAnEmptyRootAndThePagesAsTheyWere)
{
    StatsFrame s(4, 9);
    s.frame.DoStatistics({1, 2}, Basis::Vocabulary);
    const wxString before = s.frame.statisticsProfileText;
    EXPECT_FALSE(s.frame.DoStatistics({}, Basis::Vocabulary));
    ASSERT_TRUE(s.frame.statisticsDocument);
    EXPECT_EQ(s.frame.statisticsDocument->GetRoot()->GetName(), "statistics");
    EXPECT_EQ(s.frame.statisticsDocument->GetRoot()->GetChildren(), nullptr);
    EXPECT_EQ(s.frame.statisticsProfileText, before);
}

// Frequencies of a few billion: M2 passes 64 bits, the sums must not wrap.
TEST(StatisticsDocument, LargeFrequenciesDoNotOverflow)
{
    StatsFrame s(2, 6000000000LL);
    // Each square is 9e18, just under the signed 64-bit limit of about 9.22e18, but M2 is 1.8e19
    // and N * N is 3.6e19. The result, 10000 * (1.8e19 - 6e9) / 3.6e19, is 5000 less about
    // 0.00000167.
    s.frame.DoStatistics({3000000000LL, 3000000000LL}, Basis::Vocabulary);
    const wxString project = s.Part("project");
    EXPECT_NE(project.Find("Yule's k = 4999.99999833\n"), wxNOT_FOUND) << project;
    EXPECT_NE(s.Part("profile").Find("3000000000            2             2      6000000000"),
              wxNOT_FOUND)
        << s.Part("profile");
}

TEST(StatisticsDocument, QuickSortOfLongs)
{
    // The fixed seed gives the same arrays on each run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    std::vector<Int64Array> inputs = {
        {}, {4}, {2, 1}, {1, 1, 1, 1}, {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}, {3, 1, 3, 1, 3, 1, 2}};
    Int64Array random(5000), few(5000), sorted(200000);
    // Values run from -500000 to 499999, so negative numbers are covered too.
    for (auto& v : random)
        v = static_cast<int64_t>(rng() % 1000000) - 500000;
    // Only 0, 1 and 2 occur, which makes nearly all of the 5000 entries duplicates.
    for (auto& v : few)
        v = static_cast<int64_t>(rng() % 3);
    // Already in order, in runs of three: 0, 0, 0, 1, 1, 1. A quicksort that takes an end element
    // as its pivot would need quadratic time and very deep recursion here, and on the reversed
    // copy below.
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = static_cast<int64_t>(i / 3);
    inputs.push_back(random);
    inputs.push_back(few);
    inputs.push_back(sorted);
    inputs.push_back(Int64Array(sorted.rbegin(), sorted.rend()));
    for (Int64Array v : inputs) {
        Int64Array expected = v;
        std::sort(expected.begin(), expected.end());
        // The bounds are inclusive, so an empty array has no last index to pass.
        if (!v.empty())
            MyFrameCore::quickSortALongs(v.data(), 0, static_cast<int64_t>(v.size()) - 1);
        EXPECT_EQ(v, expected);
    }
    // Only the range given is sorted.
    Int64Array part = {9, 5, 3, 1, 0};
    // Indices 1 to 3, both included, turn 5, 3, 1 into 1, 3, 5. The 9 before and the 0 after are
    // out of order, so a sort that strayed past either bound would move them.
    MyFrameCore::quickSortALongs(part.data(), 1, 3);
    EXPECT_EQ(part, (Int64Array{9, 1, 3, 5, 0}));
}
