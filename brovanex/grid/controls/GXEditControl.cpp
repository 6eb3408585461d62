// CGXEditControl: binding to the current cell, values and texts, activation, storing, the
// window laid over the cell and its style.
#include "controls/GXEditControl.h"
#include "controls/GXControlFactory.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXRange.h"
#include "fw/dc.h"

#include <cstring>

GX_IMPLEMENT_CONTROL(CGXEditControl, CGXStatic)
GX_NO_CONTROL_ATTRIBUTES(CGXEditControl)

BOOL CGXEditControl::s_bComposing = FALSE;

// Factory function that makes a control for the given grid and window id.
CGXControl* GXCreate_CGXEditControl(CGXGridCore* pGrid, UINT nID)
{
    return new CGXEditControl(pGrid, nID);
}

CGXEditControl::CGXEditControl(CGXGridCore* pGrid, UINT nID)
    : CGXStatic(pGrid), m_nID(nID), m_bActive(FALSE), m_nLineHeight(0), m_nMaxCharWidth(0),
      m_crBack(RGB(255, 255, 255)), m_nAlign(0), m_bAllowEnter(FALSE), m_bWrapText(FALSE),
      m_bVertScroll(FALSE), m_bAutoSize(FALSE), m_nMaxLength(0), m_bTrailByteToWindow(FALSE),
      m_bReplacing(FALSE), m_bRelayout(FALSE), m_bInRecalc(FALSE),
      m_crHighlightText(::GetSysColor(COLOR_HIGHLIGHTTEXT))
{
    // The whole key is zeroed, padding included, because IsLaidOutFor compares keys byte by byte
    // with memcmp.
    memset(&m_layoutKey, 0, sizeof(m_layoutKey));
}

CGXEditControl::~CGXEditControl()
{
    // The edit window lives and dies with the control.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CGXEditControl::CreateControl(DWORD dwStyle, const CRect& rect)
{
    // The edit window is a child of the grid window, so it cannot be created before the grid
    // window exists.
    CWnd* pGridWnd = Grid()->GetGridWnd();
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    WNDCLASSA wc;
    // The GXEDIT class is used when it is registered in this instance; otherwise the system EDIT
    // class is used.
    const char* pszClass =
        ::GetClassInfoA(AfxGetInstanceHandle(), "GXEDIT", &wc) ? "GXEDIT" : "EDIT";
    return CreateEx(0, pszClass, "", dwStyle, rect, pGridWnd, m_nID);
}

CRuntimeClass* CGXEditControl::GetWndRuntimeClass() { return RUNTIME_CLASS(CEdit); }

void CGXEditControl::SetWindowTextQuiet(LPCTSTR pszText)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const BOOL bOld = m_bReplacing;
    // m_bReplacing is raised around the text change and then restored to its previous value, not
    // cleared, so a call nested in another replacement leaves the outer flag set.
    m_bReplacing = TRUE;
    ::SetWindowTextA(m_hWnd, pszText != nullptr ? pszText : "");
    m_bReplacing = bOld;
}

void CGXEditControl::SetActive(BOOL bActive)
{
    // Without a window the control can never be active.
    if (GetSafeHwnd() == nullptr) {
        m_bActive = FALSE;
        return;
    }
    // On becoming active, the cached style is freed and loaded again, so the window edits with the
    // cell's current style.
    if (bActive && !m_bActive) {
        m_bActive = TRUE;
        FreeStyle(TRUE);
        LoadStyle();
    } else {
        m_bActive = bActive;
    }
    // The cell repaints for either change of state.
    if (IsInit())
        InvalidateCell(GetRow(), GetCol());
}

BOOL CGXEditControl::IsActive() { return m_bActive; }

void CGXEditControl::SetModify(BOOL bModified)
{
    // The modify flag lives in the edit window itself: without a window, SetModify does nothing
    // and GetModify answers FALSE.
    if (GetSafeHwnd() != nullptr)
        SendMessage(EM_SETMODIFY, (WPARAM)bModified);
}

BOOL CGXEditControl::GetModify()
{
    return GetSafeHwnd() != nullptr && (BOOL)SendMessage(EM_GETMODIFY);
}

void CGXEditControl::Init(ROWCOL nRow, ROWCOL nCol)
{
    // Binding to a new cell always resets the composing flag that keeps Draw from painting.
    s_bComposing = FALSE;
    CGXStatic::Init(nRow, nCol);
    // The window is created hidden at an empty rectangle; LayoutWindow places and shows it later.
    if (GetSafeHwnd() == nullptr &&
        !CreateControl(CalcWindowStyle(CRect(0, 0, 0, 0), 0) & ~WS_VISIBLE, CRect(0, 0, 0, 0)))
        return;
    CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr)
        return;
    m_bAutoSize = pStyle->GetInclude(gxAutoSize) && pStyle->GetAutoSize();
    SetValue(pStyle->GetInclude(gxValue) ? (LPCTSTR)pStyle->GetValue() : "");
    // The whole text is selected; an active window also scrolls down 255 lines.
    SetSel(0, -1);
    if (IsActive())
        LineScroll(255);
    // The modify flag is cleared last, so loading the value does not count as an edit.
    SetModify(FALSE);
}

void CGXEditControl::SetValue(LPCTSTR pszValue)
{
    if (GetSafeHwnd() == nullptr || !IsInit())
        return;
    CGXStyle* pStyle = LoadStyle();
    CString strText = pszValue != nullptr ? pszValue : "";
    CGXGridParam* pParam = Grid()->GetParam();
    // The window shows the formatted display text unless the grid is set to show stored values; if
    // formatting fails, the raw value is shown.
    if (pStyle != nullptr && !(pParam != nullptr && pParam->m_bShowStoredValues)) {
        CString strShown;
        if (FormatDisplayText(strShown, GetRow(), GetCol(), pszValue, *pStyle))
            strText = strShown;
    }
    SetWindowTextQuiet(strText);
    // Only an active cell repaints, along with any floating text block that covers it.
    if (IsActive()) {
        InvalidateCell(GetRow(), GetCol());
        Grid()->RefreshFloatBlocks(CGXRange(GetRow(), GetCol(), GetRow(), GetCol()), GX_INVALIDATE);
    }
}

BOOL CGXEditControl::GetEditText(CString& strText)
{
    // An active window answers with its text; otherwise the static cell's text is used; with
    // neither, the text is empty and the result is FALSE.
    if (IsActive() && GetSafeHwnd() != nullptr) {
        GetWindowText(strText);
        return TRUE;
    }
    if (IsInit())
        return CGXStatic::GetEditText(strText);
    strText.Empty();
    return FALSE;
}

void CGXEditControl::SetEditText(const CString& strText)
{
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return;
    if (!IsActive())
        SetActive(TRUE);
    // Text that fails validation leaves the window unchanged, but the cell still repaints.
    if (ValidateText(strText)) {
        SetWindowTextQuiet(strText);
        SetModify(TRUE);
        NotifyModified();
    }
    InvalidateCell(GetRow(), GetCol());
}

BOOL CGXEditControl::GetValue(CString& strValue)
{
    if (!IsInit())
        return FALSE;
    return GetEditText(strValue);
}

BOOL CGXEditControl::Store()
{
    // Having nothing to store counts as success.
    if (m_pStyle == nullptr || !GetModify())
        return TRUE;
    CString strText;
    // The text is read before SetActive(FALSE), because GetEditText reads the window only while it
    // is active.
    if (!GetValue(strText))
        return TRUE;
    SetActive(FALSE);
    FreeStyle(TRUE);
    SetModify(FALSE);
    // The cell is left inactive, without its cached style and unmodified before the text is
    // written, so a failed write leaves nothing pending in the window.
    return WriteCellText(GetRow(), GetCol(), strText, GX_INVALIDATE);
}

BOOL CGXEditControl::OnEndEditing()
{
    const BOOL bResult = CGXStatic::OnEndEditing();
    if (bResult && IsInit())
        InvalidateCell(GetRow(), GetCol());
    return bResult;
}

BOOL CGXEditControl::AllowsTextFloat(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                     BOOL bFloatOrFlood)
{
    CString strText;
    FormatDisplayText(strText, nRow, nCol, nullptr, style);
    // Text floats into neighbouring cells when the cell shows something, or always when floating
    // or flooding is asked for.
    return !strText.IsEmpty() || bFloatOrFlood;
}

DWORD CGXEditControl::CalcWindowStyle(const CRect& rect, int nLineHeight)
{
    DWORD dwStyle =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
    if (m_bAllowEnter)
        dwStyle |= ES_WANTRETURN;
    // Bit 2 of m_nAlign means right alignment and bit 1 means centred, as set in LayoutWindow.
    const DWORD dwAlign = (m_nAlign & 2) ? ES_RIGHT : (m_nAlign & 1) ? ES_CENTER : ES_LEFT;
    if (m_bWrapText) {
        // With its scroll bar, or where more than a line and a third fit, the window wraps;
        // a lower cell edits one line, as a cell that does not wrap.
        if (m_bVertScroll)
            return dwStyle | WS_VSCROLL | dwAlign;
        // The window wraps when the line height is less than the cell height minus a third of a
        // line: with 15-pixel lines, a 30-pixel cell wraps (15 < 25), but an 18-pixel cell does
        // not (15 < 13 fails).
        if (nLineHeight < rect.Height() - nLineHeight / 3)
            return dwStyle | dwAlign;
    }
    dwStyle |= ES_AUTOHSCROLL;
    // A text wider than the window scrolls from the left whatever the alignment.
    if (GetSafeHwnd() != nullptr && m_nMaxCharWidth > 0) {
        CString strText;
        GetWindowText(strText);
        CClientDC dc(this);
        CFont* pOld = m_font.GetSafeHandle() != nullptr ? dc.SelectObject(&m_font) : nullptr;
        const int cx = dc.GetTextExtent(strText).cx;
        if (pOld != nullptr)
            dc.SelectObject(pOld);
        if (cx > rect.Width() - m_nMaxCharWidth)
            return dwStyle;
    }
    return dwStyle | dwAlign;
}

void CGXEditControl::RecalcLayout()
{
    // m_bInRecalc stops re-entry, since destroying and creating the window inside can send
    // messages that lead back here.
    if (m_bInRecalc || GetSafeHwnd() == nullptr)
        return;
    m_bInRecalc = TRUE;
    CRect rect;
    GetWindowRect(&rect);
    GetParent()->ScreenToClient(&rect);
    const DWORD dwWanted = CalcWindowStyle(rect, m_nLineHeight) & ~WS_VISIBLE;
    // Only these style bits decide whether the window has to be recreated.
    const DWORD dwMask = ES_WANTRETURN | ES_RIGHT | ES_CENTER | ES_AUTOHSCROLL | WS_VSCROLL;
    // A hidden window (moved to an empty rectangle) keeps its style until it is laid over a
    // cell again: a wrapping cell's style depends on the cell's height.
    if (!rect.IsRectEmpty() && (GetStyle() & dwMask) != (dwWanted & dwMask)) {
        // The edit's alignment and scrolling are fixed at creation: a new window with the
        // same text, font, selection, modify flag, read-only state and limit.
        CString strText;
        // Everything the new window must carry over is read before the old window is destroyed.
        GetWindowText(strText);
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        const BOOL bModified = GetModify();
        const BOOL bReadOnly = (GetStyle() & ES_READONLY) != 0;
        const UINT nLimit = GetLimitText();
        const BOOL bVisible = IsWindowVisible();
        const BOOL bFocus = ::GetFocus() == m_hWnd;
        {
            // The window is destroyed and created under the focus lock.
            CGXFocusChangeLock lock(Grid());
            DestroyWindow();
            CreateControl(dwWanted | (bVisible ? WS_VISIBLE : 0), rect);
        }
        SetWindowTextQuiet(strText);
        if (m_font.GetSafeHandle() != nullptr)
            SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
        SetSel(nStart, nEnd);
        SetReadOnly(bReadOnly);
        // The text limit and the modify flag are restored after the text itself, so restoring the
        // text does not mark the window modified.
        SendMessage(EM_LIMITTEXT, nLimit);
        SetModify(bModified);
        // The focus goes back to the new window only if the old one had it.
        if (bFocus) {
            CGXFocusChangeLock lock(Grid());
            SetFocus();
        }
    }
    // The caret line in view.
    const int nCaretLine = LineFromChar(-1);
    const int nFirst = GetFirstVisibleLine();
    if (nCaretLine < nFirst)
        LineScroll(nCaretLine - nFirst);
    SendMessage(EM_SCROLLCARET);
    m_bInRecalc = FALSE;
}

void CGXEditControl::LayoutWindow(const CGXStyle& style)
{
    // The key is stored first, so IsLaidOutFor matches this style from now on.
    m_layoutKey = LayoutKeyOf(style);
    // The window is hidden while it is rebuilt, and shown again at the end.
    Hide();
    CGXGridCore* pGrid = Grid();
    m_font.DeleteObject();
    LOGFONT lf = style.GetFont().GetLogFont(pGrid->GetZoomPercent());
    // Orientation and escapement are zeroed, so the window's text is horizontal whatever the
    // cell's font.
    lf.lfOrientation = 0;
    lf.lfEscapement = 0;
    m_font.CreateFontIndirect(&lf);
    const GXPaintPass* pPass = pGrid->GetPaintPass();
    // A black-and-white paint pass always edits on white.
    m_crBack = pPass != nullptr && pPass->bBlackWhite ? RGB(255, 255, 255)
                                                      : style.GetInterior().GetColor();
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(&m_font);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        // The line height includes external leading; both metrics feed CalcWindowStyle and the
        // placement below.
        m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
        m_nMaxCharWidth = tm.tmMaxCharWidth;
    }
    const UINT nHorz = style.GetHorizontalAlignment();
    const UINT nVert = style.GetVerticalAlignment();
    // The alignments are packed as bits: horizontal centre is 1 and right is 2; vertical centre is
    // 4 and bottom is 8.
    m_nAlign = (nHorz == DT_CENTER      ? 1
                    : nHorz == DT_RIGHT ? 2
                                        : 0) |
        (nVert == DT_VCENTER      ? 4
             : nVert == DT_BOTTOM ? 8
                                  : 0);
    m_bAllowEnter = style.GetAllowEnter();
    m_bWrapText = style.GetWrapText();
    m_bVertScroll = style.GetVerticalScrollBar();
    m_nMaxLength = style.GetInclude(gxMaxLength) ? style.GetMaxLength() : 0;

    CRect rect = GetCellRect(GetRow(), GetCol(), nullptr, &style);
    // A cell that does not wrap but has a vertical alignment gets a one-line window, centred or
    // placed at the bottom. A cell from 0 to 40 with 16-pixel lines, centred, gives a window from
    // 12 to 28.
    if (!m_bWrapText && style.GetInclude(gxVertAlign)) {
        if (m_nAlign & 4)
            rect.top += std::max(0, (rect.Height() - m_nLineHeight) / 2);
        else if (m_nAlign & 8)
            rect.top = std::max(rect.top, rect.bottom - m_nLineHeight);
        rect.bottom = std::min(rect.bottom, rect.top + m_nLineHeight);
    }
    // A right-aligned window is widened by one pixel.
    if (m_nAlign & 2)
        rect.right += 1;
    // The window is always at least one line plus one pixel tall, even in a lower cell.
    rect.bottom = std::max(rect.bottom, rect.top + m_nLineHeight + 1);
    SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
    {
        CGXFocusChangeLock lock(pGrid);
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pGrid->ClipCellWindowToScrollArea(this, GetRow(), GetCol());
    RecalcLayout();
    // The flag is set directly, not through SetActive, so the style is not reloaded in the middle
    // of layout.
    m_bActive = TRUE;
    CWnd* pGridWnd = pGrid->GetGridWnd();
    // The focus moves into the window only if the grid window held it.
    if (pGridWnd != nullptr && ::GetFocus() == pGridWnd->GetSafeHwnd()) {
        CGXFocusChangeLock lock(pGrid);
        SetFocus();
    }
    // A limit of 0 sets the edit control's default maximum length.
    SendMessage(EM_LIMITTEXT, (WPARAM)m_nMaxLength);
    ShowWindow(SW_SHOW);
    SetReadOnly(IsReadOnly());
}

CGXEditControl::LayoutKey CGXEditControl::LayoutKeyOf(const CGXStyle& style)
{
    // What LayoutWindow takes from the style: the font, the background, the alignment, the
    // line breaks and scroll bar, the limit and the read-only state.
    LayoutKey key;
    // Zeroed for the same memcmp comparison as m_layoutKey.
    memset(&key, 0, sizeof(key));
    key.lf = style.GetFont().GetLogFont(Grid()->GetZoomPercent());
    key.lf.lfOrientation = 0;
    key.lf.lfEscapement = 0;
    const GXPaintPass* pPass = Grid()->GetPaintPass();
    key.crBack = pPass != nullptr && pPass->bBlackWhite ? RGB(255, 255, 255)
                                                        : style.GetInterior().GetColor();
    key.nHorz = style.GetHorizontalAlignment();
    key.nVert = style.GetVerticalAlignment();
    key.bAllowEnter = style.GetAllowEnter();
    key.bWrapText = style.GetWrapText();
    key.bVertScroll = style.GetVerticalScrollBar();
    key.nMaxLength = style.GetInclude(gxMaxLength) ? style.GetMaxLength() : 0;
    // IsReadOnly's answer for this style (the cached one may be older).
    CGXGridParam* pParam = Grid()->GetParam();
    // A style counts as read-only only when the grid parameter's store guard is on and either the
    // grid or the style is read-only.
    key.bReadOnly = pParam != nullptr && pParam->m_bStoreGuard &&
        (Grid()->IsGridReadOnly() || (style.GetInclude(gxReadOnly) && style.GetReadOnly()));
    return key;
}

BOOL CGXEditControl::IsLaidOutFor(const CGXStyle& style)
{
    const LayoutKey key = LayoutKeyOf(style);
    return memcmp(&key, &m_layoutKey, sizeof(key)) == 0;
}

// Not being edited, the cell draws as static text; being edited, its window covers it.
BOOL CGXEditControl::DrawsInsideCell() { return IsOfClass<CGXEditControl>(); }

BOOL CGXEditControl::StyleTextIsValue() { return IsOfClass<CGXEditControl>(); }

BOOL CGXEditControl::KeepsDCObjects() { return IsOfClass<CGXEditControl>() && GetCount() == 0; }

void CGXEditControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                          const CGXStyle* pStandardStyle)
{
    CGXGridCore* pGrid = Grid();
    // A cell that is not the initialised, active current cell on screen, or any cell while
    // printing, draws as static text.
    if (!IsInitRowCol(nRow, nCol) || !IsActive() || pGrid->IsPrinting() ||
        GetSafeHwnd() == nullptr || !pGrid->IsCurrentCell(nRow, nCol)) {
        HideWindowOfInactiveCell(nRow, nCol);
        CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        return;
    }
    // While text is being composed, nothing is painted.
    if (s_bComposing)
        return;
    const CRect rectCell = GetCellRect(nRow, nCol, &rect, &style);
    // After a relayout request, a visible window is only moved to the cell's rectangle; it is not
    // laid out again.
    if (m_bRelayout && IsWindowVisible()) {
        m_bRelayout = FALSE;
        CGXFocusChangeLock lock(pGrid);
        SetWindowPos(nullptr, rectCell.left, rectCell.top, rectCell.Width(), rectCell.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        pGrid->ClipCellWindowToScrollArea(this, nRow, nCol);
        DrawBackground(pDC, rect, style, TRUE);
        AddExcludedRect(rect);
        CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
        return;
    }
    m_bRelayout = FALSE;
    DrawBackground(pDC, rect, style, TRUE);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    GetParent()->ScreenToClient(&rectWnd);
    // A full layout happens when the window is hidden, has moved sideways, has its top outside the
    // cell, or was laid out for a different style.
    if (!IsWindowVisible() || rectWnd.left != rectCell.left || rectWnd.top < rectCell.top ||
        rectWnd.top >= rectCell.bottom || !IsLaidOutFor(style)) {
        FreeStyle(FALSE); // the cell's style may have changed since it was cached
        LayoutWindow(style);
    }
    // The window paints itself before its rectangle is excluded from the grid's painting.
    UpdateWindow();
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    AddExcludedRect(rect);
}

void CGXEditControl::Hide()
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    CGXGridCore* pGrid = Grid();
    CGXFocusChangeLock lock(pGrid);
    // The focus is checked before hiding, because hiding the focused window moves the focus.
    const BOOL bHadFocus = ::GetFocus() == m_hWnd;
    HideCaret();
    // Hiding moves the window to an empty rectangle, which RecalcLayout takes as a sign to leave
    // its style alone.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    // Keys typed next go to the grid, which hands them to the current cell.
    CWnd* pGridWnd = pGrid->GetGridWnd();
    if (bHadFocus && pGridWnd != nullptr && pGridWnd->GetSafeHwnd() != nullptr)
        pGridWnd->SetFocus();
}

void CGXEditControl::SelectAllUnedited()
{
    // The whole text is selected only in an active, unedited window with no selection, so a cut or
    // paste in an untouched cell acts on all of its text.
    if (!IsActive() || GetSafeHwnd() == nullptr || GetModify())
        return;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    if (nStart == nEnd)
        SetSel(0, -1, TRUE);
}

BOOL CGXEditControl::Paste()
{
    if (CanPaste())
        SelectAllUnedited();
    return CGXStatic::Paste();
}

BOOL CGXEditControl::Cut()
{
    SelectAllUnedited();
    return CGXStatic::Cut();
}

CString CGXEditControl::TextWithSelectionReplaced(LPCTSTR pszText)
{
    CString strText;
    GetWindowText(strText);
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // The selection is clamped to the text: "abcdef" with the selection (2, 4) and the text "XY"
    // gives "abXYef".
    nStart = std::max(0, std::min(nStart, strText.GetLength()));
    nEnd = std::max(nStart, std::min(nEnd, strText.GetLength()));
    return strText.Left(nStart) + (pszText != nullptr ? pszText : "") + strText.Mid(nEnd);
}

void CGXEditControl::ReplaceSel(LPCTSTR pszText)
{
    if (!IsActive() || GetSafeHwnd() == nullptr) {
        CGXStatic::ReplaceSel(pszText);
        return;
    }
    // A read-only cell ignores the replacement.
    if (IsReadOnly())
        return;
    SetModify(TRUE);
    const BOOL bOld = m_bReplacing;
    m_bReplacing = TRUE;
    // TRUE lets the replacement be undone.
    SendMessage(EM_REPLACESEL, TRUE, (LPARAM)(pszText != nullptr ? pszText : ""));
    m_bReplacing = bOld;
    SetModify(TRUE);
    NotifyModified();
    InvalidateCell(GetRow(), GetCol());
}

BOOL CGXEditControl::GetSelectedEditText(CString& strText)
{
    if (IsActive() && GetSafeHwnd() != nullptr) {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        // An empty selection falls through to the whole text, and the result is FALSE.
        if (nStart < nEnd) {
            CString strAll;
            GetWindowText(strAll);
            strText = strAll.Mid(nStart, nEnd - nStart);
            return TRUE;
        }
    }
    GetEditText(strText);
    return FALSE;
}

BOOL CGXEditControl::CanPasteText(const CString& strText)
{
    if (!IsActive() || GetSafeHwnd() == nullptr)
        return ValidateText(strText);
    // An active window validates the text the paste would produce, not just the pasted part.
    return ValidateText(TextWithSelectionReplaced(strText));
}
