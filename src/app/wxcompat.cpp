#include "app/wxcompat.h"

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace wxcompat {

void SetAppAppearance(long mode)
{
#if wxCHECK_VERSION(3, 3, 0)
    if (wxTheApp)
        wxTheApp->SetAppearance(mode == 1   ? wxApp::Appearance::Light
                                : mode == 2 ? wxApp::Appearance::Dark
                                            : wxApp::Appearance::System);
#else
    // Before 3.3 GTK takes its theme from the environment when it starts.
    // Leave a theme the user chose explicitly alone.
    wxString current;
    if (wxGetEnv("GTK_THEME", &current) && !current.empty())
        return;
    if (mode == 1)
        wxSetEnv("GTK_THEME", "Adwaita");
    else if (mode == 2)
        wxSetEnv("GTK_THEME", "Adwaita:dark");
#endif
}

bool IsDarkAppearance()
{
    return wxSystemSettings::GetAppearance().IsDark();
}

wxString ToolkitVersion()
{
    return wxVERSION_STRING;
}

void SetNotebookTabSize(wxNotebook* notebook, const wxSize& size)
{
#ifdef __WXGTK__
    (void)notebook;
    (void)size;
#else
    if (notebook)
        notebook->SetTabSize(size);
#endif
}

void FitEntryHeightToFont(wxWindow* window)
{
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    const bool entry = (text && !text->IsMultiLine()) || dynamic_cast<wxComboBox*>(window) ||
                       dynamic_cast<wxSpinCtrl*>(window);
    if (!entry)
        return;
    // The frame of an entry around its text, as GTK draws it.
    const int padding = 12;
    const int needed = window->GetCharHeight() + padding;
    wxSize min = window->GetMinSize();
    const wxSize best = window->GetBestSize();
    min.y = best.y < needed ? needed : -1;
    // A spin box also widens its two buttons with the font.
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(window)) {
        const wxString digits(wxS('0'), wxString::Format("%d", spin->GetMax()).length());
        const int width = window->GetTextExtent(digits).x + 2 * needed + padding;
        min.x = best.x < width ? width : -1;
    }
    if (min != window->GetMinSize())
        window->SetMinSize(min);
}

} // namespace wxcompat
