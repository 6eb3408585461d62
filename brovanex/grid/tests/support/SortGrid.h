// What the sort tests share: a grid with the sort and undo features, key texts filled in
// beside each row's original number, a column read back and a sort key made.
#pragma once
#include "GridTestWindow.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXSortInfo.h"

#include <vector>

// Column 1 holds the key texts, column 2 the row's original number.
inline void FillKeys(CGXGridCore& grid, const std::vector<const char*>& texts)
{
    grid.SetRowCount((ROWCOL)texts.size());
    for (ROWCOL r = 1; r <= texts.size(); ++r) {
        grid.SetValueRange(CGXRange(r, 1, r, 1), texts[r - 1]);
        CString s;
        s.Format("%lu", r);
        grid.SetValueRange(CGXRange(r, 2, r, 2), s);
    }
}

inline CString Column(CGXGridCore& grid, ROWCOL nCol)
{
    CString s;
    for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
        s += grid.GetValueRowCol(r, nCol) + (r < grid.GetRowCount() ? "|" : "");
    return s;
}

inline CGXSortKeyInfo Key(ROWCOL nRC, DWORD type, DWORD order, DWORD bCase = FALSE)
{
    CGXSortKeyInfo key = {};
    key.nRC = nRC;
    key.sortType = type;
    key.sortOrder = order;
    key.bCase = bCase;
    return key;
}

struct CSortGrid : CGridTestWindow
{
    CSortGrid(ROWCOL nRows, ROWCOL nCols) : CGridTestWindow(nRows, nCols)
    {
        GXImplementSort(&Grid());
        GXImplementUndoRedo(&Grid());
    }
};
