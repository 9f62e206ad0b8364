// The character pages of the picker and the keypad.
#include "alphabet/characterpages.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include "alphabet/gridbutton.h"
#include "alphabet/scrolledbuttonwindow.h"

using namespace alphabetedit;

// Fills a notebook with four pages of 256 reusable buttons and turns hovers and clicks on them
// into code point callbacks. Build must run first: it creates the buttons, binds their handlers
// and shows range 0. After that ShowRange changes m_range and the tab texts, while EnsureLabelled
// writes the button labels page by page, with m_labelledRange recording the range each page was
// last labelled for. Label escapes ampersands, so that & is drawn and not taken as a mnemonic
// prefix.
wxString CharacterPages::Label(int32_t cp)
{
    return wxControl::EscapeMnemonics(ButtonText(cp)) + "\n";
}

void CharacterPages::Build(wxNotebook* notebook, const wxFont& font, int side)
{
    m_notebook = notebook;
    wxWindowUpdateLocker lock(notebook);
    notebook->DeleteAllPages();
    for (int p = 0; p < kPagesPerRange; ++p) {
        auto* page = new ScrolledButtonWindow(notebook, 10000, wxDefaultPosition,
                                              wxSize(100, 100),
                                              wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
        wxSizer* sizer = page->GetSizer();
        sizer->Clear(false);
        for (int k = 0; k < kPageSize; ++k) {
            const int offset = p * kPageSize + k;
            const int id = PickerId(offset);
            auto* b = new GridButton(page, id, "x", wxDefaultPosition, wxSize(side, side), 0);
            b->SetFont(font);
            // The handlers capture the control id, not a code point; CodePointOf combines it with
            // m_range when the event arrives, so they need no rebinding when the range changes.
            b->Bind(wxEVT_ENTER_WINDOW, [this, id](wxMouseEvent&) {
                if (onEnter)
                    onEnter(CodePointOf(id));
            });
            b->Bind(wxEVT_LEAVE_WINDOW, [this, id](wxMouseEvent& e) {
                if (onLeave)
                    onLeave(CodePointOf(id));
                e.Skip();
            });
            b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
                if (onClick)
                    onClick(CodePointOf(id));
            });
            m_buttons[offset] = b;
            sizer->Add(b, 1, wxEXPAND, 0);
        }
        page->FitInside();
        m_pages[p] = page;
        notebook->AddPage(page, wxString(), false);
    }
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        // Page-change events are command events and travel up from nested controls, so the source
        // is checked; the selection can also be -1.
        if (e.GetEventObject() == m_notebook && e.GetSelection() >= 0 &&
            e.GetSelection() < kPagesPerRange)
            EnsureLabelled(e.GetSelection());
        e.Skip();
    });
    m_range = -1;
    notebook->ChangeSelection(0);
    ShowRange(0);
}

void CharacterPages::ShowRange(int r)
{
    if (!m_notebook || r < 0 || r >= kRangeCount)
        return;
    wxWindowUpdateLocker lock(m_notebook);
    m_range = r;
    for (int p = 0; p < kPagesPerRange; ++p) {
        // Range 1, page 2 starts at 1 * 1024 + 2 * 256 = 1536, and its tab covers 1536 to 1791.
        const int base = r * kRangeSize + p * kPageSize;
        m_notebook->SetPageText(p, RangeLabel(base, base + kPageSize - 1));
    }
    // Relabelling costs about a quarter of a millisecond a button, so only
    // the page in view is done now.
    const int shown = m_notebook->GetSelection();
    if (shown >= 0 && shown < kPagesPerRange)
        EnsureLabelled(shown);
}

void CharacterPages::EnsureLabelled(int p)
{
    if (p < 0 || p >= kPagesPerRange || m_range < 0 || m_labelledRange[p] == m_range)
        return;
    wxWindowUpdateLocker lock(m_pages[p]);
    const int first = m_range * kRangeSize + p * kPageSize;
    for (int k = 0; k < kPageSize; ++k)
        m_buttons[p * kPageSize + k]->SetLabel(Label(first + k));
    m_labelledRange[p] = m_range;
}

void CharacterPages::SetButtonFont(const wxFont& font)
{
    if (!m_notebook)
        return;
    wxWindowUpdateLocker lock(m_notebook);
    for (GridButton* b : m_buttons)
        b->SetFont(font);
    // Without this reset EnsureLabelled would take the pages as done and leave their labels alone.
    for (int& r : m_labelledRange)
        r = -1;
    ShowRange(m_range < 0 ? 0 : m_range);
}
