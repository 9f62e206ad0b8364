// View and Tools commands, help, the About box and Copy Examples on the real
// main window.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/notebook.h>
#include <wx/sysopt.h>
#include <wx/ffile.h>

#include <functional>

#include "app/copyexamples.h"
#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "support/testenv.h"

namespace {

// Answers each file dialog with the same set path and shows no window. It notes defaultName before
// answering, so a test can check afterwards which name each command proposed.
struct FixedChooser : FileChooser {
    wxString path;
    wxArrayString proposed; // the name each dialog proposed
    wxString Choose(wxWindow*, const wxString&, const wxString&, long) override
    {
        proposed.Add(defaultName);
        return path;
    }
};

// Gives each test a new main window whose file dialogs are answered by chooser. The config store
// has to be in place before the window is created, and is released only after the window has been
// closed.
class PeripheryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        frame->fileChooser = &chooser;
    }
    void TearDown() override
    {
        // The frame holds a bare pointer to a member of this fixture, so it is taken back before
        // the window closes.
        frame->fileChooser = nullptr;
        frame->Close(true);
        tvltest::Pump(20);
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    std::unique_ptr<tvltest::ScopedConfig> m_config;
    MyFrame* frame = nullptr;
    FixedChooser chooser;
    tvltest::TempDir dir;
};

} // namespace

TEST_F(PeripheryTest, ExportedKeysHoldThePanelKeyAndImportRestoresTheTable)
{
    frame->AddKey("Keys", "prefix", "alpha");
    frame->AddKey("Phrase", "word", "beta gamma");
    frame->keyKindCombo->SetValue("Keys");
    frame->suffixRadio->SetValue(true);
    frame->keyText->SetValue("delta");
    chooser.path = dir.File("keys.txt");
    // The table holds two keys, and "delta" stands only in the panel's controls. Export has to
    // write all three, the panel's key last.
    tvltest::SendCommand(frame, tvlid::ToolsExportKeys);
    wxString text;
    ASSERT_TRUE(wxFFile(chooser.path).ReadAll(&text));
    // Each key takes two lines, first kind and method joined by a colon, then the key itself. A
    // key with a space, such as "beta gamma", stays on one line.
    EXPECT_EQ(text, "Keys:prefix\nalpha\nPhrase:word\nbeta gamma\nKeys:suffix\ndelta\n");

    tvltest::SendCommand(frame, tvlid::ToolsClearKeys);
    EXPECT_EQ(frame->KeysTableCount(), 0u);
    // Put in place only now, so that the single message counted below comes from the import.
    tvltest::AnswerAllModals answer(wxID_OK);
    tvltest::SendCommand(frame, tvlid::ToolsImportKeys);
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_EQ(answer.messages[0], "path=" + chooser.path);
    ASSERT_EQ(frame->KeysTableCount(), 3u);
    EXPECT_EQ(frame->keysTable.value[2], "delta");
    // The stored method is turned into its English form before the comparison, as the table may
    // hold it in another form.
    EXPECT_EQ(MyFrameCore::ForeignToEnglish(frame->keysTable.method[2]), "suffix");
    EXPECT_EQ(frame->FindCode(), "suffix");
    // Both dialogs proposed the keys file's usual name.
    ASSERT_EQ(chooser.proposed.size(), 2u);
    EXPECT_EQ(chooser.proposed[0], "KeysTable.txt");
    EXPECT_EQ(chooser.proposed[1], "KeysTable.txt");
}

TEST_F(PeripheryTest, AFailedExportSaysSo)
{
    // The parent folders do not exist, so the file cannot be created. The key added next gives the
    // export something to write.
    chooser.path = dir.File("no/such/folder/keys.txt");
    frame->AddKey("Keys", "prefix", "alpha");
    tvltest::AnswerAllModals answer(wxID_OK);
    tvltest::SendCommand(frame, tvlid::ToolsExportKeys);
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_NE(answer.messages[0].find("could not be written"), wxString::npos);
}

TEST_F(PeripheryTest, CopyExamplesIntoANewFolderGivesProjectsThatOpen)
{
    const wxString target = dir.File("copied");
    ASSERT_TRUE(wxFileName::Mkdir(target));
    // Works the dialog without showing it. Any value but wxID_NONE returned from Enter becomes the
    // result of ShowModal and the dialog never appears, so the dialog's set-up and its OK button
    // have to be run by hand here. Other dialogs are cancelled and not counted in seen.
    struct Play : wxModalDialogHook {
        wxString target;
        int seen = 0;
        int Enter(wxDialog* d) override
        {
            auto* c = dynamic_cast<CopyExamples*>(d);
            if (!c)
                return wxID_CANCEL;
            ++seen;
            // ShowModal would normally trigger this. It runs before the path is set, so that
            // initialising cannot overwrite the test's folder.
            c->InitDialog();
            c->dirPicker->SetPath(target);
            tvltest::SendCommand(c, wxID_OK, wxEVT_BUTTON);
            return wxID_OK;
        }
        void Exit(wxDialog*) override {}
    } play;
    play.target = target;
    play.Register();
    tvltest::SendCommand(frame, tvlid::ToolsCopyExamples);
    play.Unregister();
    EXPECT_EQ(play.seen, 1);

    wxArrayString projects;
    wxDir::GetAllFiles(target, &projects, "*.tvl");
    ASSERT_GE(projects.size(), 4u);
    for (const wxString& p : projects) {
        SCOPED_TRACE(p.utf8_string());
        // The project's own folder becomes the base folder before each open, since the examples
        // found may lie in different subfolders.
        frame->baseFolder = wxFileName(p).GetPath();
        EXPECT_TRUE(frame->OpenTvlProject(p, "UTF8"));
        EXPECT_GT(frame->currentProject.vocabularyWords.size(), 0u);
    }
}

TEST_F(PeripheryTest, HelpSearchOpensTheSearchPageAndAboutNamesTheProgram)
{
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    wxHtmlHelpController help(wxHF_DEFAULT_STYLE, nullptr);
    ASSERT_TRUE(help.Initialize(Tvl5AppCore::ResourcesDir() + "/tvlhelp"));
    // The application gets a pointer to a local object, so it is set back to null before the test
    // ends.
    wxGetApp().helpController = &help;
    tvltest::SendCommand(frame, tvlid::HelpSearch);
    tvltest::Pump(50);
    wxNotebook* nb = nullptr;
    // Searches the window tree depth first and stops at the first notebook. It is a std::function
    // because the lambda has to call itself by name.
    std::function<void(wxWindow*)> find = [&](wxWindow* w) {
        if (!w || nb)
            return;
        if (auto* n = dynamic_cast<wxNotebook*>(w))
            nb = n;
        for (wxWindow* c : w->GetChildren())
            find(c);
    };
    find(help.GetHelpWindow());
    ASSERT_NE(nb, nullptr);
    // The search page is expected at index 2, or at the last index when there are fewer pages:
    // three pages give min(2, 2) = 2, two give min(2, 1) = 1.
    EXPECT_EQ(nb->GetSelection(), static_cast<int>(std::min<size_t>(2, nb->GetPageCount() - 1)));
    tvltest::SendCommand(frame, tvlid::HelpCopyright);
    tvltest::Pump(20);
    // The help window is a top-level window of its own. It is destroyed and the events pumped
    // while the controller still exists.
    if (wxWindow* w = help.GetFrame())
        w->Destroy();
    tvltest::Pump(20);
    wxGetApp().helpController = nullptr;

    const wxString about = frame->AboutText();
    EXPECT_TRUE(about.StartsWith(wxGetApp().GetAppDisplayName() + " 5.1.0-54(")) << about;
    EXPECT_NE(about.find("Developed using wxWidgets 3."), wxString::npos);
    EXPECT_NE(about.find("ExecutablePath: "), wxString::npos);
    EXPECT_NE(about.find("TVL5ProjectsDir: "), wxString::npos);
}

TEST(StartUpHelpers, HelpControllerSplashAndChecksum)
{
    wxHtmlHelpController* help = wxGetApp().CreateHelpController();
    ASSERT_NE(help, nullptr);
    delete help;

    wxBitmap bmp(400, 300);
    wxGetApp().DecorateSplashScreen(bmp);
    // Pixels are read from a wxImage, as wxBitmap has no portable call for reading one.
    const wxImage img = bmp.ConvertToImage();
    // The ground is grey (197, 194, 197), the frame black six pixels in.
    EXPECT_EQ(wxColour(img.GetRed(2, 2), img.GetGreen(2, 2), img.GetBlue(2, 2)),
              wxColour(197, 194, 197));
    // Column 200 is the middle of the 400 pixel width, so this point lies on the top edge of the
    // frame, away from its corners.
    EXPECT_EQ(wxColour(img.GetRed(200, 6), img.GetGreen(200, 6), img.GetBlue(200, 6)), *wxBLACK);

    EXPECT_EQ(Tvl5App::tvlMD5("anything"), 0);
}

TEST_F(PeripheryTest, TheFileDialogStartsOnlyWithAFilterItHas)
{
    // The index left by a save dialog of four filters, on a dialog of one.
    FileChooser real;
    // Index 3 is the last of four filters, but the dialog below has one filter, whose only valid
    // index is 0.
    real.filterIndex = 3;
    tvltest::AnswerAllModals cancel(wxID_CANCEL);
    EXPECT_TRUE(real.Choose(frame, dir.Path(), "Text files (*.txt)|*.txt", wxFD_OPEN).empty());
    // One recorded title shows that the dialog was really reached, so the empty path came from
    // Cancel and not from an early return.
    EXPECT_EQ(cancel.titles.size(), 1u);
}

TEST(InterfaceLanguage, ALanguageTheSystemCannotProvideGivesEnglish)
{
    Tvl5App& app = wxGetApp();
    // The fallback is only exercised when the system lacks this locale, so the test stops here if
    // it is present.
    ASSERT_FALSE(wxLocale::IsAvailable(wxLANGUAGE_ZULU));
    app.language = wxLANGUAGE_ZULU;
    app.initLanguageSupport();
    // initLanguageSupport reads the wanted language from app.language and writes the one it
    // settled on back to the same field.
    EXPECT_EQ(app.language, wxLANGUAGE_ENGLISH);
    EXPECT_EQ(_("Word List"), "Word List");
    // German, where the system has it, is German.
    if (wxLocale::IsAvailable(wxLANGUAGE_GERMAN)) {
        app.language = wxLANGUAGE_GERMAN;
        // This second call follows the fallback to English, so it also shows that the language can
        // be switched again in a running application.
        app.initLanguageSupport();
        EXPECT_EQ(app.language, wxLANGUAGE_GERMAN);
        EXPECT_EQ(_("Word List"), wxString::FromUTF8("Wortliste"));
    }
}
