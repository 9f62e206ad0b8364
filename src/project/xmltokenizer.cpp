// A small XML reader that works on a text stream line by line, and the
// readers of the sections of the older project-file layout built on it.
#include "core/myframecore.h"

#include <wx/intl.h>
#include <wx/platinfo.h>
#include <wx/txtstrm.h>

#include <cstring>

#include "core/tvl5core.h"
#include "project/projectfont.h"

namespace {

// Empty text gives 0: the result of the conversion is not checked, so v keeps its starting value
// when nothing is converted.
int64_t ToNumber(const wxString& text)
{
    long long v = 0;
    text.ToLongLong(&v);
    return v;
}

bool IsDigit(wxUniChar c, bool hex)
{
    return (c >= '0' && c <= '9') ||
           (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Expects a character that IsDigit has accepted, since anything not matched by the first two tests
// is taken as a capital hex digit: 'F' gives 'F' - 'A' + 10 = 15.
int DigitValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// Entities and numeric references of element content back to characters.
wxString DecodeContent(const wxString& raw)
{
    wxString out;
    const size_t n = raw.length();
    size_t i = 0;
    while (i < n) {
        if (raw[i] != '&') {
            out << raw[i++];
            continue;
        }
        if (i + 1 < n && raw[i + 1] == '#') {
            size_t j = i + 2;
            const bool hex = j < n && (raw[j] == 'x' || raw[j] == 'X');
            if (hex)
                ++j;
            // For "&#x41;" the digits give 4, then 4 * 16 + 1 = 65, which is appended as "A"; j
            // then stands on the semicolon.
            unsigned long v = 0;
            while (j < n && IsDigit(raw[j], hex)) {
                v = v * (hex ? 16 : 10) + DigitValue(raw[j]);
                // Holds the running value to 31 bits however many digits the reference has.
                v &= 0x7FFFFFFF;
                ++j;
            }
            out << static_cast<wxChar>(v);
            i = j + 1; // the character after the digits is passed over
            continue;
        }
        // In "&lt;" at position 0 the semicolon is found at 3, Mid(1, 2) passes "lt" on, and
        // reading resumes at 4. A name for which NamedEntityChar returns 0 adds nothing to the
        // result.
        const size_t semi = raw.find(';', i + 1);
        if (semi == wxString::npos)
            break; // an entity cut off by the end of the content
        if (const wxChar c = NamedEntityChar(raw.Mid(i + 1, semi - i - 1), true))
            out << c;
        i = semi + 1;
    }
    return out;
}

} // namespace

// Keeps the pointer without taking ownership, so the stream must outlive the reading. Only the
// first character is fetched here; xmlToken stays empty until xmlNextToken is called.
void MyFrameCore::xmlBegin(wxTextInputStream* input)
{
    xmlInput = input;
    xmlAtEnd = false;
    xmlLineNumber = 0;
    xmlToken.clear();
    xmlContent.clear();
    xmlLine.clear();
    // One step on from -1 is column 0, which already lies past the end of the empty xmlLine, so
    // xmlNextch fetches the first line.
    xmlColumn = -1;
    xmlNextch();
}

void MyFrameCore::xmlNextLine()
{
    xmlColumn = 0;
    if (xmlAtEnd || !xmlInput) {
        xmlAtEnd = true;
        xmlLine.clear();
        return;
    }
    xmlLine = xmlInput->ReadLine();
    // An empty result means the end only together with Eof. A blank line inside the file is still
    // counted for the messages, and a last line without a line end is still delivered.
    if (xmlLine.empty() && xmlInput->GetInputStream().Eof()) {
        xmlAtEnd = true;
        return;
    }
    ++xmlLineNumber;
}

// Moves to the next character, fetching lines as needed. At the end xmlChar becomes "E", which can
// also be real text, so loops have to test xmlAtEnd rather than the character.
void MyFrameCore::xmlNextch()
{
    if (xmlAtEnd) {
        xmlColumn = 0;
        xmlChar = "E";
        return;
    }
    ++xmlColumn;
    // A line end adds nothing; blank lines are passed over.
    while (!xmlAtEnd && xmlColumn >= static_cast<int32_t>(xmlLine.length()))
        xmlNextLine();
    if (xmlAtEnd) {
        xmlColumn = 0;
        xmlChar = "E";
        return;
    }
    xmlChar = wxString(xmlLine[xmlColumn]);
}

// Skips to the next "<" and collects everything up to ">", so a closing tag keeps its slash and
// attributes would be part of the token. At the end of the input the token is left empty.
void MyFrameCore::xmlNextToken()
{
    xmlToken.clear();
    while (!xmlAtEnd && xmlChar != "<")
        xmlNextch();
    if (xmlAtEnd)
        return;
    xmlNextch();
    while (!xmlAtEnd && xmlChar != ">") {
        xmlToken << xmlChar;
        xmlNextch();
    }
    // Steps over the ">" so that xmlNextContent starts at the first character of the content.
    xmlNextch();
}

// Stops on the "<" without consuming it, which is where xmlNextToken picks up.
void MyFrameCore::xmlNextContent()
{
    wxString raw;
    while (!xmlAtEnd && xmlChar != "<") {
        raw << xmlChar;
        xmlNextch();
    }
    // Decoding waits until the whole content is collected: an entity may be split over two lines,
    // and a decoded "<" must not be taken for a tag.
    xmlContent = DecodeContent(raw);
}

// Expects xmlToken to be the opening tag already and leaves it on the tag after the closing one.
// If the opening tag does not match, xmlContent is not touched, so callers clear it first to avoid
// picking up the previous element's text. A wrong closing tag is reported, and reading goes on.
void MyFrameCore::xmlPair(wxString open, wxString close)
{
    if (xmlToken == open)
        xmlNextContent();
    xmlNextToken();
    if (xmlToken != close)
        Message(wxString(_("missing")) + " " + close + " " + _("at line") + " " +
                wxString::Format("%d", xmlLineNumber) + " (" + _("found") + " " + xmlToken + ")");
    xmlNextToken();
}

// Like the other section readers, it is entered with xmlToken on the section's opening tag and
// moves past the closing tag when it finds it. On a different tag it returns without consuming
// anything, so the next reader can try that tag.
void MyFrameCore::GetFilelist()
{
    if (xmlToken != "urllist")
        return;
    currentProject.urlList.clear();
    xmlNextToken();
    while (!xmlAtEnd && xmlToken == "url") {
        xmlContent.clear();
        xmlPair("url", "/url");
        currentProject.urlList.Add(xmlContent);
        xmlContent.clear();
        xmlPair("enc", "/enc");
        currentProject.urlEncodings.Add(xmlContent);
    }
    if (xmlToken == "/urllist")
        xmlNextToken();
}

// Handles three forms of font description, told apart by the current tag. The elements of each are
// read in a fixed order, because xmlPair does not search for a tag.
void MyFrameCore::xmlGetFont()
{
    project& p = currentProject;
    auto read = [this](const char* name) {
        xmlContent.clear();
        xmlPair(name, wxString("/") + name);
        return xmlContent;
    };
    if (xmlToken == "msfont") {
        xmlNextToken();
        p.charset = static_cast<int32_t>(ToNumber(read("charset")));
        p.fontEncoding = projectfont::EncodingOfCharset(p.charset, textFontEncoding);
        // Values that are not used still have to be read, to bring xmlToken to the next element.
        read("bold");
        read("italic");
        p.fontName = read("name");
        double size = 0;
        // ToCDouble expects a decimal point whatever the user's locale; an empty size stays 0.
        read("size").ToCDouble(&size);
        read("strikethru");
        read("underline");
        read("weight");
        p.font = projectfont::PlainFont(p.fontName, size, p.fontEncoding);
        if (xmlToken == "/msfont")
            xmlNextToken();
    } else if (xmlToken == "wxnative") {
        xmlNextToken();
        const wxString platform = read("platform");
        const wxString info = read("info");
        const wxString here = wxPlatformInfo::Get().GetOperatingSystemIdName();
        std::shared_ptr<FontDesc> font = FontFromNativeDescription(info);
        // A native description is accepted only on the system that wrote it. Otherwise the
        // project's font fields stay as they were and the user is told.
        if (font && platform == here) {
            p.font = font;
            p.fontName = font->faceName;
            p.fontEncoding = font->encoding;
            p.charset = Tvl5AppCore::GetCharsetNumber(font->encoding);
        } else {
            Message(wxString(_("Failed to create the requested native font")) + "\n" +
                    _("This platform is") + " " + here + "\n" +
                    _("The expected native font platform was") + " " + platform + "\n" +
                    _("The expected native font info was") + " " + info);
        }
        if (xmlToken == "/wxnative")
            xmlNextToken();
    } else if (xmlToken == "wxfontinfo") {
        xmlNextToken();
        p.font = projectfont::FamilyFont(read("family"));
        p.fontName = p.font->faceName;
        if (xmlToken == "/wxfontinfo")
            xmlNextToken();
    }
}

// Fills the vocabulary and the key words with the same entries. The arrays run in parallel, so
// each entry must add one element to every one of them.
void MyFrameCore::xmlGetVocabulary()
{
    if (xmlToken != "vocabulary")
        return;
    project& p = currentProject;
    p.vocabularyWords.clear();
    p.vocabularyFreqs.clear();
    p.vocabularyIndex.clear();
    p.keyFlags.clear();
    p.keyWords.clear();
    p.keyFreqs.clear();
    p.keyWordIndex.clear();
    xmlNextToken();
    int64_t count = 0;
    while (!xmlAtEnd && xmlToken == "e") {
        xmlNextToken();
        xmlContent.clear();
        xmlPair("w", "/w");
        const wxString word = xmlContent;
        xmlContent.clear();
        xmlPair("f", "/f");
        const int64_t freq = ToNumber(xmlContent);
        p.vocabularyWords.Add(word);
        p.keyWords.Add(word);
        // Both indexes start as the identity: the third word read gets 2 in each.
        p.vocabularyIndex.push_back(count);
        p.keyWordIndex.push_back(count);
        p.keyFlags.push_back(1);
        p.vocabularyFreqs.push_back(freq);
        p.keyFreqs.push_back(freq);
        ++count;
        if (xmlToken == "/e")
            xmlNextToken();
    }
    if (xmlToken == "/vocabulary")
        xmlNextToken();
}

void MyFrameCore::xmlGetDistribution()
{
    if (xmlToken != "symbols")
        return;
    ClearLetterStatistics();
    xmlNextToken();
    while (!xmlAtEnd && xmlToken == "g") {
        xmlNextToken();
        auto read = [this](const char* name) {
            xmlContent.clear();
            xmlPair(name, wxString("/") + name);
            return xmlContent;
        };
        const wxString s = read("s");
        const int64_t h = ToNumber(read("h"));
        const int64_t i = ToNumber(read("i"));
        const int64_t j = ToNumber(read("j"));
        // The ranks follow the numbering of ProcessAndCompile, ten per row with small letters one
        // higher: for i = 3, an h of 1 stores 31 and an h of 2 stores 30.
        if (h == 1) {
            rankhashmapSLet[s] = i * 10 + 1;
            freqhashmapSLet[s] = static_cast<int32_t>(j);
        } else if (h == 2) {
            rankhashmapCLet[s] = i * 10;
            freqhashmapCLet[s] = static_cast<int32_t>(j);
        } else {
            rankhashmapOth[s] = i * 10;
            freqhashmapOth[s] = static_cast<int32_t>(j);
        }
        // Only the symbol's first character selects the slot, and an empty symbol uses 0. The mask
        // keeps 17 bits, so TableIndex receives at most 131071.
        const uint32_t cp = s.empty() ? 0 : static_cast<uint32_t>(s[0].GetValue());
        symbolCounts[TableIndex(cp & 0x1FFFF)] = j;
        if (xmlToken == "/g")
            xmlNextToken();
    }
    if (xmlToken == "/symbols")
        xmlNextToken();
}

void MyFrameCore::xmlGetReflist()
{
    project& p = currentProject;
    // Cleared before the tag is tested, so a project file without this section ends up with no
    // references instead of keeping earlier ones.
    for (int k = 0; k < TVL_REFERENCE_TABLE_SIZE; ++k) {
        p.refsUsed[k] = 0;
        p.refMaxLength[k] = 0;
        p.refValue[k].clear();
        p.refMeaning[k].clear();
    }
    if (xmlToken != "reflist")
        return;
    xmlNextToken();
    while (!xmlAtEnd && xmlToken == "row") {
        xmlNextToken();
        auto read = [this](const char* name) {
            xmlContent.clear();
            xmlPair(name, wxString("/") + name);
            return xmlContent;
        };
        const wxString symbol = read("symbol");
        const wxString value = read("value");
        const wxString meaning = read("meaning");
        const uint32_t k = symbol.empty() ? 0 : static_cast<uint32_t>(symbol[0].GetValue());
        // The code is used directly as an array index, so this test keeps the writes within the
        // tables.
        if (k < static_cast<uint32_t>(TVL_REFERENCE_TABLE_SIZE)) {
            p.refsUsed[k] = 1;
            p.refValue[k] = value;
            p.refMeaning[k] = meaning;
        } else {
            Message(wxString::Format(
                _("The reference symbol \"%s\" was left out: only characters with codes "
                  "below 256 can be reference symbols."),
                symbol.Left(1)));
        }
        if (xmlToken == "/row")
            xmlNextToken();
    }
    if (xmlToken == "/reflist")
        xmlNextToken();
}

// Joins the contents of successive elements into one string with nothing between them: "ab" and
// "c" give "abc".
void MyFrameCore::GetOtherslist()
{
    if (xmlToken != "others")
        return;
    currentProject.others.clear();
    xmlNextToken();
    while (!xmlAtEnd && xmlToken == "o") {
        xmlContent.clear();
        xmlPair("o", "/o");
        currentProject.others << xmlContent;
    }
    if (xmlToken == "/others")
        xmlNextToken();
}
