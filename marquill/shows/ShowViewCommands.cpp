// CShowView: the show commands of the rundown toolbar and menu, the rundown's callbacks to
// the editor, and the rows' reading times kept up to date with the editor.
#include "ShowView.h"

#include "BreakTime.h"
#include "MarquillResource.h"
#include "MarquillMessages.h"
#include "editor/ScriptConcern.h"
#include "editor/ScriptDoc.h"
#include "app/TXWords.h"

// Each update entry names a single command id; the show's commands are enabled only while a show
// is open (m_bShowOpen), and ID_FILE_SAVE goes to OnUpdateSave. WM_SCRIPT_UPDATED is how the
// editor reports a saved or closed script.
BEGIN_MESSAGE_MAP(CShowView, CRundownView)
    ON_COMMAND(IDM_NUMBER_SCRIPTS, &CShowView::OnNumberScripts)
    ON_COMMAND(IDM_NEW_SHOW_SCRIPT, &CShowView::OnNewShowScript)
    ON_COMMAND(IDM_ADD_SHOW_SCRIPT, &CShowView::OnAddShowScript)
    ON_COMMAND(IDM_OPEN_SHOW_SCRIPT, &CShowView::OnOpenShowScript)
    ON_COMMAND(IDM_REMOVE_SHOW_SCRIPT, &CShowView::OnRemoveShowScript)
    ON_COMMAND(IDM_ADD_BREAK, &CShowView::OnAddBreak)
    ON_COMMAND(IDM_COLUMN_INFORMATION, &CShowView::OnColumnInformation)
    ON_COMMAND(IDM_CHANGE_FILE, &CShowView::OnChangeFile)
    // One entry a command: the script view's Page Layout and 25% lie between these ids.
    ON_UPDATE_COMMAND_UI(IDM_ADD_SHOW_SCRIPT, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(IDM_OPEN_SHOW_SCRIPT, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(IDM_REMOVE_SHOW_SCRIPT, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(IDM_NEW_SHOW_SCRIPT, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(IDM_NUMBER_SCRIPTS, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(IDM_ADD_BREAK, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(IDM_COLUMN_INFORMATION, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(IDM_CHANGE_FILE, &CShowView::OnUpdateShowOpen)
    // Without a show there is no rundown to print.
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CShowView::OnUpdateShowOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CShowView::OnUpdateSave)
    ON_MESSAGE(WM_SCRIPT_UPDATED, &CShowView::OnScriptUpdated)
    ON_MESSAGE(WM_SHOW_FRAME_BUILT, &CShowView::OnAnswerOne)
    ON_MESSAGE(0x790, &CShowView::OnAnswerOne)
    ON_MESSAGE(0x791, &CShowView::OnAnswerZero)
    ON_WM_CONTEXTMENU()
    ON_WM_MENUSELECT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CShowView::OnInitialUpdate() { CRundownView::OnInitialUpdate(); }

// The display is redrawn first and the cumulative times are worked out after it, all under the
// wait cursor. bRebuild is passed straight to UpdateDisplay; the column dialog passes 1 and the
// other callers pass 0.
void CShowView::RefreshRundown(int bRebuild)
{
    BeginWaitCursor();
    UpdateDisplay(bRebuild);
    m_ScriptList.CalcCummTime();
    EndWaitCursor();
}

void CShowView::TileDocuments()
{
    // Tiling needs an MDI frame with a client window. When the main window is missing, is of
    // another kind, or has no client yet, nothing happens.
    CWnd* main = AfxGetMainWnd();
    CMDIFrameWnd* frame = main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
        ? static_cast<CMDIFrameWnd*>(main)
        : nullptr;
    if (frame != nullptr && frame->m_hWndMDIClient != nullptr)
        ::SendMessageA(frame->m_hWndMDIClient, WM_MDITILE, 0, 0);
}

// ---- the rundown's callbacks ---------------------------------------------------------------

void CShowView::OpenScript(CString& strPath)
{
    // An empty path opens nothing, but the documents are still tiled and the show is still marked
    // modified.
    if (!strPath.IsEmpty()) {
        // The rows naming the script show the time of its file as the editor opens it.
        const CString ert = CTXWordsDoc::GetFileReadingTime(strPath);
        // The reading time is read from the file before the editor opens it. The cumulative times
        // are worked out again only when a row's time really changed.
        if (!ert.IsEmpty() && SetScriptReadingTime(strPath, ert))
            m_ScriptList.CalcCummTime();
        GetTXWordsApp()->OpenDocumentFile(strPath);
    }
    TileDocuments();
    MarkModified();
}

void CShowView::ChangeBreakTime(long nPosition)
{
    // Any cell edit in progress is ended before the row is looked up and the dialog opens.
    EndCellEditing();
    CFileInfo* row = FindRowByPosition(nPosition);
    if (row == nullptr)
        return;
    CBreakTime dialog(this);
    dialog.m_strTime = row->TTL;
    if (dialog.DoModal() != IDOK)
        return;
    // A negative result means the typed time did not parse, and the row is left as it was.
    // Otherwise the row keeps the parsed seconds and also the text exactly as typed, as its TTL.
    const long seconds = CBreakTime::ParseSeconds(dialog.m_strTime);
    if (seconds < 0)
        return;
    row->BreakSeconds = seconds;
    row->TTL = dialog.m_strTime;
    MarkModified();
    RefreshRundown(0);
}

void CShowView::ChangeGridField(long nRow, long nCol)
{
    // The base class applies the edit; the rundown is then redrawn with fresh cumulative times
    // before the show is marked modified.
    CRundownView::ChangeGridField(nRow, nCol);
    RefreshRundown(0);
    MarkModified();
}

int CShowView::MakeNewFile(CString* pPath)
{
    CTXWordsApp* app = GetTXWordsApp();
    // 0 means no file was made: there is no path to fill, or no script template, or (below) the
    // dialog was cancelled or the save failed.
    if (pPath == nullptr || app->m_pScriptTemplate == nullptr)
        return 0;
    CString path = *pPath;
    if (path.IsEmpty() &&
        !CScriptConcern::DoPromptFileName(*app, path, 0, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                          FALSE))
        return 0;
    // The new script document is made without being shown, and it exists only long enough to be
    // saved under the path.
    CDocument* doc = app->m_pScriptTemplate->OpenDocumentFile(nullptr, FALSE);
    if (doc == nullptr)
        return 0;
    // A file already there is replaced by the save itself, which keeps it should the save
    // fail and keeps the name a file of letters beyond the code page was made under.
    const BOOL saved = doc->DoSave(path, TRUE);
    // The saved name is read before OnCloseDocument destroys the document. When it is empty, the
    // caller gets the path it asked for.
    const CString finalPath = doc->GetPathName();
    doc->OnCloseDocument();
    if (!saved)
        return 0;
    *pPath = finalPath.IsEmpty() ? path : finalPath;
    return 1;
}

int CShowView::GetFileName(CString& strPath)
{
    // The dialog works on a copy, so a cancel leaves strPath as the caller gave it.
    CString path = strPath;
    if (!CScriptConcern::DoPromptFileName(*GetTXWordsApp(), path, AFX_IDS_OPENFILE,
                                          OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE))
        return 0;
    strPath = path;
    return 1;
}

// ---- commands ------------------------------------------------------------------------------

void CShowView::OnNumberScripts()
{
    EndCellEditing();
    // m_bUseSegmentNumbering picks segment numbering or integer numbering for the renumbering of
    // the rows.
    if (m_bUseSegmentNumbering)
        m_ScriptList.SegReNum();
    else
        m_ScriptList.IntReNum();
    MarkModified();
}

void CShowView::OnNewShowScript()
{
    // Record numbers only rise, so every row FileAdd creates has a RecNo above the number taken
    // here. That is how TakeAddedRowsReadingTimes finds the new rows.
    const long lastRecNo = CFileInfo::g_RecNo;
    FileAdd();
    TakeAddedRowsReadingTimes(lastRecNo);
    MarkModified();
}

void CShowView::OnAddShowScript()
{
    const long lastRecNo = CFileInfo::g_RecNo;
    FileInsert();
    TakeAddedRowsReadingTimes(lastRecNo);
    MarkModified();
}

void CShowView::OnOpenShowScript()
{
    FileOpen();
    MarkModified();
    RefreshRundown(0);
    TileDocuments();
}

void CShowView::OnRemoveShowScript()
{
    FileDelete();
    MarkModified();
}

void CShowView::OnAddBreak()
{
    CBreakTime dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    const long seconds = CBreakTime::ParseSeconds(dialog.m_strTime);
    if (seconds < 0)
        return;
    AddBreak(seconds);
    RefreshRundown(0);
    MarkModified();
}

void CShowView::OnColumnInformation()
{
    EndCellEditing();
    OnColumninformation();
    // The column dialog can change what the grid shows, so the rundown is rebuilt (1) and not just
    // redrawn.
    RefreshRundown(1);
}

void CShowView::OnChangeFile()
{
    CDWordArray rows;
    m_Grid.GetSelectedRows(rows, FALSE, FALSE);
    bool changed = false;
    // Each selected script row gets its own file dialog. A cancel skips only that row, and break
    // or end-of-show rows are passed over.
    for (INT_PTR i = 0; i < rows.GetSize(); i++) {
        CFileInfo* row = GetRowAt(rows[i]);
        if (row == nullptr || row->RowType != ROW_SCRIPT)
            continue;
        CString path = row->ScriptPath;
        if (GetFileName(path)) {
            row->ScriptPath = path;
            TakeFileReadingTime(row);
            MarkModified();
            changed = true;
        }
    }
    // The cumulative times are worked out once, after the loop, and only when at least one row
    // took a new file.
    if (changed)
        m_ScriptList.CalcCummTime();
}

void CShowView::OnUpdateShowOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bShowOpen != 0); }

void CShowView::OnUpdateAlwaysOn(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CShowView::OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// The editor leaves the script's path and reading time on the application object before sending
// this message. An empty path changes nothing.
LRESULT CShowView::OnScriptUpdated(WPARAM, LPARAM)
{
    CTXWordsApp* app = GetTXWordsApp();
    const CString path = app->m_strUpdatedScriptPath;
    if (path.IsEmpty())
        return 0;
    SetScriptReadingTime(path, app->m_strUpdatedScriptERT);
    m_ScriptList.CalcCummTime();
    return 0;
}

bool CShowView::SetScriptReadingTime(const CString& strPath, const CString& strERT)
{
    bool changed = false;
    // pos is moved on only by GetRow, which is what ends the loop.
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        if (row->RowType == ROW_SCRIPT && row->ScriptPath.CompareNoCase(strPath) == 0) {
            // The comparison is made before the assignment, so the result is true only when some
            // matching row's time differed. Every matching row still gets its TTL worked out
            // again, changed or not.
            changed = changed || row->ERT != strERT;
            row->ERT = strERT;
            row->TTL = ReCalcTTL(row->ERT, row->SOT);
        }
    }
    return changed;
}

void CShowView::TakeFileReadingTime(CFileInfo* pRow)
{
    if (pRow->RowType != ROW_SCRIPT || pRow->ScriptPath.IsEmpty())
        return;
    // An empty result means the file could not be read, and the row keeps its ERT and TTL.
    const CString ert = CTXWordsDoc::GetFileReadingTime(pRow->ScriptPath);
    if (ert.IsEmpty())
        return;
    pRow->ERT = ert;
    pRow->TTL = ReCalcTTL(pRow->ERT, pRow->SOT);
}

void CShowView::TakeAddedRowsReadingTimes(long nLastRecNo)
{
    // Nothing added (a choice cancelled): the grid, its selection too, stays as it is.
    bool added = false;
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        if (row->RecNo > nLastRecNo) {
            TakeFileReadingTime(row);
            added = true;
        }
    }
    if (added)
        m_ScriptList.CalcCummTime();
}

void CShowView::OnContextMenu(CWnd*, CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_RUNDOWN_CONTEXT))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // A keyboard-opened context menu comes with -1 coordinates. The menu is then centred on the
    // view's window.
    if (point.x == -1)
        point.x = rect.CenterPoint().x;
    if (point.y == -1)
        point.y = rect.CenterPoint().y;
    CRect noDismiss(0, 0, 25, 25);
    popup->TrackPopupMenu(TPM_CENTERALIGN, point.x, point.y, this, &noDismiss);
}

void CShowView::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The context menu is the view's own (its commands come here first): the main window
    // shows the prompt of the item selected, and "Ready" again once the menu closes.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_MENUSELECT, MAKEWPARAM(nItemID, nFlags), (LPARAM)hSysMenu);
}
