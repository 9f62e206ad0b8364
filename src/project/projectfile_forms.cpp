// The two further forms of a project: the script form (one `new` command
// that builds the project again) and the zipped package (the project file
// and a copy of every text).
//
// The script form escapes its values as the project file does (CDATA and
// <?tvl-char N?> for what XML cannot carry), and the script reader keeps a
// value's white space, so every value comes back as it was. The title
// reaches `new` as the name of the project's file; a title that is no
// plain file name (a "/" in it, a control character) is written as a
// `title` value of its own beside a file name made plain, so it never
// becomes a path.
//
// The package goes through AtomicBinaryFile: the zip writer writes into a
// stream that hands every byte to the checked file and never reports a
// failure to the zip writer (whose paths after a failed write cannot be
// relied on); the package's writer asks the file between steps, stops at
// the first failure, and the file is renamed over the target only when
// whole. Entry names are one plain path component each, distinct in any
// letter case.
#include "core/myframecore.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/txtstrm.h>
#include <wx/uri.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <set>
#include <vector>

#include "core/atomicfile.h"
#include "project/projectxml.h"
#include "scanner/fetch.h"

namespace {

// One setting line of the script form: the opening tag, the value, the
// closing tag.
wxString Setting(const char* name, const wxString& value)
{
    return wxString("<") + name + ">" + value + "</" + name + ">";
}

// A value in element content, escaped as the project file escapes it, so
// that every character (blanks and line ends at its ends, a control
// character, U+FFFE) reads back as written.
wxString ValueOf(const wxString& value)
{
    return projectxml::Value(value);
}

// The project file's name the `new` command makes from the title: the
// title itself when it is a plain file name, else the title with every
// character a file name or XML cannot hold ("/", "\\", a control
// character) made "_" ("." and ".." and an empty title become "Project1").
// The title is then written as a value of its own, so it never becomes a
// path.
wxString ProjectFileNameOf(const wxString& title)
{
    wxString out;
    out.reserve(title.length());
    for (wxString::const_iterator it = title.begin(); it != title.end(); ++it) {
        const wxUniChar c = *it;
        const wxUint32 v = c.GetValue();
        if (c == '/' || c == '\\' || v < 0x20 || v == 0x7F || !projectxml::CanCarry(v))
            out += '_';
        else
            out += c;
    }
    if (out.empty() || out == "." || out == "..")
        return "Project1";
    return out;
}

// An attribute value: escaped, without the characters XML cannot carry
// (an encoding's name holds none of them).
wxString AttributeOf(const wxString& value)
{
    wxString plain;
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it)
        if (projectxml::CanCarry(static_cast<wxUniChar>(*it).GetValue()))
            plain += *it;
    return MyFrameCore::StringToXML(plain);
}

// `name` as one plain path component of a package entry: no "/" or "\\"
// (some extractors split at either), no control character, no ".." (a
// folder escape where it stands alone; runs of dots become one), never
// empty, "." or "..". `fallback` stands for a name with nothing left.
wxString PlainEntryName(const wxString& name, const wxString& fallback)
{
    wxString out;
    out.reserve(name.length());
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it) {
        const wxUniChar c = *it;
        const wxUint32 v = c.GetValue();
        if (c == '/' || c == '\\' || v < 0x20 || (v >= 0x7F && v < 0xA0))
            out += '_';
        else if (c == '.' && !out.empty() && out.Last() == '.')
            continue;
        else
            out += c;
    }
    if (out.empty() || out == ".")
        return fallback;
    return out;
}

// The name under which a text is stored in a package: the last component
// of its path or address, made one plain component.
wxString EntryNameOf(const wxString& location, const wxString& resolved)
{
    if (IsWebAddress(location)) {
        const wxString path = wxURI::Unescape(wxURI(location).GetPath());
        return PlainEntryName(path.AfterLast('/'), "index.html");
    }
    return PlainEntryName(wxFileName(resolved).GetFullName(), "text");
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

// The package's byte stream: everything the zip writer gives goes to the
// checked atomic file. The writer is never told of a failure (its own
// paths after a failed write are not to be relied on); the package's
// writer asks the file between steps and stops.
class PackageSink : public wxOutputStream {
public:
    explicit PackageSink(AtomicBinaryFile& file) : m_file(file) {}
    bool Good() const { return m_file.IsOk(); }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_file.Write(buffer, size);
        m_offset += static_cast<wxFileOffset>(size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return m_offset; }

private:
    AtomicBinaryFile& m_file;
    wxFileOffset m_offset = 0;
};

} // namespace

wxString MyFrameCore::ScriptFormText(project& p, bool full)
{
    wxString t;
    auto line = [&t](const wxString& s) { t << s << '\n'; };
    line("<tvx>");
    const wxString fileName = ProjectFileNameOf(p.title);
    line("<new project=\"" + StringToXML(fileName) + ".tvl\">");
    for (size_t k = 0; k < p.urlList.size(); ++k) {
        const wxString enc = k < p.urlEncodings.size() ? p.urlEncodings[k] : wxString("UTF8");
        // The `new` command reads a web address from `url` and a file from
        // `filepath`, each with its encoding in `enc` (default UTF8).
        const char* tag = IsWebAddress(p.urlList[k]) ? "url" : "filepath";
        wxString open = wxString("<") + tag;
        if (full || enc != "UTF8")
            open << " enc=\"" << AttributeOf(enc) << "\"";
        line(open + ">" + ValueOf(p.urlList[k]) + "</" + tag + ">");
    }
    // A title the file name cannot carry as it stands.
    if (fileName != p.title)
        line(Setting("title", ValueOf(p.title)));

    FontDesc none;
    none.faceName = p.fontName;
    const FontDesc& font = p.font ? *p.font : none;
    if (full || p.charset != 0)
        line(Setting("charset", wxString::Format("%d", static_cast<int>(p.charset))));
    if (full || !font.faceName.IsSameAs("Courier New", false))
        line(Setting("facename", ValueOf(font.faceName)));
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
        line(Setting("alphabet", ValueOf(p.alphabet)));
    // A row at its default is left out only when `new` gives it back: that
    // command starts from the English alphabet's rows and takes a known
    // alphabet's rows when the script names one.
    int given = -1;
    const size_t schemes = schemeNames ? schemeNames->size() : 0;
    for (size_t k = 0; k < schemes && given < 0; ++k)
        if ((*schemeNames)[k].IsSameAs(p.alphabet, false))
            given = static_cast<int>(k);
    for (size_t k = 0; k < schemes && given < 0; ++k)
        if ((*schemeNames)[k].IsSameAs("English", false))
            given = static_cast<int>(k);
    auto comesBack = [&](const std::unique_ptr<wxArrayString>& rows, const wxString& row) {
        if (schemes == 0)
            return true; // no alphabets known here: the defaults stand
        return given >= 0 && rows && static_cast<size_t>(given) < rows->size() &&
               (*rows)[static_cast<size_t>(given)] == row;
    };
    if (full || p.capital != "ABCDEFGHIJKLMNOPQRSTUVWXYZ-'" || !comesBack(schemeCapitals, p.capital))
        line(Setting("capital", ValueOf(p.capital)));
    if (full || p.smaller != "abcdefghijklmnopqrstuvwxyz-'" || !comesBack(schemeSmalls, p.smaller))
        line(Setting("smaller", ValueOf(p.smaller)));
    if (full || p.codings != "1111111111111111111111111133" || !comesBack(schemeCodings, p.codings))
        line(Setting("codings", ValueOf(p.codings)));
    if (full || !p.referOptionNone)
        line(Setting("referoption", p.referOptionNone ? "none" : "type1"));
    if (full || p.begin != "<")
        line(Setting("begin", ValueOf(p.begin)));
    if (full || p.end != ">")
        line(Setting("end", ValueOf(p.end)));
    if (full || p.eol != "/")
        line(Setting("eol", ValueOf(p.eol)));
    if (full || !p.join.empty())
        line(Setting("join", ValueOf(p.join)));
    if (full || !p.endHyphen.empty())
        line(Setting("endhyphen", ValueOf(p.endHyphen)));
    if (full || !p.rmContext.empty())
        line(Setting("rmcontext", ValueOf(p.rmContext)));
    if (full || p.beginComment != "((")
        line(Setting("begincomment", ValueOf(p.beginComment)));
    if (full || p.endComment != "))")
        line(Setting("endcomment", ValueOf(p.endComment)));

    if (p.refMaxLength['L'] == 0)
        p.refMaxLength['L'] = static_cast<int32_t>(p.maxDigits);
    for (int c = 'A'; c <= 'Z'; ++c) {
        if (p.refsUsed[c] <= 0)
            continue;
        line(wxString("<row><symbol>") + wxChar(c) + "</symbol><maxlength>" +
             wxString::Format("%d", static_cast<int>(p.refMaxLength[c])) + "</maxlength><value>" +
             ValueOf(p.refValue[c]) + "</value><meaning>" + ValueOf(p.refMeaning[c]) +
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
    // Written into a package file: its checked file says when a write failed.
    PackageSink* sink = dynamic_cast<PackageSink*>(zip.GetFilterOutputStream());
    auto good = [sink] { return !sink || sink->Good(); };
    std::set<wxString> used;
    const wxString projectEntry =
        DistinctName(PlainEntryName(wxFileName(path).GetName(), "project") + ".tvl", used);
    if (!zip.PutNextEntry(projectEntry, wxDateTime::Now()))
        return false;
    {
        wxBufferedOutputStream buffered(zip);
        wxTextOutputStream text(buffered, wxEOL_DOS, wxConvUTF8);
        Data2XMLstream(p, &text, fontForm);
        text.Flush();
        buffered.Sync();
        if (buffered.GetLastError() != wxSTREAM_NO_ERROR || !good())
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
        // In pieces, so a failure of the target stops the copy of a large
        // text at once.
        std::vector<char> piece(1 << 16);
        for (;;) {
            in.Read(piece.data(), piece.size());
            const size_t n = in.LastRead();
            if (n == 0)
                break;
            zip.Write(piece.data(), n);
            if (zip.GetLastError() != wxSTREAM_NO_ERROR || !good())
                return false;
        }
        if (!good())
            return false;
    }
    return zip.IsOk();
}

bool MyFrameCore::SaveProjectPackage(project& p, wxString path, int32_t fontForm)
{
    wxFileName target(path);
    target.MakeAbsolute();
    // Written beside the target, every write checked, and renamed over it
    // only when complete.
    AtomicBinaryFile file(target.GetFullPath());
    if (!file.IsOk()) {
        Message(file.Error());
        return false;
    }
    wxArrayString unreadable;
    bool ok;
    {
        PackageSink sink(file);
        wxZipOutputStream zip(sink, -1, wxConvUTF8);
        ok = Data2XMLZipped(p, target.GetFullPath(), zip, fontForm, &unreadable);
        ok = zip.Close() && ok;
    }
    ok = ok && file.IsOk();
    if (!ok || !file.Commit()) {
        Message(file.Error().empty()
                    ? wxString::Format("Cannot write file '%s'.", target.GetFullPath())
                    : file.Error());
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
