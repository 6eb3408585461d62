#include "MyGridWnd.h"

#include <cstdlib>

#include "BaseGrid.h"
#include "core/GXGridParam.h"
#include "core/GXRange.h"
#include "core/GXStyle.h"
#include "features/GXExchangeHelpers.h"
#include "fw/commdlg.h"

CMyGridWnd::CMyGridWnd()
    : m_crSelBack(RGB(0, 0, 128)), m_crSelText(RGB(255, 255, 255)), m_pView(nullptr),
      m_bPainting(FALSE), m_nCellCommands(0)
{ }

BOOL CMyGridWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CGXGridWnd::Create(dwStyle, rect, pParentWnd, nID);
}

BOOL CMyGridWnd::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt,
                                int nType)
{
    const BOOL bResult = CGXGridWnd::GetStyleRowCol(nRow, nCol, style, mt, nType);
    // Every cell of the selection, a selected row's header too.
    if (nType == 0 && GetParam() != nullptr &&
        GetParam()->m_selRects.ListContainsCell(nRow, nCol)) {
        style.SetInterior(m_crSelBack);
        style.SetTextColor(m_crSelText);
        return TRUE;
    }
    return bResult;
}

void CMyGridWnd::DrawInvertCell(CDC*, ROWCOL nRow, ROWCOL nCol, CRect rectItem)
{
    // The selection is painted in its own colours, not inverted: the cell (the whole block
    // that covers it, when one does) is painted again.
    if (m_bPainting || m_hWnd == nullptr)
        return;
    CGXRange covered;
    if (GetCoveredBlock(nRow, nCol, covered) != nullptr)
        rectItem = GetRangeWindowRect(covered.top, covered.left, covered.bottom, covered.right);
    InvalidateRect(&rectItem, TRUE);
}

BOOL CMyGridWnd::OnDeleteCell(ROWCOL, ROWCOL) { return FALSE; }

BOOL CMyGridWnd::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL, UINT, CPoint)
{
    if (m_pView != nullptr)
        m_pView->BGLButtonDblClk(nRow);
    return TRUE;
}

BOOL CMyGridWnd::HandleLButtonDblClk(UINT nFlags, CPoint point)
{
    ROWCOL nRow = 0, nCol = 0;
    const int nHit = HitTestPoint(point, &nRow, &nCol);
    if (m_pView == nullptr || (nHit != gxHitCell && nHit != gxHitHeader) || nRow == 0 ||
        nRow > GetRowCount())
        return CGXGridWnd::HandleLButtonDblClk(nFlags, point);
    // The view opens the selected rows: the row double-clicked is one of them.
    if (CGXGridParam* param = GetParam();
        param != nullptr && !param->m_selRects.ListContainsCell(nRow, 1)) {
        param->m_selRects.DeleteAreas();
        param->m_selRects.AddRange(CGXRange().SetRows(nRow));
        Redraw();
    }
    m_pView->BGLButtonDblClk(nRow);
    return TRUE;
}

long CMyGridWnd::MoveTarget(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow)
{
    if (nDestRow < nFromRow)
        return (long)nDestRow - 1;
    if (nDestRow == nFromRow || nFromRow == nToRow)
        return (long)nDestRow;
    return (long)(nDestRow + (nToRow - nFromRow));
}

BOOL CMyGridWnd::MoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, UINT, GXCmdType)
{
    // The grid's rows are not moved here: the row list moves its rows and the grid is
    // rebuilt from it.
    if (m_pView != nullptr)
        m_pView->BGMoveRows(MoveTarget(nFromRow, nToRow, nDestRow));
    return TRUE;
}

BOOL CMyGridWnd::OnStartEditing(ROWCOL nRow, ROWCOL nCol)
{
    const BOOL bResult = CGXGridWnd::OnStartEditing(nRow, nCol);
    if (m_pView != nullptr)
        m_pView->BGStartEditing(nRow, nCol);
    if (!bResult || nRow == 0 || nCol == 0)
        return bResult;
    CGXStyle style;
    ComposeStyleRowCol(nRow, nCol, &style);
    return style.GetInclude(gxReadOnly) && style.GetReadOnly() ? FALSE : TRUE;
}

BOOL CMyGridWnd::OnEndEditing(ROWCOL nRow, ROWCOL nCol)
{
    const BOOL bResult = CGXGridWnd::OnEndEditing(nRow, nCol);
    if (m_pView != nullptr)
        m_pView->BGEndEditing(nRow, nCol);
    return bResult;
}

void CMyGridWnd::OnCanceledEditing(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridWnd::OnCanceledEditing(nRow, nCol);
    // A cancelled time edit is shown as a time again; what was typed is dropped.
    if (m_pView != nullptr)
        m_pView->BGCellChangeDropped();
    OnEndEditing(nRow, nCol);
}

void CMyGridWnd::OnCellModified(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridWnd::OnCellModified(nRow, nCol);
    if (m_pView != nullptr)
        m_pView->BGCellModified();
}

void CMyGridWnd::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    if (m_pView != nullptr)
        m_pView->RowChanged((long)nRow);
    CGXGridWnd::OnMovedCurrentCell(nRow, nCol);
}

void CMyGridWnd::OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridWnd::OnClickedButtonRowCol(nRow, nCol);
    if (m_pView != nullptr)
        m_pView->BGModifyCell(nRow, nCol);
}

LRESULT CMyGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        m_bPainting = TRUE;
        const LRESULT lResult = CGXGridWnd::WindowProc(message, wParam, lParam);
        m_bPainting = FALSE;
        return lResult;
    }
    if (message == WM_CHAR && m_pView != nullptr && wParam >= 32 && wParam != 127)
        m_pView->BeforeCharTyped();
    if (message == WM_RBUTTONUP && m_pView != nullptr && m_pView->m_hWnd != nullptr) {
        // A release the grid took (its right button was pressed in it) asks the view for
        // its context menu; any other goes to the window's default handling.
        const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (!HandleRButtonUp((UINT)wParam, point))
            return DefWindowProc(message, wParam, lParam);
        m_pView->SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, (LPARAM)::GetMessagePos());
        return 0;
    }
    return CGXGridWnd::WindowProc(message, wParam, lParam);
}

BOOL CMyGridWnd::PreTranslateMessage(MSG* pMsg)
{
    // F2 edits the current cell: while the rundown has the keys no shortcut of the frame
    // takes it.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F2 && m_hWnd != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && ::GetKeyState(VK_CONTROL) >= 0 &&
        ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_MENU) >= 0) {
        ::DispatchMessageA(pMsg);
        return TRUE;
    }
    const bool press = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK;
    if (m_hWnd == nullptr || !press || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return CGXGridWnd::PreTranslateMessage(pMsg);
    // The system makes a double click only of two presses on one window; but the first click
    // on a cell may show (or hide) the window of the cell's control, so the second press
    // reaches another window, as a plain press. A double click in the rundown is the grid's
    // either way: it opens the row.
    const bool secondOfTwo = pMsg->message == WM_LBUTTONDOWN && m_lastPress.hwnd != nullptr &&
        m_lastPress.hwnd != pMsg->hwnd && pMsg->time - m_lastPress.time <= ::GetDoubleClickTime() &&
        abs(pMsg->pt.x - m_lastPress.pt.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        abs(pMsg->pt.y - m_lastPress.pt.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    const bool onControl = pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd != m_hWnd;
    if (!secondOfTwo && !onControl) {
        m_lastPress = {pMsg->hwnd, pMsg->time, pMsg->pt};
        return CGXGridWnd::PreTranslateMessage(pMsg);
    }
    m_lastPress = {};
    // Where the press was on the screen: the cell's window may have moved since.
    CPoint point = pMsg->pt;
    ScreenToClient(&point);
    if (HandleLButtonDblClk((UINT)pMsg->wParam, point))
        return TRUE;
    return CGXGridWnd::PreTranslateMessage(pMsg);
}

BOOL CMyGridWnd::HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == 0x19 && ::GetKeyState(VK_CONTROL) < 0) {
        Redo();
        return TRUE;
    }
    return CGXGridWnd::HandleChar(nChar, nRepCnt, nFlags);
}

template<class Command>
BOOL CMyGridWnd::ThroughRows(UINT nStepName, Command command)
{
    ++m_nCellCommands;
    const BOOL bResult = command();
    if (--m_nCellCommands == 0 && m_pView != nullptr)
        m_pView->TakeChangedCells(nStepName);
    return bResult;
}

BOOL CMyGridWnd::Paste()
{
    return ThroughRows(GX_IDS_PASTE, [this] { return CGXGridWnd::Paste(); });
}

BOOL CMyGridWnd::Cut()
{
    return ThroughRows(GX_IDS_CUT, [this] { return CGXGridWnd::Cut(); });
}

BOOL CMyGridWnd::Clear(BOOL) { return FALSE; }

BOOL CMyGridWnd::CanClear() { return FALSE; }

BOOL CMyGridWnd::CopyCells(const CGXRange& range, ROWCOL nRow, ROWCOL nCol, UINT flags)
{
    return ThroughRows(GX_IDS_COPY_CELLS,
                       [&] { return CGXGridWnd::CopyCells(range, nRow, nCol, flags); });
}

BOOL CMyGridWnd::MoveCells(const CGXRange& range, ROWCOL nRow, ROWCOL nCol, CObject* pUndoInfo,
                           UINT flags, GXCmdType ctCmd)
{
    return ThroughRows(GX_IDS_MOVE_CELLS, [&] {
        return CGXGridWnd::MoveCells(range, nRow, nCol, pUndoInfo, flags, ctCmd);
    });
}

BOOL CMyGridWnd::HandleFindReplace(CWnd* pDialog)
{
    // Find and Replace of the current cell change no stored cell (Replace edits in the
    // cell's control, whose edit ends as any other); the rows are not written again for
    // them, so the cell found stays current.
    auto* dialog = dynamic_cast<CFindReplaceDialog*>(pDialog);
    if (dialog == nullptr || !dialog->ReplaceAll())
        return CGXGridWnd::HandleFindReplace(pDialog);
    return ThroughRows(GX_IDS_REPLACE_ALL, [&] { return CGXGridWnd::HandleFindReplace(pDialog); });
}
