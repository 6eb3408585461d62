// The concrete undoable commands: construction, ownership and the grid operation each
// performs.
#include "features/GXCommands.h"
#include "core/GXGridCore.h"
#include "core/GXProperties.h"
#include "core/GXStyle.h"
#include "core/GXStylesMap.h"

// Each class gets runtime class information and a GetName that keeps one function-static string
// per class. GetName returns what GXCommandName gives for that string and the class's ID, so all
// instances of a class share one name.
#define GX_IMPLEMENT_COMMAND_NAME(class_name, nId)                                                 \
    IMPLEMENT_DYNAMIC(class_name, CGXCommand)                                                      \
    LPCTSTR class_name::GetName()                                                                  \
    {                                                                                              \
        static CString s_strName;                                                                  \
        return GXCommandName(s_strName, nId);                                                      \
    }

// Each line binds one command class to its name's ID. CGXChangeBaseStyleCmd is left out because it
// returns the name given at its construction.
GX_IMPLEMENT_COMMAND_NAME(CGXSetRowHeightCmd, 20158)
GX_IMPLEMENT_COMMAND_NAME(CGXHideRowsCmd, 20170)
GX_IMPLEMENT_COMMAND_NAME(CGXSetDefaultRowHeightCmd, 20160)
GX_IMPLEMENT_COMMAND_NAME(CGXSetColWidthCmd, 20159)
GX_IMPLEMENT_COMMAND_NAME(CGXHideColsCmd, 20171)
GX_IMPLEMENT_COMMAND_NAME(CGXSetDefaultColWidthCmd, 20161)
GX_IMPLEMENT_COMMAND_NAME(CGXMoveRowsCmd, 20162)
GX_IMPLEMENT_COMMAND_NAME(CGXMoveColsCmd, 20163)
GX_IMPLEMENT_COMMAND_NAME(CGXRemoveRowsCmd, 20164)
GX_IMPLEMENT_COMMAND_NAME(CGXRemoveColsCmd, 20165)
GX_IMPLEMENT_COMMAND_NAME(CGXInsertRowsCmd, 20145)
GX_IMPLEMENT_COMMAND_NAME(CGXInsertColsCmd, 20146)
GX_IMPLEMENT_COMMAND_NAME(CGXSetCoveredCellsCmd, 20166)
GX_IMPLEMENT_COMMAND_NAME(CGXSetStyleRangeCmd, 20167)
GX_IMPLEMENT_COMMAND_NAME(CGXSetFrozenRowsCmd, 20169)
GX_IMPLEMENT_COMMAND_NAME(CGXSetFrozenColsCmd, 20168)
GX_IMPLEMENT_COMMAND_NAME(CGXMoveDataRowsCmd, 20181)
GX_IMPLEMENT_COMMAND_NAME(CGXMoveDataColsCmd, 20182)
GX_IMPLEMENT_COMMAND_NAME(CGXChangeStylesMapCmd, 20185)
GX_IMPLEMENT_COMMAND_NAME(CGXChangePropertiesCmd, 20186)
GX_IMPLEMENT_COMMAND_NAME(CGXMoveCellsCmd, 20179)
GX_IMPLEMENT_COMMAND_NAME(CGXSetRangeNameCmd, 20188)
GX_IMPLEMENT_COMMAND_NAME(CGXDeleteRangeNameCmd, 20189)

IMPLEMENT_DYNAMIC(CGXChangeBaseStyleCmd, CGXCommand)
LPCTSTR CGXChangeBaseStyleCmd::GetName() { return m_strName; }

// Rows.
CGXSetRowHeightCmd::CGXSetRowHeightCmd(ROWCOL nFrom, ROWCOL nTo, int* anHeights)
    : m_nFrom(nFrom), m_nTo(nTo), m_anHeights(anHeights)
{ }
BOOL CGXSetRowHeightCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // The heights array stored at construction reaches the grid through get(), so the command
    // keeps holding it and every run passes the same values. ctCmd is passed on unchanged, as in
    // every Execute here.
    return pGrid->SetRowHeight(m_nFrom, m_nTo, 0, m_anHeights.get(), GX_UPDATENOW, ctCmd);
}

// The per-row hidden flags go into a member at construction. The other constructors that take
// arrays or style arrays do the same.
CGXHideRowsCmd::CGXHideRowsCmd(ROWCOL nFrom, ROWCOL nTo, BOOL* abHidden)
    : m_nFrom(nFrom), m_nTo(nTo), m_abHidden(abHidden)
{ }
BOOL CGXHideRowsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // Like the row heights, the hide flags stay with the command, and the range runs from m_nFrom
    // to m_nTo.
    return pGrid->HideRows(m_nFrom, m_nTo, FALSE, m_abHidden.get(), GX_UPDATENOW, ctCmd);
}

BOOL CGXSetDefaultRowHeightCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // This command holds only the height value, so running it again needs nothing but the stored
    // number.
    return pGrid->SetDefaultRowHeight(m_nHeight, GX_UPDATENOW, ctCmd);
}

// Columns.
CGXSetColWidthCmd::CGXSetColWidthCmd(ROWCOL nFrom, ROWCOL nTo, int* anWidths)
    : m_nFrom(nFrom), m_nTo(nTo), m_anWidths(anWidths)
{ }
BOOL CGXSetColWidthCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // Mirrors the row-height command, with widths for columns m_nFrom to m_nTo.
    return pGrid->SetColWidth(m_nFrom, m_nTo, 0, m_anWidths.get(), GX_UPDATENOW, ctCmd);
}

CGXHideColsCmd::CGXHideColsCmd(ROWCOL nFrom, ROWCOL nTo, BOOL* abHidden)
    : m_nFrom(nFrom), m_nTo(nTo), m_abHidden(abHidden)
{ }
BOOL CGXHideColsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    return pGrid->HideCols(m_nFrom, m_nTo, FALSE, m_abHidden.get(), GX_UPDATENOW, ctCmd);
}

BOOL CGXSetDefaultColWidthCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    return pGrid->SetDefaultColWidth(m_nWidth, GX_UPDATENOW, ctCmd);
}

// Structure.
BOOL CGXMoveRowsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // Each structural command carries only its indexes; the grid operation does all the work, with
    // GX_UPDATENOW.
    return pGrid->MoveRows(m_nFrom, m_nTo, m_nDest, GX_UPDATENOW, ctCmd);
}
BOOL CGXMoveColsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    return pGrid->MoveCols(m_nFrom, m_nTo, m_nDest, GX_UPDATENOW, ctCmd);
}
BOOL CGXRemoveRowsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // Removal carries only the range. The insert commands below are the ones that hold saved cell
    // and line styles.
    return pGrid->RemoveRows(m_nFrom, m_nTo, GX_UPDATENOW, ctCmd);
}
BOOL CGXRemoveColsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    return pGrid->RemoveCols(m_nFrom, m_nTo, GX_UPDATENOW, ctCmd);
}

// The insert command keeps the heights and both style arrays it is given, along with the column
// count passed with them.
CGXInsertRowsCmd::CGXInsertRowsCmd(ROWCOL nRow, ROWCOL nCount, int* anHeights,
                                   CObArray* pCellStyles, CObArray* pRowStyles, ROWCOL nColCount)
    : m_nRow(nRow), m_nCount(nCount), m_anHeights(anHeights), m_pCellStyles(pCellStyles),
      m_pRowStyles(pRowStyles), m_nColCount(nColCount)
{ }
BOOL CGXInsertRowsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // get() yields null for a member that holds nothing, as when the styles of a block were not
    // saved. The arrays remain with the command after the call.
    return pGrid->InsertRows(m_nRow, m_nCount, m_anHeights.get(), m_pCellStyles.get(),
                             m_pRowStyles.get(), m_nColCount, GX_UPDATENOW, ctCmd);
}

CGXInsertColsCmd::CGXInsertColsCmd(ROWCOL nCol, ROWCOL nCount, int* anWidths, CObArray* pCellStyles,
                                   CObArray* pColStyles, ROWCOL nRowCount)
    : m_nCol(nCol), m_nCount(nCount), m_anWidths(anWidths), m_pCellStyles(pCellStyles),
      m_pColStyles(pColStyles), m_nRowCount(nRowCount)
{ }
BOOL CGXInsertColsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // Columns mirror rows: widths, cell styles, column styles and the row count.
    return pGrid->InsertCols(m_nCol, m_nCount, m_anWidths.get(), m_pCellStyles.get(),
                             m_pColStyles.get(), m_nRowCount, GX_UPDATENOW, ctCmd);
}

// Cells.
BOOL CGXSetCoveredCellsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    return pGrid->SetCoveredCells(m_nTop, m_nLeft, m_nBottom, m_nRight, GX_UPDATENOW, ctCmd);
}

BOOL CGXSetStyleRangeCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // The stored styles are applied to the range with gxCopy and the stored type, and no single
    // style is given (nullptr).
    return pGrid->ApplyStyleToRange(m_range, nullptr, gxCopy, m_nType, m_pStyles.get(),
                                    GX_UPDATENOW, ctCmd);
}

BOOL CGXSetFrozenRowsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    return pGrid->SetFrozenRows(m_nFrozen, m_nHeader, GX_UPDATENOW, ctCmd);
}
BOOL CGXSetFrozenColsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    return pGrid->SetFrozenCols(m_nFrozen, m_nHeader, GX_UPDATENOW, ctCmd);
}

BOOL CGXMoveDataRowsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // A command built with no order array fails with FALSE and leaves the grid untouched.
    if (m_pOrder == nullptr)
        return FALSE;
    return pGrid->MoveDataRows(m_range, *m_pOrder, GX_UPDATENOW, ctCmd);
}
BOOL CGXMoveDataColsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    if (m_pOrder == nullptr)
        return FALSE;
    return pGrid->MoveDataCols(m_range, *m_pOrder, GX_UPDATENOW, ctCmd);
}

// The styles map, the properties and base styles.
CGXChangeStylesMapCmd::CGXChangeStylesMapCmd(const CGXStylesMap& stylesMap)
    : m_pStylesMap(new CGXStylesMap(stylesMap))
{ }
BOOL CGXChangeStylesMapCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // The constructor copied the map into a new object, so edits to the caller's map after
    // recording do not change what this applies.
    return pGrid->ChangeStylesMap(*m_pStylesMap, GX_UPDATENOW, ctCmd);
}

CGXChangePropertiesCmd::CGXChangePropertiesCmd(const CGXProperties& properties)
    : m_pProperties(new CGXProperties(properties))
{ }
BOOL CGXChangePropertiesCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // The properties were likewise copied at construction, so this applies them as they were when
    // the command was made.
    return pGrid->ChangeProperties(*m_pProperties, GX_UPDATENOW, ctCmd);
}

// Copies the style and keeps the name that GetName returns, plus the ID of the base style to
// change.
CGXChangeBaseStyleCmd::CGXChangeBaseStyleCmd(const CGXStyle& style, LPCTSTR pszName, WORD wStyleId)
    : m_pStyle(new CGXStyle(style)), m_strName(pszName), m_wStyleId(wStyleId)
{ }
BOOL CGXChangeBaseStyleCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // The base style with the stored ID is replaced by the stored copy, using gxCopy.
    return pGrid->ChangeBaseStyle(m_wStyleId, *m_pStyle, gxCopy, GX_UPDATENOW, ctCmd);
}

// Moved cells: the block of the stored range's size at the destination moves back.
BOOL CGXMoveCellsCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // Example: with a range of rows 2–4 and columns 1–3 and a destination of (10, 5), the block is
    // rows 10–12 and columns 5–7, and it moves back to (2, 1).
    CGXRange block(m_nDestRow, m_nDestCol, m_nDestRow + (m_range.bottom - m_range.top),
                   m_nDestCol + (m_range.right - m_range.left));
    // The moved data goes to the grid operation, which owns it from here.
    return pGrid->MoveCells(block, m_range.top, m_range.left, m_pMoved.release(), GX_UPDATENOW,
                            ctCmd);
}

// Range names.
BOOL CGXSetRangeNameCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // m_bSet picks the direction: either set the name to the stored range with no user object, or
    // delete the name.
    if (m_bSet)
        return pGrid->SetRangeName(m_strName, &m_range, nullptr, GX_UPDATENOW, ctCmd);
    return pGrid->DeleteRangeName(m_strName, 0, ctCmd);
}
BOOL CGXDeleteRangeNameCmd::Execute(CGXGridCore* pGrid, GXCmdType ctCmd)
{
    // Taking back a deletion sets the name again, with its range and the user object kept from it;
    // get() hands the object over while the member keeps holding it.
    return pGrid->SetRangeName(m_strName, &m_range, m_pUserObject.get(), GX_UPDATENOW, ctCmd);
}
