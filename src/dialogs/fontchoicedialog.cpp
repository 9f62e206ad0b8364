// The font chooser.
#include "dialogs/fontchoicedialog.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/fontmap.h>
#include <wx/fontpicker.h>
#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/myframe.h"
#include "app/tvl5.h"
#include "core/tvlcommon.h"

wxIMPLEMENT_DYNAMIC_CLASS(FontChoiceDialog, wxDialog);

// The two text fields have no entry here: a typed face name or codepage is read at the next
// recolouring of the lists and checked when OK is pressed.
wxBEGIN_EVENT_TABLE(FontChoiceDialog, wxDialog)
    EVT_INIT_DIALOG(FontChoiceDialog::OnInitDialog)
    EVT_CHECKBOX(ID_FIXED, FontChoiceDialog::OnCheckbox10Click)
    EVT_LIST_ITEM_SELECTED(ID_FACELIST, FontChoiceDialog::OnListctrl1Selected)
    EVT_LIST_ITEM_SELECTED(ID_ENCODINGLIST, FontChoiceDialog::OnListctrl2Selected)
    EVT_FONTPICKER_CHANGED(ID_PICKER, FontChoiceDialog::OnFontctrlFontPickerChanged)
    EVT_BUTTON(wxID_OK, FontChoiceDialog::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, FontChoiceDialog::OnCancelClick)
wxEND_EVENT_TABLE()

FontChoiceDialog::FontChoiceDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

FontChoiceDialog::~FontChoiceDialog()
{
    // Both lists receive the image list through SetImageList, which leaves ownership with the
    // caller, so it has to be deleted here.
    delete imageList;
}

void FontChoiceDialog::Init()
{
    // The codepage that the dialog opens with unless SetupFont names another.
    initialEncoding = wxFONTENCODING_ISO8859_1;
}

bool FontChoiceDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                              const wxPoint& pos, const wxSize& size, long style)
{
    wxDialog::Create(parent, id, caption, pos, size, style);
    // wxGetApp needs an application object, so its presence is tested first. The font is set
    // before CreateControls because children take it over at creation.
    if (wxTheApp && wxGetApp().frame)
        SetFont(wxGetApp().frame->GetFont());
    CreateControls();
    SetSize(size);
    Centre();
    return true;
}

// All visible controls are children of the panel, not of the dialog, and must stay so because the
// panel's sizer arranges them. wxWidgets frees them together with the window.
void FontChoiceDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxSUNKEN_BORDER);
    top->Add(panel, 1, wxEXPAND);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(inner);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(columns, 1, wxEXPAND | wxALL, 4);

    auto* leftCol = new wxBoxSizer(wxVERTICAL);
    columns->Add(leftCol, 1, wxEXPAND | wxRIGHT, 4);
    auto* leftHead = new wxBoxSizer(wxHORIZONTAL);
    leftCol->Add(leftHead, 0, wxEXPAND | wxBOTTOM, 2);
    leftHead->Add(new wxStaticText(panel, wxID_STATIC, _("Facename Selected")), 1,
                  wxALIGN_CENTER_VERTICAL);
    fixedWidthCheck = new wxCheckBox(panel, ID_FIXED, _("Fixed Width"));
    // Matches the opening state, in which OnInitDialog lists fixed-width faces first.
    fixedWidthCheck->SetValue(true);
    leftHead->Add(fixedWidthCheck, 0, wxALIGN_CENTER_VERTICAL);
    faceNameText = new wxTextCtrl(panel, ID_FACENAME, _("Courier New"));
    leftCol->Add(faceNameText, 0, wxEXPAND | wxBOTTOM, 2);
    faceNameList = new wxListCtrl(panel, ID_FACELIST, wxDefaultPosition, wxSize(-1, 200),
                                  wxLC_REPORT | wxLC_SINGLE_SEL);
    leftCol->Add(faceNameList, 1, wxEXPAND);

    auto* rightCol = new wxBoxSizer(wxVERTICAL);
    columns->Add(rightCol, 1, wxEXPAND);
    rightCol->Add(new wxStaticText(panel, wxID_STATIC, _("Codepage Selected")), 0,
                  wxBOTTOM | wxTOP, 4);
    // Empty until SetupFont or DefaultEncodings writes the name of an encoding into it.
    encodingText = new wxTextCtrl(panel, ID_ENCODING, wxEmptyString);
    rightCol->Add(encodingText, 0, wxEXPAND | wxBOTTOM, 2);
    encodingList = new wxListCtrl(panel, ID_ENCODINGLIST, wxDefaultPosition, wxSize(-1, 200),
                                  wxLC_REPORT | wxLC_SINGLE_SEL);
    rightCol->Add(encodingList, 1, wxEXPAND);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(bottom, 0, wxEXPAND | wxALL, 4);
    wxFont pickerFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).FaceName("Courier New"));
    fontPicker = new wxFontPickerCtrl(panel, ID_PICKER, pickerFont, wxDefaultPosition,
                                      wxDefaultSize, wxFNTP_DEFAULT_STYLE | wxFNTP_USEFONT_FOR_LABEL);
    bottom->Add(fontPicker, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    bottom->Add(new wxButton(panel, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    bottom->Add(new wxButton(panel, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL);
}

// Call it after Create, since it writes into the controls, and before the dialog opens, since
// DefaultEncodings then takes the codepage from initialEncoding. The first argument is ignored.
void FontChoiceDialog::SetupFont(bool, wxString faceName, wxFontEncoding encoding, wxFont font)
{
    // An invalid font leaves the picker with the font it was created with.
    if (font.IsOk())
        fontPicker->SetSelectedFont(font);
    faceNameText->SetValue(faceName);
    initialEncoding = encoding;
    encodingText->SetValue(wxFontMapper::GetEncodingName(encoding));
}

// Reads straight from the controls, so the dialog object must still exist. After a cancel the
// fields still hold whatever was last entered, so the caller has to look at the return code first.
void FontChoiceDialog::Selected(bool& fixedWidth, wxString& faceName, wxString& encodingName,
                                int& charset)
{
    fixedWidth = fixedWidthCheck->GetValue();
    faceName = faceNameText->GetValue();
    encodingName = encodingText->GetValue();
    // Remains 0 when there is no application object or when the codepage text matches none of its
    // encoding names.
    charset = 0;
    if (!wxTheApp)
        return;
    const Tvl5App& app = wxGetApp();
    // The comparison is exact, letter case included, and the first match wins; its position in
    // encodingNames is what charsetnum is asked for.
    for (size_t i = 0; i < app.encodingNames.size(); ++i)
        if (app.encodingNames[i] == encodingName) {
            charset = app.charsetnum(static_cast<int>(i));
            break;
        }
}

// OnOkClick and GreyState share this test, so a list row in the normal colour forms, with the text
// in the other field, a pair that OK accepts.
bool FontChoiceDialog::myValidate(const wxString& faceName, const wxString& encodingName)
{
    const wxFontEncoding enc = wxFontMapper::GetEncodingFromName(encodingName);
    return wxFontMapper::Get()->IsEncodingAvailable(enc, faceName);
}

namespace {

void ScrollToText(wxListCtrl* list, const wxString& text)
{
    // The search covers the list from its first row; without a match the list stays where it is.
    // The row is scrolled into view but not selected.
    const long item = list->FindItem(-1, text);
    if (item != wxNOT_FOUND)
        list->EnsureVisible(item);
}

// Call it once the rows are in place, as the widths are worked out from the present content.
void FitColumns(wxListCtrl* list)
{
    for (int c = 0; c < list->GetColumnCount(); ++c)
        list->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
}

} // namespace

void FontChoiceDialog::ScrollTo1(const wxString& text)
{
    ScrollToText(faceNameList, text);
}

void FontChoiceDialog::ScrollTo2(const wxString& text)
{
    ScrollToText(encodingList, text);
}

// For use after the face list has been rebuilt, which loses its scroll position.
void FontChoiceDialog::ScrollTo1Selection()
{
    ScrollTo1(faceNameText->GetValue());
}

// Sets the face as if it had been picked and recolours the lists, but selects no row and does not
// scroll.
void FontChoiceDialog::SelectList1(const wxString& faceName)
{
    faceNameText->SetValue(faceName);
    GreyState();
}

// Rebuilds the codepage list and puts the initial codepage back into the text field, replacing
// whatever was chosen there before.
void FontChoiceDialog::DefaultEncodings()
{
    encodingList->ClearAll();
    encodingList->SetImageList(imageList, wxIMAGE_LIST_SMALL);
    encodingList->InsertColumn(0, "Codepage");
    encodingList->InsertColumn(1, "Codepage Description");
    const wxArrayString* names = wxTheApp ? &wxGetApp().encodingNames : nullptr;
    // The index is used in both the name list and arrayenc, so the shorter one sets the bound;
    // without an application object the list stays empty.
    const size_t n = names ? std::min<size_t>(names->size(), TVL_ENCODING_ROWS) : 0;
    long row = 0;
    for (size_t i = 0; i < n; ++i) {
        const wxString description =
            wxFontMapper::GetEncodingDescription(static_cast<wxFontEncoding>(arrayenc[i]));
        const wxString lower = description.Lower();
        // Skipped entries make the list row lag behind the table index: if entry 0 is skipped,
        // entry 1 lands in row 0. A list row must therefore not be used as an index into arrayenc;
        // the handlers go by the row's text instead.
        if (lower.StartsWith("unknown") || lower.StartsWith("default"))
            continue;
        const long item = encodingList->InsertItem(row, (*names)[i]);
        encodingList->SetItem(item, 1, description);
        encodingList->SetItemData(item, row);
        ++row;
    }
    // Fitting once after the rows gives the widths refitting after each row
    // would, without the cost.
    FitColumns(encodingList);
    // Has to come before GreyState, which tests the faces against this text.
    encodingText->SetValue(wxFontMapper::GetEncodingName(initialEncoding));
    GreyState();
}

void FontChoiceDialog::FillFontFacenames(bool fixedOnly)
{
    // Setting the box from code sends no click event, so this does not lead back into
    // OnCheckbox10Click.
    fixedWidthCheck->SetValue(fixedOnly);
    wxArrayString faces;
    {
        MyFontEnumerator e;
        // The system encoding places no restriction on the faces by encoding; `fixedOnly` is the
        // one filter.
        e.EnumerateFacenames(wxFONTENCODING_SYSTEM, fixedOnly);
        faces = e.faceNames;
    }
    // The order goes by character value, so capitals come before small letters: "Z" sorts ahead of
    // "a".
    std::sort(faces.begin(), faces.end(),
              [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    // The new rows start in the list's own colour and keep it until GreyState runs again.
    faceNameList->ClearAll();
    faceNameList->SetImageList(imageList, wxIMAGE_LIST_SMALL);
    faceNameList->InsertColumn(0, "Facename");
    for (size_t i = 0; i < faces.size(); ++i) {
        const long item = faceNameList->InsertItem(static_cast<long>(i), faces[i]);
        faceNameList->SetItemData(item, static_cast<long>(i));
    }
    FitColumns(faceNameList);
}

// Tests each codepage against the chosen face and each face against the chosen codepage, one
// font-mapper query per row, so the cost grows with both lists. Grey is only a hint: such a row
// can still be selected.
void FontChoiceDialog::GreyState()
{
    const wxString face = faceNameText->GetValue();
    const wxString encoding = encodingText->GetValue();
    // The list's own background serves as the normal colour, so a row that becomes valid again
    // loses its grey without a separate reset.
    const wxColour normal = encodingList->GetBackgroundColour();
    const wxColour grey = wxTheColourDatabase->Find("LIGHT GREY");
    for (long i = 0; i < encodingList->GetItemCount(); ++i)
        encodingList->SetItemBackgroundColour(
            i, myValidate(face, encodingList->GetItemText(i)) ? normal : grey);
    const wxColour faceNormal = faceNameList->GetBackgroundColour();
    for (long i = 0; i < faceNameList->GetItemCount(); ++i)
        faceNameList->SetItemBackgroundColour(
            i, myValidate(faceNameList->GetItemText(i), encoding) ? faceNormal : grey);
}

void FontChoiceDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Must exist before the two fill calls, which hand it to the lists; it is made once and used
    // again if the dialog is reopened.
    if (!imageList)
        imageList = new wxImageList(16, 16, true);
    DefaultEncodings();
    FillFontFacenames(true);
    // Scrolling comes last because the rows must be there to be found.
    ScrollTo1(faceNameText->GetValue());
    ScrollTo2(encodingText->GetValue());
    event.Skip();
}

void FontChoiceDialog::OnCheckbox10Click(wxCommandEvent&)
{
    // The box already holds its new state when the event arrives.
    FillFontFacenames(fixedWidthCheck->GetValue());
    ScrollTo1Selection();
}

void FontChoiceDialog::OnListctrl1Selected(wxListEvent& event)
{
    faceNameText->SetValue(faceNameList->GetItemText(event.GetIndex()));
    // A new face changes which codepages are valid, so the colours are worked out afresh.
    GreyState();
}

void FontChoiceDialog::OnListctrl2Selected(wxListEvent& event)
{
    // Column 0 holds the name as encodingNames spells it, which is the spelling Selected compares
    // with.
    encodingText->SetValue(encodingList->GetItemText(event.GetIndex()));
    GreyState();
}

void FontChoiceDialog::OnFontctrlFontPickerChanged(wxFontPickerEvent&)
{
    // Only the face name is taken from the picked font, not its size or style. The row colours
    // stay as they are until the next GreyState.
    faceNameText->SetValue(fontPicker->GetSelectedFont().GetFaceName());
}

void FontChoiceDialog::OnOkClick(wxCommandEvent&)
{
    const wxString face = faceNameText->GetValue();
    const wxString encoding = encodingText->GetValue();
    // An invalid pair keeps the dialog open with both fields unchanged, so that the user can
    // correct either one.
    if (myValidate(face, encoding)) {
        EndDialog(wxID_OK);
        return;
    }
    wxMessageBox(wxString::Format(_("This combination of font facename(%s) and codepage(%s) is "
                                    "not valid - try again"),
                                  face, encoding),
                 _("Message"), wxOK | wxCENTRE, this);
}

void FontChoiceDialog::OnCancelClick(wxCommandEvent&)
{
    // Closes without validation and without restoring the fields.
    EndDialog(wxID_CANCEL);
}

// Gives the null bitmap for any name, as no resources are bound to this dialog.
wxBitmap FontChoiceDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon FontChoiceDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
