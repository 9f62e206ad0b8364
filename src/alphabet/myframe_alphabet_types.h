// Types the main window's state needs for alphabet file and scheme list.
// Included by core/myframecore.h before the class.
#pragma once
