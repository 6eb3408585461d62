/*
 * Clears the cells of the current selection or of given ranges, either deleting their stored
 * styles or blanking their values, as one undoable step that can be cancelled. Clear takes the
 * grid's range list and hands it to ClearRanges. ClearRanges clips the ranges to cells, splits
 * them into row and column bands and works through each block under an update lock, pumping
 * messages between steps.
 */
#include "features/GXGridClearCellsImp.h"
#include "core/GXGridParam.h"
#include "core/GXLongOperation.h"
#include "core/GXUpdateLock.h"
#include "features/GXExchangeHelpers.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXLongOperationImp.h"

BOOL CGXGridClearCellsImp::CanClear(CGXGridCore* pGrid)
{
    // Nothing can be cleared in a read-only grid. Otherwise a non-empty selection or a current
    // cell is enough.
    if (pGrid->IsGridReadOnly())
        return FALSE;
    ROWCOL nRow, nCol;
    CGXGridParam* pParam = pGrid->GetParam();
    return (pParam != nullptr && !pParam->m_selRects.IsEmpty()) ||
        pGrid->GetCurrentCell(nRow, nCol);
}

BOOL CGXGridClearCellsImp::Clear(CGXGridCore* pGrid, BOOL bStyleOrValue)
{
    CGXLongOperation longOp;
    CGXRangeList list;
    // A FALSE from CopyRangeList ends the call before any undo block is begun.
    if (!pGrid->CopyRangeList(list, TRUE))
        return FALSE;
    return pGrid->ClearRanges(list, bStyleOrValue, GX_INVALIDATE);
}

BOOL CGXGridClearCellsImp::ClearRanges(CGXGridCore* pGrid, const CGXRangeList& ranges,
                                       BOOL bStyleOrValue, UINT)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    const CString strName = GXLibraryText(GX_IDS_CLEAR);
    // The undo block begun here is committed or rolled back on every path below.
    pGrid->BeginUndoBlock(strName);
    CGXLongOperation longOp;
    longOp.ShowStatusText(strName);
    GXLongOperationAllowRollback(TRUE);

    CGXRangeList cells;
    // Header rows and columns are left out. The row and column bands of the clipped ranges give
    // the blocks walked below.
    GXClipRangesToCells(pGrid, ranges, cells, FALSE, FALSE);
    GXRangeBands bands;
    bands.Collect(cells, pGrid->GetRowCount(), pGrid->GetColCount());

    BOOL bOk = TRUE, bCanceled = FALSE;
    {
        // Updates are held while the lock lives, and the borrowed style object is returned before
        // the lock ends.
        CGXUpdateLock lock(pParam);
        CGXStyle* pComposed = pGrid->TakeStyleObject();
        // Every loop stops at the first failed write or once the operation is cancelled.
        for (INT_PTR rb = 0; bOk && !bCanceled && rb < bands.rowFrom.GetSize(); ++rb)
            for (INT_PTR cb = 0; bOk && !bCanceled && cb < bands.colFrom.GetSize(); ++cb) {
                const CGXRange block(bands.rowFrom[rb], bands.colFrom[cb], bands.rowTo[rb],
                                     bands.colTo[cb]);
                if (bStyleOrValue) {
                    // No style: the cells' stored styles are deleted.
                    bOk = pGrid->ApplyStyleToRange(block, nullptr, (GXModifyType)4, 0, nullptr,
                                                   GX_UPDATENOW, gxDo);
                    // In style mode messages are pumped once per block, and in value mode once per
                    // cell.
                    longOp.PumpMessages(bCanceled);
                    continue;
                }
                for (ROWCOL r = block.top; bOk && !bCanceled && r <= block.bottom; ++r)
                    for (ROWCOL c = block.left; bOk && !bCanceled && c <= block.right; ++c) {
                        pGrid->ComposeCellStyle(r, c, pComposed);
                        // Only cells that show something are written.
                        if (!GXCellDisplayText(pGrid, r, c, *pComposed).IsEmpty())
                            bOk = pGrid->SetCellValue(CGXRange(r, c, r, c), "", GX_UPDATENOW);
                        longOp.PumpMessages(bCanceled);
                    }
            }
        pGrid->ReturnStyleObject(pComposed);
    }

    if (!bOk || bCanceled) {
        // Only a cancel with a rollback request undoes the changes. A failure, or a cancel without
        // that request, keeps what was already cleared. Both cases return FALSE.
        if (bCanceled && GXLongOperationRollbackRequested())
            pGrid->RollbackUndoBlock();
        else
            pGrid->CommitUndoBlock();
        pGrid->RedrawAll();
        return FALSE;
    }
    pGrid->CommitUndoBlock();
    pGrid->RedrawAll();
    return TRUE;
}

void GXImplementClearCells(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotClearCells, CGXGridClearCellsImp>(pGrid);
}
