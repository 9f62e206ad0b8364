// Types the main window's state needs for result views and file writers.
// Included by app/myframecore.h before the class.
#pragma once
