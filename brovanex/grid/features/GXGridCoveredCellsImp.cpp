/*
 * Stores, looks up and repaints covered ranges, each one a block of cells named by its top-left
 * cell. The ranges live in the parameter object's m_coveredCells list. The covered-cell pool maps
 * each cell to the list position of its range, so every write changes both, and an allocation
 * failure rebuilds the pool from the list. SetCoveredCells writes through WriteCoveredCells,
 * reworks merged and floating blocks around the area, repaints through RefreshCoveredCells and
 * records the undo command. Before rows or columns are removed, PrepareRemoval drops or cuts the
 * ranges the removal reaches.
 */
#include "features/GXGridCoveredCellsImp.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXStyle.h"
#include "core/GXUpdateLock.h"
#include "features/GXCoveredCellPool.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridUpdateHintImp.h"
#include <algorithm>
#include <new>
#include <vector>

namespace {
// Row and column numbers from here on are refused: nothing can be covered up to them.
const ROWCOL kCoverLimit = 0x7FFFFFFF;
} // namespace

CGXCoveredCellPool* CGXGridCoveredCellsImp::PoolOf(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return nullptr;
    // The pool is created when needed. A pool of another type gives null.
    pParam->CreateCoveredCellPool();
    return dynamic_cast<CGXCoveredCellPool*>(pParam->m_pCoveredCellPool);
}

CGXRange* CGXGridCoveredCellsImp::GetCoveredBlock(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                  CGXRange& range)
{
    if (nRow >= kCoverLimit || nCol >= kCoverLimit)
        return nullptr;
    CGXCoveredCellPool* pPool = PoolOf(pGrid);
    if (pPool == nullptr)
        return nullptr;
    POSITION pos = pPool->Lookup(nRow, nCol);
    if (pos == nullptr)
        return nullptr;
    // The caller gets a copy of the range, and the list entry stays where it is.
    range = *pGrid->GetParam()->m_coveredCells.GetRangeAt(pos);
    return &range;
}

void CGXGridCoveredCellsImp::GrowRangeByCovered(CGXGridCore* pGrid, CGXRange& range)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || pParam->m_coveredCells.IsEmpty() || !range.IsCells())
        return;
    CGXRange covered;
    // The bounds read range.bottom and range.right on every test, so cells that a found range adds
    // below or to the right are scanned as well.
    for (ROWCOL nRow = range.top; nRow <= range.bottom && nRow < kCoverLimit; ++nRow) {
        for (ROWCOL nCol = range.left; nCol <= range.right && nCol < kCoverLimit; ++nCol) {
            if (GetCoveredBlock(pGrid, nRow, nCol, covered) == nullptr)
                continue;
            range.top = std::min(range.top, covered.top);
            range.left = std::min(range.left, covered.left);
            range.bottom = std::max(range.bottom, covered.bottom);
            range.right = std::max(range.right, covered.right);
            // Example: range (2,2)-(2,6) meeting covered (1,3)-(3,4) grows to (1,2)-(3,6), and the
            // scan goes on at column 5.
            nCol = covered.right; // go on right of the covering range
        }
    }
}

BOOL CGXGridCoveredCellsImp::WriteCoveredCells(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                               ROWCOL nToRow, ROWCOL nToCol, BOOL bSet)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CGXCoveredCellPool* pPool = PoolOf(pGrid);
    if (pParam == nullptr || pPool == nullptr)
        return FALSE;
    // An inverted target, or one reaching kCoverLimit, is refused before anything changes.
    if (nToRow >= kCoverLimit || nToCol >= kCoverLimit || nToRow < nRow || nToCol < nCol)
        return FALSE;
    if (pParam->m_bStoreGuard &&
        (pGrid->IsGridReadOnly() || pGrid->GetStandardStyle().GetReadOnly()))
        return FALSE;
    CGXRangeList& list = pParam->m_coveredCells;
    try {
        if (bSet) {
            const CGXRange wanted(nRow, nCol, nToRow, nToCol);
            CGXRange grown(wanted);
            // The target must come back unchanged after growing, so it may only contain whole
            // ranges. Example: with (2,2)-(4,4) stored, (2,2)-(3,3) grows back to (2,2)-(4,4) and
            // is refused, while (2,2)-(5,5) passes. A range can therefore grow here but never
            // shrink.
            GrowRangeByCovered(pGrid, grown);
            if (!(grown == wanted))
                return FALSE; // overlaps a range it does not contain
            POSITION pos = pPool->Lookup(nRow, nCol);
            if (pos == nullptr) {
                pos = list.AddRange(wanted);
                // If the pool cannot be marked, the new list entry is deleted and removed, so the
                // list and the pool agree again.
                if (!pPool->Mark(nRow, nCol, nToRow, nToCol, pos)) {
                    delete list.GetRangeAt(pos);
                    list.RemoveAt(pos);
                    return FALSE;
                }
                return TRUE;
            }
            CGXRange* pOld = list.GetRangeAt(pos);
            // Another range's cell, or this range as it stands: nothing to store.
            if (pOld->top != nRow || pOld->left != nCol || *pOld == wanted)
                return FALSE;
            *pOld = wanted;
            // The stored range is widened in place and keeps its list position. The pool is marked
            // for the new extent with that position.
            pPool->Mark(nRow, nCol, nToRow, nToCol, pos);
            return TRUE;
        }
        POSITION pos = pPool->Lookup(nRow, nCol);
        if (pos == nullptr)
            return FALSE;
        CGXRange* pOld = list.GetRangeAt(pos);
        if (pOld->top != nRow || pOld->left != nCol)
            return FALSE;
        // Removal clears the pool for the whole stored extent before the list entry is freed.
        pPool->Mark(pOld->top, pOld->left, pOld->bottom, pOld->right, nullptr);
        delete pOld;
        list.RemoveAt(pos);
        return TRUE;
    } catch (CMemoryException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    // The pool may be half marked: rebuild it from the list.
    pParam->UpdateCoveredCellPool();
    return FALSE;
}

void CGXGridCoveredCellsImp::RefreshCoveredCells(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                 ROWCOL nToRow, ROWCOL nToCol, UINT nFlags,
                                                 BOOL bCreateHint)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return;
    CGXRange area(nRow, nCol, nToRow, nToCol);
    const CGXRange changed(area);
    // With updates locked nothing is invalidated, but the hint is still sent.
    if (!pParam->m_bLockUpdate) {
        CGXRange covered;
        if (GetCoveredBlock(pGrid, nRow, nCol, covered) != nullptr) {
            ROWCOL nCurRow, nCurCol;
            // A current cell inside the range but not at its top-left moves to the top-left cell.
            // GX_NOHINT stops that move from sending a hint when bCreateHint is FALSE.
            if (pGrid->GetCurrentCell(nCurRow, nCurCol) && covered.ContainsCell(nCurRow, nCurCol) &&
                (nCurRow != covered.top || nCurCol != covered.left))
                pGrid->MakeCellCurrent(covered.top, covered.left,
                                       nFlags | GX_SCROLLINVIEW | (bCreateHint ? 0 : GX_NOHINT));
            // The invalidated area reaches at least the bottom and right of the range at nRow,
            // nCol. The hint keeps the area as it was passed in.
            area.bottom = std::max(area.bottom, covered.bottom);
            area.right = std::max(area.right, covered.right);
        }
        pGrid->InvalidateCellRange(area, nFlags, FALSE);
    }
    if (CGXAbstractGridUpdateHintImp* pHints = bCreateHint ? GXHintSender(pGrid) : nullptr)
        pHints->SendCoveredCellsHint(pGrid, changed.top, changed.left, changed.bottom,
                                     changed.right, nFlags);
}

BOOL CGXGridCoveredCellsImp::SetCoveredCells(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                             ROWCOL nToRow, ROWCOL nToCol, UINT nFlags,
                                             GXCmdType ctCmd)
{
    CGXRange old;
    // With no range at the cell, the old extent is the cell itself. The command recorded below
    // then removes whatever gets covered now.
    ROWCOL nOldBottom = nRow, nOldRight = nCol;
    if (GetCoveredBlock(pGrid, nRow, nCol, old) != nullptr) {
        nOldBottom = old.bottom;
        nOldRight = old.right;
    }
    // A target of one cell, where nToRow == nRow and nToCol == nCol, means removing the range.
    const BOOL bSet = nToRow != nRow || nToCol != nCol;
    // Undo, redo and rollback put back a range's earlier extent, which may be smaller than
    // its present one: the range is removed and covered anew (a plain cover refuses to shrink).
    const BOOL bRestoreSmaller = ctCmd != gxDo && bSet && old.top == nRow && old.left == nCol &&
        (nToRow < nOldBottom || nToCol < nOldRight);
    if (bRestoreSmaller) {
        if (!WriteCoveredCells(pGrid, nRow, nCol, nRow, nCol, FALSE))
            return FALSE;
        if (!WriteCoveredCells(pGrid, nRow, nCol, nToRow, nToCol, TRUE)) {
            // If the smaller extent cannot be stored, the earlier extent is put back.
            WriteCoveredCells(pGrid, nRow, nCol, nOldBottom, nOldRight, TRUE);
            return FALSE;
        }
    } else if (!WriteCoveredCells(pGrid, nRow, nCol, nToRow, nToCol, bSet)) {
        return FALSE;
    }
    // The area is the union of the old and new extents. Example: old (3,2)-(6,4) and new
    // (3,2)-(4,5) give (3,2)-(6,5).
    CGXRange area(nRow, nCol, std::max(nToRow, nOldBottom), std::max(nToCol, nOldRight));
    // Floating and merged blocks around the area are worked out again.
    pGrid->MarkFloatRangeDirty(area);
    pGrid->MarkMergeRangeDirty(area);
    // Merged blocks are resolved before floating ones. The area then grows by both before it is
    // repainted.
    pGrid->ResolveMergeRange(area, FALSE);
    pGrid->ResolveFloatRange(area, FALSE);
    pGrid->GrowRangeByMerge(area);
    pGrid->GrowRangeByFloat(area);
    RefreshCoveredCells(pGrid, area.top, area.left, area.bottom, area.right, nFlags, TRUE);
    // The command that puts the range back as it was before this change.
    if (CGXAbstractCommandFactory* pFactory = pGrid->UndoRecorder(ctCmd)) {
        // Example: covering (3,2)-(5,4) where nothing was covered records a command for
        // (3,2)-(3,2), which removes the range again.
        pGrid->RecordCommand(pFactory->MakeSetCoveredCellsCmd(nRow, nCol, nOldBottom, nOldRight),
                             ctCmd);
        if (ctCmd == gxUndo || ctCmd == gxRedo)
            pGrid->ShowUndoPosition(nRow, nCol, TRUE);
    }
    return TRUE;
}

void CGXGridCoveredCellsImp::PrepareRemoval(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFrom,
                                            ROWCOL nTo, UINT& nFlags, GXCmdType ctCmd)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // Undo, redo and rollback calls return at once, leaving the ranges untouched.
    if (ctCmd != gxDo || pParam == nullptr)
        return;
    CGXUpdateLock lock(pParam);
    pGrid->BeginUndoBlock(
        pGrid->m_pLibState->m_astrTexts[bRows ? gxTextRemoveRows : gxTextRemoveCols]);
    // The ranges change while they are adjusted: work from a copy.
    std::vector<CGXRange> ranges;
    for (POSITION pos = pParam->m_coveredCells.GetHeadPosition(); pos != nullptr;)
        ranges.push_back(*pParam->m_coveredCells.GetNextRange(pos));
    BOOL bChanged = FALSE;
    for (const CGXRange& r : ranges) {
        const ROWCOL nStart = bRows ? r.top : r.left, nEnd = bRows ? r.bottom : r.right;
        // A range that starts inside the removed band is dropped. Example: removing rows 4..6
        // drops a range covering rows 5..8.
        if (nStart >= nFrom && nStart <= nTo) {
            bChanged |= SetCoveredCells(pGrid, r.top, r.left, r.top, r.left, nFlags, gxDo);
        } else if (nStart < nFrom && nEnd >= nFrom && nEnd <= nTo) {
            bChanged |= SetCoveredCells(pGrid, r.top, r.left, r.top, r.left, nFlags, gxDo);
            const ROWCOL nToRow = bRows ? nFrom - 1 : r.bottom;
            const ROWCOL nToCol = bRows ? r.right : nFrom - 1;
            // A remainder of a single cell stays uncovered.
            if (nToRow != r.top || nToCol != r.left)
                bChanged |= SetCoveredCells(pGrid, r.top, r.left, nToRow, nToCol, nFlags, gxDo);
        }
    }
    // Any change turns the caller's flags into a full invalidation.
    if (bChanged)
        nFlags = GX_INVALIDATE;
}

void CGXGridCoveredCellsImp::PrepareRowRemoval(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                               UINT& nFlags, GXCmdType ctCmd)
{
    PrepareRemoval(pGrid, TRUE, nFrom, nTo, nFlags, ctCmd);
}

void CGXGridCoveredCellsImp::PrepareColRemoval(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                               UINT& nFlags, GXCmdType ctCmd)
{
    PrepareRemoval(pGrid, FALSE, nFrom, nTo, nFlags, ctCmd);
}

void GXImplementCoveredCells(CGXGridCore* pGrid)
{
    // The process-wide pool switch comes first. The grid's pool is created when a parameter object
    // exists, and drawing of spanned cells is switched on too.
    GXImplementCoveredCellPool();
    GXInstallGridFeature<gxSlotCoveredCells, CGXGridCoveredCellsImp>(pGrid);
    if (CGXGridParam* pParam = pGrid->GetParam())
        pParam->CreateCoveredCellPool();
    GXImplementDrawSpannedCells(pGrid);
}
