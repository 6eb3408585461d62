// For the date-time window and calendar tests: the library's clock driven by the test, a
// parent window that counts change notifications, and message pumping.
#pragma once
#include "GridPump.h"
#include "GridTestClock.h"
#include "controls/GXBDateTimeCtrl.h"
#include "core/GXSysColorCache.h"
#include "fw/wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The library's manual clock for the date-time tests: its calendar reads the given time (and
// moves on with the clock); Tick moves the time on and delivers the gadget ticks that fell due.
class CDateTimeTestClock : public CGridTestClock
{
public:
    explicit CDateTimeTestClock(const COleDateTime& now)
    {
        SYSTEMTIME local {};
        local.wYear = (WORD)now.GetYear();
        local.wMonth = (WORD)now.GetMonth();
        local.wDay = (WORD)now.GetDay();
        local.wHour = (WORD)now.GetHour();
        local.wMinute = (WORD)now.GetMinute();
        local.wSecond = (WORD)now.GetSecond();
        SetLocalTime(local);
    }
    // Moves the time on by ms and delivers the ticks the gadget timers posted meanwhile.
    void Tick(DWORD ms)
    {
        Advance(ms);
        DeliverTicks();
    }
    // Delivers the gadget ticks waiting in this thread's queue.
    static void DeliverTicks()
    {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, GXBDT_GADGET_TICK, GXBDT_GADGET_TICK, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    // The period of the one running timer (0 when none or several run).
    DWORD OnlyPeriod()
    {
        const std::vector<DWORD> periods = RunningPeriods();
        return periods.size() == 1 ? periods[0] : 0;
    }
};

// A visible top-level window that counts the date-time window's change notifications.
class CTestParentWnd : public CWnd
{
public:
    CTestParentWnd()
    {
        CreateEx(0, AfxRegisterWndClass(0), "date-time test", WS_POPUP | WS_VISIBLE, 10, 10, 400,
                 200, nullptr, nullptr);
    }
    ~CTestParentWnd() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == GXBDT_NOTIFY_CHANGE) {
            ++m_nChanges;
            if (m_fnOnChange)
                m_fnOnChange();
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
    int m_nChanges = 0;
    std::function<void()> m_fnOnChange;
};

inline CPoint CenterOf(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

inline LPARAM PointParam(CPoint point) { return MAKELPARAM(point.x, point.y); }

inline COleDateTime DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}

// "2021-03-15 10:20:30" for messages.
inline std::string Text(const COleDateTime& value)
{
    return (LPCSTR)value.Format("%Y-%m-%d %H:%M:%S");
}
