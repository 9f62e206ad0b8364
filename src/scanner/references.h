// Types of citation references and reference filters.
#pragma once

#include <wx/string.h>
#include <cstdint>
#include <memory>

#include "core/tvllimits.h"

// Filter styles: the code stored per reference character. "NotIgnore" (7)
// is kept apart from "Ignore" (0) so the dialog shows it again as chosen;
// 0, 6 and 7 impose no condition. 6 is never stored.
enum : int32_t {
    FILTER_STYLE_IGNORE = 0,
    FILTER_STYLE_PATTERN = 1,
    FILTER_STYLE_FORMULA = 2,
    FILTER_STYLE_NOTPATTERN = 3,
    FILTER_STYLE_NOTFORMULA = 4,
    FILTER_STYLE_NOTREGEXP = 5,
    FILTER_STYLE_IGNORE_SHOWN = 6,
    FILTER_STYLE_NOTIGNORE = 7,
    FILTER_STYLE_REGEXP = 8
};

// The reference-filter tables: per filter row an active flag and one value
// per reference character, and one style per reference character shared by
// all rows.
struct ReferenceFilters {
    bool active[TVL_REFERENCE_FILTER_ROWS];
    int32_t styles[TVL_REFERENCE_TABLE_SIZE];
    wxString values[TVL_REFERENCE_FILTER_ROWS][TVL_REFERENCE_TABLE_SIZE];
};

// The counters of the reference built last, as its items print them: the
// filters test the symbols "=", ":", "/" and ";" against these.
struct ReferenceCounters {
    int64_t lineInRun = 0;   // "=": line number + 1
    int64_t position = 0;    // ":": position number
    int64_t logicalLine = 0; // "/": logical line number
    int64_t linesRead = 0;   // ";": lines read + 1
};

// Compiled regular expressions of the filter values, so that each is
// compiled once and an invalid one is reported once.
class wxRegEx;
class ReferenceRegExCache {
public:
    ReferenceRegExCache();
    ~ReferenceRegExCache();
    ReferenceRegExCache(const ReferenceRegExCache&) = delete;
    ReferenceRegExCache& operator=(const ReferenceRegExCache&) = delete;

    // The compiled expression, or null when it does not compile;
    // `firstFailure` is true only the first time an expression fails.
    const wxRegEx* Get(const wxString& expression, bool& firstFailure);
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
