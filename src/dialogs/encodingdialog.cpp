// The encoding dialog.
#include "dialogs/encodingdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/myframe.h"
#include "app/tvl5.h"
#include "dialogs/encodingchoices.h"

namespace {

// The event table ties the list and the quick buttons to their handlers through these ids. The
// line count and the repeat box have no entry there: their values are read when the preview is
// rebuilt or when RepeatChecked is called.
enum : int {
    EncodingListId = 10001,
    PreviewTextId = 10002,
    LineCountSpinId = 10003,
    RepeatCheckId = 10004,
    Cp1252ButtonId = 10005,
    Utf8ButtonId = 10006,
    Iso8859ButtonId = 10007,
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EncodingDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(EncodingDialog, wxDialog)
    EVT_INIT_DIALOG(EncodingDialog::OnInitDialog)
    EVT_LIST_ITEM_SELECTED(EncodingListId, EncodingDialog::OnEdListctrlSelected)
    EVT_LIST_ITEM_ACTIVATED(EncodingListId, EncodingDialog::OnEdListctrlItemActivated)
    EVT_BUTTON(Cp1252ButtonId, EncodingDialog::OnEdButtoncp1252Click)
    EVT_BUTTON(Iso8859ButtonId, EncodingDialog::OnEdButton8859Click)
    EVT_BUTTON(Utf8ButtonId, EncodingDialog::OnEdButton1utf8Click)
    EVT_BUTTON(wxID_CLOSE, EncodingDialog::OnCloseClick)
wxEND_EVENT_TABLE()
// clang-format on

EncodingDialog::EncodingDialog()
{
    // Two-step creation: the control pointers stay null until Create has run, so methods that use
    // the controls must wait for it.
    Init();
}

EncodingDialog::EncodingDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void EncodingDialog::Init()
{
    selectedEncoding.clear();
}

bool EncodingDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size, long style)
{
    // When the window itself cannot be made, no controls are built and their pointers stay null.
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // Comes before CreateControls, because wxWidgets children take over the parent's font when
    // they are created.
    if (MyFrame* f = wxGetApp().frame)
        SetFont(f->GetFont());
    CreateControls();
    SetMinSize(wxSize(420, 420));
    Centre();
    return true;
}

// There are no bitmap resources: any name gives the null bitmap.
wxBitmap EncodingDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon EncodingDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// The controls are children of the dialog and the sizers hang on its top sizer, so wxWidgets frees
// both with the dialog; the pointers kept in the members do not own anything.
void EncodingDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Please choose an encoding for the following file")),
             0, wxALL, 5);
    // The text is a placeholder until ImportFile sets the path. The ellipsis affects the drawing
    // alone: GetLabel still returns the full path, which RefreshPreview depends on.
    fileNameLabel = new wxStaticText(this, wxID_STATIC, _("FileName"), wxDefaultPosition,
                                     wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
    top->Add(fileNameLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    encodingList = new wxListCtrl(this, EncodingListId, wxDefaultPosition, wxSize(-1, 200),
                                  wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    top->Add(encodingList, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(lineRow, 0, wxALL, 5);
    // The range 1 to 100 means the preview asks for at least one line; it starts with 4.
    lineCountSpin = new wxSpinCtrl(this, LineCountSpinId, "4", wxDefaultPosition,
                                   wxSize(80, -1), wxSP_ARROW_KEYS, 1, 100, 4);
    lineRow->Add(lineCountSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    lineRow->Add(new wxStaticText(this, wxID_STATIC, _("Line result of the above encoding")), 0,
                 wxALIGN_CENTER_VERTICAL);
    previewText = new wxTextCtrl(this, PreviewTextId, wxEmptyString, wxDefaultPosition,
                                 wxSize(-1, 110), wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    top->Add(previewText, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* quickRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(quickRow, 0, wxALL, 5);
    quickRow->Add(new wxStaticText(this, wxID_STATIC, _("For example, choose:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    quickRow->Add(new wxButton(this, Cp1252ButtonId, "Windows-CP1252"), 0, wxRIGHT, 5);
    quickRow->Add(new wxButton(this, Iso8859ButtonId, "ISO 8859-1"), 0, wxRIGHT, 5);
    quickRow->Add(new wxButton(this, Utf8ButtonId, "UTF8"), 0);

    repeatCheck = new wxCheckBox(this, RepeatCheckId, _("Repeat for all files"));
    top->Add(repeatCheck, 0, wxALL, 5);
    top->Add(new wxButton(this, wxID_CLOSE, _("&Close")), 0, wxALIGN_RIGHT | wxALL, 5);
}

// The label is the one place where the path is kept. It must be set after Create, which makes the
// label, and before the dialog opens, because filling the list already previews the file.
void EncodingDialog::ImportFile(const wxString& path)
{
    fileNameLabel->SetLabel(path);
}

// False also when the controls have not been created yet.
bool EncodingDialog::RepeatChecked() const
{
    return repeatCheck && repeatCheck->GetValue();
}

void EncodingDialog::FillList()
{
    // ClearAll removes the columns along with the rows, which is why they are inserted again each
    // time; the list can therefore be refilled without doubling anything.
    encodingList->ClearAll();
    encodingList->InsertColumn(0, "Encoding");
    encodingList->InsertColumn(1, "Description");
    wxArrayString names, descriptions;
    EncodingChoices(wxGetApp().encodingDescriptions, names, descriptions);
    for (size_t i = 0; i < names.size(); ++i) {
        const long row = encodingList->InsertItem(static_cast<long>(i), names[i]);
        encodingList->SetItemData(row, static_cast<long>(i));
        encodingList->SetItem(row, 1, descriptions[i]);
    }
    encodingList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    encodingList->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    // Gives the dialog a result and a first preview before the user touches anything.
    SelectEncoding("UTF8");
}

void EncodingDialog::OnInitDialog(wxInitDialogEvent& event)
{
    FillList();
    // Lets the base class handle the event as well, which transfers data to the window.
    event.Skip();
}

// The result takes the spelling of the list row, not that of `name`. When no row matches, the
// selection, the result and the preview stay as they were.
bool EncodingDialog::SelectEncoding(const wxString& name)
{
    for (long i = 0; i < encodingList->GetItemCount(); ++i) {
        if (!encodingList->GetItemText(i, 0).IsSameAs(name, false))
            continue;
        encodingList->EnsureVisible(i);
        // This may also trigger OnEdListctrlSelected, which then stores the same name and builds
        // the same preview once more.
        encodingList->SetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        // The selection event may come later (or, for a row already
        // selected, not at all): the result and the preview follow here.
        selectedEncoding = encodingList->GetItemText(i, 0);
        RefreshPreview();
        return true;
    }
    return false;
}

// Reads the file again on each call, from the path in the label, the selected encoding and the
// current line count, so all three must be up to date before it is called.
void EncodingDialog::RefreshPreview()
{
    previewText->Clear();
    const wxArrayString lines =
        PreviewLines(fileNameLabel->GetLabel(), selectedEncoding, lineCountSpin->GetValue());
    wxString text;
    for (const wxString& l : lines)
        text << l << "\n";
    // With no lines, from an empty or unreadable file, the preview shows one blank line.
    if (lines.empty())
        text = "\n";
    previewText->SetValue(text);
    // Puts the caret and the view back at the top, so that the first lines are what the user sees.
    previewText->SetInsertionPoint(0);
    previewText->ShowPosition(0);
}

// The event's row is used rather than a query of the selection, so a click and a selection made by
// SelectEncoding end in the same result.
void EncodingDialog::OnEdListctrlSelected(wxListEvent& event)
{
    selectedEncoding = encodingList->GetItemText(event.GetIndex(), 0);
    RefreshPreview();
    event.Skip();
}

// A double click or Enter records the row but neither rebuilds the preview nor closes the dialog.
void EncodingDialog::OnEdListctrlItemActivated(wxListEvent& event)
{
    selectedEncoding = encodingList->GetItemText(event.GetIndex(), 0);
    event.Skip();
}

// Like the other two quick buttons, it goes through SelectEncoding, so its fixed name has to match
// a name in the list apart from letter case; otherwise the click changes nothing.
void EncodingDialog::OnEdButtoncp1252Click(wxCommandEvent& event)
{
    SelectEncoding("CP1252");
    event.Skip();
}

void EncodingDialog::OnEdButton8859Click(wxCommandEvent& event)
{
    SelectEncoding("ISO8859_1");
    event.Skip();
}

void EncodingDialog::OnEdButton1utf8Click(wxCommandEvent& event)
{
    SelectEncoding("UTF8");
    event.Skip();
}

void EncodingDialog::OnCloseClick(wxCommandEvent& event)
{
    (void)event;
    // The return code says nothing about the choice: the caller reads selectedEncoding and
    // RepeatChecked while the dialog object still exists.
    EndModal(wxID_CLOSE);
}
