// Reference-filter tables of the main window.
#include "app/myframecore.h"

void MyFrameCore::Initialise()
{
    filterCount = 0;
}
