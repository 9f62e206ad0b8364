// Types the main window's state needs for web-site export.
// Included by core/myframecore.h before the class.
#pragma once

#include <wx/string.h>

// What the web-site builder asks the export for.
struct WebsiteRequest {
    // The chosen folder and the web root: the site goes into the folder's
    // child of that name.
    wxString folder;
    wxString webRoot;
    wxString title;
    // Headings show each headword's frequency before it.
    bool frequencies = false;
    // Text pages carry each line's reference values.
    bool references = true;
    // 0: the headwords form a multiple-selection list.
    int listStyle = 0;
    // 0: plain HTML pages (the only kind there is).
    int technology = 0;
};

// How an export ended.
enum class WebsiteExportEnd {
    Written, // the site stands in the target folder
    Refused, // nothing was changed (the target is not usable, or the user said No)
    Failed,  // the site could not be written; an earlier site there is kept
};
