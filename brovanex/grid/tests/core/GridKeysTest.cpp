// The current cell moved by keys sent to a grid window: over frozen, hidden and disabled
// cells, by pages and to the ends; typing starts editing, Enter stores, Esc restores, and a
// grid that vetoes leaving a cell keeps it current; keys typed ahead of the key that ends an
// edit reach the cell that follows. Ctrl+Backspace is one action.
#include "CellTextPoint.h"
#include "GridFixture.h"
#include "GridKeyboard.h"
#include "controls/GXEditControl.h"
#include "answers/message_box_answerer.h"
#include "input/real_input.h"
#include "res/GXResource.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A grid that counts its undo and redo requests and can veto leaving or validating a cell.
class CCountingGrid : public CGXGridWnd
{
public:
    int m_nUndo = 0, m_nRedo = 0, m_nMoved = 0;
    BOOL m_bVetoLeave = FALSE, m_bVetoValid = FALSE, m_bVetoCancel = FALSE;
    const char* m_pszRefusal = nullptr; // the message a refused value gives, if any
    BOOL Undo() override
    {
        ++m_nUndo;
        return TRUE;
    }
    BOOL Redo() override
    {
        ++m_nRedo;
        return TRUE;
    }
    BOOL OnLeaveCell(ROWCOL, ROWCOL, ROWCOL, ROWCOL) override { return !m_bVetoLeave; }
    BOOL OnValidateCell(ROWCOL, ROWCOL) override
    {
        if (m_bVetoValid && m_pszRefusal != nullptr)
            SetPendingMessage(m_pszRefusal);
        return !m_bVetoValid;
    }
    BOOL OnQueryCancelEditing(ROWCOL, ROWCOL) override { return !m_bVetoCancel; }
    void OnMovedCurrentCell(ROWCOL, ROWCOL) override { ++m_nMoved; }
    // What reaches the grid's own character handling, in order: "c:<code>" or "s:<text>".
    std::vector<std::string> m_chars;
    BOOL HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        m_chars.push_back("c:" + std::to_string(nChar));
        return CGXGridWnd::HandleChar(nChar, nRepCnt, nFlags);
    }
    BOOL HandleCharString(LPCTSTR pszChars, UINT nFlags) override
    {
        m_chars.push_back(std::string("s:") + pszChars);
        return CGXGridWnd::HandleCharString(pszChars, nFlags);
    }
};

class GridKeys : public CGridFixture<CCountingGrid>
{
protected:
    GridKeys() : CGridFixture<CCountingGrid>(30, 8, 640, 480)
    {
        grid().SetFocus();
        CGridKeyboard::Dispatch();
    }
    CCountingGrid& grid() { return static_cast<CCountingGrid&>(m_w.Grid()); }
    void ExpectCurrent(ROWCOL nRow, ROWCOL nCol, const char* pszWhat)
    {
        ROWCOL r = 0, c = 0;
        ASSERT_TRUE(grid().GetCurrentCell(r, c)) << pszWhat;
        EXPECT_EQ(r, nRow) << pszWhat;
        EXPECT_EQ(c, nCol) << pszWhat;
    }
    CGXEditControl* Edit() { return dynamic_cast<CGXEditControl*>(grid().GetCurrentCellControl()); }
    CString EditText()
    {
        CString s;
        if (CGXEditControl* p = Edit())
            p->GetWindowText(s);
        return s;
    }
    CGridKeyboard m_keys;
};
} // namespace

TEST_F(GridKeys, KeysMoveTheCellOverHiddenAndDisabledCellsAndStopAtTheEdges)
{
    grid().SetColWidth(3, 3, 0); // hidden column
    grid().SetStyleRange(CGXRange(5, 4, 5, 4), CGXStyle().SetEnabled(FALSE));
    struct Case
    {
        const char* pszWhat;
        ROWCOL nRow, nCol;
        UINT nKey;
        BOOL bCtrl, bShift;
        ROWCOL nToRow, nToCol;
    } cases[] = {
        {"right over the hidden column", 2, 2, VK_RIGHT, FALSE, FALSE, 2, 4},
        {"left over the hidden column", 2, 4, VK_LEFT, FALSE, FALSE, 2, 2},
        {"down over the disabled cell", 4, 4, VK_DOWN, FALSE, FALSE, 6, 4},
        {"up over the disabled cell", 6, 4, VK_UP, FALSE, FALSE, 4, 4},
        {"right at the last column stays", 2, 8, VK_RIGHT, FALSE, FALSE, 2, 8},
        {"up at the first row stays", 1, 5, VK_UP, FALSE, FALSE, 1, 5},
        {"left at the first column stays", 7, 1, VK_LEFT, FALSE, FALSE, 7, 1},
        {"tab over the hidden column", 2, 2, VK_TAB, FALSE, FALSE, 2, 4},
        {"shift tab back", 2, 4, VK_TAB, FALSE, TRUE, 2, 2},
        {"ctrl home", 12, 6, VK_HOME, TRUE, FALSE, 1, 1},
        {"ctrl end", 12, 6, VK_END, TRUE, FALSE, 30, 8},
        {"ctrl up", 12, 6, VK_UP, TRUE, FALSE, 1, 6},
        {"ctrl down", 12, 6, VK_DOWN, TRUE, FALSE, 30, 6},
        {"ctrl left", 12, 6, VK_LEFT, TRUE, FALSE, 12, 1},
        {"ctrl right", 12, 6, VK_RIGHT, TRUE, FALSE, 12, 8},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(grid().SetCurrentCell(c.nRow, c.nCol)) << c.pszWhat;
        CGridKeyboard::Hold(c.bCtrl, c.bShift);
        CGridKeyboard::Press(c.nKey, c.nKey == VK_TAB ? '\t' : 0, grid().m_hWnd);
        CGridKeyboard::Hold(FALSE, FALSE);
        ExpectCurrent(c.nToRow, c.nToCol, c.pszWhat);
    }
    // A disabled cell is never made current.
    EXPECT_FALSE(grid().SetCurrentCell(5, 4));
    ExpectCurrent(12, 8, "after refusing the disabled cell");
}

TEST_F(GridKeys, MovingBelowFrozenRowsScrollsAndPagesKeepTheCellOnScreen)
{
    grid().SetRowCount(100);
    grid().SetFrozenRows(2);
    grid().SetTopRow(20);
    ASSERT_TRUE(grid().SetCurrentCell(2, 3));
    CGridKeyboard::Press(VK_DOWN, 0, grid().m_hWnd);
    ExpectCurrent(3, 3, "down from the last frozen row");
    EXPECT_EQ(grid().GetTopRow(), 3u);
    CGridKeyboard::Press(VK_UP, 0, grid().m_hWnd);
    ExpectCurrent(2, 3, "back into the frozen rows");
    EXPECT_EQ(grid().GetTopRow(), 3u) << "frozen rows are always in view";

    // Page Down moves by the rows the window shows and scrolls by as many.
    ASSERT_TRUE(grid().SetCurrentCell(4, 3));
    const ROWCOL nTop = grid().GetTopRow();
    CGridKeyboard::Press(VK_NEXT, 0, grid().m_hWnd);
    ROWCOL r = 0, c = 0;
    ASSERT_TRUE(grid().GetCurrentCell(r, c));
    EXPECT_GT(r, 4u);
    EXPECT_EQ(r - 4, grid().GetTopRow() - nTop) << "the cell keeps its place on the screen";
    EXPECT_LE(r, grid().GetLastVisibleRow());
    for (int i = 0; i < 10; ++i)
        CGridKeyboard::Press(VK_NEXT, 0, grid().m_hWnd);
    ExpectCurrent(100, 3, "page down stops at the last row");
    for (int i = 0; i < 10; ++i)
        CGridKeyboard::Press(VK_PRIOR, 0, grid().m_hWnd);
    ExpectCurrent(3, 3, "page up stops at the first scrolling row");
}

TEST_F(GridKeys, TypingStartsEditingEnterStoresAndEscRestores)
{
    grid().SetValueRange(CGXRange(1, 1, 1, 1), "old");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGridKeyboard::Dispatch();
    ASSERT_NE(Edit(), nullptr);
    EXPECT_FALSE(Edit()->IsActive());

    CGridKeyboard::Type("ab");
    ASSERT_TRUE(Edit()->IsActive());
    EXPECT_STREQ(EditText(), "ab") << "the first key replaces the text";
    EXPECT_EQ(::GetFocus(), Edit()->m_hWnd) << "the edit window over the cell has the focus";
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "old");

    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "ab");
    EXPECT_FALSE(Edit()->IsActive());
    ExpectCurrent(1, 1, "Enter stores in place");

    CGridKeyboard::Type("xyz");
    ASSERT_TRUE(Edit()->IsActive());
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    EXPECT_FALSE(Edit()->IsActive());
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "ab");
    CString strShown;
    Edit()->GetEditText(strShown);
    EXPECT_STREQ(strShown, "ab") << "the stored value again";

    // With a direction for Enter the cell stores and moves.
    grid().GetParam()->m_nEnterKeyAction = 3;
    CGridKeyboard::Type("q");
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "q");
    ExpectCurrent(2, 1, "Enter moved down");

    // An arrow key at the text's end stores and moves.
    CGridKeyboard::Type("r");
    CGridKeyboard::Press(VK_RIGHT);
    EXPECT_STREQ(grid().GetValueRowCol(2, 1), "r");
    ExpectCurrent(2, 2, "right from the end of the text");
}

TEST_F(GridKeys, AVetoedLeaveOrInvalidValueKeepsTheCellCurrent)
{
    struct Case
    {
        const char* pszWhat;
        BOOL bVetoLeave, bVetoValid;
        const char* pszStored; // the cell's value afterwards
    } cases[] = {
        {"leave vetoed", TRUE, FALSE, "z"},
        {"value refused", FALSE, TRUE, ""},
    };
    for (const Case& c : cases) {
        grid().SetValueRange(CGXRange(3, 3, 3, 3), "");
        ASSERT_TRUE(grid().SetCurrentCell(3, 3)) << c.pszWhat;
        CGridKeyboard::Type("z");
        ASSERT_TRUE(Edit()->IsActive()) << c.pszWhat;
        grid().m_bVetoLeave = c.bVetoLeave;
        grid().m_bVetoValid = c.bVetoValid;
        CGridKeyboard::Press(VK_DOWN);
        ExpectCurrent(3, 3, c.pszWhat);
        EXPECT_STREQ(grid().GetValueRowCol(3, 3), c.pszStored) << c.pszWhat;
        EXPECT_FALSE(grid().SetCurrentCell(4, 3)) << c.pszWhat;
        ExpectCurrent(3, 3, c.pszWhat);
        grid().m_bVetoLeave = grid().m_bVetoValid = FALSE;
        if (Edit()->IsActive())
            CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    }
    // Two moves to the same cell are reported once.
    ASSERT_TRUE(grid().SetCurrentCell(6, 6));
    const int nMoved = grid().m_nMoved;
    ASSERT_TRUE(grid().SetCurrentCell(6, 6));
    EXPECT_EQ(grid().m_nMoved, nMoved);
}

TEST_F(GridKeys, CtrlBackspaceRedoesOnceAndItsCharacterIsSwallowed)
{
    ASSERT_TRUE(grid().SetCurrentCell(2, 2));
    CGridKeyboard::Hold(TRUE, FALSE);
    CGridKeyboard::Press(VK_BACK, 0x7F, grid().m_hWnd);
    CGridKeyboard::Hold(FALSE, FALSE);
    EXPECT_EQ(grid().m_nRedo, 1);
    EXPECT_EQ(grid().m_nUndo, 0) << "one keystroke, one action";

    // While a cell is edited the keystroke reaches the grid through the edit window.
    CGridKeyboard::Type("k");
    ASSERT_TRUE(Edit()->IsActive());
    CGridKeyboard::Hold(TRUE, FALSE);
    CGridKeyboard::Press(VK_BACK, 0x7F);
    CGridKeyboard::Hold(FALSE, FALSE);
    EXPECT_EQ(grid().m_nRedo, 2);
    EXPECT_EQ(grid().m_nUndo, 0);
    EXPECT_STREQ(EditText(), "k") << "no character typed into the cell";
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);

    // The character on its own, Ctrl+Z, Ctrl+R and Alt+Backspace.
    ::PostMessageA(grid().m_hWnd, WM_CHAR, 0x7F, 1);
    ::PostMessageA(grid().m_hWnd, WM_CHAR, 0x1A, 1);
    ::PostMessageA(grid().m_hWnd, WM_CHAR, 0x12, 1);
    ::PostMessageA(grid().m_hWnd, WM_SYSKEYDOWN, VK_BACK, 1 | (1 << 29));
    CGridKeyboard::Dispatch();
    EXPECT_EQ(grid().m_nUndo, 3);
    EXPECT_EQ(grid().m_nRedo, 3);
}

TEST_F(GridKeys, KeysWhileTheMouseIsCapturedAreSwallowed)
{
    ASSERT_TRUE(grid().SetCurrentCell(2, 2));
    grid().SetCapture();
    CGridKeyboard::Press(VK_DOWN, 0, grid().m_hWnd);
    ExpectCurrent(2, 2, "captured");
    CGridKeyboard::Press(VK_ESCAPE, 0x1B, grid().m_hWnd);
    EXPECT_NE(::GetCapture(), grid().m_hWnd) << "Esc cancels the mouse operation";
    ::ReleaseCapture();
    CGridKeyboard::Press(VK_DOWN, 0, grid().m_hWnd);
    ExpectCurrent(3, 2, "released");
}

TEST_F(GridKeys, ALetterComposedWithADeadKeyIsOneTextForTheCellOrTheGrid)
{
    // Typed into a cell (the dead key, then the letter it composes): the cell edits it.
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGridKeyboard::Dispatch();
    ASSERT_NE(Edit(), nullptr);
    ::PostMessageA(grid().m_hWnd, WM_DEADCHAR, 0xB4, 1);
    ::PostMessageA(grid().m_hWnd, WM_CHAR, 0xE9, 1);
    CGridKeyboard::Dispatch();
    ASSERT_TRUE(Edit()->IsActive());
    EXPECT_STREQ(EditText(), "\xE9");
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "\xE9");

    // A cell whose control takes no characters: what the keys make reaches the grid, the
    // composed letter as one text.
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_STATIC);
    grid().SetStyleRange(CGXRange(2, 1, 2, 1), style);
    ASSERT_TRUE(grid().SetCurrentCell(2, 1));
    struct Case
    {
        const char* pszWhat;
        std::vector<std::pair<UINT, UINT>> keys; // message, character
        std::vector<std::string> seen;
    } cases[] = {
        {"a plain letter", {{WM_CHAR, 'a'}}, {"c:97"}},
        {"a dead key and its letter", {{WM_DEADCHAR, 0xB4}, {WM_CHAR, 0xE9}}, {"s:\xE9"}},
        {"a control character after a dead key", {{WM_DEADCHAR, 0xB4}, {WM_CHAR, 0x0D}}, {"c:13"}},
        {"a letter after the composed one",
         {{WM_DEADCHAR, 0x60}, {WM_CHAR, 0xE8}, {WM_CHAR, 'x'}},
         {"s:\xE8", "c:120"}},
    };
    for (const Case& c : cases) {
        grid().m_chars.clear();
        for (const auto& key : c.keys)
            grid().DispatchKeyMessage(&grid(), key.first, key.second, 1, 0);
        EXPECT_EQ(grid().m_chars, c.seen) << c.pszWhat;
    }

    // The grid's own answer to such a text is none: the cell is not touched.
    ASSERT_TRUE(grid().SetCurrentCell(3, 1));
    CGridKeyboard::Dispatch();
    ASSERT_NE(Edit(), nullptr);
    EXPECT_FALSE(grid().CGXGridWnd::HandleCharString("\xE9", 0));
    EXPECT_FALSE(Edit()->IsActive());
    EXPECT_STREQ(grid().GetValueRowCol(3, 1), "");
}

TEST_F(GridKeys, AnEditIsDroppedOnlyWhenTheGridLetsItBeCancelled)
{
    grid().SetValueRange(CGXRange(2, 2, 2, 2), "kept");
    ASSERT_TRUE(grid().SetCurrentCell(2, 2));
    CGridKeyboard::Type("typed");
    ASSERT_TRUE(Edit()->IsActive());
    // Refused: neither a transfer without saving nor Esc drops what was typed.
    grid().m_bVetoCancel = TRUE;
    EXPECT_FALSE(grid().TransferCurrentCell(FALSE));
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    EXPECT_TRUE(Edit()->IsActive());
    EXPECT_STREQ(EditText(), "typed");
    // Allowed: the cell shows its stored value again.
    grid().m_bVetoCancel = FALSE;
    EXPECT_TRUE(grid().TransferCurrentCell(FALSE));
    CString strShown;
    Edit()->GetEditText(strShown);
    EXPECT_STREQ(strShown, "kept");
    EXPECT_STREQ(grid().GetValueRowCol(2, 2), "kept");
}

// Keys typed on while the program still works on the one before wait in its queue. The key
// that ends an edit leaves them for the cell that follows; only a message about the value
// drops them, so that none of them answers it.
TEST_F(GridKeys, KeysTypedAheadOfTheKeyThatEndsAnEditReachTheCellThatFollows)
{
    int nBoxes = 0;
    const CMessageBoxAnswerer answerer(
        [&](const AFX_MESSAGEBOX_REQUEST&) { return ++nBoxes, IDOK; });
    struct Case
    {
        const char* pszWhat;
        WORD nKey; // the key that ends the edit of "a"
        BOOL bRefused; // the value is refused with a message
        int nDown, nRight; // where the current cell goes from the edited one
        const char* pszStored; // the edited cell's value
        const char* pszEditing; // what the current cell's editor holds at the end
        BOOL bMessage; // the message about the value came up
    } cases[] = {
        {"Tab", VK_TAB, FALSE, 0, 1, "a", "bc", FALSE},
        {"Enter", VK_RETURN, FALSE, 0, 0, "a", "bc", FALSE},
        {"Down", VK_DOWN, FALSE, 1, 0, "a", "bc", FALSE},
        {"Down, the value refused", VK_DOWN, TRUE, 0, 0, "", "ac", TRUE},
    };
    ROWCOL nRow = 2;
    for (const Case& c : cases) {
        // A cell of its own each time: two clicks on one cell may make a double click.
        nRow += 3;
        // The cell clicked as a person clicks it (the window comes in front), where its empty
        // text begins, starts its edit.
        ClickClient(grid().m_hWnd, GXPointAfterCellText(&grid(), nRow, 2));
        ASSERT_TRUE(GXTestPumpUntil([&] {
            return Edit() != nullptr && Edit()->IsActive() && ::GetFocus() == Edit()->m_hWnd;
        })) << c.pszWhat;
        CGridKeyboard::Type("a");
        grid().m_bVetoValid = c.bRefused;
        grid().m_pszRefusal = "Not a value.";
        nBoxes = 0;
        // The key and the next letter, both queued before the first is taken; then one more
        // letter, once all of that is over.
        PressInTurn({c.nKey, 'B'});
        const ROWCOL nEndRow = nRow + c.nDown, nEndCol = 2 + c.nRight;
        EXPECT_TRUE(GXTestPumpUntil([&] {
            return grid().IsCurrentCell(nEndRow, nEndCol) && Edit()->IsActive() &&
                (EditText() == "b" || nBoxes > 0);
        })) << c.pszWhat
            << ": the editor holds \"" << (LPCSTR)EditText() << "\"";
        PressInTurn({'C'});
        EXPECT_TRUE(GXTestPumpUntil([&] { return EditText().Find('c') >= 0; }))
            << c.pszWhat << ": the editor holds \"" << (LPCSTR)EditText() << "\"";
        ExpectCurrent(nEndRow, nEndCol, c.pszWhat);
        EXPECT_STREQ(EditText(), c.pszEditing) << c.pszWhat;
        EXPECT_STREQ(grid().GetValueRowCol(nRow, 2), c.pszStored) << c.pszWhat;
        EXPECT_EQ(nBoxes > 0, c.bMessage) << c.pszWhat;
        grid().m_bVetoValid = FALSE;
        grid().m_pszRefusal = nullptr;
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    }
}
