// View > Text on the real main window: the dialog, its fills, and the
// refusals while a run has the scanner.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/html/htmlwin.h>

#include <functional>

#include "core/examples.h"
#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "output/textviewdialog.h"
#include "support/testenv.h"

namespace {

// Works the text-view dialog when it is shown, then closes it.
class DialogWorker : public wxModalDialogHook {
public:
    explicit DialogWorker(std::function<void(TextViewDialog&)> work) : m_work(std::move(work))
    {
        Register();
    }
    ~DialogWorker() override { Unregister(); }
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* d = dynamic_cast<TextViewDialog*>(dialog)) {
            ++shown;
            m_work(*d);
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(TextViewDialog&)> m_work;
};

class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(),
                                   nullptr));
        const wxString hebrew = dir.Path() + "/Hebrew/genesis-he.tvl";
        frame->baseFolder = wxFileName(hebrew).GetPath();
        ASSERT_TRUE(frame->OpenTvlProject(hebrew, "UTF8"));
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
    static void Press(TextViewDialog& d, int id) { tvltest::SendCommand(&d, id, wxEVT_BUTTON); }

    tvltest::TempDir dir;
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(TextViewTest, HebrewExampleWithItsReferences)
{
    // The reference codes the project uses, as opening it set them.
    const wxString codes = frame->referenceCodesText->GetValue();
    wxString page, list, references, configText;
    DialogWorker worker([&](TextViewDialog& d) {
        references = d.referencesText->GetValue();
        EXPECT_EQ(d.maxLineCountText->GetValue(), "1000");
        EXPECT_EQ(d.GetTitle(), "Text View");
        Press(d, 10002);
        page = d.htmlView->ToText();
        page.Replace(wxString(wxUniChar(0xA0)), " ");
        list = d.textPane->GetValue();
        // Config replaces the processed text.
        Press(d, 10006);
        configText = d.textPane->GetValue();
        EXPECT_EQ(d.htmlView->ToText(), "");
    });
    tvltest::SendCommand(frame, tvlid::ViewText);
    ASSERT_EQ(worker.shown, 1);
    EXPECT_EQ(references, codes);
    EXPECT_EQ(codes, "BCLV");
    // The heading over the reference columns, then every line after the
    // values of book, chapter, line and verse: the verse's own, from the
    // reference at the start of its line.
    EXPECT_TRUE(page.StartsWith("     B C L V \n")) << page;
    EXPECT_NE(page.find(wxString::FromUTF8("\nבראשית 1 1 1 בְּרֵאשִׁית בָּרָא")), wxString::npos) << page;
    EXPECT_NE(page.find(wxString::FromUTF8("\nבראשית 1 2 2 וְהָאָרֶץ")), wxString::npos) << page;
    EXPECT_TRUE(list.StartsWith("  1: genesis-he.txt")) << list;
    EXPECT_TRUE(configText.EndsWith(" Config entries found\n") ||
                configText.find(" Config entries found\n") != wxString::npos);
    EXPECT_FALSE(frame->runInProgress);
}

TEST_F(TextViewTest, NotWhileARunHasTheScanner)
{
    // The command is refused during a run's yields.
    frame->runInProgress = true;
    DialogWorker none([](TextViewDialog&) {});
    tvltest::SendCommand(frame, tvlid::ViewText);
    EXPECT_EQ(none.shown, 0);
    frame->runInProgress = false;

    // A fill pressed while another one yields is refused too.
    wxString page = "unset";
    DialogWorker worker([&](TextViewDialog& d) {
        frame->runInProgress = true;
        Press(d, 10002);
        page = d.htmlView->ToText();
        frame->runInProgress = false;
    });
    tvltest::SendCommand(frame, tvlid::ViewText);
    EXPECT_EQ(worker.shown, 1);
    EXPECT_EQ(page, "");
}

TEST_F(TextViewTest, ShowCodesHasThreeStates)
{
    DialogWorker worker([&](TextViewDialog& d) {
        EXPECT_EQ(d.ShowCodesState(), 0);
        EXPECT_TRUE(d.showCodesCheck->Is3rdStateAllowedForUser());
        d.showCodesCheck->Set3StateValue(wxCHK_CHECKED);
        EXPECT_EQ(d.ShowCodesState(), 1);
        d.showCodesCheck->Set3StateValue(wxCHK_UNDETERMINED);
        EXPECT_EQ(d.ShowCodesState(), 2);
        d.maxLineCountText->SetValue("1");
        Press(d, 10002);
        // A line budget of 1: the first line, then the mark.
        const wxString page = d.htmlView->ToText();
        EXPECT_NE(page.find("..."), wxString::npos) << page;
    });
    tvltest::SendCommand(frame, tvlid::ViewText);
    EXPECT_EQ(worker.shown, 1);
}
