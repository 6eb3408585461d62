// CDialog: a window made from a dialog template. Templates are found along the resource
// chain (a library's dialog opens from the program), their RT_DLGINIT data fills combo and
// list boxes, and OnInitDialog moves the members into the controls (UpdateData(FALSE)).
//
// DoModal asks the modal seam first (fw/modal.h): a test answers the dialog unseen or
// runs a script on the live dialog; otherwise the dialog runs the framework's modal loop,
// with idle processing, until EndDialog. OK takes the data back (UpdateData(TRUE)) and
// ends the dialog only when it is valid. Create makes a modeless dialog instead.
#pragma once
#include "fw/modal.h"
#include "fw/wnd.h"

#include <string>

class CFont;

class FW_API CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless.
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                                void* lpDialogInit = nullptr);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);

    // Modal.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                           void* lpDialogInit = nullptr);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);
    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    void MapDialogRect(LPRECT lpRect) const;
    void SetHelpID(UINT nIDR);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    // Called when the dialog is up: the RT_DLGINIT data, then UpdateData(FALSE). TRUE lets
    // the system put the focus on the first control.
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    // OK: UpdateData(TRUE), and EndDialog(IDOK) when that succeeded. Cancel: EndDialog(IDCANCEL).
    virtual void OnOK();
    virtual void OnCancel();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL CheckAutoCenter() override;

    LPCSTR m_lpszTemplateName; // template name or MAKEINTRESOURCE id
    HGLOBAL m_hDialogTemplate; // an in-memory template (InitModalIndirect)
    LPCDLGTEMPLATE m_lpDialogTemplate;
    void* m_lpDialogInit; // RT_DLGINIT data of an in-memory template
    CWnd* m_pParentWnd; // the parent or owner given
    HWND m_hWndTop; // the top-level window disabled while modal
    UINT m_nIDHelp;

protected:
    // Creates the dialog window from a template, bound to this object.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    HWND PreModal();
    void PostModal();
    // Enables the owner, gives it the activation back and the keys to the window that had them.
    void ReturnKeysToOwner(HWND hWndOwner, BOOL& bEnableOwner, HWND hWndFocusBefore);

    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg LRESULT HandleSetFont(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// The dialog procedure of the framework's dialogs: it calls OnInitDialog; every other
// message goes through the window's message map.
FW_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Makes every edit box among hWnd's descendants (combo boxes' own included) that no
// framework object has subclassed a Unicode window, so typed letters of every script stay
// as typed whatever the code page: the pump hands a Unicode window its characters in UTF-16
// (AfxGetMessage). The framework's dialogs and common dialogs do it before OnInitDialog.
FW_API void AFXAPI AfxUseUnicodeEditBoxes(HWND hWnd);
// A window's text in UTF-16, as the window holds it (an edit box's letters of any script).
FW_API std::u16string AFXAPI AfxGetWindowTextUnicode(HWND hWnd);
FW_API BOOL AFXAPI AfxSetWindowTextUnicode(HWND hWnd, const std::u16string& text);
// Makes a combo box that no framework object has subclassed a Unicode window throughout:
// the combo box, its edit box and its list. Entries added by CB_ADDSTRING through
// SendMessageW then keep letters of every script, and a chosen entry goes into the edit box
// as it is. A framework object that is to hear the combo box's notifications attaches to it
// (CWnd::Attach; they reach it reflected from the parent) rather than subclassing it, which
// would make it narrow again.
FW_API void AFXAPI AfxUseUnicodeComboBox(HWND hWndCombo);
