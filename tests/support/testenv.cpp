/*
 * Gives tests surroundings of their own: environment variables, scratch folders, a settings store
 * and a file-size limit. The scoped classes change process-wide state or the disk in the
 * constructor and undo it in the destructor.
 */
#include "support/testenv.h"

#include <sys/resource.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/ffile.h>
#include <wx/utils.h>

namespace tvltest {

void SetUpTestEnvironment()
{
#ifdef TVL_TEST_HOME
    wxSetEnv("HOME", TVL_TEST_HOME);
    wxSetEnv("XDG_CONFIG_HOME", TVL_TEST_HOME "/.config");
    wxSetEnv("TARNVELL_RESOURCES", TVL_TEST_RESOURCES);
    wxSetEnv("TVL_TEST_DATA", TVL_TEST_DATA_DIR);
    wxSetEnv("TMPDIR", TVL_TEST_TMP);
#endif
}

TempDir::TempDir()
{
    // The call creates an empty file to obtain an unused name; the file has to go before a folder
    // can take that name.
    const wxString probe = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/tvltest");
    wxRemoveFile(probe);
    wxFileName::Mkdir(probe, 0700);
    m_path = probe;
}

TempDir::~TempDir()
{
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::File(const wxString& name) const
{
    return m_path + "/" + name;
}

ScopedConfig::ScopedConfig()
{
    m_file = m_dir.File("tarnvell.conf");
    m_config = new wxFileConfig("tarnvell", "com.brenwick", m_file, wxEmptyString,
                                wxCONFIG_USE_LOCAL_FILE);
    // Set returns the store that was active, which is deleted here and so does not come back after
    // the scope.
    delete wxConfigBase::Set(m_config);
}

ScopedConfig::~ScopedConfig()
{
    // Passing false keeps Get from creating a store. The global pointer is cleared before the
    // delete so it cannot dangle; m_dir outlives this body, so the file's folder still exists
    // while the store is destroyed.
    if (wxConfigBase::Get(false) == m_config)
        wxConfigBase::Set(nullptr);
    delete m_config;
}

bool WriteFile(const wxString& path, const std::string& bytes)
{
    wxFFile f(path, "wb");
    if (!f.IsOpened())
        return false;
    // Close counts as well, because buffered bytes may fail only when flushed.
    return f.Write(bytes.data(), bytes.size()) == bytes.size() && f.Close();
}

std::string ReadFile(const wxString& path)
{
    wxFFile f(path, "rb");
    std::string out;
    if (!f.IsOpened())
        return out;
    char buf[65536];
    size_t n;
    while ((n = f.Read(buf, sizeof buf)) > 0)
        out.append(buf, n);
    return out;
}

wxString DataDir()
{
    wxString d;
    wxGetEnv("TVL_TEST_DATA", &d);
    return d;
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    m_soft = old.rlim_cur;
    m_hard = old.rlim_max;
    rlimit now = old;
    // Lowering just the soft limit lets an unprivileged process raise it again afterwards.
    now.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &now);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit old{};
    old.rlim_cur = m_soft;
    old.rlim_max = m_hard;
    setrlimit(RLIMIT_FSIZE, &old);
}

} // namespace tvltest
