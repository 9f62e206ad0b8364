// The web root, the target folder and moving a finished site into place.
#include "website/websitetarget.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

// Decides whether a website may be placed at a folder and swaps the finished site in.
// InspectWebsiteTarget sorts what lies at the target into a WebsiteTargetState, and that state
// drives the note, the usable test and the branch PublishWebsite takes. The site is first written
// into a staging folder made beside the target, then renamed over it, so a half-written site does
// not stand under the target's name. Callers inspect first, stage, write, inspect again and
// publish with the fresh state; the marker file named here is what separates an earlier site from
// foreign files.
const char kWebsiteMarkerName[] = ".tarnvell-site";

// One missing symbol is enough to prepend both, so "#L" becomes "~##L"; readers that look a symbol
// up by its first place still find the pair in front.
wxString SiteReferenceCodes(const wxString& codes)
{
    if (codes.Find('~') != wxNOT_FOUND && codes.Find('#') != wxNOT_FOUND)
        return codes;
    return "~#" + codes;
}

// The dot is tested before blanks go, and only one is dropped: ". web" gives "web", but " .web"
// and "..web" both give ".web", which WebRootProblem then refuses.
wxString CleanWebRoot(const wxString& typed)
{
    wxString root = typed;
    if (root.StartsWith("."))
        root.erase(0, 1);
    root.Replace(" ", wxEmptyString);
    if (root.empty())
        root = "web";
    return root;
}

wxString WebRootProblem(const wxString& root)
{
    if (root.empty())
        return _("The web root is empty.");
    if (root == "." || root == "..")
        return _("The web root cannot be \".\" or \"..\".");
    if (root.StartsWith("."))
        return _("The web root cannot begin with a dot.");
    for (wxUniChar c : root) {
        const uint32_t v = c.GetValue();
        if (c == '/' || c == '\\')
            return _("The web root is one folder name: it cannot hold \"/\" or \"\\\".");
        if (v < 32 || v == 127)
            return _("The web root cannot hold control characters.");
    }
    return wxString();
}

namespace {

bool IsLink(const wxString& path)
{
    // The test looks at the link itself, so a link whose target is gone still counts.
    return wxFileName::Exists(path, wxFILE_EXISTS_SYMLINK);
}

// Counts what cannot be read under a folder: folders that do not open and
// files whose size cannot be read.
class UnreadableCounter : public wxDirTraverser {
public:
    int unreadable = 0;
    wxDirTraverseResult OnFile(const wxString& file) override
    {
        // Links are skipped because the size asked for would be that of their target, which may
        // not exist.
        if (!IsLink(file) && wxFileName::GetSize(file) == wxInvalidSize)
            ++unreadable;
        return wxDIR_CONTINUE;
    }
    wxDirTraverseResult OnDir(const wxString& dir) override
    {
        // A link to a folder is an entry of its own; its target is not
        // part of the site.
        return IsLink(dir) ? wxDIR_IGNORE : wxDIR_CONTINUE;
    }
    wxDirTraverseResult OnOpenError(const wxString&) override
    {
        ++unreadable;
        return wxDIR_IGNORE;
    }
};

} // namespace

// The checks run from cheap to deep and the first that applies decides; path is filled in even for
// a refused root, as callers use it in messages.
WebsiteTarget InspectWebsiteTarget(const wxString& folder, const wxString& webRoot)
{
    WebsiteTarget t;
    t.path = folder + wxFileName::GetPathSeparator() + webRoot;
    t.problem = WebRootProblem(webRoot);
    if (!t.problem.empty()) {
        t.state = WebsiteTargetState::BadRoot;
        return t;
    }
    if (folder.empty() || !wxFileName::DirExists(folder)) {
        t.state = WebsiteTargetState::NoFolder;
        return t;
    }
    wxLogNull quiet;
    // The link test must come first: DirExists follows links, so a link to a folder would
    // otherwise pass as a folder of its own.
    if (IsLink(t.path) || (wxFileName::Exists(t.path) && !wxFileName::DirExists(t.path))) {
        t.state = WebsiteTargetState::OtherContents;
        return t;
    }
    if (!wxFileName::DirExists(t.path)) {
        t.state = WebsiteTargetState::Missing;
        return t;
    }
    wxDir dir(t.path);
    if (!dir.IsOpened()) {
        t.state = WebsiteTargetState::Unreadable;
        return t;
    }
    wxString first;
    // Hidden entries must count, or a folder holding just dot files would be taken for empty.
    if (!dir.GetFirst(&first, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN)) {
        t.state = WebsiteTargetState::EmptyFolder;
        return t;
    }
    const wxString marker = t.path + wxFileName::GetPathSeparator() + kWebsiteMarkerName;
    if (IsLink(marker) || !wxFileName::FileExists(marker)) {
        t.state = WebsiteTargetState::OtherContents;
        return t;
    }
    // Reached only with the marker present, so the whole tree is walked just for folders that
    // might be replaced.
    UnreadableCounter counter;
    dir.Traverse(counter, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    t.state = counter.unreadable > 0 ? WebsiteTargetState::Unreadable
                                     : WebsiteTargetState::EarlierSite;
    return t;
}

wxString WebsiteTargetNote(const WebsiteTarget& target, const wxString& webRoot)
{
    const wxString subdirectory = _("This subdirectory") + " '" + webRoot + "', ";
    switch (target.state) {
    case WebsiteTargetState::BadRoot:
        return target.problem;
    case WebsiteTargetState::NoFolder:
        return _("The website directory does not exist.");
    case WebsiteTargetState::Missing:
    case WebsiteTargetState::EmptyFolder:
        return wxString();
    case WebsiteTargetState::EarlierSite:
        return subdirectory + _("and its contents will be deleted");
    case WebsiteTargetState::OtherContents:
        return subdirectory +
               _("holds files that are not a website made by this program; choose another web "
                 "root or remove it");
    case WebsiteTargetState::Unreadable:
        return subdirectory + _("contains invisible entries");
    }
    return wxString();
}

bool WebsiteTargetUsable(WebsiteTargetState state)
{
    return state == WebsiteTargetState::Missing || state == WebsiteTargetState::EmptyFolder ||
           state == WebsiteTargetState::EarlierSite;
}

namespace {

// A name beside `target` that nothing uses yet: "." + its name + tag + n.
wxString FreeSibling(const wxString& target, const wxString& tag)
{
    const wxFileName fn(target);
    const wxString base = fn.GetPath() + wxFileName::GetPathSeparator() + "." + fn.GetFullName() +
                          tag;
    for (int n = 1; n < 10000; ++n) {
        const wxString candidate = wxString::Format("%s%d", base, n);
        if (!wxFileName::Exists(candidate, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
            return candidate;
    }
    return wxString();
}

} // namespace

wxString MakeWebsiteStagingFolder(const wxString& target)
{
    wxLogNull quiet;
    // Another process can take the name between the search and Mkdir; a failed Mkdir therefore
    // searches again, up to 20 times.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const wxString candidate = FreeSibling(target, ".new-");
        if (candidate.empty())
            break;
        if (wxFileName::Mkdir(candidate, 0777))
            return candidate;
    }
    return wxString();
}

bool RemoveFolderTree(const wxString& folder)
{
    wxLogNull quiet;
    // A link is removed as an entry, before anything could descend into the folder it points to.
    if (IsLink(folder))
        return wxRemoveFile(folder);
    if (!wxFileName::DirExists(folder))
        return true;
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    // Success is judged by what is left on disk, not by Rmdir's result; a folder that was already
    // absent also counts as removed.
    return !wxFileName::Exists(folder, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

// `state` must come from an inspection made just before, since it alone chooses whether the target
// is moved aside. A true result can still carry text in `error`.
bool PublishWebsite(const wxString& staging, const wxString& target, WebsiteTargetState state,
                    wxString& error)
{
    wxLogNull quiet;
    error.clear();
    const wxString cannotMove = wxString::Format(_("The website could not be moved to %s."), target);
    if (state == WebsiteTargetState::EarlierSite) {
        const wxString aside = FreeSibling(target, ".old-");
        if (aside.empty() || wxRename(target, aside) != 0) {
            error = wxString::Format(_("The earlier website %s could not be moved aside."), target);
            return false;
        }
        if (wxRename(staging, target) != 0) {
            // Puts the earlier site back under its own name, so a failed move does not leave the
            // target missing.
            wxRename(aside, target);
            error = cannotMove;
            return false;
        }
        // The new site is already in place here, so a leftover old folder is reported with its
        // path but does not fail the call.
        if (!RemoveFolderTree(aside))
            error = wxString::Format(_("website not removed") + ": %s", aside);
        return true;
    }
    // A rename replaces an empty folder; one that is no longer empty stays.
    if (wxRename(staging, target) != 0) {
        error = cannotMove;
        return false;
    }
    return true;
}
