// The vocabulary builder over a small project written here.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <chrono>
#include <map>
#include <random>
#include <wx/filename.h>

#include "core/examples.h"
#include "core/tvl5core.h"
#include "scanner/readertest.h"

using tvltest::ReaderFrame;

namespace {

wxString Vocabulary(const project& p)
{
    wxString s;
    for (size_t i = 0; i < p.vocabularyWords.size(); ++i)
        s << p.vocabularyWords[i] << "=" << p.vocabularyFreqs[i] << ";";
    return s;
}

} // namespace

TEST(VocabularyBuilder, SortKeyOrderWithFrequenciesCountsAndReferenceWidths)
{
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        ReaderFrame r(merge);
        MyFrameCore& f = r.frame;
        project& p = f.currentProject;
        r.AddText("Cat dog\n<T x>cat bird");
        // A relative location is read from the project's folder.
        ASSERT_TRUE(tvltest::WriteFile(r.dir.File("second.txt"), "dog\n"));
        f.baseFolder = r.dir.Path();
        p.urlList.Add("second.txt");
        p.urlEncodings.Add("UTF8");
        p.urlList.Add(r.dir.File("missing.txt"));
        p.urlEncodings.Add("UTF8");
        p.urlCount = 3;
        p.keyWords.Add("stale");
        p.firstOcc.push_back(4);

        f.GetVocabulary(p);

        EXPECT_EQ(Vocabulary(p), merge ? "bird=1;cat=2;dog=2;" : "bird=1;Cat=1;cat=1;dog=2;");
        const size_t n = merge ? 3 : 4;
        EXPECT_EQ(p.vocabCount, static_cast<int64_t>(n));
        EXPECT_EQ(p.keyWords, p.vocabularyWords);
        EXPECT_EQ(p.keyFreqs, p.vocabularyFreqs);
        EXPECT_EQ(p.keyFlags, Int64Array(n, 1));
        EXPECT_EQ(p.vocabularyIndex.back(), static_cast<int64_t>(n - 1));
        EXPECT_EQ(p.keyWordIndex, p.vocabularyIndex);
        EXPECT_TRUE(p.firstOcc.empty());
        EXPECT_EQ(p.wordCount, 5);
        EXPECT_EQ(p.totalLineCount, 3);
        EXPECT_EQ(p.totalLine, 3);
        EXPECT_EQ(p.maxWordWidth, 4);
        EXPECT_EQ(p.maxDigits, 1);
        EXPECT_EQ(f.maxLineReferenceValue, 3);
        EXPECT_EQ(p.refMaxLength['L'], 1);
        EXPECT_EQ(p.refMaxLength['#'], 1);
        EXPECT_EQ(p.refMaxLength['~'], 2);
        EXPECT_EQ(p.refMaxLength['T'], 1);
        EXPECT_EQ(f.referenceCodes, "LT");
        EXPECT_EQ(f.vocabularySummary, merge ? "3 words: bird,cat,dog," : "4 words: bird,Cat,cat,");
        EXPECT_FALSE(f.vocabularyTruncated);
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_EQ(r.host.messages[0], r.dir.File("missing.txt") + " cannot be opened, trying the next file");
        ASSERT_FALSE(r.host.progressTexts.empty());
        EXPECT_EQ(r.host.progressTexts[0], "File 1/3  0.00% " + p.urlList[0]);
        EXPECT_EQ(r.host.progressTexts.back(), "");

        // Symbol tables: occurrences per code point, word starts marked.
        EXPECT_EQ(f.symbolCoun('c'), 1);
        EXPECT_EQ(f.symbolCoun('o'), 2);
        EXPECT_EQ(f.symbolCoun(' '), 2);
        EXPECT_EQ(f.symbolTy('c'), 1);
        EXPECT_EQ(f.symbolTy(' '), 0);
        EXPECT_EQ(f.symbolCoun(-1), 0);
        EXPECT_EQ(CLetCount, 1);  // C
        EXPECT_EQ(SLetCount, 9);  // a t d o g c b i r; the reference is not counted
    }
}

// A project of one large text: the gauge and the label's percentage rise
// with the bytes read through the text, not all at once at its start; the
// label names the text throughout. A second text of the same size starts
// at half the gauge.
TEST(VocabularyBuilder, ProgressFollowsTheBytesReadThroughTheTexts)
{
    tvltest::EveryProgressStep everyStep;
    std::string text;
    for (int k = 0; k < 60000; ++k)
        text += "alpha beta\n";
    for (const int texts : {1, 2}) {
        SCOPED_TRACE(texts);
        ReaderFrame r(false);
        for (int t = 0; t < texts; ++t)
            r.AddText(text);
        r.frame.GetVocabulary(r.frame.currentProject);

        const std::vector<wxString>& labels = r.host.progressTexts;
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels.back(), "");
        double last = -1;
        int between = 0;
        bool secondSeen = false;
        for (size_t k = 0; k + 1 < labels.size(); ++k) {
            const bool second = labels[k].StartsWith(wxString::Format("File 2/%d  ", texts));
            ASSERT_TRUE(second || labels[k].StartsWith(wxString::Format("File 1/%d  ", texts)))
                << labels[k].utf8_string();
            double percent = 0;
            ASSERT_TRUE(labels[k].AfterFirst(' ').AfterFirst(' ').Trim(false).BeforeFirst('%')
                            .ToCDouble(&percent))
                << labels[k].utf8_string();
            if (second && !secondSeen) {
                EXPECT_DOUBLE_EQ(percent, 50.0);
                secondSeen = true;
            }
            EXPECT_GE(percent, last);
            last = percent;
            if (percent > 0 && percent < 100.0 / texts)
                ++between;
        }
        EXPECT_EQ(secondSeen, texts == 2);
        EXPECT_GE(between, 3);
        // The gauge in hundredths of a percent, rising in step.
        const tvltest::GaugeSteps gauge = tvltest::GaugeOf(r.host.progress, 10000 / texts);
        EXPECT_TRUE(gauge.hundredths);
        EXPECT_TRUE(gauge.rising);
        EXPECT_GE(gauge.between, 3);
    }
}

TEST(VocabularyBuilder, AShortBuildMakesNoYieldAndLabelsAreFewAndPaced)
{
    // Each label costs the window a layout, and a yield a repaint: a build
    // of a few words makes no yield, and a longer one shows a label at most
    // every quarter of a second (with the first and the whole), not one at
    // every tenth of a percent.
    {
        ReaderFrame r(false);
        r.AddText("alpha beta gamma\n");
        r.frame.GetVocabulary(r.frame.currentProject);
        EXPECT_EQ(r.frame.currentProject.wordCount, 3);
        EXPECT_EQ(r.host.yields, 0);
    }
    std::string text;
    for (int k = 0; k < 100000; ++k)
        text += "alpha beta gamma delta\n";
    ReaderFrame r(false);
    r.AddText(text);
    r.AddText(text);
    const auto started = std::chrono::steady_clock::now();
    r.frame.GetVocabulary(r.frame.currentProject);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    EXPECT_EQ(r.frame.currentProject.wordCount, 800000);
    const std::vector<wxString>& labels = r.host.progressTexts;
    ASSERT_GE(labels.size(), 2u);
    EXPECT_TRUE(labels.front().StartsWith("File 1/2  0.00%")) << labels.front().utf8_string();
    EXPECT_EQ(labels.back(), "");
    EXPECT_LE(static_cast<long long>(labels.size()), 3 + ms / ProgressPace::kGapMs)
        << ms << " ms";
}

TEST(VocabularyBuilder, EmptyProjectAndTheDistinctWordLimit)
{
    {
        ReaderFrame r;
        project& p = r.frame.currentProject;
        r.frame.GetVocabulary(p);
        EXPECT_EQ(p.vocabCount, 0);
        EXPECT_EQ(p.maxDigits, 1);
        EXPECT_EQ(p.refMaxLength['L'], 1);
        EXPECT_EQ(r.frame.vocabularySummary, "No words selected");
        EXPECT_EQ(r.frame.referenceCodes, "L");
    }
    // 150,001 distinct words, then the first again: the last new word and the
    // repeat are refused, every word is counted as a running word.
    std::string text;
    auto word = [](int i) {
        std::string w(4, 'a');
        for (int k = 3; k >= 0; --k, i /= 26)
            w[k] = static_cast<char>('a' + i % 26);
        return w;
    };
    for (int i = 0; i <= 150000; ++i)
        text += word(i) + (i % 10 == 9 ? "\n" : " ");
    text += "aaaa\n";
    ReaderFrame r;
    project& p = r.frame.currentProject;
    r.AddText(text);
    r.frame.GetVocabulary(p);
    EXPECT_TRUE(r.frame.vocabularyTruncated);
    EXPECT_EQ(p.vocabCount, 150000);
    EXPECT_EQ(p.wordCount, 150002);
    EXPECT_EQ(p.vocabularyFreqs[0], 1);
    EXPECT_EQ(p.vocabularyWords.back(), wxString(word(149999)));
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0], "Vocabulary exceeds 150000 words - truncated");
    EXPECT_TRUE(r.frame.vocabularySummary.StartsWith(">150000 words: aaaa,aaab,aaac,"));
    EXPECT_EQ(p.maxDigits, 5); // 15,001 lines
}

TEST(VocabularyBuilder, ShippedEnglishExampleProject)
{
    tvltest::TempDir dir;
    ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(), nullptr));
    wxArrayString projects;
    wxDir::GetAllFiles(dir.Path(), &projects, "*.tvl");
    tvltest::RecordingHost host;
    MyFrameCore frame(&host);
    wxString english;
    for (const wxString& path : projects)
        if (frame.GetTvlFile(path) && frame.currentProject.urlList.size() == 1 &&
            frame.currentProject.urlList[0].Contains("genesis-en"))
            english = path;
    ASSERT_FALSE(english.empty());
    ASSERT_TRUE(frame.GetTvlFile(english));
    frame.baseFolder = wxFileName(english).GetPath();
    project& p = frame.currentProject;
    frame.GetVocabulary(p);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_GT(p.vocabCount, 50);
    EXPECT_EQ(p.totalLineCount, 9);
    // Every word once, in sort-key order, the counts adding up.
    int64_t total = 0;
    for (int64_t f : p.vocabularyFreqs)
        total += f;
    EXPECT_EQ(total, p.wordCount);
    const int i = p.vocabularyWords.Index(p.capitalOptionMerge ? "god" : "God");
    ASSERT_NE(i, wxNOT_FOUND);
    EXPECT_GE(p.vocabularyFreqs[i], 5);
    // The verse and chapter references are in use, the book's too.
    EXPECT_EQ(p.refsUsed['V'], 1);
    EXPECT_EQ(p.refsUsed['C'], 1);
    EXPECT_TRUE(frame.referenceCodes.Contains("L"));
}

// Texts of random bytes, markers and broken UTF-8 included: the build ends,
// and its counts agree with each other.
TEST(VocabularyBuilder, RandomTextsGiveConsistentCounts)
{
    std::mt19937 rng(7);
    const std::string pieces[] = {"ab", "Cd", " ", "\n", "\r\n", "<", ">", "<x 1>", "{", "}",
                                  "|", "+", "-", "\xC3\xA9", "\xCE\xB1", "\xFF", "\xE2\x82",
                                  "\t", ",", "zz-\n"};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        ReaderFrame r(round % 2 == 1);
        std::string text;
        const int n = 50 + static_cast<int>(rng() % 400);
        for (int k = 0; k < n; ++k)
            text += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
        r.AddText(text);
        project& p = r.frame.currentProject;
        r.frame.GetVocabulary(p);
        int64_t sum = 0;
        for (int64_t f : p.vocabularyFreqs)
            sum += f;
        EXPECT_EQ(sum, p.wordCount);
        EXPECT_EQ(p.vocabCount, static_cast<int64_t>(p.vocabularyWords.size()));
        for (size_t i = 1; i < p.vocabularyWords.size(); ++i)
            EXPECT_NE(p.vocabularyWords[i - 1], p.vocabularyWords[i]);
    }
}

// Words read again are counted by the builder's cache, their letters'
// statistics too: the totals are those of every letter of the texts, in
// both capital modes, over several texts and words longer than the cache
// holds.
TEST(VocabularyBuilder, LetterStatisticsCountEveryLetterOfTheTexts)
{
    std::mt19937 rng(11);
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        ReaderFrame r(merge);
        std::map<wchar_t, int64_t> expected;
        std::vector<std::string> words;
        for (int k = 0; k < 60; ++k) {
            std::string w;
            const int n = 1 + static_cast<int>(rng() % 20);
            for (int j = 0; j < n; ++j)
                w += static_cast<char>((rng() % 4 == 0 ? 'A' : 'a') + rng() % 6);
            words.push_back(w);
        }
        const char* const separators[] = {" ", ", ", "\n", " \n "};
        for (int t = 0; t < 3; ++t) {
            std::string text;
            for (int k = 0; k < 2000; ++k) {
                const std::string& w = words[rng() % words.size()];
                for (char c : w)
                    ++expected[static_cast<wchar_t>(c)];
                text += w;
                text += separators[rng() % 4];
            }
            r.AddText(text);
        }
        MyFrameCore& f = r.frame;
        f.GetVocabulary(f.currentProject);
        int64_t capitals = 0, smalls = 0;
        for (const auto& [c, n] : expected) {
            SCOPED_TRACE(static_cast<char>(c));
            const bool small = c >= 'a';
            const FreqHashMap& freq = small ? freqhashmapSLet : freqhashmapCLet;
            const RankHashMap& rank = small ? rankhashmapSLet : rankhashmapCLet;
            const auto it = freq.find(wxString(c));
            ASSERT_NE(it, freq.end());
            EXPECT_EQ(it->second, n);
            EXPECT_NE(rank.find(wxString(c)), rank.end());
            EXPECT_EQ(f.symbolCoun(c), n);
            ++(small ? smalls : capitals);
        }
        EXPECT_EQ(freqhashmapSLet.size() + freqhashmapCLet.size(), expected.size());
        EXPECT_EQ(CLetCount, capitals);
        EXPECT_EQ(SLetCount, smalls);
    }
}
