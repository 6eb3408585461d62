// Check boxes and radio buttons: drawn checked and unchecked (read back from the window
// in the regions the controls' own layout gives), and toggled by keys and the mouse; a push
// button's caption as the cell's text, wrapped and framed with the focus, and the releases
// that click it.
#include "ButtonClickGrid.h"
#include "GridFixture.h"
#include "controls/GXButtonControls.h"
#include "core/GXSysColorCache.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {
class ControlButtons : public CGridFixture<>
{
protected:
    ControlButtons() : CGridFixture<>(20, 10)
    {
        // Every row is 24 pixels high and every column 70 wide, so the boxes, buttons and labels
        // read back below have room in their cells.
        grid().SetRowHeight(0, 20, 24);
        grid().SetColWidth(0, 10, 70);
    }
    void SetCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
    {
        CGXStyle s(style);
        // A white interior gives every cell the same known background for the pixel comparisons.
        s.SetInterior(RGB(255, 255, 255));
        grid().SetStyleRange(CGXRange(nRow, nCol, nRow, nCol), s);
    }
    CString Value(ROWCOL nRow, ROWCOL nCol) { return grid().GetValueRowCol(nRow, nCol); }
    CGXCheckBox* CheckBoxOf(ROWCOL nRow, ROWCOL nCol)
    {
        // The cast is unchecked: callers use it only on cells whose style names a check-box
        // control.
        return static_cast<CGXCheckBox*>(grid().GetControl(nRow, nCol));
    }
    CRect BoxOf(ROWCOL nRow, ROWCOL nCol)
    {
        CGXCheckBox* pControl = CheckBoxOf(nRow, nCol);
        const CGXStyle& style = grid().GetCachedCellStyle(nRow, nCol);
        CClientDC dc(&grid());
        // The box is computed with the control's own layout code, from the same choice list and
        // alignment the drawing uses, so the pixels read later lie where the box was painted.
        return pControl->ComputeCheckBoxRect(
            &dc, pControl->GetCellRect(nRow, nCol), style.GetChoiceList(),
            style.GetHorizontalAlignment() | style.GetVerticalAlignment());
    }
};

// The mask keeps only the low 24 bits, the form in which captured pixels are compared.
COLORREF Sys(int nIndex) { return GXGetSysColorCache().GetSysColor(nIndex) & 0xFFFFFF; }
} // namespace

TEST_F(ControlButtons, CheckBoxesAreDrawnCheckedAndUnchecked)
{
    struct Case
    {
        ROWCOL nCol;
        const char* pszValue;
        const char* pszChecked; // attribute 51019, null when unset
        BOOL bChecked;
    } cases[] = {
        {1, "1", nullptr, TRUE}, {2, "0", nullptr, FALSE}, {3, "Y", "Y", TRUE},
        {4, "1", "Y", FALSE},    {5, "", nullptr, FALSE},
    };
    // With attribute 51019 unset, "1" is the checked value. Set to "Y", it makes "Y" checked and
    // "1" unchecked (columns 3 and 4). An empty value is unchecked.
    for (const Case& c : cases) {
        CGXStyle style;
        style.SetControl(52516).SetValue(c.pszValue);
        if (c.pszChecked != nullptr)
            style.SetUserAttribute(51019, c.pszChecked);
        SetCell(3, c.nCol, style);
    }
    // One capture after all five cells are set serves every read below.
    m_w.Capture();
    for (const Case& c : cases) {
        ASSERT_STREQ("CGXCheckBox", GXControlClassName(grid().GetControl(3, c.nCol)));
        const CRect box = BoxOf(3, c.nCol);
        // The box is 13 pixels square. Its left edge at mid-height is frame, (5,8) falls on the
        // mark, and (2,2) is inside the frame but clear of the mark in both states.
        ASSERT_EQ(13, box.Width()) << c.nCol;
        // The box's frame is drawn either way; the mark only when checked.
        EXPECT_EQ(Sys(COLOR_WINDOWTEXT), m_w.Pixel(box.left, box.top + 6)) << c.nCol;
        EXPECT_EQ(c.bChecked ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_WINDOW),
                  m_w.Pixel(box.left + 5, box.top + 8))
            << c.nCol;
        EXPECT_EQ(Sys(COLOR_WINDOW), m_w.Pixel(box.left + 2, box.top + 2)) << c.nCol;
    }
}

TEST_F(ControlButtons, CheckBoxesCycleThroughTheirStatesOnTheSpaceKey)
{
    struct Case
    {
        BOOL bTriState;
        const char* apszSteps[4];
    } cases[] = {
        {FALSE, {"1", "0", "1", "0"}},
        {TRUE, {"1", "0", "", "1"}},
    };
    // Each space press steps the value. A two-state box alternates "1" and "0"; a tri-state box
    // goes "1", "0", "" and back to "1".
    for (const Case& c : cases) {
        CGXStyle style;
        style.SetControl(52516).SetTriState(c.bTriState).SetValue(c.apszSteps[0]);
        SetCell(4, 2, style);
        CGXCheckBox* pControl = CheckBoxOf(4, 2);
        // Init binds the control to the cell before keys are routed. Reset at the end of each case
        // drops that binding before the next case restyles the same cell.
        pControl->Init(4, 2);
        for (int i = 1; i < 4; ++i) {
            EXPECT_TRUE(pControl->RouteKeyMessage(WM_CHAR, VK_SPACE, 1, 0));
            EXPECT_STREQ(c.apszSteps[i], Value(4, 2)) << c.bTriState << " step " << i;
        }
        pControl->Reset();
    }
}

TEST_F(ControlButtons, AClickInsideTheBoxTogglesAndOneOutsideDoesNot)
{
    CGXStyle style;
    style.SetControl(52516).SetValue("0");
    SetCell(5, 2, style);
    CGXCheckBox* pControl = CheckBoxOf(5, 2);
    pControl->Init(5, 2);
    const CRect box = BoxOf(5, 2);
    const CPoint inBox = box.CenterPoint();
    // The press must land in the box to set the pressed state; the release inside it toggles "0"
    // to "1".
    EXPECT_TRUE(pControl->LButtonDown(MK_LBUTTON, inBox, GX_HITSTATE_INCELL));
    EXPECT_TRUE(pControl->IsPressed());
    pControl->LButtonUp(0, inBox, GX_HITSTATE_INCELL);
    EXPECT_FALSE(pControl->IsPressed());
    EXPECT_STREQ("1", Value(5, 2));
    // Pressed in the box, released beside it: nothing changes.
    pControl->LButtonDown(MK_LBUTTON, inBox, GX_HITSTATE_INCELL);
    const CPoint outside(box.right + 10, box.top);
    // Moving off the box while the button is held clears the pressed state, so the later release
    // outside does not toggle.
    pControl->MouseMove(MK_LBUTTON, outside, GX_HITSTATE_INCELL);
    EXPECT_FALSE(pControl->IsPressed());
    pControl->LButtonUp(0, outside, GX_HITSTATE_INCELL);
    EXPECT_STREQ("1", Value(5, 2));
    // A read-only cell refuses the press.
    grid().SetStyleRange(CGXRange(5, 2, 5, 2), CGXStyle().SetReadOnly(TRUE));
    // Reset and a new Init make the control read the cell's new read-only style; after that, both
    // the press and the space key leave "1" unchanged.
    pControl->Reset();
    pControl->Init(5, 2);
    EXPECT_FALSE(pControl->LButtonDown(MK_LBUTTON, inBox, GX_HITSTATE_INCELL));
    pControl->RouteKeyMessage(WM_CHAR, VK_SPACE, 1, 0);
    EXPECT_STREQ("1", Value(5, 2));
    pControl->Reset();
}

TEST_F(ControlButtons, RadioButtonsShowTheSelectedChoiceAndAdvanceOnSpace)
{
    CGXStyle style;
    // The empty line between "One" and "Two" is skipped, so "1" selects "Two", button index 1. Row
    // height 80 lets all three buttons fit, as the assertion on b.bottom checks.
    style.SetControl(52515).SetChoiceList("One\r\n\r\nTwo\r\nThree").SetValue("1");
    grid().SetRowHeight(6, 6, 80);
    SetCell(6, 2, style);
    m_w.Capture();
    CGXRadioButton* pControl = static_cast<CGXRadioButton*>(grid().GetControl(6, 2));
    ASSERT_STREQ("CGXRadioButton", GXControlClassName(pControl));
    // The empty line is no choice.
    EXPECT_EQ(3, pControl->GetChoiceCount());
    const CGXStyle& composed = grid().GetCachedCellStyle(6, 2);
    CClientDC dc(&grid());
    // Button rectangles depend on the style's font, so it is selected into the DC before measuring
    // and put back afterwards.
    CFont* pOld = grid().SelectStyleFont(&dc, composed);
    // The qualified call uses the CGXControl version of GetCellRect, not the radio button's own
    // override.
    const CRect inner = pControl->CGXControl::GetCellRect(6, 2);
    for (int i = 0; i < 3; ++i) {
        const CRect b = pControl->GetButtonRect(&dc, inner, composed, i);
        ASSERT_LE(b.bottom, inner.bottom);
        // The centre of a button, 6 pixels in, is black only for the selected one; its left edge
        // is outline for all of them.
        EXPECT_EQ(i == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255), m_w.Pixel(b.left + 6, b.top + 6))
            << i;
        EXPECT_EQ(RGB(0, 0, 0), m_w.Pixel(b.left, b.top + 6)) << i; // the outline
    }
    dc.SelectObject(pOld);

    struct Step
    {
        const char* pszFrom;
        const char* pszTo;
    } steps[] = {{"1", "2"}, {"2", "0"}, {"", "0"}};
    for (const Step& s : steps) {
        grid().SetValueRange(CGXRange(6, 2, 6, 2), s.pszFrom);
        pControl->Init(6, 2);
        EXPECT_TRUE(pControl->RouteKeyMessage(WM_CHAR, VK_SPACE, 1, 0));
        EXPECT_STREQ(s.pszTo, Value(6, 2)) << s.pszFrom;
        pControl->Reset();
    }
}

TEST_F(ControlButtons, ACheckBoxsLabelTakesTheCellsAlignment)
{
    // A 200-pixel column leaves enough room to the right of the box for left, centre and right
    // placement to differ.
    grid().SetColWidth(6, 6, 200);
    const UINT anAlign[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (ROWCOL nRow = 8; nRow < 11; ++nRow) {
        CGXStyle style;
        style.SetControl(52516).SetValue("0").SetChoiceList("On").SetHorizontalAlignment(
            anAlign[nRow - 8]);
        SetCell(nRow, 6, style);
    }
    m_w.Capture();
    for (ROWCOL nRow = 8; nRow < 11; ++nRow) {
        const CRect inner = CheckBoxOf(nRow, 6)->CGXControl::GetCellRect(nRow, 6);
        // The black columns of the cell: the box's frame first, then the label's letters.
        std::vector<int> dark;
        // For each column of pixels, x is recorded if any pixel in it is black. That makes dark
        // ascending, with the box frame's columns first.
        for (int x = inner.left; x < inner.right; ++x)
            for (int y = inner.top; y < inner.bottom; ++y)
                if (m_w.Pixel(x, y) == RGB(0, 0, 0)) {
                    dark.push_back(x);
                    break;
                }
        ASSERT_FALSE(dark.empty()) << nRow;
        const int xBox = dark.front();
        // 13 * 3 / 2 is 19. For example, a box starting at x = 100 puts the label's room at 119.
        const int xLabel = xBox + 13 * 3 / 2; // the label's room starts 1.5 boxes right
        int xFirst = -1;
        // The first dark column more than one box width (13) past the box's start is taken as the
        // label's first letter.
        for (int x : dark)
            if (x > xBox + 13 && xFirst < 0)
                xFirst = x;
        ASSERT_GE(xFirst, 0) << nRow;
        const int xLast = dark.back();
        // The label is laid out with the cell's alignment in the room right of the box.
        switch (anAlign[nRow - 8]) {
        case DT_LEFT:
            EXPECT_GE(xFirst, xLabel);
            EXPECT_LE(xFirst, xLabel + 3);
            break;
        case DT_CENTER:
            EXPECT_NEAR((xFirst + xLast) / 2, (xLabel + inner.right) / 2, 3);
            break;
        default:
            EXPECT_GE(xLast, inner.right - 4);
            break;
        }
    }
}

TEST_F(ControlButtons, ThreeDimensionalRadioButtonsShowTheCellsOfTheirStrip)
{
    CGXStyle style;
    // Control 52524 with value "1" selects "Two", so index 1 must show the filled centre. The
    // 60-pixel row holds both buttons.
    style.SetControl(52524).SetChoiceList("One\nTwo").SetValue("1");
    grid().SetRowHeight(11, 11, 60);
    SetCell(11, 2, style);
    m_w.Capture();
    CGXRadioButton* pControl = static_cast<CGXRadioButton*>(grid().GetControl(11, 2));
    const CGXStyle& composed = grid().GetCachedCellStyle(11, 2);
    CClientDC dc(&grid());
    CFont* pOld = grid().SelectStyleFont(&dc, composed);
    const CRect inner = pControl->CGXControl::GetCellRect(11, 2);
    for (int i = 0; i < 2; ++i) {
        const CRect b = pControl->GetButtonRect(&dc, inner, composed, i);
        // The middle of an unselected button is white, of the selected one black.
        EXPECT_EQ(i == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255), m_w.Pixel(b.left + 6, b.top + 6))
            << i;
        // Here the outline is read one pixel further in than for the flat radio buttons above.
        EXPECT_EQ(RGB(0, 0, 0), m_w.Pixel(b.left + 1, b.top + 6)) << i; // the outline
    }
    dc.SelectObject(pOld);
}

TEST_F(ControlButtons, RadioButtonsInARowHaveTheirTextsAfterTheirButtons)
{
    CGXStyle style;
    // Attribute 51057 set to "1" lays the choices out side by side. Both choices are "W", so a
    // single text width serves for both.
    style.SetControl(20137).SetChoiceList("W\nW").SetValue("0").SetUserAttribute(51057, "1");
    grid().SetColWidth(7, 7, 120);
    SetCell(12, 7, style);
    m_w.Capture();
    CGXRadioButton* pControl = static_cast<CGXRadioButton*>(grid().GetControl(12, 7));
    ASSERT_STREQ("CGXRadioButtonEx", GXControlClassName(pControl));
    const CGXStyle& composed = grid().GetCachedCellStyle(12, 7);
    CClientDC dc(&grid());
    CFont* pOld = grid().SelectStyleFont(&dc, composed);
    const int cxText = dc.GetTextExtent("W").cx;
    const CRect inner = pControl->CGXControl::GetCellRect(12, 7);
    const CRect b0 = pControl->GetButtonRect(&dc, inner, composed, 0);
    const CRect b1 = pControl->GetButtonRect(&dc, inner, composed, 1);
    dc.SelectObject(pOld);
    // A choice's text stands 18 pixels after its button's left, the next button 2 after the
    // text's end.
    EXPECT_EQ(inner.left, b0.left);
    // For example, with cxText = 11 the second button starts 18 + 11 + 2 = 31 pixels after the
    // first.
    EXPECT_EQ(b0.left + 18 + cxText + 2, b1.left);
    int nBetween = 0, nText = 0;
    // Black pixels are counted in two column bands: between the button's 13-pixel width and the
    // text start at 18, where there must be none, and across the text, where there must be some.
    for (int y = inner.top; y < inner.bottom; ++y) {
        for (int x = b0.left + 13; x < b0.left + 18; ++x)
            nBetween += m_w.Pixel(x, y) == RGB(0, 0, 0);
        for (int x = b0.left + 18; x < b0.left + 18 + cxText; ++x)
            nText += m_w.Pixel(x, y) == RGB(0, 0, 0);
    }
    EXPECT_EQ(0, nBetween);
    EXPECT_GT(nText, 0);
    // Fitted to its contents the group is one row high and as wide as its choices side by
    // side; the same choices one below the other are two rows high.
    CGXStyle column(composed);
    // The copy differs only in 51057 = "0", which stacks the same choices one under the other for
    // the size comparison.
    column.SetUserAttribute(51057, "0");
    CFont* pOldMeasure = grid().SelectStyleFont(&dc, composed);
    const CSize sizeRow = pControl->MeasureCellSize(&dc, 12, 7, composed, nullptr, FALSE);
    const CSize sizeColumn = pControl->MeasureCellSize(&dc, 12, 7, column, nullptr, FALSE);
    dc.SelectObject(pOldMeasure);
    // The expected row width is (18 + cxText) * 2 + 2 + 4 and the column width cxText + 22; with
    // cxText = 11 that is 64 - 33 = 31.
    EXPECT_EQ(sizeRow.cx - sizeColumn.cx, ((18 + cxText) * 2 + 2 + 4) - (cxText + 22));
    EXPECT_LT(sizeRow.cy, sizeColumn.cy);
}

TEST_F(ControlButtons, TheExCheckBoxEditsItsOwnValueUntilStored)
{
    CGXStyle style;
    style.SetControl(20130).SetValue("0");
    SetCell(7, 2, style);
    CGXCheckBox* pControl = CheckBoxOf(7, 2);
    ASSERT_STREQ("CGXCheckBoxEx", GXControlClassName(pControl));
    pControl->Init(7, 2);
    // The Ex check box keeps the toggled value inside the control: the cell still reads "0" while
    // GetValue gives "1". Store writes it to the cell and ends the editing state.
    pControl->RouteKeyMessage(WM_CHAR, VK_SPACE, 1, 0);
    EXPECT_TRUE(pControl->IsActive());
    EXPECT_TRUE(pControl->GetModify());
    EXPECT_STREQ("0", Value(7, 2));
    CString strValue;
    ASSERT_TRUE(pControl->GetValue(strValue));
    EXPECT_STREQ("1", strValue);
    EXPECT_TRUE(pControl->Store());
    EXPECT_FALSE(pControl->IsActive());
    EXPECT_STREQ("1", Value(7, 2));
    pControl->Reset();
}

TEST_F(ControlButtons, APushButtonsCaptionWrapsInTheCellsTextColourAndTheFocusFramesIt)
{
    // At 46 pixels wide the caption "Open Script" is wider than the cell's inner rectangle, as
    // asserted below, so it has to wrap. The 48-pixel height gives room for two lines.
    grid().SetColWidth(8, 8, 46);
    grid().SetRowHeight(14, 14, 48);
    CGXStyle style;
    style.SetControl(52514).SetChoiceList("Open Script").SetTextColor(RGB(255, 0, 0));
    SetCell(14, 8, style);
    grid().SetFocus();
    grid().SetCurrentCell(14, 8);
    m_w.Capture();
    CGXControl* pControl = grid().GetControl(14, 8);
    ASSERT_STREQ("CGXPushbutton", GXControlClassName(pControl));
    const CRect inner = pControl->GetCellRect(14, 8);
    TEXTMETRIC tm;
    {
        CClientDC dc(&grid());
        CFont* pOld = grid().SelectStyleFont(&dc, grid().GetCachedCellStyle(14, 8));
        dc.GetTextMetrics(&tm);
        ASSERT_GT(dc.GetTextExtent("Open Script").cx, inner.Width());
        dc.SelectObject(pOld);
    }
    // The caption is drawn in the cell's text colour, on two lines.
    int yFirst = -1, yLast = -1, nLongestShadow = 0;
    const COLORREF crShadow = Sys(COLOR_BTNSHADOW);
    // yFirst and yLast bound the red caption pixels. nRun counts consecutive shadow-coloured
    // pixels along a row, but only strictly inside the rows between top + 1 and bottom - 3, which
    // leaves out the button's own edge; a run of at least 8 is taken as the focus frame.
    for (int y = inner.top; y < inner.bottom; ++y) {
        int nRun = 0;
        for (int x = inner.left; x < inner.right; ++x) {
            const COLORREF cr = m_w.Pixel(x, y);
            if (cr == RGB(255, 0, 0)) {
                yLast = y;
                if (yFirst < 0)
                    yFirst = y;
            }
            // The focus frame's lines, inside the button's edge.
            nRun = cr == crShadow && y > inner.top + 1 && y < inner.bottom - 3 ? nRun + 1 : 0;
            nLongestShadow = std::max(nLongestShadow, nRun);
        }
    }
    ASSERT_GE(yFirst, 0) << "no caption in the cell's text colour";
    // A span of red rows taller than one line's tmHeight shows the caption took more than one
    // line.
    EXPECT_GT(yLast - yFirst, tm.tmHeight) << "the caption is not wrapped";
    EXPECT_GE(nLongestShadow, 8) << "no focus frame around the caption";
}

TEST(PushButtonClicks, OnlyAReleaseOnTheButtonOrOfTheSpaceKeyClicksIt)
{
    CGXTestLibraryStarted started;
    CButtonClickGrid* pGrid = new CButtonClickGrid;
    CGridTestWindow w(4, 3, 640, 480, pGrid);
    pGrid->SetColWidth(1, 1, 90);
    pGrid->SetRowHeight(1, 1, 24);
    pGrid->SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetControl(52514).SetChoiceList("Go"));
    ASSERT_TRUE(pGrid->SetCurrentCell(1, 1));
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    ASSERT_STREQ("CGXPushbutton", GXControlClassName(pControl));
    const CRect rectCell = pControl->GetCellRect(1, 1);
    // The point off the button is 40 pixels right of the cell at the same height.
    const CPoint on = rectCell.CenterPoint(), off(rectCell.right + 40, on.y);
    struct Case
    {
        const char* pszWhat;
        std::vector<CPoint> moves; // the pointer's way between the press (on) and the release
        int nClicks;
    } cases[] = {
        {"released on it", {}, 1},
        {"released off it", {off}, 0},
        {"moved off and back on", {off, on}, 1},
    };
    // Each case presses on the button, follows its moves and releases wherever the pointer ended.
    // Clicks are counted by the difference in m_nClicks, so the cases do not depend on each other.
    for (const Case& c : cases) {
        const int nBefore = pGrid->m_nClicks;
        pControl->LButtonDown(MK_LBUTTON, on, GX_HITSTATE_INCELL);
        CPoint at = on;
        for (const CPoint& pt : c.moves) {
            pControl->MouseMove(MK_LBUTTON, pt, 0);
            at = pt;
        }
        pControl->LButtonUp(0, at, 0);
        EXPECT_EQ(pGrid->m_nClicks - nBefore, c.nClicks) << c.pszWhat;
    }
    // The space key: pressed and released it clicks; a release alone does not.
    int nBefore = pGrid->m_nClicks;
    // Key-down alone does not click; the matching key-up does. A second key-up without a new
    // key-down adds nothing.
    EXPECT_TRUE(pControl->RouteKeyMessage(WM_KEYDOWN, VK_SPACE, 1, 0));
    EXPECT_EQ(pGrid->m_nClicks, nBefore);
    EXPECT_TRUE(pControl->RouteKeyMessage(WM_KEYUP, VK_SPACE, 1, 0));
    EXPECT_EQ(pGrid->m_nClicks, nBefore + 1);
    pControl->RouteKeyMessage(WM_KEYUP, VK_SPACE, 1, 0);
    EXPECT_EQ(pGrid->m_nClicks, nBefore + 1);
}
