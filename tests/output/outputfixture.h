// Small result documents and a frame set up for page writing without a
// display: fixed text widths, known faces and settings.
#pragma once

#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/xml/xml.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "core/myframecore.h"
#include "core/tvl5core.h"
#include "output/xmlappend.h"
#include "support/testenv.h"

namespace outtest {

// Test strings are spelled as UTF-8 bytes and decoded explicitly, so neither the compiler's source
// encoding nor the locale of the machine affects them.
inline wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// "M" is 8 pixels wide in the references face, 9 in any other face.
class FixedMeasurer : public TextMeasurer {
public:
    wxString referencesFace = "Courier New";
    TextExtent Measure(const FontDesc& font, const wxString& text) override
    {
        TextExtent e;
        // Only the face name matters, not the size, and the width grows evenly with the length:
        // seven characters in the project face are 7 * 9 = 63 pixels.
        e.width = (font.faceName == referencesFace ? 8 : 9) * static_cast<int>(text.length());
        e.height = 17;
        return e;
    }
};

// A packed reference string from (symbol, escaped value) pairs.
inline wxString Ref(std::initializer_list<std::pair<char, const char*>> items)
{
    // The values go in unchanged, so the caller must escape them. {'L', "7"} becomes
    // <r><s>L</s><v>7</v></r>, and an empty list gives an empty string.
    wxString s;
    for (const auto& it : items)
        s << "<r><s>" << it.first << "</s><v>" << it.second << "</v></r>";
    return s;
}

// Builds a result document entry by entry.
class DocBuilder {
public:
    // The members are initialised in the order they are declared, so root exists before top is
    // built on it. From SetRoot on the document owns the root, and the pointer here is only a view
    // of it.
    explicit DocBuilder(const wxString& rootName)
        : doc(new wxXmlDocument), root(new wxXmlNode(wxXML_ELEMENT_NODE, rootName)), top(root)
    {
        doc->SetRoot(root);
    }
    DocBuilder& Word(const wxString& w, const wxString& f)
    {
        wxXmlNode* e = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
        e->AddAttribute("f", f);
        e->AddAttribute("w", w);
        top.Append(e);
        // Later Child calls go to the word added last, because its appender replaces the one
        // before.
        word.reset(new XmlAppender(e));
        return *this;
    }
    DocBuilder& Child(const wxString& name, const wxString& text)
    {
        // Needs an earlier call of Word, as there is no appender until then.
        word->AppendText(name, text);
        return *this;
    }
    DocBuilder& Kwic(const wxString& ref, const wxString& left, const wxString& right)
    {
        // The order of the three children matters: FillCompact cuts them into citations by
        // position, not by name.
        return Child("theRef", ref).Child("leftc", left).Child("rightc", right);
    }
    DocBuilder& Line(const wxString& ref, const wxString& line)
    {
        return Child("theRef", ref).Child("line", line);
    }
    DocBuilder& Pair(const char* nodeFreq, const wxString& node, const char* collFreq,
                     const wxString& collocate, const char* pairFreq)
    {
        // A row hangs directly under the root and does not become the current word, so a Child
        // call after it would still add to the word before.
        wxXmlNode* row = new wxXmlNode(wxXML_ELEMENT_NODE, "row");
        XmlAppender a(row);
        a.AppendText("vocabfreqnode", nodeFreq);
        a.AppendText("vocabwordnode", node);
        a.AppendText("vocabfreqcollocate", collFreq);
        a.AppendText("vocabwordcollocate", collocate);
        a.AppendText("pairfreq", pairFreq);
        top.Append(row);
        return *this;
    }
    // Public so that a function can move the finished document out. The builder should not be used
    // after that, since its doc is then empty.
    std::unique_ptr<wxXmlDocument> doc;
    wxXmlNode* root;

private:
    XmlAppender top;
    std::unique_ptr<XmlAppender> word;
};

// A frame with the settings the golden pages were written with.
struct PageFrame {
    tvltest::RecordingHost host;
    FixedMeasurer measurer;
    MyFrameCore frame{&host};

    // Sets the same three global configuration fields as any other frame set up for a test would
    // need, because a previous test may have changed them. The grid, project and reference fonts
    // have different names, so a page shows which of them was used.
    PageFrame()
    {
        frame.textMeasurer = &measurer;
        frame.referencesFont.faceName = "Courier New";
        frame.gridFont.faceName = "Grid Mono";
        frame.currentProject.font = std::make_shared<FontDesc>();
        frame.currentProject.font->faceName = "Gentium Plus";
        frame.maxReferenceWidth = 10;
        frame.workingOptions.Context = 60;
        frame.workingOptions.Bold = true;
        tvlCONFIG& c = GetAppCore().config;
        c.CitRefs = true;
        c.RefSep = ", ";
        c.OccFreq = false;
    }

    // The page of a document written into a string.
    wxString Page(wxXmlDocument* doc, bool frequencies = true, float scale = 1.0f,
                  const wxString& keyKind = "Keys", bool* result = nullptr)
    {
        wxString out;
        wxStringOutputStream sos(&out);
        bool ok;
        {
            // The inner scope destroys the text stream before the string is returned, so nothing
            // can remain in it. The native line end is "\n" on Unix, which is what the expected
            // strings below contain.
            wxTextOutputStream text(sos, wxEOL_NATIVE, wxConvUTF8);
            ok = frame.DoConcordanceXmlViewSaveHtmlStream(doc, "Kwic", frequencies, &text, scale, 0,
                                                          keyKind);
            text.Flush();
        }
        if (result)
            *result = ok;
        return out;
    }
};

// The start of a page as PageFrame produces it, so the face must match the project font set there.
// The title goes in unescaped, and the <FONT> opened at the end is closed by kTail.
inline wxString Head(const char* title)
{
    return wxString("<!DOCTYPE html>\n<HTML>\n<HEAD>\n"
                    "<meta name=\"color-scheme\" content=\"light dark\">\n<TITLE>") +
           title +
           "</TITLE>\n<style>table {width:100%;table-layout:fixed;}</style>\n"
           "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
           "</HEAD>\n<BODY><FONT FACE=\"Gentium Plus\">\n";
}

const char* const kTail = "</FONT></BODY></HTML>\n";
const char* const kTable =
    "<TABLE border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n";

// The text is taken as finished HTML, so entities and tags in it must be written out by the
// caller.
inline wxString Heading(const wxString& heading)
{
    return wxString(kTable) + "<tr>\n<td>" + heading + "</td></tr>\n</TABLE>\n";
}

} // namespace outtest
