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
