// Property sheets and pages on the system's property-sheet control.
#include "fw/win.h"
#include "fw/propsheet.h"

// Wraps the system property-sheet control: each CPropertyPage fills a PROPSHEETPAGEA record whose
// lParam points back to the page object, and CPropertySheet keeps a list of page pointers that it
// copies into its own record array just before the control is created. Sheet notifications reach
// each page's OnNotify and are turned into calls to its virtual handlers, whose results go back to
// the control. DoModal creates the control modeless and runs the framework's modal loop, returning
// the push button last recorded by OnCommand or the value given to EndDialog; Create makes a sheet
// that stays open. Construct must run before sheet flags are set, because it clears the header.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// --- CPropertyPage -------------------------------------------------------------

CPropertyPage::CPropertyPage() : m_bFirstSetActive(TRUE)
{
    // The record is cleared and given its size so that any field Construct never sets is zero; the
    // control needs dwSize to read the record.
    memset(&m_psp, 0, sizeof m_psp);
    m_psp.dwSize = sizeof m_psp;
}

// The delegated default constructor clears the record before Construct fills it.
CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage()
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption) : CPropertyPage()
{
    Construct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    // The numeric ID goes through the string overload, and only this overload also makes the
    // template ID the help ID.
    Construct(MAKEINTRESOURCEA(nIDTemplate), nIDCaption);
    m_nIDHelp = nIDTemplate;
}

void CPropertyPage::Construct(LPCSTR lpszTemplateName, UINT nIDCaption)
{
    // A second Construct starts from a cleared record, so flags set earlier, such as PSP_USETITLE,
    // are dropped.
    memset(&m_psp, 0, sizeof m_psp);
    m_psp.dwSize = sizeof m_psp;
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = AfxDlgProc;
    // The page's window is bound to this object when it starts (AfxDlgProc).
    m_psp.lParam = (LPARAM)this;
    m_lpszTemplateName = lpszTemplateName;
    // With no caption ID, or a string that fails to load, the control uses the caption in the
    // dialog template.
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
        // The record points at m_strCaption's text, so the page object must outlive any sheet that
        // uses the record.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    // Reset so that the first activation again skips UpdateData(FALSE).
    m_bFirstSetActive = TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // A page with no window or no parent sends nothing; PSM_CHANGED and PSM_UNCHANGED turn the
    // sheet's Apply button on and off.
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != nullptr)
        ::SendMessageA(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

void CPropertyPage::CancelToClose()
{
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != nullptr)
        ::SendMessageA(hWndSheet, PSM_CANCELTOCLOSE, 0, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    // The control stops at the first page that returns nonzero and passes that value back; if
    // every page returns 0, the result is 0.
    return ::SendMessageA(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

BOOL CPropertyPage::OnSetActive()
{
    // Later activations reload the controls from the members, because another page may have
    // changed the data in the meantime.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE; // the data went in at start-up
    else
        UpdateData(FALSE);
    return TRUE;
}

// A failed UpdateData(TRUE) makes OnNotify return nonzero, so the page stays active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// The default OnOK does nothing, so Apply succeeds unless a subclass overrides it.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// The sheet, not the page, ends the dialog.
void CPropertyPage::OnOK() { }
void CPropertyPage::OnCancel() { }

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The sheet's PreTranslateMessage drives the keyboard for all its pages.
    CWnd::PreTranslateMessage(pMsg);
    // The base result is dropped, so the message is never counted as handled here.
    return FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Message-map handlers in the base class get the notification first.
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    NMHDR* pNMHDR = (NMHDR*)lParam;
    // Notifications from the page's child controls are not sheet notifications and are left
    // unhandled.
    if (pNMHDR->hwndFrom != m_hWnd && pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return FALSE;
    LRESULT lResult = 0;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        // For PSN_SETACTIVE, 0 accepts the page and -1 refuses it.
        lResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // A nonzero result for PSN_KILLACTIVE keeps the current page.
        lResult = !OnKillActive();
        break;
    case PSN_APPLY:
        // A failed apply keeps the page that reported the error.
        lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        // A nonzero result for PSN_QUERYCANCEL stops the cancel.
        lResult = !OnQueryCancel();
        break;
    case PSN_WIZBACK:
        // For PSN_WIZBACK and PSN_WIZNEXT, 0 moves to the adjacent page and -1 stays on the
        // current one.
        lResult = OnWizardBack();
        break;
    case PSN_WIZNEXT:
        lResult = OnWizardNext();
        break;
    case PSN_WIZFINISH:
        // A nonzero result for PSN_WIZFINISH keeps the wizard open.
        lResult = !OnWizardFinish();
        break;
    case PSN_HELP:
        // Help is sent to the page as the ID_HELP command.
        SendMessage(WM_COMMAND, ID_HELP);
        break;
    default:
        // Unknown codes leave *pResult untouched.
        return FALSE;
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

// --- CPropertySheet ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() : m_pParentWnd(nullptr), m_bModeless(FALSE)
{
    // Cleared so that PropertySheetA sees zero in every field that is not set.
    memset(&m_psh, 0, sizeof m_psh);
    m_psh.dwSize = sizeof m_psh;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet()
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet()
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

// A sheet destroyed while its window exists takes the window down with it.
CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString strCaption;
    // If the string fails to load, the caption is empty.
    strCaption.LoadString(nIDCaption); // along the resource chain: a library's caption too
    Construct(strCaption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    // Wiping the header drops flags set earlier, so SetWizardMode must come after Construct.
    memset(&m_psh, 0, sizeof m_psh);
    m_psh.dwSize = sizeof m_psh;
    // With this flag, ppsp is read as an array of page records, not of page handles.
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_strCaption = pszCaption ? pszCaption : "";
    // Until the window exists, nStartPage also serves as the active-page index for GetActiveIndex,
    // GetActivePage and SetActivePage.
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // Before the window exists, the page is only listed; its record is built by DoModal or Create.
    m_pages.push_back(pPage);
    if (m_hWnd == nullptr)
        return;
    // A sheet that is up takes the page at once.
    BuildPropPageArray();
    // After the rebuild, the new page's record is the last one in the array.
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPageA(&m_pageRecords.back());
    // On failure the page comes off the list again, so the list and the control keep the same
    // count.
    if (hPage == nullptr || !::SendMessageA(m_hWnd, PSM_ADDPAGE, 0, (LPARAM)hPage)) {
        if (hPage != nullptr)
            ::DestroyPropertySheetPage(hPage);
        m_pages.pop_back();
        AfxThrowMemoryException();
    }
}

// A page that is not in the list is ignored.
void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= (int)m_pages.size())
        return;
    // The control drops the page before the list does, so both use the same index.
    if (m_hWnd != nullptr)
        ::SendMessageA(m_hWnd, PSM_REMOVEPAGE, (WPARAM)nPage, 0);
    m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageCount() const
{
    if (m_hWnd == nullptr)
        return (int)m_pages.size();
    CWnd* pTab = GetTabControl();
    // Without a tab control, the list size is used.
    return pTab ? (int)pTab->SendMessage(TCM_GETITEMCOUNT) : (int)m_pages.size();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < (int)m_pages.size() ? m_pages[(size_t)nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage)
{
    // Compares pointers only; returns -1 for a page that is not listed.
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == pPage)
            return (int)i;
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return (int)m_psh.nStartPage;
    CWnd* pTab = GetTabControl();
    // Returns -1 when no tab control is found.
    return pTab ? (int)pTab->SendMessage(TCM_GETCURSEL) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd == nullptr)
        return GetPage((int)m_psh.nStartPage);
    HWND hWndPage = (HWND)::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    // Only windows bound to framework objects are found, so any other current page gives nullptr.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndPage);
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CPropertyPage)) ? (CPropertyPage*)pWnd
                                                                           : nullptr;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == nullptr) {
        // No range check is done before creation, and the result is always TRUE.
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return (BOOL)::SendMessageA(m_hWnd, PSM_SETCURSEL, (WPARAM)nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    // An unlisted page gives FALSE and no message is sent.
    return nPage >= 0 && SetActivePage(nPage);
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    // Only the PSH_PROPTITLE bit of nStyle is kept in the header, for a sheet created later.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != nullptr)
        ::SendMessageA(m_hWnd, PSM_SETTITLEA, nStyle, (LPARAM)lpszText);
}

CWnd* CPropertySheet::GetTabControl() const
{
    return CWnd::FromHandle((HWND)::SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
}

// Takes effect only if called after Construct and before DoModal or Create.
void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
// Needs a live window; because the message is posted, the buttons change only after the current
// message returns.
void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    ::PostMessageA(m_hWnd, PSM_SETWIZBUTTONS, 0, (LPARAM)dwFlags);
}
void CPropertySheet::SetFinishText(LPCSTR lpszText)
{
    ::SendMessageA(m_hWnd, PSM_SETFINISHTEXTA, 0, (LPARAM)lpszText);
}
BOOL CPropertySheet::PressButton(int nButton)
{
    return (BOOL)::SendMessageA(m_hWnd, PSM_PRESSBUTTON, (WPARAM)nButton, 0);
}

void CPropertySheet::EndDialog(int nEndID)
{
    // Stored first, so that DoModal returns nEndID once the loop sees the sheet has ended.
    m_nModalResult = nEndID;
    if (m_bModeless)
        DestroyWindow();
    else
        ::PostMessageA(m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

void CPropertySheet::BuildPropPageArray()
{
    // Rebuilt whole from m_pages, and m_psh.ppsp points into this vector, so the pointer stays
    // valid only until the next rebuild.
    m_pageRecords.clear();
    for (CPropertyPage* pPage : m_pages) {
        // A copy, so the page's own record keeps the template name while the copy carries the
        // template in memory.
        PROPSHEETPAGEA psp = pPage->m_psp;
        // The template is handed over in memory, so it may come from any module.
        if (!(psp.dwFlags & PSP_DLGINDIRECT) && psp.pszTemplate != nullptr) {
            HINSTANCE hInst = AfxFindResourceHandle(psp.pszTemplate, (LPCSTR)RT_DIALOG);
            HRSRC hResource = ::FindResourceA(hInst, psp.pszTemplate, (LPCSTR)RT_DIALOG);
            HGLOBAL hTemplate = hResource ? ::LoadResource(hInst, hResource) : nullptr;
            // A missing template throws before the control is created.
            if (hTemplate == nullptr)
                AfxThrowResourceException();
            psp.hInstance = hInst;
            psp.pResource = (LPCDLGTEMPLATE)::LockResource(hTemplate);
            psp.dwFlags |= PSP_DLGINDIRECT;
        }
        m_pageRecords.push_back(psp);
    }
    m_psh.nPages = (UINT)m_pageRecords.size();
    // An empty list gives a null ppsp with nPages 0.
    m_psh.ppsp = m_pageRecords.empty() ? nullptr : m_pageRecords.data();
    m_psh.dwFlags |= PSH_PROPSHEETPAGE;
    m_psh.pszCaption = m_strCaption;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndTop = nullptr;
    // With no parent given, GetSafeOwner picks the owner.
    HWND hWndParent = CWnd::GetSafeOwner(m_pParentWnd, &hWndTop)->GetSafeHwnd();

    AFX_MODAL_REQUEST request = {};
    request.nKind = afxModalPropertySheet;
    request.pObject = this;
    request.hWndOwner = hWndParent;
    request.strCaption = m_strCaption;
    AFX_MODAL_REPLY reply = AfxAskModalAnswer(request);
    // An answer reply returns its result without creating any window.
    if (reply.nAction == AFX_MODAL_REPLY::answer)
        return reply.nResult;

    // Resetting here means each showing's first activation skips UpdateData(FALSE).
    for (CPropertyPage* pPage : m_pages)
        pPage->m_bFirstSetActive = TRUE;
    BuildPropPageArray();
    m_psh.hwndParent = hWndParent;

    BOOL bEnableParent = FALSE;
    // The owner is disabled as a modal dialog would disable it, and it is re-enabled later only if
    // it was enabled now.
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    // Any mouse capture is cancelled, so the window holding it stops tracking.
    HWND hWndCapture = ::GetCapture();
    if (hWndCapture != nullptr)
        ::SendMessageA(hWndCapture, WM_CANCELMODE, 0, 0);

    // Made modeless and run in the framework's modal loop, so idle work and the seam go on.
    m_nModalResult = 0;
    m_nFlags |= WF_CONTINUEMODAL;
    m_bModeless = FALSE;
    // With PSH_MODELESS, PropertySheetA returns the window handle at once instead of running its
    // own loop.
    m_psh.dwFlags |= PSH_MODELESS;
    // The hook binds the new window to this object during creation, which sets m_hWnd.
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheetA(&m_psh);
    AfxUnhookWindowCreate();
    // Cleared so the header again describes a modal sheet.
    m_psh.dwFlags &= ~PSH_MODELESS;

    INT_PTR nResult = m_nModalResult;
    // A null or -1 handle, or a window that was not bound, makes the result -1.
    if (hWnd == nullptr || hWnd == (HWND)-1 || m_hWnd == nullptr) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        nResult = -1;
    } else if (ContinueModal()) {
        if (reply.nAction == AFX_MODAL_REPLY::script)
            AfxSetModalScript(m_hWnd, reply.fnScript);
        DWORD dwFlags = MLF_SHOWONIDLE;
        // DS_NOIDLEMSG suppresses the idle messages sent to the owner.
        if (GetStyle() & DS_NOIDLEMSG)
            dwFlags |= MLF_NOIDLEMSG;
        nResult = RunModalLoop(dwFlags);
    }

    // The sheet is hidden and the owner re-enabled and reactivated before the window is destroyed,
    // so activation returns to the owner.
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    if (m_hWnd != nullptr)
        DestroyWindow();
    return nResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    (void)dwStyle;
    (void)dwExStyle;
    // A null argument keeps the parent given to Construct.
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    BuildPropPageArray();
    m_psh.hwndParent = m_pParentWnd->GetSafeHwnd();
    m_psh.dwFlags |= PSH_MODELESS;
    // Marks the sheet modeless, so EndDialog destroys the window and HandleInitDialog does not
    // centre it.
    m_bModeless = TRUE;
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheetA(&m_psh);
    AfxUnhookWindowCreate();
    // TRUE only if the control was created and bound to this object.
    return hWnd != nullptr && hWnd != (HWND)-1 && m_hWnd == hWnd;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    BOOL bResult = OnInitDialog();
    // A modal sheet opens centred over its owner, as the framework's dialogs do (the
    // system's control leaves it at the owner's corner).
    if (!m_bModeless && !(GetStyle() & WS_CHILD) && CheckAutoCenter())
        CenterWindow();
    return bResult;
}

BOOL CPropertySheet::OnInitDialog() { return (BOOL)Default(); }

BOOL CPropertySheet::ContinueModal()
{
    // The control ends a modeless sheet by leaving it without a current page.
    if (!CWnd::ContinueModal())
        return FALSE;
    // The base check covers EndDialog and the loop flag; a zero current page means the control
    // itself has finished.
    return ::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The push button pressed last is what the sheet returns.
    HWND hWndCtrl = (HWND)lParam;
    // Only clicks from controls that answer WM_GETDLGCODE as buttons are considered.
    if (hWndCtrl != nullptr && HIWORD(wParam) == BN_CLICKED &&
        (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON))) {
        // The low four style bits give the button type; a check box (BS_CHECKBOX, 2) matches none
        // of the types below, so it leaves the result as it is.
        LONG lStyle = ::GetWindowLongA(hWndCtrl, GWL_STYLE) & 0x0F;
        if (lStyle == BS_PUSHBUTTON || lStyle == BS_DEFPUSHBUTTON || lStyle == BS_USERBUTTON ||
            lStyle == BS_OWNERDRAW)
            m_nModalResult = LOWORD(wParam);
    }
    // FALSE lets the control process the click as usual.
    return FALSE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // IsChild accepts any descendant, so keys typed in a page's controls reach the sheet.
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // PSM_ISDIALOGMESSAGE does the tab and mnemonic handling across the sheet and its current
    // page.
    return (BOOL)::SendMessageA(m_hWnd, PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}
