// CRundownRowsStep: one undo step of the rundown. The show's truth is its row list, not
// the grid's cells, so a step keeps, for each row a change touched, the values a user
// may edit (slug, #, talent, the free columns, SOT) as they were, and finds the row again by
// its record number. Steps live on the rundown grid's undo and redo lists and are undone
// and redone by the grid's command factory; the rundown view puts the values back through
// the rows (CBaseGrid::PutRowValues), as a cell edit goes.
#pragma once
#include "BrovanexApi.h"
#include "features/GXCommand.h"

#include <vector>

class CFileInfo;

class BROVANEX_API CRundownRowsStep : public CGXCommand
{
    DECLARE_DYNAMIC(CRundownRowsStep)
public:
    // The values of one row that a user may edit.
    struct Values
    {
        long recNo = 0;
        CString pageNo, talent, misc1, misc2, slug, sot;
    };
    // Each of them: where a step keeps it, the row's field it comes from, and the entry of
    // the rundown's columns (COLIDX_...) that says which column shows it.
    struct Field
    {
        CString Values::*kept;
        CString CFileInfo::*row;
        int column;
    };
    static const Field s_fields[6];

    // nNameId: the grid library's text that names the step ("Cut", "Paste", "Edit Cell" ...).
    explicit CRundownRowsStep(UINT nNameId) : m_nNameId(nNameId) { }

    static Values Take(const CFileInfo& row);
    static bool Holds(const Values& values, const CFileInfo& row);
    // The row takes the values; a script's TTL follows its SOT.
    static void Put(CFileInfo& row, const Values& values);

    // Puts the rows back through the rundown view of the grid; the opposite step goes to the
    // other list (nothing is recorded in a rollback).
    BOOL Execute(CGXGridCore* pGrid, GXCmdType ctCmd) override;
    LPCTSTR GetName() override { return GXCommandName(m_strName, m_nNameId); }

    UINT m_nNameId;
    std::vector<Values> m_rows; // in list order when the step was taken
    // Drops the values of the rows whose record numbers the predicate names.
    template<class Gone>
    void DropRows(Gone gone)
    {
        std::vector<Values> kept;
        for (Values& values : m_rows)
            if (!gone(values.recNo))
                kept.push_back(values);
        m_rows.swap(kept);
    }

private:
    CString m_strName;
};
