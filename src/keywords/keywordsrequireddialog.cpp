/*
 * Lets the user pick key words from the project's vocabulary with two lists, a column of add or
 * remove commands and word-list files. The choice lives in the frame's keyFlags, not in the
 * dialog: handlers change it through m_frame and then refresh the right-hand list from it.
 * OnInitDialog starts the choice; OK commits it and Cancel drops it. Both lists have a row for
 * each vocabulary word, so a row number in either is a vocabulary position, and words not chosen
 * are hidden on the right by a height of 0.
 */
#include "keywords/keywordsrequireddialog.h"

#include <wx/busyinfo.h>
#include <wx/dc.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/button.h>
#include <wx/utils.h>

#include "app/fontconv.h"
#include "app/myframe.h"

namespace {

// These ids tie the controls made in CreateControls to the event table. An id ending in _DO
// belongs to the button beside the box of the same name.
enum {
    ID_VOCABULARY_ALL = 10102,
    ID_VOCABULARY_NONE = 10103,
    ID_SELECTION_ALL = 10104,
    ID_SELECTION_NONE = 10105,
    ID_SELECTION_CLEAR = 10106,
    ID_EXPORT = 10107,
    ID_IMPORT_REPLACE = 10108,
    ID_IMPORT_ADD = 10109,
    ID_IMPORT_REMOVE = 10110,
    ID_ADD = 10113,
    ID_REMOVE = 10114,
    ID_SELECTION = 10115,
    ID_MORE_FREQUENT = 10116,
    ID_MORE_FREQUENT_DO = 10117,
    ID_LESS_FREQUENT = 10118,
    ID_LESS_FREQUENT_DO = 10119,
    ID_SAME_FREQUENCY = 10120,
    ID_SAME_FREQUENCY_DO = 10121,
    ID_PREFIX = 14013,
    ID_PREFIX_DO = 12117,
    ID_SUFFIX = 13618,
    ID_SUFFIX_DO = 10190,
    ID_ANYWHERE = 13720,
    ID_ANYWHERE_DO = 12121,
    ID_LONGER = 13822,
    ID_LONGER_DO = 10023,
    ID_SHORTER = 13924,
    ID_SHORTER_DO = 11025,
    ID_SAME_LENGTH = 10026,
    ID_SAME_LENGTH_DO = 10027,
    ID_VOCABULARY_LIST = 10127,
    ID_SELECTION_LIST = 10129,
    ID_SELECTION_COUNT = 10130,
    ID_VOCABULARY_COUNT = 10131,
};

const wxColour kHighlight(192, 192, 192);

// Fifteen pixels scaled by the zoom and cut to a whole number: a zoom of 1.5 gives 22. The font
// size is not consulted.
wxCoord RowHeight(const MyFrame* frame)
{
    return static_cast<wxCoord>(15 * (frame ? frame->zoomFactor : 1.0f));
}

void DrawRow(const MyFrame* frame, wxDC& dc, const wxRect& rect, const wxString& text)
{
    if (frame && frame->currentProject.font) {
        // A local font object is scaled, so the zoom never builds up in the project's own font.
        wxFont f = ToWxFont(*frame->currentProject.font);
        if (f.IsOk()) {
            // A font without a positive point size counts as 10 points. At a zoom of 1.5, 12
            // points become 18; the lower bound of 1 covers very small zooms.
            const int points = f.GetPointSize() > 0 ? f.GetPointSize() : 10;
            f.SetPointSize(std::max(1, static_cast<int>(points * frame->zoomFactor)));
            dc.SetFont(f);
        }
    }
    dc.DrawText(text, rect.GetLeft(), rect.GetTop());
}

// Gives an empty string past the end or without a frame, so a row the vocabulary no longer covers
// is drawn blank.
wxString VocabularyWord(const MyFrame* frame, size_t n)
{
    if (!frame || n >= frame->currentProject.vocabularyWords.size())
        return wxString();
    return frame->currentProject.vocabularyWords[n];
}

size_t VocabularySize(const MyFrame* frame)
{
    return frame ? frame->currentProject.vocabularyWords.size() : 0;
}

} // namespace

// --- the two lists ----------------------------------------------------------

KeyList::KeyList(wxWindow* parent, wxWindowID id, MyFrame* frame, long style)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, style), m_frame(frame)
{
    SetSelectionBackground(kHighlight);
}

// The word is fetched from the project at each paint; the list keeps no copy of its own.
void KeyList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    DrawRow(m_frame, dc, rect, OnGetItem(n));
}

wxCoord KeyList::OnMeasureItem(size_t) const
{
    return RowHeight(m_frame);
}

wxString KeyList::OnGetItem(size_t n) const
{
    return VocabularyWord(m_frame, n);
}

// Its item count is the full vocabulary, hidden rows included, which is what lets the selection
// commands use row numbers as positions unchanged.
KeyList2::KeyList2(wxWindow* parent, wxWindowID id, MyFrame* frame, long style)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, style), m_frame(frame)
{
    SetSelectionBackground(kHighlight);
}

void KeyList2::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    // A hidden row shares its top edge with the next visible one, and DrawText does not clip to
    // the row, so drawing it would overprint that word.
    if (rect.GetHeight() > 0)
        DrawRow(m_frame, dc, rect, OnGetItem(n));
}

wxCoord KeyList2::OnMeasureItem(size_t n) const
{
    // A word without a flag counts as not chosen.
    if (!m_frame || n >= m_frame->currentProject.keyFlags.size())
        return 0;
    const int64_t f = m_frame->currentProject.keyFlags[n];
    // Tests the choice bit: at a zoom of 1, flags of 0, 2, 3 and 1 give heights of 0, 15, 15 and
    // 0.
    return (f == 2 || f == 3) ? RowHeight(m_frame) : 0;
}

wxString KeyList2::OnGetItem(size_t n) const
{
    return VocabularyWord(m_frame, n);
}

// The number of visible words; GetItemCount would give the size of the whole vocabulary.
int KeyList2::GetActualCount() const
{
    return m_frame ? static_cast<int>(m_frame->ChosenKeyWordCount()) : 0;
}

// --- the dialog -------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(KeyWordsRequiredDialog, wxDialog);

wxBEGIN_EVENT_TABLE(KeyWordsRequiredDialog, wxDialog)
    EVT_INIT_DIALOG(KeyWordsRequiredDialog::OnInitDialog)
    EVT_WINDOW_CREATE(KeyWordsRequiredDialog::OnCreate)
    EVT_BUTTON(ID_VOCABULARY_ALL, KeyWordsRequiredDialog::OnButton15Click)
    EVT_BUTTON(ID_VOCABULARY_NONE, KeyWordsRequiredDialog::OnButton17Click)
    EVT_LISTBOX_DCLICK(ID_VOCABULARY_LIST, KeyWordsRequiredDialog::OnKwrdForeignDoubleClicked)
    EVT_RADIOBUTTON(ID_ADD, KeyWordsRequiredDialog::OnRadiobutton12Selected)
    EVT_RADIOBUTTON(ID_REMOVE, KeyWordsRequiredDialog::OnRadiobutton15Selected)
    EVT_BUTTON(ID_SELECTION, KeyWordsRequiredDialog::OnButton27Click)
    EVT_TEXT(ID_MORE_FREQUENT, KeyWordsRequiredDialog::OnSpinbuttonTextUpdated)
    EVT_BUTTON(ID_MORE_FREQUENT_DO, KeyWordsRequiredDialog::OnButton28Click)
    EVT_BUTTON(ID_LESS_FREQUENT_DO, KeyWordsRequiredDialog::OnButton29Click)
    EVT_BUTTON(ID_SAME_FREQUENCY_DO, KeyWordsRequiredDialog::OnButton30Click)
    EVT_BUTTON(ID_PREFIX_DO, KeyWordsRequiredDialog::OnButton6aClick)
    EVT_BUTTON(ID_SUFFIX_DO, KeyWordsRequiredDialog::OnButton7aClick)
    EVT_BUTTON(ID_ANYWHERE_DO, KeyWordsRequiredDialog::OnButton8aClick)
    EVT_BUTTON(ID_LONGER_DO, KeyWordsRequiredDialog::OnKwrdButton9Click)
    EVT_BUTTON(ID_SHORTER_DO, KeyWordsRequiredDialog::OnKwrdButton10Click)
    EVT_BUTTON(ID_SAME_LENGTH_DO, KeyWordsRequiredDialog::OnKwrdButton11Click)
    EVT_LISTBOX_DCLICK(ID_SELECTION_LIST, KeyWordsRequiredDialog::OnWindowDoubleClicked)
    EVT_BUTTON(ID_SELECTION_ALL, KeyWordsRequiredDialog::OnButton19Click)
    EVT_BUTTON(ID_SELECTION_NONE, KeyWordsRequiredDialog::OnButton21Click)
    EVT_BUTTON(ID_SELECTION_CLEAR, KeyWordsRequiredDialog::OnButton22Click)
    EVT_BUTTON(ID_EXPORT, KeyWordsRequiredDialog::OnButton23Click)
    EVT_BUTTON(ID_IMPORT_REPLACE, KeyWordsRequiredDialog::OnButton24Click)
    EVT_BUTTON(ID_IMPORT_ADD, KeyWordsRequiredDialog::OnButton25Click)
    EVT_BUTTON(ID_IMPORT_REMOVE, KeyWordsRequiredDialog::OnButton26Click)
    EVT_BUTTON(wxID_CANCEL, KeyWordsRequiredDialog::OnCancelClick)
    EVT_BUTTON(wxID_OK, KeyWordsRequiredDialog::OnOkClick)
wxEND_EVENT_TABLE()

KeyWordsRequiredDialog::KeyWordsRequiredDialog()
{
    Init();
}

KeyWordsRequiredDialog::KeyWordsRequiredDialog(wxWindow* parent, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void KeyWordsRequiredDialog::Init()
{
    // Translated when the dialog is constructed and used for both word counts.
    wordsLabel = _("words");
}

bool KeyWordsRequiredDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                    const wxPoint& pos, const wxSize& size, long style)
{
    // Set before CreateControls, because both lists take the pointer in their constructors. With a
    // parent of another type it is null, and handlers that need the frame test for that.
    m_frame = dynamic_cast<MyFrame*>(parent);
    // Keeps the dialog's command events from being passed on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // Set before the controls exist, so that they take over the font when they are created.
    if (parent)
        SetFont(parent->GetFont());
    CreateControls();
    // Fits the window to its contents and makes that the smallest size it can be given.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void KeyWordsRequiredDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    top->Add(columns, 1, wxEXPAND | wxALL, 5);

    // Vocabulary column.
    auto* vocabularyColumn = new wxBoxSizer(wxVERTICAL);
    columns->Add(vocabularyColumn, 1, wxEXPAND | wxALL, 3);
    auto* selectBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Select"));
    selectBox->Add(new wxButton(selectBox->GetStaticBox(), ID_VOCABULARY_ALL, _("All")), 0,
                   wxALL, 2);
    selectBox->Add(new wxButton(selectBox->GetStaticBox(), ID_VOCABULARY_NONE, _("None")), 0,
                   wxALL, 2);
    vocabularyColumn->Add(selectBox, 0, wxEXPAND | wxALL, 2);
    vocabularyColumn->Add(new wxStaticText(this, wxID_STATIC, _("Vocabulary")), 0, wxALL, 2);
    // The multiple-selection style is required by SelectAll and by the loop over selected rows in
    // OnButton27Click.
    vocabularyList = new KeyList(this, ID_VOCABULARY_LIST, m_frame, wxLB_MULTIPLE | wxBORDER_SIMPLE);
    vocabularyList->SetMinSize(wxSize(160, 200));
    vocabularyColumn->Add(vocabularyList, 1, wxEXPAND | wxALL, 2);
    vocabularyCountText = new wxTextCtrl(this, ID_VOCABULARY_COUNT, wxEmptyString,
                                         wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    vocabularyColumn->Add(vocabularyCountText, 0, wxEXPAND | wxALL, 2);

    // Command column.
    auto* commandColumn = new wxBoxSizer(wxVERTICAL);
    columns->Add(commandColumn, 0, wxEXPAND | wxALL, 3);
    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens a new group and the Remove button after it joins in, so exactly one of the
    // two is on. AddMode therefore needs to ask only this one.
    addRadio = new wxRadioButton(this, ID_ADD, _("Add"), wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
    addRadio->SetValue(true);
    modeRow->Add(addRadio, 0, wxALL, 2);
    modeRow->Add(new wxRadioButton(this, ID_REMOVE, _("Remove")), 0, wxALL, 2);
    commandColumn->Add(modeRow, 0, wxALL, 2);

    auto* addBy = new wxStaticBoxSizer(wxVERTICAL, this, _("Add by"));
    // Kept as a member because the radio handlers change its label between adding and removing.
    addByBox = addBy->GetStaticBox();
    commandColumn->Add(addBy, 1, wxEXPAND | wxALL, 2);
    addBy->Add(new wxButton(addByBox, ID_SELECTION, _("Selection")), 0, wxEXPAND | wxALL, 2);

    // One line of a command group. The box field is the address of the dialog member that receives
    // the new text control, so the handlers can read it later.
    struct Row {
        const char* label;
        wxTextCtrl** box;
        int boxId;
        const char* initial;
        int doId;
    };
    auto addRows = [&](const wxString& title, std::initializer_list<Row> rows) {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, addByBox, title);
        auto* grid = new wxFlexGridSizer(3, 2, 4);
        // Three columns for label, box and button; only the box column takes up extra width.
        grid->AddGrowableCol(1);
        for (const Row& r : rows) {
            // The labels are plain strings in the tables below and are translated here; one
            // without a translation is shown as it stands.
            grid->Add(new wxStaticText(group->GetStaticBox(), wxID_STATIC, wxGetTranslation(r.label)),
                      0, wxALIGN_CENTER_VERTICAL);
            *r.box = new wxTextCtrl(group->GetStaticBox(), r.boxId, r.initial, wxDefaultPosition,
                                    wxSize(70, -1));
            grid->Add(*r.box, 1, wxEXPAND);
            grid->Add(new wxButton(group->GetStaticBox(), r.doId, _("Do"), wxDefaultPosition,
                                   wxDefaultSize, wxBU_EXACTFIT));
        }
        group->Add(grid, 0, wxEXPAND | wxALL, 2);
        addBy->Add(group, 0, wxEXPAND | wxALL, 2);
    };
    // Each line pairs a box with its own button, and the starting values let a number command run
    // without typing anything first.
    addRows(_("Frequency"), {{">", &moreFrequentText, ID_MORE_FREQUENT, "10", ID_MORE_FREQUENT_DO},
                             {"<", &lessFrequentText, ID_LESS_FREQUENT, "10", ID_LESS_FREQUENT_DO},
                             {"=", &sameFrequencyText, ID_SAME_FREQUENCY, "1", ID_SAME_FREQUENCY_DO}});
    // These boxes start empty, and an empty pattern is refused, so their buttons do nothing until
    // something is typed.
    addRows(_("Pattern"), {{"Prefix", &prefixText, ID_PREFIX, "", ID_PREFIX_DO},
                           {"Suffix", &suffixText, ID_SUFFIX, "", ID_SUFFIX_DO},
                           {"Anywhere", &anywhereText, ID_ANYWHERE, "", ID_ANYWHERE_DO}});
    addRows(_("Length"), {{">", &longerText, ID_LONGER, "5", ID_LONGER_DO},
                          {"<", &shorterText, ID_SHORTER, "5", ID_SHORTER_DO},
                          {"=", &sameLengthText, ID_SAME_LENGTH, "5", ID_SAME_LENGTH_DO}});

    // Selection column.
    auto* selectionColumn = new wxBoxSizer(wxVERTICAL);
    columns->Add(selectionColumn, 1, wxEXPAND | wxALL, 3);
    selectionColumn->Add(new wxStaticText(this, wxID_STATIC, _("KeyWords Required")), 0, wxALL, 2);
    // Takes the same multiple-selection style as the vocabulary list, since Remove mode walks the
    // highlighted rows of this one.
    selectionList = new KeyList2(this, ID_SELECTION_LIST, m_frame, wxLB_MULTIPLE | wxBORDER_SIMPLE);
    selectionList->SetMinSize(wxSize(160, 200));
    selectionColumn->Add(selectionList, 1, wxEXPAND | wxALL, 2);
    selectionCountText = new wxTextCtrl(this, ID_SELECTION_COUNT, wxEmptyString,
                                        wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    selectionColumn->Add(selectionCountText, 0, wxEXPAND | wxALL, 2);
    auto* choiceBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Select"));
    wxWindow* cb = choiceBox->GetStaticBox();
    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    // All and None change only the highlighting in the list above; Clear empties the choice
    // itself.
    choiceRow->Add(new wxButton(cb, ID_SELECTION_ALL, _("All")), 0, wxALL, 2);
    choiceRow->Add(new wxButton(cb, ID_SELECTION_NONE, _("None")), 0, wxALL, 2);
    choiceRow->Add(new wxButton(cb, ID_SELECTION_CLEAR, _("Clear")), 0, wxALL, 2);
    choiceBox->Add(choiceRow, 0, wxALL, 0);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(new wxButton(cb, ID_EXPORT, _("Export")), 0, wxALL, 2);
    fileRow->Add(new wxStaticText(cb, wxID_STATIC, _("--Import--")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 2);
    choiceBox->Add(fileRow, 0, wxALL, 0);
    auto* importRow = new wxBoxSizer(wxHORIZONTAL);
    importRow->Add(new wxButton(cb, ID_IMPORT_REPLACE, _("Replace")), 0, wxALL, 2);
    importRow->Add(new wxButton(cb, ID_IMPORT_ADD, _("Add")), 0, wxALL, 2);
    importRow->Add(new wxButton(cb, ID_IMPORT_REMOVE, _("Remove")), 0, wxALL, 2);
    choiceBox->Add(importRow, 0, wxALL, 0);
    selectionColumn->Add(choiceBox, 0, wxEXPAND | wxALL, 2);

    // Bottom row.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

void KeyWordsRequiredDialog::OnCreate(wxWindowCreateEvent& event)
{
    // Creation events of child controls can arrive here as well and are passed on without touching
    // the font.
    if (event.GetWindow() == this && GetParent())
        SetFont(GetParent()->GetFont());
    event.Skip();
}

void KeyWordsRequiredDialog::OnInitDialog(wxInitDialogEvent& event)
{
    const size_t n = VocabularySize(m_frame);
    // Both lists get the same count, so row n is vocabulary word n on either side.
    vocabularyList->SetItemCount(n);
    selectionList->SetItemCount(n);
    // Must come before RefreshSelection: committed words carry the flag 1, which the right-hand
    // list hides, and this turns it into 3 so that they show.
    if (m_frame)
        m_frame->BeginKeyWordChoice();
    vocabularyCountText->SetValue(wxString::Format("%ld %s", static_cast<long>(n), wordsLabel));
    vocabularyList->RefreshAll();
    RefreshSelection();
    event.Skip();
}

bool KeyWordsRequiredDialog::AddMode() const
{
    return addRadio->GetValue();
}

// To be called after a change to the flags, since the right-hand list is not told of it in any
// other way.
void KeyWordsRequiredDialog::RefreshSelection()
{
    selectionList->SetItemCount(vocabularyList->GetItemCount());
    // A new item count re-measures every row; the heights follow the flags.
    selectionList->RefreshAll();
    // Counts chosen words rather than rows, because hidden rows are rows too.
    selectionCountText->SetValue(
        wxString::Format("%ld %s", static_cast<long>(selectionList->GetActualCount()), wordsLabel));
}

void KeyWordsRequiredDialog::HighlightAll(wxVListBox* list, bool on)
{
    // An empty list has no rows to highlight and is left alone.
    if (list->GetItemCount() == 0)
        return;
    if (on)
        list->SelectAll();
    else
        list->DeselectAll();
}

// Highlighting alone chooses nothing; a word enters or leaves the choice when a command runs.
void KeyWordsRequiredDialog::OnButton15Click(wxCommandEvent&) { HighlightAll(vocabularyList, true); }
void KeyWordsRequiredDialog::OnButton17Click(wxCommandEvent&) { HighlightAll(vocabularyList, false); }
// This highlights the hidden rows too. In Remove mode that does no harm, since unchoosing a word
// that is not chosen leaves its flag as it was.
void KeyWordsRequiredDialog::OnButton19Click(wxCommandEvent&) { HighlightAll(selectionList, true); }
void KeyWordsRequiredDialog::OnButton21Click(wxCommandEvent&) { HighlightAll(selectionList, false); }

// Adds the word whatever the Add and Remove buttons say.
void KeyWordsRequiredDialog::OnKwrdForeignDoubleClicked(wxCommandEvent& event)
{
    // The event's integer is the row; a negative one means no row was hit and must not be cast to
    // an unsigned position.
    if (m_frame && event.GetInt() >= 0)
        m_frame->ChooseKeyWord(static_cast<size_t>(event.GetInt()), true);
    RefreshSelection();
}

// The counterpart on the right: a double click takes the word out of the choice, again whatever
// the mode.
void KeyWordsRequiredDialog::OnWindowDoubleClicked(wxCommandEvent& event)
{
    if (m_frame && event.GetInt() >= 0)
        m_frame->ChooseKeyWord(static_cast<size_t>(event.GetInt()), false);
    RefreshSelection();
}

void KeyWordsRequiredDialog::OnRadiobutton12Selected(wxCommandEvent&)
{
    // Only the caption changes here; each command asks AddMode for the mode when it runs.
    addByBox->SetLabel(_("Add by"));
}

void KeyWordsRequiredDialog::OnRadiobutton15Selected(wxCommandEvent&)
{
    addByBox->SetLabel(_("Remove by"));
}

void KeyWordsRequiredDialog::OnButton27Click(wxCommandEvent&)
{
    if (!m_frame)
        return;
    wxBusyCursor busy;
    // Read once, because it decides both the list to walk and what is done with each word.
    const bool add = AddMode();
    // Adding takes the rows highlighted in the vocabulary, removing those highlighted in the
    // selection. The cast gives both branches a common type, as the two list classes are unrelated
    // to each other.
    wxVListBox* list = add ? static_cast<wxVListBox*>(vocabularyList) : selectionList;
    unsigned long cookie = 0;
    // The cookie holds the place in the list's selection. ChooseKeyWord changes flags and not
    // highlighting, so the walk is not disturbed.
    for (int i = list->GetFirstSelected(cookie); i != wxNOT_FOUND;
         i = list->GetNextSelected(cookie))
        m_frame->ChooseKeyWord(static_cast<size_t>(i), add);
    // One refresh after the loop instead of one for each word.
    RefreshSelection();
}

// Runs one test over the whole vocabulary, adding or removing the words that pass. With "> 10" in
// Remove mode, a word of frequency 11 leaves the choice and one of frequency 10 stays.
void KeyWordsRequiredDialog::NumberCommand(int test, wxTextCtrl* box)
{
    // A box that does not begin with a number changes nothing.
    if (m_frame &&
        m_frame->ChooseKeyWordsByNumber(static_cast<KeyWordTest>(test), box->GetValue(), AddMode()))
        RefreshSelection();
}

void KeyWordsRequiredDialog::PatternCommand(wxTextCtrl* box, int type)
{
    // An empty box returns false, so the flags are unchanged and no refresh is needed.
    if (m_frame && m_frame->ChooseKeyWordsByPattern(box->GetValue(), type, AddMode()))
        RefreshSelection();
}

void KeyWordsRequiredDialog::OnButton28Click(wxCommandEvent&)
{
    // The test travels as an int and is cast back to KeyWordTest in NumberCommand, so only values
    // of that enum may be passed.
    NumberCommand(static_cast<int>(KeyWordTest::FrequencyAbove), moreFrequentText);
}
void KeyWordsRequiredDialog::OnButton29Click(wxCommandEvent&)
{
    NumberCommand(static_cast<int>(KeyWordTest::FrequencyBelow), lessFrequentText);
}
void KeyWordsRequiredDialog::OnButton30Click(wxCommandEvent&)
{
    NumberCommand(static_cast<int>(KeyWordTest::FrequencyEqual), sameFrequencyText);
}
void KeyWordsRequiredDialog::OnKwrdButton9Click(wxCommandEvent&)
{
    // The three length commands share NumberCommand with the frequency ones; only the test and the
    // box differ. Length is the number of characters in the word.
    NumberCommand(static_cast<int>(KeyWordTest::LengthAbove), longerText);
}
void KeyWordsRequiredDialog::OnKwrdButton10Click(wxCommandEvent&)
{
    NumberCommand(static_cast<int>(KeyWordTest::LengthBelow), shorterText);
}
void KeyWordsRequiredDialog::OnKwrdButton11Click(wxCommandEvent&)
{
    NumberCommand(static_cast<int>(KeyWordTest::LengthEqual), sameLengthText);
}
// The number is the match type passed through to Matches: 1 for the prefix box, 2 for the suffix
// box and 4 for the anywhere box.
void KeyWordsRequiredDialog::OnButton6aClick(wxCommandEvent&) { PatternCommand(prefixText, 1); }
void KeyWordsRequiredDialog::OnButton7aClick(wxCommandEvent&) { PatternCommand(suffixText, 2); }
void KeyWordsRequiredDialog::OnButton8aClick(wxCommandEvent&) { PatternCommand(anywhereText, 4); }

// Strips everything but digits from this box as it is typed or pasted into: "1a2" becomes "12".
// The other number boxes have no such filter and rely on LeadingInteger alone.
void KeyWordsRequiredDialog::OnSpinbuttonTextUpdated(wxCommandEvent&)
{
    // The member is assigned only once the text control's constructor has returned, so an event
    // raised during construction has to be ignored.
    if (!moreFrequentText)
        return;
    const wxString text = moreFrequentText->GetValue();
    wxString digits;
    for (wxUniChar c : text) {
        if (c >= '0' && c <= '9')
            digits << c;
    }
    // Text that is already all digits is not written back, which leaves the cursor undisturbed in
    // ordinary typing.
    if (digits != text) {
        const long at = moreFrequentText->GetInsertionPoint();
        // ChangeValue raises no text event; SetValue would call this handler again.
        moreFrequentText->ChangeValue(digits);
        // The cursor goes back to its place, but not past the shortened text: with "12a" and the
        // cursor at 3 it lands at 2.
        moreFrequentText->SetInsertionPoint(std::min<long>(at, static_cast<long>(digits.length())));
    }
}

void KeyWordsRequiredDialog::OnButton22Click(wxCommandEvent&)
{
    // Empties only the choice being edited; the committed selection stays in the flags, so Cancel
    // still restores it.
    if (m_frame)
        m_frame->ClearKeyWordChoice();
    RefreshSelection();
}

void KeyWordsRequiredDialog::OnButton23Click(wxCommandEvent&)
{
    if (!m_frame)
        return;
    const wxString path = m_frame->fileChooser->Choose(
        this, wxEmptyString, _("Text files") + " (*.txt)|*.txt", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // An empty path means there is no file to write to, so nothing happens.
    if (path.empty())
        return;
    wxBusyCursor busy;
    // The result can be ignored: ExportKeyWordList reports a failure itself, and an export changes
    // nothing that is shown here.
    m_frame->ExportKeyWordList(path);
}

// Shared by the three import buttons; the argument is a KeyWordImport value passed as an int.
void KeyWordsRequiredDialog::Import(int how)
{
    if (!m_frame)
        return;
    const wxString path = m_frame->fileChooser->Choose(
        this, wxEmptyString, _("Text files") + " (*.txt)|*.txt", wxFD_OPEN);
    if (path.empty())
        return;
    wxBusyCursor busy;
    // A file that cannot be read leaves the flags as they were, so the list is refreshed only on
    // success.
    if (m_frame->ImportKeyWordList(path, static_cast<KeyWordImport>(how)))
        RefreshSelection();
}

void KeyWordsRequiredDialog::OnButton24Click(wxCommandEvent&)
{
    // Replace empties the choice before adding the file's words, while the other two modes work on
    // the choice as it stands.
    Import(static_cast<int>(KeyWordImport::Replace));
}
void KeyWordsRequiredDialog::OnButton25Click(wxCommandEvent&)
{
    Import(static_cast<int>(KeyWordImport::Add));
}
void KeyWordsRequiredDialog::OnButton26Click(wxCommandEvent&)
{
    Import(static_cast<int>(KeyWordImport::Remove));
}

// Closing the window from its title bar ends here too, since wxDialog turns that into a Cancel
// click.
void KeyWordsRequiredDialog::OnCancelClick(wxCommandEvent& event)
{
    // Brings the flags back to the committed selection from before the dialog; without it the
    // choice bits would stay set in the project.
    if (m_frame)
        m_frame->CancelKeyWordChoice();
    // Lets wxDialog's own handling end the dialog.
    event.Skip();
}

void KeyWordsRequiredDialog::OnOkClick(wxCommandEvent& event)
{
    if (m_frame) {
        KeyWordColour colour = KeyWordColour::Keep;
        // Moves the choice into the committed flags, rebuilds the project's key-word arrays and
        // sets the colour. It must run once per OK, since a second shift would turn every flag
        // into 0.
        const wxString summary = m_frame->CommitKeyWordChoice(colour);
        // Own stands for a selection of the whole vocabulary and gets the normal text colour, a
        // partial one gets red, and Keep, when no word is chosen, leaves the colour alone.
        if (colour == KeyWordColour::Own)
            m_frame->SetKeyWordsColour(GetForegroundColour());
        else if (colour == KeyWordColour::Red)
            m_frame->SetKeyWordsColour(wxColour(255, 0, 0));
        // Shows the summary in the main window, for instance "5/200 words: " and the first three
        // words.
        m_frame->vocabularyText->SetValue(summary);
        m_frame->vocabularyText->SetFocus();
    }
    // Passed on so that wxDialog closes, after the flags have been committed.
    event.Skip();
}
