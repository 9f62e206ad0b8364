/*
 * Reads a whole XML file into memory, rewrites its numeric character references as UTF-8 and hands
 * the result to the toolkit's parser. WithPlainCharacters makes one pass over the bytes: it copies
 * protected sections whole, asks Reference for a code point at each "&", and lets Plain decide
 * whether AppendUtf8 may write that character. Whatever fails a test is copied as it stands, so
 * judging malformed input is left to the parser.
 */
#include "core/xmlfile.h"

#include <wx/file.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>

namespace xmlfile {

namespace {

// Needs a code point of at least 0x80, which Plain ensures; there is no one-byte form here.
// U+4E2D, for example, takes the three-byte branch and becomes E4 B8 AD.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

// A character reference at `p` ("&#123;" or "&#x7B;"): its code point and
// length, or 0 when there is none.
size_t Reference(const char* p, const char* end, uint32_t& cp)
{
    // The shortest reference, such as "&#1;", has four characters; the length test also makes p[2]
    // readable below.
    if (end - p < 4 || p[0] != '&' || p[1] != '#')
        return 0;
    const bool hex = p[2] == 'x';
    const char* q = p + (hex ? 3 : 2);
    uint32_t value = 0;
    size_t digits = 0;
    for (; q < end && *q != ';'; ++q, ++digits) {
        const char c = *q;
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else
            return 0;
        if (digits > 8)
            return 0;
        value = value * (hex ? 16 : 10) + d;
    }
    // Refuses a reference that runs to the end of the data without ";" and one with no digits,
    // such as "&#;".
    if (q >= end || digits == 0)
        return 0;
    cp = value;
    // The length counts the ";" as well: "&#x7B;" gives 7 * 16 + 11 = 123 and length 6.
    return static_cast<size_t>(q + 1 - p);
}

// Characters below 0x80 stay references because "<", "&" and quotes would turn into markup, and a
// literal line break in an attribute would be normalized to a space. Surrogates, U+FFFE and U+FFFF
// are not XML characters, so their references are left for the parser to judge.
bool Plain(uint32_t cp)
{
    return cp >= 0x80 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE &&
           cp != 0xFFFF;
}

// Whether the XML declaration at the start names an encoding other than
// UTF-8.
bool OtherEncoding(const std::string& bytes)
{
    if (bytes.compare(0, 5, "<?xml") != 0)
        return false;
    const size_t close = bytes.find("?>");
    // A declaration that is never closed gives an empty string here and so counts as naming no
    // encoding.
    const std::string decl = bytes.substr(0, close == std::string::npos ? 0 : close);
    const size_t at = decl.find("encoding");
    if (at == std::string::npos)
        return false;
    const size_t quote = decl.find_first_of("\"'", at);
    // An encoding without a quoted value cannot be read, so it counts as another one and the bytes
    // stay untouched.
    if (quote == std::string::npos)
        return true;
    const size_t endQuote = decl.find(decl[quote], quote + 1);
    std::string name = decl.substr(quote + 1, endQuote - quote - 1);
    // Encoding names ignore letter case, so "utf-8" must match too.
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name != "UTF-8" && name != "UTF8";
}

} // namespace

std::string WithPlainCharacters(const std::string& bytes)
{
    // Inserting UTF-8 bytes into a file of another encoding would corrupt it; without "&#" there
    // is nothing to replace.
    if (OtherEncoding(bytes) || bytes.find("&#") == std::string::npos)
        return bytes;
    std::string out;
    out.reserve(bytes.size());
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Copies from p through the terminator and moves p behind it; when the terminator is missing,
    // the whole rest is copied.
    auto copyThrough = [&](const char* terminator) {
        const char* stop = std::search(p, end, terminator, terminator + std::strlen(terminator));
        stop = stop == end ? end : stop + std::strlen(terminator);
        out.append(p, stop);
        p = stop;
    };
    auto startsWith = [&](const char* s) {
        const size_t n = std::strlen(s);
        return static_cast<size_t>(end - p) >= n && std::memcmp(p, s, n) == 0;
    };
    while (p < end) {
        if (*p == '<') {
            if (startsWith("<![CDATA[")) {
                copyThrough("]]>");
                continue;
            }
            if (startsWith("<!--")) {
                copyThrough("-->");
                continue;
            }
            if (startsWith("<?")) {
                copyThrough("?>");
                continue;
            }
            if (startsWith("<!DOCTYPE")) {
                // Up to the end of the internal subset, if there is one.
                const char* gt = std::find(p, end, '>');
                // A "[" before the first ">" means an internal subset, whose own declarations
                // contain ">", so the copy must run to "]>" instead.
                const char* bracket = std::find(p, gt, '[');
                copyThrough(bracket != gt ? "]>" : ">");
                continue;
            }
        }
        uint32_t cp = 0;
        const size_t n = *p == '&' ? Reference(p, end, cp) : 0;
        if (n > 0 && Plain(cp)) {
            AppendUtf8(out, cp);
            p += n;
            continue;
        }
        // Going byte by byte is fine for UTF-8 text, since no byte of a multi-byte character
        // equals "<" or "&".
        out += *p++;
    }
    return out;
}

bool Load(wxXmlDocument& doc, const wxString& path)
{
    wxFile file;
    if (!wxFile::Exists(path) || !file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    // A short read counts as failure, so a partly read file never reaches the parser.
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return false;
    const std::string plain = WithPlainCharacters(bytes);
    // The stream reads from the buffer of `plain` without copying it, so `plain` must live until
    // Load returns.
    wxMemoryInputStream in(plain.data(), plain.size());
    return doc.Load(in);
}

} // namespace xmlfile
