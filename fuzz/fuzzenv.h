// What every fuzz target shares: the toolkit and one application state set
// up once, a private scratch folder, input helpers and the property check
// that turns a broken property into a finding.
#pragma once

#include <wx/arrstr.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class wxXmlDocument;

namespace tvlfuzz {

// Sets up the toolkit, the application state and a scratch folder (in
// memory when the system has one); called from LLVMFuzzerInitialize.
void Initialize();

// A path in the scratch folder.
wxString Scratch(const char* name);

// Writes bytes to a file; false on failure.
bool WriteBytes(const wxString& path, const uint8_t* data, size_t size);
bool WriteBytes(const wxString& path, const std::string& bytes);
std::string ReadBytes(const wxString& path);

// Reads the input front to back: small numbers for choices, then strings.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // A number below `n` (0 when the input is used up).
    unsigned Pick(unsigned n);
    bool Flag() { return Pick(2) == 1; }
    // One of the program's listed encodings (UTF8 when none is listed).
    wxString Encoding();
    // Code points from UTF-8 bytes up to the next byte 0xFF (or the end):
    // characters of every plane; a byte that starts no well-formed sequence
    // is taken as itself.
    wxString Text();
    // The rest of the input as bytes.
    std::string Rest();
    bool Empty() const { return m_pos >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Hands out its bytes a few at a time (1 to 7, chosen by `seed`), as a slow
// file or a network would.
class PieceStream : public wxInputStream {
public:
    PieceStream(const std::string& bytes, unsigned seed) : m_bytes(bytes), m_seed(seed | 1) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (m_pos >= m_bytes.size()) {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        m_seed = m_seed * 1103515245u + 12345u;
        size_t n = 1 + (m_seed >> 16) % 7;
        n = std::min(n, std::min(size, m_bytes.size() - m_pos));
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }

private:
    const std::string& m_bytes;
    unsigned m_seed;
    size_t m_pos = 0;
};

// Ends the run with a finding when `ok` is false.
void Check(bool ok, const char* what, const wxString& detail = wxString());

} // namespace tvlfuzz

class MyFrameCore;
struct project;

namespace tvlfuzz {

// Appends `v` as its length and its characters, so that two lists of
// values never read alike.
void AddValue(wxString& s, const wxString& v);
// Appends the title, then each text and its encoding ("?" where it has
// none), as AddValue does: how a project's record begins in the targets'
// comparisons.
void AddTitleAndTexts(wxString& s, const project& p);

// Runs a line and a KWIC concordance of `headwords` over the project's
// texts as they stand (the scanner built), into a scratch document; the
// number of citations of the line concordance.
int RunConcordances(MyFrameCore& frame, const wxArrayString& headwords);
// One KWIC or line concordance of `kind` ("word" method) into `doc`; the
// number of citations.
int32_t RunConcordance(MyFrameCore& frame, bool kwic, const wxString& kind,
                       const wxArrayString& headwords, const std::vector<int64_t>& numbers,
                       wxXmlDocument& doc);

} // namespace tvlfuzz
