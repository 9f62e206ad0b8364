/*
 * Checks how MyFrameCore keeps the table of search keys and carries it to and from text files.
 * Keys enter through AddKey or GetKeys, leave through ExportKeys, and are compared either as
 * "kind|method|value" rows from Frame::Rows or as the raw bytes of a file in a temporary folder.
 * Frame replaces the window parts by plain fields, so a test can preset the panel entry and read
 * back the label updates. GermanLabels installs a catalogue built by MakeCatalogue and served by
 * MemoryLoader; it must be alive before a test asks for translated labels, and its destructor
 * removes the translation again.
 */
#include <gtest/gtest.h>

#include <wx/translation.h>

#include "core/myframecore.h"
#include "support/testenv.h"

#include <map>

namespace {

// A main window whose keyword panel holds a chosen entry.
struct Frame : MyFrameCore {
    // The method is preset while kind and value are empty, so a panel without a value still
    // reports "prefix"; the exports below show that this adds no row.
    wxString panelKind, panelMethod = "prefix", panelValue;
    std::vector<wxString> labels;
    void GetKeyPanelEntry(wxString& kind, wxString& method, wxString& value) const override
    {
        kind = panelKind;
        method = panelMethod;
        value = panelValue;
    }
    // Stores the texts in call order, so a test can also see that a refused key caused no update.
    void KeysTableLabelChanged(const wxString& label) override { labels.push_back(label); }
    // Joins the parallel columns of keysTable by index, which gives one comparable string per row,
    // such as "Keys|word|a". The text is UTF-8, so expected values with accents are written as
    // bytes.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (size_t k = 0; k < keysTable.size(); ++k)
            rows.push_back(std::string((keysTable.kind[k] + "|" + keysTable.method[k] + "|" +
                                        keysTable.value[k])
                                           .utf8_str()));
        return rows;
    }
};

// A message catalogue built in memory (the binary catalogue format).
std::string MakeCatalogue(const std::map<std::string, std::string>& entries)
{
    std::map<std::string, std::string> all = entries;
    // The entry with the empty original carries the catalogue's header, whose charset tells the
    // reader that the other strings are UTF-8. The map sorts it to the front and keeps the
    // originals in ascending order, as the format wants them.
    all[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const uint32_t n = static_cast<uint32_t>(all.size());
    // Two tables of 8 bytes per entry follow the 28-byte header, then the strings. Four labels
    // plus the header entry give n = 5, so the tables start at 28 and 68 and the strings at 108.
    const uint32_t origTable = 28, transTable = origTable + 8 * n, data = transTable + 8 * n;
    std::string head(data, '\0'), strings;
    // Writes a number low byte first, whatever the byte order of the machine. Fields that are
    // never put, those at 4 and 20, keep the zeros head was filled with.
    auto put = [&](uint32_t at, uint32_t v) {
        for (int b = 0; b < 4; ++b)
            head[at + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
    };
    put(0, 0x950412de);
    put(8, n);
    put(12, origTable);
    put(16, transTable);
    put(24, data);
    uint32_t k = 0;
    std::vector<std::pair<uint32_t, uint32_t>> trans;
    for (const auto& [orig, tr] : all) {
        // A table slot holds the length without the closing zero byte, then the offset from the
        // start of the file. The offset must be taken before the string is appended, while
        // strings.size() is still its start.
        put(origTable + 8 * k, static_cast<uint32_t>(orig.size()));
        put(origTable + 8 * k + 4, data + static_cast<uint32_t>(strings.size()));
        strings += orig;
        strings.push_back('\0');
        ++k;
    }
    k = 0;
    // The second pass walks the map in the same order, so slot k of both tables belongs to the
    // same entry.
    for (const auto& [orig, tr] : all) {
        put(transTable + 8 * k, static_cast<uint32_t>(tr.size()));
        put(transTable + 8 * k + 4, data + static_cast<uint32_t>(strings.size()));
        strings += tr;
        strings.push_back('\0');
        ++k;
    }
    return head + strings;
}

class MemoryLoader : public wxTranslationsLoader {
public:
    explicit MemoryLoader(std::string mo) : m_mo(std::move(mo)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        (void)lang;
        // The buffer points into m_mo without copying it, so the loader has to stay alive and m_mo
        // unchanged while the catalogue data is read.
        return wxMsgCatalog::CreateFromData(
            wxScopedCharBuffer::CreateNonOwned(m_mo.data(), m_mo.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        (void)domain;
        wxArrayString a;
        // The code offered here has to fit the language that GermanLabels sets, or the catalogue
        // would not be chosen.
        a.Add("de");
        return a;
    }

private:
    std::string m_mo;
};

// A translated interface for the scope of a test.
struct GermanLabels {
    GermanLabels()
    {
        auto* t = new wxTranslations;
        // The translations object takes ownership of the loader. The literal for "prefix" is split
        // after \xA4 because the f of "fix" is a hex digit and would otherwise be read as part of
        // the escape.
        t->SetLoader(new MemoryLoader(MakeCatalogue({{"Keys", "Schl\xC3\xBCssel"},
                                                      {"Phrase", "Satz"},
                                                      {"prefix", "Pr\xC3\xA4" "fix"},
                                                      {"word", "Wort"}})));
        t->SetLanguage("de");
        // Loads through the loader and for the language set above, so both must be in place before
        // this call.
        t->AddCatalog("TVL5");
        wxTranslations::Set(t);
    }
    // Set owns the object it is given, so passing null deletes the translations and with them the
    // loader.
    ~GermanLabels() { wxTranslations::Set(nullptr); }
};

} // namespace

// An empty value is refused without a label update. A row counts as a duplicate when kind, method
// and value all agree, so "abc" is accepted once as prefix and once more as suffix. Clearing sets
// the label to an empty text, not to "0".
TEST(KeysTableRows, AddAndClearKeepTheRowsAndTheLabel)
{
    Frame f;
    f.AddKey("Keys", "prefix", "");
    EXPECT_EQ(f.KeysTableCount(), 0u);
    EXPECT_TRUE(f.labels.empty());
    f.AddKey("Keys", "prefix", "abc");
    f.AddKey("Keys", "prefix", "abc");
    f.AddKey("Keys", "suffix", "abc");
    EXPECT_EQ(f.KeysTableCount(), 2u);
    EXPECT_EQ(f.keysTableLabelText, "2");
    EXPECT_EQ(f.keysTable.mark[0], "");
    f.ClearKeysTable();
    EXPECT_EQ(f.KeysTableCount(), 0u);
    EXPECT_EQ(f.keysTableLabelText, "");
    f.AddKey("Series", "word", "x y");
    EXPECT_EQ(f.labels, (std::vector<wxString>{"1", "2", "", "1"}));
    EXPECT_EQ(MyFrameCore::ForeignToEnglish("keys"), "keys");
    EXPECT_EQ(MyFrameCore::ForeignToEnglish("allKeys"), "allKeys");
}

TEST(KeysFile, ExportGroupsRowsAndAddsThePanelKey)
{
    tvltest::TempDir dir;
    Frame f;
    const wxString path = dir.File("KeysTable.txt");
    // With no rows and no panel value the export still succeeds and creates an empty file.
    ASSERT_TRUE(f.ExportKeys(path));
    EXPECT_EQ(tvltest::ReadFile(path), "");

    f.AddKey("Keys", "prefix", "alpha");
    f.AddKey("Keys", "prefix", "beta");
    f.AddKey("Phrase", "word", "gamma");
    ASSERT_TRUE(f.ExportKeys(path));
    // A header line is written where kind or method changes, so alpha and beta share one.
    EXPECT_EQ(tvltest::ReadFile(path), "Keys:prefix\nalpha\nbeta\nPhrase:word\ngamma\n");

    f.panelKind = "Series";
    f.panelMethod = "anywhere";
    f.panelValue = "delta";
    ASSERT_TRUE(f.ExportKeys(path));
    EXPECT_EQ(tvltest::ReadFile(path),
              "Keys:prefix\nalpha\nbeta\nPhrase:word\ngamma\nSeries:anywhere\ndelta\n");
    // Once the panel's key is also a row of the table it is written once, and the file stays the
    // same.
    f.AddKey("Series", "anywhere", "delta");
    ASSERT_TRUE(f.ExportKeys(path));
    EXPECT_EQ(tvltest::ReadFile(path),
              "Keys:prefix\nalpha\nbeta\nPhrase:word\ngamma\nSeries:anywhere\ndelta\n");

    EXPECT_FALSE(f.ExportKeys(dir.File("no/such/folder/k.txt")));
}

TEST(KeysFile, ExportThenImportRoundTripsByteForByte)
{
    tvltest::TempDir dir;
    Frame a;
    a.AddKey("Keys", "prefix", "alpha");
    a.AddKey("Keys", "prefix", " spaced ");
    a.AddKey("anyKey", "suffix", wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));
    a.AddKey("allKeys", "anywhere", "x y");
    // This row has the kind and method of the first group but comes after other groups. The export
    // repeats the header "Keys:prefix" instead of moving the row up, which is what keeps the row
    // order through the round trip.
    a.AddKey("Keys", "prefix", "again");
    const wxString first = dir.File("a.txt"), second = dir.File("b.txt");
    ASSERT_TRUE(a.ExportKeys(first));
    Frame b;
    ASSERT_TRUE(b.GetKeys(first));
    EXPECT_EQ(b.Rows(), a.Rows());
    ASSERT_TRUE(b.ExportKeys(second));
    EXPECT_EQ(tvltest::ReadFile(second), tvltest::ReadFile(first));
    EXPECT_EQ(tvltest::ReadFile(first),
              "Keys:prefix\nalpha\n spaced \nanyKey:suffix\n\xC3\xA9t\xC3\xA9\n"
              "allKeys:anywhere\nx y\nKeys:prefix\nagain\n");
}

// Headers are matched without regard to case and stored in their standard spelling.
// "series:x:word" gives kind Series and method word. A space after the colon makes "Keys: word" no
// header: as the first line it ends the import with no rows, inside a group it is an ordinary key.
// An empty line ends the reading, so b is not imported. LF, CRLF and CR all end a line. GetKeys
// returns true even when it finds no rows.
TEST(KeysFile, ImportReadsHeadersAndStopsWhereTheFormatSays)
{
    struct Case {
        const char* file;
        std::vector<std::string> rows;
    } cases[] = {
        {"KEYS:PREFIX\nabc\n", {"Keys|prefix|abc"}},
        {"abc\nKeys:word\ndef\n", {}},
        {"Phrase:word\na b\nseries:x:word\nc\n", {"Phrase|word|a b", "Series|word|c"}},
        {"Keys:word\na\n\nb\n", {"Keys|word|a"}},
        {"Keys: word\na\n", {}},
        {"Keys:word\r\nwin\r\nAllKeys:Anywhere\rmac\r", {"Keys|word|win", "allKeys|anywhere|mac"}},
        {"\xEF\xBB\xBFKeys:suffix\nbom\n", {"Keys|suffix|bom"}},
        {"Keys:suffix\nKeys: word\n", {"Keys|suffix|Keys: word"}},
    };
    tvltest::TempDir dir;
    for (const Case& c : cases) {
        const wxString path = dir.File("in.txt");
        ASSERT_TRUE(tvltest::WriteFile(path, c.file));
        Frame f;
        EXPECT_TRUE(f.GetKeys(path));
        EXPECT_EQ(f.Rows(), c.rows) << c.file;
    }
    // UTF-16 with its byte-order mark.
    std::string u16("\xFF\xFE");
    // The text is ASCII, so a zero high byte after each character makes it little-endian UTF-16,
    // matching the mark FF FE.
    for (char ch : std::string("Keys:word\nz\n")) {
        u16.push_back(ch);
        u16.push_back('\0');
    }
    ASSERT_TRUE(tvltest::WriteFile(dir.File("u16.txt"), u16));
    Frame g;
    g.AddKey("Keys", "word", "kept");
    EXPECT_TRUE(g.GetKeys(dir.File("u16.txt")));
    EXPECT_EQ(g.Rows(), (std::vector<std::string>{"Keys|word|kept", "Keys|word|z"}));
    Frame h;
    // Returning false is kept for a file that cannot be read, and the table then stays empty.
    EXPECT_FALSE(h.GetKeys(dir.File("missing.txt")));
    EXPECT_EQ(h.KeysTableCount(), 0u);
}

TEST(KeysFile, ImportAppendsBehindExistingRows)
{
    tvltest::TempDir dir;
    const wxString path = dir.File("k.txt");
    ASSERT_TRUE(tvltest::WriteFile(path, "Keys:word\nnew\nold\n"));
    Frame f;
    f.AddKey("Keys", "word", "old");
    EXPECT_TRUE(f.GetKeys(path));
    // "old" is in the table already and is skipped as a duplicate, while "new" goes behind it.
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"Keys|word|old", "Keys|word|new"}));
}

TEST(KeysFile, TranslatedKindAndMethodLabelsMapBackToEnglish)
{
    GermanLabels german;
    EXPECT_EQ(MyFrameCore::KeyDisplayLabel("Phrase"), "Satz");
    EXPECT_EQ(MyFrameCore::ForeignToEnglish("Satz"), "Phrase");
    EXPECT_EQ(MyFrameCore::ForeignToEnglish(wxString::FromUTF8("Pr\xC3\xA4" "fix")), "prefix");
    EXPECT_EQ(MyFrameCore::ForeignToEnglish("Wort"), "word");
    EXPECT_EQ(MyFrameCore::EnglishToForeign("word"), "Wort");
    EXPECT_EQ(MyFrameCore::MethodCode(MyFrameCore::ForeignToEnglish(
                  MyFrameCore::KeyDisplayLabel("prefix"))),
              1);

    tvltest::TempDir dir;
    const wxString path = dir.File("k.txt");
    ASSERT_TRUE(tvltest::WriteFile(path, "Phrase:prefix\nx y\nkeys:word\nz\n"));
    Frame f;
    ASSERT_TRUE(f.GetKeys(path));
    // The table holds the translated labels, whereas the file holds the English ones, so the
    // export has to map them back. The lower-case "keys" of the input therefore comes out as
    // "Keys".
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"Satz|Pr\xC3\xA4" "fix|x y",
                                                  "Schl\xC3\xBCssel|Wort|z"}));
    ASSERT_TRUE(f.ExportKeys(path));
    EXPECT_EQ(tvltest::ReadFile(path), "Phrase:prefix\nx y\nKeys:word\nz\n");
}

// Values beyond U+10FFFF and lone surrogates are read as U+FFFD, so the
// export writes every key it reports; a key no file can hold fails the export.
TEST(KeysFile, UnitsThatAreNoCharacterAreReplacedAndNeverDroppedOnExport)
{
    tvltest::TempDir dir;
    // Encodes each code in width bytes of the chosen byte order: 0xFEFF in 4 bytes is FF FE 00 00
    // little-endian and 00 00 FE FF big-endian.
    auto units = [](std::initializer_list<uint32_t> codes, int width, bool big) {
        std::string bytes;
        for (uint32_t c : codes)
            for (int k = 0; k < width; ++k)
                bytes.push_back(static_cast<char>(c >> (8 * (big ? width - 1 - k : k))));
        return bytes;
    };
    // The bytes are a std::string because the wide encodings contain zero bytes, which would end a
    // C string. The expected key is "a" followed by U+FFFD, EF BF BD in UTF-8. In the last case F4
    // BE 9A 9A would decode to 0x13E69A, and the four bytes give a single U+FFFD.
    struct Case {
        std::string bytes;
        const char* key;
    } cases[] = {
        {units({0xFEFF}, 4, false) + units({'K', 'e', 'y', 's', ':', 'w', 'o', 'r', 'd', '\n',
                                              'a', 0x110000, '\n', 0x20041, '\n'},
                                             4, false),
         "a\xEF\xBF\xBD"},
        {units({0xFEFF, 'K', 'e', 'y', 's', ':', 'w', 'o', 'r', 'd', '\n', 'a', 0xFFFFFFFF, '\n'},
               4, true),
         "a\xEF\xBF\xBD"},
        {units({0xFEFF, 'K', 'e', 'y', 's', ':', 'w', 'o', 'r', 'd', '\n', 'a', 0xDC00, '\n'}, 2,
               false),
         "a\xEF\xBF\xBD"},
        // Bytes that are no UTF-8, one sequence beyond U+10FFFF among them.
        {"Keys:word\ra\xF4\xBE\x9A\x9A\r", "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        const wxString in = dir.File("in.txt");
        ASSERT_TRUE(tvltest::WriteFile(in, c.bytes));
        Frame f;
        ASSERT_TRUE(f.GetKeys(in));
        // Guards the access to row 0 below. The first case has a second key, the valid character
        // U+20041, so more than one row is allowed.
        ASSERT_GE(f.Rows().size(), 1u);
        EXPECT_EQ(f.Rows()[0], std::string("Keys|word|") + c.key);
        const wxString out = dir.File("out.txt");
        ASSERT_TRUE(f.ExportKeys(out));
        Frame back;
        ASSERT_TRUE(back.GetKeys(out));
        // Reading the exported file back must give the same rows, which would fail if a replaced
        // character were dropped or changed in writing.
        EXPECT_EQ(back.Rows(), f.Rows());
    }

    const wxString kept = dir.File("kept.txt");
    ASSERT_TRUE(tvltest::WriteFile(kept, "Keys:word\nold\n"));
    Frame bad;
    // AddKey takes the value 0x110000 directly, without the replacement that reading a file
    // applies, so the export meets a character it cannot encode. It must fail and leave the
    // existing file as it was.
    bad.AddKey("Keys", "word", wxString("x") + wxUniChar(0x110000));
    EXPECT_FALSE(bad.ExportKeys(kept));
    EXPECT_EQ(tvltest::ReadFile(kept), "Keys:word\nold\n");
}
