/*
 * Drives the result views of MyFrameCore with a recording ResultViewHost standing where the window
 * would be. The first test calls ResultViewSummary directly with a table of tab choices and key
 * kinds. The others build a small XML result, run a view method on it and read back what the host
 * was told: the page shown, its faces, the summary, and the gauge, stop-button and zoom calls. The
 * host must be assigned to frame.resultViewHost before a view runs, and the page has to be read
 * during the call, since the concordance view deletes its file before it returns.
 */
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "outputfixture.h"

using namespace outtest;

namespace {

// Records what a view asked of the window; the tab choices are settable.
struct RecordingViews : ResultViewHost {
    // Plain fields, so a test can change the answers between two calls on the same frame, as the
    // summary table does row by row.
    bool keysTable = false, keyWords = false, all = false, index = false;
    int slider = 0;
    struct Shown {
        ResultTab tab;
        wxString path, normalFace, fixedFace, pageText;
        bool clearFirst;
        // Taken during the call. A check made afterwards could not tell a page that was shown and
        // then removed from one that was never written.
        bool existed;
    };
    std::vector<Shown> shown;
    std::vector<std::pair<ResultTab, wxString>> summaries;
    int gaugeHidden = 0, stopDisabled = 0, zoomApplied = 0;

    bool KeysTableChecked() override { return keysTable; }
    bool ConcordanceKeyWordsSelected() override { return keyWords; }
    bool ConcordanceAllSelected() override { return all; }
    bool IndexSelected() override { return index; }
    void ShowPageFile(ResultTab tab, const wxString& path, const wxString& normalFace,
                      const wxString& fixedFace, bool clearFirst) override
    {
        // The file is read here and not in the test body, because the view may remove it as soon
        // as this call returns.
        shown.push_back({tab, path, normalFace, fixedFace,
                         wxString::FromUTF8(tvltest::ReadFile(path)), clearFirst,
                         wxFileExists(path)});
    }
    void SetSummary(ResultTab tab, const wxString& text) override
    {
        summaries.emplace_back(tab, text);
    }
    // Counted rather than flagged, so that a call made twice, or from a view that should not make
    // it, shows up in the number.
    void HideConcordanceGauge() override { ++gaugeHidden; }
    void DisableConcordanceStopButton() override { ++stopDisabled; }
    int ZoomSliderValue() override { return slider; }
    void ApplyZoomToMainWindow() override { ++zoomApplied; }
};

wxArrayString Keys(std::initializer_list<const char*> words)
{
    wxArrayString a;
    for (const char* w : words)
        a.Add(w);
    return a;
}

} // namespace

TEST(ResultViews, SummaryTexts)
{
    // The case is chosen by kind and the four flags. With keysTable set, "Phrase" and 1 entry give
    // " 1 Entry"; without it the kind itself leads, as in " Phrase, 7 citations". The index flag
    // changes the noun from citation to reference.
    struct Row {
        ResultTab tab;
        const char* kind;
        bool keysTable, keyWords, all, index;
        int64_t entries;
        int32_t citations;
        int keyCount;
        const char* text; // nullptr: left as it was
    } rows[] = {
        {ResultTab::Concordance, "Keys", false, false, false, false, 0, 25, 3, " 3 keys, 25 citations"},
        {ResultTab::Concordance, "Keys", false, false, false, false, 0, 1, 1, " 1 key, 1 citation"},
        {ResultTab::Concordance, "Keys", false, false, false, true, 0, 1, 1, " 1 key, 1 reference"},
        {ResultTab::Concordance, "Keys", false, false, false, true, 0, 2, 1, " 1 key, 2 referencies"},
        {ResultTab::Concordance, "Phrase", true, false, false, false, 1, 4, 2, " 1 Entry, 4 citations"},
        {ResultTab::Concordance, "anyKey", true, false, false, false, 3, 4, 2, " 3 Entries, 4 citations"},
        {ResultTab::Concordance, "Keys", false, true, false, false, 0, 9, 1, " 2 keys, 9 citations"},
        {ResultTab::Concordance, "Keys", false, false, true, false, 0, 9, 1, " 4 keys, 9 citations"},
        {ResultTab::Concordance, "Phrase", false, false, false, false, 0, 7, 2, " Phrase, 7 citations"},
        {ResultTab::Concordance, "anyKey", false, false, false, false, 0, 12, 2, " anyKey, 12 citations"},
        {ResultTab::Concordance, "collocate", false, false, false, false, 0, 5, 3, nullptr},
        {ResultTab::Concordance, "", false, false, false, false, 0, 5, 3, nullptr},
        {ResultTab::Cooccurrence, "collocate", false, false, false, false, 0, 5, 3, " 5 citations"},
        {ResultTab::Cooccurrence, "collocateequality", false, false, false, true, 0, 1, 3, " 1 reference"},
        {ResultTab::Collocations, "", false, false, false, false, 0, 0, 0, nullptr},
        {ResultTab::Collocations, "", true, false, false, false, 7, 0, 0, " 0 keys, 0 citations"},
        {ResultTab::Collocations, "", true, false, false, true, 7, 0, 0, " 0 keys, 0 referencies"},
        {ResultTab::Collocations, "wordnumber", false, false, false, false, 0, 6, 3, nullptr},
    };
    MyFrameCore frame;
    RecordingViews views;
    frame.resultViewHost = &views;
    // Two key words and four vocabulary words differ from the single key those rows pass in, so
    // the text shows where the count came from: keyWords gives " 2 keys", all gives " 4 keys".
    frame.currentProject.keyWords = Keys({"a", "b"});
    frame.currentProject.vocabularyWords = Keys({"a", "b", "c", "d"});
    for (const Row& r : rows) {
        views.keysTable = r.keysTable;
        views.keyWords = r.keyWords;
        views.all = r.all;
        views.index = r.index;
        // The words are all alike because the expected texts depend on how many keys there are,
        // not on what they say.
        wxArrayString keys;
        for (int k = 0; k < r.keyCount; ++k)
            keys.Add("k");
        // A start value that is not empty proves that a written summary replaces the text and is
        // not appended to it.
        wxString text = "before";
        const bool written =
            frame.ResultViewSummary(r.tab, r.kind, r.entries, r.citations, keys, text);
        if (r.text) {
            EXPECT_TRUE(written) << r.kind;
            EXPECT_EQ(text, r.text) << r.kind;
        } else {
            EXPECT_FALSE(written) << r.kind << " " << text;
        }
    }
}

TEST(ResultViews, ConcordanceViewShowsThePageAndRemovesIt)
{
    PageFrame p;
    RecordingViews views;
    views.slider = 1;
    p.frame.resultViewHost = &views;
    // This face must come back as the fixed face of the concordance page, where the two grid views
    // below give "Grid Mono" instead.
    p.frame.referencesFont.faceName = "Courier New";
    DocBuilder d("KwicConcordance");
    d.Word("love", "1").Kwic(Ref({{'L', "&nbsp;4"}}), "I ", "<B>love</B>");

    // One key and a citation count of 1 lead to the summary " 1 key, 1 citation" checked below.
    p.frame.DoConcordanceXmlView(d.doc.get(), "Kwic", 0, 1, Keys({"love"}), "Keys", 1.0f);

    // Fatal on failure, since the next line takes a reference to the first element and would read
    // past an empty vector.
    ASSERT_EQ(views.shown.size(), 1u);
    const auto& s = views.shown[0];
    EXPECT_EQ(s.tab, ResultTab::Concordance);
    EXPECT_TRUE(s.existed);
    EXPECT_TRUE(s.clearFirst);
    EXPECT_EQ(s.normalFace, "Gentium Plus");
    EXPECT_EQ(s.fixedFace, "Courier New");
    EXPECT_TRUE(s.path.EndsWith(".htm"));
    EXPECT_TRUE(wxFileName(s.path).GetFullName().StartsWith("7tvl"));
    EXPECT_EQ(wxFileName(s.path).GetPath(), GetAppCore().TempFolder());
    EXPECT_NE(s.pageText.Find("<B>love</B>"), wxNOT_FOUND);
    EXPECT_EQ(s.pageText.Find("<tt>"), wxNOT_FOUND); // stored OccFreq default: off
    // Together with existed above, this shows that the page was there while the host showed it and
    // was removed before the view returned.
    EXPECT_FALSE(wxFileExists(s.path));

    ASSERT_EQ(views.summaries.size(), 1u);
    EXPECT_EQ(views.summaries[0].second, " 1 key, 1 citation");
    EXPECT_EQ(views.gaugeHidden, 1);
    EXPECT_EQ(views.stopDisabled, 1);
    EXPECT_EQ(views.zoomApplied, 1);
    // The slider's value becomes the exponent of a factor of 1.2, so a slider at 1 gives 1.2.
    EXPECT_EQ(p.frame.zoomExponent, 1);
    EXPECT_FLOAT_EQ(p.frame.zoomFactor, 1.2f);
    EXPECT_TRUE(p.host.messages.empty());
}

TEST(ResultViews, CollocationAndCooccurrenceViewsUseTheGridFace)
{
    PageFrame p;
    RecordingViews views;
    views.slider = 3;
    p.frame.resultViewHost = &views;
    DocBuilder coll("KwicCollocationsCondensed");
    coll.Pair("3", "a", "4", "b", "9");
    // The key kind is empty and the keys table is off, the case in which ResultViewSummary writes
    // nothing.
    p.frame.DoCollocationsXmlView(coll.doc.get(), "Kwic", 0, 0, wxArrayString(), "", 1.0f);
    DocBuilder co("KwicConcordance");
    co.Word("a 2 b ", "1").Kwic(Ref({{'L', "1"}}), "", "<B>a</B> x b");
    p.frame.DoCooccurrenceXmlView(co.doc.get(), "Kwic", 0, 1, Keys({"a", "2", "b"}), "collocate",
                                  1.0f);

    ASSERT_EQ(views.shown.size(), 2u);
    EXPECT_EQ(views.shown[0].tab, ResultTab::Collocations);
    EXPECT_EQ(views.shown[0].fixedFace, "Grid Mono");
    EXPECT_NE(views.shown[0].pageText.Find("<td>9</td>"), wxNOT_FOUND);
    EXPECT_EQ(views.shown[1].tab, ResultTab::Cooccurrence);
    EXPECT_EQ(views.shown[1].fixedFace, "Grid Mono");
    // The headword "a 2 b" is shown with its gap as the range 0:2 and its spaces as &#32;.
    // RecordingViews does not override WordGapEquals, so the base class's answer decides this
    // form.
    EXPECT_NE(views.shown[1].pageText.Find("a&#32;0:2&#32;b"), wxNOT_FOUND);
    // The collocation view's empty key kind leaves its summary alone.
    ASSERT_EQ(views.summaries.size(), 1u);
    EXPECT_EQ(views.summaries[0].first, ResultTab::Cooccurrence);
    EXPECT_EQ(views.summaries[0].second, " 1 citation");
    // Neither of these views hides the concordance gauge, but both disable the stop button, which
    // makes two calls.
    EXPECT_EQ(views.gaugeHidden, 0);
    EXPECT_EQ(views.stopDisabled, 2);
    // A slider at 3 gives 1.2 * 1.2 * 1.2 = 1.728.
    EXPECT_FLOAT_EQ(p.frame.zoomFactor, 1.728f);
}
