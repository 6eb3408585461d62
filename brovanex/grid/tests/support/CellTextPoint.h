// Where a person clicks to add to a cell's text: just after its last character, on the line
// that character is drawn on, as the cell lays its text out (font, rectangle, alignment,
// wrapping). A click there puts the caret at the end of the text.
#pragma once
#include "controls/GXControl.h"
#include "controls/GXStatic.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "fw/dc.h"

// The point in the grid window's client coordinates.
inline CPoint GXPointAfterCellText(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    const CGXStyle& style = pGrid->LookupStyleRowCol(nRow, nCol);
    CGXControl* pControl = pGrid->GetRegisteredControl(style.GetControl());
    CRect rect = pControl->GetCellRect(nRow, nCol, nullptr, &style);
    CString strText;
    pControl->FormatDisplayText(strText, nRow, nCol, nullptr, style);
    CClientDC dc(pGrid->GetGridWnd());
    CFont* pOld = pControl->LoadFont(&dc, style, nullptr);
    const UINT nFormat = GXTextFormatOf(style);
    int anStarts[GX_MAXLAYOUTLINES] = {}, anLengths[GX_MAXLAYOUTLINES] = {};
    const int nLines = GXGetDrawingAndFormatting()->LayoutText(&dc, strText, strText.GetLength(),
                                                               &rect, nFormat, anStarts, anLengths);
    const int nLast = nLines > 0 ? nLines - 1 : 0;
    const int cx =
        nLines > 0 ? dc.GetTextExtent(strText.Mid(anStarts[nLast], anLengths[nLast])).cx : 0;
    const int nAdvance = CGXDrawingAndFormatting::LineAdvance(&dc);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    int xLine = rect.left;
    if (nFormat & DT_RIGHT)
        xLine = rect.right - cx;
    else if (nFormat & DT_CENTER)
        xLine = rect.left + (rect.Width() - cx) / 2;
    return CPoint(xLine + cx + 1, rect.top + nLast * nAdvance + nAdvance / 2);
}
