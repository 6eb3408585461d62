// The one clock that logic depending on time reads, waits on and runs periodic timers on.
// Code takes a Clock& (or a pointer, null meaning the system's); tests hand it a ManualClock,
// whose time moves only when the test or a wait moves it, so nothing in a test waits in real
// time.
#pragma once
#include "fw/winbase.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace fw {

class FW_API Clock
{
public:
    virtual ~Clock();
    // Milliseconds on a counter that wraps like the system's tick count.
    virtual DWORD Now() = 0;
    // The local date and time of day (the system's, unless the clock keeps a calendar).
    virtual SYSTEMTIME LocalTime();
    // Waits ms milliseconds unless wake (null: nothing) is signalled first; false when woken.
    virtual bool Pause(DWORD ms, HANDLE wake = nullptr) = 0;
    // Waits ms milliseconds on a window's thread while delivering the messages other threads
    // send to it, so a thread that sends to this one is never left waiting on the pause.
    virtual void PauseServingSentMessages(DWORD ms) = 0;
    // Waits ms milliseconds on a window's thread, or less when input or any message
    // reaches its queue first; the queue is left as it is. A clock without a queue of its
    // own pauses for the whole time.
    virtual void PauseForInput(DWORD ms) { Pause(ms); }

    // A periodic timer: proc(user) every periodMs milliseconds, on a thread of the clock's
    // own (the system's: the multimedia timer's), until it is stopped. Returns its id, 0 when
    // none could be started.
    using PeriodicProc = void (*)(void* user);
    virtual UINT StartPeriodic(DWORD periodMs, PeriodicProc proc, void* user) = 0;
    // Stops a timer (id 0: none); once it returns, the timer's proc no longer runs.
    virtual void StopPeriodic(UINT id) = 0;

    // Real time, shared by everything that was given no other clock.
    static Clock& System();
};

// The clock a clock-taking caller uses: its own, or the system's when it has none.
inline Clock& ClockOrSystem(Clock* clock) { return clock ? *clock : Clock::System(); }

// Time that moves only when told: Advance, or a pause, which returns at once having moved
// the time by its length (unless its wake event is already signalled). Every pause is
// recorded, so a test can check what was waited for. Periodic timers fire only in Advance,
// on the caller's thread, once for each period that ends within the advance. Its calendar
// moves with its time, from 1 January 2000 at the start or from what SetLocalTime set. Safe
// to use from several threads.
class ManualClock : public Clock
{
public:
    explicit ManualClock(DWORD start = 0) : m_now(start), m_localSetAt(start) { }

    DWORD Now() override { return m_now.load(); }
    SYSTEMTIME LocalTime() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        FILETIME file;
        ::SystemTimeToFileTime(&m_local, &file);
        ULARGE_INTEGER units;
        units.LowPart = file.dwLowDateTime;
        units.HighPart = file.dwHighDateTime;
        units.QuadPart += ULONGLONG(m_now.load() - m_localSetAt) * 10000; // 100 ns units
        file.dwLowDateTime = units.LowPart;
        file.dwHighDateTime = units.HighPart;
        SYSTEMTIME local;
        ::FileTimeToSystemTime(&file, &local);
        return local;
    }
    // The calendar reads this date and time now and moves on with the clock from here.
    void SetLocalTime(const SYSTEMTIME& local)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_local = local;
        m_localSetAt = m_now.load();
    }
    bool Pause(DWORD ms, HANDLE wake = nullptr) override
    {
        Record(ms);
        if (wake && ::WaitForSingleObject(wake, 0) == WAIT_OBJECT_0)
            return false;
        m_now += ms;
        return true;
    }
    void PauseServingSentMessages(DWORD ms) override
    {
        Record(ms);
        m_now += ms;
    }

    UINT StartPeriodic(DWORD periodMs, PeriodicProc proc, void* user) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const DWORD period = periodMs ? periodMs : 1;
        m_timers.push_back({++m_lastTimerId, period, m_now.load() + period, proc, user});
        return m_lastTimerId;
    }
    void StopPeriodic(UINT id) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                      [id](const Timer& t) { return t.id == id; }),
                       m_timers.end());
    }

    // Moves the time on by ms, firing the timers due on the way in order of their times.
    void Advance(DWORD ms)
    {
        const DWORD end = m_now.load() + ms;
        for (;;) {
            PeriodicProc proc = nullptr;
            void* user = nullptr;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                Timer* next = nullptr;
                for (Timer& t : m_timers)
                    if (LONG(end - t.due) >= 0 && (!next || LONG(t.due - next->due) < 0))
                        next = &t;
                if (!next)
                    break;
                m_now = next->due;
                next->due += next->period;
                proc = next->proc;
                user = next->user;
            }
            proc(user); // unlocked: a proc may start or stop timers
        }
        m_now = end;
    }
    std::vector<DWORD> Pauses()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_pauses;
    }
    // The periods of the timers that run, in the order they were started.
    std::vector<DWORD> RunningPeriods()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<DWORD> periods;
        for (const Timer& t : m_timers)
            periods.push_back(t.period);
        return periods;
    }

private:
    void Record(DWORD ms)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pauses.push_back(ms);
    }

    struct Timer
    {
        UINT id;
        DWORD period;
        DWORD due;
        PeriodicProc proc;
        void* user;
    };

    std::atomic<DWORD> m_now;
    std::mutex m_lock;
    std::vector<DWORD> m_pauses; // guarded by m_lock
    std::vector<Timer> m_timers; // guarded by m_lock
    UINT m_lastTimerId = 0; // guarded by m_lock
    SYSTEMTIME m_local {2000, 1, 6, 1, 0, 0, 0, 0}; // guarded by m_lock
    DWORD m_localSetAt; // the time m_local was set at; guarded by m_lock
};

} // namespace fw
