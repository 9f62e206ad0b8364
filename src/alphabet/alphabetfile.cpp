// The alphabet file: reading it into a sorted scheme list, and writing it.
#include "core/myframecore.h"

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "core/tvl5core.h"
#include "core/xmlfile.h"
#include "core/atomicfile.h"

namespace {

void AddFallback(wxArrayString& names, wxArrayString& capitals, wxArrayString& smalls,
                 wxArrayString& codings, wxArrayString& hints, wxArrayString& notes,
                 const wxString& note)
{
    MyFrameCore::AddScheme("Roman", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                           wxString('1', 26), wxString(), note, names, capitals, smalls,
                           codings, hints, notes);
}

} // namespace

void MyFrameCore::GetSchemes()
{
    GetSchemesFromFile(Tvl5AppCore::ResourcesDir() + "/tvl5.dat", false, *schemeNames,
                       *schemeCapitals, *schemeSmalls, *schemeCodings, *schemeHints,
                       *schemeNotes);
}

void MyFrameCore::AddScheme(wxString name, wxString capital, wxString small, wxString codings,
                            wxString hint, wxString notes, wxArrayString& names,
                            wxArrayString& capitals, wxArrayString& smalls,
                            wxArrayString& codingsArr, wxArrayString& hints,
                            wxArrayString& notesArr)
{
    // The list is sorted, so the place is found by binary search; equal
    // names replace the entry's strings.
    size_t lo = 0, hi = names.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (names[mid].compare(name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < names.size() && names[lo] == name) {
        capitals[lo] = capital;
        smalls[lo] = small;
        codingsArr[lo] = codings;
        hints[lo] = hint;
        notesArr[lo] = notes;
        return;
    }
    names.Insert(name, lo);
    capitals.Insert(capital, lo);
    smalls.Insert(small, lo);
    codingsArr.Insert(codings, lo);
    hints.Insert(hint, lo);
    notesArr.Insert(notes, lo);
}

void MyFrameCore::GetSchemesFromFile(wxString path, bool merge, wxArrayString& names,
                                     wxArrayString& capitals, wxArrayString& smalls,
                                     wxArrayString& codings, wxArrayString& hints,
                                     wxArrayString& notes)
{
    if (!wxFileName::FileExists(path)) {
        if (names.empty())
            AddFallback(names, capitals, smalls, codings, hints, notes,
                        "Default, because no alphabets found");
        return;
    }
    if (!merge) {
        names.clear();
        capitals.clear();
        smalls.clear();
        codings.clear();
        hints.clear();
        notes.clear();
    }
    wxXmlDocument doc;
    if (xmlfile::Load(doc, path) && doc.GetRoot() && doc.GetRoot()->GetName() == "tvldata") {
        for (wxXmlNode* block = doc.GetRoot()->GetChildren(); block; block = block->GetNext()) {
            if (block->GetType() != wxXML_ELEMENT_NODE || block->GetName() != "block")
                continue;
            wxXmlNode* first = block->GetChildren();
            if (!first || first->GetType() != wxXML_ELEMENT_NODE || first->GetName() != "alphabet")
                continue;
            const wxString name = first->GetNodeContent();
            wxString cap, sml, cod, hin, not_;
            for (wxXmlNode* e = first->GetNext(); e; e = e->GetNext()) {
                if (e->GetType() != wxXML_ELEMENT_NODE)
                    continue;
                const wxString& tag = e->GetName();
                const wxString text = e->GetNodeContent();
                if (tag == "capital")
                    cap << text;
                else if (tag == "smaller")
                    sml << text;
                else if (tag == "capless") {
                    cap << text;
                    sml << text;
                } else if (tag == "codings")
                    cod << text;
                else if (tag == "hint")
                    hin << text;
                else if (tag == "notes")
                    not_ << text;
            }
            AddScheme(name, cap, sml, cod, hin, not_, names, capitals, smalls, codings, hints,
                      notes);
        }
    }
    if (names.empty())
        AddFallback(names, capitals, smalls, codings, hints, notes, wxString());
}

wxString MyFrameCore::AlphabetFileHead()
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
           "<!DOCTYPE tvldata [\n"
           "<!ELEMENT tvldata (block*)>\n"
           "<!ELEMENT block (alphabet, capital, smaller, codings, hint?, notes?)>\n"
           "<!ELEMENT alphabet (#PCDATA)>\n"
           "<!ELEMENT capital (#PCDATA)>\n"
           "<!ELEMENT smaller (#PCDATA)>\n"
           "<!ELEMENT codings (#PCDATA)>\n"
           "<!ELEMENT hint (#PCDATA)>\n"
           "<!ELEMENT notes (#PCDATA)>\n"
           "]>\n"
           "<tvldata>\n";
}

wxString MyFrameCore::AlphabetFileBlock(const wxString& name, const wxString& capital,
                                        const wxString& small, const wxString& codings,
                                        const wxString& hint, const wxString& notes)
{
    wxString s;
    s << "<block>\n<alphabet>" << StringToXML(name) << "</alphabet>\n<capital>"
      << StringToXML(capital) << "</capital>\n<smaller>" << StringToXML(small)
      << "</smaller>\n<codings>" << StringToXML(codings) << "</codings>\n";
    if (!hint.empty())
        s << "<hint>" << StringToXML(hint) << "</hint>\n";
    if (!notes.empty())
        s << "<notes>" << StringToXML(notes) << "</notes>\n";
    s << "</block>\n";
    return s;
}

wxString MyFrameCore::AlphabetFileTail()
{
    return "</tvldata>\n";
}

bool MyFrameCore::WriteAlphabetFile(const wxString& path, const wxArrayString& names,
                                    const wxArrayString& capitals, const wxArrayString& smalls,
                                    const wxArrayString& codings, const wxArrayString& hints,
                                    const wxArrayString& notes, wxString* error)
{
    AtomicTextFile out(path);
    if (out.IsOk()) {
        out.Write(AlphabetFileHead());
        for (size_t i = 0; i < names.size(); ++i)
            out.Write(AlphabetFileBlock(names[i], capitals[i], smalls[i], codings[i], hints[i],
                                        notes[i]));
        out.Write(AlphabetFileTail());
        if (out.Commit())
            return true;
    }
    if (error)
        *error = out.Error();
    return false;
}
