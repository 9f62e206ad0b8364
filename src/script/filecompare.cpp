// Comparing result files with reference copies: two files character by
// character, and two folders entry by entry under the same names.
#include "core/myframecore.h"

#include <wx/convauto.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <set>

int32_t MyFrameCore::Compare2Files(const wxString& first, const wxString& second)
{
    wxLogNull quiet;
    if (!wxFileName::FileExists(first))
        return -1;
    wxFileInputStream a(first);
    if (!a.IsOk())
        return -1;
    if (!wxFileName::FileExists(second))
        return -2;
    wxFileInputStream b(second);
    if (!b.IsOk())
        return -2;
    // A byte-order mark picks the encoding, UTF-8 otherwise; characters,
    // not bytes, are compared, and the end of a file reads as 0.
    wxConvAuto convA, convB;
    wxTextInputStream ta(a, " \t", convA);
    wxTextInputStream tb(b, " \t", convB);
    int32_t counter = 0;
    wxChar ca = 0, cb = 0;
    do {
        ca = a.Eof() ? 0 : ta.GetChar();
        cb = b.Eof() ? 0 : tb.GetChar();
        ++counter;
    } while (ca != 0 && ca == cb);
    return ca == cb ? 0 : counter;
}

namespace {

std::set<wxString> EntriesOf(wxDir& dir)
{
    std::set<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.insert(name);
    return names;
}

} // namespace

void MyFrameCore::compareallfiles(const wxString& first, const wxString& second,
                                  bool checkFileCount)
{
    wxLogNull quiet;
    if (!wxDirExists(first) || !wxDirExists(second))
        return;
    wxDir a(first), b(second);
    if (!a.IsOpened() || !b.IsOpened())
        return;
    const std::set<wxString> inFirst = EntriesOf(a), inSecond = EntriesOf(b);
    const wxString sep = wxFileName::GetPathSeparator();
    auto report = [&](const wxString& name, int32_t result) {
        Message(wxString::Format("f1=%s/%s,f2=%s/%s,result=%d", first, name, second, name,
                                 static_cast<int>(result)));
    };
    // Entries are paired by name, so a file missing from one folder does
    // not shift every comparison after it.
    for (const wxString& name : inFirst) {
        if (inSecond.count(name)) {
            const int32_t result = Compare2Files(first + sep + name, second + sep + name);
            if (result != 0)
                report(name, result);
        } else if (checkFileCount) {
            report(name, -2);
        }
    }
    if (!checkFileCount)
        return;
    for (const wxString& name : inSecond)
        if (!inFirst.count(name))
            report(name, -1);
    if (inFirst.size() != inSecond.size())
        Message("too many files in dir " + (inFirst.size() > inSecond.size() ? first : second));
}
