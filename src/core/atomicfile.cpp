#include "core/atomicfile.h"

#include <wx/filename.h>
#include <wx/stream.h>

AtomicTextFile::AtomicTextFile(const wxString& path, wxEOL eol) : m_path(path)
{
    wxFileName target(path);
    target.MakeAbsolute();
    m_path = target.GetFullPath();
    // A hidden, unique name in the target's folder, so the final rename
    // stays on one file system.
    m_tempPath = wxFileName::CreateTempFileName(target.GetPath(wxPATH_GET_SEPARATOR) + "." +
                                                target.GetFullName() + ".");
    if (m_tempPath.empty()) {
        m_error = wxString::Format("Cannot write to folder '%s'.", target.GetPath());
        return;
    }
    m_file.reset(new wxFileOutputStream(m_tempPath));
    if (!m_file->IsOk()) {
        m_error = wxString::Format("Cannot open file '%s'.", m_tempPath);
        m_file.reset();
        wxRemoveFile(m_tempPath);
        return;
    }
    m_buffer.reset(new wxBufferedOutputStream(*m_file));
    m_text.reset(new wxTextOutputStream(*m_buffer, eol, wxConvUTF8));
    m_ok = true;
}

AtomicTextFile::~AtomicTextFile()
{
    if (m_committed)
        return;
    m_text.reset();
    m_buffer.reset();
    m_file.reset();
    if (!m_tempPath.empty() && wxFileExists(m_tempPath))
        wxRemoveFile(m_tempPath);
}

void AtomicTextFile::Write(const wxString& s)
{
    if (m_ok)
        m_text->WriteString(s);
}

bool AtomicTextFile::Commit()
{
    if (!m_ok)
        return false;
    m_text->Flush();
    m_buffer->Sync();
    const bool written = m_buffer->GetLastError() == wxSTREAM_NO_ERROR &&
                         m_file->GetLastError() == wxSTREAM_NO_ERROR;
    m_text.reset();
    m_buffer.reset();
    const bool closed = m_file->Close();
    m_file.reset();
    if (!written || !closed) {
        m_error = wxString::Format("Cannot write file '%s'.", m_path);
        wxRemoveFile(m_tempPath);
        m_ok = false;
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
    wxFileName target(path);
    target.MakeAbsolute();
    m_path = target.GetFullPath();
    m_tempPath = wxFileName::CreateTempFileName(target.GetPath(wxPATH_GET_SEPARATOR) + "." +
                                                target.GetFullName() + ".");
    if (m_tempPath.empty()) {
        m_error = wxString::Format("Cannot write to folder '%s'.", target.GetPath());
        return;
    }
    m_file.reset(new wxFileOutputStream(m_tempPath));
    if (!m_file->IsOk()) {
        m_error = wxString::Format("Cannot open file '%s'.", m_tempPath);
        m_file.reset();
        wxRemoveFile(m_tempPath);
        return;
    }
    m_buffer.reset(new wxBufferedOutputStream(*m_file));
    m_ok = true;
}

AtomicBinaryFile::~AtomicBinaryFile()
{
    if (m_committed)
        return;
    m_buffer.reset();
    m_file.reset();
    if (!m_tempPath.empty() && wxFileExists(m_tempPath))
        wxRemoveFile(m_tempPath);
}

void AtomicBinaryFile::Write(const void* data, size_t size)
{
    if (!m_ok || size == 0)
        return;
    m_buffer->Write(data, size);
    if (m_buffer->LastWrite() != size)
        m_ok = false;
}

bool AtomicBinaryFile::Commit()
{
    if (!m_buffer) {
        if (m_error.empty())
            m_error = wxString::Format("Cannot write file '%s'.", m_path);
        return false;
    }
    bool written = m_ok;
    m_buffer->Sync();
    written = written && m_buffer->GetLastError() == wxSTREAM_NO_ERROR &&
              m_file->GetLastError() == wxSTREAM_NO_ERROR;
    m_buffer.reset();
    const bool closed = m_file->Close();
    m_file.reset();
    m_ok = false;
    if (!written || !closed) {
        m_error = wxString::Format("Cannot write file '%s'.", m_path);
        wxRemoveFile(m_tempPath);
        return false;
    }
    wxFileName(m_tempPath).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE |
                                          wxPOSIX_GROUP_READ | wxPOSIX_OTHERS_READ);
    if (!wxRenameFile(m_tempPath, m_path, true)) {
        m_error = wxString::Format("Cannot replace file '%s'.", m_path);
        wxRemoveFile(m_tempPath);
        return false;
    }
    m_committed = true;
    return true;
}
