// Push buttons and radio-button groups.
#include "controls/GXButtonControls.h"
#include "controls/GXChild.h"
#include "controls/GXStatic.h"
#include "core/GXChoiceList.h"
#include "core/GXDIB.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXStylesMap.h"
#include "fw/dc.h"
#include "fw/gdi.h"
#include "fw/resource_chain.h"
#include <algorithm>

GX_IMPLEMENT_CONTROL(CGXPushbutton, CGXControl)
GX_IMPLEMENT_CONTROL(CGXRadioButton, CGXControl)
GX_IMPLEMENT_CONTROL(CGXRadioButtonEx, CGXRadioButton)

namespace {
// The user-attribute ID under which a CGXRadioButtonEx cell stores its orientation. The value "1"
// means horizontal.
const WORD kOrientation = 51057;

} // namespace

// --- Push button ---

CGXPushbutton::CGXPushbutton(CGXGridCore* pGrid) : CGXControl(pGrid), m_pButton(new CGXButton(this))
{
    // The button goes into the control's child list, which owns it according to the header.
    AddChild(m_pButton);
}

void CGXPushbutton::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXControl::Init(nRow, nCol);
    m_pButton->Refresh();
}

void CGXPushbutton::PlaceChildren(ROWCOL nRow, ROWCOL nCol, const CRect& rect)
{
    SetActiveChild(m_pButton);
    // The button fills the whole inner rectangle. Its caption is the cell's choice-list text, not
    // its value.
    m_pButton->SetRect(rect);
    m_pButton->SetText(m_pGrid->GetCachedCellStyle(nRow, nCol).GetChoiceList());
}

void CGXPushbutton::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                         const CGXStyle* pStandardStyle)
{
    // Cells one pixel wide or high, or smaller, draw nothing at all.
    if (rect.Width() <= 1 || rect.Height() <= 1)
        return;
    // The saved state is restored on scope exit, so the font and text color do not carry over to
    // the next cell.
    CGXSavedDCState state(pDC);
    LoadFont(pDC, style, pStandardStyle);
    pDC->SetTextColor(m_pGrid->ResolveTextColor(style));
    Draw3dFrame(pDC, rect, style);
    PlaceChildren(nRow, nCol, GetCellRect(nRow, nCol, &rect, &style));
    // PlaceChildren took the caption from the cached style of nRow, nCol. This resets it from the
    // style being drawn, which is the one that counts when that style differs.
    m_pButton->SetText(style.GetChoiceList());
    m_pButton->Draw(pDC, DrawsActiveChildren(nRow, nCol));
}

CSize CGXPushbutton::MeasureCellSize(CDC* pDC, ROWCOL, ROWCOL, const CGXStyle& style,
                                     const CGXStyle* pStandardStyle, BOOL)
{
    CGXSavedDCState state(pDC);
    LoadFont(pDC, style, pStandardStyle);
    CSize size = pDC->GetTextExtent(style.GetChoiceList());
    // The caption extent gets 8 pixels of width and 4 of height before the style's borders. A
    // 40x16 caption gives 48x20.
    return AddBorders(CSize(size.cx + 8, size.cy + 4), style);
}

// Empty, so push-button cells never get a current-cell frame.
void CGXPushbutton::DrawCurrentCellFrame(CDC*, const CRect&) { }

// --- Radio buttons ---

CGXRadioButton::CGXRadioButton(CGXGridCore* pGrid, BOOL bDraw3dFrame)
    : CGXControl(pGrid), m_bDraw3dFrame(bDraw3dFrame), m_nChoices(0)
{ }

void CGXRadioButton::GetChoices(const CGXStyle& style, CStringArray& choices)
{
    choices.RemoveAll();
    CString strRest = style.GetChoiceList();
    CString strLine;
    // GXExtractLine takes the next line off strRest until it is used up. Blank lines are dropped,
    // so "A\n\nB" gives {A, B}, and cell values index only the non-empty lines.
    while (!strRest.IsEmpty()) {
        GXExtractLine(strRest, strLine);
        if (!strLine.IsEmpty())
            choices.Add(strLine);
    }
}

int CGXRadioButton::RowHeight(CDC* pDC)
{
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    // Never below 12, the height of a button.
    return std::max(12, (int)(tm.tmHeight + tm.tmExternalLeading));
}

CRect CGXRadioButton::GetButtonRect(CDC* pDC, const CRect& rectInner, const CGXStyle&, int n)
{
    const int h = RowHeight(pDC);
    // Each choice has a row of height h, and its 12x12 button is centered in that row. With h = 16
    // and n = 2, top = inner.top + 32 + 2.
    const int top = rectInner.top + n * h + (h - 12) / 2;
    return CRect(rectInner.left + 3, top, rectInner.left + 15, top + 12);
}

int CGXRadioButton::GetTextLeft(const CRect& rectButton, const CGXStyle&)
{
    // Since a vertical button stands 3 pixels in, its text starts 18 pixels right of the inner
    // rectangle's left edge.
    return rectButton.left + 15;
}

int CGXRadioButton::HitChoice(CDC* pDC, const CRect& rectInner, const CGXStyle& style, CPoint point)
{
    CStringArray choices;
    GetChoices(style, choices);
    for (int i = 0; i < (int)choices.GetSize(); ++i) {
        CRect rectButton = GetButtonRect(pDC, rectInner, style, i);
        const CSize text = pDC->GetTextExtent(choices[i]);
        // The hit area runs from the button's left edge to the end of its text, and only over the
        // button's 12-pixel height rather than the whole row. The first match wins.
        CRect rectRow(rectButton.left, rectButton.top, GetTextLeft(rectButton, style) + text.cx,
                      rectButton.bottom);
        if (rectRow.PtInRect(point))
            return i;
    }
    return -1;
}

void CGXRadioButton::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                          const CGXStyle* pStandardStyle)
{
    CGXSavedDCState state(pDC);
    DrawBackground(pDC, rect, style, FALSE);
    const CRect inner = CGXControl::GetCellRect(nRow, nCol, &rect, &style);
    // The background covers the whole rectangle. Buttons and texts are then clipped to the inner
    // rectangle so they cannot run over the borders.
    pDC->IntersectClipRect(&inner);
    LoadFont(pDC, style, pStandardStyle);
    pDC->SetTextColor(m_pGrid->ResolveTextColor(style));
    pDC->SetBkMode(TRANSPARENT);
    CStringArray choices;
    GetChoices(style, choices);
    m_nChoices = (int)choices.GetSize();
    CString strValue;
    // The active current cell shows the value being edited, and every other cell shows its style's
    // value.
    if (IsInitRowCol(nRow, nCol) && IsActive())
        GetValue(strValue);
    else
        strValue = style.GetValue();
    // The value is the index of the selected choice, and an empty value selects none. A
    // non-numeric value gives atoi's 0, which selects the first choice.
    const int nSelected = strValue.IsEmpty() ? -1 : atoi(strValue);
    for (int i = 0; i < m_nChoices; ++i) {
        const CRect b = GetButtonRect(pDC, inner, style, i);
        if (m_bDraw3dFrame) {
            HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(20019), RT_BITMAP);
            if (HGLOBAL hDIB = GXLoadDIBResource(hInst, MAKEINTRESOURCE(20019))) {
                const BITMAPINFO* pInfo = static_cast<const BITMAPINFO*>(::GlobalLock(hDIB));
                const BITMAPINFOHEADER& bih = pInfo->bmiHeader;
                // The color table has biClrUsed entries, or 2^bitcount when that is 0 and there
                // are 8 bits or fewer per pixel, and none above that. A 4-bit DIB has 16 entries,
                // 64 bytes, and its pixel bits start right after them.
                const int nColors = bih.biClrUsed != 0
                    ? (int)bih.biClrUsed
                    : (bih.biBitCount <= 8 ? 1 << bih.biBitCount : 0);
                const BYTE* pBits =
                    reinterpret_cast<const BYTE*>(pInfo) + bih.biSize + nColors * sizeof(RGBQUAD);
                // The strip's two cells (unselected, selected) stand on source row 13.
                ::StretchDIBits(pDC->GetSafeHdc(), b.left, b.top, 14, 13, i == nSelected ? 14 : 0,
                                13, 14, 13, pBits, pInfo, DIB_RGB_COLORS, SRCCOPY);
                ::GlobalUnlock(hDIB);
                ::GlobalFree(hDIB);
            }
        } else {
            // The flat look is a 12-pixel black-outlined white circle, with an 8-pixel black dot
            // inset 2 pixels when the choice is selected.
            CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
            CBrush brWhite(RGB(255, 255, 255)), brBlack(RGB(0, 0, 0));
            CPen* pOldPen = pDC->SelectObject(&penBlack);
            CBrush* pOldBrush = pDC->SelectObject(&brWhite);
            pDC->Ellipse(b.left, b.top, b.left + 12, b.top + 12);
            if (i == nSelected) {
                pDC->SelectObject(&brBlack);
                pDC->Ellipse(b.left + 2, b.top + 2, b.left + 10, b.top + 10);
            }
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
        }
        const int h = RowHeight(pDC);
        // The text box is the button's whole row, from the text start to the inner right edge,
        // with the text vertically centered in it.
        const int rowTop = b.top - (h - 12) / 2;
        GXGetDrawingAndFormatting()->DrawText(
            pDC, choices[i], choices[i].GetLength(), GetTextLeft(b, style), rowTop, inner.right,
            rowTop + h, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER, &inner);
    }
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

CSize CGXRadioButton::MeasureCellSize(CDC* pDC, ROWCOL, ROWCOL, const CGXStyle& style,
                                      const CGXStyle* pStandardStyle, BOOL)
{
    CGXSavedDCState state(pDC);
    LoadFont(pDC, style, pStandardStyle);
    CStringArray choices;
    GetChoices(style, choices);
    const int nChoices = (int)choices.GetSize();
    int cx = 0;
    // Choices "A" (8 pixels) and "BB" (16) give 26 + 36 = 62, and 66 with the margin.
    if (IsHorizontal(style)) {
        // One row: each button and its text, 2 pixels between a text and the next button.
        for (int i = 0; i < nChoices; ++i)
            cx += 18 + (int)pDC->GetTextExtent(choices[i]).cx + (i > 0 ? 2 : 0);
        return AddBorders(CSize(cx + 4, RowHeight(pDC) + 4), style);
    }
    for (int i = 0; i < nChoices; ++i)
        cx = std::max(cx, (int)pDC->GetTextExtent(choices[i]).cx);
    // Vertical cells are the widest text plus 22 wide, and one row per choice plus 4 high.
    return AddBorders(CSize(cx + 22, RowHeight(pDC) * nChoices + 4), style);
}

int CGXRadioButton::CurrentIndex()
{
    if (!IsActive())
        FreeStyle(FALSE);
    CString strValue;
    // Returns -1 when there is no value or it is empty, otherwise atoi of the value.
    if (!GetValue(strValue) || strValue.IsEmpty())
        return -1;
    return atoi(strValue);
}

void CGXRadioButton::SelectChoice(int nChoice)
{
    CString strValue;
    strValue.Format("%d", nChoice);
    // The plain control writes the index straight into the cell and updates the display at once.
    m_pGrid->SetCellValue(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), strValue, GX_UPDATENOW);
}

BOOL CGXRadioButton::LButtonDown(UINT nFlags, CPoint point, UINT nHitState)
{
    // Always reports the click as handled. The choice is picked on button-up.
    CGXControl::LButtonDown(nFlags, point, nHitState);
    return TRUE;
}

BOOL CGXRadioButton::LButtonUp(UINT nFlags, CPoint point, UINT nHitState)
{
    // Acts only on an initialized cell, for a release inside the cell, when it is not read-only.
    if (m_bInit && (nHitState & GX_HITSTATE_INCELL) && !IsReadOnly()) {
        const CGXStyle& style = *LoadStyle();
        CClientDC dc(m_pGrid->GetGridWnd());
        // The style's font must be selected, because HitChoice measures the choice texts.
        CFont* pOld = LoadFont(&dc, style, nullptr);
        const int nHit = HitChoice(&dc, CGXControl::GetCellRect(m_nRow, m_nCol), style, point);
        if (pOld != nullptr)
            dc.SelectObject(pOld);
        if (nHit >= 0) {
            // The value is written only for a different choice and only when editing may start.
            // OnChildButtonClicked runs even when the current choice is clicked again.
            if (nHit != CurrentIndex() && OnStartEditing())
                SelectChoice(nHit);
            OnChildButtonClicked(nullptr);
        }
    }
    // Always returns TRUE once the base handler has run.
    return CGXControl::LButtonUp(nFlags, point, nHitState) || TRUE;
}

BOOL CGXRadioButton::RouteKeyMessage(UINT nMessage, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CGXControl::RouteKeyMessage(nMessage, nChar, nRepCnt, nFlags))
        return TRUE;
    if (nMessage != WM_CHAR || nChar != VK_SPACE || !m_bInit || IsReadOnly())
        return FALSE;
    CStringArray choices;
    GetChoices(*LoadStyle(), choices);
    const int nNext = CurrentIndex() + 1;
    if (!OnStartEditing())
        return TRUE;
    // Space steps to the next choice and wraps to the first. No selection (-1) goes to 0, and with
    // 3 choices index 2 goes back to 0. When editing may not start, the key is still consumed.
    SelectChoice(nNext < (int)choices.GetSize() ? nNext : 0);
    return TRUE;
}

// --- Editing a cached value (the "Ex" cells) ---

template<class TBase>
void CGXCachedValueEditing<TBase>::WriteCachedValue(LPCTSTR pszValue)
{
    // The first write starts editing. If OnStartEditing refuses, nothing changes.
    if (!m_bActive) {
        if (!this->OnStartEditing())
            return;
        m_bActive = TRUE;
    }
    // Writing into the loaded style makes the redrawn cell show the cached value before it is
    // stored.
    if (CGXStyle* pStyle = this->LoadStyle())
        pStyle->SetValue(pszValue);
    this->InvalidateCell(this->m_nRow, this->m_nCol);
    SetModify(TRUE);
    this->NotifyModified();
}

template<class TBase>
BOOL CGXCachedValueEditing<TBase>::KeyDown(UINT nChar, UINT, UINT)
{
    // Delete empties the value only while editing is active and the cell is not read-only. Other
    // keys return FALSE.
    if (nChar != VK_DELETE || !m_bActive || this->IsReadOnly())
        return FALSE;
    WriteCachedValue("");
    return TRUE;
}

template<class TBase>
BOOL CGXCachedValueEditing<TBase>::Store()
{
    CString strValue;
    // The cell is written only when it is initialized, modified and has a value. Both flags are
    // cleared either way and TRUE is returned, so an unmodified cell just ends its editing.
    if (this->m_bInit && m_bModified && this->GetValue(strValue))
        this->m_pGrid->SetCellValue(
            CGXRange(this->m_nRow, this->m_nCol, this->m_nRow, this->m_nCol), strValue,
            GX_INVALIDATE);
    m_bModified = FALSE;
    m_bActive = FALSE;
    return TRUE;
}

// The template's members are defined in this file, so both uses are instantiated here.
template class CGXCachedValueEditing<CGXRadioButton>;
template class CGXCachedValueEditing<CGXCheckBox>;

// --- Radio buttons, editing a cached value ---

CGXRadioButtonEx::CGXRadioButtonEx(CGXGridCore* pGrid, BOOL bDraw3dFrame)
    : CGXCachedValueEditing<CGXRadioButton>(pGrid, bDraw3dFrame)
{ }

void CGXRadioButtonEx::AddUserAttributes(CGXStylesMap* pStylesMap)
{
    CGXStyle style;
    // Declares the orientation attribute as a cell with a two-line choice list. IsHorizontal
    // treats the value "1", the second line, as horizontal.
    style.SetControl(52532).SetChoiceList("Vertical\nHorizontal");
    pStylesMap->DeclareUserAttribute(kOrientation, &style);
}

BOOL CGXRadioButtonEx::IsHorizontal(const CGXStyle& style)
{
    // A style without the attribute is vertical.
    return style.HasUserAttribute(kOrientation) &&
        style.GetUserAttribute(kOrientation).GetValue() == "1";
}

CRect CGXRadioButtonEx::GetButtonRect(CDC* pDC, const CRect& rectInner, const CGXStyle& style,
                                      int n)
{
    if (!IsHorizontal(style))
        return CGXRadioButton::GetButtonRect(pDC, rectInner, style, n);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int w = std::max(12, (int)tm.tmMaxCharWidth);
    CStringArray choices;
    GetChoices(style, choices);
    int x = rectInner.left;
    // Each earlier choice moves x on by 18 + its text + 2, the same step MeasureCellSize uses.
    // Texts of 8 and 16 pixels put choice 2 at 28 + 36 = 64 pixels in.
    for (int i = 0; i < n && i < (int)choices.GetSize(); ++i)
        x += 18 + pDC->GetTextExtent(choices[i]).cx + 2;
    const int h = RowHeight(pDC);
    const int top = rectInner.top + (h - 12) / 2;
    return CRect(x, top, x + w, top + 12);
}

int CGXRadioButtonEx::GetTextLeft(const CRect& rectButton, const CGXStyle& style)
{
    if (!IsHorizontal(style))
        return CGXRadioButton::GetTextLeft(rectButton, style);
    // 18 pixels from the button's left edge, which matches the per-choice step in GetButtonRect.
    return rectButton.left + 18;
}

void CGXRadioButtonEx::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                            const CGXStyle* pStandardStyle)
{
    CGXRadioButton::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

void CGXRadioButtonEx::Init(ROWCOL nRow, ROWCOL nCol)
{
    CGXRadioButton::Init(nRow, nCol);
    // A newly loaded cell starts neither active nor modified, so the previous cell's cached edit
    // does not carry over.
    m_bActive = FALSE;
    m_bModified = FALSE;
}

void CGXRadioButtonEx::SelectChoice(int nChoice)
{
    CString strValue;
    strValue.Format("%d", nChoice);
    // The Ex control writes only its cache. The cell itself changes when Store runs.
    WriteCachedValue(strValue);
}
