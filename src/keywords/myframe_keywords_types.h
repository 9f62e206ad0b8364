// Types the main window's state needs for key-word selection.
// Included by core/myframecore.h before the class.
#pragma once
