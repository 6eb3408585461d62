// CGXGridUserSelectRangeImp: the repaint of the selection as it changes, on this grid and,
// through hints, on the other views of the document.
#include "features/GXGridUserSelectRangeImp.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "features/GXGridUpdateHintImp.h"
#include <algorithm>
#include <vector>

namespace {
// The rows (columns) on the screen that the paint pass may show inverted: the frozen ones,
// then those scrolled into view.
void VisibleIndexes(ROWCOL nFrozen, ROWCOL nFirst, ROWCOL nLast, std::vector<ROWCOL>& a)
{
    for (ROWCOL i = 1; i <= nFrozen && i <= nLast; ++i)
        a.push_back(i);
    for (ROWCOL i = std::max(nFirst, nFrozen + 1); i <= nLast; ++i)
        a.push_back(i);
}

// Calls fn(row, col, rect) for every visible cell whose state differs between the lists.
template<class Fn>
void ForChangedCells(CGXGridCore* pGrid, const CGXRangeList& oldList, const CGXRangeList& newList,
                     Fn fn)
{
    std::vector<ROWCOL> rows, cols;
    VisibleIndexes(pGrid->GetFrozenRowCount(), pGrid->GetTopRow(),
                   std::min(pGrid->GetLastVisibleRow(), pGrid->GetRowCount()), rows);
    VisibleIndexes(pGrid->GetFrozenColCount(), pGrid->GetLeftCol(),
                   std::min(pGrid->GetLastVisibleCol(), pGrid->GetColCount()), cols);
    for (ROWCOL r : rows)
        for (ROWCOL c : cols)
            if (oldList.ListContainsCell(r, c) != newList.ListContainsCell(r, c))
                fn(r, c);
}

BOOL ListHolds(const CGXRangeList& list, const CGXRange& range)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (*list.GetNextRange(pos) == range)
            return TRUE;
    return FALSE;
}

// The other views of the document share the selection list: they draw again, within the
// block that holds every range one list has and the other has not, the cells whose state
// differs from the old list.
void SendChangeHint(CGXGridCore* pGrid, const CGXRangeList& oldList, const CGXRangeList& newList)
{
    CGXAbstractGridUpdateHintImp* pHints = GXHintSender(pGrid);
    if (pHints == nullptr)
        return;
    CGXRange changed;
    BOOL bAny = FALSE;
    auto add = [&](const CGXRangeList& from, const CGXRangeList& other) {
        for (POSITION pos = from.GetHeadPosition(); pos != nullptr;) {
            const CGXRange& range = *from.GetNextRange(pos);
            if (ListHolds(other, range))
                continue;
            if (bAny)
                changed.Unite(CGXRange(changed), range);
            else
                changed = range;
            bAny = TRUE;
        }
    };
    add(oldList, newList);
    add(newList, oldList);
    if (bAny)
        pHints->SendSelectRangeHint(pGrid, changed, &oldList);
}

BOOL MayPaint(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CWnd* pWnd = pGrid->GetGridWnd();
    return pParam != nullptr && !pParam->m_bLockUpdate && pGrid->m_bShowSelection &&
        !pGrid->IsPrinting() && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
        pWnd->IsWindowVisible();
}
} // namespace

void CGXGridUserSelectRangeImp::RepaintDifference(CGXGridCore* pGrid, const CGXRangeList& oldList,
                                                  const CGXRangeList& newList, BOOL bCreateHint)
{
    if (pGrid->GetParam() == nullptr)
        return;
    const CGXRangeList& sel = pGrid->GetParam()->m_selRects;
    const CGXRange* pLast = sel.IsEmpty() ? nullptr : sel.GetRangeAt(sel.GetTailPosition());
    if (bCreateHint)
        SendChangeHint(pGrid, oldList, newList);
    if (!MayPaint(pGrid)) {
        // Only the frame follows the last range (drawing nothing while updates are locked).
        pGrid->UpdateSelectionFrame(TRUE, pLast);
        return;
    }
    // The frame is inverted too: it goes before the cells change and comes back after.
    pGrid->UpdateSelectionFrame(FALSE, nullptr);
    {
        CClientDC dc(pGrid->GetGridWnd());
        const CRect rectGrid = pGrid->GetGridRect();
        dc.IntersectClipRect(&rectGrid);
        ForChangedCells(pGrid, oldList, newList, [&](ROWCOL r, ROWCOL c) {
            const CRect rect = pGrid->GetCellWindowRect(r, c);
            if (!rect.IsRectEmpty())
                pGrid->DrawInvertCell(&dc, r, c, rect);
        });
    }
    pGrid->UpdateSelectionFrame(TRUE, pLast);
}

void CGXGridUserSelectRangeImp::RepaintSelection(CGXGridCore* pGrid, BOOL bCreateHint)
{
    if (pGrid->GetParam() == nullptr)
        return;
    CGXRangeList none;
    RepaintDifference(pGrid, none, pGrid->GetParam()->m_selRects, FALSE);
    if (CGXAbstractGridUpdateHintImp* pHints = bCreateHint ? GXHintSender(pGrid) : nullptr)
        pHints->SendAllSelectionsHint(pGrid);
}

void CGXGridUserSelectRangeImp::RepaintEntryChange(CGXGridCore* pGrid, POSITION pos,
                                                   const CGXRange& oldRange, BOOL bCreateHint)
{
    if (!HoldsPosition(pGrid, pos))
        return;
    const CGXRangeList& sel = pGrid->GetParam()->m_selRects;
    CGXRangeList old;
    for (POSITION p = sel.GetHeadPosition(); p != nullptr;) {
        const POSITION posThis = p;
        const CGXRange* pRange = sel.GetNextRange(p);
        old.AddRange(posThis == pos ? oldRange : *pRange);
    }
    RepaintDifference(pGrid, old, sel, FALSE);
    if (CGXAbstractGridUpdateHintImp* pHints = bCreateHint ? GXHintSender(pGrid) : nullptr)
        pHints->SendSelectionHint(pGrid, pos, oldRange.top, oldRange.left, oldRange.bottom,
                                  oldRange.right);
}
