// The one seam every framework message box passes through.
#include "fw/win.h"
#include "fw/codepage.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_answererLock;

// Allocated once and never freed, so it stays usable even while other statics are being destroyed.
AFX_MESSAGEBOX_ANSWERER& Answerer()
{
    static AFX_MESSAGEBOX_ANSWERER* answerer = new AFX_MESSAGEBOX_ANSWERER;
    return *answerer;
}

// FW_MESSAGEBOX_ANSWER=<button id> answers every box unseen; 0 or absent shows them.
int EnvironmentAnswer()
{
    char szValue[32];
    // GetEnvironmentVariableA returns 0 when the variable is absent, and the size it would need
    // when the value does not fit in 32 bytes; both cases show the box.
    DWORD nLen = ::GetEnvironmentVariableA("FW_MESSAGEBOX_ANSWER", szValue, sizeof szValue);
    if (nLen == 0 || nLen >= sizeof szValue)
        return 0;
    // A value that is not a number makes atoi return 0, which also shows the box.
    return atoi(szValue);
}

} // namespace

AFX_MESSAGEBOX_ANSWERER AFXAPI AfxSetMessageBoxAnswerer(AFX_MESSAGEBOX_ANSWERER answerer)
{
    // Swapped under the same lock ShowBox reads under; the previous answerer is returned so a
    // caller can put it back later.
    std::lock_guard<std::mutex> guard(g_answererLock);
    AFX_MESSAGEBOX_ANSWERER previous = Answerer();
    Answerer() = std::move(answerer);
    return previous;
}

namespace {

// One box: pUnicode is the text as shown when the code page lacks some of its letters.
int ShowBox(HWND hWndOwner, LPCSTR lpszText, const std::u16string* pUnicode, LPCSTR lpszCaption,
            UINT nType, UINT nIDHelp)
{
    // A null caption falls back to the application's name, then to an empty string.
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    if (lpszCaption == nullptr)
        lpszCaption = "";
    if (lpszText == nullptr)
        lpszText = "";

    // A copy is taken under the lock and called outside it, so an answerer that itself calls
    // AfxSetMessageBoxAnswerer does not deadlock on the non-recursive mutex.
    AFX_MESSAGEBOX_ANSWERER answerer;
    {
        std::lock_guard<std::mutex> guard(g_answererLock);
        answerer = Answerer();
    }
    if (answerer) {
        AFX_MESSAGEBOX_REQUEST request;
        request.hWndOwner = hWndOwner;
        request.strText = lpszText;
        // Left empty for boxes whose text fits the code page.
        if (pUnicode != nullptr)
            request.strTextUnicode = *pUnicode;
        request.strCaption = lpszCaption;
        request.nType = nType;
        request.nIDHelp = nIDHelp;
        return answerer(request);
    }
    INT_PTR nQueued = 0;
    // A queued modal answer comes before the environment; FW_MESSAGEBOX_ANSWER=1 with nothing
    // queued makes each box return 1 (IDOK) without showing.
    int nAnswer = AfxTakeQueuedModalAnswer(&nQueued, nullptr) ? (int)nQueued : EnvironmentAnswer();
    if (nAnswer != 0) {
        // Leave a trace of the box in the run's output.
        fprintf(stderr, "[message box answered %d] %s: %s\n", nAnswer, lpszCaption, lpszText);
        fflush(stderr);
        return nAnswer;
    }
    // Text the code page cannot hold goes through MessageBoxW; only the caption is converted from
    // the code page.
    if (pUnicode != nullptr) {
        const std::u16string caption = fw::AnsiToUtf16(lpszCaption);
        return ::MessageBoxW(hWndOwner, reinterpret_cast<LPCWSTR>(pUnicode->c_str()),
                             reinterpret_cast<LPCWSTR>(caption.c_str()), nType);
    }
    return ::MessageBoxA(hWndOwner, lpszText, lpszCaption, nType);
}

} // namespace

int AFXAPI AfxShowMessageBox(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType,
                             UINT nIDHelp)
{
    return ShowBox(hWndOwner, lpszText, nullptr, lpszCaption, nType, nIDHelp);
}

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    // Without one, the active window owns the box and the null caption becomes the application
    // name inside ShowBox.
    HWND hWndOwner = ::GetActiveWindow();
    return AfxShowMessageBox(hWndOwner, lpszText, nullptr, nType, nIDHelp);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString string;
    string.LoadString(nIDPrompt);
    // A help id of -1 means the prompt's own id serves as the help id.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(string, nType, nIDHelp);
}

int AFXAPI AfxMessageBoxUnicode(const std::u16string& text, UINT nType, UINT nIDHelp)
{
    std::string narrow;
    // When every letter fits the code page, CodePageHolds fills narrow and the ordinary narrow
    // path is taken.
    if (fw::CodePageHolds(text, &narrow))
        return AfxMessageBox(narrow.c_str(), nType, nIDHelp);
    // Owned and titled as CWinApp::DoMessageBox owns and titles its boxes.
    HWND hWndOwner = ::GetActiveWindow();
    LPCSTR lpszCaption = nullptr;
    if (CWinApp* pApp = AfxGetApp()) {
        lpszCaption = pApp->m_pszAppName;
        CWnd* pMainWnd = pApp->m_pMainWnd;
        // The owner is the main window's last active popup, or no owner when there is no main
        // window with a handle.
        hWndOwner = pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != nullptr
            ? ::GetLastActivePopup(pMainWnd->m_hWnd)
            : nullptr;
    }
    // The narrow text is passed too, so an answerer and the stderr trace still get a string.
    return ShowBox(hWndOwner, narrow.c_str(), &text, lpszCaption, nType, nIDHelp);
}
