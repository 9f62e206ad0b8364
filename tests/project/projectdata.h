// Folder of the project-file fixtures.
#pragma once

#include "support/testenv.h"

inline wxString ProjectData()
{
    const wxString data = tvltest::DataDir();
    return data.empty() ? wxString(TVL_PROJECT_TEST_DATA) : data + "/project";
}
