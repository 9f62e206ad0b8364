// What the main window keeps and shows around its commands: a file that
// opens no project changes nothing the next run uses; the recent-projects
// list shows what was opened; the window comes back where it was; the
// status bar and the vocabulary box show what the engine reports.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "support/testenv.h"

namespace {

class SetPathChooser : public FileChooser {
public:
    wxString path;
    wxString Choose(wxWindow*, const wxString&, const wxString&, long) override { return path; }
};

class WindowStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        frame->fileChooser = &chooser;
        frame->concordanceBuilders = &builders;
        good = wxString(TVL_APP_TEST_DATA) + "/two.tvl";
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            tvltest::Pump(20);
        }
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    void OpenCommand(const wxString& path)
    {
        chooser.path = path;
        tvltest::SendCommand(frame, wxID_OPEN);
    }
    // A KWIC of "beta" as a word; the page and the citation summary.
    wxString Kwic()
    {
        frame->keyText->SetValue("beta");
        frame->wordRadio->SetValue(true);
        tvltest::SendCommand(frame, tvlid::KwicButton, wxEVT_BUTTON);
        return frame->concordanceStatus->GetLabel() + "\n" + frame->concordanceView->ToText();
    }

    ConcordanceBuilders builders;
    SetPathChooser chooser;
    tvltest::TempDir dir;
    wxString good;
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

// A damaged project, a package, a file of no known kind, each in a folder of
// its own, chosen with Open or from the recent list: the next run of the
// same KWIC reads the same texts and gives the same page.
TEST_F(WindowStateTest, EveryRunAfterAFailedOpenGivesTheSameResult)
{
    OpenCommand(good);
    const wxString before = Kwic();
    ASSERT_NE(before.find(" 1 key, 3 citations"), wxString::npos) << before;
    const wxString title = frame->GetTitle();

    wxLogNull noParserLog;
    tvltest::AnswerAllModals ok(wxID_OK);
    for (const char* name : {"damaged.tvl", "package.zip", "notes.doc"}) {
        const wxString path = dir.File(name);
        ASSERT_TRUE(tvltest::WriteFile(path, "<tvl5><parameters>"));
        OpenCommand(path);
        EXPECT_EQ(Kwic(), before) << name;
        EXPECT_EQ(frame->GetTitle(), title) << name;
    }
    EXPECT_EQ(ok.messages.size(), 1u);

    // The same damaged file from the recent-projects list.
    frame->fileHistory->AddFileToHistory(dir.File("damaged.tvl"));
    tvltest::SendCommand(frame, tvlid::FileHistoryFirst);
    EXPECT_EQ(ok.messages.size(), 2u);
    EXPECT_EQ(Kwic(), before);
}

// A vocabulary cut at its limit: the message box and the vocabulary box
// both say so.
TEST_F(WindowStateTest, ATruncatedVocabularyIsToldInTheWindow)
{
    OpenCommand(good);
    // 150001 distinct words of five letters, in no sorted order.
    std::string text;
    text.reserve(150001 * 6);
    for (uint64_t n = 0; n <= 150000; ++n) {
        uint64_t v = (n * 7919 + 12345) % 11881376; // 26^5, 7919 prime to 26
        for (int k = 0; k < 5; ++k, v /= 26)
            text += static_cast<char>('a' + v % 26);
        text += n % 12 == 11 ? '\n' : ' ';
    }
    const wxString path = dir.File("many.txt");
    ASSERT_TRUE(tvltest::WriteFile(path, text));
    project& p = frame->currentProject;
    p.urlList.clear();
    p.urlEncodings.clear();
    p.urlList.Add(path);
    p.urlEncodings.Add("UTF8");
    p.urlCount = 1;
    tvltest::AnswerAllModals ok(wxID_OK);
    frame->GetVocabulary(p);
    ASSERT_TRUE(frame->vocabularyTruncated) << "the text has too few distinct words";
    ASSERT_EQ(ok.messages.size(), 1u);
    EXPECT_EQ(ok.messages[0], "Vocabulary exceeds 150000 words - truncated");
    EXPECT_TRUE(frame->vocabularyText->GetValue().StartsWith(">150000 words: "))
        << frame->vocabularyText->GetValue();
}

// A project opened in this run is in the File menu at once, and the entry
// opens what the menu shows.
TEST_F(WindowStateTest, RecentProjectsShowWhatWasOpenedInThisRun)
{
    for (const char* name : {"first.txt", "second.txt"})
        ASSERT_TRUE(wxCopyFile(wxString(TVL_APP_TEST_DATA) + "/" + name, dir.File(name)));
    const wxString copy = dir.File("copy.tvl");
    ASSERT_TRUE(wxCopyFile(good, copy));
    OpenCommand(good);
    OpenCommand(copy);
    wxMenuItem* first = frame->fileMenu->FindItem(tvlid::FileHistoryFirst);
    wxMenuItem* second = frame->fileMenu->FindItem(tvlid::FileHistoryFirst + 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetItemLabelText().find("copy.tvl"), wxString::npos)
        << first->GetItemLabelText();
    EXPECT_NE(second->GetItemLabelText().find("two.tvl"), wxString::npos)
        << second->GetItemLabelText();

    tvltest::SendCommand(frame, tvlid::FileHistoryFirst + 1);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), good);
    EXPECT_NE(Kwic().find(" 1 key, 3 citations"), wxString::npos);
}

// The window comes back with the size and place it had when it closed; a
// stored size too small to use is passed over.
TEST_F(WindowStateTest, TheWindowComesBackWhereItWas)
{
    frame->SetPosition(wxPoint(60, 45));
    frame->SetClientSize(wxSize(820, 500));
    frame->Close(true);
    tvltest::Pump(20);
    frame = wxGetApp().CreateMainWindow();
    EXPECT_EQ(frame->GetClientSize(), wxSize(820, 500));
    EXPECT_EQ(frame->GetPosition(), wxPoint(60, 45));

    frame->Close(true);
    tvltest::Pump(20);
    m_config->Store().Write("/MainFrame/w", 12L);
    frame = wxGetApp().CreateMainWindow();
    EXPECT_EQ(frame->GetSize(), wxSize(930, 540));
}

// At the default size the status bar's title field holds a title of some
// thirty characters.
TEST_F(WindowStateTest, TheStatusBarShowsAWholeTitle)
{
    wxStatusBar* bar = frame->GetStatusBar();
    const wxString title = "Thucydides, History, book one";
    bar->SetStatusText(title, 2);
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(2, field));
    EXPECT_GE(field.width, bar->GetTextExtent(title).x + 8);
    // The path and the summary keep room too.
    wxRect path, summary;
    ASSERT_TRUE(bar->GetFieldRect(1, path) && bar->GetFieldRect(3, summary));
    EXPECT_GE(path.width, field.width);
    EXPECT_GE(summary.width, bar->GetTextExtent("2 files, 3 lines, 7 words, 3 word vocabulary").x);
}
