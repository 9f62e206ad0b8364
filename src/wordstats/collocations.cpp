// Collocations in two phases. Phase 1 reads every text once and writes the
// collocation position file: one 12-byte record per running word of the
// vocabulary (word index, next and previous occurrence of the same word).
// Phase 2 follows each node word's chain of occurrences and counts the words
// within the window around every occurrence. The pairs then become the
// `KwicCollocationsCondensed` document. The file is kept until the texts or
// the vocabulary change, the pairs until the window's span or its nodes (all
// words or the key words) change: a run asking for another span or other
// nodes than the pairs were found for searches again, whoever set them
// (the tab's controls, which also mark the pairs out of date, or a script).
#include "core/myframecore.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>

#include "core/tvl5core.h"

namespace {

// Records per block of the buffered reads and writes (1.5 MB).
constexpr int64_t kBlockRecords = 131072;
constexpr int64_t kRecordBytes = 12;

std::wstring_view View(const wxString& s) { return std::wstring_view(s.wc_str(), s.length()); }

// Shows the busy cursor for the lifetime of the guard.
struct BusyGuard {
    explicit BusyGuard(EngineHost& h) : host(h) { host.SetBusy(true); }
    ~BusyGuard() { host.SetBusy(false); }
    EngineHost& host;
};

// The counters the word reader raises as it reads; a collocation scan reads
// texts the vocabulary build has counted already and puts them back.
struct ReadCounters {
    explicit ReadCounters(MyFrameCore& f)
        : frame(f), totalLineCount(f.currentProject.totalLineCount),
          totalLine(f.currentProject.totalLine), maxWordWidth(f.currentProject.maxWordWidth),
          lineValue(f.lineReferenceValue), maxLineValue(f.maxLineReferenceValue)
    {
    }
    ~ReadCounters()
    {
        frame.currentProject.totalLineCount = totalLineCount;
        frame.currentProject.totalLine = totalLine;
        frame.currentProject.maxWordWidth = maxWordWidth;
        frame.lineReferenceValue = lineValue;
        frame.maxLineReferenceValue = maxLineValue;
    }
    MyFrameCore& frame;
    int64_t totalLineCount, totalLine, maxWordWidth;
    int32_t lineValue, maxLineValue;
};

// The record layout: three 32-bit integers in the host's byte order.
struct Record {
    int32_t word, next, previous;
};
static_assert(sizeof(Record) == kRecordBytes, "a position record is 12 bytes");

wxString WriteFailure(const wxString& path)
{
    return wxString::Format(_("The collocation position file %s cannot be written."), path);
}

wxString ReadFailure(const wxString& path)
{
    return wxString::Format(_("The collocation position file %s cannot be read."), path);
}

// Vocabulary positions of the word indices (the values of
// project.vocabularyIndex): the arrays may have been reordered since the
// indices were given out.
std::vector<int32_t> VocabularyPositions(const project& p)
{
    const size_t n = p.vocabularyWords.size();
    std::vector<int32_t> at(n, -1);
    const bool indexed = p.vocabularyIndex.size() == n;
    for (size_t i = 0; i < n; ++i) {
        const int64_t id = indexed ? p.vocabularyIndex[i] : static_cast<int64_t>(i);
        if (id >= 0 && static_cast<size_t>(id) < n)
            at[static_cast<size_t>(id)] = static_cast<int32_t>(i);
    }
    return at;
}

// A typed word in the form the builder reads words from the texts: with the
// Exact box off its letters take their alphabet form, as a typed
// concordance key's do. The scanner program must be loaded.
wxString AsRead(MyFrameCore& f, const wxString& typed)
{
    f.scanner.KPMstringin(typed);
    codetype = 0;
    wxString word;
    int64_t code = 0;
    // Every call reads at least one symbol, so the input bounds the loop.
    for (size_t guard = typed.length() + 2; guard > 0; --guard) {
        f.GetWordA(word, code);
        if (!word.empty() && IsWordCode(code))
            return word;
        if (codetype == CODE_ACTUAL_EOL || code == CODE_ACTUAL_EOL || code == CODE_FINAL_EOF)
            break;
    }
    return typed;
}

} // namespace

// --- phase 1: the position file -----------------------------------------------

void MyFrameCore::MakeCollocationsFile(project& p, const wxString& path, int64_t& count)
{
    EngineHost& host = Host();
    ResultViewHost& views = ResultViews();
    p.firstOcc.clear();
    p.lastOcc.clear();
    p.prevOcc.clear();
    const int64_t n64 = std::min<int64_t>(p.vocabCount, p.vocabularyWords.size());
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(n64, INT32_MAX));
    if (n < 1) {
        Message(_("'find collocations', needs a vocabulary"));
        return;
    }
    p.firstOcc.assign(static_cast<size_t>(n), -1);
    p.lastOcc.assign(static_cast<size_t>(n), -1);
    p.prevOcc.assign(static_cast<size_t>(n), -1);

    // Read and written: the records are written in one forward pass, and
    // their next fields filled in one backward pass.
    wxFFile file;
    if (!file.Open(path, "w+b")) {
        Message(path + _(" not opened"));
        return;
    }
    count = 0;

    // The vocabulary as an exact lookup: word to word index.
    std::unordered_map<std::wstring_view, int32_t> index;
    index.reserve(static_cast<size_t>(n));
    const bool indexed = p.vocabularyIndex.size() >= static_cast<size_t>(n);
    for (int32_t i = 0; i < n; ++i) {
        const int64_t id = indexed ? p.vocabularyIndex[static_cast<size_t>(i)] : i;
        if (id >= 0 && id < n)
            index.emplace(View(p.vocabularyWords[static_cast<size_t>(i)]),
                          static_cast<int32_t>(id));
    }

    Create_code_tablesKPM(p);
    LoadScannerProgram();
    inComment = false;
    ReadCounters keep(*this);

    const ProgressPanel panel = ProgressPanel::Collocations;
    const int64_t texts = std::min<int64_t>(p.urlCount, static_cast<int64_t>(p.urlList.size()));
    host.SetProgressText(panel, wxString());
    host.SetProgress(panel, 0, TextsProgress::kRange);
    views.EnableStopButton(ResultTab::Collocations, true);
    // The gauge follows the bytes read; the label names the text.
    const TextsProgress readProgress = TextsProgressOf(p, texts);
    int shownHundredths = -1;
    ProgressPace pace;
    auto showProgress = [&](int64_t v, int hundredths) {
        if (!pace.Due(shownHundredths, hundredths))
            return;
        shownHundredths = hundredths;
        host.SetProgressText(panel, wxString::Format("File %d/%d %3.2f%%", static_cast<int>(v + 1),
                                                     static_cast<int>(texts), hundredths / 100.0));
        host.SetProgress(panel, hundredths, TextsProgress::kRange);
    };

    std::vector<Record> block;
    block.reserve(static_cast<size_t>(kBlockRecords));
    bool failed = false, full = false;
    auto flush = [&] {
        if (!block.empty() && !failed &&
            file.Write(block.data(), block.size() * sizeof(Record)) !=
                block.size() * sizeof(Record))
            failed = true;
        block.clear();
    };

    wxString word, key;
    int64_t code = 0;
    for (int64_t v = 0; v < texts && !failed && !full; ++v) {
        YieldIfDue();
        shownHundredths = -1;
        showProgress(v, readProgress.Hundredths(v, 0));
        host.YieldToUser();
        if (stopRequested)
            break;
        const wxString location = ResolveTextLocation(p.urlList[v]);
        const wxString encoding = v < static_cast<int64_t>(p.urlEncodings.size())
                                      ? p.urlEncodings[v]
                                      : wxString("UTF8");
        if (scanner.KPMopen(location, v, encoding)) {
            Message(location + " cannot be opened, trying the next file");
            continue;
        }
        scannedSymbolText = " ";
        wordLookaheadText = " ";
        codetype = CODE_SPACE;
        ReadCountedLine();
        uint32_t words = 0;
        do {
            YieldIfDue();
            if (stopRequested)
                break;
            if ((++words & 1023) == 0)
                showProgress(v, readProgress.AtMark(v, scanner.ReadMark(), shownHundredths));
            tvlGetWord(word, code, key, false);
            if (!IsWordCode(code) || word.empty())
                continue;
            auto it = index.find(View(word));
            if (it == index.end())
                continue;
            if (count >= INT32_MAX) {
                full = true;
                break;
            }
            const int32_t w = it->second;
            const int32_t at = static_cast<int32_t>(count);
            const size_t k = static_cast<size_t>(w);
            if (p.firstOcc[k] < 0) {
                p.firstOcc[k] = p.lastOcc[k] = p.prevOcc[k] = at;
            } else {
                p.prevOcc[k] = p.lastOcc[k];
                p.lastOcc[k] = at;
            }
            // The next field is filled in by the backward pass.
            block.push_back(Record{w, at, static_cast<int32_t>(p.prevOcc[k])});
            ++count;
            if (static_cast<int64_t>(block.size()) == kBlockRecords)
                flush();
        } while (code != CODE_ACTUAL_EOF && code != CODE_FINAL_EOF && !failed);
        scanner.CloseInput();
    }
    flush();
    if (full)
        Message(wxString::Format(_("The texts hold more than %d running words; collocations "
                                   "are found among the first %d."),
                                 INT32_MAX, INT32_MAX));

    // Backward pass: each record's next field is the occurrence after it,
    // or the record itself at the end of its chain. Not needed when the run
    // was stopped: the file is then removed.
    if (!failed && !stopRequested && count > 0) {
        std::vector<int32_t> after(static_cast<size_t>(n), -1);
        block.resize(static_cast<size_t>(std::min(count, kBlockRecords)));
        for (int64_t end = count; end > 0 && !failed;) {
            const int64_t start = std::max<int64_t>(0, end - kBlockRecords);
            const size_t records = static_cast<size_t>(end - start);
            const size_t bytes = records * sizeof(Record);
            if (!file.Seek(start * kRecordBytes) || file.Read(block.data(), bytes) != bytes) {
                failed = true;
                break;
            }
            for (size_t r = records; r-- > 0;) {
                Record& rec = block[r];
                int32_t& next = after[static_cast<size_t>(rec.word)];
                const int32_t at = static_cast<int32_t>(start + static_cast<int64_t>(r));
                rec.next = next >= 0 ? next : at;
                next = at;
            }
            if (!file.Seek(start * kRecordBytes) || file.Write(block.data(), bytes) != bytes)
                failed = true;
            end = start;
            YieldIfDue();
        }
    }
    if (!file.Close())
        failed = true;
    if (failed) {
        // Nothing half-written is kept: the file goes, and no position is
        // left for the search to follow.
        wxRemoveFile(path);
        count = 0;
        std::fill(p.firstOcc.begin(), p.firstOcc.end(), -1);
        std::fill(p.lastOcc.begin(), p.lastOcc.end(), -1);
        std::fill(p.prevOcc.begin(), p.prevOcc.end(), -1);
        Message(WriteFailure(path));
    }

    host.SetProgressText(panel, wxString());
    host.YieldToUser();
    if (stopRequested)
        views.SetSummary(ResultTab::Collocations, "Stopping...");
}

// --- phase 2: the search -------------------------------------------------------

void MyFrameCore::FindCollocations(project& p, const wxString& path, int64_t positions,
                                   int32_t left, int32_t right, const wxArrayString& nodeWords,
                                   const Int64Array& nodeIndices)
{
    EngineHost& host = Host();
    ResultViewHost& views = ResultViews();
    const ProgressPanel panel = ProgressPanel::Collocations;
    collocationNodes.clear();
    collocationCollocates.clear();
    collocationPairFrequencies.clear();
    host.YieldToUser();
    if (stopRequested)
        return;

    // The two fields the search follows, read in one pass: the word index
    // and the next occurrence of every position. A record that points
    // outside the file or backwards is a damaged file, and nothing is read
    // from it.
    const int32_t vocabulary = static_cast<int32_t>(p.firstOcc.size());
    std::vector<int32_t> words, next;
    if (positions > 0) {
        wxFFile file;
        if (!file.Open(path, "rb")) {
            Message(path + _(" not opened"));
            return;
        }
        // A file that cannot be read whole is of no further use: it goes, so
        // the next run makes it again.
        auto fail = [&] {
            Message(ReadFailure(path));
            file.Close();
            wxRemoveFile(path);
        };
        if (file.Length() < positions * kRecordBytes) {
            fail();
            return;
        }
        words.resize(static_cast<size_t>(positions));
        next.resize(static_cast<size_t>(positions));
        std::vector<Record> block(static_cast<size_t>(std::min(positions, kBlockRecords)));
        for (int64_t start = 0; start < positions; start += kBlockRecords) {
            const size_t records =
                static_cast<size_t>(std::min<int64_t>(kBlockRecords, positions - start));
            const size_t bytes = records * sizeof(Record);
            if (file.Read(block.data(), bytes) != bytes) {
                fail();
                return;
            }
            for (size_t r = 0; r < records; ++r) {
                const Record& rec = block[r];
                const int64_t at = start + static_cast<int64_t>(r);
                if (rec.word < 0 || rec.word >= vocabulary || rec.next < at ||
                    rec.next >= positions) {
                    fail();
                    return;
                }
                words[static_cast<size_t>(at)] = rec.word;
                next[static_cast<size_t>(at)] = rec.next;
            }
        }
    }

    MyElements.clear();
    stopRequested = false;
    views.EnableStopButton(ResultTab::Collocations, true);
    host.YieldToUser();
    host.SetProgressText(panel, wxString());
    const int64_t nodes = std::min<int64_t>(nodeWords.size(), nodeIndices.size());
    host.SetProgress(panel, 0, static_cast<int>(nodes));

    // Per node: one MySet per distinct collocate (the first occurrence met)
    // and its count, found through `slot`, so each window position costs
    // one array access; the list is sorted by word index at the end of the
    // node. The nodes are taken in increasing word index, so that the pairs
    // arrive in the order the final sort keeps among equal frequencies.
    std::vector<int32_t> slot(static_cast<size_t>(std::max(vocabulary, 0)), -1);
    std::vector<int32_t> tally;
    std::vector<int64_t> order(nodeIndices.begin(), nodeIndices.begin() + nodes);
    std::sort(order.begin(), order.end());
    const int64_t span = static_cast<int64_t>(left) + right;
    for (int64_t h = 0; h < nodes; ++h) {
        if (h % 100 == 0) {
            host.YieldToUser();
            const double percent = (h + 1) * 100.0 / nodes;
            host.SetProgressText(
                panel, wxString::Format(stopRequested ? "word %d/%d %3.2f%% stopping..."
                                                      : "word %d/%d %3.2f%%",
                                        static_cast<int>(h + 1), static_cast<int>(nodes),
                                        percent));
            host.SetProgress(panel, static_cast<int>(h + 1), static_cast<int>(nodes));
        }
        YieldIfDue();
        if (stopRequested)
            break;
        const int64_t n = order[static_cast<size_t>(h)];
        if (n < 0 || n >= vocabulary)
            continue;
        int64_t at = p.firstOcc[static_cast<size_t>(n)];
        if (at >= positions)
            continue;
        while (at >= 0 && span >= 0) {
            const int64_t first = std::max<int64_t>(0, at - left);
            const int64_t last = std::min<int64_t>(positions - 1, at + right);
            for (int64_t q = first; q <= last; ++q) {
                if (q == at)
                    continue;
                const int32_t c = words[static_cast<size_t>(q)];
                int32_t& s = slot[static_cast<size_t>(c)];
                if (s >= 0) {
                    ++tally[static_cast<size_t>(s)];
                    continue;
                }
                TempElement.wordIndex = c;
                TempElement.filePos = q * kRecordBytes;
                TempElement.elementNo = static_cast<int64_t>(MyElements.size());
                TempElement.nodePos = at + 1;
                s = static_cast<int32_t>(MyElements.size());
                Add_item(TempElement);
                tally.push_back(1);
            }
            const int64_t following = next[static_cast<size_t>(at)];
            if (following == at)
                break;
            at = following;
        }
        std::sort(MyElements.begin(), MyElements.end(), myfunction);
        for (const MySet& e : MyElements) {
            collocationNodes.push_back(static_cast<int32_t>(n));
            collocationCollocates.push_back(static_cast<int32_t>(e.wordIndex));
            collocationPairFrequencies.push_back(tally[static_cast<size_t>(e.elementNo)]);
            slot[static_cast<size_t>(e.wordIndex)] = -1;
        }
        MyElements.clear();
        tally.clear();
    }
    words = std::vector<int32_t>();
    next = std::vector<int32_t>();
    host.SetProgressText(panel, wxString());
    host.SetProgress(panel, 0, 0);
    shellSortNodes(collocationNodes, collocationCollocates, collocationPairFrequencies);
}

void MyFrameCore::shellSortNodes(std::vector<int32_t>& nodes, std::vector<int32_t>& collocates,
                                 std::vector<int32_t>& pairFrequencies)
{
    // Pair frequency decreasing, then node index increasing; pairs equal in
    // both keep no particular order. An order of the entries is made first
    // (by counting the frequencies when their range allows, which keeps the
    // entries' order within a frequency), then applied to the three arrays.
    const size_t n = std::min({nodes.size(), collocates.size(), pairFrequencies.size()});
    if (n < 2)
        return;
    int32_t low = pairFrequencies[0], high = pairFrequencies[0];
    for (size_t i = 1; i < n; ++i) {
        low = std::min(low, pairFrequencies[i]);
        high = std::max(high, pairFrequencies[i]);
    }
    std::vector<uint32_t> order(n);
    const int64_t range = static_cast<int64_t>(high) - low + 1;
    auto byNode = [&](uint32_t a, uint32_t b) { return nodes[a] < nodes[b]; };
    if (n <= UINT32_MAX && range <= static_cast<int64_t>(n / 2)) {
        // Starts of each frequency, highest first.
        std::vector<uint32_t> start(static_cast<size_t>(range) + 1, 0);
        for (size_t i = 0; i < n; ++i)
            ++start[static_cast<size_t>(high - pairFrequencies[i]) + 1];
        for (size_t f = 1; f < start.size(); ++f)
            start[f] += start[f - 1];
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (size_t i = 0; i < n; ++i)
            order[fill[static_cast<size_t>(high - pairFrequencies[i])]++] =
                static_cast<uint32_t>(i);
        for (size_t f = 0; f + 1 < start.size(); ++f) {
            auto first = order.begin() + start[f], last = order.begin() + start[f + 1];
            if (!std::is_sorted(first, last, byNode))
                std::sort(first, last, byNode);
        }
    } else {
        for (size_t i = 0; i < n; ++i)
            order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return pairFrequencies[a] != pairFrequencies[b]
                       ? pairFrequencies[a] > pairFrequencies[b]
                       : nodes[a] < nodes[b];
        });
    }
    // Entry i takes the entry order[i], one array at a time.
    std::vector<int32_t> moved(n);
    for (std::vector<int32_t>* column : {&nodes, &collocates, &pairFrequencies}) {
        const std::vector<int32_t>& from = *column;
        for (size_t i = 0; i < n; ++i)
            moved[i] = from[order[i]];
        std::copy(moved.begin(), moved.end(), column->begin());
    }
}

// --- the document -----------------------------------------------------------------

void MyFrameCore::ShowCollocates(int32_t lowest)
{
    ResultViewHost& views = ResultViews();
    const ResultTab tab = ResultTab::Collocations;
    const int64_t n = static_cast<int64_t>(std::min(
        {collocationNodes.size(), collocationCollocates.size(), collocationPairFrequencies.size()}));
    delete collocationsDocument;
    collocationsDocument = new wxXmlDocument;
    wxXmlDocument* document = collocationsDocument;
    // Every reader of the document reads its root first, so even the
    // citations style, which lists no pairs, has one.
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "KwicCollocationsCondensed");
    document->SetRoot(root);
    YieldIfDue();
    views.SetSummary(tab, stopRequested
                              ? wxGetTranslation("stopping") + "..."
                              : wxString::Format(_("Selecting results from %ld entries"),
                                                 static_cast<long>(n)));
    Host().YieldToUser();
    if (collocationsStyle != 0)
        return;

    const project& p = currentProject;
    const std::vector<int32_t> at = VocabularyPositions(p);
    auto word = [&](int32_t id) -> wxString {
        if (id < 0 || static_cast<size_t>(id) >= at.size() || at[static_cast<size_t>(id)] < 0)
            return wxString();
        return p.vocabularyWords[static_cast<size_t>(at[static_cast<size_t>(id)])];
    };
    auto frequency = [&](int32_t id) -> wxString {
        if (id < 0 || static_cast<size_t>(id) >= at.size() || at[static_cast<size_t>(id)] < 0)
            return "0";
        const size_t k = static_cast<size_t>(at[static_cast<size_t>(id)]);
        const int64_t f = k < p.vocabularyFreqs.size() ? p.vocabularyFreqs[k] : 0;
        return wxString::Format("%d", static_cast<int>(f));
    };
    auto element = [](wxXmlNode* row, const char* name, const wxString& text) {
        wxXmlNode* e = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        e->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
        row->InsertChild(e, row->GetChildren());
        return e;
    };

    // From the last entry to the first, each row in front of the others: the
    // rows stand in the order of the arrays.
    int64_t results = 0, examined = 0;
    for (int64_t i = n - 1; i >= 0; --i) {
        ++examined;
        if (examined % 1000 == 0)
            views.SetSummary(tab, wxString::Format(_("Selecting results from %ld entries :- "
                                                     "%ld/%ld %3.2f%%"),
                                                   static_cast<long>(n), static_cast<long>(examined),
                                                   static_cast<long>(n), examined * 100.0 / n));
        const size_t k = static_cast<size_t>(i);
        const int32_t pf = collocationPairFrequencies[k];
        if (pf >= lowest) {
            wxXmlNode* row = new wxXmlNode(wxXML_ELEMENT_NODE, "row");
            root->InsertChild(row, root->GetChildren());
            const int32_t node = collocationNodes[k], collocate = collocationCollocates[k];
            element(row, "vocabfreqnode", frequency(node));
            element(row, "vocabwordnode", word(node));
            element(row, "vocabfreqcollocate", frequency(collocate));
            element(row, "vocabwordcollocate", word(collocate));
            wxXmlNode* freq = element(row, "pairfreq", wxString());
            ++results;
            YieldIfDue();
            wxString text = wxString::Format("%d", pf);
            if (stopRequested)
                text << wxGetTranslation("stopping") << "...";
            freq->GetChildren()->SetContent(text);
        }
        YieldIfDue();
        if (stopRequested)
            break;
    }

    const wxString advice = wxGetTranslation("Pair Frequency") + "' " + wxGetTranslation("value") +
                            "?";
    if (results > 0) {
        const int count = static_cast<int>(results);
        views.SetSummary(tab, wxGetTranslation("Displaying") + wxString::Format(" %d ", count) +
                                  wxGetTranslation("results") + "...");
        DoCollocationsXmlView(document, "Kwic", 0, 0, wxArrayString(), wxString(), zoomFactor);
        wxString summary = wxString::Format("%d ", count) + wxGetTranslation("results");
        if (results > 500)
            summary << ", " << wxGetTranslation("consider increasing the 'Lowest ") << advice;
        views.SetSummary(tab, summary);
    } else {
        views.SetSummary(tab, stopRequested
                                  ? wxGetTranslation("No Results - Stopped by request")
                                  : wxGetTranslation("No Results - reduce the 'Lowest ") + advice);
    }
}

// --- the run ------------------------------------------------------------------------

void MyFrameCore::RunCollocations(const CollocationsRequest& request)
{
    EngineHost& host = Host();
    ResultViewHost& views = ResultViews();
    const ResultTab tab = ResultTab::Collocations;
    collocationsStyle = request.style;
    views.SetSummary(tab, _("Phase 1 - preparation"));
    host.YieldToUser();

    if (collocationFileName.empty() || !wxFileExists(collocationFileName)) {
        collocationFileName = GetAppCore().CreateTempFile("7tvl");
        if (collocationFileName.empty()) {
            Message(_("No temporary file can be made for the collocation positions."));
            views.SetSummary(tab, wxString());
            return;
        }
        project& p = currentProject;
        host.SetProgress(ProgressPanel::Collocations, 0, static_cast<int>(p.urlCount));
        int64_t count = 0;
        MakeCollocationsFile(p, collocationFileName, count);
        host.SetProgress(ProgressPanel::Collocations, 0, 0);
        host.YieldToUser();
        if (stopRequested) {
            wxRemoveFile(collocationFileName);
            collocationFileName.clear();
            views.SetSummary(tab, _("Stopped by request"));
            return;
        }
        collocationPositionCount = count;
        // New positions: pairs found over older ones no longer hold.
        collocationsOutOfDate = true;
        // Without a vocabulary, or when the file could not be made, there is
        // nothing to keep: the next run tries again (and says why).
        if (p.firstOcc.empty()) {
            wxRemoveFile(collocationFileName);
            collocationFileName.clear();
        }
    }

    views.SetSummary(tab, _("Phase 2 - context"));
    views.EnableRunChoices(tab, false);
    host.YieldToUser();
    const CollocationsRequest& found = collocationsFoundFor;
    if (request.left != found.left || request.right != found.right ||
        request.allWords != found.allWords)
        collocationsOutOfDate = true;
    if (collocationsOutOfDate) {
        project& p = currentProject;
        const bool all = request.allWords;
        FindCollocations(p, collocationFileName, collocationPositionCount, request.left,
                         request.right, all ? p.vocabularyWords : p.keyWords,
                         all ? p.vocabularyIndex : p.keyWordIndex);
        if (stopRequested) {
            views.SetSummary(tab, _("Stopped by request"));
            collocationsOutOfDate = true;
            views.EnableRunChoices(tab, true);
            return;
        }
        // A file the search could not read is gone; the next run makes it
        // and searches again.
        collocationsOutOfDate = !collocationFileName.empty() && !wxFileExists(collocationFileName);
        if (collocationsOutOfDate)
            collocationFileName.clear();
        collocationsFoundFor = request;
    }
    views.EnableRunChoices(tab, true);
    ShowCollocates(request.lowestPairFrequency);
}

void MyFrameCore::ForgetCollocations()
{
    if (!collocationFileName.empty() && wxFileExists(collocationFileName))
        wxRemoveFile(collocationFileName);
    collocationFileName.clear();
    collocationPositionCount = 0;
    collocationsOutOfDate = true;
    collocationNodes.clear();
    collocationCollocates.clear();
    collocationPairFrequencies.clear();
}

// --- citations of word pairs ---------------------------------------------------------

void MyFrameCore::DoOnCollWordnumbers1(wxXmlDocument* document, wxString first, int32_t left,
                                       int32_t right, wxString second, bool show, wxString method)
{
    BusyGuard busy(Host());
    ResultViewHost& views = ResultViews();
    gettheoptions();
    StartRunCounters();
    views.EnableStopButton(ResultTab::Concordance, true);
    stopRequested = false;
    int32_t citations = 0;
    views.SetSummary(ResultTab::Collocations, " ");
    leftContextSize = static_cast<int32_t>(workingOptions.Context / 2);
    rightContextSize = static_cast<int32_t>(workingOptions.Context - leftContextSize);
    matchPartnerLetters = workingOptions.Let && !exactLetters;
    LoadScannerProgram();
    inComment = false;

    wxString window;
    if (left >= 1 && right >= 1)
        window = wxString::Format("-%d:+%d", left, right);
    else if (left == 0 && right >= 1)
        window = wxString::Format("0:+%d", right);
    else if (left >= 1 && right == 0)
        window = wxString::Format("-%d:0", left);
    else
        window = "0:0";
    wxArrayString keys;
    keys.Add(AsRead(*this, first));
    keys.Add(window);
    keys.Add(AsRead(*this, second));
    const Int64Array numbers{0, 1, 2};
    kwicConcordance(document, "wordnumber", method, keys, numbers, false, false, citations, false);
    if (show)
        DoCollocationsXmlView(document, "Kwic", 0, citations, keys, "wordnumber", zoomFactor);
}

void MyFrameCore::DoOnColl(wxString word1, int32_t gap, bool equals, int32_t minimum,
                           wxString word2, bool show, wxTextOutputStream* stream)
{
    BusyGuard busy(Host());
    EngineHost& host = Host();
    ResultViewHost& views = ResultViews();
    const ResultTab tab = ResultTab::Cooccurrence;
    const ProgressPanel panel = ProgressPanel::Cooccurrence;
    const int texts = static_cast<int>(currentProject.urlCount);
    views.EnableStopButton(tab, true);
    host.SetProgressText(panel, wxString());
    host.SetProgress(panel, 0, texts);
    views.EnableRunChoices(tab, false);
    host.YieldToUser();

    delete cooccurrenceDocument;
    cooccurrenceDocument = new wxXmlDocument;
    cooccurrenceDocument->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance"));
    // The builder fills the document it was given, whatever happens to the
    // member during the run's yields.
    wxXmlDocument* document = cooccurrenceDocument;

    gettheoptions();
    StartRunCounters();
    stopRequested = false;
    int32_t citations = 0;
    views.SetSummary(tab, " ");
    host.SetProgress(panel, 0, texts);
    leftContextSize = static_cast<int32_t>(workingOptions.Context / 2);
    rightContextSize = static_cast<int32_t>(workingOptions.Context - leftContextSize);
    const wxString kind = equals ? "collocateequality" : "collocate";
    matchPartnerLetters = workingOptions.Let && !exactLetters;
    LoadScannerProgram();
    inComment = false;

    wxArrayString keys;
    keys.Add(AsRead(*this, word1));
    keys.Add(wxString::Format("%d", gap));
    keys.Add(AsRead(*this, word2));
    const Int64Array numbers{0, 1, 2};
    kwicConcordance(document, kind, "word", keys, numbers, false, false, citations, false);

    bool stopped = false;
    for (int k = 0; k < 2 && !stopped; ++k) {
        host.YieldToUser();
        stopped = stopRequested;
    }
    if (stopped) {
        views.SetSummary(tab, _("Stopped by request"));
    } else {
        host.SetProgress(panel, 0, 0);
        if (show) {
            views.SetSummary(tab, _("Displaying..."));
            DoCooccurrenceXmlView(document, "Kwic", 0, citations, keys, kind, zoomFactor);
        } else if (stream && citations > minimum) {
            DoConcordanceXmlViewSaveHtmlStream(document, "Kwic", GetAppCore().config.OccFreq,
                                               stream, zoomFactor, 0, kind);
        }
    }
    host.SetProgress(panel, 0, 0);
    views.EnableRunChoices(tab, true);
    views.EnableStopButton(tab, false);
}
