// Conversions between narrow text and Unicode, for every module: the one place that knows the
// code page. Narrow text is in the ANSI code page: the system's on Windows (the test prefix
// sets Windows-1252), Windows-1252 in the native build, which is what the studio machines run.
// The code page is taken as single-byte. UTF-8 is decoded here too.
#pragma once
#include "fw/fwdefs.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

// The Unicode character of one code-page byte. Bytes below 0x80 are themselves; a byte the
// code page leaves undefined stands for the C1 control of the same value.
FW_API char32_t AnsiToUnicode(unsigned char byte);
// The code-page byte of a character, or '?' when the code page lacks it. On Windows the
// system's own conversion decides, nearest-character fallbacks included.
FW_API char UnicodeToAnsi(char32_t ch);

// The UTF-8 sequence at text[i]: its character in ch and its length in bytes, or 0 when the
// bytes there are not UTF-8 (a stray or cut-off byte, an overlong form, a surrogate, a value
// past U+10FFFF).
FW_API size_t DecodeUtf8(const char* text, size_t length, size_t i, char32_t& ch);
FW_API void AppendUtf8(char32_t ch, std::string& out);

// UTF-16, the one place that knows surrogate pairs: a high half (D800-DBFF) followed by a low
// half (DC00-DFFF) is one character past U+FFFF; a half standing alone is left as it is.
constexpr bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u < 0xDC00; }
constexpr bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u < 0xE000; }
constexpr bool IsSurrogate(char32_t u) { return u >= 0xD800 && u < 0xE000; }
// The character of a pair (high and low halves).
constexpr char32_t CombineSurrogates(char32_t high, char32_t low)
{
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
// The character at text[i] (i < text.size()) and in units how many places it takes: 2 for a
// pair, else 1.
inline char32_t DecodeUtf16(std::u16string_view text, size_t i, size_t& units)
{
    const char32_t u = text[i];
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        units = 2;
        return CombineSurrogates(u, text[i + 1]);
    }
    units = 1;
    return u;
}
// Where the character that ends just before end (0 < end <= text.size()) starts.
inline size_t Utf16CharStart(std::u16string_view text, size_t end)
{
    const size_t at = end - 1;
    return at > 0 && IsLowSurrogate(text[at]) && IsHighSurrogate(text[at - 1]) ? at - 1 : at;
}
// The UTF-16 units of a character (up to U+10FFFF) in units; how many: 2 past U+FFFF, else 1.
constexpr size_t EncodeUtf16(char32_t ch, char16_t (&units)[2])
{
    if (ch < 0x10000) {
        units[0] = static_cast<char16_t>(ch);
        return 1;
    }
    units[0] = static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    return 2;
}
inline void AppendUtf16(char32_t ch, std::u16string& out)
{
    char16_t units[2] = {};
    out.append(units, EncodeUtf16(ch, units));
}

// Whole strings. A character the code page lacks becomes '?'; in Utf8ToAnsi so does each byte
// that is not UTF-8, and in Utf16ToAnsi a surrogate pair is one character.
FW_API std::u16string AnsiToUtf16(const std::string& text);
FW_API std::string Utf16ToAnsi(const std::u16string& text);
// Whether the code page holds ch exactly: its byte stands for ch again (the code page's
// nearest-character fallbacks do not count). The one rule by which the editor, the prompter
// and the framework decide whether a text can go narrow as it is.
FW_API bool CodePageHoldsChar(char32_t ch);
// True when the code page holds every character of text (CodePageHoldsChar); *pNarrow (when
// given) gets the text in the code page either way.
FW_API bool CodePageHolds(const std::u16string& text, std::string* pNarrow = nullptr);
FW_API std::string AnsiToUtf8(const std::string& text);
FW_API std::string Utf8ToAnsi(const std::string& text);

// The system's ANSI code page (1252 in the native build).
FW_API unsigned AnsiCodePage();
// Bytes in a Windows code page (1250-1258, 874, 932, 936, 949, 950 ...); 0 means the ANSI code
// page. Bytes the code page does not define become U+FFFD.
FW_API std::u16string CodePageToUtf16(unsigned codePage, const std::string& bytes);

} // namespace fw
