// The vocabulary builder: every text of a project read word by word into
// its vocabulary, with counts, line numbers, reference widths, symbol
// tables and letter maps.
//
// The tree (src/concordance/vocabularytree.cpp) counts a word seen before
// through an index of the nodes by key (VocabularyKeyIndex). While the texts
// are read a new word is only made a node and entered in the index
// (vocabularyLinkLater); once all are read the new nodes are sorted by key
// and taken into the lists in that order, without a walk down the tree for
// each. Keys are held and compared packed (PackedSortKey: two or three bytes
// a number, ordered byte by byte as the digit strings are).
// The reader (tvlGetWordPacked, src/scanner/wordreader.cpp) makes that form
// straight from the key's numbers and takes runs of letters and blanks from
// the scanner's per-character table (KPM::TakeRememberedRun), so the digit
// string is made only for the readers that ask for it (tvlGetWord). Words
// reach the tree a batch behind the reading, each key's slot and node asked
// for ahead (VocabularyKeyIndex::PrefetchSlot, PrefetchNode), in the order
// read. Before that, a plain word is only read, as its characters, and
// looked up in the cache of such words (vocabularycache.h).
#include "core/myframecore.h"
#include "core/parallelsort.h"
#include "wordstats/vocabularycache.h"

#include <algorithm>

void MyFrameCore::GetVocabulary(project& p, ProgressPanel panel)
{
    EngineHost& host = Host();
    // The window catches up on its drawing at the first yield, after the
    // first milliseconds of reading, not before the first word.
    RestartYieldClock();
    host.SetBusy(true);
    // Positions and pairs of the collocations belong to the old vocabulary.
    ForgetCollocations();
    lineReferenceValue = 0;
    maxLineReferenceValue = 0;
    p.totalLineCount = p.totalLine = p.wordCount = p.vocabCount = p.maxWordWidth = p.maxDigits = 0;

    Create_code_tablesKPM(p);
    LoadScannerProgram();
    inComment = false;
    treeinitialize();
    // New words are linked into the tree in one sort once all are read (a
    // walk down the tree for each costs more than the rest of its reading).
    struct LinkAtEnd {
        MyFrameCore& frame;
        ~LinkAtEnd()
        {
            frame.vocabularyLinkLater = false;
            frame.treeLinkWaiting();
        }
    } linkAtEnd{*this};
    vocabularyLinkLater = true;

    CLetCount = SLetCount = 0;
    ClearLetterStatistics();

    const int64_t texts = std::min<int64_t>(p.urlCount, static_cast<int64_t>(p.urlList.size()));
    host.SetProgress(panel, 0, TextsProgress::kRange);
    // Words go to the tree a batch at a time, in the order read, one batch
    // behind the reading: while a batch is read the index is asked for the
    // slot of each key; once it is full, for the node each of its slots
    // holds, and the batch before is counted, its nodes at hand by then. So
    // the memory reads of many words overlap. Each entry's word and key are
    // read into in place and keep their buffers: a word costs no copies
    // beyond the node the tree makes for a new one. A plain word is only
    // read, and looked up in the cache in its turn (its slot and entry
    // asked for ahead in the same way); its text and key are made, and it
    // goes to the tree, only when the cache does not hold it yet.
    struct Pending {
        wxString word;
        PackedSortKey key;
        uint64_t hash = 0;
        bool isPlain = false;
        PlainWord plain;
    };
    VocabularyWordCache cache;
    static constexpr size_t kBatch = 32;
    std::vector<Pending> batches[2] = {std::vector<Pending>(kBatch), std::vector<Pending>(kBatch)};
    size_t filling = 0, pending = 0, waiting = 0; // waiting: words of the other batch
    for (std::vector<Pending>& batch : batches)
        for (Pending& w : batch)
            w.plain.cache = &cache;
    auto countLetters = [this](const int32_t* chars, uint32_t small, size_t n, int64_t times) {
        CountLetterTimes(chars, small, n, times);
    };
    auto countWaiting = [&] {
        std::vector<Pending>& batch = batches[1 - filling];
        for (size_t i = 0; i < waiting; ++i) {
            Pending& w = batch[i];
            if (w.isPlain) {
                cache.Use(w.plain, countLetters);
                const int32_t entry = cache.Find(w.plain);
                if (entry >= 0) {
                    ++p.wordCount;
                    const bool counted = distinctWords < TVL_VOCABULARY_LIMIT;
                    cache.Count(entry, counted, w.plain.uncounted);
                    if (!counted)
                        vocabularyTruncated = true;
                    continue;
                }
                // (Its letters have their entries: counted here, they
                // change no order.)
                if (w.plain.uncounted)
                    CountPlainLetters(w.plain);
                PlainWordText(w.plain, w.word, w.key);
                if (w.word.empty())
                    continue;
                ++p.wordCount;
                if (distinctWords < TVL_VOCABULARY_LIMIT)
                    cache.Add(w.plain, treeinsertPacked(w.word, w.key, vocabularyRoot));
                else
                    vocabularyTruncated = true;
                continue;
            }
            if (distinctWords < TVL_VOCABULARY_LIMIT)
                treeinsertPacked(w.word, w.key, w.hash, vocabularyRoot);
            else
                vocabularyTruncated = true;
        }
        waiting = 0;
    };
    auto batchFull = [&] {
        for (size_t i = 0; i < pending; ++i) {
            const Pending& w = batches[filling][i];
            if (w.isPlain)
                cache.PrefetchEntry(w.plain.hash);
            else
                vocabularyKeyIndex.PrefetchNode(w.hash);
        }
        countWaiting();
        waiting = pending;
        pending = 0;
        filling = 1 - filling;
    };
    auto countAll = [&] {
        countWaiting();
        batchFull();
        countWaiting();
    };
    int64_t code = 0;
    // The gauge follows the bytes read; the label names the text.
    const TextsProgress progress = TextsProgressOf(p, texts);
    int shownHundredths = -1;
    ProgressPace pace;
    auto showProgress = [&](int64_t t, int hundredths) {
        if (!pace.Due(shownHundredths, hundredths))
            return;
        shownHundredths = hundredths;
        host.SetProgressText(panel, wxString::Format("File %d/%ld  %3.2f%% %s",
                                                     static_cast<int>(t + 1),
                                                     static_cast<long>(p.urlCount),
                                                     hundredths / 100.0, p.urlList[t]));
        host.SetProgress(panel, hundredths, TextsProgress::kRange);
    };
    for (int64_t t = 0; t < texts; ++t) {
        shownHundredths = -1;
        showProgress(t, progress.Hundredths(t, 0));
        YieldIfDue();

        const wxString location = ResolveTextLocation(p.urlList[t]);
        const wxString encoding =
            t < static_cast<int64_t>(p.urlEncodings.size()) ? p.urlEncodings[t] : wxString("UTF8");
        if (scanner.KPMopen(location, t, encoding)) {
            Message(location + " cannot be opened, trying the next file");
            continue;
        }
        strayMarkerReported = false;
        scannedSymbolText = " ";
        wordLookaheadText = " ";
        codetype = CODE_SPACE;
        // The first line counts like every other line of the text.
        ReadCountedLine();
        YieldIfDue();

        int64_t pass = 0;
        do {
            // A word takes some tens of nanoseconds: the yield is asked for
            // on every sixteenth.
            if ((++pass & 15) == 0) {
                YieldIfDue();
                if ((pass & 1023) == 0)
                    showProgress(t, progress.AtMark(t, scanner.ReadMark(), shownHundredths));
            }
            Pending& next = batches[filling][pending];
            if (tvlGetWordPlain(next.word, code, next.key, next.plain)) {
                next.isPlain = true;
                cache.PrefetchSlot(next.plain.hash);
                if (++pending == kBatch)
                    batchFull();
            } else if (IsWordCode(code) && !next.word.empty()) {
                ++p.wordCount;
                next.isPlain = false;
                next.hash = next.key.Hash();
                vocabularyKeyIndex.PrefetchSlot(next.hash);
                if (++pending == kBatch)
                    batchFull();
            }
        } while (code != CODE_ACTUAL_EOF && code != CODE_FINAL_EOF);
        scanner.CloseInput();
        countAll();
    }
    host.SetProgressText(panel, wxString());
    host.SetProgress(panel, 0, 0);

    if (vocabularyTruncated)
        Message(wxString::Format("Vocabulary exceeds %ld words - truncated",
                                 static_cast<long>(TVL_VOCABULARY_LIMIT)));

    p.keyWords.clear();
    p.keyFreqs.clear();
    p.keyWordIndex.clear();
    p.vocabularyWords.clear();
    p.vocabularyFreqs.clear();
    p.vocabularyIndex.clear();
    p.keyFlags.clear();
    p.firstOcc.clear();
    p.lastOcc.clear();
    p.prevOcc.clear();
    p.vocabularyWords.reserve(static_cast<size_t>(distinctWords));
    p.vocabularyFreqs.reserve(static_cast<size_t>(distinctWords));
    cache.Flush(countLetters);
    vocabularyLinkLater = false;
    treeTakeWaiting(p.vocabularyWords, p.vocabularyFreqs);

    const size_t n = p.vocabularyWords.size();
    // The key words start as the vocabulary: a copy of each word, made in
    // parts on threads of their own.
    p.keyWords.SetCount(n);
    tvlsort::ParallelRanges(
        n,
        [&p](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                p.keyWords[i] = p.vocabularyWords[i];
        },
        size_t{1} << 13);
    p.keyFlags.assign(n, 1);
    p.vocabularyIndex.resize(n);
    for (size_t i = 0; i < n; ++i)
        p.vocabularyIndex[i] = static_cast<int64_t>(i);
    p.keyWordIndex = p.vocabularyIndex;
    p.keyFreqs = p.vocabularyFreqs;
    p.vocabCount = static_cast<int64_t>(n);

    if (n == 0) {
        vocabularySummary = "No words selected";
    } else {
        vocabularySummary = wxString::Format(vocabularyTruncated ? ">%d words: " : "%d words: ",
                                             static_cast<int>(n));
        for (size_t i = 0; i < n && i < 3; ++i)
            vocabularySummary << p.keyWords[i] << ",";
    }
    host.ShowVocabularySummary(vocabularySummary);

    p.refsUsed[static_cast<int>('L')] = 1;
    referenceCodes.clear();
    for (int c = 0; c < TVL_REFERENCE_TABLE_SIZE; ++c)
        if (p.refsUsed[c] > 0)
            referenceCodes << static_cast<wxChar>(c);
    p.refMaxLength[static_cast<int>('L')] =
        static_cast<int32_t>(wxString::Format("%d", maxLineReferenceValue).length());
    p.refMaxLength[static_cast<int>('~')] = 2;
    p.refMaxLength[static_cast<int>('#')] = p.refMaxLength[static_cast<int>('L')];
    if (p.maxDigits == 0)
        p.maxDigits =
            static_cast<int64_t>(wxString::Format("%ld", static_cast<long>(p.totalLineCount)).length());
    host.SetBusy(false);
}

int32_t MyFrameCore::symbolCoun(int codePoint) const
{
    if (codePoint < 0 || codePoint >= TVL_CODEPOINT_TABLE_SIZE)
        return 0;
    return static_cast<int32_t>(symbolCounts[codePoint]);
}

unsigned char MyFrameCore::symbolTy(int codePoint) const
{
    if (codePoint < 0 || codePoint >= TVL_CODEPOINT_TABLE_SIZE)
        return 0;
    return symbolTypes[codePoint];
}
