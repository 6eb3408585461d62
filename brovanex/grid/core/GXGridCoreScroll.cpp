// CGXGridCore: scroll bars (ranges scaled to fit the window's 16-bit range), scrolling by
// cells and bringing a cell into view.
#include "core/GXGridCore.h"
#include "core/GXGridCoreControls.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "fw/clock.h"
#include "fw/ctrls.h"

// Stores the mode for the vertical bar, the horizontal bar or both (SB_BOTH sets both). Without
// bUpdate or a live window only the mode is stored. Otherwise GX_SBMODE_NONE hides the bar and the
// ALWAYS bit shows it. The AUTO bit leaves showing or hiding to RefreshScrollBars, which decides
// it from whether there is anything to scroll.
void CGXGridCore::SetScrollBarPolicy(int nBar, int nMode, BOOL bUpdate)
{
    if (nBar == SB_VERT || nBar == SB_BOTH)
        m_nVScrollMode = nMode;
    if (nBar == SB_HORZ || nBar == SB_BOTH)
        m_nHScrollMode = nMode;
    if (!bUpdate || m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return;
    if (nMode == GX_SBMODE_NONE)
        m_pWindow->ShowScrollBar(nBar, FALSE);
    if (nMode & GX_SBMODE_ALWAYS)
        m_pWindow->ShowScrollBar(nBar, TRUE);
    if (nMode & GX_SBMODE_AUTO)
        RefreshScrollBars();
}

void CGXGridCore::SetScrollUnitRange(int nBar, ROWCOL nMin, ROWCOL nMax, BOOL bRedraw)
{
    // A bar with mode 0 returns here, before its factor is touched, so the factor from an earlier
    // call stays in use.
    const int nMode = GetScrollBarMode(nBar);
    if (nMode == 0 || m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    const BOOL bRead = m_pWindow->GetScrollInfo(nBar, &si, SIF_ALL);
    // The factor keeps the bar inside 0x7FFF. For example, nMax 100000 gives 100000 / 32767 = 3,
    // plus 1 makes a factor of 4, and the bar's range ends at 25000. The factor comes from the
    // caller's nMax, before LASTUSEFUL replaces it.
    const int nFactor = (int)(nMax / 0x7FFF) + 1;
    (nBar == SB_VERT ? m_nVScrollFactor : m_nHScrollFactor) = nFactor;
    UINT nPage = 1;
    // With LASTUSEFUL the range runs to the full count, and the page covers the rows past nMax, so
    // the thumb ends where the top row is nMax. With 100 rows, nMax 80 and factor 1, the page is
    // 21, the range is 1..100 and the last position is 100 - 21 + 1 = 80. This needs a successful
    // GetScrollInfo.
    if ((nMode & GX_SBMODE_LASTUSEFUL) && bRead) {
        const ROWCOL nCount = nBar == SB_VERT ? GetRowCount() : GetColCount();
        nPage = (UINT)((nCount >= nMax ? nCount - nMax + 1 : 1) / nFactor);
        nMax = nCount;
    }
    nMax /= nFactor;
    nMin /= nFactor;
    // If the maximum falls below the minimum, the range collapses to one position with a one-unit
    // page.
    if (nMax < nMin) {
        nMin = nMax;
        nPage = 1;
    }
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = (int)nMin;
    si.nMax = (int)nMax;
    // Dividing the page by the factor can give 0; the bar gets at least 1.
    si.nPage = std::max(1u, nPage);
    // SetScrollRange is used when SetScrollInfo reports failure.
    if (!m_pWindow->SetScrollInfo(nBar, &si, bRedraw))
        m_pWindow->SetScrollRange(nBar, (int)nMin, (int)nMax, bRedraw);
    m_bScrollBarsChanged = TRUE;
}

// Reads the bar's range and multiplies it back by the factor, so the values are multiples of it.
// With factor 4, an nMax of 100001 was stored as 25000 and reads back as 100000. Without a live
// window both results are 0.
void CGXGridCore::GetScrollUnitRange(int nBar, ROWCOL& nMin, ROWCOL& nMax)
{
    int a = 0, b = 0;
    if (m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr)
        m_pWindow->GetScrollRange(nBar, &a, &b);
    const int nFactor = nBar == SB_VERT ? m_nVScrollFactor : m_nHScrollFactor;
    nMin = (ROWCOL)a * nFactor;
    nMax = (ROWCOL)b * nFactor;
}

namespace {
// Draws a window's bar as it now is: the system draws a bar only when its position changes.
void DrawScrollBar(CWnd& wnd, int nBar)
{
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
    if (!wnd.GetScrollInfo(nBar, &si, si.fMask))
        return;
    // This is the highest position the thumb can reach with the bar's page. Range 1..100 with page
    // 21 gives 80.
    const int nLastPos = si.nMax - std::max(1, (int)si.nPage) + 1;
    if (nLastPos <= si.nMin) {
        // No other position to pass through: the frame is drawn again instead.
        wnd.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    // The position is moved away without drawing, then set back with drawing, so the system sees a
    // change and paints the bar. It moves to the minimum, or to the last position if it already
    // sits at the minimum.
    wnd.SetScrollPos(nBar, si.nPos > si.nMin ? si.nMin : nLastPos, FALSE);
    wnd.SetScrollPos(nBar, si.nPos, TRUE);
}

// The timer of a grid's pending bar drawings: its id is the grid.
void CALLBACK ScrollBarTimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    // SetScrollUnitPos gives the timer the grid's address as its id, so the cast recovers the
    // grid.
    reinterpret_cast<CGXGridCore*>(nIDEvent)->DrawPendingScrollBars();
}
} // namespace

// Converts a row (column) to bar units by dividing by the factor, which is taken as at least 1.
// With factor 4, row 10 becomes position 2.
void CGXGridCore::SetScrollUnitPos(int nBar, ROWCOL nPos, BOOL bRedraw)
{
    if (GetScrollBarMode(nBar) == 0 || m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return;
    const int nFactor = nBar == SB_VERT ? m_nVScrollFactor : m_nHScrollFactor;
    const int nUnit = (int)(nPos / (ROWCOL)std::max(1, nFactor));
    // Drawing a scroll bar is slow under some display drivers: the window's own bar is
    // drawn again only when its thumb moved by a pixel or more, and while the thumb keeps
    // moving (a key held down), at most once per GX_SCROLLBAR_DRAW_INTERVAL.
    const HWND hWnd = m_pWindow->GetSafeHwnd();
    const LONG nObject = nBar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL;
    SCROLLBARINFO before = {sizeof(SCROLLBARINFO)};
    // With no drawing asked for, a control bar, a bar missing from the window style, or no bar
    // info, the position is set directly.
    if (!bRedraw || nBar == SB_CTL ||
        !(::GetWindowLongA(hWnd, GWL_STYLE) & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) ||
        !::GetScrollBarInfo(hWnd, nObject, &before)) {
        m_pWindow->SetScrollPos(nBar, nUnit, bRedraw);
        return;
    }
    // Slot 0 holds the vertical bar and slot 1 the horizontal bar in the pending, drawn-time and
    // ever-drawn arrays.
    const int i = nBar == SB_VERT ? 0 : 1;
    const int nOld = m_pWindow->GetScrollPos(nBar);
    // The position is set without drawing first, so the thumb's pixel extent before and after can
    // be compared.
    m_pWindow->SetScrollPos(nBar, nUnit, FALSE);
    // While a drawing is pending, the bar on screen is older than before, so the comparison is
    // skipped.
    if (!m_bScrollBarDrawPending[i]) {
        // The bar shows the old position: nothing to draw when the thumb stays put.
        SCROLLBARINFO after = {sizeof(SCROLLBARINFO)};
        if (::GetScrollBarInfo(hWnd, nObject, &after) && after.xyThumbTop == before.xyThumbTop &&
            after.xyThumbBottom == before.xyThumbBottom)
            return;
    }
    // The unsigned subtraction gives the right elapsed time even when the clock value wraps.
    const DWORD dwSince = ScrollBarClockNow() - m_dwScrollBarDrawn[i];
    // The first drawing of a bar happens at once, and so does any drawing that comes a full
    // interval after the last one.
    if (!m_bScrollBarEverDrawn[i] || dwSince >= GX_SCROLLBAR_DRAW_INTERVAL) {
        m_bScrollBarDrawPending[i] = FALSE;
        // nOld equals nUnit when only a pending drawing is due; then DrawScrollBar forces the
        // repaint.
        if (nOld != nUnit) {
            m_pWindow->SetScrollPos(nBar, nOld, FALSE); // so that the drawing call sees a change
            m_pWindow->SetScrollPos(nBar, nUnit, TRUE);
        } else {
            DrawScrollBar(*m_pWindow, nBar);
        }
        NoteScrollBarDrawn(i);
        return;
    }
    // Otherwise the drawing waits for the rest of the interval. For example, with an interval of
    // 100 and 30 elapsed, the timer is set for 70. One timer per window serves both bars.
    m_bScrollBarDrawPending[i] = TRUE;
    if (m_hScrollBarTimerWnd != hWnd) {
        if (::SetTimer(hWnd, reinterpret_cast<UINT_PTR>(this), GX_SCROLLBAR_DRAW_INTERVAL - dwSince,
                       &ScrollBarTimerProc) == 0) {
            // If the timer cannot be set, the pending bars are drawn at once, so none is left
            // stale.
            DrawPendingScrollBars(); // no timer to come back: drawn now
            return;
        }
        m_hScrollBarTimerWnd = hWnd;
    }
}

// Runs from the timer or after SetTimer fails. It kills the timer and draws each pending bar whose
// style bit is still set. It notes each bar as drawn even when the style bit is gone, so its
// interval starts again.
void CGXGridCore::DrawPendingScrollBars()
{
    const HWND hWnd = m_pWindow != nullptr ? m_pWindow->GetSafeHwnd() : nullptr;
    if (m_hScrollBarTimerWnd != nullptr)
        ::KillTimer(m_hScrollBarTimerWnd, reinterpret_cast<UINT_PTR>(this));
    m_hScrollBarTimerWnd = nullptr;
    for (int i = 0; i < 2; ++i) {
        if (!m_bScrollBarDrawPending[i])
            continue;
        m_bScrollBarDrawPending[i] = FALSE;
        if (hWnd != nullptr &&
            (::GetWindowLongA(hWnd, GWL_STYLE) & (i == 0 ? WS_VSCROLL : WS_HSCROLL)))
            DrawScrollBar(*m_pWindow, i == 0 ? SB_VERT : SB_HORZ);
        NoteScrollBarDrawn(i);
    }
}

DWORD CGXGridCore::ScrollBarClockNow() const { return GXGetClock().Now(); }

// The interval is counted from the end of a drawing, so that drawing the bars takes a
// bounded share of the time however slow it is.
void CGXGridCore::NoteScrollBarDrawn(int i)
{
    m_dwScrollBarDrawn[i] = ScrollBarClockNow();
    m_bScrollBarEverDrawn[i] = TRUE;
}

// Multiplies the thumb position by the factor, so a top row between multiples reads back rounded
// down: position 2 with factor 4 gives 8. Without a live window it returns 0.
ROWCOL CGXGridCore::GetScrollUnitPos(int nBar)
{
    if (m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return 0;
    const int nFactor = nBar == SB_VERT ? m_nVScrollFactor : m_nHScrollFactor;
    return (ROWCOL)m_pWindow->GetScrollPos(nBar) * nFactor;
}

void CGXGridCore::RefreshScrollBars(BOOL bNoRedraw, BOOL bOnlyIfDimChanged)
{
    // m_bInRefreshScrollBars stops any call made during the refresh from starting a second one.
    if (!m_bInitialized || m_bInRefreshScrollBars || m_pGridParam == nullptr ||
        m_pGridParam->m_bLockUpdate || m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return;
    if (m_nVScrollMode == 0 && m_nHScrollMode == 0)
        return;
    // A hidden pane of a tab window leaves the bars it shares with the pane shown alone.
    if (!m_pWindow->IsWindowVisible() && IsInGridParentWindow())
        return;
    const CRect rectGrid = GetGridRect();
    if (rectGrid.IsRectEmpty())
        return;
    const ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    // With bOnlyIfDimChanged the work is skipped while the row and column counts match the last
    // refresh.
    if (bOnlyIfDimChanged && nRows == m_nLastScrollRows && nCols == m_nLastScrollCols)
        return;
    m_bInRefreshScrollBars = TRUE;
    m_nLastScrollRows = nRows;
    m_nLastScrollCols = nCols;
    // The style is kept so the code can tell afterwards whether a bar appeared or vanished.
    const DWORD dwOldStyle = m_pWindow->GetStyle();

    // The last top row (left column) that still fills the window.
    const ROWCOL nFrozenRows = GetFrozenRowCount(), nFrozenCols = GetFrozenColCount();
    const int nFixedH = SumRowHeights(0, nFrozenRows);
    const int nFixedW = SumColWidths(0, nFrozenCols);
    // Walks back from the last row while the next row up still fits. For a 100-pixel grid with 10
    // rows of 20 and none frozen: rows 10, 9, 8 and 7 fit, and after row 6 is added h is 100 and
    // row 5 would make 120. The loop stops at 6, and rows 6..10 fill exactly 100 pixels.
    ROWCOL nLastTop = nRows;
    for (int h = nFixedH; nLastTop > nFrozenRows + 1;) {
        h += GetRowPixelHeight(nLastTop);
        if (h + GetRowPixelHeight(nLastTop - 1) > rectGrid.Height())
            break;
        --nLastTop;
    }
    ROWCOL nLastLeft = nCols;
    for (int w = nFixedW; nLastLeft > nFrozenCols + 1;) {
        w += GetColPixelWidth(nLastLeft);
        if (w + GetColPixelWidth(nLastLeft - 1) > rectGrid.Width())
            break;
        --nLastLeft;
    }
    // The last top row is never above the first scrollable one.
    nLastTop = std::max(nLastTop, nFrozenRows + 1);
    nLastLeft = std::max(nLastLeft, nFrozenCols + 1);

    auto refreshBar = [&](int nBar, int nMode, ROWCOL nFirst, ROWCOL nLast, ROWCOL nPos,
                          DWORD dwStyleBit) {
        // With LASTUSEFUL, a top row past the last useful one is moved back to it before the bar
        // is set.
        if ((nMode & GX_SBMODE_LASTUSEFUL) && nPos > nLast) {
            if (nBar == SB_VERT)
                SetFirstScrollRow(nLast, GX_INVALIDATE, FALSE);
            else
                SetFirstScrollCol(nLast, GX_INVALIDATE, FALSE);
            nPos = nLast;
        }
        const int nBase = nMode & ~GX_SBMODE_LASTUSEFUL;
        // The range is set for ALWAYS and RANGEONLY, and for AUTO when the position is past the
        // first row or there is more than one top row to choose from. RANGEONLY sets the range
        // without showing the bar.
        if (nBase == GX_SBMODE_ALWAYS || nBase == GX_SBMODE_RANGEONLY ||
            (nBase == GX_SBMODE_AUTO && (nPos > nFirst || nLast > nFirst))) {
            SetScrollUnitRange(nBar, nFirst, nLast, !bNoRedraw);
            SetScrollUnitPos(nBar, nPos, !bNoRedraw);
            if (nBase != GX_SBMODE_RANGEONLY)
                m_pWindow->ShowScrollBar(nBar, TRUE);
        } else if (nBase == GX_SBMODE_AUTO ||
                   (nBase == 0 && (m_pWindow->GetStyle() & dwStyleBit))) {
            m_pWindow->ShowScrollBar(nBar, FALSE);
        }
    };
    refreshBar(SB_VERT, m_nVScrollMode, nFrozenRows + 1, nLastTop, m_nTopRow, WS_VSCROLL);
    refreshBar(SB_HORZ, m_nHScrollMode, nFrozenCols + 1, nLastLeft, m_nLeftCol, WS_HSCROLL);

    // Showing or hiding a bar changes the client area, so the visible-row cache is reset and the
    // whole window is invalidated.
    if (!bNoRedraw &&
        (m_pWindow->GetStyle() & (WS_VSCROLL | WS_HSCROLL)) !=
            (dwOldStyle & (WS_VSCROLL | WS_HSCROLL))) {
        ResetVisibleCache();
        m_pWindow->Invalidate(FALSE);
    }
    m_bInRefreshScrollBars = FALSE;
}

void CGXGridCore::ScrollGridWindow(int dx, int dy, LPCRECT lpRect, LPCRECT lpClip)
{
    // The fill handle is hidden before the bits move, so it isn't carried along.
    if (CGXAbstractGridExcelLikeFillImp* pFill = ExcelLikeFillImp())
        pFill->HideFillHandle(this);
    m_rectMoveInvalid.SetRectEmpty(); // the scroll moves what is invalid
    m_pWindow->ScrollWindowEx(dx, dy, lpRect, lpClip, nullptr, nullptr,
                              SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    // The current cell's window moved with the cells; it stays out of the frozen area.
    ROWCOL nRow = 0, nCol = 0;
    // The control window of the current cell is clipped to the scroll area after the move.
    if (GetCurrentCell(nRow, nCol))
        if (CGXControl* pControl = GetCurrentCellControl())
            ClipCellWindowToScrollArea(GXControlWindow(pControl), nRow, nCol);
}

namespace {
// The last top row (left column) with which the rows (columns) from there to the end still
// fill the grid below (right of) the frozen area.
ROWCOL LastUsefulFirst(CGXGridCore& grid, BOOL bRows)
{
    // Uses the same walk as RefreshScrollBars, but the frozen sum is capped at the grid's extent.
    // It never returns less than the first scrollable row, which is also what it returns when
    // there are no more rows than that.
    const CRect rectGrid = grid.GetGridRect();
    const ROWCOL nFrozen = bRows ? grid.GetFrozenRowCount() : grid.GetFrozenColCount();
    const ROWCOL nCount = bRows ? grid.GetRowCount() : grid.GetColCount();
    const int nExtent = bRows ? rectGrid.Height() : rectGrid.Width();
    auto size = [&](ROWCOL i) {
        return bRows ? grid.GetRowPixelHeight(i) : grid.GetColPixelWidth(i);
    };
    int nSum =
        bRows ? grid.SumRowHeights(0, nFrozen, nExtent) : grid.SumColWidths(0, nFrozen, nExtent);
    ROWCOL nLast = nCount;
    if (nLast <= nFrozen + 1)
        return nFrozen + 1;
    nSum += size(nLast);
    while (nLast > nFrozen + 1 && nSum + size(nLast - 1) <= nExtent)
        nSum += size(--nLast);
    return nLast;
}

// The current cell's control hears of a scroll first (so that its drop-downs close).
void TellControlOfScroll(CGXGridCore& grid, int nBar)
{
    if (grid.IsActiveCurrentCell())
        GXControlScrollMessage(grid.GetCurrentCellControl(),
                               nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL);
}
} // namespace

ROWCOL GXLastUsefulTopRow(CGXGridCore& grid) { return LastUsefulFirst(grid, TRUE); }
ROWCOL GXLastUsefulLeftCol(CGXGridCore& grid) { return LastUsefulFirst(grid, FALSE); }

BOOL CGXGridCore::ScrollByCells(int nDirection, ROWCOL nCount, UINT flags)
{
    // Directions are 1 rows back, 2 columns back, 3 rows forward and 4 columns forward. A count of
    // 0 or any other direction returns FALSE.
    if (nCount == 0 || nDirection < 1 || nDirection > 4)
        return FALSE;
    ResetVisibleCache();
    const BOOL bRows = nDirection == 1 || nDirection == 3;
    const BOOL bBack = nDirection == 1 || nDirection == 2;
    const ROWCOL nFirst = (bRows ? GetFrozenRowCount() : GetFrozenColCount()) + 1;
    const ROWCOL nOld = bRows ? m_nTopRow : m_nLeftCol;
    auto size = [&](ROWCOL i) { return bRows ? GetRowPixelHeight(i) : GetColPixelWidth(i); };

    // Rows (columns) of size 0 do not count.
    ROWCOL nNew = std::max(nOld, nFirst);
    if (bBack) {
        // Each zero-size row is passed without using up the count. With nOld 10, row 9 hidden and
        // nCount 2, the loop visits 9 (count stays 2), 8 (1) and 7 (0), so nNew is 7.
        for (ROWCOL n = nCount; n > 0 && nNew > nFirst;)
            if (size(--nNew) > 0)
                --n;
    } else {
        ROWCOL nLimit = bRows ? GetRowCount() : GetColCount();
        // With LASTUSEFUL, scrolling forward stops at the last top row that still fills the grid.
        if (GetScrollBarMode(bRows ? SB_VERT : SB_HORZ) & GX_SBMODE_LASTUSEFUL)
            nLimit = std::min(nLimit, LastUsefulFirst(*this, bRows));
        for (ROWCOL n = nCount; n > 0 && nNew < nLimit;)
            if (size(nNew++) > 0)
                --n;
        while (nNew < nLimit && size(nNew) == 0)
            ++nNew; // the new first row is one that shows
    }
    if (nNew == nOld)
        return FALSE;
    if (CGXAbstractGridReserved30Imp* pImp = Reserved30Imp())
        pImp->OnGridAccess(this);
    // An override of MayChangeTopRow or MayChangeLeftCol can refuse the move; the defaults allow
    // it.
    if (bRows ? !MayChangeTopRow(nNew) : !MayChangeLeftCol(nNew))
        return FALSE;

    ToggleSelectionFrame(FALSE);
    const CRect rectGrid = GetGridRect();
    // The moved area leaves out the frozen rows (columns), which stay in place.
    CRect rectArea(rectGrid);
    if (bRows)
        rectArea.top += SumRowHeights(0, nFirst - 1, rectGrid.Height());
    else
        rectArea.left += SumColWidths(0, nFirst - 1, rectGrid.Width());
    const int nExtent = bRows ? rectArea.Height() : rectArea.Width();
    const ROWCOL nLow = std::min(nOld, nNew), nHigh = std::max(nOld, nNew);
    // The pixel sum is capped at nExtent + 1, which is enough to decide the half-area test below
    // without summing a long jump.
    const int nPixels = bRows ? SumRowHeights(nLow, nHigh - 1, nExtent + 1)
                              : SumColWidths(nLow, nHigh - 1, nExtent + 1);
    (bRows ? m_nTopRow : m_nLeftCol) = nNew;
    if (m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr && !rectArea.IsRectEmpty()) {
        // Bits are moved only when they keep more than half of the area: after a jump of
        // about a page the move costs more than painting what it would keep.
        if (nPixels * 2 < nExtent) {
            // Moving forward shifts the contents up (left), so the offset is negative.
            const int nSign = nNew > nOld ? -1 : 1;
            ScrollGridWindow(bRows ? 0 : nSign * nPixels, bRows ? nSign * nPixels : 0, &rectArea,
                             &rectArea);
            // A grid line at the top (left) of cells follows the first scrolled row (column).
            if ((bRows ? ShowHorzLines() : ShowVertLines()) && LinesAtTopLeft()) {
                CRect rectStrip(rectArea);
                if (bRows)
                    rectStrip.bottom = std::min(rectStrip.bottom, rectStrip.top + nPixels);
                else
                    rectStrip.right = std::min(rectStrip.right, rectStrip.left + nPixels);
                m_pWindow->InvalidateRect(&rectStrip);
            }
        } else {
            m_pWindow->InvalidateRect(&rectArea);
            // While a move is in progress, the repainted area is kept in m_rectMoveInvalid.
            if (m_bMoveInProgress)
                m_rectMoveInvalid = rectArea;
        }
    }
    SetScrollUnitPos(bRows ? SB_VERT : SB_HORZ, nNew);
    // In AUTO mode (low three bits), getting back to the first row refreshes the bars, so one with
    // nothing left to scroll can hide.
    if ((GetScrollBarMode(bRows ? SB_VERT : SB_HORZ) & 7) == GX_SBMODE_AUTO && nNew == nFirst)
        RefreshScrollBars();
    ToggleSelectionFrame(TRUE);
    if (bRows)
        OnTopRowMoved(nOld);
    else
        OnLeftColMoved(nOld);
    if (flags & GX_UPDATENOW)
        UpdateGridWindow();
    return TRUE;
}

void CGXGridCore::ScrollWithHint(int nDirection, ROWCOL nCount, UINT flags, BOOL bCreateHint)
{
    // A hint is sent only when the grid actually scrolled.
    const BOOL bScrolled = ScrollByCells(nDirection, nCount, flags);
    if (bScrolled && bCreateHint && HintsEnabled())
        UpdateHintImp()->SendScrollHint(this, nDirection);
}

BOOL CGXGridCore::BringCellIntoView(ROWCOL nRow, ROWCOL nCol, UINT flags, BOOL bFloatCell)
{
    if (!m_bInitialized)
        return FALSE;
    const ROWCOL nFrozenRows = GetFrozenRowCount(), nFrozenCols = GetFrozenColCount();
    // A cell of a covered (or floating) range reaching past the frozen area counts as the
    // last frozen row or column.
    CGXRange range;
    // A covered block, or a floating block when bFloatCell is set, that starts in the frozen rows
    // and reaches past them counts as the last frozen row (column), so the code below leaves it
    // alone.
    if (GetCoveredBlock(nRow, nCol, range) != nullptr ||
        (bFloatCell && GetFloatBlock(nRow, nCol, range) != nullptr)) {
        if (nRow <= nFrozenRows && range.bottom > nFrozenRows)
            nRow = nFrozenRows;
        if (nCol <= nFrozenCols && range.right > nFrozenCols)
            nCol = nFrozenCols;
    }
    const CRect rectGrid = GetGridRect();
    BOOL bMoved = FALSE;
    if (nRow > nFrozenRows && nRow <= GetRowCount()) {
        // A row above the top row becomes the new top row.
        if (nRow < m_nTopRow) {
            SetFirstScrollRow(nRow, flags, TRUE);
            bMoved = TRUE;
        } else if (nRow > m_nTopRow) {
            // Finds the highest top row that still shows nRow at the bottom. In a 100-pixel grid
            // with rows of 20 and none frozen, row 12 gives a top row of 8. A row that is already
            // visible gives a top row no greater than the current one, so nothing moves.
            int h = SumRowHeights(0, nFrozenRows, rectGrid.Height()) + GetRowPixelHeight(nRow);
            ROWCOL nTop = nRow;
            while (nTop > nFrozenRows + 1 && h + GetRowPixelHeight(nTop - 1) <= rectGrid.Height())
                h += GetRowPixelHeight(--nTop);
            if (nTop > m_nTopRow) {
                TellControlOfScroll(*this, SB_VERT);
                SetFirstScrollRow(std::min(nTop, GetRowCount()), flags, TRUE);
                bMoved = TRUE;
            }
        }
    }
    if (nCol > nFrozenCols && nCol <= GetColCount()) {
        if (nCol < m_nLeftCol) {
            SetFirstScrollCol(nCol, flags, TRUE);
            bMoved = TRUE;
        } else if (nCol > m_nLeftCol) {
            int w = SumColWidths(0, nFrozenCols, rectGrid.Width()) + GetColPixelWidth(nCol);
            ROWCOL nLeft = nCol;
            while (nLeft > nFrozenCols + 1 && w + GetColPixelWidth(nLeft - 1) <= rectGrid.Width())
                w += GetColPixelWidth(--nLeft);
            if (nLeft > m_nLeftCol) {
                TellControlOfScroll(*this, SB_HORZ);
                SetFirstScrollCol(std::min(nLeft, GetColCount()), flags, TRUE);
                bMoved = TRUE;
            }
        }
    }
    // The window is repainted at once only after a move, and only with GX_UPDATENOW or GX_SMART.
    if (bMoved && (flags & (GX_UPDATENOW | GX_SMART)))
        UpdateGridWindow();
    return bMoved;
}

// These default hooks allow every change and ignore the moves.
BOOL CGXGridCore::MayChangeLeftCol(ROWCOL) { return TRUE; }
BOOL CGXGridCore::MayChangeTopRow(ROWCOL) { return TRUE; }
void CGXGridCore::OnLeftColMoved(ROWCOL) { }
void CGXGridCore::OnTopRowMoved(ROWCOL) { }

void CGXGridCore::StartAutoScroll(BOOL bCapture, int nDirection, int nSpeed)
{
    m_nAutoScrollDirection = nDirection;
    m_nAutoScrollSpeed = nSpeed;
    m_bAutoScroll = TRUE;
    m_bAutoScrollRequest = TRUE;
    m_bAutoScrollStop = FALSE;
    if (bCapture)
        m_pWindow->SetCapture();
    // Timer 992 fires every 10 ms. If it cannot be set, the auto-scroll flags are cleared. The
    // posted WM_TIMER runs the first step at once instead of waiting for the first tick.
    if (m_pWindow->SetTimer(992, 10) == 0) {
        m_bAutoScroll = FALSE;
        m_bAutoScrollRequest = FALSE;
        return;
    }
    m_pWindow->PostMessage(WM_TIMER, 992);
}
