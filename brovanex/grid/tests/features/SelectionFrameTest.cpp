// The spreadsheet-like selection frame on a grid window: drawn around the last selected
// range when the grid paints (its fill handle at the corner the range's kind asks for),
// split at frozen rows without a top edge in the lower pane, erased by drawing it again,
// and locked without drawing.
#include "GridFixture.h"
#include "features/GXGridExcelLikeFrameImp.h"
#include <gtest/gtest.h>

#include <algorithm>

namespace {
// A 60-row, 8-column grid in a 640 by 480 window, with the selection frame switched on for every
// test.
class SelectionFrame : public CGridFixture<>
{
protected:
    SelectionFrame() : CGridFixture<>(60, 8, 640, 480)
    {
        grid().GetParam()->m_bSelectionFrame = TRUE;
    }
    // Replaces the selection with one range and paints at once (Invalidate then UpdateWindow), so
    // the frame's state is up to date when the checks run.
    void Select(const CGXRange& range)
    {
        CGXRangeList& sel = grid().GetParam()->m_selRects;
        sel.DeleteAreas();
        sel.AddRange(range);
        grid().Invalidate();
        grid().UpdateWindow();
    }
    // Matches a frame piece exactly; a rectangle off by one pixel is not found.
    BOOL HasPiece(const CRect& rc)
    {
        const std::vector<CRect>& pieces = grid().m_selFrameRects;
        return std::find(pieces.begin(), pieces.end(), rc) != pieces.end();
    }
};
} // namespace

TEST_F(SelectionFrame, TheHandleSitsWhereTheRangesKindPutsIt)
{
    ASSERT_NE(grid().ExcelLikeFrameImp(), nullptr);
    struct Case
    {
        const char* pszWhat;
        CGXRange range;
        int nHandle;
    };
    CGXRange rows, cols;
    rows.SetRows(5, 6);
    cols.SetCols(3, 4);
    const Case cases[] = {{"a cell block", CGXRange(2, 2, 4, 3), 0},
                          {"whole columns", cols, 7},
                          {"whole rows", rows, 2}};
    for (const Case& c : cases) {
        Select(c.range);
        // The frame is drawn around the range just selected once the grid has painted.
        ASSERT_TRUE(grid().m_bSelFrameVisible) << c.pszWhat;
        EXPECT_EQ(grid().m_nSelFrameHandle, c.nHandle) << c.pszWhat;
        const CGXRange& f = grid().m_rgSelFrame;
        // Uses the framed range rather than the selected one, because whole columns or rows are
        // framed from row 1 or column 1.
        const CRect rc = grid().GetRangeWindowRect(f.top, f.left, f.bottom, f.right);
        switch (c.nHandle) {
        case 0:
            // A block's handle is the 1 by 1 piece 2 pixels beyond its bottom-right corner; whole
            // columns put it beside the top-right corner and whole rows below the bottom-left
            // corner.
            EXPECT_TRUE(HasPiece(CRect(rc.right + 2, rc.bottom + 2, rc.right + 3, rc.bottom + 3)))
                << c.pszWhat;
            break;
        case 7:
            EXPECT_EQ(f.top, 1u) << "whole columns are framed from the first row";
            EXPECT_TRUE(HasPiece(CRect(rc.right + 2, rc.top + 1, rc.right + 3, rc.top + 2)))
                << c.pszWhat;
            break;
        default:
            EXPECT_EQ(f.left, 1u);
            EXPECT_TRUE(HasPiece(CRect(rc.left + 1, rc.bottom + 2, rc.left + 2, rc.bottom + 3)))
                << c.pszWhat;
            break;
        }
    }
}

TEST_F(SelectionFrame, ItIsDrawnOverThePaintedCellsAndErasedByDrawingItAgain)
{
    // The first capture records the pixel colours before anything is selected.
    m_w.Capture();
    const CRect rc = grid().GetRangeWindowRect(2, 2, 4, 3);
    // ptEdge lies one pixel right of the range, on the frame's right edge; ptAway is 20 pixels
    // out, beyond the frame.
    const CPoint ptEdge(rc.right + 1, (rc.top + rc.bottom) / 2);
    const CPoint ptAway(rc.right + 20, (rc.top + rc.bottom) / 2);
    const COLORREF crBefore = m_w.Pixel(ptEdge.x, ptEdge.y);

    // Added without Select, so the frame appears only when the next capture paints the grid.
    grid().GetParam()->m_selRects.AddRange(CGXRange(2, 2, 4, 3));
    m_w.Capture();
    EXPECT_NE(m_w.Pixel(ptEdge.x, ptEdge.y), crBefore) << "the right edge is inverted";
    EXPECT_EQ(m_w.Pixel(ptAway.x, ptAway.y), crBefore);

    grid().ToggleSelectionFrame(FALSE);
    EXPECT_FALSE(grid().m_bSelFrameVisible);
    EXPECT_TRUE(grid().m_selFrameRects.empty());
    CClientDC dc(&grid());
    // Read straight from the window without repainting. The mask keeps just the colour bits for
    // the comparison.
    EXPECT_EQ(dc.GetPixel(ptEdge.x, ptEdge.y) & 0xFFFFFF, crBefore) << "drawn again: gone";

    // Switched off, the grid paints no frame.
    grid().GetParam()->m_bSelectionFrame = FALSE;
    m_w.Capture();
    EXPECT_EQ(m_w.Pixel(ptEdge.x, ptEdge.y), crBefore);
    EXPECT_FALSE(grid().m_bSelFrameVisible);
}

TEST_F(SelectionFrame, ABlockAcrossFrozenRowsHasNoTopEdgeInTheLowerPane)
{
    // Three frozen rows, with row 10 at the top of the scrolling pane, so the block from row 2 to
    // row 12 is split across both panes.
    ASSERT_TRUE(grid().SetFrozenRows(3, 0));
    grid().SetTopRow(10);
    Select(CGXRange(2, 2, 12, 3));
    ASSERT_TRUE(grid().m_bSelFrameVisible);
    const CRect rcUpper = grid().GetRangeWindowRect(2, 2, 3, 3);
    const CRect rcLower = grid().GetRangeWindowRect(10, 2, 12, 3);
    ASSERT_LE(rcUpper.bottom, rcLower.top);
    int nTopEdges = 0, nLowerPieces = 0;
    for (const CRect& piece : grid().m_selFrameRects) {
        // A top edge is one pixel high and 3 wider than the range: from left - 1 to right + 2, as
        // the piece checked below shows.
        if (piece.Height() == 1 && piece.Width() == rcUpper.Width() + 3)
            ++nTopEdges;
        if (piece.top >= rcLower.top)
            ++nLowerPieces;
        // In the lower pane the block goes on from the frozen rows, so it gets no edge just above
        // rcLower.
        EXPECT_FALSE(piece.top == rcLower.top - 1 && piece.Height() == 1)
            << "no top edge over the lower pane";
    }
    EXPECT_EQ(nTopEdges, 1) << "one top edge, in the frozen pane";
    EXPECT_GT(nLowerPieces, 0) << "the block goes on in the scrolling pane";
    EXPECT_TRUE(HasPiece(CRect(rcUpper.left - 1, rcUpper.top - 1, rcUpper.right + 2, rcUpper.top)));
}

TEST_F(SelectionFrame, LockingTwiceAnswersTrueAndDrawsNothing)
{
    Select(CGXRange(2, 2, 3, 3));
    ASSERT_TRUE(grid().m_bSelFrameVisible);
    // Each lock call answers whether the frame was already locked: FALSE the first time, TRUE
    // after that.
    EXPECT_FALSE(grid().LockSelectionFrame(TRUE, FALSE));
    EXPECT_FALSE(grid().m_bSelFrameVisible) << "locking erases it";
    EXPECT_TRUE(grid().LockSelectionFrame(TRUE, FALSE));
    Select(CGXRange(5, 2, 6, 3));
    EXPECT_FALSE(grid().m_bSelFrameVisible) << "a locked frame is not drawn";
    EXPECT_TRUE(grid().LockSelectionFrame(FALSE, FALSE));
    EXPECT_TRUE(grid().m_bSelFrameVisible) << "unlocked, it follows the selection";
    EXPECT_EQ(grid().m_rgSelFrame.top, 5u);
    {
        // Locks the frame for the scope: it is erased here and drawn again when the lock is
        // destroyed.
        CGXSelectionFrameLock lock(&grid());
        EXPECT_FALSE(grid().m_bSelFrameVisible);
    }
    EXPECT_TRUE(grid().m_bSelFrameVisible);
}
