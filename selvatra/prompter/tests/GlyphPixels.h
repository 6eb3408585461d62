// Pixels of text drawn apart from the prompter, for the tests that compare the prompter's
// drawing with it.
#pragma once
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fw/gdi_guard.h"
#include "test_host.h"

// A white bitmap of width by height, drawn into by draw (the DC draws with a transparent
// background).
inline Pixels DrawnPixels(HDC screen, int width, int height, const std::function<void(HDC)>& draw)
{
    CGdiMemoryDC dc(screen);
    CGdiHandle<HBITMAP> bitmap(CreateCompatibleBitmap(screen, width, height));
    {
        CGdiSelection selected(dc.Get(), bitmap.Get());
        PatBlt(dc.Get(), 0, 0, width, height, WHITENESS);
        SetBkMode(dc.Get(), TRANSPARENT);
        draw(dc.Get());
    }
    return CaptureBitmap(bitmap.Get());
}

// The glyphs of text in font laid from the right to the left (the last letter leftmost)
// from x, as a reader of a right-to-left script sees them.
inline Pixels RightToLeftGlyphs(HDC screen, HFONT font, const std::wstring& text, int x, int width,
                                int height)
{
    return DrawnPixels(screen, width, height, [&](HDC dc) {
        CGdiSelection selected(dc, font);
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(dc, text.data(), int(text.size()), glyphs.data(), 0);
        std::reverse(glyphs.begin(), glyphs.end());
        ExtTextOutW(dc, x, 0, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()),
                    UINT(glyphs.size()), nullptr);
    });
}
