/*
 * Runs the concordance builders of MyFrameCore over two tiny in-memory texts and compares the XML
 * they produce with literal strings. A Builder object ties a recording host, the frame, a scan
 * object holding the texts and a result document together. Its Run sets the options, calls
 * kwicConcordance or lineConcordance and flattens the document to one text line per headword
 * entry. The tables of cases feed that path, with Refs shortening the references before the
 * comparison. Further tests cover counts, missing texts, stopping, write failure, the work file,
 * text locations and the compact result. Global settings that a test changes are put back
 * afterwards, since they are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "concordance/standinscan.h"
#include "support/testenv.h"

namespace {

// Two texts; the second line of a.txt holds alpha twice.
const char* const kTextA = "alpha beta gamma\nbeta alpha alpha\n";
// Here alphabet matches the prefix alph but not the word alpha, which tells the methods apart. The
// text opens with gamma right after a.txt closes with alpha, so a phrase can be tried over a text
// end.
const char* const kTextB = "gamma delta alphabet\nbeta gamma\n";

// Settings for one run. The defaults count occurrences, print references and drop repeats. The
// context is the total width in characters for both sides together, which Apply splits.
struct Options {
    bool occFreq = true, citRefs = true, repeated = false, bold = false, whole = false;
    int context = 20, order = 0;
    // Passed straight to the builder call, unlike the other settings, which Apply stores in the
    // frame or the global configuration.
    bool exactWords = false;
};

// Everything one run needs. The order of the members matters: the frame is constructed with the
// address of the host and the scan with the frame, so each must be declared after what it uses.
struct Builder {
    tvltest::RecordingHost host;
    MyFrameCore frame{&host};
    tvltest::StandInScan scan{frame};
    wxXmlDocument doc;
    // Whole lives in the global configuration, so its value is taken before any run can change it
    // and put back by the destructor.
    bool savedWhole = GetAppCore().config.Whole;

    Builder()
    {
        frame.concordanceScan = &scan;
        scan.texts["a.txt"] = kTextA;
        scan.texts["b.txt"] = kTextB;
        SetTexts({"a.txt", "b.txt"});
    }
    // Members are destroyed in reverse order, so the document goes before the frame. Clearing the
    // pointer first keeps the frame from holding the address of a destroyed document.
    ~Builder()
    {
        frame.resultDocument = nullptr;
        GetAppCore().config.Whole = savedWhole;
    }
    // Replaces the project's text list. Names, encodings and count are parallel and must agree.
    // Only names are set here: the contents come from scan.texts, and a name without an entry
    // there plays a text that cannot be opened.
    void SetTexts(std::initializer_list<const char*> names)
    {
        frame.currentProject.urlList.clear();
        frame.currentProject.urlEncodings.clear();
        for (const char* n : names) {
            frame.currentProject.urlList.Add(n);
            frame.currentProject.urlEncodings.Add("UTF-8");
        }
        frame.currentProject.urlCount = static_cast<int64_t>(names.size());
    }
    void Apply(const Options& o)
    {
        WorkingOptions& w = frame.workingOptions;
        w.OccFreq = o.occFreq;
        w.CitRefs = o.citRefs;
        w.Repeated = o.repeated;
        w.Bold = o.bold;
        GetAppCore().config.Whole = o.whole;
        // The right side takes the odd character: a context of 20 gives 10 and 10, one of 21 gives
        // 10 and 11.
        frame.leftContextSize = o.context / 2;
        frame.rightContextSize = o.context - o.context / 2;
        frame.kwicOrder = o.order;
        // Starts from zero so that a width read after the run cannot be left over from an earlier
        // one.
        frame.maxReferenceWidth = 0;
    }
    // Runs one builder call and gives the document in short form.
    wxString Run(bool kwic, bool index, const wxString& kind, const wxString& method,
                 std::vector<const char*> words, const Options& o, int32_t* countOut = nullptr)
    {
        Apply(o);
        // SetRoot deletes the previous tree, so a second Run on the same Builder shows its own
        // entries only.
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, kwic ? (index ? "KwicIndex" : "KwicConcordance")
                                                           : (index ? "LineIndex" : "LineConcordance")));
        // Must be set before the call, because lineConcordance gets no document argument.
        frame.resultDocument = &doc;
        wxArrayString hw;
        Int64Array numbers;
        for (const char* w : words) {
            // The size is read before the word is added, so each number is the word's own
            // position: three words give 0, 1, 2. A gap or window such as "2" or "-1:0" takes a
            // number like any other word.
            numbers.push_back(static_cast<int64_t>(hw.size()));
            hw.Add(wxString::FromUTF8(w));
        }
        int32_t count = 0;
        if (kwic)
            frame.kwicConcordance(&doc, kind, method, hw, numbers, o.exactWords, index, count, true);
        else
            frame.lineConcordance(kind, method, hw, numbers, o.exactWords, index, count, true);
        if (countOut)
            *countOut = count;
        return Dump(doc.GetRoot());
    }
    // word elements as [f|w] then each child as name=text, "; " between.
    static wxString Dump(wxXmlNode* root)
    {
        // Only two levels are written, entries and their children. An entry without children is
        // just its bracket, as in [3|alpha] when references are off. Being static, this also
        // serves the test that calls the builders without Run.
        wxString s;
        for (wxXmlNode* w = root->GetChildren(); w; w = w->GetNext()) {
            s << "[" << w->GetAttribute("f") << "|" << w->GetAttribute("w") << "]";
            for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
                s << " " << c->GetName() << "=" << c->GetNodeContent() << ";";
            s << "\n";
        }
        return s;
    }
};

// Shorter references in the expectations: "1:2" for text 1, line 2.
wxString Refs(wxString s)
{
    for (int t = 1; t <= 3; ++t) {
        for (int l = 1; l <= 9; ++l) {
            s.Replace(wxString::Format("<r><s>!</s><v>%d</v></r><r><s>L</s><v>%d</v></r>", t, l),
                      wxString::Format("%d:%d", t, l));
        }
    }
    return s;
}

// Markup with numeric character references decoded.
wxString Plain(const wxString& markup)
{
    wxString out;
    for (size_t k = 0; k < markup.length(); ++k) {
        // Looks for the end of a possible reference from the current position. A reference such as
        // the one for hexadecimal 4E05 takes eight characters of markup but gives one in the
        // output, so lengths measured on the result count characters of the text.
        const size_t end = markup.find(';', k);
        unsigned long v = 0;
        // An ampersand that does not start a complete hexadecimal reference is copied as it is.
        // The test for npos comes before the digits are cut out, since their length is computed
        // from the end position.
        if (markup[k] == '&' && markup.Mid(k, 3) == "&#x" && end != wxString::npos &&
            markup.Mid(k + 3, end - k - 3).ToULong(&v, 16)) {
            out << wxUniChar(static_cast<wxUint32>(v));
            // Stops on the semicolon, and the loop's own increment then steps past it.
            k = end;
        } else {
            out << markup[k];
        }
    }
    return out;
}

// One table row: the arguments of Run and the dump expected after Refs. The name is printed when
// the row fails.
struct Case {
    const char* name;
    bool kwic, index;
    const char* kind;
    const char* method;
    std::vector<const char*> words;
    Options options;
    const char* expected;
};

// Each row gets a new Builder, so no row depends on the one before. No message may be reported
// either, which means that an unknown kind or an impossible window has to give an empty result
// quietly.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        Builder b;
        const wxString got = Refs(b.Run(c.kwic, c.index, c.kind, c.method, c.words, c.options));
        EXPECT_EQ(got.utf8_string(), std::string(c.expected)) << c.name;
        EXPECT_TRUE(b.host.messages.empty())
            << c.name << ": " << (b.host.messages.empty() ? "" : b.host.messages[0].utf8_string());
    }
}

} // namespace

// Index forms: one theRef per kept citation; kinds and methods.
TEST(ConcordanceBuilders, IndexFormsByKindAndMethod)
{
    // The number before the bar counts kept citations here, not occurrences. Whole-word alpha
    // occurs three times, but two of them share the reference 1:2, so the entry shows 2. Keys
    // gives every word its own entry, while the other kinds put the words into one entry, joined
    // with a blank after each.
    const Options o;
    // A match is cited at its first word: alpha ends text 1 and gamma starts text 2, so that
    // phrase is given as 1:2. For gamma with the window -1:0 and beta, the gamma of 1:1 and that
    // of 2:2 follow beta directly and are kept, while the gamma of 2:1 follows alpha and is not.
    RunCases({
        {"Keys word", true, true, "Keys", "word", {"alpha", "beta"}, o, "[2|alpha] theRef=1:1; theRef=1:2;\n[3|beta] theRef=1:1; theRef=1:2; theRef=2:2;\n"},
        {"anyKey word", true, true, "anyKey", "word", {"alpha", "beta"}, o, "[3|alpha beta ] theRef=1:1; theRef=1:2; theRef=2:2;\n"},
        {"Keys prefix", true, true, "Keys", "prefix", {"alph"}, o, "[3|alph] theRef=1:1; theRef=1:2; theRef=2:1;\n"},
        {"Keys suffix", true, true, "Keys", "suffix", {"ta"}, o, "[4|ta] theRef=1:1; theRef=1:2; theRef=2:1; theRef=2:2;\n"},
        {"Keys anywhere", true, true, "Keys", "anywhere", {"amm"}, o, "[3|amm] theRef=1:1; theRef=2:1; theRef=2:2;\n"},
        {"Phrase", true, true, "Phrase", "word", {"beta", "gamma"}, o, "[2|beta gamma ] theRef=1:1; theRef=2:2;\n"},
        {"Phrase over a line end", true, true, "Phrase", "word", {"gamma", "beta"}, o, "[1|gamma beta ] theRef=1:1;\n"},
        {"Phrase over a text end", true, true, "Phrase", "word", {"alpha", "gamma"}, o, "[1|alpha gamma ] theRef=1:2;\n"},
        {"Series", true, true, "Series", "word", {"beta", "alpha"}, o, "[1|beta alpha ] theRef=1:2;\n"},
        {"allKeys", true, true, "allKeys", "prefix", {"gam", "al"}, o, "[2|gam al ] theRef=1:1; theRef=2:1;\n"},
        // Word numbers: the second word within the window around the first
        // (words counted across line and text ends), one citation per
        // occurrence of the first word.
        {"wordnumber behind", true, true, "wordnumber", "word", {"gamma", "-1:0", "beta"}, o, "[2|gamma -1:0 beta ] theRef=1:1; theRef=2:2;\n"},
        {"wordnumber ahead", true, true, "wordnumber", "word", {"beta", "0:+2", "alpha"}, o, "[1|beta 0:+2 alpha ] theRef=1:2;\n"},
        {"wordnumber over a text end", true, true, "wordnumber", "word", {"delta", "-2:0", "alpha"}, o, "[1|delta -2:0 alpha ] theRef=2:1;\n"},
        {"wordnumber prefix", true, true, "wordnumber", "prefix", {"alph", "0:+1", "gam"}, o, "[1|alph 0:+1 gam ] theRef=1:2;\n"},
        {"wordnumber empty window", true, true, "wordnumber", "word", {"alpha", "0:0", "beta"}, o, ""},
        {"wordnumber not a window", true, true, "wordnumber", "word", {"alpha", "+1:-1", "beta"}, o, ""},
        {"unknown kind", true, true, "nothing", "word", {"alpha"}, o, ""},
        {"line Keys word", false, true, "Keys", "word", {"alpha", "beta"}, o, "[2|alpha] theRef=1:1; theRef=1:2;\n[3|beta] theRef=1:1; theRef=1:2; theRef=2:2;\n"},
        {"line anyKey prefix", false, true, "anyKey", "prefix", {"alph", "del"}, o, "[3|alph del ] theRef=1:1; theRef=1:2; theRef=2:1;\n"},
        {"line Series", false, true, "Series", "word", {"beta", "alpha"}, o, "[1|beta alpha ] theRef=1:2;\n"},
        {"line Phrase", false, true, "Phrase", "word", {"gamma", "beta"}, o, "[1|gamma beta ] theRef=1:1;\n"},
    });
}

// Without reference codes every citation's reference is empty: both index
// forms show a headword's first citation with it and drop the repeats, as
// they drop any repeated reference.
TEST(ConcordanceBuilders, IndexFormsWithEmptyReferences)
{
    for (const bool kwic : {true, false}) {
        Builder b;
        // Set before Run, because the scan happens inside it. Alpha then counts 1 instead of 2, as
        // 1:1 and 1:2 can no longer be told apart.
        b.scan.noReferences = true;
        EXPECT_EQ(b.Run(kwic, true, "Keys", "word", {"alpha", "beta"}, Options()),
                  "[1|alpha] theRef=;\n[1|beta] theRef=;\n")
            << kwic;
    }
}

// Concordance forms: contexts, KWIC orders, options, co-occurrence gaps.
TEST(ConcordanceBuilders, ConcordanceFormsGolden)
{
    Options o;
    // Each copy changes one setting from the defaults, so a failing row points to that setting.
    Options bold = o;
    bold.bold = true;
    Options left = o, right = o;
    // The rows expected here follow the left contexts read backwards from the headword. Read
    // forwards, " alphabet/" would come before "eta gamma/", but 1:2 stands before 2:2. This is
    // also the order of the text.
    left.order = 1;
    // Sorted by the right context: "beta alpha" of 1:2 moves ahead of "beta gamma" of 1:1 and 2:2.
    right.order = 2;
    Options whole = o;
    // Words cut by the width are left out. For delta the ten characters to the right would be
    // "delta alph", and only "delta" remains.
    whole.whole = true;
    Options noFreq = o;
    // The count becomes 0, but the citations are still listed.
    noFreq.occFreq = false;
    Options noRefs = o;
    // Entries keep their count but have no children, and repeats are not dropped from the count.
    noRefs.citRefs = false;
    Options repeated = o;
    // Matters for the line form, which otherwise shows a line once even when it holds the word
    // twice. The KWIC concordance keeps both occurrences without it.
    repeated.repeated = true;
    Options vocabulary = o;
    // Each word gets its own entry and is matched whole, whatever kind and method say. Phrase with
    // prefix still gives gamma and alpha separately, and alphabet is not counted.
    vocabulary.exactWords = true;
    // Both contexts are ten characters wide, the right one starting with the headword. A slash
    // stands for a line end and blanks fill up at a text end. Bold marks add to neither width. A
    // co-occurrence gap counts the words in between, so 0 means neighbours: from the alpha of 1:1
    // to the beta of 1:2 lie beta and gamma, a gap of 2. In a word-number window the first word
    // does not match itself, so alpha with -2:+1 and alpha leaves out 1:1.
    RunCases({
        {"kwic order 0", true, false, "Keys", "word", {"beta"}, o, "[3|beta] theRef=1:1; leftc=    alpha ; rightc=beta gamma; theRef=1:2; leftc=eta gamma/; rightc=beta alpha; theRef=2:2; leftc= alphabet/; rightc=beta gamma;\n"},
        {"kwic order 1", true, false, "Keys", "word", {"beta"}, left, "[3|beta] theRef=1:1; leftc=    alpha ; rightc=beta gamma; theRef=1:2; leftc=eta gamma/; rightc=beta alpha; theRef=2:2; leftc= alphabet/; rightc=beta gamma;\n"},
        // Equal right contexts stay in text order (1:1 before 2:2).
        {"kwic order 2", true, false, "Keys", "word", {"beta"}, right, "[3|beta] theRef=1:2; leftc=eta gamma/; rightc=beta alpha; theRef=1:1; leftc=    alpha ; rightc=beta gamma; theRef=2:2; leftc= alphabet/; rightc=beta gamma;\n"},
        {"kwic bold", true, false, "anyKey", "prefix", {"alph", "gam"}, bold, "[7|alph gam ] theRef=1:1; leftc=          ; rightc=<B>alph</B>a beta; theRef=1:1; leftc=lpha beta ; rightc=<B>gam</B>ma/beta; theRef=1:2; leftc=amma/beta ; rightc=<B>alph</B>a <B>alph</B>; theRef=1:2; leftc=eta <B>alph</B>a ; rightc=<B>alph</B>a/    ; theRef=2:1; leftc=          ; rightc=<B>gam</B>ma delt; theRef=2:1; leftc=mma delta ; rightc=<B>alph</B>abet/b; theRef=2:2; leftc=abet/beta ; rightc=<B>gam</B>ma/    ;\n"},
        {"kwic whole", true, false, "Keys", "word", {"delta"}, whole, "[1|delta] theRef=2:1; leftc=    gamma ; rightc=delta;\n"},
        {"kwic OccFreq off", true, false, "Keys", "word", {"alpha"}, noFreq, "[0|alpha] theRef=1:1; leftc=          ; rightc=alpha beta; theRef=1:2; leftc=amma/beta ; rightc=alpha alph; theRef=1:2; leftc=eta alpha ; rightc=alpha/    ;\n"},
        {"index OccFreq off", true, true, "Keys", "word", {"alpha"}, noFreq, "[0|alpha] theRef=1:1; theRef=1:2;\n"},
        {"line index OccFreq off", false, true, "Keys", "word", {"alpha"}, noFreq, "[0|alpha] theRef=1:1; theRef=1:2;\n"},
        {"kwic CitRefs off", true, false, "Keys", "word", {"alpha", "beta"}, noRefs, "[3|alpha]\n[3|beta]\n"},
        {"kwic keeps repeats", true, false, "Keys", "word", {"alpha"}, o, "[3|alpha] theRef=1:1; leftc=          ; rightc=alpha beta; theRef=1:2; leftc=amma/beta ; rightc=alpha alph; theRef=1:2; leftc=eta alpha ; rightc=alpha/    ;\n"},
        {"kwic Series", true, false, "Series", "word", {"beta", "alpha"}, o, "[1|beta alpha ] theRef=1:2; leftc=eta gamma/; rightc=beta alpha;\n"},
        {"vocabulary ignores kind", true, false, "Phrase", "prefix", {"gamma", "alpha"}, vocabulary, "[3|gamma] theRef=1:1; leftc=lpha beta ; rightc=gamma/beta; theRef=2:1; leftc=          ; rightc=gamma delt; theRef=2:2; leftc=abet/beta ; rightc=gamma/    ;\n[3|alpha] theRef=1:1; leftc=          ; rightc=alpha beta; theRef=1:2; leftc=amma/beta ; rightc=alpha alph; theRef=1:2; leftc=eta alpha ; rightc=alpha/    ;\n"},
        {"cooc upto 1", true, false, "collocate", "word", {"alpha", "1", "alpha"}, o, "[1|alpha 1 alpha ] theRef=1:2; leftc=amma/beta ; rightc=alpha alph;\n"},
        {"cooc equals 0", true, false, "collocateequality", "word", {"beta", "0", "gamma"}, o, "[2|beta 0 gamma ] theRef=1:1; leftc=    alpha ; rightc=beta gamma; theRef=2:2; leftc= alphabet/; rightc=beta gamma;\n"},
        {"cooc upto 2", true, false, "collocate", "word", {"alpha", "2", "gamma"}, o, "[3|alpha 2 gamma ] theRef=1:1; leftc=          ; rightc=alpha beta; theRef=1:2; leftc=amma/beta ; rightc=alpha alph; theRef=1:2; leftc=eta alpha ; rightc=alpha/    ;\n"},
        {"cooc equals 2", true, false, "collocateequality", "word", {"alpha", "2", "beta"}, o, "[1|alpha 2 beta ] theRef=1:1; leftc=          ; rightc=alpha beta;\n"},
        // Two matching words in the window of one first word: one citation.
        {"cooc upto 2 twice", true, false, "collocate", "word", {"alpha", "2", "beta"}, o, "[1|alpha 2 beta ] theRef=1:1; leftc=          ; rightc=alpha beta;\n"},
        {"cooc equals 2 none", true, false, "collocateequality", "word", {"alpha", "2", "gamma"}, o, ""},
        {"cooc negative gap", true, false, "collocate", "word", {"alpha", "-1", "gamma"}, o, ""},
        {"wordnumber both sides", true, false, "wordnumber", "word", {"alpha", "-2:+1", "alpha"}, o, "[2|alpha -2:+1 alpha ] theRef=1:2; leftc=amma/beta ; rightc=alpha alph; theRef=1:2; leftc=eta alpha ; rightc=alpha/    ;\n"},
        {"line drops repeats", false, false, "Keys", "word", {"alpha"}, o, "[2|alpha] theRef=1:1; line=alpha beta gamma; theRef=1:2; line=beta alpha alpha;\n"},
        {"line Repeated", false, false, "Keys", "word", {"alpha"}, repeated, "[3|alpha] theRef=1:1; line=alpha beta gamma; theRef=1:2; line=beta alpha alpha; theRef=1:2; line=beta alpha alpha;\n"},
        {"line allKeys", false, false, "allKeys", "word", {"gamma", "beta"}, bold, "[2|gamma beta ] theRef=1:1; line=alpha <B>beta</B> <B>gamma</B>; theRef=2:2; line=<B>beta</B> <B>gamma</B>;\n"},
        {"line CitRefs off", false, false, "anyKey", "word", {"alpha", "beta"}, noRefs, "[6|alpha beta ]\n"},
    });
}

// Checks the count given back through the reference argument and the values a run leaves in the
// host and the frame. The count follows the kept citations: 2 where repeated references are
// dropped, and 3 in the KWIC concordance or when references are off.
TEST(ConcordanceBuilders, CountsProgressAndReferenceWidth)
{
    // Hides the wider Case of the tables inside this test.
    struct Case {
        bool kwic, index, citRefs;
        int expectedCount;
    };
    // alpha three times, twice in one line.
    for (const Case& c : std::vector<Case>{{true, true, true, 2},
                                           {true, false, true, 3},
                                           {true, true, false, 3},
                                           {false, false, true, 2},
                                           {false, true, true, 2},
                                           {false, false, false, 3}}) {
        Builder b;
        Options o;
        o.citRefs = c.citRefs;
        int32_t count = 0;
        b.Run(c.kwic, c.index, "Keys", "word", {"alpha"}, o, &count);
        EXPECT_EQ(count, c.expectedCount) << c.kwic << c.index << c.citRefs;
    }
    {
        // A group larger than the read-back keeps in memory.
        Builder big;
        // Gives 10000 occurrences in 5000 lines. The two in each line share a reference, so 5000
        // citations remain.
        wxString text;
        for (int k = 0; k < 5000; ++k)
            text << "alpha alpha\n";
        big.scan.texts["a.txt"] = text;
        big.SetTexts({"a.txt"});
        int32_t count = 0;
        const wxString got = big.Run(false, true, "Keys", "word", {"alpha"}, Options(), &count);
        EXPECT_EQ(count, 5000);
        // Uses the long form of the reference, since this result does not go through Refs.
        EXPECT_TRUE(got.StartsWith("[5000|alpha] theRef=<r><s>!</s><v>1</v></r><r><s>L</s><v>1</v></r>;"));
        // One line end in the dump means one entry, so the large group was not split.
        EXPECT_EQ(got.Freq('\n'), 1u);
    }
    Builder b;
    b.Run(true, false, "Keys", "word", {"gamma"}, Options());
    // One text for each file, with the share of files reached: 1 of 2 is 50.00%.
    EXPECT_EQ(b.host.progressTexts,
              (std::vector<wxString>{"File 1/2  50.00%", "File 2/2  100.00%"}));
    // Both items of the reference: values "1" and "1", two items.
    EXPECT_EQ(b.frame.maxReferenceWidth, 4);
    EXPECT_EQ(b.frame.lineNumberFormat, "%0ld");
}

TEST(ConcordanceBuilders, MissingTextsStopAndWorkFileFailure)
{
    {
        // The first text missing: reported, the rest read.
        Builder b;
        // The missing text keeps its number, so the citations from b.txt still carry text number
        // 2.
        b.SetTexts({"gone.txt", "b.txt"});
        EXPECT_EQ(Refs(b.Run(true, true, "Keys", "word", {"gamma"}, Options())),
                  "[2|gamma] theRef=2:1; theRef=2:2;\n");
        EXPECT_EQ(b.host.messages,
                  (std::vector<wxString>{"gone.txt cannot be opened, trying the next file"}));
    }
    {
        Builder b;
        b.SetTexts({"gone.txt", "lost.txt"});
        EXPECT_EQ(b.Run(false, false, "Keys", "word", {"gamma"}, Options()), "");
        // Each missing text is reported in turn, and a closing message follows when none could be
        // read.
        EXPECT_EQ(b.host.messages,
                  (std::vector<wxString>{"gone.txt cannot be opened, trying the next file",
                                         "lost.txt cannot be opened, trying the next file",
                                         "no more files to process"}));
    }
    {
        // A stop during the scan: no entries from the call.
        struct StoppingHost : tvltest::RecordingHost {
            // Has to be set before the run, because the progress call writes through it without a
            // check.
            bool* stop = nullptr;
            void SetProgressText(ProgressPanel, const wxString&) override { *stop = true; }
        };
        Builder b;
        StoppingHost host;
        host.stop = &b.frame.stopRequested;
        // The frame now points to a host that is destroyed before the Builder, so the Builder's
        // own host is put back at the end of the block.
        b.frame.SetHost(&host);
        EXPECT_EQ(b.Run(true, false, "Keys", "word", {"alpha"}, Options()), "");
        // The request stays set after the run, and the next call depends on that.
        EXPECT_TRUE(b.frame.stopRequested);
        // Already stopped: nothing is read.
        b.scan.opened.clear();
        EXPECT_EQ(b.Run(false, false, "Keys", "word", {"alpha"}, Options()), "");
        EXPECT_TRUE(b.scan.opened.empty());
        b.frame.SetHost(&b.host);
    }
    {
        // Records that cannot be written: reported, no entries.
        Builder b;
        // A reference into the global slots, so assigning to it changes the path for the whole
        // process. The old value is kept as a copy.
        wxString& slot = GetAppCore().TempSlot(3);
        const wxString saved = slot;
        // On Linux this device can be opened, but writing to it fails as on a full disk. This
        // reaches the write error and not a failure to open.
        slot = "/dev/full";
        const wxString got = b.Run(true, false, "Keys", "word", {"alpha"}, Options());
        // Restored before the checks, because a failing ASSERT leaves the test at once and would
        // pass the changed path on to later tests.
        slot = saved;
        EXPECT_EQ(got, "");
        // An ASSERT, since the next line reads the first message and must not run on an empty
        // list.
        ASSERT_EQ(b.host.messages.size(), 1u);
        EXPECT_TRUE(b.host.messages[0].Contains("cannot be written")) << b.host.messages[0];
    }
}

// Every character its own word and no blanks: contexts stay within their
// budgets, Whole on or off.
TEST(ConcordanceBuilders, ScriptWithoutSpacesGivesBoundedContexts)
{
    wxString text;
    // The characters repeat every 50, so each occurs 3000 / 50 = 60 times. That is the number of
    // citations expected below.
    for (int k = 0; k < 3000; ++k)
        text << wxUniChar(0x4E00 + k % 50);
    text << "\n";
    for (bool whole : {false, true}) {
        Builder b;
        b.scan.texts["a.txt"] = text;
        b.SetTexts({"a.txt"});
        Options o;
        o.whole = whole;
        o.context = 20;
        // The word pointer belongs to temporaries that live until the end of this statement. That
        // is long enough, because Run copies the words into its own array before calling the
        // builder.
        b.Run(true, false, "Keys", "word", {wxString(wxUniChar(0x4E05)).utf8_str().data()}, o);
        int citations = 0;
        for (wxXmlNode* w = b.doc.GetRoot()->GetChildren(); w; w = w->GetNext()) {
            for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext()) {
                // The reference comes first among the children of a citation, so the counter
                // already includes the citation whose contexts are being checked. The limit of 10
                // is half of the context of 20.
                if (c->GetName() == "theRef")
                    ++citations;
                else
                    EXPECT_LE(Plain(c->GetNodeContent()).length(), 10u) << whole;
                if (c->GetName() == "rightc")
                    EXPECT_TRUE(Plain(c->GetNodeContent()).StartsWith(wxUniChar(0x4E05)));
                // The first citation is left out because the headword is the sixth character of
                // the text and has only five before it. The later ones have at least 55, so their
                // left side must be full.
                if (c->GetName() == "leftc" && citations > 1)
                    EXPECT_EQ(Plain(c->GetNodeContent()).length(), 10u) << whole;
            }
        }
        EXPECT_EQ(citations, 60) << whole;
    }
}

// Records read back by offset in any order, short and long, through the
// read window of the work file.
TEST(ConcordanceBuilders, WorkFileReadsRecordsInAnyOrder)
{
    tvltest::TempDir dir;
    ContextWorkFile file;
    ASSERT_TRUE(file.OpenForWriting(dir.Path() + "/3tvl.htm"));
    std::vector<int64_t> offsets;
    std::vector<wxString> texts;
    for (int k = 0; k < 40; ++k) {
        // Taken before the write, so it marks the start of the record that follows.
        offsets.push_back(file.Offset());
        // The lengths jump about: record 0 has no leading letters, record 21 has 20517 and record
        // 22 has 494. The last letter takes two bytes in UTF-8, so byte offsets and character
        // counts differ.
        const wxString t = wxString(wxUniChar('a' + k % 26), (k * 977) % 21000) + wxString::FromUTF8("é");
        texts.push_back(t);
        ASSERT_TRUE(file.WriteLine(t));
        // A short second line in each record shows whether reading goes on at the right place
        // after a long first one.
        ASSERT_TRUE(file.WriteLine(wxString::Format("%d", k)));
    }
    ASSERT_TRUE(file.CloseWriting());
    ASSERT_TRUE(file.OpenForReading());
    wxArrayString lines;
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < 40; ++n) {
            // The first pass goes forward, the second jumps: 0, 17, 34, 11 and so on. As 17 and 40
            // have no common factor, the second pass also reaches each record exactly once.
            const int k = pass == 0 ? n : (n * 17) % 40;
            // The same array is used for all reads, so each call has to replace the lines of the
            // one before.
            ASSERT_TRUE(file.ReadLines(offsets[k], 2, lines)) << k;
            EXPECT_EQ(lines[0], texts[k]) << k;
            EXPECT_EQ(lines[1], wxString::Format("%d", k));
        }
    }
    // Past the end: fewer lines than asked.
    EXPECT_FALSE(file.ReadLines(offsets[39], 3, lines));
    file.Close();
}

TEST(ConcordanceBuilders, TextLocations)
{
    MyFrameCore frame;
    struct Case {
        const char* base;
        const char* entry;
        const char* location;
    };
    for (const Case& c : std::vector<Case>{
             {"", "a.txt", "a.txt"},
             {"/base", "a.txt", "/base/a.txt"},
             {"/base", "/abs/a.txt", "/abs/a.txt"},
             {"/base", "dir/a#1?.txt", "/base/dir/a#1?.txt"},
             {"/base", "file:///tmp/x%20y.txt", "/tmp/x y.txt"},
             {"/base", "https://example.org/p?q=1", "https://example.org/p?q=1"},
         }) {
        // The base folder is put before relative entries only. A # or ? in a plain path stays part
        // of the name, a file URL becomes a path with %20 decoded to a blank, and a web address is
        // kept whole.
        frame.baseFolder = c.base;
        EXPECT_EQ(frame.ResolveTextLocation(c.entry), c.location) << c.entry;
    }
    EXPECT_EQ(MyFrameCore::KeyKindCode("Keys"), 1);
    EXPECT_EQ(MyFrameCore::KeyKindCode("collocateequality"), 7);
    EXPECT_EQ(MyFrameCore::KeyKindCode("wordnumber"), 8);
    // An unknown name gives 0, here one with a letter outside ASCII.
    EXPECT_EQ(MyFrameCore::KeyKindCode("Schlüssel"), 0);
}

// A run's document in compact form (the run commands' way) gives, once its
// nodes are made, the document the builders make directly: over two builds
// into one document, in every form.
TEST(ConcordanceBuilders, CompactResultMakesTheSameDocument)
{
    struct Form {
        bool kwic, index;
        int order;
        bool repeated, citRefs;
    } forms[] = {{true, false, 0, false, true}, {true, false, 1, false, true},
                 {true, false, 2, false, true}, {true, true, 0, false, true},
                 {false, false, 0, false, true}, {false, false, 0, true, true},
                 {false, true, 0, false, true}, {true, false, 0, false, false}};
    for (const Form& form : forms) {
        Options o;
        o.order = form.order;
        o.repeated = form.repeated;
        o.citRefs = form.citRefs;
        wxString documents[2];
        // Round 0 builds the nodes directly and round 1 goes through the compact form, each with a
        // new Builder.
        for (int compact = 0; compact < 2; ++compact) {
            Builder b;
            // Run cannot be used here, because it replaces the root at each call and this test
            // needs two builds in one document.
            b.Apply(o);
            // The root's name does not matter, since Dump starts with its children.
            b.doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "R"));
            b.frame.resultDocument = &b.doc;
            if (compact)
                b.frame.StartCompactResult(&b.doc);
            for (const char* key : {"alpha", "beta"}) {
                wxArrayString hw;
                hw.Add(key);
                int32_t count = 0;
                if (form.kwic)
                    b.frame.kwicConcordance(&b.doc, "Keys", "word", hw, Int64Array{0}, false,
                                            form.index, count, true);
                else
                    b.frame.lineConcordance("Keys", "word", hw, Int64Array{0}, false, form.index,
                                            count, true);
            }
            if (compact) {
                // Has to be checked before ResultDocument is called, as that call makes the nodes.
                // Until then the tree stays empty, and afterwards no compact result is left for
                // the document.
                EXPECT_EQ(b.doc.GetRoot()->GetChildren(), nullptr);
                EXPECT_EQ(b.frame.ResultDocument(), &b.doc);
                EXPECT_EQ(b.frame.CompactResultOf(&b.doc), nullptr);
            }
            documents[compact] = Builder::Dump(b.doc.GetRoot());
            EXPECT_TRUE(b.host.messages.empty());
        }
        // Without this check, two empty documents would pass as equal.
        EXPECT_FALSE(documents[0].empty());
        EXPECT_EQ(documents[1], documents[0]) << form.kwic << form.index << form.order;
    }
}
