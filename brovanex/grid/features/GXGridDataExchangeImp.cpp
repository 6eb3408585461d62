/*
 * Converts grid cells to and from clipboard data, either as separated text or as archived style
 * blocks. Export walks the given ranges as row and column bands, pumping messages as it goes so a
 * long operation can be cancelled, and records the exported size in m_nLastExportRows and
 * m_nLastExportCols. Import wraps its changes in an undo block and grows the grid to fit the data
 * unless the clipboard flags forbid it. It rolls back when the operation is cancelled and a
 * rollback is requested. Per-cell reading and writing go through the grid's overridable hooks,
 * such as GetRangeText, PutCellText and GetExportStyle.
 */
#include "features/GXGridDataExchangeImp.h"
#include "core/GXArchiveHelpers.h"
#include "core/GXGridParam.h"
#include "core/GXLongOperation.h"
#include "core/GXUpdateLock.h"
#include "features/GXClipboardFormats.h"
#include "features/GXExchangeHelpers.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXLongOperationImp.h"

#include <memory>
#include <vector>

namespace {
int PercentOf(ULONGLONG nDone, ULONGLONG nTotal)
{
    // Progress in whole percent, capped at 100, with an empty job counted as done; for example, 30
    // of 120 gives 25.
    return nTotal == 0 ? 100 : (int)std::min<ULONGLONG>(100, nDone * 100 / nTotal);
}
} // namespace

// --- Text ---

BOOL CGXGridTextDataExchangeImp::ExportText(CGXGridCore* pGrid, CFile* pFile,
                                            const CGXRangeList& ranges, BOOL)
{
    CGXLongOperation longOp;
    GXRangeBands bands;
    // Every row of every row band is written with the cells of every column band, so the output is
    // the cross product of the bands.
    bands.Collect(ranges, pGrid->GetRowCount(), pGrid->GetColCount());
    // An empty separator setting falls back to a tab.
    const CString strSep =
        pGrid->m_strExportSeparator.IsEmpty() ? CString("\t") : pGrid->m_strExportSeparator;
    const BOOL bEscapes = (pGrid->m_nClipboardFlags & GX_CLIP_ESCAPES) != 0;
    const ULONGLONG nCells = (ULONGLONG)bands.nRows * bands.nCols;
    BOOL bAnyText = FALSE;
    ROWCOL nRowsWritten = 0, nColsWritten = 0;
    CString strRow;
    ULONGLONG nDone = 0;
    for (INT_PTR rb = 0; rb < bands.rowFrom.GetSize(); ++rb)
        for (ROWCOL r = bands.rowFrom[rb]; r <= bands.rowTo[rb] && r != GX_INVALID; ++r) {
            strRow.Empty();
            // Line breaks go between rows here; the closing one is decided after the loop.
            if (nRowsWritten > 0)
                strRow = "\r\n";
            ROWCOL nCols = 0;
            for (INT_PTR cb = 0; cb < bands.colFrom.GetSize(); ++cb)
                for (ROWCOL c = bands.colFrom[cb]; c <= bands.colTo[cb] && c != GX_INVALID; ++c) {
                    if (nCols++ > 0)
                        strRow += strSep;
                    CString strCell;
                    pGrid->GetRangeText(strCell, CGXRange(r, c, r, c));
                    // Any non-empty cell makes the export succeed; a block of empty cells returns
                    // FALSE.
                    bAnyText |= !strCell.IsEmpty();
                    CGXClipboardFormats::AppendCellText(strRow, strCell, bEscapes);
                    ++nDone;
                }
            // The widest row sets the recorded column count.
            nColsWritten = std::max(nColsWritten, nCols);
            ++nRowsWritten;
            // Each row goes to the file as soon as it is built.
            pFile->Write((LPCTSTR)strRow, (UINT)strRow.GetLength());
            // PumpMessages reads the clock itself: a check before it would use up its turn.
            GXLongOperationSetPercent(PercentOf(nDone, nCells));
            BOOL bCanceled = FALSE;
            longOp.PumpMessages(bCanceled);
            // A cancel returns FALSE at once, leaving the rows already written in the file and the
            // last-export counts unchanged.
            if (bCanceled)
                return FALSE;
        }
    // A closing line break is added only when more than one cell was exported: a single cell "abc"
    // exports as "abc", while two rows "a" and "b" become "a\r\nb\r\n".
    if (nRowsWritten > 1 || nColsWritten > 1)
        pFile->Write("\r\n", 2);
    pGrid->m_nLastExportRows = nRowsWritten;
    pGrid->m_nLastExportCols = nColsWritten;
    return bAnyText;
}

BOOL CGXGridTextDataExchangeImp::GetRangeText(CGXGridCore* pGrid, CString& strText,
                                              const CGXRange& range)
{
    // The borrowed style object must go back through ReturnStyleObject; only the range's top-left
    // cell is read.
    CGXStyle* pStyle = pGrid->TakeStyleObject();
    pGrid->ComposeCellStyle(range.top, range.left, pStyle);
    strText = GXCellDisplayText(pGrid, range.top, range.left, *pStyle);
    pGrid->ReturnStyleObject(pStyle);
    return TRUE;
}

BOOL CGXGridTextDataExchangeImp::ImportText(CGXGridCore* pGrid, LPCTSTR pszText, DWORD dwSize,
                                            ROWCOL nRow, ROWCOL nCol, UINT nFlags)
{
    const DWORD dwClip = pGrid->m_nClipboardFlags;
    pGrid->SyncCurrentCell();
    CGXLongOperation longOp;
    longOp.ShowStatusText(GXLibraryText(GX_IDS_PASTING));
    // Allows a cancel to ask for everything to be undone, which is checked after the scan.
    GXLongOperationAllowRollback(TRUE);
    pGrid->BeginUndoBlock(GXLibraryText(GX_IDS_PASTE));

    // The rows and columns the text needs are added once, before any cell is set; an import
    // that stops early gives back those it stored nothing in.
    const ROWCOL nOldRows = pGrid->GetRowCount(), nOldCols = pGrid->GetColCount();
    ROWCOL nRows = 1, nCols = 1;
    CGXClipboardFormats::MeasureText(pszText, dwSize, pGrid->m_strImportSeparators, nRows, nCols);
    // A 3-row text pasted at row 9 needs last row 11. A 10-row grid grows to 11 unless
    // GX_CLIP_NOADDROWS is set or 11 exceeds GX_MAXROWCOL.
    const ULONGLONG nLastRow = (ULONGLONG)nRow + nRows - 1, nLastCol = (ULONGLONG)nCol + nCols - 1;
    if (nLastRow > pGrid->GetRowCount() && !(dwClip & GX_CLIP_NOADDROWS) &&
        nLastRow <= GX_MAXROWCOL)
        pGrid->ChangeRowCount((ROWCOL)nLastRow, nFlags);
    if (nLastCol > pGrid->GetColCount() && !(dwClip & GX_CLIP_NOADDCOLS) &&
        nLastCol <= GX_MAXROWCOL)
        pGrid->ChangeColCount((ROWCOL)nLastCol, nFlags);

    BOOL bOk = TRUE, bCanceled = FALSE, bStopped = FALSE, bAny = FALSE;
    ROWCOL nBottom = nRow, nRight = nCol;
    DWORD dwRead = 0;
    {
        // Updates are held back while the cells are written.
        CGXUpdateLock lock(pGrid->GetParam());
        CGXClipboardFormats::ScanText(
            pszText, dwSize, pGrid->m_strImportSeparators, (dwClip & GX_CLIP_ESCAPES) != 0,
            [&](ROWCOL dr, ROWCOL dc, const CString& strCell) {
                const ULONGLONG r = (ULONGLONG)nRow + dr, c = (ULONGLONG)nCol + dc;
                // Returning FALSE ends the scan, while TRUE moves on to the next cell.
                if (r > pGrid->GetRowCount())
                    return FALSE; // no more rows may be added
                // A cell beyond the last column is skipped, and the scan goes on.
                if (c > pGrid->GetColCount())
                    return TRUE; // the cell has no column
                if (!pGrid->PutCellText((ROWCOL)r, (ROWCOL)c, strCell, GX_UPDATENOW)) {
                    bOk = FALSE;
                    bStopped = TRUE;
                    return FALSE;
                }
                nBottom = std::max(nBottom, (ROWCOL)r);
                nRight = std::max(nRight, (ROWCOL)c);
                bAny = TRUE;
                // Progress is measured in bytes of text read so far.
                GXLongOperationSetPercent(PercentOf(dwRead, dwSize));
                longOp.PumpMessages(bCanceled);
                if (bCanceled) {
                    bStopped = TRUE;
                    return FALSE;
                }
                return TRUE;
            },
            &dwRead);
    }
    // A rollback also undoes the rows and columns added; otherwise the block is committed.
    if (bCanceled && GXLongOperationRollbackRequested()) {
        pGrid->RollbackUndoBlock();
    } else {
        if (bStopped) {
            // Rows and columns added for cells the import never reached go again.
            const ROWCOL nKeepRows = std::max(nOldRows, bAny ? nBottom : 0);
            const ROWCOL nKeepCols = std::max(nOldCols, bAny ? nRight : 0);
            if (pGrid->GetRowCount() > nKeepRows)
                pGrid->ChangeRowCount(nKeepRows, nFlags);
            if (pGrid->GetColCount() > nKeepCols)
                pGrid->ChangeColCount(nKeepCols, nFlags);
        }
        pGrid->CommitUndoBlock();
    }
    // The invalidated area runs from the paste's top-left to the furthest cell written, or covers
    // only that corner when nothing was written.
    pGrid->InvalidateCellRange(CGXRange(nRow, nCol, nBottom, nRight), nFlags);
    // A cancel returns FALSE even when the changes were committed.
    return bOk && !bCanceled;
}

BOOL CGXGridTextDataExchangeImp::PutCellText(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                             LPCTSTR pszText, UINT nFlags)
{
    // Hook for each pasted cell; it writes through SetCellText with the caller's flags.
    return pGrid->SetCellText(nRow, nCol, pszText, nFlags);
}

BOOL CGXGridTextDataExchangeImp::MeasureTextBlock(CGXGridCore* pGrid, LPCTSTR pszText, DWORD dwSize,
                                                  ROWCOL& nRows, ROWCOL& nCols)
{
    // Always TRUE; the counts come from MeasureText with the grid's import separators.
    CGXClipboardFormats::MeasureText(pszText, dwSize, pGrid->m_strImportSeparators, nRows, nCols);
    return TRUE;
}

// --- Styles ---

BOOL CGXGridStyleDataExchangeImp::ExportStyles(CGXGridCore* pGrid, CArchive& ar,
                                               const CGXRangeList& ranges)
{
    // The styles name their base styles by the grid's styles map while they are written.
    CGXStylesMapAsDocument doc(ar, pGrid->GetStylesMap());
    // The bands are collected against the grid's current row and column counts.
    GXRangeBands bands;
    bands.Collect(ranges, pGrid->GetRowCount(), pGrid->GetColCount());
    const ULONGLONG nCells = (ULONGLONG)bands.nRows * bands.nCols;
    if (nCells == 0)
        return FALSE;
    // Blocks over the size limits are refused with the out-of-memory message before any style is
    // allocated.
    if (nCells > 0x3FFFFFFE || bands.nRows > CGXClipboardFormats::nMaxStyleBlockSide ||
        bands.nCols > CGXClipboardFormats::nMaxStyleBlockSide) {
        AfxMessageBox(GXLibraryText(GX_IDS_NO_MEMORY_TO_PASTE), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CGXLongOperation longOp;
    CObArray styles; // the block's view of the styles below, null where a cell has none
    // Slots are row-major: the style for band row ri and band column ci sits at ri * nCols + ci.
    styles.SetSize((INT_PTR)nCells);
    // The owned vector keeps each style alive until the block is written; the array only borrows
    // the pointers.
    std::vector<std::unique_ptr<CGXStyle>> owned;
    BOOL bCanceled = FALSE;
    INT_PTR i = 0;
    for (ROWCOL ri = 0; ri < bands.nRows && !bCanceled; ++ri) {
        const ROWCOL r = bands.RowAt(ri);
        for (ROWCOL ci = 0; ci < bands.nCols; ++ci, ++i) {
            auto pStyle = std::make_unique<CGXStyle>();
            // A cell for which GetExportStyle returns FALSE leaves its slot null.
            if (pGrid->GetExportStyle(r, bands.ColAt(ci), *pStyle, FALSE)) {
                styles.SetAt(i, pStyle.get());
                owned.push_back(std::move(pStyle));
            }
        }
        GXLongOperationSetPercent(PercentOf(i, nCells));
        // Cancellation is checked after each row; a cancel means nothing is written and FALSE is
        // returned.
        longOp.PumpMessages(bCanceled);
    }
    BOOL bWritten = FALSE;
    if (!bCanceled) {
        CGXClipboardFormats::WriteStyleBlock(ar, bands.nRows, bands.nCols, styles);
        bWritten = TRUE;
    }
    // Frees every style only after WriteStyleBlock has used them.
    owned.clear();
    pGrid->m_nLastExportRows = bands.nRows;
    pGrid->m_nLastExportCols = bands.nCols;
    return bWritten;
}

BOOL CGXGridStyleDataExchangeImp::GetExportStyle(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                 CGXStyle& style, BOOL bComposed)
{
    // A composed style is the cell's full effective style; otherwise only the cell's own stored
    // style is copied.
    if (bComposed) {
        pGrid->ComposeCellStyle(nRow, nCol, &style);
        return TRUE;
    }
    const int nType =
        (pGrid->m_nClipboardFlags & GX_CLIP_STORETYPE) ? pGrid->m_nDefaultStoreType : 0;
    return pGrid->GetStyleRowCol(nRow, nCol, style, gxCopy, nType);
}

BOOL CGXGridStyleDataExchangeImp::ImportStyles(CGXGridCore* pGrid, CArchive& ar,
                                               const CGXRange& target, BOOL bWithoutAsking)
{
    // The styles read find their base styles by name in the grid's styles map.
    CGXStylesMapAsDocument doc(ar, pGrid->GetStylesMap());
    DWORD nRows = 0, nCols = 0;
    CObArray* pRead = nullptr;
    // An unreadable block returns FALSE before anything changes.
    if (!CGXClipboardFormats::ReadStyleBlock(ar, nRows, nCols, pRead))
        return FALSE;
    // FreeStyleBlock releases the block's styles on every return path.
    std::unique_ptr<CObArray, void (*)(CObArray*)> styles(pRead,
                                                          &CGXClipboardFormats::FreeStyleBlock);
    // The question comes before the undo block opens, so a refusal leaves nothing to undo.
    if (!bWithoutAsking && (nRows != target.GetHeight() || nCols != target.GetWidth()) &&
        !pGrid->ConfirmPaste())
        return FALSE;

    pGrid->BeginUndoBlock(GXLibraryText(GX_IDS_PASTE_CELLS));
    CGXLongOperation longOp;
    longOp.ShowStatusText(GXLibraryText(GX_IDS_PASTING));
    GXLongOperationAllowRollback(TRUE);
    pGrid->SyncCurrentCell();

    const DWORD dwClip = pGrid->m_nClipboardFlags;
    // The area is clipped at GX_MAXROWCOL: a 3-row block at row GX_MAXROWCOL-1 keeps 2 rows.
    CGXRange area(target.top, target.left,
                  (ROWCOL)std::min<ULONGLONG>((ULONGLONG)target.top + nRows - 1, GX_MAXROWCOL),
                  (ROWCOL)std::min<ULONGLONG>((ULONGLONG)target.left + nCols - 1, GX_MAXROWCOL));
    // The grid grows to the area, or the area shrinks to the grid when adding rows or columns is
    // forbidden.
    if (area.bottom > pGrid->GetRowCount()) {
        if (dwClip & GX_CLIP_NOADDROWS)
            area.bottom = pGrid->GetRowCount();
        else
            pGrid->ChangeRowCount(area.bottom);
    }
    if (area.right > pGrid->GetColCount()) {
        if (dwClip & GX_CLIP_NOADDCOLS)
            area.right = pGrid->GetColCount();
        else
            pGrid->ChangeColCount(area.right);
    }
    BOOL bOk = FALSE;
    // An area left empty by clipping applies nothing, and the paste fails.
    if (area.top <= area.bottom && area.left <= area.right) {
        // Only the entries of the rows and columns that fit are applied.
        CObArray fitting;
        const ROWCOL nUseRows = area.GetHeight(), nUseCols = area.GetWidth();
        fitting.SetSize((INT_PTR)nUseRows * nUseCols);
        for (ROWCOL r = 0; r < nUseRows; ++r)
            for (ROWCOL c = 0; c < nUseCols; ++c)
                fitting.SetAt((INT_PTR)r * nUseCols + c, styles->GetAt((INT_PTR)r * nCols + c));
        bOk = pGrid->ApplyStyleToRange(area, nullptr, gxCopy, 0, &fitting, GX_UPDATENOW, gxDo);
    }
    BOOL bCanceled = FALSE;
    // One pump after applying gives a last chance to cancel with rollback.
    longOp.PumpMessages(bCanceled);
    // A failed apply is rolled back as well as a cancel that asks for rollback.
    if (!bOk || (bCanceled && GXLongOperationRollbackRequested()))
        pGrid->RollbackUndoBlock();
    else
        pGrid->CommitUndoBlock();
    return bOk;
}

void GXImplementTextDataExchange(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotTextDataExchange, CGXGridTextDataExchangeImp>(pGrid);
}

void GXImplementStyleDataExchange(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotStyleDataExchange, CGXGridStyleDataExchangeImp>(pGrid);
}
