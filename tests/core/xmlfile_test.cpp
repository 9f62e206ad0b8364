// Loading our XML files: character references handed to the parser as
// characters, everything else as it was.
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include "core/xmlfile.h"
#include "support/testenv.h"

// WithPlainCharacters works on the raw text before it is parsed, so it must not turn a reference
// into markup: "&#60;" written out as "<" would open a tag.
TEST(XmlFile, ReferencesBecomeCharactersOnlyWhereTheyAreCharacters)
{
    struct Case {
        const char* what;
        std::string in, out;
    };
    // Each case pairs an input with its exact output bytes. Hexadecimal 4e00 and decimal 19968 are
    // the same character, E4 B8 80 in UTF-8. The literal is split before the "b" because the
    // compiler would otherwise read it as one more hex digit. With ISO-8859-1 declared nothing is
    // replaced, since UTF-8 bytes would be read as other characters.
    const Case cases[] = {
        {"content", "<a>&#x4e00;&#19968;b</a>", "<a>\xE4\xB8\x80\xE4\xB8\x80" "b</a>"},
        {"attribute", "<a t=\"&#233;\"/>", "<a t=\"\xC3\xA9\"/>"},
        {"markup characters and ASCII stay", "<a>&#60;&#38;&#32;&#39;&#x7f;</a>",
         "<a>&#60;&#38;&#32;&#39;&#x7f;</a>"},
        {"beyond Unicode, surrogates, malformed", "<a>&#x110000;&#xd800;&#x4e00&#;&#xZZ;</a>",
         "<a>&#x110000;&#xd800;&#x4e00&#;&#xZZ;</a>"},
        {"CDATA", "<a><![CDATA[&#x4e00;]]>&#x4e00;</a>",
         "<a><![CDATA[&#x4e00;]]>\xE4\xB8\x80</a>"},
        {"comment and instruction", "<a><!-- &#x4e00; --><?p &#x4e00;?></a>",
         "<a><!-- &#x4e00; --><?p &#x4e00;?></a>"},
        {"internal subset", "<!DOCTYPE a [<!ENTITY e \"&#x4e00;\">]><a>&#x10330;</a>",
         "<!DOCTYPE a [<!ENTITY e \"&#x4e00;\">]><a>\xF0\x90\x8C\xB0</a>"},
        {"another encoding declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>&#x4e00;</a>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>&#x4e00;</a>"},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>&#x4e00;</a>",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xE4\xB8\x80</a>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xmlfile::WithPlainCharacters(c.in), c.out) << c.what;
}

// Loads one file twice, through xmlfile::Load and through the parser directly, and compares the
// two trees.
TEST(XmlFile, LoadGivesTheSameTree)
{
    tvltest::TempDir dir;
    const wxString path = dir.File("a.xml");
    std::string big;
    for (int k = 0; k < 3000; ++k)
        big += "&#x" + std::to_string(4000 + k % 5000) + ";";
    ASSERT_TRUE(tvltest::WriteFile(
        path, "<?xml version=\"1.0\"?>\n<r a=\"&#233;&amp;\"><v>x&#x4e00;&#60;y</v><w>" + big +
                  "</w><![CDATA[&#x4e00;]]></r>\n"));
    wxXmlDocument ours, plain;
    ASSERT_TRUE(xmlfile::Load(ours, path));
    ASSERT_TRUE(plain.Load(path));
    const wxXmlNode* a = ours.GetRoot();
    const wxXmlNode* b = plain.GetRoot();
    EXPECT_EQ(a->GetAttribute("a"), b->GetAttribute("a"));
    // Goes on while either list has a node, so a surplus child on one side is noticed. The
    // assertion in the body leaves the test before the step could follow a null pointer.
    for (const wxXmlNode *x = a->GetChildren(), *y = b->GetChildren(); x || y;
         x = x->GetNext(), y = y->GetNext()) {
        ASSERT_TRUE(x && y);
        EXPECT_EQ(x->GetName(), y->GetName());
        // GetNodeContent gives an element's text, GetContent the node's own content, which matters
        // for the CDATA node.
        EXPECT_EQ(x->GetNodeContent(), y->GetNodeContent());
        EXPECT_EQ(x->GetContent(), y->GetContent());
    }
    EXPECT_FALSE(xmlfile::Load(ours, dir.File("none.xml")));
}
