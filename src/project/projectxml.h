// Text values of the project file that plain escaping cannot carry.
//
// XML 1.0 cannot hold most control characters, not even as character
// references, and a CDATA section cannot hold "]]>". Values with such
// characters are written as CDATA sections, split where needed, with each
// character XML cannot carry written as the processing instruction
// <?tvl-char N?> (N its decimal code). Values without them keep the plain
// escaped form, so ordinary files look exactly as always. The reader joins
// an element's text, CDATA and tvl-char children back into one string.
#pragma once

#include <wx/string.h>

class wxXmlNode;

namespace projectxml {

// Whether XML 1.0 can carry the character `code`.
bool CanCarry(uint32_t code);

// The escaped value for element content: StringToXML when every character
// (as the escaper masks it) can be carried, else the CDATA form above.
wxString Value(const wxString& text);

// `text` unescaped in one or more CDATA sections: split at "]]>", with
// characters XML cannot carry as tvl-char instructions.
wxString CData(const wxString& text);

// The text of an element: its text, CDATA and tvl-char children joined.
wxString Text(const wxXmlNode* element);

} // namespace projectxml
