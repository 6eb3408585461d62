// A font for letters of every script: a font keeps its own face when that has the letters,
// and takes one that has them all, at its own height, when it lacks some.
#include <gtest/gtest.h>

#include "fw/codepage.h"
#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

#include <string>

namespace {

// The first letter of text the font lf describes lacks (text's length when it has them all).
int FirstMissing(HDC hDC, const LOGFONTW& lf, const std::u16string& text)
{
    CGdiHandle<HFONT> font(::CreateFontIndirectW(&lf));
    CGdiSelection selected(hDC, font.Get());
    return AfxFirstMissingGlyph(hDC, reinterpret_cast<const wchar_t*>(text.c_str()),
                                static_cast<int>(text.size()));
}

} // namespace

TEST(ScriptFonts, AFontForLettersHasEveryLetterOrStaysAsItWas)
{
    CGdiMemoryDC dc(nullptr);
    ASSERT_NE(dc.Get(), nullptr);
    LOGFONTW dialog = {};
    dialog.lfHeight = -11;
    dialog.lfWeight = FW_NORMAL;
    lstrcpynW(dialog.lfFaceName, L"MS Sans Serif", LF_FACESIZE); // a face of the code page only
    const struct
    {
        const char* name;
        std::u16string text;
        bool found;
        bool ownFace; // the font as given has the letters
    } cases[] = {
        {"English", u"Weather 22:00", true, true},
        {"Hebrew", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", true, false},
        {"Hebrew and Arabic together",
         u"Tonight \u05E9\u05DC\u05D5\u05DD \u0623\u062E\u0628\u0627\u0631", true, false},
        {"letters no face declares", u"\uE000\uE001", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.ownFace, FirstMissing(dc.Get(), dialog, c.text) == (int)c.text.size());
        LOGFONTW lf = dialog;
        EXPECT_EQ(c.found, AfxFontForLetters(dc.Get(), lf, c.text));
        if (!c.found || c.ownFace) {
            EXPECT_EQ(0, memcmp(&lf, &dialog, sizeof lf)) << "the font was changed";
            continue;
        }
        EXPECT_STRNE(L"MS Sans Serif", lf.lfFaceName);
        EXPECT_EQ((int)c.text.size(), FirstMissing(dc.Get(), lf, c.text))
            << fw::Utf16ToAnsi(reinterpret_cast<const char16_t*>(lf.lfFaceName));
        EXPECT_EQ(dialog.lfHeight, lf.lfHeight);
        EXPECT_EQ(dialog.lfWeight, lf.lfWeight);
    }
}
