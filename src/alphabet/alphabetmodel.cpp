// The alphabet editor's model: split, join, checks, picker ranges and the
// result handed back.
#include "alphabet/alphabetmodel.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "project/project.h"

namespace alphabetedit {

namespace {

const wxUniChar kCaret('^');

// A text of exactly one space stands for an empty form.
wxString Blanked(const wxArrayString& a, size_t k)
{
    // An index past the end also counts as empty, so Join can walk arrays of unequal length.
    if (k >= a.size() || a[k] == " ")
        return wxString();
    return a[k];
}

// Only lengthens: a text already longer than n keeps its length.
void PadTo(wxString& s, size_t n)
{
    if (s.length() < n)
        s.append(n - s.length(), kCaret);
}

} // namespace

// The lambda fills the list on the first call, and later calls return the same object, so callers
// may keep the reference.
const wxArrayString& CodeChoices()
{
    static const wxArrayString choices = [] {
        wxArrayString a;
        for (const char* c : {"0", "1", "2", "3", "4", "5", "6", ".", "#", "!"})
            a.Add(c);
        return a;
    }();
    return choices;
}

// Every choice is one character long, so a character's position here equals its index in
// CodeChoices: "." is at 7 in both.
const wxString& CodeCharacters()
{
    static const wxString joined = [] {
        wxString s;
        for (const wxString& c : CodeChoices())
            s += c;
        return s;
    }();
    return joined;
}

const wxString& CodesBoxCharacters()
{
    static const wxString typed = CodeCharacters() + wxS("^~");
    return typed;
}

bool IsCodeOrContinuation(wxUniChar c)
{
    return c == '^' || c == '~' || CodeCharacters().Find(c) != wxNOT_FOUND;
}

void Symbols::Clear()
{
    capitals.clear();
    smalls.clear();
    codes.clear();
}

// The reference leads into this object, so writing through it changes the symbols. Any value other
// than the two letter forms selects the codings.
wxArrayString& Symbols::Of(Form f)
{
    return f == CapitalForm ? capitals : f == SmallForm ? smalls : codes;
}

void Split(const wxString& capitalRow, const wxString& smallRow, const wxString& codesRow,
           Symbols& out)
{
    MyFrameCore::Text2RowGrid(capitalRow, smallRow, codesRow, out.capitals, out.smalls,
                              out.codes);
}

// Works symbol by symbol, so padding stays inside the symbol it belongs to. Capital "IJ", small
// "i" and coding "1" add "IJ", "i^" and "1^" to the three rows.
void Join(const Symbols& symbols, wxString& capitalRow, wxString& smallRow, wxString& codesRow)
{
    capitalRow.clear();
    smallRow.clear();
    codesRow.clear();
    const size_t m = std::max(symbols.capitals.size(),
                              std::max(symbols.smalls.size(), symbols.codes.size()));
    for (size_t k = 0; k < m; ++k) {
        wxString cap = Blanked(symbols.capitals, k);
        wxString sm = Blanked(symbols.smalls, k);
        wxString code = Blanked(symbols.codes, k);
        // Only when both forms are present is the shorter one padded to the longer. An empty form
        // adds nothing to its row, not even marks, and the coding is then padded to the form that
        // is there.
        if (!cap.empty() && !sm.empty()) {
            const size_t n = std::max(cap.length(), sm.length());
            PadTo(cap, n);
            PadTo(sm, n);
            PadTo(code, n);
        } else if (!cap.empty()) {
            PadTo(code, cap.length());
        } else if (!sm.empty()) {
            PadTo(code, sm.length());
        }
        capitalRow += cap;
        smallRow += sm;
        codesRow += code;
    }
}

// The checks run from cheap to costly, and each relies on those before it: empty rows (1 to 3),
// row lengths (4, 5), symbol counts after the split (6, 7), then duplicates (8).
int CheckAndSplit(const wxString& capitalRow, const wxString& smallRow,
                  const wxString& codesRow, Symbols& out, wxString* message)
{
    auto fail = [&](int code, const wxString& text) {
        if (message)
            *message = text;
        return code;
    };
    // Cleared before the first check, so codes 1 to 5 leave no symbols of an earlier call behind.
    // From code 6 on, `out` holds what the split produced.
    out.Clear();
    if (capitalRow.empty())
        return fail(1, _("capital box is empty"));
    if (smallRow.empty())
        return fail(2, _("smaller box is empty"));
    if (codesRow.empty())
        return fail(3, _("codings box is empty"));
    if (capitalRow.length() != smallRow.length())
        return fail(4, _("the lengths of the capital box and smaller box differ"));
    if (capitalRow.length() != codesRow.length())
        return fail(5, _("the lengths of the capital box and codings box differ"));
    Split(capitalRow, smallRow, codesRow, out);
    // Equal counts are needed below, where the loop runs over the capitals and uses the same index
    // for the small forms.
    if (out.capitals.size() != out.smalls.size())
        return fail(6, _("the symbolic lengths of the capital box and smaller box differ"));
    if (out.capitals.size() != out.codes.size())
        return fail(7, _("the symbolic lengths of the capital box and codings box differ"));

    // Every form once: the capital, and the small one when it differs. The
    // first form (in order) that occurs again later is reported.
    std::vector<const wxString*> forms;
    forms.reserve(out.size() * 2);
    // The list holds pointers into the arrays of `out`, which must not change until the duplicate
    // check is done.
    for (size_t i = 0; i < out.size(); ++i) {
        forms.push_back(&out.capitals[i]);
        // A symbol whose two forms are the same, such as "1" and "1", is entered once and so is no
        // duplicate of itself.
        if (out.smalls[i] != out.capitals[i])
            forms.push_back(&out.smalls[i]);
    }
    std::unordered_map<std::wstring, int> counts;
    counts.reserve(forms.size());
    for (const wxString* f : forms)
        ++counts[f->ToStdWstring()];
    // A second pass over the list, because the map has no useful order. For the forms A, a, B, b,
    // A, c the count of A is 2, and A is reported first. Case matters here: A and a are different
    // forms.
    for (const wxString* f : forms)
        if (counts[f->ToStdWstring()] > 1)
            return fail(8, wxString::Format(_("a duplicate symbol (%s) has been found"), *f));
    if (message)
        message->clear();
    return 0;
}

wxString Validate(const wxString& capitalRow, const wxString& smallRow, const wxString& codesRow,
                  const wxString& knownAs, const wxArrayString& basedOnNames)
{
    if (capitalRow.empty())
        return _("No capital alphabet provided");
    if (smallRow.empty())
        return _("No small alphabet provided");
    if (codesRow.empty())
        return _("No codes provided");
    wxString name = knownAs;
    // Only this local copy is trimmed, so the caller's name keeps its outer spaces.
    name.Trim(true).Trim(false);
    if (name.empty())
        return _("The known-as name is missing");
    // Compared without regard to case: " latin " clashes with an existing "Latin".
    for (const wxString& n : basedOnNames)
        if (n.IsSameAs(name, false))
            return _("You cannot overwrite this known-as name because it already exists");
    // Tested ahead of CheckAndSplit, so the user sees all three lengths in one message.
    if (capitalRow.length() != smallRow.length() || capitalRow.length() != codesRow.length())
        return wxString::Format(_("Length of capital alphabet(%d), small alphabet(%d), and "
                                  "codes(%d) must be made equal"),
                                int(capitalRow.length()), int(smallRow.length()),
                                int(codesRow.length()));
    if (capitalRow.Find(' ') != wxNOT_FOUND)
        return _("Spaces are not allowed in the capital alphabet");
    if (smallRow.Find(' ') != wxNOT_FOUND)
        return _("Spaces are not allowed in the small alphabet");
    if (codesRow.Find(' ') != wxNOT_FOUND)
        return _("Spaces are not allowed in the codes");
    Symbols symbols;
    wxString message;
    // Empty rows and unequal lengths were ruled out above, so only codes 6 to 8 can still come
    // back from here.
    if (CheckAndSplit(capitalRow, smallRow, codesRow, symbols, &message) != 0)
        return message;
    return wxString();
}

// A bad coding ends the check at once. An unknown ligature form adds a message, but stops only
// when both forms of the symbol are unknown.
CodingCheck CheckCodings(const Symbols& symbols, const wxArrayString& knownLigatures)
{
    CodingCheck check;
    const wxString& admitted = CodeCharacters();
    for (size_t i = 0; i < symbols.size(); ++i) {
        // A missing coding reads as empty and fails the length test below. Continuation marks fail
        // too, as they are not among the admitted characters: both "" and "1^" stop the check.
        const wxString& code = i < symbols.codes.size() ? symbols.codes[i] : wxString();
        if (code.length() != 1 || admitted.Find(code[0]) == wxNOT_FOUND) {
            check.messages.Add(wxString::Format(_("The coding %s is not known to TVL5"), code));
            check.stop = true;
            return check;
        }
        if (code != "!")
            continue;
        const wxString& cap = symbols.capitals[i];
        const wxString& sm = i < symbols.smalls.size() ? symbols.smalls[i] : wxString();
        // The lookup respects case, so the capital and the small form must each be listed as
        // written.
        const bool capKnown = knownLigatures.Index(cap, true) != wxNOT_FOUND;
        const bool smKnown = knownLigatures.Index(sm, true) != wxNOT_FOUND;
        if (!capKnown)
            check.messages.Add(
                wxString::Format(_("The capital %s is not a ligature known to TVL5"), cap));
        if (!smKnown)
            check.messages.Add(
                wxString::Format(_("The smaller %s is not a ligature known to TVL5"), sm));
        // One known form is enough to go on: the message for the other stays in the list and the
        // loop moves to the next symbol.
        if (!capKnown && !smKnown) {
            check.stop = true;
            return check;
        }
    }
    return check;
}

wxString CountLabel(size_t symbols, size_t characters)
{
    if (symbols == characters)
        return wxString::Format("%d", int(symbols));
    return wxString::Format("%d/%d", int(symbols), int(characters));
}

// Entries between the old end and k are filled as well. With three symbols and k = 5, entries 3
// and 4 become "?", "?" and "1", and entry 5 takes the text in the edited form. The text replaces
// the old one, unlike a letter picked through PickIntoCell.
void SetCell(Symbols& symbols, size_t k, Form form, const wxString& text)
{
    while (symbols.codes.size() <= k)
        symbols.codes.Add("1");
    while (symbols.capitals.size() <= k)
        symbols.capitals.Add("?");
    while (symbols.smalls.size() <= k)
        symbols.smalls.Add("?");
    symbols.Of(form)[k] = text;
    // Tested whichever form was edited, so clearing a coding cell puts "1" back.
    if (symbols.codes[k].empty())
        symbols.codes[k] = "1";
}

bool PickIntoCell(Symbols& symbols, size_t k, Form form, wxUniChar c)
{
    if (!IsPickable(static_cast<int32_t>(c.GetValue())))
        return false;
    const wxString ch(c);
    if (form == CodeForm) {
        if (!IsCodeOrContinuation(c))
            return false;
        // Past the end the coding is appended once, at the next free entry, whatever k is, and no
        // letter forms are added with it.
        if (k < symbols.codes.size())
            symbols.codes[k] = ch;
        else
            symbols.codes.Add(ch);
        return true;
    }
    wxArrayString& mine = symbols.Of(form);
    wxArrayString& other = symbols.Of(form == CapitalForm ? SmallForm : CapitalForm);
    // Letters accumulate in an existing cell: picking "j" into "i" gives "ij".
    if (k < mine.size()) {
        mine[k] += ch;
        return true;
    }
    // Starts a new symbol: the other form gets "?" and the coding "1" if they lack an entry. With
    // all three arrays at 3 and k = 3, all end at 4.
    mine.Add(ch);
    if (other.size() < mine.size())
        other.Add("?");
    if (k >= symbols.codes.size())
        symbols.codes.Add("1");
    return true;
}

wxString RangeLabel(int first, int last)
{
    // RangeLabel(1024, 2047) gives "1024-2047(400-7FF)".
    return wxString::Format("%d-%d(%X-%X)", first, last, first, last);
}

wxArrayString RangeLabels()
{
    wxArrayString a;
    a.reserve(kRangeCount);
    // The entry index is the range number that PickerCodePoint expects. The last range, 127, runs
    // from 130048 to 131071 (1FC00-1FFFF), which is also the upper limit of IsPickable.
    for (int r = 0; r < kRangeCount; ++r)
        a.Add(RangeLabel(r * kRangeSize, r * kRangeSize + kRangeSize - 1));
    return a;
}

wxString ButtonText(int32_t cp)
{
    // U+FFFD is the Unicode replacement character. It also stands for values outside 0 to 0x1FFFF,
    // not just for surrogates.
    if (!IsPickable(cp))
        return wxString(wxUniChar(0xFFFD));
    return wxString(wxUniChar(static_cast<wxUint32>(cp)));
}

wxString CodePointsText(const wxString& text)
{
    wxString out;
    for (wxUniChar c : text) {
        // Keeps the low 17 bits, the span the pickers cover. "Ab" gives "65 41, 98 62".
        const long v = static_cast<long>(c.GetValue()) & 0x1FFFF;
        if (!out.empty())
            out += ", ";
        out += wxString::Format("%ld %lx", v, v);
    }
    return out;
}

int AddToSchemes(const Result& result, Schemes& schemes, wxArrayString& chooserEntries)
{
    // All six arrays must grow together, since one index addresses a scheme in each of them.
    schemes.names.Add(result.name);
    schemes.capitals.Add(result.capital);
    schemes.smalls.Add(result.small);
    schemes.codings.Add(result.codes);
    schemes.hints.Add(result.hint);
    schemes.notes.Add(result.notes);
    chooserEntries.Add(result.name);
    // The first match wins, so adding "latin" when "Latin" is already listed selects the earlier
    // entry, not the new one.
    for (size_t i = 0; i < chooserEntries.size(); ++i)
        if (chooserEntries[i].IsSameAs(result.name, false))
            return static_cast<int>(i);
    return 0;
}

void ApplyToProject(const Result& result, project& p)
{
    p.alphabet = result.name;
    p.capital = result.capital;
    p.smaller = result.small;
    p.codings = result.codes;
    p.hint = result.hint;
    p.notes = result.notes;
    p.fontName = result.font.faceName;
    // The project gets its own copy of the font, so setting the encoding on it leaves the result
    // untouched.
    p.font = std::make_shared<FontDesc>(result.font);
    // The result's encoding overrides the one inside the font, so font, project and character set
    // all follow the same value.
    p.font->encoding = result.encoding;
    p.fontEncoding = result.encoding;
    p.charset = Tvl5AppCore::GetCharsetNumber(result.encoding);
}

wxString AlphabetFilePath(const wxString& directory, const wxString& typedName)
{
    wxString typed = typedName;
    // Mid(1) drops only the tilde and keeps the slash: with the home folder /home/u, "~/a.dat"
    // becomes "/home/u/a.dat".
    if (typed == "~" || typed.StartsWith("~/"))
        typed = wxGetHomeDir() + typed.Mid(1);
    wxFileName name(typed);
    if (name.IsRelative())
        name.MakeAbsolute(directory);
    // Absolute names skip the step above but still lose their dots here. With the directory /p/q,
    // "../a.dat" comes out as "/p/a.dat".
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, directory);
    return name.GetFullPath();
}

} // namespace alphabetedit
