/*
 * Opens the help book from the application's resources, jumps to a section by its title, then
 * destroys the help window and pumps events so its deferred deletion finishes.
 */
#include "support/guitest.h"

#include <wx/html/helpctrl.h>
#include <wx/sysopt.h>

#include "app/tvl5.h"

TEST(HelpBook, OpensFromTheResourcesAndFindsTheLegalSection)
{
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    wxHtmlHelpController help(wxHF_DEFAULT_STYLE, nullptr);
    ASSERT_TRUE(help.Initialize(Tvl5AppCore::ResourcesDir() + "/tvlhelp"));
    EXPECT_TRUE(help.DisplaySection("TVL Copyright and Legals"));
    tvltest::Pump(50);
    if (wxWindow* w = help.GetFrame())
        w->Destroy();
    tvltest::Pump(20);
}
