// CGXEditControl: keys, typed characters and clicks, on the inactive cell (through the grid)
// and in the edit window over the active cell, and the window's notifications.
#include "controls/GXChild.h"
#include "controls/GXEditControl.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXRange.h"
#include "fw/dc.h"

namespace {
BOOL KeyIsDown(int nVirtKey) { return ::GetKeyState(nVirtKey) < 0; }
} // namespace

void CGXEditControl::PlaceCaret(int nIndex)
{
    if (GetSafeHwnd() == nullptr)
        return;
    SetSel(nIndex, nIndex);
}

int CGXEditControl::CharFromPoint(CPoint point)
{
    if (GetSafeHwnd() == nullptr || !IsInit())
        return -1;
    const CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr)
        return -1;
    const CRect rect = GetCellRect(GetRow(), GetCol(), nullptr, pStyle);
    if (!rect.PtInRect(point))
        return -1;
    CString strText;
    GetWindowText(strText);
    // The cell's text laid out as the static drawing lays it out: its font, its rectangle and
    // its alignment, wrapped over several lines or on one. Beside the text or below it no
    // character is found (-1).
    CClientDC dc(Grid()->GetGridWnd());
    CFont* pOld = LoadFont(&dc, *pStyle, nullptr);
    const int nIndex = GXGetDrawingAndFormatting()->GetCharIndexFromPoint(
        &dc, strText, strText.GetLength(), &rect, GXTextFormatOf(*pStyle), point.x, point.y);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    return nIndex;
}

BOOL CGXEditControl::LButtonUp(UINT nFlags, CPoint point, UINT nHitState)
{
    // A click on a character of the text puts the caret there (activating the cell); a click
    // beside or below the text starts nothing.
    CGXGridParam* pParam = Grid()->GetParam();
    if (GetSafeHwnd() != nullptr && pParam != nullptr && (pParam->m_wActivateCell & 1) &&
        (nHitState & GX_HITSTATE_INCELL) != 0) {
        const int nIndex = CharFromPoint(point);
        if (nIndex >= 0 && !IsActive() && OnStartEditing())
            SetActive(TRUE);
        if (nIndex >= 0 && IsActive())
            PlaceCaret(nIndex);
        if (IsActive() && ::GetFocus() != m_hWnd)
            Refresh();
    }
    CGXStatic::LButtonUp(nFlags, point, nHitState);
    return TRUE;
}

BOOL CGXEditControl::LButtonDblClk(UINT nFlags, CPoint point)
{
    CGXGridParam* pParam = Grid()->GetParam();
    if (GetSafeHwnd() != nullptr && !IsActive() && pParam != nullptr &&
        (pParam->m_wActivateCell & 8) && OnStartEditing()) {
        // A double click activates the cell wherever it falls: the caret goes to the character
        // under it, or to the end of the text beside or below it.
        const int nIndex = CharFromPoint(point);
        SetActive(TRUE);
        PlaceCaret(nIndex >= 0 ? nIndex : GetWindowTextLength());
        Refresh();
    }
    CGXStatic::LButtonDblClk(nFlags, point);
    return TRUE;
}

BOOL CGXEditControl::KeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A key for the cell being edited came to the grid window: the edit window takes the keys
    // only once the grid has painted it in place, and a key pressed before that (Home, Shift+End
    // or an arrow at once after the click or F2 that started the edit) is the edit's as well.
    if (IsActive() && GetSafeHwnd() != nullptr) {
        SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        return TRUE;
    }
    if (GetSafeHwnd() == nullptr || KeyIsDown(VK_CONTROL))
        return CGXStatic::KeyDown(nChar, nRepCnt, nFlags);
    switch (nChar) {
    case VK_END:
    case VK_HOME:
        if (!OnStartEditing())
            return TRUE;
        SetActive(TRUE);
        PlaceCaret(nChar == VK_HOME ? 0 : GetWindowTextLength());
        break;
    case VK_DELETE: {
        CGXGridParam* pParam = Grid()->GetParam();
        if (pParam == nullptr || pParam->m_wClipboardFlags != 0 || IsReadOnly() ||
            KeyIsDown(VK_SHIFT) || !OnDeleteCell() || !OnStartEditing())
            return CGXStatic::KeyDown(nChar, nRepCnt, nFlags);
        SetActive(TRUE);
        SetWindowTextQuiet("");
        SetModify(TRUE);
        NotifyModified();
        break;
    }
    default:
        return CGXStatic::KeyDown(nChar, nRepCnt, nFlags);
    }
    RecalcLayout();
    if (!Grid()->BringCellIntoView(GetRow(), GetCol()))
        Refresh();
    return TRUE;
}

BOOL CGXEditControl::Char(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Backspace is the edit window's own, as its key-down above.
    if (nChar == VK_BACK && IsActive() && GetSafeHwnd() != nullptr) {
        SendMessage(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
        return TRUE;
    }
    return CharAsTypedText(nChar, nRepCnt, nFlags);
}

BOOL CGXEditControl::InsertTypedText(LPCTSTR pszText, UINT, UINT)
{
    if (GetSafeHwnd() == nullptr || !IsInit() || IsReadOnly())
        return FALSE;
    if (!IsActive()) {
        // The first key replaces the cell's text.
        if (!ValidateText(pszText) || !OnStartEditing())
            return FALSE;
        SetActive(TRUE);
        SetEditText(pszText);
        PlaceCaret(GetWindowTextLength());
        Refresh();
        return TRUE;
    }
    if (ValidateText(TextWithSelectionReplaced(pszText))) {
        ReplaceSel(pszText);
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        PlaceCaret(nEnd);
    }
    return TRUE;
}

GXWindowKeyRoute CGXEditControl::OnWindowKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (KeyIsDown(VK_CONTROL)) {
        // Ctrl+Enter is a line break for the character filter to judge.
        return nChar == VK_RETURN ? GXWindowKeyRoute::Window : GXWindowKeyRoute::Grid;
    }
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    const int nLength = GetWindowTextLength();
    auto toGridWhen = [](BOOL bToGrid) {
        return bToGrid ? GXWindowKeyRoute::Grid : GXWindowKeyRoute::Window;
    };
    switch (nChar) {
    case VK_RETURN:
        return toGridWhen(!(GetStyle() & ES_WANTRETURN));
    case VK_LEFT:
        return toGridWhen(nEnd <= 0);
    case VK_RIGHT:
        return toGridWhen(nEnd >= nLength);
    case VK_UP:
        return toGridWhen(LineFromChar(-1) <= 0);
    case VK_DOWN:
        return toGridWhen(LineFromChar(-1) >= GetLineCount() - 1);
    case VK_INSERT:
        if (!KeyIsDown(VK_SHIFT))
            break;
        Paste();
        return GXWindowKeyRoute::Done;
    case VK_DELETE:
        if (!KeyIsDown(VK_SHIFT) || nStart >= nEnd)
            break;
        if (::OpenClipboard(m_hWnd)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        Cut();
        return GXWindowKeyRoute::Done;
    default:
        break;
    }
    return CGXStatic::OnWindowKeyDown(nChar, nRepCnt, nFlags);
}

void CGXEditControl::InsertKeptText()
{
    if (m_strTyped.IsEmpty())
        return;
    const CString strText = m_strTyped;
    m_strTyped.Empty();
    ReplaceSel(strText);
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    if (m_bRelayout) {
        // The cell grew (auto-size): the window shows the text from its start again once it
        // is laid over the larger cell, and the caret then goes back after what was typed,
        // where the next character belongs.
        PlaceCaret(0);
        if (CWnd* pGridWnd = Grid()->GetGridWnd())
            pGridWnd->UpdateWindow();
    }
    PlaceCaret(nEnd);
}

GXWindowKeyRoute CGXEditControl::OnWindowChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_strTyped.Empty();
    const BOOL bUsable = IsInit() && IsActive() && !IsReadOnly() && !(GetStyle() & ES_READONLY);
    if (!bUsable || (nRepCnt == 0 && nChar != VK_BACK && !::GetSystemMetrics(SM_PENWINDOWS)))
        return GXWindowKeyRoute::Grid;
    if (nChar == VK_TAB || nChar == VK_ESCAPE || nChar == 0x7F)
        return CGXStatic::OnWindowChar(nChar, nRepCnt, nFlags);
    if (nChar == '\n') {
        if (m_bWrapText)
            m_strTyped = "\r\n";
    } else if (nChar == '\r') {
        if (GetStyle() & ES_WANTRETURN)
            m_strTyped = "\r\n";
    } else if (KeyIsDown(VK_CONTROL) && nChar < 32) {
        switch (nChar) {
        case 0x03:
            if (::OpenClipboard(m_hWnd)) {
                ::EmptyClipboard();
                ::CloseClipboard();
            }
            Copy();
            return GXWindowKeyRoute::Done;
        case 0x16:
            Paste();
            return GXWindowKeyRoute::Done;
        case 0x18:
            if (::OpenClipboard(m_hWnd)) {
                ::EmptyClipboard();
                ::CloseClipboard();
            }
            Cut();
            return GXWindowKeyRoute::Done;
        default:
            return GXWindowKeyRoute::Grid;
        }
    } else if (nChar < 32) {
        return GXWindowKeyRoute::Window; // Backspace and the like: the window edits
    } else {
        // Under a Korean locale the window assembles the pair itself, as its input method
        // composes in place: a lead byte and the byte after it go to it unchanged.
        if (m_bTrailByteToWindow) {
            m_bTrailByteToWindow = FALSE;
            return GXWindowKeyRoute::Window;
        }
        const GXDoubleByteSystem& system = GXGetDoubleByteSystem();
        if (!m_bLeadByte && system.pfnIsLeadByte((BYTE)nChar) && system.pfnIsKoreanLocale()) {
            m_bTrailByteToWindow = TRUE;
            return GXWindowKeyRoute::Window;
        }
        CString strChar;
        if (GXGetDoubleByteChar(nChar, strChar, m_bLeadByte, m_cLeadByte) && strChar.IsEmpty())
            return GXWindowKeyRoute::Done; // the lead byte waits for its trail byte
        if (!ValidateText(TextWithSelectionReplaced(strChar))) {
            OnRejectedText(strChar);
            return GXWindowKeyRoute::Done;
        }
        m_strTyped = strChar;
    }
    InsertKeptText();
    return GXWindowKeyRoute::Done;
}

LRESULT CGXEditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CGXGridCore* pGrid = Grid();
    if (RouteWindowKey(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_KEYUP: {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        RecalcLayout();
        return lResult;
    }
    case WM_ERASEBKGND: {
        // White, then the cell's interior brush (hatched or patterned as the cell shows it).
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, RGB(255, 255, 255));
        const CGXStyle* pStyle = IsInit() ? LoadStyle() : nullptr;
        const GXPaintPass* pPass = pGrid->GetPaintPass();
        if (pStyle != nullptr && (pPass == nullptr || !pPass->bBlackWhite))
            pGrid->DrawBrushRect(pDC, rect, pStyle->GetInterior());
        else
            pDC->FillSolidRect(&rect, m_crBack);
        return TRUE;
    }
    case WM_SHOWWINDOW:
    case WM_SETFOCUS: {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        if (message == WM_SETFOCUS || wParam)
            RecalcLayout();
        return lResult;
    }
    case WM_KILLFOCUS: {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        ForwardKillFocus(CWnd::FromHandle((HWND)wParam));
        return lResult;
    }
    case WM_LBUTTONDOWN: {
        int nOldStart = 0, nOldEnd = 0;
        GetSel(nOldStart, nOldEnd);
        const BOOL bWasVisible = IsWindowVisible();
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        if (!bWasVisible && IsInit()) {
            SetActive(TRUE);
            Refresh();
        }
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        if (nOldStart < nOldEnd && nStart == nEnd && nStart >= nOldStart && nStart < nOldEnd) {
            // A press inside the old selection: the text may be dragged (the grid declines
            // unless a drag feature is installed); the caret stays where the click put it.
            SetSel(nOldStart, nOldEnd);
            SetSel(nStart, nEnd);
        }
        return lResult;
    }
    case WM_MOUSEWHEEL:
        // The wheel scrolls the grid, as over any cell; only a cell with a scroll bar of its
        // own scrolls its lines.
        if (!(GetStyle() & WS_VSCROLL))
            if (CWnd* pGridWnd = pGrid->GetGridWnd(); pGridWnd != nullptr && pGridWnd != this)
                return pGridWnd->SendMessage(message, wParam, lParam);
        break;
    case WM_CONTEXTMENU:
        return 0;
    case WM_IME_STARTCOMPOSITION:
        s_bComposing = TRUE;
        break;
    case WM_IME_ENDCOMPOSITION:
        s_bComposing = FALSE;
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CGXEditControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if ((HWND)lParam != m_hWnd || GetSafeHwnd() == nullptr)
        return FALSE;
    if (HIWORD(wParam) != EN_CHANGE)
        return FALSE;
    if (m_bReplacing && !GetModify())
        return TRUE; // the control's own text
    if (!m_bReplacing)
        NotifyModified(); // typed into the window (the control's own changes report it)
    if (!IsInit())
        return TRUE;
    const CRect rectBefore = Grid()->GetSpannedCellRect(GetRow(), GetCol());
    InvalidateCell(GetRow(), GetCol());
    if (m_bAutoSize) {
        CGXRange range(GetRow(), GetCol(), GetRow(), GetCol());
        Grid()->GrowRangeByCovered(range);
        if (m_bWrapText)
            Grid()->FitRowHeights(range, 1, 10);
        else
            Grid()->FitColWidths(range, 1, 10);
        LineScroll(255);
    }
    if (Grid()->GetSpannedCellRect(GetRow(), GetCol()) != rectBefore)
        m_bRelayout = TRUE;
    return TRUE;
}
