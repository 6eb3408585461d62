// Waiting on the prompter in the tests of the program's windows: pumping this thread's
// messages until a condition holds, and scrolling by handing the prompter its ticks. Both
// return whether the condition held: assert it.
#pragma once
#include "MarquillCmdWnd.h"
#include "PromptDefs.h"
#include "app/TXWords.h"

#include <windows.h>

// Delivers this thread's messages until pred holds or ms milliseconds have passed.
template<class Pred>
[[nodiscard]] bool PumpUntil(Pred pred, DWORD ms)
{
    const DWORD until = ::GetTickCount() + ms;
    while (!pred() && (LONG)(::GetTickCount() - until) < 0) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return pred();
}

// Scrolls by giving the prompter its ticks (its timer stopped) until pred holds.
template<class Pred>
[[nodiscard]] bool TickUntil(Pred pred, int maxTicks = 20000)
{
    for (int tick = 0; tick < maxTicks && g_pPrompter; ++tick) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (pred())
            return true;
        if (!g_pPrompter)
            break;
        g_pPrompter->KillScrollTimer();
        g_pPrompter->WakeLineWorkers();
        g_pPrompter->SendMessage(WM_PROMPTER_TICK);
    }
    return pred();
}
