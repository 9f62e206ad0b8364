/*
 * Drives the real main window over a config store that lasts for one test. SetUp points the
 * application at that store before creating the window, and TearDown closes the window before the
 * store goes. A test that closes the window itself sets frame to null, so that TearDown does not
 * touch a deleted window.
 */
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>

#include "app/myframe.h"
#include "app/tvl5.h"
#include "support/testenv.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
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
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(MainWindowTest, OpensWithTitleSizeAndIdentifier)
{
    EXPECT_EQ(frame->GetTitle(), "Tarnvell 5.1");
    EXPECT_EQ(frame->GetSize(), wxSize(930, 540));
    EXPECT_EQ(frame->GetId(), 11100);
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(wxGetApp().frame, frame);
    EXPECT_FALSE(frame->mainPanel->IsEnabled());
    EXPECT_TRUE(frame->GetIcons().GetIconCount() > 0);
}

TEST_F(MainWindowTest, ClosingStoresHistoryAndGeometry)
{
    frame->fileHistory->AddFileToHistory("/tmp/some.tvl");
    frame->Close(true);
    // wxWidgets puts off deleting a closed top-level window, so events are pumped before anything
    // relies on it being gone.
    tvltest::Pump(20);
    frame = nullptr;
    wxConfigBase& cfg = m_config->Store();
    EXPECT_EQ(cfg.Read("/FileHistory/file1", ""), "/tmp/some.tvl");
    EXPECT_TRUE(cfg.HasEntry("/MainFrame/w"));
    EXPECT_TRUE(cfg.HasEntry("/options/openingMode"));
    EXPECT_TRUE(cfg.HasEntry("/options/ProjectsDir"));
}

TEST_F(MainWindowTest, ExitCommandClosesTheWindow)
{
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        // Destroy events travel up from child windows too, so only the frame's own event counts.
        if (e.GetEventObject() == frame)
            destroyed = true;
        e.Skip();
    });
    tvltest::SendCommand(frame, wxID_EXIT);
    tvltest::Pump(50);
    EXPECT_TRUE(destroyed);
    frame = nullptr;
}
