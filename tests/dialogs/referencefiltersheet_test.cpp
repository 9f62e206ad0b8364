// The reference-filter dialog's working copy: loading from the frame's
// tables, style names and codes, new filters, the refusal of invalid
// regular expressions and the store.
#include <gtest/gtest.h>

#include "core/myframecore.h"
#include "dialogs/referencefiltersheet.h"
#include "support/testenv.h"

namespace {

// A frame whose project uses the reference letters B, L and V.
struct Frame {
    MyFrameCore f;
    Frame()
    {
        f.Initialise();
        for (char c : {'B', 'L', 'V'})
            f.currentProject.refsUsed[(int)c] = 1;
        f.currentProject.refMeaning['B'] = "book";
        f.currentProject.refValue['V'] = "1";
    }
};

} // namespace

TEST(ReferenceFilterSheet, LoadsTheUsedLettersAndTheFilters)
{
    Frame fr;
    fr.f.filterCount = 2;
    fr.f.referenceFilters.active[1] = false;
    fr.f.referenceFilters.values[0]['B'] = "Gen*";
    fr.f.referenceFilters.values[0]['A'] = "kept only in the table";
    const ReferenceFilterSheet s = ReferenceFilterSheet::Load(fr.f);
    int shown = 0;
    for (bool b : s.shown)
        shown += b;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(s.meaning['B'], "book");
    EXPECT_EQ(s.value['V'], "1");
    EXPECT_EQ(s.style['B'], "Pattern");
    EXPECT_EQ(s.style['L'], "Formula");
    ASSERT_EQ(s.filters.size(), 2u);
    EXPECT_TRUE(s.filters[0].active);
    EXPECT_FALSE(s.filters[1].active);
    EXPECT_EQ(s.filters[0].patterns['B'], "Gen*");
    // Hidden letters' cells are empty.
    EXPECT_EQ(s.filters[0].patterns['A'], "");
    EXPECT_EQ(s.style['A'], "");
}

TEST(ReferenceFilterSheet, StyleNamesComeBackAsChosen)
{
    // Every name of the style cell, stored and loaded again; "NotIgnore"
    // keeps a code of its own.
    struct Row {
        const char* name;
        int32_t code;
        const char* shownAgain;
    } rows[] = {{"Pattern", 1, "Pattern"},       {"Formula", 2, "Formula"},
                {"RegExp", 8, "RegExp"},         {"Ignore", 0, "Ignore"},
                {"NotPattern", 3, "NotPattern"}, {"NotFormula", 4, "NotFormula"},
                {"NotRegExp", 5, "NotRegExp"},   {"NotIgnore", 7, "NotIgnore"},
                {"", 0, "Ignore"}};
    for (const Row& r : rows) {
        Frame fr;
        ReferenceFilterSheet s = ReferenceFilterSheet::Load(fr.f);
        s.style['B'] = r.name;
        s.Store(fr.f);
        EXPECT_EQ(fr.f.referenceFilters.styles['B'], r.code) << r.name;
        EXPECT_EQ(ReferenceFilterSheet::Load(fr.f).style['B'], r.shownAgain) << r.name;
    }
    EXPECT_EQ(ReferenceFilterSheet::StyleNames().size(), 8u);
    EXPECT_EQ(ReferenceFilterSheet::StyleName(6), "Ignore");
}

TEST(ReferenceFilterSheet, NewFiltersMatchEverythingUpToTen)
{
    Frame fr;
    ReferenceFilterSheet s = ReferenceFilterSheet::Load(fr.f);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(s.AddFilter()) << k;
    EXPECT_FALSE(s.AddFilter());
    ASSERT_EQ(s.filters.size(), 10u);
    s.filters[3].active = false;
    s.Store(fr.f);
    EXPECT_EQ(fr.f.filterCount, 10);
    EXPECT_FALSE(fr.f.referenceFilters.active[3]);
    EXPECT_TRUE(fr.f.referenceFilters.active[9]);
    // Hidden letters too.
    EXPECT_EQ(fr.f.referenceFilters.values[9]['A'], "*");
    EXPECT_EQ(fr.f.referenceFilters.values[0][255], "*");
}

TEST(ReferenceFilterSheet, StoreKeepsTheMeaningsAndValuesOfHiddenLetters)
{
    // A value typed into the reference-letter table, the project editor
    // then cancelled: the letter is not yet marked in use.
    Frame fr;
    fr.f.currentProject.refValue['A'] = "Genesis";
    fr.f.currentProject.refMeaning['A'] = "book";
    fr.f.filterCount = 3;
    fr.f.referenceFilters.values[2]['V'] = "9";
    ReferenceFilterSheet s = ReferenceFilterSheet::Load(fr.f);
    s.filters.resize(1); // fewer filters: the rows past the count keep theirs
    s.meaning['V'] = "verse";
    s.Store(fr.f);
    const project& p = fr.f.currentProject;
    EXPECT_EQ(p.refValue['A'], "Genesis");
    EXPECT_EQ(p.refMeaning['A'], "book");
    EXPECT_EQ(p.refMeaning['V'], "verse");
    EXPECT_EQ(p.refMeaning['B'], "book");
    EXPECT_EQ(fr.f.referenceFilters.styles['A'], 0);
    EXPECT_EQ(fr.f.referenceFilters.styles['L'], 2);
    EXPECT_EQ(fr.f.filterCount, 1);
    EXPECT_EQ(fr.f.referenceFilters.values[2]['V'], "9");
    // A loaded filter stores empty patterns for the letters it did not show.
    EXPECT_EQ(fr.f.referenceFilters.values[0]['A'], "");
}

TEST(ReferenceFilterSheet, InvalidRegularExpressionsAreRefusedByName)
{
    struct Row {
        const char* style;
        const char* pattern;
        bool refused;
    } rows[] = {{"RegExp", "^(1|2$", true},    {"NotRegExp", "[a-", true},
                {"RegExp", "^(1|2)$", false},  {"RegExp", "*", false},
                {"RegExp", "", false},         {"Pattern", "^(1|2$", false},
                {"NotIgnore", "[", false}};
    for (const Row& r : rows) {
        Frame fr;
        ReferenceFilterSheet s = ReferenceFilterSheet::Load(fr.f);
        s.AddFilter();
        s.AddFilter();
        s.style['V'] = r.style;
        s.filters[1].patterns['V'] = r.pattern;
        int filter = 0, code = 0;
        const wxString message = s.Problem(&filter, &code);
        EXPECT_EQ(!message.empty(), r.refused) << r.style << " " << r.pattern;
        if (r.refused) {
            EXPECT_EQ(message, wxString::Format("Filter 2: the reference filter for V holds \"%s\", "
                                                "which is not a valid regular expression.",
                                                r.pattern));
            EXPECT_EQ(filter, 1);
            EXPECT_EQ(code, 'V');
        } else {
            EXPECT_EQ(filter, -1);
        }
    }
    // A letter the project does not use is not looked at.
    Frame fr;
    ReferenceFilterSheet s = ReferenceFilterSheet::Load(fr.f);
    s.AddFilter();
    s.style['A'] = "RegExp";
    s.filters[0].patterns['A'] = "(";
    EXPECT_EQ(s.Problem(), "");
}
