// The fonts the edit window shows text in: letters a run's own font lacks (Hebrew and
// Arabic in a Latin face, as other programs' files have them) come from a font that has them,
// and text before a change of style is drawn where its characters were placed (no wider gap
// before a bold or italic word).
#include "richtext/DocumentFormats.h"
#include "richtext/TXTextControl.h"
#include "richtext/TextLayout.h"
#include "PageImage.h"
#include "fw/script_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>
#include <string>

namespace {

class RunFonts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "fonts host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                      0, 720, 300, nullptr, nullptr));
        ASSERT_TRUE(m_ctl.Create(&m_parent, 0xBEEF, CRect(0, 0, 700, 260)));
        m_windowDC.Reset(m_ctl.m_hWnd);
        m_dc = m_windowDC.Get();
    }
    void TearDown() override
    {
        m_windowDC.Reset();
        m_ctl.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CWnd m_parent;
    CTXTextControl m_ctl;
    CGdiWindowDC m_windowDC;
    HDC m_dc = nullptr;
};

TEST_F(RunFonts, LettersTheRunsFontLacksComeFromAFontThatHasThem)
{
    std::ifstream in(std::string("Z:") + MQ_RICHTEXT_SAMPLES + "/libreoffice.rtf",
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    CRichDocument doc;
    std::string error;
    ASSERT_TRUE(richtext::LoadDocument(bytes.str(), TXFORMAT_RTF, doc, error)) << error;
    const std::u16string& text = doc.Text();
    CTXFontCache fonts;
    int lacking = 0;
    for (const std::u16string& line :
         {std::u16string(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"),
          std::u16string(
              u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645")}) {
        const size_t at = text.find(line);
        ASSERT_NE(at, std::u16string::npos);
        for (size_t k = at; k < at + line.size(); ++k) {
            SCOPED_TRACE(static_cast<int>(text[k]));
            const CRichCharFormat& format = doc.FormatAt(k);
            CTXFontCache::Entry& own = fonts.Get(m_dc, format);
            lacking += own.Has(m_dc, text[k]) ? 0 : 1;
            EXPECT_TRUE(fonts.Shown(m_dc, format, own, text[k]).Has(m_dc, text[k]));
        }
    }
    // The file's own font lacks some of them (else there would be nothing to show).
    EXPECT_GT(lacking, 0);
}

TEST_F(RunFonts, LettersOfAnyScriptTheFaceLacksComeFromAFaceThatHasThemAndItsOwnStay)
{
    // Devanagari and Thai typed in the editor's own face, which has none of them; the
    // English words and the blanks between stay in that face.
    const std::u16string text =
        u"News \u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E and "
        u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E0A\u0E32\u0E27\u0E42\u0E25\u0E01 at 9";
    const CRichCharFormat format = m_ctl.Core().TypingFormat();
    CTXFontCache fonts;
    CTXFontCache::Entry& own = fonts.Get(m_dc, format);
    int lacking = 0;
    for (char16_t c : text) {
        SCOPED_TRACE(static_cast<int>(c));
        CTXFontCache::Entry& shown = fonts.Shown(m_dc, format, own, c);
        EXPECT_TRUE(shown.Has(m_dc, c));
        if (own.Has(m_dc, c))
            EXPECT_EQ(&shown, &own) << "a letter the face has was drawn in another";
        else
            ++lacking;
    }
    EXPECT_EQ(lacking, 24);
}

// The editor and the prompter draw each letter in the same face: its own where the face holds
// it, else the same stand-in, whatever the script, for marks, joiners and letters no face has.
TEST_F(RunFonts, TheEditorTakesTheFaceThePrompterTakesForEveryLetter)
{
    const std::u16string text =
        u"Ab\u00E9\u00AD\u2014\u20AC\u05E9\u05BC\u0645\u0651\u200D\u0928\u094D\u0E19\u0E35"
        u"\u0E49\u0301\uFFFD\uE000\u4E2D\uAC00\u0416\u03A9";
    CRichCharFormat format = m_ctl.Core().TypingFormat();
    for (const char* face : {"Arial", "Courier New", "Times New Roman"}) {
        format.face = face;
        CTXFontCache fonts;
        CTXFontCache::Entry& own = fonts.Get(m_dc, format);
        LOGFONTA lf = {};
        lf.lfHeight = -16;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = format.charset;
        lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
        LOGFONTA ownDrawn = {};
        ::GetObjectA(own.font.Get(), sizeof ownDrawn, &ownDrawn);
        for (char16_t c : text) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(static_cast<int>(c)));
            LOGFONTA drawn = {};
            ::GetObjectA(fonts.Shown(m_dc, format, own, c).font.Get(), sizeof drawn, &drawn);
            std::string prompter;
            const wchar_t letter = static_cast<wchar_t>(c);
            AfxLetterFaceStretch(lf, &letter, 0, 1, prompter);
            EXPECT_EQ(lstrcmpiA(drawn.lfFaceName,
                                prompter.empty() ? ownDrawn.lfFaceName : prompter.c_str()),
                      0)
                << "editor " << drawn.lfFaceName << ", prompter "
                << (prompter.empty() ? "its own" : prompter);
        }
    }
}

TEST_F(RunFonts, TextDrawnInTheCachesFontsPutsBackTheFontOfTheDC)
{
    // Plain, bold and italic words: a font of the cache each, selected and put back.
    CRichDocument doc;
    CRichCharFormat format = m_ctl.Core().TypingFormat();
    doc.Append(u"Weather ", format);
    format.bold = true;
    doc.Append(u"and ", format);
    format.bold = false;
    format.italic = true;
    doc.Append(u"sport", format);
    CTXFontCache fonts;
    CTXLayout layout;
    CGdiMemoryDC dc(m_dc);
    CGdiHandle<HBITMAP> bitmap(::CreateCompatibleBitmap(m_dc, 600, 60));
    CGdiSelection drawn(dc.Get(), bitmap.Get());
    layout.Build(dc.Get(), doc, 600, fonts);
    ASSERT_FALSE(layout.Lines().empty());
    const CTXLine& line = layout.Lines()[0];
    CGdiHandle<HFONT> own(::CreateFontA(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                        0, 0, 0, 0, "Arial"));
    CGdiSelection selected(dc.Get(), own.Get());
    for (size_t i = line.start; i < line.end;) {
        size_t j = i;
        while (j < line.end && doc.FormatIndexAt(j) == doc.FormatIndexAt(i))
            ++j;
        const CRichCharFormat& f = doc.FormatAt(i);
        fonts.DrawLineText(dc.Get(), f, fonts.Get(dc.Get(), f), doc.Text(), i, j, line, 0,
                           line.ascent);
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), own.Get()) << i;
        i = j;
    }
}

// The rows of a picture (top to bottom, w pixels each, 0x00RRGGBB) that hold a dark pixel.
std::vector<int> InkRows(const std::vector<DWORD>& pixels, int w)
{
    std::vector<int> rows;
    for (size_t y = 0; y * w < pixels.size(); ++y)
        for (int x = 0; x < w; ++x) {
            const DWORD p = pixels[y * w + x];
            if ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 128) {
                rows.push_back(static_cast<int>(y));
                break;
            }
        }
    return rows;
}

// What draw paints on a white picture of w by h.
std::vector<DWORD> Painted(int w, int h, const std::function<void(HDC)>& draw)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiHandle<HBITMAP> bitmap(
        ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
    CGdiMemoryDC dc(nullptr);
    if (!bitmap.Get() || !dc.Get())
        return {};
    {
        CGdiSelection selected(dc.Get(), bitmap.Get());
        ::PatBlt(dc.Get(), 0, 0, w, h, WHITENESS);
        draw(dc.Get());
        ::GdiFlush();
    }
    const DWORD* first = static_cast<const DWORD*>(bits);
    std::vector<DWORD> pixels(first, first + static_cast<size_t>(w) * h);
    for (DWORD& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

TEST_F(RunFonts, ALineIsAsTallAsTheFaceItsLettersAreDrawnIn)
{
    // Marks above the line (Thai tone marks over a vowel, the Devanagari anusvara) in the face
    // that stands in for the editor's own, which has no such letters. Between two empty lines,
    // every dot of the line's ink lies within its own line: on the screen as it is typed (each
    // letter repainting only what it changed) and drawn whole, and on a printed page.
    struct Case
    {
        const char* name;
        std::u16string letters;
    } cases[] = {
        {"Thai",
         u"\u0E02\u0E48\u0E32\u0E27\u0E20\u0E32\u0E04\u0E04\u0E48\u0E33"
         u"\u0E27\u0E31\u0E19\u0E19\u0E35\u0E49"},
        {"Devanagari",
         u"\u0939\u093F\u0902\u0926\u0940 \u0938\u092E\u093E\u091A\u093E"
         u"\u0930 \u0906\u091C \u0936\u093E\u092E"},
    };
    RECT client;
    m_ctl.GetClientRect(&client);
    const int w = client.right, h = client.bottom;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ctl.SetSel(0, -1);
        m_ctl.ReplaceSel("\n\n");
        m_ctl.SetSel(1, 1);
        m_ctl.UpdateWindow();
        for (char16_t letter : c.letters) {
            ::SendMessageW(m_ctl.m_hWnd, WM_UNICHAR, letter, 0);
            m_ctl.UpdateWindow();
        }
        ASSERT_EQ(u"\n" + c.letters + u"\n", m_ctl.Core().Document().Text());
        const std::vector<CTXLine>& lines = m_ctl.Layout().Lines();
        ASSERT_EQ(3u, lines.size());
        const CTXLine& line = lines[1];
        // The screen as typing left it, and the control drawn whole.
        const std::vector<DWORD> typed =
            Painted(w, h, [&](HDC dc) { ::BitBlt(dc, 0, 0, w, h, m_dc, 0, 0, SRCCOPY); });
        const std::vector<DWORD> whole = Painted(w, h, [&](HDC dc) { m_ctl.PaintTo(dc, client); });
        for (const std::vector<DWORD>* picture : {&whole, &typed}) {
            SCOPED_TRACE(picture == &whole ? "drawn whole" : "as typed");
            const std::vector<int> rows = InkRows(*picture, w);
            ASSERT_FALSE(rows.empty());
            EXPECT_GE(rows.front(), line.y);
            EXPECT_LT(rows.back(), line.y + line.height);
        }
        EXPECT_TRUE(typed == whole) << "typing left the screen otherwise than a repaint draws it";

        // The page: its lines laid out on the page device as the print lays them out, 300
        // dots from the page's top.
        CPageDevice device;
        ASSERT_TRUE(PrintFirstPage(m_ctl, device));
        CTXFontCache pageFonts;
        CTXLayout pageLayout;
        pageLayout.BuildFrom(device.m_hDC, m_ctl.Core().Document(), 1950, pageFonts, 0, 2700);
        ASSERT_EQ(3u, pageLayout.Lines().size());
        const CTXLine& printed = pageLayout.Lines()[1];
        const PageImage page(device.GetPage(0), 2550, 3300);
        int top = page.Height(), bottom = -1;
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x)
                if (page.Dark(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    break;
                }
        ASSERT_GE(bottom, 0);
        EXPECT_GE(top, 300 + printed.y);
        EXPECT_LT(bottom, 300 + printed.y + printed.height);
    }
}

// Where a word's ink ends on the screen, left of the window's column `from`... to `to`: the
// rightmost dark column of the first line's band between them (-1 when none).
int InkRight(HDC dc, const CTXLine& line, int from, int to)
{
    int right = -1;
    for (int x = from; x < to; ++x)
        for (int y = line.y; y < line.y + line.height; ++y) {
            const COLORREF c = ::GetPixel(dc, x, y);
            if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) {
                right = x;
                break;
            }
        }
    return right;
}

TEST_F(RunFonts, TextBeforeAnotherStyleEndsWhereTheCaretStands)
{
    // A long plain run, then a word in italic and one in bold.
    m_ctl.SetSel(0, -1);
    m_ctl.ReplaceSel("The river bridge reopens tonight after two long years of repairs and "
                     "delays italic bold");
    CTextControlCore& core = m_ctl.Core();
    const std::u16string text = core.Document().Text();
    for (const char* word : {"italic", "bold"}) {
        const size_t at = text.find(std::u16string(word, word + strlen(word)));
        core.SetSel(static_cast<long>(at), static_cast<long>(at + strlen(word)));
        CRichCharFormat format = core.Document().FormatAt(at);
        (word[0] == 'i' ? format.italic : format.bold) = true;
        core.SetSelCharFormat(format);
    }
    core.SetSel(0, 0);
    m_ctl.SyncWithCore(true);
    m_ctl.UpdateWindow();
    ::GdiFlush();
    const CTXLine& line = m_ctl.Layout().Lines().at(0);
    ASSERT_GT(line.end, text.find(u"bold"));
    // The last letter of each run before a change of style ends its ink at the caret's
    // place after it (within a pixel or two of the glyph's own edge), not short of it.
    for (const char16_t* before : {u"delays", u"italic"}) {
        SCOPED_TRACE(std::string(before, before + std::char_traits<char16_t>::length(before)));
        const size_t end = text.find(before) + std::char_traits<char16_t>::length(before);
        const int caret = line.x[end - line.start];
        const int ink = InkRight(m_dc, line, line.x[end - 1 - line.start], caret + 4);
        ASSERT_GE(ink, 0);
        EXPECT_NEAR(ink, caret - 1, 2);
    }
}

} // namespace
