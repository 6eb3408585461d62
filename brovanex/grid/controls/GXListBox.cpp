// The list-box cell: the list drawn in inactive cells, the list window over the active cell.
#include "controls/GXListBox.h"
#include "controls/GXControlFactory.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXChoiceList.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXPaintPass.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"

#include <algorithm>
#include <vector>

GX_IMPLEMENT_CONTROL(CGXListBox, CGXControl)

CGXControl* GXCreate_CGXListBox(CGXGridCore* pGrid, UINT nID) { return new CGXListBox(pGrid, nID); }
GX_NO_CONTROL_ATTRIBUTES(CGXListBox)

namespace {
// Collects the choice list line by line, so an empty choice list gives no lines; the loop ends
// once GXExtractLine has taken every line out of strList.
std::vector<CString> ChoiceLines(const CGXStyle& style)
{
    std::vector<CString> lines;
    CString strList = style.GetChoiceList(), strLine;
    while (!strList.IsEmpty()) {
        GXExtractLine(strList, strLine);
        lines.push_back(strLine);
    }
    return lines;
}

// Half the system frame width, but at least 2: a frame width of 3 gives 3 / 2 = 1, raised to 2.
int FrameMargin() { return std::max(2, ::GetSystemMetrics(SM_CXFRAME) / 2); }
} // namespace

// The control starts inactive and unmodified with a white background; Draw later replaces
// m_crBackground with the cell's interior colour. The highlight text colour is read once, here.
CGXListBox::CGXListBox(CGXGridCore* pGrid, UINT nID)
    : CGXControl(pGrid), m_nID(nID), m_bActive(FALSE), m_bModified(FALSE),
      m_crBackground(RGB(255, 255, 255)), m_crHighlightText(::GetSysColor(COLOR_HIGHLIGHTTEXT))
{ }

CGXListBox::~CGXListBox()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

CRuntimeClass* CGXListBox::GetWndRuntimeClass() { return RUNTIME_CLASS(CListBox); }

// Does nothing if the window already exists, and fails while the grid window has no handle. The
// window is created hidden and zero-sized; Draw sizes and shows it. It is created as a child of
// the grid window with the control's ID, and with LBS_NOTIFY, which OnCommand needs to receive
// LBN_SELCHANGE.
BOOL CGXListBox::CreateControl()
{
    if (GetSafeHwnd() != nullptr)
        return TRUE;
    CWnd* pGridWnd = m_pGrid->GetGridWnd();
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    return CWnd::CreateEx(0, "GXLISTBOX", nullptr, WS_CHILD | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY,
                          0, 0, 0, 0, pGridWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)m_nID);
}

void CGXListBox::SetActive(BOOL bActive) { m_bActive = bActive; }
BOOL CGXListBox::IsActive() { return m_bActive; }
void CGXListBox::SetModify(BOOL bModified) { m_bModified = bModified; }
BOOL CGXListBox::GetModify() { return m_bModified; }

// Binds the cell, makes sure the window exists and loads the style. The control then starts
// inactive and unmodified; the list is filled only when the control is activated or drawn.
void CGXListBox::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXControl::Init(nRow, nCol);
    CreateControl();
    LoadStyle();
    SetActive(FALSE);
    SetModify(FALSE);
}

// Rebuilds the window's items from the choice list and selects the one line that equals the cell's
// display text exactly, ignoring case. With choices "Blue" and "Red" and a display text of "Red",
// item 1 is selected; an empty display text leaves nothing selected.
void CGXListBox::FillList()
{
    if (GetSafeHwnd() == nullptr || !m_bInit)
        return;
    ResetContent();
    const CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr)
        return;
    for (const CString& strLine : ChoiceLines(*pStyle))
        AddString(strLine);
    CString strText;
    FormatDisplayText(strText, m_nRow, m_nCol, nullptr, *pStyle);
    if (!strText.IsEmpty()) {
        // Only a line equal to the text is selected.
        const int nIndex = FindStringExact(-1, strText);
        if (nIndex != LB_ERR)
            SetCurSel(nIndex);
    }
}

// While inactive the base class answers. While active the result is the selected line, or an empty
// text when nothing is selected, and it is TRUE in both cases.
BOOL CGXListBox::GetEditText(CString& strText)
{
    if (!IsActive() || GetSafeHwnd() == nullptr)
        return CGXControl::GetEditText(strText);
    strText.Empty();
    const int nSel = GetCurSel();
    if (nSel != LB_ERR)
        GetText(nSel, strText);
    return TRUE;
}

// An inactive control is activated and filled first, so the lookup below searches the cell's
// choices. Text the validation rejects changes nothing further. Text with no exact line clears the
// selection but still marks the cell modified.
void CGXListBox::SetEditText(const CString& strText)
{
    if (!m_bInit || GetSafeHwnd() == nullptr)
        return;
    if (!IsActive()) {
        SetActive(TRUE);
        FillList();
    }
    if (!ValidateText(strText))
        return;
    const int nIndex = FindStringExact(-1, strText);
    SetCurSel(nIndex != LB_ERR ? nIndex : -1);
    SetModify(TRUE);
    NotifyModified();
}

// For a read-only cell, Init clears the modified flag, so bWrite comes out FALSE and nothing is
// written.
BOOL CGXListBox::Store()
{
    if (IsReadOnly()) {
        Init(m_nRow, m_nCol);
        SetModify(FALSE);
        Refresh();
    }
    CString strText;
    // GetEditText must be read before SetActive(FALSE), because once inactive it returns the base
    // class's text instead of the list's selection.
    const BOOL bWrite = m_pStyle != nullptr && GetModify() && GetEditText(strText);
    SetActive(FALSE);
    if (!bWrite)
        return TRUE;
    SetModify(FALSE);
    FreeStyle(TRUE);
    return m_pGrid->SetCellValue(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), strText, GX_INVALIDATE);
}

// Width is the widest choice plus 4 and height is the sum of the line heights, before borders are
// added. An empty line is measured as a space so that it still adds a line height. SaveDC and
// RestoreDC undo the font that LoadFont selected.
CSize CGXListBox::MeasureCellSize(CDC* pDC, ROWCOL, ROWCOL, const CGXStyle& style,
                                  const CGXStyle* pStandardStyle, BOOL)
{
    const int nSaved = pDC->SaveDC();
    LoadFont(pDC, style, pStandardStyle);
    CSize size(0, 0);
    for (const CString& strLine : ChoiceLines(style)) {
        const CSize line = pDC->GetTextExtent(strLine.IsEmpty() ? CString(" ") : strLine);
        size.cx = std::max(size.cx, line.cx);
        size.cy += line.cy;
    }
    pDC->RestoreDC(nSaved);
    size.cx += 4;
    return AddBorders(size, style);
}

// Adds one and a half frame margins to the base width: with a margin of 2 that is 2 + 1 = 3
// pixels.
CSize CGXListBox::AddBorders(CSize size, const CGXStyle& style)
{
    const int m = FrameMargin();
    size = CGXControl::AddBorders(size, style);
    size.cx += m + m / 2;
    return size;
}

void CGXListBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                      const CGXStyle* pStandardStyle)
{
    const GXPaintPass* pPass = m_pGrid->GetPaintPass();
    const BOOL bBlackWhite = pPass != nullptr && pPass->bBlackWhite;
    const CRect rectInner = GetCellRect(nRow, nCol, &rect, &style);
    // The window is laid over the cell only for the bound, active, current cell on screen.
    // Printing and every other cell take the static drawing below.
    if (IsInitRowCol(nRow, nCol) && IsActive() && !m_pGrid->IsPrinting() &&
        GetSafeHwnd() != nullptr && m_pGrid->IsCurrentCell(nRow, nCol)) {
        // The list window over the cell.
        CGXFocusChangeLock lock(m_pGrid);
        // The window is hidden before it moves, inside the focus lock created above.
        Hide();
        LOGFONT lf = style.GetFont().GetLogFontRef();
        // The font height is scaled by the zoom: -16 at 150% becomes -24. Escapement and
        // orientation are cleared, so the list's text is never rotated.
        lf.lfHeight = (LONG)(lf.lfHeight * m_pGrid->GetZoomPercent() * 0.01);
        lf.lfOrientation = lf.lfEscapement = 0;
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);
        // This colour is what WM_ERASEBKGND falls back to when the cell has no style or the paint
        // pass is black and white.
        m_crBackground = bBlackWhite ? RGB(255, 255, 255) : style.GetInterior().GetColorNA();
        DrawBackground(pDC, rect, style, TRUE);
        CRect rectWnd = rectInner;
        if (style.GetHorizontalAlignment() & DT_RIGHT)
            rectWnd.right += 1;
        // SWP_NOREDRAW and the FALSE passed to SetFont defer painting to the single Invalidate
        // that follows.
        SetWindowPos(nullptr, rectWnd.left, rectWnd.top, rectWnd.Width(), rectWnd.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // The part of a cell that lies under the frozen rows or columns does not show.
        m_pGrid->ClipCellWindowToScrollArea(this, nRow, nCol);
        SetFont(&m_font, FALSE);
        // A choice the user made stays; otherwise the list shows the cell's value.
        if (!GetModify())
            FillList();
        ShowWindow(SW_SHOWNOACTIVATE);
        Invalidate(FALSE);
        CWnd* pGridWnd = m_pGrid->GetGridWnd();
        CWnd* pFocus = CWnd::GetFocus();
        // The list takes the focus only from the grid window, so focus held by another window is
        // left alone.
        if (pGridWnd != nullptr && pFocus != nullptr &&
            pFocus->GetSafeHwnd() == pGridWnd->GetSafeHwnd())
            SetFocus();
        // The window's rectangle is recorded with AddExcludedRect, and the static list is not
        // drawn for this cell.
        AddExcludedRect(rectWnd);
        return;
    }
    // A cell one pixel wide or high or smaller gets no drawing, not even its background.
    if (rect.Width() <= 1 || rect.Height() <= 1)
        return;
    const int nSaved = pDC->SaveDC();
    LoadFont(pDC, style, pStandardStyle);
    pDC->SetTextColor(bBlackWhite ? RGB(0, 0, 0) : m_pGrid->ResolveTextColor(style));
    pDC->SetBkMode(TRANSPARENT);
    DrawBackground(pDC, rect, style, TRUE);
    // Clipping to the inner rectangle keeps lines and the inverted bar inside the cell.
    pDC->IntersectClipRect(&rectInner);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    // The line height is at least 1, so nVisible below never divides by zero and y always
    // advances.
    const int nLine = std::max(1, (int)(tm.tmHeight + tm.tmExternalLeading));
    const std::vector<CString> lines = ChoiceLines(style);
    CString strValue;
    FormatDisplayText(strValue, nRow, nCol, nullptr, style);
    int nSelected = -1;
    // Unlike FindStringExact, this comparison is case-sensitive. An empty value selects no line.
    for (size_t i = 0; i < lines.size() && !strValue.IsEmpty(); ++i)
        if (lines[i] == strValue) {
            nSelected = (int)i;
            break;
        }
    // A selected line below the cell: the drawing starts later so it is the last one shown.
    const int nVisible = std::max(1, rectInner.Height() / nLine);
    const int nFirst = nSelected >= nVisible ? nSelected - nVisible + 1 : 0;
    int y = rectInner.top;
    for (int i = nFirst; i < (int)lines.size() && y < rectInner.bottom; ++i, y += nLine) {
        pDC->TextOut(rectInner.left + 2, y, lines[i]);
        if (i == nSelected) {
            // The inverted bar is cut off at the cell's bottom when the last line shows only
            // partly.
            CRect rectLine(rectInner.left, y, rectInner.right,
                           std::min(y + nLine, (int)rectInner.bottom));
            pDC->InvertRect(&rectLine);
        }
    }
    pDC->RestoreDC(nSaved);
}

// Nothing happens if the window is absent or already hidden. Shrinking to zero and hiding happen
// under the focus lock.
void CGXListBox::Hide()
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    CGXFocusChangeLock lock(m_pGrid);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

// The click is replayed into the list after activation: Refresh redraws the cell, and Draw puts
// the window's top-left at the inner cell rectangle. The posted button messages are therefore
// relative to that rectangle, and they are handled only after the current message returns.
BOOL CGXListBox::ActivateAndClick(UINT nFlags, CPoint point)
{
    if (!OnStartEditing())
        return FALSE;
    SetActive(TRUE);
    FillList();
    Refresh();
    const CRect rectInner = GetCellRect(m_nRow, m_nCol);
    const LPARAM lParam = MAKELPARAM(point.x - rectInner.left, point.y - rectInner.top);
    PostMessage(WM_LBUTTONDOWN, nFlags | MK_LBUTTON, lParam);
    PostMessage(WM_LBUTTONUP, nFlags, lParam);
    return TRUE;
}

BOOL CGXListBox::LButtonUp(UINT nFlags, CPoint point, UINT nHitState)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    const WORD wActivate = pParam != nullptr ? pParam->m_wActivateCell : 1;
    // Hit state bit 2 ends here. Without grid parameters the cell activates as for setting 1;
    // otherwise one of bits 1, 2 or 4 must be set.
    if ((nHitState & 2) != 0 || (wActivate & (1 | 2 | 4)) == 0 || !m_bInit)
        return TRUE;
    if (!IsActive() && !ActivateAndClick(nFlags, point))
        return FALSE;
    CGXControl::LButtonUp(nFlags, point, nHitState);
    return TRUE;
}

BOOL CGXListBox::LButtonDblClk(UINT nFlags, CPoint point)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    const WORD wActivate = pParam != nullptr ? pParam->m_wActivateCell : 1;
    // Only bit 8 of the activation setting lets a double click on an inactive cell start editing.
    if (IsActive() || (wActivate & 8) == 0 || !m_bInit)
        return CGXControl::LButtonDblClk(nFlags, point);
    return ActivateAndClick(nFlags, point);
}

BOOL CGXListBox::RouteKeyMessage(UINT nMessage, UINT, UINT, UINT)
{
    // Only the first key-down on an inactive, initialised cell with a window is taken. It is
    // consumed (TRUE) even when OnStartEditing refuses, so the key does nothing else.
    if (nMessage != WM_KEYDOWN || IsActive() || !m_bInit || GetSafeHwnd() == nullptr)
        return FALSE;
    if (!OnStartEditing())
        return TRUE;
    SetActive(TRUE);
    FillList();
    Refresh();
    return TRUE;
}

BOOL CGXListBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if ((HWND)lParam == GetSafeHwnd() && HIWORD(wParam) == LBN_SELCHANGE) {
        MarkModified();
        return TRUE;
    }
    return FALSE;
}

// Reports the change once; later selection changes stay silent until SetModify(FALSE) clears the
// flag.
void CGXListBox::MarkModified()
{
    if (GetModify())
        return;
    SetModify(TRUE);
    NotifyModified();
}

GXWindowKeyRoute CGXListBox::OnWindowKeyDown(UINT nChar, UINT, UINT)
{
    // Ctrl combinations, Tab, Enter, Escape, Left, Right, Delete and F1 to F24 go to the grid. Up,
    // Down, paging and typed keys stay with the list.
    if (::GetKeyState(VK_CONTROL) < 0)
        return GXWindowKeyRoute::Grid;
    switch (nChar) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE:
        return GXWindowKeyRoute::Grid;
    default:
        return nChar >= VK_F1 && nChar <= VK_F24 ? GXWindowKeyRoute::Grid
                                                 : GXWindowKeyRoute::Window;
    }
}

GXWindowKeyRoute CGXListBox::OnWindowChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The characters of keys with Ctrl (copy, paste) and Enter are the grid's with their
    // key-downs; typed letters choose in the list.
    if (nChar == VK_RETURN || (::GetKeyState(VK_CONTROL) < 0 && nChar < ' '))
        return m_bKeyDownToGrid ? GXWindowKeyRoute::Grid : GXWindowKeyRoute::Done;
    return CGXControl::OnWindowChar(nChar, nRepCnt, nFlags);
}

LRESULT CGXListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keys are routed only once a cell is bound; before Init every message goes straight to the
    // list box.
    if (m_bInit && RouteWindowKey(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_ERASEBKGND: {
        // White, then the cell's interior brush (hatched or patterned as the cell shows it).
        CRect rect;
        GetClientRect(&rect);
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        const CGXStyle* pStyle = m_bInit ? LoadStyle() : nullptr;
        const GXPaintPass* pPass = m_pGrid->GetPaintPass();
        GXFillSolidRect(pDC, &rect, RGB(255, 255, 255));
        if (pStyle != nullptr && (pPass == nullptr || !pPass->bBlackWhite))
            m_pGrid->DrawBrushRect(pDC, rect, pStyle->GetInterior());
        else
            GXFillSolidRect(pDC, &rect, m_crBackground);
        return TRUE;
    }
    case WM_GETDLGCODE:
        // Asks the dialog manager to leave arrows, characters and Tab to the list, so the routing
        // above decides about them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_KILLFOCUS: {
        // The list box handles the focus loss first; the grid is told afterwards, with the window
        // that gains the focus.
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        ForwardKillFocus(CWnd::FromHandle((HWND)wParam));
        return lResult;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: {
        // The selection a click or a key made marks the cell modified, whether or not the
        // grid window passes the list's notification on.
        const int nOld = GetCurSel();
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (GetCurSel() != nOld && m_bInit)
            MarkModified();
        return lResult;
    }
    default:
        break;
    }
    // Keys and characters get the same before-and-after selection comparison as the mouse messages
    // above.
    if (message == WM_KEYDOWN || message == WM_CHAR) {
        const int nOld = GetCurSel();
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (GetCurSel() != nOld && m_bInit)
            MarkModified();
        return lResult;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
