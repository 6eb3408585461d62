// CGXGridUserResizeCellsImp: dragging row and column edges.
#include "features/GXGridUserResizeCellsImp.h"
#include "controls/GXControl.h"
#include "core/GXDragLineWnd.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLongOperation.h"
#include "core/GXProperties.h"
#include "features/GXFeatureSwitches.h"
#include "fw/dc.h"
#include <algorithm>
#include <cstdlib>

// Installs only this feature; no other feature is switched on with it.
void GXImplementUserResizeCells(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotUserResizeCells, CGXGridUserResizeCellsImp>(pGrid);
}

namespace {
// Tracking flags of the parameter object.
enum : WORD {
    // Bits of m_wColResizeFlags and m_wRowResizeFlags. ResizePress needs gxTrackDefault or
    // gxTrackSingle before any tracking starts.
    gxTrackDefault = 1, // a data row or column sets the default size
    gxTrackSingle = 2, // the dragged row or column
    // ApplyUserResize refuses edges of header rows (columns) when this bit is set.
    gxTrackNoHeaders = 8,
    gxTrackNoMark = 16,
    gxTrackNoDragLine = 32,
    gxTrackNoInvert = 64,
    // Header-only picture of the new size, while the stored size is put back after each step.
    gxTrackPreview = 128,
    // Writes the size on every move and turns off preview, drag line, inverted line and header
    // mark.
    gxTrackLive = 256
};

// Without a parameter object this gives 0, so ResizePress and ResizeDblClk decline.
WORD TrackFlags(CGXGridCore* pGrid, BOOL bCols)
{
    const CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return 0;
    return bCols ? pParam->m_wColResizeFlags : pParam->m_wRowResizeFlags;
}

ROWCOL Count(CGXGridCore* pGrid, BOOL bCols)
{
    return bCols ? pGrid->GetColCount() : pGrid->GetRowCount();
}

BOOL IsHidden(CGXGridCore* pGrid, BOOL bCols, ROWCOL n)
{
    return bCols ? pGrid->QueryColHidden(n) : pGrid->QueryRowHidden(n);
}

BOOL MayResize(CGXGridCore* pGrid, BOOL bCols, ROWCOL n)
{
    return bCols ? pGrid->MayResizeCol(n) : pGrid->MayResizeRow(n);
}

BOOL SetSize(CGXGridCore* pGrid, BOOL bCols, ROWCOL nFrom, ROWCOL nTo, int nSize, UINT nFlags)
{
    return bCols ? pGrid->SetColWidth(nFrom, nTo, nSize, nullptr, nFlags)
                 : pGrid->SetRowHeight(nFrom, nTo, nSize, nullptr, nFlags);
}

BOOL Hide(CGXGridCore* pGrid, BOOL bCols, ROWCOL nFrom, ROWCOL nTo, BOOL bHide, UINT nFlags)
{
    return bCols ? pGrid->HideCols(nFrom, nTo, bHide, nullptr, nFlags)
                 : pGrid->HideRows(nFrom, nTo, bHide, nullptr, nFlags);
}

// The runs of selected whole columns (rows), when the header cell of n is selected.
BOOL SelectedRuns(CGXGridCore* pGrid, BOOL bCols, ROWCOL n, CDWordArray& awFrom, CDWordArray& awTo)
{
    // The header cell of column n is (0, n) in the selection list, and of row n it is (n, 0).
    const CGXRangeList& sel = pGrid->GetParam()->m_selRects;
    if (!(bCols ? sel.IsCellInList(0, n) : sel.IsCellInList(n, 0)))
        return FALSE;
    if (bCols)
        sel.GetColArray(pGrid->GetColCount(), awFrom, awTo, TRUE);
    else
        sel.GetRowArray(pGrid->GetRowCount(), awFrom, awTo, TRUE);
    return TRUE;
}

// Only the head range of the selection is checked.
BOOL FirstRangeIsTable(CGXGridCore* pGrid)
{
    const CGXRangeList& sel = pGrid->GetParam()->m_selRects;
    return !sel.IsEmpty() && sel.GetRangeAt(sel.GetHeadPosition())->IsTable();
}
} // namespace

// Distance from the fixed edge of the cell to the point. Example: cell left at x = 100, mouse at
// 160 gives 60.
int CGXGridUserResizeCellsImp::SizeAt(CPoint point) const
{
    return Cols() ? point.x - m_rectFixed.left : point.y - m_rectFixed.top;
}

// Inversion is undone by inverting the same rectangle again. The starting line is never inverted,
// so a line shows only once the edge has moved.
void CGXGridUserResizeCellsImp::InvertLine(CGXGridCore* pGrid, const CRect& rect)
{
    if (!m_bInvertLine || rect == m_rectStart || rect.IsRectEmpty())
        return;
    CClientDC dc(pGrid->GetGridWnd());
    dc.InvertRect(&rect);
}

void CGXGridUserResizeCellsImp::DestroyDragLine()
{
    if (m_pDragLine == nullptr)
        return;
    if (m_pDragLine->GetSafeHwnd() != nullptr && ::IsWindow(m_pDragLine->GetSafeHwnd()))
        m_pDragLine->DestroyWindow();
    delete m_pDragLine;
    m_pDragLine = nullptr;
}

void CGXGridUserResizeCellsImp::StoreSize(CGXGridCore* pGrid, int nSize, BOOL bHidden)
{
    const ROWCOL n = Index();
    if (Cols()) {
        // Raw writes without undo or redraw. The visible-cell cache is reset after them because
        // hidden flags and sizes change which lines show.
        pGrid->WriteColHidden(n, bHidden);
        pGrid->WriteColWidth(n, nSize);
    } else {
        pGrid->WriteRowHidden(n, bHidden);
        pGrid->WriteRowHeight(n, nSize);
    }
    pGrid->ResetVisibleCache();
}

// Writes -1, then puts back the map entry saved in ApplyUserResize when one existed.
void CGXGridUserResizeCellsImp::RestoreStart(CGXGridCore* pGrid)
{
    CGXMapDWordToLong& map =
        Cols() ? pGrid->GetParam()->m_colWidths : pGrid->GetParam()->m_rowHeights;
    StoreSize(pGrid, -1, m_bStartHidden);
    if (m_bHadEntry)
        map.SetAt(Index(), m_nStartEntry);
}

// Invalidates from the header cells of the line to the grid's far edge, because every later line
// shifts when this size changes. When the header rectangle is empty, the tracked cell's rectangle
// is used.
void CGXGridUserResizeCellsImp::InvalidateHeadersToEdge(CGXGridCore* pGrid)
{
    CWnd* pWnd = pGrid->GetGridWnd();
    const CRect rectGrid = pGrid->GetGridRect();
    CRect rect = Cols() ? pGrid->GetRangeWindowRect(0, m_nCol, pGrid->GetHeaderRowCount(), m_nCol)
                        : pGrid->GetRangeWindowRect(m_nRow, 0, m_nRow, pGrid->GetHeaderColCount());
    if (rect.IsRectEmpty())
        rect = m_rectCell;
    if (Cols())
        rect.right = rectGrid.right;
    else
        rect.bottom = rectGrid.bottom;
    pWnd->InvalidateRect(&rect, TRUE);
}

BOOL CGXGridUserResizeCellsImp::ResizePress(CGXGridCore* pGrid, CPoint, UINT, int nHitState,
                                            ROWCOL nRow, ROWCOL nCol)
{
    int nMode = 0;
    // Column edges give mode 2 and row edges mode 1. TRUE is returned even when tracking does not
    // start, so the press counts as handled; the mouse is captured only when it does start.
    if ((nHitState == gxHitColEdge || nHitState == gxHitHiddenColEdge) &&
        (TrackFlags(pGrid, TRUE) & (gxTrackDefault | gxTrackSingle)))
        nMode = 2;
    else if ((nHitState == gxHitRowEdge || nHitState == gxHitHiddenRowEdge) &&
             (TrackFlags(pGrid, FALSE) & (gxTrackDefault | gxTrackSingle)))
        nMode = 1;
    else
        return FALSE;
    CWnd* pWnd = pGrid->GetGridWnd();
    if (pGrid->ApplyUserResize(nRow, nCol, nMode) && pWnd != nullptr &&
        ::GetCapture() != pWnd->GetSafeHwnd())
        pWnd->SetCapture();
    return TRUE;
}

BOOL CGXGridUserResizeCellsImp::ResizeHover(CGXGridCore* pGrid, CPoint point, UINT)
{
    if (!m_bTracking)
        return FALSE;
    // Routed through the grid's DrawResizeLine with the size measured from the fixed edge.
    pGrid->DrawResizeLine(m_nRow, m_nCol, m_nMode, SizeAt(point));
    return TRUE;
}

BOOL CGXGridUserResizeCellsImp::ResizeRelease(CGXGridCore* pGrid, CPoint point, UINT)
{
    if (!m_bTracking)
        return FALSE;
    // The grid's FinishUserResize runs before the capture is released.
    pGrid->FinishUserResize(m_nRow, m_nCol, m_nMode, SizeAt(point));
    CWnd* pWnd = pGrid->GetGridWnd();
    if (pWnd != nullptr && ::GetCapture() == pWnd->GetSafeHwnd())
        ::ReleaseCapture();
    return TRUE;
}

BOOL CGXGridUserResizeCellsImp::ApplyUserResize(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                int nMode)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CWnd* pWnd = pGrid->GetGridWnd();
    // Refuses while a resize is already being tracked and for modes other than 1 and 2.
    if (m_bTracking || pParam == nullptr || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr ||
        (nMode != 1 && nMode != 2))
        return FALSE;
    const BOOL bCols = nMode == 2;
    const WORD wFlags = TrackFlags(pGrid, bCols);
    const ROWCOL n = bCols ? nCol : nRow;
    const ROWCOL nHeaders = bCols ? pGrid->GetHeaderColCount() : pGrid->GetHeaderRowCount();
    if ((n <= nHeaders && (wFlags & gxTrackNoHeaders)) || !MayResize(pGrid, bCols, n) ||
        !(bCols ? pGrid->MayStartColResize(n) : pGrid->MayStartRowResize(n)))
        return FALSE;
    m_nMode = nMode;
    m_nRow = bCols ? 0 : nRow;
    m_nCol = bCols ? nCol : 0;
    m_rectCell = pGrid->GetRangeWindowRect(m_nRow, m_nCol, m_nRow, m_nCol);
    // With m_bLineFlag set, the cell rectangle is shifted one pixel up and left.
    if (pParam->m_bLineFlag)
        m_rectCell.OffsetRect(-1, -1);

    CGXProperties* pProp = pGrid->GetProperties();
    const BOOL bLines =
        pProp != nullptr && (bCols ? pProp->GetDisplayVertLines() : pProp->GetDisplayHorzLines());
    // Live sizing excludes every other kind of feedback; preview, drag line, inversion and mark
    // only apply without it.
    m_bLiveSize = (wFlags & gxTrackLive) != 0;
    m_bLivePreview = (wFlags & gxTrackPreview) && !m_bLiveSize;
    m_bDragLine = bLines && !(wFlags & gxTrackNoDragLine) && !m_bLiveSize;
    m_bInvertLine = !(wFlags & gxTrackNoInvert) && !m_bLiveSize;
    m_bMarkHeader = !(wFlags & gxTrackNoMark) && !m_bLiveSize;
    // The start size, hidden state and map entry are saved so RestoreStart and CancelUserResize
    // can put them back.
    m_nStartSize = bCols ? pGrid->GetColPixelWidth(n) : pGrid->GetRowPixelHeight(n);
    m_bStartHidden = IsHidden(pGrid, bCols, n);
    CGXMapDWordToLong& map = bCols ? pParam->m_colWidths : pParam->m_rowHeights;
    m_bHadEntry = map.Lookup(n, m_nStartEntry);

    // The lines run across the grid, below the headers while they show the preview.
    const CRect rectGrid = pGrid->GetGridRect();
    // m_rectFixed is a 1-pixel line on the cell's left (top) edge and m_rectStart one on its right
    // (bottom) edge. They run to the last visible row (column) or, when that rectangle is empty,
    // to the grid's edge. With preview they start below the header rows.
    if (bCols) {
        const ROWCOL nLast = std::min(pGrid->GetLastVisibleRow(), pGrid->GetRowCount());
        int nTop = rectGrid.top;
        if (m_bLivePreview)
            nTop += pGrid->SumRowHeights(0, pGrid->GetHeaderRowCount());
        const CRect rectLast = pGrid->GetRangeWindowRect(0, nCol, nLast, nCol);
        const int nBottom = rectLast.IsRectEmpty() ? rectGrid.bottom : rectLast.bottom;
        m_rectFixed.SetRect(m_rectCell.left, nTop, m_rectCell.left + 1, nBottom);
        m_rectStart.SetRect(m_rectCell.right, nTop, m_rectCell.right + 1, nBottom);
    } else {
        const ROWCOL nLast = std::min(pGrid->GetLastVisibleCol(), pGrid->GetColCount());
        int nLeft = rectGrid.left;
        if (m_bLivePreview)
            nLeft += pGrid->SumColWidths(0, pGrid->GetHeaderColCount());
        const CRect rectLast = pGrid->GetRangeWindowRect(nRow, 0, nRow, nLast);
        const int nRight = rectLast.IsRectEmpty() ? rectGrid.right : rectLast.right;
        m_rectFixed.SetRect(nLeft, m_rectCell.top, nRight, m_rectCell.top + 1);
        m_rectStart.SetRect(nLeft, m_rectCell.bottom, nRight, m_rectCell.bottom + 1);
    }
    if (m_bDragLine) {
        // The line window is created once and reused. If Create fails it is deleted, and tracking
        // goes on without it.
        if (m_pDragLine == nullptr) {
            m_pDragLine = new CGXDragLineWnd(pGrid);
            if (!m_pDragLine->Create(pWnd))
                DestroyDragLine();
        }
        if (m_pDragLine != nullptr) {
            m_pDragLine->MoveWindow(&m_rectStart);
            m_pDragLine->ShowWindow(SW_SHOWNA);
            m_pDragLine->UpdateWindow();
        }
    }
    // m_bMoved stays FALSE until DrawResizeLine runs, so a click without a move changes no size.
    m_bMoved = FALSE;
    m_rectCurrent = m_rectStart;
    m_bTracking = TRUE;
    pGrid->SetUserResizing(TRUE);
    if (m_bMarkHeader)
        pWnd->InvalidateRect(&m_rectCell, TRUE);
    return TRUE;
}

void CGXGridUserResizeCellsImp::DrawResizeLine(CGXGridCore* pGrid, ROWCOL, ROWCOL, int, int nSize)
{
    if (!m_bTracking)
        return;
    m_bMoved = TRUE;
    const CGXGridParam* pParam = pGrid->GetParam();
    // The size is first raised to the minimum track width (height), then the grid's MayMove hook
    // can veto the step.
    nSize = std::max<int>(nSize, Cols() ? pParam->m_nMinTrackWidth : pParam->m_nMinTrackHeight);
    if (!(Cols() ? pGrid->MayMoveColResize(m_nCol, nSize) : pGrid->MayMoveRowResize(m_nRow, nSize)))
        return;
    const CRect rectGrid = pGrid->GetGridRect();
    CRect rect = m_rectStart;
    if (Cols()) {
        // Never closer than 7 units to the grid's right edge, never left of the cell.
        const int x = m_rectFixed.left + nSize;
        rect.left = std::min<int>(rectGrid.right - 7, std::max<int>(x, m_rectCell.left));
        rect.right = std::min<int>(rectGrid.right - 6, std::max<int>(m_rectCell.left + 1, x + 1));
    } else {
        const int y = m_rectFixed.top + nSize;
        rect.top = std::min<int>(rectGrid.bottom - 7, std::max<int>(y, m_rectCell.top));
        rect.bottom = std::min<int>(rectGrid.bottom - 6, std::max<int>(m_rectCell.top + 1, y + 1));
    }
    // An unchanged line needs no redraw.
    if (rect == m_rectCurrent)
        return;
    // The old line is inverted back before the new one is inverted, so only one line shows.
    InvertLine(pGrid, m_rectCurrent);
    m_rectCurrent = rect;
    InvertLine(pGrid, m_rectCurrent);

    // The delta comes from the clamped line, not from nSize, so the size applied follows what is
    // drawn.
    const int nDelta =
        Cols() ? m_rectCurrent.left - m_rectStart.left : m_rectCurrent.top - m_rectStart.top;
    if (m_bLiveSize) {
        const int nOldMode = pGrid->SetPaintMode(1);
        // The live size never goes below 0; it is written without undo and refreshed at once.
        const int nNew = std::max(0, m_nStartSize + nDelta);
        StoreSize(pGrid, nNew, FALSE);
        const ROWCOL n = Index();
        if (Cols())
            pGrid->RefreshColWidths(n, n, nullptr, GX_UPDATENOW, FALSE);
        else
            pGrid->RefreshRowHeights(n, n, nullptr, GX_UPDATENOW, FALSE);
        pGrid->SetPaintMode(nOldMode);
    } else if (m_bLivePreview) {
        // Only the picture of the headers changes: the size is put back at once.
        const int nOldMode = pGrid->SetPaintMode(1);
        StoreSize(pGrid, std::max(0, m_nStartSize + nDelta), FALSE);
        InvalidateHeadersToEdge(pGrid);
        pGrid->GetGridWnd()->UpdateWindow();
        RestoreStart(pGrid);
        pGrid->SetPaintMode(nOldMode);
    }
}

void CGXGridUserResizeCellsImp::ApplySize(CGXGridCore* pGrid, int nSize, UINT nFlags)
{
    // Chooses, in order: the default size (a non-zero line with gxTrackDefault), every selected
    // run when the line's header is selected, hiding when the size is below 1, else the one line.
    const BOOL bCols = Cols();
    const ROWCOL n = Index();
    const WORD wFlags = TrackFlags(pGrid, bCols);
    CDWordArray awFrom, awTo;
    if (n != 0 && (wFlags & gxTrackDefault)) {
        if (bCols)
            pGrid->SetDefaultColWidth(nSize, nFlags);
        else
            pGrid->SetDefaultRowHeight(nSize, nFlags);
    } else if (SelectedRuns(pGrid, bCols, n, awFrom, awTo)) {
        // Every selected column (row) takes the size.
        if (FirstRangeIsTable(pGrid)) {
            if (bCols)
                pGrid->SetDefaultColWidth(nSize, nFlags);
            else
                pGrid->SetDefaultRowHeight(nSize, nFlags);
            return;
        }
        CGXLongOperation longOp;
        // Runs are handled from last to first. A run starting at 0 is clipped to 1 so headers are
        // skipped, and runs left empty are passed over.
        for (INT_PTR i = awFrom.GetSize() - 1; i >= 0; --i) {
            const ROWCOL nFrom = std::max<ROWCOL>(awFrom[i], 1), nTo = awTo[i];
            if (nTo < nFrom)
                continue;
            if (nSize < 1)
                Hide(pGrid, bCols, nFrom, nTo, TRUE, nFlags);
            else
                SetSize(pGrid, bCols, nFrom, nTo, nSize, nFlags);
        }
    } else if (nSize < 1) {
        Hide(pGrid, bCols, n, n, TRUE, nFlags);
    } else {
        if (IsHidden(pGrid, bCols, n)) {
            // Shown first, from width 0, so that undo hides it again.
            if (bCols && pGrid->GetParam()->m_wWordFlag) {
                pGrid->WriteColWidth(n, 0);
                Hide(pGrid, bCols, n, n, FALSE, nFlags);
            } else {
                StoreSize(pGrid, 0, FALSE);
            }
        }
        SetSize(pGrid, bCols, n, n, nSize, nFlags);
    }
}

void CGXGridUserResizeCellsImp::FinishUserResize(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                 int nMode, int nSize)
{
    if (!m_bTracking)
        return;
    // A final DrawResizeLine puts the line at the release point before it is measured.
    if (m_bMoved)
        pGrid->DrawResizeLine(nRow, nCol, nMode, nSize);
    DestroyDragLine();
    m_bTracking = FALSE;
    pGrid->SetUserResizing(FALSE);
    InvertLine(pGrid, m_rectCurrent);
    UINT nFlags = GX_UPDATENOW;
    if (m_bLiveSize) {
        // The live size is put back to the start first, so ApplySize changes it from the start
        // size, and only invalidates since the new size is already painted.
        RestoreStart(pGrid);
        nFlags = GX_INVALIDATE;
    } else if (m_bLivePreview) {
        InvalidateHeadersToEdge(pGrid);
    }
    const int nDelta =
        Cols() ? m_rectCurrent.left - m_rectStart.left : m_rectCurrent.top - m_rectStart.top;
    CWnd* pWnd = pGrid->GetGridWnd();
    const ROWCOL n = Index();
    const CGXGridParam* pParam = pGrid->GetParam();
    nSize = std::max<int>(nSize, Cols() ? pParam->m_nMinTrackWidth : pParam->m_nMinTrackHeight);
    const BOOL bMayEnd =
        Cols() ? pGrid->MayEndColResize(m_nCol, nSize) : pGrid->MayEndRowResize(m_nRow, nSize);
    // The size is applied only when the grid allows the end, the edge moved, and by more than 1
    // pixel. Example: start size 80, line moved from 180 to 200 gives 100.
    if (bMayEnd && m_bMoved && std::abs(nDelta) > 1) {
        ApplySize(pGrid, m_nStartSize + nDelta, nFlags);
    } else {
        pWnd->InvalidateRect(&m_rectCell, TRUE);
        pGrid->InvalidateCellRange(Cols() ? CGXRange().SetCols(n) : CGXRange().SetRows(n));
    }
    pWnd->UpdateWindow();
    // The resized line is brought into view and the scroll bars follow the new sizes.
    if (Cols())
        pGrid->BringCellIntoView(pGrid->GetTopRow(), n, GX_UPDATENOW);
    else
        pGrid->BringCellIntoView(n, pGrid->GetLeftCol(), GX_UPDATENOW);
    pGrid->RefreshScrollBars();
    // The current cell's control is refreshed only while the grid has focus and the cell is
    // active.
    if (::GetFocus() == pWnd->GetSafeHwnd() && pGrid->IsActiveCurrentCell())
        if (CGXControl* pControl = pGrid->GetCurrentCellControl())
            pControl->Refresh();
}

void CGXGridUserResizeCellsImp::CancelUserResize(CGXGridCore* pGrid)
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE;
    pGrid->SetUserResizing(FALSE);
    DestroyDragLine();
    InvertLine(pGrid, m_rectCurrent);
    CWnd* pWnd = pGrid->GetGridWnd();
    const ROWCOL n = Index();
    // Live sizing puts back the start size and redraws the line. Preview only repaints the
    // headers, and otherwise only the mark on the cell is cleared.
    if (m_bLiveSize) {
        RestoreStart(pGrid);
        if (Cols())
            pGrid->RefreshColWidths(n, n, nullptr, GX_UPDATENOW, FALSE);
        else
            pGrid->RefreshRowHeights(n, n, nullptr, GX_UPDATENOW, FALSE);
    } else if (m_bLivePreview) {
        InvalidateHeadersToEdge(pGrid);
    } else if (m_bMarkHeader) {
        pWnd->InvalidateRect(&m_rectCell, TRUE);
    }
}

BOOL CGXGridUserResizeCellsImp::ResizeDblClk(CGXGridCore* pGrid, CPoint, UINT, int nHitState,
                                             ROWCOL nRow, ROWCOL nCol)
{
    BOOL bCols;
    if (nHitState == gxHitColEdge || nHitState == gxHitHiddenColEdge)
        bCols = TRUE;
    else if (nHitState == gxHitRowEdge || nHitState == gxHitHiddenRowEdge)
        bCols = FALSE;
    else
        return FALSE;
    const ROWCOL n = bCols ? nCol : nRow;
    const WORD wFlags = TrackFlags(pGrid, bCols);
    // Only single-line tracking applies: a non-zero line with gxTrackDefault is refused, as is an
    // edge that may not be resized.
    if (!(wFlags & (gxTrackDefault | gxTrackSingle)) || (n != 0 && (wFlags & gxTrackDefault)) ||
        !MayResize(pGrid, bCols, n) || pGrid->GetParam() == nullptr)
        return FALSE;
    const ROWCOL nCount = Count(pGrid, bCols);
    // Example: columns 4 to 6 hidden, double click on the edge of column 3 gives nFrom 3 and nTo
    // 6, and those columns are shown.
    if (IsHidden(pGrid, bCols, n) ||
        (n < nCount && IsHidden(pGrid, bCols, n + 1) &&
         (bCols || MayResize(pGrid, FALSE, n + 1)))) {
        // The hidden run around the edge shows again.
        ROWCOL nFrom = n, nTo = n;
        while (nFrom > 1 && IsHidden(pGrid, bCols, nFrom - 1) && MayResize(pGrid, bCols, nFrom - 1))
            --nFrom;
        while (nTo < nCount && IsHidden(pGrid, bCols, nTo + 1))
            ++nTo;
        Hide(pGrid, bCols, nFrom, nTo, FALSE, GX_UPDATENOW);
        return TRUE;
    }
    CDWordArray awFrom, awTo;
    if (n == 0 || !SelectedRuns(pGrid, bCols, n, awFrom, awTo)) {
        SetSize(pGrid, bCols, n, n, -1, GX_UPDATENOW);
        return TRUE;
    }
    // A whole-table first range leaves the sizes as they are.
    if (FirstRangeIsTable(pGrid))
        return TRUE;
    CGXLongOperation longOp;
    for (INT_PTR i = awFrom.GetSize() - 1; i >= 0; --i) {
        const ROWCOL nFrom = std::max<ROWCOL>(awFrom[i], 1), nTo = awTo[i];
        if (nTo < nFrom)
            continue;
        // Each selected run is shown again when its first line is hidden, else given size -1, from
        // the last run to the first.
        if (IsHidden(pGrid, bCols, nFrom))
            Hide(pGrid, bCols, nFrom, nTo, FALSE, GX_UPDATENOW);
        else
            SetSize(pGrid, bCols, nFrom, nTo, -1, GX_UPDATENOW);
    }
    return TRUE;
}
