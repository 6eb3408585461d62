// CGXComboBoxWnd: keys, typed characters, the button and clicks, and the combo window's
// notifications; CGXComboEditPart, the combo's edit child.
#include "controls/GXComboBoxWnd.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXRange.h"

namespace {
BOOL KeyIsDown(int nVirtKey) { return ::GetKeyState(nVirtKey) < 0; }
} // namespace

// Already active answers TRUE without calling OnStartEditing again. Otherwise the control must be
// bound and have a window, and OnStartEditing may refuse, which leaves the control inactive.
BOOL CGXComboBoxWnd::Activate()
{
    if (IsActive())
        return TRUE;
    if (!IsInit() || GetSafeHwnd() == nullptr || !OnStartEditing())
        return FALSE;
    SetActive(TRUE);
    return TRUE;
}

void CGXComboBoxWnd::DropDown()
{
    // Does nothing without a window or while the list is already open.
    if (GetSafeHwnd() == nullptr || GetDroppedState())
        return;
    // The window is laid over the cell by the paint; the list opens from there.
    if (!Grid()->BringCellIntoView(GetRow(), GetCol()))
        Refresh();
    if (CWnd* pGridWnd = Grid()->GetGridWnd())
        pGridWnd->UpdateWindow();
    // Posted: the mouse or key handling under way (releasing the grid's capture, redrawing
    // the cell) would close a list dropped now.
    if (IsWindowVisible())
        PostMessage(CB_SHOWDROPDOWN, TRUE);
    else
        m_bDropPending = TRUE;
}

GXWindowKeyRoute CGXComboBoxWnd::OnWindowChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The Enter character follows its key-down: it goes to the grid only when that key-down went
    // there, and is otherwise dropped.
    if (nChar == VK_RETURN)
        return m_bKeyDownToGrid ? GXWindowKeyRoute::Grid : GXWindowKeyRoute::Done;
    return CGXStatic::OnWindowChar(nChar, nRepCnt, nFlags);
}

GXWindowKeyRoute CGXComboBoxWnd::OnWindowKeyDown(UINT nChar, UINT, UINT)
{
    CGXGridCore* pGrid = Grid();
    BOOL bToGrid = FALSE;
    const BOOL bDropped = GetDroppedState();
    // Every key with Ctrl held goes to the grid, whatever the key.
    if (KeyIsDown(VK_CONTROL)) {
        bToGrid = TRUE;
    } else {
        switch (nChar) {
        case VK_TAB:
        case VK_ESCAPE:
            bToGrid = TRUE;
            break;
        case VK_RETURN:
            // Enter with the list open only closes the list. The key ends here, so the grid does
            // not act on it.
            if (bDropped) {
                ShowDropDown(FALSE);
                return GXWindowKeyRoute::Done;
            }
            bToGrid = TRUE;
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            // Up, Down, Page Up and Page Down stay in the window while the list is open or
            // m_bWantArrowKeys is set; otherwise the grid takes them.
            bToGrid = !bDropped && !m_bWantArrowKeys;
            break;
        case VK_LEFT:
        case VK_RIGHT:
            if (bDropped || m_bWantArrowKeys) {
                bToGrid = FALSE;
            } else if (IsPickOnly()) {
                bToGrid = TRUE;
            } else {
                int nStart = 0, nEnd = 0;
                m_editPart.GetSel(nStart, nEnd);
                // In an editable combo, Left and Right leave the cell only at the text's edge. For
                // "abc" with the caret at 0, Left goes to the grid; with the selection end at 3
                // (the length), Right goes to the grid. In between, the edit part moves the caret.
                bToGrid = nChar == VK_LEFT ? nStart <= 0 : nEnd >= m_editPart.GetWindowTextLength();
            }
            break;
        case VK_DELETE:
            // Delete in an editable combo is the edit part's own key.
            if (!IsPickOnly())
                return GXWindowKeyRoute::Window;
            // A pick-only cell is emptied as a whole: unless it is read-only or the grid
            // vetoes the deletion.
            if (IsReadOnly() || !OnDeleteCell())
                return GXWindowKeyRoute::Done;
            // The control leaves editing and drops its cached style, and the grid's composed style
            // of the cell, before the empty value is written. Refresh then repaints the cell.
            SetActive(FALSE);
            SetModify(FALSE);
            FreeStyle(TRUE);
            pGrid->SetCellValue(CGXRange(GetRow(), GetCol(), GetRow(), GetCol()), "",
                                GX_INVALIDATE);
            Refresh();
            return GXWindowKeyRoute::Done;
        default:
            // Only F1 to F24 go to the grid; every other key stays with the window.
            bToGrid = nChar >= VK_F1 && nChar <= VK_F24;
            break;
        }
    }
    return bToGrid ? GXWindowKeyRoute::Grid : GXWindowKeyRoute::Window;
}

BOOL CGXComboBoxWnd::Char(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Printable characters become typed text; control characters take the base control's way.
    return CharAsTypedText(nChar, nRepCnt, nFlags);
}

BOOL CGXComboBoxWnd::InsertTypedText(LPCTSTR pszText, UINT, UINT)
{
    // Refused when the combo holds no strings or the text is null.
    if (GetSafeHwnd() == nullptr || !IsInit() || !m_bHasStrings || pszText == nullptr)
        return FALSE;
    // While active, the text replaces the edit part's selection. A pick-only or read-only cell
    // ignores it but still answers TRUE, so the character is taken.
    if (IsActive()) {
        if (!IsPickOnly() && !IsReadOnly()) {
            m_editPart.ReplaceSel(pszText);
            SetModify(TRUE);
            NotifyModified();
        }
        return TRUE;
    }
    // A character typed into an inactive cell activates it first.
    if (IsReadOnly() || !Activate())
        return FALSE;
    if (IsPickOnly()) {
        // The next entry after the current one that begins with the text, else the first.
        const int nOld = GetCurSel();
        // CB_FINDSTRING searches after the start index. When it finds nothing, or only the current
        // entry, the search from -1 takes the first match in the list.
        int nSel = FindString(nOld, pszText);
        if (nSel == CB_ERR || nSel == nOld)
            nSel = FindString(-1, pszText);
        if (nSel != CB_ERR)
            SetCurSel(nSel);
    } else {
        // In an editable combo the typed text replaces the whole text, with the caret placed after
        // it and recorded in m_nSelStart and m_nSelEnd.
        m_editPart.SetWindowText(pszText);
        const int nEnd = m_editPart.GetWindowTextLength();
        m_nSelStart = m_nSelEnd = nEnd;
        SetEditSel(nEnd, nEnd);
    }
    SetModify(TRUE);
    NotifyModified();
    Refresh();
    // The window laid over the cell now, the caret behind the typed text.
    if (CWnd* pGridWnd = Grid()->GetGridWnd())
        pGridWnd->UpdateWindow();
    // The caret is set again once the window has been painted over the cell, so it ends behind the
    // typed text.
    if (!IsPickOnly()) {
        const int nEnd = m_editPart.GetWindowTextLength();
        m_nSelStart = m_nSelEnd = nEnd;
        SetEditSel(nEnd, nEnd);
    }
    return TRUE;
}

BOOL CGXComboBoxWnd::SysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Only Alt+Down on a bound control is handled here; other system keys take the base's way.
    if (nChar != VK_DOWN || !IsInit())
        return CGXStatic::SysKeyDown(nChar, nRepCnt, nFlags);
    // The key is taken even when activation is refused.
    if (!Activate())
        return TRUE;
    DropDown();
    return TRUE;
}

void CGXComboBoxWnd::OnChildButtonClicked(CGXChild* pChild)
{
    // Only this control's button counts, and not when the cell is already active, pick-only and
    // m_bDropDownOnClick is clear. The base handler runs for every other click.
    if (pChild == m_pButton && IsInit() && GetSafeHwnd() != nullptr &&
        !(IsActive() && IsPickOnly() && !m_bDropDownOnClick)) {
        if (!IsActive()) {
            // A refused activation returns before the base handler.
            if (!Activate())
                return;
            Refresh();
        }
        if (!GetDroppedState() && m_bDropDownOnClick)
            DropDown();
    }
    CGXStatic::OnChildButtonClicked(pChild);
}

BOOL CGXComboBoxWnd::LButtonUp(UINT nFlags, CPoint point, UINT nHitState)
{
    CGXGridParam* pParam = Grid()->GetParam();
    // The release activates the cell only when bit 1 of m_wActivateCell is set, the press began in
    // this cell (GX_HITSTATE_INCELL) and the point lies inside the cell's inner rectangle.
    if (GetSafeHwnd() != nullptr && IsInit() && !IsActive() && pParam != nullptr &&
        (pParam->m_wActivateCell & 1) && (nHitState & GX_HITSTATE_INCELL) != 0 &&
        GetCellRect(GetRow(), GetCol()).PtInRect(point)) {
        if (Activate()) {
            Refresh();
            // A pick-only combo with m_bDropDownOnClick also opens its list on this click.
            if (IsPickOnly() && m_bDropDownOnClick)
                DropDown();
        }
    }
    return CGXStatic::LButtonUp(nFlags, point, nHitState);
}

BOOL CGXComboBoxWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Answers FALSE for commands not sent by this combo window, so they go elsewhere.
    if (GetSafeHwnd() == nullptr || (HWND)lParam != m_hWnd)
        return FALSE;
    CGXGridCore* pGrid = Grid();
    switch (HIWORD(wParam)) {
    case CBN_SELCHANGE:
    case CBN_EDITCHANGE:
        if (!IsInit())
            break;
        // A read-only cell undoes the change with RestoreSaved. Otherwise the first change
        // activates the cell and marks it modified.
        if (IsReadOnly()) {
            RestoreSaved();
        } else {
            if (!IsActive())
                SetActive(TRUE);
            SetModify(TRUE);
            NotifyModified();
        }
        break;
    case CBN_SETFOCUS:
        // Carries out the drop that DropDown deferred while the window was hidden.
        if (m_bDropPending && !GetDroppedState()) {
            m_bDropPending = FALSE;
            ShowDropDown(TRUE);
        }
        break;
    case CBN_DROPDOWN:
        // SaveState records the state when the list opens, so RestoreSaved can undo changes made
        // in a read-only cell.
        pGrid->m_bDropDownCell = TRUE;
        SaveState();
        break;
    case CBN_CLOSEUP:
        pGrid->m_bDropDownCell = FALSE;
        // On closing, a read-only cell is restored and a modified one notifies once more.
        if (IsReadOnly())
            RestoreSaved();
        else if (GetModify())
            NotifyModified();
        break;
    default:
        break;
    }
    return TRUE;
}

LRESULT CGXComboBoxWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Key messages go by RouteWindowKey first; TRUE means no window handling at all.
    if (RouteWindowKey(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_KILLFOCUS: {
        // Default handling runs first. The grid learns of the focus loss only when focus leaves
        // both the combo and its children (such as the edit part), or goes to no window.
        const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
        const HWND hNew = (HWND)wParam;
        if (hNew == nullptr || (hNew != m_hWnd && !::IsChild(m_hWnd, hNew)))
            ForwardKillFocus(CWnd::FromHandle(hNew));
        return lResult;
    }
    default:
        break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

LRESULT CGXComboEditPart::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a bound control the edit part behaves as a plain edit.
    if (m_pControl != nullptr) {
        if (m_pControl->RouteWindowKey(message, wParam, lParam))
            return 0;
        switch (message) {
        case WM_KILLFOCUS: {
            const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
            const HWND hNew = (HWND)wParam;
            const HWND hCombo = m_pControl->GetSafeHwnd();
            // Focus leaving the edit part for a window outside the combo, or for no window, is
            // passed to the combo's WM_KILLFOCUS, which forwards it to the grid.
            if (hCombo != nullptr && hNew != hCombo && !::IsChild(hCombo, hNew))
                ::SendMessageA(hCombo, WM_KILLFOCUS, wParam, 0);
            return lResult;
        }
        default:
            break;
        }
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
