// The builders over the main window's own symbol stream and ring.
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include "core/tvl5core.h"
#include "scanner/readertest.h"

namespace {

struct StreamBuild {
    tvltest::ReaderFrame r;
    wxXmlDocument doc;
    StreamBuild(const wxString& extraCaps = "", const wxString& extraSmalls = "",
                const wxString& extraCodings = "")
        : r(false, extraCaps, extraSmalls, extraCodings)
    {
        r.AddText("Alpha beta gamma\nbeta alpha, alpha\n");
        r.AddText("gamma delta alphabet\nbeta gamma\n");
        MyFrameCore& f = r.frame;
        f.referenceCodes = "L";
        f.workingOptions.OccFreq = f.workingOptions.CitRefs = true;
        f.leftContextSize = 6;
        f.rightContextSize = 6;
    }
    ~StreamBuild() { r.frame.resultDocument = nullptr; }
    wxString Run(bool kwic, bool index, const wxString& kind, const wxString& method,
                 const std::vector<const char*>& words, int32_t* count = nullptr)
    {
        MyFrameCore& f = r.frame;
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "R"));
        f.resultDocument = &doc;
        f.StartRunCounters();
        wxArrayString hw;
        Int64Array numbers;
        for (const char* w : words) {
            numbers.push_back(static_cast<int64_t>(hw.size()));
            hw.Add(w);
        }
        int32_t n = 0;
        if (kwic)
            f.kwicConcordance(&doc, kind, method, hw, numbers, false, index, n, true);
        else
            f.lineConcordance(kind, method, hw, numbers, false, index, n, true);
        if (count)
            *count = n;
        wxString s;
        for (wxXmlNode* w = doc.GetRoot()->GetChildren(); w; w = w->GetNext()) {
            s << "[" << w->GetAttribute("f") << "|" << w->GetAttribute("w") << "]";
            for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
                s << " " << c->GetName() << "=" << c->GetNodeContent() << ";";
            s << "\n";
        }
        s.Replace("<r><s>L</s><v>", "L");
        s.Replace("</v></r>", "");
        return s;
    }
    // A KWIC's citations of `key`, without the groups' headings (those of a
    // key and of a phrase differ, their citations not).
    wxString Citations(const wxString& kind, const char* key)
    {
        wxString cited;
        for (const wxString& line : wxSplit(Run(true, false, kind, "word", {key}), '\n'))
            cited << line.AfterFirst(']') << "\n";
        return cited;
    }
};

} // namespace

// A run starts without the in-text values an earlier scan left.
TEST(ConcordanceBuildersOverTheStream, ARunStartsWithoutEarlierInTextValues)
{
    StreamBuild b;
    b.r.frame.referenceCodes = "C";
    b.r.frame.referenceValues['C'] = "9";
    EXPECT_EQ(b.Run(false, true, "Keys", "word", {"beta"}),
              "[1|beta] theRef=<r><s>C</s><v> ;\n");
}

TEST(ConcordanceBuildersOverTheStream, Golden)
{
    struct Case {
        bool kwic, index;
        const char* kind;
        const char* method;
        std::vector<const char*> words;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {true, false, "Keys", "word", {"alpha", "beta"}, "[3|alpha] theRef=L1; leftc=      ; rightc=Alpha ; theRef=L2; leftc=|beta ; rightc=alpha,; theRef=L2; leftc=lpha, ; rightc=alpha|;\n[3|beta] theRef=L1; leftc=Alpha ; rightc=beta g; theRef=L2; leftc=gamma|; rightc=beta a; theRef=L4; leftc=habet|; rightc=beta g;\n"},
             {true, true, "Phrase", "word", {"alpha", "gamma"}, "[1|alpha gamma ] theRef=L2;\n"},
             {false, false, "Series", "prefix", {"bet", "gam"}, "[2|bet gam ] theRef=L1; line=Alpha beta gamma; theRef=L4; line=beta gamma;\n"},
             {true, false, "collocate", "word", {"beta", "1", "alpha"}, "[1|beta 1 alpha ] theRef=L2; leftc=gamma|; rightc=beta a;\n"},
         }) {
        StreamBuild b;
        EXPECT_EQ(b.Run(c.kwic, c.index, c.kind, c.method, c.words).utf8_string(), std::string(c.expected)) << c.kind;
        EXPECT_TRUE(b.r.host.messages.empty());
    }
}

// A script written without blanks, every character a unique symbol: each
// citation's contexts keep to their budgets, Whole on or off.
TEST(ConcordanceBuildersOverTheStream, ScriptWithoutSpacesGivesBoundedContexts)
{
    const wxString chars = wxString::FromUTF8("一二三四五");
    std::string text;
    for (int k = 0; k < 600; ++k)
        text += wxString(chars[k % 5]).utf8_string();
    text += "\n";
    for (bool whole : {false, true}) {
        tvltest::ReaderFrame r(false, chars, chars, "66666");
        r.AddText(text);
        MyFrameCore& f = r.frame;
        f.referenceCodes = "L";
        f.workingOptions.OccFreq = f.workingOptions.CitRefs = true;
        f.leftContextSize = 5;
        f.rightContextSize = 5;
        const bool saved = GetAppCore().config.Whole;
        GetAppCore().config.Whole = whole;
        wxXmlDocument doc;
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance"));
        wxArrayString hw;
        hw.Add(chars.Mid(2, 1));
        int32_t count = 0;
        f.kwicConcordance(&doc, "Keys", "word", hw, Int64Array{0}, false, false, count, true);
        GetAppCore().config.Whole = saved;
        EXPECT_EQ(count, 120);
        int checked = 0;
        for (wxXmlNode* w = doc.GetRoot()->GetChildren(); w; w = w->GetNext()) {
            for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext()) {
                if (c->GetName() == "theRef")
                    continue;
                // Each character is written as one character reference.
                const wxString s = c->GetNodeContent();
                const size_t n = s.Freq('&');
                EXPECT_LE(n, 5u) << whole << " " << s.utf8_string();
                if (c->GetName() == "rightc") {
                    EXPECT_TRUE(s.StartsWith("<B>") || s.StartsWith("&#x4e09;")) << s.utf8_string();
                    EXPECT_GE(n, 3u);
                }
                ++checked;
            }
        }
        EXPECT_EQ(checked, 240);
    }
}

namespace {

// A frame with one of the shipped alphabets and the texts given.
struct ShippedAlphabetBuild {
    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    MyFrameCore frame{&host};
    wxXmlDocument doc;
    explicit ShippedAlphabetBuild(const wxString& alphabet, const std::string& text)
    {
        wxArrayString names, caps, smalls, codings, hints, notes;
        MyFrameCore::GetSchemesFromFile(Tvl5AppCore::ResourcesDir() + "/tvl5.dat", false, names,
                                        caps, smalls, codings, hints, notes);
        const int i = names.Index(alphabet);
        EXPECT_NE(i, wxNOT_FOUND) << alphabet;
        project& p = frame.currentProject;
        if (i != wxNOT_FOUND) {
            p.capital = caps[i];
            p.smaller = smalls[i];
            p.codings = codings[i];
        }
        p.eol = "/";
        EXPECT_TRUE(frame.Create_code_tablesKPM(p));
        EXPECT_TRUE(frame.LoadScannerProgram());
        const wxString path = dir.File("t.txt");
        EXPECT_TRUE(tvltest::WriteFile(path, text));
        p.urlList.Add(path);
        p.urlEncodings.Add("UTF8");
        p.urlCount = 1;
        frame.referenceCodes = "L";
        frame.workingOptions.OccFreq = frame.workingOptions.CitRefs = true;
    }
    ~ShippedAlphabetBuild() { frame.resultDocument = nullptr; }
    // The right contexts of a KWIC of `key`, in the order of `order`, the
    // blank before each key dropped.
    std::vector<wxString> Right(const wxString& key, int order, int context)
    {
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance"));
        frame.resultDocument = &doc;
        frame.kwicOrder = order;
        frame.leftContextSize = context;
        frame.rightContextSize = context;
        wxArrayString hw;
        hw.Add(key);
        int32_t n = 0;
        frame.kwicConcordance(&doc, "Keys", "word", hw, Int64Array{0}, false, false, n, true);
        std::vector<wxString> out;
        for (wxXmlNode* w = doc.GetRoot()->GetChildren(); w; w = w->GetNext())
            for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
                if (c->GetName() == (order == 1 ? "leftc" : "rightc"))
                    out.push_back(MyFrameCore::XMLToTextString(c->GetNodeContent())
                                      .Strip(wxString::both));
        return out;
    }
    // A KWIC's citations (reference and contexts) under a key list or a
    // phrase, without the groups' headings.
    wxString Cited(const wxString& kind, const std::vector<wxString>& keys)
    {
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance"));
        frame.resultDocument = &doc;
        frame.kwicOrder = 0;
        frame.leftContextSize = frame.rightContextSize = 12;
        wxArrayString hw;
        Int64Array numbers;
        for (const wxString& k : keys) {
            numbers.push_back(static_cast<int64_t>(hw.size()));
            hw.Add(k);
        }
        int32_t n = 0;
        frame.kwicConcordance(&doc, kind, "word", hw, numbers, false, false, n, true);
        wxString s;
        for (wxXmlNode* w = doc.GetRoot()->GetChildren(); w; w = w->GetNext())
            for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
                s << c->GetName() << "=" << c->GetNodeContent() << "\n";
        return s;
    }
    // The vocabulary's words in its order.
    wxArrayString Vocabulary()
    {
        frame.GetVocabulary(frame.currentProject);
        return frame.currentProject.vocabularyWords;
    }
};

} // namespace

// Context order sorts letter by letter through the whole context within
// its budget, as the vocabulary sorts words: accented letters with their
// base letter, long shared beginnings told apart, equal contexts in text
// order.
TEST(BuildersOverTheStream, ContextOrderAgreesWithTheVocabulary)
{
    struct Case {
        const char* alphabet;
        const char* key;
        const char* text; // one citation a line, in the order expected
        std::vector<const char*> expected;
    };
    const std::vector<Case> cases = {
        {"Greek", "και", "και αλλαχθούν\nκαι αλλάζετε\n", {"και αλλάζετε", "και αλλαχθούν"}},
        // A word that begins another sorts before it, in the vocabulary and
        // in context order.
        {"Greek", "και", "και αλλάζετε\nκαι αλλά τα\n", {"και αλλά", "και αλλάζετε"}},
        {"English", "the", "the cattle\nthe cat sat\n", {"the cat", "the cattle"}},
        {"Greek polytonic", "ἐν", "ἐν αὐτῷ\nἐν ἀρχῇ\n", {"ἐν ἀρχῇ", "ἐν αὐτῷ"}},
        {"Russian", "не", "не аристократы\nне аристократический\n",
         {"не аристократический", "не аристократы"}},
    };
    for (const Case& c : cases) {
        ShippedAlphabetBuild b(c.alphabet, c.text);
        const std::vector<wxString> got = b.Right(wxString::FromUTF8(c.key), 2, 40);
        ASSERT_EQ(got.size(), c.expected.size()) << c.alphabet;
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_TRUE(got[k].StartsWith(wxString::FromUTF8(c.expected[k])))
                << c.alphabet << " " << k << " " << got[k];
        // The vocabulary orders the two words the same way.
        const wxArrayString words = b.Vocabulary();
        const wxString first = wxString::FromUTF8(c.expected[0]).AfterFirst(' ');
        const wxString second = wxString::FromUTF8(c.expected[1]).AfterFirst(' ');
        const int a = words.Index(first), z = words.Index(second);
        ASSERT_NE(a, wxNOT_FOUND) << c.alphabet;
        ASSERT_NE(z, wxNOT_FOUND) << c.alphabet;
        EXPECT_LT(a, z) << c.alphabet;
    }

    // Both orders sort by the letters of their own side of the key, also
    // between contexts of one length.
    ShippedAlphabetBuild sides("English", "y the b\nx the a\n");
    const std::vector<wxString> byRight = sides.Right("the", 2, 6);
    ASSERT_EQ(byRight.size(), 2u);
    EXPECT_TRUE(byRight[0].StartsWith("the a")) << byRight[0];
    const std::vector<wxString> byLeft = sides.Right("the", 1, 6);
    ASSERT_EQ(byLeft.size(), 2u);
    EXPECT_TRUE(byLeft[0].EndsWith("x")) << byLeft[0];

    // Equal contexts beyond ten letters stay in text order, in both orders.
    ShippedAlphabetBuild b("English", "the same long words here 1\nthe same long words here 2\n"
                                      "the same long words here 3\n");
    std::vector<wxString> right = b.Right("the", 2, 22);
    ASSERT_EQ(right.size(), 3u);
    for (const wxString& r : right)
        EXPECT_TRUE(r.StartsWith("the same long words he")) << r;
    for (int order : {1, 2}) {
        b.doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance"));
        b.Right("the", order, 22);
        wxString refs;
        for (wxXmlNode* w = b.doc.GetRoot()->GetChildren(); w; w = w->GetNext())
            for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
                if (c->GetName() == "theRef")
                    refs << c->GetNodeContent() << ";";
        ASSERT_NE(refs.Find("1"), wxNOT_FOUND) << refs;
        EXPECT_LT(refs.Find("1"), refs.Find("2")) << order << " " << refs;
        EXPECT_LT(refs.Find("2"), refs.Find("3")) << order << " " << refs;
    }
}

// Reference filters: nothing of a reference that fails them shows in the
// contexts of the citations kept, neither its words nor the punctuation
// between them, in a KWIC and in a line concordance, contexts marked or
// not; the citations of the failing verses are not found.
TEST(ConcordanceBuildersOverTheStream, AFilteredOutReferenceLeavesNothingInTheContexts)
{
    for (const bool kwic : {true, false}) {
        for (const bool marked : {false, true}) {
            StreamBuild b;
            MyFrameCore& f = b.r.frame;
            b.r.AddText("<T y>one: two. <T x>three four.\n<T y>five; six,\n<T x>seven\n");
            f.Initialise();
            f.referenceCodes = "T";
            f.filterReferencesOn = true;
            f.filterCount = 1;
            f.referenceFilters.values[0][static_cast<int>('T')] = "x";
            f.leftContextSize = f.rightContextSize = 16;
            f.workingOptions.Bold = marked;
            int32_t count = 0;
            wxString got = b.Run(kwic, false, "anyKey", "word", {"three", "seven", "two", "six"},
                                 &count);
            got.Replace("<B>", "");
            got.Replace("</B>", "");
            got.Replace("<r><s>T</s><v>", "");
            EXPECT_EQ(count, 2) << got;
            // ("|" ends a line.)
            EXPECT_EQ(got.AfterFirst(']').utf8_string(),
                      kwic ? " theRef=x; leftc=                ; rightc=three four.|    ;"
                             " theRef=x; leftc=our.|           ; rightc=seven|          ;\n"
                           : " theRef=x; line=          three four.; theRef=x; line=seven;\n")
                << kwic << marked;
        }
    }
}

// The context orders read each context word as the vocabulary reads
// words: symbols it passes over in sorting (the apostrophe) rank at a later
// level, and alone make no word; symbols ignored inside words (Hebrew
// points) leave the word whole; Han characters are each a word of their
// own; a left context that starts exactly at a word keeps its first letter.
TEST(BuildersOverTheStream, ContextOrdersReadWordsAsTheVocabularyDoes)
{
    struct Case {
        const char* name;
        const char* alphabet;
        const char* key;
        int order, context;
        const char* text;
        std::vector<const char*> expected; // in each citation's context, in order
    };
    const std::vector<Case> cases = {
        {"apostrophe deferred", "English", "the", 2, 26,
         "the admiralty\nthe admiral's\nthe admiralt\nthe admirals\n",
         {"admirals", "admiral's", "admiralt", "admiralty"}},
        {"lone apostrophe", "English", "the", 2, 14, "the b\nthe ' a\n", {"' a", "b"}},
        {"Hebrew point inside a word", "Hebrew", "על", 1, 10,
         "אשׁן על\nאזן על\n", {"אזן", "אשׁן"}},
        {"Han characters each a word", "Chinese", "的", 1, 10, "乙，甲山的\n丙甲山的\n",
         {"丙甲山", "乙，甲山"}},
        // (The first left context takes exactly "bcdefghij ", the second
        // the line end before it too.)
        {"left context starting at a word", "English", "the", 1, 10,
         "bcdefghij the\ncdefghij the\n", {"/cdefghij", "bcdefghij"}},
    };
    for (const Case& c : cases) {
        ShippedAlphabetBuild b(c.alphabet, c.text);
        const std::vector<wxString> got = b.Right(wxString::FromUTF8(c.key), c.order, c.context);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_NE(got[k].find(wxString::FromUTF8(c.expected[k])), wxString::npos)
                << c.name << " " << k << " " << got[k];
    }
    // The vocabulary orders the apostrophe's words the same way.
    ShippedAlphabetBuild words("English", "admiralt admiral's admirals\n");
    const wxArrayString vocabulary = words.Vocabulary();
    EXPECT_LT(vocabulary.Index("admirals"), vocabulary.Index("admiral's"));
    EXPECT_LT(vocabulary.Index("admiral's"), vocabulary.Index("admiralt"));
}

// The lines of a text are read and scanned ahead on a thread of their own:
// what the scanner says on the way reaches the user once, in the order of
// the lines, and every text of the project is read to its end.
TEST(ConcordanceBuildersOverTheStream, NoticesOfLinesReadAheadComeInOrder)
{
    StreamBuild b;
    std::string first;
    for (int line = 1; line <= 1000; ++line) {
        if (line == 300)
            first += "caf\xE9 ";
        if (line == 600)
            first += std::string(250000, 'x') + "\n";
        first += "alpha beta\n";
    }
    const wxString firstPath = b.r.AddText(first);
    int32_t count = 0;
    const wxString result = b.Run(true, false, "Keys", "word", {"alpha"}, &count);
    // Three in the fixture's texts, one a line in this one.
    EXPECT_EQ(count, 3 + 1000);
    ASSERT_EQ(b.r.host.messages.size(), 2u);
    EXPECT_NE(b.r.host.messages[0].find("line 300"), wxString::npos)
        << b.r.host.messages[0].utf8_string();
    EXPECT_TRUE(b.r.host.messages[1].StartsWith("Line exceeds MSIZE=200000 (" + firstPath +
                                                ", line 600): it was split"))
        << b.r.host.messages[1].utf8_string();
    // The long line is read in pieces, its words kept, and counts as one line.
    EXPECT_NE(result.find("theRef=L1001;"), wxString::npos);
}

// The lines read ahead are marked on two threads, a batch each at a time:
// they reach the scan in the order of the text however long each batch
// takes. Each line names its own number, and its length varies.
TEST(ConcordanceBuildersOverTheStream, LinesReadAheadReachTheScanInOrder)
{
    auto name = [](int k) {
        std::string w = "q";
        for (; k > 0; k /= 26)
            w += static_cast<char>('a' + k % 26);
        return w;
    };
    std::string text;
    const int lines = 20000;
    for (int k = 1; k <= lines; ++k) {
        text += "alpha " + name(k);
        for (int x = (k * 7919) % 60; x > 0; --x)
            text += " xy";
        text += "\n";
    }
    StreamBuild b;
    b.r.AddText(text);
    int32_t count = 0;
    const wxString result = b.Run(false, false, "Keys", "word", {"alpha"}, &count);
    // " theRef=L<number>" then " line=alpha <name> ...": the k-th of these
    // lines is named k, its number k after the first's.
    int seen = 0, wrong = 0;
    long number = 0, first = 0;
    for (const wxString& cited : wxSplit(result, ';')) {
        if (cited.StartsWith(" theRef=L")) {
            cited.Mid(9).ToLong(&number);
        } else if (cited.StartsWith(" line=alpha q")) {
            if (++seen == 1)
                first = number;
            const wxString token = cited.Mid(12).BeforeFirst(' ');
            if (token != name(seen) || number != first + seen - 1)
                ++wrong;
        }
    }
    EXPECT_EQ(count, 2 + lines); // and two lines of the fixture
    EXPECT_EQ(seen, lines);
    EXPECT_EQ(wrong, 0);
}

// Citations close together share the slots copied for the one before: a
// line of three keys comes back many times between lines of other lengths,
// so the ring wraps at every point of it; one line, longer than a walk's
// reach, has keys at both ends. In every order, and in the line form, the
// result is the one cut from the ring itself, as it is when the keys are
// marked (the marks taken out).
TEST(ConcordanceBuildersOverTheStream, KeysCloseTogetherAreCitedAsFromTheRingWhereverItWraps)
{
    const int repeats = 20000;
    std::string text;
    for (int k = 0; k < repeats; ++k) {
        // Keys 16 and 18 slots apart: within a window's reach of the one
        // before, beyond a context's.
        text += "alpha qbcdefghi alpha qcdefghijklm alpha\nzzzzzzzz";
        for (int x = (k * 7919) % 37; x > 0; --x)
            text += " xy";
        text += " zzzzzzzz\n";
        if (k == repeats / 2) {
            text += "alpha xy alpha";
            for (int x = 0; x < 10000; ++x)
                text += " xy";
            text += " alpha xy alpha\n";
        }
    }
    // KWIC in its three orders, then the line form (-1).
    for (const int order : {0, 1, 2, -1}) {
        const bool kwic = order >= 0;
        wxString results[2];
        for (const bool marked : {false, true}) {
            StreamBuild b;
            b.r.AddText(text);
            b.r.frame.kwicOrder = kwic ? order : 0;
            b.r.frame.workingOptions.Bold = marked;
            int32_t count = 0;
            results[marked] = b.Run(kwic, false, "Keys", "word", {"alpha"}, &count);
            // (And three of the fixture, two lines of it in the line form;
            // the long line cited once there.)
            EXPECT_EQ(count, kwic ? 3 * repeats + 4 + 3 : repeats + 1 + 2) << order;
        }
        results[1].Replace("<B>", "");
        results[1].Replace("</B>", "");
        EXPECT_TRUE(results[0] == results[1]) << order;
    }
}

// A line longer than the ring's reach holds the key many times: it is cited
// once, as a short line is (its cut around the first key), and once per key
// when repeated keys are to be cited, contexts marked or not. (The line
// numbers tell the lines apart; the texts of the fixture hold four.)
TEST(ConcordanceBuildersOverTheStream, ALongLineIsCitedOnceAsAShortLineIs)
{
    std::string text = "alpha xy alpha\n";
    for (const int length : {12600, 15000, 30000, 60000}) {
        std::string line;
        while (static_cast<int>(line.size()) < length)
            line += line.size() % 997 < 3 ? "alpha " : "xy ";
        text += line + "\n";
    }
    text += "xy alpha\n";
    int keys = 0;
    for (size_t at = text.find("alpha"); at != std::string::npos; at = text.find("alpha", at + 1))
        ++keys;
    for (const bool repeated : {false, true}) {
        for (const bool marked : {false, true}) {
            StreamBuild b;
            b.r.AddText(text);
            b.r.frame.workingOptions.Repeated = repeated;
            b.r.frame.workingOptions.Bold = marked;
            int32_t count = 0;
            const wxString got = b.Run(false, false, "Keys", "word", {"alpha", "beta"}, &count);
            // (The fixture's texts hold three of each key, "alpha" twice
            // on one line.)
            EXPECT_EQ(count, repeated ? 6 + keys : 5 + 6) << repeated << marked;
            for (int line = 5; line <= 10; ++line)
                EXPECT_NE(got.find(wxString::Format("theRef=L%d;", line)), wxString::npos) << line;
        }
    }
}

// A line form drops a citation that repeats the reference and line of the
// one before it of its headword: the headwords' citations interleave in the
// text, and come apart in the result.
TEST(ConcordanceBuildersOverTheStream, ALineFormDropsWhatRepeatsTheCitationBeforeOfItsHeadword)
{
    StreamBuild b;
    b.r.AddText("omega psi omega\npsi psi\nomega\nomega\n");
    int32_t count = 0;
    const wxString result = b.Run(false, false, "Keys", "word", {"omega", "psi"}, &count);
    EXPECT_EQ(count, 5);
    // (The fixture's texts hold four lines before these.)
    EXPECT_NE(result.find("[3|omega] theRef=L5; line=omega psi omega; theRef=L7; line=omega; "
                          "theRef=L8; line=omega;\n"),
              wxString::npos)
        << result;
    EXPECT_NE(result.find("[2|psi] theRef=L5; line=omega psi omega; theRef=L6; line=psi psi;\n"),
              wxString::npos)
        << result;
}

// The key lists' pickers owe the ring their pulls, a phrase's pull: one key
// both ways cites the same places with the same contexts, over comments,
// references, hyphenated line ends and more text than the ring holds.
TEST(ConcordanceBuildersOverTheStream, AKeyListAndAPhraseOfOneWordCiteTheSame)
{
    std::string text;
    for (int line = 0; line < 3000; ++line) {
        text += "Alpha beta-\ngamma {alpha beta} <L 12>alpha, de-\nlta alpha";
        text += line % 7 == 0 ? "\n\n" : "\n";
    }
    auto citations = [&](const char* kind) {
        StreamBuild b;
        b.r.AddText(text);
        return b.Citations(kind, "alpha");
    };
    const wxString keys = citations("Keys");
    EXPECT_GT(keys.length(), 3000u * 20);
    EXPECT_EQ(keys, citations("Phrase"));
}

// A key list passes runs of words that no key can be in one step (told by
// their lengths and first and last letters): it cites what a phrase of each
// key cites, beside words of a key's length and ends, capitals, words of a
// row whose form is longer than one character, and words and runs longer
// than a step can pass. (The text is longer than the ring: only lines read
// after the ring's first filling come in as runs.)
TEST(BuildersOverTheStream, AKeyListCitesWhatAPhraseOfEachKeyCites)
{
    std::string part = "tie the toe thee The THE tHe them\n"
                       "well-known the-ory the- -the the dog dogs\n"
                       "3the the3 (the) dog's god dig dug the\n";
    part += std::string(300, 'x') + " the " + std::string(260, 't') + "e the\n";
    for (int k = 0; k < 200; ++k)
        part += k % 2 ? "ab " : "cd ";
    part += "the\n";
    for (int k = 0; k < 200; ++k)
        part += "taxe ";
    part += "dog\n";
    std::string text;
    while (text.size() < 40000)
        text += part;
    ShippedAlphabetBuild b("English", text);
    const wxString the = b.Cited("Phrase", {"the"});
    const wxString dog = b.Cited("Phrase", {"dog"});
    EXPECT_GT(the.Freq('\n'), 300u);
    EXPECT_EQ(b.Cited("Keys", {"the"}), the);
    EXPECT_EQ(b.Cited("Keys", {"dog"}), dog);
    // Two keys: each group as its own phrase gives it.
    EXPECT_EQ(b.Cited("Keys", {"dog", "the"}), dog + the);
}

// The same where a word holds an ignored symbol ("'", left out of the
// word's form): "t'he" is the key "the".
TEST(BuildersOverTheStream, AKeyListCitesAWordWithAnIgnoredSymbol)
{
    std::string text;
    for (int line = 0; line < 2000; ++line)
        text += line % 3 ? "abc t'he xyz tie\n" : "the a'b the'\n";
    auto citations = [&](const char* kind) {
        StreamBuild b("'", "'", "0");
        b.r.AddText(text);
        return b.Citations(kind, "the");
    };
    const wxString keys = citations("Keys");
    EXPECT_GT(keys.Freq(';'), 2000u * 3);
    EXPECT_EQ(keys, citations("Phrase"));
}

// A KWIC context ends at the end of its text, as at the end of the project:
// what lies beyond reads as blanks, on the screen and in the saved record,
// in every order and with the contexts marked or not. The right context of
// the last word of the first text and the left one of the first word of
// the second text show nothing of the other text.
TEST(ConcordanceBuildersOverTheStream, AKwicContextEndsAtTheEndOfItsText)
{
    for (const int order : {0, 1, 2}) {
        for (const bool marked : {false, true}) {
            StreamBuild b;
            b.r.frame.leftContextSize = b.r.frame.rightContextSize = 20;
            b.r.frame.kwicOrder = order;
            b.r.frame.workingOptions.Bold = marked;
            wxString got = b.Run(true, false, "Keys", "word", {"alpha", "gamma"});
            got.Replace("<B>", "");
            got.Replace("</B>", "");
            // (Text 1 holds lines 1 and 2, text 2 lines 3 and 4.)
            EXPECT_NE(got.find("theRef=L2; leftc=a gamma|beta alpha, ; rightc=alpha|              ;"),
                      wxString::npos)
                << order << marked << got;
            EXPECT_NE(got.find("theRef=L3; leftc=                    ; rightc=gamma delta alphabet;"),
                      wxString::npos)
                << order << marked << got;
            // The last words of the project end the same way.
            EXPECT_NE(got.find("theRef=L4; leftc=delta alphabet|beta ; rightc=gamma|              ;"),
                      wxString::npos)
                << order << marked << got;
        }
    }
}

// A project of one large text: while the line and KWIC builders read it,
// the label's percentage and the gauge rise with the bytes read, and the
// label names the one text throughout.
TEST(ConcordanceBuildersOverTheStream, ProgressFollowsTheBytesReadOfOneLargeText)
{
    tvltest::EveryProgressStep everyStep;
    std::string text;
    for (int k = 0; k < 60000; ++k)
        text += "alpha beta\n";
    for (const bool kwic : {false, true}) {
        SCOPED_TRACE(kwic);
        tvltest::ReaderFrame r(false);
        r.AddText(text);
        MyFrameCore& f = r.frame;
        f.referenceCodes = "L";
        f.leftContextSize = f.rightContextSize = 6;
        wxXmlDocument doc;
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "R"));
        f.resultDocument = &doc;
        f.StartRunCounters();
        wxArrayString hw;
        hw.Add("beta");
        int32_t n = 0;
        if (kwic)
            f.kwicConcordance(&doc, "Keys", "word", hw, Int64Array{0}, false, true, n, true);
        else
            f.lineConcordance("Keys", "word", hw, Int64Array{0}, false, true, n, true);
        f.resultDocument = nullptr;
        EXPECT_EQ(n, 60000);
        double last = -1;
        int between = 0;
        for (const wxString& label : r.host.progressTexts) {
            if (label.empty())
                continue;
            double percent = 0;
            ASSERT_TRUE(label.StartsWith("File 1/1  ")) << label.utf8_string();
            ASSERT_TRUE(label.Mid(10).BeforeFirst('%').ToCDouble(&percent)) << label.utf8_string();
            EXPECT_GE(percent, last);
            last = percent;
            between += percent > 0 && percent < 100;
        }
        EXPECT_GE(between, 3);
        const tvltest::GaugeSteps gauge = tvltest::GaugeOf(r.host.progress, 10000);
        EXPECT_TRUE(gauge.hundredths);
        EXPECT_TRUE(gauge.rising);
    }
}

// Markers that stand as characters ("a < b", a mail address) take nothing
// from the text: a reference ends on its own line. The concordance, the
// word list and the statistics of a text with such stray markers give the
// words of the text with the stray markers taken out; a reference closed
// on its line is a reference in both.
TEST(BuildersOverTheStream, StrayMarkersTakeNoTextFromTheReaders)
{
    const std::string stray = "if a < b then c\n"
                              "mail <ann at home\n"
                              "the <C 2> end of it\n"
                              "x > y and a\n"
                              "last < line";
    const std::string removed = "if a  b then c\n"
                                "mail ann at home\n"
                                "the <C 2> end of it\n"
                                "x  y and a\n"
                                "last  line";
    struct Reading {
        wxArrayString words;
        Int64Array freqs;
        int64_t tokens = 0;
        FreqHashMap smalls;
        wxString citations;
        std::vector<wxString> messages;
    };
    auto read = [](const std::string& text) {
        tvltest::ReaderFrame r;
        r.AddText(text);
        MyFrameCore& f = r.frame;
        f.referenceCodes = "L";
        f.workingOptions.OccFreq = f.workingOptions.CitRefs = true;
        f.leftContextSize = f.rightContextSize = 4;
        Reading out;
        f.GetVocabulary(f.currentProject);
        out.words = f.currentProject.vocabularyWords;
        out.freqs = f.currentProject.vocabularyFreqs;
        out.tokens = f.currentProject.wordCount;
        out.smalls = freqhashmapSLet;
        // Every word's citations (their references, not their contexts,
        // which show the markers).
        wxXmlDocument doc;
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "R"));
        f.resultDocument = &doc;
        f.StartRunCounters();
        Int64Array numbers;
        for (size_t k = 0; k < out.words.size(); ++k)
            numbers.push_back(static_cast<int64_t>(k));
        int32_t n = 0;
        f.kwicConcordance(&doc, "Keys", "word", out.words, numbers, false, false, n, true);
        for (wxXmlNode* w = doc.GetRoot()->GetChildren(); w; w = w->GetNext()) {
            out.citations << w->GetAttribute("w") << ":";
            for (wxXmlNode* c = w->GetChildren(); c; c = c->GetNext())
                if (c->GetName() == "theRef")
                    out.citations << c->GetNodeContent() << ";";
            out.citations << "\n";
        }
        f.resultDocument = nullptr;
        out.messages = r.host.messages;
        return out;
    };
    const Reading got = read(stray), expected = read(removed);
    EXPECT_EQ(wxJoin(got.words, ' '), wxJoin(expected.words, ' '));
    EXPECT_EQ(got.freqs, expected.freqs);
    EXPECT_EQ(got.tokens, expected.tokens);
    EXPECT_EQ(got.tokens, 19);
    EXPECT_TRUE(got.smalls == expected.smalls);
    EXPECT_EQ(got.citations.utf8_string(), expected.citations.utf8_string());
    EXPECT_NE(got.citations.Find("ann:"), wxNOT_FOUND);
    // Each reader says once that the text holds a reference without its end.
    int missing = 0;
    for (const wxString& m : got.messages)
        missing += m.StartsWith("Missing End Reference > found near line 1 (");
    EXPECT_EQ(missing, 2);
}
