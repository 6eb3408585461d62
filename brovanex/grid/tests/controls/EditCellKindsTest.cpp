// The edit cell's variants in a grid: password cells show and copy only their mask
// character, spin cells step by their arrows and keys within their limits, hot-spot cells
// report their button; an auto-sized cell of each kind that edits text grows as it is typed.
#include "ButtonClickGrid.h"
#include "GridFixture.h"
#include "GridKeyboard.h"
#include "controls/GXArrowButton.h"
#include "controls/GXEditVariants.h"
#include "res/GXResource.h"
#include "controls/GXSpinEdit.h"
#include "features/GXFeatureSwitches.h"
#include <gtest/gtest.h>

namespace {
class EditCellKinds : public CGridFixture<>
{
protected:
    EditCellKinds() : CGridFixture<>(6, 3)
    {
        grid().SetColWidth(1, 3, 90);
        grid().SetRowHeight(1, 6, 24);
        // Focus is set before any key is sent, and Dispatch runs right after it so the focus
        // change is handled before a test starts typing.
        grid().SetFocus();
        CGridKeyboard::Dispatch();
    }
    // Reads the live edit window's text, which changes with each step or key, unlike the cell's
    // stored value, which only changes when Return ends the edit.
    CString WindowText(CWnd* pWnd)
    {
        CString s;
        pWnd->GetWindowText(s);
        return s;
    }
    CGridKeyboard m_keys;
};
} // namespace

TEST_F(EditCellKinds, PasswordCellsShowOnlyTheirMaskCharacter)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetControl(52537).SetValue("secret"));
    CGXControl* pControl = grid().GetControl(1, 1);
    CString strShown;
    // Asks for the displayed text without activating the cell: the six characters of "secret" come
    // back as six mask characters.
    pControl->FormatDisplayText(strShown, 1, 1, nullptr, grid().GetCachedCellStyle(1, 1));
    EXPECT_STREQ(strShown, "******");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXPasswordControl* pPassword =
        dynamic_cast<CGXPasswordControl*>(grid().GetCurrentCellControl());
    ASSERT_NE(pPassword, nullptr);
    // The typed keys replace "secret", as the stored value after Return shows.
    CGridKeyboard::Type("ab");
    // The mask character the control reports matches the one the edit window itself answers to
    // EM_GETPASSWORDCHAR.
    EXPECT_EQ(pPassword->GetPasswordChar(), (char)pPassword->SendMessage(EM_GETPASSWORDCHAR));
    EXPECT_NE(pPassword->GetStyle() & ES_PASSWORD, 0u);
    // Copying puts nothing on the clipboard.
    ASSERT_TRUE(::OpenClipboard(grid().m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    // The whole text is selected so that a normal edit would copy all of it.
    pPassword->SetSel(0, -1);
    // Copy reports success even though, as the next check shows, no CF_TEXT lands on the
    // clipboard, which was emptied above so any text there could only come from the cell.
    EXPECT_TRUE(pPassword->Copy());
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
    // Return commits the real typed text, not the mask.
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "ab");
}

TEST(SpinLimits, StepsSaturateOrWrapAtTheLimits)
{
    // Empty strings leave a bound unset. With bounds 0 to 10, a step from 10 up either stays at 10
    // or wraps to 0. Text of 50 stepped down clamps to 10 rather than 49. With a minimum of 10
    // above a maximum of 0, the bounds and the wrap are ignored, so 50 goes up to 51. Empty text
    // takes the start value without stepping. 2147483647 stepped up stays there instead of
    // overflowing.
    struct Case
    {
        const char* pszWhat;
        const char* pszMin;
        const char* pszMax;
        const char* pszWrap;
        const char* pszStart;
        const char* pszText;
        BOOL bUp;
        long lResult;
    } cases[] = {
        {"plain up", "", "", "", "", "4", TRUE, 5},
        {"at maximum", "0", "10", "0", "", "10", TRUE, 10},
        {"wraps to minimum", "0", "10", "1", "", "10", TRUE, 0},
        {"at minimum", "0", "10", "0", "", "0", FALSE, 0},
        {"wraps to maximum", "0", "10", "1", "", "0", FALSE, 10},
        {"start value", "", "", "", "5", "", FALSE, 5},
        {"beyond the range", "0", "10", "0", "", "50", FALSE, 10},
        {"minimum above maximum ignored", "10", "0", "1", "", "50", TRUE, 51},
        {"largest number", "", "", "", "", "2147483647", TRUE, 2147483647L},
    };
    for (const Case& c : cases) {
        CGXStyle style;
        style.SetUserAttribute(GX_IDS_UA_SPINBOUND_MIN, c.pszMin)
            .SetUserAttribute(GX_IDS_UA_SPINBOUND_MAX, c.pszMax)
            .SetUserAttribute(GX_IDS_UA_SPINBOUND_WRAP, c.pszWrap)
            .SetUserAttribute(GX_IDS_UA_SPINSTART, c.pszStart);
        EXPECT_EQ(GXSpinLimits::FromStyle(style).Step(c.pszText, c.bUp), c.lResult) << c.pszWhat;
    }
}

TEST_F(EditCellKinds, SpinCellsStepWithTheirArrowsAndKeys)
{
    // Bounds 0 to 10 and a value of 8 leave two steps up before saturation: 8 to 9 to 10, then 10
    // stays.
    grid().SetStyleRange(CGXRange(1, 1, 1, 1),
                         CGXStyle()
                             .SetControl(52519)
                             .SetValue("8")
                             .SetUserAttribute(GX_IDS_UA_SPINBOUND_MIN, "0")
                             .SetUserAttribute(GX_IDS_UA_SPINBOUND_MAX, "10"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXSpinEdit* pSpin = dynamic_cast<CGXSpinEdit*>(grid().GetCurrentCellControl());
    ASSERT_NE(pSpin, nullptr);
    m_w.Capture();
    const CRect rectUp = pSpin->GetUpButton()->GetRect();
    const CRect rectDown = pSpin->GetDownButton()->GetRect();
    ASSERT_FALSE(rectUp.IsRectEmpty());
    // The arrows are stacked, up directly on top of down with no gap between them.
    EXPECT_EQ(rectUp.bottom, rectDown.top);
    // A click on the up arrow steps at once and activates the cell.
    pSpin->LButtonDown(MK_LBUTTON, rectUp.CenterPoint(), GX_HITSTATE_INCELL);
    // A single press and release steps at once and also activates the cell.
    pSpin->LButtonUp(0, rectUp.CenterPoint(), GX_HITSTATE_INCELL);
    EXPECT_TRUE(pSpin->IsActive());
    EXPECT_STREQ(WindowText(pSpin), "9");
    pSpin->LButtonDown(MK_LBUTTON, rectUp.CenterPoint(), GX_HITSTATE_INCELL);
    pSpin->LButtonUp(0, rectUp.CenterPoint(), GX_HITSTATE_INCELL);
    pSpin->LButtonDown(MK_LBUTTON, rectUp.CenterPoint(), GX_HITSTATE_INCELL);
    pSpin->LButtonUp(0, rectUp.CenterPoint(), GX_HITSTATE_INCELL);
    EXPECT_STREQ(WindowText(pSpin), "10") << "saturates at the maximum";
    pSpin->LButtonDown(MK_LBUTTON, rectDown.CenterPoint(), GX_HITSTATE_INCELL);
    pSpin->LButtonUp(0, rectDown.CenterPoint(), GX_HITSTATE_INCELL);
    EXPECT_STREQ(WindowText(pSpin), "9");
    // Alt+Down in the window steps down too.
    m_w.Capture();
    ::PostMessageA(pSpin->m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    // Delivers the posted message. In its lParam, bit 29 is the Alt context flag and the low word
    // is a repeat count of one.
    CGridKeyboard::Dispatch();
    EXPECT_STREQ(WindowText(pSpin), "8");
    // Return stores the window text, so the cell keeps the last stepped value, 8.
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "8");
}

// The spin cell's arrows stand in the strip at the cell's right edge, beside the edit window
// over the active cell: the window never covers them.
TEST_F(EditCellKinds, SpinArrowsStandBesideTheEditWindow)
{
    grid().SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetControl(52519).SetValue("3"));
    ASSERT_TRUE(grid().SetCurrentCell(2, 2));
    CGXSpinEdit* pSpin = dynamic_cast<CGXSpinEdit*>(grid().GetCurrentCellControl());
    ASSERT_NE(pSpin, nullptr);
    // A key press makes the cell active so its edit window exists and is shown; UpdateWindow makes
    // the layout current before rectangles are read.
    CGridKeyboard::Press(VK_END);
    grid().UpdateWindow();
    ASSERT_TRUE(pSpin->IsActive());
    ASSERT_TRUE(pSpin->IsWindowVisible());
    CRect rectWnd;
    pSpin->GetWindowRect(&rectWnd);
    // The window rectangle is converted into grid client coordinates, the same coordinates as the
    // cell and arrow rectangles.
    grid().ScreenToClient(&rectWnd);
    const CRect rectCell = grid().CalcRectFromRowCol(2, 2);
    for (CGXChild* pArrow : {(CGXChild*)pSpin->GetUpButton(), (CGXChild*)pSpin->GetDownButton()}) {
        const CRect rectArrow = pArrow->GetRect();
        ASSERT_FALSE(rectArrow.IsRectEmpty());
        EXPECT_LE(rectWnd.right, rectArrow.left) << "the window reaches over the arrow";
        // Allows up to three pixels between the arrow's right side and the cell's right edge.
        EXPECT_GE(rectArrow.right, rectCell.right - 3) << "the arrow stands at the cell's edge";
    }
}

TEST(EditCellHotSpot, ButtonSitsAtTheTopRightAndReportsItsClick)
{
    // This test builds its own grid window instead of using the fixture, so it starts the library
    // itself.
    GXTestStartLibrary();
    CButtonClickGrid* pGrid = new CButtonClickGrid;
    CGridTestWindow w(4, 3, 640, 480, pGrid);
    pGrid->SetColWidth(1, 1, 90);
    pGrid->SetRowHeight(1, 1, 24);
    pGrid->SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetControl(52518).SetValue("x"));
    ASSERT_TRUE(pGrid->SetCurrentCell(1, 1));
    CGXHotSpotEdit* pHot = dynamic_cast<CGXHotSpotEdit*>(pGrid->GetCurrentCellControl());
    ASSERT_NE(pHot, nullptr);
    w.Capture();
    // The qualified call uses the edit control's cell rectangle, not any version the hot-spot
    // class supplies.
    const CRect rectCell = pHot->CGXEditControl::GetCellRect(1, 1);
    // The button is laid out for this rectangle before its position is read.
    pHot->PlaceChildren(1, 1, rectCell);
    const CRect rectButton = pHot->GetButton()->GetRect();
    // The button sits one pixel inside the cell's right edge, flush with its top, 13 pixels wide.
    EXPECT_EQ(rectButton.right, rectCell.right - 1);
    EXPECT_EQ(rectButton.top, rectCell.top);
    EXPECT_EQ(rectButton.Width(), 13);
    pHot->LButtonDown(MK_LBUTTON, rectButton.CenterPoint(), GX_HITSTATE_INCELL);
    pHot->LButtonUp(0, rectButton.CenterPoint(), GX_HITSTATE_INCELL);
    EXPECT_EQ(pGrid->m_nClicks, 1);
}

// A cell with the auto-size attribute grows while it is typed into: the column of a one-line
// cell widens, the row of a wrapping cell deepens, as far as the text typed so far needs.
TEST_F(EditCellKinds, AnAutoSizedCellGrowsWithTheTextTypedIntoIt)
{
    struct Case
    {
        const char* pszWhat;
        WORD nControl;
        BOOL bWrap;
    } const cases[] = {
        {"edit", GX_IDS_CTRL_EDIT, FALSE},
        {"wrapping edit", GX_IDS_CTRL_EDIT, TRUE},
        {"masked edit without a mask", GX_IDS_CTRL_MASKEDIT, FALSE},
    };
    // Turns on growing to fit for this grid; without it the cells would keep their size.
    GXImplementResizeToFit(&grid());
    ROWCOL nRow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Each case gets its own row, so a row deepened by the wrapping case cannot change the
        // baseline of another case.
        ++nRow;
        // Reset every pass because an earlier case may already have widened column 3.
        grid().SetColWidth(3, 3, 40);
        grid().SetStyleRange(
            CGXRange(nRow, 3, nRow, 3),
            CGXStyle().SetControl(c.nControl).SetWrapText(c.bWrap).SetAutoSize(TRUE));
        ASSERT_TRUE(grid().SetCurrentCell(nRow, 3));
        CGridKeyboard::Type("a long line of plain text");
        CString strTyped;
        ASSERT_NE(grid().GetCurrentCellControl(), nullptr);
        grid().GetCurrentCellControl()->GetEditText(strTyped);
        EXPECT_STREQ(strTyped, "a long line of plain text");
        auto grownSize = [&] {
            return c.bWrap ? grid().GetRowHeight(nRow) : grid().GetColWidth(3);
        };
        // The baselines are the row height of 24 set by the fixture and the column width of 40 set
        // above.
        const int nInitial = c.bWrap ? 24 : 40;
        // Growth may come through queued messages, so messages are pumped until the size passes
        // its baseline.
        EXPECT_TRUE(GXTestPumpUntil([&] { return grownSize() > nInitial; }))
            << "size " << grownSize();
        const int nTyped = grownSize();
        CGridKeyboard::Press(VK_RETURN, '\r');
        EXPECT_STREQ(grid().GetValueRowCol(nRow, 3), "a long line of plain text");
        // Fitting the stored text again changes nothing: the cell had grown as far as the
        // typed text needs.
        const CGXRange range(nRow, 3, nRow, 3);
        // Refitting to the stored text must leave the size unchanged, which shows the growth while
        // typing already reached what the full text needs.
        if (c.bWrap)
            grid().FitRowHeights(range, FALSE, 0);
        else
            grid().FitColWidths(range, FALSE, 0);
        EXPECT_EQ(grownSize(), nTyped);
    }
}
