// Save, Preview and Print on every result tab of the real main window, over
// the shipped Greek example: every format saved through the file chooser,
// every page previewed, every print caught at the print dialog.
#include "support/guitest.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "app/ids.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "core/examples.h"
#include "output/xmlappend.h"
#include "support/testenv.h"

namespace {

// Answers the save dialog once with a set path (with the filter `filter`
// chosen, when set), then with the paths of `then` and then Cancel, and
// remembers what it was asked.
class PathChooser : public FileChooser {
public:
    wxString path;
    std::vector<wxString> then;
    int filter = -1;
    int calls = 0;
    wxString folder, wildcard, nameProposed;
    long style = 0;
    wxString Choose(wxWindow*, const wxString& f, const wxString& w, long s) override
    {
        ++calls;
        folder = f;
        wildcard = w;
        style = s;
        nameProposed = defaultName;
        if (filter >= 0)
            filterIndex = filter;
        const wxString answer = path;
        path.clear();
        if (!then.empty()) {
            path = then.front();
            then.erase(then.begin());
        }
        return answer;
    }
};

class SavePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config.reset(new tvltest::ScopedConfig);
        wxGetApp().configStore = wxConfigBase::Get();
        frame = wxGetApp().CreateMainWindow();
        frame->fileChooser = &chooser;
        ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(),
                                   nullptr));
        const wxString greek = dir.Path() + "/Greek/john-grc.tvl";
        frame->baseFolder = wxFileName(greek).GetPath();
        ASSERT_TRUE(frame->OpenTvlProject(greek, "UTF8"));
    }
    void TearDown() override
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (w != frame)
                w->Destroy();
        tvltest::Pump(20);
        frame->Close(true);
        tvltest::Pump(20);
        wxGetApp().configStore = nullptr;
        m_config.reset();
    }
    void Press(int id) { tvltest::SendCommand(frame, id, wxEVT_BUTTON); }

    // A result on every tab: the real Kwic, Word List and Statistics runs;
    // condensed collocations and a co-occurrence result put in their places.
    void FillEveryTab()
    {
        frame->keyText->SetValue(wxString::FromUTF8("\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82"));
        Press(tvlid::KwicButton);
        ASSERT_TRUE(frame->resultDocument && frame->resultDocument->GetRoot());
        Press(tvlid::WordListButton);
        ASSERT_TRUE(frame->wordListDocument);
        Press(tvlid::StatisticsButton);
        ASSERT_TRUE(frame->statisticsDocument);

        auto* pairs = new wxXmlDocument;
        pairs->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicCollocationsCondensed"));
        wxXmlNode* row = new wxXmlNode(wxXML_ELEMENT_NODE, "row");
        XmlAppender a(row);
        a.AppendText("pairfreq", "6");
        a.AppendText("vocabwordcollocate", wxString::FromUTF8("\xe1\xbd\x81"));
        a.AppendText("vocabfreqcollocate", "4");
        a.AppendText("vocabwordnode", wxString::FromUTF8("\xce\xba\xce\xb1\xe1\xbd\xb6"));
        a.AppendText("vocabfreqnode", "5");
        pairs->GetRoot()->AddChild(row);
        delete frame->collocationsDocument;
        frame->collocationsDocument = pairs;
        delete frame->cooccurrenceDocument;
        frame->cooccurrenceDocument = new wxXmlDocument(*frame->ResultDocument());
    }
    size_t TempFilesStartingWith(const wxString& prefix)
    {
        wxArrayString files;
        wxDir::GetAllFiles(wxGetApp().TempFolder(), &files, prefix + "*", wxDIR_FILES);
        return files.size();
    }

    tvltest::TempDir dir;
    PathChooser chooser;
    MyFrame* frame = nullptr;
    std::unique_ptr<tvltest::ScopedConfig> m_config;
};

} // namespace

TEST_F(SavePrintTest, SaveWritesEveryTabInEveryFormat)
{
    // Nothing run yet: no file is offered.
    frame->resultsNotebook->SetSelection(0);
    tvltest::SendCommand(frame, wxID_SAVE);
    EXPECT_EQ(chooser.calls, 0);

    FillEveryTab();
    // What each saved file holds: `plain` in the text file, `markup` in
    // the HTML and XML files.
    const char* const greek = "\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82";
    struct Place {
        int tab, page;
        const char* name;
        const char* plain;
        const char* markup;
    } places[] = {{0, -1, "concordance", greek, "&#x3bb;&#x3cc;"},
                  {1, -1, "wordlist", greek, "&#x3bb;&#x3cc;"},
                  {2, 0, "profile", "Word", "Word"},
                  {2, 1, "project", "Yule", "Yule"},
                  {2, 2, "letters", "LETTERS", "LETTERS"},
                  {3, -1, "collocations", "Pair Frequency", "&#x3ba;&#x3b1;"},
                  {4, -1, "cooccurrence", greek, "&#x3bb;&#x3cc;"}};
    for (const Place& p : places) {
        frame->resultsNotebook->SetSelection(p.tab);
        if (p.page >= 0)
            frame->statisticsNotebook->SetSelection(p.page);
        for (const char* ext : {"htm", "rtf", "txt", "xml"}) {
            SCOPED_TRACE(wxString::Format("%s.%s", p.name, ext).utf8_string());
            chooser.path = dir.File(wxString::Format("%s.%s", p.name, ext));
            const int before = chooser.calls;
            tvltest::AnswerAllModals answer(wxID_OK);
            tvltest::SendCommand(frame, wxID_SAVE);
            const wxString path = dir.File(wxString::Format("%s.%s", p.name, ext));
            if (p.tab == 2 && wxString(ext) == "xml") {
                // Statistics have no XML form: said so, and the dialog is
                // offered again with the name (Cancel there).
                EXPECT_EQ(chooser.calls, before + 2);
                EXPECT_EQ(chooser.nameProposed, wxString(p.name) + ".xml");
                EXPECT_FALSE(wxFileExists(path));
                ASSERT_EQ(answer.messages.size(), 1u);
                EXPECT_EQ(answer.messages[0], "File extension xml not allowed");
                continue;
            }
            EXPECT_EQ(chooser.calls, before + 1);
            EXPECT_TRUE(answer.messages.empty()) << answer.messages[0].utf8_string();
            ASSERT_TRUE(wxFileExists(path));
            const std::string bytes = tvltest::ReadFile(path);
            if (wxString(ext) == "rtf") {
                EXPECT_EQ(bytes.substr(0, 6), "{\\rtf1");
                EXPECT_EQ(bytes.find_first_of("\x80\xff"), std::string::npos) << "7-bit RTF";
            } else if (wxString(ext) == "txt") {
                EXPECT_NE(bytes.find(p.plain), std::string::npos) << bytes;
            } else {
                EXPECT_NE(bytes.find(p.markup), std::string::npos) << bytes;
            }
            if (wxString(ext) == "xml") {
                wxXmlDocument parsed;
                EXPECT_TRUE(parsed.Load(path));
            }
        }
    }
    // The dialog offered the filters in the project's folder, empty named,
    // asking before it overwrites; no trial page is left behind.
    EXPECT_EQ(chooser.folder, frame->baseFolder);
    EXPECT_EQ(chooser.wildcard, "Rtf files (*.rtf)|*.rtf|Html files (*.htm)|*.htm|Text files "
                                "(*.txt)|*.txt|XML files (*.xml)|*.xml");
    EXPECT_TRUE(chooser.style & wxFD_SAVE);
    EXPECT_TRUE(chooser.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(chooser.nameProposed.empty());
    EXPECT_EQ(TempFilesStartingWith("11tvl"), 0u);

    // Cancel in the dialog writes nothing.
    chooser.path.clear();
    frame->resultsNotebook->SetSelection(0);
    tvltest::SendCommand(frame, wxID_SAVE);
    EXPECT_EQ(TempFilesStartingWith("11tvl"), 0u);
}

TEST_F(SavePrintTest, HtmlNamesNamesWithoutExtensionAndRefusedNames)
{
    FillEveryTab();
    const wxString base = "Rtf files (*.rtf)|*.rtf|Html files (*.htm)|*.htm|Text files "
                          "(*.txt)|*.txt";
    struct Case {
        int tab, page;
        const char* typed; // the name typed in the dialog
        int filter;        // the filter chosen there
        const char* written;
    } cases[] = {
        // ".html" is the page on every tab.
        {0, -1, "c.html", 0, "c.html"},
        {1, -1, "w.html", 0, "w.html"},
        {2, 0, "s.HTML", 0, "s.HTML"},
        {3, -1, "l.html", 2, "l.html"},
        {4, -1, "o.html", 0, "o.html"},
        // No extension: the chosen filter's.
        {0, -1, "plain", 1, "plain.htm"},
        {0, -1, "data", 3, "data.xml"},
        {1, -1, "list", 2, "list.txt"},
        {2, 1, "project", 0, "project.rtf"},
        {3, -1, "dotted.", 1, "dotted.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frame->resultsNotebook->SetSelection(c.tab);
        if (c.page >= 0)
            frame->statisticsNotebook->SetSelection(c.page);
        chooser.path = dir.File(c.typed);
        chooser.filter = c.filter;
        tvltest::AnswerAllModals answer(wxID_OK);
        tvltest::SendCommand(frame, wxID_SAVE);
        EXPECT_TRUE(answer.messages.empty()) << answer.messages[0].utf8_string();
        const std::string bytes = tvltest::ReadFile(dir.File(c.written));
        const wxString ext = wxFileName(c.written).GetExt().Lower();
        if (ext.StartsWith("htm"))
            EXPECT_EQ(wxString(bytes.substr(0, 15)).Lower(), "<!doctype html>");
        else if (ext == "rtf")
            EXPECT_EQ(bytes.substr(0, 6), "{\\rtf1");
        else
            EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(chooser.wildcard, c.tab == 2 ? base : base + "|XML files (*.xml)|*.xml");
    }

    // A name the tab refuses is said why and offered again, in its folder;
    // the second answer is written.
    frame->resultsNotebook->SetSelection(0);
    wxFileName::Mkdir(dir.File("sub"), 0700);
    chooser.path = dir.File("sub/result.doc");
    chooser.then = {dir.File("sub/result.rtf")};
    chooser.filter = -1;
    const int before = chooser.calls;
    {
        tvltest::AnswerAllModals answer(wxID_OK);
        tvltest::SendCommand(frame, wxID_SAVE);
        ASSERT_EQ(answer.messages.size(), 1u);
        EXPECT_EQ(answer.messages[0], "File extension doc not allowed");
    }
    EXPECT_EQ(chooser.calls, before + 2);
    EXPECT_EQ(chooser.nameProposed, "result.doc");
    EXPECT_EQ(chooser.folder, dir.File("sub"));
    EXPECT_FALSE(wxFileExists(dir.File("sub/result.doc")));
    EXPECT_EQ(tvltest::ReadFile(dir.File("sub/result.rtf")).substr(0, 6), "{\\rtf1");

    // A name completed with the filter's extension that names a file asks
    // first; No offers the dialog again and keeps the file.
    tvltest::WriteFile(dir.File("kept.txt"), "mine");
    chooser.path = dir.File("kept");
    chooser.filter = 2;
    {
        tvltest::AnswerAllModals answer(wxID_NO);
        tvltest::SendCommand(frame, wxID_SAVE);
        ASSERT_EQ(answer.messages.size(), 1u);
        EXPECT_TRUE(answer.messages[0].Contains(dir.File("kept.txt")));
    }
    EXPECT_EQ(chooser.nameProposed, "kept.txt");
    EXPECT_EQ(tvltest::ReadFile(dir.File("kept.txt")), "mine");
}

TEST_F(SavePrintTest, PreviewAndPrintEveryTab)
{
    FillEveryTab();
    struct Place {
        int tab, page;
    } places[] = {{0, -1}, {1, -1}, {2, 0}, {2, 1}, {2, 2}, {3, -1}, {4, -1}};
    for (const Place& p : places) {
        SCOPED_TRACE(wxString::Format("tab %d page %d", p.tab, p.page).utf8_string());
        frame->resultsNotebook->SetSelection(p.tab);
        if (p.page >= 0)
            frame->statisticsNotebook->SetSelection(p.page);
        tvltest::SendCommand(frame, wxID_PREVIEW);
        wxPreviewFrame* preview = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* pf = dynamic_cast<wxPreviewFrame*>(w))
                preview = pf;
        ASSERT_TRUE(preview);
        EXPECT_TRUE(preview->IsShown());
        preview->Destroy();
        tvltest::Pump(10);

        // Printing reaches the print dialog, which the hook answers.
        tvltest::AnswerAllModals cancel;
        tvltest::SendCommand(frame, wxID_PRINT);
        EXPECT_EQ(cancel.titles.size(), 1u);
        EXPECT_EQ(TempFilesStartingWith("12x"), 0u);
        EXPECT_EQ(TempFilesStartingWith("13x"), 0u);
    }
}
