// The calculator window: layout, painting, mouse and keys; the pop-up variant.
#include "controls/GXBCalculator.h"
#include "controls/GXDropDownWindow.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXResourceString.h"
#include "fw/gdi_guard.h"
#include "fw/resource_chain.h"
#include <algorithm>

namespace {
const UINT IDB_GX_CALC_EQUALS = 20037;
const UINT IDS_GX_CALC_EQUALS = 20124;
const UINT IDS_GX_CALC_ERROR = 20125;

// Falls back to the given text when the string is missing or empty.
CString LoadText(UINT nID, LPCTSTR pszFallback)
{
    CString s;
    if (!GXLoadString(nID, s) || s.IsEmpty())
        s = pszFallback;
    return s;
}

HBITMAP LoadEqualsBitmap()
{
    // Searches the resource chain for the module holding the bitmap; with none found, the "="
    // button shows its text alone.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_GX_CALC_EQUALS), RT_BITMAP);
    if (hInst == nullptr)
        return nullptr;
    // LR_LOADMAP3DCOLORS maps the bitmap's grays onto the current 3D system colors, which is why
    // OnSysColorChange loads it again.
    return (HBITMAP)::LoadImageA(hInst, MAKEINTRESOURCE(IDB_GX_CALC_EQUALS), IMAGE_BITMAP, 0, 0,
                                 LR_LOADMAP3DCOLORS);
}

// A font like the owner's (or the system font) with the given weight.
void MakeFont(CFont& font, CWnd* pOwner, int nWeight)
{
    LOGFONT lf = {};
    HFONT hFont = nullptr;
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        hFont = (HFONT)pOwner->SendMessage(WM_GETFONT);
    if (hFont == nullptr)
        hFont = (HFONT)::GetStockObject(SYSTEM_FONT);
    ::GetObjectA(hFont, sizeof lf, &lf);
    lf.lfWeight = nWeight;
    font.CreateFontIndirect(&lf);
}
} // namespace

// ---------------------------------------------------------------------------------------
// CGXBCalcBtn

CGXBCalcBtn::CGXBCalcBtn()
    : m_look {nullptr, nullptr, 0}, m_nVirtKey(0), m_nUnits(1), m_nFlags(0), m_nCode(0)
{ }

void CGXBCalcBtn::Draw(CDC* pDC) const
{
    // Frames from the outside in: outer edge, window-frame line, then a flat shadow when pressed
    // or two raised frames when not, and then the face.
    CRect rc = m_rect;
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_WINDOWFRAME), ::GetSysColor(COLOR_WINDOWFRAME));
    rc.DeflateRect(1, 1);
    BOOL bPressed = (m_nFlags & Pressed) != 0;
    if (bPressed) {
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
    } else {
        // Raised: a highlight frame and inside it a 3D-light one, both with a shadow at the
        // bottom and right.
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        rc.DeflateRect(1, 1);
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    // Pressed content moves 2 pixels down and right.
    if (bPressed)
        rc.OffsetRect(2, 2);

    HBITMAP hBitmap =
        m_look.pBitmap != nullptr ? (HBITMAP)m_look.pBitmap->GetSafeHandle() : nullptr;
    if (hBitmap != nullptr) {
        BITMAP bm = {};
        ::GetObjectA(hBitmap, sizeof bm, &bm);
        CDC dcBitmap;
        if (dcBitmap.CreateCompatibleDC(pDC)) {
            const CGdiSelection bitmap(dcBitmap.GetSafeHdc(), hBitmap);
            // A bitmap on its own is centred; with a label it sits 5 pixels from the left. It is
            // clipped to the face either way.
            int x = m_strLabel.IsEmpty() ? rc.left + (rc.Width() - bm.bmWidth) / 2 : rc.left + 5;
            int y = rc.top + (rc.Height() - bm.bmHeight) / 2;
            pDC->SaveDC();
            pDC->IntersectClipRect(&rc);
            pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &dcBitmap, 0, 0, SRCCOPY);
            pDC->RestoreDC(-1);
        }
    }
    if (!m_strLabel.IsEmpty()) {
        const CGdiSelection font(pDC->GetSafeHdc(), m_look.hFont); // none selected without one
        pDC->SetTextColor(m_look.crText);
        pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
        pDC->SetBkMode(OPAQUE);
        pDC->DrawText(m_strLabel, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// ---------------------------------------------------------------------------------------
// CGXBCalculator

BEGIN_MESSAGE_MAP(CGXBCalculator, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CGXBCalculator::CGXBCalculator()
    : m_chLeadByte(0), m_nMarginTop(1), m_nMarginLeft(4), m_nRowGap(1), m_nColGap(0),
      m_nCapturedButton(-1)
{ }

CGXBCalculator::~CGXBCalculator()
{
    // The calculator owns its buttons and deletes them here.
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        delete m_buttons[i];
    m_buttons.RemoveAll();
}

void CGXBCalculator::SetValue(double d)
{
    CGXBCalcEngine::SetValue(d);
    // A value set before the window exists is marked preset, so the Reset(TRUE) in PrepareWindow
    // keeps it for display.
    if (GetSafeHwnd() == nullptr)
        m_nState |= StatePreset;
}

UINT CGXBCalculator::GetClassStyle() const { return 0; }

void CGXBCalculator::CreateButtons(CWnd* pOwner)
{
    // The fonts and the bitmap are made once and shared by every button, so the buttons hold
    // handles and pointers that only the calculator frees.
    if (m_fontButtons.GetSafeHandle() == nullptr)
        MakeFont(m_fontButtons, pOwner, FW_BOLD);
    if (m_bmpEquals.GetSafeHandle() == nullptr)
        m_bmpEquals.Attach(LoadEqualsBitmap());
    int nCount = 0;
    const GXCalcButtonDef* pDefs = GetButtons(nCount);
    for (int i = 0; i < nCount; ++i) {
        CGXBCalcBtn* pButton = new CGXBCalcBtn;
        pButton->m_strLabel = pDefs[i].pszLabel != nullptr ? CString(pDefs[i].pszLabel)
                                                           : LoadText(IDS_GX_CALC_EQUALS, "=");
        pButton->m_strKeys = pDefs[i].pszKeys;
        pButton->m_nVirtKey = pDefs[i].nVirtKey;
        pButton->m_nUnits = pDefs[i].nUnits;
        pButton->m_nCode = pDefs[i].nCode;
        pButton->m_nFlags = pDefs[i].bNewRow ? CGXBCalcBtn::NewRow : 0;
        pButton->m_look.hFont = (HFONT)m_fontButtons.GetSafeHandle();
        pButton->m_look.crText = pDefs[i].crText;
        // The button points at the member bitmap, so reloading that bitmap updates the button
        // without touching it.
        pButton->m_look.pBitmap = pDefs[i].nCode == GX_CALC_EQUALS ? &m_bmpEquals : nullptr;
        m_buttons.Add(pButton);
    }
}

void CGXBCalculator::CreateDisplayFont(CWnd* pOwner) { MakeFont(m_fontDisplay, pOwner, FW_NORMAL); }

void CGXBCalculator::Layout(DWORD dwStyle)
{
    // A screen DC, used only to measure text.
    CClientDC dc(nullptr);
    // Restores the DC's own font, whichever of the two is selected last.
    const CGdiSelection selectFont(dc.GetSafeHdc(), m_fontButtons.GetSafeHandle());
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    CSize sizeAlpha = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    // The rounded average width of a letter: an extent of 390 gives (390 + 26) / 52 = 8. With a
    // 16-pixel line, a button is 16 * 8 / 4 = 32 by 14 * 16 / 8 = 28.
    int nUnitX = (sizeAlpha.cx + 26) / 52, nUnitY = tm.tmHeight + tm.tmExternalLeading;
    // The dialog base units stand in when the font gives nothing to measure.
    if (nUnitX <= 0 || nUnitY <= 0) {
        LONG lUnits = ::GetDialogBaseUnits();
        nUnitX = LOWORD(lUnits);
        nUnitY = HIWORD(lUnits);
    }
    m_sizeButton = CSize(16 * nUnitX / 4, 14 * nUnitY / 8);

    dc.SelectObject(&m_fontDisplay);
    CRect rcT(0, 0, 0, 0);
    dc.DrawText("T", 1, &rcT, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    int nTop = (dwStyle & GXCALC_DISPLAYLINE) ? 8 : m_nMarginTop;
    // The display starts with no width; its right edge becomes that of the widest row of buttons.
    m_rcDisplay.SetRect(m_nMarginLeft, nTop, m_nMarginLeft, nTop + rcT.Height() + 4);

    int x = m_nMarginLeft, y = m_rcDisplay.bottom + 1, nRight = m_rcDisplay.right;
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        CGXBCalcBtn* pButton = GetButton((int)i);
        // The first button's row flag is ignored, so the first row starts just under the display.
        if ((pButton->m_nFlags & CGXBCalcBtn::NewRow) && i > 0) {
            x = m_nMarginLeft;
            y += m_sizeButton.cy + m_nRowGap;
        }
        pButton->m_rect.SetRect(x, y, x + pButton->m_nUnits * m_sizeButton.cx, y + m_sizeButton.cy);
        x = pButton->m_rect.right + m_nColGap;
        nRight = std::max(nRight, (int)pButton->m_rect.right);
    }
    m_rcDisplay.right = nRight;
    // Leaves a 4-pixel margin at the right and 1 pixel below the last row.
    m_sizeClient = CSize(nRight + 4, y + m_sizeButton.cy + 1);

    int nPoint = dc.GetTextExtent(".", 1).cx, nZero = std::max(1, (int)dc.GetTextExtent("0", 1).cx);
    // The number of "0" widths that fit beside the point and 4 pixels of padding, less one: a
    // 260-pixel display with a 4-pixel point and 8-pixel zero holds (260 - 4 - 4) / 8 - 1 = 30.
    // OnDigit and ShowValue still cap this at 15 or 16.
    SetDisplayCapacity((m_rcDisplay.Width() - nPoint - 4) / nZero - 1);
}

void CGXBCalculator::AdjustFrameStyles(DWORD& dwExStyle, DWORD& dwStyle)
{
    // PrepareWindow and CreateCalcWindow both call this, so the size computed and the window
    // created use the same frame.
    if (dwStyle & GXCALC_3DBORDER) {
        // Its own border takes the place of the system's.
        dwStyle &= ~WS_BORDER;
        dwExStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    }
}

CSize CGXBCalculator::PrepareWindow(DWORD dwExStyle, DWORD dwStyle, CWnd* pOwner)
{
    // Order matters: Reset first, and Layout only after the buttons and both fonts exist, since it
    // measures them. The fonts follow the owner given the first time.
    Reset(TRUE);
    if (m_buttons.GetSize() == 0)
        CreateButtons(pOwner);
    if (m_fontDisplay.GetSafeHandle() == nullptr)
        CreateDisplayFont(pOwner);
    Layout(dwStyle);
    // The window around the layout, with the frame it is created with.
    AdjustFrameStyles(dwExStyle, dwStyle);
    CRect rc(0, 0, m_sizeClient.cx, m_sizeClient.cy);
    ::AdjustWindowRectEx(&rc, dwStyle, FALSE, dwExStyle);
    CSize size = rc.Size();
    // Adds the 2-pixel border on each side that OnNcCalcSize takes from the client area.
    if (dwStyle & GXCALC_3DBORDER)
        size += CSize(4, 4);
    return size;
}

BOOL CGXBCalculator::CreateCalcWindow(DWORD dwExStyle, DWORD dwStyle, CPoint pt, CSize size,
                                      CWnd* pOwner, HMENU hMenu, LPVOID lpParam)
{
    AdjustFrameStyles(dwExStyle, dwStyle);
    // The class style comes from the virtual GetClassStyle, so the pop-up gets CS_SAVEBITS.
    LPCSTR lpszClass =
        AfxRegisterWndClass(GetClassStyle(), ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(dwExStyle, lpszClass, "", dwStyle, pt.x, pt.y, size.cx, size.cy,
                    pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, hMenu, lpParam);
}

BOOL CGXBCalculator::Create(DWORD dwExStyle, DWORD dwStyle, int x, int y, CWnd* pOwner, HMENU hMenu,
                            LPVOID lpParam)
{
    CSize size = PrepareWindow(dwExStyle, dwStyle, pOwner);
    return CreateCalcWindow(dwExStyle, dwStyle, CPoint(x, y), size, pOwner, hMenu, lpParam);
}

// A virtual hook: the pop-up overrides it to send its result on "=".
BOOL CGXBCalculator::HandleButtonCode(int nCode) { return HandleCode(nCode); }

void CGXBCalculator::OnBeep() { ::MessageBeep((UINT)-1); }

void CGXBCalculator::OnDisplayChanged()
{
    // Repaints the display alone, and only once a window exists.
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_rcDisplay, FALSE);
}

int CGXBCalculator::HitTestButton(CPoint point) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetButton(i)->m_rect.PtInRect(point))
            return i;
    return -1;
}

void CGXBCalculator::SetPressed(int nButton, BOOL bPressed)
{
    if (nButton < 0 || nButton >= GetButtonCount())
        return;
    CGXBCalcBtn* pButton = GetButton(nButton);
    int nFlags = bPressed ? (pButton->m_nFlags | CGXBCalcBtn::Pressed)
                          : (pButton->m_nFlags & ~CGXBCalcBtn::Pressed);
    // Unchanged flags cause no repaint.
    if (nFlags == pButton->m_nFlags)
        return;
    pButton->m_nFlags = nFlags;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&pButton->m_rect, FALSE);
}

void CGXBCalculator::PressButton(int nButton)
{
    if (nButton < 0 || nButton >= GetButtonCount())
        return;
    HWND hWnd = GetSafeHwnd();
    SetPressed(nButton, TRUE);
    // Paints the pressed look at once so a key press shows on the button before the code runs.
    if (hWnd != nullptr)
        UpdateWindow();
    HandleButtonCode(GetButton(nButton)->m_nCode);
    // The handler can destroy the window, as the pop-up does, so the saved handle is checked
    // before the button is released.
    if (hWnd == nullptr || ::IsWindow(hWnd))
        SetPressed(nButton, FALSE);
}

void CGXBCalculator::DrawDisplay(CDC* pDC)
{
    CRect rc = m_rcDisplay;
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_WINDOWFRAME), ::GetSysColor(COLOR_BTNFACE));
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    const CGdiSelection selectFont(pDC->GetSafeHdc(), m_fontDisplay.GetSafeHandle());
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkMode(TRANSPARENT);
    // The error text is loaded on each paint, falling back to "Error".
    CString strText = GetDisplayText(LoadText(IDS_GX_CALC_ERROR, "Error"));
    rc.right -= 2;
    pDC->DrawText(strText, &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CGXBCalculator::Paint(CDC* pDC)
{
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    // Layout moves the display down to y = 8 under this style, so the line in rows 3 and 4 crosses
    // no button.
    if (GetStyle() & GXCALC_DISPLAYLINE) // in the band the style keeps free over the display
        pDC->Draw3dRect(0, 3, rcClient.Width(), 2, ::GetSysColor(COLOR_BTNSHADOW),
                        ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect rcTest;
    // Only the parts that meet the clip box are drawn.
    if (rcTest.IntersectRect(&rcClip, &m_rcDisplay))
        DrawDisplay(pDC);
    for (int i = 0; i < GetButtonCount(); ++i)
        if (rcTest.IntersectRect(&rcClip, &GetButton(i)->m_rect))
            GetButton(i)->Draw(pDC);
}

void CGXBCalculator::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    if (rcClip.IsRectEmpty())
        return;
    // Painting through a buffer, with erasing suppressed below, keeps the window from flickering.
    GXPaintThroughBuffer(dc, rcClip, [this](CDC& dcPaint) { Paint(&dcPaint); });
}

BOOL CGXBCalculator::OnEraseBkgnd(CDC*) { return TRUE; }

void CGXBCalculator::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // A click anywhere in the client area takes the focus, so the keys reach the calculator.
    if (rcClient.PtInRect(point) && GetFocus() != this)
        SetFocus();
    int nButton = HitTestButton(point);
    if (nButton < 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_nCapturedButton = nButton;
    m_nState |= StateCaptured;
    SetCapture();
    SetPressed(nButton, TRUE);
}

void CGXBCalculator::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nState & StateCaptured)
        SetPressed(m_nCapturedButton, HitTestButton(point) == m_nCapturedButton);
    else
        CWnd::OnMouseMove(nFlags, point);
}

void CGXBCalculator::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!(m_nState & StateCaptured)) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    int nButton = m_nCapturedButton;
    m_nState &= ~StateCaptured;
    m_nCapturedButton = -1;
    ReleaseCapture();
    SetPressed(nButton, FALSE);
    // The code runs only if the release falls on the button where the press began.
    if (HitTestButton(point) == nButton)
        HandleButtonCode(GetButton(nButton)->m_nCode);
}

void CGXBCalculator::OnCancelMode()
{
    // A cancelled press lets go of the capture and runs no code.
    if (m_nState & StateCaptured) {
        m_nState &= ~StateCaptured;
        ReleaseCapture();
        SetPressed(m_nCapturedButton, FALSE);
        m_nCapturedButton = -1;
    }
    CWnd::OnCancelMode();
}

void CGXBCalculator::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The second byte of a double-byte character is swallowed along with the first.
    if (m_nState & StateLeadByte) {
        m_nState &= ~StateLeadByte; // no button takes a double-byte character
        return;
    }
    if (::IsDBCSLeadByte((BYTE)nChar)) {
        m_chLeadByte = (CHAR)nChar;
        m_nState |= StateLeadByte;
        return;
    }
    // The table confirms the key is a calculator key; the window's own button with that key is
    // then pressed, so that it shows the press.
    int nDef = FindButtonForChar((char)nChar);
    if (nDef >= 0) {
        for (int i = 0; i < GetButtonCount(); ++i) {
            if (GetButton(i)->m_strKeys.Find((char)tolower((int)(BYTE)nChar)) >= 0) {
                PressButton(i);
                return;
            }
        }
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CGXBCalculator::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    for (int i = 0; i < GetButtonCount(); ++i) {
        // Virtual keys reach their buttons first: Return presses "=" and Delete presses Backspace.
        if (GetButton(i)->m_nVirtKey != 0 && GetButton(i)->m_nVirtKey == (int)nChar) {
            PressButton(i);
            return;
        }
    }
    // In a child window, Tab moves to the next dialog control, or to the previous one with Shift
    // held (wParam 1).
    if (nChar == VK_TAB && !(GetStyle() & WS_POPUP) && GetParent() != nullptr) {
        GetParent()->PostMessage(WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) < 0) ? 1 : 0, 0);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CGXBCalculator::OnGetDlgCode() { return DLGC_WANTCHARS | DLGC_WANTARROWS; }

void CGXBCalculator::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    // The 3D border takes 2 pixels on each side from the client area; OnNcPaint draws in them.
    if (GetStyle() & GXCALC_3DBORDER)
        ::InflateRect(&lpncsp->rgrc[0], -2, -2);
}

void CGXBCalculator::OnNcPaint()
{
    CWnd::OnNcPaint();
    if (!(GetStyle() & GXCALC_3DBORDER))
        return;
    CWindowDC dc(this);
    CRect rc;
    GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    dc.Draw3dRect(&rc, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    rc.DeflateRect(1, 1);
    dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

void CGXBCalculator::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    // Reloads the bitmap so its mapped grays follow the new system colors.
    if (m_bmpEquals.GetSafeHandle() != nullptr) {
        m_bmpEquals.DeleteObject();
        m_bmpEquals.Attach(LoadEqualsBitmap());
    }
}

// ---------------------------------------------------------------------------------------
// CGXBPopupCalculator

BEGIN_MESSAGE_MAP(CGXBPopupCalculator, CGXBCalculator)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_GX_CALC_KILLFOCUS, &CGXBPopupCalculator::OnFocusLost)
END_MESSAGE_MAP()

CGXBPopupCalculator::CGXBPopupCalculator() : m_bAutoDelete(FALSE), m_hOwner(nullptr) { }

// CS_SAVEBITS lets the system restore the pixels under the pop-up when it closes.
UINT CGXBPopupCalculator::GetClassStyle() const { return CS_SAVEBITS; }

BOOL CGXBPopupCalculator::Create(DWORD dwStyle, const CRect& rect, CWnd* pOwner, LPVOID lpParam)
{
    dwStyle |= WS_POPUP;
    CSize size = PrepareWindow(0, dwStyle, pOwner);
    int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    CPoint pt(rect.left, rect.bottom);
    // The pop-up opens under the rectangle, moves above it when it would reach the screen's
    // bottom, and lines up with its right edge when it would reach the screen's right. With a
    // 768-pixel screen, rect.bottom 700 and a height of 200, 900 >= 768 puts it at rect.top - 200.
    if (pt.y + size.cy >= cyScreen)
        pt.y = rect.top - size.cy;
    if (pt.x + size.cx >= cxScreen)
        pt.x = rect.right - size.cx;
    m_hOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    // Created hidden and shown without activation before it takes the focus (a drop-down,
    // GXDropDownWindow.h).
    if (!CreateCalcWindow(0, dwStyle & ~WS_VISIBLE, pt, size, pOwner, nullptr, lpParam))
        return FALSE;
    if (dwStyle & WS_VISIBLE)
        GXShowDropDownWindow(this, &CWnd::wndTop, CRect(pt, size));
    SetFocus();
    return TRUE;
}

void CGXBPopupCalculator::SendResult()
{
    if (IsError() || m_hOwner == nullptr || !::IsWindow(m_hOwner))
        return;
    // An empty entry is sent as "0". SendMessage returns only after the owner has handled the
    // text, so the string outlives its use.
    CString strResult = m_strDisplay.IsEmpty() ? CString("0") : m_strDisplay;
    ::SendMessage(m_hOwner, WM_GX_CALC_RESULT, 0, (LPARAM)(LPCTSTR)strResult);
}

BOOL CGXBPopupCalculator::HandleButtonCode(int nCode)
{
    BOOL bHandled = CGXBCalculator::HandleButtonCode(nCode);
    // WM_CLOSE is posted rather than the window being destroyed here, so the rest of PressButton
    // still runs on a live window.
    if (nCode == GX_CALC_EQUALS && (GetStyle() & GXCALC_SENDRESULT) && !IsError()) {
        SendResult();
        GiveFocusBack();
        PostMessage(WM_CLOSE);
    }
    return bHandled;
}

void CGXBPopupCalculator::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape closes without a result; Return works out the pending operation and sends the result.
    if (nChar == VK_ESCAPE) {
        Close(FALSE);
        return;
    }
    if (nChar == VK_RETURN) {
        Close(TRUE);
        return;
    }
    CGXBCalculator::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGXBPopupCalculator::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt+Down closes as Return does.
    if (nChar == VK_DOWN) {
        Close(TRUE);
        return;
    }
    CGXBCalculator::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CGXBPopupCalculator::Close(BOOL bResult)
{
    if (bResult) {
        // The base class's handler is called here, so a window with GXCALC_SENDRESULT doesn't send
        // its result twice or post a close.
        CGXBCalculator::HandleButtonCode(GX_CALC_EQUALS);
        SendResult();
    }
    // The focus moves before the window is destroyed; the focus-lost message this posts finds no
    // window and is dropped.
    GiveFocusBack();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CGXBPopupCalculator::GiveFocusBack()
{
    // Closed by the user's key or button: the focus goes back to the window the calculator
    // dropped from, wherever it is now (another window of the program may have been
    // activated meanwhile). Its top-level window is activated with it.
    if (m_hOwner != nullptr && ::IsWindow(m_hOwner) && ::IsWindowVisible(m_hOwner))
        ::SetFocus(m_hOwner);
}

void CGXBPopupCalculator::OnKillFocus(CWnd* pNewWnd)
{
    CGXBCalculator::OnKillFocus(pNewWnd);
    // The decision is posted until the focus change has finished, and then made by OnFocusLost.
    if (pNewWnd != this && GetSafeHwnd() != nullptr)
        PostMessage(WM_GX_CALC_KILLFOCUS, (WPARAM)pNewWnd->GetSafeHwnd());
}

LRESULT CGXBPopupCalculator::OnFocusLost(WPARAM, LPARAM)
{
    const HWND hFocus = ::GetFocus();
    // The focus came back to the calculator before the posted message arrived, so it stays open.
    if (hFocus == m_hWnd)
        return 0;
    if (GXFocusTakenBySystem(hFocus, m_hOwner)) {
        SetFocus(); // not the user's leaving: the calculator stays open with the focus
        return 0;
    }
    DestroyWindow(); // closed without a result once the focus has gone elsewhere
    return 0;
}

void CGXBPopupCalculator::PostNcDestroy()
{
    CGXBCalculator::PostNcDestroy();
    // A pop-up made with m_bAutoDelete frees itself however it closes: by key, by losing the focus
    // or by WM_CLOSE.
    if (m_bAutoDelete)
        delete this;
}
