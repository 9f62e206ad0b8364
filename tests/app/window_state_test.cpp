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
    wxConfigBase::Get()->SetPath("/FileHistory");
    frame->fileHistory->Save(*wxConfigBase::Get());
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
