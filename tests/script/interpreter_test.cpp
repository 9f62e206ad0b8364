// The script interpreter over a recording window: the reader's refusals and
// syntax errors, the commands' options, the run state and its nesting, exit,
// the commands that need a project, and the names `save` gives.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "core/myframecore.h"
#include "script/scriptfile.h"
#include "script/scriptwindow.h"
#include "support/testenv.h"

namespace {

// The tests write short scripts into a temporary folder, run them through MyFrameCore::Evaluate,
// and read the outcome from what the doubles recorded. Output and errors land in the frame's
// scriptMessages, which a new top-level run starts afresh; window actions land in the recording
// window's calls, and waits in sleeps. The fixture connects the window and the sleep hook before a
// script runs. Nested scripts add to the same message list, so its order shows how outer and inner
// runs interleave.
struct Fixture {
    // Declared before frame, whose initializer takes its address; members are destroyed in reverse
    // order, so the host also outlives the frame.
    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    tvltest::RecordingScriptWindow window;
    MyFrameCore frame{&host};
    std::vector<long> sleeps;
    Fixture()
    {
        frame.scriptWindow = &window;
        // Waits are recorded instead of slept, so even the longest delay costs no time. The lambda
        // holds this, so a Fixture must not be copied or moved.
        frame.scriptSleep = [this](long s) { sleeps.push_back(s); };
    }
    wxString Script(const char* name, const std::string& body)
    {
        const wxString path = dir.File(name);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a function that returns wxString.
        EXPECT_TRUE(tvltest::WriteFile(path, body));
        return path;
    }
    // Wraps the body in the root element and overwrites s.tvx each time, so a test can call it
    // repeatedly with the frame's state carried over.
    void Run(const std::string& body)
    {
        frame.Evaluate(Script("s.tvx", "<tvx>" + body + "</tvx>"), false, true);
    }
    // A reference to the live list, not a copy: what it shows changes with the next run.
    wxArrayString& Messages() { return frame.scriptMessages; }
};

} // namespace

TEST(ScriptReader, FilesThatAreNoScriptDoNothingAndASyntaxErrorNamesItsLine)
{
    Fixture f;
    f.frame.Evaluate(f.dir.File("missing.tvx"), false, true);
    EXPECT_TRUE(f.Messages().empty());
    f.frame.Evaluate(f.Script("empty.tvx", ""), false, true);
    EXPECT_TRUE(f.Messages().empty());
    f.frame.Evaluate(f.Script("other.tvx", "<tvy><echo>hi</echo></tvy>"), false, true);
    EXPECT_TRUE(f.Messages().empty());

    // The wrong closing tag stands on the third line. The valid echo before it leaves no message
    // either, since the whole file has to load before its first command runs.
    const wxString bad = f.Script("bad.tvx", "<tvx>\n<echo>one</echo>\n<echo>two</ech>\n</tvx>\n");
    f.frame.Evaluate(bad, false, true);
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_TRUE(f.Messages()[0].StartsWith("Script file '" + bad + "' not run: "))
        << f.Messages()[0];
    EXPECT_TRUE(f.Messages()[0].EndsWith(" at line 3.")) << f.Messages()[0];
    // A file that ends inside an element: the reader names no line, the
    // message names the last one.
    const wxString open = f.Script("open.tvx", "<tvx>\n<echo>a\n<b>\n</tvx>\n");
    f.frame.Evaluate(open, false, true);
    ASSERT_FALSE(f.Messages().empty());
    EXPECT_TRUE(f.Messages().back().EndsWith(" at line 4.")) << f.Messages().back();
    // Nothing of a file that does not load is run, and no box was shown.
    EXPECT_TRUE(f.host.messages.empty());
}

TEST(ScriptReader, NumbersOfOptions)
{
    long v = 0;
    // LeadingNumber takes the digits at the start and drops the rest, so "10.5pt" gives 10;
    // WholeNumber refuses the text if anything but the number is left, as in "2.5".
    EXPECT_TRUE(script::LeadingNumber("6.5", v));
    EXPECT_EQ(v, 6);
    EXPECT_TRUE(script::LeadingNumber("10.5pt", v));
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(script::LeadingNumber("x4", v));
    EXPECT_FALSE(script::LeadingNumber("", v));
    EXPECT_TRUE(script::WholeNumber("2", v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(script::WholeNumber("2.5", v));
    EXPECT_FALSE(script::WholeNumber("x", v));
    EXPECT_FALSE(script::WholeNumber("", v));
    // Out-of-range delays are pulled to the nearer bound and not refused: -5 becomes 0 and 100000
    // becomes the maximum.
    EXPECT_EQ(script::ClampDelay(-5), 0);
    EXPECT_EQ(script::ClampDelay(100000), script::kMaxDelaySeconds);
}

TEST(ScriptInterpreter, CommandNamesMatchExactlyAndEchoGoesToTheLog)
{
    Fixture f;
    // "Open" with a capital is not the open command, so the window gets no call. An unknown
    // command is reported and the run goes on to the next one.
    f.Run("<Open>x.tvl</Open><echo>hello</echo><bogus/>");
    ASSERT_EQ(f.Messages().size(), 3u);
    EXPECT_EQ(f.Messages()[0], "Unknown command: Open");
    EXPECT_EQ(f.Messages()[1], "hello");
    EXPECT_EQ(f.Messages()[2], "Unknown command: bogus");
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_NE(f.frame.logText.Find("script: hello"), wxNOT_FOUND);
    EXPECT_TRUE(f.window.calls.empty());
}

TEST(ScriptInterpreter, DelayIsSleptBeforeLaterCommandsButNewTimeAndUnknownOnes)
{
    Fixture f;
    // A command waits for the delay in force before it, so a delay command itself waits for the
    // old value. The first waits for nothing, "x" leaves 2 in place, and -3 waits 2 and then sets
    // 0, which is why echo c and the delay after it do not wait.
    f.Run("<delay>2</delay><echo>a</echo><time/><Echo/><delay>2.5</delay><delay>x</delay>"
          "<echo>b</echo><delay>-3</delay><echo>c</echo><delay>99999</delay><echo>d</echo>");
    // echo a, delay 2.5, delay x, echo b, delay -3 each wait 2; then no wait;
    // then the longest delay.
    const std::vector<long> expected = {2, 2, 2, 2, 2, script::kMaxDelaySeconds};
    EXPECT_EQ(f.sleeps, expected);
}

TEST(ScriptInterpreter, MonitorAndANestedRunKeepTheirOwnState)
{
    Fixture f;
    f.Script("inner.tvx", "<tvx><echo>inner</echo><delay>5</delay><echo>x</echo></tvx>");
    // An empty monitor element switches monitoring on. It is not listed itself because monitoring
    // was still off when it was reached, whereas the later FALSE one is listed before it takes
    // effect.
    f.Run("<monitor/><delay>1</delay><run>" + std::string(f.dir.File("inner.tvx").utf8_string()) +
          "</run><echo>after</echo><monitor>FALSE</monitor><echo>quiet</echo>");
    // Monitoring shows each name of the outer file; the inner file starts
    // with monitoring off and no delay, and its delay ends with it.
    const wxArrayString& m = f.Messages();
    const wxString expected[] = {"delay", "run", "inner", "x", "echo", "after", "monitor",
                                 "quiet"};
    ASSERT_EQ(m.size(), std::size(expected));
    for (size_t k = 0; k < m.size(); ++k)
        EXPECT_EQ(m[k], expected[k]);
    // The run command waits 1, the inner echo of x waits 5, and the three outer commands after the
    // run wait 1 again.
    const std::vector<long> slept = {1, 5, 1, 1, 1};
    EXPECT_EQ(f.sleeps, slept);
}

TEST(ScriptInterpreter, ARunThatIncludesItselfIsReportedByItsFile)
{
    Fixture f;
    const wxString a = f.dir.File("a.tvx"), b = f.dir.File("b.tvx");
    f.Script("a.tvx", "<tvx><echo>a</echo><run>" + std::string(b.utf8_string()) + "</run></tvx>");
    f.Script("b.tvx", "<tvx><echo>b</echo><run>" + std::string(a.utf8_string()) + "</run></tvx>");
    // a echoes, b echoes, and then b's request for a is refused because a is still active further
    // up the chain; that makes three messages.
    f.frame.Evaluate(a, false, true);
    ASSERT_EQ(f.Messages().size(), 3u);
    EXPECT_EQ(f.Messages()[2], "Script file '" + a + "' runs itself again; not run.");

    // A chain deeper than the limit stops at the limit.
    Fixture g;
    for (int k = 0; k < 12; ++k)
        g.Script(wxString::Format("n%d.tvx", k).utf8_str(),
                 "<tvx><echo>" + std::to_string(k) + "</echo><run>" +
                     std::string(g.dir.File(wxString::Format("n%d.tvx", k + 1)).utf8_string()) +
                     "</run></tvx>");
    g.frame.Evaluate(g.dir.File("n0.tvx"), false, true);
    // With a limit of 8, n0 to n7 each echo their number and the attempt to run n8 adds the
    // refusal, so there are nine messages.
    ASSERT_EQ(g.Messages().size(), static_cast<size_t>(MyFrameCore::kScriptNestingLimit) + 1);
    EXPECT_TRUE(g.Messages().Last().StartsWith("Scripts are nested more than 8 deep"));
}

TEST(ScriptInterpreter, NothingRunsAfterExitAlsoInTheEnclosingRun)
{
    Fixture f;
    f.Script("inner.tvx", "<tvx><exit>TIME</exit><echo>never</echo></tvx>");
    // The exit sits in the inner file, yet the outer echo must not run either: the stop has to
    // pass up through every enclosing run.
    f.Run("<run>" + std::string(f.dir.File("inner.tvx").utf8_string()) +
          "</run><echo>never either</echo>");
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_TRUE(f.Messages()[0].Matches("elapsed time=*.* seconds")) << f.Messages()[0];
    // One close is recorded although two runs were unwound.
    ASSERT_EQ(f.window.calls.size(), 1u);
    EXPECT_EQ(f.window.calls[0], "close");

    Fixture g;
    g.Run("<exit/>");
    EXPECT_TRUE(g.Messages().empty());
}

TEST(ScriptInterpreter, CommandsThatNeedAProjectStopTheRunAfterAFailedOpen)
{
    Fixture f;
    f.window.hasProject = true;
    f.window.openSucceeds = false;
    // The window starts with a project, but the failed open takes away the right to use it. sort
    // only sets a control and still goes through; line needs the project and ends the run, so the
    // last echo is not reached.
    f.Run("<open>missing.tvl</open><sort>decreasingfrequency</sort><line/><echo>never</echo>");
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_EQ(f.Messages()[0], "The script command 'line' needs an open project; the script stops.");
    ASSERT_EQ(f.window.calls.size(), 2u);
    EXPECT_TRUE(f.window.calls[0].StartsWith("open /"));
    EXPECT_EQ(f.window.calls[1], "sort 3"); // no "opened": the commands stay off

    Fixture g;
    // The file name's extension decides here, before the window is asked. The run continues after
    // that message, and statistics adds the second one because no project is open.
    g.Run("<open>notes.doc</open><statistics/>");
    ASSERT_EQ(g.Messages().size(), 2u);
    EXPECT_EQ(g.Messages()[0], "'notes.doc' is neither a project nor a text file; nothing was opened.");
}

TEST(ScriptInterpreter, OptionsReachTheControlsAsTheTablesSay)
{
    Fixture f;
    f.window.hasProject = true;
    // Nine commands give seven calls: invert with "maybe" and the sort value with capitals reach
    // no control.
    f.Run("<invert>YES</invert><invert>maybe</invert><sort>DecreasingLength</sort>"
          "<sort>decreasinglength</sort>"
          "<line scope='Keywords' method='phrase' exact='yes' keyslist='a b'/>"
          "<kwic scope='word' method='PHRASE' exact='No' keyslist='c' kwiclist='RightContext'/>"
          "<wordlist frequencies='True' scope='KEYWORDS' layout='packed'/>"
          "<collocations left='6.5' right='x' style='Citations' repetitions='Yes'/>"
          "<collocations style='citations'/>");
    // In the collocations rows, left "6.5" is cut to 6 and the non-numeric right becomes -1, while
    // a side left out becomes 4. Style and repetitions are matched by case: "Citations" and "Yes"
    // give 0, "citations" gives 1, and leaving out repetitions gives 1.
    const wxString expected[] = {
        "invert on", "sort 5",
        "line scope=6 kind=Phrase exact=1 keys=a b order=-1",
        "kwic scope=3 kind=Phrase exact=0 keys=c order=2",
        "wordlist f=1 scope=2 layout=Packed",
        "collocations 6 -1 4 style=0 rep=0",
        "collocations 4 4 4 style=1 rep=1"};
    ASSERT_EQ(f.window.calls.size(), std::size(expected));
    for (size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(f.window.calls[k], expected[k]);
}

TEST(ScriptSave, NamesComeFromTheProjectFileAndTheShownTab)
{
    Fixture f;
    f.window.hasProject = true;
    f.window.projectFile = f.dir.File("Proj.tvl");
    f.window.tab = 1;
    f.Run("<save dir='out' prefix='a' type='txt'/>");
    // The name is built as project name, dot, prefix, result name, suffix and type: Proj + . + a +
    // wordlist + .txt. The folder is created even though the save then fails for want of a result.
    const wxString expected = f.dir.Path() + "/out/Proj.awordlist.txt";
    EXPECT_TRUE(wxDirExists(f.dir.Path() + "/out"));
    ASSERT_EQ(f.Messages().size(), 1u); // no word list was made here
    EXPECT_TRUE(f.Messages()[0].StartsWith("'" + expected + "' not written")) << f.Messages()[0];

    // The Statistics tab saves three files, ending on page 2.
    f.window.tab = 2;
    f.window.calls.clear();
    // html is accepted as the default type and doc is passed over without a message, so the three
    // messages all come from save, which has no type of its own and falls back to html.
    f.Run("<defaultsavetype>html</defaultsavetype><defaultsavetype>doc</defaultsavetype>"
          "<save suffix='z'/>");
    ASSERT_EQ(f.Messages().size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(f.Messages()[k].StartsWith(
            wxString::Format("'%s/Proj.statistics%dz.html'", f.dir.Path(), k + 1)))
            << f.Messages()[k];
    EXPECT_EQ(f.window.statisticsPage, 2);
    EXPECT_EQ(f.frame.defaultSaveType, "html");

    // Without a project file there is no name to derive.
    f.window.projectFile.clear();
    f.Run("<save/>");
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_TRUE(f.Messages()[0].StartsWith("The result is not saved: no project file is open"));
}

TEST(ScriptInterpreter, ASecondRunCannotStartDuringARun)
{
    // Only this fixture's folder and Script helper are used; the runs go through the separate
    // frame below, built on the yielding host.
    Fixture f;
    // A second top-level run during the first one's yields is refused.
    struct YieldingHost : public tvltest::RecordingHost {
        MyFrameCore* frame = nullptr;
        wxString script;
        void YieldToUser() override
        {
            if (frame && !script.empty()) {
                const wxString s = script;
                // Cleared before Evaluate, so the second run is attempted just once, however often
                // the first one yields.
                script.clear();
                frame->Evaluate(s, false, true);
            }
        }
    } host;
    MyFrameCore frame(&host);
    // The host must exist before the frame that takes its address, so the pointer back is set
    // afterwards; until then YieldToUser does nothing.
    host.frame = &frame;
    host.script = f.Script("two.tvx", "<tvx><echo>second</echo></tvx>");
    frame.Evaluate(f.Script("one.tvx", "<tvx><echo>first</echo></tvx>"), false, true);
    // The refusal comes first because the first run yields before its echo is carried out. The
    // refused call must neither empty the running script's messages nor end that run.
    ASSERT_EQ(frame.scriptMessages.size(), 2u);
    EXPECT_EQ(frame.scriptMessages[0], "A script is running already; wait for it to end.");
    EXPECT_EQ(frame.scriptMessages[1], "first");
    EXPECT_FALSE(frame.scriptRunning);
}

TEST(ScriptInterpreter, EveryControlAScriptSetsIsPutBackWhenItEnds)
{
    // The user's settings: not the defaults, so a control left at the
    // script's value shows.
    ScriptControls user;
    user.invert = false;
    user.sortOrder = 1;
    user.scope = ScriptConcordanceSettings::Scope::Suffix;
    user.keyText = "mine";
    user.reference = "CL";
    user.exact = true;
    user.kwicOrder = 1;
    user.wordListFrequencies = false;
    user.wordListLayout = 2;
    user.left = 7;
    user.right = 9;
    user.collocationStyle = 0;
    user.repetitions = false;
    // Both ways out of a run are covered. In the second script the open of gone.xyz fails, so line
    // stops the run while the changed layout and invert are still in force.
    const char* const scripts[] = {
        // A run that ends as written.
        "<invert>yes</invert><sort>increasinglength</sort>"
        "<kwic scope='word' exact='no' keyslist='x' reference='L' kwiclist='rightcontext'/>"
        "<wordlist frequencies='yes' layout='One Column'/>"
        "<collocations left='2' right='3' style='citations' repetitions='yes'/>",
        // A run that stops half-way.
        "<wordlist frequencies='yes' layout='One Column'/><invert>yes</invert>"
        "<open>gone.xyz</open><line/><echo>never</echo>",
    };
    for (const char* body : scripts) {
        Fixture f;
        f.window.hasProject = true;
        // Set before Run, since what has to come back is the state the window had when the run
        // began.
        f.window.controls = user;
        f.Run(body);
        // Exactly one restore per top-level run, also when a command stopped it early.
        EXPECT_EQ(f.window.restores, 1) << body;
        EXPECT_TRUE(f.window.controls == user) << body;
        EXPECT_EQ(f.window.controls.wordListLayout, 2) << body;
    }
}

TEST(ScriptInterpreter, ARunWithFailuresEndsWithTheirCountAndTheFirst)
{
    Fixture f;
    // Project and file name are both set so that save gets past those checks and fails only
    // because no word list exists; otherwise the first failure would carry a different text.
    f.window.hasProject = true;
    f.window.projectFile = f.dir.File("Proj.tvl");
    f.window.tab = 1;
    // Two failed commands (a save without a result, an unknown command);
    // the echo, the monitor's lines and the elapsed time are no failures.
    f.Run("<monitor>true</monitor><echo>hello</echo><save type='txt'/><frobnicate/>"
          "<exit>time</exit>");
    EXPECT_EQ(f.frame.scriptFailedCommands, 2);
    // The summary quotes the first failure as command name, colon, message, which is why save
    // appears here and frobnicate only adds to the count.
    const wxString first = f.host.status[0];
    EXPECT_TRUE(first.StartsWith("The script ended with 2 failed commands; the first: save: '"))
        << first;
    EXPECT_NE(f.frame.logText.Find(first), wxNOT_FOUND);

    // One failure reads in the singular; a clean run leaves the status bar.
    Fixture g;
    g.Run("<frobnicate/>");
    EXPECT_EQ(g.host.status[0],
              "The script ended with 1 failed command; the first: frobnicate: Unknown command: "
              "frobnicate");
    Fixture h;
    h.Run("<echo>fine</echo>");
    EXPECT_EQ(h.frame.scriptFailedCommands, 0);
    // Nothing is written to the status bar when no command failed, so text already there would
    // stay.
    EXPECT_TRUE(h.host.status[0].empty());
}
