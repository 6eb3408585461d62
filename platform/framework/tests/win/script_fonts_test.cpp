// Faces for letters of every script: a chosen font keeps the letters it has, and the letters
// it lacks go to an installed face that has them, found by the letters it holds; a font for a
// whole text takes one face that has them all, at its own height.
#include <gtest/gtest.h>

#include "fw/codepage.h"
#include "fw/gdi_guard.h"
#include "fw/script_fonts.h"

#include <string>
#include <utility>
#include <vector>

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
        {"Devanagari", u"\u0928\u092E\u0938\u094D\u0924\u0947", true, false},
        {"Thai", u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", true, false},
        {"Devanagari and Thai together (no face has both)",
         u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", false,
         false},
        {"letters no face has", u"\uE000\uE001", false, false},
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

namespace {

std::string ReadableLetters(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? std::string(1, char(c)) : "<" + std::to_string(int(c)) + ">";
    return out;
}

// Each stretch of text as AfxLetterFaceStretch cuts it: its text and face ("" the chosen one).
std::vector<std::pair<std::u16string, std::string>> LetterStretches(const LOGFONTA& lf,
                                                                    const std::u16string& text)
{
    std::vector<std::pair<std::u16string, std::string>> out;
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.c_str());
    for (size_t from = 0; from < text.size();) {
        std::string face;
        const size_t to = AfxLetterFaceStretch(lf, wide, from, text.size(), face);
        if (to <= from || to > text.size())
            return {}; // no progress: the caller's loop would never end
        out.push_back({text.substr(from, to - from), face});
        from = to;
    }
    return out;
}

} // namespace

TEST(ScriptFonts, LettersAChosenFontLacksGoToAFaceThatHasThemAndItsOwnLettersStay)
{
    CGdiMemoryDC dc(nullptr);
    ASSERT_NE(dc.Get(), nullptr);
    AfxListLetterFaces();
    LOGFONTA lf = {};
    lf.lfHeight = -20;
    lf.lfWeight = FW_NORMAL;
    lstrcpynA(lf.lfFaceName, "Liberation Sans", LF_FACESIZE); // Latin, Greek and Cyrillic
    const std::u16string namaste = u"\u0928\u092E\u0938\u094D\u0924\u0947";
    const std::u16string sawasdee = u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35";
    const std::u16string shalom = u"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD"; // with points
    const struct
    {
        const char* name;
        std::u16string text;
        std::vector<std::u16string> stretches; // those drawn by the chosen font marked by "="
    } cases[] = {
        {"English and Greek: the chosen font's",
         u"Weather \u03B1\u03B2 22:00",
         {u"=Weather \u03B1\u03B2 22:00"}},
        {"Devanagari after English", u"News " + namaste, {u"=News ", namaste}},
        {"Thai right after Devanagari", namaste + sawasdee, {namaste, sawasdee}},
        {"Hebrew with its points in one face", shalom + u".", {shalom, u"=."}},
        {"letters no face has stay with the chosen font", u"a\uE000\uE001b", {u"=a\uE000\uE001b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = LetterStretches(lf, c.text);
        ASSERT_EQ(got.size(), c.stretches.size()) << ReadableLetters(c.text);
        for (size_t i = 0; i < got.size(); ++i) {
            const bool own = c.stretches[i][0] == u'=';
            EXPECT_EQ(got[i].first, own ? c.stretches[i].substr(1) : c.stretches[i]);
            EXPECT_EQ(got[i].second.empty(), own) << got[i].second;
            if (own || got[i].second.empty())
                continue;
            // The face has every letter of its stretch.
            LOGFONTW standIn = {};
            standIn.lfHeight = lf.lfHeight;
            standIn.lfCharSet = DEFAULT_CHARSET;
            const std::u16string face = fw::AnsiToUtf16(got[i].second);
            lstrcpynW(standIn.lfFaceName, reinterpret_cast<const wchar_t*>(face.c_str()),
                      LF_FACESIZE);
            EXPECT_EQ(int(got[i].first.size()), FirstMissing(dc.Get(), standIn, got[i].first))
                << got[i].second;
        }
    }
}
