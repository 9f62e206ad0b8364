// Builds resources/examples5.zip, the example projects, from the texts in
// resources/examples/: one folder per example with its text and a project
// file written by the program's own project-file writer.
//
//   make_examples <resources folder>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/myframecore.h"
#include "core/tvl5core.h"

namespace {

struct Example {
    const char* folder;
    const char* text;
    const char* title;
    // Has to match a scheme name exactly, since MakeProject looks it up by this string.
    const char* alphabet;
    const char* face;
};

const Example kExamples[] = {
    {"English", "genesis-en.txt", "Genesis 1 (English)", "English", "DejaVu Sans"},
    {"Greek", "john-grc.txt", "John 1 (Greek)", "Greek polytonic", "DejaVu Sans"},
    {"Hebrew", "genesis-he.txt", "Genesis 1 (Hebrew)", "Hebrew", "DejaVu Sans"},
    {"Latin", "caesar-la.txt", "De bello Gallico 1 (Latin)", "Latin", "DejaVu Serif"},
};

// Fills a project from the example and its alphabet scheme, copies the text beside it, builds the
// vocabulary and writes the project file into dir. It returns false at the first step that fails,
// which may leave the copied text behind.
bool MakeProject(MyFrameCore& frame, const Example& ex, const wxString& dir)
{
    // The scheme lists are parallel, so this one index picks the capitals, small letters, codings,
    // hint and notes of the same alphabet.
    const int i = frame.schemeNames->Index(ex.alphabet);
    if (i == wxNOT_FOUND) {
        std::fprintf(stderr, "no alphabet %s\n", ex.alphabet);
        return false;
    }
    project p;
    p.Reset();
    p.title = ex.title;
    // A bare file name, resolved against the project's folder, keeps the example working wherever
    // it is unpacked.
    p.urlList.Add(ex.text);
    p.urlEncodings.Add("UTF8");
    p.urlCount = 1;
    p.font = std::make_shared<FontDesc>();
    p.font->faceName = ex.face;
    p.font->pointSize = 12;
    p.fontName = ex.face;
    p.charset = 0;
    p.fontEncoding = 43; // UTF-8
    p.buildVocabCheck = true;
    p.capitalOptionMerge = false;
    p.map = "0123456";
    p.alphabet = ex.alphabet;
    p.capital = (*frame.schemeCapitals)[i];
    p.smaller = (*frame.schemeSmalls)[i];
    p.codings = (*frame.schemeCodings)[i];
    p.hint = (*frame.schemeHints)[i];
    p.notes = (*frame.schemeNotes)[i];
    p.referOptionNone = false;
    p.begin = "<";
    p.end = ">";
    p.commentsOn = false;
    p.rmContext.clear();
    p.eol = " ";
    p.refsUsed['L'] = 1;
    const struct { char letter; const char* meaning; } refs[] = {
        {'b', "book"}, {'c', "chapter"}, {'v', "verse"}};
    for (const auto& r : refs) {
        p.refsUsed[static_cast<unsigned char>(r.letter)] = 1;
        p.refMeaning[static_cast<unsigned char>(r.letter)] = r.meaning;
    }
    p.refMeaning['L'] = "line";

    // The vocabulary and counts, as the project editor's build would make
    // them, from the text beside the project file.
    if (!wxCopyFile(wxString(getenv("TARNVELL_RESOURCES")) + "/examples/" + ex.text,
                    dir + "/" + ex.text))
        return false;
    // The frame works on its own copy, so every field must be set before this line; later changes
    // to p would not reach the file.
    frame.currentProject = p;
    frame.baseFolder = dir;
    // The code tables and the scanner program have to be ready before GetVocabulary reads the
    // text.
    if (!frame.Create_code_tablesKPM(frame.currentProject) || !frame.LoadScannerProgram())
        return false;
    frame.GetVocabulary(frame.currentProject);
    const wxString name = wxFileName(ex.text).GetName() + ".tvl";
    // Writes the frame's project, not p, because only the frame's copy has received the words and
    // counts.
    return frame.Data2XML(frame.currentProject, dir + "/" + name, 0);
}

// The source is opened before the entry is started, so an unreadable file adds no empty entry to
// the archive.
bool AddFile(wxZipOutputStream& zip, const wxString& path, const wxString& entry)
{
    wxFFileInputStream in(path);
    if (!in.IsOk() || !zip.PutNextEntry(entry))
        return false;
    zip.Write(in);
    return zip.CloseEntry();
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk() || argc < 2) {
        std::fprintf(stderr, "usage: make_examples <resources folder>\n");
        return 2;
    }
    Tvl5AppCore core;
    core.InitCore(wxTheApp);
    const wxString resources = wxString::FromUTF8(argv[1]);
    // MakeProject finds the example texts through this variable, so it must be set before the loop
    // below.
    wxSetEnv("TARNVELL_RESOURCES", resources);
    MyFrameCore frame;
    // GetSchemes fills these lists and MakeProject dereferences them, so all six must exist first.
    frame.schemeNames.reset(new wxArrayString);
    frame.schemeCapitals.reset(new wxArrayString);
    frame.schemeSmalls.reset(new wxArrayString);
    frame.schemeCodings.reset(new wxArrayString);
    frame.schemeHints.reset(new wxArrayString);
    frame.schemeNotes.reset(new wxArrayString);
    frame.GetSchemes();

    const wxString work = core.TempFolder();
    const wxString target = resources + "/examples5.zip";
    // The archive grows under another name and takes the final one only when complete, so a failed
    // run leaves an earlier archive in place.
    const wxString partial = target + ".part";
    bool ok = true;
    {
        wxFFileOutputStream out(partial);
        // The zip stream writes through out, so it is closed first: closing it writes the
        // archive's directory, which out must still be open to receive.
        wxZipOutputStream zip(out);
        for (const Example& ex : kExamples) {
            const wxString dir = work + "/" + ex.folder;
            wxFileName::Mkdir(dir, 0700);
            if (!MakeProject(frame, ex, dir)) {
                ok = false;
                break;
            }
            zip.PutNextDirEntry(wxString(ex.folder) + "/");
            ok = AddFile(zip, resources + "/examples/" + ex.text,
                         wxString(ex.folder) + "/" + ex.text) &&
                 AddFile(zip, dir + "/" + wxFileName(ex.text).GetName() + ".tvl",
                         wxString(ex.folder) + "/" + wxFileName(ex.text).GetName() + ".tvl");
            if (!ok)
                break;
        }
        // Close stands before ok so that it runs even after a failed example; the other way round,
        // && would skip it.
        ok = zip.Close() && ok;
        ok = out.Close() && ok;
    }
    if (ok)
        ok = wxRenameFile(partial, target, true);
    else
        wxRemoveFile(partial);
    core.ExitCore();
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", static_cast<const char*>(target.utf8_str()));
    return ok ? 0 : 1;
}
