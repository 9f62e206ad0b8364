// The faults a disk shows a writer, made for a test: a full file system,
// a file-size limit reached in the middle of a file or one byte short of
// its end, a read-only file system and a folder the user may not write in.
//
// The full and the read-only file system are small file systems mounted
// for the test (as root, which CI is); the unwritable folder is a folder
// without write permission, and as root the test takes another user's file
// identity for the write (setfsuid, for the calling thread only), since the
// permission bits do not bind root. A fault that cannot be made here says
// so in Skip().
#pragma once

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/testenv.h"

namespace tvltest {

// The size limit falls in the middle of the file, or one byte short of it.
enum class Fault { FullDisk, SizeLimit, SizeLimitAtEnd, ReadOnlyFolder, UnwritableFolder };

inline const char* Name(Fault f)
{
    switch (f) {
    case Fault::FullDisk: return "full disk";
    case Fault::SizeLimit: return "file-size limit";
    case Fault::SizeLimitAtEnd: return "file-size limit one byte short";
    case Fault::ReadOnlyFolder: return "read-only folder";
    case Fault::UnwritableFolder: return "unwritable folder";
    }
    return "?";
}

// Files in `folder`, hidden ones included.
inline wxArrayString FilesIn(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return files;
}

// Fills the file system that holds `folder` until nothing more goes in.
inline void Fill(const wxString& folder)
{
    const int fd = open((folder + "/filler").utf8_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0)
        return;
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // The last few bytes of a page.
    while (write(fd, "f", 1) > 0) {
    }
    close(fd);
}

// The folder a cell writes into, with the fault made for its scope.
class FaultyFolder {
public:
    FaultyFolder(Fault fault, const wxString& path) : m_fault(fault), m_path(path)
    {
        wxFileName::Mkdir(path, 0755);
        if (fault == Fault::FullDisk || fault == Fault::ReadOnlyFolder) {
            if (geteuid() != 0 ||
                mount("tvltest", path.utf8_str(), "tmpfs", 0, "size=256k,mode=0755") != 0) {
                m_skip = "no small file system can be mounted here";
                return;
            }
            m_mounted = true;
        }
    }
    ~FaultyFolder()
    {
        if (m_mounted)
            umount(m_path.utf8_str());
        chmod(m_path.utf8_str(), 0755);
    }
    const wxString& Skip() const { return m_skip; }

    // Makes the fault, once the folder holds what the writer needs.
    void Arm(size_t wholeSize)
    {
        switch (m_fault) {
        case Fault::FullDisk:
            Fill(m_path);
            break;
        case Fault::SizeLimit:
            m_limit.reset(new FileSizeLimit(std::max<size_t>(wholeSize / 2, 1)));
            break;
        case Fault::SizeLimitAtEnd:
            m_limit.reset(new FileSizeLimit(wholeSize - 1));
            break;
        case Fault::ReadOnlyFolder:
            if (mount("tvltest", m_path.utf8_str(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                      "size=256k") != 0)
                m_skip = "the small file system cannot be made read-only";
            break;
        case Fault::UnwritableFolder:
            chmod(m_path.utf8_str(), 0555);
            if (geteuid() == 0) {
                setfsuid(65534);
                m_otherUser = true;
            }
            {
                // The fault holds only when nothing can be made there.
                const wxString probe = m_path + "/probe";
                const int fd = open(probe.utf8_str(), O_WRONLY | O_CREAT, 0644);
                if (fd >= 0) {
                    close(fd);
                    unlink(probe.utf8_str());
                    m_skip = "a folder without write permission is writable here";
                }
            }
            break;
        }
    }
    // Ends the fault (the limit, the other user), so the result is read.
    void Disarm()
    {
        m_limit.reset();
        if (m_otherUser)
            setfsuid(0);
        m_otherUser = false;
    }

private:
    Fault m_fault;
    wxString m_path;
    wxString m_skip;
    bool m_mounted = false;
    bool m_otherUser = false;
    std::unique_ptr<FileSizeLimit> m_limit;
};

} // namespace tvltest
