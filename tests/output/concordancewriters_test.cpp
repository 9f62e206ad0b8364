// The concordance file writers: a golden file per document kind and
// format, every XML file read back by the toolkit and by xmllint, the
// settings and failures inline, and the record file's bytes.
//
// TVL_UPDATE_GOLDEN=1 rewrites the golden files from the writers' output;
// read every changed file before committing it.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <cstdlib>

#include "outputfixture.h"
#include "concordance/citationstore.h"
#include "output/resulttext.h"

using namespace outtest;

namespace {

// Reports landscape A4 with four different margins, so a writer that swaps two of them changes its
// output. In twips the paper is 16837 by 11905.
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
        info.paperWidthTwips = TwipsFromTenthsMm(2970);
        info.paperHeightTwips = TwipsFromTenthsMm(2100);
        return info;
    }
};

// Stands in for the window when the collocation writers ask for the lowest pair frequency. Pairs
// below it are dropped, so 3 keeps the frequencies 5 and 3 of Collocations() and drops 2.
class PairLimit : public ResultViewHost {
public:
    int lowest = 3;
    int LowestPairFrequency() override { return lowest; }
};

// The enumerators are also indexes into kExtension and into the five expected strings of the
// compact test, so a new format has to be added at the same place in all three.
enum Format { Html, Rtf, Text, Xml, Records };
const char* const kExtension[] = {"htm", "rtf", "txt", "xml", "rec"};

// A frame wired to fixed helpers, with a temporary folder for its files. The frame holds raw
// pointers to host, measurer, page and views, so they are declared before it: members are
// destroyed in reverse order, and the frame goes first.
struct WriterFrame {
    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    FixedMeasurer measurer;
    LandscapeA4 page;
    PairLimit views;
    MyFrameCore frame{&host};

    // Besides the frame's own settings this assigns three fields of the configuration in
    // GetAppCore(), which outlives the frame. A test may change them freely, because the next
    // WriterFrame sets them again.
    WriterFrame()
    {
        frame.textMeasurer = &measurer;
        frame.pageSetupSource = &page;
        frame.resultViewHost = &views;
        frame.referencesFont.faceName = "Courier New";
        frame.currentProject.font = std::make_shared<FontDesc>();
        frame.currentProject.font->faceName = "Gentium Plus";
        frame.currentProject.font->pointSize = 11;
        frame.currentProject.charset = 161;
        frame.currentProject.maxDigits = 3;
        frame.currentProject.maxWordWidth = 9;
        frame.maxReferenceWidth = 10;
        frame.workingOptions.Context = 20;
        frame.workingOptions.Bold = true;
        // This separator differs from the ", " of the configuration below, so the output shows
        // which of the two a writer used. The record file joins index references with this one, as
        // in "Book 11; Book 12; ".
        frame.workingOptions.RefSep = "; ";
        frame.workingOptions.WordlistWidth = 12;
        tvlCONFIG& c = GetAppCore().config;
        c.CitRefs = true;
        c.RefSep = ", ";
        c.OccFreq = false;
    }

    // There is one path per format, so a second write in the same format replaces the first.
    // Callers that compare two results keep the bytes returned by Write, not the path.
    wxString Path(Format format) const { return dir.File(wxString("out.") + kExtension[format]); }

    // Writes the document in a format; the file's bytes, or "(none)" when
    // no file was made. `ok` receives the writer's result.
    std::string Write(wxXmlDocument* doc, Format format, bool frequencies = true,
                      bool* ok = nullptr)
    {
        const wxString path = Path(format);
        // Without this removal, a writer that makes no file would seem to have written the bytes
        // of the call before, and "(none)" could not be told apart from success.
        if (wxFileExists(path))
            wxRemoveFile(path);
        bool result = false;
        switch (format) {
        case Html:
            result = frame.DoConcordanceXmlSaveHtml(doc, "Kwic", frequencies, path, 0, "KEYS");
            break;
        case Rtf: result = frame.DoConcordanceXmlSaveRtf(doc, "Kwic", frequencies, path); break;
        case Text: result = frame.DoConcordanceXmlSaveText(doc, "Kwic", frequencies, path); break;
        case Xml: result = frame.DoConcordanceXmlSaveXml(doc, "Kwic", frequencies, path); break;
        case Records:
            result = frame.DoConcordanceXmlSaveFile(doc, "Kwic", frequencies, path);
            break;
        }
        if (ok)
            *ok = result;
        // The file is looked for whatever the writer returned, so a test can check the result and
        // the file separately.
        return wxFileExists(path) ? tvltest::ReadFile(path) : std::string("(none)");
    }
};

// References as the reference maker writes them: a book and a line number
// right-aligned in three places.
wxString BookLine(const char* book, const char* line)
{
    // Both arguments must already be escaped, since Ref puts them between the tags as they are.
    // BookLine("Gen", "&nbsp;12") gives <r><s>B</s><v>Gen</v></r><r><s>L</s><v>&nbsp;12</v></r>.
    return Ref({{'B', book}, {'L', line}});
}

// Greek, Cyrillic and Hebrew contexts, raw and as character references, a
// letter beyond U+FFFF both ways, a left context ending in blanks, markup
// characters in a headword.
std::unique_ptr<wxXmlDocument> Kwic()
{
    DocBuilder b("KwicConcordance");
    // The frequency is given as text and matches the two citations added below. The builder does
    // not count them, so a citation added here needs a new number as well.
    b.Word(U("\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82"), "2")
        .Kwic(BookLine("Jn", "&nbsp;&nbsp;1"),
              U("\xe1\xbc\x90\xce\xbd \xe1\xbc\x80\xcf\x81\xcf\x87\xe1\xbf\x87 \xe1\xbc\xa6\xce\xbd "
                "\xe1\xbd\x81 "),
              U("<B>\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82</B>, \xce\xba\xce\xb1\xe1\xbd\xb6"))
        .Kwic(BookLine("Gen", "&nbsp;12"), U("\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe  "),
              U("<B>&#x3bb;&#x3cc;&#x3b3;&#x3bf;&#x3c2;</B> &amp; "
                "\xd7\xa9\xd7\x81\xd7\x9c\xd7\x95\xd7\x9d \xf0\xa0\x81\x81&#x20041;"));
    // The headword is stored raw as an attribute, while the contexts are markup with entities, so
    // a writer must escape the one and decode or keep the other. The braces and the backslash at
    // the end are the characters RTF needs escaped, and the left context is empty.
    b.Word("a<b&c", "1").Kwic(BookLine("X&amp;Y", "100"), "", "<B>a&lt;b&amp;c</B> {x}\\");
    // doc is a member of the builder and not a local variable, so it has to be moved explicitly.
    // The nodes go along with the document.
    return std::move(b.doc);
}

// A line concordance keeps each citation in one text, with the key in <B> somewhere inside it.
// Here the key stands at the start of a line that ends in blanks, directly after other letters,
// and between escaped brackets.
std::unique_ptr<wxXmlDocument> Line()
{
    DocBuilder b("LineConcordance");
    b.Word(U("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"), "2")
        .Line(BookLine("Ps", "&nbsp;&nbsp;7"),
              U("<B>\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d</B> \xd7\xa2\xd7\x9c \xd7\x99\xd7\xa9\xd7\xa8\xd7"
                "\x90\xd7\x9c  "))
        .Line(BookLine("Ps", "&nbsp;12"), U("\xd7\x91\xd6\xbc<B>\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d</B>"));
    b.Word("x", "1").Line(BookLine("Ex", "&nbsp;&nbsp;3"), "a &lt;<B>x</B>&gt;");
    return std::move(b.doc);
}

// The two index kinds differ in the root name alone, so one builder serves both. A citation here
// is a reference without any context.
std::unique_ptr<wxXmlDocument> Index(const char* root)
{
    DocBuilder b(root);
    b.Word(U("\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe"), "2")
        .Child("theRef", BookLine("Jn", "&nbsp;&nbsp;1"))
        .Child("theRef", BookLine("Gen", "&nbsp;12"));
    b.Word("a&b", "1").Child("theRef", BookLine("X&amp;Y", "100"));
    return std::move(b.doc);
}

// Pair frequencies 5, 3 and 2: with the lowest pair frequency 3 the last
// one is left out. The words are stored unescaped.
std::unique_ptr<wxXmlDocument> Collocations()
{
    DocBuilder b("KwicCollocationsCondensed");
    // Each Pair takes the node's frequency and word, the collocate's frequency and word, then the
    // frequency of the pair. The word frequencies run from one to three digits, up to the
    // maxDigits of 3 set in WriterFrame.
    b.Pair("40", U("\xce\xba\xce\xb1\xe1\xbd\xb6"), "12", U("\xe1\xbd\x81"), "5")
        .Pair("7", "a<b&c", "123", U("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"), "3")
        .Pair("7", "x", "9", "y", "2");
    return std::move(b.doc);
}

// The name is the stem of the golden file and the label in failure traces, and make builds a fresh
// document that the caller owns.
struct DocumentForm {
    const char* name;
    std::unique_ptr<wxXmlDocument> (*make)();
};

// The table below holds pointers to functions without parameters, so Index needs a wrapper for
// each root name.
std::unique_ptr<wxXmlDocument> KwicIndex() { return Index("KwicIndex"); }
std::unique_ptr<wxXmlDocument> LineIndex() { return Index("LineIndex"); }

// Renaming an entry changes which golden files are read. The compact test also picks out
// "collocations" by its name.
const DocumentForm kForms[] = {{"kwic", Kwic},           {"line", Line},
                               {"kwicindex", KwicIndex}, {"lineindex", LineIndex},
                               {"collocations", Collocations}};

bool EndsWith(const std::string& s, const std::string& end)
{
    // The size test has to come first. For a shorter s the unsigned subtraction would wrap round
    // to a huge position, and compare would throw instead of returning a mismatch.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The toolkit's reader and xmllint both accept the file as XML.
void ExpectWellFormed(const wxString& path)
{
    wxXmlDocument doc;
    {
        // Silences the toolkit's log while the file is parsed, so a bad file shows up as the
        // failed expectation with its path. The scope ends the silence before xmllint runs.
        wxLogNull quiet;
        EXPECT_TRUE(doc.Load(path)) << path.utf8_string();
    }
    // xmllint has to be installed and on the search path, because a command that cannot be started
    // also gives a non-zero status and fails the check. The quotes keep a path with blanks in one
    // piece.
    const wxString command = "xmllint --noout \"" + path + "\" 2>&1";
    EXPECT_EQ(std::system(command.utf8_str()), 0) << path.utf8_string();
}

} // namespace

// Runs each document form through the four readable formats and compares whole files byte for
// byte. The record format has no golden file; its contents are checked record by record in
// TheFileOfStringRecords.
TEST(ConcordanceWriters, GoldenFilesForEveryDocumentKindAndFormat)
{
    WriterFrame w;
    // The variable only has to exist, its value is not looked at. In that mode each golden file is
    // written first and then compared with the same bytes, so a pass says nothing about the
    // contents.
    const bool update = wxGetenv("TVL_UPDATE_GOLDEN") != nullptr;
    const wxString folder = tvltest::DataDir() + "/concordance/";
    if (update)
        wxMkdir(folder);
    for (const DocumentForm& form : kForms) {
        const auto doc = form.make();
        for (const Format f : {Html, Rtf, Text, Xml}) {
            const wxString name = wxString(form.name) + "." + kExtension[f];
            SCOPED_TRACE(name.utf8_string());
            bool ok = false;
            const std::string got = w.Write(doc.get(), f, true, &ok);
            EXPECT_TRUE(ok);
            if (update)
                ASSERT_TRUE(tvltest::WriteFile(folder + name, got));
            // A golden file that does not exist ends the whole test here, while a difference in
            // contents lets the remaining formats run.
            ASSERT_TRUE(wxFileExists(folder + name));
            EXPECT_EQ(got, tvltest::ReadFile(folder + name));
            // The file checked is the one Write left at this path a few lines above, not the
            // golden copy.
            if (f == Xml)
                ExpectWellFormed(w.Path(Xml));
        }
    }
    EXPECT_TRUE(w.host.messages.empty());
    // The word list's XML file is read back the same way.
    ExpectWellFormed(tvltest::DataDir() + "/wordlist/wordlist.xml");
}

// The citations of a node document put into compact form, as a run
// leaves them (its document holds the root alone): the groups in the
// store, the records written in the reverse of their shown order (as after
// a sort), so every record is read back from elsewhere in the file.
void FillCompact(const wxXmlDocument& nodes, CitationStore& store, const wxString& recordsPath)
{
    const wxString kind = nodes.GetRoot()->GetName();
    // The root name decides what a citation consists of: an index has the reference alone, a KWIC
    // concordance the reference and two contexts, anything else the reference and one line.
    const CitationFields fields = kind.EndsWith("Index")     ? CitationFields::Reference
                                  : kind == "KwicConcordance" ? CitationFields::ReferenceContexts
                                                              : CitationFields::ReferenceLine;
    // The value of the enumerator serves as the number of strings per citation, and the loops
    // below cut the children of a word into pieces of this size.
    const int n = static_cast<int>(fields);
    // One flat list for all words. A group marks its share of it by first and count, so the
    // citations of a word must stay next to each other.
    std::vector<std::vector<wxString>> citations;
    for (wxXmlNode* word = nodes.GetRoot()->GetChildren(); word; word = word->GetNext()) {
        CitationStore::Group g;
        g.w = word->GetAttribute("w");
        long long f = 0;
        word->GetAttribute("f").ToLongLong(&f);
        g.f = f;
        g.fields = fields;
        g.first = citations.size();
        for (wxXmlNode* c = word->GetChildren(); c; c = c->GetNext()) {
            // Starts a new citation at the first child of a word and whenever the last one is
            // full. For the first word of Kwic(), n is 3 and there are six children, so the first
            // and the fourth start one and count becomes 2; the next word has first 2 and count 1.
            // The first test also keeps back() from being called on an empty list.
            if (citations.size() == g.first || citations.back().size() == size_t(n))
                citations.emplace_back();
            citations.back().push_back(c->GetNodeContent());
        }
        g.count = citations.size() - g.first;
        store.groups.push_back(g);
    }
    EXPECT_TRUE(store.records.Open(recordsPath, true));
    // Sized in advance because the loop below fills it from the end.
    store.shown.assign(citations.size(), 0);
    // The decrement sits in the condition because i is unsigned: with three citations the body
    // sees 2, 1, 0 and the loop stops before i could wrap round.
    for (size_t i = citations.size(); i-- > 0;) {
        // Parts that the kind does not have stay null and lie beyond the count n handed to Append.
        // The ternaries also keep the missing elements of the vector from being touched.
        const wxString* parts[3] = {&citations[i][0], n > 1 ? &citations[i][1] : nullptr,
                                    n > 2 ? &citations[i][2] : nullptr};
        // shown stays in display order and holds what Append returned for each citation, so it is
        // the only link from a displayed row to its record.
        store.shown[i] = store.records.Append(parts, n);
    }
    EXPECT_TRUE(store.records.Flush());
}

// Every writer, the print page and the dispatcher read a result still in
// compact form as they read its nodes, and no node is made.
TEST(ConcordanceWriters, CompactResultSavesWithoutMakingItsNodes)
{
    // Adds a selected result tab to the pair limit for the dispatcher calls further down, which
    // take no document as an argument.
    struct TabZero : public PairLimit {
        int SelectedResultTab() override { return 0; }
    };
    WriterFrame w;
    TabZero tab;
    w.frame.resultViewHost = &tab;
    for (const DocumentForm& form : kForms) {
        // A collocation result consists of rows of pairs, not of words with citations, so
        // FillCompact cannot turn it into groups.
        if (std::string(form.name) == "collocations")
            continue;
        SCOPED_TRACE(form.name);
        const auto nodes = form.make();
        std::string expected[5];
        // The output from the nodes is taken before the compact result exists, and the copies
        // matter because the same paths are written again below.
        for (const Format f : {Html, Rtf, Text, Xml, Records})
            expected[f] = w.Write(nodes.get(), f);
        const wxString printPath = w.dir.File("print.htm");
        ASSERT_TRUE(w.frame.DoConcordanceXmlViewSaveHtml(nodes.get(), "Kwic", true, printPath,
                                                         1.0f, 0, "KEYS"));
        const std::string print = tvltest::ReadFile(printPath);

        // The compact document gets nothing but a root of the same name, which is what tells the
        // writers its kind.
        auto compact = std::make_unique<wxXmlDocument>();
        compact->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, nodes->GetRoot()->GetName()));
        // The order matters: StartCompactResult has to come before CompactResultOf is dereferenced
        // for filling, and resultDocument has to be set before the dispatcher runs.
        w.frame.StartCompactResult(compact.get());
        w.frame.resultDocument = compact.get();
        FillCompact(*nodes, *w.frame.CompactResultOf(compact.get()), w.dir.File("records.rec"));
        for (const Format f : {Html, Rtf, Text, Xml, Records}) {
            SCOPED_TRACE(kExtension[f]);
            EXPECT_EQ(w.Write(compact.get(), f), expected[f]);
        }
        ASSERT_TRUE(w.frame.DoConcordanceXmlViewSaveHtml(compact.get(), "Kwic", true, printPath,
                                                         1.0f, 0, "KEYS"));
        EXPECT_EQ(tvltest::ReadFile(printPath), print);
        // Through the dispatcher, as the window's Save and Print call it
        // (with the frequencies of the settings).
        GetAppCore().config.OccFreq = true;
        // The path is the only argument that changes between the passes, so the dispatcher has to
        // take the format from it.
        for (const Format f : {Html, Rtf, Text, Xml}) {
            const wxString path = w.Path(f);
            ASSERT_TRUE(w.frame.DoOnFileSave1(false, path, false, 1.0f, true));
            EXPECT_EQ(tvltest::ReadFile(path), expected[f]) << kExtension[f];
        }
        // With the first argument true the dispatcher writes the print page, which must equal the
        // page made from the nodes at the start.
        ASSERT_TRUE(w.frame.DoOnFileSave1(true, printPath, false, 1.0f, false));
        EXPECT_EQ(tvltest::ReadFile(printPath), print);
        GetAppCore().config.OccFreq = false;
        EXPECT_EQ(compact->GetRoot()->GetChildren(), nullptr);
        // The store must still be there after all the saves, so none of them used it up or turned
        // it into nodes on the way.
        EXPECT_NE(w.frame.CompactResultOf(compact.get()), nullptr);
        // The compact document is destroyed at the end of this pass, so the frame first gives up
        // the store and then its pointer to the document.
        w.frame.DropCompactResult();
        w.frame.resultDocument = nullptr;
    }
    EXPECT_TRUE(w.host.messages.empty());
}

// Switches references, frequencies and bold off in turn on one small document. The writers read
// these settings at each call, so the same frame can be used throughout.
TEST(ConcordanceWriters, CitationReferencesOffFrequenciesOffBoldOff)
{
    WriterFrame w;
    DocBuilder b("KwicConcordance");
    b.Word("key", "2")
        .Kwic(BookLine("A", "1"), "left ", "<B>key</B> right")
        .Kwic(BookLine("A", "2"), "l", "<B>key</B> r");
    const auto kwic = std::move(b.doc);
    GetAppCore().config.CitRefs = false;
    // Every citation keeps its row, with nothing in it.
    const std::string html = w.Write(kwic.get(), Html, false);
    EXPECT_NE(html.find("<td class=\"text\"><B>key</B></td></tr>\n</TABLE>\n" + std::string(kTable) +
                        "<colgroup>\n<col style=\"width:88pt;\"><col><col></colgroup>\n"
                        "<tr>\n<td></td><td></td><td></td></tr>\n"
                        "<tr>\n<td></td><td></td><td></td></tr>\n</TABLE><br/><br/>\n"),
              std::string::npos)
        << html;
    const std::string rtf = w.Write(kwic.get(), Rtf, false);
    // The cells end where LandscapeA4 puts them: 16837 twips of paper less 1133 for the left and
    // 850 for the right margin leaves 14854. The two contexts share what follows the reference
    // column: 1100 + (14854 - 1100) / 2 = 7977.
    const std::string row = "\\trowd\n\\cellx1100\n\\cellx7977\n\\cellx14854\n\\row\n";
    EXPECT_NE(rtf.find("{\\b key\\b0}\\par \n{" + row + row + "}\n\\par \n}\n"), std::string::npos)
        << rtf;
    // The key, an empty line for each of the two citations, and the blank line that closes the
    // group.
    EXPECT_EQ(w.Write(kwic.get(), Text, false), "key\n\n\n\n");
    // With the frequencies off the <f> element stays but is empty, so the structure does not
    // change for a reader of the file.
    EXPECT_EQ(w.Write(kwic.get(), Xml, false),
              "<kwicconcordance>\n<group>\n<word><f></f><w><B>key</B></w></word><citations>\n"
              "<cite>\n</cite>\n<cite>\n</cite>\n</citations>\n</group>\n</kwicconcordance>");
    const auto index = KwicIndex();
    // An index citation is nothing but its reference, so here no empty <cite> is left behind,
    // unlike in the concordance above.
    EXPECT_NE(w.Write(index.get(), Xml).find("</w></word><citations>\n</citations>\n"),
              std::string::npos);

    // Bold off: headwords plain, the text file keeps what the contexts hold.
    GetAppCore().config.CitRefs = true;
    w.frame.workingOptions.Bold = false;
    // The left contexts are aligned at their right end: "left " has four characters more than "l",
    // so its line has four blanks fewer and both keys start in the same column.
    EXPECT_EQ(w.Write(kwic.get(), Text, true),
              "2 key\nA 1            left <B>key</B> right\nA 2                l<B>key</B> r\n\n");
    EXPECT_NE(w.Write(kwic.get(), Xml, true).find("<word><f>2</f><w>key</w></word>"),
              std::string::npos);
    EXPECT_NE(w.Write(kwic.get(), Rtf, true).find("\n2 key\\par \n"), std::string::npos);
    EXPECT_TRUE(w.host.messages.empty());
}

TEST(ConcordanceWriters, EmptyResults)
{
    WriterFrame w;
    DocBuilder kwic("KwicConcordance");
    const std::string html = w.Write(kwic.doc.get(), Html);
    EXPECT_TRUE(EndsWith(html, "</HEAD>\n<BODY>\n</BODY></HTML>\n")) << html;
    const std::string rtf = w.Write(kwic.doc.get(), Rtf);
    // The bottom margin of 12 mm is 680 twips, and \fs counts half points, so the 11 point font
    // appears as 22.
    EXPECT_TRUE(EndsWith(rtf, "\\margb680\n\\pard\\plain\\f11\\fs22 \n}\n")) << rtf;
    // An empty string, not "(none)": the file is made even though it has no bytes.
    EXPECT_EQ(w.Write(kwic.doc.get(), Text), "");
    EXPECT_EQ(w.Write(kwic.doc.get(), Xml), "<kwicconcordance>\n</kwicconcordance>");

    // Collocations without a pair: the header and nothing else.
    DocBuilder pairs("KwicCollocationsCondensed");
    EXPECT_EQ(w.Write(pairs.doc.get(), Text),
              "Frequency Word        Frequency Collocate   Pair Frequency\n");
    EXPECT_NE(w.Write(pairs.doc.get(), Rtf).find("Pair Frequency\\intbl\\cell\\row}\n}\n"),
              std::string::npos);
    EXPECT_NE(w.Write(pairs.doc.get(), Html).find("Frequency</th></tr>\n</TABLE><br/>\n</BODY>"),
              std::string::npos);
    // A word without its attributes is "junk" with no frequency.
    DocBuilder bare("LineIndex");
    // The node is added directly because the builder's Word would set both attributes.
    bare.doc->GetRoot()->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "word"));
    // The frequency is empty but the blank after it is still written, hence the space at the
    // start.
    EXPECT_EQ(w.Write(bare.doc.get(), Text), " junk\n\n\n");
    EXPECT_TRUE(w.host.messages.empty());
}

// Goes through the ways a save can come to nothing, in each format: no document, a document of the
// wrong kind, one without a root, and a path that cannot be written.
TEST(ConcordanceWriters, NothingToWriteLeavesWhatWasThere)
{
    WriterFrame w;
    const auto kwic = Kwic();
    DocBuilder wordlist("wordlist");
    wxXmlDocument noRoot;
    for (const Format f : {Html, Rtf, Text, Xml, Records}) {
        SCOPED_TRACE(kExtension[f]);
        w.host.messages.clear();
        // Preset to true so that the false checked below must come from the writer.
        bool ok = true;
        // No document: no file, no message.
        EXPECT_EQ(w.Write(nullptr, f, true, &ok), "(none)");
        EXPECT_FALSE(ok);
        EXPECT_TRUE(w.host.messages.empty());
        // Another kind, or a document that holds nothing: a message, and
        // the file there before is left as it was.
        ASSERT_TRUE(tvltest::WriteFile(w.Path(f), "before"));
        // These writers are called directly because Write would first remove the file whose
        // survival is being tested. The order of the two documents is the order of the messages
        // checked after the loop.
        wxXmlDocument* refused[] = {wordlist.doc.get(), &noRoot};
        for (wxXmlDocument* doc : refused) {
            const wxString path = w.Path(f);
            bool result = true;
            switch (f) {
            case Html: result = w.frame.DoConcordanceXmlSaveHtml(doc, "Kwic", true, path, 0, ""); break;
            case Rtf: result = w.frame.DoConcordanceXmlSaveRtf(doc, "Kwic", true, path); break;
            case Text: result = w.frame.DoConcordanceXmlSaveText(doc, "Kwic", true, path); break;
            case Xml: result = w.frame.DoConcordanceXmlSaveXml(doc, "Kwic", true, path); break;
            case Records: result = w.frame.DoConcordanceXmlSaveFile(doc, "Kwic", true, path); break;
            }
            EXPECT_FALSE(result);
            EXPECT_EQ(tvltest::ReadFile(path), "before");
        }
        // One message for each refused document. The size is asserted because the next lines index
        // into the list.
        ASSERT_EQ(w.host.messages.size(), 2u);
        EXPECT_TRUE(w.host.messages[0].EndsWith("typeofconcordance wordlist") ||
                    w.host.messages[0].EndsWith("type of concordance wordlist"))
            << w.host.messages[0];
        EXPECT_EQ(w.host.messages[1], "The result holds nothing that can be saved.");
        // A folder that does not exist: the failure is reported.
        w.host.messages.clear();
        // The document is a good one this time, so the missing folder is the only thing that can
        // make the save fail.
        const wxString nowhere = w.dir.File("missing/out.") + kExtension[f];
        bool result = true;
        switch (f) {
        case Html: result = w.frame.DoConcordanceXmlSaveHtml(kwic.get(), "Kwic", true, nowhere, 0, ""); break;
        case Rtf: result = w.frame.DoConcordanceXmlSaveRtf(kwic.get(), "Kwic", true, nowhere); break;
        case Text: result = w.frame.DoConcordanceXmlSaveText(kwic.get(), "Kwic", true, nowhere); break;
        case Xml: result = w.frame.DoConcordanceXmlSaveXml(kwic.get(), "Kwic", true, nowhere); break;
        case Records: result = w.frame.DoConcordanceXmlSaveFile(kwic.get(), "Kwic", true, nowhere); break;
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(w.host.messages.size(), 1u);
        EXPECT_FALSE(wxFileExists(nowhere));
    }
    // The HTML writer empties the progress text for the modes 0 and 1 only.
    w.host.progressTexts.clear();
    // Even without a document the call with mode 1 leaves one progress text, while the call with
    // mode 2 adds none, so the count is 1.
    w.frame.DoConcordanceXmlSaveHtml(nullptr, "Kwic", true, w.Path(Html), 1, "");
    w.frame.DoConcordanceXmlSaveHtml(nullptr, "Kwic", true, w.Path(Html), 2, "");
    EXPECT_EQ(w.host.progressTexts.size(), 1u);
}

TEST(ConcordanceWriters, FragmentsBecomeWellFormedXml)
{
    struct Row {
        wxString in;
        // Decides which tags count as markup: Key keeps <B>, and Reference keeps r, s and v. For a
        // tag that is not known only the "<" is escaped and the ">" stays. A missing end tag is
        // added, as in "<B>open</B>", and an end tag without a start is dropped.
        FragmentMarkup markup;
        wxString out;
    } rows[] = {
        {"a <B>b</B> c", FragmentMarkup::Key, "a <B>b</B> c"},
        {"&nbsp;&NBSP;&lt;&amp;&gt;&quot;&apos;", FragmentMarkup::Key,
         "&#160;&#160;&lt;&amp;&gt;&quot;&apos;"},
        // Known tags balanced, others and stray characters escaped.
        {"<B>open", FragmentMarkup::Key, "<B>open</B>"},
        {"x</B>y<i>z</i>", FragmentMarkup::Key, "xy&lt;i>z&lt;/i>"},
        {"<r><s>B</s><v>1</v></r>", FragmentMarkup::Reference, "<r><s>B</s><v>1</v></r>"},
        {"<r><s>B</s><v>1</v></r>", FragmentMarkup::Key, "&lt;r>&lt;s>B&lt;/s>&lt;v>1&lt;/v>&lt;/r>"},
        {"a & b &copy; &#x3bb &", FragmentMarkup::Key, "a &amp; b &amp;copy; &amp;#x3bb &amp;"},
        // References and characters XML does not allow become U+FFFD.
        {"&#1;&#9;&#xD800;&#x110000;&#x20041;", FragmentMarkup::Key,
         "&#xfffd;&#9;&#xfffd;&#xfffd;&#x20041;"},
        {wxString("a") + wxUniChar(1) + "b" + wxUniChar(0xFFFE), FragmentMarkup::Key,
         wxString("a") + wxUniChar(0xFFFD) + "b" + wxUniChar(0xFFFD)},
    };
    for (const Row& r : rows) {
        wxString out;
        AppendFragmentAsXml(out, r.in, r.markup);
        EXPECT_EQ(out, r.out) << r.in.utf8_string();
        // A fragment may be bare text or several elements, so it needs a single root before the
        // parser can accept it.
        wxString doc = "<x>" + out + "</x>";
        wxStringInputStream in(doc);
        wxXmlDocument parsed;
        wxLogNull quiet;
        EXPECT_TRUE(parsed.Load(in)) << out.utf8_string();
    }
    // Plain text has no markup to keep, so each special character becomes a reference: quotes and
    // U+00E9 in decimal, U+20041 in hexadecimal, and the forbidden control character as a
    // reference to U+FFFD.
    EXPECT_EQ(ResultXmlText(wxString("a\"'<&>") + wxUniChar(0xE9) + wxUniChar(0x20041) +
                            wxUniChar(2)),
              "a&#34;&#39;&lt;&amp;&gt;&#233;&#x20041;&#xfffd;");
}

namespace {

// The records of a file: 32-bit little-endian byte counts and UTF-8.
std::vector<std::string> RecordsOf(const std::string& bytes)
{
    std::vector<std::string> out;
    size_t i = 0;
    // Goes on while a whole count is left. The bytes 05 00 00 00 give n = 5, and the next record
    // starts nine bytes further on.
    while (i + 4 <= bytes.size()) {
        // The casts keep bytes from 0x80 upwards from being extended as negative numbers, and the
        // last one is widened to 32 unsigned bits so that the shift by 24 cannot reach a sign bit.
        const uint32_t n = static_cast<unsigned char>(bytes[i]) |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 3])) << 24;
        i += 4;
        out.push_back(bytes.substr(i, n));
        i += n;
    }
    // Catches a file cut short: substr returns what is left, but i still advances by the full
    // count and ends beyond the size. Stray bytes at the end leave i below it.
    EXPECT_EQ(i, bytes.size());
    return out;
}

} // namespace

TEST(ConcordanceWriters, TheFileOfStringRecords)
{
    WriterFrame w;
    DocBuilder b("KwicConcordance");
    b.Word(U("\xce\xbb"), "2").Kwic(BookLine("A", "&nbsp;1"), "left", "<B>k</B> r&amp;");
    const auto kwic = std::move(b.doc);
    // The records form rows of four cells: the headword row, one row per citation with its first
    // cell empty, and an empty row that closes the word. The left context is filled up to ten
    // characters, the <B> tags of the right one are gone, and the entities stay as they are.
    std::vector<std::string> expected = {"2 <B>" + std::string("\xce\xbb") + "</B>", "", "", "",
                                         "", "A &nbsp;1", "      left", "k r&amp;",
                                         "", "", "", ""};
    EXPECT_EQ(RecordsOf(w.Write(kwic.get(), Records)), expected);

    // Index references gathered into groups bounded by the word-list width.
    DocBuilder i("LineIndex");
    i.Word("w", "3")
        .Child("theRef", BookLine("Book", "11"))
        .Child("theRef", BookLine("Book", "12"))
        .Child("theRef", BookLine("Book", "13"));
    const auto index = std::move(i.doc);
    // Again rows of four. With a word-list width of 12 the first two references share a row and
    // the third gets its own, so one word takes four rows, or 16 records.
    expected = {"3 <B>w</B>", "", "", "", "", "Book 11; Book 12; ", "", "", "",
                "Book 13; ", "", "", "", "", "", ""};
    EXPECT_EQ(RecordsOf(w.Write(index.get(), Records)), expected);

    const auto pairs = Collocations();
    const std::vector<std::string> got = RecordsOf(w.Write(pairs.get(), Records));
    // The opening and closing root tags make two records, and each of the two pairs kept makes
    // seven: the row's tags and its five fields. 2 + 2 * 7 = 16; the pair with frequency 2 would
    // have made it 23.
    ASSERT_EQ(got.size(), 16u);
    EXPECT_EQ(got[0], "<KwicCollocationsCondensed>\n");
    EXPECT_EQ(got[1], "<row>\n");
    EXPECT_EQ(got[2], "<vocabfreqnode>40</vocabfreqnode>");
    EXPECT_EQ(got[15], "</KwicCollocationsCondensed>\n");
}
