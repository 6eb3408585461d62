// Marquill's own window messages, numbered in this one place (those the prompter sends to the
// program's windows are Selvatra's, in SelvatraMessages.h).
#pragma once
#include <windows.h>

// To the show view once the frame is built; answered 1.
constexpr UINT WM_SHOW_FRAME_BUILT = 0x40A;
// From a script document to the show view: a script was saved or closed.
constexpr UINT WM_SCRIPT_UPDATED = 0x40B;
// To the main frame: wParam SW_SHOW (5) shows the rundown bars, 0 hides them.
constexpr UINT WM_SHOW_RUNDOWN_BARS = 0x40C;
