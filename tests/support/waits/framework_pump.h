// Waiting in a test while this thread's messages run as the framework's pump runs them: typed
// letters reach each window in the form it takes (UTF-16 for a Unicode window), which a plain
// narrow pump would turn to the code page first, and each message is offered first to what
// the program would offer it to (a dialog's navigation, the application's PreTranslateMessage).
#pragma once
#include "fw/thread.h"
#include "fw/wnd.h"

#include <windows.h>

#include <functional>

// What sees a message before it is translated and dispatched: true when it took the message
// (which then goes no further).
using PreDispatchHook = std::function<bool(MSG*)>;

// Runs the thread's messages through the framework's pump until the condition holds or
// timeoutMs has passed, each offered to beforeDispatch first (when there is one). The
// messages already waiting run before the condition is first asked, so what the test sent
// (a click, keys) has been handled when it holds. A quit message left by a window that
// ended is dropped: the wait is not the program's loop. Whether the condition held: assert
// it.
[[nodiscard]] inline bool PumpFrameworkUntil(const std::function<bool()>& condition,
                                             const PreDispatchHook& beforeDispatch,
                                             DWORD timeoutMs = 5000)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!AfxGetMessage(&msg))
                continue; // WM_QUIT
            if (beforeDispatch && beforeDispatch(&msg))
                continue;
            ::TranslateMessage(&msg);
            AfxDispatchMessage(&msg);
        }
        if (condition())
            return true;
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The same with a dialog's navigation (Tab, Enter, access keys) seeing each message first,
// or nothing when dialog is null.
[[nodiscard]] inline bool PumpFrameworkUntil(const std::function<bool()>& condition,
                                             HWND dialog = nullptr, DWORD timeoutMs = 5000)
{
    PreDispatchHook navigation;
    if (dialog)
        navigation = [dialog](MSG* msg) {
            return CWnd::WalkPreTranslateTree(dialog, msg) != FALSE;
        };
    return PumpFrameworkUntil(condition, navigation, timeoutMs);
}

// The same as the program's own loop runs them: the thread's PreTranslateMessage (the
// application's: the frame's accelerators and bars, the tool tips' relay) sees each message
// first.
[[nodiscard]] inline bool
PumpProgramUntil(CWinThread& thread, const std::function<bool()>& condition, DWORD timeoutMs = 5000)
{
    return PumpFrameworkUntil(
        condition, [&thread](MSG* msg) { return thread.PreTranslateMessage(msg) != FALSE; },
        timeoutMs);
}
