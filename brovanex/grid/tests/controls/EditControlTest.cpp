// The edit cell: its window over the active cell with the cell's limits, which keys it keeps
// and which go to the grid, line breaks, and Delete and Home/End on an inactive cell.
#include "GridFixture.h"
#include "CellTextPoint.h"
#include "ExchangeTestSupport.h"
#include "GridKeyboard.h"
#include "controls/GXEditControl.h"
#include "core/GXDrawingAndFormatting.h"
#include "input/real_input.h"
#include <gtest/gtest.h>

namespace {
class EditCell : public CGridFixture<>
{
protected:
    EditCell() : CGridFixture<>(10, 5)
    {
        grid().SetColWidth(1, 5, 90);
        grid().SetFocus();
        CGridKeyboard::Dispatch();
    }
    CGXEditControl* Edit() { return dynamic_cast<CGXEditControl*>(grid().GetCurrentCellControl()); }
    CString EditText()
    {
        CString s;
        if (CGXEditControl* p = Edit())
            p->GetWindowText(s);
        return s;
    }
    void ExpectCurrent(ROWCOL nRow, ROWCOL nCol, const char* pszWhat)
    {
        ROWCOL r = 0, c = 0;
        ASSERT_TRUE(grid().GetCurrentCell(r, c)) << pszWhat;
        EXPECT_EQ(r, nRow) << pszWhat;
        EXPECT_EQ(c, nCol) << pszWhat;
    }
    // Clicks the grid's client point as a person does and waits until the cell's edit window
    // has the focus.
    [[nodiscard]] bool ClickToEdit(CPoint point)
    {
        ClickClient(grid().m_hWnd, point);
        return GXTestPumpUntil([&] {
            return Edit() != nullptr && Edit()->IsActive() && ::GetFocus() == Edit()->m_hWnd;
        });
    }
    // The line advance of a cell's font as the cell draws its text.
    int LineAdvance(ROWCOL nRow, ROWCOL nCol)
    {
        CClientDC dc(&grid());
        CFont* pOld = Edit()->LoadFont(&dc, grid().GetCachedCellStyle(nRow, nCol), nullptr);
        const int nAdvance = CGXDrawingAndFormatting::LineAdvance(&dc);
        dc.SelectObject(pOld);
        return nAdvance;
    }
    CGridKeyboard m_keys;
};

// Three words that each take a line of their own in a wrapping cell 90 pixels wide.
const char* const kThreeLines = "Wednesday Thursday Saturday";
} // namespace

TEST_F(EditCell, TheDefaultControlIsAnEditLaidOverTheActiveCell)
{
    ASSERT_TRUE(grid().SetCurrentCell(2, 2));
    ASSERT_NE(Edit(), nullptr);
    CGridKeyboard::Type("a");
    ASSERT_TRUE(Edit()->IsWindowVisible());
    CRect rectWnd;
    Edit()->GetWindowRect(&rectWnd);
    grid().ScreenToClient(&rectWnd);
    const CRect rectCell = grid().CalcRectFromRowCol(2, 2);
    EXPECT_TRUE(rectCell.PtInRect(rectWnd.TopLeft()));
    EXPECT_LE(rectWnd.right, rectCell.right + 1);
    int nStart = -1, nEnd = -1;
    Edit()->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 1) << "the caret after the typed character";
    EXPECT_EQ(nEnd, 1);

    // Storing hides the window; the cell draws its text itself again.
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_FALSE(Edit()->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
}

TEST_F(EditCell, MaximumLengthLimitsTyping)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetMaxLength(5));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGridKeyboard::Type("abcdefgh");
    EXPECT_STREQ(EditText(), "abcde");
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "abcde");
}

TEST_F(EditCell, CaretKeysStayInTheEditUntilTheTextEnds)
{
    grid().SetValueRange(CGXRange(2, 2, 2, 2), "xy");
    ASSERT_TRUE(grid().SetCurrentCell(2, 2));
    CGridKeyboard::Type("ab");
    CGridKeyboard::Press(VK_LEFT);
    CGridKeyboard::Press(VK_LEFT);
    ExpectCurrent(2, 2, "the caret moved inside the text");
    EXPECT_TRUE(Edit()->IsActive());
    CGridKeyboard::Press(VK_LEFT);
    ExpectCurrent(2, 1, "left at caret 0 moves the cell");
    EXPECT_STREQ(grid().GetValueRowCol(2, 2), "ab");

    // Home and End on an inactive cell start editing with the caret at either end.
    ASSERT_TRUE(grid().SetCurrentCell(2, 2));
    CGridKeyboard::Press(VK_END);
    ASSERT_TRUE(Edit()->IsActive());
    int nStart = -1, nEnd = -1;
    Edit()->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 2);
    CGridKeyboard::Type("c");
    EXPECT_STREQ(EditText(), "abc") << "End appends";
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    CGridKeyboard::Press(VK_HOME);
    CGridKeyboard::Type("_");
    EXPECT_STREQ(EditText(), "_ab") << "Home inserts at the start";
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
}

TEST_F(EditCell, EnterAndCtrlEnterBreakLinesOnlyWhereTheCellAllowsIt)
{
    struct Case
    {
        const char* pszWhat;
        BOOL bAllowEnter, bWrap, bCtrl;
        const char* pszText; // the edit's text after "a", the key, "b"
        BOOL bMoved; // the Enter went to the grid (stores and moves down)
    } cases[] = {
        {"plain cell", FALSE, FALSE, FALSE, "a", TRUE},
        {"allow-enter cell", TRUE, TRUE, FALSE, "a\r\nb", FALSE},
        {"ctrl enter in a wrapping cell", FALSE, TRUE, TRUE, "a\r\nb", FALSE},
        {"ctrl enter in a single-line cell", FALSE, FALSE, TRUE, "ab", FALSE},
    };
    grid().SetRowHeight(1, 5, 60);
    grid().GetParam()->m_nEnterKeyAction = 3;
    for (const Case& c : cases) {
        grid().SetStyleRange(
            CGXRange(3, 3, 3, 3),
            CGXStyle().SetAllowEnter(c.bAllowEnter).SetWrapText(c.bWrap).SetValue(""));
        ASSERT_TRUE(grid().SetCurrentCell(3, 3)) << c.pszWhat;
        CGridKeyboard::Type("a");
        CGridKeyboard::Hold(c.bCtrl, FALSE);
        CGridKeyboard::Press(VK_RETURN, c.bCtrl ? '\n' : '\r');
        CGridKeyboard::Hold(FALSE, FALSE);
        ROWCOL r = 0, col = 0;
        ASSERT_TRUE(grid().GetCurrentCell(r, col)) << c.pszWhat;
        EXPECT_EQ(r != 3, c.bMoved) << c.pszWhat;
        if (c.bMoved) {
            EXPECT_STREQ(grid().GetValueRowCol(3, 3), "a") << c.pszWhat;
            continue;
        }
        CGridKeyboard::Type("b");
        EXPECT_STREQ(EditText(), c.pszText) << c.pszWhat;
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    }
}

// The edit window takes the keys once the grid has painted it over the cell: keys pressed at
// once after the click or F2 that started the edit come to the grid window first, and are the
// edit's all the same (a writer's quick Home, Shift+End and typing replace the text).
TEST_F(EditCell, KeysPressedBeforeTheEditWindowShowsAreTheEdits)
{
    struct Case
    {
        const char* pszWhat;
        BOOL bClick; // started by a click on the cell, else by F2
        UINT anKeys[2]; // then these keys (0: none)
        BOOL bShift; // with Shift held
        const char* pszText; // the edit's text after the key and "X"
        ROWCOL nCol; // the current cell's column afterwards
    } cases[] = {
        {"click, Home", TRUE, {VK_HOME, 0}, FALSE, "Xfull", 2},
        {"click, Shift+Home", TRUE, {VK_HOME, 0}, TRUE, "X", 2},
        {"F2, Home", FALSE, {VK_HOME, 0}, FALSE, "Xfull", 2},
        {"F2, End, Left", FALSE, {VK_END, VK_LEFT}, FALSE, "fulXl", 2},
    };
    grid().GetParam()->m_wActivateCell = 1;
    for (const Case& c : cases) {
        grid().SetValueRange(CGXRange(4, 2, 4, 2), "full");
        ASSERT_TRUE(grid().SetCurrentCell(4, 1)) << c.pszWhat;
        CGridKeyboard::Dispatch();
        // Input only is handled until the key is in: no paint shows the edit window meanwhile.
        auto handleInput = [] {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_MOUSELAST, PM_REMOVE))
                ::DispatchMessageA(&msg);
        };
        const LPARAM lDown = 1;
        if (c.bClick) {
            const CPoint point = GXPointAfterCellText(&grid(), 4, 2);
            const LPARAM lPoint = MAKELPARAM(point.x, point.y);
            grid().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
            grid().PostMessage(WM_LBUTTONUP, 0, lPoint);
        } else {
            ASSERT_TRUE(grid().SetCurrentCell(4, 2)) << c.pszWhat;
            grid().PostMessage(WM_KEYDOWN, VK_F2, lDown);
        }
        handleInput();
        ASSERT_NE(Edit(), nullptr) << c.pszWhat;
        ASSERT_TRUE(Edit()->IsActive()) << c.pszWhat;
        ASSERT_NE(::GetFocus(), Edit()->m_hWnd) << c.pszWhat << ": the edit is not shown yet";
        CGridKeyboard::Hold(FALSE, c.bShift);
        for (UINT nKey : c.anKeys)
            if (nKey != 0)
                grid().PostMessage(WM_KEYDOWN, nKey, lDown);
        handleInput();
        CGridKeyboard::Hold(FALSE, FALSE);
        CGridKeyboard::Type("X");
        EXPECT_STREQ(EditText(), c.pszText) << c.pszWhat;
        ExpectCurrent(4, c.nCol, c.pszWhat);
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    }
}

// Ctrl+V and Ctrl+X in a cell clicked into: while the user has not edited its text, they take
// the cell whole (its value replaced, cut); once typed into or a part selected, they work where
// the caret or the selection is.
TEST_F(EditCell, PasteAndCutTakeAClickedCellWholeUntilItsTextIsEdited)
{
    struct Case
    {
        const char* pszWhat;
        const char* pszTyped; // typed after the click (null: nothing)
        int nSelStart, nSelEnd; // then selected (equal: nothing)
        UINT nKey, nChar; // V and Ctrl+V, or X and Ctrl+X
        const char* pszValue; // the cell's value once stored
        const char* pszClipboard;
    } cases[] = {
        {"pasted into the clicked cell", nullptr, 0, 0, 'V', 0x16, "Page two story.", nullptr},
        {"pasted after typing", " B", 0, 0, 'V', 0x16, "Anna BPage two story.", nullptr},
        {"pasted over a selected part", nullptr, 0, 2, 'V', 0x16, "Page two story.na", nullptr},
        {"cut from the clicked cell", nullptr, 0, 0, 'X', 0x18, "", "Anna"},
        {"cut of a selected part", nullptr, 2, 4, 'X', 0x18, "An", "na"},
    };
    for (const Case& c : cases) {
        grid().SetValueRange(CGXRange(4, 2, 4, 2), "Anna");
        const char text[] = "Page two story.";
        PutClipboardBytes(text, sizeof(text));
        // The click just after the text makes the cell current and puts the caret there.
        const CPoint point = GXPointAfterCellText(&grid(), 4, 2);
        const LPARAM lPoint = MAKELPARAM(point.x, point.y);
        grid().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        grid().PostMessage(WM_LBUTTONUP, 0, lPoint);
        CGridKeyboard::Dispatch();
        ASSERT_NE(Edit(), nullptr) << c.pszWhat;
        ASSERT_TRUE(Edit()->IsActive()) << c.pszWhat;
        if (c.pszTyped != nullptr)
            CGridKeyboard::Type(c.pszTyped);
        if (c.nSelStart != c.nSelEnd)
            Edit()->SetSel(c.nSelStart, c.nSelEnd);
        CGridKeyboard::Hold(TRUE, FALSE);
        CGridKeyboard::Press(c.nKey, c.nChar);
        CGridKeyboard::Hold(FALSE, FALSE);
        CGridKeyboard::Press(VK_RETURN, '\r');
        EXPECT_STREQ(grid().GetValueRowCol(4, 2), c.pszValue) << c.pszWhat;
        if (c.pszClipboard != nullptr) {
            EXPECT_STREQ(ClipboardText(), c.pszClipboard) << c.pszWhat;
        }
        ASSERT_TRUE(grid().SetCurrentCell(1, 1)) << c.pszWhat;
    }
}

// Shift+Insert and Shift+Delete, pressed on the keyboard in the edited cell, act once: the
// paste or cut is the whole of the key, and the edit window does not paste again or delete
// one more character.
TEST_F(EditCell, ShiftInsertAndShiftDeleteAreOnePasteOrCut)
{
    struct Case
    {
        const char* pszWhat;
        const char* pszTyped; // typed into the emptied cell
        int nSelStart, nSelEnd; // then selected
        WORD nKey; // pressed with Shift
        const char* pszText; // the edit's text after the key and a typed "z"
        const char* pszClipboard;
    } const cases[] = {
        {"Shift+Insert", "a", 1, 1, VK_INSERT, "aXYz", "XY"},
        {"Shift+Delete", "abcd", 1, 3, VK_DELETE, "azd", "bc"},
    };
    ROWCOL nRow = 3;
    for (const Case& c : cases) {
        // Each click on a row of its own, so that two are never a double click.
        ++nRow;
        grid().SetValueRange(CGXRange(nRow, 2, nRow, 2), "");
        ASSERT_TRUE(grid().SetCurrentCell(nRow, 1)) << c.pszWhat;
        const char text[] = "XY";
        PutClipboardBytes(text, sizeof(text));
        // The click at the start of the empty cell, where its text begins.
        ASSERT_TRUE(ClickToEdit(GXPointAfterCellText(&grid(), nRow, 2))) << c.pszWhat;
        TypeText(c.pszTyped);
        ASSERT_TRUE(GXTestPumpUntil([&] { return EditText() == c.pszTyped; }))
            << c.pszWhat << ": the editor holds \"" << (LPCSTR)EditText() << "\"";
        Edit()->SetSel(c.nSelStart, c.nSelEnd);
        PressKeys({VK_SHIFT, c.nKey});
        // The letter typed after the key shows that the key is over.
        PressInTurn({'Z'});
        EXPECT_TRUE(GXTestPumpUntil([&] { return EditText().Find('z') >= 0; }))
            << c.pszWhat << ": the editor holds \"" << (LPCSTR)EditText() << "\"";
        EXPECT_STREQ(EditText(), c.pszText) << c.pszWhat;
        EXPECT_STREQ(ClipboardText(), c.pszClipboard) << c.pszWhat;
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    }
}

// Delete on an inactive cell: the cell edits itself empty only while the grid's clipboard
// flags are 0; with the cell clipboard the grid's Clear empties it without editing, and a
// read-only cell stays as it is.
TEST_F(EditCell, DeleteEditsAnInactiveCellEmptyOnlyWithoutCellClipboard)
{
    struct Case
    {
        const char* pszWhat;
        WORD wClipboardFlags;
        BOOL bReadOnly;
        BOOL bEdits; // the cell is active and modified after Delete
        const char* pszAfter;
    } cases[] = {
        {"text clipboard", 0, FALSE, TRUE, ""},
        {"cell clipboard", 1, FALSE, FALSE, ""},
        {"read-only cell", 0, TRUE, FALSE, "full"},
    };
    for (const Case& c : cases) {
        grid().GetParam()->m_wClipboardFlags = c.wClipboardFlags;
        grid().GetParam()->m_bStoreGuard = c.bReadOnly;
        grid().SetStyleRange(CGXRange(4, 2, 4, 2),
                             CGXStyle().SetValue("full").SetReadOnly(c.bReadOnly));
        ASSERT_TRUE(grid().SetCurrentCell(4, 2)) << c.pszWhat;
        ASSERT_NE(Edit(), nullptr) << c.pszWhat;
        ASSERT_FALSE(Edit()->IsActive()) << c.pszWhat;
        CGridKeyboard::Press(VK_DELETE);
        EXPECT_EQ(c.bEdits, Edit()->IsActive()) << c.pszWhat;
        EXPECT_EQ(c.bEdits, Edit()->GetModify()) << c.pszWhat;
        CGridKeyboard::Press(VK_RETURN, '\r');
        EXPECT_STREQ(grid().GetValueRowCol(4, 2), c.pszAfter) << c.pszWhat;
        grid().GetParam()->m_bStoreGuard = FALSE;
    }
}

TEST_F(EditCell, TheEditWindowTakesTheCellsColours)
{
    grid().SetStyleRange(CGXRange(2, 4, 2, 4),
                         CGXStyle().SetInterior(RGB(255, 255, 0)).SetTextColor(RGB(0, 0, 160)));
    ASSERT_TRUE(grid().SetCurrentCell(2, 4));
    CGridKeyboard::Type("w");
    ASSERT_TRUE(Edit()->IsWindowVisible());
    CClientDC dc(Edit());
    const LRESULT hbr =
        grid().SendMessage(WM_CTLCOLOREDIT, (WPARAM)dc.GetSafeHdc(), (LPARAM)Edit()->m_hWnd);
    ASSERT_NE(hbr, 0);
    LOGBRUSH lb = {};
    ASSERT_NE(::GetObjectA((HBRUSH)hbr, sizeof(lb), &lb), 0);
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 0));
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 0));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 160));
    // Another window of the grid keeps the default colours.
    const LRESULT hbrOther =
        grid().SendMessage(WM_CTLCOLOREDIT, (WPARAM)dc.GetSafeHdc(), (LPARAM)grid().m_hWnd);
    LOGBRUSH lbOther = {};
    if (hbrOther != 0 && ::GetObjectA((HBRUSH)hbrOther, sizeof(lbOther), &lbOther) != 0) {
        EXPECT_NE(lbOther.lbColor, RGB(255, 255, 0));
    }
}

// The edit window's background is white under the cell's interior brush, hatched as the cell
// shows it.
TEST_F(EditCell, TheEditWindowErasesWithTheCellsInteriorBrush)
{
    grid().SetStyleRange(
        CGXRange(2, 4, 2, 4),
        CGXStyle().SetInterior(
            CGXBrush().SetStyle(BS_HATCHED).SetHatch(HS_CROSS).SetColor(RGB(255, 0, 0))));
    ASSERT_TRUE(grid().SetCurrentCell(2, 4));
    CGridKeyboard::Type("w");
    ASSERT_TRUE(Edit()->IsWindowVisible());
    CRect rect;
    Edit()->GetClientRect(&rect);
    CClientDC screen(Edit());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height()));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    Edit()->SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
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

// A change of the edited cell's style that reaches it only through the grid's painting (its
// column's style) is taken by the edit window at once: font, background, limit, read-only.
TEST_F(EditCell, TheEditWindowTakesAStyleChangedWhileItIsShown)
{
    ASSERT_TRUE(grid().SetCurrentCell(3, 3));
    CGridKeyboard::Type("w");
    ASSERT_TRUE(Edit()->IsWindowVisible());
    LOGFONT lfBefore = {};
    ::GetObjectA((HFONT)Edit()->SendMessage(WM_GETFONT), sizeof(lfBefore), &lfBefore);
    CGXStyle style;
    style.SetFont(CGXFont().SetSize(20))
        .SetInterior(RGB(255, 255, 0))
        .SetMaxLength(7)
        .SetReadOnly(TRUE);
    grid().GetParam()->m_bStoreGuard = TRUE; // read-only cells are read-only while shown
    grid().SetStyleRange(CGXRange().SetCols(3), style);
    grid().UpdateWindow();
    ASSERT_TRUE(Edit()->IsWindowVisible());
    LOGFONT lfAfter = {};
    ::GetObjectA((HFONT)Edit()->SendMessage(WM_GETFONT), sizeof(lfAfter), &lfAfter);
    EXPECT_GT(std::abs(lfAfter.lfHeight), std::abs(lfBefore.lfHeight));
    EXPECT_EQ(Edit()->SendMessage(EM_GETLIMITTEXT), 7);
    EXPECT_TRUE(Edit()->GetStyle() & ES_READONLY);
    CClientDC dc(Edit());
    const LRESULT hbr =
        grid().SendMessage(WM_CTLCOLOREDIT, (WPARAM)dc.GetSafeHdc(), (LPARAM)Edit()->m_hWnd);
    LOGBRUSH lb = {};
    ASSERT_NE(::GetObjectA((HBRUSH)hbr, sizeof(lb), &lb), 0);
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 0));
    grid().GetParam()->m_bStoreGuard = FALSE;
}

// A click on a wrapped cell puts the caret at the character under the pointer on the line
// clicked, as the cell shows its text, and the edit window over it shows the same lines.
TEST_F(EditCell, AClickOnAWrappedCellsLinePutsTheCaretOnThatLine)
{
    grid().SetRowHeight(2, 2, 70);
    grid().SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetWrapText(TRUE).SetValue(kThreeLines));
    struct Case
    {
        int nLine; // the line clicked
        const char* pszBefore; // the text before the character clicked, on that line
        int nCaret; // where the caret goes
    } const cases[] = {{1, "", 10}, {2, "", 19}, {1, "Thur", 14}, {0, "Wed", 3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(grid().SetCurrentCell(2, 2)) << c.nLine << c.pszBefore;
        ASSERT_FALSE(Edit()->IsActive());
        const CRect rect = Edit()->GetCellRect(2, 2);
        const int nAdvance = LineAdvance(2, 2);
        int cxBefore = 0;
        {
            CClientDC dc(&grid());
            CFont* pOld = Edit()->LoadFont(&dc, grid().GetCachedCellStyle(2, 2), nullptr);
            cxBefore = dc.GetTextExtent(c.pszBefore).cx;
            dc.SelectObject(pOld);
        }
        ASSERT_TRUE(ClickToEdit(
            CPoint(rect.left + cxBefore + 2, rect.top + c.nLine * nAdvance + nAdvance / 2)))
            << c.nLine << c.pszBefore;
        int nStart = -1, nEnd = -1;
        Edit()->GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, c.nCaret) << "line " << c.nLine << " after '" << c.pszBefore << "'";
        EXPECT_EQ(nEnd, c.nCaret);
        EXPECT_EQ(Edit()->LineFromChar(nStart), c.nLine) << "the edit window's line";
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    }
}

// A click on an inactive cell starts the edit only where it falls on the text (the caret goes
// to the character under it); beside the text or below it, it starts nothing, and a letter
// typed then replaces the cell's value.
TEST_F(EditCell, AClickStartsTheEditOnlyOnTheText)
{
    enum Where {
        AfterText,
        OnFirstLetter,
        OnLastLetter,
        RightOfText,
        BelowText,
        LeftOfText,
        MiddleOfEmpty
    };
    struct Case
    {
        const char* pszWhat;
        const char* pszValue;
        UINT nAlign; // horizontal alignment of the cell
        Where where;
        BOOL bEdits; // the click starts the edit
        const char* pszText; // the editor's text after a typed "z"
    } const cases[] = {
        {"just after the text", "full", DT_LEFT, AfterText, TRUE, "fullz"},
        {"on the first letter", "full", DT_LEFT, OnFirstLetter, TRUE, "zfull"},
        {"right of the text", "full", DT_LEFT, RightOfText, FALSE, "z"},
        {"below the text", "full", DT_LEFT, BelowText, FALSE, "z"},
        {"left of right-aligned text", "fun", DT_RIGHT, LeftOfText, FALSE, "z"},
        {"on the last letter of right-aligned text", "fun", DT_RIGHT, OnLastLetter, TRUE, "fuzn"},
        {"in the middle of an empty cell", "", DT_LEFT, MiddleOfEmpty, FALSE, "z"},
        {"where an empty cell's text begins", "", DT_LEFT, AfterText, TRUE, "z"},
    };
    grid().SetRowHeight(5, 5, 60);
    for (const Case& c : cases) {
        grid().SetStyleRange(CGXRange(5, 3, 5, 3),
                             CGXStyle().SetValue(c.pszValue).SetHorizontalAlignment(c.nAlign));
        ASSERT_TRUE(grid().SetCurrentCell(5, 2)) << c.pszWhat;
        const CRect rect = Edit()->GetCellRect(5, 3);
        const int nAdvance = LineAdvance(5, 3);
        CPoint point = GXPointAfterCellText(&grid(), 5, 3);
        switch (c.where) {
        case AfterText:
            break;
        case OnFirstLetter:
            point.x = rect.left + 2;
            break;
        case OnLastLetter:
            point.x = rect.right - 3;
            break;
        case RightOfText:
            point.x = rect.right - 3;
            break;
        case BelowText:
            point.x = rect.left + 2;
            point.y = rect.top + 2 * nAdvance + nAdvance / 2;
            break;
        case LeftOfText:
            point.x = rect.left + 2;
            break;
        case MiddleOfEmpty:
            point = rect.CenterPoint();
            break;
        }
        ASSERT_TRUE(rect.PtInRect(point)) << c.pszWhat;
        const LPARAM lPoint = MAKELPARAM(point.x, point.y);
        grid().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        grid().PostMessage(WM_LBUTTONUP, 0, lPoint);
        CGridKeyboard::Dispatch();
        ExpectCurrent(5, 3, c.pszWhat);
        ASSERT_NE(Edit(), nullptr) << c.pszWhat;
        EXPECT_EQ(c.bEdits, Edit()->IsActive()) << c.pszWhat;
        CGridKeyboard::Type("z");
        EXPECT_STREQ(EditText(), c.pszText) << c.pszWhat;
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
        EXPECT_STREQ(grid().GetValueRowCol(5, 3), c.pszValue) << c.pszWhat << ": not stored";
    }
}

// A wrapping cell's edit window wraps where more than a line and a third fit (a line and a
// third from the cell's own height): a lower cell is edited as one line that scrolls
// sideways, as a cell that does not wrap.
TEST_F(EditCell, AWrappingCellTooLowForASecondLineIsEditedOnOneLine)
{
    struct Case
    {
        const char* pszWhat;
        double dLines; // the cell's text height in lines
        BOOL bWraps;
    } const cases[] = {{"one line high", 1.0, FALSE},
                       {"a line and a quarter", 1.25, FALSE},
                       {"a line and a half", 1.5, TRUE},
                       {"three lines", 3.0, TRUE}};
    grid().SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetWrapText(TRUE).SetValue(kThreeLines));
    ASSERT_TRUE(grid().SetCurrentCell(3, 1));
    const int nAdvance = LineAdvance(3, 2);
    int nClick = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(grid().SetCurrentCell(3, 1)) << c.pszWhat;
        // The row as high as the text height asked for plus what the cell takes around it.
        const int nAround =
            grid().CalcRectFromRowCol(3, 2).Height() - Edit()->GetCellRect(3, 2).Height();
        grid().SetRowHeight(3, 3, (int)(c.dLines * nAdvance) + nAround);
        ASSERT_TRUE(grid().SetCurrentCell(3, 2)) << c.pszWhat;
        const CRect rect = Edit()->GetCellRect(3, 2);
        // Each click somewhere else, so that two are never a double click.
        ASSERT_TRUE(ClickToEdit(CPoint(rect.left + 3 + 12 * nClick++, rect.top + nAdvance / 2)))
            << c.pszWhat;
        EXPECT_EQ((Edit()->GetStyle() & ES_AUTOHSCROLL) == 0, c.bWraps) << c.pszWhat;
        EXPECT_EQ(Edit()->GetLineCount() > 1, c.bWraps) << c.pszWhat;
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    }
}
