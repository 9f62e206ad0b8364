// The alphabet editor's model: an alphabet as three rows and as symbols, the
// steps that keep the two in step, the checks with their messages, the
// character ranges of the pickers, and the result the editor hands back to
// the project editor. No display needed; the dialogs only show and edit it.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>
#include <cstdint>

#include "project/fontdesc.h"

struct project;

namespace alphabetedit {

// The ten coding characters the editor admits, in the order of the code
// cells' choice lists.
const wxArrayString& CodeChoices();
// The same ten joined into one string.
const wxString& CodeCharacters();
// True for a coding character or one of the two continuation marks.
bool IsCodeOrContinuation(wxUniChar c);
// What may be typed into the Codes box: the ten coding characters and the
// two continuation marks ("^", "~"), which join the character above them
// to the letter before. The checks on OK refuse codes that begin with a
// continuation mark, and codes whose length differs from the letters'.
const wxString& CodesBoxCharacters();

// The form a grid cell edits.
enum Form { CapitalForm = 0, SmallForm = 1, CodeForm = 2 };

// The alphabet split into symbols: entry i of the three arrays holds the
// capital form, the small form and the coding character of alphabet row i.
struct Symbols {
    wxArrayString capitals, smalls, codes;
    size_t size() const { return capitals.size(); }
    void Clear();
    wxArrayString& Of(Form f);
};

// Splits three rows into symbols (the scanner's own splitter).
void Split(const wxString& capitalRow, const wxString& smallRow, const wxString& codesRow,
           Symbols& out);
// Joins symbols back into rows, padding the shorter form and the coding
// with "^" so the rows stay parallel.
void Join(const Symbols& symbols, wxString& capitalRow, wxString& smallRow, wxString& codesRow);

// Checks three rows and splits them. Returns 0 or the first failing check's
// code (1 to 8); `message` receives its text.
int CheckAndSplit(const wxString& capitalRow, const wxString& smallRow,
                  const wxString& codesRow, Symbols& out, wxString* message);

// The editor's validation of the boxes and the new name against the names
// of the base alphabets. Empty when the alphabet may be handed back, else
// the message of the first failure.
wxString Validate(const wxString& capitalRow, const wxString& smallRow, const wxString& codesRow,
                  const wxString& knownAs, const wxArrayString& basedOnNames);

// The coding and ligature checks that OK runs first. The messages to show,
// in order; `stop` says whether OK must stop.
struct CodingCheck {
    wxArrayString messages;
    bool stop = false;
};
CodingCheck CheckCodings(const Symbols& symbols, const wxArrayString& knownLigatures);

// The count beside a box: "n" when the symbols equal the characters, else
// "symbols/characters".
wxString CountLabel(size_t symbols, size_t characters);

// A grid cell edited by the user: the arrays grow to index k ("1" codings,
// "?" forms), the text goes into entry k of the form's array, an empty
// coding becomes "1".
void SetCell(Symbols& symbols, size_t k, Form form, const wxString& text);
// A picked character put into the cell of symbol k: it replaces the coding
// (coding characters and continuation marks only) or is appended to the
// form, a new symbol being started past the end. False when nothing
// changed.
bool PickIntoCell(Symbols& symbols, size_t k, Form form, wxUniChar c);

// The pickers' character ranges: 128 ranges of 1024 code points, each shown
// as four pages of 256.
constexpr int kRangeCount = 128;
constexpr int kRangeSize = 1024;
constexpr int kPageSize = 256;
constexpr int kPagesPerRange = kRangeSize / kPageSize;
// "first-last(FIRST-LAST)".
wxString RangeLabel(int first, int last);
wxArrayString RangeLabels();
// Picker buttons carry small identifiers (the toolkit refuses identifiers
// of 32767 and more): 1 to 1024 within a range, in page and row order.
inline int PickerId(int offsetInRange) { return offsetInRange + 1; }
inline int32_t PickerCodePoint(int range, int id) { return range * kRangeSize + id - 1; }
// Surrogate code points are no characters: shown as a placeholder and
// never inserted.
inline bool IsSurrogate(int32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
inline bool IsPickable(int32_t cp) { return cp >= 0 && cp <= 0x1FFFF && !IsSurrogate(cp); }
// The text a character button shows for a code point (a placeholder for
// surrogates), without the line feed that follows it on the button.
wxString ButtonText(int32_t cp);
// "%d %x" of each character of a text, joined by ", ".
wxString CodePointsText(const wxString& text);

// The alphabet file the Open and Save dialogs name: the file name typed
// into the shown directory, or, for a name that holds a folder of its own,
// that folder ("/..." as it stands, "~/..." in the home folder, any other
// under the shown directory), with "." and ".." taken out.
wxString AlphabetFilePath(const wxString& directory, const wxString& typedName);

// What the editor hands back on OK: the new alphabet, its hint and notes,
// and its font (at zoom 1) with its encoding.
struct Result {
    wxString name, capital, small, codes, hint, notes;
    FontDesc font;
    int32_t encoding = 0;
};

// A list of alphabets as six parallel arrays.
struct Schemes {
    wxArrayString names, capitals, smalls, codings, hints, notes;
    size_t size() const { return names.size(); }
};

// The hand-back to the project editor's list: the alphabet is appended as
// a new scheme (a name already present is added again), its name appended
// to the chooser's entries; returns the entry to select (the first whose
// name matches without regard to case, else 0).
int AddToSchemes(const Result& result, Schemes& schemes, wxArrayString& chooserEntries);
// The hand-back to a project record: alphabet name and rows, hint, notes,
// font and its encoding and character set.
void ApplyToProject(const Result& result, project& p);

} // namespace alphabetedit
