// Selvatra's window messages, numbered in this one place: those the prompter posts to itself
// and to its host, and those of its clock displays.
#pragma once

// --- the prompter --------------------------------------------------------------------------
// Scroll tick, posted by the multimedia timer's callback to the first prompter window.
#define WM_PROMPTER_TICK 0x464
// Parks the cursor at the window centre.
#define WM_PROMPTER_MOUSE 0x465
// Posted to the parent window as the very last act of closing (wParam 0, lParam 0).
#define WM_PROMPTER_CLOSED 0x5FE
// Countdown ended with auto-continue: the prompter closes the clocks and scrolls on (posted
// by the countdown clock to the window given for it).
#define WM_PROMPTER_AUTOCONTINUE 0x606
// The caption line failed: the caption thread's notice waits to be shown.
#define WM_PROMPTER_CAPTION_NOTICE 0x608
// Registered message name: the first prompter window answers with the number of scroll ticks
// that moved its display since it was created, so that a watcher in another process (the
// soak bench) can tell the ticks delivered from the ticks due.
#define PROMPTER_TICKS_MOVED_MESSAGE "Selvatra.PrompterTicksMoved"

// --- the clock displays --------------------------------------------------------------------
// Keys forwarded to the countdown clock by the prompter.
#define WM_CLOCK_UP 0x600
#define WM_CLOCK_DOWN 0x601
#define WM_CLOCK_LEFT 0x602
#define WM_CLOCK_RIGHT 0x603
#define WM_CLOCK_C 0x604
#define WM_CLOCK_Z 0x605
// Posted by a display's timer to its window; the tick runs in the window's thread.
#define WM_CLOCK_TICK 0x607
