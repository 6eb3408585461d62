/*
 * Copies or moves a block of cells directly inside the grid's data object, the route a direct
 * paste takes instead of the clipboard. CopyCells opens an undo block, saves the destination's old
 * styles for undo and writes through WriteCopyCells. MoveCells writes through WriteMoveCells and
 * records a move command that carries what the move overwrote. Both refresh floating and merged
 * cells around the touched ranges, mark the document modified, notify the data object and
 * invalidate the cells.
 */
#include "features/GXGridDirectCopyMoveCellsImp.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXLongOperation.h"
#include "features/GXCommands.h"
#include "features/GXExchangeHelpers.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXLongOperationImp.h"

namespace {
CGXRange DestinationOf(const CGXRange& src, ROWCOL nRow, ROWCOL nCol)
{
    // Same size as the source at the new top-left, clipped at GX_MAXROWCOL; for example, rows 3-5
    // copied to row 10 give rows 10-12.
    return CGXRange(
        nRow, nCol,
        (ROWCOL)std::min<ULONGLONG>((ULONGLONG)nRow + (src.bottom - src.top), GX_MAXROWCOL),
        (ROWCOL)std::min<ULONGLONG>((ULONGLONG)nCol + (src.right - src.left), GX_MAXROWCOL));
}

void RefreshAround(CGXGridCore* pGrid, const CGXRange& range)
{
    // Floating and merged cell layouts are both marked dirty for the range.
    pGrid->MarkFloatRangeDirty(range);
    pGrid->MarkMergeRangeDirty(range);
}
} // namespace

BOOL CGXGridDirectCopyMoveCellsImp::CopyCells(CGXGridCore* pGrid, const CGXRange& rg, ROWCOL nRow,
                                              ROWCOL nCol, UINT nFlags)
{
    // Needs a writable grid and a data object; otherwise nothing happens.
    if (pGrid->IsGridReadOnly() || pGrid->GetData() == nullptr)
        return FALSE;
    const CString strName = GXLibraryText(GX_IDS_COPY_CELLS);
    pGrid->BeginUndoBlock(strName);
    CGXLongOperation longOp;
    longOp.ShowStatusText(strName);
    GXLongOperationAllowRollback(TRUE);
    const CGXRange dest = DestinationOf(rg, nRow, nCol);

    // The destination's present styles, for the step that puts them back.
    CGXAbstractCommandFactory* pFactory = pGrid->UndoRecorder(gxDo);
    CObArray* pOld = nullptr;
    if (pFactory != nullptr) {
        const ROWCOL nH = dest.GetHeight(), nW = dest.GetWidth();
        // Above 0x7FFF rows or columns, or 0x7FFFFFFE cells, the old styles are not saved. The
        // copy can go on without undo for the destination's styles, or be cancelled and rolled
        // back.
        if (nH > 0x7FFF || nW > 0x7FFF || (ULONGLONG)nH * nW > 0x7FFFFFFE) {
            if (AfxMessageBox(GXLibraryText(GX_IDS_TOO_LARGE_FOR_UNDO), MB_OKCANCEL) == IDCANCEL) {
                pGrid->RollbackUndoBlock();
                return FALSE;
            }
        } else {
            try {
                pOld = pGrid->CollectRangeStyles(dest, 0, &longOp);
            } catch (CUserException* e) {
                e->Delete();
                pGrid->RollbackUndoBlock();
                return FALSE;
            }
        }
    }

    CGXData* pData = pGrid->GetData();
    CGXGridParam* pParam = pGrid->GetParam();
    // The data object's undo mode follows m_bUndoEnabled only for this write and is restored
    // afterwards.
    const BOOL bOldUndoMode = pData->SetUndoMode(pParam != nullptr && pParam->m_bUndoEnabled);
    const BOOL bOk = pGrid->WriteCopyCells(rg, nRow, nCol);
    pData->SetUndoMode(bOldUndoMode);
    if (bOk) {
        if (pOld != nullptr)
            pGrid->RecordCommand(pFactory->MakeSetStyleRangeCmd(dest, 0, pOld), gxDo);
        pGrid->CommitUndoBlock();
        RefreshAround(pGrid, dest);
        pGrid->MarkDocumentModified(TRUE);
    } else {
        GXDeleteStyleArray(pOld);
        pGrid->RollbackUndoBlock();
    }
    // Notified and invalidated whether or not the write succeeded.
    pData->OnChanged();
    pGrid->InvalidateCellRange(dest, nFlags);
    return bOk;
}

BOOL CGXGridDirectCopyMoveCellsImp::WriteCopyCells(CGXGridCore* pGrid, const CGXRange& rg,
                                                   ROWCOL nRow, ROWCOL nCol)
{
    CGXData* pData = pGrid->GetData();
    // Without a data object, the write counts as successful.
    return pData == nullptr || pData->PutCellCopy(rg, nRow, nCol, 0);
}

BOOL CGXGridDirectCopyMoveCellsImp::MoveCells(CGXGridCore* pGrid, const CGXRange& rg, ROWCOL nRow,
                                              ROWCOL nCol, CObject* pUndoInfo, UINT nFlags,
                                              GXCmdType ctCmd)
{
    if (pGrid->IsGridReadOnly() || pGrid->GetData() == nullptr)
        return FALSE;
    CGXLongOperation longOp;
    longOp.ShowStatusText(GXLibraryText(GX_IDS_MOVE_CELLS));
    const CGXRange dest = DestinationOf(rg, nRow, nCol);
    // pUndoInfo (what an earlier move overwrote, put back now) is this move's to keep or free.
    CGXAbstractCommandFactory* pFactory = pGrid->UndoRecorder(ctCmd);
    // WriteMoveCells may replace pInfo with what this move overwrote; it is asked to create that
    // information only when an undo recorder exists.
    CObject* pInfo = pUndoInfo;
    if (!pGrid->WriteMoveCells(rg, nRow, nCol, pInfo, pFactory != nullptr)) {
        delete pInfo;
        return FALSE;
    }
    RefreshAround(pGrid, dest);
    RefreshAround(pGrid, rg);
    pGrid->MarkDocumentModified(TRUE);
    // The opposite move takes the styles this one overwrote along, to put them back.
    if (pFactory != nullptr)
        pGrid->RecordCommand(pFactory->MakeMoveCellsCmd(rg, nRow, nCol, pInfo), ctCmd);
    else
        delete pInfo;
    pGrid->GetData()->OnChanged();
    // Both the source and the destination are repainted.
    pGrid->InvalidateCellRange(rg, nFlags);
    pGrid->InvalidateCellRange(dest, nFlags);
    return TRUE;
}

BOOL CGXGridDirectCopyMoveCellsImp::WriteMoveCells(CGXGridCore* pGrid, const CGXRange& rg,
                                                   ROWCOL nRow, ROWCOL nCol, CObject*& pUndoInfo,
                                                   BOOL bCreateUndoInfo)
{
    CGXData* pData = pGrid->GetData();
    return pData == nullptr || pData->PutCellMove(rg, nRow, nCol, pUndoInfo, bCreateUndoInfo);
}

void GXImplementDirectCopyMoveCells(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotDirectCopyMoveCells, CGXGridDirectCopyMoveCellsImp>(pGrid);
    // Also installs the data layer's copy and move support that PutCellCopy and PutCellMove work
    // with.
    GXImplementDataCopyMoveCells();
}
