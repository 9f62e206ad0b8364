// Streaming decoder from bytes to code points.
#include "scanner/textdecoder.h"

#include <wx/fontmap.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/strconv.h>

#include <cstring>

#include "core/tvlcommon.h"
#include "scanner/codepages.h"

namespace {

// Also the largest count Ensure can be asked for: it never fills the buffer past this size, so a
// larger request would issue a read of zero bytes and be taken for the end of the stream.
constexpr size_t kBlock = 65536;
constexpr int32_t kReplacement = 0xFFFD;

// Encodings whose characters take more than one byte.
bool IsMultiByteEncoding(wxFontEncoding enc)
{
    // SetUpLegacy asks this to choose between a 256-entry table and line-wise conversion. An
    // encoding left out here would be probed one byte at a time, and its lead bytes, which do not
    // convert alone, would all become U+FFFD.
    switch (enc) {
    case wxFONTENCODING_CP932:
    case wxFONTENCODING_CP936:
    case wxFONTENCODING_CP949:
    case wxFONTENCODING_CP950:
    case wxFONTENCODING_CP1361:
    case wxFONTENCODING_EUC_JP:
    case wxFONTENCODING_UTF7:
    case wxFONTENCODING_ISO2022_JP:
    case wxFONTENCODING_MACJAPANESE:
    case wxFONTENCODING_MACCHINESETRAD:
    case wxFONTENCODING_MACKOREAN:
    case wxFONTENCODING_MACCHINESESIMP:
        return true;
    default:
        return false;
    }
}

// iconv names for encodings the toolkit has no working name for.
const char* IconvNameOf(wxFontEncoding enc)
{
    // Tried only after a converter built from the encoding value itself has failed; a null result
    // makes SetUpLegacy fall back to UTF-8.
    switch (enc) {
    case wxFONTENCODING_CP850: return "CP850";
    case wxFONTENCODING_CP852: return "CP852";
    case wxFONTENCODING_CP855: return "CP855";
    case wxFONTENCODING_MACROMAN: return "MACINTOSH";
    case wxFONTENCODING_MACCENTRALEUR: return "MAC-CENTRALEUROPE";
    case wxFONTENCODING_MACICELANDIC: return "MAC-IS";
    case wxFONTENCODING_MACCYRILLIC: return "MACCYRILLIC";
    default: return nullptr;
    }
}

// The font encoding that an encoding name stands for: a name of the
// encoding table first, then a charset name; wxFONTENCODING_SYSTEM when the
// name names no encoding.
wxFontEncoding EncodingOfName(const wxString& name)
{
    if (name.empty())
        return wxFONTENCODING_SYSTEM;
    const int row = EncodingRowOfName(name.Upper());
    if (row >= 0)
        return static_cast<wxFontEncoding>(arrayenc[row]);
    // The false keeps the lookup from asking the user about an unknown charset.
    wxFontEncoding enc = wxFontMapperBase::Get()->CharsetToEncoding(name, false);
    if (enc == wxFONTENCODING_DEFAULT)
        enc = wxFONTENCODING_SYSTEM;
    return enc;
}

} // namespace

TextDecoder::TextDecoder() : m_buf(kBlock + 8)
{
    // Each byte stands for itself, which is Latin-1, until SetUpLegacy fills in another table.
    for (int b = 0; b < 256; ++b)
        m_table[b] = b;
}

TextDecoder::~TextDecoder() = default;

// Drops the stream without deleting it, as the caller owns it. With the end flag set and the
// buffer emptied, later reads report the end instead of touching the old stream. The mode and
// converter stay until the next Reset.
void TextDecoder::Close()
{
    m_in = nullptr;
    m_pos = m_len = 0;
    m_streamEnded = true;
    m_havePeek = false;
    m_lineChars.clear();
    m_linePos = 0;
}

// Makes up to n unread bytes available in one run from m_pos and returns how many there are, fewer
// than n only at the stream's end. It may move the buffer's contents, so a pointer into the buffer
// must be taken after the call, not kept across it.
size_t TextDecoder::Ensure(size_t n)
{
    if (m_len - m_pos >= n || m_streamEnded)
        return std::min(n, m_len - m_pos);
    // The unread tail moves to the front to make room. A character cut by the block's end, say two
    // bytes of a three-byte sequence, thus becomes whole once the next read is appended.
    if (m_pos > 0) {
        std::memmove(m_buf.data(), m_buf.data() + m_pos, m_len - m_pos);
        m_len -= m_pos;
        m_pos = 0;
    }
    while (m_len < n && !m_streamEnded) {
        if (!m_in) {
            m_streamEnded = true;
            break;
        }
        // A read may deliver less than asked for, so the loop goes on until n bytes are there;
        // only a read of nothing counts as the end.
        m_in->Read(m_buf.data() + m_len, kBlock - m_len);
        const size_t got = m_in->LastRead();
        m_len += got;
        if (got == 0)
            m_streamEnded = true;
    }
    return std::min(n, m_len - m_pos);
}

bool TextDecoder::AtEnd()
{
    if (m_havePeek)
        return m_peek < 0;
    // NextMultiByte takes a whole line of bytes at once, so the buffer can be empty while decoded
    // characters of the last line still wait.
    if (m_mode == Mode::MultiByte && m_linePos < m_lineChars.size())
        return false;
    return Ensure(1) == 0;
}

// Tests the first block without consuming it. Plain ASCII returns false, since it gives no
// evidence against the named encoding; at least one well-formed multi-byte sequence is needed, and
// one malformed sequence refuses the whole block.
bool TextDecoder::LooksLikeUtf8()
{
    Ensure(kBlock);
    bool multi = false;
    size_t i = m_pos;
    while (i < m_len) {
        const unsigned char b = m_buf[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t need;
        if (b >= 0xC2 && b <= 0xDF)
            need = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            need = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            need = 3;
        else
            return false;
        // The last byte of the sequence is at i + need. If that lies beyond the block while the
        // stream goes on, the verdict rests on what came before; at the stream's real end the same
        // cut counts as malformed.
        if (i + need >= m_len && !m_streamEnded)
            break; // a sequence cut by the block's end
        for (size_t k = 1; k <= need; ++k)
            if (i + k >= m_len || (m_buf[i + k] & 0xC0) != 0x80)
                return false;
        multi = true;
        i += need + 1;
    }
    return multi;
}

// Turns a name into a mode and whatever that mode needs, a table or a converter. Unknown names and
// encodings with no converter end up as UTF-8, so there is always a usable mode.
void TextDecoder::SetUpLegacy(const wxString& name)
{
    const wxFontEncoding enc = EncodingOfName(name);
    switch (enc) {
    case wxFONTENCODING_SYSTEM:
    case wxFONTENCODING_DEFAULT:
    case wxFONTENCODING_UTF8:
    case wxFONTENCODING_MAX:
        m_mode = Mode::Utf8;
        return;
    case wxFONTENCODING_UTF16BE:
        m_mode = Mode::Utf16BE;
        return;
    case wxFONTENCODING_UTF16LE:
        m_mode = Mode::Utf16LE;
        return;
    case wxFONTENCODING_UTF32BE:
        m_mode = Mode::Utf32BE;
        return;
    case wxFONTENCODING_UTF32LE:
        m_mode = Mode::Utf32LE;
        return;
    default:
        break;
    }
    if (enc == wxFONTENCODING_ISO8859_1) {
        // Filled again because an earlier Reset may have left another code page's table here.
        for (int b = 0; b < 256; ++b)
            m_table[b] = b;
        m_mode = Mode::Table;
        return;
    }
    if (const int32_t* own = OwnCodePageTable(enc)) {
        // The own tables hold only the upper half: byte 0x80 reads entry 0 and byte 0xFF entry
        // 127.
        for (int b = 0; b < 256; ++b)
            m_table[b] = b < 0x80 ? b : own[b - 0x80];
        m_mode = Mode::Table;
        return;
    }
    std::unique_ptr<wxCSConv> conv(new wxCSConv(enc));
    if (!conv->IsOk()) {
        const char* iconvName = IconvNameOf(enc);
        conv.reset(iconvName ? new wxCSConv(iconvName) : nullptr);
        if (!conv || !conv->IsOk()) {
            m_mode = Mode::Utf8; // an encoding the system cannot convert
            return;
        }
    }
    if (IsMultiByteEncoding(enc)) {
        m_conv = std::move(conv);
        m_mode = Mode::MultiByte;
        // In these two encodings a byte's meaning depends on the shift sequences before it, so
        // NextMultiByte must not convert a refused line in pieces.
        m_stateful = enc == wxFONTENCODING_UTF7 || enc == wxFONTENCODING_ISO2022_JP;
        return;
    }
    for (int b = 0; b < 256; ++b) {
        if (b < 0x80) {
            m_table[b] = b;
            continue;
        }
        const char in[2] = {static_cast<char>(b), 0};
        wchar_t out[4] = {0, 0, 0, 0};
        const size_t n = conv->ToWChar(out, 4, in, 1);
        // The count may or may not include a terminating zero, so 1 and 2 are both accepted. A
        // failed conversion returns a huge count and, like a byte that yields zero or several
        // characters, is mapped to U+FFFD.
        m_table[b] = (n == 1 || (n == 2 && out[1] == 0)) && out[0] != 0
                         ? static_cast<int32_t>(out[0])
                         : kReplacement;
    }
    m_mode = Mode::Table;
}

// Starts a new text. Unless nameDecides is set, a byte order mark wins over the name, and UTF-8
// content wins over a named table or multi-byte encoding. The stream is only borrowed and must
// outlive the decoding.
void TextDecoder::Reset(wxInputStream* in, const wxString& encodingName, bool nameDecides)
{
    Close();
    m_conv.reset();
    m_in = in;
    m_streamEnded = (in == nullptr);
    m_mode = Mode::Utf8;
    m_notUtf8 = 0;
    m_invalid = 0;
    m_stateful = false;

    // No mark is looked for here, so one in the data is decoded as text: EF BB BF read as UTF-8
    // comes out as U+FEFF.
    if (nameDecides) {
        SetUpLegacy(encodingName);
        return;
    }
    const size_t have = Ensure(4);
    const unsigned char* b = m_buf.data() + m_pos;
    if (have >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        m_pos += 3;
        return;
    }
    // Must come before the UTF-16LE test, because FF FE is also the beginning of this four-byte
    // mark.
    if (have >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) {
        m_pos += 4;
        m_mode = Mode::Utf32LE;
        return;
    }
    if (have >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) {
        m_pos += 4;
        m_mode = Mode::Utf32BE;
        return;
    }
    if (have >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        m_pos += 2;
        m_mode = Mode::Utf16LE;
        return;
    }
    if (have >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        m_pos += 2;
        m_mode = Mode::Utf16BE;
        return;
    }
    SetUpLegacy(encodingName);
    // Only the byte-oriented modes are second-guessed. A UTF-7 text written in pure ASCII bytes
    // keeps its mode, as LooksLikeUtf8 wants bytes of 0x80 and above.
    if ((m_mode == Mode::Table || m_mode == Mode::MultiByte) && LooksLikeUtf8()) {
        m_conv.reset();
        m_mode = Mode::Utf8;
    }
}

wxString TextDecoder::FormName() const
{
    switch (m_mode) {
    case Mode::Utf8: return "UTF-8";
    case Mode::Utf16LE: return "UTF-16LE";
    case Mode::Utf16BE: return "UTF-16BE";
    case Mode::Utf32LE: return "UTF-32LE";
    case Mode::Utf32BE: return "UTF-32BE";
    case Mode::Table: return "table";
    case Mode::MultiByte: return "multibyte";
    }
    return wxString();
}

// Returns one code point, or -1 at the end. For example E2 82 AC starts with cp 0x2, grows to 0x82
// and then to 0x20AC. An invalid sequence costs only its first byte, so decoding picks up again at
// the very next one.
int32_t TextDecoder::DecodeUtf8()
{
    const size_t have = Ensure(4);
    if (have == 0)
        return -1;
    const unsigned char* b = m_buf.data() + m_pos;
    const unsigned char c0 = b[0];
    if (c0 < 0x80) {
        ++m_pos;
        return c0;
    }
    int32_t cp = 0;
    size_t need = 0;
    int32_t min = 0;
    if (c0 >= 0xC2 && c0 <= 0xDF) {
        need = 1;
        cp = c0 & 0x1F;
        min = 0x80;
    } else if (c0 >= 0xE0 && c0 <= 0xEF) {
        need = 2;
        cp = c0 & 0x0F;
        min = 0x800;
    } else if (c0 >= 0xF0 && c0 <= 0xF4) {
        need = 3;
        cp = c0 & 0x07;
        min = 0x10000;
    }
    // The lead byte counts too, so a sequence of need + 1 bytes must be present; one cut short by
    // the end of the text falls through to the single-byte case.
    if (need > 0 && have > need) {
        bool ok = true;
        for (size_t k = 1; k <= need; ++k) {
            if ((b[k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b[k] & 0x3F);
        }
        // The minimum rejects overlong forms: E0 80 80 gives 0, below 0x800, and is read as three
        // separate bytes. Surrogates and values past U+10FFFF are refused as well.
        if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            m_pos += need + 1;
            return cp;
        }
    }
    // Not UTF-8: the byte on its own, as Latin-1.
    ++m_pos;
    if (m_mode == Mode::Utf8)
        ++m_notUtf8;
    return c0;
}

// Converts a line at a time and then hands out its characters one by one from m_lineChars. Cutting
// at line feeds keeps a character from being split between two conversions.
int32_t TextDecoder::NextMultiByte()
{
    if (m_linePos < m_lineChars.size())
        return static_cast<int32_t>(m_lineChars[m_linePos++]);
    // Take the raw bytes up to and including the next line feed.
    std::string raw;
    // A line may be longer than the buffer, so its bytes are gathered over as many refills as it
    // takes; a last line without a line feed ends with the stream.
    for (;;) {
        if (Ensure(1) == 0)
            break;
        const unsigned char* start = m_buf.data() + m_pos;
        const void* lf = std::memchr(start, '\n', m_len - m_pos);
        const size_t n = lf ? static_cast<const unsigned char*>(lf) - start + 1 : m_len - m_pos;
        raw.append(reinterpret_cast<const char*>(start), n);
        m_pos += n;
        if (lf)
            break;
    }
    if (raw.empty())
        return -1;
    wxString line(raw.data(), *m_conv, raw.size());
    // An empty result from bytes that are not empty means that the converter refused the line.
    if (line.empty()) {
        if (m_stateful) {
            // A shifting encoding cannot be cut where a byte is bad: the
            // line is read as UTF-8 with the Latin-1 fallback instead.
            wxMemoryInputStream mem(raw.data(), raw.size());
            TextDecoder plain;
            plain.Reset(&mem, "UTF8");
            for (int32_t c = plain.Next(); c >= 0; c = plain.Next())
                line.Append(static_cast<wxChar>(c));
        } else {
            line = DecodeMultiBytePieces(raw);
        }
    }
    m_lineChars = line.ToStdWstring();
    m_linePos = 0;
    if (m_lineChars.empty())
        return -1;
    return static_cast<int32_t>(m_lineChars[m_linePos++]);
}

// The toolkit converts nothing of a piece that holds one byte it cannot
// convert, so a line it refused is converted in pieces. A byte below 0x40
// (a blank, a digit, most punctuation) is a character of its own in every
// multi-byte code page, never part of another, so the line is cut after
// each; a piece that still fails is read character by character, each
// taken as the shortest run of bytes (up to four) that converts, and a byte
// that begins none becomes U+FFFD. So one bad byte costs only itself.
wxString TextDecoder::DecodeMultiBytePieces(const std::string& raw)
{
    wxString line;
    line.reserve(raw.size());
    const char* const bytes = raw.data();
    const size_t n = raw.size();
    size_t from = 0;
    while (from < n) {
        size_t to = from;
        // The bytes of "ab 12" give the pieces "ab ", "1" and "2": the blank closes the first, and
        // each digit is a piece by itself.
        while (to < n && static_cast<unsigned char>(bytes[to]) >= 0x40)
            ++to;
        if (to < n)
            ++to; // the byte below 0x40 ends the piece
        const wxString piece(bytes + from, *m_conv, to - from);
        if (!piece.empty()) {
            line << piece;
            from = to;
            continue;
        }
        size_t i = from;
        while (i < to) {
            bool took = false;
            // Bounded by the piece's end, so a damaged lead byte cannot swallow the separator's
            // successor. Whether a run converts or not, i moves on by at least one byte, so the
            // loop ends.
            for (size_t len = 1; len <= 4 && i + len <= to && !took; ++len) {
                const wxString one(bytes + i, *m_conv, len);
                if (!one.empty()) {
                    line << one;
                    i += len;
                    took = true;
                }
            }
            if (!took) {
                line << wxUniChar(kReplacement);
                ++m_invalid;
                ++i;
            }
        }
        from = to;
    }
    return line;
}

// Decodes the next character in the current mode. -1 means the end and nothing else; broken input
// gives a character, so that a caller looping until a negative value does not stop early.
int32_t TextDecoder::NextSlow()
{
    switch (m_mode) {
    case Mode::Utf8:
        return DecodeUtf8();
    case Mode::Table: {
        if (Ensure(1) == 0)
            return -1;
        return m_table[m_buf[m_pos++]];
    }
    case Mode::Utf16LE:
    case Mode::Utf16BE: {
        const bool le = m_mode == Mode::Utf16LE;
        auto unit = [&](const unsigned char* p) {
            return le ? (p[0] | (p[1] << 8)) : ((p[0] << 8) | p[1]);
        };
        const size_t have = Ensure(4);
        if (have < 2) {
            m_pos += have; // a stray last byte
            return have ? kReplacement : -1;
        }
        const unsigned char* p = m_buf.data() + m_pos;
        const int32_t u = unit(p);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (have >= 4) {
                const int32_t v = unit(p + 2);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    m_pos += 4;
                    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    return 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                }
            }
            // Only the unpaired high half is consumed; the unit after it may be a character of its
            // own and is decoded by the next call.
            m_pos += 2;
            return kReplacement;
        }
        m_pos += 2;
        if (u >= 0xDC00 && u <= 0xDFFF)
            return kReplacement;
        return u;
    }
    case Mode::Utf32LE:
    case Mode::Utf32BE: {
        const size_t have = Ensure(4);
        if (have < 4) {
            // One to three leftover bytes become a single U+FFFD, and the call after that reports
            // the end.
            m_pos += have;
            return have ? kReplacement : -1;
        }
        const unsigned char* p = m_buf.data() + m_pos;
        m_pos += 4;
        // The top byte is widened to unsigned before the shift, since a value of 0x80 or more
        // would otherwise run into the sign bit of an int.
        const uint32_t u = m_mode == Mode::Utf32LE
                               ? (p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24))
                               : ((uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
        if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return kReplacement;
        return static_cast<int32_t>(u);
    }
    case Mode::MultiByte:
        return NextMultiByte();
    }
    return -1;
}

namespace {

wxString DecodeAll(const std::string& bytes, const wxString& encodingName, bool nameDecides)
{
    // The memory stream reads the caller's bytes in place, and it is declared before the decoder
    // so that it outlives it.
    wxMemoryInputStream mem(bytes.data(), bytes.size());
    TextDecoder dec;
    dec.Reset(&mem, encodingName, nameDecides);
    std::wstring out;
    out.reserve(bytes.size());
    for (int32_t c = dec.Next(); c >= 0; c = dec.Next())
        out.push_back(static_cast<wchar_t>(c));
    return wxString(out);
}

} // namespace

// The name is only a hint here: with a name that resolves to Latin-1, the bytes C3 A9 are
// recognised as UTF-8 and give the one character U+00E9.
wxString TextDecoder::DecodeBytes(const std::string& bytes, const wxString& encodingName)
{
    return DecodeAll(bytes, encodingName, false);
}

// The name is binding here: the same C3 A9 under Latin-1 gives the two characters U+00C3 and
// U+00A9.
wxString TextDecoder::DecodeBytesAs(const std::string& bytes, const wxString& encodingName)
{
    return DecodeAll(bytes, encodingName, true);
}
