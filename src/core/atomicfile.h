// Writing a file so that a failure never destroys what was there before:
// the text goes to a temporary file in the same folder, every write is
// checked, and only a complete file replaces the old one.
#pragma once

#include <wx/string.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <memory>

class AtomicTextFile {
public:
    // Opens the temporary file beside `path`. Lines end as `eol` says.
    AtomicTextFile(const wxString& path, wxEOL eol = wxEOL_UNIX);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicTextFile();
    AtomicTextFile(const AtomicTextFile&) = delete;
    AtomicTextFile& operator=(const AtomicTextFile&) = delete;

    bool IsOk() const { return m_ok; }
    // The text stream to write through (UTF-8, no byte-order mark).
    wxTextOutputStream& Text() { return *m_text; }
    void Write(const wxString& s);
    // Flushes, checks every write, closes and renames over the target.
    // False, with Error() set, when anything failed; the target is then
    // untouched.
    bool Commit();
    const wxString& Error() const { return m_error; }

private:
    wxString m_path;
    wxString m_tempPath;
    std::unique_ptr<wxFileOutputStream> m_file;
    std::unique_ptr<wxBufferedOutputStream> m_buffer;
    std::unique_ptr<wxTextOutputStream> m_text;
    bool m_ok = false;
    bool m_committed = false;
    wxString m_error;
};

// The binary form of the same save: bytes in place of text, written to a
// temporary file beside the target, every write checked, renamed over the
// target only when all went well.
class AtomicBinaryFile {
public:
    explicit AtomicBinaryFile(const wxString& path);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicBinaryFile();
    AtomicBinaryFile(const AtomicBinaryFile&) = delete;
    AtomicBinaryFile& operator=(const AtomicBinaryFile&) = delete;

    bool IsOk() const { return m_ok; }
    void Write(const void* data, size_t size);
    // Flushes, checks every write, closes and renames over the target.
    // False, with Error() set, when anything failed; the target is then
    // untouched.
    bool Commit();
    const wxString& Error() const { return m_error; }

private:
    wxString m_path;
    wxString m_tempPath;
    std::unique_ptr<wxFileOutputStream> m_file;
    std::unique_ptr<wxBufferedOutputStream> m_buffer;
    bool m_ok = false;
    bool m_committed = false;
    wxString m_error;
};
