// Message-map entries. Window messages use ON_WM_* with the handler's conventional name
// and signature (OnPaint, OnSize(UINT, int, int) ...); commands, notifications and
// user messages take the handler as a full member pointer: ON_COMMAND(ID_X, &CMyWnd::OnX).
#pragma once
#include "fw/cmdtarget.h"
#include "fw/stdids.h" // the framework's private window messages

// Builds the entries of a class's message map. Each macro expands to a brace initializer of six
// values: message, notification code, first and last control id, handler signature tag, and
// handler member pointer. The AfxSig tag tells the dispatcher how to unpack wParam and lParam for
// the handler, so the tag and the handler's type must agree; the window-message macros enforce
// this by first casting the handler to the exact signature. WM_COMMAND and WM_NOTIFY entries
// narrow the match by notification code and id range. Reflected entries add WM_REFLECT_BASE to the
// message and carry no ids. Registered messages put the address of their message variable where
// the tag would go.
class CDC;
// These types are only named here, because the handler signatures below take them as pointers,
// which need no definition.
class CScrollBar;
class CListBox;
// Named for the member-pointer type of thread-message handlers, which are members of a CWinThread
// and not of a CWnd.
class CWinThread;

// The 16-bit WM_CTLCOLOR that the WM_CTLCOLOR* family is folded into.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// lParam of a WM_CTLCOLOR entry.
struct AFX_CTLCOLOR
{
    // The real WM_CTLCOLOR* messages carry the DC in wParam and the control in lParam. Once they
    // are folded into one entry, both travel together in this struct, so a single lParam holds all
    // three values.
    HWND hWnd;
    HDC hDC;
    // Tells apart the messages folded together, because the entry's message number no longer does.
    UINT nCtlType;
};

// Handler signatures: the dispatcher converts wParam and lParam by these.
enum AfxSig {
    // Zero. Every later tag takes the next number implicitly, so a tag inserted before others
    // renumbers all the tags that follow it.
    AfxSig_end = 0,
    // Shared by every parameterless entry below, from WM_DESTROY and WM_PAINT through
    // WM_CHILDACTIVATE.
    AfxSig_vv, // void ()
    // WM_CREATE's handler returns int and WM_NCCREATE's returns BOOL, so each needs its own tag
    // even though both take the same LPCREATESTRUCT.
    AfxSig_is, // int (LPCREATESTRUCT)
    AfxSig_bs, // BOOL (LPCREATESTRUCT)
    AfxSig_bD, // BOOL (CDC*)
    AfxSig_vwii, // void (UINT, int, int)
    AfxSig_vii, // void (int, int)
    AfxSig_vt, // void (UINT_PTR)
    AfxSig_vwww, // void (UINT, UINT, UINT)     keys: char, repeat count, flags
    // Every mouse-button, double-click and mouse-move entry below uses this tag, for client and
    // non-client messages alike.
    AfxSig_vwp, // void (UINT, CPoint)
    // Used only by WM_MOUSEWHEEL. The short is signed, so the handler sees the wheel turning
    // either way.
    AfxSig_bwsp, // BOOL (UINT, short, CPoint)
    AfxSig_lp, // LRESULT (CPoint)
    AfxSig_bWww, // BOOL (CWnd*, UINT, UINT)
    // Shared by WM_SETFOCUS, WM_KILLFOCUS, WM_CAPTURECHANGED and WM_PALETTECHANGED.
    AfxSig_vW, // void (CWnd*)
    // Used by both scroll messages. The handler also gets the scroll bar that sent the message,
    // which the reflected tag AfxSig_vwwr leaves out.
    AfxSig_vwwScroll, // void (UINT, UINT, CScrollBar*)
    // The tag of the folded WM_CTLCOLOR entry: the handler returns the brush to paint with.
    AfxSig_hDWw, // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_uv, // UINT ()
    AfxSig_vwWb, // void (UINT, CWnd*, BOOL)
    AfxSig_iWww, // int (CWnd*, UINT, UINT)
    AfxSig_vbw, // void (BOOL, UINT)
    AfxSig_vPOS, // void (WINDOWPOS*)
    AfxSig_vMMI, // void (MINMAXINFO*)
    // Shared by WM_SYSCOMMAND, WM_PARENTNOTIFY and the reflected form of WM_PARENTNOTIFY.
    AfxSig_vwl, // void (UINT, LPARAM)
    AfxSig_vWp, // void (CWnd*, CPoint)
    AfxSig_vDRAW, // void (int, LPDRAWITEMSTRUCT)
    AfxSig_vMEASURE, // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_vCALC, // void (BOOL, NCCALCSIZE_PARAMS*)
    AfxSig_vMwb, // void (CMenu*, UINT, BOOL)
    // Shared by WM_ENABLE and WM_ENDSESSION.
    AfxSig_vb, // void (BOOL)
    AfxSig_vws, // void (UINT, LPCSTR)
    AfxSig_vbd, // void (BOOL, DWORD)
    AfxSig_bb, // BOOL (BOOL)
    AfxSig_vDROP, // void (HDROP)
    // Shared by WM_SIZING and WM_MOVING. The handler may change the proposed rectangle through the
    // non-const LPRECT.
    AfxSig_vwSIZING, // void (UINT, LPRECT)
    AfxSig_vwwh, // void (UINT, UINT, HMENU)
    // Shared by WM_QUERYNEWPALETTE and WM_QUERYENDSESSION.
    AfxSig_bv, // BOOL ()
    // Hands wParam and lParam to the handler unconverted and returns the handler's own LRESULT as
    // the message's answer.
    AfxSig_lwl, // LRESULT (WPARAM, LPARAM)      ON_MESSAGE
    // Works like AfxSig_lwl but for a CWinThread handler, which returns nothing.
    AfxSig_vwlThread, // void (WPARAM, LPARAM)         ON_THREAD_MESSAGE
    // The reflected tags drop the parameter that names the control, because the receiver is that
    // control: compare AfxSig_hDWw, whose handler also takes a CWnd*.
    AfxSig_hDw, // HBRUSH (CDC*, UINT)           reflected WM_CTLCOLOR
    AfxSig_vDRAWr, // void (LPDRAWITEMSTRUCT)       reflected WM_DRAWITEM
    AfxSig_vMEASUREr, // void (LPMEASUREITEMSTRUCT)    reflected WM_MEASUREITEM
    // Reflected scrolls lose the CScrollBar* of AfxSig_vwwScroll for the same reason, and one tag
    // serves both directions.
    AfxSig_vwwr, // void (UINT, UINT)             reflected scroll
    // Used only by WM_WININICHANGE; WM_SETTINGCHANGE also takes a UINT, under AfxSig_vws.
    AfxSig_vs, // void (LPCSTR)
    // Used only by WM_INITMENU; WM_INITMENUPOPUP adds an index and a BOOL under AfxSig_vMwb.
    AfxSig_vM, // void (CMenu*)

    // Command handlers (through OnCmdMsg).
    AfxSigCmd_v, // void ()
    // Used by ON_CONTROL_REFLECT_EX, whose handler returns a BOOL that the AfxSigCmd_v form lacks.
    AfxSigCmd_b, // BOOL ()
    // Used by ON_COMMAND_EX and ON_COMMAND_EX_RANGE alike, so even a single-id entry hands its
    // handler the id.
    AfxSigCmd_EX, // BOOL (UINT)
    // Used by both range forms without a result, ON_COMMAND_RANGE and ON_CONTROL_RANGE.
    AfxSigCmd_RANGE, // void (UINT)
    // Every update entry uses this tag, whether single, ranged or reflected.
    AfxSigCmdUI, // void (CCmdUI*)
    // Used by ON_NOTIFY and ON_NOTIFY_REFLECT.
    AfxSigNotify_v, // void (NMHDR*, LRESULT*)
    // Used only by ON_NOTIFY_REFLECT_EX.
    AfxSigNotify_b, // BOOL (NMHDR*, LRESULT*)
    // Used only by ON_NOTIFY_RANGE.
    AfxSigNotify_RANGE, // void (UINT, NMHDR*, LRESULT*)
    // Used by ON_NOTIFY_EX and ON_NOTIFY_EX_RANGE alike, so both handlers receive the id first.
    AfxSigNotify_EX, // BOOL (UINT, NMHDR*, LRESULT*)

    // Window messages added later (kept after the others).
    AfxSig_vbWW, // void (BOOL, CWnd*, CWnd*)      WM_MDIACTIVATE
    AfxSig_vwW, // void (UINT, CWnd*)             WM_ENTERIDLE
    AfxSig_bHELPINFO, // BOOL (HELPINFO*)
    // The compare, delete and char-to-item tags come in pairs. The r forms take no int id and no
    // list box pointer, because their receiver is the control itself.
    AfxSig_iCOMPARE, // int (int, LPCOMPAREITEMSTRUCT)
    AfxSig_vDELETE, // void (int, LPDELETEITEMSTRUCT)
    // Shared by WM_CHARTOITEM and WM_VKEYTOITEM.
    AfxSig_iwWw, // int (UINT, CListBox*, UINT)   WM_CHARTOITEM, WM_VKEYTOITEM
    AfxSig_iCOMPAREr, // int (LPCOMPAREITEMSTRUCT)     reflected WM_COMPAREITEM
    AfxSig_vDELETEr, // void (LPDELETEITEMSTRUCT)     reflected WM_DELETEITEM
    AfxSig_iwwr, // int (UINT, UINT)              reflected WM_CHARTOITEM, WM_VKEYTOITEM
};

// Builds one window-message entry with no notification code and both ids 0. It first casts
// &ThisClass::fn to the exact type given, so a handler whose signature differs from what the tag
// unpacks fails to compile. That cast also requires ThisClass, the class whose map is being
// written, to be in scope and to derive from CWnd. The result is then narrowed through AFX_PMSGW
// to the table's AFX_PMSG.
#define FW_WM_ENTRY(msg, sig, type, fn)                                                            \
    {msg, 0, 0, 0, sig, (AFX_PMSG)(AFX_PMSGW)(static_cast<type>(&ThisClass::fn))},

// Window messages.
#define ON_WM_CREATE() FW_WM_ENTRY(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
// The handler's BOOL answers WM_NCCREATE, while WM_CREATE's handler returns an int.
#define ON_WM_NCCREATE()                                                                           \
    FW_WM_ENTRY(WM_NCCREATE, AfxSig_bs, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() FW_WM_ENTRY(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() FW_WM_ENTRY(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE() FW_WM_ENTRY(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() FW_WM_ENTRY(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_NCPAINT() FW_WM_ENTRY(WM_NCPAINT, AfxSig_vv, void (CWnd::*)(), OnNcPaint)
// The BOOL returned answers the message: it is nonzero when the handler has erased the background
// itself.
#define ON_WM_ERASEBKGND() FW_WM_ENTRY(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE() FW_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() FW_WM_ENTRY(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_SIZING()                                                                             \
    FW_WM_ENTRY(WM_SIZING, AfxSig_vwSIZING, void (CWnd::*)(UINT, LPRECT), OnSizing)
// WM_SIZING and WM_MOVING share one tag and one handler shape; only the message number and the
// handler's name differ.
#define ON_WM_MOVING()                                                                             \
    FW_WM_ENTRY(WM_MOVING, AfxSig_vwSIZING, void (CWnd::*)(UINT, LPRECT), OnMoving)
// The UINT_PTR is the timer id, which is as wide as the ids SetTimer returns on a 64-bit build.
#define ON_WM_TIMER() FW_WM_ENTRY(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
// The eight key and character entries from here through ON_WM_SYSCHAR all share AfxSig_vwww.
#define ON_WM_KEYDOWN()                                                                            \
    FW_WM_ENTRY(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() FW_WM_ENTRY(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() FW_WM_ENTRY(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_DEADCHAR()                                                                           \
    FW_WM_ENTRY(WM_DEADCHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnDeadChar)
// The system-key forms arrive when a key is pressed with Alt held, or when no window has the
// focus.
#define ON_WM_SYSKEYDOWN()                                                                         \
    FW_WM_ENTRY(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP()                                                                           \
    FW_WM_ENTRY(WM_SYSKEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSDEADCHAR()                                                                        \
    FW_WM_ENTRY(WM_SYSDEADCHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysDeadChar)
#define ON_WM_SYSCHAR()                                                                            \
    FW_WM_ENTRY(WM_SYSCHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_LBUTTONDOWN()                                                                        \
    FW_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP()                                                                          \
    FW_WM_ENTRY(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
// The double-click entries fire only for windows whose class has the CS_DBLCLKS style.
#define ON_WM_LBUTTONDBLCLK()                                                                      \
    FW_WM_ENTRY(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()                                                                        \
    FW_WM_ENTRY(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP()                                                                          \
    FW_WM_ENTRY(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()                                                                      \
    FW_WM_ENTRY(WM_RBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN()                                                                        \
    FW_WM_ENTRY(WM_MBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP()                                                                          \
    FW_WM_ENTRY(WM_MBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK()                                                                      \
    FW_WM_ENTRY(WM_MBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk)
#define ON_WM_MOUSEMOVE()                                                                          \
    FW_WM_ENTRY(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
// Unlike the other mouse entries, its handler returns a BOOL and gets a short between the flags
// and the point.
#define ON_WM_MOUSEWHEEL()                                                                         \
    FW_WM_ENTRY(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_NCMOUSEMOVE()                                                                        \
    FW_WM_ENTRY(WM_NCMOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN()                                                                      \
    FW_WM_ENTRY(WM_NCLBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP()                                                                        \
    FW_WM_ENTRY(WM_NCLBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK()                                                                    \
    FW_WM_ENTRY(WM_NCLBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN()                                                                      \
    FW_WM_ENTRY(WM_NCRBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcRButtonDown)
// The LRESULT returned is the hit-test code for the point.
#define ON_WM_NCHITTEST()                                                                          \
    FW_WM_ENTRY(WM_NCHITTEST, AfxSig_lp, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_SETCURSOR()                                                                          \
    FW_WM_ENTRY(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_SETFOCUS() FW_WM_ENTRY(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() FW_WM_ENTRY(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED()                                                                     \
    FW_WM_ENTRY(WM_CAPTURECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_PALETTECHANGED()                                                                     \
    FW_WM_ENTRY(WM_PALETTECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE()                                                                    \
    FW_WM_ENTRY(WM_QUERYNEWPALETTE, AfxSig_bv, BOOL (CWnd::*)(), OnQueryNewPalette)
#define ON_WM_HSCROLL()                                                                            \
    FW_WM_ENTRY(WM_HSCROLL, AfxSig_vwwScroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL()                                                                            \
    FW_WM_ENTRY(WM_VSCROLL, AfxSig_vwwScroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
// Catches the whole WM_CTLCOLOR* family through the single folded number; the UINT tells the
// handler which kind of control asked.
#define ON_WM_CTLCOLOR()                                                                           \
    FW_WM_ENTRY(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
// The UINT returned is the DLGC_* set that tells a dialog which keys the control wants.
#define ON_WM_GETDLGCODE() FW_WM_ENTRY(WM_GETDLGCODE, AfxSig_uv, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_ACTIVATE()                                                                           \
    FW_WM_ENTRY(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
// The int returned is one of the MA_* answers, which decides whether a click activates the window.
#define ON_WM_MOUSEACTIVATE()                                                                      \
    FW_WM_ENTRY(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_SHOWWINDOW()                                                                         \
    FW_WM_ENTRY(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
// The handler may edit the WINDOWPOS to change the move or resize before it happens.
#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    FW_WM_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED()                                                                   \
    FW_WM_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
// The handler adjusts the limits in the MINMAXINFO the system proposes.
#define ON_WM_GETMINMAXINFO()                                                                      \
    FW_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_vMMI, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_SYSCOMMAND()                                                                         \
    FW_WM_ENTRY(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_CONTEXTMENU()                                                                        \
    FW_WM_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
// This is the parent's form of the entry; ON_WM_DRAWITEM_REFLECT gives the same work to the
// control itself.
#define ON_WM_DRAWITEM()                                                                           \
    FW_WM_ENTRY(WM_DRAWITEM, AfxSig_vDRAW, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()                                                                        \
    FW_WM_ENTRY(WM_MEASUREITEM, AfxSig_vMEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT),         \
                OnMeasureItem)
// When the BOOL is FALSE, the pointer addresses a lone RECT, which matches the first rectangle of
// NCCALCSIZE_PARAMS, so only that field may be used.
#define ON_WM_NCCALCSIZE()                                                                         \
    FW_WM_ENTRY(WM_NCCALCSIZE, AfxSig_vCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
// Both menu entries hand the handler a CMenu* in place of the HMENU the message carries.
#define ON_WM_INITMENUPOPUP()                                                                      \
    FW_WM_ENTRY(WM_INITMENUPOPUP, AfxSig_vMwb, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_INITMENU() FW_WM_ENTRY(WM_INITMENU, AfxSig_vM, void (CWnd::*)(CMenu*), OnInitMenu)
#define ON_WM_MENUSELECT()                                                                         \
    FW_WM_ENTRY(WM_MENUSELECT, AfxSig_vwwh, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_ENABLE() FW_WM_ENTRY(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
// WM_SETTINGCHANGE and WM_WININICHANGE are the same message number, so this entry and
// ON_WM_WININICHANGE both match the same message.
#define ON_WM_SETTINGCHANGE()                                                                      \
    FW_WM_ENTRY(WM_SETTINGCHANGE, AfxSig_vws, void (CWnd::*)(UINT, LPCSTR), OnSettingChange)
#define ON_WM_WININICHANGE()                                                                       \
    FW_WM_ENTRY(WM_WININICHANGE, AfxSig_vs, void (CWnd::*)(LPCSTR), OnWinIniChange)
#define ON_WM_ACTIVATEAPP()                                                                        \
    FW_WM_ENTRY(WM_ACTIVATEAPP, AfxSig_vbd, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_NCACTIVATE() FW_WM_ENTRY(WM_NCACTIVATE, AfxSig_bb, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_DROPFILES()                                                                          \
    FW_WM_ENTRY(WM_DROPFILES, AfxSig_vDROP, void (CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_SYSCOLORCHANGE()                                                                     \
    FW_WM_ENTRY(WM_SYSCOLORCHANGE, AfxSig_vv, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_CANCELMODE() FW_WM_ENTRY(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(), OnCancelMode)
#define ON_WM_FONTCHANGE() FW_WM_ENTRY(WM_FONTCHANGE, AfxSig_vv, void (CWnd::*)(), OnFontChange)
#define ON_WM_TIMECHANGE() FW_WM_ENTRY(WM_TIMECHANGE, AfxSig_vv, void (CWnd::*)(), OnTimeChange)
#define ON_WM_MDIACTIVATE()                                                                        \
    FW_WM_ENTRY(WM_MDIACTIVATE, AfxSig_vbWW, void (CWnd::*)(BOOL, CWnd*, CWnd*), OnMDIActivate)
#define ON_WM_CHILDACTIVATE()                                                                      \
    FW_WM_ENTRY(WM_CHILDACTIVATE, AfxSig_vv, void (CWnd::*)(), OnChildActivate)
// Shares AfxSig_vwl with ON_WM_SYSCOMMAND, so the LPARAM reaches the handler unconverted.
#define ON_WM_PARENTNOTIFY()                                                                       \
    FW_WM_ENTRY(WM_PARENTNOTIFY, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_ENTERIDLE()                                                                          \
    FW_WM_ENTRY(WM_ENTERIDLE, AfxSig_vwW, void (CWnd::*)(UINT, CWnd*), OnEnterIdle)
// The macro is named HELPINFO but maps WM_HELP, the message that carries a HELPINFO.
#define ON_WM_HELPINFO()                                                                           \
    FW_WM_ENTRY(WM_HELP, AfxSig_bHELPINFO, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)
#define ON_WM_QUERYENDSESSION()                                                                    \
    FW_WM_ENTRY(WM_QUERYENDSESSION, AfxSig_bv, BOOL (CWnd::*)(), OnQueryEndSession)
// The BOOL tells the handler whether the session really ends.
#define ON_WM_ENDSESSION() FW_WM_ENTRY(WM_ENDSESSION, AfxSig_vb, void (CWnd::*)(BOOL), OnEndSession)
// These are the parent's entries for owner-drawn lists; each has a reflected twin below that the
// control itself handles.
#define ON_WM_COMPAREITEM()                                                                        \
    FW_WM_ENTRY(WM_COMPAREITEM, AfxSig_iCOMPARE, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT),          \
                OnCompareItem)
#define ON_WM_DELETEITEM()                                                                         \
    FW_WM_ENTRY(WM_DELETEITEM, AfxSig_vDELETE, void (CWnd::*)(int, LPDELETEITEMSTRUCT),            \
                OnDeleteItem)
// WM_CHARTOITEM and WM_VKEYTOITEM share AfxSig_iwWw; the CListBox* is the box that sent the
// message.
#define ON_WM_CHARTOITEM()                                                                         \
    FW_WM_ENTRY(WM_CHARTOITEM, AfxSig_iwWw, int (CWnd::*)(UINT, CListBox*, UINT), OnCharToItem)
#define ON_WM_VKEYTOITEM()                                                                         \
    FW_WM_ENTRY(WM_VKEYTOITEM, AfxSig_iwWw, int (CWnd::*)(UINT, CListBox*, UINT), OnVKeyToItem)

// Messages a parent reflects back to the child control that sent them.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    {WM_CTLCOLOR + WM_REFLECT_BASE,                                                                \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_hDw,                                                                                   \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(&ThisClass::CtlColor))},
// Each reflected entry adds WM_REFLECT_BASE to the message and leaves the code and ids zero. It
// calls a member with a fixed name, here DrawItem, which the control's class must define with
// exactly the cast's signature.
#define ON_WM_DRAWITEM_REFLECT()                                                                   \
    {WM_DRAWITEM + WM_REFLECT_BASE,                                                                \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vDRAWr,                                                                                \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<void (CWnd::*)(LPDRAWITEMSTRUCT)>(&ThisClass::DrawItem))},
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
    {WM_MEASUREITEM + WM_REFLECT_BASE,                                                             \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vMEASUREr,                                                                             \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(                       \
         &ThisClass::MeasureItem))},
// HScroll and VScroll get only the two UINTs, without the CScrollBar* that the parent's form
// takes.
#define ON_WM_HSCROLL_REFLECT()                                                                    \
    {WM_HSCROLL + WM_REFLECT_BASE,                                                                 \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vwwr,                                                                                  \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<void (CWnd::*)(UINT, UINT)>(&ThisClass::HScroll))},
#define ON_WM_VSCROLL_REFLECT()                                                                    \
    {WM_VSCROLL + WM_REFLECT_BASE,                                                                 \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vwwr,                                                                                  \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<void (CWnd::*)(UINT, UINT)>(&ThisClass::VScroll))},
// CompareItem returns an int, like the parent's OnCompareItem, but takes no control id.
#define ON_WM_COMPAREITEM_REFLECT()                                                                \
    {WM_COMPAREITEM + WM_REFLECT_BASE,                                                             \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_iCOMPAREr,                                                                             \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<int (CWnd::*)(LPCOMPAREITEMSTRUCT)>(                        \
         &ThisClass::CompareItem))},
#define ON_WM_DELETEITEM_REFLECT()                                                                 \
    {WM_DELETEITEM + WM_REFLECT_BASE,                                                              \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vDELETEr,                                                                              \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<void (CWnd::*)(LPDELETEITEMSTRUCT)>(                        \
         &ThisClass::DeleteItem))},
// CharToItem and VKeyToItem share the reflected tag AfxSig_iwwr and both return an int.
#define ON_WM_CHARTOITEM_REFLECT()                                                                 \
    {WM_CHARTOITEM + WM_REFLECT_BASE,                                                              \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_iwwr,                                                                                  \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<int (CWnd::*)(UINT, UINT)>(&ThisClass::CharToItem))},
#define ON_WM_VKEYTOITEM_REFLECT()                                                                 \
    {WM_VKEYTOITEM + WM_REFLECT_BASE,                                                              \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_iwwr,                                                                                  \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<int (CWnd::*)(UINT, UINT)>(&ThisClass::VKeyToItem))},
// This is the only reflected entry without a reflected tag of its own: it reuses AfxSig_vwl, so
// ParentNotify takes the same (UINT, LPARAM) as OnParentNotify.
#define ON_WM_PARENTNOTIFY_REFLECT()                                                               \
    {WM_PARENTNOTIFY + WM_REFLECT_BASE,                                                            \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vwl,                                                                                   \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<void (CWnd::*)(UINT, LPARAM)>(&ThisClass::ParentNotify))},

// User-defined and registered messages: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                             \
    {                                                                                              \
        message,                                                                                   \
        0,                                                                                         \
        0,                                                                                         \
        0,                                                                                         \
        AfxSig_lwl,                                                                                \
        (AFX_PMSG)(AFX_PMSGW)(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(memberFxn))},
// nMessageVariable: a UINT holding the RegisterWindowMessage result (read at dispatch).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    {0xC000,                                                                                       \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     (UINT_PTR)(UINT*)(&nMessageVariable),                                                         \
     (AFX_PMSG)(AFX_PMSGW)(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(memberFxn))},
// Thread messages (posted to a CWinThread with no window): void handler(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, memberFxn)                                                      \
    {message,                                                                                      \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_vwlThread,                                                                             \
     (AFX_PMSG)(static_cast<void (CWinThread::*)(WPARAM, LPARAM)>(memberFxn))},
// Combines the registered and thread forms. It puts 0xC000, the lowest number
// RegisterWindowMessage hands out, in the message slot and the variable's address in the tag slot,
// with a CWinThread handler. Because the entry keeps that address, the variable must live as long
// as the map.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                  \
    {0xC000,                                                                                       \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     (UINT_PTR)(UINT*)(&nMessageVariable),                                                         \
     (AFX_PMSG)(static_cast<void (CWinThread::*)(WPARAM, LPARAM)>(memberFxn))},

// Commands (menus, accelerators, buttons) and their user-interface updates.
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(memberFxn)},
// The single-id EX form is the range form with id at both ends, so it shares AfxSigCmd_EX and its
// handler receives the id.
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    {WM_COMMAND, CN_COMMAND,   (WORD)(id),                                                         \
     (WORD)(id), AfxSigCmd_EX, (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT)>(memberFxn))},
// Ids are stored as WORDs, the width WM_COMMAND gives a command id: an id above 0xFFFF keeps only
// its low 16 bits, so 0x12345 becomes 0x2345.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND,      CN_COMMAND,                                                                  \
     (WORD)(id),      (WORD)(idLast),                                                              \
     AfxSigCmd_RANGE, (AFX_PMSG)(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},
// Uses the same tag as ON_COMMAND_EX; only the id range differs.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                 \
    {                                                                                              \
        WM_COMMAND,   CN_COMMAND,                                                                  \
        (WORD)(id),   (WORD)(idLast),                                                              \
        AfxSigCmd_EX, (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT)>(memberFxn))},
// For the same id, the code CN_UPDATE_COMMAND_UI in place of CN_COMMAND is what sets this entry
// apart from ON_COMMAND.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    {WM_COMMAND,  CN_UPDATE_COMMAND_UI,                                                            \
     (WORD)(id),  (WORD)(id),                                                                      \
     AfxSigCmdUI, (AFX_PMSG)(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                          \
    {WM_COMMAND,  CN_UPDATE_COMMAND_UI,                                                            \
     (WORD)(id),  (WORD)(idLast),                                                                  \
     AfxSigCmdUI, (AFX_PMSG)(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},

// Control notifications through WM_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id),                                                  \
     (WORD)(id), AfxSigCmd_v,         static_cast<AFX_PMSG>(memberFxn)},
// The notification code and both ids are each cut to a WORD, and the handler receives the id under
// AfxSigCmd_RANGE.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                       \
    {WM_COMMAND,      (WORD)(wNotifyCode),                                                         \
     (WORD)(id),      (WORD)(idLast),                                                              \
     AfxSigCmd_RANGE, (AFX_PMSG)(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},
// Each ON_BN_, ON_EN_, ON_LBN_, ON_CBN_ and ON_STN_ entry through the end of this list is
// ON_CONTROL with that control's notification code filled in, so each takes a parameterless
// handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// EN_UPDATE comes before the edit control redraws the changed text, and EN_CHANGE comes after it.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// EN_MAXTEXT arrives when an insertion would pass the edit control's text limit.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
// A list box sends LBN_DBLCLK, LBN_SELCHANGE and LBN_SELCANCEL only when it has the LBS_NOTIFY
// style.
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
// CBN_DROPDOWN arrives before the list opens, and CBN_CLOSEUP after it closes.
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// CBN_SELENDOK and CBN_SELENDCANCEL tell whether the choice made in the list was accepted or
// abandoned.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// A static control sends STN_CLICKED and STN_DBLCLK only when it has the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Control notifications through WM_NOTIFY: void handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
    {WM_NOTIFY,      (WORD)(int)(wNotifyCode),                                                     \
     (WORD)(id),     (WORD)(id),                                                                   \
     AfxSigNotify_v, (AFX_PMSG)(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},
// Codes pass through int and then WORD, so a code defined as a negative number, such as -2, keeps
// its low 16 bits, 0xFFFE.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                        \
    {WM_NOTIFY,                                                                                    \
     (WORD)(int)(wNotifyCode),                                                                     \
     (WORD)(id),                                                                                   \
     (WORD)(idLast),                                                                               \
     AfxSigNotify_RANGE,                                                                           \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},
// This single-id form uses AfxSigNotify_EX, so its handler takes the id first, just as
// ON_NOTIFY_EX_RANGE's does.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                   \
    {WM_NOTIFY,                                                                                    \
     (WORD)(int)(wNotifyCode),                                                                     \
     (WORD)(id),                                                                                   \
     (WORD)(id),                                                                                   \
     AfxSigNotify_EX,                                                                              \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},
// Differs from ON_NOTIFY_EX only in its id range.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                     \
    {WM_NOTIFY,                                                                                    \
     (WORD)(int)(wNotifyCode),                                                                     \
     (WORD)(id),                                                                                   \
     (WORD)(idLast),                                                                               \
     AfxSigNotify_EX,                                                                              \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},

// Notifications reflected to the control that sent them.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    {WM_COMMAND + WM_REFLECT_BASE,    (WORD)(wNotifyCode), 0, 0, AfxSigCmd_v,                      \
     static_cast<AFX_PMSG>(memberFxn)},
// The BOOL-returning variant of the control's own handler, with the tag AfxSigCmd_b; the ids stay
// 0, as in every reflected entry.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                              \
    {WM_COMMAND + WM_REFLECT_BASE,                                                                 \
     (WORD)(wNotifyCode),                                                                          \
     0,                                                                                            \
     0,                                                                                            \
     AfxSigCmd_b,                                                                                  \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)()>(memberFxn))},
// The code slot holds (WORD)-1, which is 0xFFFF, and both ids are 0.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn)                                                    \
    {WM_COMMAND + WM_REFLECT_BASE,                                                                 \
     (WORD)-1,                                                                                     \
     0,                                                                                            \
     0,                                                                                            \
     AfxSigCmdUI,                                                                                  \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(CCmdUI*)>(memberFxn))},
// The code is narrowed through int, as in ON_NOTIFY, and the handler keeps the NMHDR* and LRESULT*
// of the parent's form.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                  \
    {WM_NOTIFY + WM_REFLECT_BASE,                                                                  \
     (WORD)(int)(wNotifyCode),                                                                     \
     0,                                                                                            \
     0,                                                                                            \
     AfxSigNotify_v,                                                                               \
     (AFX_PMSG)(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},
// Same as ON_NOTIFY_REFLECT but the handler returns a BOOL, under the tag AfxSigNotify_b.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                               \
    {WM_NOTIFY + WM_REFLECT_BASE,                                                                  \
     (WORD)(int)(wNotifyCode),                                                                     \
     0,                                                                                            \
     0,                                                                                            \
     AfxSigNotify_b,                                                                               \
     (AFX_PMSG)(static_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},
