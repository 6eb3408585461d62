#include "SetBookmark.h"

#include "MarquillResource.h"
#include "ScriptView.h"

BEGIN_MESSAGE_MAP(CBookmarkComboCox, CComboBox)
    ON_CONTROL_REFLECT(CBN_EDITUPDATE, &CBookmarkComboCox::OnEditUpdate)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &CBookmarkComboCox::OnSelChange)
END_MESSAGE_MAP()

void CBookmarkComboCox::EnableEntryButtons(BOOL enable)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    for (int id : {IDC_BOOKMARK_GOTO, IDC_BOOKMARK_DELETE})
        if (CWnd* button = parent->GetDlgItem(id))
            button->EnableWindow(enable);
}

void CBookmarkComboCox::OnEditUpdate()
{
    m_bChanged = true;
    EnableEntryButtons(FALSE);
}

void CBookmarkComboCox::OnSelChange()
{
    m_bChanged = true;
    EnableEntryButtons(TRUE);
}

BEGIN_MESSAGE_MAP(CSetBookmark, CDialog)
    ON_BN_CLICKED(IDC_BOOKMARK_ADD, &CSetBookmark::OnAdd)
    ON_BN_CLICKED(IDC_BOOKMARK_DELETE, &CSetBookmark::OnDelete)
    ON_BN_CLICKED(IDC_BOOKMARK_GOTO, &CSetBookmark::OnGoTo)
END_MESSAGE_MAP()

CSetBookmark::CSetBookmark(CMyTXWordsView* view, CWnd* pParent)
    : CDialog(IDD_BOOKMARK, pParent ? pParent : view), m_pView(view), m_nSavedCaret(0),
      m_nSavedAnchor(0)
{ }

void CSetBookmark::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BOOKMARK_COMBO, m_combo);
}

BOOL CSetBookmark::OnInitDialog()
{
    CDialog::OnInitDialog();
    const TXPAIR sel = m_pView->GetSelPair();
    m_nSavedAnchor = sel.first;
    m_nSavedCaret = sel.second;
    m_pView->SendMessage(WM_SETREDRAW, FALSE);
    m_pView->SetSelPair(m_nSavedCaret, m_nSavedCaret);
    m_combo.LimitText(kMaxNameLength);
    FillList();
    if (m_combo.GetCount() == 0) {
        GetDlgItem(IDC_BOOKMARK_GOTO)->EnableWindow(FALSE);
        GetDlgItem(IDC_BOOKMARK_DELETE)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CSetBookmark::FillList()
{
    m_combo.ResetContent();
    for (DWORD id = static_cast<DWORD>(m_pView->SendTx(TXM_FIELDNEXT, 0, 256)); id;
         id = static_cast<DWORD>(m_pView->SendTx(TXM_FIELDNEXT, id, 256))) {
        TXFIELDSETTYPE type = {TXFT_TYPEALL, 0, nullptr, 0};
        std::u16string name;
        CTXTextControl* control = m_pView->GetTextControl();
        if (control && control->FieldGetType(id, &type) && type.nType == TXFIELDTYPE_TARGET)
            control->Core().FieldGetTypeText(id, name);
        // The names as typed, in any script (a narrow entry would show question marks).
        const int index = AfxAddComboStringUnicode(m_combo.m_hWnd, name);
        if (index >= 0)
            m_combo.SetItemData(index, id);
    }
    if (m_combo.GetCount() > 0)
        m_combo.SetCurSel(0);
}

void CSetBookmark::RestoreView(bool restoreSelection)
{
    if (restoreSelection)
        m_pView->SetSelPair(m_nSavedCaret, m_nSavedAnchor);
    m_pView->SendMessage(WM_SETREDRAW, TRUE);
    m_pView->Invalidate();
    if (m_pView->GetTextControl() && m_pView->GetTextControl()->GetSafeHwnd())
        m_pView->GetTextControl()->Invalidate();
    m_pView->SetFocus();
}

void CSetBookmark::OnAdd()
{
    if (!m_combo.m_bChanged)
        return;
    m_combo.SetEditSel(0, -1);
    // The name as typed, in any script: read from the combo box's own edit box (the combo
    // box itself is narrow).
    HWND edit = ::GetDlgItem(m_combo.m_hWnd, kComboEditId);
    const std::u16string name =
        (edit ? AfxGetWindowTextUnicode(edit) : std::u16string()).substr(0, kMaxNameLength);
    CTXTextControl* control = m_pView->GetTextControl();
    if (name.empty() || !control || control->Core().HasTargetNamedNoCase(name))
        return;
    const DWORD id = static_cast<DWORD>(
        m_pView->SendTx(TXM_FIELDINSERT, TXFIELD_TARGET, reinterpret_cast<LPARAM>("")));
    if (id) {
        const bool named = control->Core().SetFieldType(id, TXFIELDTYPE_TARGET, name);
        control->SyncWithCore(true);
        if (!named)
            return;
    }
    FillList();
    GetDlgItem(IDC_BOOKMARK_GOTO)->EnableWindow(TRUE);
    GetDlgItem(IDC_BOOKMARK_DELETE)->EnableWindow(TRUE);
    m_pView->m_bChanged = 1;
    RestoreView(true);
    EndDialog(IDCANCEL);
}

void CSetBookmark::OnDelete()
{
    const int index = m_combo.GetCurSel();
    if (index < 0)
        return;
    m_pView->SendTx(TXM_FIELDDELETE, m_combo.GetItemData(index), 1);
    m_combo.DeleteString(index);
    m_combo.SetCurSel(0);
    m_pView->m_bChanged = 1;
}

void CSetBookmark::OnGoTo()
{
    const int index = m_combo.GetCurSel();
    if (index >= 0)
        m_pView->SendTx(TXM_GOTOTARGET, 0, static_cast<LPARAM>(m_combo.GetItemData(index)));
    RestoreView(false);
    EndDialog(IDOK);
}

void CSetBookmark::OnCancel()
{
    RestoreView(true);
    CDialog::OnCancel();
}

// Return adds the typed name as Add does: an empty or listed name changes nothing and the
// dialog stays open.
void CSetBookmark::OnOK() { OnAdd(); }
