// The check for a newer release: the version comparison and the message
// shown to the user. The answer of the update server is untrusted: it is
// read through the fetching layer with a small size cap and shown only when
// it is a version number (digits and dots).
#pragma once

#include <wx/string.h>
#include <cstdint>

// -1 when a is older than b, 0 when equal, 1 when newer. Parts between dots
// compare as numbers, a missing part counts as 0 (5.1 equals 5.1.0); a part
// is read up to its first non-digit.
int32_t versionCompare(wxString a, wxString b);

// The program's own version, as the update check compares it.
wxString RunningVersion();

// The maker's site: the setting "/web/Site" (a group of its own, apart from
// the options), with the program's default.
wxString WebSiteAddress();

struct UpdateCheckResult {
    bool ok = false;     // an answer came and was a version number
    wxString message;    // what the user is shown (also on failure)
};

// Asks `site` + "/tvl/version.txt" for the latest version and builds the
// message for `running`.
UpdateCheckResult CheckForUpdates(const wxString& site, const wxString& running);
