// The system's clock: the tick count, waits on events and the message queue, and periodic
// timers on the multimedia timer.
#include "fw/clock.h"

#include <mmsystem.h>

#include <map>
#include <memory>

namespace fw {

Clock::~Clock() = default;

SYSTEMTIME Clock::LocalTime()
{
    SYSTEMTIME local;
    ::GetLocalTime(&local);
    return local;
}

namespace {

class SystemClock : public Clock
{
public:
    // Milliseconds since the system started; the value wraps to 0, so callers subtract tick counts
    // as DWORDs.
    DWORD Now() override { return ::GetTickCount(); }

    bool Pause(DWORD ms, HANDLE wake) override
    {
        if (!wake) {
            ::Sleep(ms);
            return true;
        }
        // True when the wait runs out or no event is given; false only when wake is signalled
        // first.
        return ::WaitForSingleObject(wake, ms) != WAIT_OBJECT_0;
    }

    void PauseServingSentMessages(DWORD ms) override
    {
        const DWORD start = ::GetTickCount();
        for (;;) {
            // Unsigned subtraction keeps elapsed right across a wrap, and each wait covers only
            // the time left.
            const DWORD elapsed = ::GetTickCount() - start;
            if (elapsed >= ms)
                return;
            if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_SENDMESSAGE) ==
                WAIT_OBJECT_0) {
                // Peeking delivers the sent message; nothing posted is taken.
                MSG msg;
                ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            }
        }
    }

    void PauseForInput(DWORD ms) override
    {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    }

    UINT StartPeriodic(DWORD periodMs, PeriodicProc proc, void* user) override
    {
        // The Periodic block is on the heap so its address, handed to the timer as user data,
        // stays fixed while the map owns it; if timeSetEvent fails it is freed on return and 0
        // comes back.
        auto timer = std::make_unique<Periodic>(Periodic {proc, user});
        const UINT period = periodMs ? UINT(periodMs) : 1;
        // Resolution as fine as the period; a killed timer's callback has returned.
        const UINT id =
            ::timeSetEvent(period, period, &SystemClock::Fire, DWORD_PTR(timer.get()),
                           TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
        if (id) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_timers[id] = std::move(timer);
        }
        return id;
    }

    void StopPeriodic(UINT id) override
    {
        if (!id)
            return;
        ::timeKillEvent(id);
        // Erasing comes after timeKillEvent: with TIME_KILL_SYNCHRONOUS the callback has finished
        // by then, so no callback still reads the freed block.
        std::lock_guard<std::mutex> guard(m_lock);
        m_timers.erase(id);
    }

private:
    struct Periodic
    {
        PeriodicProc proc;
        void* user;
    };

    // Runs on the multimedia timer's own thread, not on the thread that called StartPeriodic.
    static void CALLBACK Fire(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
    {
        const Periodic* timer = reinterpret_cast<const Periodic*>(user);
        timer->proc(timer->user);
    }

    std::mutex m_lock;
    std::map<UINT, std::unique_ptr<Periodic>> m_timers; // guarded by m_lock
};

} // namespace

Clock& Clock::System()
{
    // Built once, on the first call, even when several threads call at the same time.
    static SystemClock clock;
    return clock;
}

} // namespace fw
