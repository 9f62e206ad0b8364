// The four pages of character buttons that the alphabet editor's picker and
// the keypad show for one range of 1024 code points. The pages and their
// 1024 buttons are made once and relabelled when another range or font is
// chosen, so moving through the ranges creates and leaks no windows.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>

#include "alphabet/alphabetmodel.h"

class wxNotebook;
class GridButton;
class ScrolledButtonWindow;

class CharacterPages {
public:
    // What the owner does when the mouse enters or leaves a button or a
    // button is clicked; the code point is the button's.
    std::function<void(int32_t)> onEnter, onLeave, onClick;

    // Makes the four pages in the notebook (identifier 10000 each) with
    // buttons `side` pixels square in `font`, showing range 0.
    void Build(wxNotebook* notebook, const wxFont& font, int side);
    // Shows the range r (0 to 127): the page tabs at once, the button labels
    // of the shown page at once and of the others when they are shown.
    void ShowRange(int r);
    // Labels the buttons of page p for the current range, when not yet done.
    void EnsureLabelled(int p);
    // Gives every button the font and relabels the current range.
    void SetButtonFont(const wxFont& font);

    int Range() const { return m_range; }
    int32_t CodePointOf(int id) const { return alphabetedit::PickerCodePoint(m_range, id); }
    // The button showing offset `i` (0 to 1023) of the current range.
    GridButton* Button(int i) const { return m_buttons[i]; }
    ScrolledButtonWindow* Page(int p) const { return m_pages[p]; }
    // The label a button shows for a code point.
    static wxString Label(int32_t cp);

private:
    wxNotebook* m_notebook = nullptr;
    ScrolledButtonWindow* m_pages[alphabetedit::kPagesPerRange] = {};
    GridButton* m_buttons[alphabetedit::kRangeSize] = {};
    int m_range = -1;
    int m_labelledRange[alphabetedit::kPagesPerRange] = {-1, -1, -1, -1};
};
