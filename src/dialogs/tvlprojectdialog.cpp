// The project editor: construction, layout, set-up operations, OK, Cancel
// and Save.
//
// The editor only shows and edits: it reads its controls into
// ProjectEditorValues and calls its engine half in projectbuild.cpp (the
// check, BuildProjectRecord, SaveProjectAs, EngineStateSnapshot for the
// Save button's trial build). Its texts are in tvlprojectdialog_texts.cpp
// (the encoding dialog over encodingchoices.cpp; web addresses and the link
// spider in linkspider.cpp, over FetchUrl), its rules panel in
// tvlprojectdialog_rules.cpp, which opens the alphabet editor
// (OpenAlphabetEditor, whose hand-back is AcceptEditedAlphabet), the
// reference-letter table and the font chooser (ChooseFontFace). The
// window's roads into the editor (New, opening a text, View, Edit, Import)
// are in src/app/myframe_project.cpp.
//
// The file a project is tied to (`projectFile`): the one it was opened
// from, or the last one a save in this editor wrote. A save also keeps the
// values it wrote (MarkSaved); OK asks whether to save only when the
// controls (or the reference letters) changed since, and an OK that saves
// nothing leaves the tied file in the path box, so the project does not
// forget it. A project tied to no file yet is offered a name made from its
// title. The view-only editor (tvlEnable(false)) hides Save and OK and keeps
// one working button, Close, which Escape presses.
#include "dialogs/tvlprojectdialog.h"

#include <wx/button.h>
#include <wx/busyinfo.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/fontmap.h>
#include <wx/fontpicker.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/fontconv.h"
#include "app/myframe.h"
#include "app/tvl5.h"
#include "app/zoom.h"
#include "dialogs/tvlprojectdialog_ids.h"

// Creation by class name goes through the default constructor, which makes no window; Create has
// to follow.
wxIMPLEMENT_DYNAMIC_CLASS(TvlProjectDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(TvlProjectDialog, wxDialog)
    EVT_INIT_DIALOG(TvlProjectDialog::OnInitDialog)
    EVT_BUTTON(tvlpd::SaveButton, TvlProjectDialog::OnButton13Ar3Click)
    EVT_BUTTON(wxID_CANCEL, TvlProjectDialog::OnCancelClick)
    EVT_BUTTON(wxID_OK, TvlProjectDialog::OnOkClick)
    EVT_BUTTON(tvlpd::SelectAllButton, TvlProjectDialog::OnButton3aClick)
    EVT_BUTTON(tvlpd::SelectNoneButton, TvlProjectDialog::OnButton4aClick)
    EVT_LISTBOX_DCLICK(tvlpd::FileListBox, TvlProjectDialog::OnListboxDoubleClicked)
    EVT_BUTTON(tvlpd::AddFilesButton, TvlProjectDialog::OnButton16Click)
    EVT_BUTTON(tvlpd::UrlButton, TvlProjectDialog::OnSpdUrlButtonClick)
    EVT_BUTTON(tvlpd::SpiderButton, TvlProjectDialog::OnSpdSpiderButtonClick)
    EVT_DIRPICKER_CHANGED(tvlpd::DirPicker, TvlProjectDialog::OnSpdDirpickerctrlDirPickerChanged)
    EVT_LIST_BEGIN_DRAG(tvlpd::TextsList, TvlProjectDialog::OnSpdListbox2BeginDrag)
    EVT_LIST_ITEM_ACTIVATED(tvlpd::TextsList, TvlProjectDialog::OnSpdListbox2ItemActivated)
    EVT_BUTTON(tvlpd::ClearButton, TvlProjectDialog::OnSpdClearbuttonClick)
    EVT_BUTTON(tvlpd::EditAlphabetButton, TvlProjectDialog::OnButton2a1Click)
    EVT_RADIOBUTTON(tvlpd::CommentsNoneRadio, TvlProjectDialog::OnSpdRadiobutton13Selected)
    EVT_RADIOBUTTON(tvlpd::CommentsOnRadio, TvlProjectDialog::OnSpdRadiobutton14Selected)
    EVT_RADIOBUTTON(tvlpd::ReferencesNoneRadio, TvlProjectDialog::OnRadiobuttonSelected)
    EVT_RADIOBUTTON(tvlpd::ReferencesType1Radio, TvlProjectDialog::OnRadiobutton1aSelected)
    EVT_BUTTON(tvlpd::LetterButton, TvlProjectDialog::OnButtona1Click)
    EVT_COMBOBOX(tvlpd::AlphabetChoice, TvlProjectDialog::OnChoice2Selected)
    EVT_BUTTON(tvlpd::FontButton, TvlProjectDialog::OnSpdButton1Click)
    EVT_FONTPICKER_CHANGED(tvlpd::FontPicker, TvlProjectDialog::OnSpdFontpickerFontPickerChanged)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// Progress of the vocabulary build goes to the editor's own label and gauge;
// everything else to the main window.
class EditorHost : public EngineHost {
public:
    // Both arguments are kept as references, so the dialog and the outer host must outlive this
    // object. It is made on the stack around one engine call.
    EditorHost(TvlProjectDialog& dialog, EngineHost& outer) : m_dialog(dialog), m_outer(outer) {}
    void YieldToUser() override { m_outer.YieldToUser(); }
    void ShowMessage(const wxString& text) override
    {
        // The dialog is the parent, so the message appears over the modal editor and not behind it
        // on the main window.
        wxMessageBox(text, "Message", wxOK | wxCENTRE, &m_dialog);
    }
    bool AskYesNo(const wxString& text) override
    {
        return wxMessageBox(text, "Message", wxYES_NO | wxCENTRE, &m_dialog) == wxYES;
    }
    void SetProgress(ProgressPanel, int value, int range) override
    {
        // The gauge works in percent: value 30 of range 120 shows 25, and a value past the range
        // is held at 100. A range of zero or less would divide by zero, so it is taken as a reset
        // to empty.
        if (range > 0) {
            m_dialog.progressGauge->SetRange(100);
            m_dialog.progressGauge->SetValue(std::min(100, value * 100 / range));
        } else {
            m_dialog.progressGauge->SetValue(0);
        }
    }
    void SetProgressText(ProgressPanel, const wxString& text) override
    {
        m_dialog.progressLabel->SetLabel(text);
    }
    void SetStatusText(const wxString& text, int field) override
    {
        m_outer.SetStatusText(text, field);
    }
    void SetBusy(bool busy) override { m_outer.SetBusy(busy); }

private:
    TvlProjectDialog& m_dialog;
    EngineHost& m_outer;
};

// Installs a host on the main window for a scope.
class ScopedHost {
public:
    // The current host is remembered before the new one replaces it, so scopes can nest and unwind
    // in reverse order. The host passed in must outlive this object, which is why callers declare
    // the EditorHost first.
    ScopedHost(MyFrameCore& frame, EngineHost* host) : m_frame(frame), m_old(&frame.Host())
    {
        m_frame.SetHost(host);
    }
    // Restoring in the destructor covers early returns and exceptions too; otherwise the main
    // window would keep a pointer to a host that is gone from the stack.
    ~ScopedHost() { m_frame.SetHost(m_old); }

private:
    MyFrameCore& m_frame;
    EngineHost* m_old;
};

// Works on a copy, so the caller's font keeps its real size. An invalid font comes back unchanged,
// a missing main window counts as zoom 1, and the size never drops below one point.
wxFont ZoomedFont(const wxFont& font)
{
    wxFont f = font;
    if (f.IsOk())
        f.SetPointSize(std::max(1, tvlzoom::ZoomedPointSize(
                                       f.GetPointSize(), wxGetApp().frame
                                                             ? wxGetApp().frame->zoomFactor
                                                             : 1.0f)));
    return f;
}

// Appended to the translated "Tvl projects" to form one file dialog entry, with the visible text
// before the bar and the pattern after it. Only the words are translated, not the pattern.
const char* const kProjectFilter = " (*.tvl)|*.tvl";

} // namespace

TvlProjectDialog::TvlProjectDialog()
{
    Init();
}

TvlProjectDialog::TvlProjectDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

TvlProjectDialog::~TvlProjectDialog() = default;

void TvlProjectDialog::Init()
{
    // These fields must be set before Create, as the default constructor may be followed by a
    // Create much later.
    rememberedEncoding.clear();
    fontCheck = true;
}

bool TvlProjectDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                              const wxPoint& pos, const wxSize& size, long style)
{
    // Command events stop at the dialog and do not climb to the parent window, where equal ids
    // could reach other handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // The editor takes the main window's font.
    if (MyFrame* f = Frame())
        SetFont(f->GetFont());
    // Comes after SetFont, because children take their parent's font when they are created.
    CreateControls();
    // Fits the window to the smallest size its controls need and makes that the lower limit for
    // resizing, so the size passed in is not what finally counts. Centring follows, since it
    // depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

// Can be null when there is no main window, so callers test the result before they use it.
MyFrame* TvlProjectDialog::Frame() const
{
    return wxGetApp().frame;
}

wxBitmap TvlProjectDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon TvlProjectDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Builds three panels from top to bottom: project, files and rules. Only the files panel has a
// stretch factor, so it takes the extra height when the dialog grows. The split also serves
// tvlEnable, which switches the panels on and off as wholes.
void TvlProjectDialog::CreateControls()
{
    using namespace tvlpd;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // --- project panel: title, path, Save, Cancel, OK ---------------------------
    projectPanel = new wxPanel(this, ProjectPanel);
    top->Add(projectPanel, 0, wxEXPAND | wxALL, 4);
    auto* projectRow = new wxBoxSizer(wxHORIZONTAL);
    projectPanel->SetSizer(projectRow);
    auto* projectBox = new wxStaticBoxSizer(wxHORIZONTAL, projectPanel, _("Project"));
    projectRow->Add(projectBox, 1, wxEXPAND | wxRIGHT, 6);
    // The title and path boxes are children of the static box, not of the panel. The loop in
    // tvlEnable over the panel's children therefore reaches them through the box, as a disabled
    // parent disables what it holds.
    wxStaticBox* pb = projectBox->GetStaticBox();
    projectBox->Add(new wxStaticText(pb, wxID_STATIC, _("Title:")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 4);
    titleText = new wxTextCtrl(pb, TitleText, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    projectBox->Add(titleText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // The user cannot type here; the path is set by SetDefault, by the save functions and by doOk.
    pathText = new wxTextCtrl(pb, PathText, wxEmptyString, wxDefaultPosition, wxSize(320, -1),
                              wxTE_READONLY);
    projectBox->Add(pathText, 2, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    saveButton = new wxButton(projectPanel, SaveButton, _("Save"));
    projectRow->Add(saveButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    cancelButton = new wxButton(projectPanel, wxID_CANCEL, _("Cancel"));
    projectRow->Add(cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    okButton = new wxButton(projectPanel, wxID_OK, _("OK"));
    projectRow->Add(okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    // --- files panel: folders, their text files, the project's texts ----------
    filesPanel = new wxPanel(this, FilesPanel);
    top->Add(filesPanel, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
    auto* filesRow = new wxBoxSizer(wxHORIZONTAL);
    filesPanel->SetSizer(filesRow);

    auto* folderColumn = new wxBoxSizer(wxVERTICAL);
    filesRow->Add(folderColumn, 1, wxEXPAND | wxALL, 4);
    dirPicker = new wxDirPickerCtrl(filesPanel, DirPicker, wxEmptyString, _("Choose a folder"),
                                    wxDefaultPosition, wxDefaultSize,
                                    wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    folderColumn->Add(dirPicker, 0, wxEXPAND | wxBOTTOM, 4);
    dirTree = new wxGenericDirCtrl(filesPanel, DirTree, wxEmptyString, wxDefaultPosition,
                                   wxSize(200, 150), wxDIRCTRL_DIR_ONLY | wxBORDER_SUNKEN);
    folderColumn->Add(dirTree, 1, wxEXPAND);
    // The tree sends its own selection events.
    dirTree->GetTreeCtrl()->Bind(wxEVT_TREE_SEL_CHANGED,
                                 &TvlProjectDialog::OnGenericdirctrlSelChanged, this);

    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    filesRow->Add(listColumn, 1, wxEXPAND | wxALL, 4);
    auto* selectBox = new wxStaticBoxSizer(wxHORIZONTAL, filesPanel, _("Select"));
    listColumn->Add(selectBox, 0, wxEXPAND | wxBOTTOM, 4);
    selectAllButton = new wxButton(selectBox->GetStaticBox(), SelectAllButton, _("All"));
    selectBox->Add(selectAllButton, 1, wxALL, 2);
    selectNoneButton = new wxButton(selectBox->GetStaticBox(), SelectNoneButton, _("None"));
    selectBox->Add(selectNoneButton, 1, wxALL, 2);
    // Extended selection allows several files to be marked at once with Shift and Ctrl, for adding
    // them together.
    fileListBox = new wxListBox(filesPanel, FileListBox, wxDefaultPosition, wxSize(180, 100),
                                0, nullptr, wxLB_EXTENDED | wxLB_NEEDED_SB);
    listColumn->Add(fileListBox, 1, wxEXPAND | wxBOTTOM, 4);
    addFilesButton = new wxButton(filesPanel, AddFilesButton, _("Add selected files to the project"));
    listColumn->Add(addFilesButton, 0, wxEXPAND | wxBOTTOM, 4);
    const wxString filters[] = {"*.ans;*.asc;*.txt"};
    filterChoice = new wxChoice(filesPanel, FilterChoice, wxDefaultPosition, wxDefaultSize, 1,
                                filters);
    filterChoice->SetSelection(0);
    listColumn->Add(filterChoice, 0, wxEXPAND | wxBOTTOM, 4);
    auto* urlRow = new wxBoxSizer(wxHORIZONTAL);
    listColumn->Add(urlRow, 0, wxEXPAND);
    urlButton = new wxButton(filesPanel, UrlButton, "URL");
    urlRow->Add(urlButton, 1, wxRIGHT, 4);
    spiderButton = new wxButton(filesPanel, SpiderButton, _("URL Spider"));
    urlRow->Add(spiderButton, 1);

    auto* textsColumn = new wxBoxSizer(wxVERTICAL);
    filesRow->Add(textsColumn, 2, wxEXPAND | wxALL, 4);
    auto* textsBox = new wxStaticBoxSizer(wxVERTICAL, filesPanel, _("Files/URLs in the project"));
    textsColumn->Add(textsBox, 1, wxEXPAND | wxBOTTOM, 4);
    textsList = new wxListCtrl(textsBox->GetStaticBox(), TextsList, wxDefaultPosition,
                               wxSize(360, 110), wxLC_REPORT | wxBORDER_SUNKEN);
    textsList->InsertColumn(0, "File/URL");
    textsList->InsertColumn(1, "Encoding");
    SizeTextColumns();
    textsBox->Add(textsList, 1, wxEXPAND | wxALL, 2);
    clearButton = new wxButton(textsBox->GetStaticBox(), ClearButton, _("Clear"));
    clearButton->Hide();
    textsBox->Add(clearButton, 0, wxALL, 2);
    auto* vocabularyBox = new wxStaticBoxSizer(wxHORIZONTAL, filesPanel, wxEmptyString);
    textsColumn->Add(vocabularyBox, 0, wxEXPAND | wxBOTTOM, 4);
    wxStaticBox* vb = vocabularyBox->GetStaticBox();
    buildVocabularyCheck = new wxCheckBox(vb, BuildVocabularyCheck, _("Build Vocabulary"));
    buildVocabularyCheck->SetValue(true);
    vocabularyBox->Add(buildVocabularyCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // wxRB_GROUP starts a new radio group and the next radio button joins it, so the creation
    // order of these two matters.
    mergeRadio = new wxRadioButton(vb, MergeRadio, _("Merge capital and small letters"),
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    mergeRadio->SetValue(true);
    vocabularyBox->Add(mergeRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    separateRadio = new wxRadioButton(vb, SeparateRadio, _("Separate by capitalization"));
    vocabularyBox->Add(separateRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // EditorHost writes the engine's progress text here. A long text is cut in the middle, so its
    // beginning and end stay readable.
    progressLabel = new wxStaticText(filesPanel, wxID_STATIC, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
    textsColumn->Add(progressLabel, 0, wxEXPAND | wxBOTTOM, 2);
    progressGauge = new wxGauge(filesPanel, ProgressGauge, 100, wxDefaultPosition,
                                wxSize(-1, 12), wxGA_HORIZONTAL);
    textsColumn->Add(progressGauge, 0, wxEXPAND);

    // --- rules panel: alphabet, comments, references, markers, font ------------
    rulesPanel = new wxPanel(this, RulesPanel);
    top->Add(rulesPanel, 0, wxEXPAND | wxALL, 4);
    auto* rulesOuter = new wxBoxSizer(wxVERTICAL);
    rulesPanel->SetSizer(rulesOuter);
    auto* rulesBox = new wxStaticBoxSizer(wxVERTICAL, rulesPanel, _("Scanning rules"));
    rulesOuter->Add(rulesBox, 1, wxEXPAND);
    wxStaticBox* rb = rulesBox->GetStaticBox();

    auto* alphabetRow = new wxBoxSizer(wxHORIZONTAL);
    rulesBox->Add(alphabetRow, 0, wxEXPAND | wxALL, 2);
    alphabetRow->Add(new wxStaticText(rb, wxID_STATIC, _("Alphabet:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // A read-only combo box shows only entries from its list, so a name has to be appended before
    // it can be selected, as SetUpd does.
    alphabetChoice = new wxComboBox(rb, AlphabetChoice, wxEmptyString, wxDefaultPosition,
                                    wxSize(180, -1), 0, nullptr, wxCB_READONLY);
    alphabetRow->Add(alphabetChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    editAlphabetButton = new wxButton(rb, EditAlphabetButton, _("Edit"));
    alphabetRow->Add(editAlphabetButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // The hint and the notes are shown on one line each, cut to the
    // dialog's width (the labels keep the whole text).
    hintLabel = new wxStaticText(rb, HintLabel, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_NONE | wxST_ELLIPSIZE_END);
    // With a minimum set, the sizer uses it in place of the text's own width, so a long hint
    // cannot force the whole dialog wider.
    hintLabel->SetMinSize(wxSize(120, -1));
    alphabetRow->Add(hintLabel, 1, wxALIGN_CENTER_VERTICAL);

    auto* rows = new wxFlexGridSizer(2, 4, 4);
    rows->AddGrowableCol(1);
    rulesBox->Add(rows, 0, wxEXPAND | wxALL, 2);
    // Adds a label and a read-only box to the next two cells of the grid, where the second column
    // takes the spare width. The boxes are for display: the values themselves are in capitalRow,
    // smallRow and codesRow.
    auto rowBox = [&](const wxString& label, int id) {
        rows->Add(new wxStaticText(rb, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* t = new wxTextCtrl(rb, id, wxEmptyString, wxDefaultPosition, wxSize(420, -1),
                                 wxTE_READONLY);
        rows->Add(t, 1, wxEXPAND);
        return t;
    };
    capitalText = rowBox(_("Capital:"), CapitalText);
    smallText = rowBox(_("Small:"), SmallText);
    codesText = rowBox(_("Codes:"), CodesText);
    notesLabel = new wxStaticText(rb, NotesLabel, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxBORDER_NONE | wxST_ELLIPSIZE_END);
    notesLabel->SetMinSize(wxSize(200, -1));
    rulesBox->Add(notesLabel, 0, wxEXPAND | wxALL, 2);

    auto* markersRow = new wxBoxSizer(wxHORIZONTAL);
    rulesBox->Add(markersRow, 0, wxEXPAND | wxALL, 2);
    markersRow->Add(new wxStaticText(rb, wxID_STATIC, _("Comments:")), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // Opens the group for comments; the references' first button opens another one further on.
    // Without that second wxRB_GROUP, choosing a reference type would clear the comment choice.
    commentsNoneRadio = new wxRadioButton(rb, CommentsNoneRadio, _("none"), wxDefaultPosition,
                                          wxDefaultSize, wxRB_GROUP);
    commentsNoneRadio->SetValue(true);
    markersRow->Add(commentsNoneRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    commentsOnRadio = new wxRadioButton(rb, CommentsOnRadio, wxEmptyString);
    markersRow->Add(commentsOnRadio, 0, wxALIGN_CENTER_VERTICAL);
    beginCommentText = new wxTextCtrl(rb, BeginCommentText, "((", wxDefaultPosition,
                                      wxSize(40, -1));
    // The marker boxes start disabled to match the preselected "none". Their default text is
    // already there when comments are switched on.
    beginCommentText->Disable();
    markersRow->Add(beginCommentText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    endCommentText = new wxTextCtrl(rb, EndCommentText, "))", wxDefaultPosition, wxSize(40, -1));
    endCommentText->Disable();
    markersRow->Add(endCommentText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);

    markersRow->Add(new wxStaticText(rb, wxID_STATIC, _("References:")), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    referencesNoneRadio = new wxRadioButton(rb, ReferencesNoneRadio, _("none"),
                                            wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    referencesNoneRadio->SetValue(true);
    markersRow->Add(referencesNoneRadio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    referencesType1Radio = new wxRadioButton(rb, ReferencesType1Radio, _("type1"));
    markersRow->Add(referencesType1Radio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* referenceSizer = new wxStaticBoxSizer(wxHORIZONTAL, rb, wxEmptyString);
    // Kept in a member because the marker controls below have this box as their parent.
    referenceMarkersBox = referenceSizer->GetStaticBox();
    markersRow->Add(referenceSizer, 0, wxALIGN_CENTER_VERTICAL);
    beginReferenceText = new wxTextCtrl(referenceMarkersBox, BeginReferenceText, "<",
                                        wxDefaultPosition, wxSize(30, -1));
    beginReferenceText->Disable();
    referenceSizer->Add(beginReferenceText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    letterButton = new wxButton(referenceMarkersBox, LetterButton, _("Letter"),
                                wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    letterButton->Disable();
    referenceSizer->Add(letterButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    referenceTextLabel = new wxStaticText(referenceMarkersBox, wxID_STATIC, _("text"));
    referenceSizer->Add(referenceTextLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    endReferenceText = new wxTextCtrl(referenceMarkersBox, EndReferenceText, ">",
                                      wxDefaultPosition, wxSize(30, -1));
    endReferenceText->Disable();
    referenceSizer->Add(endReferenceText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);

    auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
    rulesBox->Add(lineRow, 0, wxEXPAND | wxALL, 2);
    // Makes a captioned box for a short marker and returns it, so the three line markers share one
    // layout.
    auto marker = [&](const wxString& label, int id) {
        lineRow->Add(new wxStaticText(rb, wxID_STATIC, label), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        auto* t = new wxTextCtrl(rb, id, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
        lineRow->Add(t, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
        return t;
    };
    eolText = marker(_("End of Line:"), EolText);
    joinText = marker(_("Join:"), JoinText);
    endHyphenText = marker(_("End Hyphen:"), EndHyphenText);
    faceNameText = new wxTextCtrl(rb, FaceNameText, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxTE_READONLY);
    // Hidden, but still in use: it holds the face name that ReadValues hands to the engine, so
    // code that changes the project font must update it too.
    faceNameText->Hide();
    faceNameText->Disable();
    lineRow->Add(faceNameText, 0);
    fontButton = new wxButton(rb, FontButton, _("Font"));
    fontButton->Hide();
    fontButton->Disable();
    lineRow->Add(fontButton, 0);
    // A placeholder until Setffont puts the project's font into the picker.
    wxFont initial(wxFontInfo(8).Family(wxFONTFAMILY_MODERN));
    fontPicker = new wxFontPickerCtrl(rb, FontPicker, initial, wxDefaultPosition,
                                      wxDefaultSize, wxFNTP_DEFAULT_STYLE | wxFNTP_USE_TEXTCTRL);
    fontPicker->SetMinSize(wxSize(260, -1));
    lineRow->Add(fontPicker, 1, wxALIGN_CENTER_VERTICAL);
    encodingDescriptionText = new wxTextCtrl(rb, EncodingDescriptionText, wxEmptyString,
                                             wxDefaultPosition, wxDefaultSize,
                                             wxTE_READONLY | wxBORDER_NONE);
    encodingDescriptionText->Hide();
    lineRow->Add(encodingDescriptionText, 0);
}

void TvlProjectDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // The list takes ownership of the drop target and deletes it, so nothing else may free it.
    textsList->SetDropTarget(new DnDText(this));
    // Lets wxDialog do its own initialisation as well.
    event.Skip();
}

// --- set-up operations ------------------------------------------------------------

void TvlProjectDialog::SetDefault(bool)
{
    Tvl5App& app = wxGetApp();
    endReferenceText->SetValue(">");
    beginReferenceText->SetValue("<");
    hintLabel->SetLabel(" ");
    notesLabel->SetLabel(" ");
    eolText->SetValue("/");
    // The picker and the tree are moved together so that they show the same folder. If the
    // projects folder does not exist, both stay where they are.
    if (wxDirExists(app.projectsDir)) {
        dirPicker->SetPath(app.projectsDir);
        dirTree->SetPath(app.projectsDir);
    }
    projectEncoding = app.defaultFontEncoding;
    projectFaceName = app.defaultFontFacename;
    codesFaceName = app.defaultFontFacename2;
    codesEncoding = app.defaultFontEncoding2;
    // Each call makes a separate FontDesc, so the project font and the codes font can be replaced
    // independently. A default size of zero or less becomes 10 points.
    auto font = [&](const wxString& face, int32_t enc) {
        auto d = std::make_shared<FontDesc>();
        d->pointSize = app.defaultPointSize > 0 ? app.defaultPointSize : 10;
        d->family = FontDesc::FamilyTeletype;
        d->faceName = face;
        d->encoding = enc;
        return d;
    };
    projectFont = font(projectFaceName, projectEncoding);
    codesFont = font(codesFaceName, codesEncoding);
    faceNameText->SetValue(projectFaceName);
    encodingDescriptionText->SetValue(
        wxFontMapper::GetEncodingDescription(static_cast<wxFontEncoding>(projectEncoding)));
    fontCheck = true;
    // Title and path are only proposals. projectFile is not set here, so the project still counts
    // as tied to no file, and ChooseProjectFile makes its suggestion from the title.
    titleText->SetValue("Project1");
    wxString dir = app.projectsDir;
    // The slash is added only when missing: "/data/projects" and "/data/projects/" both give
    // "/data/projects/Project1.tvl".
    if (!dir.EndsWith("/"))
        dir << "/";
    pathText->SetValue(dir + "Project1.tvl");
}

void TvlProjectDialog::SetUp(const wxString& title)
{
    titleText->SetValue(title);
}

void TvlProjectDialog::SetValues(const wxString& capital, const wxString& small,
                                 const wxString& codes)
{
    // The strings are the real values and the boxes merely show them. ReadValues and GetValues use
    // the strings, and Setffont refills the boxes from them, so text put into a box alone would be
    // lost.
    capitalRow = capital;
    smallRow = small;
    codesRow = codes;
    capitalText->SetValue(capitalRow);
    smallText->SetValue(smallRow);
    codesText->SetValue(codesRow);
}

void TvlProjectDialog::GetValues(wxString& capital, wxString& small, wxString& codes) const
{
    capital = capitalRow;
    small = smallRow;
    codes = codesRow;
}

void TvlProjectDialog::FillArrayString(wxArrayString names, wxArrayString capitals,
                                       wxArrayString smalls, wxArrayString codings,
                                       wxArrayString hints, wxArrayString notes)
{
    // The parameters are copies, so clearing the members does not empty them, even if a caller
    // passes these same arrays.
    alphabetNames.clear();
    alphabetCapitals.clear();
    alphabetSmalls.clear();
    alphabetCodings.clear();
    alphabetHints.clear();
    alphabetNotes.clear();
    // The six arrays run in parallel and share an index. The capitals decide the length: with
    // three capitals and two hints the third hint becomes empty, while a fourth name would be
    // dropped.
    auto at = [](const wxArrayString& a, size_t i) { return i < a.size() ? a[i] : wxString(); };
    for (size_t i = 0; i < capitals.size(); ++i) {
        alphabetNames.Add(at(names, i));
        alphabetCapitals.Add(capitals[i]);
        alphabetSmalls.Add(at(smalls, i));
        alphabetCodings.Add(at(codings, i));
        alphabetHints.Add(at(hints, i));
        alphabetNotes.Add(at(notes, i));
    }
}

bool TvlProjectDialog::Add1arraystring(const wxString& name, const wxString& capital,
                                       const wxString& small, const wxString& codes,
                                       const wxString& hint, const wxString& notes)
{
    // The lookup is case-sensitive and comes before the Add, otherwise the new name would find
    // itself. A known name is still appended, so duplicates can occur; the result tells the caller
    // about it.
    const bool known = alphabetNames.Index(name, true) != wxNOT_FOUND;
    alphabetNames.Add(name);
    alphabetCapitals.Add(capital);
    alphabetSmalls.Add(small);
    alphabetCodings.Add(codes);
    alphabetHints.Add(hint);
    alphabetNotes.Add(notes);
    return known;
}

// Refills the alphabet list and returns the index it selected, or -1 for an empty list. "English"
// is matched without regard to case and the first entry is the fallback: Greek, english gives 1,
// and Greek, Russian gives 0.
int TvlProjectDialog::SelectEnglishAlphabet(const wxArrayString& names)
{
    alphabetChoice->Clear();
    for (const wxString& n : names)
        alphabetChoice->Append(n);
    if (names.empty())
        return -1;
    int at = 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].IsSameAs("English", false)) {
            at = static_cast<int>(i);
            break;
        }
    // Selecting from code sends no combo box event, so OnChoice2Selected does not run. The caller
    // has to act on the returned index itself.
    alphabetChoice->SetSelection(at);
    return at;
}

void TvlProjectDialog::Setffont(const wxFont& font, wxFontEncoding encoding)
{
    fontPicker->SetSelectedFont(font);
    // A new FontDesc is made instead of changing the old one. SetUpd points projectFont at the
    // project's own font, and the values kept by a save may refer to it as well, so writing into
    // it would alter them too.
    projectFont = std::make_shared<FontDesc>();
    // An invalid font gives 10 points and an empty face name.
    projectFont->pointSize = font.IsOk() ? font.GetPointSize() : 10;
    projectFont->faceName = font.IsOk() ? font.GetFaceName() : wxString();
    projectFont->encoding = encoding;
    // The codes row keeps its own face and takes over just the new size. The face is read before
    // codesFont is replaced, with codesFaceName as the fallback when there is no codes font yet.
    const wxString codesFace = codesFont ? codesFont->faceName : codesFaceName;
    codesFont = std::make_shared<FontDesc>();
    codesFont->pointSize = projectFont->pointSize;
    codesFont->faceName = codesFace;
    faceNameText->SetValue(projectFont->faceName);
    charsetNumber = Tvl5App::GetCharsetNumber(encoding);
    encodingDescriptionText->SetValue(wxFontMapper::GetEncodingDescription(encoding));

    // The label is the only holder of the notes used here, so they are saved before it is emptied
    // for the font change and put back at the end. The three rows need no such copy, since their
    // strings are kept.
    const wxString notes = notesLabel->GetLabel();
    for (wxTextCtrl* t : {capitalText, smallText, codesText})
        t->Clear();
    // The zoom affects the display alone. projectFont keeps the unzoomed size, so the zoom factor
    // does not get into the project.
    const wxFont shown = ZoomedFont(ToWxFont(*projectFont));
    capitalText->SetFont(shown);
    smallText->SetFont(shown);
    codesText->SetFont(ZoomedFont(ToWxFont(*codesFont)));
    notesLabel->SetLabel(wxEmptyString);
    notesLabel->SetFont(shown);
    capitalText->SetValue(capitalRow);
    smallText->SetValue(smallRow);
    codesText->SetValue(codesRow);
    notesLabel->SetLabel(notes);
    projectFaceName = projectFont->faceName;
    // ReadValues reports this field as the project's encoding, so it has to follow the font that
    // was just set.
    projectEncoding = encoding;
    charsetNumber = Tvl5App::GetCharsetNumber(projectEncoding);
}

void TvlProjectDialog::tvlEnable(bool enable)
{
    // A view-only editor shows everything unchangeable and is left with
    // its Close button (and Escape): Save and OK are hidden.
    for (wxWindow* w : projectPanel->GetChildren())
        if (w != cancelButton)
            w->Enable(enable);
    // Disabling a panel blocks the controls in it but leaves each one's own setting alone. When
    // the panel is enabled again, marker boxes that were off because "none" is chosen stay off.
    filesPanel->Enable(enable);
    rulesPanel->Enable(enable);
    saveButton->Show(enable);
    okButton->Show(enable);
    cancelButton->SetLabel(enable ? _("Cancel") : _("Close"));
    cancelButton->Enable();
    // With OK hidden, Enter also goes to the Close button.
    if (!enable)
        cancelButton->SetDefault();
    // Hiding or showing buttons does not move the others, so the row is laid out again to close or
    // open the gaps.
    projectPanel->Layout();
}

// Copies a project into the controls. The path box, projectFile and the values kept by a save are
// not touched, so a caller that opens a project from a file has to set those itself.
void TvlProjectDialog::SetUpd(project& p)
{
    titleText->SetValue(p.title);
    faceNameText->SetValue(p.fontName);
    filesencDisplay(p.urlList, p.urlEncodings);
    buildVocabularyCheck->SetValue(p.buildVocabCheck);
    mergeRadio->SetValue(p.capitalOptionMerge);
    separateRadio->SetValue(!p.capitalOptionMerge);
    // Expects an empty list. Entry 0 is selected next, and that is the project's alphabet only if
    // nothing was there before it.
    alphabetChoice->Append(p.alphabet);
    alphabetChoice->SetSelection(0);
    // Fills the row strings first, as Setffont below writes the boxes again from them.
    SetValues(p.capital, p.smaller, p.codings);
    // A project without a font leaves the editor with the font it already has.
    if (p.font) {
        projectFont = p.font;
        Setffont(ToWxFont(*p.font), static_cast<wxFontEncoding>(p.fontEncoding));
    }
    hintLabel->SetLabel(p.hint);
    notesLabel->SetLabel(p.notes);
    // The comments choice is not stored as a flag of its own here: a non-empty rmContext means on.
    // The markers are filled in either way, so switching comments on shows the project's own.
    const bool comments = !p.rmContext.empty();
    commentsOnRadio->SetValue(comments);
    commentsNoneRadio->SetValue(!comments);
    beginCommentText->Enable(comments);
    endCommentText->Enable(comments);
    beginCommentText->SetValue(p.beginComment);
    endCommentText->SetValue(p.endComment);
    referencesNoneRadio->SetValue(p.referOptionNone);
    referencesType1Radio->SetValue(!p.referOptionNone);
    // The element type is spelled out because the four controls have different classes and share
    // only wxWindow as a base.
    for (wxWindow* w : std::initializer_list<wxWindow*>{beginReferenceText, letterButton,
                                                        referenceTextLabel, endReferenceText})
        w->Enable(!p.referOptionNone);
    beginReferenceText->SetValue(p.begin);
    endReferenceText->SetValue(p.end);
    eolText->SetValue(p.eol);
    joinText->SetValue(p.join);
    endHyphenText->SetValue(p.endHyphen);
}

// --- OK, check and saving ------------------------------------------------------------

ProjectEditorValues TvlProjectDialog::ReadValues() const
{
    // Collects what the editor shows at this moment. Checking, building, saving and the comparison
    // in SavedAsShown all go through here, so a new setting that is missing from this list would
    // be neither saved nor noticed as a change.
    ProjectEditorValues v;
    v.title = titleText->GetValue();
    v.path = pathText->GetValue();
    v.texts = TextPaths();
    v.encodings = TextEncodings();
    v.faceName = faceNameText->GetValue();
    // Shares the FontDesc. A set of values kept by MarkSaved still describes the old font after a
    // font change, because Setffont puts a new object in place and does not edit this one.
    v.font = projectFont;
    v.fontEncoding = projectEncoding;
    v.buildVocabulary = buildVocabularyCheck->GetValue();
    v.mergeCapitals = mergeRadio->GetValue();
    v.alphabet = alphabetChoice->GetValue();
    v.capital = capitalRow;
    v.smaller = smallRow;
    v.codings = codesRow;
    v.hint = hintLabel->GetLabel();
    v.notes = notesLabel->GetLabel();
    v.referencesNone = referencesNoneRadio->GetValue();
    v.beginReference = beginReferenceText->GetValue();
    v.endReference = endReferenceText->GetValue();
    v.commentsOn = commentsOnRadio->GetValue();
    v.beginComment = beginCommentText->GetValue();
    v.endComment = endCommentText->GetValue();
    v.eol = eolText->GetValue();
    v.join = joinText->GetValue();
    v.endHyphen = endHyphenText->GetValue();
    return v;
}

bool TvlProjectDialog::Validate()
{
    // Shows the message itself, so callers just return on false and add no message of their own.
    // An empty text means there is no problem.
    const wxString problem = ProjectEditorProblem(ReadValues());
    if (problem.empty())
        return true;
    wxMessageBox(problem, "Message", wxOK | wxCENTRE, this);
    return false;
}

wxString TvlProjectDialog::ChooseProjectFile()
{
    // An empty result means that no file was chosen, whether the user cancelled or there is no
    // window or chooser to ask with. Callers treat it as "do not save".
    MyFrame* f = Frame();
    if (!f || !f->fileChooser)
        return wxString();
    // The folder comes from the path box even when the file name does not. With
    // "/data/Project1.tvl" proposed and no tied file, the dialog opens in "/data" with a name made
    // from the title.
    const wxFileName current(pathText->GetValue());
    // A project tied to no file yet is offered a name made from its title.
    f->fileChooser->defaultName = projectFile.empty()
                                      ? ProjectFileNameForTitle(titleText->GetValue())
                                      : current.GetFullName();
    // The file dialog asks before replacing an existing file, and the save functions here do not
    // ask again. It also makes the chosen folder the working directory.
    const wxString path =
        f->fileChooser->Choose(this, current.GetPath(wxPATH_GET_VOLUME),
                               _("Tvl projects") + kProjectFilter,
                               wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    // The chooser belongs to the main window and is used again, so the suggestion is removed
    // before it can show up in another file dialog.
    f->fileChooser->defaultName.clear();
    return path;
}

bool TvlProjectDialog::SaveProjectTo(project& p, const wxString& path)
{
    MyFrame* f = Frame();
    if (!f || !Validate())
        return false;
    // Declared before the ScopedHost, so it is destroyed after it, and the main window has its old
    // host back before this one goes.
    EditorHost host(*this, f->Host());
    ScopedHost scoped(*f, &host);
    if (!SaveProjectAs(*f, p, path))
        return false;
    // The path box is set before MarkSaved, which reads the controls. In the other order the kept
    // values would hold the previous path.
    pathText->SetValue(path);
    MarkSaved(path);
    return true;
}

// Call this only after a successful write, while the controls still show what was written. It ties
// the editor to the file and makes the current values the base for the next comparison.
void TvlProjectDialog::MarkSaved(const wxString& path)
{
    projectFile = path;
    savedValues = ReadValues();
    hasSavedValues = true;
    lettersChangedSinceSave = false;
}

bool TvlProjectDialog::SavedAsShown() const
{
    // False until the first save in this editor, even for an unchanged project. The reference
    // letters have a flag of their own because ReadValues does not include them, so comparing
    // values would miss a change there.
    return hasSavedValues && !lettersChangedSinceSave &&
           SameEditorValues(savedValues, ReadValues());
}

namespace {

// Selects which writer SaveInForm calls; checking, progress and bookkeeping are common to all
// three.
enum class Form { ProjectFile, Package, Script };

} // namespace

// The shared body of the three save functions below. It checks the controls, sends progress to the
// editor while it writes, and records the new path only on success. After a failure the path box,
// the tied file and the kept values are as before.
static bool SaveInForm(TvlProjectDialog& d, MyFrame* f, project& p, const wxString& path,
                       int fontForm, Form form)
{
    if (!f || !d.Validate())
        return false;
    EditorHost host(d, f->Host());
    ScopedHost scoped(*f, &host);
    wxBusyCursor busy;
    bool ok = false;
    switch (form) {
    case Form::ProjectFile: ok = f->Data2XML(p, path, fontForm); break;
    case Form::Package: ok = f->SaveProjectPackage(p, path, fontForm); break;
    case Form::Script: ok = f->Data2XMLscript(p, path, false, fontForm); break;
    }
    if (ok) {
        d.pathText->SetValue(path);
        d.MarkSaved(path);
    }
    return ok;
}

// Differs from the next two functions only in the writer it selects.
bool TvlProjectDialog::SaveProject(project& p, const wxString& path, int fontForm)
{
    return SaveInForm(*this, Frame(), p, path, fontForm, Form::ProjectFile);
}

bool TvlProjectDialog::SaveProjectZip(project& p, const wxString& path, int fontForm)
{
    return SaveInForm(*this, Frame(), p, path, fontForm, Form::Package);
}

bool TvlProjectDialog::SaveScript(project& p, const wxString& path, int fontForm)
{
    return SaveInForm(*this, Frame(), p, path, fontForm, Form::Script);
}

void TvlProjectDialog::doOk(project& p, bool askToSave, bool saveDirectly, int fontForm)
{
    (void)fontForm; // every caller writes the font in its first form
    MyFrame* f = Frame();
    if (!f)
        return;
    wxBusyCursor busy;
    // The lambda limits the editor's host to the build. The main window has its own host back
    // before the save question appears, and SaveProject installs a fresh one if it is needed. The
    // edited values go into p here, before any question of saving.
    const wxString summary = [&] {
        EditorHost host(*this, f->Host());
        ScopedHost scoped(*f, &host);
        return BuildProjectRecord(*f, ReadValues(), p);
    }();
    f->SetStatusText(p.title, 2);
    f->SetStatusText(summary, 3);

    // The path box and the path field name a file only once it is written.
    bool saved = false;
    // Asking takes precedence: when askToSave is true, saveDirectly is not looked at. Declining
    // the question or cancelling the file dialog leaves saved false, but p keeps the values built
    // above.
    if (askToSave) {
        if (wxMessageBox("Do you want to save the project?", "Message", wxYES_NO | wxCENTRE,
                         this) == wxYES) {
            const wxString path = ChooseProjectFile();
            // The OK's question writes a project file, whatever the name.
            if (!path.empty())
                saved = SaveProject(p, path, 0);
        }
    } else if (saveDirectly) {
        // Writes to the path already in the box without opening a file dialog.
        saved = SaveProjectTo(p, pathText->GetValue());
    }
    // A project tied to a file (opened from it or saved in this editor)
    // keeps it when nothing more is saved; a proposed name names no file.
    if (!saved)
        pathText->SetValue(projectFile);
    // Read after the path box is settled, so the status bar shows the file just written, the file
    // the project was tied to, or nothing.
    f->SetStatusText(pathText->GetValue(), 1);
    f->SetStatusText(p.title, 2);
}

void TvlProjectDialog::OnOkClick(wxCommandEvent&)
{
    // The event is not skipped, so wxDialog's own OK handling does not run and the dialog closes
    // through EndModal below. A failed check returns before that and leaves the editor open with
    // its contents.
    MyFrame* f = Frame();
    if (!f || !Validate())
        return;
    // After a save of what the editor shows there is nothing to ask.
    doOk(f->currentProject, !SavedAsShown(), false, 0);
    // The result is wxID_OK even if the user declined to save or the write failed, because the
    // open project has taken over the edited values by then.
    EndModal(wxID_OK);
}

void TvlProjectDialog::OnCancelClick(wxCommandEvent&)
{
    // The result is wxID_CLOSE, not wxID_CANCEL, so a caller must not test for the latter. Edits
    // in the controls are dropped, while a file already written with Save stays on disk.
    EndModal(wxID_CLOSE);
}

void TvlProjectDialog::OnButton13Ar3Click(wxCommandEvent&)
{
    // The check comes before the file dialog, so the user is not asked for a name when the project
    // cannot be saved yet.
    MyFrame* f = Frame();
    if (!f || !Validate())
        return;
    const wxString path = ChooseProjectFile();
    if (path.empty())
        return;
    // The file is written from a trial build; the open project, its scanner
    // and the window stay as they were until OK.
    wxBusyCursor busy;
    // The snapshot and the copy of the project must both be taken before the build, which writes
    // straight into currentProject.
    EngineStateSnapshot snapshot(*f);
    const project kept = f->currentProject;
    {
        // The inner block ends this host before SaveProjectTo installs its own, so the two do not
        // stack up.
        EditorHost host(*this, f->Host());
        ScopedHost scoped(*f, &host);
        BuildProjectRecord(*f, ReadValues(), f->currentProject);
    }
    // The result is not needed, as the open project is put back either way. After a success,
    // projectFile and the kept values stay set, since they belong to the dialog and not to the
    // snapshot; a following OK without further edits then has nothing to ask.
    SaveProjectTo(f->currentProject, path);
    // Undoes the trial build in two steps: the project record from its copy, then the engine's
    // state from the snapshot.
    f->currentProject = kept;
    snapshot.Restore();
}
