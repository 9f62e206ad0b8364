// A synthetic KWIC concordance shaped like the builder's output, for the
// page benchmarks.
#pragma once

#include <wx/xml/xml.h>

#include <memory>

#include "output/xmlappend.h"

// Headwords of `perWord` citations each, two-item references, contexts of
// about 30 characters with the key marked.
inline std::unique_ptr<wxXmlDocument> MakeKwicDocument(int citations, int perWord)
{
    std::unique_ptr<wxXmlDocument> doc(new wxXmlDocument);
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "KwicConcordance");
    doc->SetRoot(root);
    XmlAppender top(root);
    std::unique_ptr<XmlAppender> word;
    wxString headword;
    for (int c = 0; c < citations; ++c) {
        if (c % perWord == 0) {
            headword = wxString::Format("word%05d", c / perWord);
            wxXmlNode* w = new wxXmlNode(wxXML_ELEMENT_NODE, "word");
            w->AddAttribute("f", wxString::Format("%d", perWord));
            w->AddAttribute("w", headword);
            top.Append(w);
            word.reset(new XmlAppender(w));
        }
        word->AppendText("theRef",
                         wxString::Format("<r><s>B</s><v>Text%d</v></r><r><s>L</s><v>%s%d</v></r>",
                                          c % 7, c < 10000 ? "&nbsp;&nbsp;" : "&nbsp;", c));
        word->AppendText("leftc", wxString::Format("and so the %d people went on to the ", c % 97));
        word->AppendText("rightc", "<B>" + headword + "</B> of the old &amp; new city walls ");
    }
    return doc;
}
