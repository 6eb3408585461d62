// The mouse over a grid window, with real button messages: a click makes a cell current, a
// click in the current cell's text edits it at the clicked character, the release goes to
// the control that had the press (a check box toggles), a second button cancels, a release
// outside the grid still reports a cell, a held button below the grid auto-scrolls, a cancel
// or a framework exception ends a press, and a double click reaches the grid or the active
// control.
#include "CellTextPoint.h"
#include "GridFixture.h"
#include "GridKeyboard.h"
#include "controls/GXEditControl.h"
#include "controls/GXStatic.h"
#include "core/GXGridParam.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records the left button's steps and double clicks as the grid reports them; a press may
// meet a framework exception.
class CTrackingGrid : public CGXGridWnd
{
public:
    ROWCOL m_nDragRow = 0, m_nDragCol = 0;
    WORD m_nLastHitState = 0;
    BOOL m_bThrowOnPress = FALSE;
    std::vector<std::string> m_dblClicks;
    BOOL OnLButtonTrackRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nDragRow, ROWCOL nDragCol,
                              CPoint point, UINT nFlags, WORD nHitState) override
    {
        m_nDragRow = nDragRow;
        m_nDragCol = nDragCol;
        m_nLastHitState = nHitState;
        if (m_bThrowOnPress && (nHitState & 0x04))
            AfxThrowUserException();
        return CGXGridWnd::OnLButtonTrackRowCol(nRow, nCol, nDragRow, nDragCol, point, nFlags,
                                                nHitState);
    }
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint) override
    {
        m_dblClicks.push_back("grid " + std::to_string(nRow) + "," + std::to_string(nCol));
        return TRUE;
    }
};

// A cell control that takes double clicks itself.
class CDblClkStatic : public CGXStatic
{
public:
    CDblClkStatic(CGXGridCore* pGrid, std::vector<std::string>& seen)
        : CGXStatic(pGrid), m_seen(seen)
    { }
    BOOL LButtonDblClk(UINT, CPoint) override
    {
        m_seen.push_back("control");
        return TRUE;
    }
    std::vector<std::string>& m_seen;
};

class GridMouse : public CGridFixture<CTrackingGrid>
{
protected:
    GridMouse() : CGridFixture<CTrackingGrid>(200, 6, 640, 480)
    {
        grid().SetColWidth(1, 6, 90);
        grid().SetFocus();
        CGridKeyboard::Dispatch();
    }
    CTrackingGrid& grid() { return static_cast<CTrackingGrid&>(m_w.Grid()); }
    CPoint CellPoint(ROWCOL nRow, ROWCOL nCol, int dx = -1)
    {
        const CRect rect = grid().CalcRectFromRowCol(nRow, nCol);
        return CPoint(dx < 0 ? rect.CenterPoint().x : rect.left + dx, rect.CenterPoint().y);
    }
    void Send(UINT nMessage, CPoint pt, UINT nFlags = 0)
    {
        grid().SendMessage(nMessage, nFlags, MAKELPARAM(pt.x, pt.y));
    }
    void Click(CPoint pt)
    {
        Send(WM_LBUTTONDOWN, pt, MK_LBUTTON);
        Send(WM_LBUTTONUP, pt);
        CGridKeyboard::Dispatch();
    }
    void ExpectCurrent(ROWCOL nRow, ROWCOL nCol, const char* pszWhat)
    {
        ROWCOL r = 0, c = 0;
        ASSERT_TRUE(grid().GetCurrentCell(r, c)) << pszWhat;
        EXPECT_EQ(r, nRow) << pszWhat;
        EXPECT_EQ(c, nCol) << pszWhat;
    }
    CGXEditControl* Edit() { return dynamic_cast<CGXEditControl*>(grid().GetCurrentCellControl()); }
    CGridKeyboard m_keys;
};
} // namespace

TEST_F(GridMouse, AClickMakesTheCellCurrentAndCapturesOnlyWhileHeld)
{
    const struct
    {
        ROWCOL nRow, nCol;
    } cells[] = {{3, 2}, {1, 1}, {7, 6}};
    for (const auto& c : cells) {
        Send(WM_LBUTTONDOWN, CellPoint(c.nRow, c.nCol), MK_LBUTTON);
        EXPECT_EQ(::GetCapture(), grid().m_hWnd);
        Send(WM_LBUTTONUP, CellPoint(c.nRow, c.nCol));
        EXPECT_EQ(::GetCapture(), nullptr);
        ExpectCurrent(c.nRow, c.nCol, "clicked");
        EXPECT_EQ(grid().m_nLastHitState & 0x50, 0x50) << "released over the pressed cell";
    }
    // A disabled cell is not made current by a click.
    grid().SetStyleRange(CGXRange(4, 4, 4, 4), CGXStyle().SetEnabled(FALSE));
    Click(CellPoint(4, 4));
    ExpectCurrent(7, 6, "disabled cell clicked");
}

TEST_F(GridMouse, AClickInTheCurrentCellsTextPlacesTheCaret)
{
    grid().SetValueRange(CGXRange(2, 3, 2, 3), "abcdef");
    Click(CellPoint(2, 3));
    ExpectCurrent(2, 3, "clicked");
    Click(CellPoint(2, 3, 3));
    ASSERT_NE(Edit(), nullptr);
    ASSERT_TRUE(Edit()->IsActive());
    int nStart = -1, nEnd = -1;
    Edit()->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0) << "the caret before the first character";
    CGridKeyboard::Type("Z");
    CString strText;
    Edit()->GetWindowText(strText);
    EXPECT_STREQ(strText, "Zabcdef");
}

TEST_F(GridMouse, TheReleaseGoesToTheControlThatHadThePress)
{
    grid().SetStyleRange(CGXRange(5, 2, 5, 2),
                         CGXStyle()
                             .SetControl(52516)
                             .SetValue("0")
                             .SetHorizontalAlignment(DT_CENTER)
                             .SetVerticalAlignment(DT_VCENTER));
    const CPoint ptBox = CellPoint(5, 2);
    Click(ptBox);
    EXPECT_STREQ(grid().GetValueRowCol(5, 2), "1") << "a click checks the box";
    Click(ptBox);
    EXPECT_STREQ(grid().GetValueRowCol(5, 2), "0") << "and unchecks it";

    // Pressed in the box and released over another cell: nothing is clicked.
    Send(WM_LBUTTONDOWN, ptBox, MK_LBUTTON);
    Send(WM_MOUSEMOVE, CellPoint(5, 4), MK_LBUTTON);
    Send(WM_LBUTTONUP, CellPoint(5, 4));
    EXPECT_STREQ(grid().GetValueRowCol(5, 2), "0");
    EXPECT_EQ(grid().m_nLastHitState & 0x40, 0) << "released away from the pressed cell";
    EXPECT_EQ(grid().m_nDragCol, 4u);
}

TEST_F(GridMouse, ASecondButtonCancelsAndAReleaseOutsideStillReportsACell)
{
    Send(WM_LBUTTONDOWN, CellPoint(3, 3), MK_LBUTTON);
    ASSERT_EQ(::GetCapture(), grid().m_hWnd);
    Send(WM_RBUTTONDOWN, CellPoint(3, 3), MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(::GetCapture(), nullptr) << "the mouse mode ended";
    EXPECT_EQ(grid().m_wMouseDown, 0);

    Send(WM_LBUTTONDOWN, CellPoint(3, 3), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(5000, CellPoint(3, 3).y));
    EXPECT_EQ(grid().m_nDragRow, 3u);
    EXPECT_GE(grid().m_nDragCol, 1u);
    EXPECT_LE(grid().m_nDragCol, 6u) << "clamped into the grid";
}

TEST_F(GridMouse, AButtonHeldBelowTheGridScrollsDown)
{
    Send(WM_LBUTTONDOWN, CellPoint(3, 2), MK_LBUTTON);
    ASSERT_TRUE(grid().m_bAutoScroll);
    CRect rect;
    grid().GetClientRect(&rect);
    Send(WM_MOUSEMOVE, CPoint(CellPoint(3, 2).x, rect.bottom + 40), MK_LBUTTON);
    const ROWCOL nTop = grid().GetTopRow();
    // The steps are the auto-scroll plug-in's alone: the grid's own timer handling scrolls
    // nothing.
    static_cast<CGXGridCore&>(grid()).HandleTimer(992);
    EXPECT_EQ(grid().GetTopRow(), nTop);
    // The timer's ticks, driven.
    for (int i = 0; i < 5; ++i)
        grid().SendMessage(WM_TIMER, 992, 0);
    EXPECT_GT(grid().GetTopRow(), nTop);
    const ROWCOL nScrolled = grid().GetTopRow();
    Send(WM_LBUTTONUP, CPoint(CellPoint(3, 2).x, rect.bottom + 40));
    EXPECT_FALSE(grid().m_bAutoScroll);
    grid().SendMessage(WM_TIMER, 992, 0);
    EXPECT_EQ(grid().GetTopRow(), nScrolled) << "the release stops it";
}

// A cancel while a button is down ends the press: the selection it was building goes, and so
// does the cell it made current.
TEST_F(GridMouse, ACancelWhileAButtonIsDownEndsThePressItsSelectionAndItsCell)
{
    Click(CellPoint(2, 2));
    ExpectCurrent(2, 2, "clicked");
    Send(WM_LBUTTONDOWN, CellPoint(4, 3), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CellPoint(6, 4), MK_LBUTTON);
    ASSERT_FALSE(grid().GetParam()->m_selRects.IsEmpty()) << "the drag selects";
    grid().SendMessage(WM_CANCELMODE);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(grid().m_wMouseDown, 0);
    EXPECT_TRUE(grid().GetParam()->m_selRects.IsEmpty());
    ROWCOL nRow = 0, nCol = 0;
    EXPECT_FALSE(grid().GetCurrentCell(nRow, nCol));
    // The next click is a click of its own.
    Click(CellPoint(5, 5));
    ExpectCurrent(5, 5, "clicked after the cancel");
}

// A framework exception while the grid handles a press ends the mouse mode, so that the
// next press is taken as a press and not as a second button.
TEST_F(GridMouse, AFrameworkExceptionInAPressEndsTheMouseMode)
{
    grid().m_bThrowOnPress = TRUE;
    Send(WM_LBUTTONDOWN, CellPoint(3, 3), MK_LBUTTON);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(grid().m_wMouseDown, 0);
    grid().m_bThrowOnPress = FALSE;
    grid().m_nLastHitState = 0;
    Send(WM_LBUTTONDOWN, CellPoint(4, 4), MK_LBUTTON);
    EXPECT_EQ(grid().m_nLastHitState & 0x04, 0x04) << "the press is taken";
    EXPECT_EQ(::GetCapture(), grid().m_hWnd);
    Send(WM_LBUTTONUP, CellPoint(4, 4));
    ExpectCurrent(4, 4, "pressed after the exception");
}

// A double click reaches the cell's control only while it is active (editing); else the
// grid's callback has it.
TEST_F(GridMouse, ADoubleClickOnACellNotBeingEditedReachesTheGrid)
{
    grid().RegisterControl(60020, new CDblClkStatic(&grid(), grid().m_dblClicks), FALSE, FALSE);
    grid().SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetControl(60020));
    Send(WM_LBUTTONDBLCLK, CellPoint(3, 2), MK_LBUTTON);
    EXPECT_EQ(grid().m_dblClicks, std::vector<std::string>({"grid 3,2"}));
}

// A drag started on a column header keeps its row past the header rows while the mouse moves
// over them; the cursor over a window of the grid's own (the edit) is that window's.
TEST_F(GridMouse, ADragFromAColumnHeaderKeepsItsRowPastTheHeadersAndTheEditKeepsItsCursor)
{
    Send(WM_LBUTTONDOWN, CellPoint(0, 3), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CellPoint(0, 4), MK_LBUTTON);
    EXPECT_EQ(grid().m_nDragRow, 1u);
    EXPECT_EQ(grid().m_nDragCol, 4u);
    Send(WM_LBUTTONUP, CellPoint(0, 4));

    // The edit started by a click where the empty cell's text begins.
    Click(CellPoint(2, 3));
    Click(GXPointAfterCellText(&grid(), 2, 3));
    ASSERT_NE(Edit(), nullptr);
    ASSERT_TRUE(Edit()->IsActive());
    const LPARAM lHit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    EXPECT_EQ(grid().SendMessage(WM_SETCURSOR, (WPARAM)Edit()->m_hWnd, lHit), 0);
    EXPECT_NE(grid().SendMessage(WM_SETCURSOR, (WPARAM)grid().m_hWnd, lHit), 0);
}
