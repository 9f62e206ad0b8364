// Choosing key words out of the vocabulary, and key-word list files.
#include "core/myframecore.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <numeric>

#include "core/atomicfile.h"
#include "scanner/textdecoder.h"

namespace {

// Vocabulary positions ordered by their words, for exact lookups of many
// words at once (a list file against the whole vocabulary).
class VocabularyIndex {
public:
    explicit VocabularyIndex(const wxArrayString& words) : m_words(words), m_order(words.size())
    {
        std::iota(m_order.begin(), m_order.end(), int64_t{0});
        // Equal words are ordered by position, so duplicates come out of Find in vocabulary order.
        // For the words b, a, b the order is 1, 0, 2, and looking up b gives 0 and 2.
        std::sort(m_order.begin(), m_order.end(), [&](int64_t a, int64_t b) {
            const int c = m_words[a].compare(m_words[b]);
            return c < 0 || (c == 0 && a < b);
        });
    }
    // Appends every position whose word equals `word` exactly.
    void Find(const wxString& word, std::vector<int64_t>& out) const
    {
        // The search is only valid because it compares words the same way as the sort above.
        auto lo = std::lower_bound(m_order.begin(), m_order.end(), word,
                                   [&](int64_t p, const wxString& w) { return m_words[p].compare(w) < 0; });
        for (; lo != m_order.end() && m_words[*lo] == word; ++lo)
            out.push_back(*lo);
    }

private:
    // A reference, not a copy: the vocabulary must outlive the index and stay unchanged while it
    // is used.
    const wxArrayString& m_words;
    std::vector<int64_t> m_order;
};

// The comparisons are strict: with n at 10, a frequency of 10 passes only the Equal test.
bool Qualifies(KeyWordTest test, int64_t frequency, int64_t length, int64_t n)
{
    switch (test) {
    case KeyWordTest::FrequencyAbove: return frequency > n;
    case KeyWordTest::FrequencyBelow: return frequency < n;
    case KeyWordTest::FrequencyEqual: return frequency == n;
    case KeyWordTest::LengthAbove: return length > n;
    case KeyWordTest::LengthBelow: return length < n;
    case KeyWordTest::LengthEqual: return length == n;
    }
    return false;
}

} // namespace

// Bit 0 of a flag is the committed state and bit 1 the choice being edited. Turning 1 into 3
// starts the edit with the committed words chosen.
void MyFrameCore::BeginKeyWordChoice()
{
    for (int64_t& f : currentProject.keyFlags) {
        if (f == 1)
            f = 3;
    }
}

// Keeps only the committed bit: 3 goes back to 1, and a newly chosen 2 to 0.
void MyFrameCore::CancelKeyWordChoice()
{
    for (int64_t& f : currentProject.keyFlags)
        f &= 1;
}

// Emptying the choice is the same operation as cancelling it, since the committed bits stay; a
// later cancel can still bring the old selection back.
void MyFrameCore::ClearKeyWordChoice()
{
    CancelKeyWordChoice();
}

// Touches only the choice bit: choosing turns 0 into 2 and 1 into 3, unchoosing turns them back. A
// position past the flags is ignored.
void MyFrameCore::ChooseKeyWord(size_t i, bool choose)
{
    if (i >= currentProject.keyFlags.size())
        return;
    if (choose)
        currentProject.keyFlags[i] |= 2;
    else
        currentProject.keyFlags[i] &= 1;
}

// Reads blanks, an optional sign and digits, and ignores what follows: " -12abc" gives -12.
// Without a digit it returns false and leaves n untouched.
bool MyFrameCore::LeadingInteger(const wxString& text, int64_t& n)
{
    size_t i = 0;
    const size_t len = text.length();
    while (i < len && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < len && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t digits = i;
    // Digits beyond the 64-bit range saturate rather than overflow.
    uint64_t value = 0;
    const uint64_t limit = static_cast<uint64_t>(INT64_MAX);
    while (i < len && text[i] >= '0' && text[i] <= '9') {
        const unsigned d = static_cast<unsigned>(text[i] - '0');
        // Tests before multiplying, so the product cannot overflow. After 922337203685477580 a 7
        // gives exactly INT64_MAX, while an 8 is over the bound and saturates; further digits stay
        // at the limit.
        value = value > (limit - d) / 10 ? limit : value * 10 + d;
        ++i;
    }
    if (i == digits)
        return false;
    // The value is at most INT64_MAX, so negating it cannot overflow.
    n = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return true;
}

bool MyFrameCore::ChooseKeyWordsByNumber(KeyWordTest test, const wxString& box, bool add)
{
    int64_t n = 0;
    if (!LeadingInteger(box, n))
        return false;
    const project& p = currentProject;
    // The shorter array sets the bound, so neither is read past its end.
    const size_t count = std::min(p.keyFlags.size(), p.vocabularyWords.size());
    for (size_t i = 0; i < count; ++i) {
        const int64_t freq = i < p.vocabularyFreqs.size() ? p.vocabularyFreqs[i] : 0;
        // Words that fail the test keep their state, so successive commands build on one another.
        if (Qualifies(test, freq, static_cast<int64_t>(p.vocabularyWords[i].length()), n))
            ChooseKeyWord(i, add);
    }
    return true;
}

bool MyFrameCore::ChooseKeyWordsByPattern(const wxString& pattern, int32_t type, bool add)
{
    // An empty pattern is refused; otherwise the result is true even if no word matched.
    if (pattern.empty())
        return false;
    const project& p = currentProject;
    const size_t count = std::min(p.keyFlags.size(), p.vocabularyWords.size());
    for (size_t i = 0; i < count; ++i) {
        if (Matches(pattern, p.vocabularyWords[i], type))
            ChooseKeyWord(i, add);
    }
    return true;
}

int64_t MyFrameCore::ChosenKeyWordCount() const
{
    int64_t n = 0;
    for (int64_t f : currentProject.keyFlags) {
        if (f == 2 || f == 3)
            ++n;
    }
    return n;
}

// Takes any flag above 0, so it expects committed flags of 0 and 1. The three key-word arrays run
// in parallel, with keyWordIndex holding each word's vocabulary position.
wxString MyFrameCore::RebuildKeyWords(KeyWordColour& colour)
{
    project& p = currentProject;
    p.keyWords.clear();
    p.keyFreqs.clear();
    p.keyWordIndex.clear();
    const size_t count = std::min(p.keyFlags.size(), p.vocabularyWords.size());
    for (size_t i = 0; i < count; ++i) {
        if (p.keyFlags[i] > 0) {
            p.keyWords.Add(p.vocabularyWords[i]);
            p.keyFreqs.push_back(i < p.vocabularyFreqs.size() ? p.vocabularyFreqs[i] : 0);
            p.keyWordIndex.push_back(static_cast<int64_t>(i));
        }
    }
    const long k = static_cast<long>(p.keyWords.size());
    const long n = static_cast<long>(p.vocabularyWords.size());
    // Handled first so that an empty vocabulary, where k and n are both 0, is not reported as a
    // full selection.
    if (k == 0) {
        colour = KeyWordColour::Keep;
        return _("No words selected");
    }
    wxString summary;
    if (k == n) {
        colour = KeyWordColour::Own;
        summary.Printf(_("%ld words: "), n);
    } else {
        colour = KeyWordColour::Red;
        summary.Printf(_("%ld/%ld words: "), k, n);
    }
    // At most three words are shown, each followed by a comma: 5 of 200 gives "5/200 words:
    // a,b,c,".
    for (long j = 0; j < std::min(k, 3L); ++j)
        summary << p.keyWords[j] << ",";
    return summary;
}

wxString MyFrameCore::CommitKeyWordChoice(KeyWordColour& colour)
{
    // The choice bit moves into the committed place: 2 and 3 become 1, while 0 and 1 become 0.
    for (int64_t& f : currentProject.keyFlags)
        f >>= 1;
    return RebuildKeyWords(colour);
}

bool MyFrameCore::ExportKeyWordList(const wxString& path)
{
    // A failure is said to the user (the window, or a script's log), once.
    AtomicTextFile out(path);
    if (!out.IsOk()) {
        Message(out.Error());
        return false;
    }
    const project& p = currentProject;
    const size_t count = std::min(p.keyFlags.size(), p.vocabularyWords.size());
    for (size_t i = 0; i < count; ++i) {
        // Writes the choice being edited, not the committed selection; with plain flags of 0 and 1
        // the file gets no words.
        if (p.keyFlags[i] == 2 || p.keyFlags[i] == 3) {
            out.Write(p.vocabularyWords[i]);
            out.Write("\n");
        }
    }
    if (!out.Commit()) {
        Message(out.Error());
        return false;
    }
    return true;
}

// Collects positions in file order, with repeats if the file repeats a word. Callers set or clear
// flags with them, so repeats do no harm.
bool MyFrameCore::ReadKeyWordList(const wxString& path, std::vector<int64_t>& positions)
{
    positions.clear();
    wxFileInputStream in(path);
    if (!wxFileExists(path) || !in.IsOk()) {
        wxLogError(_("Cannot open file '%s'."), path);
        return false;
    }
    // A byte-order mark decides the encoding; without one the text is UTF-8,
    // and bytes that are not UTF-8 are read as Latin-1.
    TextDecoder decoder;
    decoder.Reset(&in, "UTF8");
    const VocabularyIndex index(currentProject.vocabularyWords);
    LoadScannerProgram();
    // Words are read in the vocabulary's own forms: written letters where
    // the project keeps capitals apart, the alphabet's forms where it merges
    // them. The run settings are put back afterwards.
    const bool savedExact = exactLetters, savedPartner = matchPartnerLetters;
    // These are members that outlive this call, so an early return added before they are restored
    // would leave them changed.
    exactLetters = !currentProject.capitalOptionMerge;
    matchPartnerLetters = false;
    wxString line;
    wxArrayString words;
    for (;;) {
        line.clear();
        int32_t c;
        bool ended = false;
        while ((c = decoder.Next()) >= 0 && c != '\n' && c != '\r')
            line << wxUniChar(static_cast<wxUint32>(c));
        // CR LF counts as one line end; otherwise the LF would look like an empty line and stop
        // the reading.
        if (c == '\r' && decoder.Peek() == '\n')
            decoder.Next();
        // Only noted here, so that a last line without a line end is still looked up before the
        // loop stops.
        if (c < 0)
            ended = true;
        // Reading stops at the first empty line (a line of blanks is not
        // empty) and at the end of the file.
        if (line.empty())
            break;
        GetLineOfWords(line, words, false);
        // A line may hold several words; those not in the vocabulary add nothing.
        for (const wxString& w : words)
            index.Find(w, positions);
        if (ended)
            break;
    }
    exactLetters = savedExact;
    matchPartnerLetters = savedPartner;
    return true;
}

bool MyFrameCore::ImportKeyWordList(const wxString& path, KeyWordImport how)
{
    std::vector<int64_t> positions;
    if (!ReadKeyWordList(path, positions))
        return false;
    // Clearing waits until the file has been read, so a file that cannot be opened leaves the
    // choice as it was.
    if (how == KeyWordImport::Replace)
        ClearKeyWordChoice();
    for (int64_t i : positions)
        ChooseKeyWord(static_cast<size_t>(i), how != KeyWordImport::Remove);
    return true;
}

bool MyFrameCore::ApplyStopList(const wxString& path, wxString& summary, KeyWordColour& colour)
{
    std::vector<int64_t> positions;
    if (!ReadKeyWordList(path, positions))
        return false;
    for (int64_t i : positions) {
        // Writes 0 straight into the committed state, without a choice to commit, so the key-word
        // arrays are rebuilt at once.
        if (static_cast<size_t>(i) < currentProject.keyFlags.size())
            currentProject.keyFlags[i] = 0;
    }
    summary = RebuildKeyWords(colour);
    return true;
}
