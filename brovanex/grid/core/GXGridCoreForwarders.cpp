// CGXGridCore: the members that only forward to a feature object, passing the grid first.
// An empty slot means the feature is off: the member does nothing and answers 0. Also the
// default text a cell sorts by.
#include "core/GXGridCore.h"
#include "core/GXGridCoreForwarders.h"
#include "controls/GXControl.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "fw/cmdtarget.h"

// Printing.
void CGXGridCore::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // Each of the three printing steps passes the grid itself first, so one print implementation
    // works on this grid's state; with no print implementation none of the three does anything.
    GX_FORWARD_VOID(PrintImp, OnBeginPrinting(this, pDC, pInfo));
}
void CGXGridCore::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    GX_FORWARD_VOID(PrintImp, OnPrint(this, pDC, pInfo));
}
void CGXGridCore::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    GX_FORWARD_VOID(PrintImp, OnEndPrinting(this, pDC, pInfo));
}

// Sorting.
void CGXGridCore::SortKeyRecords(CGXSortInfoArray& keys, GXSortRecords& records)
{
    // Keys and records pass through by reference, so whatever the sort implementation changes in
    // them is what the caller sees afterwards.
    GX_FORWARD_VOID(SortImp, SortKeyRecords(this, keys, records));
}
void CGXGridCore::SortRows(const CGXRange& range, CGXSortInfoArray& keys, UINT flags)
{
    // SortRows and SortCols differ only in the member they call; range, keys and flags reach the
    // sort implementation unchanged.
    GX_FORWARD_VOID(SortImp, SortRows(this, range, keys, flags));
}
void CGXGridCore::SortCols(const CGXRange& range, CGXSortInfoArray& keys, UINT flags)
{
    GX_FORWARD_VOID(SortImp, SortCols(this, range, keys, flags));
}
BOOL CGXGridCore::MoveDataRows(const CGXRange& range, const CDWordArray& order, UINT flags,
                               GXCmdType ctCmd)
{
    // FALSE is what the move answers when no sort implementation is installed, so a caller reads
    // the missing feature as a refused move.
    GX_FORWARD(SortImp, MoveDataRows(this, range, order, flags, ctCmd), FALSE);
}
BOOL CGXGridCore::MoveDataCols(const CGXRange& range, const CDWordArray& order, UINT flags,
                               GXCmdType ctCmd)
{
    GX_FORWARD(SortImp, MoveDataCols(this, range, order, flags, ctCmd), FALSE);
}
BOOL CGXGridCore::StoreMoveDataRows(const CGXRange& range, const CDWordArray& order)
{
    // The Store and Update halves of a data move are forwarded separately, so whatever order the
    // sort implementation calls them in is kept.
    GX_FORWARD(SortImp, StoreMoveDataRows(this, range, order), FALSE);
}
BOOL CGXGridCore::StoreMoveDataCols(const CGXRange& range, const CDWordArray& order)
{
    GX_FORWARD(SortImp, StoreMoveDataCols(this, range, order), FALSE);
}
void CGXGridCore::UpdateMoveDataRows(const CGXRange& range, UINT flags, BOOL bCreateHint)
{
    GX_FORWARD_VOID(SortImp, UpdateMoveDataRows(this, range, flags, bCreateHint));
}
void CGXGridCore::UpdateMoveDataCols(const CGXRange& range, UINT flags, BOOL bCreateHint)
{
    GX_FORWARD_VOID(SortImp, UpdateMoveDataCols(this, range, flags, bCreateHint));
}
void CGXGridCore::GetRowSortKeys(ROWCOL nRow, const CGXSortInfoArray& keys, CString* pTexts)
{
    // pTexts is handed on as given; with no sort implementation it is not written at all, so its
    // contents stay as the caller left them.
    GX_FORWARD_VOID(SortImp, GetRowSortKeys(this, nRow, keys, pTexts));
}
void CGXGridCore::GetColSortKeys(ROWCOL nCol, const CGXSortInfoArray& keys, CString* pTexts)
{
    GX_FORWARD_VOID(SortImp, GetColSortKeys(this, nCol, keys, pTexts));
}
BOOL CGXGridCore::SortByHeaderClick(ROWCOL nRow, ROWCOL nCol)
{
    // Without a sort implementation a header click sorts nothing and answers FALSE.
    GX_FORWARD(SortImp, SortByHeaderClick(this, nRow, nCol), FALSE);
}
// The sort text comes from the control's GetStyleText when a control is given and that call
// answers TRUE; with a null control, or a control that answers FALSE, the style's raw value is
// used, e.g. pControl == nullptr gives strKey = style.GetValue(). The sort key info is not read
// here.
void CGXGridCore::GetSortKey(CGXControl* pControl, ROWCOL nRow, ROWCOL nCol, const CGXSortKeyInfo&,
                             const CGXStyle& style, CString& strKey)
{
    if (pControl == nullptr || !pControl->GetStyleText(nRow, nCol, style, strKey))
        strKey = style.GetValue();
}

// Answers FALSE unconditionally in the core.
BOOL CGXGridCore::MakesKeyTextsAsTheLibrary() { return FALSE; }

// Covered, floating and merged cells.
BOOL CGXGridCore::SetCoveredCells(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol,
                                  UINT flags, GXCmdType ctCmd)
{
    // Without a covered-cells implementation nothing is covered and the call answers FALSE.
    GX_FORWARD(CoveredCellsImp, SetCoveredCells(this, nRow, nCol, nToRow, nToCol, flags, ctCmd),
               FALSE);
}
CGXRange* CGXGridCore::GetCoveredBlock(ROWCOL nRow, ROWCOL nCol, CGXRange& range)
{
    // nullptr here is what GetSpanningBlock relies on to fall through to merged and floated cells
    // when covered cells are off.
    GX_FORWARD(CoveredCellsImp, GetCoveredBlock(this, nRow, nCol, range), nullptr);
}
BOOL CGXGridCore::WriteCoveredCells(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol,
                                    BOOL bSet)
{
    GX_FORWARD(CoveredCellsImp, WriteCoveredCells(this, nRow, nCol, nToRow, nToCol, bSet), FALSE);
}
void CGXGridCore::RefreshCoveredCells(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol,
                                      UINT flags, BOOL bCreateHint)
{
    GX_FORWARD_VOID(CoveredCellsImp,
                    RefreshCoveredCells(this, nRow, nCol, nToRow, nToCol, flags, bCreateHint));
}
void CGXGridCore::GrowRangeByCovered(CGXRange& range)
{
    GX_FORWARD_VOID(CoveredCellsImp, GrowRangeByCovered(this, range));
}
BOOL CGXGridCore::QueryFloatRange(const CGXRange& range, CGXRange& result)
{
    GX_FORWARD(FloatCellsImp, QueryFloatRange(this, range, result), FALSE);
}
BOOL CGXGridCore::QueryMergeRange(const CGXRange& range, CGXRange& result)
{
    GX_FORWARD(MergeCellsImp, QueryMergeRange(this, range, result), FALSE);
}
BOOL CGXGridCore::CompareMergeValues(const CGXStyle& style1, const CGXStyle& style2)
{
    GX_FORWARD(MergeCellsImp, CompareMergeValues(this, style1, style2), FALSE);
}
CGXRange* CGXGridCore::GetSpanningBlock(ROWCOL nRow, ROWCOL nCol, CGXRange& range)
{
    // Covered cells are checked first, then merged cells (asked with direction -1), then floated
    // cells; the first that answers non-null wins. The pointer returned is always the caller's own
    // range, never a new object, and with all three features off the answer is nullptr.
    if (GetCoveredBlock(nRow, nCol, range) != nullptr)
        return &range;
    // A cell that is both covered and merged reports only its covered block, because the covered
    // check returns first.
    if (GetMergeBlock(nRow, nCol, range, -1) != nullptr)
        return &range;
    if (GetFloatBlock(nRow, nCol, range) != nullptr)
        return &range;
    return nullptr;
}
void CGXGridCore::MarkFloatRangeDirty(const CGXRange& range, ROWCOL nMaxCol)
{
    // nMaxCol is passed on to the float implementation unchanged.
    GX_FORWARD_VOID(FloatCellsImp, MarkFloatRangeDirty(this, range, nMaxCol));
}
BOOL CGXGridCore::ResolveFloatRange(const CGXRange& range, BOOL bPrinting)
{
    GX_FORWARD(FloatCellsImp, ResolveFloatRange(this, range, bPrinting), FALSE);
}
CGXRange* CGXGridCore::GetFloatBlock(ROWCOL nRow, ROWCOL nCol, CGXRange& range)
{
    // Without a float implementation no cell floats, so the lookup answers nullptr and leaves
    // range untouched.
    GX_FORWARD(FloatCellsImp, GetFloatBlock(this, nRow, nCol, range), nullptr);
}
void CGXGridCore::RefreshFloatBlocks(const CGXRange& range, UINT flags)
{
    GX_FORWARD_VOID(FloatCellsImp, RefreshFloatBlocks(this, range, flags));
}
void CGXGridCore::RefreshFloatedCells(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol,
                                      UINT flags)
{
    GX_FORWARD_VOID(FloatCellsImp, RefreshFloatedCells(this, nRow, nCol, nToRow, nToCol, flags));
}
void CGXGridCore::RedrawFloatedCells(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol,
                                     UINT flags, BOOL bCreateHint)
{
    GX_FORWARD_VOID(FloatCellsImp,
                    RedrawFloatedCells(this, nRow, nCol, nToRow, nToCol, flags, bCreateHint));
}
void CGXGridCore::InvalidateFloatBlocks(const CGXRange& range)
{
    GX_FORWARD_VOID(FloatCellsImp, InvalidateFloatBlocks(this, range));
}
void CGXGridCore::GrowRangeByFloat(CGXRange& range)
{
    GX_FORWARD_VOID(FloatCellsImp, GrowRangeByFloat(this, range));
}
void CGXGridCore::MarkMergeRangeDirty(const CGXRange& range, ROWCOL nMaxRow, ROWCOL nMaxCol)
{
    // Both limits, nMaxRow and nMaxCol, go to the merge implementation unchanged; the float
    // counterpart above takes a column limit only.
    GX_FORWARD_VOID(MergeCellsImp, MarkMergeRangeDirty(this, range, nMaxRow, nMaxCol));
}
void CGXGridCore::RefreshMergedCells(int nDirection, ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow,
                                     ROWCOL nToCol, UINT flags)
{
    GX_FORWARD_VOID(MergeCellsImp,
                    RefreshMergedCells(this, nDirection, nRow, nCol, nToRow, nToCol, flags));
}
void CGXGridCore::RedrawMergedCells(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol,
                                    UINT flags, BOOL bCreateHint)
{
    GX_FORWARD_VOID(MergeCellsImp,
                    RedrawMergedCells(this, nRow, nCol, nToRow, nToCol, flags, bCreateHint));
}
BOOL CGXGridCore::ResolveMergeRange(const CGXRange& range, BOOL bPrinting)
{
    GX_FORWARD(MergeCellsImp, ResolveMergeRange(this, range, bPrinting), FALSE);
}
CGXRange* CGXGridCore::GetMergeBlock(ROWCOL nRow, ROWCOL nCol, CGXRange& range, int nDirection)
{
    // nDirection is handed on as given; GetSpanningBlock always asks with -1.
    GX_FORWARD(MergeCellsImp, GetMergeBlock(this, nRow, nCol, range, nDirection), nullptr);
}
void CGXGridCore::RefreshMergeBlocks(const CGXRange& range, UINT flags)
{
    GX_FORWARD_VOID(MergeCellsImp, RefreshMergeBlocks(this, range, flags));
}
void CGXGridCore::InvalidateMergeBlocks(const CGXRange& range)
{
    GX_FORWARD_VOID(MergeCellsImp, InvalidateMergeBlocks(this, range));
}
void CGXGridCore::GrowRangeByMerge(CGXRange& range)
{
    GX_FORWARD_VOID(MergeCellsImp, GrowRangeByMerge(this, range));
}
void CGXGridCore::SetFloatCellsMode(WORD wMode, BOOL bRedraw)
{
    // The member called on the float implementation is SetFloatMode, not SetFloatCellsMode; with
    // no implementation the call does nothing.
    GX_FORWARD_VOID(FloatCellsImp, SetFloatMode(this, wMode, bRedraw));
}
void CGXGridCore::SetMergeCellsMode(WORD wMode, BOOL bRedraw)
{
    GX_FORWARD_VOID(MergeCellsImp, SetMergeMode(this, wMode, bRedraw));
}
WORD CGXGridCore::GetFloatMode() const
{
    // The mode is read from the parameter object, not from the float implementation, and reads 0
    // when there is no parameter object.
    return m_pGridParam != nullptr ? m_pGridParam->m_wFloatCellsMode : 0;
}
WORD CGXGridCore::GetMergeMode() const
{
    return m_pGridParam != nullptr ? m_pGridParam->m_wMergeCellsMode : 0;
}
CObject* CGXGridCore::GetFloatPool() const
{
    // Pools 1 and 2 of the parameter object hold the floated cells (display, printing).
    if (m_pGridParam == nullptr)
        return nullptr;
    // m_bPrinting is read at the time of the call, so a pool pointer kept across a change of
    // m_bPrinting refers to the other mode's pool.
    return m_pGridParam->m_apPools[m_bPrinting ? 2 : 1];
}

// Undo and redo.
BOOL CGXGridCore::SwitchRecording(BOOL bOn)
{
    // Without a command factory recording cannot be switched and the call answers FALSE.
    GX_FORWARD(CommandFactory, SwitchRecording(this, bOn), FALSE);
}
CObject* CGXGridCore::TakePendingState()
{
    GX_FORWARD(CommandFactory, TakePendingState(this), nullptr);
}
BOOL CGXGridCore::RestorePendingState(CObject* pState, BOOL bSwitchOff, int nReserved)
{
    GX_FORWARD(CommandFactory, RestorePendingState(this, pState, bSwitchOff, nReserved), FALSE);
}
void CGXGridCore::DiscardPendingState()
{
    GX_FORWARD_VOID(CommandFactory, DiscardPendingState(this));
}
BOOL CGXGridCore::ExecuteCommand(CGXCommand* pCmd, CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // Unlike the other forwarders this one passes pGrid, not this, so the command runs against the
    // grid the caller names.
    GX_FORWARD(CommandFactory, ExecuteCommand(pCmd, pGrid, ctCmd), FALSE);
}
void CGXGridCore::RecordCommand(CGXCommand* pCmd, GXCmdType ctCmd)
{
    GX_FORWARD_VOID(CommandFactory, RecordCommand(this, pCmd, ctCmd));
}
void CGXGridCore::RemoveNewestCommand(GXCmdType ctCmd)
{
    GX_FORWARD_VOID(CommandFactory, RemoveNewestCommand(this, ctCmd));
}
// Undo and Redo answer FALSE when no command factory is installed.
BOOL CGXGridCore::Undo() { GX_FORWARD(CommandFactory, Undo(this), FALSE); }
BOOL CGXGridCore::Redo() { GX_FORWARD(CommandFactory, Redo(this), FALSE); }
void CGXGridCore::BeginUndoBlock(LPCTSTR pszName)
{
    // Begin, commit and rollback of an undo block only forward; with no command factory none of
    // them keeps any state.
    GX_FORWARD_VOID(CommandFactory, BeginUndoBlock(this, pszName));
}
void CGXGridCore::CommitUndoBlock() { GX_FORWARD_VOID(CommandFactory, CommitUndoBlock(this)); }
void CGXGridCore::RollbackUndoBlock() { GX_FORWARD_VOID(CommandFactory, RollbackUndoBlock(this)); }
void CGXGridCore::ShowUndoPosition(ROWCOL nRow, ROWCOL nCol, BOOL bMakeCurrent)
{
    GX_FORWARD_VOID(CommandFactory, ShowUndoPosition(this, nRow, nCol, bMakeCurrent));
}
BOOL CGXGridCore::UpdateUndoMenu(CCmdUI* pCmdUI)
{
    // With a factory the factory decides, and pCmdUI is passed on as is, even when it is null.
    if (CGXAbstractCommandFactory* pImp = CommandFactory())
        return pImp->UpdateUndoMenu(this, pCmdUI);
    // Without a factory the undo menu item is disabled, so it is never offered while nothing could
    // be undone; a null pCmdUI is allowed on this path.
    if (pCmdUI != nullptr)
        pCmdUI->Enable(FALSE);
    return FALSE;
}
BOOL CGXGridCore::UpdateRedoMenu(CCmdUI* pCmdUI)
{
    // Follows the same two paths as UpdateUndoMenu, for the redo item.
    if (CGXAbstractCommandFactory* pImp = CommandFactory())
        return pImp->UpdateRedoMenu(this, pCmdUI);
    if (pCmdUI != nullptr)
        pCmdUI->Enable(FALSE);
    return FALSE;
}

// Resizing to fit, hiding and moving rows and columns.
BOOL CGXGridCore::FitRowHeights(const CGXRange& range, BOOL bRedraw, UINT flags)
{
    // Without a resize-to-fit implementation neither heights nor widths change and both calls
    // answer FALSE.
    GX_FORWARD(ResizeToFitImp, FitRowHeights(this, range, bRedraw, flags), FALSE);
}
BOOL CGXGridCore::FitColWidths(const CGXRange& range, BOOL bRedraw, UINT flags)
{
    GX_FORWARD(ResizeToFitImp, FitColWidths(this, range, bRedraw, flags), FALSE);
}
BOOL CGXGridCore::HideRows(ROWCOL nFrom, ROWCOL nTo, BOOL bHide, BOOL* abStates, UINT flags,
                           GXCmdType ctCmd)
{
    // abStates is handed on as given; with no hide implementation nothing is hidden and FALSE is
    // answered.
    GX_FORWARD(HideCellsImp, HideRows(this, nFrom, nTo, bHide, abStates, flags, ctCmd), FALSE);
}
BOOL CGXGridCore::HideCols(ROWCOL nFrom, ROWCOL nTo, BOOL bHide, BOOL* abStates, UINT flags,
                           GXCmdType ctCmd)
{
    GX_FORWARD(HideCellsImp, HideCols(this, nFrom, nTo, bHide, abStates, flags, ctCmd), FALSE);
}
BOOL CGXGridCore::QueryRowHidden(ROWCOL nRow)
{
    // With hiding off every row and column reads as shown.
    GX_FORWARD(HideCellsImp, QueryRowHidden(this, nRow), FALSE);
}
BOOL CGXGridCore::QueryColHidden(ROWCOL nCol)
{
    GX_FORWARD(HideCellsImp, QueryColHidden(this, nCol), FALSE);
}
BOOL CGXGridCore::WriteRowHidden(ROWCOL nRow, BOOL bHide)
{
    GX_FORWARD(HideCellsImp, WriteRowHidden(this, nRow, bHide), FALSE);
}
BOOL CGXGridCore::WriteColHidden(ROWCOL nCol, BOOL bHide)
{
    GX_FORWARD(HideCellsImp, WriteColHidden(this, nCol, bHide), FALSE);
}
BOOL CGXGridCore::MoveRows(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest, UINT flags, GXCmdType ctCmd)
{
    // Without a row and column move implementation moves are refused with FALSE.
    GX_FORWARD(MoveRowsColsImp, MoveRows(this, nFrom, nTo, nDest, flags, ctCmd), FALSE);
}
BOOL CGXGridCore::MoveCols(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest, UINT flags, GXCmdType ctCmd)
{
    GX_FORWARD(MoveRowsColsImp, MoveCols(this, nFrom, nTo, nDest, flags, ctCmd), FALSE);
}
BOOL CGXGridCore::WriteRowMove(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    GX_FORWARD(MoveRowsColsImp, WriteRowMove(this, nFrom, nTo, nDest), FALSE);
}
BOOL CGXGridCore::WriteColMove(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    GX_FORWARD(MoveRowsColsImp, WriteColMove(this, nFrom, nTo, nDest), FALSE);
}
void CGXGridCore::RefreshRowMove(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest, UINT flags,
                                 BOOL bCreateHint)
{
    GX_FORWARD_VOID(MoveRowsColsImp, RefreshRowMove(this, nFrom, nTo, nDest, flags, bCreateHint));
}
void CGXGridCore::RefreshColMove(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest, UINT flags,
                                 BOOL bCreateHint)
{
    GX_FORWARD_VOID(MoveRowsColsImp, RefreshColMove(this, nFrom, nTo, nDest, flags, bCreateHint));
}

// Drag selection.
BOOL CGXGridCore::FindDragRange(ROWCOL nRow, ROWCOL nCol, CGXRange& range)
{
    // The drag-selection calls all go to the same implementation; with none installed,
    // FindDragRange and HitTestDragRange answer FALSE, so no drag range is ever found.
    GX_FORWARD(UserDragSelectRangeImp, FindDragRange(this, nRow, nCol, range), FALSE);
}
BOOL CGXGridCore::DrawDragFeedback(CDC* pDC, const CGXRange& range, ROWCOL nDest)
{
    GX_FORWARD(UserDragSelectRangeImp, DrawDragFeedback(this, pDC, range, nDest), FALSE);
}
BOOL CGXGridCore::HitTestDragRange(ROWCOL nRow, ROWCOL nCol)
{
    GX_FORWARD(UserDragSelectRangeImp, HitTestDragRange(this, nRow, nCol), FALSE);
}
void CGXGridCore::CancelDragSelect()
{
    GX_FORWARD_VOID(UserDragSelectRangeImp, CancelDragSelect(this));
}
BOOL CGXGridCore::CanDragRows()
{
    // The high bit (0x8000) of GetKeyState marks a key that is down; e.g. with Shift held the test
    // fails and the answer is FALSE. Dragging is allowed only while neither Ctrl nor Shift is
    // down.
    return !(::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_SHIFT) & 0x8000);
}
// The qualified call skips virtual dispatch, so an override of CanDragRows in a derived grid
// leaves column dragging on the core's key test.
BOOL CGXGridCore::CanDragCols() { return CGXGridCore::CanDragRows(); }
BOOL CGXGridCore::CanDropRows() { return TRUE; }
BOOL CGXGridCore::CanDropCols() { return TRUE; }
BOOL CGXGridCore::CanDragOutside() { return TRUE; }
BOOL CGXGridCore::CanDropOutside() { return TRUE; }

// Resizing by the user.
BOOL CGXGridCore::ApplyUserResize(ROWCOL nRow, ROWCOL nCol, int nMode)
{
    // The user resize steps all go to one implementation; without it ApplyUserResize answers FALSE
    // and the others do nothing.
    GX_FORWARD(UserResizeCellsImp, ApplyUserResize(this, nRow, nCol, nMode), FALSE);
}
void CGXGridCore::DrawResizeLine(ROWCOL nRow, ROWCOL nCol, int nMode, int nSize)
{
    GX_FORWARD_VOID(UserResizeCellsImp, DrawResizeLine(this, nRow, nCol, nMode, nSize));
}
void CGXGridCore::FinishUserResize(ROWCOL nRow, ROWCOL nCol, int nMode, int nSize)
{
    GX_FORWARD_VOID(UserResizeCellsImp, FinishUserResize(this, nRow, nCol, nMode, nSize));
}
void CGXGridCore::CancelUserResize()
{
    GX_FORWARD_VOID(UserResizeCellsImp, CancelUserResize(this));
}
// TRUE only when a resize implementation is installed; ChooseCursorAt checks this before it shows
// a sizing cursor on a column or row edge.
BOOL CGXGridCore::CanUserResizeCols() { return UserResizeCellsImp() != nullptr; }
// Qualified, like CanDragCols, so overriding CanUserResizeCols in a derived grid does not change
// the answer for rows.
BOOL CGXGridCore::CanUserResizeRows() { return CGXGridCore::CanUserResizeCols(); }
// These answer TRUE for every grid; whether resizing is possible at all is decided by the
// implementation checks above.
BOOL CGXGridCore::CanResizeColsFromCells() { return TRUE; }
BOOL CGXGridCore::CanResizeColsToZero() { return TRUE; }
BOOL CGXGridCore::CanResizeColHeaders() { return TRUE; }
BOOL CGXGridCore::CanResizeRowsFromCells() { return TRUE; }
BOOL CGXGridCore::CanResizeRowsToZero() { return TRUE; }
BOOL CGXGridCore::CanResizeRowHeaders() { return TRUE; }
// The row or column index is ignored; only the presence of the resize implementation counts.
BOOL CGXGridCore::MayResizeCol(ROWCOL) { return UserResizeCellsImp() != nullptr; }
BOOL CGXGridCore::MayResizeRow(ROWCOL) { return UserResizeCellsImp() != nullptr; }
// The start, move and end checks answer TRUE for any index and size.
BOOL CGXGridCore::MayStartColResize(ROWCOL) { return TRUE; }
BOOL CGXGridCore::MayStartRowResize(ROWCOL) { return TRUE; }
BOOL CGXGridCore::MayMoveColResize(ROWCOL, int) { return TRUE; }
BOOL CGXGridCore::MayMoveRowResize(ROWCOL, int) { return TRUE; }
BOOL CGXGridCore::MayEndColResize(ROWCOL, int) { return TRUE; }
BOOL CGXGridCore::MayEndRowResize(ROWCOL, int) { return TRUE; }

int GXGetDateOrder(BOOL bReload, BOOL& bFourDigitYear, TCHAR& cSeparator)
{
    // The library's date and time implementation fills bFourDigitYear and cSeparator when it is
    // present.
    if (CGXAbstractDateTimeImp* pImp = GXGetLibraryState().m_pDateTimeImp)
        return pImp->GetDateOrder(bReload, bFourDigitYear, cSeparator);
    // Without an implementation the answer is 3, and bFourDigitYear and cSeparator are left as the
    // caller passed them, so callers must set them first.
    return 3;
}

TCHAR GXGetTimeSeparator(BOOL bReload)
{
    // bReload reaches the implementation only; the fallback below ignores it.
    if (CGXAbstractDateTimeImp* pImp = GXGetLibraryState().m_pDateTimeImp)
        return pImp->GetTimeSeparator(bReload);
    // With no date and time implementation the separator is always ':'.
    return ':';
}
