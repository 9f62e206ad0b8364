// The walk over the processed texts: every symbol of the project's texts,
// as the concordance symbol stream delivers it, read through the symbol
// ring 12502 symbols ahead of the one handed on.
//
// The text view's fillers and the web site's text pages share it. Given a
// ProcessedTextWalk (reference codes, first text, whether to try the
// following texts, a hook once a text is open) it resets the scan state and
// the ring, opens the text, reads ahead through the public ring calls, then
// hands every symbol (ProcessedSymbol: text, code, rank, file, line,
// reference, and the reference in force before it) to the visitor, pulling
// one more and yielding after each, until the visitor returns false or the
// final end comes. The reference before a symbol is that of the slot before
// it, which the ring still holds, or for the first symbol the one the walk
// made at the text's start; from it the visitors tell the values of a line
// that begins with its own end. It is the only text-view code that reads
// the ring's slots.
#include "core/myframecore.h"

ProcessedTextWalkEnd MyFrameCore::WalkProcessedTexts(
    const ProcessedTextWalk& walk, const std::function<bool(const ProcessedSymbol&)>& visit)
{
    const project& pr = currentProject;

    // A clean scan state: the walk depends on nothing an earlier scan left.
    logicalLineHasWord = true;
    logicalLineNumber = 1;
    inComment = false;
    lineCount = 0;
    for (wxString& v : referenceValues)
        v = " ";
    positionNumber = 1;
    currentReferences.clear();
    symbolCode = 0;
    symbolText.clear();
    symbolRank = 0;
    symbolFileIndex = 0;
    lineNumberBase = symbolLine;
    symbolReference.clear();
    scannedSymbolText.clear();
    ClearSymbolRing();

    referencePattern = walk.referenceCodes;
    referencePatternLength = static_cast<int64_t>(referencePattern.length());
    const long width = pr.refMaxLength[static_cast<unsigned char>('L')];
    lineNumberFormat = workingOptions.LeadingZero ? wxString::Format("%%0%ldld", width)
                                                  : wxString::Format("%%%ldld", width);

    const int64_t texts = std::min<int64_t>(pr.urlCount, static_cast<int64_t>(pr.urlList.size()));
    if (walk.firstText < 0 || walk.firstText >= texts) {
        // A project without texts shows nothing and says nothing.
        if (texts > 0 && walk.tryFollowingTexts)
            Message("no more files to process");
        return ProcessedTextWalkEnd::NoText;
    }
    for (fileIndex = walk.firstText;; ++fileIndex) {
        const wxString location = ResolveTextLocation(pr.urlList[fileIndex]);
        const wxString encoding = static_cast<size_t>(fileIndex) < pr.urlEncodings.size()
                                      ? pr.urlEncodings[fileIndex]
                                      : wxString();
        if (!scanner.KPMopen(location, fileIndex, encoding))
            break;
        if (!walk.tryFollowingTexts)
            return ProcessedTextWalkEnd::NoText;
        Message(location + " cannot be opened, trying the next file");
        if (fileIndex + 1 >= texts) {
            Message("no more files to process");
            return ProcessedTextWalkEnd::NoText;
        }
    }
    currentReferences.clear();
    scannedSymbolText.clear();
    symbolCode = 1;
    if (walk.onOpened)
        walk.onOpened(fileIndex);

    LoadScannerProgram();
    inComment = false;
    // The first reference names the text that opened (not always the first
    // one asked for).
    symbolFileIndex = fileIndex;
    symbolLine = 0;
    scanner.KPMlinein();
    lineCount = 0;
    lineNumberBase = -1;
    symbolLine = -1;
    KPMscan();
    MakeReference(1, currentReferences, symbolReference, referenceMatchesFilter, symbolLine,
                  symbolFileIndex);
    const wxString startReference = symbolReference;
    FillSymbolRingAhead();

    SymbolRing& r = symbolRing;
    int64_t p = symbolRingCursors[0];
    // The yield looks at the clock; every symbol would make that a fifth of
    // the walk, and a few hundred symbols take well under a millisecond.
    uint32_t sinceYield = 0;
    // The slot before the one handed on (its reference is the one in force
    // before it), none before the first.
    int64_t previous = -1;
    for (;;) {
        const size_t s = static_cast<size_t>(p);
        if (r.code[s] == CODE_FINAL_EOF)
            return ProcessedTextWalkEnd::FinalEnd;
        const ProcessedSymbol symbol{r.Text(p),   r.code[s],         r.rank[s],
                                     r.File(p),   r.Line(p),         r.Reference(p),
                                     previous < 0 ? startReference : r.Reference(previous)};
        if (!visit(symbol))
            return ProcessedTextWalkEnd::Stopped;
        previous = p;
        PullSymbol(p);
        if (++sinceYield == 256) {
            sinceYield = 0;
            YieldIfDue();
        }
    }
}
