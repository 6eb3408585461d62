/*
 * Holds the rundown view's own state: the script rows (heap CFileInfo objects in m_ScriptList,
 * deleted by CleanUpShowList), the print template it owns and the cursor it loads. FileInsert,
 * FileAdd and AddBreak all go through FileAddInsert, which builds one row, marks it unplaced, adds
 * it to the list, places it at the target row and rewrites the grid. CRundownView passes the
 * current grid row to these.
 */
#include "RundownView.h"

#include "BrovanexResource.h"
#include "NewScriptDlg.h"
#include "RundownTime.h"
#include "ViewPrintPreview.h"
#include "fw/doctemplate.h"
#include "fw/resource_chain.h"
#include "fw/stdids.h"

IMPLEMENT_DYNCREATE(CBaseRundownView, CBaseGrid)

BEGIN_MESSAGE_MAP(CBaseRundownView, CBaseGrid)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CBaseRundownView::CBaseRundownView() : m_pPrintTemplate(nullptr), m_pPrintView(nullptr) { }

CBaseRundownView::~CBaseRundownView()
{
    CleanUpShowList();
    // OnSetupPrintTemplate makes the template only on first use; when it was never made this
    // deletes null, which does nothing.
    delete m_pPrintTemplate;
}

int CBaseRundownView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CBaseGrid::OnCreate(lpcs) == -1)
        return -1;
    // The rundown's cursor, found through the resource chain; shared, never destroyed.
    LPCSTR lpszCursor = MAKEINTRESOURCE(IDC_RUNDOWN_CURSOR);
    // When no module in the resource chain has the cursor, m_hCursor is left as it was.
    if (HINSTANCE hInst = AfxFindResourceHandle(lpszCursor, (LPCSTR)RT_GROUP_CURSOR))
        m_hCursor = ::LoadCursorA(hInst, lpszCursor);
    return 0;
}

CBaseRundownDoc* CBaseRundownView::GetDocument() const
{
    return static_cast<CBaseRundownDoc*>(m_pDocument);
}

// Returns 1 when a row was added, 0 when the file choice or the dialog was cancelled; a break
// skips both and is always added. With the base's MakeNewFile and GetFileName, which return 0, a
// script returns 0 before the dialog.
int CBaseRundownView::FileAddInsert(int nTargetRow, int bMakeNew, int bIsBreak, long nBreakSeconds)
{
    // Any open cell edit is ended before the list and the grid are rewritten below.
    EndCellEditing();
    CNewScriptDlg dialog(this);
    CFileInfo* row = new CFileInfo;
    if (bIsBreak) {
        row->Slug = "{Break}";
        row->BreakSeconds = nBreakSeconds;
        row->RowType = ROW_BREAK;
        // CalcBreakTime(90) gives "00:01:30"; a negative length gives "00:00:00".
        row->TTL = CalcBreakTime((int)nBreakSeconds);
    } else {
        const int chosen = bMakeNew ? MakeNewFile(&row->ScriptPath) : GetFileName(row->ScriptPath);
        // The row is not in the list yet, so it is deleted here on every cancel.
        if (chosen == 0) {
            delete row;
            return 0;
        }
        // The dialog starts with the file name after the last backslash; with no backslash
        // ReverseFind gives -1 and the whole path is used.
        dialog.Title = row->ScriptPath.Mid(row->ScriptPath.ReverseFind('\\') + 1);
        if (dialog.DoModal() != IDOK) {
            delete row;
            return 0;
        }
        row->Talent = dialog.Talent;
        row->Slug = dialog.Title;
        row->RowType = ROW_SCRIPT;
    }
    // The unplaced marker is what lets MoveRows below find this new row among the others.
    row->Position = ROW_POSITION_UNPLACED;
    row->SetRecNo();
    row->ERT = "00:00:00";
    row->SOT = "00:00:00";
    // A script's TTL stays empty: the grid shows the total of its ERT and SOT, the times
    // count it as nothing, and the file's reader works it out from them again.
    m_ScriptList.AddTail(row);

    if (dialog.m_bOpenInEditor)
        OpenScript(row->ScriptPath);

    if (nTargetRow == RUNDOWN_APPEND_ROW) {
        m_ScriptList.UpdatePosition();
        RewriteGrid();
    } else {
        // The only position passed is the unplaced marker, so just the new row goes to nTargetRow.
        CDWordArray positions;
        positions.Add((DWORD)ROW_POSITION_UNPLACED);
        m_ScriptList.MoveRows(&positions, nTargetRow);
        RewriteGrid();
    }
    // Counted only after the row is in the list and the grid.
    m_ColInfo.RowCount++;
    return 1;
}

int CBaseRundownView::MakeNewFile(CString*) { return 0; }

int CBaseRundownView::GetFileName(CString&) { return 0; }

void CBaseRundownView::FileInsert() { }

void CBaseRundownView::FileAdd() { }

void CBaseRundownView::SndMsg(int, long) { }

void CBaseRundownView::UnlockShow() { }

void CBaseRundownView::LockShow() { }

void CBaseRundownView::FileOpen() { OpenFile(); }

void CBaseRundownView::SetShow() { }

CString CBaseRundownView::CalcBreakTime(int nSeconds)
{
    return CRundownTime::BreakLength(nSeconds);
}

void CBaseRundownView::CleanUpShowList()
{
    while (!m_ScriptList.IsEmpty())
        delete static_cast<CFileInfo*>(m_ScriptList.RemoveHead());
    // No undo step can reach the rows any more.
    ForgetAllSteps();
}

void CBaseRundownView::UpdateDisplay(int bRebuild)
{
    BeginWaitCursor();
    SetRedraw(FALSE);
    if (bRebuild)
        ChangeDisplayFormat();
    EndWaitCursor();
}

// Characters that cannot stand in a file name, and control characters 1 to 31 except 16, become
// '_': "Lead.v2/A" gives "Lead_v2_A". The c != 0 test is there because strchr finds the set's
// terminator when asked for 0.
CString CBaseRundownView::FileName(CString text)
{
    for (int i = 0; i < text.GetLength(); i++) {
        const unsigned char c = (unsigned char)text[i];
        if (strchr(".*\\/?><:\"|'", c) != nullptr && c != 0)
            text.SetAt(i, '_');
        else if (c >= 1 && c <= 31 && c != 16)
            text.SetAt(i, '_');
    }
    return text;
}

// Export is enabled only while at least one row is selected.
void CBaseRundownView::OnUpdateFileExport(CCmdUI* pCmdUI)
{
    CDWordArray rows;
    pCmdUI->Enable(m_Grid.GetSelectedRows(rows, FALSE, FALSE) > 0);
}

// ---- CRundownView --------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRundownView, CBaseRundownView)

BEGIN_MESSAGE_MAP(CRundownView, CBaseRundownView)
    ON_COMMAND(ID_FILE_PRINT, &CRundownView::OnPrintCommand)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CRundownView::OnPrintPreviewCommand)
END_MESSAGE_MAP()

CRundownView::CRundownView() : m_dwReserved(0) { }

CRundownView::~CRundownView() { }

void CRundownView::OnInitialUpdate() { CBaseGrid::OnInitialUpdate(); }

// 0 when the grid window is not created yet or there is no current cell.
int CRundownView::GetCurrentGridRow()
{
    ROWCOL row = 0, col = 0;
    return m_Grid.m_hWnd != nullptr && m_Grid.GetCurrentCell(row, col) ? (int)row : 0;
}

// Inserts an existing script at the current row; FileAdd appends a new one, AddBreak inserts a
// break of nSeconds at the current row.
void CRundownView::FileInsert()
{
    BeginWaitCursor();
    FileAddInsert(GetCurrentGridRow(), 0, 0, 0);
    EndWaitCursor();
}

void CRundownView::FileAdd()
{
    BeginWaitCursor();
    FileAddInsert(RUNDOWN_APPEND_ROW, 1, 0, 0);
    EndWaitCursor();
}

void CRundownView::AddBreak(long nSeconds)
{
    BeginWaitCursor();
    FileAddInsert(GetCurrentGridRow(), 0, 1, nSeconds);
    EndWaitCursor();
}

void CRundownView::SetShow(CString strName) { m_strShowName = strName; }

void CRundownView::ResetShowDefaults() { m_ColInfo.SetDefaults(); }
