// Scanner input: files in their encodings and line ends, strings, web pages.
#include <gtest/gtest.h>

#include <wx/filesys.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "core/myframecore.h"
#include "scanner/fetch.h"
#include "support/testenv.h"
#include "support/httpserver.h"
#include "scanner/scannertest.h"

using tvltest::ReadLines;

namespace {

// Checks how the scanner takes in text from files, archives, strings and web pages, and how it
// cuts the text into lines. The helpers build the raw bytes, open them with KPMopen and collect
// the lines until the input ends. KPMopen returns true on failure, so a successful opening is
// expected to be false. The end of the text shows as a backslash and a zero: alone after a final
// line end, otherwise attached to the last line. Problems are reported to the host, whose recorded
// messages are compared too.
std::vector<wxString> LinesOf(MyFrameCore& frame, const std::string& bytes,
                              const wxString& encoding = "UTF8")
{
    tvltest::TempDir dir;
    const wxString path = dir.File("t.txt");
    EXPECT_TRUE(tvltest::WriteFile(path, bytes));
    EXPECT_FALSE(frame.scanner.KPMopen(path, 0, encoding));
    return ReadLines(frame.scanner);
}

std::vector<wxString> L(std::initializer_list<const char*> items)
{
    std::vector<wxString> out;
    for (const char* s : items)
        out.push_back(wxString::FromUTF8(s));
    return out;
}

// Writes each unit as two bytes by shifting, so the result does not depend on the byte order of
// the machine. The Greek capital alpha, 0x0391, becomes 91 03 with le and 03 91 without. A
// character beyond U+FFFF is already a surrogate pair in the string, and its halves are written
// one after the other.
std::string Utf16(const std::u16string& s, bool le, bool bom)
{
    std::string out;
    auto put = [&](char16_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += le ? lo : hi;
        out += le ? hi : lo;
    };
    if (bom)
        put(0xFEFF);
    for (char16_t u : s)
        put(u);
    return out;
}

} // namespace

TEST(ScannerInput, LineEnds)
{
    tvltest::RecordingHost host;
    MyFrameCore frame(&host);
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<wxString> lines;
    };
    // CR LF is one line end, but two CRs in a row are two, so "a\r\rb" has an empty line in the
    // middle. In "b\n\r\nc" the LF ends b and the CR LF ends another empty line.
    const std::vector<Case> cases = {
        {"LF", "ab\ncd\n", L({"ab", "cd", "\\0"})},
        {"no final line end", "ab\ncd", L({"ab", "cd\\0"})},
        {"empty file", "", L({"\\0"})},
        {"CR LF", "ab\r\ncd\r\n", L({"ab", "cd", "\\0"})},
        {"lone CR", "ab\rcd\r", L({"ab", "cd", "\\0"})},
        {"mixed, empty lines", "a\r\rb\n\r\nc", L({"a", "", "b", "", "c\\0"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(frame, c.bytes), c.lines) << c.name;
    // After the end every call reports the end.
    EXPECT_TRUE(frame.scanner.KPMlinein());
    // The flag stays set after a further call, so a reader may test it at any time after the end.
    EXPECT_TRUE(frame.scanner.endOfInput);
    EXPECT_TRUE(host.messages.empty());
}

TEST(ScannerInput, EncodingsAndByteOrderMarks)
{
    MyFrameCore frame;
    const std::vector<wxString> greek = L({"Αβγ ok", "δ\xF0\x90\x8C\xB0", "\\0"});
    const std::u16string text16 = u"Αβγ ok\r\nδ\U00010330\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        wxString encoding;
        std::vector<wxString> lines;
    };
    // A byte order mark wins over the encoding named, as in the UTF-16 case opened as CP1252. Text
    // that is valid UTF-8 is also read as such under a legacy name. In the fallback case the pair
    // C3 A9 is still taken as one character, while each single E9 is read as Latin-1.
    const std::vector<Case> cases = {
        {"UTF-8", "Αβγ ok\nδ\xF0\x90\x8C\xB0\n", "UTF8", greek},
        {"UTF-8 with BOM", "\xEF\xBB\xBFΑβγ ok\r\nδ\xF0\x90\x8C\xB0\r\n", "UTF8", greek},
        {"UTF-16 LE with BOM", Utf16(text16, true, true), "UTF8", greek},
        {"UTF-16 BE with BOM", Utf16(text16, false, true), "CP1252", greek},
        {"UTF-16 LE by name", Utf16(text16, true, false), "UTF16LE", greek},
        {"Greek CP1253 by name", "\xC1\xE2\xE3 ok\n\xE4\n", "CP1253", L({"Αβγ ok", "δ", "\\0"})},
        {"Cyrillic KOI8-R by name", "\xF0\xD2\xC9\xD7\xC5\xD4\n", "KOI8",
         L({"Привет", "\\0"})},
        {"Latin-1 bytes without a name fall back byte by byte", "caf\xE9 \xC3\xA9t\xE9\n",
         "UTF8", L({"café été", "\\0"})},
        {"UTF-8 file under a stale legacy name", "café\n", "CP1251", L({"café", "\\0"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(frame, c.bytes, c.encoding), c.lines) << c.name;
}

TEST(ScannerInput, MissingFile)
{
    tvltest::RecordingHost host;
    MyFrameCore frame(&host);
    tvltest::TempDir dir;
    const wxString path = dir.File("no such text.txt");
    EXPECT_TRUE(frame.scanner.KPMopen(path, 3, "UTF8"));
    EXPECT_TRUE(frame.scanner.endOfInput);
    // No box from the scanner itself: the readers report the text.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(frame.scanner.openError, "Cannot open file '" + path + "'.");
    // Reading on after the failed opening gives the end of the text, so a loop that waits for the
    // end also stops when the file could not be opened.
    EXPECT_TRUE(frame.scanner.KPMlinein());
    wxString text;
    int64_t rank, code;
    frame.scanner.KPMsymbol(text, &rank, &code);
    EXPECT_EQ(code, CODE_ACTUAL_EOF);
}

TEST(ScannerInput, LocationsOfTheToolkitsFileSystem)
{
    MyFrameCore frame;
    tvltest::TempDir dir;
    const wxString zip = dir.File("texts.zip");
    {
        // The inner block ends before the archive is read, so both streams are destroyed and the
        // file is completely written by then.
        wxFFileOutputStream out(zip);
        wxZipOutputStream z(out);
        z.PutNextEntry("a.txt");
        z.Write("zipped\n", 7);
        z.Close();
    }
    ASSERT_FALSE(frame.scanner.KPMopen(zip + "#zip:a.txt", 0, "UTF8"));
    EXPECT_EQ(ReadLines(frame.scanner), L({"zipped", "\\0"}));
    const wxString plain = dir.File("b.txt");
    ASSERT_TRUE(tvltest::WriteFile(plain, "by url"));
    ASSERT_FALSE(frame.scanner.KPMopen(wxFileSystem::FileNameToURL(plain), 0, "UTF8"));
    EXPECT_EQ(ReadLines(frame.scanner), L({"by url\\0"}));
}

TEST(ScannerInput, LineLongerThanTheCellsIsReadInPieces)
{
    tvltest::RecordingHost host;
    MyFrameCore frame(&host);
    project p;
    p.capital = "AB";
    p.smaller = "ab";
    p.codings = "11";
    p.eol = " ";
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
    // The program has to be loaded before room is computed, because the input line is stored in
    // the cells behind it and inputStart depends on its size.
    ASSERT_TRUE(frame.LoadScannerProgram());
    // One cell is kept back for the zero that ends a line.
    const size_t room = static_cast<size_t>(TVL_SCANNER_CELLS - 1 - frame.scanner.inputStart);
    // Words of five letters and a blank: a piece ends after the last blank
    // that fits, so no word is cut and every character is read once.
    std::string words;
    // Somewhat more than twice the room gives three pieces. The first two each give up at most
    // four cells to end after a blank, and the remaining thousand or so characters fit into the
    // third.
    while (words.size() < 2 * room + 1000)
        words += "abba ";
    // Without a blank the piece is cut where the cells end.
    const std::string solid(room + 10, 'a');
    const std::vector<wxString> lines =
        LinesOf(frame, "first\n" + words + "\n" + solid + "\nlast", "UTF8");
    // Seven entries come from four lines: "first", three pieces of words, two of solid, and
    // "last".
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "first");
    wxString joined;
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_LE(lines[i].length(), room);
        if (i < 3)
            EXPECT_TRUE(lines[i].EndsWith("abba ")) << i;
        joined << lines[i];
    }
    EXPECT_EQ(joined, wxString::FromUTF8(words));
    EXPECT_EQ(lines[4], wxString('a', room));
    EXPECT_EQ(lines[5], wxString('a', 10));
    EXPECT_EQ(lines[6], "last\\0");
    ASSERT_EQ(host.messages.size(), 1u); // once per text
    EXPECT_TRUE(host.messages[0].StartsWith("Line exceeds MSIZE=200000 ("));
    EXPECT_TRUE(host.messages[0].Contains("line 2): it was split")) << host.messages[0];
    // Counts the cuts and not the lines: two in the line of words and one in the line without
    // blanks.
    EXPECT_EQ(frame.scanner.linesTooLong, 3);
    // A split line keeps its number for each piece.
    EXPECT_EQ(frame.scanner.LinesRead(), 4);

    // A string too long for the cells is cut at the last cell.
    frame.scanner.KPMstringin(wxString('a', 250000));
    EXPECT_EQ(frame.scanner.lineEnd, TVL_SCANNER_CELLS);
    EXPECT_EQ(frame.scanner.readPos, frame.scanner.inputStart);
}

TEST(ScannerInput, StringInput)
{
    MyFrameCore frame;
    // A value left from an earlier reading, to show that a new string resets it.
    codetype = 7;
    frame.scanner.KPMstringin(wxString("ab") + wxChar(0) + "cd");
    EXPECT_EQ(codetype, 0);
    // The string ends at its first zero character: two letters and the closing zero are stored,
    // and "cd" is not.
    EXPECT_EQ(frame.scanner.lineEnd - frame.scanner.inputStart, 3);
    EXPECT_EQ(frame.scanner.cells[frame.scanner.inputStart + 2], 0);
    // A code point beyond U+1FFFF is kept whole.
    frame.scanner.KPMstringin(wxString(wxChar(0x20041)));
    EXPECT_EQ(frame.scanner.cells[frame.scanner.inputStart], 0x20041);
}

TEST(WebPages, MarkupAndCharacterReferences)
{
    // A run of white space becomes one blank, or one line break if it contains any. The semicolon
    // of a numeric reference may be absent, so "&#x42y" gives B and y. Number zero becomes U+FFFD,
    // and a tag left open swallows the rest of the text.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"a  <b>b</b>&amp;c&#65;&#x42;;", "a b&cAB;"},
        // Only known references are decoded; any other "&" is a character.
        {"x &eacute; y", "x &eacute; y"},
        {"x&NBSP;y&Lt;&GT;&quot;", "x y<>\""},
        {"AT&T; R&D rocks; x", "AT&T; R&D rocks; x"},
        {"list.php?page=2&sort=name", "list.php?page=2&sort=name"},
        {"&#65 x&#x42y &# &#x; &#0;", "A xBy &# &#x; \xEF\xBF\xBD"},
        {"line\n\t <p> \n next", "line\nnext"},
        {"cut <b unclosed", "cut "},
        {"&#x1F600;&#128512;!", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80!"},
    };
    for (const auto& c : cases) {
        const wxString in = wxString::FromUTF8(c.first);
        // Markup is removed before references are decoded. In the other order a "<" made from
        // "&Lt;" would be taken for the beginning of a tag.
        EXPECT_EQ(KPM::XMLToTextString(KPM::StripMarkup(in)), wxString::FromUTF8(c.second))
            << c.first;
    }
}

TEST(WebPages, FetchedFromALocalServer)
{
    tvltest::TinyHttpServer server;
    // All answers are registered before the server is started.
    server.Serve("/utf8.html", {"200 OK", "Content-Type: text/html; charset=UTF-8\r\n",
                                "<html><body><p>Αβγ  <b>b</b>&amp;c&#65;</p>\nline two</body></html>"});
    server.Serve("/latin1.html",
                 {"200 OK", "Content-Type: text/html\r\n",
                  "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                  "charset=ISO-8859-1\"></head><body>caf\xE9 na\xEFve</body></html>"});
    server.Serve("/latin1-header.txt",
                 {"200 OK", "Content-Type: text/plain; charset=iso-8859-1\r\n", "\xE9t\xE9"});
    server.Serve("/undeclared.txt", {"200 OK", "Content-Type: text/plain\r\n", "caf\xE9"});
    server.Serve("/moved", {"301 Moved Permanently", "Location: /utf8.html\r\n", ""});
    server.Serve("/tofile", {"302 Found", "Location: file:///etc/hostname\r\n", ""});
    server.Serve("/loop", {"302 Found", "Location: /loop\r\n", ""});
    server.Start();

    // The fetching layer itself.
    FetchResult page = FetchUrl(server.Url("/latin1.html"));
    ASSERT_TRUE(page.ok) << page.error;
    EXPECT_EQ(page.status, 200);
    // This page's header names no character set, so the value comes from the meta element in the
    // page itself.
    EXPECT_EQ(DeclaredCharset(page).Lower(), "iso-8859-1");
    EXPECT_TRUE(DecodePage(page).Contains(wxString::FromUTF8("café naïve")));
    page = FetchUrl(server.Url("/moved"));
    ASSERT_TRUE(page.ok) << page.error;
    EXPECT_TRUE(page.effectiveUrl.EndsWith("/utf8.html"));
    FetchOptions small;
    // The page is longer than ten bytes, and going over the limit makes the fetch fail rather than
    // return a shortened page.
    small.maxBytes = 10;
    page = FetchUrl(server.Url("/utf8.html"), small);
    EXPECT_FALSE(page.ok);
    EXPECT_FALSE(page.error.empty());
    // Redirects: only to http(s), and not for ever.
    page = FetchUrl(server.Url("/tofile"));
    EXPECT_FALSE(page.ok);
    EXPECT_TRUE(page.body.empty());
    page = FetchUrl(server.Url("/loop"));
    EXPECT_FALSE(page.ok);
    EXPECT_FALSE(page.error.empty());
    page = FetchUrl(server.Url("/missing"));
    EXPECT_FALSE(page.ok);
    // The status is kept although the fetch failed, so the caller can tell an answer of the server
    // from a broken connection.
    EXPECT_EQ(page.status, 404);
    EXPECT_TRUE(page.error.Contains("404")) << page.error;

    // Through the scanner.
    tvltest::RecordingHost host;
    MyFrameCore frame(&host);
    struct Case {
        const char* path;
        std::vector<wxString> lines;
    };
    const std::vector<Case> cases = {
        {"/utf8.html", L({"Αβγ b&cA", "line two\\0"})},
        {"/latin1.html", L({"café naïve\\0"})},
        {"/latin1-header.txt", L({"été\\0"})},
        {"/undeclared.txt", L({"café\\0"})},
        {"/moved", L({"Αβγ b&cA", "line two\\0"})},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(frame.scanner.KPMopen(server.Url(c.path), 0, "UTF8")) << c.path;
        // The flags are the same for every page, whatever its own encoding, because the text has
        // been converted before the scanner reads its lines.
        EXPECT_TRUE(utf8);
        EXPECT_FALSE(unicode);
        EXPECT_EQ(ReadLines(frame.scanner), c.lines) << c.path;
    }
    EXPECT_TRUE(host.messages.empty());

    // A page that cannot be read: the two messages, then an empty text.
    ASSERT_FALSE(frame.scanner.KPMopen(server.Url("/missing"), 0, "UTF8"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0], "failed to read the data");
    EXPECT_TRUE(host.messages[1].Contains("404")) << host.messages[1];
    EXPECT_TRUE(host.messages[1].StartsWith(server.Url("/missing") + ": ")) << host.messages[1];
    EXPECT_EQ(ReadLines(frame.scanner), L({"\\0"}));

    // Nobody listening: same path, with libcurl's connection error.
    host.messages.clear();
    ASSERT_FALSE(frame.scanner.KPMopen("http://127.0.0.1:1/x", 0, "UTF8"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.messages[1].StartsWith("http://127.0.0.1:1/x: ")) << host.messages[1];

    // A malformed address: its error, then "Cannot open location".
    host.messages.clear();
    EXPECT_TRUE(frame.scanner.KPMopen("http://[bad", 0, "UTF8"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1], "Cannot open location http://[bad");
    frame.scanner.CloseInput();
}
