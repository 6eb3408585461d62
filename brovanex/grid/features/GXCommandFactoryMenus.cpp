// CGXCommandFactory: the Undo and Redo menu items and the styles of rows and columns saved
// before they are removed.
#include "controls/GXControl.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXLongOperation.h"
#include "core/GXResourceString.h"
#include "core/GXStyle.h"
#include "features/GXCommandFactory.h"
#include "features/GXLongOperationImp.h"
#include "fw/menu.h"
#include "fw/msgbox.h"

#include <algorithm>
#include <new>

namespace {
// The item's format, built once: the text after the second newline of the command's string
// resource, else the menu item's own text, else the fallback.
void EnsureMenuFormat(CString& strFormat, CCmdUI* pCmdUI, LPCTSTR pszFallback)
{
    // The format is cached in the factory member on the first call and reused by every later
    // update. A later change to the resource or to the menu text is therefore not picked up.
    if (!strFormat.IsEmpty())
        return;
    CString strRes;
    // The string resource with the command's ID is read first. With the text "a\nb\nUndo %1", n1
    // is 1, n2 is 3 and the format becomes "Undo %1".
    if (strRes.LoadString(pCmdUI->m_nID)) {
        const int n1 = strRes.Find('\n');
        const int n2 = n1 >= 0 ? strRes.Find('\n', n1 + 1) : -1;
        // With fewer than two newlines, n2 stays -1 and nothing is taken from the resource.
        if (n2 >= 0)
            strFormat = strRes.Mid(n2 + 1);
    }
    if (strFormat.IsEmpty()) {
        char sz[256] = {};
        // Next the menu item's current text is used as the format. At most 255 characters are read
        // into the zeroed buffer, so the string stays terminated.
        pCmdUI->m_pMenu->GetMenuString(pCmdUI->m_nID, sz, 255, MF_BYCOMMAND);
        strFormat = sz;
    }
    // The caller's fallback applies only when both the resource and the menu text give nothing.
    if (strFormat.IsEmpty())
        strFormat = pszFallback;
}

CString FormatMenuText(const CString& strFormat, LPCTSTR pszArg)
{
    CString s(strFormat);
    // Every "%1" in the format is replaced by the argument, and a format without "%1" comes back
    // unchanged.
    s.Replace("%1", pszArg);
    return s;
}

LPCTSTR HeadName(CObList& list)
{
    // An empty list gives an empty name, so the menu shows the format with "%1" removed.
    if (list.IsEmpty())
        return "";
    return static_cast<CGXCommand*>(list.GetHead())->GetName();
}

BOOL EditInProgress(CGXGridCore* pGrid)
{
    ROWCOL nRow = 0, nCol = 0;
    // An edit counts only when there is a current cell, that cell is active and its control
    // reports a modification; any failed check gives FALSE.
    if (!pGrid->GetCurrentCell(nRow, nCol) || !pGrid->IsActiveCurrentCell())
        return FALSE;
    CGXControl* pControl = pGrid->GetCurrentCellControl();
    return pControl != nullptr && pControl->GetModify();
}
} // namespace

BOOL CGXCommandFactory::UpdateUndoMenu(CGXGridCore* pGrid, CCmdUI* pCmdUI)
{
    CGXGridParam* pParam = pGrid->GetParam();
    // Without a parameter object there are no lists, so the item is disabled and FALSE is
    // returned.
    if (pParam == nullptr) {
        pCmdUI->Enable(FALSE);
        return FALSE;
    }
    const BOOL bEditing = EditInProgress(pGrid);
    // An unsaved cell edit enables Undo even when the undo list is empty.
    const BOOL bEnable = bEditing || !pParam->m_undoList.IsEmpty();
    // Text is set only for menu items; command UI without a menu is only enabled or disabled.
    if (pCmdUI->m_pMenu != nullptr) {
        EnsureMenuFormat(m_strUndoMenuFormat, pCmdUI, "Undo %1");
        // While a cell is being edited, the library's edit-cell text names the step; otherwise the
        // name of the command at the head of the undo list is used.
        LPCTSTR pszArg = bEditing ? (LPCTSTR)pGrid->m_pLibState->m_astrTexts[gxTextEditCell]
                                  : HeadName(pParam->m_undoList);
        pCmdUI->SetText(FormatMenuText(m_strUndoMenuFormat, pszArg));
    }
    pCmdUI->Enable(bEnable);
    return bEnable;
}

BOOL CGXCommandFactory::UpdateRedoMenu(CGXGridCore* pGrid, CCmdUI* pCmdUI)
{
    CGXGridParam* pParam = pGrid->GetParam();
    if (pParam == nullptr) {
        pCmdUI->Enable(FALSE);
        return FALSE;
    }
    // Redo has no edit case: it is enabled only by a non-empty redo list, and the command at that
    // list's head names the item.
    const BOOL bEnable = !pParam->m_redoList.IsEmpty();
    if (pCmdUI->m_pMenu != nullptr) {
        EnsureMenuFormat(m_strRedoMenuFormat, pCmdUI, "Redo %1");
        pCmdUI->SetText(FormatMenuText(m_strRedoMenuFormat, HeadName(pParam->m_redoList)));
    }
    pCmdUI->Enable(bEnable);
    return bEnable;
}

namespace {
// The user decides about a block too large to save: OK removes it without undo, Cancel
// keeps it.
BOOL AskRemoveUnsaved()
{
    CString strMsg;
    GXLoadString(20082, strMsg);
    // Any answer other than Cancel counts as OK and gives TRUE.
    return AfxMessageBox(strMsg, MB_OKCANCEL) != IDCANCEL;
}

void DeleteSaved(CObArray*& pCells, CObArray*& pLines)
{
    GXDeleteStyleArray(pCells);
    GXDeleteStyleArray(pLines);
    // Both pointers are nulled, so the caller never holds freed arrays.
    pCells = pLines = nullptr;
}

// Reads the stored styles of rows x cols cells (cell(r, c) gives the grid coordinates) and
// of one line per row (bRowsFirst) or column; shared by the row and the column case.
template<class CellOf, class LineOf>
BOOL SaveStyleBlock(CGXGridCore* pGrid, ROWCOL nLines, ROWCOL nRowCount, ROWCOL nColCount,
                    CObArray*& pCellStyles, CObArray*& pLineStyles, CGXLongOperation* pLongOp,
                    CellOf cellOf, LineOf lineOf)
{
    // The outputs are cleared first, so every return leaves each one either null or a filled array
    // that the caller owns.
    pCellStyles = pLineStyles = nullptr;
    CGXGridParam* pParam = pGrid->GetParam();
    // Bit 2 asks for cell styles and bit 1 for line styles. Without a parameter object nothing is
    // saved, and TRUE is returned with both outputs null.
    const WORD wFlags = pParam != nullptr ? pParam->m_wUndoSaveFlags : 0;
    // Progress over every style read: the cells', then the lines'.
    const ULONGLONG nTotal = ((wFlags & 2) ? (ULONGLONG)nRowCount * nColCount : 0) +
        ((wFlags & 1) ? (ULONGLONG)nLines : 0);
    ULONGLONG nRead = 0;
    // (PumpMessages reads the clock itself: a check before it would use up its turn.)
    auto progress = [&] {
        // nTotal is at least one whenever this runs, because the lambda is called only inside
        // loops that the same flags and counts enable.
        ++nRead;
        if (pLongOp == nullptr)
            return;
        GXLongOperationSetPercent((int)std::min<ULONGLONG>(100, nRead * 100 / nTotal));
        BOOL bCanceled = FALSE;
        pLongOp->PumpMessages(bCanceled);
        // A cancel throws a user exception; the catch below frees what was saved and returns
        // FALSE.
        if (bCanceled)
            AfxThrowUserException();
    };
    try {
        if (wFlags & 2) {
            // Computed in 64 bits: rows x columns of a large grid overflow 32.
            const ULONGLONG nCells = (ULONGLONG)nRowCount * nColCount;
            // A block over these limits is not saved: OK returns TRUE with nothing saved, and
            // Cancel returns FALSE.
            if (nCells >= 0x7FFFFFFF || nColCount > 0x7FFF || nRowCount > 0x7FFF)
                return AskRemoveUnsaved();
            pCellStyles = new CObArray;
            // All slots start null. A cell whose style read fails keeps a null slot, and its style
            // object is returned to the grid.
            pCellStyles->SetSize((INT_PTR)nCells);
            for (ROWCOL r = 0; r < nRowCount; ++r)
                for (ROWCOL c = 0; c < nColCount; ++c) {
                    ROWCOL nRow, nCol;
                    cellOf(r, c, nRow, nCol);
                    CGXStyle* pStyle = pGrid->TakeStyleObject();
                    if (pGrid->GetStyleRowCol(nRow, nCol, *pStyle, gxCopy,
                                              pGrid->m_nDefaultStoreType))
                        pCellStyles->SetAt((INT_PTR)(c + (ULONGLONG)nColCount * r), pStyle);
                    else
                        pGrid->ReturnStyleObject(pStyle);
                    progress();
                }
        }
        if (wFlags & 1) {
            // When there are too many lines, Cancel frees the cell styles already saved and
            // returns FALSE. OK returns TRUE, keeping those cell styles but saving no line styles.
            if (nLines >= 0x8000) {
                if (!AskRemoveUnsaved()) {
                    DeleteSaved(pCellStyles, pLineStyles);
                    return FALSE;
                }
                return TRUE;
            }
            pLineStyles = new CObArray;
            pLineStyles->SetSize((INT_PTR)nLines);
            for (ROWCOL i = 0; i < nLines; ++i) {
                ROWCOL nRow, nCol;
                lineOf(i, nRow, nCol);
                CGXStyle* pStyle = pGrid->TakeStyleObject();
                // Line styles pass -1 as the store type, where the cells pass the grid's default
                // store type.
                if (pGrid->GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, -1))
                    pLineStyles->SetAt((INT_PTR)i, pStyle);
                else
                    pGrid->ReturnStyleObject(pStyle);
                progress();
            }
        }
    } catch (CUserException* e) {
        // A cancel from the progress check discards everything saved and reports FALSE without
        // asking the user.
        e->Delete();
        DeleteSaved(pCellStyles, pLineStyles);
        return FALSE;
    } catch (CMemoryException* e) {
        e->Delete();
        // Running out of memory frees the partial result and leaves the choice to the user, as for
        // a block that is too large.
        DeleteSaved(pCellStyles, pLineStyles);
        return AskRemoveUnsaved();
    } catch (const std::bad_alloc&) {
        // How the arrays and styles report running out of memory.
        DeleteSaved(pCellStyles, pLineStyles);
        return AskRemoveUnsaved();
    }
    return TRUE;
}
} // namespace

BOOL CGXCommandFactory::CopyRowStyleBlock(CGXGridCore* pGrid, ROWCOL nFirstRow, ROWCOL nRowCount,
                                          ROWCOL nColCount, CObArray*& pCellStyles,
                                          CObArray*& pRowStyles, CGXLongOperation* pLongOp)
{
    // Rows: one line is saved per row, and cell (r, c) maps to row nFirstRow + r and column c
    // counting from 0. With nFirstRow 5, cell (2, 3) is row 7, column 3. Row styles are read at
    // column 0.
    return SaveStyleBlock(
        pGrid, nRowCount, nRowCount, nColCount, pCellStyles, pRowStyles, pLongOp,
        [nFirstRow](ROWCOL r, ROWCOL c, ROWCOL& nRow, ROWCOL& nCol) {
            nRow = nFirstRow + r;
            nCol = c;
        },
        [nFirstRow](ROWCOL i, ROWCOL& nRow, ROWCOL& nCol) {
            nRow = nFirstRow + i;
            nCol = 0;
        });
}

BOOL CGXCommandFactory::CopyColStyleBlock(CGXGridCore* pGrid, ROWCOL nFirstCol, ROWCOL nRowCount,
                                          ROWCOL nColCount, CObArray*& pCellStyles,
                                          CObArray*& pColStyles, CGXLongOperation* pLongOp)
{
    // Columns: one line is saved per column, and cell (r, c) maps to row r and column nFirstCol +
    // c. Column styles are read at row 0.
    return SaveStyleBlock(
        pGrid, nColCount, nRowCount, nColCount, pCellStyles, pColStyles, pLongOp,
        [nFirstCol](ROWCOL r, ROWCOL c, ROWCOL& nRow, ROWCOL& nCol) {
            nRow = r;
            nCol = nFirstCol + c;
        },
        [nFirstCol](ROWCOL i, ROWCOL& nRow, ROWCOL& nCol) {
            nRow = 0;
            nCol = nFirstCol + i;
        });
}
