// Menu handles.
#include "fw/win.h"
#include "handle_map.h"

// One map from HMENU to CMenu, shared by FromHandle, Attach, Detach and DeleteTempMap;
// BindMenuHandle is how the map stores a handle in a CMenu it holds.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace fw {

namespace {
// Only sets the field; it adds no map entry.
void BindMenuHandle(CMenu& obj, HANDLE h) { obj.m_hMenu = (HMENU)h; }
} // namespace

HandleMap& MenuMap() { return WrapperMap<CMenu, BindMenuHandle>(); }

} // namespace fw

CMenu::CMenu() : m_hMenu(nullptr) { }

CMenu::~CMenu() { DestroyMenu(); }

// Returns whatever the shared map holds for hMenu, so a menu bound with Attach comes back as that
// same object.
CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return static_cast<CMenu*>(fw::MenuMap().FromHandle(hMenu));
}
void PASCAL CMenu::DeleteTempMap() { fw::MenuMap().DeleteTemp(); }

// Refusing a null handle lets CreateMenu, CreatePopupMenu and LoadMenu return FALSE when the Win32
// call fails. Refusing a second handle keeps the object tied to one menu. The permanent entry is
// what lets FromHandle return this object.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    fw::MenuMap().SetPermanent(hMenu, this);
    return TRUE;
}

// Unbinds without destroying, so the caller now owns the returned handle; on an empty object it
// returns nullptr and leaves the map alone.
HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr)
        fw::MenuMap().Detach(hMenu, this);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

// Looks for the module that holds the menu resource, then loads the menu from it; a failed load
// reaches Attach as null and gives FALSE.
BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_MENU);
    return Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEA(nIDResource)); }

// Returns FALSE on an empty object, which the destructor relies on. Detach runs first, so the map
// entry is gone before the handle is destroyed.
BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    return ::DestroyMenu(Detach());
}

// These wrappers pass m_hMenu straight to Win32 without checking it.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}
// The Win32 call returns -1 on failure, which this cast turns into the largest UINT.
UINT CMenu::GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
// The first call, with no buffer, only measures the text; the buffer then gets one extra place for
// the terminator. For example, "Open" measures 4, so the call is given 5.
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    int nLen = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}
// A position without a submenu yields a null handle, which is passed to FromHandle as it is.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // The modal seam may choose the command instead of the user.
    AFX_MODAL_REQUEST request = {};
    request.nKind = afxModalPopupMenu;
    request.pObject = this;
    request.hWndOwner = pWnd->GetSafeHwnd();
    request.hMenu = m_hMenu;
    AFX_MODAL_REPLY reply = AfxAskModalAnswer(request);
    // A reply of answer supplies the chosen command; any other reply that is not show, such as a
    // script, chooses nothing (0).
    if (reply.nAction != AFX_MODAL_REPLY::show) {
        UINT nCommand = reply.nAction == AFX_MODAL_REPLY::answer ? (UINT)reply.nResult : 0;
        // As with the real call, TPM_RETURNCMD makes the command the return value and sends no
        // notification.
        if (nFlags & TPM_RETURNCMD)
            return (BOOL)nCommand;
        // Otherwise the owner gets WM_COMMAND, unless TPM_NONOTIFY is set. It is posted, so it
        // arrives after this call returns.
        if (nCommand != 0 && !(nFlags & TPM_NONOTIFY))
            ::PostMessageA(pWnd->GetSafeHwnd(), WM_COMMAND, nCommand, 0);
        return TRUE;
    }
    // A show reply runs the real menu.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
