// Rich-text cells: plain and rich values shown as their text, typing into the current cell
// stored as rich text, formatting applied to a cell kept inside its rich text (and only on
// the selection while the cell is edited), rich text pasted into a cell.
#include "GridFixture.h"
#include "KeyCountingGrid.h"
#include "controls/GXRichEditCtrl.h"
#include "controls/GXRichTextValue.h"
#include "core/GXGridParam.h"
#include "core/GXSysColorCache.h"
#include "fw/gdi_guard.h"
#include <gtest/gtest.h>

namespace {
// Control id given to SetControl for every rich-text cell in these tests.
const WORD kRichText = 52534;

// A rich-edit window of the test's own to read stored rich text back.
class CReader
{
public:
    // Creates a hidden rich-edit child (no WS_VISIBLE) of the given window. The tests use it to
    // inspect stored rich text apart from the cell control under test.
    explicit CReader(CWnd* pParent)
    {
        m_wnd.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 200, 100), pParent, 0);
    }
    ~CReader() { m_wnd.DestroyWindow(); }
    // Loads the rich text through the same LoadRtf the cell uses and returns only its plain text,
    // so tests never compare the rich text's bytes.
    CString Text(const CString& strRtf)
    {
        CGXRichEditCtrl::LoadRtf(m_wnd, strRtf);
        CString str;
        m_wnd.GetWindowText(str);
        return str;
    }
    // GetSelectionCharFormat keeps CFM_BOLD in the mask only when the whole selection agrees on
    // bold. Requiring both mask and effect therefore means every character in the range is bold.
    BOOL Bold(long nFrom, long nTo)
    {
        m_wnd.SetSel(nFrom, nTo);
        CHARFORMATA cf = {};
        cf.cbSize = sizeof cf;
        m_wnd.GetSelectionCharFormat(cf);
        return (cf.dwMask & CFM_BOLD) && (cf.dwEffects & CFE_BOLD);
    }
    CRichEditCtrl m_wnd;
};

class RichTextCell : public CGridFixture<>
{
protected:
    // The reader is parented to the grid window, so the base fixture must already have created the
    // grid.
    RichTextCell() : CGridFixture<>(10, 5), m_reader(&m_w.Grid())
    {
        grid().SetColWidth(1, 3, 160);
        grid().SetRowHeight(1, 10, 30);
    }
    // Null when the current cell's control is not a rich-edit control; the tests assert on that.
    CGXRichEditCtrl* Current()
    {
        return dynamic_cast<CGXRichEditCtrl*>(grid().GetCurrentCellControl());
    }
    // The control serving column 1, fetched without making the cell current; the same object
    // answers for any row passed to it.
    CGXRichEditCtrl* Control(ROWCOL nRow = 1)
    {
        return dynamic_cast<CGXRichEditCtrl*>(grid().GetControl(nRow, 1));
    }
    // Each character checks IsActive first: while the cell is inactive it goes through Char, and
    // once the window is active it goes as WM_CHAR. The cast through BYTE keeps characters above
    // 127 from sign-extending.
    void Type(CGXRichEditCtrl* pCell, const char* psz)
    {
        for (const char* p = psz; *p != 0; ++p) {
            if (!pCell->IsActive())
                pCell->Char((UINT)(BYTE)*p, 1, 0);
            else
                pCell->SendMessage(WM_CHAR, (WPARAM)(BYTE)*p, 0);
        }
    }
    // The colour is masked to its low three bytes before the exact comparison.
    int CountPixels(const CRect& rect, COLORREF cr)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += m_w.Pixel(x, y) == (cr & 0xFFFFFF);
        return n;
    }
    CReader m_reader;
};
} // namespace

TEST_F(RichTextCell, ValuesShowAsTheirPlainTextAndAreDrawnInTheCell)
{
    struct Case
    {
        const char* pszValue;
        const char* pszShown;
    } cases[] = {
        {"C:\\temp {x}", "C:\\temp {x}"},
        {"{\\rtf1\\ansi {\\b Bold} and plain}", "Bold and plain"},
        {"{\\rtf1\\ansi C:\\\\temp \\{y\\}}", "C:\\temp {y}"},
    };
    ROWCOL nRow = 1;
    for (const Case& c : cases) {
        grid().SetStyleRange(CGXRange(nRow, 1, nRow, 1),
                             CGXStyle()
                                 .SetControl(kRichText)
                                 .SetValue(c.pszValue)
                                 .SetInterior(RGB(255, 255, 255))
                                 .SetTextColor(RGB(0, 0, 255)));
        ++nRow;
    }
    // One control serves rows 1 to 3 and row 5 below, with the row passed to each call.
    CGXRichEditCtrl* pCell = Control();
    ASSERT_NE(pCell, nullptr);
    nRow = 1;
    for (const Case& c : cases) {
        CString str;
        ASSERT_TRUE(
            pCell->FormatDisplayText(str, nRow, 1, nullptr, grid().GetCachedCellStyle(nRow, 1)))
            << c.pszValue;
        EXPECT_STREQ(str, c.pszShown) << c.pszValue;
        ++nRow;
    }
    CString str;
    // Row 5 has no value, so FormatDisplayText returns FALSE and leaves the string empty.
    EXPECT_FALSE(pCell->FormatDisplayText(str, 5, 1, nullptr, grid().GetCachedCellStyle(5, 1)));
    EXPECT_TRUE(str.IsEmpty());

    // Each cell's text is drawn inside its text rectangle over the white interior; the
    // empty cell has none.
    grid().SetStyleRange(CGXRange(5, 1, 5, 1),
                         CGXStyle().SetControl(kRichText).SetInterior(RGB(255, 255, 255)));
    // Row 5 was just given a white interior and no value, so an empty cell is expected to show
    // nothing but white.
    m_w.Capture();
    for (ROWCOL r = 1; r <= 3; ++r) {
        const CRect rect = pCell->GetCellRect(r, 1);
        // At least 11 non-white pixels in each text rectangle show that the text was drawn there.
        EXPECT_GT(rect.Width() * rect.Height() - CountPixels(rect, RGB(255, 255, 255)), 10) << r;
    }
    const CRect rectEmpty = pCell->GetCellRect(5, 1);
    EXPECT_EQ(rectEmpty.Width() * rectEmpty.Height(), CountPixels(rectEmpty, RGB(255, 255, 255)));
}

TEST_F(RichTextCell, TypedTextIsStoredAsRichTextThatKeepsBackslashesAndBraces)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetControl(kRichText));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    // Pending messages are processed before the current cell's control is fetched.
    GXTestPump();
    CGXRichEditCtrl* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    // A backslash and braces are used because rich text would otherwise read them as markup.
    Type(pCell, "C:\\temp {a}");
    EXPECT_TRUE(pCell->IsActive());
    EXPECT_TRUE(pCell->GetModify());
    CString strEdit;
    ASSERT_TRUE(pCell->GetEditText(strEdit));
    EXPECT_STREQ(strEdit, "C:\\temp {a}");
    // Store writes the window's content back to the cell and clears the modified flag checked at
    // the end.
    ASSERT_TRUE(pCell->Store());
    const CString strStored = grid().GetValueRowCol(1, 1);
    EXPECT_TRUE(CGXRichTextValue::IsRtf(strStored)) << (LPCTSTR)strStored;
    EXPECT_STREQ(m_reader.Text(strStored), "C:\\temp {a}");
    EXPECT_FALSE(pCell->GetModify());
}

TEST_F(RichTextCell, FormattingAppliedToACellLivesInItsRichText)
{
    grid().SetStyleRange(CGXRange(2, 1, 2, 1),
                         CGXStyle().SetControl(kRichText).SetValue("Headline"));
    CGXRichEditCtrl* pCell = Control(2);
    ASSERT_NE(pCell, nullptr);
    CGXStyle bold;
    bold.SetFont(CGXFont().SetBold(TRUE)).SetHorizontalAlignment(DT_CENTER);
    // Bold and centring go into the cell's rich text, not into its style; GetCellFormats below
    // reads them back out of that text.
    ASSERT_TRUE(pCell->WriteCellStyle(2, 1, &bold, gxOverride, 0, nullptr));
    const CGXStyle& stored = grid().GetCachedCellStyle(2, 1);
    EXPECT_TRUE(CGXRichTextValue::IsRtf(stored.GetValue()));
    EXPECT_STREQ(m_reader.Text(stored.GetValue()), "Headline");
    EXPECT_TRUE(m_reader.Bold(0, 8));
    // Read back from the rich text as style settings.
    CGXStyle formats;
    ASSERT_TRUE(pCell->GetCellFormats(2, 1, formats));
    EXPECT_TRUE(formats.GetFont().GetBold());
    EXPECT_EQ((UINT)DT_CENTER, formats.GetHorizontalAlignment());
    // The cell's own style got no font: only the formatting inside the text says bold.
    CGXStyle cellOnly;
    // gxCopy fetches only the cell's own style settings, which must carry no font.
    grid().GetStyleRowCol(2, 1, cellOnly, gxCopy, 0);
    EXPECT_FALSE(cellOnly.GetInclude(gxFont));
}

TEST_F(RichTextCell, BoldOnASelectionStaysOnThatSelectionOnly)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetControl(kRichText));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    GXTestPump();
    CGXRichEditCtrl* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    Type(pCell, "one two");
    // Selects "one", the first three characters, so the bold below applies only to them.
    pCell->SetSel(0, 3);
    CGXStyle bold;
    bold.SetFont(CGXFont().SetBold(TRUE));
    ASSERT_TRUE(pCell->WriteCellStyle(1, 1, &bold, gxOverride, 0, nullptr));
    EXPECT_TRUE(pCell->GetModify());
    ASSERT_TRUE(pCell->Store());
    const CString strStored = grid().GetValueRowCol(1, 1);
    EXPECT_STREQ(m_reader.Text(strStored), "one two");
    EXPECT_TRUE(m_reader.Bold(0, 3));
    // Characters 4 to 7 are "two", which must stay plain.
    EXPECT_FALSE(m_reader.Bold(4, 7));
}

TEST_F(RichTextCell, RichTextPastedIntoAnInactiveCellReplacesItAll)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1),
                         CGXStyle().SetControl(kRichText).SetValue("old text"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    GXTestPump();
    CGXRichEditCtrl* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    ASSERT_FALSE(pCell->IsActive());
    // sizeof includes the terminating zero, so the clipboard block holds a zero-terminated string.
    const char szRtf[] = "{\\rtf1\\ansi {\\b pasted}}";
    ASSERT_TRUE(::OpenClipboard(grid().GetSafeHwnd()));
    ::EmptyClipboard();
    // Clipboard data must be a GMEM_MOVEABLE block. After a successful SetClipboardData the system
    // owns it, so the test never frees it.
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, sizeof szRtf);
    memcpy(::GlobalLock(hMem), szRtf, sizeof szRtf);
    ::GlobalUnlock(hMem);
    ASSERT_NE(nullptr, ::SetClipboardData(CGXRichEditCtrl::GetRtfClipboardFormat(), hMem));
    ::CloseClipboard();

    // The cell is inactive but can paste: pasting activates it and replaces "old text" entirely,
    // so only "pasted" is stored.
    EXPECT_TRUE(pCell->CanPaste());
    ASSERT_TRUE(pCell->Paste());
    EXPECT_TRUE(pCell->IsActive());
    ASSERT_TRUE(pCell->Store());
    const CString strStored = grid().GetValueRowCol(1, 1);
    EXPECT_STREQ(m_reader.Text(strStored), "pasted");
    EXPECT_TRUE(m_reader.Bold(0, 6));

    // A read-only cell takes no paste.
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetReadOnly(TRUE));
    // Moving away and back makes the cell's control pick up the read-only style just set.
    grid().SetCurrentCell(2, 1);
    grid().SetCurrentCell(1, 1);
    GXTestPump();
    pCell = Current();
    ASSERT_NE(pCell, nullptr);
    EXPECT_FALSE(pCell->CanPaste());
}

TEST_F(RichTextCell, AnEditedCellLeftUnchangedLetsTheCurrentCellMoveOn)
{
    grid().SetStyleRange(CGXRange(1, 1, 2, 1),
                         CGXStyle().SetControl(kRichText).SetValue("{\\rtf1\\ansi {\\b kept}}"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXRichEditCtrl* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    // Activated without any typing, so there is nothing to store.
    pCell->SetActive(TRUE);
    GXTestPump();
    ASSERT_FALSE(pCell->GetModify());
    EXPECT_TRUE(pCell->Store()) << "nothing to store is no failure";
    ASSERT_TRUE(grid().SetCurrentCell(2, 1));
    ROWCOL nRow = 0, nCol = 0;
    ASSERT_TRUE(grid().GetCurrentCell(nRow, nCol));
    EXPECT_EQ(nRow, 2u);
    // The stored value is kept byte for byte, not written back out as new rich text.
    EXPECT_STREQ(grid().GetValueRowCol(1, 1), "{\\rtf1\\ansi {\\b kept}}") << "left as it was";
}

TEST_F(RichTextCell, AnAutoSizedCellGrowsWithTheTextTypedIntoIt)
{
    grid().SetStyleRange(CGXRange(2, 1, 2, 1),
                         CGXStyle().SetControl(kRichText).SetValue("one").SetAutoSize(TRUE));
    ASSERT_TRUE(grid().SetCurrentCell(2, 1));
    CGXRichEditCtrl* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    pCell->SetActive(TRUE);
    pCell->Refresh();
    grid().UpdateWindow(); // lays the window over the cell
    ASSERT_TRUE(pCell->IsWindowVisible());
    // Row height taken while the window shows one line; four more lines are appended below.
    const int nBefore = grid().GetRowHeight(2);
    pCell->SetSel(-1, -1);
    pCell->ReplaceSel("\r\ntwo\r\nthree\r\nfour\r\nfive");
    ASSERT_TRUE(GXTestPumpUntil([&] { return grid().GetRowHeight(2) > nBefore; }));
    // The row below kept its height.
    EXPECT_EQ(30, grid().GetRowHeight(3));
}

TEST_F(RichTextCell, AClickThatStartsEditingPutsTheCaretWhereItWasClicked)
{
    // A read-only cell is edited too, with its window read-only: its text can be selected
    // and copied, and typing changes nothing.
    struct Case
    {
        // Each case pairs an m_wActivateCell value with the kind of click expected to start
        // editing under it.
        WORD wActivate;
        BOOL bDouble;
        BOOL bReadOnly;
    } cases[] = {{1, FALSE, FALSE}, {8, TRUE, FALSE}, {1, FALSE, TRUE}};
    // A cell and a place of its own for each case: two clicks at one place in the window are
    // a double click.
    ROWCOL nRow = 2;
    // Rows advance by 2 and x by 20, so each case uses a fresh cell at a fresh place. The cell
    // moved to at the end of a case (nRow + 1) is never a case's own cell.
    int nX = 30;
    for (const Case& c : cases) {
        grid().GetParam()->m_wActivateCell = c.wActivate;
        grid().SetStyleRange(
            CGXRange(nRow, 1, nRow, 1),
            CGXStyle().SetControl(kRichText).SetValue("abcdefghijklmnop").SetReadOnly(c.bReadOnly));
        ASSERT_TRUE(grid().SetCurrentCell(nRow, 1));
        CGXRichEditCtrl* pCell = Current();
        ASSERT_NE(pCell, nullptr);
        m_w.Capture();
        const CRect rect = pCell->GetCellRect(nRow, 1);
        // x is 30, 50 or 70 pixels into the cell, inside the 16-character text but past its start.
        const CPoint point(rect.left + nX, rect.top + 8); // within the text, after its start
        if (c.bDouble)
            pCell->LButtonDblClk(0, point);
        else
            pCell->LButtonUp(0, point, GX_HITSTATE_INCELL);
        ASSERT_TRUE(pCell->IsActive()) << c.bDouble;
        long nStart = 0, nEnd = 0;
        pCell->GetSel(nStart, nEnd);
        // A caret strictly between 0 and 16 shows it was placed by the click, not left at the
        // start.
        EXPECT_GT(nStart, 0) << c.bDouble;
        EXPECT_LT(nStart, 16) << c.bDouble;
        if (c.bReadOnly) {
            // Waits for the window to show before the read-only checks.
            ASSERT_TRUE(GXTestPumpUntil([&] { return pCell->IsWindowVisible() != FALSE; }));
            EXPECT_TRUE(pCell->GetStyle() & ES_READONLY);
            pCell->SendMessage(WM_CHAR, 'x', 0);
            // Neither cutting nor replacing the selection changes it.
            pCell->SetSel(0, 3);
            pCell->Cut();
            pCell->SetSel(0, 3);
            pCell->ReplaceSel("zz");
            CString strText;
            pCell->GetWindowText(strText);
            EXPECT_EQ(CString("abcdefghijklmnop"), strText);
            EXPECT_FALSE(pCell->GetModify());
        }
        ASSERT_TRUE(grid().SetCurrentCell(nRow + 1, 1));
        nRow += 2;
        nX += 20;
    }
    // Puts the activation setting back to the first case's value.
    grid().GetParam()->m_wActivateCell = 1;
}

TEST_F(RichTextCell, TheWindowOverACellPartlyUnderTheFrozenRowsIsCutAtTheirEdge)
{
    grid().SetFrozenRows(1);
    // Measured before any scrolling: the frozen row's bottom edge in client coordinates.
    const int nFrozenBottom = grid().CalcRectFromRowCol(1, 1).bottom;
    grid().SetRowHeight(3, 3, 10);
    grid().SetStyleRange(CGXRange(3, 1, 3, 1), CGXStyle().SetControl(kRichText).SetValue("x"));
    // Covering rows 3 to 5 keeps the cell partly in view after row 3 scrolls under the frozen row.
    ASSERT_TRUE(grid().SetCoveredCells(3, 1, 5, 1));
    ASSERT_TRUE(grid().SetCurrentCell(3, 1));
    CGXRichEditCtrl* pCell = Current();
    ASSERT_NE(pCell, nullptr);
    pCell->SetActive(TRUE);
    pCell->Refresh();
    grid().UpdateWindow();
    ASSERT_TRUE(pCell->IsWindowVisible());
    CGdiHandle<HRGN> rgn(::CreateRectRgn(0, 0, 0, 0));
    // GetWindowRgn returns ERROR when the window has no region set.
    EXPECT_EQ(ERROR, ::GetWindowRgn(pCell->m_hWnd, rgn.Get())) << "not cut while in view";
    grid().SetTopRow(4, GX_INVALIDATE);
    grid().UpdateWindow();
    CRect rectWnd;
    pCell->GetWindowRect(&rectWnd);
    grid().ScreenToClient(&rectWnd);
    // After scrolling, the window starts above the frozen edge, so it must be cut there.
    ASSERT_LT(rectWnd.top, nFrozenBottom);
    ASSERT_NE(ERROR, ::GetWindowRgn(pCell->m_hWnd, rgn.Get()));
    CRect rectShown;
    ::GetRgnBox(rgn.Get(), &rectShown);
    // The region box is relative to the window, so it is moved by the window's client-coordinate
    // origin.
    rectShown.OffsetRect(rectWnd.TopLeft());
    EXPECT_EQ(nFrozenBottom, rectShown.top);
}

namespace {
// A key-counting fixture with a 4-row, 3-column grid.
class RichTextCellKeys : public CKeyCountingGridFixture
{
protected:
    RichTextCellKeys() : CKeyCountingGridFixture(4, 3) { }
};
} // namespace

TEST_F(RichTextCellKeys, KeyUpsAndSystemKeysInTheWindowReachTheGridFirst)
{
    grid().SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetControl(kRichText).SetValue("x"));
    ASSERT_TRUE(grid().SetCurrentCell(1, 1));
    CGXRichEditCtrl* pCell = dynamic_cast<CGXRichEditCtrl*>(grid().GetCurrentCellControl());
    ASSERT_NE(pCell, nullptr);
    pCell->SetActive(TRUE);
    pCell->Refresh();
    grid().UpdateWindow();
    // Standard keystroke flags: the key-up lParam has the previous-state and transition bits set,
    // and the system-key lParam has the context bit set, each with a repeat count of 1.
    pCell->SendMessage(WM_KEYUP, 'A', 0xC0000001);
    pCell->SendMessage(WM_SYSKEYDOWN, 'Q', 0x20000001);
    // Each message was counted once by the grid, so it reached the grid.
    EXPECT_EQ(1, grid().m_nKeyUps);
    EXPECT_EQ(1, grid().m_nSysKeyDowns);
}
