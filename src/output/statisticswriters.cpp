// Writers of the Statistics tab: the word profile and the project
// statistics as text or HTML, the letter grids as HTML or tab-separated
// text, and the text-to-RTF conversion that every statistics RTF file goes
// through. Every file is written whole to a temporary file and renamed
// over its target, so a failure leaves nothing half-written. A writer that
// fails says why itself, once (through the host: the window's message or a
// script's log); its callers add nothing.
#include "output/statisticswriters.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include "core/atomicfile.h"
#include "core/myframecore.h"

namespace {

// The lines of one text file, the last one without its line end; false
// when the file cannot be opened. A byte-order mark chooses the encoding,
// UTF-8 otherwise.
bool ReadTextLines(const wxString& path, wxArrayString& lines)
{
    lines.clear();
    // A missing text is the caller's to report, not the toolkit log's.
    wxLogNull quiet;
    wxFileInputStream file(path);
    if (!file.IsOk())
        return false;
    wxTextInputStream text(file, " \t", wxConvAuto());
    // ReadLine takes off the line end. An empty line ends the loop only at the end of the file or
    // on an error, so blank lines in the middle are kept, a last line without a line end still
    // counts, and "a" with a line end gives one line, not two.
    for (;;) {
        const wxString line = text.ReadLine();
        if (line.empty() && (file.Eof() || !file.IsOk()))
            break;
        lines.Add(line);
    }
    // Reaching the end of the file sets an error state too, but counts as success; after any other
    // error the lines may be incomplete.
    return file.GetLastError() == wxSTREAM_NO_ERROR || file.Eof();
}

// Ends a statistics file: true when it was written whole, else false after
// the file's own reason was said.
bool Finish(MyFrameCore& f, AtomicTextFile& out)
{
    if (out.Commit())
        return true;
    f.Message(out.Error());
    return false;
}

// True when `out` could be opened, else false after saying why.
bool Opened(MyFrameCore& f, AtomicTextFile& out)
{
    if (out.IsOk())
        return true;
    f.Message(out.Error());
    return false;
}

wxString FixedFontStyle(const wxString& face)
{
    return wxString::Format(
        "  font-family: \"%s\", \"Lucida Console\", \"Courier New\", monospace;\n", face);
}

// The `part` children of a statistics document, line by line.
bool SaveStatisticsPart(MyFrameCore& f, wxXmlDocument* document, const wxString& form,
                        const wxString& path, const char* part, const char* title,
                        const char* closing)
{
    // Checked before the output is opened, so an unsuitable document leaves the target alone.
    if (!document || !document->GetRoot() || document->GetRoot()->GetName() != "statistics") {
        f.Message(_("The result holds nothing that can be saved."));
        return false;
    }
    AtomicTextFile out(path);
    if (!Opened(f, out))
        return false;
    // Any form other than "html" is written as plain text: the same lines without the page around
    // them.
    const bool html = form == "html";
    if (html) {
        out.Write("<!DOCTYPE html>\n");
        out.Write("<HTML><HEAD>\n");
        out.Write("<meta name=\"color-scheme\" content=\"light dark\">\n");
        // title and closing are whole pieces of markup and are written as they come; closing has
        // to end the pre element opened below.
        out.Write(wxString(title) + "\n");
        out.Write("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n");
        out.Write("<style>\n");
        out.Write(".fixed {\n");
        out.Write(FixedFontStyle(f.referencesFont.faceName));
        out.Write("}\n");
        out.Write("</style>\n");
        out.Write("</head><body><pre class=\"fixed\">\n");
    }
    // Other nodes, such as the white space between elements, are passed over. Every child named
    // part is written, in document order; a document with none gives an empty text or an empty
    // page.
    for (wxXmlNode* p = document->GetRoot()->GetChildren(); p; p = p->GetNext()) {
        if (p->GetType() != wxXML_ELEMENT_NODE || p->GetName() != part)
            continue;
        for (wxXmlNode* line = p->GetChildren(); line; line = line->GetNext())
            if (line->GetType() == wxXML_ELEMENT_NODE && line->GetName() == "line")
                out.Write(line->GetNodeContent() + "\n");
    }
    if (html)
        out.Write(closing);
    return Finish(f, out);
}

// The letter rows of the alphabet and the letter maps as arrays.
struct LetterTables {
    // capitalRows and smallRows belong together by row number, and their frequencies are read
    // through At; others and otherFreqs share one index that starts at 0.
    wxArrayString capitalRows, smallRows, codingRows;
    wxArrayString capitals, smalls, others;
    std::vector<int32_t> capitalFreqs, smallFreqs, otherFreqs;
    Int64Array capitalRanks, smallRanks;

    explicit LetterTables(MyFrameCore& f)
    {
        const project& p = f.currentProject;
        MyFrameCore::Text2RowGrid(p.capital, p.smaller, p.codings, capitalRows, smallRows,
                                  codingRows);
        f.HashMaps2ArrayStrings(capitals, capitalFreqs, capitalRanks, smalls, smallFreqs,
                                smallRanks, others, otherFreqs);
    }
    // Frequency of alphabet row i (counted from 0); 0 beyond the arrays.
    static long At(const std::vector<int32_t>& v, size_t i)
    {
        // The entry for row i stands at i + 1: row 0 reads v[1], and an array of 27 entries serves
        // rows 0 to 25. Comparing i + 1 with the size also covers an empty array.
        return i + 1 < v.size() ? v[i + 1] : 0;
    }
    // There may be fewer small rows than capital ones; the missing ones come out blank.
    wxString SmallRow(size_t i) const { return i < smallRows.size() ? smallRows[i] : wxString(); }
};

} // namespace

// The profile and the project statistics lie in the same document; the name passed here picks out
// the children to write.
bool MyFrameCore::DoStatisticsProfileSave(wxXmlDocument* document, wxString form, wxString path)
{
    return SaveStatisticsPart(*this, document, form, path, "profile",
                              "<TITLE>TVL5 Statistics Profile</TITLE>",
                              "</pre></body></html>\n");
}

bool MyFrameCore::DoStatisticsProjectSave(wxXmlDocument* document, wxString form, wxString path)
{
    return SaveStatisticsPart(*this, document, form, path, "project",
                              "<TITLE>TVL5 Statistics Project</TITLE>",
                              "</pre></body></HTML>\n");
}

bool MyFrameCore::DoStatisticsLetterGridSaveHtml2(wxString path)
{
    const LetterTables t(*this);
    AtomicTextFile out(path);
    if (!Opened(*this, out))
        return false;
    out.Write("<!DOCTYPE html>\n");
    out.Write("<HTML><HEAD>\n");
    out.Write("<meta name=\"color-scheme\" content=\"light dark\">\n");
    out.Write("<TITLE>tvl letter frequencies</TITLE>\n");
    out.Write("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n");
    out.Write("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n");
    out.Write("<style>\n");
    out.Write(".fixed {\n");
    out.Write(FixedFontStyle(referencesFont.faceName));
    out.Write("}\n");
    out.Write(".text {\n");
    // The letters are shown in the project's own font, the frequencies beside them in the
    // references font.
    out.Write(FixedFontStyle(currentProject.font ? currentProject.font->faceName : wxString()));
    out.Write("}\n");
    out.Write("</style>\n");
    out.Write("</HEAD><BODY>\n");

    out.Write("<table border cellspacing=\"0\" cellpadding=\"5\">\n");
    out.Write("<tr><th colspan=\"4\" align=\"centre\">LETTERS</th></tr>\n");
    out.Write(wxString::Format("<tr><th>%s</th><th>%s</th><th>%s</th><th>%s</th></tr>\n",
                               _("Capital"), _("Frequency"), _("Small"), _("Frequency")));
    // The capital rows set the length of the table. The letters go through StringToXML, since a
    // row may hold a character that HTML reads as markup.
    for (size_t i = 0; i < t.capitalRows.size(); ++i)
        out.Write(wxString::Format(
            "<tr><td class=\"text\">%s</td><td class=\"fixed\">%s</td><td class=\"text\">%s</td>"
            "<td class=\"fixed\">%s</td></tr>\n",
            StringToXML(t.capitalRows[i]), wxString::Format("%ld", t.At(t.capitalFreqs, i)),
            StringToXML(t.SmallRow(i)), wxString::Format("%ld", t.At(t.smallFreqs, i))));
    out.Write("</table>\n");
    out.Write("<BR/>\n");

    out.Write("<table border cellspacing=\"0\" cellpadding=\"5\">\n");
    out.Write("<tr><th colspan=\"2\" align=\"centre\">NON-LETTERS</th></tr>\n");
    out.Write(wxString::Format("<tr><th>%s</th><th>%s</th></tr>\n", _("Symbol"), _("Frequency")));
    // Here the frequencies start at index 0 like the symbols, so At is not used.
    for (size_t i = 0; i < t.others.size(); ++i)
        out.Write(wxString::Format("<tr><td>%s</td><td>%s</td>\n", StringToXML(t.others[i]),
                                   wxString::Format("%d", t.otherFreqs[i])));
    out.Write("</table>\n");
    out.Write("</FONT></body></html>\n");
    return Finish(*this, out);
}

bool MyFrameCore::DoStatisticsLetterGridSave2(wxString form, wxString path)
{
    if (form != "text")
        return false;
    const LetterTables t(*this);
    AtomicTextFile out(path);
    if (!Opened(*this, out))
        return false;
    out.Write("LETTERS\n");
    // Each row is capital, frequency, small letter, frequency, with a tab after each value; rows
    // beyond the frequency arrays show 0.
    for (size_t i = 0; i < t.capitalRows.size(); ++i)
        out.Write(wxString::Format("%s\t%ld\t%s\t%ld\t\n", t.capitalRows[i],
                                   t.At(t.capitalFreqs, i), t.SmallRow(i),
                                   t.At(t.smallFreqs, i)));
    out.Write("NON-LETTERS\n");
    for (size_t i = 0; i < t.others.size(); ++i)
        out.Write(wxString::Format("%s\t%d\n", t.others[i], t.otherFreqs[i]));
    return Finish(*this, out);
}

bool MyFrameCore::TextFile2RtfFile(wxString rtfPath, wxString textPath, wxString face,
                                   int32_t charset, int32_t orientation, int32_t left,
                                   int32_t top, int32_t right, int32_t bottom,
                                   int32_t paperWidth, int32_t paperHeight)
{
    wxArrayString lines;
    // The text is read in full before the output is opened, so a missing text leaves an existing
    // RTF file alone.
    if (!ReadTextLines(textPath, lines)) {
        Message(wxString::Format(_("Cannot open file '%s'."), textPath));
        return false;
    }
    AtomicTextFile out(rtfPath);
    if (!Opened(*this, out))
        return false;
    // Font f11 is the one the text is set in, with the caller's face and charset; f7 is the
    // default of the document. The face goes through StringToRtf because a brace or backslash in
    // it would upset the header.
    out.Write(wxString::Format(
        "{\\rtf1\\ansi\\deff7\\deflang1033 \\plain \\fs26 \\widowctrl \\hyphauto \\ftnbj "
        "{\\header \\pard\\qr\\plain\\f0\\fs16 \\chpgn \\par}\n{\\fonttbl\n"
        "{\\f7\\fswiss\\fcharset0\\fprq2 MS Sans Serif;}\n{\\f11\\fmodern\\fcharset%d\\fprq1 "
        "%s;}\n}\n",
        charset, StringToRtf(face)));
    // 2 is the value of wxLANDSCAPE. The control word needs no space after it, as the next one
    // starts with a backslash.
    if (orientation == 2)
        out.Write("\\landscape");
    if (paperWidth > 0 && paperHeight > 0)
        out.Write(wxString::Format("\\paperw%d\\paperh%d\n", paperWidth, paperHeight));
    // The order here is left, right, top, bottom, unlike that of the parameters; all four are
    // plain numbers, so the compiler would not notice a swap.
    out.Write(wxString::Format("\\margl%d\\margr%d\\margt%d\\margb%d\n", left, right, top,
                               bottom));
    // RTF gives font sizes in half points, so 10 points become fs20. Ten is also the size used
    // when the project has no font.
    const int points = currentProject.font ? currentProject.font->pointSize : 10;
    out.Write(wxString::Format("\\pard\\plain\\f11\\fs%d \n", 2 * points));

    Host().SetBusy(true);
    // The whole text is converted, empty lines included.
    for (const wxString& line : lines) {
        wxString rtf = StringToRtf(line);
        // Each line becomes a paragraph of its own. The space ends the control word, and the line
        // break after it is ignored by RTF readers.
        rtf += "\\par \n";
        out.Write(rtf);
    }
    // Closes the group that the header opened with rtf1; without it the document would be
    // incomplete.
    out.Write("}\n");
    Host().SetBusy(false);
    return Finish(*this, out);
}

bool MyFrameCore::TextFile2RtfFile(wxString rtfPath, wxString textPath, wxString face,
                                   int32_t charset)
{
    int32_t orientation, left, top, right, bottom, width, height;
    // For callers without page values of their own: takes the ones GetPaperSize gives and hands
    // them on.
    GetPaperSize(orientation, left, top, right, bottom, width, height);
    return TextFile2RtfFile(rtfPath, textPath, face, charset, orientation, left, top, right,
                            bottom, width, height);
}

// Works without a frame, so it gives no message of its own and the caller has only the result to
// go by. charset is just named in the META line; nothing is converted to it here.
bool TextFile2HtmlFile(const wxString& textPath, const wxString& htmlPath,
                       const wxString& charset)
{
    wxArrayString lines;
    if (!ReadTextLines(textPath, lines))
        return false;
    AtomicTextFile out(htmlPath);
    if (!out.IsOk())
        return false;
    out.Write("<HTML>\n<HEAD>\n");
    out.Write("<meta name=\"color-scheme\" content=\"light dark\">\n");
    out.Write("<TITLE>TVL5 wordlist results</TITLE>\n");
    out.Write("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset +
              "\">\n");
    out.Write("</HEAD>\n<BODY><PRE>\n");
    for (const wxString& line : lines)
        out.Write(line + "\n");
    out.Write("</PRE></BODY></HTML>\n");
    return out.Commit();
}
