// CGXBCalendar: creation, system colours, layout and fonts, the displayed month and its day
// boxes; CGXBPopupCalendar, the calendar that drops down. Selecting, moving and the keys are
// in GXBCalendarSelect.cpp, painting and the mouse in GXBCalendarPaint.cpp.
#include "controls/GXBCalendar.h"
#include "fw/gdi_guard.h"
#include "controls/GXBDateNames.h"
#include "controls/GXBDateTimeCtrl.h"
#include "core/GXSysColorCache.h"

#include <windows.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CGXBCalendar, CWnd)
IMPLEMENT_DYNAMIC(CGXBPopupCalendar, CGXBCalendar)

BEGIN_MESSAGE_MAP(CGXBCalendar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_NCHITTEST()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(GXB_CAL_CHOSEN, &CGXBCalendar::OnChosenMsg)
    ON_MESSAGE(GXB_CAL_CANCELLED, &CGXBCalendar::OnCancelledMsg)
    ON_COMMAND(GXB_IDC_NEXTMONTH, &CGXBCalendar::OnNextMonthCmd)
    ON_COMMAND(GXB_IDC_PREVMONTH, &CGXBCalendar::OnPrevMonthCmd)
    ON_COMMAND(GXB_IDC_NEXTYEAR, &CGXBCalendar::OnNextYearCmd)
    ON_COMMAND(GXB_IDC_PREVYEAR, &CGXBCalendar::OnPrevYearCmd)
END_MESSAGE_MAP()

namespace {

// Compares only the calendar parts of the two dates, so different times on the same day still
// match.
BOOL SameDay(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

} // namespace

CGXBCalendar::CGXBCalendar()
    : m_pOwner(nullptr), m_pNotify(nullptr), m_nBoxFrameWidth(2), m_bLive(FALSE),
      m_displayDate(1970, 1, 1, 12, 0, 0), m_pSelected(nullptr), m_pFocusBox(nullptr),
      m_bTracking(FALSE), m_bSelInMonthAtDown(FALSE), m_bPressed(FALSE), m_pTrackBox(nullptr),
      m_clrText(0), m_clrBtnText(0), m_clrBtnText2(0), m_clrFace(0), m_clrCaption(0),
      m_clrCaptionText(0), m_clrOtherMonth(0), m_nOtherMonthStyle(0x101),
      m_nInMonthStyle(0x1000017F), m_nBehavior(0x39C000), m_bHiding(FALSE)
{
    // An invalid status means "none": no selected date, no focus date and no saved selection until
    // one is set.
    m_selectedDate.SetStatus(COleDateTime::invalid);
    m_focusDate.SetStatus(COleDateTime::invalid);
    m_savedSelection.SetStatus(COleDateTime::invalid);
    // Every entry of m_logFonts starts as the stock default GUI font; FitFonts may later change
    // the heights.
    LOGFONT lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    for (LOGFONT& f : m_logFonts)
        f = lf;
    LoadSysColors();
}

CGXBCalendar::~CGXBCalendar()
{
    // Destroys a window that still exists, so a calendar object can go out of scope while it is
    // shown.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// CS_DBLCLKS is needed for the window to receive the double clicks handled by OnLButtonDblClk.
UINT CGXBCalendar::GetClassStyle() { return CS_DBLCLKS; }

void CGXBCalendar::LoadSysColors()
{
    const CGXSysColorCache& colors = GXGetSysColorCache();
    m_clrText = colors.GetSysColor(COLOR_WINDOWTEXT);
    m_clrBtnText = m_clrBtnText2 = colors.GetSysColor(COLOR_BTNTEXT);
    m_clrFace = colors.GetSysColor(COLOR_BTNFACE);
    m_clrCaption = colors.GetSysColor(COLOR_ACTIVECAPTION);
    m_clrCaptionText = colors.GetSysColor(COLOR_CAPTIONTEXT);
    m_clrOtherMonth = colors.GetSysColor(COLOR_GRAYTEXT);
}

// Each panel and every day box gets the current colours; FillBoxes calls this again after
// restyling the boxes.
void CGXBCalendar::ApplyColors()
{
    m_title.SetColors(m_clrCaptionText, m_clrCaption, m_clrOtherMonth);
    m_dayBar.SetColors(m_clrBtnText, m_clrFace, m_clrOtherMonth);
    for (CGXBDayBox& box : m_boxes)
        box.SetColors(m_clrText, m_clrFace, m_clrOtherMonth);
}

void CGXBCalendar::Beep() { GXBBeep(MB_ICONEXCLAMATION); }

BOOL CGXBCalendar::IsDateAllowed(int nYear, int nMonth, int nDay)
{
    // Folds late months into the next year before the range check. For example, 2400-12-31 gives
    // 31/28 = 1 and (12+1)/12 = 1, an effective year of 2401, so it is refused. 2400-11-15 gives
    // (11+0)/12 = 0, so it is allowed.
    int nEffective = nYear + (nMonth + nDay / 28) / 12;
    return nEffective >= 1400 && nEffective <= 2400;
}

COleDateTime CGXBCalendar::Noon(const COleDateTime& date)
{
    COleDateTime noon(date.GetYear(), date.GetMonth(), date.GetDay(), 12, 0, 0);
    // A date that cannot be built is returned as it is, invalid, so callers must check its status.
    if (noon.GetStatus() != COleDateTime::valid)
        return noon;
    // Rounding may put it an hour off; that hour belongs to the neighbouring day.
    if (noon.GetHour() == 11)
        noon += COleDateTimeSpan(1.0);
    else if (noon.GetHour() == 13)
        noon -= COleDateTimeSpan(1.0);
    return noon;
}

// ---------------------------------------------------------------------------------------
// Creation, layout and fonts.

BOOL CGXBCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Refreshes the shared colour cache first, so the colours loaded next reflect the current
    // system settings.
    GXGetSysColorCache().Refresh();
    LoadSysColors();
    m_pOwner = m_pNotify = pParentWnd;
    LPCSTR pszClass =
        AfxRegisterWndClass(GetClassStyle(), ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    // A popup is owned by the parent instead of being its child.
    DWORD dwWndStyle = dwStyle | WS_CLIPCHILDREN | ((dwStyle & WS_POPUP) ? 0 : WS_CHILD);
    // A popup passes 0 in place of the child ID, because for a top-level window that argument
    // would be taken as a menu.
    if (!CreateEx(0, pszClass, "CGXBCalendar", dwWndStyle, rect, pParentWnd,
                  (dwStyle & WS_POPUP) ? 0 : nID))
        return FALSE;

    // The panels are given this window only after it exists, and they must exist before MakeFonts
    // and LayoutPanels use them.
    for (CGXBDayBox& box : m_boxes) {
        box.Create(this, m_nBehavior, m_nInMonthStyle);
        box.SetFrameWidth(m_nBoxFrameWidth);
    }
    m_dayBar.Create(this, m_nBehavior, m_nInMonthStyle);
    m_title.Create(this, m_nBehavior, m_nInMonthStyle | GXB_PANEL_CENTER);
    if (!m_title.CreateButtons(this, (m_nBehavior & GXB_CAL_MONTH_BUTTONS) != 0,
                               (m_nBehavior & GXB_CAL_YEAR_BUTTONS) != 0))
        return FALSE;
    MakeFonts();
    if (m_nBehavior & GXB_CAL_AUTOSIZE) {
        CSize size = GetPreferredSize();
        // The extra pixel matches the row LayoutPanels keeps free at the bottom of the client
        // area.
        CRect rectWnd(0, 0, size.cx, size.cy + 1);
        ::AdjustWindowRectEx(&rectWnd, GetStyle(), FALSE, GetExStyle());
        SetWindowPos(nullptr, 0, 0, rectWnd.Width(), rectWnd.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A display date of zero is taken as unset and is replaced by today at noon.
    if ((DATE)m_displayDate == 0)
        m_displayDate = Noon(GXBGetCurrentTime());
    // bFixed holds the bit's own value, either 0x400000 or 0, so OR-ing it back restores exactly
    // what was cleared.
    BOOL bFixed = m_nBehavior & GXB_CAL_FIXED_MONTH;
    m_nBehavior &= ~GXB_CAL_FIXED_MONTH; // not live yet: the first display always goes
    SetDisplayDate(m_displayDate, FALSE);
    m_nBehavior |= bFixed;
    LayoutPanels();
    // Fitting measures the panel rectangles, so it has to run after LayoutPanels.
    if (m_nBehavior & GXB_CAL_FIT_FONTS)
        FitFonts();
    ApplyColors();
    m_bLive = TRUE;
    UpdateWindow();
    SetFocus();
    return TRUE;
}

void CGXBCalendar::MakeFonts()
{
    // Each font's old handle is deleted before the font is rebuilt, so repeated calls from
    // FitFonts leave only the current fonts.
    for (int i = 0; i < 3; ++i) {
        m_fonts[i].DeleteObject();
        m_fonts[i].CreateFontIndirect(&m_logFonts[i]);
    }
    m_title.SetFont((HFONT)m_fonts[gxTitleFont].GetSafeHandle());
    m_dayBar.SetFont((HFONT)m_fonts[gxBarFont].GetSafeHandle());
    for (CGXBDayBox& box : m_boxes)
        box.SetFont((HFONT)m_fonts[gxBoxFont].GetSafeHandle());
    // The title's navigation buttons use the day bar's font. Buttons that were never created are
    // skipped, and they are not redrawn here.
    for (CButton& button : m_title.m_buttons)
        if (button.GetSafeHwnd() != nullptr)
            button.SendMessage(WM_SETFONT, (WPARAM)m_fonts[gxBarFont].GetSafeHandle(), FALSE);
}

// The text a panel is measured by, in a font: the title's sample (times 2.2 with buttons,
// else 1.2), seven of the day bar's longest name, a day box's "88" with its insets.
CSize CGXBCalendar::MeasurePanelText(int nPanel, const LOGFONT& lf)
{
    // Before the window exists, the measurement is made on a screen DC.
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return CSize(0, 0);
    const CGdiSelection selectFont(dc.GetSafeHdc(), font.GetSafeHandle());
    CSize size(0, 0);
    switch (nPanel) {
    case gxTitleFont: {
        BOOL bFull = (m_nInMonthStyle & GXB_PANEL_FULL_MONTH) != 0;
        const char* pszSample = bFull ? "September, 2000" : "Sep, 2000";
        size = dc.GetTextExtent(pszSample, (int)strlen(pszSample));
        BOOL bButtons = (m_nBehavior & (GXB_CAL_MONTH_BUTTONS | GXB_CAL_YEAR_BUTTONS)) != 0;
        // For example, a sample 100 pixels wide counts as 220 with navigation buttons and 120
        // without; the height always gets 20% extra.
        size.cx = (int)(size.cx * (bButtons ? 2.2 : 1.2));
        size.cy = (int)(size.cy * 1.2);
        break;
    }
    case gxBarFont: {
        CString str = m_dayBar.GetDayText(4);
        size = dc.GetTextExtent(str, str.GetLength());
        size.cx *= 7;
        break;
    }
    default: {
        size = dc.GetTextExtent("88", 2);
        // The inset applies on both sides, so it is counted twice in each direction.
        int nInset = m_boxes[0].GetInset() * 2;
        size.cx += nInset;
        size.cy += nInset;
        break;
    }
    }
    return size;
}

CSize CGXBCalendar::GetPreferredSize()
{
    CSize title = MeasurePanelText(gxTitleFont, m_logFonts[gxTitleFont]);
    CSize bar = MeasurePanelText(gxBarFont, m_logFonts[gxBarFont]);
    CSize box = MeasurePanelText(gxBoxFont, m_logFonts[gxBoxFont]);
    // The window must be wide enough for the widest of the title, the day bar and seven boxes.
    int cx = std::max({(int)title.cx, (int)bar.cx, (int)(7 * box.cx)});
    // For example, a title 30 high, a bar 20 high and boxes 25 high give 30 + 20 + 6 × 25 = 200.
    int cy = title.cy + bar.cy + 6 * box.cy;
    return CSize(cx, cy);
}

void CGXBCalendar::FitFont(int nPanel, CSize sizeTarget, double dFactor)
{
    enum { gxMaxFontHeight = 512 };
    LOGFONT lf = m_logFonts[nPanel];
    LOGFONT lfSystem = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lfSystem, &lfSystem);
    // Starts from the default GUI font's height, but never below gxMinFontHeight.
    int nHeight = std::max((int)std::abs(lfSystem.lfHeight), (int)gxMinFontHeight);
    auto fits = [&](int h) {
        lf.lfHeight = -h;
        lf.lfWidth = 0;
        CSize size = MeasurePanelText(nPanel, lf);
        return size.cx <= sizeTarget.cx && size.cy <= sizeTarget.cy;
    };
    // Up until the text is at least as large as the panel ...
    while (nHeight < gxMaxFontHeight && fits(nHeight))
        nHeight *= 2;
    // Doubling can overshoot the cap, for example 384 to 768, which is clamped to 512.
    nHeight = std::min(nHeight, (int)gxMaxFontHeight);
    // ... then down until it fits, but never below the smallest readable size.
    while (nHeight > gxMinFontHeight && !fits(nHeight))
        nHeight = std::max((int)gxMinFontHeight, std::min(nHeight - 1, (int)(nHeight * dFactor)));
    // A negative lfHeight asks GDI for that character height rather than that cell height.
    lf.lfHeight = -nHeight;
    lf.lfWidth = 0;
    m_logFonts[nPanel] = lf;
}

void CGXBCalendar::FitFonts()
{
    // The first box is the sample size for all 42 boxes, which are laid out from the same
    // fractions.
    CRect rectBox = m_boxes[0].GetRect();
    FitFont(gxTitleFont, m_title.GetRect().Size(), 0.95);
    FitFont(gxBarFont, m_dayBar.GetRect().Size(), 0.9);
    FitFont(gxBoxFont, rectBox.Size(), 0.9);
    MakeFonts();
}

void CGXBCalendar::LayoutPanels()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The bottom pixel row is left out of the layout; GetPreferredSize callers add it back.
    client.bottom -= 1;
    int w = client.Width(), h = std::max(0, (int)client.Height());
    // The title takes 17.5% of the height and the day bar 7.5%. Each of the six box rows takes
    // 12.5%, and the columns are sevenths of the width.
    static const double rows[7] = {0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0};
    static const double columns[8] = {0, 0.143, 0.286, 0.429, 0.572, 0.715, 0.858, 1.0};
    m_title.SetRect(CRect(0, 0, w, (int)(0.175 * h)));
    m_dayBar.SetRect(CRect(0, (int)(0.175 * h), w, (int)(0.25 * h)));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            // Each box ends one pixel before the next one starts. For example, with w = 210 and h
            // = 200 the first box is (0, 50, 29, 74).
            CRect rect((int)(columns[c] * w), (int)(rows[r] * h), (int)(columns[c + 1] * w) - 1,
                       (int)(rows[r + 1] * h) - 1);
            // Boxes are stored row by row, so index = row × 7 + column.
            m_boxes[r * 7 + c].SetRect(rect);
        }
}

// ---------------------------------------------------------------------------------------
// Displayed month and boxes.

BOOL CGXBCalendar::SetDisplayDate(const COleDateTime& date, BOOL bRedraw)
{
    // Refuses with a beep when the month is fixed on a live calendar, when the date is invalid or
    // has a negative year, or when IsDateAllowed rejects it.
    if ((m_bLive && (m_nBehavior & GXB_CAL_FIXED_MONTH)) ||
        date.GetStatus() != COleDateTime::valid || date.GetYear() < 0 ||
        !IsDateAllowed(date.GetYear(), date.GetMonth(), date.GetDay())) {
        Beep();
        return FALSE;
    }
    m_displayDate = Noon(date);
    m_title.SetDate(m_displayDate);
    FillBoxes();
    if (bRedraw && m_hWnd != nullptr) {
        Invalidate(FALSE);
        UpdateWindow();
    }
    return TRUE;
}

void CGXBCalendar::FillBoxes()
{
    // Starts at noon on the 1st and steps back one day at a time to the day bar's first weekday.
    // That value must be in GetDayOfWeek's 1–7 range, or the loop never ends.
    COleDateTime day(m_displayDate.GetYear(), m_displayDate.GetMonth(), 1, 12, 0, 0);
    int nFirst = m_dayBar.m_nFirstDayOfWeek;
    while (day.GetDayOfWeek() != nFirst)
        day = Noon(day - COleDateTimeSpan(1.0));
    BOOL bInMonth = FALSE;
    m_pFocusBox = nullptr;
    for (CGXBDayBox& box : m_boxes) {
        // Each 1st toggles the flag. The displayed month's 1st turns it on and the next month's
        // 1st turns it off, so leading and trailing days count as other-month days.
        if (day.GetDay() == 1)
            bInMonth = !bInMonth;
        box.SetDate(day);
        box.SetOtherMonth(!bInMonth);
        // Selectable and markable are cleared, then given back only to in-month boxes, or to all
        // boxes when GXB_CAL_OTHERMONTH_ACTIVE is set.
        int nFrameWord = m_nBehavior & ~(GXB_CAL_SELECTABLE | GXB_CAL_MARKABLE);
        if (bInMonth || (m_nBehavior & GXB_CAL_OTHERMONTH_ACTIVE))
            nFrameWord |= GXB_CAL_SELECTABLE | GXB_CAL_MARKABLE;
        box.SetFrameWord(nFrameWord);
        box.SetStyle(bInMonth ? m_nInMonthStyle : m_nOtherMonthStyle);
        box.SetFrameWidth(m_nBoxFrameWidth);
        box.SetMarked(IsDateMarked(day));
        // A visible selection sets both the focus date and the focus box. Without a selection, the
        // box showing m_focusDate gets the focus. Otherwise m_pFocusBox stays null from the reset
        // above.
        BOOL bSelected = m_pSelected != nullptr && SameDay(day, *m_pSelected);
        box.SetSelected(bSelected && box.IsSelectable());
        if (bSelected) {
            m_focusDate = day;
            m_pFocusBox = &box;
        } else if (m_pSelected == nullptr && m_focusDate.GetStatus() == COleDateTime::valid &&
                   SameDay(day, m_focusDate)) {
            m_pFocusBox = &box;
        }
        // Re-noon each step, so every box holds its date at 12:00.
        day = Noon(day + COleDateTimeSpan(1.0));
    }
    ApplyColors();
}

CGXBDayBox* CGXBCalendar::FindBox(const COleDateTime& date)
{
    // Returns null when the date is not one of the 42 shown days.
    for (CGXBDayBox& box : m_boxes)
        if (box.HasDate() && SameDay(box.GetDate(), date))
            return &box;
    return nullptr;
}

CGXBDayBox* CGXBCalendar::BoxFromPoint(CPoint point)
{
    // The first box in grid order wins; points over the title or the day bar give null.
    for (CGXBDayBox& box : m_boxes) {
        CRect rect = box.GetRect();
        rect.InflateRect(0, 0, 1, 1); // the pixel between boxes belongs to the box before
        if (rect.PtInRect(point))
            return &box;
    }
    return nullptr;
}

COleDateTime CGXBCalendar::GetSelectedDate() const
{
    // The answer follows the focus box, so a selected date outside the shown grid reads as invalid
    // here.
    if (m_pFocusBox == nullptr) {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    return m_pFocusBox->GetDate();
}

// ---------------------------------------------------------------------------------------
// The popup.

BEGIN_MESSAGE_MAP(CGXBPopupCalendar, CGXBCalendar)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

// The month calendar's own styles and behaviour: whoever drops it adds the options it needs.
CGXBPopupCalendar::CGXBPopupCalendar() : m_bChooseOnDeactivate(TRUE) { }

// CS_SAVEBITS lets the system restore the pixels the popup covers when it closes.
UINT CGXBPopupCalendar::GetClassStyle() { return CS_SAVEBITS | CS_DBLCLKS; }

int CGXBPopupCalendar::SetChooseOnDeactivate(BOOL bChoose)
{
    BOOL bWasOff = !m_bChooseOnDeactivate;
    m_bChooseOnDeactivate = bChoose;
    return bWasOff ? 2 : 1;
}

BOOL CGXBPopupCalendar::CreatePopup(DWORD dwStyle, const RECT& rectAnchor, CWnd* pOwner)
{
    // The low word is cleared, including placement bit 1, and WS_POPUP is added; the high-word
    // window styles are kept.
    DWORD dwWndStyle = (dwStyle & ~0xFFFFu) | WS_POPUP;
    // Sized to the panels (the title, bar and box fonts as they are now).
    m_nBehavior &= ~GXB_CAL_AUTOSIZE;
    CSize size = GetPreferredSize();
    CRect rect(0, 0, size.cx, size.cy + 1);
    ::AdjustWindowRectEx(&rect, dwWndStyle, FALSE, 0);
    int cx = rect.Width(), cy = rect.Height();

    // The primary screen is the fallback when no monitor information is available.
    CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    HMONITOR hMonitor = ::MonitorFromRect(&rectAnchor, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {sizeof info};
    if (hMonitor != nullptr && ::GetMonitorInfoA(hMonitor, &info))
        screen = info.rcWork;

    int x, y;
    // For example, with an anchor of (100, 200)-(180, 220) and cx = 200, the popup opens at (100,
    // 220). If that runs past the right edge, x = 180 − 200 = −20. Only the right and bottom edges
    // are checked.
    if (dwStyle & 1) {
        x = rectAnchor.left;
        y = rectAnchor.bottom;
        if (x + cx > screen.right)
            x = rectAnchor.right - cx;
        if (y + cy > screen.bottom)
            y = rectAnchor.top - cy;
    } else {
        x = rectAnchor.right;
        y = rectAnchor.bottom;
        if (x + cx > screen.right)
            x = rectAnchor.left - cx;
        if (y + cy > screen.bottom)
            y = rectAnchor.top - cy;
    }
    if (!Create(dwWndStyle, CRect(x, y, x + cx, y + cy), pOwner))
        return FALSE;
    SetFocus();
    return TRUE;
}

void CGXBPopupCalendar::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CGXBCalendar::OnActivate(nState, pWndOther, bMinimized);
    // Acts only when a visible, live calendar is deactivated. m_bHiding ignores the deactivation
    // caused by the calendar hiding itself.
    if (nState != WA_INACTIVE || m_bHiding || !m_bLive || !IsWindowVisible())
        return;
    // Deactivation chooses the focus box's date when choosing on deactivate is on and a focus box
    // exists; otherwise it cancels.
    if (m_bChooseOnDeactivate && m_pFocusBox != nullptr)
        Choose();
    else
        Cancel();
}
