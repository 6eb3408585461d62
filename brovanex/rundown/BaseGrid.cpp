/*
 * A view that hosts one grid window and ties it to a rundown's row list. OnInitialUpdate creates
 * and configures the grid once. ChangeDisplayFormat then lays out one grid column per format
 * column, plus a hidden record-number column, and records in m_Columns which grid column shows
 * each kind (-1 where the kind is not shown). Later lookups, edits and colouring go through that
 * table. Cell edits are copied back into the list's CFileInfo rows, and grid rows are matched to
 * list rows either by the hidden record number or by list position. Grid writes go through
 * CRundownGridWrite, which clears the parameter object's store guard while the write runs and
 * restores it afterwards.
 */
#include "BaseGrid.h"

#include "ColumnSelectDlg.h"
#include "RundownTime.h"
#include "core/GXGridParam.h"
#include "core/GXProperties.h"
#include "core/GXRange.h"
#include "core/GXStyle.h"
#include "features/GXFeatureSwitches.h"
#include "res/GXResource.h"

IMPLEMENT_DYNCREATE(CBaseGrid, CView)

BEGIN_MESSAGE_MAP(CBaseGrid, CView)
    ON_WM_SIZE()
    ON_WM_ACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(RUNDOWN_GRID_MESSAGE, &CBaseGrid::OnGridMessage)
    ON_COMMAND(ID_EDIT_CUT, &CBaseGrid::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CBaseGrid::OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CBaseGrid::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CBaseGrid::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CBaseGrid::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CBaseGrid::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, &CBaseGrid::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CBaseGrid::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CBaseGrid::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CBaseGrid::OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_FIND, &CBaseGrid::OnEditFind)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &CBaseGrid::OnUpdateEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, &CBaseGrid::OnEditReplace)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, &CBaseGrid::OnUpdateEditFind)
    ON_COMMAND(ID_EDIT_REPEAT, &CBaseGrid::OnEditRepeat)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, &CBaseGrid::OnUpdateEditFind)
END_MESSAGE_MAP()

CBaseGrid::CBaseGrid()
    : m_nColCount(0), m_bUseSegmentNumbering(0), m_bFirstUpdate(1), m_bShowOpen(0),
      m_bUseScriptSeparator(0), m_bEditing(0), m_bCellChanged(0), m_nRedrawLock(0),
      m_hCursor(nullptr), m_nKeepCurrentCell(0)
{
    // -1 marks a column kind that no grid column shows; lookups require col >= 1 (or >= 0 for the
    // record column) before using it.
    for (long& col : m_Columns.col)
        col = -1;
    m_bUseSegmentNumbering = m_ColInfo.UseSegmentNumbering;
    m_bUseScriptSeparator = m_ColInfo.UseScriptSeparator;
}

CBaseGrid::~CBaseGrid() { }

void CBaseGrid::OnDraw(CDC*) { }

namespace {
// Grids need the library's window class in the program's instance; the library's start-up
// registers it, and a rundown made before that (or without it) registers it here.
void EnsureGridWindowClass()
{
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSA wc = {};
    if (::GetClassInfoA(instance, "GXWND", &wc))
        return;
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = "GXWND";
    AfxRegisterClass(&wc);
}
} // namespace

void CBaseGrid::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The flag makes the grid window be created only on the first initial update; later calls only
    // run SetMessageHWnd.
    if (m_bFirstUpdate) {
        m_bFirstUpdate = 0;
        EnsureGridWindowClass();
        m_Grid.SetParentView(this);
        // Created at 1 x 1 pixels; the move below fits it to the client area whenever that area is
        // not empty.
        m_Grid.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 1, 1), this,
                      GridWindowId);
        m_Grid.Initialize();
        GXImplementPrinting(&m_Grid);
        if (CGXGridParam* param = m_Grid.GetParam()) {
            param->EnableMoveCols(FALSE);
            param->EnableMoveRows(TRUE);
            param->SetSelectionFlags(121);
            param->m_wWholeRowMode = 2;
            param->EnableTrackRowHeight(0);
            // Cells change only through the row list: the grid records no cell commands of
            // its own; the rundown's undo steps are row steps (BaseGridUndo.cpp).
            param->m_bUndoEnabled = FALSE;
        }
        if (CGXProperties* properties = m_Grid.GetProperties()) {
            properties->SetColor(3, 0x0000FF);
            // The current cell's frame: the kind the grid names by its string 51008, set on
            // the grid's standard property of that name.
            properties->AddStandardUserProperty();
            CGXStyle frame;
            frame.SetValue(properties->m_astrChoices[2]);
            properties->SetUserProperty(GX_IDS_UP_CURRENTCELLFRAME, frame);
        }
        SetGridDefaults(&m_Grid);
        CRect client;
        GetClientRect(&client);
        if (!client.IsRectEmpty())
            m_Grid.MoveWindow(&client);
    }
    SetMessageHWnd();
}

// ---- the virtual contract's library bodies -----------------------------------------------

void CBaseGrid::OpenScript(CString&) { }

void CBaseGrid::ChangeBreakTime(long) { }

void CBaseGrid::OpenFile()
{
    CDWordArray rows;
    m_Grid.GetSelectedRows(rows, FALSE, FALSE);
    // Taken before the edit ends: ending it may redraw the grid and drop the selection.
    EndCellEditing();
    // Each selected row number is matched against the rows' Position. Rows with no match are
    // skipped, a break opens its break-time change, a script opens its script, and other kinds do
    // nothing.
    for (INT_PTR i = 0; i < rows.GetSize(); i++) {
        CFileInfo* row = FindRowByPosition((long)rows[i]);
        if (row == nullptr)
            continue;
        if (row->RowType == ROW_BREAK)
            ChangeBreakTime((long)rows[i]);
        else if (row->RowType == ROW_SCRIPT)
            OpenScript(row->ScriptPath);
    }
}

void CBaseGrid::SndScriptUpdateMsg(long, long) { }

void CBaseGrid::ChangeDisplayFormat()
{
    // Rebuilds the whole layout from m_ColInfo. A format with 5 columns gives grid columns 1 to 5,
    // the record column 6, a header row and one data row.
    m_FmtGrid = CFmtGrid(m_ColInfo);
    m_nColCount = (long)m_FmtGrid.GetColumnCount();
    SetGridDefaults(&m_Grid);
    // Reset so that kinds missing from the new format stay -1 rather than keeping old columns.
    for (long& col : m_Columns.col)
        col = -1;

    const ROWCOL n = (ROWCOL)m_nColCount;
    m_Grid.SetColCount(n + 1, 0);
    m_Grid.SetRowCount(1, 0);
    m_Grid.SetColWidth(0, 0, RUNDOWN_ROW_HEADING_WIDTH, nullptr, 0);
    m_Grid.SetRowHeight(0, 0, (int)m_FmtGrid.GetHeight(), nullptr, 0);

    if (CGXProperties* properties = m_Grid.GetProperties()) {
        properties->SetColor(0, m_FmtGrid.GetLineColor());
        // The two display flags take the format's vertical and horizontal line settings, any
        // nonzero value meaning on.
        properties->m_abDisplay[3] = m_FmtGrid.GetVertLines() != 0;
        properties->m_abDisplay[4] = m_FmtGrid.GetHorzLines() != 0;
    }
    m_Grid.m_crSelBack = m_FmtGrid.GetSelBackColor();
    m_Grid.m_crSelText = m_FmtGrid.GetSelForeColor();

    ROWCOL c = 1;
    // c counts from 1 in list order, so the k-th format column becomes grid column k, and
    // SetupColumn files it under its kind.
    for (POSITION pos = m_FmtGrid.GetColumns().GetHeadPosition(); pos != nullptr; c++) {
        const CFmtGridCol* format =
            static_cast<const CFmtGridCol*>(m_FmtGrid.GetColumns().GetNext(pos));
        SetupColumn(m_Columns, format->GetID(), (long)c);
        SetGridValue(&m_Grid, 0, (long)c, format->GetDisplayName(), false);
        // Any alignment other than centre or right becomes DT_LEFT.
        const UINT align = format->GetAlignment() == CFmtGridCol::AlignCentre ? DT_CENTER
            : format->GetAlignment() == CFmtGridCol::AlignRight               ? DT_RIGHT
                                                                              : DT_LEFT;
        CGXStyle style;
        style.SetControl(GX_IDS_CTRL_EDIT)
            .SetMaxLength((WORD)format->GetDataLength())
            .SetHorizontalAlignment(align)
            .SetFormat(0)
            .SetInterior(format->GetBackColor())
            .SetTextColor(format->GetForeColor())
            .SetReadOnly(format->IsEditable() == 0);
        m_Grid.SetStyleRange(CGXRange().SetCols(c), style, gxOverride, 0, 0);
        m_Grid.SetColWidth(c, c, format->GetWidth(), nullptr, 0);
    }

    // The hidden record-number column: the value is there, the cell shows nothing.
    const ROWCOL recCol = n + 1;
    CGXStyle recStyle;
    recStyle.SetControl(GX_IDS_CTRL_EDIT).SetMaxLength(50).SetFormat(12);
    m_Grid.SetStyleRange(CGXRange().SetCols(recCol), recStyle, gxOverride, 0, 0);
    // Width 0 keeps the column out of sight, while GetRowAt can still read its values.
    m_Grid.SetColWidth(recCol, recCol, 0, nullptr, 0);
    // Set after the loop, so a COLID_RECNO in the format cannot leave the record column pointing
    // at another column.
    m_Columns.col[COLIDX_RECNO] = (long)recCol;
    FitRowHeadingWidth();
    m_Grid.SetTopRow(1, 0);
}

bool CBaseGrid::IsReservedSlug(const CString& text)
{
    // Case is ignored: "break", "BREAK" and "Break" all match.
    return text.CompareNoCase("Break") == 0 || text.CompareNoCase("End Of Show") == 0 ||
        text.CompareNoCase("Segment") == 0;
}

int CBaseGrid::CheckBadSlug(long nRow, long nCol)
{
    return IsReservedSlug(m_Grid.GetValueRowCol((ROWCOL)nRow, (ROWCOL)nCol)) ? 1 : 0;
}

bool CBaseGrid::IsColumnOf(ROWCOL nCol, int nKind) const
{
    const long col = m_Columns.col[nKind];
    // A kind that is not shown holds -1, so it never matches any column, not even column 0.
    return col >= 1 && nCol == (ROWCOL)col;
}

CString* CBaseGrid::EditableMember(CFileInfo* row, long nCol)
{
    if (nCol < 1)
        return nullptr;
    const ROWCOL c = (ROWCOL)nCol;
    // The slug and SOT of the other rows are not theirs to take: the slug cell shows the
    // row's kind, and a break's TTL is its length, not a total of ERT and SOT.
    const bool script = row->RowType == ROW_SCRIPT;
    // Slug and SOT are given only for script rows; the other listed columns give their member for
    // any row type, and every other column gives null.
    return IsColumnOf(c, COLIDX_SLUG)  ? (script ? &row->Slug : nullptr)
        : IsColumnOf(c, COLIDX_PAGENO) ? &row->PageNo
        : IsColumnOf(c, COLIDX_TALENT) ? &row->Talent
        : IsColumnOf(c, COLIDX_MISC1)  ? &row->Misc1
        : IsColumnOf(c, COLIDX_MISC2)  ? &row->Misc2
        : IsColumnOf(c, COLIDX_SOT)    ? (script ? &row->SOT : nullptr)
                                       : nullptr;
}

void CBaseGrid::CopyCellToRow(CFileInfo* row, long nCol, const CString& text)
{
    CString* member = EditableMember(row, nCol);
    if (member == nullptr)
        return;
    *member = text;
    // Setting SOT recomputes TTL from ERT and the new SOT. ERT is never written here, so TTL only
    // needs updating on this path.
    if (member == &row->SOT)
        row->TTL = ReCalcTTL(row->ERT, row->SOT);
}

void CBaseGrid::ChangeGridField(long nRow, long nCol)
{
    // The header row, column 0 and cells holding a reserved slug text are never copied back to a
    // row.
    if (nRow < 1 || nCol < 1 || CheckBadSlug(nRow, nCol))
        return;
    // Positional: grid row n is the list entry at index n-1, so row 1 is the list's head.
    POSITION pos = m_ScriptList.FindIndex(nRow - 1);
    if (pos == nullptr)
        return;
    CFileInfo* row = static_cast<CFileInfo*>(m_ScriptList.GetAt(pos));
    CopyCellToRow(row, nCol, m_Grid.GetValueRowCol((ROWCOL)nRow, (ROWCOL)nCol));
}

void CBaseGrid::RowChanged(long) { }

bool CBaseGrid::BGLButtonClicked(unsigned long, unsigned long) { return true; }

void CBaseGrid::BGLButtonDblClk(unsigned long nRow)
{
    if (nRow != 0)
        OpenFile();
}

void CBaseGrid::DeleteSelectedScript(long) { }

// ---- helpers -------------------------------------------------------------------------------

void CBaseGrid::SetupColumn(sColumns& columns, long nID, long nColumn)
{
    switch (nID) {
    case COLID_ERT:
        columns.col[COLIDX_ERT] = nColumn;
        break;
    case COLID_SOT:
        columns.col[COLIDX_SOT] = nColumn;
        break;
    case COLID_TTL:
        columns.col[COLIDX_TTL] = nColumn;
        break;
    case COLID_SLUG:
        columns.col[COLIDX_SLUG] = nColumn;
        break;
    case COLID_CUME:
        columns.col[COLIDX_CUME] = nColumn;
        break;
    case COLID_PAGENO:
        columns.col[COLIDX_PAGENO] = nColumn;
        break;
    case COLID_TALENT:
        columns.col[COLIDX_TALENT] = nColumn;
        break;
    case COLID_MISC1:
        columns.col[COLIDX_MISC1] = nColumn;
        break;
    case COLID_MISC2:
        columns.col[COLIDX_MISC2] = nColumn;
        break;
    case COLID_RECNO:
        columns.col[COLIDX_RECNO] = nColumn;
        break;
    default:
        break;
    }
}

CString CBaseGrid::ReCalcTTL(CString ert, CString sot) { return CRundownTime::TotalTime(ert, sot); }

CString CBaseGrid::GetGridEditTimeString(const CString& text)
{
    return CRundownTime::GridEditTime(text);
}

CString CBaseGrid::SetGridTimeString(const CString& digits)
{
    return CRundownTime::FromGridEditTime(digits);
}

// Saves the guard and clears it for as long as the object lives; the destructor restores the saved
// value, so nested writers unwind in reverse order.
CRundownGridWrite::CRundownGridWrite(CGXGridCore* pCore)
    : m_pParam(pCore != nullptr ? pCore->GetParam() : nullptr),
      m_bGuard(m_pParam != nullptr ? m_pParam->m_bStoreGuard : FALSE)
{
    if (m_pParam != nullptr)
        m_pParam->m_bStoreGuard = FALSE;
}

CRundownGridWrite::~CRundownGridWrite()
{
    if (m_pParam != nullptr)
        m_pParam->m_bStoreGuard = m_bGuard;
}

void CBaseGrid::SetGridValue(CGXGridCore* pCore, ROWCOL nRow, long nCol, const CString& strValue,
                             bool)
{
    // -1 is the column number of a kind that is not shown, so such writes are dropped.
    if (nCol < 0 || pCore == nullptr)
        return;
    CRundownGridWrite write(pCore);
    // The cell is drawn again at once (while the grid's drawing is locked, when it opens).
    pCore->SetValueRange(CGXRange(nRow, (ROWCOL)nCol, nRow, (ROWCOL)nCol), strValue, GX_UPDATENOW);
}

void CBaseGrid::SetGridValue(CGXGridCore* pCore, ROWCOL nRow, long nCol, long nValue)
{
    CString text;
    // For example, 42 becomes "42" and is written through the string overload.
    text.Format("%ld", nValue);
    SetGridValue(pCore, nRow, nCol, text);
}

void CBaseGrid::ColorCell(ROWCOL nRow, ROWCOL nCol, COLORREF crBack, COLORREF crText)
{
    CGXStyle style;
    style.SetInterior(crBack).SetTextColor(crText);
    CRundownGridWrite write(&m_Grid);
    m_Grid.SetStyleRange(CGXRange(nRow, nCol, nRow, nCol), style, gxOverride, 0, 0);
}

void CBaseGrid::ColorRow(CGXGridCore* pCore, long nIndex, COLORREF crBack, COLORREF crText)
{
    CGXStyle style;
    style.SetInterior(crBack).SetTextColor(crText);
    // nIndex is zero-based, so index 0 colours grid row 1; the range covers columns 1 to the last
    // and leaves the header column alone.
    const ROWCOL row = (ROWCOL)(nIndex + 1);
    // The whole row, its read-only cells too.
    CRundownGridWrite write(pCore);
    pCore->SetStyleRange(CGXRange(row, 1, row, pCore->GetColCount()), style, gxOverride, 0, 0);
}

void CBaseGrid::ColorForeCell(CGXGridCore* pCore, ROWCOL nRow, long nCol, COLORREF crText)
{
    if (nCol == -1)
        return;
    CGXStyle style;
    style.SetTextColor(crText);
    CRundownGridWrite write(pCore);
    pCore->SetStyleRange(CGXRange(nRow, (ROWCOL)nCol, nRow, (ROWCOL)nCol), style, gxOverride, 0, 0);
}

void CBaseGrid::SetArchiveRundownReadonly(CGXGridCore* pCore)
{
    CGXStyle style;
    style.SetReadOnly(TRUE);
    pCore->SetStyleRange(CGXRange(0, 0, pCore->GetRowCount(), pCore->GetColCount()), style,
                         gxOverride, 0, 0);
}

void CBaseGrid::ResetGrid()
{
    // RemoveRows is called only when there is at least one row to remove.
    if (m_Grid.GetRowCount() > 0)
        m_Grid.RemoveRows(1, m_Grid.GetRowCount(), 0);
}

long CBaseGrid::GetBOOLValue(ROWCOL nRow, ROWCOL nCol)
{
    // atol gives 0 for empty or non-numeric text, so only a numeric value counts as set.
    return atol(m_Grid.GetValueRowCol(nRow, nCol));
}

long CBaseGrid::GetEOSrow()
{
    const long slug = m_Columns.col[COLIDX_SLUG];
    // The slug column is not shown, so the end-of-show row cannot be found by its text.
    if (slug < 1)
        return -1;
    const ROWCOL count = m_Grid.GetRowCount();
    // Starts at the header row and compares without case. With no match the row count comes back,
    // for example 12 for a 12-row grid.
    for (ROWCOL row = 0; row <= count; row++)
        if (m_Grid.GetValueRowCol(row, (ROWCOL)slug).CompareNoCase("End of Show") == 0)
            return (long)row;
    return (long)count;
}

long CBaseGrid::EndOfShowGridRow()
{
    long gridRow = 1;
    // Grid rows are counted from 1 beside the list walk. With 3 rows and no end-of-show row, the
    // result is 4.
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr; gridRow++)
        if (m_ScriptList.GetRow(pos)->RowType == ROW_END_OF_SHOW)
            return gridRow;
    return gridRow; // one past the last row: no row is on or after it
}

long CBaseGrid::GetNextSelectedLine(long)
{
    CDWordArray rows;
    if (m_Grid.GetSelectedRows(rows, FALSE, FALSE) == 0)
        return -1;
    // Takes the smallest selected row and makes it zero-based: rows {5, 2, 7} give 1, and a
    // selection of only row 0 gives -1.
    DWORD first = rows[0];
    for (INT_PTR i = 1; i < rows.GetSize(); i++)
        first = rows[i] < first ? rows[i] : first;
    return first >= 1 ? (long)first - 1 : -1;
}

CFileInfo* CBaseGrid::GetRowAt(ROWCOL nGridRow)
{
    const long recCol = m_Columns.col[COLIDX_RECNO];
    if (recCol < 0 || nGridRow < 1 || nGridRow > m_Grid.GetRowCount())
        return nullptr;
    // Matched by the hidden record number rather than by position. An empty or non-numeric record
    // cell reads as 0.
    const long recNo = atol(m_Grid.GetValueRowCol(nGridRow, (ROWCOL)recCol));
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        if (row->RecNo == recNo)
            return row;
    }
    return nullptr;
}

CFileInfo* CBaseGrid::FindRowByPosition(long nPosition)
{
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr;) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        // Position, not record number, is compared here; the first row with that Position wins.
        if (row->Position == nPosition)
            return row;
    }
    return nullptr;
}

void CBaseGrid::FileDelete()
{
    BeginWaitCursor();
    CDWordArray rows;
    m_Grid.GetSelectedRows(rows, FALSE, FALSE);
    CDWordArray recNos;
    for (INT_PTR i = 0; i < rows.GetSize(); i++) {
        // The end-of-show row is known by its type, whichever columns are shown.
        CFileInfo* row = GetRowAt(rows[i]);
        if (row != nullptr && row->RowType != ROW_END_OF_SHOW)
            recNos.Add((DWORD)row->RecNo);
    }
    // The rows are known by their record numbers now: ending an edit may redraw the grid.
    EndCellEditing();
    for (INT_PTR i = 0; i < recNos.GetSize(); i++) {
        m_ScriptList.DeleteSelectedScript((long)recNos[i]);
        // The row count goes down by one for each record removed.
        m_ColInfo.RowCount--;
    }
    // Removing rows is not undone; the steps of the rows removed have nothing to put back.
    if (recNos.GetSize() > 0)
        DropStepsOfGoneRows();
    if (m_Grid.GetParam() != nullptr)
        m_Grid.GetParam()->m_selRects.DeleteAreas();
    // Run once, after all the removals, rather than once for each row.
    m_ScriptList.CalcCummTime();
    EndWaitCursor();
}
