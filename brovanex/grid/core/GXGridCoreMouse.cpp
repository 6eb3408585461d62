// CGXGridCore: the mouse buttons over the grid. A press over a cell captures the mouse until
// the release (or a cancel); each step goes to the track callback of the button with the
// hit state, whose default hands it to the pressed cell's control. Selecting, resizing,
// drag-selecting and filling belong to feature objects consulted on the way.
#include "controls/GXControl.h"
#include "core/GXGridCore.h"
#include "core/GXGridCoreControls.h"
#include "core/GXGridParam.h"

namespace {
// The array is indexed by the button number used below: 0 is left, 1 is middle, 2 is right.
const UINT kButtonMasks[3] = {MK_LBUTTON, MK_MBUTTON, MK_RBUTTON};
} // namespace

// Pulls a point into the grid rect, keeping it at least SM_CYFRAME inside the right and bottom
// edges. With a grid rect from 0 to 500 and a frame of 4, x 600 becomes 496 and x -10 becomes 0.
CPoint CGXGridCore::ClampToGrid(CPoint point)
{
    const CRect rect = GetGridRect();
    const int nAllowance = ::GetSystemMetrics(SM_CYFRAME);
    point.x = std::max<LONG>(rect.left, std::min<LONG>(point.x, rect.right - nAllowance));
    point.y = std::max<LONG>(rect.top, std::min<LONG>(point.y, rect.bottom - nAllowance));
    return point;
}

BOOL CGXGridCore::TrackButton(int nButton, ROWCOL nRow, ROWCOL nCol, ROWCOL nDragRow,
                              ROWCOL nDragCol, CPoint point, UINT nFlags, WORD nHitState)
{
    // Any button number other than 0 or 1 goes to the right-button callback.
    switch (nButton) {
    case 0:
        return OnLButtonTrackRowCol(nRow, nCol, nDragRow, nDragCol, point, nFlags, nHitState);
    case 1:
        return OnMButtonTrackRowCol(nRow, nCol, nDragRow, nDragCol, point, nFlags, nHitState);
    default:
        return OnRButtonTrackRowCol(nRow, nCol, nDragRow, nDragCol, point, nFlags, nHitState);
    }
}

BOOL CGXGridCore::PressButton(int nButton, UINT nFlags, CPoint point)
{
    if (!m_bInitialized || m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return FALSE;
    // m_bClicked is set for any press that gets past the window checks, even one that ends in a
    // cancel.
    m_bClicked = TRUE;
    UINT nOthers = 0;
    for (int i = 0; i < 3; ++i)
        if (i != nButton)
            nOthers |= kButtonMasks[i];
    // A press while the grid holds the capture, while another button is down, or while a press is
    // still being tracked cancels the mouse mode instead of starting a new press.
    if (::GetCapture() == m_pWindow->GetSafeHwnd() || (nFlags & nOthers) != 0 ||
        m_wMouseDown != 0) {
        // A second button while one is held ends the mouse mode.
        m_pWindow->SendMessage(WM_CANCELMODE);
        HandleCancelMode();
        return FALSE;
    }
    // Pending paint is done first, so the hit test works on what is on screen.
    m_pWindow->UpdateWindow();
    ROWCOL nRow = 0, nCol = 0;
    int nHit = HitTestPoint(point, &nRow, &nCol);
    // A left press on a cell's frame goes to TakeFramePress with the top-left cell of its covered
    // block. When TakeFramePress declines, the press counts as a press on the cell.
    if (nButton == 0 && nHit == gxHitFrame) {
        CGXRange covered(nRow, nCol, nRow, nCol);
        GetCoveredBlock(nRow, nCol, covered);
        if (TakeFramePress(point, nFlags, nHit, covered.top, covered.left))
            return TRUE;
        nHit = gxHitCell;
    }
    if (nButton == 0 && nHit == gxHitFillHandle) {
        // A press on the fill handle reaches the fill object only when filling is enabled. If a
        // tracked press results, the grid takes the capture.
        if (m_pGridParam != nullptr && m_pGridParam->m_bEnableFill && ExcelLikeFillImp() != nullptr)
            ExcelLikeFillImp()->FillPress(this, point, nFlags, nHit, nRow, nCol);
        if (m_wMouseDown != 0 && ::GetCapture() != m_pWindow->GetSafeHwnd())
            m_pWindow->SetCapture();
        return TRUE;
    }
    if (nButton == 0 &&
        (nHit == gxHitColEdge || nHit == gxHitRowEdge || nHit == gxHitHiddenColEdge ||
         nHit == gxHitHiddenRowEdge)) {
        // Presses on edges belong to the resize object, and they are taken even when there is no
        // such object.
        if (CGXAbstractGridUserResizeCellsImp* pImp = UserResizeCellsImp())
            pImp->ResizePress(this, point, nFlags, nHit, nRow, nCol);
        return TRUE;
    }
    if (nHit != gxHitCell && nHit != gxHitHeader)
        return FALSE;
    // A left press on any cell or header other than the corner at row 0, column 0 is first offered
    // to the drag-select object, which may take it whole.
    if (nButton == 0 && (nRow != 0 || nCol != 0))
        if (CGXAbstractGridUserDragSelectRangeImp* pImp = UserDragSelectRangeImp())
            if (pImp->DragPress(this, point, nFlags, nHit, nRow, nCol))
                return TRUE;
    m_nMouseButton = nButton;
    // In m_wMouseDown, 0x01 marks a tracked press, 0x80 that Ctrl was held, and 0x100 (set below)
    // that the pressed cell was already current.
    m_wMouseDown = (WORD)(1 | ((nFlags & MK_CONTROL) ? 0x80 : 0));
    CGXRange covered;
    if (GetCoveredBlock(nRow, nCol, covered) != nullptr) {
        CGXControl* pControl = GetControl(nRow, nCol);
        // For a covered cell, the control decides whether the press goes to the top-left cell of
        // the block.
        if (pControl != nullptr && pControl->ClickSelectsCoveredOrigin()) {
            nRow = covered.top;
            nCol = covered.left;
        }
    }
    // The pressed cell also starts as the last cell seen, so the first move compares against it.
    m_nPressRow = m_nLastRow = nRow;
    m_nPressCol = m_nLastCol = nCol;
    if (IsCurrentCell(nRow, nCol))
        m_wMouseDown |= 0x100;
    if (nButton == 0)
        BeginSelect(point, nFlags, nHit, nRow, nCol);
    // The first track call gets 0x04 for the press step and 0x40 for the pointer being over the
    // pressed cell. A FALSE result ends the mouse mode, but the press still counts as handled.
    if (!TrackButton(nButton, nRow, nCol, nRow, nCol, point, nFlags, (WORD)(m_wMouseDown | 0x44))) {
        m_pWindow->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    // The capture is taken only when a press is still tracked after the callbacks. Auto-scroll on
    // drag covers rows (1) only for a press in the scrolling rows, and columns (2) likewise; a
    // press in the frozen part or a header does not start it on that axis.
    if (m_wMouseDown != 0 && ::GetCapture() != m_pWindow->GetSafeHwnd()) {
        if (nButton == 0 && m_bAutoScrollOnDrag) {
            m_nAutoScrollAxes = (nRow != 0 && nRow > GetFrozenRowCount() ? 1 : 0) |
                (nCol != 0 && nCol > GetFrozenColCount() ? 2 : 0);
            if (m_nAutoScrollAxes != 0)
                StartAutoScroll(FALSE, 0, 1);
        }
        m_pWindow->SetCapture();
    }
    return TRUE;
}

// Finds the cell a move or release is over. It returns 0x40 when that is the pressed cell, 0x20
// when it is not but the last cell seen was, and 0 otherwise.
WORD CGXGridCore::HitStateAt(CPoint point, ROWCOL& nRow, ROWCOL& nCol, BOOL bMoving)
{
    HitTestPoint(point, &nRow, &nCol);
    // This is the first cell past the headers, but no further than the last row or column. With 1
    // header row and 50 rows, nFirstRow is 2.
    const ROWCOL nFirstRow = std::min(GetHeaderRowCount() + 1, GetRowCount());
    const ROWCOL nFirstCol = std::min(GetHeaderColCount() + 1, GetColCount());
    // A move keeps its cell past the headers, wherever the press was (a drag started on a
    // column header too); a release past the headers only when the press was.
    if (bMoving || m_nPressRow > GetHeaderRowCount())
        nRow = std::max(nRow, nFirstRow);
    if (bMoving || m_nPressCol > GetHeaderColCount())
        nCol = std::max(nCol, nFirstCol);
    // The cell is then held within the grid's counts and moved to the top-left cell of its covered
    // block, the same cell a press there records.
    nRow = std::min(nRow, GetRowCount());
    nCol = std::min(nCol, GetColCount());
    CGXRange covered;
    if (GetCoveredBlock(nRow, nCol, covered) != nullptr) {
        nRow = covered.top;
        nCol = covered.left;
    }
    const BOOL bOver = nRow == m_nPressRow && nCol == m_nPressCol;
    // MoveMouse updates m_nLastRow and m_nLastCol only after its track call, so 0x20 marks the
    // first step off the pressed cell.
    const BOOL bWasOver = m_nLastRow == m_nPressRow && m_nLastCol == m_nPressCol;
    return (WORD)(bOver ? 0x40 : bWasOver ? 0x20 : 0);
}

BOOL CGXGridCore::ReleaseButton(int nButton, UINT nFlags, CPoint point)
{
    if (m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return FALSE;
    // A release with neither the capture nor a tracked press does not belong to the grid.
    if (::GetCapture() != m_pWindow->GetSafeHwnd() && m_wMouseDown == 0)
        return FALSE;
    // The point is pulled into the grid first, so a release outside it still maps to an edge cell.
    point = ClampToGrid(point);
    if (nButton == 0)
        if (CGXAbstractGridUserDragSelectRangeImp* pImp = UserDragSelectRangeImp())
            if (pImp->DragRelease(this, point, nFlags))
                return TRUE;
    // A release without a press tracked for this button may end a resize. Any capture is dropped,
    // and the release is taken.
    if (m_wMouseDown == 0 || m_nMouseButton != nButton) {
        if (nButton == 0)
            if (CGXAbstractGridUserResizeCellsImp* pImp = UserResizeCellsImp())
                pImp->ResizeRelease(this, point, nFlags);
        if (::GetCapture() == m_pWindow->GetSafeHwnd())
            ::ReleaseCapture();
        return TRUE;
    }
    StopAutoScroll();
    const WORD wDown = m_wMouseDown;
    m_wMouseDown = 0; // before the capture goes: its loss is no cancel
    if (::GetCapture() == m_pWindow->GetSafeHwnd())
        ::ReleaseCapture();
    // The fill object sees the release before the selection is ended.
    if (nButton == 0) {
        if (m_pGridParam != nullptr && m_pGridParam->m_bEnableFill && ExcelLikeFillImp() != nullptr)
            ExcelLikeFillImp()->FillRelease(this, point, nFlags);
        EndSelect(point, nFlags);
    }
    ROWCOL nRow = 0, nCol = 0;
    // The release track call gets the pressed cell as nRow and nCol and the release cell as the
    // drag cell. It also gets 0x10 for the release step and the hover bits from HitStateAt.
    const WORD wOver = HitStateAt(point, nRow, nCol, FALSE);
    TrackButton(nButton, m_nPressRow, m_nPressCol, nRow, nCol, point, nFlags,
                (WORD)(wDown | 0x10 | wOver));
    return TRUE;
}

BOOL CGXGridCore::HandleMouseMove(UINT nFlags, CPoint point)
{
    try {
        // MoveMouse does the work; a framework exception ends the mouse mode.
        return MoveMouse(nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}

BOOL CGXGridCore::MoveMouse(UINT nFlags, CPoint point)
{
    if (!m_bInitialized || m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL bCaptured = ::GetCapture() == m_pWindow->GetSafeHwnd();
    // The listener hears about moves only while the grid has no capture.
    if (!bCaptured && m_pGridListener != nullptr)
        m_pGridListener->OnGridMouseMove(this, nFlags, point);
    // The raw point serves hovering and cursor choice; the clamped point serves drags.
    const CPoint ptRaw = point;
    point = ClampToGrid(point);
    if (CGXAbstractGridUserDragSelectRangeImp* pImp = UserDragSelectRangeImp())
        if (pImp->DragMove(this, point, nFlags))
            return TRUE;
    // During a tracked press, each move goes to the track callback with 0x08, the move step.
    if (m_wMouseDown != 0 && bCaptured) {
        ROWCOL nRow = 0, nCol = 0;
        const WORD wOver = HitStateAt(point, nRow, nCol, TRUE);
        TrackButton(m_nMouseButton, m_nPressRow, m_nPressCol, nRow, nCol, point, nFlags,
                    (WORD)(m_wMouseDown | 0x08 | wOver));
        // When the fill object takes the move, the selection is not extended and the last cell
        // seen stays the same.
        BOOL bFilled = FALSE;
        if (m_pGridParam != nullptr && m_pGridParam->m_bEnableFill && ExcelLikeFillImp() != nullptr)
            bFilled = ExcelLikeFillImp()->FillMove(this, point, nFlags, nRow, nCol);
        if (!bFilled && (nRow != m_nLastRow || nCol != m_nLastCol)) {
            // Only the left button extends the selection, and only when the cell changed.
            if (m_nMouseButton == 0)
                ExtendSelect(point, nFlags, nRow, nCol);
            m_nLastRow = nRow;
            m_nLastCol = nCol;
        }
        return TRUE;
    }
    // A press tracked without the capture swallows the move.
    if (m_wMouseDown != 0)
        return TRUE;
    // With no press held, the resize object may claim the hover. Outside the grid, or while a
    // message is showing, only the cursor is chosen.
    if (CGXAbstractGridUserResizeCellsImp* pImp = UserResizeCellsImp())
        if (pImp->ResizeHover(this, ptRaw, nFlags))
            return TRUE;
    if (!GetGridRect().PtInRect(ptRaw) || m_bShowingMessage) {
        ChooseCursorAt(ptRaw);
        return TRUE;
    }
    ROWCOL nRow = 0, nCol = 0;
    if (HitTestPoint(ptRaw, &nRow, &nCol) == gxHitNothing) {
        ChooseCursorAt(ptRaw);
        return TRUE;
    }
    CGXRange covered;
    if (GetCoveredBlock(nRow, nCol, covered) != nullptr) {
        nRow = covered.top;
        nCol = covered.left;
    }
    // The cell's control may handle the hover itself. Without a styles map, or when the control
    // declines, the grid chooses the cursor.
    CGXControl* pControl = GetStylesMap() != nullptr ? GetControl(nRow, nCol) : nullptr;
    if (pControl == nullptr || !pControl->MouseOverCell(nRow, nCol, nFlags, ptRaw))
        ChooseCursorAt(ptRaw);
    return TRUE;
}

// A framework exception inside a mouse member ends the mouse mode: the capture and the button
// held go (WM_CANCELMODE), so that the next press is taken as a press of its own.
BOOL CGXGridCore::EndMouseModeAfter(CException* e)
{
    // Delete frees the exception object, and TRUE marks the message as handled.
    e->Delete();
    if (m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr)
        m_pWindow->SendMessage(WM_CANCELMODE);
    return TRUE;
}

BOOL CGXGridCore::HandleLButtonDown(UINT nFlags, CPoint point)
{
    try {
        return PressButton(0, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}
BOOL CGXGridCore::HandleMButtonDown(UINT nFlags, CPoint point)
{
    try {
        return PressButton(1, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}
BOOL CGXGridCore::HandleRButtonDown(UINT nFlags, CPoint point)
{
    try {
        return PressButton(2, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}
BOOL CGXGridCore::HandleLButtonUp(UINT nFlags, CPoint point)
{
    try {
        return ReleaseButton(0, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}
BOOL CGXGridCore::HandleMButtonUp(UINT nFlags, CPoint point)
{
    try {
        return ReleaseButton(1, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}
BOOL CGXGridCore::HandleRButtonUp(UINT nFlags, CPoint point)
{
    try {
        return ReleaseButton(2, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}

BOOL CGXGridCore::DoubleClickButton(int nButton, UINT nFlags, CPoint point)
{
    if (!m_bInitialized)
        return FALSE;
    ROWCOL nRow = 0, nCol = 0;
    const int nHit = HitTestPoint(point, &nRow, &nCol);
    // A left double click on an edge-like hit (anything but a cell, header, frame, fill handle or
    // nothing) goes to the resize object.
    if (nButton == 0 && nHit != gxHitCell && nHit != gxHitHeader && nHit != gxHitNothing &&
        nHit != gxHitFrame && nHit != gxHitFillHandle) {
        if (CGXAbstractGridUserResizeCellsImp* pImp = UserResizeCellsImp())
            return pImp->ResizeDblClk(this, point, nFlags, nHit, nRow, nCol);
        return FALSE;
    }
    if (nHit != gxHitCell && nHit != gxHitHeader)
        return FALSE;
    CGXRange covered;
    if (GetCoveredBlock(nRow, nCol, covered) != nullptr) {
        nRow = covered.top;
        nCol = covered.left;
    }
    // The cell is made current unless this is a left double click on the current cell whose
    // control is already active.
    if (nButton != 0 || !IsCurrentCell(nRow, nCol) || !IsActiveCurrentCell())
        MakeCellCurrent(nRow, nCol, GX_UPDATENOW | GX_SCROLLINVIEW);
    BOOL bHandled = FALSE;
    CGXControl* pControl = IsCurrentCell(nRow, nCol) ? GetCurrentCellControl() : nullptr;
    // An active control takes the double click; else the grid's callback.
    if (pControl != nullptr && pControl->IsActive()) {
        switch (nButton) {
        case 0:
            bHandled = pControl->LButtonDblClk(nFlags, point);
            break;
        case 1:
            bHandled = pControl->MButtonDblClk(nFlags, point);
            break;
        default:
            bHandled = pControl->RButtonDblClk(nFlags, point);
            break;
        }
    } else {
        switch (nButton) {
        case 0:
            bHandled = OnLButtonDblClkRowCol(nRow, nCol, nFlags, point);
            break;
        case 1:
            bHandled = OnMButtonDblClkRowCol(nRow, nCol, nFlags, point);
            break;
        default:
            bHandled = OnRButtonDblClkRowCol(nRow, nCol, nFlags, point);
            break;
        }
    }
    // An unhandled double click is taken as a plain press.
    if (!bHandled)
        return PressButton(nButton, nFlags, point);
    return TRUE;
}

BOOL CGXGridCore::HandleLButtonDblClk(UINT nFlags, CPoint point)
{
    try {
        return DoubleClickButton(0, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}
BOOL CGXGridCore::HandleMButtonDblClk(UINT nFlags, CPoint point)
{
    try {
        return DoubleClickButton(1, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}
BOOL CGXGridCore::HandleRButtonDblClk(UINT nFlags, CPoint point)
{
    try {
        return DoubleClickButton(2, nFlags, point);
    } catch (CException* e) {
        return EndMouseModeAfter(e);
    }
}

void CGXGridCore::HandleCancelMode()
{
    // A resize in progress is cancelled first. Otherwise a tracked press ends, and failing that
    // any drag select is cancelled.
    if (IsUserResizing()) {
        CancelUserResize();
    } else if (m_wMouseDown != 0) {
        // The press ends here: the selection it was building goes, and (where the grid may
        // be selected in) so does the cell it made current.
        m_wMouseDown = 0;
        SetSelection(nullptr);
        if (m_pGridParam != nullptr && m_pGridParam->m_wAllowSelection != 0)
            MakeCellCurrent((ROWCOL)-1, (ROWCOL)-1, GX_UPDATENOW | GX_SCROLLINVIEW);
    } else {
        CancelDragSelect();
    }
    // Then, in every case, auto-scroll stops, the override cursor goes, the capture is released
    // and the current cell's control is told of the cancel.
    StopAutoScroll();
    if (m_nOverrideCursorId != 0)
        SetOverrideCursor(0);
    if (m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr &&
        ::GetCapture() == m_pWindow->GetSafeHwnd())
        ::ReleaseCapture();
    if (m_bCurrentCellValid && m_pCurrentCellControl != nullptr)
        m_pCurrentCellControl->OnCancelMode();
}

void CGXGridCore::StopAutoScroll()
{
    // Only a running auto-scroll is stopped. The axes are cleared, and timer 992 is killed when
    // the window is live.
    if (!m_bAutoScroll)
        return;
    m_bAutoScroll = FALSE;
    m_nAutoScrollAxes = 0;
    if (m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr)
        m_pWindow->KillTimer(992);
}

// Auto-scrolling steps are the auto-scroll plug-in's, which sees the grid window's timer
// first; a derived grid may use timers of its own here.
void CGXGridCore::HandleTimer(UINT_PTR) { }

// The cell mouse dispatch: the track callbacks' defaults.
BOOL CGXGridCore::TrackCellMouse(int nButton, ROWCOL nRow, ROWCOL nCol, ROWCOL nDragRow,
                                 ROWCOL nDragCol, CPoint point, UINT nFlags, WORD nHitState)
{
    (void)nDragRow;
    (void)nDragCol;
    // Every step works on the top-left cell of a covered block.
    CGXRange covered;
    if (GetCoveredBlock(nRow, nCol, covered) != nullptr) {
        nRow = covered.top;
        nCol = covered.left;
    }
    // m_nMouseHitState holds this step's state while the controls and callbacks run, then gets its
    // old value back, so a nested track call leaves the outer value in place.
    const UINT nOldHitState = m_nMouseHitState;
    m_nMouseHitState = nHitState;
    if (nHitState & 0x04) {
        // A press may make a cell current for any button but the left, without a grid parameter
        // object, when selection is allowed, or when the cell is past the headers.
        const BOOL bMayClick = m_pGridParam == nullptr || nButton != 0 ||
            (m_pGridParam->m_wAllowSelection != 0 || nRow > GetHeaderRowCount() ||
             nCol > GetHeaderColCount());
        // Making the cell current also needs a styles map and a cell past the headers in one
        // direction, or on row 0 or column 0; it is done with GX_NOSELECTION.
        if (bMayClick && GetStylesMap() != nullptr &&
            (nRow > GetHeaderRowCount() || nCol > GetHeaderColCount() || nRow == 0 || nCol == 0))
            MakeCellCurrent(nRow, nCol, GX_UPDATENOW | GX_NOSELECTION);
        // The press reaches the control only if the cell is current now, so a refused
        // MakeCellCurrent leaves the control out.
        if (CGXControl* pControl = IsCurrentCell(nRow, nCol) ? GetCurrentCellControl() : nullptr) {
            switch (nButton) {
            case 0:
                pControl->LButtonDown(nFlags, point, nHitState);
                break;
            case 1:
                pControl->MButtonDown(nFlags, point, nHitState);
                break;
            default:
                pControl->RButtonDown(nFlags, point, nHitState);
                break;
            }
        }
    }
    if (nHitState & 0x10) {
        // The release goes to the control that had the press: the pressed cell's, which
        // the press made current.
        CGXControl* pControl = IsCurrentCell(nRow, nCol) ? GetCurrentCellControl() : nullptr;
        if (pControl != nullptr) {
            switch (nButton) {
            case 0:
                pControl->LButtonUp(nFlags, point, nHitState);
                break;
            case 1:
                pControl->MButtonUp(nFlags, point, nHitState);
                break;
            default:
                pControl->RButtonUp(nFlags, point, nHitState);
                break;
            }
        } else if (nHitState & 0x40) {
            switch (nButton) {
            case 0:
                OnLButtonClickedRowCol(nRow, nCol, nFlags, point);
                break;
            case 1:
                OnMButtonClickedRowCol(nRow, nCol, nFlags, point);
                break;
            default:
                OnRButtonClickedRowCol(nRow, nCol, nFlags, point);
                break;
            }
        }
        // After the release, the pressed cell is repainted if it lies within the counts.
        if (nRow <= GetRowCount() && nCol <= GetColCount())
            InvalidateCellRange(CGXRange(nRow, nCol, nRow, nCol), GX_INVALIDATE, FALSE);
    }
    // Moves reach the control only while the pressed cell is current.
    if (nHitState & 0x08)
        if (CGXControl* pControl = IsCurrentCell(nRow, nCol) ? GetCurrentCellControl() : nullptr)
            pControl->MouseMove(nFlags, point, nHitState);
    m_nMouseHitState = nOldHitState;
    return TRUE;
}

// The three track callbacks differ only in the button number they pass to TrackCellMouse, so a
// derived grid can override one of them to change that button alone.
BOOL CGXGridCore::OnLButtonTrackRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nDragRow, ROWCOL nDragCol,
                                       CPoint point, UINT nFlags, WORD nHitState)
{
    return TrackCellMouse(0, nRow, nCol, nDragRow, nDragCol, point, nFlags, nHitState);
}
BOOL CGXGridCore::OnMButtonTrackRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nDragRow, ROWCOL nDragCol,
                                       CPoint point, UINT nFlags, WORD nHitState)
{
    return TrackCellMouse(1, nRow, nCol, nDragRow, nDragCol, point, nFlags, nHitState);
}
BOOL CGXGridCore::OnRButtonTrackRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nDragRow, ROWCOL nDragCol,
                                       CPoint point, UINT nFlags, WORD nHitState)
{
    return TrackCellMouse(2, nRow, nCol, nDragRow, nDragCol, point, nFlags, nHitState);
}
