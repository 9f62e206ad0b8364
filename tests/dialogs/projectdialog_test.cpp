// The project editor and the encoding dialog on the real main window: the
// roads into the editor, OK with and without saving, Save followed by
// Cancel, the read-only view, the alphabet choice, new files' encodings and
// the texts list's drops.
#include "support/guitest.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/zipstrm.h>
#include <wx/wfstream.h>

#include <functional>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "dialogs/encodingdialog.h"
#include "dialogs/tvlprojectdialog.h"
#include "dialogs/tvlprojectdialog_ids.h"
#include "support/testenv.h"

namespace {

// Runs the project editor and the encoding dialog against a real main window and checks what they
// leave in the frame, in the status bar and on disk. Most tests put their steps into a driver's
// callback and then send a menu command or open a project; a modal hook lets the editor open, runs
// the callback inside its modal loop and cancels the editor if it is still open. Message boxes and
// file choices are answered unshown, so no test waits for a user. The command returns only when
// the modal loop has ended, so values seen in the editor are copied to locals and compared
// afterwards.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// Returns a preset path, or Cancel (empty), and counts its calls.
class PresetChooser : public FileChooser {
public:
    wxString answer;
    // Tells a second trip to the file dialog from a reuse of the path already chosen.
    int calls = 0;
    wxString proposed;
    wxString Choose(wxWindow*, const wxString&, const wxString&, long) override
    {
        ++calls;
        proposed = defaultName;
        return answer;
    }
};

// Lets the project editor open and runs `act` inside its modal loop;
// answers message boxes with `answer` and keeps their texts; the encoding
// dialog is answered unshown.
class EditorDriver : public wxModalDialogHook {
public:
    // May be left empty; the editor then opens and is cancelled at once.
    std::function<void(TvlProjectDialog&)> act;
    // No by default, so a test that does not set it declines the save question and OK writes no
    // file.
    int answer = wxID_NO;
    wxArrayString messages;
    int encodingDialogs = 0;
    // The hook works for the lifetime of the object. A driver has to be destroyed before the next
    // one is used, or both would act on the same editor.
    EditorDriver() { Register(); }
    ~EditorDriver() override { Unregister(); }

protected:
    // wxID_NONE lets the dialog open. Any other value becomes the result of ShowModal and the
    // dialog never appears.
    int Enter(wxDialog* dialog) override
    {
        if (auto* editor = dynamic_cast<TvlProjectDialog*>(dialog)) {
            // Enter is called before the modal loop starts, so the act is queued and runs once the
            // loop handles events. Called directly, it would find an editor that is not yet modal
            // and could not be closed.
            editor->CallAfter([this, editor] {
                if (act)
                    act(*editor);
                // An act that pressed OK or Cancel has already ended the loop, and EndModal may
                // only be called on a modal dialog. Without this call an act that leaves the
                // editor open would hang the test.
                if (editor->IsModal())
                    editor->EndModal(wxID_CANCEL);
            });
            return wxID_NONE;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.Add(box->GetMessage());
            return answer;
        }
        if (dynamic_cast<EncodingDialog*>(dialog)) {
            ++encodingDialogs;
            return wxID_CLOSE;
        }
        // A dialog no test expects is cancelled unseen, so it cannot block the run.
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Hands the click to the dialog itself, with no look at whether the button is enabled or shown.
// The handler runs before this returns, so the next line of a test already sees its effects.
void Press(wxWindow* w, int id)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(w);
    w->ProcessWindowEvent(ev);
}

class ProjectEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the scoped config must exist before the application takes its store
        // from wxConfigBase::Get, and the store must be set before the window is created.
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        // The frame is given the address of a fixture member, which outlives it because TearDown
        // closes the frame first.
        frame->fileChooser = &chooser;
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            // A closed top-level window is deleted later, from the event loop. Pumping gives that
            // a chance to happen while the config store is still there.
            tvltest::Pump(20);
        }
        // Cleared before the config is released, so the application keeps no pointer to a deleted
        // store.
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    // Field 1 shows the project's file, field 2 its title and field 3 the counts.
    wxString Field(int n) { return frame->GetStatusBar()->GetStatusText(n); }
    // Takes a std::string because the UTF-16 and UTF-32 samples contain zero bytes. The check
    // inside is an EXPECT since ASSERT needs a function returning void.
    wxString Text(const char* name, const std::string& bytes)
    {
        const wxString path = dir.File(name);
        EXPECT_TRUE(tvltest::WriteFile(path, bytes));
        return path;
    }

    MyFrame* frame = nullptr;
    PresetChooser chooser;
    tvltest::TempDir dir;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(ProjectEditorTest, APlainTextStartsANewProjectSavedBesideIt)
{
    const wxString story = Text("story.txt", "Once upon a time\nthe end\n");
    chooser.answer = dir.File("story.tvl");
    EditorDriver driver;
    driver.answer = wxID_YES;
    wxString title, path, alphabet;
    long rows = 0;
    driver.act = [&](TvlProjectDialog& d) {
        title = d.titleText->GetValue();
        path = d.pathText->GetValue();
        alphabet = d.alphabetChoice->GetValue();
        rows = d.textsList->GetItemCount();
        Press(&d, wxID_OK);
    };
    EXPECT_TRUE(frame->OpenTvlProject(story, "UTF8"));

    EXPECT_EQ(title, "story");
    EXPECT_EQ(path, dir.File("story.tvl"));
    EXPECT_EQ(alphabet, "English");
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0], "Do you want to save the project?");
    EXPECT_EQ(chooser.proposed, "story.tvl");
    EXPECT_TRUE(wxFileExists(dir.File("story.tvl")));
    EXPECT_EQ(Field(1), dir.File("story.tvl"));
    EXPECT_EQ(Field(2), "story");
    // Four words in the first line and two in the second make 6, and no word repeats, so the
    // vocabulary is 6 too.
    EXPECT_EQ(Field(3), "1 file, 2 lines, 6 words, 6 word vocabulary");
    EXPECT_EQ(frame->GetTitle(), wxGetApp().frameTitle + " - [story.tvl]");
    ASSERT_EQ(frame->currentProject.urlList.size(), 1u);
    EXPECT_EQ(frame->currentProject.urlList[0], story);
    EXPECT_TRUE(frame->mainPanel->IsEnabled());
    EXPECT_EQ(frame->referenceCodesText->GetValue(), "L");

    // The saved project opens again with its text.
    EXPECT_TRUE(frame->OpenTvlProject(dir.File("story.tvl"), "UTF8"));
    EXPECT_EQ(frame->currentProject.urlList[0], story);
    EXPECT_EQ(frame->currentProject.wordCount, 6);
}

TEST_F(ProjectEditorTest, OkThatSavesNothingNamesNoFile)
{
    const wxString a = Text("a.txt", "alpha\n");
    // Two ways to save nothing: No to the question, or Yes followed by an empty path. Both rounds
    // expect the title Project1, so a project that was never saved does not use up the default
    // name.
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer);
        EditorDriver driver;
        driver.answer = answer;
        chooser.answer.clear(); // Yes, then Cancel in the file dialog
        driver.act = [&](TvlProjectDialog& d) {
            d.filesencAppendToList(a, "UTF8");
            Press(&d, wxID_OK);
        };
        tvltest::SendCommand(frame, wxID_NEW);
        EXPECT_EQ(Field(1), "");
        EXPECT_EQ(Field(2), "Project1");
        EXPECT_FALSE(wxFileExists(wxGetApp().projectsDir + "/Project1.tvl"));
        EXPECT_EQ(frame->currentProject.title, "Project1");
    }
}

TEST_F(ProjectEditorTest, OkIsRefusedWithoutTitleOrTexts)
{
    EditorDriver driver;
    bool stillOpen = false;
    driver.act = [&](TvlProjectDialog& d) {
        d.titleText->Clear();
        Press(&d, wxID_OK);
        // A single blank passes as a title, so the second OK gets as far as the check for texts.
        // The two messages therefore also show that the title is checked first.
        d.titleText->SetValue(" ");
        Press(&d, wxID_OK);
        // Read inside the act, because the driver cancels the editor as soon as the act returns.
        stillOpen = d.IsModal();
    };
    tvltest::SendCommand(frame, wxID_NEW);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(driver.messages.size(), 2u);
    EXPECT_EQ(driver.messages[0], "Please supply a title for this project");
    EXPECT_EQ(driver.messages[1], "No files in the project");
    EXPECT_TRUE(frame->currentProject.title.empty());
}

TEST_F(ProjectEditorTest, SaveThenCancelWritesTheFileAndKeepsTheOpenProject)
{
    const wxString a = Text("a.txt", "alpha beta\n");
    const wxString b = Text("b.txt", "gamma\n");
    // A project made first.
    {
        // The block ends this driver before the next is made; otherwise its act would run in the
        // second editor as well. Its default answer, No, leaves the first project unsaved.
        EditorDriver driver;
        driver.act = [&](TvlProjectDialog& d) {
            d.filesencAppendToList(a, "UTF8");
            d.titleText->SetValue("First");
            Press(&d, wxID_OK);
        };
        tvltest::SendCommand(frame, wxID_NEW);
    }
    ASSERT_EQ(frame->currentProject.title, "First");
    const wxArrayString words = frame->currentProject.vocabularyWords;
    // A marker that no project would produce. If Cancel rewrote the field, even with the right
    // path, the marker would be gone.
    frame->SetStatusText("/kept/path.tvl", 1);

    // Edit: another title and text, saved as a package, then Cancel.
    EditorDriver driver;
    // The extension decides the format: a .zip name makes Save write a package, whose first entry
    // is the project file under the same base name, second.tvl.
    chooser.answer = dir.File("second.zip");
    wxString pathAfterSave;
    driver.act = [&](TvlProjectDialog& d) {
        d.titleText->SetValue("Second");
        d.filesencAppendToList(b, "UTF8");
        // Save leaves the editor open and puts the chosen path into its path box; the frame's
        // project is not touched.
        Press(&d, tvlpd::SaveButton);
        pathAfterSave = d.pathText->GetValue();
        Press(&d, wxID_CANCEL);
    };
    tvltest::SendCommand(frame, tvlid::ToolsEditProject);

    EXPECT_EQ(pathAfterSave, dir.File("second.zip"));
    EXPECT_EQ(frame->currentProject.title, "First");
    EXPECT_EQ(frame->currentProject.vocabularyWords, words);
    EXPECT_EQ(Field(1), "/kept/path.tvl");
    wxFileInputStream file(dir.File("second.zip"));
    wxZipInputStream zip(file);
    // GetNextEntry passes ownership of the entry to the caller, hence the unique_ptr.
    std::unique_ptr<wxZipEntry> first(zip.GetNextEntry());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), "second.tvl");
}

TEST_F(ProjectEditorTest, TheViewIsReadOnlyAndChangesNothing)
{
    const wxString a = Text("a.txt", "alpha\n");
    {
        EditorDriver driver;
        driver.act = [&](TvlProjectDialog& d) {
            d.filesencAppendToList(a, "CP1252");
            Press(&d, wxID_OK);
        };
        tvltest::SendCommand(frame, wxID_NEW);
    }
    const wxString title = frame->currentProject.title;
    EditorDriver driver;
    // Each flag starts at the opposite of the value expected, so the test fails if the act never
    // runs.
    bool anyEnabled = true, saveOrOkShown = true, closeEnabled = false, closedByEscape = false;
    wxString encoding, caption, close;
    driver.act = [&](TvlProjectDialog& d) {
        caption = d.GetTitle();
        // A control inside a disabled panel counts as disabled too, so testing the two panels
        // covers what they contain.
        anyEnabled = d.titleText->IsEnabled() || d.filesPanel->IsEnabled() ||
                     d.rulesPanel->IsEnabled() || d.textsList->IsEnabled();
        saveOrOkShown = d.saveButton->IsShown() || d.okButton->IsShown();
        closeEnabled = d.cancelButton->IsEnabled();
        close = d.cancelButton->GetLabel();
        encoding = d.textsList->GetItemText(0, 1);
        // Escape closes it, as the Close button does.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&d);
        d.ProcessWindowEvent(escape);
        // Must be read here: after the act the driver would end the loop itself and hide an Escape
        // that did nothing.
        closedByEscape = !d.IsModal();
    };
    tvltest::SendCommand(frame, tvlid::ViewProject);
    EXPECT_EQ(caption, "View tvl5 Project");
    EXPECT_FALSE(anyEnabled);
    EXPECT_FALSE(saveOrOkShown);
    EXPECT_TRUE(closeEnabled);
    EXPECT_EQ(close, "Close");
    EXPECT_TRUE(closedByEscape);
    EXPECT_TRUE(driver.messages.empty());
    EXPECT_EQ(encoding, "CP1252");
    EXPECT_EQ(frame->currentProject.title, title);
}

TEST_F(ProjectEditorTest, AfterASaveNothingIsUnsaved)
{
    const wxString a = Text("a.txt", "alpha beta\n");
    // Saved, then OK: no question, and the project keeps its file.
    {
        EditorDriver driver;
        chooser.answer = dir.File("john.tvl");
        wxString proposed;
        driver.act = [&](TvlProjectDialog& d) {
            d.filesencAppendToList(a, "UTF8");
            // The proposed file name is trimmed and has the colon and the slash replaced by
            // underscores, while the title itself keeps its blanks and signs.
            d.titleText->SetValue(" Gospel: John/1 ");
            Press(&d, tvlpd::SaveButton);
            proposed = chooser.proposed;
            Press(&d, wxID_OK);
        };
        tvltest::SendCommand(frame, wxID_NEW);
        // The save proposed a name made from the title.
        EXPECT_EQ(proposed, "Gospel_ John_1.tvl");
        // The streamed text is evaluated only when the check fails, and then there is at least one
        // message to index.
        EXPECT_TRUE(driver.messages.empty()) << driver.messages[0];
        EXPECT_EQ(chooser.calls, 1);
        EXPECT_TRUE(wxFileExists(dir.File("john.tvl")));
        EXPECT_EQ(Field(1), dir.File("john.tvl"));
        EXPECT_EQ(frame->currentProject.title, " Gospel: John/1 ");
    }
    // Changed after the save: OK asks; No keeps the file it was saved to.
    for (const bool letters : {false, true}) {
        SCOPED_TRACE(letters);
        EditorDriver driver;
        driver.answer = wxID_NO;
        chooser.answer = dir.File("second.tvl");
        driver.act = [&](TvlProjectDialog& d) {
            d.filesencAppendToList(a, "UTF8");
            Press(&d, tvlpd::SaveButton);
            // The flag is set directly instead of going through the letter table; the other round
            // makes an ordinary change in a field.
            if (letters)
                d.lettersChangedSinceSave = true; // as the Letter table's OK does
            else
                d.titleText->SetValue("Changed");
            Press(&d, wxID_OK);
        };
        tvltest::SendCommand(frame, wxID_NEW);
        ASSERT_EQ(driver.messages.size(), 1u);
        EXPECT_EQ(driver.messages[0], "Do you want to save the project?");
        EXPECT_EQ(Field(1), dir.File("second.tvl"));
    }
}

TEST_F(ProjectEditorTest, TheProjectsOwnAlphabetIsTheSchemeOfItsName)
{
    const wxString a = Text("a.txt", "alpha\n");
    // The project is filled in by hand, with an alphabet name and letters of its own, so no
    // project file is needed.
    frame->currentProject.title = "Own";
    frame->currentProject.alphabet = "Mine";
    frame->currentProject.capital = "XY";
    frame->currentProject.smaller = "xy";
    frame->currentProject.codings = "11";
    frame->currentProject.urlList.Add(a);
    frame->currentProject.urlEncodings.Add("UTF8");
    EditorDriver driver;
    wxString own, other, back;
    size_t choices = 0;
    driver.act = [&](TvlProjectDialog& d) {
        choices = d.alphabetChoice->GetCount();
        // Selecting an entry from code sends no event in wxWidgets, so the event is sent by hand
        // after each selection. It carries no choice of its own; that is in the control.
        wxCommandEvent ev(wxEVT_COMBOBOX, d.alphabetChoice->GetId());
        d.alphabetChoice->SetSelection(0);
        d.ProcessWindowEvent(ev);
        own = d.capitalText->GetValue();
        d.alphabetChoice->SetStringSelection("English");
        d.ProcessWindowEvent(ev);
        other = d.capitalText->GetValue();
        // Going back to entry 0 after English shows that the project's own letters were kept and
        // not overwritten by the other scheme.
        d.alphabetChoice->SetSelection(0);
        d.ProcessWindowEvent(ev);
        back = d.smallText->GetValue();
    };
    tvltest::SendCommand(frame, tvlid::ToolsEditProject);
    EXPECT_GT(choices, 1u);
    EXPECT_EQ(own, "XY");
    EXPECT_NE(other, "XY");
    EXPECT_TRUE(other.StartsWith("A"));
    EXPECT_EQ(back, "xy");
}

TEST_F(ProjectEditorTest, NewFilesTakeTheirMarkOrTheRememberedChoice)
{
    EditorDriver driver;
    wxArrayString got;
    driver.act = [&](TvlProjectDialog& d) {
        got.Add(d.ChooseEncodeing(Text("u8.txt", "\xEF\xBB\xBFx")));
        got.Add(d.ChooseEncodeing(Text("le.txt", std::string("\xFF\xFEx\0", 4))));
        // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to
        // be recognised first. The explicit length keeps the zero bytes, where a plain literal
        // would end at the first.
        got.Add(d.ChooseEncodeing(Text("le32.txt", std::string("\xFF\xFE\0\0x\0\0\0", 8))));
        got.Add(d.ChooseEncodeing(Text("be.txt", std::string("\xFE\xFF\0x", 4))));
        got.Add(d.ChooseEncodeing(Text("plain.txt", "caf\xE9")));  // the dialog, closed at once
        d.rememberedEncoding = "CP1253";
        got.Add(d.ChooseEncodeing(dir.File("plain.txt")));
        // A mark in the file wins over the remembered encoding.
        got.Add(d.ChooseEncodeing(dir.File("u8.txt")));
    };
    tvltest::SendCommand(frame, wxID_NEW);
    const char* expected[] = {"UTF8", "UTF16LE", "UTF32LE", "UTF16BE", "UTF8", "CP1253", "UTF8"};
    ASSERT_EQ(got.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    // Of the seven calls only the first for plain.txt asks: the others find a mark or a remembered
    // encoding.
    EXPECT_EQ(driver.encodingDialogs, 1);
}

TEST_F(ProjectEditorTest, ADropThatIsNoDraggedRowOfTheListChangesNothing)
{
    EditorDriver driver;
    wxArrayString order;
    bool number = true, text = true;
    driver.act = [&](TvlProjectDialog& d) {
        wxArrayString paths, encs;
        for (const char* p : {"/t/0.txt", "/t/1.txt", "/t/2.txt"}) {
            paths.Add(p);
            encs.Add("UTF8");
        }
        d.filesencDisplay(paths, encs);
        // Text dropped from elsewhere: a row number, and any other text.
        number = d.DropRow(1, 1, "2");
        text = d.DropRow(1, 1, "hello");
        order = d.TextPaths();
    };
    tvltest::SendCommand(frame, wxID_NEW);
    EXPECT_FALSE(number);
    EXPECT_FALSE(text);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "/t/0.txt");
    EXPECT_EQ(order[2], "/t/2.txt");
}

TEST_F(ProjectEditorTest, TheEncodingDialogPreviewsTheChosenEncoding)
{
    // Five lines, of which the preview expected below shows four, the dialog's line count not yet
    // having been changed.
    const wxString path = Text("hebrew.txt", "\xF9\xEC\xE5\xED\n\xE0\n\xE1\n\xE2\n\xE3\n");
    EncodingDialog d(frame, wxID_ANY, "Select Encoding");
    d.ImportFile(path);
    d.FillList();
    // The exact size of the list, to be changed here whenever an encoding is added or removed.
    EXPECT_EQ(d.encodingList->GetItemCount(), 90);
    EXPECT_EQ(d.selectedEncoding, "UTF8");
    // The name is matched without regard to case, and the listed spelling is what gets stored.
    EXPECT_TRUE(d.SelectEncoding("cp1255"));
    EXPECT_EQ(d.selectedEncoding, "CP1255");
    EXPECT_EQ(d.previewText->GetValue(), U("שלום\nא\nב\nג\n"));
    d.lineCountSpin->SetValue(2);
    EXPECT_TRUE(d.SelectEncoding("SHIFT_JIS"));
    EXPECT_EQ(d.selectedEncoding, "SHIFT_JIS");
    // A name that cannot be selected gives false and leaves the former choice in place.
    EXPECT_FALSE(d.SelectEncoding("CP850"));
    EXPECT_EQ(d.selectedEncoding, "SHIFT_JIS");
    EXPECT_FALSE(d.RepeatChecked());
}

TEST_F(ProjectEditorTest, AVersion4ProjectConvertsOpensAndIsEditedWithItsLetters)
{
    const wxString data = tvltest::DataDir() + "/project/v4/";
    // Project and text are both copied, because the conversion writes its result, greek45.tvl,
    // beside the source.
    for (const char* name : {"greek4.tvl", "greek4.txt"})
        ASSERT_TRUE(wxCopyFile(data + name, dir.File(name)));
    chooser.answer = dir.File("greek4.tvl");
    EditorDriver driver;
    wxString caption, small, encoding;
    driver.act = [&](TvlProjectDialog& d) {
        caption = d.GetTitle();
        small = d.smallText->GetValue();
        encoding = d.textsList->GetItemText(0, 1);
        Press(&d, wxID_OK);
    };
    tvltest::SendCommand(frame, tvlid::ToolsImportTvl4);
    EXPECT_EQ(caption, "Edit Imported Tvl4 Project");
    EXPECT_EQ(small, U("αβγδεζηθικλμνξοπρσςτυφχψω"));
    EXPECT_EQ(encoding, "CP1253");
    EXPECT_TRUE(wxFileExists(dir.File("greek45.tvl")));
    const project& p = frame->currentProject;
    EXPECT_EQ(p.title, "Greek four");
    // The word is found only if the text was decoded with the encoding taken over from the old
    // project.
    EXPECT_NE(p.vocabularyWords.Index(U("λογος")), wxNOT_FOUND);
    EXPECT_EQ(Field(3), "1 file, 3 lines, 17 words, 10 word vocabulary");
}
