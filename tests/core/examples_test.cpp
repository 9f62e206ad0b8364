/*
 * Runs UnpackExamples on two archives and checks what reaches the disk. The shipped one is
 * followed through: archive to folder, each project file to a frame's record, and that record to
 * the text file it names. The second is written by the test itself, with entry names that lead out
 * of the target folder.
 */
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "core/examples.h"
#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "support/testenv.h"

TEST(Examples, ShippedArchiveUnpacksIntoProjectsThatLoad)
{
    tvltest::TempDir dir;
    wxArrayString failed;
    ASSERT_TRUE(UnpackExamples(Tvl5AppCore::ResourcesDir() + "/examples5.zip", dir.Path(),
                               &failed));
    EXPECT_TRUE(failed.empty());
    wxArrayString projects;
    wxDir::GetAllFiles(dir.Path(), &projects, "*.tvl");
    ASSERT_GE(projects.size(), 4u);
    // A new host and frame for each project keep one project's messages and record from counting
    // for the next.
    for (const wxString& path : projects) {
        tvltest::RecordingHost host;
        MyFrameCore frame(&host);
        EXPECT_TRUE(frame.GetTvlFile(path)) << path.utf8_string();
        EXPECT_TRUE(host.messages.empty()) << path.utf8_string();
        ASSERT_EQ(frame.currentProject.urlList.size(), 1u);
        // The record's text name is joined to the folder of the project file, not to the working
        // directory.
        EXPECT_TRUE(wxFileExists(wxFileName(path).GetPath() + "/" +
                                 frame.currentProject.urlList[0]));
    }
}

TEST(Examples, EntriesThatLeaveTheTargetFolderAreSkipped)
{
    tvltest::TempDir dir;
    const wxString archive = dir.File("bad.zip");
    {
        // The inner block ends before unpacking, since the zip stream writes its closing directory
        // when destroyed.
        wxFFileOutputStream out(archive);
        wxZipOutputStream zip(out);
        for (const char* name : {"../escaped.txt", "/tmp/absolute-tvl.txt", "ok/inside.txt"}) {
            zip.PutNextEntry(name);
            zip.Write("x", 1);
        }
    }
    const wxString target = dir.File("target");
    wxFileName::Mkdir(target, 0700);
    // Two of the three entries are skipped, yet the call still returns true, and it takes a null
    // list of failures.
    ASSERT_TRUE(UnpackExamples(archive, target, nullptr));
    EXPECT_TRUE(wxFileExists(target + "/ok/inside.txt"));
    EXPECT_FALSE(wxFileExists(dir.File("escaped.txt")));
    EXPECT_FALSE(wxFileExists(target + "/../escaped.txt"));
    EXPECT_FALSE(wxFileExists("/tmp/absolute-tvl.txt"));
}
