// Projects made by a script: the `new` command, which describes a whole
// project, and the default project around a text that `open` makes. Both
// fill the project editor's values and build and save them as the editor's
// OK does, without showing it (unless the script asks to).
#include "core/myframecore.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include "core/tvllimits.h"

#include <algorithm>
#include <vector>
#include "dialogs/projectbuild.h"
#include "project/projectxml.h"
#include "script/scriptfile.h"

// Finds a table name anywhere inside the lower-cased hint and returns the number beside it. No
// match gives 0, the same as "default", so a caller cannot tell an unknown hint from a default
// one; "system" gives -1.
int32_t MyFrameCore::hint2fontencoding(const wxString& hint)
{
    // Longer names first where a shorter one is part of them.
    static const std::pair<const char*, int32_t> table[] = {
        {"system", -1},  {"default", 0},   {"8859_10", 10}, {"8859_11", 11}, {"8859_12", 12},
        {"8859_13", 13}, {"8859_14", 14},  {"8859_15", 15}, {"8859_1", 1},   {"8859_2", 2},
        {"8859_3", 3},   {"8859_4", 4},    {"8859_5", 5},   {"8859_6", 6},   {"8859_7", 7},
        {"8859_8", 8},   {"8859_9", 9},    {"koi8_u", 18},  {"koi8", 17},    {"437", 21},
        {"850", 22},     {"852", 23},      {"855", 24},     {"866", 25},     {"874", 26},
        {"932", 27},     {"936", 28},      {"949", 29},     {"950", 30},     {"1250", 31},
        {"1251", 32},    {"1252", 33},     {"1253", 34},    {"1254", 35},    {"1255", 36},
        {"1256", 37},    {"1257", 38},     {"1258", 39},    {"1361", 40}};
    const wxString h = hint.Lower();
    // The first hit wins, so the table order decides. A hint holding "8859_15" also holds
    // "8859_1": with the longer name tried first it gives 15, and with the order reversed it would
    // give 1. In the same way "koi8_u" must stay ahead of "koi8".
    for (const auto& e : table)
        if (h.Find(e.first) != wxNOT_FOUND)
            return e.second;
    return 0;
}

namespace {

// Makes a path absolute against the current working directory, with a leading tilde expanded and
// dot segments resolved. Environment variables in the path are left as they stand.
wxString Normalised(const wxString& path)
{
    wxFileName f(path);
    f.Normalize(wxPATH_NORM_TILDE | wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return f.GetFullPath();
}

// The position of `name` in the scheme names, letter case ignored; -1.
int FindScheme(const std::unique_ptr<wxArrayString>& names, const wxString& name)
{
    // The list may not have been created yet; that counts as a name not found.
    if (!names)
        return -1;
    for (size_t k = 0; k < names->size(); ++k)
        if ((*names)[k].IsSameAs(name, false))
            return static_cast<int>(k);
    return -1;
}

// Any other text, such as "1", "yes" or an empty element, counts as false.
bool IsTrue(const wxString& v)
{
    return v.IsSameAs("true", false);
}

} // namespace

// Starts from English defaults, lets the element's children overwrite them in document order, then
// either hands the values to the editor or builds and saves the project directly. False means that
// English is missing or that the editor was not confirmed; a failed save still returns true,
// because the project has been built and is current.
bool MyFrameCore::ScriptNew(const wxXmlNode& element)
{
    // The working alphabet starts as English.
    const int english = FindScheme(schemeNames, "English");
    // English is required even when the script names another alphabet, since its entries supply
    // the starting values.
    if (english < 0) {
        wxString text = _("Can't find alphabet named") + " English";
        const size_t count = schemeNames ? schemeNames->size() : 0;
        // With two or more alphabets the message stays at its first sentence; only a single one is
        // named.
        if (count == 1)
            text << " " << _("Only alphabet") << " " << (*schemeNames)[0] << " "
                 << _("available - not running an installed tvl5 !");
        else if (count == 0)
            text << " " << _("No alphabets found - no tvl5.dat file ?");
        Message(text);
        return false;
    }
    // The scheme lists run parallel, one entry per alphabet. A list that is absent or too short
    // gives an empty string instead of an access out of range.
    auto scheme = [&](const std::unique_ptr<wxArrayString>& a, int k) {
        return a && static_cast<size_t>(k) < a->size() ? (*a)[static_cast<size_t>(k)]
                                                         : wxString();
    };
    ProjectEditorValues v;
    v.alphabet = "English";
    v.capital = scheme(schemeCapitals, english);
    v.smaller = scheme(schemeSmalls, english);
    v.codings = scheme(schemeCodings, english);
    v.hint = scheme(schemeHints, english);
    v.notes = scheme(schemeNotes, english);

    const wxString projectText = script::Option(element, "project", "Project1.tvl");
    const wxString mode = script::Option(element, "mode", "");
    const wxString paths = script::Option(element, "paths", "full");
    FontDesc font;
    font.faceName = "Courier New";
    font.pointSize = 8;
    bool bold = false, italic = false, underline = false, strike = false;

    const wxFileName given(projectText);
    if (given.GetPath().empty() && given.GetName().empty() && given.GetExt().empty())
        Message(projectText + " " + _("is not OK"));
    const wxFileName projectFile(Normalised(projectText));

    wxString title;
    // Reference rows: the i-th symbol with the i-th value and meaning.
    wxArrayString symbols, values, meanings;
    // Keeps texts and encodings in step: both grow together or not at all. A text listed twice
    // keeps the place and the encoding of its first mention.
    auto listText = [&](const wxString& text, const wxString& enc) {
        if (v.texts.Index(text) != wxNOT_FOUND)
            return;
        v.texts.Add(text);
        v.encodings.Add(enc);
    };
    // Elements whose text is taken as it stands, style flags, reference rows.
    auto textField = [&](const wxString& name) -> wxString* {
        // The keys must be lower case, because element names are lowered before they are looked up
        // here. The pointers lead into `font` and `v`, so the caller's assignment changes those
        // directly.
        const std::pair<const char*, wxString*> fields[] = {
            {"facename", &font.faceName}, {"capital", &v.capital},
            {"smaller", &v.smaller},      {"codings", &v.codings},
            {"begin", &v.beginReference}, {"end", &v.endReference},
            {"eol", &v.eol},              {"join", &v.join},
            {"endhyphen", &v.endHyphen},  {"begincomment", &v.beginComment},
            {"endcomment", &v.endComment}};
        for (const auto& f : fields)
            if (name == f.first)
                return f.second;
        return nullptr;
    };
    auto styleFlag = [&](const wxString& name) -> bool* {
        const std::pair<const char*, bool*> flags[] = {
            {"bold", &bold}, {"underline", &underline}, {"italic", &italic}, {"strikethru", &strike}};
        for (const auto& f : flags)
            if (name == f.first)
                return f.second;
        return nullptr;
    };
    auto referenceList = [&](const wxString& name) -> wxArrayString* {
        return name == "symbol"  ? &symbols
               : name == "value" ? &values
               : name == "meaning" ? &meanings
                                   : nullptr;
    };
    // A std::function rather than a plain lambda, because it calls itself for row elements. Rows
    // share the same lists and fields as the top level, so nesting has no effect on what is
    // stored.
    std::function<void(const wxXmlNode*)> readChildren = [&](const wxXmlNode* parent) {
        for (const wxXmlNode* c = parent->GetChildren(); c; c = c->GetNext()) {
            if (c->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString n = c->GetName().Lower();
            // As the project file reads its values: text, CDATA and the
            // instructions for characters XML cannot carry, joined.
            const wxString text = projectxml::Text(c);
            if (n == "row") {
                // The script form the project editor writes keeps each
                // reference row's four values in a row element of its own.
                readChildren(c);
            } else if (n == "filepath") {
                if (text.empty())
                    continue;
                const wxString enc = script::Option(*c, "enc", "UTF8");
                const wxString full = Normalised(text);
                // With "full" the absolute path is listed, with "none" only the file name:
                // /data/a.txt becomes a.txt, and a second a.txt from another folder then counts as
                // a duplicate. Other values list no text.
                if (paths.IsSameAs("full", false))
                    listText(full, enc);
                else if (paths == "none")
                    listText(wxFileName(full).GetFullName(), enc);
            } else if (n == "url") {
                if (text.empty())
                    continue;
                // The address is listed unchanged in both modes; normalising it as a file path
                // would damage it.
                if (paths.IsSameAs("full", false) || paths == "none")
                    listText(text, script::Option(*c, "enc", "UTF8"));
            } else if (n == "title") {
                // A title that the project's file name cannot carry.
                if (!text.empty())
                    title = text;
            } else if (wxString* field = textField(n)) {
                *field = text;
            } else if (bool* flag = styleFlag(n)) {
                *flag = IsTrue(text);
            } else if (wxArrayString* list = referenceList(n)) {
                // Empty text is added too. The three lists are matched by index later, so an empty
                // meaning has to take up its place.
                list->Add(text);
            } else if (n == "size") {
                long size = 0;
                // Text without a number, or a size outside 1 to 1000, leaves the size as it was, 8
                // at the start.
                if (script::LeadingNumber(text, size) && size > 0 && size <= 1000)
                    font.pointSize = static_cast<int>(size);
            } else if (n == "buildvocabcheck") {
                // Unlike the style flags, this is switched on by any text, and an empty element
                // switches it off.
                v.buildVocabulary = !text.empty();
            } else if (n == "capitaloption") {
                // Only "separate" keeps capitals apart; everything else, empty text included,
                // merges them.
                v.mergeCapitals = !text.IsSameAs("separate", false);
            } else if (n == "alphabet") {
                const int k = FindScheme(schemeNames, text);
                // The alphabet replaces capital, smaller and codings as a whole, so those elements
                // have an effect only when they come after it. An unknown name keeps the earlier
                // values, though the name itself is still stored.
                if (k >= 0) {
                    v.capital = scheme(schemeCapitals, k);
                    v.smaller = scheme(schemeSmalls, k);
                    v.codings = scheme(schemeCodings, k);
                    v.hint = scheme(schemeHints, k);
                    v.notes = scheme(schemeNotes, k);
                }
                v.alphabet = text;
            } else if (n == "referoption") {
                v.referencesNone = text.IsSameAs("none", false);
            } else if (n == "rmcontext") {
                v.commentsOn = !text.empty();
            }
        }
    };
    readChildren(&element);

    v.title = title.empty() ? projectFile.GetName() : title;
    // Whatever extension was given is replaced: Project1.txt is saved as Project1.tvl. The
    // separator flag is needed because the name is appended directly to the folder.
    v.path = projectFile.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) +
             projectFile.GetName() + ".tvl";
    // Has to wait until the children are read, since an alphabet element can change the hint.
    v.fontEncoding = hint2fontencoding(v.hint);
    v.faceName = font.faceName;
    font.family = FontDesc::FamilyTeletype;
    font.encoding = v.fontEncoding;
    font.weight = bold ? FontDesc::WeightBold : FontDesc::WeightNormal;
    font.style = italic ? FontDesc::StyleItalic : FontDesc::StyleNormal;
    font.underlined = underline;
    font.strikethrough = strike;
    v.font = std::make_shared<FontDesc>(font);
    // EvaluateNew takes its font from this member, so a default project made later can inherit the
    // font set here.
    textFont = font;

    // The reference tables start as a new project's, then take the rows.
    // A row has one slot per symbol code below the tables' size; a row
    // without a slot, or without its value or meaning, is refused whole.
    project& p = currentProject;
    // Kept for an editor that is not confirmed: the open project stays as
    // it was then.
    std::vector<int32_t> keptLengths(std::begin(p.refMaxLength), std::end(p.refMaxLength));
    std::vector<wxString> keptValues(std::begin(p.refValue), std::end(p.refValue));
    std::vector<wxString> keptMeanings(std::begin(p.refMeaning), std::end(p.refMeaning));
    // The rows go into the current project itself and not into `v`, which is why an unconfirmed
    // editor needs the old tables copied back.
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c) {
        p.refMaxLength[c] = 0;
        p.refValue[c].clear();
        p.refMeaning[c].clear();
    }
    for (size_t i = 0; i < symbols.size(); ++i) {
        const wxString& s = symbols[i];
        // Only the first character of a symbol counts. Its code becomes the array index below, so
        // this check keeps the writes inside the tables.
        if (s.empty() || static_cast<long>(s[0].GetValue()) >= TVL_REFERENCE_TABLE_SIZE) {
            Message(wxString::Format(
                _("Reference row %d refused: its symbol must be one character below code %d."),
                static_cast<int>(i + 1), TVL_REFERENCE_TABLE_SIZE));
            continue;
        }
        // The loop follows the symbols, so surplus values or meanings are ignored.
        if (i >= values.size() || i >= meanings.size()) {
            Message(wxString::Format(_("Reference row %d refused: it has no value or meaning."),
                                     static_cast<int>(i + 1)));
            continue;
        }
        const int c = static_cast<int>(s[0].GetValue());
        p.refMaxLength[c] = 0;
        // When two rows have the same symbol, the later one replaces the earlier.
        p.refValue[c] = values[i];
        p.refMeaning[c] = meanings[i];
    }

    if (mode.IsSameAs("show", false)) {
        // Confirming has already built the project, so nothing is built or saved again here.
        // Without a script window the command ends as if the editor had been cancelled.
        if (scriptWindow && scriptWindow->ConfirmProjectInEditor(v))
            return true;
        std::copy(keptLengths.begin(), keptLengths.end(), std::begin(p.refMaxLength));
        std::copy(keptValues.begin(), keptValues.end(), std::begin(p.refValue));
        std::copy(keptMeanings.begin(), keptMeanings.end(), std::begin(p.refMeaning));
        if (mode == "ShoW")
            Message(_("terminating the script"));
        return false;
    }
    // Must come before the status texts and the save, which both read the filled record `p`.
    const wxString summary = BuildProjectRecord(*this, v, p);
    Host().SetStatusText(p.title, 2);
    Host().SetStatusText(summary, 3);
    const bool saved = SaveProjectAs(*this, p, v.path);
    // After a failed save the path field is cleared and the window is told an empty path, so
    // neither names a file that was not written.
    Host().SetStatusText(saved ? v.path : wxString(), 1);
    if (scriptWindow)
        scriptWindow->ProjectMade(saved ? v.path : wxString());
    return true;
}

// Makes a project with the same base name beside the text: /data/poem.txt gives the title poem and
// the file /data/poem.tvl. The path is used as passed, and `textFile` is not added to `texts`, so
// the caller must list it there. `encodings` has to match `texts` entry by entry.
bool MyFrameCore::EvaluateNew(const wxString& textFile, const wxArrayString& texts,
                              const wxArrayString& encodings)
{
    int k = FindScheme(schemeNames, "English");
    // Falls back to the first alphabet when English is absent, where ScriptNew would refuse; only
    // an empty or absent list fails.
    if (k < 0 && schemeNames && !schemeNames->empty())
        k = 0;
    if (k < 0) {
        Message(_("No alphabets found - no tvl5.dat file ?"));
        return false;
    }
    auto scheme = [&](const std::unique_ptr<wxArrayString>& a) {
        return a && static_cast<size_t>(k) < a->size() ? (*a)[static_cast<size_t>(k)]
                                                         : wxString();
    };
    ProjectEditorValues v;
    v.texts = texts;
    v.encodings = encodings;
    const wxFileName text(textFile);
    v.title = text.GetName();
    v.path = text.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + text.GetName() + ".tvl";
    // Read from the list rather than written as a literal, so that after the fallback the name
    // still belongs to the values below.
    v.alphabet = scheme(schemeNames);
    v.capital = scheme(schemeCapitals);
    v.smaller = scheme(schemeSmalls);
    v.codings = scheme(schemeCodings);
    v.hint = scheme(schemeHints);
    v.notes = scheme(schemeNotes);
    v.faceName = textFont.faceName;
    v.font = std::make_shared<FontDesc>(textFont);
    // The encoding follows the font in use, not the alphabet's hint as in ScriptNew.
    v.fontEncoding = textFontEncoding;

    project& p = currentProject;
    const wxString summary = BuildProjectRecord(*this, v, p);
    Host().SetStatusText(p.title, 2);
    Host().SetStatusText(summary, 3);
    const bool saved = SaveProjectAs(*this, p, v.path);
    Host().SetStatusText(saved ? v.path : wxString(), 1);
    if (scriptWindow)
        scriptWindow->ProjectMade(saved ? v.path : wxString());
    // As in ScriptNew, a failed save shows only in the empty path; the result is still true.
    return true;
}
