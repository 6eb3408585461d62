/*
 * Draws an Excel-style selection frame, a thick outline with a small drag handle at one corner, by
 * passing screen rectangles through GXInvertRect. FrameRange chooses the block to frame (an
 * explicit range, the last selection rectangle or the current cell) and HandleFor chooses the
 * corner; the grid keeps both in m_rgSelFrame and m_nSelFrameHandle. CollectPieces cuts that block
 * along the frozen and scrolling panes and clips the rectangles FramePieces builds to each pane;
 * Paint draws them and keeps them in m_selFrameRects. Erase passes exactly those kept rectangles
 * through GXInvertRect again and then clears them, so UpdateSelectionFrame and DrawSelectionFrame
 * erase before they paint anew.
 */
#include "features/GXGridExcelLikeFrameImp.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridUpdateHintImp.h"
#include "fw/dc.h"

#include <algorithm>
#include <memory>

// Installs the frame into the gxSlotExcelLikeFrame slot, after the user range selection feature
// when that one is compiled in.
void GXImplementExcelLikeFrame(CGXGridCore* pGrid)
{
#ifdef GX_HAVE_FEATURE_UserSelectRange
    GXImplementUserSelectRange(pGrid);
#endif
    GXInstallGridFeature<gxSlotExcelLikeFrame, CGXGridExcelLikeFrameImp>(pGrid);
}

// Appends to pieces, never clearing it. For rc (10,20,50,40) outside the borders, with both edges
// and handle 0: right edge (50,20,52,42), bottom edge (10,40,50,42), top line (9,19,52,20), left
// line (9,20,10,42), and a handle made of (49,38,52,43), (48,39,53,42) and (52,42,53,43).
void CGXGridExcelLikeFrameImp::FramePieces(CRect rc, BOOL bTop, BOOL bLeft, int nHandle,
                                           BOOL bHandleOnly, BOOL bInsideBorders,
                                           std::vector<CRect>& pieces)
{
    // Inside the cell borders the frame moves up and left by one pixel; its right and
    // bottom edges stay where they were.
    int nOut = 0;
    if (bInsideBorders) {
        rc.OffsetRect(-1, -1);
        nOut = 1;
    }
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    // With bHandleOnly set, only the handle rectangles are added.
    if (!bHandleOnly) {
        pieces.emplace_back(r + nOut, t, r + nOut + 2, b + nOut + 2); // right edge
        pieces.emplace_back(l, b + nOut, r + nOut, b + nOut + 2); // bottom edge
        pieces.emplace_back(l + 2, b - 2, r - 2, b - 1); // inner bottom line
        // The inner right line starts one pixel higher when there is a top edge, so it meets the
        // inner top line, which ends at r - 2.
        pieces.emplace_back(r - 2, bTop ? t + 1 : t + 2, r - 1, b - 1); // inner right line
        // bTop and bLeft are FALSE where the block goes on into a neighbouring pane, so no outline
        // is drawn across the pane boundary.
        if (bTop) {
            pieces.emplace_back(l - 1, t - 1, r + 2, t);
            pieces.emplace_back(l + 1, t, r - 2, t + 1);
        }
        if (bLeft) {
            pieces.emplace_back(l - 1, t, l, b + 2);
            pieces.emplace_back(l, t + 1, l + 1, b - 2);
        }
    }
    // Any other handle value, such as the -1 CollectPieces passes for panes without the marked
    // corner, adds no handle.
    switch (nHandle) {
    case 0: // bottom-right
        pieces.emplace_back(r - 1, b - 2, r + 2, b + 3);
        pieces.emplace_back(r - 2, b - 1, r + 3, b + 2);
        pieces.emplace_back(r + 2, b + 2, r + 3, b + 3);
        break;
    case 2: // bottom-left
        pieces.emplace_back(l + 2, b - 1, l + 7, b + 2);
        pieces.emplace_back(l + 3, b - 3, l + 7, b - 2);
        pieces.emplace_back(l + 1, b - 2, l + 6, b + 3);
        pieces.emplace_back(l + 1, b + 2, l + 2, b + 3);
        break;
    case 7: // top-right
        pieces.emplace_back(r - 1, t + 2, r + 2, t + 7);
        pieces.emplace_back(r - 3, t + 3, r - 2, t + 7);
        pieces.emplace_back(r - 2, t + 1, r + 3, t + 6);
        pieces.emplace_back(r + 2, t + 1, r + 3, t + 2);
        break;
    default:
        break;
    }
}

int CGXGridExcelLikeFrameImp::HandleFor(const CGXRange& range)
{
    // A block of whole columns gets its handle at the top right, whole rows at the bottom left,
    // and anything else at the bottom right.
    return range.IsCols() ? 7 : range.IsRows() ? 2 : 0;
}

// Fills range and nHandle with the block to frame, in data cells. Returns FALSE without a param,
// when there is no selection and no current cell, or when the block lies past the last row or
// column.
BOOL CGXGridExcelLikeFrameImp::FrameRange(CGXGridCore* pGrid, const CGXRange* pRange,
                                          CGXRange& range, int& nHandle)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    ROWCOL nRow = 0, nCol = 0;
    if (pRange != nullptr) {
        range = *pRange;
    } else if (!pParam->m_selRects.IsEmpty()) {
        // Without an explicit range, the most recent selection rectangle (the list's tail) is
        // framed.
        range = *static_cast<CGXRange*>(pParam->m_selRects.GetTail());
    } else if (pGrid->GetCurrentCell(nRow, nCol)) {
        // A current cell inside a covered block frames the whole block.
        if (pGrid->GetCoveredBlock(nRow, nCol, range) == nullptr)
            range.SetCells(nRow, nCol);
    } else {
        return FALSE;
    }
    // The handle is chosen before widening, while the range still tells rows, columns and cells
    // apart.
    nHandle = HandleFor(range);
    const ROWCOL nFirstRow = pGrid->GetHeaderRowCount() + 1;
    const ROWCOL nFirstCol = pGrid->GetHeaderColCount() + 1;
    const ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    if (!range.IsCells())
        range.WidenToCells(nFirstRow, nFirstCol, nRows, nCols);
    // Each pair is ordered and clamped to the data area, and bottom uses the new top. With one
    // header row, 3 rows, and rows 0..5 asked: top = max(0, 2) = 2, bottom = min(max(2, 5), 3) =
    // 3. A block only in the headers, rows 1..1, becomes row 2; one starting at row 10 gives top
    // 10, bottom 3 and FALSE.
    range.top = std::max(std::min(range.top, range.bottom), nFirstRow);
    range.bottom = std::min(std::max(range.top, range.bottom), nRows);
    range.left = std::max(std::min(range.left, range.right), nFirstCol);
    range.right = std::min(std::max(range.left, range.right), nCols);
    return range.top <= range.bottom && range.left <= range.right;
}

namespace {
// One band of rows (columns) that scrolls as one: its first and last row and its extent.
struct Band
{
    // First and last row (column) number the band holds; nLast may lie beyond what is visible.
    ROWCOL nFirst, nLast;
    // Pixel span of the band along the grid rect; the band is empty when nFrom >= nTo.
    int nFrom, nTo;
};

// Appends the frozen band only when frozen rows (columns) exist beyond the headers, then always
// the scrolling band.
void Bands(CGXGridCore* pGrid, BOOL bRows, std::vector<Band>& bands)
{
    const CRect rcGrid = pGrid->GetGridRect();
    const ROWCOL nHeaders = bRows ? pGrid->GetHeaderRowCount() : pGrid->GetHeaderColCount();
    const ROWCOL nFrozen = bRows ? pGrid->GetFrozenRowCount() : pGrid->GetFrozenColCount();
    const ROWCOL nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
    const ROWCOL nFirstScroll = bRows ? pGrid->GetTopRow() : pGrid->GetLeftCol();
    const int nStart = bRows ? rcGrid.top : rcGrid.left;
    const int nEnd = bRows ? rcGrid.bottom : rcGrid.right;
    // Pixel position where the header and frozen rows (columns) end; the scrolling band starts
    // here.
    const int nFrozenEnd = nStart +
        (bRows ? pGrid->SumRowHeights(0, nFrozen, rcGrid.Height())
               : pGrid->SumColWidths(0, nFrozen, rcGrid.Width()));
    if (nFrozen > nHeaders)
        bands.push_back(Band {nHeaders + 1, nFrozen, nStart, std::min(nFrozenEnd, nEnd)});
    // The scrolling band starts at the first row shown at the top, never at a frozen row, and runs
    // to the grid's last row; its pixels run to the end of the grid rect.
    bands.push_back(Band {std::max(nFirstScroll, nFrozen + 1), nCount, nFrozenEnd, nEnd});
}
} // namespace

// Builds the clipped frame rectangles for m_rgSelFrame, one frame part for each pair of row and
// column bands the block reaches.
void CGXGridExcelLikeFrameImp::CollectPieces(CGXGridCore* pGrid, std::vector<CRect>& pieces)
{
    const CGXRange& range = pGrid->m_rgSelFrame;
    CGXGridParam* pParam = pGrid->GetParam();
    const BOOL bInside = pParam != nullptr && pParam->m_bFrameInsideBorders;
    CRect rcClient;
    pGrid->GetGridWnd()->GetClientRect(&rcClient);
    std::vector<Band> rows, cols;
    Bands(pGrid, TRUE, rows);
    Bands(pGrid, FALSE, cols);
    for (const Band& rb : rows) {
        // The rows of the block inside this band; there are none when r0 > r1.
        const ROWCOL r0 = std::max(range.top, rb.nFirst), r1 = std::min(range.bottom, rb.nLast);
        if (r0 > r1 || rb.nFrom >= rb.nTo)
            continue;
        for (const Band& cb : cols) {
            const ROWCOL c0 = std::max(range.left, cb.nFirst);
            const ROWCOL c1 = std::min(range.right, cb.nLast);
            if (c0 > c1 || cb.nFrom >= cb.nTo)
                continue;
            const CRect rc = pGrid->GetRangeWindowRect(r0, c0, r1, c1);
            if (rc.IsRectEmpty())
                continue;
            // The block starts (ends) in this pane when it does not go on above (below) it.
            const BOOL bTop = range.top >= rb.nFirst, bLeft = range.left >= cb.nFirst;
            const BOOL bBottom = range.bottom <= rb.nLast, bRight = range.right <= cb.nLast;
            int nHandle = -1;
            // The handle is drawn only in the pane that holds the corner it marks, so a block
            // split over panes shows one handle.
            if (pGrid->m_nSelFrameHandle == 0 && bBottom && bRight)
                nHandle = 0;
            else if (pGrid->m_nSelFrameHandle == 2 && bBottom && bLeft)
                nHandle = 2;
            else if (pGrid->m_nSelFrameHandle == 7 && bTop && bRight)
                nHandle = 7;
            // The clip is the pane, widened by 2 pixels on a side where the frame starts and by 4
            // where it ends. This leaves room for the outer lines and the handle, which reach past
            // rc. On a side that continues into another pane, the pieces stop at the pane edge.
            CRect rcClip(cb.nFrom - (bLeft ? 2 : 0), rb.nFrom - (bTop ? 2 : 0),
                         cb.nTo + (bRight ? 4 : 0), rb.nTo + (bBottom ? 4 : 0));
            rcClip.IntersectRect(&rcClip, &rcClient);
            std::vector<CRect> pane;
            FramePieces(rc, bTop, bLeft, nHandle, FALSE, bInside, pane);
            // Pieces that the clip leaves empty are dropped.
            for (CRect& piece : pane)
                if (piece.IntersectRect(&piece, &rcClip))
                    pieces.push_back(piece);
        }
    }
}

// Painting is allowed only on a live, visible window, while updates are not locked, when not
// printing, and once the grid is initialized.
BOOL CGXGridExcelLikeFrameImp::CanDraw(CGXGridCore* pGrid)
{
    CWnd* pWnd = pGrid->GetGridWnd();
    CGXGridParam* pParam = pGrid->GetParam();
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible() &&
        pParam != nullptr && !pParam->m_bLockUpdate && !pGrid->IsPrinting() &&
        pGrid->IsInitialized();
}

void CGXGridExcelLikeFrameImp::Paint(CGXGridCore* pGrid, CDC* pDC)
{
    std::vector<CRect> pieces;
    CollectPieces(pGrid, pieces);
    std::unique_ptr<CClientDC> pClient;
    // Without a DC, a client DC of the grid window is made; it is released when pClient goes out
    // of scope.
    if (pDC == nullptr) {
        pClient.reset(new CClientDC(pGrid->GetGridWnd()));
        pDC = pClient.get();
    }
    for (const CRect& piece : pieces)
        GXInvertRect(pDC, &piece, nullptr);
    // The drawn rectangles are kept for Erase; the previous list ends up in the local vector and
    // is discarded.
    pGrid->m_selFrameRects.swap(pieces);
    pGrid->m_bSelFrameVisible = TRUE;
}

void CGXGridExcelLikeFrameImp::Erase(CGXGridCore* pGrid, CDC* pDC)
{
    // With nothing shown there is nothing to undo; this also keeps a second Erase from drawing the
    // frame back.
    if (!pGrid->m_bSelFrameVisible)
        return;
    // The flag and the list are reset even when the window is gone, so stale rectangles are never
    // applied later.
    pGrid->m_bSelFrameVisible = FALSE;
    CWnd* pWnd = pGrid->GetGridWnd();
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        std::unique_ptr<CClientDC> pClient;
        if (pDC == nullptr) {
            pClient.reset(new CClientDC(pWnd));
            pDC = pClient.get();
        }
        for (const CRect& piece : pGrid->m_selFrameRects)
            GXInvertRect(pDC, &piece, nullptr);
    }
    pGrid->m_selFrameRects.clear();
}

// A null pRange repaints the stored block; otherwise the new block is stored first. When
// FrameRange fails after an erase, the old block stays stored but is not shown.
void CGXGridExcelLikeFrameImp::DrawSelectionFrame(CGXGridCore* pGrid, CDC* pDC, BOOL bDrawOld,
                                                  const CGXRange* pRange)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || !pParam->m_bSelectionFrame)
        return;
    if (bDrawOld)
        Erase(pGrid, pDC);
    if (pRange != nullptr) {
        CGXRange range;
        int nHandle = 0;
        if (!FrameRange(pGrid, pRange, range, nHandle))
            return;
        pGrid->m_rgSelFrame = range;
        pGrid->m_nSelFrameHandle = nHandle;
    }
    if (CanDraw(pGrid) && pGrid->m_rgSelFrame.IsValid())
        Paint(pGrid, pDC);
}

// Unlike DrawSelectionFrame, it always erases first. With a null pRange it asks FrameRange for the
// selection or the current cell instead of reusing the stored block.
void CGXGridExcelLikeFrameImp::UpdateSelectionFrame(CGXGridCore* pGrid, BOOL bDraw,
                                                    const CGXRange* pRange)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return;
    // With the frame switched off, any frame still shown is removed.
    if (!pParam->m_bSelectionFrame) {
        Erase(pGrid, nullptr); // switched off while it showed
        return;
    }
    // While locked nothing changes, not even an erase.
    if (pGrid->m_bSelFrameLocked)
        return;
    Erase(pGrid, nullptr);
    if (!bDraw)
        return;
    CGXRange range;
    int nHandle = 0;
    if (!FrameRange(pGrid, pRange, range, nHandle))
        return;
    pGrid->m_rgSelFrame = range;
    pGrid->m_nSelFrameHandle = nHandle;
    if (CanDraw(pGrid))
        Paint(pGrid, nullptr);
}

// Returns the previous lock state; with the frame switched off, the state stays as it is.
BOOL CGXGridExcelLikeFrameImp::LockSelectionFrame(CGXGridCore* pGrid, BOOL bLock, BOOL bCreateHint)
{
    CGXGridParam* pParam = pGrid->GetParam();
    const BOOL bOld = pGrid->m_bSelFrameLocked;
    if (pParam == nullptr || !pParam->m_bSelectionFrame)
        return bOld;
    if (bOld != bLock) {
        // Cleared first so that UpdateSelectionFrame, which does nothing while locked, repaints
        // when unlocking.
        pGrid->m_bSelFrameLocked = FALSE; // lifted for the moment
        if (bLock)
            Erase(pGrid, nullptr);
        else
            UpdateSelectionFrame(pGrid, TRUE, nullptr);
    }
    pGrid->m_bSelFrameLocked = bLock;
    // The hint goes out on every call with bCreateHint, whether the state changed or not.
    if (CGXAbstractGridUpdateHintImp* pHints = bCreateHint ? GXHintSender(pGrid) : nullptr)
        pHints->SendLockSelectionFrameHint(pGrid, bLock);
    return bOld;
}
