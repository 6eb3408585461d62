// CGXGridCore: forwards to the data-exchange, clipboard, freeze, find-and-replace, range
// name and selection features. An empty slot answers 0 (an empty text for GetRangeText).
#include "core/GXGridCore.h"
#include "core/GXGridCoreForwarders.h"
#include "core/GXGridParam.h"

// Range names (29) and the reserved features (30, 31).
BOOL CGXGridCore::SetRangeName(LPCTSTR pszName, const CGXRange* pRange, CObject* pUserObject,
                               UINT flags, GXCmdType ctCmd)
{
    // Each forwarder passes this grid to the feature as its first argument. With no range-name
    // object, the name is not stored and the answer is FALSE.
    GX_FORWARD(RangeNameImp, SetRangeName(this, pszName, pRange, pUserObject, flags, ctCmd), FALSE);
}
BOOL CGXGridCore::GetRangeName(LPCTSTR pszName, CGXRange& range)
{
    // With the feature off, range stays exactly as the caller passed it, so check the result
    // before reading it.
    GX_FORWARD(RangeNameImp, GetRangeName(this, pszName, range), FALSE);
}
BOOL CGXGridCore::DeleteRangeName(LPCTSTR pszName, UINT flags, GXCmdType ctCmd)
{
    GX_FORWARD(RangeNameImp, DeleteRangeName(this, pszName, flags, ctCmd), FALSE);
}
BOOL CGXGridCore::TakeFramePress(CPoint point, UINT nFlags, int nHitState, ROWCOL nRow, ROWCOL nCol)
{
    // Both frame-press calls go to Reserved31Imp. When that slot is empty, the answer is FALSE and
    // the press counts as not taken.
    GX_FORWARD(Reserved31Imp, TakeFramePress(this, point, nFlags, nHitState, nRow, nCol), FALSE);
}
BOOL CGXGridCore::ReleaseFramePress(CPoint point, UINT nFlags)
{
    GX_FORWARD(Reserved31Imp, ReleaseFramePress(this, point, nFlags), FALSE);
}

// Text and style data exchange.
BOOL CGXGridCore::ExportText(CFile* pFile, const CGXRangeList& ranges, BOOL bWithHeaders)
{
    GX_FORWARD(TextDataExchangeImp, ExportText(this, pFile, ranges, bWithHeaders), FALSE);
}
BOOL CGXGridCore::GetRangeText(CString& strText, const CGXRange& range)
{
    // The text is cleared before forwarding, so with the feature off the caller gets an empty text
    // instead of what strText held. No other forwarder here resets its output.
    strText.Empty();
    GX_FORWARD(TextDataExchangeImp, GetRangeText(this, strText, range), FALSE);
}
BOOL CGXGridCore::ImportText(LPCTSTR pszText, DWORD dwSize, ROWCOL nRow, ROWCOL nCol, UINT flags)
{
    GX_FORWARD(TextDataExchangeImp, ImportText(this, pszText, dwSize, nRow, nCol, flags), FALSE);
}
BOOL CGXGridCore::PutCellText(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText, UINT flags)
{
    GX_FORWARD(TextDataExchangeImp, PutCellText(this, nRow, nCol, pszText, flags), FALSE);
}
BOOL CGXGridCore::MeasureTextBlock(LPCTSTR pszText, DWORD dwSize, ROWCOL& nRows, ROWCOL& nCols)
{
    // Only the feature writes nRows and nCols. With the slot empty they keep their old values, so
    // read them only after TRUE.
    GX_FORWARD(TextDataExchangeImp, MeasureTextBlock(this, pszText, dwSize, nRows, nCols), FALSE);
}
BOOL CGXGridCore::ExportStyles(CArchive& ar, const CGXRangeList& ranges)
{
    GX_FORWARD(StyleDataExchangeImp, ExportStyles(this, ar, ranges), FALSE);
}
BOOL CGXGridCore::GetExportStyle(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, BOOL bComposed)
{
    // Only the feature fills style. An empty slot returns FALSE and leaves style as it was.
    GX_FORWARD(StyleDataExchangeImp, GetExportStyle(this, nRow, nCol, style, bComposed), FALSE);
}
BOOL CGXGridCore::ImportStyles(CArchive& ar, const CGXRange& target, BOOL bWithoutAsking)
{
    GX_FORWARD(StyleDataExchangeImp, ImportStyles(this, ar, target, bWithoutAsking), FALSE);
}

// Direct copy and move of cells.
BOOL CGXGridCore::CopyCells(const CGXRange& range, ROWCOL nRow, ROWCOL nCol, UINT flags)
{
    GX_FORWARD(DirectCopyMoveCellsImp, CopyCells(this, range, nRow, nCol, flags), FALSE);
}
BOOL CGXGridCore::WriteCopyCells(const CGXRange& range, ROWCOL nRow, ROWCOL nCol)
{
    GX_FORWARD(DirectCopyMoveCellsImp, WriteCopyCells(this, range, nRow, nCol), FALSE);
}
BOOL CGXGridCore::MoveCells(const CGXRange& range, ROWCOL nRow, ROWCOL nCol, CObject* pUndoInfo,
                            UINT flags, GXCmdType ctCmd)
{
    GX_FORWARD(DirectCopyMoveCellsImp, MoveCells(this, range, nRow, nCol, pUndoInfo, flags, ctCmd),
               FALSE);
}
BOOL CGXGridCore::WriteMoveCells(const CGXRange& range, ROWCOL nRow, ROWCOL nCol,
                                 CObject*& pUndoInfo, BOOL bCreateUndoInfo)
{
    // The feature receives pUndoInfo by reference. With the slot empty it is not set here, so the
    // caller's pointer keeps its old value.
    GX_FORWARD(DirectCopyMoveCellsImp,
               WriteMoveCells(this, range, nRow, nCol, pUndoInfo, bCreateUndoInfo), FALSE);
}

// Cut, copy and paste.
BOOL CGXGridCore::CanCopy() { GX_FORWARD(CutPasteImp, CanCopy(this), FALSE); }
// Each clipboard call answers FALSE when the cut-and-paste slot is empty, so CanCopy, CanCut and
// CanPaste also answer FALSE then.
BOOL CGXGridCore::Copy() { GX_FORWARD(CutPasteImp, Copy(this), FALSE); }
BOOL CGXGridCore::CopyRangesToClipboard(const CGXRangeList& ranges)
{
    GX_FORWARD(CutPasteImp, CopyRangesToClipboard(this, ranges), FALSE);
}
BOOL CGXGridCore::CanCut() { GX_FORWARD(CutPasteImp, CanCut(this), FALSE); }
BOOL CGXGridCore::Cut() { GX_FORWARD(CutPasteImp, Cut(this), FALSE); }
BOOL CGXGridCore::CutRangesToClipboard(const CGXRangeList& ranges, UINT flags)
{
    GX_FORWARD(CutPasteImp, CutRangesToClipboard(this, ranges, flags), FALSE);
}
BOOL CGXGridCore::CanPaste() { GX_FORWARD(CutPasteImp, CanPaste(this), FALSE); }
BOOL CGXGridCore::HasPasteableFormat() { GX_FORWARD(CutPasteImp, HasPasteableFormat(this), FALSE); }
BOOL CGXGridCore::Paste() { GX_FORWARD(CutPasteImp, Paste(this), FALSE); }
BOOL CGXGridCore::PasteStylesFromClipboard(const CGXRange& target)
{
    GX_FORWARD(CutPasteImp, PasteStylesFromClipboard(this, target), FALSE);
}
BOOL CGXGridCore::PasteTextFromClipboard(const CGXRange& range)
{
    GX_FORWARD(CutPasteImp, PasteTextFromClipboard(this, range), FALSE);
}
BOOL CGXGridCore::ConfirmPaste() { GX_FORWARD(CutPasteImp, ConfirmPaste(this), FALSE); }
BOOL CGXGridCore::PutTextOnClipboard(const CGXRangeList& ranges)
{
    GX_FORWARD(CutPasteImp, PutTextOnClipboard(this, ranges), FALSE);
}
BOOL CGXGridCore::PutStylesOnClipboard(const CGXRangeList& ranges)
{
    GX_FORWARD(CutPasteImp, PutStylesOnClipboard(this, ranges), FALSE);
}
BOOL CGXGridCore::CopyOneRange(const CGXRange& range)
{
    // A single range goes through CopyRangesToClipboard in a one-entry list, so both paths share
    // one forwarding. The list's areas are deleted after the call whatever it answered, and the
    // result comes back unchanged.
    CGXRangeList list;
    list.AddRange(range);
    BOOL bResult = CopyRangesToClipboard(list);
    list.DeleteAreas();
    return bResult;
}
BOOL CGXGridCore::CutOneRange(const CGXRange& range, UINT flags)
{
    // Cutting works the same way as CopyOneRange. flags pass on unchanged, and an empty slot gives
    // FALSE after the list has been built and cleared.
    CGXRangeList list;
    list.AddRange(range);
    BOOL bResult = CutRangesToClipboard(list, flags);
    list.DeleteAreas();
    return bResult;
}

// Clearing cells.
BOOL CGXGridCore::CanClear() { GX_FORWARD(ClearCellsImp, CanClear(this), FALSE); }
BOOL CGXGridCore::Clear(BOOL bStyleOrValue)
{
    // bStyleOrValue goes to the feature unchanged. With no clear-cells object nothing is cleared
    // and the answer is FALSE.
    GX_FORWARD(ClearCellsImp, Clear(this, bStyleOrValue), FALSE);
}
BOOL CGXGridCore::ClearRanges(const CGXRangeList& ranges, BOOL bStyleOrValue, UINT flags)
{
    GX_FORWARD(ClearCellsImp, ClearRanges(this, ranges, bStyleOrValue, flags), FALSE);
}

// Freezing from the menu.
BOOL CGXGridCore::CanFreezeRows() { GX_FORWARD(FreezeMenuHelperImp, CanFreezeRows(this), FALSE); }
BOOL CGXGridCore::CanUnfreezeRows()
{
    GX_FORWARD(FreezeMenuHelperImp, CanUnfreezeRows(this), FALSE);
}
// The void freeze calls do nothing when the slot is empty. The matching Can queries answer FALSE
// in that case.
void CGXGridCore::FreezeRows() { GX_FORWARD_VOID(FreezeMenuHelperImp, FreezeRows(this)); }
void CGXGridCore::UnfreezeRows() { GX_FORWARD_VOID(FreezeMenuHelperImp, UnfreezeRows(this)); }
BOOL CGXGridCore::CanFreezeCols() { GX_FORWARD(FreezeMenuHelperImp, CanFreezeCols(this), FALSE); }
BOOL CGXGridCore::CanUnfreezeCols()
{
    GX_FORWARD(FreezeMenuHelperImp, CanUnfreezeCols(this), FALSE);
}
void CGXGridCore::FreezeCols() { GX_FORWARD_VOID(FreezeMenuHelperImp, FreezeCols(this)); }
void CGXGridCore::UnfreezeCols() { GX_FORWARD_VOID(FreezeMenuHelperImp, UnfreezeCols(this)); }

// Find and replace.
void CGXGridCore::ShowFindReplaceDialog(BOOL bFindOnly)
{
    GX_FORWARD_VOID(FindReplaceImp, ShowFindReplaceDialog(this, bFindOnly));
}
BOOL CGXGridCore::HandleFindReplace(CWnd* pDialog)
{
    // Unlike the macro forwarders, this answers TRUE whenever the feature exists, whatever
    // OnFindReplace did. FALSE means only that find-and-replace is off.
    if (CGXAbstractGridFindReplaceImp* pImp = FindReplaceImp()) {
        pImp->OnFindReplace(this, pDialog);
        return TRUE;
    }
    return FALSE;
}
BOOL CGXGridCore::FindInGrid(BOOL bNext)
{
    // FindInGrid and FindNext both reach FindText. Each passes its own flag, bNext or bSetCell, in
    // the same argument position.
    GX_FORWARD(FindReplaceImp, FindText(this, bNext), FALSE);
}
void CGXGridCore::ReplaceInGrid(GXFindReplaceInfo& info)
{
    GX_FORWARD_VOID(FindReplaceImp, OnReplaceSel(this, info));
}
void CGXGridCore::ReplaceAllInGrid(GXFindReplaceInfo& info)
{
    GX_FORWARD_VOID(FindReplaceImp, OnReplaceAll(this, info));
}
BOOL CGXGridCore::FindInCells(ROWCOL& nRow, ROWCOL nCol, GXFindReplaceInfo& info, BOOL bSelect)
{
    // The argument order changes on the way: the feature takes info before the cell. nRow is
    // passed through by reference.
    GX_FORWARD(FindReplaceImp, FindInCells(this, info, nRow, nCol, bSelect), FALSE);
}
BOOL CGXGridCore::Find(LPCTSTR pszFind, BOOL bDown, BOOL bCase)
{
    GX_FORWARD(FindReplaceImp, Find(this, pszFind, bDown, bCase), FALSE);
}
BOOL CGXGridCore::FindNext(BOOL bSetCell)
{
    GX_FORWARD(FindReplaceImp, FindText(this, bSetCell), FALSE);
}
BOOL CGXGridCore::Replace(LPCTSTR pszFind, BOOL bDown, BOOL bCase, LPCTSTR pszReplace)
{
    GX_FORWARD(FindReplaceImp, Replace(this, pszFind, bDown, bCase, pszReplace), FALSE);
}
BOOL CGXGridCore::ReplaceAll(LPCTSTR pszFind, LPCTSTR pszReplace, BOOL bCase)
{
    GX_FORWARD(FindReplaceImp, ReplaceAll(this, pszFind, pszReplace, bCase), FALSE);
}
// These default hooks do nothing for each row found. When the text is not found, they give a plain
// system beep and ignore the text.
void CGXGridCore::OnFindNextRow(ROWCOL) { }
void CGXGridCore::OnTextNotFound(LPCTSTR) { ::MessageBeep(0); }

// The selection features: user range selection (15), the frame (16) and the fill (17).
BOOL CGXGridCore::BeginSelect(CPoint point, UINT nFlags, int nHitState, ROWCOL nRow, ROWCOL nCol)
{
    // The selection calls go to the user-range-selection slot. With it empty, begin, extend and
    // end each answer FALSE, and the current cell does not move.
    GX_FORWARD(UserSelectRangeImp, BeginSelect(this, point, nFlags, nHitState, nRow, nCol), FALSE);
}
BOOL CGXGridCore::ExtendSelect(CPoint point, UINT nFlags, ROWCOL nRow, ROWCOL nCol)
{
    GX_FORWARD(UserSelectRangeImp, ExtendSelect(this, point, nFlags, nRow, nCol), FALSE);
}
BOOL CGXGridCore::EndSelect(CPoint point, UINT nFlags)
{
    GX_FORWARD(UserSelectRangeImp, EndSelect(this, point, nFlags), FALSE);
}
BOOL CGXGridCore::MoveCurrentCellEx(int nDirection, UINT nCount)
{
    GX_FORWARD(UserSelectRangeImp, MoveCurrentCellEx(this, nDirection, nCount), FALSE);
}
void CGXGridCore::SetSelection(POSITION pos, ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom,
                               ROWCOL nRight)
{
    // SetSelection does nothing without the selection feature, so the stored selection stays as it
    // was.
    GX_FORWARD_VOID(UserSelectRangeImp, SetSelection(this, pos, nTop, nLeft, nBottom, nRight));
}
BOOL CGXGridCore::SelectRange(const CGXRange& range, BOOL bSelect, BOOL bUpdate)
{
    GX_FORWARD(UserSelectRangeImp, SelectRange(this, range, bSelect, bUpdate), FALSE);
}
void CGXGridCore::DrawSelectionFrame(CDC* pDC, BOOL bDrawOld, const CGXRange* pRange)
{
    // The frame drawing and update calls do nothing without the frame feature.
    GX_FORWARD_VOID(ExcelLikeFrameImp, DrawSelectionFrame(this, pDC, bDrawOld, pRange));
}
void CGXGridCore::UpdateSelectionFrame(BOOL bDraw, const CGXRange* pRange)
{
    GX_FORWARD_VOID(ExcelLikeFrameImp, UpdateSelectionFrame(this, bDraw, pRange));
}
BOOL CGXGridCore::LockSelectionFrame(BOOL bLock, BOOL bCreateHint)
{
    GX_FORWARD(ExcelLikeFrameImp, LockSelectionFrame(this, bLock, bCreateHint), FALSE);
}
BOOL CGXGridCore::ToggleSelectionFrame(BOOL bShow)
{
    // The feature is checked here because UpdateSelectionFrame returns nothing. TRUE means only
    // that the frame feature exists and an update with a null range was requested.
    if (ExcelLikeFrameImp() == nullptr)
        return FALSE;
    UpdateSelectionFrame(bShow, nullptr);
    return TRUE;
}
BOOL CGXGridCore::FillRange(const CGXRange& source, const CGXRange& target)
{
    // FillRange and SelectFilledRange answer FALSE without the fill feature, and no cell changes.
    GX_FORWARD(ExcelLikeFillImp, FillRange(this, source, target), FALSE);
}
BOOL CGXGridCore::SelectFilledRange(const CGXRange& range)
{
    GX_FORWARD(ExcelLikeFillImp, SelectFilledRange(this, range), FALSE);
}
BOOL CGXGridCore::CanChangeSelection(CGXRange* pRange, BOOL bIsDragging, BOOL bKey)
{
    // The BeforeSelectionChange hook sees the proposed range, and then the change is always
    // allowed. This method itself never refuses a change.
    BeforeSelectionChange(pRange, bIsDragging, bKey);
    return TRUE;
}
// By default nothing happens after a selection change. CanStartSelection, CanFillRange and
// CanApplyFill always answer TRUE.
void CGXGridCore::AfterSelectionChange(const CGXRange*, BOOL, BOOL) { }
BOOL CGXGridCore::CanStartSelection(ROWCOL, ROWCOL, UINT, CPoint) { return TRUE; }
void CGXGridCore::BeforeSelectionChange(const CGXRange*, BOOL, BOOL) { }
BOOL CGXGridCore::CanFillRange(const CGXRange&) { return TRUE; }
BOOL CGXGridCore::CanApplyFill(const CGXRange&, const CGXRange&) { return TRUE; }
