// The alphabet editor, its picker, Save and Open, the font chooser and the
// keypad on the real main window.
#include "support/guitest.h"

#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

#include "alphabet/alphabeteditordialog.h"
#include "alphabet/columngrid.h"
#include "alphabet/gridbutton.h"
#include "alphabet/openalphabet.h"
#include "alphabet/rowgrid.h"
#include "alphabet/savealphabet.h"
#include "alphabet/scrolledbuttonwindow.h"
#include "alphabet/viewkeypadframe.h"
#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "dialogs/fontchoicedialog.h"
#include "support/testenv.h"

namespace {

// Answers the alphabet dialogs with the given steps and OK, and message
// boxes with `answer`, keeping the messages shown.
class Answers : public wxModalDialogHook {
public:
    // The hook works from construction to destruction, so a test makes its Answers before the
    // first action that opens a dialog.
    Answers() { Register(); }
    ~Answers() override { Unregister(); }
    std::function<void(SaveAlphabet&)> save;
    std::function<void(OpenAlphabet&)> open;
    std::function<void(FontChoiceDialog&)> font;
    int answer = wxYES;
    wxArrayString messages;

protected:
    // A result other than wxID_NONE keeps the dialog from being shown and becomes the result of
    // its ShowModal. Every path here gives one, so no test waits for a user.
    int Enter(wxDialog* dialog) override
    {
        if (auto* s = dynamic_cast<SaveAlphabet*>(dialog)) {
            // Showing a dialog is what normally initialises it. As this one is not shown, it is
            // done by hand, so that the step finds the controls filled.
            s->InitDialog();
            if (save)
                save(*s);
            return wxID_OK;
        }
        if (auto* o = dynamic_cast<OpenAlphabet*>(dialog)) {
            o->InitDialog();
            if (open)
                open(*o);
            return wxID_OK;
        }
        if (auto* f = dynamic_cast<FontChoiceDialog*>(dialog)) {
            // Without a step the font chooser is cancelled, whereas Save and Open are answered
            // with OK even then.
            if (!font)
                return wxID_CANCEL;
            font(*f);
            return wxID_OK;
        }
        if (auto* m = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.Add(m->GetMessage());
            // A box that only informs gets OK; `answer` matters just for those that offer Yes and
            // No.
            if (!(m->GetMessageDialogStyle() & wxYES_NO))
                return wxID_OK;
            return answer == wxYES ? wxID_YES : wxID_NO;
        }
        // A dialog of another kind is cancelled, and no message is kept of it.
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void Click(wxWindow* w, int id)
{
    tvltest::SendCommand(w, id, wxEVT_BUTTON);
}

// The event is handled before this returns, so the next line of a test can look at its effect. The
// button is set as the event's object, as in a real click, for handlers that ask which button it
// was.
void ClickButton(wxButton* b)
{
    wxCommandEvent ev(wxEVT_BUTTON, b->GetId());
    ev.SetEventObject(b);
    b->ProcessWindowEvent(ev);
}

// The picker's labels end in a line break, which the expected strings therefore carry too.
wxString Label(wxButton* b)
{
    return b->GetLabel();
}

class AlphabetWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's own configuration has to be in place before the main window is made, so that
        // the window starts from it and not from the user's settings.
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
    }
    void TearDown() override
    {
        // The frame is null when SetUp did not get as far as making it.
        if (frame) {
            frame->Close(true);
            // A closed top-level window is destroyed later, from the event loop, so some events
            // are run before the configuration goes.
            tvltest::Pump(20);
        }
        // The application's pointer is cleared before the configuration it points to is released.
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    // An editor set up as the project editor sets it up, on "English".
    AlphabetEditorDialog* NewEditor()
    {
        // The editor is made on the heap as a child of the main window and is not shown. Each test
        // ends by calling Destroy on it.
        auto* d = new AlphabetEditorDialog(frame);
        const wxArrayString& names = *frame->schemeNames;
        const int i = names.Index("English");
        // An ASSERT returns without a value, which a function returning a pointer does not allow,
        // so this is an EXPECT.
        EXPECT_NE(i, wxNOT_FOUND);
        d->importText((*frame->schemeCapitals)[i], (*frame->schemeSmalls)[i],
                      (*frame->schemeCodings)[i]);
        d->importCSCHN(*frame->schemeCapitals, *frame->schemeSmalls, *frame->schemeCodings,
                       *frame->schemeHints, *frame->schemeNotes, names, "english");
        return d;
    }

    std::unique_ptr<tvltest::ScopedConfig> m_config;
    MyFrame* frame = nullptr;
};

} // namespace

// The steps build on one another: the letter added in the grid is saved, the file is read back and
// reopened, and what OK hands over is compared with what the file held.
TEST_F(AlphabetWindowTest, EditsValidatesSavesReopensAndHandsBack)
{
    AlphabetEditorDialog* d = NewEditor();
    EXPECT_EQ(d->basedOnCombo->GetValue(), "English");
    EXPECT_EQ(d->nameBox->GetValue(), "Custom");
    const size_t n = d->symbols.size();
    EXPECT_GT(n, 26u);
    EXPECT_EQ(d->capitalCount->GetLabel(), wxString::Format("%d", int(n)));
    // The two grids are turned against each other: a letter is a row in the column grid and a
    // column in the row grid, with small letters in column 2 of the one and row 1 of the other.
    EXPECT_EQ(d->columnGrid->GetCellValue(0, 1), "A");
    EXPECT_EQ(d->rowGrid->GetCellValue(1, 0), "a");

    // A two-character letter typed into a new row of the column grid.
    const int row = static_cast<int>(n);
    // Rows count from 0, so row n is the first one after the n letters present.
    d->columnGrid->SetCellValue(row, 1, wxString(L"\u014A"));
    // SetCellValue sends no event, so the change a user's typing would report is sent by hand,
    // once for each cell.
    wxGridEvent cap(d->columnGrid->GetId(), wxEVT_GRID_CELL_CHANGED, d->columnGrid, row, 1);
    d->columnGrid->ProcessWindowEvent(cap);
    d->columnGrid->SetCellValue(row, 2, wxString(L"\u014B\u02BC"));
    wxGridEvent sm(d->columnGrid->GetId(), wxEVT_GRID_CELL_CHANGED, d->columnGrid, row, 2);
    d->columnGrid->ProcessWindowEvent(sm);
    // The small letter has two characters and the capital one, so the capital is filled up with
    // "^", and the coding 1 is followed by "^" as well. The three strings thus stay equal in
    // length.
    EXPECT_TRUE(d->capitalBox->GetValue().EndsWith(wxString(L"\u014A^")));
    EXPECT_TRUE(d->codesBox->GetValue().EndsWith("1^"));
    EXPECT_EQ(d->symbols.size(), n + 1);
    EXPECT_EQ(d->rowGrid->GetCellValue(1, row), wxString(L"\u014B\u02BC"));
    // Once symbols and characters differ in number the label gives both: 30 single letters and
    // this one would show 31/32.
    EXPECT_EQ(d->capitalCount->GetLabel(),
              wxString::Format("%d/%d", int(n + 1), int(d->capitalBox->GetValue().length())));

    // The name of a base alphabet is refused; a new one passes.
    Answers answers;
    // Neither the blanks nor the lower case make this a new name: it still clashes with "English".
    d->nameBox->SetValue(" english ");
    EXPECT_FALSE(d->Validate());
    // An ASSERT, since the next line reads the first message and must not run without one.
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0],
              "You cannot overwrite this known-as name because it already exists");
    d->nameBox->SetValue("Mine");
    EXPECT_TRUE(d->Validate());

    // Save only this alphabet under a typed name; saving again asks first.
    tvltest::TempDir dir;
    // The step runs inside the Click below, while the editor waits for its Save dialog. It refers
    // to `dir`, which must live as long as the step can be called.
    answers.save = [&](SaveAlphabet& s) {
        EXPECT_EQ(s.FileName(), "custom.dat");
        EXPECT_EQ(s.Choice(), 0);
        s.directoryLabel->SetLabel(dir.Path());
        s.fileNameText->SetValue("mine.dat");
    };
    Click(d, AlphabetEditorDialog::ID_SAVE);
    const wxString path = dir.File("mine.dat");
    ASSERT_TRUE(wxFileName::FileExists(path));
    answers.messages.clear();
    answers.answer = wxNO;
    // With the file gone there is nothing to overwrite, so the second save must ask nothing, even
    // though the prepared answer is No.
    wxRemoveFile(path);
    Click(d, AlphabetEditorDialog::ID_SAVE);
    EXPECT_TRUE(answers.messages.empty());
    answers.answer = wxNO;
    // The notes are changed so that a file written in spite of the No would show it.
    d->notesBox->SetValue("changed");
    Click(d, AlphabetEditorDialog::ID_SAVE);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_TRUE(answers.messages[0].Contains("already exists"));
    wxArrayString names, caps, smalls, codes, hints, notes;
    // The file is read with the engine's own reader, and the arrays it fills are what the reopened
    // and handed-back alphabets are compared with further down.
    MyFrameCore::GetSchemesFromFile(path, false, names, caps, smalls, codes, hints, notes);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "Mine");
    EXPECT_NE(notes[0], "changed"); // "No" kept the file as it was

    // Reopen, replacing the list: only the saved alphabet is offered.
    answers.open = [&](OpenAlphabet& o) {
        o.directoryLabel->SetLabel(dir.Path());
        o.fileNameText->SetValue("mine.dat");
        // Selection 1 replaces the list instead of merging into it, so one alphabet is expected
        // below, without "English" and the others.
        o.mergeChoice->SetSelection(1);
    };
    Click(d, AlphabetEditorDialog::ID_OPEN);
    ASSERT_EQ(d->schemeNames.size(), 1u);
    EXPECT_EQ(d->basedOnCombo->GetCount(), 1u);
    EXPECT_EQ(d->capitalBox->GetValue(), caps[0]);

    // OK hands the alphabet back, exactly as the boxes hold it.
    alphabetedit::Result got;
    int calls = 0;
    // The result comes as a reference, so it is copied for the checks after the click.
    d->handBack = [&](const alphabetedit::Result& r) {
        got = r;
        ++calls;
    };
    // The reopened list offers "Mine" now, so the name must differ; blanks
    // around it are dropped.
    d->nameBox->SetValue(" Mine2 ");
    answers.messages.clear();
    Click(d, wxID_OK);
    // The message is streamed only when the check fails, so the first element is not touched when
    // the array is empty.
    EXPECT_TRUE(answers.messages.empty()) << answers.messages[0];
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got.name, "Mine2");
    EXPECT_EQ(got.capital, caps[0]);
    EXPECT_EQ(got.codes, codes[0]);
    alphabetedit::Schemes schemes;
    wxArrayString chooser;
    chooser.Add("English");
    EXPECT_EQ(alphabetedit::AddToSchemes(got, schemes, chooser), 1);
    d->Destroy();
}

TEST_F(AlphabetWindowTest, OkStopsOnAnUnknownCoding)
{
    AlphabetEditorDialog* d = NewEditor();
    d->nameBox->SetValue("Mine");
    // A "^" continues the letter before it. As the coding of the first letter it has nothing to
    // continue, so OK has to refuse it.
    d->importText("AB", "ab", "^1");
    Answers answers;
    int calls = 0;
    d->handBack = [&](const alphabetedit::Result&) { ++calls; };
    Click(d, wxID_OK);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], "The coding ^ is not known to TVL5");
    // A refused alphabet must not reach the receiver, beyond the message being shown.
    EXPECT_EQ(calls, 0);
    d->Destroy();
}

TEST_F(AlphabetWindowTest, CodesBoxTakesTheContinuationMarks)
{
    AlphabetEditorDialog* d = NewEditor();
    // What the Codes box lets through as typed: the codings and "^", "~".
    auto typed = [&](wxChar c) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = c;
        key.m_uniChar = c;
        key.SetEventObject(d->codesBox);
        // A handler that skips the key leaves it unprocessed, so that the box would go on to enter
        // the character. The negation turns this into true for a character let through.
        return !d->codesBox->ProcessWindowEvent(key); // eaten: true
    };
    for (wxChar c : wxString("0123456.#!^~"))
        EXPECT_TRUE(typed(c)) << wxString(c);
    for (wxChar c : wxString("A%a "))
        EXPECT_FALSE(typed(c)) << wxString(c);

    // A letter of two characters, its second coding "^" (or "~"), is one
    // symbol and is handed back; a first coding "^" and codes shorter than
    // the letters are refused with a message.
    d->nameBox->SetValue("Mine");
    Answers answers;
    int calls = 0;
    alphabetedit::Result got;
    d->handBack = [&](const alphabetedit::Result& r) {
        got = r;
        ++calls;
    };
    // An empty message marks an alphabet that must pass. In the first two, five characters make
    // the four letters A, B, Ch and D, the third having a continuation mark as its second coding.
    struct Case {
        const char *capital, *small, *codes, *message;
    } cases[] = {
        {"ABChD", "abchd", "111^1", ""},
        {"ABChD", "abchd", "111~1", ""},
        {"ABCh", "abch", "~111", "The coding ~ is not known to TVL5"},
        {"ABCh", "abch", "111",
         "Length of capital alphabet(4), small alphabet(4), and codes(3) must be made equal"},
    };
    for (const Case& c : cases) {
        // The codes name the case when a check in the loop fails.
        SCOPED_TRACE(c.codes);
        d->capitalBox->SetValue(c.capital);
        d->smallBox->SetValue(c.small);
        d->codesBox->SetValue(c.codes);
        // One Answers serves all the cases, so messages of the case before are dropped and calls
        // are compared with the count before the click.
        answers.messages.clear();
        const int before = calls;
        Click(d, wxID_OK);
        if (*c.message) {
            ASSERT_EQ(answers.messages.size(), 1u);
            EXPECT_EQ(answers.messages[0], c.message);
            EXPECT_EQ(calls, before);
            continue;
        }
        EXPECT_TRUE(answers.messages.empty()) << answers.messages[0];
        ASSERT_EQ(calls, before + 1);
        EXPECT_EQ(got.codes, c.codes);
        EXPECT_EQ(d->symbols.size(), 0u); // cleared on the hand-back
        alphabetedit::Symbols s;
        // As the editor's own symbols are gone by now, the strings handed back are split anew, to
        // see that "Ch" is still one letter.
        alphabetedit::Split(got.capital, got.small, got.codes, s);
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s.capitals[2], "Ch");
    }
    d->Destroy();
}

TEST_F(AlphabetWindowTest, PickerPagesStayInRangeAndAreReused)
{
    AlphabetEditorDialog* d = NewEditor();
    CharacterPages& p = d->picker;
    ASSERT_EQ(d->rangeCombo->GetCount(), 128u);
    ASSERT_EQ(d->pageNotebook->GetPageCount(), 4u);
    // Kept to see at the end of the walk through the ranges that the same button object is still
    // there.
    wxWindow* firstButton = p.Button(0);
    // Greek: range 0, page 3; the button of U+0041 has identifier 66.
    EXPECT_EQ(p.Button(0x41)->GetId(), 66);
    d->pageNotebook->SetSelection(3);
    // Buttons are numbered from the start of the range, which is 0 here. 0x3B1 is 945 and lies on
    // page 3, which holds 768 to 1023.
    EXPECT_EQ(Label(p.Button(0x3B1)), wxString(L"\u03B1\n"));
    EXPECT_EQ(d->pageNotebook->GetPageText(3), "768-1023(300-3FF)");

    // CJK, then through every range of the plane: the same buttons are
    // relabelled, none made, identifiers stay small.
    d->rangeCombo->SetSelection(19);
    // Setting the selection in code sends no event, so the one a user's choice would send is made
    // by hand, with the range as its number.
    wxCommandEvent ev(wxEVT_COMBOBOX, AlphabetEditorDialog::ID_RANGE);
    ev.SetInt(19);
    d->ProcessWindowEvent(ev);
    EXPECT_EQ(d->pageNotebook->GetSelection(), 0); // a new range opens on page 0
    d->pageNotebook->SetSelection(2);
    // 0x4E00 is 19968, that is 19 times 1024 and 512 more: the first button of page 2.
    EXPECT_EQ(Label(p.Button(0x4E00 - 19 * 1024)), wxString(L"\u4E00\n"));
    EXPECT_EQ(d->pageNotebook->GetPageText(2), "19968-20223(4E00-4EFF)");
    // 64 ranges of 1024 characters are the 65536 code points of the basic plane.
    for (int r = 0; r < 64; ++r)
        for (int page = 0; page < 4; ++page) {
            p.ShowRange(r);
            d->pageNotebook->SetSelection(page);
        }
    EXPECT_EQ(p.Button(0), firstButton);
    // Four pages of 256 buttons make the 1024 of a range. More children on a page would mean that
    // buttons had been added instead of relabelled.
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(p.Page(page)->GetChildren().GetCount(), 256u);
    EXPECT_LE(p.Button(1023)->GetId(), 1024);

    // Surrogates show a placeholder and put nothing in.
    d->pageNotebook->SetSelection(0);
    // Range 54 begins at 55296, which is 0xD800, the first surrogate.
    p.ShowRange(54);
    EXPECT_EQ(Label(p.Button(0)), wxString(L"\uFFFD\n"));
    // Target 1 is the Capital box, and 3, used further down, the Codes box.
    d->insertTarget = 1;
    const wxString before = d->capitalBox->GetValue();
    ClickButton(p.Button(0));
    // The surrogate is also handed to the callback directly, so that Preview is tried with it
    // besides the click.
    d->picker.onEnter(0xD800);
    Click(d, AlphabetEditorDialog::ID_PREVIEW);
    EXPECT_EQ(d->capitalBox->GetValue(), before);

    // A pick goes in at the Capital box's insertion point; the Codes box
    // takes only codings.
    p.ShowRange(0);
    // Position 1 is just after the A, so the picked letter has to become the second character.
    d->capitalBox->SetInsertionPoint(1);
    ClickButton(p.Button(0x3A9));
    EXPECT_EQ(d->capitalBox->GetValue().Mid(0, 2), wxString(L"A\u03A9"));
    d->insertTarget = 3;
    const wxString codes = d->codesBox->GetValue();
    // The letter A is no coding and leaves the box as it was, while "^" is one and makes it a
    // character longer.
    ClickButton(p.Button('A'));
    EXPECT_EQ(d->codesBox->GetValue(), codes);
    ClickButton(p.Button('^'));
    EXPECT_EQ(d->codesBox->GetValue().length(), codes.length() + 1);

    // A font chosen in the font chooser: the picker goes back to range 0.
    d->rangeCombo->SetSelection(19);
    // List and picker are both moved away from range 0 first, since otherwise the return checked
    // below would prove nothing.
    p.ShowRange(19);
    Answers answers;
    answers.font = [](FontChoiceDialog& f) {
        f.faceNameText->SetValue("DejaVu Sans Mono");
        f.encodingText->SetValue("UTF-8");
    };
    Click(d, AlphabetEditorDialog::ID_FONT);
    EXPECT_EQ(d->fontNameText->GetValue(), "DejaVu Sans Mono");
    EXPECT_EQ(d->editorEncoding, wxFONTENCODING_UTF8);
    EXPECT_EQ(d->capitalBox->GetFont().GetFaceName(), "DejaVu Sans Mono");
    EXPECT_EQ(p.Range(), 0);
    EXPECT_EQ(d->rangeCombo->GetSelection(), 0);
    d->Destroy();
}

TEST_F(AlphabetWindowTest, FontChooserPresetsAndCharset)
{
    FontChoiceDialog d(frame);
    d.SetupFont(false, "DejaVu Sans Mono", wxFONTENCODING_UTF8, *wxNORMAL_FONT);
    // The dialog is not shown in this test, so it is initialised by hand to fill its controls from
    // what SetupFont was given.
    d.InitDialog();
    EXPECT_EQ(d.faceNameText->GetValue(), "DejaVu Sans Mono");
    EXPECT_EQ(d.encodingText->GetValue(), "UTF-8");
    EXPECT_TRUE(d.fixedWidthCheck->GetValue());
    EXPECT_EQ(d.encodingList->GetItemCount(), 90);
    bool fixed = false;
    wxString face, encoding;
    // Starting from -1 shows that the 0 expected below was written by Selected.
    int charset = -1;
    d.Selected(fixed, face, encoding, charset);
    EXPECT_EQ(charset, 0);
    // Selected reads the encoding as it stands in the box at each call: UTF-8 gave 0, and the text
    // set here gives 204.
    d.encodingText->SetValue("WINDOWS-1251");
    d.Selected(fixed, face, encoding, charset);
    EXPECT_EQ(charset, 204);
}

TEST_F(AlphabetWindowTest, KeypadEntersAHebrewLetterAtTheInsertionPoint)
{
    frame->baseFolder = TVL_APP_TEST_DATA;
    ASSERT_TRUE(frame->OpenTvlProject(wxString(TVL_APP_TEST_DATA) + "/two.tvl", "UTF8"));
    tvltest::SendCommand(frame, tvlid::ViewKeyPad);
    // The keypad is looked up by its identifier under the main window. The cast gives null for a
    // missing window or one of another kind, and the ASSERT then stops the test before the pointer
    // is used.
    auto* keypad =
        dynamic_cast<ViewKeypadFrame*>(wxWindow::FindWindowById(tvlid::KeypadFrame, frame));
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->rangeCombo->GetCount(), 128u);
    EXPECT_EQ(keypad->pageNotebook->GetPageText(1), "256-511(100-1FF)");

    // No box had the focus yet: nothing is written.
    frame->focusedTextBox = 0;
    frame->keyText->SetValue("x");
    keypad->pages.ShowRange(1);
    // Range 1 starts at 1024, so U+05D0, which is 1488, is button 464.
    ClickButton(keypad->pages.Button(0x5D0 - 1024));
    EXPECT_EQ(frame->keyText->GetValue(), "x");

    // 1 stands for the key box, which from now on receives the characters.
    frame->focusedTextBox = 1;
    frame->keyText->SetInsertionPointEnd();
    ClickButton(keypad->pages.Button(0x5D0 - 1024));
    ClickButton(keypad->pages.Button(0x5D1 - 1024));
    EXPECT_EQ(frame->keyText->GetValue(), wxString(L"x\u05D0\u05D1"));
    // The insertion point follows each letter: "x" and two letters put it at 3, so the second
    // letter came after the first.
    EXPECT_EQ(frame->keyTextInsertionPoint, 3);
    frame->keyText->SetInsertionPoint(1);
    // Entered at position 1, the letter goes between the x and the two before, and the point moves
    // on to 2.
    ClickButton(keypad->pages.Button(0x5D2 - 1024));
    EXPECT_EQ(frame->keyText->GetValue(), wxString(L"x\u05D2\u05D0\u05D1"));
    EXPECT_EQ(frame->keyTextInsertionPoint, 2);

    // Hovering shows the code point; a second command shows the same keypad.
    keypad->HoverCharacter(3584);
    EXPECT_EQ(keypad->codePointText->GetValue(), "3584 E00");
    tvltest::SendCommand(frame, tvlid::ViewKeyPad);
    EXPECT_EQ(wxWindow::FindWindowById(tvlid::KeypadFrame, frame), keypad);
    // The range chosen earlier is still shown, so the second command did not set the pages up
    // again.
    EXPECT_EQ(keypad->pages.Range(), 1);
}
