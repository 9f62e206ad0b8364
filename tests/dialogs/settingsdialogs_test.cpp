// The settings dialogs on the real main window: the reference-filter dialog
// and the next KWIC run, its refusal of an invalid regular expression, the
// reference-letter table of the project editor, the options dialog and the
// project editor's font and alphabet across Save and reopen.
#include "support/guitest.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/fontmap.h>
#include <wx/fontpicker.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

#include "app/fontconv.h"
#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "core/examples.h"
#include "alphabet/alphabeteditordialog.h"
#include "dialogs/fontchoicedialog.h"
#include "dialogs/lettertableframe.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/referencesdialog.h"
#include "dialogs/tvlprojectdialog.h"
#include "dialogs/tvlprojectdialog_ids.h"
#include "support/testenv.h"

namespace {

// Drives the reference-filter, options, letter-table, alphabet and font dialogs from the real main
// window and checks what they leave in the frame, the application's settings record and the config
// store. A test sets the driver's callback and sends a menu or button command; the hook runs that
// callback on every dialog that opens except message boxes. Nested dialogs call it again, so some
// callbacks tell dialogs apart by dynamic_cast. The command returns only when the modal loop has
// ended, which is why values are often copied to locals and compared afterwards. Each test has its
// own config, window and temporary folder.
void Press(wxWindow* w, int id)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetEventObject(w);
    w->ProcessWindowEvent(ev);
}

// Lets every dialog but message boxes open and runs `act` on it inside its
// modal loop (closing it with Cancel if the act left it open); message
// boxes are answered with `answer` and their texts kept.
class Driver : public wxModalDialogHook {
public:
    // Looked up when the queued call runs, so a test can assign a new act between two commands and
    // keep the same driver. The acts capture locals by reference, and those must live until the
    // command returns.
    std::function<void(wxDialog&)> act;
    // OK suits the plain notices; a test that wants the project saved sets wxID_YES.
    int answer = wxID_OK;
    wxArrayString messages;
    // From here until destruction the hook sees every modal dialog of the program.
    Driver() { Register(); }
    ~Driver() override { Unregister(); }

protected:
    // The return value decides: wxID_NONE opens the dialog, anything else is handed back as the
    // result of ShowModal without showing it.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.Add(box->GetMessage());
            return answer;
        }
        // Queued because the modal loop has not started yet at this point. A nested dialog queues
        // its own call, which runs in the inner loop while the outer act is still waiting for its
        // button press to return.
        dialog->CallAfter([this, dialog] {
            if (act)
                act(*dialog);
            // Catches acts that press no closing button, and those that a failed ASSERT left
            // early; without it the loop would never end.
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// A column of the filter grid by its label.
int Column(wxGrid* g, wxChar letter)
{
    // Hidden columns are passed over, so a letter the project does not use is reported as not
    // found.
    for (int c = 0; c < g->GetNumberCols(); ++c)
        if (g->IsColShown(c) && g->GetColLabelValue(c) == wxString(letter))
            return c;
    // Fails the callers' check for a column above 0. Column 0 holds no letter but the active mark
    // of each filter.
    return -1;
}

class SettingsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made first, so that the store taken on the next line and the window created after it
        // both use the test's own config.
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            // Closing only schedules the deletion of the window; the event loop carries it out,
            // before the store below is taken away.
            tvltest::Pump(20);
        }
        // The pointer goes before the object behind it is released.
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    void OpenEnglishExample()
    {
        // Unpacked into the temporary folder, so the test works on a copy. A failed ASSERT in this
        // helper ends only the helper; the calling test goes on.
        ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(),
                                   nullptr));
        const wxString path = dir.Path() + "/English/genesis-en.tvl";
        frame->baseFolder = wxFileName(path).GetPath();
        ASSERT_TRUE(frame->OpenTvlProject(path, "UTF8"));
    }
    void TickFilter()
    {
        // Setting a check box from code sends no event, so the command is sent separately. Its
        // handler is what enables the button that opens the filter dialog.
        frame->filterReferencesCheck->SetValue(true);
        tvltest::SendCommand(frame, tvlid::FilterReferencesCheck, wxEVT_CHECKBOX);
    }
    // A word-match KWIC of `word`; the status label.
    wxString Kwic(const wxString& word)
    {
        frame->keyText->SetValue(word);
        frame->wordRadio->SetValue(true);
        tvltest::SendCommand(frame, tvlid::KwicButton, wxEVT_BUTTON);
        // The label is complete as soon as the command returns. It begins with a blank, which the
        // expected texts have to include.
        return frame->concordanceStatus->GetLabel();
    }

    tvltest::TempDir dir;
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(SettingsDialogsTest, ARegExpFilterChangesTheNextKwic)
{
    OpenEnglishExample();
    // The result without a filter, taken before anything is changed, for the comparison at the
    // end.
    const wxString unfiltered = Kwic("God");
    TickFilter();
    ASSERT_TRUE(frame->filterReferencesButton->IsEnabled());

    Driver driver;
    wxString caption;
    bool openAfterRefusal = false;
    int countAfterRefusal = -1;
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<ReferencesDialog*>(&dialog);
        // A failed ASSERT returns from the lambda only; the driver then cancels the dialog and the
        // test continues.
        ASSERT_NE(d, nullptr);
        caption = d->GetTitle();
        wxGrid* g = d->grid;
        const int v = Column(g, 'V');
        ASSERT_GT(v, 0);
        // Adds a row to the grid. Row 2 holds the styles and the filters start at row 3, so the
        // first new filter is row 3.
        Press(d, ReferencesDialog::ID_NEWFILTER);
        EXPECT_TRUE(d->applyButton->IsEnabled());
        g->SetCellValue(2, v, "RegExp");
        // The closing parenthesis is missing, which makes the expression invalid.
        g->SetCellValue(3, v, "^(1|3$");
        Press(d, wxID_OK); // refused: the dialog stays, nothing is stored
        openAfterRefusal = d->IsModal();
        // Read between the two presses, since the second OK raises the count to 1.
        countAfterRefusal = frame->filterCount;
        // The anchors make the expression match the whole verse number: 1 and 3 pass, while 13 and
        // 31 do not.
        g->SetCellValue(3, v, "^(1|3)$");
        Press(d, wxID_OK);
    };
    tvltest::SendCommand(frame, tvlid::FilterReferencesButton, wxEVT_BUTTON);
    EXPECT_EQ(caption, "Reference Filters");
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(countAfterRefusal, 0);
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0], "Filter 1: the reference filter for V holds \"^(1|3$\", which "
                                  "is not a valid regular expression.");
    EXPECT_EQ(frame->filterCount, 1);
    // 8 is the stored code of the style RegExp.
    EXPECT_EQ(frame->referenceFilters.styles['V'], 8);

    // God is in verses 1 and 3 once each, and elsewhere more often.
    EXPECT_EQ(Kwic("God"), " 1 key, 2 citations");
    // Without this the check above could pass although the filter had no effect.
    EXPECT_NE(unfiltered, " 1 key, 2 citations");
    const wxString page = frame->concordanceView->ToText();
    EXPECT_NE(page.find("In the beginning"), wxString::npos) << page;
    // The word stands in verse 2, which the filter leaves out.
    EXPECT_EQ(page.find("Spirit"), wxString::npos) << page;

    // Unticked, the next run is unfiltered again.
    frame->filterReferencesCheck->SetValue(false);
    tvltest::SendCommand(frame, tvlid::FilterReferencesCheck, wxEVT_CHECKBOX);
    EXPECT_EQ(Kwic("God"), unfiltered);
}

TEST_F(SettingsDialogsTest, ApplyTakesTheCellBeingEditedAndCancelKeepsWhatWasApplied)
{
    OpenEnglishExample();
    TickFilter();
    Driver driver;
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<ReferencesDialog*>(&dialog);
        ASSERT_NE(d, nullptr);
        wxGrid* g = d->grid;
        const int b = Column(g, 'B');
        ASSERT_GT(b, 0);
        Press(d, ReferencesDialog::ID_NEWFILTER);
        // Typing into a filter cell, the editor still open.
        g->SetGridCursor(3, b);
        g->EnableCellEditControl();
        ASSERT_TRUE(g->IsCellEditControlShown());
        wxGridCellEditor* cellEditor = g->GetCellEditor(3, b);
        auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
        // GetCellEditor returns a counted reference that the caller must release. The text control
        // remains usable, because the grid holds a reference of its own.
        cellEditor->DecRef();
        ASSERT_NE(editor, nullptr);
        // The text is only in the open editor now, not in the cell. Apply has to close the editor
        // and take its value before it stores the filters.
        editor->SetValue("Exo*");
        Press(d, ReferencesDialog::ID_APPLY);
        // A disabled Apply button means that nothing is waiting to be applied.
        EXPECT_FALSE(d->applyButton->IsEnabled());
        g->SetCellValue(3, b, "Lev*"); // not applied
        // Ten filters at most.
        for (int k = 0; k < 10; ++k)
            Press(d, ReferencesDialog::ID_NEWFILTER);
        // One filter was there already and ten more are asked for; the last is refused, so the
        // grid has 3 heading rows and 10 filters.
        EXPECT_EQ(g->GetNumberRows(), 13);
        // A new filter starts active and with the pattern that matches everything.
        EXPECT_EQ(g->GetCellValue(12, 0), "1");
        EXPECT_EQ(g->GetCellValue(12, 1), "*");
        EXPECT_TRUE(d->applyButton->IsEnabled());
    };
    tvltest::SendCommand(frame, tvlid::FilterReferencesButton, wxEVT_BUTTON);
    // Cancel drops the later pattern and the nine added filters but does not take back what Apply
    // stored.
    EXPECT_EQ(frame->filterCount, 1);
    EXPECT_EQ(frame->referenceFilters.values[0]['B'], "Exo*");
}

TEST_F(SettingsDialogsTest, LetterValuesTypedBeforeACancelledEditorSurviveTheFilterDialog)
{
    OpenEnglishExample();
    Driver driver;
    int rows = 0;
    wxString firstLabel, caption;
    driver.act = [&](wxDialog& dialog) {
        if (auto* editor = dynamic_cast<TvlProjectDialog*>(&dialog)) {
            // Returns only after the letter table has closed: its modal loop runs inside this
            // call, and the act is entered again for it.
            Press(editor, tvlpd::LetterButton);
            Press(editor, wxID_CANCEL);
        } else if (auto* table = dynamic_cast<LetterTableFrame*>(&dialog)) {
            caption = table->GetTitle();
            rows = table->grid->GetNumberRows();
            firstLabel = table->grid->GetRowLabelValue(0);
            // Row 0 is the letter A; column 0 holds its value and column 1 its meaning.
            table->grid->SetCellValue(0, 0, "Genesis");
            table->grid->SetCellValue(0, 1, "book");
            Press(table, wxID_OK);
        } else if (auto* filters = dynamic_cast<ReferencesDialog*>(&dialog)) {
            Press(filters, wxID_OK);
        }
    };
    tvltest::SendCommand(frame, tvlid::ToolsEditProject);
    EXPECT_EQ(caption, "Reference Letter Definition");
    EXPECT_EQ(rows, 26);
    EXPECT_EQ(firstLabel, "A");
    // Straight into the project, though the editor was cancelled.
    EXPECT_EQ(frame->currentProject.refValue['A'], "Genesis");
    // The letter is not marked as used, so the filter dialog does not show it. That is the case in
    // which storing the filters could wipe its value and meaning.
    EXPECT_EQ(frame->currentProject.refsUsed['A'], 0);

    TickFilter();
    tvltest::SendCommand(frame, tvlid::FilterReferencesButton, wxEVT_BUTTON);
    EXPECT_EQ(frame->currentProject.refValue['A'], "Genesis");
    EXPECT_EQ(frame->currentProject.refMeaning['A'], "book");

    // A cancelled table changes nothing.
    driver.act = [&](wxDialog& dialog) {
        if (auto* editor = dynamic_cast<TvlProjectDialog*>(&dialog)) {
            Press(editor, tvlpd::LetterButton);
            Press(editor, wxID_CANCEL);
        } else if (auto* table = dynamic_cast<LetterTableFrame*>(&dialog)) {
            // No button is pressed here; the driver's Cancel closes the table.
            table->grid->SetCellValue(0, 0, "Exodus");
        }
    };
    tvltest::SendCommand(frame, tvlid::ToolsEditProject);
    EXPECT_EQ(frame->currentProject.refValue['A'], "Genesis");
}

TEST_F(SettingsDialogsTest, OptionsDefaultThenOkWritesTheEighteenKeys)
{
    // A reference to the live record, so the checks below see what the dialog wrote to it.
    tvlCONFIG& c = wxGetApp().config;
    // Every value set here differs from the default checked later, for example a context of 33
    // against 60, so a field that Default failed to reset would show up.
    c.Kdot = true;
    c.Repeated = 5;
    c.Context = 33;
    c.RefSep = "; ";
    c.WordlistWidth = 120;
    c.ProjectsDir = "/somewhere/else";
    c.DefaultReferencesFacename = "DejaVu Serif";
    c.DefaultReferencesPointsize = 14;
    c.fontscalingexponent = 3;
    c.openingMode = 2;
    Driver driver;
    bool applyAtStart = true, repeatedShown = false;
    wxString caption;
    int context = 0, mode = -1;
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<OptionsDialog*>(&dialog);
        ASSERT_NE(d, nullptr);
        caption = d->GetTitle();
        // Read before anything is pressed: a dialog just opened has nothing to apply.
        applyAtStart = d->applyButton->IsEnabled();
        repeatedShown = d->repeatedCheck->GetValue();
        context = d->contextSpin->GetValue();
        mode = d->openingModeChoice->GetSelection();
        Press(d, wxID_DEFAULT);
        Press(d, wxID_OK);
    };
    tvltest::SendCommand(frame, tvlid::ToolsOptions);
    EXPECT_EQ(caption, "Options for Commands");
    EXPECT_FALSE(applyAtStart);
    // The record holds the number 5, which the dialog shows as a plain tick.
    EXPECT_TRUE(repeatedShown);
    EXPECT_EQ(context, 33);
    EXPECT_EQ(mode, 2);

    const tvlCONFIG defaults = tvlCONFIG::Defaults(Tvl5App::DefaultProjectsDir());
    EXPECT_TRUE(c == defaults);
    EXPECT_EQ(frame->referencesFont.pointSize, 10);
    wxConfigBase& store = m_config->Store();
    struct Key {
        const char* name;
        long value;
    } longs[] = {{"Kdot", 0},        {"Bold", 0},         {"Let", 0},
                 {"Repeated", 0},    {"Whole", 1},        {"Context", 60},
                 {"OccFreq", 0},     {"CitRefs", 1},      {"Replicates", 0},
                 {"LeadingZero", 0}, {"WordlistWidth", 80}, {"DefaultReferencesPointsize", 10},
                 {"fontscalingexponent", 0}, {"openingMode", 0}};
    for (const Key& k : longs) {
        // A read that finds no key leaves the variable as it was, and -99 matches none of the
        // expected values.
        long v = -99;
        EXPECT_TRUE(store.Read(wxString("/options/") + k.name, &v)) << k.name;
        EXPECT_EQ(v, k.value) << k.name;
    }
    // These four texts and the fourteen numbers above make up the eighteen keys.
    wxString s;
    EXPECT_TRUE(store.Read("/options/RefSep", &s));
    EXPECT_EQ(s, ", ");
    EXPECT_TRUE(store.Read("/options/SepWordlist", &s));
    EXPECT_EQ(s, ", ");
    EXPECT_TRUE(store.Read("/options/ProjectsDir", &s));
    EXPECT_EQ(s, Tvl5App::DefaultProjectsDir());
    EXPECT_TRUE(store.Read("/options/DefaultReferencesFacename", &s));
    EXPECT_EQ(s, "Courier New");
}

TEST_F(SettingsDialogsTest, OptionsApplyWithoutSavingAndCancel)
{
    tvlCONFIG& c = wxGetApp().config;
    c.Context = 40;
    wxConfigBase& store = m_config->Store();
    // The store starts with the same value as the record, so a later difference shows which of the
    // two was written.
    store.Write("/options/Context", 40L);
    Driver driver;
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<OptionsDialog*>(&dialog);
        ASSERT_NE(d, nullptr);
        d->contextSpin->SetValue(70);
        // Setting the spin control from code sends no event, and the Apply button reacts to the
        // event. It is therefore sent by hand to the control, from where it travels up to the
        // dialog.
        wxSpinEvent ev(wxEVT_SPINCTRL, OptionsDialog::ID_CONTEXT);
        ev.SetEventObject(d->contextSpin);
        d->contextSpin->ProcessWindowEvent(ev);
        EXPECT_TRUE(d->applyButton->IsEnabled());
        Press(d, wxID_APPLY);
        EXPECT_FALSE(d->applyButton->IsEnabled());
        d->contextSpin->SetValue(90); // not applied
        Press(d, wxID_CANCEL);
    };
    tvltest::SendCommand(frame, tvlid::ToolsOptions);
    // Apply changes the running settings to 70 but writes nothing to the store, which keeps 40.
    EXPECT_EQ(c.Context, 70);
    long stored = 0;
    store.Read("/options/Context", &stored);
    EXPECT_EQ(stored, 40);

    // OK with "Save settings" unticked leaves the store alone.
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<OptionsDialog*>(&dialog);
        // No event is sent this time: OK takes the value from the control itself.
        d->contextSpin->SetValue(80);
        d->saveCheck->SetValue(false);
        Press(d, wxID_OK);
    };
    tvltest::SendCommand(frame, tvlid::ToolsOptions);
    EXPECT_EQ(c.Context, 80);
    store.Read("/options/Context", &stored);
    EXPECT_EQ(stored, 40);
}

TEST_F(SettingsDialogsTest, TheEditorsFontAndAlphabetSurviveSaveAndReopen)
{
    const wxString text = dir.File("greek.txt");
    ASSERT_TRUE(tvltest::WriteFile(text, "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\n"));
    const wxString saved = dir.File("greek.tvl");
    struct Chooser : FileChooser {
        wxString answer;
        wxString Choose(wxWindow*, const wxString&, const wxString&, long) override
        {
            return answer;
        }
    } chooser;
    chooser.answer = saved;
    frame->fileChooser = &chooser;
    // The size of 13 points is distinct enough to recognise after the project has been saved and
    // read back.
    const wxFont picked(wxFontInfo(13).FaceName("DejaVu Serif"));

    Driver driver;
    // Yes to the save question leads to the chooser, whose path the project is written to.
    driver.answer = wxID_YES;
    wxString capitalFace;
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<TvlProjectDialog*>(&dialog);
        ASSERT_NE(d, nullptr);
        d->filesencAppendToList(text, "UTF8");
        d->alphabetChoice->SetStringSelection("Greek");
        // The selection above sends no event, so the handler that loads the scheme is called by
        // way of this one.
        wxCommandEvent choose(wxEVT_COMBOBOX, tvlpd::AlphabetChoice);
        d->ProcessWindowEvent(choose);
        d->fontPicker->SetSelectedFont(picked);
        // The font picker is treated the same way: set from code, then announced with an event
        // that carries the font.
        wxFontPickerEvent pick(d->fontPicker, tvlpd::FontPicker, picked);
        d->ProcessWindowEvent(pick);
        // The letter boxes take on the picked font at once, before OK.
        capitalFace = d->capitalText->GetFont().GetFaceName();
        Press(d, wxID_OK);
    };
    tvltest::SendCommand(frame, wxID_NEW);
    EXPECT_EQ(capitalFace, "DejaVu Serif");
    ASSERT_TRUE(wxFileExists(saved));

    // Opening the file replaces the project in the frame, so the values the editor shows next have
    // been through the saved file.
    ASSERT_TRUE(frame->OpenTvlProject(saved, "UTF8"));
    wxString alphabet, face;
    int size = 0;
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<TvlProjectDialog*>(&dialog);
        ASSERT_NE(d, nullptr);
        alphabet = d->alphabetChoice->GetValue();
        face = d->fontPicker->GetSelectedFont().GetFaceName();
        size = d->fontPicker->GetSelectedFont().GetPointSize();
    };
    tvltest::SendCommand(frame, tvlid::ToolsEditProject);
    EXPECT_EQ(alphabet, "Greek");
    EXPECT_EQ(face, "DejaVu Serif");
    EXPECT_EQ(size, 13);
    EXPECT_EQ(frame->currentProject.alphabet, "Greek");
}

TEST_F(SettingsDialogsTest, OptionsFontAndDefaultTakeEffectBeforeOk)
{
    tvlCONFIG& c = wxGetApp().config;
    c.DefaultReferencesFacename = "DejaVu Sans Mono";
    c.DefaultReferencesPointsize = 12;
    c.Replicates = true;
    const wxFont picked(wxFontInfo(15).FaceName("DejaVu Serif"));
    Driver driver;
    bool replicatesShown = false, replicatesAfterDefault = true;
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<OptionsDialog*>(&dialog);
        ASSERT_NE(d, nullptr);
        replicatesShown = d->replicatesCheck->GetValue();
        d->fontPicker->SetSelectedFont(picked);
        wxFontPickerEvent ev(d->fontPicker, OptionsDialog::ID_FONT, picked);
        // Picking a font acts on the window directly, so the Cancel that follows does not undo it.
        d->ProcessWindowEvent(ev);
        Press(d, wxID_CANCEL);
    };
    tvltest::SendCommand(frame, tvlid::ToolsOptions);
    EXPECT_TRUE(replicatesShown);
    // The picked font is the window's at once; the record keeps its own.
    EXPECT_EQ(frame->referencesFont.faceName, "DejaVu Serif");
    EXPECT_EQ(frame->referencesFont.pointSize, 15);
    EXPECT_EQ(c.DefaultReferencesFacename, "DejaVu Sans Mono");

    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<OptionsDialog*>(&dialog);
        // Default works on two levels. The font in the settings record is reset at once and stays
        // so after Cancel, while the check boxes change only in the dialog: Replicates is shown as
        // off but remains on in the record.
        Press(d, wxID_DEFAULT);
        replicatesAfterDefault = d->replicatesCheck->GetValue();
        Press(d, wxID_CANCEL);
    };
    tvltest::SendCommand(frame, tvlid::ToolsOptions);
    EXPECT_FALSE(replicatesAfterDefault);
    EXPECT_EQ(c.DefaultReferencesFacename, "Courier New");
    EXPECT_EQ(c.DefaultReferencesPointsize, 10);
    EXPECT_TRUE(c.Replicates);
    // Default resets the record's font but not the window's, which still has the face picked in
    // the first dialog.
    EXPECT_EQ(frame->referencesFont.faceName, "DejaVu Serif");
}

TEST_F(SettingsDialogsTest, AnEditedAlphabetComesBackAsANewChosenScheme)
{
    frame->zoomFactor = 1.2f;
    Driver driver;
    wxString chosen, capital, codes, hint, notes, face;
    int size = 0;
    size_t schemes = 0, before = 0;
    driver.act = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<TvlProjectDialog*>(&dialog);
        ASSERT_NE(d, nullptr);
        before = d->alphabetNames.size();
        // Calls the step that takes over an edited alphabet directly, without opening the alphabet
        // editor. The name is trimmed to Mine, whereas the hint keeps its trailing blank.
        d->AcceptEditedAlphabet(" Mine ", "AB", "ab", "11", "UTF8 ", "my notes",
                                wxFont(wxFontInfo(12).FaceName("DejaVu Serif")),
                                wxFONTENCODING_UTF8);
        schemes = d->alphabetNames.size();
        chosen = d->alphabetChoice->GetValue();
        capital = d->capitalText->GetValue();
        codes = d->codesText->GetValue();
        hint = d->hintLabel->GetLabel();
        notes = d->notesLabel->GetLabel();
        face = d->fontPicker->GetSelectedFont().GetFaceName();
        size = d->fontPicker->GetSelectedFont().GetPointSize();
    };
    tvltest::SendCommand(frame, wxID_NEW);
    // The edited alphabet is added beside the existing schemes and replaces none of them.
    EXPECT_EQ(schemes, before + 1);
    EXPECT_EQ(chosen, "Mine");
    EXPECT_EQ(capital, "AB");
    EXPECT_EQ(codes, "11");
    EXPECT_EQ(hint, "UTF8 ");
    EXPECT_EQ(notes, "my notes");
    EXPECT_EQ(face, "DejaVu Serif");
    EXPECT_EQ(size, 10); // the editor's 12 points at zoom 1.2
}

TEST_F(SettingsDialogsTest, EditOpensTheAlphabetEditorWhoseOkChoosesTheNewAlphabet)
{
    Driver driver;
    wxString caption, shownCapital, chosen, capital, englishCapital;
    driver.act = [&](wxDialog& dialog) {
        if (auto* d = dynamic_cast<TvlProjectDialog*>(&dialog)) {
            // Taken before the alphabet editor opens, to compare with what it shows and with what
            // comes back.
            englishCapital = d->capitalText->GetValue();
            // Runs the alphabet editor's whole modal loop. By the next line the act has been
            // entered again, has renamed the alphabet and has pressed OK, so the editor already
            // shows the new scheme.
            Press(d, tvlpd::EditAlphabetButton);
            chosen = d->alphabetChoice->GetValue();
            capital = d->capitalText->GetValue();
        } else if (auto* editor = dynamic_cast<AlphabetEditorDialog*>(&dialog)) {
            caption = editor->GetTitle();
            shownCapital = editor->capitalBox->GetValue();
            editor->nameBox->SetValue("Mine");
            Press(editor, wxID_OK);
        }
    };
    tvltest::SendCommand(frame, wxID_NEW);
    EXPECT_EQ(caption, "Alphabet Editor");
    EXPECT_EQ(shownCapital, englishCapital);
    EXPECT_EQ(chosen, "Mine");
    // Only the name was changed, so the letters have to come back as they were.
    EXPECT_EQ(capital, englishCapital);
}

TEST_F(SettingsDialogsTest, TheFontButtonTakesTheChoosersFaceAndEncoding)
{
    Driver driver;
    wxString face, boxFace, description;
    driver.act = [&](wxDialog& dialog) {
        if (auto* d = dynamic_cast<TvlProjectDialog*>(&dialog)) {
            // Returns after the font chooser has closed, so the face and the description read next
            // are the ones it handed over.
            Press(d, tvlpd::FontButton);
            face = d->projectFaceName;
            boxFace = d->capitalText->GetFont().GetFaceName();
            description = d->encodingDescriptionText->GetValue();
        } else if (auto* chooser = dynamic_cast<FontChoiceDialog*>(&dialog)) {
            chooser->faceNameText->SetValue("DejaVu Sans Mono");
            // Given as a character set name; the project editor shows the description of the
            // encoding it stands for.
            chooser->encodingText->SetValue("UTF-8");
            Press(chooser, wxID_OK);
        }
    };
    tvltest::SendCommand(frame, wxID_NEW);
    EXPECT_EQ(face, "DejaVu Sans Mono");
    EXPECT_EQ(boxFace, "DejaVu Sans Mono");
    // The expected text is asked from wxFontMapper rather than written out, so the test does not
    // depend on the library's wording or language.
    EXPECT_EQ(description, wxFontMapper::GetEncodingDescription(wxFONTENCODING_UTF8));
}
