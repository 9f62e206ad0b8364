// The script interpreter: runs the commands of a script file in order,
// through the same operations the window's commands call.
//
// Tools > Run (src/app/myframe_script.cpp) keeps the user's settings, holds
// the defaults in memory for the run (Tvl5AppCore::HoldConfigInMemory; the
// settings store is not written) and calls Evaluate. The interpreter reads
// the file with scriptfile.cpp, installs a host of its own that sends every
// message to the log (and logText), and drives the window through
// ScriptWindow (myframe_script_types.h), which the window implements over
// its controls and run commands and tests replace with a recorder. `save`
// names the result files in scriptsave.cpp and writes them through the
// File menu's save dispatcher (DoOnFileSave1); `new` and the default
// project of `open` on a text build through the project editor's engine
// half in newproject.cpp; `compare` and `compareall` are in filecompare.cpp.
#include "core/myframecore.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "core/tvl5core.h"
#include "script/scriptfile.h"

// The run state of one script file; a nested `run` has its own.
struct MyFrameCore::ScriptRun {
    // Seconds slept before a known command, from 0 to 600. A nested `run` starts again at 0, and
    // the caller's own value still holds when it returns.
    long delay = 0;
    bool monitor = false;
    // RunScriptFile overwrites this with its parameter; `compareall` then hands it on to
    // compareallfiles.
    bool checkFileCount = true;
};

namespace {

// The host of a script run: progress, yields and the status bar go to the
// window's host; messages and questions go to the log, so no box waits for
// a click. A question is answered No.
class ScriptRunHost : public EngineHost {
public:
    // Both references are kept, so the inner host and the frame must outlive this object; Evaluate
    // makes it on its stack for the length of one run.
    ScriptRunHost(EngineHost& inner, MyFrameCore& frame) : m_inner(inner), m_frame(frame) {}
    void YieldToUser() override { m_inner.YieldToUser(); }
    void ShowMessage(const wxString& text) override
    {
        // A text arriving here counts as a failure of the current command unless ScriptNotice is
        // sending it; ScriptMessageLogged makes that decision.
        Log(text);
        m_frame.ScriptMessageLogged(text);
    }
    bool AskYesNo(const wxString& text) override
    {
        // Logged without ScriptMessageLogged, so a question answered No does not by itself mark
        // the command as failed.
        Log(text + " (answered No: a script is running)");
        return false;
    }
    void SetProgress(ProgressPanel panel, int value, int range) override
    {
        m_inner.SetProgress(panel, value, range);
    }
    void SetProgressText(ProgressPanel panel, const wxString& text) override
    {
        m_inner.SetProgressText(panel, text);
    }
    void SetStatusText(const wxString& text, int field) override
    {
        m_inner.SetStatusText(text, field);
    }
    void SetBusy(bool busy) override { m_inner.SetBusy(busy); }
    void ShowVocabularySummary(const wxString& summary) override
    {
        m_inner.ShowVocabularySummary(summary);
    }

private:
    void Log(const wxString& text)
    {
        // scriptMessages takes the bare text and is emptied at the start of each run; logText and
        // the wx log take it with the "script: " prefix.
        m_frame.scriptMessages.Add(text);
        m_frame.logText << "script: " << text << "\n";
        wxLogMessage("script: %s", text);
    }
    EngineHost& m_inner;
    MyFrameCore& m_frame;
};

// Normalised the way script paths are: "~" expanded, "." and ".." folded,
// absolute against the working directory.
wxString Normalised(const wxString& path)
{
    wxFileName f(path);
    // A relative path is resolved against the working directory of the moment, so the same name
    // can mean another file after a `run` with cwd="yes". In /w, "a/../b.txt" becomes /w/b.txt.
    f.Normalize(wxPATH_NORM_TILDE | wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return f.GetFullPath();
}

bool Is(const wxString& value, const char* word)
{
    // Ignores case, so "Yes" and "yes" are equal. Command names, and the options compared with ==
    // below, must match exactly.
    return value.IsSameAs(word, false);
}

// The position in this table is the number handed to SelectSortOrder, so the order of the words
// matters: "decreasingfrequency" selects 3.
const char* const kSortKeywords[] = {"ascendingalphabetic",  "descendingalphabetic",
                                     "increasingfrequency",  "decreasingfrequency",
                                     "increasinglength",     "decreasinglength"};

} // namespace

void MyFrameCore::ScriptMessage(const wxString& text)
{
    Message(text);
}

void MyFrameCore::ScriptNotice(const wxString& text)
{
    // ScriptMessageLogged reads this flag while Message runs, so it must be raised before the call
    // and lowered straight after; left up, later failures would go uncounted.
    m_scriptNotice = true;
    Message(text);
    m_scriptNotice = false;
}

void MyFrameCore::ScriptMessageLogged(const wxString& text)
{
    // A command counts as failed once, however many messages it gives. If command 3 reports twice,
    // the first sets the failed serial to 3 and adds one to the count; the second finds the
    // serials equal and returns.
    if (m_scriptNotice || m_scriptFailedSerial == m_scriptCommandSerial)
        return;
    m_scriptFailedSerial = m_scriptCommandSerial;
    ++scriptFailedCommands;
    if (scriptFirstFailure.empty())
        scriptFirstFailure =
            m_scriptCommandName.empty() ? text : m_scriptCommandName + ": " + text;
}

void MyFrameCore::Evaluate(wxString path, bool changeDirectory, bool checkFileCount)
{
    // The counters, the file stack and the stop flags belong to one run at a time; a second run
    // entering here would reset them under the first.
    if (scriptRunning) {
        // A nested file runs through `run`; anything else during a run's
        // yields is a second run.
        Message(_("A script is running already; wait for it to end."));
        return;
    }
    scriptRunning = true;
    scriptMessages.clear();
    scriptFailedCommands = 0;
    scriptFirstFailure.clear();
    m_scriptCommandSerial = 0;
    // Serials start at 0 and only rise, so -1 matches none of them and a failure reported before
    // the first command is still counted.
    m_scriptFailedSerial = -1;
    m_scriptCommandName.clear();
    m_scriptStack.clear();
    m_scriptExit = false;
    m_scriptStopped = false;
    // A project already open in the window serves the script without an `open` command.
    m_scriptProjectReady = scriptWindow ? scriptWindow->HasProject() : false;
    EngineHost& before = Host();
    ScriptRunHost host(before, *this);
    // The host lives on this function's stack, so the one before it has to be put back before
    // returning.
    SetHost(&host);
    before.SetBusy(true);
    // The user's settings in the controls come back when the run ends,
    // however it ends (an `exit` closes the window: nothing to put back).
    ScriptWindow* window = scriptWindow;
    // Taken before the first command can change a control; without a window the copy is a default
    // one and is not used.
    const ScriptControls kept = window ? window->Controls() : ScriptControls();
    ScriptRun run;
    RunScriptFile(path, changeDirectory, checkFileCount, run);
    // The pointer is compared again because scriptWindow may have changed during the run; the
    // settings go back only to the window they came from.
    if (window && window == scriptWindow && !m_scriptExit)
        window->RestoreControls(kept);
    if (scriptFailedCommands > 0) {
        // One line for the whole run, where the user looks when it ends;
        // each failure is in the log.
        const wxString summary =
            wxString::Format(wxPLURAL("The script ended with %d failed command; the first: %s",
                                      "The script ended with %d failed commands; the first: %s",
                                      scriptFailedCommands),
                             scriptFailedCommands, scriptFirstFailure);
        // Written straight to the logs and the earlier host, not through Message, so the summary
        // is not itself counted as a failure or added to scriptMessages.
        logText << "script: " << summary << "\n";
        wxLogMessage("script: %s", summary);
        before.SetStatusText(summary, 0);
    }
    before.SetBusy(false);
    // If the run began with m_nullHost in place, the host is reset with a null pointer and not
    // with that object's address.
    SetHost(&before == static_cast<EngineHost*>(&m_nullHost) ? nullptr : &before);
    scriptRunning = false;
}

void MyFrameCore::RunScriptFile(const wxString& path, bool changeDirectory, bool checkFileCount,
                                ScriptRun& run)
{
    wxXmlDocument doc;
    wxString error;
    switch (script::Load(path, doc, error)) {
    // A missing or empty file, or one with another root, ends quietly: no message and no failed
    // command, also for a nested `run`.
    case script::LoadResult::Nothing:
        return;
    case script::LoadResult::SyntaxError:
        // The file has no command to blame, so the error gets a serial of its own and the file's
        // name stands in as the command name in the summary.
        ++m_scriptCommandSerial;
        m_scriptCommandName = wxFileName(path).GetFullName();
        ScriptMessage(error);
        return;
    case script::LoadResult::Loaded:
        break;
    }
    const wxString full = Normalised(path);
    // The stack holds only the files running now, so a script may run the same file twice in a row
    // but not from within itself, directly or through another file.
    if (std::find(m_scriptStack.begin(), m_scriptStack.end(), full) != m_scriptStack.end()) {
        ScriptMessage(wxString::Format(_("Script file '%s' runs itself again; not run."), full));
        return;
    }
    // Tested before the push: with a limit of N, N files can be on the stack and the next one is
    // refused.
    if (static_cast<int>(m_scriptStack.size()) >= kScriptNestingLimit) {
        ScriptMessage(wxString::Format(
            _("Scripts are nested more than %d deep; '%s' not run."), kScriptNestingLimit, full));
        return;
    }
    // Paired with the pop after the loop; the loop is left by break, not by return, so that the
    // pop is reached.
    m_scriptStack.push_back(full);
    // Uses the absolute path, worked out before the directory changes. Relative names in the
    // script's commands then start from the script's own folder.
    if (changeDirectory)
        wxSetWorkingDirectory(wxFileName(full).GetPath(wxPATH_GET_VOLUME));
    run.delay = 0;
    run.monitor = false;
    run.checkFileCount = checkFileCount;
    for (wxXmlNode* c = doc.GetRoot()->GetChildren(); c; c = c->GetNext()) {
        // Both flags belong to the frame, not to the ScriptRun, so an `exit` or a stop in a nested
        // file also ends the loops of the files that called it.
        if (m_scriptExit || m_scriptStopped)
            break;
        if (c->GetType() != wxXML_ELEMENT_NODE)
            continue;
        Host().YieldToUser();
        // The window may have been closed by a command of the user's meanwhile.
        if (m_scriptExit || m_scriptStopped)
            break;
        // Sent as a notice, so the trace of command names does not count as failures. The
        // `monitor` command that turns it on is not traced itself.
        if (run.monitor)
            ScriptNotice(c->GetName());
        // Serial and name must be set before the command runs, since ScriptMessageLogged files any
        // message under them.
        ++m_scriptCommandSerial;
        m_scriptCommandName = c->GetName();
        ScriptCommand(*c, run);
    }
    m_scriptStack.pop_back();
}

bool MyFrameCore::ScriptNeedsProject(const wxString& command, ScriptRun&)
{
    if (m_scriptProjectReady && scriptWindow)
        return true;
    ScriptMessage(wxString::Format(
        scriptWindow ? _("The script command '%s' needs an open project; the script stops.")
                     : _("The script command '%s' needs the main window; the script stops."),
        command));
    // Stops the whole run, callers included, and not just this command.
    m_scriptStopped = true;
    return false;
}

void MyFrameCore::ScriptCommand(const wxXmlNode& c, ScriptRun& run)
{
    const wxString name = c.GetName();
    const wxString arg = script::Argument(c);
    // Reads run.delay at the time of the call. scriptSleep, when set, takes the place of the real
    // wait.
    auto sleep = [&] {
        if (run.delay <= 0)
            return;
        if (scriptSleep)
            scriptSleep(run.delay);
        else
            wxSleep(static_cast<int>(run.delay));
    };

    // `new` and `time` are handled before the delay, so they never wait. A failed `new` stops the
    // script at once, while a failed `open` lets it go on until a command needs a project.
    if (name == "new") {
        if (!ScriptNew(c))
            m_scriptStopped = true;
        else
            m_scriptProjectReady = true;
        return;
    }
    if (name == "time") {
        // Restarts the stopwatch from zero; `exit` with the argument "time" reads it.
        if (psw)
            psw->Start(0);
        return;
    }
    static const char* const known[] = {
        "run",          "open",    "echo",         "invert",   "sort",       "line",
        "kwic",         "delay",   "wordlist",     "statistics", "collocations",
        "cooccurrence", "defaultsavetype", "save", "exit",     "monitor",    "compare",
        "compareall"};
    // `exit` sleeps after its time message.
    if (std::find_if(std::begin(known), std::end(known),
                     [&](const char* k) { return name == k; }) == std::end(known)) {
        // Counts as a failed command, but the script goes on with the next one.
        ScriptMessage(_("Unknown command: ") + name);
        return;
    }
    // The wait comes before the command, so a `delay` command still waits by the old value: after
    // `delay` 2, a `delay` 5 sleeps two seconds and the command after it five.
    if (name != "exit")
        sleep();

    if (name == "run") {
        // The nested file, or one it runs in turn, may change the directory; it is put back so
        // that the caller's relative names keep their meaning.
        const wxString caller = wxGetCwd();
        ScriptRun nested;
        RunScriptFile(arg, Is(script::Option(c, "cwd", "No"), "yes"),
                      Is(script::Option(c, "checkfilecount", "yes"), "yes"), nested);
        wxSetWorkingDirectory(caller);
    } else if (name == "open") {
        const wxString paths = script::Option(c, "paths", "full");
        const wxString enc = script::Option(c, "enc", "UTF8");
        const wxFileName given(arg);
        if (given.GetPath().empty() && given.GetName().empty() && given.GetExt().empty())
            ScriptMessage(arg + " " + _("is not OK"));
        // An empty argument stays empty, as normalising it would yield the working directory. With
        // no extension it then falls to the last branch, which refuses it without a second
        // message.
        const wxString full = arg.empty() ? wxString() : Normalised(arg);
        const wxString ext = arg.empty() ? wxString() : wxFileName(full).GetExt();
        if (!scriptWindow) {
            ScriptNeedsProject(name, run);
            return;
        }
        if (ext.IsSameAs("tvl", false)) {
            // Only a project that loaded makes its commands usable; the
            // commands after a failed load are refused.
            if (!scriptWindow->OpenProjectFile(full)) {
                m_scriptProjectReady = false;
                return;
            }
        } else if (ext.IsSameAs("txt", false) || ext.IsSameAs("ans", false) ||
                   ext.IsSameAs("asc", false)) {
            wxArrayString texts, encodings;
            // With any `paths` value but "full" the project lists the bare file name: /w/a.txt
            // becomes a.txt. EvaluateNew is given the full path either way.
            texts.Add(paths == "full" ? full : wxFileName(full).GetFullName());
            encodings.Add(enc);
            if (!EvaluateNew(full, texts, encodings)) {
                m_scriptProjectReady = false;
                return;
            }
        } else {
            // Nothing is loaded: the commands after it are refused rather
            // than run on the project before.
            if (!arg.empty())
                ScriptMessage(wxString::Format(
                    _("'%s' is neither a project nor a text file; nothing was opened."), arg));
            m_scriptProjectReady = false;
            return;
        }
        m_scriptProjectReady = true;
        scriptWindow->ProjectOpened();
    } else if (name == "echo") {
        ScriptNotice(arg);
    } else if (name == "invert") {
        if (scriptWindow && (Is(arg, "yes") || Is(arg, "no")))
            scriptWindow->SetInvert(Is(arg, "yes"));
    } else if (name == "sort") {
        // Keywords must match exactly; an unknown one leaves the sort order alone without a
        // message.
        for (int k = 0; k < 6; ++k)
            if (arg == kSortKeywords[k] && scriptWindow)
                scriptWindow->SelectSortOrder(k);
    } else if (name == "line" || name == "kwic") {
        if (!ScriptNeedsProject(name, run))
            return;
        // An option is stored only when its word is recognised; an absent or misspelt one leaves
        // the field as the struct's default has it.
        ScriptConcordanceSettings s;
        const wxString style = script::Option(c, "style", "");
        if (Is(style, "concordance"))
            s.style = ScriptConcordanceSettings::Style::Concordance;
        else if (Is(style, "index"))
            s.style = ScriptConcordanceSettings::Style::Index;
        using Scope = ScriptConcordanceSettings::Scope;
        const wxString scope = script::Option(c, "scope", "");
        const std::pair<const char*, Scope> scopes[] = {
            {"prefix", Scope::Prefix},     {"suffix", Scope::Suffix}, {"word", Scope::Word},
            {"anywhere", Scope::Anywhere}, {"all", Scope::All},       {"keywords", Scope::KeyWords}};
        for (const auto& sc : scopes)
            if (Is(scope, sc.first))
                s.scope = sc.second;
        const wxString method = script::Option(c, "method", "");
        // Matches without regard to case but stores the spelling on the right: "ANYKEY" gives
        // "anyKey".
        const std::pair<const char*, const char*> kinds[] = {
            {"keys", "Keys"}, {"anykey", "anyKey"}, {"phrase", "Phrase"},
            {"series", "Series"}, {"allkeys", "allKeys"}};
        for (const auto& k : kinds)
            if (Is(method, k.first))
                s.keyKind = k.second;
        const wxString exact = script::Option(c, "exact", "");
        if (Is(exact, "yes"))
            s.exact = 1;
        else if (Is(exact, "no"))
            s.exact = 0;
        wxString v;
        // The flag records that the attribute is present, so keyslist="" sets an empty key text,
        // while a missing attribute leaves the flag false.
        if ((s.setKeyText = c.GetAttribute("keyslist", &v)))
            s.keyText = v;
        if ((s.setReference = c.GetAttribute("reference", &v)))
            s.reference = v;
        if (name == "kwic") {
            const wxString order = script::Option(c, "kwiclist", "");
            if (Is(order, "asitoccurs"))
                s.kwicOrder = 0;
            else if (Is(order, "leftcontext"))
                s.kwicOrder = 1;
            else if (Is(order, "rightcontext"))
                s.kwicOrder = 2;
        }
        scriptWindow->RunConcordance(name == "kwic", s);
    } else if (name == "delay") {
        long seconds = 0;
        // The whole text must be a number: "700" gives 600 and "-3" gives 0, but "5s" or an empty
        // text keeps the delay as it was.
        if (script::WholeNumber(arg, seconds))
            run.delay = script::ClampDelay(seconds);
    } else if (name == "wordlist") {
        if (!ScriptNeedsProject(name, run))
            return;
        ScriptWordListSettings s;
        const wxString f = script::Option(c, "frequencies", "");
        if (Is(f, "yes") || Is(f, "true"))
            s.frequencies = 1;
        else if (Is(f, "no") || Is(f, "false"))
            s.frequencies = 0;
        const wxString scope = script::Option(c, "scope", "");
        if (Is(scope, "all"))
            s.scope = ScriptWordListSettings::Scope::All;
        else if (Is(scope, "keywords"))
            s.scope = ScriptWordListSettings::Scope::KeyWords;
        const wxString layout = script::Option(c, "layout", "");
        for (const char* l : {"Columns Left Aligned", "Columns Right Aligned", "Packed",
                              "One Column"})
            if (Is(layout, l))
                s.layout = l;
        scriptWindow->RunWordList(s);
    } else if (name == "statistics") {
        if (!ScriptNeedsProject(name, run))
            return;
        scriptWindow->ShowResultsTab(2);
        scriptWindow->RunStatistics();
    } else if (name == "collocations") {
        if (!ScriptNeedsProject(name, run))
            return;
        ScriptCollocationSettings s;
        long n = 0;
        // "4" stands in only for a missing attribute. "3.7" gives 3, and text without a leading
        // number leaves the struct's default. LeadingNumber stops at 1000000000, so the cast to
        // int fits.
        if (script::LeadingNumber(script::Option(c, "left", "4"), n))
            s.left = static_cast<int>(n);
        if (script::LeadingNumber(script::Option(c, "right", "4"), n))
            s.right = static_cast<int>(n);
        if (script::LeadingNumber(script::Option(c, "limit", "4"), n))
            s.limit = static_cast<int>(n);
        // Compared exactly: any style but "citations" gives 0, and any repetitions value but "yes"
        // gives false.
        s.style = script::Option(c, "style", "condensed") == "citations" ? 1 : 0;
        s.repetitions = script::Option(c, "repetitions", "yes") == "yes";
        scriptWindow->ShowResultsTab(3);
        scriptWindow->RunCollocations(s);
    } else if (name == "cooccurrence") {
        if (!ScriptNeedsProject(name, run))
            return;
        scriptWindow->ShowResultsTab(4);
        long gap = 1;
        // A missing gap and an unreadable one both come to 1.
        if (!script::LeadingNumber(script::Option(c, "gap", "1"), gap))
            gap = 1;
        const bool equals = script::Option(c, "method", "upto") == "equals";
        scriptWindow->ShowCooccurrenceMethod(equals);
        DoOnColl(script::Option(c, "word1", ""), static_cast<int32_t>(gap), equals, 0, script::Option(c, "word2", ""), true, nullptr);
    } else if (name == "defaultsavetype") {
        for (const char* t : {"txt", "rtf", "htm", "html", "xml"})
            if (arg == t)
                defaultSaveType = arg;
    } else if (name == "save") {
        ScriptSave(c, run);
    } else if (name == "exit") {
        // The stopwatch counts milliseconds: 2500 is logged as "elapsed time=2.500000 seconds". It
        // is a notice, so it is not a failure.
        if (Is(arg, "time"))
            ScriptNotice(_("elapsed time") +
                          wxString::Format("=%f ", (psw ? psw->Time() : 0) / 1000.0) +
                          _("seconds"));
        sleep();
        // Nothing of this run, or of the runs around it, acts after this.
        m_scriptExit = true;
        // The flag is set before the window closes, so the script loops end and Evaluate does not
        // put settings back into a closed window.
        if (scriptWindow)
            scriptWindow->CloseWindow();
    } else if (name == "monitor") {
        // Any other argument, an empty one included, switches the trace to its opposite.
        if (Is(arg, "true"))
            run.monitor = true;
        else if (Is(arg, "false"))
            run.monitor = false;
        else
            run.monitor = !run.monitor;
    } else if (name == "compare") {
        const wxString dir = script::Option(c, "dir", "test");
        const wxString sep = wxFileName::GetPathSeparator();
        // With dir "test" and the argument a.txt, test/a.txt is compared with basetest/a.txt, both
        // under the working directory.
        const wxString first = Normalised(dir + sep + arg);
        const wxString second = Normalised("base" + dir + sep + arg);
        const int32_t result = Compare2Files(first, second);
        // Any result but 0 is reported and so counts as a failed command.
        if (result != 0)
            ScriptMessage(_("Fails to compare") + wxString::Format(" %s ", first) + _("with") +
                          wxString::Format(" %s ", second) + _("result") +
                          wxString::Format(" = %d", static_cast<int>(result)));
    } else if (name == "compareall") {
        const wxString dir = script::Option(c, "dir", "test");
        // The base folder goes first here, the reverse of `compare`, and the names are passed as
        // written, without Normalised.
        compareallfiles("base" + dir, dir, run.checkFileCount);
    }
}
