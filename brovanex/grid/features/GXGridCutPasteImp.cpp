/*
 * Carries the grid's copy, cut and paste commands between the current cell's control, the selected
 * ranges and the Windows clipboard. Each command first offers itself to the current cell's
 * control. Otherwise it works on the selection, turned into cell ranges whose text and style
 * archives go onto the clipboard through the grid's overridable hooks, so replacing a hook changes
 * every path that uses it. The parameter object holds the state shared across calls: the last
 * copied ranges in m_rangeList1 and the m_bCutPending flag. Together these let a later paste copy
 * or move cells inside the grid instead of reading the clipboard. The clipboard is opened only
 * through CClipboardScope, which closes it again when the scope ends.
 */
#include "features/GXGridCutPasteImp.h"
#include "controls/GXControl.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXLongOperation.h"
#include "core/GXUpdateLock.h"
#include "features/GXExchangeHelpers.h"
#include "features/GXFeatureSwitches.h"

#include <new>

namespace {
HWND GridHwnd(CGXGridCore* pGrid)
{
    // Null when the grid has no window; OpenClipboard then ties the clipboard to the calling task
    // rather than to a window.
    CWnd* pWnd = pGrid->GetGridWnd();
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

// The clipboard open for the grid for a scope (opened only when nobody has it open).
class CClipboardScope
{
public:
    // Refuses to open over a window that already holds the clipboard, and a scope that did not
    // open it never closes it, so the other holder keeps it.
    explicit CClipboardScope(CGXGridCore* pGrid)
        : m_bOpen(::GetOpenClipboardWindow() == nullptr && ::OpenClipboard(GridHwnd(pGrid)))
    { }
    ~CClipboardScope()
    {
        if (m_bOpen)
            ::CloseClipboard();
    }
    // Copies are deleted so that each successful open is closed exactly once.
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    BOOL IsOpen() const { return m_bOpen; }

private:
    BOOL m_bOpen;
};

// Takes the clipboard, empties it and releases it at once; Copy and Cut use this to fail early
// when the clipboard cannot be taken.
BOOL EmptyTheClipboard(CGXGridCore* pGrid)
{
    CClipboardScope clip(pGrid);
    return clip.IsOpen() && ::EmptyClipboard();
}

// Detach hands over the file's memory block. On success the clipboard owns it, and on failure it
// is freed here because nothing else holds it any more.
BOOL HandToClipboard(UINT nFormat, CSharedFile& file)
{
    HGLOBAL hMem = file.Detach();
    if (hMem == nullptr)
        return FALSE;
    if (::SetClipboardData(nFormat, hMem) == nullptr) {
        ::GlobalFree(hMem);
        return FALSE;
    }
    return TRUE;
}

BOOL HasSelection(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    return pParam != nullptr && !pParam->m_selRects.IsEmpty();
}

// Whether the control of the current cell should take the command: it is being edited,
// or nothing is selected.
CGXControl* ControlFirst(CGXGridCore* pGrid)
{
    // Returns the control only when there is a current cell and either that cell is active or no
    // range is selected; with a selection and an inactive cell, the grid handles the command
    // itself.
    ROWCOL nRow, nCol;
    if (!pGrid->GetCurrentCell(nRow, nCol))
        return nullptr;
    if (!pGrid->IsActiveCurrentCell() && HasSelection(pGrid))
        return nullptr;
    return pGrid->GetCurrentCellControl();
}

// Direct paste needs m_bDirectPaste plus one of two cases: a pending cut while moving is allowed,
// or no pending cut while copying is allowed. CanPaste uses this to report a paste as possible
// without looking at the clipboard.
BOOL DirectPastePending(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || !pParam->m_bDirectPaste)
        return FALSE;
    return (pParam->m_bDirectMove && pParam->m_bCutPending) ||
        (pParam->m_bDirectCopy && !pParam->m_bCutPending);
}

// Whether the clipboard's direct-copy block names this grid's parameter object.
BOOL ClipboardFromThisGrid(CGXGridCore* pGrid)
{
    // The direct-copy block holds only the address of the copying grid's parameter object, as
    // written by CopyRangesToClipboard; a block shorter than a pointer is not read.
    CClipboardScope clip(pGrid);
    HANDLE h = ::GetClipboardData(CGXGridCutPasteImp::DirectCopyFormat());
    if (h == nullptr || ::GlobalSize(h) < sizeof(void*))
        return FALSE;
    BOOL bSame = FALSE;
    if (void* p = ::GlobalLock(h)) {
        void* pParam = nullptr;
        memcpy(&pParam, p, sizeof(pParam));
        bSame = pParam == pGrid->GetParam();
        ::GlobalUnlock(h);
    }
    return bSame;
}
} // namespace

UINT CGXGridCutPasteImp::DirectCopyFormat()
{
    // The format is registered once and cached. RegisterClipboardFormat returns the same number
    // for the same name in every process, and a failed registration leaves 0, so the next call
    // tries again.
    static UINT nFormat = 0;
    if (nFormat == 0)
        nFormat = ::RegisterClipboardFormatA("GX_DIRECTCOPY");
    return nFormat;
}

BOOL CGXGridCutPasteImp::CanCopy(CGXGridCore* pGrid)
{
    // Copying has to open the clipboard, so it is refused while any window has it open.
    if (::GetOpenClipboardWindow() != nullptr)
        return FALSE;
    if (HasSelection(pGrid))
        return TRUE;
    // Without a selection, any current-cell control makes copying possible; Copy still falls back
    // to the grid when that control is inactive or its own copy fails.
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    return pControl != nullptr;
}

BOOL CGXGridCutPasteImp::Copy(CGXGridCore* pGrid)
{
    // The clipboard is emptied before the control is tried, so a failed copy leaves it empty
    // rather than holding older data.
    if (!EmptyTheClipboard(pGrid))
        return FALSE;
    if (CGXControl* pControl = ControlFirst(pGrid))
        if (pControl->IsActive() && pControl->Copy())
            return TRUE;
    CGXRangeList list, cells;
    {
        CGXLongOperation longOp;
        if (!pGrid->CopyRangeList(list, TRUE))
            return FALSE;
        GXClipRangesToCells(pGrid, list, cells, (pGrid->m_nClipboardFlags & GX_CLIP_COLHEADERS),
                            (pGrid->m_nClipboardFlags & GX_CLIP_ROWHEADERS));
        if (CGXGridParam* pParam = pGrid->GetParam())
            pParam->m_rangeList1 = cells; // the clipboard's ranges
    }
    const BOOL bOk = pGrid->CopyRangesToClipboard(cells);
    if (CGXGridParam* pParam = pGrid->GetParam())
        if (pParam->m_bCutPending) {
            pParam->m_bCutPending = FALSE;
            pGrid->RedrawAll();
        }
    return bOk;
}

BOOL CGXGridCutPasteImp::CopyRangesToClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges)
{
    CGXLongOperation longOp;
    longOp.ShowStatusText(GXLibraryText(GX_IDS_COPYING));
    CClipboardScope clip(pGrid);
    // Emptying is required before new formats can be set, and it makes the opening window the
    // clipboard's owner.
    if (!clip.IsOpen() || !::EmptyClipboard())
        return FALSE;
    // TRUE when at least one of the text and style formats went onto the clipboard; the
    // direct-copy block below does not count.
    BOOL bOk = FALSE;
    if (pGrid->m_nClipboardFlags & GX_CLIP_TEXT)
        bOk |= pGrid->PutTextOnClipboard(ranges);
    if (pGrid->m_nClipboardFlags & GX_CLIP_STYLES)
        bOk |= pGrid->PutStylesOnClipboard(ranges);
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam != nullptr && (pParam->m_bDirectCopy || pParam->m_bDirectMove)) {
        // The block holds the parameter object's address, which ClipboardFromThisGrid compares to
        // recognise a paste from this grid; if the clipboard refuses the block, it is freed here.
        if (HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(void*))) {
            if (void* p = ::GlobalLock(h)) {
                memcpy(p, &pParam, sizeof(pParam));
                ::GlobalUnlock(h);
            }
            if (::SetClipboardData(DirectCopyFormat(), h) == nullptr)
                ::GlobalFree(h);
        }
    }
    return bOk;
}

BOOL CGXGridCutPasteImp::PutTextOnClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges)
{
    // Zero-filled shareable memory that grows in 4096-byte steps and is handed to the clipboard
    // whole.
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 4096);
    // ExportText returns FALSE when every exported cell was empty, so no text format is offered
    // then.
    if (!pGrid->ExportText(&file, ranges, FALSE))
        return FALSE;
    file.Write("", 1); // the text's closing zero
    return HandToClipboard(CF_TEXT, file);
}

BOOL CGXGridCutPasteImp::PutStylesOnClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges)
{
    // Without the style archive a style would travel empty and wipe what it is pasted over.
    const UINT nFormat = pGrid->m_pLibState->m_nClipboardFormat;
    // With no registered style format or no style serializer, styles are not put on the clipboard
    // at all.
    if (nFormat == 0 || pGrid->m_pLibState->m_pStyleSerializeImp == nullptr)
        return FALSE;
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 4096);
    BOOL bOk;
    {
        CArchive ar(&file, CArchive::store, 4096);
        bOk = pGrid->ExportStyles(ar, ranges);
        // Close flushes the archive's 4096-byte buffer into the file before the memory is
        // detached; without it the tail of the data would be missing.
        ar.Close();
    }
    return bOk && HandToClipboard(nFormat, file);
}

BOOL CGXGridCutPasteImp::CanCut(CGXGridCore* pGrid)
{
    // A cut changes cells, so a read-only grid refuses it, and like a copy it needs the clipboard
    // to be free.
    if (pGrid->IsGridReadOnly() || ::GetOpenClipboardWindow() != nullptr)
        return FALSE;
    if (HasSelection(pGrid))
        return TRUE;
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    // An inactive control allows the cut because Cut then works on the grid's cells; an active
    // control decides for itself.
    return pControl != nullptr && (!pControl->IsActive() || pControl->CanCut());
}

BOOL CGXGridCutPasteImp::Cut(CGXGridCore* pGrid)
{
    if (!EmptyTheClipboard(pGrid))
        return FALSE;
    if (CGXControl* pControl = ControlFirst(pGrid))
        if (pControl->IsActive())
            return pControl->Cut();
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam != nullptr && pParam->m_bDirectMove) {
        // The cells stay until the paste moves them.
        const BOOL bOk = pGrid->Copy();
        pParam->m_bCutPending = bOk;
        pGrid->RedrawAll();
        return bOk;
    }
    CGXRangeList list, cells;
    if (!pGrid->CopyRangeList(list, TRUE))
        return FALSE;
    GXClipRangesToCells(pGrid, list, cells, (pGrid->m_nClipboardFlags & GX_CLIP_COLHEADERS),
                        (pGrid->m_nClipboardFlags & GX_CLIP_ROWHEADERS));
    // Otherwise the cells are copied and then cleared as one undoable step.
    return pGrid->CutRangesToClipboard(cells, GX_INVALIDATE);
}

BOOL CGXGridCutPasteImp::CutRangesToClipboard(CGXGridCore* pGrid, const CGXRangeList& ranges,
                                              UINT nFlags)
{
    // The copy and the clearing share one undo block; if the copy fails, the block is rolled back
    // before any cell is touched.
    pGrid->BeginUndoBlock(GXLibraryText(GX_IDS_CUT));
    if (!pGrid->CopyRangesToClipboard(ranges)) {
        pGrid->RollbackUndoBlock();
        return FALSE;
    }
    const BOOL bStyles = (pGrid->m_nClipboardFlags & GX_CLIP_STYLES) != 0;
    const BOOL bOk = pGrid->ClearRanges(ranges, bStyles, nFlags);
    // Committed whether or not ClearRanges succeeded; its result is what the cut returns.
    pGrid->CommitUndoBlock();
    return bOk;
}

BOOL CGXGridCutPasteImp::CanPaste(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // Paste is refused only when the grid is read-only and m_bReadOnly2 is also set.
    if (pGrid->IsGridReadOnly() && pParam != nullptr && pParam->m_bReadOnly2)
        return FALSE;
    if (DirectPastePending(pGrid))
        return TRUE;
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    if (pControl != nullptr && pControl->IsActive() && pControl->CanPaste())
        return TRUE;
    return pGrid->HasPasteableFormat();
}

BOOL CGXGridCutPasteImp::HasPasteableFormat(CGXGridCore* pGrid)
{
    // IsClipboardFormatAvailable does not need the clipboard to be open, so this check works while
    // another window holds it.
    const UINT nOwn = pGrid->m_pLibState->m_nClipboardFormat;
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT) ||
        (nOwn != 0 && ::IsClipboardFormatAvailable(nOwn));
}

BOOL CGXGridCutPasteImp::Paste(CGXGridCore* pGrid)
{
    // Rechecked through the overridable CanPaste, so a refusal there blocks every paste path
    // below.
    if (!pGrid->CanPaste())
        return FALSE;
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    // The active control gets the paste first; if its own paste fails, the grid pastes into the
    // cells instead.
    if (pControl != nullptr && pControl->IsActive() && pControl->CanPaste() && pControl->Paste())
        return TRUE;
    CGXRangeList list;
    if (!pGrid->CopyRangeList(list, TRUE))
        return FALSE;
    // Only one destination range is supported, so a multiple selection is refused with a message.
    if (list.GetCount() > 1) {
        AfxMessageBox(GXLibraryText(GX_IDS_NOT_ON_MULTIPLE_SELECTIONS), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Bit 0x02 lets the target begin in the header rows, 0x01 in the header columns.
    CGXRangeList cells;
    GXClipRangesToCells(pGrid, list, cells, (pGrid->m_nClipboardFlags & GX_CLIP_ROWHEADERS),
                        (pGrid->m_nClipboardFlags & GX_CLIP_COLHEADERS));
    if (cells.IsEmpty())
        return FALSE;
    // The first range is the target: text paste uses its top-left corner, and style paste compares
    // its size with the block's size.
    const CGXRange target = *cells.GetRangeAt(cells.GetHeadPosition());
    CGXGridParam* pParam = pGrid->GetParam();
    // A pending cut moves cells whatever the clipboard holds. A direct copy is used only when the
    // clipboard's direct-copy block came from this grid; otherwise the clipboard's text or styles
    // are pasted.
    if (pParam != nullptr && pParam->m_bDirectPaste &&
        ((pParam->m_bDirectMove && pParam->m_bCutPending) ||
         (pParam->m_bDirectCopy && !pParam->m_bCutPending && ClipboardFromThisGrid(pGrid))))
        return DirectPaste(pGrid, target);
    // The scope stays open through PasteTextFromClipboard, which reads clipboard handles without
    // opening the clipboard itself.
    CClipboardScope clip(pGrid);
    if (!clip.IsOpen())
        return FALSE;
    return pGrid->PasteTextFromClipboard(target);
}

BOOL CGXGridCutPasteImp::DirectPaste(CGXGridCore* pGrid, const CGXRange& target)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // A move needs both the move mode and a pending cut; otherwise the copied ranges are
    // duplicated.
    const BOOL bMove = pParam->m_bDirectMove && pParam->m_bCutPending;
    // With m_bDirectPaste at 2 or more, all blocks form one undo step; at 1, each CopyCells or
    // MoveCells call records its own.
    const BOOL bOneStep = pParam->m_bDirectPaste >= 2;
    GXRangeBands bands;
    // The ranges copied into m_rangeList1 are split into row and column bands, given the grid's
    // current row and column counts.
    bands.Collect(pParam->m_rangeList1, pGrid->GetRowCount(), pGrid->GetColCount());

    CGXLongOperation longOp;
    longOp.ShowStatusText(GXLibraryText(bMove ? GX_IDS_MOVE_CELLS : GX_IDS_COPY_CELLS));
    if (bOneStep)
        pGrid->BeginUndoBlock(GXLibraryText(bMove ? GX_IDS_MOVE_CELLS : GX_IDS_COPY_CELLS));
    BOOL bOk = TRUE;
    {
        // The lock is engaged only for a move or a one-step paste.
        CGXUpdateLock lock(pParam, bMove || bOneStep);
        try {
            // Destinations are counted in 64 bits so that a block pushed past GX_MAXROWCOL is
            // caught instead of wrapping. For example, row bands 2-3 and 7-7 with columns 1-2
            // pasted at row 10, column 5 land on rows 10-11 and row 12, both at columns 5-6, so
            // the gaps between bands close.
            ULONGLONG nDestRow = target.top;
            for (INT_PTR rb = 0; bOk && rb < bands.rowFrom.GetSize(); ++rb) {
                ULONGLONG nDestCol = target.left;
                for (INT_PTR cb = 0; bOk && cb < bands.colFrom.GetSize(); ++cb) {
                    const CGXRange block(bands.rowFrom[rb], bands.colFrom[cb], bands.rowTo[rb],
                                         bands.colTo[cb]);
                    // Any block that would start beyond the last possible row or column ends the
                    // paste with failure.
                    if (nDestRow > GX_MAXROWCOL || nDestCol > GX_MAXROWCOL)
                        bOk = FALSE;
                    else if (bMove)
                        bOk = pGrid->MoveCells(block, (ROWCOL)nDestRow, (ROWCOL)nDestCol, nullptr,
                                               GX_UPDATENOW);
                    else
                        bOk = pGrid->CopyCells(block, (ROWCOL)nDestRow, (ROWCOL)nDestCol,
                                               GX_UPDATENOW);
                    nDestCol += block.GetWidth();
                }
                nDestRow += bands.rowTo[rb] - bands.rowFrom[rb] + 1;
            }
        } catch (CMemoryException* e) {
            // MFC throws its exceptions as heap pointers, so the caught one is deleted here.
            e->Delete();
            bOk = FALSE;
            AfxMessageBox(GXLibraryText(GX_IDS_NO_MEMORY_TO_PASTE), MB_OK | MB_ICONEXCLAMATION);
        } catch (const std::bad_alloc&) {
            // How the cells' arrays and styles report running out of memory.
            bOk = FALSE;
            AfxMessageBox(GXLibraryText(GX_IDS_NO_MEMORY_TO_PASTE), MB_OK | MB_ICONEXCLAMATION);
        }
        if (bOneStep) {
            if (bOk)
                pGrid->CommitUndoBlock();
            else
                pGrid->RollbackUndoBlock();
        }
        // A move is used up whether it succeeded or not: the pending cut and the copied ranges are
        // cleared, so a second paste cannot move the same cells again.
        if (bMove) {
            pParam->m_bCutPending = FALSE;
            pParam->m_rangeList1.DeleteAreas();
        }
    }
    pGrid->RedrawAll();
    ROWCOL nRow, nCol;
    // The current cell is synchronised only when it lies inside the pasted area, nRows by nCols
    // from the target's top-left. For example, a target at (10,5) with 3 rows and 2 columns covers
    // rows 10-12 and columns 5-6.
    if (pGrid->GetCurrentCell(nRow, nCol) && target.top <= nRow && target.left <= nCol &&
        (ULONGLONG)nRow < (ULONGLONG)target.top + bands.nRows &&
        (ULONGLONG)nCol < (ULONGLONG)target.left + bands.nCols)
        pGrid->SyncCurrentCell(FALSE);
    return bOk;
}

BOOL CGXGridCutPasteImp::PasteStylesFromClipboard(CGXGridCore* pGrid, const CGXRange& target)
{
    // Expects the caller to have the clipboard open already, as Paste does.
    HANDLE h = ::GetClipboardData(pGrid->m_pLibState->m_nClipboardFormat);
    if (h == nullptr)
        return FALSE;
    CSharedFile file;
    // FALSE forbids the file from reallocating the clipboard's block while it is read.
    file.SetHandle(h, FALSE);
    BOOL bOk = FALSE;
    {
        CArchive ar(&file, CArchive::load, 4096);
        // The size question is asked only when GX_CLIP_ASKSIZE is set; otherwise a block of
        // another size is pasted without asking.
        bOk = pGrid->ImportStyles(ar, target, (pGrid->m_nClipboardFlags & GX_CLIP_ASKSIZE) == 0);
        ar.Close();
    }
    file.Detach(); // the clipboard keeps its memory
    return bOk;
}

BOOL CGXGridCutPasteImp::PasteTextFromClipboard(CGXGridCore* pGrid, const CGXRange& rangeIn)
{
    CGXRange target(rangeIn);
    // Unless headers may receive the paste, the target is pushed past the header rows and columns.
    // For example, with a header row count of 0, a target top of 0 becomes 1.
    if (!(pGrid->m_nClipboardFlags & GX_CLIP_ROWHEADERS))
        target.top = std::max(target.top, pGrid->GetHeaderRowCount() + 1);
    if (!(pGrid->m_nClipboardFlags & GX_CLIP_COLHEADERS))
        target.left = std::max(target.left, pGrid->GetHeaderColCount() + 1);
    const UINT nOwn = pGrid->m_pLibState->m_nClipboardFormat;
    // Styles take precedence: when style paste is enabled and the grid's own format is on the
    // clipboard, the text is not read at all.
    if ((pGrid->m_nClipboardFlags & GX_CLIP_STYLES) && nOwn != 0 &&
        ::IsClipboardFormatAvailable(nOwn))
        return pGrid->PasteStylesFromClipboard(target);
    if (!(pGrid->m_nClipboardFlags & GX_CLIP_TEXT))
        return FALSE;
    // CF_OEMTEXT is tried only when no CF_TEXT is offered.
    HANDLE h = ::GetClipboardData(CF_TEXT);
    if (h == nullptr)
        h = ::GetClipboardData(CF_OEMTEXT);
    if (h == nullptr)
        return FALSE;
    LPCSTR psz = static_cast<LPCSTR>(::GlobalLock(h));
    if (psz == nullptr)
        return FALSE;
    // The text ends at its zero byte or at the end of the block, whichever comes first.
    const SIZE_T cb = ::GlobalSize(h);
    // GlobalSize can be larger than the text itself, and the size is capped so that it fits a
    // DWORD.
    const BOOL bOk = pGrid->ImportText(psz, (DWORD)std::min<SIZE_T>(cb, 0xFFFFFFFF), target.top,
                                       target.left, GX_INVALIDATE);
    ::GlobalUnlock(h);
    return bOk;
}

BOOL CGXGridCutPasteImp::ConfirmPaste(CGXGridCore*)
{
    // TRUE only when OK is chosen.
    return AfxMessageBox(GXLibraryText(GX_IDS_PASTE_OTHER_SIZE), MB_OKCANCEL | MB_ICONQUESTION) ==
        IDOK;
}

void GXImplementCutPaste(CGXGridCore* pGrid)
{
    // Installs this feature together with the text exchange, style exchange, cell clearing and
    // direct copy/move features that it calls through the grid.
    GXInstallGridFeature<gxSlotCutPaste, CGXGridCutPasteImp>(pGrid);
    GXImplementTextDataExchange(pGrid);
    GXImplementStyleDataExchange(pGrid);
    GXImplementClearCells(pGrid);
    GXImplementDirectCopyMoveCells(pGrid);
}
