// The modal seam and the framework's modal loop.
#include "fw/win.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace {

// Guards the answerer, the pending scripts and the queued answer counters.
std::mutex g_modalLock;

AFX_MODAL_ANSWERER& Answerer()
{
    // It is never deleted, so it can still be used while statics are being destroyed.
    static AFX_MODAL_ANSWERER* answerer = new AFX_MODAL_ANSWERER;
    return *answerer;
}

// Scripts waiting for their window's modal loop, by window (guarded by g_modalLock).
std::map<HWND, std::function<void(CWnd*)>>& PendingScripts()
{
    static auto* scripts = new std::map<HWND, std::function<void(CWnd*)>>;
    return *scripts;
}

// Counts as present only if the variable is set and its value fits in 32 bytes with the
// terminator; a longer value counts as absent. For example, a value of "2" gives length 1, so the
// result is 2.
int EnvironmentNumber(LPCSTR lpszName, BOOL* pbPresent)
{
    char szValue[32];
    DWORD nLen = ::GetEnvironmentVariableA(lpszName, szValue, sizeof szValue);
    *pbPresent = nLen != 0 && nLen < sizeof szValue;
    return *pbPresent ? atoi(szValue) : 0;
}

// Gives the kind's name for the stderr trace lines.
LPCSTR KindName(AfxModalKind nKind)
{
    switch (nKind) {
    case afxModalDialog:
        return "dialog";
    case afxModalPropertySheet:
        return "property sheet";
    case afxModalFileDialog:
        return "file dialog";
    case afxModalCommonDialog:
        return "common dialog";
    case afxModalPopupMenu:
        return "popup menu";
    }
    return "modal window";
}

// How many lines of the FW_MODAL_ANSWERS file were used, and which file that is (another
// file starts from its first line) (both guarded by g_modalLock).
int g_nQueuedAnswersUsed = 0;
// Compared on each call so that a new path starts again from its first line.
std::string g_strQueuedAnswersPath;

} // namespace

// Reopens and rescans the file on every call, skipping the nonblank lines already used. A line may
// start with "shown ", then has a number, spaces and an optional file name. For example, "shown 2
// a.txt" gives bShown TRUE, result 2 and file "a.txt".
BOOL AFXAPI AfxTakeQueuedModalAnswer(INT_PTR* pnResult, CString* pstrFileName, BOOL* pbShown)
{
    if (pbShown != nullptr)
        *pbShown = FALSE;
    char szPath[MAX_PATH];
    const DWORD nLen = ::GetEnvironmentVariableA("FW_MODAL_ANSWERS", szPath, sizeof szPath);
    // No variable, or a path too long for the buffer, means no queued answers.
    if (nLen == 0 || nLen >= sizeof szPath)
        return FALSE;
    std::lock_guard<std::mutex> guard(g_modalLock);
    if (g_strQueuedAnswersPath != szPath) {
        g_strQueuedAnswersPath = szPath;
        g_nQueuedAnswersUsed = 0;
    }
    FILE* pFile = fopen(szPath, "r");
    if (pFile == nullptr)
        return FALSE;
    char szLine[MAX_PATH + 32];
    int nLine = 0;
    BOOL bFound = FALSE;
    while (!bFound && fgets(szLine, sizeof szLine, pFile) != nullptr) {
        // The short-circuit means blank lines never raise nLine, so the count of used lines covers
        // nonblank lines only.
        if (szLine[0] == '\n' || szLine[0] == '\r' || nLine++ < g_nQueuedAnswersUsed)
            continue;
        const char* pszAnswer = szLine;
        static const char szShown[] = "shown ";
        const bool bShown = strncmp(szLine, szShown, sizeof szShown - 1) == 0;
        if (bShown)
            pszAnswer += sizeof szShown - 1;
        if (pbShown != nullptr)
            *pbShown = bShown;
        char* pEnd = nullptr;
        // If there are no digits, strtol gives 0 and leaves pEnd at the start, so the whole text
        // becomes the file name.
        const long nResult = strtol(pszAnswer, &pEnd, 10);
        while (*pEnd == ' ')
            ++pEnd;
        CString strFile(pEnd);
        strFile.TrimRight("\r\n");
        *pnResult = nResult;
        if (pstrFileName != nullptr)
            *pstrFileName = strFile;
        // The line is marked used only once it has been parsed.
        ++g_nQueuedAnswersUsed;
        bFound = TRUE;
    }
    fclose(pFile);
    return bFound;
}

// Traces only while an answers file is in use, matching the answered lines printed by
// AfxAskModalAnswer.
void AFXAPI AfxTraceScriptedModalClosed(const AFX_MODAL_REQUEST& request, INT_PTR nResult)
{
    char szPath[MAX_PATH];
    const DWORD nLen = ::GetEnvironmentVariableA("FW_MODAL_ANSWERS", szPath, sizeof szPath);
    if (nLen == 0 || nLen >= sizeof szPath)
        return;
    fprintf(stderr, "[%s closed %d] %s\n", KindName(request.nKind), (int)nResult,
            (LPCSTR)request.strCaption);
    fflush(stderr);
}

// A reply left at its default is the show reply that callers test for.
AFX_MODAL_REPLY AFX_MODAL_REPLY::Show() { return AFX_MODAL_REPLY(); }

AFX_MODAL_REPLY AFX_MODAL_REPLY::Answer(INT_PTR nResult, LPCSTR lpszFileName)
{
    AFX_MODAL_REPLY reply;
    reply.nAction = answer;
    reply.nResult = nResult;
    if (lpszFileName != nullptr)
        reply.strFileName = lpszFileName;
    return reply;
}

AFX_MODAL_REPLY AFX_MODAL_REPLY::Script(std::function<void(CWnd*)> fnScript)
{
    AFX_MODAL_REPLY reply;
    reply.nAction = script;
    reply.fnScript = std::move(fnScript);
    return reply;
}

// Returns the previous answerer so a caller can put it back.
AFX_MODAL_ANSWERER AFXAPI AfxSetModalAnswerer(AFX_MODAL_ANSWERER answerer)
{
    std::lock_guard<std::mutex> guard(g_modalLock);
    AFX_MODAL_ANSWERER previous = Answerer();
    Answerer() = std::move(answerer);
    return previous;
}

AFX_MODAL_REPLY AFXAPI AfxAskModalAnswer(const AFX_MODAL_REQUEST& request)
{
    // The answerer is copied under the lock and called outside it. An answerer that calls
    // AfxSetModalAnswerer therefore cannot deadlock on the mutex, which is not recursive.
    AFX_MODAL_ANSWERER answerer;
    {
        std::lock_guard<std::mutex> guard(g_modalLock);
        answerer = Answerer();
    }
    if (answerer)
        return answerer(request);

    // The order of choice is: installed answerer, then queued file line, then environment numbers,
    // then showing the window.
    INT_PTR nQueued = 0;
    CString strFile;
    BOOL bShown = FALSE;
    if (AfxTakeQueuedModalAnswer(&nQueued, &strFile, &bShown)) {
        fprintf(stderr, "[%s answered %d%s] %s %s\n", KindName(request.nKind), (int)nQueued,
                bShown ? " shown" : "", (LPCSTR)request.strCaption, (LPCSTR)strFile);
        fflush(stderr);
        // Only a dialog can be shown and have its button clicked; other kinds marked shown are
        // answered with the number.
        if (bShown && request.nKind == afxModalDialog) {
            // Shown as to a person, then its button pressed.
            const UINT nButton = (UINT)nQueued;
            return AFX_MODAL_REPLY::Script([nButton](CWnd* pWnd) {
                pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0);
            });
        }
        return AFX_MODAL_REPLY::Answer(nQueued, strFile.IsEmpty() ? nullptr : (LPCSTR)strFile);
    }

    // FW_MESSAGEBOX_ANSWER counts here only by being present; its value is not used.
    BOOL bModal = FALSE, bMessageBox = FALSE;
    int nModal = EnvironmentNumber("FW_MODAL_ANSWER", &bModal);
    EnvironmentNumber("FW_MESSAGEBOX_ANSWER", &bMessageBox);
    if ((bModal && nModal != 0) || bMessageBox) {
        // Unattended: never show. A popup menu chooses nothing; a file dialog cannot be
        // answered OK without a name, so it is cancelled.
        INT_PTR nResult = bModal && nModal != 0 ? nModal : IDCANCEL;
        if (request.nKind == afxModalPopupMenu ||
            (request.nKind == afxModalFileDialog && nResult == IDOK))
            nResult = request.nKind == afxModalPopupMenu ? 0 : IDCANCEL;
        fprintf(stderr, "[%s answered %d] %s\n", KindName(request.nKind), (int)nResult,
                (LPCSTR)request.strCaption);
        fflush(stderr);
        return AFX_MODAL_REPLY::Answer(nResult);
    }
    return AFX_MODAL_REPLY::Show();
}

// Each window keeps one script, and a later one replaces an earlier one. An empty function removes
// it.
void AFXAPI AfxSetModalScript(HWND hWnd, std::function<void(CWnd*)> fnScript)
{
    std::lock_guard<std::mutex> guard(g_modalLock);
    if (fnScript)
        PendingScripts()[hWnd] = std::move(fnScript);
    else
        PendingScripts().erase(hWnd);
}

// Exceptions are reported and swallowed so they never unwind through the modal loop. A CException
// is deleted after its message is printed.
void AFXAPI AfxRunModalScript(HWND hWndDialog, const std::function<void(CWnd*)>& fnScript)
{
    if (!fnScript || !::IsWindow(hWndDialog))
        return;
    try {
        fnScript(CWnd::FromHandle(hWndDialog));
    } catch (CException* e) {
        // A failing script is a failing test: report it, and the window is cancelled.
        char szMessage[256] = "";
        e->GetErrorMessage(szMessage, sizeof szMessage);
        fprintf(stderr, "[modal script failed] %s\n", szMessage);
        e->Delete();
    } catch (...) {
        fprintf(stderr, "[modal script failed]\n");
    }
}

namespace {

// Removes the script as it takes it, so each registered script runs in at most one loop.
std::function<void(CWnd*)> TakeScript(HWND hWnd)
{
    std::lock_guard<std::mutex> guard(g_modalLock);
    auto& scripts = PendingScripts();
    auto it = scripts.find(hWnd);
    if (it == scripts.end())
        return nullptr;
    std::function<void(CWnd*)> fnScript = std::move(it->second);
    scripts.erase(it);
    return fnScript;
}

} // namespace

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// The result is always recorded. Clearing the flag ends the loop at its next check, and the posted
// WM_NULL makes sure that check happens.
void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0); // wake the loop
    }
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    HWND hWnd = m_hWnd;
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // A hidden window with MLF_SHOWONIDLE is shown only once the queue first empties, or on a
    // system timer or system key.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    // The script is taken once, at entry, so it must be set with AfxSetModalScript before the loop
    // starts.
    std::function<void(CWnd*)> fnScript = TakeScript(hWnd);
    CWinThread* pThread = AfxGetThread();
    MSG msg;

    for (;;) {
        // Idle work while the queue is empty: show, run a test's script, kick idle.
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Runs at the first idle, after the deferred show. If the window is still open and
            // modal afterwards, it is cancelled so that a script which never closes it cannot
            // leave the loop waiting.
            if (fnScript) {
                std::function<void(CWnd*)> fnRun = std::move(fnScript);
                fnScript = nullptr;
                AfxRunModalScript(hWnd, fnRun);
                if (::IsWindow(hWnd) && ContinueModal())
                    EndModalLoop(IDCANCEL);
            }
            if (!ContinueModal() || !::IsWindow(hWnd))
                goto ExitModal;
            // WM_ENTERIDLE goes to the parent once per idle period, while lIdleCount is still 0.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)hWnd);
            // Idling goes on only while the WM_KICKIDLE handler returns nonzero, with lIdleCount
            // counting up each time.
            if ((dwFlags & MLF_NOKICKIDLE) ||
                !::SendMessageA(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }

        // Messages until the queue is empty again.
        do {
            BOOL bPumped;
            // The thread's pump is used when there is one; otherwise the message is fetched,
            // pretranslated and dispatched here.
            if (pThread != nullptr) {
                bPumped = pThread->PumpMessage();
                msg = pThread->m_msgCur;
            } else {
                bPumped = AfxGetMessage(&msg);
                if (bPumped && !CWnd::WalkPreTranslateTree(hWnd, &msg)) {
                    ::TranslateMessage(&msg);
                    AfxDispatchMessage(&msg);
                }
            }
            // Reposting WM_QUIT makes the outer pump see it too.
            if (!bPumped) {
                // WM_QUIT: end the loop and leave the quit for the outer pump.
                ::PostQuitMessage((int)msg.wParam);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (bShowIdle &&
                (msg.message == 0x118 /* WM_SYSTIMER */ || msg.message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!::IsWindow(hWnd) || !ContinueModal())
                goto ExitModal;
            // An idle message starts a new idle period, so WM_ENTERIDLE is sent again.
            if (pThread == nullptr || pThread->IsIdleMessage(&msg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }

ExitModal:
    // The flags are cleared only if the window still exists or this object is still bound to it.
    if (::IsWindow(hWnd) || m_hWnd == hWnd)
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    // Clears any script registered for this window while the loop ran, so a later loop does not
    // pick it up.
    AfxSetModalScript(hWnd, nullptr);
    return m_nModalResult;
}
