// CWnd's binding to its handle: the handle map, attaching and subclassing, creation
// through the creation hook, destruction, and the framework's window procedure.
#include "fw/win.h"
#include "handle_map.h"
#include "thread_state.h"
#include "wndproc_exception.h"

// Registers CWnd's run-time class, derived from CCmdTarget, with support for dynamic creation.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace fw {

namespace {
// This is passed to WrapperMap as the way to put a handle into a CWnd. It only stores the handle
// and makes no map entry of its own.
void BindWndHandle(CWnd& obj, HANDLE h) { obj.m_hWnd = (HWND)h; }
} // namespace

// This is the one handle map for windows. Attach and SubclassWindow enter permanent objects in it,
// and DeleteTempMap clears its temporary entries.
HandleMap& WindowMap() { return WrapperMap<CWnd, BindWndHandle>(); }

} // namespace fw

// These wrap the special insert-after values of SetWindowPos. They are not real windows, so the
// destructor skips them and no map entry is made.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd()
    : m_hWnd(nullptr), m_pfnSuper(nullptr), m_nFlags(0), m_nModalResult(0), m_hWndOwner(nullptr)
{ }

// Stores the handle value as it is, with no map entry, so that a special value such as HWND_TOP
// can travel as a CWnd.
CWnd::CWnd(HWND hWndSpecial)
    : m_hWnd(hWndSpecial), m_pfnSuper(nullptr), m_nFlags(0), m_nModalResult(0), m_hWndOwner(nullptr)
{ }

CWnd::~CWnd()
{
    // The special values are not windows, so destroying them is skipped.
    if (m_hWnd == HWND_TOP || m_hWnd == HWND_BOTTOM || m_hWnd == HWND_TOPMOST ||
        m_hWnd == HWND_NOTOPMOST)
        return;
    if (m_hWnd && fw::WindowMap().LookupPermanent(m_hWnd) == this) {
        // Destroyed with its window still up: the derived class's OnDestroy and
        // PostNcDestroy are gone already, so only the base handling runs.
        DestroyWindow();
    }
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    // Unlike FromHandlePermanent, the whole lookup is left to the map, and the result need not be
    // a permanent object.
    return static_cast<CWnd*>(fw::WindowMap().FromHandle(hWnd));
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    // A null handle gives null without a lookup. Only objects entered through Attach are found.
    return hWnd ? static_cast<CWnd*>(fw::WindowMap().LookupPermanent(hWnd)) : nullptr;
}

void PASCAL CWnd::DeleteTempMap() { fw::WindowMap().DeleteTemp(); }

BOOL CWnd::Attach(HWND hWndNew)
{
    // Fails on a null handle or when this object is already bound. It does not check whether
    // another object already owns hWndNew; SubclassWindow checks that first.
    if (!hWndNew || m_hWnd)
        return FALSE;
    m_hWnd = hWndNew;
    fw::WindowMap().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // The map entry is removed only when there is a handle. m_hWnd is cleared in every case, and
    // the old handle (or null) is returned.
    if (hWnd)
        fw::WindowMap().Detach(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

// This is the slot for the replaced window procedure. DefWindowProc calls through it, and
// UnsubclassWindow and OnNcDestroy put it back.
WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // A handle that already has a permanent object is refused, so one window never gets two
    // wrappers.
    if (!::IsWindow(hWnd) || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    if (!Attach(hWnd))
        return FALSE;
    // Runs after the object is bound but before the procedure is swapped, so the override sees a
    // live m_hWnd still on its old procedure.
    PreSubclassWindow();
    WNDPROC* pOldWndProc = GetSuperWndProcAddr();
    WNDPROC oldWndProc = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // If the class procedure already was AfxWndProc, it is not saved. Saving it would make
    // DefWindowProc call AfxWndProc again, which would loop without end.
    if (oldWndProc != AfxWndProc)
        *pOldWndProc = oldWndProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    // The procedure is restored only if one was saved. The slot is cleared so that later default
    // handling goes to DefWindowProcA.
    if (m_hWnd && *lplpfn)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*lplpfn);
    *lplpfn = nullptr;
    return Detach();
}

// --- creation ---------------------------------------------------------------

namespace {

// HCBT_CREATEWND comes before the new window gets any creation message. Binding and subclassing
// here lets AfxWndProc see the window's first messages.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    fw::ThreadState& state = fw::CurrentThreadState();
    // The hook acts only while a CreateEx is pending on this thread. Any other creation goes on
    // down the chain untouched.
    if (code != HCBT_CREATEWND || state.pWndInit == nullptr)
        return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);

    HWND hWnd = (HWND)wParam;
    LPCREATESTRUCTA lpcs = ((LPCBT_CREATEWNDA)lParam)->lpcs;
    // Input-method windows made on the way are not ours.
    if (lpcs && lpcs->lpszClass && !IS_INTRESOURCE(lpcs->lpszClass) &&
        lstrcmpiA(lpcs->lpszClass, "IME") == 0)
        return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);

    CWnd* pWndInit = state.pWndInit;
    // Cleared before anything else so that windows made during PreSubclassWindow are not taken. An
    // empty slot also tells AfxUnhookWindowCreate that the window was bound.
    state.pWndInit = nullptr;
    pWndInit->Attach(hWnd);
    try {
        pWndInit->PreSubclassWindow();
    } catch (CException* e) {
        // Not through the system's hook chain: the window is not made at all.
        MSG msg = {hWnd, WM_CREATE, 0, 0, 0, {0, 0}};
        fw::ProcessWndProcException(e, &msg);
        e->Delete();
        pWndInit->Detach();
        state.pWndInit = pWndInit; // so CreateEx cleans up as for a window never made
        // For HCBT_CREATEWND a nonzero return makes the system refuse to create the window, so
        // CreateWindowExA returns null.
        return 1;
    }
    WNDPROC* pOldWndProc = pWndInit->GetSuperWndProcAddr();
    WNDPROC oldWndProc = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // Same guard as in SubclassWindow: AfxWndProc is never saved as the super procedure.
    if (oldWndProc != AfxWndProc)
        *pOldWndProc = oldWndProc;
    return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);
}

} // namespace

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    fw::ThreadState& state = fw::CurrentThreadState();
    // There is one hook per thread. nHookUsers counts the creations in progress, so a nested
    // CreateEx shares the hook, and a failed install throws.
    if (state.hHookCbt == nullptr) {
        state.hHookCbt =
            ::SetWindowsHookExA(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
        if (state.hHookCbt == nullptr)
            AfxThrowMemoryException();
    }
    ++state.nHookUsers;
    // A nested call overwrites the slot; the hook binds only the latest object.
    state.pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    fw::ThreadState& state = fw::CurrentThreadState();
    // The hook is removed only when the last user leaves, and the count is reset to zero in case
    // it went below.
    if (--state.nHookUsers <= 0 && state.hHookCbt) {
        ::UnhookWindowsHookEx(state.hHookCbt);
        state.hHookCbt = nullptr;
        state.nHookUsers = 0;
    }
    // If the slot is still set, the hook never bound this object. That happens when creation
    // failed early or the hook refused the window. The slot is cleared so that no later window is
    // taken for it.
    if (state.pWndInit != nullptr) {
        state.pWndInit = nullptr;
        return FALSE; // the hook never saw the window
    }
    return TRUE;
}

// The ID goes as the menu argument, which for a child is its control ID, and the creation context
// goes as the creation parameter.
BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // A child window: popups and top-level windows go through CreateEx.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    // An object binds at most one window. A second creation is refused without calling
    // PostNcDestroy.
    if (m_hWnd)
        return FALSE; // already bound to a window

    CREATESTRUCTA cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    // PreCreateWindow may change any field of cs. If it refuses, PostNcDestroy still runs, so an
    // object that frees itself there is not left behind.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // The hook must be armed just before CreateWindowExA so that the CBT hook binds this object to
    // the new handle.
    AfxHookWindowCreate(this);
    HWND hWnd =
        ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                          cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy(); // the window never reached us: clean up as if destroyed
    return hWnd != nullptr;
}

// Fills in a default class only when none is given: double clicks, redraw on any resize, and the
// arrow cursor.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CWnd::PreSubclassWindow() { }

void CWnd::PostNcDestroy() { }

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // With nAdjustType 0 the client edge is left out of the sum. The rectangle is grown in place
    // from client to window size, with no menu bar counted.
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The lookup is made before destroying, because OnNcDestroy removes the map entry during
    // ::DestroyWindow.
    CWnd* pPermanent = FromHandlePermanent(m_hWnd);
    BOOL bResult = ::DestroyWindow(m_hWnd);
    // A permanent object was detached by OnNcDestroy and may be deleted by now
    // (PostNcDestroy); only a temporary or unmapped one is detached here.
    if (pPermanent != this)
        Detach();
    return bResult;
}

// --- the window procedure ---------------------------------------------------

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    fw::ThreadState& state = fw::CurrentThreadState();
    // The previous message is saved and restored around the call. A handler that sends another
    // message therefore leaves Default and GetCurrentMessage on its own message afterwards.
    MSG oldState = state.lastSentMsg;
    state.lastSentMsg.hwnd = hWnd;
    state.lastSentMsg.message = nMsg;
    state.lastSentMsg.wParam = wParam;
    state.lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    // Every C++ exception is caught here. A handler's exception becomes the message's result and
    // never passes back through the system's call.
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        MSG msg = state.lastSentMsg;
        msg.hwnd = hWnd;
        msg.message = nMsg;
        msg.wParam = wParam;
        msg.lParam = lParam;
        lResult = fw::ProcessWndProcException(e, &msg);
        e->Delete();
    } catch (const std::exception& e) {
        MSG msg = {hWnd, nMsg, wParam, lParam, 0, {0, 0}};
        lResult = fw::ProcessForeignWndProcException(e.what(), &msg);
    } catch (...) {
        MSG msg = {hWnd, nMsg, wParam, lParam, 0, {0, 0}};
        lResult = fw::ProcessForeignWndProcException(nullptr, &msg);
    }
    state.lastSentMsg = oldState;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // The message is routed only when the mapped object is still bound to this same handle.
    // Otherwise the system default handles it.
    if (pWnd == nullptr || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AFXAPI AfxGetAfxWndProc() { return AfxWndProc; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // OnWndMsg reports whether some handler took the message. If none did, default processing
    // runs.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window goes to the procedure it had before. Any other window goes to the system
    // default.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Replays the message that AfxCallWndProc recorded, so it means something only inside a
    // handler.
    const MSG& msg = fw::CurrentThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    fw::ThreadState& state = fw::CurrentThreadState();
    state.lastSentMsg.time = ::GetMessageTime();
    DWORD pos = ::GetMessagePos();
    // The casts keep negative multi-monitor coordinates. For example, a LOWORD of 65526 becomes
    // -10.
    state.lastSentMsg.pt.x = (short)LOWORD(pos);
    state.lastSentMsg.pt.y = (short)HIWORD(pos);
    return &state.lastSentMsg;
}

void CWnd::OnNcDestroy()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr) {
        if (pThread->m_pMainWnd == this) {
            // The main window of a user-interface thread going away ends its pump.
            if (pThread == (CWinThread*)AfxGetApp() || pThread->m_pfnThreadProc == nullptr)
                AfxPostQuitMessage(0);
            // These pointers are cleared so that the thread and application never hold an object
            // that PostNcDestroy may delete.
            pThread->m_pMainWnd = nullptr;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp != pThread && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;

    // Default handling, then restore the original procedure unless someone subclassed
    // over us meanwhile, then forget the handle.
    WNDPROC pfnWndProc = (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
    // The procedure is compared before and after default handling. If anyone replaced it
    // meanwhile, their chain is left alone.
    Default();
    if ((WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == pfnWndProc) {
        WNDPROC pfnSuper = *GetSuperWndProcAddr();
        if (pfnSuper != nullptr)
            ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)pfnSuper);
    }
    // Detach comes before PostNcDestroy because PostNcDestroy may delete this object.
    Detach();
    PostNcDestroy();
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // A window that shows tool tips sees its mouse messages first.
    if (m_nFlags & WF_TOOLTIPS)
        FilterToolTipMessage(pMsg);
    // Always FALSE, so the message is still translated and dispatched after the tool-tip filter.
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Walks from the message's window up through its parents, giving each permanent object a
    // chance. hWndStop is included, and the walk goes to the top if hWndStop is never met.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

void AFXAPI AfxLockTempMaps() { ++fw::CurrentThreadState().nTempMapLock; }

BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps)
{
    fw::ThreadState& state = fw::CurrentThreadState();
    // Unlocking at a zero count does nothing and returns FALSE. Only the unlock that brings the
    // count to zero may delete temporaries and return TRUE.
    if (state.nTempMapLock > 0 && --state.nTempMapLock == 0) {
        if (bDeleteTemps)
            fw::DeleteAllTempMaps();
        return TRUE;
    }
    return FALSE;
}
