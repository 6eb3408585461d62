/*
 * Tracks nested long operations for the whole process. A shared settings object holds the status
 * frame, percent, spinner, cancel and rollback flags and the wait-cursor state, while g_levels
 * keeps text and timing per nesting level, picked by the level count in the library's operation
 * state. EnterOperation and LeaveOperation must come in pairs, and the outermost entry resets the
 * shared settings and finds the main frame. During the work the caller polls NeedMessages or
 * DoMessages: once a delay has passed they write a status line to the frame and let paints and
 * posted messages run, and DoMessages turns a queued Esc into a cancel or rollback request. The
 * wait cursor starts on the first pumping and ends when the outermost level leaves.
 */
#include "features/GXLongOperationImp.h"
#include "core/GXLibraryState.h"
#include "core/GXLongOperation.h"
#include "features/GXExchangeHelpers.h"
#include "fw/clock.h"
#include "fw/frame.h"
#include "fw/stdids.h"

namespace {
const int nMaxLevels = 64;

// What each open operation keeps, by nesting level (1 = outermost).
struct LevelState
{
    DWORD dwStart = 0, dwLast = 0;
    CString strText;
    BOOL bHasText = FALSE;
    BOOL bRestoreStatus = TRUE, bShowStatus = TRUE;
    BOOL bMessagesProcessed = FALSE;
};
// Slot 0 is never an operation's own, and levels above 64 share slot 64 because Current clamps the
// index.
LevelState g_levels[nMaxLevels + 1];

DWORD Now() { return GXGetClock().Now(); }

int Level() { return GXGetLongOperationState().nLevel; }

LevelState& Current() { return g_levels[std::min(std::max(Level(), 0), nMaxLevels)]; }

// Before pumping has started (no wait cursor), it waits dwFirstDelay from the start; afterwards it
// waits dwRepeatDelay since the last pass. Unsigned subtraction stays right across a wrap of the
// clock. Example: with start 1000 and a first delay of 500, it is not due at 1400 and due at 1500.
BOOL IsDue(LevelState& st)
{
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    const DWORD dwNow = Now();
    if (!s.bWaitCursor)
        return dwNow - st.dwStart >= s.dwFirstDelay;
    return dwNow - st.dwLast >= s.dwRepeatDelay;
}

// A negative nShownLevel shows every level; otherwise only levels up to it write the status line.
BOOL LevelShown()
{
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    return s.nShownLevel < 0 || Level() <= s.nShownLevel;
}

// The text is kept in strLastStatus even when there is no frame window to send it to.
void SendStatus(const CString& strLine)
{
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    s.strLastStatus = strLine;
    if (s.hFrame != nullptr && ::IsWindow(s.hFrame))
        ::SendMessageA(s.hFrame, WM_SETMESSAGESTRING, 0, (LPARAM)(LPCSTR)strLine);
}

// The end of the feedback: the frame shows its own idle text again.
void SendIdleStatus()
{
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    s.strLastStatus.Empty();
    if (s.hFrame != nullptr && ::IsWindow(s.hFrame))
        ::SendMessageA(s.hFrame, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

// Cycles through four frames; masking with 3 keeps the index in 0..3 whatever nSpinner held.
CString Spinner()
{
    static const char* const apsz[] = {"  -", "  \\", "  |", "  /"};
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    CString str(apsz[s.nSpinner & 3]);
    s.nSpinner = (s.nSpinner + 1) & 3;
    return str;
}

CString Percent(int nPercent)
{
    CString str;
    // For example, 42 gives "  42%. ".
    str.Format(" %3d%%. ", nPercent);
    return str;
}
} // namespace

GXLongOperationSettings& GXGetLongOperationSettings()
{
    static GXLongOperationSettings settings;
    return settings;
}

void GXLongOperationAllowRollback(BOOL bAllow)
{
    GXGetLongOperationSettings().bCanRollback = bAllow;
}

void GXLongOperationSetPercent(int nPercent)
{
    // Only the top is clamped. A negative value, like the -1 set on entry, means no percent is
    // known, and the spinner is shown instead.
    GXGetLongOperationSettings().nPercent = std::min(nPercent, 100);
}

BOOL GXLongOperationRollbackRequested() { return GXGetLongOperationSettings().bRollbackRequested; }

void CGXLongOperationImp::EnterOperation(CGXLongOperation*)
{
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    GXLongOperationState& st = GXGetLongOperationState();
    const int nParent = st.nLevel;
    // The count rises before Current() is called, so the slot that is reset belongs to the new
    // level.
    ++st.nLevel;
    LevelState& level = Current();
    level = LevelState();
    // The outermost entry sets no percent, allows cancelling, turns rollback off and uses the
    // generic working text. The frame handle is looked up again only when the stored one is gone,
    // and is kept only if the main window is a frame.
    if (nParent == 0) {
        s.nShownLevel = -1;
        s.nPercent = -1;
        s.bEscSeen = FALSE;
        s.bWaitCursor = FALSE;
        s.bCanCancel = TRUE;
        s.bCanRollback = FALSE;
        level.strText = GXLibraryText(GX_IDS_WORKING);
        level.bHasText = TRUE;
        if (s.hFrame == nullptr || !::IsWindow(s.hFrame)) {
            s.hFrame = nullptr;
            CWnd* pMain = AfxGetMainWnd();
            if (pMain != nullptr && dynamic_cast<CFrameWnd*>(pMain) != nullptr)
                s.hFrame = pMain->GetSafeHwnd();
        }
    } else if (nParent <= nMaxLevels && st.nLevel <= nMaxLevels) {
        // Nested levels start with the parent's text when both levels fit in the array.
        level.strText = g_levels[nParent].strText;
        level.bHasText = g_levels[nParent].bHasText;
    }
    // Every entry, nested ones too, clears an earlier cancel or rollback request.
    s.bCancelled = FALSE;
    s.bRollbackRequested = FALSE;
    level.dwStart = level.dwLast = Now();
}

void CGXLongOperationImp::LeaveOperation(CGXLongOperation* pScope)
{
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    GXLongOperationState& st = GXGetLongOperationState();
    if (st.nLevel <= 0)
        return;
    // Read before the count drops, since Current() then names the parent.
    const BOOL bRestore = Current().bRestoreStatus;
    FreeStatusText(pScope);
    --st.nLevel;
    // The wait cursor ends and the idle text returns only when the outermost operation ends and
    // pumping had started.
    if (st.nLevel == 0 && s.bWaitCursor) {
        s.bWaitCursor = FALSE;
        if (CWinApp* pApp = AfxGetApp())
            pApp->EndWaitCursor();
        if (bRestore)
            SendIdleStatus();
    }
}

void CGXLongOperationImp::FreeStatusText(CGXLongOperation*)
{
    LevelState& level = Current();
    level.strText.Empty();
    level.bHasText = FALSE;
}

void CGXLongOperationImp::SetStatusText(CGXLongOperation* pScope, LPCTSTR pszText, BOOL)
{
    FreeStatusText(pScope);
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    // Levels more than one below nShownLevel keep no text, since it was freed above. With
    // nShownLevel 1, level 2 may store text and level 3 may not.
    if (s.nShownLevel >= 0 && Level() > s.nShownLevel + 1)
        return;
    LevelState& level = Current();
    level.strText = pszText != nullptr ? pszText : "";
    level.bHasText = TRUE;
}

BOOL CGXLongOperationImp::NeedMessages(CGXLongOperation* pScope)
{
    LevelState& level = Current();
    if (!IsDue(level))
        return FALSE;
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    // The line shows the percent when it is known and the spinner otherwise; NeedMessages adds no
    // cancel hint.
    if (level.bShowStatus && LevelShown())
        SendStatus(level.strText + (s.nPercent >= 0 ? Percent(s.nPercent) : Spinner()));
    ProcessMessages(pScope);
    level.dwLast = Now();
    return TRUE;
}

BOOL CGXLongOperationImp::DoMessages(CGXLongOperation* pScope, BOOL& bCanceled)
{
    bCanceled = FALSE;
    LevelState& level = Current();
    if (!IsDue(level))
        return FALSE;
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    // The line is the text, then the percent, then the cancel hint when cancelling is allowed,
    // then the spinner when no percent is known.
    if (level.bShowStatus && LevelShown()) {
        CString strLine = level.strText;
        if (s.nPercent >= 0)
            strLine += Percent(s.nPercent);
        if (s.bCanCancel)
            strLine += "   " + GXLibraryText(GX_IDS_CANCEL_HINT);
        if (s.nPercent < 0)
            strLine += Spinner();
        SendStatus(strLine);
    }
    ProcessMessages(pScope);
    // Esc is acted on once: bEscSeen is cleared afterwards, and an operation already cancelled
    // asks nothing more. With confirmation and rollback, Abort cancels, Retry cancels and requests
    // rollback, and Ignore goes on. With confirmation only, Yes cancels. Without confirmation Esc
    // cancels at once, requesting rollback if it is allowed.
    if (s.bCanCancel && s.bEscSeen && !s.bCancelled) {
        if (s.bConfirmCancel && s.bCanRollback) {
            switch (AfxMessageBox(GXLibraryText(GX_IDS_CANCEL_OR_ROLLBACK),
                                  MB_ABORTRETRYIGNORE | MB_ICONQUESTION)) {
            case IDABORT:
                s.bCancelled = TRUE;
                break;
            case IDRETRY:
                s.bCancelled = TRUE;
                s.bRollbackRequested = TRUE;
                break;
            default:
                break;
            }
        } else if (s.bConfirmCancel) {
            if (AfxMessageBox(GXLibraryText(GX_IDS_CANCEL_QUESTION), MB_YESNO | MB_ICONQUESTION) ==
                IDYES)
                s.bCancelled = TRUE;
        } else {
            s.bCancelled = TRUE;
            s.bRollbackRequested = s.bCanRollback;
        }
        s.bEscSeen = FALSE;
    }
    bCanceled = s.bCancelled;
    level.dwLast = Now();
    return TRUE;
}

void CGXLongOperationImp::ProcessMessages(CGXLongOperation*)
{
    GXLongOperationSettings& s = GXGetLongOperationSettings();
    LevelState& level = Current();
    // The first pump of each level starts the wait cursor, which starts only once across all
    // levels.
    if (!level.bMessagesProcessed) {
        level.bMessagesProcessed = TRUE;
        if (!s.bWaitCursor) {
            if (CWinApp* pApp = AfxGetApp())
                pApp->BeginWaitCursor();
            s.bWaitCursor = TRUE;
        }
    }
    // The user's keys, clicks and commands wait in the queue for the end of the operation, in
    // their order (a click made meanwhile, on a close box say, is not lost); only Esc, the
    // request to cancel, is taken now. Paints, timers and other posted messages go on.
    MSG msg;
    // Only the first key-down in the queue is examined; when it is Esc or Cancel, it is taken out
    // of the queue.
    if (::PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) &&
        (msg.wParam == VK_ESCAPE || msg.wParam == VK_CANCEL)) {
        s.bEscSeen = TRUE;
        ::PeekMessageA(&msg, msg.hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
    }
    const auto isInput = [](UINT m) {
        return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
            (m >= 0xA0 && m <= 0xAD) || m == WM_COMMAND || m == WM_SYSCOMMAND;
    };
    // For posted messages and then for paints, messages are dispatched while the next message of
    // that kind is not input. The first input message stops the loop and stays queued, along with
    // everything behind it.
    for (const UINT nKinds : {UINT(PM_QS_POSTMESSAGE), UINT(PM_QS_PAINT)})
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | nKinds) && !isInput(msg.message)) {
            if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | nKinds))
                break;
            // The quit message is posted again and pumping stops, so the loop that owns it still
            // receives it.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage((int)msg.wParam); // for the loop that owns it
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    // Idle processing then runs until OnIdle reports no more work.
    if (CWinThread* pThread = AfxGetThread())
        for (LONG lIdle = 0; pThread->OnIdle(lIdle); ++lIdle) {
        }
}

void GXImplementLongOperation()
{
    // Installs CGXLongOperationImp into the library state's long-operation slot.
    GXInstallProcessFeature<CGXLongOperationImp>(GXGetLibraryState().m_pLongOperationImp);
}
