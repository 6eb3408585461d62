// Lines of right-to-left, joined and reordered scripts through the system's script engine:
// which text needs it, the order the items of a line show in, a line cut at its items and
// fonts, joined letters' widths.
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

TEST(ScriptShaping, TheEngineIsAskedWhichTextNeedsItsLayout)
{
    // Right-to-left letters and marks, and the scripts whose letters are joined, reordered or
    // stacked, need the engine; Latin, Greek and Cyrillic text, accented or not, does not.
    const struct
    {
        const wchar_t* text;
        bool needs;
    } cases[] = {
        {L"", false},
        {L"Evening news 22:00.", false},
        {L"\u00c9t\u00e9 \u0393\u03b5\u03b9\u03b1 \u041f\u0440\u0438\u0432\u0435\u0442", false},
        {L"Tonight \u05e0\u05ea\u05e0\u05d9\u05d4\u05d5 met", true}, // Hebrew
        {L"\u0645\u0631\u062d\u0628\u0627", true}, // Arabic
        {L"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35", true}, // Thai
        {L"News \u0915\u093f\u0924\u093e\u092c", true}, // Devanagari
        {L"a\u200fb", true}, // a right-to-left mark
        {L"a\u202eb", true}, // a right-to-left override
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::NeedsScriptEngine(c.text, wcslen(c.text)), c.needs)
            << testing::PrintToString(std::wstring(c.text));
}

namespace {

// A font of the character set given, pixels high; null face: the system's choice.
HFONT ScriptFont(BYTE charSet, int pixels)
{
    LOGFONTW lf = {};
    lf.lfHeight = -pixels;
    lf.lfCharSet = charSet;
    return CreateFontIndirectW(&lf);
}

} // namespace

TEST(ScriptShaping, JoinedLettersAreNarrowerThanAloneAndTheirWidthsAddUp)
{
    CGdiMemoryDC dc(nullptr);
    CGdiHandle<HFONT> font(ScriptFont(ARABIC_CHARSET, 40));
    auto shape = [&](const std::wstring& text) {
        const std::vector<fw::ShapedRun> runs =
            fw::ShapeLine(dc.Get(), text.data(), text.size(), false, [&](size_t, size_t to) {
                return fw::RunFont {font.Get(), nullptr, nullptr, to};
            });
        EXPECT_EQ(runs.size(), 1u) << "one item in one font";
        return runs.empty() ? fw::ShapedRun() : runs[0];
    };
    const fw::ShapedRun alone = shape(L"\u0628");
    const fw::ShapedRun joined = shape(L"\u0628\u0628\u0628");
    ASSERT_FALSE(joined.glyphs.empty()) << "shaped, not measured as plain characters";
    ASSERT_GT(alone.width, 0);
    EXPECT_LT(joined.width, 3 * alone.width);
    const std::vector<int> widths = fw::RunWidths(joined);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[0] + widths[1] + widths[2], joined.width);
}

TEST(ScriptShaping, ALineIsCutAtItsItemsAndFontsAndShownInItsParagraphsOrder)
{
    // Two fonts, the second from character 6 on; the line's runs cover it in logical order,
    // cut where an item or a font ends, and show in the order of the paragraph's direction.
    CGdiMemoryDC dc(nullptr);
    CGdiHandle<HFONT> first(ScriptFont(HEBREW_CHARSET, 30)), second(ScriptFont(HEBREW_CHARSET, 20));
    const std::wstring text = L"one \u05d0\u05d1\u05d2 two";
    const struct
    {
        bool rightToLeft;
        const wchar_t* shown; // the characters from the left
    } cases[] = {
        {false, L"one \u05d2\u05d1\u05d0 two"},
        {true, L"two \u05d2\u05d1\u05d0 one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rightToLeft);
        const std::vector<fw::ShapedRun> runs = fw::ShapeLine(
            dc.Get(), text.data(), text.size(), c.rightToLeft, [&](size_t from, size_t to) {
                const bool early = from < 6;
                return fw::RunFont {early ? first.Get() : second.Get(), nullptr,
                                    early ? &first : &second, early ? std::min<size_t>(to, 6) : to};
            });
        size_t next = 0;
        bool cutAtTheFont = false;
        for (const fw::ShapedRun& run : runs) {
            cutAtTheFont = cutAtTheFont || run.start == 6;
            EXPECT_EQ(run.start, next) << "the runs follow each other";
            EXPECT_EQ(run.owner, run.start < 6 ? static_cast<const void*>(&first) : &second);
            EXPECT_EQ(fw::RunWidths(run).size(), run.end - run.start);
            next = run.end;
        }
        EXPECT_EQ(next, text.size());
        EXPECT_TRUE(cutAtTheFont);
        std::wstring shown;
        for (int i : fw::VisualOrderOf(runs)) {
            const fw::ShapedRun& run = runs[size_t(i)];
            std::wstring part = text.substr(run.start, run.end - run.start);
            if (run.analysis.s.uBidiLevel % 2)
                part.assign(part.rbegin(), part.rend()); // read from the right
            shown += part;
        }
        EXPECT_EQ(shown, c.shown);
    }
}
