// Tools > Build Website: the line concordance run again (or made, the first
// time) and the web-site builder shown over it.
#include "app/myframe.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "website/websitebuilder.h"
#include "website/websitetarget.h"

namespace {

bool IsLineConcordance(const wxXmlDocument* document)
{
    return document && document->GetRoot() && document->GetRoot()->GetName() == "LineConcordance";
}

} // namespace

void MyFrame::OnMakewebsiteClick(wxCommandEvent& event)
{
    // A run yielding to the event loop has the scanner the export needs.
    if (runInProgress) {
        wxBell();
        return;
    }
    // The site's links need the text's number and the line of each
    // citation: the run takes them in front of the reference codes, in a
    // copy of its own; the box and the setting stay as they are.
    struct SiteRun {
        MyFrame& f;
        ~SiteRun() { f.runReferenceCodes.clear(); }
    } siteRun{*this};
    auto referenceCodesForSite = [this] {
        runReferenceCodes = SiteReferenceCodes(referenceCodesText->GetValue());
    };
    if (resultDocument && resultDocument->GetRoot()) {
        if (!IsLineConcordance(resultDocument)) {
            ShowMessage("Only Line Concordances are allowed for a website");
            return;
        }
        referenceCodesForSite();
        DoOnLine();
    } else {
        ShowMessage(_("A Line concordance is needed before a web site can be generated"));
        resultsNotebook->SetSelection(0);
        concordanceRadio->SetValue(true);
        indexRadio->SetValue(false);
        concordanceKeyWordsRadio->SetValue(true);
        keyKindCombo->SetStringSelection(_("Keys"));
        exactCheck->SetValue(false);
        referenceCodesForSite();
        DoOnLine();
    }
    // The run may have made an index instead, if the choice changed since
    // the last one.
    if (!IsLineConcordance(resultDocument)) {
        ShowMessage("Only Line Concordances are allowed for a website");
        return;
    }
    WebsiteBuilder dialog(this, 10000, _("Website Builder"), wxDefaultPosition, wxSize(500, 500),
                          wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                              wxSIMPLE_BORDER);
    dialog.ShowModal();
    event.Skip();
}
