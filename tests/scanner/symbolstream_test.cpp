// The concordance symbol stream over the texts of a project.
#include <gtest/gtest.h>

#include "scanner/readertest.h"

using tvltest::ReaderFrame;

namespace {

// Opens the first text as the builders do before their first call.
void StartStream(ReaderFrame& r)
{
    MyFrameCore& f = r.frame;
    f.inComment = false;
    f.logicalLineNumber = 1;
    f.logicalLineHasWord = true;
    f.positionNumber = 1;
    f.LoadScannerProgram();
    f.fileIndex = 0;
    ASSERT_FALSE(f.scanner.KPMopen(f.ResolveTextLocation(f.currentProject.urlList[0]), 0, "UTF8"));
    f.scanner.KPMlinein();
    f.lineCount = 0;
    f.lineNumberBase = -1;
    f.symbolLine = -1;
    f.KPMscan();
    f.symbolCode = 0;
    f.MakeReference(1, f.currentReferences, f.symbolReference, f.referenceMatchesFilter,
                    f.symbolLine, f.symbolFileIndex);
}

// Every delivered symbol up to the final end: words and breaks as their
// text, code 1 as "~" and its text, the line end (3) as its text, the
// physical line end as "$", the end of a text as "#".
wxString Stream(ReaderFrame& r)
{
    MyFrameCore& f = r.frame;
    wxString out;
    for (int guard = 0; guard < 10000; ++guard) {
        f.GetSymbolConc(f.symbolText, f.symbolCode, f.symbolRank, f.symbolFileIndex, f.symbolLine,
                        f.symbolReference);
        const int64_t c = f.symbolCode;
        if (c == CODE_FINAL_EOF)
            break;
        if (c == CODE_ALPHA || c == CODE_BREAKWORD || c == CODE_EOL)
            out << f.symbolText;
        else if (c == CODE_SPACE)
            out << "~" << f.symbolText;
        else if (c == CODE_ACTUAL_EOL)
            out << "$";
        else if (c == CODE_ACTUAL_EOF)
            out << "#";
        else
            out << "[" << f.symbolText << ":" << c << "]";
    }
    return out;
}

} // namespace

TEST(SymbolStream, MarkersAndCounters)
{
    struct Case {
        const char* text;
        const char* stream;
        int64_t position; // positionNumber at the end
        int32_t logicalLine;
    };
    const Case cases[] = {
        // A hyphen at the line end joins the lines: one position more, no line end.
        {"exam-\nple", "example|$#", 3, 2},
        {"exam-|\nple", "example|$#", 3, 2},
        // The symbol after an end hyphen goes through every rule: a join
        // there drops the rest of its line, as in the vocabulary.
        {"exam-\n+ple x\nnext", "exam$next|$#", 3, 2},
        // One end-of-line marker may stand between the hyphen and the line
        // end, as the vocabulary reads it; a second is text.
        {"b-||\nbb", "b||$bb|$#", 3, 4},
        // After the hyphen the rules hold: a join drops the rest of the
        // line and the hyphen joins the words.
        {"h-|+x\nh", "hh|$#", 3, 2},
        // A hyphen inside a line is no end hyphen.
        {"ab-cd", "ab-cd|$#", 2, 2},
        // A final line break ends the last line; nothing follows it.
        {"ab\n", "ab|$#", 2, 2},
        // The join marker drops the rest of its line; the next line comes whole
        // and the physical line end keeps the words apart.
        {"ab+cd ef\ngh ij", "ab$gh ij|$#", 2, 2},
        // Comments come as blanks with their text, line ends inside unchanged.
        {"a{b\nc}d", "a~{~b~|$~c~}d|$#", 2, 2},
        // References are taken out.
        {"<T x>ab\n< T y>cd", "ab|$cd|$#", 3, 3},
        // A line of blanks is no position; one of punctuation is.
        {"a\n  \n,\nb", "a|$  |$,|$b|$#", 4, 5},
        {"", "#", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderFrame r;
        r.AddText(c.text);
        StartStream(r);
        EXPECT_EQ(Stream(r), c.stream);
        EXPECT_EQ(r.frame.positionNumber, c.position);
        EXPECT_EQ(r.frame.logicalLineNumber, c.logicalLine);
        EXPECT_TRUE(r.host.messages.empty());
    }
}

// A reference ends on the line it begins on: a start marker whose line
// ends first is reported once a text, naming it and the line, and comes as
// a sign; the rest of its line and the lines after it are text.
TEST(SymbolStream, AReferenceStartWithoutItsEndOnTheLineIsASign)
{
    struct Case {
        const char* text;
        const char* stream;
        const char* message; // "" for none
    };
    const Case cases[] = {
        {"<T x\ny>ab", "<T x|$y[>:15]ab|$#", "Missing End Reference > found near line 1 ("},
        {"ab\ncd <T x\ny <z", "ab|$cd <T x|$y <z|$#",
         "Missing End Reference > found near line 2 ("},
        // Closed on its line, as ever, also after a stray start.
        {"a <T b> c < d <T e>f", "a  c f|$#", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderFrame r;
        const wxString path = r.AddText(c.text);
        StartStream(r);
        EXPECT_EQ(Stream(r), c.stream);
        if (*c.message) {
            ASSERT_EQ(r.host.messages.size(), 1u);
            EXPECT_EQ(r.host.messages[0], c.message + path + ")");
        } else {
            EXPECT_TRUE(r.host.messages.empty());
        }
    }
}

TEST(SymbolStream, InTextReferenceValues)
{
    struct Case {
        const char* text;
        int64_t position; // after the first word
        const char* rest;
        wxChar letter;
        const char* stored;
    };
    const Case cases[] = {
        {"<L 12a>ab", 12, "a", 'L', nullptr},
        {"<l 0>ab", 1, "", 'L', nullptr},
        {"<L abc>ab", 1, "abc", 'L', nullptr},
        // Leading blanks skipped, the trailing blank kept; stored escaped.
        {"<A  Genesis >ab", 1, "", 'A', "Genesis&nbsp;"},
        {"<A x&y\"z>ab", 1, "", 'A', "x&amp;y&#34;z"},
        // No blank after the letter, or a blank before it: ignored.
        {"<Ax>ab", 1, "", 'A', " "},
        {"< A x>ab", 1, "", 'A', " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderFrame r;
        r.frame.referenceValues['A'] = " ";
        r.AddText(c.text);
        StartStream(r);
        MyFrameCore& f = r.frame;
        do {
            f.GetSymbolConc(f.symbolText, f.symbolCode, f.symbolRank, f.symbolFileIndex,
                            f.symbolLine, f.symbolReference);
        } while (f.symbolCode != CODE_ALPHA && f.symbolCode != CODE_FINAL_EOF);
        EXPECT_EQ(f.symbolText, "a");
        EXPECT_EQ(f.positionNumber, c.position);
        EXPECT_EQ(f.currentReferences, c.rest);
        if (c.stored)
            EXPECT_EQ(f.referenceValues[c.letter], c.stored);
    }
}

TEST(SymbolStream, TextsFollowEachOtherAndUnreadableOnesAreSkipped)
{
    ReaderFrame r;
    r.AddText("a b");
    r.frame.currentProject.urlList.Add(r.dir.File("missing.txt"));
    r.frame.currentProject.urlEncodings.Add("UTF8");
    r.AddText("c");
    StartStream(r);
    EXPECT_EQ(Stream(r), "a b|$#c|$#");
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0], r.dir.File("missing.txt") + " cannot be opened, it will be ignored");
    EXPECT_EQ(r.frame.fileIndex, 3);
    // Line numbers keep rising across texts.
    EXPECT_GE(r.frame.lineCount, 3);

    // A stray comment end is reported once per text and read past as a
    // blank, as the vocabulary reads past it.
    ReaderFrame bad;
    bad.AddText("a}b}");
    bad.AddText("c");
    StartStream(bad);
    EXPECT_EQ(Stream(bad), "a~}b~}|$#c|$#");
    ASSERT_EQ(bad.host.messages.size(), 1u);
    EXPECT_EQ(bad.host.messages[0], "An End Comment Symbol has been found before a Start Comment");

    // Without an end-of-line marker the inserted line end reads "/".
    ReaderFrame plain;
    plain.frame.currentProject.eol.clear();
    plain.AddText("a");
    StartStream(plain);
    EXPECT_EQ(Stream(plain), "a/$#");
}

// A reference that fails the filters leaves nothing of its own in the
// stream: its words and its punctuation read as blanks, the line's end
// marker too; the line's end itself stays.
TEST(SymbolStream, FailedFilterBlanksEverySymbolButTheLineEnd)
{
    ReaderFrame r;
    r.AddText("ab, c");
    StartStream(r);
    r.frame.referenceMatchesFilter = false;
    MyFrameCore& f = r.frame;
    wxString out;
    do {
        f.GetSymbolConc(f.symbolText, f.symbolCode, f.symbolRank, f.symbolFileIndex, f.symbolLine,
                        f.symbolReference);
        f.referenceMatchesFilter = false; // the reference builder would renew it
        out << f.symbolCode << ":" << f.symbolText << ";";
    } while (f.symbolCode != CODE_ACTUAL_EOL);
    EXPECT_EQ(out, "0: ;0: ;0: ;0: ;0: ;3: ;19:;");
}

// The line-number item of the reference names the line a word stands on,
// on lines that hold an in-text reference too, in the first text and in
// those that follow it.
TEST(SymbolStream, LineNumberItemAfterInTextReferences)
{
    ReaderFrame r;
    r.AddText("<C 1>ab\ncd <C 2>ef\ngh\n");
    r.AddText("<C 5>ij\n");
    // A text without a reference of its own does not carry on the value of
    // the text before it.
    r.AddText("kl\n");
    MyFrameCore& f = r.frame;
    f.referencePattern = "#C";
    f.referencePatternLength = 2;
    StartStream(r);
    wxString out;
    for (int guard = 0; guard < 1000; ++guard) {
        f.GetSymbolConc(f.symbolText, f.symbolCode, f.symbolRank, f.symbolFileIndex, f.symbolLine,
                        f.symbolReference);
        if (f.symbolCode == CODE_FINAL_EOF)
            break;
        if (f.symbolCode != CODE_ALPHA)
            continue;
        wxArrayString symbols, values;
        MyFrameCore::unpacknewreferences(f.symbolReference, symbols, values);
        wxString line = MyFrameCore::XMLToTextString(values[0]);
        out << f.symbolText << line.Trim(false) << values[1] << " ";
    }
    EXPECT_EQ(out, "a11 b11 c21 d21 e22 f22 g32 h32 i15 j15 k1  l1  ");
}
