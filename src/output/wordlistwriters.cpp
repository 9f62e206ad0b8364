// The word-list writers: the `wordlist` document as an HTML page or file, an
// RTF file, a plain text file and an XML file, in the four layouts of the
// Word List tab.
#include "core/myframecore.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>

#include "core/atomicfile.h"

namespace {

enum class Layout { None, Left, Right, Packed, OneColumn };

// The layout box shows translated names, and callers pass its text.
Layout LayoutOf(const wxString& name)
{
    if (name == wxGetTranslation("Columns Left Aligned"))
        return Layout::Left;
    if (name == wxGetTranslation("Columns Right Aligned"))
        return Layout::Right;
    if (name == wxGetTranslation("Packed"))
        return Layout::Packed;
    if (name == wxGetTranslation("One Column"))
        return Layout::OneColumn;
    return Layout::None;
}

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

    // False for no document or a root other than `wordlist`.
    bool Read(wxXmlDocument* document)
    {
        const wxXmlNode* root = document ? document->GetRoot() : nullptr;
        if (!root || root->GetName() != "wordlist")
            return false;
        const wxXmlNode* lead[4] = {nullptr, nullptr, nullptr, nullptr};
        const wxXmlNode* c = root->GetChildren();
        for (int k = 0; k < 4 && c; c = c->GetNext()) {
            if (c->GetType() == wxXML_ELEMENT_NODE)
                lead[k++] = c;
        }
        first = lead[3] ? c : nullptr;
        digits = static_cast<long>(wxString::Format("%ld", NumberOf(lead[1])).length());
        width = NumberOf(lead[2]);
        return true;
    }

    // Calls f(word, frequency text) for every `w` entry, in order.
    template <class F>
    void ForEach(F f) const
    {
        for (const wxXmlNode* c = first; c; c = c->GetNext()) {
            if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == "w")
                f(c->GetNodeContent(), c->GetAttribute("f", wxString()));
        }
    }
};

// Collects the file's text and hands it to the file in large pieces, so a
// list of many words costs few conversions and writes.
class Sink {
public:
    explicit Sink(AtomicTextFile& file) : m_file(file) { m_buffer.reserve(kChunk + 1024); }
    Sink& operator<<(const wxString& s)
    {
        m_buffer += s;
        if (m_buffer.length() >= kChunk)
            Flush();
        return *this;
    }
    Sink& operator<<(const wxChar* s)
    {
        m_buffer += s;
        if (m_buffer.length() >= kChunk)
            Flush();
        return *this;
    }
    void Flush()
    {
        m_file.Write(m_buffer);
        m_buffer.clear();
    }

private:
    static constexpr size_t kChunk = 1 << 16;
    AtomicTextFile& m_file;
    wxString m_buffer;
};

// `text` right-aligned in a field of `width` characters; a longer text is
// not cut.
wxString PadLeft(const wxString& text, long width, const wxString& pad = " ")
{
    wxString out;
    for (long k = static_cast<long>(text.length()); k < width; ++k)
        out << pad;
    out << text;
    return out;
}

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
        lineWidth = static_cast<int32_t>(f.workingOptions.WordlistWidth & 0xFFFFFFFF);
        if (lineWidth <= 0)
            lineWidth = 80;
        // A word wider than the line still gets a column of its own.
        const long cell = static_cast<long>(f.currentProject.maxWordWidth) + digits + 1;
        columns = cell > 0 ? lineWidth / cell : lineWidth;
        if (columns < 1)
            columns = 1;
        separator = f.workingOptions.SepWordlist;
    }
};

// Writes the file through `write`, which returns false when the document
// cannot be written; reports a file that cannot be written.
template <class W>
bool WriteFile(MyFrameCore& frame, wxXmlDocument* document, const wxString& fileName, W write)
{
    WordListReader reader;
    if (!reader.Read(document))
        return false;
    AtomicTextFile file(fileName);
    if (!file.IsOk()) {
        frame.Message(file.Error());
        return false;
    }
    {
        Sink out(file);
        write(reader, out);
        out.Flush();
    }
    if (!file.Commit()) {
        frame.Message(file.Error());
        return false;
    }
    return true;
}

wxString FontLine(const wxString& face)
{
    return wxString::Format("  font-family: \"%s\", \"Lucida Console\", \"Courier New\", monospace;\n",
                            face);
}

} // namespace

bool MyFrameCore::DoWordListXmlSaveHtml(wxXmlDocument* document, wxString layoutName,
                                        bool frequencies, wxString fileName, bool fileForm)
{
    const Layout layout = LayoutOf(layoutName);
    const wxString fixedFace = referencesFont.faceName;
    const wxString textFace = currentProject.font ? currentProject.font->faceName : wxString();
    return WriteFile(*this, document, fileName, [&](const WordListReader& r, Sink& out) {
        const Frame fr(*this, r.digits);
        out << "<!DOCTYPE html>\n"
            << "<HTML>\n<HEAD>\n"
            << "<meta name=\"color-scheme\" content=\"light dark\">\n"
            << "<TITLE>TVL5 wordlist results</TITLE>\n"
            << "<style>table {width:100%;}</style>\n"
            << "<style>\n"
            << ".fixed {\n" << FontLine(fixedFace) << "}\n"
            << ".text {\n" << FontLine(textFace) << "}\n"
            << ".textR {\n" << FontLine(textFace) << "text-align:right\n}\n"
            << ".R {\ntext-align:right\n}\n"
            << "</style>\n";
        if (layout == Layout::Left)
            out << "<style>td {text-align: left;}</style>\n";
        else if (layout == Layout::Right)
            out << "<style>td {text-align: right;}</style>\n";
        out << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
            << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
            << "</HEAD>\n<BODY>\n";

        // The right-aligned cells of the view carry their face inline.
        const wxString markOpen = layout == Layout::Right && !fileForm
                                      ? wxString::Format("<span font=\"%s\">", fixedFace)
                                      : wxString("<span class=\"fixed\">");
        auto cellText = [&](const wxString& word, const wxString& freq) {
            if (!frequencies)
                return StringToXML(word);
            return markOpen + PadLeft(StringToXML(freq), r.digits, "&nbsp;") + "&nbsp;</span>" +
                   StringToXML(word);
        };

        switch (layout) {
        case Layout::Left:
        case Layout::Right: {
            const wxString cellOpen = layout == Layout::Left ? wxString("<td class=\"text\">")
                                      : fileForm ? wxString("<td class=\"textR\">")
                                                 : wxString("<td style=\"text-align:right\">");
            out << "<TABLE>\n<tr>\n";
            long inRow = 0;
            r.ForEach([&](const wxString& word, const wxString& freq) {
                out << cellOpen << cellText(word, freq) << "</td>";
                if (++inRow == fr.columns) {
                    out << "</tr>\n<tr>\n";
                    inRow = 0;
                }
            });
            out << "</tr>\n</TABLE>\n";
            break;
        }
        case Layout::OneColumn:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                out << "<div class=\"text\">" << cellText(word, freq) << "</div>\n";
            });
            break;
        case Layout::Packed: {
            const wxString separator = StringToXML(fr.separator);
            const long separatorLength = static_cast<long>(fr.separator.length());
            long count = 0;
            r.ForEach([&](const wxString& word, const wxString& freq) {
                const wxString escaped = StringToXML(word);
                out << "<span class=\"text\">";
                if (frequencies) {
                    out << "<span class=\"fixed\">" << StringToXML(freq) << "&nbsp;</span>";
                    count += static_cast<long>(freq.length()) + 1;
                }
                out << escaped << "</span>" << separator << "\n";
                count += static_cast<long>(escaped.length()) + separatorLength;
                if (count > fr.lineWidth) {
                    out << "<br/>\n";
                    count = 0;
                }
            });
            if (count > 0)
                out << "<br/>\n";
            break;
        }
        case Layout::None:
            break;
        }
        out << "</BODY></HTML>\n";
    });
}

bool MyFrameCore::DoWordListXmlSaveRtf(wxXmlDocument* document, wxString layoutName,
                                       bool frequencies, wxString fileName)
{
    const Layout layout = LayoutOf(layoutName);
    const FontDesc font = currentProject.font ? *currentProject.font : FontDesc();
    return WriteFile(*this, document, fileName, [&](const WordListReader& r, Sink& out) {
        const Frame fr(*this, r.digits);
        // The face is text of the font table, where a semicolon ends it.
        wxString face = StringToRtf(font.faceName);
        face.Replace(";", "\\'3b");
        out << wxString::Format(
            "{\\rtf1\\ansi\\deff7\\deflang1033 \\plain \\fs26 \\widowctrl \\hyphauto \\ftnbj "
            "{\\header \\pard\\qr\\plain\\f0\\fs16 \\chpgn \\par}\n{\\fonttbl\n"
            "{\\f7\\fswiss\\fcharset0\\fprq2 MS Sans Serif;}\n"
            "{\\f11\\fmodern\\fcharset%d\\fprq1 %s;}\n}\n",
            static_cast<int>(currentProject.charset), face);
        int32_t orientation = 1, left = 0, top = 0, right = 0, bottom = 0, paperWidth = 0,
                paperHeight = 0;
        GetPaperSize(orientation, left, top, right, bottom, paperWidth, paperHeight);
        if (orientation == 2)
            out << "\\landscape";
        if (paperWidth > 0 && paperHeight > 0)
            out << wxString::Format("\\paperw%d\\paperh%d\n", paperWidth, paperHeight);
        out << wxString::Format("\\margl%d\\margr%d\\margt%d\\margb%d\n", left, right, top, bottom);
        out << wxString::Format("\\pard\\plain\\f11\\fs%d \n", font.pointSize * 2);

        auto itemText = [&](const wxString& word, const wxString& freq) {
            return frequencies ? freq + " " + word : word;
        };
        switch (layout) {
        case Layout::Left:
        case Layout::Right: {
            long cellWidth = (static_cast<long>(paperWidth) - left - right) / fr.columns;
            if (cellWidth <= 0)
                cellWidth = 1500;
            wxString rowOpen = "\\trowd\n";
            for (long k = 1; k <= fr.columns; ++k)
                rowOpen << wxString::Format("\\cellx%ld\n", k * cellWidth);
            out << rowOpen;
            long inRow = 0;
            r.ForEach([&](const wxString& word, const wxString& freq) {
                if (layout == Layout::Left)
                    out << StringToRtf(frequencies ? PadLeft(freq, r.digits) + " " + word : word);
                else
                    out << "\\qr " << StringToRtf(itemText(word, freq));
                out << "\\intbl\\cell\n";
                if (++inRow == fr.columns) {
                    out << "\\row\n" << rowOpen;
                    inRow = 0;
                }
            });
            for (long k = inRow; k < fr.columns; ++k)
                out << " \\intbl\\cell\n";
            out << "\\row\n";
            break;
        }
        case Layout::Packed: {
            const wxString separator = StringToRtf(fr.separator);
            const long separatorLength = static_cast<long>(fr.separator.length());
            long count = 0;
            r.ForEach([&](const wxString& word, const wxString& freq) {
                const wxString item = itemText(word, freq);
                out << StringToRtf(item) << separator;
                count += static_cast<long>(item.length()) + separatorLength;
                if (count > fr.lineWidth) {
                    out << "\\par \n";
                    count = 0;
                }
            });
            if (count > 0)
                out << "\\par \n";
            break;
        }
        case Layout::OneColumn:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                out << StringToRtf(itemText(word, freq)) << "\\par \n";
            });
            break;
        case Layout::None:
            break;
        }
        out << "}\n";
    });
}

bool MyFrameCore::DoWordListXmlSaveText(wxXmlDocument* document, wxString layoutName,
                                        bool frequencies, wxString fileName)
{
    const Layout layout = LayoutOf(layoutName);
    return WriteFile(*this, document, fileName, [&](const WordListReader& r, Sink& out) {
        const Frame fr(*this, r.digits);
        auto itemText = [&](const wxString& word, const wxString& freq) {
            return frequencies ? freq + " " + word : word;
        };
        long count = 0;
        auto item = [&](const wxString& text) {
            out << text;
            count += static_cast<long>(text.length());
            if (count > fr.lineWidth) {
                out << "\n";
                count = 0;
            }
        };
        switch (layout) {
        case Layout::Left:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                item(frequencies ? PadLeft(freq, r.digits) + " " + PadRight(word, r.width)
                                 : PadRight(word, r.width));
            });
            break;
        case Layout::Right:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                wxString text;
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
        case Layout::OneColumn:
            r.ForEach([&](const wxString& word, const wxString& freq) {
                out << itemText(word, freq) << "\n";
            });
            break;
        case Layout::None:
            break;
        }
        if (count > 0)
            out << "\n";
    });
}

bool MyFrameCore::DoWordListXmlSaveXml(wxXmlDocument* document, wxString layoutName,
                                       bool frequencies, wxString fileName)
{
    (void)layoutName;
    (void)frequencies;
    return WriteFile(*this, document, fileName, [&](const WordListReader& r, Sink& out) {
        const Frame fr(*this, r.digits);
        out << "<wordlist>\n";
        long inLine = 0;
        r.ForEach([&](const wxString& word, const wxString& freq) {
            out << "<word><f>" << StringToXML(freq) << "</f><w>" << StringToXML(word)
                << "</w></word>";
            if (++inLine == fr.columns) {
                out << "\n";
                inLine = 0;
            }
        });
        if (inLine > 0)
            out << "\n";
        out << "</wordlist>\n";
    });
}
