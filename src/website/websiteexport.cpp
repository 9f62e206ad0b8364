// The web-site builder's OK: the target checked, the site written aside
// and moved into place whole.
//
// Tools > Build Website (MyFrame::OnMakewebsiteClick) reruns the line
// concordance and opens the builder dialog; its OK calls ExportWebsite,
// which checks the web root and the target folder by the rules of
// websitetarget.cpp (one plain folder name; only a folder holding the
// marker file of an earlier site is ever replaced, after a question),
// writes the site into a hidden folder beside the target and moves it into
// place whole. The writer (websitewriter.cpp,
// DoConcordanceXmlSaveHtmlWebSite) reads the result only through
// SiteConcordance (siteconcordance.cpp), which reads a run's compact form
// directly (no nodes are made) or the document's nodes, so a change in how
// results are held is made there. Its text pages go through
// WalkProcessedTexts (references on) or the scanner's own line reader
// (references off).
#include "core/myframecore.h"
#include "website/websitetarget.h"

#include <wx/translation.h>

WebsiteExportEnd MyFrameCore::ExportWebsite(const WebsiteRequest& request, wxString& sitePath)
{
    const WebsiteTarget target = InspectWebsiteTarget(request.folder, request.webRoot);
    sitePath = target.path;
    const wxString pleaseDelete = "please delete the website " + target.path;
    switch (target.state) {
    case WebsiteTargetState::BadRoot:
        Message(target.problem);
        return WebsiteExportEnd::Refused;
    case WebsiteTargetState::NoFolder:
        Message(wxString::Format(_("The website directory %s does not exist."), request.folder));
        return WebsiteExportEnd::Refused;
    case WebsiteTargetState::OtherContents:
        Message(pleaseDelete + "\n" +
                _("It holds files that are not a website made by this program; they are not "
                  "removed."));
        return WebsiteExportEnd::Refused;
    case WebsiteTargetState::Unreadable:
        Message(pleaseDelete + "\n" + _("Some of its entries cannot be read."));
        return WebsiteExportEnd::Refused;
    case WebsiteTargetState::EarlierSite:
        if (!Host().AskYesNo(wxString::Format(
                _("The folder %s holds a website made earlier. Its whole content is replaced by "
                  "the new site: every file in it is deleted, also files added to it since. "
                  "Replace it?"),
                target.path)))
            return WebsiteExportEnd::Refused;
        break;
    case WebsiteTargetState::Missing:
    case WebsiteTargetState::EmptyFolder:
        break;
    }

    const wxString staging = MakeWebsiteStagingFolder(target.path);
    if (staging.empty()) {
        Message(wxString::Format(_("A folder for the new website cannot be made in %s."),
                                 request.folder));
        return WebsiteExportEnd::Failed;
    }
    wxString message;
    const bool written =
        DoConcordanceXmlSaveHtmlWebSite(resultDocument, request.frequencies, staging, 0,
                                        request.title, request.listStyle, request.technology,
                                        request.references, message);
    if (!written) {
        RemoveFolderTree(staging);
        Message(_("The website was not written.") + (message.empty() ? wxString() : "\n" + message));
        return WebsiteExportEnd::Failed;
    }
    // The target may have changed while the site was written.
    const WebsiteTargetState now = InspectWebsiteTarget(request.folder, request.webRoot).state;
    wxString error;
    if (now != target.state || !PublishWebsite(staging, target.path, now, error)) {
        RemoveFolderTree(staging);
        Message(_("The website was not written.") + "\n" +
                (error.empty() ? pleaseDelete : error));
        return WebsiteExportEnd::Failed;
    }
    if (!error.empty())
        Message(error);
    if (!message.empty())
        Message(message);
    return WebsiteExportEnd::Written;
}
