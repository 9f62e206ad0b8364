/*
 * Checks a frame's state at three moments: after start-up, after closing down and after a reset of
 * its project record. The first test seeds a scoped settings store, runs InitCoreDefaults and then
 * InitCoreState, and reads the results from the frame and from the shared application state. The
 * second shows that a reset differs from a new record: some flags turn true and some fields keep
 * their values.
 */
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filename.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "support/testenv.h"

TEST(FrameState, InitialisationGivesTheDocumentedState)
{
    tvltest::ScopedConfig cfg;
    // Both values must be stored before the frame is initialised, as the expected zoom and font
    // sizes follow from them.
    cfg.Store().Write("/options/fontscalingexponent", 3L);
    cfg.Store().Write("/options/DefaultReferencesPointsize", 12L);
    MyFrameCore frame;
    frame.InitCoreDefaults();
    frame.InitCoreState();

    // 1.728 is 1.2 cubed: the stored exponent 3 gives 1.2 * 1.2 * 1.2.
    EXPECT_FLOAT_EQ(frame.zoomFactor, 1.728f);
    EXPECT_EQ(frame.zoomExponent, 3);
    EXPECT_EQ(frame.textFont.pointSize, 12);
    EXPECT_EQ(frame.gridFont.pointSize, 12);
    EXPECT_EQ(frame.referencesFont.pointSize, 12);
    EXPECT_EQ(frame.defaultSaveType, "rtf");

    // The list is indexed by charset number, so it needs a place for each value from 0 to 255.
    ASSERT_EQ(frame.charsetNames.size(), 256u);
    EXPECT_EQ(frame.charsetNames[0], "CP1252");
    EXPECT_EQ(frame.charsetNames[1], "ISO8859_1");
    EXPECT_EQ(frame.charsetNames[136], "CP950");
    EXPECT_EQ(frame.charsetNames[255], "CP437");

    ASSERT_EQ(frame.ligatureTable.size(), 12u);
    // Slots 4 and 5 hold the same character, so a ligature alone does not tell which slot it came
    // from.
    EXPECT_EQ(frame.ligatureTable.ligature[4], frame.ligatureTable.ligature[5]);
    EXPECT_EQ(frame.ligatureTable.ligature[4], wxString(wxChar(0xFB00)));
    EXPECT_EQ(frame.ligatureTable.ligature[6], wxString(wxChar(0xFB01)));
    EXPECT_EQ(frame.ligatureTable.expansion[0], "OE");

    // Only slot 0 names an existing (empty) file; all live in the private folder.
    Tvl5AppCore& app = GetAppCore();
    EXPECT_TRUE(wxFileExists(app.tempFile0));
    for (int k = 1; k <= 8; ++k) {
        EXPECT_FALSE(app.TempSlot(k).empty()) << k;
        EXPECT_FALSE(wxFileExists(app.TempSlot(k))) << k;
        EXPECT_EQ(wxFileName(app.TempSlot(k)).GetPath(), app.TempFolder()) << k;
    }
    EXPECT_TRUE(app.tempFile1.EndsWith(".htm"));
    EXPECT_TRUE(app.tempFile4.EndsWith(".htm"));
    EXPECT_FALSE(app.tempFile5.EndsWith(".htm"));

    EXPECT_FALSE(frame.schemeNames->empty());
    // Closing down empties the scheme names but leaves the ligature table filled.
    frame.CloseDownCore();
    EXPECT_TRUE(frame.schemeNames->empty());
    EXPECT_EQ(frame.ligatureTable.size(), 12u);
}

TEST(FrameState, ResetOfTheProjectRecord)
{
    MyFrameCore frame;
    // A reference, so what ClearData does to the frame's record shows through p.
    project& p = frame.currentProject;
    // A fresh record is all empty with every flag false.
    EXPECT_FALSE(p.buildVocabCheck);
    EXPECT_FALSE(p.referOptionNone);
    EXPECT_FALSE(p.commentsOn);
    EXPECT_FALSE(p.font);

    auto font = std::make_shared<FontDesc>();
    p.font = font;
    p.title = "t";
    p.urlList.Add("a.txt");
    p.urlCount = 1;
    p.refsUsed['L'] = 1;
    p.refValue['L'] = "3";
    p.fontEncoding = 33;
    p.firstOcc.push_back(7);
    project copy = p;
    EXPECT_EQ(copy.font.get(), font.get()); // copies share the font

    // ClearData does not bring back the fresh state: the three flags that began false are true
    // afterwards.
    frame.ClearData();
    EXPECT_TRUE(p.title.empty());
    EXPECT_TRUE(p.urlList.empty());
    EXPECT_EQ(p.urlCount, 0);
    EXPECT_EQ(p.refsUsed['L'], 0);
    EXPECT_TRUE(p.refValue['L'].empty());
    EXPECT_FALSE(p.font);
    EXPECT_TRUE(p.buildVocabCheck);
    EXPECT_TRUE(p.referOptionNone);
    EXPECT_TRUE(p.commentsOn);
    EXPECT_EQ(p.fontEncoding, 33);          // kept
    ASSERT_EQ(p.firstOcc.size(), 1u);       // kept
    EXPECT_EQ(copy.font->pointSize, 10);    // the font outlives the reset
}
