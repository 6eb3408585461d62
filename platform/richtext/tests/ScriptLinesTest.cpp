// Right-to-left and joined scripts in the edit window: Hebrew and Arabic words stand in
// visual order among left-to-right text, Arabic letters join, the caret and the selection
// stand where the letters are, and the page shows the same order. The text stays in logical
// order.
#include "PageImage.h"
#include "TextHelpers.h"
#include "fw/script_shaping.h"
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

// The columns of rows [top, bottom) of a picture w wide that hold ink (a dark pixel), as
// stretches: the x of each stretch's first column and its width, left to right.
template<class Dark>
std::vector<std::pair<int, int>> InkColumns(int w, int top, int bottom, Dark dark)
{
    std::vector<std::pair<int, int>> stretches;
    for (int x = 0; x < w; ++x) {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y)
            ink = dark(x, y);
        if (!ink)
            continue;
        if (!stretches.empty() && stretches.back().first + stretches.back().second == x)
            ++stretches.back().second;
        else
            stretches.emplace_back(x, 1);
    }
    return stretches;
}

// A memory picture of width by height on white that draw paints into.
class Picture
{
public:
    Picture(int width, int height) : m_width(width), m_height(height)
    {
        m_screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(m_screen);
        m_bitmap = ::CreateCompatibleBitmap(m_screen, width, height);
        m_old = ::SelectObject(m_dc, m_bitmap);
        ::PatBlt(m_dc, 0, 0, width, height, WHITENESS);
        ::SetBkMode(m_dc, TRANSPARENT);
    }
    ~Picture()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
        ::ReleaseDC(nullptr, m_screen);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    HDC Dc() const { return m_dc; }
    std::vector<std::pair<int, int>> Ink(int top, int bottom) const
    {
        return InkColumns(m_width, top, std::min(bottom, m_height), [&](int x, int y) {
            const COLORREF c = ::GetPixel(m_dc, x, y);
            return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
        });
    }

private:
    int m_width, m_height;
    HDC m_screen, m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

TEST_F(ScriptLines, ARightToLeftParagraphStandsInTheEnginesOrderFromTheRight)
{
    // A Hebrew paragraph with English words, digits and a full stop, right to left and right
    // aligned (as a word processor writes it): each line shows as the script engine orders it
    // in a right-to-left paragraph (the Hebrew words first on the right, the full stop at the
    // far left), ending at the right edge; the caret starts on the right.
    CRichCharFormat format = m_ctl.Core().TypingFormat();
    format.face = "DejaVu Sans"; // Latin and Hebrew in one face
    CRichDocument d;
    d.Append(kShalom +
                 u" \u05E2\u05D5\u05DC\u05DD, at 22:00 the 12 ministers met again and 40 "
                 u"more came to the hall.",
             format);
    CRichParaFormat rtl;
    rtl.rightToLeft = true;
    rtl.align = TXALIGN_RIGHT;
    d.SetParaFormat(0, rtl);
    m_ctl.Core().SetDocument(std::move(d));
    m_ctl.SyncWithCore(false);
    RECT rc;
    m_ctl.GetClientRect(&rc);
    Picture shown(rc.right, rc.bottom);
    m_ctl.PaintTo(shown.Dc(), rc);
    const std::vector<CTXLine>& lines = m_ctl.Layout().Lines();
    ASSERT_GE(lines.size(), 2u) << "the paragraph wraps";
    const std::u16string& text = m_ctl.Core().Document().Text();
    CTXFontCache fonts;
    for (const CTXLine& line : lines) {
        const std::u16string part = text.substr(line.start, line.end - line.start);
        SCOPED_TRACE(A(part));
        // The line's text shaped in its font in a right-to-left paragraph, its runs in the
        // engine's order, ending where the line ends on the right.
        Picture expected(rc.right, rc.bottom);
        HFONT font = fonts.Get(expected.Dc(), format).font.Get();
        std::wstring wide(part.begin(), part.end());
        while (!wide.empty() && wide.back() == L' ')
            wide.pop_back(); // a wrapped line's blank at its end takes no room
        const std::vector<fw::ShapedRun> runs =
            fw::ShapeLine(expected.Dc(), wide.data(), wide.size(), true, [&](size_t, size_t to) {
                return fw::RunFont {font, nullptr, nullptr, to};
            });
        int width = 0;
        for (const fw::ShapedRun& run : runs)
            width += run.width;
        int x = rc.right - CTXLayout::kMargin - width;
        for (int i : fw::VisualOrderOf(runs)) {
            fw::DrawShapedRun(expected.Dc(), wide.data(), x,
                              line.y + line.ascent - fonts.Get(expected.Dc(), format).ascent,
                              runs[size_t(i)]);
            x += runs[size_t(i)].width;
        }
        const std::vector<std::pair<int, int>> ink = expected.Ink(line.y, line.y + line.height);
        ASSERT_GT(ink.size(), 3u);
        EXPECT_EQ(ink, shown.Ink(line.y, line.y + line.height));
    }
    // The caret at the paragraph's start stands at its right, at its end on the left.
    const CTXLine &first = lines.front(), &last = lines.back();
    int lastLeft = INT_MAX;
    for (size_t k = 0; k < last.end - last.start; ++k)
        lastLeft = std::min(lastLeft, last.BoxLeft(k));
    EXPECT_NEAR(rc.right - CTXLayout::kMargin, m_ctl.Layout().PointOf(0).x, 2);
    EXPECT_NEAR(lastLeft, m_ctl.Layout().PointOf(text.size()).x, 1);
    // A click right of the text goes before its first letter, left of its last line after it.
    EXPECT_EQ(0u, m_ctl.Layout().PositionAt(rc.right - 2, first.y + 1));
    EXPECT_EQ(text.size(), m_ctl.Layout().PositionAt(lastLeft - 3, last.y + 1));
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

// A page's lines as the page device lays them out (PrintFirstPage's page: 300 units in from
// the left and the top, 1950 wide), and whether the page image shows each where it stands.
class PrintedLines
{
public:
    PrintedLines(const CRichDocument& doc, CPageDevice& device) : m_doc(doc)
    {
        m_layout.BuildFrom(device.m_hDC, doc, 1950, m_fonts, 0, 2700);
    }
    const std::vector<CTXLine>& Lines() const { return m_layout.Lines(); }
    // The boxes of the line's words (letters between blanks and cells) on the page, left to
    // right.
    std::vector<std::pair<int, int>> Words(const CTXLine& line) const
    {
        std::vector<std::pair<int, int>> words;
        const std::u16string& text = m_doc.Text();
        for (size_t k = line.start; k < line.end;) {
            if (text[k] == u' ' || text[k] == kCellChar) {
                ++k;
                continue;
            }
            std::pair<int, int> box(INT_MAX, INT_MIN);
            for (; k < line.end && text[k] != u' ' && text[k] != kCellChar; ++k) {
                box.first = std::min(box.first, kLeft + line.BoxLeft(k - line.start));
                box.second = std::max(box.second, kLeft + line.BoxRight(k - line.start));
            }
            words.push_back(box);
        }
        std::sort(words.begin(), words.end()); // left to right, as shown
        return words;
    }
    // What is wrong with the line on the image (empty: nothing): a word whose columns are
    // mostly without ink, ink in a blank between words or beyond its words (letters drawn
    // elsewhere land there).
    std::string Faults(const PageImage& image, const CTXLine& line) const
    {
        const double scale = image.Width() / 2550.0;
        // The line's rows, less a table row's rules along its top and bottom.
        const int top = static_cast<int>((kTop + line.y + 4) * scale),
                  bottom = static_cast<int>((kTop + line.y + line.height - 4) * scale);
        const int slack = 2 + static_cast<int>(6 * scale); // a glyph's overhang
        // The share of a word's columns (page units, rounded inwards) that hold ink: letters
        // drawn elsewhere leave their word's columns empty.
        auto inkedShare = [&](const std::pair<int, int>& word) {
            int columns = 0, inked = 0;
            for (int x = static_cast<int>(word.first * scale + 0.99);
                 x <= static_cast<int>(word.second * scale); ++x, ++columns)
                for (int y = top + 1; y < bottom - 1; ++y)
                    if (image.Dark(x, y)) {
                        ++inked;
                        break;
                    }
            return columns ? inked * 100 / columns : 0;
        };
        std::string faults;
        const std::vector<std::pair<int, int>> words = Words(line);
        std::vector<int> rules;
        for (int edge : line.cellEdges)
            rules.push_back(static_cast<int>((kLeft + edge) * scale));
        int from = kLeft;
        for (size_t w = 0; w <= words.size(); ++w) {
            // The blank before word w (or after the last), less the slack and any rule in it.
            const int to = w < words.size() ? words[w].first : kLeft + 1950;
            int a = static_cast<int>(from * scale) + slack,
                b = static_cast<int>(to * scale) - slack;
            for (int x = a; x <= b; ++x) {
                bool rule = false;
                for (int r : rules)
                    rule = rule || (x >= r - 2 && x <= r + 2);
                int ink = 0;
                for (int y = top + 1; y < bottom - 1 && !rule; ++y)
                    ink += image.Dark(x, y);
                if (ink > 0) {
                    faults += "ink at x " + std::to_string(x) + " before word " +
                        std::to_string(w) + "; ";
                    break;
                }
            }
            if (w < words.size()) {
                const int share = inkedShare(words[w]);
                if (share < 50)
                    faults +=
                        "word " + std::to_string(w) + " inked " + std::to_string(share) + "%; ";
                from = words[w].second;
            }
        }
        return faults;
    }
    static constexpr int kLeft = 300, kTop = 300;

private:
    const CRichDocument& m_doc;
    CTXFontCache m_fonts;
    CTXLayout m_layout;
};

TEST_F(ScriptLines, ThePageShowsEveryLineItsLayoutShowsAtEverySize)
{
    // Hebrew, Arabic, English with a Hebrew name and numbers, Hebrew with numbers in a
    // right-to-left paragraph, and a table row with a Hebrew and an Arabic cell.
    SetText(kShalom + u" \u05E2\u05D5\u05DC\u05DD\n" + kMarhaba +
            u" \u0628\u0627\u0644\u0639\u0627\u0644\u0645\u060C \u0623\u062E\u0628\u0627\u0631 "
            u"\u0627\u0644\u0645\u0633\u0627\u0621\nTonight Benjamin "
            u"\u05E0\u05EA\u05E0\u05D9\u05D4\u05D5 met 12 ministers.\n\u05D0\u05D1\u05D2 123\n");
    CTextControlCore& core = m_ctl.Core();
    const long hebrewNumbers = static_cast<long>(core.Document().LineStart(3));
    core.SetSel(hebrewNumbers, hebrewNumbers);
    ASSERT_TRUE(core.SetSelDirection(true));
    core.SetSel(static_cast<long>(core.Document().Length()), -1);
    ASSERT_TRUE(core.InsertTable(1, 2, 6000));
    core.ReplaceSel(kShalom);
    core.SetSel(core.Caret() + 1, core.Caret() + 1); // the second cell
    core.ReplaceSel(kMarhaba);
    m_ctl.SyncWithCore(false);

    CPageDevice device;
    ASSERT_TRUE(PrintFirstPage(m_ctl, device));
    const PrintedLines printed(core.Document(), device);
    ASSERT_TRUE(std::any_of(printed.Lines().begin(), printed.Lines().end(),
                            [](const CTXLine& line) { return line.borders; }));
    ASSERT_TRUE(std::any_of(printed.Lines().begin(), printed.Lines().end(),
                            [](const CTXLine& line) { return line.rightToLeft; }));
    // The page itself, a preview zoomed in and one of the whole page.
    for (int width : {2550, 1275, 850}) {
        SCOPED_TRACE(width);
        const PageImage page(device.GetPage(0), width, width * 11 / 8.5);
        for (size_t li = 0; li < printed.Lines().size(); ++li)
            EXPECT_EQ("", printed.Faults(page, printed.Lines()[li])) << "line " << li;
    }
}

TEST_F(ScriptLines, ThePageKeepsItsSpacesAtTheSizeOfAWholePagePreview)
{
    // A whole page in a preview is a fifth of the page's size or less, its fonts a few
    // pixels high: the blank between two words must still show as one.
    for (const char* face : {"Arial", "Times New Roman"}) {
        SCOPED_TRACE(face);
        CRichCharFormat format = m_ctl.Core().TypingFormat();
        format.face = face;
        CRichDocument d;
        d.Append(u"Preview text.", format);
        m_ctl.Core().SetDocument(std::move(d));
        m_ctl.SyncWithCore(false);
        CPageDevice device;
        ASSERT_TRUE(PrintFirstPage(m_ctl, device));
        const PrintedLines printed(m_ctl.Core().Document(), device);
        ASSERT_EQ(1u, printed.Lines().size());
        const CTXLine& line = printed.Lines()[0];
        const std::vector<std::pair<int, int>> words = printed.Words(line);
        ASSERT_EQ(2u, words.size());
        std::string dropped;
        for (int width = 400; width <= 700; width += 20) {
            const PageImage page(device.GetPage(0), width, width * 11 / 8.5);
            const double scale = width / 2550.0;
            const int top = static_cast<int>((PrintedLines::kTop + line.y) * scale),
                      bottom =
                          static_cast<int>((PrintedLines::kTop + line.y + line.height) * scale);
            // The widest run of columns without ink in [from, to] (page units).
            auto widestBlank = [&](int from, int to) {
                int widest = 0, run = 0;
                for (int x = static_cast<int>(from * scale); x <= static_cast<int>(to * scale);
                     ++x) {
                    bool blank = true;
                    for (int y = top; y <= bottom && blank; ++y)
                        blank = !page.Inked(x, y);
                    run = blank ? run + 1 : 0;
                    widest = std::max(widest, run);
                }
                return widest;
            };
            // The blank between the words is as wide as any between two letters of a word, at
            // least.
            const int between = widestBlank(words[0].second - 8, words[1].first + 8);
            const int inside = std::max(widestBlank(words[0].first, words[0].second - 8),
                                        widestBlank(words[1].first + 8, words[1].second));
            if (between < inside)
                dropped += std::to_string(width) + " (" + std::to_string(between) + " < " +
                    std::to_string(inside) + ") ";
        }
        EXPECT_EQ("", dropped) << "page widths where the blank is narrower than between letters";
    }
}

} // namespace
