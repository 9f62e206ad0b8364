// Types the main window's state needs for key-word selection.
// Included by core/myframecore.h before the class.
#pragma once

#include <cstdint>

// The number tests of the key-words dialog's frequency and length rows.
enum class KeyWordTest { FrequencyAbove, FrequencyBelow, FrequencyEqual,
                         LengthAbove, LengthBelow, LengthEqual };

// How an imported key-word list changes the choice.
enum class KeyWordImport { Replace, Add, Remove };

// The colour the key-word controls take after the choice was committed:
// unchanged (nothing chosen), the window's own (every word) or red (part).
enum class KeyWordColour { Keep, Own, Red };
