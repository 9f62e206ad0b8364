// The main window's roads into the settings dialogs: Tools > Options and the
// Concordance tab's "Filtered References" button. Both dialogs write into
// the window's state themselves.
#include "app/myframe.h"

#include "dialogs/optionsdialog.h"
#include "dialogs/referencesdialog.h"

void MyFrame::OnToolsOptionsClick(wxCommandEvent&)
{
    OptionsDialog d(this, OptionsDialog::ID_DIALOG, _("Options for Commands"), wxDefaultPosition,
                    wxSize(400, 300),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    d.ShowModal();
}

void MyFrame::OnButton20Click(wxCommandEvent& event)
{
    ReferencesDialog d(this, 15000, _("Reference Filters"), wxDefaultPosition, wxSize(400, 300),
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    d.ShowModal();
    event.Skip();
}
