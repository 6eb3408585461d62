// The Paste Special dialog: the clipboard's kinds the text control pastes, one chosen.
#include "richtext/TXPasteSpecialDialog.h"
#include "richtext/TXViewIds.h"

BEGIN_MESSAGE_MAP(CTXPasteSpecialDialog, CDialog)
    ON_LBN_DBLCLK(IDC_TX_PASTE_KINDS, &CTXPasteSpecialDialog::OnKindDoubleClicked)
END_MESSAGE_MAP()

CTXPasteSpecialDialog::CTXPasteSpecialDialog(const std::vector<CTXTextControl::PasteKind>& kinds,
                                             CWnd* pParent)
    : CDialog(IDD_TX_PASTE_SPECIAL, pParent),
      m_kind(kinds.empty() ? CTXTextControl::PASTE_BEST : kinds.front()), m_kinds(kinds)
{ }

// Only the formatted and unformatted kinds have names; any other kind still gets a row with an
// empty string, so list indexes stay in step with m_kinds.
CString CTXPasteSpecialDialog::KindName(CTXTextControl::PasteKind kind)
{
    switch (kind) {
    case CTXTextControl::PASTE_FORMATTED:
        return "Formatted Text (RTF)";
    case CTXTextControl::PASTE_UNFORMATTED:
        return "Unformatted Text";
    default:
        return "";
    }
}

BOOL CTXPasteSpecialDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd* list = GetDlgItem(IDC_TX_PASTE_KINDS);
    if (list == nullptr)
        return TRUE;
    for (CTXTextControl::PasteKind kind : m_kinds)
        list->SendMessage(LB_ADDSTRING, 0, (LPARAM)(LPCSTR)KindName(kind));
    // Selecting the first row matches m_kind, which the constructor set to kinds.front().
    list->SendMessage(LB_SETCURSEL, 0);
    return TRUE;
}

void CTXPasteSpecialDialog::OnOK()
{
    const LRESULT chosen = SendDlgItemMessage(IDC_TX_PASTE_KINDS, LB_GETCURSEL);
    // With no selection, LB_GETCURSEL returns LB_ERR (-1), and the earlier m_kind is kept.
    if (chosen >= 0 && chosen < (LRESULT)m_kinds.size())
        m_kind = m_kinds[(size_t)chosen];
    CDialog::OnOK();
}

// A double-click chooses the clicked row and closes the dialog as OK.
void CTXPasteSpecialDialog::OnKindDoubleClicked() { OnOK(); }
