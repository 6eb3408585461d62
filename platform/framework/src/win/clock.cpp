// The system's clock: the tick count, and waits on events and the message queue.
#include "fw/clock.h"

namespace fw {

Clock::~Clock() = default;

namespace {

class SystemClock : public Clock
{
public:
    DWORD Now() override { return ::GetTickCount(); }

    bool Pause(DWORD ms, HANDLE wake) override
    {
        if (!wake) {
            ::Sleep(ms);
            return true;
        }
        return ::WaitForSingleObject(wake, ms) != WAIT_OBJECT_0;
    }

    void PauseServingSentMessages(DWORD ms) override
    {
        const DWORD start = ::GetTickCount();
        for (;;) {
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
};

} // namespace

Clock& Clock::System()
{
    static SystemClock clock;
    return clock;
}

} // namespace fw
