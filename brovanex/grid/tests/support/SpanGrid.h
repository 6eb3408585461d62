// The grid of the merged and floating cells' tests: a window whose cells take the merging or
// floating mode given, the blocks it holds, and what the window shows after a scroll
// against a full repaint.
#pragma once
#include "GridFixture.h"
#include "controls/GXControl.h"
#include "controls/GXStatic.h"
#include "core/GXProperties.h"
#include "core/GXSysColorCache.h"
#include "features/GXDelayedRangePool.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridMergeCellsImp.h"
#include "res/GXResource.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

const COLORREF kBlue = RGB(0, 0, 255);

// The colours the window shows in a rectangle now, without painting it again.
inline std::vector<COLORREF> ShownPixels(CWnd& wnd, const CRect& rect)
{
    CClientDC dc(&wnd);
    CDC mem;
    CBitmap bitmap;
    std::vector<COLORREF> pixels;
    if (!mem.CreateCompatibleDC(&dc) ||
        !bitmap.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height()))
        return pixels;
    CBitmap* pOld = mem.SelectObject(&bitmap);
    mem.BitBlt(0, 0, rect.Width(), rect.Height(), &dc, rect.left, rect.top, SRCCOPY);
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            pixels.push_back(mem.GetPixel(x, y) & 0xFFFFFF);
    mem.SelectObject(pOld);
    return pixels;
}

class SpanGrid : public CGridFixture<>
{
protected:
    SpanGrid() : CGridFixture<>(1000, 10)
    {
        GXImplementCoveredCells(&grid());
        GXImplementMergeCells(&grid());
        GXImplementFloatCells(&grid());
        grid().SetRowHeight(0, 30, 20);
        grid().SetColWidth(0, 10, 50);
    }
    CGXRange Merged(ROWCOL nRow, ROWCOL nCol, int nDirection = -1)
    {
        CGXRange range;
        return grid().GetMergeBlock(nRow, nCol, range, nDirection) != nullptr ? range : CGXRange();
    }
    CGXRange Floated(ROWCOL nRow, ROWCOL nCol)
    {
        CGXRange range;
        return grid().GetFloatBlock(nRow, nCol, range) != nullptr ? range : CGXRange();
    }
    void Put(ROWCOL nRow, ROWCOL nCol, ROWCOL nToCol, LPCTSTR pszValue, int nMerge,
             COLORREF crInterior = kBlue)
    {
        CGXStyle style;
        style.SetValue(pszValue).SetInterior(crInterior);
        if (nMerge >= 0)
            style.SetMergeCell(nMerge);
        grid().SetStyleRange(CGXRange(nRow, nCol, nRow, nToCol), style);
    }
    COLORREF LineColour() { return GXResolveColor(grid().GetProperties()->GetColor(0)) & 0xFFFFFF; }
    BOOL Inked(const CRect& rect, COLORREF crBack)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (m_w.Pixel(x, y) != (crBack & 0xFFFFFF))
                    return TRUE;
        return FALSE;
    }
    // Scrolls one row down or one column right (bRows) twice. Each time the window shows
    // over the block what painting it anew shows, and the block's text shows (in colours
    // other than crBack) in its part that scrolled.
    void ExpectScrolledBlockAsRepainted(const CGXRange& block, BOOL bRows, COLORREF crBack)
    {
        for (int nStep = 0; nStep < 2; ++nStep) {
            SCOPED_TRACE(testing::Message() << "step " << nStep);
            ASSERT_TRUE(grid().ScrollByCells(bRows ? 3 : 4, 1));
            grid().UpdateWindow();
            const CRect rect =
                grid().GetRangeWindowRect(block.top, block.left, block.bottom, block.right);
            const CRect scrolled = bRows ? grid().GetRangeWindowRect(grid().GetTopRow(), block.left,
                                                                     block.bottom, block.right)
                                         : grid().GetRangeWindowRect(block.top, grid().GetLeftCol(),
                                                                     block.bottom, block.right);
            ASSERT_FALSE(scrolled.IsRectEmpty());
            ASSERT_TRUE(rect.PtInRect(scrolled.TopLeft()));
            const std::vector<COLORREF> shown = ShownPixels(grid(), rect);
            CRect inner(scrolled); // inside the block's grid lines and borders
            inner.DeflateRect(2, 2);
            const std::vector<COLORREF> part = ShownPixels(grid(), inner);
            EXPECT_LT(0,
                      std::count_if(part.begin(), part.end(),
                                    [&](COLORREF cr) { return cr != (crBack & 0xFFFFFF); }))
                << "no text in the part that scrolled";
            grid().Invalidate();
            grid().UpdateWindow();
            const std::vector<COLORREF> repainted = ShownPixels(grid(), rect);
            ASSERT_FALSE(shown.empty());
            ASSERT_EQ(repainted.size(), shown.size());
            size_t nDiffer = 0;
            for (size_t i = 0; i < shown.size(); ++i)
                nDiffer += shown[i] != repainted[i];
            EXPECT_EQ(0u, nDiffer) << "pixels that a repaint changed";
        }
    }
};
