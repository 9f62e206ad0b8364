// Where a web site goes: the rules for the web root, what lies at the
// target folder, and moving a finished site into place.
//
// A site lives in a direct child of the chosen folder named by the web
// root. Only a folder that holds the marker file a site of this program
// leaves is ever removed; anything else at the target is left to the user.
#pragma once

#include <wx/string.h>

// Name of the marker file in the root of every site the writer makes.
extern const char kWebsiteMarkerName[];

// The reference pattern a site's line concordance is run with: the site's
// links need the text's number ("~") and the line ("#") first, so they are
// put in front of `codes` unless it holds both. The export runs with this
// copy; the reference-codes setting itself stays as the user left it.
wxString SiteReferenceCodes(const wxString& codes);

// The web-root box's own cleaning at every change: one leading dot dropped,
// every blank removed, and "web" for an empty result.
wxString CleanWebRoot(const wxString& typed);

// Why a web root cannot name the site's folder, or empty when it can: it
// must be one plain folder name, without "/" or "\", not "." or "..", not
// beginning with a dot, without control characters.
wxString WebRootProblem(const wxString& root);

// What lies at the target folder.
enum class WebsiteTargetState {
    BadRoot,       // the web root is refused (WebsiteTarget::problem says why)
    NoFolder,      // the chosen folder does not exist
    Missing,       // nothing there: the site folder is made
    EmptyFolder,   // an empty folder: the site takes its place
    EarlierSite,   // a site of this program: replaced after a question
    OtherContents, // anything else (files, a link, not a folder): never removed
    Unreadable,    // a site of this program with entries that cannot be read
};

struct WebsiteTarget {
    WebsiteTargetState state = WebsiteTargetState::BadRoot;
    // The chosen folder, the path separator and the web root.
    wxString path;
    wxString problem;
};

WebsiteTarget InspectWebsiteTarget(const wxString& folder, const wxString& webRoot);

// The note the builder shows under the web root for a target; empty when
// there is nothing to say.
wxString WebsiteTargetNote(const WebsiteTarget& target, const wxString& webRoot);
// Whether OK may go ahead with such a target.
bool WebsiteTargetUsable(WebsiteTargetState state);

// A fresh hidden folder beside the target to write a site into; empty when
// none could be made.
wxString MakeWebsiteStagingFolder(const wxString& target);
// Puts the finished site of `staging` at `target`. An earlier site there is
// moved aside first and removed once the new one is in place; an empty
// folder is replaced. On failure what stood at the target stays (or is put
// back) and `error` says what went wrong.
bool PublishWebsite(const wxString& staging, const wxString& target, WebsiteTargetState state,
                    wxString& error);
// Removes a folder and everything in it (links are removed, not followed).
bool RemoveFolderTree(const wxString& folder);
