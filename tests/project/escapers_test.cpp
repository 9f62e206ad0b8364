/*
 * Checks the conversions between plain text and XML text as static functions, with no frame
 * object. Tables of input and expected output cover the string escapers, which differ mainly in
 * how they treat spaces and characters above ASCII. Further tests cover the form for a single code
 * point and the way back from entities to text. The last one runs the appending escapers side by
 * side over a wide range of code points, so that two separate paths to the same output cannot
 * drift apart.
 */
#include <gtest/gtest.h>

#include "core/myframecore.h"

namespace {
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }
}

TEST(Escapers, StringForms)
{
    // StringToXML is overloaded for a string and for a code point; storing it as this pointer type
    // selects the string version.
    typedef wxString (*Fn)(wxString);
    struct Row {
        Fn fn;
        const char* name;
        wxString in;
        wxString out;
    } rows[] = {
        {MyFrameCore::StringToXML, "xml", "", ""},
        {MyFrameCore::StringToXML, "xml", "a b", "a&#32;b"},
        {MyFrameCore::StringToXML, "xml", "<&\"'>", "&lt;&amp;&#34;&#39;&gt;"},
        {MyFrameCore::StringToXML, "xml", "\t", "&#9;"},
        {MyFrameCore::StringToXML, "xml", U("\xC3\xA9\xC3\xBF"), "&#233;&#255;"},
        {MyFrameCore::StringToXML, "xml", U("\xC5\xBF\xE2\xB1\xAF"), "&#x17f;&#x2c6f;"},
        // Above U+1FFFF every code point is written whole (CJK Extension B).
        {MyFrameCore::StringToXML, "xml", wxString(wxUniChar(0x20041)), "&#x20041;"},
        {MyFrameCore::StringToXMLwithNBSP, "nbsp", wxString(wxUniChar(0x20000)), "&#x20000;"},
        {MyFrameCore::StringToXMLwithNBSP, "nbsp", "a b", "a&nbsp;b"},
        {MyFrameCore::StringToXMLwithNBSP, "nbsp", "\t", "&#9;"},
        {MyFrameCore::StringToXMLwithSpace, "space", "a b", "a b"},
        {MyFrameCore::StringToXMLendingwithNBSP, "endnbsp", "a b ", "a b&nbsp;"},
        {MyFrameCore::StringToXMLwithNBSP_SHY, "shy", U("a\xC2\xAD b"), "a-&nbsp;b"},
        {MyFrameCore::StringToXMLwithXmlSpace, "xmlspace", "a b", "a&#32;b"},
        {MyFrameCore::StringToSimpleXML, "simple", U("<\"a b\xC3\xBF\x01\xE2\xB1\xAF"),
         U("&lt;\"a b\xC3\xBF&#1;&#x2c6f;")},
    };
    // The name is printed on failure because a function pointer would not tell which escaper went
    // wrong.
    for (const Row& r : rows)
        EXPECT_EQ(r.fn(r.in), r.out) << r.name << ": " << r.in.utf8_string();

    // U+00FF and U+2C6F in every string form.
    const Row every[] = {
        {MyFrameCore::StringToXML, "xml", "", "&#255;&#x2c6f;"},
        {MyFrameCore::StringToXMLwithNBSP, "nbsp", "", "&#255;&#x2c6f;"},
        {MyFrameCore::StringToXMLwithSpace, "space", "", "&#255;&#x2c6f;"},
        {MyFrameCore::StringToXMLendingwithNBSP, "endnbsp", "", "&#255;&#x2c6f;"},
        {MyFrameCore::StringToXMLwithNBSP_SHY, "shy", "", "&#255;&#x2c6f;"},
        {MyFrameCore::StringToXMLwithXmlSpace, "xmlspace", "", "&#255;&#x2c6f;"},
        {MyFrameCore::StringToSimpleXML, "simple", "", U("\xC3\xBF&#x2c6f;")},
    };
    // The input field of these rows is unused: the same two characters go through each function.
    // The simple form differs by leaving U+00FF as it is and turning just U+2C6F into a reference.
    for (const Row& r : every) {
        EXPECT_EQ(r.fn(U("\xC3\xBF\xE2\xB1\xAF")), r.out) << r.name;
        EXPECT_EQ(r.fn(""), "") << r.name;
    }
}

TEST(Escapers, OneCharacterForm)
{
    // The casts select the overload for one code point. It writes hex digits in capitals, &#x2C6F;
    // where the string form gives &#x2c6f;, so the two outputs cannot be compared as text. Zero
    // gives an empty string.
    EXPECT_EQ(MyFrameCore::StringToXML(uint32_t(0)), "");
    EXPECT_EQ(MyFrameCore::StringToXML(uint32_t(0x2C6F)), "&#x2C6F;");
    EXPECT_EQ(MyFrameCore::StringToXML(uint32_t(0x17F)), "&#x17F;");
    EXPECT_EQ(MyFrameCore::StringToXML(uint32_t(0x20041)), "&#x20041;");
    EXPECT_EQ(MyFrameCore::StringToXML(uint32_t(233)), "&#233;");
    EXPECT_EQ(MyFrameCore::StringToXML(uint32_t('&')), "&amp;");
    EXPECT_EQ(MyFrameCore::StringToXML(uint32_t('A')), "A");
}

TEST(Escapers, ReverseConversion)
{
    // Entity names and the hex marker are read without regard to case. A name that is not
    // recognised, such as &quot; here, vanishes with its delimiters.
    struct { wxString in; wxString out; } rows[] = {
        {"", ""},
        {"&amp;&#233;&#x17f;", U("&\xC3\xA9\xC5\xBF")},
        {"a&nbsp;b&NBSP;c", "a b c"},
        {"&#X41;", "A"},
        {"x&quot;y", "xy"},
        {"&lt;&gt;", "<>"},
        {"tail&amp", "tail"},   // unfinished entity ends the text
        {"end&", "end"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(MyFrameCore::XMLToTextString(r.in), r.out) << r.in.utf8_string();
    // Everything the escaper writes comes back (but a non-breaking space).
    const wxString text = U("Ζεύς & <\"Hera\"> \xF0\x90\x8C\xB0");
    // Quotes survive the round trip because the escaper writes them as &#34;, not as the named
    // entity that is dropped above. The last character lies beyond U+FFFF.
    EXPECT_EQ(MyFrameCore::XMLToTextString(MyFrameCore::StringToXML(text)), text);
}

TEST(Escapers, OneCharacterAtATimeAsTheStringEscaper)
{
    // The context writers escape symbol by symbol: every code point, and a
    // few beyond Unicode, must come out as the string escaper writes it;
    // what the fast test lets through must stand for itself.
    std::wstring one;
    // Below 0x3000 the step is 1, from there on 97, which keeps the run to some 23,600 rounds.
    // Zero is left out.
    for (uint32_t c = 1; c <= 0x110010; c = c < 0x3000 ? c + 1 : c + 97) {
        // The escaper appends to its target, so the reused buffer must be emptied first.
        one.clear();
        MyFrameCore::AppendCharToXMLwithSpace(one, c);
        wxString whole;
        MyFrameCore::AppendStringToXMLwithSpace(whole, wxString(wxUniChar(c)));
        ASSERT_EQ(wxString(one), whole) << c;
        // The check runs one way: a yes from the fast test must mean unchanged output, but a no
        // for a character that would pass unchanged is accepted.
        if (MyFrameCore::StandsForItselfInXml(static_cast<int32_t>(c)))
            ASSERT_TRUE(whole.length() == 1 && whole[0] == wxUniChar(c)) << c;
    }
}
