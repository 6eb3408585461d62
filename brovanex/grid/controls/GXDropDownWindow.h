// How the cell controls' drop-down windows (the lists, the calculator) come up: created
// hidden, placed and shown without being activated, and only then given the focus; and how
// they tell the user's leaving them from the window system's moving the activation.
//
// A top-level window that is activated as it appears is one the desktop's window manager takes
// charge of (as Wine hands it over when windows are managed), which then moves the keyboard
// focus in and out of it on its own time: the list would close as soon as it opened, and the
// focus would not come back to the cell. Shown without activation, the drop-down stays the
// program's own window, as a menu does, and the focus moves only where the program moves it.
#pragma once
#include "fw/win.h"

// Places a hidden drop-down window at rect (screen coordinates) above pInsertAfter's place in
// the z-order (&CWnd::wndTopMost, &CWnd::wndTop) and shows it without activating it.
inline void GXShowDropDownWindow(CWnd* pWnd, const CWnd* pInsertAfter, const CRect& rect)
{
    pWnd->SetWindowPos(pInsertAfter, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// TRUE when the focus that left a drop-down went to the top-level window of the window the
// drop-down belongs to (hOwner) while no mouse button is down: the window system activated
// that window by itself (a window manager focusing the program's window late, or again),
// where the user would have clicked a window. Such a drop-down is not closed: it takes the
// focus back.
inline BOOL GXFocusTakenBySystem(HWND hFocus, HWND hOwner)
{
    return hFocus != nullptr && hOwner != nullptr && hFocus == ::GetAncestor(hOwner, GA_ROOT) &&
        ::GetKeyState(VK_LBUTTON) >= 0 && ::GetKeyState(VK_RBUTTON) >= 0 &&
        ::GetKeyState(VK_MBUTTON) >= 0;
}
