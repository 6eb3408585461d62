// CGXGridCore: row and column counts, frozen and header rows and columns, and the first
// scrolled row and column.
#include "core/GXGridCore.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "fw/splitter.h"

ROWCOL CGXGridCore::GetRowCount()
{
    CGXData* pData = GetData();
    // With no data object the grid counts 0 rows, so a caller looping from 1 to the count does
    // nothing.
    return pData != nullptr ? pData->GetRowCount() : 0;
}

ROWCOL CGXGridCore::GetColCount()
{
    CGXData* pData = GetData();
    return pData != nullptr ? pData->GetColCount() : 0;
}

BOOL CGXGridCore::WriteRowCount(ROWCOL nRows)
{
    CGXData* pData = GetData();
    // Stores the count straight into the data object, with no redraw, undo or hint. ChangeRowCount
    // is the path that goes through row insertion and removal. Returns FALSE when there is no data
    // object or it refuses the count.
    return pData != nullptr && pData->PutRowCount(nRows);
}

BOOL CGXGridCore::WriteColCount(ROWCOL nCols)
{
    CGXData* pData = GetData();
    return pData != nullptr && pData->PutColCount(nCols);
}

BOOL CGXGridCore::ChangeRowCount(ROWCOL nRows, UINT flags)
{
    return ChangeLineCount(TRUE, nRows, flags);
}

BOOL CGXGridCore::ChangeColCount(ROWCOL nCols, UINT flags)
{
    return ChangeLineCount(FALSE, nCols, flags);
}

// Reaches nLines by removing or inserting lines at the end, so existing lines keep their indices.
// Example: 10 rows cut to 7 removes rows 8..10, and 10 grown to 12 inserts 2 rows at row 11. An
// unchanged count does nothing and returns TRUE. Each change runs as a fresh gxDo command.
BOOL CGXGridCore::ChangeLineCount(BOOL bRows, ROWCOL nLines, UINT flags)
{
    const ROWCOL nCurrent = bRows ? GetRowCount() : GetColCount();
    if (nLines < nCurrent)
        return bRows ? RemoveRows(nLines + 1, nCurrent, flags, gxDo)
                     : RemoveCols(nLines + 1, nCurrent, flags, gxDo);
    if (nLines > nCurrent)
        return bRows
            ? InsertRows(nCurrent + 1, nLines - nCurrent, nullptr, nullptr, nullptr, 0, flags, gxDo)
            : InsertCols(nCurrent + 1, nLines - nCurrent, nullptr, nullptr, nullptr, 0, flags,
                         gxDo);
    return TRUE;
}

void CGXGridCore::RefreshRowCount(ROWCOL nOldRows, UINT flags, BOOL bCreateHint)
{
    RefreshLineCount(TRUE, nOldRows, flags, bCreateHint);
}

void CGXGridCore::RefreshColCount(ROWCOL nOldCols, UINT flags, BOOL bCreateHint)
{
    RefreshLineCount(FALSE, nOldCols, flags, bCreateHint);
}

// Brings the view in line after the count changed from nOldLines to the current count. It only
// redraws and notifies and changes no data.
void CGXGridCore::RefreshLineCount(BOOL bRows, ROWCOL nOldLines, UINT flags, BOOL bCreateHint)
{
    const ROWCOL nLines = bRows ? GetRowCount() : GetColCount();
    // A current cell beyond the new last line loses its control, which is released with FALSE.
    if (m_bCurrentCellValid && (bRows ? m_nCurrentRow : m_nCurrentCol) > nLines)
        ReleaseCurrentCellControl(FALSE);
    ResetVisibleCache();
    // Only lines after the smaller of the two counts change on screen. For example, 10 rows cut to
    // 7 repaints everything below row 7.
    const ROWCOL nFirst = std::min(nOldLines, nLines);
    // Painting needs an unlocked grid, at least one of the low three flag bits and a live window.
    // Listeners and hints are told in any case.
    if (m_pGridParam != nullptr && !m_pGridParam->m_bLockUpdate && (flags & 7) != 0 &&
        m_pWindow != nullptr && m_pWindow->GetSafeHwnd() != nullptr) {
        RefreshScrollBars();
        CRect rect = bRows ? GetRectBelowRow(nFirst) : GetRectRightOfCol(nFirst);
        if (!rect.IsRectEmpty()) {
            m_pWindow->InvalidateRect(&rect);
            if (flags & GX_UPDATENOW)
                m_pWindow->UpdateWindow();
        }
    }
    NotifyGridListeners(gxListenStructure);
    // The hint passes on only the low three bits of flags.
    if (bCreateHint && HintsEnabled()) {
        if (bRows)
            UpdateHintImp()->SendRowCountHint(this, nOldLines, flags & 7);
        else
            UpdateHintImp()->SendColCountHint(this, nOldLines, flags & 7);
    }
}

ROWCOL CGXGridCore::GetHeaderRowCount()
{
    return m_pGridParam != nullptr ? m_pGridParam->m_nHeaderRows : 0;
}

ROWCOL CGXGridCore::GetHeaderColCount()
{
    return m_pGridParam != nullptr ? m_pGridParam->m_nHeaderCols : 0;
}

namespace {
// The pane row (bCol FALSE) or column of a grid window inside a splitter window; 0 else.
int SplitterPaneIndex(CWnd* pWnd, BOOL bCol)
{
    // 0 stands both for "not in a splitter" and for the first pane, so callers treat the two
    // alike.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return 0;
    CWnd* pParent = pWnd->GetParent();
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return 0;
    int nRow = 0, nCol = 0;
    if (!static_cast<CSplitterWnd*>(pParent)->IsChildPane(pWnd, &nRow, &nCol))
        return 0;
    return bCol ? nCol : nRow;
}
} // namespace

// Frozen rows count only in the top pane row of a splitter, or outside a splitter; lower panes
// report 0. While printing, unless the print keeps its own frozen setting, the stored count is
// used whatever the pane.
ROWCOL CGXGridCore::GetFrozenRowCount()
{
    if (m_pGridParam == nullptr)
        return 0;
    if ((m_bPrinting && !m_bPrintOwnFrozen) || SplitterPaneIndex(m_pWindow, FALSE) == 0)
        return m_pGridParam->m_nFrozenRows;
    return 0;
}

ROWCOL CGXGridCore::GetFrozenColCount()
{
    if (m_pGridParam == nullptr)
        return 0;
    if ((m_bPrinting && !m_bPrintOwnFrozen) || SplitterPaneIndex(m_pWindow, TRUE) == 0)
        return m_pGridParam->m_nFrozenCols;
    return 0;
}

BOOL CGXGridCore::WriteFrozenRows(ROWCOL nFrozenRows, ROWCOL nHeaderRows)
{
    return WriteFrozenLines(TRUE, nFrozenRows, nHeaderRows);
}

BOOL CGXGridCore::WriteFrozenCols(ROWCOL nFrozenCols, ROWCOL nHeaderCols)
{
    return WriteFrozenLines(FALSE, nFrozenCols, nHeaderCols);
}

// Header lines are kept within the frozen ones: asking for 2 frozen and 5 header lines stores 2
// header lines. The write is refused with FALSE when the read-only lock guards stores. Nothing is
// redrawn here; SetFrozenLines adds the refresh and undo.
BOOL CGXGridCore::WriteFrozenLines(BOOL bRows, ROWCOL nFrozen, ROWCOL nHeader)
{
    if (m_pGridParam == nullptr || (IsGridReadOnly() && m_pGridParam->m_bStoreGuard))
        return FALSE;
    (bRows ? m_pGridParam->m_nFrozenRows : m_pGridParam->m_nFrozenCols) = nFrozen;
    (bRows ? m_pGridParam->m_nHeaderRows : m_pGridParam->m_nHeaderCols) =
        std::min(nHeader, nFrozen);
    MarkDocumentModified(TRUE);
    return TRUE;
}

BOOL CGXGridCore::SetFrozenRows(ROWCOL nFrozenRows, ROWCOL nHeaderRows, UINT flags, GXCmdType ctCmd)
{
    return SetFrozenLines(TRUE, nFrozenRows, nHeaderRows, flags, ctCmd);
}

BOOL CGXGridCore::SetFrozenCols(ROWCOL nFrozenCols, ROWCOL nHeaderCols, UINT flags, GXCmdType ctCmd)
{
    return SetFrozenLines(FALSE, nFrozenCols, nHeaderCols, flags, ctCmd);
}

BOOL CGXGridCore::SetFrozenLines(BOOL bRows, ROWCOL nFrozen, ROWCOL nHeader, UINT flags,
                                 GXCmdType ctCmd)
{
    // The old counts are read before the write so that the undo command can restore them.
    const ROWCOL nOldFrozen = bRows ? GetFrozenRowCount() : GetFrozenColCount();
    const ROWCOL nOldHeader = bRows ? GetHeaderRowCount() : GetHeaderColCount();
    if (!(bRows ? WriteFrozenRows(nFrozen, nHeader) : WriteFrozenCols(nFrozen, nHeader)))
        return FALSE;
    if (bRows)
        RefreshFrozenRows(nOldFrozen, nOldHeader, flags, TRUE);
    else
        RefreshFrozenCols(nOldFrozen, nOldHeader, flags, TRUE);
    CGXAbstractCommandFactory* pFactory = UndoRecorder(ctCmd);
    CGXCommand* pCmd = nullptr;
    if (pFactory != nullptr)
        pCmd = bRows ? pFactory->MakeSetFrozenRowsCmd(nOldFrozen, nOldHeader)
                     : pFactory->MakeSetFrozenColsCmd(nOldFrozen, nOldHeader);
    // Called even when no command was made, so that undo and redo still scroll to the recorded
    // top-left cell.
    RecordUndo(pCmd, ctCmd, m_nTopRow, m_nLeftCol);
    return TRUE;
}

void CGXGridCore::RefreshFrozenRows(ROWCOL nOldFrozen, ROWCOL nOldHeader, UINT flags,
                                    BOOL bCreateHint)
{
    RefreshFrozenLines(TRUE, nOldFrozen, nOldHeader, flags, bCreateHint);
}

void CGXGridCore::RefreshFrozenCols(ROWCOL nOldFrozen, ROWCOL nOldHeader, UINT flags,
                                    BOOL bCreateHint)
{
    RefreshFrozenLines(FALSE, nOldFrozen, nOldHeader, flags, bCreateHint);
}

void CGXGridCore::RefreshFrozenLines(BOOL bRows, ROWCOL nOldFrozen, ROWCOL nOldHeader, UINT flags,
                                     BOOL bCreateHint)
{
    const ROWCOL nFrozen = bRows ? GetFrozenRowCount() : GetFrozenColCount();
    // The first scrolled line must come after the frozen ones: with 3 frozen rows, a top row of 2
    // becomes 4.
    ROWCOL& nFirst = bRows ? m_nTopRow : m_nLeftCol;
    if (nFirst <= nFrozen)
        nFirst = nFrozen + 1;
    ResetVisibleCache();
    HideCurrentCellControl();
    CGXRange range;
    // Lines between the old and new frozen boundary change their merge state. For example, going
    // from 1 to 3 frozen rows marks rows 2..4.
    const ROWCOL nFrom = std::min(nOldFrozen, nFrozen) + 1;
    const ROWCOL nTo = std::max(nOldFrozen, nFrozen) + 1;
    if (bRows)
        range.SetRows(nFrom, nTo);
    else
        range.SetCols(nFrom, nTo);
    MarkMergeRangeDirty(range);
    // Floating text runs along rows: only a change of frozen columns moves it.
    if (!bRows)
        MarkFloatRangeDirty(range);
    if (m_pGridParam != nullptr && !m_pGridParam->m_bLockUpdate)
        RedrawAll(flags, FALSE);
    if (bCreateHint && HintsEnabled()) {
        if (bRows)
            UpdateHintImp()->SendFrozenRowsHint(this, nOldFrozen, nOldHeader, flags & 7);
        else
            UpdateHintImp()->SendFrozenColsHint(this, nOldFrozen, nOldHeader, flags & 7);
    }
}

void CGXGridCore::SetFirstScrollRow(ROWCOL nRow, UINT flags, BOOL bCreateHint)
{
    SetFirstScrollLine(TRUE, nRow, flags, bCreateHint);
}

void CGXGridCore::SetFirstScrollCol(ROWCOL nCol, UINT flags, BOOL bCreateHint)
{
    SetFirstScrollLine(FALSE, nCol, flags, bCreateHint);
}

void CGXGridCore::SetFirstScrollLine(BOOL bRows, ROWCOL nLine, UINT flags, BOOL bCreateHint)
{
    const ROWCOL nLines = bRows ? GetRowCount() : GetColCount();
    // Clamps into 1..count: 80 with 50 rows gives 50, 0 gives 1, and an empty grid yields 1.
    nLine = nLines == 0 ? 1 : std::max<ROWCOL>(1, std::min(nLine, nLines));
    ResetVisibleCache();
    // Printing keeps its own first line, and no hint is sent for it.
    if (m_bPrinting) {
        (bRows ? m_nPrintTopRow : m_nPrintLeftCol) = nLine;
        return;
    }
    ROWCOL& nFirst = bRows ? m_nTopRow : m_nLeftCol;
    const ROWCOL nOld = nFirst;
    // The MayChange hooks can veto the move; then nothing changes and no hint is sent.
    auto mayChange = [&] { return bRows ? MayChangeTopRow(nLine) : MayChangeLeftCol(nLine); };
    auto moved = [&] {
        if (bRows)
            OnTopRowMoved(nOld);
        else
            OnLeftColMoved(nOld);
    };
    // Under a locked update the line is stored as given, without the frozen clamp and without
    // scrolling or painting.
    if (m_pGridParam != nullptr && m_pGridParam->m_bLockUpdate) {
        if (!mayChange())
            return;
        nFirst = nLine;
        moved();
    } else {
        // Otherwise the first scrolled line may not fall among the frozen ones.
        nLine = std::max(nLine, (bRows ? GetFrozenRowCount() : GetFrozenColCount()) + 1);
        // With live-update flags in an initialized window, ScrollByCells moves by the difference.
        // For example, moving the top row from 10 to 4 scrolls 6 rows in direction 1.
        if ((flags & (GX_UPDATENOW | GX_SMART)) && m_bInitialized && m_pWindow != nullptr &&
            m_pWindow->GetSafeHwnd() != nullptr) {
            // Directions 1 and 3 scroll rows up and down, 2 and 4 columns left and right.
            if (nLine < nFirst)
                ScrollByCells(bRows ? 1 : 2, nFirst - nLine, flags);
            else if (nLine > nFirst)
                ScrollByCells(bRows ? 3 : 4, nLine - nFirst, flags);
            if (flags & GX_UPDATENOW)
                UpdateGridWindow();
        } else {
            // Without those flags the line is set directly, and only GX_INVALIDATE repaints the
            // grid rectangle and the scroll bars.
            if (!mayChange())
                return;
            nFirst = nLine;
            if ((flags & GX_INVALIDATE) && m_bInitialized && m_pWindow != nullptr &&
                m_pWindow->GetSafeHwnd() != nullptr) {
                RefreshScrollBars();
                CRect rect = GetGridRect();
                m_pWindow->InvalidateRect(&rect);
            }
            moved();
        }
    }
    // The hint carries the clamped line.
    if (bCreateHint && HintsEnabled()) {
        if (bRows)
            UpdateHintImp()->SendTopRowHint(this, nLine, flags & 7);
        else
            UpdateHintImp()->SendLeftColHint(this, nLine, flags & 7);
    }
}
