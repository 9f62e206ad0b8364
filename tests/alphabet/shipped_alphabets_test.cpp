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

    // Also with the ligatures in rows of their own after Z.
    AlphabetFrame own("English");
    project& p = own.frame.currentProject;
    p.capital = wxString("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + wxChar(0xC6) + wxChar(0x152);
    p.smaller = wxString("abcdefghijklmnopqrstuvwxyz") + wxChar(0xE6) + wxChar(0x153);
    p.codings = wxString('1', 26) + "!!";
    own.frame.LigatureConvert();
    EXPECT_EQ(Joined(own.Vocabulary("of \xC3\xA6ther odd \xC5\x92" "dipus \xC5\x93 A aether\n")),
              "A aether \xC3\xA6ther odd \xC5\x93 \xC5\x92" "dipus of ");

    // With capitals merged the ligature still keeps its own word.
    AlphabetFrame merged("English", true);
    EXPECT_EQ(Joined(merged.Vocabulary("\xC3\xA6ther aether \xC3\xA6ther\n")),
              "aether \xC3\xA6ther ");
}

namespace {

// Whether a word holds a letter of the alphabet (a symbol coded "1", "2",
// "6" or "!"), not only apostrophes, marks and the like.
bool HasLetter(const wxString& word, const wxString& capitals, const wxString& smalls,
               const wxString& codings)
{
    for (wxChar c : word) {
        for (size_t j = 0; j < codings.length(); ++j)
            if ((capitals[j] == c || smalls[j] == c) && wxString("126!").Find(codings[j]) != wxNOT_FOUND)
                return true;
    }
    return false;
}

} // namespace

// Apostrophes, elision marks, hyphens and quotation marks, alone and beside
// words: in no shipped alphabet does one of them make a word on its own.
TEST(ShippedAlphabets, NoWordIsPunctuationAlone)
{
    const Shipped& s = Alphabets();
    ASSERT_GT(s.names.size(), 20u);
    for (size_t i = 0; i < s.names.size(); ++i) {
        const wxString& small = s.smalls[i];
        // Two words of the alphabet's own letters.
        wxString w1, w2;
        for (size_t j = 0; j < small.length() && w1.length() < 3; ++j)
            if (s.codings[i][j] == '1' || s.codings[i][j] == '6')
                w1 += small[j];
        for (size_t j = small.length(); j-- > 0 && w2.length() < 3;)
            if (s.codings[i][j] == '1' || s.codings[i][j] == '6')
                w2 += small[j];
        wxString text;
        for (const wxString& mark : {wxString("'"), wxString(L"\u2019"), wxString(L"\u02BC"),
                                     wxString(L"\u1FBD"), wxString(L"\u05F3"), wxString(L"\u05F4"),
                                     wxString("-"), wxString(L"\u2018"), wxString(L"\u201C"),
                                     wxString(L"\u201D"), wxString(L"\u00AB"), wxString(L"\u00BB"),
                                     wxString(L"\u2013"), wxString(L"\u2014"), wxString("\"")}) {
            text << w1 << mark << " " << mark << w2 << ", " << mark << " " << w1 << "," << mark
                 << " " << mark << mark << " " << w2 << "-" << w1 << mark << "\n";
        }
        AlphabetFrame frame(s.names[i]);
        const wxArrayString words = frame.Vocabulary(text.utf8_string());
        EXPECT_FALSE(words.empty()) << s.names[i].utf8_string();
        for (const wxString& w : words)
            EXPECT_TRUE(HasLetter(w, s.capitals[i], s.smalls[i], s.codings[i]))
                << s.names[i].utf8_string() << ": \"" << w.utf8_string() << "\"";
    }
}

// The apostrophe's part in its word, as each alphabet's notes say.
TEST(ShippedAlphabets, ApostrophesStayInOrEndTheirWord)
{
    struct Case {
        const char* alphabet;
        const char* text;
        const char* words;
    };
    const Case cases[] = {
        // An opening quotation mark written as an apostrophe stays with its
        // word as the one of 'Tis does.
        {"English", "'Don't,' she said. 'Tis the dogs' bone.\n",
         "bone dogs' 'Don't said she the 'Tis "},
        {"French", "l'homme ' et l\xE2\x80\x99" "arbre\n", "arbre et homme l' l\xE2\x80\x99 "},
        {"Greek", "\xCE\xB1\xCE\xBB\xCE\xBB\xE2\x80\x99 \xE2\x80\x99 \xCE\xBA\xCE\xB9\n",
         "\xCE\xB1\xCE\xBB\xCE\xBB\xE2\x80\x99 \xCE\xBA\xCE\xB9 "},
        {"Ukrainian", "\xD0\xBC'\xD1\x8F\xD1\x81\xD0\xBE ' \xD0\xB0\n",
         "\xD0\xB0 \xD0\xBC'\xD1\x8F\xD1\x81\xD0\xBE "},
    };
    for (const Case& c : cases) {
        AlphabetFrame frame(c.alphabet);
        EXPECT_EQ(Joined(frame.Vocabulary(c.text)), c.words) << c.alphabet;
    }
}

// Chinese: every Han character a word of its own, in code-point order,
// punctuation no part of a word; Japanese: kanji alone, runs of kana as
// words in the order of the syllabary, katakana beside hiragana.
TEST(ShippedAlphabets, ChineseAndJapanese)
{
    const Shipped& s = Alphabets();
    for (const char* name : {"Chinese", "Japanese"}) {
        const int i = s.names.Index(name);
        ASSERT_NE(i, wxNOT_FOUND) << name;
        EXPECT_FALSE(s.hints[i].empty()) << name;
        EXPECT_FALSE(s.notes[i].empty()) << name;
    }

    AlphabetFrame chinese("Chinese");
    const wxArrayString zh = chinese.Vocabulary(
        "\xE6\x88\x91\xE4\xBB\xAC\xE5\xAD\xA6\xE4\xB9\xA0\xE4\xB8\xAD\xE6\x96\x87\xE3\x80\x82"
        "\xE4\xB8\xAD\xE6\x96\x87\xE5\xBE\x88\xE9\x9A\xBE\xEF\xBC\x8C"
        "\xE6\x88\x91\xE4\xBB\xAC\xE5\xAD\xA6\xE4\xB9\xA0\xEF\xBC\x81 abc 42\n");
    EXPECT_EQ(Joined(zh), "\xE4\xB8\xAD \xE4\xB9\xA0 \xE4\xBB\xAC \xE5\xAD\xA6 \xE5\xBE\x88 "
                          "\xE6\x88\x91 \xE6\x96\x87 \xE9\x9A\xBE ");
    EXPECT_EQ(chinese.frame.currentProject.wordCount, 14);
    // A character of extension A is a word too.
    EXPECT_EQ(Joined(chinese.Vocabulary("\xE3\x90\x80\xE4\xB8\x80\n")),
              "\xE3\x90\x80 \xE4\xB8\x80 ");

    AlphabetFrame japanese("Japanese");
    // 私はコーヒーを飲みます。かさ、かたかな、カタカナ。人々
    const wxArrayString ja = japanese.Vocabulary(
        "\xE7\xA7\x81\xE3\x81\xAF\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x92\xE3\x83\xBC\xE3\x82\x92"
        "\xE9\xA3\xB2\xE3\x81\xBF\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82"
        "\xE3\x81\x8B\xE3\x81\x95\xE3\x80\x81\xE3\x81\x8B\xE3\x81\x9F\xE3\x81\x8B\xE3\x81\xAA"
        "\xE3\x80\x81\xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A\xE3\x80\x82"
        "\xE4\xBA\xBA\xE3\x80\x85 \xE3\x83\xBC\n");
    EXPECT_EQ(Joined(ja),
              // かさ カタカナ かたかな はコーヒーを みます 々 人 私 飲
              "\xE3\x81\x8B\xE3\x81\x95 "
              "\xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A "
              "\xE3\x81\x8B\xE3\x81\x9F\xE3\x81\x8B\xE3\x81\xAA "
              "\xE3\x81\xAF\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x92\xE3\x83\xBC\xE3\x82\x92 "
              "\xE3\x81\xBF\xE3\x81\xBE\xE3\x81\x99 "
              "\xE3\x80\x85 \xE4\xBA\xBA \xE7\xA7\x81 \xE9\xA3\xB2 ");
}

// The inverted order reads each word from its end with the levels of the
// ascending order: an accented letter sorts as its letter until the accents
// decide, and a word of one character of its own (a kanji among kana) sorts
// by its place in the alphabet, not first.
TEST(ShippedAlphabets, InvertedOrderUsesTheLevelsOfTheAscendingOrder)
{
    struct Case {
        const char* alphabet;
        const char* text;
        const char* inverted;
    };
    for (const Case& c : std::vector<Case>{
             {"Spanish", "ca b\xC3\xA1\n", "b\xC3\xA1 ca "},
             {"Spanish", "ca c\xC3\xA1 ba\n", "ba ca c\xC3\xA1 "},
             // かさ 人 すし
             {"Japanese", "\xE3\x81\x8B\xE3\x81\x95\xE3\x80\x81\xE4\xBA\xBA\xE3\x80\x81"
                          "\xE3\x81\x99\xE3\x81\x97\n",
              "\xE3\x81\x8B\xE3\x81\x95 \xE3\x81\x99\xE3\x81\x97 \xE4\xBA\xBA "},
         }) {
        SCOPED_TRACE(c.text);
        AlphabetFrame f(c.alphabet);
        const wxArrayString words = f.Vocabulary(c.text);
        wxArrayString inverted;
        Int64Array counts;
        f.frame.MakeInvertedArray(words, f.frame.currentProject.vocabularyFreqs, inverted, counts);
        EXPECT_EQ(Joined(inverted), c.inverted);
    }

    // Over a list of words in several cases and accents: adjacent entries
    // are in the ascending order of the words spelled backwards.
    AlphabetFrame f("Spanish");
    const wxArrayString words = f.Vocabulary(
        "\xC3\xA1rbol arbol ARBOL cama cam\xC3\xA1 Cama ni\xC3\xB1o nino pez paz luz Luz "
        "ca b\xC3\xA1 a \xC3\xA1 \xC3\x81 ba ab \xC3\xA1b\n");
    wxArrayString inverted;
    Int64Array counts;
    f.frame.MakeInvertedArray(words, f.frame.currentProject.vocabularyFreqs, inverted, counts);
    ASSERT_EQ(inverted.size(), words.size());
    auto backwardsKey = [&](const wxString& w) {
        wxString reversed, text, key;
        for (size_t k = w.length(); k > 0; --k)
            reversed << w[k - 1];
        f.frame.scanner.KPMstringin(reversed);
        codetype = 0;
        f.frame.symbolCode = 0;
        f.frame.tvlGetWord(text, f.frame.symbolCode, key, false);
        return key;
    };
    for (size_t k = 1; k < inverted.size(); ++k)
        EXPECT_LE(backwardsKey(inverted[k - 1]), backwardsKey(inverted[k]))
            << inverted[k - 1] << " " << inverted[k];
}
