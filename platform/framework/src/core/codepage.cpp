// The ANSI code page's tables, built once: from the system on Windows, from Windows-1252 in
// the native build; and the UTF-8 coder.
#include "fw/codepage.h"

#include <cerrno>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace fw {

namespace {

#if !defined(_WIN32)
// Windows-1252 bytes 0x80 to 0x9F; the five it leaves unassigned keep their C1 value.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
#endif

// Both directions for the Basic Multilingual Plane; characters past it have no byte.
struct AnsiTables
{
    char16_t toUnicode[256];
    // Indexed by a BMP code unit; every unit that no byte claims stays '?'.
    std::vector<char> fromUnicode; // 0x10000 entries

    AnsiTables() : fromUnicode(0x10000, '?')
    {
        for (int i = 0; i < 256; ++i) {
#if defined(_WIN32)
            char byte = static_cast<char>(i);
            wchar_t ch = static_cast<wchar_t>(i);
            // Bytes below 0x80 map to themselves; a high byte the system cannot convert reads as
            // '?'.
            if (i >= 0x80 && ::MultiByteToWideChar(CP_ACP, 0, &byte, 1, &ch, 1) != 1)
                ch = L'?';
            toUnicode[i] = static_cast<char16_t>(ch);
#else
            // Bytes 0xA0 to 0xFF map to the code point of the same value.
            toUnicode[i] = (i >= 0x80 && i < 0xA0) ? kCp1252High[i - 0x80] : char16_t(i);
#endif
        }
#if defined(_WIN32)
        // The system's own mapping, with its nearest-character fallbacks.
        for (unsigned u = 0; u < 0x10000; ++u) {
            if (u < 0x80) {
                fromUnicode[u] = static_cast<char>(u);
                continue;
            }
            // Surrogate units have no byte of their own and stay '?'.
            if (IsSurrogate(u))
                continue;
            wchar_t ch = static_cast<wchar_t>(u);
            char bytes[4];
            BOOL usedDefault = FALSE;
            int n =
                ::WideCharToMultiByte(CP_ACP, 0, &ch, 1, bytes, sizeof bytes, "?", &usedDefault);
            // A character is kept only when the system gives it a single byte without its default
            // character.
            if (n == 1 && !usedDefault)
                fromUnicode[u] = bytes[0];
        }
#else
        // Filled from the highest byte down, so the lowest byte wins if two share a character.
        // 0x80 gives U+20AC the byte 0x80, while U+0080 stays '?'.
        for (int i = 255; i >= 0; --i)
            fromUnicode[toUnicode[i]] = static_cast<char>(i);
#endif
    }
};

const AnsiTables& Tables()
{
    // Built on first use; initialising a function-local static is thread-safe in C++11.
    static const AnsiTables tables;
    return tables;
}

} // namespace

char32_t AnsiToUnicode(unsigned char byte) { return Tables().toUnicode[byte]; }

char UnicodeToAnsi(char32_t ch)
{
    if (ch < 0x80)
        return static_cast<char>(ch);
    // Characters past the BMP have no table entry and become '?'.
    return ch < 0x10000 ? Tables().fromUnicode[ch] : '?';
}

// Returns the number of bytes consumed, or 0 for a bad lead byte, a bad continuation or a
// truncated sequence, leaving ch untouched. For C3 A9 it returns 2 and U+00E9.
size_t DecodeUtf8(const char* text, size_t length, size_t i, char32_t& ch)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    if (i >= length)
        return 0;
    unsigned char b = s[i];
    if (b < 0x80) {
        ch = b;
        return 1;
    }
    // Lead bytes C0, C1 and F5 to FF are refused outright.
    size_t extra = (b >= 0xC2 && b <= 0xDF) ? 1
        : (b >= 0xE0 && b <= 0xEF)          ? 2
        : (b >= 0xF0 && b <= 0xF4)          ? 3
                                            : 0;
    // i + extra is the index of the last continuation byte and must lie inside the text.
    if (extra == 0 || i + extra >= length)
        return 0;
    char32_t cp = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k <= extra; ++k) {
        unsigned char c = s[i + k];
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 2 && (cp < 0x800 || IsSurrogate(cp))) ||
        (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    ch = cp;
    return extra + 1;
}

// Encodes whatever value it is given in the form its size selects; U+20AC gives E2 82 AC.
void AppendUtf8(char32_t u, std::string& out)
{
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// One code unit per byte, through the table.
std::u16string AnsiToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out += static_cast<char16_t>(AnsiToUnicode(c));
    return out;
}

// Steps by the number of units DecodeUtf16 reports for each character.
std::string Utf16ToAnsi(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0, units = 1; i < text.size(); i += units)
        out += UnicodeToAnsi(DecodeUtf16(text, i, units));
    return out;
}

// True only if a round trip through the code page gives back the same character. U+20AC holds;
// U+0080 comes back as '?' and does not.
bool CodePageHoldsChar(char32_t ch)
{
    return AnsiToUnicode(static_cast<unsigned char>(UnicodeToAnsi(ch))) == ch;
}

// Testing stops at the first failure, but the whole text is still converted for pNarrow.
bool CodePageHolds(const std::u16string& text, std::string* pNarrow)
{
    bool holds = true;
    for (size_t i = 0, units = 1; i < text.size() && holds; i += units)
        holds = CodePageHoldsChar(DecodeUtf16(text, i, units));
    if (pNarrow != nullptr)
        *pNarrow = Utf16ToAnsi(text);
    return holds;
}

std::string AnsiToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        AppendUtf8(AnsiToUnicode(c), out);
    return out;
}

// Each byte that does not start valid UTF-8 becomes '?', and decoding resumes at the next byte.
std::string Utf8ToAnsi(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t ch = 0;
        size_t n = DecodeUtf8(text.data(), text.size(), i, ch);
        out += n ? UnicodeToAnsi(ch) : '?';
        i += n ? n : 1;
    }
    return out;
}

// ---- other code pages ---------------------------------------------------------------

#if defined(_WIN32)

unsigned AnsiCodePage() { return ::GetACP(); }

std::u16string CodePageToUtf16(unsigned codePage, const std::string& bytes)
{
    std::u16string out;
    if (bytes.empty())
        return out;
    // Code page 0 stands for the ANSI code page.
    const UINT cp = codePage ? codePage : CP_ACP;
    int n = ::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    // A failed conversion falls back: code page 0 goes through the tables, and any other code page
    // retries as 0.
    if (n <= 0)
        return codePage == 0 ? fw::AnsiToUtf16(bytes) : CodePageToUtf16(0, bytes);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), &wide[0], n);
    return std::u16string(wide.begin(), wide.end());
}

#else

unsigned AnsiCodePage() { return 1252; }

std::u16string CodePageToUtf16(unsigned codePage, const std::string& bytes)
{
    // Code page 0 and 1252 go through the tables without iconv. A code page iconv cannot open,
    // named "CP" plus its number, falls back to the tables too.
    if (codePage == 0 || codePage == 1252)
        return fw::AnsiToUtf16(bytes);
    std::u16string out;
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-16LE", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return fw::AnsiToUtf16(bytes);
    std::vector<char> in(bytes.begin(), bytes.end());
    char* src = in.data();
    size_t left = in.size();
    // Four output bytes per input byte plus 8 are expected to be room enough. E2BIG empties the
    // buffer into out and loops with the input that remains.
    std::vector<char> buf(in.size() * 4 + 8);
    while (left > 0) {
        char* dst = buf.data();
        size_t room = buf.size();
        size_t r = iconv(cd, &src, &left, &dst, &room);
        const int error = r == static_cast<size_t>(-1) ? errno : 0;
        // EILSEQ stops at a byte the code page does not define.
        if (error == EILSEQ)
            iconv(cd, nullptr, nullptr, &dst, &room); // what was held back comes first
        for (char* p = buf.data(); p + 1 < dst; p += 2)
            out += static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                         (static_cast<unsigned char>(p[1]) << 8));
        // The undefined byte becomes U+FFFD and is skipped, and conversion resumes after it.
        if (error == EILSEQ && left > 0) {
            out += u'\xFFFD'; // a byte the code page does not define
            ++src;
            --left;
        } else if (error != 0 && error != E2BIG) {
            break; // the end of the input: what is held back comes with the flush below
        }
    }
    // Code pages that combine characters (1255, 1258) hold the last one back until flushed.
    char* dst = buf.data();
    size_t room = buf.size();
    iconv(cd, nullptr, nullptr, &dst, &room);
    for (char* p = buf.data(); p + 1 < dst; p += 2)
        out += static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                     (static_cast<unsigned char>(p[1]) << 8));
    iconv_close(cd);
    return out;
}

#endif

} // namespace fw
