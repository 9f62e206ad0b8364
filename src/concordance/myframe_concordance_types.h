// Types the main window's state needs for concordance builders, keys table, vocabulary tree, sorting.
// Included by app/myframecore.h before the class.
#pragma once

// vocabulary tree
#include "concordance/vocabularytree.h"
