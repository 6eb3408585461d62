// Right-to-left and joined scripts in the edit window: Hebrew and Arabic words stand in
// visual order among left-to-right text, Arabic letters join, the caret and the selection
// stand where the letters are, and the page shows the same order. The text stays in logical
// order.
#include "PageImage.h"
#include "richtext/TXTextControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

class ScriptLines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "script lines", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      0, 0, 620, 300, nullptr, nullptr));
        ASSERT_TRUE(m_ctl.Create(&m_parent, 0xBEEF, CRect(0, 0, 600, 260), nullptr));
    }
    void TearDown() override
    {
        m_ctl.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void SetText(const std::u16string& text)
    {
        CRichDocument d;
        d.Append(text, m_ctl.Core().TypingFormat());
        m_ctl.Core().SetDocument(std::move(d));
        m_ctl.SyncWithCore(false);
    }
    const CTXLine& FirstLine() const { return m_ctl.Layout().Lines()[0]; }

    CWnd m_parent;
    CTXTextControl m_ctl;
};

const std::u16string kShalom = u"\u05E9\u05DC\u05D5\u05DD";
const std::u16string kMarhaba = u"\u0645\u0631\u062D\u0628\u0627";

TEST_F(ScriptLines, RightToLeftWordsStandInVisualOrderWithTheCaretAtTheirLetters)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        size_t from, to; // a right-to-left word
        std::vector<std::pair<size_t, size_t>> leftOf; // (a, b): a stands left of b
    } cases[] = {
        {"Hebrew among English",
         u"Top " + kShalom + u" news",
         4,
         8,
         {{0, 2}, {2, 7}, {7, 4}, {4, 9}}},
        {"Arabic among English", u"Top " + kMarhaba + u" news", 4, 9, {{2, 8}, {8, 4}, {4, 10}}},
        {"Hebrew then Arabic", kShalom + u" " + kMarhaba, 5, 10, {{9, 5}, {5, 3}, {3, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetText(k.text);
        EXPECT_EQ(k.text, m_ctl.Core().Document().Text()) << "kept in logical order";
        const CTXLine& line = FirstLine();
        ASSERT_NE(nullptr, line.script);
        // Each letter of the word stands left of the one before it.
        for (size_t c = k.from + 1; c < k.to; ++c)
            EXPECT_LE(line.BoxRight(c), line.BoxLeft(c - 1) + 1) << c;
        for (const auto& pair : k.leftOf)
            EXPECT_LE(line.BoxRight(pair.first), line.BoxLeft(pair.second) + 1)
                << pair.first << " left of " << pair.second;
        // The caret after the word's first letter stands at that letter's left edge; a click
        // on the letter's right half puts it before the letter, on its left half after it.
        const CTXLine& l = line;
        const int left = l.BoxLeft(k.from), right = l.BoxRight(k.from);
        ASSERT_GT(right - left, 3);
        EXPECT_NEAR(left, m_ctl.Layout().PointOf(k.from + 1).x, 1);
        EXPECT_NEAR(right, m_ctl.Layout().PointOf(k.from).x, 1);
        const int y = l.y + l.height / 2;
        EXPECT_EQ(k.from, m_ctl.Layout().PositionAt(right - 1, y));
        EXPECT_EQ(k.from + 1, m_ctl.Layout().PositionAt(left + 1, y));
    }
}

TEST_F(ScriptLines, ArabicLettersJoin)
{
    // Three behs joined take the narrower forms of a word's start, middle and end, not three
    // times the width of the letter alone; kept apart by zero-width non-joiners they do.
    auto width = [&](const std::u16string& text) {
        SetText(text);
        const CTXLine& line = FirstLine();
        int left = INT_MAX, right = INT_MIN;
        for (size_t k = 0; k < line.end - line.start; ++k) {
            left = std::min(left, line.BoxLeft(k));
            right = std::max(right, line.BoxRight(k));
        }
        return right - left;
    };
    const int alone = width(u"\u0628");
    EXPECT_LT(width(u"\u0628\u0628\u0628"), 3 * alone);
    EXPECT_NEAR(width(u"\u0628\u200C\u0628\u200C\u0628"), 3 * alone, 2);
}

TEST_F(ScriptLines, TheSelectionShowsOnTheLettersSelected)
{
    SetText(u"Top " + kShalom + u" news");
    m_ctl.SetSel(4, 6); // the word's first two letters: its right half
    RECT rc;
    m_ctl.GetClientRect(&rc);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    m_ctl.PaintTo(dc, rc);
    const CTXLine& line = FirstLine();
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // The selected letters are the word's right part, and they alone are highlighted.
    auto span = [&](size_t from, size_t to) {
        std::pair<int, int> lr(INT_MAX, INT_MIN);
        for (size_t k = from; k < to; ++k) {
            lr.first = std::min(lr.first, line.BoxLeft(k));
            lr.second = std::max(lr.second, line.BoxRight(k));
        }
        return lr;
    };
    const std::pair<int, int> selected = span(4, 6), rest = span(6, 8);
    EXPECT_GE(selected.first + 1, rest.second);
    auto highlighted = [&](std::pair<int, int> lr) {
        int count = 0;
        for (int x = lr.first + 1; x < lr.second - 1; ++x)
            count += ::GetPixel(dc, x, line.y + 1) == highlight;
        return count;
    };
    EXPECT_EQ(selected.second - selected.first - 2, highlighted(selected));
    EXPECT_EQ(0, highlighted(rest));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}

// The stretches of ink along a printed line, left to right: their widths, split where no
// ink stands for gap pixels.
std::vector<int> InkStretches(const PageImage& image, int gap)
{
    std::vector<int> widths;
    int start = -1, last = -1;
    for (int x = 0; x < image.Width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.Height() && !ink; ++y)
            ink = image.Dark(x, y);
        if (!ink)
            continue;
        if (start < 0 || x - last > gap) {
            if (start >= 0)
                widths.push_back(last - start + 1);
            start = x;
        }
        last = x;
    }
    if (start >= 0)
        widths.push_back(last - start + 1);
    return widths;
}

TEST_F(ScriptLines, ThePageShowsTheSameOrder)
{
    // Four alefs, a blank, a vav: shown right to left, the narrow vav stands first (at the
    // left) and an alef last.
    SetText(u"\u05D0\u05D0\u05D0\u05D0 \u05D5");
    CPageDevice device;
    ASSERT_TRUE(PrintFirstPage(m_ctl, device));
    const PageImage page(device.GetPage(0), 2550, 3300);
    const std::vector<int> stretches = InkStretches(page, 8);
    ASSERT_GE(stretches.size(), 2u);
    EXPECT_LT(stretches.front(), stretches.back()) << testing::PrintToString(stretches);
}

} // namespace
