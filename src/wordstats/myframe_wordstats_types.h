// Types the main window's state needs for vocabulary, word lists, statistics, collocations.
// Included by core/myframecore.h before the class.
#pragma once
