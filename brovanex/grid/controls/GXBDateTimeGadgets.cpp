// The date-time window's gadgets: the timers, clock and beeps they share, the base gadget and
// the static text. The editable fields are in GXBDateTimeFieldGadgets.cpp, the spin pair and
// the drop button in GXBDateTimeButtonGadgets.cpp.
#include "controls/GXBDateTimeGadgets.h"
#include "controls/GXBDateTimeCtrl.h"
#include "core/GXLibraryState.h"
#include "core/GXSysColorCache.h"
#include "fw/clock.h"
#include "fw/resource_chain.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>

// Registers runtime-class information for the gadget hierarchy with CObject.
IMPLEMENT_DYNAMIC(CGXBDTGadget, CObject)
IMPLEMENT_DYNAMIC(CGXBDTStaticGadget, CGXBDTGadget)
IMPLEMENT_DYNAMIC(CGXBDTNumericGadget, CGXBDTGadget)
IMPLEMENT_DYNAMIC(CGXBDTListGadget, CGXBDTGadget)
IMPLEMENT_DYNAMIC(CGXBDTSpinGadget, CGXBDTGadget)
IMPLEMENT_DYNAMIC(CGXBDTButtonGadget, CGXBDTGadget)

// ---------------------------------------------------------------------------------------
// Timers, clock and beeps of this copy of the library (user-interface thread only).

namespace {

// A running gadget timer. The clock's timer thread reads it (hWnd, nID, bTickPosted) until
// the clock has stopped the timer; only then does the entry go.
struct CGadgetTimer
{
    CGXBDTGadget* pGadget;
    fw::Clock* pClock; // the clock that runs it stops it
    // This is the clock's own handle for the periodic timer. It stays 0 until StartPeriodic
    // succeeds.
    UINT nClockTimer = 0;
    HWND hWnd; // the date-time window its ticks are posted to
    UINT_PTR nID;
    // The clock thread sets this flag with exchange, and GXBOnGadgetTimer clears it on the
    // user-interface thread. So at most one tick per timer waits in the queue, and a failed
    // PostMessageA resets it so the next period retries.
    std::atomic<bool> bTickPosted {false}; // a tick is on its way: no second one is posted
};

struct CGadgetState
{
    // The timers by id (user-interface thread).
    std::map<UINT_PTR, std::unique_ptr<CGadgetTimer>> timers;
    // Ids grow from 1, so 0 always means no timer.
    UINT_PTR nLastID = 0;
    int nBeeps = 0;
};

CGadgetState& State()
{
    // A function-local static, built on first use and shared by every gadget.
    static CGadgetState state;
    return state;
}

// Runs on the clock's timer thread, so it touches only the atomic flag and fields that are fixed
// once the timer starts.
void PostGadgetTick(void* pUser)
{
    CGadgetTimer* pTimer = static_cast<CGadgetTimer*>(pUser);
    if (!pTimer->bTickPosted.exchange(true) &&
        !::PostMessageA(pTimer->hWnd, GXBDT_GADGET_TICK, pTimer->nID, 0))
        pTimer->bTickPosted = false;
}

} // namespace

void GXBOnGadgetTimer(UINT_PTR nIDEvent)
{
    auto& timers = State().timers;
    auto it = timers.find(nIDEvent);
    // A tick for a timer already stopped is ignored.
    if (it == timers.end())
        return;
    // The flag is cleared before OnTimer runs, so the clock may post the next tick meanwhile.
    it->second->bTickPosted = false;
    it->second->pGadget->OnTimer(nIDEvent);
}

int GXBGetGadgetTimerCount() { return (int)State().timers.size(); }

COleDateTime GXBGetCurrentTime() { return COleDateTime(GXGetClock().LocalTime()); }

void GXBBeep(UINT nType)
{
    // Counted before beeping so tests can see refused input.
    ++State().nBeeps;
    ::MessageBeep(nType);
}

int GXBGetBeepCount() { return State().nBeeps; }

// ---------------------------------------------------------------------------------------
// The base.

CGXBDTGadget::CGXBDTGadget()
    : m_rect(0, 0, 0, 0), m_nStyle(gxCanFocus), m_bFocus(FALSE), m_nID(GXBDT_ID_STATIC),
      m_nValue(0), m_pCtrl(nullptr)
{ }

CGXBDTGadget::~CGXBDTGadget()
{
    auto& timers = State().timers;
    for (auto it = timers.begin(); it != timers.end();) {
        // The clock is stopped before the entry is erased, so the timer thread no longer reads the
        // CGadgetTimer when unique_ptr frees it.
        if (it->second->pGadget == this) {
            it->second->pClock->StopPeriodic(it->second->nClockTimer);
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

void CGXBDTGadget::Create(CGXBDateTimeCtrl* pCtrl, int nID, int nStyle)
{
    m_pCtrl = pCtrl;
    m_nID = nID;
    m_nStyle = nStyle;
}

void CGXBDTGadget::CalcSize(CDC&) { }
void CGXBDTGadget::Draw(CDC&) { }

void CGXBDTGadget::SetFocus(BOOL bFocus)
{
    // A gadget without gxCanFocus never takes the focus look, and an unchanged state causes no
    // redraw.
    if (!CanFocus() || m_bFocus == bFocus)
        return;
    m_bFocus = bFocus;
    Redraw();
}

void CGXBDTGadget::OnKeyDown(UINT) { }
void CGXBDTGadget::OnChar(UINT) { }
void CGXBDTGadget::OnLButtonDown(CPoint) { }
void CGXBDTGadget::OnLButtonUp(CPoint) { }
void CGXBDTGadget::OnMouseMove(CPoint) { }
void CGXBDTGadget::OnCancelMode() { }
void CGXBDTGadget::OnTimer(UINT_PTR) { }
void CGXBDTGadget::OnSysColorChange() { }

void CGXBDTGadget::SetValue(int nValue)
{
    if (m_nValue == nValue)
        return;
    m_nValue = nValue;
    Redraw();
}

UINT_PTR CGXBDTGadget::StartTimer(UINT nElapse)
{
    const HWND hWnd = m_pCtrl != nullptr ? m_pCtrl->GetSafeHwnd() : nullptr;
    // A gadget with no owner window gets no timer and 0.
    if (hWnd == nullptr)
        return 0;
    CGadgetState& state = State();
    auto pTimer = std::make_unique<CGadgetTimer>();
    pTimer->pGadget = this;
    pTimer->pClock = &GXGetClock();
    pTimer->hWnd = hWnd;
    // The id is consumed even if the start fails; that number is then never used.
    pTimer->nID = ++state.nLastID;
    pTimer->nClockTimer = pTimer->pClock->StartPeriodic(nElapse, PostGadgetTick, pTimer.get());
    if (pTimer->nClockTimer == 0)
        return 0;
    const UINT_PTR nID = pTimer->nID;
    // The callback holds the heap object's address, which stays valid when the unique_ptr moves
    // into the map.
    state.timers[nID] = std::move(pTimer);
    return nID;
}

void CGXBDTGadget::StopTimer(UINT_PTR& nIDEvent)
{
    if (nIDEvent == 0)
        return;
    auto& timers = State().timers;
    auto it = timers.find(nIDEvent);
    // A timer owned by another gadget is not stopped, but the caller's id is still cleared.
    if (it != timers.end() && it->second->pGadget == this) {
        it->second->pClock->StopPeriodic(it->second->nClockTimer);
        timers.erase(it);
    }
    nIDEvent = 0;
}

BOOL CGXBDTGadget::Notify(int nCode, int nArg)
{
    return m_pCtrl != nullptr && m_pCtrl->OnGadgetNotify(nCode, m_nID, nArg);
}

void CGXBDTGadget::Redraw()
{
    if (m_pCtrl != nullptr)
        m_pCtrl->InvalidateGadget(this);
}

void CGXBDTGadget::PrepareColors(CDC& dc, const CRect& rect, BOOL bHighlight)
{
    dc.SetBkMode(TRANSPARENT);
    if (bHighlight) {
        const CGXSysColorCache& colors = GXGetSysColorCache();
        // Highlighted fields are filled with the cached system highlight colour. Otherwise the
        // DC's current text colour is left as it is.
        dc.FillSolidRect(&rect, colors.m_clrHighlight);
        dc.SetTextColor(colors.m_clrHighlightText);
    }
}

// ---------------------------------------------------------------------------------------
// Static text.

void CGXBDTStaticGadget::Create(CGXBDateTimeCtrl* pCtrl, LPCTSTR pszText)
{
    CGXBDTGadget::Create(pCtrl, GXBDT_ID_STATIC, 0);
    m_strText = pszText;
}

void CGXBDTStaticGadget::CalcSize(CDC& dc)
{
    CRect rect(0, 0, 0, 0);
    if (!m_strText.IsEmpty())
        dc.DrawText(m_strText, m_strText.GetLength(), &rect,
                    DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
    else {
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        // Empty text measures 0 wide and one font line high, so the gadget keeps the row height.
        rect.bottom = tm.tmHeight;
    }
    // Only the size changes; left and top stay where the layout put them.
    m_rect.right = m_rect.left + rect.Width();
    m_rect.bottom = m_rect.top + rect.Height();
}

void CGXBDTStaticGadget::Draw(CDC& dc)
{
    CRect rect = m_rect;
    dc.SetBkMode(TRANSPARENT);
    // Draws into m_rect, and DT_NOCLIP lets text that overruns it stay visible.
    dc.DrawText(m_strText, m_strText.GetLength(), &rect, DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
}
