// The code pages decoded by tables of our own: every byte of the upper half
// maps to the code page's character, and a text reads exactly, marks kept
// as the separate characters the code page writes.
#include <gtest/gtest.h>

#include <string>

#include "scanner/textdecoder.h"

namespace {

std::wstring Decode(const std::string& bytes, const char* encoding)
{
    return TextDecoder::DecodeBytes(bytes, encoding).ToStdWstring();
}

} // namespace

TEST(OwnCodePages, TextsReadExactly)
{
    struct Case {
        const char* encoding;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        // Vietnamese: e-circumflex then the combining dot below, left apart.
        {"CP1258", "Vi\xEA\xF2t Nam\n", L"Vi\u00EA\u0323t Nam\n"},
        {"CP1258", "\xE9" "A", L"\u00E9A"},
        {"CP1258", "\xD5\xDD\xF5\xFD\xD0\xF0\xC3\xE3\xFE\x80", L"\u01A0\u01AF\u01A1\u01B0\u0110\u0111\u0102\u0103\u20AB\u20AC"},
        {"CP1258", "\xCC\xD2\xDE\xEC\xF2", L"\u0300\u0309\u0303\u0301\u0323"},
        {"VIETNAMESE", "\xFD", L"\u01B0"},
        // Hebrew: letters, points and the new sheqel sign.
        {"CP1255", "A\xE9", L"A\u05D9"},
        {"CP1255", "\xF9\xC8\xEC\xE5\xC9\xED", L"\u05E9\u05B8\u05DC\u05D5\u05B9\u05DD"},
        {"CP1255", "\xA4\xAA\xBA\xFD\xFE\xCA", L"\u20AA\u00D7\u00F7\u200E\u200F\u05BA"},
        // Bytes the code page leaves undefined.
        {"CP1255", "\x81\xD9\xFB\xFF", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"CP1258", "\x81\x8A\x9E", L"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes, c.encoding), c.text) << c.encoding << " " << c.bytes;
}

TEST(OwnCodePages, EveryByteDecodesToOneCharacter)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.push_back(static_cast<char>(b));
    for (const char* enc : {"CP1255", "CP1258"}) {
        const std::wstring text = Decode("x" + all, enc); // "x" keeps it from reading as UTF-8
        ASSERT_EQ(text.size(), all.size() + 1) << enc;
        for (size_t i = 0; i < 0x7F; ++i)
            if (static_cast<unsigned char>(all[i]) < 0x80)
                EXPECT_EQ(text[i + 1], static_cast<wchar_t>(static_cast<unsigned char>(all[i])));
    }
}

// In the multi-byte code pages a byte that begins no character becomes
// U+FFFD by itself; the characters around it, on its line too, read as
// they are.
TEST(MultiByteCodePages, ABadByteIsReplacedAloneNotItsLine)
{
    struct Case {
        const char* encoding;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"CP949", "\xB0\xA1\xB3\xAA \xFF \xB4\xD9\n\xB0\xA1\n", L"\uAC00\uB098 \uFFFD \uB2E4\n\uAC00\n"},
        {"EUC_KR", "\xB0\xA1\xFF\xB4\xD9", L"\uAC00\uFFFD\uB2E4"},
        {"CP936", "\xD6\xD0\xCE\xC4\xFF\xD7\xD6, ok", L"\u4E2D\u6587\uFFFD\u5B57, ok"},
        // A lead byte whose second byte is a blank: the lead alone is bad.
        {"CP932", "\x93\xFA\x96\x7B\x82 \x8C\xEA", L"\u65E5\u672C\uFFFD \u8A9E"},
        {"SHIFT_JIS", "\x93\xFA\xFD\x96\x7B", L"\u65E5\uFFFD\u672C"},
        // A line cut inside a character.
        {"CP936", "\xD6\xD0\xCE", L"\u4E2D\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes, c.encoding), c.text) << c.encoding << " " << c.bytes;
}
