// Grid printing: the grid cut into pages of whole rows and columns with the headings on
// every page, centred and framed on request; and the feature's switch.
#include "features/GXGridPrintImp.h"
#include "core/GXData.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXProperties.h"
#include "core/GXStylesMap.h"
#include "features/GXAbstractGridFeatures.h"
#include "features/GXFeatureSwitches.h"
#include "fw/app.h"
#include "fw/appservices.h"
#include "fw/document.h"
#include "fw/commdlg.h"
#include "fw/print.h"
#include "fw/view.h"
#include <algorithm>
#include <vector>

// The whole page in logical units.
CRect CGXGridPrintImp::LogicalPage(CDC* pDC)
{
    // Device pixels of the printable area; DPtoLP then turns them into logical units with whatever
    // mapping mode OnPrepareDC set, so this must run after that call.
    CRect rect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    pDC->DPtoLP(&rect);
    return rect;
}

// ---------------------------------------------------------------------------------------
// Pagination

CGXGridPrintImp::CPrintStep::CPrintStep(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo)
    : m_pGrid(pGrid), m_pDC(pDC)
{
    // One logical unit is one display pixel (the core maps the printer's DC).
    pGrid->OnPrepareDC(pDC, pInfo);
    // Print mode is set and the caches flushed before anything is measured, so sizes cached for
    // the screen are not reused for the printer; the destructor undoes both in reverse.
    pGrid->SetPrintMode(TRUE);
    pGrid->FlushDrawingCaches();
    if (pGrid->m_pStandardStyle != nullptr)
        m_pOldFont = pGrid->SelectStyleFont(pDC, *pGrid->m_pStandardStyle);
    // The print units are measured with the standard style's font selected, which is why the font
    // selection comes first.
    pGrid->MeasureFontUnits(pDC, pGrid->m_nPrintHorzUnit, pGrid->m_nPrintVertUnit);
    // Both m_rectPrint and m_rectDraw are reset here on every step, so the centring that OnPrint
    // applies to m_rectPrint never accumulates from one page to the next.
    CRect rect = LogicalPage(pDC);
    pGrid->AdjustPrintMargins(rect);
    if (pInfo != nullptr)
        pInfo->m_rectDraw = rect;
    pGrid->m_rectPrint = rect;
}

CGXGridPrintImp::CPrintStep::~CPrintStep()
{
    // Restores the DC's previous font only when the constructor selected one.
    if (m_pOldFont != nullptr)
        m_pDC->SelectObject(m_pOldFont);
    m_pGrid->SetPrintMode(FALSE);
    m_pGrid->FlushDrawingCaches();
}

// Page starts of one direction: each page holds at least one column (row); manual breaks
// begin pages of their own.
void CGXGridPrintImp::PageStarts(CGXGridCore* pGrid, std::vector<ROWCOL>& starts, bool bCols,
                                 ROWCOL nFirst, ROWCOL nLast, ROWCOL nScreen, UINT& nScreenPage)
{
    // Manual breaks for the chosen direction are collected from the properties; without properties
    // there are none.
    CGXProperties* pProp = pGrid->GetProperties();
    std::vector<ROWCOL> breaks;
    if (pProp != nullptr) {
        const CDWordArray& manual = bCols ? pProp->m_awColBreaks : pProp->m_awRowBreaks;
        for (INT_PTR i = 0; i < manual.GetSize(); ++i)
            breaks.push_back(manual[i]);
    }
    // A reference into the grid: changing it moves the print start that the grid measures from, so
    // every firstCut call sees the page beginning at nPrintFirst.
    ROWCOL& nPrintFirst = bCols ? pGrid->m_nPrintLeftCol : pGrid->m_nPrintTopRow;
    const CRect rectGrid = pGrid->GetGridRect();
    // Client index of the row (column) under the grid rectangle's far edge, or GX_INVALID when
    // everything from the print start on fits.
    auto firstCut = [&]() {
        return bCols ? pGrid->ClientColAtX(CPoint(rectGrid.right, rectGrid.top))
                     : pGrid->ClientRowAtY(CPoint(rectGrid.left, rectGrid.bottom));
    };
    size_t j = 0;
    // Once the rest fits, each break still ahead becomes its own page start, then the nLast + 1
    // sentinel closes the list.
    auto appendBreaks = [&]() {
        for (; j < breaks.size(); ++j)
            if (breaks[j] > starts.back() && breaks[j] <= nLast)
                starts.push_back(breaks[j]);
        starts.push_back(nLast + 1);
    };

    // The result is a list of page starts ending with the sentinel nLast + 1, so it holds one more
    // entry than there are pages.
    starts.clear();
    nPrintFirst = nFirst;
    starts.push_back(nFirst);
    nScreenPage = 0;
    if (!breaks.empty() && firstCut() == GX_INVALID) {
        appendBreaks();
        return;
    }
    for (;;) {
        ROWCOL c = firstCut();
        if (c == GX_INVALID)
            break;
        ROWCOL nNext = bCols ? pGrid->ClientIndexToCol(c) : pGrid->ClientIndexToRow(c);
        // A row (column) taller than the page would otherwise give nNext == nPrintFirst and loop
        // forever; this forces at least one per page.
        nNext = std::max(nNext, nPrintFirst + 1);
        // Records the page that holds the screen's first row (column), used later to open the
        // preview on it.
        if (nScreen >= nPrintFirst && nScreen < nNext)
            nScreenPage = (UINT)starts.size() - 1;
        // Breaks at or before the current start are spent and skipped.
        while (j < breaks.size() && breaks[j] <= nPrintFirst)
            ++j;
        // A break inside the page ends it early. Example: start 1, cut at 21, break at 15 gives
        // pages starting 1 and 15.
        if (j < breaks.size() && breaks[j] < nNext)
            nNext = breaks[j++];
        starts.push_back(nNext);
        // The last page ends at nLast, so the overshooting start is replaced by the sentinel.
        if (nNext > nLast) {
            starts.back() = nLast + 1;
            return;
        }
        nPrintFirst = nNext;
        // Past kMaxPages the rest of the range is lumped into one final page.
        if (starts.size() > kMaxPages) {
            starts.push_back(nLast + 1);
            return;
        }
        if (!breaks.empty() && firstCut() == GX_INVALID) {
            if (nScreen >= nPrintFirst)
                nScreenPage = (UINT)starts.size() - 1;
            appendBreaks();
            return;
        }
    }
    if (nScreen >= nPrintFirst && nScreen <= nLast)
        nScreenPage = (UINT)starts.size() - 1;
    starts.push_back(nLast + 1);
}

BOOL CGXGridPrintImp::PagePosition(CGXProperties* pProp, UINT n, UINT& nRowPage,
                                   UINT& nColPage) const
{
    // Requires both lists to hold at least two entries; otherwise the division and modulo below
    // divide by zero.
    const UINT nColPages = (UINT)m_colStarts.size() - 1, nRowPages = (UINT)m_rowStarts.size() - 1;
    // Pages run across then down by default, down then across when m_abPrint[7] is set. Example: 3
    // column pages, n = 4 gives row page 1, column page 1.
    if (pProp == nullptr || !pProp->m_abPrint[7]) {
        nRowPage = n / nColPages;
        nColPage = n % nColPages;
    } else {
        nRowPage = n % nRowPages;
        nColPage = n / nRowPages;
    }
    // False when n lies beyond the last page.
    return nRowPage < nRowPages && nColPage < nColPages;
}

BOOL CGXGridPrintImp::ExtendPageStarts(CGXGridCore* pGrid, std::vector<ROWCOL>& starts, bool bCols)
{
    const ROWCOL nCount = bCols ? pGrid->GetColCount() : pGrid->GetRowCount();
    // The sentinel already past the count means the grid did not grow beyond the last laid-out
    // page, so nothing changes.
    if (starts.size() < 2 || starts.back() > nCount || starts.size() > kMaxPages)
        return FALSE;
    // The last page is laid out again from its first row (column) to the new end.
    ROWCOL& nPrintFirst = bCols ? pGrid->m_nPrintLeftCol : pGrid->m_nPrintTopRow;
    const ROWCOL nSavedFirst = nPrintFirst;
    // Index of the last page's start; it and the sentinel are replaced by the new layout. Example:
    // {1,21,41,51} with 80 rows becomes {1,21,41,61,81}.
    const size_t k = starts.size() - 2;
    std::vector<ROWCOL> tail;
    UINT nUnused = 0;
    PageStarts(pGrid, tail, bCols, starts[k], nCount, 0, nUnused);
    // PageStarts moves the print start; it is restored so the caller's current page position is
    // untouched.
    nPrintFirst = nSavedFirst;
    starts.resize(k);
    starts.insert(starts.end(), tail.begin(), tail.end());
    return TRUE;
}

UINT CGXGridPrintImp::PageCount() const
{
    if (m_colStarts.size() < 2 || m_rowStarts.size() < 2)
        return 0;
    // Multiplied in 64 bits so a huge grid cannot overflow before the cap is applied.
    ULONGLONG n = (ULONGLONG)(m_colStarts.size() - 1) * (m_rowStarts.size() - 1);
    return (UINT)std::min<ULONGLONG>(n, kMaxPages);
}

void CGXGridPrintImp::OnBeginPrinting(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo)
{
    const BOOL bPreview = pInfo != nullptr && pInfo->m_bPreview;
    // Runs before the counts are read below, so pagination sees the counts the grid reports after
    // this call.
    if (pGrid->m_nPrintDimensionMode == 1 || (pGrid->m_nPrintDimensionMode == 2 && !bPreview))
        pGrid->OnRowColCountNeeded((ROWCOL)-2, (ROWCOL)-2);
    CWaitCursor wait;
    const BOOL bWasPrinting = pGrid->IsPrinting();
    // A nested call while already printing takes its screen position from the print position.
    const ROWCOL nScreenTop = bWasPrinting ? pGrid->m_nPrintTopRow : pGrid->m_nTopRow;
    const ROWCOL nScreenLeft = bWasPrinting ? pGrid->m_nPrintLeftCol : pGrid->m_nLeftCol;
    m_colStarts.clear();
    m_rowStarts.clear();

    // Pools of spanned cells of their own while printing.
    CGXGridParam* pParam = pGrid->GetParam();
    CGXGridLibraryState& state = GXGetLibraryState();
    // Print pools are created only when absent and freed again in OnEndPrinting.
    if (pParam != nullptr) {
        if (pParam->m_apPools[gxPoolPrintSpans] == nullptr && state.m_pSpanCellPoolImp != nullptr)
            pParam->m_apPools[gxPoolPrintSpans] = state.m_pSpanCellPoolImp->CreateSpanCellPool();
        if (pParam->m_apPools[gxPoolPrintDelayed] == nullptr &&
            state.m_pDelayedRangePoolImp != nullptr)
            pParam->m_apPools[gxPoolPrintDelayed] =
                state.m_pDelayedRangePoolImp->CreateDelayedRangePool();
    }

    // Keeps print mode and the printer font in force for all the pagination below; it ends with
    // this function.
    CPrintStep step(pGrid, pDC, pInfo);
    // The printout works out its floating cells afresh: the whole table waits in the print
    // pool (printing is on, so the display's pending areas stay as they are) and each page
    // evaluates what it shows before drawing it.
    if (pParam != nullptr && pParam->m_apPools[gxPoolPrintDelayed] != nullptr &&
        pGrid->GetFloatMode() == 1)
        pGrid->MarkFloatRangeDirty(CGXRange().SetTable());
    const ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    const ROWCOL nFrozenRows = pParam != nullptr ? pParam->m_nFrozenRows : 0;
    const ROWCOL nFrozenCols = pParam != nullptr ? pParam->m_nFrozenCols : 0;
    const BOOL bSelection =
        pInfo != nullptr && pInfo->m_pPD != nullptr && (pInfo->m_pPD->m_pd.Flags & PD_SELECTION);
    const CRect rectGrid = pGrid->GetGridRect();

    // Printing a selection with nothing selected prints the screen's view as one page.
    if (bSelection && (pParam == nullptr || pParam->m_selRects.IsEmpty())) {
        // One page of what the screen shows.
        pGrid->m_nPrintTopRow = nScreenTop;
        pGrid->m_nPrintLeftCol = nScreenLeft;
        ROWCOL r = pGrid->ClientRowAtY(CPoint(rectGrid.left, rectGrid.bottom));
        ROWCOL c = pGrid->ClientColAtX(CPoint(rectGrid.right, rectGrid.top));
        // GX_INVALID means the rest fits, so the page reaches past the last row (column).
        m_rowStarts = {nScreenTop, r == GX_INVALID ? nRows + 1 : pGrid->ClientIndexToRow(r)};
        m_colStarts = {nScreenLeft, c == GX_INVALID ? nCols + 1 : pGrid->ClientIndexToCol(c)};
        // Guarantees each page list covers at least one row (column).
        if (m_rowStarts[1] <= m_rowStarts[0])
            m_rowStarts[1] = m_rowStarts[0] + 1;
        if (m_colStarts[1] <= m_colStarts[0])
            m_colStarts[1] = m_colStarts[0] + 1;
        m_nScreenRowPage = m_nScreenColPage = 0;
    } else {
        CGXRange range(1, 1, nRows, nCols);
        if (bSelection) {
            range = *static_cast<CGXRange*>(pParam->m_selRects.GetTail());
            range.ExpandRange(nFrozenRows + 1, nFrozenCols + 1, nRows, nCols);
        }
        // Frozen rows and columns are left out of the paged range; the page's client range from 0
        // draws them on every page.
        const ROWCOL nTop = std::max<ROWCOL>(nFrozenRows + 1, range.top);
        const ROWCOL nLeft = std::max<ROWCOL>(nFrozenCols + 1, range.left);
        const ROWCOL nBottom = std::min(range.bottom, nRows);
        const ROWCOL nRight = std::min(range.right, nCols);
        // The column pass measures with the top row set; the left column is then reset to the
        // range's start before the row pass, since the column pass leaves it at its last page.
        pGrid->m_nPrintTopRow = nTop;
        // max keeps nLast at least nFirst, so an empty range still yields one page.
        PageStarts(pGrid, m_colStarts, true, nLeft, std::max(nRight, nLeft), nScreenLeft,
                   m_nScreenColPage);
        pGrid->m_nPrintLeftCol = nLeft;
        PageStarts(pGrid, m_rowStarts, false, nTop, std::max(nBottom, nTop), nScreenTop,
                   m_nScreenRowPage);
    }

    // At least one page is reported even when none was laid out.
    const UINT nPages = std::max<UINT>(PageCount(), 1);
    if (pInfo != nullptr) {
        pInfo->SetMaxPage(nPages);
        CString strCount;
        strCount.Format(" / %u", nPages);
        pInfo->m_strPageDesc += strCount;
        if (pInfo->m_bPreview) {
            const ULONGLONG nColPages = m_colStarts.size() - 1, nRowPages = m_rowStarts.size() - 1;
            CGXProperties* pProp = pGrid->GetProperties();
            // The inverse of PagePosition, plus one because preview page numbers start at 1.
            ULONGLONG nPage = pProp != nullptr && pProp->m_abPrint[7]
                ? nRowPages * m_nScreenColPage + m_nScreenRowPage + 1
                : nColPages * m_nScreenRowPage + m_nScreenColPage + 1;
            pInfo->m_nCurPage = (UINT)std::min<ULONGLONG>(nPage, nPages);
        }
    }
}

void CGXGridPrintImp::OnPrint(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo == nullptr || m_colStarts.size() < 2 || m_rowStarts.size() < 2) {
        if (pInfo != nullptr)
            pInfo->m_bContinuePrinting = FALSE;
        return;
    }
    CPrintStep step(pGrid, pDC, pInfo);
    CGXProperties* pProp = pGrid->GetProperties();
    // Converts the 1-based page number to 0-based; a page number of 0 is treated as the first.
    const UINT n = std::max<UINT>(pInfo->m_nCurPage, 1) - 1;
    UINT nRowPage, nColPage;
    if (!PagePosition(pProp, n, nRowPage, nColPage)) {
        pInfo->m_bContinuePrinting = FALSE;
        return;
    }
    pGrid->m_nPrintTopRow = m_rowStarts[nRowPage];
    pGrid->m_nPrintLeftCol = m_colStarts[nColPage];

    // Unless a selection is printed the grid may grow while it prints: the pages after the
    // last one known are laid out again with what it holds now.
    const BOOL bSelection =
        pInfo->m_pPD != nullptr && (pInfo->m_pPD->m_pd.Flags & PD_SELECTION) != 0;
    if (!bSelection) {
        const int nRowHeight = std::max(pGrid->GetDefaultRowPixelHeight(), 1);
        const int nColWidth = std::max(pGrid->GetDefaultColPixelWidth(), 1);
        // Asks for the grid to reach a few pages' worth of default-size rows and columns past this
        // page. Example: a 1000-unit print height with 20-unit rows asks up to top row + 100.
        pGrid->OnRowColCountNeeded(
            pGrid->m_nPrintTopRow +
                2 * (ROWCOL)std::max(pGrid->m_rectPrint.Height(), 0) / nRowHeight,
            pGrid->m_nPrintLeftCol +
                4 * (ROWCOL)std::max(pGrid->m_rectPrint.Width(), 0) / nColWidth);
        const BOOL bMoreRows = ExtendPageStarts(pGrid, m_rowStarts, false);
        const BOOL bMoreCols = ExtendPageStarts(pGrid, m_colStarts, true);
        // New pages change the lists, so the page's position is looked up again and the print
        // start is set anew.
        if (bMoreRows || bMoreCols) {
            pInfo->SetMaxPage(std::max<UINT>(PageCount(), 1));
            if (!PagePosition(pProp, n, nRowPage, nColPage)) {
                pInfo->m_bContinuePrinting = FALSE;
                return;
            }
        }
        pGrid->m_nPrintTopRow = m_rowStarts[nRowPage];
        pGrid->m_nPrintLeftCol = m_colStarts[nColPage];
    }

    const ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    // The next page's start minus one, clamped because the sentinel can lie past the count.
    const ROWCOL nLastRow = std::min(m_rowStarts[nRowPage + 1] - 1, nRows);
    const ROWCOL nLastCol = std::min(m_colStarts[nColPage + 1] - 1, nCols);
    const ROWCOL nLastClientRow = pGrid->RowToClientIndex(nLastRow);
    const ROWCOL nLastClientCol = pGrid->ColToClientIndex(nLastCol);
    // Summed from client index 0, so headers and frozen parts are part of the page's size.
    int nWidth = pGrid->SumClientColWidths(0, nLastClientCol);
    int nHeight = pGrid->SumClientRowHeights(0, nLastClientRow);

    CRect rect = pGrid->m_rectPrint;
    // m_abPrint[6] centres horizontally, m_abPrint[5] vertically, within the margins.
    if (pProp != nullptr && pProp->m_abPrint[6])
        rect.left += (rect.Width() - nWidth) / 2;
    if (pProp != nullptr && pProp->m_abPrint[5])
        rect.top += (rect.Height() - nHeight) / 2;
    rect.right = rect.left + nWidth;
    rect.bottom = rect.top + nHeight;
    // The print rectangle now bounds exactly what is drawn; the clip below uses it.
    pGrid->m_rectPrint = rect;

    pGrid->DrawPageHeaderFooter(pDC, pInfo);

    // The frame is drawn without properties, or when m_abPrint[8] is set.
    if (pProp == nullptr || pProp->m_abPrint[8]) {
        CGXGridParam* pParam = pGrid->GetParam();
        // With this flag the frame is drawn one unit tighter in each direction.
        if (pParam != nullptr && pParam->m_bLineFlag) {
            --nWidth;
            --nHeight;
        }
        // Two units wide, as grid lines: horizontal lines above and below, vertical ones
        // left and right.
        const int x = rect.left - 1, y = rect.top - 1;
        pGrid->DrawGridLineRect(pDC, CRect(x, y, x + nWidth + 3, y + 2), 2, 0);
        pGrid->DrawGridLineRect(pDC, CRect(x, y + nHeight + 1, x + nWidth + 3, y + nHeight + 3), 2,
                                0);
        pGrid->DrawGridLineRect(pDC, CRect(x, y, x + 2, y + nHeight + 3), 1, 0);
        pGrid->DrawGridLineRect(pDC, CRect(x + nWidth + 1, y, x + nWidth + 3, y + nHeight + 3), 1,
                                0);
    }

    {
        // The saved state brings the DC's clip back when this block ends.
        CGXSavedDCState saved(pDC);
        pDC->IntersectClipRect(&rect);
        pGrid->PaintCellRange(0, 0, nLastClientRow, nLastClientCol, pDC);
    }
    // Printing stops once the last row and column are reached and this is the last page.
    pInfo->m_bContinuePrinting = !(nLastRow >= nRows && nLastCol >= nCols && n + 1 >= PageCount());
}

void CGXGridPrintImp::OnEndPrinting(CGXGridCore* pGrid, CDC*, CPrintInfo*)
{
    m_colStarts.clear();
    m_rowStarts.clear();
    // The window redraws with screen metrics; the check skips a window that no longer exists.
    if (CWnd* pWnd = pGrid->GetGridWnd())
        if (::IsWindow(pWnd->m_hWnd))
            pWnd->Invalidate(TRUE);
    if (CGXGridParam* pParam = pGrid->GetParam())
        for (int i : {gxPoolPrintSpans, gxPoolPrintDelayed}) {
            // Frees the pools OnBeginPrinting created and clears the slots so the next print job
            // creates them afresh.
            delete pParam->m_apPools[i];
            pParam->m_apPools[i] = nullptr;
        }
}

void GXImplementPrinting(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotPrint, CGXGridPrintImp>(pGrid);
}
