// CGXCommandFactory: making commands, the undo and redo lists, undo, redo and transactions.
#include "features/GXCommandFactory.h"
#include "controls/GXControl.h"
#include "core/GXData.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "features/GXFeatureSwitches.h"

#include <memory>
#include <new>

namespace {
// A command taken off the head of the undo or redo list while it runs: it goes back to the
// head unless it ran, so a run that fails or throws leaves the list as it was. It is off the
// list while it runs, so nothing the run does to the lists can free it.
class CTakenCommand
{
public:
    // RemoveHead needs a non-empty list; Undo and Redo check for this before they take a command.
    explicit CTakenCommand(CObList& list)
        : m_list(list), m_pCmd(static_cast<CGXCommand*>(list.RemoveHead()))
    { }
    ~CTakenCommand()
    {
        // Not marked done: the command goes back to the head of the list it came from.
        if (m_pCmd != nullptr)
            m_list.AddHead(m_pCmd.release());
    }
    CTakenCommand(const CTakenCommand&) = delete;
    CTakenCommand& operator=(const CTakenCommand&) = delete;

    CGXCommand* Get() const { return m_pCmd.get(); }
    // The command ran: it is freed rather than put back.
    void Done() { m_pCmd.reset(); }

private:
    CObList& m_list;
    std::unique_ptr<CGXCommand> m_pCmd;
};
} // namespace

void GXImplementUndoRedo(CGXGridCore* pGrid)
{
    GXInstallGridFeature<gxSlotCommandFactory, CGXCommandFactory>(pGrid);
}

// Making the commands.
CGXCommand* CGXCommandFactory::MakeBlockCmd(LPCTSTR pszName) { return new CGXBlockCmd(pszName); }
// Each maker only constructs the matching command class from its arguments; what happens to any
// array or object passed in is decided by that class.
CGXCommand* CGXCommandFactory::MakeSetRowHeightCmd(ROWCOL nFrom, ROWCOL nTo, int* anHeights)
{
    return new CGXSetRowHeightCmd(nFrom, nTo, anHeights);
}
CGXCommand* CGXCommandFactory::MakeHideRowsCmd(ROWCOL nFrom, ROWCOL nTo, BOOL* abHidden)
{
    return new CGXHideRowsCmd(nFrom, nTo, abHidden);
}
CGXCommand* CGXCommandFactory::MakeSetDefaultRowHeightCmd(int nHeight)
{
    return new CGXSetDefaultRowHeightCmd(nHeight);
}
CGXCommand* CGXCommandFactory::MakeSetColWidthCmd(ROWCOL nFrom, ROWCOL nTo, int* anWidths)
{
    return new CGXSetColWidthCmd(nFrom, nTo, anWidths);
}
CGXCommand* CGXCommandFactory::MakeHideColsCmd(ROWCOL nFrom, ROWCOL nTo, BOOL* abHidden)
{
    return new CGXHideColsCmd(nFrom, nTo, abHidden);
}
CGXCommand* CGXCommandFactory::MakeSetDefaultColWidthCmd(int nWidth)
{
    return new CGXSetDefaultColWidthCmd(nWidth);
}
CGXCommand* CGXCommandFactory::MakeMoveRowsCmd(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    return new CGXMoveRowsCmd(nFrom, nTo, nDest);
}
CGXCommand* CGXCommandFactory::MakeMoveColsCmd(ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    return new CGXMoveColsCmd(nFrom, nTo, nDest);
}
CGXCommand* CGXCommandFactory::MakeRemoveRowsCmd(ROWCOL nFrom, ROWCOL nTo)
{
    return new CGXRemoveRowsCmd(nFrom, nTo);
}
CGXCommand* CGXCommandFactory::MakeRemoveColsCmd(ROWCOL nFrom, ROWCOL nTo)
{
    return new CGXRemoveColsCmd(nFrom, nTo);
}
CGXCommand* CGXCommandFactory::MakeInsertRowsCmd(ROWCOL nRow, ROWCOL nCount, int* anHeights,
                                                 CObArray* pCellStyles, CObArray* pRowStyles,
                                                 ROWCOL nColCount)
{
    return new CGXInsertRowsCmd(nRow, nCount, anHeights, pCellStyles, pRowStyles, nColCount);
}
CGXCommand* CGXCommandFactory::MakeInsertColsCmd(ROWCOL nCol, ROWCOL nCount, int* anWidths,
                                                 CObArray* pCellStyles, CObArray* pColStyles,
                                                 ROWCOL nRowCount)
{
    return new CGXInsertColsCmd(nCol, nCount, anWidths, pCellStyles, pColStyles, nRowCount);
}
CGXCommand* CGXCommandFactory::MakeSetCoveredCellsCmd(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom,
                                                      ROWCOL nRight)
{
    return new CGXSetCoveredCellsCmd(nTop, nLeft, nBottom, nRight);
}
CGXCommand* CGXCommandFactory::MakeSetStyleRangeCmd(const CGXRange& range, int nType,
                                                    CObArray* pStyles)
{
    return new CGXSetStyleRangeCmd(range, nType, pStyles);
}
CGXCommand* CGXCommandFactory::MakeSetFrozenRowsCmd(ROWCOL nFrozen, ROWCOL nHeader)
{
    return new CGXSetFrozenRowsCmd(nFrozen, nHeader);
}
CGXCommand* CGXCommandFactory::MakeSetFrozenColsCmd(ROWCOL nFrozen, ROWCOL nHeader)
{
    return new CGXSetFrozenColsCmd(nFrozen, nHeader);
}
CGXCommand* CGXCommandFactory::MakeMoveDataRowsCmd(CDWordArray* pOrder, const CGXRange& range)
{
    return new CGXMoveDataRowsCmd(pOrder, range);
}
CGXCommand* CGXCommandFactory::MakeMoveDataColsCmd(CDWordArray* pOrder, const CGXRange& range)
{
    return new CGXMoveDataColsCmd(pOrder, range);
}
CGXCommand* CGXCommandFactory::MakeChangeStylesMapCmd(const CGXStylesMap& stylesMap)
{
    return new CGXChangeStylesMapCmd(stylesMap);
}
CGXCommand* CGXCommandFactory::MakeChangePropertiesCmd(const CGXProperties& properties)
{
    return new CGXChangePropertiesCmd(properties);
}
CGXCommand* CGXCommandFactory::MakeChangeBaseStyleCmd(const CGXStyle& style, LPCTSTR pszName,
                                                      WORD wStyleId)
{
    return new CGXChangeBaseStyleCmd(style, pszName, wStyleId);
}
CGXCommand* CGXCommandFactory::MakeMoveCellsCmd(const CGXRange& range, ROWCOL nDestRow,
                                                ROWCOL nDestCol, CObject* pMoved)
{
    return new CGXMoveCellsCmd(range, nDestRow, nDestCol, pMoved);
}
CGXCommand* CGXCommandFactory::MakeSetRangeNameCmd(LPCTSTR pszName, BOOL bSet,
                                                   const CGXRange& range)
{
    return new CGXSetRangeNameCmd(pszName, bSet, range);
}
CGXCommand* CGXCommandFactory::MakeDeleteRangeNameCmd(LPCTSTR pszName, const CGXRange& range,
                                                      CObject* pUserObject)
{
    return new CGXDeleteRangeNameCmd(pszName, range, pUserObject);
}

// The data object's undo hooks.
BOOL CGXCommandFactory::SwitchRecording(CGXGridCore* pGrid, BOOL bOn)
{
    CGXData* pData = pGrid->GetData();
    // Without a data object, recording cannot be switched and FALSE is returned.
    return pData != nullptr ? pData->SetUndoMode(bOn) : FALSE;
}
CObject* CGXCommandFactory::TakePendingState(CGXGridCore* pGrid)
{
    CGXData* pData = pGrid->GetData();
    // The caller takes ownership of the data object's pending undo state; null without a data
    // object.
    return pData != nullptr ? pData->TakeUndoInfo() : nullptr;
}
BOOL CGXCommandFactory::RestorePendingState(CGXGridCore* pGrid, CObject* pState, BOOL bSwitchOff,
                                            int nReserved)
{
    CGXData* pData = pGrid->GetData();
    // FALSE without a data object or without a state to restore.
    if (pData == nullptr || pState == nullptr)
        return FALSE;
    return pData->RestoreUndoInfo(pState, bSwitchOff, nReserved);
}
// Takes the pending state and frees it; deleting a null pointer does nothing.
void CGXCommandFactory::DiscardPendingState(CGXGridCore* pGrid) { delete TakePendingState(pGrid); }

namespace {
// Puts the parameter object's read-only protection back however a command ends.
struct StoreGuardScope
{
    CGXGridParam* pParam;
    BOOL bOld;
    // The read-only protection is lifted while the object lives and set back to its earlier value
    // on exit, whether the command returns or throws. A null parameter object leaves both steps
    // out.
    explicit StoreGuardScope(CGXGridParam* p) : pParam(p), bOld(p != nullptr && p->m_bStoreGuard)
    {
        if (pParam != nullptr)
            pParam->m_bStoreGuard = FALSE;
    }
    ~StoreGuardScope()
    {
        if (pParam != nullptr)
            pParam->m_bStoreGuard = bOld;
    }
};

// The list a command of this mode goes to: the open block's sub-list while a transaction
// is open or a block command runs.
CObList* TargetList(CGXGridParam* pParam, GXCmdType ctCmd, BOOL bGroupRunning, BOOL* pbInBlock)
{
    // Do and Redo record onto the undo list; Undo and Rollback record onto the redo list.
    CObList* pList = (ctCmd == gxDo || ctCmd == gxRedo) ? &pParam->m_undoList : &pParam->m_redoList;
    *pbInBlock = FALSE;
    // While a transaction is open or a block command runs, a block at the list's head collects the
    // command instead. Example: while a block is undone, its new opposite block sits at the head
    // of the redo list, so each sub-command lands in it.
    if ((pParam->m_nTransactionLevel > 0 || bGroupRunning) && !pList->IsEmpty()) {
        CObject* pHead = pList->GetHead();
        if (pHead != nullptr && pHead->IsKindOf(RUNTIME_CLASS(CGXBlockCmd))) {
            *pbInBlock = TRUE;
            return &static_cast<CGXBlockCmd*>(pHead)->m_CmdList;
        }
    }
    return pList;
}

// The block of the open transaction: the command at the head of the undo list.
CGXBlockCmd* OpenBlock(CGXGridParam* pParam)
{
    if (pParam->m_undoList.IsEmpty())
        return nullptr;
    CObject* pHead = pParam->m_undoList.GetHead();
    return pHead != nullptr && pHead->IsKindOf(RUNTIME_CLASS(CGXBlockCmd))
        ? static_cast<CGXBlockCmd*>(pHead)
        : nullptr;
}
} // namespace

BOOL CGXCommandFactory::ExecuteCommand(CGXCommand* pCmd, CGXGridCore* pGrid, GXCmdType ctCmd)
{
    if (pCmd == nullptr)
        return FALSE;
    StoreGuardScope guard(pGrid->GetParam());
    CGXData* pData = pGrid->GetData();
    // The data object's own undo state is restored before the command runs. Recording stays on
    // except for a rollback, so that undo or redo can record the opposite state; the earlier mode
    // is then put back.
    if (pData != nullptr && pCmd->m_pUndoInfo != nullptr) {
        const BOOL bOld = pData->SetUndoMode(ctCmd != gxRollback);
        pData->RestoreUndoInfo(pCmd->m_pUndoInfo.get(), 1, 0);
        pData->SetUndoMode(bOld);
    }
    return pCmd->Execute(pGrid, ctCmd);
}

void CGXCommandFactory::RecordCommand(CGXGridCore* pGrid, CGXCommand* pCmd, GXCmdType ctCmd)
{
    // The factory owns the command from here: it is freed unless a list takes it.
    std::unique_ptr<CGXCommand> cmd(pCmd);
    CGXGridParam* pParam = pGrid->GetParam();
    if (cmd == nullptr || pParam == nullptr)
        return;
    // A new change makes the redo list useless, so it is cleared.
    if (ctCmd == gxDo)
        pParam->ClearRedoCommands();
    // A command that has no data state of its own takes the data object's pending state with it.
    if (cmd->m_pUndoInfo == nullptr)
        cmd->m_pUndoInfo.reset(TakePendingState(pGrid));
    BOOL bInBlock = FALSE;
    CObList* pList = TargetList(pParam, ctCmd, m_bGroupRunning, &bInBlock);
    // The oldest command falls off a full list: one per call, so a list holds at most the
    // limit plus one.
    if (!bInBlock && (DWORD)pList->GetCount() > pParam->m_nMaxUndoOp)
        delete pList->RemoveTail();
    try {
        ROWCOL nRow = 0, nCol = 0;
        // The current cell at recording time; Redo makes it current again.
        cmd->m_bCCell = pGrid->GetCurrentCell(nRow, nCol);
        cmd->m_nRow = nRow;
        cmd->m_nCol = nCol;
        pList->AddHead(cmd.get());
        // The list owns the command only after AddHead succeeds. If the code before this throws,
        // the unique_ptr frees the command.
        cmd.release();
    } catch (CException* e) {
        e->Delete(); // a step that cannot be recorded is dropped; the change itself stands
    } catch (const std::bad_alloc&) {
        // The lists' own allocations fail this way: dropped the same.
    }
}

void CGXCommandFactory::RemoveNewestCommand(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return;
    BOOL bInBlock = FALSE;
    // Uses the same list choice as RecordCommand, so inside an open block only the block's newest
    // sub-command is removed.
    CObList* pList = TargetList(pParam, ctCmd, m_bGroupRunning, &bInBlock);
    if (!pList->IsEmpty())
        delete pList->RemoveHead();
}

BOOL CGXCommandFactory::Undo(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    ROWCOL nRow = 0, nCol = 0;
    // An active edit is dealt with first: if the control refuses to cancel, nothing is undone.
    // Otherwise the control is reset to the stored value.
    if (pGrid->GetCurrentCell(nRow, nCol) && pGrid->IsActiveCurrentCell()) {
        CGXControl* pControl = pGrid->GetCurrentCellControl();
        if (pControl != nullptr) {
            if (!pControl->QueryCancelEdit())
                return FALSE;
            const BOOL bModified = pControl->GetModify();
            pControl->Init(nRow, nCol);
            pControl->Reset();
            pControl->OnCanceledEditing();
            // If there was unsaved typing, discarding it is the whole undo, and the undo list is
            // left alone.
            if (bModified)
                return TRUE; // this undo only discarded the typing
        }
    }
    if (pParam->m_undoList.IsEmpty())
        return FALSE;
    BOOL bResult = FALSE;
    {
        CTakenCommand cmd(pParam->m_undoList);
        // On success the command is freed, because its run has recorded the opposite on the redo
        // list. On failure it goes back to the head of the undo list.
        bResult = pGrid->ExecuteCommand(cmd.Get(), pGrid, gxUndo);
        if (bResult)
            cmd.Done();
    }
    // The grid is refreshed whether or not the undo succeeded.
    pGrid->RefreshAll(TRUE, nullptr, TRUE);
    pGrid->RefreshScrollBars(FALSE, FALSE);
    return bResult;
}

BOOL CGXCommandFactory::Redo(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr)
        return FALSE;
    ROWCOL nRow = 0, nCol = 0;
    // An active edit must first be stored or settled; if that fails, nothing is redone.
    if (pGrid->GetCurrentCell(nRow, nCol) && pGrid->IsActiveCurrentCell() &&
        !pGrid->SyncCurrentCell(FALSE, GX_INVALIDATE, FALSE))
        return FALSE;
    if (pParam->m_redoList.IsEmpty())
        return FALSE;
    BOOL bResult = FALSE;
    {
        CTakenCommand cmd(pParam->m_redoList);
        bResult = pGrid->ExecuteCommand(cmd.Get(), pGrid, gxRedo);
        if (bResult) {
            // The cell is copied out before Done frees the command.
            const BOOL bCCell = cmd.Get()->m_bCCell;
            nRow = cmd.Get()->m_nRow;
            nCol = cmd.Get()->m_nCol;
            cmd.Done();
            // The recorded cell becomes current only if the command had one and the cell still
            // lies within the grid's row and column counts.
            if (bCCell && nRow <= pGrid->GetRowCount() && nCol <= pGrid->GetColCount())
                pGrid->MakeCellCurrent(nRow, nCol, GX_UPDATENOW | 8);
        }
    }
    pGrid->RefreshAll(TRUE, nullptr, TRUE);
    pGrid->RefreshScrollBars(FALSE, FALSE);
    return bResult;
}

void CGXCommandFactory::BeginUndoBlock(CGXGridCore* pGrid, LPCTSTR pszName)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // With undo disabled, no block is opened, and Commit and Rollback also do nothing.
    if (pParam == nullptr || !pParam->m_bUndoEnabled)
        return;
    // A step opened inside an open one belongs to it: the outermost commit closes it.
    if (pParam->m_nTransactionLevel > 0) {
        // A nested begin only raises the level and remembers how many steps the open block held at
        // that point, so a nested rollback knows where to stop.
        ++pParam->m_nTransactionLevel;
        const CGXBlockCmd* pOpen = OpenBlock(pParam);
        m_anNestedMarks.push_back(pOpen != nullptr ? pOpen->m_CmdList.GetCount() : 0);
        return;
    }
    m_anNestedMarks.clear();
    m_strTransName = pszName != nullptr ? pszName : "";
    // The outermost begin puts a new, empty block at the head of the undo list, and TargetList
    // directs every command recorded until the commit into it.
    CGXBlockCmd* pBlock = new CGXBlockCmd(pszName);
    ROWCOL nRow = 0, nCol = 0;
    pBlock->m_bCCell = pGrid->GetCurrentCell(nRow, nCol);
    pBlock->m_nRow = nRow;
    pBlock->m_nCol = nCol;
    pParam->m_undoList.AddHead(pBlock);
    pParam->m_nTransactionLevel = 1;
}

void CGXCommandFactory::CommitUndoBlock(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || pParam->m_nTransactionLevel == 0 || !pParam->m_bUndoEnabled)
        return;
    // A nested commit only drops its mark; the outermost commit closes the block.
    if (--pParam->m_nTransactionLevel > 0) {
        if (!m_anNestedMarks.empty())
            m_anNestedMarks.pop_back();
        return;
    }
    m_anNestedMarks.clear();
    if (!pParam->m_undoList.IsEmpty()) {
        CObject* pHead = pParam->m_undoList.GetHead();
        // A transaction that recorded nothing leaves no empty step on the undo list.
        if (pHead->IsKindOf(RUNTIME_CLASS(CGXBlockCmd)) &&
            static_cast<CGXBlockCmd*>(pHead)->m_CmdList.IsEmpty())
            delete pParam->m_undoList.RemoveHead();
    }
}

void CGXCommandFactory::RollbackUndoBlock(CGXGridCore* pGrid)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr || pParam->m_nTransactionLevel == 0 || !pParam->m_bUndoEnabled)
        return;
    if (--pParam->m_nTransactionLevel > 0) {
        // A step inside the transaction: only what it recorded is taken back, newest first.
        if (m_anNestedMarks.empty())
            return;
        const INT_PTR nMark = m_anNestedMarks.back();
        m_anNestedMarks.pop_back();
        CGXBlockCmd* pOpen = OpenBlock(pParam);
        if (pOpen == nullptr)
            return;
        // Example: a mark of 3 with 5 steps in the open block runs the 2 newest steps back, newest
        // first, and frees them. The steps recorded before the nested begin stay.
        while (pOpen->m_CmdList.GetCount() > nMark) {
            std::unique_ptr<CGXCommand> pStep(
                static_cast<CGXCommand*>(pOpen->m_CmdList.RemoveHead()));
            ExecuteCommand(pStep.get(), pGrid, gxRollback);
        }
        pGrid->RefreshAll(TRUE, nullptr, TRUE);
        return;
    }
    m_anNestedMarks.clear();
    // The level is cleared first, so the transaction counts as closed even if the undo list is
    // empty.
    pParam->m_nTransactionLevel = 0;
    if (pParam->m_undoList.IsEmpty())
        return;
    // The block is taken off the undo list before it runs back, and it is freed afterward.
    std::unique_ptr<CGXCommand> pBlock(static_cast<CGXCommand*>(pParam->m_undoList.RemoveHead()));
    pBlock->Execute(pGrid, gxRollback);
    pBlock.reset();
    pGrid->RefreshAll(TRUE, nullptr, TRUE);
}

void CGXCommandFactory::ShowUndoPosition(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol,
                                         BOOL bMakeCurrent)
{
    // During a block run only the newest request is kept; CGXBlockCmd::Execute shows it when the
    // outermost run ends.
    if (m_bGroupRunning) {
        m_bPendingShow = TRUE;
        m_nPendingRow = nRow;
        m_nPendingCol = nCol;
        m_bPendingMakeCurrent = bMakeCurrent;
    } else if (bMakeCurrent && !pGrid->IsCurrentCell(nRow, nCol)) {
        pGrid->MakeCellCurrent(nRow, nCol, GX_UPDATENOW | 8);
    } else {
        pGrid->BringCellIntoView(nRow, nCol, GX_UPDATENOW, FALSE);
    }
    // The grid window is repainted at once, and only when it has a window handle.
    if (CWnd* pWnd = pGrid->GetGridWnd())
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->UpdateWindow();
}
