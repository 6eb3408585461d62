/*
 * Merged blocks are worked out from cell styles and kept in the grid parameter object's pools: one
 * span-cell pool per direction, horizontal (direction 0) and vertical (direction 1), plus a pool
 * of areas still to evaluate in delayed mode. SetMergeMode rebuilds those pools, and
 * MarkMergeRangeDirty then either evaluates a changed area at once or queues it. Evaluation runs
 * EvalMergeCells, then EvalCell, JoinPair and StoreBlock, and one Eval object carries the style
 * cache, a store counter and the union of changed areas through that chain. GetMergeBlock,
 * GrowRangeByMerge and the refresh methods read the pools to widen what gets redrawn.
 */
#include "features/GXGridMergeCellsImp.h"
#include "controls/GXControl.h"
#include "core/GXLibraryState.h"
#include "features/GXDelayedRangePool.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXSpanCellPool.h"
#include "features/GXSpanEvaluation.h"
#include <algorithm>

namespace {
// Direction 0 picks the horizontal pool and any other value the vertical one. The result is
// nullptr when there is no parameter object, the slot is empty or it holds another pool type, so
// every caller must test it.
CGXSpanCellPool* MergePool(CGXGridCore* pGrid, int nDirection)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return nullptr;
    return dynamic_cast<CGXSpanCellPool*>(
        pParam->m_apPools[nDirection == 0 ? gxPoolMergeSpansH : gxPoolMergeSpansV]);
}

// Pending areas of delayed evaluation; nullptr unless SetMergeMode created that pool for delayed
// mode.
CGXDelayedRangePool* MergeDelayed(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != nullptr
        ? dynamic_cast<CGXDelayedRangePool*>(pParam->m_apPools[gxPoolMergeDelayed])
        : nullptr;
}

// The evaluation part of the merge mode (0 off, gxMergeDelayed or gxMergeImmediate); the direction
// bits above it are dropped.
WORD EvalMode(CGXGridCore* pGrid) { return (WORD)(pGrid->GetMergeMode() & 3); }

// The block along one direction that holds the cell: its first and last row (vertical) or
// column (horizontal). FALSE, with both at the cell, when it belongs to none.
BOOL BlockAlong(CGXGridCore* pGrid, int nDirection, ROWCOL nRow, ROWCOL nCol, ROWCOL& nStart,
                ROWCOL& nEnd)
{
    // Position along the direction: the column for horizontal blocks, the row for vertical ones.
    // Example: a horizontal span over columns 3..5 and the cell (2,4) give nPos 4 and a result of
    // 3..5, TRUE.
    const ROWCOL nPos = nDirection == 0 ? nCol : nRow;
    nStart = nEnd = nPos;
    CGXSpanCellPool* pPool = MergePool(pGrid, nDirection);
    CGXRange range(nRow, nCol, nRow, nCol);
    if (pPool == nullptr || !pPool->Lookup(nRow, nCol, range))
        return FALSE;
    const ROWCOL nFirst = nDirection == 0 ? range.left : range.top;
    const ROWCOL nLast = nDirection == 0 ? range.right : range.bottom;
    // A span that misses the cell's position, or covers a single cell, counts as no block, so both
    // ends stay at the cell.
    if (nFirst > nPos || nLast < nPos || nFirst == nLast)
        return FALSE;
    nStart = nFirst;
    nEnd = nLast;
    return TRUE;
}
} // namespace

// State of one EvalMergeCells run, shared by EvalCell, JoinPair and StoreBlock. wMode is read once
// at the start, styles caches the styles the pair checks read, changed collects every stored area,
// and nStores lets EvalCell tell whether a pair check stored anything.
struct CGXGridMergeCellsImp::Eval
{
    explicit Eval(CGXGridCore* p) : pGrid(p), wMode(p->GetMergeMode()), styles(p) { }
    CGXGridCore* pGrid;
    WORD wMode;
    CGXSpanStyleCache styles;
    CGXRange changed; // invalid until something changes
    size_t nStores = 0; // blocks stored so far
};

// Nothing happens when there is no parameter object or the mode is unchanged. Otherwise all three
// pools are deleted, and only those the new mode uses are created again.
void CGXGridMergeCellsImp::SetMergeMode(CGXGridCore* pGrid, WORD wMode, BOOL bRedraw)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || pParam->m_wMergeCellsMode == wMode)
        return;
    pParam->m_wMergeCellsMode = wMode;
    // The parameter object owns the pools. Deleting them drops every block worked out under the
    // old mode, so no block from that mode outlives the change.
    for (int i : {gxPoolMergeDelayed, gxPoolMergeSpansH, gxPoolMergeSpansV}) {
        delete pParam->m_apPools[i];
        pParam->m_apPools[i] = nullptr;
    }
    CGXGridLibraryState& state = GXGetLibraryState();
    const WORD wEval = (WORD)(wMode & 3);
    // Any evaluation mode needs both span pools. Without the library's span-cell pool
    // implementation, registered by GXImplementMergeCells, none is made and lookups find no
    // blocks.
    if (wEval != 0 && state.m_pSpanCellPoolImp != nullptr) {
        pParam->m_apPools[gxPoolMergeSpansH] = state.m_pSpanCellPoolImp->CreateSpanCellPool();
        pParam->m_apPools[gxPoolMergeSpansV] = state.m_pSpanCellPoolImp->CreateSpanCellPool();
    }
    if (wEval == gxMergeDelayed && state.m_pDelayedRangePoolImp != nullptr) {
        pParam->m_apPools[gxPoolMergeDelayed] =
            state.m_pDelayedRangePoolImp->CreateDelayedRangePool();
        // Delayed mode starts with the whole table pending, so every cell is evaluated before it
        // is drawn.
        MarkMergeRangeDirty(pGrid, CGXRange().SetTable(), GX_INVALID, GX_INVALID);
    }
    // Immediate evaluation sets up the pools alone: blocks come with the next change.
    if (bRedraw)
        pGrid->RedrawAll(GX_UPDATENOW, FALSE);
}

void CGXGridMergeCellsImp::MarkMergeRangeDirty(CGXGridCore* pGrid, const CGXRange& rangeIn,
                                               ROWCOL nMaxRow, ROWCOL nMaxCol)
{
    const WORD wEval = EvalMode(pGrid);
    CGXRange range(rangeIn);
    // Immediate mode evaluates the area now and redraws what changed; delayed mode only records
    // the area.
    if (wEval == gxMergeImmediate) {
        // Neighbours of the area may join it or leave it.
        if (range.IsCells()) {
            // Cell ranges grow by one on every side, held at 1 and GX_MAXROWCOL: cells
            // (5,3)..(5,3) become (4,2)..(6,4). Row, column and table ranges are left as given.
            range.top = range.top > 1 ? range.top - 1 : range.top;
            range.left = range.left > 1 ? range.left - 1 : range.left;
            range.bottom = range.bottom < GX_MAXROWCOL ? range.bottom + 1 : range.bottom;
            range.right = range.right < GX_MAXROWCOL ? range.right + 1 : range.right;
        }
        CGXRange changed;
        if (EvalMergeCells(pGrid, range, changed, FALSE))
            GXRedrawSpanArea(pGrid, changed, TRUE);
        return;
    }
    CGXDelayedRangePool* pDelayed = MergeDelayed(pGrid);
    // Nothing is queued when merging is off, the pending pool is missing, or the range cannot be
    // turned into concrete cells.
    if (wEval != gxMergeDelayed || pDelayed == nullptr || !GXConcreteSpanRange(pGrid, range, 1, 1))
        return;
    // Hidden rows and columns at the edges are looked through: the area takes them in.
    const ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    // Example: an area of rows 5..5 with row 4 hidden and row 3 shown becomes rows 3..5, because
    // delayed EvalCell pairs row 5 with row 3 across the hidden one.
    while (range.top > 1 && GXIsHiddenRow(pGrid, range.top))
        --range.top;
    while (range.bottom < nRows && GXIsHiddenRow(pGrid, range.bottom))
        ++range.bottom;
    while (range.left > 1 && GXIsHiddenCol(pGrid, range.left))
        --range.left;
    while (range.right < nCols && GXIsHiddenCol(pGrid, range.right))
        ++range.right;
    pDelayed->AddRange(range);
    // A caller that knows how far blocks may reach limits every pending area to that.
    if (nMaxRow != GX_INVALID)
        pDelayed->ClampRows(nMaxRow);
    if (nMaxCol != GX_INVALID)
        pDelayed->ClampCols(nMaxCol);
}

// Evaluates the range (in delayed mode only its pending cells) and redraws the changed area.
// Returns TRUE only when a block changed; bPrinting is not used.
BOOL CGXGridMergeCellsImp::ResolveMergeRange(CGXGridCore* pGrid, const CGXRange& range,
                                             BOOL bPrinting)
{
    (void)bPrinting;
    CGXRange changed;
    if (!EvalMergeCells(pGrid, range, changed, FALSE))
        return FALSE;
    GXRedrawSpanArea(pGrid, changed, TRUE);
    return TRUE;
}

BOOL CGXGridMergeCellsImp::EvalMergeCells(CGXGridCore* pGrid, const CGXRange& rangeIn,
                                          CGXRange& changed, BOOL bForce)
{
    const WORD wEval = EvalMode(pGrid);
    // Off mode, or a grid with span evaluation suspended, evaluates nothing and leaves changed
    // untouched.
    if (wEval == 0 || pGrid->m_bSuspendSpanEvaluation)
        return FALSE;
    CGXRange range(rangeIn);
    if (!GXConcreteSpanRange(pGrid, range, 1, 1))
        return FALSE;
    Eval ev(pGrid);
    BOOL bChanged = FALSE;
    {
        // The lock gets !bForce and lives only inside this block, so it ends before the changed
        // area is handed back.
        CGXUpdateLock lock(pGrid->GetParam(), !bForce);
        // Delayed, hidden cells are evaluated too: EvalCell looks through them.
        auto evalCell = [&](ROWCOL nRow, ROWCOL nCol) { return EvalCell(ev, nRow, nCol); };
        // Delayed mode visits only the cells inside range that are still pending in the delayed
        // pool; immediate mode visits the shown cells of range.
        if (wEval == gxMergeDelayed)
            bChanged =
                GXEvalPendingCells(pGrid, MergeDelayed(pGrid), range, FALSE, ev.styles, evalCell);
        else
            bChanged = GXEvalShownCells(pGrid, range, ev.styles, evalCell);
    }
    // changed is only widened, never reset, so a caller may gather several runs into one area.
    if (ev.changed.IsValid())
        GXUniteChanged(changed, ev.changed.top, ev.changed.left, ev.changed.bottom,
                       ev.changed.right);
    return bChanged;
}

// The cell is paired with its neighbour before and after it in each direction the mode does not
// switch off. A change can spread further out, so each side walks outward pair by pair.
BOOL CGXGridMergeCellsImp::EvalCell(Eval& ev, ROWCOL nRow, ROWCOL nCol)
{
    CGXGridCore* pGrid = ev.pGrid;
    const BOOL bDelayed = (ev.wMode & 3) == gxMergeDelayed;
    const ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    BOOL bChanged = FALSE;
    for (int nDirection = 0; nDirection < 2; ++nDirection) {
        if (ev.wMode & (nDirection == 0 ? gxMergeNoHorizontal : gxMergeNoVertical))
            continue;
        const ROWCOL nPos = nDirection == 0 ? nCol : nRow;
        const ROWCOL nLast = nDirection == 0 ? nCols : nRows;
        auto hidden = [&](ROWCOL n) {
            return nDirection == 0 ? GXIsHiddenCol(pGrid, n) : GXIsHiddenRow(pGrid, n);
        };
        auto pair = [&](ROWCOL a, ROWCOL b) {
            return nDirection == 0 ? JoinPair(ev, 0, nRow, a, nRow, b)
                                   : JoinPair(ev, 1, a, nCol, b, nCol);
        };
        // The neighbour before: delayed, hidden ones are looked through.
        if (nPos > 1) {
            ROWCOL nPrev = nPos - 1;
            // In delayed mode hidden neighbours are skipped, so cells on both sides of a hidden
            // row or column are compared directly; the skip stops at 1.
            while (bDelayed && nPrev > 1 && hidden(nPrev))
                --nPrev;
            ROWCOL b = nPos;
            // A change may reach further back: pairs are checked until one stays.
            for (;;) {
                // The walk goes on only while a pair reports a change and really stored a block. A
                // deferred pair (TRUE with no store) or a pair with nothing to do ends it.
                // Example: a cell in column 5 joins column 4, then the pair 3,4 is checked, and so
                // on toward column 1.
                const size_t nStores = ev.nStores;
                if (!pair(nPrev, b))
                    break;
                bChanged = TRUE;
                if (nPrev <= 1 || nStores == ev.nStores)
                    break;
                b = nPrev;
                --nPrev;
            }
        }
        if (nPos < nLast) {
            ROWCOL nNext = nPos + 1;
            // The same walk forward, up to the last row or column.
            while (bDelayed && nNext < nLast && hidden(nNext))
                ++nNext;
            ROWCOL a = nPos;
            for (;;) {
                const size_t nStores = ev.nStores;
                if (!pair(a, nNext))
                    break;
                bChanged = TRUE;
                if (nNext >= nLast || nStores == ev.nStores)
                    break;
                a = nNext;
                ++nNext;
            }
        }
    }
    return bChanged;
}

// A lies before B along the direction, and both share a row (horizontal) or a column (vertical).
// Returns TRUE when the pool changed or the pair was deferred.
BOOL CGXGridMergeCellsImp::JoinPair(Eval& ev, int nDirection, ROWCOL nRowA, ROWCOL nColA,
                                    ROWCOL nRowB, ROWCOL nColB)
{
    CGXGridCore* pGrid = ev.pGrid;
    const BOOL bDelayed = (ev.wMode & 3) == gxMergeDelayed;
    // Delayed mode defers a pair that lies in a hidden row (horizontal) or column (vertical), or
    // whose B lies in a hidden column or row, without storing anything.
    if (bDelayed &&
        (nDirection == 0 ? GXIsHiddenRow(pGrid, nRowA) || GXIsHiddenCol(pGrid, nColB)
                         : GXIsHiddenCol(pGrid, nColA) || GXIsHiddenRow(pGrid, nRowB)))
        return TRUE; // worked out again once it shows
    ROWCOL nStartA, nEndA, nStartB, nEndB;
    const BOOL bBlockA = BlockAlong(pGrid, nDirection, nRowA, nColA, nStartA, nEndA);
    const BOOL bBlockB = BlockAlong(pGrid, nDirection, nRowB, nColB, nStartB, nEndB);
    const CGXStyle& styleA = ev.styles.Get(nRowA, nColA);
    const CGXStyle& styleB = ev.styles.Get(nRowB, nColB);
    // The pair joins only when both cells allow merging in this direction and their values compare
    // equal.
    const BOOL bJoin = CanMergeCell(pGrid, nRowA, nColA, styleA, nDirection) &&
        CanMergeCell(pGrid, nRowB, nColB, styleB, nDirection) &&
        CompareMergeValues(pGrid, styleA, styleB);
    const ROWCOL nPosA = nDirection == 0 ? nColA : nRowA;
    const ROWCOL nPosB = nDirection == 0 ? nColB : nRowB;
    auto store = [&](ROWCOL nFirst, ROWCOL nLast) {
        if (nDirection == 0)
            StoreBlock(ev, 0, nRowA, nFirst, nRowA, nLast);
        else
            StoreBlock(ev, 1, nFirst, nColA, nLast, nColA);
    };
    if (bJoin) {
        // The same end means A and B already lie in one block.
        if (bBlockA && bBlockB && nEndA == nEndB)
            return FALSE; // one block already
        // Example: A in column 4 with no block and B in block 5..7. The span at 5 is cleared, then
        // 4..7 is stored. Without a block at A, nStartA is A's own position.
        if (bBlockB)
            store(nStartB, nStartB); // B's old block goes
        store(nStartA, std::max(nEndB, nPosB));
        return TRUE;
    }
    // Apart: a block holding both is cut between them.
    if (!bBlockA || nEndA < nPosB)
        return FALSE;
    // The whole block is cleared at its start, then the parts up to A and from B are stored again
    // wherever they are longer than one cell. Example: block 2..6 with A 4 and B 5 gives 2..4 and
    // 5..6; block 2..3 with A 2 and B 3 leaves no block.
    store(nStartA, nStartA);
    if (nStartA < nPosA)
        store(nStartA, nPosA);
    if (nEndA > nPosB)
        store(nPosB, nEndA);
    return TRUE;
}

// Writes one span into the pool at the first cell; a span ending at that cell (bSet FALSE) removes
// the block there. The redraw area covers both the old and the new extent.
void CGXGridMergeCellsImp::StoreBlock(Eval& ev, int nDirection, ROWCOL nRow, ROWCOL nCol,
                                      ROWCOL nToRow, ROWCOL nToCol)
{
    CGXGridCore* pGrid = ev.pGrid;
    CGXSpanCellPool* pPool = MergePool(pGrid, nDirection);
    if (pPool == nullptr)
        return;
    // The old block at the first cell, for the area to redraw.
    CGXRange old(nRow, nCol, nRow, nCol);
    ROWCOL nStart, nEnd;
    // Looked up before SetSpan, which replaces the block at this cell.
    if (BlockAlong(pGrid, nDirection, nRow, nCol, nStart, nEnd)) {
        if (nDirection == 0)
            old = CGXRange(nRow, nStart, nRow, nEnd);
        else
            old = CGXRange(nStart, nCol, nEnd, nCol);
    }
    const BOOL bSet = nToRow != nRow || nToCol != nCol;
    pPool->SetSpan(nRow, nCol, nToRow, nToCol, bSet);
    // EvalCell compares this counter before and after each pair check.
    ++ev.nStores;
    CGXRange area(nRow, nCol, nToRow, nToCol);
    area.Unite(area, old);
    GXUniteChanged(ev.changed, area.top, area.left, area.bottom, area.right);
    // Floating text around a merged block is worked out again.
    pGrid->MarkFloatRangeDirty(area);
}

// TRUE when the cell may take part in a block in this direction.
BOOL CGXGridMergeCellsImp::CanMergeCell(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                        const CGXStyle& style, int nDirection)
{
    const WORD wMode = pGrid->GetMergeMode();
    // In delayed mode hidden cells pass without their style being read.
    if ((wMode & 3) == gxMergeDelayed && (GXIsHiddenRow(pGrid, nRow) || GXIsHiddenCol(pGrid, nCol)))
        return TRUE;
    // The style must carry the merge attribute, and with merging off every cell is refused.
    if ((wMode & 3) == 0 || !style.GetInclude(gxMergeCell))
        return FALSE;
    const int nBits = style.GetMergeCell();
    // The style's bit for this direction must be set, and the mode must not switch that direction
    // off.
    if (nDirection == 0 && (!(nBits & gxMergeHorizontal) || (wMode & gxMergeNoHorizontal)))
        return FALSE;
    if (nDirection == 1 && (!(nBits & gxMergeVertical) || (wMode & gxMergeNoVertical)))
        return FALSE;
    CGXRange covered;
    // Cells inside a covered block never merge.
    if (pGrid->GetCoveredBlock(nRow, nCol, covered) != nullptr)
        return FALSE;
    // The cell's control has the last say.
    CGXControl* pControl = pGrid->LookupControl(style.GetControl());
    // A cell with no control may merge.
    return pControl == nullptr || pControl->CanMergeCell(nRow, nCol, style, nDirection);
}

// Both styles must carry the merge attribute. When both set gxMergeValuesOnly only the values are
// compared; otherwise each style must contain the other.
BOOL CGXGridMergeCellsImp::CompareMergeValues(CGXGridCore* pGrid, const CGXStyle& style1,
                                              const CGXStyle& style2)
{
    (void)pGrid;
    if (!style1.GetInclude(gxMergeCell) || !style2.GetInclude(gxMergeCell))
        return FALSE;
    if ((style1.GetMergeCell() & gxMergeValuesOnly) && (style2.GetMergeCell() & gxMergeValuesOnly))
        return style1.GetValue() == style2.GetValue();
    return style1.ContainsStyle(style2) && style2.ContainsStyle(style1);
}

// nDirection -1 tries horizontal first, then vertical. On success range is filled and its address
// returned; otherwise the result is nullptr and range is left as it was.
CGXRange* CGXGridMergeCellsImp::GetMergeBlock(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                              CGXRange& range, int nDirection)
{
    if (EvalMode(pGrid) == 0)
        return nullptr;
    for (int d = 0; d < 2; ++d) {
        if (nDirection != -1 && nDirection != d)
            continue;
        ROWCOL nStart, nEnd;
        if (!BlockAlong(pGrid, d, nRow, nCol, nStart, nEnd))
            continue;
        range = d == 0 ? CGXRange(nRow, nStart, nRow, nEnd) : CGXRange(nStart, nCol, nEnd, nCol);
        return &range;
    }
    return nullptr;
}

// The range is widened by the blocks it touches before it is invalidated, so those blocks repaint
// whole.
void CGXGridMergeCellsImp::RefreshMergeBlocks(CGXGridCore* pGrid, const CGXRange& range,
                                              UINT nFlags)
{
    CGXRange area(range);
    GrowRangeByMerge(pGrid, area);
    pGrid->InvalidateCellRange(area, nFlags, TRUE);
}

// Sets a span directly in the pool, outside evaluation, and redraws the old and new extent. A span
// that ends at its first cell removes the block.
void CGXGridMergeCellsImp::RefreshMergedCells(CGXGridCore* pGrid, int nDirection, ROWCOL nRow,
                                              ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol,
                                              UINT nFlags)
{
    CGXSpanCellPool* pPool = MergePool(pGrid, nDirection);
    if (pPool == nullptr || EvalMode(pGrid) == 0)
        return;
    CGXRange old(nRow, nCol, nRow, nCol);
    // When the cell holds no block, old stays the single cell.
    GetMergeBlock(pGrid, nRow, nCol, old, nDirection);
    pPool->SetSpan(nRow, nCol, nToRow, nToCol, nToRow != nRow || nToCol != nCol);
    CGXRange area(nRow, nCol, nToRow, nToCol);
    area.Unite(area, old);
    // Floating text around a merged block is worked out again.
    pGrid->MarkFloatRangeDirty(area);
    RedrawMergedCells(pGrid, area.top, area.left, area.bottom, area.right, nFlags, TRUE);
}

// The invalidated area reaches right and down to the block at the first cell. It is skipped while
// updates are locked, but the hint is still sent when bCreateHint is TRUE and a sender exists.
void CGXGridMergeCellsImp::RedrawMergedCells(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                             ROWCOL nToRow, ROWCOL nToCol, UINT nFlags,
                                             BOOL bCreateHint)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return;
    if (!pParam->m_bLockUpdate) {
        CGXRange block(nRow, nCol, nRow, nCol);
        GetMergeBlock(pGrid, nRow, nCol, block, -1);
        pGrid->InvalidateCellRange(
            CGXRange(nRow, nCol, std::max(nToRow, block.bottom), std::max(nToCol, block.right)),
            nFlags, FALSE);
    }
    if (CGXAbstractGridUpdateHintImp* pHints = bCreateHint ? GXHintSender(pGrid) : nullptr)
        pHints->SendRedrawMergedHint(pGrid, CGXRange(nRow, nCol, nToRow, nToCol), nFlags);
}

// Like RefreshMergeBlocks, but the widened area goes to the span invalidation instead of a flagged
// repaint.
void CGXGridMergeCellsImp::InvalidateMergeBlocks(CGXGridCore* pGrid, const CGXRange& range)
{
    CGXRange area(range);
    GrowRangeByMerge(pGrid, area);
    GXInvalidateSpanArea(pGrid, area);
}

void CGXGridMergeCellsImp::GrowRangeByMerge(CGXGridCore* pGrid, CGXRange& range)
{
    // Only ordered cell ranges grow, and only while merging is on.
    if (EvalMode(pGrid) == 0 || !range.IsCells() || range.bottom < range.top ||
        range.right < range.left)
        return;
    // Rows with horizontal blocks, then columns with vertical blocks.
    for (int nDirection = 0; nDirection < 2; ++nDirection)
        GXGrowRangeByBlocks(range, nDirection == 0, [&](ROWCOL nRow, ROWCOL nCol, CGXRange& block) {
            // Each pass asks only for blocks of its own direction.
            return GetMergeBlock(pGrid, nRow, nCol, block, nDirection);
        });
}

// TRUE when blocks reach beyond range; result holds the widened range either way.
BOOL CGXGridMergeCellsImp::QueryMergeRange(CGXGridCore* pGrid, const CGXRange& range,
                                           CGXRange& result)
{
    result = range;
    GrowRangeByMerge(pGrid, result);
    return !(result == range);
}

// The span-cell and delayed-range pool implementations that SetMergeMode asks for are registered
// before the feature is installed in the grid.
void GXImplementMergeCells(CGXGridCore* pGrid)
{
    GXImplementSpanCellPool();
    GXImplementDelayedRangePool();
    GXImplementStyleCompareSubset();
    GXInstallGridFeature<gxSlotMergeCells, CGXGridMergeCellsImp>(pGrid);
    GXImplementDrawSpannedCells(pGrid);
}
