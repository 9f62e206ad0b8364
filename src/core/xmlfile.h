// Loading an XML file of ours into the toolkit's document tree in time
// linear in its size.
//
// The toolkit's reader joins the pieces of an element's text one by one,
// and the XML parser hands it every character reference as a piece of its
// own, so a value written as tens of thousands of references (an alphabet
// of Han characters, as our escaper writes it) costs time quadratic in its
// length. The loader hands the parser those characters as UTF-8 instead:
// references to characters from U+0080 on, in element content and
// attribute values, become the characters themselves. Markup-significant
// characters stay references; CDATA sections, comments, processing
// instructions and the document type's internal subset are copied as they
// are. Files that declare an encoding other than UTF-8 are read unchanged.
#pragma once

#include <string>

#include <wx/string.h>

class wxXmlDocument;

namespace xmlfile {

// The document's bytes with the references described above replaced.
std::string WithPlainCharacters(const std::string& bytes);

// Loads the file at `path` into `doc`; false when it cannot be read or is
// not well-formed.
bool Load(wxXmlDocument& doc, const wxString& path);

} // namespace xmlfile
