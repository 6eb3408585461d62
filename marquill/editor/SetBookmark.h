// The bookmarks dialog: the script's targets in a combo box, with Add, Delete and Go To.
#pragma once
#include "framework.h"
#include "fw/gdi_guard.h"

#include <string>

class CMyTXWordsView;

// The dialog's combo box: notes that the user typed a name or chose an entry, and enables
// Go To and Delete only while an entry (not typed text) is chosen. The window stays a
// Unicode one, so the object is attached to it, not subclassing it: its notifications reach
// it reflected from the dialog.
class CBookmarkComboCox : public CComboBox
{
public:
    bool m_bChanged = false; // the user typed or chose something (never cleared)

protected:
    afx_msg void OnEditUpdate();
    afx_msg void OnSelChange();
    void EnableEntryButtons(BOOL enable);
    DECLARE_MESSAGE_MAP()
};

class CSetBookmark : public CDialog
{
public:
    // A name holds at most this many characters (the dialog's buffer with its terminator).
    static constexpr int kMaxNameLength = 99;
    // The edit box of a combo box (its child of this id).
    static constexpr int kComboEditId = 1001;

    explicit CSetBookmark(CMyTXWordsView* view, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnOK() override;
    void FillList();

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnGoTo();

    CMyTXWordsView* m_pView;
    CBookmarkComboCox m_combo;
    long m_nSavedCaret;
    long m_nSavedAnchor;

protected:
    void RestoreView(bool restoreSelection);
    void ShowNamesInAFaceThatHasThem(const std::u16string& names);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CGdiHandle<HFONT> m_listFont; // the list's face when the dialog's lacks letters of a name
};
