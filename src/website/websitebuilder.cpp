/*
 * Runs the dialog that gathers the choices for a web-site export and starts it. Creation builds
 * the controls, the init event fills them, and each later change of folder or web root goes
 * through updatePage, which inspects the target and sets the note and the OK button. OK packs the
 * values into a request and calls the main window's export, with messages routed through a host
 * that puts them over the dialog. The `exporting` flag ties the handlers together: while it is
 * set, OK, Cancel and a vetoable close are refused. Only a written site lets OK close the dialog.
 */
#include "website/websitebuilder.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/myframe.h"
#include "app/tvl5.h"

namespace {

enum {
    ID_WEBSITEBUILDER = 10000,
    ID_WB_NOTE = 10001,
    ID_WB_TITLE = 10001,
    ID_WB_STYLE = 10002,
    ID_WB_TECHNOLOGY = 10004,
    ID_WB_DIRPICKER = 10005,
    ID_WB_REFERENCES = 10006,
    ID_WB_WEBROOT = 10007,
    ID_WB_SHOW = 10009,
};

// The main window's messages and questions, but shown over the dialog:
// a box parented to the main window could open behind it.
class DialogHost : public EngineHost {
public:
    // Neither pointer nor reference is owned; both must outlive this object. `frame` has to be the
    // host in use before this one is installed, or the forwarded calls would come straight back
    // here.
    DialogHost(wxWindow* dialog, EngineHost& frame) : m_dialog(dialog), m_frame(frame) {}
    void YieldToUser() override { m_frame.YieldToUser(); }
    void ShowMessage(const wxString& text) override
    {
        wxMessageBox(text, "Message", wxOK | wxCENTRE, m_dialog);
    }
    bool AskYesNo(const wxString& text) override
    {
        // Any answer other than Yes counts as No.
        return wxMessageBox(text, "Message", wxYES_NO | wxCENTRE, m_dialog) == wxYES;
    }
    void SetProgress(ProgressPanel panel, int value, int range) override
    {
        m_frame.SetProgress(panel, value, range);
    }
    void SetProgressText(ProgressPanel panel, const wxString& text) override
    {
        m_frame.SetProgressText(panel, text);
    }
    void SetStatusText(const wxString& text, int field) override
    {
        m_frame.SetStatusText(text, field);
    }
    void SetBusy(bool busy) override { m_frame.SetBusy(busy); }

private:
    wxWindow* m_dialog;
    EngineHost& m_frame;
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(WebsiteBuilder, wxDialog);

// Handlers that end with Skip() let the dialog's standard handling run as well; OK, Cancel and
// close use this to decide whether the dialog may end.
wxBEGIN_EVENT_TABLE(WebsiteBuilder, wxDialog)
    EVT_INIT_DIALOG(WebsiteBuilder::OnInitDialog)
    EVT_DIRPICKER_CHANGED(ID_WB_DIRPICKER, WebsiteBuilder::OnWbDirpickerctrlDirPickerChanged)
    EVT_TEXT(ID_WB_WEBROOT, WebsiteBuilder::OnWbTextctrl1TextUpdated)
    EVT_BUTTON(wxID_OK, WebsiteBuilder::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, WebsiteBuilder::OnCancelClick)
    EVT_CLOSE(WebsiteBuilder::OnCloseWindow)
wxEND_EVENT_TABLE()

WebsiteBuilder::WebsiteBuilder()
{
    // Two-step creation: the object has no window or controls until Create is called.
    Init();
}

WebsiteBuilder::WebsiteBuilder(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    // Init must come first, since it would otherwise wipe the control pointers that Create has
    // just set.
    Init();
    Create(parent, id, caption, pos, size, style);
}

WebsiteBuilder::~WebsiteBuilder() = default;

bool WebsiteBuilder::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size, long style)
{
    // Stops command events skipped by the handlers here from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    // The font is set before the controls are made, because children take their parent's font when
    // they are created.
    if (MyFrame* frame = wxGetApp().frame)
        SetFont(frame->GetFont());
    CreateControls();
    Centre();
    return true;
}

void WebsiteBuilder::Init()
{
    directoryPicker = nullptr;
    webRootText = nullptr;
    noteText = nullptr;
    siteTitleText = nullptr;
    technologyRadio = nullptr;
    referencesRadio = nullptr;
    showWebsiteCheck = nullptr;
    styleRadio = nullptr;
    okButton = nullptr;
    cancelButton = nullptr;
    replaceTarget = true;
}

void WebsiteBuilder::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* folderBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Website Directory"));
    top->Add(folderBox, 0, wxGROW | wxALL, 5);
    // The text-control style is what gives OnInitDialog a text box to focus. The change-dir style
    // also moves the program's working directory to the folder the user picks.
    directoryPicker = new wxDirPickerCtrl(
        folderBox->GetStaticBox(), ID_WB_DIRPICKER, wxEmptyString, _("Select a folder"),
        wxDefaultPosition, wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST | wxDIRP_CHANGE_DIR);
    folderBox->Add(directoryPicker, 0, wxGROW | wxALL, 5);

    auto* rootBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Web Root"));
    top->Add(rootBox, 1, wxGROW | wxALL, 5);
    webRootText = new wxTextCtrl(rootBox->GetStaticBox(), ID_WB_WEBROOT, "web");
    rootBox->Add(webRootText, 0, wxGROW | wxALL, 5);
    noteText = new wxTextCtrl(rootBox->GetStaticBox(), ID_WB_NOTE, wxEmptyString,
                              wxDefaultPosition, wxSize(-1, 60),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    rootBox->Add(noteText, 1, wxGROW | wxALL, 5);

    auto* titleBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Site Title"));
    top->Add(titleBox, 0, wxGROW | wxALL, 5);
    siteTitleText = new wxTextCtrl(titleBox->GetStaticBox(), ID_WB_TITLE, wxEmptyString);
    titleBox->Add(siteTitleText, 0, wxGROW | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxGROW | wxALL, 5);
    // With a single choice the selection is 0, the value the request uses for plain HTML.
    const wxString technologies[] = {_("&HTML5")};
    technologyRadio = new wxRadioBox(this, ID_WB_TECHNOLOGY, _("Website Technology"),
                                     wxDefaultPosition, wxDefaultSize, 1, technologies, 1,
                                     wxRA_SPECIFY_COLS);
    technologyRadio->SetSelection(0);
    row->Add(technologyRadio, 0, wxALIGN_TOP | wxALL, 5);
    const wxString answers[] = {_("&Yes"), _("&No")};
    referencesRadio = new wxRadioBox(this, ID_WB_REFERENCES, _("Text File References"),
                                     wxDefaultPosition, wxDefaultSize, 2, answers, 1,
                                     wxRA_SPECIFY_COLS);
    // Item 0 is Yes, so references are on by default; OnOkClick tests for this index, so the order
    // of the answers matters.
    referencesRadio->SetSelection(0);
    row->Add(referencesRadio, 0, wxALIGN_TOP | wxALL, 5);
    showWebsiteCheck = new wxCheckBox(this, ID_WB_SHOW, _("Show website"));
    showWebsiteCheck->SetValue(false);
    row->Add(showWebsiteCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    const wxString styles[] = {_("&Multiple"), _("&Other")};
    styleRadio = new wxRadioBox(this, ID_WB_STYLE, _("Style"), wxDefaultPosition, wxDefaultSize,
                                2, styles, 1, wxRA_SPECIFY_COLS);
    styleRadio->SetSelection(0);
    top->Add(styleRadio, 0, wxALIGN_LEFT | wxALL, 5);
    // The box is hidden but still read on OK, so its selection of 0 is what sends the
    // multiple-selection list style.
    styleRadio->Show(false);

    auto* buttons = new wxStdDialogButtonSizer;
    // The button sizer recognises its buttons by the standard ids and lays them out in Realize,
    // which must therefore follow both AddButton calls.
    okButton = new wxButton(this, wxID_OK, _("&OK"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(okButton);
    buttons->AddButton(cancelButton);
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
}

bool WebsiteBuilder::ShowToolTips()
{
    return true;
}

wxBitmap WebsiteBuilder::GetBitmapResource(const wxString& name)
{
    (void)name;
    return wxNullBitmap;
}

wxIcon WebsiteBuilder::GetIconResource(const wxString& name)
{
    (void)name;
    return wxNullIcon;
}

wxString WebsiteBuilder::TargetFolder() const
{
    // Folder /home/u and web root "web" give /home/u/web. The parts are joined as they stand,
    // without cleaning or checks.
    return directoryPicker->GetPath() + wxFileName::GetPathSeparator() + webRootText->GetValue();
}

void WebsiteBuilder::OnInitDialog(wxInitDialogEvent& event)
{
    if (wxTextCtrl* text = directoryPicker->GetTextCtrl()) {
        text->SetInsertionPoint(0);
        text->SetFocus();
        text->ShowPosition(0);
    }
    if (MyFrame* frame = wxGetApp().frame) {
        directoryPicker->SetInitialDirectory(frame->baseFolder);
        // The path is set before updatePage so that the first note and OK state describe the base
        // folder.
        directoryPicker->SetPath(frame->baseFolder);
    }
    updatePage();
    siteTitleText->SetValue("Sample website");
    event.Skip();
}

void WebsiteBuilder::OnWbDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event)
{
    updatePage();
    event.Skip();
}

void WebsiteBuilder::OnWbTextctrl1TextUpdated(wxCommandEvent& event)
{
    // Cleaning comes first so that the target inspected is the one named by the cleaned text.
    CheckTargetValidity();
    updatePage();
    event.Skip();
}

int WebsiteBuilder::CheckTargetValidity()
{
    const wxString typed = webRootText->GetValue();
    const wxString cleaned = CleanWebRoot(typed);
    if (cleaned != typed) {
        // Put back without a new text event; the caret stays where the
        // typing goes on.
        const long at = std::min<long>(webRootText->GetInsertionPoint(),
                                       static_cast<long>(cleaned.length()));
        webRootText->ChangeValue(cleaned);
        // An empty box differs from its cleaned form only when the cleaner supplies a text, and
        // the caret then goes to the end of it.
        webRootText->SetInsertionPoint(typed.empty() ? static_cast<long>(cleaned.length()) : at);
    }
    return 0;
}

void WebsiteBuilder::updatePage()
{
    // Init leaves the pointers null until CreateControls has made the controls, so an early call
    // does nothing.
    if (!directoryPicker || !webRootText)
        return;
    const wxString root = webRootText->GetValue();
    const WebsiteTarget target = InspectWebsiteTarget(directoryPicker->GetPath(), root);
    // ChangeValue sets the note without sending a text event.
    noteText->ChangeValue(WebsiteTargetNote(target, root));
    replaceTarget = target.state == WebsiteTargetState::EarlierSite;
    // A refresh during an export must not turn OK on again, however usable the target is.
    okButton->Enable(!exporting && WebsiteTargetUsable(target.state));
}

void WebsiteBuilder::OnOkClick(wxCommandEvent& event)
{
    MyFrame* frame = wxGetApp().frame;
    // A second OK while the export yields, or an export while a run holds
    // the scanner, is refused.
    if (exporting || !frame || frame->RunInProgress()) {
        wxBell();
        return;
    }
    WebsiteRequest request;
    request.folder = directoryPicker->GetPath();
    request.webRoot = webRootText->GetValue();
    request.title = siteTitleText->GetValue();
    // Frequencies follow the program's configuration; the dialog has no control for them.
    request.frequencies = GetAppCore().config.OccFreq;
    request.references = referencesRadio->GetSelection() == 0;
    request.listStyle = styleRadio->GetSelection();
    request.technology = technologyRadio->GetSelection();

    WebsiteExportEnd end;
    // This block ends the guard before updatePage runs. With `exporting` still true, updatePage
    // would leave OK disabled.
    wxString site;
    {
        // The destructor undoes the setup on every way out of the block, including an exception
        // from the export.
        struct Exporting {
            WebsiteBuilder& dialog;
            MyFrame& frame;
            EngineHost& previous;
            DialogHost host;
            // `previous` and `host` both take the frame's host before SetHost replaces it, so one
            // can restore it and the other can forward to it.
            Exporting(WebsiteBuilder& d, MyFrame& f)
                : dialog(d), frame(f), previous(f.Host()), host(&d, f.Host())
            {
                dialog.exporting = true;
                frame.runInProgress = true;
                frame.SetHost(&host);
                dialog.okButton->Disable();
                dialog.cancelButton->Disable();
            }
            ~Exporting()
            {
                // The old host goes back before the member `host` is destroyed, so the frame never
                // points at a dead one. OK is not enabled here, because that depends on the target
                // and is left to updatePage.
                frame.SetHost(&previous);
                frame.runInProgress = false;
                dialog.exporting = false;
                dialog.cancelButton->Enable();
            }
        } guard(*this, *frame);
        end = frame->ExportWebsite(request, site);
    }
    updatePage();
    // Returning without Skip() keeps the standard OK handling from closing the dialog.
    if (end != WebsiteExportEnd::Written)
        return; // the dialog stays open with its values
    if (showWebsiteCheck->GetValue()) {
        // The conversion makes a file URL and escapes characters such as spaces in the path.
        const wxString index = wxFileName::FileNameToURL(
            wxFileName(site + wxFileName::GetPathSeparator() + "index.html"));
        // When openWebPage is set it takes the place of the system browser.
        if (frame->openWebPage)
            frame->openWebPage(index);
        else
            wxLaunchDefaultBrowser(index);
    }
    // Hands the click to the standard OK handling, which ends the modal dialog.
    event.Skip();
}

void WebsiteBuilder::OnCancelClick(wxCommandEvent& event)
{
    // The export is still running further up the call stack and uses this dialog, so the click is
    // swallowed.
    if (exporting)
        return;
    event.Skip();
}

void WebsiteBuilder::OnCloseWindow(wxCloseEvent& event)
{
    // A close that cannot be vetoed goes through even during an export.
    if (exporting && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}
