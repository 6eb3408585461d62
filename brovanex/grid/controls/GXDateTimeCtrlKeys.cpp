// CGXDateTimeCtrl: the mouse and keys from the grid while the cell is current but not active,
// and the keys, focus and copying in the live window.
#include "controls/GXDateTimeCtrl.h"
#include "controls/GXBCalendar.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXRange.h"

#include <windows.h>

// ---------------------------------------------------------------------------------------
// Mouse and keys from the grid while the cell is current but not active.

BOOL CGXDateTimeCtrl::LButtonDown(UINT nFlags, CPoint point, UINT nHitState)
{
    // Without an initialised cell or a created window there is nothing to activate, so the static
    // cell takes the click.
    if (!IsInit() || m_hWnd == nullptr)
        return CGXStatic::LButtonDown(nFlags, point, nHitState);
    // An inactive cell is activated by a click only when bit 1 or bit 2 of the grid parameter's
    // m_wActivateCell is set; otherwise the click is handled as on a static cell.
    CGXGridParam* pParam = m_pGrid->GetParam();
    if (!IsActive() && pParam != nullptr && !(pParam->m_wActivateCell & (1 | 2)))
        return CGXStatic::LButtonDown(nFlags, point, nHitState);
    if (!Activate())
        return FALSE;
    // The window is placed over the cell and shown before the fields are laid out, so the hit test
    // below works on the cell's own size.
    CRect rect = GetCellRect(m_nRow, m_nCol);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    LayoutGadgets();
    // The click arrives in grid coordinates and is made relative to the cell: a click at (130, 45)
    // in a cell whose rectangle starts at (100, 40) becomes (30, 5).
    CPoint pt(point.x - rect.left, point.y - rect.top);
    int nIndex = GadgetFromPoint(pt);
    // A click between fields, or on a field that cannot become current, starts at the first field.
    if (nIndex < 0 || !SetCurrentGadget(nIndex))
        FirstGadget();
    // The click is replayed to the window as a button down and up at the same point, so the window
    // handles it as one of its own clicks.
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

BOOL CGXDateTimeCtrl::KeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsInit())
        return CGXStatic::KeyDown(nChar, nRepCnt, nFlags);
    // GetKeyState is negative while the key is held down.
    BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    switch (nChar) {
    case VK_END:
    case VK_HOME:
        // Home and End activate the cell and make the last or first field current without sending
        // the key to the window.
        if (!Activate())
            return FALSE;
        if (nChar == VK_END)
            LastGadget();
        else
            FirstGadget();
        Invalidate(FALSE);
        return TRUE;
    case VK_DELETE:
        // Ctrl+Delete and read-only cells fall through to the static cell's handling.
        if (bCtrl || IsCellReadOnly())
            break;
        // The window is deactivated and hidden first; the cell is then emptied through the grid,
        // and GX_INVALIDATE repaints it.
        SetActive(FALSE);
        Hide();
        m_pGrid->SetCellValue(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), "", GX_INVALIDATE);
        return TRUE;
    }
    return CGXStatic::KeyDown(nChar, nRepCnt, nFlags);
}

BOOL CGXDateTimeCtrl::Char(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Control characters below a space and DEL go to the static cell; a printable character starts
    // editing.
    if (!IsInit() || nChar < ' ' || nChar == 127)
        return CGXStatic::Char(nChar, nRepCnt, nFlags);
    if (!Activate())
        return FALSE;
    // The first field becomes current, and the character is posted rather than sent, so the now
    // active window receives it from its queue and types it into that field.
    FirstGadget();
    PostMessage(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
    return TRUE;
}

BOOL CGXDateTimeCtrl::SysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt+Down opens the calendar only when the style has the drop button.
    if (IsInit() && nChar == VK_DOWN && (m_dwWndStyle & gxDropButton)) {
        if (!Activate())
            return FALSE;
        DropCalendar();
        return TRUE;
    }
    return CGXStatic::SysKeyDown(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------------------------------
// Keys in the live window.

GXWindowKeyRoute CGXDateTimeCtrl::OnWindowKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // With Ctrl held, every key goes to the window.
    if (::GetKeyState(VK_CONTROL) < 0)
        return GXWindowKeyRoute::Window;
    switch (nChar) {
    case VK_TAB:
        // Pending typing in the field is committed first; if that fails, the key is consumed and
        // the field stays current.
        if (!CommitTyping())
            return GXWindowKeyRoute::Done;
        // Past the last or the first field the grid moves on.
        if (!(::GetKeyState(VK_SHIFT) < 0 ? PrevGadget() : NextGadget()))
            return GXWindowKeyRoute::Grid;
        return GXWindowKeyRoute::Done;
    case VK_DELETE:
        // Delete does not clear a field: it marks the whole window empty, and the modify flag plus
        // the notification let that empty value be stored.
        if (!IsCellReadOnly()) {
            SetModify(TRUE);
            m_bEmpty = TRUE;
            Invalidate(FALSE);
            NotifyModified();
        }
        return GXWindowKeyRoute::Done;
    case VK_RETURN:
        // Enter is left to the grid.
        return GXWindowKeyRoute::Grid;
    default:
        // Esc, Page Up, Page Down and the function keys (F4 too: the calendar drops by its
        // button and Alt+Down) as in every cell.
        return CGXStatic::OnWindowKeyDown(nChar, nRepCnt, nFlags);
    }
}

GXWindowKeyRoute CGXDateTimeCtrl::OnWindowChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    // The clipboard is emptied before copying, so a copy that puts nothing on it leaves no older
    // data there.
    case 3: // Ctrl+C
        if (::OpenClipboard(m_hWnd)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        Copy();
        return GXWindowKeyRoute::Done;
    case 0x18: // Ctrl+X
        if (::OpenClipboard(m_hWnd)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        Cut();
        return GXWindowKeyRoute::Done;
    case 0x16: // Ctrl+V
        Paste();
        return GXWindowKeyRoute::Done;
    // Tab, Esc and the DEL character are handled as in every cell.
    case VK_TAB:
    case VK_ESCAPE:
    case 0x7F:
        return CGXStatic::OnWindowChar(nChar, nRepCnt, nFlags);
    // Enter, line feed and backspace are swallowed, so the window never sees them as characters.
    case '\r':
    case '\n':
    case '\b':
        return GXWindowKeyRoute::Done;
    default:
        break;
    }
    // A read-only cell swallows every other character; otherwise the cell is marked modified
    // before the window handles the character.
    if (IsInit() && IsCellReadOnly())
        return GXWindowKeyRoute::Done;
    if (IsInit())
        SetModify(TRUE);
    return GXWindowKeyRoute::Window;
}

void CGXDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // RouteWindowKey returns nonzero when it has dealt with the message; only then is the base
    // window class skipped.
    if (!RouteWindowKey(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags)))
        CGXBDateTimeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGXDateTimeCtrl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!RouteWindowKey(WM_SYSKEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags)))
        CGXBDateTimeCtrl::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CGXDateTimeCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (RouteWindowKey(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags)))
        return;
    CGXBDateTimeCtrl::OnChar(nChar, nRepCnt, nFlags);
    // After the window handles a character, it repaints without erasing, so the changed field
    // shows at once.
    Invalidate(FALSE);
}

void CGXDateTimeCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!RouteWindowKey(WM_KEYUP, nChar, MAKELPARAM(nRepCnt, nFlags)))
        CGXBDateTimeCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CGXDateTimeCtrl::OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!RouteWindowKey(WM_SYSKEYUP, nChar, MAKELPARAM(nRepCnt, nFlags)))
        CGXBDateTimeCtrl::OnSysKeyUp(nChar, nRepCnt, nFlags);
}

void CGXDateTimeCtrl::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!RouteWindowKey(WM_SYSCHAR, nChar, MAKELPARAM(nRepCnt, nFlags)))
        CGXBDateTimeCtrl::OnSysChar(nChar, nRepCnt, nFlags);
}

void CGXDateTimeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    // The scroll offset is reset to 0 before the base class handles the focus.
    SetScrollOffset(0);
    CGXBDateTimeCtrl::OnSetFocus(pOldWnd);
}

void CGXDateTimeCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CGXBDateTimeCtrl::OnKillFocus(pNewWnd);
    // The focus going to the cell's own popup calendar does not leave the cell.
    if (GXBIsPopupCalendarOpening() ||
        (GetCalendar() != nullptr && pNewWnd != nullptr &&
         pNewWnd->GetSafeHwnd() == GetCalendar()->GetSafeHwnd()))
        return;
    // Losing the focus is passed on only when the focus goes to a window other than the cell's own
    // calendar and no popup calendar is opening.
    ForwardKillFocus(pNewWnd);
}

BOOL CGXDateTimeCtrl::Copy()
{
    // The current cell copies as the grid copies it, active or not.
    if (IsInit() && m_pGrid->IsCurrentCell(m_nRow, m_nCol)) {
        // Typing is committed and, if changed, stored before copying, so the grid copies the
        // cell's current value.
        CommitTyping();
        if (GetModify())
            Store();
        return m_pGrid->CopyOneRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol));
    }
    return CGXStatic::Copy();
}

void CGXDateTimeCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    {
        // The lock is held only while the base class handles the button-up; the modified
        // notification is sent after it is released.
        CGXFocusChangeLock lock(m_pGrid);
        CGXBDateTimeCtrl::OnLButtonUp(nFlags, point);
    }
    if (IsInit() && GetModify())
        NotifyModified();
}
