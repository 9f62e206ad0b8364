// View > Text: the text-view dialog over the current project.
#include "app/myframe.h"

#include <wx/textctrl.h>

#include "output/textviewdialog.h"

void MyFrame::OnViewtextClick(wxCommandEvent& event)
{
    // The dialog's fills use the window's one scanner; a run yielding to
    // the event loop has it.
    if (runInProgress) {
        event.Skip();
        return;
    }
    auto* dialog = new TextViewDialog(this, wxID_ANY, _("Text View"), wxDefaultPosition,
                                      wxSize(640, 480),
                                      wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                          wxTAB_TRAVERSAL);
    dialog->initialize(referenceCodesText ? referenceCodesText->GetValue() : wxString());
    dialog->ShowModal();
    dialog->Destroy();
    event.Skip();
}
