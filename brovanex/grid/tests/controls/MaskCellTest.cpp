// Masked edit cells in a grid, edited through real key messages: typing into a time mask with
// its prompt, letters refused, literals skipped, Backspace shifting the entry, the stored
// data without literals, other cells drawn through the mask, and copy and paste.
#include "GridFixture.h"
#include "GridKeyboard.h"
#include "controls/GXMaskControl.h"
#include "controls/GXMaskData.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include <gtest/gtest.h>

namespace {
const WORD kMask = 52535;

class MaskCell : public CGridFixture<>
{
protected:
    MaskCell() : CGridFixture<>(6, 3)
    {
        grid().SetColWidth(1, 3, 110);
        grid().SetStyleRange(CGXRange(1, 1, 5, 1),
                             CGXStyle()
                                 .SetControl(kMask)
                                 .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##:##:##")
                                 .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "_"));
        grid().SetFocus();
        CGridKeyboard::Dispatch();
    }
    CGXMaskControl* Mask() { return dynamic_cast<CGXMaskControl*>(grid().GetCurrentCellControl()); }
    CString WindowText()
    {
        CString s;
        if (CGXMaskControl* p = Mask())
            p->GetWindowText(s);
        return s;
    }
    int Caret()
    {
        int nStart = -1, nEnd = -1;
        Mask()->GetSel(nStart, nEnd);
        return nEnd;
    }
    CGridKeyboard m_keys;
};
} // namespace

TEST_F(MaskCell, TypedDigitsFillTheMaskAndAreStoredWithoutLiterals)
{
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    ASSERT_NE(Mask(), nullptr);
    CGridKeyboard::Type("12");
    ASSERT_TRUE(Mask()->IsActive());
    EXPECT_STREQ(WindowText(), "12:__:__");
    EXPECT_EQ(Caret(), 3) << "the caret skips the literal";
    // A letter is refused and changes nothing.
    CGridKeyboard::Type("x");
    EXPECT_STREQ(WindowText(), "12:__:__");
    CGridKeyboard::Type("3456");
    EXPECT_STREQ(WindowText(), "12:34:56");
    // Full: a further digit is refused.
    CGridKeyboard::Type("7");
    EXPECT_STREQ(WindowText(), "12:34:56");
    CString strValue;
    ASSERT_TRUE(Mask()->GetValue(strValue));
    EXPECT_STREQ(strValue, "123456");
    CGridKeyboard::Press(VK_RETURN, '\r');
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "123456");
    EXPECT_FALSE(Mask()->IsActive());
}

TEST_F(MaskCell, LettersAreRefusedOnTheInactiveCell)
{
    grid().SetValueRange(CGXRange(1, 1, 1, 1), "1030");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGridKeyboard::Type("a");
    EXPECT_FALSE(Mask()->IsActive());
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "1030");
    // A digit starts a new entry over the empty mask.
    CGridKeyboard::Type("9");
    ASSERT_TRUE(Mask()->IsActive());
    EXPECT_STREQ(WindowText(), "9_:__:__");
}

TEST_F(MaskCell, BackspaceAndDeleteShiftTheEntryOverLiterals)
{
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGridKeyboard::Type("1234");
    EXPECT_STREQ(WindowText(), "12:34:__");
    CGridKeyboard::Press(VK_BACK, '\b');
    EXPECT_STREQ(WindowText(), "12:3_:__");
    EXPECT_EQ(Caret(), 4);
    // Home goes to the first position; Delete there pulls the rest left across the colon.
    CGridKeyboard::Press(VK_HOME);
    EXPECT_EQ(Caret(), 0);
    CGridKeyboard::Press(VK_DELETE);
    EXPECT_STREQ(WindowText(), "23:__:__");
    // Right skips the literal; typing inserts and shifts what follows.
    CGridKeyboard::Press(VK_RIGHT);
    CGridKeyboard::Press(VK_RIGHT);
    EXPECT_EQ(Caret(), 3);
    CGridKeyboard::Type("9");
    EXPECT_STREQ(WindowText(), "23:9_:__");
    CGridKeyboard::Press(VK_END);
    EXPECT_EQ(Caret(), 4);
}

TEST_F(MaskCell, OtherCellsAreDrawnThroughTheirMask)
{
    grid().SetValueRange(CGXRange(2, 1, 2, 1), "0130");
    grid().SetValueRange(CGXRange(3, 1, 3, 1), "12ab");
    CGXControl* pControl = grid().GetControl(2, 1);
    CString strShown;
    EXPECT_TRUE(
        pControl->FormatDisplayText(strShown, 2, 1, nullptr, grid().GetCachedCellStyle(2, 1)));
    EXPECT_STREQ(strShown, "01:30:__");
    // A value the mask cannot show is shown as it stands.
    EXPECT_FALSE(
        pControl->FormatDisplayText(strShown, 3, 1, nullptr, grid().GetCachedCellStyle(3, 1)));
    EXPECT_STREQ(strShown, "12ab");
    // Typed text is taken as shown text or as data.
    CString strTyped = "01:02:03";
    EXPECT_TRUE(pControl->AcceptsTypedText(strTyped, 2, 1, grid().GetCachedCellStyle(2, 1)));
    EXPECT_STREQ(strTyped, "010203");
    strTyped = "0102";
    EXPECT_TRUE(pControl->AcceptsTypedText(strTyped, 2, 1, grid().GetCachedCellStyle(2, 1)));
    EXPECT_STREQ(strTyped, "0102");
    strTyped = "1:2";
    EXPECT_FALSE(pControl->AcceptsTypedText(strTyped, 2, 1, grid().GetCachedCellStyle(2, 1)));
}

TEST_F(MaskCell, CopyAndPasteCarryTheMaskData)
{
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGridKeyboard::Type("123456");
    // Something else on the clipboard first: the copy replaces all of it.
    ASSERT_TRUE(::OpenClipboard(grid().m_hWnd));
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4));
    ::CloseClipboard();
    Mask()->SetSel(0, 5);
    ASSERT_TRUE(Mask()->Copy());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CGXMaskControl::GetClipboardFormat()));
    ASSERT_TRUE(::OpenClipboard(grid().m_hWnd));
    HANDLE hText = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(hText, nullptr);
    EXPECT_STREQ(static_cast<const char*>(::GlobalLock(hText)), "12:34");
    ::GlobalUnlock(hText);
    ::CloseClipboard();
    // Pasted into an emptied cell as data.
    CGridKeyboard::Press(VK_ESCAPE, 0x1B);
    ASSERT_TRUE(grid().SetCurrentCell(2, 1));
    CGridKeyboard::Type("9");
    Mask()->SetSel(0, 0);
    ASSERT_TRUE(Mask()->Paste());
    EXPECT_STREQ(WindowText(), "12:34:9_");
    // An empty clipboard fails cleanly.
    ASSERT_TRUE(::OpenClipboard(grid().m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_FALSE(Mask()->Paste());
    EXPECT_STREQ(WindowText(), "12:34:9_");
    // Cells of the grid on the clipboard (its own format beside their text): the grid pastes
    // them whole, the edited text takes nothing.
    ASSERT_NE(0, grid().GetParam()->m_wClipboardFlags);
    ASSERT_TRUE(::OpenClipboard(grid().m_hWnd));
    ::EmptyClipboard();
    for (UINT nFormat : {(UINT)CF_TEXT, grid().m_pLibState->m_nClipboardFormat}) {
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
        memcpy(::GlobalLock(h), "56", 3);
        ::GlobalUnlock(h);
        ::SetClipboardData(nFormat, h);
    }
    ::CloseClipboard();
    EXPECT_FALSE(Mask()->Paste());
    EXPECT_STREQ(WindowText(), "12:34:9_");
}

// Left moves over the literals to the editable position before the caret; with none before it
// (the literal brackets in front of the entry) the key leaves the cell, as Left at the start of
// an edit cell's text does, instead of resting the caret on a literal.
TEST_F(MaskCell, LeftWithNothingEditableBeforeTheCaretLeavesTheCell)
{
    grid().SetStyleRange(
        CGXRange(4, 2, 4, 2),
        CGXStyle().SetControl(kMask).SetUserAttribute(GX_IDS_UA_INPUTMASK, "(##) ##"));
    ASSERT_TRUE(grid().SetCurrentCell(4, 2));
    CGridKeyboard::Type("12");
    EXPECT_STREQ(WindowText(), "(12) __");
    EXPECT_EQ(Caret(), 5) << "after the entry, over the literals";
    CGridKeyboard::Press(VK_LEFT);
    EXPECT_EQ(Caret(), 2) << "back over the literals to the second digit";
    CGridKeyboard::Press(VK_LEFT);
    EXPECT_EQ(Caret(), 1);
    ROWCOL nRow = 0, nCol = 0;
    ASSERT_TRUE(grid().GetCurrentCell(nRow, nCol));
    EXPECT_EQ(nCol, 2u) << "still on the entry";
    CGridKeyboard::Press(VK_LEFT);
    ASSERT_TRUE(grid().GetCurrentCell(nRow, nCol));
    EXPECT_EQ(nRow, 4u);
    EXPECT_EQ(nCol, 1u) << "the caret rested on the bracket";
    EXPECT_STREQ(grid().GetValueRowCol(4, 2), "12");
}

// A click on the entry starts editing as in an edit cell; a click beside it, where no position
// is hit, only when the grid asks for it with activation flag 2 (the caret then on the first
// editable position, where a typed digit goes in front of the entry).
TEST_F(MaskCell, AClickBesideTheEntryStartsEditingOnlyWhenTheGridAsksForIt)
{
    struct Case
    {
        const char* pszWhat;
        WORD wActivate;
        BOOL bBeside;
        BOOL bEdits;
        const char* pszAfterNine; // the window's text after a typed "9"
    } const cases[] = {
        {"on the entry", 1, FALSE, TRUE, "(91) 2_"},
        {"beside the entry", 1, TRUE, FALSE, "(9_) __"},
        {"beside the entry, flag 2 set", 1 | 2, TRUE, TRUE, "(91) 2_"},
    };
    grid().SetStyleRange(CGXRange(5, 2, 5, 2),
                         CGXStyle().SetControl(kMask).SetValue("12").SetUserAttribute(
                             GX_IDS_UA_INPUTMASK, "(##) ##"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        grid().GetParam()->m_wActivateCell = c.wActivate;
        ASSERT_TRUE(grid().SetCurrentCell(5, 1));
        CGXControl* pControl = grid().GetControl(5, 2);
        const CRect rect = pControl->GetCellRect(5, 2);
        const CPoint point(c.bBeside ? rect.right - 3 : rect.left + 2, rect.CenterPoint().y);
        const LPARAM lPoint = MAKELPARAM(point.x, point.y);
        grid().PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        grid().PostMessage(WM_LBUTTONUP, 0, lPoint);
        CGridKeyboard::Dispatch();
        ROWCOL nRow = 0, nCol = 0;
        ASSERT_TRUE(grid().GetCurrentCell(nRow, nCol));
        ASSERT_EQ(nCol, 2u);
        ASSERT_NE(Mask(), nullptr);
        EXPECT_EQ(Mask()->IsActive(), c.bEdits);
        CGridKeyboard::Type("9");
        EXPECT_STREQ(WindowText(), c.pszAfterNine);
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
        CGridKeyboard::Press(VK_ESCAPE, 0x1B);
        grid().GetParam()->m_wActivateCell = 1;
    }
}
