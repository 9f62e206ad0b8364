// Types the main window's state needs for vocabulary, word lists, statistics, collocations.
// Included by core/myframecore.h before the class.
#pragma once

#include <cstdint>

// --- collocations -------------------------------------------------------------
// One collocate occurrence met by the collocation search: the collocate's
// word index, the byte offset of its record in the position file, the number
// of entries of the search's list before it, and the node occurrence's
// position plus one. Ordered by the word index alone.
struct MySet {
    int64_t wordIndex = 0;
    int64_t filePos = 0;
    int64_t elementNo = 0;
    int64_t nodePos = 0;
};

// What a Collocations run takes from the Collocations tab (or a script).
struct CollocationsRequest {
    int32_t left = 4;            // words before the node
    int32_t right = 4;           // words after it
    int32_t lowestPairFrequency = 4;
    bool allWords = true;        // the whole vocabulary, else the key words
    int32_t style = 0;           // 0 condensed, 1 citations
};
