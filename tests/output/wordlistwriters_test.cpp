// The four word-list writers: a golden file per layout, format and
// frequency choice over a small list, and the edge cases inline.
//
// TVL_UPDATE_GOLDEN=1 rewrites the golden files from the writers' output;
// read every changed file before committing it.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <memory>

#include "core/myframecore.h"
#include "output/xmlappend.h"
#include "scanner/readertest.h"
#include "support/testenv.h"

namespace {

// Non-ASCII words are spelled as UTF-8 bytes and decoded here, so the result does not depend on
// the locale or the encoding of the source.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// A `wordlist` document with the given leading numbers and entries.
std::unique_ptr<wxXmlDocument> List(long maxfreq, long maxwidth,
                                    const std::vector<std::pair<wxString, wxString>>& entries)
{
    // The maximum frequency and width are stored as given, not worked out from the entries, so a
    // caller must pass numbers that fit its list. The count alone is derived.
    auto doc = std::make_unique<wxXmlDocument>();
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "wordlist");
    // The document owns the root from here on, and the nodes hung below it go with it, so nothing
    // is deleted by hand.
    doc->SetRoot(root);
    XmlAppender a(root);
    a.AppendText("count", wxString::Format("%d", static_cast<int>(entries.size())));
    a.AppendText("maxfreq", wxString::Format("%ld", maxfreq));
    a.AppendText("maxwidth", wxString::Format("%ld", maxwidth));
    a.AppendText("maxcount", "500");
    for (const auto& e : entries) {
        wxXmlNode* w = new wxXmlNode(wxXML_ELEMENT_NODE, "w");
        // A lone hyphen as frequency means that the attribute is left out altogether; an empty
        // string would still create an empty attribute.
        if (e.second != "-")
            w->AddAttribute("f", e.second);
        w->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), e.first));
        a.Append(w);
    }
    return doc;
}

// A landscape page whose four margins all differ, so that a mix-up between them can show in the
// output. The width left for text is 297 - 20 - 15 = 262 mm, which the RTF cell positions are
// measured against.
class LandscapeA4 : public PageSetupSource {
public:
    PageSetupInfo GetPageSetup() override
    {
        PageSetupInfo info;
        info.orientation = 2;
        info.marginLeftMm = 20;
        info.marginRightMm = 15;
        info.marginTopMm = 10;
        info.marginBottomMm = 12;
        // Paper sizes are kept in twips and margins in millimetres; the argument here is in tenths
        // of a millimetre, so 2970 stands for 297 mm.
        info.paperWidthTwips = TwipsFromTenthsMm(2970);
        info.paperHeightTwips = TwipsFromTenthsMm(2100);
        return info;
    }
};

// The values index kExtension, so both must keep the same order.
enum Format { Html, Rtf, Text, Xml };
const char* const kExtension[] = {"htm", "rtf", "txt", "xml"};
// These are the names handed to the writers, which choose the layout by comparing text.
// kLayoutFiles runs parallel to it and gives the stem of the golden file; the tests also pick
// layouts by fixed index, so the order matters.
const char* const kLayouts[] = {"Columns Left Aligned", "Columns Right Aligned", "Packed",
                                "One Column"};
const char* const kLayoutFiles[] = {"left", "right", "packed", "onecolumn"};

// A frame with fixed fonts, options and page, and a temporary folder for its output. The host
// stands before the frame because members are built in declaration order and the frame is given
// its address; it is also destroyed after the frame.
struct WriterFrame {
    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    MyFrameCore frame{&host};
    LandscapeA4 page;

    WriterFrame()
    {
        frame.referencesFont.faceName = "Courier New";
        frame.currentProject.font = std::make_shared<FontDesc>();
        frame.currentProject.font->faceName = "Gentium Plus";
        // RTF counts font sizes in half points, so these 11 points appear as \fs22 in the expected
        // text. The charset below likewise appears as \fcharset161.
        frame.currentProject.font->pointSize = 11;
        frame.currentProject.charset = 161;
        frame.workingOptions.WordlistWidth = 40;
        frame.workingOptions.SepWordlist = ", ";
        // The frame keeps a plain pointer to a member of this struct, so a WriterFrame must not be
        // copied or moved.
        frame.pageSetupSource = &page;
    }

    // Writes the document in a format; the file's bytes, or "(none)" when no
    // file was made. `ok` receives the writer's result.
    std::string Write(wxXmlDocument* doc, Format format, const wxString& layout, bool freq,
                      bool* ok = nullptr, bool fileForm = true)
    {
        // The name depends on the format alone, so a second write in the same format replaces the
        // first. The old file is removed beforehand; otherwise a writer that failed without
        // touching the disk would seem to have produced the earlier bytes.
        const wxString path = dir.File(wxString("out.") + kExtension[format]);
        if (wxFileExists(path))
            wxRemoveFile(path);
        bool result = false;
        switch (format) {
        // The HTML writer alone takes fileForm; for the other formats the argument has no effect.
        case Html: result = frame.DoWordListXmlSaveHtml(doc, layout, freq, path, fileForm); break;
        case Rtf: result = frame.DoWordListXmlSaveRtf(doc, layout, freq, path); break;
        case Text: result = frame.DoWordListXmlSaveText(doc, layout, freq, path); break;
        case Xml: result = frame.DoWordListXmlSaveXml(doc, layout, freq, path); break;
        }
        if (ok)
            *ok = result;
        return wxFileExists(path) ? tvltest::ReadFile(path) : std::string("(none)");
    }
};

// Seven words, the longest of five letters, the highest frequency 123: with
// a line of 40, four columns (40 / (5 + 3 + 1)).
std::unique_ptr<wxXmlDocument> Fixture()
{
    // Seven words in four columns leave the second row one short, and frequencies of one, two and
    // three digits exercise the padding.
    return List(123, 8,
                {{"and", "123"}, {"beta", "7"}, {"Gamma", "45"}, {"de", "1"}, {U("\xc3\xa9t\xc3\xa9"), "12"},
                 {"x", "3"}, {"zeta", "100"}});
}

} // namespace

TEST(WordListWriters, GoldenFilesForEveryLayoutFormatAndFrequencyChoice)
{
    WriterFrame w;
    w.frame.currentProject.maxWordWidth = 5;
    const auto doc = Fixture();
    // The mere presence of the variable counts, so setting it to 0 rewrites the files as well.
    const bool update = wxGetenv("TVL_UPDATE_GOLDEN") != nullptr;
    const wxString folder = tvltest::DataDir() + "/wordlist/";
    if (update)
        wxMkdir(folder);
    // After an update the file is read back and compared too, which shows that it was stored
    // intact. A failed ASSERT leaves just this lambda, so the remaining files are still checked.
    auto check = [&](const std::string& got, const wxString& name) {
        SCOPED_TRACE(name.utf8_string());
        if (update)
            ASSERT_TRUE(tvltest::WriteFile(folder + name, got));
        ASSERT_TRUE(wxFileExists(folder + name));
        EXPECT_EQ(got, tvltest::ReadFile(folder + name));
    };
    const std::string xml = w.Write(doc.get(), Xml, kLayouts[0], true);
    check(xml, "wordlist.xml");
    for (int l = 0; l < 4; ++l) {
        for (const bool freq : {true, false}) {
            // Layout 0 with frequencies gives left-freq.htm, left-freq.rtf and left-freq.txt; the
            // loops cover 4 * 2 * 3 = 24 files.
            const wxString stem = wxString(kLayoutFiles[l]) + (freq ? "-freq." : "-nofreq.");
            for (const Format f : {Html, Rtf, Text}) {
                bool ok = false;
                check(w.Write(doc.get(), f, kLayouts[l], freq, &ok), stem + kExtension[f]);
                EXPECT_TRUE(ok);
            }
            // The XML file is the same whatever the layout and frequencies.
            EXPECT_EQ(w.Write(doc.get(), Xml, kLayouts[l], freq), xml);
        }
    }
    // The page of the view differs from the saved file only in the
    // right-aligned cells, which carry their alignment and face inline.
    const std::string view = w.Write(doc.get(), Html, kLayouts[1], true, nullptr, false);
    check(view, "right-freq-view.htm");
    EXPECT_EQ(w.Write(doc.get(), Html, kLayouts[0], true, nullptr, false),
              w.Write(doc.get(), Html, kLayouts[0], true));
    EXPECT_TRUE(w.host.messages.empty());
}

TEST(WordListWriters, ColumnCountFromLineWidthWordAndFrequencyWidth)
{
    // Width 80, longest word 12, highest frequency 345: five columns. Ten
    // words, a multiple of five, end the HTML table with an empty row and
    // the RTF table with a row of five empty cells.
    std::vector<std::pair<wxString, wxString>> entries;
    // The first word has the three-digit maximum and the others one digit, so w1 to w9 need two
    // places of padding. The columns follow from 80 / (12 + 3 + 1) = 5.
    for (int i = 0; i < 10; ++i)
        entries.push_back({wxString::Format("w%d", i), i == 0 ? "345" : "5"});
    const auto doc = List(345, 15, entries);
    // A line width of zero or below must give the same five columns as 80.
    for (const int64_t width : {80, 0, -3}) {
        SCOPED_TRACE(width);
        WriterFrame w;
        w.frame.currentProject.maxWordWidth = 12;
        w.frame.workingOptions.WordlistWidth = width;
        w.frame.pageSetupSource = nullptr; // A4 portrait, no margins
        const std::string html = w.Write(doc.get(), Html, kLayouts[0], true);
        // The fifth word closes the first row and another cell follows in the next.
        EXPECT_NE(html.find("w4</td></tr>\n<tr>\n<td"), std::string::npos) << html;
        EXPECT_NE(html.find("w9</td></tr>\n<tr>\n</tr>\n</TABLE>\n"), std::string::npos) << html;
        EXPECT_NE(html.find("&nbsp;&nbsp;5&nbsp;</span>w1<"), std::string::npos) << html;

        const std::string rtf = w.Write(doc.get(), Rtf, kLayouts[0], true);
        // Cell positions are right edges measured from the left: A4 is 11905 twips wide, and 11905
        // / 5 = 2381 for one column.
        const std::string row = "\\trowd\n\\cellx2381\n\\cellx4762\n\\cellx7143\n\\cellx9524\n"
                                "\\cellx11905\n";
        EXPECT_NE(rtf.find("\\fs22 \n" + row + "345 w0\\intbl\\cell\n  5 w1\\intbl"),
                  std::string::npos) << rtf;
        EXPECT_NE(rtf.find("  5 w9\\intbl\\cell\n\\row\n" + row +
                           " \\intbl\\cell\n \\intbl\\cell\n \\intbl\\cell\n \\intbl\\cell\n"
                           " \\intbl\\cell\n\\row\n}\n"),
                  std::string::npos) << rtf;

        const std::string xml = w.Write(doc.get(), Xml, "", false);
        // The opening line takes 11 characters with its newline, so the search from 11 finds the
        // end of the first line of words. It must fall right after w4, whose closing text is 16
        // characters long: five words to a line in XML too.
        EXPECT_EQ(xml.find("\n", 11), xml.find("<w>w4</w></word>\n") + 16) << xml;
        EXPECT_NE(xml.find("<w>w9</w></word>\n</wordlist>\n"), std::string::npos) << xml;
    }
}

TEST(WordListWriters, AWordWiderThanTheLineGetsOneColumnPerLine)
{
    WriterFrame w;
    w.frame.currentProject.maxWordWidth = 50; // 40 / (50 + 1 + 1) is 0
    const auto doc = List(9, 53, {{"a", "9"}, {"b", "9"}});
    EXPECT_EQ(w.Write(doc.get(), Xml, "", true),
              "<wordlist>\n<word><f>9</f><w>a</w></word>\n<word><f>9</f><w>b</w></word>\n"
              "</wordlist>\n");
    const std::string html = w.Write(doc.get(), Html, kLayouts[0], false);
    // Two words are a multiple of one column, so the empty closing row appears here as well.
    EXPECT_NE(html.find("<TABLE>\n<tr>\n<td class=\"text\">a</td></tr>\n<tr>\n<td class=\"text\">"
                        "b</td></tr>\n<tr>\n</tr>\n</TABLE>\n"),
              std::string::npos) << html;
    // One cell as wide as the printable line.
    const std::string rtf = w.Write(doc.get(), Rtf, kLayouts[1], false);
    // The 262 mm between the side margins come to 14854 twips, and \qr sets the cell to the right.
    EXPECT_NE(rtf.find("\\trowd\n\\cellx14854\n\\qr a\\intbl\\cell\n\\row\n"), std::string::npos)
        << rtf;
}

TEST(WordListWriters, EmptyListsAndLayoutsOfNoKnownName)
{
    WriterFrame w;
    w.frame.currentProject.maxWordWidth = 5;
    const auto empty = List(0, 8, {});
    for (int l = 0; l < 2; ++l) {
        const std::string html = w.Write(empty.get(), Html, kLayouts[l], true);
        EXPECT_NE(html.find("</HEAD>\n<BODY>\n<TABLE>\n<tr>\n</tr>\n</TABLE>\n</BODY></HTML>\n"),
                  std::string::npos) << html;
        const std::string rtf = w.Write(empty.get(), Rtf, kLayouts[l], true);
        // The text matches the end of a table row, so it asks for at least four empty cells before
        // the row closes.
        EXPECT_NE(rtf.find(" \\intbl\\cell\n \\intbl\\cell\n \\intbl\\cell\n \\intbl\\cell\n"
                           "\\row\n}\n"),
                  std::string::npos) << rtf;
    }
    // An empty string differs from "(none)": the file is created, with nothing in it.
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(w.Write(empty.get(), Text, kLayouts[l], true), "");
    EXPECT_EQ(w.Write(empty.get(), Xml, "", true), "<wordlist>\n</wordlist>\n");

    // Another interface language's name: the frame of the file, no word.
    bool ok = false;
    const auto doc = Fixture();
    const std::string html = w.Write(doc.get(), Html, "Spalten links", true, &ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(html.find("</HEAD>\n<BODY>\n</BODY></HTML>\n"), std::string::npos);
    EXPECT_EQ(html.find("<style>td"), std::string::npos);
    const std::string rtf = w.Write(doc.get(), Rtf, "Spalten links", true);
    // The tail compared is 24 characters long: the font setup is followed at once by the closing
    // brace, with no word between. An unknown layout still counts as success.
    EXPECT_EQ(rtf.substr(rtf.size() - 24), "\\pard\\plain\\f11\\fs22 \n}\n") << rtf;
    EXPECT_EQ(w.Write(doc.get(), Text, "Spalten links", true, &ok), "");
    EXPECT_TRUE(ok);
}

TEST(WordListWriters, MarkupAndNonAsciiAreEscapedPerFormat)
{
    WriterFrame w;
    w.frame.currentProject.maxWordWidth = 5;
    // Separator and font name contain special characters themselves, since they reach the output
    // by other routes than the words.
    w.frame.workingOptions.SepWordlist = "<b>";
    w.frame.currentProject.font->faceName = "A{b};c";
    const wxString word = U("&<>\"\xc3\xa9");
    const auto doc = List(7, 8, {{word, "7"}, {"x", "-"}});
    const std::string html = w.Write(doc.get(), Html, kLayouts[3], true);
    EXPECT_NE(html.find("&nbsp;</span>&amp;&lt;&gt;&#34;&#233;</div>"), std::string::npos) << html;
    // A missing frequency is an empty text, padded.
    EXPECT_NE(html.find("<span class=\"fixed\">&nbsp;&nbsp;</span>x</div>"), std::string::npos)
        << html;
    const std::string packed = w.Write(doc.get(), Html, kLayouts[2], false);
    EXPECT_NE(packed.find("&#233;</span>&lt;b&gt;\n"), std::string::npos) << packed;
    EXPECT_EQ(packed.find("<b>"), std::string::npos);
    EXPECT_NE(w.Write(doc.get(), Xml, "", true).find("<f>7</f><w>&amp;&lt;&gt;&#34;&#233;</w>"),
              std::string::npos);
    const std::string rtf = w.Write(doc.get(), Rtf, kLayouts[2], true);
    // Braces would open or close an RTF group and a semicolon would end the font entry, so the
    // first are escaped with a backslash and the last is written as hex 3b.
    EXPECT_NE(rtf.find("{\\f11\\fmodern\\fcharset161\\fprq1 A\\{b\\}\\'3bc;}\n"), std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("7 &<>\"\\u233?<b> x<b>\\par \n}\n"), std::string::npos) << rtf;
    EXPECT_EQ(w.Write(doc.get(), Text, kLayouts[3], false),
              std::string("&<>\"\xc3\xa9\nx\n"));
}

TEST(WordListWriters, FailuresWriteNothingAndSayWhy)
{
    WriterFrame w;
    const auto doc = Fixture();
    auto other = List(1, 4, {{"a", "1"}});
    // Renaming the root leaves a list that is otherwise complete, so the refusal can rest on the
    // root name alone.
    other->GetRoot()->SetName("statistics");
    for (const Format f : {Html, Rtf, Text, Xml}) {
        SCOPED_TRACE(kExtension[f]);
        bool ok = true;
        // No document, or one of another kind: false, no file, no message.
        EXPECT_EQ(w.Write(nullptr, f, kLayouts[0], true, &ok), "(none)");
        EXPECT_FALSE(ok);
        EXPECT_EQ(w.Write(other.get(), f, kLayouts[0], true, &ok), "(none)");
        EXPECT_FALSE(ok);
        EXPECT_TRUE(w.host.messages.empty());
    }
    // A folder that does not exist: false and a message, nothing left.
    const wxString missing = w.dir.File("no/such/folder/list.htm");
    // The writers are called directly because Write would put the file in the existing temporary
    // folder.
    EXPECT_FALSE(w.frame.DoWordListXmlSaveHtml(doc.get(), kLayouts[0], true, missing, true));
    EXPECT_FALSE(w.frame.DoWordListXmlSaveText(doc.get(), kLayouts[0], true, missing));
    // The loop above left no messages, so these two come from the two calls just made, one apiece.
    // ASSERT stops the test before an empty list is indexed.
    ASSERT_EQ(w.host.messages.size(), 2u);
    EXPECT_TRUE(w.host.messages[0].Contains("Cannot")) << w.host.messages[0];
    EXPECT_FALSE(wxFileExists(missing));
}

TEST(WordListWriters, TheXmlFileKeepsWholeCodePointsAndStaysWellFormed)
{
    WriterFrame w;
    const auto doc = List(9, 3, {{wxString(wxUniChar(0x20041)) + "a", "9"},
                                 {wxString("b") + wxUniChar(1), "2"}});
    const std::string xml = w.Write(doc.get(), Xml, "", true);
    // U+20041 must come out as one reference, not as two surrogate halves. XML 1.0 has no way to
    // write U+0001, so U+FFFD takes its place.
    EXPECT_NE(xml.find("<w>&#x20041;a</w>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w>b&#xfffd;</w>"), std::string::npos) << xml;
    wxXmlDocument parsed;
    // Write names its file out.xml in the temporary folder; loading it again proves that a parser
    // accepts the whole file.
    EXPECT_TRUE(parsed.Load(w.dir.File("out.xml")));
}
