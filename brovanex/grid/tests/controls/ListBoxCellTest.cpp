// List-box cells: the choices drawn in the cell with the value's line inverted (scrolled into
// view when it lies below the cell), the list window over the current cell choosing a line by
// click and by typing, and the chosen line stored as the cell's value.
#include "GridFixture.h"
#include "controls/GXListBox.h"
#include "core/GXGridParam.h"
#include "fw/gdi_guard.h"
#include <gtest/gtest.h>

namespace {
const WORD kListBox = 52522;
const COLORREF kText = RGB(0, 0, 0), kBack = RGB(255, 255, 255);

class ListBoxCell : public CGridFixture<>
{
protected:
    ListBoxCell() : CGridFixture<>(6, 3)
    {
        grid().SetColWidth(1, 2, 120);
        grid().SetRowHeight(1, 6, 80);
    }
    void SetList(ROWCOL nRow, const char* pszChoices, const char* pszValue)
    {
        grid().SetStyleRange(CGXRange(nRow, 1, nRow, 1),
                             CGXStyle()
                                 .SetControl(kListBox)
                                 .SetChoiceList(pszChoices)
                                 .SetValue(pszValue)
                                 .SetTextColor(kText)
                                 .SetInterior(kBack));
    }
    CGXListBox* Control(ROWCOL nRow)
    {
        return dynamic_cast<CGXListBox*>(grid().GetControl(nRow, 1));
    }
    CRect Inner(ROWCOL nRow) { return Control(nRow)->GetCellRect(nRow, 1); }
    int LineHeight()
    {
        CClientDC dc(&grid());
        CFont* pOld =
            dc.SelectObject(grid().FindOrMakeFont(grid().GetCachedCellStyle(1, 1).GetFont()));
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        return tm.tmHeight + tm.tmExternalLeading;
    }
    // Lines of the cell that are shown inverted (mostly the text colour's background).
    std::vector<int> InvertedLines(ROWCOL nRow)
    {
        std::vector<int> lines;
        const CRect inner = Inner(nRow);
        const int nLine = LineHeight();
        for (int i = 0; inner.top + (i + 1) * nLine <= inner.bottom; ++i) {
            const int y = inner.top + i * nLine + nLine / 2;
            int nDark = 0;
            for (int x = inner.left + 2; x < inner.right - 2; ++x)
                nDark += m_w.Pixel(x, y) == kText;
            if (nDark > (inner.Width() - 4) / 2)
                lines.push_back(i);
        }
        return lines;
    }
};
} // namespace

TEST_F(ListBoxCell, InactiveCellsShowTheValuesLineInverted)
{
    SetList(1, "Red\nGreen\nBlue", "Green");
    SetList(2, "Red\nGreen\nBlue", "Purple"); // not a choice: nothing selected
    // Twelve choices in a cell of fewer lines: the selected last one is the last line shown.
    SetList(3, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", "12");
    m_w.Capture();
    EXPECT_EQ(InvertedLines(1), std::vector<int> {1});
    EXPECT_TRUE(InvertedLines(2).empty());
    const int nVisible = Inner(3).Height() / LineHeight();
    ASSERT_LT(nVisible, 12);
    EXPECT_EQ(InvertedLines(3), std::vector<int> {nVisible - 1});
}

TEST_F(ListBoxCell, ClickAndTypingChooseALineThatIsStored)
{
    SetList(1, "Red\nGreen\nBlue", "Red");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXListBox* pList = Control(1);
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(pList->IsInitRowCol(1, 1));
    // A click on the third line activates the cell and lets the list select it.
    const CRect inner = Inner(1);
    const CPoint point(inner.left + 10, inner.top + 2 * LineHeight() + LineHeight() / 2);
    ASSERT_TRUE(pList->LButtonUp(0, point, GX_HITSTATE_INCELL));
    EXPECT_TRUE(pList->IsActive());
    m_w.Capture(); // lays the window over the cell
    GXTestPump();
    ASSERT_TRUE(pList->IsWindowVisible());
    CString strText;
    ASSERT_TRUE(pList->GetEditText(strText));
    EXPECT_STREQ(strText, "Blue");
    EXPECT_TRUE(pList->GetModify());
    // Typing in the list: Home, then "G" picks Green.
    pList->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    pList->SendMessage(WM_CHAR, 'g', 0);
    ASSERT_TRUE(pList->GetEditText(strText));
    EXPECT_STREQ(strText, "Green");
    ASSERT_TRUE(pList->Store());
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "Green");
    EXPECT_FALSE(pList->IsActive());
}

TEST_F(ListBoxCell, ValueNotAmongTheChoicesGivesAnEmptyEditText)
{
    SetList(1, "Red\nGreen\nBlue", "Purple");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXListBox* pList = Control(1);
    ASSERT_TRUE(pList->RouteKeyMessage(WM_KEYDOWN, VK_DOWN, 1, 0));
    ASSERT_TRUE(pList->IsActive());
    CString strText = "x";
    ASSERT_TRUE(pList->GetEditText(strText));
    EXPECT_STREQ(strText, "");
    // Double clicks activate only with the activation flag 8.
    pList->SetActive(FALSE);
    grid().GetParam()->m_wActivateCell = 1;
    pList->LButtonDblClk(0, Inner(1).CenterPoint());
    EXPECT_FALSE(pList->IsActive());
    grid().GetParam()->m_wActivateCell = 8;
    pList->LButtonDblClk(0, Inner(1).CenterPoint());
    EXPECT_TRUE(pList->IsActive());
}

TEST_F(ListBoxCell, TheListOverACellPartlyUnderTheFrozenRowsIsCutAtTheirEdge)
{
    grid().SetFrozenRows(1);
    grid().SetRowHeight(1, 6, 40);
    const int nFrozenBottom = grid().CalcRectFromRowCol(1, 1).bottom;
    SetList(3, "Red\nGreen\nBlue", "Green");
    ASSERT_TRUE(grid().SetCoveredCells(3, 1, 5, 1));
    ASSERT_TRUE(grid().SetCurrentCell(3, 1));
    CGXListBox* pList = Control(3);
    ASSERT_TRUE(pList->RouteKeyMessage(WM_KEYDOWN, VK_DOWN, 1, 0));
    grid().UpdateWindow();
    ASSERT_TRUE(pList->IsWindowVisible());
    CGdiHandle<HRGN> rgn(::CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(ERROR, ::GetWindowRgn(pList->m_hWnd, rgn.Get())) << "not cut while in view";

    // The rows above the block's second row scrolled away without a scroll of the window: the
    // list is laid over the block again when it is drawn, its top part under the frozen row.
    grid().SetTopRow(4, GX_INVALIDATE);
    grid().UpdateWindow();
    ASSERT_TRUE(pList->IsWindowVisible());
    CRect rectWnd;
    pList->GetWindowRect(&rectWnd);
    grid().ScreenToClient(&rectWnd);
    ASSERT_LT(rectWnd.top, nFrozenBottom);
    ASSERT_NE(ERROR, ::GetWindowRgn(pList->m_hWnd, rgn.Get()));
    CRect rectShown;
    ::GetRgnBox(rgn.Get(), &rectShown);
    rectShown.OffsetRect(rectWnd.TopLeft());
    EXPECT_EQ(nFrozenBottom, rectShown.top);
    EXPECT_EQ(rectWnd.bottom, rectShown.bottom);

    // Back in view, it shows whole.
    grid().SetTopRow(2, GX_INVALIDATE);
    grid().UpdateWindow();
    EXPECT_EQ(ERROR, ::GetWindowRgn(pList->m_hWnd, rgn.Get()));
}

TEST_F(ListBoxCell, AKeyInTheListBringsItsCellIntoView)
{
    SetList(2, "Red\nGreen\nBlue", "Red");
    ASSERT_TRUE(grid().SetCurrentCell(2, 1));
    CGXListBox* pList = Control(2);
    ASSERT_TRUE(pList->RouteKeyMessage(WM_KEYDOWN, VK_DOWN, 1, 0));
    grid().UpdateWindow();
    ASSERT_TRUE(pList->IsWindowVisible());
    grid().SetTopRow(4, GX_INVALIDATE);
    grid().UpdateWindow();
    pList->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(2u, grid().GetTopRow());
    CString strText;
    ASSERT_TRUE(pList->GetEditText(strText));
    EXPECT_STREQ(strText, "Green");
}

// The list window's background is the cell's interior brush, hatched as the cell shows it.
TEST_F(ListBoxCell, TheListErasesWithTheCellsInteriorBrush)
{
    SetList(1, "Red\nGreen", "Red");
    grid().SetStyleRange(
        CGXRange(1, 1, 1, 1),
        CGXStyle().SetInterior(
            CGXBrush().SetStyle(BS_HATCHED).SetHatch(HS_CROSS).SetColor(RGB(255, 0, 0))));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXListBox* pList = Control(1);
    ASSERT_TRUE(pList->RouteKeyMessage(WM_KEYDOWN, VK_DOWN, 1, 0));
    grid().UpdateWindow();
    ASSERT_TRUE(pList->IsWindowVisible());
    CRect rect;
    pList->GetClientRect(&rect);
    CClientDC screen(pList);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height()));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    pList->SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
    int nRed = 0, nWhite = 0;
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x) {
            const COLORREF cr = dc.GetPixel(x, y);
            nRed += cr == RGB(255, 0, 0);
            nWhite += cr == RGB(255, 255, 255);
        }
    dc.SelectObject(pOld);
    EXPECT_GT(nRed, 0) << "the hatch lines";
    EXPECT_GT(nWhite, rect.Width() * rect.Height() / 2) << "between them";
}
