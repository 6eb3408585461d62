// The command base, the block command and the helpers every command shares.
#include "features/GXCommand.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXLongOperation.h"
#include "core/GXResourceString.h"
#include "features/GXCommandFactory.h"
#include "features/GXLongOperationImp.h"
#include "fw/clock.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGXCommand, CObject)
IMPLEMENT_DYNAMIC(CGXBlockCmd, CGXCommand)

CGXCommand::CGXCommand() : m_nRow(0), m_nCol(0), m_bCCell(FALSE) { }

CGXCommand::~CGXCommand() = default;

// strName is the caller's cache. The text is loaded only while the cache is empty, and a failed
// load or an empty text leaves " ", so the cache is never left empty and the text is loaded only
// once.
LPCTSTR GXCommandName(CString& strName, UINT nId)
{
    if (strName.IsEmpty() && !GXLoadString(nId, strName))
        strName = " ";
    if (strName.IsEmpty())
        strName = " ";
    return strName;
}

void GXDeleteStyleArray(CObArray* pArray)
{
    if (pArray == nullptr)
        return;
    for (INT_PTR i = 0; i < pArray->GetSize(); ++i) {
        CObject* p = pArray->GetAt(i);
        // A CObList element owns objects of its own; they are deleted before the list itself is
        // deleted below.
        if (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CObList))) {
            CObList* pList = static_cast<CObList*>(p);
            while (!pList->IsEmpty())
                delete pList->RemoveHead();
        }
        delete p;
    }
    delete pArray;
}

// "%1" (or "%s") of a progress format replaced by the block's name; an empty format stays
// empty.
static CString FormatProgress(const CString& strFormat, const CString& strName)
{
    CString s(strFormat);
    // Only one kind of placeholder is replaced: every "%1" when there is any, otherwise every
    // "%s".
    if (s.Find("%1") >= 0)
        s.Replace("%1", strName);
    else if (s.Find("%s") >= 0)
        s.Replace("%s", strName);
    return s;
}

// m_CmdList grows in blocks of 10 nodes. A null name gives the block the name "Block".
CGXBlockCmd::CGXBlockCmd(LPCTSTR pszName)
    : m_CmdList(10), m_strName(pszName != nullptr ? pszName : "Block")
{ }

CGXBlockCmd::~CGXBlockCmd()
{
    // The block owns its sub-commands and deletes every one of them with itself.
    while (!m_CmdList.IsEmpty())
        delete m_CmdList.RemoveHead();
}

namespace {
// Restores the grid's group-command state and the parameter's lock-update flag however
// the block's run ends.
struct BlockRunScope
{
    CGXCommandFactory* pFactory;
    CGXGridParam* pParam;
    BOOL bOldRunning, bOldLock, bLocked;
    // The group flag goes back to its earlier value rather than to FALSE, so a block that runs
    // inside another still counts as grouped after it ends. The lock flag is restored only when
    // this run set it.
    ~BlockRunScope()
    {
        pFactory->m_bGroupRunning = bOldRunning;
        if (bLocked)
            pParam->m_bLockUpdate = bOldLock;
    }
};
} // namespace

BOOL CGXBlockCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    CGXGridParam* pParam = pGrid->GetParam();
    CGXCommandFactory* pFactory = dynamic_cast<CGXCommandFactory*>(pGrid->CommandFactory());
    if (pParam == nullptr || pFactory == nullptr)
        return FALSE;

    CGXLongOperation longOp;
    CGXGridLibraryState& state = *pGrid->m_pLibState;
    if (ctCmd == gxRedo)
        longOp.ShowStatusText(FormatProgress(state.m_astrTexts[gxTextRedoing], m_strName));
    else if (ctCmd == gxUndo)
        longOp.ShowStatusText(FormatProgress(state.m_astrTexts[gxTextUndoing], m_strName));
    else
        longOp.ShowStatusText(m_strName);

    // The opposite block collects the opposite of each sub-command.
    CObList& target = ctCmd == gxRedo ? pParam->m_undoList : pParam->m_redoList;
    CGXBlockCmd* pNew = nullptr;
    // Other modes, such as a rollback, build no opposite block.
    if (ctCmd == gxUndo || ctCmd == gxRedo) {
        pNew = new CGXBlockCmd(m_strName);
        target.AddHead(pNew);
    }

    const INT_PTR nCount = m_CmdList.GetCount();
    BOOL bResult = TRUE;
    {
        // Updates are locked only when the block has more than one step; a single step draws as it
        // goes.
        BlockRunScope scope {pFactory, pParam, pFactory->m_bGroupRunning, pParam->m_bLockUpdate,
                             nCount > 1};
        pFactory->m_bPendingShow = FALSE;
        pFactory->m_bGroupRunning = TRUE;
        if (nCount > 1)
            pParam->m_bLockUpdate = TRUE;
        fw::Clock& clock = GXGetClock();
        const DWORD dwStart = clock.Now();
        // Messages are pumped and progress is shown only once the run has taken longer than the
        // long-operation delay.
        const DWORD dwPump = GXGetLongOperationState().dwTicksFirst;
        // A block of several steps shows how far it is, unless an outer operation does.
        const BOOL bShowProgress = nCount > 1 && GXGetLongOperationSettings().nPercent < 0;
        ULONGLONG nDone = 0;
        for (POSITION pos = m_CmdList.GetHeadPosition(); pos != nullptr && bResult;) {
            CGXCommand* pCmd = static_cast<CGXCommand*>(m_CmdList.GetNext(pos));
            bResult = pGrid->ExecuteCommand(pCmd, pGrid, ctCmd);
            // Progress counts in hundredths of a step, so nDone / nCount is a percentage. Example:
            // after 1 of 4 steps, 100 / 4 = 25.
            nDone += 100;
            if (clock.Now() - dwStart > dwPump) {
                if (bShowProgress)
                    GXLongOperationSetPercent((int)std::min<ULONGLONG>(100, nDone / nCount));
                BOOL bCanceled = FALSE;
                longOp.PumpMessages(bCanceled);
            }
        }
    }
    // When updates were locked, the whole grid is redrawn once at the end.
    if (nCount > 1)
        pGrid->RedrawAll(GX_UPDATENOW, TRUE);

    // A failed run drops the opposite block, but only while it is still at the head of its list.
    if (pNew != nullptr && !bResult && !target.IsEmpty() && target.GetHead() == pNew) {
        target.RemoveHead();
        delete pNew;
    }
    // A position deferred by ShowUndoPosition during the run is shown now, unless an outer block
    // is still running and will show it itself.
    if (!pFactory->m_bGroupRunning && pFactory->m_bPendingShow) {
        pFactory->m_bPendingShow = FALSE;
        pFactory->ShowUndoPosition(pGrid, pFactory->m_nPendingRow, pFactory->m_nPendingCol,
                                   pFactory->m_bPendingMakeCurrent);
    }
    return bResult;
}
