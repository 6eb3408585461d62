/*
 * Holds the children a grid control draws inside a cell, and the assembly of double-byte
 * characters from WM_CHAR bytes. A CGXChild keeps its rectangle, text and owning control, and each
 * of its mouse and key handlers returns FALSE, meaning not handled. CGXButton adds pressed and
 * tracking state. The pressed state is set on a mouse or space press, follows the pointer while
 * tracking, and on a release inside calls the owning control's OnChildButtonClicked.
 */
#include "controls/GXChild.h"
#include "controls/GXControl.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"

BOOL GXGetDoubleByteChar(UINT nChar, CString& strText, BOOL& bPending, char& cLeadByte)
{
    const char c = (char)(BYTE)nChar;
    // A lead byte is held in cLeadByte with bPending set, and TRUE is returned with empty text.
    // Lead byte L followed by trail byte T gives "LT" on the second call.
    if (!bPending) {
        if (GXGetDoubleByteSystem().pfnIsLeadByte((BYTE)nChar)) {
            cLeadByte = c;
            bPending = TRUE;
            strText.Empty();
            return TRUE;
        }
        // A single-byte character returns FALSE, so the router sends it to Char and not to
        // InsertTypedText.
        strText = CString(c, 1);
        return FALSE;
    }
    // The pending state is cleared before the pair is built, so the byte after the pair starts
    // fresh.
    bPending = FALSE;
    const char pair[3] = {cLeadByte, c, '\0'};
    strText = pair;
    return TRUE;
}

CGXChild::CGXChild(CGXControl* pComposite)
    : m_pComposite(pComposite), m_rect(0, 0, 0, 0), m_bLeadByte(FALSE), m_cLeadByte(0)
{ }

void CGXChild::SetRect(const CRect& rect) { m_rect = rect; }
CRect CGXChild::GetRect() const { return m_rect; }
BOOL CGXChild::HitTest(CPoint point) const { return m_rect.PtInRect(point); }
BOOL CGXChild::IsActive() const
{
    // The child is active only when it has an owner and the owner names it as its active child.
    return m_pComposite != nullptr && m_pComposite->GetActiveChild() == this;
}
// Null text is stored as an empty string, so GetText always has a string to return.
void CGXChild::SetText(LPCTSTR pszText) { m_strText = pszText != nullptr ? pszText : ""; }
const CString& CGXChild::GetText() const { return m_strText; }

void CGXChild::Refresh()
{
    // Nothing is invalidated until the owner's grid has a window.
    CWnd* pWnd = m_pComposite != nullptr ? m_pComposite->Grid()->GetGridWnd() : nullptr;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->InvalidateRect(&m_rect, TRUE);
}

BOOL CGXChild::MouseMove(UINT, CPoint) { return FALSE; }
BOOL CGXChild::LButtonDown(UINT, CPoint) { return FALSE; }
BOOL CGXChild::LButtonUp(UINT, CPoint) { return FALSE; }
BOOL CGXChild::LButtonDblClk(UINT, CPoint) { return FALSE; }
BOOL CGXChild::MButtonDown(UINT, CPoint) { return FALSE; }
BOOL CGXChild::MButtonUp(UINT, CPoint) { return FALSE; }
BOOL CGXChild::MButtonDblClk(UINT, CPoint) { return FALSE; }
BOOL CGXChild::RButtonDown(UINT, CPoint) { return FALSE; }
BOOL CGXChild::RButtonUp(UINT, CPoint) { return FALSE; }
BOOL CGXChild::RButtonDblClk(UINT, CPoint) { return FALSE; }
BOOL CGXChild::MouseOverCell(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

// Each child keeps its own lead-byte state, so a pending lead byte on one target never joins a
// byte sent to another.
BOOL CGXChild::RouteKeyMessage(UINT nMessage, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    return GXRouteKeyToHandler(*this, m_bLeadByte, m_cLeadByte, nMessage, nChar, nRepCnt, nFlags);
}

BOOL CGXChild::KeyDown(UINT, UINT, UINT) { return FALSE; }
BOOL CGXChild::KeyUp(UINT, UINT, UINT) { return FALSE; }
BOOL CGXChild::Char(UINT, UINT, UINT) { return FALSE; }
BOOL CGXChild::InsertTypedText(LPCTSTR, UINT, UINT) { return FALSE; }
BOOL CGXChild::DeadChar(UINT, UINT, UINT) { return FALSE; }
BOOL CGXChild::SysKeyDown(UINT, UINT, UINT) { return FALSE; }
BOOL CGXChild::SysKeyUp(UINT, UINT, UINT) { return FALSE; }
BOOL CGXChild::SysChar(UINT, UINT, UINT) { return FALSE; }
BOOL CGXChild::SysDeadChar(UINT, UINT, UINT) { return FALSE; }
void CGXChild::OnSettingsChange(LPCTSTR) { }
void CGXChild::OnSystemColorsChange() { }
void CGXChild::OnCancelMode() { }

// --- CGXButton ---

CGXButton::CGXButton(CGXControl* pComposite)
    : CGXChild(pComposite), m_bPressed(FALSE), m_bTracking(FALSE), m_bRefreshOnChange(TRUE)
{ }

void CGXButton::SetPressed(BOOL bPressed)
{
    // An unchanged state returns early, so repeated mouse moves inside the button do not repaint
    // it.
    if (m_bPressed == bPressed)
        return;
    m_bPressed = bPressed;
    if (m_bRefreshOnChange)
        Refresh();
}

void CGXButton::DrawFace(CDC* pDC, const CRect& rect, BOOL bSunken)
{
    GXFillSolidRect(pDC, &rect, GXGetSysColorCache().GetSysColor(COLOR_BTNFACE));
    CRect rectEdge = rect;
    GXDrawEdge(pDC, &rectEdge, bSunken ? EDGE_SUNKEN : EDGE_RAISED, FALSE);
}

void CGXButton::Draw(CDC* pDC, BOOL bActive)
{
    // The button looks sunken only when it is pressed and is its active control's active child.
    const BOOL bFocus = bActive && IsActive();
    DrawFace(pDC, m_rect, bFocus && m_bPressed);
    // The caption in the DC's text colour (the owning cell's), wrapped at word breaks and
    // centred; with the focus the drawing frames it.
    CRect rectText(m_rect.left + 1, m_rect.top + 1, m_rect.right - 2, m_rect.bottom - 2);
    // The caption moves down and right by one pixel when pressed, following the sunken face.
    if (m_bPressed)
        rectText.OffsetRect(1, 1);
    GXGetDrawingAndFormatting()->DrawClippedText(pDC, rectText, m_strText, DT_WORDBREAK, bFocus);
}

BOOL CGXButton::LButtonDown(UINT, CPoint)
{
    m_bTracking = TRUE;
    SetPressed(TRUE);
    // For an active control, the grid window is repainted at once so the pressed look shows before
    // the button is released.
    if (m_pComposite->IsActive())
        if (CWnd* pWnd = m_pComposite->Grid()->GetGridWnd())
            pWnd->UpdateWindow();
    return TRUE;
}

BOOL CGXButton::MouseMove(UINT, CPoint point)
{
    // While tracking, moving the pointer out of the rectangle unpresses the button and moving back
    // in presses it again.
    if (m_bTracking)
        SetPressed(HitTest(point));
    return TRUE;
}

BOOL CGXButton::LButtonUp(UINT, CPoint point)
{
    // A click counts only if the button is still pressed and the release lands inside it. Dragging
    // out and releasing is not a click.
    const BOOL bClick = m_bPressed && HitTest(point);
    m_bTracking = FALSE;
    SetPressed(FALSE);
    if (bClick)
        m_pComposite->OnChildButtonClicked(this);
    return TRUE;
}

BOOL CGXButton::KeyDown(UINT nChar, UINT, UINT)
{
    // Only the space bar works the button. Any other key returns FALSE and goes elsewhere.
    if (nChar != VK_SPACE)
        return FALSE;
    SetPressed(TRUE);
    return TRUE;
}

BOOL CGXButton::KeyUp(UINT nChar, UINT, UINT)
{
    // A space release without a matching press is not a click.
    if (nChar != VK_SPACE || !m_bPressed)
        return FALSE;
    SetPressed(FALSE);
    m_pComposite->OnChildButtonClicked(this);
    return TRUE;
}

void CGXButton::OnCancelMode()
{
    // The tracking and the pressed look are both cleared, so the button does not stay down after
    // the mouse capture is taken away.
    if (m_bPressed || m_bTracking) {
        m_bTracking = FALSE;
        SetPressed(FALSE);
    }
}
