/*
 * Builds a small dialog with a directory picker and OK and Cancel buttons, then unpacks an example
 * archive into the chosen directory. Create makes the window first and fills it through
 * CreateControls, so the handlers can rely on the control pointers. OnInitDialog runs when the
 * dialog is about to show and puts a starting directory into the picker; OnOkClick reads the
 * picker back and reports what could not be read or written.
 */
#include "app/copyexamples.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/myframe.h"
#include "app/tvl5.h"
#include "core/examples.h"

wxIMPLEMENT_DYNAMIC_CLASS(CopyExamples, wxDialog);

wxBEGIN_EVENT_TABLE(CopyExamples, wxDialog)
    EVT_INIT_DIALOG(CopyExamples::OnInitDialog)
    EVT_WINDOW_CREATE(CopyExamples::OnCreate)
    EVT_BUTTON(wxID_OK, CopyExamples::OnOkClick)
wxEND_EVENT_TABLE()

CopyExamples::CopyExamples()
{
    Init();
}

CopyExamples::CopyExamples(wxWindow* parent, wxWindowID id, const wxString& caption,
                           const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    // Goes straight on to Create, so this constructor yields a finished dialog; after the default
    // one the caller has to call Create itself.
    Create(parent, id, caption, pos, size, style);
}

void CopyExamples::Init()
{
    dirPicker = nullptr;
    okButton = nullptr;
    cancelButton = nullptr;
}

bool CopyExamples::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos, const wxSize& size, long style)
{
    // Command events from the controls stop at this dialog instead of travelling on to its parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    // Fits the dialog to its contents and makes that its smallest size, which is possible only
    // once CreateControls has set the sizer.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CopyExamples::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Copy examples to the following directory")),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    dirPicker = new wxDirPickerCtrl(this, 10002, wxEmptyString, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    top->Add(dirPicker, 0, wxGROW | wxALL, 5);
    top->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    okButton = new wxButton(this, wxID_OK, _("&OK"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(okButton);
    buttons->AddButton(cancelButton);
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void CopyExamples::OnCreate(wxWindowCreateEvent& event)
{
    // Creation events of child controls travel up to here too, so the window is compared first.
    if (event.GetWindow() == this && wxGetApp().frame)
        SetFont(wxGetApp().frame->GetFont());
    event.Skip();
}

void CopyExamples::OnInitDialog(wxInitDialogEvent& event)
{
    okButton->SetFocus();
    wxString dir = Tvl5AppCore::DefaultProjectsDir();
    // Get(false) does not create a configuration; without one, dir keeps the default set above.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Read("/options/ProjectsDir", &dir, Tvl5AppCore::DefaultProjectsDir());
    // The picker is made with wxDIRP_DIR_MUST_EXIST, so a missing directory is created before it
    // is shown.
    if (!wxDirExists(dir))
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
    dirPicker->SetPath(dir);
    const float zoom = wxGetApp().frame ? wxGetApp().frame->zoomFactor : 1.0f;
    // Only the width follows the zoom: 400 pixels at a factor of 1.5 become 600.
    SetSize(static_cast<int>(GetSize().GetWidth() * zoom), GetSize().GetHeight());
    event.Skip();
}

void CopyExamples::OnOkClick(wxCommandEvent& event)
{
    wxBusyCursor busy;
    const wxString archive = Tvl5AppCore::ResourcesDir() + "/examples5.zip";
    if (!wxFileExists(archive)) {
        wxMessageBox("No examples exist at " + archive, "Message", wxOK | wxCENTRE, this);
        // Leaving without Skip keeps the toolkit's own OK handling from running, so the dialog
        // stays open.
        return;
    }
    wxArrayString failed;
    if (!UnpackExamples(archive, dirPicker->GetPath(), &failed)) {
        wxMessageBox("failed to read " + archive, "Message", wxOK | wxCENTRE, this);
    } else {
        // Unpacking can succeed as a whole while single files fail; each of those gets its own
        // message.
        for (const wxString& f : failed)
            wxMessageBox("failed to write " + f, "Message", wxOK | wxCENTRE, this);
    }
    event.Skip();
}
