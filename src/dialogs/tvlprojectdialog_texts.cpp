// The project editor's texts: the directory controls and their file list,
// the texts list with its encodings, reordering and removing rows, web
// addresses and the link spider.
#include "dialogs/tvlprojectdialog.h"

#include <wx/busyinfo.h>
#include <wx/choicdlg.h>
#include <wx/dir.h>
#include <wx/dirctrl.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/wfstream.h>

#include "dialogs/encodingdialog.h"
#include "dialogs/linkspider.h"

namespace {

// Gives a directory exactly one added slash when it has none, so names can be joined to it
// directly: "/a" becomes "/a/", "/a/" stays as it is, and an empty string becomes "/".
wxString WithSlash(wxString dir)
{
    if (!dir.EndsWith("/"))
        dir << "/";
    return dir;
}

} // namespace

// --- the directory controls -------------------------------------------------------

void TvlProjectDialog::TextChange(wxString dir)
{
    dir = WithSlash(dir);
    // Tested before the list is cleared, so a path that is not a directory leaves the names
    // already shown in place.
    if (!wxDirExists(dir))
        return;
    // From here on the old names are gone: a directory that exists but cannot be opened ends with
    // an empty list.
    fileListBox->Clear();
    wxArrayString names;
    wxDir d(dir);
    if (!d.IsOpened())
        return;
    wxString name;
    // wxDIR_FILES alone leaves out subdirectories and hidden files.
    for (bool more = d.GetFirst(&name, "*", wxDIR_FILES); more; more = d.GetNext(&name)) {
        // The lower-case copy is only for the test, so "A.TXT" matches *.txt and is listed under
        // its own spelling.
        const wxString lower = name.Lower();
        if (lower.Matches("*.txt") || lower.Matches("*.ans") || lower.Matches("*.asc"))
            names.Add(name);
    }
    // wxDir promises no particular order, so the names are sorted before they are shown.
    names.Sort();
    fileListBox->Append(names);
}

void TvlProjectDialog::OnSpdDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event)
{
    dirTree->SetPath(event.GetPath());
    // The list is filled directly here, without relying on the tree to raise a selection event for
    // the new path.
    TextChange(event.GetPath());
}

void TvlProjectDialog::OnGenericdirctrlSelChanged(wxTreeEvent& event)
{
    const wxString path = dirTree->GetPath();
    dirTree->ExpandPath(path);
    TextChange(path);
    event.Skip();
}

void TvlProjectDialog::OnButton3aClick(wxCommandEvent&)
{
    // In a multiple-selection list box SetSelection adds one item and leaves the others selected,
    // so the loop ends with the whole list selected.
    for (unsigned i = 0; i < fileListBox->GetCount(); ++i)
        fileListBox->SetSelection(static_cast<int>(i));
}

void TvlProjectDialog::OnButton4aClick(wxCommandEvent&)
{
    fileListBox->DeselectAll();
}

void TvlProjectDialog::OnListboxDoubleClicked(wxCommandEvent& event)
{
    // A negative index means no item was hit; cast to unsigned it would become a huge row number.
    if (event.GetSelection() < 0)
        return;
    // The list box holds bare names, so the full path is rebuilt from the tree's directory. The
    // empty encoding makes filesencAppendToList work it out through ChooseEncodeing.
    filesencAppendToList(WithSlash(dirTree->GetPath()) + fileListBox->GetString(
                                                                static_cast<unsigned>(event.GetSelection())),
                         wxEmptyString);
}

void TvlProjectDialog::OnButton16Click(wxCommandEvent&)
{
    wxArrayInt selected;
    if (fileListBox->GetSelections(selected) == 0) {
        wxMessageBox("none selected", "Message", wxOK | wxCENTRE, this);
        return;
    }
    const wxString dir = WithSlash(dirTree->GetPath());
    // Files are added one by one, so each one without a byte-order mark may ask for its encoding
    // until an answer is remembered.
    for (int i : selected)
        filesencAppendToList(dir + fileListBox->GetString(static_cast<unsigned>(i)),
                             wxEmptyString);
}

// --- the texts list -----------------------------------------------------------------

void TvlProjectDialog::SizeTextColumns()
{
    // Each column as wide as the wider of its header and its widest text.
    static const char* const headers[2] = {"File/URL", "Encoding"};
    // Twelve device-independent pixels for each side of the text, scaled to the screen.
    const int margin = 2 * textsList->FromDIP(12);
    for (int c = 0; c < 2; ++c) {
        // Starts from the header and grows with the rows: a header of 40 pixels and a widest text
        // of 200 give 200 plus the margin.
        int width = textsList->GetTextExtent(headers[c]).GetWidth();
        for (long i = 0; i < textsList->GetItemCount(); ++i)
            width = std::max(width, textsList->GetTextExtent(textsList->GetItemText(i, c)).GetWidth());
        textsList->SetColumnWidth(c, width + margin);
    }
    textsList->Refresh();
}

// Reads the paths in row order. Entry i belongs with entry i of TextEncodings, so the two must be
// taken with no change to the list in between.
wxArrayString TvlProjectDialog::TextPaths() const
{
    wxArrayString paths;
    for (long i = 0; i < textsList->GetItemCount(); ++i)
        paths.Add(textsList->GetItemText(i, 0));
    return paths;
}

wxArrayString TvlProjectDialog::TextEncodings() const
{
    wxArrayString encodings;
    for (long i = 0; i < textsList->GetItemCount(); ++i)
        encodings.Add(textsList->GetItemText(i, 1));
    return encodings;
}

// Replaces the whole list and numbers the item data afresh from 0. Paths beyond the end of the
// encodings get UTF8: with three paths and one encoding, rows 1 and 2 show UTF8.
void TvlProjectDialog::filesencDisplay(const wxArrayString& paths, const wxArrayString& encodings)
{
    textsList->DeleteAllItems();
    for (size_t i = 0; i < paths.size(); ++i) {
        const long row = textsList->InsertItem(static_cast<long>(i), paths[i]);
        textsList->SetItemData(row, static_cast<long>(i));
        textsList->SetItem(row, 1, i < encodings.size() ? encodings[i] : wxString("UTF8"));
    }
    SizeTextColumns();
}

void TvlProjectDialog::filesencAppendToList(const wxString& path, wxString encoding)
{
    // A path already listed, compared exactly, keeps its row and encoding. The check comes before
    // ChooseEncodeing so that a duplicate never opens the encoding dialog.
    for (long i = 0; i < textsList->GetItemCount(); ++i)
        if (textsList->GetItemText(i, 0) == path)
            return;
    if (encoding.empty())
        encoding = ChooseEncodeing(path);
    const long n = textsList->GetItemCount();
    const long row = textsList->InsertItem(n, path);
    textsList->SetItemData(row, n);
    textsList->SetItem(row, 1, encoding);
    // Only the new row can widen a column: no pass over the whole list.
    const int margin = 2 * textsList->FromDIP(12);
    // Columns only grow here; SizeTextColumns is what can make them narrower again.
    for (int c = 0; c < 2; ++c) {
        const int width = textsList->GetTextExtent(c == 0 ? path : encoding).GetWidth() + margin;
        if (width > textsList->GetColumnWidth(c))
            textsList->SetColumnWidth(c, width);
    }
    textsList->Refresh();
}

// Decides in three steps: a byte-order mark in the file, then the remembered answer, then the
// dialog.
wxString TvlProjectDialog::ChooseEncodeing(const wxString& path)
{
    unsigned char b[20] = {};
    size_t n = 0;
    // A path that is no readable file leaves n at 0, so every mark test below fails and the later
    // steps decide.
    if (wxFileExists(path)) {
        wxFileInputStream in(path);
        if (in.IsOk())
            n = in.Read(b, sizeof b).LastRead();
    }
    // The UTF-32LE mark begins with the two bytes of the UTF-16LE mark, so it must be tested
    // first. FF FE 00 00 gives UTF32LE, while FF FE 41 00 falls through to UTF16LE.
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
        return "UTF32LE";
    if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        return "UTF32BE";
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return "UTF8";
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return "UTF16LE";
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return "UTF16BE";
    // Comes after the mark tests, so a file's own mark outranks an answer remembered from another
    // file.
    if (!rememberedEncoding.empty())
        return rememberedEncoding;
    EncodingDialog dialog(this, wxID_ANY, _("Select Encoding"), wxDefaultPosition,
                          wxSize(500, 500), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ImportFile(path);
    dialog.ShowModal();
    // Only selectedEncoding counts, not how the dialog was closed; without a choice the text is
    // taken as UTF8.
    const wxString chosen =
        dialog.selectedEncoding.empty() ? wxString("UTF8") : dialog.selectedEncoding;
    // The UTF8 fallback is remembered like a real choice.
    if (dialog.RepeatChecked())
        rememberedEncoding = chosen;
    return chosen;
}

// --- reordering and removing rows ---------------------------------------------------

void TvlProjectDialog::OnSpdListbox2BeginDrag(wxListEvent& event)
{
    // DoDragDrop returns only when the drag is over, so DropRow runs while m_dragRow holds the
    // row. Resetting it to -1 afterwards makes DropRow refuse later drops of foreign text.
    m_dragRow = event.GetIndex();
    wxTextDataObject data(wxString::Format("%ld", m_dragRow));
    wxDropSource source(data, textsList);
    source.DoDragDrop(wxDrag_CopyOnly);
    m_dragRow = -1;
}

bool DnDText::OnDropText(wxCoord x, wxCoord y, const wxString& text)
{
    return m_owner->DropRow(x, y, text);
}

bool TvlProjectDialog::DropRow(wxCoord x, wxCoord y, const wxString& text)
{
    // Only a row of this list being dragged from it is moved.
    long src = -1;
    // The text "3" passes while row 3 is being dragged; the same text dragged from another program
    // finds m_dragRow at -1 and is refused.
    if (m_dragRow < 0 || !text.ToLong(&src) || src != m_dragRow ||
        src >= textsList->GetItemCount())
        return false;
    int flags = 0;
    // HitTest gives wxNOT_FOUND, which is -1, when the drop is on no row; DropOrder receives that
    // value as the target.
    const long dst = textsList->HitTest(wxPoint(x, y), flags);
    // Copies are taken first because filesencDisplay empties the list before filling it.
    const wxArrayString paths = TextPaths(), encodings = TextEncodings();
    // Each entry of the order is an old row number, listed by new position: {1, 2, 0} would put
    // old row 1 first and old row 0 last.
    const std::vector<size_t> order = DropOrder(paths.size(), src, dst);
    wxArrayString newPaths, newEncodings;
    for (size_t i : order) {
        newPaths.Add(paths[i]);
        newEncodings.Add(encodings[i]);
    }
    filesencDisplay(newPaths, newEncodings);
    return true;
}

void TvlProjectDialog::OnSpdListbox2ItemActivated(wxListEvent& event)
{
    if (event.GetIndex() >= 0)
        textsList->DeleteItem(event.GetIndex());
}

void TvlProjectDialog::OnSpdClearbuttonClick(wxCommandEvent&)
{
    textsList->DeleteAllItems();
}

// --- web addresses ---------------------------------------------------------------------

namespace {

// Asks for an address; empty for Cancel, an empty answer or a refused one.
wxString AskAddress(wxWindow* parent, const wxString& prompt)
{
    // Cancel gives an empty string, and stripping turns an answer of blanks into one as well, so a
    // single test covers both.
    const wxString answer =
        wxGetTextFromUser(prompt, "Input Text", wxEmptyString, parent).Strip(wxString::both);
    if (answer.empty())
        return wxString();
    const int error = CheckWebAddress(answer);
    if (error != 0) {
        wxMessageBox("error in URL " + WebAddressErrorText(error), "Message", wxOK | wxCENTRE,
                     parent);
        return wxString();
    }
    return answer;
}

} // namespace

void TvlProjectDialog::OnSpdUrlButtonClick(wxCommandEvent&)
{
    const wxString address = AskAddress(this, "URL");
    // The encoding is given outright, so ChooseEncodeing, which looks for a local file, is not
    // called for an address.
    if (!address.empty())
        filesencAppendToList(address, "UTF8");
}

void TvlProjectDialog::OnSpdSpiderButtonClick(wxCommandEvent&)
{
    const wxString address = AskAddress(this, "SpiderURL");
    if (address.empty())
        return;
    SpiderResult result;
    {
        // The inner block ends the busy cursor as soon as the links are gathered, before a message
        // or the choice dialog opens.
        wxBusyCursor busy;
        result = GatherLinks(address);
    }
    if (!result.fetched) {
        // The typed address is still a text; its page may come later.
        wxMessageBox(wxString::Format("Request failed: %s", result.error) + "\n" + address,
                     "Message", wxOK | wxCENTRE, this);
        filesencAppendToList(address, "UTF8");
        return;
    }
    // What was gathered is shown before it is added: the site's own pages
    // ticked, links to other sites offered unticked.
    wxArrayString all = result.addresses;
    // The other sites must follow the site's own pages, since the ticks below are set by index.
    // With 3 own pages and 2 others, rows 0 to 2 are ticked and 3 and 4 are not.
    for (const wxString& other : result.otherSites)
        all.Add(other);
    wxString message = wxString::Format(_("Addresses found on %s. Tick the texts to add:"),
                                        address);
    if (result.truncated)
        message << "\n" << wxString::Format(_("(only the first %d links were taken)"),
                                            static_cast<int>(TVL_SPIDER_MAX_LINKS));
    wxMultiChoiceDialog choose(this, message, _("URL Spider"), all);
    wxArrayInt ticked;
    for (size_t i = 0; i < result.addresses.size(); ++i)
        ticked.Add(static_cast<int>(i));
    choose.SetSelections(ticked);
    // Cancel adds nothing, not even the typed address.
    if (choose.ShowModal() != wxID_OK)
        return;
    // The selections are indexes into the combined array; addresses already in the texts list are
    // skipped by filesencAppendToList.
    for (int i : choose.GetSelections())
        filesencAppendToList(all[static_cast<size_t>(i)], "UTF8");
}
