/*
 * Prepares one process-wide state for fuzz targets, then turns raw fuzz bytes into files, choices
 * and strings and runs concordances on them. Initialize has to come first, since it sets the
 * folder that Scratch builds its paths in. The Input readers share one position that moves
 * forward, so the order of a target's calls decides which bytes each value gets. A broken property
 * or a toolkit assertion ends the process through abort, which a fuzzer records as a crash on that
 * input.
 */
#include "fuzzenv.h"

#include "core/tvl5core.h"

#include <wx/debug.h>

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "core/tvl5core.h"

namespace tvlfuzz {

namespace {

wxString g_scratch;

} // namespace

// The environment is changed before the toolkit and the core start, so what they read from it
// while starting already points into the scratch folder. Later calls return at once.
void Initialize()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // A private home, the checkout's resources and a scratch folder in
    // memory, so saves (which sync) cost no disk.
    const wxString base = wxFileName::DirExists("/dev/shm") ? wxString("/dev/shm")
                                                           : wxFileName::GetTempDir();
    // The process id keeps runs side by side apart: process 4711 gets a folder named tvlfuzz-4711.
    g_scratch = wxString::Format("%s/tvlfuzz-%ld", base, static_cast<long>(getpid()));
    wxFileName::Mkdir(g_scratch + "/home/.config", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(g_scratch + "/tmp", 0700, wxPATH_MKDIR_FULL);
    wxSetEnv("HOME", g_scratch + "/home");
    wxSetEnv("XDG_CONFIG_HOME", g_scratch + "/home/.config");
    wxSetEnv("TARNVELL_RESOURCES", TVL_FUZZ_RESOURCES);
    wxSetEnv("TMPDIR", g_scratch + "/tmp");
    // Static, so the toolkit stays up after this function returns. The exit handler is registered
    // after this object and the core are built, hence it runs before either is destroyed.
    static wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "cannot initialise the toolkit\n");
        std::abort();
    }
    // Messages of the toolkit are not findings; its assertions are (in the
    // program they stop the user with a dialog).
    wxLog::EnableLogging(false);
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "toolkit assertion %s:%d in %s: %s %s\n",
                     static_cast<const char*>(file.utf8_str()), line,
                     static_cast<const char*>(func.utf8_str()),
                     static_cast<const char*>(cond.utf8_str()),
                     static_cast<const char*>(msg.utf8_str()));
        std::abort();
    });
    static Tvl5AppCore core;
    core.InitCore(wxTheApp);
    // The folder goes when the run ends.
    std::atexit([] { wxFileName::Rmdir(g_scratch, wxPATH_RMDIR_RECURSIVE); });
}

wxString Scratch(const char* name)
{
    return g_scratch + "/" + name;
}

bool WriteBytes(const wxString& path, const uint8_t* data, size_t size)
{
    // Zero bytes skip the write and still leave an empty file. Close counts towards the result
    // because buffered data may fail only when it is flushed.
    wxFFile f(path, "wb");
    return f.IsOpened() && (size == 0 || f.Write(data, size) == size) && f.Close();
}

bool WriteBytes(const wxString& path, const std::string& bytes)
{
    return WriteBytes(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadBytes(const wxString& path)
{
    std::string out;
    wxFFile f(path, "rb");
    if (!f.IsOpened())
        return out;
    char buf[65536];
    size_t got;
    while ((got = f.Read(buf, sizeof buf)) > 0)
        out.append(buf, got);
    return out;
}

wxString Input::Encoding()
{
    const wxArrayString& encodings = GetAppCore().encodingNames;
    return encodings.empty() ? wxString("UTF8") : encodings[Pick(encodings.size())];
}

// Takes one byte and reduces it modulo n: byte 200 with n = 26 gives 18. With n of 0 or 1 there is
// no choice to make and no byte is used up.
unsigned Input::Pick(unsigned n)
{
    if (n <= 1 || m_pos >= m_size)
        return 0;
    return m_data[m_pos++] % n;
}

wxString Input::Text()
{
    wxString out;
    while (m_pos < m_size && m_data[m_pos] != 0xFF) {
        const uint8_t b = m_data[m_pos];
        int extra = b >= 0xF0 && b <= 0xF7 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (b < 0x80 || m_pos + extra >= m_size)
            extra = 0;
        // The mask strips the length bits of the lead byte. For E2 82 AC, extra is 2 and the mask
        // 0x0F, so c starts as 2, becomes 0x82 and ends as 0x20AC.
        uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t t = m_data[m_pos + k];
            // The end mark 0xFF fails this test too, so a cut-off sequence cannot swallow it and
            // run into the next string.
            if ((t & 0xC0) != 0x80) {
                good = false;
                break;
            }
            c = (c << 6) | (t & 0x3F);
        }
        // Only the lead byte is consumed here; the bytes after it are read afresh on the next
        // rounds.
        if (!good || extra == 0) {
            c = b;
            extra = 0;
        }
        out << wxUniChar(c);
        m_pos += 1 + extra;
    }
    if (m_pos < m_size)
        ++m_pos; // the 0xFF that ends the string
    return out;
}

std::string Input::Rest()
{
    // m_pos never passes m_size, so the length cannot wrap below zero.
    std::string out(reinterpret_cast<const char*>(m_data + m_pos), m_size - m_pos);
    m_pos = m_size;
    return out;
}

void Check(bool ok, const char* what, const wxString& detail)
{
    if (ok)
        return;
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.utf8_str().data());
    std::abort();
}

} // namespace tvlfuzz

#include <wx/xml/xml.h>

#include "core/myframecore.h"

namespace tvlfuzz {

int32_t RunConcordance(MyFrameCore& f, bool kwic, const wxString& kind,
                       const wxArrayString& headwords, const std::vector<int64_t>& numbers,
                       wxXmlDocument& doc)
{
    doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "R"));
    f.resultDocument = &doc;
    f.StartRunCounters();
    int32_t n = 0;
    if (kwic)
        f.kwicConcordance(&doc, kind, "word", headwords, numbers, false, false, n, true);
    else
        f.lineConcordance(kind, "word", headwords, numbers, false, false, n, true);
    // The document belongs to the caller and may die soon after, so the frame must not keep
    // pointing to it.
    f.resultDocument = nullptr;
    return n;
}

// Numbers the headwords from 0 in list order. The reference codes, options and context sizes set
// here stay in the frame afterwards.
int RunConcordances(MyFrameCore& f, const wxArrayString& headwords)
{
    if (headwords.empty() || f.currentProject.urlList.empty())
        return 0;
    Int64Array numbers;
    for (size_t k = 0; k < headwords.size(); ++k)
        numbers.push_back(static_cast<int64_t>(k));
    f.referenceCodes = "L";
    f.workingOptions.OccFreq = f.workingOptions.CitRefs = true;
    f.leftContextSize = 8;
    f.rightContextSize = 8;
    int32_t lines = 0;
    // The line run comes first and supplies the returned count; the KWIC run's count is dropped.
    // Each run gets a fresh document.
    for (int kwic = 0; kwic < 2; ++kwic) {
        wxXmlDocument doc;
        const int32_t n = RunConcordance(f, kwic != 0, "Keys", headwords, numbers, doc);
        if (!kwic)
            lines = n;
    }
    return lines;
}

} // namespace tvlfuzz

namespace tvlfuzz {

void AddValue(wxString& s, const wxString& v)
{
    s << v.length() << ':' << v << '|';
}

void AddTitleAndTexts(wxString& s, const project& p)
{
    AddValue(s, p.title);
    for (size_t k = 0; k < p.urlList.size(); ++k) {
        AddValue(s, p.urlList[k]);
        AddValue(s, k < p.urlEncodings.size() ? p.urlEncodings[k] : wxString("?"));
    }
}

} // namespace tvlfuzz
