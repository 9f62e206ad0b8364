// Building a project record from the project editor's values, and saving it.
#include "dialogs/projectbuild.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

#include "core/myframecore.h"
#include "core/tvl5core.h"

wxString ProjectEditorProblem(const ProjectEditorValues& v)
{
    if (v.title.empty())
        return "Please supply a title for this project";
    if (v.texts.empty())
        return "No files in the project";
    return wxString();
}

bool SameEditorValues(const ProjectEditorValues& a, const ProjectEditorValues& b)
{
    // The first test covers a shared font and two null pointers. The dereference is reached only
    // when both are set, so a font against a null pointer counts as different.
    const bool sameFont = a.font == b.font || (a.font && b.font && *a.font == *b.font);
    return sameFont && a.title == b.title && a.path == b.path && a.texts == b.texts &&
           a.encodings == b.encodings && a.faceName == b.faceName &&
           a.fontEncoding == b.fontEncoding && a.buildVocabulary == b.buildVocabulary &&
           a.mergeCapitals == b.mergeCapitals && a.alphabet == b.alphabet &&
           a.capital == b.capital && a.smaller == b.smaller && a.codings == b.codings &&
           a.hint == b.hint && a.notes == b.notes && a.referencesNone == b.referencesNone &&
           a.beginReference == b.beginReference && a.endReference == b.endReference &&
           a.commentsOn == b.commentsOn && a.beginComment == b.beginComment &&
           a.endComment == b.endComment && a.eol == b.eol && a.join == b.join &&
           a.endHyphen == b.endHyphen;
}

wxString ProjectFileNameForTitle(const wxString& title)
{
    wxString trimmed = title;
    trimmed.Trim(true).Trim(false);
    wxString name;
    for (wxUniChar c : trimmed) {
        const wxUint32 v = c.GetValue();
        // Each refused character becomes one underscore, so the length is kept: "a/b: c" gives
        // "a_b_ c".
        const bool refused =
            v < 0x20 || v == 0x7F || wxString("/\\:*?\"<>|").Find(c) != wxNOT_FOUND;
        name += refused ? wxUniChar('_') : c;
        // The limit counts characters after replacement but before leading dots are dropped, so a
        // title of 120 characters that starts with two dots keeps at most 98.
        if (name.length() == 100)
            break;
    }
    while (name.StartsWith("."))
        name.Remove(0, 1);
    // The cut at 100 can fall just after a blank, which would otherwise stand before the
    // extension.
    name.Trim(true);
    // Reached by an empty title, one of blanks and one of dots alone, such as "...".
    if (name.empty())
        name = "Project1";
    return name + ".tvl";
}

wxString ProjectSummary(const project& p, bool vocabularyTruncated)
{
    auto counted = [](int64_t n, const char* what) {
        // Only a count of exactly 1 goes without the plural s: "1 file", but "0 files".
        return wxString::Format("%ld %s%s", static_cast<long>(n), what, n == 1 ? "" : "s");
    };
    wxString s = counted(p.urlCount, "file");
    // A build without a vocabulary leaves the word count at zero, and then the files alone are
    // named.
    if (p.wordCount <= 0)
        return s;
    // A truncated vocabulary gets ">" before its figure, as in ">30 word vocabulary".
    s << ", " << counted(p.totalLineCount, "line") << ", " << counted(p.wordCount, "word")
      << ", " << (vocabularyTruncated ? ">" : "")
      << wxString::Format("%ld", static_cast<long>(p.vocabCount)) << " " << _("word vocabulary");
    return s;
}

// Works in a fixed order: the fields of the record, the code tables made from them, the
// vocabulary, and last what is read from the symbol counts. The values are not checked here, so
// ProjectEditorProblem has to be asked first. The build changes the frame's state as well as the
// record, which is why a trial build needs an EngineStateSnapshot taken before it.
wxString BuildProjectRecord(MyFrameCore& frame, const ProjectEditorValues& v, project& p)
{
    EngineHost& host = frame.Host();
    host.SetBusy(true);
    const wxDateTime now = wxDateTime::Now();
    p.title = v.title;
    p.date = wxString::Format("%2d %s %d", now.GetDay(),
                              wxDateTime::GetMonthName(now.GetMonth()), now.GetYear());
    p.time = now.FormatISOTime();
    p.os = wxGetOsDescription();

    p.urlList = v.texts;
    p.urlEncodings.clear();
    // The encodings may be fewer than the texts. A missing or empty one becomes "UTF8", so the
    // record's two lists always have the same length.
    for (size_t k = 0; k < v.texts.size(); ++k)
        p.urlEncodings.Add(k < v.encodings.size() && !v.encodings[k].empty() ? v.encodings[k]
                                                                             : wxString("UTF8"));
    p.urlCount = static_cast<int64_t>(p.urlList.size());
    // The counts start from zero because the record may come from an earlier build; with no
    // vocabulary asked for, old figures would otherwise show up in the summary.
    p.totalLineCount = p.totalLine = p.wordCount = p.vocabCount = 0;
    p.maxWordWidth = p.maxDigits = p.rCount = 0;
    p.others.clear();

    p.fontName = v.faceName;
    p.font = v.font;
    p.fontEncoding = v.fontEncoding;
    p.charset = Tvl5AppCore::GetCharsetNumber(v.fontEncoding);

    p.buildVocabCheck = v.buildVocabulary;
    p.capitalOptionMerge = v.mergeCapitals;
    p.map = "0123456";
    p.codings = v.codings;
    p.alphabet = v.alphabet;
    p.capital = v.capital;
    p.smaller = v.smaller;
    p.hint = v.hint;
    p.notes = v.notes;

    p.referOptionNone = v.referencesNone;
    p.begin = v.beginReference;
    p.end = v.endReference;
    p.commentsOn = v.commentsOn;
    p.beginComment = v.beginComment;
    p.endComment = v.endComment;
    // An empty end-of-line mark is stored as one space, so this field is never empty after a
    // build.
    p.eol = v.eol.empty() ? wxString(" ") : v.eol;
    p.join = v.join;
    p.endHyphen = v.endHyphen;
    p.sentence.clear();
    p.rmKey.clear();
    p.rmContext = v.commentsOn ? "1" : "";

    std::fill(std::begin(p.refsUsed), std::end(p.refsUsed), 0);
    std::fill(std::begin(p.refMaxLength), std::end(p.refMaxLength), 0);
    // 'L' is marked in use whatever the project holds; the other letters are cleared above and
    // marked again further down if they have a value.
    p.refsUsed[static_cast<int>('L')] = 1;

    frame.Create_code_tablesKPM(p);
    frame.LigatureConvert();
    // Reset even when no vocabulary is built, since the summary at the end reads this flag and
    // would otherwise show the result of an earlier build.
    frame.vocabularyTruncated = false;
    if (p.buildVocabCheck)
        frame.GetVocabulary(p, ProgressPanel::WordList);

    // Characters that are no symbol of the alphabet but occur in the texts.
    std::wstring others;
    // Code 0 is left out. A character is collected when its type is 0 and its count is above zero,
    // and the result is in code point order without duplicates.
    for (int c = 1; c < TVL_CODEPOINT_TABLE_SIZE; ++c)
        if (frame.symbolTy(c) == 0 && frame.symbolCoun(c) > 0)
            others.push_back(static_cast<wchar_t>(c));
    p.others = others;

    // This only adds marks: a letter without a value keeps the mark it has.
    for (int c = 'A'; c <= 'Z'; ++c)
        if (!p.refValue[c].empty())
            p.refsUsed[c] = 1;
    frame.referenceCodes = frame.UsedReferenceCodes();
    host.SetBusy(false);
    return ProjectSummary(p, frame.vocabularyTruncated);
}

bool SaveProjectAs(MyFrameCore& frame, project& p, const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt();
    frame.Host().SetBusy(true);
    bool ok;
    // The case of the extension matters: "a.zip" is packaged, while "a.ZIP" falls through to the
    // plain project file.
    if (ext == "zip")
        ok = frame.SaveProjectPackage(p, path, 0);
    else if (ext == "tvx")
        ok = frame.Data2XMLscript(p, path, false, 0);
    else
        ok = frame.Data2XML(p, path, 0);
    frame.Host().SetBusy(false);
    return ok;
}

std::vector<size_t> DropOrder(size_t n, long src, long dst)
{
    std::vector<size_t> order;
    order.reserve(n);
    const bool validSrc = src >= 0 && static_cast<size_t>(src) < n;
    const bool validDst = dst >= 0 && static_cast<size_t>(dst) < n;
    // Equal rows must leave here, because the loop below would enter the dragged row twice. A
    // negative target passes as "to the end", but one of n or more returns the order unchanged.
    if (!validSrc || src == dst || (dst >= 0 && !validDst)) {
        for (size_t i = 0; i < n; ++i)
            order.push_back(i);
        return order;
    }
    for (size_t i = 0; i < n; ++i) {
        // The dragged row is entered at its target and skipped at its old place. With four rows,
        // dragging 0 onto 2 gives 1, 0, 2, 3, and dragging 3 onto 1 gives 0, 3, 1, 2.
        if (validDst && static_cast<long>(i) == dst) {
            order.push_back(static_cast<size_t>(src));
            order.push_back(i);
        } else if (static_cast<long>(i) != src) {
            order.push_back(i);
        }
    }
    // No row matched as target, so the dragged one is still missing: with three rows, 1 dropped
    // below the last gives 0, 2, 1.
    if (!validDst)
        order.push_back(static_cast<size_t>(src));
    return order;
}

// Copies the global maps, counters and tables by value. The frame is held by reference and must
// outlive the snapshot.
EngineStateSnapshot::EngineStateSnapshot(MyFrameCore& frame)
    : m_frame(frame), m_freqC(freqhashmapCLet), m_freqS(freqhashmapSLet),
      m_freqO(freqhashmapOth), m_rankC(rankhashmapCLet), m_rankS(rankhashmapSLet),
      m_rankO(rankhashmapOth), m_cLet(CLetCount), m_sLet(SLetCount),
      m_counts(symbolCounts, symbolCounts + TVL_CODEPOINT_TABLE_SIZE),
      m_types(symbolTypes, symbolTypes + TVL_CODEPOINT_TABLE_SIZE),
      m_truncated(frame.vocabularyTruncated), m_summary(frame.vocabularySummary),
      m_codes(frame.referenceCodes)
{
}

void EngineStateSnapshot::Restore()
{
    // Swapping avoids copying the maps again, but leaves the replaced contents in the snapshot, so
    // one snapshot serves for one restore.
    freqhashmapCLet.swap(m_freqC);
    freqhashmapSLet.swap(m_freqS);
    freqhashmapOth.swap(m_freqO);
    rankhashmapCLet.swap(m_rankC);
    rankhashmapSLet.swap(m_rankS);
    rankhashmapOth.swap(m_rankO);
    CLetCount = m_cLet;
    SLetCount = m_sLet;
    // Both vectors were filled with exactly TVL_CODEPOINT_TABLE_SIZE entries, so these copies
    // cover the whole tables and stay within them.
    std::copy(m_counts.begin(), m_counts.end(), symbolCounts);
    std::copy(m_types.begin(), m_types.end(), symbolTypes);
    m_frame.vocabularyTruncated = m_truncated;
    m_frame.vocabularySummary = m_summary;
    m_frame.referenceCodes = m_codes;
    // The open project's scanner and ligature codes, built again from it.
    if (!m_frame.currentProject.capital.empty()) {
        m_frame.Create_code_tablesKPM(m_frame.currentProject);
        m_frame.LigatureConvert();
    }
}
