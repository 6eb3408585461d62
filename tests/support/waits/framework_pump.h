// Waiting in a test while this thread's messages run as the framework's pump runs them: typed
// letters reach each window in the form it takes (UTF-16 for a Unicode window), which a plain
// narrow pump would turn to the code page first.
#pragma once
#include "fw/thread.h"
#include "fw/wnd.h"

#include <windows.h>

#include <functional>

// Runs the thread's messages through the framework's pump until the condition holds or
// timeoutMs has passed; with a dialog, its navigation (Tab, Enter, access keys) sees each
// message first. Whether the condition held: assert it.
[[nodiscard]] inline bool PumpFrameworkUntil(const std::function<bool()>& condition,
                                             HWND dialog = nullptr, DWORD timeoutMs = 5000)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!AfxGetMessage(&msg))
                return false;
            if (dialog && CWnd::WalkPreTranslateTree(dialog, &msg))
                continue;
            ::TranslateMessage(&msg);
            AfxDispatchMessage(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
