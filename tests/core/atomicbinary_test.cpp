// The binary form of the atomic save.
#include <gtest/gtest.h>

#include <wx/dir.h>

#include "core/atomicfile.h"
#include "support/testenv.h"

TEST(AtomicBinaryFile, ReplacesOnlyWhenCommitted)
{
    tvltest::TempDir dir;
    const wxString path = dir.File("out.bin");
    ASSERT_TRUE(tvltest::WriteFile(path, "old"));
    const char bytes[] = {'\xFF', '\xFE', '\0', 'a'};
    {
        AtomicBinaryFile f(path);
        ASSERT_TRUE(f.IsOk());
        f.Write(bytes, sizeof bytes);
        // Dropped without Commit: the old file stays, no temporary is left.
    }
    EXPECT_EQ(tvltest::ReadFile(path), "old");
    {
        AtomicBinaryFile f(path);
        f.Write(bytes, sizeof bytes);
        EXPECT_TRUE(f.Commit());
    }
    EXPECT_EQ(tvltest::ReadFile(path), std::string(bytes, sizeof bytes));
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);
}
