// Inserting and removing rows and columns: the cells, their styles and the sizes move with
// them, the current cell follows, removing past the count removes only what exists, and what
// the data object kept of a removal goes with its undo.
#include "GridTestWindow.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "features/GXFeatureSwitches.h"
#include <gtest/gtest.h>

#include <vector>

namespace {
// Row r, column c holds "r:c" and rows have height 10 + r.
void FillGrid(CGXGridCore& grid, ROWCOL nRows, ROWCOL nCols)
{
    grid.SetBaseUnits(10, 10); // step 100: heights read back exactly
    for (ROWCOL r = 1; r <= nRows; ++r) {
        grid.SetRowHeight(r, r, (int)(10 + r));
        for (ROWCOL c = 1; c <= nCols; ++c) {
            CString s;
            s.Format("%lu:%lu", r, c);
            grid.SetValueRange(CGXRange(r, c, r, c), s);
        }
    }
}

CString Cell(CGXGridCore& grid, ROWCOL r, ROWCOL c) { return grid.GetStoredCellValueText(r, c); }
} // namespace

TEST(GridStructure, InsertedRowsMoveCellsStylesAndHeightsDown)
{
    CGridTestWindow w(10, 4);
    CGXGridWnd& grid = w.Grid();
    FillGrid(grid, 10, 4);
    CGXStyle rowStyle;
    rowStyle.SetInterior(RGB(5, 6, 7));
    grid.StoreCellStyle(4, 0, &rowStyle, gxOverride, -1);
    grid.SetCurrentCell(5, 2);

    ASSERT_TRUE(grid.InsertRows(3, 2));
    EXPECT_EQ(12u, grid.GetRowCount());
    EXPECT_STREQ("2:1", Cell(grid, 2, 1));
    EXPECT_STREQ("", Cell(grid, 3, 1));
    EXPECT_STREQ("", Cell(grid, 4, 4));
    EXPECT_STREQ("3:1", Cell(grid, 5, 1));
    EXPECT_STREQ("10:4", Cell(grid, 12, 4));
    EXPECT_EQ(12, grid.GetRowPixelHeight(2));
    EXPECT_EQ(grid.GetDefaultRowPixelHeight(), grid.GetRowPixelHeight(3));
    EXPECT_EQ(13, grid.GetRowPixelHeight(5));
    EXPECT_EQ(20, grid.GetRowPixelHeight(12));
    CGXStyle moved;
    EXPECT_TRUE(grid.GetStyleRowCol(6, 0, moved, gxCopy, -1));
    EXPECT_EQ(RGB(5, 6, 7), moved.GetInterior().GetColor());
    ROWCOL nRow, nCol;
    ASSERT_TRUE(grid.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(7u, nRow); // moved down with its row
    EXPECT_EQ(2u, nCol);
}

TEST(GridStructure, InsertedRowsTakeGivenHeightsAndStyles)
{
    CGridTestWindow w(3, 2);
    CGXGridWnd& grid = w.Grid();
    grid.SetBaseUnits(10, 10);
    const int anHeights[2] = {31, 32};
    CObArray cells, rows;
    for (int i = 0; i < 2 * 3; ++i) { // two rows of the row header and two columns
        CGXStyle* p = new CGXStyle;
        p->SetValue(CString('a' + i, 1));
        cells.Add(p);
    }
    CGXStyle* pRowStyle = new CGXStyle;
    pRowStyle->SetInterior(RGB(1, 2, 3));
    rows.Add(pRowStyle);
    rows.Add(nullptr);
    ASSERT_TRUE(grid.InsertRows(2, 2, anHeights, &cells, &rows, 3));
    EXPECT_EQ(31, grid.GetRowPixelHeight(2));
    EXPECT_EQ(32, grid.GetRowPixelHeight(3));
    EXPECT_STREQ("b", Cell(grid, 2, 1));
    EXPECT_STREQ("f", Cell(grid, 3, 2));
    CGXStyle style;
    EXPECT_TRUE(grid.GetStyleRowCol(2, 0, style, gxCopy, -1));
    EXPECT_EQ(RGB(1, 2, 3), style.GetInterior().GetColor());
    for (INT_PTR i = 0; i < cells.GetSize(); ++i)
        delete cells[i];
    delete pRowStyle;
}

TEST(GridStructure, RemovedRowsMoveTheRestUpAndClearTheCurrentCellInside)
{
    CGridTestWindow w(10, 3);
    CGXGridWnd& grid = w.Grid();
    FillGrid(grid, 10, 3);
    grid.SetCurrentCell(4, 1);
    ASSERT_TRUE(grid.RemoveRows(3, 5));
    EXPECT_EQ(7u, grid.GetRowCount());
    EXPECT_STREQ("2:3", Cell(grid, 2, 3));
    EXPECT_STREQ("6:1", Cell(grid, 3, 1));
    EXPECT_STREQ("10:3", Cell(grid, 7, 3));
    EXPECT_EQ(16, grid.GetRowPixelHeight(3));
    // No current cell is left: the caller's row and column read 0.
    ROWCOL nRow = 9, nCol = 9;
    EXPECT_FALSE(grid.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(0u, nRow);
    EXPECT_EQ(0u, nCol);

    grid.SetCurrentCell(6, 2);
    ASSERT_TRUE(grid.RemoveRows(1, 1));
    ASSERT_TRUE(grid.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(5u, nRow);

    // While printing there is none either, unless the caller passes the printing by.
    grid.SetPrintMode(TRUE);
    nRow = nCol = 9;
    EXPECT_FALSE(grid.GetCurrentCell(nRow, nCol));
    EXPECT_EQ(0u, nRow);
    EXPECT_EQ(0u, nCol);
    ASSERT_TRUE(grid.GetCurrentCell(nRow, nCol, TRUE));
    EXPECT_EQ(5u, nRow);
    grid.SetPrintMode(FALSE);
}

// The composed styles the grid keeps for drawing follow the rows that moved, also when the
// change asks for no redraw: a cell read afterwards shows what is stored in it now.
TEST(GridStructure, CellStylesKeptForDrawingFollowInsertedAndRemovedRows)
{
    struct Case
    {
        const char* pszName;
        BOOL bInsert;
        UINT flags;
        const char* pszRow3; // what row 3 holds afterwards
    };
    const Case cases[] = {
        {"removal without redraw", FALSE, 0, "4:1"},
        {"removal with redraw", FALSE, GX_INVALIDATE, "4:1"},
        {"insertion without redraw", TRUE, 0, ""},
        {"insertion with redraw", TRUE, GX_INVALIDATE, ""},
    };
    for (const Case& c : cases) {
        CGridTestWindow w(6, 2);
        CGXGridWnd& grid = w.Grid();
        FillGrid(grid, 6, 2);
        for (ROWCOL r = 1; r <= 6; ++r)
            grid.GetCachedCellStyle(r, 1); // as a paint pass leaves them
        ASSERT_TRUE(c.bInsert ? grid.InsertRows(3, 1, nullptr, nullptr, nullptr, 0, c.flags)
                              : grid.RemoveRows(3, 3, c.flags))
            << c.pszName;
        EXPECT_STREQ(c.pszRow3, grid.GetCachedCellStyle(3, 1).GetValue()) << c.pszName;
        EXPECT_STREQ("5:1", grid.GetCachedCellStyle(c.bInsert ? 6 : 4, 1).GetValue()) << c.pszName;
    }
}

TEST(GridStructure, RemovingPastTheCountRemovesOnlyTheRowsThatExist)
{
    CGridTestWindow w(20, 3);
    CGXGridWnd& grid = w.Grid();
    FillGrid(grid, 20, 3);
    ASSERT_TRUE(grid.RemoveRows(18, 30));
    EXPECT_EQ(17u, grid.GetRowCount());
    for (ROWCOL r = 1; r <= 17; ++r) {
        CString strExpected;
        strExpected.Format("%lu:2", r);
        EXPECT_STREQ(strExpected, Cell(grid, r, 2));
    }
    EXPECT_STREQ("17:3", Cell(grid, 17, 3));
    EXPECT_EQ(27, grid.GetRowPixelHeight(17));
    // A range that starts past the count removes nothing.
    EXPECT_FALSE(grid.RemoveRows(40, 50));
    EXPECT_EQ(17u, grid.GetRowCount());
    // Columns alike.
    ASSERT_TRUE(grid.RemoveCols(3, 9));
    EXPECT_EQ(2u, grid.GetColCount());
    EXPECT_STREQ("5:2", Cell(grid, 5, 2));
    // Changing the count to the same count does nothing.
    EXPECT_TRUE(grid.SetRowCount(17));
    EXPECT_EQ(17u, grid.GetRowCount());
}

TEST(GridStructure, InsertedAndRemovedColumnsKeepWidthsAndCells)
{
    CGridTestWindow w(3, 6);
    CGXGridWnd& grid = w.Grid();
    FillGrid(grid, 3, 6);
    for (ROWCOL c = 1; c <= 6; ++c)
        grid.SetColWidth(c, c, (int)(40 + c));
    ASSERT_TRUE(grid.InsertCols(2, 3));
    EXPECT_EQ(9u, grid.GetColCount());
    EXPECT_STREQ("1:1", Cell(grid, 1, 1));
    EXPECT_STREQ("1:2", Cell(grid, 1, 5));
    EXPECT_EQ(42, grid.GetColPixelWidth(5));
    EXPECT_EQ(grid.GetDefaultColPixelWidth(), grid.GetColPixelWidth(3));
    ASSERT_TRUE(grid.RemoveCols(2, 4));
    EXPECT_EQ(6u, grid.GetColCount());
    EXPECT_STREQ("2:2", Cell(grid, 2, 2));
    EXPECT_EQ(46, grid.GetColPixelWidth(6));
}

TEST(GridStructure, FrozenColumnsAndHeadersAreKeptWithinTheirCounts)
{
    CGridTestWindow w(10, 10);
    CGXGridWnd& grid = w.Grid();
    grid.SetFirstScrollCol(3);
    EXPECT_TRUE(grid.SetFrozenCols(4, 1));
    EXPECT_EQ(4u, grid.GetFrozenColCount());
    EXPECT_EQ(1u, grid.GetHeaderColCount());
    EXPECT_EQ(5u, grid.GetLeftCol());
    // A header count above the frozen count is cut to it.
    EXPECT_TRUE(grid.SetFrozenRows(1, 3));
    EXPECT_EQ(1u, grid.GetHeaderRowCount());
}

namespace {
// A data object that keeps undo state of its own: a removal recorded while recording is on
// leaves a note of itself, which the undo of the removal is to hand back.
class CNotingData : public CGXData
{
public:
    BOOL SetUndoMode(BOOL bOn) override
    {
        const BOOL bOld = m_bRecording;
        m_bRecording = bOn;
        return bOld;
    }
    BOOL PutRowRemoval(ROWCOL nFrom, ROWCOL nTo) override
    {
        if (m_bRecording)
            m_strPending.Format("rows %lu-%lu", nFrom, nTo);
        return CGXData::PutRowRemoval(nFrom, nTo);
    }
    CObject* TakeUndoInfo() override
    {
        if (m_strPending.IsEmpty())
            return nullptr;
        auto* pNote = new CGXStyle;
        pNote->SetValue(m_strPending);
        m_strPending.Empty();
        return pNote;
    }
    BOOL RestoreUndoInfo(CObject* pInfo, BOOL, int nStep) override
    {
        CString strStep;
        strStep.Format(" (%d)", nStep);
        m_restored.push_back(static_cast<CGXStyle*>(pInfo)->GetValue() + strStep);
        return FALSE;
    }
    BOOL m_bRecording = FALSE;
    CString m_strPending;
    std::vector<CString> m_restored;
};

class CNotingGrid : public CGXGridWnd
{
public:
    CNotingGrid()
    {
        auto* pParam = new CGXGridParam;
        pParam->SetData(new CNotingData, TRUE);
        AttachParam(pParam, TRUE);
    }
    CNotingData& Data() { return *static_cast<CNotingData*>(GetData()); }
};
} // namespace

// What the data object kept of a removal goes with the removal's undo: the insertion that
// undoes it hands it back, before and after the lines are stored.
TEST(GridStructure, TheUndoOfARemovalHandsTheDataObjectWhatItKeptOfIt)
{
    CGridTestWindow w(8, 3, 640, 480, new CNotingGrid);
    auto& grid = static_cast<CNotingGrid&>(w.Grid());
    GXImplementUndoRedo(&grid);
    FillGrid(grid, 8, 3);
    ASSERT_TRUE(grid.RemoveRows(3, 4));
    EXPECT_TRUE(grid.Data().m_strPending.IsEmpty()) << "taken for the undo, not left behind";
    ASSERT_TRUE(grid.Undo());
    EXPECT_EQ(grid.Data().m_restored, std::vector<CString>({"rows 3-4 (1)", "rows 3-4 (0)"}));
    EXPECT_STREQ(Cell(grid, 3, 1), "3:1");
    EXPECT_STREQ(Cell(grid, 5, 1), "5:1");
}
