/*
 * Asks the given site for a short version text, accepts it only when it passes as a version
 * number, and words the comparison with the running version for the user. The site and the running
 * version are passed in by the caller; the check does not look them up itself. versionCompare
 * walks both strings together through Part, which moves the index it is handed. Nothing is kept
 * between calls.
 */
#include "core/updatecheck.h"

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "scanner/fetch.h"

namespace {

const char* const kDefaultSite = "https://www.tarnvell.org";
// A version number is a few bytes; anything much longer is not one.
constexpr size_t kMaxAnswerBytes = 256;

// The number of the part starting at `i`, read up to the first non-digit
// (saturating, never overflowing); `i` is left on the "." that ends the part
// or at the end.
int64_t Part(const wxString& s, size_t& i)
{
    int64_t x = 0;
    // Below this limit x * 10 + 9 still fits in 64 bits; above it further digits are stepped over
    // without being added.
    const int64_t limit = INT64_MAX / 10 - 10;
    while (i < s.length() && s[i] >= '0' && s[i] <= '9') {
        if (x < limit)
            x = x * 10 + (s[i] - '0');
        ++i;
    }
    while (i < s.length() && s[i] != '.')
        ++i;
    return x;
}

bool IsVersionNumber(const wxString& s)
{
    if (s.empty() || s.length() > 64)
        return false;
    for (wxUniChar c : s) {
        if (!((c >= '0' && c <= '9') || c == '.'))
            return false;
    }
    return true;
}

} // namespace

int32_t versionCompare(wxString a, wxString b)
{
    // "5.1" against "5.1.0": 5 and 1 match, then Part finds nothing left in the shorter string and
    // gives 0, which equals the last part, so the result is 0.
    size_t i = 0, j = 0;
    for (;;) {
        if (i >= a.length() && j >= b.length())
            return 0;
        const int64_t x = Part(a, i);
        const int64_t y = Part(b, j);
        if (x > y)
            return 1;
        if (x < y)
            return -1;
        // Steps over the dot; an index may run past the end, which Part and the end test both
        // allow for.
        ++i;
        ++j;
    }
}

wxString RunningVersion()
{
    return wxString("5") + "." + "1" + "." + "0";
}

wxString WebSiteAddress()
{
    wxString site = kDefaultSite;
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Read("/web/Site", &site, kDefaultSite);
    site.Trim(true).Trim(false);
    // Callers append paths that begin with "/", so a trailing slash would be doubled.
    while (site.EndsWith("/"))
        site.RemoveLast();
    return site;
}

UpdateCheckResult CheckForUpdates(const wxString& site, const wxString& running)
{
    UpdateCheckResult r;
    FetchOptions options;
    options.maxBytes = kMaxAnswerBytes;
    const FetchResult answer = FetchUrl(site + "/tvl/version.txt", options);
    if (!answer.ok) {
        wxLogError("Request failed: %s", answer.error);
        r.message = wxString::Format(_("The check for updates failed: %s"), answer.error);
        return r;
    }
    wxString latest = wxString::FromUTF8(answer.body.data(), answer.body.size());
    // IsVersionNumber refuses white space, so a line break after the number has to go first.
    latest.Trim(true);
    if (!IsVersionNumber(latest)) {
        r.message = _("The update server did not answer with a version number.");
        return r;
    }
    // Set before the comparison: ok tells that a usable answer came, not which version is newer.
    r.ok = true;
    const int32_t c = versionCompare(running, latest);
    if (c < 0)
        r.message = _("You are using version ") + running + "\n" + _("A new release, version ") +
                    latest + _(" is available") + "\n" + _("from the website") + "\n" + site +
                    "/tvl" + "\n";
    else if (c > 0)
        r.message = _("You are using version ") + running + "\n" + _("This is an unreleased version.");
    else
        r.message = _("You are using the latest version ") + running;
    return r;
}
