#include "core/atomicfile.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <csignal>

// The text stream handed out by Text(): every string goes through the
// file's own checked conversion.
class AtomicTextStream : public wxTextOutputStream {
public:
    AtomicTextStream(AtomicTextFile& owner, wxOutputStream& sink, wxEOL eol)
        : wxTextOutputStream(sink, eol, wxConvUTF8), m_owner(owner)
    {
    }
    void WriteString(const wxString& s) override { m_owner.Write(s); }

private:
    AtomicTextFile& m_owner;
};

namespace {

// Bytes that the toolkit's text stream writes by itself (none for UTF-8)
// join the file's own.
class Sink : public wxOutputStream {
public:
    explicit Sink(AtomicTextFile& owner, void (*write)(AtomicTextFile&, const char*, size_t))
        : m_owner(owner), m_write(write)
    {
    }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_write(m_owner, static_cast<const char*>(buffer), size);
        return size;
    }

private:
    AtomicTextFile& m_owner;
    void (*m_write)(AtomicTextFile&, const char*, size_t);
};

const size_t kChunk = 1 << 16;

// Writes all `size` bytes of `data` to `file`: empty when it did, else why
// not, for the file at `path`. Every write must take all it was given: a
// short count means the disk, a quota or a size limit is full, and is a
// failure, never retried into a signal.
wxString WriteWhole(wxFile& file, const char* data, size_t size, const wxString& path)
{
    wxLogNull quiet;
    const ssize_t n = file.Write(data, size);
    if (n >= 0 && static_cast<size_t>(n) == size)
        return wxString();
    const int code = file.GetLastError();
    return wxString::Format("Cannot write file '%s': %s", path,
                            code != 0 ? wxSysErrorMsgStr(code)
                                      : wxString("the disk took only part of it."));
}

// Writes out the bytes held back and empties them, adding them to
// `written`: empty when it did, else why not.
wxString WriteHeld(wxFile& file, std::string& bytes, const wxString& path, wxFileOffset& written)
{
    if (bytes.empty())
        return wxString();
    const wxString why = WriteWhole(file, bytes.data(), bytes.size(), path);
    if (why.empty()) {
        written += static_cast<wxFileOffset>(bytes.size());
        bytes.clear();
    }
    return why;
}

// A write past a file-size limit then fails like a full disk instead of
// ending the process.
void IgnoreFileSizeSignal()
{
#ifdef SIGXFSZ
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
#endif
}

// Appends `c` in UTF-8; false for a value that is no Unicode scalar value.
inline bool AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF)
            return false;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        return false;
    }
    return true;
}

} // namespace

AtomicTextFile::AtomicTextFile(const wxString& path, wxEOL eol) : m_path(path)
{
    IgnoreFileSizeSignal();
    wxFileName target(path);
    target.MakeAbsolute();
    m_path = target.GetFullPath();
    m_sink.reset(new Sink(*this, [](AtomicTextFile& f, const char* data, size_t n) {
        f.WriteBytes(data, n);
    }));
    m_text.reset(new AtomicTextStream(*this, *m_sink, eol));
    // A hidden, unique name in the target's folder, so the final rename
    // stays on one file system.
    wxLogNull quiet;
    m_file.reset(new wxFile);
    m_tempPath = wxFileName::CreateTempFileName(
        target.GetPath(wxPATH_GET_SEPARATOR) + "." + target.GetFullName() + ".", m_file.get());
    if (m_tempPath.empty() || !m_file->IsOpened()) {
        m_error = wxString::Format("Cannot write to folder '%s'.", target.GetPath());
        m_file.reset();
        if (!m_tempPath.empty())
            wxRemoveFile(m_tempPath);
        return;
    }
    m_bytes.reserve(kChunk + 64);
    m_ok = true;
}

AtomicTextFile::~AtomicTextFile()
{
    if (m_committed)
        return;
    m_file.reset();
    if (!m_tempPath.empty() && wxFileExists(m_tempPath))
        wxRemoveFile(m_tempPath);
}

wxTextOutputStream& AtomicTextFile::Text()
{
    return *m_text;
}

void AtomicTextFile::Fail(const wxString& error)
{
    if (m_ok)
        m_error = error;
    m_ok = false;
}

void AtomicTextFile::Write(const wxString& s)
{
    if (!m_ok)
        return;
    const wxEOL eol = m_text->GetMode();
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
        const uint32_t c = static_cast<uint32_t>(static_cast<wxUniChar>(*it).GetValue());
        if (c == '\n' && eol == wxEOL_DOS) {
            m_bytes += "\r\n";
        } else if (c == '\n' && eol == wxEOL_MAC) {
            m_bytes += '\r';
        } else if (!AppendUtf8(m_bytes, c)) {
            Fail(wxString::Format("Cannot write file '%s': it would hold the character %lX, "
                                  "which is no Unicode character.",
                                  m_path, static_cast<unsigned long>(c)));
            return;
        }
        if (m_bytes.size() >= kChunk && !FlushBytes())
            return;
    }
}

void AtomicTextFile::WriteBytes(const char* data, size_t n)
{
    if (!m_ok)
        return;
    m_bytes.append(data, n);
    if (m_bytes.size() >= kChunk)
        FlushBytes();
}

bool AtomicTextFile::FlushBytes()
{
    if (!m_ok)
        return false;
    const wxString why = WriteHeld(*m_file, m_bytes, m_path, m_written);
    if (!why.empty())
        Fail(why);
    return why.empty();
}

bool AtomicTextFile::Commit()
{
    if (!m_ok) {
        m_file.reset();
        if (!m_tempPath.empty())
            wxRemoveFile(m_tempPath);
        if (m_error.empty())
            m_error = wxString::Format("Cannot write file '%s'.", m_path);
        return false;
    }
    bool written = FlushBytes();
    {
        wxLogNull quiet;
        // On the disk before the rename, and as long as was written.
        written = written && m_file->Flush() && m_file->Length() == m_written;
        written = m_file->Close() && written;
    }
    m_file.reset();
    if (!written) {
        if (m_ok)
            m_error = wxString::Format("Cannot write file '%s'.", m_path);
        m_ok = false;
        wxRemoveFile(m_tempPath);
        return false;
    }
    // The temporary file was made private; give the result the usual mode.
    wxFileName(m_tempPath).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE |
                                          wxPOSIX_GROUP_READ | wxPOSIX_OTHERS_READ);
    if (!wxRenameFile(m_tempPath, m_path, true)) {
        m_error = wxString::Format("Cannot replace file '%s'.", m_path);
        wxRemoveFile(m_tempPath);
        m_ok = false;
        return false;
    }
    m_committed = true;
    return true;
}

AtomicBinaryFile::AtomicBinaryFile(const wxString& path)
{
    IgnoreFileSizeSignal();
    wxFileName target(path);
    target.MakeAbsolute();
    m_path = target.GetFullPath();
    wxLogNull quiet;
    m_file.reset(new wxFile);
    m_tempPath = wxFileName::CreateTempFileName(
        target.GetPath(wxPATH_GET_SEPARATOR) + "." + target.GetFullName() + ".", m_file.get());
    if (m_tempPath.empty() || !m_file->IsOpened()) {
        m_error = wxString::Format("Cannot write to folder '%s'.", target.GetPath());
        m_file.reset();
        if (!m_tempPath.empty())
            wxRemoveFile(m_tempPath);
        m_tempPath.clear();
        return;
    }
    m_bytes.reserve(kChunk);
    m_ok = true;
}

AtomicBinaryFile::~AtomicBinaryFile()
{
    if (m_committed)
        return;
    m_file.reset();
    if (!m_tempPath.empty() && wxFileExists(m_tempPath))
        wxRemoveFile(m_tempPath);
}

void AtomicBinaryFile::Fail(const wxString& error)
{
    if (m_ok)
        m_error = error;
    m_ok = false;
}

void AtomicBinaryFile::Write(const void* data, size_t size)
{
    if (!m_ok || size == 0)
        return;
    const char* bytes = static_cast<const char*>(data);
    if (m_bytes.size() + size < kChunk) {
        m_bytes.append(bytes, size);
        return;
    }
    if (!FlushBytes())
        return;
    if (size < kChunk) {
        m_bytes.append(bytes, size);
        return;
    }
    // A large block goes straight through, checked as a buffer is.
    const wxString why = WriteWhole(*m_file, bytes, size, m_path);
    if (!why.empty()) {
        Fail(why);
        return;
    }
    m_written += static_cast<wxFileOffset>(size);
}

bool AtomicBinaryFile::FlushBytes()
{
    if (!m_ok)
        return false;
    const wxString why = WriteHeld(*m_file, m_bytes, m_path, m_written);
    if (!why.empty())
        Fail(why);
    return why.empty();
}

bool AtomicBinaryFile::Commit()
{
    if (m_committed)
        return true;
    bool written = m_ok && FlushBytes();
    if (m_file) {
        wxLogNull quiet;
        // On the disk before the rename, and as long as was written.
        written = written && m_file->Flush() && m_file->Length() == m_written;
        written = m_file->Close() && written;
    }
    m_file.reset();
    if (!written) {
        if (m_ok || m_error.empty())
            m_error = wxString::Format("Cannot write file '%s'.", m_path);
        m_ok = false;
        if (!m_tempPath.empty())
            wxRemoveFile(m_tempPath);
        return false;
    }
    wxFileName(m_tempPath).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE |
                                          wxPOSIX_GROUP_READ | wxPOSIX_OTHERS_READ);
    if (!wxRenameFile(m_tempPath, m_path, true)) {
        m_error = wxString::Format("Cannot replace file '%s'.", m_path);
        wxRemoveFile(m_tempPath);
        m_ok = false;
        return false;
    }
    m_committed = true;
    return true;
}
