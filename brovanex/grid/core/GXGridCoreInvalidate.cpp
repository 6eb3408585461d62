// CGXGridCore: invalidation after changes, the refresh of computed values, spanned-cell
// evaluation of the visible panes, selection access and the print layout helpers.
#include "core/GXGridCore.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXProperties.h"
#include "fw/document.h"
#include "fw/view.h"

namespace {
BOOL CanInvalidate(CGXGridCore& grid)
{
    return grid.m_pGridParam != nullptr && !grid.m_pGridParam->m_bLockUpdate &&
        grid.m_pWindow != nullptr && grid.m_pWindow->GetSafeHwnd() != nullptr &&
        grid.m_pWindow->IsWindowVisible();
}
} // namespace

void CGXGridCore::InvalidateCellRange(const CGXRange& rangeIn, UINT flags, BOOL bCreateHint)
{
    // The window is touched only when GX_INVALIDATE or GX_UPDATENOW is asked and CanInvalidate
    // agrees. The hint below goes out either way, and it carries rangeIn as given, not the widened
    // range.
    if ((flags & (GX_INVALIDATE | GX_UPDATENOW)) != 0 && CanInvalidate(*this)) {
        CGXRange range(rangeIn);
        // Whole rows reach over every column from 0 to GetColCount, and whole columns over every
        // row; a table range gets both. For rows 3 to 5 in a grid of 8 columns, the range becomes
        // rows 3 to 5, columns 0 to 8.
        if (range.IsRows() || range.IsTable()) {
            range.left = 0;
            range.right = std::max<ROWCOL>(GetColCount(), 0);
        }
        if (range.IsCols() || range.IsTable()) {
            range.top = 0;
            range.bottom = std::max<ROWCOL>(GetRowCount(), 0);
        }
        // Spanned cells that reach into the range from outside widen it, so their whole area is
        // repainted and not just the part inside the range.
        EvalVisibleSpannedCells(range);
        // This is the range's rectangle on screen. Whole rows and whole columns then run on to the
        // grid rect's right or bottom edge, so the area past the last cell is cleared too.
        CRect rect = GetRangeWindowRect(range.top, range.left, range.bottom, range.right);
        if (range.IsRows() || range.IsTable())
            rect.right = GetGridRect().right;
        if (range.IsCols() || range.IsTable())
            rect.bottom = GetGridRect().bottom;
        // An empty rectangle means no part of the range is on screen, so nothing is invalidated or
        // updated.
        if (!rect.IsRectEmpty()) {
            InvalidateGridRect(rect);
            if (flags & GX_UPDATENOW)
                m_pWindow->UpdateWindow();
        }
    }
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendRedrawRangeHint(this, rangeIn, flags);
}

void CGXGridCore::InvalidateGridRect(const CRect& rect)
{
    if (m_pWindow == nullptr || m_pWindow->GetSafeHwnd() == nullptr)
        return;
    CRect rectUnion;
    // While a move is in progress, a rectangle already inside m_rectMoveInvalid is skipped,
    // because only then does its union with m_rectMoveInvalid equal m_rectMoveInvalid. With
    // (0,0,100,100) stored, (10,10,20,20) is skipped and (90,90,120,120) is invalidated.
    if (m_bMoveInProgress && !m_rectMoveInvalid.IsRectEmpty() &&
        rectUnion.UnionRect(&m_rectMoveInvalid, &rect) && rectUnion == m_rectMoveInvalid)
        return;
    m_pWindow->InvalidateRect(&rect, TRUE);
}

void CGXGridCore::RedrawByRangeType(const CGXRange& range, UINT flags, BOOL bCreateHint)
{
    // A table range takes the full redraw, which also resets the caches and the scroll bars; any
    // other range invalidates only its own rectangle.
    if (range.IsTable())
        RedrawAll(flags, bCreateHint);
    else
        InvalidateCellRange(range, flags, bCreateHint);
}

void CGXGridCore::RedrawAll(UINT flags, BOOL bCreateHint)
{
    if ((flags & (GX_INVALIDATE | GX_UPDATENOW)) != 0 && CanInvalidate(*this)) {
        // Cached visible data is dropped first, and the top row and left column are then checked
        // against the current row and column counts.
        ResetVisibleCache();
        const ROWCOL nRows = GetRowCount(), nCols = GetColCount();
        // A top row past the last row is pulled back to the last row, but not above the first
        // scrolling row. With 10 rows, 2 frozen rows and m_nTopRow 50, it becomes max(3, 10) = 10.
        if (m_nTopRow > std::max<ROWCOL>(1, nRows))
            m_nTopRow = std::max(GetFrozenRowCount() + 1, nRows);
        if (m_nLeftCol > std::max<ROWCOL>(1, nCols))
            m_nLeftCol = std::max(GetFrozenColCount() + 1, nCols);
        FlushDrawingCaches();
        CRect rect = GetGridRect();
        m_pWindow->InvalidateRect(&rect, TRUE);
        // The scroll bars are reset after the clamps, so they match the new top row and left
        // column.
        RefreshScrollBars();
        if (flags & GX_UPDATENOW)
            m_pWindow->UpdateWindow();
    }
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendRedrawAllHint(this, flags);
}

// The library's data object computes nothing: it has no cells to evaluate. A data object
// that computes values overrides these through a derived grid.
BOOL CGXGridCore::NeedsEvaluation(ROWCOL, ROWCOL) { return FALSE; }
void CGXGridCore::MarkEvaluated(ROWCOL, ROWCOL) { }
void CGXGridCore::AddEvaluationRange(const CGXRange&) { }
BOOL CGXGridCore::EvaluateCells() { return FALSE; }
BOOL CGXGridCore::EvaluatePending() { return FALSE; }
BOOL CGXGridCore::GetEvaluationError(CString& strError)
{
    strError.Empty();
    return FALSE;
}

// An empty grid returns FALSE at once, with no evaluation, no redraw and no hint.
BOOL CGXGridCore::RefreshAll(BOOL bEvaluate, CString* pErrorText, BOOL bCreateHint)
{
    if (GetRowCount() == 0 || GetColCount() == 0)
        return FALSE;
    NeedsEvaluation(1, 1);
    // Values are computed only with bEvaluate; the base members above do nothing and return FALSE.
    if (bEvaluate) {
        EvaluatePending();
        EvaluateCells();
    }
    // The GDI objects survive the redraw that follows.
    const BOOL bOldRefreshing = m_bRefreshing;
    // m_bRefreshing is raised only around the redraw and then gets its old value back, so a
    // refresh inside another refresh leaves the outer flag raised.
    m_bRefreshing = TRUE;
    if (m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr && CanInvalidate(*this))
        RedrawAll(GX_INVALIDATE, FALSE);
    m_bRefreshing = bOldRefreshing;
    BOOL bResult = TRUE;
    if (bEvaluate) {
        CString strError;
        // An evaluation error goes to pErrorText when the caller gave one, and to a message box
        // otherwise. EvaluatePending is then called once more and the result is FALSE.
        if (GetEvaluationError(strError)) {
            if (pErrorText != nullptr)
                *pErrorText = strError;
            else
                AfxMessageBox(strError);
            EvaluatePending();
            bResult = FALSE;
        }
    }
    // The hint carries pErrorText, which may be null.
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendRefreshHint(this, pErrorText);
    return bResult;
}

// The spanned-cell object first evaluates the cells of the given panes, then widens range by the
// spans it found. The result is TRUE only when range changed. Without that object nothing changes
// and the result is FALSE.
BOOL CGXGridCore::EvaluateSpannedCells(CGXRange& range, ROWCOL nFrozenRows, ROWCOL nFrozenCols,
                                       ROWCOL nTopRow, ROWCOL nLeftCol, ROWCOL nLastRow,
                                       ROWCOL nLastCol)
{
    CGXAbstractDrawSpannedCellsImp* pImp = DrawSpannedCellsImp();
    if (pImp == nullptr)
        return FALSE;
    const CGXRange before(range);
    pImp->EvalVisibleSpannedCells(this, nFrozenRows, nFrozenCols, nTopRow, nLeftCol, nLastRow,
                                  nLastCol);
    pImp->WidenRangeBySpans(this, range);
    return !(before == range);
}

BOOL CGXGridCore::EvalVisibleSpannedCells(CGXRange& range)
{
    if (DrawSpannedCellsImp() == nullptr)
        return FALSE;
    // The panes are the frozen rows and columns plus the scrolling area, from the top row and left
    // column to the last visible ones.
    return EvaluateSpannedCells(range, GetFrozenRowCount(), GetFrozenColCount(), GetTopRow(),
                                GetLeftCol(), GetLastVisibleRow(), GetLastVisibleCol());
}

BOOL CGXGridCore::IsCellInRangeList(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pList)
{
    return pList != nullptr && pList->ListContainsCell(nRow, nCol);
}

BOOL CGXGridCore::CopyRangeList(CGXRangeList& list, BOOL bAddCurrentCell)
{
    // The list is emptied first, so it ends up holding only the current selection.
    list.DeleteAreas();
    if (m_pGridParam != nullptr)
        for (POSITION pos = m_pGridParam->m_selRects.GetHeadPosition(); pos != nullptr;)
            list.AddRange(*m_pGridParam->m_selRects.GetNextRange(pos));
    ROWCOL nRow, nCol;
    // The current cell is added as a one-cell range only when nothing is selected and
    // bAddCurrentCell asks for it. The result is TRUE when the list ends up non-empty.
    if (list.IsEmpty() && bAddCurrentCell && GetCurrentCell(nRow, nCol))
        list.AddRange(CGXRange(nRow, nCol, nRow, nCol));
    return !list.IsEmpty();
}

ROWCOL CGXGridCore::GetSelectedRows(CDWordArray& rows, BOOL bRangeRowsOnly, BOOL bAddCurrentRow)
{
    rows.RemoveAll();
    CDWordArray awFrom, awTo;
    if (m_pGridParam != nullptr)
        m_pGridParam->m_selRects.CollectRowSpans(GetRowCount(), awFrom, awTo, bRangeRowsOnly);
    ROWCOL nRow, nCol;
    if (awFrom.GetSize() == 0 && bAddCurrentRow && GetCurrentCell(nRow, nCol)) {
        awFrom.Add(nRow);
        awTo.Add(nRow);
    }
    // Each span is expanded row by row: spans 2-4 and 7-7 give rows 2, 3, 4 and 7, and a result of
    // 4. The inner loop also stops at GX_INVALID.
    for (INT_PTR i = 0; i < awFrom.GetSize(); ++i)
        for (ROWCOL r = awFrom[i]; r <= awTo[i] && r != GX_INVALID; ++r)
            rows.Add(r);
    return (ROWCOL)rows.GetSize();
}

void CGXGridCore::AdjustPrintMargins(CRect& rectLayout)
{
    CGXProperties* pProp = GetProperties();
    if (pProp == nullptr)
        return;
    // The layout shrinks by the four margins stored in the properties; without properties it stays
    // as it is.
    rectLayout.left += pProp->m_nLeftMargin;
    rectLayout.top += pProp->m_nTopMargin;
    rectLayout.right -= pProp->m_nRightMargin;
    rectLayout.bottom -= pProp->m_nBottomMargin;
}

CString CGXGridCore::GetHeaderFooterText(BOOL bHeader, int nSection)
{
    CGXProperties* pProp = GetProperties();
    if (pProp == nullptr)
        return CString();
    // nSection is the column read from row 1 of the header or footer data, and that cell's text
    // has its tokens expanded by the properties. Any missing object or cell gives an empty string.
    CGXData* pBlock = bHeader ? pProp->m_pDataHeader : pProp->m_pDataFooter;
    if (pBlock == nullptr)
        return CString();
    CGXStyle style;
    if (!pBlock->GetStyleRowCol(1, (ROWCOL)nSection, style, gxCopy, 0))
        return CString();
    return pProp->ExpandTokens(style.GetValue());
}

void CGXGridCore::DrawPageHeaderFooter(CDC* pDC, CPrintInfo* pInfo)
{
    CGXProperties* pProp = GetProperties();
    if (pProp == nullptr)
        return;
    CWnd* pWnd = GetGridWnd();
    // Only a grid window that is a CView has a document to pass; otherwise the header and footer
    // are drawn with a null document.
    CDocument* pDoc = pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView))
        ? static_cast<CView*>(pWnd)->GetDocument()
        : nullptr;
    pProp->DrawHeaderAndFooter(pDC, pInfo, pDoc, m_pGridParam);
}
