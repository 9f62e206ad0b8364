// Collocations: the position file, the search, the document and the run's
// life cycle, over small texts read by the real scanner.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <map>

#include "core/tvl5core.h"
#include "scanner/readertest.h"

using tvltest::ReaderFrame;

namespace {

// Records what the engine shows in the result tabs.
struct RecordingViews : ResultViewHost {
    void ShowPageFile(ResultTab tab, const wxString&, const wxString&, const wxString&,
                      bool) override
    {
        shown.push_back(tab);
    }
    void SetSummary(ResultTab tab, const wxString& text) override
    {
        summaries[tab].push_back(text);
    }
    void EnableRunChoices(ResultTab, bool enable) override { choicesEnabled = enable; }
    wxString Last(ResultTab tab) { return summaries[tab].empty() ? "" : summaries[tab].back(); }
    std::vector<ResultTab> shown;
    std::map<ResultTab, std::vector<wxString>> summaries;
    bool choicesEnabled = true;
};

// A host that raises the stop flag at a chosen yield, or when a progress
// text begins with a chosen prefix.
struct StoppingHost : tvltest::RecordingHost {
    void YieldToUser() override
    {
        if (++yields == stopAt && frame)
            frame->stopRequested = true;
    }
    void SetProgressText(ProgressPanel panel, const wxString& text) override
    {
        RecordingHost::SetProgressText(panel, text);
        if (!stopOn.empty() && text.StartsWith(stopOn) && frame)
            frame->stopRequested = true;
    }
    MyFrameCore* frame = nullptr;
    int stopAt = -1;
    wxString stopOn;
};

struct Collocations {
    explicit Collocations(std::initializer_list<std::string> texts)
    {
        r.frame.resultViewHost = &views;
        for (const std::string& t : texts)
            r.AddText(t);
        r.frame.GetVocabulary(r.frame.currentProject);
    }
    ~Collocations() { r.frame.resultViewHost = nullptr; }
    project& P() { return r.frame.currentProject; }
    // The word index of a vocabulary word.
    int32_t Id(const char* word)
    {
        const int k = P().vocabularyWords.Index(word);
        EXPECT_NE(k, wxNOT_FOUND) << word;
        return k == wxNOT_FOUND ? -1 : static_cast<int32_t>(P().vocabularyIndex[k]);
    }
    wxString Word(int32_t id)
    {
        for (size_t k = 0; k < P().vocabularyIndex.size(); ++k)
            if (P().vocabularyIndex[k] == id)
                return P().vocabularyWords[k];
        return "?";
    }
    void Run(int left, int right, int lowest = 0, bool all = true)
    {
        CollocationsRequest q;
        q.left = left;
        q.right = right;
        q.lowestPairFrequency = lowest;
        q.allWords = all;
        r.frame.RunCollocations(q);
    }
    // The pairs as "node>collocate=frequency" in array order.
    wxString Pairs()
    {
        MyFrameCore& f = r.frame;
        wxString s;
        for (size_t i = 0; i < f.collocationNodes.size(); ++i)
            s << Word(f.collocationNodes[i]) << ">" << Word(f.collocationCollocates[i]) << "="
              << f.collocationPairFrequencies[i] << " ";
        return s;
    }
    ReaderFrame r;
    RecordingViews views;
};

// Words "ba".."bz", "ca".. : distinct fillers.
std::string Filler(int i)
{
    return std::string{static_cast<char>('b' + i / 26), static_cast<char>('a' + i % 26)};
}

std::string Record(int32_t word, int32_t next, int32_t previous)
{
    int32_t v[3] = {word, next, previous};
    return std::string(reinterpret_cast<const char*>(v), sizeof v);
}

} // namespace

// The position file holds one record per running word of the vocabulary,
// chains linked both ways, positions running on from one text to the next.
TEST(CollocationPositionFile, RecordsChainsAndTextBoundary)
{
    // zed at 3 and 8 in the first text, at 20 in the second; "qq" is taken
    // out of the vocabulary below and gets no position.
    std::string a, b;
    int filler = 0;
    for (int pos = 0; pos < 15; ++pos) {
        a += (pos == 3 || pos == 8) ? "zed" : Filler(filler++);
        a += pos == 5 ? " qq " : " ";
    }
    for (int pos = 15; pos < 23; ++pos)
        b += (pos == 20 ? "zed" : Filler(filler++)) + " ";
    Collocations c{a + "\n", b + "\n"};
    project& p = c.P();
    const int q = p.vocabularyWords.Index("qq");
    ASSERT_NE(q, wxNOT_FOUND);
    // Take "qq" out, keeping the indices of the others.
    p.vocabularyWords.RemoveAt(q);
    p.vocabularyFreqs.erase(p.vocabularyFreqs.begin() + q);
    p.vocabularyIndex.erase(p.vocabularyIndex.begin() + q);
    p.vocabularyWords.Add("qqq");
    p.vocabularyFreqs.push_back(0);
    p.vocabularyIndex.push_back(q);
    const int64_t lines = p.totalLineCount, allLines = p.totalLine;

    const wxString path = GetAppCore().CreateTempFile("7tvl");
    int64_t count = -1;
    c.r.frame.MakeCollocationsFile(p, path, count);
    EXPECT_TRUE(c.r.host.messages.empty());
    EXPECT_EQ(count, 23);
    const std::string bytes = tvltest::ReadFile(path);
    ASSERT_EQ(bytes.size(), 23u * 12);
    const int32_t zed = c.Id("zed");
    EXPECT_EQ(bytes.substr(3 * 12, 12), Record(zed, 8, 3));
    EXPECT_EQ(bytes.substr(8 * 12, 12), Record(zed, 20, 3));
    EXPECT_EQ(bytes.substr(20 * 12, 12), Record(zed, 20, 8));
    // A word met once points to itself both ways; the first word of the
    // second text follows the last of the first.
    EXPECT_EQ(bytes.substr(15 * 12, 12), Record(c.Id(Filler(13).c_str()), 15, 15));
    EXPECT_EQ(p.firstOcc[zed], 3);
    EXPECT_EQ(p.lastOcc[zed], 20);
    EXPECT_EQ(p.prevOcc[zed], 8);
    EXPECT_EQ(p.firstOcc[q], -1);
    // The scan reads texts the vocabulary build has counted already.
    EXPECT_EQ(p.totalLineCount, lines);
    EXPECT_EQ(p.totalLine, allLines);
    wxRemoveFile(path);
}

TEST(CollocationPositionFile, NoVocabularyAndTextsThatCannotBeOpened)
{
    Collocations c{"alpha beta\n"};
    project& p = c.P();
    const wxString path = GetAppCore().CreateTempFile("7tvl");
    // Texts gone: an empty file and no records.
    p.urlList[0] = c.r.dir.File("gone.txt");
    int64_t count = -1;
    c.r.frame.MakeCollocationsFile(p, path, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tvltest::ReadFile(path), "");
    ASSERT_EQ(c.r.host.messages.size(), 1u);
    EXPECT_TRUE(c.r.host.messages[0].EndsWith(" cannot be opened, trying the next file"));
    // A file that cannot be opened for writing: a message, the counter left.
    count = 5;
    c.r.frame.MakeCollocationsFile(p, c.r.dir.Path(), count);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(c.r.host.messages.back(), c.r.dir.Path() + " not opened");
    c.r.host.messages.pop_back();
    // No vocabulary: a message, the counter left as it was; the run keeps no
    // file, so the next run says so again.
    p.vocabCount = 0;
    count = 7;
    c.r.frame.MakeCollocationsFile(p, path, count);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(c.r.host.messages.back(), "'find collocations', needs a vocabulary");
    EXPECT_TRUE(p.firstOcc.empty());
    wxRemoveFile(path);
    for (int run = 1; run <= 2; ++run) {
        c.Run(1, 1);
        EXPECT_TRUE(c.r.frame.collocationFileName.empty());
        EXPECT_EQ(c.r.host.messages.size(), 2u + run);
    }
}

// Pair frequencies: windows clipped to the file, a collocate in two windows
// counted twice, a word its own collocate.
TEST(CollocationSearch, PairFrequenciesAndOrder)
{
    // top at 0; nod at 10 and 12 with mid between; fillers elsewhere.
    std::string text;
    for (int pos = 0; pos < 14; ++pos)
        text += (pos == 0 ? "top" : pos == 10 || pos == 12 ? "nod" : pos == 11 ? "mid"
                                                                      : Filler(pos)) + " ";
    Collocations c{text + "\n"};
    c.Run(2, 2);
    const wxString pairs = c.Pairs();
    // mid stands in both windows of nod, and nod in both of mid's.
    EXPECT_TRUE(pairs.StartsWith("mid>nod=2 nod>mid=2 nod>nod=2 ")) << pairs;
    EXPECT_NE(pairs.Find("nod>" + Filler(13) + "=1 "), wxNOT_FOUND);
    EXPECT_EQ(pairs.Find("nod>" + Filler(7) + "="), wxNOT_FOUND);
    EXPECT_NE(pairs.Find("top>" + Filler(1) + "=1 top>" + Filler(2) + "=1 "), wxNOT_FOUND)
        << pairs;
    // Equal frequencies: node indices increasing.
    const MyFrameCore& f = c.r.frame;
    for (size_t i = 1; i < f.collocationNodes.size(); ++i) {
        ASSERT_GE(f.collocationPairFrequencies[i - 1], f.collocationPairFrequencies[i]);
        if (f.collocationPairFrequencies[i - 1] == f.collocationPairFrequencies[i])
            EXPECT_LE(f.collocationNodes[i - 1], f.collocationNodes[i]);
    }
    // A top-heavy window: only the left side.
    c.r.frame.collocationsOutOfDate = true;
    c.Run(4, 0);
    EXPECT_EQ(c.Pairs().Find("top>"), wxNOT_FOUND);
    EXPECT_NE(c.Pairs().Find("nod>nod=1 "), wxNOT_FOUND);
    // No window, no pairs.
    c.r.frame.collocationsOutOfDate = true;
    c.Run(0, 0);
    EXPECT_EQ(c.Pairs(), "");
    EXPECT_EQ(c.views.Last(ResultTab::Collocations),
              "No Results - reduce the 'Lowest Pair Frequency' value?");
}

// A run with another span (or other nodes) than the run before finds the
// pairs of its own, also when nothing marked the pairs out of date (a
// script sets the span without the controls' events).
TEST(CollocationSearch, AnotherSpanFindsItsOwnPairs)
{
    const std::string text = "ab cd ef ab gh\n";
    Collocations c{text};
    c.Run(4, 4);
    const wxString wide = c.Pairs();
    c.Run(2, 0);
    Collocations fresh{text};
    fresh.Run(2, 0);
    EXPECT_EQ(c.Pairs(), fresh.Pairs());
    EXPECT_NE(c.Pairs(), wide);
    c.Run(4, 4);
    EXPECT_EQ(c.Pairs(), wide);
}

TEST(CollocationSearch, KeyWordNodesAndAReorderedVocabulary)
{
    Collocations c{"ab cd ab ef\n"};
    project& p = c.P();
    // Key words: only "cd" is a node.
    p.keyWords.Clear();
    p.keyWords.Add("cd");
    p.keyWordIndex = {c.Id("cd")};
    c.Run(1, 1, 0, false);
    EXPECT_EQ(c.Pairs(), "cd>ab=2 ");
    // A concordance run may reorder the vocabulary arrays in place; the
    // document still names the words the indices stand for.
    std::reverse(p.vocabularyWords.begin(), p.vocabularyWords.end());
    std::reverse(p.vocabularyFreqs.begin(), p.vocabularyFreqs.end());
    std::reverse(p.vocabularyIndex.begin(), p.vocabularyIndex.end());
    c.r.frame.ShowCollocates(0);
    wxXmlNode* row = c.r.frame.collocationsDocument->GetRoot()->GetChildren();
    ASSERT_TRUE(row);
    wxString s;
    for (wxXmlNode* e = row->GetChildren(); e; e = e->GetNext())
        s << e->GetName() << "=" << e->GetNodeContent() << " ";
    EXPECT_EQ(s, "pairfreq=2 vocabwordcollocate=ab vocabfreqcollocate=2 vocabwordnode=cd "
                 "vocabfreqnode=1 ");
}

// The document: rows from the lowest pair frequency on, in array order; the
// summaries; the citations style.
TEST(CollocationsDocument, RowsAndSummaries)
{
    Collocations c{"ab cd\n"};
    MyFrameCore& f = c.r.frame;
    auto fill = [&](std::vector<int32_t> freqs) {
        f.collocationNodes.assign(freqs.size(), 0);
        f.collocationCollocates.assign(freqs.size(), 1);
        for (size_t i = 0; i < freqs.size(); ++i)
            f.collocationNodes[i] = static_cast<int32_t>(i % 2);
        f.collocationPairFrequencies = freqs;
    };
    auto rows = [&] {
        wxString s;
        for (wxXmlNode* r = f.collocationsDocument->GetRoot()->GetChildren(); r; r = r->GetNext())
            s << r->GetChildren()->GetNodeContent() << ",";
        return s;
    };
    fill({9, 5, 5, 2});
    f.ShowCollocates(5);
    EXPECT_EQ(rows(), "9,5,5,");
    EXPECT_EQ(c.views.Last(ResultTab::Collocations), "3 results");
    EXPECT_EQ(c.views.shown.size(), 1u);
    f.ShowCollocates(0);
    EXPECT_EQ(rows(), "9,5,5,2,");
    f.ShowCollocates(10);
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(c.views.Last(ResultTab::Collocations),
              "No Results - reduce the 'Lowest Pair Frequency' value?");
    EXPECT_EQ(c.views.shown.size(), 2u);

    fill(std::vector<int32_t>(500, 3));
    f.ShowCollocates(1);
    EXPECT_EQ(c.views.Last(ResultTab::Collocations), "500 results");
    fill(std::vector<int32_t>(501, 3));
    f.ShowCollocates(1);
    EXPECT_EQ(c.views.Last(ResultTab::Collocations),
              "501 results, consider increasing the 'Lowest Pair Frequency' value?");
    fill(std::vector<int32_t>(1000, 3));
    f.ShowCollocates(1);
    const std::vector<wxString>& all = c.views.summaries[ResultTab::Collocations];
    EXPECT_NE(std::find(all.begin(), all.end(),
                        "Selecting results from 1000 entries :- 1000/1000 100.00%"),
              all.end());

    // The citations style lists no pairs but leaves a document with a root.
    fill({9, 5});
    f.collocationsStyle = 1;
    c.views.summaries.clear();
    f.ShowCollocates(0);
    ASSERT_TRUE(f.collocationsDocument->GetRoot());
    EXPECT_EQ(f.collocationsDocument->GetRoot()->GetName(), "KwicCollocationsCondensed");
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(c.views.summaries[ResultTab::Collocations],
              std::vector<wxString>{"Selecting results from 2 entries"});
}

// The run: the file made once and reused, a stop in phase 1 leaves nothing,
// a vocabulary rebuild gives fresh pairs.
TEST(CollocationsRun, FileLifeStopAndVocabularyRebuild)
{
    StoppingHost host;
    Collocations c{"ab cd ab\n"};
    MyFrameCore& f = c.r.frame;
    f.SetHost(&host);
    host.frame = &f;
    const wxString folder = GetAppCore().TempFolder();
    auto positionFiles = [&] {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "7tvl*", wxDIR_FILES);
        return files.size();
    };
    const size_t before = positionFiles();

    // Stopped in phase 1: no file, no path.
    host.stopAt = host.yields + 2;
    c.Run(1, 1);
    EXPECT_TRUE(f.collocationFileName.empty());
    EXPECT_EQ(positionFiles(), before);
    EXPECT_EQ(c.views.Last(ResultTab::Collocations), "Stopped by request");
    f.stopRequested = false;

    // Stopped in phase 2: the file is kept, the pairs stay out of date.
    host.stopOn = "word ";
    c.Run(1, 1);
    host.stopOn.clear();
    EXPECT_EQ(c.views.Last(ResultTab::Collocations), "Stopped by request");
    EXPECT_TRUE(wxFileExists(f.collocationFileName));
    EXPECT_TRUE(f.collocationsOutOfDate);
    EXPECT_TRUE(c.views.choicesEnabled);
    f.stopRequested = false;

    c.Run(1, 1);
    EXPECT_EQ(c.Pairs(), "ab>cd=2 cd>ab=2 ");
    const wxString file = f.collocationFileName;
    EXPECT_TRUE(wxFileExists(file));
    EXPECT_TRUE(c.views.choicesEnabled);
    // Another lowest pair frequency: neither phase runs again.
    const size_t progress = host.progressTexts.size();
    c.Run(1, 1, 3);
    EXPECT_EQ(host.progressTexts.size(), progress);
    EXPECT_EQ(c.views.Last(ResultTab::Collocations),
              "No Results - reduce the 'Lowest Pair Frequency' value?");

    // A new text and a new vocabulary: the old file goes, the pairs are
    // found afresh.
    ASSERT_TRUE(tvltest::WriteFile(f.currentProject.urlList[0], "ab ef ef\n"));
    f.GetVocabulary(f.currentProject);
    EXPECT_FALSE(wxFileExists(file));
    EXPECT_TRUE(f.collocationFileName.empty());
    c.Run(1, 1);
    EXPECT_EQ(c.Pairs(), "ef>ef=2 ab>ef=1 ef>ab=1 ");
    // Forgotten at the shut-down.
    const wxString last = f.collocationFileName;
    f.CloseDownCore();
    EXPECT_FALSE(wxFileExists(last));
    EXPECT_TRUE(host.messages.empty());
}

// A short or damaged position file is reported and not read past.
TEST(CollocationsRun, DamagedPositionFile)
{
    Collocations c{"ab cd ab\n"};
    MyFrameCore& f = c.r.frame;
    c.Run(1, 1);
    ASSERT_FALSE(c.Pairs().empty());
    const std::string good = tvltest::ReadFile(f.collocationFileName);
    for (const std::string& bad : {good.substr(0, 20), Record(0, 5, 0) + good.substr(12)}) {
        ASSERT_TRUE(tvltest::WriteFile(f.collocationFileName, bad));
        f.collocationsOutOfDate = true;
        c.r.host.messages.clear();
        c.Run(1, 1);
        EXPECT_EQ(c.Pairs(), "");
        ASSERT_EQ(c.r.host.messages.size(), 1u);
        EXPECT_TRUE(c.r.host.messages[0].StartsWith("The collocation position file "));
        EXPECT_TRUE(c.r.host.messages[0].EndsWith(" cannot be read."));
        // The damaged file is gone; the next run makes it again.
        EXPECT_TRUE(f.collocationFileName.empty());
        c.Run(1, 1);
        EXPECT_EQ(c.Pairs(), "ab>cd=2 cd>ab=2 ");
    }
}

// The co-occurrence run written to a stream: only above the minimum. The
// typed words are read as the texts are: with Exact off "Ab" is "ab".
TEST(CooccurrenceRun, StreamOnlyAboveTheMinimumAndTypedWordsAsRead)
{
    Collocations c{"Ab cd ab cd\n"};
    MyFrameCore& f = c.r.frame;
    ASSERT_FALSE(f.currentProject.capitalOptionMerge);
    f.referenceCodes = "L";
    struct Case {
        bool exact;
        int minimum;
        bool written;
    };
    for (const Case& k : {Case{false, 1, true}, Case{false, 2, false}, Case{true, 0, true},
                          Case{true, 1, false}}) {
        f.exactLetters = k.exact;
        wxString out;
        wxStringOutputStream s(&out);
        wxTextOutputStream text(s);
        f.DoOnColl("Ab", 1, false, k.minimum, "cd", false, &text);
        EXPECT_EQ(!out.empty(), k.written) << k.exact << k.minimum;
    }
    EXPECT_TRUE(c.views.choicesEnabled);
    EXPECT_TRUE(c.r.host.messages.empty());
}

// The word-number run: the window written from the two spans, the citations
// in the document it was given.
TEST(WordNumberRun, WindowNotationAndCitations)
{
    Collocations c{"ab cd ef ab\n"};
    MyFrameCore& f = c.r.frame;
    f.referenceCodes = "L";
    // Frequencies counted into the document (the run takes the settings).
    const bool savedOccFreq = GetAppCore().config.OccFreq;
    GetAppCore().config.OccFreq = true;
    struct Case {
        const char* first;
        int left, right;
        const char* second;
        const char* heading;
        const char* citations;
    };
    for (const Case& k : {Case{"ef", 3, 0, "ab", "ef -3:0 ab ", "1"},
                          Case{"ab", 0, 2, "ef", "ab 0:+2 ef ", "1"},
                          Case{"ab", 2, 2, "ef", "ab -2:+2 ef ", "2"},
                          Case{"ab", 0, 0, "ef", "", ""}, Case{"ab", -1, 2, "ef", "", ""}}) {
        wxXmlDocument doc;
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance"));
        f.DoOnCollWordnumbers1(&doc, k.first, k.left, k.right, k.second, false, "word");
        wxXmlNode* word = doc.GetRoot()->GetChildren();
        EXPECT_EQ(word ? word->GetAttribute("w") : wxString(), k.heading);
        EXPECT_EQ(word ? word->GetAttribute("f") : wxString(), k.citations) << k.heading;
    }
    GetAppCore().config.OccFreq = savedOccFreq;
    EXPECT_EQ(c.views.Last(ResultTab::Collocations), " ");
    EXPECT_TRUE(c.views.shown.empty());
}
