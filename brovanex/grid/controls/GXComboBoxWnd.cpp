// CGXComboBoxWnd: creation, values and texts, sizes and drawing of the windowed combo cell.
#include "controls/GXComboBoxWnd.h"
#include "controls/GXComboBox.h"
#include "controls/GXControlFactory.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXChoiceList.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXPaintPass.h"
#include "core/GXProperties.h"
#include "core/GXRange.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"

#include <algorithm>
#include <cstdlib>

GX_IMPLEMENT_CONTROL(CGXComboBoxWnd, CGXStatic)
GX_NO_CONTROL_ATTRIBUTES(CGXComboBoxWnd)

CGXControl* GXCreate_CGXComboBoxWnd(CGXGridCore* pGrid, UINT nID)
{
    CGXComboBoxWnd* pCombo = new CGXComboBoxWnd(pGrid);
    // Only id 52529 makes a drop-down list, with no edit child, so the cell is pick-only. Any
    // other id gives an editable combo whose edit field scrolls horizontally.
    const DWORD dwStyle =
        nID == 52529 ? WS_VSCROLL | CBS_DROPDOWNLIST : WS_VSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWN;
    pCombo->CreateControl(dwStyle, nID);
    // Makes each Init refill the list from the cell style's choice list.
    pCombo->m_bFillWithChoiceList = TRUE;
    pCombo->m_bWantArrowKeys = FALSE;
    return pCombo;
}

// TRUE only when the button's composite is a CGXComboBoxWnd with m_bDrawButtonAlways set. A
// missing composite or any other control class gives FALSE.
BOOL CGXComboBoxWndButton::DrawnInactive() const
{
    const CGXControl* pControl = GetControl();
    return pControl != nullptr && pControl->IsKindOf(GX_CONTROL_CLASS(CGXComboBoxWnd)) &&
        static_cast<const CGXComboBoxWnd*>(pControl)->m_bDrawButtonAlways;
}

// The edit part made here is owned through m_pEditPartOwned. m_editPart is bound to the same
// object.
CGXComboBoxWnd::CGXComboBoxWnd(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid, new CGXComboEditPart) { }

// The frame width is 3 pixels under m_bWin4 and 2 otherwise. A selection end of -1 means "to the
// end", and CB_ERR in m_nSavedSel means no saved entry.
CGXComboBoxWnd::CGXComboBoxWnd(CGXGridCore* pGrid, CGXComboEditPart* pEditPart)
    : CGXStatic(pGrid), m_nFrameWidth(GXGetLibraryState().m_bWin4 ? 3 : 2),
      m_bFillWithChoiceList(TRUE), m_bWantArrowKeys(FALSE), m_pButton(nullptr), m_nIndexValue(-1),
      m_bDispChoice(FALSE), m_bDropDownOnClick(TRUE), m_bDrawButtonOnlyInCurrentCell(TRUE),
      m_bDrawButtonAlways(FALSE), m_bExtraMargin(FALSE), m_bHasStrings(TRUE), m_bActive(FALSE),
      m_bModified(FALSE), m_nSelStart(0), m_nSelEnd(-1),
      m_crHighlightText(::GetSysColor(COLOR_HIGHLIGHTTEXT)), m_bDropPending(FALSE),
      m_nTextHeight(0), m_nSavedSel(CB_ERR), m_crBack(RGB(255, 255, 255)),
      m_pEditPartOwned(pEditPart), m_editPart(*pEditPart)
{ }

// The edit child is unsubclassed first, so its window object lets go of the handle before
// DestroyWindow takes the combo and its children away.
CGXComboBoxWnd::~CGXComboBoxWnd()
{
    if (m_editPart.GetSafeHwnd() != nullptr)
        m_editPart.UnsubclassWindow();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

CRuntimeClass* CGXComboBoxWnd::GetWndRuntimeClass() { return RUNTIME_CLASS(CComboBox); }

BOOL CGXComboBoxWnd::CreateControl(DWORD dwStyle, UINT nID)
{
    // The button is created once and put into the child list. A second CreateControl call reuses
    // it.
    if (m_pButton == nullptr) {
        m_pButton = new CGXComboBoxWndButton(this);
        AddChild(m_pButton);
    }
    // Only an owner-drawn style without CBS_HASSTRINGS clears this. For example,
    // CBS_OWNERDRAWFIXED alone gives FALSE, and CBS_OWNERDRAWFIXED | CBS_HASSTRINGS gives TRUE.
    m_bHasStrings = (dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0 ||
        (dwStyle & CBS_HASSTRINGS) != 0;
    CWnd* pGridWnd = Grid()->GetGridWnd();
    // Without a grid window nothing is created, although the button already exists.
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    WNDCLASSA wc;
    // The instance's "GXCOMBOBOX" class is used when it is registered; otherwise the system
    // "COMBOBOX" class is.
    const char* pszClass =
        ::GetClassInfoA(AfxGetInstanceHandle(), "GXCOMBOBOX", &wc) ? "GXCOMBOBOX" : "COMBOBOX";
    // The window starts hidden with an empty rectangle. Draw sizes it and shows it over the active
    // cell.
    if (!CreateEx(0, pszClass, "", (dwStyle | WS_CHILD) & ~WS_VISIBLE, CRect(0, 0, 0, 0), pGridWnd,
                  nID))
        return FALSE;
    // Only an editable combo has an "Edit" child. When none is found, m_editPart keeps no handle
    // and IsPickOnly() returns TRUE.
    if (HWND hEdit = ::GetWindow(m_hWnd, GW_CHILD)) {
        char szClass[16] = {};
        ::GetClassNameA(hEdit, szClass, sizeof(szClass));
        if (lstrcmpiA(szClass, "Edit") == 0) {
            m_editPart.SetOwnerControl(this);
            m_editPart.SubclassWindow(hEdit);
        }
    }
    return TRUE;
}

// --- State ---

void CGXComboBoxWnd::SetActive(BOOL bActive)
{
    // The state is saved only on the change from inactive to active. A repeated SetActive(TRUE)
    // keeps the first saved selection and text.
    if (bActive && !m_bActive)
        SaveState();
    m_bActive = bActive;
}
BOOL CGXComboBoxWnd::IsActive() { return m_bActive; }
void CGXComboBoxWnd::SetModify(BOOL bModified) { m_bModified = bModified; }
BOOL CGXComboBoxWnd::GetModify() { return m_bModified; }

void CGXComboBoxWnd::SaveState()
{
    // Without a window, the previously saved values stay as they were.
    if (GetSafeHwnd() == nullptr)
        return;
    m_nSavedSel = GetCurSel();
    GetWindowText(m_strSavedText);
}

void CGXComboBoxWnd::RestoreSaved()
{
    // A pick-only combo gets its entry index back (CB_ERR clears the selection). An editable one
    // gets its edit text back.
    if (IsPickOnly())
        SetCurSel(m_nSavedSel);
    else
        m_editPart.SetWindowText(m_strSavedText);
}

void CGXComboBoxWnd::Init(ROWCOL nRow, ROWCOL nCol)
{
    // The cached text height is cleared so TextHeight measures again for the new cell's style. The
    // kept selection becomes the whole text.
    m_nTextHeight = 0;
    m_nSelStart = 0;
    m_nSelEnd = -1;
    m_bDropPending = FALSE;
    CGXStatic::Init(nRow, nCol);
    if (GetSafeHwnd() == nullptr)
        return;
    SetEditSel(0, -1);
    // The refill and SetValue below run while the control is inactive. Reactivating afterwards
    // makes SaveState record the new cell's selection and text rather than the old ones.
    const BOOL bActivate = m_bActive; // the base starts editing at once when asked to
    m_bActive = FALSE;
    const CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr)
        return;
    if (m_bFillWithChoiceList) {
        ResetContent();
        // An owner-drawn combo without strings keeps what it is given as the entry's data:
        // the lines are kept here, so that data points at text as long as the list holds it.
        m_choiceLines.clear();
        // GXExtractLine takes one line off the front of strList at a time until it is empty.
        CString strList = pStyle->GetChoiceList(), strLine;
        while (!strList.IsEmpty()) {
            GXExtractLine(strList, strLine);
            m_choiceLines.push_back(strLine);
        }
        for (const CString& strEntry : m_choiceLines)
            AddString(strEntry);
    }
    // When the style has no value, the combo is set from empty text, which clears the selection.
    SetValue(pStyle->GetInclude(gxValue) ? (LPCTSTR)pStyle->GetValue() : "");
    // Loading the cell does not count as an edit, so Store writes nothing unless the user changes
    // the value.
    SetModify(FALSE);
    if (bActivate)
        SetActive(TRUE);
}

// --- Values ---

void CGXComboBoxWnd::SetValue(LPCTSTR pszValue)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CString strText = pszValue != nullptr ? pszValue : "";
    int nSel = CB_ERR;
    // In text mode, an exact match is tried first. Only a pick-only combo falls back to
    // FindString's prefix match. Empty text selects nothing.
    if (m_nIndexValue < 0) {
        if (!strText.IsEmpty()) {
            nSel = FindStringExact(-1, strText);
            if (nSel == CB_ERR && IsPickOnly())
                nSel = FindString(-1, strText);
        }
    } else if (!strText.IsEmpty()) {
        // In index mode the value minus the base is the entry index. For example, base 1 and value
        // "3" select entry 2. Non-numeric text reads as 0 through atoi, and an index out of range
        // selects nothing.
        const int nIndex = std::atoi(strText) - m_nIndexValue;
        if (nIndex >= 0 && nIndex < CComboBox::GetCount())
            nSel = nIndex;
    }
    SetCurSel(nSel);
    // An editable combo keeps text that matches no entry by showing it in the edit field, fully
    // selected.
    if (nSel == CB_ERR && !IsPickOnly()) {
        m_editPart.SetWindowText(strText);
        m_editPart.SetSel(0, -1);
    }
}

BOOL CGXComboBoxWnd::GetValue(CString& strValue)
{
    // FALSE tells Store there is nothing to write.
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return FALSE;
    strValue.Empty();
    const int nSel = GetCurSel();
    if (m_nIndexValue < 0) {
        // In text mode the edit field wins. When it is empty, the selected entry's text is used
        // instead, but only for combos that hold strings.
        if (!IsPickOnly())
            m_editPart.GetWindowText(strValue);
        if (strValue.IsEmpty() && nSel != CB_ERR && m_bHasStrings)
            GetLBText(nSel, strValue);
    } else if (nSel != CB_ERR) {
        // The value is the selection plus the base. For example, selection 2 with base 1 gives
        // "3". With no selection the value is empty, but the call still succeeds.
        strValue.Format("%d", nSel + m_nIndexValue);
    }
    return TRUE;
}

BOOL CGXComboBoxWnd::GetEditText(CString& strText)
{
    // An inactive cell, or one without a window, answers with the base class's text.
    if (!IsActive() || GetSafeHwnd() == nullptr)
        return CGXStatic::GetEditText(strText);
    strText.Empty();
    if (!IsPickOnly()) {
        m_editPart.GetWindowText(strText);
    } else {
        const int nSel = GetCurSel();
        if (nSel != CB_ERR && m_bHasStrings)
            GetLBText(nSel, strText);
    }
    return TRUE;
}

void CGXComboBoxWnd::SetEditText(const CString& strText)
{
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return;
    // Activating first saves the state that RestoreSaved can return to.
    if (!IsActive())
        SetActive(TRUE);
    // Rejected text leaves the combo and its modified flag unchanged.
    if (!ValidateText(strText))
        return;
    if (!IsPickOnly()) {
        m_editPart.SetWindowText(strText);
    } else {
        const int nSel = FindStringExact(-1, strText);
        // Tries an exact match, then a prefix match. If neither is found, CB_ERR clears the
        // selection.
        SetCurSel(nSel != CB_ERR ? nSel : FindString(-1, strText));
    }
    SetModify(TRUE);
    NotifyModified();
}

BOOL CGXComboBoxWnd::FormatDisplayText(CString& strText, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszValue,
                                       const CGXStyle& style)
{
    // Only index cells that display their choices and have a non-empty choice list are formatted
    // here.
    if (m_nIndexValue < 0 || !m_bDispChoice || style.GetChoiceList().IsEmpty())
        return CGXStatic::FormatDisplayText(strText, nRow, nCol, pszValue, style);
    // A null value means the style's own value is used. A style without a value gives FALSE.
    if (pszValue == nullptr) {
        if (!style.GetInclude(gxValue))
            return FALSE;
        pszValue = style.GetValue();
    }
    strText.Empty();
    if (*pszValue == '\0')
        return TRUE;
    CString strChoice;
    if (GetChoiceLine(strChoice, style.GetChoiceList(), std::atoi(pszValue) - m_nIndexValue))
        strText = strChoice;
    return TRUE;
}

BOOL CGXComboBoxWnd::AcceptsTypedText(CString& strText, ROWCOL, ROWCOL, const CGXStyle& style)
{
    // Text is accepted unchanged when the list is not filled from choices, or when the value is
    // plain text that is not shown as a choice.
    if (!m_bFillWithChoiceList || (m_nIndexValue < 0 && !m_bDispChoice))
        return TRUE;
    CString strChoice;
    const int nIndex = FindChoiceLine(strChoice, strText, style.GetChoiceList(), FALSE);
    // Without choice display, a match replaces the typed text with the choice's own text, and
    // unmatched text is kept.
    if (!m_bDispChoice) {
        if (nIndex >= 0)
            strText = strChoice;
    } else if (nIndex >= 0) {
        // With choice display the index plus the base is stored, and a negative base counts as 0.
        // For example, a match at 2 with base 1 gives "3". Text that matches nothing is emptied.
        strText.Format("%d", nIndex + std::max(0, m_nIndexValue));
    } else {
        strText.Empty();
    }
    return TRUE;
}

BOOL CGXComboBoxWnd::ValidateText(const CString& strText)
{
    // The style is loaded only when initialized. A null style makes any non-empty text invalid
    // whenever the check applies.
    return IsValidTextFor(strText, IsInit() ? LoadStyle() : nullptr);
}

BOOL CGXComboBoxWnd::IsValidTextFor(const CString& strText, const CGXStyle* pStyle)
{
    // The check applies only to index cells that show their choices, filled from the choice list.
    if (strText.IsEmpty() || !m_bFillWithChoiceList || m_nIndexValue < 0 || !m_bDispChoice)
        return TRUE;
    if (pStyle == nullptr || pStyle->GetChoiceList().IsEmpty())
        return FALSE;
    CString strChoice;
    return FindChoiceLine(strChoice, strText, pStyle->GetChoiceList(), FALSE) >= 0;
}

BOOL CGXComboBoxWnd::Store()
{
    // A read-only cell is reloaded from its stored value. Because modify is now FALSE, nothing is
    // written below.
    if (IsReadOnly()) {
        // A read-only cell keeps its value: the window goes back to it.
        Init(GetRow(), GetCol());
        SetModify(FALSE);
        Refresh();
    }
    CString strValue;
    // The write needs a loaded style, a modification, and a value that GetValue could obtain.
    const BOOL bWrite = m_pStyle != nullptr && GetModify() && GetValue(strValue);
    // Editing ends whether or not anything is written.
    SetActive(FALSE);
    if (!bWrite)
        return TRUE;
    SetModify(FALSE);
    FreeStyle(TRUE);
    // Writes the single cell and returns the grid's result.
    return Grid()->SetCellValue(CGXRange(GetRow(), GetCol(), GetRow(), GetCol()), strValue,
                                GX_INVALIDATE);
}

// --- Layout and drawing ---

CRect CGXComboBoxWnd::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPCRECT pRectItem,
                                  const CGXStyle* pStyle)
{
    CRect rect = CGXStatic::GetCellRect(nRow, nCol, pRectItem, pStyle);
    const BOOL bCurrent = Grid()->IsCurrentCell(nRow, nCol);
    // For the active current cell the whole rectangle is used, with no room kept for the button.
    if (bCurrent && IsInitRowCol(nRow, nCol) && IsActive())
        return rect; // the combo window draws its own button
    // Room for the button is taken from the right, never past the left edge. The rectangle then
    // loses 2 pixels on the left, never past the right edge.
    if (bCurrent || !m_bDrawButtonOnlyInCurrentCell || m_bDrawButtonAlways)
        rect.right = std::max(rect.left, rect.right - GX_COMBO_BUTTON_WIDTH);
    rect.left = std::min(rect.right, rect.left + 2);
    return rect;
}

CSize CGXComboBoxWnd::AddBorders(CSize size, const CGXStyle& style)
{
    size = CGXStatic::AddBorders(size, style);
    // Only the width grows. The height stays as the base class measured it.
    size.cx += 19;
    return size;
}

int CGXComboBoxWnd::TextHeight(const CGXStyle& style)
{
    // The height is measured once and cached until Init clears it.
    if (m_nTextHeight <= 0)
        m_nTextHeight = GXMeasureStyleTextHeight(Grid(), style);
    return m_nTextHeight;
}

void CGXComboBoxWnd::PlaceChildren(ROWCOL nRow, ROWCOL nCol, const CRect&)
{
    if (m_pButton == nullptr)
        return;
    // Uses the base class's rectangle, which is not narrowed for the button.
    const CRect rectCell = CGXStatic::GetCellRect(nRow, nCol);
    const CGXStyle& style = Grid()->GetCachedCellStyle(nRow, nCol);
    // For example, a text height of 16 in a 30-pixel cell gives 18. In a 15-pixel cell it gives
    // 13. The result is never negative.
    const int nHeight = std::max(0, std::min(TextHeight(style) + 2, (int)rectCell.Height() - 2));
    int nTop = 0;
    const UINT nVert = style.GetInclude(gxVertAlign) ? style.GetVerticalAlignment() : DT_TOP;
    // Vertically centred: for example, (30 - 18) / 2 - 1 = 5. Aligned to the bottom: 30 - 2 - 18 =
    // 10.
    if (nVert == DT_VCENTER)
        nTop = std::max(0, (rectCell.Height() - nHeight) / 2 - 1);
    else if (nVert == DT_BOTTOM)
        nTop = std::max(0, rectCell.Height() - 2 - nHeight);
    // The button spans right - 16 to right - 1 and never starts left of left + 1. It is nHeight +
    // 1 pixels tall.
    m_pButton->SetRect(CRect(std::max(rectCell.right - 16, rectCell.left + 1), rectCell.top + nTop,
                             rectCell.right - 1, rectCell.top + nTop + nHeight + 1));
}

CSize CGXComboBoxWnd::MeasureCellSize(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                      const CGXStyle* pStandardStyle, BOOL bHeight)
{
    // Owner-drawn combos without strings are measured by the base class.
    if (!m_bHasStrings)
        return CGXStatic::MeasureCellSize(pDC, nRow, nCol, style, pStandardStyle, bHeight);
    CFont* pOld = Grid()->SelectStyleFont(pDC, style);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // The height is one text line plus 2 pixels. The width is the widest choice line, and
    // AddBorders then widens it.
    CSize size(0, tm.tmHeight + tm.tmExternalLeading + 2);
    if (m_bExtraMargin)
        size.cy += 2 * m_nFrameWidth;
    CString strList = style.GetChoiceList(), strLine;
    while (!strList.IsEmpty()) {
        GXExtractLine(strList, strLine);
        size.cx = std::max(size.cx, (LONG)pDC->GetTextExtent(strLine).cx);
    }
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    return AddBorders(size, style);
}

void CGXComboBoxWnd::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                          const CGXStyle* pStandardStyle)
{
    CGXGridCore* pGrid = Grid();
    // Any of these conditions means the cell is painted without the combo window.
    if (!IsInitRowCol(nRow, nCol) || !IsActive() || pGrid->IsPrinting() ||
        GetSafeHwnd() == nullptr || !pGrid->IsCurrentCell(nRow, nCol)) {
        HideWindowOfInactiveCell(nRow, nCol);
        // An owner-drawn cell shows its entry through DrawItem. CGXControl::Draw then adds the
        // children.
        if (!m_bHasStrings && GetSafeHwnd() != nullptr) {
            DrawOwnerDrawnCell(pDC, rect, nRow, nCol, style, pStandardStyle);
            CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle); // the button
            return;
        }
        CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        return;
    }
    // The combo window over the active current cell.
    DrawBackground(pDC, rect, style, TRUE);
    const CRect rectCell = GetCellRect(nRow, nCol, &rect, &style);
    // The selection field: a line of text and a pixel above and below it, within the cell,
    // placed by the cell's vertical alignment (at the bottom two pixels up); the combo's frame
    // comes around it.
    int nHeight = std::min(TextHeight(style) + 2, (int)rectCell.Height());
    int nGrow = 0; // the window reaches this far over the cell's top and bottom
    // Under Win4, or in a cell too short for the frame, the window stays inside the cell, and an
    // extra margin shrinks the field (to at least 1). Otherwise it reaches one frame width past
    // the cell. For example, a frame of 2, text of 16, height 18 and a 30-pixel cell give nGrow 2.
    if (GXGetLibraryState().m_bWin4 || rectCell.Height() < nHeight + 2 * m_nFrameWidth) {
        if (m_bExtraMargin)
            nHeight = std::max(1, nHeight - 2 * m_nFrameWidth);
    } else {
        nGrow = m_nFrameWidth;
    }
    // The field with its frame: 18 + 2 × 2 = 22.
    const int nField = nHeight + 2 * m_nFrameWidth;
    int nTop = rectCell.top;
    const UINT nVert = style.GetInclude(gxVertAlign) ? style.GetVerticalAlignment() : DT_TOP;
    // Centred in a 30-pixel cell: (30 - 22) / 2 = 4. At the bottom: 30 - 22 - 2 = 6.
    if (nVert == DT_VCENTER)
        nTop += std::max(0, (rectCell.Height() - nField) / 2);
    else if (nVert == DT_BOTTOM)
        nTop += std::max(0, rectCell.Height() - nField - 2);
    nTop -= nGrow;
    // The window's height also covers the dropped list, sized for at most 8 entries. For example,
    // 12 entries with text 16 and frame 2 give 8 × 16 + 4 + 2 = 134.
    const int nRows = std::min(CComboBox::GetCount(), 8);
    const int nListHeight = nRows * TextHeight(style) + 2 * m_nFrameWidth + 2;
    const CRect rectTarget(rectCell.left, nTop, rectCell.right,
                           nTop + nField + 2 * nGrow + nListHeight);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    pGrid->GetGridWnd()->ScreenToClient(&rectWnd);
    // Only the position and width are compared, so a window of another height that is already in
    // place is not moved.
    if (IsWindowVisible() && rectWnd.TopLeft() == rectTarget.TopLeft() &&
        rectWnd.Width() == rectTarget.Width()) {
        // Laid out already (a list may be dropped): left as it is.
        AddExcludedRect(rectCell);
        return;
    }
    // The font is rebuilt at each layout from the cell's style at the grid's zoom, with no
    // escapement or orientation.
    m_font.DeleteObject();
    LOGFONT lf = style.GetFont().GetLogFont(pGrid->GetZoomPercent());
    lf.lfOrientation = lf.lfEscapement = 0;
    m_font.CreateFontIndirect(&lf);
    const GXPaintPass* pPass = pGrid->GetPaintPass();
    CGXProperties* pProp = pGrid->GetProperties();
    // In a black-and-white pass, or with that print property set, the back colour is white.
    const BOOL bBlackWhite =
        (pPass != nullptr && pPass->bBlackWhite) || (pProp != nullptr && pProp->m_abPrint[2]);
    m_crBack = bBlackWhite ? RGB(255, 255, 255) : style.GetInterior().GetColorNA();
    SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);

    CGXFocusChangeLock lock(pGrid);
    SetWindowPos(nullptr, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Index -1 sets the height of the selection field. Without Win4 it gets one more frame width.
    SetItemHeight(-1, GXGetLibraryState().m_bWin4 ? nHeight : nHeight + m_nFrameWidth);
    // The part of a cell that lies under the frozen rows or columns does not show.
    pGrid->ClipCellWindowToScrollArea(this, nRow, nCol);
    if (!IsPickOnly()) {
        // A limit of 0 leaves the edit text unlimited. The edit is made read-only when the cell
        // is.
        LimitText(style.GetInclude(gxMaxLength) ? style.GetMaxLength() : 0);
        m_editPart.SetReadOnly(IsReadOnly());
    }
    CWnd* pGridWnd = pGrid->GetGridWnd();
    // The focus moves into the combo only when the grid window holds it, with the grid's
    // m_bIgnoreFocus flag held through the change.
    if (pGridWnd != nullptr && ::GetFocus() == pGridWnd->GetSafeHwnd()) {
        CGXGridFlagScope ignoreFocus(pGrid->m_bIgnoreFocus, TRUE);
        if (!IsPickOnly())
            m_editPart.SetFocus();
        else
            SetFocus();
    }
    // Restores the selection kept by Init or Hide.
    if (!IsPickOnly())
        SetEditSel(m_nSelStart, m_nSelEnd);
    UpdateWindow();
    AddExcludedRect(rectCell);
}

void CGXComboBoxWnd::DrawOwnerDrawnCell(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol,
                                        const CGXStyle& style, const CGXStyle* pStandardStyle)
{
    DrawBackground(pDC, rect, style, TRUE);
    const CString strValue = style.GetInclude(gxValue) ? CString(style.GetValue()) : CString();
    if (strValue.IsEmpty())
        return;
    // The value is the entry's index; with an index base, the index plus the base.
    const int nIndex = std::atoi(strValue) - std::max(0, m_nIndexValue);
    const CRect rectText = GetCellRect(nRow, nCol, &rect, &style);
    // An index out of range, or an empty text rectangle, leaves only the background.
    if (nIndex < 0 || nIndex >= CComboBox::GetCount() || rectText.IsRectEmpty())
        return;
    // The DC is saved because LoadFont and the colour calls change it, and it is restored after
    // DrawItem.
    const int nSaved = pDC->SaveDC();
    // The cell's font and colours, as the combo's own drawing of its selection field finds
    // them.
    LoadFont(pDC, style, pStandardStyle);
    const GXPaintPass* pPass = Grid()->GetPaintPass();
    const BOOL bBlackWhite = pPass != nullptr && pPass->bBlackWhite;
    pDC->SetTextColor(bBlackWhite ? RGB(0, 0, 0) : Grid()->ResolveTextColor(style));
    pDC->SetBkColor(bBlackWhite ? RGB(255, 255, 255)
                                : GXResolveColor(style.GetInterior().GetColorNA()));
    pDC->SetBkMode(TRANSPARENT);
    // A hand-built draw request lets the combo's own DrawItem paint the entry into the grid's DC,
    // unselected and without focus.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = (UINT)GetDlgCtrlID();
    dis.itemID = (UINT)nIndex;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = 0;
    dis.hwndItem = m_hWnd;
    dis.hDC = pDC->GetSafeHdc();
    dis.rcItem = rectText;
    // For a combo without strings, the entry's data is what AddString was given: the text kept in
    // m_choiceLines.
    dis.itemData = GetItemData(nIndex);
    DrawItem(&dis);
    pDC->RestoreDC(nSaved);
}

void CGXComboBoxWnd::Hide()
{
    // Nothing is done when there is no window or it is already hidden.
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    CGXGridCore* pGrid = Grid();
    CGXGridFlagScope ignoreFocus(pGrid->m_bIgnoreFocus, TRUE);
    CGXFocusChangeLock lock(pGrid);
    // The list is closed before the window is hidden.
    if (GetDroppedState())
        ShowDropDown(FALSE);
    const HWND hFocus = ::GetFocus();
    // Focus is checked before hiding, because hiding the window moves the focus away.
    const BOOL bHadFocus = hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus);
    if (!IsPickOnly()) {
        // The edit selection, with the start in the low word and the end in the high word, is kept
        // for the next Draw.
        DWORD dwSel = GetEditSel();
        m_nSelStart = LOWORD(dwSel);
        m_nSelEnd = HIWORD(dwSel);
    }
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    CWnd* pGridWnd = pGrid->GetGridWnd();
    // The grid window gets the focus back only when the combo or its edit had it.
    if (bHadFocus && pGridWnd != nullptr && pGridWnd->GetSafeHwnd() != nullptr)
        pGridWnd->SetFocus();
}
