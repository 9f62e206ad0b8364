// Types the main window's state needs for scanner, alphabet compiler, symbol and word readers, references and filters.
// Included by core/myframecore.h before the class.
#pragma once

#include <vector>
#include <cstdint>

#include "scanner/kpm.h"
#include "scanner/linesymbols.h"

struct PlainWord;

// references and reference filters
#include "scanner/references.h"
