// CGXGridMoveRowsColsImp: the undoable move, the data step and the repaint step; the row
// and the column operations share one body.
#include "features/GXGridMoveRowsColsImp.h"
#include "core/GXData.h"
#include "core/GXGridCore.h"
#include "core/GXGridCoreControls.h"
#include "core/GXGridParam.h"
#include "core/GXResourceString.h"
#include "features/GXFeatureSwitches.h"

#include <algorithm>
#include <vector>

// Puts CGXGridMoveRowsColsImp into the grid's move slot.
void GXImplementMoveRowsCols(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotMoveRowsCols, CGXGridMoveRowsColsImp>(pGrid);
}

// nInsert is, in the old numbering, the first row (column) past those that shift. Example: rows
// 2..3 moved to 5 (count 2) give nInsert 7, so rows 2 and 3 become 5 and 6, rows 4..6 become 2..4,
// and row 7 stays. Moving rows 5..6 to 2 gives nInsert 2, and rows 2..4 become 4..6.
ROWCOL GXMovedIndex(ROWCOL n, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    const ROWCOL nCount = nTo - nFrom + 1;
    // The insertion point in the old numbering.
    const ROWCOL nInsert = nDest > nFrom ? nDest + nCount : nDest;
    if (n >= nFrom && n <= nTo)
        return nDest + (n - nFrom);
    if (n > nTo && n < nInsert)
        return n - nCount;
    if (n >= nInsert && n < nFrom)
        return n + nCount;
    return n;
}

// Whether a range over rows (columns) first..last stays in one piece when the block
// nFrom..nTo moves to nDest: it lies in the block, in the rows that shift the other way,
// or outside both.
bool GXMoveKeepsTogether(ROWCOL first, ROWCOL last, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    // nShiftFirst..nShiftLast are the rows that shift the other way. Example: moving rows 2..3 to
    // 5 shifts rows 4..6, so a range 4..6 or 7..9 stays whole, while 1..2 and 3..4 do not.
    const ROWCOL nCount = nTo - nFrom + 1;
    const ROWCOL nShiftFirst = nDest > nFrom ? nTo + 1 : nDest;
    const ROWCOL nShiftLast = nDest > nFrom ? nDest + nCount - 1 : nFrom - 1;
    if (last < std::min(nFrom, nShiftFirst) || first > std::max(nTo, nShiftLast))
        return true;
    return (first >= nFrom && last <= nTo) || (first >= nShiftFirst && last <= nShiftLast);
}

BOOL CGXGridMoveRowsColsImp::MoveRows(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest,
                                      UINT nFlags, GXCmdType ctCmd)
{
    return Move(pGrid, TRUE, nFrom, nTo, nDest, nFlags, ctCmd);
}
BOOL CGXGridMoveRowsColsImp::MoveCols(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest,
                                      UINT nFlags, GXCmdType ctCmd)
{
    return Move(pGrid, FALSE, nFrom, nTo, nDest, nFlags, ctCmd);
}
BOOL CGXGridMoveRowsColsImp::WriteRowMove(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                          ROWCOL nDest)
{
    return WriteMove(pGrid, TRUE, nFrom, nTo, nDest);
}
BOOL CGXGridMoveRowsColsImp::WriteColMove(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                          ROWCOL nDest)
{
    return WriteMove(pGrid, FALSE, nFrom, nTo, nDest);
}
void CGXGridMoveRowsColsImp::RefreshRowMove(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                            ROWCOL nDest, UINT nFlags, BOOL bCreateHint)
{
    RefreshMove(pGrid, TRUE, nFrom, nTo, nDest, nFlags, bCreateHint);
}
void CGXGridMoveRowsColsImp::RefreshColMove(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo,
                                            ROWCOL nDest, UINT nFlags, BOOL bCreateHint)
{
    RefreshMove(pGrid, FALSE, nFrom, nTo, nDest, nFlags, bCreateHint);
}

// A new move (gxDo) opens an undo block, uncovers torn covered ranges, records covered-range
// commands, writes the move, repaints and records the inverse move. Undo and redo skip the
// covered-range work.
BOOL CGXGridMoveRowsColsImp::Move(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFrom, ROWCOL nTo,
                                  ROWCOL nDest, UINT nFlags, GXCmdType ctCmd)
{
    // Bad bounds change nothing: 1 <= first <= last <= count, and the block fits at nDest.
    const ROWCOL nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
    // nDest may be at most count - (nTo - nFrom), so the last row lands inside the grid: with 10
    // rows, rows 2..3 can go no further than 9.
    if (nFrom == 0 || nFrom > nTo || nTo > nCount || nDest == 0 || nDest > nCount - (nTo - nFrom))
        return FALSE;
    // A move to the same place is refused as no change.
    if (nFrom == nDest)
        return FALSE;
    // If the current cell fails to sync, the move stops before anything changes.
    if (!pGrid->SyncCurrentCell(TRUE, GX_UPDATENOW, TRUE))
        return FALSE;
    CGXSelectionFrameLock frameLock(pGrid);
    CGXGridParam* pParam = pGrid->GetParam();
    if (ctCmd == gxDo) {
        CString strName;
        GXLoadString(bRows ? 20162 : 20163, strName);
        pGrid->BeginUndoBlock(strName);
    }
    // nullptr when no command is recorded; every recording step below checks it.
    CGXAbstractCommandFactory* pFactory = pGrid->UndoRecorder(ctCmd);

    // A covered range that the move would tear apart (part of it in the block, part
    // outside) cannot follow it: it is uncovered first, in the same undo step.
    if (ctCmd == gxDo && pGrid->CoveredCellsImp() != nullptr) {
        // Torn ranges are gathered first, because uncovering them changes the list being walked.
        std::vector<CGXRange> torn;
        for (POSITION pos = pParam->m_coveredCells.GetHeadPosition(); pos != nullptr;) {
            const CGXRange* pRange = pParam->m_coveredCells.GetNextRange(pos);
            if (!GXMoveKeepsTogether(bRows ? pRange->top : pRange->left,
                                     bRows ? pRange->bottom : pRange->right, nFrom, nTo, nDest))
                torn.push_back(*pRange);
        }
        for (const CGXRange& r : torn) {
            pGrid->SetCoveredCells(r.top, r.left, r.top, r.left, GX_INVALIDATE, gxDo);
            // The low three bits of nFlags become GX_INVALIDATE, so RefreshMove takes its
            // RedrawAll path.
            nFlags = (nFlags & ~7u) | GX_INVALIDATE;
        }
    }

    // A new move: covered ranges whose first row (column) changes are put back through
    // their own commands in its step, and the grid repaints by invalidating. An undo or redo
    // runs those commands from the step itself.
    if (ctCmd == gxDo) {
        for (POSITION pos = pParam->m_coveredCells.GetHeadPosition(); pos != nullptr;) {
            const CGXRange* pRange = pParam->m_coveredCells.GetNextRange(pos);
            const ROWCOL nFirst = bRows ? pRange->top : pRange->left;
            if (GXMovedIndex(nFirst, nFrom, nTo, nDest) == nFirst)
                continue;
            if (pFactory != nullptr && pGrid->CoveredCellsImp() != nullptr) {
                // Two commands go into the step for each range whose first row moves: one setting
                // the full range and one reducing it to its first cell.
                pGrid->RecordCommand(pFactory->MakeSetCoveredCellsCmd(
                                         pRange->top, pRange->left, pRange->bottom, pRange->right),
                                     ctCmd);
                pGrid->RecordCommand(pFactory->MakeSetCoveredCellsCmd(pRange->top, pRange->left,
                                                                      pRange->top, pRange->left),
                                     ctCmd);
            }
            nFlags = (nFlags & ~7u) | GX_INVALIDATE;
        }
    }

    // Recording is on during the data write only when a factory exists, and the old setting is
    // restored even when the write fails.
    const BOOL bOldMode = pGrid->SwitchRecording(pFactory != nullptr);
    const BOOL bMoved = WriteMove(pGrid, bRows, nFrom, nTo, nDest);
    pGrid->SwitchRecording(bOldMode);
    // On failure pending state is dropped and a new move's undo block is rolled back; nothing is
    // repainted.
    if (!bMoved) {
        pGrid->DiscardPendingState();
        if (ctCmd == gxDo)
            pGrid->RollbackUndoBlock();
        return FALSE;
    }
    RefreshMove(pGrid, bRows, nFrom, nTo, nDest, nFlags, TRUE);
    if (pFactory != nullptr) {
        // The inverse move: rows 2..3 moved to 5 are recorded as moving 5..6 back to 2.
        const ROWCOL nLast = nDest + (nTo - nFrom);
        pGrid->RecordCommand(bRows ? pFactory->MakeMoveRowsCmd(nDest, nLast, nFrom)
                                   : pFactory->MakeMoveColsCmd(nDest, nLast, nFrom),
                             ctCmd);
        // Undo and redo scroll to the moved block's new place.
        if (ctCmd == gxUndo || ctCmd == gxRedo) {
            if (bRows)
                pGrid->ShowUndoPosition(nDest, pGrid->GetLeftCol(), FALSE);
            else
                pGrid->ShowUndoPosition(pGrid->GetTopRow(), nDest, FALSE);
        }
    }
    if (ctCmd == gxDo)
        pGrid->CommitUndoBlock();
    return TRUE;
}

// Changes the data first; when the data object is missing or refuses the move, the result is FALSE
// and nothing else is touched. Afterwards hidden flags, sizes, selections, covered ranges and span
// pools are shifted to match.
BOOL CGXGridMoveRowsColsImp::WriteMove(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFrom, ROWCOL nTo,
                                       ROWCOL nDest)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (nFrom == nDest || pParam == nullptr)
        return FALSE;
    CGXData* pData = pGrid->GetData();
    const BOOL bMoved = pData != nullptr &&
        (bRows ? pData->PutRowMove(nFrom, nTo, nDest) : pData->PutColMove(nFrom, nTo, nDest));
    if (!bMoved)
        return FALSE;
    pGrid->MarkDocumentModified(TRUE);
    // Hidden rows (columns) travel with their block, as heights and covered ranges do.
    if (CGXAbstractGridHideCellsImp* pHide = pGrid->HideCellsImp()) {
        if (bRows)
            pHide->MoveHiddenRows(pGrid, nFrom, nTo, nDest);
        else
            pHide->MoveHiddenCols(pGrid, nFrom, nTo, nDest);
    }
    const ROWCOL nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
    if (bRows) {
        pParam->m_rowHeights.MoveKeys(nFrom, nTo, nDest);
        pParam->m_selRects.AdjustForMovedRows(nFrom, nTo, nDest, nCount);
        pParam->m_coveredCells.AdjustForMovedRows(nFrom, nTo, nDest, nCount);
    } else {
        pParam->m_colWidths.MoveKeys(nFrom, nTo, nDest);
        pParam->m_selRects.AdjustForMovedCols(nFrom, nTo, nDest, nCount);
        pParam->m_coveredCells.AdjustForMovedCols(nFrom, nTo, nDest, nCount);
    }
    // The covered-cell pool is brought into step with the adjusted list, then the span pools shift
    // the same way.
    pParam->UpdateCoveredCellPool();
    pGrid->ShiftSpanPools(2, bRows, nFrom, nTo, nDest);
    // Everything from the first row (column) the move touches to the end is marked for
    // floating-text and merge evaluation. max keeps the band valid when the count is below nMin.
    const ROWCOL nMin = std::min(nFrom, nDest);
    CGXRange changed;
    if (bRows)
        changed.SetRows(nMin, std::max(nMin, nCount));
    else
        changed.SetCols(nMin, std::max(nMin, nCount));
    if (pGrid->GetFloatMode() != 0)
        pGrid->MarkFloatRangeDirty(changed);
    if (pGrid->GetMergeMode() != 0)
        pGrid->MarkMergeRangeDirty(changed);
    return TRUE;
}

// Brings the view in line with a move already written: the current cell, the selection frame, the
// repaint and, when asked, an update hint.
void CGXGridMoveRowsColsImp::RefreshMove(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFrom, ROWCOL nTo,
                                         ROWCOL nDest, UINT nFlags, BOOL bCreateHint)
{
    CGXGridParam* pParam = pGrid->GetParam();
    pGrid->ResetVisibleCache();

    // The current cell follows its row (column).
    ROWCOL nRow = 0, nCol = 0;
    // Example: a current cell in row 4, with rows 2..3 moved to 5, ends in row 2, and its control
    // is initialised for that cell.
    if (pGrid->GetCurrentCell(nRow, nCol, TRUE)) {
        if (bRows)
            nRow = GXMovedIndex(nRow, nFrom, nTo, nDest);
        else
            nCol = GXMovedIndex(nCol, nFrom, nTo, nDest);
        pGrid->StoreCurrentCell(TRUE, nRow, nCol);
        if (CGXControl* pControl = pGrid->GetCurrentCellControl())
            GXControlInit(pControl, nRow, nCol);
    }
    if (pParam != nullptr && !pParam->m_selRects.IsEmpty()) {
        // The frame follows the last selection range.
        const CGXRange* pLast = static_cast<const CGXRange*>(pParam->m_selRects.GetTail());
        pGrid->UpdateSelectionFrame(TRUE, pLast);
    }

    // A repaint happens only with updates unlocked and some of the low three flag bits set.
    if (pParam != nullptr && !pParam->m_bLockUpdate && (nFlags & 7) != 0) {
        const ROWCOL nInsert = nDest > nFrom ? nDest + (nTo - nFrom + 1) : nDest;
        const ROWCOL nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
        // Frozen rows at either end of the block or at the insertion point force a full redraw, as
        // do floating text, merging and GX_INVALIDATE.
        const BOOL bFrozen = bRows
            ? (pGrid->RowIsFrozen(nFrom) || pGrid->RowIsFrozen(nTo) || pGrid->RowIsFrozen(nInsert))
            : (pGrid->ColIsFrozen(nFrom) || pGrid->ColIsFrozen(nTo) || pGrid->ColIsFrozen(nInsert));
        if ((nFlags & GX_INVALIDATE) || bFrozen || pGrid->GetFloatMode() != 0 ||
            pGrid->GetMergeMode() != 0) {
            pGrid->RedrawAll(nFlags, FALSE);
        } else {
            // From the first row (column) that changed to the end, headers included.
            const ROWCOL nMin = std::min(nFrom, nInsert);
            CGXRange band;
            if (bRows)
                band.SetRows(nMin, std::max(nMin, nCount));
            else
                band.SetCols(nMin, std::max(nMin, nCount));
            pGrid->InvalidateCellRange(band, nFlags, FALSE);
        }
        pGrid->RefreshScrollBars();
    }
    // The hint goes out only for a linked document and carries only the low three flag bits.
    if (bCreateHint && pGrid->m_bDocumentLinked)
        if (CGXAbstractGridUpdateHintImp* pHints = pGrid->UpdateHintImp()) {
            if (bRows)
                pHints->SendMoveRowsHint(pGrid, nFrom, nTo, nDest, nFlags & 7);
            else
                pHints->SendMoveColsHint(pGrid, nFrom, nTo, nDest, nFlags & 7);
        }
}
