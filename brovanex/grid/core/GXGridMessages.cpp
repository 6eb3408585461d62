// The window messages a grid window or a grid view hands to its core, in one table: each
// goes to the core's operation; FALSE leaves it to the window's default handling.
#include "core/GXGridMessages.h"
#include "core/GXGridWnd.h"
#include "fw/commdlg.h"
#include "fw/ctrls.h"
#include "fw/dc.h"

#include <commdlg.h>

namespace {
// RegisterWindowMessageA returns the same id for the same name across the process, and the static
// local asks for it only on the first call.
UINT FindReplaceMessage()
{
    static const UINT nMsg = ::RegisterWindowMessageA("commdlg_FindReplace");
    return nMsg;
}

// Focus moves to the grid window only when neither it nor any of its child windows holds it, so a
// click that lands while a cell's child control has focus leaves that control focused.
void TakeFocusForClick(CWnd* pWnd)
{
    HWND hFocus = ::GetFocus();
    if (hFocus != pWnd->m_hWnd && !::IsChild(pWnd->m_hWnd, hFocus))
        pWnd->SetFocus();
}
} // namespace

// TRUE means the grid handled the message and lResult holds the answer; FALSE sends it on to
// default handling. Several cases return the core handler's own result unchanged, leaving lResult
// as the caller set it.
BOOL GXHandleGridMessage(CGXGridCore* pGrid, CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT& lResult)
{
    CGXGridCore& grid = *pGrid;
    // The casts to short keep the sign of coordinates outside the client area, as during mouse
    // capture: a low word of 0xFFF6 gives x = -10. The point is built for every message but only
    // the mouse cases read it.
    const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    const UINT nFlags = (UINT)wParam;
    switch (message) {
    case WM_SIZE:
        return grid.HandleSize((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
    case WM_SETCURSOR:
        // Setting lResult to TRUE tells Windows the cursor is set, which stops further cursor
        // processing.
        if (grid.HandleSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam))) {
            lResult = TRUE;
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEMOVE:
        return grid.HandleMouseMove(nFlags, pt);
    case WM_LBUTTONDOWN:
        TakeFocusForClick(pWnd);
        return grid.HandleLButtonDown(nFlags, pt);
    case WM_LBUTTONUP:
        return grid.HandleLButtonUp(nFlags, pt);
    case WM_LBUTTONDBLCLK:
        return grid.HandleLButtonDblClk(nFlags, pt);
    case WM_RBUTTONDOWN:
        TakeFocusForClick(pWnd);
        return grid.HandleRButtonDown(nFlags, pt);
    case WM_RBUTTONUP:
        return grid.HandleRButtonUp(nFlags, pt);
    case WM_RBUTTONDBLCLK:
        return grid.HandleRButtonDblClk(nFlags, pt);
    case WM_MBUTTONDOWN:
        TakeFocusForClick(pWnd);
        return grid.HandleMButtonDown(nFlags, pt);
    case WM_MBUTTONUP:
        return grid.HandleMButtonUp(nFlags, pt);
    case WM_MBUTTONDBLCLK:
        return grid.HandleMButtonDblClk(nFlags, pt);
    case WM_MOUSEACTIVATE:
        return grid.HandleMouseActivate(CWnd::FromHandle((HWND)wParam), LOWORD(lParam),
                                        HIWORD(lParam), lResult);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        // All six key messages share one core entry, which gets the repeat count and the key flags
        // split out of lParam.
        return grid.DispatchKeyMessage(pWnd, message, (UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_HSCROLL:
        return grid.HandleHScroll(LOWORD(wParam), HIWORD(wParam),
                                  (CScrollBar*)CWnd::FromHandle((HWND)lParam));
    case WM_VSCROLL:
        return grid.HandleVScroll(LOWORD(wParam), HIWORD(wParam),
                                  (CScrollBar*)CWnd::FromHandle((HWND)lParam));
    case WM_MOUSEWHEEL: {
        // The point is on the screen.
        lResult = 0;
        return grid.HandleMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                                     pt);
    }
    case WM_GETDLGCODE:
        // The default dialog codes are computed first and handed to the core, which returns the
        // codes the grid reports.
        lResult =
            (LRESULT)grid.HandleGetDlgCode((UINT)pWnd->DefWindowProc(message, wParam, lParam));
        return TRUE;
    case WM_SETFOCUS:
        // Default processing runs before the core reacts to the focus change; WM_CANCELMODE below
        // does the reverse, with the core cancelling first.
        lResult = pWnd->DefWindowProc(message, wParam, lParam);
        grid.HandleSetFocus(CWnd::FromHandle((HWND)wParam));
        return TRUE;
    case WM_KILLFOCUS:
        lResult = pWnd->DefWindowProc(message, wParam, lParam);
        grid.HandleKillFocus(CWnd::FromHandle((HWND)wParam));
        return TRUE;
    case WM_SHOWWINDOW:
        lResult = pWnd->DefWindowProc(message, wParam, lParam);
        grid.HandleShowWindow((BOOL)wParam, (UINT)lParam);
        return TRUE;
    case WM_CANCELMODE:
        grid.HandleCancelMode();
        lResult = pWnd->DefWindowProc(message, wParam, lParam);
        return TRUE;
    case WM_CAPTURECHANGED:
        // A size being dragged ends with the mouse: another window took it.
        if ((HWND)lParam != pWnd->GetSafeHwnd() && grid.IsUserResizing())
            grid.CancelUserResize();
        return FALSE;
    case WM_TIMER:
        // Returning FALSE lets the default handling see the timer message as well.
        grid.HandleTimer((UINT_PTR)wParam);
        return FALSE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HBRUSH hbr =
            grid.HandleCtlColor(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam),
                                message - WM_CTLCOLORMSGBOX);
        // A null brush means the core supplies no colour, so the default handling paints the
        // control.
        if (hbr == nullptr)
            return FALSE;
        lResult = (LRESULT)hbr;
        return TRUE;
    }
    case WM_DESTROY:
        return grid.CloseGridPopup();
    case WM_SYSCOLORCHANGE:
        grid.HandleSysColorChange();
        return FALSE;
    case WM_WININICHANGE:
        grid.HandleWinIniChange((LPCTSTR)lParam);
        return FALSE;
    case GX_WM_CANRENAMETAB:
        lResult = grid.CanRenameTab();
        return TRUE;
    case GX_WM_TABNAMECHANGED:
        grid.OnTabNameChanged((int)wParam);
        lResult = 0;
        return TRUE;
    case GX_WM_CANCHANGEPANE:
        // The answer is inverted: non-zero means the pane must not change.
        lResult = !grid.CanChangePane((int)wParam);
        return TRUE;
    case GX_WM_PANEENTERED:
        // The grid takes focus before the core is told that its pane was entered.
        pWnd->SetFocus();
        grid.OnPaneEntered((int)wParam);
        lResult = 0;
        return TRUE;
    case GX_WM_TABWNDRESIZING:
        // Any non-zero wParam sets the flag; the whole window is invalidated so that it repaints
        // with the new state.
        grid.m_bTabWndResizing = wParam != 0;
        pWnd->Invalidate();
        lResult = 0;
        return TRUE;
    default:
        // The find-replace message id is only known at run time, so it cannot be a case label and
        // is tested here instead.
        if (message == FindReplaceMessage()) {
            // The dialog that notifies: the feature compares it with the one it opened.
            lResult = grid.HandleFindReplace(CFindReplaceDialog::GetNotifier(lParam));
            return TRUE;
        }
        return FALSE;
    }
}
