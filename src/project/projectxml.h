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

#include <string>

class wxXmlNode;
class wxXmlDocument;
class wxInputStream;

namespace projectxml {

// Whether XML 1.0 can carry the character `code`.
bool CanCarry(uint32_t code);

// The escaped value for element content: StringToXML when every character
// can be carried, else the CDATA form above.
wxString Value(const wxString& text);

// `text` unescaped in one or more CDATA sections: split at "]]>", with
// characters XML cannot carry, and the carriage return, as tvl-char
// instructions.
wxString CData(const wxString& text);

// The text of an element: its text, CDATA and tvl-char children joined.
wxString Text(const wxXmlNode* element);

// True when `text` holds only blanks, tabs and line ends (or nothing): the
// layout between elements.
bool WhiteOnly(const wxString& text);

// Loads an XML file of ours so that every value reads back exactly: white
// space inside a value is kept (the toolkit's default drops a value's
// leading blanks and a value of blanks alone), while the line breaks
// between elements are removed. Those are the text nodes made of white
// space only that stand in an element with element children or in one of
// the `containers` (a null-ended list of names of elements that hold
// elements only, so that an empty list written over two lines stays empty).
bool Load(wxXmlDocument& doc, const wxString& path, const char* const* containers);
bool Load(wxXmlDocument& doc, wxInputStream& in, const char* const* containers);

// For readers that take a known part of one of our files straight from its
// bytes (the document costs a node and a string per element and line
// break): the text of an element from `at` (just after its start tag) up
// to and past `endTag` into `out`, as Text() gives it from the document:
// text with the five named and every numeric character reference, CDATA
// sections and tvl-char instructions. False, with `at` and `out` no
// longer to be used, at anything else (a comment, an element, an entity
// of a document type, a character XML does not take, a carriage return);
// the reader then leaves the part to the document.
bool ReadValue(const std::string& bytes, size_t& at, size_t end, const char* endTag,
               wxString& out);
// Whether the file's bytes are UTF-8 by its declaration (none, or UTF-8).
bool Utf8Declared(const std::string& bytes);

} // namespace projectxml
