/*
 * Lets the text of a cell flow into empty cells to its right by recording one-row spans in the
 * grid's span-cell pool. Mode 1 queues changed areas in delayed-range pools, one for the screen
 * and one for print, and evaluates them later; mode 2 evaluates an area as soon as it is marked;
 * mode 0 turns floating off. An evaluation builds an Eval and calls EvalFloatCell for each cell.
 * That call re-spans the cell, and the float block on its left, through FloatCellText, which
 * measures the text against the widths of cells that accept flooding; the changed cells are
 * collected for redrawing. The remaining methods widen ranges by existing float blocks, so that
 * invalidation and redraw cover text spilling out of them.
 */
#include "features/GXGridFloatCellsImp.h"
#include "controls/GXControl.h"
#include "controls/GXEditControl.h"
#include "controls/GXStatic.h"
#include "core/GXFont.h"
#include "core/GXLibraryState.h"
#include "features/GXDelayedRangePool.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXSpanCellPool.h"
#include "features/GXSpanEvaluation.h"
#include <algorithm>
#include <unordered_map>

namespace {
// Null when the grid has no pool or its pool is not a span-cell pool.
CGXSpanCellPool* FloatPool(CGXGridCore* pGrid)
{
    return dynamic_cast<CGXSpanCellPool*>(pGrid->GetFloatPool());
}

// The print pool while printing, the screen pool otherwise.
CGXDelayedRangePool* FloatDelayed(CGXGridCore* pGrid, BOOL bPrinting)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return nullptr;
    return dynamic_cast<CGXDelayedRangePool*>(
        pParam->m_apPools[bPrinting ? gxPoolPrintDelayed : gxPoolFloatDelayed]);
}
} // namespace

// State of one evaluation run, shared by all the cells it evaluates.
struct CGXGridFloatCellsImp::Eval
{
    explicit Eval(CGXGridCore* p) : pGrid(p), styles(p) { }
    CGXGridCore* pGrid;
    // Style cache the evaluation reads cell styles from.
    CGXSpanStyleCache styles;
    CGXRange changed; // invalid until something changes
    // Grid DC borrowed for measuring; while it is null, no cell gets a float block.
    CDC* pDC = nullptr;
    std::unordered_map<ULONGLONG, BOOL> floats; // (row, col) -> may float, this evaluation
};

// Does nothing when the mode is unchanged; otherwise the float pools are rebuilt for the new mode.
void CGXGridFloatCellsImp::SetFloatMode(CGXGridCore* pGrid, WORD wMode, BOOL bRedraw)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || pParam->m_wFloatCellsMode == wMode)
        return;
    pParam->m_wFloatCellsMode = wMode;
    // Both pools are deleted, so no span or pending area of the old mode survives.
    for (int i : {gxPoolFloatDelayed, gxPoolFloatSpans}) {
        delete pParam->m_apPools[i];
        pParam->m_apPools[i] = nullptr;
    }
    CGXGridLibraryState& state = GXGetLibraryState();
    // Modes 1 and 2 get a span pool, and only mode 1 gets a pending pool. Without the library's
    // factories the pool stays null, and evaluation then does nothing.
    if ((wMode == 1 || wMode == 2) && state.m_pSpanCellPoolImp != nullptr)
        pParam->m_apPools[gxPoolFloatSpans] = state.m_pSpanCellPoolImp->CreateSpanCellPool();
    if (wMode == 1 && state.m_pDelayedRangePoolImp != nullptr) {
        pParam->m_apPools[gxPoolFloatDelayed] =
            state.m_pDelayedRangePoolImp->CreateDelayedRangePool();
        // The whole table is queued with no column limit, so every cell is evaluated again.
        MarkFloatRangeDirty(pGrid, CGXRange().SetTable(), GX_INVALID);
    }
    if (bRedraw)
        pGrid->RedrawAll(GX_UPDATENOW, FALSE);
}

// An nMaxCol of GX_INVALID means no column limit.
void CGXGridFloatCellsImp::MarkFloatRangeDirty(CGXGridCore* pGrid, const CGXRange& rangeIn,
                                               ROWCOL nMaxCol)
{
    const WORD wMode = pGrid->GetFloatMode();
    CGXRange range(rangeIn);
    // Mode 2 evaluates at once and redraws what changed.
    if (wMode == 2) {
        CGXRange changed;
        if (EvalFloatCells(pGrid, range, changed, FALSE))
            GXRedrawSpanArea(pGrid, changed, FALSE);
        return;
    }
    // Modes other than 1, and ranges that do not resolve to data cells, queue nothing.
    if (wMode != 1 ||
        !GXConcreteSpanRange(pGrid, range, pGrid->GetHeaderRowCount() + 1,
                             pGrid->GetHeaderColCount() + 1))
        return;
    // A caller that knows how far text may float limits every pending area to that column.
    auto add = [&](CGXDelayedRangePool* pPool) {
        pPool->AddRange(range);
        if (nMaxCol != GX_INVALID)
            pPool->ClampCols(nMaxCol);
    };
    // The screen pool is skipped while printing; the print pool, when present, always gets the
    // area.
    if (!pGrid->IsPrinting())
        if (CGXDelayedRangePool* pDisplay = FloatDelayed(pGrid, FALSE))
            add(pDisplay);
    if (CGXDelayedRangePool* pPrint = FloatDelayed(pGrid, TRUE))
        add(pPrint);
}

// Evaluation chooses the print or screen pool from IsPrinting itself, so bPrinting is not read.
BOOL CGXGridFloatCellsImp::ResolveFloatRange(CGXGridCore* pGrid, const CGXRange& range,
                                             BOOL bPrinting)
{
    (void)bPrinting;
    CGXRange changed;
    if (!EvalFloatCells(pGrid, range, changed, FALSE))
        return FALSE;
    GXRedrawSpanArea(pGrid, changed, FALSE);
    return TRUE;
}

// Returns TRUE when a block changed and unites the changed cells into changed, which is not
// cleared first. Returns FALSE in mode 0, while span evaluation is suspended, or without a span
// pool.
BOOL CGXGridFloatCellsImp::EvalFloatCells(CGXGridCore* pGrid, const CGXRange& rangeIn,
                                          CGXRange& changed, BOOL bForce)
{
    const WORD wMode = pGrid->GetFloatMode();
    if ((wMode != 1 && wMode != 2) || pGrid->m_bSuspendSpanEvaluation ||
        FloatPool(pGrid) == nullptr)
        return FALSE;
    CGXRange range(rangeIn);
    if (!GXConcreteSpanRange(pGrid, range, pGrid->GetHeaderRowCount() + 1,
                             pGrid->GetHeaderColCount() + 1))
        return FALSE;
    Eval ev(pGrid);
    BOOL bChanged = FALSE;
    ev.pDC = pGrid->BorrowGridDC();
    {
        CGXUpdateLock lock(pGrid->GetParam(), !bForce);
        auto evalCell = [&](ROWCOL nRow, ROWCOL nCol) { return EvalFloatCell(ev, nRow, nCol); };
        // Mode 1 evaluates the cells within range that are pending in the pool for the current
        // output; mode 2 goes through GXEvalShownCells.
        if (wMode == 1)
            bChanged = GXEvalPendingCells(pGrid, FloatDelayed(pGrid, pGrid->IsPrinting()), range,
                                          TRUE, ev.styles, evalCell);
        else
            bChanged = GXEvalShownCells(pGrid, range, ev.styles, evalCell);
    }
    // The DC is given back only when one was borrowed.
    if (ev.pDC != nullptr)
        pGrid->ReturnGridDC();
    if (ev.changed.IsValid())
        GXUniteChanged(changed, ev.changed.top, ev.changed.left, ev.changed.bottom,
                       ev.changed.right);
    return bChanged;
}

// With bFloat TRUE, asks whether the cell's text may float out; with FALSE, whether the cell may
// take a neighbour's text.
BOOL CGXGridFloatCellsImp::CellFloats(Eval& ev, ROWCOL nRow, ROWCOL nCol, BOOL bFloat)
{
    CGXGridCore* pGrid = ev.pGrid;
    const CGXStyle& style = ev.styles.Get(nRow, nCol);
    CGXControl* pControl = pGrid->LookupControl(style.GetControl());
    // A control that is no text cell (a check box, a button ...) answers for itself: by
    // default it neither floats nor is flooded. Text cells, static and edit kinds, follow
    // the feature's rule (the edit cell's own answer counts empty cells otherwise).
    if (pControl != nullptr && dynamic_cast<CGXStatic*>(pControl) == nullptr &&
        dynamic_cast<CGXEditControl*>(pControl) == nullptr)
        return pControl->AllowsTextFloat(nRow, nCol, style, bFloat);
    return CanFloatCell(pGrid, pControl, nRow, nCol, style, bFloat);
}

BOOL CGXGridFloatCellsImp::EvalFloatCell(Eval& ev, ROWCOL nRow, ROWCOL nCol)
{
    CGXGridCore* pGrid = ev.pGrid;
    // Header cells never float.
    if (nRow <= pGrid->GetHeaderRowCount() || nCol <= pGrid->GetHeaderColCount())
        return FALSE;
    const BOOL bFloats = CellFloats(ev, nRow, nCol, TRUE);
    // The block of the left neighbour may reach into this cell, or must stop before it.
    ROWCOL nStart = nCol;
    // The column right after the headers has no left neighbour to check. Otherwise the start is
    // the left edge of the neighbour's block, or the neighbour itself when it is in no block.
    if (nCol - 1 > pGrid->GetHeaderColCount()) {
        CGXRange block;
        nStart = GetFloatBlock(pGrid, nRow, nCol - 1, block) != nullptr ? block.left : nCol - 1;
    }
    BOOL bChanged = FALSE;
    // Order matters. A floating cell takes its own span first, so the left block then stops before
    // it. Otherwise the left block is redone first and may reach into this cell, which then keeps
    // that block. Example: column 3 holds long text and column 4 is cleared; column 3 is
    // re-spanned first and may now reach column 5, and column 4 stays in that block.
    if (bFloats) {
        bChanged |= FloatCellText(ev, nRow, nCol);
        if (nStart != nCol)
            bChanged |= FloatCellText(ev, nRow, nStart);
    } else {
        if (nStart != nCol)
            bChanged |= FloatCellText(ev, nRow, nStart);
        bChanged |= FloatCellText(ev, nRow, nCol);
    }
    return bChanged;
}

// Spans the cell over the following cells until their widths hold its text. With columns 50 pixels
// wide and text 120 wide in column 3, columns 4 and 5 are added (100 pixels, then 150), giving the
// block 3..5.
BOOL CGXGridFloatCellsImp::FloatCellText(Eval& ev, ROWCOL nRow, ROWCOL nCol)
{
    CGXGridCore* pGrid = ev.pGrid;
    CGXSpanCellPool* pPool = FloatPool(pGrid);
    if (pPool == nullptr)
        return FALSE;
    CGXRange old(nRow, nCol, nRow, nCol);
    const BOOL bOld = GetFloatBlock(pGrid, nRow, nCol, old) != nullptr;
    ROWCOL nEnd = nCol;
    // Without a DC, or when the cell does not float, nEnd stays nCol, which drops the cell's own
    // block.
    if (ev.pDC != nullptr && CellFloats(ev, nRow, nCol, TRUE)) {
        const CGXStyle& style = ev.styles.Get(nRow, nCol);
        // A cell whose control is not registered in this grid has no text to measure.
        CGXControl* pControl = pGrid->LookupControl(style.GetControl());
        const int cxText = pControl == nullptr
            ? 0
            : pControl
                  ->MeasureCellSize(ev.pDC, nRow, nCol, style, &pGrid->GetStandardStyle(), FALSE)
                  .cx;
        const ROWCOL nCols = pGrid->GetColCount();
        int cx = pGrid->GetColPixelWidth(nCol);
        // Growth stops at the first cell that cannot be flooded or at the last column.
        while (cx < cxText && nEnd < nCols && CellFloats(ev, nRow, nEnd + 1, FALSE)) {
            ++nEnd;
            cx += pGrid->GetColPixelWidth(nEnd);
        }
    }
    // A cell inside another's block that does not float itself keeps that block.
    if (bOld && old.left != nCol && nEnd == nCol)
        return FALSE;
    // An unchanged block is not written again and reports no change.
    if ((bOld ? old.right : nCol) == nEnd && (!bOld || old.left == nCol))
        return FALSE;
    // The last argument tells whether the block really spans more than one cell.
    pPool->SetSpan(nRow, nCol, nRow, nEnd, nEnd != nCol);
    // The changed area covers both the old block and the new one, so cells that a shrinking block
    // gives up are redrawn.
    CGXRange area(nRow, std::min(nCol, old.left), nRow, std::max(nEnd, old.right));
    GXUniteChanged(ev.changed, area.top, area.left, area.bottom, area.right);
    return TRUE;
}

// Covered or merged cells never float or take text, and the style must include and set the float
// (or flood) attribute. After that, the control answers, or else the default rule does.
BOOL CGXGridFloatCellsImp::CanFloatCell(CGXGridCore* pGrid, CGXControl* pControl, ROWCOL nRow,
                                        ROWCOL nCol, const CGXStyle& style, BOOL bFloatOrFlood)
{
    if (pGrid->GetFloatMode() == 0)
        return FALSE;
    CGXRange block;
    if (pGrid->GetCoveredBlock(nRow, nCol, block) != nullptr ||
        pGrid->GetMergeBlock(nRow, nCol, block, -1) != nullptr)
        return FALSE;
    if (bFloatOrFlood) {
        if (!style.GetInclude(gxFloatCell) || !style.GetFloatCell())
            return FALSE;
    } else if (!style.GetInclude(gxFloodCell) || !style.GetFloodCell() ||
               nCol > pGrid->GetColCount()) {
        return FALSE;
    }
    if (pControl != nullptr)
        return pControl->CanFloatCell(nRow, nCol, style, bFloatOrFlood);
    return CanFloatDefault(pGrid, nRow, nCol, style, bFloatOrFlood);
}

BOOL CGXGridFloatCellsImp::CanFloatDefault(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                           const CGXStyle& style, BOOL bFloat)
{
    (void)pGrid, (void)nRow, (void)nCol;
    // A cell may be flooded only when it is empty.
    if (!bFloat)
        return style.GetValue().IsEmpty();
    // A floating cell must hold text, and not in a font with a nonzero orientation.
    if ((style.GetInclude(gxFont) || style.HasFontObject()) &&
        style.GetFont().GetLogFontRef().lfOrientation != 0)
        return FALSE;
    return !style.GetValue().IsEmpty();
}

// Only blocks wider than one cell count. The block is limited to nRow and returned through the
// caller's range, whose address is the result.
CGXRange* CGXGridFloatCellsImp::GetFloatBlock(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                              CGXRange& range)
{
    CGXSpanCellPool* pPool = FloatPool(pGrid);
    if (pPool == nullptr || pGrid->GetFloatMode() == 0)
        return nullptr;
    CGXRange block(nRow, nCol, nRow, nCol);
    if (!pPool->Lookup(nRow, nCol, block) || block.left > nCol || block.right < nCol ||
        block.left == block.right)
        return nullptr;
    range = CGXRange(nRow, block.left, nRow, block.right);
    return &range;
}

// The range is grown by the float blocks it touches before it is invalidated.
void CGXGridFloatCellsImp::RefreshFloatBlocks(CGXGridCore* pGrid, const CGXRange& range,
                                              UINT nFlags)
{
    CGXRange area(range);
    GrowRangeByFloat(pGrid, area);
    pGrid->InvalidateCellRange(area, nFlags, TRUE);
}

// Sets the span directly, without measuring, and redraws the union of the old block and the new
// one.
void CGXGridFloatCellsImp::RefreshFloatedCells(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                               ROWCOL nToRow, ROWCOL nToCol, UINT nFlags)
{
    CGXSpanCellPool* pPool = FloatPool(pGrid);
    if (pPool == nullptr || pGrid->GetFloatMode() == 0)
        return;
    CGXRange old(nRow, nCol, nRow, nCol);
    GetFloatBlock(pGrid, nRow, nCol, old);
    // The last argument is FALSE when the new span is a single cell.
    pPool->SetSpan(nRow, nCol, nToRow, nToCol, nToRow != nRow || nToCol != nCol);
    RedrawFloatedCells(pGrid, std::min(nRow, old.top), std::min(nCol, old.left),
                       std::max(nToRow, old.bottom), std::max(nToCol, old.right), nFlags, TRUE);
}

void CGXGridFloatCellsImp::RedrawFloatedCells(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                              ROWCOL nToRow, ROWCOL nToCol, UINT nFlags,
                                              BOOL bCreateHint)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return;
    // Invalidation is skipped while updates are locked, but the hint is still sent.
    if (!pParam->m_bLockUpdate) {
        CGXRange block(nRow, nCol, nRow, nCol);
        GetFloatBlock(pGrid, nRow, nCol, block);
        // The area is extended to the end of the float block that the first cell lies in.
        pGrid->InvalidateCellRange(
            CGXRange(nRow, nCol, std::max(nToRow, block.bottom), std::max(nToCol, block.right)),
            nFlags, FALSE);
    }
    if (CGXAbstractGridUpdateHintImp* pHints = bCreateHint ? GXHintSender(pGrid) : nullptr)
        pHints->SendRedrawFloatedHint(pGrid, CGXRange(nRow, nCol, nToRow, nToCol), nFlags);
}

void CGXGridFloatCellsImp::InvalidateFloatBlocks(CGXGridCore* pGrid, const CGXRange& range)
{
    CGXRange area(range);
    GrowRangeByFloat(pGrid, area);
    GXInvalidateSpanArea(pGrid, area);
}

void CGXGridFloatCellsImp::GrowRangeByFloat(CGXGridCore* pGrid, CGXRange& range)
{
    // Only cell ranges with ordered bounds are grown.
    if (pGrid->GetFloatMode() == 0 || !range.IsCells() || range.bottom < range.top ||
        range.right < range.left)
        return;
    GXGrowRangeByBlocks(range, TRUE, [&](ROWCOL nRow, ROWCOL nCol, CGXRange& block) {
        return GetFloatBlock(pGrid, nRow, nCol, block);
    });
}

BOOL CGXGridFloatCellsImp::QueryFloatRange(CGXGridCore* pGrid, const CGXRange& range,
                                           CGXRange& result)
{
    result = range;
    GrowRangeByFloat(pGrid, result);
    // TRUE when float blocks widened the range.
    return !(result == range);
}

// Installs the span and delayed pools and the feature, together with the drawing of spanned cells
// and size calculation.
void GXImplementFloatCells(CGXGridCore* pGrid)
{
    GXImplementSpanCellPool();
    GXImplementDelayedRangePool();
    GXInstallGridFeature<gxSlotFloatCells, CGXGridFloatCellsImp>(pGrid);
    GXImplementDrawSpannedCells(pGrid);
    GXImplementCalcSize(pGrid);
}
