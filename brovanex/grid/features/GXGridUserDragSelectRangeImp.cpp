// CGXGridUserDragSelectRangeImp: dragging selected rows and columns by their headers.
#include "features/GXGridUserDragSelectRangeImp.h"
#include "core/GXDragLineWnd.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXProperties.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridMoveRowsColsImp.h"
#include "features/GXGridUserSelectRangeImp.h"
#include <algorithm>

// Installs this feature in its slot and also turns on user range selection and row/column moves:
// StartDrag looks up the selection feature, and Drop asks the grid to move rows or columns.
void GXImplementUserDragSelectRange(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotUserDragSelectRange, CGXGridUserDragSelectRangeImp>(pGrid);
    GXImplementUserSelectRange(pGrid);
    GXImplementMoveRowsCols(pGrid);
}

namespace {
// Cursors while a drop is allowed and while it is not (the standard arrow when the resource
// chain holds neither).
const UINT kDropCursor = 20194;
// Both ids go to SetOverrideCursor; passing 0 there, as Drop and CancelDragSelect do, clears the
// override again.
const UINT kNoDropCursor = 20208;

// Values of m_nMode: StartDrag sets rows or columns, and Drop and CancelDragSelect put it back to
// gxDragNone.
enum : int { gxDragNone = 0, gxDragCols = 1, gxDragRows = 2 };
} // namespace

// A click in the row header (column within the header columns, row below the header rows) matches
// the first selected whole-row range holding nRow, and a column-header click matches the same way.
// Example: rows 3 to 5 selected, click at row 4, column 0 gives range rows 3-5. A corner cell is
// in neither header, so it gives FALSE.
BOOL CGXGridUserDragSelectRangeImp::FindDragRange(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                  CGXRange& range)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    const CGXRangeList& sel = pParam->m_selRects;
    const BOOL bRows = nCol <= pGrid->GetHeaderColCount() && nRow > pGrid->GetHeaderRowCount();
    const BOOL bCols = nRow <= pGrid->GetHeaderRowCount() && nCol > pGrid->GetHeaderColCount();
    for (POSITION pos = sel.GetHeadPosition(); pos != nullptr;) {
        const CGXRange* pRange = sel.GetNextRange(pos);
        if ((bRows && pRange->IsRows() && nRow >= pRange->top && nRow <= pRange->bottom) ||
            (bCols && pRange->IsCols() && nCol >= pRange->left && nCol <= pRange->right)) {
            range = *pRange;
            return TRUE;
        }
    }
    return FALSE;
}

// Any whole-table range in the selection blocks dragging. Otherwise the header that was hit must
// allow moves and hold part of a selected block.
BOOL CGXGridUserDragSelectRangeImp::HitTestDragRange(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    const CGXRangeList& sel = pParam->m_selRects;
    for (POSITION pos = sel.GetHeadPosition(); pos != nullptr;)
        if (sel.GetNextRange(pos)->IsTable())
            return FALSE;
    const BOOL bRowHeader = nCol <= pGrid->GetHeaderColCount() && nRow > pGrid->GetHeaderRowCount();
    const BOOL bColHeader = nRow <= pGrid->GetHeaderRowCount() && nCol > pGrid->GetHeaderColCount();
    CGXRange range;
    if (bRowHeader)
        return pParam->RowMovesAllowed() && FindDragRange(pGrid, nRow, nCol, range);
    if (bColHeader)
        return pParam->ColMovesAllowed() && FindDragRange(pGrid, nRow, nCol, range);
    return FALSE;
}

// Goes through the grid's HitTestDragRange, so the grid decides whether the press starts a drag.
BOOL CGXGridUserDragSelectRangeImp::DragPress(CGXGridCore* pGrid, CPoint, UINT, int, ROWCOL nRow,
                                              ROWCOL nCol)
{
    CWnd* pWnd = pGrid->GetGridWnd();
    if (m_bDragging || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr ||
        !pGrid->HitTestDragRange(nRow, nCol))
        return FALSE;
    // m_bDragging is set before StartDrag and, when StartDrag fails, is reset together with the
    // mode and mouse mode, so no half-started drag remains.
    const BOOL bRows = nCol <= pGrid->GetHeaderColCount();
    m_bDragging = TRUE;
    if (!StartDrag(pGrid, bRows ? nRow : 0, bRows ? 0 : nCol)) {
        // Ctrl or Shift is down, or a derived grid refuses: the click selects instead.
        m_bDragging = FALSE;
        m_nMode = gxDragNone;
        pWnd->SendMessage(WM_CANCELMODE);
        return FALSE;
    }
    if (::GetCapture() != pWnd->GetSafeHwnd()) {
        // Held beyond the cells, the grid scrolls the way the block moves, unless the grabbed
        // row (column) is frozen and so cannot scroll.
        if (pGrid->AutoScrollPlugin() != nullptr && pGrid->m_bAutoScrollOnDrag) {
            // Axis 1 scrolls rows and 2 scrolls columns; 0 means none. Example: with 2 frozen
            // rows, grabbing row 2 gives 0, so no auto-scroll is started.
            pGrid->m_nAutoScrollAxes = bRows ? (nRow > pGrid->GetFrozenRowCount() ? 1 : 0)
                                             : (nCol > pGrid->GetFrozenColCount() ? 2 : 0);
            if (pGrid->m_nAutoScrollAxes != 0)
                pGrid->StartAutoScroll(FALSE, 0, 1);
        }
        pWnd->SetCapture();
    }
    return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::StartDrag(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    CGXRange range;
    if (!FindDragRange(pGrid, nRow, nCol, range))
        return FALSE;
    const BOOL bRows = range.IsRows();
    // The mode is set before the CanDrag check, so a refusal leaves it set; DragPress then clears
    // it.
    m_nMode = bRows ? gxDragRows : gxDragCols;
    if (!(bRows ? pGrid->CanDragRows() : pGrid->CanDragCols()))
        return FALSE;
    m_nFirst = bRows ? range.top : range.left;
    m_nLast = bRows ? range.bottom : range.right;
    // The marker target starts at the block's own first line, which Drop treats as no move.
    m_nTarget = m_nFirst;
    // The dragged range becomes the one that keys and Shift+clicks extend.
    if (auto* pSelect = dynamic_cast<CGXGridUserSelectRangeImp*>(pGrid->UserSelectRangeImp())) {
        const CGXRangeList& sel = pGrid->GetParam()->m_selRects;
        // GetNextRange only advances pos in the loop step, and GetRangeAt reads the range at the
        // current pos, so pos still points at the matching range when it is handed on.
        for (POSITION pos = sel.GetHeadPosition(); pos != nullptr; sel.GetNextRange(pos))
            if (*sel.GetRangeAt(pos) == range) {
                pSelect->SetLastRange(pGrid, pos);
                break;
            }
    }
    pGrid->SetOverrideCursor(kDropCursor);
    return TRUE;
}

// Translates a point into the line the block would be dropped before. A point past the last row
// (column) gives count + 1, meaning after the end; e.g. 10 rows gives 11. Headers map to 1.
ROWCOL CGXGridUserDragSelectRangeImp::TargetAt(CGXGridCore* pGrid, CPoint point) const
{
    const BOOL bRows = m_nMode == gxDragRows;
    const ROWCOL nIndex = bRows ? pGrid->ClientRowAtY(point) : pGrid->ClientColAtX(point);
    if (nIndex == GX_INVALID)
        return (bRows ? pGrid->GetRowCount() : pGrid->GetColCount()) + 1;
    const ROWCOL n = bRows ? pGrid->ClientIndexToRow(nIndex) : pGrid->ClientIndexToCol(nIndex);
    return std::max<ROWCOL>(n, 1);
}

BOOL CGXGridUserDragSelectRangeImp::DragMove(CGXGridCore* pGrid, CPoint point, UINT)
{
    if (!m_bDragging)
        return FALSE;
    // The range is rebuilt from m_nFirst and m_nLast on each move and drawn through the grid's
    // DrawDragFeedback, which here ends in MoveMarker.
    const CGXRange range = m_nMode == gxDragRows ? CGXRange().SetRows(m_nFirst, m_nLast)
                                                 : CGXRange().SetCols(m_nFirst, m_nLast);
    pGrid->DrawDragFeedback(nullptr, range, TargetAt(pGrid, point));
    return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::DrawDragFeedback(CGXGridCore* pGrid, CDC*, const CGXRange&,
                                                     ROWCOL nDest)
{
    return MoveMarker(pGrid, nDest);
}

BOOL CGXGridUserDragSelectRangeImp::MoveMarker(CGXGridCore* pGrid, ROWCOL nTarget)
{
    // Returns at once while the target is unchanged and a marker exists, so moves within one row
    // (column) repaint nothing.
    nTarget = std::max<ROWCOL>(nTarget, 1);
    if (nTarget == m_nTarget && m_pMarker != nullptr)
        return TRUE;
    const BOOL bRows = m_nMode == gxDragRows;
    if (m_pMarker != nullptr && m_pMarker->GetSafeHwnd() != nullptr)
        m_pMarker->ShowWindow(SW_HIDE);
    m_nTarget = nTarget;
    // The target is recorded even where no drop is allowed; the marker stays hidden and the
    // no-drop cursor shows.
    if (!(bRows ? pGrid->CanDropRows() : pGrid->CanDropCols())) {
        pGrid->SetOverrideCursor(kNoDropCursor);
        return TRUE;
    }
    pGrid->SetOverrideCursor(kDropCursor);
    CWnd* pWnd = pGrid->GetGridWnd();
    // Paints what is pending in the grid before the marker window is placed over it.
    pWnd->UpdateWindow();
    if (m_pMarker == nullptr) {
        m_pMarker = new CGXDragLineWnd(pGrid);
        if (!m_pMarker->Create(pWnd)) {
            DestroyMarker();
            return TRUE;
        }
        CGXProperties* pProp = pGrid->GetProperties();
        // Colour 3 of the grid properties when that many colours exist, else black.
        const COLORREF cr =
            pProp != nullptr && pProp->GetColorCount() > 3 ? pProp->GetColor(3) : RGB(0, 0, 0);
        m_pMarker->m_pen = CGXPen().SetStyle(PS_SOLID).SetWidth(1).SetColor(cr);
    }
    // The line between the row (column) before the target and the target.
    CRect rect =
        bRows ? pGrid->GetRectBelowRow(nTarget - 1) : pGrid->GetRectRightOfCol(nTarget - 1);
    if (bRows)
        rect.SetRect(rect.left, rect.top - 1, rect.right, rect.top + 1);
    else
        rect.SetRect(rect.left - 1, rect.top, rect.left + 1, rect.bottom);
    m_pMarker->MoveWindow(&rect);
    m_pMarker->ShowWindow(SW_SHOWNA);
    m_pMarker->UpdateWindow();
    return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::DragRelease(CGXGridCore* pGrid, CPoint point, UINT)
{
    if (!m_bDragging)
        return FALSE;
    const ROWCOL nTarget = TargetAt(pGrid, point);
    CWnd* pWnd = pGrid->GetGridWnd();
    // Auto-scroll stops and the capture is released before Drop, so the move runs with the mouse
    // free.
    pGrid->StopAutoScroll();
    if (pWnd != nullptr && ::GetCapture() == pWnd->GetSafeHwnd())
        ::ReleaseCapture();
    Drop(pGrid, nTarget);
    m_bDragging = FALSE;
    return TRUE;
}

BOOL CGXGridUserDragSelectRangeImp::Drop(CGXGridCore* pGrid, ROWCOL nTarget)
{
    // All drag state is cleared first, so every return below leaves no drag, cursor or marker
    // behind.
    const int nMode = m_nMode;
    m_bDragging = FALSE;
    m_nMode = gxDragNone;
    pGrid->SetOverrideCursor(0);
    DestroyMarker();
    if (nTarget == 0 || nMode == gxDragNone)
        return FALSE;
    nTarget = std::max<ROWCOL>(nTarget, 1);
    const BOOL bRows = nMode == gxDragRows;
    if (!(bRows ? pGrid->CanDropRows() : pGrid->CanDropCols()))
        return FALSE;
    // Onto the block itself or just after it: the block stays where it is.
    if (nTarget >= m_nFirst && nTarget <= m_nLast + 1)
        return FALSE;
    // The destination names where the block's first row (column) ends up.
    const ROWCOL nDest = nTarget > m_nLast ? nTarget - (m_nLast - m_nFirst + 1) : nTarget;
    if (bRows)
        pGrid->MoveRows(m_nFirst, m_nLast, nDest, GX_UPDATENOW);
    else
        pGrid->MoveCols(m_nFirst, m_nLast, nDest, GX_UPDATENOW);
    return TRUE;
}

// Clears the cursor only when a mode was set, so an idle cancel leaves another feature's cursor
// alone.
void CGXGridUserDragSelectRangeImp::CancelDragSelect(CGXGridCore* pGrid)
{
    m_bDragging = FALSE;
    DestroyMarker();
    if (m_nMode != gxDragNone)
        pGrid->SetOverrideCursor(0);
    m_nMode = gxDragNone;
}

// Does nothing without a marker, so it can be called again; the window is destroyed only while it
// still exists, then the object is deleted.
void CGXGridUserDragSelectRangeImp::DestroyMarker()
{
    if (m_pMarker == nullptr)
        return;
    if (m_pMarker->GetSafeHwnd() != nullptr && ::IsWindow(m_pMarker->GetSafeHwnd()))
        m_pMarker->DestroyWindow();
    delete m_pMarker;
    m_pMarker = nullptr;
}
