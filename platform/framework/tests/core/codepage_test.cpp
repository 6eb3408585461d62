// The one code-page module: the ANSI code page (Windows-1252 here: the test prefix sets it,
// the native build uses it) both ways, and the UTF-8 coder with what it refuses.
#include <gtest/gtest.h>

#include "fw/codepage.h"

#include <string>

// Every byte from 0 to 255 must come back unchanged through both the single-character and the
// string conversions. So no byte, including the undefined ones, may map to a code point that the
// reverse direction cannot turn back into it.
TEST(Codepage, ConversionsAgreeBothWays)
{
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        // The cast to unsigned char keeps bytes above 127 from becoming negative where char is
        // signed.
        EXPECT_EQ(c, fw::UnicodeToAnsi(fw::AnsiToUnicode(static_cast<unsigned char>(b)))) << b;
        EXPECT_EQ(std::string(1, c), fw::Utf8ToAnsi(fw::AnsiToUtf8(std::string(1, c)))) << b;
    }
    // A code point the code page has no byte for comes back as '?'.
    EXPECT_EQ('?', fw::UnicodeToAnsi(0x4E2D));
    // A four-byte sequence outside the code page yields one '?' for the character, not one per
    // byte.
    EXPECT_EQ("?", fw::Utf8ToAnsi("\xF0\x9F\x98\x80"));
    // The bad lead byte becomes '?' and the '(' that broke its sequence is kept. So decoding
    // resumes at the breaking byte rather than swallowing it.
    EXPECT_EQ("?(", fw::Utf8ToAnsi("\xC3\x28"));
}

TEST(Codepage, TheWindows1252UpperHalf)
{
    struct Case
    {
        unsigned char byte;
        char32_t unicode;
    } cases[] = {
        {0x41, U'A'},   {0x80, 0x20AC}, {0x85, 0x2026}, {0x93, 0x201C},
        {0x99, 0x2122}, {0x9F, 0x0178}, {0x81, 0x0081}, // undefined: the C1 control of the same value
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::AnsiToUnicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(fw::UnicodeToAnsi(c.unicode)), c.byte) << int(c.byte);
    }
    EXPECT_EQ(fw::UnicodeToAnsi(0x1F600), '?');
    // Each byte goes through the same table as AnsiToUnicode, for example 0xE9 to U+00E9 and 0x80
    // to U+20AC.
    EXPECT_EQ(fw::AnsiToUtf16("caf\xE9 \x80"), u"caf\u00E9 \u20AC");
    // The character past the BMP arrives as a surrogate pair and still gives a single '?'.
    EXPECT_EQ(fw::Utf16ToAnsi(u"caf\u00E9 \u20AC \U0001F600"), "caf\xE9 \x80 ?");
    EXPECT_EQ(fw::AnsiToUtf8("caf\xE9"), "caf\xC3\xA9");
}

TEST(Codepage, Utf8DecodingRefusesWhatIsNotUtf8)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t length; // 0: not UTF-8
        char32_t ch;
    } cases[] = {
        {"ASCII", "a", 1, U'a'},
        {"two bytes", "\xC3\xA9", 2, 0xE9},
        {"three bytes", "\xE2\x82\xAC", 3, 0x20AC},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        {"stray continuation", "\x80", 0, 0},
        {"overlong two", "\xC0\x80", 0, 0},
        {"overlong three", "\xE0\x80\x80", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"cut off", "\xE2\x82", 0, 0},
        {"bad continuation", "\xC3\x28", 0, 0},
    };
    for (const Case& c : cases) {
        char32_t ch = 0;
        // The size passed is exactly the case's bytes, which is how "cut off" runs out of input
        // instead of reading past it.
        EXPECT_EQ(fw::DecodeUtf8(c.bytes.data(), c.bytes.size(), 0, ch), c.length) << c.what;
        // Only accepted sequences are re-encoded. AppendUtf8 must give back the same bytes, which
        // holds only because overlong forms were refused.
        if (c.length) {
            EXPECT_EQ(ch, c.ch) << c.what;
            std::string again;
            fw::AppendUtf8(ch, again);
            EXPECT_EQ(again, c.bytes) << c.what;
        }
    }
}

TEST(Codepage, Utf16PairsAreOneCharacterAndLoneHalvesStayThemselves)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        size_t at;
        char32_t ch;
        size_t units;
    } cases[] = {
        {"BMP character", u"a\u20AC", 1, 0x20AC, 1},
        {"pair", u"x\U0001F600y", 1, 0x1F600, 2},
        {"the last character of the plane", u"\U0010FFFF", 0, 0x10FFFF, 2},
        {"high half at the end", u"x\xD83D", 1, 0xD83D, 1},
        {"high half before a letter", u"\xD83Dy", 0, 0xD83D, 1},
        {"low half alone", u"\xDE00y", 0, 0xDE00, 1},
        {"halves the wrong way round", u"\xDE00\xD83D", 0, 0xDE00, 1},
    };
    for (const Case& c : cases) {
        size_t units = 0;
        EXPECT_EQ(fw::DecodeUtf16(c.text, c.at, units), c.ch) << c.what;
        EXPECT_EQ(units, c.units) << c.what;
        // Stepping back from the character's end finds its start.
        EXPECT_EQ(fw::Utf16CharStart(c.text, c.at + units), c.at) << c.what;
        // Lone halves are decoded as themselves but are not re-encoded, so AppendUtf16 is checked
        // only on real characters.
        if (!fw::IsSurrogate(c.ch)) {
            std::u16string again;
            fw::AppendUtf16(c.ch, again);
            EXPECT_EQ(again, c.text.substr(c.at, c.units)) << c.what;
        }
    }
    // Each lone half, wherever it stands, becomes its own '?' while the '!' between them survives.
    EXPECT_EQ(fw::Utf16ToAnsi(u"\xD83D!\xDE00"), "?!?");
}
