#include "SetBookmark.h"

#include "MarquillResource.h"
#include "ScriptView.h"

#include "fw/script_fonts.h"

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
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSetBookmark::CSetBookmark(CMyTXWordsView* view, CWnd* pParent)
    : CDialog(IDD_BOOKMARK, pParent ? pParent : view), m_pView(view), m_nSavedCaret(0),
      m_nSavedAnchor(0)
{ }

void CSetBookmark::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The names go into the list as typed, in any script: the combo box is a Unicode window
    // throughout, which subclassing it would undo.
    if (m_combo.m_hWnd == nullptr) {
        const HWND combo = pDX->PrepareCtrl(IDC_BOOKMARK_COMBO);
        AfxUseUnicodeComboBox(combo);
        m_combo.Attach(combo);
    }
}

void CSetBookmark::OnDestroy()
{
    m_combo.Detach();
    CDialog::OnDestroy();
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
    std::u16string names;
    for (DWORD id = static_cast<DWORD>(m_pView->SendTx(TXM_FIELDNEXT, 0, 256)); id;
         id = static_cast<DWORD>(m_pView->SendTx(TXM_FIELDNEXT, id, 256))) {
        TXFIELDSETTYPE type = {TXFT_TYPEALL, 0, nullptr, 0};
        std::u16string name;
        CTXTextControl* control = m_pView->GetTextControl();
        if (control && control->FieldGetType(id, &type) && type.nType == TXFIELDTYPE_TARGET)
            control->Core().FieldGetTypeText(id, name);
        const int index = static_cast<int>(::SendMessageW(m_combo.m_hWnd, CB_ADDSTRING, 0,
                                                          reinterpret_cast<LPARAM>(name.c_str())));
        if (index >= 0)
            m_combo.SetItemData(index, id);
        names += name;
        names += u' ';
    }
    ShowNamesInAFaceThatHasThem(names);
    if (m_combo.GetCount() > 0)
        m_combo.SetCurSel(0);
}

// The list draws its entries in one font: the dialog's, or where that lacks letters of a
// name (Hebrew, Arabic), one of its height in a face that has them, as the edit box above
// finds a face for the letters typed into it.
void CSetBookmark::ShowNamesInAFaceThatHasThem(const std::u16string& names)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    CFont* dialogFont = GetFont();
    if (!::GetComboBoxInfo(m_combo.m_hWnd, &info) || info.hwndList == nullptr ||
        dialogFont == nullptr)
        return;
    LOGFONTW lf = {};
    if (!::GetObjectW(dialogFont->m_hObject, sizeof lf, &lf))
        return;
    const LOGFONTW own = lf;
    CClientDC dc(&m_combo);
    if (!AfxFontForLetters(dc.m_hDC, lf, names))
        return; // no face has them all: the dialog's shows what it has
    if (memcmp(&lf, &own, sizeof lf) == 0) {
        ::SendMessageW(info.hwndList, WM_SETFONT, (WPARAM)dialogFont->m_hObject, TRUE);
        m_listFont.Reset();
        return;
    }
    CGdiHandle<HFONT> font(::CreateFontIndirectW(&lf));
    if (font.Get() == nullptr)
        return;
    ::SendMessageW(info.hwndList, WM_SETFONT, (WPARAM)font.Get(), TRUE);
    m_listFont.Reset(font.Release()); // the font the list had until now goes
}

void CSetBookmark::RestoreView(bool restoreSelection)
{
    // The selection as it was, its caret at the same end: after Cancel, Shift and an arrow
    // go on from where the writer left the caret.
    if (restoreSelection)
        m_pView->SetSelPair(m_nSavedAnchor, m_nSavedCaret);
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
    // The name as typed, in any script.
    const std::u16string name = AfxGetWindowTextUnicode(m_combo.m_hWnd).substr(0, kMaxNameLength);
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
