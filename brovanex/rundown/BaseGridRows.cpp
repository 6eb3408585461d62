// CBaseGrid: the rows written into the grid, edits copied back into the rows, dragged rows
// moved in the row list, and the grid's redrawing.
#include "BaseGrid.h"

#include "ColumnSelectDlg.h"
#include "RundownTime.h"
#include "controls/GXControl.h"
#include "controls/GXEditControl.h"
#include "core/GXGridParam.h"
#include "core/GXRange.h"
#include "core/GXStyle.h"
#include "features/GXAbstractGridFeatures.h"
#include "features/GXFeatureSwitches.h"
#include "features/GXGridMoveRowsColsImp.h"
#include "res/GXResource.h"

namespace {
// While the grid ends the edit of its current cell, the rows written again keep that cell.
class CCurrentCellKept
{
public:
    explicit CCurrentCellKept(int& nCount) : m_nCount(nCount) { ++m_nCount; }
    ~CCurrentCellKept() { --m_nCount; }
    CCurrentCellKept(const CCurrentCellKept&) = delete;
    CCurrentCellKept& operator=(const CCurrentCellKept&) = delete;

private:
    int& m_nCount;
};
} // namespace

void CBaseGrid::RewriteGrid()
{
    SetRedraw(FALSE);
    // The grid may be ending the edit of its current cell: storing it where it stays (a Tab
    // stores the cell, then moves on from it) or leaving it. That cell stays current when
    // its grid row still shows the same row, so that the grid goes on from it. Otherwise the
    // rows below may be others now: no cell keeps what its control held.
    ROWCOL keptRow = 0, keptCol = 0;
    const CFileInfo* keptFor = nullptr;
    if (m_nKeepCurrentCell > 0 && m_Grid.m_hWnd != nullptr &&
        m_Grid.GetCurrentCell(keptRow, keptCol))
        keptFor = GetRowAt(keptRow);
    ForgetCurrentCell();
    ResetGrid();
    const ROWCOL count = (ROWCOL)m_ScriptList.GetCount();
    m_Grid.SetRowCount(count, 0);
    if (count > 0)
        m_Grid.SetRowHeight(1, count, m_Grid.GetRowHeight(0), nullptr, 0);
    unsigned long gridRow = 1;
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr; gridRow++) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        if (row->RowType == ROW_SCRIPT)
            LoadValues(gridRow, row);
        else
            AddSpecialLines(row, row->Position, (long)gridRow);
    }
    if (keptFor != nullptr && keptCol <= m_Grid.GetColCount() && GetRowAt(keptRow) == keptFor) {
        m_Grid.StoreCurrentCell(TRUE, keptRow, keptCol);
        if (CGXControl* control = m_Grid.GetCurrentCellControl())
            control->Init(keptRow, keptCol);
    }
    FitRowHeadingWidth();
    SetRedraw(TRUE);
}

void CBaseGrid::FitRowHeadingWidth()
{
    if (m_Grid.m_hWnd == nullptr)
        return;
    // The largest number is the last row's; the heading's font may need more than the
    // design's 20 pixels for it from three digits on.
    int width = RUNDOWN_ROW_HEADING_WIDTH;
    const ROWCOL last = m_Grid.GetRowCount();
    if (last > 0) {
        CGXStyle style;
        m_Grid.ComposeStyleRowCol(last, 0, &style);
        if (CGXControl* control = m_Grid.LookupControl(style.GetControl())) {
            CString number;
            control->FormatDisplayText(number, last, 0, nullptr, style);
            CClientDC dc(&m_Grid);
            CFont* oldFont = control->LoadFont(&dc, style, &m_Grid.GetStandardStyle());
            const int textWidth = dc.GetTextExtent(number).cx;
            if (oldFont != nullptr)
                dc.SelectObject(oldFont);
            // The heading draws its number inside its margins.
            const CRect cell(0, 0, width, m_Grid.GetRowHeight(0));
            const int margins = cell.Width() - control->GetCellRect(last, 0, &cell, &style).Width();
            width = textWidth + margins > width ? textWidth + margins : width;
        }
    }
    if (m_Grid.GetColWidth(0) != width)
        m_Grid.SetColWidth(0, 0, width, nullptr, 0);
}

void CBaseGrid::LoadValues(unsigned long nGridRow, CFileInfo* row)
{
    const ROWCOL r = (ROWCOL)nGridRow;
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_SLUG], row->Slug);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_ERT], row->ERT);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_SOT], row->SOT);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_TTL], ReCalcTTL(row->ERT, row->SOT));
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_PAGENO], row->PageNo);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_TALENT], row->Talent);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_MISC1], row->Misc1);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_MISC2], row->Misc2);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_RECNO], row->RecNo);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_CUME], row->Cume);
}

void CBaseGrid::AddSpecialLines(CFileInfo* row, long, long nGridRow)
{
    const ROWCOL r = (ROWCOL)nGridRow;
    COLORREF color = RUNDOWN_SEGMENT_COLOR;
    switch (row->RowType) {
    case ROW_BREAK:
        SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_TTL], row->TTL);
        SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_SLUG], CString("Break"));
        SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_CUME], row->Cume);
        color = RUNDOWN_BREAK_COLOR;
        break;
    case ROW_END_OF_SHOW:
        SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_SLUG], CString("End of Show"));
        color = RUNDOWN_EOS_COLOR;
        break;
    default:
        SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_SLUG], CString("Segment"));
        break;
    }
    // What a user may type on these rows, and the row keeps: the number, the talent and the
    // free columns. The slug cell shows the row's kind and the SOT cell nothing (a break's
    // length is its TTL): neither takes typing.
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_PAGENO], row->PageNo);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_TALENT], row->Talent);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_MISC1], row->Misc1);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_MISC2], row->Misc2);
    SetGridValue(&m_Grid, r, m_Columns.col[COLIDX_RECNO], row->RecNo);
    ColorRow(&m_Grid, nGridRow - 1, color, RGB(255, 255, 255));
    for (int kind : {COLIDX_SLUG, COLIDX_SOT}) {
        const long col = m_Columns.col[kind];
        if (col < 1)
            continue;
        CGXStyle readOnly;
        readOnly.SetReadOnly(TRUE);
        CRundownGridWrite write(&m_Grid);
        m_Grid.SetStyleRange(CGXRange(r, (ROWCOL)col, r, (ROWCOL)col), readOnly, gxOverride, 0, 0);
    }
}

// ---- editing -------------------------------------------------------------------------------

void CBaseGrid::BGStartEditing(ROWCOL nRow, ROWCOL nCol)
{
    // Only a cell of the grid is edited: a cell beyond it would be made (the grid grows to
    // hold what is written), and a column number beyond every column at once is no memory.
    if (nRow == 0 || nRow > m_Grid.GetRowCount() || nCol == 0 || nCol > m_Grid.GetColCount() ||
        m_bEditing)
        return;
    m_bEditing = 1;
    m_bCellChanged = 0;
    CGXStyle style;
    m_Grid.ComposeStyleRowCol(nRow, nCol, &style);
    if (style.GetInclude(gxReadOnly) && style.GetReadOnly()) {
        m_bEditing = 0;
        m_Grid.OnCanceledEditing(nRow, nCol);
        return;
    }
    if (IsColumnOf(nCol, COLIDX_SOT)) {
        // The time is edited as four digits MMSS in a masked cell.
        ShowTimeText(nRow, nCol, "####", GetGridEditTimeString(m_Grid.GetValueRowCol(nRow, nCol)));
    }
}

void CBaseGrid::ShowSOT(ROWCOL nRow, const CString& time)
{
    const long col = m_Columns.col[COLIDX_SOT];
    if (col >= 1)
        ShowTimeText(nRow, (ROWCOL)col, CString('&', time.GetLength()), time);
}

void CBaseGrid::BeforeCharTyped()
{
    // A character typed into the current SOT cell starts its edit. The time is edited in a
    // masked control; a cell still in the plain one takes the masked control first (as a
    // time edited before keeps it), so that the character reaches the control the edit
    // goes on in, not one the cell gives up while the edit starts.
    ROWCOL row = 0, col = 0;
    if (m_bEditing || m_Grid.m_hWnd == nullptr || !m_Grid.GetCurrentCell(row, col) ||
        !IsColumnOf(col, COLIDX_SOT))
        return;
    CGXControl* control = m_Grid.GetCurrentCellControl();
    if (control != nullptr && control->IsActive())
        return;
    CGXStyle style;
    m_Grid.ComposeStyleRowCol(row, col, &style);
    if ((style.GetInclude(gxReadOnly) && style.GetReadOnly()) ||
        style.GetControl() == GX_IDS_CTRL_MASKEDIT)
        return;
    ShowSOT(row, m_Grid.GetValueRowCol(row, col));
}

void CBaseGrid::SetTimeMask(ROWCOL nRow, ROWCOL nCol, const CString& mask)
{
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_MASKEDIT)
        .SetUserAttribute(GX_IDS_UA_MASK, mask)
        .SetMaxLength((WORD)mask.GetLength());
    CRundownGridWrite write(&m_Grid);
    m_Grid.SetStyleRange(CGXRange(nRow, nCol, nRow, nCol), style, gxOverride, 0, 0);
}

void CBaseGrid::ShowTimeText(ROWCOL nRow, ROWCOL nCol, const CString& mask, const CString& text)
{
    SetTimeMask(nRow, nCol, mask);
    SetGridValue(&m_Grid, nRow, (long)nCol, text);
    // The current cell's control took its style and text when the cell became current (a
    // cell edited before keeps the masked control its time was shown in): it shows the
    // text in the new mask at once, all of it selected as in a cell just made current, or
    // typing would go on in the old mask.
    if (!m_Grid.IsCurrentCell(nRow, nCol))
        return;
    auto* control = dynamic_cast<CGXEditControl*>(m_Grid.GetCurrentCellControl());
    if (control != nullptr && control->IsInitRowCol(nRow, nCol)) {
        control->FreeStyle(FALSE);
        control->SetValue(text);
        control->SetSel(0, -1);
    }
}

void CBaseGrid::BGEndEditing(ROWCOL nRow, ROWCOL nCol)
{
    if (!m_bEditing)
        return;
    m_bEditing = 0;
    const bool changed = m_bCellChanged != 0;
    m_bCellChanged = 0;
    if (nRow == 0 || nRow > m_Grid.GetRowCount() || nCol == 0 || nCol > m_Grid.GetColCount())
        return;
    if (IsColumnOf(nCol, COLIDX_SOT)) {
        // The cell keeps its masked control; its mask takes the time as it stands.
        ShowSOT(nRow, SetGridTimeString(m_Grid.GetValueRowCol(nRow, nCol)));
    }

    // The cell goes to its row when its control reported a change. A cell no member of its
    // row keeps (a break's or the end of show's slug or SOT) changes nothing, and the grid,
    // its current cell too, stays as it is.
    POSITION pos = changed ? m_ScriptList.FindIndex((INT_PTR)nRow - 1) : nullptr;
    if (pos == nullptr)
        return;
    CFileInfo* row = static_cast<CFileInfo*>(m_ScriptList.GetAt(pos));
    if (EditableMember(row, (long)nCol) != nullptr) {
        // The grid goes on from this cell once its edit has ended.
        CCurrentCellKept kept(m_nKeepCurrentCell);
        ChangeFieldAsStep((long)nRow, (long)nCol);
    }
}

void CBaseGrid::TakeChangedCells(UINT nStepName)
{
    std::unique_ptr<CRundownRowsStep> step = NewRowsStep(nStepName);
    long changedRow = 0, changedCol = 0;
    const ROWCOL gridRows = m_Grid.GetRowCount();
    ROWCOL gridRow = 1; // the grid shows the list's rows in order
    for (POSITION pos = m_ScriptList.GetHeadPosition(); pos != nullptr && gridRow <= gridRows;
         gridRow++) {
        CFileInfo* row = m_ScriptList.GetRow(pos);
        for (ROWCOL col = 1; col <= m_Grid.GetColCount(); col++) {
            const CString* current = EditableMember(row, (long)col);
            if (current == nullptr)
                continue;
            const CString text = m_Grid.GetValueRowCol(gridRow, col);
            if (text == *current)
                continue;
            CGXStyle style;
            m_Grid.ComposeStyleRowCol(gridRow, col, &style);
            const bool readOnly = style.GetInclude(gxReadOnly) && style.GetReadOnly();
            const bool fits = IsColumnOf(col, COLIDX_SOT)
                ? CRundownTime::DayTime(CRundownTime::Seconds(text)) == text
                : !(IsColumnOf(col, COLIDX_SLUG) && IsReservedSlug(text));
            if (readOnly || !fits)
                continue;
            // The row as it was goes to the undo step, once.
            if (step != nullptr &&
                (step->m_rows.empty() || step->m_rows.back().recNo != row->RecNo))
                step->m_rows.push_back(CRundownRowsStep::Take(*row));
            CopyCellToRow(row, (long)col, text);
            changedRow = (long)gridRow;
            changedCol = (long)col;
        }
    }
    RecordRowsStep(std::move(step));
    // Cume follows, and the list's notice writes the grid again from the rows.
    m_ScriptList.CalcCummTime();
    if (changedRow != 0)
        ChangeGridField(changedRow, changedCol);
}

// Without a show there is nothing to cut, copy or paste into.
bool CBaseGrid::CanEditCut() { return m_bShowOpen && m_Grid.CanCut(); }
bool CBaseGrid::CanEditCopy() { return m_bShowOpen && m_Grid.CanCopy(); }
bool CBaseGrid::CanEditPaste() { return m_bShowOpen && m_Grid.CanPaste(); }

void CBaseGrid::OnEditCut()
{
    if (CanEditCut())
        m_Grid.Cut();
}

void CBaseGrid::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(CanEditCut()); }

void CBaseGrid::OnEditCopy()
{
    if (CanEditCopy())
        m_Grid.Copy();
}

void CBaseGrid::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(CanEditCopy()); }

void CBaseGrid::OnEditPaste()
{
    if (CanEditPaste())
        m_Grid.Paste();
}

void CBaseGrid::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanEditPaste()); }

// Find, Replace and Find Next are the grid's own, in the current cell's column.
bool CBaseGrid::CanFind()
{
    return m_bShowOpen && m_Grid.m_hWnd != nullptr && m_Grid.GetRowCount() > 0;
}

void CBaseGrid::OnEditFind()
{
    if (CanFind())
        m_Grid.ShowFindReplaceDialog(TRUE);
}

void CBaseGrid::OnEditReplace()
{
    if (CanFind())
        m_Grid.ShowFindReplaceDialog(FALSE);
}

void CBaseGrid::OnEditRepeat()
{
    if (!CanFind())
        return;
    CGXAbstractGridFindReplaceImp* imp = m_Grid.FindReplaceImp();
    if (imp == nullptr || !imp->OnEditRepeat(&m_Grid))
        m_Grid.OnTextNotFound(nullptr);
}

void CBaseGrid::OnUpdateEditFind(CCmdUI* pCmdUI) { pCmdUI->Enable(CanFind()); }

void CBaseGrid::BGModifyCell(ROWCOL nRow, ROWCOL nCol)
{
    ChangeFieldAsStep((long)nRow, (long)nCol);
}

void CBaseGrid::EndCellEditing()
{
    if (m_Grid.m_hWnd == nullptr || !m_Grid.IsCurrentCell())
        return;
    // Stored while the grid's rows are still the list's: the text goes to its own row.
    m_Grid.SyncCurrentCell(TRUE);
    ForgetCurrentCell();
}

void CBaseGrid::ForgetCurrentCell()
{
    if (m_Grid.m_hWnd == nullptr)
        return;
    // The focus stays in the grid when the cell's edit window had it.
    const HWND focus = ::GetFocus();
    const bool focusInGrid = focus != nullptr && ::IsChild(m_Grid.m_hWnd, focus);
    if (CGXControl* control = m_Grid.GetCurrentCellControl()) {
        control->SetActive(FALSE);
        control->Hide();
        control->Reset();
    }
    m_Grid.StoreCurrentCell(FALSE);
    m_bEditing = 0;
    if (focusInGrid && ::GetFocus() != focus)
        m_Grid.SetFocus();
}

void CBaseGrid::BGMoveRows(long nTarget)
{
    CDWordArray rows;
    m_Grid.GetSelectedRows(rows, FALSE, FALSE);
    // Taken before the edit ends: ending it may redraw the grid and drop the selection.
    EndCellEditing();
    m_ScriptList.MoveRows(&rows, nTarget);
    if (m_Grid.GetParam() != nullptr)
        m_Grid.GetParam()->m_selRects.DeleteAreas();
    RewriteGrid();
}

// ---- drawing -------------------------------------------------------------------------------

void CBaseGrid::SetRedraw(int bRedraw)
{
    if (m_nRedrawLock != 0 || m_Grid.m_hWnd == nullptr)
        return;
    if (CGXGridParam* param = m_Grid.GetParam())
        param->m_bLockUpdate = !bRedraw;
    m_Grid.InvalidateRect(nullptr, FALSE);
    if (bRedraw)
        m_Grid.Redraw();
}

void CBaseGrid::UpdateGrid()
{
    if (CWnd* frame = GetParentFrame())
        frame->UpdateWindow();
    if (CGXGridParam* param = m_Grid.GetParam())
        param->m_bLockUpdate = FALSE;
    if (m_Grid.m_hWnd != nullptr) {
        m_Grid.InvalidateRect(nullptr, FALSE);
        m_Grid.Redraw();
    }
}

void CBaseGrid::Invalidate(int bErase)
{
    CView::Invalidate(bErase);
    if (m_Grid.m_hWnd != nullptr)
        m_Grid.InvalidateRect(nullptr, bErase);
}

void CBaseGrid::SetGridDefaults(CGXGridCore* pCore)
{
    pCore->SetScrollBarPolicy(SB_HORZ, 2);
    pCore->SetScrollBarPolicy(SB_VERT, 2);
    // Rows are dragged to move them, and rows and columns sized with the mouse, whichever
    // features the library's control factory gives every grid.
    GXImplementMoveRowsCols(pCore);
    GXImplementUserResizeCells(pCore);
}

void CBaseGrid::SetMessageHWnd() { m_ScriptList.SetMessageHWnd(m_hWnd); }

void CBaseGrid::OnColumninformation()
{
    CColumnSelectDlg::Run(m_ColInfo, m_bUseSegmentNumbering, m_bUseScriptSeparator, this);
}

// ---- messages ------------------------------------------------------------------------------

void CBaseGrid::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_Grid.m_hWnd == nullptr)
        return;
    m_Grid.MoveWindow(0, 0, cx, cy);
    if (cx > 0 && cy > 0 && nType == 0)
        m_Grid.InvalidateRect(nullptr, FALSE);
}

void CBaseGrid::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CView::OnActivate(nState, pWndOther, bMinimized);
    SetRedraw(TRUE);
}

void CBaseGrid::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    if (m_Grid.m_hWnd != nullptr)
        m_Grid.SetFocus();
}

BOOL CBaseGrid::OnEraseBkgnd(CDC* pDC)
{
    if (m_Grid.m_hWnd != nullptr)
        m_Grid.InvalidateRect(nullptr, FALSE);
    return CView::OnEraseBkgnd(pDC);
}

LRESULT CBaseGrid::OnGridMessage(WPARAM wParam, LPARAM)
{
    SetRedraw(FALSE);
    if (wParam == (WPARAM)RUNDOWN_GRID_REBUILD)
        RewriteGrid();
    SetRedraw(TRUE);
    return 1;
}
