// Composing the style of every cell of a 50-column by 100,000-row data object from its
// cell, row, column and base styles and the standard style, as painting does: prints
// cells per second.
#include "core/GXData.h"
#include "core/GXStylesMap.h"
#include "res/GXResource.h"
#include <chrono>
#include <cstdio>

int main()
{
    const ROWCOL nRows = 100000, nCols = 50;
    CGXStylesMap map;
    map.AddBuiltInStyles();
    CGXStyle emphasis;
    emphasis.SetFont(CGXFont().SetBold(TRUE)).SetTextColor(RGB(200, 0, 0));
    // Emphasis and Total are base styles, and Total takes Emphasis as its own base, so a total row
    // ends up right-aligned, bold and red.
    WORD idEmphasis = map.AddBaseStyle("Emphasis", emphasis);
    CGXStyle total;
    total.SetHorizontalAlignment(DT_RIGHT).SetBaseStyle(idEmphasis);
    WORD idTotal = map.AddBaseStyle("Total", total);

    CGXData data;
    data.PutRowCount(nRows);
    data.PutColCount(nCols);
    // Row 0 holds column styles, e.g. column 3 gets maximum length 13.
    for (ROWCOL c = 1; c <= nCols; ++c) {
        CGXStyle col;
        col.SetMaxLength((WORD)(10 + c)).SetInterior(RGB(255, 255, (BYTE)c));
        data.PutCellStyle(0, c, &col, gxOverride, -1);
    }
    char sz[32];
    for (ROWCOL r = 1; r <= nRows; ++r) {
        // Every tenth row gets Total as its base style through a row style at column 0.
        if (r % 10 == 0) {
            CGXStyle row;
            row.SetBaseStyle(idTotal);
            data.PutCellStyle(r, 0, &row, gxOverride, -1);
        }
        // Only columns 1, 4, 7 … 49 (17 of 50) get a cell style; e.g. row 10, column 4 holds "40".
        for (ROWCOL c = 1; c <= nCols; c += 3) {
            snprintf(sz, sizeof sz, "%u", (unsigned)(r * c));
            CGXStyle cell;
            cell.SetValue(sz);
            data.PutCellStyle(r, c, &cell, gxOverride, 0);
        }
    }
    const CGXStyle* pStandard = nullptr;
    map.LookupBaseStyle(map.GetStandardStyleId(), pStandard);

    // One style object is reused and cleared for each cell, so nothing carries over between cells.
    CGXStyle style;
    unsigned long long nChecksum = 0;
    auto start = std::chrono::steady_clock::now();
    for (ROWCOL r = 1; r <= nRows; ++r) {
        for (ROWCOL c = 1; c <= nCols; ++c) {
            // Cell first, then row, column, their base styles and the standard style.
            style.ClearAll();
            data.GetStyleRowCol(r, c, style, gxCopy, 0);
            // gxApplyNew adds only attributes not yet set, so cell beats row, which beats column.
            data.GetStyleRowCol(r, 0, style, gxApplyNew, -1);
            data.GetStyleRowCol(0, c, style, gxApplyNew, -1);
            style.ApplyBaseStyles(&map);
            style.MergeStyle(*pStandard, gxApplyNew);
            // The checksum uses the composed results and is printed, so the composing stays part
            // of the run.
            nChecksum += style.GetMaxLength() + style.GetHorizontalAlignment() +
                style.GetValue().GetLength();
        }
    }
    double dSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 100,000 × 50 = 5,000,000 cells.
    double nCells = (double)nRows * nCols;
    printf("composed %.0f cells in %.3f s: %.0f cells per second (checksum %llu)\n", nCells,
           dSeconds, nCells / dSeconds, nChecksum);
    return 0;
}
