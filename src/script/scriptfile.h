// Reading a script file (XML, root `tvx`) and the small text rules its
// commands share.
#pragma once

#include <wx/string.h>

class wxXmlDocument;
class wxXmlNode;

namespace script {

enum class LoadResult {
    Loaded,      // the document's root is `tvx`
    Nothing,     // no file, an empty or unreadable one, or another root: a no-op
    SyntaxError, // not well-formed XML; `error` names the line
};

// Loads the script at `path`. On SyntaxError `error` holds the message
// ("Script file '<path>' not run: <reason> at line <n>."). White space
// between elements is dropped; inside a `new` command a value keeps all of
// its own (blanks, tabs and line ends at its ends, a value of blanks).
LoadResult Load(const wxString& path, wxXmlDocument& doc, wxString& error);

// An attribute's value, or `fallback` when the element has none.
wxString Option(const wxXmlNode& element, const wxString& name, const wxString& fallback);
// The element's text content (empty when it has none).
wxString Argument(const wxXmlNode& element);

// The whole number `text` begins with, its fractional part dropped; false
// when it does not begin with a digit (an optional sign first).
bool LeadingNumber(const wxString& text, long& value);
// True when the whole text is a decimal whole number (an optional minus
// sign first).
bool WholeNumber(const wxString& text, long& value);

// The script's delay is kept between these seconds.
constexpr long kMinDelaySeconds = 0;
constexpr long kMaxDelaySeconds = 600;
long ClampDelay(long seconds);

} // namespace script
