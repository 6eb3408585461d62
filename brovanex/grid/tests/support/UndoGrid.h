// The grid the undo tests change and take back: a small grid with the undo and move features,
// cells, sizes and styles of its own, and a snapshot of everything an undo must give back.
#pragma once
#include "GridTestWindow.h"
#include "core/GXStylesMap.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridMoveRowsColsImp.h"

#include <memory>
#include <string>

const ROWCOL kRows = 7, kCols = 4;

// A grid of kRows x kCols with the undo and move features: every cell holds "r:c", row 2
// and column 3 have sizes of their own, cell (2, 2) a colour and row 3 a row style.
class UndoGrid
{
public:
    UndoGrid() : m_window(kRows, kCols)
    {
        CGXGridWnd& grid = Grid();
        grid.SetBaseUnits(10, 10); // step 100: sizes read back exactly
        GXImplementMoveRowsCols(&grid);
        for (ROWCOL r = 1; r <= kRows; ++r)
            for (ROWCOL c = 1; c <= kCols; ++c) {
                CString s;
                s.Format("%lu:%lu", r, c);
                grid.SetValueRange(CGXRange(r, c, r, c), s);
            }
        grid.SetRowHeight(2, 2, 31);
        grid.SetColWidth(3, 3, 71);
        CGXStyle colour;
        colour.SetInterior(RGB(10, 20, 30));
        grid.SetStyleRange(CGXRange(2, 2, 2, 2), colour);
        CGXStyle rowStyle;
        rowStyle.SetInterior(RGB(1, 2, 3));
        grid.StoreCellStyle(3, 0, &rowStyle, gxOverride, -1);
        // Recording starts with the fixture in place.
        GXImplementUndoRedo(&grid);
    }
    CGXGridWnd& Grid() { return m_window.Grid(); }
    CGXGridParam& Param() { return *Grid().GetParam(); }

    // Everything an undo must give back, as text: counts, frozen counts, default sizes, the
    // sizes rows and columns store of their own, and each cell's stored value and style.
    std::string Snapshot()
    {
        CGXGridWnd& grid = Grid();
        CString s;
        s.Format("rows %lu cols %lu frozen %lu/%lu default %d/%d\n", grid.GetRowCount(),
                 grid.GetColCount(), Param().m_nFrozenRows, Param().m_nFrozenCols,
                 grid.GetDefaultRowPixelHeight(), grid.GetDefaultColPixelWidth());
        const ROWCOL nRows = grid.GetRowCount(), nCols = grid.GetColCount();
        std::unique_ptr<int[]> anHeights(grid.SaveStoredRowHeights(0, nRows));
        std::unique_ptr<int[]> anWidths(grid.SaveStoredColWidths(0, nCols));
        for (ROWCOL r = 0; r <= nRows; ++r) {
            CString line;
            line.Format("h%d:", anHeights[r]);
            s += line;
        }
        s += "\n";
        for (ROWCOL c = 0; c <= nCols; ++c) {
            CString line;
            line.Format("w%d:", anWidths[c]);
            s += line;
        }
        s += "\nhidden:";
        for (ROWCOL r = 1; r <= nRows; ++r)
            if (grid.QueryRowHidden(r))
                s += (" r" + std::to_string(r)).c_str();
        for (ROWCOL c = 1; c <= nCols; ++c)
            if (grid.QueryColHidden(c))
                s += (" c" + std::to_string(c)).c_str();
        s += "\n";
        for (ROWCOL r = 0; r <= nRows; ++r)
            for (ROWCOL c = 0; c <= nCols; ++c) {
                CGXStyle style;
                for (int nType : {0, -1}) {
                    style.ClearAll();
                    if (!grid.GetStyleRowCol(r, c, style, gxCopy, nType))
                        continue;
                    CString cell;
                    cell.Format("[%lu,%lu,%d %s %s %06lx]", r, c, nType,
                                style.GetInclude(gxValue) ? "v" : "-", (LPCTSTR)style.GetValue(),
                                style.GetInclude(gxInterior)
                                    ? (unsigned long)style.GetInterior().GetColor()
                                    : 0xFFFFFFul);
                    s += cell;
                }
            }
        return std::string((LPCTSTR)s);
    }

private:
    CGridTestWindow m_window;
};

inline CGXStyle ValueStyle(LPCTSTR pszValue, COLORREF cr)
{
    CGXStyle style;
    style.SetValue(pszValue);
    style.SetInterior(cr);
    return style;
}
