// Unpacking the example projects that ship in the resources directory.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// At first start: unpacks "examples5.zip" into the projects directory when
// that directory does not exist yet. Reports nothing.
void CopyExamplesAtFirstStart();

// Unpacks the archive into `targetDir`, replacing files of the same names.
// Entries whose names would land outside `targetDir` are skipped. Returns
// false when the archive cannot be read; the paths that could not be
// written are appended to `failedFiles`.
bool UnpackExamples(const wxString& archive, const wxString& targetDir,
                    wxArrayString* failedFiles);
