// Real input for tests: mouse clicks and key strokes sent to the screen as a person makes
// them, reaching whatever window is in front (the test brings its window there first).
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

// Mouse clicks (one, or two for a double click) at a point of the screen. Every press and
// release carries the point itself: a pointer move the window system still had on its way
// from an earlier click (a late motion event under load) would otherwise put the release
// back where that click was.
inline void ClickScreen(POINT point, int clicks = 1)
{
    ::SetCursorPos(point.x, point.y);
    // The point in the 0..65535 units of the screen, rounded up so that it maps back to
    // the same pixel.
    const LONG cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    const LONG dx = (LONG)(((LONGLONG)point.x * 65536 + cx - 1) / cx);
    const LONG dy = (LONG)(((LONGLONG)point.y * 65536 + cy - 1) / cy);
    std::vector<INPUT> inputs;
    for (int i = 0; i < clicks; ++i)
        for (DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            INPUT input = {};
            input.type = INPUT_MOUSE;
            input.mi.dx = dx;
            input.mi.dy = dy;
            input.mi.dwFlags = flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
            inputs.push_back(input);
        }
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// Clicks at a point of a window's client area.
inline void ClickClient(HWND window, POINT client, int clicks = 1)
{
    ::ClientToScreen(window, &client);
    ClickScreen(client, clicks);
}

// Keys pressed in order, and released in reverse order, as a chord's keys are.
inline void AppendKeyDowns(std::vector<INPUT>& inputs, std::initializer_list<WORD> keys)
{
    for (WORD key : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
}
inline void AppendKeyUps(std::vector<INPUT>& inputs, std::initializer_list<WORD> keys)
{
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--it;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
}

// A key chord: the keys pressed in order and released in reverse (Ctrl+Shift+N is
// {VK_CONTROL, VK_SHIFT, 'N'}).
inline void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    AppendKeyDowns(inputs, keys);
    AppendKeyUps(inputs, keys);
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// A key chord as a keyboard sends it, each key with its scan code, which tells keys of one
// name apart (the left and the right Shift: Ctrl with the right Shift is
// {VK_CONTROL, VK_RSHIFT}).
inline void PressKeysWithScanCodes(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    AppendKeyDowns(inputs, keys);
    AppendKeyUps(inputs, keys);
    for (INPUT& input : inputs)
        input.ki.wScan = (WORD)::MapVirtualKeyW(input.ki.wVk, MAPVK_VK_TO_VSC);
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// Keys pressed one after another, each released before the next, in one go: as a person
// types on faster than the program takes the keys, which wait in its queue meanwhile.
inline void PressInTurn(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        AppendKeyDowns(inputs, {key});
        AppendKeyUps(inputs, {key});
    }
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// Turns the mouse wheel over a point of the screen as a wheel sends it, one notch at a time:
// notches > 0 away from the user (scrolling up), < 0 towards the user; steps of a finer wheel
// give the part of a notch each sends (WHEEL_DELTA / 3 for a third). The keys given are held
// meanwhile (Ctrl+wheel is {VK_CONTROL}).
inline void TurnWheel(POINT point, int notches, std::initializer_list<WORD> held = {},
                      int step = WHEEL_DELTA)
{
    ::SetCursorPos(point.x, point.y);
    std::vector<INPUT> inputs;
    AppendKeyDowns(inputs, held);
    const int steps = (notches < 0 ? -notches : notches) * WHEEL_DELTA / step;
    for (int i = 0; i < steps; ++i) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_WHEEL;
        input.mi.mouseData = (DWORD)(notches < 0 ? -step : step);
        inputs.push_back(input);
    }
    AppendKeyUps(inputs, held);
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// Types the text key by key (letters, digits, space and simple punctuation).
inline void TypeText(const std::string& text)
{
    for (char c : text) {
        const SHORT scan = ::VkKeyScanA(c);
        const WORD key = LOBYTE(scan);
        if (HIBYTE(scan) & 1)
            PressKeys({VK_SHIFT, key});
        else
            PressKeys({key});
    }
}

// Types letters of any script as a keyboard of that script sends them, whatever the key
// layout: each UTF-16 unit as a Unicode key stroke.
inline void TypeLetters(const std::u16string& text)
{
    std::vector<INPUT> inputs;
    for (char16_t unit : text)
        for (DWORD flags : {DWORD(KEYEVENTF_UNICODE), DWORD(KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}
