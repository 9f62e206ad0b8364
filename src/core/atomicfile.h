// Writing a file so that a failure never destroys what was there before:
// the text goes to a temporary file in the same folder, every write is
// checked, and only a complete file replaces the old one.
#pragma once

#include <wx/file.h>
#include <wx/string.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <memory>
#include <string>

class AtomicTextStream;

class AtomicTextFile {
public:
    // Opens the temporary file beside `path`. Lines end as `eol` says.
    AtomicTextFile(const wxString& path, wxEOL eol = wxEOL_UNIX);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicTextFile();
    AtomicTextFile(const AtomicTextFile&) = delete;
    AtomicTextFile& operator=(const AtomicTextFile&) = delete;

    bool IsOk() const { return m_ok; }
    // The text stream to write through (UTF-8, no byte-order mark). What
    // goes through it is checked like Write.
    wxTextOutputStream& Text();
    // Writes `s` in UTF-8, lines ended as the text stream's mode says. A
    // character UTF-8 cannot hold, or a failed write, fails the file: the
    // later Commit reports it.
    void Write(const wxString& s);
    // Flushes, checks that every byte reached the disk (every write's count,
    // the sync, the size of the file), closes and renames over the target.
    // False, with Error() set, when anything failed; the target is then
    // untouched.
    bool Commit();
    const wxString& Error() const { return m_error; }

private:
    friend class AtomicTextStream;
    void Fail(const wxString& error);
    void WriteBytes(const char* data, size_t n);
    bool FlushBytes();

    wxString m_path;
    wxString m_tempPath;
    std::unique_ptr<wxFile> m_file;
    std::unique_ptr<wxOutputStream> m_sink;
    std::unique_ptr<AtomicTextStream> m_text;
    std::string m_bytes;      // converted, not yet written
    wxFileOffset m_written = 0; // bytes the system took
    bool m_ok = false;
    bool m_committed = false;
    wxString m_error;
};

// The binary form of the same save: bytes in place of text, written to a
// temporary file beside the target and checked as AtomicTextFile checks
// them (every write's count, the sync, the size on disk), renamed over the
// target only when all went well. A write past a file-size limit fails the
// save, it does not end the process.
class AtomicBinaryFile {
public:
    explicit AtomicBinaryFile(const wxString& path);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicBinaryFile();
    AtomicBinaryFile(const AtomicBinaryFile&) = delete;
    AtomicBinaryFile& operator=(const AtomicBinaryFile&) = delete;

    // False once anything failed (the folder, a write): a writer may stop
    // early, Commit then reports it.
    bool IsOk() const { return m_ok; }
    void Write(const void* data, size_t size);
    // Flushes, checks every write, closes and renames over the target.
    // False, with Error() set, when anything failed; the target is then
    // untouched.
    bool Commit();
    const wxString& Error() const { return m_error; }

private:
    void Fail(const wxString& error);
    bool FlushBytes();

    wxString m_path;
    wxString m_tempPath;
    std::unique_ptr<wxFile> m_file;
    std::string m_bytes;        // not yet written
    wxFileOffset m_written = 0; // bytes the system took
    bool m_ok = false;
    bool m_committed = false;
    wxString m_error;
};
