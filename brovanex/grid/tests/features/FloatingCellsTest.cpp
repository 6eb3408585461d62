// Floating cells in a grid window: long text floating over empty neighbours, what neither
// floats nor is flooded, the cell's control deciding, evaluated only where the window
// shows, and text from a frozen column after a scroll.
#include "SpanGrid.h"

class FloatingCells : public SpanGrid, public ::testing::WithParamInterface<WORD>
{ };

TEST_P(FloatingCells, LongTextFloatsOverEmptyNeighboursUntilOneIsTypedInto)
{
    grid().SetFloatCellsMode(GetParam());
    const CString strLong('W', 24);
    CGXStyle text;
    text.SetValue(strLong);
    grid().SetStyleRange(CGXRange(3, 2, 3, 2), text);
    m_w.Capture();
    const CGXRange block = Floated(3, 3);
    ASSERT_EQ(2u, block.left) << "the text does not float";
    // The block is as wide as the text needs: its columns but the last are too narrow.
    CClientDC dc(&grid());
    CFont* pOld = grid().SelectStyleFont(&dc, grid().GetStandardStyle());
    const int cxText = dc.GetTextExtent(strLong).cx;
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    EXPECT_GE(grid().GetRangeWindowRect(3, 2, 3, block.right).Width(), cxText);
    EXPECT_LT(grid().GetRangeWindowRect(3, 2, 3, block.right - 1).Width(), cxText);
    EXPECT_EQ(block, Floated(3, block.right));
    // The text is drawn on across the flooded cells.
    const COLORREF crBack = grid().GetStandardStyle().GetInterior().GetColorNA();
    const CRect flooded = grid().GetCellWindowRect(3, 3);
    EXPECT_TRUE(
        Inked(CRect(flooded.left, flooded.top + 2, flooded.right - 1, flooded.bottom - 2), crBack));

    // Typing into a flooded cell cuts the block back before it.
    grid().SetValueRange(CGXRange(3, 4, 3, 4), "x");
    m_w.Capture();
    EXPECT_EQ(CGXRange(3, 2, 3, 3), Floated(3, 2));
    EXPECT_EQ(CGXRange(), Floated(3, 4));
    // Emptying the long cell frees every flooded cell.
    grid().SetValueRange(CGXRange(3, 2, 3, 2), "");
    m_w.Capture();
    EXPECT_EQ(CGXRange(), Floated(3, 3));
    EXPECT_FALSE(
        Inked(CRect(flooded.left, flooded.top + 2, flooded.right - 1, flooded.bottom - 2), crBack));
}

// A cell whose control is not a text cell (a check box) keeps to itself, as the control says.
TEST_P(FloatingCells, TurnedCoveredMergedAndNonTextCellsNeitherFloatNorAreFlooded)
{
    grid().SetFloatCellsMode(GetParam());
    grid().SetMergeCellsMode(gxMergeImmediate);
    const CString strLong('W', 24);
    CGXStyle turned;
    CGXFont font;
    font.SetOrientation(900);
    turned.SetValue(strLong).SetFont(font);
    grid().SetStyleRange(CGXRange(2, 2, 2, 2), turned);
    CGXStyle text;
    text.SetValue(strLong);
    grid().SetStyleRange(CGXRange(4, 2, 4, 2), text);
    ASSERT_TRUE(grid().SetCoveredCells(4, 3, 5, 3)); // the first neighbour is covered
    grid().SetStyleRange(CGXRange(6, 2, 6, 2), text);
    ASSERT_TRUE(grid().SetCoveredCells(6, 2, 6, 3)); // the long cell is covered itself
    grid().SetStyleRange(CGXRange(8, 2, 8, 2), text);
    Put(8, 3, 4, "", gxMergeHorizontal, RGB(255, 255, 255)); // empty but merged
    grid().SetStyleRange(CGXRange(10, 2, 10, 2), text);
    grid().SetStyleRange(CGXRange(10, 3, 10, 3), CGXStyle().SetControl(GX_IDS_CTRL_CHECKBOX));
    m_w.Capture();
    EXPECT_EQ(CGXRange(), Floated(2, 2));
    EXPECT_EQ(CGXRange(), Floated(4, 2));
    EXPECT_EQ(CGXRange(), Floated(6, 2));
    EXPECT_EQ(CGXRange(8, 3, 8, 4), Merged(8, 3));
    EXPECT_EQ(CGXRange(), Floated(8, 2));
    EXPECT_EQ(CGXRange(), Floated(10, 2));
}

namespace {
// A text cell that answers for itself whether its text floats or it is flooded, and counts
// the cells it was asked about.
class CChoosyStatic : public CGXStatic
{
public:
    CChoosyStatic(CGXGridCore* pGrid, BOOL bFloats, BOOL bFlooded)
        : CGXStatic(pGrid), m_bFloats(bFloats), m_bFlooded(bFlooded)
    { }
    BOOL CanFloatCell(ROWCOL, ROWCOL, const CGXStyle&, BOOL bFloatOrFlood) override
    {
        ++m_nAsked;
        return bFloatOrFlood ? m_bFloats : m_bFlooded;
    }
    BOOL m_bFloats, m_bFlooded;
    int m_nAsked = 0;
};
const WORD kChoosy = 0x7F31;
} // namespace

// The grid's own rules come first (a style that keeps a cell's text in is not overruled by
// its control); then the control of the cell has its say.
TEST_P(FloatingCells, TheCellsControlDecidesAfterTheGridsOwnRules)
{
    grid().SetFloatCellsMode(GetParam());
    const struct
    {
        BOOL bFloats, bFlooded; // the control's answers
        bool bControlOnLong; // the control is the long cell's, else its neighbours'
        bool bFloat; // the long cell's text floats
    } cases[] = {
        {FALSE, TRUE, true, false}, // the long cell's control keeps its text in
        {TRUE, TRUE, true, true}, // it lets it float as the default does
        {TRUE, FALSE, false, false}, // the neighbours' control refuses to be flooded
        {TRUE, TRUE, false, true}, // the neighbours' control takes the text
    };
    const CString strLong('W', 24);
    ROWCOL nRow = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << nRow);
        // Each case a control of its own: a row worked out again keeps its answers.
        const WORD nId = static_cast<WORD>(kChoosy + nRow);
        auto* pChoosy = new CChoosyStatic(&grid(), c.bFloats, c.bFlooded);
        grid().RegisterControl(nId, pChoosy, FALSE, FALSE);
        CGXStyle text;
        text.SetValue(strLong);
        if (c.bControlOnLong)
            text.SetControl(nId);
        else
            grid().SetStyleRange(CGXRange(nRow, 3, nRow, 10), CGXStyle().SetControl(nId));
        grid().SetStyleRange(CGXRange(nRow, 2, nRow, 2), text);
        // A style that lets the cell neither float nor be flooded is not its control's to
        // overrule.
        CGXStyle kept;
        kept.SetControl(nId).SetFloatCell(FALSE).SetFloodCell(FALSE);
        grid().SetStyleRange(CGXRange(nRow + 1, 3, nRow + 1, 10), kept);
        kept.SetValue(strLong);
        grid().SetStyleRange(CGXRange(nRow + 1, 2, nRow + 1, 2), kept);
        m_w.Capture();
        const CGXRange block = Floated(nRow, 2);
        if (c.bFloat)
            EXPECT_GT(block.right, 2u);
        else
            EXPECT_EQ(CGXRange(), block);
        EXPECT_GT(pChoosy->m_nAsked, 0);
        EXPECT_EQ(CGXRange(), Floated(nRow + 1, 2));
        nRow += 2;
    }
}

TEST_P(FloatingCells, OnlyWhatTheWindowShowsIsWorkedOutWhenDelayed)
{
    grid().SetFloatCellsMode(GetParam());
    CGXStyle text;
    text.SetValue(CString('W', 24));
    grid().SetStyleRange(CGXRange(900, 2, 900, 2), text);
    m_w.Capture();
    if (GetParam() == 1)
        EXPECT_EQ(CGXRange(), Floated(900, 2)); // far below the window: still pending
    else
        EXPECT_EQ(2u, Floated(900, 2).left);
    grid().SetTopRow(895);
    m_w.Capture();
    EXPECT_EQ(2u, Floated(900, 3).left);
    // Rows inserted above move the block down with its row.
    ASSERT_TRUE(grid().InsertRows(1, 2));
    m_w.Capture();
    EXPECT_EQ(2u, Floated(902, 3).left);
    EXPECT_EQ(CGXRange(), Floated(900, 3));
}

// Text floating from a frozen column into the columns that scroll keeps its place as the
// columns scroll, as a full repaint draws it.
TEST_P(FloatingCells, TextFromAFrozenColumnIsDrawnAsARepaintDrawsItAfterAScroll)
{
    grid().SetFloatCellsMode(GetParam());
    grid().SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetValue(CString('W', 24)));
    grid().SetFrozenCols(2);
    m_w.Capture();
    const CGXRange block = Floated(3, 2);
    ASSERT_EQ(2u, block.left) << "the text does not float";
    ASSERT_LT(5u, block.right);
    ExpectScrolledBlockAsRepainted(block, FALSE,
                                   grid().GetStandardStyle().GetInterior().GetColorNA());
}

INSTANTIATE_TEST_SUITE_P(Modes, FloatingCells, ::testing::Values((WORD)1, (WORD)2));

namespace {
class FloatEvaluation : public SpanGrid
{ };
} // namespace

// Switching to immediate evaluation sets up the pool alone: blocks come with the next
// change, not from a walk over the whole grid at the switch.
TEST_F(FloatEvaluation, ImmediateModeStartsWithAnEmptyPool)
{
    const CString strLong('W', 24);
    grid().SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetValue(strLong));
    grid().SetFloatCellsMode(2, FALSE);
    EXPECT_EQ(CGXRange(), Floated(3, 2));
    grid().SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetValue(strLong + "W"));
    EXPECT_EQ(2u, Floated(3, 2).left);
    EXPECT_LT(2u, Floated(3, 2).right);
}

// A delayed area may be limited to the last column text can float into: every pending area
// then ends there.
TEST_F(FloatEvaluation, ADelayedAreaEndsAtTheColumnItIsGiven)
{
    grid().SetFloatCellsMode(1, FALSE);
    grid().DelayFloatCells(CGXRange(5, 1, 8, 10), 4);
    auto* pPool =
        dynamic_cast<CGXDelayedRangePool*>(grid().GetParam()->m_apPools[gxPoolFloatDelayed]);
    ASSERT_NE(nullptr, pPool);
    ASSERT_LT(0, (int)pPool->GetCount());
    for (INT_PTR i = 0; i < pPool->GetCount(); ++i)
        EXPECT_GE(4u, pPool->GetAt(i)->m_range.right) << i;
    // Without a limit the area stays as wide as it is given.
    grid().DelayFloatCells(CGXRange(9, 1, 9, 10));
    ROWCOL nRight = 0;
    for (INT_PTR i = 0; i < pPool->GetCount(); ++i)
        nRight = std::max(nRight, pPool->GetAt(i)->m_range.right);
    EXPECT_EQ(10u, nRight);
}

// A block given to the grid is stored as it is, and what the old and the new block cover is
// drawn again; a block of one cell clears it.
TEST_F(FloatEvaluation, AGivenBlockIsStoredAndDrawnAgain)
{
    grid().SetFloatCellsMode(1, FALSE);
    GXTestPump();
    grid().UpdateWindow(); // the shown cells are worked out: nothing waits to be drawn
    grid().RefreshFloatedCells(3, 2, 3, 5);
    EXPECT_EQ(CGXRange(3, 2, 3, 5), Floated(3, 4));
    CRect rectPending;
    ASSERT_TRUE(grid().GetUpdateRect(&rectPending, FALSE));
    CRect rectBoth;
    rectBoth.UnionRect(rectPending, grid().GetRangeWindowRect(3, 2, 3, 5));
    EXPECT_EQ(rectPending, rectBoth);
    grid().ValidateRect(nullptr);
    grid().RefreshFloatedCells(3, 2, 3, 2);
    EXPECT_EQ(CGXRange(), Floated(3, 4));
    ASSERT_TRUE(grid().GetUpdateRect(&rectPending, FALSE));
    EXPECT_TRUE(rectPending.PtInRect(grid().GetCellWindowRect(3, 5).CenterPoint()));
}
