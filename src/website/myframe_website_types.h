// Types the main window's state needs for web-site export.
// Included by core/myframecore.h before the class.
#pragma once
