// The script form of a project: a project made from the input is written as
// a script (one `new` command), the script is run, and the project it
// builds must carry every value the script form carries, exactly: the
// title (whatever its characters, and never taken as a path), the texts and
// their encodings, the font's face and flags, the alphabet and its rows,
// the markers and the reference rows. The values are any characters,
// blanks and line ends at their ends, control characters and non-characters
// included.
#include "fuzzenv.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "core/myframecore.h"

using namespace tvlfuzz;

namespace {

// The values `new` reads back as they were written (the font face and the
// alphabet's name are names matched in any case; an empty end-of-line
// marker is the editor's blank; the comment option follows rmcontext).
wxString Carried(const project& p)
{
    wxString s;
    auto add = [&](const wxString& v) { AddValue(s, v); };
    AddTitleAndTexts(s, p);
    if (p.font) {
        add(p.font->faceName.Lower());
        s << p.font->underlined << p.font->strikethrough << '|';
    }
    s << p.capitalOptionMerge << p.referOptionNone << p.rmContext.empty() << '|';
    add(p.alphabet.Lower());
    for (const wxString* v : {&p.capital, &p.smaller, &p.codings, &p.begin, &p.end, &p.eol,
                              &p.join, &p.endHyphen, &p.beginComment, &p.endComment})
        add(*v);
    return s;
}

wxString References(const project& p, const wxString& letters)
{
    wxString s;
    for (wxUniChar c : letters) {
        const int k = static_cast<int>(c.GetValue());
        s << c << p.refValue[k].length() << ':' << p.refValue[k] << '|'
          << p.refMeaning[k].length() << ':' << p.refMeaning[k] << '|';
    }
    return s;
}

// A file name of one component below the scratch folder.
wxString TextName(Input& in, int k)
{
    wxString name;
    for (wxUniChar c : in.Text())
        if (c != '/' && c != 0)
            name += c;
    return wxString::Format("t%d ", k) + name;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static EngineHost host;
    static MyFrameCore frame(&host);
    static bool ready = false;
    if (!ready) {
        frame.InitCoreState();
        ready = true;
    }
    static const wxString folder = Scratch("scriptform");
    if (!wxDirExists(folder))
        wxMkdir(folder);

    Input in(data, size);
    project p;
    p.Reset();
    p.title = in.Text();
    if (p.title.empty())
        p.title = "t";
    const unsigned texts = 1 + in.Pick(3);
    for (unsigned k = 0; k < texts; ++k) {
        if (in.Flag())
            p.urlList.Add("http://example.org/" + in.Text() + wxString::Format("#%u", k));
        else
            p.urlList.Add(folder + "/" + TextName(in, static_cast<int>(k)));
        p.urlEncodings.Add(in.Encoding());
    }
    p.urlCount = static_cast<int64_t>(p.urlList.size());
    p.font = std::make_shared<FontDesc>();
    p.font->faceName = in.Text();
    p.font->underlined = in.Flag();
    p.font->strikethrough = in.Flag();
    p.fontName = p.font->faceName;
    p.buildVocabCheck = false; // the texts are not there to be read
    p.capitalOptionMerge = in.Flag();
    p.referOptionNone = in.Flag();
    const wxArrayString& names = *frame.schemeNames;
    switch (in.Pick(3)) {
    case 0: p.alphabet = "English"; break;
    case 1: p.alphabet = names.empty() ? wxString("x") : names[in.Pick(names.size())]; break;
    default: p.alphabet = in.Text(); break;
    }
    for (wxString* v : {&p.capital, &p.smaller, &p.codings, &p.begin, &p.end, &p.eol, &p.join,
                        &p.endHyphen, &p.beginComment, &p.endComment})
        *v = in.Text();
    if (p.eol.empty())
        p.eol = " ";
    p.rmContext = in.Flag() ? "1" : "";
    wxString letters = "L";
    p.refsUsed[static_cast<int>('L')] = 1;
    for (unsigned r = in.Pick(4); r > 0; --r) {
        const wxChar c = static_cast<wxChar>('A' + in.Pick(26));
        if (letters.Find(c) == wxNOT_FOUND)
            letters += c;
        p.refsUsed[static_cast<int>(c)] = 1;
    }
    for (wxUniChar c : letters) {
        p.refValue[static_cast<int>(c.GetValue())] = in.Text();
        p.refMeaning[static_cast<int>(c.GetValue())] = in.Text();
    }
    // A text listed twice is listed once.
    for (size_t k = 1; k < p.urlList.size(); ++k)
        for (size_t j = 0; j < k; ++j)
            if (p.urlList[j] == p.urlList[k])
                return 0;

    const wxString script = folder + "/form.tvx";
    Check(frame.Data2XMLscript(p, script, false, 0), "the script form is written");
    // Run from its own folder, as Tools > Run does; the fuzzer's own paths
    // are relative to where it was started.
    const wxString cwd = wxGetCwd();
    frame.Evaluate(script, true, false);
    wxSetWorkingDirectory(cwd);
    frame.logText.clear(); // the run's messages, kept by the window for View Log
    const project& back = frame.currentProject;
    const wxString sent = Carried(p), got = Carried(back);
    Check(sent == got, "the script form builds the project it was written from",
          sent + "\n" + got + "\n" + wxString::FromUTF8(ReadBytes(script).c_str()));
    Check(References(p, letters) == References(back, letters),
          "the reference rows come back as written");
    // Nothing but the script and the project file it names, in its folder.
    wxArrayString made;
    wxDir::GetAllFiles(folder, &made, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& f : made) {
        Check(wxFileName(f).GetPath() == folder, "the project's file stays in the script's folder",
              f);
        wxRemoveFile(f);
    }
    return 0;
}
