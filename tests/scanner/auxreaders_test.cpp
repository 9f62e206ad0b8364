// The inverted-key reader, the string splitter and the plain word reader.
#include <gtest/gtest.h>

#include "scanner/readertest.h"

using tvltest::ReaderFrame;

namespace {

// Checks three ways of reading words through a small test frame: GetWord1 with its inverted sort
// key, GetLineOfWords and GetWord. Two helpers feed a string to the frame and return the result in
// a form that compares directly. The global codetype is shared with the scanner and tells after a
// read whether the line or the text has ended.
struct Inverted {
    wxString word;
    int64_t code;
    wxString key;
};

Inverted Invert(MyFrameCore& f, const wxString& entry)
{
    // The preset values show that GetWord1 leaves word and key alone when the line holds no word,
    // as with "  ,".
    Inverted r{"keep", 0, "keep"};
    f.scanner.KPMstringin(entry);
    f.GetWord1(r.word, r.code, r.key);
    return r;
}

wxString Words(MyFrameCore& f, const wxString& line)
{
    wxArrayString words;
    // A leftover entry shows that the array is emptied first, even for an empty line.
    words.Add("stale");
    f.GetLineOfWords(line, words);
    wxString s;
    for (const wxString& w : words)
        s << w << ";";
    return s;
}

} // namespace

TEST(AuxiliaryReaders, InvertedKeys)
{
    ReaderFrame exact;
    Inverted r = Invert(exact.frame, "Ab");
    EXPECT_EQ(r.word, "Ab");
    EXPECT_EQ(r.code, CODE_ALPHA);
    // The levels of the ascending key (letter groups, no bound symbols,
    // rows, ranks), each read from the word's end.
    EXPECT_EQ(r.key, "000300002000000000000002000010000000002100010");

    // Merged letters drop the rank level, so "Ab" and "ab" share one key of 35 digits instead of
    // 45.
    ReaderFrame merged(true);
    const struct {
        const char* entry;
        const char* word;
        const char* key;
    } cases[] = {
        {"Ab", "ab", "00030000200000000000000200001000000"},
        {"ab", "ab", "00030000200000000000000200001000000"},
        {"ba", "ba", "00020000300000000000000100002000000"},
        {"  ba, ab", "ba", "00020000300000000000000100002000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        r = Invert(merged.frame, c.entry);
        EXPECT_EQ(r.word, c.word);
        EXPECT_EQ(r.key, c.key);
    }
    r = Invert(merged.frame, "  ,");
    EXPECT_EQ(r.code, CODE_ACTUAL_EOL);
    EXPECT_EQ(merged.frame.scannedSymbolText, "ACTUAL_EOL");
    EXPECT_EQ(r.word, "keep");
    EXPECT_EQ(r.key, "keep");
}

TEST(AuxiliaryReaders, LineOfWords)
{
    // The apostrophe closes its word (coded "4"), the tilde opens one ("5").
    ReaderFrame r(false, "'~", "'~", "45");
    EXPECT_EQ(Words(r.frame, "Ab, ba"), "ab;ba;");
    EXPECT_EQ(Words(r.frame, "l'homme"), "l';homme;");
    EXPECT_EQ(Words(r.frame, "ab~cd"), "ab;~cd;");
    EXPECT_EQ(Words(r.frame, ""), "");
    EXPECT_EQ(Words(r.frame, " , ,"), "");
    EXPECT_EQ(codetype, CODE_ACTUAL_EOL);
    r.frame.exactLetters = true;
    EXPECT_EQ(Words(r.frame, "Ab, ba"), "Ab;ba;");
}

TEST(AuxiliaryReaders, PlainWordReaderReadsLinesAndJoinsHyphens)
{
    ReaderFrame r;
    const wxString path = r.AddText("Ab cd-\nef\n\ngh");
    ASSERT_FALSE(r.frame.scanner.KPMopen(path, 0, "UTF8"));
    r.frame.scanner.KPMlinein();
    codetype = 0;
    wxString word, got;
    int64_t code = 0;
    for (int guard = 0; guard < 50; ++guard) {
        word.clear();
        r.frame.GetWord(word, code);
        if (code == CODE_ALPHA && !word.empty())
            got << word << ";";
        // The end is tested after the word is stored, so a word that arrives together with the end
        // still counts.
        if (codetype == CODE_ACTUAL_EOF || code == CODE_FINAL_EOF)
            break;
    }
    EXPECT_EQ(got, "ab;cdef;gh;");
}
