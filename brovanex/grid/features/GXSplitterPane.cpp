/*
 * Finds whether a grid's window is a pane of a splitter window and at which row and column, by
 * asking the window's parent; a window without a handle counts as no pane and gives null with 0,
 * 0.
 */
#include "features/GXSplitterPane.h"
#include "fw/splitter.h"

CSplitterWnd* GXSplitterPaneOf(CGXGridCore* pGrid, int* pnRow, int* pnCol)
{
    int nRow = 0, nCol = 0;
    CSplitterWnd* pSplitter = nullptr;
    CWnd* pWnd = pGrid->GetGridWnd();
    CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) &&
        static_cast<CSplitterWnd*>(pParent)->IsChildPane(pWnd, &nRow, &nCol))
        pSplitter = static_cast<CSplitterWnd*>(pParent);
    else
        nRow = nCol = 0;
    if (pnRow != nullptr)
        *pnRow = nRow;
    if (pnCol != nullptr)
        *pnCol = nCol;
    return pSplitter;
}
