// Escape closes the window it is pressed in, as its close or Cancel button
// would: modal dialogs with and without a Cancel button, the text view, the
// keypad, the print preview and the help; never the main window. F1 is the
// help's key, Enter in the search box runs the KWIC concordance.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/stattext.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "output/textviewdialog.h"
#include "support/testenv.h"

namespace {

// Escape as the toolkit delivers it: to the focused control, first as the
// key hook of its window.
void PressEscape(wxWindow* w)
{
    wxWindow* target = w->GetChildren().empty() ? w : w->GetChildren().front();
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(target);
    target->ProcessWindowEvent(key);
}

template <class T> T* Shown()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* t = dynamic_cast<T*>(w); t && t->IsShown())
            return t;
    return nullptr;
}

// Presses Escape in the modal dialog of type T that `open` shows, once it
// is up; true when that ended it (else the test ends it).
template <class T> bool EscapeEndsModal(MyFrame* frame, const std::function<void()>& open,
                                        int* code = nullptr)
{
    bool seen = false, ended = false;
    frame->CallAfter([&] {
        T* d = Shown<T>();
        if (!d || !d->IsModal())
            return;
        seen = true;
        PressEscape(d);
        ended = !d->IsModal();
        if (!ended)
            d->EndModal(wxID_OK);
        else if (code)
            *code = d->GetReturnCode();
    });
    open();
    EXPECT_TRUE(seen);
    return ended;
}

class EscapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        for (const char* n : {"two.tvl", "first.txt", "second.txt"})
            ASSERT_TRUE(wxCopyFile(wxString(TVL_APP_TEST_DATA) + "/" + n, dir.File(n)));
        frame->baseFolder = dir.Path();
        ASSERT_TRUE(frame->OpenTvlProject(dir.File("two.tvl"), "UTF8"));
        frame->Show();
        tvltest::Pump(50);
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
    tvltest::TempDir dir;
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(EscapeTest, EscapeClosesDialogsAndWindowsButNotTheMainWindow)
{
    // A modal dialog without Cancel or Close: ended as cancelled, not as OK.
    {
        wxDialog plain(frame, wxID_ANY, "Plain");
        new wxButton(&plain, wxID_OK, "OK");
        int code = 0;
        EXPECT_TRUE(EscapeEndsModal<wxDialog>(frame, [&] { plain.ShowModal(); }, &code));
        EXPECT_EQ(code, wxID_CANCEL);
    }
    // The text view, which has neither.
    EXPECT_TRUE(EscapeEndsModal<TextViewDialog>(
        frame, [&] { tvltest::SendCommand(frame, tvlid::ViewText); }));

    // The keypad: a window of its own.
    tvltest::SendCommand(frame, tvlid::ViewKeyPad);
    wxWindow* keypad = wxWindow::FindWindowById(tvlid::KeypadFrame, frame);
    ASSERT_TRUE(keypad && keypad->IsShown());
    PressEscape(keypad);
    tvltest::Pump(20);
    keypad = wxWindow::FindWindowById(tvlid::KeypadFrame, frame);
    EXPECT_TRUE(!keypad || !keypad->IsShown());

    // The print preview of a result.
    tvltest::SendCommand(frame, tvlid::LineButton, wxEVT_BUTTON);
    tvltest::SendCommand(frame, wxID_PREVIEW);
    wxPreviewFrame* preview = Shown<wxPreviewFrame>();
    ASSERT_TRUE(preview);
    PressEscape(preview);
    tvltest::Pump(20);
    EXPECT_FALSE(Shown<wxPreviewFrame>());

    // The help.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    wxHtmlHelpController help(wxHF_DEFAULT_STYLE, nullptr);
    ASSERT_TRUE(help.Initialize(Tvl5AppCore::ResourcesDir() + "/tvlhelp"));
    ASSERT_TRUE(help.DisplayContents());
    tvltest::Pump(20);
    ASSERT_TRUE(help.GetFrame() && help.GetFrame()->IsShown());
    PressEscape(help.GetFrame());
    tvltest::Pump(20);
    EXPECT_TRUE(!help.GetFrame() || !help.GetFrame()->IsShown());

    // The main window stays.
    PressEscape(frame);
    tvltest::Pump(20);
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(EscapeTest, EnterInTheSearchBoxRunsTheConcordanceAndF1IsTheHelpsKey)
{
    frame->keyText->ChangeValue("beta");
    frame->concordanceStatus->SetLabel(wxEmptyString);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, tvlid::KeyText);
    enter.SetEventObject(frame->keyText);
    frame->keyText->ProcessWindowEvent(enter);
    EXPECT_EQ(frame->concordanceTitle->GetLabel(), "Kwic Concordance: ");
    EXPECT_EQ(frame->concordanceStatus->GetLabel(), " 1 key, 3 citations");

    wxMenuItem* contents = frame->helpMenu->FindItem(tvlid::HelpContents);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->GetItemLabel().AfterFirst('\t'), "F1");
}
