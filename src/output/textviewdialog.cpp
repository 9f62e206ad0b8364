/*
 * Builds the dialog's controls, turns its button clicks into filler runs on the main window, and
 * implements the TextViewPanes calls through which those fillers work. A click goes through
 * RunFiller, which hands the frame to a small lambda; the filler then calls back into this dialog
 * to read the settings and write the panes. Init must come before Create, and Create before any
 * call that touches a pane, because the control pointers are null until CreateControls has run.
 * The frame's runInProgress flag is the state shared with the rest of the program.
 */
#include "output/textviewdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/html/htmlwin.h>

#include "app/myframe.h"
#include "app/tvl5.h"

namespace {

// Just the four button ids are bound in the event table; the code below reaches the other controls
// through member pointers, not by id.
enum {
    ID_PANEL = 10000,
    ID_REFERENCES = 10001,
    ID_TEXTVIEW_BUTTON = 10002,
    ID_SHOWCODES = 10003,
    ID_MAXLINES = 10004,
    ID_ENCODINGS_BUTTON = 10005,
    ID_CONFIG_BUTTON = 10006,
    ID_VOCABULARY_BUTTON = 10007,
    ID_TEXTPANE = 10001,
    ID_HTMLVIEW = 11402,
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(TextViewDialog, wxDialog);

wxBEGIN_EVENT_TABLE(TextViewDialog, wxDialog)
    EVT_INIT_DIALOG(TextViewDialog::OnInitDialog)
    EVT_WINDOW_CREATE(TextViewDialog::OnCreate)
    EVT_BUTTON(ID_TEXTVIEW_BUTTON, TextViewDialog::OnTVDTextViewBUTTONClick)
    EVT_BUTTON(ID_ENCODINGS_BUTTON, TextViewDialog::OnTVDFontEncodingsBUTTONClick)
    EVT_BUTTON(ID_CONFIG_BUTTON, TextViewDialog::OnTvdConfigButtonClick)
    EVT_BUTTON(ID_VOCABULARY_BUTTON, TextViewDialog::OnTvdVocabularybuttonClick)
wxEND_EVENT_TABLE()

TextViewDialog::TextViewDialog()
{
    Init();
}

TextViewDialog::TextViewDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    // Comes first because Init nulls the pointers that Create fills; in the other order the
    // controls would be lost to the members.
    Init();
    Create(parent, id, caption, pos, size, style);
}

TextViewDialog::~TextViewDialog() = default;

bool TextViewDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size, long style)
{
    // Stops command events at the dialog, so a click that a handler skips does not travel on to
    // the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    // The row of controls stays whole: the dialog is made wider when the
    // font needs more than the width asked for.
    const int need = GetSizer()->GetMinSize().x + (GetSize().x - GetClientSize().x);
    // The width needed is the sizer's minimum plus the window's borders: with a minimum of 640, a
    // window of 500 and a client area of 484, it is 640 + 16 = 656, so the dialog grows to 656.
    // The height stays as asked.
    if (need > GetSize().x)
        SetSize(need, GetSize().y);
    // Done after the widening, so that the final size is what gets centred.
    Centre(wxBOTH);
    return true;
}

void TextViewDialog::Init()
{
    maxLineCountText = nullptr;
    referencesText = nullptr;
    showCodesCheck = nullptr;
    fontEncodingsButton = nullptr;
    configButton = nullptr;
    vocabularyButton = nullptr;
    textPane = nullptr;
    htmlView = nullptr;
}

void TextViewDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize,
                              wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    top->Add(panel, 0, wxGROW | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(row);

    auto* textViewButton = new wxButton(panel, ID_TEXTVIEW_BUTTON, _("Text View"));
    textViewButton->SetDefault();
    row->Add(textViewButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Read back as text by fillviewtext, which falls back to 10 lines when it does not parse as a
    // number.
    maxLineCountText = new wxTextCtrl(panel, ID_MAXLINES, _("1000"));
    maxLineCountText->SetHelpText(_("Maximum Line Count Per File"));
    if (ShowToolTips())
        maxLineCountText->SetToolTip(_("Maximum Line Count Per File"));
    row->Add(maxLineCountText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    referencesText = new wxTextCtrl(panel, ID_REFERENCES, wxEmptyString);
    referencesText->SetMaxLength(50);
    if (ShowToolTips())
        referencesText->SetToolTip(_("References"));
    row->Add(referencesText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Without the second flag a click could not reach the undetermined state, which asks for ranks
    // as well as codes.
    showCodesCheck = new wxCheckBox(panel, ID_SHOWCODES, _("Show Codes"), wxDefaultPosition,
                                    wxDefaultSize, wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    showCodesCheck->Set3StateValue(wxCHK_UNCHECKED);
    row->Add(showCodesCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    fontEncodingsButton = new wxButton(panel, ID_ENCODINGS_BUTTON, _("Font Encodings"));
    row->Add(fontEncodingsButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    configButton = new wxButton(panel, ID_CONFIG_BUTTON, _("Config"));
    row->Add(configButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    vocabularyButton = new wxButton(panel, ID_VOCABULARY_BUTTON, _("Vocabulary"));
    row->Add(vocabularyButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    textPane = new wxTextCtrl(this, ID_TEXTPANE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_RICH2);
    top->Add(textPane, 1, wxGROW | wxALL, 5);

    htmlView = new wxHtmlWindow(this, ID_HTMLVIEW, wxDefaultPosition, wxDefaultSize,
                                wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL,
                                "htmlWindow");
    // The panes share the height under the row 1 to 3: of 800 pixels, about 200 go to the text and
    // 600 to the page.
    top->Add(htmlView, 3, wxGROW | wxALL, 5);
}

bool TextViewDialog::ShowToolTips()
{
    return true;
}

wxBitmap TextViewDialog::GetBitmapResource(const wxString& name)
{
    (void)name;
    return wxNullBitmap;
}

wxIcon TextViewDialog::GetIconResource(const wxString& name)
{
    (void)name;
    return wxNullIcon;
}

void TextViewDialog::initialize(const wxString& referenceCodes)
{
    textPane->Clear();
    htmlView->SetPage(wxEmptyString);
    referencesText->SetValue(referenceCodes);
}

void TextViewDialog::Clear()
{
    textPane->Clear();
    htmlView->SetPage(wxEmptyString);
}

void TextViewDialog::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
}

void TextViewDialog::OnCreate(wxWindowCreateEvent& event)
{
    // Creation events of child windows propagate up to here too; the test lets just the dialog's
    // own set the font.
    if (event.GetWindow() == this) {
        if (MyFrame* frame = wxGetApp().frame)
            SetFont(frame->GetFont());
    }
    event.Skip();
}

void TextViewDialog::RunFiller(const std::function<void(MyFrame&)>& fill)
{
    MyFrame* frame = wxGetApp().frame;
    // The bell is the sole answer to a refused click: the filler is not called and the panes keep
    // their content.
    if (!frame || frame->runInProgress) {
        wxBell();
        return;
    }
    // Clears the flag on every way out of the scope, an exception included; otherwise one failed
    // fill would block all later ones.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(frame->runInProgress);
    fill(*frame);
}

void TextViewDialog::OnTVDTextViewBUTTONClick(wxCommandEvent& event)
{
    // No Clear here, since fillviewtext empties the panes itself.
    RunFiller([this](MyFrame& f) { f.fillviewtext(this); });
    event.Skip();
}

void TextViewDialog::OnTVDFontEncodingsBUTTONClick(wxCommandEvent& event)
{
    RunFiller([this](MyFrame& f) {
        // Stands inside the lambda so that a refused click does not wipe what is shown.
        Clear();
        f.fontencodings(this);
    });
    event.Skip();
}

void TextViewDialog::OnTvdConfigButtonClick(wxCommandEvent& event)
{
    RunFiller([this](MyFrame& f) {
        Clear();
        f.fillconfig(this);
    });
    event.Skip();
}

void TextViewDialog::OnTvdVocabularybuttonClick(wxCommandEvent& event)
{
    RunFiller([this](MyFrame& f) {
        Clear();
        f.fillvocabulary(this);
    });
    event.Skip();
}

wxString TextViewDialog::MaxLineCountValue() const
{
    return maxLineCountText->GetValue();
}

wxString TextViewDialog::ReferenceCodesValue() const
{
    return referencesText->GetValue();
}

int TextViewDialog::ShowCodesState() const
{
    switch (showCodesCheck->Get3StateValue()) {
    case wxCHK_CHECKED:
        return 1;
    case wxCHK_UNDETERMINED:
        return 2;
    default:
        return 0;
    }
}

void TextViewDialog::ClearPanes()
{
    Clear();
}

void TextViewDialog::WriteText(const wxString& text)
{
    // Writing moves the insertion point along, so successive calls follow one another; after a
    // filler has set it back to 0, new text would land at the top unless the pane is cleared
    // first.
    textPane->WriteText(text);
}

void TextViewDialog::SetTextInsertionPoint(long position)
{
    textPane->SetInsertionPoint(position);
}

void TextViewDialog::SetHtmlPage(const wxString& html)
{
    htmlView->SetPage(html);
}

void TextViewDialog::AppendHtml(const wxString& html)
{
    // The HTML window parses the whole page again on each append, so it pays to gather the text
    // and append once, as the fillers do.
    htmlView->AppendToPage(html);
}
