// Sorting 100,000 rows by a numeric and by a text column, and pasting 10,000 cells of text
// through the clipboard: prints the median and worst time of each. Run under the test
// session's display (tools/test-session start build/win; . build/test-session.env).
#include "controls/GXControlFactory.h"
#include "core/GXData.h"
#include "core/GXGridParam.h"
#include "core/GXGridWnd.h"
#include "core/GXLibraryState.h"
#include "core/GXStartup.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXSortInfo.h"
#include "fw/app.h"
#include "GridBenchClock.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Sorts its own copy of the times, so the median is the element at size/2 (index 2 of 5 runs, the
// upper middle for an even count) and the worst is the last element.
void Report(const char* pszWhat, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    printf("%-44s median %9.2f ms   worst %9.2f ms   (%zu runs)\n", pszWhat,
           times[times.size() / 2], times.back(), times.size());
}

// A pseudo-random sequence that is the same on every run.
unsigned NextRandom(unsigned& seed)
{
    // Linear congruential step on the caller's seed; starting from 42 gives the same cell values
    // on every run of the bench.
    seed = seed * 1103515245u + 12345u;
    // Drops the low 8 bits and keeps 24, so results run from 0 to 16777215; the callers then
    // reduce them with %.
    return (seed >> 8) & 0xFFFFFF;
}

// Returns FALSE when the clipboard cannot be opened; otherwise it replaces the clipboard contents
// with one CF_TEXT block.
BOOL PutClipboardText(const std::string& text)
{
    if (!::OpenClipboard(nullptr))
        return FALSE;
    ::EmptyClipboard();
    // The size includes the terminating zero, which the memcpy below copies too.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(::GlobalLock(h), text.c_str(), text.size() + 1);
    ::GlobalUnlock(h);
    // Once SetClipboardData succeeds, the system owns the handle, so it is not freed here.
    const BOOL bOk = ::SetClipboardData(CF_TEXT, h) != nullptr;
    ::CloseClipboard();
    return bOk;
}
} // namespace

int main()
{
    const ROWCOL nRows = 100000, nCols = 4;
    const int nRuns = 5;
    GXStartGridLibrary(0x600, new CGXControlFactory, 0, 0);
    CGXGridLibraryState& state = GXGetLibraryState();
    // Gives the library a registered clipboard format when none is set yet; a value set earlier is
    // left as it is.
    if (state.m_nClipboardFormat == 0)
        state.m_nClipboardFormat = ::RegisterClipboardFormatA("Grid Styles bench");

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "sort bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                   nullptr, nullptr);
    CGXGridWnd* pGrid = new CGXGridWnd;
    pGrid->Create(WS_VISIBLE | WS_CHILD, CRect(0, 0, 800, 600), &frame, 100);
    pGrid->Initialize();
    // Sorting, undo and cut-and-paste are switched on; the sort loop depends on Undo to bring the
    // rows back.
    GXImplementSort(pGrid);
    GXImplementUndoRedo(pGrid);
    GXImplementCutPaste(pGrid);
    pGrid->SetRowCount(nRows, 0);
    pGrid->SetColCount(nCols, 0);

    // Column 1: numbers, some with thousands separators; column 2: words; 3 and 4: more text.
    CGXData* pData = pGrid->GetData();
    unsigned seed = 42;
    char sz[64];
    static const char* const apszWords[] = {"anchor", "Bulletin", "caption",  "Desk",   "edit",
                                            "Feed",   "gallery",  "Headline", "insert", "Jingle"};
    for (ROWCOL r = 1; r <= nRows; ++r) {
        const unsigned n = NextRandom(seed) % 2000000;
        // Every third number gets a thousands separator, e.g. n = 1234566 becomes "1234,566"; the
        // check after the sort still expects a numeric column.
        if (n % 3 == 0)
            snprintf(sz, sizeof sz, "%u,%03u", n / 1000, n % 1000);
        else
            snprintf(sz, sizeof sz, "%u", n);
        CGXStyle cell;
        cell.SetValue(sz);
        pData->PutCellStyle(r, 1, &cell, gxOverride, 0);
        // Three random draws per row: two words and a number below 1000, e.g. "caption Feed 417".
        snprintf(sz, sizeof sz, "%s %s %u", apszWords[NextRandom(seed) % 10],
                 apszWords[NextRandom(seed) % 10], NextRandom(seed) % 1000);
        cell.SetValue(sz);
        pData->PutCellStyle(r, 2, &cell, gxOverride, 0);
        snprintf(sz, sizeof sz, "row %u", (unsigned)r);
        cell.SetValue(sz);
        pData->PutCellStyle(r, 3, &cell, gxOverride, 0);
        // Columns 3 and 4 get the same "row r" text.
        pData->PutCellStyle(r, 4, &cell, gxOverride, 0);
    }

    // A table range covers every row and column, so each sort reorders whole rows.
    const CGXRange table = CGXRange().SetTable();
    std::vector<double> numeric, text, undos;
    for (int i = 0; i < nRuns; ++i) {
        for (int nCol = 1; nCol <= 2; ++nCol) {
            CGXSortInfoArray keys;
            keys.SetSize(1);
            keys[0].nRC = (DWORD)nCol;
            keys[0].sortType = gxSortAutodetect;
            // Even runs sort ascending and odd runs descending; every sort is undone, so each run
            // starts from the generated order.
            keys[0].sortOrder = i % 2 == 0 ? gxSortAscending : gxSortDescending;
            double t0 = BenchNowMs();
            // Only the sort is timed; undo is timed separately below.
            pGrid->SortRows(table, keys, GX_INVALIDATE);
            (nCol == 1 ? numeric : text).push_back(BenchNowMs() - t0);
            // The autodetected type is read back from the key after the sort: column 1 must come
            // out numeric and column 2 alphanumeric. Each distinct nonzero exit code names the
            // step that failed.
            if (keys[0].sortType != (nCol == 1 ? gxSortNumeric : gxSortAlphanumeric))
                return 1;
            t0 = BenchNowMs();
            // Undo restores the original order, so the text-column sort sees the same data as the
            // numeric one.
            if (!pGrid->Undo())
                return 2;
            undos.push_back(BenchNowMs() - t0);
        }
        // Drops the redo entries left by the two undos, so the lists do not grow across runs.
        pGrid->GetParam()->ClearRedoCommands();
    }
    printf("sorting %u rows x %u columns\n", (unsigned)nRows, (unsigned)nCols);
    Report("by a numeric column (autodetected)", numeric);
    Report("by a text column (autodetected)", text);
    Report("undo of a sort", undos);

    // 1,000 rows x 10 columns of text pasted at the top left of an empty grid.
    const ROWCOL nPasteRows = 1000, nPasteCols = 10;
    std::string block;
    for (ROWCOL r = 1; r <= nPasteRows; ++r)
        for (ROWCOL c = 1; c <= nPasteCols; ++c) {
            snprintf(sz, sizeof sz, "r%uc%u", (unsigned)r, (unsigned)c);
            block += sz;
            // A tab separates cells and CRLF ends each row, giving 1,000 lines of 10 fields.
            block += c < nPasteCols ? "\t" : "\r\n";
        }
    CGXGridWnd* pTarget = new CGXGridWnd;
    pTarget->Create(WS_VISIBLE | WS_CHILD, CRect(0, 0, 800, 600), &frame, 101);
    pTarget->Initialize();
    GXImplementUndoRedo(pTarget);
    GXImplementCutPaste(pTarget);
    // Limits the target grid's clipboard handling to plain text, the only format PutClipboardText
    // writes.
    pTarget->m_nClipboardFlags = GX_CLIP_TEXT;
    pTarget->SetRowCount(nPasteRows, 0);
    pTarget->SetColCount(nPasteCols, 0);
    std::vector<double> pastes;
    for (int i = 0; i < nRuns; ++i) {
        if (!PutClipboardText(block))
            return 3;
        // The paste is anchored at the current cell, so the block fills rows 1 to 1000 and columns
        // 1 to 10.
        pTarget->SetCurrentCell(1, 1);
        const double t0 = BenchNowMs();
        if (!pTarget->Paste())
            return 4;
        pastes.push_back(BenchNowMs() - t0);
        // The bottom-right cell holding "r1000c10" shows that the whole block landed.
        if (pTarget->GetValueRowCol(nPasteRows, nPasteCols) != "r1000c10")
            return 5;
        // Undo empties the target again, so every paste writes into the same empty cells.
        if (!pTarget->Undo())
            return 6;
        pTarget->GetParam()->ClearRedoCommands();
    }
    printf("pasting %u cells (%u rows x %u columns of text)\n", (unsigned)(nPasteRows * nPasteCols),
           (unsigned)nPasteRows, (unsigned)nPasteCols);
    Report("paste (recording its undo)", pastes);

    pTarget->DestroyWindow();
    delete pTarget;
    pGrid->DestroyWindow();
    delete pGrid;
    frame.DestroyWindow();
    return 0;
}
