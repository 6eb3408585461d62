// CGXControl: binding to a cell, the cached style, rectangles, drawing of the background,
// frame and children, and the child list.
#include "controls/GXControl.h"
#include "controls/GXChild.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXLibraryState.h"
#include "core/GXProperties.h"
#include "res/GXResource.h"
#include "core/GXSysColorCache.h"
#include "fw/dc.h"
#include "fw/edit.h"
#include "fw/gdi.h"

// The root record has no base, so IsKindOf's walk up the chain stops here.
const CGXControlClassRecord CGXControl::classCGXControl = {"CGXControl", nullptr};
// Stays null until the cell-tip code installs a factory; ImplementCellTips then does nothing.
CGXCellTipBase* (*GXCreateCellTipOf)(CGXControl* pControl) = nullptr;

// Row and column stay GX_INVALID until Init, so FreeStyle(TRUE) does not touch the grid's cache
// before the first binding.
CGXControl::CGXControl(CGXGridCore* pGrid)
    : m_dwFlags(0), m_pGrid(pGrid), m_nRow(GX_INVALID), m_nCol(GX_INVALID), m_pStyle(nullptr),
      m_bInit(FALSE), m_pChildList(nullptr), m_pActiveChild(nullptr), m_bLeadByte(FALSE),
      m_cLeadByte(0), m_bKeyDownToGrid(FALSE), m_pCellTip(nullptr)
{ }

CGXControl::~CGXControl()
{
    // The control owns its cached style, each child and the tip object.
    delete m_pStyle;
    if (m_pChildList != nullptr) {
        while (!m_pChildList->IsEmpty())
            delete static_cast<CGXChild*>(m_pChildList->RemoveHead());
        delete m_pChildList;
    }
    delete m_pCellTip;
}

const CGXControlClassRecord* CGXControl::GetControlClass() const { return &classCGXControl; }

BOOL CGXControl::IsKindOf(const CGXControlClassRecord* pClass) const
{
    if (pClass == nullptr)
        return FALSE;
    // Walks from this control's record up its base chain; a record with an equal class name counts
    // as a match too.
    for (const CGXControlClassRecord* p = GetControlClass(); p != nullptr; p = p->m_pBaseClass)
        if (p == pClass || strcmp(p->m_lpszClassName, pClass->m_lpszClassName) == 0)
            return TRUE;
    return FALSE;
}

BOOL CGXControl::IsWindowKindOf(CRuntimeClass* pClass)
{
    CWnd* pWnd = GetWnd();
    // FALSE when the control has no window or the class is null.
    return pWnd != nullptr && pClass != nullptr && pWnd->IsKindOf(pClass);
}

// The base has no window and no editing state; windowed controls override these defaults.
CRuntimeClass* CGXControl::GetWndRuntimeClass() { return nullptr; }
CWnd* CGXControl::GetWnd() { return nullptr; }
void CGXControl::SetActive(BOOL) { }
BOOL CGXControl::IsActive() { return FALSE; }
void CGXControl::SetModify(BOOL) { }
BOOL CGXControl::GetModify() { return FALSE; }
BOOL CGXControl::Store() { return FALSE; }
void CGXControl::Hide() { }

// The binding is set before SetActive and SetModify run. FreeStyle(FALSE) drops the previous
// cell's cached style without touching the grid's cache. The children are placed in the new cell's
// inner rectangle.
void CGXControl::Init(ROWCOL nRow, ROWCOL nCol)
{
    m_nRow = nRow;
    m_nCol = nCol;
    m_bInit = TRUE;
    SetActive(FALSE);
    SetModify(FALSE);
    FreeStyle(FALSE);
    m_pActiveChild = nullptr;
    PlaceChildren(nRow, nCol, GetCellRect(nRow, nCol));
    m_pGrid->OnInitCurrentCell(nRow, nCol);
    CGXGridParam* pParam = m_pGrid->GetParam();
    // When bit 4 of m_wActivateCell is set, the cell becomes active at once if OnStartEditing
    // agrees.
    if (pParam != nullptr && (pParam->m_wActivateCell & 4) && OnStartEditing())
        SetActive(TRUE);
}

void CGXControl::Reset()
{
    // The cell is repainted only when the control may show something other than the stored value.
    if (m_bInit && (GetModify() || IsActive()))
        InvalidateCell(m_nRow, m_nCol);
    Hide();
    SetModify(FALSE);
    SetActive(FALSE);
    // Releases the grid's composed style for the old cell too. m_bInit is cleared last.
    FreeStyle(TRUE);
    m_bInit = FALSE;
}

BOOL CGXControl::Refresh()
{
    if (!m_bInit)
        return FALSE;
    // Read before Hide.
    const BOOL bActive = IsActive();
    if (GetModify() || bActive)
        InvalidateCell(m_nRow, m_nCol);
    Hide();
    CWnd* pWnd = m_pGrid->GetGridWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // An active cell is repainted over its whole spanned rectangle; an inactive one only over its
    // cell window rectangle.
    CRect rect = bActive ? m_pGrid->GetSpannedCellRect(m_nRow, m_nCol)
                         : m_pGrid->GetCellWindowRect(m_nRow, m_nCol);
    m_pGrid->InvalidateGridRect(rect);
    return TRUE;
}

void CGXControl::InvalidateCell(ROWCOL nRow, ROWCOL nCol, BOOL bCovered)
{
    CWnd* pWnd = m_pGrid->GetGridWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    CRect rect =
        bCovered ? m_pGrid->GetSpannedCellRect(nRow, nCol) : m_pGrid->GetCellWindowRect(nRow, nCol);
    m_pGrid->InvalidateGridRect(rect);
}

CGXStyle* CGXControl::LoadStyle()
{
    // A style is composed only while the control is bound; an unbound control without a cached
    // style gets null.
    if (m_pStyle == nullptr && m_bInit) {
        m_pStyle = m_pGrid->TakeStyleObject();
        m_pGrid->ComposeCellStyle(m_nRow, m_nCol, m_pStyle);
    }
    return m_pStyle;
}

void CGXControl::FreeStyle(BOOL bNotify)
{
    if (m_pStyle != nullptr) {
        // The style object goes back to the grid, which handed it out through TakeStyleObject.
        m_pGrid->ReturnStyleObject(m_pStyle);
        m_pStyle = nullptr;
    }
    if (bNotify && m_nRow != GX_INVALID && m_nCol != GX_INVALID)
        m_pGrid->ReleaseCachedCellStyle(m_nRow, m_nCol);
}

CFont* CGXControl::LoadFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pStandardStyle)
{
    // Counts each font load on the current paint pass.
    if (GXPaintPass* pPass = m_pGrid->GetPaintPass())
        ++pPass->nFontLoads;
    return m_pGrid->SelectStyleFont(pDC, style, pStandardStyle);
}

CRect CGXControl::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPCRECT pRectItem, const CGXStyle* pStyle)
{
    // The caller's style if given, else the grid's cached composed style.
    const CGXStyle& style = pStyle != nullptr ? *pStyle : m_pGrid->GetCachedCellStyle(nRow, nCol);
    CRect rect = pRectItem != nullptr ? CRect(pRectItem) : m_pGrid->GetSpannedCellRect(nRow, nCol);
    rect = m_pGrid->SubtractBorders(rect, style, TRUE, nRow, nCol);
    CGXGridParam* pParam = m_pGrid->GetParam();
    CGXProperties* pProp = m_pGrid->GetProperties();
    // Without parameters or properties, or with m_bLineFlag set, only the borders are taken off.
    if (pParam == nullptr || pProp == nullptr || pParam->m_bLineFlag)
        return rect;
    const BOOL bPrinting = m_pGrid->IsPrinting();
    // When printing, the print settings m_abPrint[0] and m_abPrint[1] decide the lines instead of
    // the display settings.
    const BOOL bVert = bPrinting ? pProp->m_abPrint[0] : pProp->GetDisplayVertLines();
    const BOOL bHorz = bPrinting ? pProp->m_abPrint[1] : pProp->GetDisplayHorzLines();
    const ROWCOL nFrozenCols = m_pGrid->GetFrozenColCount();
    const ROWCOL nFrozenRows = m_pGrid->GetFrozenRowCount();
    // A cell on the frozen-count index, beyond the header cells, loses one pixel where a grid line
    // shows and no border of its own is set. For example, with 0 header columns and 2 frozen
    // columns, column 2's right edge moves in by 1.
    if (bVert && nCol > m_pGrid->GetHeaderColCount() && nCol == nFrozenCols &&
        !style.GetBorders(gxBorderRight).IsSet())
        rect.right -= 1;
    if (bHorz && nRow > m_pGrid->GetHeaderRowCount() && nRow == nFrozenRows &&
        !style.GetBorders(gxBorderBottom).IsSet())
        rect.bottom -= 1;
    return rect;
}

CSize CGXControl::AddBorders(CSize size, const CGXStyle& style)
{
    return m_pGrid->AddBorderSize(size, style);
}

CSize CGXControl::MeasureCellSize(CDC*, ROWCOL, ROWCOL, const CGXStyle&, const CGXStyle*, BOOL)
{
    // The base measures nothing.
    return CSize(0, 0);
}

BOOL CGXControl::AllowsTextFloat(ROWCOL, ROWCOL, const CGXStyle&, BOOL) { return FALSE; }

BOOL CGXControl::CanFloatCell(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, BOOL bFloatOrFlood)
{
    CGXAbstractGridFloatCellsImp* pImp = m_pGrid->FloatCellsImp();
    // FALSE when the grid has no float-cells implementation.
    return pImp != nullptr && pImp->CanFloatDefault(m_pGrid, nRow, nCol, style, bFloatOrFlood);
}

BOOL CGXControl::CanMergeCell(ROWCOL, ROWCOL, const CGXStyle&, int) { return TRUE; }

BOOL CGXControl::HasValue(ROWCOL, ROWCOL, const CGXStyle& style)
{
    // A cell has a value when its style's value is non-empty.
    return !style.GetValue().IsEmpty();
}

BOOL CGXControl::DrawsActiveChildren(ROWCOL nRow, ROWCOL nCol)
{
    // Never while printing; only for the current cell, and only while focus is in the grid window
    // or one of its children.
    if (m_pGrid->IsPrinting() || !m_pGrid->IsCurrentCell(nRow, nCol))
        return FALSE;
    CWnd* pWnd = m_pGrid->GetGridWnd();
    HWND hFocus = ::GetFocus();
    return pWnd != nullptr && hFocus != nullptr &&
        (hFocus == pWnd->GetSafeHwnd() || ::IsChild(pWnd->GetSafeHwnd(), hFocus));
}

void CGXControl::HideWindowOfInactiveCell(ROWCOL nRow, ROWCOL nCol)
{
    CWnd* pWnd = GetWnd();
    // Hides only the window of the bound cell, only when it is visible and inactive.
    if (IsInitRowCol(nRow, nCol) && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
        pWnd->IsWindowVisible() && !IsActive() && !m_pGrid->IsPrinting())
        Hide();
}

BOOL CGXControl::CharAsTypedText(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Characters below 32 and DEL (127) take the base Char.
    if (nChar < 32 || nChar == 127)
        return CGXControl::Char(nChar, nRepCnt, nFlags);
    // The character goes on as a one-byte string.
    const char sz[2] = {(char)(BYTE)nChar, '\0'};
    return InsertTypedText(sz, nRepCnt, nFlags);
}

void CGXControl::DrawCurrentCellFrame(CDC* pDC, const CRect& rect)
{
    CGXGridParam* pParam = m_pGrid->GetParam();
    CGXProperties* pProp = m_pGrid->GetProperties();
    // No frame when the parameters switch it off.
    if (pParam == nullptr || pProp == nullptr || pParam->m_bNoCurrentCellFrame)
        return;
    // When m_wActivateCell is exactly 4 and the control has a window, no frame is drawn.
    if (pParam->m_wActivateCell == 4 && GetWnd() != nullptr)
        return;
    // Any nonzero m_nHideCurrentCell hides the frame, except 2 while focus is in the grid.
    if (pParam->m_nHideCurrentCell != 0) {
        CWnd* pWnd = m_pGrid->GetGridWnd();
        HWND hFocus = ::GetFocus();
        const BOOL bFocus = pWnd != nullptr && hFocus != nullptr &&
            (hFocus == pWnd->GetSafeHwnd() || ::IsChild(pWnd->GetSafeHwnd(), hFocus));
        if (pParam->m_nHideCurrentCell != 2 || !bFocus)
            return;
    }
    CString strKind;
    const auto& props = pProp->UserProperties();
    // The frame kind comes from the user property GX_IDS_UP_CURRENTCELLFRAME; it stays empty when
    // the property has no style.
    auto it = props.find(GX_IDS_UP_CURRENTCELLFRAME);
    if (it != props.end() && it->second.pStyle != nullptr)
        strKind = it->second.pStyle->GetValue();
    // Choices 2 and 3 draw a solid black border, 1 and 2 pixels wide.
    if (strKind == pProp->m_astrChoices[2] || strKind == pProp->m_astrChoices[3]) {
        const int nWidth = strKind == pProp->m_astrChoices[2] ? 1 : 2;
        const CGXPen pen(PS_SOLID, nWidth, RGB(0, 0, 0));
        m_pGrid->DrawBorder(pDC, rect, gxBorderTop, pen);
        m_pGrid->DrawBorder(pDC, rect, gxBorderBottom, pen);
        m_pGrid->DrawBorder(pDC, rect, gxBorderLeft, pen);
        m_pGrid->DrawBorder(pDC, rect, gxBorderRight, pen);
        return;
    }
    // Choice 4 draws nothing. An empty choice 4 is not matched, so an empty kind never lands here.
    if (!pProp->m_astrChoices[4].IsEmpty() && strKind == pProp->m_astrChoices[4])
        return;
    // Otherwise the frame is inverted, 2 pixels for choice 1 and 1 otherwise. With rect
    // (0,0,10,10) and t=1, the side strips span the full height and the top and bottom strips run
    // from 1 to 9. Each corner is inverted once, so no corner inverts back.
    const int t = strKind == pProp->m_astrChoices[1] && !strKind.IsEmpty() ? 2 : 1;
    const CRect strips[4] = {
        CRect(rect.left, rect.top, rect.left + t, rect.bottom),
        CRect(rect.right - t, rect.top, rect.right, rect.bottom),
        CRect(rect.left + t, rect.top, rect.right - t, rect.top + t),
        CRect(rect.left + t, rect.bottom - t, rect.right - t, rect.bottom),
    };
    // Strips left empty by a very small cell are skipped.
    for (const CRect& strip : strips)
        if (!strip.IsRectEmpty())
            pDC->InvertRect(&strip);
}

void CGXControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                      const CGXStyle*)
{
    // A control without children draws nothing here.
    if (GetCount() == 0)
        return;
    // The children are placed in the inner rectangle computed from the given rectangle and style.
    PlaceChildren(nRow, nCol, GetCellRect(nRow, nCol, &rect, &style));
    const BOOL bActive = DrawsActiveChildren(nRow, nCol);
    for (int i = 0; i < GetCount(); ++i)
        GetChild(i)->Draw(pDC, bActive);
}

BOOL CGXControl::DrawsInsideCell() { return FALSE; }

BOOL CGXControl::KeepsDCObjects() { return FALSE; }

// TRUE only for CGXControl itself; derived classes get FALSE until they answer themselves.
BOOL CGXControl::StyleTextIsValue() { return IsOfClass<CGXControl>(); }

BOOL CGXControl::ShowsPoolPictures() { return !IsWindowKindOf(RUNTIME_CLASS(CEdit)); }

void CGXControl::DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style, BOOL bErase)
{
    if (bErase) {
        const GXPaintPass* pPass = m_pGrid->GetPaintPass();
        // A black-and-white pass fills the cell white instead of using its interior brush.
        const BOOL bBlackWhite = pPass != nullptr && pPass->bBlackWhite;
        CGXBrush brush = style.GetInterior();
        if (bBlackWhite)
            GXFillSolidRect(pDC, &rect, RGB(255, 255, 255));
        else if (!m_pGrid->IsCellInteriorInPlace(pDC, rect, brush)) // filled with its row
            m_pGrid->DrawBrushRect(pDC, rect, brush);
    }
    // The 3D frame is drawn even when nothing is erased.
    Draw3dFrame(pDC, rect, style);
}

void CGXControl::Draw3dFrame(CDC* pDC, const CRect& rect, const CGXStyle& style)
{
    const GXPaintPass* pPass = m_pGrid->GetPaintPass();
    // No 3D frame in black-and-white; only kinds 1 and 2 draw one.
    if (pPass != nullptr && pPass->bBlackWhite)
        return;
    if (!style.GetInclude(gxDraw3dFrame))
        return;
    const int nKind = style.GetDraw3dFrame();
    if (nKind != 1 && nKind != 2)
        return;
    const COLORREF crLight = GXGetSysColorCache().GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF crDark = RGB(0, 0, 0);
    // The rectangle grows by one pixel to the left and top. Kind 1 passes the highlight colour
    // first and black second; kind 2 swaps them.
    GXGetDrawingAndFormatting()->Draw3dFrame(pDC, rect.left - 1, rect.top - 1, rect.right,
                                             rect.bottom, 1, nKind == 1 ? crLight : crDark,
                                             nKind == 1 ? crDark : crLight);
}

// --- Children ---

void CGXControl::AddChild(CGXChild* pChild)
{
    // The list is created on the first child.
    if (m_pChildList == nullptr)
        m_pChildList = new CPtrList(10);
    m_pChildList->AddTail(pChild);
}

CGXChild* CGXControl::GetChild(int nIndex)
{
    // An index out of range, or no list, gives null.
    if (m_pChildList == nullptr || nIndex < 0 || nIndex >= (int)m_pChildList->GetCount())
        return nullptr;
    // FindIndex walks the list from its head.
    return static_cast<CGXChild*>(m_pChildList->GetAt(m_pChildList->FindIndex(nIndex)));
}

int CGXControl::GetCount() { return m_pChildList != nullptr ? (int)m_pChildList->GetCount() : 0; }
CGXChild* CGXControl::GetActiveChild() { return m_pActiveChild; }
void CGXControl::SetActiveChild(CGXChild* pChild) { m_pActiveChild = pChild; }
// The base places no children; controls that have children override this.
void CGXControl::PlaceChildren(ROWCOL, ROWCOL, const CRect&) { }

void CGXControl::PlaceChildrenForBoundCell()
{
    // Only for a bound control that has children.
    if (m_bInit && GetCount() > 0)
        PlaceChildren(m_nRow, m_nCol, GetCellRect(m_nRow, m_nCol));
}

// --- Cell tips ---

void CGXControl::ImplementCellTips()
{
    // Made once, and only if the cell-tip code installed a factory.
    if (m_pCellTip == nullptr && GXCreateCellTipOf != nullptr)
        m_pCellTip = GXCreateCellTipOf(this);
}

DWORD CGXControl::NeedsCellTip(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    return m_pCellTip != nullptr ? m_pCellTip->NeedsCellTip(nRow, nCol, style) : 0;
}

int CGXControl::GetCellTipKind(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style)
{
    // Without a tip object the kind is 0x7FFFFFFF.
    return m_pCellTip != nullptr ? m_pCellTip->GetTipKind(nRow, nCol, style) : 0x7FFFFFFF;
}

void CGXControl::InitCellTipWnd(ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, CWnd* pTipWnd)
{
    if (m_pCellTip != nullptr)
        m_pCellTip->InitTipWnd(nRow, nCol, style, pTipWnd);
}

void CGXControl::AddExcludedRect(const CRect& rect) { m_pGrid->AddExcludedRect(rect); }

void CGXControl::ForwardKillFocus(CWnd* pNewWnd)
{
    CWnd* pGridWnd = m_pGrid->GetGridWnd();
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return;
    // Focus moving to the grid window itself is not a loss for the grid.
    if (pNewWnd != nullptr && pNewWnd->GetSafeHwnd() == pGridWnd->GetSafeHwnd())
        return;
    // While m_bLockFocusChange is set, the loss is not forwarded; this is checked only when the
    // grid has parameters.
    if (m_pGrid->GetParam() != nullptr && m_pGrid->m_pLibState->m_bLockFocusChange)
        return;
    // The grid gets WM_KILLFOCUS with the new focus window, or null, as wParam.
    pGridWnd->SendMessage(WM_KILLFOCUS,
                          (WPARAM)(pNewWnd != nullptr ? pNewWnd->GetSafeHwnd() : nullptr));
}
