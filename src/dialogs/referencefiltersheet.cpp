/*
 * Copies the frame's reference filters and the current project's letters into a separate value,
 * which can be edited, checked and written back. Load only reads the frame, AddFilter and Problem
 * work on the sheet alone, and Store is the step that changes the frame. Store does not call
 * Problem, so the caller has to ask it first to keep an invalid expression out. Within the sheet
 * styles are names: StyleName makes them from the stored codes, and the frame's FilterStyleCode
 * turns them back.
 */
#include "dialogs/referencefiltersheet.h"

#include <wx/log.h>
#include <wx/regex.h>

#include "core/myframecore.h"

const wxArrayString& ReferenceFilterSheet::StyleNames()
{
    // Built once, at the first call, and kept for the whole run, so the returned reference stays
    // valid.
    static const wxArrayString names = [] {
        wxArrayString a;
        for (const char* n : {"Pattern", "Formula", "RegExp", "Ignore", "NotPattern", "NotFormula",
                              "NotRegExp", "NotIgnore"})
            a.Add(n);
        return a;
    }();
    return names;
}

wxString ReferenceFilterSheet::StyleName(int32_t code)
{
    switch (code) {
    case FILTER_STYLE_PATTERN: return "Pattern";
    case FILTER_STYLE_FORMULA: return "Formula";
    case FILTER_STYLE_NOTPATTERN: return "NotPattern";
    case FILTER_STYLE_NOTFORMULA: return "NotFormula";
    case FILTER_STYLE_NOTREGEXP: return "NotRegExp";
    case FILTER_STYLE_NOTIGNORE: return "NotIgnore";
    case FILTER_STYLE_REGEXP: return "RegExp";
    default: return "Ignore";
    }
}

ReferenceFilterSheet ReferenceFilterSheet::Load(const MyFrameCore& frame)
{
    ReferenceFilterSheet s;
    const project& p = frame.currentProject;
    const ReferenceFilters& t = frame.referenceFilters;
    // The count is held between 0 and the number of table rows, so the loops below cannot index
    // outside the tables.
    const int count = std::max(0, std::min<int>(frame.filterCount, TVL_REFERENCE_FILTER_ROWS));
    s.filters.resize(static_cast<size_t>(count));
    for (int f = 0; f < count; ++f)
        s.filters[f].active = t.active[f];
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c) {
        // A letter not in use keeps the sheet's defaults: not shown, with empty meaning, value,
        // style and patterns.
        if (p.refsUsed[c] == 0)
            continue;
        s.shown[c] = true;
        s.meaning[c] = p.refMeaning[c];
        s.value[c] = p.refValue[c];
        s.style[c] = StyleName(t.styles[c]);
        for (int f = 0; f < count; ++f)
            s.filters[f].patterns[c] = t.values[f][c];
    }
    return s;
}

bool ReferenceFilterSheet::AddFilter()
{
    if (filters.size() >= static_cast<size_t>(TVL_REFERENCE_FILTER_ROWS))
        return false;
    filters.emplace_back();
    Filter& f = filters.back();
    f.active = true;
    for (wxString& p : f.patterns)
        p = "*";
    return true;
}

// Returns the first problem found, going filter by filter and through the character codes within
// each. Filters that are switched off are checked too.
wxString ReferenceFilterSheet::Problem(int* filter, int* code) const
{
    // Both positions are preset, so they read -1 on the way out without a problem; either pointer
    // may be null.
    if (filter)
        *filter = -1;
    if (code)
        *code = -1;
    for (size_t f = 0; f < filters.size(); ++f) {
        for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c) {
            if (!shown[c] || (style[c] != "RegExp" && style[c] != "NotRegExp"))
                continue;
            const wxString& expression = filters[f].patterns[c];
            // The filter test takes these two as "any value" without compiling.
            if (expression.empty() || expression == "*")
                continue;
            wxRegEx re;
            bool ok;
            {
                // Logging is silenced for this block only, so a failed compile does not put up a
                // message of its own.
                wxLogNull quiet; // the message below says it
                ok = re.Compile(expression, wxRE_EXTENDED | wxRE_NOSUB);
            }
            if (ok)
                continue;
            if (filter)
                *filter = static_cast<int>(f);
            if (code)
                *code = c;
            // The message counts filters from 1 while the returned index counts from 0: index 1 is
            // named "Filter 2".
            return wxString::Format(
                _("Filter %d: the reference filter for %c holds \"%s\", which is not a valid regular expression."),
                static_cast<int>(f) + 1, static_cast<wxChar>(c), expression);
        }
    }
    return wxString();
}

void ReferenceFilterSheet::Store(MyFrameCore& frame) const
{
    project& p = frame.currentProject;
    ReferenceFilters& t = frame.referenceFilters;
    frame.filterCount = static_cast<int32_t>(filters.size());
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c) {
        if (shown[c]) {
            p.refMeaning[c] = meaning[c];
            p.refValue[c] = value[c];
        }
        t.styles[c] = MyFrameCore::FilterStyleCode(style[c]);
    }
    // Table rows past the sheet's last filter keep their old contents; the filter count set above
    // tells how many are in force.
    for (size_t f = 0; f < filters.size() && f < static_cast<size_t>(TVL_REFERENCE_FILTER_ROWS);
         ++f) {
        t.active[f] = filters[f].active;
        for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
            t.values[f][c] = filters[f].patterns[c];
    }
    // Expressions are compiled afresh at the next run.
    frame.referenceRegExCache.Clear();
}
