// Types the main window's state needs for script runner.
// Included by core/myframecore.h before the class.
#pragma once
