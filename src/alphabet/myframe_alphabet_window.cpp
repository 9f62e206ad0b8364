// The main window's keypad command.
#include "app/myframe.h"

#include "alphabet/viewkeypadframe.h"
#include "app/ids.h"

void MyFrame::OnViewKeyPadClick(wxCommandEvent&)
{
    // One keypad at a time: a second command shows the one there is.
    if (wxWindow* existing = wxWindow::FindWindowById(tvlid::KeypadFrame, this)) {
        existing->Show();
        existing->Raise();
        return;
    }
    auto* keypad = new ViewKeypadFrame(this, tvlid::KeypadFrame, _("Keypad"),
                                       wxDefaultPosition, wxSize(500, 540));
    keypad->Show();
}
