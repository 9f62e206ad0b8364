// The save dispatcher: which writer each tab and extension reaches, and
// which extensions it refuses.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "outputfixture.h"

using namespace outtest;

namespace {

// The window's choices as the dispatcher reads them.
class Choices : public ResultViewHost {
public:
    // Tabs run from 0 to 4: concordance, word list, statistics, collocations, co-occurrence. On
    // the statistics tab, page 0 is the profile, 1 the project and 2 the letter frequencies.
    int tab = 0, statisticsPage = 0, style = 0;
    bool gapEquals = false;
    int SelectedResultTab() override { return tab; }
    int SelectedStatisticsPage() override { return statisticsPage; }
    wxString WordListLayout() override { return "One Column"; }
    bool WordListFrequencies() override { return true; }
    int CollocationStyle() override { return style; }
    bool WordGapEquals() override { return gapEquals; }
    int LowestPairFrequency() override { return 0; }
};

// A frame with one tiny document for each tab. The documents hold different words, so the start of
// a saved text file tells which of them the dispatcher passed to the writer.
struct DispatchFrame {
    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    FixedMeasurer measurer;
    Choices choices;
    // Declared after host, whose address it takes when it is constructed.
    MyFrameCore frame{&host};
    // The fixture owns these and the frame gets plain pointers to them. Being declared after frame
    // they are destroyed before it, which is why the destructor clears the frame's pointers first.
    std::unique_ptr<wxXmlDocument> kwic, wordlist, statistics, pairs, cooccurrence;

    DispatchFrame()
    {
        frame.textMeasurer = &measurer;
        frame.resultViewHost = &choices;
        frame.referencesFont.faceName = "Courier New";
        frame.currentProject.font = std::make_shared<FontDesc>();
        frame.currentProject.font->faceName = "Gentium Plus";
        frame.workingOptions.Bold = false;
        // A reference into the application core's config and not a copy. The values are set for
        // each fixture, so the expected files do not depend on what an earlier test left there.
        tvlCONFIG& c = GetAppCore().config;
        c.CitRefs = true;
        c.OccFreq = false;

        DocBuilder k("KwicConcordance");
        k.Word("kwicword", "1").Kwic(Ref({{'L', "1"}}), "left ", "<B>kwicword</B>");
        // The builder goes away at the end of the constructor, so the document is moved out of it
        // to outlive the builder.
        kwic = std::move(k.doc);
        DocBuilder w("wordlist");
        // These four elements stand ahead of the w entries in a word list. They stay empty here,
        // and the entry after them still becomes the first line of the text form: f="3" and
        // "listword" give "3 listword".
        for (const char* lead : {"count", "maxfreq", "maxwidth", "maxcount"})
            w.doc->GetRoot()->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, lead));
        wxXmlNode* entry = new wxXmlNode(wxXML_ELEMENT_NODE, "w");
        entry->AddAttribute("f", "3");
        entry->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), "listword"));
        w.doc->GetRoot()->AddChild(entry);
        wordlist = std::move(w.doc);
        DocBuilder s("statistics");
        // One line under each part lets the text rows tell the pages apart: page 0 must start with
        // "profile line" and page 1 with "project line".
        for (const char* part : {"profile", "project"}) {
            wxXmlNode* p = new wxXmlNode(wxXML_ELEMENT_NODE, part);
            XmlAppender(p).AppendText("line", wxString(part) + " line");
            s.doc->GetRoot()->AddChild(p);
        }
        statistics = std::move(s.doc);
        DocBuilder c2("KwicCollocationsCondensed");
        c2.Pair("4", "node", "5", "collocate", "2");
        pairs = std::move(c2.doc);
        DocBuilder o("KwicConcordance");
        // The headword carries its gap as the middle word. The plain text save keeps "first 3
        // second" as it stands, while the print form in the second test rewrites it.
        o.Word("first 3 second", "1").Kwic(Ref({{'L', "2"}}), "l ", "<B>first</B> x second");
        cooccurrence = std::move(o.doc);
        frame.resultDocument = kwic.get();
        frame.wordListDocument = wordlist.get();
        frame.statisticsDocument = statistics.get();
        frame.collocationsDocument = pairs.get();
        frame.cooccurrenceDocument = cooccurrence.get();
    }
    ~DispatchFrame()
    {
        // The documents belong to the fixture.
        frame.resultDocument = frame.wordListDocument = frame.statisticsDocument =
            frame.collocationsDocument = frame.cooccurrenceDocument = nullptr;
    }
};

} // namespace

TEST(SaveDispatcher, EveryTabAndExtensionReachesItsWriterOrIsRefused)
{
    // What the file starts with tells the writer; "!" marks a refusal,
    // with the message that follows it.
    struct Row {
        int tab, page;
        // The case of the extension matters on some tabs: HTM is refused on tab 0 but written on
        // tabs 1 and 2. A name without an extension and one ending in a dot both count as an empty
        // extension, which leaves two spaces in the message.
        const char* name;
        const char* starts;
    } rows[] = {
        {0, 0, "a.htm", "<!doctype html>\n<html>\n<head>\n"},
        {0, 0, "a.rtf", "{\\rtf1\\ansi"},
        {0, 0, "a.txt", "kwicword\n1left <B>"},
        {0, 0, "a.xml", "<kwicconcordance>\n"},
        {0, 0, "a.HTM", "!File extension HTM not allowed"},
        {0, 0, "a.Rtf", "!File extension Rtf not allowed"},
        // ".html" is the page, as ".htm" is.
        {0, 0, "a.html", "<!doctype html>\n<html>\n<head>\n"},
        {0, 0, "a.HTML", "!File extension HTML not allowed"},
        {0, 0, "noextension", "!File extension  not allowed"},
        {1, 0, "a.HTM", "<!DOCTYPE html>\n<HTML>\n<HEAD>\n<meta name=\"color-scheme\" "
                        "content=\"light dark\">\n<TITLE>TVL5 wordlist"},
        {1, 0, "a.RTF", "{\\rtf1\\ansi"},
        {1, 0, "a.txt", "3 listword\n"},
        {1, 0, "a.Xml", "<wordlist>\n"},
        {1, 0, "a.Html", "<!DOCTYPE html>\n<HTML>\n<HEAD>\n"},
        {1, 0, "a.doc", "!File extension doc not allowed"},
        {2, 0, "a.HTM", "<!DOCTYPE html>\n<HTML><HEAD>\n<meta name=\"color-scheme\" "
                        "content=\"light dark\">\n<TITLE>TVL5 Statistics Profile"},
        {2, 0, "a.txt", "profile line\n"},
        {2, 1, "a.txt", "project line\n"},
        {2, 1, "a.rtf", "{\\rtf1\\ansi"},
        {2, 2, "a.htm", "<!DOCTYPE html>\n<HTML><HEAD>\n<meta name=\"color-scheme\" "
                        "content=\"light dark\">\n<TITLE>tvl letter frequencies"},
        {2, 2, "a.txt", "LETTERS\n"},
        {2, 0, "a.xml", "!File extension xml not allowed"},
        {2, 1, "a.html", "<!DOCTYPE html>\n"},
        {3, 0, "a.xml", "<kwiccollocationscondensed>\n<row>\n"},
        {3, 0, "a.txt", "Frequency Word"},
        {3, 0, "a.TXT", "!File extension TXT not allowed"},
        {4, 0, "a.txt", "first 3 second\n"},
        {4, 0, "a.htm", "<!doctype html>\n"},
        {4, 0, "a.", "!File extension  not allowed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(wxString::Format("tab %d page %d %s", r.tab, r.page, r.name).utf8_string());
        // A new fixture for each row gives it an empty folder and an empty message list. Several
        // rows share the name a.txt, so a file left by one could otherwise hide a failure in the
        // next.
        DispatchFrame d;
        d.choices.tab = r.tab;
        d.choices.statisticsPage = r.page;
        const wxString path = d.dir.File(r.name);
        const bool ok = d.frame.DoOnFileSave1(false, path, false, 1.0f, true);
        const std::string starts = r.starts;
        // The mark counts only as the first character, so "<!doctype" is still read as expected
        // file content.
        if (starts[0] == '!') {
            EXPECT_FALSE(ok);
            // A refusal must come before the target is created, not after an empty file has been
            // made.
            EXPECT_FALSE(wxFileExists(path));
            ASSERT_EQ(d.host.messages.size(), 1u);
            EXPECT_EQ(d.host.messages[0], starts.substr(1));
        } else {
            EXPECT_TRUE(ok);
            // Only the beginning is compared. If the file is shorter, substr returns what there is
            // and the comparison fails without throwing.
            EXPECT_EQ(tvltest::ReadFile(path).substr(0, starts.size()), starts);
            // The streamed part is evaluated only when the check fails, and then there is at least
            // one message, so index 0 exists.
            EXPECT_TRUE(d.host.messages.empty()) << d.host.messages[0];
        }
    }
}

TEST(SaveDispatcher, PrintFormKeyKindsAndNothingToSave)
{
    DispatchFrame d;
    const wxString page = d.dir.File("p.htm");
    // The print form of the concordance tabs is the page of the views, with
    // the co-occurrence headword shown by its gap kind.
    d.choices.tab = 4;
    ASSERT_TRUE(d.frame.DoOnFileSave1(true, page, false, 1.0f, false));
    std::string text = tvltest::ReadFile(page);
    // The length 22 is 15 for the doctype, 1 for the line break and 6 for the tag. The capitals
    // matter: a plain save from this tab starts with "<!doctype html>" in small letters.
    EXPECT_EQ(text.substr(0, 22), "<!DOCTYPE html>\n<HTML>");
    EXPECT_NE(text.find("first&#32;0:3&#32;second"), std::string::npos);
    // The frame asks for this choice again on the next call, and the same file is written over:
    // the gap that was shown as 0:3 now reads 3.
    d.choices.gapEquals = true;
    ASSERT_TRUE(d.frame.DoOnFileSave1(true, page, false, 1.0f, false));
    EXPECT_NE(tvltest::ReadFile(page).find("<td>first&#32;3&#32;second</td>"), std::string::npos);
    // The word list's page for printing is its view form.
    d.choices.tab = 1;
    ASSERT_TRUE(d.frame.DoOnFileSave1(true, page, false, 1.0f, false));
    EXPECT_TRUE(d.host.messages.empty());

    // No tab, no document, a document without a root: nothing is written.
    wxRemoveFile(page);
    // -1 and 5 lie just outside the tabs 0 to 4 on either side.
    d.choices.tab = -1;
    EXPECT_FALSE(d.frame.DoOnFileSave1(false, page, false, 1.0f, true));
    d.choices.tab = 5;
    EXPECT_FALSE(d.frame.DoOnFileSave1(false, page, false, 1.0f, true));
    d.choices.tab = 0;
    // This drops only the frame's pointer; the fixture's kwic still owns the document.
    d.frame.resultDocument = nullptr;
    EXPECT_FALSE(d.frame.DoOnFileSave1(false, page, false, 1.0f, true));
    EXPECT_FALSE(d.frame.DoOnFileSave1(true, page, false, 1.0f, false));
    // A missing tab or document is refused silently, unlike the document without a root below,
    // which is reported.
    EXPECT_TRUE(d.host.messages.empty());
    wxXmlDocument empty;
    d.choices.tab = 3;
    d.frame.collocationsDocument = &empty;
    // The last argument is the opposite of print, which repeats the two pairings used above: false
    // with true for a save, true with false for printing.
    for (const bool print : {false, true})
        EXPECT_FALSE(d.frame.DoOnFileSave1(print, page, false, 1.0f, !print));
    EXPECT_FALSE(wxFileExists(page));
    // One message for each pass of the loop, so the save and the print form both report the empty
    // result.
    ASSERT_EQ(d.host.messages.size(), 2u);
    EXPECT_EQ(d.host.messages[1], "The result holds nothing that can be saved.");
}
