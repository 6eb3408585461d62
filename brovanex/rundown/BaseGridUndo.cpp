// CBaseGrid: undo and redo of the rundown's cells. A change of cells (a typed edit, a cut, a
// paste, cells copied or moved) is recorded as a row step (CRundownRowsStep) on the grid's
// undo list; undone and redone by the grid's command factory, the step puts its values back
// through the rows, as the change itself went.
#include "BaseGrid.h"

#include <map>
#include <set>

#include "core/GXGridParam.h"
#include "features/GXAbstractGridFeatures.h"

std::unique_ptr<CRundownRowsStep> CBaseGrid::NewRowsStep(UINT nNameId)
{
    if (m_Grid.CommandFactory() == nullptr || m_Grid.GetParam() == nullptr)
        return nullptr;
    return std::make_unique<CRundownRowsStep>(nNameId);
}

void CBaseGrid::RecordRowsStep(std::unique_ptr<CRundownRowsStep> step)
{
    if (step == nullptr || step->m_rows.empty())
        return;
    // The factory owns the step from here.
    m_Grid.RecordCommand(step.release(), gxDo);
}

void CBaseGrid::ChangeFieldAsStep(long nRow, long nCol)
{
    POSITION pos = nRow >= 1 ? m_ScriptList.FindIndex((INT_PTR)nRow - 1) : nullptr;
    std::unique_ptr<CRundownRowsStep> step =
        pos != nullptr ? NewRowsStep(GX_IDS_EDIT_CELL) : nullptr;
    CFileInfo* row = pos != nullptr ? static_cast<CFileInfo*>(m_ScriptList.GetAt(pos)) : nullptr;
    if (step != nullptr)
        step->m_rows.push_back(CRundownRowsStep::Take(*row));
    ChangeGridField(nRow, nCol);
    // A cell the row refused (a reserved slug) changed nothing: no step.
    if (step != nullptr && !CRundownRowsStep::Holds(step->m_rows.front(), *row))
        RecordRowsStep(std::move(step));
}

BOOL CBaseGrid::PutRowValues(const CRundownRowsStep& step, GXCmdType ctCmd)
{
    std::map<long, const CRundownRowsStep::Values*> byRecNo;
    for (const CRundownRowsStep::Values& values : step.m_rows)
        byRecNo[values.recNo] = &values;
    auto opposite = std::make_unique<CRundownRowsStep>(step.m_nNameId);
    long changedRow = 0, changedCol = -1;
    long gridRow = 1;
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr; gridRow++) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        const auto found = byRecNo.find(row->RecNo);
        if (found == byRecNo.end())
            continue;
        const CRundownRowsStep::Values before = CRundownRowsStep::Take(*row);
        opposite->m_rows.push_back(before);
        CRundownRowsStep::Put(*row, *found->second);
        if (changedRow == 0) {
            // The place to show: the first cell of the first row that changed.
            changedRow = gridRow;
            for (const CRundownRowsStep::Field& field : CRundownRowsStep::s_fields) {
                const long column = m_Columns.col[field.column];
                if (before.*field.kept != row->*field.row && column >= 1) {
                    changedCol = column;
                    break;
                }
            }
        }
    }
    // Every row of the step is gone: nothing to put back, and the step is done with.
    if (opposite->m_rows.empty())
        return TRUE;
    if (ctCmd != gxRollback)
        m_Grid.RecordCommand(opposite.release(), ctCmd);
    // As after an edit: Cume follows and the grid is written again from the rows; the
    // derived view hears of the change.
    m_ScriptList.CalcCummTime();
    ChangeGridField(changedRow, changedCol);
    if (m_Grid.m_hWnd != nullptr && changedRow <= (long)m_Grid.GetRowCount())
        m_Grid.ShowUndoPosition((ROWCOL)changedRow, (ROWCOL)(changedCol >= 1 ? changedCol : 1),
                                FALSE);
    return TRUE;
}

void CBaseGrid::ForgetAllSteps()
{
    CGXGridParam* param = m_Grid.m_hWnd != nullptr ? m_Grid.GetParam() : nullptr;
    if (param == nullptr)
        return;
    for (CObList* list : {&param->m_undoList, &param->m_redoList})
        while (!list->IsEmpty())
            delete list->RemoveHead();
}

void CBaseGrid::DropStepsOfGoneRows()
{
    CGXGridParam* param = m_Grid.m_hWnd != nullptr ? m_Grid.GetParam() : nullptr;
    if (param == nullptr)
        return;
    std::set<long> present;
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr;)
        present.insert(m_ScriptList.GetRow(pos)->RecNo);
    for (CObList* list : {&param->m_undoList, &param->m_redoList})
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            const POSITION at = pos;
            CObject* command = list->GetNext(pos);
            if (!command->IsKindOf(RUNTIME_CLASS(CRundownRowsStep)))
                continue;
            CRundownRowsStep* step = static_cast<CRundownRowsStep*>(command);
            step->DropRows([&](long recNo) { return present.count(recNo) == 0; });
            if (step->m_rows.empty()) {
                list->RemoveAt(at);
                delete step;
            }
        }
}

// ---- the Edit menu's and the toolbar's Undo and Redo ---------------------------------------

void CBaseGrid::OnEditUndo() { m_Grid.Undo(); }

void CBaseGrid::OnUpdateEditUndo(CCmdUI* pCmdUI) { m_Grid.UpdateUndoMenu(pCmdUI); }

void CBaseGrid::OnEditRedo() { m_Grid.Redo(); }

void CBaseGrid::OnUpdateEditRedo(CCmdUI* pCmdUI) { m_Grid.UpdateRedoMenu(pCmdUI); }
