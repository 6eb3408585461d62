#include "RundownRowsStep.h"

#include "BaseGrid.h"
#include "FileInfo.h"
#include "MyGridWnd.h"
#include "RundownTime.h"

IMPLEMENT_DYNAMIC(CRundownRowsStep, CGXCommand)

CRundownRowsStep::Values CRundownRowsStep::Take(const CFileInfo& row)
{
    Values values;
    values.recNo = row.RecNo;
    values.pageNo = row.PageNo;
    values.talent = row.Talent;
    values.misc1 = row.Misc1;
    values.misc2 = row.Misc2;
    values.slug = row.Slug;
    values.sot = row.SOT;
    return values;
}

bool CRundownRowsStep::Holds(const Values& values, const CFileInfo& row)
{
    return values.pageNo == row.PageNo && values.talent == row.Talent &&
        values.misc1 == row.Misc1 && values.misc2 == row.Misc2 && values.slug == row.Slug &&
        values.sot == row.SOT;
}

void CRundownRowsStep::Put(CFileInfo& row, const Values& values)
{
    row.PageNo = values.pageNo;
    row.Talent = values.talent;
    row.Misc1 = values.misc1;
    row.Misc2 = values.misc2;
    row.Slug = values.slug;
    row.SOT = values.sot;
    row.TTL = CRundownTime::TotalTime(row.ERT, row.SOT);
}

BOOL CRundownRowsStep::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    CMyGridWnd* grid = dynamic_cast<CMyGridWnd*>(pGrid);
    CBaseGrid* view = grid != nullptr ? grid->GetParentView() : nullptr;
    return view != nullptr && view->PutRowValues(*this, ctCmd);
}
