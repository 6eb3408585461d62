// Moving rows and columns: the block lands where asked with its cells, sizes, selection and
// current cell; bad bounds change nothing; undo moves the block back.
#include "GridTestWindow.h"
#include "features/GXCommandFactory.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridMoveRowsColsImp.h"
#include <gtest/gtest.h>

namespace {
// Column 1 of row r holds "r"; row r has height 10 + r.
void FillRows(CGXGridCore& grid, ROWCOL nRows)
{
    // Fixed base units make a height set here read back as the same pixel count, so row r measures
    // 10 + r pixels (row 2 is 12) in the height checks.
    grid.SetBaseUnits(10, 10);
    for (ROWCOL r = 1; r <= nRows; ++r) {
        CString s;
        s.Format("%lu", r);
        grid.SetValueRange(CGXRange(r, 1, r, 1), s);
        // Each row gets a different height, so a height read after a move tells which original row
        // now sits at that position.
        grid.SetRowHeight(r, r, (int)(10 + r));
    }
}

// Joins the stored text of column 1 over all rows with commas and no trailing comma, so 3
// untouched rows give "1,2,3"; it reads stored values, not what is drawn.
CString Order(CGXGridCore& grid)
{
    CString s;
    for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
        s += grid.GetStoredCellValueText(r, 1) + (r < grid.GetRowCount() ? "," : "");
    return s;
}
} // namespace

TEST(GridMoveRows, TheBlockLandsAtTheDestinationAndUndoMovesItBack)
{
    CGridTestWindow w(7, 2);
    CGXGridWnd& grid = w.Grid();
    GXImplementMoveRowsCols(&grid);
    FillRows(grid, 7);
    // Undo is switched on only after filling, so that the single undo entry checked below is the
    // move alone.
    GXImplementUndoRedo(&grid);

    // The destination is where the block's first row lands: rows 1,4,5,6,7 remain and rows 2-3 are
    // placed to start at row 5, giving 1,4,5,6,2,3,7.
    ASSERT_TRUE(grid.MoveRows(2, 3, 5));
    EXPECT_STREQ("1,4,5,6,2,3,7", Order(grid));
    // Heights travel with their rows.
    EXPECT_EQ(12, grid.GetRowPixelHeight(5));
    // Row 6 now holds original row 3 (height 13), and row 2 holds original row 4 (height 14),
    // which moved up past the block.
    EXPECT_EQ(13, grid.GetRowPixelHeight(6));
    EXPECT_EQ(14, grid.GetRowPixelHeight(2));

    // The undo step is one command moving rows 5 and 6 back to 2.
    CGXGridParam& param = *grid.GetParam();
    ASSERT_EQ(1, param.m_undoList.GetCount());
    auto* pBlock = dynamic_cast<CGXBlockCmd*>(param.m_undoList.GetHead());
    ASSERT_NE(pBlock, nullptr);
    ASSERT_EQ(1, pBlock->m_CmdList.GetCount());
    auto* pMove = dynamic_cast<CGXMoveRowsCmd*>(pBlock->m_CmdList.GetHead());
    ASSERT_NE(pMove, nullptr);
    // The recorded step is the inverse move, from where the block now sits (rows 5-6) back to its
    // old first row 2.
    EXPECT_EQ(5u, pMove->m_nFrom);
    EXPECT_EQ(6u, pMove->m_nTo);
    EXPECT_EQ(2u, pMove->m_nDest);

    ASSERT_TRUE(grid.Undo());
    EXPECT_STREQ("1,2,3,4,5,6,7", Order(grid));
    // Row 2 holds original row 2 again, with its height of 12.
    EXPECT_EQ(12, grid.GetRowPixelHeight(2));
}

TEST(GridMoveRows, TheCurrentCellAndTheSelectionFollowTheirRows)
{
    struct Case
    {
        ROWCOL nCurrent, nAfter;
    };
    // Each pair is the current row before and after moving rows 2-3 to 5: 3 is second in the block
    // and lands at 5 + 1 = 6, 5 and 4 were between the block and its destination and shift up by
    // two, and 1 and 7 lie outside both and stay.
    const Case cases[] = {{3, 6}, {5, 3}, {7, 7}, {1, 1}, {2, 5}, {4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCurrent);
        CGridTestWindow w(7, 2);
        CGXGridWnd& grid = w.Grid();
        GXImplementMoveRowsCols(&grid);
        FillRows(grid, 7);
        ASSERT_TRUE(grid.SetCurrentCell(c.nCurrent, 1));
        // Rows 2-3 are selected by adding a whole-row range straight to the selection list; after
        // the move it has to cover rows 5-6.
        grid.GetParam()->m_selRects.AddTail(new CGXRange(CGXRange().SetRows(2, 3)));
        ASSERT_TRUE(grid.MoveRows(2, 3, 5));
        ROWCOL nRow = 0, nCol = 0;
        ASSERT_TRUE(grid.GetCurrentCell(nRow, nCol));
        EXPECT_EQ(c.nAfter, nRow);
        EXPECT_EQ(1u, nCol);
        const CGXRange* pSel = static_cast<const CGXRange*>(grid.GetParam()->m_selRects.GetHead());
        EXPECT_EQ(5u, pSel->top);
        EXPECT_EQ(6u, pSel->bottom);
    }
}

TEST(GridMoveRows, BadBoundsAreRefusedAndChangeNothing)
{
    struct Case
    {
        ROWCOL nFrom, nTo, nDest;
    };
    // First after last, last past the count, row 0, a destination past the end or where the
    // block would not fit, the block onto itself.
    const Case cases[] = {{3, 2, 5}, {6, 8, 1}, {0, 2, 4}, {2, 3, 0},         {2, 3, 7},
                          {1, 7, 2}, {2, 3, 8}, {4, 4, 4}, {1, 1, 0xFFFFFFFF}};
    CGridTestWindow w(7, 2);
    CGXGridWnd& grid = w.Grid();
    GXImplementMoveRowsCols(&grid);
    FillRows(grid, 7);
    GXImplementUndoRedo(&grid);
    // One grid serves every case, so a refused move that still changed something would also show
    // in the order checks of the cases after it; each case is tried for rows and for columns.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nFrom << "-" << c.nTo << " to " << c.nDest);
        EXPECT_FALSE(grid.MoveRows(c.nFrom, c.nTo, c.nDest));
        EXPECT_FALSE(grid.MoveCols(c.nFrom, c.nTo, c.nDest));
        EXPECT_STREQ("1,2,3,4,5,6,7", Order(grid));
    }
    // A refused move leaves no undo step.
    EXPECT_TRUE(grid.GetParam()->m_undoList.IsEmpty());
    // The last possible place is still allowed.
    EXPECT_TRUE(grid.MoveRows(1, 2, 6));
    EXPECT_STREQ("3,4,5,6,7,1,2", Order(grid));
}

TEST(GridMoveRows, ColumnsMoveWithTheirWidthsAndCells)
{
    CGridTestWindow w(2, 5);
    CGXGridWnd& grid = w.Grid();
    GXImplementMoveRowsCols(&grid);
    grid.SetBaseUnits(10, 10);
    for (ROWCOL c = 1; c <= 5; ++c) {
        CString s;
        s.Format("c%lu", c);
        grid.SetValueRange(CGXRange(1, c, 1, c), s);
        // Widths 41 to 45 tell the columns apart after the move.
        grid.SetColWidth(c, c, (int)(40 + c));
    }
    // Columns 4-5 go to the front: c4, c5, then c1, c2 and c3 shifted right by two.
    ASSERT_TRUE(grid.MoveCols(4, 5, 1));
    const char* expected[] = {"c4", "c5", "c1", "c2", "c3"};
    for (ROWCOL c = 1; c <= 5; ++c) {
        EXPECT_STREQ(expected[c - 1], grid.GetStoredCellValueText(1, c));
        // The digit after 'c' is the original column number, so column 1 holding "c4" must be 44
        // pixels wide.
        EXPECT_EQ(40 + atoi(expected[c - 1] + 1), grid.GetColPixelWidth(c));
    }
}

TEST(GridMoveRows, HiddenRowsAndColumnsTravelWithTheirBlockAndBackOnUndo)
{
    struct Case
    {
        BOOL bRows;
        ROWCOL nHidden, nFrom, nTo, nDest, nHiddenAfter;
    };
    // Row 3 hidden, rows 2-3 to position 6: row 7 hidden; a hidden row outside the block
    // shifts past it; columns the same way.
    const Case cases[] = {{TRUE, 3, 2, 3, 6, 7},  {TRUE, 6, 2, 3, 5, 4},  {TRUE, 2, 5, 6, 1, 4},
                          {FALSE, 3, 2, 3, 6, 7}, {FALSE, 1, 4, 5, 1, 3}, {FALSE, 7, 1, 2, 6, 5}};
    // Worked case: with column 7 hidden, moving columns 1-2 to 6 gives the order 3,4,5,6,7,1,2, so
    // original column 7 sits at 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bRows ? "rows " : "columns ") << c.nFrom << "-"
                                        << c.nTo << " to " << c.nDest);
        // A 7 by 7 grid lets the same numbers serve for rows and for columns.
        CGridTestWindow w(7, 7);
        CGXGridWnd& grid = w.Grid();
        GXImplementMoveRowsCols(&grid);
        GXImplementHideCells(&grid);
        GXImplementUndoRedo(&grid);
        auto hidden = [&](ROWCOL n) {
            return c.bRows ? grid.QueryRowHidden(n) != FALSE : grid.QueryColHidden(n) != FALSE;
        };
        ASSERT_TRUE(c.bRows ? grid.HideRows(c.nHidden, c.nHidden)
                            : grid.HideCols(c.nHidden, c.nHidden));
        ASSERT_TRUE(c.bRows ? grid.MoveRows(c.nFrom, c.nTo, c.nDest)
                            : grid.MoveCols(c.nFrom, c.nTo, c.nDest));
        for (ROWCOL n = 1; n <= 7; ++n)
            EXPECT_EQ(n == c.nHiddenAfter, hidden(n)) << n;
        ASSERT_TRUE(grid.Undo());
        for (ROWCOL n = 1; n <= 7; ++n)
            EXPECT_EQ(n == c.nHidden, hidden(n)) << n;
        ASSERT_TRUE(grid.Redo());
        EXPECT_TRUE(hidden(c.nHiddenAfter));
    }
}

TEST(GridMoveRows, ACoveredRangeTheMoveWouldTearApartIsUncoveredAndUndoCoversItAgain)
{
    CGridTestWindow w(8, 8);
    CGXGridWnd& grid = w.Grid();
    GXImplementMoveRowsCols(&grid);
    GXImplementCoveredCells(&grid);
    GXImplementUndoRedo(&grid);
    // Moving rows 3-4 to 6 in 8 rows gives the order 1,2,5,6,7,3,4,8.
    ASSERT_TRUE(grid.SetCoveredCells(2, 2, 4, 3)); // rows 2-4: the move takes rows 3-4 only
    ASSERT_TRUE(grid.SetCoveredCells(6, 5, 7, 6)); // rows 6-7: shift up as one piece
    ASSERT_TRUE(grid.SetCoveredCells(3, 7, 4, 8)); // rows 3-4: travel with the block
    // Returns the covered block containing the cell, or an empty range when the cell is not
    // covered.
    auto block = [&](ROWCOL r, ROWCOL c) {
        CGXRange range;
        return grid.GetCoveredBlock(r, c, range) != nullptr ? range : CGXRange();
    };
    auto expectMoved = [&]() {
        // The first range had its row 2 stay while rows 3-4 went to 6-7, so it is uncovered and
        // the count drops to two.
        EXPECT_EQ(CGXRange(), block(2, 2));
        // Original rows 6-7 now sit at rows 4-5.
        EXPECT_EQ(CGXRange(4, 5, 5, 6), block(4, 5));
        EXPECT_EQ(CGXRange(6, 7, 7, 8), block(6, 7));
        EXPECT_EQ(2, (int)grid.GetParam()->m_coveredCells.GetCount());
    };
    auto expectAsBefore = [&]() {
        EXPECT_EQ(CGXRange(2, 2, 4, 3), block(2, 2));
        EXPECT_EQ(CGXRange(6, 5, 7, 6), block(6, 5));
        EXPECT_EQ(CGXRange(3, 7, 4, 8), block(3, 7));
        // Three ranges, not more, shows that undo restored the torn range once.
        EXPECT_EQ(3, (int)grid.GetParam()->m_coveredCells.GetCount());
    };
    ASSERT_TRUE(grid.MoveRows(3, 4, 6));
    expectMoved();
    ASSERT_TRUE(grid.Undo());
    expectAsBefore();
    // Undo and redo again: each step puts the ranges back once.
    ASSERT_TRUE(grid.Redo());
    expectMoved();
    ASSERT_TRUE(grid.Undo());
    expectAsBefore();
}
