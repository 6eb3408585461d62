// The style bits of a script's words as the prompter draws them: bold, italic, underline
// and strike-through, also from a writer that formats without groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GlyphPixels.h"
#include "test_host.h"

namespace {

// One word's ink: its bounding box in the capture and the pixels inside it.
struct Ink
{
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int count = 0;
    std::vector<bool> dots;
    bool operator==(const Ink& o) const
    {
        return right - left == o.right - o.left && bottom - top == o.bottom - o.top &&
            dots == o.dots;
    }
};

bool Inked(const Pixels& px, int x, int y, DWORD back) { return px.at(x, y) != back; }

// The ink between columns left and right and rows top and bottom, cut to its bounding box.
Ink InkIn(const Pixels& px, int left, int right, int top, int bottom, DWORD back)
{
    Ink ink;
    ink.left = right;
    ink.top = bottom;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Inked(px, x, y, back)) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x) {
            ink.dots.push_back(Inked(px, x, y, back));
            ink.count += Inked(px, x, y, back) ? 1 : 0;
        }
    return ink;
}

// The two words of a line (between rows top and bottom): the ink left and right of the widest
// gap between inked columns.
std::vector<Ink> TwoWords(const Pixels& px, int top, int bottom, DWORD back)
{
    std::vector<int> columns;
    for (int x = 0; x < px.width; ++x)
        for (int y = top; y < bottom; ++y)
            if (Inked(px, x, y, back)) {
                columns.push_back(x);
                break;
            }
    if (columns.size() < 2)
        return {};
    size_t split = 1;
    for (size_t i = 1; i < columns.size(); ++i)
        if (columns[i] - columns[i - 1] > columns[split] - columns[split - 1])
            split = i;
    std::vector<Ink> words;
    for (auto range : {std::make_pair(columns.front(), columns[split - 1] + 1),
                       std::make_pair(columns[split], columns.back() + 1)})
        words.push_back(InkIn(px, range.first, range.second, top, bottom, back));
    return words;
}

// A prompter at 800 x 600, stopped at the top of a script of the paragraphs given in RTF.
TestPrompter* PromptParagraphs(TestHost& host, const std::string& paragraphs)
{
    host.scripts[1] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                      "\\pard\\plain\\f0\\fs24 " +
        paragraphs + "}";
    TestPrompter* p = host.NewPrompter(false);
    host.CreateFullScreen(p, 800, 600);
    p->OnPromptNow(1, 0);
    StopTimer(p);
    return p;
}

} // namespace

TEST(PrompterStyles, StyledWordsAreDrawnInTheirStyle)
{
    // Each paragraph: a plain word, then the same word in one style. The words are formatted
    // inline, as writers that use no groups write them.
    const struct
    {
        const char* on;
        const char* off;
        int style;
    } styles[] = {
        {"\\b", "\\b0", FT_BOLD},
        {"\\i", "\\i0", FT_ITALIC},
        {"\\ul", "\\ulnone", FT_UNDERLINE},
        {"\\strike", "\\strike0", FT_STRIKE},
    };
    std::string rtf;
    for (const auto& s : styles)
        rtf += std::string("HMMH ") + s.on + " HMMH" + s.off + "\\par\n";
    TestHost host;
    TestPrompter* p = PromptParagraphs(host, rtf);

    // The reader gives the second word its style.
    POSITION pos = p->m_lstParagraphs.GetHeadPosition();
    for (const auto& s : styles) {
        SCOPED_TRACE(s.on);
        ASSERT_TRUE(pos);
        CPromptParagraph* paragraph = p->m_lstParagraphs.GetNext(pos);
        ASSERT_EQ(paragraph->m_lstText.GetCount(), 2);
        EXPECT_EQ(int(paragraph->m_lstText.GetHead()->m_nStyle), FT_NONE);
        EXPECT_EQ(int(paragraph->m_lstText.GetTail()->m_nStyle), s.style);
    }

    // The window draws it so: beside the plain word, the styled one looks different, and a
    // bold one carries more ink.
    Pixels px = CaptureWindow(p->m_hWnd);
    const DWORD back = Rgb(p->m_crBack);
    const int lh = p->m_nLineHeight;
    ASSERT_GT(lh, 0);
    // The first line stands at the reading line, which is the top without a pointer.
    for (size_t i = 0; i < sizeof(styles) / sizeof(styles[0]); ++i) {
        SCOPED_TRACE(styles[i].on);
        const int top = p->m_nReadingOffset + int(i) * lh;
        std::vector<Ink> words = TwoWords(px, top, top + lh, back);
        ASSERT_EQ(words.size(), 2u);
        EXPECT_GT(words[0].count, 0);
        EXPECT_FALSE(words[0] == words[1]);
        if (styles[i].style == FT_BOLD) {
            EXPECT_GT(words[1].count, words[0].count * 11 / 10);
        }
    }
    CloseAndWait(host, p);
}

TEST(PrompterStyles, HebrewLettersTheFontLacksAreDrawnRightToLeftInAFontThatHasThem)
{
    // Shalom, written as the editor writes letters outside the code page.
    const std::wstring word = L"\u05e9\u05dc\u05d5\u05dd";
    std::string rtf = "{\\rtlch ";
    for (wchar_t c : word)
        rtf += "\\u" + std::to_string(int(c)) + "?";
    rtf += "}\\par\n";
    TestHost host;
    TestPrompter* p = PromptParagraphs(host, rtf);

    CPromptParagraph* paragraph = p->m_lstParagraphs.GetHead();
    ASSERT_TRUE(paragraph && !paragraph->m_layout.m_lstLines.IsEmpty());
    prmptFormatedText* piece = paragraph->m_layout.m_lstLines.GetHead()->m_lstText.GetHead();
    ASSERT_EQ(std::wstring(piece->GetText()), word);
    ASSERT_FALSE(piece->m_strFont.empty()) << "drawn in the prompter's font, as boxes";

    // The reference: the stand-in's glyphs for the letters, laid from the right.
    LOGFONTA lf = p->m_logFont;
    lstrcpynA(lf.lfFaceName, piece->m_strFont.c_str(), LF_FACESIZE);
    lf.lfCharSet = BYTE(piece->m_nCharSet);
    const int lh = p->m_nLineHeight;
    CGdiHandle<HFONT> font(CreateFontIndirectA(&lf));
    HDC screen = GetDC(nullptr);
    const Pixels reference = RightToLeftGlyphs(screen, font.Get(), word, 10, 800, lh);
    ReleaseDC(nullptr, screen);

    // The window shows the same letters in the same order at the reading line.
    const Pixels shown = CaptureWindow(p->m_hWnd);
    const int top = p->m_nReadingOffset;
    const Ink expected = InkIn(reference, 0, reference.width, 0, lh, 0xFFFFFF);
    const Ink actual = InkIn(shown, 0, shown.width, top, top + lh, Rgb(p->m_crBack));
    EXPECT_GT(expected.count, 0);
    EXPECT_TRUE(actual == expected)
        << "ink " << actual.right - actual.left << "x" << actual.bottom - actual.top << " against "
        << expected.right - expected.left << "x" << expected.bottom - expected.top;
    CloseAndWait(host, p);
}
