// Scripts on the real main window: one script over a fixture project that
// drives every command and saves every result kind, run twice and compared
// with the first run's copies; a `new` script whose project opens; the
// user's settings file after a run that fails half-way; Tools > Run; the
// window's commands refused during a run and its controls put back after it.
#include "support/guitest.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "support/testenv.h"

namespace {

// Drives the main window through script files and checks what reaches the disk, the controls and
// the settings store. The fixture gives a test its own window, scoped settings and a temporary
// folder seeded with two.tvl and two text files. Script() wraps a command body into a script file
// in that folder; the path then goes to RunScript, or through the chooser to the Tools > Run
// command. Results are read back from the saved files, the window's widgets and
// frame->scriptMessages, where an empty list stands for a run without complaints.
class SetPathChooser : public FileChooser {
public:
    wxString path, titleSeen;
    wxString Choose(wxWindow*, const wxString&, const wxString&, long) override
    {
        // Kept so that a test can prove the command asked through the chooser, and with which
        // title.
        titleSeen = title;
        return path;
    }
};

class ScriptGuiTest : public ::testing::Test {
protected:
    // The scoped settings come first, because wxConfigBase::Get() must already return them when
    // configStore is set, and the window is created only after that. A failed ASSERT here skips
    // the test body, but TearDown still runs.
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        // The working directory belongs to the whole process, so it is remembered here and put
        // back in TearDown.
        cwd = wxGetCwd();
        frame = wxGetApp().CreateMainWindow();
        frame->fileChooser = &chooser;
        // The project is copied together with its texts, so that relative save folders land in the
        // temporary folder and not among the test data.
        for (const char* n : {"two.tvl", "first.txt", "second.txt"})
            ASSERT_TRUE(wxCopyFile(wxString(TVL_APP_TEST_DATA) + "/" + n, dir.File(n)));
    }
    // The window closes and its pending events are pumped while the settings still exist, since
    // wxWidgets destroys a closed frame later, from the event loop. configStore is cleared before
    // m_config is reset, so it is not left pointing at a deleted object.
    void TearDown() override
    {
        if (frame)
            frame->Close(true);
        tvltest::Pump(50);
        wxSetWorkingDirectory(cwd);
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    // The body goes in unescaped, so it must be well-formed XML itself. The write is checked with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    wxString Script(const char* name, const std::string& body)
    {
        const wxString path = dir.File(name);
        EXPECT_TRUE(tvltest::WriteFile(path, "<?xml version=\"1.0\"?>\n<tvx>\n" + body + "</tvx>\n"));
        return path;
    }
    // Returns full paths from the top level of the folder only, since wxDIR_DIRS is not given.
    // They are sorted because the order of a directory listing is not fixed, and a test compares
    // them by index.
    wxArrayString Files(const wxString& folder)
    {
        wxArrayString names;
        wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES);
        names.Sort();
        return names;
    }

    // Held by pointer so that TearDown can end it at a chosen moment, before the other members are
    // destroyed.
    std::unique_ptr<tvltest::ScopedConfig> m_config;
    tvltest::TempDir dir;
    SetPathChooser chooser;
    wxString cwd;
    MyFrame* frame = nullptr;
};

// A save writes the result of the command before it. The 17 saves give 23 files, because each of
// the three after the statistics command writes three pages: 14 + 3 * 3 = 23. The save without a
// type gives the rtf files of the statistics, and suffix='b' turns two.concordance.txt into
// two.concordanceb.txt, which keeps the earlier file from being overwritten.
const char* const kEverything =
    "<open>two.tvl</open>\n"
    "<sort>decreasingfrequency</sort>\n"
    "<line scope='all'/>\n"
    "<save dir='test' type='htm'/><save dir='test' type='rtf'/>\n"
    "<save dir='test' type='txt'/><save dir='test' type='xml'/>\n"
    "<kwic scope='all' style='index'/>\n"
    "<save dir='test' type='htm'/>\n"
    "<kwic style='concordance' scope='word' keyslist='beta' kwiclist='leftcontext'/>\n"
    "<save dir='test' type='txt' suffix='b'/>\n"
    "<wordlist frequencies='yes' scope='all' layout='One Column'/>\n"
    "<save dir='test' type='txt'/><save dir='test' type='rtf'/>\n"
    "<save dir='test' type='xml'/><save dir='test' type='htm'/>\n"
    "<statistics/>\n"
    "<save dir='test' type='txt'/><save dir='test' type='htm'/><save dir='test'/>\n"
    "<collocations left='2' right='2' limit='1'/>\n"
    "<save dir='test' type='htm'/><save dir='test' type='txt'/>\n"
    "<cooccurrence word1='alpha' word2='beta' gap='2' method='equals'/>\n"
    "<save dir='test' type='htm'/><save dir='test' type='xml'/>\n"
    "<compareall dir='test'/>\n";

} // namespace

TEST_F(ScriptGuiTest, OneScriptSavesEveryResultAndASecondRunComparesEqual)
{
    const wxString script = Script("everything.tvx", kEverything);
    frame->RunScript(script);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(frame->scriptMessages.empty()) << frame->scriptMessages.front();
    EXPECT_EQ(frame->GetTitle(), "Tarnvell 5.1 - [two]");

    const wxArrayString saved = Files(dir.File("test"));
    wxArrayString names;
    for (const wxString& s : saved)
        names.Add(wxFileName(s).GetFullName());
    // In sorted order, to match Files(). The dot sorts before letters, so two.concordance.xml
    // comes before two.concordanceb.txt.
    const char* const expected[] = {
        "two.collocations.htm", "two.collocations.txt", "two.concordance.htm",
        "two.concordance.rtf", "two.concordance.txt", "two.concordance.xml",
        "two.concordanceb.txt", "two.cooccurrence.htm", "two.cooccurrence.xml",
        "two.index.htm", "two.statistics1.htm", "two.statistics1.rtf",
        "two.statistics1.txt", "two.statistics2.htm", "two.statistics2.rtf",
        "two.statistics2.txt", "two.statistics3.htm", "two.statistics3.rtf",
        "two.statistics3.txt", "two.wordlist.htm", "two.wordlist.rtf",
        "two.wordlist.txt", "two.wordlist.xml",
    };
    // Fatal on a mismatch, because the loop below indexes both lists with the same k.
    ASSERT_EQ(names.size(), std::size(expected)) << wxJoin(names, ' ');
    for (size_t k = 0; k < names.size(); ++k) {
        EXPECT_EQ(names[k], expected[k]);
        EXPECT_GT(wxFileName::GetSize(saved[k]), 0u) << names[k];
    }
    EXPECT_NE(tvltest::ReadFile(dir.File("test/two.wordlist.txt")).find("beta"),
              std::string::npos);
    // The co-occurrence of equal gaps is saved as that kind.
    EXPECT_TRUE(frame->wordGapEqualsRadio->GetValue());
    // The statistics tab ends on its last page.
    EXPECT_EQ(frame->statisticsNotebook->GetSelection(), 2);

    // The same script again gives the same files.
    ASSERT_TRUE(wxRenameFile(dir.File("test"), dir.File("basetest")));
    frame->RunScript(script);
    EXPECT_TRUE(frame->scriptMessages.empty()) << wxJoin(frame->scriptMessages, '\n');
    EXPECT_EQ(Files(dir.File("test")).size(), std::size(expected));
}

// A script's span counts as the window's controls do: a second run with
// another span gives the pairs of that span, not those of the run before.
TEST_F(ScriptGuiTest, EveryCollocationsCommandGivesThePairsOfItsSpan)
{
    // The three saves share the name two.collocations.txt, so they go to separate folders. Spans
    // 2/0, 4/4 and 2/0 again show both that a new span changes the result and that going back
    // restores it.
    const wxString script = Script("spans.tvx",
                                   "<open>two.tvl</open>\n"
                                   "<collocations left='2' right='0' limit='1'/>\n"
                                   "<save dir='first' type='txt'/>\n"
                                   "<collocations left='4' right='4' limit='1'/>\n"
                                   "<save dir='wide' type='txt'/>\n"
                                   "<collocations left='2' right='0' limit='1'/>\n"
                                   "<save dir='again' type='txt'/>\n");
    frame->RunScript(script);
    EXPECT_TRUE(frame->scriptMessages.empty()) << wxJoin(frame->scriptMessages, '\n');
    const std::string first = tvltest::ReadFile(dir.File("first/two.collocations.txt"));
    // Without this, two empty files would satisfy the last comparison.
    ASSERT_FALSE(first.empty());
    EXPECT_NE(tvltest::ReadFile(dir.File("wide/two.collocations.txt")), first);
    EXPECT_EQ(tvltest::ReadFile(dir.File("again/two.collocations.txt")), first);
}

TEST_F(ScriptGuiTest, ANewScriptMakesAProjectThatOpensAndRuns)
{
    // The texts are named relative to the script's folder, while the save folder out ends up under
    // made, beside the new project. The second save has no type, so it takes html from
    // defaultsavetype.
    const wxString script = Script(
        "new.tvx",
        "<new project='made/Fresh.tvl'><filepath>first.txt</filepath>"
        "<filepath>second.txt</filepath><facename>DejaVu Sans</facename></new>\n"
        "<line scope='all'/><save dir='out' type='htm'/>\n"
        "<defaultsavetype>html</defaultsavetype><save dir='out'/>\n");
    ASSERT_TRUE(wxMkdir(dir.File("made")));
    frame->RunScript(script);
    EXPECT_TRUE(frame->scriptMessages.empty()) << wxJoin(frame->scriptMessages, '\n');
    const wxString made = dir.File("made/Fresh.tvl");
    EXPECT_TRUE(wxFileExists(made));
    EXPECT_EQ(frame->GetTitle(), "Tarnvell 5.1 - [Fresh.tvl]");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), made);
    EXPECT_TRUE(frame->mainPanel->IsEnabled());
    EXPECT_TRUE(wxFileExists(dir.File("made/out/Fresh.concordance.htm")));
    // "html" is the page as "htm" is, under the name the script asked for.
    EXPECT_EQ(tvltest::ReadFile(dir.File("made/out/Fresh.concordance.html")),
              tvltest::ReadFile(dir.File("made/out/Fresh.concordance.htm")));
    // The tokens of first.txt and second.txt together, which shows that both were read.
    EXPECT_EQ(frame->currentProject.wordCount, 7);

    // The file opens as any project does.
    EXPECT_TRUE(frame->OpenTvlProject(made, "UTF8"));
    EXPECT_EQ(frame->currentProject.urlList.size(), 2u);
}

// The second open fails and leaves no project, so the line command after it stops the script
// before the echo. That message must therefore be the last one.
TEST_F(ScriptGuiTest, TheSettingsFileIsUnchangedAfterARunThatFailsHalfWay)
{
    Tvl5App& app = wxGetApp();
    app.getConfig();
    app.config.Context = 61;
    app.config.fontscalingexponent = 2;
    app.setConfig();
    // File-based settings stay in memory until flushed, and the comparison is made on the bytes of
    // the file.
    wxConfigBase::Get()->Flush();
    const std::string before = tvltest::ReadFile(m_config->FilePath());
    ASSERT_FALSE(before.empty());

    chooser.path = Script("fails.tvx", "<open>two.tvl</open><line scope='all'/>"
                                       "<open>missing.tvl</open><line/><echo>never</echo>");
    // Answers a box that should not appear, so that it is recorded for the check below and does
    // not block the test.
    tvltest::AnswerAllModals answer(wxID_OK);
    tvltest::SendCommand(frame, tvlid::ToolsRun);
    EXPECT_EQ(chooser.titleSeen, "Choose a script file");
    // Messages went to the log; no box was shown.
    EXPECT_TRUE(answer.titles.empty()) << answer.messages[0];
    ASSERT_FALSE(frame->scriptMessages.empty());
    EXPECT_EQ(frame->scriptMessages.Last(),
              "The script command 'line' needs an open project; the script stops.");
    EXPECT_NE(frame->logText.Find("missing.tvl"), wxNOT_FOUND) << frame->logText;

    // Flushed again so that a change still waiting in memory would show in the file.
    wxConfigBase::Get()->Flush();
    EXPECT_EQ(tvltest::ReadFile(m_config->FilePath()), before);
    app.getConfig();
    EXPECT_EQ(app.config.Context, 61);
    EXPECT_FALSE(app.ConfigHeldInMemory());
    EXPECT_FALSE(frame->scriptRunning);
}

TEST_F(ScriptGuiTest, TheWindowsCommandsAreRefusedDuringARunAndItsControlsComeBack)
{
    ASSERT_TRUE(frame->OpenTvlProject(dir.File("two.tvl"), "UTF8"));
    // The user's settings, none of them the defaults.
    frame->wordListLayoutCombo->SetSelection(2);
    frame->wordListFrequenciesCheck->SetValue(false);
    frame->invertCheck->SetValue(false);
    frame->keyText->ChangeValue("mine");
    frame->suffixRadio->SetValue(true);
    frame->leftContextSpin->SetValue(6);

    // While the script sleeps between its commands the user presses Line,
    // opens View > Project and the Word List tab's Stop button.
    bool sawBarsOff = false, sawButtonOff = false, stopReached = false;
    wxString statusDuring;
    tvltest::AnswerAllModals answer;
    // Called for the script's delay command, which makes it the point where the test can act in
    // the middle of a run. The label it stores is not empty, so a further call returns at once.
    frame->scriptSleep = [&](long) {
        if (!statusDuring.empty())
            return;
        sawBarsOff = !frame->GetMenuBar()->IsEnabled() && !frame->GetToolBar()->IsEnabled();
        sawButtonOff = !frame->FindWindow(tvlid::LineButton)->IsEnabled();
        // A marker that the Line command would overwrite if it ran.
        frame->concordanceStatus->SetLabel("before");
        // The events go straight to the frame, past the disabled button and menu, so the refusal
        // has to come from the command handling itself.
        tvltest::SendCommand(frame, tvlid::LineButton, wxEVT_BUTTON);
        tvltest::SendCommand(frame, tvlid::ViewProject);
        statusDuring = frame->concordanceStatus->GetLabel();
        // Stop must still get through during a run. Its flag is cleared again so that the script's
        // remaining commands are not cut short.
        tvltest::SendCommand(frame, tvlid::WordListStopButton, wxEVT_BUTTON);
        stopReached = frame->stopRequested;
        frame->stopRequested = false;
    };
    frame->RunScript(Script("drive.tvx",
                            "<open>two.tvl</open><delay>1</delay>"
                            "<wordlist layout='One Column' frequencies='yes'/>"
                            "<invert>yes</invert><kwic scope='word' keyslist='beta'/>"
                            "<collocations left='2' right='2' limit='1'/>\n"));
    EXPECT_TRUE(frame->scriptMessages.empty()) << wxJoin(frame->scriptMessages, '\n');
    EXPECT_TRUE(sawBarsOff);
    EXPECT_TRUE(sawButtonOff);
    // Also proves that the sleep was reached, since the string starts empty.
    EXPECT_EQ(statusDuring, "before");
    EXPECT_TRUE(answer.titles.empty()) << answer.titles[0];
    EXPECT_TRUE(stopReached);

    // After the run: the commands are back, and so is every control.
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled());
    EXPECT_TRUE(frame->GetToolBar()->IsEnabled());
    EXPECT_TRUE(frame->FindWindow(tvlid::LineButton)->IsEnabled());
    EXPECT_EQ(frame->wordListLayoutCombo->GetSelection(), 2);
    EXPECT_FALSE(frame->wordListFrequenciesCheck->GetValue());
    EXPECT_FALSE(frame->invertCheck->GetValue());
    EXPECT_EQ(frame->keyText->GetValue(), "mine");
    EXPECT_TRUE(frame->suffixRadio->GetValue());
    EXPECT_EQ(frame->leftContextSpin->GetValue(), 6);
    // The collocations found with the script's spans are not those of the
    // spans put back.
    EXPECT_TRUE(frame->collocationsOutOfDate);
    // Line pressed now runs.
    tvltest::SendCommand(frame, tvlid::LineButton, wxEVT_BUTTON);
    // The same event now changes the label, which shows that the unchanged label during the run
    // meant a refusal.
    EXPECT_NE(frame->concordanceStatus->GetLabel(), "before");
}
