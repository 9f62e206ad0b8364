// The project editor's way out, without its window: the values its controls
// hold, the check before a build, the build of a complete project record
// (scanner tables, ligature codes, vocabulary, summary) and the writers it
// saves through. The dialog (tvlprojectdialog) reads its controls into
// ProjectEditorValues and calls these; the script runner can call them
// without any dialog.
#pragma once

#include <wx/string.h>
#include <wx/arrstr.h>
#include <memory>
#include <vector>

#include "core/tvlcommon.h"
#include "project/fontdesc.h"
#include "project/project.h"

class MyFrameCore;

// Everything the editor's controls say about the project.
struct ProjectEditorValues {
    wxString title;              // the Title box, as typed
    wxString path;               // the project-file box
    wxArrayString texts;         // the texts list, first column (path or address)
    wxArrayString encodings;     // the texts list, second column
    wxString faceName;           // the project font's face name
    std::shared_ptr<FontDesc> font;
    int32_t fontEncoding = 0;
    bool buildVocabulary = true;
    bool mergeCapitals = true;
    wxString alphabet, capital, smaller, codings, hint, notes;
    bool referencesNone = true;
    wxString beginReference = "<", endReference = ">";
    bool commentsOn = false;
    wxString beginComment = "((", endComment = "))";
    wxString eol = "/", join, endHyphen;
};

// Whether two sets of values describe the same project (the fonts by what
// they describe); the editor compares what it shows with what it saved.
bool SameEditorValues(const ProjectEditorValues& a, const ProjectEditorValues& b);

// The name of a project file a save proposes for a project of this title:
// the title without blanks around it and with the characters that a file
// name on some system cannot hold (path separators, ':', '*', '?', '"',
// '<', '>', '|', control characters) as "_", leading dots dropped, at most
// 100 characters, and ".tvl"; "Project1.tvl" for a title that leaves
// nothing.
wxString ProjectFileNameForTitle(const wxString& title);

// The message that refuses a build, or empty when the values may be built:
// an empty title first, then an empty texts list. A title of blanks counts.
wxString ProjectEditorProblem(const ProjectEditorValues& v);

// Fills `p` from the values, compiles the scanner tables and the ligature
// codes, builds the vocabulary when asked (progress through the frame's
// host, on the word-list panel), collects the other symbols and returns the
// status-bar summary ("2 files, 10 lines, 50 words, 30 word vocabulary").
// The reference values and meanings of `p` are kept; the letters with a
// value are marked in use.
wxString BuildProjectRecord(MyFrameCore& frame, const ProjectEditorValues& v, project& p);

// The summary of a built record.
wxString ProjectSummary(const project& p, bool vocabularyTruncated);

// Writes `p` in the form the path's extension picks, compared exactly: "zip"
// the zipped package, "tvx" the script form, anything else the project
// file. False (after the writer's message) when nothing was written.
bool SaveProjectAs(MyFrameCore& frame, project& p, const wxString& path);

// The new order of the texts list when row `src` of `n` rows is dropped on
// row `dst` (-1: below the last row): the dragged row goes before the row it
// is dropped on, or to the end. Rows out of range leave the order as it is.
std::vector<size_t> DropOrder(size_t n, long src, long dst);

// The engine state a build replaces besides the record: the scanner program
// and tables, the ligature codes, the letter statistics, the per-code-point
// counts and the vocabulary summary. Taken before a trial build (the Save
// button builds a copy of the project) and put back after it, so the open
// project stays exactly as it was.
class EngineStateSnapshot {
public:
    explicit EngineStateSnapshot(MyFrameCore& frame);
    void Restore();

private:
    MyFrameCore& m_frame;
    FreqHashMap m_freqC, m_freqS, m_freqO;
    RankHashMap m_rankC, m_rankS, m_rankO;
    int64_t m_cLet = 0, m_sLet = 0;
    std::vector<int64_t> m_counts;
    std::vector<unsigned char> m_types;
    bool m_truncated = false;
    wxString m_summary, m_codes;
};
