// CGXGridUserSelectRangeImp: the mouse and key selection (its repaint in
// GXGridUserSelectRangeImpRepaint.cpp).
#include "features/GXGridUserSelectRangeImp.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "features/GXFeatureSwitches.h"
#include <algorithm>

// Puts a CGXGridUserSelectRangeImp into the grid's gxSlotUserSelectRange feature slot, so the
// methods below handle that grid's selection.
void GXImplementUserSelectRange(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotUserSelectRange, CGXGridUserSelectRangeImp>(pGrid);
}

namespace {
// What the selection flags of the parameter object allow.
enum : WORD {
    // Each value is one bit of the parameter object's m_wAllowSelection. BeginSelect tests the
    // row, column, table, cell, multiple and Shift bits; MoveCurrentCellEx tests the keyboard bit.
    gxSelRows = 1,
    gxSelCols = 2,
    gxSelTable = 4,
    gxSelCells = 8,
    gxSelMultiple = 16,
    gxSelShift = 32,
    gxSelKeyboard = 64
};

// Empties the destination, then appends each entry of the source in list order. Callers keep the
// result as the "before" list that the repaint compares with.
void CopyList(const CGXRangeList& from, CGXRangeList& to)
{
    to.DeleteAreas();
    for (POSITION pos = from.GetHeadPosition(); pos != nullptr;)
        to.AddRange(*from.GetNextRange(pos));
}

// Bit 1: one whole row at a time; bit 2: several whole rows.
WORD RowMode(const CGXGridParam* pParam) { return (WORD)(pParam->m_wWholeRowMode & 3); }

// GetKeyState returns a negative value while the key is down. The keyboard path gets no mouse
// flags, so it reads Shift this way.
BOOL ShiftIsDown() { return ::GetKeyState(VK_SHIFT) < 0; }
} // namespace

// Walks the whole list comparing positions, so a position that was removed or never belonged gives
// FALSE instead of being used. A null position or a missing parameter object also gives FALSE.
BOOL CGXGridUserSelectRangeImp::HoldsPosition(CGXGridCore* pGrid, POSITION pos)
{
    if (pos == nullptr || pGrid->GetParam() == nullptr)
        return FALSE;
    const CGXRangeList& sel = pGrid->GetParam()->m_selRects;
    for (POSITION p = sel.GetHeadPosition(); p != nullptr; sel.GetNextRange(p))
        if (p == pos)
            return TRUE;
    return FALSE;
}

BOOL CGXGridUserSelectRangeImp::AddOrRemoveRange(CGXGridCore* pGrid, const CGXRange& range,
                                                 BOOL bAdd)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    CGXRangeList& sel = pParam->m_selRects;
    if (bAdd) {
        sel.AddRange(range);
        return TRUE;
    }
    const ROWCOL nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
    CGXRange cut(range);
    // The removed range and each entry are widened to bounds within 1..row count and 1..column
    // count, so whole-row, whole-column and table entries are cut as blocks of cells.
    cut.WidenToCells(1, 1, nRows, nCols);
    CGXRangeList remainders;
    // posEntry keeps the entry's own position before GetNextRange advances pos, so RemoveAt can
    // drop it without breaking the walk. Pieces go to a separate list and are appended only after
    // the loop, so the same loop never cuts them again.
    for (POSITION pos = sel.GetHeadPosition(); pos != nullptr;) {
        const POSITION posEntry = pos;
        CGXRange* pEntry = sel.GetNextRange(pos);
        CGXRange cells(*pEntry);
        cells.WidenToCells(1, 1, nRows, nCols);
        CGXRange overlap;
        if (!overlap.Intersect(cells, cut))
            continue;
        // Remainders keep the whole-row (whole-column) kind where both ranges have it.
        const BOOL bWholeRows = range.IsRows() && (pEntry->IsRows() || pEntry->IsTable());
        const BOOL bWholeCols = range.IsCols() && (pEntry->IsCols() || pEntry->IsTable());
        // Example: an entry of rows 1–10, columns 1–5, cut by rows 4–6, columns 2–3, gives rows
        // 1–3 and rows 7–10 at full width, plus column 1 and columns 4–5 over rows 1–10. The
        // pieces may share corner cells; together they are the entry without the cut.
        if (cells.top < cut.top)
            remainders.AddRange(bWholeRows
                                    ? CGXRange().SetRows(cells.top, cut.top - 1)
                                    : CGXRange(cells.top, cells.left, cut.top - 1, cells.right));
        if (cells.bottom > cut.bottom)
            remainders.AddRange(
                bWholeRows ? CGXRange().SetRows(cut.bottom + 1, cells.bottom)
                           : CGXRange(cut.bottom + 1, cells.left, cells.bottom, cells.right));
        if (cells.left < cut.left)
            remainders.AddRange(bWholeCols
                                    ? CGXRange().SetCols(cells.left, cut.left - 1)
                                    : CGXRange(cells.top, cells.left, cells.bottom, cut.left - 1));
        if (cells.right > cut.right)
            remainders.AddRange(
                bWholeCols ? CGXRange().SetCols(cut.right + 1, cells.right)
                           : CGXRange(cells.top, cut.right + 1, cells.bottom, cells.right));
        delete pEntry;
        sel.RemoveAt(posEntry);
    }
    for (POSITION pos = remainders.GetHeadPosition(); pos != nullptr;)
        sel.AddRange(*remainders.GetNextRange(pos));
    return TRUE;
}

// Checks that m_posLast is still an entry of the list, because entries can be deleted
// (AddOrRemoveRange, SetSelection, ClearAll) while the member still holds the old position.
POSITION CGXGridUserSelectRangeImp::GetLastRange(CGXGridCore* pGrid) const
{
    if (m_posLast == nullptr || pGrid->GetParam() == nullptr)
        return nullptr;
    const CGXRangeList& sel = pGrid->GetParam()->m_selRects;
    for (POSITION pos = sel.GetHeadPosition(); pos != nullptr; sel.GetNextRange(pos))
        if (pos == m_posLast)
            return pos;
    return nullptr;
}

// Ends any pending press. For a whole-column entry the anchor row is 1, and for a whole-row entry
// the anchor column is 1. The header flags record the entry's kind, so SpanTo keeps extending it
// the same way.
void CGXGridUserSelectRangeImp::SetLastRange(CGXGridCore* pGrid, POSITION pos)
{
    m_posLast = pos;
    m_bPending = FALSE;
    if (pos == nullptr || GetLastRange(pGrid) == nullptr) {
        m_posLast = nullptr;
        return;
    }
    const CGXRange* pRange = pGrid->GetParam()->m_selRects.GetRangeAt(pos);
    m_nAnchorRow = m_nLastRow = pRange->IsCols() ? 1 : pRange->top;
    m_nAnchorCol = m_nLastCol = pRange->IsRows() ? 1 : pRange->left;
    m_bAnchorInRowHeaders = pRange->IsRows();
    m_bAnchorInColHeaders = pRange->IsCols();
}

// While a press is pending, the old last range is not reused and a new entry is appended, so a
// Ctrl+press keeps the earlier ranges. Otherwise the existing entry is overwritten in place.
void CGXGridUserSelectRangeImp::StoreLast(CGXGridCore* pGrid, const CGXRange& range)
{
    CGXRangeList& sel = pGrid->GetParam()->m_selRects;
    const POSITION pos = m_bPending ? nullptr : GetLastRange(pGrid);
    if (pos != nullptr)
        *sel.GetRangeAt(pos) = range;
    else
        m_posLast = sel.AddRange(range);
    m_bPending = FALSE;
}

// Empties the list and forgets the last range; callers repaint from the before-list they kept.
void CGXGridUserSelectRangeImp::ClearAll(CGXGridCore* pGrid)
{
    pGrid->GetParam()->m_selRects.DeleteAreas();
    m_posLast = nullptr;
    m_bPending = FALSE;
}

// Bit 1 (single row) wins and gives only the target row. Bit 2 or a row-header anchor gives rows
// from the anchor row, and a column-header anchor gives columns. Otherwise the result is the cell
// block between anchor and target: anchor (3,2) to (5,4) gives rows 3–5, columns 2–4.
CGXRange CGXGridUserSelectRangeImp::SpanTo(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol) const
{
    const WORD wRowMode = RowMode(pGrid->GetParam());
    CGXRange range;
    if (wRowMode & 1)
        range.SetRows(nRow);
    else if (wRowMode != 0 || m_bAnchorInRowHeaders)
        range.SetRows(m_nAnchorRow, nRow);
    else if (m_bAnchorInColHeaders)
        range.SetCols(m_nAnchorCol, nCol);
    else
        range.SetCells(m_nAnchorRow, m_nAnchorCol, nRow, nCol);
    return range;
}

BOOL CGXGridUserSelectRangeImp::SelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect,
                                            BOOL bUpdate)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    // The list as it was before the change is kept, so only cells whose state flips are drawn.
    CGXRangeList old;
    CopyList(pParam->m_selRects, old);
    AddOrRemoveRange(pGrid, range, bSelect);
    if (bUpdate)
        RepaintDifference(pGrid, old, pParam->m_selRects);
    // The list's last entry is the one that keys and Shift+clicks extend next.
    const CGXRangeList& sel = pParam->m_selRects;
    // After a deselect the tail may be a remainder piece; an empty list leaves no last range.
    SetLastRange(pGrid, sel.IsEmpty() ? nullptr : sel.GetTailPosition());
    return TRUE;
}

BOOL CGXGridUserSelectRangeImp::BeginSelect(CGXGridCore* pGrid, CPoint point, UINT nFlags, int,
                                            ROWCOL nRow, ROWCOL nCol)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    const WORD wSel = pParam->m_wAllowSelection;
    const WORD wRowMode = RowMode(pParam);
    CGXRangeList& sel = pParam->m_selRects;

    // The corner cell toggles. If any entry is the table, deselecting the table cuts every entry
    // away; otherwise the table is added.
    if (nRow == 0 && nCol == 0 && (wSel & gxSelTable)) {
        // The corner toggles the whole table.
        BOOL bHadTable = FALSE;
        for (POSITION pos = sel.GetHeadPosition(); pos != nullptr && !bHadTable;)
            bHadTable = sel.GetNextRange(pos)->IsTable();
        SelectRange(pGrid, CGXRange().SetTable(), !bHadTable);
        return TRUE;
    }

    const ROWCOL nHeaderRows = pGrid->GetHeaderRowCount(), nHeaderCols = pGrid->GetHeaderColCount();
    // A cell is a row header when its column lies within the header columns and its row does not,
    // and the reverse holds for column headers. Cells in both header bands fall into none of the
    // three kinds.
    const BOOL bRowHeader = nCol <= nHeaderCols && nRow > nHeaderRows;
    const BOOL bColHeader = nRow <= nHeaderRows && nCol > nHeaderCols;
    const BOOL bData = nRow > nHeaderRows && nCol > nHeaderCols;
    BOOL bCtrl = (nFlags & MK_CONTROL) != 0, bShift = (nFlags & MK_SHIFT) != 0;
    // Single-row mode ignores Ctrl and Shift, and multi-row mode keeps them whatever the flags
    // say. Cell mode needs the multiple (16) and Shift (32) bits.
    if (wRowMode & 1) {
        bCtrl = bShift = FALSE;
    } else if (!(wRowMode & 2)) {
        bCtrl = bCtrl && (wSel & gxSelMultiple);
        bShift = bShift && (wSel & gxSelShift);
    }
    // Checked after the modifiers are filtered but before anything changes, so a refused start
    // leaves the selection as it was.
    if (wSel == 0 || !pGrid->CanStartSelection(nRow, nCol, nFlags, point))
        return FALSE;

    CGXRangeList old;
    CopyList(sel, old);
    ROWCOL nCurRow = 0, nCurCol = 0;
    const BOOL bCurrent = pGrid->GetCurrentCell(nCurRow, nCurCol);
    // A plain press clears everything first. A Ctrl press with an empty list first adds the
    // current cell, unless the press is on that cell or a row mode is on, so Ctrl+click leaves
    // both cells selected.
    if (!bShift) {
        if (!bCtrl)
            ClearAll(pGrid);
        else if (sel.IsEmpty() && bCurrent && !(nCurRow == nRow && nCurCol == nCol) &&
                 wRowMode == 0)
            sel.AddRange(CGXRange(nCurRow, nCurCol, nCurRow, nCurCol)); // stays selected
    }

    // In a row mode any press below the header rows is allowed, whatever the flags. Even when the
    // press is not allowed, the clear above has happened and is repainted at the end.
    const BOOL bAllowed = (bRowHeader && (wSel & gxSelRows)) ||
        (bColHeader && (wSel & gxSelCols)) || (bData && (wSel & gxSelCells)) ||
        (wRowMode != 0 && nRow > nHeaderRows);
    if (bAllowed) {
        if (bShift) {
            // With no usable last range, Shift extends from the current cell, or from (1,1) when
            // there is no current cell.
            if (GetLastRange(pGrid) == nullptr || m_bPending) {
                m_nAnchorRow = bCurrent ? nCurRow : 1;
                m_nAnchorCol = bCurrent ? nCurCol : 1;
                m_bAnchorInRowHeaders = m_bAnchorInColHeaders = FALSE;
                m_posLast = nullptr;
                m_bPending = FALSE;
            }
            CGXRange range;
            if (wRowMode != 0 || bRowHeader || m_bAnchorInRowHeaders)
                range = (wRowMode & 1) ? CGXRange().SetRows(nRow)
                                       : CGXRange().SetRows(m_nAnchorRow, nRow);
            else if (bColHeader || m_bAnchorInColHeaders)
                range.SetCols(m_nAnchorCol, nCol);
            else
                range.SetCells(m_nAnchorRow, m_nAnchorCol, nRow, nCol);
            StoreLast(pGrid, range);
        } else {
            // A plain press sets a new anchor and marks the press pending. A header press stores
            // its row or column entry at once, and StoreLast ends the pending state; a cell press
            // adds nothing until the first move or the release.
            m_nAnchorRow = nRow;
            m_nAnchorCol = nCol;
            m_bAnchorInRowHeaders = bRowHeader && wRowMode == 0;
            m_bAnchorInColHeaders = bColHeader && wRowMode == 0;
            m_posLast = nullptr;
            m_bPending = TRUE;
            if (bRowHeader || wRowMode != 0)
                StoreLast(pGrid, CGXRange().SetRows(nRow));
            else if (bColHeader)
                StoreLast(pGrid, CGXRange().SetCols(nCol));
        }
        m_nLastRow = nRow;
        m_nLastCol = nCol;
        m_bSelecting = TRUE;
        // Taken from the raw flags rather than the filtered bCtrl, so EndSelect sees Ctrl as held
        // even where the flags disallowed multiple ranges.
        m_bCtrlAtDown = (nFlags & MK_CONTROL) != 0;
    }
    RepaintDifference(pGrid, old, sel);
    return bAllowed;
}

BOOL CGXGridUserSelectRangeImp::ExtendSelect(CGXGridCore* pGrid, CPoint, UINT, ROWCOL nRow,
                                             ROWCOL nCol)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || !m_bSelecting)
        return FALSE;
    // Targets inside the headers are raised to the first non-header row and column. With no header
    // rows, for instance, row 0 becomes row 1.
    nRow = std::max(nRow, pGrid->GetHeaderRowCount() + 1);
    nCol = std::max(nCol, pGrid->GetHeaderColCount() + 1);
    CGXRange range = SpanTo(pGrid, nRow, nCol);
    // A refused range changes nothing; m_bSelecting stays set and later moves try again.
    if (!pGrid->CanChangeSelection(&range, TRUE, FALSE))
        return FALSE;
    // The mouse moves the corners of the range it drags out, once it is in the list.
    const POSITION posLast = m_bPending ? nullptr : GetLastRange(pGrid);
    CGXRangeList old;
    CGXRange oldRange;
    // Once the dragged range is an entry, only that entry's old and new corners are compared. The
    // first move after a pending press appends the entry, so that move compares the whole list.
    if (posLast != nullptr)
        oldRange = *pParam->m_selRects.GetRangeAt(posLast);
    else
        CopyList(pParam->m_selRects, old);
    StoreLast(pGrid, range);
    m_nLastRow = nRow;
    m_nLastCol = nCol;
    if (posLast != nullptr)
        RepaintEntryChange(pGrid, posLast, oldRange);
    else
        RepaintDifference(pGrid, old, pParam->m_selRects);
    pGrid->AfterSelectionChange(&range, TRUE, FALSE);
    return TRUE;
}

BOOL CGXGridUserSelectRangeImp::EndSelect(CGXGridCore* pGrid, CPoint, UINT)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || !m_bSelecting)
        return FALSE;
    // The drag ends here whatever the branches below do.
    m_bSelecting = FALSE;
    CGXRangeList& sel = pParam->m_selRects;
    CGXRangeList old;
    CopyList(sel, old);
    ROWCOL nCurRow = 0, nCurCol = 0;
    const BOOL bCurrent = pGrid->GetCurrentCell(nCurRow, nCurCol);
    // True when the press and release hit the current cell itself, in cell mode, from a cell
    // anchor and without moving. Without Ctrl and without m_bKeepSingleCell such a click selects
    // nothing; otherwise the single cell stays selected.
    const BOOL bCurrentAlone = bCurrent && RowMode(pParam) == 0 && !m_bAnchorInRowHeaders &&
        !m_bAnchorInColHeaders && m_nAnchorRow == m_nLastRow && m_nAnchorCol == m_nLastCol &&
        m_nAnchorRow == nCurRow && m_nAnchorCol == nCurCol;
    if (bCurrentAlone && !m_bCtrlAtDown && !pParam->m_bKeepSingleCell) {
        ClearAll(pGrid);
    } else if (bCurrentAlone) {
        StoreLast(pGrid, CGXRange(nCurRow, nCurCol, nCurRow, nCurCol));
    } else {
        // A press released without moving is still pending, so its range from anchor to last cell
        // is stored now. In cell mode a click on (4,2) stores the cell (4,2). Only this branch
        // reports AfterSelectionChange.
        if (m_bPending)
            StoreLast(pGrid, SpanTo(pGrid, m_nLastRow, m_nLastCol));
        const POSITION pos = GetLastRange(pGrid);
        pGrid->AfterSelectionChange(pos != nullptr ? sel.GetRangeAt(pos) : nullptr, FALSE, FALSE);
    }
    RepaintDifference(pGrid, old, sel);
    return TRUE;
}

BOOL CGXGridUserSelectRangeImp::MoveCurrentCellEx(CGXGridCore* pGrid, int nDirection, UINT nCount)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    const WORD wRowMode = RowMode(pParam);
    // Extending needs both the Shift key held and the keyboard bit (64).
    const BOOL bExtend = ShiftIsDown() && (pParam->m_wAllowSelection & gxSelKeyboard);
    // Without a row mode or extension the cell just moves, and the last range is forgotten so the
    // next Shift+arrow starts from the new cell.
    if (wRowMode == 0 && !bExtend) {
        m_posLast = nullptr;
        return pGrid->StepCurrentCell(nDirection, nCount, FALSE);
    }
    ROWCOL nRow = 0, nCol = 0;
    if (!pGrid->GetCurrentCell(nRow, nCol))
        return FALSE;
    CGXRangeList& sel = pParam->m_selRects;
    CGXRangeList old;
    CopyList(sel, old);

    // A range is restarted whenever single-row mode is off and there is no usable last range, a
    // press is pending, or Shift is not held, so plain arrows in multi-row mode restart it. Its
    // anchor is the cell before the step.
    if ((wRowMode & 1) == 0 && (GetLastRange(pGrid) == nullptr || m_bPending || !bExtend)) {
        // A new range starts at the current cell.
        if (wRowMode == 0 && !pGrid->CanStartSelection(nRow, nCol, 0, CPoint(0, 0)))
            return FALSE;
        if (!pGrid->CanChangeSelection(nullptr, FALSE, TRUE))
            return FALSE;
        ClearAll(pGrid);
        m_nAnchorRow = nRow;
        m_nAnchorCol = nCol;
        m_bAnchorInRowHeaders = m_bAnchorInColHeaders = FALSE;
        StoreLast(pGrid,
                  wRowMode != 0 ? CGXRange().SetRows(nRow) : CGXRange(nRow, nCol, nRow, nCol));
    }
    const POSITION posLast = GetLastRange(pGrid);
    // The list may already have been cleared above, so the difference is still drawn before a
    // refused or failed step returns.
    if (!pGrid->CanChangeSelection(posLast != nullptr ? sel.GetRangeAt(posLast) : nullptr, FALSE,
                                   TRUE) ||
        !pGrid->StepCurrentCell(nDirection, nCount, FALSE)) {
        RepaintDifference(pGrid, old, sel);
        return FALSE;
    }
    pGrid->GetCurrentCell(nRow, nCol);
    CGXRange range;
    // Single-row mode selects only the new row. Multi-row mode selects rows from the anchor, which
    // follows the cell unless Shift is held. Cell mode selects the block from the anchor: anchor
    // (3,2) and Shift+Down twice give rows 3–5, column 2.
    if (wRowMode & 1) {
        ClearAll(pGrid);
        range.SetRows(nRow);
        m_nAnchorRow = nRow;
        m_nAnchorCol = nCol;
    } else if (wRowMode & 2) {
        if (!bExtend) {
            m_nAnchorRow = nRow;
            m_nAnchorCol = nCol;
        }
        range.SetRows(m_nAnchorRow, nRow);
    } else {
        range.SetCells(m_nAnchorRow, m_nAnchorCol, nRow, nCol);
    }
    StoreLast(pGrid, range);
    m_nLastRow = nRow;
    m_nLastCol = nCol;
    RepaintDifference(pGrid, old, sel);
    pGrid->AfterSelectionChange(&range, FALSE, TRUE);
    return TRUE;
}

BOOL CGXGridUserSelectRangeImp::OnLButtonClickedRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                                       UINT nFlags, CPoint)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // Only a Ctrl+click on a row or column header is handled; anything else returns FALSE.
    if (pParam == nullptr || !(nFlags & MK_CONTROL))
        return FALSE;
    const ROWCOL nHeaderRows = pGrid->GetHeaderRowCount(), nHeaderCols = pGrid->GetHeaderColCount();
    CGXRange range;
    if (nRow <= nHeaderRows && nCol > nHeaderCols)
        range.SetCols(nCol);
    else if (nCol <= nHeaderCols && nRow > nHeaderRows)
        range.SetRows(nRow);
    else
        return FALSE;
    // Fully selected before this click: every cell of the column (row) lies in a range other
    // than the one the press of this click has just added.
    const CGXRangeList& sel = pParam->m_selRects;
    // posNew is null while a press is pending, and then no entry is skipped.
    const POSITION posNew = m_bPending ? nullptr : GetLastRange(pGrid);
    // nCount is the length of the column (the row count) or of the row (the column count); an
    // empty grid has nothing to deselect.
    const ROWCOL nCount = range.IsCols() ? pGrid->GetRowCount() : pGrid->GetColCount();
    if (nCount == 0)
        return FALSE;
    BOOL bWhole = FALSE; // one range covers it all: no need to look at each cell
    // Fast path: it stops at the first entry whose widened bounds cover all of the column, rows
    // 1..nCount, or all of the row, columns 1..nCount.
    for (POSITION pos = sel.GetHeadPosition(); pos != nullptr && !bWhole;) {
        const POSITION posThis = pos;
        const CGXRange* p = sel.GetNextRange(pos);
        if (posThis == posNew)
            continue;
        CGXRange cells(*p);
        cells.WidenToCells(1, 1, pGrid->GetRowCount(), pGrid->GetColCount());
        bWhole = range.IsCols()
            ? cells.top <= 1 && cells.bottom >= nCount && cells.left <= nCol && cells.right >= nCol
            : cells.left <= 1 && cells.right >= nCount && cells.top <= nRow && cells.bottom >= nRow;
    }
    // Otherwise each cell must lie in some other entry. The first missing cell ends the handling,
    // and the range the press appended stays.
    for (ROWCOL i = 1; !bWhole && i <= nCount; ++i) {
        const BOOL bIn = range.IsCols() ? sel.ListContainsCell(i, nCol, posNew)
                                        : sel.ListContainsCell(nRow, i, posNew);
        if (!bIn)
            return FALSE;
    }
    // Example: column 3 lies wholly in an earlier entry. Ctrl+click on its header appends Cols(3)
    // in BeginSelect, the fast path finds the earlier entry, and this deselect cuts column 3 from
    // both.
    SelectRange(pGrid, range, FALSE);
    return TRUE;
}

void CGXGridUserSelectRangeImp::SetSelection(CGXGridCore* pGrid, POSITION pos, ROWCOL nTop,
                                             ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return;
    CGXRangeList& sel = pParam->m_selRects;
    CGXRangeList old;
    CopyList(sel, old);
    // The corner change repaints only that entry and returns early; the other two cases compare
    // the whole list. Deleting the entry that is the last range also forgets it.
    if (pos == nullptr) {
        ClearAll(pGrid);
    } else if (nTop == 0 && nLeft == 0 && nBottom == 0 && nRight == 0) {
        delete sel.GetRangeAt(pos);
        sel.RemoveAt(pos);
        if (pos == m_posLast)
            m_posLast = nullptr;
    } else {
        CGXRange* pEntry = sel.GetRangeAt(pos);
        const CGXRange oldRange(*pEntry);
        pEntry->SetCells(nTop, nLeft, nBottom, nRight);
        RepaintEntryChange(pGrid, pos, oldRange);
        return;
    }
    RepaintDifference(pGrid, old, sel);
}
