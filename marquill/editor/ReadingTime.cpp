#include "ReadingTime.h"

#include "fw/codepage.h"

#include <cmath>
#include <cstdio>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A narrow text, character by character.
struct NarrowReadingText
{
    const std::string& text;
    size_t Size() const { return text.size(); }
    // The character at i and how many places it takes.
    char At(size_t i, size_t& step) const
    {
        step = 1;
        return text[i];
    }
    // Where the character that ends just before end starts.
    size_t StartBefore(size_t end) const { return end - 1; }
};

// The control's text as the ANSI characters it stands for (a surrogate pair is one), read
// in place: the status bar asks after every key.
struct ControlReadingText
{
    const std::u16string& text;
    size_t Size() const { return text.size(); }
    char At(size_t i, size_t& step) const
    {
        return fw::UnicodeToAnsi(fw::DecodeUtf16(text, i, step));
    }
    size_t StartBefore(size_t end) const { return fw::Utf16CharStart(text, end); }
};

// The one count of a script's reading characters: blanks at both ends trimmed, every
// paragraph break left out whatever its line ends (CR LF, LF or CR alone), and a tenth of
// what remains added.
template<class Text>
long ReadingCharacters(const Text& text)
{
    size_t lo = 0, step = 1;
    while (lo < text.Size() && IsBlank(text.At(lo, step)))
        lo += step;
    size_t hi = text.Size(); // one past the last character that is not blank
    while (hi > lo) {
        const size_t at = text.StartBefore(hi);
        if (!IsBlank(text.At(at, step)))
            break;
        hi = at;
    }
    long length = 0;
    for (size_t i = lo; i < hi; i += step) {
        const char c = text.At(i, step);
        if (c != '\r' && c != '\n')
            ++length;
    }
    return length + length / 10;
}
} // namespace

long WeightedReadingCharacters(const std::u16string& text)
{
    return ReadingCharacters(ControlReadingText {text});
}

long WeightedReadingCharacters(const std::string& text)
{
    return ReadingCharacters(NarrowReadingText {text});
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
