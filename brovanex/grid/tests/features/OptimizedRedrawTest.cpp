// The redraw after rows change: what the window still has to paint is only the strip that
// changed; the rest was scrolled into place.
#include "GridFixture.h"
#include "features/GXFeatureSwitches.h"
#include "fw/splitter.h"
#include "core/GXGridCoreControls.h"
#include <cstdio>
#include <vector>
#include <string>
#include <gtest/gtest.h>

namespace {
std::string Str(const CRect& r)
{
    char sz[64];
    snprintf(sz, sizeof sz, "(%ld,%ld)-(%ld,%ld)", (long)r.left, (long)r.top, (long)r.right,
             (long)r.bottom);
    return sz;
}

class OptimizedRedraw : public CGridFixture<>
{
protected:
    OptimizedRedraw() : CGridFixture<>(60, 6)
    {
        GXImplementOptimizedUpdate(&grid());
        grid().SetRowHeight(0, 60, 20);
        grid().SetColWidth(0, 6, 50);
        grid().GetParam()->m_bNumberedRowHeaders = FALSE;
        Settle();
    }
    void Settle()
    {
        GXTestPump();
        grid().UpdateWindow();
    }
    CRect Pending()
    {
        CRect rect;
        if (!grid().GetUpdateRect(&rect, FALSE))
            rect.SetRectEmpty();
        return rect;
    }
};
} // namespace

TEST_F(OptimizedRedraw, ResizedRowInvalidatesOnlyItsOwnStrip)
{
    const CRect grid5 = grid().GetCellWindowRect(5, 1);
    const CRect rectGrid = grid().GetGridRect();
    ASSERT_TRUE(grid().SetRowHeight(5, 5, 40, nullptr, GX_SMART));
    EXPECT_EQ(Str(CRect(rectGrid.left, grid5.top, rectGrid.right, grid5.top + 40)), Str(Pending()));
    Settle();
    // Shrinking leaves the strip that scrolls in at the bottom to paint as well.
    ASSERT_TRUE(grid().SetRowHeight(5, 5, 10, nullptr, GX_SMART));
    const CRect pending = Pending();
    EXPECT_EQ(grid5.top, pending.top);
    EXPECT_EQ(rectGrid.bottom, pending.bottom);
    Settle();
    // A plain invalidation repaints everything as before.
    ASSERT_TRUE(grid().SetRowHeight(5, 5, 20, nullptr, GX_INVALIDATE));
    EXPECT_LE(Pending().top, rectGrid.top);
}

TEST_F(OptimizedRedraw, InsertedRowsScrollTheRowsBelowOrKeepTheRowsInView)
{
    const CRect rectGrid = grid().GetGridRect();
    const CRect row8 = grid().GetCellWindowRect(8, 1);
    ASSERT_TRUE(grid().InsertRows(8, 1, nullptr, nullptr, nullptr, 0, GX_SMART));
    EXPECT_EQ(
        Str(CRect(rectGrid.left, row8.top, rectGrid.right, row8.top + grid().GetRowHeight(8))),
        Str(Pending()));
    Settle();
    // Above the rows in view: the same rows stay in view and nothing is painted.
    grid().SetTopRow(20);
    Settle();
    ASSERT_TRUE(grid().InsertRows(3, 2, nullptr, nullptr, nullptr, 0, GX_SMART));
    EXPECT_EQ(22u, grid().GetTopRow());
    EXPECT_TRUE(Pending().IsRectEmpty());
    // Removing them again scrolls back the same way.
    Settle();
    ASSERT_TRUE(grid().RemoveRows(3, 4, GX_SMART));
    EXPECT_EQ(20u, grid().GetTopRow());
}

namespace {
// A grid that records the area of each paint.
class CPaintRecordingGrid : public CGXGridWnd
{
public:
    std::vector<CRect> m_paints;
    void PaintGrid(CDC* pDC) override
    {
        CRect rect;
        pDC->GetClipBox(&rect);
        m_paints.push_back(rect);
        CGXGridWnd::PaintGrid(pDC);
    }
};

class OptimizedRemoval : public CGridFixture<CPaintRecordingGrid>
{
protected:
    OptimizedRemoval() : CGridFixture<CPaintRecordingGrid>(60, 6)
    {
        GXImplementOptimizedUpdate(&grid());
        grid().SetRowHeight(0, 60, 20);
        grid().SetColWidth(0, 6, 50);
        grid().GetParam()->m_bNumberedRowHeaders = FALSE;
        Settle();
    }
    CPaintRecordingGrid& Recorder() { return static_cast<CPaintRecordingGrid&>(grid()); }
    void Settle()
    {
        GXTestPump();
        grid().UpdateWindow();
        Recorder().m_paints.clear();
    }
    // What was painted while the change ran and what it left to paint, as one rectangle.
    CRect Touched()
    {
        CRect rect;
        if (!grid().GetUpdateRect(&rect, FALSE))
            rect.SetRectEmpty();
        for (const CRect& paint : Recorder().m_paints)
            rect.UnionRect(rect, paint);
        return rect;
    }
};
} // namespace

// A removal scrolls what stays and paints only what scrolls in at the bottom, unless the
// caller asks for a plain invalidation (alone or with the other flags), which repaints
// from the change down.
TEST_F(OptimizedRemoval, PaintsOnlyWhatTheRemovalUncovers)
{
    const CRect rectGrid = grid().GetGridRect();
    const int nRow = grid().GetRowHeight(1);
    const int nBottomRowTop = rectGrid.top + (rectGrid.Height() / nRow) * nRow;
    const struct
    {
        ROWCOL nTop, nFrom, nTo;
        UINT nFlags;
        ROWCOL nTopAfter;
        int nTouchedTop; // the first y painted or left to paint
    } cases[] = {
        {1, 8, 8, GX_SMART, 1, nBottomRowTop - nRow},
        {1, 8, 9, GX_SMART | GX_UPDATENOW, 1, nBottomRowTop - 2 * nRow},
        {1, 8, 8, GX_SMART | GX_INVALIDATE, 1, rectGrid.top + 8 * nRow},
        {1, 8, 8, GX_UPDATENOW | GX_INVALIDATE, 1, rectGrid.top + 8 * nRow},
        // Begun above the top row: that row's successors come to the top, and only the
        // removed rows that were in view scroll.
        {20, 18, 22, GX_SMART, 18, nBottomRowTop - 3 * nRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.nFrom << "-" << c.nTo << " flags "
                                        << c.nFlags << " top " << c.nTop);
        grid().SetTopRow(c.nTop);
        Settle();
        ASSERT_TRUE(grid().RemoveRows(c.nFrom, c.nTo, c.nFlags));
        EXPECT_EQ(c.nTopAfter, grid().GetTopRow());
        const CRect touched = Touched();
        EXPECT_EQ(c.nTouchedTop, touched.top) << Str(touched);
        EXPECT_EQ(rectGrid.bottom, touched.bottom) << Str(touched);
        Settle();
        const std::vector<int> anHeights(c.nTo - c.nFrom + 1, nRow);
        ASSERT_TRUE(grid().InsertRows(c.nFrom, c.nTo - c.nFrom + 1, anHeights.data(), nullptr,
                                      nullptr, 0, GX_INVALIDATE));
    }
}

TEST_F(OptimizedRemoval, AResizeWithAPlainInvalidationRepaintsFromTheChangeDown)
{
    const CRect rectGrid = grid().GetGridRect();
    const CRect row5 = grid().GetCellWindowRect(5, 1);
    for (UINT nFlags : {GX_SMART | GX_INVALIDATE, GX_UPDATENOW | GX_SMART | GX_INVALIDATE}) {
        SCOPED_TRACE(nFlags);
        Settle();
        ASSERT_TRUE(grid().SetRowHeight(5, 5, grid().GetRowHeight(5) + 20, nullptr, nFlags));
        const CRect touched = Touched();
        EXPECT_EQ(Str(CRect(rectGrid.left, row5.top, rectGrid.right, rectGrid.bottom)),
                  Str(touched));
    }
}

// The edited cell's window follows its row's new height.
TEST_F(OptimizedRemoval, TheEditedCellsWindowTakesItsRowsNewHeight)
{
    ASSERT_TRUE(grid().SetCurrentCell(5, 2));
    CGXControl* pControl = grid().GetCurrentCellControl();
    ASSERT_NE(nullptr, pControl);
    pControl->SetActive(TRUE);
    grid().Invalidate();
    Settle();
    CWnd* pEdit = GXControlWindow(pControl);
    ASSERT_NE(nullptr, pEdit);
    ASSERT_TRUE(pEdit->IsWindowVisible());
    CRect before;
    pEdit->GetWindowRect(&before);
    ASSERT_LT(before.Height(), 30);
    ASSERT_TRUE(grid().SetRowHeight(5, 5, 60, nullptr, GX_SMART | GX_UPDATENOW));
    Settle();
    CRect after;
    pEdit->GetWindowRect(&after);
    EXPECT_TRUE(pEdit->IsWindowVisible());
    EXPECT_GE(after.Height(), 50);
    EXPECT_TRUE(grid().IsActiveCurrentCell());
    pControl->SetActive(FALSE);
}

namespace {
// A grid window with its own scroll bars, all of whose rows fit at first.
class CScrollBarGrid
{
public:
    CGXTestLibraryStarted m_started; // before the grid is made
    CGXGridWnd m_grid;

    CScrollBarGrid()
    {
        GXTestEnsureGridClasses();
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "bar test", WS_POPUP | WS_VISIBLE, 0, 0, 420,
                          320, nullptr, nullptr);
        m_grid.Create(WS_VISIBLE | WS_CHILD | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 400, 300),
                      &m_parent, 100);
        m_grid.Initialize();
        m_grid.SetRowCount(3);
        m_grid.SetColCount(3);
        GXImplementOptimizedUpdate(&m_grid);
        GXTestPump();
    }
    ~CScrollBarGrid()
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }

private:
    CWnd m_parent;
};
} // namespace

// A row or column grown past the window brings its scroll bar at once, as sizing with the
// mouse does.
TEST(OptimizedResize, ARowOrColumnGrownPastTheWindowBringsItsScrollBar)
{
    CScrollBarGrid w;
    CGXGridWnd& grid = w.m_grid;
    ASSERT_FALSE(grid.GetStyle() & WS_VSCROLL);
    ASSERT_FALSE(grid.GetStyle() & WS_HSCROLL);
    ASSERT_TRUE(grid.SetRowHeight(2, 2, 600, nullptr, GX_UPDATENOW | GX_SMART));
    EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL);
    ASSERT_TRUE(grid.SetColWidth(2, 2, 800, nullptr, GX_UPDATENOW | GX_SMART));
    EXPECT_TRUE(grid.GetStyle() & WS_HSCROLL);
}

// A pane of a splitter outside its first pane row hides the column headers: a change of
// their height there alone draws nothing; the first pane row redraws as before.
TEST(OptimizedResize, AHeaderRowHiddenInASplitterPaneDrawsNothingWhenItsHeightChanges)
{
    GXTestEnsureGridClasses();
    for (int nPaneRow : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "pane row " << nPaneRow);
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "splitter redraw",
                                    WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr));
        CSplitterWnd splitter;
        ASSERT_TRUE(splitter.CreateStatic(&parent, 2, 1));
        splitter.MoveWindow(0, 0, 680, 480);
        CPaintRecordingGrid grid;
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &splitter,
                                splitter.IdFromRowCol(nPaneRow, 0)));
        grid.Initialize();
        GXImplementHideCells(&grid);
        GXImplementOptimizedUpdate(&grid);
        grid.SetRowCount(30);
        grid.SetColCount(5);
        GXTestPump();
        grid.UpdateWindow();
        grid.m_paints.clear();
        ASSERT_TRUE(grid.SetRowHeight(0, 0, 40, nullptr, GX_SMART | GX_UPDATENOW));
        EXPECT_EQ(nPaneRow == 0, !grid.m_paints.empty());
        grid.DestroyWindow();
        splitter.DestroyWindow();
        parent.DestroyWindow();
    }
}

// Removing a column scrolls the columns after it, whose header letters then name the wrong
// columns: the headers from the removed column on are painted again while the headers show
// letters, and only what scrolls in is painted when they do not.
TEST_F(OptimizedRemoval, AColumnRemovedRepaintsTheLettersOfTheHeadersAfterIt)
{
    ASSERT_TRUE(grid().SetColCount(60));
    grid().SetColWidth(1, 60, 50);
    for (BOOL bNoLetters : {FALSE, TRUE}) {
        SCOPED_TRACE(bNoLetters ? "no letters" : "letters");
        grid().GetParam()->m_bNumberedColHeaders = bNoLetters;
        Settle();
        const CRect header3 = grid().GetCellWindowRect(0, 3);
        ASSERT_TRUE(grid().RemoveCols(3, 3, GX_SMART));
        const CRect touched = Touched();
        if (bNoLetters)
            EXPECT_GT(touched.left, header3.right) << Str(touched);
        else
            EXPECT_EQ(header3.left, touched.left) << Str(touched);
        Settle();
        ASSERT_TRUE(grid().InsertCols(3, 1, nullptr, nullptr, nullptr, 0, GX_INVALIDATE));
    }
}
