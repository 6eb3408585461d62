// The control's paint: through a back buffer kept from one paint to the next, or straight
// onto the target while the system refuses one, so the window never stays blank.
#include "richtext/TXTextControl.h"

#include <gtest/gtest.h>

namespace {

// The dark pixels of a white bitmap of 400 by 60 that the control painted into as a window
// of the size of client (the bitmap shows its top left).
int PaintedInk(CTXTextControl& ctl, const RECT& client)
{
    const int cx = 400, cy = 60;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiHandle<HBITMAP> bitmap(
        ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
    CGdiMemoryDC dc(nullptr);
    if (!bitmap.Get() || !dc.Get())
        return -1;
    {
        CGdiSelection selected(dc.Get(), bitmap.Get());
        ::PatBlt(dc.Get(), 0, 0, cx, cy, WHITENESS);
        ctl.PaintTo(dc.Get(), client);
        ::GdiFlush();
    }
    int ink = 0;
    const DWORD* pixel = static_cast<const DWORD*>(bits);
    for (int i = 0; i < cx * cy; ++i) {
        const DWORD p = pixel[i];
        ink += (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 128;
    }
    return ink;
}

TEST(TextControlPaint, APaintTheSystemRefusesABackBufferForDrawsStraightAndTheNextMakesOne)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "paint host", WS_OVERLAPPEDWINDOW, 0, 0, 420, 300,
                                nullptr, nullptr));
    CTXTextControl ctl;
    ASSERT_TRUE(ctl.Create(&parent, 0xBEEF, CRect(0, 0, 400, 200)));
    ctl.SetSel(0, -1);
    ctl.ReplaceSel("Weather and sport after the news");
    const RECT normal = {0, 0, 400, 60};
    const int ink = PaintedInk(ctl, normal);
    ASSERT_GT(ink, 30);

    // A window wider than any bitmap the system makes: no back buffer for it.
    const RECT tooWide = {0, 0, 0x8000000, 60};
    EXPECT_NEAR(PaintedInk(ctl, tooWide), ink, ink / 10);
    // The window at its size again: a back buffer of that size, and the text as before.
    EXPECT_EQ(PaintedInk(ctl, normal), ink);
    ctl.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
