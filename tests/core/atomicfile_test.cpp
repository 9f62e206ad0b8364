#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/mount.h>
#include <unistd.h>

#include "core/atomicfile.h"
#include "support/testenv.h"

namespace {

// Files in `folder`, hidden temporary ones included.
size_t FilesIn(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return files.size();
}

// Writes `bytes` characters of text through `file` in lines.
void WriteText(AtomicTextFile& file, size_t bytes)
{
    const wxString line = wxString('x', 99) + "\n";
    for (size_t n = 0; n < bytes; n += line.length())
        file.Write(line);
}

} // namespace

// A write cut short (a file-size limit, a full disk) fails the save, and the
// old file stays whole; limits that fall inside a chunk and on its edge.
TEST(AtomicTextFile, ShortWritesFailTheSaveAndKeepTheOldFile)
{
    tvltest::TempDir dir;
    const wxString target = dir.File("kept.txt");
    for (unsigned long long limit : {100000ull, 65536ull, 10ull}) {
        ASSERT_TRUE(tvltest::WriteFile(target, "old"));
        bool committed;
        wxString error;
        {
            tvltest::FileSizeLimit cap(limit);
            AtomicTextFile file(target);
            ASSERT_TRUE(file.IsOk());
            WriteText(file, 300000);
            committed = file.Commit();
            error = file.Error();
        }
        EXPECT_FALSE(committed) << limit;
        EXPECT_NE(error.Find("kept.txt"), wxNOT_FOUND) << error;
        EXPECT_EQ(tvltest::ReadFile(target), "old") << limit;
        EXPECT_EQ(FilesIn(dir.Path()), 1u) << limit;
    }

    // The final short write of a small file, through the text stream.
    {
        tvltest::FileSizeLimit cap(5);
        AtomicTextFile file(target);
        file.Text() << "longer than five";
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(tvltest::ReadFile(target), "old");

    // Without a limit the same save goes through, line ends as asked.
    AtomicTextFile file(target, wxEOL_DOS);
    WriteText(file, 300000);
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(tvltest::ReadFile(target).size(), 303000u);
}

TEST(AtomicTextFile, AFullFileSystemFailsTheSave)
{
    tvltest::TempDir dir;
    const wxString mountPoint = dir.File("small");
    ASSERT_TRUE(wxMkdir(mountPoint));
    if (geteuid() != 0 ||
        mount("tvltest", mountPoint.utf8_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small file system can be made here";
    const wxString target = mountPoint + "/kept.txt";
    ASSERT_TRUE(tvltest::WriteFile(target, "old"));
    bool committed;
    {
        AtomicTextFile file(target);
        WriteText(file, 200000);
        committed = file.Commit();
    }
    const std::string content = tvltest::ReadFile(target);
    const size_t left = FilesIn(mountPoint);
    umount(mountPoint.utf8_str());
    EXPECT_FALSE(committed);
    EXPECT_EQ(content, "old");
    EXPECT_EQ(left, 1u);
}

// A character UTF-8 cannot hold is a failure of the save, not a character
// silently dropped.
TEST(AtomicTextFile, CharactersUtf8CannotHoldFailTheSave)
{
    tvltest::TempDir dir;
    const wxString target = dir.File("t.txt");
    ASSERT_TRUE(tvltest::WriteFile(target, "old"));
    for (uint32_t bad : {0x110000u, 0xD800u}) {
        AtomicTextFile file(target);
        file.Write("a");
        file.Text() << wxString(wxUniChar(bad)) << "b";
        EXPECT_FALSE(file.Commit()) << bad;
        EXPECT_EQ(tvltest::ReadFile(target), "old");
    }
    AtomicTextFile file(target);
    file.Write(wxString(wxUniChar(0x10FFFF)) + wxString(wxUniChar(0x20041)));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(tvltest::ReadFile(target), "\xF4\x8F\xBF\xBF\xF0\xA0\x81\x81");
}
