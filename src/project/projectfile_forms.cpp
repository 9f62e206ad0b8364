// The two further forms of a project: the script form (one `new` command
// that builds the project again) and the zipped package (the project file
// and a copy of every text).
#include "core/myframecore.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/txtstrm.h>
#include <wx/uri.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <set>

#include "core/atomicfile.h"
#include "scanner/fetch.h"

namespace {

// One setting line of the script form: the opening tag, the value, the
// closing tag.
wxString Setting(const char* name, const wxString& value)
{
    return wxString("<") + name + ">" + value + "</" + name + ">";
}

// The name under which a text is stored in a package: the last component
// of its path or address.
wxString EntryNameOf(const wxString& location, const wxString& resolved)
{
    if (IsWebAddress(location)) {
        const wxString path = wxURI::Unescape(wxURI(location).GetPath());
        const wxString last = path.AfterLast('/');
        return last.empty() ? wxString("index.html") : last;
    }
    const wxString name = wxFileName(resolved).GetFullName();
    return name.empty() ? wxString("text") : name;
}

// `name`, or "stem_2.ext", "stem_3.ext" ... when an entry of that name (in
// any letter case, so the package also unpacks on folders that ignore case)
// is there already.
wxString DistinctName(const wxString& name, std::set<wxString>& used)
{
    wxString candidate = name;
    const wxFileName fn(name);
    const wxString stem = fn.GetName();
    const wxString ext = fn.GetExt();
    for (int n = 2; used.count(candidate.Lower()) > 0; ++n)
        candidate = stem + wxString::Format("_%d", n) + (ext.empty() ? wxString() : "." + ext);
    used.insert(candidate.Lower());
    return candidate;
}

} // namespace

wxString MyFrameCore::ScriptFormText(project& p, bool full)
{
    wxString t;
    auto line = [&t](const wxString& s) { t << s << '\n'; };
    line("<tvx>");
    line("<new project=\"" + StringToXML(p.title) + ".tvl\">");
    for (size_t k = 0; k < p.urlList.size(); ++k) {
        const wxString enc = k < p.urlEncodings.size() ? p.urlEncodings[k] : wxString("UTF8");
        // The `new` command reads a web address from `url` and a file from
        // `filepath`, each with its encoding in `enc` (default UTF8).
        const char* tag = IsWebAddress(p.urlList[k]) ? "url" : "filepath";
        wxString open = wxString("<") + tag;
        if (full || enc != "UTF8")
            open << " enc=\"" << StringToXML(enc) << "\"";
        line(open + ">" + StringToXML(p.urlList[k]) + "</" + tag + ">");
    }

    FontDesc none;
    none.faceName = p.fontName;
    const FontDesc& font = p.font ? *p.font : none;
    if (full || p.charset != 0)
        line(Setting("charset", wxString::Format("%d", static_cast<int>(p.charset))));
    if (full || !font.faceName.IsSameAs("Courier New", false))
        line(Setting("facename", StringToXML(font.faceName)));
    if (full || font.strikethrough)
        line(Setting("strikethru", font.strikethrough ? "True" : "False"));
    if (full || font.underlined)
        line(Setting("underline", font.underlined ? "True" : "False"));
    // `new` ticks the box for any text and clears it for an empty one.
    if (full || !p.buildVocabCheck)
        line(Setting("buildvocabcheck", p.buildVocabCheck ? "1" : ""));
    if (full || !p.capitalOptionMerge)
        line(Setting("capitaloption", p.capitalOptionMerge ? "merge" : "separate"));
    if (full || !p.alphabet.IsSameAs("English", false))
        line(Setting("alphabet", StringToXML(p.alphabet)));
    if (full || p.capital != "ABCDEFGHIJKLMNOPQRSTUVWXYZ-'")
        line(Setting("capital", StringToXML(p.capital)));
    if (full || p.smaller != "abcdefghijklmnopqrstuvwxyz-'")
        line(Setting("smaller", StringToXML(p.smaller)));
    if (full || p.codings != "1111111111111111111111111133")
        line(Setting("codings", StringToXML(p.codings)));
    if (full || !p.referOptionNone)
        line(Setting("referoption", p.referOptionNone ? "none" : "type1"));
    if (full || p.begin != "<")
        line(Setting("begin", StringToXML(p.begin)));
    if (full || p.end != ">")
        line(Setting("end", StringToXML(p.end)));
    if (full || p.eol != "/")
        line(Setting("eol", StringToXML(p.eol)));
    if (full || !p.join.empty())
        line(Setting("join", StringToXML(p.join)));
    if (full || !p.endHyphen.empty())
        line(Setting("endhyphen", StringToXML(p.endHyphen)));
    if (full || !p.rmContext.empty())
        line(Setting("rmcontext", StringToXML(p.rmContext)));
    if (full || p.beginComment != "((")
        line(Setting("begincomment", StringToXML(p.beginComment)));
    if (full || p.endComment != "))")
        line(Setting("endcomment", StringToXML(p.endComment)));

    if (p.refMaxLength['L'] == 0)
        p.refMaxLength['L'] = static_cast<int32_t>(p.maxDigits);
    for (int c = 'A'; c <= 'Z'; ++c) {
        if (p.refsUsed[c] <= 0)
            continue;
        line(wxString("<row><symbol>") + wxChar(c) + "</symbol><maxlength>" +
             wxString::Format("%d", static_cast<int>(p.refMaxLength[c])) + "</maxlength><value>" +
             StringToXML(p.refValue[c]) + "</value><meaning>" + StringToXML(p.refMeaning[c]) +
             "</meaning></row>");
    }
    line("</new>");
    line("</tvx>");
    line("");
    return t;
}

bool MyFrameCore::Data2XMLscript(project& p, wxString path, bool full, int32_t fontForm)
{
    (void)fontForm; // the script form carries only the face name and flags
    AtomicTextFile file(path, wxEOL_DOS);
    if (!file.IsOk()) {
        Message(file.Error());
        return false;
    }
    file.Write(ScriptFormText(p, full));
    if (!file.Commit()) {
        Message(file.Error());
        return false;
    }
    return true;
}

bool MyFrameCore::Data2XMLZipped(project& p, wxString path, wxZipOutputStream& zip,
                                 int32_t fontForm, wxArrayString* unreadable)
{
    std::set<wxString> used;
    const wxString projectEntry = DistinctName(wxFileName(path).GetName() + ".tvl", used);
    if (!zip.PutNextEntry(projectEntry, wxDateTime::Now()))
        return false;
    {
        wxBufferedOutputStream buffered(zip);
        wxTextOutputStream text(buffered, wxEOL_DOS, wxConvUTF8);
        Data2XMLstream(p, &text, fontForm);
        text.Flush();
        buffered.Sync();
        if (buffered.GetLastError() != wxSTREAM_NO_ERROR)
            return false;
    }
    for (const wxString& stored : p.urlList) {
        const wxString resolved = ResolveTextLocation(stored);
        if (!zip.PutNextEntry(DistinctName(EntryNameOf(stored, resolved), used),
                              wxDateTime::Now()))
            return false;
        // A web address gets an empty entry; a file that cannot be read too,
        // and is named to the caller.
        if (IsWebAddress(stored))
            continue;
        wxFileInputStream in(resolved);
        if (!in.IsOk()) {
            if (unreadable)
                unreadable->Add(stored);
            continue;
        }
        zip.Write(in);
        if (zip.GetLastError() != wxSTREAM_NO_ERROR)
            return false;
    }
    return zip.IsOk();
}

bool MyFrameCore::SaveProjectPackage(project& p, wxString path, int32_t fontForm)
{
    wxFileName target(path);
    target.MakeAbsolute();
    // Written beside the target and renamed over it only when complete.
    const wxString temp = wxFileName::CreateTempFileName(target.GetPath(wxPATH_GET_SEPARATOR) +
                                                         "." + target.GetFullName() + ".");
    if (temp.empty()) {
        Message(wxString::Format("Cannot write to folder '%s'.", target.GetPath()));
        return false;
    }
    wxArrayString unreadable;
    bool ok;
    {
        wxFileOutputStream file(temp);
        ok = file.IsOk();
        if (ok) {
            wxZipOutputStream zip(file, -1, wxConvUTF8);
            ok = Data2XMLZipped(p, target.GetFullPath(), zip, fontForm, &unreadable);
            ok = zip.Close() && ok;
            ok = file.Close() && ok;
        }
    }
    if (ok) {
        wxFileName(temp).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE |
                                        wxPOSIX_GROUP_READ | wxPOSIX_OTHERS_READ);
        ok = wxRenameFile(temp, target.GetFullPath(), true);
    }
    if (!ok) {
        wxRemoveFile(temp);
        Message(wxString::Format("Cannot write file '%s'.", target.GetFullPath()));
        return false;
    }
    if (!unreadable.empty()) {
        wxString text = "These texts could not be read; their entries in the package are empty:";
        for (const wxString& u : unreadable)
            text << "\n" << u;
        Message(text);
    }
    return true;
}
