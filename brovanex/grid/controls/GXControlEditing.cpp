// CGXControl: editing notifications, value and display texts, writing text and styles into
// cells, validation, read-only rules, the clipboard of a cell without a window, choice
// lists and find and replace.
#include "controls/GXControl.h"
#include "core/GXChoiceList.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXStylesMap.h"
#include "fw/file.h"
#include <mbstring.h>
#include <memory>
#include <stdlib.h>

namespace {
// Lets a grid cell control report editing events to its grid, read and write cell texts and
// styles, validate typed values and find lines in choice lists. Texts written into a cell go
// through WriteCellText: the composed old style is published while AcceptsTypedText may rewrite
// the text, then the store guard and the maximum length apply before SetCellValue runs. Read-only
// rules come from the grid parameter's store guard, the whole grid and the cell style. Copy, Cut
// and Paste work on the whole cell while no editor is active, and on the edit text through the
// Windows clipboard while one is. The three ids here name the user attributes that
// ValidateCellValue reads for a lower bound, an upper bound and the message shown when a bound
// fails.
const WORD kValidMin = 51011, kValidMax = 51012, kValidMessage = 51013;

// Scratch style of the grid, returned when the scope ends.
class CScratchStyle
{
public:
    // Takes a style object from the grid on construction. The destructor hands the same pointer
    // back, so every exit path returns it exactly once.
    explicit CScratchStyle(CGXGridCore* pGrid) : m_pGrid(pGrid), m_pStyle(pGrid->TakeStyleObject())
    { }
    ~CScratchStyle() { m_pGrid->ReturnStyleObject(m_pStyle); }
    // Copying is deleted, so no second object could return the same style to the grid.
    CScratchStyle(const CScratchStyle&) = delete;
    CScratchStyle& operator=(const CScratchStyle&) = delete;
    CGXStyle* operator->() const { return m_pStyle; }
    CGXStyle* Get() const { return m_pStyle; }

private:
    CGXGridCore* m_pGrid;
    CGXStyle* m_pStyle;
};

// Publishes a style as the one in validation for a scope.
class CValidationScope
{
public:
    // Remembers the grid's current style in validation before replacing it. Nested scopes
    // therefore unwind in order, each restoring what was there before it.
    CValidationScope(CGXGridCore* pGrid, const CGXStyle* pStyle)
        : m_pGrid(pGrid), m_pOld(pGrid->m_pStyleInValidation)
    {
        pGrid->m_pStyleInValidation = pStyle;
    }
    ~CValidationScope() { m_pGrid->m_pStyleInValidation = m_pOld; }
    CValidationScope(const CValidationScope&) = delete;
    CValidationScope& operator=(const CValidationScope&) = delete;

private:
    CGXGridCore* m_pGrid;
    const CGXStyle* m_pOld;
};

// The longest prefix of at most nBytes bytes that ends on a character boundary.
int GXCharBoundary(const CString& str, int nBytes)
{
    // Steps one character at a time. A lead byte followed by another byte counts as two, so a
    // two-byte character is never split. Example: with a lead byte at index 1 and nBytes 2, index
    // 0 is taken, then 1 + 2 > 2 stops the loop and 1 is returned.
    int i = 0;
    while (i < nBytes && i < str.GetLength()) {
        // A lead byte in the last position counts as one byte, so the loop cannot read past the
        // string's end.
        const int nChar = ::IsDBCSLeadByte((BYTE)str[i]) && i + 1 < str.GetLength() ? 2 : 1;
        if (i + nChar > nBytes)
            break;
        i += nChar;
    }
    return i;
}

} // namespace

// The minimum and maximum attributes share the style template built here. The message attribute is
// declared without one.
void CGXControl::AddUserAttributes(CGXStylesMap* pStylesMap)
{
    CGXStyle numeric;
    numeric.SetControl(52519).SetValueType(1);
    pStylesMap->DeclareUserAttribute(kValidMin, &numeric);
    pStylesMap->DeclareUserAttribute(kValidMax, &numeric);
    pStylesMap->DeclareUserAttribute(kValidMessage);
}

// --- Notifications to the grid ---

BOOL CGXControl::OnStartEditing()
{
    // Before Init has bound the control to a cell, there is no cell to edit and the grid is not
    // asked.
    if (!m_bInit)
        return FALSE;
    // The grid may refuse editing. In that case the cell is not scrolled into view.
    if (!m_pGrid->OnStartEditing(m_nRow, m_nCol))
        return FALSE;
    m_pGrid->BringCellIntoView(m_nRow, m_nCol);
    return TRUE;
}

BOOL CGXControl::NotifyModified()
{
    // Returns FALSE and tells the grid nothing unless the control is both modified and bound to a
    // cell.
    if (!GetModify() || !m_bInit)
        return FALSE;
    m_pGrid->OnCellModified(m_nRow, m_nCol);
    return TRUE;
}

BOOL CGXControl::QueryCancelEdit()
{
    // When the grid allows the cancel, the cell is repainted so it shows its stored state again.
    const BOOL bCancel = m_pGrid->OnQueryCancelEditing(m_nRow, m_nCol);
    if (bCancel)
        InvalidateCell(m_nRow, m_nCol);
    return bCancel;
}

void CGXControl::OnCanceledEditing()
{
    m_pGrid->OnCanceledEditing(m_nRow, m_nCol);
    Refresh();
}

BOOL CGXControl::OnEndEditing() { return m_pGrid->OnEndEditing(m_nRow, m_nCol); }

BOOL CGXControl::NotifyCellLeft(ROWCOL nNewRow, ROWCOL nNewCol)
{
    return m_pGrid->OnLeaveCell(m_nRow, m_nCol, nNewRow, nNewCol);
}

BOOL CGXControl::OnDeleteCell() { return m_pGrid->OnDeleteCell(m_nRow, m_nCol); }

// --- Texts and values ---

BOOL CGXControl::GetEditText(CString& strText)
{
    // A stored value is returned unformatted. Only a style without a value falls back to the
    // display text, and the result is TRUE even when that text is empty. The result is FALSE only
    // when no style loads.
    if (CGXStyle* pStyle = LoadStyle()) {
        if (pStyle->GetInclude(gxValue))
            strText = pStyle->GetValue();
        else if (!FormatDisplayText(strText, m_nRow, m_nCol, nullptr, *pStyle))
            strText.Empty();
        return TRUE;
    }
    strText.Empty();
    return FALSE;
}

void CGXControl::SetEditText(const CString& strText)
{
    if (m_bInit)
        m_pGrid->SetCellText(m_nRow, m_nCol, strText, GX_UPDATENOW);
}

BOOL CGXControl::GetValue(CString& strValue)
{
    // Unbound controls, and styles with no value, report FALSE and leave strValue untouched.
    CGXStyle* pStyle = m_bInit ? LoadStyle() : nullptr;
    if (pStyle == nullptr || !pStyle->GetInclude(gxValue))
        return FALSE;
    strValue = pStyle->GetValue();
    return TRUE;
}

void CGXControl::SetValue(LPCTSTR pszValue)
{
    CGXStyle* pStyle = m_bInit ? LoadStyle() : nullptr;
    if (pStyle == nullptr)
        return;
    // A null pointer stores an empty value. After the cell is invalidated, a grid window that
    // exists is repainted at once instead of waiting for the next paint.
    pStyle->SetValue(pszValue != nullptr ? pszValue : "");
    InvalidateCell(m_nRow, m_nCol);
    if (CWnd* pWnd = m_pGrid->GetGridWnd())
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->UpdateWindow();
}

BOOL CGXControl::FormatDisplayText(CString& strText, ROWCOL, ROWCOL, LPCTSTR pszValue,
                                   const CGXStyle& style)
{
    // With no explicit value, the style's own value is formatted. A style with neither yields
    // FALSE.
    if (pszValue == nullptr) {
        if (!style.GetInclude(gxValue))
            return FALSE;
        pszValue = style.GetValue();
    }
    // Formatting applies only when the style includes a format and that format is non-zero.
    // Otherwise the raw value is copied through.
    if (style.GetInclude(gxFormat) && style.GetFormat() != 0)
        strText = GXGetDrawingAndFormatting()->GetFormattedValue(pszValue, &style);
    else
        strText = pszValue;
    return TRUE;
}

BOOL CGXControl::GetCellValue(ROWCOL nRow, ROWCOL nCol, CString& strValue)
{
    CString strOwn;
    // Fills strValue only for the current cell that this control is bound to, and only when that
    // cell has a value.
    if (m_bInit && m_pGrid->IsCurrentCell(nRow, nCol) && nRow == m_nRow && nCol == m_nCol &&
        GetValue(strOwn))
        strValue = strOwn;
    return FALSE;
}

BOOL CGXControl::GetStyleText(ROWCOL, ROWCOL, const CGXStyle& style, CString& strText)
{
    strText = style.GetValue();
    return TRUE;
}

BOOL CGXControl::AcceptsTypedText(CString&, ROWCOL, ROWCOL, const CGXStyle&) { return TRUE; }

BOOL CGXControl::WriteCellText(ROWCOL nRow, ROWCOL nCol, const CString& strText, UINT nFlags,
                               const CGXStyle* pOldStyle)
{
    // When the caller passes no old style, the cell's style is composed into a scratch style. That
    // scratch style lives until this method returns.
    std::unique_ptr<CScratchStyle> pComposed;
    if (pOldStyle == nullptr) {
        pComposed.reset(new CScratchStyle(m_pGrid));
        m_pGrid->ComposeCellStyle(nRow, nCol, pComposed->Get());
        pOldStyle = pComposed->Get();
    }
    // Stays in force through AcceptsTypedText and SetCellValue, so validation that runs during
    // either sees pOldStyle.
    CValidationScope scope(m_pGrid, pOldStyle);
    CString strNew = strText;
    // A control may rewrite strNew into its stored form, or reject the text entirely. A rejection
    // stores nothing.
    if (!AcceptsTypedText(strNew, nRow, nCol, *pOldStyle))
        return FALSE;
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Read-only rules apply only while the grid parameter's store guard is on. Then a read-only
    // grid or a read-only cell blocks the write.
    if (pParam != nullptr && pParam->m_bStoreGuard &&
        (m_pGrid->IsGridReadOnly() || pOldStyle->GetReadOnly()))
        return FALSE;
    // A maximum length of 0 means no limit. A longer text is cut back to a character boundary, so
    // a limit of 5 on a text whose fifth byte is a lead byte keeps only 4 bytes.
    if (pOldStyle->GetInclude(gxMaxLength) && pOldStyle->GetMaxLength() != 0 &&
        pOldStyle->GetMaxLength() < strNew.GetLength())
        strNew = strNew.Left(GXCharBoundary(strNew, pOldStyle->GetMaxLength()));
    return m_pGrid->SetCellValue(CGXRange(nRow, nCol, nRow, nCol), strNew, nFlags);
}

BOOL CGXControl::WriteCellStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt,
                                UINT, const CGXStyle* pOldStyle)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Same guard as WriteCellText. A missing old style counts as not read-only here.
    if (pParam != nullptr && pParam->m_bStoreGuard &&
        (m_pGrid->IsGridReadOnly() || (pOldStyle != nullptr && pOldStyle->GetReadOnly())))
        return FALSE;
    const BOOL bStored = m_pGrid->StoreCellStyle(nRow, nCol, pStyle, mt, 0);
    if (!bStored)
        return FALSE;
    // When the stored cell is not the current cell, the control has nothing to refresh.
    if (!m_pGrid->IsCurrentCell(nRow, nCol))
        return bStored;
    // When the control is bound elsewhere, is unbound, or the modify type is 4, the whole control
    // is re-initialised on the cell. The modified flag is not kept in that case.
    if (!m_bInit || m_nRow != nRow || m_nCol != nCol || mt == (GXModifyType)4) {
        Init(nRow, nCol);
        return bStored;
    }
    // Reloads the style for the same cell. The modified flag is read before the new style's value
    // can change it.
    FreeStyle(TRUE);
    m_nRow = nRow;
    m_nCol = nCol;
    LoadStyle();
    const BOOL bModified = GetModify();
    if (pStyle != nullptr) {
        // A style that changes the control type drops the grid's current-cell control and its
        // cached style. A style with only a new value is pushed into the editor instead.
        if (pStyle->GetInclude(gxControl)) {
            m_pGrid->m_pCurrentCellControl = nullptr;
            m_pGrid->ReleaseCachedCellStyle(nRow, nCol);
        } else if (pStyle->GetInclude(gxValue)) {
            SetValue(pStyle->GetValue());
        }
    }
    Refresh();
    // Modify type 2 leaves the cell unmodified. Every other type keeps the flag as it was before
    // the reload.
    SetModify(mt == (GXModifyType)2 ? FALSE : bModified);
    return bStored;
}

// --- Validation and read-only ---

BOOL CGXControl::ValidateCellValue()
{
    // Only an active, modified editor is checked against its bounds and ValidateText. In all cases
    // the grid's own OnValidateCell has the final word.
    if (IsActive() && GetModify()) {
        CString strText;
        GetEditText(strText);
        // Empty text skips the bound checks but still goes through ValidateText.
        if (!strText.IsEmpty()) {
            const CGXStyle* pStyle = LoadStyle();
            const CString strMin = pStyle != nullptr ? pStyle->GetUserAttributeText(kValidMin) : "";
            const CString strMax = pStyle != nullptr ? pStyle->GetUserAttributeText(kValidMax) : "";
            // atof reads text that is not a number as 0. Example: minimum "1" with text "abc"
            // fails, and so does minimum "10", maximum "20" with text "25". Either failure leaves
            // the style's message pending in the grid.
            const double d = atof(strText);
            if ((!strMin.IsEmpty() && !(d >= atof(strMin))) ||
                (!strMax.IsEmpty() && d > atof(strMax))) {
                m_pGrid->SetPendingMessage(
                    pStyle != nullptr ? (LPCTSTR)pStyle->GetUserAttributeText(kValidMessage) : "");
                return FALSE;
            }
        }
        if (!ValidateText(strText))
            return FALSE;
    }
    return m_pGrid->OnValidateCell(m_nRow, m_nCol);
}

BOOL CGXControl::ValidateText(const CString&) { return TRUE; }
BOOL CGXControl::CanPasteText(const CString&) { return TRUE; }
void CGXControl::OnRejectedText(const CString&) { }

BOOL CGXControl::IsReadOnly()
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Without a store guard, no cell counts as read-only, whatever its style says.
    if (pParam == nullptr || !pParam->m_bStoreGuard)
        return FALSE;
    if (m_pGrid->IsGridReadOnly())
        return TRUE;
    const CGXStyle* pStyle = LoadStyle();
    return pStyle != nullptr && pStyle->GetInclude(gxReadOnly) && pStyle->GetReadOnly();
}

BOOL CGXControl::CanCut()
{
    if (!m_bInit)
        return FALSE;
    const CGXStyle* pStyle = LoadStyle();
    // Unlike IsReadOnly, this ignores the store guard and the grid-wide flag. Only the cell
    // style's read-only attribute blocks cutting.
    return !(pStyle != nullptr && pStyle->GetInclude(gxReadOnly) && pStyle->GetReadOnly());
}

// --- Clipboard of a cell without an active window ---

BOOL CGXControl::Copy()
{
    // With no active editor, the whole current cell is copied by the grid as a one-cell range.
    if (!IsActive()) {
        if (!m_bInit || !m_pGrid->IsCurrentCell(m_nRow, m_nCol))
            return FALSE;
        return m_pGrid->CopyOneRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol));
    }
    CString strText;
    GetSelectedEditText(strText);
    // When the selected text is empty, the clipboard is left untouched.
    if (strText.IsEmpty())
        return FALSE;
    CWnd* pWnd = m_pGrid->GetGridWnd();
    if (pWnd == nullptr || !::OpenClipboard(pWnd->GetSafeHwnd()))
        return FALSE;
    BOOL bSet = FALSE;
    // The byte count includes the terminating zero, so the text on the clipboard ends properly.
    const size_t cb = (size_t)strText.GetLength() + 1;
    if (HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb)) {
        if (void* p = ::GlobalLock(hMem)) {
            memcpy(p, (LPCTSTR)strText, cb);
            ::GlobalUnlock(hMem);
            ::EmptyClipboard();
            // Once SetClipboardData succeeds, the clipboard owns the memory. The block is freed
            // here only when that call was not reached or failed.
            bSet = ::SetClipboardData(CF_TEXT, hMem) != nullptr;
        }
        if (!bSet)
            ::GlobalFree(hMem);
    }
    ::CloseClipboard();
    return bSet;
}

BOOL CGXControl::Cut()
{
    // An active editor copies its selected text and then clears the selection. A cell with no
    // active editor is cut as a one-cell range by the grid.
    if (IsActive()) {
        Copy();
        ReplaceSel("");
        return TRUE;
    }
    if (m_bInit && m_pGrid->IsCurrentCell(m_nRow, m_nCol))
        return m_pGrid->CutOneRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol));
    return FALSE;
}

BOOL CGXControl::CanPaste()
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    const UINT nOwnFormat = m_pGrid->m_pLibState->m_nClipboardFormat;
    // When the grid's own clipboard format is on the clipboard and clipboard flags are set in the
    // grid parameter, the cell declines the paste.
    if (nOwnFormat != 0 && ::IsClipboardFormatAvailable(nOwnFormat) && pParam != nullptr &&
        pParam->m_wClipboardFlags != 0)
        return FALSE;
    if (!m_bInit || !IsActive())
        return FALSE;
    const CGXStyle* pStyle = LoadStyle();
    if (pStyle != nullptr && pStyle->GetInclude(gxReadOnly) && pStyle->GetReadOnly())
        return FALSE;
    // Pasting into the cell needs an active editor on a cell that is not read-only, and plain or
    // OEM text on the clipboard.
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT);
}

BOOL CGXControl::Paste()
{
    if (!CanPaste())
        return FALSE;
    CWnd* pWnd = m_pGrid->GetGridWnd();
    // The clipboard is opened here only when no window holds it. If another window already has it
    // open, its data is read without opening or closing it.
    const BOOL bOpened = ::GetOpenClipboardWindow() == nullptr && pWnd != nullptr &&
        ::OpenClipboard(pWnd->GetSafeHwnd());
    if (!bOpened && ::GetOpenClipboardWindow() == nullptr)
        return FALSE;
    BOOL bFound = FALSE;
    // Plain text is preferred, with OEM text as the fallback.
    HANDLE hData = ::GetClipboardData(CF_TEXT);
    if (hData == nullptr)
        hData = ::GetClipboardData(CF_OEMTEXT);
    if (hData != nullptr) {
        if (LPCSTR psz = static_cast<LPCSTR>(::GlobalLock(hData))) {
            const CString strText(psz);
            ::GlobalUnlock(hData);
            // TRUE means that text was found, even when CanPasteText refused it and the selection
            // stayed unchanged.
            bFound = TRUE;
            if (CanPasteText(strText))
                ReplaceSel(strText);
        }
    }
    if (bOpened)
        ::CloseClipboard();
    return bFound;
}

void CGXControl::ReplaceSel(LPCTSTR pszText)
{
    // The base control has no selection of its own, so the whole text of the current cell is
    // replaced.
    if (m_bInit && m_pGrid->IsCurrentCell(m_nRow, m_nCol))
        m_pGrid->SetCellText(m_nRow, m_nCol, pszText, GX_UPDATENOW);
}

BOOL CGXControl::GetSelectedEditText(CString& strText)
{
    GetEditText(strText);
    return FALSE;
}

// --- Choice lists, find and replace ---

BOOL CGXControl::GetChoiceLine(CString& strResult, LPCTSTR pszChoiceList, int nIndex)
{
    strResult.Empty();
    // Index 0 is the first line. Indexes past the last line, a negative index and a null list all
    // give FALSE and an empty result.
    if (pszChoiceList == nullptr || nIndex < 0)
        return FALSE;
    CString strRest = pszChoiceList;
    CString strLine;
    // Each GXExtractLine call takes the next line off strRest, so after nIndex + 1 calls strLine
    // holds the wanted line.
    for (int i = 0; i <= nIndex; ++i) {
        if (strRest.IsEmpty())
            return FALSE;
        GXExtractLine(strRest, strLine);
    }
    strResult = strLine;
    return TRUE;
}

int CGXControl::FindChoiceLine(CString& strResult, LPCTSTR pszText, LPCTSTR pszChoiceList,
                               BOOL bExact)
{
    strResult.Empty();
    // Empty or null search text never matches and returns -1.
    if (pszText == nullptr || *pszText == '\0' || pszChoiceList == nullptr)
        return -1;
    const size_t nLen = strlen(pszText);
    CString strRest = pszChoiceList;
    CString strLine, strPrefix;
    int nPrefix = -1;
    for (int i = 0; !strRest.IsEmpty(); ++i) {
        GXExtractLine(strRest, strLine);
        // A case-insensitive exact match wins as soon as it is found, even after an earlier prefix
        // match. Example: list "Apple", "Apricot", "ap" with text "ap" records 0 as a prefix
        // match, then returns 2 for the exact one.
        if (_mbsicmp((const unsigned char*)(LPCTSTR)strLine, (const unsigned char*)pszText) == 0) {
            strResult = strLine;
            return i;
        }
        // Only the first line that begins with the text is kept. The length test makes sure the
        // line has at least as many bytes as the text before nLen bytes are compared.
        if (!bExact && nPrefix < 0 && (size_t)strLine.GetLength() >= nLen &&
            _mbsnbicmp((const unsigned char*)(LPCTSTR)strLine, (const unsigned char*)pszText,
                       nLen) == 0) {
            nPrefix = i;
            strPrefix = strLine;
        }
    }
    if (!bExact && nPrefix >= 0) {
        strResult = strPrefix;
        return nPrefix;
    }
    return -1;
}

BOOL CGXControl::FindText(GXFindReplaceInfo& info, ROWCOL nRow, ROWCOL nCol, BOOL bCurrentPos,
                          BOOL bSelect)
{
    // Without a find-and-replace implementation on the grid, nothing is found.
    CGXAbstractGridFindReplaceImp* pImp = m_pGrid->FindReplaceImp();
    return pImp != nullptr && pImp->FindInCell(this, info, nRow, nCol, bCurrentPos, bSelect);
}

BOOL CGXControl::ReplaceAll(GXFindReplaceInfo& info, ROWCOL nRow, ROWCOL nCol)
{
    CGXAbstractGridFindReplaceImp* pImp = m_pGrid->FindReplaceImp();
    return pImp != nullptr && pImp->ReplaceAllInCell(this, info, nRow, nCol);
}

BOOL CGXControl::OnMarkEditHeaderKey(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    // Without a mark-edit-header implementation, no header counts as marked.
    CGXAbstractGridMarkEditHeaderImp* pImp = m_pGrid->MarkEditHeaderImp();
    return pImp != nullptr && pImp->IsHeaderMarked(this, nRow, nCol, style);
}
