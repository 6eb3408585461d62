// The operator's keys and mouse beyond the command table of MarquillCmdWnd.cpp: speed
// programming, the Alt chords, the countdown clock's keys, mouse motion and the wheel.
#include "ClockWindows.h"
#include "MarquillCmdWnd.h"
#include "PrompterOperator.h"

namespace {
// Bit 29 of a key message's data: Alt was held.
const UINT kAltHeld = 1u << 29;
// Pixels either side of the client area's centre within which vertical motion changes nothing.
const int kMotionDeadZone = 30;
// Mouse motion raises m_nStep only while it is below this and lowers it only while it is 2 or
// more, so motion alone keeps a step within 1..50.
const int kMaxStep = 50;
} // namespace

// Returns true only for Ctrl while speed programming, taking the key; the first Ctrl sets pending
// and a second arms the store. Any other key clears pending unless the store is armed, so Ctrl, X,
// Ctrl starts over, and returns false so the key goes on to its normal handling.
bool CMarquillCmdWnd::SpeedProgrammingKey(UINT nChar)
{
    if (!m_bSpeedProgramming)
        return false;
    if (nChar == VK_CONTROL) {
        // Ctrl twice arms the store; a digit then stores the current speed.
        if (m_bCtrlPending)
            m_bStoreArmed = TRUE;
        m_bCtrlPending = TRUE;
        return true;
    }
    if (!m_bStoreArmed)
        m_bCtrlPending = FALSE;
    return false;
}

bool CMarquillCmdWnd::ClockKey(UINT nChar)
{
    UINT message = 0;
    switch (nChar) {
    case VK_UP:
    case 'W':
        message = WM_CLOCK_UP;
        break;
    case VK_DOWN:
    case 'S':
        message = WM_CLOCK_DOWN;
        break;
    case VK_LEFT:
    case 'A':
        message = WM_CLOCK_LEFT;
        break;
    case VK_RIGHT:
    case 'D':
        message = WM_CLOCK_RIGHT;
        break;
    case 'C':
    case VK_OEM_PERIOD:
        message = WM_CLOCK_C;
        break;
    case 'Z':
    case VK_OEM_COMMA:
        message = WM_CLOCK_Z;
        break;
    default:
        return false;
    }
    // Only a countdown that is shown gets them.
    if (CCountDownClock* clock = OperatorCountDown(this))
        ::PostMessage(clock->GetSafeHwnd(), message, 0, 0);
    // True for every listed key even with no countdown shown, so these keys are taken in either
    // case.
    return true;
}

int CMarquillCmdWnd::SysKeyDown(UINT nChar, LPARAM keyData)
{
    // In auto-start mode 2, or without Alt, nothing happens. The result is always 0, so
    // OperatorMessage reports the message unhandled and default processing still runs.
    if (m_nAutoStartMode == 2 || !(keyData & kAltHeld))
        return 0;
    if (nChar == VK_DELETE || nChar == VK_DECIMAL) {
        if (m_bRunning) {
            // Alt+Del latches the direction until pressed again (or the start marker).
            m_bReversed = !m_bReversed;
            // The running clocks are closed after each flip of direction.
            KillClocks();
        } else {
            m_bReversed = FALSE;
        }
    }
    return 0;
}

int CMarquillCmdWnd::SysKeyUp(UINT, LPARAM) { return 0; }

int CMarquillCmdWnd::SysChar(UINT nChar, LPARAM)
{
    // Returns 1 for A and S whether or not speed programming is on; while it is, Alt+A arms the
    // store and Alt+S the period, each as if Ctrl had already been pressed once.
    if (nChar == 'A' || nChar == 'a') {
        if (m_bSpeedProgramming) {
            m_bStoreArmed = TRUE;
            m_bCtrlPending = TRUE;
        }
        return 1;
    }
    if (nChar == 'S' || nChar == 's') {
        if (m_bSpeedProgramming) {
            m_bPeriodArmed = TRUE;
            m_bCtrlPending = TRUE;
        }
        return 1;
    }
    return 0;
}

void CMarquillCmdWnd::MouseMotion(CPoint point)
{
    if (m_nAutoStartMode == 2)
        return;
    if (!m_bRunning || m_bRecentring) {
        // The echo of our own cursor warp, or nothing to steer.
        m_bRecentring = FALSE;
        return;
    }
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // Example: an 800 by 600 client gives w 400 and h 300; y below 270 counts as up, above 330 as
    // down, and x outside 370..430 only parks the cursor.
    const int h = client.bottom / 2, w = client.right / 2;
    const bool forwards = !m_bReversed;
    if (point.y < h - kMotionDeadZone) {
        // The step changes only when motion is armed; a reversed direction swaps which way up and
        // down move it.
        if (m_nMouseMotionArmed) {
            if (forwards && m_nStep < kMaxStep)
                ++m_nStep;
            else if (!forwards && m_nStep >= 2)
                --m_nStep;
        }
        ParkCursor();
        // Set so the motion message caused by parking is skipped by the check at the top.
        m_bRecentring = TRUE;
    } else if (point.y > h + kMotionDeadZone) {
        if (m_nMouseMotionArmed) {
            if (forwards && m_nStep >= 2)
                --m_nStep;
            else if (!forwards && m_nStep < kMaxStep)
                ++m_nStep;
        }
        ParkCursor();
        m_bRecentring = TRUE;
    } else if (point.x < w - kMotionDeadZone || point.x > w + kMotionDeadZone) {
        // Sideways motion parks the cursor without setting m_bRecentring, so the following message
        // is handled normally.
        ParkCursor();
    }
}

void CMarquillCmdWnd::MouseWheel(WPARAM wParam)
{
    if (m_nAutoStartMode == 2 || !m_bRunning)
        return;
    // The wheel delta sits in wParam's high word, so the sign of the 32-bit value follows it:
    // forward rotation asks for one step more, backward for one less.
    if ((int)(INT32)wParam >= 1)
        ChangeSpeed(m_nStep + 1);
    else
        ChangeSpeed(m_nStep - 1);
    ParkCursor();
}

void CMarquillCmdWnd::StartClock(CTimeSpan length, bool showLtHy)
{
    OperatorStartClock(this, length, showLtHy);
}

// True means the message is handled here; the wheel returns false so default processing still
// runs.
bool CMarquillCmdWnd::OperatorMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEWHEEL:
        MouseWheel(wParam);
        return false;
    case WM_SYSKEYDOWN:
        return SysKeyDown((UINT)wParam, lParam) != 0;
    case WM_SYSKEYUP:
        return SysKeyUp((UINT)wParam, lParam) != 0;
    case WM_SYSCHAR:
        return SysChar((UINT)wParam, lParam) != 0;
    case WM_PROMPTER_CAPTION_NOTICE:
        OperatorShowCaptionNotice(this);
        return true;
    }
    return false;
}

CPromptBaseWnd* CMarquillCmdWnd::SecondAlive() const
{
    // A second window still referenced is returned only while not marked closed and while its
    // handle still names a window.
    if (m_pSecond && !m_pSecond->m_bClosed && ::IsWindow(m_pSecond->m_hWnd))
        return m_pSecond;
    return nullptr;
}
