// The alphabet file: reading it into a sorted scheme list, and writing it.
#include "core/myframecore.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/tvl5core.h"
#include "core/xmlfile.h"
#include "core/atomicfile.h"
#include "project/projectxml.h"

namespace {

// The elements that hold other elements rather than text. The list goes to projectxml::Load with
// every document read here, and its null entry marks the end.
const char* const kContainers[] = {"tvldata", "block", nullptr};

// A failed load is an ordinary step here, since LoadAlphabetFile tries several forms of the same
// text, so wxLogNull holds back log messages until the function returns. The stream reads straight
// from the string's memory without copying it, so the text has to outlive the stream.
bool LoadText(wxXmlDocument& doc, const std::string& text)
{
    wxLogNull quiet;
    wxMemoryInputStream in(text.data(), text.size());
    return projectxml::Load(doc, in, kContainers);
}

// Earlier writers put characters that XML cannot carry as character
// references ("&#1;"), which no XML reader takes. They become the
// instructions the reader joins back, so the characters come back as they
// were.
std::string RepairReferences(const std::string& text)
{
    // One pass over the text builds a new string. For "&#x1F;" the hex digits give 1 * 16 + 15 =
    // 31, and where CanCarry refuses that value the output is "<?tvl-char 31?>". Text that is not
    // such a reference passes through byte by byte.
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "&#") != 0) {
            out += text[i++];
            continue;
        }
        const bool hex = i + 2 < text.size() && (text[i + 2] == 'x' || text[i + 2] == 'X');
        size_t j = i + (hex ? 3 : 2);
        unsigned long long v = 0;
        const size_t digitsAt = j;
        // At most ten digits are taken, so v stays below 16^10 = 2^40 and cannot overflow. After
        // an eleventh digit the next byte is not ';', and the reference is left as it stands.
        while (j < text.size() && j - digitsAt < 10 &&
               (hex ? std::isxdigit(static_cast<unsigned char>(text[j])) != 0
                    : (text[j] >= '0' && text[j] <= '9'))) {
            const char d = text[j];
            v = v * (hex ? 16 : 10) +
                static_cast<unsigned>(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
            ++j;
        }
        // The reference needs at least one digit and its semicolon, and the bound keeps the cast
        // to 32 bits exact. On any failure only the '&' is copied and the scan goes on from '#',
        // so nothing is dropped.
        if (j > digitsAt && j < text.size() && text[j] == ';' && v <= 0x7FFFFFFF &&
            !projectxml::CanCarry(static_cast<uint32_t>(v))) {
            out += "<?tvl-char " + std::to_string(v) + "?>";
            i = j + 1;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The alphabets of a file that does not load whole: each block on its own,
// so one damaged alphabet does not take the others with it.
bool LoadBlocks(wxXmlDocument& doc, const std::string& text, size_t& lost)
{
    // Blocks are found by plain text search, because the parser has already refused the whole. The
    // new text has a root of its own and leaves out the old declaration and document type, so
    // damage there does no harm either.
    lost = 0;
    std::string all = "<tvldata>";
    size_t at = text.find("<block");
    while (at != std::string::npos) {
        size_t end = text.find("</block>", at);
        const size_t next = text.find("<block", at + 6);
        // A second opening before the next closing tag means the first block was never closed. In
        // "<block>A<block>B</block>" the first counts as lost and the search resumes at the
        // second, which is kept.
        if (end == std::string::npos || (next != std::string::npos && next < end)) {
            ++lost;
            at = next;
            continue;
        }
        // Eight is the length of "</block>", so the copied piece includes its closing tag.
        end += 8;
        const std::string block = text.substr(at, end - at);
        wxXmlDocument one;
        // Each block is parsed alone inside a root of its own before it is accepted, so a bad one
        // cannot spoil the joined document loaded at the end.
        if (LoadText(one, "<tvldata>" + block + "</tvldata>"))
            all += block;
        else
            ++lost;
        at = text.find("<block", end);
    }
    all += "</tvldata>";
    return LoadText(doc, all);
}

// The file's bytes, with character references as plain UTF-8 (the
// toolkit's reader is quadratic over long runs of references).
bool ReadAlphabetBytes(const wxString& path, std::string& text)
{
    wxFFile in;
    if (!in.Open(path, "rb"))
        return false;
    char buf[65536];
    size_t got;
    while ((got = in.Read(buf, sizeof buf)) > 0)
        text.append(buf, got);
    // Read gives 0 both at the end of the file and on an error; only this test tells a complete
    // file from one cut short.
    if (in.Error())
        return false;
    text = xmlfile::WithPlainCharacters(text);
    return true;
}

// One alphabet as ReadPlainBlocks collects it, before it goes to AddScheme. A field whose element
// is absent stays empty.
struct SchemeText {
    wxString name, capital, smaller, codings, hint, notes;
};

// Exactly the four characters XML counts as white space, whatever the locale.
bool White(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The alphabets of a file in the writer's form, read straight from its
// bytes: the document costs a node and a string for every element and line
// break, several times what writing the file costs. The form: a
// declaration and a document type that declares no entity, then
//   <tvldata> { <block> <alphabet>v</alphabet> { <capital>v</capital> |
//   <smaller>..| <capless>..| <codings>..| <hint>..| <notes>.. } </block> }
//   </tvldata>
// with white space between the elements, each value as
// projectxml::ReadValue takes it. False at anything else; the document
// then reads the file.
bool ReadPlainBlocks(const std::string& b, std::vector<SchemeText>& out)
{
    if (!projectxml::Utf8Declared(b))
        return false;
    const size_t root = b.find("<tvldata>");
    if (root == std::string::npos)
        return false;
    // The text before the root, less trailing white space, must be empty, a UTF-8 byte order mark,
    // or end in "]>" or "?>". The head written by AlphabetFileHead ends in "]>" and a line break,
    // so it passes.
    size_t last = root;
    while (last > 0 && White(b[last - 1]))
        --last;
    const std::string head = b.substr(0, last);
    if (!head.empty() && head != "\xEF\xBB\xBF" &&
        !(head.size() >= 2 && (head.compare(head.size() - 2, 2, "]>") == 0 ||
                               head.compare(head.size() - 2, 2, "?>") == 0)))
        return false;
    // The root was found by text search, so a comment or an earlier tvldata tag could make the
    // match a false one, and declared entities could change what the values mean. Such files go to
    // the document.
    if (head.find("<!ENTITY") != std::string::npos || head.find("<!--") != std::string::npos ||
        head.find("<tvldata") != std::string::npos)
        return false;
    const size_t end = b.size();
    size_t at = root + 9;
    auto white = [&] {
        while (at < end && White(b[at]))
            ++at;
    };
    // Moves on only when the whole tag matches. A failed try leaves the position alone, which lets
    // the field loop below test one tag after another.
    auto take = [&](const char* what) {
        const size_t n = std::strlen(what);
        if (end - at < n || b.compare(at, n, what) != 0)
            return false;
        at += n;
        return true;
    };
    struct Field {
        const char* open;
        const char* close;
    };
    static const Field fields[] = {{"<capital>", "</capital>"}, {"<smaller>", "</smaller>"},
                                   {"<capless>", "</capless>"}, {"<codings>", "</codings>"},
                                   {"<hint>", "</hint>"},       {"<notes>", "</notes>"}};
    for (;;) {
        white();
        if (take("</tvldata>")) {
            white();
            // The only successful way out: nothing but white space may follow the root. On the
            // other returns the list may already hold some blocks, so the caller must not use it.
            return at == end;
        }
        SchemeText t;
        white();
        if (!take("<block>"))
            return false;
        white();
        if (!take("<alphabet>") || !projectxml::ReadValue(b, at, end, "</alphabet>", t.name))
            return false;
        for (;;) {
            white();
            if (take("</block>"))
                break;
            int field = -1;
            // The index found here selects the case in the switch below, so the table and the
            // cases must keep the same order.
            for (int k = 0; k < 6 && field < 0; ++k)
                if (take(fields[k].open))
                    field = k;
            wxString v;
            // The test for an unknown tag comes first, so the table is never indexed with -1. The
            // loop relies on ReadValue to move the position past the closing tag.
            if (field < 0 || !projectxml::ReadValue(b, at, end, fields[field].close, v))
                return false;
            switch (field) {
            // Values are appended, so a repeated element continues the earlier one: "AB" and then
            // "CD" give "ABCD". A capless value goes to both letter rows. The document route joins
            // values in the same way.
            case 0: t.capital << v; break;
            case 1: t.smaller << v; break;
            case 2:
                t.capital << v;
                t.smaller << v;
                break;
            case 3: t.codings << v; break;
            case 4: t.hint << v; break;
            default: t.notes << v; break;
            }
        }
        out.push_back(std::move(t));
    }
}

// Tries the text as it is, then with its references repaired, then block by block, and stops at
// the first form that loads. The stricter forms come first, so blocks are given up only when
// nothing else works.
bool LoadAlphabetFile(wxXmlDocument& doc, const wxString& path)
{
    std::string text;
    if (!ReadAlphabetBytes(path, text))
        return false;
    if (LoadText(doc, text))
        return true;
    const std::string repaired = RepairReferences(text);
    if (LoadText(doc, repaired))
        return true;
    size_t lost = 0;
    if (!LoadBlocks(doc, repaired, lost))
        return false;
    if (lost > 0)
        wxLogWarning("%d alphabet(s) of '%s' could not be read; the others were.",
                     static_cast<int>(lost), path);
    return true;
}

void AddFallback(wxArrayString& names, wxArrayString& capitals, wxArrayString& smalls,
                 wxArrayString& codings, wxArrayString& hints, wxArrayString& notes,
                 const wxString& note)
{
    // The wxString constructor takes the character first and then the count, so this is 26 ones,
    // one for each letter. Going through AddScheme keeps the six arrays in step.
    MyFrameCore::AddScheme("Roman", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                           wxString('1', 26), wxString(), note, names, capitals, smalls,
                           codings, hints, notes);
}

} // namespace

void MyFrameCore::GetSchemes()
{
    // Without merging, the file's alphabets replace the list. If the file does not exist, a list
    // that already has entries stays as it was.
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
    // Finds the first name not less than the new one. With "Greek" and "Roman" present, "Latin"
    // first meets "Roman", so hi becomes 1, then "Greek", so lo becomes 1, and it goes between
    // them. This needs names to be sorted already, and the comparison is case-sensitive.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (names[mid].compare(name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < names.size() && names[lo] == name) {
        // The later alphabet wins completely: an empty hint or note also replaces the old one.
        capitals[lo] = capital;
        smalls[lo] = small;
        codingsArr[lo] = codings;
        hints[lo] = hint;
        notesArr[lo] = notes;
        return;
    }
    // All six arrays take the entry at the same index; an alphabet is identified by that index
    // alone, so none may be left out.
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
    // This test comes before the clearing, so a missing file never empties a list. Roman is added
    // only when there would otherwise be no alphabet at all.
    if (!wxFileName::FileExists(path)) {
        if (names.empty())
            AddFallback(names, capitals, smalls, codings, hints, notes,
                        "Default, because no alphabets found");
        return;
    }
    // The lists are emptied before anything is read, so an existing file that yields no alphabets
    // leaves only the Roman fallback.
    if (!merge) {
        names.clear();
        capitals.clear();
        smalls.clear();
        codings.clear();
        hints.clear();
        notes.clear();
    }
    {
        // The inner scope frees the bytes and any partly filled blocks before the document route
        // reads the file again.
        std::string bytes;
        std::vector<SchemeText> blocks;
        if (ReadAlphabetBytes(path, bytes) && ReadPlainBlocks(bytes, blocks)) {
            for (wxArrayString* a : {&names, &capitals, &smalls, &codings, &hints, &notes})
                a->Alloc(names.size() + blocks.size());
            for (const SchemeText& t : blocks)
                AddScheme(t.name, t.capital, t.smaller, t.codings, t.hint, t.notes, names,
                          capitals, smalls, codings, hints, notes);
            if (names.empty())
                AddFallback(names, capitals, smalls, codings, hints, notes, wxString());
            return;
        }
    }
    wxXmlDocument doc;
    // Names are compared with wide literals: a narrow one is converted on
    // every comparison, which is most of the time of a long file.
    if (LoadAlphabetFile(doc, path) && doc.GetRoot() &&
        doc.GetRoot()->GetName() == wxS("tvldata")) {
        // Room for every block at once: the arrays grow by at most a few
        // thousand entries a step, copying every string each time.
        size_t blocks = names.size();
        for (wxXmlNode* block = doc.GetRoot()->GetChildren(); block; block = block->GetNext())
            ++blocks;
        for (wxArrayString* a : {&names, &capitals, &smalls, &codings, &hints, &notes})
            a->Alloc(blocks);
        for (wxXmlNode* block = doc.GetRoot()->GetChildren(); block; block = block->GetNext()) {
            if (block->GetType() != wxXML_ELEMENT_NODE || block->GetName() != wxS("block"))
                continue;
            wxXmlNode* first = block->GetChildren();
            // The alphabet element must be the first child, as it supplies the name; a block that
            // starts otherwise is skipped whole.
            if (!first || first->GetType() != wxXML_ELEMENT_NODE ||
                first->GetName() != wxS("alphabet"))
                continue;
            const wxString name = projectxml::Text(first);
            wxString cap, sml, cod, hin, not_;
            // Elements with other tags are ignored here, whereas ReadPlainBlocks refuses the file
            // at the first one and so sends it to this loop.
            for (wxXmlNode* e = first->GetNext(); e; e = e->GetNext()) {
                if (e->GetType() != wxXML_ELEMENT_NODE)
                    continue;
                const wxString& tag = e->GetName();
                const wxString text = projectxml::Text(e);
                if (tag == wxS("capital"))
                    cap << text;
                else if (tag == wxS("smaller"))
                    sml << text;
                else if (tag == wxS("capless")) {
                    cap << text;
                    sml << text;
                } else if (tag == wxS("codings"))
                    cod << text;
                else if (tag == wxS("hint"))
                    hin << text;
                else if (tag == wxS("notes"))
                    not_ << text;
            }
            AddScheme(name, cap, sml, cod, hin, not_, names, capitals, smalls, codings, hints,
                      notes);
        }
    }
    // Reached with an empty list when the file could not be loaded, had another root or held no
    // usable block.
    if (names.empty())
        AddFallback(names, capitals, smalls, codings, hints, notes, wxString());
}

wxString MyFrameCore::AlphabetFileHead()
{
    // The declaration names no encoding, which in XML means UTF-8. The root tag has no attributes
    // because ReadPlainBlocks searches for exactly "<tvldata>"; a different one would send each
    // file to the document route. The capless element is read but not declared, as
    // AlphabetFileBlock does not write it.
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
    // Values with characters XML cannot carry take the project file's form
    // for them; all others are escaped as always.
    using projectxml::Value;
    // These four elements are written even when empty, in the order the document type demands;
    // hint and notes are optional there and are left out when empty. The name must stay first,
    // since both readers expect it there.
    s << "<block>\n<alphabet>" << Value(name) << "</alphabet>\n<capital>" << Value(capital)
      << "</capital>\n<smaller>" << Value(small) << "</smaller>\n<codings>" << Value(codings)
      << "</codings>\n";
    if (!hint.empty())
        s << "<hint>" << Value(hint) << "</hint>\n";
    if (!notes.empty())
        s << "<notes>" << Value(notes) << "</notes>\n";
    s << "</block>\n";
    return s;
}

wxString MyFrameCore::AlphabetFileTail()
{
    // Closes the root that AlphabetFileHead opened, so a file is the head, any number of blocks
    // and then this.
    return "</tvldata>\n";
}

bool MyFrameCore::WriteAlphabetFile(const wxString& path, const wxArrayString& names,
                                    const wxArrayString& capitals, const wxArrayString& smalls,
                                    const wxArrayString& codings, const wxArrayString& hints,
                                    const wxArrayString& notes, wxString* error)
{
    // The other arrays are indexed by the position in names, so each needs at least as many
    // entries. Success is reported only after Commit; a file that did not open and a failed Commit
    // both end at the error text below, which a caller may decline by passing null.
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
