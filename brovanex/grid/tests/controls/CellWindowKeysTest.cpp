// Keys that reach an edited cell's own window go one way, the same for every kind of cell:
// the window (or the control) acts on them, or the grid's key processing takes them, never
// both.
#include "DoubleByteCodePage.h"
#include "KeyCountingGrid.h"
#include "controls/GXControl.h"
#include "controls/GXMaskControl.h"
#include "core/GXGridParam.h"
#include "res/GXResource.h"
#include <gtest/gtest.h>

namespace {
class CellWindowKeys : public CKeyCountingGridFixture
{
protected:
    CellWindowKeys() : CKeyCountingGridFixture(4, 3) { grid().SetColWidth(1, 1, 150); }

    // Starts editing cell (1, 1) as F2 starts it and answers the window that takes its keys
    // (the one with the focus inside the cell's window, else the cell's window).
    HWND EditCell(const CGXStyle& style)
    {
        grid().SetStyleRange(CGXRange(1, 1, 1, 1), style);
        if (!grid().SetCurrentCell(2, 2) || !grid().SetCurrentCell(1, 1))
            return nullptr;
        grid().SetFocus();
        CGXControl* pControl = grid().GetCurrentCellControl();
        if (pControl == nullptr || pControl->GetWnd() == nullptr || !pControl->OnStartEditing())
            return nullptr;
        pControl->SetActive(TRUE);
        pControl->Refresh();
        grid().UpdateWindow();
        GXTestPump();
        const HWND hWnd = pControl->GetWnd()->GetSafeHwnd();
        const HWND hFocus = ::GetFocus();
        return hFocus != nullptr && ::IsChild(hWnd, hFocus) ? hFocus : hWnd;
    }
    // How often the grid's key processing was offered the message's kind of key.
    int GridCount(UINT nMessage, UINT nKey)
    {
        switch (nMessage) {
        case WM_KEYDOWN:
            return grid().KeyDowns(nKey);
        case WM_CHAR:
            return grid().m_nChars;
        case WM_DEADCHAR:
            return grid().m_nDeadChars;
        case WM_KEYUP:
            return grid().m_nKeyUps;
        default:
            return grid().m_nSysKeyDowns;
        }
    }
};

CGXStyle CellOf(WORD nControl, const char* pszValue)
{
    CGXStyle style;
    style.SetControl(nControl).SetValue(pszValue).SetChoiceList("15\n25\n35");
    if (nControl == GX_IDS_CTRL_MASKEDIT)
        style.SetUserAttribute(GX_IDS_UA_INPUTMASK, "####");
    return style;
}
} // namespace

TEST_F(CellWindowKeys, AKeyGoesToTheWindowOrToTheGridNeverBoth)
{
    struct Cell
    {
        const char* pszWhat;
        WORD nControl;
        const char* pszValue;
        BOOL bCharsToGrid; // the window takes no characters: they are the grid's
        BOOL bPagesItself; // Page Down pages the cell's own lines
    } const cells[] = {
        {"edit", GX_IDS_CTRL_EDIT, "15", FALSE, FALSE},
        {"masked edit", GX_IDS_CTRL_MASKEDIT, "1500", FALSE, FALSE},
        {"spin edit", GX_IDS_CTRL_SPINEDIT, "15", FALSE, FALSE},
        {"hot spot", GX_IDS_CTRL_HOTSPOT, "15", FALSE, FALSE},
        {"password", GX_IDS_CTRL_PASSWORD, "15", FALSE, FALSE},
        {"combo box", GX_IDS_CTRL_COMBOBOX, "15", FALSE, FALSE},
        {"windowed combo", GX_IDS_CTRL_CBS_DROPDOWN, "15", FALSE, FALSE},
        {"windowed pick-only combo", GX_IDS_CTRL_CBS_DROPDOWNLIST, "15", FALSE, FALSE},
        {"tabbed combo", GX_IDS_CTRL_CBS_TABBED_DROPDOWN, "15", FALSE, FALSE},
        {"check-list combo", GX_IDS_CTRL_CHECKLIST_COMBOBOX, "15", TRUE, FALSE},
        {"list box", GX_IDS_CTRL_LISTBOX, "15", FALSE, TRUE},
        {"currency", GX_IDS_CTRL_CURRENCY, "15", FALSE, FALSE},
        {"date-time", GX_IDS_CTRL_DATETIME, "3/15/2021", FALSE, FALSE},
        {"date-time without calendar", GX_IDS_CTRL_DATETIMENOCAL, "3/15/2021", FALSE, FALSE},
        {"rich text", GX_IDS_CTRL_RICHEDIT, "15", FALSE, FALSE},
    };
    enum To {
        kWindow, // the grid's key processing never hears of it
        kGrid, // the grid's key processing takes it, once
        kCharsTo, // as the cell's characters go
        kPagesTo, // the grid's unless the cell pages its own lines
    };
    struct KeyClass
    {
        const char* pszWhat;
        UINT nMessage, nKey;
        LPARAM lParam;
        To to;
    } const keys[] = {
        {"F5", WM_KEYDOWN, VK_F5, 1, kGrid},
        {"F4 (the drop-downs open by button and Alt+Down)", WM_KEYDOWN, VK_F4, 1, kGrid},
        {"Page Down", WM_KEYDOWN, VK_NEXT, 1, kPagesTo},
        {"Esc", WM_KEYDOWN, VK_ESCAPE, 1, kGrid},
        {"a typed digit", WM_CHAR, '5', 1, kCharsTo},
        {"Backspace", WM_CHAR, VK_BACK, 1, kCharsTo},
        {"a dead key", WM_DEADCHAR, 0xB4, 1, kWindow},
        {"a key-up", WM_KEYUP, 'A', 0xC0000001, kGrid},
        {"Alt+Q", WM_SYSKEYDOWN, 'Q', 0x20000001, kGrid},
    };
    for (const Cell& cell : cells) {
        for (const KeyClass& key : keys) {
            SCOPED_TRACE(testing::Message() << cell.pszWhat << ", " << key.pszWhat);
            const HWND hWnd = EditCell(CellOf(cell.nControl, cell.pszValue));
            ASSERT_NE(hWnd, nullptr);
            const BOOL bToGrid = key.to == kGrid || (key.to == kCharsTo && cell.bCharsToGrid) ||
                (key.to == kPagesTo && !cell.bPagesItself);
            const int nBefore = GridCount(key.nMessage, key.nKey);
            ::SendMessageA(hWnd, key.nMessage, key.nKey, key.lParam);
            EXPECT_EQ(GridCount(key.nMessage, key.nKey), nBefore + (bToGrid ? 1 : 0));
            GXTestPump();
            if (CGXControl* pControl = grid().GetCurrentCellControl())
                if (pControl->IsActive())
                    grid().TransferCurrentCell(FALSE);
        }
    }
}

// Under a Korean locale the edit window assembles a typed pair itself: the lead byte reaches
// it as it comes (the filter holds nothing back) and so does the byte after it, whatever it
// looks like; under another double-byte locale the filter puts in the pair whole. The grid's
// key processing hears of neither byte in both.
TEST_F(CellWindowKeys, AKoreanLeadByteGoesToTheEditWindowUnchanged)
{
    struct Case
    {
        const char* pszWhat;
        BOOL bKorean;
        const char* pszAfterLead; // the window's text once the lead byte is typed
    } const cases[] = {
        {"Korean", TRUE, "15\xB0"},
        {"another double-byte locale", FALSE, "15"},
    };
    // A pair whose second byte is a lead byte too, and one whose second byte is a letter.
    const BYTE pairs[][2] = {{0xB0, 0xA1}, {0xB0, 0x41}};
    for (const Case& c : cases) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(testing::Message() << c.pszWhat << ", second byte " << (int)pair[1]);
            const CDoubleByteCodePage codePage(c.bKorean);
            const HWND hWnd = EditCell(CellOf(GX_IDS_CTRL_EDIT, "15"));
            ASSERT_NE(hWnd, nullptr);
            ::SendMessageA(hWnd, EM_SETSEL, 2, 2);
            const int nCharsBefore = grid().m_nChars;
            char szText[16] = {};
            ::SendMessageA(hWnd, WM_CHAR, pair[0], 1);
            ::GetWindowTextA(hWnd, szText, sizeof(szText));
            EXPECT_STREQ(szText, c.pszAfterLead);
            ::SendMessageA(hWnd, WM_CHAR, pair[1], 1);
            ::SendMessageA(hWnd, WM_CHAR, 'z', 1);
            ::GetWindowTextA(hWnd, szText, sizeof(szText));
            const char expected[] = {'1', '5', (char)pair[0], (char)pair[1], 'z', '\0'};
            EXPECT_STREQ(szText, expected);
            EXPECT_EQ(grid().m_nChars, nCharsBefore);
            GXTestPump();
            grid().TransferCurrentCell(FALSE);
        }
    }
}
