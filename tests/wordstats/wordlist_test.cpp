// The word-list document, the filtered vocabulary and the Word List run
// with its view, over small projects written here.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "core/examples.h"
#include "core/tvl5core.h"
#include "scanner/readertest.h"

using tvltest::ReaderFrame;

namespace {

// The entries of a word-list document as "word=f;" and its four leading
// numbers as "count maxfreq maxwidth maxcount".
struct ListText {
    wxString head, entries;
};

// A null document, or one without a root, gives two empty strings, so a list that was not built
// fails a comparison instead of crashing the test. The first four children are taken by position,
// whatever their names, and the rest as entries.
ListText Read(const wxXmlDocument* doc)
{
    ListText t;
    const wxXmlNode* c = doc && doc->GetRoot() ? doc->GetRoot()->GetChildren() : nullptr;
    for (int k = 0; c && k < 4; ++k, c = c->GetNext())
        t.head << (k ? " " : "") << c->GetNodeContent();
    for (; c; c = c->GetNext())
        t.entries << c->GetNodeContent() << "=" << c->GetAttribute("f") << ";";
    return t;
}

// Pairs words and counts by index. A word without a count shows as -1, which no real count
// matches, so a counts array that is too short fails the comparison; counts beyond the last word
// are not shown.
wxString Joined(const wxArrayString& words, const Int64Array& counts)
{
    wxString s;
    for (size_t i = 0; i < words.size(); ++i)
        s << words[i] << "=" << (i < counts.size() ? counts[i] : -1) << ";";
    return s;
}

// Records what the word-list view shows.
struct RecordingViews : ResultViewHost {
    wxString page, normalFace, fixedFace, summary;
    int shown = 0, zoomed = 0;
    void ShowPageFile(ResultTab tab, const wxString& path, const wxString& normal,
                      const wxString& fixed, bool) override
    {
        EXPECT_EQ(tab, ResultTab::WordList);
        // The content is kept, not the path, because the page file is temporary: the run test
        // expects no such file left in the temp folder at its end.
        page = wxString::FromUTF8(tvltest::ReadFile(path).c_str());
        normalFace = normal;
        fixedFace = fixed;
        ++shown;
    }
    void SetSummary(ResultTab tab, const wxString& text) override
    {
        EXPECT_EQ(tab, ResultTab::WordList);
        summary = text;
    }
    void ApplyZoomToMainWindow() override { ++zoomed; }
};

// A host that presses Stop as soon as the scan reports its first text.
struct StoppingHost : tvltest::RecordingHost {
    // Must be set before the host is given to a frame, since the first "File" label dereferences
    // it without a test.
    MyFrameCore* frame = nullptr;
    void SetProgressText(ProgressPanel panel, const wxString& text) override
    {
        RecordingHost::SetProgressText(panel, text);
        // The prefix keeps other labels, such as the empty one that closes a build's progress,
        // from setting the flag again after the scan has cleared it.
        if (text.StartsWith("File"))
            frame->stopRequested = true;
    }
};

} // namespace

TEST(WordListDocument, LeadingNumbersAndTheSixSortOrders)
{
    MyFrameCore f;
    // With the fixed three added, this 9 gives the third leading number, 12. The two vocabulary
    // words below give the fourth, although the list itself has four entries.
    f.currentProject.maxWordWidth = 9;
    f.currentProject.vocabularyWords.Add("a");
    f.currentProject.vocabularyWords.Add("b");
    const wxArrayString words = wxSplit("bb,a&<b,ccc,d", ',');
    // bb and ccc share the count 5, so the orders by frequency also show how a tie is settled. The
    // numbers below are the words' places in key order, which puts a&<b first although it is
    // passed second.
    const Int64Array counts = {5, 2, 5, 1};
    const Int64Array numbers = {1, 0, 2, 3};
    // Indexed by sortOrder: 0 and 1 follow the numbers up and down, 2 and 3 the frequency rising
    // and falling, 4 and 5 the word length from short to long and back. In both frequency orders
    // the tie goes to the lower number, so bb (1) stands before ccc (2).
    const char* const expected[] = {
        "a&<b=2;bb=5;ccc=5;d=1;", "d=1;ccc=5;bb=5;a&<b=2;", "d=1;a&<b=2;bb=5;ccc=5;",
        "bb=5;ccc=5;a&<b=2;d=1;", "d=1;bb=5;ccc=5;a&<b=2;", "a&<b=2;ccc=5;bb=5;d=1;"};
    for (int order = 0; order < 6; ++order) {
        SCOPED_TRACE(order);
        f.wordListChoices.sortOrder = order;
        f.DoWordList(words, counts, numbers);
        ASSERT_TRUE(f.wordListDocument);
        EXPECT_EQ(f.wordListDocument->GetRoot()->GetName(), "wordlist");
        const ListText t = Read(f.wordListDocument);
        // maxwidth is the longest word of the project plus three, whatever
        // the entries; maxcount the size of the whole vocabulary.
        EXPECT_EQ(t.head, "4 5 12 2");
        EXPECT_EQ(t.entries, expected[order]);
    }
    EXPECT_EQ(words[0], "bb"); // the caller's arrays stay as they were

    // A word with a count of zero is still an entry: the size is 1 and the largest frequency 0.
    // With no entries both are 0, while the two numbers taken from the project stay 12 and 2.
    f.DoWordList(wxSplit("x", ','), Int64Array{0}, Int64Array{0});
    EXPECT_EQ(Read(f.wordListDocument).head, "1 0 12 2");
    f.DoWordList(wxArrayString(), Int64Array(), Int64Array());
    const ListText empty = Read(f.wordListDocument);
    EXPECT_EQ(empty.head, "0 0 12 2");
    EXPECT_EQ(empty.entries, "");
}

TEST(FilteredVocabulary, EveryReferencePassingGivesTheVocabularyItself)
{
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge);
        ReaderFrame r(merge);
        MyFrameCore& f = r.frame;
        project& p = f.currentProject;
        r.AddText("Cat dog\n<T x>cat bird ant, Zebra\nbird {a comment} yak\n");
        r.AddText("dog dogs Ant\n");
        f.GetVocabulary(p);
        // Without this, two empty lists would compare equal below and the test would prove
        // nothing.
        ASSERT_GT(p.vocabularyWords.size(), 5u);
        // Set after GetVocabulary, which writes the codes it found into the same field.
        f.referenceCodes = "LT";
        f.filterReferencesOn = true;
        f.filterCount = 2; // the default rows pass everything

        wxArrayString words;
        // The leftover 7 shows that the call replaces what the arrays hold and does not append to
        // it.
        Int64Array counts, numbers = {7};
        f.VocabFiltered(words, counts, numbers);
        EXPECT_EQ(Joined(words, counts), Joined(p.vocabularyWords, p.vocabularyFreqs));
        // As nothing is filtered out, each word's number is simply its position, 0 to n-1.
        Int64Array expected(words.size());
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<int64_t>(i);
        EXPECT_EQ(numbers, expected);
        EXPECT_FALSE(f.filteredVocabularyStopped);
        EXPECT_FALSE(f.stopRequested);
        EXPECT_TRUE(r.host.messages.empty());
    }
}

TEST(FilteredVocabulary, OnlyPassingReferencesCountAndNoneGivesNothing)
{
    ReaderFrame r;
    MyFrameCore& f = r.frame;
    project& p = f.currentProject;
    r.AddText("Cat dog\n<T x>cat bird\n<T y>dog cat\n<T x>bird\n");
    f.GetVocabulary(p);
    f.Initialise(); // the filter tables' defaults
    f.referenceCodes = "LT";
    f.filterReferencesOn = true;
    f.filterCount = 1;
    wxArrayString words;
    Int64Array counts, numbers;

    // The row is the filter, the column the code of the reference letter. T is x on the second and
    // fourth lines only: cat and bird, then bird again, hence bird=2 and cat=1. The first line has
    // no T yet and does not pass.
    f.referenceFilters.values[0][static_cast<int>('T')] = "x";
    f.VocabFiltered(words, counts, numbers);
    EXPECT_EQ(Joined(words, counts), "bird=2;cat=1;");

    // No text carries this value. The arrays still hold the previous result, so finding them empty
    // shows that a scan without matches clears them.
    f.referenceFilters.values[0][static_cast<int>('T')] = "nothing";
    f.VocabFiltered(words, counts, numbers);
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(counts.empty());
    EXPECT_TRUE(numbers.empty());
    EXPECT_TRUE(r.host.messages.empty());
}

TEST(FilteredVocabulary, MissingTextsTheLimitAndAStop)
{
    {
        // A missing first text is reported once; the rest is read.
        ReaderFrame r;
        MyFrameCore& f = r.frame;
        project& p = f.currentProject;
        p.urlList.Add(r.dir.File("missing.txt"));
        p.urlEncodings.Add("UTF8");
        r.AddText("dog Dog dog\n");
        f.referenceCodes = "L";
        wxArrayString words;
        Int64Array counts, numbers;
        f.VocabFiltered(words, counts, numbers);
        // No GetVocabulary call came before: the filtered scan reads the texts itself and needs no
        // vocabulary built. Dog and dog stay apart because capitals are not merged here.
        EXPECT_EQ(Joined(words, counts), "Dog=1;dog=2;");
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_EQ(r.host.messages[0],
                  r.dir.File("missing.txt") + " cannot be opened, trying the next file");
        // No readable text: the arrays stay as they were.
        p.urlList.RemoveAt(1);
        // The locations, their encodings and urlCount describe the same texts and have to shrink
        // together. Index 1 was the readable text, so only the missing one remains.
        p.urlEncodings.RemoveAt(1);
        p.urlCount = 1;
        f.VocabFiltered(words, counts, numbers);
        EXPECT_EQ(Joined(words, counts), "Dog=1;dog=2;");
        EXPECT_EQ(r.host.messages.back(), "no more files to process");
    }
    {
        // The vocabulary's limit holds here too: the words beyond it are
        // refused, those already in go on counting.
        std::string text;
        // The bound is inclusive, so there is one distinct word more than the limit admits.
        for (int i = 0; i <= TVL_VOCABULARY_LIMIT; ++i) {
            std::string w(4, 'a');
            // Writes i in base 26 with the letters a to z, last place first: 0 gives aaaa, 27
            // gives aabb. Four places hold 456,976 values, so no word repeats within the loop.
            for (int k = 3, n = i; k >= 0; --k, n /= 26)
                w[k] = static_cast<char>('a' + n % 26);
            text += w + (i % 10 == 9 ? "\n" : " ");
        }
        text += "aaaa\n";
        ReaderFrame r;
        r.AddText(text);
        r.frame.referenceCodes = "L";
        wxArrayString words;
        Int64Array counts, numbers;
        r.frame.VocabFiltered(words, counts, numbers);
        EXPECT_EQ(words.size(), static_cast<size_t>(TVL_VOCABULARY_LIMIT));
        // aaaa was admitted first, so its repeat after the limit still counts. GetVocabulary
        // differs here: over the same text it leaves aaaa at 1.
        EXPECT_EQ(counts[0], 2);
        EXPECT_TRUE(r.frame.vocabularyTruncated);
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_EQ(r.host.messages[0], "Vocabulary exceeds 150000 words - truncated");
    }
    {
        // Stop pressed while the scan runs: the words so far, the flag cleared.
        ReaderFrame r;
        r.AddText("one two three four\nfive six\n");
        StoppingHost host;
        host.frame = &r.frame;
        r.frame.SetHost(&host);
        r.frame.referenceCodes = "L";
        wxArrayString words;
        Int64Array counts, numbers;
        r.frame.VocabFiltered(words, counts, numbers);
        // The flag is raised from inside the progress call, and the scan acts on it only after
        // counting the word in hand.
        EXPECT_EQ(Joined(words, counts), "one=1;");
        // As stopRequested is cleared for the next run, this flag is what still tells the caller
        // that the list is incomplete.
        EXPECT_TRUE(r.frame.filteredVocabularyStopped);
        EXPECT_FALSE(r.frame.stopRequested);
    }
}

TEST(WordListRun, SourcesInvertedOrderSummaryAndPage)
{
    ReaderFrame r;
    MyFrameCore& f = r.frame;
    RecordingViews views;
    f.resultViewHost = &views;
    f.gridFont.faceName = "Grid Mono";
    project& p = f.currentProject;
    p.font = std::make_shared<FontDesc>();
    p.font->faceName = "Gentium Plus";
    r.AddText("cat dog bird dog\n<T x>dog\n");
    f.GetVocabulary(p);
    // These settings belong to the application, not to this frame, so they outlive the test.
    GetAppCore().config.WordlistWidth = 80;
    GetAppCore().config.SepWordlist = ", ";

    f.BuildWordList();
    EXPECT_EQ(Read(f.wordListDocument).entries, "bird=1;cat=1;dog=3;");
    EXPECT_EQ(views.summary, "3 words");
    EXPECT_EQ(views.normalFace, "Gentium Plus");
    EXPECT_EQ(views.fixedFace, "Grid Mono");
    EXPECT_NE(views.page.find("<span class=\"fixed\">3&nbsp;</span>dog</td>"), wxString::npos)
        << views.page;
    EXPECT_EQ(views.zoomed, 1);

    // Inverted keys first (bird, dog, cat), then the chosen order.
    f.wordListChoices.invert = true;
    // Spelt backwards the words are drib, god and tac, and their alphabetical order gives bird,
    // dog, cat.
    f.BuildWordList();
    EXPECT_EQ(Read(f.wordListDocument).entries, "bird=1;dog=3;cat=1;");
    f.wordListChoices.sortOrder = 3;
    f.BuildWordList();
    EXPECT_EQ(Read(f.wordListDocument).entries, "dog=3;bird=1;cat=1;");
    f.wordListChoices.invert = false;
    f.wordListChoices.sortOrder = 0;

    // Key words: a subset names the vocabulary's size first.
    f.wordListChoices.allWords = false;
    // GetVocabulary makes every word a key word, so the list is as long as the vocabulary and the
    // summary shows a single number until one is removed.
    f.wordListChoices.keyWords = true;
    f.BuildWordList();
    EXPECT_EQ(views.summary, "3 words (KeyWords)");
    // Takes bird out of the three parallel arrays at once; removing it from one alone would pair
    // the words with their neighbours' counts and numbers.
    p.keyWords.RemoveAt(0);
    p.keyFreqs.erase(p.keyFreqs.begin());
    p.keyWordIndex.erase(p.keyWordIndex.begin());
    f.BuildWordList();
    EXPECT_EQ(views.summary, "3/2 words (KeyWords)");
    EXPECT_EQ(Read(f.wordListDocument).entries, "cat=1;dog=3;");

    // Filtered references, whatever the radio says.
    f.Initialise();
    f.referenceCodes = "LT";
    f.filterReferencesOn = true;
    f.filterCount = 1;
    f.referenceFilters.values[0][static_cast<int>('T')] = "x";
    // The key words are still chosen, but the filter wins. Only the second line has T as x, which
    // leaves one dog of the three.
    f.BuildWordList();
    EXPECT_EQ(Read(f.wordListDocument).entries, "dog=1;");
    EXPECT_EQ(views.summary, "3/1 words Filtered");
    // With no filter rows everything passes, and equal sizes bring the summary back to one number.
    f.filterCount = 0;
    f.BuildWordList();
    EXPECT_EQ(views.summary, "3 words Filtered");

    // A stopped filtered scan says so.
    StoppingHost host;
    host.frame = &f;
    f.SetHost(&host);
    f.BuildWordList();
    // Only the ending is compared, as the count before it depends on how far the scan came.
    EXPECT_TRUE(views.summary.EndsWith(" (Stopped by request)")) << views.summary;

    // Another kind of document changes nothing, zoom included.
    const int shown = views.shown, zoomed = views.zoomed;
    wxXmlDocument other;
    // The document owns the root node and deletes it. The root's name is what tells a word list
    // from other results.
    other.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "statistics"));
    f.DoWordListXmlView2(&other);
    f.DoWordListXmlView2(nullptr);
    EXPECT_EQ(views.shown, shown);
    EXPECT_EQ(views.zoomed, zoomed);
    wxArrayString left;
    wxDir::GetAllFiles(GetAppCore().TempFolder(), &left, "9tvl*", wxDIR_FILES);
    EXPECT_TRUE(left.empty());
}

// The shipped examples (Latin, English, Greek with its accents, Hebrew with
// its points): with every reference passing, the filtered vocabulary is the
// vocabulary, word for word and count for count.
TEST(FilteredVocabulary, ShippedExamplesGiveTheirVocabularies)
{
    tvltest::TempDir dir;
    ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(), nullptr));
    wxArrayString projects;
    wxDir::GetAllFiles(dir.Path(), &projects, "*.tvl");
    ASSERT_EQ(projects.size(), 4u);
    for (const wxString& path : projects) {
        SCOPED_TRACE(path.utf8_string());
        tvltest::RecordingHost host;
        MyFrameCore f(&host);
        ASSERT_TRUE(f.GetTvlFile(path));
        // The project names its text by a relative location, so the folder must be set before the
        // vocabulary is built.
        f.baseFolder = wxFileName(path).GetPath();
        f.GetVocabulary(f.currentProject);
        ASSERT_GT(f.currentProject.vocabularyWords.size(), 20u);
        f.referenceCodes = "L";
        f.filterReferencesOn = true;
        wxArrayString words;
        Int64Array counts, numbers;
        f.VocabFiltered(words, counts, numbers);
        EXPECT_EQ(Joined(words, counts),
                  Joined(f.currentProject.vocabularyWords, f.currentProject.vocabularyFreqs));
        EXPECT_TRUE(host.messages.empty());
    }
}
