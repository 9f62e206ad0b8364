// The reference-filter dialog's working copy, without its window: what the
// grid shows of the main window's filter tables and of the current
// project's reference meanings and values, how it is loaded from them, the
// check before it is stored, and the store. The dialog (referencesdialog)
// copies its grid into a sheet and back; tests use the sheet alone.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <cstdint>
#include <vector>

#include "core/tvllimits.h"

class MyFrameCore;

struct ReferenceFilterSheet {
    // One filter: its "State" box and its pattern per character code.
    struct Filter {
        bool active = true;
        wxString patterns[TVL_REFERENCE_TABLE_SIZE];
    };

    // Per character code: whether the project uses the letter (its column
    // shows), its meaning, value and style name.
    bool shown[TVL_REFERENCE_TABLE_SIZE] = {};
    wxString meaning[TVL_REFERENCE_TABLE_SIZE];
    wxString value[TVL_REFERENCE_TABLE_SIZE];
    wxString style[TVL_REFERENCE_TABLE_SIZE];
    std::vector<Filter> filters;

    // The eight style names, in the order the style cell offers them.
    static const wxArrayString& StyleNames();
    // The name shown for a stored style code ("Ignore" for unknown codes).
    static wxString StyleName(int32_t code);

    // The sheet of the frame's first filter set and current project.
    static ReferenceFilterSheet Load(const MyFrameCore& frame);
    // Appends an active filter matching everything ("*" for every code,
    // hidden ones too); false, and nothing added, once there are ten.
    bool AddFilter();
    // The message that refuses the store, or empty: a pattern of a letter
    // styled "RegExp" or "NotRegExp" that is no valid regular expression.
    // `filter` and `code` tell where it is (-1 when there is no problem).
    wxString Problem(int* filter = nullptr, int* code = nullptr) const;
    // Writes the sheet into the frame: the filter count, every style, the
    // flags and patterns of the sheet's filters, and the meanings and values
    // of the letters shown. Letters the sheet does not show keep their
    // meanings and values (they may hold values the project editor has not
    // yet marked in use).
    void Store(MyFrameCore& frame) const;
};
