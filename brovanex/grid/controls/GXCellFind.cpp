/*
 * Searches one grid cell for the find text of a GXFindReplaceInfo and, on a hit, can make the cell
 * current and select the occurrence. The text searched is either the text being edited or the
 * cell's composed style. CGXComposedCellStyle supplies that style: the one passed in, or one
 * borrowed from the grid, composed for the cell and handed back on destruction. The matching,
 * activating and selecting themselves are done by the callbacks in GXCellFindSteps.
 */
#include "controls/GXCellFind.h"
#include "controls/GXControl.h"
#include "core/GXGridCore.h"
#include "features/GXFindReplaceInfo.h"

// A style is composed only when none is given; a non-null m_pOwn marks the borrowed object, so the
// destructor returns exactly that one to the grid.
CGXComposedCellStyle::CGXComposedCellStyle(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                           const CGXStyle* pStyle)
    : m_pGrid(pGrid), m_pStyle(pStyle)
{
    if (m_pStyle == nullptr) {
        m_pOwn = pGrid->TakeStyleObject();
        pGrid->ComposeCellStyle(nRow, nCol, m_pOwn);
        m_pStyle = m_pOwn;
    }
}

CGXComposedCellStyle::~CGXComposedCellStyle()
{
    if (m_pOwn != nullptr)
        m_pGrid->ReturnStyleObject(m_pOwn);
}

BOOL GXFindInCell(CGXControl& control, GXFindReplaceInfo& info, ROWCOL nRow, ROWCOL nCol,
                  BOOL bCurrentPos, BOOL bSelect, const GXCellFindSteps& steps)
{
    if (info.strFind.IsEmpty())
        return FALSE;
    CGXGridCore* pGrid = control.Grid();
    if (steps.bEditing) {
        // A negative result means no occurrence; any other value is passed on to select.
        const int nHit = steps.findInEdited(bCurrentPos);
        if (nHit < 0)
            return FALSE;
        if (bSelect) {
            pGrid->BringCellIntoView(nRow, nCol);
            steps.select(nHit);
        }
        return TRUE;
    }
    // The current cell was searched from its selection already.
    if (!bCurrentPos && pGrid->IsCurrentCell(nRow, nCol))
        return FALSE;
    {
        // Scoped so that the borrowed style object goes back to the grid before the cell is made
        // current below.
        CGXComposedCellStyle style(pGrid, nRow, nCol, info.pStyle);
        if (!steps.matches(style.Get()))
            return FALSE;
    }
    if (!bSelect)
        return TRUE;
    // The cell found is edited with the occurrence selected.
    pGrid->MakeCellCurrent(nRow, nCol, GX_SCROLLINVIEW | GX_UPDATENOW);
    // Making the cell current can fail or bring another control. The cell still counts as found,
    // but only this control may select text in it.
    if (!pGrid->IsCurrentCell(nRow, nCol) || pGrid->GetCurrentCellControl() != &control)
        return TRUE;
    if (!control.IsInitRowCol(nRow, nCol))
        control.Init(nRow, nCol);
    // If the control cannot be activated for editing, the hit stands without a selection.
    if (!steps.activate())
        return TRUE;
    const int nHit = steps.findInFound();
    if (nHit >= 0)
        steps.select(nHit);
    control.Refresh();
    return TRUE;
}
