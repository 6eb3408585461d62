/*
 * Copies the six user-editable text fields of a row into a step's Values and back through the one
 * s_fields table of member pointers, so Take, Holds and Put always touch the same fields; Execute
 * hands the whole step to the view that owns the grid.
 */
#include "RundownRowsStep.h"

#include "BaseGrid.h"
#include "FileInfo.h"
#include "MyGridWnd.h"
#include "RundownTime.h"

IMPLEMENT_DYNAMIC(CRundownRowsStep, CGXCommand)

const CRundownRowsStep::Field CRundownRowsStep::s_fields[6] = {
    {&Values::pageNo, &CFileInfo::PageNo, COLIDX_PAGENO},
    {&Values::talent, &CFileInfo::Talent, COLIDX_TALENT},
    {&Values::misc1, &CFileInfo::Misc1, COLIDX_MISC1},
    {&Values::misc2, &CFileInfo::Misc2, COLIDX_MISC2},
    {&Values::slug, &CFileInfo::Slug, COLIDX_SLUG},
    {&Values::sot, &CFileInfo::SOT, COLIDX_SOT},
};

CRundownRowsStep::Values CRundownRowsStep::Take(const CFileInfo& row)
{
    Values values;
    values.recNo = row.RecNo;
    for (const Field& field : s_fields)
        values.*field.kept = row.*field.row;
    return values;
}

// Only the six fields are compared, not recNo; one differing field makes the result false.
bool CRundownRowsStep::Holds(const Values& values, const CFileInfo& row)
{
    for (const Field& field : s_fields)
        if (values.*field.kept != row.*field.row)
            return false;
    return true;
}

// For a script, TTL becomes ERT plus SOT: ERT "00:00:10" and SOT "00:00:20" give "00:00:30".
void CRundownRowsStep::Put(CFileInfo& row, const Values& values)
{
    for (const Field& field : s_fields)
        row.*field.row = values.*field.kept;
    // A break's TTL is its length.
    if (row.RowType == ROW_SCRIPT)
        row.TTL = CRundownTime::TotalTime(row.ERT, row.SOT);
}

BOOL CRundownRowsStep::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    CMyGridWnd* grid = dynamic_cast<CMyGridWnd*>(pGrid);
    CBaseGrid* view = grid != nullptr ? grid->GetParentView() : nullptr;
    // FALSE when the grid is not a CMyGridWnd or has no view set; otherwise the view's own result.
    return view != nullptr && view->PutRowValues(*this, ctCmd);
}
