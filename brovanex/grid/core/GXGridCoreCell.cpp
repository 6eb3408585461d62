// CGXGridCore: the current cell (storing it, making a cell current through the control's
// validation, store and leave notifications, releasing its control, pending messages) and
// the notifications a derived grid overrides. Keys and moves are in GXGridCoreKeys.cpp.
#include "controls/GXFocusChangeLock.h"
#include "core/GXGridCore.h"
#include "core/GXGridCoreControls.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXTabWnd.h"

// A current cell is reported only while it still lies inside the grid. If rows or columns were
// removed since it was stored, the validity flag is cleared here as a side effect, so later calls
// also report no cell. Example: the current row is 12 and the row count is now 10, so the flag is
// cleared and FALSE is returned with both outputs 0. While printing it reports no cell unless
// bIgnorePrinting is set.
BOOL CGXGridCore::GetCurrentCell(ROWCOL& nRow, ROWCOL& nCol, BOOL bIgnorePrinting)
{
    // Without a current cell the caller's row and column read 0.
    nRow = nCol = 0;
    if (m_bPrinting && !bIgnorePrinting)
        return FALSE;
    if (!m_bCurrentCellValid)
        return FALSE;
    if (m_nCurrentRow > GetRowCount() || m_nCurrentCol > GetColCount()) {
        m_bCurrentCellValid = FALSE;
        return FALSE;
    }
    nRow = m_nCurrentRow;
    nCol = m_nCurrentCol;
    return TRUE;
}

// With bValid FALSE only the flag is cleared, and the old row and column values stay in the
// members. With TRUE the cached current style is marked stale, the coordinates are copied into the
// grid param's value fields, and the style lookup runs. Callers such as MakeCellCurrent and
// LeaveCurrentCell read m_pCurrentCellControl right after this call, so it must come first.
// Without a styles map no lookup is made.
void CGXGridCore::StoreCurrentCell(BOOL bValid, ROWCOL nRow, ROWCOL nCol)
{
    if (!bValid) {
        m_bCurrentCellValid = FALSE;
        return;
    }
    m_nCurrentRow = nRow;
    m_nCurrentCol = nCol;
    m_bCurrentCellValid = TRUE;
    m_bCurrentStyleValid = FALSE;
    if (m_pGridParam != nullptr) {
        m_pGridParam->m_nValue1 = (LONG)nRow;
        m_pGridParam->m_nValue2 = (LONG)nCol;
    }
    if (GetStylesMap() != nullptr)
        GetCachedCellStyle(nRow, nCol); // also caches the cell's control
}

// GX_INVALID works as a wildcard. IsCurrentCell(5, GX_INVALID) is true whenever row 5 is current,
// whatever the column, and passing GX_INVALID for both only asks whether any current cell exists.
// Unlike GetCurrentCell, it is always FALSE while printing, and it does not check the stored cell
// against the row and column counts.
BOOL CGXGridCore::IsCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    if (m_bPrinting || !m_bCurrentCellValid)
        return FALSE;
    return (nRow == GX_INVALID || nRow == m_nCurrentRow) &&
        (nCol == GX_INVALID || nCol == m_nCurrentCol);
}

BOOL CGXGridCore::IsActiveCurrentCell()
{
    return !m_bPrinting && m_bCurrentCellValid && GXControlIsActive(m_pCurrentCellControl);
}

// Fills the control lazily through the style lookup when no control has been cached yet. The
// result is null when there is no valid cell, or when there is no styles map and nothing was
// cached.
CGXControl* CGXGridCore::GetCurrentCellControl()
{
    if (!m_bCurrentCellValid)
        return nullptr;
    if (m_pCurrentCellControl == nullptr && GetStylesMap() != nullptr)
        GetCachedCellStyle(m_nCurrentRow, m_nCurrentCol);
    return m_pCurrentCellControl;
}

// For the current cell, the cached control instance is returned rather than a new lookup from the
// style's control id, so callers get the instance that holds the current edit state.
CGXControl* CGXGridCore::GetControl(ROWCOL nRow, ROWCOL nCol)
{
    if (IsCurrentCell(nRow, nCol) && m_pCurrentCellControl != nullptr)
        return m_pCurrentCellControl;
    return LookupControl(GetCachedCellStyle(nRow, nCol).GetControl());
}

// With bSaveAndValidate, an active control is stored by making the same cell current with
// GX_STOREONLY; that path validates, stores and skips scrolling. An inactive control stores
// nothing and gives TRUE. Without it, the edit is cancelled: the control is re-initialised from
// the cell and refreshed, which drops the typed text. When no cell is current, TRUE is returned
// and no hint is sent.
BOOL CGXGridCore::SyncCurrentCell(BOOL bSaveAndValidate, UINT flags, BOOL bCreateHint)
{
    if (!m_bCurrentCellValid)
        return TRUE;
    CGXControl* pControl = m_pCurrentCellControl;
    BOOL bResult = TRUE;
    if (bSaveAndValidate) {
        if (GXControlIsActive(pControl)) {
            // Storing goes through the move to the same cell: validation, the store and
            // the end-of-editing notifications in one place.
            bResult = MakeCellCurrent(m_nCurrentRow, m_nCurrentCol, flags | GX_STOREONLY);
            // The store may have changed the cell's value, so the cached current style is marked
            // stale.
            m_bCurrentStyleValid = FALSE;
        }
    } else {
        // The edit is dropped only when the control (and the grid's notification) agrees.
        if (GXControlIsActive(pControl) && !GXControlQueryCancelEdit(pControl))
            return FALSE;
        m_bCurrentStyleValid = FALSE;
        if (pControl != nullptr) {
            GXControlInit(pControl, m_nCurrentRow, m_nCurrentCol);
            GXControlRefresh(pControl);
        }
    }
    // The hint's result is ANDed into the return value. A refused cancel has already returned
    // above, so it sends no hint.
    if (bCreateHint && HintsEnabled())
        bResult &= UpdateHintImp()->SendStoreCurrentCellHint(this, bSaveAndValidate, flags);
    return bResult;
}

// Works in two modes. With bSelect it checks the target: the cell must be inside the counts and
// must not be disabled, and a style without gxEnabled included counts as enabled. Without bSelect
// it validates the active control of the old cell, and nRow and nCol are not read.
BOOL CGXGridCore::MayChangeCurrentCell(BOOL bSelect, ROWCOL nRow, ROWCOL nCol, ROWCOL nOldRow,
                                       ROWCOL nOldCol)
{
    if (bSelect) {
        if (nRow > GetRowCount() || nCol > GetColCount())
            return FALSE;
        const CGXStyle& style = GetCachedCellStyle(nRow, nCol);
        if (style.GetInclude(gxEnabled) && !style.GetEnabled())
            return FALSE;
        return TRUE;
    }
    // Any earlier pending message is dropped, so a message shown after this validation comes from
    // the validation itself.
    SetPendingMessage(nullptr);
    if (IsCurrentCell(nOldRow, nOldCol) && GXControlIsActive(m_pCurrentCellControl))
        return GXControlValidate(m_pCurrentCellControl);
    return TRUE;
}

namespace {
// The window that has the focus when it is the grid window or one of its children.
BOOL FocusInGrid(CWnd* pGridWnd, HWND hFocus)
{
    return pGridWnd != nullptr && pGridWnd->GetSafeHwnd() != nullptr && hFocus != nullptr &&
        (hFocus == pGridWnd->GetSafeHwnd() || ::IsChild(pGridWnd->GetSafeHwnd(), hFocus));
}
} // namespace

// Removes every keyboard message queued for hWnd, looping until none is left, so none of them
// reaches the window later.
void CGXGridCore::RemoveQueuedKeys(HWND hWnd)
{
    if (hWnd == nullptr)
        return;
    MSG msg;
    while (::PeekMessageA(&msg, hWnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
}

// Does nothing when hFocus is null, no longer a window, or already has the focus. The
// CGXFocusChangeLock object is held for the duration of the SetFocus call.
void CGXGridCore::GiveFocusBack(HWND hFocus)
{
    if (hFocus == nullptr || !::IsWindow(hFocus) || ::GetFocus() == hFocus)
        return;
    CGXFocusChangeLock lock(this);
    ::SetFocus(hFocus);
}

// Leaving runs in order: validate the old cell, store it and end editing, evaluate pending work,
// then take one of three outcomes. If the store fails, the old cell is restored with its typed
// text. If the cell is the same, it is redisplayed. Otherwise it is released and its control gets
// NotifyCellLeft. Each FALSE return leaves the old cell current.
BOOL CGXGridCore::LeaveCurrentCell(ROWCOL nOldRow, ROWCOL nOldCol, ROWCOL nRow, ROWCOL nCol,
                                   BOOL bSameCell)
{
    CGXControl* pOld = m_pCurrentCellControl;
    const BOOL bWasActive = GXControlIsActive(pOld);
    CString strOldText;
    // The text is captured before storing, so a failed store can put it back into the control.
    if (bWasActive)
        GXControlGetEditText(pOld, strOldText);
    const BOOL bOldShowing = m_bShowingMessage;
    // While this flag is raised, any ShowPendingMessage call made during validation or the store
    // returns without showing or clearing the message. The saved value is restored before this
    // method shows the message itself.
    m_bShowingMessage = TRUE;
    // The focus is recorded before the control can move it, so GiveFocusBack can return it.
    const HWND hFocus = ::GetFocus();
    // Keys typed on while the cell is left (a Tab, the next cell's text, typed ahead of a
    // slow program) are the user's next input and stay queued; only a message coming up
    // drops the keys queued for the window that has the focus then (ShowPendingMessage), so
    // that none answers it.

    if (!MayChangeCurrentCell(FALSE, nRow, nCol, nOldRow, nOldCol)) {
        // Validation vetoed the move: focus goes back, the message is shown, and the control is
        // refreshed; the old cell stays current.
        m_bShowingMessage = bOldShowing;
        GiveFocusBack(hFocus);
        ShowPendingMessage();
        if (pOld != nullptr)
            GXControlRefresh(pOld);
        return FALSE;
    }
    BOOL bStored = TRUE;
    BOOL bChanged = FALSE;
    if (bWasActive) {
        // The modify flag is read before Store and EndEditing run. EndEditing is called only after
        // a successful store.
        bChanged = GXControlGetModify(pOld);
        bStored = GXControlStore(pOld);
        if (bStored)
            bStored = GXControlEndEditing(pOld);
    }
    // An evaluation error becomes the pending message. Every exit path below calls
    // ShowPendingMessage, so the error is shown whichever way the method ends.
    EvaluatePending();
    CString strError;
    if (GetEvaluationError(strError) && !strError.IsEmpty())
        SetPendingMessage(strError);
    m_bShowingMessage = bOldShowing;

    if (!bStored) {
        // The value stays in the cell being edited: it becomes current again with the
        // typed text, as the user left it.
        GiveFocusBack(hFocus);
        ShowPendingMessage();
        // The old cell is made current again and its control is re-activated with the captured
        // text and marked modified. Example: the user typed "abc", the store failed, and the
        // control shows "abc" again, active.
        StoreCurrentCell(TRUE, nOldRow, nOldCol);
        if (CGXControl* pControl = m_pCurrentCellControl) {
            GXControlInit(pControl, nOldRow, nOldCol);
            GXControlSetActive(pControl, TRUE);
            GXControlSetEditText(pControl, strOldText);
            GXControlSetModify(pControl, TRUE);
            GXControlRefresh(pControl);
        }
        return FALSE;
    }
    // For the same cell the control is hidden and re-initialised from the stored value. The cell
    // stays current and is redrawn.
    if (bSameCell) {
        // The control shows the stored value again, inactive.
        if (pOld != nullptr) {
            GXControlHide(pOld);
            GXControlInit(pOld, nOldRow, nOldCol);
        }
        ShowPendingMessage();
        InvalidateCellRange(CGXRange(nOldRow, nOldCol, nOldRow, nOldCol), GX_INVALIDATE, FALSE);
        return TRUE;
    }
    // Leaving: the control lets the cell go unless its grid vetoes the new cell.
    StoreCurrentCell(FALSE);
    if (pOld != nullptr) {
        GXControlHide(pOld);
        GXControlSetActive(pOld, FALSE);
        // The control refused the new cell, so the old cell becomes current again with its control
        // re-initialised, and FALSE is returned.
        if (!GXControlCellLeft(pOld, nRow, nCol)) {
            StoreCurrentCell(TRUE, nOldRow, nOldCol);
            if (m_pCurrentCellControl != nullptr)
                GXControlInit(m_pCurrentCellControl, nOldRow, nOldCol);
            ShowPendingMessage();
            InvalidateCellRange(CGXRange(nOldRow, nOldCol, nOldRow, nOldCol), GX_INVALIDATE, FALSE);
            return FALSE;
        }
    }
    ShowPendingMessage();
    if (pOld != nullptr && !bChanged)
        GXControlRefresh(pOld);
    InvalidateCellRange(CGXRange(nOldRow, nOldCol, nOldRow, nOldCol), GX_INVALIDATE, FALSE);
    UpdateEditHeaderMark(nOldRow, nOldCol, FALSE);
    return TRUE;
}

// A target inside a covered block is moved to the block's top-left anchor. Example: (5,3) inside
// the block (4,2)-(6,4) makes (4,2) current. nMoveKind is -1 for the same cell; for a move from a
// non-header cell it is 1 for the same row, 2 for the same column and 0 otherwise. Only -1 changes
// behaviour below.
BOOL CGXGridCore::MakeCellCurrent(ROWCOL nRow, ROWCOL nCol, UINT flags)
{
    OnCellAccess(nRow, nCol);
    CGXRange covered;
    if (GetCoveredBlock(nRow, nCol, covered) != nullptr) {
        nRow = covered.top;
        nCol = covered.left;
    }
    ROWCOL nOldRow = 0, nOldCol = 0;
    const BOOL bHadCell = GetCurrentCell(nOldRow, nOldCol);
    const BOOL bSameCell = bHadCell && nOldRow == nRow && nOldCol == nCol;
    int nMoveKind = 0;
    if (bSameCell)
        nMoveKind = -1;
    else if (bHadCell && nOldRow > GetHeaderRowCount() && nOldCol > GetHeaderColCount())
        nMoveKind = nOldRow == nRow ? 1 : nOldCol == nCol ? 2 : 0;

    // The old cell is left when moving elsewhere, or when staying on the same cell with an active
    // control, which amounts to a store. The same cell with an inactive control skips this and is
    // set up as current again.
    if (bHadCell && (!bSameCell || GXControlIsActive(m_pCurrentCellControl))) {
        if (!LeaveCurrentCell(nOldRow, nOldCol, nRow, nCol, bSameCell))
            return FALSE;
        if (bSameCell) {
            // Storing the cell that stays current: it is only scrolled into view.
            if (!(flags & GX_STOREONLY))
                BringCellIntoView(nRow, nCol);
            return TRUE;
        }
    }
    // This check runs after a successful leave, so a target beyond the counts returns FALSE with
    // no current cell.
    if (nRow > GetRowCount() || nCol > GetColCount())
        return FALSE;

    // The target is out of range or disabled. If the old cell was already released and is still
    // selectable itself, it is restored and redrawn.
    if (!MayChangeCurrentCell(TRUE, nRow, nCol, nOldRow, nOldCol)) {
        if (bHadCell && !bSameCell && !m_bCurrentCellValid &&
            MayChangeCurrentCell(TRUE, nOldRow, nOldCol, nOldRow, nOldCol)) {
            StoreCurrentCell(TRUE, nOldRow, nOldCol);
            if (m_pCurrentCellControl != nullptr)
                GXControlInit(m_pCurrentCellControl, nOldRow, nOldCol);
            InvalidateCellRange(CGXRange(nOldRow, nOldCol, nOldRow, nOldCol), GX_INVALIDATE, FALSE);
        }
        return FALSE;
    }

    const BOOL bWindow = m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr;
    // With updates locked, only the cell and its control are set. No focus change, drawing,
    // scrolling, header mark or hint follows.
    if (m_pGridParam != nullptr && m_pGridParam->m_bLockUpdate) {
        StoreCurrentCell(TRUE, nRow, nCol);
        if (m_pCurrentCellControl != nullptr)
            GXControlInit(m_pCurrentCellControl, nRow, nCol);
        return TRUE;
    }
    // The focus is pulled into the grid only when GX_NOSETFOCUS is clear, the window is visible,
    // and the focus is neither the grid window nor one of its children.
    if (bWindow && !(flags & GX_NOSETFOCUS) && !FocusInGrid(m_pWindow, ::GetFocus()) &&
        m_pWindow->IsWindowVisible()) {
        CGXFocusChangeLock lock(this);
        m_pWindow->SetFocus();
    }
    StoreCurrentCell(TRUE, nRow, nCol);
    // A control is activated only when GX_ACTIVATE is set and its OnStartEditing agrees.
    // OnInitCurrentCell is called here only for a cell without a control.
    if (CGXControl* pControl = m_pCurrentCellControl) {
        GXControlInit(pControl, nRow, nCol);
        if ((flags & GX_ACTIVATE) && GXControlStartEditing(pControl))
            GXControlSetActive(pControl, TRUE);
    } else {
        OnInitCurrentCell(nRow, nCol);
    }
    InvalidateCellRange(CGXRange(nRow, nCol, nRow, nCol), GX_INVALIDATE, FALSE);
    if (flags & GX_SCROLLINVIEW)
        BringCellIntoView(nRow, nCol, flags & (GX_UPDATENOW | GX_SMART));
    if (bWindow && (flags & (GX_UPDATENOW | GX_SMART)))
        UpdateGridWindow();
    // The header mark is updated only when the cell actually moved.
    if (nMoveKind != -1)
        UpdateEditHeaderMark(nRow, nCol, TRUE);
    if (!(flags & GX_NOHINT) && HintsEnabled())
        UpdateHintImp()->SendCurrentCellHint(this, nRow, nCol, flags);
    return TRUE;
}

// The control is stored only when bStore is set, the control is active and validation passes; the
// store's result is ignored. The reset always runs. The current cell itself stays valid.
void CGXGridCore::ReleaseCurrentCellControl(BOOL bStore)
{
    if (!m_bCurrentCellValid || m_pCurrentCellControl == nullptr)
        return;
    CGXControl* pControl = m_pCurrentCellControl;
    if (bStore && GXControlIsActive(pControl) &&
        MayChangeCurrentCell(FALSE, m_nCurrentRow, m_nCurrentCol, m_nCurrentRow, m_nCurrentCol))
        GXControlStore(pControl);
    GXControlReset(pControl);
}

void CGXGridCore::HideCurrentCellControl()
{
    if (m_bCurrentCellValid && m_pCurrentCellControl != nullptr)
        GXControlHide(m_pCurrentCellControl);
}

void CGXGridCore::SetPendingMessage(LPCTSTR pszMessage)
{
    // A null argument clears the pending message.
    m_strPendingMessage = pszMessage != nullptr ? pszMessage : "";
}

// While a message box is already showing, the pending text is kept for later instead of stacking a
// second box. Otherwise the text is copied and cleared, keys queued for the focused window are
// dropped, the current cell is repainted at once, and the modal box runs. Focus is returned
// afterwards.
void CGXGridCore::ShowPendingMessage()
{
    if (m_strPendingMessage.IsEmpty() || m_bShowingMessage) {
        if (!m_bShowingMessage)
            m_strPendingMessage.Empty();
        return;
    }
    const CString strMessage = m_strPendingMessage;
    m_strPendingMessage.Empty();
    m_bShowingMessage = TRUE;
    const HWND hFocus = ::GetFocus();
    RemoveQueuedKeys(hFocus);
    if (m_bCurrentCellValid)
        InvalidateCellRange(CGXRange(m_nCurrentRow, m_nCurrentCol, m_nCurrentRow, m_nCurrentCol),
                            GX_UPDATENOW, FALSE);
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    GiveFocusBack(hFocus);
    m_bShowingMessage = FALSE;
}

// Direction 1 moves up, 2 moves left, 3 moves down, and any other value moves right. Up and left
// stop at the first non-header row or column, down and right at the counts. Zero-size rows and
// columns, non-anchor covered cells and disabled cells are skipped. On failure the arguments are
// unchanged. Example: with 1 header row, stepping up from row 2 fails at once; stepping down from
// row 5 with row 6 hidden and row 7 enabled gives row 7.
BOOL CGXGridCore::StepToEnabledCell(int nDirection, ROWCOL& nRow, ROWCOL& nCol)
{
    const ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    ROWCOL r = nRow, c = nCol;
    for (;;) {
        switch (nDirection) {
        case 1:
            if (r <= GetHeaderRowCount() + 1)
                return FALSE;
            --r;
            break;
        case 2:
            if (c <= GetHeaderColCount() + 1)
                return FALSE;
            --c;
            break;
        case 3:
            if (r >= nRows)
                return FALSE;
            ++r;
            break;
        default:
            if (c >= nCols)
                return FALSE;
            ++c;
            break;
        }
        if (GetRowPixelHeight(r) == 0 || GetColPixelWidth(c) == 0)
            continue;
        CGXRange covered;
        if (GetCoveredBlock(r, c, covered) != nullptr && (covered.top != r || covered.left != c))
            continue;
        const CGXStyle& style = GetCachedCellStyle(r, c);
        if (style.GetInclude(gxEnabled) && !style.GetEnabled())
            continue;
        nRow = r;
        nCol = c;
        return TRUE;
    }
}

// Notifications: a derived grid vetoes or reacts; by default nothing is vetoed.
BOOL CGXGridCore::OnValidateCell(ROWCOL, ROWCOL) { return TRUE; }
BOOL CGXGridCore::OnStartEditing(ROWCOL, ROWCOL) { return TRUE; }
// By default, a cell modification marks the document modified.
void CGXGridCore::OnCellModified(ROWCOL, ROWCOL) { MarkDocumentModified(TRUE); }
BOOL CGXGridCore::OnQueryCancelEditing(ROWCOL, ROWCOL) { return TRUE; }
void CGXGridCore::OnCanceledEditing(ROWCOL, ROWCOL) { }
BOOL CGXGridCore::OnEndEditing(ROWCOL, ROWCOL) { return TRUE; }
BOOL CGXGridCore::OnLeaveCell(ROWCOL, ROWCOL, ROWCOL, ROWCOL) { return TRUE; }
BOOL CGXGridCore::OnDeleteCell(ROWCOL, ROWCOL) { return TRUE; }
// Listeners are told on every call. OnMovedCurrentCell runs only when the cell differs from the
// last one recorded, so re-initialising the same cell does not count as a move.
void CGXGridCore::OnInitCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    NotifyGridListeners(gxListenCurrentCell);
    if (nRow != m_nLastMovedRow || nCol != m_nLastMovedCol) {
        m_nLastMovedRow = nRow;
        m_nLastMovedCol = nCol;
        OnMovedCurrentCell(nRow, nCol);
    }
}
void CGXGridCore::OnMovedCurrentCell(ROWCOL, ROWCOL) { }
// Reports whether the scroll actually moved the top row or left column; a request at the grid's
// edge gives FALSE.
BOOL CGXGridCore::OnScrollRequest(int nDirection, ROWCOL nCount)
{
    const ROWCOL nOldTop = m_nTopRow, nOldLeft = m_nLeftCol;
    ScrollWithHint(nDirection, nCount, GX_UPDATENOW, TRUE);
    return nOldTop != m_nTopRow || nOldLeft != m_nLeftCol;
}
BOOL CGXGridCore::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    if (CGXAbstractGridUserSelectRangeImp* pImp = UserSelectRangeImp())
        return pImp->OnLButtonClickedRowCol(this, nRow, nCol, nFlags, pt);
    return FALSE;
}
BOOL CGXGridCore::OnMButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
BOOL CGXGridCore::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
// A double click in a header row or column sorts; a double click in an interior cell returns
// FALSE.
BOOL CGXGridCore::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT, CPoint)
{
    if (nRow <= GetHeaderRowCount() || nCol <= GetHeaderColCount())
        return SortByHeaderClick(nRow, nCol);
    return FALSE;
}
BOOL CGXGridCore::OnMButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
BOOL CGXGridCore::OnRButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
BOOL CGXGridCore::OnMouseOverRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }
void CGXGridCore::OnClickedButtonRowCol(ROWCOL, ROWCOL) { }

// Panes, tabs and listeners.
void CGXGridCore::OnTabNameChanged(int nTab)
{
    // The sheet takes its tab's new name; the other views of the sheet rename their tabs.
    CGXTabWndInterface* pTabs = m_pLibState->m_pTabWndInterface;
    if (pTabs == nullptr || m_pGridParam == nullptr)
        return;
    m_pGridParam->m_strName = pTabs->TabNameAt(m_pWindow, nTab);
    if (HintsEnabled())
        UpdateHintImp()->SendTabNameHint(this);
}
// Current-cell and activation events go to listeners in the library state. An activation reaches
// both the activation listener and the current-cell listener. Structure events go to the grid's
// own listener, and other values are ignored.
void CGXGridCore::NotifyGridListeners(int nEvent)
{
    CGXGridLibraryState* pState = m_pLibState;
    switch (nEvent) {
    case gxListenCurrentCell:
        if (pState != nullptr && pState->m_pCurrentCellListener != nullptr)
            pState->m_pCurrentCellListener->OnCurrentCellChanged(this);
        break;
    case gxListenActivated:
        if (pState != nullptr && pState->m_pActivationListener != nullptr)
            pState->m_pActivationListener->OnGridActivated(this);
        if (pState != nullptr && pState->m_pCurrentCellListener != nullptr)
            pState->m_pCurrentCellListener->OnGridActivated(this);
        break;
    case gxListenStructure:
        if (m_pGridListener != nullptr)
            m_pGridListener->OnStructureChanged(this);
        break;
    default:
        break;
    }
}

// Passing the listener already held does nothing, so it is not released while still stored. Any
// other pointer, including null, replaces and releases the previous listener.
void CGXGridCore::AttachGridListener(CGXGridListener* pListener)
{
    if (pListener != m_pGridListener.get())
        m_pGridListener.reset(pListener);
}
