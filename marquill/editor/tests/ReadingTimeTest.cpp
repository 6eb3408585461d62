// Estimated reading times: the weighted character count and the time at a reading speed.
#include <gtest/gtest.h>

#include "editor/ReadingTime.h"
#include "fw/codepage.h"

TEST(ReadingTime, TimesAtAReadingSpeed)
{
    struct Case
    {
        long characters;
        int speed;
        const char* ert;
    } cases[] = {
        {0, 180, "00:00:00"},
        {11, 180, "00:00:01"}, // 2 words at 3 a second
        {660, 180, "00:00:37"}, // 110 words
        {(3 * 3600 + 25 * 60 + 7) * 18, 180, "03:25:07"},
        {100 * 3600 * 18, 180, "100:00:00"},
        {660, 120, "00:00:55"}, // 2 words a second
        {660, 59, "00:01:50"}, // a speed below 60 reads as 60, never as zero words a second
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadingTimeText(c.characters, c.speed), c.ert) << c.characters << " " << c.speed;
}

TEST(ReadingTime, WeightedCharactersTrimAndDropParagraphBreaks)
{
    EXPECT_EQ(WeightedReadingCharacters(""), 0);
    EXPECT_EQ(WeightedReadingCharacters("  \r\n\t "), 0);
    EXPECT_EQ(WeightedReadingCharacters(std::string(600, 'a')), 660);
    // Blanks at the ends go; every paragraph break inside goes, whatever its line ends.
    struct Case
    {
        const char* text;
        long count;
    } cases[] = {
        {"  abcde\r\nfghij \r\n", 11},
        {"abcde\nfghij", 11},
        {"abcde\rfghij", 11},
        {"abcde\n\r\nfghij\r", 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeightedReadingCharacters(c.text), c.count) << c.text;
    // Eleven paragraphs of 29 characters: 319, so 00:00:20 at 180 words a minute, whether the
    // breaks are CR LF (a file's text) or LF (the editor's).
    std::string crlf, lf;
    for (int i = 0; i < 11; ++i) {
        crlf += std::string(i == 0 ? "" : "\r\n") + "abcde abcde abcde abcde abcde";
        lf += std::string(i == 0 ? "" : "\n") + "abcde abcde abcde abcde abcde";
    }
    EXPECT_EQ(WeightedReadingCharacters(crlf), 319 + 31);
    EXPECT_EQ(WeightedReadingCharacters(lf), WeightedReadingCharacters(crlf));
    EXPECT_EQ(ReadingTimeText(WeightedReadingCharacters(lf), 180), "00:00:20");
}

// The count of the control's own text is that of its narrow text, character for character.
TEST(ReadingTime, TheControlsTextCountsAsItsNarrowText)
{
    const std::u16string texts[] = {u"",
                                    u"  \r\n\t ",
                                    u"  abcde\r\nfghij \r\n",
                                    u"abcde\nfghij",
                                    u" \u00ABNext\u00BB caf\u00E9 \u0416\u0436 \U0001F600 end\n\n",
                                    u"\u2003tail\u2003",
                                    u"\U0001F600"};
    for (const std::u16string& t : texts)
        EXPECT_EQ(WeightedReadingCharacters(t), WeightedReadingCharacters(fw::Utf16ToAnsi(t)))
            << fw::Utf16ToAnsi(t);
}
