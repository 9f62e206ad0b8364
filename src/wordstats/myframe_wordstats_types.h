// Types the main window's state needs for vocabulary, word lists, statistics, collocations.
// Included by app/myframecore.h before the class.
#pragma once
