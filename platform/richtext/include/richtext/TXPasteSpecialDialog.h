// CTXPasteSpecialDialog: Paste Special of rich-text views. It lists the kinds of content the
// clipboard holds that the text control pastes (formatted text, unformatted text) and keeps
// the one chosen; the first is chosen when it opens. Its template is IDD_TX_PASTE_SPECIAL of
// res/TXView.rc, which a program that shows the view includes in its resources.
#pragma once
#include "framework.h"
#include "richtext/TXTextControl.h"

#include <vector>

class CTXPasteSpecialDialog : public CDialog
{
public:
    CTXPasteSpecialDialog(const std::vector<CTXTextControl::PasteKind>& kinds,
                          CWnd* pParent = nullptr);

    // The name the list gives a kind.
    static CString KindName(CTXTextControl::PasteKind kind);

    CTXTextControl::PasteKind m_kind; // the kind chosen

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnKindDoubleClicked();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CTXTextControl::PasteKind> m_kinds;
};
