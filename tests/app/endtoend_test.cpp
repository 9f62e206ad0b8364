// Opening a project, running Kwic and Line into the Concordance tab,
// stopping a run, refusing a second one, and the print commands, on the
// real main window.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/xml/xml.h>

#include "core/examples.h"
#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "output/xmlappend.h"
#include "support/testenv.h"

namespace {

// Builders that write known citations: one per headword and text, with the
// headword as the key of the citation. Each run can raise the stop flag
// through the Stop button and try a second run meanwhile.
class FakeBuilders : public ConcordanceBuilders {
public:
    // Counts the runs that reached Fill. A button press that the window refuses leaves it
    // unchanged, and that is how the tests tell a refused run from a started one.
    int calls = 0;
    wxArrayString headwordsSeen;
    // Stays set until a test clears it, so a second run in the same test is stopped as well.
    bool pressStop = false;
    bool pressKwicDuringRun = false;

    // Writes two citations per headword, numbered text 1 and text 2, so one headword gives 2 and
    // the three words of the fixture vocabulary give 6. With pressStop set, the first headword's
    // text 1 is already in the document when the run ends, leaving the count at 1.
    void Fill(MyFrame& f, wxXmlDocument* doc, const wxArrayString& heads, bool index, bool kwic,
              int32_t& citations)
    {
        ++calls;
        for (const wxString& h : heads)
            headwordsSeen.Add(h);
        // Pressed from inside a run, before any citation is made. The window has to refuse it: an
        // accepted press would come back here with the flag still set and start yet another run.
        if (pressKwicDuringRun)
            tvltest::SendCommand(&f, tvlid::KwicButton, wxEVT_BUTTON);
        XmlAppender top(doc->GetRoot());
        for (size_t k = 0; k < heads.size(); ++k) {
            for (int text = 1; text <= 2; ++text) {
                f.SetProgressText(ProgressPanel::Concordance,
                                  wxString::Format("File %d/%d  %3.2f%%", text, 2, 50.0 * text));
                // Waits for the second text, so that the stop comes when the document already
                // holds one citation and the tests can see what becomes of a partial result.
                if (pressStop && text == 2) {
                    tvltest::SendCommand(&f, tvlid::ConcordanceStopButton, wxEVT_BUTTON);
                    // Lets waiting events be handled before stopRequested is read just below.
                    f.YieldToUser();
                }
                // Checked before the next node is allocated, so leaving here abandons no node that
                // has not yet been given to the document.
                if (f.stopRequested)
                    return;
                wxXmlNode* word = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
                word->AddAttribute("f", "2");
                word->AddAttribute("w", heads[k]);
                XmlAppender a(word);
                a.AppendText("theRef", wxString::Format(
                                           "<r><s>!</s><v>text%d</v></r><r><s>L</s><v>%d</v></r>",
                                           text, 10 + text));
                // An index entry carries its reference alone. A concordance adds the context: two
                // halves for KWIC, with the headword opening the right one, or a single line.
                if (!index) {
                    if (kwic) {
                        a.AppendText("leftc", "before the&nbsp;");
                        a.AppendText("rightc", "<B>" + heads[k] + "</B> after it");
                    } else {
                        a.AppendText("line", "a line with <B>" + heads[k] + "</B> in it");
                    }
                }
                // Hands the finished node to the document's root and counts it at once, so the
                // count matches the nodes even when a later stop cuts the run short.
                top.Append(word);
                ++citations;
            }
        }
    }
    // Receives no document, unlike the KWIC builder, and therefore writes into the window's
    // resultDocument, which must exist before the run is started.
    void lineConcordance(MyFrameCore& frame, const wxString&, const wxString&,
                         wxArrayString heads, Int64Array, bool, bool index, int32_t& citations,
                         bool) override
    {
        MyFrame& f = static_cast<MyFrame&>(frame);
        Fill(f, f.resultDocument, heads, index, false, citations);
    }
    // Writes into the document it is given, with the same citations as the line builder apart from
    // the form of the context.
    void kwicConcordance(MyFrameCore& frame, wxXmlDocument* doc, const wxString&,
                         const wxString&, wxArrayString heads, Int64Array, bool, bool index,
                         int32_t& citations, bool) override
    {
        Fill(static_cast<MyFrame&>(frame), doc, heads, index, true, citations);
    }
};

// Gives each test a fresh main window with its own configuration and the fake builders in place of
// the real ones. The window keeps a plain pointer to builders that live in the fixture, so it must
// be gone before the fixture's members are destroyed; TearDown sees to that.
class EndToEndTest : public ::testing::Test {
protected:
    // The order matters: the scoped configuration comes first, so that the store handed to the
    // application, and used while the window is made, is the test's own.
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        frame->concordanceBuilders = &builders;
        // The fixture project of two texts, opened as the Open command does.
        good = wxString(TVL_APP_TEST_DATA) + "/two.tvl";
        frame->baseFolder = TVL_APP_TEST_DATA;
    }
    // Undoes SetUp in reverse: the window goes first, then the application's pointer to the store,
    // and last the configuration it pointed to.
    void TearDown() override
    {
        if (frame) {
            // A forced close cannot be vetoed, but wxWidgets deletes a top-level window later,
            // from the event loop. The pumping gives it the chance to go while the configuration
            // still exists.
            frame->Close(true);
            tvltest::Pump(20);
        }
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    // Field 1 shows the project's path, 2 its title and 3 the summary of its counts.
    wxString StatusField(int n) { return frame->GetStatusBar()->GetStatusText(n); }
    // The text as rendered, without markup, so a headword in bold and the words after it are found
    // as one run, such as "beta after it".
    wxString PageText() { return frame->concordanceView->ToText(); }
    // Expects success, which OpenTvlProject also reports for names whose extension it does not
    // open.
    void Open(const wxString& path) { EXPECT_TRUE(frame->OpenTvlProject(path, "UTF8")); }
    // The run takes place inside this call, so tests read the labels and the page straight after
    // it.
    void Press(int id) { tvltest::SendCommand(frame, id, wxEVT_BUTTON); }
    // The private temporary folder's files whose names begin with a prefix.
    size_t TempFilesStartingWith(const wxString& prefix)
    {
        wxArrayString files;
        // Without wxDIR_DIRS the search stays in the folder itself and does not go down into
        // subfolders.
        wxDir::GetAllFiles(wxGetApp().TempFolder(), &files, prefix + "*", wxDIR_FILES);
        return files.size();
    }

    FakeBuilders builders;
    // The base class does the real work of reading the texts; tests that need true citations point
    // the window at this one instead.
    ConcordanceBuilders realBuilders;
    tvltest::TempDir dir;
    wxString good;
    MyFrame* frame = nullptr;
    // Held by pointer so that it can be made in SetUp and released in TearDown after the window,
    // not at the fixture's own construction and destruction.
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(EndToEndTest, OpeningAProjectShowsTitleSummaryAndEnablesTheWindow)
{
    Open(good);
    EXPECT_EQ(frame->GetTitle(), "Tarnvell 5.1 - [two.tvl]");
    EXPECT_EQ(StatusField(1), good);
    EXPECT_EQ(StatusField(2), "Two texts");
    EXPECT_EQ(StatusField(3), "2 files, 3 lines, 7 words, 3 word vocabulary");
    EXPECT_EQ(frame->referenceCodesText->GetValue(), "!L");
    // Each word is followed by a comma, the last one included.
    EXPECT_EQ(frame->vocabularyText->GetValue(), "3 words: alpha,beta,gamma,");
    EXPECT_TRUE(frame->mainPanel->IsEnabled());
    EXPECT_TRUE(frame->keyWordsButton->IsEnabled());
    // Entry 0 of the history is the file opened most recently.
    EXPECT_EQ(frame->fileHistory->GetHistoryFile(0), wxFileName(good).GetFullPath());
    // The reset of the opening.
    EXPECT_EQ(frame->concordanceTitle->GetLabel(), "Concordance: ");
    EXPECT_EQ(frame->cooccurrenceTitle->GetLabel(), "Cooccurrence:");
    for (wxSpinCtrl* s : {frame->leftContextSpin, frame->rightContextSpin,
                          frame->lowestPairFrequencySpin, frame->wordGapSpin})
        EXPECT_EQ(s->GetValue(), 4);
}

TEST_F(EndToEndTest, KwicOfATypedWordAndALineIndexAreShownInTheConcordanceTab)
{
    Open(good);
    frame->keyText->SetValue("beta");
    Press(tvlid::KwicButton);
    EXPECT_EQ(builders.calls, 1);
    EXPECT_EQ(frame->concordanceTitle->GetLabel(), "Kwic Concordance: ");
    EXPECT_EQ(frame->concordanceStatus->GetLabel(), " 1 key, 2 citations");
    // An ASSERT, because the next line goes through the pointer.
    ASSERT_NE(frame->resultDocument, nullptr);
    EXPECT_EQ(frame->resultDocument->GetRoot()->GetName(), "KwicConcordance");
    const wxString kwic = PageText();
    EXPECT_NE(kwic.find("before the"), wxString::npos) << kwic;
    EXPECT_NE(kwic.find("beta after it"), wxString::npos) << kwic;
    EXPECT_NE(kwic.find("text2"), wxString::npos) << kwic;
    EXPECT_FALSE(frame->concordanceStopButton->IsEnabled());
    EXPECT_FALSE(frame->concordanceGauge->IsShown());
    EXPECT_EQ(frame->KeysTableCount(), 1u);
    // The run must leave none of its working files in the private folder.
    EXPECT_EQ(TempFilesStartingWith("7tvl"), 0u);

    // The same term again adds no key; a line index of all words.
    Press(tvlid::KwicButton);
    EXPECT_EQ(frame->KeysTableCount(), 1u);
    frame->indexRadio->SetValue(true);
    frame->concordanceAllRadio->SetValue(true);
    Press(tvlid::LineButton);
    EXPECT_EQ(frame->concordanceTitle->GetLabel(), "Line Index: ");
    EXPECT_EQ(frame->resultDocument->GetRoot()->GetName(), "LineIndex");
    // Three vocabulary words, each cited in two texts by the fake builders, make the 6.
    EXPECT_EQ(frame->concordanceStatus->GetLabel(), " 3 keys, 6 referencies");
    const wxString index = PageText();
    for (const char* w : {"alpha", "beta", "gamma", "text1"})
        EXPECT_NE(index.find(w), wxString::npos) << w << "\n" << index;
}

// Both flags act in one run: the Kwic press comes first, on entering Fill, and the Stop press at
// the second text of the first headword.
TEST_F(EndToEndTest, StoppedRunShowsTheStopTextAndASecondRunIsRefused)
{
    Open(good);
    frame->keyText->SetValue("alpha gamma");
    builders.pressStop = true;
    builders.pressKwicDuringRun = true;
    Press(tvlid::LineButton);
    // The Kwic press during the run did not start a run of its own.
    EXPECT_EQ(builders.calls, 1);
    EXPECT_EQ(frame->concordanceProgressText->GetLabel(), "STOPPED by Request");
    EXPECT_EQ(frame->concordanceStatus->GetLabel(), "STOPPED by Request");
    EXPECT_FALSE(frame->concordanceGauge->IsShown());
    EXPECT_FALSE(frame->concordanceStopButton->IsEnabled());
    // One citation had been made before the stop, yet a stopped run shows no partial result.
    EXPECT_TRUE(PageText().empty());
    // The mark of a running run must be cleared on the stopped path too, or later runs would be
    // refused.
    EXPECT_FALSE(frame->RunInProgress());

    // Called directly, a stopped KWIC run empties the progress text.
    frame->concordanceStatus->SetLabel("kept");
    // pressStop is still set, so this run is stopped too. The status set to "kept" shows that the
    // run overwrites it, here with a single blank.
    frame->DoOnKwic();
    EXPECT_EQ(frame->concordanceProgressText->GetLabel(), "");
    EXPECT_EQ(frame->concordanceStatus->GetLabel(), " ");
}

TEST_F(EndToEndTest, AFileThatIsNoProjectLeavesTheProjectAndViewsAsTheyWere)
{
    Open(good);
    frame->keyText->SetValue("beta");
    Press(tvlid::KwicButton);
    const wxString page = PageText();
    const wxString title = frame->GetTitle();
    ASSERT_FALSE(page.empty());

    const wxString bad = dir.File("broken.tvl");
    tvltest::WriteFile(bad, "<tvl5><parameters>");
    // Starts as true, so that the false expected below can only come from the call.
    bool result = true;
    wxLogNull noParserLog; // the XML parser's own complaint goes to the log
    // Expects one message box and answers it with OK. The text given to Describe labels the
    // expectation in a failure report.
    wxTEST_DIALOG(result = frame->OpenTvlProject(bad, "UTF8"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe(bad + " was NOT read correctly"));
    EXPECT_FALSE(result);
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_EQ(frame->currentProject.title, "Two texts");
    EXPECT_EQ(frame->currentProject.vocabularyWords.size(), 3u);
    EXPECT_EQ(StatusField(3), "2 files, 3 lines, 7 words, 3 word vocabulary");
    EXPECT_EQ(PageText(), page);
    ASSERT_NE(frame->resultDocument, nullptr);
    EXPECT_EQ(frame->keyText->GetValue(), "beta");
    // A file that failed to load is not added to the history, which still holds the first project
    // alone.
    EXPECT_EQ(frame->fileHistory->GetCount(), 1u);

    // A version-4 file: its own message, then the loading's.
    const wxString old = dir.File("old.tvl");
    tvltest::WriteFile(old, "<tvl producedby=\"tvl4.0\"/>");
    // Answers every modal dialog from here to the end of the test and records the messages, whose
    // order is checked below.
    tvltest::AnswerAllModals answer(wxID_OK);
    EXPECT_FALSE(frame->OpenTvlProject(old, "UTF8"));
    ASSERT_EQ(answer.messages.size(), 2u);
    EXPECT_EQ(answer.messages[0], old + "\nShould be opened with TVL version 4");
    EXPECT_EQ(answer.messages[1], old + " was NOT read correctly: it is a project of version 4");
    EXPECT_EQ(PageText(), page);
}

TEST_F(EndToEndTest, OtherExtensionsOpenNothingButEnableTheWindow)
{
    const wxString title = frame->GetTitle();
    // None of these files is written first: the extension, or the lack of one, decides before any
    // content would matter.
    for (const char* name : {"package.zip", "notes.doc", "plain"}) {
        Open(dir.File(name));
        EXPECT_EQ(frame->GetTitle(), title) << name;
    }
    EXPECT_TRUE(frame->mainPanel->IsEnabled());
    EXPECT_EQ(frame->fileHistory->GetCount(), 0u);
}

// SetValue on a wxWidgets control sends no event, so each change is followed by the command that a
// user's click would have sent.
TEST_F(EndToEndTest, HeadwordSourceControlsKeepExactAndTheKeysTableLock)
{
    Open(good);
    frame->exactCheck->SetValue(true);
    tvltest::SendCommand(frame, tvlid::ExactCheck, wxEVT_CHECKBOX);
    frame->currentProject.capitalOptionMerge = true;
    frame->concordanceKeyWordsRadio->SetValue(true);
    tvltest::SendCommand(frame, tvlid::ConcordanceKeyWordsRadio, wxEVT_RADIOBUTTON);
    // Taking the headwords from the key words clears and disables the exact choice. Choosing the
    // prefix source afterwards brings back the ticked state from before, so the window has to
    // remember it.
    EXPECT_FALSE(frame->exactCheck->GetValue());
    EXPECT_FALSE(frame->exactCheck->IsEnabled());
    EXPECT_FALSE(frame->keyText->IsEnabled());
    frame->prefixRadio->SetValue(true);
    tvltest::SendCommand(frame, tvlid::PrefixRadio, wxEVT_RADIOBUTTON);
    EXPECT_TRUE(frame->exactCheck->GetValue());
    EXPECT_TRUE(frame->keysTableCheck->IsEnabled());

    frame->keysTableCheck->SetValue(true);
    tvltest::SendCommand(frame, tvlid::KeysTableCheck, wxEVT_CHECKBOX);
    // While the keys table is in use the suffix source is locked but the whole vocabulary can
    // still be chosen, and unticking the table undoes the lock.
    EXPECT_FALSE(frame->suffixRadio->IsEnabled());
    EXPECT_TRUE(frame->concordanceAllRadio->IsEnabled());
    EXPECT_TRUE(frame->keysTableLockButton->IsShown());
    frame->keysTableCheck->SetValue(false);
    tvltest::SendCommand(frame, tvlid::KeysTableCheck, wxEVT_CHECKBOX);
    EXPECT_TRUE(frame->suffixRadio->IsEnabled());
    EXPECT_FALSE(frame->keysTableLockButton->IsShown());

    // The title follows the radio button at once, with no run needed.
    tvltest::SendCommand(frame, tvlid::IndexRadio, wxEVT_RADIOBUTTON);
    EXPECT_EQ(frame->concordanceTitle->GetLabel(), "Index: ");
}

TEST_F(EndToEndTest, KeysTableRunsEveryEntryIntoOneDocument)
{
    Open(good);
    frame->AddKey("Keys", "word", "alpha");
    frame->AddKey("Keys", "prefix", "...");
    frame->AddKey("Keys", "word", "gamma");
    EXPECT_EQ(frame->keysTableLabel->GetLabel(), "3");
    frame->keysTableCheck->SetValue(true);
    Press(tvlid::KwicButton);
    // The prefix entry "..." causes no call of the builders. The two words give two citations
    // each, hence 4, while the status still counts all 3 entries.
    EXPECT_EQ(builders.calls, 2);
    EXPECT_EQ(frame->concordanceStatus->GetLabel(), " 3 Entries, 4 citations");
}

TEST_F(EndToEndTest, CopyAndCooccurrenceChecks)
{
    Open(good);
    tvltest::SendCommand(frame, tvlid::FindCooccurrencesButton, wxEVT_BUTTON);
    // Both fields are checked before answering, so two empty fields give both complaints in one
    // text.
    EXPECT_EQ(frame->cooccurrenceStatus->GetLabel(),
              "The first word is missing. The secord word is missing.");
    frame->firstWordText->SetValue("delta");
    frame->secondWordText->SetValue("beta");
    tvltest::SendCommand(frame, tvlid::FindCooccurrencesButton, wxEVT_BUTTON);
    // The fixture's vocabulary is alpha, beta and gamma, so the first word is refused although the
    // second is valid.
    EXPECT_EQ(frame->cooccurrenceStatus->GetLabel(), "delta is not a valid word.");
}

TEST_F(EndToEndTest, PreviewAndPrintLeaveNoPageBehind)
{
    tvltest::AnswerAllModals cancel;
    // Nothing to render: nothing shown, no page left.
    tvltest::SendCommand(frame, wxID_PREVIEW);
    tvltest::SendCommand(frame, wxID_PRINT);
    EXPECT_EQ(TempFilesStartingWith("12x"), 0u);
    EXPECT_EQ(TempFilesStartingWith("13x"), 0u);

    Open(good);
    // No message box is expected up to this point; the text of any that came up is reported as a
    // failure.
    for (const wxString& m : cancel.messages)
        ADD_FAILURE() << m.utf8_string();
    frame->keyText->SetValue("beta");
    Press(tvlid::KwicButton);
    tvltest::SendCommand(frame, wxID_PRINT); // the print dialog is cancelled
    EXPECT_EQ(TempFilesStartingWith("13x"), 0u);
    // Shows that the print dialog did come up, so the absence of a left-over page is not due to
    // printing never having started.
    EXPECT_FALSE(cancel.titles.empty());
    tvltest::SendCommand(frame, wxID_PREVIEW);
    EXPECT_EQ(TempFilesStartingWith("12x"), 0u);
    // Closes the preview window, if one was opened. Destroy on a top-level window only queues the
    // deletion, so the list can be walked meanwhile, and the pumping afterwards carries it out.
    for (wxWindow* w : wxTopLevelWindows)
        if (w != frame)
            w->Destroy();
    tvltest::Pump(20);
}

TEST_F(EndToEndTest, PageSetupAndTextMeasurementWithoutAPrinter)
{
    int32_t o, l, t, r, b, w, h;
    frame->GetPaperSize(o, l, t, r, b, w, h);
    // Orientation 1 is portrait and 2 landscape. The paper is A4, 210 by 297 mm, given here in
    // tenths of a millimetre.
    EXPECT_EQ(o, 1);
    EXPECT_EQ(w, TwipsFromTenthsMm(2100));
    EXPECT_EQ(h, TwipsFromTenthsMm(2970));
    frame->htmlPrinter->GetPageSetupData()->SetMarginTopLeft(wxPoint(10, 25));
    frame->htmlPrinter->GetPageSetupData()->GetPrintData().SetOrientation(wxLANDSCAPE);
    frame->htmlPrinter->GetPrintData()->SetOrientation(wxLANDSCAPE);
    frame->GetPaperSize(o, l, t, r, b, w, h);
    EXPECT_EQ(o, 2);
    // Margins are set in millimetres and returned in twips, 1440 to the inch, with the fraction
    // dropped: 10 / 25.4 * 1440 = 566.9 gives 566, and 25 mm gives 1417.3, so 1417.
    EXPECT_EQ(l, 566);
    EXPECT_EQ(t, 1417);
    // In landscape the long side becomes the width.
    EXPECT_EQ(w, TwipsFromTenthsMm(2970));

    FontDesc font;
    font.faceName = "DejaVu Sans Mono";
    const TextExtent wide = frame->textSizeInPixels(font, "MMMMMMMMMM");
    const TextExtent narrow = frame->textSizeInPixels(font, "MMMMM");
    EXPECT_GT(narrow.width, 0);
    EXPECT_GT(narrow.height, 0);
    // In a fixed-width font ten letters take twice the width of five; the tolerance of 2 pixels
    // allows for rounding.
    EXPECT_NEAR(wide.width, 2 * narrow.width, 2);
}

TEST_F(EndToEndTest, RealBuildersOverTheFixtureTexts)
{
    Open(good);
    frame->concordanceBuilders = &realBuilders;
    frame->keyText->SetValue("beta");
    frame->wordRadio->SetValue(true);
    Press(tvlid::KwicButton);
    // The texts hold beta three times among their 7 words, against the two citations the fake
    // builders would have given.
    EXPECT_EQ(frame->concordanceStatus->GetLabel(), " 1 key, 3 citations");
    const wxString kwic = PageText();
    EXPECT_NE(kwic.find("gamma"), wxString::npos) << kwic;
    EXPECT_NE(kwic.find("beta"), wxString::npos) << kwic;

    frame->indexRadio->SetValue(true);
    frame->concordanceAllRadio->SetValue(true);
    Press(tvlid::LineButton);
    EXPECT_EQ(frame->resultDocument->GetRoot()->GetName(), "LineIndex");
    EXPECT_TRUE(frame->concordanceStatus->GetLabel().StartsWith(" 3 keys, "))
        << frame->concordanceStatus->GetLabel();
    EXPECT_TRUE(frame->concordanceStatus->GetLabel().EndsWith(" referencies"));
    const wxString index = PageText();
    for (const char* w : {"alpha", "beta", "gamma"})
        EXPECT_NE(index.find(w), wxString::npos) << w << "\n" << index;
}

// The whole vocabulary of a project that keeps capitals apart: every running
// word is cited, capitalised ones included (the shipped Latin example has
// sixteen of them).
TEST_F(EndToEndTest, WholeVocabularyCitesEveryRunningWord)
{
    ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(),
                               nullptr));
    const wxString latin = dir.Path() + "/Latin/caesar-la.tvl";
    frame->baseFolder = wxFileName(latin).GetPath();
    Open(latin);
    // The test rests on capitals being kept apart, so it ends here if the example project merges
    // them.
    ASSERT_FALSE(frame->currentProject.capitalOptionMerge);
    frame->concordanceBuilders = &realBuilders;
    frame->concordanceAllRadio->SetValue(true);
    Press(tvlid::KwicButton);
    const project& p = frame->currentProject;
    // Keys must equal the vocabulary and citations the running words; a single word form left out
    // of the run would lower the second number.
    EXPECT_EQ(frame->concordanceStatus->GetLabel(),
              wxString::Format(" %lld keys, %lld citations", static_cast<long long>(p.vocabCount),
                               static_cast<long long>(p.wordCount)));
    EXPECT_NE(PageText().find("Belgae"), wxString::npos);
}

// Discover Collocations over the fixture texts (alpha beta / gamma beta
// alpha / beta gamma), then Find Co-occurrences of two of its words.
TEST_F(EndToEndTest, CollocationsAndCooccurrencesAreShownInTheirTabs)
{
    Open(good);
    frame->leftContextSpin->SetValue(1);
    frame->rightContextSpin->SetValue(1);
    // The four pairs occur three times each, so a limit of 2 admits them all and the later limit
    // of 4 admits none.
    frame->lowestPairFrequencySpin->SetValue(2);
    Press(tvlid::DiscoverCollocationsButton);
    // alpha>beta, beta>alpha, beta>gamma and gamma>beta, three times each.
    EXPECT_EQ(frame->collocationsStatus->GetLabel(), "4 results");
    const wxString page = frame->collocationsView->ToText();
    EXPECT_NE(page.find("beta"), wxString::npos) << page;
    EXPECT_FALSE(frame->collocationsStopButton->IsEnabled());
    EXPECT_TRUE(frame->contextBox->IsEnabled());
    // The position file outlives the run on purpose, as the next press reuses it: the count stays
    // at 1 instead of growing to 2.
    EXPECT_EQ(TempFilesStartingWith("7tvl"), 1u);
    // A new lowest pair frequency only makes the document again.
    frame->lowestPairFrequencySpin->SetValue(4);
    Press(tvlid::DiscoverCollocationsButton);
    EXPECT_EQ(frame->collocationsStatus->GetLabel(),
              "No Results - reduce the 'Lowest Pair Frequency' value?");
    EXPECT_EQ(TempFilesStartingWith("7tvl"), 1u);

    frame->firstWordText->SetValue("beta");
    frame->secondWordText->SetValue("alpha");
    Press(tvlid::FindCooccurrencesButton);
    EXPECT_EQ(frame->cooccurrenceStatus->GetLabel(), " 2 citations");
    EXPECT_NE(frame->cooccurrenceView->ToText().find("alpha"), wxString::npos);
    EXPECT_TRUE(frame->cooccurrenceBox->IsEnabled());

    // A new project forgets the position file.
    Open(good);
    EXPECT_EQ(TempFilesStartingWith("7tvl"), 0u);
}

// A result of more rows than a page: the view shows the first page with
// links to the others, a link shows its page, and the whole document is
// made when a reader asks for it.
TEST_F(EndToEndTest, LargeResultIsShownAPageAtATime)
{
    // Two full pages and a third with 5 rows, so the last page is a short one.
    const size_t rows = MyFrameCore::kResultPageRows * 2 + 5;
    std::string text;
    for (size_t k = 0; k < rows; ++k)
        text += "alpha beta " + std::to_string(k) + "\n";
    const wxString path = dir.File("many.txt");
    ASSERT_TRUE(tvltest::WriteFile(path, text));
    Open(good);
    project& p = frame->currentProject;
    // Replaces the project's texts in memory only. The two lists run in parallel and urlCount must
    // agree with their length.
    p.urlList.Clear();
    p.urlEncodings.Clear();
    p.urlList.Add(path);
    p.urlEncodings.Add("UTF8");
    p.urlCount = 1;
    frame->concordanceBuilders = &realBuilders;
    frame->keyText->SetValue("beta");
    frame->wordRadio->SetValue(true);
    Press(tvlid::KwicButton);
    EXPECT_EQ(frame->concordanceStatus->GetLabel(),
              wxString::Format(" 1 key, %zu citations", rows));
    wxString page = PageText();
    const size_t perPage = MyFrameCore::kResultPageRows;
    EXPECT_NE(page.find(wxString::Format("Citations 1 to %zu of %zu", perPage, rows)),
              wxString::npos)
        << page.Left(300);
    // This number lies in the middle of the second page, so it must be missing from the first and,
    // further down, from the third.
    EXPECT_EQ(page.find(wxString::Format("beta %zu", perPage + perPage / 2)), wxString::npos);

    // The link to the last page, as the view sends it.
    wxHtmlLinkInfo info(wxString::Format("%s%d", MyFrameCore::kResultPageLink, 2));
    // Pages in links count from 0, so 2 is the third and last.
    wxHtmlLinkEvent click(frame->concordanceView->GetId(), info);
    click.SetEventObject(frame->concordanceView);
    frame->concordanceView->GetEventHandler()->ProcessEvent(click);
    page = PageText();
    EXPECT_NE(page.find(wxString::Format("Citations %zu to %zu of %zu", 2 * perPage + 1, rows,
                                         rows)),
              wxString::npos)
        << page.Left(300);
    // The numbers in the text start at 0, so the last row carries rows - 1.
    EXPECT_NE(page.find(wxString::Format("beta %zu", rows - 1)), wxString::npos);
    EXPECT_EQ(page.find(wxString::Format("beta %zu", perPage + perPage / 2)), wxString::npos);

    // Every citation's nodes when the whole document is read.
    wxXmlDocument* doc = frame->ResultDocument();
    ASSERT_NE(doc, nullptr);
    size_t refs = 0;
    // Each word node may hold several references, so the references are counted rather than the
    // words.
    for (wxXmlNode* w = doc->GetRoot()->GetChildren(); w; w = w->GetNext())
        for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
            refs += c->GetName() == "theRef";
    EXPECT_EQ(refs, rows);
    // Once the whole document has been made, no compact result belongs to it any more.
    EXPECT_EQ(frame->CompactResultOf(doc), nullptr);
}
