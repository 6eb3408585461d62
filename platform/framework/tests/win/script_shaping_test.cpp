// Lines of right-to-left and joined scripts through the system's script engine: which text
// holds right-to-left letters, the order the items of a line show in, joined letters'
// widths.
#include <gtest/gtest.h>

#include "fw/gdi_guard.h"
#include "fw/script_shaping.h"

#include <string>
#include <vector>

TEST(ScriptShaping, RightToLeftLettersAreFoundInEveryScriptThatHasThem)
{
    const struct
    {
        const wchar_t* text;
        bool rightToLeft;
    } cases[] = {
        {L"", false},
        {L"Evening news 22:00", false},
        {L"\u00c9t\u00e9 \u0393\u03b5\u03b9\u03b1 \u041f\u0440\u0438\u0432\u0435\u0442", false},
        {L"Tonight Benjamin \u05e0\u05ea\u05e0\u05d9\u05d4\u05d5 met", true}, // Hebrew
        {L"\u0645\u0631\u062d\u0628\u0627", true}, // Arabic
        {L"\u0710\u0712", true}, // Syriac
        {L"\ufb2a", true}, // a Hebrew presentation form
        {L"\ufef5", true}, // an Arabic presentation form
        {L"a\u200fb", true}, // a right-to-left mark
        {L"a\u202eb", true}, // a right-to-left override
        {L"\U00010900", true}, // a letter past the first plane (Phoenician)
        {L"\ufeffa", false}, // a byte-order mark
        {L"\U0001F600", false}, // a picture past the first plane
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::HasRightToLeft(c.text, wcslen(c.text)), c.rightToLeft)
            << testing::PrintToString(std::wstring(c.text));
}

TEST(ScriptShaping, ItemsShowInTheOrderOfTheBidirectionalRules)
{
    // In a left-to-right paragraph the number between two Hebrew words stays with them: the
    // words read right to left around it. In a right-to-left one the English words keep
    // their order and the Hebrew word stands at the right.
    const struct
    {
        const wchar_t* text;
        bool rightToLeft;
        const wchar_t* shown; // the characters from the left
    } cases[] = {
        {L"1 \u05e9\u05dc\u05d5\u05dd 22 \u05d1\u05d2", false,
         L"1 \u05d2\u05d1 22 \u05dd\u05d5\u05dc\u05e9"},
        {L"\u05d0 one two", true, L"one two \u05d0"},
        {L"plain English", false, L"plain English"},
    };
    for (const auto& c : cases) {
        const std::wstring text = c.text;
        const std::vector<SCRIPT_ITEM> items =
            fw::ItemizeText(text.data(), int(text.size()), c.rightToLeft);
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items.back().iCharPos, int(text.size()));
        std::vector<BYTE> levels;
        for (size_t i = 0; i + 1 < items.size(); ++i)
            levels.push_back(BYTE(items[i].a.s.uBidiLevel));
        std::wstring shown;
        for (int i : fw::VisualOrder(levels)) {
            const size_t from = size_t(items[size_t(i)].iCharPos);
            std::wstring item = text.substr(from, size_t(items[size_t(i) + 1].iCharPos) - from);
            if (levels[size_t(i)] % 2)
                item.assign(item.rbegin(), item.rend()); // read from the right
            shown += item;
        }
        EXPECT_EQ(shown, c.shown) << testing::PrintToString(text);
    }
}

TEST(ScriptShaping, JoinedLettersAreNarrowerThanAloneAndTheirWidthsAddUp)
{
    HDC screen = GetDC(nullptr);
    CGdiMemoryDC dc(screen);
    LOGFONTW lf = {};
    lf.lfHeight = -40;
    lf.lfCharSet = ARABIC_CHARSET;
    CGdiHandle<HFONT> font(CreateFontIndirectW(&lf));
    SCRIPT_CACHE cache = nullptr;
    auto shape = [&](const std::wstring& text) {
        fw::ShapedGlyphs glyphs;
        const std::vector<SCRIPT_ITEM> items =
            fw::ItemizeText(text.data(), int(text.size()), false);
        EXPECT_EQ(items.size(), 2u) << "one item";
        if (!items.empty())
            glyphs.analysis = items[0].a;
        EXPECT_TRUE(
            fw::ShapeGlyphs(dc.Get(), font.Get(), &cache, text.data(), int(text.size()), glyphs));
        return glyphs;
    };
    const fw::ShapedGlyphs alone = shape(L"\u0628");
    const fw::ShapedGlyphs joined = shape(L"\u0628\u0628\u0628");
    ASSERT_GT(alone.width, 0);
    EXPECT_LT(joined.width, 3 * alone.width);
    const std::vector<int> widths = fw::ShapedWidths(joined, 3);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[0] + widths[1] + widths[2], joined.width);
    ScriptFreeCache(&cache);
    ReleaseDC(nullptr, screen);
}
