// The free helper of the statistics writers; the writers themselves are
// operations of the main window (wordstats/myframe_wordstats.inc).
#pragma once

#include <wx/string.h>

// Wraps a text file into an HTML page (a pre element, the text unchanged)
// declaring the charset given. False, leaving no file, when the text cannot
// be read or the page cannot be written whole.
bool TextFile2HtmlFile(const wxString& textPath, const wxString& htmlPath,
                       const wxString& charset);
