/*
 * Turns the alphabet rows of a project into ligature codes and checks one row of the resulting
 * table for each case. A fresh frame gets the capital, small and coding rows, LigatureConvert
 * fills the table from them, and the two codes of the chosen row are compared as text.
 */
#include <gtest/gtest.h>

#include "core/myframecore.h"

namespace {

struct Case {
    const char* what;
    wxString capital, smaller, codings;
    // Row of the ligature table and its expected capital and small codes.
    size_t row;
    const char* capitalCode;
    const char* smallCode;
};

const wxString kCaps = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const wxString kSmall = "abcdefghijklmnopqrstuvwxyz";

} // namespace

TEST(LigatureCodes, FromTheProjectAlphabet)
{
    const wxString ones(wxChar('1'), 26);
    // "2" before O and E: E (position 4) follows one such position, O (14) two.
    wxString twos = ones;
    twos[1] = '2';
    twos[10] = '2';
    // A letter gives five digits: a four-digit group, then 1 for a capital or 0 for a small
    // letter. With codings of 1 throughout, the group is the position plus 2, so O at 14 gives
    // 00161 and E at 4 gives 00061.
    const Case cases[] = {
        {"OE capital", kCaps, kSmall, ones, 0, "0016100061", ""},
        {"oe small", kCaps, kSmall, ones, 1, "", "0016000060"},
        {"AE capital", kCaps, kSmall, ones, 2, "0002100061", ""},
        {"coded 2 lowers the group", kCaps, kSmall, twos, 0, "0014100051", ""},
        {"letters missing from the alphabet", "XYZ", "xyz", "111", 0, "", ""},
        {"empty alphabet", "", "", "", 1, "", ""},
        {"a letter twice counts twice", "OEO", "oeo", "111", 0, "000210004100031", ""},
        {"continuation positions raise the group", "AOE", "aoe", "1^1", 0, "0003100041", ""},
    };
    for (const Case& c : cases) {
        MyFrameCore frame;
        frame.currentProject.capital = c.capital;
        frame.currentProject.smaller = c.smaller;
        frame.currentProject.codings = c.codings;
        frame.LigatureConvert();
        EXPECT_EQ(frame.ligatureTable.capitalCode[c.row], c.capitalCode) << c.what;
        EXPECT_EQ(frame.ligatureTable.smallCode[c.row], c.smallCode) << c.what;
        ASSERT_EQ(frame.ligatureTable.size(), 12u);
    }
}
