/*
 * Draws the calendar's rectangular panels: a day cell, the weekday header bar and the
 * month-and-year title, all built on a base panel that paints an optional 3-D edge, a frame, a
 * face fill, text and a colored mark ring. Style bits for the selected and unselected state decide
 * which layers appear, and ComputeInsets turns them into cumulative inset distances that stay
 * cached until Create, SetStyle or SetFrameWidth flags the layout dirty. Draw peels the layers off
 * the panel rectangle from the outside in and then calls DrawContent, which the day bar redefines.
 * The title also owns up to four child buttons that SetRect places along its edges.
 */
#include "controls/GXBCalendarPanels.h"
#include "fw/gdi_guard.h"
#include "controls/GXBCalendar.h"
#include "controls/GXBDateNames.h"
#include "core/GXSysColorCache.h"

#include <windows.h>

// Registers runtime class information so IsKindOf can tell a day box, day bar or title from a
// plain panel.
IMPLEMENT_DYNAMIC(CGXBPanel, CObject)
IMPLEMENT_DYNAMIC(CGXBDayBox, CGXBPanel)
IMPLEMENT_DYNAMIC(CGXBDayBar, CGXBPanel)
IMPLEMENT_DYNAMIC(CGXBCalTitle, CGXBPanel)

CGXBPanel::CGXBPanel()
    : m_clrOtherMonth(RGB(128, 128, 128)), m_pCalendar(nullptr), m_nFrameWord(0), m_nStyle(0x17F),
      m_rect(0, 0, 0, 0), m_nFrameWidth(3), m_nBevel(2), m_bSelected(FALSE), m_bMarked(FALSE),
      m_clrMark(RGB(255, 0, 0)), m_clrText(RGB(0, 0, 0)), m_bLayoutDirty(TRUE), m_bCreated(FALSE),
      m_nEdgeStart(0), m_nEdgeEnd(0), m_nFrameEnd(0), m_nMarkEnd(0), m_clrFace(RGB(192, 192, 192)),
      m_hFont(nullptr)
{ }

// Flagging the layout dirty here makes the next GetInset or Draw recompute the insets from the new
// style.
void CGXBPanel::Create(CGXBCalendar* pCalendar, int nFrameWord, int nStyle)
{
    m_pCalendar = pCalendar;
    m_nFrameWord = nFrameWord;
    m_nStyle = nStyle;
    m_bLayoutDirty = TRUE;
    m_bCreated = TRUE;
}

// Style and frame-width changes only flag the layout; the insets are recomputed lazily on the next
// GetInset or Draw.
void CGXBPanel::SetStyle(int nStyle)
{
    m_nStyle = nStyle;
    m_bLayoutDirty = TRUE;
}

void CGXBPanel::SetFrameWidth(int nWidth)
{
    m_nFrameWidth = nWidth;
    m_bLayoutDirty = TRUE;
}

void CGXBPanel::SetRect(const CRect& rect) { m_rect = rect; }

// Each inset includes the ones outside it, and each layer reserves space if either its selected or
// its unselected bit is set, so the panel's layout does not shift when selection toggles. With all
// three layers and a frame width of 3, edge ends at 1, frame at 4 and mark at 7.
void CGXBPanel::ComputeInsets()
{
    if (!m_bLayoutDirty)
        return;
    m_nEdgeStart = 0;
    m_nEdgeEnd = (m_nStyle & (GXB_PANEL_EDGE_SELECTED | GXB_PANEL_EDGE_UNSELECTED)) ? 1 : 0;
    m_nFrameEnd = m_nEdgeEnd +
        ((m_nStyle & (GXB_PANEL_FRAME_SELECTED | GXB_PANEL_FRAME_UNSELECTED)) ? m_nFrameWidth : 0);
    m_nMarkEnd = m_nFrameEnd +
        ((m_nStyle & (GXB_PANEL_MARK_SELECTED | GXB_PANEL_MARK_UNSELECTED)) ? m_nFrameWidth : 0);
    m_bLayoutDirty = FALSE;
}

// The total inset is the mark's end, the distance from the panel's border to its content.
int CGXBPanel::GetInset()
{
    ComputeInsets();
    return m_nMarkEnd;
}

void CGXBPanel::Draw(CDC& dc)
{
    ComputeInsets();
    const CGXSysColorCache& colors = GXGetSysColorCache();
    CRect rect = m_rect;
    if (rect.IsRectEmpty())
        return;
    // The 3-D edge.
    if (m_nStyle & (m_bSelected ? GXB_PANEL_EDGE_SELECTED : GXB_PANEL_EDGE_UNSELECTED))
        dc.Draw3dRect(&rect, colors.m_clrBtnHilite, colors.m_clrBtnShadow);
    // The edge's pixel is skipped even when only the other state's edge bit is set, keeping the
    // interior in the same place for both states.
    rect.DeflateRect(m_nEdgeEnd, m_nEdgeEnd);
    // The frame: sunken when selected.
    int nFrame = m_nFrameEnd - m_nEdgeEnd;
    // Draws nFrame nested one-pixel rings; when selected the shadow color goes on the top-left, so
    // the frame looks pressed in.
    if (m_nStyle & (m_bSelected ? GXB_PANEL_FRAME_SELECTED : GXB_PANEL_FRAME_UNSELECTED)) {
        CRect rectFrame = rect;
        for (int i = 0; i < nFrame && !rectFrame.IsRectEmpty(); ++i) {
            if (m_bSelected)
                dc.Draw3dRect(&rectFrame, colors.m_clrBtnShadow, colors.m_clrBtnHilite);
            else
                dc.Draw3dRect(&rectFrame, colors.m_clrBtnHilite, colors.m_clrBtnShadow);
            rectFrame.DeflateRect(1, 1);
        }
    } else if (nFrame > 0) {
        CRect rectFrame = rect;
        for (int i = 0; i < nFrame && !rectFrame.IsRectEmpty(); ++i) {
            dc.Draw3dRect(&rectFrame, m_clrFace, m_clrFace);
            rectFrame.DeflateRect(1, 1);
        }
    }
    rect.DeflateRect(nFrame, nFrame);
    if (rect.IsRectEmpty())
        return;
    // The interior and its text.
    dc.FillSolidRect(&rect, m_clrFace);
    CRect rectText = rect;
    // The text is kept inside the mark's band so the mark ring, drawn later over the interior,
    // does not cover it.
    rectText.DeflateRect(m_nMarkEnd - m_nFrameEnd, m_nMarkEnd - m_nFrameEnd);
    DrawContent(dc, rectText);
    // The mark.
    if (m_bMarked &&
        (m_nStyle & (m_bSelected ? GXB_PANEL_MARK_SELECTED : GXB_PANEL_MARK_UNSELECTED))) {
        CRect rectMark = rect;
        for (int i = 0; i < m_nFrameWidth && !rectMark.IsRectEmpty(); ++i) {
            dc.Draw3dRect(&rectMark, m_clrMark, m_clrMark);
            rectMark.DeflateRect(1, 1);
        }
    }
}

void CGXBPanel::DrawContent(CDC& dc, const CRect& rect)
{
    if (m_strText.IsEmpty())
        return;
    const CGdiSelection font(dc.GetSafeHdc(), m_hFont); // none selected without a font
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(UseOtherMonthColor() ? m_clrOtherMonth : m_clrText);
    CRect rectText = rect;
    UINT nFormat = DT_SINGLELINE | DT_NOPREFIX;
    // Uncentered text starts a tenth of the way in from the top-left: a 40 by 30 rectangle moves
    // it 4 pixels right and 3 down.
    if (m_nStyle & GXB_PANEL_CENTER)
        nFormat |= DT_CENTER | DT_VCENTER;
    else
        rectText.DeflateRect(rect.Width() / 10, rect.Height() / 10, 0, 0);
    dc.DrawText(m_strText, m_strText.GetLength(), &rectText, nFormat);
}

// ---------------------------------------------------------------------------------------

CGXBDayBox::CGXBDayBox() : m_bDateSet(FALSE), m_bOtherMonth(FALSE) { }

// The displayed text is the bare day number, so day 5 shows as "5".
void CGXBDayBox::SetDate(const COleDateTime& date)
{
    m_date = date;
    m_bDateSet = TRUE;
    CString str;
    str.Format("%d", date.GetDay());
    SetText(str);
}

// ---------------------------------------------------------------------------------------

CGXBDayBar::CGXBDayBar() : m_nFirstDayOfWeek(1) { }

CString CGXBDayBar::GetDayText(int nDay) const
{
    return GXBGetDayName(nDay, (m_nStyle & GXB_PANEL_FULL_DAY) != 0);
}

// Lays the seven names out over the whole m_rect and ignores the inset rectangle passed in.
void CGXBDayBar::DrawContent(CDC& dc, const CRect&)
{
    static const double columns[8] = {0, 0.143, 0.286, 0.429, 0.572, 0.715, 0.858, 1.0};
    const CGdiSelection font(dc.GetSafeHdc(), m_hFont); // none selected without a font
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_clrText);
    UINT nOldAlign = dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    int w = m_rect.Width();
    // The baseline sits half the ascent below the vertical middle, which centers the letters'
    // ascent in the bar.
    int y = m_rect.top + m_rect.Height() / 2 + tm.tmAscent / 2;
    for (int i = 0; i < 7; ++i) {
        // Rotates from the first day of the week: with m_nFirstDayOfWeek 2, column 0 shows day 2
        // and column 6 wraps to (1 + 6) % 7 + 1 = 1.
        int nDay = (m_nFirstDayOfWeek - 1 + i) % 7 + 1;
        // Text is centered between the column's two edges: with a width of 700, column 0 is
        // centered at 700 * 0.143 / 2, about 50 pixels from the left.
        int x = m_rect.left + (int)(w * (columns[i] + columns[i + 1]) / 2);
        CString str = GetDayText(nDay);
        dc.TextOut(x, y, str);
    }
    dc.SetTextAlign(nOldAlign);
}

// ---------------------------------------------------------------------------------------

CGXBCalTitle::CGXBCalTitle() : m_bMonthButtons(FALSE), m_bYearButtons(FALSE) { }

CGXBCalTitle::~CGXBCalTitle()
{
    for (CButton& button : m_buttons)
        if (button.GetSafeHwnd() != nullptr)
            button.DestroyWindow();
}

// texts, ids and m_buttons share the index i, so this order has to match the gx button indexes
// that SetRect uses. Buttons start at a 1 by 1 rectangle until SetRect places them.
BOOL CGXBCalTitle::CreateButtons(CWnd* pParent, BOOL bMonthButtons, BOOL bYearButtons)
{
    static const char* const texts[4] = {"<<", "<", ">", ">>"};
    static const UINT ids[4] = {GXB_IDC_PREVYEAR, GXB_IDC_PREVMONTH, GXB_IDC_NEXTMONTH,
                                GXB_IDC_NEXTYEAR};
    m_bMonthButtons = bMonthButtons;
    m_bYearButtons = bYearButtons;
    for (int i = 0; i < 4; ++i) {
        BOOL bWanted = (i == gxPrevMonth || i == gxNextMonth) ? bMonthButtons : bYearButtons;
        // Buttons already created are skipped, so a repeated call creates only the missing ones; a
        // failed Create returns at once and keeps the buttons made before it.
        if (!bWanted || m_buttons[i].GetSafeHwnd() != nullptr)
            continue;
        if (!m_buttons[i].Create(texts[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 1, 1),
                                 pParent, ids[i]))
            return FALSE;
    }
    return TRUE;
}

void CGXBCalTitle::SetRect(const CRect& rect)
{
    CGXBPanel::SetRect(rect);
    int w = rect.Width(), h = rect.Height();
    int top = rect.top + h / 5, bottom = rect.top + h * 4 / 5;
    // Buttons take the middle three fifths of the height and span fractions of the width, counted
    // from the left edge or mirrored from the right. With a width of 200, the previous-year button
    // covers 10 to 30 from the left and the previous-month button 30 to 50.
    auto place = [&](int nButton, double from, double to, BOOL bRight) {
        if (m_buttons[nButton].GetSafeHwnd() == nullptr)
            return;
        int left = (int)(w * from), right = (int)(w * to);
        CRect r = bRight ? CRect(rect.right - right, top, rect.right - left, bottom)
                         : CRect(rect.left + left, top, rect.left + right, bottom);
        m_buttons[nButton].MoveWindow(&r);
    };
    if (m_bYearButtons) {
        place(gxPrevYear, 0.05, 0.15, FALSE);
        place(gxPrevMonth, 0.15, 0.25, FALSE);
        place(gxNextMonth, 0.15, 0.25, TRUE);
        place(gxNextYear, 0.05, 0.15, TRUE);
    } else {
        place(gxPrevMonth, 0.05, 0.15, FALSE);
        place(gxNextMonth, 0.05, 0.15, TRUE);
    }
}

// The title reads the month name, a space and the year, with a full or short name depending on the
// style bit.
void CGXBCalTitle::SetDate(const COleDateTime& date)
{
    CString str;
    CString strMonth = GXBGetMonthName(date.GetMonth(), (m_nStyle & GXB_PANEL_FULL_MONTH) != 0);
    str.Format("%s %d", (LPCTSTR)strMonth, date.GetYear());
    SetText(str);
}
