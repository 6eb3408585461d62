// The one way the grid's tests and benches run the thread's queued messages: GXTestPump
// dispatches what is queued now, GXTestPumpUntil waits for a condition while dispatching and
// says whether it came.
#pragma once
#include <windows.h>

#include <functional>

// Dispatches the queued messages, paints and due timers included. bTranslateKeys false
// leaves key-downs unmade into characters, for tests that post the characters themselves as
// the system would. A message that keeps posting itself cannot hold the caller forever.
// When the thread's active window changed meanwhile (a drop-down opened or closed, a window
// came up), the window system's events that followed are taken too, as a person's next
// action comes after them: a round trip to the display brings them in and they are
// dispatched, three times over, as the window system answers some of them with more (a
// window that appears is given the keyboard focus once its mapping is reported).
inline void GXTestPump(bool bTranslateKeys = true)
{
    const HWND hActive = ::GetActiveWindow();
    for (int pass = 0; pass < 4; ++pass) {
        if (pass > 0) {
            HDC hScreen = ::GetDC(nullptr);
            ::GetPixel(hScreen, 0, 0); // read back from the display: a round trip
            ::ReleaseDC(nullptr, hScreen);
        }
        MSG msg;
        for (int i = 0; i < 10000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (bTranslateKeys)
                ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (::GetActiveWindow() == hActive)
            break;
    }
}

// Pumps until the condition holds; false when it did not within the time-out.
[[nodiscard]] inline bool GXTestPumpUntil(const std::function<bool()>& condition,
                                          DWORD dwTimeoutMs = 5000)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        GXTestPump();
        if (condition())
            return true;
        if (::GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
