// The Help menu: the help book, the maker's web site, the update check and
// the About box.
#include "app/myframe.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/notebook.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "app/tvl5.h"
#include "app/wxcompat.h"
#include "core/updatecheck.h"

namespace {

// Null when the application holds no help controller, so each caller tests the result first.
// Otherwise the window asking for help becomes the controller's parent before use.
wxHtmlHelpController* Help(wxWindow* parent)
{
    wxHtmlHelpController* help = wxGetApp().helpController;
    if (help)
        help->SetParentWindow(parent);
    return help;
}

// The notebook of the help window, whose pages are contents, index and
// search, in that order.
wxNotebook* HelpNotebook(wxWindow* w)
{
    if (!w)
        return nullptr;
    // A depth-first walk that includes the window itself: the first notebook met wins, and a null
    // window or a tree without one gives null.
    if (auto* nb = dynamic_cast<wxNotebook*>(w))
        return nb;
    for (wxWindow* child : w->GetChildren()) {
        if (wxNotebook* nb = HelpNotebook(child))
            return nb;
    }
    return nullptr;
}

} // namespace

void MyFrame::OnHelpContentsClick(wxCommandEvent&)
{
    if (wxHtmlHelpController* help = Help(this))
        help->DisplayContents();
}

void MyFrame::OnHelpSearchClick(wxCommandEvent&)
{
    // The toolkit's keyword search refuses an empty keyword; the help window
    // opens on its search page instead, ready for one.
    wxHtmlHelpController* help = Help(this);
    if (!help)
        return;
    // The help window must be open before its notebook can be looked up.
    help->DisplayContents();
    if (wxNotebook* nb = HelpNotebook(help->GetHelpWindow())) {
        // Pages count from 0, so three or more pages select index 2. With two pages the last,
        // index 1, is taken, and with none nothing is selected.
        if (nb->GetPageCount() > 2)
            nb->SetSelection(2);
        else if (nb->GetPageCount() > 0)
            nb->SetSelection(nb->GetPageCount() - 1);
    }
}

void MyFrame::OnHelpCopyrightClick(wxCommandEvent&)
{
    if (wxHtmlHelpController* help = Help(this))
        help->DisplaySection("TVL Copyright and Legals");
}

void MyFrame::OnHelpWebSiteClick(wxCommandEvent& event)
{
    const wxString site = WebSiteAddress();
    // The openWebPage hook, when set, replaces the launch of the default browser.
    if (openWebPage)
        openWebPage(site);
    else
        wxLaunchDefaultBrowser(site);
    event.Skip();
}

void MyFrame::OnHelpUpdatesMENUITEMClick(wxCommandEvent& event)
{
    // The busy pointer lasts as long as this object, up to the end of the handler. The check hands
    // back its result directly, so the handler waits for it.
    wxBusyCursor busy;
    const UpdateCheckResult r = CheckForUpdates(WebSiteAddress(), RunningVersion());
    ShowMessage(r.message);
    event.Skip();
}

wxString MyFrame::AboutText()
{
    wxString text;
    text << wxGetApp().GetAppDisplayName() << " " << "5" << "." << "1" << "." << "0" << "-"
         << "54" << "(linux-x86_64)";
    text << "\n" << __DATE__ << " " << __TIME__ << "\n";
    // "wxWidgets 3.2.2": the numbers after the name.
    const wxString toolkit = wxcompat::ToolkitVersion().AfterLast(' ');
    // Padding keeps parts[2] valid for the Format call below: "3.2" splits into two parts and is
    // shown as 3.2.0, while "3.2.2" needs no padding.
    wxArrayString parts = wxSplit(toolkit, '.');
    while (parts.size() < 3)
        parts.Add("0");
    text << wxString::Format(_("Developed using wxWidgets %s.%s.%s"), parts[0], parts[1], parts[2])
         << " " << "https://www.wxwidgets.org";
    text << _("\n\nCurrent Operating System Description\n ") << wxGetOsDescription();
    wxLocale* locale = wxGetApp().locale;
    // The application's locale may be null, which leaves the language name empty. The other two
    // names come from the system language, not from that locale.
    text << wxString::Format(_("\n Language: %s\n System locale name: %s\n Canonical locale name: %s\n"),
                             locale ? locale->GetName() : wxString(),
                             wxLocale::GetLanguageName(wxLocale::GetSystemLanguage()),
                             wxLocale::GetLanguageCanonicalName(wxLocale::GetSystemLanguage()));
    text << "\n";
    text << "ExecutablePath: " << wxStandardPaths::Get().GetExecutablePath() << "\n";
    text << "Options Location: "
         << wxFileConfig::GetLocalFileName("tarnvell") << "\n";
    text << "\nTVL5ProjectsDir: " << wxGetApp().projectsDir << "\n";
    return text;
}

void MyFrame::OnHelpAboutClick(wxCommandEvent& event)
{
    wxMessageBox(AboutText(), "About " + wxGetApp().GetAppDisplayName(),
                 wxOK | wxICON_INFORMATION, this);
    event.Skip();
}
