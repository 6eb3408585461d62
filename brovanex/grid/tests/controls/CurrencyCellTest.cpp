// Currency cells: values shown by the cell's currency attributes, amounts typed into the
// current cell or calculated in its drop-down calculator stored as plain number text, and
// other cells formatted without touching the cell being edited.
#include "GridFixture.h"
#include "KeyCountingGrid.h"
#include "GridKeyboard.h"
#include "controls/GXBCalculator.h"
#include "controls/GXCurrencyEdit.h"
#include "res/GXResource.h"
#include "core/GXGridParam.h"
#include <gtest/gtest.h>

namespace {
// Builds the currency style the tests start from: symbol "$", positive pattern "0", negative
// pattern "1" and two fraction digits. The first separator character groups thousands and the
// second marks the decimals, so ",." shows 1234.5 as "$1,234.50" and ".," shows it as "$1.234,50".
CGXStyle CurrencyStyle(const char* pszSeparators, const char* pszOptions = nullptr)
{
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_CURRENCY)
        .SetUserAttribute(GX_IDS_UA_CURRENCY_SYMBOL, "$")
        .SetUserAttribute(GX_IDS_UA_CURRENCY_POSITIVE, "0")
        .SetUserAttribute(GX_IDS_UA_CURRENCY_NEGATIVE, "1")
        .SetUserAttribute(GX_IDS_UA_CURRENCY_FRACTION_DIGITS, "2")
        .SetUserAttribute(GX_IDS_UA_CURRENCY_SEPARATORS, pszSeparators);
    // With a null pszOptions the style gets no option attribute at all, which is the first case of
    // TheFourthOptionCharacterGivesTheDropButton.
    if (pszOptions != nullptr)
        style.SetUserAttribute(GX_IDS_UA_CURRENCY_OPTIONS, pszOptions);
    return style;
}

class CurrencyCell : public CGridFixture<>
{
protected:
    CurrencyCell() : CGridFixture<>(10, 5) { }
    // Returns null when the current cell's control is not a currency edit, so each caller asserts
    // the pointer before using it.
    CGXCurrencyEdit* Current()
    {
        return dynamic_cast<CGXCurrencyEdit*>(grid().GetCurrentCellControl());
    }
    // Types into the current cell either way a key can arrive. The first character goes through
    // the control's Char handler while the cell is not being edited, which starts editing. Later
    // characters go as WM_CHAR to the window that is now active.
    void TypeIntoCell(CGXCurrencyEdit* pCell, const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            // IsActive is read for each character because the first one changes it. The cast
            // through BYTE keeps characters above 127 from turning into negative values.
            if (!pCell->IsActive())
                pCell->Char((UINT)(BYTE)*p, 1, 0);
            else
                pCell->SendMessage(WM_CHAR, (WPARAM)(BYTE)*p, 0);
        }
    }
};
} // namespace

// Each case starts from CurrencyStyle(",.") and overrides at most one attribute (nId 0 overrides
// nothing). Attributes of the wrong length are ignored: ";" formats as ",." would and "000" keeps
// the leading zero that "0000" drops. Out-of-range values are also tolerated: negative pattern
// "99" still gives "$5.00", and fraction digits "-4" give none, "$5". The last case shows a stored
// value may carry the symbol.
TEST(CurrencyCellFormat, AttributesGiveTheShownText)
{
    struct Case
    {
        const char* pszWhat;
        const char* pszValue;
        WORD nId;
        const char* pszAttribute;
        const char* pszShown;
    } cases[] = {
        {"plain", "1234.5", 0, nullptr, "$1,234.50"},
        {"negative", "-1234.5", 0, nullptr, "-$1,234.50"},
        {"no symbol", "12", GX_IDS_UA_CURRENCY_SYMBOL, "0", "12.00"},
        {"no grouping, comma", "1234.5", GX_IDS_UA_CURRENCY_SEPARATORS, "0,", "$1234,50"},
        {"dot and comma", "1234.5", GX_IDS_UA_CURRENCY_SEPARATORS, ".,", "$1.234,50"},
        {"separators of another length", "1234.5", GX_IDS_UA_CURRENCY_SEPARATORS, ";", "$1,234.50"},
        {"no leading zero", "0.5", GX_IDS_UA_CURRENCY_OPTIONS, "0000", "$.50"},
        {"options of another length", "0.5", GX_IDS_UA_CURRENCY_OPTIONS, "000", "$0.50"},
        {"pattern out of range", "5", GX_IDS_UA_CURRENCY_NEGATIVE, "99", "$5.00"},
        {"digits out of range", "5", GX_IDS_UA_CURRENCY_FRACTION_DIGITS, "-4", "$5"},
        {"typed text as the value", "$7.25", 0, nullptr, "$7.25"},
    };
    for (const Case& c : cases) {
        CGXStyle style = CurrencyStyle(",.");
        if (c.nId != 0)
            style.SetUserAttribute(c.nId, c.pszAttribute);
        CString s;
        ASSERT_TRUE(CGXCurrencyEdit::FormatStoredValue(style, c.pszValue, s)) << c.pszWhat;
        EXPECT_STREQ(s, c.pszShown) << c.pszWhat;
    }
    CString s;
    // A value that cannot be read as a number, such as "1.2.3", makes FormatStoredValue return
    // FALSE.
    EXPECT_FALSE(CGXCurrencyEdit::FormatStoredValue(CurrencyStyle(",."), "1.2.3", s));

    // Typed text becomes the plain stored number.
    CGXStyle style = CurrencyStyle(".,");
    CString strTyped = "1.234,50";
    // The control is built with a null first argument. Only AcceptsTypedText and GetStyleText are
    // called on it, with the style passed in.
    CGXCurrencyEdit cell(nullptr, GX_IDS_CTRL_CURRENCY);
    // AcceptsTypedText rewrites the text in place: under ".," the typed "1.234,50" is read with
    // "," as the decimal mark and comes back as the C-form "1234.50".
    ASSERT_TRUE(cell.AcceptsTypedText(strTyped, 1, 1, style));
    EXPECT_STREQ(strTyped, "1234.50");

    // The style text (what sorts and exchanges take) is the stored number, in the cell's
    // format's form or in the C form the grid stores.
    const struct
    {
        const char* pszSeparators;
        const char* pszValue;
        const char* pszText;
    } styleTexts[] = {
        {",.", "1234.5", "1234.50"},
        {".,", "1234.5", "1234.50"},
        {".,", "-0.25", "-0.25"},
        {".,", "1.234,5", "1234.50"},
        {",.", "not an amount", "not an amount"},
    };
    // The stored value is read in either form and written back in C form with the cell's two
    // fraction digits. Under ".," both "1234.5" and "1.234,5" become "1234.50", while text that is
    // no amount, such as "not an amount", is returned unchanged.
    for (const auto& c : styleTexts) {
        CString strText;
        ASSERT_TRUE(
            cell.GetStyleText(1, 1, CurrencyStyle(c.pszSeparators).SetValue(c.pszValue), strText))
            << c.pszValue;
        EXPECT_STREQ(strText, c.pszText) << c.pszSeparators << " " << c.pszValue;
    }
}

// Row 1 is edited and row 2 holds a stored value in the same ".," format, so formatting row 2 can
// be checked against the edit in progress.
TEST_F(CurrencyCell, TypedAmountIsStoredAndShown)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CurrencyStyle(".,"));
    grid().SetStyleRange(CGXRange(2, 1, 2, 1), CurrencyStyle(".,").SetValue("99.5"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    GXTestPump();
    CGXCurrencyEdit* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    // Under ".," the typed comma is the decimal mark, so "1234,5" shows as "$1.234,50".
    TypeIntoCell(pCell, "1234,5");
    EXPECT_TRUE(pCell->IsActive());
    EXPECT_STREQ(pCell->GetText(), "$1.234,50");
    EXPECT_TRUE(pCell->GetModify());

    // Another cell's display text leaves the edited amount alone.
    CString strOther;
    // A null value makes FormatDisplayText take row 2's stored "99.5". That gives "$99,50", with
    // no grouping below a thousand.
    ASSERT_TRUE(pCell->FormatDisplayText(strOther, 2, 1, nullptr, grid().GetCachedCellStyle(2, 1)));
    EXPECT_STREQ(strOther, "$99,50");
    EXPECT_STREQ(pCell->GetText(), "$1.234,50");

    // Store writes the C form "1234.50", not the shown text. Formatting row 1 afterwards still
    // gives the grouped display.
    ASSERT_TRUE(pCell->Store());
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "1234.50");
    CString strShown;
    ASSERT_TRUE(pCell->FormatDisplayText(strShown, 1, 1, nullptr, grid().GetCachedCellStyle(1, 1)));
    EXPECT_STREQ(strShown, "$1.234,50");
}

// Digits typed on the keyboard into a current cell that is not being edited, each keystroke
// delivered and painted before the next: every digit is kept.
TEST_F(CurrencyCell, DigitsTypedIntoACellNotBeingEditedAreAllKept)
{
    // pszShown is the window text once every digit is typed. A stored negative value is replaced
    // by a positive one, so "-8" followed by "96" shows "$96.00".
    struct Case
    {
        const char* pszValue; // the cell's stored value
        const char* pszTyped;
        const char* pszShown;
    } const cases[] = {
        {"", "123", "$123.00"},
        {"5", "42", "$42.00"},
        {"5", "53", "$53.00"}, // the first digit leaves the shown text as it was
        {"-8", "96", "$96.00"},
    };
    ROWCOL nRow = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        grid().SetStyleRange(CGXRange(nRow, 1, nRow, 1), CurrencyStyle(",.").SetValue(c.pszValue));
        ASSERT_TRUE(grid().SetCurrentCell(nRow, 1));
        // The grid is given the focus so the typed keystrokes reach it and not some other window.
        grid().SetFocus();
        GXTestPump();
        CGXCurrencyEdit* pCell = Current();
        ASSERT_NE(pCell, nullptr);
        // The cell must not be editing yet, because what is tested is the switch into editing
        // caused by the first keystroke.
        ASSERT_FALSE(pCell->IsActive());
        CGridKeyboard::Type(c.pszTyped);
        EXPECT_TRUE(pCell->IsActive());
        EXPECT_STREQ(pCell->GetText(), c.pszShown);
        ++nRow;
    }
}

TEST_F(CurrencyCell, CalculatedAmountIsStoredAndShown)
{
    // The fourth option character is '1', so the cell gets the drop button that opens the
    // calculator.
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CurrencyStyle(",.", "11 1").SetValue("12.5"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    GXTestPump();
    CGXCurrencyEdit* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    ASSERT_TRUE(pCell->SysKeyDown(VK_DOWN, 1, 0)); // Alt+Down: the calculator drops down
    GXTestPump();
    CGXBPopupCalculator* pCalc = dynamic_cast<CGXBPopupCalculator*>(CWnd::GetFocus());
    ASSERT_NE(pCalc, nullptr);
    // The calculator opens on the cell's stored value, 12.5. Typing "*3" and Enter gives 37.5,
    // which the cell shows as "$37.50" and stores as "37.50".
    EXPECT_STREQ(pCalc->GetDisplayText("E"), "12.5");
    for (const char* p = "*3"; *p != 0; ++p)
        pCalc->SendMessage(WM_CHAR, (WPARAM)*p, 0);
    pCalc->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    GXTestPump();
    EXPECT_STREQ(pCell->GetText(), "$37.50");
    EXPECT_TRUE(pCell->GetModify());
    ASSERT_TRUE(pCell->Store());
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "37.50");

    // A result wider than the cell's integer digits is stored as it is shown: its leading
    // digits.
    grid().SetStyleRange(
        CGXRange(3, 1, 3, 1),
        CurrencyStyle(",.").SetValue("1").SetUserAttribute(GX_IDS_UA_CURRENCY_INTEGER_DIGITS, "2"));
    ASSERT_TRUE(grid().SetCurrentCell(3, 1));
    GXTestPump();
    pCell = Current();
    ASSERT_NE(pCell, nullptr);
    // The result message is sent directly, without the calculator. With two integer digits
    // allowed, "1234.56" keeps its leading "12" and its fraction ".56", giving "$12.56".
    ASSERT_TRUE(pCell->SendMessage(WM_GX_CALC_RESULT, 0, (LPARAM) "1234.56"));
    EXPECT_STREQ(pCell->GetText(), "$12.56");
    ASSERT_TRUE(pCell->Store());
    EXPECT_STREQ(grid().GetValueRowCol(3, 1), "12.56");
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));

    // A read-only cell ignores a calculator's result.
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetReadOnly(TRUE));
    // Leaving the cell and coming back makes the control pick up the read-only style before the
    // result is sent.
    grid().SetCurrentCell(2, 1);
    grid().SetCurrentCell(1, 1);
    GXTestPump();
    pCell = Current();
    ASSERT_NE(pCell, nullptr);
    // The message is still handled (nonzero return), but the text stays "$37.50".
    EXPECT_TRUE(pCell->SendMessage(WM_GX_CALC_RESULT, 0, (LPARAM) "1"));
    EXPECT_STREQ(pCell->GetText(), "$37.50");
}

// A cell whose value is no amount is edited from 0, never from the amount of the cell the
// window showed before; the value stays until the amount is changed.
TEST_F(CurrencyCell, ACellWhoseValueIsNoAmountStartsFromZero)
{
    // Row 1 is made current first, so the control has last shown 12.5 before moving to the "abc"
    // cell.
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CurrencyStyle(",.").SetValue("12.5"));
    grid().SetStyleRange(CGXRange(2, 1, 2, 1), CurrencyStyle(",.").SetValue("abc"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    GXTestPump();
    ASSERT_TRUE(grid().SetCurrentCell(2, 1));
    GXTestPump();
    CGXCurrencyEdit* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    EXPECT_STREQ(pCell->GetText(), "$0.00");
    // Showing $0.00 does not mark the cell modified. Store therefore leaves the stored "abc" as it
    // was.
    EXPECT_FALSE(pCell->GetModify());
    ASSERT_TRUE(pCell->Store());
    EXPECT_STREQ(grid().GetValueRowCol(2, 1), "abc");
}

TEST_F(CurrencyCell, PaintingAndFormattingOtherCellsLeaveTheEditedAmountAlone)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CurrencyStyle(",."));
    grid().SetStyleRange(CGXRange(2, 1, 4, 1), CurrencyStyle(",.").SetValue("-99.5"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    GXTestPump();
    CGXCurrencyEdit* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    TypeIntoCell(pCell, "42");
    ASSERT_TRUE(pCell->IsActive());
    ASSERT_STREQ(pCell->GetText(), "$42.00");
    // The whole grid drawn again, other cells of the same control among it.
    grid().Invalidate();
    grid().UpdateWindow();
    GXTestPump();
    EXPECT_STREQ(pCell->GetText(), "$42.00");
    // The numeric value is checked as well as the text, so a repaint that kept the text but
    // changed the amount would fail here.
    EXPECT_EQ(pCell->CGXBCurrencyEdit::GetValue(), 42);
    // A value given to format, for this cell or another.
    CString strShown;
    // An explicit value overrides the cell's stored -99.5. Formatting row 1 itself with "-3" gives
    // "-$3.00" but leaves the window text at "$42.00".
    ASSERT_TRUE(pCell->FormatDisplayText(strShown, 3, 1, "7.5", grid().GetCachedCellStyle(3, 1)));
    EXPECT_STREQ(strShown, "$7.50");
    ASSERT_TRUE(pCell->FormatDisplayText(strShown, 1, 1, "-3", grid().GetCachedCellStyle(1, 1)));
    EXPECT_STREQ(strShown, "-$3.00");
    EXPECT_STREQ(pCell->GetText(), "$42.00");
    EXPECT_TRUE(pCell->GetModify());
    ASSERT_TRUE(pCell->Store());
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "42.00");
}

// Option strings of four characters are used, and those of other lengths ignored. A fourth
// character of '1' or 'x' gives the button and '0' does not. A first character of '0' drops the
// leading zero, so 0.5 shows as "$.50".
TEST_F(CurrencyCell, TheFourthOptionCharacterGivesTheDropButton)
{
    struct Case
    {
        const char* pszOptions; // null: no option attribute at all
        bool bButton;
        const char* pszShown; // of 0.5
    } const cases[] = {
        {nullptr, false, "$0.50"}, {"000", false, "$0.50"}, // another length: "11 1" for the format only
        {"11 1", true, "$0.50"},   {"0110", false, "$.50"}, {"01 x", true, "$.50"},
    };
    ROWCOL nRow = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszOptions != nullptr ? c.pszOptions : "(none)");
        CGXStyle style = CurrencyStyle(",.", c.pszOptions);
        grid().SetStyleRange(CGXRange(nRow, 1, nRow, 1), style.SetValue("0.5"));
        ASSERT_TRUE(grid().SetCurrentCell(nRow, 1));
        GXTestPump();
        CGXCurrencyEdit* pCell = Current();
        ASSERT_NE(pCell, nullptr);
        EXPECT_EQ(pCell->HasDropButton() != FALSE, c.bButton);
        EXPECT_STREQ(pCell->GetText(), c.pszShown);
        ++nRow;
    }
    // A cell without any currency attribute: the user's currency settings, no button.
    grid().SetStyleRange(CGXRange(nRow, 1, nRow, 1),
                         CGXStyle().SetControl(GX_IDS_CTRL_CURRENCY).SetValue("-1234.5"));
    ASSERT_TRUE(grid().SetCurrentCell(nRow, 1));
    GXTestPump();
    CGXCurrencyEdit* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    EXPECT_FALSE(pCell->HasDropButton());
    CString strLocale;
    CGXBCurrencyFormat(TRUE).FormatValue(1234.5, strLocale, TRUE);
    EXPECT_STREQ(pCell->GetText(), strLocale);
    CString strShown;
    ASSERT_TRUE(
        pCell->FormatDisplayText(strShown, nRow, 1, nullptr, grid().GetCachedCellStyle(nRow, 1)));
    EXPECT_STREQ(strShown, strLocale);
}

TEST_F(CurrencyCell, AClickStartsEditingWithTheCaretAtTheCharacterClicked)
{
    struct Case
    {
        WORD wActivate;
        BOOL bDouble;
    } const cases[] = {{1, FALSE}, {8, TRUE}};
    // m_wActivateCell is changed for each case and restored at the end, so later tests see the
    // grid's own setting.
    const WORD wOld = grid().GetParam()->m_wActivateCell;
    ROWCOL nRow = 1;
    for (const Case& c : cases) {
        // 1 is paired with a single click (LButtonUp) and 8 with a double click. The caret
        // position is checked only for the single click.
        grid().GetParam()->m_wActivateCell = c.wActivate;
        grid().SetStyleRange(CGXRange(nRow, 1, nRow, 1), CurrencyStyle(",.").SetValue("1234.5"));
        ASSERT_TRUE(grid().SetCurrentCell(nRow, 1));
        // Capturing paints the grid, so the cell's rectangle and the inactive control are in place
        // before the click.
        m_w.Capture();
        CGXCurrencyEdit* pCell = Current();
        ASSERT_NE(pCell, nullptr);
        ASSERT_FALSE(pCell->IsActive());
        // Right of the "$1,2" of "$1,234.50": the caret lands inside the amount.
        const CRect rect = pCell->GetCellRect(nRow, 1);
        CSize sizeHead;
        {
            CClientDC dc(&grid());
            // The extent is measured in the style's font so it matches the drawn text. The click
            // lands right after "$1,2", character 4 of "$1,234.50".
            CFont* pOld = grid().SelectStyleFont(&dc, grid().GetCachedCellStyle(nRow, 1));
            sizeHead = dc.GetTextExtent("$1,2");
            dc.SelectObject(pOld);
        }
        const CPoint point(rect.left + 1 + sizeHead.cx, rect.top + 4);
        if (c.bDouble)
            pCell->LButtonDblClk(0, point);
        else
            pCell->LButtonUp(0, point, GX_HITSTATE_INCELL);
        EXPECT_TRUE(pCell->IsActive()) << c.bDouble;
        if (!c.bDouble) {
            DWORD dwStart = 0, dwEnd = 0;
            pCell->SendMessage(EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
            EXPECT_EQ(dwStart, dwEnd);
            // Positions 3 to 5 are accepted, so a click that rounds to the neighbouring character
            // boundary still passes.
            EXPECT_GE(dwStart, 3u);
            EXPECT_LE(dwStart, 5u);
        }
        // Moving the current cell ends the edit. The next case then uses a fresh row two lines
        // down.
        ASSERT_TRUE(grid().SetCurrentCell(nRow + 1, 1));
        nRow += 2;
    }
    grid().GetParam()->m_wActivateCell = wOld;
}

TEST_F(CurrencyCell, TheEditedAmountHasTheCellsColoursOnALineWhereItsAlignmentPutsIt)
{
    const COLORREF crBack = RGB(255, 255, 0), crText = RGB(0, 0, 255);
    // The 60-pixel row leaves room to see where bottom alignment puts the shorter edit window.
    grid().SetRowHeight(2, 2, 60);
    grid().SetStyleRange(CGXRange(2, 1, 2, 1),
                         CurrencyStyle(",.")
                             .SetValue("8")
                             .SetInterior(crBack)
                             .SetTextColor(crText)
                             .SetVerticalAlignment(DT_BOTTOM));
    ASSERT_TRUE(grid().SetCurrentCell(2, 1));
    GXTestPump();
    CGXCurrencyEdit* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    TypeIntoCell(pCell, "7");
    grid().UpdateWindow();
    ASSERT_TRUE(pCell->IsWindowVisible());
    const CRect rectText = pCell->GetCellRect(2, 1);
    CRect rectWnd;
    pCell->GetWindowRect(&rectWnd);
    grid().ScreenToClient(&rectWnd);
    // The window is under half the text area's height and shares its bottom edge, so it sits on
    // the line given by DT_BOTTOM.
    EXPECT_LT(rectWnd.Height(), rectText.Height() / 2);
    EXPECT_EQ(rectText.bottom, rectWnd.bottom);
    // The window is painted before its pixels are read through its own client DC.
    pCell->UpdateWindow();
    CClientDC dc(pCell);
    CRect rectClient;
    pCell->GetClientRect(&rectClient);
    int nBack = 0, nText = 0;
    for (int y = 0; y < rectClient.bottom; ++y)
        for (int x = 0; x < rectClient.right; ++x) {
            const COLORREF cr = dc.GetPixel(x, y) & 0xFFFFFF;
            nBack += cr == crBack;
            nText += cr == crText;
        }
    // More than half of the client area must be the cell's interior colour, and some pixels must
    // be its text colour.
    EXPECT_GT(nBack, rectClient.Width() * rectClient.Height() / 2);
    EXPECT_GT(nText, 0);
}

namespace {
// The key-counting fixture's grid counts the characters (m_nChars) and system key-downs
// (m_nSysKeyDowns) it receives.
class CurrencyCellKeys : public CKeyCountingGridFixture
{
protected:
    CurrencyCellKeys() : CKeyCountingGridFixture(4, 3) { }
};
} // namespace

// A character the window takes is the window's alone (the grid's dead-key and lead-byte
// state stays where it was); a system key is offered to the grid.
TEST_F(CurrencyCellKeys, CharactersStayInTheWindowAndSystemKeysReachTheGrid)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CurrencyStyle(",.").SetValue("1"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    GXTestPump();
    CGXCurrencyEdit* pCell = dynamic_cast<CGXCurrencyEdit*>(grid().GetCurrentCellControl());
    ASSERT_NE(pCell, nullptr);
    pCell->Char('2', 1, 0); // starts editing
    grid().UpdateWindow();
    // The count is taken after editing has started, so only the next character is measured.
    const int nCharsBefore = grid().m_nChars;
    pCell->SendMessage(WM_CHAR, '3', 1);
    EXPECT_EQ(nCharsBefore, grid().m_nChars);
    EXPECT_NE(pCell->GetText().Find('3'), -1) << (LPCSTR)pCell->GetText();
    // The lParam sets bit 29 (Alt held) and a repeat count of 1, as a WM_SYSKEYDOWN for Alt+Q
    // carries. The grid's counter must reach 1.
    pCell->SendMessage(WM_SYSKEYDOWN, 'Q', 0x20000001);
    EXPECT_EQ(1, grid().m_nSysKeyDowns);
}
