// Letters of every script typed into the edit boxes of this narrow program's dialogs: the
// boxes keep them as typed, a UTF-16 member takes them unchanged, and a narrow member that
// cannot keep them says so instead of taking question marks.
#include <gtest/gtest.h>

#include "dialog_test_res.h"
#include "modal_support.h"

#include "fw/codepage.h"
#include "input/real_input.h"
#include "waits/framework_pump.h"

#include <string>

namespace {

class CTitleDlg : public CDialog
{
public:
    explicit CTitleDlg(CWnd* pParent = nullptr) : CDialog(IDD_OPTIONS, pParent) { }

    bool m_bWide = false; // the title goes to m_title, else to m_strTitle
    CString m_strTitle = "Lead story";
    std::u16string m_title = u"Lead story";

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (m_bWide)
            DDX_Text(pDX, IDC_TITLE, m_title);
        else
            DDX_Text(pDX, IDC_TITLE, m_strTitle);
    }
};

TEST(DialogLetters, AnEditBoxKeepsTypedLettersOfEveryScriptAndHandsThemOn)
{
    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    CTitleDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_OPTIONS, &owner));
    dlg.ShowWindow(SW_SHOW);
    HWND title = ::GetDlgItem(dlg.m_hWnd, IDC_TITLE);
    struct Case
    {
        const char* name;
        std::u16string typed;
        bool narrowKeeps; // the code page has every letter
    } cases[] = {
        {"Hebrew", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", false},
        {"Arabic", u"\u0645\u0631\u062D\u0628\u0627", false},
        {"mixed", u"Tonight \u05E0\u05EA\u05E0\u05D9\u05D4\u05D5 12", false},
        {"the code page's own", u"Caf\u00E9 \u20AC5", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A click in the box, as a person gives it the keys, then the letters.
        ::SetWindowTextA(title, "");
        RECT rect;
        ::GetClientRect(title, &rect);
        ClickClient(title, {rect.right / 2, rect.bottom / 2});
        ASSERT_TRUE(PumpFrameworkUntil([&] { return ::GetFocus() == title; }, dlg.m_hWnd));
        TypeLetters(k.typed);
        ASSERT_TRUE(PumpFrameworkUntil([&] { return AfxGetWindowTextUnicode(title) == k.typed; },
                                       dlg.m_hWnd))
            << "the box holds " << fw::Utf16ToAnsi(AfxGetWindowTextUnicode(title));

        dlg.m_bWide = true;
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(k.typed, dlg.m_title);

        dlg.m_bWide = false;
        dlg.m_strTitle = "Lead story";
        CMessageBoxRecorder boxes;
        EXPECT_EQ(k.narrowKeeps, dlg.UpdateData(TRUE) != FALSE);
        EXPECT_STREQ(k.narrowKeeps ? fw::Utf16ToAnsi(k.typed).c_str() : "Lead story",
                     dlg.m_strTitle);
        EXPECT_EQ(k.narrowKeeps ? 0u : 1u, boxes.Count());
    }
    // Back into the box from the member, unchanged.
    dlg.m_bWide = true;
    dlg.m_title = u"\u0623\u062E\u0628\u0627\u0631";
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.m_title, AfxGetWindowTextUnicode(title));
    dlg.DestroyWindow();
    owner.DestroyWindow();
}

// A combo box made Unicode throughout takes entries of every script by the documented
// message and gives them back, from itself and from its list, as they were added.
TEST(DialogLetters, AUnicodeComboBoxKeepsItsEntriesAsAdded)
{
    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    CTitleDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_OPTIONS, &owner));
    const HWND combo = ::GetDlgItem(dlg.m_hWnd, IDC_BAUD);
    AfxUseUnicodeComboBox(combo);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    EXPECT_TRUE(::IsWindowUnicode(combo));
    EXPECT_TRUE(::IsWindowUnicode(info.hwndList));
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    const std::u16string entries[] = {
        u"\u05E9\u05DC\u05D5\u05DD", // Hebrew
        u"\u0623\u062E\u0628\u0627\u0631", // Arabic
        u"Caf\u00E9 9600",
    };
    for (const std::u16string& entry : entries) {
        SCOPED_TRACE(fw::Utf16ToAnsi(entry));
        const LRESULT index =
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        ASSERT_GE(index, 0);
        wchar_t text[64] = L"";
        ASSERT_EQ(::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text)),
                  (LRESULT)entry.size());
        EXPECT_EQ(entry, reinterpret_cast<const char16_t*>(text));
        wchar_t listed[64] = L"";
        ::SendMessageW(info.hwndList, LB_GETTEXT, index, reinterpret_cast<LPARAM>(listed));
        EXPECT_EQ(entry, reinterpret_cast<const char16_t*>(listed));
        // Chosen, it is the combo box's text as it is.
        ::SendMessageW(combo, CB_SETCURSEL, index, 0);
        EXPECT_EQ(entry, AfxGetWindowTextUnicode(combo));
    }
    dlg.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace
