// Tools > Build Website on the real main window: the line concordance it
// runs first, the builder dialog's checks and its OK.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/textctrl.h>
#include <wx/button.h>
#include <wx/xml/xml.h>

#include <functional>

#include "core/examples.h"
#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "support/testenv.h"
#include "website/websitebuilder.h"

namespace {

// Works the builder when it is shown and answers the message boxes shown
// meanwhile (Yes to questions), keeping their texts.
class BuilderWorker : public wxModalDialogHook {
public:
    explicit BuilderWorker(std::function<void(WebsiteBuilder&)> work) : m_work(std::move(work))
    {
        Register();
    }
    ~BuilderWorker() override { Unregister(); }
    int shown = 0;
    wxArrayString messages, questions;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* b = dynamic_cast<WebsiteBuilder*>(dialog)) {
            ++shown;
            EXPECT_EQ(b->GetTitle(), "Website Builder");
            b->InitDialog(); // as showing it would
            m_work(*b);
            return wxID_CANCEL;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            if (box->GetMessageDialogStyle() & wxYES_NO) {
                questions.Add(box->GetMessage());
                return wxID_YES;
            }
            messages.Add(box->GetMessage());
            return wxID_OK;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(WebsiteBuilder&)> m_work;
};

class BuildWebsiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(),
                                   nullptr));
        const wxString english = dir.Path() + "/English/genesis-en.tvl";
        frame->baseFolder = wxFileName(english).GetPath();
        ASSERT_TRUE(frame->OpenTvlProject(english, "UTF8"));
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            tvltest::Pump(20);
        }
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    static void Ok(WebsiteBuilder& d) { tvltest::SendCommand(&d, wxID_OK, wxEVT_BUTTON); }
    static void Root(WebsiteBuilder& d, const wxString& root)
    {
        d.webRootText->SetValue(root); // the text event cleans it and refreshes the note
    }

    tvltest::TempDir dir;
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(BuildWebsiteTest, FirstRunMakesTheConcordanceThenTheSite)
{
    const wxString folder = frame->baseFolder;
    const wxString codes = frame->referenceCodesText->GetValue();
    BuilderWorker worker([&](WebsiteBuilder& d) {
        EXPECT_EQ(d.directoryPicker->GetPath(), folder);
        EXPECT_EQ(d.webRootText->GetValue(), "web");
        EXPECT_EQ(d.siteTitleText->GetValue(), "Sample website");
        EXPECT_TRUE(d.okButton->IsEnabled());
        EXPECT_EQ(d.noteText->GetValue(), "");
        // Refused roots disable OK and say why; a good one enables it again.
        Root(d, "..");
        EXPECT_EQ(d.webRootText->GetValue(), ".");
        EXPECT_FALSE(d.okButton->IsEnabled());
        EXPECT_FALSE(d.noteText->GetValue().empty());
        Root(d, "a/b");
        EXPECT_FALSE(d.okButton->IsEnabled());
        Root(d, "");
        EXPECT_EQ(d.webRootText->GetValue(), "web");
        EXPECT_TRUE(d.okButton->IsEnabled());
        Ok(d);
        EXPECT_FALSE(d.Exporting());
    });
    tvltest::SendCommand(frame, tvlid::ToolsBuildWebsite);
    ASSERT_EQ(worker.shown, 1);
    ASSERT_GE(worker.messages.size(), 1u);
    EXPECT_EQ(worker.messages[0], "A Line concordance is needed before a web site can be generated");
    // The run took the text's number and the line in front of the codes in
    // a copy of its own: the box keeps what the user set.
    EXPECT_EQ(frame->referenceCodesText->GetValue(), codes);
    EXPECT_EQ(frame->referenceCodes, "~#" + codes);
    ASSERT_TRUE(frame->resultDocument);
    EXPECT_EQ(frame->resultDocument->GetRoot()->GetName(), "LineConcordance");
    EXPECT_TRUE(frame->ResultDocument()->GetRoot()->GetChildren());
    EXPECT_TRUE(wxFileName::FileExists(folder + "/web/index.html"));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/web/texts/genesis-en.0.html"));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/web/citations/1.html"));
    EXPECT_EQ(worker.messages.size(), 1u) << worker.messages[worker.messages.size() - 1];
    EXPECT_FALSE(frame->runInProgress);

    // Again: the concordance is run again without a word, the earlier site
    // is named in the note and replaced after a question; the codes are
    // not prefixed twice.
    tvltest::WriteFile(folder + "/web/stale.html", "old");
    wxString note, opened;
    frame->openWebPage = [&](const wxString& address) { opened = address; };
    BuilderWorker again([&](WebsiteBuilder& d) {
        note = d.noteText->GetValue();
        EXPECT_TRUE(d.replaceTarget);
        d.showWebsiteCheck->SetValue(true);
        Ok(d);
    });
    tvltest::SendCommand(frame, tvlid::ToolsBuildWebsite);
    ASSERT_EQ(again.shown, 1);
    EXPECT_TRUE(again.messages.empty()) << again.messages[0];
    EXPECT_EQ(note, "This subdirectory 'web', and its contents will be deleted");
    EXPECT_EQ(again.questions.size(), 1u);
    EXPECT_FALSE(wxFileName::FileExists(folder + "/web/stale.html"));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/web/index.html"));
    EXPECT_EQ(frame->referenceCodesText->GetValue(), codes);
    EXPECT_EQ(opened, wxFileName::FileNameToURL(wxFileName(folder + "/web/index.html")));
    frame->openWebPage = nullptr;

    // The next concordance runs with the user's codes.
    tvltest::SendCommand(frame, tvlid::LineButton, wxEVT_BUTTON);
    EXPECT_EQ(frame->referenceCodes, codes);
}

TEST_F(BuildWebsiteTest, OtherFoldersAreLeftAlone)
{
    const wxString folder = frame->baseFolder;
    wxFileName::Mkdir(folder + "/mine", 0700);
    tvltest::WriteFile(folder + "/mine/notes.txt", "keep");
    bool enabled = true;
    wxString note;
    BuilderWorker worker([&](WebsiteBuilder& d) {
        Root(d, "mine");
        enabled = d.okButton->IsEnabled();
        note = d.noteText->GetValue();
        Ok(d); // even sent past the disabled button, nothing is removed
    });
    tvltest::SendCommand(frame, tvlid::ToolsBuildWebsite);
    ASSERT_EQ(worker.shown, 1);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(note.StartsWith("This subdirectory 'mine', holds files")) << note;
    ASSERT_FALSE(worker.messages.empty());
    EXPECT_TRUE(worker.messages.Last().StartsWith("please delete the website " + folder + "/mine"));
    EXPECT_EQ(tvltest::ReadFile(folder + "/mine/notes.txt"), "keep");
    EXPECT_TRUE(worker.questions.empty());
}

TEST_F(BuildWebsiteTest, OnlyFromALineConcordance)
{
    delete frame->resultDocument;
    frame->resultDocument = new wxXmlDocument;
    frame->resultDocument->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance"));
    BuilderWorker worker([](WebsiteBuilder&) {});
    tvltest::SendCommand(frame, tvlid::ToolsBuildWebsite);
    EXPECT_EQ(worker.shown, 0);
    ASSERT_EQ(worker.messages.size(), 1u);
    EXPECT_EQ(worker.messages[0], "Only Line Concordances are allowed for a website");
    EXPECT_EQ(frame->resultDocument->GetRoot()->GetName(), "KwicConcordance");
}
