// Handlers that are routed already but whose work is not built yet.
//
// PLACEHOLDERS: every function in this file is a stand-in. Each only passes
// the event on where the finished handler will pass it on, so the routing
// behaves as it will. The work that fills a handler deletes its stand-in
// here and defines the handler in its own file.
#include "app/myframe.h"

#include <wx/html/htmlwin.h>
#include <wx/spinctrl.h>

// View and Tools menus. Filled by the work on the dialogs they open (key
// words, text view, options, keys file, web site, script runner).

void MyFrame::OnToolsRunClick(wxCommandEvent&)
{
}
