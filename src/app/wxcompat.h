// The few toolkit calls whose form differs between the toolkit releases we
// build against. Everything version-dependent goes through here.
#pragma once

#include <wx/string.h>
#include <wx/gdicmn.h>

class wxNotebook;

namespace wxcompat {

// Appearance of the whole program: 0 follow the system, 1 light, 2 dark.
// Must be called before the toolkit starts its windowing layer.
void SetAppAppearance(long mode);
// True when the system (or the chosen appearance) is dark.
bool IsDarkAppearance();
// The toolkit's version as shown in the About box.
wxString ToolkitVersion();
// Gives the notebook's tabs a fixed size where the port supports it; GTK
// sizes its tabs itself, so there it does nothing.
void SetNotebookTabSize(wxNotebook* notebook, const wxSize& size);

} // namespace wxcompat
