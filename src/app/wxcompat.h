// The few toolkit calls whose form differs between the toolkit releases we
// build against. Everything version-dependent goes through here.
#pragma once

#include <wx/string.h>
#include <wx/gdicmn.h>

class wxNotebook;
class wxWindow;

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
// After a font change: GTK reports the height an entry (text box, combo or
// spin box) had for its old font, so a larger font would be cut. Makes the
// window's minimum height follow its font.
void FitEntryHeightToFont(wxWindow* window);

} // namespace wxcompat
