// CGXBCalendar: selecting and marking days, moving the focus and the displayed month by days,
// weeks, months and years, choosing or cancelling, and the keys.
#include "controls/GXBCalendar.h"
#include "controls/GXBDateNames.h"
#include "controls/GXBDateTimeCtrl.h"

#include <windows.h>

#include <algorithm>

namespace {

// Packs the date into an integer that sorts in calendar order and ignores the time of day: month
// 3, day 7 of year Y gives Y * 10000 + 307.
int DayKey(const COleDateTime& date)
{
    return date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Selection and marks.

BOOL CGXBCalendar::IsDateMarked(const COleDateTime& date) const
{
    // m_marked is kept in ascending key order by MarkDate, so the scan can stop at the first entry
    // past the key.
    int nKey = DayKey(date);
    for (POSITION pos = m_marked.GetHeadPosition(); pos != nullptr;) {
        int nEntry = DayKey(m_marked.GetNext(pos));
        if (nEntry == nKey)
            return TRUE;
        if (nEntry > nKey)
            break;
    }
    return FALSE;
}

void CGXBCalendar::Notify(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The notification is posted, so its handler runs later, and it is dropped when no notify
    // window exists.
    if (m_pNotify != nullptr && m_pNotify->GetSafeHwnd() != nullptr)
        m_pNotify->PostMessage(nMessage, wParam, lParam);
}

void CGXBCalendar::SelectDate(DATE date, BOOL bSelect) { SelectDate(COleDateTime(date), bSelect); }

// Invalid dates and dates with a negative year are ignored without any notification.
void CGXBCalendar::SelectDate(const COleDateTime& dateIn, BOOL bSelect)
{
    if (dateIn.GetStatus() != COleDateTime::valid || dateIn.GetYear() < 0)
        return;
    COleDateTime date = Noon(dateIn);
    // The focus date moves even when bSelect is FALSE, which clears the selection pointer but
    // keeps the focus there.
    m_focusDate = date;
    if (bSelect) {
        m_selectedDate = date;
        m_pSelected = &m_selectedDate;
    } else {
        m_pSelected = nullptr;
    }
    // FindBox can return null for a date outside the displayed boxes; every box is then deselected
    // and the focus box becomes null.
    CGXBDayBox* pBox = FindBox(date);
    for (CGXBDayBox& box : m_boxes)
        if (&box != pBox)
            box.SetSelected(FALSE);
    m_pFocusBox = pBox;
    if (pBox != nullptr)
        pBox->SetSelected(bSelect && pBox->IsSelectable());
    // Before the calendar is live, only the state changes: no repaint, notifications or focus
    // change.
    if (!m_bLive)
        return;
    Invalidate(FALSE);
    // The lParam carries the box pointer, which may be null.
    Notify(GXB_CAL_SELCHANGE, bSelect, (LPARAM)pBox);
    // With this behavior a selection also reports itself as a choice straight to the notify
    // window.
    if (m_nBehavior & GXB_CAL_SELECT_CHOOSES)
        Notify(GXB_CAL_CHOSEN, 0, 0);
    if (::GetFocus() != m_hWnd)
        SetFocus();
}

void CGXBCalendar::ToggleSelect(DATE date) { ToggleSelect(COleDateTime(date)); }

void CGXBCalendar::ToggleSelect(const COleDateTime& date)
{
    CGXBDayBox* pBox = FindBox(date);
    // A date outside the displayed boxes counts as unselected, so toggling it selects it.
    BOOL bSelected = pBox != nullptr && pBox->IsSelected();
    SelectDate(date, !bSelected);
    // Choose posts GXB_CAL_CHOSEN to this window, and its handler notifies again and hides the
    // calendar.
    if (m_nBehavior & GXB_CAL_SELECT_CHOOSES)
        Choose();
}

void CGXBCalendar::MarkDate(DATE date, BOOL bMark) { MarkDate(COleDateTime(date), bMark); }

void CGXBCalendar::MarkDate(const COleDateTime& dateIn, BOOL bMark)
{
    if (dateIn.GetStatus() != COleDateTime::valid || dateIn.GetYear() < 0)
        return;
    COleDateTime date = Noon(dateIn);
    CGXBDayBox* pBox = FindBox(date);
    // A displayed box that is not markable blocks the whole change, including the list; dates
    // outside the display are still recorded in the list.
    if (pBox != nullptr) {
        if (!pBox->IsMarkable())
            return;
        pBox->SetMarked(bMark);
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
    }
    // The change is reported even when the list already holds or lacks the date.
    Notify(GXB_CAL_MARKCHANGE, bMark, (LPARAM)pBox);
    int nKey = DayKey(date);
    POSITION pos = m_marked.GetHeadPosition();
    // Keeps m_marked sorted and free of duplicates: marking an existing date or unmarking an
    // absent one changes nothing. With keys 100 and 300, marking 200 inserts before 300, and
    // marking 400 falls through to AddTail.
    while (pos != nullptr) {
        POSITION posEntry = pos;
        int nEntry = DayKey(m_marked.GetNext(pos));
        if (nEntry == nKey) {
            if (!bMark)
                m_marked.RemoveAt(posEntry);
            return;
        }
        if (nEntry > nKey) {
            if (bMark)
                m_marked.InsertBefore(posEntry, date);
            return;
        }
    }
    if (bMark)
        m_marked.AddTail(date);
}

void CGXBCalendar::ToggleMark(DATE date) { ToggleMark(COleDateTime(date)); }

// The toggle reads the marked list rather than a box, so it also works for dates that are not
// displayed.
void CGXBCalendar::ToggleMark(const COleDateTime& date) { MarkDate(date, !IsDateMarked(date)); }

// ---------------------------------------------------------------------------------------
// Moving the focus and the display.

COleDateTime CGXBCalendar::FocusOrDisplayDate(BOOL bMoveFocus) const
{
    return bMoveFocus && m_pFocusBox != nullptr ? m_pFocusBox->GetDate() : m_displayDate;
}

BOOL CGXBCalendar::MoveFocusBySeconds(long nSeconds)
{
    // Converts seconds to fractional days: 86400 moves one day and 3600 one twenty-fourth of a
    // day.
    return MoveFocus(COleDateTimeSpan(nSeconds / 86400.0));
}

BOOL CGXBCalendar::MoveFocus(const COleDateTimeSpan& span)
{
    // Focus moves need a focus box, because the target is measured from that box's date.
    if (m_pFocusBox == nullptr) {
        Beep();
        return FALSE;
    }
    COleDateTime target = Noon(m_pFocusBox->GetDate() + span);
    if (target.GetStatus() != COleDateTime::valid || target.GetYear() < 0 ||
        !IsDateAllowed(target.GetYear(), target.GetMonth(), target.GetDay())) {
        Beep();
        return FALSE;
    }
    // A target in another month first changes the displayed month, so that FindBox in SelectDate
    // can find its box.
    if ((target.GetMonth() != m_displayDate.GetMonth() ||
         target.GetYear() != m_displayDate.GetYear()) &&
        !SetDisplayDate(target, TRUE))
        return FALSE;
    SelectDate(target, TRUE);
    return TRUE;
}

BOOL CGXBCalendar::MoveDisplayBySeconds(long nSeconds)
{
    return MoveDisplay(COleDateTimeSpan(nSeconds / 86400.0));
}

BOOL CGXBCalendar::MoveDisplay(const COleDateTimeSpan& span)
{
    // Display moves are measured from m_displayDate and never touch the selection themselves.
    COleDateTime target = Noon(m_displayDate + span);
    if (target.GetStatus() != COleDateTime::valid || target.GetYear() < 0 ||
        !IsDateAllowed(target.GetYear(), target.GetMonth(), target.GetDay())) {
        Beep();
        return FALSE;
    }
    return SetDisplayDate(target, TRUE);
}

BOOL CGXBCalendar::NextDay(BOOL bMoveFocus)
{
    // One day or one week forward or back, moving either the focus box or only the display.
    return bMoveFocus ? MoveFocus(COleDateTimeSpan(1.0)) : MoveDisplay(COleDateTimeSpan(1.0));
}

BOOL CGXBCalendar::PrevDay(BOOL bMoveFocus)
{
    return bMoveFocus ? MoveFocus(COleDateTimeSpan(-1.0)) : MoveDisplay(COleDateTimeSpan(-1.0));
}

BOOL CGXBCalendar::NextWeek(BOOL bMoveFocus)
{
    return bMoveFocus ? MoveFocus(COleDateTimeSpan(7.0)) : MoveDisplay(COleDateTimeSpan(7.0));
}

BOOL CGXBCalendar::PrevWeek(BOOL bMoveFocus)
{
    return bMoveFocus ? MoveFocus(COleDateTimeSpan(-7.0)) : MoveDisplay(COleDateTimeSpan(-7.0));
}

namespace {

// The first of the month nMonths away; invalid outside the calendar's years.
COleDateTime FirstOfMonth(const COleDateTime& from, int nMonths)
{
    // Counts months from year zero so carries work: month 12 of year Y plus 1 gives index Y * 12 +
    // 12, which is month 1 of Y + 1, and January minus 1 gives month 12 of Y - 1.
    int nIndex = from.GetYear() * 12 + from.GetMonth() - 1 + nMonths;
    return COleDateTime(nIndex / 12, nIndex % 12 + 1, 1, 12, 0, 0);
}

// The same day nYears away (29 February becomes 28 February).
COleDateTime SameDayInYear(const COleDateTime& from, int nYears)
{
    int nYear = from.GetYear() + nYears;
    // The day is clamped to the target month's length, which turns day 29 into 28 in a shorter
    // February.
    int nDay = std::min(from.GetDay(), GXBDaysInMonth(nYear, from.GetMonth()));
    return COleDateTime(nYear, from.GetMonth(), std::max(nDay, 1), 12, 0, 0);
}

} // namespace

BOOL CGXBCalendar::StepMonthsOrYears(int nSteps, BOOL bYears, BOOL bMoveFocus)
{
    COleDateTime from = FocusOrDisplayDate(bMoveFocus);
    if (bMoveFocus && m_pFocusBox == nullptr) {
        Beep();
        return FALSE;
    }
    // Month steps land on the first of the target month, while year steps keep the day of the
    // month.
    COleDateTime target = bYears ? SameDayInYear(from, nSteps) : FirstOfMonth(from, nSteps);
    // Only year targets are checked here; month targets are checked by MoveFocus or MoveDisplay.
    if (bYears &&
        (target.GetStatus() != COleDateTime::valid ||
         !IsDateAllowed(target.GetYear(), target.GetMonth(), target.GetDay()))) {
        Beep();
        return FALSE;
    }
    // The absolute target goes back to a span because the move functions add offsets to the same
    // base that from came from: the focus box's date or m_displayDate.
    return bMoveFocus ? MoveFocus(target - Noon(from)) : MoveDisplay(target - Noon(from));
}

BOOL CGXBCalendar::NextMonth(BOOL bMoveFocus) { return StepMonthsOrYears(1, FALSE, bMoveFocus); }

BOOL CGXBCalendar::PrevMonth(BOOL bMoveFocus) { return StepMonthsOrYears(-1, FALSE, bMoveFocus); }

BOOL CGXBCalendar::NextYear(BOOL bMoveFocus) { return StepMonthsOrYears(1, TRUE, bMoveFocus); }

BOOL CGXBCalendar::PrevYear(BOOL bMoveFocus) { return StepMonthsOrYears(-1, TRUE, bMoveFocus); }

void CGXBCalendar::OnNextMonthCmd()
{
    // The title buttons move only the display, and SetFocus gives the keyboard back to the
    // calendar after a button click has taken it.
    NextMonth(FALSE);
    SetFocus();
}

void CGXBCalendar::OnPrevMonthCmd()
{
    PrevMonth(FALSE);
    SetFocus();
}

void CGXBCalendar::OnNextYearCmd()
{
    NextYear(FALSE);
    SetFocus();
}

void CGXBCalendar::OnPrevYearCmd()
{
    PrevYear(FALSE);
    SetFocus();
}

// ---------------------------------------------------------------------------------------
// Choosing.

void CGXBCalendar::Choose()
{
    // Posting to itself delays the hide until the current message has been handled; without a
    // window nothing happens.
    if (m_hWnd != nullptr)
        PostMessage(GXB_CAL_CHOSEN, 0, 0);
}

void CGXBCalendar::Cancel()
{
    if (m_hWnd != nullptr)
        PostMessage(GXB_CAL_CANCELLED, 0, 0);
}

LRESULT CGXBCalendar::NotifyAndHide(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    Notify(nMessage, wParam, lParam);
    // m_bHiding is TRUE only while this ShowWindow call runs, so handlers it triggers can tell
    // that the hide is deliberate.
    m_bHiding = TRUE;
    ShowWindow(SW_HIDE);
    m_bHiding = FALSE;
    return 0;
}

LRESULT CGXBCalendar::OnChosenMsg(WPARAM wParam, LPARAM lParam)
{
    return NotifyAndHide(GXB_CAL_CHOSEN, wParam, lParam);
}

LRESULT CGXBCalendar::OnCancelledMsg(WPARAM wParam, LPARAM lParam)
{
    return NotifyAndHide(GXB_CAL_CANCELLED, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// Keys.

UINT CGXBCalendar::OnGetDlgCode()
{
    // Asking for all keys keeps a dialog from taking Enter, Escape and the arrows while keyboard
    // handling is on.
    return (m_nBehavior & GXB_CAL_KEYBOARD) ? DLGC_WANTALLKEYS | DLGC_WANTARROWS : 0;
}

void CGXBCalendar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!(m_nBehavior & GXB_CAL_KEYBOARD)) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    switch (nChar) {
    case VK_ESCAPE:
    case VK_CANCEL:
        Cancel();
        return;
    case VK_RETURN:
        // Enter can only choose when a focus box exists; otherwise it cancels.
        if (m_pFocusBox != nullptr)
            Choose();
        else
            Cancel();
        return;
    case VK_SPACE:
        if (m_focusDate.GetStatus() == COleDateTime::valid)
            ToggleSelect(m_focusDate);
        return;
    case VK_HOME:
        SelectDate(COleDateTime(m_displayDate.GetYear(), m_displayDate.GetMonth(), 1, 12, 0, 0),
                   TRUE);
        return;
    case VK_END: {
        // Day 28 plus four days always falls in the next month, and stepping back finds the last
        // day: a 31-day month steps back once to day 31, and a 28-day February steps back four
        // times to day 28.
        COleDateTime last(m_displayDate.GetYear(), m_displayDate.GetMonth(), 28, 12, 0, 0);
        last += COleDateTimeSpan(4.0);
        while (last.GetMonth() != m_displayDate.GetMonth())
            last = Noon(last - COleDateTimeSpan(1.0));
        SelectDate(last, TRUE);
        return;
    }
    }
    // Without Ctrl, the arrows move by days and weeks and the page keys by months; Escape, Enter,
    // Space, Home and End were already handled above whether Ctrl is down or not.
    if (!bCtrl) {
        switch (nChar) {
        case VK_LEFT:
        case VK_NUMPAD4:
            PrevDay(TRUE);
            break;
        case VK_RIGHT:
        case VK_NUMPAD6:
            NextDay(TRUE);
            break;
        case VK_UP:
        case VK_NUMPAD8:
            PrevWeek(TRUE);
            break;
        case VK_DOWN:
        case VK_NUMPAD2:
            NextWeek(TRUE);
            break;
        case VK_PRIOR:
            PrevMonth(TRUE);
            break;
        case VK_NEXT:
            NextMonth(TRUE);
            break;
        }
        return;
    }
    // With Ctrl, left and right move by months, and up, down and the page keys move by years.
    switch (nChar) {
    case VK_LEFT:
    case VK_NUMPAD4:
        PrevMonth(TRUE);
        break;
    case VK_RIGHT:
    case VK_NUMPAD6:
        NextMonth(TRUE);
        break;
    case VK_UP:
    case VK_NUMPAD8:
    case VK_PRIOR:
        PrevYear(TRUE);
        break;
    case VK_DOWN:
    case VK_NUMPAD2:
    case VK_NEXT:
        NextYear(TRUE);
        break;
    }
}
