/*
 * Keeps hidden rows and columns as bits in the parameter object, and also treats as hidden the
 * header rows and columns that a printout or a splitter pane leaves out. Hide changes a whole
 * range: it clamps the range, saves the old sizes and, when undo is recorded, the old states. It
 * then writes the bits, marks merged and floating blocks dirty, refreshes the sizes and records
 * the command. The Write methods touch only a bit. The Insert, Remove and Move methods keep the
 * bit sets in step when rows or columns are added, removed or moved.
 */
#include "features/GXGridHideCellsImp.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLongOperation.h"
#include "core/GXProperties.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXHiddenBits.h"
#include "features/GXSplitterPane.h"
#include <algorithm>
#include <memory>

BOOL CGXGridHideCellsImp::Hide(CGXGridCore* pGrid, BOOL bRows, ROWCOL nFrom, ROWCOL nTo, BOOL bHide,
                               BOOL* abStates, UINT nFlags, GXCmdType ctCmd)
{
    if (pGrid->GetParam() == nullptr)
        return FALSE;
    // An nTo of 0, or one below nFrom, means nFrom alone: (5, 0) becomes 5..5.
    if (nTo == 0 || nTo < nFrom)
        nTo = nFrom;
    // Only rows and columns that exist can be hidden.
    const ROWCOL nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
    // A range starting past the end does nothing. One running past the end is clipped: with 10
    // rows, 8..20 becomes 8..10, so n is 3.
    if (nFrom > nCount)
        return FALSE;
    nTo = std::min(nTo, nCount);
    CGXLongOperation longOp;
    const size_t n = (size_t)(nTo - nFrom) + 1;
    // The sizes are taken before any bit changes, so the refresh below can compare the old sizes
    // with the new ones.
    std::unique_ptr<int[]> anOld(new int[n]);
    if (bRows)
        pGrid->CollectRowHeights(nFrom, nTo, anOld.get(), (int)n);
    else
        pGrid->CollectColWidths(nFrom, nTo, anOld.get(), (int)n);
    // The states before the change, for the command that puts them back.
    CGXAbstractCommandFactory* pFactory = pGrid->UndoRecorder(ctCmd);
    // Old states are saved only when an undo recorder exists for ctCmd. The array is released into
    // the factory call, so unique_ptr no longer frees it.
    std::unique_ptr<BOOL[]> abOld(pFactory != nullptr ? new BOOL[n] : nullptr);
    for (ROWCOL i = nFrom; abOld != nullptr && i <= nTo; ++i)
        abOld[i - nFrom] = bRows ? pGrid->QueryRowHidden(i) : pGrid->QueryColHidden(i);
    BOOL bChanged = FALSE;
    for (ROWCOL i = nFrom; i <= nTo; ++i) {
        // abStates, when given, is indexed from nFrom and must hold n entries. It overrides bHide
        // item by item.
        const BOOL bState = abStates != nullptr ? abStates[i - nFrom] : bHide;
        bChanged |= bRows ? pGrid->WriteRowHidden(i, bState) : pGrid->WriteColHidden(i, bState);
    }
    // If no write reported TRUE, nothing is refreshed or recorded.
    if (!bChanged)
        return FALSE;
    const CGXRange range = bRows ? CGXRange().SetRows(nFrom, nTo) : CGXRange().SetCols(nFrom, nTo);
    // Merged and floating blocks over these rows or columns may change, so they are marked dirty
    // before the sizes are refreshed.
    pGrid->MarkMergeRangeDirty(range);
    pGrid->MarkFloatRangeDirty(range);
    if (bRows)
        pGrid->RefreshRowHeights(nFrom, nTo, anOld.get(), nFlags, TRUE);
    else
        pGrid->RefreshColWidths(nFrom, nTo, anOld.get(), nFlags, TRUE);
    if (pFactory != nullptr)
        pGrid->RecordCommand(bRows ? pFactory->MakeHideRowsCmd(nFrom, nTo, abOld.release())
                                   : pFactory->MakeHideColsCmd(nFrom, nTo, abOld.release()),
                             ctCmd);
    // When replaying undo or redo, the view scrolls to the change. For rows this is row nFrom at
    // the current left column; for columns, column nFrom at the current top row.
    if (ctCmd == gxUndo || ctCmd == gxRedo)
        pGrid->ShowUndoPosition(bRows ? nFrom : pGrid->GetTopRow(),
                                bRows ? pGrid->GetLeftCol() : nFrom, FALSE);
    return TRUE;
}

BOOL CGXGridHideCellsImp::HideRows(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, BOOL bHide,
                                   BOOL* abStates, UINT nFlags, GXCmdType ctCmd)
{
    return Hide(pGrid, TRUE, nFrom, nTo, bHide, abStates, nFlags, ctCmd);
}

BOOL CGXGridHideCellsImp::HideCols(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, BOOL bHide,
                                   BOOL* abStates, UINT nFlags, GXCmdType ctCmd)
{
    return Hide(pGrid, FALSE, nFrom, nTo, bHide, abStates, nFlags, ctCmd);
}

// An index above the header count is never a hidden header. While printing, only index 0 can be
// hidden, and only when its m_abPrint flag is off: entry 4 for rows, 3 for columns. Outside a
// splitter pane nothing is hidden.
BOOL CGXGridHideCellsImp::HeaderHidden(CGXGridCore* pGrid, BOOL bRows, ROWCOL n)
{
    if (n > (bRows ? pGrid->GetHeaderRowCount() : pGrid->GetHeaderColCount()))
        return FALSE;
    // A printout leaves out the column (row) headers its settings leave out.
    if (pGrid->IsPrinting()) {
        const CGXProperties* pProp = pGrid->GetProperties();
        return n == 0 && pProp != nullptr && !pProp->m_abPrint[bRows ? 4 : 3];
    }
    // Only the first pane row (column) of a splitter window shows the column (row) headers.
    int nPaneRow = 0, nPaneCol = 0;
    return GXSplitterPaneOf(pGrid, &nPaneRow, &nPaneCol) != nullptr &&
        (bRows ? nPaneRow : nPaneCol) > 0;
}

// A row counts as hidden if it is a hidden header or its bit is set. With no parameter object, no
// row is hidden.
BOOL CGXGridHideCellsImp::QueryRowHidden(CGXGridCore* pGrid, ROWCOL nRow)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != nullptr &&
        (HeaderHidden(pGrid, TRUE, nRow) || GXTestHiddenBit(pParam->m_awHiddenRows, nRow));
}

BOOL CGXGridHideCellsImp::QueryColHidden(CGXGridCore* pGrid, ROWCOL nCol)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != nullptr &&
        (HeaderHidden(pGrid, FALSE, nCol) || GXTestHiddenBit(pParam->m_awHiddenCols, nCol));
}

// Only the bit is written. There is no refresh and no undo; Hide does those.
BOOL CGXGridHideCellsImp::WriteRowHidden(CGXGridCore* pGrid, ROWCOL nRow, BOOL bHide)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != nullptr && GXWriteHiddenBit(pParam->m_awHiddenRows, nRow, bHide);
}

BOOL CGXGridHideCellsImp::WriteColHidden(CGXGridCore* pGrid, ROWCOL nCol, BOOL bHide)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != nullptr && GXWriteHiddenBit(pParam->m_awHiddenCols, nCol, bHide);
}

void CGXGridHideCellsImp::InsertHiddenRows(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nCount)
{
    if (CGXGridParam* pParam = pGrid->GetParam())
        GXInsertHiddenBits(pParam->m_awHiddenRows, nFirst, nCount);
}

void CGXGridHideCellsImp::InsertHiddenCols(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nCount)
{
    if (CGXGridParam* pParam = pGrid->GetParam())
        GXInsertHiddenBits(pParam->m_awHiddenCols, nFirst, nCount);
}

void CGXGridHideCellsImp::RemoveHiddenRows(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo)
{
    if (CGXGridParam* pParam = pGrid->GetParam())
        GXRemoveHiddenBits(pParam->m_awHiddenRows, nFrom, nTo);
}

void CGXGridHideCellsImp::RemoveHiddenCols(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo)
{
    if (CGXGridParam* pParam = pGrid->GetParam())
        GXRemoveHiddenBits(pParam->m_awHiddenCols, nFrom, nTo);
}

// The hidden bits of nFrom..nTo go with the rows to nDest, so a hidden row that is moved stays
// hidden.
void CGXGridHideCellsImp::MoveHiddenRows(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    if (CGXGridParam* pParam = pGrid->GetParam())
        GXMoveHiddenBits(pParam->m_awHiddenRows, nFrom, nTo, nDest);
}

void CGXGridHideCellsImp::MoveHiddenCols(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    if (CGXGridParam* pParam = pGrid->GetParam())
        GXMoveHiddenBits(pParam->m_awHiddenCols, nFrom, nTo, nDest);
}

// Puts CGXGridHideCellsImp into the grid's gxSlotHideCells feature slot.
void GXImplementHideCells(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotHideCells, CGXGridHideCellsImp>(pGrid);
}
