// Removing one row in the middle of a full-screen window over a 100,000-row, 50-column grid
// (values in every third column), with the optimized redraw on and the window brought up to
// date at once: prints the median and 99th percentile time of one removal, the repaint it
// leaves included, beside one paint of the whole window taken in turn in the same loop, so
// that both see the same machine load. The row is put back between runs, untimed. Run under
// the test session's display (tools/test-session start build/win; . build/test-session.env).
#include "controls/GXControlFactory.h"
#include "core/GXData.h"
#include "core/GXGridWnd.h"
#include "core/GXStartup.h"
#include "features/GXFeatureSwitches.h"
#include "fw/app.h"
#include "GridBenchClock.h"
#include "GridPump.h"
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double MedianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void ReportTimes(const char* pszWhat, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const double dP99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    printf("%-34s median %8.3f ms   p99 %8.3f ms   (%zu runs)\n", pszWhat, MedianOf(times), dP99,
           times.size());
}
} // namespace

int main()
{
    const ROWCOL nRows = 100000, nCols = 50;
    const int cx = 1920, cy = 1080, nRuns = 200;
    GXStartGridLibrary(0x600, new CGXControlFactory, 0, 0);

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "remove bench", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy,
                   nullptr, nullptr);
    CGXGridWnd* pGrid = new CGXGridWnd;
    pGrid->Create(WS_VISIBLE | WS_CHILD, CRect(0, 0, cx, cy), &frame, 100);
    pGrid->Initialize();
    GXImplementOptimizedUpdate(pGrid);
    pGrid->SetRowCount(nRows, 0);
    pGrid->SetColCount(nCols, 0);
    CGXData* pData = pGrid->GetData();
    char sz[32];
    for (ROWCOL r = 1; r <= nRows; ++r)
        for (ROWCOL c = 1; c <= nCols; c += 3) {
            snprintf(sz, sizeof sz, "Item %u", (unsigned)(r * c));
            CGXStyle cell;
            cell.SetValue(sz);
            pData->PutCellStyle(r, c, &cell, gxOverride, 0);
        }
    const ROWCOL nTop = nRows / 2;
    pGrid->SetTopRow(nTop, 0);
    pGrid->SetLeftCol(1, 0);
    GXTestPump();
    pGrid->Invalidate(FALSE);
    pGrid->UpdateWindow();

    const ROWCOL nRow = nTop + 10;
    const int nHeight = pGrid->GetRowHeight(nRow);
    std::vector<double> removals, paints;
    for (int i = 0; i < nRuns + 5; ++i) {
        double t0 = BenchNowMs();
        pGrid->RemoveRows(nRow, nRow, GX_SMART | GX_UPDATENOW);
        pGrid->UpdateWindow();
        double t1 = BenchNowMs();
        if (i >= 5) // the first runs fill the caches
            removals.push_back(t1 - t0);
        pGrid->InsertRows(nRow, 1, &nHeight, nullptr, nullptr, 0, 0);
        pGrid->SetTopRow(nTop, 0);
        GXTestPump();
        pGrid->Invalidate(FALSE);
        t0 = BenchNowMs();
        pGrid->UpdateWindow();
        t1 = BenchNowMs();
        if (i >= 5)
            paints.push_back(t1 - t0);
        GXTestPump();
    }

    printf("grid %u rows x %u columns, window %d x %d, row %u removed\n", (unsigned)nRows,
           (unsigned)nCols, cx, cy, (unsigned)nRow);
    ReportTimes("removal of one row, repaint incl.", removals);
    ReportTimes("paint of the full window", paints);
    printf("%-34s %8.2f\n", "removal / paint (medians)", MedianOf(removals) / MedianOf(paints));
    pGrid->DestroyWindow();
    delete pGrid;
    frame.DestroyWindow();
    return 0;
}
