// The project editor's web addresses: the address check, the links of a
// page, and gathering a small site on 127.0.0.1.
#include <gtest/gtest.h>

#include "dialogs/linkspider.h"
#include "scanner/httpserver.h"

using tvltest::TinyHttpServer;

// The number tells the first thing wrong: 1 for text that is no whole address, 2 for a protocol
// that cannot be fetched, 3 for a missing host. 0 means the address can be used, and the case of
// the protocol does not matter.
TEST(WebAddressCheck, NumbersWhatIsWrong)
{
    struct Case {
        const char* address;
        int error;
    } cases[] = {
        {"http://example.org/a.html", 0}, {"https://example.org", 0}, {"HTTP://Example.org/", 0},
        {"", 1}, {"example.org/a", 1}, {"http://exa mple.org/", 1},
        {"ftp://example.org/a", 2}, {"file:///tmp/a.txt", 2}, {"mailto:a@b.org", 2},
        {"http:///path", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckWebAddress(c.address), c.error) << c.address;
    EXPECT_EQ(WebAddressErrorText(2), "Found no protocol which can get this URL");
    // A number without a text of its own gives an empty string.
    EXPECT_EQ(WebAddressErrorText(9), "");
}

// The parser returns the addresses as written in the page, not resolved; the base address is
// handed out separately.
TEST(LinkParser, HrefsOfATagsInDocumentOrder)
{
    // Markup inside a script or a comment gives no link, nor does an anchor without an href or an
    // image. Quotes around the value may be double, single or absent, and tag and attribute names
    // may be in capitals.
    const LinkParser parser(
        "<html><head><base href='http://h/base/'><script>var s = '<a href=\"js.html\">';</script>"
        "</head><body><!-- <a href=\"commented.html\"> -->"
        "<A HREF=\"one.html\">1 <a href=two.html>nested</a></A>"
        "<a name=\"anchor\">no link</a><a class=x href = 'q.html?a=1&amp;b=2' >q</a>"
        "<img src=\"pic.png\"><a href=\"\">empty</a>"
        // An "&" that begins no known reference is part of the address.
        "<a href=\"list.php?page=2&sort=name\">2</a><a href='x?a=1&b;c=&#51;&copy;'>3</a>"
        "</body></html>");
    const wxArrayString links = parser.GetLinks();
    // The size is asserted first because the lines below index up to 5. The empty href counts as a
    // link of its own.
    ASSERT_EQ(links.size(), 6u);
    EXPECT_EQ(links[0], "one.html");
    EXPECT_EQ(links[1], "two.html");
    EXPECT_EQ(links[2], "q.html?a=1&b=2");
    EXPECT_EQ(links[3], "");
    EXPECT_EQ(links[4], "list.php?page=2&sort=name");
    // Of the three candidates only "&#51;" is replaced, by the character 3; "&b;" and "&copy;"
    // stay as they were.
    EXPECT_EQ(links[5], "x?a=1&b;c=3&copy;");
    EXPECT_EQ(parser.BaseHref(), "http://h/base/");
}

// Resolving drops the base's last path part and then applies the link: from /dir/sub/page.html,
// "../b.html" loses page.html, then sub, and gives /dir/b.html. A fragment is cut off, so "#top"
// gives the page itself. An empty result means there is no address to follow.
TEST(LinkResolution, BaseAddressRules)
{
    struct Case {
        const char* base;
        const char* link;
        const char* resolved;
    } cases[] = {
        {"http://h/dir/", "a.html", "http://h/dir/a.html"}, // plain concatenation
        {"http://h/dir/page.html", "a.html", "http://h/dir/a.html"},
        {"http://h/dir/sub/page.html", "../b.html", "http://h/dir/b.html"},
        {"http://h/dir/page.html", "/c.html", "http://h/c.html"},
        {"http://h/dir/page.html", "d.html#part", "http://h/dir/d.html"},
        {"http://h/dir/page.html", "#top", "http://h/dir/page.html"},
        {"http://h/dir/page.html", "//other.org/e", "http://other.org/e"},
        {"http://h/dir/page.html", "mailto:x@h", ""},
        {"http://h/dir/page.html", "javascript:void(0)", ""},
        {"dir/page.html", "a.html", ""}, // a base that is no whole address
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveLink(c.base, c.link), c.resolved) << c.base << " + " << c.link;
    // An address holding what is no character (a lone surrogate) is none.
    const wxString broken = wxString("http://h/") + wxUniChar(0xD800);
    EXPECT_EQ(ResolveLink(broken, "a.html"), "");
    // The same holds when the link, not the base, carries the lone surrogate.
    EXPECT_EQ(ResolveLink("http://h/", wxString("a") + wxUniChar(0xDC00)), "");
    EXPECT_EQ(CheckWebAddress(broken), 1);
    EXPECT_FALSE(SameSite(broken, "http://h/"));
    // Host names are compared without regard to case, and port 80 is the default for http, so both
    // are one site. A different protocol or port makes another site.
    EXPECT_TRUE(SameSite("http://H:80/a", "http://h/b"));
    EXPECT_FALSE(SameSite("http://h/a", "https://h/a"));
    EXPECT_FALSE(SameSite("http://h:8080/a", "http://h/a"));
}

TEST(LinkSpider, GathersExactlyTheSitesAddresses)
{
    TinyHttpServer server;
    // The page is put together after the server exists, because one of its links holds the
    // server's own address.
    const std::string page =
        "<html><body>"
        "<a href=\"chapter1.html\">1</a>"
        "<a href=\"http://example.org/elsewhere.html\">off</a>"
        "<a href=\"chapter2.html#verse3\">2</a>"
        "<a href=\"../index.html\">up</a>"
        "<a href=\"" + server.Url("/texts/abs.html") + "\">abs</a>"
        "<a href=\"chapter1.html\">again</a>"
        "<a href=\"#top\">self</a>"
        "<a href=\"mailto:someone@example.org\">mail</a>"
        "</body></html>";
    server.Serve("/texts/", {"200 OK", "Content-Type: text/html\r\n", page});
    // The same page under a second path gives the capped run below the same set of links.
    server.Serve("/short/", {"200 OK", "Content-Type: text/html\r\n", page});
    server.Start();

    const wxString typed = server.Url("/texts/");
    const SpiderResult r = GatherLinks(typed);
    EXPECT_TRUE(r.fetched);
    // The typed address comes first, then the links in page order. "chapter2.html#verse3" loses
    // its fragment and "../index.html" climbs to the root. The repeated chapter1.html and "#top",
    // which resolves to the typed page, add nothing; the mail link has no address.
    wxArrayString expected;
    expected.Add(typed);
    expected.Add(typed + "chapter1.html");
    expected.Add(typed + "chapter2.html");
    expected.Add(server.Url("/index.html"));
    expected.Add(server.Url("/texts/abs.html"));
    EXPECT_EQ(r.addresses, expected);
    // A link to another host is reported apart and is not among the site's addresses.
    ASSERT_EQ(r.otherSites.size(), 1u);
    EXPECT_EQ(r.otherSites[0], "http://example.org/elsewhere.html");
    EXPECT_FALSE(r.truncated);

    // The cap on addresses, and a page that cannot be had.
    SpiderOptions small;
    small.maxLinks = 2;
    const SpiderResult capped = GatherLinks(server.Url("/short/"), small);
    // The cap counts links found, not the typed address: 1 + 2 = 3. The page has four links of its
    // own site, so the list is marked as cut.
    EXPECT_EQ(capped.addresses.size(), 3u);
    EXPECT_TRUE(capped.truncated);
    const SpiderResult missing = GatherLinks(server.Url("/nothing.html"));
    EXPECT_FALSE(missing.fetched);
    EXPECT_FALSE(missing.error.empty());
    // A failed fetch still leaves one entry in the list, beside the error text.
    ASSERT_EQ(missing.addresses.size(), 1u);
}
