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
// The pop-up calculator to itself: it lost the focus (wParam: the window that took it).
constexpr UINT WM_GX_CALC_KILLFOCUS = WM_USER + 996; // 0x7E4
// The month calendar to its notify window (posted).
constexpr UINT GXB_CAL_SELCHANGE = 0x7D5; // the selected days changed
constexpr UINT GXB_CAL_MARKCHANGE = 0x7D6; // the marked days changed
constexpr UINT GXB_CAL_CHOSEN = 0x7D7; // a day was chosen
constexpr UINT GXB_CAL_CANCELLED = 0x7D8; // the calendar closed without a choice

// The tab strip and its rename editor to the tab window.
constexpr UINT GX_WM_TABCHOSEN = 0x785; // posted, wParam the tab: a tab was chosen
constexpr UINT GX_WM_TABRENAME = 0x786; // posted, wParam the tab: start renaming it
constexpr UINT GX_WM_CANCHANGETAB = 0x787; // sent, wParam the tab: non-zero refuses the change
constexpr UINT GX_WM_RENAMEACCEPT = 0x799; // sent: the rename editor's text was accepted
constexpr UINT GX_WM_RENAMECANCEL = 0x79A; // sent: renaming ends without a change
// The tab window to its panes (sent); a grid window or grid view answers them.
constexpr UINT GX_WM_PANEATTACHED = 0x78F; // wParam the tab: the pane was attached under it
constexpr UINT GX_WM_CANRENAMETAB = 0x790; // may the tab's name be edited? 0 refuses
constexpr UINT GX_WM_TABNAMECHANGED = 0x791; // wParam the tab: its name was changed
constexpr UINT GX_WM_CANCHANGEPANE = 0x792; // wParam 0 leaving, 1 entering: non-zero refuses
constexpr UINT GX_WM_PANEENTERED = 0x7A3; // wParam how: entered from a neighbouring pane
constexpr UINT GX_WM_TABWNDRESIZING = 0x7CB; // wParam 1 before, 0 after resizing
