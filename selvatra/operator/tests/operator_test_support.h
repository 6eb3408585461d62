// What the operator's tests in a running prompter share: a prompter started on one script
// and the keys sent to it as the keyboard sends them.
#pragma once
#include <windows.h>

#include <functional>

#include "test_host.h"

// A prompter on one script of numbered lines, 800x600, prompting from the top; setUp sets
// its options before it is created.
inline TestPrompter* StartScript(TestHost& host, int lines = 40,
                                 const std::function<void(TestPrompter*)>& setUp = nullptr)
{
    host.scripts[1] = NumberedLines(lines);
    TestPrompter* p = host.NewPrompter(false);
    if (setUp)
        setUp(p);
    host.CreateFullScreen(p, 800, 600);
    p->OnPromptNow(1, 0);
    return p;
}

inline void Key(CWnd* p, UINT key) { p->SendMessage(WM_KEYDOWN, key, 0); }
inline void KeyUp(CWnd* p, UINT key) { p->SendMessage(WM_KEYUP, key, 0); }
inline void SysChar(CWnd* p, char c) { p->SendMessage(WM_SYSCHAR, (WPARAM)c, 1u << 29); }
