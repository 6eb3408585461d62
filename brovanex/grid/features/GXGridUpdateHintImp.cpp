// CGXGridUpdateHintImp: building and sending hints, and replaying received ones.
#include "features/GXGridUpdateHintImp.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXTabWnd.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridUserSelectRangeImp.h"
#include "features/GXSplitterPane.h"
#include "fw/splitter.h"

// Builds grid change hints, broadcasts them to every view of the linked document, and replays
// hints that arrive from other views. Each Send method fills a CGXGridHint with an id, line
// numbers, a range, flags and a pointer, then passes it to Send, which hands it to NotifyAllViews.
// On the receiving side, HintUpdate checks the object and its view ID, and Replay switches on m_id
// to call the matching grid refresh method, passing FALSE as the final argument. Scroll and zoom
// hints carry a target pane or splitter in m_vptr, so only the matching grids act on them.
IMPLEMENT_DYNAMIC(CGXGridHint, CObject)

void GXImplementUpdateHint(CGXGridCore* pGrid)
{
    // Registers CGXGridUpdateHintImp in the grid's update-hint feature slot, so UpdateHintImp on
    // this grid can return it.
    GXInstallGridFeature<gxSlotUpdateHint, CGXGridUpdateHintImp>(pGrid);
}

CGXAbstractGridUpdateHintImp* GXHintSender(CGXGridCore* pGrid)
{
    // Returns a sender only for grids linked to a document. Callers receive nullptr otherwise and
    // send nothing.
    return pGrid->m_bDocumentLinked ? pGrid->UpdateHintImp() : nullptr;
}

namespace {
// Same lookup as GXSplitterPaneOf, without the pane row and column outputs. Zoom hints store this
// pointer on the sending side and compare it on the receiving side.
CSplitterWnd* SplitterOf(CGXGridCore* pGrid) { return GXSplitterPaneOf(pGrid); }
} // namespace

void CGXGridUpdateHintImp::Send(CGXGridCore* pGrid, CGXGridHint& hint)
{
    CWnd* pWnd = pGrid->GetGridWnd();
    // The grid's window is given as the sender only when it is a CView; any other window gives
    // nullptr.
    CView* pSender = pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))
        ? static_cast<CView*>(pWnd)
        : nullptr;
    // The hint is passed by address. Receivers that write into it, such as the
    // transfer-current-cell replay, change the object the sender reads after this call returns.
    pGrid->NotifyAllViews(pSender, 0, &hint);
}

CWnd* CGXGridUpdateHintImp::SplitterPartner(CGXGridCore* pGrid, BOOL bRows)
{
    int nRow = 0, nCol = 0;
    // nRow and nCol receive this grid's pane position inside the splitter, or stay 0 when there is
    // no splitter.
    CSplitterWnd* pSplitter = GXSplitterPaneOf(pGrid, &nRow, &nCol);
    if (pSplitter == nullptr)
        return nullptr;
    // For rows, the partner is the pane beside this one in the other column. For columns, it is
    // the pane in the other row. For example, pane (0,0) of a one-row, two-column splitter pairs
    // with (0,1), because 1 - 0 = 1. When the splitter has only one column or one row, there is no
    // partner and nullptr is returned.
    if (bRows)
        return pSplitter->GetColumnCount() > 1 ? pSplitter->GetPane(nRow, 1 - nCol) : nullptr;
    return pSplitter->GetRowCount() > 1 ? pSplitter->GetPane(1 - nRow, nCol) : nullptr;
}

// Sending.
#define GX_HINT(id) CGXGridHint hint(id, pGrid->m_nHintId)

BOOL CGXGridUpdateHintImp::SendLines(CGXGridCore* pGrid, int nId, BOOL bRows, ROWCOL n1, ROWCOL n2,
                                     ROWCOL n3, UINT nFlags, int lValue, void* vptr)
{
    // Declares a local named hint with the given id and this grid's m_nHintId. Every Send method
    // below fills this local.
    GX_HINT(nId);
    (bRows ? hint.m_nRow1 : hint.m_nCol1) = n1;
    (bRows ? hint.m_nRow2 : hint.m_nCol2) = n2;
    (bRows ? hint.m_nRow3 : hint.m_nCol3) = n3;
    // bRows chooses whether the three line numbers go into the row fields or the column fields.
    // The matching Replay case reads only that set. For example, a row insertion at 5 of 3 rows
    // gives m_nRow1 = 5 and m_lValue = 3, and the receiver replays RefreshRowInsertion(5, 3, ...).
    hint.m_lValue = lValue;
    hint.m_vptr = vptr;
    hint.m_flags = nFlags;
    Send(pGrid, hint);
    return TRUE;
}
BOOL CGXGridUpdateHintImp::SendRange(CGXGridCore* pGrid, int nId, const CGXRange* pRange,
                                     UINT nFlags, void* vptr)
{
    GX_HINT(nId);
    // The range is copied both into m_range and into the separate corner fields. Replay reads the
    // corners for the redraw, covered-cell, floated and merged cases, and m_range for the
    // selection and move-data cases. With a null range, both keep whatever the hint constructor
    // set.
    if (pRange != nullptr) {
        hint.m_range = *pRange;
        hint.m_nRow1 = pRange->top;
        hint.m_nCol1 = pRange->left;
        hint.m_nRow2 = pRange->bottom;
        hint.m_nCol2 = pRange->right;
    }
    hint.m_flags = nFlags;
    hint.m_vptr = vptr;
    Send(pGrid, hint);
    return TRUE;
}
BOOL CGXGridUpdateHintImp::SendFirstLine(CGXGridCore* pGrid, BOOL bRows, ROWCOL nLine, UINT nFlags)
{
    // The hint goes out only when a splitter partner exists; otherwise the method returns FALSE
    // without sending.
    CWnd* pTarget = SplitterPartner(pGrid, bRows);
    if (pTarget == nullptr)
        return FALSE;
    // The partner window travels in m_vptr. Replay scrolls a grid only if that pointer equals its
    // own window, so one pane follows and every other view ignores the hint.
    return SendLines(pGrid, bRows ? gxHintTopRow : gxHintLeftCol, bRows, nLine, 0, 0, nFlags, 0,
                     pTarget);
}

BOOL CGXGridUpdateHintImp::SendResetControlHint(CGXGridCore* pGrid, int nValue)
{
    GX_HINT(gxHintResetControl);
    hint.m_nValue = nValue;
    Send(pGrid, hint);
    return TRUE;
}
BOOL CGXGridUpdateHintImp::SendCurrentCellHint(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                               UINT nFlags)
{
    GX_HINT(gxHintCurrentCell);
    hint.m_nRow1 = nRow;
    hint.m_nCol1 = nCol;
    hint.m_flags = nFlags;
    Send(pGrid, hint);
    return TRUE;
}
BOOL CGXGridUpdateHintImp::SendStoreCurrentCellHint(CGXGridCore* pGrid, BOOL bSave, UINT nFlags)
{
    // Every other view stores or discards its own edit as the sender did; the sender hears
    // FALSE when one of them refuses.
    GX_HINT(gxHintTransferCurrentCell);
    // m_lValue starts at 1, and each receiving view ANDs its SyncCurrentCell result into it. With
    // three other views, one refusal leaves 0.
    hint.m_nValue = bSave;
    hint.m_lValue = 1;
    hint.m_flags = nFlags;
    Send(pGrid, hint);
    // The value is read back from the same hint object after the broadcast.
    return hint.m_lValue != 0;
}
BOOL CGXGridUpdateHintImp::SendRowCountHint(CGXGridCore* pGrid, ROWCOL nOldCount, UINT nFlags)
{
    // The old count goes into m_nRow1, or m_nCol1 for columns, which the row-count and
    // column-count replays read as their first argument.
    return SendLines(pGrid, gxHintRowCount, TRUE, nOldCount, 0, 0, nFlags);
}
BOOL CGXGridUpdateHintImp::SendColCountHint(CGXGridCore* pGrid, ROWCOL nOldCount, UINT nFlags)
{
    return SendLines(pGrid, gxHintColCount, FALSE, nOldCount, 0, 0, nFlags);
}
BOOL CGXGridUpdateHintImp::SendFrozenColsHint(CGXGridCore* pGrid, ROWCOL nOldFrozen,
                                              ROWCOL nOldHeader, UINT nFlags)
{
    // The old frozen count and old header count go into the first and second line fields, which
    // the frozen replays read in that order.
    return SendLines(pGrid, gxHintFrozenCols, FALSE, nOldFrozen, nOldHeader, 0, nFlags);
}
BOOL CGXGridUpdateHintImp::SendFrozenRowsHint(CGXGridCore* pGrid, ROWCOL nOldFrozen,
                                              ROWCOL nOldHeader, UINT nFlags)
{
    return SendLines(pGrid, gxHintFrozenRows, TRUE, nOldFrozen, nOldHeader, 0, nFlags);
}
BOOL CGXGridUpdateHintImp::SendTopRowHint(CGXGridCore* pGrid, ROWCOL nRow, UINT nFlags)
{
    return SendFirstLine(pGrid, TRUE, nRow, nFlags);
}
BOOL CGXGridUpdateHintImp::SendLeftColHint(CGXGridCore* pGrid, ROWCOL nCol, UINT nFlags)
{
    return SendFirstLine(pGrid, FALSE, nCol, nFlags);
}
BOOL CGXGridUpdateHintImp::SendInsertRowsHint(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nCount,
                                              UINT nFlags)
{
    // The count travels in m_lValue as an int and is cast back to ROWCOL on replay.
    return SendLines(pGrid, gxHintInsertRows, TRUE, nFirst, 0, 0, nFlags, (int)nCount);
}
BOOL CGXGridUpdateHintImp::SendInsertColsHint(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nCount,
                                              UINT nFlags)
{
    return SendLines(pGrid, gxHintInsertCols, FALSE, nFirst, 0, 0, nFlags, (int)nCount);
}
BOOL CGXGridUpdateHintImp::SendRedrawRangeHint(CGXGridCore* pGrid, const CGXRange& range,
                                               UINT nFlags)
{
    return SendRange(pGrid, gxHintRedrawRowCol, &range, nFlags);
}
BOOL CGXGridUpdateHintImp::SendRedrawAllHint(CGXGridCore* pGrid, UINT nFlags)
{
    return SendRange(pGrid, gxHintRedraw, nullptr, nFlags);
}
BOOL CGXGridUpdateHintImp::SendRefreshHint(CGXGridCore* pGrid, CString* pErrorText)
{
    return SendRange(pGrid, gxHintRefresh, nullptr, 0, pErrorText);
}
BOOL CGXGridUpdateHintImp::SendTabNameHint(CGXGridCore* pGrid)
{
    GX_HINT(gxHintTabName);
    Send(pGrid, hint);
    return TRUE;
}
int CGXGridUpdateHintImp::SendScrollHint(CGXGridCore* pGrid, int nDirection)
{
    // Panes beside each other scroll their rows together, panes above each other their
    // columns.
    if (nDirection == 1 || nDirection == 3)
        return SendTopRowHint(pGrid, pGrid->GetTopRow(), GX_UPDATENOW);
    if (nDirection == 2 || nDirection == 4)
        return SendLeftColHint(pGrid, pGrid->GetLeftCol(), GX_UPDATENOW);
    // Directions 1 and 3 sync the top row, and 2 and 4 sync the left column. Any other value
    // returns nDirection - 4 without sending.
    return nDirection - 4;
}
BOOL CGXGridUpdateHintImp::SendSelectRangeHint(CGXGridCore* pGrid, const CGXRange& range,
                                               const CGXRangeList* pOldList)
{
    // m_vptr is untyped, so constness is removed here. The receiver casts it back to a const
    // CGXRangeList and only reads it when repainting the difference.
    return SendRange(pGrid, gxHintSelectRange, &range, 0, const_cast<CGXRangeList*>(pOldList));
}
BOOL CGXGridUpdateHintImp::SendLockSelectionFrameHint(CGXGridCore* pGrid, BOOL bLock)
{
    // The lock flag travels in m_flags, and the receiver casts it back to BOOL for
    // LockSelectionFrame.
    return SendRange(pGrid, gxHintLockSelectionFrame, nullptr, (UINT)bLock);
}
BOOL CGXGridUpdateHintImp::SendSelectionHint(CGXGridCore* pGrid, POSITION pos, ROWCOL nOldTop,
                                             ROWCOL nOldLeft, ROWCOL nOldBottom, ROWCOL nOldRight)
{
    const CGXRange old(nOldTop, nOldLeft, nOldBottom, nOldRight);
    // The old corners travel as the range and the list position as the pointer. Receivers check
    // that position against their own selection list before repainting.
    return SendRange(pGrid, gxHintSelection, &old, 0, pos);
}
BOOL CGXGridUpdateHintImp::SendAllSelectionsHint(CGXGridCore* pGrid)
{
    return SendRange(pGrid, gxHintAllSelections, nullptr, 0);
}
BOOL CGXGridUpdateHintImp::SendRowHeightsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                              int* pOldSizes, UINT nFlags)
{
    // pOldSizes is passed through in m_vptr unchanged, so every receiver's refresh call gets the
    // same array.
    return SendLines(pGrid, gxHintRowHeights, TRUE, nFrom, nTo, 0, nFlags, 0, pOldSizes);
}
BOOL CGXGridUpdateHintImp::SendColWidthsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                             int* pOldSizes, UINT nFlags)
{
    return SendLines(pGrid, gxHintColWidths, FALSE, nFrom, nTo, 0, nFlags, 0, pOldSizes);
}
BOOL CGXGridUpdateHintImp::SendZoomHint(CGXGridCore* pGrid, int nZoom)
{
    GX_HINT(gxHintZoom);
    hint.m_nValue = nZoom;
    // Receivers compare this splitter pointer with their own. Grids outside any splitter both
    // carry nullptr, so they match each other.
    hint.m_vptr = SplitterOf(pGrid);
    Send(pGrid, hint);
    return TRUE;
}
BOOL CGXGridUpdateHintImp::SendZoomChangedHint(CGXGridCore* pGrid, int nOldZoom, UINT nFlags)
{
    GX_HINT(gxHintZoomChanged);
    hint.m_nValue = nOldZoom;
    hint.m_flags = nFlags;
    // Uses the same splitter tag as the zoom hint, so both ids share one filter in Replay.
    hint.m_vptr = SplitterOf(pGrid);
    Send(pGrid, hint);
    return TRUE;
}
BOOL CGXGridUpdateHintImp::SendStyleRangeHint(CGXGridCore* pGrid, const CGXRange& range,
                                              const CGXStyle* pStyle, GXModifyType mt, int nType,
                                              UINT nFlags)
{
    GX_HINT(gxHintStyleRange);
    hint.m_range = range;
    hint.m_pStyle = pStyle;
    hint.m_mt = mt;
    hint.m_nValue = nType;
    hint.m_flags = nFlags;
    Send(pGrid, hint);
    return TRUE;
}
BOOL CGXGridUpdateHintImp::SendStylesMapHint(CGXGridCore* pGrid, UINT nFlags)
{
    return SendRange(pGrid, gxHintStylesMap, nullptr, nFlags);
}
BOOL CGXGridUpdateHintImp::SendPropertiesHint(CGXGridCore* pGrid, UINT nFlags)
{
    return SendRange(pGrid, gxHintProperties, nullptr, nFlags);
}
BOOL CGXGridUpdateHintImp::SendBaseStyleHint(CGXGridCore* pGrid, WORD wStyleId, UINT nFlags)
{
    GX_HINT(gxHintBaseStyle);
    // The style id is widened into m_lValue, and replay takes back only its low 16 bits.
    hint.m_lValue = wStyleId;
    hint.m_flags = nFlags;
    Send(pGrid, hint);
    return TRUE;
}
BOOL CGXGridUpdateHintImp::SendCoveredCellsHint(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                ROWCOL nToRow, ROWCOL nToCol, UINT nFlags)
{
    // The four arguments travel as the range's corners. Replay rebuilds them into
    // RefreshCoveredCells in the same order.
    const CGXRange area(nRow, nCol, nToRow, nToCol);
    return SendRange(pGrid, gxHintCoveredCells, &area, nFlags);
}
BOOL CGXGridUpdateHintImp::SendRedrawFloatedHint(CGXGridCore* pGrid, const CGXRange& range,
                                                 UINT nFlags)
{
    return SendRange(pGrid, gxHintRedrawFloated, &range, nFlags);
}
BOOL CGXGridUpdateHintImp::SendRedrawMergedHint(CGXGridCore* pGrid, const CGXRange& range,
                                                UINT nFlags)
{
    return SendRange(pGrid, gxHintRedrawMerged, &range, nFlags);
}
BOOL CGXGridUpdateHintImp::SendMoveDataRowsHint(CGXGridCore* pGrid, const CGXRange& range,
                                                UINT nFlags)
{
    return SendRange(pGrid, gxHintMoveDataRows, &range, nFlags);
}
BOOL CGXGridUpdateHintImp::SendMoveDataColsHint(CGXGridCore* pGrid, const CGXRange& range,
                                                UINT nFlags)
{
    return SendRange(pGrid, gxHintMoveDataCols, &range, nFlags);
}
BOOL CGXGridUpdateHintImp::SendRemoveRowsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                              int* pOldSizes, UINT nFlags)
{
    return SendLines(pGrid, gxHintRemoveRows, TRUE, nFrom, nTo, 0, nFlags, 0, pOldSizes);
}
BOOL CGXGridUpdateHintImp::SendRemoveColsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                              int* pOldSizes, UINT nFlags)
{
    return SendLines(pGrid, gxHintRemoveCols, FALSE, nFrom, nTo, 0, nFlags, 0, pOldSizes);
}
BOOL CGXGridUpdateHintImp::SendMoveRowsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                            ROWCOL nDest, UINT nFlags)
{
    return SendLines(pGrid, gxHintMoveRows, TRUE, nFrom, nTo, nDest, nFlags);
}
BOOL CGXGridUpdateHintImp::SendMoveColsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                            ROWCOL nDest, UINT nFlags)
{
    return SendLines(pGrid, gxHintMoveCols, FALSE, nFrom, nTo, nDest, nFlags);
}

// Replaying.
int CGXGridUpdateHintImp::HintUpdate(CGXGridCore* pGrid, CGXGridHint* pHint)
{
    // The object is cast to CObject so that IsKindOf can reject a pointer that is not a
    // CGXGridHint before any field is read. A grid without a parameter object returns 0 here as
    // well.
    CObject* pObject = reinterpret_cast<CObject*>(pHint);
    if (pGrid->GetParam() == nullptr || pObject == nullptr ||
        !pObject->IsKindOf(RUNTIME_CLASS(CGXGridHint)))
        return 0;
    // A hint with view ID -1 goes to every grid. Any other ID is replayed only by the grid whose
    // m_nHintId equals it; other grids return that ID unchanged.
    if (pHint->m_nViewID != -1 && pHint->m_nViewID != pGrid->m_nHintId)
        return pHint->m_nViewID;
    return Replay(pGrid, *pHint);
}

int CGXGridUpdateHintImp::Replay(CGXGridCore* pGrid, CGXGridHint& h)
{
    // Stays nullptr when the grid's selection feature is not a CGXGridUserSelectRangeImp. The
    // selection cases then return FALSE without repainting.
    auto* pSelect = dynamic_cast<CGXGridUserSelectRangeImp*>(pGrid->UserSelectRangeImp());
    switch (h.m_id) {
    case gxHintRedraw:
        pGrid->RedrawAll(h.m_flags, FALSE);
        return TRUE;
    case gxHintRedrawRowCol:
        pGrid->InvalidateCellRange(CGXRange(h.m_nRow1, h.m_nCol1, h.m_nRow2, h.m_nCol2), h.m_flags,
                                   FALSE);
        return TRUE;
    case gxHintRowCount:
        // Every refresh call below passes FALSE as its last argument, the same value in each case.
        pGrid->RefreshRowCount(h.m_nRow1, h.m_flags, FALSE);
        return TRUE;
    case gxHintColCount:
        pGrid->RefreshColCount(h.m_nCol1, h.m_flags, FALSE);
        return TRUE;
    case gxHintRowHeights:
        pGrid->RefreshRowHeights(h.m_nRow1, h.m_nRow2, static_cast<int*>(h.m_vptr), h.m_flags,
                                 FALSE);
        return TRUE;
    case gxHintColWidths:
        pGrid->RefreshColWidths(h.m_nCol1, h.m_nCol2, static_cast<int*>(h.m_vptr), h.m_flags,
                                FALSE);
        return TRUE;
    case gxHintInsertCols:
        // The count comes back from m_lValue, where the insert senders placed it.
        pGrid->RefreshColInsertion(h.m_nCol1, (ROWCOL)h.m_lValue, h.m_flags, FALSE);
        return TRUE;
    case gxHintInsertRows:
        pGrid->RefreshRowInsertion(h.m_nRow1, (ROWCOL)h.m_lValue, h.m_flags, FALSE);
        return TRUE;
    case gxHintRemoveCols:
        pGrid->RefreshColRemoval(h.m_nCol1, h.m_nCol2, static_cast<int*>(h.m_vptr), h.m_flags,
                                 FALSE);
        return TRUE;
    case gxHintRemoveRows:
        pGrid->RefreshRowRemoval(h.m_nRow1, h.m_nRow2, static_cast<int*>(h.m_vptr), h.m_flags,
                                 FALSE);
        return TRUE;
    case gxHintMoveCols:
        pGrid->RefreshColMove(h.m_nCol1, h.m_nCol2, h.m_nCol3, h.m_flags, FALSE);
        return TRUE;
    case gxHintMoveRows:
        pGrid->RefreshRowMove(h.m_nRow1, h.m_nRow2, h.m_nRow3, h.m_flags, FALSE);
        return TRUE;
    case gxHintSelection: {
        // The selection list is the sender's too: the entry already has its new corners.
        POSITION pos = static_cast<POSITION>(h.m_vptr);
        // The entry must still be in this grid's list; a stale position returns FALSE without
        // repainting.
        if (pSelect == nullptr || !pSelect->HoldsPosition(pGrid, pos))
            return FALSE;
        pSelect->RepaintEntryChange(pGrid, pos, h.m_range, FALSE);
        return TRUE;
    }
    case gxHintAllSelections:
        if (pSelect == nullptr)
            return FALSE;
        // Repaints all selections of this grid, not only one entry.
        CGXGridUserSelectRangeImp::RepaintSelection(pGrid, FALSE);
        return TRUE;
    case gxHintFrozenRows:
        pGrid->RefreshFrozenRows(h.m_nRow1, h.m_nRow2, h.m_flags, FALSE);
        return TRUE;
    case gxHintFrozenCols:
        pGrid->RefreshFrozenCols(h.m_nCol1, h.m_nCol2, h.m_flags, FALSE);
        return TRUE;
    case gxHintStyleRange:
        pGrid->UpdateStyleRange(h.m_range, h.m_pStyle, (GXModifyType)h.m_mt, h.m_nValue, h.m_flags,
                                FALSE);
        return TRUE;
    case gxHintCoveredCells:
        pGrid->RefreshCoveredCells(h.m_nRow1, h.m_nCol1, h.m_nRow2, h.m_nCol2, h.m_flags, FALSE);
        return TRUE;
    case gxHintZoomChanged:
    case gxHintZoom:
        // Zoom follows within one splitter window only, unless cells float.
        if (pGrid->GetFloatMode() == 0 && h.m_vptr != SplitterOf(pGrid))
            return FALSE;
        // Both zoom ids pass the splitter check above. The plain zoom hint writes the zoom value,
        // while the changed hint refreshes using the old zoom carried in m_nValue.
        if (h.m_id == gxHintZoom)
            pGrid->WriteZoom(h.m_nValue, FALSE);
        else
            pGrid->RefreshZoom(h.m_nValue, h.m_flags, FALSE);
        return TRUE;
    case gxHintResetControl:
        pGrid->RefreshReadOnly(FALSE);
        return TRUE;
    case gxHintTabName: {
        // Without a tab window interface there is nothing to rename, so FALSE is returned.
        CGXTabWndInterface* pTabs = pGrid->m_pLibState->m_pTabWndInterface;
        if (pTabs == nullptr)
            return FALSE;
        CString strName = pGrid->GetParam()->m_strName;
        // The last argument is TRUE only when the grid's name is non-empty.
        pTabs->PaneTabName(pGrid->GetGridWnd(), strName, !strName.IsEmpty());
        return TRUE;
    }
    case gxHintSelectRange: {
        // The old list comes from the sender. It is compared with this grid's current m_selRects,
        // so only the cells that changed are repainted.
        const CGXRangeList* pOld = static_cast<const CGXRangeList*>(h.m_vptr);
        if (pSelect == nullptr || pOld == nullptr)
            return FALSE;
        CGXGridUserSelectRangeImp::RepaintDifference(pGrid, *pOld, pGrid->GetParam()->m_selRects,
                                                     FALSE);
        return TRUE;
    }
    case gxHintTransferCurrentCell: {
        const BOOL bResult = pGrid->SyncCurrentCell(h.m_nValue, h.m_flags, FALSE);
        // The hint is shared with the sender, so this AND is how a refusal reaches
        // SendStoreCurrentCellHint. Once a view writes 0, later views cannot set it back.
        h.m_lValue = h.m_lValue && bResult;
        return bResult;
    }
    case gxHintTopRow:
        // Only the partner pane named by the sender scrolls; every other view returns FALSE.
        if (h.m_vptr != pGrid->GetGridWnd())
            return FALSE;
        pGrid->SetFirstScrollRow(h.m_nRow1, h.m_flags, FALSE);
        return TRUE;
    case gxHintLeftCol:
        if (h.m_vptr != pGrid->GetGridWnd())
            return FALSE;
        pGrid->SetFirstScrollCol(h.m_nCol1, h.m_flags, FALSE);
        return TRUE;
    // The result of MakeCellCurrent is returned as the replay result. GX_NOHINT is added to the
    // flags it receives.
    case gxHintCurrentCell:
        // The sender keeps the focus and its own editing: this view only follows the cell.
        return pGrid->MakeCellCurrent(h.m_nRow1, h.m_nCol1,
                                      (h.m_flags & ~GX_ACTIVATE) | GX_NOHINT | GX_NOSETFOCUS);
    case gxHintRedrawFloated:
        pGrid->InvalidateFloatBlocks(CGXRange(h.m_nRow1, h.m_nCol1, h.m_nRow2, h.m_nCol2));
        return TRUE;
    case gxHintRedrawMerged:
        pGrid->InvalidateMergeBlocks(CGXRange(h.m_nRow1, h.m_nCol1, h.m_nRow2, h.m_nCol2));
        return TRUE;
    case gxHintLockSelectionFrame:
        // The lock flag was packed into m_flags by the sender.
        return pGrid->LockSelectionFrame((BOOL)h.m_flags, FALSE);
    case gxHintMoveDataRows:
        pGrid->UpdateMoveDataRows(h.m_range, h.m_flags, FALSE);
        return TRUE;
    case gxHintMoveDataCols:
        pGrid->UpdateMoveDataCols(h.m_range, h.m_flags, FALSE);
        return TRUE;
    case gxHintProperties:
        pGrid->UpdateProperties(h.m_flags, FALSE);
        return TRUE;
    case gxHintStylesMap:
        pGrid->UpdateStylesMap(h.m_flags, FALSE);
        return TRUE;
    case gxHintBaseStyle:
        // Only the low 16 bits are kept, matching the WORD the sender stored.
        pGrid->UpdateBaseStyle((WORD)(h.m_lValue & 0xFFFF), h.m_flags, FALSE);
        return TRUE;
    case gxHintRefresh:
        // The error-text pointer from the sender is handed to RefreshAll, and its result becomes
        // the replay result.
        return pGrid->RefreshAll(TRUE, static_cast<CString*>(h.m_vptr), FALSE);
    default:
        return h.m_id - 1;
    }
}
