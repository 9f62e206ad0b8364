/*
 * Unpacks a zip archive of example projects entry by entry, passing each entry's name through
 * SafeTarget before anything is created on disk. The first-start function only picks the archive
 * and the folder, then hands both to UnpackExamples and ignores its result.
 */
#include "core/examples.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

#include "core/tvl5core.h"

namespace {

// The entry's path below `targetDir`, or empty when the name is absolute or
// climbs out of the folder.
wxString SafeTarget(const wxString& targetDir, const wxString& entryName)
{
    wxFileName rel(entryName);
    // IsAbsolute follows the platform's own path rules, so a leading slash or backslash is tested
    // separately.
    if (rel.IsAbsolute() || entryName.StartsWith("/") || entryName.StartsWith("\\"))
        return wxString();
    // A ".." anywhere rejects the name, even in "a/../b", which would stay inside the folder.
    for (const wxString& part : rel.GetDirs())
        if (part == ".." )
            return wxString();
    if (rel.GetFullName() == "..")
        return wxString();
    return targetDir + wxFileName::GetPathSeparator() + entryName;
}

} // namespace

// True means that the archive opened; a file that could not be written shows up only in
// `failedFiles`, which may be null, and the loop goes on with the next entry.
bool UnpackExamples(const wxString& archive, const wxString& targetDir,
                    wxArrayString* failedFiles)
{
    wxFFileInputStream in(archive, "rb");
    if (!in.IsOk())
        return false;
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> entry;
    // GetNextEntry hands over ownership of the entry, and null ends the loop.
    while (entry.reset(zip.GetNextEntry()), entry) {
        const wxString target = SafeTarget(targetDir, entry->GetName());
        if (target.empty())
            continue;
        if (entry->IsDir()) {
            wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            continue;
        }
        // The folder may have no entry of its own in the archive, so each file makes its parents.
        wxFileName::Mkdir(wxFileName(target).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFileOutputStream out(target, "wb");
        if (!out.IsOk()) {
            if (failedFiles)
                failedFiles->Add(target);
            continue;
        }
        out.Write(zip);
        // Closing flushes buffered bytes, so a write can still fail here.
        if (!out.Close() && failedFiles)
            failedFiles->Add(target);
    }
    return true;
}

void CopyExamplesAtFirstStart()
{
    const wxString archive = Tvl5AppCore::ResourcesDir() + "/examples5.zip";
    if (!wxFileName::Exists(archive))
        return;
    wxString dir;
    if (wxConfigBase* cfg = wxConfigBase::Get())
        cfg->Read("/options/ProjectsDir", &dir, Tvl5AppCore::DefaultProjectsDir());
    else
        dir = Tvl5AppCore::DefaultProjectsDir();
    if (wxFileName::DirExists(dir))
        return;
    // Only the last level is created: with a missing parent nothing is unpacked. Once the folder
    // exists, later starts return at the test above.
    if (!wxFileName::Mkdir(dir, wxS_DIR_DEFAULT))
        return;
    UnpackExamples(archive, dir, nullptr);
}
