// CGXGridFreezeMenuHelperImp: freezing the selected rows or columns and unfreezing them.
#include "features/GXGridFreezeMenuHelperImp.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXResourceString.h"
#include "core/GXUpdateLock.h"
#include "features/GXFeatureSwitches.h"
#include "fw/appservices.h"

// Puts CGXGridFreezeMenuHelperImp into the grid's gxSlotFreezeMenuHelper feature slot.
void GXImplementFreezeMenuHelper(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotFreezeMenuHelper, CGXGridFreezeMenuHelperImp>(pGrid);
}

namespace {
// Whether a stored block still lies inside the grid: rows or columns removed since the
// freeze may have taken its place away.
BOOL BlockFits(ROWCOL nFirst, ROWCOL nLength, ROWCOL nCount)
{
    // The length is checked before nCount - nLength + 1 is computed, so that subtraction never
    // goes below zero. For example, with 10 rows and a block of 3, the first row may be 1 to 8:
    // the block 8..10 fits and 9..11 does not.
    return nFirst >= 1 && nLength >= 1 && nLength <= nCount && nFirst <= nCount - nLength + 1;
}
} // namespace

// Succeeds only when the selection forms exactly one contiguous run of rows (or columns), and
// returns its ends. Selecting rows 3..4 and row 7 gives two runs, so the result is FALSE. No
// selection also gives FALSE.
BOOL CGXGridFreezeMenuHelperImp::SelectedBand(CGXGridCore* pGrid, BOOL bRows, ROWCOL& nFirst,
                                              ROWCOL& nLast)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    CDWordArray awFrom, awTo;
    const BOOL bAny = bRows
        ? pParam->m_selRects.CollectRowSpans(pGrid->GetRowCount(), awFrom, awTo, FALSE)
        : pParam->m_selRects.CollectColSpans(pGrid->GetColCount(), awFrom, awTo, FALSE);
    if (!bAny || awFrom.GetSize() != 1)
        return FALSE;
    nFirst = awFrom[0];
    nLast = awTo[0];
    return nFirst <= nLast;
}

// Freezing is offered only while nothing is frozen in that direction and the selection is a single
// band.
BOOL CGXGridFreezeMenuHelperImp::CanFreezeRows(CGXGridCore* pGrid)
{
    ROWCOL nFirst, nLast;
    return pGrid->GetParam() != nullptr && pGrid->GetParam()->m_nFrozenRows == 0 &&
        SelectedBand(pGrid, TRUE, nFirst, nLast);
}
BOOL CGXGridFreezeMenuHelperImp::CanFreezeCols(CGXGridCore* pGrid)
{
    ROWCOL nFirst, nLast;
    return pGrid->GetParam() != nullptr && pGrid->GetParam()->m_nFrozenCols == 0 &&
        SelectedBand(pGrid, FALSE, nFirst, nLast);
}
BOOL CGXGridFreezeMenuHelperImp::CanUnfreezeRows(CGXGridCore* pGrid)
{
    return pGrid->GetParam() != nullptr && pGrid->GetParam()->m_nFrozenRows > 0;
}
BOOL CGXGridFreezeMenuHelperImp::CanUnfreezeCols(CGXGridCore* pGrid)
{
    return pGrid->GetParam() != nullptr && pGrid->GetParam()->m_nFrozenCols > 0;
}

void CGXGridFreezeMenuHelperImp::FreezeRows(CGXGridCore* pGrid) { FreezeBand(pGrid, TRUE); }
void CGXGridFreezeMenuHelperImp::FreezeCols(CGXGridCore* pGrid) { FreezeBand(pGrid, FALSE); }

// Moves the selected band to just after the headers and freezes it there. It stores where the band
// came from so the unfreeze can move it back. Example with 1 header row and rows 5..7 selected:
// nStart 2, nLength 3, rows 5..7 move to 2..4, the stored start, length and first are 2, 3 and 5,
// and 3 rows freeze.
void CGXGridFreezeMenuHelperImp::FreezeBand(CGXGridCore* pGrid, BOOL bRows)
{
    ROWCOL nFirst, nLast;
    if (!(bRows ? CanFreezeRows(pGrid) : CanFreezeCols(pGrid)) ||
        !SelectedBand(pGrid, bRows, nFirst, nLast))
        return;
    CGXGridParam* pParam = pGrid->GetParam();
    const ROWCOL nHeaders = bRows ? pGrid->GetHeaderRowCount() : pGrid->GetHeaderColCount();
    const ROWCOL nStart = nHeaders + 1;
    // Header rows inside the selection are cut off. If the band lies wholly in the headers, nFirst
    // passes nLast and nothing happens.
    nFirst = std::max(nFirst, nStart);
    if (nFirst > nLast)
        return;
    const ROWCOL nLength = nLast - nFirst + 1;
    CWaitCursor wait;
    CString strName;
    GXLoadString(bRows ? 20172 : 20173, strName);
    // The clearing, the move and the freeze all become one undo step. It is committed only after
    // the redraw.
    pGrid->BeginUndoBlock(strName);
    {
        // The lock is scoped to this block, so RedrawAll below runs after it has ended.
        CGXUpdateLock lock(pParam);
        // The selection is cleared because the selected rows or columns are about to move.
        pGrid->SetSelection(nullptr);
        if (bRows) {
            // A band that already starts right after the headers is not moved. Its stored first
            // then equals its start, so unfreezing moves nothing.
            if (nFirst > nStart)
                pGrid->MoveRows(nFirst, nLast, nStart, GX_UPDATENOW);
            pParam->m_nFreezeRowStart = nStart;
            pParam->m_nFreezeRowLength = nLength;
            pParam->m_nFreezeRowFirst = nFirst;
            pGrid->SetFrozenRows(nLength, nHeaders, GX_UPDATENOW);
        } else {
            if (nFirst > nStart)
                pGrid->MoveCols(nFirst, nLast, nStart, GX_UPDATENOW);
            pParam->m_nFreezeColStart = nStart;
            pParam->m_nFreezeColLength = nLength;
            pParam->m_nFreezeColFirst = nFirst;
            pGrid->SetFrozenCols(nLength, nHeaders, GX_UPDATENOW);
        }
    }
    pGrid->RedrawAll(GX_UPDATENOW, TRUE);
    pGrid->CommitUndoBlock();
}

// Rows: no undo step of their own and no lock: the frozen count goes first, then the move.
void CGXGridFreezeMenuHelperImp::UnfreezeRows(CGXGridCore* pGrid)
{
    if (!CanUnfreezeRows(pGrid))
        return;
    CGXGridParam* pParam = pGrid->GetParam();
    // The frozen count is reset first. The block then goes back only if it had been moved and both
    // its stored place and its old place still fit the current count. Example: start 2, length 3,
    // first 5 with 10 rows calls MoveRows(2, 4, 5).
    pGrid->SetFrozenRows(0, pGrid->GetHeaderRowCount(), GX_UPDATENOW);
    const ROWCOL nStart = pParam->m_nFreezeRowStart, nLength = pParam->m_nFreezeRowLength,
                 nFirst = pParam->m_nFreezeRowFirst;
    const ROWCOL nCount = pGrid->GetRowCount();
    if (nStart != nFirst && BlockFits(nStart, nLength, nCount) &&
        BlockFits(nFirst, nLength, nCount))
        pGrid->MoveRows(nStart, nStart + nLength - 1, nFirst, GX_UPDATENOW);
}

// Unlike the rows, this forms one undo step under an update lock, and the columns move back before
// the frozen count is reset.
void CGXGridFreezeMenuHelperImp::UnfreezeCols(CGXGridCore* pGrid)
{
    if (!CanUnfreezeCols(pGrid))
        return;
    CGXGridParam* pParam = pGrid->GetParam();
    CString strName;
    GXLoadString(20173, strName);
    pGrid->BeginUndoBlock(strName);
    {
        CGXUpdateLock lock(pParam);
        const ROWCOL nStart = pParam->m_nFreezeColStart, nLength = pParam->m_nFreezeColLength,
                     nFirst = pParam->m_nFreezeColFirst;
        const ROWCOL nCount = pGrid->GetColCount();
        if (nStart != nFirst && BlockFits(nStart, nLength, nCount) &&
            BlockFits(nFirst, nLength, nCount))
            pGrid->MoveCols(nStart, nStart + nLength - 1, nFirst, GX_UPDATENOW);
        pGrid->SetFrozenCols(0, pGrid->GetHeaderColCount(), GX_UPDATENOW);
    }
    pGrid->RedrawAll(GX_UPDATENOW, TRUE);
    pGrid->CommitUndoBlock();
}
