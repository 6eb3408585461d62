// Merged cells in a grid window: worked out from the cells' styles (at once or just before
// drawing), drawn over the cells they span, hit as one cell, worked out again after edits
// and structure changes, and across the frozen rows after a scroll.
#include "SpanGrid.h"

class MergedCells : public SpanGrid, public ::testing::WithParamInterface<WORD>
{ };

TEST_P(MergedCells, EqualNeighboursDrawAndHitAsOneBlockAndSplitAfterAnEdit)
{
    grid().SetMergeCellsMode(GetParam());
    Put(2, 2, 4, "A", gxMergeHorizontal);
    Put(2, 5, 5, "B", gxMergeHorizontal);
    Put(3, 2, 4, "A", -1); // equal, but not allowed to merge
    m_w.Capture();
    EXPECT_EQ(CGXRange(2, 2, 2, 4), Merged(2, 3));
    EXPECT_EQ(CGXRange(), Merged(2, 5));
    EXPECT_EQ(CGXRange(), Merged(3, 3));

    // One block on screen: no grid line between its cells, the line at its right edge.
    const CRect block = grid().GetRangeWindowRect(2, 2, 2, 4);
    const CRect first = grid().GetCellWindowRect(2, 2);
    EXPECT_TRUE(
        m_w.AllPixels(CRect(first.right - 1, block.top + 2, first.right, block.bottom - 2), kBlue));
    EXPECT_EQ(LineColour(), m_w.Pixel(block.right - 1, block.top + 5));
    const CRect split = grid().GetCellWindowRect(3, 2);
    EXPECT_EQ(LineColour(), m_w.Pixel(split.right - 1, split.top + 5));
    // The text is laid out once over the whole block: centred text marks its middle cell.
    // A click anywhere in it hits its first cell over the block's rectangle.
    ROWCOL nRow = 0, nCol = 0;
    CRect rectHit;
    EXPECT_EQ(
        gxHitCell,
        grid().HitTestPoint(grid().GetCellWindowRect(2, 4).CenterPoint(), &nRow, &nCol, &rectHit));
    EXPECT_EQ(2u, nRow);
    EXPECT_EQ(2u, nCol);
    EXPECT_EQ(block, rectHit);

    // Changing the middle cell splits the block at the next evaluation.
    grid().SetValueRange(CGXRange(2, 3, 2, 3), "X");
    m_w.Capture();
    EXPECT_EQ(CGXRange(), Merged(2, 2));
    EXPECT_EQ(CGXRange(), Merged(2, 4));
    EXPECT_EQ(LineColour(), m_w.Pixel(first.right - 1, first.top + 5));
    // And putting it back joins the three again.
    grid().SetValueRange(CGXRange(2, 3, 2, 3), "A");
    m_w.Capture();
    EXPECT_EQ(CGXRange(2, 2, 2, 4), Merged(2, 2));
    EXPECT_TRUE(
        m_w.AllPixels(CRect(first.right - 1, block.top + 2, first.right, block.bottom - 2), kBlue));
}

TEST_P(MergedCells, DirectionsModeBitsValuesOnlyAndCoveredCells)
{
    grid().SetMergeCellsMode(GetParam());
    for (ROWCOL r = 5; r <= 7; ++r)
        Put(r, 1, 1, "V", gxMergeVertical);
    Put(5, 3, 4, "H", gxMergeHorizontal | gxMergeVertical);
    // Equal text in other colours: joined only when both compare values only.
    Put(9, 1, 1, "T", gxMergeHorizontal | gxMergeValuesOnly, RGB(255, 0, 0));
    Put(9, 2, 2, "T", gxMergeHorizontal | gxMergeValuesOnly, RGB(0, 255, 0));
    Put(10, 1, 1, "T", gxMergeHorizontal, RGB(255, 0, 0));
    Put(10, 2, 2, "T", gxMergeHorizontal, RGB(0, 255, 0));
    // A covered range's cells never merge.
    Put(12, 1, 3, "C", gxMergeHorizontal);
    ASSERT_TRUE(grid().SetCoveredCells(12, 2, 13, 2));
    m_w.Capture();
    EXPECT_EQ(CGXRange(5, 1, 7, 1), Merged(6, 1));
    EXPECT_EQ(CGXRange(), Merged(6, 1, 0));
    EXPECT_EQ(CGXRange(5, 3, 5, 4), Merged(5, 4));
    EXPECT_EQ(CGXRange(9, 1, 9, 2), Merged(9, 1));
    EXPECT_EQ(CGXRange(), Merged(10, 1));
    EXPECT_EQ(CGXRange(), Merged(12, 1));
    EXPECT_EQ(CGXRange(), Merged(12, 3));

    // No horizontal merging: the vertical block stays, the horizontal ones go.
    grid().SetMergeCellsMode((WORD)(GetParam() | gxMergeNoHorizontal));
    m_w.Capture();
    EXPECT_EQ(CGXRange(5, 1, 7, 1), Merged(5, 1));
    EXPECT_EQ(CGXRange(), Merged(5, 3));
    EXPECT_EQ(CGXRange(), Merged(9, 1));
    // Off: nothing merges and nothing is drawn merged.
    grid().SetMergeCellsMode(gxMergeOff);
    m_w.Capture();
    EXPECT_EQ(CGXRange(), Merged(5, 1));
}

TEST_P(MergedCells, BlocksFollowInsertedAndRemovedColumns)
{
    grid().SetMergeCellsMode(GetParam());
    Put(2, 2, 4, "A", gxMergeHorizontal);
    m_w.Capture();
    ASSERT_EQ(CGXRange(2, 2, 2, 4), Merged(2, 2));
    ASSERT_TRUE(grid().InsertCols(1, 2));
    m_w.Capture();
    EXPECT_EQ(CGXRange(2, 4, 2, 6), Merged(2, 5));
    EXPECT_EQ(CGXRange(), Merged(2, 2));
    ASSERT_TRUE(grid().RemoveCols(5, 5));
    m_w.Capture();
    EXPECT_EQ(CGXRange(2, 4, 2, 5), Merged(2, 5));
    EXPECT_EQ(CGXRange(), Merged(2, 6));
}

TEST_P(MergedCells, RangesGrowByTheBlocksReachingIntoThemAlongRowsThenDownColumns)
{
    grid().SetMergeCellsMode(GetParam());
    for (ROWCOL r = 5; r <= 7; ++r)
        Put(r, 1, 1, "V", gxMergeVertical);
    Put(2, 2, 4, "A", gxMergeHorizontal);
    m_w.Capture();
    const struct
    {
        CGXRange range, grown;
    } cases[] = {
        {CGXRange(6, 1, 6, 1), CGXRange(5, 1, 7, 1)}, // down a column
        {CGXRange(2, 3, 2, 3), CGXRange(2, 2, 2, 4)}, // along a row
        {CGXRange(2, 1, 6, 3), CGXRange(2, 1, 7, 4)}, // both, the range's corners apart
        {CGXRange(8, 5, 9, 6), CGXRange(8, 5, 9, 6)}, // no block
    };
    for (const auto& c : cases) {
        CGXRange range = c.range;
        grid().GrowRangeByMerge(range);
        EXPECT_EQ(c.grown, range) << c.range.top << "," << c.range.left;
        CGXRange result;
        EXPECT_EQ(!(c.grown == c.range), grid().QueryMergeRange(c.range, result));
        EXPECT_EQ(c.grown, result);
    }
}

// While a cell of a block other than its first is edited, the rest of the block is still
// drawn as one: only the edited cell draws on its own.
TEST_P(MergedCells, ABlockStaysWholeAroundTheCellBeingEdited)
{
    grid().SetMergeCellsMode(GetParam());
    Put(2, 2, 4, "A", gxMergeHorizontal);
    m_w.Capture();
    ASSERT_EQ(CGXRange(2, 2, 2, 4), Merged(2, 3));
    ASSERT_TRUE(grid().SetCurrentCell(2, 4));
    CGXControl* pControl = grid().GetCurrentCellControl();
    ASSERT_NE(nullptr, pControl);
    pControl->SetActive(TRUE);
    m_w.Capture();
    const CRect block = grid().GetRangeWindowRect(2, 2, 2, 4);
    const CRect first = grid().GetCellWindowRect(2, 2);
    EXPECT_TRUE(
        m_w.AllPixels(CRect(first.right - 1, block.top + 2, first.right, block.bottom - 2), kBlue));
    pControl->SetActive(FALSE);
}

namespace {
// A text cell that refuses to merge in one direction.
class CUnmergingStatic : public CGXStatic
{
public:
    CUnmergingStatic(CGXGridCore* pGrid, int nRefused) : CGXStatic(pGrid), m_nRefused(nRefused) { }
    BOOL CanMergeCell(ROWCOL, ROWCOL, const CGXStyle&, int nDirection) override
    {
        return nDirection != m_nRefused;
    }
    int m_nRefused;
};
const WORD kUnmergingAlongRows = 0x7F21, kUnmergingDownColumns = 0x7F22;
} // namespace

// The grid's rules let equal neighbours merge; then the control of each cell has its say.
TEST_P(MergedCells, TheCellsControlHasTheLastSay)
{
    grid().RegisterControl(kUnmergingAlongRows, new CUnmergingStatic(&grid(), 0), FALSE, FALSE);
    grid().RegisterControl(kUnmergingDownColumns, new CUnmergingStatic(&grid(), 1), FALSE, FALSE);
    grid().SetMergeCellsMode(GetParam());
    const struct
    {
        ROWCOL nRow, nCol;
        WORD nControl; // 0: the grid's own text cell
        CGXRange expect; // the block around (nRow, nCol)
    } cases[] = {
        {2, 2, 0, CGXRange(2, 2, 4, 3)}, // both directions: a 2x3 square of equal cells
        {6, 2, kUnmergingAlongRows, CGXRange(6, 2, 8, 2)}, // down the column only
        {10, 2, kUnmergingDownColumns, CGXRange(10, 2, 10, 3)}, // along the row only
    };
    for (const auto& c : cases) {
        CGXStyle style;
        style.SetValue("S").SetMergeCell(gxMergeHorizontal | gxMergeVertical);
        if (c.nControl != 0)
            style.SetControl(c.nControl);
        grid().SetStyleRange(CGXRange(c.nRow, c.nCol, c.nRow + 2, c.nCol + 1), style);
    }
    m_w.Capture();
    for (const auto& c : cases) {
        CGXRange along = Merged(c.nRow, c.nCol, 0), down = Merged(c.nRow, c.nCol, 1);
        CGXRange both = along.IsValid() ? along : CGXRange(c.nRow, c.nCol, c.nRow, c.nCol);
        if (down.IsValid())
            both.Unite(both, down);
        if (c.nControl == 0) // the grid's own cells merge both ways
            EXPECT_TRUE(along.IsValid() && down.IsValid()) << c.nRow;
        else
            EXPECT_EQ(c.expect, both) << c.nRow;
    }
}

// A block reaching from the frozen rows into the rows that scroll keeps its text where a
// full repaint puts it when the rows scroll: laid out over the whole block in each part.
TEST_P(MergedCells, ABlockAcrossTheFrozenRowsIsDrawnAsARepaintDrawsItAfterAScroll)
{
    grid().SetMergeCellsMode(GetParam());
    for (ROWCOL r = 2; r <= 16; ++r)
        Put(r, 2, 2, "A", gxMergeVertical);
    CGXStyle centred;
    centred.SetVerticalAlignment(DT_VCENTER);
    grid().SetStyleRange(CGXRange(2, 2, 16, 2), centred);
    grid().SetFrozenRows(3);
    m_w.Capture();
    ASSERT_EQ(CGXRange(2, 2, 16, 2), Merged(3, 2));
    ExpectScrolledBlockAsRepainted(CGXRange(2, 2, 16, 2), TRUE, kBlue);
}

INSTANTIATE_TEST_SUITE_P(Modes, MergedCells,
                         ::testing::Values((WORD)gxMergeDelayed, (WORD)gxMergeImmediate));

namespace {
class MergeEvaluation : public SpanGrid
{ };
} // namespace

// Switching to immediate merging sets up the pools alone: blocks come with the next change,
// not from a walk over the whole grid at the switch.
TEST_F(MergeEvaluation, ImmediateMergingStartsWithEmptyPools)
{
    Put(3, 2, 3, "M", gxMergeHorizontal);
    grid().SetMergeCellsMode(gxMergeImmediate, FALSE);
    EXPECT_EQ(CGXRange(), Merged(3, 2));
    Put(3, 4, 4, "M", gxMergeHorizontal);
    EXPECT_EQ(CGXRange(3, 2, 3, 4), Merged(3, 3));
}

// A delayed merging area may be limited to a last row and column: every pending area then
// ends there.
TEST_F(MergeEvaluation, ADelayedMergingAreaEndsAtTheRowAndColumnItIsGiven)
{
    grid().SetMergeCellsMode(gxMergeDelayed, FALSE);
    auto* pPool =
        dynamic_cast<CGXDelayedRangePool*>(grid().GetParam()->m_apPools[gxPoolMergeDelayed]);
    ASSERT_NE(nullptr, pPool);
    grid().DelayMergeCells(CGXRange(5, 1, 8, 10), 6, 4);
    ASSERT_LT(0, (int)pPool->GetCount());
    for (INT_PTR i = 0; i < pPool->GetCount(); ++i) {
        EXPECT_GE(6u, pPool->GetAt(i)->m_range.bottom) << i;
        EXPECT_GE(4u, pPool->GetAt(i)->m_range.right) << i;
    }
    // Without a limit the area stays as large as it is given.
    grid().DelayMergeCells(CGXRange(9, 1, 9, 10));
    ROWCOL nRight = 0;
    for (INT_PTR i = 0; i < pPool->GetCount(); ++i)
        nRight = std::max(nRight, pPool->GetAt(i)->m_range.right);
    EXPECT_EQ(10u, nRight);
}

// A merged block given to the grid is stored in the pool of its direction, and what the old
// and the new block cover is drawn again; a block of one cell clears it.
TEST_F(MergeEvaluation, AGivenMergedBlockIsStoredAndDrawnAgain)
{
    grid().SetMergeCellsMode(gxMergeDelayed, FALSE);
    GXTestPump();
    grid().UpdateWindow();
    grid().RefreshMergedCells(1, 3, 2, 6, 2);
    EXPECT_EQ(CGXRange(3, 2, 6, 2), Merged(5, 2, 1));
    EXPECT_EQ(CGXRange(), Merged(5, 2, 0));
    CRect rectPending;
    ASSERT_TRUE(grid().GetUpdateRect(&rectPending, FALSE));
    CRect rectBoth;
    rectBoth.UnionRect(rectPending, grid().GetRangeWindowRect(3, 2, 6, 2));
    EXPECT_EQ(rectPending, rectBoth);
    grid().ValidateRect(nullptr);
    grid().RefreshMergedCells(1, 3, 2, 3, 2);
    EXPECT_EQ(CGXRange(), Merged(5, 2));
    ASSERT_TRUE(grid().GetUpdateRect(&rectPending, FALSE));
    EXPECT_TRUE(rectPending.PtInRect(grid().GetCellWindowRect(6, 2).CenterPoint()));
}
