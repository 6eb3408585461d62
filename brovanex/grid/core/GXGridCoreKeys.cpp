// CGXGridCore: keys and moves of the current cell. Key messages reach the core from the grid
// window (and from the current cell's control window for the keys it does not keep); the
// current cell's control sees the grid window's keys first.
#include "controls/GXChild.h"
#include "controls/GXControl.h"
#include "core/GXGridCore.h"
#include "core/GXGridCoreControls.h"
#include "core/GXGridParam.h"

namespace {
// GetKeyState sets the high bit of its result, which makes the value negative, while the key is
// down.
BOOL KeyIsDown(int nVirtKey) { return ::GetKeyState(nVirtKey) < 0; }

// Raises a flag for a scope and puts its old value back, also when the scope throws.
class CFlagScope
{
public:
    // The old value is saved before the flag is raised, and the destructor writes it back, so
    // nested scopes on the same flag unwind in order.
    explicit CFlagScope(BOOL& bFlag) : m_bFlag(bFlag), m_bOld(bFlag) { m_bFlag = TRUE; }
    ~CFlagScope() { m_bFlag = m_bOld; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    BOOL& m_bFlag;
    BOOL m_bOld;
};
} // namespace

// Returns the row a page move lands on, after asking the grid to scroll the same distance. A
// return of nRow means no move.
ROWCOL CGXGridCore::PageTargetRow(int nDirection, ROWCOL nRow, UINT nCount)
{
    // A page is the scrolling rows the window shows; the grid scrolls by that many rows and
    // the current cell keeps its place on the screen.
    const ROWCOL nFrozenRows = GetFrozenRowCount();
    const ROWCOL nRows = GetRowCount();
    const ROWCOL nTop = std::max(m_nTopRow, nFrozenRows + 1);
    const ROWCOL nLast = GetLastVisibleRow();
    // A page is the distance from the first scrolling row on screen to the last visible row (at
    // least 1), times the repeat count. Top row 10 and last row 30 with nCount 2 give 40 rows.
    ROWCOL nPage = nLast > nTop ? nLast - nTop : 1;
    nPage *= std::max(1u, nCount);
    // Direction 5 is the page-down key's code. From the last row nothing moves. The scroll request
    // passes 3, which is also the code of the one-row down step.
    if (nDirection == 5) {
        if (nRow >= nRows)
            return nRow;
        OnScrollRequest(3, nPage);
        // A row in the frozen part keeps its place (at least row 1), because frozen rows do not
        // scroll.
        if (nRow <= nFrozenRows)
            return std::max<ROWCOL>(nRow, 1);
        // Otherwise the row moves a page down, stopping at the last row. With 100 rows and a page
        // of 20, row 15 goes to 35 and row 90 goes to 100.
        return nRows - nRow < nPage ? nRows : nRow + nPage;
    }
    // Page up does nothing from the first scrolling row or above when that row is already at the
    // top.
    if (nRow <= nFrozenRows + 1 && nRow <= nTop)
        return nRow;
    OnScrollRequest(1, nPage);
    if (nRow <= nFrozenRows)
        return nRow;
    // Otherwise the row moves a page up, stopping at the first scrolling row. With 2 frozen rows
    // and a page of 20, row 30 goes to 10 and row 15 goes to 3.
    return nRow - nFrozenRows - 1 < nPage ? nFrozenRows + 1 : nRow - nPage;
}

// Moves the current cell by one of the direction codes the key handler uses. 1 to 4 are up, left,
// down and right; 5 and 6 are page down and page up; 7 to 10 go toward the first or last row or
// column; 11 and 12 go toward the top-left and bottom-right. The result is TRUE only when a new
// cell became current.
BOOL CGXGridCore::StepCurrentCell(int nDirection, UINT nCount, BOOL bSelect)
{
    ROWCOL nRow, nCol;
    if (!GetCurrentCell(nRow, nCol))
        return FALSE;
    nCount = std::max(1u, nCount);
    // With a selection to extend, no active control and a selection object, the whole move is left
    // to MoveCurrentCellEx.
    if (!IsActiveCurrentCell() && bSelect && m_pGridParam != nullptr &&
        UserSelectRangeImp() != nullptr)
        return MoveCurrentCellEx(nDirection, nCount);
    const ROWCOL nHeaderRows = GetHeaderRowCount(), nHeaderCols = GetHeaderColCount();
    const ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    ROWCOL r = nRow, c = nCol;
    BOOL bFound = FALSE;
    switch (nDirection) {
    case 1:
    case 2:
    case 3:
    case 4:
        // Each step goes to the next cell that StepToEnabledCell accepts. A failed step ends the
        // loop, but the steps already made still count, so three steps of which two succeed move
        // two cells.
        for (UINT i = 0; i < nCount; ++i) {
            if (!StepToEnabledCell(nDirection, r, c))
                break;
            bFound = TRUE;
        }
        break;
    case 5:
    case 6: {
        const ROWCOL nTarget = PageTargetRow(nDirection, nRow, nCount);
        if (nTarget == nRow)
            break;
        // The cell on the target row, else the nearest enabled one towards the move, else
        // back from it.
        r = nDirection == 5 ? nTarget - 1 : nTarget + 1;
        const int nForward = nDirection == 5 ? 3 : 1;
        // Starting one row before the target, a forward step lands on the target itself when that
        // row can be current. Landing back on the old row does not count.
        bFound = StepToEnabledCell(nForward, r, c) && r != nRow;
        if (!bFound) {
            // The fallback starts past the target, clamped to the row count for page down, and
            // steps back toward the old row.
            r = nDirection == 5 ? std::min(nTarget, nRows) + 1 : nTarget - 1;
            bFound = StepToEnabledCell(nDirection == 5 ? 1 : 3, r, c) && r != nRow;
        }
        break;
    }
    case 7:
        // Starting on the last header row, or one past the last row for case 8, makes the first
        // step land on the first or last row that can be current. Cases 9 and 10 do the same for
        // columns.
        r = nHeaderRows;
        bFound = StepToEnabledCell(3, r, c);
        break;
    case 8:
        r = nRows + 1;
        bFound = StepToEnabledCell(1, r, c);
        break;
    case 9:
        c = nHeaderCols;
        bFound = StepToEnabledCell(4, r, c);
        break;
    case 10:
        c = nCols + 1;
        bFound = StepToEnabledCell(2, r, c);
        break;
    case 11:
        r = nHeaderRows;
        bFound = StepToEnabledCell(3, r, c);
        c = nHeaderCols;
        // The column step runs only when the row step found a row.
        bFound = bFound && StepToEnabledCell(4, r, c);
        break;
    case 12:
        r = nRows + 1;
        bFound = StepToEnabledCell(1, r, c);
        c = nCols + 1;
        bFound = bFound && StepToEnabledCell(2, r, c);
        break;
    default:
        return FALSE;
    }
    // Finding nothing, or finding the same cell, is not a move.
    if (!bFound || (r == nRow && c == nCol))
        return FALSE;
    // The target is scrolled into view before it is made current.
    BringCellIntoView(r, c);
    const BOOL bMoved = MakeCellCurrent(r, c, GX_UPDATENOW | GX_SCROLLINVIEW);
    // When MakeCellCurrent refuses the cell, the view goes back to the cell that stays current,
    // since the line above may have scrolled it out of view.
    if (!bMoved && m_bCurrentCellValid)
        BringCellIntoView(m_nCurrentRow, m_nCurrentCol);
    return bMoved;
}

BOOL CGXGridCore::MoveCurrentCell(int nDirection, UINT nCount, BOOL bSelect)
{
    BOOL bMoved = FALSE;
    {
        // The scrolls a move makes and its new current cell are painted once, at its end.
        CFlagScope move(m_bMoveInProgress);
        // MoveCurrentCellEx is tried first, and the plain step runs only when it did not move. The
        // scope restores m_bMoveInProgress even when an exception is thrown; InvalidateGridRect
        // and UpdateGridWindow both read this flag.
        bMoved =
            MoveCurrentCellEx(nDirection, nCount) || StepCurrentCell(nDirection, nCount, bSelect);
    }
    // Only the outermost move clears m_rectMoveInvalid, because a nested move finds the flag still
    // raised by the outer scope. UpdateGridWindow then paints once, and it does nothing while an
    // outer move is still running.
    if (!m_bMoveInProgress)
        m_rectMoveInvalid.SetRectEmpty();
    UpdateGridWindow();
    return bMoved;
}

void CGXGridCore::UpdateGridWindow()
{
    if (!m_bMoveInProgress && m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr)
        m_pWindow->UpdateWindow();
}

BOOL CGXGridCore::GetCurrentCellText(CString& strText)
{
    // With no current cell control the text is empty and the result is FALSE.
    strText.Empty();
    CGXControl* pControl = GetCurrentCellControl();
    return pControl != nullptr && GXControlGetEditText(pControl, strText);
}

BOOL CGXGridCore::DispatchKeyMessage(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt,
                                     UINT flags)
{
    // A capture held by the grid window itself means a mouse operation is running; the checks
    // below need a live window.
    const BOOL bWindow = m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr;
    if (bWindow && ::GetCapture() == m_pWindow->GetSafeHwnd()) {
        // A mouse operation runs: Esc ends it, every key is swallowed.
        if (nMessage == WM_KEYDOWN && nChar == VK_ESCAPE)
            m_pWindow->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    // Any key-down other than Ctrl+Backspace clears the swallow flag, so only a DEL character that
    // directly follows Ctrl+Backspace is dropped.
    if (nMessage == WM_KEYDOWN && !(nChar == VK_BACK && KeyIsDown(VK_CONTROL)))
        m_bSwallowDelChar = FALSE;
    // The character after a dead key is the letter it composed, whoever takes it (a control
    // character is none).
    const BOOL bComposed =
        nMessage == WM_CHAR && m_bDeadCharPending && nChar >= 0x20 && nChar != 0x7F;
    // bComposed is read before this line updates m_bDeadCharPending. A dead key sets the flag, and
    // any character clears it.
    if (nMessage == WM_CHAR || nMessage == WM_DEADCHAR)
        m_bDeadCharPending = nMessage == WM_DEADCHAR;
    if (nMessage == WM_CHAR && nChar == 0x7F && m_bSwallowDelChar) {
        m_bSwallowDelChar = FALSE;
        return TRUE;
    }
    ROWCOL nRow, nCol;
    // Only messages sent by the grid window itself go to the current cell's control first. Keys
    // passed on from the control's own window skip this step, because the control has already seen
    // them.
    if (bWindow && pSender == m_pWindow && GetCurrentCell(nRow, nCol)) {
        if (CGXControl* pControl = GetCurrentCellControl()) {
            // The control is set up for the current cell if it was last set up for a different
            // one.
            if (!pControl->IsInitRowCol(nRow, nCol))
                pControl->Init(nRow, nCol);
            // A key the control keeps repaints the current cell, updates the window at once and
            // ends the dispatch here.
            if (pControl->RouteKeyMessage(nMessage, nChar, nRepCnt, flags)) {
                if (m_bCurrentCellValid)
                    InvalidateCellRange(
                        CGXRange(m_nCurrentRow, m_nCurrentCol, m_nCurrentRow, m_nCurrentCol),
                        GX_INVALIDATE, FALSE);
                m_pWindow->UpdateWindow();
                return TRUE;
            }
        }
    }
    switch (nMessage) {
    case WM_KEYDOWN:
        return HandleKeyDown(nChar, nRepCnt, flags);
    case WM_KEYUP:
        return HandleKeyUp(nChar, nRepCnt, flags);
    case WM_CHAR: {
        // A lead byte waits for its trail byte; the pair, or the letter a dead key composed,
        // is one text.
        CString strText;
        // A TRUE result with empty text means a lead byte is being held in m_bCharLeadByte and
        // m_cCharLeadByte for the next character, so the message stays unhandled.
        const BOOL bPair = GXGetDoubleByteChar(nChar, strText, m_bCharLeadByte, m_cCharLeadByte);
        if (bPair && strText.IsEmpty())
            return FALSE;
        if (bPair || bComposed)
            return HandleCharString(strText, flags);
        return HandleChar(nChar, nRepCnt, flags);
    }
    case WM_DEADCHAR:
        return HandleDeadChar(nChar, nRepCnt, flags);
    case WM_SYSKEYDOWN:
        return HandleSysKeyDown(nChar, nRepCnt, flags);
    case WM_SYSKEYUP:
        return HandleSysKeyUp(nChar, nRepCnt, flags);
    case WM_SYSCHAR:
        return HandleSysChar(nChar, nRepCnt, flags);
    case WM_SYSDEADCHAR:
        return HandleSysDeadChar(nChar, nRepCnt, flags);
    default:
        return FALSE;
    }
}

BOOL CGXGridCore::HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bCtrl = KeyIsDown(VK_CONTROL);
    const BOOL bShift = KeyIsDown(VK_SHIFT);
    const UINT nCount = std::max(1u, nRepCnt);
    // A scrolling key held down (its repeats) hands over to the auto-scroll plug-in, which
    // repeats it faster the longer it stays down, until it is released or another key comes.
    const BOOL bScrollKey = nChar == VK_UP || nChar == VK_DOWN || nChar == VK_LEFT ||
        nChar == VK_RIGHT || nChar == VK_PRIOR || nChar == VK_NEXT;
    // The hand-over needs a repeat, the plug-in, no auto-scroll running (or one being stopped), no
    // mouse button held and a live window. The plug-in learns the key and its flags, and no mouse
    // axes.
    if (bScrollKey && (nFlags & KF_REPEAT) != 0 && AutoScrollPlugin() != nullptr &&
        !(m_bAutoScroll && !m_bAutoScrollStop) && m_wMouseDown == 0 && m_pWindow != nullptr &&
        m_pWindow->GetSafeHwnd() != nullptr) {
        m_bAutoScrollKeyMode = TRUE;
        m_nAutoScrollKey = nChar;
        m_nAutoScrollKeyHigh = nFlags;
        m_nAutoScrollAxes = 0;
        StartAutoScroll(FALSE, 0, 1);
        // If StartAutoScroll did not turn auto-scrolling on, key mode is dropped again. Either way
        // the key still makes its own move below.
        if (!m_bAutoScroll)
            m_bAutoScrollKeyMode = FALSE;
    }
    switch (nChar) {
    case VK_BACK:
        if (bCtrl) {
            // The DEL character that Ctrl+Backspace produces next is swallowed in
            // DispatchKeyMessage, so it does not also reach the undo in HandleChar.
            m_bSwallowDelChar = TRUE;
            Redo();
            return TRUE;
        }
        return FALSE;
    case VK_TAB:
        // When SyncCurrentCell cannot store the cell's edit, the key is taken and no move is made.
        if (!SyncCurrentCell(TRUE))
            return TRUE;
        MoveCurrentCell(bShift ? 2 : 4, 1, FALSE);
        return TRUE;
    case VK_ESCAPE: {
        // Range marking ends with a full redraw.
        if (m_pGridParam != nullptr && m_pGridParam->m_bRangeMarking) {
            m_pGridParam->m_bRangeMarking = FALSE;
            RedrawAll(GX_INVALIDATE);
        }
        ROWCOL nRow, nCol;
        if (GetCurrentCell(nRow, nCol)) {
            CGXControl* pControl = GetCurrentCellControl();
            // Only an active control reacts. An unmodified one stops editing only when
            // QueryCancelEdit agrees.
            if (pControl != nullptr && pControl->IsActive()) {
                if (pControl->GetModify()) {
                    // The edit is dropped (when the control agrees): the control shows the
                    // stored value again.
                    if (SyncCurrentCell(FALSE))
                        pControl->OnCanceledEditing();
                } else if (pControl->QueryCancelEdit()) {
                    pControl->SetActive(FALSE);
                    pControl->OnCanceledEditing();
                }
            }
            // The cell is repainted at once either way, and the selection is cleared unless
            // m_bKeepSelection is set.
            InvalidateCellRange(CGXRange(nRow, nCol, nRow, nCol), GX_UPDATENOW, FALSE);
        }
        if (m_pGridParam != nullptr && !m_pGridParam->m_bKeepSelection)
            SetSelection(nullptr);
        return TRUE;
    }
    case VK_UP:
        // Ctrl turns an arrow into a jump toward the first or last row or column, made once
        // whatever the repeat count. A plain arrow moves nRepCnt cells, and Shift is passed on as
        // bSelect.
        return MoveCurrentCell(bCtrl ? 7 : 1, bCtrl ? 1 : nCount, bShift), TRUE;
    case VK_DOWN:
        return MoveCurrentCell(bCtrl ? 8 : 3, bCtrl ? 1 : nCount, bShift), TRUE;
    case VK_LEFT:
        return MoveCurrentCell(bCtrl ? 9 : 2, bCtrl ? 1 : nCount, bShift), TRUE;
    case VK_RIGHT:
        return MoveCurrentCell(bCtrl ? 10 : 4, bCtrl ? 1 : nCount, bShift), TRUE;
    case VK_NEXT:
        return MoveCurrentCell(5, nCount, bShift), TRUE;
    case VK_PRIOR:
        return MoveCurrentCell(6, nCount, bShift), TRUE;
    case VK_HOME:
        // Home and End without Ctrl are left unhandled here.
        if (!bCtrl)
            return FALSE;
        return MoveCurrentCell(11, 1, bShift), TRUE;
    case VK_END:
        if (!bCtrl)
            return FALSE;
        return MoveCurrentCell(12, 1, bShift), TRUE;
    case VK_RETURN:
        if (!SyncCurrentCell(TRUE))
            return TRUE;
        // m_nEnterKeyAction is a direction code for MoveCurrentCell; 0 keeps the current cell.
        if (m_pGridParam != nullptr && m_pGridParam->m_nEnterKeyAction != 0)
            MoveCurrentCell(m_pGridParam->m_nEnterKeyAction, 1, FALSE);
        return TRUE;
    case VK_F2: {
        CGXControl* pControl = GetCurrentCellControl();
        if (pControl == nullptr)
            return FALSE;
        // F2 on an active control stores its edit. On an inactive control it starts editing when
        // OnStartEditing agrees.
        if (pControl->IsActive()) {
            SyncCurrentCell(TRUE);
        } else if (pControl->OnStartEditing()) {
            pControl->SetActive(TRUE);
            pControl->Refresh();
        }
        return TRUE;
    }
    case VK_INSERT:
        // With m_wClipboardFlags at 0 the clipboard keys are unhandled. Otherwise Ctrl+Insert
        // copies and Shift+Insert pastes.
        if (m_pGridParam == nullptr || m_pGridParam->m_wClipboardFlags == 0)
            return FALSE;
        if (bCtrl && CanCopy())
            return Copy();
        if (bShift && CanPaste())
            return Paste();
        return FALSE;
    case VK_DELETE:
        if (m_pGridParam == nullptr || m_pGridParam->m_wClipboardFlags == 0)
            return FALSE;
        // Shift+Delete cuts and Delete alone clears; Ctrl+Delete is unhandled.
        if (bShift && CanCut())
            return Cut();
        if (!bShift && !bCtrl && CanClear())
            return Clear(FALSE);
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CGXGridCore::HandleChar(UINT nChar, UINT, UINT)
{
    // The control characters of Ctrl+C, Ctrl+V and Ctrl+X copy, paste and cut when allowed. Ctrl+Z
    // and DEL undo, and Ctrl+R redoes.
    switch (nChar) {
    case 0x03:
        return CanCopy() ? Copy() : FALSE;
    case 0x16:
        return CanPaste() ? Paste() : FALSE;
    case 0x18:
        return CanCut() ? Cut() : FALSE;
    case 0x1A:
    case 0x7F:
        Undo();
        return TRUE;
    case 0x12:
        Redo();
        return TRUE;
    case 0x09:
    case 0x0D:
        return TRUE; // the key-down did the work
    default:
        return FALSE;
    }
}

BOOL CGXGridCore::HandleSysKeyDown(UINT nChar, UINT, UINT)
{
    // Alt+Backspace arrives as a system key and undoes.
    if (nChar == VK_BACK) {
        Undo();
        return TRUE;
    }
    return FALSE;
}

// The remaining key handlers return FALSE, the unhandled result, and exist for a derived grid to
// override.
BOOL CGXGridCore::HandleKeyUp(UINT, UINT, UINT) { return FALSE; }
BOOL CGXGridCore::HandleCharString(LPCTSTR, UINT) { return FALSE; }
BOOL CGXGridCore::HandleDeadChar(UINT, UINT, UINT) { return FALSE; }
BOOL CGXGridCore::HandleSysKeyUp(UINT, UINT, UINT) { return FALSE; }
BOOL CGXGridCore::HandleSysChar(UINT, UINT, UINT) { return FALSE; }
BOOL CGXGridCore::HandleSysDeadChar(UINT, UINT, UINT) { return FALSE; }
