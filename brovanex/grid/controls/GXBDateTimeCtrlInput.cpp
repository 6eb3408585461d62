// The date-time window's input: focus, keys and the mouse on its gadgets, and the popup
// calendar it drops.
#include "controls/GXBDateTimeCtrl.h"
#include "controls/GXBCalendar.h"

#include <windows.h>

namespace {
// Raised only while DropCalendar builds the popup, and cleared whether or not creation succeeds.
// GXBIsPopupCalendarOpening reads it so other code can tell that a focus or activation change
// comes from the calendar opening.
BOOL g_bPopupOpening = FALSE; // user-interface thread only
}

BOOL GXBIsPopupCalendarOpening() { return g_bPopupOpening; }

// ---------------------------------------------------------------------------------------
// Focus, keys and mouse.

UINT CGXBDateTimeCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS; }

void CGXBDateTimeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // Focus that arrives by Tab starts at the edge it enters from: the last gadget for Shift+Tab,
    // the first for Tab. Focus from a click or from code keeps the current gadget.
    if (::GetKeyState(VK_TAB) < 0) {
        if (::GetKeyState(VK_SHIFT) < 0)
            LastGadget();
        else
            FirstGadget();
    }
    CGXBDTGadget* pCurrent = GetGadget(m_nCurGadget);
    // If the current index names no gadget, the first gadget is chosen. If FirstGadget fails too,
    // no gadget shows focus.
    if (pCurrent == nullptr && FirstGadget())
        pCurrent = GetGadget(m_nCurGadget);
    if (pCurrent != nullptr)
        pCurrent->SetFocus(TRUE);
}

void CGXBDateTimeCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // Only the gadget's focus look changes. m_nCurGadget is kept, so the same field is current
    // when focus returns.
    CGXBDTGadget* pCurrent = GetGadget(m_nCurGadget);
    if (pCurrent != nullptr)
        pCurrent->SetFocus(FALSE);
}

void CGXBDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The navigation keys first commit any half-typed number. When the gadget refuses it, the key
    // is swallowed and the caret stays on that field.
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_TAB:
    case VK_F4:
        // A number being typed is committed first; a refused one keeps the key.
        if (!CommitTyping())
            return;
        break;
    }
    switch (nChar) {
    case VK_LEFT:
        PrevGadget();
        return;
    case VK_RIGHT:
        NextGadget();
        return;
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) < 0)
            PrevGadget();
        else
            NextGadget();
        return;
    case VK_F4:
        // F4 opens the calendar only on windows with the gxDropButton style. Otherwise the key is
        // consumed with no effect.
        if (GetStyle() & gxDropButton)
            DropCalendar();
        return;
    }
    // All other keys go to the current gadget, or to the default handler when there is none.
    CGXBDTGadget* pCurrent = GetGadget(m_nCurGadget);
    if (pCurrent != nullptr)
        pCurrent->OnKeyDown(nChar);
    else
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGXBDateTimeCtrl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt+Down acts like F4. No commit is needed here because DropCalendar commits pending typing
    // itself.
    if (nChar == VK_DOWN && (GetStyle() & gxDropButton)) {
        DropCalendar();
        return;
    }
    CWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CGXBDateTimeCtrl::OnChar(UINT nChar, UINT, UINT)
{
    // Tab is handled in OnKeyDown, so its character is dropped here.
    if (nChar == '\t')
        return;
    // Typing the separator that follows the field skips to the next field.
    auto* pNext = dynamic_cast<CGXBDTStaticGadget*>(GetGadget(m_nCurGadget + 1));
    // This applies only from index m_nFixed on, and only when the next gadget is static text. If
    // that text is " / ", it trims to "/", so typing '/' jumps to the next field. Text made only
    // of spaces trims to empty, so the space bar jumps instead. The test compares single bytes.
    if (pNext != nullptr && m_nCurGadget >= m_nFixed) {
        CString strSep = pNext->m_strText;
        strSep.TrimLeft();
        strSep.TrimRight();
        if ((strSep.IsEmpty() && nChar == ' ') ||
            (strSep.GetLength() == 1 && (BYTE)strSep[0] == (BYTE)nChar)) {
            NextGadget();
            return;
        }
    }
    CGXBDTGadget* pCurrent = GetGadget(m_nCurGadget);
    if (pCurrent != nullptr)
        pCurrent->OnChar(nChar);
}

void CGXBDateTimeCtrl::OnLButtonDown(UINT, CPoint point)
{
    int nIndex = GadgetFromPoint(point);
    // A click on an unfocused window focuses it first. If the click missed every focusable gadget
    // and no current gadget exists, the first becomes current so keys have a target.
    if (::GetFocus() != m_hWnd) {
        SetFocus();
        if (nIndex < 0 || !m_gadgets[nIndex]->CanFocus())
            if (GetGadget(m_nCurGadget) == nullptr)
                FirstGadget();
    }
    CGXBDTGadget* pGadget = GetGadget(nIndex);
    if (pGadget == nullptr)
        return;
    if (pGadget->CanFocus())
        SetCurrentGadget(nIndex);
    // Only gxMouseInput gadgets see the click. Scrolling gadgets get x shifted into content
    // coordinates: with m_nScrollOffset 30, a click at x 10 arrives as 40. Fixed gadgets keep
    // client coordinates.
    if (pGadget->GetStyle() & CGXBDTGadget::gxMouseInput) {
        if (!pGadget->IsFixed())
            point.x += m_nScrollOffset;
        pGadget->OnLButtonDown(point);
    }
}

void CGXBDateTimeCtrl::OnLButtonUp(UINT, CPoint point)
{
    // Release and move go only to m_pCapture, never to the gadget under the pointer. With no
    // capture holder they are ignored.
    CGXBDTGadget* pGadget = m_pCapture;
    if (pGadget == nullptr)
        return;
    if (!pGadget->IsFixed())
        point.x += m_nScrollOffset;
    pGadget->OnLButtonUp(point);
}

void CGXBDateTimeCtrl::OnMouseMove(UINT, CPoint point)
{
    CGXBDTGadget* pGadget = m_pCapture;
    if (pGadget == nullptr)
        return;
    if (!pGadget->IsFixed())
        point.x += m_nScrollOffset;
    pGadget->OnMouseMove(point);
}

void CGXBDateTimeCtrl::OnCancelMode()
{
    CGXBDTGadget* pGadget = m_pCapture;
    if (pGadget != nullptr)
        pGadget->OnCancelMode();
    // Capture is dropped after the gadget has been told, even when no gadget held it.
    m_pCapture = nullptr;
}

void CGXBDateTimeCtrl::NotifyChange()
{
    // Nothing is sent before the window exists or when WS_EX_NOPARENTNOTIFY is set. Otherwise the
    // parent gets WM_COMMAND with the control id and GXBDT_NOTIFY_CHANGE as the high word.
    if (m_hWnd == nullptr || (GetExStyle() & WS_EX_NOPARENTNOTIFY))
        return;
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), GXBDT_NOTIFY_CHANGE),
                             (LPARAM)m_hWnd);
}

// ---------------------------------------------------------------------------------------
// The popup calendar.

CGXBPopupCalendar* CGXBDateTimeCtrl::CreateCalendar() { return new CGXBPopupCalendar; }

void CGXBDateTimeCtrl::DropCalendar()
{
    // A non-null m_pCalendar means a popup is open, so only one exists at a time.
    if (m_pCalendar != nullptr || m_hWnd == nullptr)
        return;
    CommitTyping();
    g_bPopupOpening = TRUE;
    CGXBPopupCalendar* pCalendar = CreateCalendar();
    pCalendar->SetBehavior(pCalendar->GetBehavior() | 0x1000200 | 0x102);
    COleDateTime value = m_value;
    // An invalid value or a negative year opens the calendar on the current time.
    if (value.GetStatus() != COleDateTime::valid || value.GetYear() < 0)
        value = GXBGetCurrentTime();
    pCalendar->SetDisplayDate(value, FALSE);
    pCalendar->SelectDate(value, TRUE);
    CRect rect;
    GetWindowRect(&rect);
    // The popup is placed from the window's screen rectangle. On failure the object is deleted and
    // m_pCalendar stays null, so a later F4 can try again.
    if (pCalendar->CreatePopup(0x90040001, rect, this))
        m_pCalendar = pCalendar;
    else
        delete pCalendar;
    g_bPopupOpening = FALSE;
}

void CGXBDateTimeCtrl::CloseCalendar()
{
    CGXBPopupCalendar* pCalendar = m_pCalendar;
    if (pCalendar == nullptr)
        return;
    // The member is cleared before the window is destroyed. A second call, or a chosen or cancel
    // handler reached meanwhile, finds null and returns.
    m_pCalendar = nullptr;
    if (pCalendar->GetSafeHwnd() != nullptr)
        pCalendar->DestroyWindow();
    delete pCalendar;
}

LRESULT CGXBDateTimeCtrl::OnCalendarChosen(WPARAM, LPARAM)
{
    if (m_pCalendar == nullptr)
        return 0;
    COleDateTime date = m_pCalendar->GetSelectedDate();
    COleDateTime value;
    // The day comes from the calendar and the time of day from m_value. A picked day with a value
    // at 14:30:05 gives that day at 14:30:05. SetDateTime returns 0 on success.
    BOOL bOk = date.GetStatus() == COleDateTime::valid && date.GetYear() > 0 &&
        value.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), m_value.GetHour(),
                          m_value.GetMinute(), m_value.GetSecond()) == 0;
    // The calendar closes before the checks, so a refused date still closes it.
    CloseCalendar();
    if (bOk)
        bOk = CheckRange(value, 0) && ValidateValue(value);
    // Focus comes back only if the window is visible and its top-level window is active, so
    // closing never pulls activation from elsewhere.
    if (::IsWindowVisible(m_hWnd) && ::GetActiveWindow() == ::GetAncestor(m_hWnd, GA_ROOT))
        SetFocus();
    if (!bOk)
        return 0;
    // The value is marked changed, applied and repainted before the parent is notified, so the
    // parent sees the new value.
    m_nState |= gxChanged;
    ApplyValue(value);
    UpdateWindow();
    NotifyChange();
    return 0;
}

LRESULT CGXBDateTimeCtrl::OnCalendarCancelled(WPARAM, LPARAM)
{
    // A cancel leaves the value untouched and restores focus under the same rule as a choice.
    CloseCalendar();
    if (::IsWindowVisible(m_hWnd) && ::GetActiveWindow() == ::GetAncestor(m_hWnd, GA_ROOT))
        SetFocus();
    return 0;
}

LRESULT CGXBDateTimeCtrl::OnGadgetTick(WPARAM wParam, LPARAM)
{
    // wParam is the gadget timer id that PostGadgetTick posted.
    GXBOnGadgetTimer((UINT_PTR)wParam);
    return 0;
}
