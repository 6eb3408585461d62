// CGXDateTimeCtrl, the date-time cell: creation and attributes, values and their texts, and
// binding the window to a cell. Texts of cells not edited and drawing are in
// GXDateTimeCtrlDraw.cpp, the mouse and keys in GXDateTimeCtrlKeys.cpp.
#include "controls/GXDateTimeCtrl.h"
#include "controls/GXBCalendar.h"
#include "controls/GXControlFactory.h"
#include "controls/GXFocusChangeLock.h"
#include "core/GXGridCore.h"
#include "core/GXGridParam.h"
#include "core/GXRange.h"
#include "core/GXResourceString.h"
#include "core/GXStylesMap.h"
#include "res/GXResource.h"
#include "core/GXSysColorCache.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

GX_IMPLEMENT_CONTROL(CGXDateTimeCtrl, CGXStatic)

BEGIN_MESSAGE_MAP(CGXDateTimeCtrl, CGXBDateTimeCtrl)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_KEYUP()
    ON_WM_SYSKEYUP()
    ON_WM_SYSCHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CGXControl* GXCreate_CGXDateTimeCtrl(CGXGridCore* pGrid, UINT nID)
{
    return new CGXDateTimeCtrl(pGrid, nID,
                               nID == GX_IDS_CTRL_DATETIMENOCAL ? 0x40000002 : 0x40000003);
}

void GXAddAttributes_CGXDateTimeCtrl(CGXStylesMap* pStylesMap)
{
    CGXDateTimeCtrl::AddUserAttributes(pStylesMap);
}

namespace {

const double kMinDate = -657434.0; // 1 January 100
const double kMaxDate = 2958465.99998842592; // 31 December 9999, 23:59:59

} // namespace

// m_nFindRow and m_nFindCol start at INT_MAX, which means no search has left a field current;
// ValidateValue resets them to that value whenever the live window's value changes.
CGXDateTimeCtrl::CGXDateTimeCtrl(CGXGridCore* pGrid, UINT nID, DWORD dwStyle)
    : CGXStatic(pGrid), m_nControlID(nID), m_dwWndStyle(dwStyle), m_bActive(FALSE), m_bEmpty(FALSE),
      m_strSeparator(","), m_nFindRow(INT_MAX), m_nFindCol(INT_MAX), m_bStoreAsNumber(FALSE),
      m_bDateFormat(TRUE)
{ }

// Only captive windows that CreateWindows managed to create are destroyed.
CGXDateTimeCtrl::~CGXDateTimeCtrl()
{
    if (m_wndCaptive.GetSafeHwnd() != nullptr)
        m_wndCaptive.DestroyWindow();
    if (m_wndCaptive2.GetSafeHwnd() != nullptr)
        m_wndCaptive2.DestroyWindow();
}

CRuntimeClass* CGXDateTimeCtrl::GetWndRuntimeClass() { return RUNTIME_CLASS(CGXBDateTimeCtrl); }

// Attributes declared with a style are edited through that style's control and choice list; the
// minimum, the maximum and the custom format are declared without one.
void CGXDateTimeCtrl::AddUserAttributes(CGXStylesMap* pStylesMap)
{
    // A null map is ignored.
    if (pStylesMap == nullptr)
        return;
    CString strChoices;
    CGXStyle style;
    GXLoadString(20060, strChoices);
    style.SetControl(GX_IDS_CTRL_CHECKLIST_COMBOBOX).SetChoiceList(strChoices);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_DATENOEDIT, &style);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_DATEMIN);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_DATEMAX);
    // The two combo attributes share one setup and differ only in the choice list they load.
    for (WORD nID : {(WORD)GX_IDS_UA_DATEVALIDMODE, (WORD)GX_IDS_UA_DATEFORMATTYPE}) {
        CGXStyle combo;
        GXLoadString(nID == GX_IDS_UA_DATEVALIDMODE ? 20061 : 20062, strChoices);
        combo.SetControl(GX_IDS_CTRL_TABBED_COMBOBOX).SetChoiceList(strChoices);
        combo.SetUserAttribute(51028, "1")
            .SetUserAttribute(51029, "0")
            .SetUserAttribute(51030, "0");
        pStylesMap->DeclareUserAttribute(nID, &combo);
    }
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_CUSTOMFORMAT);
    CGXStyle check;
    check.SetControl(52523);
    pStylesMap->DeclareUserAttribute(GX_IDS_UA_DATEAUTOADVANCE, &check);
}

// ---------------------------------------------------------------------------------------
// Values.

BOOL CGXDateTimeCtrl::ParseValue(LPCTSTR pszText, COleDateTime& value)
{
    if (pszText == nullptr)
        return FALSE;
    CString strText = pszText;
    strText.TrimLeft();
    strText.TrimRight();
    if (strText.IsEmpty())
        return FALSE;
    COleDateTime parsed;
    // Date text is tried first, so "5/3/2021" is read as a date and never as the number 5.
    if (parsed.ParseDateTime(strText, 0, LANG_USER_DEFAULT) &&
        parsed.GetStatus() == COleDateTime::valid) {
        value = parsed;
        return TRUE;
    }
    // A DATE number: the number the text begins with (as atof reads it), non-zero and within
    // the calendar's range. A text whose number is followed by more digits is a date or time
    // the reader could not take ("5/3/2021 x"), not a number: its first number would store a
    // day of 1900.
    char* pEnd = nullptr;
    // errno is cleared so that an overflow strtod reports with ERANGE can be told apart from a
    // stale error.
    errno = 0;
    double d = std::strtod(strText, &pEnd);
    // For negative DATE numbers the time is a fraction below the day, so the lower bound reaches
    // to the last second of the first day. Zero is refused. "12abc" passes as DATE 12, while
    // "5/3/2021 x" fails because digits follow the 5.
    if (pEnd == (LPCTSTR)strText || errno != 0 || !std::isfinite(d) || d == 0.0 ||
        d < kMinDate - 0.99998842592 || d > kMaxDate || GXHasDigit(pEnd))
        return FALSE;
    COleDateTime number((DATE)d);
    // A number COleDateTime cannot turn into a date gives a negative year.
    if (number.GetYear() < 0)
        return FALSE;
    value = number;
    return TRUE;
}

void CGXDateTimeCtrl::ApplyFormat(CGXBDateTimeCtrl& wnd, const CGXStyle& style)
{
    CString strType = style.GetUserAttributeText(GX_IDS_UA_DATEFORMATTYPE);
    CString strCustom = style.GetUserAttributeText(GX_IDS_UA_CUSTOMFORMAT);
    strType.TrimLeft();
    strType.TrimRight();
    int nType;
    if (!strType.IsEmpty())
        nType = std::max(0, std::min(atoi(strType), (int)gxCustom));
    else
        nType = strCustom.IsEmpty() ? gxShortDate : gxCustom;
    int nNoEdit = atoi(style.GetUserAttributeText(GX_IDS_UA_DATENOEDIT));
    // Draw and MeasureCellSize call this for every cell they show. When the fields already exist
    // for the same type, mask and custom text, nothing is rebuilt.
    if (wnd.GetGadgetCount() > wnd.GetFixedCount() && wnd.m_nFormatType == nType &&
        wnd.m_nNoEditMask == nNoEdit && (nType != gxCustom || wnd.m_strCustomFormat == strCustom))
        return; // built already
    wnd.m_nFormatType = nType;
    wnd.m_strCustomFormat = strCustom;
    wnd.m_nNoEditMask = nNoEdit;
    wnd.BuildGadgets();
}

CString CGXDateTimeCtrl::FormatValue(const COleDateTime& value) const
{
    if (value.GetStatus() != COleDateTime::valid)
        return CString();
    if (!m_bStoreAsNumber)
        return value.Format(0, LANG_USER_DEFAULT);
    // The shortest text that reads back as the same DATE keeps the time of day.
    CString str;
    // 17 significant digits always read back as the same double, so the loop always ends with
    // text. For example, 45000.5 already matches at 15 digits and gives "45000.5".
    for (int nDigits = 15; nDigits <= 17; ++nDigits) {
        str.Format("%.*g", nDigits, (double)value.m_dt);
        if (std::strtod(str, nullptr) == value.m_dt)
            break;
    }
    return str;
}

COleDateTime CGXDateTimeCtrl::DefaultValue(int nFormatType)
{
    if (nFormatType == gxShortDate || nFormatType == gxLongDate) {
        COleDateTime now = GXBGetCurrentTime();
        return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    }
    // This is DATE 0, a bare time of day.
    return COleDateTime(1899, 12, 30, 0, 0, 0);
}

void CGXDateTimeCtrl::SetValue(LPCTSTR pszValue)
{
    COleDateTime value;
    // An unparsable value still loads this cell's own fallback, never what the window
    // showed for the cell before.
    if (!ParseValue(pszValue, value))
        value = DefaultValue(m_nFormatType);
    // m_bEmpty is cleared after loading, so a value set from outside always draws its fields.
    SetDateTime(value);
    m_bEmpty = FALSE;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CGXDateTimeCtrl::GetValue(CString& strValue)
{
    // An unmodified cell reports the stored value through the base class. A modified one reports
    // the live window's value, or nothing after Delete.
    if (!GetModify())
        return CGXStatic::GetValue(strValue);
    strValue = m_bEmpty ? CString() : FormatValue(GetDateTime());
    return TRUE;
}

void CGXDateTimeCtrl::SetModify(BOOL bModified)
{
    SetModified(bModified);
    if (!bModified)
        m_bEmpty = FALSE;
}

BOOL CGXDateTimeCtrl::Store()
{
    // Nothing to store is no failure: the grid keeps a cell whose store fails current.
    if (!IsInit() || !GetModify())
        return TRUE;
    CString strValue;
    GetValue(strValue);
    // This also clears m_bEmpty, after GetValue has already used it.
    SetModify(FALSE);
    return m_pGrid->SetCellValue(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), strValue, GX_INVALIDATE);
}

BOOL CGXDateTimeCtrl::GetEditText(CString& strText)
{
    // An edited cell shows its value formatted through the captive window, and shows the raw
    // stored text when no style or format is available.
    if (!GetModify() || !IsInit())
        return CGXStatic::GetEditText(strText);
    CString strValue;
    GetValue(strValue);
    CGXStyle* pStyle = LoadStyle();
    if (pStyle == nullptr || !FormatDisplayText(strText, m_nRow, m_nCol, strValue, *pStyle))
        strText = strValue;
    return TRUE;
}

void CGXDateTimeCtrl::SetEditText(const CString& strText)
{
    // Only an active bound cell takes edit text. Text that is neither empty nor readable leaves
    // the cell unchanged.
    if (!IsInit() || !Activate())
        return;
    COleDateTime value;
    BOOL bEmpty = strText.IsEmpty();
    if (!bEmpty && !ParseValue(strText, value))
        return;
    // An empty text still loads a value for the window's fields, but m_bEmpty makes GetValue store
    // nothing and DrawGadgets draw only the buttons.
    if (bEmpty)
        value = DefaultValue(m_nFormatType);
    SetDateTime(value);
    m_bEmpty = bEmpty;
    SetModify(TRUE);
    m_bEmpty = bEmpty;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    NotifyModified();
}

// ---------------------------------------------------------------------------------------
// Binding to a cell.

BOOL CGXDateTimeCtrl::CreateWindows()
{
    CWnd* pGridWnd = m_pGrid->GetGridWnd();
    if (pGridWnd == nullptr || pGridWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    DWORD dwStyle = m_dwWndStyle | WS_CHILD | WS_TABSTOP;
    // Each missing window is attempted even after an earlier one fails; any failure makes the
    // result FALSE.
    BOOL bOk = TRUE;
    // The live window starts at 1 by 1 pixel because Draw moves and sizes it onto the current
    // cell.
    if (m_hWnd == nullptr)
        bOk &= CGXBDateTimeCtrl::Create(0, dwStyle, CRect(0, 0, 1, 1), pGridWnd, m_nControlID);
    // The captive windows sit far outside the grid's visible area. They serve only to lay out and
    // draw fields for other cells.
    CRect rectAway(30000, 30000, 30500, 30100);
    if (m_wndCaptive.GetSafeHwnd() == nullptr) // rebuilt with the fixed gadgets
        bOk &= m_wndCaptive.Create(0, dwStyle, rectAway, pGridWnd, m_nControlID + 1);
    if (m_wndCaptive2.GetSafeHwnd() == nullptr)
        bOk &= m_wndCaptive2.Create(0, dwStyle, rectAway, pGridWnd, m_nControlID + 2);
    return bOk;
}

void CGXDateTimeCtrl::LoadFromStyle(const CGXStyle& style)
{
    // The format must be applied first, because HasDateFields reads the built fields and
    // SetValue's fallback uses the m_nFormatType that ApplyFormat sets.
    ApplyFormat(*this, style);
    m_bDateFormat = HasDateFields();
    // A style without a value passes "", which fails to parse and loads the format's fallback.
    SetValue(style.GetInclude(gxValue) ? (LPCTSTR)style.GetValue() : "");

    COleDateTime minimum, maximum;
    // A minimum or maximum that cannot be read widens to 1 January 100 or 31 December 9999.
    if (!minimum.ParseDateTime(style.GetUserAttributeText(GX_IDS_UA_DATEMIN), 0, LANG_USER_DEFAULT))
        minimum = COleDateTime(100, 1, 1, 0, 0, 0);
    if (!maximum.ParseDateTime(style.GetUserAttributeText(GX_IDS_UA_DATEMAX), 0, LANG_USER_DEFAULT))
        maximum = COleDateTime(9999, 12, 31, 0, 0, 0);
    int nKind = atoi(style.GetUserAttributeText(GX_IDS_UA_DATEVALIDMODE));
    // The mode comes from the style attribute. If SetRange refuses the pair, the window falls back
    // to gxNoRange over the full span.
    if (!SetRange(minimum, maximum, nKind))
        SetRange(COleDateTime(100, 1, 1, 0, 0, 0), COleDateTime(9999, 12, 31, 0, 0, 0), gxNoRange);

    CString strAdvance = style.GetUserAttributeText(GX_IDS_UA_DATEAUTOADVANCE);
    strAdvance.TrimLeft();
    // Auto-advance is on when the attribute is blank or non-zero, so only a value such as "0"
    // turns it off.
    SetAutoAdvance(strAdvance.IsEmpty() || atoi(strAdvance) != 0);
}

void CGXDateTimeCtrl::Init(ROWCOL nRow, ROWCOL nCol)
{
    // The base Init binds the row and column first, which LoadStyle relies on.
    CGXStatic::Init(nRow, nCol);
    CreateWindows();
    if (CGXStyle* pStyle = LoadStyle())
        LoadFromStyle(*pStyle);
    // Called last so that the value load does not count as an edit. It also clears m_bEmpty.
    SetModify(FALSE);
}

BOOL CGXDateTimeCtrl::WriteCellStyle(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle,
                                     GXModifyType mt, UINT nFlags, const CGXStyle* pOldStyle)
{
    BOOL bResult = CGXStatic::WriteCellStyle(nRow, nCol, pStyle, mt, nFlags, pOldStyle);
    // Fields are rebuilt only when the write succeeded for the bound cell and touched the mask,
    // the format type or the custom format. The current field then returns to the first one.
    if (bResult && pStyle != nullptr && IsInitRowCol(nRow, nCol) &&
        (pStyle->HasUserAttribute(GX_IDS_UA_DATENOEDIT) ||
         pStyle->HasUserAttribute(GX_IDS_UA_DATEFORMATTYPE) ||
         pStyle->HasUserAttribute(GX_IDS_UA_CUSTOMFORMAT))) {
        if (CGXStyle* pCellStyle = LoadStyle())
            ApplyFormat(*this, *pCellStyle);
        FirstGadget();
    }
    return bResult;
}

BOOL CGXDateTimeCtrl::ValidateCellValue()
{
    if (CGXBDTGadget* pCurrent = GetGadget(GetCurrentGadget()))
        pCurrent->SetFocus(FALSE); // commits a number being typed
    return CGXStatic::ValidateCellValue();
}

BOOL CGXDateTimeCtrl::IsCellReadOnly()
{
    // A read-only grid makes every cell read-only. An unbound control otherwise counts as
    // writable.
    if (m_pGrid->IsGridReadOnly())
        return TRUE;
    CGXStyle* pStyle = IsInit() ? LoadStyle() : nullptr;
    return pStyle != nullptr && pStyle->GetReadOnly();
}

BOOL CGXDateTimeCtrl::CanPaste()
{
    if (!IsInit() || !IsActive() || IsCellReadOnly())
        return FALSE;
    // Either text format is enough, since Windows supplies CF_TEXT when only CF_OEMTEXT was placed
    // on the clipboard.
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT);
}

BOOL CGXDateTimeCtrl::Paste()
{
    if (!CanPaste() || !::OpenClipboard(m_hWnd))
        return FALSE;
    CString strText;
    if (HANDLE hData = ::GetClipboardData(CF_TEXT)) {
        if (LPCSTR psz = (LPCSTR)::GlobalLock(hData)) {
            strText = psz;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    // Pasted text follows the rules of SetEditText, so unreadable text leaves the cell as it was.
    SetEditText(strText);
    return TRUE;
}
