// Merged and floating cells in a grid window: worked out from the cells' styles (at once
// or just before drawing), drawn over the cells they span, hit as one cell, worked out
// again after edits and structure changes, and evaluated only where the window shows.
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

namespace {
const COLORREF kBlue = RGB(0, 0, 255);

// The colours the window shows in a rectangle now, without painting it again.
std::vector<COLORREF> ShownPixels(CWnd& wnd, const CRect& rect)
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
} // namespace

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
class MergeEvaluation : public SpanGrid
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
