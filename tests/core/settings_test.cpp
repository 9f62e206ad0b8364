/*
 * Checks how settings travel between the config store, the application's config and a frame's
 * workingOptions. getConfig fills the config from the store, or from defaults where the store has
 * nothing usable, and setConfig writes it back. During a script run both leave the store alone,
 * from defaultthecurrentoptions until restorecurrentoptions. Each test works on a ScopedConfig,
 * while the application object is shared, so a test sets or reads the config before relying on it.
 */
#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/fileconf.h>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "support/testenv.h"

using tvltest::ScopedConfig;

TEST(Settings, EmptyStoreGetsEveryKeyWithItsDefault)
{
    ScopedConfig cfg;
    // With this switch on, wxConfig writes the default into the store when a read finds no entry;
    // that is how getConfig fills an empty store.
    cfg.Store().SetRecordDefaults(true);
    Tvl5AppCore& app = GetAppCore();
    app.getConfig();

    const tvlCONFIG expected = tvlCONFIG::Defaults(Tvl5AppCore::DefaultProjectsDir());
    EXPECT_TRUE(app.config == expected);
    EXPECT_TRUE(Tvl5AppCore::DefaultProjectsDir().EndsWith("/TVL5Projects"));
    EXPECT_EQ(app.projectsDir, app.config.ProjectsDir);

    // Values are compared as stored text, so a boolean shows as "0" or "1".
    struct { const char* key; const char* value; } rows[] = {
        {"Kdot", "0"}, {"Bold", "0"}, {"Let", "0"}, {"Repeated", "0"}, {"Whole", "1"},
        {"Context", "60"}, {"RefSep", ", "}, {"OccFreq", "0"}, {"CitRefs", "1"},
        {"Replicates", "0"}, {"LeadingZero", "0"}, {"SepWordlist", ", "},
        {"WordlistWidth", "80"}, {"DefaultReferencesFacename", "Courier New"},
        {"DefaultReferencesPointsize", "10"}, {"fontscalingexponent", "0"},
        {"openingMode", "0"},
    };
    for (const auto& r : rows) {
        wxString v;
        // This Read is given no default and returns false for a missing key, so it passes only if
        // getConfig wrote the entry.
        ASSERT_TRUE(cfg.Store().Read(wxString("/options/") + r.key, &v)) << r.key;
        EXPECT_EQ(v, r.value) << r.key;
    }
    wxString dir;
    EXPECT_TRUE(cfg.Store().Read("/options/ProjectsDir", &dir));
    EXPECT_EQ(dir, Tvl5AppCore::DefaultProjectsDir());
}

TEST(Settings, OddStoredValuesReadAsTheRulesSay)
{
    ScopedConfig cfg;
    cfg.Store().SetRecordDefaults(true);
    cfg.Store().Write("/options/Kdot", 2L);
    cfg.Store().Write("/options/Context", "wide");
    cfg.Store().Write("/options/Repeated", 1L);
    // Like the 2 in Kdot, -1 reads as false, although CitRefs has true as its default: a stored
    // number that is not 1 does not fall back to the default.
    cfg.Store().Write("/options/CitRefs", -1L);
    cfg.Store().Write("/options/ProjectsDir", "/somewhere/else");
    Tvl5AppCore& app = GetAppCore();
    app.getConfig();

    EXPECT_FALSE(app.config.Kdot);      // only 1 is true
    EXPECT_FALSE(app.config.CitRefs);
    EXPECT_EQ(app.config.Context, 60);  // not a number: the default...
    long ctx = 0;
    cfg.Store().Read("/options/Context", &ctx);
    EXPECT_EQ(ctx, 60);                 // ...written back
    EXPECT_TRUE(app.config.Whole);      // missing: default true, written back
    EXPECT_EQ(cfg.Store().ReadLong("/options/Whole", -5), 1);
    EXPECT_EQ(app.config.Repeated, 1);
    EXPECT_EQ(app.projectsDir, "/somewhere/else");
}

TEST(Settings, SetConfigPutsProjectsDirAfterWordlistWidth)
{
    ScopedConfig cfg;
    Tvl5AppCore& app = GetAppCore();
    app.config = tvlCONFIG::Defaults("/p");
    app.setConfig();
    // showConfig is called with the options group as the current path. Its 18 entries are the 17
    // rows of the first test plus ProjectsDir. The path then goes back to the root.
    cfg.Store().SetPath("/options");
    EXPECT_EQ(app.showConfig().size(), 18u);
    cfg.Store().SetPath("/");
    // The store keeps changes in memory until flushed, and the next line reads the file itself.
    cfg.Store().Flush();
    const std::string text = tvltest::ReadFile(cfg.FilePath());
    const size_t width = text.find("WordlistWidth=");
    const size_t dir = text.find("ProjectsDir=");
    const size_t face = text.find("DefaultReferencesFacename=");
    ASSERT_NE(width, std::string::npos);
    // Were ProjectsDir missing, find would give npos, the largest size_t, and the next comparison
    // would fail.
    EXPECT_LT(width, dir);
    EXPECT_LT(dir, face);
}

TEST(Settings, ScriptRunKeepsAndRestoresTheUsersSettings)
{
    ScopedConfig cfg;
    Tvl5AppCore& app = GetAppCore();
    app.config = tvlCONFIG::Defaults("/mine");
    // These four values differ from the defaults (60, 0, 0 and 0), so an overwritten store would
    // show.
    app.config.Context = 61;
    app.config.Repeated = 1;
    app.config.fontscalingexponent = 3;
    app.config.openingMode = 2;
    app.setConfig();

    MyFrameCore frame;
    // The order is save, default, restore: the user's options are taken before the defaults
    // replace them in memory.
    frame.savecurrentoptions();
    EXPECT_EQ(frame.workingOptions.Context, 61);
    EXPECT_TRUE(frame.workingOptions.Repeated);

    frame.defaultthecurrentoptions();
    EXPECT_EQ(app.config.Context, 60);
    EXPECT_EQ(frame.workingOptions.Context, 60);
    // The defaults live in memory only: the commands of the run read them,
    // the store keeps the user's settings all the while.
    app.config.Context = 5;
    // Reading again during the run turns the 5 into the default 60, not into the 61 that the store
    // holds.
    app.getConfig();
    EXPECT_EQ(app.config.Context, 60);
    app.config.Context = 7;
    // Writing during the run does not reach the store: Context is 7 in memory and stays 61 there.
    app.setConfig();
    EXPECT_EQ(cfg.Store().ReadLong("/options/Context", -1), 61);
    EXPECT_EQ(cfg.Store().ReadLong("/options/fontscalingexponent", -1), 3);

    frame.restorecurrentoptions();
    EXPECT_EQ(cfg.Store().ReadLong("/options/Context", -1), 61);
    EXPECT_EQ(cfg.Store().ReadLong("/options/fontscalingexponent", -1), 3);
    EXPECT_EQ(cfg.Store().ReadLong("/options/openingMode", -1), 2);
    EXPECT_EQ(cfg.Store().Read("/options/ProjectsDir", ""), "/mine");
    // The working copy keeps the defaults until the next command refreshes it.
    EXPECT_EQ(frame.workingOptions.Context, 60);
    // gettheoptions refreshes the working copy, which now gets the user's 61 instead of the run's
    // 60.
    frame.gettheoptions();
    EXPECT_EQ(frame.workingOptions.Context, 61);
}
