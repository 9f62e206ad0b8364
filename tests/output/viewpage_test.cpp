/*
 * Renders small hand-built result documents to HTML and compares the pages, whole or in part, with
 * expected text. A DocBuilder makes the XML, a PageFrame holds the settings and fonts and turns
 * the document into a string, and the helpers below put together the expected rows and columns. A
 * full page is a head, then for each word a heading and a table, then a tail; the root element's
 * name decides the title and the row layout. Settings must be changed before a page is asked for,
 * some on the frame and some in the application-wide config. The last tests write real files or
 * call the page's parts one by one, and check the reported outcome as well as the text.
 */
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "outputfixture.h"

using namespace outtest;

namespace {

const wxString kRef12_3 = Ref({{'#', "&nbsp;&nbsp;12"}, {':', "&nbsp;3"}});
const wxString kRef12_9 = Ref({{'#', "&nbsp;&nbsp;12"}, {':', "&nbsp;9"}});
const wxString kRefWide = Ref({{'#', "&nbsp;&nbsp;12"}, {':', "&nbsp;&nbsp;&nbsp;&nbsp;9"}});

// Reference cells of the fixtures: the value text filled up to ten characters.
const wxString kCell12_3 = "&nbsp;&nbsp;12&nbsp;&nbsp;3&nbsp;&nbsp;&nbsp;";
// Each value is followed by one blank, then blanks fill the cell: 4 + 1 + 2 + 1 = 8 characters for
// the reference, and two more to reach ten.
const wxString kCell12_9 = "&nbsp;&nbsp;12&nbsp;&nbsp;9&nbsp;&nbsp;&nbsp;";
// 4 + 1 + 5 + 1 = 11 characters, already over ten, so there is no fill and nothing is cut off.
const wxString kCellWide = "&nbsp;&nbsp;12&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;9&nbsp;";

// The left cell is aligned right so that the keywords stand in one column below each other. Its
// width is in pixels, while the column widths in KwicColumns are in points.
wxString KwicRow(const wxString& ref, const wxString& left, const wxString& right,
                 int leftWidth = 240)
{
    return wxString::Format("<tr>\n<td><font face=\"Courier New\">%s</font></td>"
                            "<td style=\"text-align:right;width:%dpx;\">%s</td><td>%s</td></tr>\n",
                            ref, leftWidth, left, right);
}

// The defaults belong to the fixture's own context and reference width; a test that changes the
// context passes its own left width.
wxString KwicColumns(int refWidth = 88, int leftWidth = 270)
{
    return wxString(kTable) +
           wxString::Format("<colgroup>\n<col style=\"width:%dpt;\"><col style=\"width:%dpt;\">"
                            "<col></colgroup>\n",
                            refWidth, leftWidth);
}

const char* const kEndTable = "</TABLE><br/><br/>\n";

} // namespace

TEST(ViewPage, KwicConcordanceGolden)
{
    PageFrame p;
    DocBuilder d("KwicConcordance");
    // The left context ends in a plain blank here, and in an entity for the second word below. The
    // second citation has no left context at all.
    d.Word("love", "2")
        .Kwic(kRef12_3, "I say ", "<B>love</B> me")
        .Kwic(kRefWide, "", "<B>love</B>");
    d.Word(U("\xC3\xA9t\xC3\xA9"), "1").Kwic(kRef12_9, "in&nbsp;", "<B>&#233;t&#233;</B> ");

    const wxString expected =
        Head("TVL5 kwic concordance results") + Heading("<tt>2&nbsp;</tt><B>love</B>") +
        KwicColumns() + KwicRow(kCell12_3, "I say&nbsp;", "<B>love</B> me") +
        KwicRow(kCellWide, "", "<B>love</B>") + kEndTable +
        Heading("<tt>1&nbsp;</tt><B>&#233;t&#233;</B>") + KwicColumns() +
        KwicRow(kCell12_9, "in&nbsp;", "<B>&#233;t&#233;</B> ") + kEndTable + kTail;
    bool ok = false;
    EXPECT_EQ(p.Page(d.doc.get(), true, 1.0f, "Keys", &ok), expected);
    EXPECT_TRUE(ok);
    // The Concordance tab's progress label is emptied first.
    ASSERT_EQ(p.host.progressTexts.size(), 1u);
    EXPECT_EQ(p.host.progressTexts[0], "");
}

TEST(ViewPage, LineConcordanceAndIndexesGolden)
{
    PageFrame p;
    // Affects the headword only: the <B> that the document itself carries inside a line is still
    // written.
    p.frame.workingOptions.Bold = false;
    {
        DocBuilder d("LineConcordance");
        d.Word("love", "1").Line(kRef12_3, "I say <B>love</B> me");
        // No column group here: the reference width is set on the cell itself, and the line
        // follows in one piece.
        const wxString expected =
            Head("TVL5 line concordance results") + Heading("love") + kTable +
            "<tr>\n<td style=\"width:88pt;\"><font face=\"Courier New\">" + kCell12_3 +
            "</font></td><td>I say <B>love</B> me</td></tr>\n" + kEndTable + kTail;
        EXPECT_EQ(p.Page(d.doc.get(), false), expected);
    }
    // Both index kinds share one body and differ in the title alone, so a single expected page
    // serves for the two.
    struct {
        const char* root;
        const char* title;
    } indexes[] = {{"KwicIndex", "TVL5 kwic index concordance results"},
                   {"LineIndex", "TVL5 line index concordance results"}};
    for (const auto& ix : indexes) {
        DocBuilder d(ix.root);
        // All references of a word go into one cell, each in its own font element and followed by
        // the separator, the last one included.
        d.Word("love", "2").Child("theRef", kRef12_3).Child("theRef", kRef12_9);
        const wxString expected =
            Head(ix.title) + Heading("love") + kTable +
            "<tr>\n<td><FONT FACE=\"Courier New\">&nbsp;&nbsp;12 &nbsp;3, </FONT>"
            "<FONT FACE=\"Courier New\">&nbsp;&nbsp;12 &nbsp;9, </FONT></td>\n</tr>\n" +
            kEndTable + kTail;
        EXPECT_EQ(p.Page(d.doc.get(), false), expected) << ix.root;
    }
    // An index is the same without citations and references in the settings.
    GetAppCore().config.CitRefs = false;
    GetAppCore().config.RefSep = "; ";
    DocBuilder d("KwicIndex");
    d.Word("love", "1").Child("theRef", kRef12_3);
    // The closing tags are part of the search, so it also shows that a single reference still gets
    // the separator after it.
    EXPECT_NE(p.Page(d.doc.get(), false).Find("&nbsp;3; </FONT></td>"), wxNOT_FOUND);
}

TEST(ViewPage, CitationsAndReferencesOff)
{
    PageFrame p;
    p.frame.workingOptions.Bold = false;
    // Switching this off does not remove the rows: each citation leaves one row of empty cells,
    // three for the kwic form and two for the line form, with widths in per cent.
    GetAppCore().config.CitRefs = false;
    DocBuilder kwic("KwicConcordance");
    kwic.Word("love", "1").Kwic(kRef12_3, "I say ", "<B>love</B>");
    EXPECT_EQ(p.Page(kwic.doc.get(), false),
              Head("TVL5 kwic concordance results") + Heading("love") + KwicColumns() +
                  "<tr>\n<td align=\"left\" style=\"width:20%;\"></td><td style=\"width:20%;\">"
                  "</td><td style=\"width:20%;\"></td></tr>\n" +
                  kEndTable + kTail);
    DocBuilder line("LineConcordance");
    line.Word("love", "1").Line(kRef12_3, "I say <B>love</B>");
    EXPECT_EQ(p.Page(line.doc.get(), false),
              Head("TVL5 line concordance results") + Heading("love") + kTable +
                  "<tr>\n<td align=\"right\" style=\"width:20%;\"></td>"
                  "<td style=\"width:80%;\"></td></tr>\n" +
                  kEndTable + kTail);
}

TEST(ViewPage, ColumnWidthsFollowContextAndScale)
{
    // The rows fit 4.5 points and 4 pixels per character of context: 61 gives 274.5, rounded to
    // 275, and 244. The scale acts on the pixel width alone, 240 * 1.2 = 288, while the column
    // stays at 270. A context of 0 gives zero widths.
    struct Row {
        int64_t context;
        float scale;
        int leftColumn, leftCell;
    } rows[] = {{60, 1.0f, 270, 240}, {61, 1.0f, 275, 244}, {60, 1.2f, 270, 288}, {0, 1.0f, 0, 0}};
    for (const Row& r : rows) {
        PageFrame p;
        p.frame.workingOptions.Context = r.context;
        DocBuilder d("KwicConcordance");
        d.Word("a", "1").Kwic(kRef12_3, "x", "<B>a</B>");
        const wxString page = p.Page(d.doc.get(), false, r.scale);
        // The whole column group is searched for, so the reference column must keep its 88 points
        // whatever the context and scale.
        EXPECT_NE(page.Find(KwicColumns(88, r.leftColumn)), wxNOT_FOUND) << r.context;
        EXPECT_NE(page.Find(wxString::Format("width:%dpx;\">x</td>", r.leftCell)), wxNOT_FOUND)
            << r.context << " " << r.scale;
    }
}

TEST(ViewPage, LeftContextEndAndReferenceFill)
{
    // One final blank at most is replaced: "a  " keeps its first blank as it is. A context that
    // already ends in the entity is left alone, and an empty one stays empty.
    struct Row {
        wxString left, written;
    } rows[] = {{"a ", "a&nbsp;"}, {"a  ", "a &nbsp;"}, {"a&nbsp;", "a&nbsp;"}, {"", ""},
                {" ", "&nbsp;"}};
    for (const Row& r : rows) {
        PageFrame p;
        DocBuilder d("KwicConcordance");
        d.Word("a", "1").Kwic(kRef12_3, r.left, "<B>a</B>");
        // The search starts at the ">" of the opening tag and runs into the next cell, so the left
        // cell has to match in full.
        EXPECT_NE(p.Page(d.doc.get()).Find(">" + r.written + "</td><td><B>a</B></td>"),
                  wxNOT_FOUND)
            << r.left;
    }
    // References as long as the widest, or longer, get no fill and are not cut.
    PageFrame p;
    // The short reference is exactly eight characters long with its blanks, so the two fill
    // characters it gets at width ten must be gone.
    p.frame.maxReferenceWidth = 8;
    DocBuilder d("KwicConcordance");
    d.Word("a", "1").Kwic(kRef12_3, "", "a").Kwic(kRefWide, "", "a");
    const wxString page = p.Page(d.doc.get());
    EXPECT_NE(page.Find(">&nbsp;&nbsp;12&nbsp;&nbsp;3&nbsp;</font>"), wxNOT_FOUND);
    EXPECT_NE(page.Find(">" + kCellWide + "</font>"), wxNOT_FOUND);
}

TEST(ViewPage, HeadwordRewrittenByKeyKind)
{
    // For "collocate" and "collocateequality" the word has three parts, and the first kind puts
    // "0:" before the number. A part that is missing leaves its place empty, so "love" alone
    // becomes "love 0: ". With "wordnumber" the extra blanks go. Other kinds keep each blank,
    // written as &#32;, and so does a line concordance even when the kind is "collocate".
    struct Row {
        const char* root;
        const char* kind;
        wxString w;
        wxString heading;
    } rows[] = {
        {"KwicConcordance", "collocate", "love  3 hate ", "love&#32;0:3&#32;hate"},
        {"KwicConcordance", "collocateequality", "love  3 hate ", "love&#32;3&#32;hate"},
        {"KwicConcordance", "wordnumber", " love 3  hate", "love&#32;3&#32;hate"},
        {"KwicConcordance", "Keys", "love  3 hate ", "love&#32;&#32;3&#32;hate&#32;"},
        {"KwicConcordance", "collocate", "love", "love&#32;0:&#32;"},
        {"LineConcordance", "collocate", "love  3 hate ", "love&#32;&#32;3&#32;hate&#32;"},
    };
    for (const Row& r : rows) {
        PageFrame p;
        p.frame.workingOptions.Bold = false;
        DocBuilder d(r.root);
        d.Word(r.w, "4");
        const wxString page = p.Page(d.doc.get(), true, 1.0f, r.kind);
        EXPECT_NE(page.Find(Heading("<tt>4&nbsp;</tt>" + r.heading)), wxNOT_FOUND)
            << r.kind << " [" << r.w << "]";
    }
    // A word element without attributes shows "junk" and an empty frequency.
    PageFrame p;
    DocBuilder d("KwicConcordance");
    // Added by hand because the builder's Word sets a word and a frequency. The root takes
    // ownership of the node.
    d.root->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "word"));
    EXPECT_NE(p.Page(d.doc.get()).Find(Heading("<tt>&nbsp;</tt><B>junk</B>")), wxNOT_FOUND);
}

TEST(ViewPage, EmptyUnknownAndMissingDocuments)
{
    PageFrame p;
    DocBuilder empty("KwicConcordance");
    empty.root->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "other")); // passed over
    bool ok = false;
    // A known root without words is a success: head and tail with nothing in between.
    EXPECT_EQ(p.Page(empty.doc.get(), true, 1.0f, "Keys", &ok),
              Head("TVL5 kwic concordance results") + kTail);
    EXPECT_TRUE(ok);

    DocBuilder stats("statistics");
    // The root name is judged after the first lines have gone out, so a refused document leaves
    // the start of a head in the output. The caller has to go by the result, not by whether there
    // is text.
    EXPECT_EQ(p.Page(stats.doc.get(), true, 1.0f, "Keys", &ok),
              "<!DOCTYPE html>\n<HTML>\n<HEAD>\n"
              "<meta name=\"color-scheme\" content=\"light dark\">\n");
    EXPECT_FALSE(ok);
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.host.messages[0], "statistics not known");

    // Without a document not even the first lines are written.
    EXPECT_EQ(p.Page(nullptr, true, 1.0f, "Keys", &ok), "");
    EXPECT_FALSE(ok);
}

TEST(ViewPage, CondensedCollocations)
{
    PageFrame p;
    struct Spin : ResultViewHost {
        // The lowest pair frequency comes from the host at the time of rendering. With 3, the pair
        // counted 3 is kept and the pair counted 2 is left out.
        int LowestPairFrequency() override { return 3; }
    } spin;
    p.frame.resultViewHost = &spin;
    DocBuilder d("KwicCollocationsCondensed");
    // The arguments run in the order of the table's columns. The last pair's frequency has words
    // after the number; its row is kept and the text is written whole.
    d.Pair("10", "love", "7", "hate", "3").Pair("9", "a", "8", "b", "2").Pair("5", "x", "4", "y",
                                                                               "4stopping...");
    const wxString expected =
        Head("TVL5 Kwic Collocations Condensed results") +
        "<TABLE border=\"0\" border-spacing=\"0\" cellspacing=\"5px\" cellpadding=\"0\" >\n"
        "<tr><th align=\"left\">Frequency</th><th align=\"left\">Word</th><th align=\"left\">"
        "Frequency</th><th align=\"left\">Collocate</th><th align=\"left\">Pair Frequency</th>"
        "</tr>\n"
        "<tr><td>10</td><td>love</td><td>7</td><td>hate</td><td>3</td></tr>\n"
        "<tr><td>5</td><td>x</td><td>4</td><td>y</td><td>4stopping...</td></tr>\n"
        "</TABLE><br/>\n" +
        kTail;
    EXPECT_EQ(p.Page(d.doc.get()), expected);
}

TEST(ViewPage, HostileWordsAndFaceNamesAreEscaped)
{
    PageFrame p;
    p.frame.workingOptions.Bold = false;
    // The same face is given to the measurer and to the frame, so the awkward name gets into the
    // page whichever of them the writer asks.
    p.measurer.referencesFace = "Evil\"><script>";
    p.frame.referencesFont.faceName = "Evil\"><script>";
    p.frame.currentProject.font->faceName = "A&B' onload='x";
    struct Spin : ResultViewHost {
        // Zero lets the pair with frequency 1 through; otherwise its row would be missing and its
        // escaping could not be seen.
        int LowestPairFrequency() override { return 0; }
    } spin;
    p.frame.resultViewHost = &spin;

    DocBuilder kwic("KwicConcordance");
    // The frequency is markup too, since it is copied from the document as text and not read as a
    // number.
    kwic.Word("<script>&\"'", "<1>").Kwic(kRef12_3, "", "x");
    const wxString page = p.Page(kwic.doc.get());
    EXPECT_NE(page.Find("<BODY><FONT FACE=\"A&amp;B&#39; onload=&#39;x\">"), wxNOT_FOUND);
    EXPECT_NE(page.Find("<font face=\"Evil&#34;&gt;&lt;script&gt;\">"), wxNOT_FOUND);
    EXPECT_NE(page.Find(Heading("<tt>&lt;1&gt;&nbsp;</tt>&lt;script&gt;&amp;&#34;&#39;")),
              wxNOT_FOUND);
    // Covers the whole page at once: the word and the references face both contain this tag, and
    // neither may bring it in unescaped.
    EXPECT_EQ(page.Find("<script>"), wxNOT_FOUND);

    // An index writes the face in a different font element from the concordances, so it needs its
    // own check.
    DocBuilder index("LineIndex");
    index.Word("w", "1").Child("theRef", kRef12_3);
    EXPECT_NE(p.Page(index.doc.get()).Find("<FONT FACE=\"Evil&#34;&gt;&lt;script&gt;\">"),
              wxNOT_FOUND);

    DocBuilder coll("KwicCollocationsCondensed");
    coll.Pair("1", "<b>", "2", "a&b", "1");
    EXPECT_NE(p.Page(coll.doc.get()).Find("<td>&lt;b&gt;</td><td>2</td><td>a&amp;b</td>"),
              wxNOT_FOUND);
}

TEST(ViewPage, FileFormReportsTheRealOutcome)
{
    PageFrame p;
    tvltest::TempDir dir;
    DocBuilder d("LineConcordance");
    // The line mixes raw Greek letters with a numeric reference. The first must survive the trip
    // through UTF-8 and the second must not be escaped again.
    d.Word(U("\xCE\xB1"), "1").Line(kRef12_3, U("\xCE\xB1\xCE\xB2 <B>&#945;</B>"));

    const wxString path = dir.File("page.htm");
    EXPECT_TRUE(p.frame.DoConcordanceXmlViewSaveHtml(d.doc.get(), "Line", false, path, 1.0f, 0,
                                                     "Keys"));
    // The file must hold exactly what the string form gives for the same settings, so a change to
    // one form has to reach the other.
    EXPECT_EQ(wxString::FromUTF8(tvltest::ReadFile(path)), p.Page(d.doc.get(), false));

    // A folder that does not exist, a missing document, an unknown root.
    EXPECT_FALSE(p.frame.DoConcordanceXmlViewSaveHtml(d.doc.get(), "Line", false,
                                                      dir.File("none/page.htm"), 1.0f, 0, ""));
    // A failed save leaves the file that was there.
    const wxString nullPage = dir.File("null.htm");
    ASSERT_TRUE(tvltest::WriteFile(nullPage, "old"));
    EXPECT_FALSE(
        p.frame.DoConcordanceXmlViewSaveHtml(nullptr, "Line", false, nullPage, 1.0f, 0, ""));
    // The null document is refused without touching the path, so the three old bytes are still
    // there.
    EXPECT_EQ(tvltest::ReadFile(nullPage), "old");
    DocBuilder words("wordlist");
    EXPECT_FALSE(p.frame.DoConcordanceXmlViewSaveHtml(words.doc.get(), "Line", false,
                                                      dir.File("w.htm"), 1.0f, 0, ""));
}

TEST(ViewPage, HeadBodyAndTailOnTheirOwn)
{
    PageFrame p;
    p.frame.workingOptions.Bold = false;
    DocBuilder d("KwicIndex");
    d.Word("love", "1").Child("theRef", kRef12_3);
    wxString out;
    wxStringOutputStream sos(&out);
    // The text stream writes through the string stream into the string, so the three are declared
    // in that order and the text is flushed before the string is compared.
    wxTextOutputStream text(sos, wxEOL_NATIVE, wxConvUTF8);
    // Head, body and tail go to the same stream and must be called in this order. The BODY call
    // takes no stream and adds nothing to the text.
    EXPECT_TRUE(p.frame.DoConcordanceXmlViewSaveHtmlStreamTOP(d.doc.get(), "", &text, ""));
    EXPECT_TRUE(p.frame.DoConcordanceXmlViewSaveHtmlStream1(d.doc.get(), "", false, &text, 1.0f,
                                                            0, "Keys"));
    EXPECT_TRUE(p.frame.DoConcordanceXmlViewSaveHtmlStreamBODY());
    EXPECT_TRUE(p.frame.DoConcordanceXmlViewSaveHtmlStreamTAIL(&text));
    text.Flush();
    wxString whole = p.Page(d.doc.get(), false);
    // The head written on its own has no Content-Type line, so that line is taken out of the full
    // page before the two are compared.
    whole.Replace("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n", "");
    EXPECT_EQ(out, whole);

    DocBuilder coll("KwicCollocationsCondensed");
    // The full page accepts this root, but the separate head and body both refuse it. Each reports
    // it in its own message, and the two differ only in their first letter.
    EXPECT_FALSE(p.frame.DoConcordanceXmlViewSaveHtmlStreamTOP(coll.doc.get(), "", &text, ""));
    EXPECT_FALSE(p.frame.DoConcordanceXmlViewSaveHtmlStream1(coll.doc.get(), "", false, &text,
                                                             1.0f, 0, ""));
    ASSERT_EQ(p.host.messages.size(), 2u);
    EXPECT_EQ(p.host.messages[0], "unknown typeofconcordance KwicCollocationsCondensed");
    EXPECT_EQ(p.host.messages[1], "Unknown typeofconcordance KwicCollocationsCondensed");
}

// A save of a result page cut short keeps the page that was there.
TEST(ViewPage, ASaveCutShortKeepsTheOldFile)
{
    PageFrame p;
    tvltest::TempDir dir;
    DocBuilder d("LineConcordance");
    // Fifty words make the page far longer than the 200 bytes allowed below, so the write is bound
    // to stop part of the way through.
    for (int k = 0; k < 50; ++k)
        d.Word(U("\xCE\xB1"), "1").Line(kRef12_3, U("\xCE\xB1\xCE\xB2 <B>&#945;</B>"));
    const wxString path = dir.File("page.htm");
    ASSERT_TRUE(tvltest::WriteFile(path, "old page"));
    {
        // The cap lasts for the inner block only. It starts after the old page is written and is
        // gone before the file is read back.
        tvltest::FileSizeLimit cap(200);
        EXPECT_FALSE(p.frame.DoConcordanceXmlViewSaveHtml(d.doc.get(), "Line", false, path,
                                                          1.0f, 0, "Keys"));
    }
    // Writing straight to the path would have left a cut page here, so the old one may be replaced
    // only once the new one is complete.
    EXPECT_EQ(tvltest::ReadFile(path), "old page");
}
