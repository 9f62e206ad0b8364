// Every fixed limit of the program, with the reason it exists.
#pragma once

#include <cstddef>
#include <cstdint>

// Cells of the scanner: the compiled alphabet program followed by the
// current line as code points. A program or a line that does not fit is
// refused with a message; it never ends the process.
constexpr int TVL_SCANNER_CELLS = 200000;

// Deepest nesting of sub-network calls while the scanner reads one symbol.
// Compiled alphabets nest three or four calls deep; a deeper call fails (its
// node takes the failure link), so a looping program cannot overrun the
// call stack behind the line.
constexpr int TVL_SCANNER_CALL_DEPTH = 1024;

// Web pages: the largest body accepted, the longest whole transfer, the
// longest wait for a connection and the most redirects followed.
constexpr size_t TVL_FETCH_MAX_BYTES = 64u * 1024u * 1024u;
constexpr long TVL_FETCH_TIMEOUT_SECONDS = 30;
constexpr long TVL_FETCH_CONNECT_TIMEOUT_SECONDS = 15;
constexpr long TVL_FETCH_MAX_REDIRECTS = 10;

// The per-code-point tables cover U+0000 to U+1FFFF (planes 0 and 1).
// Code points above that map to the table's last entry (U+1FFFF, a
// noncharacter that no alphabet holds).
constexpr uint32_t TVL_CODEPOINT_LIMIT = 0x1FFFF;
constexpr size_t TVL_CODEPOINT_TABLE_SIZE = 131072;

// Reference letters are indexed by character code into 256-entry tables.
constexpr int TVL_REFERENCE_TABLE_SIZE = 256;

// The widest reference value, line number included, that references and
// their columns make room for; a wider width read from a file is cut to it.
constexpr int32_t TVL_REFERENCE_WIDTH_LIMIT = 256;

// The largest rank a symbol can have (the ranks travel as 32-bit numbers);
// a larger one read from a file is cut to it.
constexpr int64_t TVL_RANK_LIMIT = 2147483640;

// Font sizes in points that a project can ask for.
constexpr double TVL_FONT_POINTS_LIMIT = 1000.0;

// Rows of the reference-filter table: the dialog adds rows up to this count.
constexpr int TVL_REFERENCE_FILTER_ROWS = 10;

// Recent projects kept in the File menu.
constexpr int TVL_FILE_HISTORY_SIZE = 9;

// Shortest time between two real yields to the event loop during long runs.
constexpr int TVL_YIELD_INTERVAL_MS = 30;

// Distinct words one vocabulary build keeps; further occurrences are refused
// and the build is marked truncated.
constexpr int64_t TVL_VOCABULARY_LIMIT = 150000;

// The project editor's link gathering: the most addresses taken from one
// page and the largest page read for its links.
constexpr size_t TVL_SPIDER_MAX_LINKS = 1000;
constexpr size_t TVL_SPIDER_MAX_BYTES = 8u * 1024u * 1024u;
