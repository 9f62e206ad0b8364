#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include "app/myframecore.h"
#include "app/tvl5core.h"
#include "concordance/standinscan.h"
#include "support/testenv.h"

namespace {

// Two texts; the second line of a.txt holds alpha twice.
const char* const kTextA = "alpha beta gamma\nbeta alpha alpha\n";
const char* const kTextB = "gamma delta alphabet\nbeta gamma\n";

struct Options {
    bool occFreq = true, citRefs = true, repeated = false, bold = false, whole = false;
    int context = 20, order = 0;
    bool exactWords = false;
};

struct Builder {
    tvltest::RecordingHost host;
    MyFrameCore frame{&host};
    tvltest::StandInScan scan{frame};
    wxXmlDocument doc;
    bool savedWhole = GetAppCore().config.Whole;

    Builder()
    {
        frame.concordanceScan = &scan;
        scan.texts["a.txt"] = kTextA;
        scan.texts["b.txt"] = kTextB;
        SetTexts({"a.txt", "b.txt"});
    }
    ~Builder()
    {
        frame.resultDocument = nullptr;
        GetAppCore().config.Whole = savedWhole;
    }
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
        frame.leftContextSize = o.context / 2;
        frame.rightContextSize = o.context - o.context / 2;
        frame.kwicOrder = o.order;
        frame.maxReferenceWidth = 0;
    }
    // Runs one builder call and gives the document in short form.
    wxString Run(bool kwic, bool index, const wxString& kind, const wxString& method,
                 std::vector<const char*> words, const Options& o, int32_t* countOut = nullptr)
    {
        Apply(o);
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, kwic ? (index ? "KwicIndex" : "KwicConcordance")
                                                           : (index ? "LineIndex" : "LineConcordance")));
        frame.resultDocument = &doc;
        wxArrayString hw;
        Int64Array numbers;
        for (const char* w : words) {
            numbers.push_back(static_cast<int64_t>(hw.size()));
            hw.Add(w);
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

struct Case {
    const char* name;
    bool kwic, index;
    const char* kind;
    const char* method;
    std::vector<const char*> words;
    Options options;
    const char* expected;
};

void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        Builder b;
        const wxString got = Refs(b.Run(c.kwic, c.index, c.kind, c.method, c.words, c.options));
        EXPECT_EQ(got.utf8_string(), std::string(c.expected)) << c.name;
        EXPECT_TRUE(b.host.messages.empty()) << c.name;
    }
}

} // namespace

// Index forms: one theRef per kept citation; kinds and methods.
TEST(ConcordanceBuilders, IndexFormsByKindAndMethod)
{
    const Options o;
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
        {"unknown kind", true, true, "nothing", "word", {"alpha"}, o, ""},
        {"line Keys word", false, true, "Keys", "word", {"alpha", "beta"}, o, "[2|alpha] theRef=1:1; theRef=1:2;\n[3|beta] theRef=1:1; theRef=1:2; theRef=2:2;\n"},
        {"line anyKey prefix", false, true, "anyKey", "prefix", {"alph", "del"}, o, "[3|alph del ] theRef=1:1; theRef=1:2; theRef=2:1;\n"},
        {"line Series", false, true, "Series", "word", {"beta", "alpha"}, o, "[1|beta alpha ] theRef=1:2;\n"},
        {"line Phrase", false, true, "Phrase", "word", {"gamma", "beta"}, o, "[1|gamma beta ] theRef=1:1;\n"},
    });
}
