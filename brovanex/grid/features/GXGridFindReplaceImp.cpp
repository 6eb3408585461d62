// The searches and replacements of the find-and-replace feature.
#include "fw/commdlg.h"
#include "features/GXGridFindReplaceImp.h"
#include "controls/GXControl.h"
#include "core/GXGridParam.h"
#include "core/GXLongOperation.h"
#include "features/GXExchangeHelpers.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXLongOperationImp.h"

#include <algorithm>

namespace {
// The current cell's control, bound to the current cell.
CGXControl* CurrentControl(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol)
{
    // Init runs only when the control is not already bound to this cell.
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    if (pControl != nullptr && !pControl->IsInitRowCol(nRow, nCol))
        pControl->Init(nRow, nCol);
    return pControl;
}

BOOL HasCells(CGXGridCore* pGrid) { return pGrid->GetRowCount() > 0 && pGrid->GetColCount() > 0; }

// The display text of a cell: through the style the search composed, else composed here.
CString DisplayText(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle)
{
    if (pStyle != nullptr)
        return GXCellDisplayText(pGrid, nRow, nCol, *pStyle);
    // Composes into a style object borrowed from the grid and hands it back before returning.
    CGXStyle* pComposed = pGrid->TakeStyleObject();
    pGrid->ComposeCellStyle(nRow, nCol, pComposed);
    CString strText = GXCellDisplayText(pGrid, nRow, nCol, *pComposed);
    pGrid->ReturnStyleObject(pComposed);
    return strText;
}

// Reports the share of the rows done while a long operation runs; TRUE when the user
// cancelled. (PumpMessages reads the clock itself: a check before it would use up its turn,
// and Esc would never be asked about.)
BOOL ReportProgress(CGXLongOperation& longOp, ROWCOL nDone, ROWCOL nTotal)
{
    // Example: 50 of 200 rows gives 25 percent. The 64-bit product keeps nDone * 100 from
    // overflowing, and the max with 1 avoids dividing by zero when nTotal is 0.
    GXLongOperationSetPercent((int)((ULONGLONG)nDone * 100 / std::max<ROWCOL>(nTotal, 1)));
    BOOL bCanceled = FALSE;
    longOp.PumpMessages(bCanceled);
    return bCanceled;
}
} // namespace

// One state object shared by every grid, created on first use.
GXFindReplaceDialogState& GXGetFindReplaceDialogState()
{
    static GXFindReplaceDialogState s_state;
    return s_state;
}

// Stores the options in the shared info, where FindText and OnEditRepeat take them from. A null
// pszFind becomes empty, and FindText then reports the text as not found.
BOOL CGXGridFindReplaceImp::Find(CGXGridCore* pGrid, LPCTSTR pszFind, BOOL bDown, BOOL bCase)
{
    if (!HasCells(pGrid))
        return FALSE;
    GXFindReplaceInfo& info = GXGetFindReplaceInfo();
    info.strFind = pszFind != nullptr ? pszFind : "";
    info.bCase = bCase;
    info.bNext = bDown;
    info.PrepareFindText();
    GXGetFindReplaceDialogState().bSearched = TRUE;
    return FindText(pGrid, TRUE);
}

BOOL CGXGridFindReplaceImp::FindText(CGXGridCore* pGrid, BOOL bNext)
{
    GXFindReplaceInfo& info = GXGetFindReplaceInfo();
    ROWCOL nRow, nCol;
    // An empty search text, an empty grid or no current cell is reported through OnTextNotFound.
    if (info.strFind.IsEmpty() || !HasCells(pGrid) || !pGrid->GetCurrentCell(nRow, nCol)) {
        pGrid->OnTextNotFound(info.strFind);
        return FALSE;
    }
    info.PrepareFindText();
    CGXLongOperation longOp;
    // The current cell's own text first (from the caret on), then the cells that follow.
    if (CGXControl* pControl = CurrentControl(pGrid, nRow, nCol))
        if (pControl->FindText(info, nRow, nCol, FALSE, bNext))
            return TRUE;
    if (FindInCells(pGrid, info, nRow, nCol, bNext))
        return TRUE;
    pGrid->OnTextNotFound(info.strFind);
    return FALSE;
}

// Searches only column nCol, row by row from the row after (or before) nRow; on a match, nRow is
// set to that row.
BOOL CGXGridFindReplaceImp::FindInCells(CGXGridCore* pGrid, GXFindReplaceInfo& info, ROWCOL& nRow,
                                        ROWCOL nCol, BOOL bSelect)
{
    const ROWCOL nRows = pGrid->GetRowCount();
    if (info.strFind.IsEmpty() || nCol > pGrid->GetColCount())
        return FALSE;
    // Searching up from row 1 has no row left; this also keeps nRow - 1 from wrapping below 0.
    if (!info.bNext && nRow <= 1)
        return FALSE;
    // Forward from row 5 of 100, the search starts at 6 with 95 rows to go; backward from row 5,
    // it starts at 4 with 4 rows. The min brings a current row past the end back to the last row.
    ROWCOL nSearch = info.bNext ? nRow + 1 : std::min(nRow - 1, nRows);
    const ROWCOL nTotal = info.bNext ? (nSearch <= nRows ? nRows - nSearch + 1 : 0) : nSearch;
    CGXLongOperation longOp;
    longOp.ShowStatusText(GXLibraryText(GX_IDS_SEARCHING));
    CGXStyle* pStyle = pGrid->TakeStyleObject();
    BOOL bFound = FALSE;
    // Going up, the loop ends after row 1, when the unsigned nSearch reaches 0; going down, it
    // ends past the last row.
    for (ROWCOL nDone = 0; nSearch >= 1 && nSearch <= nRows; ++nDone) {
        if (ReportProgress(longOp, nDone, nTotal))
            break;
        pGrid->ComposeCellStyle(nSearch, nCol, pStyle);
        // Only enabled cells are searched, each through its control.
        if (pStyle->GetEnabled()) {
            // The composed style is handed on so the cell's text is not composed a second time. It
            // is reset before the style object goes back to the grid.
            info.pStyle = pStyle;
            CGXControl* pControl = pGrid->LookupControl(pStyle->GetControl());
            bFound = pControl != nullptr ? pControl->FindText(info, nSearch, nCol, FALSE, bSelect)
                                         : FindInCell(nullptr, info, nSearch, nCol, FALSE, bSelect);
            info.pStyle = nullptr;
            if (bFound) {
                nRow = nSearch;
                break;
            }
        }
        nSearch = info.bNext ? nSearch + 1 : nSearch - 1;
        // OnFindNextRow also hears the row one past either end when the search runs out.
        pGrid->OnFindNextRow(nSearch);
    }
    pGrid->ReturnStyleObject(pStyle);
    return bFound;
}

// Matches against the cell's display text; a matching cell is made current and scrolled into view
// when bSelect is set.
BOOL CGXGridFindReplaceImp::FindInCell(CGXControl* pControl, GXFindReplaceInfo& info, ROWCOL nRow,
                                       ROWCOL nCol, BOOL bContinue, BOOL bSelect)
{
    if (pControl == nullptr || info.strFind.IsEmpty())
        return FALSE;
    CGXGridCore* pGrid = pControl->Grid();
    // Without bContinue, the current cell itself never matches, so a search moving on from it does
    // not stop there again.
    if (!bContinue && pGrid->IsCurrentCell(nRow, nCol))
        return FALSE;
    if (info.FindIn(DisplayText(pGrid, nRow, nCol, info.pStyle)) < 0)
        return FALSE;
    if (bSelect)
        pGrid->MakeCellCurrent(nRow, nCol, GX_SCROLLINVIEW | GX_UPDATENOW);
    return TRUE;
}

// Replaces in the cell's display text and writes the result back with SetCellText; when ReplaceIn
// reports nothing to replace, the cell is left untouched.
BOOL CGXGridFindReplaceImp::ReplaceAllInCell(CGXControl* pControl, GXFindReplaceInfo& info,
                                             ROWCOL nRow, ROWCOL nCol)
{
    if (pControl == nullptr || info.strFind.IsEmpty())
        return FALSE;
    CGXGridCore* pGrid = pControl->Grid();
    CString strText = DisplayText(pGrid, nRow, nCol, info.pStyle);
    if (!info.ReplaceIn(strText))
        return FALSE;
    return pGrid->SetCellText(nRow, nCol, strText, GX_UPDATENOW, info.pStyle);
}

// Same set-up as Find, plus the replacement text, then ReplaceSel.
BOOL CGXGridFindReplaceImp::Replace(CGXGridCore* pGrid, LPCTSTR pszFind, BOOL bDown, BOOL bCase,
                                    LPCTSTR pszReplace)
{
    GXFindReplaceInfo& info = GXGetFindReplaceInfo();
    info.strFind = pszFind != nullptr ? pszFind : "";
    info.strReplace = pszReplace != nullptr ? pszReplace : "";
    info.bCase = bCase;
    info.bNext = bDown;
    info.PrepareFindText();
    GXGetFindReplaceDialogState().bSearched = TRUE;
    return ReplaceSel(pGrid, info);
}

void CGXGridFindReplaceImp::OnReplaceSel(CGXGridCore* pGrid, GXFindReplaceInfo& info)
{
    ReplaceSel(pGrid, info);
}

BOOL CGXGridFindReplaceImp::ReplaceSel(CGXGridCore* pGrid, GXFindReplaceInfo& info)
{
    ROWCOL nRow, nCol;
    if (!HasCells(pGrid) || !pGrid->GetCurrentCell(nRow, nCol))
        return FALSE;
    if (info.strFind.IsEmpty()) {
        pGrid->OnTextNotFound(info.strFind);
        return FALSE;
    }
    info.PrepareFindText();
    CGXLongOperation longOp;
    // The occurrence the last search left selected is replaced; then the next one is looked
    // for in the rest of the cell and in the cells that follow.
    CGXControl* pControl = CurrentControl(pGrid, nRow, nCol);
    CString strSel;
    BOOL bReplaced = FALSE;
    // Only a writable grid and control whose selected text matches the search text, under the
    // current options, get the replacement; otherwise the search simply moves on.
    if (pControl != nullptr && !pGrid->IsGridReadOnly() && !pControl->IsReadOnly() &&
        pControl->GetSelectedEditText(strSel) && info.IsMatch(strSel)) {
        pControl->ReplaceSel(info.strReplace);
        bReplaced = TRUE;
        // With bContinue TRUE, the search goes on in the same cell after the replaced text.
        if (pControl->FindText(info, nRow, nCol, TRUE, TRUE))
            return TRUE;
    }
    if (FindInCells(pGrid, info, nRow, nCol, TRUE))
        return TRUE;
    pGrid->OnTextNotFound(info.strFind);
    // TRUE when a replacement was made, even though no further occurrence was found.
    return bReplaced;
}

// Replaces in the current column from the current row down, with no undo block around the run.
BOOL CGXGridFindReplaceImp::ReplaceAll(CGXGridCore* pGrid, LPCTSTR pszFind, LPCTSTR pszReplace,
                                       BOOL bCase)
{
    GXFindReplaceInfo& info = GXGetFindReplaceInfo();
    info.strFind = pszFind != nullptr ? pszFind : "";
    info.strReplace = pszReplace != nullptr ? pszReplace : "";
    info.bCase = bCase;
    info.bTransaction = FALSE; // a program's call records the single changes
    info.PrepareFindText();
    return ReplaceAllCells(pGrid, info);
}

void CGXGridFindReplaceImp::OnReplaceAll(CGXGridCore* pGrid, GXFindReplaceInfo& info)
{
    ReplaceAllCells(pGrid, info);
}

// Reads and clears bTransaction, so the flag set by the dialog applies to this one run only.
BOOL CGXGridFindReplaceImp::ReplaceAllCells(CGXGridCore* pGrid, GXFindReplaceInfo& info)
{
    ROWCOL nRow, nCol;
    if (!HasCells(pGrid) || !pGrid->GetCurrentCell(nRow, nCol))
        return FALSE;
    const BOOL bTransaction = info.bTransaction;
    info.bTransaction = FALSE;
    if (info.strFind.IsEmpty()) {
        pGrid->OnTextNotFound(info.strFind);
        return FALSE;
    }
    // Replace all always runs forward, whatever the last search's direction was.
    info.bNext = TRUE;
    info.PrepareFindText();

    CGXLongOperation longOp;
    longOp.ShowStatusText(GXLibraryText(GX_IDS_REPLACING));
    GXLongOperationAllowRollback(TRUE);
    if (bTransaction)
        pGrid->BeginUndoBlock(GXLibraryText(GX_IDS_REPLACE_ALL));

    // Every row from the current one down is visited once, so the loop ends whatever the
    // replacement holds.
    const ROWCOL nRows = pGrid->GetRowCount();
    CGXStyle* pStyle = pGrid->TakeStyleObject();
    BOOL bAny = FALSE, bCanceled = FALSE;
    for (ROWCOL r = nRow; r <= nRows; ++r) {
        // With the current row 3 of 10, the rows done run from 0 to 7 of 8.
        if (ReportProgress(longOp, r - nRow, nRows - nRow + 1)) {
            bCanceled = TRUE;
            break;
        }
        pGrid->ComposeCellStyle(r, nCol, pStyle);
        info.pStyle = pStyle;
        CGXControl* pControl = pGrid->LookupControl(pStyle->GetControl());
        // Each row's control does the replacing; rows without a registered control are skipped.
        if (pControl != nullptr && pControl->ReplaceAll(info, r, nCol))
            bAny = TRUE;
        info.pStyle = nullptr;
        pGrid->OnFindNextRow(r + 1);
    }
    pGrid->ReturnStyleObject(pStyle);
    GXLongOperationSetPercent(-1);

    // Cancelled without an undo block: the grid is redrawn and a user exception ends the call,
    // leaving the changes already made in place.
    if (bCanceled && !bTransaction) {
        pGrid->RedrawAll();
        AfxThrowUserException();
    }
    // A cancel with a rollback request undoes the block; a cancel without one falls through and
    // commits what was replaced so far.
    if (bCanceled && GXLongOperationRollbackRequested()) {
        pGrid->RollbackUndoBlock();
    } else {
        if (!bAny)
            pGrid->OnTextNotFound(info.strFind);
        if (bTransaction)
            pGrid->CommitUndoBlock();
    }
    pGrid->RedrawAll();
    return bAny;
}

// Repeats the last search forward, but only after one has been made; returns TRUE even when
// FindText finds nothing.
BOOL CGXGridFindReplaceImp::OnEditRepeat(CGXGridCore* pGrid)
{
    const GXFindReplaceInfo& info = GXGetFindReplaceInfo();
    if (!GXGetFindReplaceDialogState().bSearched || info.strFind.IsEmpty())
        return FALSE;
    FindText(pGrid, TRUE);
    return TRUE;
}

void GXImplementFindReplace(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotFindReplace, CGXGridFindReplaceImp>(pGrid);
}
