// The symbol ring filled from the stream, and the word pickers.
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>

#include <limits>

#include "scanner/readertest.h"

using tvltest::ReaderFrame;

namespace {

// A frame over one text with the ring filled ahead; returns the start.
int64_t FillRing(ReaderFrame& r, const char* text)
{
    MyFrameCore& f = r.frame;
    r.AddText(text);
    f.inComment = false;
    f.logicalLineNumber = 1;
    f.logicalLineHasWord = true;
    f.positionNumber = 1;
    f.LoadScannerProgram();
    f.fileIndex = 0;
    EXPECT_FALSE(f.scanner.KPMopen(f.currentProject.urlList[0], 0, "UTF8"));
    f.scanner.KPMlinein();
    f.lineCount = 0;
    f.lineNumberBase = -1;
    f.symbolLine = -1;
    f.KPMscan();
    f.symbolCode = 0;
    f.MakeReference(1, f.currentReferences, f.symbolReference, f.referenceMatchesFilter,
                    f.symbolLine, f.symbolFileIndex);
    f.ClearSymbolRing();
    f.FillSymbolRingAhead();
    return f.symbolRingCursors[0];
}

// Words picked one after the other up to the final end.
wxString Picked(MyFrameCore& f, int64_t position)
{
    wxString out, word;
    for (int guard = 0; guard < 100; ++guard) {
        f.IgnoreSeparators(position);
        if (f.symbolRing.code[position] == CODE_FINAL_EOF)
            break;
        f.PickoutWord0(position, word);
        out << word << ";";
    }
    return out;
}

} // namespace

TEST(SymbolRing, WrapsAndFillsAhead)
{
    EXPECT_EQ(MyFrameCore::RingNext(25004), 0);
    EXPECT_EQ(MyFrameCore::RingPrevious(0), 25004);
    EXPECT_EQ(MyFrameCore::RingNext(7), 8);

    ReaderFrame r;
    const int64_t start = FillRing(r, "ab");
    EXPECT_EQ(start, 12502);
    MyFrameCore& f = r.frame;
    // a, b, line end, physical end, end of text, final end: the fill stops there.
    EXPECT_EQ(f.symbolRingCursors[1], 12502 + 6);
    EXPECT_EQ(f.symbolRing.code[12502 + 5], CODE_FINAL_EOF);
    EXPECT_EQ(f.symbolRing.code[12501], CODE_ACTUAL_EOL);
    EXPECT_EQ(f.symbolRing.Text(12501), " ");

    // The unpulled walk stops after one turn of a ring without words.
    f.ClearSymbolRing();
    int64_t p = 17;
    f.IgnoreSeparatorsForward(p);
    EXPECT_EQ(p, 17);
}

TEST(SymbolRing, WordPickersByCode)
{
    // "*" ignored (0), "@" unique (6), "'" left-bound (4), "~" right-bound (5).
    const struct {
        const char* text;
        const char* alphabetForm;
        const char* written;
    } cases[] = {
        {"Ab ab, AB", "ab;ab;ab;", "Ab;ab;AB;"},
        {"a*b * c", "ab;;c;", "ab;;c;"},
        {"ab@cd", "ab;@;cd;", "ab;@;cd;"},
        {"l'homme", "l';homme;", "l';homme;"},
        {"ab~cd", "ab;~cd;", "ab;~cd;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderFrame r(false, "*@'~", "*@'~", "0645");
        EXPECT_EQ(Picked(r.frame, FillRing(r, c.text)), c.alphabetForm);
        ReaderFrame x(false, "*@'~", "*@'~", "0645");
        x.frame.exactLetters = true;
        EXPECT_EQ(Picked(x.frame, FillRing(x, c.text)), c.written);
    }

    // The unpulled pickers: the ignored symbol is kept in the written form.
    ReaderFrame r(false, "*", "*", "0");
    int64_t p = FillRing(r, "A*b cd");
    wxString word, written;
    r.frame.PickoutWordForward2(p, p + 10, word, written);
    EXPECT_EQ(word, "ab");
    EXPECT_EQ(written, "A*b");
    p = 12502;
    r.frame.PickoutWordForward2(p, 12504, word, written);
    EXPECT_EQ(written, "A*");
    p = 12506;
    r.frame.PickoutWordForward(p, word);
    EXPECT_EQ(word, "cd");
    EXPECT_EQ(p, 12508);
}

TEST(SymbolRing, SortKeysPartnersAndWholeLines)
{
    {
        ReaderFrame r;
        int64_t p = FillRing(r, "AbC");
        wxString word, key;
        r.frame.PickoutWordSortkey(p, word, key);
        EXPECT_EQ(word, "AbC");
        EXPECT_EQ(key, wxString('0', 25) + "000100002100030" + "00000");
        ReaderFrame m(true);
        p = FillRing(m, "AbC");
        m.frame.PickoutWordSortkey(p, word, key);
        EXPECT_EQ(word, "abc");
        EXPECT_EQ(key, wxString('0', 25) + "000100002000030" + "00000");
    }
    {
        // A letter of a row coded "2" takes its base letter's form with Let.
        ReaderFrame r;
        project& pr = r.frame.currentProject;
        pr.capital = wxString("AE") + wxChar(0xC9) + "B";
        pr.smaller = wxString("ae") + wxChar(0xE9) + "b";
        pr.codings = "1121";
        ASSERT_TRUE(r.frame.Create_code_tablesKPM(pr));
        const int64_t start = FillRing(r, "b\xC3\xA9" "e");
        EXPECT_EQ(Picked(r.frame, start), wxString("b") + wxChar(0xE9) + "e;");
        r.frame.matchPartnerLetters = true;
        int64_t p = start;
        wxString word;
        r.frame.PickoutWordForward(p, word);
        EXPECT_EQ(word, "bee");
    }
    {
        ReaderFrame r;
        int64_t p = FillRing(r, ", ab cd\nef");
        wxArrayString words;
        wxString text = "x";
        Int64Array positions;
        r.frame.GetAllWordsUptoEndOfLine(p, words, text, positions);
        ASSERT_EQ(words.size(), 2u);
        EXPECT_EQ(words[0], "ab");
        EXPECT_EQ(words[1], "cd");
        EXPECT_EQ(positions, (Int64Array{12504, 12507}));
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(r.frame.symbolRing.code[p], CODE_ACTUAL_EOL);
        // On a line end: nothing, and the position stays.
        const int64_t at = p;
        r.frame.GetAllWordsUptoEndOfLine(p, words, text, positions);
        EXPECT_TRUE(words.empty());
        EXPECT_EQ(p, at);
    }
}

// The pickers that owe their pulls leave the ring, its cursors and the
// stream as the pulling pickers do once the pulls are paid, however often
// they are: over lines, comments, references, a word longer than the ring's
// lookahead, and more text than the ring holds.
TEST(SymbolRing, OwedPullsPaidLeaveTheRingAsPullingDoes)
{
    std::string text;
    for (int line = 0; line < 900; ++line) {
        // Logical lines ("|") and lines that begin with a blank: only the
        // words after it tell that the line holds words.
        text += "Alpha be-\nta, <L 7> gam{ma} (de x) ";
        // Words that end at a bound or unique symbol, or begin with an
        // ignored one (one of them ends in the ring's last slot).
        text += "l'homme ab@cd x@y ab~cd *ab a*b g'x @ab q'ab qq'ab qqq'ab qqqq'ab ";
        text += line % 3 == 0 ? "\n  alpha | | beta |" : "";
        if (line % 100 == 3)
            text += std::string(13000, 'q');
        text += "\n";
    }
    // The lookup's first characters: words that begin with another are
    // walked without their forms and come out as "-".
    uint64_t firstBits[MyFrameCore::kLookupFirstBits / 64] = {};
    for (const wchar_t c : {L'a', L'g'})
        firstBits[c / 64] |= uint64_t{1} << (c % 64);
    auto picked = [&](int payEvery, MyFrameCore& f, std::vector<wxString>& words,
                      const uint64_t* bits = nullptr, bool bulk = false) {
        int64_t p = f.symbolRingCursors[0];
        for (int n = 0; n < 40000; ++n) {
            if (payEvery <= 0) {
                f.IgnoreSeparators(p);
            } else {
                f.IgnoreSeparatorsOwing(p);
            }
            if (f.symbolRing.code[p] == CODE_FINAL_EOF)
                break;
            if (bulk && f.PassDroppedWordsOwing(p, bits))
                continue;
            if (payEvery < 0) {
                const std::wstring_view w = f.PickoutWordInBuffer(p);
                words.emplace_back(w.data(), w.size());
                continue;
            }
            if (payEvery == 0) {
                // A pull for every symbol read, as the stream gives them.
                std::wstring w;
                for (;;) {
                    const int64_t c = f.symbolRing.code[p];
                    if (!IsWordCode(c))
                        break;
                    if (c != CODE_IGNORE)
                        f.AppendRingForm(w, p, f.exactLetters, f.matchPartnerLetters);
                    f.PullSymbol(p);
                    const int64_t next = f.symbolRing.code[p];
                    if (c == CODE_UNIQUE || c == CODE_DLEFT || next == CODE_UNIQUE ||
                        next == CODE_DRIGHT)
                        break;
                }
                words.emplace_back(w);
            } else if (bits) {
                bool passed = false;
                const std::wstring_view w = f.PickoutWordOwing(p, bits, passed);
                words.emplace_back(passed ? wxString(w.data(), w.size()) : wxString("-"));
            } else {
                const std::wstring_view w = f.PickoutWordOwing(p);
                words.emplace_back(w.data(), w.size());
            }
            if (payEvery > 0 && n % payEvery == 0)
                f.PayRingPulls();
            // A picker leaves the position in the ring, also after a word
            // that ends in its last slot.
            EXPECT_LT(p, MyFrameCore::kSymbolRingSize) << payEvery << " " << n;
        }
        f.PayRingPulls();
        return p;
    };
    // Every slot's reference names its line ("L"): a line counted apart
    // shows in the slots.
    auto withLines = [](ReaderFrame& r) {
        r.frame.referencePattern = "L";
        r.frame.referencePatternLength = 1;
    };
    // "*" ignored, "@" unique, "'" bound to the left, "~" to the right.
    auto frame = [] { return std::make_unique<ReaderFrame>(false, "*@'~", "*@'~", "0645"); };
    const std::unique_ptr<ReaderFrame> pullingFrame = frame();
    ReaderFrame& pulling = *pullingFrame;
    withLines(pulling);
    FillRing(pulling, text.c_str());
    std::vector<wxString> expected;
    const int64_t end = picked(0, pulling.frame, expected);
    ASSERT_GT(expected.size(), 900u * 5);
    const MyFrameCore& e = pulling.frame;
    // Owed and paid after every word, every seventh, or only when a picker
    // reaches the write cursor and at the end; and the pickers that pay at
    // once.
    // The first-character test of a lookup changes nothing but the words
    // it drops (payEvery 8: every seventh, with the test; 9: the same, the
    // words the ring knows passed in bulk, which leaves out their "-").
    std::vector<wxString> tested = expected;
    for (wxString& w : tested)
        if (!w.empty() && w[0] != 'a' && w[0] != 'g')
            w = "-";
    ASSERT_NE(tested, expected);
    auto kept = [](std::vector<wxString> words) {
        words.erase(std::remove(words.begin(), words.end(), wxString("-")), words.end());
        return words;
    };
    for (const int payEvery : {1, 7, 100000, -1, 8, 9}) {
        const std::unique_ptr<ReaderFrame> owingFrame = frame();
        ReaderFrame& owing = *owingFrame;
        withLines(owing);
        FillRing(owing, text.c_str());
        std::vector<wxString> words;
        const bool test = payEvery >= 8, bulk = payEvery == 9;
        EXPECT_EQ(picked(test ? 7 : payEvery, owing.frame, words, test ? firstBits : nullptr, bulk),
                  end)
            << payEvery;
        if (bulk) {
            EXPECT_EQ(kept(words), kept(tested));
            EXPECT_LT(words.size() + 1500, tested.size()) << "dropped words are passed in bulk";
        } else {
            EXPECT_EQ(words, test ? tested : expected) << payEvery;
        }
        const MyFrameCore& f = owing.frame;
        EXPECT_EQ(f.symbolRingCursors[0], e.symbolRingCursors[0]) << payEvery;
        EXPECT_EQ(f.symbolRingCursors[1], e.symbolRingCursors[1]) << payEvery;
        EXPECT_EQ(f.symbolRing.ch, e.symbolRing.ch) << payEvery;
        EXPECT_EQ(f.symbolRing.code, e.symbolRing.code) << payEvery;
        EXPECT_EQ(f.symbolRing.rank, e.symbolRing.rank) << payEvery;
        for (int64_t x = 0; x < MyFrameCore::kSymbolRingSize; ++x) {
            ASSERT_EQ(f.symbolRing.File(x), e.symbolRing.File(x)) << payEvery << " " << x;
            ASSERT_EQ(f.symbolRing.Line(x), e.symbolRing.Line(x)) << payEvery << " " << x;
            ASSERT_EQ(f.symbolRing.Reference(x), e.symbolRing.Reference(x)) << payEvery << " " << x;
        }
        EXPECT_EQ(f.positionNumber, e.positionNumber) << payEvery;
        EXPECT_EQ(f.lineCount, e.lineCount) << payEvery;
    }
}

// The pool of references takes its entries from a short turn that grows
// while slots still hold its next entry: with a line of one word every few
// slots the ring holds thousands of references, and every slot keeps its
// own line's reference throughout, the turns widened on the way included.
TEST(SymbolRing, EverySlotKeepsItsLinesReferenceAsThePoolGrows)
{
    // Long lines first, the turn taken round a few times at its first
    // length; then short ones, so that it widens with its next entry
    // anywhere in it.
    std::string text;
    for (int line = 0; line < 2900; ++line) {
        for (int word = 0; word < 30; ++word)
            text += "ab ";
        text += "\n";
    }
    for (int line = 0; line < 30000; ++line)
        text += line % 7 == 3 ? "ab cd\n" : "a\n";
    ReaderFrame r;
    r.frame.referencePattern = "L";
    r.frame.referencePatternLength = 1;
    FillRing(r, text.c_str());
    MyFrameCore& f = r.frame;
    const MyFrameCore::SymbolRing& ring = f.symbolRing;
    // The "L" value of a slot's reference, less its line: the same for every
    // letter of the text.
    auto offset = [&](int64_t x) {
        const wxString& ref = ring.Reference(x);
        const int start = ref.Find("<v>"), end = ref.Find("</v>");
        long value = -1;
        if (start < 0 || end < start || !ref.Mid(start + 3, end - start - 3).ToLong(&value))
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(value) - ring.Line(x);
    };
    int64_t p = f.symbolRingCursors[0];
    int64_t expected = std::numeric_limits<int64_t>::min();
    size_t checked = 0;
    for (int n = 0; n < 600000 && ring.code[p] != CODE_FINAL_EOF; ++n) {
        f.PullSymbol(p);
        if (n % 1997 != 0)
            continue;
        for (int64_t x = 0; x < MyFrameCore::kSymbolRingSize; ++x) {
            // (The first line's symbols were read before the ring was
            // cleared, with the reference the clearing left.)
            if (ring.code[x] != CODE_ALPHA || ring.Line(x) <= 0)
                continue;
            const int64_t got = offset(x);
            if (expected == std::numeric_limits<int64_t>::min())
                expected = got;
            ASSERT_EQ(got, expected) << "pull " << n << ", slot " << x << ": " << ring.Reference(x);
            ++checked;
        }
    }
    EXPECT_EQ(ring.code[p], CODE_FINAL_EOF);
    EXPECT_GT(checked, 100000u);
    // The turn grew, and not to the whole pool.
    EXPECT_GT(ring.referenceTurn, MyFrameCore::SymbolRing::kFirstReferenceTurn);
    EXPECT_LT(ring.referenceTurn, static_cast<int32_t>(ring.referencePool.size()));
}
