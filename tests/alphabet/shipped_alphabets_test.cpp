// The shipped alphabets on real sentences: the words they make and the
// order the vocabulary puts them in.
#include <gtest/gtest.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "scanner/readertest.h"
#include "support/testenv.h"

namespace {

struct Shipped {
    wxArrayString names, capitals, smalls, codings, hints, notes;
    Shipped()
    {
        MyFrameCore::GetSchemesFromFile(Tvl5AppCore::ResourcesDir() + "/tvl5.dat", false, names,
                                        capitals, smalls, codings, hints, notes);
    }
};

const Shipped& Alphabets()
{
    static const Shipped s;
    return s;
}

// A project with one shipped alphabet and one text, as opening it leaves it.
struct AlphabetFrame {
    explicit AlphabetFrame(const wxString& name, bool merge = false) : frame(&host)
    {
        const Shipped& s = Alphabets();
        const int i = s.names.Index(name);
        EXPECT_NE(i, wxNOT_FOUND) << name.utf8_string();
        project& p = frame.currentProject;
        if (i != wxNOT_FOUND) {
            p.alphabet = name;
            p.capital = s.capitals[i];
            p.smaller = s.smalls[i];
            p.codings = s.codings[i];
        }
        p.capitalOptionMerge = merge;
        frame.LigatureConvert();
    }
    // The vocabulary of the text, in vocabulary order.
    wxArrayString Vocabulary(const std::string& utf8)
    {
        project& p = frame.currentProject;
        const wxString path = dir.File("text.txt");
        EXPECT_TRUE(tvltest::WriteFile(path, utf8));
        p.urlList.clear();
        p.urlEncodings.clear();
        p.urlList.Add(path);
        p.urlEncodings.Add("UTF8");
        p.urlCount = 1;
        frame.GetVocabulary(p);
        return p.vocabularyWords;
    }

    tvltest::RecordingHost host;
    tvltest::TempDir dir;
    MyFrameCore frame;
};

std::string Joined(const wxArrayString& a)
{
    wxString s;
    for (const wxString& w : a)
        s << w << " ";
    return s.utf8_string();
}

} // namespace

// A ligature sorts where its letters spelled out sort, just after them.
TEST(ShippedAlphabets, LigaturesSortAsTheirLetters)
{
    AlphabetFrame english("English");
    const wxArrayString words = english.Vocabulary(
        "of \xC3\xA6ther odd \xC5\x92" "dipus zebra \xC5\x93 A aether Oedipus oe\n");
    EXPECT_EQ(Joined(words),
              "A aether \xC3\xA6ther odd oe \xC5\x93 Oedipus \xC5\x92" "dipus of zebra ");

    // With capitals merged the ligature still keeps its own word.
    AlphabetFrame merged("English", true);
    EXPECT_EQ(Joined(merged.Vocabulary("\xC3\xA6ther aether \xC3\xA6ther\n")),
              "aether \xC3\xA6ther ");
}
