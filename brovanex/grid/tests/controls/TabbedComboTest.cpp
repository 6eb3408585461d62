// Tabbed combo cells driven by real messages: the cell shows the display column of the row
// whose key is its value, the list opens with the titles in a header right under the cell,
// a click chooses a row and its key is stored, typing completes from the display column;
// column widths and the one-time sort come from the cell's attributes.
#include "GridFixture.h"
#include "GridKeyboard.h"
#include "TabbedComboTestSupport.h"
#include "controls/GXTabbedComboBox.h"
#include "core/GXChoiceList.h"
#include <gtest/gtest.h>
#include <string>

namespace {
// The first line is the title line (Code, Name) and each line after it is a row; with the
// attributes SetTable sets, field 0 is the key and field 1 the display text, so value "2" shows as
// Banana.
const char* const kTwoFruit = "Code\tName\n1\tApple\n2\tBanana";

class TabbedCombo : public CGridFixture<>
{
protected:
    TabbedCombo() : CGridFixture<>(6, 3)
    {
        // Fixed widths and heights (120 by 22 pixels) keep the cell rectangles, and so the popup
        // positions the tests compare against them, the same on every run.
        grid().SetColWidth(1, 3, 120);
        grid().SetRowHeight(1, 6, 22);
        // The grid takes the focus and the queued messages are handled before any test starts,
        // because the tests post their keys to whatever window ::GetFocus() returns.
        grid().SetFocus();
        CGridKeyboard::Dispatch();
    }
    // Handles whatever a test posted but did not dispatch, while the grid still exists.
    ~TabbedCombo() override { CGridKeyboard::Dispatch(); }
    // Makes column 1 of nRow a tabbed combo with the given choices and a key as its value. KEYCOL
    // 0 and TEXTCOL 1 split each line into key and display text, and TITLE 1 makes the first line
    // a header instead of a row.
    void SetTable(ROWCOL nRow, const char* pszChoices, const char* pszValue)
    {
        grid().SetStyleRange(CGXRange(nRow, 1, nRow, 1),
                             CGXStyle()
                                 .SetControl(52541)
                                 .SetChoiceList(pszChoices)
                                 .SetValue(pszValue)
                                 .SetUserAttribute(GX_IDS_UA_TABLIST_KEYCOL, "0")
                                 .SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, "1")
                                 .SetUserAttribute(GX_IDS_UA_TABLIST_TITLE, "1"));
    }
    CGXTabbedComboBox* Combo()
    {
        // dynamic_cast yields null when the current cell's control is another class, so callers
        // assert on the result.
        return dynamic_cast<CGXTabbedComboBox*>(grid().GetCurrentCellControl());
    }
    CString EditText()
    {
        CString s;
        // With no tabbed combo current, the text stays empty and the comparisons that use it fail.
        if (CGXTabbedComboBox* p = Combo())
            p->GetWindowText(s);
        return s;
    }
    CRect ScreenCell(ROWCOL nRow, ROWCOL nCol)
    {
        // Converted to screen coordinates because GetWindowRect reports the header and dropdown in
        // screen coordinates too.
        CRect rect = grid().GetSpannedCellRect(nRow, nCol);
        grid().ClientToScreen(&rect);
        return rect;
    }
    CGridKeyboard m_keys;
};
} // namespace

TEST_F(TabbedCombo, ShowsTheDisplayColumnAndStoresTheChosenRowsKey)
{
    SetTable(1, kTwoFruit, "2");
    CString strShown;
    CGXControl* pControl = grid().GetControl(1, 1);
    ASSERT_STREQ(GXControlClassName(pControl), "CGXTabbedComboBox");
    // The text is formatted from the cached style without activating the cell: value "2" is looked
    // up in the key column and Banana is returned.
    pControl->FormatDisplayText(strShown, 1, 1, nullptr, grid().GetCachedCellStyle(1, 1));
    EXPECT_STREQ(strShown, "Banana");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXTabbedComboBox* pCombo = Combo();
    EXPECT_STREQ(EditText(), "Banana");
    m_w.Capture();
    // Alt+Down goes to the window that holds the focus. lParam 0x20000001 is a repeat count of 1
    // with the context-code bit (Alt held); the key-up also sets the previous-state and transition
    // bits.
    HWND hFocus = ::GetFocus();
    ::PostMessageA(hFocus, WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    ::PostMessageA(hFocus, WM_SYSKEYUP, VK_DOWN, 0xE0000001);
    CGridKeyboard::Dispatch();
    ASSERT_TRUE(pCombo->IsDropDownVisible());
    CListBox* pList = pCombo->GetListBox();
    // The choice list has three lines, but the title line goes to the header, so the list box
    // holds only two rows, and the current value "2" selects index 1.
    ASSERT_EQ(pList->GetCount(), 2) << "the title line is not a row";
    EXPECT_EQ(pList->GetCurSel(), 1);
    // The header with the titles right under the cell, the list under the header.
    CGXTabbedLBoxHeader* pHeader = pCombo->GetHeader();
    ASSERT_NE(pHeader, nullptr);
    ASSERT_TRUE(pHeader->IsWindowVisible());
    EXPECT_STREQ(GXGetTabbedItem(pHeader->GetTitles(), 1), "Code");
    EXPECT_STREQ(GXGetTabbedItem(pHeader->GetTitles(), 2), "Name");
    CRect rectHeader, rectPopup;
    pHeader->GetWindowRect(&rectHeader);
    pCombo->GetDropDownWnd()->GetWindowRect(&rectPopup);
    // The pieces stack with no gap: the cell's bottom edge is the header's top edge, and the
    // header's bottom edge is the popup's top edge.
    EXPECT_EQ(rectHeader.top, ScreenCell(1, 1).bottom);
    EXPECT_EQ(rectPopup.top, rectHeader.bottom);
    // A click on Apple: the cell shows Apple and stores its key.
    CRect rectItem;
    // GetItemRect gives client coordinates of the list, the same coordinates that WM_LBUTTONDOWN
    // and WM_LBUTTONUP carry, so the click lands in the middle of Apple's row.
    pList->GetItemRect(0, &rectItem);
    const LPARAM lPoint = MAKELPARAM(rectItem.CenterPoint().x, rectItem.CenterPoint().y);
    ::PostMessageA(pList->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    ::PostMessageA(pList->m_hWnd, WM_LBUTTONUP, 0, lPoint);
    CGridKeyboard::Dispatch();
    EXPECT_FALSE(pCombo->IsDropDownVisible());
    EXPECT_FALSE(pHeader->IsWindowVisible());
    EXPECT_STREQ(EditText(), "Apple");
    // The edit shows Apple, but Enter stores the row's key, "1".
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "1");
    // The kept list opens again on the new value.
    ::PostMessageA(::GetFocus(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    CGridKeyboard::Dispatch();
    ASSERT_TRUE(pCombo->IsDropDownVisible());
    EXPECT_EQ(pCombo->GetListBox(), pList);
    EXPECT_EQ(pList->GetCurSel(), 0);
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    EXPECT_FALSE(pCombo->IsDropDownVisible());
}

TEST_F(TabbedCombo, TypingCompletesFromTheDisplayColumn)
{
    SetTable(1, kTwoFruit, "1");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    m_w.Capture();
    // Each letter goes in as its own keystroke. After "b" and "a", the rest of "Banana" is filled
    // in and selected: 2 typed characters, so the selection runs 2 to 6.
    CGridKeyboard::Type("b");
    m_w.Capture();
    CGridKeyboard::Type("a");
    EXPECT_STREQ(EditText(), "Banana");
    int nStart = 0, nEnd = 0;
    Combo()->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 2) << "the completed part is selected";
    EXPECT_EQ(nEnd, 6);
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "2");
    // Pasted or programmatic text converts by prefix; a text no row shows is refused.
    EXPECT_TRUE(grid().SetControlTextRowCol(2, 1, "x")); // an edit cell: any text
    SetTable(2, kTwoFruit, "1");
    // "ban" is a prefix of Banana apart from case, so it becomes the key "2". "cherry" matches no
    // row, so the call returns FALSE and the value stays "2".
    EXPECT_TRUE(grid().SetControlTextRowCol(2, 1, "ban"));
    EXPECT_STREQ(grid().GetValueRowCol(2, 1), "2");
    EXPECT_FALSE(grid().SetControlTextRowCol(2, 1, "cherry"));
    EXPECT_STREQ(grid().GetValueRowCol(2, 1), "2");
}

TEST_F(TabbedCombo, APickOnlyCellChoosesTheRowWhoseDisplayTextBeginsWithTheTypedCharacter)
{
    // Both Banana and blueberry start with b. Typing "b" picks Banana, the first match in list
    // order.
    SetTable(1, "Code\tName\n1\tApple\n2\tBanana\n3\tblueberry", "1");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXTabbedComboBox* pCombo = Combo();
    ASSERT_NE(pCombo, nullptr);
    // Setting the flag on the live control makes it pick-only, so typed characters choose a row
    // instead of being edited in.
    pCombo->m_bDropDownList = TRUE;
    m_w.Capture();
    // The display column is searched, not the key or the title line.
    CGridKeyboard::Type("b");
    EXPECT_STREQ(EditText(), "Banana");
    // Only the title field "Code" starts with c; the title line is not searched, so the text stays
    // Banana.
    CGridKeyboard::Type("c");
    EXPECT_STREQ(EditText(), "Banana") << "the title line (Code) is no row";
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "2");
    pCombo->m_bDropDownList = FALSE;
}

TEST_F(TabbedCombo, EscPutsTheOldValueBackShownByItsDisplayColumn)
{
    SetTable(1, kTwoFruit, "1");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    m_w.Capture();
    CGridKeyboard::Type("b");
    m_w.Capture();
    CGridKeyboard::Type("a");
    EXPECT_STREQ(EditText(), "Banana");
    // Typing left the control modified. Esc clears that flag, shows the display text of the old
    // value again and leaves "1" stored; moving to another cell stores nothing after that.
    ASSERT_TRUE(Combo()->GetModify());
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    EXPECT_FALSE(Combo()->GetModify());
    EXPECT_STREQ(EditText(), "Apple");
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "1");
    ASSERT_TRUE(grid().SetCurrentCell(2, 2));
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "1");
}

TEST_F(TabbedCombo, AListThatFitsUnderTheCellOnlyWithoutItsHeaderOpensAboveIt)
{
    SetTable(1, kTwoFruit, "1");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXTabbedComboBox* pCombo = Combo();
    ASSERT_NE(pCombo, nullptr);
    auto open = [&]() {
        m_w.Capture();
        ::PostMessageA(::GetFocus(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
        CGridKeyboard::Dispatch();
    };
    // Opened where there is room: the header under the cell and the list under it.
    open();
    ASSERT_TRUE(pCombo->IsDropDownVisible());
    ASSERT_NE(pCombo->GetHeader(), nullptr);
    CRect rectPopup, rectHeader;
    pCombo->GetDropDownWnd()->GetWindowRect(&rectPopup);
    pCombo->GetHeader()->GetWindowRect(&rectHeader);
    ASSERT_EQ(rectPopup.top, rectHeader.bottom);
    // Both heights are measured at the normal position, for use after the window is moved.
    const int nList = rectPopup.Height(), nHeader = rectHeader.Height();
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    ASSERT_FALSE(pCombo->IsDropDownVisible());
    // The grid's window moved so that under the cell there is room for the list and half
    // the header.
    CRect rectDesk, rectTop;
    ::GetClientRect(::GetDesktopWindow(), &rectDesk);
    CWnd* pTop = grid().GetParent();
    pTop->GetWindowRect(&rectTop);
    // dy puts the cell's bottom edge at desk bottom − nList − nHeader/2. For example, with a desk
    // bottom of 1080, nList 100 and nHeader 20, the cell ends at 970: the list alone fits (1070 ≤
    // 1080) but list and header (1090) do not.
    const int dy = (rectDesk.bottom - nList - nHeader / 2) - ScreenCell(1, 1).bottom;
    pTop->SetWindowPos(nullptr, rectTop.left, rectTop.top + dy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CGridKeyboard::Dispatch();
    const CRect rectCell = ScreenCell(1, 1);
    ASSERT_LE(rectCell.bottom + nList, rectDesk.bottom) << "the list alone fits under the cell";
    open();
    ASSERT_TRUE(pCombo->IsDropDownVisible());
    pCombo->GetDropDownWnd()->GetWindowRect(&rectPopup);
    pCombo->GetHeader()->GetWindowRect(&rectHeader);
    // The list keeps its full height and moves above the cell, with the header stacked on top of
    // it.
    EXPECT_EQ(rectPopup.Height(), nList);
    EXPECT_EQ(rectPopup.bottom, rectCell.top) << "the list right above the cell";
    EXPECT_EQ(rectHeader.bottom, rectPopup.top) << "the header right above the list";
    EXPECT_LE(rectPopup.bottom, rectDesk.bottom);
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    EXPECT_FALSE(pCombo->IsDropDownVisible());
}

TEST_F(TabbedCombo, AListWiderThanTheCellNearTheDesktopsRightEdgeEndsWithTheCell)
{
    SetTable(1, kTwoFruit, "1");
    // Two columns of 100 make the list at least 200 pixels wide, against a cell 120 pixels wide.
    grid().SetStyleRange(CGXRange(1, 1, 1, 1),
                         CGXStyle().SetUserAttribute(GX_IDS_UA_TABLIST_COLWIDTHS, "100 100"),
                         gxOverride);
    // The grid's window moved so that cell (1, 1) ends 30 pixels left of the desktop's edge.
    CRect rectDesk, rectTop;
    ::GetClientRect(::GetDesktopWindow(), &rectDesk);
    CWnd* pTop = grid().GetParent();
    pTop->GetWindowRect(&rectTop);
    // After the move, the cell ends at desk right − 30 and starts 150 pixels from the edge. A
    // 200-pixel list starting at the cell's left edge would run 50 pixels past the desktop, so it
    // is aligned to the cell's right edge instead.
    pTop->SetWindowPos(nullptr, rectTop.left + (rectDesk.right - 30) - ScreenCell(1, 1).right,
                       rectTop.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CGridKeyboard::Dispatch();
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXTabbedComboBox* pCombo = Combo();
    ASSERT_NE(pCombo, nullptr);
    m_w.Capture();
    ::PostMessageA(::GetFocus(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    CGridKeyboard::Dispatch();
    ASSERT_TRUE(pCombo->IsDropDownVisible());
    const CRect rectCell = ScreenCell(1, 1);
    CRect rectPopup, rectHeader;
    pCombo->GetDropDownWnd()->GetWindowRect(&rectPopup);
    EXPECT_GE(rectPopup.Width(), 200) << "as wide as its columns";
    EXPECT_EQ(rectPopup.right, rectCell.right) << "moved left onto the desktop";
    ASSERT_NE(pCombo->GetHeader(), nullptr);
    pCombo->GetHeader()->GetWindowRect(&rectHeader);
    EXPECT_EQ(rectHeader.left, rectPopup.left);
    EXPECT_EQ(rectHeader.right, rectPopup.right);
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    EXPECT_FALSE(pCombo->IsDropDownVisible());
}

TEST_F(TabbedCombo, ColumnWidthsAndTheOneTimeSortComeFromTheAttributes)
{
    struct Case
    {
        const char* pszText;
        std::vector<int> widths;
    } const cases[] = {
        {"40,,60", {40, 60}},
        {"", {}},
        {" 7 x 8;9", {7, 8, 9}},
        {"abc", {}},
    };
    // The cases show the parsing rules: empty fields and non-digit text are skipped, any non-digit
    // separates numbers, and empty or all-letter text gives no widths.
    for (const Case& c : cases)
        EXPECT_EQ(GXParseColumnWidths(c.pszText), c.widths) << c.pszText;

    // The lines are out of order (Cherry, Apple, Banana), and SORTCOL 1 asks for a sort by Name.
    grid().SetStyleRange(CGXRange(1, 1, 1, 1),
                         CGXStyle()
                             .SetControl(52541)
                             .SetChoiceList("Code\tName\n3\tCherry\n1\tApple\n2\tBanana")
                             .SetValue("2")
                             .SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, "1")
                             .SetUserAttribute(GX_IDS_UA_TABLIST_TITLE, "1")
                             .SetUserAttribute(GX_IDS_UA_TABLIST_SORTCOL, "1")
                             .SetUserAttribute(GX_IDS_UA_TABLIST_COLWIDTHS, "40,,60"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    const CGXStyle& style = grid().GetCachedCellStyle(1, 1);
    CString strList = style.GetChoiceList(), strLine;
    // The stored choice list has been rewritten: the title stays first and the rows follow in
    // sorted order, starting with Apple.
    GXExtractLine(strList, strLine);
    EXPECT_STREQ(strLine, "Code\tName");
    GXExtractLine(strList, strLine);
    EXPECT_STREQ(strLine, "1\tApple");
    // SORTCOL is reset to "-1" after sorting, so the list is sorted once and not on every
    // activation.
    EXPECT_STREQ(style.GetUserAttribute(GX_IDS_UA_TABLIST_SORTCOL).GetValue(), "-1");
    m_w.Capture();
    ::PostMessageA(::GetFocus(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    CGridKeyboard::Dispatch();
    CGXTabbedComboBox* pCombo = Combo();
    ASSERT_TRUE(pCombo->IsDropDownVisible());
    // The rights are running sums of the parsed widths {40, 60}: 40, then 100.
    ASSERT_GE(pCombo->GetColumnRights().size(), 2u);
    EXPECT_EQ(pCombo->GetColumnRights()[0], 40);
    EXPECT_EQ(pCombo->GetColumnRights()[1], 100);
    // In sorted order (Apple, Banana, Cherry), value "2" is at index 1.
    EXPECT_EQ(pCombo->GetListBox()->GetCurSel(), 1) << "Banana, after sorting";
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
}

TEST_F(TabbedCombo, LongDisplayTextsAreComparedWhole)
{
    // Two rows whose display texts share their first 200 characters.
    const CString strCommon(std::string(200, 'x').c_str());
    // The two display texts differ only at character 201 (A or B), so any comparison cut short at
    // 200 characters would treat them as equal.
    const CString strChoices = "Code\tName\n7\t" + strCommon + "A\n8\t" + strCommon + "B";
    SetTable(1, strChoices, "8");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    EXPECT_STREQ(EditText(), strCommon + "B");
    m_w.Capture();
    ::PostMessageA(::GetFocus(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    CGridKeyboard::Dispatch();
    ASSERT_TRUE(Combo()->IsDropDownVisible());
    // Up moves to row 0, and the first Enter closes the list with that row's whole text. The
    // second Enter commits the key "7".
    CGridKeyboard::Press(VK_UP);
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(EditText(), strCommon + "A") << "the whole text is taken";
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "7");
    // The lowercase "b" at the end decides the match, so the prefix match looks past character 200
    // and ignores case.
    EXPECT_TRUE(grid().SetControlTextRowCol(1, 1, strCommon + "b"));
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "8");
}

TEST_F(TabbedCombo, PicturesInTheTableAreMeasuredAndDrawn)
{
    // Rows 1 and 2 get a height of 60 so the picture fits in the cell.
    grid().SetRowHeight(1, 2, 60);
    SetTable(1, kPictureTable, "2");
    SetTable(2, kPictureTable, "2");
    // Row 2 is given a white background and is aligned right and bottom, so the picture sits in
    // its lower right corner.
    grid().SetStyleRange(CGXRange(2, 1, 2, 1),
                         CGXStyle()
                             .SetInterior(RGB(255, 255, 255))
                             .SetHorizontalAlignment(DT_RIGHT)
                             .SetVerticalAlignment(DT_BOTTOM),
                         gxOverride);
    GXExpectPictureMeasured(grid(), 1, 1);
    // An inactive cell draws the picture by the style's alignment.
    ASSERT_TRUE(grid().SetCurrentCell(1, 2));
    m_w.Capture();
    const CRect rect = grid().GetSpannedCellRect(2, 1);
    // A point 24 pixels in from the right edge and 6 up from the bottom falls on the picture; the
    // same point moved to the left side or to the top does not.
    EXPECT_EQ(m_w.Pixel(rect.right - 24, rect.bottom - 6), kPictureRed);
    EXPECT_NE(m_w.Pixel(rect.left + 20, rect.bottom - 6), kPictureRed);
    EXPECT_NE(m_w.Pixel(rect.right - 24, rect.top + 6), kPictureRed);
    // In the list the picture's row is as high as the picture, and the picture is drawn in
    // its column.
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    m_w.Capture();
    ::PostMessageA(::GetFocus(), WM_SYSKEYDOWN, VK_DOWN, 0x20000001);
    CGridKeyboard::Dispatch();
    CGXTabbedComboBox* pCombo = Combo();
    ASSERT_TRUE(pCombo->IsDropDownVisible());
    CListBox* pList = pCombo->GetListBox();
    ASSERT_EQ(pList->GetCount(), 2);
    // Rows are measured one by one: the picture row is exactly as tall as the picture, and the
    // text row is shorter.
    EXPECT_EQ(pList->GetItemHeight(1), kPictureHeight);
    EXPECT_LT(pList->GetItemHeight(0), kPictureHeight);
    CRect rectRow;
    pList->GetItemRect(1, &rectRow);
    ASSERT_FALSE(pCombo->GetColumnRights().empty());
    // The second column starts where the first column's right edge lies, measured from the row's
    // left edge.
    const int xName = rectRow.left + pCombo->GetColumnRights()[0];
    // Any pending paint is finished first, so the pixels read below are the drawn ones.
    pList->UpdateWindow();
    CClientDC dc(pList);
    // The mask keeps only the RGB part of the value GetPixel returns before comparing.
    EXPECT_EQ(dc.GetPixel(xName + 10, rectRow.top + 20) & 0xFFFFFF, kPictureRed);
    EXPECT_NE(dc.GetPixel(xName - 10, rectRow.top + 20) & 0xFFFFFF, kPictureRed);
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
}
