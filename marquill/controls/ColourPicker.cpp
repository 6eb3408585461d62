/*
 * Owner-drawn button that shows a colour in a sunken well beside a drop-down arrow. A click opens
 * a CColourPopup just below it. The popup reports back through CPN_SELCHANGE, CPN_SELENDOK and
 * CPN_SELENDCANCEL, and this control passes each one on to its parent with the colour in wParam
 * and its control ID in lParam. m_pPopup is set while a popup is open and cleared by either end
 * message.
 */
#include "ColourPicker.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CColourPicker, CButton)
    ON_WM_CREATE()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CColourPicker::OnClicked)
    ON_MESSAGE(CPN_SELENDOK, &CColourPicker::OnSelEndOK)
    ON_MESSAGE(CPN_SELENDCANCEL, &CColourPicker::OnSelEndCancel)
    ON_MESSAGE(CPN_SELCHANGE, &CColourPicker::OnSelChange)
END_MESSAGE_MAP()

CColourPicker::CColourPicker()
    : m_crColour(::GetSysColor(COLOR_BTNFACE)), m_bTrackSelection(false), m_ArrowRect(0, 0, 0, 0),
      m_pPopup(nullptr)
{ }

// The end handlers clear m_pPopup, so only a popup that is still open when the control dies is
// destroyed here.
CColourPicker::~CColourPicker()
{
    if (m_pPopup && m_pPopup->GetSafeHwnd())
        m_pPopup->DestroyWindow(); // it deletes itself
}

// Forces the owner-draw style so that DrawItem paints the control. This path handles controls
// subclassed from a dialog template; OnCreate sizes controls created at run time.
void CColourPicker::PreSubclassWindow()
{
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    SetWindowSize();
}

int CColourPicker::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetWindowSize();
    return 0;
}

// With edges of 2 and thumbs of 17, box is 17. The height becomes 17+4+1=22 and the width at least
// (17+1+2)*2=40, and a wider control keeps its width. The arrow then spans from right-20 to
// right-2, inset 2 pixels top and bottom.
void CColourPicker::SetWindowSize()
{
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
    const int box = std::max(
        {::GetSystemMetrics(SM_CXHTHUMB), 5 * edgeX, ::GetSystemMetrics(SM_CYVTHUMB), 5 * edgeY});
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rect);
    const int width = std::max((box + 1 + edgeX) * 2, rect.Width());
    const int height = box + 2 * edgeY + 1;
    MoveWindow(rect.left, rect.top, width, height, TRUE);

    GetClientRect(&rect);
    m_ArrowRect = CRect(rect.right - box - 1 - edgeX, rect.top + edgeY, rect.right - edgeX,
                        rect.bottom - edgeY);
}

// Redraws only when a window exists, so the colour can be set before the control is created.
void CColourPicker::SetColour(COLORREF crColour)
{
    m_crColour = crColour;
    if (GetSafeHwnd())
        RedrawWindow();
}

// Sent synchronously, so the parent has already handled it when Notify returns.
void CColourPicker::Notify(UINT nMessage, COLORREF crColour)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(nMessage, (WPARAM)crColour, (LPARAM)GetDlgCtrlID());
}

// The popup's corner is the button's bottom-left in screen coordinates. Returning TRUE from the
// reflected handler keeps BN_CLICKED from reaching the parent.
BOOL CColourPicker::OnClicked()
{
    CRect rect;
    GetWindowRect(&rect);
    m_pPopup = new CColourPopup(CPoint(rect.left, rect.bottom), m_crColour, this, "Custom...");
    Notify(CPN_DROPDOWN, m_crColour);
    return TRUE;
}

// Close-up and end-OK are always sent. Selection-change follows only when the colour differs, and
// only after SetColour, so the parent reads the new colour.
LRESULT CColourPicker::OnSelEndOK(WPARAM wParam, LPARAM)
{
    m_pPopup = nullptr;
    const COLORREF crNew = (COLORREF)wParam;
    Notify(CPN_CLOSEUP, crNew);
    Notify(CPN_SELENDOK, crNew);
    if (crNew != m_crColour) {
        SetColour(crNew);
        Notify(CPN_SELCHANGE, crNew);
    }
    return 1;
}

// Sets whatever colour wParam carries, even when tracking changed the shown colour meanwhile, and
// then notifies the parent.
LRESULT CColourPicker::OnSelEndCancel(WPARAM wParam, LPARAM)
{
    m_pPopup = nullptr;
    SetColour((COLORREF)wParam);
    Notify(CPN_CLOSEUP, (COLORREF)wParam);
    Notify(CPN_SELENDCANCEL, (COLORREF)wParam);
    return 1;
}

// Without tracking, moving through the popup leaves the shown colour unchanged until the selection
// ends.
LRESULT CColourPicker::OnSelChange(WPARAM wParam, LPARAM)
{
    if (m_bTrackSelection) {
        SetColour((COLORREF)wParam);
        Notify(CPN_SELCHANGE, (COLORREF)wParam);
    }
    return 1;
}

void CColourPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);

    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));

    // The arrow: a raised button with a black triangle pointing down.
    CRect arrow = m_ArrowRect;
    pDC->DrawEdge(&arrow, EDGE_RAISED, BF_RECT);
    // The triangle's top edge runs from cx-3 to cx+4 on row cy-1, and its point is at cx, cy+3.
    const int cx = arrow.left + arrow.Width() / 2, cy = arrow.top + arrow.Height() / 2;
    const POINT triangle[3] = {{cx - 3, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
    CBrush black(RGB(0, 0, 0));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* pOldBrush = pDC->SelectObject(&black);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(triangle, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);

    // The colour, in a sunken well beside it.
    CRect well(rect.left, rect.top, m_ArrowRect.left - 1, rect.bottom);
    pDC->DrawEdge(&well, EDGE_SUNKEN, BF_RECT);
    well.DeflateRect(edgeX, edgeY);
    pDC->FillSolidRect(&well, m_crColour);

    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        CRect focus(rect);
        focus.DeflateRect(1, 1);
        pDC->DrawFocusRect(&focus);
    }
}
