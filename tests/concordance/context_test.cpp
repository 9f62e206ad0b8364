#include <gtest/gtest.h>

#include <wx/filename.h>

#include "core/myframecore.h"
#include "concordance/citationpipe.h"
#include "core/tvl5core.h"
#include "support/testenv.h"

#include <chrono>
#include <thread>

namespace {

// A symbol ring standing in for the main window's: one symbol per slot,
// words picked as written (the "Exact" box ticked), letters a..z in rows 0..25.
class TestRing : public ConcordanceRing {
public:
    explicit TestRing(int64_t slots = 25005)
        : text(slots, " "), code(slots, CODE_ACTUAL_EOL), rank(slots, 0), file(slots, 0),
          line(slots, 0), ref(slots, " ")
    {
    }
    // Puts one slot per character from `at` on: letters code 2 (rank of
    // their row, small form), a blank code 1, a newline code 19, anything
    // else code 1. Returns the slot after the last.
    int64_t Put(int64_t at, const wxString& s)
    {
        for (wxUniChar c : s) {
            const int64_t x = at % SlotCount();
            text[x] = wxString(c);
            if (c >= 'a' && c <= 'z') {
                code[x] = CODE_ALPHA;
                rank[x] = (static_cast<int64_t>(c.GetValue() - 'a') + 1) * 10 + 1;
            } else if (c == '\n') {
                code[x] = CODE_ACTUAL_EOL;
                text[x] = " ";
            } else {
                code[x] = CODE_SPACE;
            }
            ref[x] = "ref";
            at = x + 1;
        }
        return at % SlotCount();
    }
    void Set(int64_t x, const wxString& t, int64_t c, int64_t r = 0)
    {
        text[x] = t;
        code[x] = c;
        rank[x] = r;
    }

    int64_t SlotCount() const override { return static_cast<int64_t>(text.size()); }
    const wxString& SlotText(int64_t x) const override { return text[x]; }
    int64_t SlotCode(int64_t x) const override { return code[x]; }
    int64_t SlotRank(int64_t x) const override { return rank[x]; }
    int64_t SlotFileNumber(int64_t x) const override { return file[x]; }
    int64_t SlotLine(int64_t x) const override { return line[x]; }
    const wxString& SlotReference(int64_t x) const override { return ref[x]; }
    void PickoutWordForward2(int64_t& p, int64_t end, wxString& word,
                             wxString& written) override
    {
        word.clear();
        written.clear();
        for (;;) {
            if (p == end || !IsWordCode(code[p]))
                return;
            if (code[p] != CODE_IGNORE)
                word << text[p];
            written << text[p];
            const int64_t c = code[p];
            p = (p + 1) % SlotCount();
            if (c == CODE_UNIQUE || c == CODE_DLEFT)
                return;
            if (p != end && (code[p] == CODE_UNIQUE || code[p] == CODE_DRIGHT))
                return;
        }
    }
    bool MatchPartnerLetters() const override { return partner; }
    int64_t PartnerRow(int64_t row) const override { return row == 1 ? 0 : row; }
    // With `direct`, the slots also as arrays, as the frame's ring gives
    // them (the copies then take them in runs).
    bool Arrays(SlotArrays& out) const override
    {
        if (!direct)
            return false;
        const size_t n = text.size();
        chArray.resize(n);
        codeArray.resize(n);
        rankArray.resize(n);
        for (size_t x = 0; x < n; ++x) {
            chArray[x] = text[x].length() == 1   ? static_cast<int32_t>(text[x][0].GetValue())
                         : text[x].empty() ? SlotArrays::kNoText
                                           : SlotArrays::kLongText;
            codeArray[x] = static_cast<int16_t>(code[x]);
            rankArray[x] = static_cast<int32_t>(rank[x]);
        }
        out.ch = chArray.data();
        out.text = text.data();
        out.code = codeArray.data();
        out.rank = rankArray.data();
        return true;
    }
    void LengthOfReferences(const wxString& r, int32_t& valueLength,
                            int32_t& itemCount) const override
    {
        valueLength = static_cast<int32_t>(r.length());
        itemCount = 1;
    }

    std::vector<wxString> text;
    std::vector<int64_t> code, rank, file, line;
    std::vector<wxString> ref;
    bool partner = false, direct = false;
    mutable std::vector<int32_t> chArray, rankArray;
    mutable std::vector<int16_t> codeArray;
};

struct Fixture {
    MyFrameCore frame;
    TestRing ring;
    explicit Fixture(int64_t slots = 25005) : ring(slots)
    {
        frame.concordanceRing = &ring;
    }
    wxString Context(int64_t from, int64_t to, std::initializer_list<const char*> keys,
                     int method)
    {
        wxArrayString k;
        for (const char* s : keys)
            k.Add(s);
        wxString out = "junk";
        frame.ConstructXMLContextWithSpace(from, to, out, k, method);
        return out;
    }
};

// Whole setting of the settings record for a scope.
struct WholeSetting {
    explicit WholeSetting(bool on) : saved(GetAppCore().config.Whole)
    {
        GetAppCore().config.Whole = on;
    }
    ~WholeSetting() { GetAppCore().config.Whole = saved; }
    bool saved;
};

// One KWIC record read back: reference, left, right, order line.
struct Record {
    wxArrayString lines;
};

Record ReadBack(ContextWorkFile& file, int64_t offset)
{
    Record r;
    EXPECT_TRUE(file.OpenForReading());
    EXPECT_TRUE(file.ReadLines(offset, 4, r.lines));
    file.Close();
    return r;
}

} // namespace

TEST(ContextMarkup, MarksKeysByMethodAndOption)
{
    struct Case {
        bool bold, kdot;
        const char* text;
        std::vector<const char*> keys;
        int method;
        const char* expect;
    } cases[] = {
        {true, false, "red and red", {"red"}, 3, "<B>red</B> and <B>red</B>"},
        {true, false, "a concord", {"con", "conc"}, 1, "a <B>con</B>cord"},
        {true, false, "singing", {"ing"}, 2, "sing<B>ing</B>"},
        {true, false, "banana", {"an"}, 4, "b<B>an</B>ana"},
        {true, false, "banana", {"x"}, 4, "banana"},
        {true, false, "red", {"red"}, 7, "<B>red</B>"},
        {true, true, "house ab", {"house", "ab"}, 3, "<B>h.</B> <B>ab</B>"},
        {false, true, "house ab", {"house", "ab"}, 3, "h. ab"},
        {false, true, "house", {"ho"}, 1, "house"},
        {false, false, "a <b> & c", {"a"}, 3, "a &lt;b&gt; &amp; c"},
        {true, false, "x<y", {"y"}, 3, "x&lt;<B>y</B>"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.frame.workingOptions.Bold = c.bold;
        f.frame.workingOptions.Kdot = c.kdot;
        const int64_t end = f.ring.Put(10, c.text);
        wxArrayString keys;
        for (const char* k : c.keys)
            keys.Add(k);
        wxString out;
        f.frame.ConstructXMLContextWithSpace(10, end, out, keys, c.method);
        EXPECT_EQ(out, c.expect) << c.text;
    }
}

TEST(ContextMarkup, StretchesWrapAndStopAtTheirEnd)
{
    Fixture f(20);
    f.frame.workingOptions.Bold = true;
    f.ring.Put(16, "ab cdef");        // slots 16..19 then 0..2
    EXPECT_EQ(f.Context(16, 3, {"cdef"}, 3), "ab <B>cdef</B>");
    // A word cut by the stretch's end is matched only as far as it goes.
    EXPECT_EQ(f.Context(16, 1, {"cdef"}, 3), "ab cd");
    EXPECT_EQ(f.Context(5, 5, {"x"}, 3), "");
}

TEST(ContextMarkup, LineRecordHoldsTheWholeLine)
{
    Fixture f;
    f.frame.workingOptions.Bold = true;
    tvltest::TempDir dir;
    ContextWorkFile& file = f.frame.contextWorkFile;
    ASSERT_TRUE(file.OpenForWriting(dir.File("w")));
    f.ring.Put(100, "\nred sky red\nnext\n");
    wxArrayString keys;
    keys.Add("red");
    ASSERT_TRUE(f.frame.WriteLineContextXML("red", 4, file, 101, keys, 3));
    ASSERT_TRUE(f.frame.WriteLineContextXML("red", 4, file, 109, keys, 3));
    ASSERT_TRUE(file.CloseWriting());
    EXPECT_EQ(f.frame.citationHeadwords, (Int64Array{4, 4}));
    ASSERT_EQ(f.frame.citationOffsets.size(), 2u);
    wxArrayString lines;
    ASSERT_TRUE(file.OpenForReading());
    ASSERT_TRUE(file.ReadLines(f.frame.citationOffsets[1], 2, lines));
    EXPECT_EQ(lines[0], "ref");
    EXPECT_EQ(lines[1], "<B>red</B> sky <B>red</B>");
    EXPECT_EQ(f.frame.maxReferenceWidth, 4);
    EXPECT_EQ(tvltest::ReadFile(dir.File("w")),
              "ref\n<B>red</B> sky <B>red</B>\nref\n<B>red</B> sky <B>red</B>\n");
}

TEST(KwicContext, WorkedExample)
{
    // Context 10 (budgets 5 and 5), one slot per letter and blank, rows a = 0.
    struct Case {
        bool whole;
        int order;
        const char* left;
        const char* right;
        const char* orderLine;
        const char* sortText;
    } cases[] = {
        {true, 2, "big ", "red", "000017000004000003", "000000 000017000004000003"},
        {true, 1, "big ", "red", "000006000008000001", "000000 000006000008000001"},
        {false, 1, " big ", "red h", "000006000008000001", "000000 000006000008000001"},
        {false, 2, " big ", "red h", "000017000004000003000007", "000000 000017000004000003000007"},
    };
    for (const Case& c : cases) {
        WholeSetting whole(c.whole);
        Fixture f;
        f.frame.leftContextSize = 5;
        f.frame.rightContextSize = 5;
        f.frame.kwicOrder = c.order;
        f.ring.Put(100, "a big red house");
        tvltest::TempDir dir;
        ContextWorkFile& file = f.frame.contextWorkFile;
        ASSERT_TRUE(file.OpenForWriting(dir.File("w")));
        ASSERT_TRUE(f.frame.WriteContextXML(0, file, 106, wxArrayString(), 3));
        ASSERT_TRUE(file.CloseWriting());
        const Record r = ReadBack(file, f.frame.citationOffsets[0]);
        ASSERT_EQ(r.lines.size(), 4u);
        EXPECT_EQ(r.lines[0], "ref");
        EXPECT_EQ(r.lines[1], c.left);
        EXPECT_EQ(r.lines[2], c.right);
        EXPECT_EQ(r.lines[3], c.orderLine);
        ASSERT_EQ(f.frame.citationSortKeys.size(), 1u);
        EXPECT_EQ(f.frame.citationSortKeys[0].SortText(c.order), c.sortText);
    }
}

TEST(KwicContext, OrderZeroAndTheRingStart)
{
    WholeSetting whole(true);
    Fixture f;
    f.frame.leftContextSize = 5;
    f.frame.rightContextSize = 5;
    f.frame.kwicOrder = 0;
    // A key at the start of the first text: only cleared slots to its left.
    f.ring.Put(12502, "key and more");
    f.ring.file[12502] = 2;
    f.ring.line[12502] = 7;
    tvltest::TempDir dir;
    ContextWorkFile& file = f.frame.contextWorkFile;
    ASSERT_TRUE(file.OpenForWriting(dir.File("w")));
    ASSERT_TRUE(f.frame.WriteContextXML(-1, file, 12502, wxArrayString(), 3));
    f.frame.kwicOrder = 1;
    ASSERT_TRUE(f.frame.WriteContextXML(-1, file, 12502, wxArrayString(), 3));
    ASSERT_TRUE(file.CloseWriting());
    const Record r = ReadBack(file, 0);
    EXPECT_EQ(r.lines[1], "     ");
    EXPECT_EQ(r.lines[2], "key");
    EXPECT_EQ(r.lines[3], "");
    // The offset after the order line: 4 + 6 + 4 + 1 bytes.
    EXPECT_EQ(f.frame.citationSortKeys[0].SortText(0), "-00001 002 000000000007 000000000015");
    EXPECT_EQ(f.frame.citationSortKeys[1].SortText(1), "-00001 ");
    EXPECT_EQ(f.frame.citationOffsets, (Int64Array{0, 15}));
}

TEST(KwicContext, PartnerRowsAndIgnorableSymbolsInSortStrings)
{
    WholeSetting whole(false);
    Fixture f;
    f.ring.partner = true;
    f.frame.leftContextSize = 0;
    f.frame.rightContextSize = 4;
    f.frame.kwicOrder = 2;
    f.ring.Put(50, "bab ");
    f.ring.Set(51, "-", CODE_IGNORE);
    tvltest::TempDir dir;
    ASSERT_TRUE(f.frame.contextWorkFile.OpenForWriting(dir.File("w")));
    ASSERT_TRUE(f.frame.WriteContextXML(3, f.frame.contextWorkFile, 50, wxArrayString(), 3));
    // b (row 1) takes its partner row 0; the ignorable symbol adds nothing.
    EXPECT_EQ(f.frame.citationSortKeys[0].RowsText(), "000000000000");
    f.frame.contextWorkFile.Close();
}

TEST(KwicContext, WholeContextsStopAtTheKey)
{
    WholeSetting whole(true);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int64_t>> symbols; // from slot 100
        int64_t key;                                          // slot of the key
        int32_t leftBudget, rightBudget;
        const char* left;
        const char* right;
    } cases[] = {
        // A left-bound symbol as the key: the right context ends after it.
        {"left-bound key", {{" ", 1}, {"l'", 6}, {"h", 2}, {"o", 2}, {"m", 2}, {"m", 2}, {"e", 2}},
         101, 1, 5, " ", "l&#39;"},
        // Unique symbols are words of their own: no blank needed.
        {"unique symbols", {{"A", 4}, {"B", 4}, {"C", 4}, {"D", 4}, {"E", 4}, {"F", 4}},
         102, 1, 2, "B", "CD"},
        // A key longer than the right budget is shown whole.
        {"long key", {{" ", 1}, {"l", 2}, {"o", 2}, {"n", 2}, {"g", 2}, {" ", 1}, {"x", 2}},
         101, 1, 2, " ", "long"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.frame.leftContextSize = c.leftBudget;
        f.frame.rightContextSize = c.rightBudget;
        f.frame.kwicOrder = 0;
        int64_t x = 100;
        for (const auto& [t, code] : c.symbols)
            f.ring.Set(x++, t, code, 30);
        tvltest::TempDir dir;
        ContextWorkFile& file = f.frame.contextWorkFile;
        ASSERT_TRUE(file.OpenForWriting(dir.File("w")));
        ASSERT_TRUE(f.frame.WriteContextXML(0, file, c.key, wxArrayString(), 3));
        ASSERT_TRUE(file.CloseWriting());
        const Record r = ReadBack(file, 0);
        EXPECT_EQ(r.lines[1], c.left) << c.name;
        EXPECT_EQ(r.lines[2], c.right) << c.name;
    }
}

TEST(KwicContext, ScriptWithoutSpacesGivesBoundedContexts)
{
    WholeSetting whole(true);
    for (int64_t code : {int64_t(CODE_UNIQUE), int64_t(CODE_ALPHA)}) {
        Fixture f;
        f.frame.leftContextSize = 5;
        f.frame.rightContextSize = 5;
        f.frame.kwicOrder = 1;
        for (int64_t x = 0; x < f.ring.SlotCount(); ++x)
            f.ring.Set(x, "a", code, 11);
        tvltest::TempDir dir;
        ContextWorkFile& file = f.frame.contextWorkFile;
        ASSERT_TRUE(file.OpenForWriting(dir.File("w")));
        ASSERT_TRUE(f.frame.WriteContextXML(0, file, 12502, wxArrayString(), 3));
        ASSERT_TRUE(file.CloseWriting());
        const Record r = ReadBack(file, 0);
        if (code == CODE_UNIQUE) {
            EXPECT_EQ(r.lines[1], "aaaaa");
            EXPECT_EQ(r.lines[2], "aaaaa");
        } else {
            // One endless word: no left context, and the key word reaches no
            // further than the ring's lookahead.
            EXPECT_EQ(r.lines[1], "");
            EXPECT_LE(r.lines[2].length(), 12502u);
        }
    }
}

TEST(KwicContext, WriteFailuresAreReported)
{
    Fixture f;
    f.frame.leftContextSize = 30;
    f.frame.rightContextSize = 30;
    f.ring.Put(100, "a big red house");
    ContextWorkFile& file = f.frame.contextWorkFile;
    EXPECT_FALSE(file.OpenForWriting("/nonexistent-folder/3tvl.htm"));
    EXPECT_FALSE(f.frame.WriteContextXML(0, file, 106, wxArrayString(), 3));
    EXPECT_TRUE(file.Failed());
    EXPECT_NE(file.FailureMessage().Find("cannot be written"), wxNOT_FOUND);

    if (wxFileName::FileExists("/dev/full")) {
        ASSERT_TRUE(file.OpenForWriting("/dev/full"));
        bool allOk = true;
        for (int k = 0; k < 2000; ++k)
            allOk = f.frame.WriteContextXML(0, file, 106, wxArrayString(), 3) && allOk;
        allOk = file.CloseWriting() && allOk;
        EXPECT_FALSE(allOk);
        EXPECT_TRUE(file.Failed());
    }
}

TEST(KwicContext, WorkFileLivesInThePrivateTempFolder)
{
    MyFrameCore frame;
    ASSERT_TRUE(frame.OpenContextWorkFile());
    const wxString folder = GetAppCore().TempFolder();
    EXPECT_TRUE(frame.contextWorkFile.Path().StartsWith(folder));
    EXPECT_EQ(frame.contextWorkFile.Path(), GetAppCore().TempSlot(3));
    frame.contextWorkFile.Close();
}

// The builders cut their citations from copies of the windows, on a thread
// of their own: the copies give what the ring gives, also for windows that
// wrap past the ring's last slot, texts longer or shorter than a character,
// partner rows and both context orders.
TEST(KwicContext, CutsFromCopiedWindowsEqualTheRingsCuts)
{
    struct Case {
        const char* name;
        bool whole, partner;
        int order;
        int32_t left, right;
        int64_t start, key; // where the text goes, the key's slot
    } cases[] = {
        {"plain", false, false, 0, 12, 12, 100, 110},
        {"whole words, right order", true, false, 2, 9, 9, 100, 110},
        {"left order, partner rows", false, true, 1, 15, 15, 100, 110},
        {"wrapping past the last slot", true, true, 2, 20, 20, 24990, 25002},
        {"key at slot 0", false, false, 1, 8, 8, 24995, 0},
    };
    // With many slots without text the copy is the exact window; else the
    // slots around the key, and the window is measured on the copy. The
    // copies read the slots one by one, or as arrays in runs.
    for (const bool direct : {false, true})
    for (const bool empty : {true, false})
    for (const Case& c : cases) {
        WholeSetting whole(c.whole);
        Fixture f;
        f.ring.direct = direct;
        f.ring.partner = c.partner;
        f.frame.leftContextSize = c.left;
        f.frame.rightContextSize = c.right;
        f.frame.kwicOrder = c.order;
        f.ring.Put(c.start, "one b<a>by & two\nthree baby four five six");
        // A text of two characters, an empty one and an ignorable symbol;
        // texts of two characters in every place of a run of eight.
        f.ring.Set((c.key + 2) % 25005, "ab", CODE_ALPHA, 21);
        for (int64_t k = 1; k <= 9; ++k)
            f.ring.Set((c.key + 25005 - 3 * k) % 25005, "cd", CODE_ALPHA, 31);
        // Slots without text: more than a copy around the key allows for.
        for (int64_t k = 3; empty && k < 10; ++k)
            f.ring.Set((c.key + k) % 25005, "", CODE_SPACE);
        f.ring.Set((c.key + 24999) % 25005, "-", CODE_IGNORE);

        MyFrameCore::KwicCut ringCut;
        ContextOrderKeys ringKeys;
        f.frame.CutKwicCitation(4, c.key, ContextKeys(), 3, ringCut, &ringKeys);
        const wxString* lineReference = nullptr;
        std::wstring line;
        f.frame.CutLineCitation(c.key, ContextKeys(), 3, lineReference, line);

        // The ranks the scan's copies take: only those the order reads.
        CitationWindows windows;
        windows.parts.ranksBefore = c.order == 1;
        windows.parts.ranksFrom = c.order == 2;
        f.frame.CopyKwicWindow(4, c.key, windows);
        f.frame.CopyLineWindow(4, c.key, windows);
        ASSERT_EQ(windows.items.size(), 2u) << c.name;
        EXPECT_EQ(windows.items[0].measure, !empty) << c.name;
        MyFrameCore::KwicCut copyCut;
        ContextOrderKeys copyKeys;
        f.frame.CutCopiedKwic(windows, 0, copyCut, &copyKeys);
        std::wstring copiedLine;
        windows.AppendEscaped(windows.items[1].first, windows.items[1].end, copiedLine);

        EXPECT_EQ(copyCut.left, ringCut.left) << c.name;
        EXPECT_EQ(copyCut.right, ringCut.right) << c.name;
        EXPECT_FALSE(ringCut.left.empty() && ringCut.right.empty()) << c.name;
        EXPECT_EQ(copyCut.orderKey.RowsText(), ringCut.orderKey.RowsText()) << c.name;
        EXPECT_EQ(copyKeys.Count(), ringKeys.Count()) << c.name;
        EXPECT_EQ(copyKeys.Bytes() > 0, ringKeys.Bytes() > 0) << c.name;
        EXPECT_EQ(copiedLine, line) << c.name;
        EXPECT_EQ(windows.ReferenceOf(windows.items[0]), lineReference->ToStdWstring()) << c.name;
    }
}

TEST(CitationPipe, BatchesGoThroughInOrderAndAFailureDropsTheRest)
{
    // With a cut of their own, the batches are cut on several threads (the
    // later ones may be cut first: the first ones take longer), then worked
    // in order; a cut that fails drops its batch and every later one.
    for (const bool cuts : {false, true})
    for (const bool failing : {false, true}) {
        std::vector<int32_t> seen;
        auto work = [&](CitationWindows& w) {
            for (const CitationWindows::Item& item : w.items) {
                if (cuts && w.cuts.places.size() != w.items.size())
                    return false;
                seen.push_back(item.number);
            }
            return cuts || !(failing && seen.size() >= 2 * CitationPipe::kBatchItems);
        };
        auto cut = [&](CitationWindows& w) {
            const int32_t batch = w.items[0].number / static_cast<int32_t>(CitationPipe::kBatchItems);
            if (batch < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            w.cuts.places.assign(w.items.size(), 0);
            return !(failing && batch == 2);
        };
        CitationPipe pipe(work, {}, cuts ? CitationPipe::Work(cut) : nullptr);
        const int32_t total = static_cast<int32_t>(5 * CitationPipe::kBatchItems + 7);
        for (int32_t n = 0; n < total; ++n) {
            CitationWindows::Item item;
            item.number = n;
            pipe.Filling().items.push_back(item);
            pipe.SubmitIfFull();
        }
        EXPECT_EQ(pipe.Finish(), !failing) << cuts;
        EXPECT_EQ(pipe.Failed(), failing) << cuts;
        // Every batch in order; after the failed one, none.
        const size_t expected = failing ? 2 * CitationPipe::kBatchItems : static_cast<size_t>(total);
        ASSERT_EQ(seen.size(), expected);
        for (size_t k = 0; k < seen.size(); ++k)
            ASSERT_EQ(seen[k], static_cast<int32_t>(k));
    }
}

// A line's window: its ends found in the ring's codes, eight at a time
// where the ring gives them as arrays, as they are found a slot at a time.
TEST(KwicContext, LineWindowFindsTheLineEndsAtEveryPlace)
{
    std::string text;
    for (int n = 0; n < 40; ++n)
        text += std::string(static_cast<size_t>(n % 19), 'a') + (n % 5 == 0 ? " b\n" : "\n");
    for (const int64_t start : {int64_t{100}, int64_t{24900}}) {
        Fixture byCalls, byArrays;
        byArrays.ring.direct = true;
        byCalls.ring.Put(start, text);
        byArrays.ring.Put(start, text);
        for (int64_t k = 0; k < static_cast<int64_t>(text.size()); ++k) {
            const int64_t slot = (start + k) % 25005;
            int64_t s1 = 0, e1 = 0, s2 = 0, e2 = 0;
            byCalls.frame.LineWindow(slot, s1, e1);
            byArrays.frame.LineWindow(slot, s2, e2);
            ASSERT_EQ(s2, s1) << start << " " << k;
            ASSERT_EQ(e2, e1) << start << " " << k;
        }
    }
}
