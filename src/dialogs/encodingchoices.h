// The encoding dialog's model without its window: the encodings it offers
// and the preview of a file read in one of them.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>

// The encodings a text can be given: every row of the encoding table whose
// description (from `descriptions`, parallel to the table) does not begin
// with "unknown" or "default" in any letter case; names and descriptions in
// table order.
void EncodingChoices(const wxArrayString& descriptions, wxArrayString& names,
                     wxArrayString& shownDescriptions);

// The first `count` lines of the file at `path` as the scanner reads it in
// `encodingName` (a byte-order mark decides first); line ends LF, CR or
// CR LF, not part of the lines. Fewer lines when the file is shorter; none
// when it cannot be opened.
wxArrayString PreviewLines(const wxString& path, const wxString& encodingName, int count);
