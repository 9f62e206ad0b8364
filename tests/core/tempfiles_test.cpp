/*
 * Checks the temporary files of the application state: how their names are formed, the one folder
 * they share, and how long that folder lasts. The folder belongs to a Tvl5AppCore object and goes
 * when that object is destroyed.
 */
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "core/tvl5core.h"

TEST(TempFiles, ExtensionRules)
{
    Tvl5AppCore& app = GetAppCore();
    const wxString htm = app.CreateTempFileWithExtension("12x", "htm");
    ASSERT_FALSE(htm.empty());
    EXPECT_TRUE(wxFileName(htm).GetFullName().StartsWith("12x"));
    EXPECT_TRUE(htm.EndsWith(".htm"));
    EXPECT_TRUE(wxFileExists(htm));
    EXPECT_EQ(wxFileName(htm).GetSize(), 0u);

    // The extension may come with or without its dot; ".txt" must not end up with two.
    const wxString txt = app.CreateTempFileWithExtension("", ".txt");
    EXPECT_TRUE(txt.EndsWith(".txt"));
    EXPECT_FALSE(txt.EndsWith("..txt"));

    const wxString bare = app.CreateTempFileWithExtension("5tvl", "");
    EXPECT_TRUE(wxFileExists(bare));
    EXPECT_TRUE(wxFileName(bare).GetExt().empty());

    for (const wxString& p : {htm, txt, bare})
        wxRemoveFile(p);
}

TEST(TempFiles, LiveInOnePrivateFolder)
{
    Tvl5AppCore& app = GetAppCore();
    const wxString folder = app.TempFolder();
    ASSERT_TRUE(wxDirExists(folder));
    const wxString f = app.CreateTempFile("3tvl");
    EXPECT_EQ(wxFileName(f).GetPath(), folder);
    wxStructStat st;
    ASSERT_EQ(wxStat(folder, &st), 0);
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    wxRemoveFile(f);
}

TEST(TempFiles, AStateThatEndsWithoutExitTakesItsFolder)
{
    Tvl5AppCore& outer = GetAppCore();
    wxString folder;
    {
        // While it exists, a second state takes over as the one GetAppCore returns; its
        // destruction brings the outer one back.
        Tvl5AppCore local;
        EXPECT_EQ(&GetAppCore(), &local);
        folder = local.TempFolder();
        ASSERT_TRUE(wxDirExists(folder));
        // The file is left in place, so the folder has to be removed with its contents.
        ASSERT_FALSE(local.CreateTempFile("7tvl").empty());
    }
    EXPECT_FALSE(wxDirExists(folder));
    EXPECT_EQ(&GetAppCore(), &outer);
    EXPECT_TRUE(wxDirExists(outer.TempFolder()));
}
