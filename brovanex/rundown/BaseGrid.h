// CBaseGrid: the view that shows a show's rows in a grid. It owns the row list and the
// column information, builds the grid's columns from the column information, writes the
// rows into grid rows, copies edited cells back into their rows, moves rows dragged in the
// grid, deletes rows, and calls the views derived from it back through its virtual
// operations. The grid never holds anything that is not in the row list first: every
// change goes through the list, which tells this view to rebuild the grid.
#pragma once
#include "BaseScriptList.h"
#include "BrovanexApi.h"
#include "ColInfo.h"
#include "FmtGrid.h"
#include "MyGridWnd.h"
#include "RundownRowsStep.h"
#include "fw/view.h"

#include <memory>

class CGXGridParam;

// While the rundown itself writes into its grid (values, colours, the time mask), the
// grid's read-only guard is lifted: those writes reach read-only cells too.
class CRundownGridWrite
{
public:
    explicit CRundownGridWrite(CGXGridCore* pCore);
    ~CRundownGridWrite();
    CRundownGridWrite(const CRundownGridWrite&) = delete;
    CRundownGridWrite& operator=(const CRundownGridWrite&) = delete;

private:
    CGXGridParam* m_pParam;
    BOOL m_bGuard;
};

// Which grid column shows each kind of data; -1 when it is not shown.
struct sColumns
{
    long col[16];
};

// Entries of sColumns.
enum RundownColumnIndex {
    COLIDX_ERT = 0,
    COLIDX_SOT = 1,
    COLIDX_TTL = 2,
    COLIDX_SLUG = 3,
    COLIDX_CUME = 5,
    COLIDX_PAGENO = 11,
    COLIDX_TALENT = 12,
    COLIDX_MISC1 = 13,
    COLIDX_MISC2 = 14,
    COLIDX_RECNO = 15
};

// Row colours of the rows that are not scripts.
const COLORREF RUNDOWN_BREAK_COLOR = 0x4040FF;
const COLORREF RUNDOWN_EOS_COLOR = 0xFF4040;
const COLORREF RUNDOWN_SEGMENT_COLOR = 0xC0C0C0;

// The row-heading column's width wherever its numbers fit in it.
const int RUNDOWN_ROW_HEADING_WIDTH = 20;

class BROVANEX_API CBaseGrid : public CView
{
    DECLARE_DYNCREATE(CBaseGrid)

protected:
    CBaseGrid();

public:
    ~CBaseGrid() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    // ---- the rundown's virtual contract (the order is fixed) ----
    virtual void OpenScript(CString& strPath);
    virtual void ChangeBreakTime(long nRow);
    virtual void OpenFile();
    virtual void SndScriptUpdateMsg(long, long);
    virtual void ChangeDisplayFormat();
    virtual int CheckBadSlug(long nRow, long nCol);
    virtual void ChangeGridField(long nRow, long nCol);
    virtual void RowChanged(long nRow);
    virtual bool BGLButtonClicked(unsigned long, unsigned long);
    virtual void BGLButtonDblClk(unsigned long nRow);
    virtual void DeleteSelectedScript(long);

    // ---- rows into the grid ----
    void RewriteGrid();
    void LoadValues(unsigned long nGridRow, CFileInfo* pRow);
    void AddSpecialLines(CFileInfo* pRow, long, long nGridRow);
    void AddSpecialLines(CFileInfo* pRow, long nGridRow) { AddSpecialLines(pRow, 0, nGridRow); }
    static CString ReCalcTTL(CString ert, CString sot);
    void SetGridValue(CGXGridCore* pCore, ROWCOL nRow, long nCol, const CString& strValue,
                      bool bUpdate = true);
    void SetGridValue(CGXGridCore* pCore, ROWCOL nRow, long nCol, long nValue);
    void ColorCell(ROWCOL nRow, ROWCOL nCol, COLORREF crBack, COLORREF crText);
    void ColorRow(CGXGridCore* pCore, long nIndex, COLORREF crBack, COLORREF crText);
    void ColorForeCell(CGXGridCore* pCore, ROWCOL nRow, long nCol, COLORREF crText);
    void SetArchiveRundownReadonly(CGXGridCore* pCore);
    void ResetGrid();
    long GetBOOLValue(ROWCOL nRow, ROWCOL nCol);
    // -1 when the Slug column is not shown; else the first grid row (from 0) whose Slug cell
    // reads "End of Show", or the row count when none does.
    long GetEOSrow();
    // The grid row (1-based) of the end-of-show row, found by its row type whichever
    // columns are shown; one past the last row when the list has none.
    long EndOfShowGridRow();
    // The first selected grid row less 1 (a list index), -1 when nothing is selected.
    long GetNextSelectedLine(long);
    // The list row shown in a grid row (through its record-number cell); null for none.
    CFileInfo* GetRowAt(ROWCOL nGridRow);
    // The list row with this position; null for none.
    CFileInfo* FindRowByPosition(long nPosition);
    // Deletes the selected rows, except the end-of-show row.
    void FileDelete();

    // ---- called by the grid window ----
    void BGStartEditing(ROWCOL nRow, ROWCOL nCol);
    // The edit of a cell ends: when the cell's control reported a change meanwhile, the cell
    // goes to its row (ChangeGridField).
    void BGEndEditing(ROWCOL nRow, ROWCOL nCol);
    // The current cell's control reports a change (text typed, pasted or cleared) ...
    void BGCellModified() { m_bCellChanged = 1; }
    // ... or drops it (Esc): the cell ends its edit as it was.
    void BGCellChangeDropped() { m_bCellChanged = 0; }
    // The SOT cell of a grid row shows the time in a masked edit of the time's length.
    void ShowSOT(ROWCOL nRow, const CString& time);
    // Called by the grid window before a character typed into it reaches the current cell.
    void BeforeCharTyped();
    // Makes a cell a masked time edit with the mask (its length the cell's maximum length).
    void SetTimeMask(ROWCOL nRow, ROWCOL nCol, const CString& mask);
    // The cell shows the text in a masked time edit of that mask, its control too when the
    // cell is current.
    void ShowTimeText(ROWCOL nRow, ROWCOL nCol, const CString& mask, const CString& text);
    void BGModifyCell(ROWCOL nRow, ROWCOL nCol);
    // Ends the editing of the current cell against the row it shows (typed text goes to
    // that row) and leaves no cell current. Every command that changes, saves or leaves the
    // rows calls it first, so a cell's control never carries one row's text to another.
    void EndCellEditing();
    // Drops the current cell and whatever its control holds, stored or not.
    void ForgetCurrentCell();
    void BGMoveRows(long nTarget);
    // After a command of the grid's own that wrote cells (paste, cut, a drag of cells):
    // each cell a user may edit of a script row whose text now differs from its row goes
    // to the row when the row can hold it (no reserved slug, an SOT that is a time), and
    // the grid is written again from the rows, so it shows nothing the show does not hold.
    // TTL and Cume follow; the derived view hears of the change through ChangeGridField.
    // The rows changed make one undo step, named by the grid library's text nStepName.
    void TakeChangedCells(UINT nStepName);
    // Whether the text is one of the special rows' slugs, which no script row may take.
    static bool IsReservedSlug(const CString& text);

    // ---- undo and redo (BaseGridUndo.cpp) ----
    // The rundown's undo steps are row steps (CRundownRowsStep) on the grid's undo and redo
    // lists; the grid records no cell commands of its own. Undo, Redo, their keys (Ctrl+Z,
    // Ctrl+Y) and the Edit commands go through the grid's command factory.
    // Puts the step's rows back to its values (an undo, a redo or a rollback) as a cell
    // edit goes: through the rows, TTL and Cume following, the grid written again from the
    // rows, the derived view told through ChangeGridField; the opposite step goes to the
    // other list. Rows that are gone are passed over.
    BOOL PutRowValues(const CRundownRowsStep& step, GXCmdType ctCmd);
    // Forgets every step of both lists (the rows they name are gone: the show was closed or
    // replaced).
    void ForgetAllSteps();
    // Drops from the steps the rows no longer in the list, and the steps left empty.
    void DropStepsOfGoneRows();

    // ---- drawing ----
    void SetRedraw(int bRedraw);
    void SetGridDisplay(int bRedraw) { SetRedraw(bRedraw); }
    void UpdateGrid();
    void Invalidate(int bErase = TRUE);
    void SetGridDefaults(CGXGridCore* pCore);
    // The row-heading column as wide as the last row's number needs in the heading's font,
    // and never narrower than RUNDOWN_ROW_HEADING_WIDTH.
    void FitRowHeadingWidth();
    void SetMessageHWnd();
    // Column Select on the column information.
    void OnColumninformation();

    static void SetupColumn(sColumns& columns, long nID, long nColumn);
    // Whether the grid column shows the kind of data (an entry of sColumns); never for a kind
    // the show hides (its entry -1, which no column number is, whatever its type).
    bool IsColumnOf(ROWCOL nCol, int nKind) const;
    static CString GetGridEditTimeString(const CString& text);
    static CString SetGridTimeString(const CString& digits);

    // ---- members (the derived views read several directly) ----
    CFmtGrid m_FmtGrid;
    long m_nColCount;
    CColInfo m_ColInfo;
    long m_bUseSegmentNumbering; // copy of the column information's word
    sColumns m_Columns;
    int m_bFirstUpdate;
    CMyGridWnd m_Grid;
    CString m_strShowPath;
    int m_bShowOpen;
    BaseScriptList m_ScriptList;
    long m_bUseScriptSeparator; // copy of the column information's word
    CString m_strShowName; // printed in the page header
    int m_bEditing;
    int m_bCellChanged; // the edited cell's control reported a change
    int m_nRedrawLock;
    HCURSOR m_hCursor;
    // Non-zero while the grid ends the edit of its current cell: the rows written again
    // meanwhile keep that cell current (RewriteGrid).
    int m_nKeepCurrentCell;

    // The grid window's child id.
    static const UINT GridWindowId = 0xE900 + 1;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnGridMessage(WPARAM wParam, LPARAM lParam);
    // The Edit commands (menus and toolbars) do what the grid's keys do: Cut and Paste go to
    // the show through its rows (CMyGridWnd), Copy copies the selected cells.
    afx_msg void OnEditCut();
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnEditCopy();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnEditUndo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // Find, Replace and Find Next are the grid's own (its find and replace dialog, in the
    // current cell's column); a Replace All reaches the show through its rows.
    afx_msg void OnEditFind();
    afx_msg void OnEditReplace();
    afx_msg void OnEditRepeat();
    afx_msg void OnUpdateEditFind(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The text of the cell in the list row's column (the copy-back of an edit).
    void CopyCellToRow(CFileInfo* pRow, long nCol, const CString& text);
    // The member of the row that a grid column shows and a user may edit; null for the
    // other columns, and for the slug and SOT of a row that is not a script.
    CString* EditableMember(CFileInfo* pRow, long nCol);
    // ChangeGridField for a cell a user edited, recorded as one undo step when its row changed.
    void ChangeFieldAsStep(long nRow, long nCol);
    // A new step for the grid's undo list, or null when the grid has no command factory.
    std::unique_ptr<CRundownRowsStep> NewRowsStep(UINT nNameId);
    // Puts a step that holds rows at the head of the undo list (a new action: the redo list
    // is emptied).
    void RecordRowsStep(std::unique_ptr<CRundownRowsStep> step);
    // Whether the Edit command has something to act on: an open show, and the grid's say.
    bool CanEditCut();
    bool CanEditCopy();
    bool CanEditPaste();
    bool CanFind();
};
