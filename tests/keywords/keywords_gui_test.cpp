// The key-words dialog and the keys table dialog on the real main window:
// the choice they hand back and the runs that take it.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <functional>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "keywords/keystable.h"
#include "keywords/keywordsrequireddialog.h"
#include "support/testenv.h"

namespace {

// Plays a dialog of type D as a user would: initialised, the given steps,
// then the button `end` (OK or Cancel); the modal run returns that code.
template <class D>
class PlayDialog : public wxModalDialogHook {
public:
    // A later registration is asked first, so of two live hooks the newer one answers. The object
    // must stay in scope while the dialog's command runs.
    PlayDialog(std::function<void(D&)> steps, int end) : m_steps(std::move(steps)), m_end(end)
    {
        Register();
    }
    ~PlayDialog() override { Unregister(); }
    int seen = 0;

protected:
    // ShowModal() calls this before anything is displayed. A return value other than wxID_NONE
    // becomes its result and no modal loop starts, so the whole play happens in here. A dialog of
    // another type gets Cancel, so it cannot block the run, and is not counted.
    int Enter(wxDialog* dialog) override
    {
        D* d = dynamic_cast<D*>(dialog);
        if (!d)
            return wxID_CANCEL;
        ++seen;
        // ShowModal() is cut short before it would initialise the dialog, so the controls are
        // filled here, ahead of the steps that read them.
        d->InitDialog();
        m_steps(*d);
        // The returned code alone runs none of the dialog's button handling, so the event is sent
        // first.
        tvltest::SendCommand(d, m_end, wxEVT_BUTTON);
        return m_end;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(D&)> m_steps;
    int m_end;
};

void Click(wxWindow* dialog, int id)
{
    tvltest::SendCommand(dialog, id, wxEVT_BUTTON);
}

// Sends the click as an event carrying the cell, so no mouse position is needed; it can propagate
// from the grid to the dialog.
void ClickCell(KeysTable& d, int row, int col)
{
    wxGridEvent ev(d.grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, d.grid, row, col);
    d.grid->ProcessWindowEvent(ev);
}

class KeyWordsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scoped config comes first because Get() hands out the current global config, and
        // configStore is set before the window is created. TearDown() undoes these steps in the
        // opposite order.
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        frame->concordanceBuilders = &builders;
        frame->baseFolder = TVL_APP_TEST_DATA;
        ASSERT_TRUE(frame->OpenTvlProject(wxString(TVL_APP_TEST_DATA) + "/two.tvl", "UTF8"));
        ASSERT_EQ(frame->currentProject.vocabularyWords.size(), 3u);
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            // Close() only schedules the frame for deletion; the events pumped here let that
            // happen before the config is taken away.
            tvltest::Pump(20);
        }
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    // The headwords of the shown concordance document.
    wxString Headwords()
    {
        wxString s;
        if (!frame->resultDocument || !frame->ResultDocument()->GetRoot())
            return s;
        for (wxXmlNode* n = frame->ResultDocument()->GetRoot()->GetChildren(); n; n = n->GetNext())
            s << n->GetAttribute("w") << ";";
        return s;
    }

    std::unique_ptr<tvltest::ScopedConfig> m_config;
    MyFrame* frame = nullptr;
    ConcordanceBuilders builders;
};

} // namespace

TEST_F(KeyWordsWindowTest, ChoiceByPatternAndFrequencyDrivesTheKeyWordRun)
{
    // The vocabulary: alpha 2, beta 3, gamma 2. Clear, then add "a*" by
    // prefix and the words of frequency 3, then remove frequency 2 again.
    PlayDialog<KeyWordsRequiredDialog> play(
        [](KeyWordsRequiredDialog& d) {
            EXPECT_EQ(d.vocabularyCountText->GetValue(), "3 words");
            EXPECT_EQ(d.selectionCountText->GetValue(), "3 words");
            // After this button nothing is chosen, so the next two buttons add to an empty
            // selection: the prefix a brings in alpha, and frequency 3 brings in beta. gamma, with
            // frequency 2, is touched by neither, which leaves 2 words.
            Click(&d, 10106);
            EXPECT_EQ(d.selectionCountText->GetValue(), "0 words");
            d.prefixText->SetValue("a");
            Click(&d, 12117);
            d.sameFrequencyText->SetValue("3");
            Click(&d, 10121);
            EXPECT_EQ(d.selectionCountText->GetValue(), "2 words");
        },
        wxID_OK);
    tvltest::SendCommand(frame, tvlid::KeyWordsButton, wxEVT_BUTTON);
    EXPECT_EQ(play.seen, 1);
    EXPECT_EQ(frame->vocabularyText->GetValue(), "2/3 words: alpha,beta,");
    EXPECT_EQ(frame->keyWordsButton->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(frame->currentProject.keyWords.size(), 2u);

    frame->concordanceKeyWordsRadio->SetValue(true);
    tvltest::SendCommand(frame, tvlid::KwicButton, wxEVT_BUTTON);
    EXPECT_EQ(Headwords(), "alpha;beta;");
    // alpha occurs twice and beta three times, hence 5 citations.
    EXPECT_EQ(frame->concordanceStatus->GetLabel(), " 2 keys, 5 citations");

    // Cancel keeps the key words as they were.
    PlayDialog<KeyWordsRequiredDialog> cancel(
        [](KeyWordsRequiredDialog& d) { Click(&d, 10106); }, wxID_CANCEL);
    // play is still registered, but cancel was registered later and answers this dialog. Its step
    // empties the selection inside the dialog, and Cancel then puts the flags back, so alpha and
    // beta stay key words.
    tvltest::SendCommand(frame, tvlid::KeyWordsButton, wxEVT_BUTTON);
    EXPECT_EQ(frame->currentProject.keyWords.size(), 2u);
    EXPECT_EQ(frame->currentProject.keyFlags, (std::vector<int64_t>{1, 1, 0}));
}

TEST_F(KeyWordsWindowTest, StopListRemovesItsWords)
{
    tvltest::TempDir dir;
    const wxString list = dir.File("stop.txt");
    // The temporary wxFFile closes at the end of the statement, so the text is on disk before the
    // command reads it. Only the lower-case beta matches a vocabulary word.
    wxFFile(list, "w").Write("Beta beta\n");
    struct Chooser : FileChooser {
        wxString path;
        wxString Choose(wxWindow*, const wxString&, const wxString&, long) override { return path; }
    } chooser;
    chooser.path = list;
    frame->fileChooser = &chooser;
    tvltest::SendCommand(frame, tvlid::ToolsStopList);
    EXPECT_EQ(frame->vocabularyText->GetValue(), "2/3 words: alpha,gamma,");
    EXPECT_EQ(frame->currentProject.keyFlags, (std::vector<int64_t>{1, 0, 1}));
    // chooser is a local object and the frame outlives this function, being closed in TearDown(),
    // so its pointer is taken back here.
    frame->fileChooser = nullptr;
}

TEST_F(KeyWordsWindowTest, KeysTableHandsBackEnglishKindsUnderATranslation)
{
    // A German catalogue for the kind and method labels.
    tvltest::TempDir dir;
    const wxString folder = dir.Path() + "/de/LC_MESSAGES";
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxFFile(dir.File("TVL5.po"), "w")
        .Write(wxString::FromUTF8("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                  "msgid \"Keys\"\nmsgstr \"Schlüssel\"\n\n"
                                  "msgid \"Phrase\"\nmsgstr \"Wortgruppe\"\n\n"
                                  "msgid \"prefix\"\nmsgstr \"Präfix\"\n\n"
                                  "msgid \"word\"\nmsgstr \"Wort\"\n"),
               wxConvUTF8);
    wxArrayString out, err;
    ASSERT_EQ(wxExecute("msgfmt -o " + folder + "/TVL5.mo " + dir.File("TVL5.po"), out, err), 0);
    auto* german = new wxTranslations;
    // Set() takes ownership of the object and deletes the one installed before, so german is never
    // deleted here. The language has to be set before AddCatalog(), which uses it to pick the
    // file.
    wxTranslations::Set(german);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(dir.Path());
    german->SetLanguage("de");
    ASSERT_TRUE(german->AddCatalog("TVL5"));
    ASSERT_EQ(MyFrameCore::KeyDisplayLabel("Keys"), wxString::FromUTF8("Schlüssel"));

    frame->keyText->SetValue("gamma beta");
    PlayDialog<KeysTable> play(
        [](KeysTable& d) {
            EXPECT_EQ(d.grid->GetNumberRows(), 5);
            EXPECT_EQ(d.grid->GetCellValue(0, 1), wxString::FromUTF8("Schlüssel"));
            // Cells hold the translated labels, so the steps enter German text and the frame must
            // get the English names back. Row 1 receives only a value and keeps its preset kind
            // and method, which come back as Keys and prefix.
            d.grid->SetCellValue(0, 1, "Wortgruppe");
            d.grid->SetCellValue(0, 2, "Wort");
            d.grid->SetCellValue(0, 3, "gamma beta");
            d.grid->SetCellValue(1, 3, "alpha");
            ClickCell(d, 0, 0);
        },
        wxID_OK);
    tvltest::SendCommand(frame, tvlid::KeysTableButton, wxEVT_BUTTON);
    EXPECT_EQ(play.seen, 1);
    // Comparing whole arrays also checks the length: of the five rows, the three without a value
    // are dropped.
    EXPECT_EQ(frame->keysTable.kind, wxArrayString(2, std::vector<wxString>{"Phrase", "Keys"}.data()));
    EXPECT_EQ(frame->keysTable.method, wxArrayString(2, std::vector<wxString>{"word", "prefix"}.data()));
    EXPECT_EQ(frame->keysTable.mark[0], "X");
    EXPECT_EQ(frame->keysTableLabel->GetLabel(), "2");
    // (The kind box's choices were made before the catalogue was loaded, so
    // it cannot show the German label here.)
    EXPECT_TRUE(frame->wordRadio->GetValue());
    EXPECT_EQ(frame->keyText->GetValue(), "gamma beta");

    // The table runs as the English kinds: the phrase "gamma beta" once, and
    // "alpha" by prefix twice.
    frame->keysTableCheck->SetValue(true);
    frame->keyText->SetValue("gamma beta");
    tvltest::SendCommand(frame, tvlid::KwicButton, wxEVT_BUTTON);
    // Its summary's units are the catalogue's German.
    EXPECT_NE(frame->concordanceStatus->GetLabel().find(wxString::FromUTF8("Belege")),
              wxString::npos)
        << frame->concordanceStatus->GetLabel().utf8_string();
    size_t citations = 0;
    for (wxXmlNode* n = frame->ResultDocument()->GetRoot()->GetChildren(); n; n = n->GetNext())
        ++citations;
    EXPECT_GE(citations, 3u);

    // Back to the program's own (English) labels.
    wxTranslations::Set(new wxTranslations);
}

TEST(KeysTableDialog, SpareRowsMarksAndTheSelector)
{
    // An empty table: five spare rows, no mark, nothing kept on OK.
    {
        KeysTable d(wxGetApp().GetTopWindow());
        d.SetUp("x", wxCHK_UNCHECKED, {}, {}, {}, {});
        d.InitDialog();
        ASSERT_EQ(d.grid->GetNumberRows(), 5);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(d.grid->GetCellValue(r, 0), "");
            EXPECT_EQ(d.grid->GetCellValue(r, 1), "Keys");
            EXPECT_EQ(d.grid->GetCellValue(r, 2), "prefix");
        }
        Click(&d, wxID_OK);
        wxArrayString m, k, me, v;
        d.extract(m, k, me, v);
        EXPECT_TRUE(v.empty());
        EXPECT_TRUE(d.chosenValue.empty());
    }
    // The later of two equal values is the row to mark; All then One leaves
    // one mark there.
    KeysTable d(wxGetApp().GetTopWindow());
    const wxString values[] = {"a", "b", "a"};
    // All three stored marks are empty, so the X in row 2 comes from matching the key a against
    // the values. Three entries plus five spare rows make 8.
    d.SetUp("a", wxCHK_CHECKED, wxArrayString(3, std::vector<wxString>(3).data()),
            wxArrayString(3, std::vector<wxString>(3, "Keys").data()),
            wxArrayString(3, std::vector<wxString>(3, "word").data()), wxArrayString(3, values));
    d.InitDialog();
    ASSERT_EQ(d.grid->GetNumberRows(), 8);
    auto marks = [&] {
        wxString s;
        for (int r = 0; r < d.grid->GetNumberRows(); ++r)
            s << (d.grid->GetCellValue(r, 0).empty() ? "." : "X");
        return s;
    };
    EXPECT_EQ(marks(), "..X.....");
    d.selector->SetSelection(2);
    // SetSelection() sends no event, so the selector's change is delivered by hand. Spare rows are
    // marked too.
    wxCommandEvent all(wxEVT_RADIOBOX, d.selector->GetId());
    d.ProcessWindowEvent(all);
    EXPECT_EQ(marks(), "XXXXXXXX");
    // No event follows this change, so the eight marks stay and the click takes away just the one
    // in row 1.
    d.selector->SetSelection(1);
    ClickCell(d, 1, 0);
    EXPECT_EQ(marks(), "X.XXXXXX");
    d.selector->SetSelection(0);
    wxCommandEvent one(wxEVT_RADIOBOX, d.selector->GetId());
    d.ProcessWindowEvent(one);
    // Back to one mark, again in row 2, although row 0 was marked as well and holds the same
    // value.
    EXPECT_EQ(marks(), "..X.....");
    EXPECT_TRUE(d.chosenValue.empty());
}
