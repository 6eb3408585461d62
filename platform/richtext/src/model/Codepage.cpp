// Code pages of RTF bytes and UTF-8 for the text control; the code pages themselves are the
// framework's (fw/codepage.h).
#include "richtext/Codepage.h"

#include "fw/codepage.h"

#include <cstring>
#include <vector>

namespace richtext {

bool AnsiByteOf(char16_t ch, unsigned char& byte)
{
    // Exactly the character: the code page's nearest-character fallbacks do not count.
    if (!fw::CodePageHoldsChar(ch))
        return false;
    byte = static_cast<unsigned char>(fw::UnicodeToAnsi(ch));
    return true;
}

unsigned CharsetCodePage(int charset)
{
    switch (charset) {
    case 77:
        return 10000; // Mac Roman
    case 128:
        return 932; // Shift-JIS
    case 129:
        return 949; // Hangul
    case 130:
        return 1361; // Johab
    case 134:
        return 936; // GB 2312
    case 136:
        return 950; // Big5
    case 161:
        return 1253; // Greek
    case 162:
        return 1254; // Turkish
    case 163:
        return 1258; // Vietnamese
    case 177:
        return 1255; // Hebrew
    case 178:
        return 1256; // Arabic
    case 186:
        return 1257; // Baltic
    case 204:
        return 1251; // Cyrillic
    case 222:
        return 874; // Thai
    case 238:
        return 1250; // Eastern European
    default:
        return 0; // ANSI, default and symbol character sets
    }
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0, units = 1; i < text.size(); i += units) {
        const char32_t u = fw::DecodeUtf16(text, i, units);
        fw::AppendUtf8(fw::IsSurrogate(u) ? 0xFFFD : u, out); // a lone half is no character
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t u = 0;
        size_t n = fw::DecodeUtf8(text.data(), text.size(), i, u);
        if (n == 0) {
            out += u'\xFFFD';
            ++i;
            continue;
        }
        fw::AppendUtf16(u, out);
        i += n;
    }
    return out;
}

bool IsUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        char32_t u = 0;
        size_t n = fw::DecodeUtf8(text.data(), text.size(), i, u);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

} // namespace richtext
