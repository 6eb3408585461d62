// CGXGridCore: row heights and column widths in size units, base units and zoom.
// A size unit is a thousandth of the base unit; pixels = stored / (1000 / unit).
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLongOperation.h"
#include "core/GXProperties.h"
#include "core/GXStylesMap.h"
#include "fw/dc.h"
#include <memory>

namespace {
// The step between pixels and size units; never 0, whatever the font metrics or zoom.
int StepOf(int nUnit) { return std::max(1, 1000 / std::max(1, nUnit)); }
} // namespace

// Both units are kept at 1 or more. Pixel sizes depend on them, so the last-visible cache is
// reset.
void CGXGridCore::SetBaseUnits(int nHorz, int nVert)
{
    m_nHorzUnit = std::max(1, nHorz);
    m_nVertUnit = std::max(1, nVert);
    ResetVisibleCache();
}

void CGXGridCore::ResetVisibleCache()
{
    // GX_INVALID marks the cached last visible row and column for recomputing.
    m_nLastVisibleRow = GX_INVALID;
    m_nLastVisibleCol = GX_INVALID;
}

void CGXGridCore::MeasureBaseUnits()
{
    const CGXStyle* pStandard = nullptr;
    if (CGXStylesMap* pMap = GetStylesMap())
        pMap->LookupBaseStyle(pMap->GetStandardStyleId(), pStandard);
    // Without a standard style that has a font, or without a live window, the units fall back to
    // 10 and 15.
    if (pStandard == nullptr || !pStandard->GetInclude(gxFont) || m_pWindow == nullptr ||
        m_pWindow->GetSafeHwnd() == nullptr) {
        SetBaseUnits(10, 15);
        return;
    }
    CClientDC dc(m_pWindow);
    // The DC is prepared as for drawing and gets the standard font before measuring; the old font
    // is put back afterwards.
    OnPrepareDC(&dc, nullptr);
    CFont* pOld = SelectStyleFont(&dc, *pStandard);
    int nHorz = 0, nVert = 0;
    MeasureFontUnits(&dc, nHorz, nVert);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    SetBaseUnits(nHorz, nVert);
}

int CGXGridCore::GetDefaultRowPixelHeight()
{
    if (m_pGridParam == nullptr)
        return 0;
    // Stored sizes are divided by the step. A vertical unit of 15 gives a step of 1000 / 15 = 66,
    // so a stored 1320 is 20 pixels.
    return m_pGridParam->m_nDefaultRowHeight / StepOf(GetVertBaseUnit());
}

int CGXGridCore::GetDefaultColPixelWidth()
{
    if (m_pGridParam == nullptr)
        return 0;
    return m_pGridParam->m_nDefaultColWidth / StepOf(GetHorzBaseUnit());
}

int CGXGridCore::GetRowPixelHeight(ROWCOL nRow)
{
    // A hidden row is 0 pixels high. A stored height for the row overrides the default.
    if (m_pGridParam == nullptr || QueryRowHidden(nRow))
        return 0;
    LONG nStored = 0;
    int nHeight = m_pGridParam->m_rowHeights.Lookup(nRow, nStored)
        ? nStored / StepOf(GetVertBaseUnit())
        : GetDefaultRowPixelHeight();
    // With clamping on, a scrollable row is no taller than the space below the frozen rows. In a
    // 300-pixel grid with 50 frozen pixels, a 400-pixel row shows as 250.
    if (m_bClampRowHeight && m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr &&
        m_pWindow->IsWindowVisible()) {
        const ROWCOL nFrozen = GetFrozenRowCount();
        if (nRow > nFrozen) {
            int nAvail = GetGridRect().Height() - SumRowHeights(0, nFrozen);
            if (nAvail > 0 && nHeight >= nAvail)
                nHeight = nAvail;
        }
    }
    return nHeight;
}

int CGXGridCore::GetColPixelWidth(ROWCOL nCol)
{
    if (m_pGridParam == nullptr || QueryColHidden(nCol))
        return 0;
    LONG nStored = 0;
    int nWidth = m_pGridParam->m_colWidths.Lookup(nCol, nStored)
        ? nStored / StepOf(GetHorzBaseUnit())
        : GetDefaultColPixelWidth();
    if (m_bClampColWidth && m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr &&
        m_pWindow->IsWindowVisible()) {
        const ROWCOL nFrozen = GetFrozenColCount();
        if (nCol > nFrozen) {
            int nAvail = GetGridRect().Width() - SumColWidths(0, nFrozen);
            if (nAvail > 0 && nWidth >= nAvail)
                nWidth = nAvail;
        }
    }
    return nWidth;
}

BOOL CGXGridCore::WriteDefaultRowHeight(int nHeight)
{
    // Heights below 1 are refused. A height is stored as pixels times the step, so 20 pixels with
    // a step of 66 is 1320.
    if (nHeight < 1 || m_pGridParam == nullptr)
        return FALSE;
    m_pGridParam->m_nDefaultRowHeight = nHeight * StepOf(GetVertBaseUnit());
    MarkDocumentModified(TRUE);
    return TRUE;
}

BOOL CGXGridCore::WriteDefaultColWidth(int nWidth)
{
    if (nWidth < 1 || m_pGridParam == nullptr)
        return FALSE;
    m_pGridParam->m_nDefaultColWidth = nWidth * StepOf(GetHorzBaseUnit());
    MarkDocumentModified(TRUE);
    return TRUE;
}

BOOL CGXGridCore::WriteRowHeight(ROWCOL nRow, int nHeight)
{
    if (m_pGridParam == nullptr)
        return FALSE;
    // A negative height removes the row's own height, so the row goes back to the default. A
    // height of 0 is stored as a zero height.
    if (nHeight < 0)
        m_pGridParam->m_rowHeights.RemoveKey(nRow);
    else
        m_pGridParam->m_rowHeights.SetAt(nRow, nHeight * StepOf(GetVertBaseUnit()));
    MarkDocumentModified(TRUE);
    return TRUE;
}

BOOL CGXGridCore::WriteColWidth(ROWCOL nCol, int nWidth)
{
    if (m_pGridParam == nullptr)
        return FALSE;
    if (nWidth < 0)
        m_pGridParam->m_colWidths.RemoveKey(nCol);
    else
        m_pGridParam->m_colWidths.SetAt(nCol, nWidth * StepOf(GetHorzBaseUnit()));
    MarkDocumentModified(TRUE);
    return TRUE;
}

int CGXGridCore::CollectRowHeights(ROWCOL nFrom, ROWCOL nTo, int* anHeights, int nMax)
{
    int n = 0;
    // Fills at most nMax entries with pixel sizes and returns how many it wrote.
    for (ROWCOL r = nFrom; r <= nTo && n < nMax; ++r)
        anHeights[n++] = GetRowPixelHeight(r);
    return n;
}

int CGXGridCore::CollectColWidths(ROWCOL nFrom, ROWCOL nTo, int* anWidths, int nMax)
{
    int n = 0;
    for (ROWCOL c = nFrom; c <= nTo && n < nMax; ++c)
        anWidths[n++] = GetColPixelWidth(c);
    return n;
}

int* CGXGridCore::SaveStoredRowHeights(ROWCOL nFrom, ROWCOL nTo)
{
    // The caller owns the array from new[]. An entry of -1 marks a row with no stored height, and
    // writing -1 back through WriteRowHeight removes the override again.
    int* an = new int[(size_t)(nTo - nFrom) + 1];
    for (ROWCOL r = nFrom; r <= nTo; ++r) {
        LONG nStored = 0;
        an[r - nFrom] = m_pGridParam != nullptr && m_pGridParam->m_rowHeights.Lookup(r, nStored)
            ? (int)(nStored / StepOf(GetVertBaseUnit()))
            : -1;
        // The loop ends at GX_MAXROWCOL before r is increased past it.
        if (r == GX_MAXROWCOL)
            break;
    }
    return an;
}

int* CGXGridCore::SaveStoredColWidths(ROWCOL nFrom, ROWCOL nTo)
{
    int* an = new int[(size_t)(nTo - nFrom) + 1];
    for (ROWCOL c = nFrom; c <= nTo; ++c) {
        LONG nStored = 0;
        an[c - nFrom] = m_pGridParam != nullptr && m_pGridParam->m_colWidths.Lookup(c, nStored)
            ? (int)(nStored / StepOf(GetHorzBaseUnit()))
            : -1;
        if (c == GX_MAXROWCOL)
            break;
    }
    return an;
}

BOOL CGXGridCore::SetRowHeight(ROWCOL nFrom, ROWCOL nTo, int nHeight, const int* anHeights,
                               UINT flags, GXCmdType ctCmd)
{
    CGXLongOperation longOp;
    // An nTo of 0, or one below nFrom, makes the range a single row.
    if (nTo == 0 || nTo < nFrom)
        nTo = nFrom;
    const size_t nCount = (size_t)(nTo - nFrom) + 1;
    std::unique_ptr<int[]> anOld(new int[nCount]);
    // The old pixel heights go to the redraw and the hint. The stored values for undo are saved
    // only when there is a command factory.
    CollectRowHeights(nFrom, nTo, anOld.get(), (int)nCount);
    CGXAbstractCommandFactory* pFactory = UndoRecorder(ctCmd);
    std::unique_ptr<int[]> anUndo(pFactory != nullptr ? SaveStoredRowHeights(nFrom, nTo) : nullptr);
    BOOL bChanged = FALSE;
    for (ROWCOL r = nFrom; r <= nTo; ++r) {
        // anHeights, when given, holds one entry per row, indexed from nFrom.
        const int nNew = anHeights != nullptr ? anHeights[r - nFrom] : nHeight;
        bChanged |= WriteRowHeight(r, nNew);
        if (r == GX_MAXROWCOL)
            break;
    }
    // WriteRowHeight fails only without grid params, and then nothing else happens.
    if (!bChanged)
        return FALSE;
    MarkFloatRangeDirty(CGXRange().SetRows(nFrom, nTo));
    RefreshRowHeights(nFrom, nTo, anOld.get(), flags, TRUE);
    // release hands the saved array to the undo command. The undo position is row nFrom in the
    // current left column.
    RecordUndo(pFactory != nullptr ? pFactory->MakeSetRowHeightCmd(nFrom, nTo, anUndo.release())
                                   : nullptr,
               ctCmd, nFrom, m_nLeftCol);
    return TRUE;
}

BOOL CGXGridCore::SetColWidth(ROWCOL nFrom, ROWCOL nTo, int nWidth, const int* anWidths, UINT flags,
                              GXCmdType ctCmd)
{
    CGXLongOperation longOp;
    // An nTo of 0, or one below nFrom, makes the range a single column, as for rows.
    if (nTo == 0 || nTo < nFrom)
        nTo = nFrom;
    const size_t nCount = (size_t)(nTo - nFrom) + 1;
    std::unique_ptr<int[]> anOld(new int[nCount]);
    CollectColWidths(nFrom, nTo, anOld.get(), (int)nCount);
    CGXAbstractCommandFactory* pFactory = UndoRecorder(ctCmd);
    std::unique_ptr<int[]> anUndo(pFactory != nullptr ? SaveStoredColWidths(nFrom, nTo) : nullptr);
    BOOL bChanged = FALSE;
    for (ROWCOL c = nFrom; c <= nTo; ++c) {
        const int nNew = anWidths != nullptr ? anWidths[c - nFrom] : nWidth;
        bChanged |= WriteColWidth(c, nNew);
        if (c == GX_MAXROWCOL)
            break;
    }
    if (!bChanged)
        return FALSE;
    MarkFloatRangeDirty(CGXRange().SetCols(nFrom, nTo));
    RefreshColWidths(nFrom, nTo, anOld.get(), flags, TRUE);
    // The undo position is the current top row at column nFrom.
    RecordUndo(pFactory != nullptr ? pFactory->MakeSetColWidthCmd(nFrom, nTo, anUndo.release())
                                   : nullptr,
               ctCmd, m_nTopRow, nFrom);
    return TRUE;
}

BOOL CGXGridCore::SetDefaultRowHeight(int nHeight, UINT flags, GXCmdType ctCmd)
{
    // The old default is read in pixels before the write, so undo can restore it.
    const int nOld = GetDefaultRowPixelHeight();
    if (!WriteDefaultRowHeight(nHeight))
        return FALSE;
    MarkFloatRangeDirty(CGXRange().SetTable());
    MarkMergeRangeDirty(CGXRange().SetTable());
    // Every row is refreshed, at least row 1 even in an empty grid, because any row without its
    // own height can change.
    RefreshRowHeights(1, std::max<ROWCOL>(1, GetRowCount()), nullptr, flags, TRUE);
    CGXAbstractCommandFactory* pFactory = UndoRecorder(ctCmd);
    RecordUndo(pFactory != nullptr ? pFactory->MakeSetDefaultRowHeightCmd(nOld) : nullptr, ctCmd,
               m_nTopRow, m_nLeftCol);
    return TRUE;
}

BOOL CGXGridCore::SetDefaultColWidth(int nWidth, UINT flags, GXCmdType ctCmd)
{
    const int nOld = GetDefaultColPixelWidth();
    if (!WriteDefaultColWidth(nWidth))
        return FALSE;
    MarkFloatRangeDirty(CGXRange().SetTable());
    MarkMergeRangeDirty(CGXRange().SetTable());
    RefreshColWidths(1, std::max<ROWCOL>(1, GetColCount()), nullptr, flags, TRUE);
    CGXAbstractCommandFactory* pFactory = UndoRecorder(ctCmd);
    RecordUndo(pFactory != nullptr ? pFactory->MakeSetDefaultColWidthCmd(nOld) : nullptr, ctCmd,
               m_nTopRow, m_nLeftCol);
    return TRUE;
}

void CGXGridCore::RefreshRowHeights(ROWCOL nFrom, ROWCOL nTo, int* anOld, UINT flags,
                                    BOOL bCreateHint)
{
    ResetVisibleCache();
    // If the first row of the range now has zero height and holds the current cell, the cell's
    // control is released.
    if (GetRowPixelHeight(nFrom) == 0 && m_bCurrentCellValid && m_nCurrentRow >= nFrom &&
        m_nCurrentRow <= nTo)
        ReleaseCurrentCellControl(TRUE);
    // Redrawing is skipped while updates are locked. The optimized update redraws only the resized
    // rows; without it, the whole grid is redrawn.
    if (m_pGridParam != nullptr && !m_pGridParam->m_bLockUpdate) {
        if (CGXAbstractGridOptimizedUpdateImp* pImp = OptimizedUpdateImp())
            pImp->RedrawResizedRows(this, nFrom, nTo, anOld, flags);
        else
            RedrawAll(flags, FALSE);
    }
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendRowHeightsHint(this, nFrom, nTo, anOld, flags & 7);
}

void CGXGridCore::RefreshColWidths(ROWCOL nFrom, ROWCOL nTo, int* anOld, UINT flags,
                                   BOOL bCreateHint)
{
    ResetVisibleCache();
    if (GetColPixelWidth(nFrom) == 0 && m_bCurrentCellValid && m_nCurrentCol >= nFrom &&
        m_nCurrentCol <= nTo)
        ReleaseCurrentCellControl(TRUE);
    if (m_pGridParam != nullptr && !m_pGridParam->m_bLockUpdate) {
        if (CGXAbstractGridOptimizedUpdateImp* pImp = OptimizedUpdateImp())
            pImp->RedrawResizedCols(this, nFrom, nTo, anOld, flags);
        else
            RedrawAll(flags, FALSE);
    }
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendColWidthsHint(this, nFrom, nTo, anOld, flags & 7);
}

// Printing, or measuring on the printer, always reports 100 percent, whatever m_nZoom holds.
int CGXGridCore::GetZoomPercent() const
{
    // Printed, or measured on the printer: the grid's own sizes.
    if (m_bPrinting || (m_pGridParam != nullptr && m_pGridParam->m_bPrinterMetrics))
        return 100;
    return m_nZoom;
}

void CGXGridCore::WriteZoom(int nZoom, BOOL bCreateHint)
{
    // The zoom is kept at 1 or more and is copied into the properties when there are any.
    m_nZoom = std::max(1, nZoom);
    if (CGXProperties* pProp = GetProperties())
        pProp->SetZoom(m_nZoom);
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendZoomHint(this, m_nZoom);
}

void CGXGridCore::ApplyZoom(int nZoom, UINT flags)
{
    // The old zoom is captured before the write, so RefreshZoom can tell whether it changed.
    const int nOld = m_nZoom;
    WriteZoom(nZoom, TRUE);
    RefreshZoom(nOld, flags, TRUE);
}

void CGXGridCore::RefreshZoom(int nOldZoom, UINT flags, BOOL bCreateHint)
{
    // Drawing caches are flushed and the base units measured again, so pixel sizes follow the new
    // measurement. The full redraw happens only if the zoom actually changed.
    FlushDrawingCaches();
    MeasureBaseUnits();
    MarkFloatRangeDirty(CGXRange().SetTable());
    if (m_pGridParam != nullptr && !m_pGridParam->m_bLockUpdate && nOldZoom != m_nZoom)
        RedrawAll(flags, FALSE);
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendZoomChangedHint(this, nOldZoom, flags);
}
