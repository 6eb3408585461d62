/*
 * Drives a toolbar whose buttons may carry button objects, kept in m_buttons and matched to
 * toolbar buttons by command id. SetButtonObject replaces any object for a command and attaches it
 * at once if the bar has a window; otherwise WM_INITIALUPDATE attaches the whole list.
 * OnUpdateCmdUI walks the buttons with CDorvaneCustomToolbarCmdUI, whose Enable, SetCheck and
 * SetText update both the button style and the attached object's control. The bar also registers a
 * drop target on creation and a clipboard format shared by all bars.
 */
#include "DorvaneCustomToolbar.h"

#include <atomic>
#include <memory>

IMPLEMENT_DYNAMIC(CDorvaneCustomToolbar, CToolBar)

namespace {

// Registering the same format name again returns the same id, so two bars racing to register it
// first do no harm.
std::atomic<CLIPFORMAT> g_cfCustomToolbar {0}; // registered by the first toolbar object

} // namespace

// --- the update object ------------------------------------------------------------------------

void CDorvaneCustomToolbarCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    CToolBar* pToolBar = (CToolBar*)m_pOther;
    UINT nOldStyle = pToolBar->GetButtonStyle((int)m_nIndex);
    // Enabling clears only the disabled bit; disabling also drops the pressed bit, so a disabled
    // button never stays down.
    UINT nNewStyle = nOldStyle & ~TBBS_DISABLED;
    if (!bOn)
        nNewStyle = (nNewStyle & ~TBBS_PRESSED) | TBBS_DISABLED;
    // The style is written only when it changes.
    if (nNewStyle != nOldStyle)
        pToolBar->SetButtonStyle((int)m_nIndex, nNewStyle);
    if (m_pButtonObject != nullptr && m_pButtonObject->HasWindow()) {
        CWnd* pControl = m_pButtonObject->GetControl();
        // The focus moves on before its control is disabled.
        if (!bOn && pControl != nullptr && ::GetFocus() == pControl->m_hWnd) {
            CWnd* pParent = pToolBar->GetParent();
            CWnd* pNext = pParent != nullptr ? pParent->GetNextDlgTabItem(pControl) : nullptr;
            // If the parent has no next tab item, the focus stays where it is.
            if (pNext != nullptr)
                pNext->SetFocus();
        }
        m_pButtonObject->Enable(bOn);
    }
}

void CDorvaneCustomToolbarCmdUI::SetCheck(int nCheck)
{
    CToolBar* pToolBar = (CToolBar*)m_pOther;
    UINT nOldStyle = pToolBar->GetButtonStyle((int)m_nIndex);
    // Every SetCheck makes the button a check box: 0 leaves it unchecked, 1 checks it, 2 makes it
    // indeterminate, and any other value leaves it unchecked.
    UINT nNewStyle = (nOldStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE)) | TBBS_CHECKBOX;
    if (nCheck == 1)
        nNewStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nNewStyle |= TBBS_INDETERMINATE;
    if (nNewStyle != nOldStyle)
        pToolBar->SetButtonStyle((int)m_nIndex, nNewStyle);
}

void CDorvaneCustomToolbarCmdUI::SetText(LPCSTR lpszText)
{
    // Plain buttons, and objects whose control does not exist yet, ignore the text.
    if (m_pButtonObject == nullptr || !m_pButtonObject->HasWindow() || lpszText == nullptr)
        return;
    // The text up to the first tab.
    CString strText = lpszText;
    int nTab = strText.Find('\t');
    // "Find\tCtrl+F" gives "Find"; text with no tab is used whole.
    if (nTab >= 0)
        strText = strText.Left(nTab);
    m_pButtonObject->SetText(strText);
}

// --- the toolbar ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDorvaneCustomToolbar, CToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_INITIALUPDATE, &CDorvaneCustomToolbar::OnInitialUpdate)
    ON_NOTIFY_REFLECT(TBN_DROPDOWN, &CDorvaneCustomToolbar::OnDropDown)
END_MESSAGE_MAP()

CDorvaneCustomToolbar::CDorvaneCustomToolbar()
    : m_bLeftDuringDrag(0), m_bCustomising(0), m_bDraggingFromHere(0), m_nResourceID(0),
      m_buttons(10), m_nImagesLoaded(0)
{
    GetClipboardFormat();
}

CDorvaneCustomToolbar::~CDorvaneCustomToolbar()
{
    m_dropTarget.Revoke();
    DestroyWindow(); // the controls of the button objects go first
    DeleteButtonObjects();
}

CLIPFORMAT CDorvaneCustomToolbar::GetClipboardFormat()
{
    if (g_cfCustomToolbar == 0)
        g_cfCustomToolbar = (CLIPFORMAT)::RegisterClipboardFormatA("CDorvaneCustomToolbarFormat");
    return g_cfCustomToolbar;
}

BOOL CDorvaneCustomToolbar::LoadToolBar(UINT nIDResource)
{
    m_nResourceID = (int)nIDResource;
    m_copiedImages.clear();
    // Only the low word names the resource; the full value stays in m_nResourceID.
    if (!CToolBar::LoadToolBar(MAKEINTRESOURCEA(LOWORD(nIDResource))))
        return FALSE;
    BITMAP bm = {};
    if (m_hbmImageWell != nullptr && ::GetObjectA(m_hbmImageWell, sizeof bm, &bm))
        m_nImagesLoaded = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    return TRUE;
}

int CDorvaneCustomToolbar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CToolBar::OnCreate(lpcs) == -1)
        return -1;
    m_dropTarget.Register(this); // needs OLE on this thread; without it no drops
    return 0;
}

void CDorvaneCustomToolbar::OnDestroy()
{
    m_dropTarget.Revoke();
    CToolBar::OnDestroy();
}

BOOL CDorvaneCustomToolbar::OnStartup() { return TRUE; }

LRESULT CDorvaneCustomToolbar::OnInitialUpdate(WPARAM, LPARAM)
{
    // A FALSE from OnStartup leaves every button object unattached.
    if (!OnStartup())
        return 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CToolBarButton* pButton = (CToolBarButton*)m_buttons.GetNext(pos);
        // Attaching stops at the first failure and leaves the later objects unattached.
        if (!pButton->AttachToToolBar(this))
            break;
    }
    return 0;
}

void CDorvaneCustomToolbar::OnDropDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CToolBarButton* pButton = (CToolBarButton*)m_buttons.GetNext(pos);
        // The first object that handles the drop-down ends the search; if none does, *pResult is
        // left untouched.
        if (pButton->OnDropDown(this, (NMTOOLBARA*)pNMHDR, pResult))
            return;
    }
}

CToolBarButton* CDorvaneCustomToolbar::FindButtonObject(int nCommand) const
{
    // Command 0 never matches, so buttons without a command find no object.
    if (nCommand == 0)
        return nullptr;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CToolBarButton* pButton = (CToolBarButton*)m_buttons.GetNext(pos);
        if (pButton->m_nCommand == nCommand)
            return pButton;
    }
    return nullptr;
}

void CDorvaneCustomToolbar::RemoveButtonObject(int nCommand)
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        // The position is saved because GetNext has already moved pos past the element to remove.
        POSITION posThis = pos;
        CToolBarButton* pButton = (CToolBarButton*)m_buttons.GetNext(pos);
        // Every object for the command is removed, not just the first.
        if (pButton->m_nCommand != nCommand)
            continue;
        CWnd* pControl = pButton->GetControl();
        if (pControl != nullptr)
            pControl->DestroyWindow();
        m_buttons.RemoveAt(posThis);
        delete pButton;
    }
}

void CDorvaneCustomToolbar::DeleteButtonObjects()
{
    while (!m_buttons.IsEmpty())
        delete (CToolBarButton*)m_buttons.RemoveHead();
}

CToolBarButton* CDorvaneCustomToolbar::SetButtonObject(int nCommand, int nIndex, int nReserved1,
                                                       int nReserved2, int nMenuID)
{
    RemoveButtonObject(nCommand);
    // A negative index is looked up from the command only once the bar has a window; otherwise it
    // stays negative.
    if (nIndex < 0 && m_hWnd != nullptr)
        nIndex = CommandToIndex((UINT)nCommand);
    CToolBarButton* pButton = new CToolBarButton;
    pButton->m_nCommand = nCommand;
    pButton->m_nIndex = nIndex;
    pButton->m_nReserved1 = nReserved1;
    pButton->m_nReserved2 = nReserved2;
    if (nMenuID != 0)
        pButton->m_nMenuID = nMenuID;
    // Without a window, the object is only listed and gets attached later by OnInitialUpdate. A
    // failed attach deletes it and returns null, and the old object for the command is already
    // gone.
    if (m_hWnd != nullptr && !pButton->AttachToToolBar(this)) {
        delete pButton;
        return nullptr;
    }
    m_buttons.AddTail(pButton);
    return pButton;
}

void CDorvaneCustomToolbar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // No updates run while the bar is being customised, so the button styles are left as they are.
    if (m_bCustomising)
        return;
    CDorvaneCustomToolbarCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetButtonCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON button = {};
        SendMessage(TB_GETBUTTON, (WPARAM)state.m_nIndex, (LPARAM)&button);
        state.m_pButtonObject = FindButtonObject(button.idCommand);
        // Separators are skipped unless a button object is attached to their id.
        if ((button.fsStyle & TBSTYLE_SEP) && state.m_pButtonObject == nullptr)
            continue;
        state.m_nID = (UINT)button.idCommand;
        // Three handlers are tried in turn: a reflected update handler on the bar, then the bar's
        // own handler for the id, then the frame through DoUpdate. The first one that handles the
        // update ends that button's turn.
        if (CWnd::OnCmdMsg(0, MAKELONG(CN_UPDATE_COMMAND_UI & 0xFFFF, WM_COMMAND + WM_REFLECT_BASE),
                           &state, nullptr))
            continue;
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Child windows of the bar, such as the objects' controls, get their own update pass.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
