// CGXGridMarkEditHeaderImp: which header cells draw marked, and their repaint.
#include "features/GXGridMarkEditHeaderImp.h"
#include "controls/GXControl.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXProperties.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridUserResizeCellsImp.h"

void GXImplementMarkEditHeader(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotMarkEditHeader, CGXGridMarkEditHeaderImp>(pGrid);
}

namespace {
// Row headers mark only when display flag 0 is set in the properties. Column headers use flag 1.
// With no properties, neither marks.
BOOL MarkRowHeaders(CGXGridCore* pGrid)
{
    const CGXProperties* pProp = pGrid->GetProperties();
    return pProp != nullptr && pProp->m_abDisplay[0];
}

BOOL MarkColHeaders(CGXGridCore* pGrid)
{
    const CGXProperties* pProp = pGrid->GetProperties();
    return pProp != nullptr && pProp->m_abDisplay[1];
}

// A rect narrower or shorter than 2 is skipped, for example a header of zero width.
void InvalidateHeader(CGXGridCore* pGrid, const CRect& rect)
{
    if (rect.Width() >= 2 && rect.Height() >= 2)
        pGrid->InvalidateGridRect(rect);
}
} // namespace

// Repaints the row header and the column header of nRow, nCol so they draw marked or unmarked
// again. It does nothing while updates are locked, while printing, or without a window.
void CGXGridMarkEditHeaderImp::MarkEditHeader(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, BOOL)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CWnd* pWnd = pGrid->GetGridWnd();
    if (pParam == nullptr || pParam->m_bLockUpdate || pGrid->IsPrinting() || pWnd == nullptr ||
        pWnd->GetSafeHwnd() == nullptr)
        return;
    const ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    // A row counts as shown if it is frozen or lies from the top row to the last row. Only a cell
    // past both the last visible row and the last visible column has no header to repaint.
    const BOOL bRowShown =
        nRow <= pGrid->GetFrozenRowCount() || (nRow >= pGrid->GetTopRow() && nRow <= nRows);
    const BOOL bColShown =
        nCol <= pGrid->GetFrozenColCount() || (nCol >= pGrid->GetLeftCol() && nCol <= nCols);
    if (!bRowShown || !bColShown)
        return;
    const BOOL bRowBelow = nRow > pGrid->GetLastVisibleRow();
    const BOOL bColRight = nCol > pGrid->GetLastVisibleCol();
    if (bRowBelow && bColRight)
        return;
    if (MarkRowHeaders(pGrid) && !bRowBelow)
        InvalidateHeader(pGrid,
                         pGrid->GetRangeWindowRect(nRow, 0, nRow, pGrid->GetHeaderColCount()));
    if (MarkColHeaders(pGrid) && !bColRight)
        InvalidateHeader(pGrid,
                         pGrid->GetRangeWindowRect(0, nCol, pGrid->GetHeaderRowCount(), nCol));
}

BOOL CGXGridMarkEditHeaderImp::IsHeaderMarked(CGXControl* pControl, ROWCOL nRow, ROWCOL nCol,
                                              const CGXStyle&)
{
    CGXGridCore* pGrid = pControl != nullptr ? pControl->Grid() : nullptr;
    if (pGrid == nullptr || pGrid->GetParam() == nullptr)
        return FALSE;
    // A covered header cell is judged by its whole covered block. For example, a column header
    // covering columns 3..5 marks while the current column is 4.
    CGXRange header(nRow, nCol, nRow, nCol), covered;
    if (pGrid->GetCoveredBlock(nRow, nCol, covered) != nullptr)
        header = covered;
    const ROWCOL nHeaderRows = pGrid->GetHeaderRowCount(), nHeaderCols = pGrid->GetHeaderColCount();
    const BOOL bRowHeader = nRow > nHeaderRows && nCol <= nHeaderCols;
    const BOOL bColHeader = nRow <= nHeaderRows && nCol > nHeaderCols;

    ROWCOL nCurRow = 0, nCurCol = 0;
    // A current cell inside the headers marks nothing.
    const BOOL bCurrent =
        pGrid->GetCurrentCell(nCurRow, nCurCol) && nCurRow > nHeaderRows && nCurCol > nHeaderCols;
    // Row headers do not mark when m_wWholeRowMode is nonzero.
    if (bCurrent && bRowHeader && MarkRowHeaders(pGrid) &&
        pGrid->GetParam()->m_wWholeRowMode == 0 && nCurRow >= header.top &&
        nCurRow <= header.bottom)
        return TRUE;
    if (bCurrent && bColHeader && MarkColHeaders(pGrid) && nCurCol >= header.left &&
        nCurCol <= header.right)
        return TRUE;

    // The header of a column (row) being sized.
    auto* pResize = dynamic_cast<CGXGridUserResizeCellsImp*>(pGrid->UserResizeCellsImp());
    if (pResize == nullptr || !pGrid->IsUserResizing() || !pResize->MarksHeader())
        return FALSE;
    // With resize mode 2, a header row marks when its columns contain the tracked column. In any
    // other mode, a header column marks when its rows contain the tracked row.
    if (pResize->GetMode() == 2)
        return nRow <= nHeaderRows && pResize->GetTrackedCol() >= header.left &&
            pResize->GetTrackedCol() <= header.right;
    return nCol <= nHeaderCols && pResize->GetTrackedRow() >= header.top &&
        pResize->GetTrackedRow() <= header.bottom;
}
