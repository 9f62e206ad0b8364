// Types the main window's state needs for result views and file writers.
// Included by core/myframecore.h before the class.
//
// The page writers measure text and read the page set-up, and the result
// views load pages into HTML windows: all of that needs a display or a
// printer. The engine reaches those through the three small interfaces
// below; the main window implements them, tests replace them. Each has a
// stand-in that works without a display, used while none is installed.
#pragma once

#include <wx/string.h>
#include <cstdint>

#include "project/fontdesc.h"
#include "output/textview_types.h"

class wxXmlNode;
class wxXmlDocument;
class wxTextOutputStream;

// Width and height of a text in pixels.
struct TextExtent {
    int width = 0;
    int height = 0;
};

// Measures a text drawn in a font on the main window.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextExtent Measure(const FontDesc& font, const wxString& text) = 0;
};

// The stand-in measurer: a fixed-pitch estimate at 96 pixels per inch (a
// character is 0.6 of the point size wide, a line 1.2 of it high).
class EstimatingTextMeasurer : public TextMeasurer {
public:
    TextExtent Measure(const FontDesc& font, const wxString& text) override;
};

// The page set-up of the printing object, as the RTF writers need it.
struct PageSetupInfo {
    int32_t orientation = 1; // 1 portrait, 2 landscape (the printing object's own print data)
    // Margins of the page set-up data, in whole millimetres.
    int32_t marginLeftMm = 0, marginTopMm = 0, marginRightMm = 0, marginBottomMm = 0;
    // Paper size in twips: from a printer drawing context when there is a
    // printer, else from the page set-up's paper and the paper database.
    int32_t paperWidthTwips = 0, paperHeightTwips = 0;
};

// Reads the page set-up; the window side owns the printing object.
class PageSetupSource {
public:
    virtual ~PageSetupSource() = default;
    virtual PageSetupInfo GetPageSetup() = 0;
};

// The stand-in page set-up: A4 portrait, no margins.
class DefaultPageSetupSource : public PageSetupSource {
public:
    PageSetupInfo GetPageSetup() override;
};

// Twips of a length in tenths of a millimetre (the paper database's unit),
// truncated toward zero.
int32_t TwipsFromTenthsMm(int32_t tenthsMm);

// Result tabs that show an HTML page.
enum class ResultTab { Concordance, WordList, Statistics, Collocations, Cooccurrence };

// What the result views need of the window: the tabs' choices, the HTML
// windows, the summary texts, the progress controls and the zoom. The base
// class does nothing and reports every choice as unset; the main window
// overrides it.
class ResultViewHost {
public:
    virtual ~ResultViewHost() = default;

    // Concordance tab choices.
    virtual bool KeysTableChecked() { return false; }
    virtual bool ConcordanceKeyWordsSelected() { return false; }
    virtual bool ConcordanceAllSelected() { return false; }
    virtual bool IndexSelected() { return false; }
    // Collocations tab: the lowest pair frequency spin, truncated.
    virtual int LowestPairFrequency() { return 4; }

    // What the save dispatcher reads of the window: the shown result tab (0
    // Concordance, 1 Word List, 2 Statistics, 3 Collocations, 4
    // Cooccurrence; -1 none) and the shown statistics page (0 Word
    // Profile, 1 Project Statistics, 2 Letter Frequencies); the Word List
    // tab's layout text and frequencies box; the collocation style (0
    // condensed, 1 citations); whether the co-occurrence gap is "Equals".
    virtual int SelectedResultTab() { return -1; }
    virtual int SelectedStatisticsPage() { return -1; }
    virtual wxString WordListLayout() { return wxString(); }
    virtual bool WordListFrequencies() { return false; }
    virtual int CollocationStyle() { return 0; }
    virtual bool WordGapEquals() { return false; }

    // Shows the page file in the tab's HTML window: clears the window first
    // when asked, sets its normal and fixed faces (default sizes) and loads
    // the file. The caller removes the file afterwards.
    virtual void ShowPageFile(ResultTab tab, const wxString& path, const wxString& normalFace,
                              const wxString& fixedFace, bool clearFirst)
    {
        (void)tab; (void)path; (void)normalFace; (void)fixedFace; (void)clearFirst;
    }
    // The one-line summary beside the tab's view.
    virtual void SetSummary(ResultTab tab, const wxString& text) { (void)tab; (void)text; }
    // Concordance tab progress controls after a view.
    virtual void HideConcordanceGauge() {}
    virtual void DisableConcordanceStopButton() {}
    // A run's Stop button, and the choices it must not change while it runs
    // (the Collocations tab's context box, the Cooccurrence tab's word box).
    virtual void EnableStopButton(ResultTab tab, bool enable) { (void)tab; (void)enable; }
    virtual void EnableRunChoices(ResultTab tab, bool enable) { (void)tab; (void)enable; }
    // The zoom slider (0 to 5), and re-applying the zoom factor to the whole
    // main window (fonts of every child, refresh, update, size event).
    virtual int ZoomSliderValue() { return 0; }
    virtual void ApplyZoomToMainWindow() {}
};
