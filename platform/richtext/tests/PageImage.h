// A printed page (an enhanced metafile of the page device) drawn into a white bitmap as a
// preview shows it, and what is dark on it: the rich-text tests' view of printed pages.
#pragma once
#include "framework.h"
#include "richtext/TXTextControl.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A page drawn into a white bitmap w pixels wide, and the grey of each of its pixels.
class PageImage
{
public:
    PageImage(HENHMETAFILE page, int w, int h) : m_w(w), m_h(h)
    {
        m_grey.assign(static_cast<size_t>(w) * h, 255); // blank where no bitmap was had
        CPageCanvas bitmap; // a bitmap of the size, as a canvas is
        const uint32_t* px = bitmap.Reserve(w, h);
        if (px == nullptr)
            return;
        {
            CGdiMemoryDC dc(nullptr);
            CGdiSelection select(dc.Get(), bitmap.GetBitmap());
            RECT all = {0, 0, w, h};
            ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            CPageDevice::PlayPage(dc.Get(), page, all);
            ::GdiFlush();
        }
        for (size_t i = 0; i < m_grey.size(); ++i) {
            const uint32_t p = px[i];
            m_grey[i] =
                static_cast<uint8_t>(((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3);
        }
    }
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    bool Dark(int x, int y) const { return Grey(x, y) < 128; }
    // Any ink at all, however light (the edge of a small letter).
    bool Inked(int x, int y) const { return Grey(x, y) < 208; }
    int Grey(int x, int y) const { return m_grey[static_cast<size_t>(y) * m_w + x]; }
    // The rules: columns (or rows) dark over nine tenths of the span of all dark pixels the
    // other way.
    int Rules(bool vertical) const
    {
        int lo = vertical ? m_h : m_w, hi = -1; // the span the other way
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                if (Dark(x, y)) {
                    lo = std::min(lo, vertical ? y : x);
                    hi = std::max(hi, vertical ? y : x);
                }
        if (hi < lo)
            return 0;
        // Rules a few pixels apart (the bottom of a row and the top of the next) are one.
        int rules = 0, lastRule = -100;
        for (int a = 0; a < (vertical ? m_w : m_h); ++a) {
            int dark = 0;
            for (int b = lo; b <= hi; ++b)
                dark += vertical ? Dark(a, b) : Dark(b, a);
            if (dark * 10 < (hi - lo + 1) * 9)
                continue;
            rules += a - lastRule > 4;
            lastRule = a;
        }
        return rules;
    }

private:
    int m_w, m_h;
    std::vector<uint8_t> m_grey;
};

// The control's first page printed on a page device (a Letter page at 300 dots an inch, an
// inch in all round); false when the device refused a step.
[[nodiscard]] inline bool PrintFirstPage(CTXTextControl& control, CPageDevice& device)
{
    DOCINFO doc = {sizeof doc, "page"};
    if (device.StartDoc(&doc) <= 0 || device.StartPage() <= 0)
        return false;
    control.FormatRange(device.m_hDC, CRect(300, 300, 2250, 3000), 0, true);
    return device.EndPage() > 0 && device.EndDoc() > 0 && device.GetPageCount() == 1;
}
