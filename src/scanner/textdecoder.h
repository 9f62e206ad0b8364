// Streaming decoder from the bytes of a text to code points, used by the
// scanner's line reader and by the web-page conversion.
//
// How a text is decoded:
//  - a byte-order mark (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE) decides, whatever
//    encoding the text is said to have;
//  - otherwise a text said to be in UTF-16/UTF-32 (names "UTF16LE" etc.) is
//    read so;
//  - otherwise a text said to be in a legacy encoding (a name of the
//    encoding table such as "CP1252", "ISO8859_7", "KOI8", or a charset name
//    such as "iso-8859-1" or "windows-1251") is read in that encoding, unless
//    its first block of bytes is well-formed UTF-8 with at least one
//    multi-byte sequence (a file saved as UTF-8 under a stale encoding name);
//  - everything else ("UTF8", "DEFAULT", "SYSTEM", empty, unknown names) is
//    read as UTF-8, and a byte that does not start a well-formed UTF-8
//    sequence is taken as a Latin-1 character.
// Single-byte encodings go through a 256-entry table (a byte the encoding
// does not define becomes U+FFFD); multi-byte legacy encodings (CJK) are
// converted line by line by the toolkit, and a line it refuses (it converts
// nothing of a line with one bad byte) is converted in pieces, so that only
// the bytes that begin no character become U+FFFD (counted in
// InvalidBytes; the shifting encodings UTF-7 and ISO-2022-JP read such a
// line as UTF-8 with the Latin-1 fallback).
//
// The decoder reads its stream in blocks of 64 KiB and allocates nothing per
// character.
#pragma once

#include <wx/string.h>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class wxInputStream;
class wxMBConv;

class TextDecoder {
public:
    TextDecoder();
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // Starts decoding `in` (not owned; may be null for an empty input).
    // `encodingName` is the text's encoding as the project stores it, or a
    // charset name from a web page; empty means UTF-8.
    // With `nameDecides`, the bytes are read in the named encoding alone:
    // neither a byte-order mark nor a look for UTF-8 changes it.
    void Reset(wxInputStream* in, const wxString& encodingName, bool nameDecides = false);
    // Drops the stream.
    void Close();

    // The next code point, or -1 at the end of the input.
    int32_t Next()
    {
        if (m_havePeek) {
            m_havePeek = false;
            return m_peek;
        }
        if (m_mode == Mode::Utf8 && m_pos < m_len && m_buf[m_pos] < 0x80)
            return m_buf[m_pos++];
        return NextSlow();
    }

    // Copies the run of plain ASCII characters other than CR, LF and NUL that
    // follows (in UTF-8 input) into `out`, at most `max` of them; returns
    // how many were taken (0 when the next character is not such a one or
    // another decoding is in use). A fast path for the line reader.
    size_t TakeAsciiRun(int32_t* out, size_t max)
    {
        if (m_mode != Mode::Utf8 || m_havePeek)
            return 0;
        const unsigned char* b = m_buf.data();
        size_t i = m_pos;
        const size_t end = std::min(m_len, m_pos + max);
        while (i < end) {
            const unsigned char ch = b[i];
            if (ch >= 0x80 || ch == '\n' || ch == '\r' || ch == 0)
                break;
            *out++ = ch;
            ++i;
        }
        const size_t n = i - m_pos;
        m_pos = i;
        return n;
    }

    // The next code point without taking it, or -1 at the end.
    int32_t Peek()
    {
        if (!m_havePeek) {
            m_peek = Next();
            m_havePeek = true;
        }
        return m_peek;
    }

    // True when the stream has been read to its end and every decoded
    // character has been delivered.
    bool AtEnd();

    // Bytes read as UTF-8 that were not (each taken as a Latin-1 character)
    // since the last Reset.
    uint64_t NotUtf8Bytes() const { return m_notUtf8; }
    // Bytes of a multi-byte code page that begin no character of it (each
    // read as U+FFFD) since the last Reset.
    uint64_t InvalidBytes() const { return m_invalid; }

    // Name of the decoding in use ("UTF-8", "UTF-16LE", "table", "multibyte");
    // for tests and diagnostics.
    wxString FormName() const;

    // Decodes a whole byte string by the same rules (used for web pages).
    static wxString DecodeBytes(const std::string& bytes, const wxString& encodingName);
    // Decodes bytes known to be in the named encoding (Reset's
    // `nameDecides`).
    static wxString DecodeBytesAs(const std::string& bytes, const wxString& encodingName);

private:
    enum class Mode { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Table, MultiByte };

    int32_t NextSlow();
    int32_t DecodeUtf8();
    int32_t NextMultiByte();
    wxString DecodeMultiBytePieces(const std::string& raw);
    // Makes at least `n` bytes available at m_pos unless the stream ends;
    // returns the number available (up to n).
    size_t Ensure(size_t n);
    void SetUpLegacy(const wxString& name);
    bool LooksLikeUtf8() ;

    wxInputStream* m_in = nullptr;
    std::vector<unsigned char> m_buf;
    size_t m_pos = 0, m_len = 0;
    bool m_streamEnded = true;
    Mode m_mode = Mode::Utf8;
    bool m_havePeek = false;
    int32_t m_peek = -1;
    int32_t m_table[256];
    std::unique_ptr<wxMBConv> m_conv;
    std::wstring m_lineChars;
    size_t m_linePos = 0;
    uint64_t m_notUtf8 = 0;
    uint64_t m_invalid = 0;
    bool m_stateful = false;
};
