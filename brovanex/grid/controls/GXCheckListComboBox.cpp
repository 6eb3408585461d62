// The check-list combo cell: its list of check boxes, the bits of its value and its caption.
#include "controls/GXCheckListComboBox.h"
#include "controls/GXDropDownWindow.h"
#include "controls/GXControlFactory.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXChoiceList.h"
#include "core/GXGridCore.h"
#include "core/GXRange.h"

#include <cstdlib>

// Runs a grid cell whose drop-down is a list of check boxes and whose value is a bit mask of the
// checked entries. The list window records key and mouse presses and tells the owning cell,
// through WM_GX_LBOX_SELECT, when it should close. FillListBox checks entries from the value's
// bits when the list opens. SetValueFromListBox writes the checks back when CloseList runs. The
// cell always shows the caption, never the checks, and passes keys and characters to the grid.
GX_IMPLEMENT_CONTROL(CGXCheckListComboBox, CGXComboBox)
GX_NO_CONTROL_ATTRIBUTES(CGXCheckListComboBox)

CGXControl* GXCreate_CGXCheckListComboBox(CGXGridCore* pGrid, UINT)
{
    return new CGXCheckListComboBox(pGrid, 0, 0);
}

namespace {
// The value's bits: a number, negative or unreadable text counting as none.
long ValueBits(const CString& strValue)
{
    // atol yields 0 for text that does not start with a number, so "abc" and "" give no bits, and
    // "-3" is clamped to 0 below.
    const long lValue = std::atol(strValue);
    return lValue > 0 ? lValue : 0;
}
} // namespace

// --- The list ---

CGXCheckListComboLBox::CGXCheckListComboLBox(CWnd* pOwner)
    : m_bKeyDown(FALSE), m_bMouseDown(FALSE), m_pOwner(pOwner), m_nSelAtKeyDown(LB_ERR),
      m_bAlnumKey(FALSE)
{ }

LRESULT CGXCheckListComboLBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hOwner = m_pOwner != nullptr ? m_pOwner->GetSafeHwnd() : nullptr;
    switch (message) {
    // The press is recorded so that WM_KEYUP acts only on keys pressed while this list had the
    // focus, not on a release left over from the key that opened the list.
    case WM_KEYDOWN:
        m_bKeyDown = TRUE;
        m_nSelAtKeyDown = GetCurSel();
        m_bAlnumKey = ::IsCharAlphaNumericA((CHAR)(BYTE)(wParam & 0xFF));
        break;
    case WM_SYSKEYDOWN:
        m_bKeyDown = TRUE;
        break;
    case WM_LBUTTONDOWN:
        m_bMouseDown = TRUE;
        m_nSelAtKeyDown = GetCurSel();
        break;
    case WM_KEYUP:
        // Without an owner there is no one to notify, so the release goes to the default handling.
        if (!m_bKeyDown || hOwner == nullptr)
            break;
        // Tab is reposted to the owner as a press and a release, so the owner sees the Tab after
        // the list closes.
        if (wParam == VK_TAB) {
            ::PostMessageA(hOwner, WM_KEYDOWN, VK_TAB, 1);
            ::PostMessageA(hOwner, WM_KEYUP, VK_TAB, 0xC0000001);
        }
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
            ::SendMessageA(hOwner, WM_GX_LBOX_SELECT, 0, 0); // may destroy this list
            // The send can destroy this window, so the handler returns at once without touching
            // members or calling the base procedure.
            return 0;
        }
        break;
    case WM_SYSKEYUP:
        // Alt+Down pressed inside the open list closes it, matching the Alt+Down that opens it.
        if (m_bKeyDown && wParam == VK_DOWN && hOwner != nullptr) {
            ::SendMessageA(hOwner, WM_GX_LBOX_SELECT, 0, 0);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // The default handling runs first, and the post is queued after it, so the owner closes
        // the list once the focus change has finished.
        const LRESULT lResult = CCheckListBox::WindowProc(message, wParam, lParam);
        if (hOwner != nullptr)
            ::PostMessageA(hOwner, WM_GX_LBOX_SELECT, 0, 0); // leaving the list keeps the checks
        return lResult;
    }
    case WM_ERASEBKGND:
        if (GXEraseWithParentListBrush(this, (HDC)wParam))
            return TRUE;
        break;
    default:
        break;
    }
    return CCheckListBox::WindowProc(message, wParam, lParam);
}

// --- The cell ---

CGXCheckListComboBox::CGXCheckListComboBox(CGXGridCore* pGrid, UINT nEditID, UINT nListBoxID)
    : CGXComboBox(pGrid, nEditID, nListBoxID, GX_CBF_TEXT), m_nCount(0)
{ }

CListBox* CGXCheckListComboBox::CreateListBox(CWnd* pPopup, UINT nID)
{
    // A style of zero means none was configured, so a vertical scroll bar and notifications are
    // the defaults.
    if (m_dwListBoxStyle == 0)
        m_dwListBoxStyle = WS_VSCROLL | LBS_NOTIFY;
    CRect rect;
    pPopup->GetClientRect(&rect);
    // The list is one pixel narrower on each side than the pop-up's client area.
    rect.DeflateRect(1, 0);
    CGXCheckListComboLBox* pList = new CGXCheckListComboLBox(this);
    // If Create fails, the list object is deleted here and null is returned, so the caller never
    // owns a window-less list.
    if (!pList->Create(m_dwListBoxStyle | WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_HASSTRINGS, rect,
                       pPopup, nID)) {
        delete pList;
        return nullptr;
    }
    return pList;
}

void CGXCheckListComboBox::FillListBox(CListBox* pListBox)
{
    CCheckListBox* pList = static_cast<CCheckListBox*>(pListBox);
    const CGXStyle* pStyle = LoadStyle();
    // The count is reset before the early return, so SetValueFromListBox never reads entries from
    // an earlier fill.
    m_nCount = 0;
    if (pList == nullptr || pStyle == nullptr)
        return;
    CString strList = pStyle->GetChoiceList(), strLine;
    // The first line is the caption and gets no entry. For "Colors\nRed\nGreen\nBlue" the list
    // holds Red, Green and Blue.
    if (!strList.IsEmpty())
        GXExtractLine(strList, strLine); // the caption
    while (!strList.IsEmpty()) {
        GXExtractLine(strList, strLine);
        pList->AddString(strLine);
        ++m_nCount;
    }
    // With value "5" (binary 101), entries 0 and 2 are checked, which gives Red and Blue in the
    // example above.
    const long lBits = pStyle->GetInclude(gxValue) ? ValueBits(pStyle->GetValue()) : 0;
    for (int i = 0; i < m_nCount; ++i) {
        // An entry at index 31 or later would need bit 31 or higher of the long, so it is shown
        // disabled instead.
        if (i >= nMaxCheckEntries) {
            pList->Enable(i, FALSE); // no bit of the value stands for it
            continue;
        }
        if (lBits & (1L << i))
            pList->SetCheck(i, 1);
    }
}

void CGXCheckListComboBox::SetValueFromListBox(CListBox* pListBox)
{
    CCheckListBox* pList = static_cast<CCheckListBox*>(pListBox);
    if (pList == nullptr || !IsInit())
        return;
    CGXGridCore* pGrid = Grid();
    // The cell's full style is composed into a scratch object from the grid, and that object is
    // returned before any writes.
    CGXStyle* pStyle = pGrid->TakeStyleObject();
    pGrid->ComposeCellStyle(GetRow(), GetCol(), pStyle);
    long lNew = 0;
    // The loop has the same bound as FillListBox. Checking Red and Green gives 1 | 2 = 3.
    for (int i = 0; i < m_nCount && i < nMaxCheckEntries; ++i)
        if (pList->GetCheck(i) == 1)
            lNew |= 1L << i;
    const long lOld = pStyle->GetInclude(gxValue) ? ValueBits(pStyle->GetValue()) : 0;
    pGrid->ReturnStyleObject(pStyle);
    // If the checks are unchanged, nothing is written and the modified flag stays as it was.
    if (lNew == lOld)
        return;
    SetModify(TRUE);
    const CGXRange cell(GetRow(), GetCol(), GetRow(), GetCol());
    // A mask of zero stores an empty value instead of "0", and ValueBits reads that back as no
    // bits.
    if (lNew != 0)
        pGrid->SetStyleRange(cell, CGXStyle().SetValue((DWORD)lNew));
    else
        pGrid->SetCellValue(cell, "");
    // The style cached for the cell is dropped, so the next load sees the value just written.
    FreeStyle(FALSE);
}

LRESULT CGXCheckListComboBox::CloseList()
{
    if (m_pDropDownWnd == nullptr)
        return 0;
    CGXGridCore* pGrid = Grid();
    // In this case the list keeps the focus under a focus-change lock and nothing is taken into
    // the cell.
    if (GXFocusTakenBySystem(::GetFocus(), m_hWnd)) {
        // Not the user's leaving: the list stays open with the focus.
        if (CListBox* pList = m_pDropDownWnd->GetListBox()) {
            CGXFocusChangeLock lock(pGrid);
            pList->SetFocus();
            return 0;
        }
    }
    // The grid's ignore-focus flag is TRUE until the function returns, so the focus moves below
    // are not treated as the user changing cells.
    CGXGridFlagScope ignoreFocus(pGrid->m_bIgnoreFocus, TRUE);
    // The cell's edit never keeps the focus: it goes back to the grid window.
    CWnd* pGridWnd = pGrid->GetGridWnd();
    const HWND hGrid = pGridWnd != nullptr ? pGridWnd->GetSafeHwnd() : nullptr;
    const BOOL bFocusInPopup = CloseListTakingChoice(hGrid);
    // The focus goes to the grid if it was left in the pop-up or with no window. Focus the user
    // gave elsewhere is left where it is.
    if (hGrid != nullptr && ::GetFocus() != hGrid && (bFocusInPopup || ::GetFocus() == nullptr)) {
        CGXFocusChangeLock lock(pGrid);
        pGridWnd->SetFocus();
    }
    // The checks are already stored by SetValueFromListBox, so the cell is marked unmodified and
    // inactive to stop a second store.
    SetModify(FALSE);
    SetActive(FALSE);
    Refresh();
    return 0;
}

// Selecting and cancelling close the list the same way, so cancelling keeps the checks.
LRESULT CGXCheckListComboBox::OnListBoxSelect() { return CloseList(); }
LRESULT CGXCheckListComboBox::OnListBoxCancel(BOOL) { return CloseList(); }

LRESULT CGXCheckListComboBox::OnListBoxKillFocus()
{
    if (m_pDropDownWnd == nullptr)
        return 0;
    CWnd* pGridWnd = Grid()->GetGridWnd();
    // If the focus moved into the grid window or one of its children, the list stays open.
    if (pGridWnd != nullptr && GXIsWindowOrChild(::GetFocus(), pGridWnd->GetSafeHwnd()))
        return 0;
    // Any other loss of focus cancels, which goes through OnListBoxCancel to CloseList and keeps
    // the checks.
    SendMessage(WM_GX_LBOX_CANCEL, 0, 0);
    return 0;
}

BOOL CGXCheckListComboBox::Store()
{
    // The checks were stored when the list closed.
    SetModify(FALSE);
    SetActive(FALSE);
    return TRUE;
}

// This skips CGXComboBox's choice conversion, so the value text stays as it stands.
BOOL CGXCheckListComboBox::GetValue(CString& strValue) { return CGXControl::GetValue(strValue); }

BOOL CGXCheckListComboBox::FormatDisplayText(CString& strText, ROWCOL, ROWCOL, LPCTSTR,
                                             const CGXStyle& style)
{
    strText.Empty();
    // The caption is the first line of the choice list whatever the value is. An empty list shows
    // empty text.
    if (!style.GetChoiceList().IsEmpty()) {
        CString strList = style.GetChoiceList();
        GXExtractLine(strList, strText);
    }
    return TRUE;
}

// Text is accepted unconverted, unlike the base combo, which would map it through the choice list.
BOOL CGXCheckListComboBox::AcceptsTypedText(CString&, ROWCOL, ROWCOL, const CGXStyle&)
{
    return TRUE;
}

BOOL CGXCheckListComboBox::ValidateText(const CString&) { return TRUE; }

void CGXCheckListComboBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol,
                                const CGXStyle& style, const CGXStyle* pStandardStyle)
{
    // The cell counts as active only when it is this control's own cell, not printing and the
    // grid's current cell.
    const BOOL bActiveCurrent = IsInitRowCol(nRow, nCol) && IsActive() && !Grid()->IsPrinting() &&
        Grid()->IsCurrentCell(nRow, nCol);
    // The edit window is hidden so that the static drawing of the caption is what shows.
    if (bActiveCurrent && GetSafeHwnd() != nullptr && IsWindowVisible())
        Hide();
    CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    if (bActiveCurrent)
        DrawCurrentCellFrame(pDC, rect);
}

// Returning FALSE from these three leaves the key or text unhandled by the cell.
BOOL CGXCheckListComboBox::KeyDown(UINT, UINT, UINT) { return FALSE; }
BOOL CGXCheckListComboBox::Char(UINT, UINT, UINT) { return FALSE; }
BOOL CGXCheckListComboBox::InsertTypedText(LPCTSTR, UINT, UINT) { return FALSE; }

DWORD CGXCheckListComboBox::CalcWindowStyle(const CRect& rect, int nLineHeight)
{
    // The base style is kept, and read-only stops the edit from taking typed text.
    return CGXComboBox::CalcWindowStyle(rect, nLineHeight) | ES_READONLY;
}

LRESULT CGXCheckListComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The edit never holds the focus. An open list is cancelled with lParam 1 (and so closed), and
    // then the focus is handed to the grid under a lock.
    case WM_SETFOCUS: {
        // The edit never keeps the focus: an open list closes and the grid takes it.
        if (m_pDropDownWnd != nullptr)
            SendMessage(WM_GX_LBOX_CANCEL, 0, 1);
        CWnd* pGridWnd = Grid()->GetGridWnd();
        if (pGridWnd != nullptr && pGridWnd->GetSafeHwnd() != nullptr) {
            CGXFocusChangeLock lock(Grid());
            pGridWnd->SetFocus();
        }
        // The base handler is not called, so the edit never acts on having the focus.
        return 0;
    }
    default:
        break;
    }
    return CGXComboBox::WindowProc(message, wParam, lParam);
}
