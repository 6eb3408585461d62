// The currency cell control: formats from user attributes, the live window over the
// current cell, values stored as plain number text, keys shared with the grid.
#include "controls/GXCurrencyEdit.h"
#include "controls/GXBCalculator.h"
#include "controls/GXControlFactory.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXProperties.h"
#include "core/GXResourceString.h"
#include "core/GXSysColorCache.h"
#include "core/GXRange.h"
#include "core/GXStylesMap.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

// Implements a currency cell that reads its format from the cell's user attributes and edits
// through an edit window laid over the current cell. FormatFromStyle builds the format, and
// ReadStoredValue reads a stored value as plain C number text first, falling back to the format's
// own form. GetValue and StoredValue write the amount back as plain number text with the format's
// fraction digits. Init fills the window from the style while m_bFilling keeps the fill from
// counting as a modification. Draw sizes and shows the window only for the active current cell.
// Keys on an inactive cell may activate it, and keys in the window are split between the window
// and the grid.
GX_IMPLEMENT_CONTROL(CGXCurrencyEdit, CGXStatic)

CGXControl* GXCreate_CGXCurrencyEdit(CGXGridCore* pGrid, UINT nID)
{
    return new CGXCurrencyEdit(pGrid, nID);
}

void GXAddAttributes_CGXCurrencyEdit(CGXStylesMap* pStylesMap)
{
    CGXCurrencyEdit::AddUserAttributes(pStylesMap);
}

namespace {
CString Attribute(const CGXStyle& style, WORD nId, BOOL& bPresent)
{
    // An absent attribute gives an empty string with bPresent FALSE, so callers can tell "absent"
    // apart from "present but empty".
    bPresent = style.HasUserAttribute(nId);
    return bPresent ? style.GetUserAttribute(nId).GetValue() : CString();
}
} // namespace

CGXCurrencyEdit::CGXCurrencyEdit(CGXGridCore* pGrid, UINT nID)
    : CGXStatic(pGrid), m_nID(nID), m_bActive(FALSE), m_bModified(FALSE), m_bFilling(FALSE)
{ }

CGXCurrencyEdit::~CGXCurrencyEdit()
{
    // The window is destroyed only if it was ever created.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

CRuntimeClass* CGXCurrencyEdit::GetWndRuntimeClass() { return RUNTIME_CLASS(CEdit); }

void CGXCurrencyEdit::AddUserAttributes(CGXStylesMap* pStylesMap)
{
    // A null map is ignored.
    if (pStylesMap == nullptr)
        return;
    // These four attributes are declared without a style template.
    for (WORD nId : {GX_IDS_UA_CURRENCY_SEPARATORS, GX_IDS_UA_CURRENCY_INTEGER_DIGITS,
                     GX_IDS_UA_CURRENCY_FRACTION_DIGITS, GX_IDS_UA_CURRENCY_SYMBOL})
        pStylesMap->DeclareUserAttribute(nId);
    // The options through a mask; the sign patterns from drop-down lists of their texts.
    CGXStyle options;
    options.SetControl(52535).SetUserAttribute(51023, "##AAAA#");
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_CURRENCY_OPTIONS, &options);
    // Each sign-pattern attribute gets a style whose choice list is a resource string loaded here.
    const struct
    {
        WORD nId;
        UINT nChoices;
    } lists[] = {{GX_IDS_UA_CURRENCY_POSITIVE, 20065}, {GX_IDS_UA_CURRENCY_NEGATIVE, 20064}};
    for (const auto& list : lists) {
        CString strChoices;
        GXLoadString(list.nChoices, strChoices);
        CGXStyle style;
        style.SetControl(52532).SetChoiceList(strChoices);
        pStylesMap->DeclareUserAttribute(list.nId, &style);
    }
}

void CGXCurrencyEdit::FormatFromStyle(const CGXStyle& style, CGXBCurrencyFormat& format,
                                      BOOL bEntryFromRight, BOOL bPadOption)
{
    // Starts from the format's defaults, so each absent attribute keeps its default.
    format = CGXBCurrencyFormat(TRUE);
    format.m_bKeepTrailingDigits = bEntryFromRight;
    format.m_bPadBeforeGrouping = bPadOption;
    BOOL bPresent;
    CString s = Attribute(style, GX_IDS_UA_CURRENCY_SEPARATORS, bPresent);
    if (bPresent) {
        // A separators text that is not exactly two characters becomes ",". A first character of
        // "0" removes the thousands separator.
        if (s.GetLength() != 2)
            s = ",.";
        format.m_cThousandSeparator = s[0] == '0' ? 0 : s[0];
        format.m_cDecimalSeparator = s[1];
    }
    s = Attribute(style, GX_IDS_UA_CURRENCY_OPTIONS, bPresent);
    if (bPresent && !s.IsEmpty()) {
        // An options text that is neither empty nor four characters becomes "11 1". The first two
        // characters turn the leading zero and the decimal separator line off when they are "0".
        // The third character becomes the fill character unless it is a digit from 1 to 9, so "11
        // 1" fills with a space.
        if (s.GetLength() != 4)
            s = "11 1";
        format.m_bLeadingZero = s[0] != '0';
        format.m_bDecimalSeparatorLine = s[1] != '0';
        if (s[2] < '1' || s[2] > '9')
            format.m_cFillChar = s[2];
    }
    s = Attribute(style, GX_IDS_UA_CURRENCY_POSITIVE, bPresent);
    // atoi gives 0 for text that is not a number, so such a pattern selects pattern 0.
    if (bPresent)
        format.m_nPositiveFormat = atoi(s);
    s = Attribute(style, GX_IDS_UA_CURRENCY_NEGATIVE, bPresent);
    if (bPresent)
        format.m_nNegativeFormat = atoi(s);
    s = Attribute(style, GX_IDS_UA_CURRENCY_INTEGER_DIGITS, bPresent);
    if (bPresent)
        format.m_nIntegerDigits = atoi(s);
    s = Attribute(style, GX_IDS_UA_CURRENCY_FRACTION_DIGITS, bPresent);
    if (bPresent)
        format.m_nFractionDigits = atoi(s);
    s = Attribute(style, GX_IDS_UA_CURRENCY_SYMBOL, bPresent);
    // A symbol that starts with "0" means no symbol at all.
    if (bPresent)
        format.m_strCurrencySymbol = (!s.IsEmpty() && s[0] == '0') ? CString() : s;
}

namespace {
// A stored value: plain number text with a C decimal point, or (typed elsewhere) text in
// the format's own form.
BOOL ReadStoredValue(const CGXBCurrencyFormat& format, LPCTSTR pszValue, double& d, BOOL& bNeg)
{
    // An empty or null value reads as a positive zero.
    if (pszValue == nullptr || *pszValue == 0) {
        d = 0;
        bNeg = FALSE;
        return TRUE;
    }
    char* pEnd = nullptr;
    double dValue = strtod(pszValue, &pEnd);
    // The number may be followed by spaces, but by nothing else. Example: "-12.50 " gives 12.5
    // with bNeg TRUE, while "$1,234" stops strtod at once and is handed to the format's parser.
    while (pEnd != nullptr && *pEnd == ' ')
        ++pEnd;
    if (pEnd != nullptr && pEnd != pszValue && *pEnd == 0 && std::isfinite(dValue)) {
        d = std::fabs(dValue);
        bNeg = dValue < 0;
        return TRUE;
    }
    return format.ParseValue(pszValue, d, bNeg);
}
} // namespace

namespace {
// The magnitude the cell stores under a fixed integer width: an integer part wider than the
// width keeps its leading digits, as the amount is shown (unless the format keeps the
// trailing ones); the fraction stays.
double CurrencyIntegerDigitLimit(double dMagnitude, const CGXBCurrencyFormat& format)
{
    // The magnitude is left as it is when the format keeps trailing digits or has no width limit
    // (-1).
    const int nDigits = format.GetIntegerDigits();
    if (dMagnitude == 0 || !std::isfinite(dMagnitude) || format.m_bKeepTrailingDigits ||
        nDigits == -1)
        return dMagnitude;
    // Example: 3 digits and 12345.67 give k 4 and p 2. Then 12345 / 100 truncates to 123, and with
    // the fraction the result is 123.67. Magnitudes below 10 give k 0 and stay unchanged.
    const int k = (int)std::log10(dMagnitude);
    const int p = k - (nDigits - 1);
    if (k == 0 || p <= 0)
        return dMagnitude;
    const double dInteger = std::trunc(dMagnitude);
    return std::trunc(dInteger / std::trunc(std::pow(10.0, p))) + (dMagnitude - dInteger);
}
} // namespace

CString CGXCurrencyEdit::StoredValue(double dValue, const CGXBCurrencyFormat& format)
{
    CString s;
    // Example: 2 fraction digits turn 1234.5 into "1234.50", with no separators or symbol.
    s.Format("%.*f", format.GetFractionDigits(), dValue);
    return s;
}

namespace {
// A cell's stored value read by the currency format its style gives.
BOOL ReadStoredValueOfStyle(const CGXStyle& style, LPCTSTR pszValue, CGXBCurrencyFormat& format,
                            double& d, BOOL& bNeg)
{
    // The format comes from the style alone, without the window's entry and padding settings.
    CGXCurrencyEdit::FormatFromStyle(style, format);
    d = 0;
    bNeg = FALSE;
    return ReadStoredValue(format, pszValue, d, bNeg);
}
} // namespace

BOOL CGXCurrencyEdit::ReadStoredAmount(const CGXStyle& style, LPCTSTR pszValue, double& dAmount)
{
    CGXBCurrencyFormat format;
    double d = 0;
    BOOL bNeg = FALSE;
    if (!ReadStoredValueOfStyle(style, pszValue, format, d, bNeg))
        return FALSE;
    // The sign is applied to the magnitude to return a signed amount.
    dAmount = bNeg ? -d : d;
    return TRUE;
}

BOOL CGXCurrencyEdit::FormatStoredValue(const CGXStyle& style, LPCTSTR pszValue, CString& strText)
{
    CGXBCurrencyFormat format;
    double d = 0;
    BOOL bNeg = FALSE;
    if (!ReadStoredValueOfStyle(style, pszValue, format, d, bNeg))
        return FALSE;
    // Produces the cell's display text, with separators, symbol and sign pattern.
    format.FormatValue(d, strText, bNeg);
    return TRUE;
}

BOOL CGXCurrencyEdit::CreateControl()
{
    // A window that already exists is reused.
    if (GetSafeHwnd() != nullptr)
        return TRUE;
    CWnd* pGridWnd = Grid()->GetGridWnd();
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Created as a child of the grid window with an empty rectangle and without WS_VISIBLE. Draw
    // positions and shows it later.
    return Create(WS_CHILD, CRect(0, 0, 0, 0), pGridWnd, m_nID);
}

void CGXCurrencyEdit::ApplyStyle(const CGXStyle& style, BOOL bColors)
{
    CGXBCurrencyFormat format;
    // Built with the window's own entry and padding options, unlike the format used to read stored
    // values.
    FormatFromStyle(style, format, m_bEntryFromRight, m_bPadOption);
    if (bColors) {
        // The window shows the cell's colours (white behind black in a black-and-white
        // preview).
        CGXProperties* pProp = Grid()->GetProperties();
        const BOOL bBlackWhite = pProp != nullptr && pProp->m_abPrint[2];
        format.SetBackgroundColor(bBlackWhite ? RGB(255, 255, 255)
                                              : GXResolveColor(style.GetInterior().GetColor()));
        const COLORREF crText = bBlackWhite ? RGB(0, 0, 0) : Grid()->ResolveTextColor(style);
        format.SetNegativeColor(crText);
        format.SetPositiveColor(crText);
    }
    SetFormat(format);
    // The drop button: the fourth option character, when there are four, is not "0".
    BOOL bPresent;
    CString strOptions = Attribute(style, GX_IDS_UA_CURRENCY_OPTIONS, bPresent);
    // SetDropButton is called only when the wanted bitmap differs from the current one.
    UINT nButton = (strOptions.GetLength() >= 4 && strOptions[3] != '0') ? GX_IDB_DROPBUTTON : 0;
    if (nButton != m_nBitmapID)
        SetDropButton(nButton);
}

void CGXCurrencyEdit::SetActive(BOOL bActive)
{
    m_bActive = bActive;
    // Leaving the active state forgets that editing started with a typed character.
    if (!bActive)
        m_bTypingStarted = FALSE;
}

void CGXCurrencyEdit::TakeFocusFromGrid()
{
    // Reads the flag that Char sets when a printable key starts editing.
    if (!m_bTypingStarted) {
        SetFocus(); // selects the whole amount
        return;
    }
    // Editing started with a typed character: the focus keeps what was typed and where the
    // caret stands, so the next character goes in beside it.
    const int nCaret = m_nCaret, nSelStart = m_nSelStart, nSelEnd = m_nSelEnd;
    SetFocus();
    m_nCaret = nCaret;
    m_nSelStart = nSelStart;
    m_nSelEnd = nSelEnd;
    // Creates the caret at the restored position and repaints when redraw is on.
    CreateCaretAt(m_nCaret);
    if (m_bRedraw)
        Invalidate(FALSE);
}

BOOL CGXCurrencyEdit::IsActive() { return m_bActive; }

void CGXCurrencyEdit::SetModify(BOOL bModified) { m_bModified = bModified; }

BOOL CGXCurrencyEdit::GetModify() { return m_bModified; }

BOOL CGXCurrencyEdit::IsReadOnly() { return CGXStatic::IsReadOnly(); }

void CGXCurrencyEdit::Init(ROWCOL nRow, ROWCOL nCol)
{
    // When the window cannot be created, the control stays bound with its base state only.
    CGXStatic::Init(nRow, nCol);
    if (!CreateControl())
        return;
    CGXStyle* pStyle = LoadStyle();
    if (pStyle != nullptr) {
        // Set around the fill so that change notifications during it do not mark the cell
        // modified.
        m_bFilling = TRUE;
        ApplyStyle(*pStyle);
        // A copy of the window's format, so reading the value cannot alter the live format.
        CGXBCurrencyFormat format(*m_pFormat);
        double d = 0;
        BOOL bNeg = FALSE;
        // A value that is no amount is edited from 0, not from the amount the window showed
        // for the cell before.
        if (!ReadStoredValue(format, pStyle->GetInclude(gxValue) ? (LPCTSTR)pStyle->GetValue() : "",
                             d, bNeg)) {
            d = 0;
            bNeg = FALSE;
        }
        CGXBCurrencyEdit::SetValue(bNeg ? -d : d, TRUE);
        UINT nAlign = pStyle->GetHorizontalAlignment();
        // Right alignment maps to 2 and centre to 1. Every other alignment maps to 0.
        SetAlignment(nAlign == DT_RIGHT ? 2 : nAlign == DT_CENTER ? 1 : 0);
        m_bFilling = FALSE;
    }
    // Each cell starts with the caret at the front and unmodified.
    m_nCaret = 0;
    SetModify(FALSE);
}

BOOL CGXCurrencyEdit::GetValue(CString& strValue)
{
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return CGXStatic::GetValue(strValue);
    // The stored amount is cut to the integer width, the way it is shown, and then written as
    // plain number text.
    const double dMagnitude = CurrencyIntegerDigitLimit(m_dValue, *m_pFormat);
    strValue = StoredValue(m_bNegative ? -dMagnitude : dMagnitude, *m_pFormat);
    return TRUE;
}

void CGXCurrencyEdit::SetValue(LPCTSTR pszValue)
{
    // Without a window there is nothing to fill.
    if (GetSafeHwnd() == nullptr)
        return;
    double d = 0;
    BOOL bNeg = FALSE;
    if (!ReadStoredValue(*m_pFormat, pszValue, d, bNeg)) {
        d = 0; // no amount: 0, as Init gives it
        bNeg = FALSE;
    }
    m_bFilling = TRUE;
    CGXBCurrencyEdit::SetValue(bNeg ? -d : d, TRUE);
    m_bFilling = FALSE;
}

BOOL CGXCurrencyEdit::FormatDisplayText(CString& strText, ROWCOL, ROWCOL, LPCTSTR pszValue,
                                        const CGXStyle& style)
{
    // Formatted by a format of its own: the live window (perhaps being edited) is left alone.
    if (pszValue == nullptr) {
        if (!style.GetInclude(gxValue))
            return FALSE;
        pszValue = style.GetValue();
    }
    // Formats with the style's own format, so a display text for any cell can be computed while
    // another cell is being edited.
    return FormatStoredValue(style, pszValue, strText);
}

BOOL CGXCurrencyEdit::AcceptsTypedText(CString& strText, ROWCOL, ROWCOL, const CGXStyle& style)
{
    // Empty text is stored as it is.
    if (strText.IsEmpty())
        return TRUE;
    CGXBCurrencyFormat format;
    FormatFromStyle(style, format);
    double d = 0;
    BOOL bNeg = FALSE;
    // Text that the style's format cannot parse is rejected. Parsed text is rewritten to its
    // stored form, so "1,234.5" under two fraction digits is stored as "1234.50".
    if (!format.ParseValue(strText, d, bNeg))
        return FALSE;
    strText = StoredValue(bNeg ? -d : d, format);
    return TRUE;
}

BOOL CGXCurrencyEdit::GetEditText(CString& strText)
{
    // While the window is editing, its live text is returned. Otherwise the stored value is
    // returned as the display would show it.
    if (IsActive() && GetSafeHwnd() != nullptr) {
        strText = GetText();
        return TRUE;
    }
    CGXStyle* pStyle = IsInit() ? LoadStyle() : nullptr;
    if (pStyle != nullptr && FormatDisplayText(strText, GetRow(), GetCol(), nullptr, *pStyle))
        return TRUE;
    strText.Empty();
    return FALSE;
}

void CGXCurrencyEdit::SetEditText(const CString& strText)
{
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return;
    // Activates the window, and marks the cell modified only when the text parsed as an amount.
    SetActive(TRUE);
    if (SetTextParsed(strText))
        MarkModified();
}

BOOL CGXCurrencyEdit::GetStyleText(ROWCOL, ROWCOL, const CGXStyle& style, CString& strText)
{
    // A style with no value gives FALSE. A value that cannot be read is returned unchanged, and
    // the result is still TRUE.
    if (!style.GetInclude(gxValue))
        return FALSE;
    strText = style.GetValue();
    CGXBCurrencyFormat format;
    FormatFromStyle(style, format);
    double d = 0;
    BOOL bNeg = FALSE;
    // Read as the cell reads its value: the stored C number first ("1234.5" is no
    // 12345 under a format whose thousands separator is a full stop), else the format's.
    if (!strText.IsEmpty() && ReadStoredValue(format, strText, d, bNeg))
        strText = StoredValue(bNeg ? -d : d, format);
    return TRUE;
}

BOOL CGXCurrencyEdit::Store()
{
    // Nothing to store is no failure: the grid keeps a cell whose store fails current.
    if (!IsInit() || !GetModify() || GetSafeHwnd() == nullptr)
        return TRUE;
    CString strValue;
    // GetValue takes the value from the window.
    if (!GetValue(strValue))
        return FALSE;
    // The editor is deactivated and the flag cleared before the grid stores the value. The grid's
    // result is returned.
    SetActive(FALSE);
    SetModify(FALSE);
    return Grid()->SetCellValue(CGXRange(GetRow(), GetCol(), GetRow(), GetCol()), strValue);
}

void CGXCurrencyEdit::MarkModified()
{
    // Changes made while filling the window from the cell never count as user edits.
    if (m_bFilling)
        return;
    SetModify(TRUE);
    NotifyModified();
}

void CGXCurrencyEdit::NotifyParent(UINT nCode)
{
    CGXBCurrencyEdit::NotifyParent(nCode);
    // Only changes in an active editor mark the cell modified.
    if (nCode == EN_CHANGE && IsActive())
        MarkModified();
}

void CGXCurrencyEdit::ReplaceSel(LPCTSTR pszText)
{
    if (!IsActive() || GetSafeHwnd() == nullptr)
        return;
    // A whole amount found by its number is replaced as a whole, read as an amount.
    if (m_bNumericFind && IsAllSelected()) {
        CGXStyle* pStyle = LoadStyle();
        if (pStyle != nullptr && IsAmountText(pszText, *pStyle) &&
            SetTextParsed(pszText != nullptr ? pszText : ""))
            MarkModified();
        return;
    }
    // Every other replacement inserts the text at the selection, as typing would.
    InsertText(pszText);
}

BOOL CGXCurrencyEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CGXBCurrencyEdit::OnCommand(wParam, lParam);
}

void CGXCurrencyEdit::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle)
{
    // The window is laid over the cell only for the current cell it is bound to, when active and
    // not printing. Every other case hides the window and draws the cell as static text.
    if (IsInitRowCol(nRow, nCol) && Grid()->IsCurrentCell(nRow, nCol) && !Grid()->IsPrinting() &&
        GetSafeHwnd() != nullptr && IsActive()) {
        CGXStatic::DrawBackground(pDC, rect, style, TRUE);
        CRect rcText = GetCellRect(nRow, nCol, &rect, &style);
        const CGXFont& font = style.GetFont();
        LOGFONT lf = font.GetLogFont();
        // The font is rebuilt from the style on each draw and handed to the window without a
        // redraw.
        m_font.DeleteObject();
        if (m_font.CreateFontIndirect(&lf))
            SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
        ApplyStyle(style, TRUE);
        // One line of the font high, where the cell's vertical alignment puts it.
        int nHeight = rcText.Height();
        {
            CClientDC dc(this);
            CFont* pOldFont =
                m_font.GetSafeHandle() != nullptr ? dc.SelectObject(&m_font) : nullptr;
            TEXTMETRIC tm = {};
            dc.GetTextMetrics(&tm);
            if (pOldFont != nullptr)
                dc.SelectObject(pOldFont);
            // Example: a cell 40 pixels high, a font 16 pixels high and 1-pixel borders give a
            // height of 18. Centred, the top moves down by 11.
            nHeight = std::min(nHeight, (int)tm.tmHeight + 2 * ::GetSystemMetrics(SM_CYBORDER));
        }
        const UINT nVert = style.GetInclude(gxVertAlign) ? style.GetVerticalAlignment() : DT_TOP;
        if (nVert == DT_VCENTER)
            rcText.top += (rcText.Height() - nHeight) / 2;
        else if (nVert == DT_BOTTOM)
            rcText.top = rcText.bottom - nHeight;
        rcText.bottom = rcText.top + nHeight;
        {
            // The focus lock spans the move and the focus handover.
            CGXFocusChangeLock lock(Grid());
            SetWindowPos(nullptr, rcText.left, rcText.top, rcText.Width(), rcText.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            CWnd* pGridWnd = Grid()->GetGridWnd();
            // The window takes the focus only if the grid window has it.
            if (pGridWnd != nullptr && CWnd::GetFocus() == pGridWnd)
                TakeFocusFromGrid();
            // Cleared once the focus has been taken, so a later draw selects the whole amount
            // again.
            m_bTypingStarted = FALSE;
        }
        // The window's read-only state follows the cell on every draw.
        CGXBCurrencyEdit::SetReadOnly(IsReadOnly());
        return;
    }
    HideWindowOfInactiveCell(nRow, nCol);
    CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
}

void CGXCurrencyEdit::Hide()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CGXFocusChangeLock lock(Grid());
    // The window is shrunk to nothing and hidden under the focus lock.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

BOOL CGXCurrencyEdit::KeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Active, read-only and windowless cells get the base key handling.
    if (IsActive() || IsReadOnly() || GetSafeHwnd() == nullptr)
        return CGXStatic::KeyDown(nChar, nRepCnt, nFlags);
    if (nChar == VK_HOME || nChar == VK_END) {
        // When the grid refuses editing, the key is still reported as handled.
        if (!OnStartEditing())
            return TRUE;
        SetActive(TRUE);
        Refresh();
        // Home puts the caret at the start of the text. End puts it after the last character.
        m_nCaret = nChar == VK_HOME ? 0 : GetText().GetLength();
        return TRUE;
    }
    return CGXStatic::KeyDown(nChar, nRepCnt, nFlags);
}

BOOL CGXCurrencyEdit::Char(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsActive() || GetSafeHwnd() == nullptr)
        return CGXStatic::Char(nChar, nRepCnt, nFlags);
    if (nChar == ' ' && !IsReadOnly()) {
        // Space on an inactive cell flips the sign of its amount.
        if (!OnStartEditing())
            return TRUE;
        SetActive(TRUE);
        // Toggling the sign activates the cell even though no character is typed into the window.
        ToggleSign();
        Refresh();
        return TRUE;
    }
    // Delete (127) and control characters do not start editing.
    if (nChar > ' ' && nChar != 127 && !IsReadOnly()) {
        if (!OnStartEditing())
            return TRUE;
        SetActive(TRUE);
        // The whole amount is selected before the character is re-sent to the window, so the
        // character replaces the amount. m_bTypingStarted then tells TakeFocusFromGrid to keep
        // that caret.
        SetSel(0, -1);
        Refresh();
        SendMessage(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
        m_bTypingStarted = TRUE;
        return TRUE;
    }
    return CGXStatic::Char(nChar, nRepCnt, nFlags);
}

BOOL CGXCurrencyEdit::ActivateAndLayOut()
{
    if (!IsInit() || GetSafeHwnd() == nullptr)
        return FALSE;
    if (!IsActive()) {
        if (!OnStartEditing())
            return FALSE;
        SetActive(TRUE);
        Refresh();
    }
    // UpdateWindow runs any pending paint of the grid now. The result tells whether the window is
    // visible afterwards.
    if (CWnd* pGridWnd = Grid()->GetGridWnd())
        pGridWnd->UpdateWindow();
    return IsWindowVisible();
}

BOOL CGXCurrencyEdit::LButtonUp(UINT nFlags, CPoint point, UINT nHitState)
{
    CGXGridParam* pParam = Grid()->GetParam();
    // Needs bit 1 of the grid's activate-cell flags and a click inside the cell.
    if (!IsActive() && pParam != nullptr && (pParam->m_wActivateCell & 1) &&
        (nHitState & GX_HITSTATE_INCELL) != 0 && ActivateAndLayOut()) {
        // The caret at the character clicked, in the window now laid over the cell.
        CWnd* pGridWnd = Grid()->GetGridWnd();
        CPoint ptWindow = point;
        // Grid client coordinates are turned into the edit window's client coordinates by way of
        // the screen, so the caret lands at the character clicked.
        pGridWnd->ClientToScreen(&ptWindow);
        ScreenToClient(&ptWindow);
        MoveCaret(CharFromPoint(ptWindow), FALSE);
    }
    return CGXStatic::LButtonUp(nFlags, point, nHitState);
}

BOOL CGXCurrencyEdit::LButtonDblClk(UINT nFlags, CPoint point)
{
    CGXGridParam* pParam = Grid()->GetParam();
    // Bit 8 of the activate-cell flags lets a double-click activate the cell.
    if (!IsActive() && pParam != nullptr && (pParam->m_wActivateCell & 8))
        ActivateAndLayOut();
    return CGXStatic::LButtonDblClk(nFlags, point);
}

BOOL CGXCurrencyEdit::SysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_DOWN && GetSafeHwnd() != nullptr && !IsReadOnly()) {
        if (!IsActive()) {
            if (!OnStartEditing())
                return TRUE;
            SetActive(TRUE);
            Refresh();
        }
        // Alt+Down is consumed even when there is no drop button and so no calculator opens.
        if (HasDropButton())
            OpenCalculator();
        return TRUE;
    }
    return CGXStatic::SysKeyDown(nChar, nRepCnt, nFlags);
}

GXWindowKeyRoute CGXCurrencyEdit::OnWindowKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (::GetKeyState(VK_CONTROL) < 0)
        return GXWindowKeyRoute::Window;
    switch (nChar) {
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
        return GXWindowKeyRoute::Grid;
    case VK_SPACE:
        ToggleSign();
        return GXWindowKeyRoute::Done;
    case VK_LEFT:
        // Left at the start and Right at the end, with no selection, leave the window and go to
        // the grid. Everywhere else they move the caret inside the window.
        return m_nCaret == 0 && !HasSelection() ? GXWindowKeyRoute::Grid : GXWindowKeyRoute::Window;
    case VK_RIGHT:
        return m_nCaret >= GetText().GetLength() && !HasSelection() ? GXWindowKeyRoute::Grid
                                                                    : GXWindowKeyRoute::Window;
    default:
        return CGXStatic::OnWindowKeyDown(nChar, nRepCnt, nFlags);
    }
}

GXWindowKeyRoute CGXCurrencyEdit::OnWindowChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB || nChar == VK_ESCAPE || nChar == 0x7F)
        return CGXStatic::OnWindowChar(nChar, nRepCnt, nFlags);
    // Enter and line feed are never typed, Space flipped the sign at its key-down, and a
    // read-only cell takes nothing.
    if (nChar == VK_RETURN || nChar == '\n' || nChar == ' ' || IsReadOnly())
        return GXWindowKeyRoute::Done;
    return GXWindowKeyRoute::Window;
}

LRESULT CGXCurrencyEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keys handled by the routing never reach the edit's own window procedure.
    if (RouteWindowKey(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_SETTEXT: {
        LRESULT lResult = CGXBCurrencyEdit::WindowProc(message, wParam, lParam);
        // Only a text set that parses counts as a modification, and only when parse-on-settext is
        // on.
        if (lResult && m_bParseOnSetText)
            MarkModified();
        return lResult;
    }
    case WM_GX_CALC_RESULT: {
        // A read-only cell reports calculator results as handled without applying them.
        if (IsReadOnly())
            return TRUE;
        LRESULT lResult = CGXBCurrencyEdit::WindowProc(message, wParam, lParam);
        if (lResult)
            MarkModified();
        return lResult;
    }
    case WM_KILLFOCUS: {
        LRESULT lResult = CGXBCurrencyEdit::WindowProc(message, wParam, lParam);
        // The calculator dropping down from the cell takes the focus for a moment.
        HWND hNew = (HWND)wParam;
        // Losing the focus to a window this edit owns, such as the dropped calculator, is not
        // passed on. Every other loss, including to no window, is forwarded.
        if (hNew == nullptr || ::GetWindow(hNew, GW_OWNER) != GetSafeHwnd())
            ForwardKillFocus(CWnd::FromHandle(hNew));
        return lResult;
    }
    case WM_GETDLGCODE:
        // Asks the dialog manager to leave arrows, characters and Tab to this window, so
        // RouteWindowKey can route them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_ERASEBKGND:
        return TRUE;
    default:
        break;
    }
    return CGXBCurrencyEdit::WindowProc(message, wParam, lParam);
}
