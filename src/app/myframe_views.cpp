// The window side of the result views, text measurement and page set-up.
#include "app/myframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/paper.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "app/fontconv.h"

#include <algorithm>

// Gives other code the window's state and controls through small calls: choices of the tabs,
// result pages and summaries, text measurement and page set-up. Most of them test their control
// for null and then fall back to a default or do nothing. Page links and the word list's paging
// keys come in as events and end in a call that shows the numbered page.
bool MyFrame::KeysTableChecked()
{
    return keysTableCheck && keysTableCheck->GetValue();
}

bool MyFrame::ConcordanceKeyWordsSelected()
{
    return concordanceKeyWordsRadio && concordanceKeyWordsRadio->GetValue();
}

bool MyFrame::ConcordanceAllSelected()
{
    return concordanceAllRadio && concordanceAllRadio->GetValue();
}

bool MyFrame::IndexSelected()
{
    return indexRadio && indexRadio->GetValue();
}

// Without the spin control the limit is 4.
int MyFrame::LowestPairFrequency()
{
    return lowestPairFrequencySpin ? lowestPairFrequencySpin->GetValue() : 4;
}

namespace {
// A tab without an HTML view gives null, which ShowPageFile takes as nothing to do. A new result
// tab needs a case both here and in SummaryOf.
wxHtmlWindow* ViewOf(MyFrame& f, ResultTab tab)
{
    switch (tab) {
    case ResultTab::Concordance: return f.concordanceView;
    case ResultTab::WordList: return f.wordListView;
    case ResultTab::Collocations: return f.collocationsView;
    case ResultTab::Cooccurrence: return f.cooccurrenceView;
    default: return nullptr;
    }
}
wxStaticText* SummaryOf(MyFrame& f, ResultTab tab)
{
    switch (tab) {
    case ResultTab::Concordance: return f.concordanceStatus;
    case ResultTab::WordList: return f.wordListStatus;
    case ResultTab::Collocations: return f.collocationsStatus;
    case ResultTab::Cooccurrence: return f.cooccurrenceStatus;
    default: return nullptr;
    }
}
} // namespace

// If the file cannot be opened or decoded, the view keeps its previous page, or stays blank when
// clearFirst is set.
void MyFrame::ShowPageFile(ResultTab tab, const wxString& path, const wxString& normalFace,
                           const wxString& fixedFace, bool clearFirst)
{
    wxHtmlWindow* view = ViewOf(*this, tab);
    if (!view)
        return;
    if (clearFirst)
        view->SetPage(wxEmptyString);
    // SetFonts lays out the page already on show again, so it comes before SetPage and the new
    // page is laid out just once, in the right faces.
    view->SetFonts(normalFace, fixedFace);
    // Read as the UTF-8 page it is: the toolkit's file loading takes the
    // page type from the system's file-type table, which may not know
    // ".htm" and then shows the markup as plain text.
    wxFFile file(path, "rb");
    wxString page;
    if (file.IsOpened() && file.ReadAll(&page, wxConvUTF8))
        view->SetPage(page);
}

void MyFrame::OnConcordanceLink(wxHtmlLinkEvent& event)
{
    const wxString href = event.GetLinkInfo().GetHref();
    wxString number;
    unsigned long page = 0;
    // The rest of the link after the prefix must be a number as a whole: "12" opens page 12, while
    // "12a" fails and goes to Skip, which leaves the link to the HTML window's own handling.
    if (href.StartsWith(kResultPageLink, &number) && number.ToULong(&page)) {
        SetBusy(true);
        ShowResultPage(page);
        SetBusy(false);
        return;
    }
    event.Skip();
}

void MyFrame::OnWordListLink(wxHtmlLinkEvent& event)
{
    const wxString href = event.GetLinkInfo().GetHref();
    wxString number;
    unsigned long page = 0;
    if (href.StartsWith(kWordListPageLink, &number) && number.ToULong(&page)) {
        SetBusy(true);
        ShowWordListPage(page);
        SetBusy(false);
        return;
    }
    event.Skip();
}

// Plain Page Up and Page Down scroll and turn to the neighbouring page at the list's edges;
// Ctrl+Home and Ctrl+End go to the ends of the whole list. Other keys are skipped to the view.
// Handled keys are not skipped, or the view would scroll a second time.
void MyFrame::OnWordListKey(wxKeyEvent& event)
{
    wxHtmlWindow* view = wordListView;
    const int key = event.GetKeyCode();
    const bool control = event.GetModifiers() == wxMOD_CONTROL;
    const bool pageKey = key == WXK_PAGEDOWN || key == WXK_PAGEUP;
    const bool endKey = control && (key == WXK_END || key == WXK_HOME);
    if (!view || (!pageKey && !endKey) || (pageKey && event.HasAnyModifiers())) {
        event.Skip();
        return;
    }
    int unitX = 1, unitY = 1;
    view->GetScrollPixelsPerUnit(&unitX, &unitY);
    // A view that does not scroll reports 0 units, which would divide by zero below.
    if (unitY <= 0)
        unitY = 1;
    int x = 0, y = 0;
    view->GetViewStart(&x, &y);
    // Positions are in scroll units, not pixels. With 16-pixel units, a 400-pixel window and a
    // 1600-pixel page, shown is 25 and last is 75. Page Down from 0 then goes to 24, keeping one
    // unit in sight, and turns the page only from 75.
    const int shown = std::max(1, view->GetClientSize().y / unitY);
    const int last = std::max(0, view->GetVirtualSize().y / unitY - shown);
    const size_t pages = WordListPageCount();
    auto turn = [&](size_t page, bool toEnd) {
        SetBusy(true);
        ShowWordListPage(page);
        SetBusy(false);
        if (toEnd) {
            int vx = 0, vy = 0;
            // The size is read again because last was worked out for the page just replaced. The
            // -1 given to Scroll leaves the horizontal position alone.
            view->GetVirtualSize(&vx, &vy);
            view->Scroll(-1, std::max(0, vy / unitY - shown));
        } else {
            view->Scroll(-1, 0);
        }
    };
    if (key == WXK_END) {
        // Written as a sum so that an empty list, with pages at 0, does not reach pages - 1, which
        // would wrap round to a huge unsigned number.
        if (wordListPage + 1 < pages)
            turn(pages - 1, true);
        else
            view->Scroll(-1, last);
    } else if (key == WXK_HOME) {
        if (wordListPage > 0)
            turn(0, false);
        else
            view->Scroll(-1, 0);
    } else if (key == WXK_PAGEDOWN) {
        if (y >= last && wordListPage + 1 < pages)
            turn(wordListPage + 1, false);
        else
            view->Scroll(-1, std::min(last, y + std::max(1, shown - 1)));
    } else {
        if (y <= 0 && wordListPage > 0)
            turn(wordListPage - 1, true);
        else
            view->Scroll(-1, std::max(0, y - std::max(1, shown - 1)));
    }
}

void MyFrame::SetSummary(ResultTab tab, const wxString& text)
{
    if (wxStaticText* t = SummaryOf(*this, tab))
        t->SetLabel(text);
}

void MyFrame::HideConcordanceGauge()
{
    if (concordanceGauge)
        concordanceGauge->Hide();
}

void MyFrame::DisableConcordanceStopButton()
{
    if (concordanceStopButton)
        concordanceStopButton->Disable();
}

int MyFrame::ZoomSliderValue()
{
    return zoomSlider ? zoomSlider->GetValue() : zoomExponent;
}

// Fonts are changed first; the size event at the end makes the window lay out its controls again
// for their new sizes.
void MyFrame::ApplyZoomToMainWindow()
{
    SetFontInclChildren2(this, true);
    Refresh(true);
    Update();
    SendSizeEvent();
}

TextExtent MyFrame::Measure(const FontDesc& font, const wxString& text)
{
    // Measured through the toolkit's text layout, which needs no window
    // shown and no drawing context.
    const wxFont f = ToWxFont(font);
    int w = 0, h = 0;
    // If the font cannot be made, null is passed and the text is measured in the window's own
    // font.
    GetTextExtent(text, &w, &h, nullptr, nullptr, f.IsOk() ? &f : nullptr);
    TextExtent e;
    e.width = w;
    e.height = h;
    return e;
}

// Without a printer object the default set-up is returned. Orientation is 1 for portrait and 2 for
// landscape, and margins are in millimetres.
PageSetupInfo MyFrame::GetPageSetup()
{
    if (!htmlPrinter)
        return DefaultPageSetupSource().GetPageSetup();
    PageSetupInfo info;
    info.orientation = htmlPrinter->GetPrintData()->GetOrientation() == wxLANDSCAPE ? 2 : 1;
    wxPageSetupDialogData* setup = htmlPrinter->GetPageSetupData();
    const wxPoint topLeft = setup->GetMarginTopLeft();
    const wxPoint bottomRight = setup->GetMarginBottomRight();
    info.marginLeftMm = topLeft.x;
    info.marginTopMm = topLeft.y;
    info.marginRightMm = bottomRight.x;
    info.marginBottomMm = bottomRight.y;
    // The paper of the page set-up's print data, from the toolkit's paper
    // database (no printer is needed); turned for a landscape page.
    const wxPrintData& data = setup->GetPrintData();
    // Sizes are in tenths of a millimetre, starting from A4. A paper found by its id replaces
    // that; failing this, the print data's own size does, multiplied by 10 because it is in whole
    // millimetres.
    wxSize tenths(2100, 2970);
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase
                                            ? wxThePrintPaperDatabase->FindPaperType(
                                                  data.GetPaperId())
                                            : nullptr)
        tenths = paper->GetSize();
    else if (data.GetPaperSize().x > 0 && data.GetPaperSize().y > 0)
        tenths = data.GetPaperSize() * 10;
    // Paper sizes are given upright, so landscape swaps the sides: 2100 by 2970 becomes 2970 by
    // 2100.
    if (data.GetOrientation() == wxLANDSCAPE)
        tenths = wxSize(tenths.y, tenths.x);
    info.paperWidthTwips = TwipsFromTenthsMm(tenths.x);
    info.paperHeightTwips = TwipsFromTenthsMm(tenths.y);
    return info;
}
