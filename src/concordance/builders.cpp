// The line and KWIC concordance builders: one pass over every text of the
// project per key list, citations written to the context work file, sorted,
// and read back into `word` elements of the result document.
#include "core/myframecore.h"

#include "concordance/ringsteps.h"
#include "output/xmlappend.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>

struct MyFrameCore::ConcordanceBuild {
    bool kwic = false;
    bool index = false;
    int32_t kind = 0;
    int32_t method = 3;
    wxArrayString headwords;
    ContextKeys allKeys;
    // One prepared key per headword, made when the headword is first cited.
    std::vector<std::unique_ptr<ContextKeys>> singleKeys;
    ProgressPanel panel = ProgressPanel::Concordance;
    int64_t shownText = -1;
    int32_t* count = nullptr;

    const ContextKeys& KeysOf(int64_t number)
    {
        if (kind != 1 || number < 0 || number >= static_cast<int64_t>(headwords.size()))
            return allKeys;
        auto& k = singleKeys[static_cast<size_t>(number)];
        if (!k) {
            wxArrayString one;
            one.Add(headwords[static_cast<size_t>(number)]);
            k = std::make_unique<ContextKeys>(one);
        }
        return *k;
    }
};

namespace {

// Shows the busy cursor for the lifetime of the guard.
struct BusyGuard {
    explicit BusyGuard(EngineHost& h) : host(h) { host.SetBusy(true); }
    ~BusyGuard() { host.SetBusy(false); }
    EngineHost& host;
};

// What makes two read-back citations the same: the reference for the KWIC
// index, the reference and the line for the line forms.
wxString RecordIdentity(const wxArrayString& lines, bool kwic)
{
    const wxString ref = lines.empty() ? wxString() : lines[0];
    if (kwic)
        return ref;
    return ref + '\n' + (lines.size() > 1 ? lines[1] : wxString());
}

} // namespace

int32_t MyFrameCore::KeyKindCode(const wxString& kind)
{
    static const char* const names[] = {"Keys",      "anyKey",           "Phrase",
                                        "Series",    "allKeys",          "collocate",
                                        "collocateequality", "wordnumber"};
    for (int k = 0; k < 8; ++k) {
        if (kind == names[k])
            return k + 1;
    }
    return 0;
}

void MyFrameCore::ShowConcordanceProgress(ConcordanceBuild& b, int64_t slot)
{
    const int64_t text = concordanceScan->SlotFileNumber(slot) + 1;
    if (text != b.shownText) {
        // The label depends on the text number alone; it is set when that
        // changes.
        b.shownText = text;
        const int64_t texts = static_cast<int64_t>(currentProject.urlList.size());
        const double percent = texts > 0 ? static_cast<double>(text) * 100.0 / texts : 0.0;
        Host().SetProgressText(b.panel, wxString::Format("File %d/%d  %3.2f%%", static_cast<int>(text),
                                                         static_cast<int>(texts), percent));
        Host().SetProgress(b.panel, static_cast<int>(text), static_cast<int>(texts));
    }
    YieldIfDue();
}

MyFrameCore::ConcordanceScanEnd MyFrameCore::ScanForCitations(ConcordanceBuild& b)
{
    ConcordanceScan& ring = *concordanceScan;
    const tvlring::Steps step(ring.SlotCount());
    const project& pr = currentProject;
    const int64_t texts = std::min<int64_t>(pr.urlCount, pr.urlList.size());

    ring.Prepare(matchPartnerLetters);
    int32_t fileIndex = 0;
    for (;; ++fileIndex) {
        if (fileIndex >= texts) {
            Message("no more files to process");
            return ConcordanceScanEnd::NoText;
        }
        const wxString location = ResolveTextLocation(pr.urlList[fileIndex]);
        const wxString encoding = static_cast<size_t>(fileIndex) < pr.urlEncodings.size()
                                      ? pr.urlEncodings[fileIndex]
                                      : wxString();
        if (ring.OpenText(location, fileIndex, encoding))
            break;
        Message(location + " cannot be opened, trying the next file");
    }
    ring.StartAndFillAhead();
    if (stopRequested)
        return ConcordanceScanEnd::Stopped;

    const wxArrayString& hw = b.headwords;
    const int32_t method = b.method;
    int64_t p = ring.StartCursor();
    wxString word, ahead;

    // One citation at `slot`.
    auto cite = [&](int64_t number, int64_t slot, const wxString& w) {
        const ContextKeys& keys = b.KeysOf(number);
        const int32_t n = static_cast<int32_t>(number);
        if (b.index) {
            citationHeadwords.push_back(number);
            citationOffsets.push_back(contextWorkFile.Offset());
            bool ok = contextWorkFile.WriteLine(ring.SlotReference(slot));
            ok = contextWorkFile.WriteLine(wxString()) && ok;
            if (b.kwic)
                ok = contextWorkFile.WriteLine(wxString()) && ok;
            return ok;
        }
        return b.kwic ? WriteContextXML(n, contextWorkFile, slot, keys, method)
                      : WriteLineContextXML(w, n, contextWorkFile, slot, keys, method);
    };
    // Moves q, without pulling, to the next word symbol; false at the final
    // end or when the walk reaches the write cursor (beyond the lookahead).
    auto nextWordAhead = [&](int64_t& q) {
        const int64_t end = ring.WriteCursor();
        for (;;) {
            if (q == end)
                return false;
            const int64_t c = ring.SlotCode(q);
            if (c == CODE_FINAL_EOF)
                return false;
            if (IsWordCode(c))
                return true;
            q = step.Next(q);
        }
    };

    if (b.kind == 4 || b.kind == 5) {
        wxArrayString words;
        Int64Array positions;
        for (;;) {
            if (stopRequested)
                return ConcordanceScanEnd::Stopped;
            if (ring.SlotCode(p) == CODE_ACTUAL_EOF)
                ShowConcordanceProgress(b, p);
            ring.GetAllWordsUptoEndOfLine(p, words, positions);
            int at = -1;
            if (!words.empty() && (b.kind == 4 ? Series(hw, words, method, at)
                                               : allKeys(hw, words, method, at))) {
                if (at >= 0 && static_cast<size_t>(at) < positions.size() &&
                    !cite(-1, positions[at], words[at]))
                    return ConcordanceScanEnd::Failed;
            }
            if (ring.SlotCode(p) == CODE_FINAL_EOF)
                return ConcordanceScanEnd::Complete;
            ring.Pull();
            p = step.Next(p);
            YieldIfDue();
            if (stopRequested)
                return ConcordanceScanEnd::Stopped;
        }
    }

    // The gap of a co-occurrence: decimal digits, 0 or more.
    long gap = -1;
    if (b.kind == 6 || b.kind == 7) {
        if (hw.size() < 3 || !hw[1].ToLong(&gap))
            gap = -1;
    }
    for (;;) {
        if (stopRequested)
            return ConcordanceScanEnd::Stopped;
        if (ring.SlotCode(p) == CODE_ACTUAL_EOF)
            ShowConcordanceProgress(b, p);
        ring.IgnoreSeparators(p);
        if (ring.SlotCode(p) == CODE_FINAL_EOF)
            return ConcordanceScanEnd::Complete;
        const int64_t start = p;
        ring.PickoutWord0(p, word);
        bool ok = true;
        switch (b.kind) {
        case 1:
        case 2: {
            int value = -1;
            if (LookupTable(word, method, &value))
                ok = cite(b.kind == 1 ? value : -1, start, word);
            break;
        }
        case 3: {
            if (hw.empty() || !Matches(hw[0], word, method))
                break;
            int64_t q = p;
            bool all = true;
            for (size_t k = 1; k < hw.size() && all; ++k) {
                if (!nextWordAhead(q)) {
                    all = false;
                    break;
                }
                ring.PickoutWordForward(q, ahead);
                all = Matches(hw[k], ahead, method);
            }
            if (all)
                ok = cite(-1, start, word);
            break;
        }
        case 6:
        case 7: {
            if (gap < 0 || !Matches(hw[0], word, method))
                break;
            int64_t q = p;
            for (long k = 0; k <= gap && ok; ++k) {
                if (!nextWordAhead(q))
                    break;
                ring.PickoutWordForward(q, ahead);
                if ((b.kind == 6 || k == gap) && Matches(hw[2], ahead, method))
                    ok = cite(-1, start, word);
            }
            break;
        }
        default:
            break;
        }
        if (!ok)
            return ConcordanceScanEnd::Failed;
        ShowConcordanceProgress(b, p);
        if (stopRequested)
            return ConcordanceScanEnd::Stopped;
    }
}

void MyFrameCore::ReadBackCitations(ConcordanceBuild& b, wxXmlDocument* document)
{
    const bool occFreq = workingOptions.OccFreq;
    const bool citRefs = workingOptions.CitRefs;
    const bool repeated = workingOptions.Repeated;
    // Records: KWIC reference, left, right; line reference, line.
    const int recordLines = b.kwic ? 3 : 2;
    // Duplicates: the KWIC index drops a repeated reference; the line forms
    // drop a repeated reference and line unless Repeated is on; the KWIC
    // concordance keeps every citation.
    const bool dropsDuplicates = b.kwic ? b.index : !repeated;

    wxString everyHeadword;
    for (const wxString& h : b.headwords)
        everyHeadword << h << ' ';

    XmlAppender root(document->GetRoot());
    std::unique_ptr<XmlAppender> group;
    wxArrayString lines;
    // Records of the current group read ahead for its frequency.
    constexpr size_t kKeptGroupRecords = 4096;
    std::vector<wxArrayString> groupRecords;
    size_t groupStart = 0;
    wxString lastKept;
    const size_t n = citationHeadwords.size();
    for (size_t i = 0; i < n; ++i) {
        YieldIfDue();
        if (stopRequested)
            break;
        ++*b.count;
        const int64_t number = citationHeadwords[i];
        if (i == 0 || number != citationHeadwords[i - 1]) {
            int64_t frequency = 0;
            groupRecords.clear();
            groupStart = i;
            if (occFreq) {
                // The citations the read-back keeps: the same test as below.
                // The records read here are kept for the read-back of a
                // small group; a large one is read again.
                size_t end = i;
                while (end < n && citationHeadwords[end] == number)
                    ++end;
                const bool keep = end - i <= kKeptGroupRecords;
                wxString previous;
                wxArrayString record;
                for (size_t j = i; j < end; ++j) {
                    ++frequency;
                    if (dropsDuplicates && citRefs) {
                        if (!contextWorkFile.ReadLines(citationOffsets[j], recordLines, record))
                            record.clear();
                        if (keep)
                            groupRecords.push_back(record);
                        const wxString seen = RecordIdentity(record, b.kwic);
                        if (seen == previous)
                            --frequency;
                        previous = seen;
                    }
                }
            }
            wxXmlNode* w = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
            w->AddAttribute("f", wxString::Format("%lld", static_cast<long long>(frequency)));
            w->AddAttribute("w", b.kind == 1 && number >= 0 &&
                                         number < static_cast<int64_t>(b.headwords.size())
                                     ? b.headwords[static_cast<size_t>(number)]
                                     : everyHeadword);
            root.Append(w);
            group = std::make_unique<XmlAppender>(w);
            lastKept.clear();
        }
        if (!citRefs)
            continue;
        if (!groupRecords.empty() && i - groupStart < groupRecords.size()) {
            lines = std::move(groupRecords[i - groupStart]);
        } else if (!contextWorkFile.ReadLines(citationOffsets[i], recordLines, lines)) {
            lines.clear();
        }
        if (static_cast<int>(lines.size()) != recordLines) {
            Message(wxString::Format("The context work file %s cannot be read; the "
                                     "concordance is not complete.",
                                     contextWorkFile.Path()));
            --*b.count;
            break;
        }
        const wxString seen = RecordIdentity(lines, b.kwic);
        if (dropsDuplicates && seen == lastKept) {
            --*b.count;
            continue;
        }
        lastKept = seen;
        group->AppendText("theRef", lines[0]);
        if (b.index)
            continue;
        if (b.kwic) {
            group->AppendText("leftc", lines[1]);
            group->AppendText("rightc", lines[2]);
        } else {
            group->AppendText("line", lines[1]);
        }
    }
    contextWorkFile.Close();
}

namespace {

// The shared start of both builders; false when no run can be made.
bool StartBuild(MyFrameCore& f, MyFrameCore::ConcordanceBuild& b, const wxString& kind,
                const wxString& method, const wxArrayString& headwords, const Int64Array& numbers,
                bool exactWords)
{
    f.citationHeadwords.clear();
    f.citationOffsets.clear();
    f.citationSortKeys.clear();
    f.matchPartnerLetters = f.workingOptions.Let && !f.exactLetters;
    if (!f.concordanceScan) {
        f.Message("The texts cannot be read: no text scanner is ready.");
        return false;
    }
    // The context writers read the ring the scan fills.
    f.concordanceRing = f.concordanceScan;
    if (!f.OpenContextWorkFile()) {
        f.Message(f.contextWorkFile.FailureMessage());
        f.contextWorkFile.Close();
        return false;
    }
    f.positionNumber = 1;
    b.kind = MyFrameCore::KeyKindCode(kind);
    b.method = MyFrameCore::MethodCode(method);
    if (exactWords) {
        f.matchPartnerLetters = false;
        b.method = 3;
        b.kind = 1;
    }
    f.lineNumberBase = 0;
    f.StoreTable(headwords, numbers, b.kind == 6 || b.kind == 7 ? 3 : b.method);
    if (b.kind == 6 || b.kind == 7)
        b.method = 3;
    b.headwords = headwords;
    b.allKeys = ContextKeys(headwords);
    b.singleKeys.resize(headwords.size());

    f.currentReferences.clear();
    f.referencePattern = f.referenceCodes;
    f.referencePatternLength = static_cast<int64_t>(f.referenceCodes.length());
    const long width = std::clamp<long>(
        f.currentProject.refMaxLength[static_cast<unsigned char>('L')], 0, TVL_REFERENCE_WIDTH_LIMIT);
    f.lineNumberFormat =
        wxString::Format(f.workingOptions.LeadingZero ? "%%0%ldld" : "%%%ldld", width);
    return true;
}

// Ends the scan: the work file closed, failures reported; true when the
// citations are to be read back.
bool FinishScan(MyFrameCore& f, MyFrameCore::ConcordanceScanEnd end)
{
    const bool written = f.contextWorkFile.CloseWriting();
    if (end == MyFrameCore::ConcordanceScanEnd::Failed || !written) {
        f.Message(f.contextWorkFile.FailureMessage());
        f.contextWorkFile.Close();
        return false;
    }
    if (end != MyFrameCore::ConcordanceScanEnd::Complete || f.stopRequested) {
        f.contextWorkFile.Close();
        return false;
    }
    return true;
}

// The course both builders share: scan the texts, sort the citations in the
// chosen order and read their records back into the document.
void BuildConcordance(MyFrameCore& f, wxXmlDocument* document, bool kwic, const wxString& kind,
                      const wxString& method, const wxArrayString& headwords,
                      const Int64Array& numbers, bool exactWords, bool index, int32_t& count,
                      bool concordanceTab)
{
    BusyGuard busy(f.Host());
    if (f.stopRequested || !document || !document->GetRoot())
        return;
    MyFrameCore::ConcordanceBuild b;
    b.kwic = kwic;
    b.index = index;
    b.count = &count;
    b.panel = concordanceTab ? ProgressPanel::Concordance : ProgressPanel::Cooccurrence;
    if (!StartBuild(f, b, kind, method, headwords, numbers, exactWords))
        return;
    if (!FinishScan(f, f.ScanForCitations(b)))
        return;
    const int64_t last = static_cast<int64_t>(f.citationHeadwords.size()) - 1;
    if (last >= 0) {
        if (!kwic)
            f.quickSortArray3(0, last, 0); // the line order has one choice, "As it occurs"
        else {
            const int order = f.kwicOrder >= 0 && f.kwicOrder <= 2 ? f.kwicOrder : 0;
            if (index)
                f.quickSortArray3(0, last, order);
            else
                f.quickSortArrayKeys(0, last, order);
        }
    }
    if (!f.contextWorkFile.OpenForReading()) {
        f.Message(f.contextWorkFile.FailureMessage());
        return;
    }
    f.ReadBackCitations(b, document);
}

} // namespace

void MyFrameCore::kwicConcordance(wxXmlDocument* document, wxString kind, wxString method,
                                  wxArrayString headwords, Int64Array numbers, bool exactWords,
                                  bool index, int32_t& count, bool concordanceTab)
{
    BuildConcordance(*this, document, true, kind, method, headwords, numbers, exactWords, index,
                     count, concordanceTab);
}

void MyFrameCore::lineConcordance(wxString kind, wxString method, wxArrayString headwords,
                                  Int64Array numbers, bool exactWords, bool index, int32_t& count,
                                  bool concordanceTab)
{
    BuildConcordance(*this, resultDocument, false, kind, method, headwords, numbers, exactWords,
                     index, count, concordanceTab);
}
