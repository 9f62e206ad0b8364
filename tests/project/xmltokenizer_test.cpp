/*
 * Feeds short hand-written texts to the frame's line-based XML reader and checks the tokens,
 * contents and record members that result. The reader keeps its state in the frame: xmlToken holds
 * the current tag, xmlContent the last text, and each call continues where the one before stopped.
 * Calls must therefore follow the order of the input. The section readers build on the same state
 * and store their results in currentProject and the global statistics maps.
 */
#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include "core/myframecore.h"
#include "support/testenv.h"

namespace {

struct Reader {
    tvltest::RecordingHost host;
    MyFrameCore frame{&host};
    // The text stream refers to this one, so bytes is declared first: it is then built before text
    // and destroyed after it.
    std::unique_ptr<wxStringInputStream> bytes;
    std::unique_ptr<wxTextInputStream> text;

    explicit Reader(const wxString& input)
        : bytes(new wxStringInputStream(input)), text(new wxTextInputStream(*bytes))
    {
        frame.xmlBegin(text.get());
        // Loads the first tag, so a test starts with xmlToken already set.
        frame.xmlNextToken();
    }
};

} // namespace

TEST(LineXmlReader, TokensAndContent)
{
    Reader r("<a\nb>x &amp; &#65;&#x42;&#X43;&NBSP;&quot;&apos;&lt;&gt;&bogus;y</a\nb>\n\n<c>");
    EXPECT_EQ(r.frame.xmlToken, "ab"); // a token spans lines; the line end adds nothing
    r.frame.xmlNextContent();
    // Decimal and hex references give A, B and C, with x or X accepted; the unknown &bogus;
    // vanishes without a trace.
    EXPECT_EQ(r.frame.xmlContent, "x & ABC \"'<>y");
    EXPECT_EQ(r.frame.xmlChar, "<");
    r.frame.xmlNextToken();
    EXPECT_EQ(r.frame.xmlToken, "/ab");
    r.frame.xmlNextToken();
    EXPECT_EQ(r.frame.xmlToken, "c"); // past a blank line
    EXPECT_EQ(r.frame.xmlLineNumber, 5);
    r.frame.xmlNextToken();
    EXPECT_TRUE(r.frame.xmlAtEnd);
    EXPECT_EQ(r.frame.xmlChar, "E");
    EXPECT_TRUE(r.frame.xmlToken.empty());
}

TEST(LineXmlReader, AWrongClosingTagIsReportedOnce)
{
    Reader r("<name>x</other><next>");
    r.frame.xmlPair("name", "/name");
    EXPECT_EQ(r.host.messages, (std::vector<wxString>{"missing /name at line 1 (found /other)"}));
    EXPECT_EQ(r.frame.xmlContent, "x");
    // The wrong tag is consumed as if it were the right one, so reading carries on behind it.
    EXPECT_EQ(r.frame.xmlToken, "next");
}

TEST(LineXmlReader, SectionReaders)
{
    // Here the encoding is an element of its own after each url, not the enc attribute that the
    // writer produces.
    Reader r("<urllist>\n<url>a.txt</url><enc>CP1252</enc>\n<url>b.txt</url><enc>UTF8</enc>\n"
             "</urllist>\n"
             "<msfont><charset>0</charset><bold>True</bold><italic>False</italic>"
             "<name>Mono</name><size>11.5</size><strikethru>False</strikethru>"
             "<underline>False</underline><weight>700</weight></msfont>\n"
             "<vocabulary><e><w>ab</w><f>3</f></e><e><w>c&amp;d</w><f>1</f></e></vocabulary>\n"
             "<symbols><g><s>A</s><h>2</h><i>1</i><j>5</j></g><g><s>b</s><h>1</h><i>2</i>"
             "<j>6</j></g><g><s>,</s><h>0</h><i>0</i><j>7</j></g></symbols>\n"
             "<reflist><row><symbol>B</symbol><value>Gen</value><meaning>book</meaning></row>"
             "</reflist>\n<others><o>,</o><o>.</o></others>\n");
    MyFrameCore& f = r.frame;
    const project& p = f.currentProject;
    f.currentProject.urlEncodings.Add("kept");
    f.GetFilelist();
    ASSERT_EQ(p.urlList.size(), 2u);
    EXPECT_EQ(p.urlList[1], "b.txt");
    EXPECT_EQ(p.urlEncodings.size(), 3u); // not emptied first
    EXPECT_EQ(p.urlEncodings[1], "CP1252");

    f.xmlGetFont();
    ASSERT_TRUE(p.font);
    EXPECT_EQ(p.fontName, "Mono");
    // The fraction of 11.5 is cut off, and neither the bold flag nor the weight of 700 has an
    // effect.
    EXPECT_EQ(p.font->pointSize, 11);
    EXPECT_EQ(p.font->weight, FontDesc::WeightNormal);
    EXPECT_EQ(p.fontEncoding, f.textFontEncoding);

    f.xmlGetVocabulary();
    ASSERT_EQ(p.vocabularyWords.size(), 2u);
    EXPECT_EQ(p.keyWords[1], "c&d");
    EXPECT_EQ(p.keyFreqs, (Int64Array{3, 1}));
    EXPECT_EQ(p.keyWordIndex, (Int64Array{0, 1}));

    f.xmlGetDistribution();
    // Class 2 in row 1 gives rank 10, and class 1 in row 2 gives 21.
    EXPECT_EQ(rankhashmapCLet.at("A"), 10);
    EXPECT_EQ(rankhashmapSLet.at("b"), 21);
    EXPECT_EQ(freqhashmapOth.at(","), 7);
    EXPECT_EQ(symbolCounts['A'], 5);
    EXPECT_EQ(symbolCounts['b'], 6);

    // Set beforehand to show that the reader clears old marks: L has no row in the input and must
    // end up unused.
    f.currentProject.refsUsed['L'] = 1;
    f.xmlGetReflist();
    EXPECT_EQ(p.refsUsed['L'], 0);
    EXPECT_EQ(p.refsUsed['B'], 1);
    EXPECT_EQ(p.refValue['B'], "Gen");
    EXPECT_EQ(p.refMeaning['B'], "book");

    f.GetOtherslist();
    EXPECT_EQ(p.others, ",.");
    EXPECT_TRUE(r.host.messages.empty());
}

// The loop over entries has to stop at the end of the input as well as at the closing tag. The
// unfinished word is still stored.
TEST(LineXmlReader, InputCutShortEnds)
{
    Reader r("<vocabulary><e><w>ab");
    r.frame.xmlGetVocabulary();
    EXPECT_TRUE(r.frame.xmlAtEnd);
    EXPECT_EQ(r.frame.currentProject.keyWords.size(), 1u);
}
