// The rich-text cell: its windows, values, editing keys and clipboard. Drawing, measuring
// and the formatting exchanged with cell styles are in GXRichEditCtrlFormat.cpp.
#include "controls/GXRichEditCtrl.h"
#include "controls/GXControlFactory.h"
#include "controls/GXFocusChangeLock.h"
#include "controls/GXRichTextValue.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXRange.h"
#include <algorithm>
#include <cstring>

GX_IMPLEMENT_CONTROL(CGXRichEditCtrl, CGXControl)
GX_NO_CONTROL_ATTRIBUTES(CGXRichEditCtrl)

CGXControl* GXCreate_CGXRichEditCtrl(CGXGridCore* pGrid, UINT nID)
{
    return new CGXRichEditCtrl(pGrid, nID);
}

namespace {
// The unread part of the text streamed into a window; ReadFromText advances p and shrinks cbLeft
// together.
struct GXStreamSource
{
    const char* p;
    LONG cbLeft;
};

// EDITSTREAM read callback. Each call copies at most cb bytes. Once cbLeft is 0 it reports 0
// bytes, which ends the stream; returning 0 means no error.
DWORD CALLBACK ReadFromText(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* pSource = reinterpret_cast<GXStreamSource*>(dwCookie);
    const LONG n = std::max(0L, std::min(cb, pSource->cbLeft)); // never beyond the text
    memcpy(pbBuff, pSource->p, (size_t)n);
    pSource->p += n;
    pSource->cbLeft -= n;
    *pcb = n;
    return 0;
}

// EDITSTREAM write callback. Each chunk is appended to the CString named by the cookie, with its
// length given explicitly because the chunk carries no terminator.
DWORD CALLBACK AppendToString(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* pString = reinterpret_cast<CString*>(dwCookie);
    *pString += CString(reinterpret_cast<LPCSTR>(pbBuff), (int)cb);
    *pcb = cb;
    return 0;
}
} // namespace

// By default the window reports changes and size requests, and scrolls vertically by itself.
CGXRichEditCtrl::CGXRichEditCtrl(CGXGridCore* pGrid, UINT nID)
    : CGXControl(pGrid), m_bActive(FALSE), m_bAutoSize(FALSE),
      m_dwEventMask(ENM_CHANGE | ENM_REQUESTRESIZE), m_dwOptions(ECO_AUTOVSCROLL), m_nID(nID),
      m_bNotified(FALSE), m_rectRequested(0, 0, 0, 0), m_bMeasuring(FALSE)
{ }

// The auxiliary windows are children of the main window, so they are destroyed first.
CGXRichEditCtrl::~CGXRichEditCtrl()
{
    for (CRichEditCtrl& wnd : m_aux)
        if (wnd.GetSafeHwnd() != nullptr)
            wnd.DestroyWindow();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

CRuntimeClass* CGXRichEditCtrl::GetWndRuntimeClass() { return RUNTIME_CLASS(CRichEditCtrl); }

UINT CGXRichEditCtrl::GetRtfClipboardFormat()
{
    // The format is registered on the first call only; later calls return the stored id.
    static const UINT s_nFormat = ::RegisterClipboardFormatA("Rich Text Format");
    return s_nFormat;
}

// The value is turned into RTF by CGXRichTextValue::ToRtf and streamed in, replacing the window's
// whole content. StreamIn runs the callback before it returns, so the stack-held source outlives
// every read.
void CGXRichEditCtrl::LoadRtf(CRichEditCtrl& wnd, const CString& strRtf)
{
    const CString strText = CGXRichTextValue::ToRtf(strRtf);
    GXStreamSource source = {strText, strText.GetLength()};
    EDITSTREAM es = {};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    es.pfnCallback = &ReadFromText;
    wnd.StreamIn(SF_RTF, es);
}

CString CGXRichEditCtrl::SaveRtf(CRichEditCtrl& wnd)
{
    CString str;
    EDITSTREAM es = {};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&str);
    es.pfnCallback = &AppendToString;
    wnd.StreamOut(SF_RTF, es);
    return str;
}

// The auxiliary windows are created in index order and creation stops at the first failure, so an
// existing last one (nSize) means all four exist.
BOOL CGXRichEditCtrl::HasWindows() const
{
    return GetSafeHwnd() != nullptr && m_aux[nSize].GetSafeHwnd() != nullptr;
}

BOOL CGXRichEditCtrl::CreateControl(DWORD dwStyle, UINT nID)
{
    if (HasWindows())
        return TRUE;
    CWnd* pGridWnd = Grid() != nullptr ? Grid()->GetGridWnd() : nullptr;
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The window starts hidden and without a border, whatever style the caller passed.
    dwStyle = (dwStyle | WS_CHILD) & ~(WS_VISIBLE | WS_BORDER);
    if (GetSafeHwnd() == nullptr && !Create(dwStyle, CRect(0, 0, 10, 10), pGridWnd, nID))
        return FALSE;
    // Far outside the window: the auxiliary windows are never seen.
    const CRect rectAway(30000, 30000, 30100, 30100);
    // The measuring window keeps the main style; the others add a border and multiline.
    for (int i = 0; i < 4; ++i) {
        const DWORD dwAux = i == nMeasure ? dwStyle : dwStyle | WS_BORDER | ES_MULTILINE;
        if (m_aux[i].GetSafeHwnd() == nullptr && !m_aux[i].Create(dwAux, rectAway, this, 0))
            return FALSE;
        // Plain by default: rich text loaded later sets its effects and ends them with its
        // groups (a window without a default of its own may keep a group's bold to the end).
        CHARFORMATA cf = {};
        cf.cbSize = sizeof cf;
        cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
        m_aux[i].SetDefaultCharFormat(cf);
        // The cache is cleared so that Aux streams the text in again into a freshly created
        // window.
        m_strAux[i].Empty();
    }
    return TRUE;
}

CRichEditCtrl& CGXRichEditCtrl::Aux(int nIndex, const CString& strRtf)
{
    CRichEditCtrl& wnd = m_aux[nIndex];
    // The text is reloaded when it differs from the last text loaded, and an empty value is
    // reloaded every time.
    if (wnd.GetSafeHwnd() != nullptr && (m_strAux[nIndex] != strRtf || strRtf.IsEmpty())) {
        LoadRtf(wnd, strRtf);
        m_strAux[nIndex] = strRtf;
    }
    return wnd;
}

// After the base Init, the cell's formats become the default character format and its value is
// loaded, all under CGXInternalChange so none of it counts as an edit. The paragraph format is
// then applied to the whole text.
void CGXRichEditCtrl::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXControl::Init(nRow, nCol);
    if (!CreateControl(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, m_nID))
        return;
    CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr)
        return;
    PARAFORMAT pf;
    CHARFORMATA cf;
    StyleToFormats(pf, cf, *pStyle);
    {
        CGXInternalChange change;
        SetDefaultCharFormat(cf);
        LoadRtf(*this, pStyle->GetInclude(gxValue) ? pStyle->GetValue() : CString());
        // SetParaFormat applies to the selection, so everything is selected first.
        SetSel(0, -1);
        SetParaFormat(pf);
        SetSel(0, -1);
    }
    // This is the window's own flag; m_bNotified is reset on the next line, as SetModify(FALSE)
    // would also do.
    CRichEditCtrl::SetModify(FALSE);
    m_bNotified = FALSE;
}

void CGXRichEditCtrl::SetActive(BOOL bActive) { m_bActive = bActive; }

BOOL CGXRichEditCtrl::IsActive() { return m_bActive; }

// Clearing the flag also re-arms the notification, so the next change is reported to the grid
// again.
void CGXRichEditCtrl::SetModify(BOOL bModified)
{
    if (GetSafeHwnd() != nullptr)
        CRichEditCtrl::SetModify(bModified);
    if (!bModified)
        m_bNotified = FALSE;
}

BOOL CGXRichEditCtrl::GetModify() { return GetSafeHwnd() != nullptr && CRichEditCtrl::GetModify(); }

// Changes made inside an internal change, or while the cell is not being edited, are ignored.
// NotifyModified runs only once per edit, on its first change after m_bNotified was reset.
void CGXRichEditCtrl::MarkModified()
{
    if (CGXInternalChange::IsOn() || !IsActive())
        return;
    CRichEditCtrl::SetModify(TRUE);
    if (!m_bNotified) {
        m_bNotified = TRUE;
        NotifyModified();
    }
}

// While the cell is being edited, the value is the window's current rich text; otherwise the base
// control supplies it.
BOOL CGXRichEditCtrl::GetValue(CString& strValue)
{
    if (IsActive() && GetSafeHwnd() != nullptr) {
        strValue = SaveRtf(*this);
        return TRUE;
    }
    return CGXControl::GetValue(strValue);
}

// A null value loads empty text. The internal change keeps the load from counting as an edit.
void CGXRichEditCtrl::SetValue(LPCTSTR pszValue)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CGXInternalChange change;
    LoadRtf(*this, pszValue != nullptr ? CString(pszValue) : CString());
}

// pszValue takes precedence over the style's value. Plain text is returned as it is. Rich text is
// loaded into the display window, which is cached by Aux so the same value is not streamed again,
// and its plain text is read back. The result is FALSE for an empty value or when the windows
// cannot be created.
BOOL CGXRichEditCtrl::FormatDisplayText(CString& strText, ROWCOL, ROWCOL, LPCTSTR pszValue,
                                        const CGXStyle& style)
{
    strText.Empty();
    CString strValue;
    if (pszValue != nullptr)
        strValue = pszValue;
    else if (style.GetInclude(gxValue))
        strValue = style.GetValue();
    if (strValue.IsEmpty())
        return FALSE;
    if (!CGXRichTextValue::IsRtf(strValue)) {
        strText = strValue; // plain text shows as it stands
        return TRUE;
    }
    if (!CreateControl(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, m_nID))
        return FALSE;
    Aux(nDisplay, strValue).GetWindowText(strText);
    return TRUE;
}

// While editing, the window's plain text is returned; otherwise the display text of the cell's
// style.
BOOL CGXRichEditCtrl::GetEditText(CString& strText)
{
    if (IsActive() && GetSafeHwnd() != nullptr) {
        GetWindowText(strText);
        return TRUE;
    }
    CGXStyle* pStyle = IsInit() ? LoadStyle() : nullptr;
    return pStyle != nullptr && FormatDisplayText(strText, GetRow(), GetCol(), nullptr, *pStyle);
}

void CGXRichEditCtrl::SetEditText(const CString& strText)
{
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return;
    // Activation comes first because MarkModified ignores an inactive cell.
    Activate(FALSE);
    SetSel(0, -1);
    CRichEditCtrl::ReplaceSel(strText);
    MarkModified();
}

BOOL CGXRichEditCtrl::Store()
{
    // Nothing changed is nothing to store: the grid may move on.
    if (!IsInit() || !GetModify() || GetSafeHwnd() == nullptr)
        return TRUE;
    CString strValue;
    if (!GetValue(strValue))
        return FALSE;
    // The modify flag and the notification are reset before the value is written to the cell.
    SetModify(FALSE);
    return Grid()->SetCellValue(CGXRange(GetRow(), GetCol(), GetRow(), GetCol()), strValue);
}

void CGXRichEditCtrl::Activate(BOOL bSelectAll)
{
    if (IsActive())
        return;
    SetActive(TRUE);
    if (bSelectAll)
        SetSel(0, -1);
    Refresh();
}

void CGXRichEditCtrl::Hide()
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    // The window is hidden, moved to 0,0 and given zero size in a single call.
    CGXFocusChangeLock lock(Grid());
    CGXInternalChange change;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

// --- Mouse and keys ---

namespace {
// Double and single clicks test different bits of the grid's cell-activation setting.
BOOL ActivatesOnClick(CGXGridCore* pGrid, BOOL bDouble)
{
    const CGXGridParam* pParam = pGrid->GetParam();
    return pParam != nullptr && (pParam->m_wActivateCell & (bDouble ? 8 : 3)) != 0;
}
} // namespace

BOOL CGXRichEditCtrl::ActivateByClick(CPoint point, BOOL bDouble)
{
    // A read-only cell is edited too: its window is read-only, so that its text can be
    // selected and copied.
    if (IsActive() || !IsInit() || GetSafeHwnd() == nullptr || !ActivatesOnClick(Grid(), bDouble) ||
        !OnStartEditing())
        return FALSE;
    Activate(FALSE);
    SetSel(0, 0);
    // The window laid over the cell first, so that the click finds its text there.
    if (CWnd* pGridWnd = Grid()->GetGridWnd())
        pGridWnd->UpdateWindow();
    // The click again, in the window, at the same place relative to the cell.
    const CRect rect = GetCellRect(GetRow(), GetCol());
    // The point is shifted from grid coordinates to the cell's origin: a click at (130, 45) in a
    // cell at (100, 40) is sent as (30, 5).
    const LPARAM lPos = MAKELPARAM(point.x - rect.left, point.y - rect.top);
    // The replayed click's effects do not count as an edit.
    CGXInternalChange change;
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPos);
    SendMessage(WM_LBUTTONUP, 0, lPos);
    return TRUE;
}

BOOL CGXRichEditCtrl::LButtonUp(UINT nFlags, CPoint point, UINT nHitState)
{
    if (ActivateByClick(point, FALSE))
        return TRUE;
    return CGXControl::LButtonUp(nFlags, point, nHitState);
}

BOOL CGXRichEditCtrl::LButtonDblClk(UINT nFlags, CPoint point)
{
    if (ActivateByClick(point, TRUE))
        return TRUE;
    return CGXControl::LButtonDblClk(nFlags, point);
}

// These are the keys the window hands to the grid. Esc, Tab, PgUp and PgDn always go to the grid.
// Enter goes unless Ctrl is held or the window wants returns. An arrow goes only when the caret is
// at that edge of the text, so Left at position 0 moves to the neighbouring cell. Ctrl+C, V and X
// go to the grid, Insert and Delete stay in the window, and function keys go to the grid.
BOOL CGXRichEditCtrl::PassKeyToGrid(UINT nChar) const
{
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
    CHARRANGE sel = {0, 0};
    GetSel(sel);
    const long nLength = GetTextLength();
    switch (nChar) {
    case VK_ESCAPE:
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
        return TRUE;
    case VK_RETURN:
        return !bCtrl && (GetStyle() & ES_WANTRETURN) == 0 &&
            (const_cast<CGXRichEditCtrl*>(this)->GetOptions() & ECO_WANTRETURN) == 0;
    case VK_LEFT:
        return !bCtrl && sel.cpMin == 0;
    case VK_UP:
        return !bCtrl && LineFromChar(sel.cpMin) == 0;
    case VK_RIGHT:
        return !bCtrl && sel.cpMax >= nLength;
    case VK_DOWN:
        // Down is passed on when the selection's end lies on the last line.
        return !bCtrl && LineFromChar(sel.cpMax) >= GetLineCount() - 1;
    case 'C':
    case 'V':
    case 'X':
        return bCtrl;
    case VK_INSERT:
    case VK_DELETE:
        return FALSE;
    default:
        (void)bShift;
        return nChar >= VK_F1 && nChar <= VK_F24;
    }
}

GXWindowKeyRoute CGXRichEditCtrl::OnWindowKeyDown(UINT nChar, UINT, UINT)
{
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0;
    CHARRANGE sel = {0, 0};
    GetSel(sel);
    // Shift+Insert pastes, Ctrl+Insert copies and Shift+Delete cuts. Copy and cut happen only when
    // some text is selected.
    if (nChar == VK_INSERT && bShift) {
        Paste();
        return GXWindowKeyRoute::Done;
    }
    if (nChar == VK_INSERT && bCtrl && sel.cpMin != sel.cpMax) {
        Copy();
        return GXWindowKeyRoute::Done;
    }
    if (nChar == VK_DELETE && bShift && sel.cpMin != sel.cpMax) {
        Cut();
        return GXWindowKeyRoute::Done;
    }
    return PassKeyToGrid(nChar) ? GXWindowKeyRoute::Grid : GXWindowKeyRoute::Window;
}

// While editing, FALSE leaves the key to the window.
BOOL CGXRichEditCtrl::KeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The grid's own key handling while the cell is not being edited.
    if (!IsActive() || GetSafeHwnd() == nullptr)
        return CGXControl::KeyDown(nChar, nRepCnt, nFlags);
    return FALSE;
}

// Control characters and DEL, or any key while already editing, go to the base handling. Typing
// into a cell that is not being edited replaces its whole content with the typed character and
// puts the caret at the end. In a read-only cell, or when editing may not start, the key is
// swallowed.
BOOL CGXRichEditCtrl::Char(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsActive() || GetSafeHwnd() == nullptr || nChar < ' ' || nChar == 127)
        return CGXControl::Char(nChar, nRepCnt, nFlags);
    // Typing into an inactive cell starts editing with the typed text.
    if (IsReadOnly() || !OnStartEditing())
        return TRUE;
    Activate(FALSE);
    SetSel(0, -1);
    const char sz[2] = {(char)nChar, 0};
    CRichEditCtrl::ReplaceSel(sz);
    SetSel(-1, -1);
    MarkModified();
    return TRUE;
}

LRESULT CGXRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsInit() && RouteWindowKey(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_GETDLGCODE:
        // The window asks for arrows, Tab and characters, so that they reach it rather than dialog
        // navigation.
        return CRichEditCtrl::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTTAB |
            DLGC_WANTCHARS;
    case WM_NOTIFY: {
        // The sizing window's answer to EM_REQUESTRESIZE.
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // The size request is only stored while m_bMeasuring is set; otherwise the message takes
        // the normal path.
        if (pHdr != nullptr && pHdr->code == EN_REQUESTRESIZE && m_bMeasuring) {
            m_rectRequested = reinterpret_cast<const REQRESIZE*>(lParam)->rc;
            return 0;
        }
        break;
    }
    default:
        break;
    }
    const LRESULT lResult = CRichEditCtrl::WindowProc(message, wParam, lParam);
    // After the default handling, any editing message that left the window modified counts as a
    // change.
    if ((message == WM_CHAR || message == WM_KEYDOWN || message == WM_PASTE || message == WM_CUT ||
         message == EM_REPLACESEL || message == WM_CLEAR) &&
        GetSafeHwnd() != nullptr && CRichEditCtrl::GetModify())
        MarkModified();
    return lResult;
}

BOOL CGXRichEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The window's own notifications, sent to the grid window and reflected here.
    const NMHDR* pHdr = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
    // Only the main window's own size requests are taken; everything else goes to the base class.
    if (pHdr != nullptr && pHdr->hwndFrom == m_hWnd && pHdr->code == EN_REQUESTRESIZE) {
        OnRequestResize(reinterpret_cast<const REQRESIZE*>(lParam)->rc);
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CRichEditCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CGXRichEditCtrl::OnRequestResize(const RECT& rcRequested)
{
    // Only an auto-sized cell that is being edited and is the current cell grows, and requests
    // raised during an internal change are ignored.
    if (CGXInternalChange::IsOn() || !m_bAutoSize || !IsInit() || !IsActive() ||
        !Grid()->IsCurrentCell(GetRow(), GetCol()))
        return;
    // The cell grows by what its text rectangle lacks: its last row takes it (the last row
    // of the block that covers it).
    const int nMore =
        (rcRequested.bottom - rcRequested.top) - GetCellRect(GetRow(), GetCol()).Height();
    // A requested height of 60 over a 40-pixel cell gives nMore 20; the cell never shrinks here.
    if (nMore <= 0)
        return;
    CGXRange range(GetRow(), GetCol(), GetRow(), GetCol());
    Grid()->GrowRangeByCovered(range);
    // The height change runs under an internal change, so the size requests it causes are ignored.
    CGXInternalChange change;
    Grid()->SetRowHeight(range.bottom, range.bottom, Grid()->GetRowHeight(range.bottom) + nMore);
}

BOOL CGXRichEditCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // EN_CHANGE from this control's own window counts as an edit; other commands go to the base
    // class.
    if ((HWND)lParam == GetSafeHwnd() && HIWORD(wParam) == EN_CHANGE) {
        MarkModified();
        return TRUE;
    }
    return CGXControl::OnCommand(wParam, lParam);
}

// --- Clipboard ---

BOOL CGXRichEditCtrl::GetSelectedEditText(CString& strText)
{
    // While editing, the selected text is returned with TRUE. Without a selection the whole text
    // is returned, but with FALSE.
    if (!IsActive() || GetSafeHwnd() == nullptr)
        return CGXControl::GetSelectedEditText(strText);
    CHARRANGE sel = {0, 0};
    GetSel(sel);
    if (sel.cpMin != sel.cpMax) {
        strText = GetSelText();
        return TRUE;
    }
    GetWindowText(strText);
    return FALSE;
}

BOOL CGXRichEditCtrl::Copy()
{
    if (IsInit() && GetSafeHwnd() != nullptr && Grid()->IsCurrentCell(GetRow(), GetCol()) &&
        IsActive()) {
        CHARRANGE sel = {0, 0};
        GetSel(sel);
        // With nothing selected, everything is copied, and the caret is put back afterwards.
        if (sel.cpMin == sel.cpMax)
            SetSel(0, -1);
        SendMessage(WM_COPY); // the window places its rich text and plain text
        if (sel.cpMin == sel.cpMax)
            SetSel(sel);
        return TRUE;
    }
    return CGXControl::Copy();
}

BOOL CGXRichEditCtrl::Cut()
{
    if (IsInit() && GetSafeHwnd() != nullptr && IsActive()) {
        if (IsReadOnly())
            return FALSE; // its text may be copied, not cut
        CHARRANGE sel = {0, 0};
        GetSel(sel);
        if (sel.cpMin == sel.cpMax)
            return FALSE;
        SendMessage(WM_CUT);
        MarkModified();
        return TRUE;
    }
    return CGXControl::Cut();
}

BOOL CGXRichEditCtrl::CanPaste()
{
    CGXStyle* pStyle = IsInit() ? LoadStyle() : nullptr;
    // A read-only cell refuses pasting before the clipboard is even checked.
    if (pStyle != nullptr && pStyle->GetInclude(gxReadOnly) && pStyle->GetReadOnly())
        return FALSE;
    if (IsInit() && ::IsClipboardFormatAvailable(GetRtfClipboardFormat()))
        return TRUE;
    return CGXControl::CanPaste();
}

BOOL CGXRichEditCtrl::Paste()
{
    // Only RTF on the clipboard, while no other window holds the clipboard open, is pasted here;
    // anything else goes to the base paste.
    if (IsInit() && GetSafeHwnd() != nullptr && !IsReadOnly() &&
        ::IsClipboardFormatAvailable(GetRtfClipboardFormat()) &&
        ::GetOpenClipboardWindow() == nullptr) {
        if (!IsActive()) {
            if (!OnStartEditing())
                return FALSE;
            // A cell not yet being edited starts editing first, with everything selected.
            Activate(TRUE); // the pasted text replaces the whole content
        }
        {
            CGXInternalChange change;
            SendMessage(WM_PASTE);
        }
        // WM_PASTE ran under an internal change, which makes WindowProc skip marking, so the
        // change is marked explicitly here.
        MarkModified();
        Refresh();
        RequestResize();
        return TRUE;
    }
    return CGXControl::Paste();
}

void CGXRichEditCtrl::ReplaceSel(LPCTSTR pszText)
{
    // This does nothing unless the cell is being edited and writable. A null text deletes the
    // selection.
    if (!IsActive() || GetSafeHwnd() == nullptr || IsReadOnly())
        return;
    CRichEditCtrl::ReplaceSel(pszText != nullptr ? pszText : "");
    MarkModified();
}
