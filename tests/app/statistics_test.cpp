// The Statistics tab on the shipped Greek example: the run command, its
// pages and grids, the cell-entry handlers and the page for preview.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "core/examples.h"
#include "support/testenv.h"

namespace {

// Presses the Statistics button on the Greek example and compares the filled widgets with the
// project's own counts and the global letter-frequency maps. The fixture unpacks the examples into
// a temporary folder and opens the Greek project in a new window. The pages are filled only by the
// command, so a test sets its basis or filter first, calls Press() and then reads titles, texts
// and grids. Print pages are rendered afterwards from whichever notebook pages are selected.
class StatisticsTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        // Fatal, because without the unpacked files there is no project to open; the test body is
        // then skipped.
        ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(),
                                   nullptr));
        const wxString greek = dir.Path() + "/Greek/john-grc.tvl";
        frame->baseFolder = wxFileName(greek).GetPath();
        ASSERT_TRUE(frame->OpenTvlProject(greek, "UTF8"));
    }
    void TearDown() override
    {
        // The frame is still null if SetUp failed before creating it. It has to be gone before the
        // settings it uses are released below.
        if (frame) {
            frame->Close(true);
            tvltest::Pump(20);
        }
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    // The tests read the widgets as soon as this returns, so they rely on the command having
    // finished by then.
    void Press() { tvltest::SendCommand(frame, tvlid::StatisticsButton, wxEVT_BUTTON); }

    tvltest::TempDir dir;
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(StatisticsTabTest, WholeVocabularyFillsBothPagesAndTheGridsInAlphabetOrder)
{
    const project& p = frame->currentProject;
    ASSERT_GT(p.vocabCount, 0);
    Press();
    // The casts make the arguments match %lld whatever integer type the counts have.
    EXPECT_EQ(frame->wordProfileTitle->GetLabel(),
              wxString::Format("Word Frequency Profile of %lld words based on the whole vocabulary",
                               static_cast<long long>(p.vocabCount)));
    EXPECT_EQ(frame->projectStatisticsTitle->GetLabel(),
              wxString::Format("Statistics of %lld words based on the whole vocabulary",
                               static_cast<long long>(p.vocabCount)));
    const wxString profile = frame->wordProfileText->GetValue();
    EXPECT_TRUE(profile.StartsWith("     Word       Number    Cumulative")) << profile;
    // The last row has to reach 100 percent in both closing columns.
    EXPECT_TRUE(profile.EndsWith("100.00000     100.00000\n")) << profile;
    const wxString stats = frame->projectStatisticsText->GetValue();
    EXPECT_NE(stats.Find(wxString::Format("Project wordcount = %lld tokens",
                                          static_cast<long long>(p.wordCount))),
              wxNOT_FOUND);
    EXPECT_NE(stats.Find("Yule's k = "), wxNOT_FOUND) << stats;

    // One grid row per alphabet row, alpha first, every letter counted once
    // in the grid.
    wxArrayString caps, smalls, codings;
    // Splits the project's alphabet into rows, which gives the expected row count independently of
    // the grid.
    MyFrameCore::Text2RowGrid(p.capital, p.smaller, p.codings, caps, smalls, codings);
    ASSERT_EQ(frame->lettersGrid->GetNumberRows(), static_cast<int>(caps.size()));
    // Columns 0 and 2 hold the capital and small letter, columns 1 and 3 their counts. U+0391 and
    // U+03B1 are capital and small alpha.
    EXPECT_EQ(frame->lettersGrid->GetCellValue(0, 0), wxString(wxUniChar(0x391)));
    EXPECT_EQ(frame->lettersGrid->GetCellValue(0, 2), wxString(wxUniChar(0x3B1)));
    // The small letters are also summed alone, so that an empty column 3 cannot hide behind the
    // capitals in the total.
    long small = 0, total = 0;
    for (int r = 0; r < frame->lettersGrid->GetNumberRows(); ++r) {
        long v = 0;
        EXPECT_TRUE(frame->lettersGrid->GetCellValue(r, 1).ToLong(&v));
        total += v;
        EXPECT_TRUE(frame->lettersGrid->GetCellValue(r, 3).ToLong(&v));
        total += v;
        small += v;
    }
    EXPECT_GT(small, 0);
    // The sum over both maps equals the grid total only if no letter is dropped or counted in two
    // rows.
    long counted = 0;
    for (const FreqHashMap* m : {&freqhashmapCLet, &freqhashmapSLet})
        for (const auto& e : *m)
            counted += e.second;
    EXPECT_EQ(total, counted);
    EXPECT_EQ(frame->othersGrid->GetNumberRows(), static_cast<int>(freqhashmapOth.size()));

    // Entering the alpha cell lists its code point; a frequency cell only
    // shows the picture.
    wxGridEvent enter(frame->lettersGrid->GetId(), wxEVT_GRID_SELECT_CELL, frame->lettersGrid, 0,
                      2);
    frame->OnEnterGrid1(enter);
    EXPECT_EQ(frame->lettersGridText->GetValue(), "945 3B1");
    EXPECT_EQ(frame->lettersGridButton->GetLabel(), wxString(wxUniChar(0x3B1)));
    EXPECT_FALSE(frame->lettersGridBitmap->IsShown());
    // Column 1 is a count, so the picture appears while the text keeps the alpha from the cell
    // before.
    wxGridEvent number(frame->lettersGrid->GetId(), wxEVT_GRID_SELECT_CELL, frame->lettersGrid, 0,
                       1);
    frame->OnEnterGrid1(number);
    EXPECT_TRUE(frame->lettersGridBitmap->IsShown());
    EXPECT_EQ(frame->lettersGridText->GetValue(), "945 3B1");
}

TEST_F(StatisticsTabTest, KeyWordsBasisAndThePrintPageOfEachInnerPage)
{
    // Set before the press, because the command takes its basis from this button.
    frame->statisticsKeyWordsRadio->SetValue(true);
    Press();
    EXPECT_TRUE(frame->wordProfileTitle->GetLabel().EndsWith("based on the KeyWords"));
    EXPECT_NE(frame->projectStatisticsText->GetValue().Find("KeyWords selected = "), wxNOT_FOUND);

    // RenderPrintPage follows the selected tabs, so the results notebook must show the statistics
    // before the inner pages are stepped through. The marks stand in the order of those pages.
    frame->resultsNotebook->SetSelection(2);
    const char* marks[] = {"<TITLE>TVL5 Statistics Profile</TITLE>",
                           "<TITLE>TVL5 Statistics Project</TITLE>",
                           "<TITLE>tvl letter frequencies</TITLE>"};
    for (int page = 0; page < 3; ++page) {
        frame->statisticsNotebook->SetSelection(page);
        // One file per page, since page2.htm is read again after the loop.
        const wxString path = dir.File(wxString::Format("page%d.htm", page));
        EXPECT_TRUE(frame->RenderPrintPage(path)) << page;
        const std::string html = tvltest::ReadFile(path);
        EXPECT_NE(html.find(marks[page]), std::string::npos) << page;
    }
    // The letters page holds the Greek letters as character references.
    EXPECT_NE(tvltest::ReadFile(dir.File("page2.htm")).find("&#x3b1;"), std::string::npos);
}

TEST_F(StatisticsTabTest, FilteredReferencesThatAllPassGiveTheWholeVocabularysProfile)
{
    Press();
    const wxString whole = frame->wordProfileText->GetValue();
    ASSERT_FALSE(whole.empty());
    // Emptied so that the comparison below can pass only if the second press fills the page again.
    frame->wordProfileText->Clear();
    frame->filterReferencesCheck->SetValue(true);
    Press();
    EXPECT_EQ(frame->wordProfileText->GetValue(), whole);
    // Only the word "words" is required, because the title may describe the filtered basis
    // differently.
    EXPECT_NE(frame->wordProfileTitle->GetLabel().find("words"), wxString::npos);
}
