// CGXGridUpdateHintImp: update hints between the views of one document. Each change of a
// grid becomes a CGXGridHint sent through the document to the other views, which replay it
// with the same grid operation and with hints off, so a change never bounces back.
// Switched on per grid by GXImplementUpdateHint.
#pragma once
#include "features/GXAbstractGridFeatures.h"
#include "features/GXGridHint.h"

class CGXGridUpdateHintImp final : public CGXAbstractGridUpdateHintImp
{
public:
    int HintUpdate(CGXGridCore* pGrid, CGXGridHint* pHint) override;
    BOOL SendResetControlHint(CGXGridCore* pGrid, int nValue) override;
    BOOL SendCurrentCellHint(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags) override;
    BOOL SendStoreCurrentCellHint(CGXGridCore* pGrid, BOOL bSave, UINT nFlags) override;
    BOOL SendRowCountHint(CGXGridCore* pGrid, ROWCOL nOldCount, UINT nFlags) override;
    BOOL SendColCountHint(CGXGridCore* pGrid, ROWCOL nOldCount, UINT nFlags) override;
    BOOL SendFrozenColsHint(CGXGridCore* pGrid, ROWCOL nOldFrozen, ROWCOL nOldHeader,
                            UINT nFlags) override;
    BOOL SendFrozenRowsHint(CGXGridCore* pGrid, ROWCOL nOldFrozen, ROWCOL nOldHeader,
                            UINT nFlags) override;
    BOOL SendTopRowHint(CGXGridCore* pGrid, ROWCOL nRow, UINT nFlags) override;
    BOOL SendLeftColHint(CGXGridCore* pGrid, ROWCOL nCol, UINT nFlags) override;
    BOOL SendInsertRowsHint(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nCount, UINT nFlags) override;
    BOOL SendInsertColsHint(CGXGridCore* pGrid, ROWCOL nFirst, ROWCOL nCount, UINT nFlags) override;
    BOOL SendRedrawRangeHint(CGXGridCore* pGrid, const CGXRange& range, UINT nFlags) override;
    BOOL SendRedrawAllHint(CGXGridCore* pGrid, UINT nFlags) override;
    BOOL SendRefreshHint(CGXGridCore* pGrid, CString* pErrorText) override;
    BOOL SendTabNameHint(CGXGridCore* pGrid) override;
    int SendScrollHint(CGXGridCore* pGrid, int nDirection) override;
    BOOL SendSelectRangeHint(CGXGridCore* pGrid, const CGXRange& range,
                             const CGXRangeList* pOldList) override;
    BOOL SendLockSelectionFrameHint(CGXGridCore* pGrid, BOOL bLock) override;
    BOOL SendSelectionHint(CGXGridCore* pGrid, POSITION pos, ROWCOL nOldTop, ROWCOL nOldLeft,
                           ROWCOL nOldBottom, ROWCOL nOldRight) override;
    BOOL SendAllSelectionsHint(CGXGridCore* pGrid) override;
    BOOL SendRowHeightsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, int* pOldSizes,
                            UINT nFlags) override;
    BOOL SendColWidthsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, int* pOldSizes,
                           UINT nFlags) override;
    BOOL SendZoomHint(CGXGridCore* pGrid, int nZoom) override;
    BOOL SendZoomChangedHint(CGXGridCore* pGrid, int nOldZoom, UINT nFlags) override;
    BOOL SendStyleRangeHint(CGXGridCore* pGrid, const CGXRange& range, const CGXStyle* pStyle,
                            GXModifyType mt, int nType, UINT nFlags) override;
    BOOL SendStylesMapHint(CGXGridCore* pGrid, UINT nFlags) override;
    BOOL SendPropertiesHint(CGXGridCore* pGrid, UINT nFlags) override;
    BOOL SendBaseStyleHint(CGXGridCore* pGrid, WORD wStyleId, UINT nFlags) override;
    BOOL SendCoveredCellsHint(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow,
                              ROWCOL nToCol, UINT nFlags) override;
    BOOL SendRedrawFloatedHint(CGXGridCore* pGrid, const CGXRange& range, UINT nFlags) override;
    BOOL SendRedrawMergedHint(CGXGridCore* pGrid, const CGXRange& range, UINT nFlags) override;
    BOOL SendMoveDataRowsHint(CGXGridCore* pGrid, const CGXRange& range, UINT nFlags) override;
    BOOL SendMoveDataColsHint(CGXGridCore* pGrid, const CGXRange& range, UINT nFlags) override;
    BOOL SendRemoveRowsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, int* pOldSizes,
                            UINT nFlags) override;
    BOOL SendRemoveColsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, int* pOldSizes,
                            UINT nFlags) override;
    BOOL SendMoveRowsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest,
                          UINT nFlags) override;
    BOOL SendMoveColsHint(CGXGridCore* pGrid, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest,
                          UINT nFlags) override;

private:
    // Hands the hint to the other views of the grid's document.
    static void Send(CGXGridCore* pGrid, CGXGridHint& hint);
    // Sends a hint about rows (bRows) or columns: n1 to n3 travel as the hint's rows or
    // columns 1 to 3, beside the flags, the count or value and the pointer.
    static BOOL SendLines(CGXGridCore* pGrid, int nId, BOOL bRows, ROWCOL n1, ROWCOL n2, ROWCOL n3,
                          UINT nFlags, int lValue = 0, void* vptr = nullptr);
    // Sends a hint that carries the range (and its corners as rows and columns 1 and 2) or,
    // with no range, its flags only.
    static BOOL SendRange(CGXGridCore* pGrid, int nId, const CGXRange* pRange, UINT nFlags,
                          void* vptr = nullptr);
    // The first scrolled row (bRows) or column, to the pane beside the grid; FALSE when
    // there is none.
    static BOOL SendFirstLine(CGXGridCore* pGrid, BOOL bRows, ROWCOL nLine, UINT nFlags);
    // The pane beside the grid in its splitter window (bRows: same splitter row, other
    // column), or null when there is none.
    static CWnd* SplitterPartner(CGXGridCore* pGrid, BOOL bRows);
    // The replay of a hint this grid takes (its id or -1).
    static int Replay(CGXGridCore* pGrid, CGXGridHint& h);
};

void GXImplementUpdateHint(CGXGridCore* pGrid);

// The grid's hint sender when it sends hints (linked to its document, the feature on), else
// null.
CGXAbstractGridUpdateHintImp* GXHintSender(CGXGridCore* pGrid);
