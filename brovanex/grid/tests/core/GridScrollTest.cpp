// Scrolling a grid window through its scroll bars with real WM_VSCROLL and WM_HSCROLL
// messages: grids larger than a bar's 16-bit range, the thumb-to-row and row-to-thumb
// mappings with a scroll factor above 1 and frozen rows, page steps, the bottom and right
// ends, and bringing cells into view.
#include "GridTestClock.h"
#include "GridTestWindow.h"
#include "fw/dc.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// A grid window with its own scroll bars.
class CScrollingGrid
{
public:
    CScrollingGrid(ROWCOL nRows, ROWCOL nCols, int cx = 400, int cy = 300)
    {
        GXTestEnsureGridClasses();
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "scroll test", WS_POPUP | WS_VISIBLE, 0, 0,
                          cx + 20, cy + 20, nullptr, nullptr);
        m_grid.Create(WS_VISIBLE | WS_CHILD | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, cx, cy),
                      &m_parent, 100);
        m_grid.Initialize();
        m_grid.SetRowCount(nRows);
        m_grid.SetColCount(nCols);
        GXTestPump();
    }
    ~CScrollingGrid()
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void VScroll(UINT nCode, UINT nPos = 0)
    {
        m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, nPos), 0);
    }
    void HScroll(UINT nCode, UINT nPos = 0)
    {
        m_grid.SendMessage(WM_HSCROLL, MAKEWPARAM(nCode, nPos), 0);
    }
    CGXGridWnd& Grid() { return m_grid; }

private:
    CWnd m_parent;
    CGXGridWnd m_grid;
};

TEST(GridScroll, AHundredThousandRowsFitTheBarWithAFactorOfFour)
{
    CScrollingGrid g(100000, 5);
    CGXGridWnd& grid = g.Grid();
    EXPECT_EQ(grid.m_nVScrollFactor, 4);
    int nMin = -1, nMax = -1;
    grid.GetScrollRange(SB_VERT, &nMin, &nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 25000);
    grid.SetScrollUnitPos(SB_VERT, 3); // below the factor
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 0);
    grid.SetScrollUnitPos(SB_VERT, 4000);
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 1000);

    // The thumb at the end of the bar shows the last row.
    g.VScroll(SB_THUMBPOSITION, 25000);
    EXPECT_EQ(grid.GetLastVisibleRow(), 100000u);
    EXPECT_GT(grid.GetTopRow(), 99000u);
    // And back at the start, the first row.
    g.VScroll(SB_THUMBPOSITION, 0);
    EXPECT_EQ(grid.GetTopRow(), 1u);
    g.VScroll(SB_BOTTOM);
    EXPECT_EQ(grid.GetLastVisibleRow(), 100000u);
    g.VScroll(SB_TOP);
    EXPECT_EQ(grid.GetTopRow(), 1u);
}

TEST(GridScroll, ThumbAndRowMappingsAgreeWithFrozenRowsAndAFactorAboveOne)
{
    for (ROWCOL nFrozen : {0u, 3u, 6u}) {
        CScrollingGrid g(100000, 5);
        CGXGridWnd& grid = g.Grid();
        grid.SetFrozenRows(nFrozen);
        grid.RefreshScrollBars();
        ASSERT_EQ(grid.m_nVScrollFactor, 4);
        int nMin = 0, nMax = 0;
        grid.GetScrollRange(SB_VERT, &nMin, &nMax);
        const ROWCOL nLastTop = grid.GetRowCount() - (grid.GetLastVisibleRow() - grid.GetTopRow());
        for (int nThumb : {nMin, nMin + 1, 7, 1234, nMax - 1, nMax}) {
            if (nThumb < nMin)
                continue;
            g.VScroll(SB_THUMBPOSITION, (UINT)nThumb);
            const ROWCOL nTop = grid.GetTopRow();
            EXPECT_GT(nTop, nFrozen) << nFrozen << " " << nThumb;
            // The row the thumb chose puts the thumb back where it was dropped (rows past
            // the last useful top row stop there).
            if ((ROWCOL)nThumb * 4 <= nLastTop - 4) {
                EXPECT_EQ(grid.GetScrollPos(SB_VERT), nThumb) << nFrozen << " " << nThumb;
            }
            // Dropping the thumb where it is does not move the grid.
            g.VScroll(SB_THUMBPOSITION, (UINT)grid.GetScrollPos(SB_VERT));
            EXPECT_EQ(grid.GetTopRow(), nTop) << nFrozen << " " << nThumb;
        }
    }
}

TEST(GridScroll, PageDownMovesTheLastVisibleRowToTheTopAndPageUpGoesBack)
{
    CScrollingGrid g(1000, 5);
    CGXGridWnd& grid = g.Grid();
    grid.SetFrozenRows(2);
    const ROWCOL nLast = grid.GetLastVisibleRow();
    g.VScroll(SB_PAGEDOWN);
    EXPECT_EQ(grid.GetTopRow(), nLast);
    // Page up shows the rows above it, the old top row as the last fully visible one.
    g.VScroll(SB_PAGEUP);
    const CRect rectGrid = grid.GetGridRect();
    const CRect rectOld = grid.CalcRectFromRowCol(nLast, 1);
    EXPECT_LT(grid.GetTopRow(), nLast);
    EXPECT_LE(rectOld.bottom, rectGrid.bottom);
    EXPECT_GT(rectOld.bottom + grid.GetRowPixelHeight(nLast + 1), rectGrid.bottom);
    const ROWCOL nTop = grid.GetTopRow();
    g.VScroll(SB_LINEDOWN);
    EXPECT_EQ(grid.GetTopRow(), nTop + 1);
    for (ROWCOL i = 0; i < nTop + 3; ++i)
        g.VScroll(SB_LINEUP); // not into the frozen rows
    EXPECT_EQ(grid.GetTopRow(), 3u);

    // One row taller than the window still pages by one row.
    grid.SetRowHeight(3, 3, 2000);
    g.VScroll(SB_PAGEDOWN);
    EXPECT_EQ(grid.GetTopRow(), 4u);
    // Rows of height 0 are passed over, not counted.
    grid.SetRowHeight(5, 6, 0);
    g.VScroll(SB_LINEDOWN);
    EXPECT_EQ(grid.GetTopRow(), 7u);
    g.VScroll(SB_LINEUP);
    EXPECT_EQ(grid.GetTopRow(), 4u);
}

TEST(GridScroll, TheRightEndOfTheHorizontalBarShowsTheLastColumn)
{
    CScrollingGrid g(10, 60);
    CGXGridWnd& grid = g.Grid();
    g.HScroll(SB_RIGHT);
    EXPECT_EQ(grid.GetLastVisibleCol(), 60u); // the last useful left column
    grid.SetScrollBarPolicy(SB_HORZ, GX_SBMODE_ALWAYS);
    g.HScroll(SB_RIGHT);
    EXPECT_EQ(grid.GetLeftCol(), 60u);
    g.HScroll(SB_LEFT);
    EXPECT_EQ(grid.GetLeftCol(), 1u);
    g.HScroll(SB_PAGERIGHT);
    EXPECT_GT(grid.GetLeftCol(), 1u);
}

TEST(GridScroll, AChangedBarModeTakesEffectAtOnce)
{
    CScrollingGrid w(200, 5);
    CGXGridWnd& grid = w.Grid();
    ASSERT_TRUE(grid.GetStyle() & WS_VSCROLL);
    // No bar: hidden now.
    grid.SetScrollBarPolicy(SB_VERT, GX_SBMODE_NONE);
    EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL);
    // Automatic again: shown, as the rows need it.
    grid.SetScrollBarPolicy(SB_VERT, GX_SBMODE_LASTUSEFUL | GX_SBMODE_AUTO);
    EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL);
    // Asked to wait: nothing changes until the bars are refreshed.
    grid.SetScrollBarPolicy(SB_VERT, GX_SBMODE_NONE, FALSE);
    EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL);
}

TEST(GridScroll, RefreshingTheBarsTakesNoRedrawFirstAndOnlyIfTheCountsChangedSecond)
{
    CScrollingGrid w(200, 5);
    CGXGridWnd& grid = w.Grid();
    ASSERT_TRUE(grid.GetStyle() & WS_VSCROLL);
    grid.SetScrollBarPolicy(SB_VERT, GX_SBMODE_NONE, FALSE);
    // Without redrawing, the bars still follow the mode (the counts are as they were).
    grid.RefreshScrollBars(TRUE);
    EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL);
    // Only when the counts changed: they did not, so the bar stays hidden.
    grid.SetScrollBarPolicy(SB_VERT, GX_SBMODE_LASTUSEFUL | GX_SBMODE_AUTO, FALSE);
    grid.RefreshScrollBars(FALSE, TRUE);
    EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL);
    grid.RefreshScrollBars(FALSE, FALSE);
    EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL);
}

TEST(GridScroll, ACellBelowTheWindowBecomesTheLastFullyVisibleRow)
{
    CScrollingGrid g(500, 5);
    CGXGridWnd& grid = g.Grid();
    ASSERT_TRUE(grid.BringCellIntoView(100, 1));
    const CRect rectGrid = grid.GetGridRect();
    const CRect rectCell = grid.CalcRectFromRowCol(100, 1);
    EXPECT_LE(rectCell.bottom, rectGrid.bottom);
    EXPECT_GT(rectCell.bottom + grid.GetRowPixelHeight(101), rectGrid.bottom);
    EXPECT_LT(grid.GetTopRow(), 100u);
    // Above the top row it becomes the top row; a visible cell needs nothing.
    EXPECT_TRUE(grid.BringCellIntoView(20, 1));
    EXPECT_EQ(grid.GetTopRow(), 20u);
    EXPECT_FALSE(grid.BringCellIntoView(21, 1));
}

TEST(GridScroll, VetoedTopRowChangesDoNotScroll)
{
    struct CVetoGrid : CGXGridWnd
    {
        BOOL MayChangeTopRow(ROWCOL) override { return FALSE; }
    };
    GXTestEnsureGridClasses();
    CGridTestWindow w(100, 5, 300, 200, new CVetoGrid);
    w.Grid().SetScrollBarPolicy(SB_VERT, GX_SBMODE_ALWAYS);
    w.Grid().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(w.Grid().GetTopRow(), 1u);
}
// The pixels of the window's vertical scroll bar as they are on the window now.
std::vector<COLORREF> VerticalBarPixels(CWnd& wnd)
{
    SCROLLBARINFO info = {sizeof(SCROLLBARINFO)};
    EXPECT_TRUE(::GetScrollBarInfo(wnd.GetSafeHwnd(), OBJID_VSCROLL, &info));
    CRect rectWindow;
    wnd.GetWindowRect(&rectWindow);
    CRect rect(info.rcScrollBar);
    rect.OffsetRect(-rectWindow.left, -rectWindow.top);
    CWindowDC dc(&wnd);
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    return pixels;
}

// The bar as the system draws it when the whole frame is drawn again.
std::vector<COLORREF> FreshlyDrawnVerticalBar(CWnd& wnd)
{
    wnd.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    return VerticalBarPixels(wnd);
}

TEST(GridScroll, AMovingThumbIsDrawnAtOnceThenAtMostOncePerIntervalAndEndsWhereTheRowsAre)
{
    CGridTestClock clock(100000);
    CScrollingGrid g(100000, 5);
    CGXGridWnd& grid = g.Grid();
    const std::vector<COLORREF> atTop = FreshlyDrawnVerticalBar(grid);

    // The first move after a quiet interval is drawn at once.
    clock.Advance(GX_SCROLLBAR_DRAW_INTERVAL);
    g.VScroll(SB_THUMBPOSITION, 5000);
    const std::vector<COLORREF> first = VerticalBarPixels(grid);
    EXPECT_NE(first, atTop);
    EXPECT_EQ(first, FreshlyDrawnVerticalBar(grid));
    EXPECT_EQ(grid.m_hScrollBarTimerWnd, nullptr);

    // Moves within the interval leave the drawn bar as it is until the timer comes, but the
    // position is the new one at once.
    struct Step
    {
        DWORD dwAfter; // ms after the bar was last drawn
        UINT nThumb;
    };
    const DWORD dwDrawn = grid.m_dwScrollBarDrawn[0];
    for (const Step& step : {Step {10, 10000}, Step {GX_SCROLLBAR_DRAW_INTERVAL - 1, 15000}}) {
        clock.AdvanceTo(dwDrawn + step.dwAfter);
        g.VScroll(SB_THUMBPOSITION, step.nThumb);
        EXPECT_EQ(grid.GetScrollPos(SB_VERT), (int)step.nThumb);
        EXPECT_EQ(VerticalBarPixels(grid), first) << step.nThumb;
        EXPECT_EQ(grid.m_hScrollBarTimerWnd, grid.GetSafeHwnd()) << step.nThumb;
    }
    // The timer's tick draws the bar where the thumb now is.
    clock.AdvanceTo(dwDrawn + GX_SCROLLBAR_DRAW_INTERVAL);
    grid.DrawPendingScrollBars();
    EXPECT_EQ(grid.m_hScrollBarTimerWnd, nullptr);
    const std::vector<COLORREF> last = VerticalBarPixels(grid);
    EXPECT_NE(last, first);
    EXPECT_EQ(last, FreshlyDrawnVerticalBar(grid));

    // A move that leaves the thumb on its pixels draws nothing and waits for nothing.
    clock.Advance(1);
    g.VScroll(SB_THUMBPOSITION, 15001);
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 15001);
    EXPECT_EQ(grid.m_hScrollBarTimerWnd, nullptr);
    EXPECT_EQ(VerticalBarPixels(grid), last);

    // Once the interval has passed, a move is drawn at once again.
    clock.Advance(GX_SCROLLBAR_DRAW_INTERVAL);
    g.VScroll(SB_THUMBPOSITION, 20000);
    EXPECT_EQ(grid.m_hScrollBarTimerWnd, nullptr);
    const std::vector<COLORREF> again = VerticalBarPixels(grid);
    EXPECT_NE(again, last);
    EXPECT_EQ(again, FreshlyDrawnVerticalBar(grid));
}

TEST(GridScroll, ThePendingThumbIsDrawnByTheTimerAsMessagesArePumped)
{
    CGridTestClock clock;
    CScrollingGrid g(100000, 5);
    CGXGridWnd& grid = g.Grid();
    clock.Advance(GX_SCROLLBAR_DRAW_INTERVAL); // the first move is drawn at once
    g.VScroll(SB_THUMBPOSITION, 5000);
    ASSERT_EQ(grid.m_dwScrollBarDrawn[0], clock.Now());
    const std::vector<COLORREF> first = VerticalBarPixels(grid);
    g.VScroll(SB_THUMBPOSITION, 12000);
    ASSERT_EQ(grid.m_hScrollBarTimerWnd, grid.GetSafeHwnd());
    EXPECT_EQ(VerticalBarPixels(grid), first);
    ASSERT_TRUE(GXTestPumpUntil([&] { return grid.m_hScrollBarTimerWnd == nullptr; }));
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 12000);
    EXPECT_EQ(VerticalBarPixels(grid), FreshlyDrawnVerticalBar(grid));
    EXPECT_NE(VerticalBarPixels(grid), first);
}
} // namespace
