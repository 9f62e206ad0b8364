// The character keypad.
#include "alphabet/viewkeypadframe.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/fontmap.h>
#include <wx/icon.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/fontconv.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "app/wxcompat.h"

#include "app/bitmaps/lockD_16x16.xpm"
#include "app/bitmaps/lock_16x16.xpm"
#include "app/bitmaps/tvl51x64.xpm"

using namespace alphabetedit;

namespace {

// Runs the keypad frame, which previews the character under the mouse and types the clicked one
// into a text box of the main window. The constructor builds the controls through Create, then
// fills in the font details and the range list and lets the CharacterPages member make its
// buttons. From there the callbacks of pages drive HoverCharacter and EnterCharacter, and the
// combo box drives OnComboboxSelected. The main window is looked up afresh through this helper
// each time, and callers must cope with null, which it returns when there is no application
// object.
MyFrame* Frame()
{
    return wxTheApp ? wxGetApp().frame : nullptr;
}

// The project font; without a project font (a failed open reset the
// project while the keypad was shown) the default font stands in.
wxFont ProjectFont()
{
    MyFrame* f = Frame();
    if (f && f->currentProject.font) {
        const wxFont font = ToWxFont(*f->currentProject.font);
        if (font.IsOk())
            return font;
    }
    return *wxNORMAL_FONT;
}

float Zoom()
{
    MyFrame* f = Frame();
    // A zero or negative factor counts as 1, since fonts and button sides are multiplied by the
    // result.
    return f && f->zoomFactor > 0 ? f->zoomFactor : 1.0f;
}

} // namespace

// Registers run-time type information only; unlike the dynamic variant, this macro does not let
// the frame be created by name.
wxIMPLEMENT_CLASS(ViewKeypadFrame, wxFrame);

wxBEGIN_EVENT_TABLE(ViewKeypadFrame, wxFrame)
    EVT_BUTTON(wxID_CLOSE, ViewKeypadFrame::OnCloseClick)
    EVT_COMBOBOX(ID_RANGE, ViewKeypadFrame::OnComboboxSelected)
wxEND_EVENT_TABLE()

ViewKeypadFrame::ViewKeypadFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    // Create must come first, as the lines below use the controls it makes.
    Create(parent, id, caption, pos, size, style);
    MyFrame* f = Frame();
    const wxFont font = ProjectFont();
    fontNameText->SetValue(font.GetFaceName());
    encodingText->SetValue(wxFontMapper::GetEncodingDescription(
        static_cast<wxFontEncoding>(f ? f->currentProject.fontEncoding : 0)));
    // Scaling twice by 1.2 gives 1.44 times the project font, so 10 points become about 14.4.
    previewButton->SetFont(font.Scaled(1.2f).Scaled(1.2f));
    previewButton->SetLabel(wxEmptyString);
    if (f)
        previewButton->SetBackgroundColour(f->backgroundColour);
    FillCharRange();
    // Sizers pass over hidden windows, so the Layout call at the end closes the gap this field
    // would leave.
    encodingText->Hide();
    // At zoom 1.5 the font grows to 3 times its size and the side is 52 pixels, as 52.5 is cut to
    // an integer.
    pages.Build(pageNotebook, font.Scaled(Zoom()).Scaled(2.0f), static_cast<int>(Zoom() * 35));
    pageNotebook->SetSelection(0);
    Layout();
}

void ViewKeypadFrame::Init()
{
    fontNameText = nullptr;
    previewButton = nullptr;
    codePointText = nullptr;
    lockButton = nullptr;
    encodingText = nullptr;
    rangeCombo = nullptr;
    pagePanel = nullptr;
    pageNotebook = nullptr;
}

bool ViewKeypadFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, "frame");
    // The font is set before the controls are created, because children take over their parent's
    // font at creation.
    if (MyFrame* f = Frame())
        SetFont(f->GetFont());
    CreateControls();
    Centre(wxBOTH);
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(tvl51x64));
    SetIcon(icon);
    return true;
}

void ViewKeypadFrame::CreateControls()
{
    MyFrame* f = Frame();
    // The frame has no sizer; this panel is its only child besides the status bar, so wxFrame
    // stretches it over the client area.
    auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize,
                              wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(top);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    fontNameText = new wxTextCtrl(panel, ID_FONTNAME, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxTE_READONLY);
    row->Add(fontNameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(panel, wxID_CLOSE, _("&Close")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    previewButton = new wxButton(panel, ID_PREVIEW, wxEmptyString, wxDefaultPosition,
                                 wxSize(56, 48));
    row->Add(previewButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    codePointText = new wxTextCtrl(panel, ID_CODEPOINT, wxEmptyString, wxDefaultPosition,
                                   wxSize(100, -1), wxTE_READONLY | wxTE_RICH);
    row->Add(codePointText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lockButton = new wxBitmapButton(panel, ID_LOCK, GetBitmapResource("bitmaps/lock_16x16.xpm"));
    // The lock keeps its place in the row while it is hidden.
    row->Add(lockButton, 0, wxALIGN_CENTER_VERTICAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);

    encodingText = new wxTextCtrl(panel, ID_ENCODING, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxTE_READONLY);
    top->Add(encodingText, 0, wxEXPAND | wxALL, 5);

    // Read-only: a typed text would leave the pages without a range.
    wxArrayString first;
    // This entry lasts only until the constructor calls FillCharRange, which clears the list.
    first.Add("0-511");
    rangeCombo = new wxComboBox(panel, ID_RANGE, "0-511", wxDefaultPosition, wxDefaultSize, first,
                                wxCB_READONLY);
    rangeCombo->SetSelection(0);
    top->Add(rangeCombo, 0, wxEXPAND | wxALL, 5);

    pagePanel = new wxPanel(panel, ID_PAGEPANEL, wxDefaultPosition, wxDefaultSize,
                            wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    top->Add(pagePanel, 1, wxEXPAND | wxALL, 5);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pagePanel->SetSizer(pageSizer);
    pageNotebook = new wxNotebook(pagePanel, ID_PAGES);
    pageSizer->Add(pageNotebook, 1, wxEXPAND);

    auto* status = new wxStatusBar(this, ID_STATUSBAR, wxSTB_SIZEGRIP | wxNO_BORDER);
    status->SetFieldsCount(2);
    SetStatusBar(status);

    if (f) {
        previewButton->SetBackgroundColour(f->backgroundColour);
        codePointText->SetBackgroundColour(f->backgroundColour);
    }

    // The pages look at these callbacks when an event arrives, so they may be set here, before
    // Build has made a button. They capture this, and pages is a member, so neither outlives the
    // frame's own data.
    pages.onEnter = [this](int32_t cp) { HoverCharacter(cp); };
    pages.onLeave = [this](int32_t) { lockButton->Show(); };
    pages.onClick = [this](int32_t cp) { EnterCharacter(cp); };
}

void ViewKeypadFrame::FillCharRange()
{
    rangeCombo->Clear();
    rangeCombo->Append(RangeLabels());
    // Clearing dropped the selection. Setting it in code sends no event, so the pages are not
    // touched; entry 0 matches the range that Build shows.
    rangeCombo->SetSelection(0);
}

void ViewKeypadFrame::OnComboboxSelected(wxCommandEvent& event)
{
    // The list index serves directly as the range number, so the order of the labels matters:
    // entry 3 puts code points 3072 to 3327 on the first page. Without a selection the index is -1
    // and the pages stay as they are.
    const int s = rangeCombo->GetSelection();
    if (s >= 0) {
        // Fonts and sizes follow the project and zoom as they are now.
        pages.SetButtonFont(ProjectFont().Scaled(Zoom()).Scaled(2.0f));
        // The first page is selected before ShowRange runs, because ShowRange labels just the page
        // in view.
        pageNotebook->ChangeSelection(0);
        pages.ShowRange(s);
    }
    event.Skip();
}

void ViewKeypadFrame::HoverCharacter(int32_t cp)
{
    MyFrame* f = Frame();
    // Decimal first, then hexadecimal: code point 228 appears as "228 E4".
    codePointText->SetValue(wxString::Format("%d %X", int(cp), unsigned(cp)));
    previewButton->SetLabel(wxControl::EscapeMnemonics(ButtonText(cp)));
    if (f) {
        codePointText->SetBackgroundColour(f->backgroundColour);
        previewButton->SetBackgroundColour(f->backgroundColour);
    }
    // The lock is out of sight while the mouse is on a character button; the onLeave callback
    // shows it again.
    lockButton->Hide();
}

void ViewKeypadFrame::EnterCharacter(int32_t cp)
{
    MyFrame* f = Frame();
    if (!f || !IsPickable(cp))
        return;
    wxTextCtrl* box = nullptr;
    // Points at the main window's stored caret position for the chosen box, so box and position
    // must be picked together in each case.
    int32_t* point = nullptr;
    switch (f->focusedTextBox) {
    case 1:
        box = f->keyText;
        point = &f->keyTextInsertionPoint;
        break;
    case 2:
        box = f->firstWordText;
        point = &f->firstWordInsertionPoint;
        break;
    case 3:
        box = f->secondWordText;
        point = &f->secondWordInsertionPoint;
        break;
    case 4:
        box = f->referenceCodesText;
        point = &f->referenceCodesInsertionPoint;
        break;
    // With any other value no search box is known to receive the character, and the click does
    // nothing.
    default:
        return;
    }
    if (!box)
        return;
    // The text goes in at the box's own insertion point. The new position is then read back, not
    // counted up by one, because a character above U+FFFF takes two units where wxString holds
    // UTF-16.
    box->WriteText(wxString(wxUniChar(static_cast<wxUint32>(cp))));
    *point = static_cast<int32_t>(box->GetInsertionPoint());
    const int32_t after = *point;
    box->SetFocus();
    // Taking the focus updates the stored point; the caret goes back behind
    // the new character.
    *point = after;
    box->SetInsertionPoint(after);
}

void ViewKeypadFrame::OnCloseClick(wxCommandEvent&)
{
    // Destroy delays the deletion of a frame until pending events are handled, so this click can
    // still finish on a live button.
    Destroy();
}

wxBitmap ViewKeypadFrame::GetBitmapResource(const wxString& name)
{
    if (name == "bitmaps/lock_16x16.xpm") {
        // The dark drawing needs both the application's setting to follow the system and a dark
        // system appearance. CreateControls asks once, so an open keypad keeps its drawing when
        // the appearance changes.
        const bool dark = wxTheApp && wxGetApp().followSystemAppearance &&
                          wxcompat::IsDarkAppearance();
        return dark ? wxBitmap(lockD_16x16) : wxBitmap(lock_16x16);
    }
    return wxNullBitmap;
}

wxIcon ViewKeypadFrame::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
