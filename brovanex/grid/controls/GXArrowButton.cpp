/*
 * Makes the repeating buttons of a composite control and draws their glyphs. A press fires the
 * composite's OnChildButtonClicked at once and starts a Windows timer on the grid window, with the
 * button's own address as the timer id. Each tick reaches TimerProc, which goes on only for
 * buttons still in the live set, and then OnRepeatTimer and Repeat; mouse moves call Repeat too.
 * Repeat fires another click only while the button is pressed under the pointer and the current
 * delay has passed on the library's clock. Release, cancel mode and destruction each stop the
 * timer and take the button out of the set.
 */
#include "controls/GXArrowButton.h"
#include "controls/GXControl.h"
#include "core/GXDrawingAndFormatting.h"
#include "core/GXGridCore.h"
#include "core/GXLibraryState.h"
#include "fw/clock.h"
#include "fw/dc.h"

#include <algorithm>
#include <set>

namespace {
// The buttons whose timer runs: a tick for a button destroyed meanwhile is dropped. The
// timers run on the user-interface thread only.
std::set<CGXArrowButton*>& LiveTimers()
{
    static std::set<CGXArrowButton*> s_set;
    return s_set;
}

void BlackRow(CDC* pDC, int x, int y, int cx, int nBottom)
{
    // Rows at or below the rectangle's bottom are skipped, and so are empty rows, so a short face
    // never gets painted past its edge.
    if (y < nBottom && cx > 0)
        GXFillSolidRectXYWH(pDC, x, y, cx, 1, RGB(0, 0, 0));
}
} // namespace

CGXArrowButton::CGXArrowButton(CGXControl* pComposite)
    : CGXButton(pComposite), m_dwLastRepeat(0), m_dwDelay(500), m_ptLast(0, 0), m_nTimer(0),
      m_hTimerWnd(nullptr)
{ }

CGXArrowButton::~CGXArrowButton() { StopTimer(); }

void CALLBACK CGXArrowButton::TimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    CGXArrowButton* pButton = reinterpret_cast<CGXArrowButton*>(nIDEvent);
    // StopTimer takes the button out of the set, so a tick already queued for a stopped or
    // destroyed button does nothing.
    if (LiveTimers().count(pButton) != 0)
        pButton->OnRepeatTimer();
}

void CGXArrowButton::StartTimer()
{
    // A second press while the timer runs replaces the old timer instead of leaving it running.
    StopTimer();
    CWnd* pWnd = m_pComposite->Grid()->GetGridWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    // The button's address is the timer's id: unique among the grid window's timers.
    m_hTimerWnd = pWnd->GetSafeHwnd();
    m_nTimer = ::SetTimer(m_hTimerWnd, reinterpret_cast<UINT_PTR>(this), s_nTimerInterval,
                          &CGXArrowButton::TimerProc);
    // SetTimer returns 0 when it fails; the button then stays out of the set and IsRepeating
    // reports false.
    if (m_nTimer != 0)
        LiveTimers().insert(this);
    else
        m_hTimerWnd = nullptr;
}

void CGXArrowButton::StopTimer()
{
    // The timer is killed only while its window still exists; the fields and the set entry are
    // cleared either way.
    if (m_nTimer != 0 && ::IsWindow(m_hTimerWnd))
        ::KillTimer(m_hTimerWnd, m_nTimer);
    m_nTimer = 0;
    m_hTimerWnd = nullptr;
    LiveTimers().erase(this);
}

BOOL CGXArrowButton::LButtonDown(UINT nFlags, CPoint point)
{
    CGXButton::LButtonDown(nFlags, point);
    m_ptLast = point;
    m_dwLastRepeat = GXGetClock().Now();
    // Each press starts over with the 500 ms first delay.
    m_dwDelay = 500;
    StartTimer();
    m_pComposite->OnChildButtonClicked(this);
    return TRUE;
}

void CGXArrowButton::Repeat(CPoint point)
{
    if (!m_bPressed || !HitTest(point))
        return;
    const DWORD dwNow = GXGetClock().Now();
    // The unsigned difference stays right when the clock wraps around.
    if (dwNow - m_dwLastRepeat < m_dwDelay)
        return;
    // After the first 500 ms the delay drops to 150; each later repeat takes off 5 ms (150, 145,
    // ... 55, 50) and then it stays at 50.
    if (m_dwDelay > 150)
        m_dwDelay = 150;
    else if (m_dwDelay > 50)
        m_dwDelay -= 5;
    m_dwLastRepeat = dwNow;
    m_pComposite->OnChildButtonClicked(this);
}

BOOL CGXArrowButton::MouseMove(UINT nFlags, CPoint point)
{
    CGXButton::MouseMove(nFlags, point);
    m_ptLast = point;
    Repeat(point);
    return TRUE;
}

void CGXArrowButton::OnRepeatTimer()
{
    // Tracking has ended without LButtonUp reaching this button, so the timer stops by itself.
    if (!m_bTracking) {
        StopTimer();
        return;
    }
    Repeat(m_ptLast);
}

BOOL CGXArrowButton::LButtonUp(UINT, CPoint)
{
    StopTimer();
    m_bTracking = FALSE;
    SetPressed(FALSE);
    return TRUE;
}

void CGXArrowButton::OnCancelMode()
{
    StopTimer();
    CGXButton::OnCancelMode();
}

void CGXArrowButton::DrawArrow(CDC* pDC, BOOL bActive, BOOL bUp)
{
    if (!bActive)
        return;
    const BOOL bPressed = IsActive() && m_bPressed;
    DrawFace(pDC, m_rect, bPressed);
    const int h = m_rect.Height();
    if (h < 5)
        return;
    const BOOL bLarge = h >= 8;
    const int nGlyph = bLarge ? 7 : 5;
    // A 10-pixel-high up arrow is large: y = top + (10 - 5) / 2 = top + 2.
    int y = m_rect.top + (bLarge ? (h - (bUp ? 5 : 4)) / 2 : (h - (bUp ? 3 : 2)) / 2);
    // For an 11-pixel-wide face, (11 - 7) / 2 puts the glyph 2 pixels in; a face narrower than the
    // glyph starts at its left edge.
    int x = m_rect.left + std::max(0, (m_rect.Width() - nGlyph) / 2);
    if (m_bPressed) {
        ++x;
        ++y;
    }
    // The rows, each centred on the glyph's width: up 1, 3, 5 (and 7 from 8 pixels high);
    // down 7, 5, 3 (and 1 from 8 pixels high). The small down arrow is placed as 5 wide, so
    // its first row reaches one pixel out on either side.
    static const int s_anUp[4] = {1, 3, 5, 7}, s_anDown[4] = {7, 5, 3, 1};
    const int* anRows = bUp ? s_anUp : s_anDown;
    const int nRows = bLarge ? 4 : 3;
    for (int i = 0; i < nRows; ++i)
        BlackRow(pDC, x + (nGlyph - anRows[i]) / 2, y + i, anRows[i], m_rect.bottom);
}

void CGXHotSpotButton::Draw(CDC* pDC, BOOL bActive)
{
    if (!bActive)
        return;
    DrawFace(pDC, m_rect, IsActive() && m_bPressed);
    // A face under 12 pixels high gets no glyph; the glyph reaches 11 rows below its origin.
    if (m_rect.Height() < 12)
        return;
    const int nShift = m_bPressed ? 1 : 0;
    const int x = m_rect.left + nShift, y = m_rect.top + nShift;
    GXFillSolidRectXYWH(pDC, x + 3, y + 3, 6, 2, RGB(0, 0, 0));
    GXFillSolidRectXYWH(pDC, x + 6, y + 4, 3, 3, RGB(0, 0, 0));
    // Four rows narrowing 7, 5, 3, 1 pixels, each one pixel lower and one pixel further right than
    // the last.
    for (int i = 0; i < 4; ++i)
        GXFillSolidRectXYWH(pDC, x + 4 + i, y + 7 + i, 7 - 2 * i, 1, RGB(0, 0, 0));
}
