// Painting a full 1920 x 1080 grid window over a 100,000-row, 50-column grid with mixed
// styles (column interiors, bold right-aligned total rows, check boxes, headers, values
// in every third column), scrolled to the middle: prints the median and 99th percentile
// time of one paint beside its floor, the same visible cells drawn with plain GDI calls
// (each cell's background, text and check-box picture, the headers' raised edges and the
// grid lines), the two taken in turn in one loop so that both see the same machine load,
// and beside one bare BitBlt of the same size. Run under the test session's display
// (tools/test-session start build/win; . build/test-session.env).
#include "controls/GXControlFactory.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXGridWnd.h"
#include "core/GXStartup.h"
#include "fw/app.h"
#include "GridBenchClock.h"
#include "GridPump.h"
#include "fw/dc.h"
#include "fw/gdi.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char* pszWhat, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const double dMedian = times[times.size() / 2];
    const double dP99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    printf("%-28s median %8.3f ms   p99 %8.3f ms   (%zu runs)\n", pszWhat, dMedian, dP99,
           times.size());
}

// One visible cell as the floor draws it.
struct FloorCell
{
    CRect rect;
    COLORREF crBack, crText;
    std::string text;
    UINT nAlign;
    bool bBold, bHeader, bCheck, bChecked;
};

// The visible cells of the grid, read from the grid before anything is timed.
std::vector<FloorCell> CollectFloorCells(CGXGridWnd& grid)
{
    std::vector<FloorCell> cells;
    const CRect rectGrid = grid.GetGridRect();
    int y = rectGrid.top;
    for (ROWCOL i = 0; y < rectGrid.bottom; ++i) {
        const ROWCOL nRow = grid.GetRow(i);
        if (nRow > grid.GetRowCount())
            break;
        const int h = grid.GetRowPixelHeight(nRow);
        int x = rectGrid.left;
        for (ROWCOL j = 0; x < rectGrid.right; ++j) {
            const ROWCOL nCol = grid.GetCol(j);
            if (nCol > grid.GetColCount())
                break;
            const int w = grid.GetColPixelWidth(nCol);
            const CGXStyle& style = grid.GetCachedCellStyle(nRow, nCol);
            FloorCell cell;
            cell.rect = CRect(x, y, x + w, y + h);
            cell.crBack = style.GetInterior().GetColorNA() & 0xFFFFFF;
            cell.crText = grid.ResolveTextColor(style);
            cell.bHeader = nRow == 0 || nCol == 0;
            cell.bCheck = !cell.bHeader && style.GetControl() == 52516;
            cell.bChecked = cell.bCheck && style.GetValue() == "1";
            cell.bBold = style.GetInclude(gxFont) && style.GetFont().GetBold();
            cell.nAlign = style.GetHorizontalAlignment();
            if (cell.bHeader)
                cell.text = nRow == 0 ? (nCol == 0 ? "" : std::string(1, (char)('A' + nCol % 26)))
                                      : std::to_string((unsigned long)nRow);
            else if (!cell.bCheck)
                cell.text = (LPCTSTR)style.GetValue();
            cells.push_back(cell);
            x += w;
        }
        y += h;
    }
    return cells;
}

void FillXYWH(HDC hdc, int x, int y, int cx, int cy, COLORREF cr)
{
    ::SetBkColor(hdc, cr);
    const RECT rect = {x, y, x + cx, y + cy};
    ::ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rect, "", 0, nullptr);
}

// The floor: the same cells with plain GDI calls into the window's DC.
void DrawFloor(HDC hdc, const std::vector<FloorCell>& cells, HFONT hNormal, HFONT hBold,
               HDC hdcBoxes, COLORREF crLine)
{
    HGDIOBJ hOldFont = ::SelectObject(hdc, hNormal);
    bool bBoldSelected = false;
    ::SetBkMode(hdc, TRANSPARENT);
    int nRight = 0, nBottom = 0;
    for (const FloorCell& cell : cells) {
        const CRect& r = cell.rect;
        FillXYWH(hdc, r.left, r.top, r.Width(), r.Height(), cell.crBack);
        if (cell.bHeader) {
            FillXYWH(hdc, r.left, r.top, r.Width() - 1, 1, RGB(255, 255, 255));
            FillXYWH(hdc, r.left, r.top, 1, r.Height() - 1, RGB(255, 255, 255));
            FillXYWH(hdc, r.right - 2, r.top, 1, r.Height() - 1, RGB(0, 0, 0));
            FillXYWH(hdc, r.left, r.bottom - 2, r.Width() - 1, 1, RGB(0, 0, 0));
        }
        if (cell.bCheck)
            ::BitBlt(hdc, r.left + (r.Width() - 13) / 2, r.top + 2, 13, 13, hdcBoxes,
                     cell.bChecked ? 13 : 0, 0, SRCCOPY);
        if (!cell.text.empty()) {
            if (cell.bBold != bBoldSelected) {
                ::SelectObject(hdc, cell.bBold ? hBold : hNormal);
                bBoldSelected = cell.bBold;
            }
            ::SetTextColor(hdc, cell.crText);
            const UINT nFormat = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER |
                (cell.nAlign == DT_RIGHT        ? DT_RIGHT
                     : cell.nAlign == DT_CENTER ? DT_CENTER
                                                : 0);
            RECT rText = {r.left + 2, r.top, r.right - 3, r.bottom - 1};
            ::DrawTextA(hdc, cell.text.c_str(), (int)cell.text.size(), &rText, nFormat);
        }
        nRight = std::max(nRight, (int)r.right);
        nBottom = std::max(nBottom, (int)r.bottom);
    }
    // One grid line after every row and every column.
    for (const FloorCell& cell : cells) {
        if (cell.rect.left == cells.front().rect.left)
            FillXYWH(hdc, 0, cell.rect.bottom - 1, nRight, 1, crLine);
        if (cell.rect.top == cells.front().rect.top)
            FillXYWH(hdc, cell.rect.right - 1, 0, 1, nBottom, crLine);
    }
    ::SelectObject(hdc, hOldFont);
}
} // namespace

int main()
{
    const ROWCOL nRows = 100000, nCols = 50;
    const int cx = 1920, cy = 1080, nRuns = 200;
    GXStartGridLibrary(0x600, new CGXControlFactory, 0, 0);

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "paint bench", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy,
                   nullptr, nullptr);
    CGXGridWnd* pGrid = new CGXGridWnd;
    pGrid->Create(WS_VISIBLE | WS_CHILD, CRect(0, 0, cx, cy), &frame, 100);
    pGrid->Initialize();
    pGrid->SetRowCount(nRows, 0);
    pGrid->SetColCount(nCols, 0);

    CGXData* pData = pGrid->GetData();
    for (ROWCOL c = 1; c <= nCols; ++c) {
        CGXStyle col;
        col.SetInterior(RGB(255, 255, (BYTE)(200 + c)));
        if (c % 7 == 0)
            col.SetControl(52516).SetHorizontalAlignment(DT_CENTER);
        else if (c % 5 == 0)
            col.SetHorizontalAlignment(DT_RIGHT).SetTextColor(RGB(0, 0, 160));
        pData->PutCellStyle(0, c, &col, gxOverride, -1);
    }
    char sz[32];
    for (ROWCOL r = 1; r <= nRows; ++r) {
        if (r % 10 == 0) {
            CGXStyle row;
            row.SetFont(CGXFont().SetBold(TRUE)).SetInterior(RGB(230, 230, 230));
            pData->PutCellStyle(r, 0, &row, gxOverride, -1);
        }
        for (ROWCOL c = 1; c <= nCols; c += 3) {
            snprintf(sz, sizeof sz, c % 7 == 0 ? "%u" : "Item %u", (unsigned)((r * c) % 2));
            CGXStyle cell;
            cell.SetValue(c % 7 == 0 ? ((r + c) % 2 ? "1" : "0") : sz);
            pData->PutCellStyle(r, c, &cell, gxOverride, 0);
        }
    }
    pGrid->SetTopRow(nRows / 2, 0);
    pGrid->SetLeftCol(1, 0);
    GXTestPump();

    // The floor's fonts, check-box pictures and cells, made before anything is timed.
    const std::vector<FloorCell> floorCells = CollectFloorCells(*pGrid);
    LOGFONT lf = pGrid->GetStandardStyle().GetFont().GetLogFontRef();
    CFont normal, bold;
    normal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
    CClientDC floorDC(pGrid);
    CDC boxes;
    boxes.CreateCompatibleDC(&floorDC);
    CBitmap boxBitmap;
    boxBitmap.CreateCompatibleBitmap(&floorDC, 26, 13);
    CBitmap* pOldBoxes = boxes.SelectObject(&boxBitmap);
    boxes.PatBlt(0, 0, 26, 13, WHITENESS);
    boxes.PatBlt(16, 3, 7, 7, BLACKNESS);
    const COLORREF crLine = RGB(192, 192, 192);

    // The grid's paint and its floor in turn, so that both see the same load.
    std::vector<double> paints, floors;
    for (int i = 0; i < nRuns + 5; ++i) {
        pGrid->Invalidate(FALSE);
        double t0 = BenchNowMs();
        pGrid->UpdateWindow();
        double t1 = BenchNowMs();
        if (i >= 5) // the first paints fill the caches
            paints.push_back(t1 - t0);
        GXTestPump();
        t0 = BenchNowMs();
        DrawFloor(floorDC.GetSafeHdc(), floorCells, (HFONT)normal.GetSafeHandle(),
                  (HFONT)bold.GetSafeHandle(), boxes.GetSafeHdc(), crLine);
        ::GdiFlush();
        t1 = BenchNowMs();
        if (i >= 5)
            floors.push_back(t1 - t0);
    }
    boxes.SelectObject(pOldBoxes);

    std::vector<double> blits;
    {
        CClientDC dc(pGrid);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, cx, cy);
        CBitmap* pOld = mem.SelectObject(&bitmap);
        mem.PatBlt(0, 0, cx, cy, WHITENESS);
        for (int i = 0; i < nRuns + 5; ++i) {
            const double t0 = BenchNowMs();
            dc.BitBlt(0, 0, cx, cy, &mem, 0, 0, SRCCOPY);
            ::GdiFlush();
            const double t1 = BenchNowMs();
            if (i >= 5)
                blits.push_back(t1 - t0);
        }
        mem.SelectObject(pOld);
    }

    printf("grid %u rows x %u columns, window %d x %d, top row %u\n", (unsigned)nRows,
           (unsigned)nCols, cx, cy, (unsigned)pGrid->GetTopRow());
    Report("paint of the full window", paints);
    Report("floor: plain GDI, same cells", floors);
    printf("%-28s %8.2f (%zu cells)\n", "paint / floor (medians)", Median(paints) / Median(floors),
           floorCells.size());
    Report("bare BitBlt of that size", blits);
    pGrid->DestroyWindow();
    delete pGrid;
    frame.DestroyWindow();
    return 0;
}
