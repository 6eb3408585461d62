#include "ReadingTime.h"

#include "fw/codepage.h"

#include <cmath>
#include <cstdio>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
// The ANSI character of the character at i of a UTF-16 text; step is its units.
char AnsiAt(const std::u16string& text, size_t i, size_t& step)
{
    char32_t u = text[i];
    step = 1;
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
        u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        step = 2;
    }
    return fw::UnicodeToAnsi(u);
}
} // namespace

long WeightedReadingCharacters(const std::u16string& text)
{
    // The characters of the ANSI text, in order, as (first unit, character).
    size_t lo = 0, step = 1;
    while (lo < text.size() && IsBlank(AnsiAt(text, lo, step)))
        lo += step;
    size_t hi = text.size(); // one past the last character that is not blank
    while (hi > lo) {
        size_t at = hi - 1;
        if (at > lo && text[at] >= 0xDC00 && text[at] < 0xE000 && text[at - 1] >= 0xD800 &&
            text[at - 1] < 0xDC00)
            --at; // the pair's first unit
        if (!IsBlank(AnsiAt(text, at, step)))
            break;
        hi = at;
    }
    long length = 0;
    for (size_t i = lo; i < hi; i += step) {
        const char c = AnsiAt(text, i, step);
        size_t next = 0;
        if (c == '\r' && i + step < hi && AnsiAt(text, i + step, next) == '\n') {
            i += step;
            step = next;
            continue;
        }
        ++length;
    }
    return length + length / 10;
}

long WeightedReadingCharacters(const std::string& text)
{
    size_t lo = 0, hi = text.size();
    while (lo < hi && IsBlank(text[lo]))
        ++lo;
    while (hi > lo && IsBlank(text[hi - 1]))
        --hi;
    long length = 0;
    for (size_t i = lo; i < hi; ++i) {
        if (text[i] == '\r' && i + 1 < hi && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        ++length;
    }
    return length + length / 10;
}

std::string ReadingTimeText(long characters, int readingSpeed)
{
    if (characters < 0)
        characters = 0;
    const double words = std::ceil(characters * 0.16666666666666666);
    // Whole words a second; the settings keep the speed at 60 or more, and a lower one
    // (from an edited profile) must not divide by zero.
    const unsigned rate = static_cast<unsigned>(readingSpeed < 60 ? 60 : readingSpeed) / 60u;
    const int seconds = static_cast<int>(std::ceil(words / rate));
    const int hours = seconds / 3600, minutes = (seconds % 3600) / 60, rest = seconds % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", double(hours), double(minutes),
                  double(rest));
    return text;
}
