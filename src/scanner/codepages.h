// Decoding tables of our own for code pages the system converts wrongly.
#pragma once

#include <cstdint>

// The upper half (bytes 0x80 to 0xFF) of the table for a toolkit font
// encoding, or null when the system's converter is used for it. Bytes below
// 0x80 are ASCII in every such code page.
const int32_t* OwnCodePageTable(int32_t fontEncoding);
