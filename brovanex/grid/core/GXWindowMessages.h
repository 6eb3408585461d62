// The grid library's own window messages, numbered in this one place (each copy of the
// library uses the same numbers). GXGridMessages.h is the table that hands the system's
// messages to a grid.
#pragma once
#include "fw/win.h"

// From the combo box's pop-up list to the combo box's edit window.
constexpr UINT WM_GX_LBOX_SELECT = WM_USER + 965; // 0x7AD: an entry was chosen
constexpr UINT WM_GX_LBOX_CANCEL = WM_USER + 976; // 0x7B8: close; lParam: keep the cell active
constexpr UINT WM_GX_LBOX_SELCHANGE = WM_USER + 987; // 0x7C3: the keyboard moved the selection
constexpr UINT WM_GX_LBOX_KILLFOCUS = WM_USER + 988; // 0x7C4: the list lost the focus
// The calculator's result to its owner: wParam 0, lParam the display text (LPCTSTR).
constexpr UINT WM_GX_CALC_RESULT = WM_USER + 995; // 0x7E3
