// The one clock that logic depending on time reads and waits on. Code takes a Clock& (or a
// pointer, null meaning the system's); tests hand it a ManualClock, whose time moves only
// when the test or a wait moves it, so nothing in a test waits in real time.
#pragma once
#include "fw/winbase.h"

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
    // Waits ms milliseconds unless wake (null: nothing) is signalled first; false when woken.
    virtual bool Pause(DWORD ms, HANDLE wake = nullptr) = 0;
    // Waits ms milliseconds on a window's thread while delivering the messages other threads
    // send to it, so a thread that sends to this one is never left waiting on the pause.
    virtual void PauseServingSentMessages(DWORD ms) = 0;

    // Real time, shared by everything that was given no other clock.
    static Clock& System();
};

// The clock a clock-taking caller uses: its own, or the system's when it has none.
inline Clock& ClockOrSystem(Clock* clock) { return clock ? *clock : Clock::System(); }

// Time that moves only when told: Advance, or a pause, which returns at once having moved
// the time by its length (unless its wake event is already signalled). Every pause is
// recorded, so a test can check what was waited for. Safe to use from several threads.
class ManualClock : public Clock
{
public:
    explicit ManualClock(DWORD start = 0) : m_now(start) { }

    DWORD Now() override { return m_now.load(); }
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

    void Advance(DWORD ms) { m_now += ms; }
    std::vector<DWORD> Pauses()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_pauses;
    }

private:
    void Record(DWORD ms)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_pauses.push_back(ms);
    }

    std::atomic<DWORD> m_now;
    std::mutex m_lock;
    std::vector<DWORD> m_pauses; // guarded by m_lock
};

} // namespace fw
