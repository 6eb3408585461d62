// The drop button of CGXBDropEdit: space in the non-client area, mouse capture, drawing.
#include "controls/GXBDropEdit.h"
#include "core/GXSysColorCache.h"
#include "fw/resource_chain.h"
#include <algorithm>

namespace {
// The library's own picture when no module carries one: a small down arrow.
BOOL MakeArrowBitmap(CBitmap& bitmap)
{
    CClientDC dcScreen(nullptr);
    CDC dc;
    if (!dc.CreateCompatibleDC(&dcScreen) || !bitmap.CreateCompatibleBitmap(&dcScreen, 9, 5))
        return FALSE;
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 9, 5, ::GetSysColor(COLOR_BTNFACE));
    // Row y is a bar 9 - 2y pixels wide that starts at x = y. Row 0 covers x 0 to 8 and row 4 only
    // x 4, which gives a downward triangle in the button-text color on a button-face ground.
    for (int y = 0; y < 5; ++y)
        dc.FillSolidRect(y, y, 9 - 2 * y, 1, ::GetSysColor(COLOR_BTNTEXT));
    // The arrow bitmap is deselected before the DC is destroyed, so it can still be selected into
    // the DC that DrawButton uses later.
    dc.SelectObject(pOld);
    return TRUE;
}
} // namespace

BEGIN_MESSAGE_MAP(CGXBDropEdit, CEdit)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_NCPAINT()
    ON_WM_ENABLE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

CGXBDropEdit::CGXBDropEdit()
    : m_rcButton(0, 0, 0, 0), m_nBitmapID(0), m_wState(ButtonRight), m_wLeftGap(1), m_wRightGap(1)
{ }

CGXBDropEdit::~CGXBDropEdit() = default;

// The old bitmap is always deleted first. When neither a module resource nor the built-in arrow
// applies, m_bmButton ends up empty and OnNcCalcSize reserves no space. LoadMappedBitmap is tried
// only when some module in the resource chain carries the ID. It maps the bitmap's standard grays
// to the current system colors.
void CGXBDropEdit::LoadButtonBitmap()
{
    m_bmButton.DeleteObject();
    if (m_nBitmapID == 0)
        return;
    if (AfxFindResourceHandle(MAKEINTRESOURCE(m_nBitmapID), RT_BITMAP) != nullptr &&
        m_bmButton.LoadMappedBitmap(m_nBitmapID))
        return;
    if (m_nBitmapID == GX_IDB_DROPBUTTON)
        MakeArrowBitmap(m_bmButton);
}

void CGXBDropEdit::SetDropButton(UINT nBitmapID)
{
    // The rectangle stays empty until the next OnNcCalcSize, so hit tests and redraws do nothing
    // in between.
    m_rcButton.SetRectEmpty();
    m_nBitmapID = nBitmapID;
    LoadButtonBitmap();
    // A failed load resets the ID to 0, so OnSysColorChange does not try to reload a bitmap that
    // cannot be found.
    if (m_bmButton.GetSafeHandle() == nullptr)
        m_nBitmapID = 0;
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which resizes the client area
    // around the new button. Before the window exists, the first WM_NCCALCSIZE at creation does
    // this.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CGXBDropEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The proposed window rectangle is saved before the base handler turns rgrc[0] into the client
    // rectangle. It is needed to move the button into window-relative coordinates.
    CRect rcWindow = lpncsp->rgrc[0];
    CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
    m_rcButton.SetRectEmpty();
    if (m_bmButton.GetSafeHandle() == nullptr)
        return;
    BITMAP bm = {};
    m_bmButton.GetBitmap(&bm);
    RECT& rc = lpncsp->rgrc[0];
    // Both gaps, the bitmap and 4 pixels for DrawButton's 2-pixel frame on each side. With gaps of
    // 1 and the 9-pixel arrow, the button is 15 pixels wide.
    int cx = m_wLeftGap + m_wRightGap + bm.bmWidth + 4;
    // The width is clamped so a very narrow control does not get a client width below zero.
    cx = std::min(cx, (int)(rc.right - rc.left));
    if (m_wState & ButtonRight) {
        m_rcButton.SetRect(rc.right - cx, rc.top, rc.right, rc.bottom);
        rc.right -= cx;
    } else {
        m_rcButton.SetRect(rc.left, rc.top, rc.left + cx, rc.bottom);
        rc.left += cx;
    }
    // After this offset the button is relative to the window's top-left corner, the frame that
    // CWindowDC and HitTestButton use.
    m_rcButton.OffsetRect(-rcWindow.left, -rcWindow.top);
}

// Takes client coordinates when bClient is TRUE (mouse messages during capture) and screen
// coordinates otherwise (non-client messages). Either way the point is made window-relative before
// it is compared.
BOOL CGXBDropEdit::HitTestButton(CPoint pt, BOOL bClient)
{
    if (m_rcButton.IsRectEmpty() || GetSafeHwnd() == nullptr)
        return FALSE;
    if (bClient)
        ClientToScreen(&pt);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    pt.Offset(-rcWindow.left, -rcWindow.top);
    return m_rcButton.PtInRect(pt);
}

LRESULT CGXBDropEdit::OnNcHitTest(CPoint point)
{
    LRESULT lHit = CEdit::OnNcHitTest(point);
    // Only where the default handling finds nothing does the button report HTBORDER, a non-sizing
    // border. The click then arrives as WM_NCLBUTTONDOWN without starting a resize.
    if (lHit == HTNOWHERE && HitTestButton(point, FALSE))
        return HTBORDER;
    return lHit;
}

void CGXBDropEdit::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (!HitTestButton(point, FALSE) || !IsWindowEnabled()) {
        CEdit::OnNcLButtonDown(nHitTest, point);
        return;
    }
    // With the capture set, later moves and the button-up come to OnMouseMove and OnLButtonUp as
    // client messages, even when the pointer leaves the window.
    m_wState |= ButtonPressed | ButtonCaptured;
    SetCapture();
    RedrawButton();
}

void CGXBDropEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_wState & ButtonCaptured) {
        WORD wOld = m_wState;
        if (HitTestButton(point, TRUE))
            m_wState |= ButtonPressed;
        else
            m_wState &= ~ButtonPressed;
        // The button is redrawn only when the pressed bit actually changed, not on every move.
        if (wOld != m_wState)
            RedrawButton();
        return;
    }
    CEdit::OnMouseMove(nFlags, point);
}

void CGXBDropEdit::ReleaseButton()
{
    m_wState &= ~(ButtonPressed | ButtonCaptured);
    // Capture is released only if this window holds it, so capture owned by another window is left
    // alone.
    if (GetCapture() == this)
        ReleaseCapture();
    RedrawButton();
}

void CGXBDropEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_wState & ButtonCaptured) {
        // Capture is released and the button drawn raised before the parent handles the click. The
        // click fires only if the mouse is released over the button, and a release elsewhere just
        // restores the look.
        ReleaseButton();
        if (HitTestButton(point, TRUE))
            OnButtonClicked();
        return;
    }
    CEdit::OnLButtonUp(nFlags, point);
}

void CGXBDropEdit::OnCancelMode()
{
    // Losing the mode in the middle of a press ends the pressed and captured state, so no click
    // fires later.
    if (m_wState & ButtonCaptured)
        ReleaseButton();
    CEdit::OnCancelMode();
}

void CGXBDropEdit::OnButtonClicked()
{
    CWnd* pParent = GetParent();
    // The parent gets the notification a push button sends: WM_COMMAND with this control's ID and
    // BN_CLICKED, and the edit's HWND as lParam. SendMessage returns only after the parent has
    // handled it.
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                             (LPARAM)GetSafeHwnd());
}

void CGXBDropEdit::RedrawButton()
{
    if (GetSafeHwnd() == nullptr || m_rcButton.IsRectEmpty())
        return;
    // Draws into the window DC outside WM_NCPAINT, because the button lies in the non-client area.
    CWindowDC dc(this);
    DrawButton(&dc, m_rcButton);
}

void CGXBDropEdit::DrawButton(CDC* pDC, CRect rect)
{
    if (rect.IsRectEmpty() || m_bmButton.GetSafeHandle() == nullptr)
        return;
    CDC dcMem;
    CBitmap bmFace;
    if (!dcMem.CreateCompatibleDC(pDC) ||
        !bmFace.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height()))
        return;
    // The face is composed off-screen at the button's size and copied in one BitBlt at the end.
    CBitmap* pOldFace = dcMem.SelectObject(&bmFace);
    CRect rc(0, 0, rect.Width(), rect.Height());
    BOOL bPressed = (m_wState & ButtonPressed) != 0;
    // A pressed button gets one flat shadow line. A raised one gets two frames, face and dark
    // shadow outside and highlight and shadow inside.
    if (bPressed) {
        dcMem.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
        rc.DeflateRect(1, 1);
    } else {
        dcMem.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_3DDKSHADOW));
        rc.DeflateRect(1, 1);
        dcMem.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        rc.DeflateRect(1, 1);
    }
    dcMem.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));

    BITMAP bm = {};
    m_bmButton.GetBitmap(&bm);
    CDC dcBitmap;
    if (dcBitmap.CreateCompatibleDC(pDC)) {
        CBitmap* pOld = dcBitmap.SelectObject(&m_bmButton);
        // Two frame pixels plus the left gap, with the picture shifted one pixel right and down
        // while pressed. For y, a 20-pixel button and a 5-pixel bitmap give (20 - 5) / 2 = 7.
        int x = 2 + m_wLeftGap + (bPressed ? 1 : 0);
        int y = (rect.Height() - bm.bmHeight) / 2 + (bPressed ? 1 : 0);
        if (IsWindowEnabled()) {
            dcMem.BitBlt(x, y, bm.bmWidth, bm.bmHeight, &dcBitmap, 0, 0, SRCCOPY);
        } else {
            // Embossed: a monochrome mask drawn in the highlight, then offset in the shadow.
            CDC dcMono;
            CBitmap bmMono;
            if (dcMono.CreateCompatibleDC(pDC) &&
                bmMono.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr)) {
                CBitmap* pOldMono = dcMono.SelectObject(&bmMono);
                // In a color-to-monochrome blit, source pixels equal to the background color
                // become 1 (white). So the button-face ground drops out of the mask and the
                // picture's pixels stay 0.
                dcBitmap.SetBkColor(::GetSysColor(COLOR_BTNFACE));
                dcMono.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcBitmap, 0, 0, SRCCOPY);
                // For the monochrome-to-color blits that follow, 0 bits take the text color and 1
                // bits the background color.
                dcMem.SetTextColor(RGB(0, 0, 0));
                dcMem.SetBkColor(RGB(255, 255, 255));
                CBrush brHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
                CBrush brShadow(::GetSysColor(COLOR_BTNSHADOW));
                CBrush* pOldBrush = dcMem.SelectObject(&brHighlight);
                dcMem.BitBlt(x + 1, y + 1, bm.bmWidth, bm.bmHeight, &dcMono, 0, 0, 0xB8074A);
                dcMem.SelectObject(&brShadow);
                dcMem.BitBlt(x, y, bm.bmWidth, bm.bmHeight, &dcMono, 0, 0, 0xB8074A);
                dcMem.SelectObject(pOldBrush);
                dcMono.SelectObject(pOldMono);
            }
        }
        dcBitmap.SelectObject(pOld);
    }
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOldFace);
}

void CGXBDropEdit::OnNcPaint()
{
    // The base draws the edit's frame first, and the button is then painted over its reserved
    // strip.
    CEdit::OnNcPaint();
    RedrawButton();
}

void CGXBDropEdit::OnEnable(BOOL bEnable)
{
    CEdit::OnEnable(bEnable);
    // Enabling or disabling switches the picture between the plain and the embossed drawing.
    RedrawButton();
}

void CGXBDropEdit::OnSysColorChange()
{
    CEdit::OnSysColorChange();
    GXGetSysColorCache().Refresh();
    // The bitmap is reloaded so LoadMappedBitmap, or the drawn arrow, picks up the new system
    // colors.
    if (m_nBitmapID != 0)
        LoadButtonBitmap();
    RedrawButton();
}

void CGXBDropEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // F4 opens the drop-down as in a combo box, and the key never reaches the edit.
    if (nChar == VK_F4) {
        OnButtonClicked();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGXBDropEdit::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt+Down arrives as WM_SYSKEYDOWN, so it is handled here rather than in OnKeyDown.
    if (nChar == VK_DOWN) {
        OnButtonClicked();
        return;
    }
    CEdit::OnSysKeyDown(nChar, nRepCnt, nFlags);
}
