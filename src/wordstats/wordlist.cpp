// Word lists: the `wordlist` result document, the vocabulary of the parts
// of the texts that pass the reference filters, and the engine half of the
// Word List command.
#include "core/myframecore.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

#include "output/xmlappend.h"

namespace {

// Shows the busy cursor for the lifetime of the guard.
struct BusyGuard {
    explicit BusyGuard(EngineHost& h) : host(h) { host.SetBusy(true); }
    ~BusyGuard() { host.SetBusy(false); }
    EngineHost& host;
};

// Numbers the entries by their place: 3 gives 0, 1, 2, and 0 an empty array.
Int64Array OrderNumbers(size_t n)
{
    Int64Array v(n);
    std::iota(v.begin(), v.end(), int64_t{0});
    return v;
}

// Compares the wide characters by value, without the locale's collation. A key that is the
// beginning of another comes first.
inline int KeyCompare(const wxString& a, const wxString& b)
{
    return std::wstring_view(a.wc_str(), a.length())
        .compare(std::wstring_view(b.wc_str(), b.length()));
}

} // namespace

// --- the document -------------------------------------------------------------

void MyFrameCore::DoWordList(wxArrayString words, Int64Array counts, Int64Array orderNumbers)
{
    // The three arrays are copies of the caller's, so filling them up and sorting them below
    // leaves the project's own lists in their order.
    const size_t n = words.size();
    // Arrays of a caller that disagree in length: a missing count is 0, a
    // missing order number the entry's place.
    if (counts.size() != n)
        counts.resize(n, 0);
    if (orderNumbers.size() != n) {
        // Only the places added are numbered: two numbers for five entries stay as given, and
        // places 2 to 4 get 2, 3 and 4.
        const size_t had = std::min(orderNumbers.size(), n);
        orderNumbers.resize(n);
        for (size_t i = had; i < n; ++i)
            orderNumbers[i] = static_cast<int64_t>(i);
    }

    // The member owns its document. A pointer to the earlier one dangles from here on, so a view
    // must be given the new one, as BuildWordList does.
    delete wordListDocument;
    wordListDocument = new wxXmlDocument;
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "wordlist");
    wordListDocument->SetRoot(root);

    // Starting from 0 gives an empty list a highest frequency of 0.
    int64_t maxfreq = 0;
    for (int64_t c : counts)
        if (c > maxfreq)
            maxfreq = c;

    XmlAppender top(root);
    top.AppendText("count", wxString::Format("%lld", static_cast<long long>(n)));
    top.AppendText("maxfreq", wxString::Format("%lld", static_cast<long long>(maxfreq)));
    top.AppendText("maxwidth",
                   wxString::Format("%d", static_cast<int>(currentProject.maxWordWidth + 3)));
    // This is the size of the whole vocabulary, whichever list is shown, while `count` above is
    // the length of this list.
    top.AppendText("maxcount", wxString::Format("%lld", static_cast<long long>(
                                                            currentProject.vocabularyWords.size())));
    // An empty list still gets a document with its four header elements. Returning here also keeps
    // the sort from a range that ends at -1.
    if (n == 0)
        return;

    // A sort order outside 0 to 5 counts as 0, so a stored 7 sorts as 0 does.
    const int32_t order = wordListChoices.sortOrder >= 0 && wordListChoices.sortOrder <= 5
                              ? wordListChoices.sortOrder
                              : 0;
    // The sort takes all three arrays, so that a word keeps its count and its order number. The
    // upper bound is the last index, not the length.
    quickSortArray(0, static_cast<int64_t>(n) - 1, words, counts, orderNumbers, order);
    const wxString name(wxS("w")), attribute(wxS("f"));
    for (size_t i = 0; i < n; ++i) {
        // A word counted 12 times becomes an element w whose attribute f is 12 and whose text is
        // the word. The tree owns the nodes once they are attached.
        wxXmlNode* w = new wxXmlNode(wxXML_ELEMENT_NODE, name);
        w->AddAttribute(attribute, wxString(std::to_wstring(counts[i])));
        w->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), words[i]));
        top.Append(w);
    }
}

// --- the filtered vocabulary ----------------------------------------------------

wxString MyFrameCore::VocabularySortKey(const wxString& word)
{
    // The key the vocabulary builder gives the word: group ranks of the
    // letters, of the deferred symbols, rounded ranks and (unless capitals
    // merge) exact ranks, as four levels joined by "00000".
    const bool merge = currentProject.capitalOptionMerge;
    // The word is fed to the same scanner that reads the texts, so vocabConcordance asks for keys
    // only after it has closed the scanner's input.
    scanner.KPMstringin(word);
    wxString text;
    int64_t rank = 0, code = 0;
    // Each call replaces text, rank and code together, so whatever a symbol adds to the levels
    // must be written before the next one is fetched.
    auto next = [&] { scanner.KPMsymbol(text, &rank, &code); };
    next();
    // Symbols that cannot begin a word are passed over. A string without a word gives an empty
    // key, which sorts before all others.
    while (!IsWordCode(code)) {
        if (code == CODE_ACTUAL_EOL || code == CODE_ACTUAL_EOF || code == CODE_FINAL_EOF)
            return wxString();
        next();
    }
    wxString level1, level2, level3, level4;
    // Ranks count rows from ten upwards: rank 34 is row 2, and the result is that row's group
    // times ten. A rank below 10, or one past the table, gives 0.
    auto group10 = [&]() -> int {
        const int64_t row = rank / 10 - 1;
        return row >= 0 && row < static_cast<int64_t>(alphabetRowGroup.size())
                   ? alphabetRowGroup[static_cast<size_t>(row)] * 10
                   : 0;
    };
    // Rank 34 goes into level 3 as 30 and into level 4 as 34, so letters that share a ten differ
    // in level 4 alone. With capitals merged that level stays empty.
    auto addSymbol = [&] {
        level3 << Numbers(static_cast<int>(rank / 10 * 10));
        if (!merge)
            level4 << Numbers(static_cast<int>(rank));
    };
    // A unique symbol is a word by itself: one symbol is taken, nothing after it is read, and
    // level 2 stays empty.
    if (code == CODE_UNIQUE) {
        addSymbol();
        level1 << Numbers(group10());
    } else {
        // Only at the start of a word does CODE_DRIGHT count as a deferred symbol. Met later, it
        // falls to the default case below and ends the word.
        if (code == CODE_DRIGHT)
            code = CODE_DEFERRED;
        for (bool done = false; !done;) {
            switch (code) {
            case CODE_ALPHA:
            case CODE_DEFERRED:
            case CODE_DLEFT:
                addSymbol();
                (code == CODE_ALPHA ? level1 : level2) << Numbers(group10());
                // This symbol belongs to the word and closes it, so its ranks are already added
                // and no further symbol is fetched.
                if (code == CODE_DLEFT)
                    done = true;
                else
                    next();
                break;
            // An ignored symbol leaves no trace in the key but does not end the word.
            case CODE_IGNORE:
                next();
                break;
            // A ligature has no single rank to add. Its fallback string goes unchanged into the
            // levels a letter would fill; the other results of the lookup are not used.
            case CODE_LIGATURE: {
                wxString expansion, capitalCode, smallCode, fallback;
                ligatureLookup(text, expansion, capitalCode, smallCode, fallback);
                level1 << fallback;
                level3 << fallback;
                if (!merge)
                    level4 << fallback;
                next();
                break;
            }
            default:
                done = true;
                break;
            }
        }
    }
    // The separators stand even between empty levels, so a level keeps its place in the key. With
    // capitals merged the key ends in a separator.
    static const wxString separator("00000");
    wxString key;
    // The 15 is for three separators of five characters.
    key.reserve(level1.length() + level2.length() + level3.length() + level4.length() + 15);
    key << level1 << separator << level2 << separator << level3 << separator << level4;
    return key;
}

void MyFrameCore::VocabFiltered(wxArrayString& words, Int64Array& counts,
                                Int64Array& orderNumbers, ProgressPanel panel)
{
    BusyGuard busy(Host());
    logicalLineHasWord = true;
    logicalLineNumber = 1;
    lineNumberBase = 0;
    // vocabConcordance looks at this flag after each word, so a stop left from an earlier command
    // would end the run at its first word.
    stopRequested = false;
    LoadScannerProgram();
    inComment = false;
    vocabConcordance(words, counts, orderNumbers, panel);
}

void MyFrameCore::vocabConcordance(wxArrayString& words, Int64Array& counts,
                                   Int64Array& orderNumbers, ProgressPanel panel)
{
    BusyGuard busy(Host());
    EngineHost& host = Host();
    const project& pr = currentProject;
    filteredVocabularyStopped = false;

    matchPartnerLetters = workingOptions.Let && !exactLetters;
    // Values left by an earlier run must not show up in the first reference made below.
    for (wxString& v : referenceValues)
        v = " ";
    positionNumber = 1;
    lineNumberBase = 0;
    symbolLine = 0;
    symbolText.clear();
    symbolCode = 0;
    symbolRank = 0;
    symbolFileIndex = 0;
    symbolReference.clear();
    ClearSymbolRing();
    LoadScannerProgram();
    inComment = false;
    // The tree must be set up before the loop below inserts into it or searches it.
    treeinitialize();
    referencePattern = referenceCodes;
    referencePatternLength = static_cast<int64_t>(referenceCodes.length());
    const long width = pr.refMaxLength[static_cast<unsigned char>('L')];
    // The format is itself formatted: a width of 5 gives %05ld with leading zeros and %5ld
    // without.
    lineNumberFormat = wxString::Format(workingOptions.LeadingZero ? "%%0%ldld" : "%%%ldld", width);

    // The first text that opens; the symbol stream opens the rest itself.
    const int64_t texts = std::min<int64_t>(pr.urlCount, static_cast<int64_t>(pr.urlList.size()));
    for (fileIndex = 0;; ++fileIndex) {
        // With no text, or none that opens, the caller's arrays stay as they came. BuildWordList
        // hands in empty ones, so its list is then empty.
        if (fileIndex >= texts) {
            Message("no more files to process");
            return;
        }
        const wxString location = ResolveTextLocation(pr.urlList[fileIndex]);
        const wxString encoding = static_cast<size_t>(fileIndex) < pr.urlEncodings.size()
                                      ? pr.urlEncodings[fileIndex]
                                      : wxString("UTF8");
        // KPMopen gives zero for success, so the loop is left with fileIndex at the text that
        // opened.
        if (!scanner.KPMopen(location, fileIndex, encoding))
            break;
        Message(location + " cannot be opened, trying the next file");
    }
    currentReferences.clear();
    scannedSymbolText.clear();
    symbolCode = 0;
    YieldIfDue();
    symbolLine = 0;
    scanner.KPMlinein();
    lineCount = 0;
    lineNumberBase = -1;
    symbolLine = -1;
    KPMscan();
    // The first reference names the text that opened.
    symbolFileIndex = fileIndex;
    MakeReference(1, currentReferences, symbolReference, referenceMatchesFilter, symbolLine,
                  symbolFileIndex);
    // The walk below ends when it meets the write cursor, so the ring has to hold symbols before
    // it begins.
    FillSymbolRingAhead();

    // The label names the word's text; the gauge follows the bytes read,
    // looked at every thousand words or so.
    const TextsProgress readProgress = TextsProgressOf(pr, texts);
    // No text has the index -1, so the first word gets past the test at the top of `progress`.
    int64_t shownText = -1;
    int shownHundredths = -1;
    ProgressPace pace;
    uint32_t wordsSeen = 0;
    auto progress = [&](int64_t text) {
        // The words are counted only while the text stays the same; a new text is looked at
        // immediately, otherwise every 1024th word.
        if (text == shownText && (++wordsSeen & 1023) != 0)
            return;
        const int hundredths = readProgress.AtMark(
            text, scanner.ReadMark(), readProgress.Hundredths(text, KPM::kWholeText));
        if (!pace.Due(text == shownText ? shownHundredths : -1, hundredths))
            return;
        shownText = text;
        shownHundredths = hundredths;
        host.SetProgressText(panel,
                             wxString::Format("File %d/%d  %3.2f%%", static_cast<int>(text + 1),
                                              static_cast<int>(texts), hundredths / 100.0));
        host.SetProgress(panel, hundredths, TextsProgress::kRange);
    };

    Element element;
    int64_t p = symbolRingCursors[0];
    for (;;) {
        bool atEnd = false;
        // Only CODE_FINAL_EOF ends the walk; the end of a single text is skipped like any other
        // symbol outside a word.
        while (!IsWordCode(symbolRing.code[p])) {
            if (symbolRing.code[p] == CODE_FINAL_EOF) {
                atEnd = true;
                break;
            }
            PullSymbol(p);
        }
        // A word reaching the write cursor cannot happen with the ring read
        // ahead; it would end the walk rather than stop it there for ever.
        if (atEnd || p == symbolRingCursors[1])
            break;
        progress(symbolRing.File(p));
        // Nothing else in the loop moves `p` past a word, so this call has to, or the same word
        // would be counted for ever.
        PickoutWordSortkey(p, element.word, element.sortKey);
        if (!element.word.empty()) {
            // The vocabulary's own limit: a new word beyond it is refused.
            if (distinctWords < TVL_VOCABULARY_LIMIT) {
                treeinsert(element, vocabularyRoot);
            } else {
                // At the limit the tree is searched first: a word it holds is still counted, and
                // one it lacks only sets the flag for the message at the end. The words hang from
                // the root's right child, the root itself being none.
                const myNode* n = treesearch(element, vocabularyRoot->right);
                if (n != vocabularySentinel)
                    treeinsert(element, vocabularyRoot);
                else
                    vocabularyTruncated = true;
            }
        }
        YieldIfDue();
        // A stopped run still goes through the steps below and returns the words counted so far;
        // the flag tells the caller that the list is partial.
        if (stopRequested) {
            filteredVocabularyStopped = true;
            break;
        }
    }
    stopRequested = false;
    scanner.CloseInput();
    host.SetProgressText(panel, wxString());
    host.SetProgress(panel, 0, 0);

    // The tree counts by the ring's key; the result is ordered, and words
    // that key alike counted together, by the vocabulary's key, so that an
    // unfiltered run gives the vocabulary itself.
    wxArrayString found;
    Int64Array foundCounts;
    found.reserve(static_cast<size_t>(distinctWords));
    foundCounts.reserve(static_cast<size_t>(distinctWords));
    treevocab(vocabularyRoot->right, found, foundCounts);
    // The words and counts were copied out just above, so the nodes can go.
    treeDelete(vocabularyRoot->right);
    // Each key takes a scan of its word, so it is made once here and not in every comparison of
    // the sort.
    std::vector<wxString> keys(found.size());
    for (size_t i = 0; i < found.size(); ++i)
        keys[i] = VocabularySortKey(found[i]);
    // Places are sorted instead of words, so found, foundCounts and keys stay in step. The stable
    // sort leaves words with equal keys in the tree's order.
    std::vector<size_t> order(found.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return KeyCompare(keys[a], keys[b]) < 0; });

    words.clear();
    counts.clear();
    words.reserve(found.size());
    counts.reserve(found.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        // Equal keys are neighbours after the sort. Two spellings counted 4 and 3 times become one
        // word with 7, under the spelling the tree gave first.
        if (k > 0 && keys[i] == keys[order[k - 1]]) {
            counts.back() += foundCounts[i];
            continue;
        }
        words.Add(found[i]);
        counts.push_back(foundCounts[i]);
    }
    orderNumbers = OrderNumbers(words.size());

    if (vocabularyTruncated)
        Message(wxString::Format("Vocabulary exceeds %ld words - truncated",
                                 static_cast<long>(TVL_VOCABULARY_LIMIT)));
}

// --- the Word List command --------------------------------------------------------

void MyFrameCore::BuildWordList()
{
    BusyGuard busy(Host());
    gettheoptions();
    project& p = currentProject;
    wxArrayString words;
    Int64Array counts, numbers;
    // The lists taken from the project do not pass through vocabConcordance, so a stop flag from
    // an earlier filtered run is cleared here.
    filteredVocabularyStopped = false;
    // A reference filter goes before both choices, as the stored lists count the texts without it.
    // With no filter and neither choice the arrays stay empty and the document has only its
    // header.
    if (filterReferencesOn) {
        VocabFiltered(words, counts, numbers, ProgressPanel::WordList);
    } else if (wordListChoices.allWords) {
        words = p.vocabularyWords;
        counts = p.vocabularyFreqs;
        numbers = p.vocabularyIndex;
    } else if (wordListChoices.keyWords) {
        words = p.keyWords;
        counts = p.keyFreqs;
        numbers = p.keyWordIndex;
    }
    if (wordListChoices.invert) {
        wxArrayString inverted;
        Int64Array invertedCounts;
        MakeInvertedArray(words, counts, inverted, invertedCounts);
        words.swap(inverted);
        counts.swap(invertedCounts);
        // The inverted words stand in a new order, so the old numbers no longer fit them.
        numbers = OrderNumbers(words.size());
    }
    DoWordList(words, counts, numbers);
    DoWordListXmlView2(wordListDocument);
}
