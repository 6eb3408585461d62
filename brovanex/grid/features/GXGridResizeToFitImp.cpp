/*
 * Sets the sizes of a range's rows or columns to fit their largest cells, as one undo step. Fit
 * borrows the grid's device context and asks each cell's control for the size it needs, then caps
 * that need by the room the grid has. Each size that changes is collected, and consecutive changed
 * sizes are set together. A cancel during the long operation rolls the undo block back.
 * FitRowHeights and FitColWidths call Fit for one direction each, and GXImplementResizeToFit
 * installs the feature.
 */
#include "features/GXGridResizeToFitImp.h"
#include "controls/GXControl.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLongOperation.h"
#include "core/GXStyle.h"
#include "features/GXExchangeHelpers.h"
#include "features/GXFeatureSwitches.h"
#include "fw/dc.h"
#include <algorithm>
#include <vector>

namespace {
// Flag bit meaning "only grow": a size is kept unless the new one is larger. It is removed from
// the flags before they reach SetRowHeight and SetColWidth.
const UINT kNeverShrink = 8;

// The room a row or column may take: the grid rectangle, else the parent's client area.
CSize AvailableSize(CGXGridCore* pGrid)
{
    CRect rect = pGrid->GetGridRect();
    if (rect.IsRectEmpty()) {
        CWnd* pWnd = pGrid->GetGridWnd();
        CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
        if (pParent != nullptr)
            pParent->GetClientRect(&rect);
    }
    // With neither a grid rectangle nor a parent area, a fixed large size is used, so that the
    // limits in Fit do not collapse to zero.
    if (rect.IsRectEmpty())
        return CSize(0x7FFF, 0x7FFF);
    return rect.Size();
}
} // namespace

BOOL CGXGridResizeToFitImp::Fit(CGXGridCore* pGrid, BOOL bRows, const CGXRange& rangeIn,
                                BOOL bCovered, UINT nFlags)
{
    if (pGrid->GetParam() == nullptr)
        return FALSE;
    const ROWCOL nRowCount = pGrid->GetRowCount(), nColCount = pGrid->GetColCount();
    CGXRange range(rangeIn);
    // The range is clamped to the existing rows and columns. If nothing is left after clamping,
    // there is nothing to fit, and TRUE is returned.
    range.WidenToCells(0, 0, nRowCount, nColCount);
    range.bottom = std::min(range.bottom, nRowCount);
    range.right = std::min(range.right, nColCount);
    if (range.bottom < range.top || range.right < range.left)
        return TRUE;
    pGrid->ResolveMergeRange(range, FALSE);
    pGrid->ResolveFloatRange(range, FALSE);

    CDC* pDC = pGrid->BorrowGridDC();
    // Without a device context, FALSE is returned before any undo block has been opened.
    if (pDC == nullptr)
        return FALSE;
    const CGXStyle& standard = pGrid->GetStandardStyle();
    CFont* pOldFont = pGrid->SelectStyleFont(pDC, standard);
    // One undo step, named as the operation the status bar shows.
    const CString strName = GXLibraryText(GX_IDS_RESIZE_TO_FIT);
    CGXLongOperation longOp;
    longOp.ShowStatusText(strName);
    pGrid->BeginUndoBlock(strName);

    const CSize avail = AvailableSize(pGrid);
    const int nAvail = bRows ? avail.cy : avail.cx;
    const ROWCOL nFrozen = bRows ? pGrid->GetFrozenRowCount() : pGrid->GetFrozenColCount();
    const int nFrozenSize =
        bRows ? pGrid->SumRowHeights(0, nFrozen) : pGrid->SumColWidths(0, nFrozen);
    auto sizeOf = [&](ROWCOL n) {
        return bRows ? pGrid->GetRowPixelHeight(n) : pGrid->GetColPixelWidth(n);
    };
    const ROWCOL nFirst = bRows ? range.top : range.left,
                 nLast = bRows ? range.bottom : range.right;
    const ROWCOL nCrossFirst = bRows ? range.left : range.top;
    const ROWCOL nCrossLast = bRows ? range.right : range.bottom;

    CGXStyle* pStyle = pGrid->TakeStyleObject();
    std::vector<int> anNew;
    anNew.reserve((size_t)(nLast - nFirst) + 1);
    BOOL bCanceled = FALSE;
    for (ROWCOL n = nFirst; n <= nLast && !bCanceled; ++n) {
        // The room each row or column may take. Row or column 0 gets all of it. A scrolling one
        // gets what the frozen ones leave over. A frozen one gets what the frozen ones before it
        // leave over. For example, with 500 available and frozen sizes summing to 60, a scrolling
        // row may take 439; the last 1 is reserved in each case.
        int nLimit;
        if (n == 0)
            nLimit = nAvail - 1;
        else if (n > nFrozen)
            nLimit = nAvail - nFrozenSize - 1;
        else
            nLimit = nAvail -
                (bRows ? pGrid->SumRowHeights(0, n - 1) : pGrid->SumColWidths(0, n - 1)) - 1;
        // When the frozen rows or columns already fill the room, the limit is 0, not negative.
        nLimit = std::max(nLimit, 0);
        int nLargest = 0;
        for (ROWCOL m = nCrossFirst; m <= nCrossLast; ++m) {
            const ROWCOL nRow = bRows ? n : m, nCol = bRows ? m : n;
            CGXRange block;
            if (pGrid->GetSpanningBlock(nRow, nCol, block) != nullptr &&
                (block.top != block.bottom || block.left != block.right)) {
                // A block counts once: at its last row (column), from its first cell.
                const ROWCOL nBlockEnd = bRows ? block.bottom : block.right;
                const ROWCOL nBlockStart = bRows ? block.top : block.left;
                const ROWCOL nCrossStart = bRows ? block.left : block.top;
                const ROWCOL nCrossEnd = bRows ? block.right : block.bottom;
                // Covered blocks are measured only when bCovered is set, and only when the block
                // starts inside the fitted range and ends inside the cross range. Only the part
                // left after the block's earlier rows (columns) is charged to its last one. For
                // example, if a block needs 60 and its earlier rows hold 20, the last row needs
                // 40.
                if (bCovered && n == nBlockEnd && m == nCrossStart && nBlockStart >= nFirst &&
                    nCrossEnd <= nCrossLast) {
                    pGrid->ComposeCellStyle(block.top, block.left, pStyle);
                    if (CGXControl* pControl = pGrid->LookupControl(pStyle->GetControl())) {
                        const CSize size = pControl->MeasureCellSize(pDC, block.top, block.left,
                                                                     *pStyle, &standard, bRows);
                        int nNeed = (int)(bRows ? size.cy : size.cx);
                        for (ROWCOL k = nBlockStart; k < n; ++k)
                            nNeed -= sizeOf(k);
                        nLargest = std::max(nLargest, nNeed);
                    }
                }
                // Skips the rest of the block's cells in the cross direction.
                m = std::max(m, nCrossEnd);
            } else if ((bRows ? pGrid->GetColPixelWidth(nCol) : pGrid->GetRowPixelHeight(nRow)) >
                       0) {
                pGrid->ComposeCellStyle(nRow, nCol, pStyle);
                if (CGXControl* pControl = pGrid->LookupControl(pStyle->GetControl())) {
                    const CSize size =
                        pControl->MeasureCellSize(pDC, nRow, nCol, *pStyle, &standard, bRows);
                    nLargest = std::max(nLargest, (int)(bRows ? size.cy : size.cx));
                }
            }
            longOp.PumpMessages(bCanceled);
            // Stops at GX_MAXROWCOL, because incrementing m past it would wrap the unsigned
            // counter.
            if (bCanceled || m == GX_MAXROWCOL)
                break;
        }
        const int nOld = sizeOf(n);
        int nNew = std::min(nLargest, nLimit);
        // -1 marks "keep the old size". With kNeverShrink, any size that is not larger is kept.
        // Otherwise, an unchanged size or one of 0 or less is kept.
        if ((nFlags & kNeverShrink) ? nNew <= nOld : (nNew == nOld || nNew <= 0))
            nNew = -1; // stays
        anNew.push_back(nNew);
        // Same guard against the unsigned counter wrapping around.
        if (n == GX_MAXROWCOL)
            break;
    }
    pGrid->ReturnStyleObject(pStyle);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pGrid->ReturnGridDC();
    // On cancel, nothing has been set yet; the undo block is discarded and FALSE is returned.
    if (bCanceled) {
        pGrid->RollbackUndoBlock();
        return FALSE;
    }
    // Runs of changed sizes are set in one step each.
    const UINT nSetFlags = nFlags & ~kNeverShrink;
    size_t i = 0;
    while (i < anNew.size()) {
        if (anNew[i] < 0) {
            ++i;
            continue;
        }
        size_t e = i;
        while (e + 1 < anNew.size() && anNew[e + 1] >= 0)
            ++e;
        // For example, with anNew = [-1, 30, 25, -1, 40] and nFirst 5, the sizes are set for 6
        // through 7 in one call and for 9 alone in another.
        const ROWCOL nFrom = nFirst + (ROWCOL)i, nTo = nFirst + (ROWCOL)e;
        if (bRows)
            pGrid->SetRowHeight(nFrom, nTo, 0, &anNew[i], nSetFlags);
        else
            pGrid->SetColWidth(nFrom, nTo, 0, &anNew[i], nSetFlags);
        i = e + 1;
    }
    pGrid->CommitUndoBlock();
    return TRUE;
}

BOOL CGXGridResizeToFitImp::FitRowHeights(CGXGridCore* pGrid, const CGXRange& range, BOOL bCovered,
                                          UINT nFlags)
{
    return Fit(pGrid, TRUE, range, bCovered, nFlags);
}

BOOL CGXGridResizeToFitImp::FitColWidths(CGXGridCore* pGrid, const CGXRange& range, BOOL bCovered,
                                         UINT nFlags)
{
    return Fit(pGrid, FALSE, range, bCovered, nFlags);
}

void GXImplementResizeToFit(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotResizeToFit, CGXGridResizeToFitImp>(pGrid);
    GXImplementCalcSize(pGrid);
}
