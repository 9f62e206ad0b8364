// The window's roads into the project editor: New, a plain text opened as
// the first text of a new project, View > Project, Edit Project, and the
// import of a version-4 project.
#include "app/myframe.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/fontpicker.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/fontconv.h"
#include "app/tvl5.h"
#include "dialogs/tvlprojectdialog.h"

namespace {

// Each road here fills a TvlProjectDialog from the window's alphabet schemes and from either a
// text path or the current project, shows it modally and, after OK, carries the outcome back into
// the window. AfterProjectEdited does that last step and must run while the dialog still exists,
// because it reads the path box and the font picker. ViewEditProject works on currentProject, so
// the import has to convert and open its file before calling it. The menu commands open no editor
// while runInProgress is set, since a run yields to the event loop.
const long kEditorStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                          wxMAXIMIZE_BOX;

// A scheme list that is still null counts as an empty one, so the dialog can be filled without a
// test at each call.
wxArrayString SchemeArray(const std::unique_ptr<wxArrayString>& a)
{
    return a ? *a : wxArrayString();
}

} // namespace

namespace {

// The window after an editor's OK made or changed the current project: the
// views reset, the title, the reference codes and vocabulary box, the font
// and the project commands.
void AfterProjectEdited(MyFrame& f, TvlProjectDialog& dialog)
{
    f.CleanUp();
    project& p = f.currentProject;
    const wxString path = dialog.pathText->GetValue();
    // A project without a file shows its title instead; with a path only the file name is shown,
    // so /a/b/Poems.tvl gives Poems.tvl.
    const wxString shown = path.empty() ? p.title : wxFileName(path).GetFullName();
    f.SetTitle(wxGetApp().frameTitle + " - [" + shown + "]");
    // L counts as used whatever the texts hold. It is marked before UsedReferenceCodes is asked
    // for the contents of the codes box below.
    p.refsUsed[static_cast<int>('L')] = 1;
    p.maxDigits = p.refMaxLength[static_cast<int>('L')];
    // Without a recorded length for L the width is the number of decimal digits in the line count:
    // 12345 lines give 5, and 0 lines give 1.
    if (p.maxDigits == 0)
        p.maxDigits = static_cast<int64_t>(
            wxString::Format("%ld", static_cast<long>(p.totalLineCount)).length());
    if (f.referenceCodesText)
        f.referenceCodesText->SetValue(f.UsedReferenceCodes());
    if (f.vocabularyText)
        f.vocabularyText->SetValue(f.LoadedVocabularyText());
    // The window and the project share this one font description through the pointer, so a change
    // made through either is seen by both.
    f.newProjectFont = std::make_shared<FontDesc>(FromWxFont(dialog.fontPicker->GetSelectedFont()));
    p.font = f.newProjectFont;
    f.Setfont1();
    f.MyEnable(true);
    f.LigatureConvert();
    if (f.mainPanel)
        f.mainPanel->Enable();
}

} // namespace

// Returns true only after OK. An empty textPath starts a project without texts, and an empty
// encodingName counts as UTF8.
bool MyFrame::NewProjectInEditor(const wxString& caption, const wxString& textPath,
                                 const wxString& encodingName)
{
    TvlProjectDialog dialog(this, wxID_ANY, caption, wxDefaultPosition, wxSize(400, 300),
                            kEditorStyle);
    dialog.SetDefault(true);
    const wxArrayString names = SchemeArray(schemeNames);
    dialog.FillArrayString(names, SchemeArray(schemeCapitals), SchemeArray(schemeSmalls),
                           SchemeArray(schemeCodings), SchemeArray(schemeHints),
                           SchemeArray(schemeNotes));
    if (!textPath.empty()) {
        const wxFileName text(textPath);
        dialog.filesencAppendToList(textPath, encodingName.empty() ? wxString("UTF8")
                                                                   : encodingName);
        dialog.SetUp(text.GetName());
        // Proposes a project file beside the text: /a/poem.txt gives /a/poem.tvl. The user may
        // still change it in the box.
        dialog.pathText->SetValue(text.GetPath(wxPATH_GET_VOLUME) +
                                  wxFileName::GetPathSeparator() + text.GetName() + ".tvl");
        dialog.dirPicker->SetPath(text.GetPath(wxPATH_GET_VOLUME));
        dialog.dirTree->SetPath(text.GetPath(wxPATH_GET_VOLUME));
    }
    const int at = dialog.SelectEnglishAlphabet(names);
    if (at >= 0) {
        // The index was found in names but is used on the dialog's own arrays, so the scheme lists
        // must run parallel, entry for entry.
        const size_t k = static_cast<size_t>(at);
        dialog.SetValues(dialog.alphabetCapitals[k], dialog.alphabetSmalls[k],
                         dialog.alphabetCodings[k]);
    }
    dialog.Setffont(ToWxFont(textFont), static_cast<wxFontEncoding>(textFontEncoding));
    if (at >= 0) {
        const size_t k = static_cast<size_t>(at);
        dialog.hintLabel->SetLabel(dialog.alphabetHints[k] + " ");
        dialog.notesLabel->SetLabel(dialog.alphabetNotes[k] + " ");
    }
    dialog.CentreOnParent(wxBOTH);
    dialog.Layout();
    dialog.tvlEnable(true);
    const bool ok = dialog.ShowModal() == wxID_OK;
    if (ok) {
        AfterProjectEdited(*this, dialog);
        // The path is read back from the box, so the history gets what the user confirmed and not
        // the proposal.
        if (!textPath.empty() && !dialog.pathText->GetValue().empty())
            fileHistory->AddFileToHistory(dialog.pathText->GetValue());
    }
    YieldToUser();
    return ok;
}

void MyFrame::OnNewClick(wxCommandEvent&)
{
    if (runInProgress)
        return;
    // NewProjectInEditor makes no runInProgress test of its own, so its callers have to make it
    // first.
    NewProjectInEditor(_("New Tvl5 Project"), wxEmptyString, wxEmptyString);
}

void MyFrame::ViewEditProject(const wxString& title, bool editable)
{
    if (runInProgress)
        return;
    TvlProjectDialog dialog(this, wxID_ANY, title, wxDefaultPosition, wxSize(400, 300),
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetDefault(false);
    const wxArrayString names = SchemeArray(schemeNames);
    dialog.FillArrayString(names, SchemeArray(schemeCapitals), SchemeArray(schemeSmalls),
                           SchemeArray(schemeCodings), SchemeArray(schemeHints),
                           SchemeArray(schemeNotes));
    dialog.tvlEnable(editable);
    project& p = currentProject;
    dialog.SetUpd(p);
    dialog.Add1arraystring(p.alphabet, p.capital, p.smaller, p.codings, p.hint, p.notes);
    // The project's own alphabet first, then the others to change to; a
    // choice loads the scheme of its name (the project's own one for its
    // name).
    for (const wxString& n : names)
        if (n != p.alphabet)
            dialog.alphabetChoice->Append(n);
    // Field 1 of the status bar serves as the record of the open project's path; WindowScript
    // reads it there too.
    const wxString path = GetStatusBar() ? GetStatusBar()->GetStatusText(1) : wxString();
    dialog.pathText->SetValue(path);
    if (!path.empty() && wxFileExists(path))
        dialog.projectFile = path;
    const wxString folder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
    if (!folder.empty() && wxDirExists(folder)) {
        dialog.dirPicker->SetPath(folder);
        dialog.dirTree->SetPath(folder);
    }
    if (p.font)
        dialog.Setffont(ToWxFont(*p.font), static_cast<wxFontEncoding>(p.fontEncoding));
    dialog.CentreOnParent(wxBOTH);
    // ShowModal has to stand first in the condition: with editable in front, a view-only call
    // would never show the dialog.
    if (dialog.ShowModal() == wxID_OK && editable)
        AfterProjectEdited(*this, dialog);
    YieldToUser();
}

void MyFrame::OnViewProjectClick(wxCommandEvent& event)
{
    ViewEditProject(_("View tvl5 Project"), false);
    event.Skip();
}

void MyFrame::OnProjecteditClick(wxCommandEvent& event)
{
    ViewEditProject(_("Edit Tvl5 Project"), true);
    event.Skip();
}

void MyFrame::ImportTvl4(const wxString& path)
{
    wxString converted, encoding;
    if (!ConvertTvl4(path, converted, encoding))
        return;
    // Set before the project is opened, so that texts named relative to it can be found beside the
    // converted file.
    baseFolder = wxFileName(converted).GetPath(wxPATH_GET_VOLUME);
    // A converted file the reader refuses has been reported; there is no
    // project to edit then.
    if (!OpenTvlProject(converted, encoding))
        return;
    ViewEditProject(_("Edit Imported Tvl4 Project"), true);
}

void MyFrame::OnImporttvl4Click(wxCommandEvent& event)
{
    if (runInProgress)
        return;
    const wxString path = fileChooser->Choose(this, wxEmptyString, "Tvl4 projects (*.tvl)|*.tvl",
                                              wxFD_OPEN | wxFD_CHANGE_DIR);
    if (!path.empty())
        ImportTvl4(path);
    event.Skip();
}
