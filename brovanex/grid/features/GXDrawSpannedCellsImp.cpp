/*
 * Draws blocks of cells that show as one: covered ranges and the blocks the grid returns from
 * GetSpanningBlock. PrepareSpannedCells walks a paint pass and tags every visible piece of such a
 * block with the block's edge flags and its top-left style; the first cell of the piece is the
 * anchor and the rest are hidden. DrawSpannedPassCell then paints each anchor over its piece and
 * lays the content out over the whole block. The two share the pass's anRow, anCol, awFlags and
 * apStyle arrays, so preparation must come before drawing a pass.
 */
#include "features/GXDrawSpannedCellsImp.h"
#include "core/GXGridCoreControls.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXPaintPass.h"
#include "core/GXStyle.h"
#include "features/GXFeatureSwitches.h"
#include <algorithm>

namespace {
// The block a cell of the pass belongs to, covered ranges first.
CGXRange* FindBlock(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, CGXRange& range, BOOL& bCovered)
{
    // A covered range is looked for first. bCovered tells the caller which kind of block was
    // found.
    bCovered = pGrid->GetCoveredBlock(nRow, nCol, range) != nullptr;
    if (bCovered)
        return &range;
    return pGrid->GetSpanningBlock(nRow, nCol, range);
}

// Pieces of a block never cross the boundary between frozen and scrolled rows or columns.
bool SamePane(ROWCOL a, ROWCOL b, ROWCOL nFrozen) { return (a <= nFrozen) == (b <= nFrozen); }

// The last pass index from i on whose row (or column) still lies in [nFirst, nLast] and in
// the same pane.
size_t PieceEnd(const std::vector<ROWCOL>& an, size_t nCount, size_t i, ROWCOL nFirst, ROWCOL nLast,
                ROWCOL nFrozen)
{
    // Example: anRow {1,2,5,6,7}, two frozen rows, block rows 1..6. From index 0 the end is 1,
    // since row 5 is in the other pane. From index 2 it is 3, since row 7 is past the block.
    size_t e = i;
    while (e + 1 < nCount && an[e + 1] != GX_INVALID && an[e + 1] >= nFirst && an[e + 1] <= nLast &&
           SamePane(an[e + 1], an[i], nFrozen))
        ++e;
    return e;
}
} // namespace

void CGXDrawSpannedCellsImp::PrepareSpannedCells(CGXGridCore* pGrid, GXPaintPass* pPass)
{
    GXPaintPass& pass = *pPass;
    ROWCOL nCurRow = GX_INVALID, nCurCol = GX_INVALID;
    const BOOL bCurrent = pGrid->GetCurrentCell(nCurRow, nCurCol);
    const BOOL bActive = bCurrent && pGrid->IsActiveCurrentCell();
    for (size_t r = 0; r < pass.Rows(); ++r) {
        if (pass.anRow[r] == GX_INVALID)
            continue;
        for (size_t c = 0; c < pass.Cols(); ++c) {
            const size_t i = pass.Index(r, c);
            // A cell that is already tagged belongs to a piece begun at an earlier anchor, so each
            // piece is tagged once, from its top-left visible cell.
            if (pass.anCol[c] == GX_INVALID || (pass.awFlags[i] & gxPaintSpanned))
                continue;
            CGXRange block;
            BOOL bCovered = FALSE;
            // No block, or a block of a single cell, leaves the cell untagged.
            if (FindBlock(pGrid, pass.anRow[r], pass.anCol[c], block, bCovered) == nullptr ||
                (block.top == block.bottom && block.left == block.right))
                continue;
            // A merged or floated cell being edited, other than the block's first, draws on
            // its own; the rest of its block is still drawn as one.
            const bool bLeaveOut = !bCovered && bActive && block.ContainsCell(nCurRow, nCurCol) &&
                (nCurRow != block.top || nCurCol != block.left);
            // The current cell stays untagged. The rest of its block gets tagged from the next
            // unflagged cells, which start pieces of their own.
            if (bLeaveOut && pass.anRow[r] == nCurRow && pass.anCol[c] == nCurCol)
                continue;
            const size_t r1 =
                PieceEnd(pass.anRow, pass.Rows(), r, block.top, block.bottom, pass.nFrozenRows);
            const size_t c1 =
                PieceEnd(pass.anCol, pass.Cols(), c, block.left, block.right, pass.nFrozenCols);
            const CGXStyle& style = pGrid->GetCachedCellStyle(block.top, block.left);
            const WORD wKind = gxPaintSpanned | (bCovered ? gxPaintSpanCovered : 0);
            for (size_t rr = r; rr <= r1; ++rr) {
                for (size_t cc = c; cc <= c1; ++cc) {
                    const size_t k = pass.Index(rr, cc);
                    const ROWCOL nRow = pass.anRow[rr], nCol = pass.anCol[cc];
                    if (bLeaveOut && nRow == nCurRow && nCol == nCurCol)
                        continue;
                    // Sides are set only on the block's own edges, so a piece cut off by a pane
                    // boundary or by the window gets no border there. Example: with block rows
                    // 3..6 and only rows 3..4 showing, row 4 gets no bottom side.
                    WORD wSides = 0;
                    if (nCol == block.left)
                        wSides |= gxPaintBorderLeft;
                    if (nCol == block.right)
                        wSides |= gxPaintBorderRight;
                    if (nRow == block.top)
                        wSides |= gxPaintBorderTop;
                    if (nRow == block.bottom)
                        wSides |= gxPaintBorderBottom;
                    // Selection and the background still to draw stay; borders and lines
                    // are the block's.
                    WORD w = pass.awFlags[k] & (gxPaintInverted | gxPaintBackground);
                    w |= pGrid->CellEdgeFlags(style, nRow, nCol, wSides) | wKind;
                    // Only the piece's first cell is left drawable. It is marked current when the
                    // current cell lies in the block and is not left out.
                    if (rr != r || cc != c)
                        w |= gxPaintSpanHidden;
                    else if (bCurrent && !bLeaveOut && block.ContainsCell(nCurRow, nCurCol))
                        w |= gxPaintSpanCurrent;
                    pass.awFlags[k] = w;
                    pass.apStyle[k] = &style;
                }
            }
        }
    }
}

BOOL CGXDrawSpannedCellsImp::DrawSpannedPassCell(CGXGridCore* pGrid, GXPaintPass* pPass, size_t r,
                                                 size_t c)
{
    GXPaintPass& pass = *pPass;
    const size_t i = pass.Index(r, c);
    const WORD w = pass.awFlags[i];
    // FALSE means the cell is not part of a tagged piece. A hidden cell returns TRUE with nothing
    // drawn, because its anchor paints over it.
    if (pass.apStyle[i] == nullptr || !(w & gxPaintSpanned))
        return FALSE;
    if (w & gxPaintSpanHidden)
        return TRUE;
    CGXRange block;
    BOOL bCovered = FALSE;
    // The block and piece extent are worked out again with the same lookups that were used during
    // preparation.
    if (FindBlock(pGrid, pass.anRow[r], pass.anCol[c], block, bCovered) == nullptr)
        return FALSE;
    const size_t r1 =
        PieceEnd(pass.anRow, pass.Rows(), r, block.top, block.bottom, pass.nFrozenRows);
    const size_t c1 =
        PieceEnd(pass.anCol, pass.Cols(), c, block.left, block.right, pass.nFrozenCols);
    const CRect rectPiece(pass.anX[c], pass.anY[r], pass.anX[c1] + pass.anWidth[c1],
                          pass.anY[r1] + pass.anHeight[r1]);
    if (rectPiece.IsRectEmpty())
        return TRUE;
    // The content is laid out over the whole block, as if all of it were visible.
    CRect rectBlock(rectPiece);
    // Block columns and rows outside the piece are measured outward from the piece. Example: block
    // columns 2..5 with columns 3..4 showing moves left back by the width of column 2 and right on
    // by the width of column 5. The != 0 tests end a loop if the unsigned counter wraps.
    for (ROWCOL nCol = block.left; nCol < pass.anCol[c]; ++nCol)
        rectBlock.left -= pGrid->GetColPixelWidth(nCol);
    for (ROWCOL nCol = pass.anCol[c1] + 1; nCol <= block.right && nCol != 0; ++nCol)
        rectBlock.right += pGrid->GetColPixelWidth(nCol);
    for (ROWCOL nRow = block.top; nRow < pass.anRow[r]; ++nRow)
        rectBlock.top -= pGrid->GetRowPixelHeight(nRow);
    for (ROWCOL nRow = pass.anRow[r1] + 1; nRow <= block.bottom && nRow != 0; ++nRow)
        rectBlock.bottom += pGrid->GetRowPixelHeight(nRow);

    const CGXStyle& style = *pass.apStyle[i];
    CDC* pDC = pass.pDC;
    // The saved state restores the clip when the function returns, so the clip set below holds for
    // this piece only.
    CGXSavedDCState saved(pDC);
    CRect rectClip;
    rectClip.IntersectRect(&rectPiece, &pass.rectClip);
    // The alternate drawing path clips to one row: a block reaching over more rows drops
    // that region first.
    if (pGrid->m_bOldDrawingUsed)
        pDC->SelectClipRgn(nullptr);
    pDC->IntersectClipRect(&rectClip);
    // Only the piece gets its background. The control draws in the block rectangle with the
    // top-left cell's coordinates.
    pGrid->DrawBrushRect(pDC, rectPiece, style.GetInterior());
    CGXControl* pControl = pGrid->LookupControl(style.GetControl());
    if (pControl != nullptr)
        pGrid->DrawCellWithControl(pDC, pControl, rectBlock, block.top, block.left, style);
    // For the current block's anchor whose control is not active, the pass keeps that control and
    // the block's rectangle without borders.
    if ((w & gxPaintSpanCurrent) && !GXControlIsActive(pControl)) {
        pass.pCurrentControl = pControl;
        pass.rectCurrentInner =
            pGrid->SubtractBorders(rectBlock, style, TRUE, block.top, block.left);
    }
    return TRUE;
}

BOOL CGXDrawSpannedCellsImp::DrawSpannedCell(CGXGridCore* pGrid, GXPaintPass* pPass, ROWCOL nRow,
                                             ROWCOL nCol)
{
    // Each lookup takes the first matching entry, and the index tests below also refuse entries
    // beyond Rows() or Cols().
    const auto itRow = std::find(pPass->anRow.begin(), pPass->anRow.end(), nRow);
    const auto itCol = std::find(pPass->anCol.begin(), pPass->anCol.end(), nCol);
    if (itRow == pPass->anRow.end() || itCol == pPass->anCol.end())
        return FALSE;
    const size_t r = (size_t)(itRow - pPass->anRow.begin());
    const size_t c = (size_t)(itCol - pPass->anCol.begin());
    if (r >= pPass->Rows() || c >= pPass->Cols())
        return FALSE;
    return DrawSpannedPassCell(pGrid, pPass, r, c);
}

void CGXDrawSpannedCellsImp::EvalVisibleSpannedCells(CGXGridCore* pGrid, ROWCOL nFrozenRows,
                                                     ROWCOL nFrozenCols, ROWCOL nTopRow,
                                                     ROWCOL nLeftCol, ROWCOL nLastRow,
                                                     ROWCOL nLastCol)
{
    // There is nothing to work out when both merge and float modes are off.
    if (pGrid->GetMergeMode() == 0 && pGrid->GetFloatMode() == 0)
        return;
    // The four panes of the window: frozen and scrolled rows by frozen and scrolled columns.
    const CGXRange panes[4] = {CGXRange(1, 1, nFrozenRows, nFrozenCols),
                               CGXRange(1, nLeftCol, nFrozenRows, nLastCol),
                               CGXRange(nTopRow, 1, nLastRow, nFrozenCols),
                               CGXRange(nTopRow, nLeftCol, nLastRow, nLastCol)};
    // Merged blocks are resolved in all four panes before any floating block.
    for (int pass = 0; pass < 2; ++pass) {
        for (const CGXRange& pane : panes) {
            // An empty pane is skipped. Example: with nFrozenRows 0, the two frozen-row panes have
            // bottom 0.
            if (pane.bottom < pane.top || pane.right < pane.left || pane.bottom == 0 ||
                pane.right == 0)
                continue;
            if (pass == 0)
                pGrid->ResolveMergeRange(pane, FALSE);
            else
                pGrid->ResolveFloatRange(pane, FALSE);
        }
    }
}

void CGXDrawSpannedCellsImp::WidenRangeBySpans(CGXGridCore* pGrid, CGXRange& range)
{
    // Only cell ranges grow. Each step widens the range in place and sees what the steps before it
    // added.
    if (!range.IsCells())
        return;
    pGrid->GrowRangeByCovered(range);
    pGrid->GrowRangeByMerge(range);
    pGrid->GrowRangeByFloat(range);
}

void GXImplementDrawSpannedCells(CGXGridCore* pGrid)
{
    // Installs the feature once per grid. Later calls find the slot filled and return the existing
    // object.
    GXInstallGridFeature<gxSlotDrawSpannedCells, CGXDrawSpannedCellsImp>(pGrid);
}
