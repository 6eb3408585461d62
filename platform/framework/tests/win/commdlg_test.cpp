// The common dialogs through the modal seam: a font, a colour and a printer chosen by a
// test, the derived font dialog's own start-up, and the modeless find and replace dialog
// telling its owner what to find through its registered message.
#include <gtest/gtest.h>

#include "modal_support.h"
#include "fw/commdlg.h"
#include "input/real_input.h"
#include "waits/framework_pump.h"

#include <string>
#include <vector>

namespace {

// Control ids of the system's dialogs.
const int IDC_FONT_FACES = 0x470; // cmb1
const int IDC_FONT_SIZES = 0x472; // cmb3
const int IDC_FONT_SAMPLE = 0x444; // stc5
const int IDC_COLOR_RED = 706;
const int IDC_COLOR_GREEN = 707;
const int IDC_COLOR_BLUE = 708;
const int IDC_FIND_WHAT = 0x480; // edt1
const int IDC_REPLACE_WITH = 0x481; // edt2
const int IDC_MATCH_CASE = 0x411; // chx2
const int IDC_REPLACE_ALL = 0x401; // psh2

// A font dialog that writes its sample text into the dialog at start-up.
class CSampleFontDialog : public CFontDialog
{
public:
    // The base is built with CF_SCREENFONTS | CF_EFFECTS. The sample text is only stored here and
    // is written into the dialog later.
    CSampleFontDialog(LPLOGFONTA lplf, LPCSTR lpszSample)
        : CFontDialog(lplf, CF_SCREENFONTS | CF_EFFECTS), m_strSample(lpszSample)
    { }
    CString m_strSample;

protected:
    // The base runs first so the system dialog's controls are set up; the sample text is written
    // after it and checked by the script.
    BOOL OnInitDialog() override
    {
        BOOL bResult = CFontDialog::OnInitDialog();
        SetDlgItemText(IDC_FONT_SAMPLE, m_strSample);
        return bResult;
    }
};

TEST(CommonDialogs, AFontIsChosenOnTheLiveDialog)
{
    LOGFONTA lf = {};
    lf.lfHeight = -16;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    CSampleFontDialog dlg(&lf, "Marquill");
    dlg.m_cf.rgbColors = RGB(0, 0, 255);

    CModalReplies modal;
    CString strChosenFace;
    // The script runs while the dialog is up. It chooses the last face, remembers its text for the
    // check after DoModal, and sends CBN_SELCHANGE itself, because CB_SETCURSEL changes the
    // selection without notifying the dialog.
    modal.Script([&](CWnd* pDlg) {
        EXPECT_EQ(pDlg, &dlg); // the window is bound to the object
        EXPECT_STREQ(DlgItemText(pDlg, IDC_FONT_SAMPLE), "Marquill");
        HWND hWndFaces = ::GetDlgItem(pDlg->m_hWnd, IDC_FONT_FACES);
        int nFaces = (int)::SendMessageA(hWndFaces, CB_GETCOUNT, 0, 0);
        ASSERT_GT(nFaces, 0);
        int nChoice = nFaces - 1;
        char szFace[LF_FACESIZE] = "";
        ::SendMessageA(hWndFaces, CB_GETLBTEXT, (WPARAM)nChoice, (LPARAM)szFace);
        strChosenFace = szFace;
        ::SendMessageA(hWndFaces, CB_SETCURSEL, (WPARAM)nChoice, 0);
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_FACES, CBN_SELCHANGE), (LPARAM)hWndFaces);
        HWND hWndSizes = ::GetDlgItem(pDlg->m_hWnd, IDC_FONT_SIZES);
        // The size list must hold exactly "24"; if it does not, the assertion ends the script
        // before OK is pressed.
        int nSize = (int)::SendMessageA(hWndSizes, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "24");
        ASSERT_GE(nSize, 0);
        ::SendMessageA(hWndSizes, CB_SETCURSEL, (WPARAM)nSize, 0);
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZES, CBN_SELCHANGE), (LPARAM)hWndSizes);
        PressButton(pDlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetFaceName(), strChosenFace);
    // GetSize reports tenths of a point, so the 24 chosen in the list reads back as 240.
    EXPECT_EQ(dlg.GetSize(), 240);
    EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 255));
    // Once DoModal returns, the object no longer holds the dialog's window.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(modal.Request(0).nKind, afxModalCommonDialog);
}

TEST(CommonDialogs, AnAnswerWrittenIntoTheDialogIsItsChoice)
{
    CFontDialog font;
    CColorDialog colour(RGB(1, 2, 3));
    CModalReplies modal;
    // This answerer stands in for the user. It writes the choice straight into the dialog object's
    // own structures and answers IDOK, so the results come from m_lf and m_cc rather than from a
    // live window.
    AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([](const AFX_MODAL_REQUEST& request) {
        if (CFontDialog* pFont = dynamic_cast<CFontDialog*>(request.pObject)) {
            lstrcpyA(pFont->m_lf.lfFaceName, "Courier New");
            pFont->m_lf.lfWeight = FW_BOLD;
        }
        if (CColorDialog* pColour = dynamic_cast<CColorDialog*>(request.pObject))
            pColour->m_cc.rgbResult = RGB(200, 0, 0);
        return AFX_MODAL_REPLY::Answer(IDOK);
    });
    EXPECT_EQ(font.DoModal(), IDOK);
    EXPECT_STREQ(font.GetFaceName(), "Courier New");
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(200, 0, 0));
    // Putting back the previous answerer keeps it in place for the rest of the test.
    AfxSetModalAnswerer(previous);

    // Unattended, without an answerer: cancelled unseen, nothing chosen.
    AFX_MODAL_ANSWERER none = AfxSetModalAnswerer(nullptr);
    CColorDialog unattended(RGB(1, 2, 3));
    EXPECT_EQ(unattended.DoModal(), IDCANCEL);
    EXPECT_EQ(unattended.GetColor(), RGB(1, 2, 3));
    AfxSetModalAnswerer(none);
}

TEST(CommonDialogs, AColourIsChosenOnTheLiveDialog)
{
    CColorDialog dlg(RGB(255, 255, 0), CC_FULLOPEN | CC_ANYCOLOR);
    CModalReplies modal;
    modal.Script([&](CWnd* pDlg) {
        EXPECT_EQ(pDlg, &dlg);
        pDlg->SetDlgItemText(IDC_COLOR_RED, "10");
        pDlg->SetDlgItemText(IDC_COLOR_GREEN, "20");
        pDlg->SetDlgItemText(IDC_COLOR_BLUE, "30");
        PressButton(pDlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));

    // A script that leaves the dialog open cancels it.
    modal.Script([&](CWnd* pDlg) { pDlg->SetDlgItemText(IDC_COLOR_RED, "99"); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(CommonDialogs, TheDefaultPrinterComesFromTheAnswer)
{
    CPrintDialog dlg(TRUE, 0x14000C);
    CModalReplies modal;
    AFX_MODAL_ANSWERER previous = AfxSetModalAnswerer([](const AFX_MODAL_REQUEST& request) {
        // A DEVNAMES block naming the printer.
        CPrintDialog* pDlg = dynamic_cast<CPrintDialog*>(request.pObject);
        EXPECT_NE(pDlg, nullptr);
        EXPECT_TRUE(pDlg->m_pd.Flags & PD_RETURNDEFAULT);
        // The strings follow each other with their terminators. "winspool" and its terminator take
        // 9 bytes, so the device name starts at +9; "Studio Printer" and its terminator take 15
        // more, so the port starts at +24.
        const char szNames[] = "winspool\0Studio Printer\0LPT1:\0";
        // The memcpy writes just past the header (lpNames + 1), which is why the driver offset is
        // sizeof(DEVNAMES).
        HGLOBAL hNames = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVNAMES) + sizeof szNames);
        LPDEVNAMES lpNames = (LPDEVNAMES)::GlobalLock(hNames);
        lpNames->wDriverOffset = sizeof(DEVNAMES);
        lpNames->wDeviceOffset = sizeof(DEVNAMES) + 9;
        lpNames->wOutputOffset = sizeof(DEVNAMES) + 24;
        lpNames->wDefault = DN_DEFAULTPRN;
        memcpy(lpNames + 1, szNames, sizeof szNames);
        ::GlobalUnlock(hNames);
        pDlg->m_pd.hDevNames = hNames;
        return AFX_MODAL_REPLY::Answer(IDOK);
    });
    // GetDefaults sets PD_RETURNDEFAULT while it asks (checked inside the answerer) and clears it
    // again afterwards (checked below).
    ASSERT_TRUE(dlg.GetDefaults());
    EXPECT_STREQ(dlg.GetDeviceName(), "Studio Printer");
    EXPECT_STREQ(dlg.GetDriverName(), "winspool");
    EXPECT_STREQ(dlg.GetPortName(), "LPT1:");
    EXPECT_FALSE(dlg.m_pd.Flags & PD_RETURNDEFAULT);
    ::GlobalFree(dlg.m_pd.hDevNames);
    dlg.m_pd.hDevNames = nullptr;
    AfxSetModalAnswerer(previous);

    // No printer for a test run unless it says so.
    CPrintDialog none(FALSE);
    EXPECT_FALSE(none.GetDefaults());
    EXPECT_EQ(none.DoModal(), IDCANCEL);
}

// The owner of a find dialog: records every notification it receives.
class CFindOwner : public CWnd
{
public:
    // The values are copied when the notice arrives, so they can still be read after the dialog
    // and its object have gone.
    struct Notice
    {
        std::string strFind, strReplace;
        BOOL bFindNext, bReplaceAll, bMatchCase, bDown, bTerminating;
    };
    std::vector<Notice> m_notices;

    // EXPECT rather than ASSERT, because an assertion cannot end the test from inside a
    // constructor.
    CFindOwner()
    {
        EXPECT_TRUE(
            CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    }
    ~CFindOwner() override { DestroyWindow(); }

    // GetNotifier turns the lParam of the notification into the dialog object that sent it.
    LRESULT OnFindReplace(WPARAM, LPARAM lParam)
    {
        CFindReplaceDialog* pDlg = CFindReplaceDialog::GetNotifier(lParam);
        m_notices.push_back({(LPCSTR)pDlg->GetFindString(), (LPCSTR)pDlg->GetReplaceString(),
                             pDlg->FindNext(), pDlg->ReplaceAll(), pDlg->MatchCase(),
                             pDlg->SearchDown(), pDlg->IsTerminating()});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The message number is known only at run time, so the map uses ON_REGISTERED_MESSAGE with this
// variable.
const UINT g_nFindReplaceMsg = ::RegisterWindowMessageA(FINDMSGSTRINGA);

BEGIN_MESSAGE_MAP(CFindOwner, CWnd)
    ON_REGISTERED_MESSAGE(g_nFindReplaceMsg, &CFindOwner::OnFindReplace)
END_MESSAGE_MAP()

TEST(CommonDialogs, TheFindDialogTellsItsOwnerWhatToFind)
{
    CFindOwner owner;
    CModalReplies modal;
    // For this modeless dialog the script has already run by the time Create returns, so the first
    // notice can be checked right after it.
    modal.Script([&](CWnd* pDlg) {
        EXPECT_STREQ(DlgItemText(pDlg, IDC_FIND_WHAT), "lead");
        pDlg->SetDlgItemText(IDC_FIND_WHAT, "Weather");
        pDlg->CheckDlgButton(IDC_MATCH_CASE, 1);
        PressButton(pDlg, IDOK); // Find Next
    });
    // The object is never deleted by the test; it goes with its window, which is checked after the
    // close.
    CFindReplaceDialog* pDlg = new CFindReplaceDialog;
    ASSERT_TRUE(pDlg->Create(TRUE, "lead", nullptr, FR_DOWN | FR_HIDEWHOLEWORD, &owner));
    HWND hWndDialog = pDlg->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(hWndDialog)); // modeless: it stays up
    ASSERT_EQ(owner.m_notices.size(), 1u);
    EXPECT_EQ(owner.m_notices[0].strFind, "Weather");
    EXPECT_TRUE(owner.m_notices[0].bFindNext);
    EXPECT_TRUE(owner.m_notices[0].bMatchCase);
    EXPECT_TRUE(owner.m_notices[0].bDown);
    EXPECT_FALSE(owner.m_notices[0].bTerminating);

    // Closing it says so last, and the object goes with its window.
    PressButton(pDlg, IDCANCEL);
    // Pumping lets the close and its terminating notice be handled before the checks.
    PumpPending();
    EXPECT_FALSE(::IsWindow(hWndDialog));
    ASSERT_EQ(owner.m_notices.size(), 2u);
    EXPECT_TRUE(owner.m_notices[1].bTerminating);
}

TEST(CommonDialogs, TheReplaceDialogAsksToReplaceAll)
{
    CFindOwner owner;
    CModalReplies modal;
    // Replace All and then WM_CLOSE give two notices: the replace request first, then the
    // terminating one.
    modal.Script([&](CWnd* pDlg) {
        pDlg->SetDlgItemText(IDC_REPLACE_WITH, "Sports");
        PressButton(pDlg, IDC_REPLACE_ALL);
        pDlg->SendMessage(WM_CLOSE);
    });
    CFindReplaceDialog* pDlg = new CFindReplaceDialog;
    ASSERT_TRUE(pDlg->Create(FALSE, "Weather", "Traffic", FR_DOWN, &owner));
    PumpPending();
    ASSERT_EQ(owner.m_notices.size(), 2u);
    EXPECT_EQ(owner.m_notices[0].strFind, "Weather");
    EXPECT_EQ(owner.m_notices[0].strReplace, "Sports");
    EXPECT_TRUE(owner.m_notices[0].bReplaceAll);
    EXPECT_TRUE(owner.m_notices[1].bTerminating);
}

// A dialog that starts with a text has it selected, so that a word typed at once replaces it
// (the rundown's Find on a cell's text, the script's on its selection).
TEST(CommonDialogs, TheFindAndReplaceDialogsStartWithTheirTextSelected)
{
    CFindOwner owner;
    for (const BOOL findOnly : {TRUE, FALSE}) {
        SCOPED_TRACE(findOnly ? "Find" : "Replace");
        CModalReplies modal;
        // An empty script leaves the dialog open for real typing.
        modal.Script([](CWnd*) {});
        CFindReplaceDialog* pDlg = new CFindReplaceDialog;
        ASSERT_TRUE(pDlg->Create(findOnly, "Story3Z", "Traffic", FR_DOWN, &owner));
        const HWND dialog = pDlg->m_hWnd, findWhat = ::GetDlgItem(dialog, IDC_FIND_WHAT);
        DWORD from = 0, to = 0;
        ::SendMessageA(findWhat, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
        EXPECT_EQ(from, 0u);
        // The selection runs from 0 to 7, the length of "Story3Z", so the whole text is selected.
        EXPECT_EQ(to, 7u);
        // Typed keys go to the window that has the focus, so the test waits until the find box has
        // it.
        ASSERT_TRUE(PumpFrameworkUntil([&] { return ::GetFocus() == findWhat; }, dialog));
        TypeText("Story");
        // The typed word must replace the whole selection and leave exactly "Story" in the box.
        ASSERT_TRUE(
            PumpFrameworkUntil([&] { return DlgItemText(pDlg, IDC_FIND_WHAT) == "Story"; }, dialog))
            << "the box holds " << (LPCSTR)DlgItemText(pDlg, IDC_FIND_WHAT);
        PressButton(pDlg, IDCANCEL);
        PumpPending();
        EXPECT_FALSE(::IsWindow(dialog));
    }
}

} // namespace
