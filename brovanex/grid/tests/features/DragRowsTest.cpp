// Dragging selected rows by their headers, with real mouse messages: the block lands before
// the row it is dropped on, with its cells and heights; a drop onto the block or just after it
// changes nothing; past the last row the block goes to the end; columns move the same way; and
// with moves disabled or Ctrl held a press on a selected header selects instead of dragging.
#include "GridFixture.h"
#include "GridKeyboard.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridUserDragSelectRangeImp.h"
#include <gtest/gtest.h>
#include <string>

namespace {
// Ten rows by four columns in a 640 by 400 window, with the drag-select implementation switched on
// for every test.
class GridDragRows : public CGridFixture<>
{
protected:
    GridDragRows() : CGridFixture<>(10, 4, 640, 400)
    {
        GXImplementUserDragSelectRange(&Grid());
        // Row r holds the text r in column 1 and is 15 + r pixels high, so a moved row can be
        // traced by both: row 2 is 17 high, row 4 is 19.
        for (ROWCOL r = 1; r <= 10; ++r) {
            CString s;
            s.Format("%lu", r);
            Grid().SetValueRange(CGXRange(r, 1, r, 1), s);
            Grid().SetRowHeight(r, r, (int)(15 + r));
        }
        Grid().SetFocus();
        CGridKeyboard::Dispatch();
    }
    // Undoes any CGridKeyboard::Hold a test left on, so a held key cannot carry into the next
    // test.
    ~GridDragRows() override { CGridKeyboard::Hold(FALSE, FALSE); }
    CGXGridWnd& Grid() { return m_w.Grid(); }
    // Column 1 of every row, comma-joined: the unmoved grid reads "1,2,3,4,5,6,7,8,9,10".
    std::string Rows()
    {
        std::string s;
        for (ROWCOL r = 1; r <= Grid().GetRowCount(); ++r)
            s += std::string(r > 1 ? "," : "") + (LPCTSTR)Grid().GetStoredCellValueText(r, 1);
        return s;
    }
    // Column 0 and row 0 are the headers; a press at a header's centre starts a row or column
    // gesture.
    CPoint RowHeader(ROWCOL nRow) { return Grid().CalcRectFromRowCol(nRow, 0).CenterPoint(); }
    CPoint ColHeader(ROWCOL nCol) { return Grid().CalcRectFromRowCol(0, nCol).CenterPoint(); }
    void Send(UINT nMessage, CPoint pt, UINT nFlags)
    {
        Grid().SendMessage(nMessage, nFlags, MAKELPARAM(pt.x, pt.y));
    }
    // Writes the selection straight into the range list after clearing it, instead of selecting
    // with the mouse.
    void SelectRows(ROWCOL nFrom, ROWCOL nTo)
    {
        Grid().SetSelection(nullptr);
        Grid().GetParam()->m_selRects.AddRange(CGXRange().SetRows(nFrom, nTo));
    }
    // One move between press and release carries the drag to its target; the modifier flags go
    // with all three messages, the button bit only with the first two.
    void Drag(CPoint ptFrom, CPoint ptTo, UINT nKeys = 0)
    {
        Send(WM_LBUTTONDOWN, ptFrom, MK_LBUTTON | nKeys);
        Send(WM_MOUSEMOVE, ptTo, MK_LBUTTON | nKeys);
        Send(WM_LBUTTONUP, ptTo, nKeys);
        CGridKeyboard::Dispatch();
    }
};
} // namespace

TEST_F(GridDragRows, TwoSelectedRowsDraggedBelowAThirdMoveWithTheirHeights)
{
    // Select rows 2 and 3 by their headers, then drag them by row 2's header onto row 5.
    Send(WM_LBUTTONDOWN, RowHeader(2), MK_LBUTTON);
    Send(WM_MOUSEMOVE, RowHeader(3), MK_LBUTTON);
    Send(WM_LBUTTONUP, RowHeader(3), 0);
    ASSERT_EQ(1, Grid().GetParam()->m_selRects.GetCount());
    // Rows 2 and 3 dropped on row 5 land before it: old row 4 moves up to row 2 with its 19
    // pixels, and the block takes rows 3 and 4 with 17 and 18.
    Drag(RowHeader(2), RowHeader(5));
    EXPECT_EQ("1,4,2,3,5,6,7,8,9,10", Rows());
    EXPECT_EQ(19, Grid().GetRowHeight(2));
    EXPECT_EQ(17, Grid().GetRowHeight(3));
    EXPECT_EQ(18, Grid().GetRowHeight(4));
    EXPECT_FALSE(Grid().GetParam()->m_selRects.IsEmpty());
    // One Undo restores the whole move.
    ASSERT_TRUE(Grid().Undo());
    EXPECT_EQ("1,2,3,4,5,6,7,8,9,10", Rows());
}

TEST_F(GridDragRows, TheDropTargetDecidesWhereTheBlockLands)
{
    struct Case
    {
        const char* pszName;
        ROWCOL nDropRow; // 0: below the last row
        const char* pszExpected;
    };
    const Case cases[] = {
        {"onto the row just after the block", 6, "1,2,3,4,5,6,7,8,9,10"},
        {"onto a row of the block", 4, "1,2,3,4,5,6,7,8,9,10"},
        {"onto row 9", 9, "1,2,6,7,8,3,4,5,9,10"},
        {"onto row 1", 1, "3,4,5,1,2,6,7,8,9,10"},
        {"past the last row", 0, "1,2,6,7,8,9,10,3,4,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SelectRows(3, 5);
        // Case 0 aims 15 pixels below the bottom of row 10, beyond the last row.
        CPoint ptTo = RowHeader(c.nDropRow == 0 ? 10 : c.nDropRow);
        if (c.nDropRow == 0)
            ptTo.y = Grid().CalcRectFromRowCol(10, 0).bottom + 15;
        Drag(RowHeader(4), ptTo);
        EXPECT_EQ(c.pszExpected, Rows());
        auto* pImp = dynamic_cast<CGXGridUserDragSelectRangeImp*>(Grid().UserDragSelectRangeImp());
        ASSERT_NE(pImp, nullptr);
        EXPECT_FALSE(pImp->IsDragging());
        // Undo only when something moved, so each case starts again from the original order.
        if (Rows() != "1,2,3,4,5,6,7,8,9,10") {
            ASSERT_TRUE(Grid().Undo());
        }
    }
}

TEST_F(GridDragRows, ColumnsMoveTheSameWay)
{
    for (ROWCOL c = 1; c <= 4; ++c) {
        Grid().SetValueRange(CGXRange(2, c, 2, c), CString((char)('A' + c - 1)));
        Grid().SetColWidth(c, c, (int)(50 + c));
    }
    Grid().GetParam()->m_selRects.AddRange(CGXRange().SetCols(1));
    // Column 1 dropped on column 4 lands before it, so row 2 reads B, C, A, D and column 3 takes
    // A's text and its width of 51.
    Drag(ColHeader(1), ColHeader(4));
    EXPECT_EQ("B", std::string((LPCTSTR)Grid().GetStoredCellValueText(2, 1)));
    EXPECT_EQ("A", std::string((LPCTSTR)Grid().GetStoredCellValueText(2, 3)));
    EXPECT_EQ(51, Grid().GetColWidth(3));
}

TEST_F(GridDragRows, WithoutMovesOrWithCtrlAPressSelects)
{
    Grid().GetParam()->EnableMoveRows(FALSE);
    SelectRows(3, 5);
    // With moves off, the press on a selected header starts a new row selection from row 4 to row
    // 8 instead of a drag.
    Drag(RowHeader(4), RowHeader(8));
    EXPECT_EQ("1,2,3,4,5,6,7,8,9,10", Rows());
    EXPECT_EQ(1, Grid().GetParam()->m_selRects.GetCount());
    const CGXRange* pRange =
        Grid().GetParam()->m_selRects.GetRangeAt(Grid().GetParam()->m_selRects.GetHeadPosition());
    EXPECT_TRUE(pRange->IsRows());
    EXPECT_EQ(4u, pRange->top);
    EXPECT_EQ(8u, pRange->bottom) << "the press started a row selection instead";

    Grid().GetParam()->EnableMoveRows(TRUE);
    SelectRows(3, 5);
    // Ctrl is held as key state and also sent in the message flags; the click then takes row 4 out
    // of the selection and leaves row 3 in it.
    CGridKeyboard::Hold(TRUE, FALSE);
    Send(WM_LBUTTONDOWN, RowHeader(4), MK_LBUTTON | MK_CONTROL);
    Send(WM_LBUTTONUP, RowHeader(4), MK_CONTROL);
    CGridKeyboard::Dispatch();
    CGridKeyboard::Hold(FALSE, FALSE);
    EXPECT_EQ("1,2,3,4,5,6,7,8,9,10", Rows());
    EXPECT_FALSE(Grid().GetParam()->m_selRects.IsCellInList(4, 1)) << "Ctrl+click deselected it";
    EXPECT_TRUE(Grid().GetParam()->m_selRects.IsCellInList(3, 1));
}

TEST_F(GridDragRows, AHiddenRowInTheDraggedBlockStaysHiddenWhereItLands)
{
    GXImplementHideCells(&Grid());
    // Row 4 is hidden inside block 3-5; after the drop on row 9 the block fills rows 6 to 8, so
    // the hidden row ends at row 7 and no other row is hidden.
    ASSERT_TRUE(Grid().HideRows(4, 4));
    SelectRows(3, 5);
    Drag(RowHeader(3), RowHeader(9));
    ASSERT_EQ("1,2,6,7,8,3,4,5,9,10", Rows());
    for (ROWCOL r = 1; r <= 10; ++r)
        EXPECT_EQ(r == 7, Grid().QueryRowHidden(r) != FALSE) << r;
}
