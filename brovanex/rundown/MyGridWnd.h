// The rundown's grid window: a grid that shows the selection in the rundown's colours,
// never clears a cell with Delete, and hands double-clicks, edits, row drags and the
// current row to the rundown view that owns it.
#pragma once
#include "BrovanexApi.h"
#include "core/GXGridWnd.h"

class CBaseGrid;

class BROVANEX_API CMyGridWnd : public CGXGridWnd
{
public:
    CMyGridWnd();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    // The rundown view that made this grid, told before the window is created.
    void SetParentView(CBaseGrid* pView) { m_pView = pView; }
    CBaseGrid* GetParentView() const { return m_pView; }

    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt = gxCopy,
                        int nType = 0) override;
    void DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem) override;
    BOOL OnDeleteCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    // Every double click on a row, on its header or on one of its cells (whose control
    // would take it otherwise), goes to the view's open for that row.
    BOOL HandleLButtonDblClk(UINT nFlags, CPoint point) override;
    BOOL MoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, UINT flags = GX_INVALIDATE,
                  GXCmdType ctCmd = gxDo) override;
    BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
    void OnCanceledEditing(ROWCOL nRow, ROWCOL nCol) override;
    // The view hears of every change the current cell's control reports.
    void OnCellModified(ROWCOL nRow, ROWCOL nCol) override;
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A double click on the window a cell's control shows over the cell opens the row too,
    // also when its first click went to the grid and showed that window.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A read-only cell is not edited: the keys stay with the grid (arrows move on).
    BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;

    // The grid's own commands that write cells reach the show only through the view's row
    // list (CBaseGrid::TakeChangedCells); the Delete key and Clear never clear a cell.
    BOOL Paste() override;
    BOOL Cut() override;
    BOOL Clear(BOOL bStyleOrValue = TRUE) override;
    BOOL CanClear() override;
    BOOL CopyCells(const CGXRange& range, ROWCOL nRow, ROWCOL nCol,
                   UINT flags = GX_INVALIDATE) override;
    BOOL MoveCells(const CGXRange& range, ROWCOL nRow, ROWCOL nCol, CObject* pUndoInfo = nullptr,
                   UINT flags = GX_INVALIDATE, GXCmdType ctCmd = gxDo) override;
    // The Replace dialog's Replace All writes the cells it changes: through the rows too.
    BOOL HandleFindReplace(CWnd* pDialog) override;

    // The target handed to the view when rows first..last are dropped at dest: the row
    // they go behind.
    static long MoveTarget(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow);

    COLORREF m_crSelBack; // the selection's interior
    COLORREF m_crSelText; // and its text

private:
    // Ctrl+Y redoes, as the program's Edit menu says (the grid's own key is Ctrl+R).
    BOOL HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // Runs a command of the grid that may write cells; the outermost one hands what it
    // wrote to the view, as one undo step named by the grid library's text nStepName.
    template<class Command>
    BOOL ThroughRows(UINT nStepName, Command command);

    CBaseGrid* m_pView;
    BOOL m_bPainting;
    int m_nCellCommands; // nesting of the commands that may write cells
    // The last press of the left button in the grid or a cell's window: which, when, where.
    struct Press
    {
        HWND hwnd = nullptr;
        DWORD time = 0;
        POINT pt = {0, 0};
    } m_lastPress;
};
