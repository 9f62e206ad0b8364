// The Word List tab on the real main window: the shipped English example
// listed in two sort orders and two layouts, and its print preview; the Stop
// buttons of the filtered scans.
#include "support/guitest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/prntbase.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/xml/xml.h>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "core/examples.h"
#include "support/testenv.h"

namespace {

class WordListTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(),
                                   nullptr));
        const wxString english = dir.Path() + "/English/genesis-en.tvl";
        frame->baseFolder = wxFileName(english).GetPath();
        ASSERT_TRUE(frame->OpenTvlProject(english, "UTF8"));
    }
    void TearDown() override
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (w != frame)
                w->Destroy();
        frame->Close(true);
        tvltest::Pump(20);
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    // The document's words with their counts, in document order.
    std::vector<std::pair<wxString, wxString>> Entries()
    {
        std::vector<std::pair<wxString, wxString>> e;
        const wxXmlNode* c = frame->wordListDocument->GetRoot()->GetChildren();
        for (int k = 0; k < 4 && c; ++k)
            c = c->GetNext();
        for (; c; c = c->GetNext())
            e.emplace_back(c->GetNodeContent(), c->GetAttribute("f"));
        return e;
    }
    // Each word's "count word" appears in the shown page (as text, blanks
    // for the padding) after the one before it.
    void ExpectPageInDocumentOrder()
    {
        const wxString page = frame->wordListView->ToText();
        size_t at = 0;
        for (const auto& e : Entries()) {
            const size_t found = page.find(e.second + " " + e.first, at);
            ASSERT_NE(found, wxString::npos) << e.first.utf8_string() << " after " << at;
            at = found + 1;
        }
    }

    tvltest::TempDir dir;
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(WordListTabTest, TwoSortOrdersAndTwoLayoutsShowTheWordsWithTheirCounts)
{
    const project& p = frame->currentProject;
    frame->resultsNotebook->SetSelection(1);
    frame->sortOrderCombo->SetSelection(0);
    frame->wordListLayoutCombo->SetSelection(0);
    tvltest::SendCommand(frame, tvlid::WordListButton, wxEVT_BUTTON);
    ASSERT_TRUE(frame->wordListDocument);
    EXPECT_EQ(frame->wordListStatus->GetLabel(),
              wxString::Format("%d words", static_cast<int>(p.vocabularyWords.size())));
    auto entries = Entries();
    ASSERT_EQ(entries.size(), p.vocabularyWords.size());
    EXPECT_EQ(entries.front().first, p.vocabularyWords[0]);
    ExpectPageInDocumentOrder();

    // Decreasing frequency, one word a line.
    frame->sortOrderCombo->SetSelection(3);
    frame->wordListLayoutCombo->SetSelection(3);
    tvltest::SendCommand(frame, tvlid::WordListButton, wxEVT_BUTTON);
    entries = Entries();
    long before = 1L << 30;
    for (const auto& e : entries) {
        long f = 0;
        ASSERT_TRUE(e.second.ToLong(&f));
        EXPECT_LE(f, before) << e.first.utf8_string();
        before = f;
    }
    ExpectPageInDocumentOrder();
    const wxArrayString lines = wxSplit(frame->wordListView->ToText().Trim(false), '\n');
    EXPECT_EQ(lines.size(), entries.size());

    // Preview of the Word List tab shows the list's page.
    tvltest::SendCommand(frame, wxID_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* pf = dynamic_cast<wxPreviewFrame*>(w))
            preview = pf;
    EXPECT_TRUE(preview);
    const wxString page = dir.File("print.htm");
    ASSERT_TRUE(frame->RenderPrintPage(page));
    const std::string html = tvltest::ReadFile(page);
    EXPECT_NE(html.find("<div class=\"text\">"), std::string::npos);
    EXPECT_NE(html.find(entries.front().first.utf8_string() + "</div>"), std::string::npos);
}

// A filtered scan of a text long enough to yield many times: the Stop button
// of the Word List and of the Statistics tab, pressed while it runs, ends it.
TEST(FilteredScanStop, TheTabsStopButtonsEndTheirScans)
{
    tvltest::ScopedConfig config;
    wxGetApp().configStore = wxConfigBase::Get();
    tvltest::TempDir dir;
    ASSERT_TRUE(wxCopyFile(wxString(TVL_APP_TEST_DATA) + "/two.tvl", dir.File("two.tvl")));
    std::string text;
    for (int k = 0; k < 60000; ++k)
        text += "alpha beta gamma beta alpha\n";
    ASSERT_TRUE(tvltest::WriteFile(dir.File("first.txt"), text));
    ASSERT_TRUE(tvltest::WriteFile(dir.File("second.txt"), "alpha beta\n"));
    MyFrame* frame = wxGetApp().CreateMainWindow();
    frame->baseFolder = dir.Path();
    ASSERT_TRUE(frame->OpenTvlProject(dir.File("two.tvl"), "UTF8"));
    frame->filterReferencesCheck->SetValue(true);

    struct Case {
        int run, stop;
        wxButton* button;
    } const cases[] = {{tvlid::WordListButton, tvlid::WordListStopButton, frame->wordListStopButton},
                       {tvlid::StatisticsButton, tvlid::StatisticsStopButton,
                        frame->statisticsStopButton}};
    for (const Case& c : cases) {
        // Presses Stop once the scan has begun (its button enabled).
        bool pressed = false, refused = true;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (pressed || !c.button->IsEnabled())
                return;
            pressed = true;
            // No second run starts meanwhile.
            tvltest::SendCommand(frame, tvlid::LineButton, wxEVT_BUTTON);
            refused = frame->concordanceStatus->GetLabel().empty();
            tvltest::SendCommand(frame, c.stop, wxEVT_BUTTON);
        });
        frame->concordanceStatus->SetLabel(wxEmptyString);
        EXPECT_FALSE(c.button->IsEnabled());
        timer.Start(5);
        tvltest::SendCommand(frame, c.run, wxEVT_BUTTON);
        timer.Stop();
        EXPECT_TRUE(pressed) << c.run;
        EXPECT_TRUE(refused) << c.run;
        EXPECT_FALSE(c.button->IsEnabled());
        EXPECT_FALSE(frame->stopRequested);
        EXPECT_FALSE(frame->RunInProgress());
    }
    EXPECT_TRUE(frame->wordListStatus->GetLabel().EndsWith("(Stopped by request)"))
        << frame->wordListStatus->GetLabel();
    EXPECT_EQ(frame->wordProfileTitle->GetLabel(), "Stopped by request");

    frame->Close(true);
    tvltest::Pump(20);
    wxGetApp().configStore = nullptr;
}

// A list longer than a page of the view: Page Down and Page Up walk every
// page in turn, Ctrl+End and Ctrl+Home reach the last and the first, and
// the page links turn to the page they name.
TEST_F(WordListTabTest, KeysAndLinksReachEveryPageOfALongList)
{
    // Shown, so that the view has a size and scrolls.
    frame->SetSize(wxSize(1100, 560));
    frame->Show();
    tvltest::Pump(20);
    const size_t per = 10;
    frame->wordListPageWords = per;
    frame->resultsNotebook->SetSelection(1);
    frame->sortOrderCombo->SetSelection(0);
    frame->wordListLayoutCombo->SetSelection(3);
    tvltest::SendCommand(frame, tvlid::WordListButton, wxEVT_BUTTON);
    const auto entries = Entries();
    const size_t n = entries.size();
    const size_t pages = (n + per - 1) / per;
    ASSERT_GT(pages, 2u) << n;
    wxHtmlWindow* view = frame->wordListView;
    auto press = [&](int key, bool control) {
        wxKeyEvent ev(wxEVT_KEY_DOWN);
        ev.m_keyCode = key;
        ev.m_controlDown = control;
        ev.SetId(view->GetId());
        ev.SetEventObject(view);
        view->ProcessWindowEvent(ev);
    };
    // The page shows its own words and says which they are.
    auto expectPage = [&](size_t page) {
        ASSERT_EQ(frame->wordListPage, page);
        const size_t from = page * per, to = std::min(n, from + per);
        const wxString text = view->ToText();
        EXPECT_NE(text.find(wxString::Format("Words %zu to %zu of %zu", from + 1, to, n)),
                  wxString::npos);
        EXPECT_NE(text.find(entries[from].second + " " + entries[from].first), wxString::npos);
        EXPECT_NE(text.find(entries[to - 1].second + " " + entries[to - 1].first), wxString::npos);
    };
    expectPage(0);
    EXPECT_EQ(view->ToText().find(entries[per].second + " " + entries[per].first), wxString::npos);

    press(WXK_END, true);
    expectPage(pages - 1);
    press(WXK_HOME, true);
    expectPage(0);

    std::vector<size_t> seen{0};
    for (int k = 0; k < 20000 && seen.size() < pages; ++k) {
        press(WXK_PAGEDOWN, false);
        if (frame->wordListPage != seen.back())
            seen.push_back(frame->wordListPage);
    }
    ASSERT_EQ(seen.size(), pages);
    for (size_t p = 0; p < pages; ++p)
        EXPECT_EQ(seen[p], p);
    expectPage(pages - 1);
    for (int k = 0; k < 20000 && frame->wordListPage > 0; ++k) {
        const size_t before = frame->wordListPage;
        press(WXK_PAGEUP, false);
        ASSERT_TRUE(frame->wordListPage == before || frame->wordListPage == before - 1);
    }
    expectPage(0);

    wxHtmlLinkInfo info(wxString::Format("%s%d", MyFrameCore::kWordListPageLink, 2));
    wxHtmlLinkEvent link(view->GetId(), info);
    link.SetEventObject(view);
    view->ProcessWindowEvent(link);
    expectPage(2);

    // The saved file holds the whole list.
    const wxString path = dir.File("list.txt");
    ASSERT_TRUE(frame->DoWordListXmlSaveText(frame->wordListDocument,
                                             frame->wordListLayoutCombo->GetValue(), true, path));
    const std::string saved = tvltest::ReadFile(path);
    EXPECT_NE(saved.find(entries[n - 1].first.utf8_string()), std::string::npos);
    EXPECT_NE(saved.find(entries[0].first.utf8_string()), std::string::npos);
}
