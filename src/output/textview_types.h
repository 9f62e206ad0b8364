// What the text view needs beside the main window's state: the dialog's
// settings and panes as the fillers see them, and the walk over the
// processed texts that the fillers (and the web-site text pages) share.
// Included by output/myframe_output_types.h.
#pragma once

#include <wx/string.h>
#include <cstdint>
#include <functional>

#include "core/tvlcommon.h"

// The text-view dialog as its fillers use it. The dialog implements it;
// tests replace it with a recorder.
class TextViewPanes {
public:
    virtual ~TextViewPanes() = default;
    // The line-count box, the reference-codes box, and the three states of
    // "Show Codes" (0 unticked, 1 ticked, 2 undetermined).
    virtual wxString MaxLineCountValue() const = 0;
    virtual wxString ReferenceCodesValue() const = 0;
    virtual int ShowCodesState() const = 0;
    // Empties the text pane and sets the HTML page to the empty string.
    virtual void ClearPanes() = 0;
    // Writes text into the text pane at its insertion point.
    virtual void WriteText(const wxString& text) = 0;
    virtual void SetTextInsertionPoint(long position) = 0;
    // Sets or appends to the page of the HTML pane.
    virtual void SetHtmlPage(const wxString& html) = 0;
    virtual void AppendHtml(const wxString& html) = 0;
};

// One symbol of the processed text, as the walk hands it on: the values of
// the ring slot it stands in. Valid only during the call.
struct ProcessedSymbol {
    const wxString& text;
    int64_t code;
    int64_t rank;
    int32_t file;
    int64_t line;
    const wxString& reference;
    // The reference in force before the symbol: that of the symbol before
    // it, or of the text's start for the first one.
    const wxString& before;
    // The reference a row of the line this symbol begins shows: the
    // symbol's own, so that the in-text references at the start of a line
    // count for it; but for a line whose first symbol is its end (a line
    // without text), the one in force before it, as the reference made at a
    // line's end already describes the line after it.
    const wxString& RowReference() const { return code == CODE_EOL ? before : reference; }
};

// How a walk over the processed texts starts.
struct ProcessedTextWalk {
    // The reference pattern of the walk (the reference codes).
    wxString referenceCodes;
    // The text to open first.
    int32_t firstText = 0;
    // When the first text does not open: report it (" cannot be opened,
    // trying the next file") and try the following ones, or give up at once
    // (the caller reports nothing more).
    bool tryFollowingTexts = true;
    // Called once the scan state is reset and a text is open, before the
    // scanner reads from it, with the number of the text that opened.
    std::function<void(int32_t)> onOpened;
};

// How a walk ended.
enum class ProcessedTextWalkEnd {
    NoText,   // no text opened; nothing was handed on
    FinalEnd, // the final end of the last text was reached
    Stopped,  // the visitor asked to stop
};
