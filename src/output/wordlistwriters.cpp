// The word-list writers: the `wordlist` document as an HTML page or file, an
// RTF file, a plain text file and an XML file, in the four layouts of the
// Word List tab.
#include "core/myframecore.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>

#include "core/atomicfile.h"
#include "output/resulttext.h"

namespace {

// Turns a parsed word-list document into file text along one shared path. Each of the four save
// methods hands WriteFile a lambda; WriteFile reads the document's leading numbers with a
// WordListReader, opens an AtomicTextFile, lets the lambda stream text through a Sink, then
// flushes and commits. Inside the lambda a Frame is built first, since its column count needs the
// reader's digits, and the entries are then pulled through ForEach. The HTML view form also
// depends on pageNavigation, wordListFrom and wordListTo, which the caller must have set
// beforehand.
enum class Layout { None, Left, Right, Packed, OneColumn };

// The layout box shows translated names, and callers pass its text.
Layout LayoutOf(const wxString& name)
{
    // The comparison is made against the translation in force at the time of the call, so a name
    // fetched under another interface language may match nothing.
    if (name == wxGetTranslation("Columns Left Aligned"))
        return Layout::Left;
    if (name == wxGetTranslation("Columns Right Aligned"))
        return Layout::Right;
    if (name == wxGetTranslation("Packed"))
        return Layout::Packed;
    if (name == wxGetTranslation("One Column"))
        return Layout::OneColumn;
    // With None the HTML and RTF writers still produce their head and foot but no words, and the
    // text writer writes nothing.
    return Layout::None;
}

// A null node and text that is not a whole number both count as 0, so a damaged leading element
// never stops the reading.
long NumberOf(const wxXmlNode* node)
{
    long v = 0;
    if (node && !node->GetNodeContent().ToLong(&v))
        v = 0;
    return v;
}

// What every writer reads of the document: the digits of the highest
// frequency (D), the word column width (W) and the entries.
struct WordListReader {
    long digits = 1;
    long width = 0;
    const wxXmlNode* first = nullptr; // the first child after the four leading ones
    // The entries handed on: [from, to) in order (one page of the view).
    size_t from = 0, to = static_cast<size_t>(-1);

    // False for no document or a root other than `wordlist`.
    bool Read(wxXmlDocument* document)
    {
        const wxXmlNode* root = document ? document->GetRoot() : nullptr;
        if (!root || root->GetName() != wxS("wordlist"))
            return false;
        // Only element nodes fill the four places, so white space or comments between them do no
        // harm. The loop's step runs before its test, which leaves c on the node just behind the
        // fourth element.
        const wxXmlNode* lead[4] = {nullptr, nullptr, nullptr, nullptr};
        const wxXmlNode* c = root->GetChildren();
        for (int k = 0; k < 4 && c; c = c->GetNext()) {
            if (c->GetType() == wxXML_ELEMENT_NODE)
                lead[k++] = c;
        }
        // With fewer than four leading elements there is no entry to start from, so the list reads
        // as empty although Read still returns true.
        first = lead[3] ? c : nullptr;
        // The column is as wide as the printed number: a highest frequency of 1234 gives 4. A
        // missing or unreadable number prints as "0" and gives 1, so digits is at least 1.
        digits = static_cast<long>(wxString::Format(wxS("%ld"), NumberOf(lead[1])).length());
        width = NumberOf(lead[2]);
        return true;
    }

    // Calls f(word, frequency text) for every `w` entry in [from, to), in
    // order.
    template <class F>
    void ForEach(F f) const
    {
        // k counts `w` entries only, because k++ stands behind the element and name tests. With
        // from 200 and to 300 the first 200 entries are walked but not handed on, entries 200 to
        // 299 reach f, and the loop ends as soon as k is 300.
        size_t k = 0;
        for (const wxXmlNode* c = first; c && k < to; c = c->GetNext()) {
            if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == wxS("w") && k++ >= from)
                f(c->GetNodeContent(), c->GetAttribute(wxS("f"), wxString()));
        }
    }
};

// Collects the file's text and hands it to the file in large pieces, so a
// list of many words costs few conversions and writes.
class Sink {
public:
    // The spare 1024 characters leave room for the append that crosses the threshold, so short
    // pieces do not make the buffer grow.
    explicit Sink(AtomicTextFile& file) : m_file(file) { m_buffer.reserve(kChunk + 1024); }
    Sink& operator<<(const wxString& s)
    {
        m_buffer += s;
        if (m_buffer.length() >= kChunk)
            Flush();
        return *this;
    }
    // Takes literals directly, which spares a temporary wxString for each piece of markup.
    Sink& operator<<(const wxChar* s)
    {
        m_buffer += s;
        if (m_buffer.length() >= kChunk)
            Flush();
        return *this;
    }
    // There is no destructor that flushes, so whoever fills a Sink must call this at the end, or
    // the last piece shorter than kChunk is lost.
    void Flush()
    {
        m_file.Write(m_buffer);
        m_buffer.clear();
    }

private:
    // Counted in characters of the buffer, not in bytes of the file.
    static constexpr size_t kChunk = 1 << 16;
    // Held by reference: the file must outlive the Sink.
    AtomicTextFile& m_file;
    wxString m_buffer;
};

// `text` right-aligned in a field of `width` characters; a longer text is
// not cut.
wxString PadLeft(const wxString& text, long width, const wxString& pad = wxS(" "))
{
    // Each missing character adds one whole `pad`, which may itself be several characters long:
    // "42" in a width of 4 with "&nbsp;" gets two of them, four columns on the screen.
    wxString out;
    for (long k = static_cast<long>(text.length()); k < width; ++k)
        out << pad;
    out << text;
    return out;
}

// A text at or over the width comes back unchanged. The test has to precede the subtraction's
// cast, since a negative difference would become a huge size_t.
wxString PadRight(const wxString& text, long width)
{
    wxString out = text;
    if (static_cast<long>(text.length()) < width)
        out.append(static_cast<size_t>(width - static_cast<long>(text.length())), ' ');
    return out;
}

// The writers' shared settings.
struct Frame {
    long lineWidth;   // L
    long columns;     // N, at least 1
    wxString separator;

    Frame(const MyFrameCore& f, long digits)
    {
        // Only the low 32 bits of the option count, read as a signed number. A value with the top
        // bit set turns negative and gets the default of 80, just as zero does.
        lineWidth = static_cast<int32_t>(f.workingOptions.WordlistWidth & 0xFFFFFFFF);
        if (lineWidth <= 0)
            lineWidth = 80;
        // A word wider than the line still gets a column of its own.
        const long cell = static_cast<long>(f.currentProject.maxWordWidth) + digits + 1;
        // A cell is the widest word, the frequency digits and one blank. With a word width of 15
        // and 4 digits it is 20, so a line of 80 holds 4 columns. The test on cell prevents a
        // division by zero.
        columns = cell > 0 ? lineWidth / cell : lineWidth;
        // The RTF writer divides the page width by this count, so zero must not get through.
        if (columns < 1)
            columns = 1;
        separator = f.workingOptions.SepWordlist;
    }
};

// Writes the file through `write`, which returns false when the document
// cannot be written; reports a file that cannot be written.
template <class W>
bool WriteFile(MyFrameCore& frame, wxXmlDocument* document, const wxString& fileName, W write,
               size_t from = 0, size_t to = static_cast<size_t>(-1))
{
    // The document is checked before the file object exists. A wrong document therefore returns
    // false without a message, while file errors are shown to the user.
    WordListReader reader;
    if (!reader.Read(document))
        return false;
    reader.from = from;
    reader.to = to;
    AtomicTextFile file(fileName);
    if (!file.IsOk()) {
        frame.Message(file.Error());
        return false;
    }
    {
        // The Sink lives in a block of its own so that its text is flushed and its hold on the
        // file has ended before the commit.
        Sink out(file);
        write(reader, out);
        out.Flush();
    }
    // Once the file is open, success depends on this call alone; true means the commit went
    // through.
    if (!file.Commit()) {
        frame.Message(file.Error());
        return false;
    }
    return true;
}

// The families behind the face are fallbacks for a machine where that font is not installed.
wxString FontLine(const wxString& face)
{
    return wxString::Format(wxS("  font-family: \"%s\", \"Lucida Console\", \"Courier New\", monospace;\n"),
                            face);
}

} // namespace

// fileForm true writes the whole list without page links. False writes only the entries in
// [wordListFrom, wordListTo), with pageNavigation above and below them and some cell styles
// inline.
bool MyFrameCore::DoWordListXmlSaveHtml(wxXmlDocument* document, wxString layoutName,
                                        bool frequencies, wxString fileName, bool fileForm)
{
    const Layout layout = LayoutOf(layoutName);
    // Frequencies use the fixed face so that padded numbers line up; words use the project's own
    // font.
    const wxString fixedFace = referencesFont.faceName;
    const wxString textFace = currentProject.font ? currentProject.font->faceName : wxString();
    return WriteFile(*this, document, fileName, [&](const WordListReader& r, Sink& out) {
        const Frame fr(*this, r.digits);
        out << wxS("<!DOCTYPE html>\n")
            << wxS("<HTML>\n<HEAD>\n")
            << wxS("<meta name=\"color-scheme\" content=\"light dark\">\n")
            << wxS("<TITLE>TVL5 wordlist results</TITLE>\n")
            << wxS("<style>table {width:100%;}</style>\n")
            << wxS("<style>\n")
            << wxS(".fixed {\n") << FontLine(fixedFace) << wxS("}\n")
            << wxS(".text {\n") << FontLine(textFace) << wxS("}\n")
            << wxS(".textR {\n") << FontLine(textFace) << wxS("text-align:right\n}\n")
            << wxS(".R {\ntext-align:right\n}\n")
            << wxS("</style>\n");
        if (layout == Layout::Left)
            out << wxS("<style>td {text-align: left;}</style>\n");
        else if (layout == Layout::Right)
            out << wxS("<style>td {text-align: right;}</style>\n");
        out << wxS("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n")
            << wxS("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n")
            << wxS("</HEAD>\n<BODY>\n");
        // Goes out unescaped because it is ready-made markup; it is repeated below the words.
        if (!fileForm)
            out << pageNavigation;

        // The right-aligned cells of the view carry their face inline.
        const wxString markOpen = layout == Layout::Right && !fileForm
                                      ? wxString::Format(wxS("<span font=\"%s\">"), fixedFace)
                                      : wxString(wxS("<span class=\"fixed\">"));
        // Shared by the table and one-column layouts. Packed builds its own items, because its
        // frequencies are not padded.
        auto cellText = [&](const wxString& word, const wxString& freq) {
            if (!frequencies)
                return StringToXML(word);
            // HTML collapses ordinary blanks, so the padding is made of "&nbsp;". With 4 digits, a
            // frequency of 42 becomes two of them, "42" and one more before the word.
            return markOpen + PadLeft(StringToXML(freq), r.digits, wxS("&nbsp;")) + wxS("&nbsp;</span>") +
                   StringToXML(word);
        };

        switch (layout) {
        case Layout::Left:
        case Layout::Right: {
            const wxString cellOpen = layout == Layout::Left ? wxString(wxS("<td class=\"text\">"))
                                      : fileForm ? wxString(wxS("<td class=\"textR\">"))
                                                 : wxString(wxS("<td style=\"text-align:right\">"));
            out << wxS("<TABLE>\n<tr>\n");
            long inRow = 0;
            r.ForEach([&](const wxString& word, const wxString& freq) {
                out << cellOpen << cellText(word, freq) << wxS("</td>");
                // A full row is closed and the next opened at once, so the closing tag behind the
                // loop always has an open row to end, even for an empty list.
                if (++inRow == fr.columns) {
                    out << wxS("</tr>\n<tr>\n");
                    inRow = 0;
                }
            });
            out << wxS("</tr>\n</TABLE>\n");
            break;
        }
        case Layout::OneColumn:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                out << wxS("<div class=\"text\">") << cellText(word, freq) << wxS("</div>\n");
            });
            break;
        case Layout::Packed: {
            const wxString separator = StringToXML(fr.separator);
            // Measured on the raw separator: a blank is written as "&#32;" but takes one column on
            // the line.
            const long separatorLength = static_cast<long>(fr.separator.length());
            long count = 0;
            r.ForEach([&](const wxString& word, const wxString& freq) {
                const wxString escaped = StringToXML(word);
                out << wxS("<span class=\"text\">");
                if (frequencies) {
                    out << wxS("<span class=\"fixed\">") << StringToXML(freq) << wxS("&nbsp;</span>");
                    count += static_cast<long>(freq.length()) + 1;
                }
                out << escaped << wxS("</span>") << separator << wxS("\n");
                count += static_cast<long>(escaped.length()) + separatorLength;
                // The break follows the item that passes the limit, so lines may run over it: at a
                // width of 80, an item of 5 added to 78 makes 83, and the next one starts a new
                // line.
                if (count > fr.lineWidth) {
                    out << wxS("<br/>\n");
                    count = 0;
                }
            });
            // Ends a line still in progress. The count is 0 when the last item has just caused a
            // break or the list is empty.
            if (count > 0)
                out << wxS("<br/>\n");
            break;
        }
        case Layout::None:
            break;
        }
        if (!fileForm)
            out << pageNavigation;
        out << wxS("</BODY></HTML>\n");
    }, fileForm ? 0 : wordListFrom, fileForm ? static_cast<size_t>(-1) : wordListTo);
}

bool MyFrameCore::DoWordListXmlSaveRtf(wxXmlDocument* document, wxString layoutName,
                                       bool frequencies, wxString fileName)
{
    const Layout layout = LayoutOf(layoutName);
    // A copy, with FontDesc's defaults standing in when the project has no font.
    const FontDesc font = currentProject.font ? *currentProject.font : FontDesc();
    return WriteFile(*this, document, fileName, [&](const WordListReader& r, Sink& out) {
        const Frame fr(*this, r.digits);
        // The face is text of the font table, where a semicolon ends it.
        wxString face = StringToRtf(font.faceName);
        // Must come after StringToRtf, which would otherwise get the backslash of this escape as
        // text to convert.
        face.Replace(wxS(";"), wxS("\\'3b"));
        out << wxString::Format(
            wxS("{\\rtf1\\ansi\\deff7\\deflang1033 \\plain \\fs26 \\widowctrl \\hyphauto \\ftnbj ")
            wxS("{\\header \\pard\\qr\\plain\\f0\\fs16 \\chpgn \\par}\n{\\fonttbl\n")
            wxS("{\\f7\\fswiss\\fcharset0\\fprq2 MS Sans Serif;}\n")
            wxS("{\\f11\\fmodern\\fcharset%d\\fprq1 %s;}\n}\n"),
            static_cast<int>(currentProject.charset), face);
        int32_t orientation = 1, left = 0, top = 0, right = 0, bottom = 0, paperWidth = 0,
                paperHeight = 0;
        GetPaperSize(orientation, left, top, right, bottom, paperWidth, paperHeight);
        if (orientation == 2)
            out << wxS("\\landscape");
        if (paperWidth > 0 && paperHeight > 0)
            out << wxString::Format(wxS("\\paperw%d\\paperh%d\n"), paperWidth, paperHeight);
        out << wxString::Format(wxS("\\margl%d\\margr%d\\margt%d\\margb%d\n"), left, right, top, bottom);
        // RTF gives font sizes in half points, so a 10 point font is written as \fs20. Font 11 is
        // the project face from the table above.
        out << wxString::Format(wxS("\\pard\\plain\\f11\\fs%d \n"), font.pointSize * 2);

        auto itemText = [&](const wxString& word, const wxString& freq) {
            return frequencies ? freq + wxS(" ") + word : word;
        };
        switch (layout) {
        case Layout::Left:
        case Layout::Right: {
            // Paper size and margins are in twips, as RTF expects. Paper 11900 wide with margins
            // of 1000 leaves 9900, or 2475 for each of 4 columns. If nothing is left, a fixed
            // width steps in below.
            long cellWidth = (static_cast<long>(paperWidth) - left - right) / fr.columns;
            if (cellWidth <= 0)
                cellWidth = 1500;
            // Each \cellx gives the right edge of a cell from the row's start, hence k times the
            // width: 2475, 4950 and so on. The definition is repeated for each row opened.
            wxString rowOpen = wxS("\\trowd\n");
            for (long k = 1; k <= fr.columns; ++k)
                rowOpen << wxString::Format(wxS("\\cellx%ld\n"), k * cellWidth);
            out << rowOpen;
            long inRow = 0;
            r.ForEach([&](const wxString& word, const wxString& freq) {
                // Padding before conversion lets the words start at the same place in the
                // fixed-pitch font; the right-aligned layout needs none.
                if (layout == Layout::Left)
                    out << StringToRtf(frequencies ? PadLeft(freq, r.digits) + wxS(" ") + word : word);
                else
                    out << wxS("\\qr ") << StringToRtf(itemText(word, freq));
                out << wxS("\\intbl\\cell\n");
                if (++inRow == fr.columns) {
                    out << wxS("\\row\n") << rowOpen;
                    inRow = 0;
                }
            });
            // A row must have as many cells as its definition declares, so the open row is filled
            // up with empty ones: 6 words in 4 columns leave inRow at 2 and add two cells.
            for (long k = inRow; k < fr.columns; ++k)
                out << wxS(" \\intbl\\cell\n");
            out << wxS("\\row\n");
            break;
        }
        case Layout::Packed: {
            const wxString separator = StringToRtf(fr.separator);
            const long separatorLength = static_cast<long>(fr.separator.length());
            long count = 0;
            r.ForEach([&](const wxString& word, const wxString& freq) {
                const wxString item = itemText(word, freq);
                out << StringToRtf(item) << separator;
                // Counts the text as shown, not its RTF escapes.
                count += static_cast<long>(item.length()) + separatorLength;
                if (count > fr.lineWidth) {
                    out << wxS("\\par \n");
                    count = 0;
                }
            });
            if (count > 0)
                out << wxS("\\par \n");
            break;
        }
        case Layout::OneColumn:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                out << StringToRtf(itemText(word, freq)) << wxS("\\par \n");
            });
            break;
        case Layout::None:
            break;
        }
        out << wxS("}\n");
    });
}

bool MyFrameCore::DoWordListXmlSaveText(wxXmlDocument* document, wxString layoutName,
                                        bool frequencies, wxString fileName)
{
    const Layout layout = LayoutOf(layoutName);
    return WriteFile(*this, document, fileName, [&](const WordListReader& r, Sink& out) {
        const Frame fr(*this, r.digits);
        auto itemText = [&](const wxString& word, const wxString& freq) {
            return frequencies ? freq + wxS(" ") + word : word;
        };
        long count = 0;
        // Columns arise here from items of equal length, not from fr.columns. Items of 20 on a
        // width of 80 break after the fifth, as the fourth only reaches 80 and does not pass it.
        auto item = [&](const wxString& text) {
            out << text;
            count += static_cast<long>(text.length());
            if (count > fr.lineWidth) {
                out << wxS("\n");
                count = 0;
            }
        };
        switch (layout) {
        case Layout::Left:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                item(frequencies ? PadLeft(freq, r.digits) + wxS(" ") + PadRight(word, r.width)
                                 : PadRight(word, r.width));
            });
            break;
        case Layout::Right:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                wxString text;
                // Can be negative for a word longer than the column width; such a word gets no
                // blanks.
                const long blanks = r.width - static_cast<long>(word.length());
                if (blanks > 0)
                    text.append(static_cast<size_t>(blanks), ' ');
                item(text + itemText(word, freq));
            });
            break;
        case Layout::Packed:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                item(itemText(word, freq) + fr.separator);
            });
            break;
        // Ends its own lines and bypasses item, so count stays 0 and no extra line end follows.
        case Layout::OneColumn:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                out << itemText(word, freq) << wxS("\n");
            });
            break;
        case Layout::None:
            break;
        }
        if (count > 0)
            out << wxS("\n");
    });
}

// Both unused arguments keep the signature like that of its sibling writers; frequencies are
// written in any case. The output is not the shape WordListReader reads: it has no leading
// numbers, and the frequency is an element, not an attribute.
bool MyFrameCore::DoWordListXmlSaveXml(wxXmlDocument* document, wxString layoutName,
                                       bool frequencies, wxString fileName)
{
    (void)layoutName;
    (void)frequencies;
    return WriteFile(*this, document, fileName, [&](const WordListReader& r, Sink& out) {
        const Frame fr(*this, r.digits);
        out << wxS("<wordlist>\n");
        long inLine = 0;
        r.ForEach([&](const wxString& word, const wxString& freq) {
            // Whole code points, and only characters XML allows.
            out << wxS("<word><f>") << ResultXmlText(freq) << wxS("</f><w>") << ResultXmlText(word)
                << wxS("</w></word>");
            // The column count only decides how many entries share a line of the file.
            if (++inLine == fr.columns) {
                out << wxS("\n");
                inLine = 0;
            }
        });
        if (inLine > 0)
            out << wxS("\n");
        out << wxS("</wordlist>\n");
    });
}
