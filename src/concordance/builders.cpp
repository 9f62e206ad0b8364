// The line and KWIC concordance builders: one pass over every text of the
// project per key list, citations written to the context work file, sorted,
// and read back into `word` elements of the result document.
#include "core/myframecore.h"

#include "concordance/citationpipe.h"
#include "concordance/ringreader.h"
#include "concordance/ringsteps.h"
#include "core/parallelsort.h"
#include "core/tvl5core.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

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
    // Progress calls since the last yield, yields since the reading was
    // last looked at; the bytes of the texts, and the part shown.
    uint32_t progressCalls = 0;
    uint32_t progressYields = 0;
    TextsProgress progress;
    int shownHundredths = -1;
    ProgressPace pace;
    int32_t* count = nullptr;
    // Where the citations go: the result's compact form.
    CitationStore* store = nullptr;
    // The KWIC order of the run (0 as it occurs, 1 left, 2 right context).
    int order = 0;
    KwicCut cut;
    std::wstring line;
    // Where the citations' windows go to be cut while the scan goes on
    // (none: each is cut at once from the ring), and what the cuts there
    // measured of the references.
    std::unique_ptr<CitationPipe> pipe;
    int32_t pipedReferenceWidth = 0;
    // For the line forms cut on the pipe's thread, whether each citation
    // repeats the reference and line of the one before it of the same
    // headword (none there: the first), beside citationHeadwords; empty
    // when the read-back is to compare the records itself.
    std::vector<uint8_t> repeats;
    struct LastCited {
        std::string reference, line; // of the last kept, as the records hold them
        int64_t lineNumber = -1;     // of the last seen (ConcordanceRing::SlotLineNumber)
    };
    std::unordered_map<int64_t, LastCited> lastCited;
    // Whether a line citation of headword `number` repeats the one kept
    // before it: the same reference, and the same line, told by its text
    // or by the ring's number of the line (a line longer than the ring's
    // reach is cut around each key, so its cuts differ: the line is cited
    // once, as a short line is). The lines come in text order: the line of
    // the last one seen, kept or not, is the kept one's or repeats it.
    bool RepeatsLastCited(int64_t number, std::string_view reference, std::string_view text,
                          int64_t lineNumber)
    {
        auto found = lastCited.try_emplace(number);
        LastCited& last = found.first->second;
        const bool same = !found.second && last.reference == reference &&
                          (last.line == text || (lineNumber >= 0 && last.lineNumber == lineNumber));
        if (!same) {
            last.reference.assign(reference.data(), reference.size());
            last.line.assign(text.data(), text.size());
        }
        last.lineNumber = lineNumber;
        return same;
    }
    // Where the read-back drops repeated line citations and takes them out
    // of the frequencies (a line form, CitRefs on, Repeated off), a citation
    // on the line of the one before of its headword, with the same
    // reference (told by the ring's stamp), is a repeat for certain: it is
    // not cut at all. By headword number + 1: the line and stamp seen last.
    bool skipsRepeats = false;
    std::vector<int64_t> seenLine;
    std::vector<uint64_t> seenStamp;
    bool CertainRepeat(int64_t number, int64_t line, uint64_t stamp)
    {
        if (!skipsRepeats || line < 0 || stamp == 0)
            return false;
        const size_t k = static_cast<size_t>(number + 1);
        if (k >= seenLine.size()) {
            seenLine.resize(k + 1, -1);
            seenStamp.resize(k + 1, 0);
        }
        const bool same = seenLine[k] == line && seenStamp[k] == stamp;
        seenLine[k] = line;
        seenStamp[k] = stamp;
        return same;
    }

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

// Lets the symbol stream read and scan lines ahead on a thread of its own
// for the lifetime of the guard.
struct LinesReadAhead {
    explicit LinesReadAhead(MyFrameCore& f) : frame(f) { frame.linePrefetchAllowed = true; }
    ~LinesReadAhead()
    {
        frame.linePrefetchAllowed = false;
        frame.StopLinePrefetch();
    }
    MyFrameCore& frame;
};

// Shows the busy cursor for the lifetime of the guard.
struct BusyGuard {
    explicit BusyGuard(EngineHost& h) : host(h) { host.SetBusy(true); }
    ~BusyGuard() { host.SetBusy(false); }
    EngineHost& host;
};

// The window of a word-number key and the words seen behind the current
// one: whether each of the last -from words was the second word.
struct WordNumberWindow {
    long from = 1, to = 0; // empty
    std::vector<char> behind;
    size_t next = 0, seen = 0;

    // "a:b" with a <= 0 <= b, each within `reach` words.
    bool Parse(const wxString& text, int64_t reach)
    {
        long a = 0, b = 0;
        wxString second = text.AfterFirst(':');
        if (second.StartsWith("+"))
            second.Remove(0, 1);
        if (text.Find(':') == wxNOT_FOUND || !text.BeforeFirst(':').ToLong(&a) ||
            !second.ToLong(&b) || a > 0 || b < 0 || -a > reach || b > reach)
            return false;
        from = a;
        to = b;
        behind.assign(static_cast<size_t>(-a), 0);
        return true;
    }
    // Whether the second word stands within the window behind.
    bool SecondBehind() const
    {
        const size_t n = behind.size();
        for (size_t k = 1; k <= n && k <= seen; ++k) {
            if (behind[(next + n - k) % n])
                return true;
        }
        return false;
    }
    void Saw(bool second)
    {
        if (behind.empty())
            return;
        behind[next] = second;
        next = (next + 1) % behind.size();
        ++seen;
    }
};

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
    // The label names the text of the slot; the part read follows the
    // reading's bytes (a few batches ahead of the slot), looked at every
    // thousand words or so, and is shown when its hundredths change.
    bool look = text != b.shownText;
    // Called for every word, which takes a few dozen nanoseconds: the
    // yield is asked for on every sixteenth.
    if (++b.progressCalls >= 16) {
        b.progressCalls = 0;
        look = look || (++b.progressYields & 63) == 0;
        YieldIfDue();
    }
    if (!look)
        return;
    const int whole = b.progress.Hundredths(text - 1, KPM::kWholeText);
    const int hundredths = b.progress.AtMark(text - 1, concordanceScan->ReadMark(), whole);
    if (!b.pace.Due(text == b.shownText ? b.shownHundredths : -1, hundredths))
        return;
    b.shownText = text;
    b.shownHundredths = hundredths;
    const int64_t texts = static_cast<int64_t>(currentProject.urlList.size());
    Host().SetProgressText(b.panel, wxString::Format("File %d/%d  %3.2f%%", static_cast<int>(text),
                                                     static_cast<int>(texts), hundredths / 100.0));
    Host().SetProgress(b.panel, hundredths, TextsProgress::kRange);
}

MyFrameCore::ConcordanceScanEnd MyFrameCore::ScanForCitations(ConcordanceBuild& b)
{
    ConcordanceScan& ring = *concordanceScan;
    const tvlring::Steps step(ring.SlotCount());
    const project& pr = currentProject;
    const int64_t texts = std::min<int64_t>(pr.urlCount, pr.urlList.size());

    ring.Prepare(matchPartnerLetters);
    b.progress = TextsProgressOf(pr, texts);
    // An exact key list: the line reader marks the stretches of words no
    // key is, which the scan passes at once; for this scan only.
    struct FilterForTheScan {
        MyFrameCore& f;
        ~FilterForTheScan() { f.keyFormFilter.reset(); }
    } filterForTheScan{*this};
    keyFormFilter = (b.kind == 1 || b.kind == 2) && b.method == 3 ? MakeKeyFormFilter() : nullptr;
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

    // One citation at `slot`: its record, its headword, its order key.
    CitationRecords& records = b.store->records;
    auto cite = [&](int64_t number, int64_t slot, const wxString& w) {
        (void)w;
        const int32_t n = static_cast<int32_t>(number);
        if (b.skipsRepeats &&
            b.CertainRepeat(number, ring.SlotLineNumber(slot), ring.SlotReferenceStamp(slot)))
            return true;
        if (b.pipe) {
            CitationWindows& windows = b.pipe->Filling();
            if (b.kwic)
                CopyKwicWindow(n, slot, windows);
            else
                CopyLineWindow(n, slot, windows);
            b.pipe->SubmitIfFull();
            return !b.pipe->Failed();
        }
        const ContextKeys& keys = b.KeysOf(number);
        uint64_t handle;
        auto view = [](const wxString& t) { return std::wstring_view(t.wc_str(), t.length()); };
        if (b.index) {
            const wxString* fields[1] = {&ring.SlotReference(slot)};
            handle = records.Append(fields, 1);
        } else if (b.kwic) {
            CutKwicCitation(n, slot, keys, method, b.cut,
                            b.order != 0 ? &citationOrderKeys : nullptr);
            const std::wstring_view fields[3] = {view(*b.cut.reference), b.cut.left, b.cut.right};
            handle = records.Append(fields, 3);
        } else {
            const wxString* reference = nullptr;
            CutLineCitation(slot, keys, method, reference, b.line);
            const std::wstring_view fields[2] = {view(*reference), b.line};
            handle = records.Append(fields, 2);
            // The read-back's duplicates told here, as the records hold
            // the fields (UTF-8).
            const wxString line(b.line.data(), b.line.size());
            const wxScopedCharBuffer ref = reference->utf8_str();
            const wxScopedCharBuffer text = line.utf8_str();
            b.repeats.push_back(b.RepeatsLastCited(number, std::string_view(ref.data(), ref.length()),
                                                   std::string_view(text.data(), text.length()),
                                                   ring.SlotLineNumber(slot)));
        }
        citationHeadwords.push_back(number);
        citationOffsets.push_back(static_cast<int64_t>(handle));
        return !records.Failed();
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
    // The window of a word-number key, "-L:+R" (or "0:+R", "-L:0", "0:0"):
    // word positions relative to the first word, which is not part of it.
    WordNumberWindow window;
    if (b.kind == 8 && (hw.size() < 3 || !window.Parse(hw[1], step.reach)))
        window = WordNumberWindow();
    const RingReader slots(ring);
    // The key lists look at each word alone: their pickers owe the ring
    // their pulls, paid before a citation reads its contexts and when the
    // scan ends, so the ring is then as if each symbol had been pulled.
    const bool owing = b.kind == 1 || b.kind == 2;
    const LookupTableIndex& lookup = lookupIndex;
    const uint64_t* const exactFirst =
        method == 3 && lookup.exactValid && lookup.exactCount == lookupKeys.size()
            ? lookup.exactFirst
            : nullptr;
    struct PaysOnReturn {
        ConcordanceScan& ring;
        ~PaysOnReturn() { ring.PayPulls(); }
    } pays{ring};
    for (;;) {
        if (stopRequested)
            return ConcordanceScanEnd::Stopped;
        if (slots.Code(p) == CODE_ACTUAL_EOF)
            ShowConcordanceProgress(b, p);
        if (owing)
            ring.IgnoreSeparatorsOwing(p);
        else
            ring.IgnoreSeparators(p);
        if (slots.Code(p) == CODE_FINAL_EOF)
            return ConcordanceScanEnd::Complete;
        // Words that no key begins as they do, passed in bulk where the ring
        // knows them; the scan goes on from what follows.
        if (owing && exactFirst && ring.PassDroppedWordsOwing(p, exactFirst))
            continue;
        const int64_t start = p;
        bool ok = true;
        if (owing) {
            // The key lists look the word up as the picker left it; for
            // equality the picker drops a word no key begins as it does.
            bool passed = true;
            const std::wstring_view picked = ring.PickoutKeyCandidateOwing(p, exactFirst, passed);
            int value = -1;
            if (passed && LookupTable(picked, method, &value)) {
                ring.PayPulls();
                ok = cite(b.kind == 1 ? value : -1, start, word);
            }
            if (!ok)
                return ConcordanceScanEnd::Failed;
            ShowConcordanceProgress(b, p);
            if (stopRequested)
                return ConcordanceScanEnd::Stopped;
            continue;
        }
        ring.PickoutWord0(p, word);
        switch (b.kind) {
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
                // One citation of the first word, however many words of the
                // window match.
                if ((b.kind == 6 || k == gap) && Matches(hw[2], ahead, method)) {
                    ok = cite(-1, start, word);
                    break;
                }
            }
            break;
        }
        case 8: {
            if (window.from > window.to)
                break; // not a window
            // The words behind come from what the scan has seen, the words
            // ahead from the ring's lookahead.
            bool near = false;
            if (Matches(hw[0], word, method)) {
                near = window.SecondBehind();
                int64_t q = p;
                for (long k = 1; k <= window.to && !near; ++k) {
                    if (!nextWordAhead(q))
                        break;
                    ring.PickoutWordForward(q, ahead);
                    near = Matches(hw[2], ahead, method);
                }
            }
            if (near)
                ok = cite(-1, start, word);
            window.Saw(window.from < 0 && Matches(hw[2], word, method));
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
    // Duplicates: the KWIC index drops a repeated reference; the line forms
    // drop a repeated reference and line unless Repeated is on; the KWIC
    // concordance keeps every citation.
    const bool dropsDuplicates = b.kwic ? b.index : !repeated;
    // What makes two citations the same: the reference for the KWIC index,
    // the reference and the line for the line forms.
    const bool lineToo = !b.kwic && !b.index;
    CitationStore& store = *b.store;
    CitationRecords& records = store.records;
    const CitationFields fields = b.index  ? CitationFields::Reference
                                  : b.kwic ? CitationFields::ReferenceContexts
                                           : CitationFields::ReferenceLine;

    wxString everyHeadword;
    for (const wxString& h : b.headwords)
        everyHeadword << h << ' ';

    std::string lastRef, lastLine;
    bool haveLast = false;
    auto sameAsLast = [&](uint64_t handle) {
        // (The last one is kept only when it changes.)
        const std::string_view ref = records.Field(handle, 0);
        const bool sameRef = haveLast && ref == lastRef;
        if (!sameRef)
            lastRef.assign(ref.data(), ref.size());
        bool same = sameRef;
        if (lineToo) {
            const std::string_view line = records.Field(handle, 1);
            const bool sameLine = line == lastLine;
            same = same && sameLine;
            if (!sameLine)
                lastLine.assign(line.data(), line.size());
        }
        haveLast = true;
        return same;
    };
    // Told as the records were written, when they were cut on the pipe's
    // thread (the same test: a citation of a group repeats the one before).
    const bool told = b.repeats.size() == citationHeadwords.size();
    auto repeatsLast = [&](size_t j) {
        return told ? b.repeats[j] != 0 : sameAsLast(static_cast<uint64_t>(citationOffsets[j]));
    };
    // With the frequencies, which citations of the current group repeat the
    // last: found while they are counted, and not again as they are read.
    std::vector<uint8_t> repeats;
    size_t groupStart = 0;
    bool repeatsKnown = false;

    CitationStore::Group* group = nullptr;
    const size_t n = citationHeadwords.size();
    store.shown.reserve(store.shown.size() + n);
    for (size_t i = 0; i < n; ++i) {
        // (A citation takes a few nanoseconds: the clock is asked after a
        // few hundred.)
        if (i % 256 == 0)
            YieldIfDue();
        if (stopRequested)
            break;
        ++*b.count;
        const int64_t number = citationHeadwords[i];
        const uint64_t handle = static_cast<uint64_t>(citationOffsets[i]);
        if (i == 0 || number != citationHeadwords[i - 1]) {
            int64_t frequency = 0;
            if (occFreq) {
                // The citations the read-back keeps: the same test as below.
                // (The first citation of a group repeats none, also when its
                // reference is empty, as it is with no reference codes.)
                haveLast = false;
                lastRef.clear();
                repeats.clear();
                for (size_t j = i; j < n && citationHeadwords[j] == number; ++j) {
                    ++frequency;
                    if (dropsDuplicates && citRefs) {
                        const bool same = repeatsLast(j);
                        repeats.push_back(same);
                        if (same)
                            --frequency;
                    }
                }
            }
            repeatsKnown = occFreq && dropsDuplicates && citRefs;
            groupStart = i;
            store.groups.emplace_back();
            group = &store.groups.back();
            group->f = frequency;
            group->w = b.kind == 1 && number >= 0 &&
                               number < static_cast<int64_t>(b.headwords.size())
                           ? b.headwords[static_cast<size_t>(number)]
                           : everyHeadword;
            group->fields = fields;
            group->first = store.shown.size();
            haveLast = false;
            lastRef.clear();
        }
        if (!citRefs)
            continue;
        if (dropsDuplicates &&
            (repeatsKnown ? repeats[i - groupStart] != 0 : repeatsLast(i))) {
            --*b.count;
            continue;
        }
        if (records.Failed()) {
            Message(wxString::Format("The context work file %s cannot be read; the "
                                     "concordance is not complete.",
                                     records.Path()));
            --*b.count;
            break;
        }
        store.shown.push_back(handle);
        ++group->count;
    }
    (void)document; // the nodes are made by the caller, from the store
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
    CitationRecords& records = b.store->records;
    if (!records.IsOpen()) {
        // A result of its own keeps its records in a file of its own; a
        // build whose nodes are made at once uses the context work file.
        Tvl5AppCore& app = GetAppCore();
        const bool own = f.CompactResultOf(nullptr) == b.store;
        wxString path;
        if (own) {
            path = app.CreateTempFileWithExtension("5tvl", "dat");
        } else {
            wxString& slot = app.TempSlot(3);
            if (slot.empty())
                slot = app.CreateTempFileWithExtension("3tvl", "htm");
            path = slot;
        }
        if (!records.Open(path, own)) {
            f.Message(MyFrameCore::RecordsFailureMessage(records));
            records.Close();
            return false;
        }
    }
    f.citationOrderKeys.Clear();
    f.positionNumber = 1;
    // The first text starts without the in-text values an earlier scan
    // left (one stopped inside a text, say), as every later text does.
    for (wxString& v : f.referenceValues)
        v = " ";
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

// Unless the contexts are marked, the citations found are cut on a thread
// of their own from copies of their windows, in the order found, while the
// scan goes on: the same records, handles and order keys as cut at once.
void StartCutting(MyFrameCore& f, MyFrameCore::ConcordanceBuild& b)
{
    if (b.index || f.workingOptions.Bold || f.workingOptions.Kdot || !f.concordanceRing)
        return;
    b.pipedReferenceWidth = 0;
    const ConcordanceRing& ring = *f.concordanceRing;
    ContextOrderKeys* orderKeys = b.kwic && b.order != 0 ? &f.citationOrderKeys : nullptr;
    // The cuts of a batch, on one of the pipe's threads: they read the
    // batch, the run's settings and the ring's tables, and write only to
    // the batch (its records encoded, its order keys).
    const bool ordered = orderKeys != nullptr;
    const bool kwic = b.kwic;
    auto cut = [&f, &ring, ordered, kwic](CitationWindows& windows) {
        CitationWindows::Cuts& out = windows.cuts;
        // Every reference of the batch is measured once.
        for (size_t k = 0; k < windows.ReferenceCount(); ++k) {
            int32_t valueLength = 0, items = 0;
            ring.LengthOfReferences(wxString(windows.references[k]), valueLength, items);
            out.referenceWidth = std::max(out.referenceWidth, valueLength + items);
        }
        MyFrameCore::KwicCut cut;
        std::wstring line;
        out.places.reserve(windows.items.size());
        for (size_t i = 0; i < windows.items.size(); ++i) {
            const CitationWindows::Item& item = windows.items[i];
            const std::wstring_view ref = windows.ReferenceOf(item);
            out.places.push_back(out.records.size());
            if (kwic) {
                f.CutCopiedKwic(windows, i, cut, ordered ? &out.orderKeys : nullptr);
                const std::wstring_view fields[3] = {ref, cut.left, cut.right};
                CitationRecords::EncodeRecord(out.records, fields, 3);
            } else {
                // (Citations of one line share its slots: it is escaped
                // once.)
                if (i == 0 || item.first != windows.items[i - 1].first ||
                    item.end != windows.items[i - 1].end) {
                    line.clear();
                    windows.AppendEscaped(item.first, item.end, line);
                }
                const std::wstring_view fields[2] = {ref, line};
                CitationRecords::EncodeRecord(out.records, fields, 2);
            }
        }
        return true;
    };
    // Then, batch after batch in order: the records written, the citations
    // and their keys entered.
    auto work = [&f, &b, orderKeys](CitationWindows& windows) {
        CitationRecords& records = b.store->records;
        const CitationWindows::Cuts& out = windows.cuts;
        b.pipedReferenceWidth = std::max(b.pipedReferenceWidth, out.referenceWidth);
        const uint64_t first = records.AppendEncoded(out.records);
        for (size_t i = 0; i < windows.items.size(); ++i) {
            const CitationWindows::Item& item = windows.items[i];
            if (!b.kwic) {
                // The read-back's duplicates told here (the records hold
                // the reference and line as they stand).
                const char* const record = out.records.data() + out.places[i];
                const std::string_view ref = CitationRecords::EncodedField(record, 0);
                const std::string_view line = CitationRecords::EncodedField(record, 1);
                b.repeats.push_back(b.RepeatsLastCited(item.number, ref, line, item.line));
            }
            f.citationHeadwords.push_back(item.number);
            f.citationOffsets.push_back(static_cast<int64_t>(first + out.places[i]));
        }
        if (orderKeys)
            orderKeys->Append(out.orderKeys);
        return !records.Failed();
    };
    CitationWindows::Parts parts;
    parts.codes = b.kwic;
    parts.ranksBefore = b.kwic && b.order == 1;
    parts.ranksFrom = b.kwic && b.order == 2;
    b.pipe = std::make_unique<CitationPipe>(work, parts, cut);
}

// Ends the scan: the records written out, failures reported; true when the
// citations are to be read back.
bool FinishScan(MyFrameCore& f, MyFrameCore::ConcordanceBuild& b,
                MyFrameCore::ConcordanceScanEnd end)
{
    CitationRecords& records = b.store->records;
    const bool written = records.Flush();
    if (end == MyFrameCore::ConcordanceScanEnd::Failed || !written) {
        f.Message(MyFrameCore::RecordsFailureMessage(records));
        return false;
    }
    return end == MyFrameCore::ConcordanceScanEnd::Complete && !f.stopRequested;
}

// Puts the citations in the run's order: by headword, then as they occur
// or by their context, ties in text order.
void SortCitations(MyFrameCore& f, MyFrameCore::ConcordanceBuild& b)
{
    Int64Array& heads = f.citationHeadwords;
    Int64Array& handles = f.citationOffsets;
    const size_t n = heads.size();
    if (n < 2)
        return;
    std::vector<uint32_t> order(n);
    for (size_t k = 0; k < n; ++k)
        order[k] = static_cast<uint32_t>(k);
    if (b.order != 0 && f.citationOrderKeys.Count() == n) {
        ContextOrderKeys::Levels levels;
        levels.group = &f.alphabetRowGroup;
        levels.ranks = !f.currentProject.capitalOptionMerge;
        f.citationOrderKeys.Sort(order, heads, levels);
    } else {
        if (std::is_sorted(heads.begin(), heads.end()))
            return;
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t x, uint32_t y) { return heads[x] < heads[y]; });
    }
    // (Each place read at random: the parts on threads of their own.)
    Int64Array sortedHeads(n), sortedHandles(n);
    tvlsort::ParallelRanges(n, [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            sortedHeads[k] = heads[order[k]];
            sortedHandles[k] = handles[order[k]];
        }
    });
    heads.swap(sortedHeads);
    handles.swap(sortedHandles);
    if (b.repeats.size() == n) {
        std::vector<uint8_t> sortedRepeats(n);
        for (size_t k = 0; k < n; ++k)
            sortedRepeats[k] = b.repeats[order[k]];
        b.repeats.swap(sortedRepeats);
    }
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
    b.order = kwic && !index && f.kwicOrder >= 1 && f.kwicOrder <= 2 ? f.kwicOrder : 0;
    b.skipsRepeats = !kwic && !index && f.workingOptions.CitRefs && !f.workingOptions.Repeated;
    // The compact form of the document, or one for this build alone whose
    // nodes are made at the end.
    std::unique_ptr<CitationStore> local;
    b.store = f.CompactResultOf(document);
    if (!b.store) {
        local = std::make_unique<CitationStore>();
        b.store = local.get();
    }
    bool built = false;
    if (StartBuild(f, b, kind, method, headwords, numbers, exactWords)) {
        StartCutting(f, b);
        MyFrameCore::ConcordanceScanEnd end;
        {
            // The texts' lines are read and scanned ahead meanwhile.
            LinesReadAhead ahead(f);
            end = f.ScanForCitations(b);
        }
        if (b.pipe) {
            if (!b.pipe->Finish() && end != MyFrameCore::ConcordanceScanEnd::Stopped)
                end = MyFrameCore::ConcordanceScanEnd::Failed;
            b.pipe.reset();
            f.maxReferenceWidth = std::max(f.maxReferenceWidth, b.pipedReferenceWidth);
        }
        built = FinishScan(f, b, end);
    }
    if (built) {
        SortCitations(f, b);
        f.citationOrderKeys.Clear();
        f.ReadBackCitations(b, document);
    }
    f.citationOrderKeys.Clear();
    if (local)
        local->AppendAll(document->GetRoot());
    // The lists of this build are done with.
    Int64Array().swap(f.citationHeadwords);
    Int64Array().swap(f.citationOffsets);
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

void MyFrameCore::StartRunCounters()
{
    maxReferenceWidth = 0;
    logicalLineHasWord = true;
    logicalLineNumber = 1;
    lineNumberBase = 0;
}

wxString MyFrameCore::RecordsFailureMessage(const CitationRecords& records)
{
    return wxString::Format("The context work file %s cannot be written; the concordance "
                            "is not complete.",
                            records.Path());
}

// --- the compact result ---------------------------------------------------------

void MyFrameCore::StartCompactResult(wxXmlDocument* document)
{
    resultCitations = std::make_unique<CitationStore>();
    resultCitationsDocument = document;
}

void MyFrameCore::DropCompactResult()
{
    resultCitations.reset();
    resultCitationsDocument = nullptr;
}

CitationStore* MyFrameCore::CompactResultOf(const wxXmlDocument* document)
{
    if (!resultCitations)
        return nullptr;
    if (!document || document == resultCitationsDocument)
        return resultCitations.get();
    return nullptr;
}

wxXmlDocument* MyFrameCore::ResultDocument()
{
    if (resultCitations && resultCitationsDocument == resultDocument && resultDocument &&
        resultDocument->GetRoot())
        resultCitations->AppendAll(resultDocument->GetRoot());
    DropCompactResult();
    return resultDocument;
}
