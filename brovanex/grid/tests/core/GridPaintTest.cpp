// Painting: the window is read back into a bitmap and regions derived from the grid's own
// coordinates are compared with the colours the styles and properties name.
#include "GridTestWindow.h"
#include "core/GXProperties.h"
#include "core/GXSysColorCache.h"
#include "fw/gdi_guard.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Keeps only the low 24 bits, the red, green and blue bytes of a COLORREF, so whatever the stored
// colour carries above them cannot spoil a comparison with a pixel.
COLORREF PropertyColor(CGXGridCore& grid, int nIndex)
{
    return GXResolveColor(grid.GetProperties()->GetColor(nIndex)) & 0xFFFFFF;
}

// The standard style's interior, masked the same way, is what any cell without a style of its own
// is expected to show.
COLORREF StandardInterior(CGXGridCore& grid)
{
    return grid.GetStandardStyle().GetInterior().GetColorNA() & 0xFFFFFF;
}

// The middle of a cell, away from its borders and lines and from any text.
CRect Inside(const CRect& rect)
{
    // The rectangle runs from left+3 to left+8 across and from top+3 to bottom-3 down; for a
    // 50-by-20 cell at (100, 40) that is (103, 43)-(108, 57), five pixels wide, so it stays
    // non-empty only for cells at least 7 pixels high.
    return CRect(rect.left + 3, rect.top + 3, rect.left + 8, rect.bottom - 3);
}
} // namespace

class GridPaint : public ::testing::Test
{
protected:
    // Fixed base units, row heights and column widths make each cell's window rectangle depend
    // only on its row and column, which every pixel position below is derived from.
    GridPaint() : m_w(20, 10)
    {
        grid().SetBaseUnits(10, 10);
        grid().SetRowHeight(0, 20, 20);
        grid().SetColWidth(0, 10, 50);
    }
    CGXGridWnd& grid() { return m_w.Grid(); }
    CGridTestWindow m_w;
};

TEST_F(GridPaint, CellInteriorsAndGridLines)
{
    CGXStyle red;
    red.SetInterior(RGB(255, 0, 0));
    grid().SetStyleRange(CGXRange(2, 2, 2, 2), red);
    // Pixels are compared only against the last capture, so each capture has to follow the style
    // changes it checks.
    m_w.Capture();
    const CRect cell = grid().GetCellWindowRect(2, 2);
    ASSERT_FALSE(cell.IsRectEmpty());
    // The whole area inside the cell's borders must be red, not just its middle.
    CRect inner = grid().SubtractBorders(cell, grid().GetCachedCellStyle(2, 2));
    EXPECT_TRUE(m_w.AllPixels(inner, RGB(255, 0, 0)));
    EXPECT_TRUE(m_w.AllPixels(Inside(grid().GetCellWindowRect(2, 3)), StandardInterior(grid())));
    // Grid lines lie on the last pixel row and column of each cell.
    const COLORREF crLine = PropertyColor(grid(), 0);
    // The line colour at right-1 and bottom-1, with red still at right-2, makes the line exactly
    // one pixel wide on that side.
    EXPECT_EQ(crLine, m_w.Pixel(cell.right - 1, cell.top + 5));
    EXPECT_EQ(crLine, m_w.Pixel(cell.left + 5, cell.bottom - 1));
    EXPECT_EQ(RGB(255, 0, 0), m_w.Pixel(cell.right - 2, cell.top + 5));
}

TEST_F(GridPaint, WithoutGridLinesTheInnerRectangleIsTheCell)
{
    // With these two display entries off, the test expects SubtractBorders to hand back the cell
    // unchanged.
    grid().GetProperties()->m_abDisplay[3] = FALSE;
    grid().GetProperties()->m_abDisplay[4] = FALSE;
    CGXStyle green;
    green.SetInterior(RGB(0, 255, 0));
    grid().SetStyleRange(CGXRange(3, 3, 3, 3), green);
    const CRect cell = grid().GetCellWindowRect(3, 3);
    EXPECT_EQ(cell, grid().SubtractBorders(cell, grid().GetCachedCellStyle(3, 3)));
    m_w.Capture();
    // Everything but the cell's first pixel column and first pixel row must be green.
    EXPECT_TRUE(
        m_w.AllPixels(CRect(cell.left + 1, cell.top + 1, cell.right, cell.bottom), RGB(0, 255, 0)));
}

TEST_F(GridPaint, StyleBordersReplaceGridLines)
{
    CGXStyle bordered;
    // A 2-pixel blue bottom border; the check below covers the rows bottom-2 and bottom-1, one
    // pixel in from each side.
    bordered.SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 2, RGB(0, 0, 255)));
    bordered.SetBorders(gxBorderRight, CGXPen(PS_NULL, 1, 0));
    grid().SetStyleRange(CGXRange(4, 2, 4, 2), bordered);
    m_w.Capture();
    const CRect cell = grid().GetCellWindowRect(4, 2);
    EXPECT_TRUE(m_w.AllPixels(CRect(cell.left + 1, cell.bottom - 2, cell.right - 1, cell.bottom),
                              RGB(0, 0, 255)));
    // A null pen draws no border and the grid line gives way to it.
    EXPECT_EQ(StandardInterior(grid()), m_w.Pixel(cell.right - 1, cell.top + 5));
    // The inner rectangle loses the bottom border's 2 pixels but nothing on the right, where the
    // null pen takes no width.
    const CRect inner = grid().SubtractBorders(cell, grid().GetCachedCellStyle(4, 2));
    EXPECT_EQ(cell.right, inner.right);
    EXPECT_EQ(cell.bottom - 2, inner.bottom);
}

TEST_F(GridPaint, FrozenSeparatorsAndTheAreaBeyondTheGrid)
{
    grid().SetFrozenCols(1);
    grid().SetFrozenRows(2);
    // Shrinking to 3 columns and 5 rows after freezing leaves the grid ending inside the window,
    // so there is an area beyond it to check.
    grid().SetColCount(3);
    grid().SetRowCount(5);
    m_w.Capture();
    const COLORREF crSeparator = PropertyColor(grid(), 1);
    // Column 1 is the frozen column and row 2 the last frozen row, so these edge pixels lie on the
    // separators rather than on ordinary grid lines.
    const CRect col1 = grid().GetCellWindowRect(3, 1);
    EXPECT_EQ(crSeparator, m_w.Pixel(col1.right - 1, col1.top + 5));
    const CRect row2 = grid().GetCellWindowRect(2, 3);
    EXPECT_EQ(crSeparator, m_w.Pixel(row2.left + 5, row2.bottom - 1));
    // Right of the last column and below the last row: properties colour 4.
    const COLORREF crBeyond = PropertyColor(grid(), 4);
    const CRect last = grid().GetCellWindowRect(5, 3);
    EXPECT_TRUE(m_w.AllPixels(CRect(last.right, 0, last.right + 20, last.bottom), crBeyond));
    EXPECT_TRUE(m_w.AllPixels(CRect(0, last.bottom, last.right, last.bottom + 20), crBeyond));
}

TEST_F(GridPaint, FrozenRowsStayWhileTheRestScrolls)
{
    grid().SetFrozenRows(1);
    CGXStyle blue;
    blue.SetInterior(RGB(0, 0, 200));
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), blue);
    CGXStyle yellow;
    yellow.SetInterior(RGB(255, 255, 0));
    grid().SetStyleRange(CGXRange(10, 1, 10, 1), yellow);
    // With row 1 frozen and row 10 on top, rows 2 to 9 are scrolled out, so row 10 must start
    // where row 1 ends.
    grid().SetTopRow(10, GX_UPDATENOW);
    EXPECT_EQ(10u, grid().GetTopRow());
    m_w.Capture();
    const CRect frozen = grid().GetCellWindowRect(1, 1);
    const CRect top = grid().GetCellWindowRect(10, 1);
    EXPECT_EQ(frozen.bottom, top.top);
    EXPECT_TRUE(m_w.AllPixels(Inside(frozen), RGB(0, 0, 200)));
    EXPECT_TRUE(m_w.AllPixels(Inside(top), RGB(255, 255, 0)));
}

TEST_F(GridPaint, SelectedCellsAreInvertedAndTheCurrentCellFramed)
{
    grid().GetParam()->m_selRects.AddRange(CGXRange(2, 1, 3, 2));
    m_w.Capture();
    // Selection is expected as the bitwise inverse of the interior within 24 bits; a white
    // interior, 0xFFFFFF, gives 0x000000.
    const COLORREF crInverted = ~StandardInterior(grid()) & 0xFFFFFF;
    EXPECT_TRUE(m_w.AllPixels(Inside(grid().GetCellWindowRect(3, 2)), crInverted));
    EXPECT_TRUE(m_w.AllPixels(Inside(grid().GetCellWindowRect(4, 2)), StandardInterior(grid())));
    // The current cell inside the selection keeps its middle and gets an inverted frame.
    grid().SetCurrentCell(2, 1);
    m_w.Capture();
    const CRect cur = grid().GetCellWindowRect(2, 1);
    // Inset by 4 rather than Inside's 3 to stay clear of the frame, whose own pixel is read at the
    // cell's left edge below.
    EXPECT_TRUE(m_w.AllPixels(CRect(cur.left + 4, cur.top + 4, cur.left + 8, cur.bottom - 4),
                              StandardInterior(grid())));
    EXPECT_EQ(crInverted, m_w.Pixel(cur.left, cur.top + 8));
    grid().GetParam()->m_selRects.DeleteAreas();
}

TEST_F(GridPaint, PaintModeOneDrawsTheSameThroughAnOffscreenBitmap)
{
    CGXStyle red;
    red.SetInterior(RGB(255, 0, 0));
    grid().SetStyleRange(CGXRange(2, 2, 2, 2), red);
    // Mode 1 is set back to 0 at the end of the test.
    grid().SetPaintMode(1);
    m_w.Capture();
    const CRect cell = grid().GetCellWindowRect(2, 2);
    EXPECT_TRUE(m_w.AllPixels(Inside(cell), RGB(255, 0, 0)));
    EXPECT_EQ(PropertyColor(grid(), 0), m_w.Pixel(cell.right - 1, cell.top + 5));
    grid().SetPaintMode(0);
}

namespace {
// A grid whose drawing of a grid line fails part-way through the pass.
class CFailingLinesGrid : public CGXGridWnd
{
public:
    BOOL m_bFail = FALSE;
    void DrawGridLineRect(CDC* pDC, const CRect& rect, int nType, UINT nFlags) override
    {
        if (m_bFail)
            throw std::runtime_error("drawing failed");
        CGXGridWnd::DrawGridLineRect(pDC, rect, nType, nFlags);
    }
};
} // namespace

TEST(GridPaintFailure, APassThatFailsLeavesTheCallersDCAsItFoundIt)
{
    auto* pGrid = new CFailingLinesGrid;
    CGridTestWindow w(20, 10, 640, 480, pGrid);
    pGrid->SetBaseUnits(10, 10);
    // The same failure is checked in both paint modes.
    for (int nMode : {0, 1}) {
        SCOPED_TRACE(nMode);
        pGrid->SetPaintMode(nMode);
        CFont font;
        font.CreatePointFont(140, "Arial");
        CClientDC dc(pGrid);
        // The font is selected before its handle is read, so the check compares against the font
        // the caller put in the DC.
        const CGdiSelection selected(dc.GetSafeHdc(), font.GetSafeHandle());
        const HGDIOBJ hFontBefore = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
        CGdiHandle<HRGN> clip(::CreateRectRgn(0, 0, 0, 0));
        // GetClipRgn returns 0 when the DC has no clip region, so the pass starts from a DC
        // without one and must leave none behind.
        ASSERT_EQ(0, ::GetClipRgn(dc.GetSafeHdc(), clip.Get()));
        pGrid->m_bFail = TRUE;
        // The exception escapes PaintGrid; the checks after it hold only if the grid undoes its
        // own font selection and clipping on the way out.
        EXPECT_THROW(pGrid->PaintGrid(&dc), std::runtime_error);
        pGrid->m_bFail = FALSE;
        // No clip region of the pass and the caller's own font still selected.
        EXPECT_EQ(0, ::GetClipRgn(dc.GetSafeHdc(), clip.Get()));
        EXPECT_EQ(hFontBefore, ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));
    }
    // The grid paints again afterwards.
    CGXStyle red;
    red.SetInterior(RGB(255, 0, 0));
    pGrid->SetStyleRange(CGXRange(2, 2, 2, 2), red);
    w.Capture();
    // After both failed passes an ordinary repaint still colours the cell.
    EXPECT_TRUE(w.AllPixels(Inside(pGrid->GetCellWindowRect(2, 2)), RGB(255, 0, 0)));
}
