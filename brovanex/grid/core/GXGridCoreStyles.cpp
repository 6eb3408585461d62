// CGXGridCore: reading, composing and storing cell styles, base styles, the control
// registry and the read-only lock.
#include "core/GXGridCore.h"
#include "core/GXData.h"
#include "core/GXGridCoreControls.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXLongOperation.h"
#include "core/GXProperties.h"
#include "core/GXResourceString.h"
#include "core/GXStylesMap.h"
#include "features/GXCommand.h"
#include "features/GXLongOperationImp.h"
#include "res/GXResource.h"
#include <algorithm>
#include <cstdlib>

namespace {
// TRUE when the text reads as a number below 0 (text that is no number is not negative).
BOOL IsNegativeNumber(const CString& strValue)
{
    // Parsing goes through strtod, which skips leading white space. Text that yields no number at
    // all returns FALSE, and so does an empty string.
    LPCTSTR psz = strValue;
    char* pEnd = nullptr;
    double d = strtod(psz, &pEnd);
    if (pEnd == psz)
        return FALSE;
    // Trailing blanks and tabs are allowed, but nothing else after the number: "-3.5 " is
    // negative, "-3x" is not.
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    return *pEnd == '\0' && d < 0;
}
} // namespace

BOOL CGXGridCore::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt,
                                 int nType)
{
    // No data object means no style, and the call returns FALSE.
    CGXData* pData = GetData();
    return pData != nullptr && pData->GetStyleRowCol(nRow, nCol, style, mt, nType);
}

// Builds a spreadsheet-style column name in bijective base 26, adding letters from the last one
// backwards. Example: for 28, 27 % 26 gives 'B', then 27 / 26 = 1 gives 'A', so the result is
// "AB". 26 gives "Z", and 0 gives an empty string.
CString CGXGridCore::ColumnLetters(ROWCOL nCol)
{
    CString s;
    while (nCol > 0) {
        char ch = (char)('A' + (nCol - 1) % 26);
        s.Insert(0, ch);
        nCol = (nCol - 1) / 26;
    }
    return s;
}

// Composes the style a cell shows. The layers come in this order: the cell's stored style, then
// its row, column and table styles, base styles, header styles, default header values, the
// standard style and display marks. Each later layer is merged with gxApplyNew. pStyle is cleared
// first, so its old content is lost.
void CGXGridCore::ComposeCellStyle(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard)
{
    pStyle->ClearAll();
    GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, 0);
    // GetCellValueText composes into m_pStyleValue. When the stored style already holds a value,
    // the remaining layers are skipped.
    if (pStyle == m_pStyleValue.get() && pStyle->GetInclude(gxValue))
        return; // value-only: the cell's own value is all that is asked for

    const ROWCOL nHeaderRows = GetHeaderRowCount(), nHeaderCols = GetHeaderColCount();
    CGXStyle* pLevel = TakeStyleObject();
    // Row 0's "row style" and column 0's "column style" would be the table style: header
    // cells take none of the three.
    if (nRow > 0 && nCol > nHeaderCols && GetStyleRowCol(nRow, 0, *pLevel, gxCopy, -1))
        pStyle->MergeStyle(*pLevel, gxApplyNew);
    // Column styles reach only cells below the header rows. The table style additionally needs the
    // cell to lie right of the header columns. Example with 1 header row and 1 header column: cell
    // (1,3) takes row 1's style but neither column 3's nor the table's.
    if (nRow > nHeaderRows && nCol > 0) {
        pLevel->ClearAll();
        if (GetStyleRowCol(0, nCol, *pLevel, gxCopy, -1))
            pStyle->MergeStyle(*pLevel, gxApplyNew);
        if (nCol > nHeaderCols) {
            pLevel->ClearAll();
            if (GetStyleRowCol(0, 0, *pLevel, gxCopy, -1))
                pStyle->MergeStyle(*pLevel, gxApplyNew);
        }
    }
    ReturnStyleObject(pLevel);

    CGXStylesMap* pMap = GetStylesMap();
    pStyle->ApplyBaseStyles(pMap);
    // The standard and header style pointers are looked up on first use once a styles map exists.
    if (m_pStandardStyle == nullptr && pMap != nullptr)
        RefreshBaseStylePointers();
    // Because rows are tested first, the corner cells take the column-header style.
    if (nRow <= nHeaderRows && m_pColHeaderStyle != nullptr)
        pStyle->MergeStyle(*m_pColHeaderStyle, gxApplyNew);
    else if (nCol <= nHeaderCols && m_pRowHeaderStyle != nullptr)
        pStyle->MergeStyle(*m_pRowHeaderStyle, gxApplyNew);

    // Header cells without a stored value get a default value. Row 0 shows column letters (column
    // 28 shows "AB") unless columns are numbered. Column 0 shows row numbers only when rows are
    // numbered.
    if (!pStyle->GetInclude(gxValue) && m_pGridParam != nullptr) {
        if (nRow == 0 && nCol > 0 && !m_pGridParam->m_bNumberedColHeaders)
            pStyle->SetValue(ColumnLetters(nCol));
        else if (nCol == 0 && nRow > 0 && m_pGridParam->m_bNumberedRowHeaders)
            pStyle->SetValue((DWORD)nRow);
    }
    if (bApplyStandard && m_pStandardStyle != nullptr)
        pStyle->MergeStyle(*m_pStandardStyle, gxApplyNew);
    // The cells of a pending cut (direct-move mode keeps them until the paste) are marked.
    if (m_pGridParam != nullptr && m_pGridParam->m_bCutPending &&
        m_pGridParam->m_rangeList1.ListContainsCell(nRow, nCol))
        pStyle->SetInterior(CGXBrush(BS_PATTERN, RGB(192, 192, 192), 17));

    // While the current cell's control is active, the negative-number colour is not applied.
    if (m_bCurrentCellValid && nRow == m_nCurrentRow && nCol == m_nCurrentCol &&
        GXControlIsActive(m_pCurrentCellControl))
        return;
    // The attribute holds a COLORREF as a DWORD. It replaces the text colour only when the value
    // parses as a negative number.
    if (pStyle->GetInclude(gxValue) && pStyle->HasUserAttribute(GX_IDS_UA_NEGATIVECOLOR) &&
        IsNegativeNumber(pStyle->GetValue())) {
        const CGXAbstractUserAttribute& attr = pStyle->GetUserAttribute(GX_IDS_UA_NEGATIVECOLOR);
        pStyle->SetTextColor((COLORREF)attr.AsDWord());
    }
}

BOOL CGXGridCore::StoreCellStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                                 int nType)
{
    // The read-only lock refuses stores only when m_bStoreGuard is set.
    if (IsGridReadOnly() && m_pGridParam != nullptr && m_pGridParam->m_bStoreGuard)
        return FALSE;
    CGXData* pData = GetData();
    if (pData == nullptr)
        return FALSE;
    // A style that changes a choice list or the table settings of tabbed combo cells frees
    // the shared look-up tables of the list-cache ids it touches: its own, the one in effect
    // where it is stored, and the current cell's when the store reaches it.
    int anListCacheIds[3] = {0, 0, 0};
    const BOOL bListChange =
        m_pGridParam != nullptr && pStyle != nullptr && CGXGridParam::ChangesListCache(*pStyle);
    if (bListChange) {
        anListCacheIds[0] = CGXGridParam::ListCacheId(*pStyle);
        // The ids are read before PutCellStyle, because the style in effect is gone after it. For
        // a cell, the cached composed style is used. For a row, column or table style (a 0
        // coordinate), the stored level style of nType is read.
        if (nRow > 0 && nCol > 0) {
            anListCacheIds[1] = CGXGridParam::ListCacheId(GetCachedCellStyle(nRow, nCol));
        } else {
            CGXStyle* pLevel = TakeStyleObject();
            if (GetStyleRowCol(nRow, nCol, *pLevel, gxCopy, nType))
                anListCacheIds[1] = CGXGridParam::ListCacheId(*pLevel);
            ReturnStyleObject(pLevel);
        }
        // A 0 coordinate is passed to IsCurrentCell as GX_INVALID.
        if (IsCurrentCell(nRow > 0 ? nRow : GX_INVALID, nCol > 0 ? nCol : GX_INVALID))
            anListCacheIds[2] =
                CGXGridParam::ListCacheId(GetCachedCellStyle(m_nCurrentRow, m_nCurrentCol));
    }
    BOOL bStored = pData->PutCellStyle(nRow, nCol, pStyle, mt, nType);
    if (bStored && bListChange) {
        BOOL bFreed = FALSE;
        // Id 0 is skipped, while positive ids and -1 are freed. With ids {0, 0, 0} nothing is
        // freed, and FreeListCache(0) runs below.
        for (int nId : anListCacheIds)
            if (nId > 0 || nId == -1) {
                m_pGridParam->FreeListCache(nId);
                bFreed = TRUE;
            }
        if (!bFreed)
            m_pGridParam->FreeListCache(0); // no shared table: lists still refill
    }
    // Inside ApplyStyleToRange (m_bStyleOperation set), spanned cells were already worked out once
    // for the whole range.
    if (bStored && !m_bStyleOperation) {
        CGXRange range(nRow, nCol, nRow, nCol);
        EvalVisibleSpannedCells(range);
    }
    // The cached style is dropped even when the store failed, so the next read goes back to the
    // data.
    ReleaseCachedCellStyle(nRow, nCol);
    if (IsCurrentCell(nRow, nCol))
        m_bCurrentStyleValid = FALSE;
    return bStored;
}

// Copies the stored style of each cell of range at level nType into a new array that the caller
// owns, row by row. A cell with no stored style gets a null entry. The order matches the running
// index that ApplyStyleToRange uses when it replays pStyles.
CObArray* CGXGridCore::CollectRangeStyles(const CGXRange& range, int nType,
                                          CGXLongOperation* pLongOp)
{
    // Freed with what it holds should the collection end by an exception.
    GXStyleArrayPtr pArray(new CObArray);
    const ROWCOL nCells = range.GetHeight() * range.GetWidth();
    // Only the growth step is capped at 4096; the array still holds one entry per cell.
    pArray->SetSize(0, (INT_PTR)std::min<ROWCOL>(nCells, 4096));
    ROWCOL nDone = 0;
    for (ROWCOL r = range.top; r <= range.bottom; ++r)
        for (ROWCOL c = range.left; c <= range.right; ++c) {
            CGXStyle* pStyle = TakeStyleObject();
            if (GetStyleRowCol(r, c, *pStyle, gxCopy, nType)) {
                pArray->Add(pStyle);
            } else {
                pArray->Add(nullptr);
                // The unused style object is parked in m_pendingDelete instead of going back to
                // the pool.
                m_pendingDelete.emplace_back(pStyle);
            }
            ++nDone;
            if (pLongOp != nullptr) {
                // The percentage is reported only at the outermost long operation; 50 of 200 cells
                // gives 25. max(1, nCells) keeps an empty count from dividing by zero.
                if (CGXLongOperation::GetNestingLevel() == 1)
                    GXLongOperationSetPercent((int)std::min<ULONGLONG>(
                        100, (ULONGLONG)nDone * 100 / std::max<ROWCOL>(1, nCells)));
                if (pLongOp->MessagesDue()) {
                    BOOL bCanceled = FALSE;
                    pLongOp->PumpMessages(bCanceled);
                    if (bCanceled)
                        AfxThrowUserException();
                }
            }
        }
    return pArray.release();
}

// Stores pStyle, or the per-cell styles from pStyles, into every cell of range. Where the store is
// at cell level, it goes through each cell's control. Afterwards it redraws, sends hints, marks
// the document modified and records an undo command holding the old styles. Returns TRUE when any
// cell was stored.
BOOL CGXGridCore::ApplyStyleToRange(const CGXRange& rangeIn, const CGXStyle* pStyle,
                                    GXModifyType mt, int nType, const CObArray* pStyles, UINT flags,
                                    GXCmdType ctCmd)
{
    CGXRange range(rangeIn);
    // nType 0 means "choose": row, column and table ranges store at level -1, and cell ranges at
    // m_nDefaultStoreType.
    if (!range.IsCells() && nType == 0)
        nType = -1;
    else if (nType == 0)
        nType = m_nDefaultStoreType;
    // Whole rows address column 0 and whole columns address row 0, so the row or column style
    // itself is written. Rows 3..5 become cells (3,0)..(5,0), and the table becomes (0,0).
    if (range.IsRows() || range.IsTable())
        range.left = range.right = 0;
    if (range.IsCols() || range.IsTable())
        range.top = range.bottom = 0;

    CGXLongOperation longOp;
    longOp.ShowStatusText(m_pLibState->m_astrTexts[gxTextWorking]);
    CGXAbstractCommandFactory* pFactory = CommandFactory();
    BOOL bUndo = pFactory != nullptr && ctCmd != gxRollback && m_pGridParam != nullptr &&
        m_pGridParam->m_bUndoEnabled;
    GXStyleArrayPtr pOld;
    if (bUndo) {
        const ROWCOL nH = range.GetHeight(), nW = range.GetWidth();
        // Old styles are collected for undo only when each side is at most 0x7FFF and the cell
        // count is below 0x7FFFFFFF. For a larger range the user is asked: Cancel returns FALSE
        // before anything changes, and OK goes on without undo.
        if (nH <= 0x7FFF && nW <= 0x7FFF && (ULONGLONG)nH * nW < 0x7FFFFFFF) {
            pOld.reset(CollectRangeStyles(range, nType, &longOp));
        } else {
            CString strMsg;
            GXLoadString(20082, strMsg);
            if (AfxMessageBox(strMsg, MB_OKCANCEL) == IDCANCEL)
                return FALSE;
            bUndo = FALSE;
        }
    }

    FlushDrawingCaches();
    // A nested call leaves span evaluation and the m_bStyleOperation flag to the outermost call.
    const BOOL bOuter = !m_bStyleOperation;
    if (bOuter) {
        // Blocks are worked out first; the change itself stays on the cells asked for.
        CGXRange spanned(range);
        EvalVisibleSpannedCells(spanned);
        m_bStyleOperation = TRUE;
    }
    // Recording is switched for this call and restored on every exit path below.
    const BOOL bOldRecording = SwitchRecording(bUndo);
    const ROWCOL nCells = range.GetHeight() * range.GetWidth();
    // A style list one entry longer than the cell count carries a pending state as its last entry.
    // The undo data built below has this shape (collected styles plus TakePendingState). The
    // pending state is restored before the cells are stored.
    if (pStyles != nullptr && (ROWCOL)pStyles->GetSize() == nCells + 1) {
        if (RestorePendingState(pStyles->GetAt(nCells), FALSE, 0))
            RefreshAll(TRUE, nullptr, TRUE);
    }

    BOOL bAny = FALSE;
    // The user may end the walk (Esc in the long operation): what was stored by then is
    // redrawn and recorded for undo as any change, and the abort goes on to the caller.
    std::unique_ptr<CUserException, void (*)(CUserException*)> pAbort(
        nullptr, [](CUserException* e) { e->Delete(); });
    try {
        longOp.ShowStatusText(m_pLibState->m_astrTexts[gxTextFormatting]);
        const auto giveBack = [this](CGXStyle* p) { ReturnStyleObject(p); };
        const std::unique_ptr<CGXStyle, decltype(giveBack)> pComposed(TakeStyleObject(), giveBack);
        ROWCOL nDone = 0;
        for (ROWCOL r = range.top; r <= range.bottom; ++r)
            for (ROWCOL c = range.left; c <= range.right; ++c, ++nDone) {
                // Styles are taken from pStyles by a running index in row order, matching
                // CollectRangeStyles. Past its end, or without a list, pStyle is used.
                const CGXStyle* pCell = pStyles != nullptr && (ROWCOL)pStyles->GetSize() > nDone
                    ? static_cast<const CGXStyle*>(pStyles->GetAt(nDone))
                    : pStyle;
                BOOL bStored;
                CGXControl* pControl = nullptr;
                // Only cell-level stores (nType >= 0) go through a control. The control id is the
                // incoming style's when it sets one, otherwise the composed cell's.
                if (nType >= 0) {
                    ComposeCellStyle(r, c, pComposed.get(), TRUE);
                    WORD nId = pCell != nullptr && pCell->GetInclude(gxControl)
                        ? pCell->GetControl()
                        : pComposed->GetControl();
                    pControl = LookupControl(nId);
                }
                if (pControl != nullptr)
                    bStored =
                        GXControlWriteCellStyle(pControl, r, c, pCell, mt, 0, pComposed.get());
                else
                    bStored = StoreCellStyle(r, c, pCell, pStyles != nullptr ? gxCopy : mt, nType);
                bAny |= bStored;
                if (IsCurrentCell(r, c))
                    m_bCurrentStyleValid = FALSE;
                // How far it is (unless a longer operation around it shows its own), and, when
                // a report is due, the user's chance to stop it.
                if (CGXLongOperation::GetNestingLevel() == 1)
                    GXLongOperationSetPercent((int)std::min<ULONGLONG>(
                        100, ((ULONGLONG)nDone + 1) * 100 / std::max<ROWCOL>(1, nCells)));
                if (longOp.MessagesDue()) {
                    BOOL bCanceled = FALSE;
                    longOp.PumpMessages(bCanceled);
                    if (bCanceled)
                        AfxThrowUserException();
                }
            }
    } catch (CUserException* e) {
        // A user abort is held until the stores done so far are redrawn and recorded, then
        // rethrown at the end.
        pAbort.reset(e);
    } catch (...) {
        // Any other exception restores recording and the operation flag, then propagates.
        SwitchRecording(bOldRecording);
        if (bOuter)
            m_bStyleOperation = FALSE;
        throw;
    }

    if (bAny) {
        SwitchRecording(bOldRecording);
        MarkFloatRangeDirty(range);
        MarkMergeRangeDirty(range);
        UpdateStyleRange(range, pStyle, mt, nType, flags, TRUE);
        MarkDocumentModified(TRUE);
        if (bUndo && pOld != nullptr) {
            // The appended pending state gives nCells + 1 entries, the shape that a replay
            // restores.
            pOld->Add(TakePendingState());
            RecordUndo(pFactory->MakeSetStyleRangeCmd(range, nType, pOld.release()), ctCmd,
                       range.top, range.left);
        }
    } else {
        // Nothing was stored, so the pending state is dropped and nothing is recorded or redrawn.
        DiscardPendingState();
        SwitchRecording(bOldRecording);
    }
    // Frees the collected styles only when no command took them, for example when nothing was
    // stored.
    pOld.reset();
    if (bOuter)
        m_bStyleOperation = FALSE;
    if (pAbort != nullptr)
        throw pAbort.release();
    return bAny;
}

CGXAbstractCommandFactory* CGXGridCore::UndoRecorder(GXCmdType ctCmd) const
{
    // Callers get no factory when undo is off or the command is a rollback, so they make no undo
    // command.
    if (ctCmd == gxRollback || m_pGridParam == nullptr || !m_pGridParam->m_bUndoEnabled)
        return nullptr;
    return CommandFactory();
}

void CGXGridCore::RecordUndo(CGXCommand* pCmd, GXCmdType ctCmd, ROWCOL nRow, ROWCOL nCol)
{
    if (pCmd != nullptr)
        RecordCommand(pCmd, ctCmd);
    // Undo and redo scroll to the position even when no command was recorded.
    if (ctCmd == gxUndo || ctCmd == gxRedo)
        ShowUndoPosition(nRow, nCol, FALSE);
}

void CGXGridCore::UpdateStyleRange(const CGXRange& rangeIn, const CGXStyle* pStyle, GXModifyType mt,
                                   int nType, UINT flags, BOOL bCreateHint)
{
    // Drawing needs an unlocked grid in a visible window. Spans are evaluated on a copy, so the
    // hint still gets the range as asked.
    if (m_pGridParam != nullptr && !m_pGridParam->m_bLockUpdate && m_pWindow != nullptr &&
        m_pWindow->IsWindowVisible()) {
        CGXRange range(rangeIn);
        EvalVisibleSpannedCells(range);
        RedrawByRangeType(range, flags, FALSE);
    }
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendStyleRangeHint(this, rangeIn, pStyle, mt, nType, flags);
}

BOOL CGXGridCore::ChangeStylesMap(const CGXStylesMap& stylesMap, UINT flags, GXCmdType ctCmd)
{
    CGXStylesMap* pMap = GetStylesMap();
    if (pMap == nullptr || (IsGridReadOnly() && m_pGridParam->m_bStoreGuard))
        return FALSE;
    // The undo command copies the old map before it is overwritten.
    CGXCommand* pUndo = nullptr;
    if (CGXAbstractCommandFactory* pFactory = CommandFactory())
        if (ctCmd != gxRollback && m_pGridParam->m_bUndoEnabled)
            pUndo = pFactory->MakeChangeStylesMapCmd(*pMap);
    *pMap = stylesMap;
    m_pGridParam->FreeListCache(-1); // base styles may carry other lists now
    RecordUndo(pUndo, ctCmd, m_nTopRow, m_nLeftCol);
    MarkDocumentModified(TRUE);
    UpdateStylesMap(flags, TRUE);
    return TRUE;
}

void CGXGridCore::UpdateStylesMap(UINT flags, BOOL bCreateHint)
{
    RefreshBaseStylePointers();
    FlushDrawingCaches();
    MeasureBaseUnits();
    RedrawAll(flags, FALSE);
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendStylesMapHint(this, flags);
}

BOOL CGXGridCore::ChangeProperties(const CGXProperties& properties, UINT flags, GXCmdType ctCmd)
{
    CGXProperties* pProp = GetProperties();
    if (pProp == nullptr || (IsGridReadOnly() && m_pGridParam->m_bStoreGuard))
        return FALSE;
    CGXCommand* pUndo = nullptr;
    if (CGXAbstractCommandFactory* pFactory = CommandFactory())
        if (ctCmd != gxRollback && m_pGridParam->m_bUndoEnabled)
            pUndo = pFactory->MakeChangePropertiesCmd(*pProp);
    *pProp = properties;
    RecordUndo(pUndo, ctCmd, m_nTopRow, m_nLeftCol);
    MarkDocumentModified(TRUE);
    UpdateProperties(flags, TRUE);
    return TRUE;
}

void CGXGridCore::UpdateProperties(UINT flags, BOOL bCreateHint)
{
    RefreshBaseStylePointers();
    FlushDrawingCaches();
    MeasureBaseUnits();
    RedrawAll(flags, FALSE);
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendPropertiesHint(this, flags);
}

BOOL CGXGridCore::ChangeBaseStyle(WORD wStyleId, const CGXStyle& style, GXModifyType mt, UINT flags,
                                  GXCmdType ctCmd)
{
    const CGXStyle& base = FindBaseStyle(wStyleId); // throws for an unknown id
    if (IsGridReadOnly() && m_pGridParam->m_bStoreGuard)
        return FALSE;
    // The undo command takes the base style before the merge, along with its name, or an empty
    // name when the map has none.
    if (CGXAbstractCommandFactory* pFactory = CommandFactory())
        if (ctCmd != gxRollback && m_pGridParam->m_bUndoEnabled) {
            UINT nResId = 0;
            CGXStylesMap* pMap = GetStylesMap();
            LPCTSTR pszName = pMap != nullptr ? pMap->BaseStyleName(wStyleId, nResId) : nullptr;
            RecordUndo(
                pFactory->MakeChangeBaseStyleCmd(base, pszName != nullptr ? pszName : "", wStyleId),
                ctCmd, m_nTopRow, m_nLeftCol);
        }
    // The base style is changed in place inside the styles map.
    const_cast<CGXStyle&>(base).MergeStyle(style, mt);
    if (m_pGridParam != nullptr && CGXGridParam::ChangesListCache(style))
        m_pGridParam->FreeListCache(-1); // any cell may take its list from a base style
    MarkDocumentModified(TRUE);
    UpdateBaseStyle(wStyleId, flags, TRUE);
    return TRUE;
}

void CGXGridCore::UpdateBaseStyle(WORD wStyleId, UINT flags, BOOL bCreateHint)
{
    // Pointers are refreshed first, since the standard and header styles may have changed. Then
    // caches are flushed, base units measured and everything redrawn.
    RefreshBaseStylePointers();
    FlushDrawingCaches();
    MeasureBaseUnits();
    RedrawAll(flags, FALSE);
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendBaseStyleHint(this, wStyleId, flags);
}

// The returned reference points into m_pStyleValue, so the next call to this method or to
// GetStoredCellValueText overwrites it.
const CString& CGXGridCore::GetCellValueText(ROWCOL nRow, ROWCOL nCol)
{
    if (m_pStyleValue == nullptr)
        m_pStyleValue.reset(TakeStyleObject());
    ComposeCellStyle(nRow, nCol, m_pStyleValue.get(), TRUE);
    return m_pStyleValue->GetValue();
}

// Reads only the value stored at the default store type. No row, column, base or header layers are
// applied, so header cells get no default letters or numbers.
const CString& CGXGridCore::GetStoredCellValueText(ROWCOL nRow, ROWCOL nCol)
{
    if (m_pStyleValue == nullptr)
        m_pStyleValue.reset(TakeStyleObject());
    m_pStyleValue->ClearAll();
    GetStyleRowCol(nRow, nCol, *m_pStyleValue, gxCopy, m_nDefaultStoreType);
    return m_pStyleValue->GetValue();
}

BOOL CGXGridCore::SetCellText(ROWCOL nRow, ROWCOL nCol, LPCTSTR pszText, UINT flags,
                              const CGXStyle* pStyle)
{
    CGXStyle* pComposed = nullptr;
    // Without a given style, the composed style decides the control and is returned to the pool
    // afterwards.
    if (pStyle == nullptr) {
        pComposed = TakeStyleObject();
        ComposeCellStyle(nRow, nCol, pComposed, TRUE);
        pStyle = pComposed;
    }
    CGXControl* pControl = LookupControl(pStyle->GetControl());
    BOOL bResult;
    // LookupControl falls back to the default control, so SetCellValue runs only when there is no
    // default control.
    if (pControl != nullptr)
        bResult = GXControlWriteCellText(pControl, nRow, nCol, pszText, flags, pStyle);
    else
        bResult = SetCellValue(CGXRange(nRow, nCol, nRow, nCol), pszText, flags);
    if (pComposed != nullptr)
        ReturnStyleObject(pComposed);
    return bResult;
}

BOOL CGXGridCore::SetCellValue(const CGXRange& range, LPCTSTR pszValue, UINT flags, GXCmdType ctCmd)
{
    CGXStyle* pStyle = TakeStyleObject();
    // A null text stores an empty value. The store goes through ApplyStyleToRange with nType 0, so
    // a cell range uses m_nDefaultStoreType and is recorded for undo.
    pStyle->SetValue(pszValue != nullptr ? pszValue : "");
    BOOL bResult = ApplyStyleToRange(range, pStyle, gxOverride, 0, nullptr, flags, ctCmd);
    ReturnStyleObject(pStyle);
    return bResult;
}

void CGXGridCore::RefreshBaseStylePointers()
{
    // All three pointers are cleared first, so an id missing from the map leaves null rather than
    // a stale pointer.
    m_pStandardStyle = m_pRowHeaderStyle = m_pColHeaderStyle = nullptr;
    CGXStylesMap* pMap = GetStylesMap();
    if (pMap == nullptr)
        return;
    pMap->LookupBaseStyle(pMap->GetStandardStyleId(), m_pStandardStyle);
    pMap->LookupBaseStyle(pMap->GetColHeaderStyleId(), m_pColHeaderStyle);
    pMap->LookupBaseStyle(pMap->GetRowHeaderStyleId(), m_pRowHeaderStyle);
}

const CGXStyle& CGXGridCore::GetStandardStyle()
{
    if (m_pStandardStyle == nullptr)
        RefreshBaseStylePointers();
    // Throws when the map has no standard style.
    if (m_pStandardStyle == nullptr)
        AfxThrowNotSupportedException();
    return *m_pStandardStyle;
}

const CGXStyle& CGXGridCore::FindBaseStyle(WORD nId)
{
    CGXStylesMap* pMap = GetStylesMap();
    const CGXStyle* pStyle = nullptr;
    if (pMap == nullptr || !pMap->LookupBaseStyle(nId, pStyle) || pStyle == nullptr)
        AfxThrowNotSupportedException();
    return *pStyle;
}

// Maps a control id to its control. Id 0 gives the default control, and the last id asked for is
// answered from a one-entry cache. An unregistered id gets a control created and registered, not
// as default. When creation fails, the default control is returned and nothing is cached.
CGXControl* CGXGridCore::LookupControl(WORD nID)
{
    if (nID == 0)
        return m_pDefaultControl;
    if (m_pLastControl != nullptr && nID == m_nLastControlId)
        return m_pLastControl;
    void* p = nullptr;
    if (!m_mapControls.Lookup(nID, p) || p == nullptr) {
        CGXControl* pNew = GXCreateCellControl(nID, this);
        if (pNew == nullptr)
            return m_pDefaultControl;
        AddCellControl(nID, pNew, FALSE, FALSE);
        p = pNew;
    }
    m_nLastControlId = nID;
    m_pLastControl = static_cast<CGXControl*>(p);
    return m_pLastControl;
}

void CGXGridCore::AddCellControl(WORD nID, CGXControl* pControl, BOOL bDefault,
                                 BOOL bRegisterInStylesMap)
{
    // m_ownedControls holds the controls the grid frees. A control is listed once, even when
    // several ids use it.
    const auto owned = [this](const void* p) {
        return std::find_if(m_ownedControls.begin(), m_ownedControls.end(),
                            [p](const auto& o) { return o.get() == p; });
    };
    void* pOld = nullptr;
    // Replacing another control under nID clears every cached pointer to the old control before it
    // may be freed.
    if (m_mapControls.Lookup(nID, pOld) && pOld != nullptr && pOld != pControl) {
        CGXControl* pOldControl = static_cast<CGXControl*>(pOld);
        if (m_pLastControl == pOldControl)
            m_pLastControl = nullptr;
        if (m_pDefaultControl == pOldControl)
            m_pDefaultControl = nullptr;
        if (m_pCurrentCellControl == pOldControl)
            m_pCurrentCellControl = nullptr;
        m_mapControls.RemoveKey(nID);
        // One control may serve several ids: it goes with the last of them.
        BOOL bStillRegistered = FALSE;
        for (POSITION pos = m_mapControls.GetStartPosition(); pos != nullptr;) {
            WORD nOtherId;
            void* pOther;
            m_mapControls.GetNextAssoc(pos, nOtherId, pOther);
            bStillRegistered |= pOther == pOld;
        }
        if (!bStillRegistered) {
            auto it = owned(pOldControl);
            if (it != m_ownedControls.end()) {
                auto pGone = std::move(*it); // freed once it is off the list
                m_ownedControls.erase(it);
            }
        }
    }
    m_mapControls.SetAt(nID, pControl);
    // The grid takes ownership of pControl.
    if (pControl != nullptr && owned(pControl) == m_ownedControls.end())
        m_ownedControls.emplace_back(pControl);
    if (bRegisterInStylesMap && GetStylesMap() != nullptr)
        GetStylesMap()->DeclareControlName(nID);
    // The first control added becomes the default when none is set.
    if (bDefault || m_pDefaultControl == nullptr)
        m_pDefaultControl = pControl;
}

BOOL CGXGridCore::IsGridReadOnly() const
{
    return m_pGridParam != nullptr && m_pGridParam->m_bReadOnly2;
}

// Only sets the flag. ApplyReadOnly also refreshes drawing and the current cell.
BOOL CGXGridCore::WriteReadOnly(BOOL bReadOnly)
{
    if (m_pGridParam == nullptr)
        return FALSE;
    m_pGridParam->m_bReadOnly2 = bReadOnly;
    return TRUE;
}

BOOL CGXGridCore::ApplyReadOnly(BOOL bReadOnly)
{
    if (!WriteReadOnly(bReadOnly))
        return FALSE;
    RefreshReadOnly(TRUE);
    return TRUE;
}

void CGXGridCore::RefreshReadOnly(BOOL bCreateHint)
{
    // Cached drawing and the current cell's style are invalidated so that controls read the new
    // state.
    FlushDrawingCaches();
    m_bCurrentStyleValid = FALSE;
    if (m_bCurrentCellValid && m_pCurrentCellControl != nullptr)
        GXControlRefresh(m_pCurrentCellControl);
    if (bCreateHint && HintsEnabled())
        UpdateHintImp()->SendResetControlHint(this, IsGridReadOnly());
}
