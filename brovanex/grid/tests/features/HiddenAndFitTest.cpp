// Hidden rows and columns and rows and columns fitted to their contents, in a grid window.
#include "GridFixture.h"
#include "GridTestClock.h"
#include "core/GXGridParam.h"
#include "core/GXProperties.h"
#include "features/GXCommand.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXLongOperationImp.h"
#include "res/GXResource.h"
#include "fw/dc.h"
#include "fw/splitter.h"
#include <gtest/gtest.h>

namespace {
class HiddenAndFit : public CGridFixture<>
{
protected:
    HiddenAndFit() : CGridFixture<>(20, 10)
    {
        GXImplementHideCells(&grid());
        GXImplementResizeToFit(&grid());
        grid().SetRowHeight(1, 20, 20);
        grid().SetColWidth(1, 10, 60);
    }
    // The line height of the standard font on the grid's DC.
    int LineHeight()
    {
        CDC* pDC = grid().GetGridDC();
        CFont* pOld = grid().SelectStyleFont(pDC, grid().GetStandardStyle());
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
        grid().ResetGridDC();
        return tm.tmHeight + tm.tmExternalLeading;
    }
    int TextWidth(LPCTSTR psz)
    {
        CDC* pDC = grid().GetGridDC();
        CFont* pOld = grid().SelectStyleFont(pDC, grid().GetStandardStyle());
        const int cx = pDC->GetTextExtent(psz, (int)strlen(psz)).cx;
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
        grid().ResetGridDC();
        return cx;
    }
};
} // namespace

TEST_F(HiddenAndFit, HiddenRowsAndColumnsTakeNoRoomAndFollowInsertions)
{
    const CRect before = grid().GetCellWindowRect(6, 1);
    ASSERT_TRUE(grid().HideRows(3, 5));
    EXPECT_FALSE(grid().HideRows(4, 4)); // already hidden: nothing changes
    EXPECT_EQ(0, grid().GetRowHeight(4));
    EXPECT_EQ(before.top - 60, grid().GetCellWindowRect(6, 1).top);
    ASSERT_TRUE(grid().InsertRows(1, 2));
    for (ROWCOL r = 1; r <= 9; ++r)
        EXPECT_EQ(r >= 5 && r <= 7, grid().QueryRowHidden(r)) << r;
    ASSERT_TRUE(grid().RemoveRows(6, 6));
    EXPECT_TRUE(grid().QueryRowHidden(5));
    EXPECT_TRUE(grid().QueryRowHidden(6));
    EXPECT_FALSE(grid().QueryRowHidden(7));
    // Shown again with their old heights.
    ASSERT_TRUE(grid().HideRows(5, 6, FALSE));
    EXPECT_EQ(20, grid().GetRowHeight(5));
    BOOL abStates[3] = {TRUE, FALSE, TRUE};
    ASSERT_TRUE(grid().HideCols(2, 4, TRUE, abStates));
    EXPECT_EQ(0, grid().GetColWidth(2));
    EXPECT_EQ(60, grid().GetColWidth(3));
    EXPECT_EQ(0, grid().GetColWidth(4));
    EXPECT_FALSE(grid().HideRows(500, 600)); // beyond the rows
}

// The headers a printout's settings leave out take no room while it prints.
TEST_F(HiddenAndFit, APrintoutLeavesOutTheHeadersItsSettingsLeaveOut)
{
    CGXProperties* pProp = grid().GetProperties();
    ASSERT_NE(nullptr, pProp);
    pProp->m_abPrint[4] = FALSE; // column headers
    pProp->m_abPrint[3] = TRUE; // row headers
    EXPECT_FALSE(grid().QueryRowHidden(0)) << "on the screen the headers show";
    grid().m_bPrinting = TRUE;
    EXPECT_TRUE(grid().QueryRowHidden(0));
    EXPECT_EQ(0, grid().GetRowHeight(0));
    EXPECT_FALSE(grid().QueryColHidden(0));
    EXPECT_FALSE(grid().QueryRowHidden(1));
    pProp->m_abPrint[3] = FALSE;
    EXPECT_TRUE(grid().QueryColHidden(0));
    grid().m_bPrinting = FALSE;
    EXPECT_FALSE(grid().QueryColHidden(0));
}

// In a splitter window only the first pane row shows the column headers and only the first
// pane column the row headers.
TEST(GridSplitterHeaders, OnlyTheFirstPanesShowTheHeaders)
{
    GXTestEnsureGridClasses();
    struct Case
    {
        int nPaneRow, nPaneCol;
        BOOL bColHeadersHidden, bRowHeadersHidden;
    } cases[] = {
        {0, 0, FALSE, FALSE}, {1, 0, TRUE, FALSE}, {0, 1, FALSE, TRUE}, {1, 1, TRUE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pane " << c.nPaneRow << "," << c.nPaneCol);
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "splitter headers",
                                    WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr));
        CSplitterWnd splitter;
        ASSERT_TRUE(splitter.CreateStatic(&parent, 2, 2));
        CGXGridWnd grid;
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &splitter,
                                splitter.IdFromRowCol(c.nPaneRow, c.nPaneCol)));
        grid.Initialize();
        GXImplementHideCells(&grid);
        grid.SetRowCount(10);
        grid.SetColCount(5);
        EXPECT_EQ(c.bColHeadersHidden, grid.QueryRowHidden(0));
        EXPECT_EQ(c.bRowHeadersHidden, grid.QueryColHidden(0));
        EXPECT_FALSE(grid.QueryRowHidden(1));
        EXPECT_FALSE(grid.QueryColHidden(1));
        grid.DestroyWindow();
        splitter.DestroyWindow();
        parent.DestroyWindow();
    }
}

TEST_F(HiddenAndFit, RowHeightsFitWrappedAndMultiLineText)
{
    const int nLine = LineHeight();
    grid().SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle().SetValue("one\ntwo\nthree"));
    grid().SetStyleRange(CGXRange(3, 2, 3, 2),
                         CGXStyle().SetWrapText(TRUE).SetValue("wrapped text over a "
                                                               "narrow column of sixty"));
    grid().SetStyleRange(CGXRange(4, 1, 4, 1), CGXStyle().SetValue("x"));
    ASSERT_TRUE(grid().FitRowHeights(CGXRange().SetRows(2, 4)));
    // Three lines, and at least three wrapped lines, each a line of the font.
    EXPECT_GE(grid().GetRowHeight(2), 3 * nLine);
    EXPECT_LT(grid().GetRowHeight(2), 4 * nLine);
    EXPECT_GE(grid().GetRowHeight(3), 3 * nLine);
    EXPECT_GE(grid().GetRowHeight(4), nLine);
    EXPECT_LT(grid().GetRowHeight(4), 2 * nLine);
    // Never shrinking keeps a tall row tall after its text got shorter.
    grid().SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle().SetValue("one"));
    const int nTall = grid().GetRowHeight(2);
    ASSERT_TRUE(grid().FitRowHeights(CGXRange().SetRows(2, 2), TRUE, GX_INVALIDATE | 8));
    EXPECT_EQ(nTall, grid().GetRowHeight(2));
    ASSERT_TRUE(grid().FitRowHeights(CGXRange().SetRows(2, 2)));
    EXPECT_LT(grid().GetRowHeight(2), 2 * nLine);
}

TEST_F(HiddenAndFit, NoRowGrowsBeyondTheWindowAndHiddenColumnsMeasureNothing)
{
    CString strMany;
    for (int i = 0; i < 80; ++i)
        strMany += "line\n";
    grid().SetStyleRange(CGXRange(3, 1, 3, 1), CGXStyle().SetValue(strMany));
    ASSERT_TRUE(grid().FitRowHeights(CGXRange().SetRows(3, 3)));
    EXPECT_EQ(grid().GetGridRect().Height() - grid().GetRowHeight(0) - 1, grid().GetRowHeight(3));
    // A row whose text sits only in a hidden column keeps its height.
    grid().SetStyleRange(CGXRange(5, 4, 5, 4), CGXStyle().SetValue("a\nb\nc\nd"));
    ASSERT_TRUE(grid().HideCols(4, 4));
    ASSERT_TRUE(grid().FitRowHeights(CGXRange(5, 4, 5, 4), TRUE, GX_INVALIDATE | 8));
    EXPECT_EQ(20, grid().GetRowHeight(5));
}

TEST_F(HiddenAndFit, ColumnWidthsFitTheWidestLine)
{
    grid().SetStyleRange(CGXRange(2, 3, 2, 3), CGXStyle().SetValue("short\na much longer line"));
    grid().SetStyleRange(CGXRange(4, 3, 4, 3), CGXStyle().SetValue("mid length"));
    ASSERT_TRUE(grid().FitColWidths(CGXRange().SetCols(3, 3)));
    const int nNeed = TextWidth("a much longer line");
    EXPECT_GE(grid().GetColWidth(3), nNeed);
    EXPECT_LT(grid().GetColWidth(3), nNeed + 20); // the control's margins only
}

// What a cell's control measures: a text naming a bitmap of the pool measures as the
// bitmap (the flat check strip, 65 x 13) unless the cell is an edit cell, and a covered cell
// lays its text out over its whole range.
TEST_F(HiddenAndFit, CellsMeasureWhatTheyShow)
{
    GXImplementCoveredCells(&grid());
    const CString strWrapped = "wrapped text over a narrow column of sixty";
    grid().SetStyleRange(CGXRange(2, 1, 2, 1),
                         CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue("#BMP(20026)"));
    grid().SetStyleRange(CGXRange(2, 2, 2, 2),
                         CGXStyle().SetControl(GX_IDS_CTRL_EDIT).SetValue("#BMP(20026)"));
    grid().SetStyleRange(CGXRange(3, 1, 3, 3), CGXStyle().SetWrapText(TRUE).SetValue(strWrapped));
    ASSERT_TRUE(grid().SetCoveredCells(3, 2, 3, 3));
    auto measure = [&](ROWCOL nRow, ROWCOL nCol, BOOL bHeight, CSize* pBorders) {
        const CGXStyle& style = grid().GetCachedCellStyle(nRow, nCol);
        CGXControl* pControl = grid().LookupControl(style.GetControl());
        CDC* pDC = grid().GetGridDC();
        const CSize size =
            pControl->MeasureCellSize(pDC, nRow, nCol, style, &grid().GetStandardStyle(), bHeight);
        grid().ResetGridDC();
        if (pBorders != nullptr)
            *pBorders = pControl->AddBorders(CSize(65, 13), style);
        return size;
    };
    CSize bitmap;
    EXPECT_EQ(measure(2, 1, FALSE, &bitmap), bitmap);
    EXPECT_EQ(measure(2, 1, TRUE, nullptr), bitmap);
    const CSize text = measure(2, 2, FALSE, &bitmap);
    EXPECT_GE(text.cx, TextWidth("#BMP(20026)"));
    EXPECT_NE(text, bitmap);
    // The covered range is two columns wide: its text wraps into fewer lines.
    EXPECT_LT(measure(3, 2, TRUE, nullptr).cy, measure(3, 1, TRUE, nullptr).cy);
}

// A fit is one undo step, named as the menu shows it.
TEST_F(HiddenAndFit, AFitIsOneUndoStepNamedResizeToFit)
{
    GXImplementUndoRedo(&grid());
    grid().SetStyleRange(CGXRange(2, 3, 3, 4), CGXStyle().SetValue("a much longer line"));
    const CObList& undo = grid().GetParam()->m_undoList;
    const INT_PTR nSteps = undo.GetCount();
    ASSERT_TRUE(grid().FitColWidths(CGXRange().SetCols(3, 4)));
    ASSERT_EQ(nSteps + 1, undo.GetCount());
    EXPECT_STREQ("Resize to Fit", static_cast<CGXCommand*>(undo.GetHead())->GetName());
    EXPECT_GT(grid().GetColWidth(3), 60);
    ASSERT_TRUE(grid().Undo());
    EXPECT_EQ(60, grid().GetColWidth(3));
    EXPECT_EQ(60, grid().GetColWidth(4));
}

TEST_F(HiddenAndFit, AFitThatRunsLongFitsEveryRowUnlessTheUserCancels)
{
    GXImplementLongOperation();
    const int nLine = LineHeight();
    for (ROWCOL r = 2; r <= 12; ++r)
        grid().SetStyleRange(CGXRange(r, 1, r, 1), CGXStyle().SetValue("one\ntwo\nthree"));
    BOOL bFitted = FALSE;
    {
        CGridSteppingClock clock(1000); // the fit runs "long" from its first row on
        bFitted = grid().FitRowHeights(CGXRange().SetRows(2, 12));
    }
    ASSERT_TRUE(bFitted);
    for (ROWCOL r = 2; r <= 12; ++r)
        EXPECT_GE(grid().GetRowHeight(r), 3 * nLine) << "row " << r;
}
