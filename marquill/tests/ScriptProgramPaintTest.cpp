// What a script window of Marquill.exe shows, read from the screen and compared with the text
// it holds: Thai typed with real keys shows every mark above its letters as it is typed, each
// line within its own room; a small window shows its script's first and last words at every
// zoom, in the normal view and in page layout.
#include "ShowProgramFixture.h"

#include <usp10.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fw/script_fonts.h"
#include "input/real_input.h"
#include "richtext/RichDocument.h"
#include "richtext/TXViewIds.h"
#include "richtext/TextLayout.h"

namespace {

// Thai for "tonight's evening news": tone marks over its letters, one (on the last letter)
// over a vowel that stands above the letter too, the highest mark of the line.
const std::u16string kEveningNews =
    u"\u0E02\u0E48\u0E32\u0E27\u0E20\u0E32\u0E04\u0E04\u0E48\u0E33\u0E27\u0E31\u0E19\u0E19\u0E35"
    u"\u0E49";

bool IsInk(DWORD pixel)
{
    return (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) < 3 * 128;
}

// The runs of rows of a picture that hold ink, top to bottom, as [first, last] each; the
// columns [skipLeft, skipRight) are not looked at (where the caret blinks).
std::vector<std::pair<int, int>> InkBands(const ScreenPicture& picture, int skipLeft = 0,
                                          int skipRight = 0)
{
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < picture.height; ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width && !ink; ++x)
            ink = (x < skipLeft || x >= skipRight) && IsInk(picture.At(x, y));
        if (!ink)
            continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.push_back({y, y});
    }
    return bands;
}

// What a window's client area shows on the screen.
ScreenPicture PictureOfClient(HWND window)
{
    RECT client;
    ::GetClientRect(window, &client);
    POINT origin = {0, 0};
    ::ClientToScreen(window, &origin);
    return DrawPicture(client.right, client.bottom, [&](HDC dc) {
        CGdiWindowDC screen;
        screen.Reset(::GetDesktopWindow());
        ::BitBlt(dc, 0, 0, client.right, client.bottom, screen.Get(), origin.x, origin.y, SRCCOPY);
    });
}

// The text as the face that holds its letters draws it at the script's typing size (the
// script's own face lacks them): shaped by the system's script engine, black on white.
ScreenPicture TextInItsFace(const std::u16string& text)
{
    const CRichCharFormat typing;
    LOGFONTA lf = {};
    CGdiWindowDC screen;
    screen.Reset(::GetDesktopWindow());
    lf.lfHeight = -::MulDiv(typing.halfPoints, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 144);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, typing.face.c_str(), LF_FACESIZE);
    std::string face;
    const wchar_t* letters = reinterpret_cast<const wchar_t*>(text.c_str());
    AfxLetterFaceStretch(lf, letters, 0, text.size(), face);
    if (!face.empty())
        lstrcpynA(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    CGdiHandle<HFONT> font(::CreateFontIndirectA(&lf));
    return DrawPicture(600, 120, [&](HDC dc) {
        ::PatBlt(dc, 0, 0, 600, 120, WHITENESS);
        CGdiSelection selected(dc, font.Get());
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        SCRIPT_STRING_ANALYSIS analysis = nullptr;
        const int length = static_cast<int>(text.size());
        if (SUCCEEDED(::ScriptStringAnalyse(dc, letters, length, length * 3 / 2 + 16, -1,
                                            SSA_GLYPHS, 0, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, &analysis))) {
            ::ScriptStringOut(analysis, 10, 30, 0, nullptr, 0, 0, FALSE);
            ::ScriptStringFree(&analysis);
        }
    });
}

// The rows from the first to the last that hold ink in the columns [left, right) of the rows
// [top, bottom) of a picture; {-1, -1} when none does.
std::pair<int, int> InkRows(const ScreenPicture& picture, int left, int right, int top, int bottom)
{
    std::pair<int, int> rows = {-1, -1};
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x)
            if (IsInk(picture.At(x, y))) {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

// A word as the script's typing face draws it at a zoom: how wide it is and how many rows its
// ink takes.
std::pair<int, int> WordInItsFace(const std::string& word, int zoom)
{
    const CRichCharFormat typing;
    CGdiWindowDC screen;
    screen.Reset(::GetDesktopWindow());
    CGdiHandle<HFONT> font(::CreateFontA(
        -::MulDiv(typing.halfPoints * zoom, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 14400), 0, 0,
        0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, typing.face.c_str()));
    SIZE size = {};
    {
        CGdiSelection selected(screen.Get(), font.Get());
        ::GetTextExtentPoint32A(screen.Get(), word.c_str(), static_cast<int>(word.size()), &size);
    }
    const ScreenPicture drawn = DrawPicture(size.cx + 20, size.cy + 20, [&](HDC dc) {
        ::PatBlt(dc, 0, 0, size.cx + 20, size.cy + 20, WHITENESS);
        CGdiSelection selected(dc, font.Get());
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOutA(dc, 10, 10, word.c_str(), static_cast<int>(word.size()));
    });
    const std::pair<int, int> rows = InkRows(drawn, 0, drawn.width, 0, drawn.height);
    return {size.cx, rows.second - rows.first + 1};
}

class ScriptProgramPaint : public ShowProgram
{
protected:
    // A new script (File > New by its keys), the focus in its text.
    HWND NewScript()
    {
        PressKeys({VK_CONTROL, 'N'});
        HWND text = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            const GUITHREADINFO gui = m_program->Gui();
            char cls[64] = "";
            ::GetClassNameA(gui.hwndFocus, cls, sizeof cls);
            text = gui.hwndFocus;
            return text != nullptr && gui.hwndCaret == text && strcmp(cls, "MDIClient") != 0;
        }));
        return text;
    }
};

TEST_F(ScriptProgramPaint, ThaiTypedWithRealKeysShowsEveryMarkWithinItsLine)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    HWND text = NewScript();
    ASSERT_NE(text, nullptr);
    // Two lines of the same Thai words, then a third, empty, line for the caret.
    TypeLetters(kEveningNews);
    PressKeys({VK_RETURN});
    TypeLetters(kEveningNews);
    PressKeys({VK_RETURN});
    const size_t typed = 2 * kEveningNews.size() + 2;
    ASSERT_TRUE(WaitUntil([&] { return FocusText(text).value_or("").size() == typed; }))
        << FocusText(text).value_or("(no answer)");
    Settle();
    const GUITHREADINFO gui = m_program->Gui();
    ASSERT_EQ(gui.hwndCaret, text);
    const int caretLeft = gui.rcCaret.left - 1, caretRight = gui.rcCaret.right + 1;

    // The words in their face: one band of ink, the marks included.
    const std::vector<std::pair<int, int>> drawn = InkBands(TextInItsFace(kEveningNews));
    ASSERT_EQ(drawn.size(), 1u);
    const int height = drawn[0].second - drawn[0].first + 1;

    // The screen as the keys left it: each line's ink as tall as the words drawn in their
    // face (no mark missing), the two apart (neither reaching into the other's room). The
    // screen is read until it shows that (what the program painted reaches the screen a
    // moment later).
    ScreenPicture asTyped;
    std::vector<std::pair<int, int>> lines;
    auto showsTheText = [&](ScreenPicture& picture, std::vector<std::pair<int, int>>& bands) {
        picture = PictureOfClient(text);
        bands = InkBands(picture, caretLeft, caretRight);
        return bands.size() == 2 &&
            std::all_of(bands.begin(), bands.end(), [&](const std::pair<int, int>& band) {
                   return band.second - band.first + 1 == height;
               });
    };
    EXPECT_TRUE(WaitUntil([&] { return showsTheText(asTyped, lines); }))
        << "the words' ink " << height << " rows high; on the screen " << lines.size()
        << " bands of rows, from " << (lines.empty() ? -1 : lines.front().first) << " to "
        << (lines.empty() ? -1 : lines.back().second);

    // The window painted whole (minimised and restored, as its buttons do) shows the same.
    HWND frame = ::GetParent(::GetParent(text));
    ::PostMessageA(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(frame) != FALSE; }));
    ::PostMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsIconic(frame) && ::IsWindowVisible(text); }));
    Settle();
    ScreenPicture repainted;
    std::vector<std::pair<int, int>> repaintedLines;
    int differing = -1;
    EXPECT_TRUE(WaitUntil([&] {
        if (!showsTheText(repainted, repaintedLines) || repaintedLines != lines ||
            repainted.width != asTyped.width || repainted.height != asTyped.height)
            return false;
        differing = 0;
        for (int y = 0; y < asTyped.height; ++y)
            for (int x = 0; x < asTyped.width; ++x)
                differing +=
                    (x < caretLeft || x >= caretRight) && asTyped.At(x, y) != repainted.At(x, y);
        return differing == 0;
    })) << differing
        << " pixels the typing left otherwise than a paint of the whole window draws them";

    m_answers.Then(IDNO); // the script is not saved
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

TEST_F(ScriptProgramPaint, ASmallWindowShowsTheFirstAndLastWordsAtEveryZoom)
{
    // A script window far narrower than its page at 300 %: Ctrl+Home and Ctrl+End take the
    // caret to the first and the last word, and the window shows the word beside it, as
    // the script's face draws it at the zoom, every pixel of the window the page's, the grey
    // around it or the text's (no other window's).
    WriteScript("zoomed.rtf", "Tonight the council voted to close the old bridge.");
    ASSERT_NO_FATAL_FAILURE(Start());
    m_answers.Then(IDOK, Path("zoomed.rtf"));
    PressKeys({VK_CONTROL, 'O'});
    HWND window = nullptr, text = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        window = FindScriptWindow("zoomed.rtf");
        text = m_program->Gui().hwndFocus;
        return window != nullptr && ::IsChild(window, text) && m_program->Gui().hwndCaret == text;
    }));
    ::MoveWindow(window, 0, 0, 380, 240, TRUE);
    Settle();
    struct View
    {
        const char* name;
        UINT command;
    } views[] = {{"normal view", ID_TX_VIEW_NORMAL}, {"page layout", ID_TX_VIEW_PAGELAYOUT}};
    struct Zoom
    {
        int percent;
        UINT command;
    } zooms[] = {{100, ID_TX_ZOOM_100}, {200, ID_TX_ZOOM_200}, {300, ID_TX_ZOOM_300}};
    for (const View& view : views)
        for (const Zoom& zoom : zooms) {
            SCOPED_TRACE(std::string(view.name) + ", " + std::to_string(zoom.percent) + " %");
            Command(view.command);
            Command(zoom.command);
            Settle();
            struct End
            {
                WORD key;
                const char* word;
                bool after; // the word stands after the caret (else before it)
            } ends[] = {{VK_HOME, "Tonight", true}, {VK_END, "bridge.", false}};
            for (const End& end : ends) {
                SCOPED_TRACE(end.word);
                PressKeys({VK_CONTROL, end.key});
                if (end.key == VK_END)
                    PressKeys({VK_LEFT}); // off the empty last line, after the last word
                const std::pair<int, int> word = WordInItsFace(end.word, zoom.percent);
                RECT caret = {};
                std::pair<int, int> shown = {-1, -1};
                int foreign = -1;
                const bool shows = WaitUntil([&] {
                    const GUITHREADINFO gui = m_program->Gui();
                    caret = gui.rcCaret;
                    const ScreenPicture picture = PictureOfClient(text);
                    if (gui.hwndCaret != text || caret.left < 0 || caret.right > picture.width ||
                        caret.top < 0 || caret.bottom > picture.height)
                        return false;
                    shown = end.after
                        ? InkRows(picture, caret.right + 1, caret.right + 1 + word.first, caret.top,
                                  caret.bottom)
                        : InkRows(picture, caret.left - word.first, caret.left - 1, caret.top,
                                  caret.bottom);
                    foreign = 0;
                    for (DWORD pixel : picture.pixels)
                        foreign += (pixel & 0xFF) != ((pixel >> 8) & 0xFF) ||
                            (pixel & 0xFF) != ((pixel >> 16) & 0xFF);
                    return shown.first >= 0 && shown.second - shown.first + 1 == word.second &&
                        foreign == 0;
                });
                EXPECT_TRUE(shows)
                    << "caret at " << caret.left << "," << caret.top << " to " << caret.right << ","
                    << caret.bottom << "; the word's ink " << word.second
                    << " rows high, beside the caret rows " << shown.first << " to " << shown.second
                    << "; " << foreign << " pixels of other colours";
            }
        }
    m_answers.Then(IDNO);
    ::PostMessageA(m_main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitExit(), 0u);
}

} // namespace
