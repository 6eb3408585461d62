// Dialog data exchange on live controls: values go both ways, bad input and values out
// of range are refused with the framework's message, the focus goes back to the control
// at fault, and a failed exchange leaves every member as it was.
#include <gtest/gtest.h>

#include "fw_test_support.h"

namespace {

// The ids run on from 101. AddControl places each control by its offset from IDC_DX_LEFT, and the
// radio group runs from IDC_DX_SINGLE until the next WS_GROUP, which is on IDC_DX_BAUD.
enum {
    IDC_DX_LEFT = 101,
    IDC_DX_TITLE,
    IDC_DX_PACING,
    IDC_DX_RATE,
    IDC_DX_MIRROR,
    IDC_DX_SINGLE, // radio group: Single, 1.5 Lines, Double
    IDC_DX_ONEHALF,
    IDC_DX_DOUBLE,
    IDC_DX_BAUD,
    IDC_DX_SPEED,
    IDC_DX_AFTER,
    IDC_DX_SCALE,
};

// A window with the controls of a small settings dialog and a DoDataExchange of its own.
class CSettingsWnd : public CWnd
{
public:
    int m_nLeft = 0;
    CString m_strTitle;
    int m_nPacing = 20;
    UINT m_nRate = 0;
    int m_bMirror = 0;
    int m_nSpacing = 0;
    CString m_strBaud;
    // A value of -1 exchanged through DDX_CBIndex means that no entry is selected.
    int m_nSpeed = -1;
    double m_dScale = 1.0;

    // Controls are created in id order, so their tab order and the radio group follow that order.
    CSettingsWnd()
    {
        EXPECT_TRUE(CreateEx(0, nullptr, "settings", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr));
        AddControl("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, IDC_DX_LEFT);
        AddControl("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, IDC_DX_TITLE);
        AddControl("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, IDC_DX_PACING);
        AddControl("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, IDC_DX_RATE);
        AddControl("BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, IDC_DX_MIRROR);
        AddControl("BUTTON", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, IDC_DX_SINGLE);
        AddControl("BUTTON", BS_AUTORADIOBUTTON, IDC_DX_ONEHALF);
        AddControl("BUTTON", BS_AUTORADIOBUTTON, IDC_DX_DOUBLE);
        AddControl("COMBOBOX", WS_GROUP | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL,
                   IDC_DX_BAUD);
        AddControl("COMBOBOX", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, IDC_DX_SPEED);
        AddControl("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, IDC_DX_SCALE);
        // CBS_SORT orders the entries as text: 110, 1200, 14400, 9600. This puts 14400 at index 2
        // and 9600 at index 3.
        for (LPCSTR lpsz : {"110", "1200", "9600", "14400"})
            SendDlgItemMessage(IDC_DX_BAUD, CB_ADDSTRING, 0, (LPARAM)lpsz);
        // This list is not sorted, so its entries keep the order in which they were added.
        for (LPCSTR lpsz : {"Slow1", "Normal", "Fast1"})
            SendDlgItemMessage(IDC_DX_SPEED, CB_ADDSTRING, 0, (LPARAM)lpsz);
    }
    ~CSettingsWnd() override { DestroyWindow(); }

    // Runs one exchange as UpdateData does: FALSE when it failed.
    BOOL Exchange(BOOL bSave)
    {
        CDataExchange dx(this, bSave);
        try {
            Exchange(&dx);
        } catch (CUserException* e) {
            e->Delete();
            return FALSE;
        }
        return TRUE;
    }

    // Each DDV call comes straight after its DDX call, because it checks the value just exchanged
    // and blames the control exchanged last.
    void Exchange(CDataExchange* pDX)
    {
        DDX_Text(pDX, IDC_DX_LEFT, m_nLeft);
        DDX_Text(pDX, IDC_DX_TITLE, m_strTitle);
        // When loading, DDV_MaxChars also limits the edit to 8 characters; the first test checks
        // this.
        DDV_MaxChars(pDX, m_strTitle, 8);
        DDX_Text(pDX, IDC_DX_PACING, m_nPacing);
        DDV_MinMaxInt(pDX, m_nPacing, 0, 99);
        DDX_Text(pDX, IDC_DX_RATE, m_nRate);
        DDX_Check(pDX, IDC_DX_MIRROR, m_bMirror);
        DDX_Radio(pDX, IDC_DX_SINGLE, m_nSpacing);
        DDX_CBString(pDX, IDC_DX_BAUD, m_strBaud);
        DDX_CBIndex(pDX, IDC_DX_SPEED, m_nSpeed);
        DDX_Text(pDX, IDC_DX_SCALE, m_dScale);
        DDV_MinMaxDouble(pDX, m_dScale, 0.5, 4.0);
    }

    CString Text(int nID) const
    {
        CString str;
        GetDlgItemText(nID, str);
        return str;
    }

private:
    void AddControl(LPCSTR lpszClass, DWORD dwStyle, int nID)
    {
        // Worked example: IDC_DX_RATE (104) sits at 4 + 3 * 22 = 70. Only the combo boxes begin
        // with 'C', and they get a height of 120 so their lists have room to drop down.
        int y = 4 + (nID - IDC_DX_LEFT) * 22;
        HWND hWnd = ::CreateWindowExA(0, lpszClass, "", WS_CHILD | WS_VISIBLE | dwStyle, 4, y, 150,
                                      lpszClass[0] == 'C' ? 120 : 20, m_hWnd, (HMENU)(INT_PTR)nID,
                                      nullptr, nullptr);
        EXPECT_NE(hWnd, nullptr);
    }
};

TEST(DataExchange, ValuesGoToTheControlsAndComeBack)
{
    CSettingsWnd wnd;
    wnd.m_nLeft = -120;
    wnd.m_strTitle = "Lead";
    wnd.m_nPacing = 48;
    wnd.m_nRate = 180;
    wnd.m_bMirror = 1;
    wnd.m_nSpacing = 2;
    // No entry equals "96", so the selection goes to the first entry that begins with it, "9600".
    wnd.m_strBaud = "96"; // the first entry that begins with it
    wnd.m_nSpeed = 1;
    wnd.m_dScale = 1.5;
    ASSERT_TRUE(wnd.Exchange(FALSE));

    EXPECT_STREQ(wnd.Text(IDC_DX_LEFT), "-120");
    EXPECT_STREQ(wnd.Text(IDC_DX_RATE), "180");
    EXPECT_EQ(wnd.IsDlgButtonChecked(IDC_DX_MIRROR), 1u);
    // An m_nSpacing of 2 selects the third radio button, Double.
    EXPECT_EQ(wnd.GetCheckedRadioButton(IDC_DX_SINGLE, IDC_DX_DOUBLE), IDC_DX_DOUBLE);
    EXPECT_STREQ(wnd.Text(IDC_DX_BAUD), "9600");
    EXPECT_STREQ(wnd.Text(IDC_DX_SPEED), "Normal");
    EXPECT_STREQ(wnd.Text(IDC_DX_SCALE), "1.5");
    // The title's edit takes no more than its 8 characters.
    EXPECT_EQ(wnd.SendDlgItemMessage(IDC_DX_TITLE, EM_GETLIMITTEXT), 8);

    // The user changes some of them.
    wnd.SetDlgItemText(IDC_DX_LEFT, " 640 ");
    wnd.SetDlgItemText(IDC_DX_TITLE, "Weather");
    wnd.CheckDlgButton(IDC_DX_MIRROR, 0);
    wnd.CheckRadioButton(IDC_DX_SINGLE, IDC_DX_DOUBLE, IDC_DX_ONEHALF);
    wnd.SendDlgItemMessage(IDC_DX_BAUD, CB_SETCURSEL, 1);
    wnd.SendDlgItemMessage(IDC_DX_SPEED, CB_SETCURSEL, 2);
    // The blanks around " 640 " are accepted, and the value is read as 640.
    ASSERT_TRUE(wnd.Exchange(TRUE));
    EXPECT_EQ(wnd.m_nLeft, 640);
    EXPECT_STREQ(wnd.m_strTitle, "Weather");
    // The pacing was not edited, so it keeps the 48 that was loaded.
    EXPECT_EQ(wnd.m_nPacing, 48);
    EXPECT_EQ(wnd.m_bMirror, 0);
    EXPECT_EQ(wnd.m_nSpacing, 1);
    EXPECT_STREQ(wnd.m_strBaud, "1200");
    EXPECT_EQ(wnd.m_nSpeed, 2);
    EXPECT_DOUBLE_EQ(wnd.m_dScale, 1.5);
}

TEST(DataExchange, ListTextsSelectByPrefixIgnoringCaseOrShowNoSelection)
{
    CSettingsWnd wnd;
    struct
    {
        LPCSTR lpszValue;
        int nSelected;
    } cases[] = {
        {"1200", 1}, {"14", 2}, {"1", 0}, {"2400", -1}, {"96", 3},
    };
    for (const auto& c : cases) {
        wnd.m_strBaud = c.lpszValue;
        ASSERT_TRUE(wnd.Exchange(FALSE)) << c.lpszValue;
        EXPECT_EQ(wnd.SendDlgItemMessage(IDC_DX_BAUD, CB_GETCURSEL), c.nSelected) << c.lpszValue;
    }
    wnd.SendDlgItemMessage(IDC_DX_SPEED, CB_ADDSTRING, 0, (LPARAM) "fast2");
    CDataExchange dx(&wnd, FALSE);
    CString strSpeed = "FAST2";
    // The match ignores case: "FAST2" selects "fast2", and the box shows the list's own spelling.
    DDX_CBString(&dx, IDC_DX_SPEED, strSpeed);
    EXPECT_STREQ(wnd.Text(IDC_DX_SPEED), "fast2");
}

TEST(DataExchange, BadInputIsRefusedAndNothingIsStored)
{
    struct
    {
        int nID;
        LPCSTR lpszText;
        LPCSTR lpszMessage;
    } cases[] = {
        {IDC_DX_LEFT, "12x", "Please enter an integer."},
        {IDC_DX_LEFT, "", "Please enter an integer."},
        // Too big for an int: refused, not wrapped round.
        {IDC_DX_LEFT, "99999999999", "Please enter an integer."},
        {IDC_DX_PACING, "100", "Please enter an integer between 0 and 99."},
        {IDC_DX_PACING, "-1", "Please enter an integer between 0 and 99."},
        {IDC_DX_RATE, "-1", "Please enter a positive integer."},
        {IDC_DX_TITLE, "Breaking news", "Please enter no more than 8 characters."},
        {IDC_DX_SCALE, "4.5", "Please enter a number between 0.5 and 4."},
        {IDC_DX_SCALE, "1,5", "Please enter a number."},
    };
    for (const auto& c : cases) {
        // Each case gets a new window, so focus, selection and members start again from scratch.
        CSettingsWnd wnd;
        wnd.m_nLeft = 7;
        wnd.m_strTitle = "Lead";
        wnd.m_nPacing = 20;
        wnd.m_nRate = 180;
        wnd.m_nSpacing = 0;
        wnd.m_strBaud = "110";
        wnd.m_dScale = 2.0;
        // Loading first gives every member and control a known value, so that any change after the
        // failed save would show.
        ASSERT_TRUE(wnd.Exchange(FALSE));
        // Every control is edited, and one holds bad input.
        wnd.SetDlgItemText(IDC_DX_LEFT, "8");
        wnd.SetDlgItemText(IDC_DX_TITLE, "Sports");
        wnd.SetDlgItemText(IDC_DX_PACING, "30");
        wnd.SetDlgItemText(IDC_DX_RATE, "200");
        wnd.CheckRadioButton(IDC_DX_SINGLE, IDC_DX_DOUBLE, IDC_DX_DOUBLE);
        wnd.SendDlgItemMessage(IDC_DX_BAUD, CB_SETCURSEL, 3);
        wnd.SetDlgItemText(IDC_DX_SCALE, "3");
        // One control is then overwritten with the bad text of this case.
        wnd.SetDlgItemText(c.nID, c.lpszText);

        // The recorder captures the message box, so the test can read its text and icon instead of
        // waiting on a real box.
        CMessageBoxRecorder boxes;
        EXPECT_FALSE(wnd.Exchange(TRUE)) << c.lpszText;
        ASSERT_EQ(boxes.Count(), 1u) << c.lpszText;
        EXPECT_EQ(boxes.Text(0), c.lpszMessage);
        EXPECT_NE(boxes.Request(0).nType & MB_ICONEXCLAMATION, 0u);

        // Nothing stored, also not what came before the control at fault.
        EXPECT_EQ(wnd.m_nLeft, 7) << c.lpszText;
        EXPECT_STREQ(wnd.m_strTitle, "Lead");
        EXPECT_EQ(wnd.m_nPacing, 20);
        EXPECT_EQ(wnd.m_nRate, 180u);
        EXPECT_EQ(wnd.m_nSpacing, 0);
        EXPECT_STREQ(wnd.m_strBaud, "110");
        EXPECT_DOUBLE_EQ(wnd.m_dScale, 2.0);

        // The control at fault has the focus with its whole text selected.
        HWND hWndFault = ::GetDlgItem(wnd.m_hWnd, c.nID);
        EXPECT_EQ(::GetFocus(), hWndFault) << c.lpszText;
        DWORD dwStart = 0, dwEnd = 0;
        ::SendMessageA(hWndFault, EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
        EXPECT_EQ(dwStart, 0u);
        // The whole text is selected; for the empty text the selection runs from 0 to 0.
        EXPECT_EQ(dwEnd, (DWORD)lstrlenA(c.lpszText));
    }
}

TEST(DataExchange, ControlsAreBoundOnceAndAMissingControlIsAnError)
{
    CSettingsWnd wnd;
    CComboBox baud;
    {
        // Binding the same control twice in one exchange leaves baud attached to the combo box
        // only once.
        CDataExchange dx(&wnd, FALSE);
        DDX_Control(&dx, IDC_DX_BAUD, baud);
        DDX_Control(&dx, IDC_DX_BAUD, baud); // the second exchange finds it bound
    }
    EXPECT_EQ(baud.m_hWnd, ::GetDlgItem(wnd.m_hWnd, IDC_DX_BAUD));
    // FromHandlePermanent returns baud, which shows that baud now owns the control's handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(baud.m_hWnd), &baud);
    EXPECT_EQ(baud.GetCount(), 4);

    CDataExchange dx(&wnd, TRUE);
    int nValue = 0;
    BOOL bThrown = FALSE;
    try {
        // No control has id 999. The exchange throws CNotSupportedException, which is not the
        // CUserException that Exchange(BOOL) catches.
        DDX_Text(&dx, 999, nValue);
    } catch (CNotSupportedException* e) {
        bThrown = TRUE;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    // This detaches baud from the combo box before either object goes.
    baud.UnsubclassWindow();
}

} // namespace
