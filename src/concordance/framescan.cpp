// The main window's concordance symbol stream and symbol ring, as the
// concordance builders and the context writers read them.
#include "core/myframecore.h"

// The ring has a fixed size, so a slot index runs from 0 to one below this number. The slot
// accessors below pass the index on as given, and keeping it in range is the caller's task.
int64_t FrameConcordanceScan::SlotCount() const { return MyFrameCore::kSymbolRingSize; }
const wxString& FrameConcordanceScan::SlotText(int64_t x) const
{
    return m_frame->symbolRing.Text(x);
}
size_t FrameConcordanceScan::SlotLength(int64_t x) const { return m_frame->symbolRing.Length(x); }
// Lends raw pointers into the ring's own containers, so a tight loop can index them without a call
// per slot. The caller must not free them or use them once the containers are gone or have moved
// their storage.
bool FrameConcordanceScan::Arrays(SlotArrays& out) const
{
    const MyFrameCore::SymbolRing& r = m_frame->symbolRing;
    out.ch = r.ch.data();
    out.text = r.text.data();
    out.code = r.code.data();
    out.rank = r.rank.data();
    return true;
}
void FrameConcordanceScan::AppendSlotText(int64_t x, wxString& out) const
{
    m_frame->symbolRing.AppendText(x, out);
}
int64_t FrameConcordanceScan::SlotCode(int64_t x) const
{
    return m_frame->symbolRing.code[static_cast<size_t>(x)];
}
int64_t FrameConcordanceScan::SlotRank(int64_t x) const
{
    return m_frame->symbolRing.rank[static_cast<size_t>(x)];
}
int64_t FrameConcordanceScan::SlotFileNumber(int64_t x) const
{
    return m_frame->symbolRing.File(x);
}
int64_t FrameConcordanceScan::SlotLine(int64_t x) const
{
    return m_frame->symbolRing.Line(x);
}
uint64_t FrameConcordanceScan::SlotReferenceStamp(int64_t x) const
{
    return m_frame->symbolRing.ReferenceStamp(x);
}
int64_t FrameConcordanceScan::SlotPosition(int64_t x) const
{
    // The write cursor's slot is the oldest, a whole ring behind it.
    const int64_t count = MyFrameCore::kSymbolRingSize;
    const int64_t w = m_frame->symbolRingCursors[1];
    // Behind is 1 for the slot just before the cursor and a whole ring for the cursor's own slot.
    // With a ring of 10, w at 3 and 25 symbols written, slot 2 is 1 behind and gives position 24,
    // while slot 3 is 10 behind and gives 15.
    const int64_t behind = x < w ? w - x : w - x + count;
    // Made signed before the subtraction because the result can be negative: with 4 written, w at
    // 4 and a ring of 10, slot 5 gives 4 - 9 = -5, which is no position in the stream.
    return static_cast<int64_t>(m_frame->symbolRing.written) - behind;
}
int64_t FrameConcordanceScan::SlotLineNumber(int64_t x) const
{
    return m_frame->symbolRing.LineEnds(x);
}
const wxString& FrameConcordanceScan::SlotReference(int64_t x) const
{
    return m_frame->symbolRing.Reference(x);
}
void FrameConcordanceScan::PickoutWordForward2(int64_t& position, int64_t end, wxString& word,
                                               wxString& written)
{
    m_frame->PickoutWordForward2(position, end, word, written);
}
bool FrameConcordanceScan::MatchPartnerLetters() const { return m_frame->matchPartnerLetters; }
// A row outside the partner table counts as its own partner, so an empty table maps each row to
// itself and a negative row comes back unchanged.
int64_t FrameConcordanceScan::PartnerRow(int64_t row) const
{
    const std::vector<int32_t>& partner = m_frame->alphabetRowPartner;
    return row >= 0 && row < static_cast<int64_t>(partner.size()) ? partner[row] : row;
}
void FrameConcordanceScan::LengthOfReferences(const wxString& reference, int32_t& valueLength,
                                              int32_t& itemCount) const
{
    MyFrameCore::lengthofnewreferences(reference, valueLength, itemCount);
}

void FrameConcordanceScan::Prepare(bool matchPartnerLetters)
{
    MyFrameCore& f = *m_frame;
    f.StopLinePrefetch();
    // Kept in the frame, where MatchPartnerLetters reads it back and MakeKeyFormFilter takes it
    // for its row forms. A filter made before this call would be built with the earlier setting.
    f.matchPartnerLetters = matchPartnerLetters;
    f.symbolLine = 0;
    f.symbolCode = 0;
    f.symbolText.clear();
    f.symbolRank = 0;
    f.symbolFileIndex = 0;
    f.lineNumberBase = 0;
    f.symbolReference.clear();
    f.ClearSymbolRing();
    f.LoadScannerProgram();
    f.inComment = false;
    f.currentReferences.clear();
    f.fileIndex = 0;
}

bool FrameConcordanceScan::OpenText(const wxString& location, int32_t textNumber,
                                    const wxString& encoding)
{
    m_frame->StopLinePrefetch();
    // Set before the open is tried, so it holds this number even when the open fails.
    m_frame->fileIndex = textNumber;
    // KPMopen answers true for failure, hence the negation: true from here means the text is open.
    return !m_frame->scanner.KPMopen(location, textNumber, encoding);
}

uint64_t FrameConcordanceScan::ReadMark() const
{
    return m_frame->scanner.ReadMark();
}

// Comes after Prepare and a successful OpenText: it reads the first line, builds the first
// reference from the state that leaves, and then fills the ring.
void FrameConcordanceScan::StartAndFillAhead()
{
    MyFrameCore& f = *m_frame;
    f.currentReferences.clear();
    f.scannedSymbolText.clear();
    f.symbolCode = 0;
    f.YieldIfDue();
    f.lineCount = 0;
    // Replaces the 0 that Prepare stored here and in symbolLine; both must be set before the first
    // line is read.
    f.lineNumberBase = -1;
    f.symbolLine = -1;
    f.ReadAndScanLine();
    // The first reference names the text actually opened (not always the
    // first of the project).
    f.symbolFileIndex = f.fileIndex;
    f.MakeReference(1, f.currentReferences, f.symbolReference, f.referenceMatchesFilter,
                    f.symbolLine, f.symbolFileIndex);
    // Comes last, so that the reference and file number of the first symbol are already in place
    // when the ring starts to fill.
    f.FillSymbolRingAhead();
}

int64_t FrameConcordanceScan::StartCursor() const { return m_frame->symbolRingCursors[0]; }
int64_t FrameConcordanceScan::WriteCursor() const { return m_frame->symbolRingCursors[1]; }
void FrameConcordanceScan::Pull()
{
    // PullSymbol needs somewhere to put its result, which is dropped here; callers read the ring
    // through the cursors and slots.
    int64_t ignored = 0;
    m_frame->PullSymbol(ignored);
}
void FrameConcordanceScan::IgnoreSeparators(int64_t& position)
{
    m_frame->IgnoreSeparators(position);
}
void FrameConcordanceScan::PickoutWord0(int64_t& position, wxString& word)
{
    m_frame->PickoutWord0(position, word);
}
// The view owns no characters. Copy the word if it must outlast the buffer behind it or a later
// change to that buffer.
std::wstring_view FrameConcordanceScan::PickoutWordView(int64_t& position)
{
    return m_frame->PickoutWordInBuffer(position);
}
void FrameConcordanceScan::IgnoreSeparatorsOwing(int64_t& position)
{
    m_frame->IgnoreSeparatorsOwing(position);
}
std::wstring_view FrameConcordanceScan::PickoutWordViewOwing(int64_t& position)
{
    return m_frame->PickoutWordOwing(position);
}
std::wstring_view FrameConcordanceScan::PickoutKeyCandidateOwing(int64_t& position,
                                                                 const uint64_t* firstBits,
                                                                 bool& passed)
{
    return m_frame->PickoutWordOwing(position, firstBits, passed);
}
bool FrameConcordanceScan::PassDroppedWordsOwing(int64_t& position, const uint64_t* firstBits)
{
    return m_frame->PassDroppedWordsOwing(position, firstBits);
}
void FrameConcordanceScan::PayPulls()
{
    m_frame->PayRingPulls();
}
void FrameConcordanceScan::GetAllWordsUptoEndOfLine(int64_t& position, wxArrayString& words,
                                                    Int64Array& positions)
{
    // The line text goes to a member of this class, not to the caller, who gets just the words and
    // their positions.
    m_frame->GetAllWordsUptoEndOfLine(position, words, m_lineText, positions);
}
void FrameConcordanceScan::PickoutWordForward(int64_t& position, wxString& word)
{
    m_frame->PickoutWordForward(position, word);
}
