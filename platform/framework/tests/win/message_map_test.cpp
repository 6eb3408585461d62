// A window made by the framework receives its messages through its message map, looks
// up its base class's map, routes commands (with their update handlers), hears its
// controls, and lets controls handle their own reflected notifications.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>

#include "fw_test_support.h"

namespace {

// WM_TEST_PING is mapped in both the base and the derived map, so its result shows which entry
// won; WM_TEST_BASEONLY is mapped only in the base map.
const UINT WM_TEST_PING = WM_APP + 1;
const UINT WM_TEST_BASEONLY = WM_APP + 2;
// The value is assigned at run time during static initialisation, so the map must use
// ON_REGISTERED_MESSAGE rather than ON_MESSAGE.
UINT g_nRegisteredPing = ::RegisterWindowMessageA("FwTestRegisteredPing");

// Command ids sit in the 40000s and control ids in the 1000s. ID_TEST_FIRST to ID_TEST_LAST covers
// the ten ids 40010 to 40019 of the range entry. No map has an entry for ID_TEST_UNHANDLED.
enum {
    ID_TEST_SAVE = 40001,
    ID_TEST_LOCKED = 40002,
    ID_TEST_UNHANDLED = 40003,
    ID_TEST_FIRST = 40010,
    ID_TEST_LAST = 40019,
    IDC_TEST_PLAIN = 1001,
    IDC_TEST_REFLECTING = 1002,
    IDC_TEST_PASSING = 1003,
    IDC_TEST_STATIC = 1004,
};

// Records which handlers ran in m_log, counts WM_CREATE and keeps the last client size from
// WM_SIZE. m_size starts at -1,-1 so a WM_SIZE that never arrived shows in a comparison.
class CBaseProbeWnd : public CWnd
{
public:
    std::vector<std::string> m_log;
    CSize m_size {-1, -1};
    int m_nCreates = 0;

    // Returns the sum, where the derived handler returns the product, so wParam 6 and lParam 7
    // give 13 here and 42 there.
    LRESULT OnPing(WPARAM wParam, LPARAM lParam)
    {
        m_log.push_back("base ping");
        return (LRESULT)(wParam + lParam);
    }
    LRESULT OnBaseOnly(WPARAM, LPARAM)
    {
        m_log.push_back("base only");
        return 11;
    }

protected:
    // Chains to CWnd::OnCreate and returns its result, so counting does not change whether
    // creation goes on.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        ++m_nCreates;
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT, int cx, int cy) { m_size = CSize(cx, cy); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_TEST_PING, &CBaseProbeWnd::OnPing)
    ON_MESSAGE(WM_TEST_BASEONLY, &CBaseProbeWnd::OnBaseOnly)
END_MESSAGE_MAP()

class CProbeWnd : public CBaseProbeWnd
{
public:
    // Each id OnRange receives, in arrival order.
    std::vector<UINT> m_rangeIds;
    int m_nNotifyResult = 0;

protected:
    // The product: 6 and 7 give 42, 2 and 3 give 6, 4 and 5 give 20.
    LRESULT OnDerivedPing(WPARAM wParam, LPARAM lParam)
    {
        m_log.push_back("derived ping");
        return (LRESULT)(wParam * lParam);
    }
    // wParam plus one, so 9 gives 10.
    LRESULT OnRegisteredPing(WPARAM wParam, LPARAM)
    {
        m_log.push_back("registered");
        return (LRESULT)wParam + 1;
    }
    void OnSave() { m_log.push_back("save"); }
    void OnLocked() { m_log.push_back("locked ran"); }
    // Because this disables ID_TEST_LOCKED, command routing refuses the command and OnLocked never
    // runs.
    void OnUpdateLocked(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // ON_COMMAND_RANGE passes the id that arrived, which is how the test sees 40013 and 40019.
    void OnRange(UINT nID) { m_rangeIds.push_back(nID); }
    void OnPlainClicked() { m_log.push_back("plain clicked"); }
    void OnReflectingClicked() { m_log.push_back("parent saw reflecting"); }
    void OnPassingClicked() { m_log.push_back("parent saw passing"); }
    // The value written to pResult becomes the parent's WM_NOTIFY result, which the test expects
    // to be 5.
    void OnPlainNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_log.push_back("notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CBaseProbeWnd)
    ON_MESSAGE(WM_TEST_PING, &CProbeWnd::OnDerivedPing)
    ON_REGISTERED_MESSAGE(g_nRegisteredPing, &CProbeWnd::OnRegisteredPing)
    ON_COMMAND(ID_TEST_SAVE, &CProbeWnd::OnSave)
    ON_COMMAND(ID_TEST_LOCKED, &CProbeWnd::OnLocked)
    ON_UPDATE_COMMAND_UI(ID_TEST_LOCKED, &CProbeWnd::OnUpdateLocked)
    ON_COMMAND_RANGE(ID_TEST_FIRST, ID_TEST_LAST, &CProbeWnd::OnRange)
    ON_BN_CLICKED(IDC_TEST_PLAIN, &CProbeWnd::OnPlainClicked)
    ON_BN_CLICKED(IDC_TEST_REFLECTING, &CProbeWnd::OnReflectingClicked)
    ON_BN_CLICKED(IDC_TEST_PASSING, &CProbeWnd::OnPassingClicked)
    ON_NOTIFY(NM_CLICK, IDC_TEST_PLAIN, &CProbeWnd::OnPlainNotify)
END_MESSAGE_MAP()

// A button that handles its own click (and NM_CLICK); the parent never hears of them.
class CReflectingButton : public CWnd
{
public:
    // Counts reflected clicks. The parent's OnReflectingClicked is expected never to log, because
    // this map consumes the reflection.
    int m_nClicks = 0;

protected:
    void OnClickedReflect() { ++m_nClicks; }
    // 77 is what the parent's SendMessage(WM_NOTIFY) returns for this control.
    void OnNotifyReflect(NMHDR*, LRESULT* pResult) { *pResult = 77; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingButton::OnClickedReflect)
    ON_NOTIFY_REFLECT(NM_CLICK, &CReflectingButton::OnNotifyReflect)
END_MESSAGE_MAP()

// A button that looks at its click and lets the parent handle it too.
class CPassingButton : public CWnd
{
public:
    int m_nSeen = 0;

protected:
    // Returning FALSE from an ON_CONTROL_REFLECT_EX handler lets the notification continue to the
    // parent's map, so both this counter and the parent's log see the click.
    BOOL OnClickedReflect()
    {
        ++m_nSeen;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPassingButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CPassingButton::OnClickedReflect)
END_MESSAGE_MAP()

// A static that chooses its own background brush.
class CColouredStatic : public CStatic
{
public:
    // Made at construction and held for the control's life, so the handle CtlColor returns stays
    // valid while the parent uses it.
    CBrush m_brush {RGB(10, 20, 30)};

protected:
    // Receives the parent's WM_CTLCOLORSTATIC reflected to the control. The text colour is set on
    // the DC the parent was given, and the test reads it back from that DC.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        EXPECT_EQ(nCtlColor, (UINT)CTLCOLOR_STATIC);
        pDC->SetTextColor(RGB(1, 2, 3));
        return (HBRUSH)m_brush.GetSafeHandle();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test
{
protected:
    // Each test gets a fresh top-level probe; a null class name lets the framework choose its own
    // window class.
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "probe", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                                   nullptr, nullptr));
    }
    // Destroys only a window still alive, then pumps so messages posted during the test do not
    // reach later tests.
    void TearDown() override
    {
        if (m_wnd.m_hWnd)
            m_wnd.DestroyWindow();
        PumpPending();
    }
    // Makes a visible push button child of m_wnd with control id nID and returns its handle.
    HWND MakeButton(CWnd& wnd, UINT nID)
    {
        EXPECT_TRUE(wnd.Create("BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                               CRect(0, 0, 50, 20), &m_wnd, nID));
        return wnd.m_hWnd;
    }
    CProbeWnd m_wnd;
};

TEST_F(MessageMapTest, WindowMessagesReachTheMostDerivedHandler)
{
    // One WM_CREATE arrived through the map while CreateEx ran.
    EXPECT_EQ(m_wnd.m_nCreates, 1); // WM_CREATE arrived through the map during CreateEx
    m_wnd.MoveWindow(0, 0, 240, 160);
    CRect client;
    m_wnd.GetClientRect(&client);
    // Compared with the client rectangle, not 240 by 160, because MoveWindow sets the outer size
    // including the frame.
    EXPECT_EQ(m_wnd.m_size, client.Size());

    // The derived entry hides the base one; a message only the base maps still arrives.
    EXPECT_EQ(m_wnd.SendMessage(WM_TEST_PING, 6, 7), 42);
    // CProbeWnd's map has no entry for this message, so lookup continues into CBaseProbeWnd's map
    // and returns 11.
    EXPECT_EQ(m_wnd.SendMessage(WM_TEST_BASEONLY), 11);
    EXPECT_EQ(m_wnd.SendMessage(g_nRegisteredPing, 9), 10);
    std::vector<std::string> expected = {"derived ping", "base only", "registered"};
    EXPECT_EQ(m_wnd.m_log, expected);

    // A message nobody maps gets the default handling.
    m_wnd.SendMessage(WM_SETTEXT, 0, (LPARAM) "renamed");
    // WM_SETTEXT has no map entry, so the default procedure stores the text and GetWindowText
    // returns it.
    CString text;
    m_wnd.GetWindowText(text);
    EXPECT_STREQ(text, "renamed");
}

TEST_F(MessageMapTest, CommandsAreRoutedUnlessTheirUpdateHandlerDisablesThem)
{
    // The window's result for WM_COMMAND is 1 when a map handled it and 0 for ID_TEST_UNHANDLED.
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, ID_TEST_SAVE), 1);
    // Disabled by its update handler, so "locked ran" never enters the log.
    m_wnd.SendMessage(WM_COMMAND, ID_TEST_LOCKED);
    // 40013 falls inside the range entry.
    m_wnd.SendMessage(WM_COMMAND, ID_TEST_FIRST + 3);
    m_wnd.SendMessage(WM_COMMAND, ID_TEST_LAST);
    // 40020 is one past the range and matches no entry, so OnRange does not record it.
    m_wnd.SendMessage(WM_COMMAND, ID_TEST_LAST + 1); // outside the range
    EXPECT_EQ(m_wnd.SendMessage(WM_COMMAND, ID_TEST_UNHANDLED), 0);

    std::vector<std::string> expected = {"save"};
    EXPECT_EQ(m_wnd.m_log, expected);
    std::vector<UINT> expectedIds = {ID_TEST_FIRST + 3, ID_TEST_LAST};
    EXPECT_EQ(m_wnd.m_rangeIds, expectedIds);
}

TEST_F(MessageMapTest, CommandUserInterfaceFollowsTheHandlers)
{
    // The buttons get control ids 2000 to 2002, which match nothing. m_pOther ties each CCmdUI to
    // its button, so the state for command ids[i] lands on that button whatever its own id.
    CWnd buttons[3];
    const UINT ids[3] = {ID_TEST_LOCKED, ID_TEST_UNHANDLED, ID_TEST_SAVE};
    for (int i = 0; i < 3; ++i) {
        MakeButton(buttons[i], 2000 + i);
        CCmdUI state;
        state.m_nID = ids[i];
        state.m_pOther = &buttons[i];
        // With TRUE a command lacking any handler is disabled. An update handler decides by
        // itself, and a plain command handler leaves the button enabled.
        state.DoUpdate(&m_wnd, TRUE);
    }
    EXPECT_FALSE(buttons[0].IsWindowEnabled()); // its update handler disables it
    EXPECT_FALSE(buttons[1].IsWindowEnabled()); // no handler at all
    EXPECT_TRUE(buttons[2].IsWindowEnabled()); // a command handler and no update handler

    // The same, for every child at once; a check box nobody handles keeps working.
    for (CWnd& button : buttons)
        button.EnableWindow(TRUE);
    // Its id 40004 has no entry in either map, yet the test expects it to stay enabled after
    // UpdateDialogControls.
    CWnd checkBox;
    ASSERT_TRUE(checkBox.Create("BUTTON", "c", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 30, 50, 50),
                                &m_wnd, ID_TEST_UNHANDLED + 1));
    // Control ids are made equal to the command ids because UpdateDialogControls looks up each
    // child by its own control id.
    buttons[0].SetDlgCtrlID(ID_TEST_LOCKED);
    buttons[1].SetDlgCtrlID(ID_TEST_UNHANDLED);
    buttons[2].SetDlgCtrlID(ID_TEST_SAVE);
    m_wnd.UpdateDialogControls(&m_wnd, TRUE);
    EXPECT_FALSE(buttons[0].IsWindowEnabled());
    EXPECT_FALSE(buttons[1].IsWindowEnabled());
    EXPECT_TRUE(buttons[2].IsWindowEnabled());
    EXPECT_TRUE(checkBox.IsWindowEnabled());

    // The probe goes straight through OnCmdMsg with CN_UPDATE_COMMAND_UI. TRUE means an update
    // handler took it, and m_bEnabled holds what that handler set.
    CTestCmdUI probe;
    probe.m_nID = ID_TEST_LOCKED;
    EXPECT_TRUE(m_wnd.OnCmdMsg(ID_TEST_LOCKED, CN_UPDATE_COMMAND_UI, &probe, nullptr));
    EXPECT_FALSE(probe.m_bEnabled);
}

TEST_F(MessageMapTest, ControlsNotifyTheParentOrHandleTheirOwnReflection)
{
    // Each BM_CLICK makes the button send BN_CLICKED to m_wnd. What each class does with that
    // notification decides who logs it.
    CWnd plain;
    CReflectingButton reflecting;
    CPassingButton passing;
    MakeButton(plain, IDC_TEST_PLAIN);
    MakeButton(reflecting, IDC_TEST_REFLECTING);
    MakeButton(passing, IDC_TEST_PASSING);

    plain.SendMessage(BM_CLICK);
    reflecting.SendMessage(BM_CLICK);
    passing.SendMessage(BM_CLICK);
    // Pumps the queue so any posted part of the clicks is handled before the log is checked.
    PumpPending();

    // The reflecting button's click never reaches the parent's map, while the passing button's
    // click is seen by both the button and the parent.
    std::vector<std::string> expected = {"plain clicked", "parent saw passing"};
    EXPECT_EQ(m_wnd.m_log, expected);
    EXPECT_EQ(reflecting.m_nClicks, 1);
    EXPECT_EQ(passing.m_nSeen, 1);

    // WM_NOTIFY: to the parent's map for a plain control, to the control's own when it reflects.
    NMHDR nm = {plain.m_hWnd, IDC_TEST_PLAIN, (UINT)NM_CLICK};
    // OnPlainNotify runs and its 5 becomes the result.
    EXPECT_EQ(m_wnd.SendMessage(WM_NOTIFY, IDC_TEST_PLAIN, (LPARAM)&nm), 5);
    NMHDR nmReflect = {reflecting.m_hWnd, IDC_TEST_REFLECTING, (UINT)NM_CLICK};
    // The reflected NM_CLICK returns 77. The last log entry is still the plain one, so the
    // parent's map did not handle this notification.
    EXPECT_EQ(m_wnd.SendMessage(WM_NOTIFY, IDC_TEST_REFLECTING, (LPARAM)&nmReflect), 77);
    EXPECT_EQ(m_wnd.m_log.back(), "notify " + std::to_string(IDC_TEST_PLAIN));
}

TEST_F(MessageMapTest, ColourMessagesReachTheControlThatAsksForThem)
{
    CColouredStatic coloured;
    ASSERT_TRUE(coloured.Create("text", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &m_wnd,
                                IDC_TEST_STATIC));
    CClientDC dc(&coloured);
    // The message goes to the parent with the static's handle in lParam, and the returned brush
    // must be the static's own.
    LRESULT brush = m_wnd.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc.m_hDC, (LPARAM)coloured.m_hWnd);
    EXPECT_EQ((HBRUSH)brush, (HBRUSH)coloured.m_brush.GetSafeHandle());
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
}

// Records the arguments each handler receives.
class CArgumentsWnd : public CWnd
{
public:
    // One formatted line for each handler call, in call order.
    std::vector<std::string> m_seen;

protected:
    // vsnprintf cuts text longer than 159 characters and always ends it with a terminator.
    void Note(const char* format, ...)
    {
        char text[160];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof text, format, args);
        va_end(args);
        m_seen.push_back(text);
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Note("keydown %u %u %u", nChar, nRepCnt, nFlags);
    }
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Note("char %u %u %u", nChar, nRepCnt, nFlags);
    }
    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        Note("lbutton %u %d %d", nFlags, (int)point.x, (int)point.y);
    }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Note("wheel %u %d %d %d", nFlags, zDelta, (int)pt.x, (int)pt.y);
        return TRUE;
    }
    void OnTimer(UINT_PTR nIDEvent) { Note("timer %u", (unsigned)nIDEvent); }
    void OnMove(int x, int y) { Note("move %d %d", x, y); }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        Note("vscroll %u %u %s", nSBCode, nPos, pScrollBar ? "bar" : "own");
    }
    void OnSetFocus(CWnd* pOldWnd) { Note("setfocus %s", pOldWnd ? "from" : "none"); }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        Note("setcursor %s %u %u", pWnd == this ? "self" : "other", nHitTest, message);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CArgumentsWnd, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_MOVE()
    ON_WM_VSCROLL()
    ON_WM_SETFOCUS()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST(MessageArguments, HandlersReceiveTheUnpackedArguments)
{
    // Clearing m_seen drops whatever creation itself noted, so only the sent cases are compared.
    CArgumentsWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "args", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    wnd.m_seen.clear();

    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;
    };
    // Worked expectations: VK_F7 is 118, the low word 3 is the repeat count and 0x4041 is 16449
    // flags. MK_LBUTTON|MK_SHIFT is 5 and x -5 stays signed. The wheel's high word is -240 and
    // MK_CONTROL is 8. SB_THUMBTRACK is 5 with position 77 and no bar handle. WM_SETCURSOR's null
    // wParam reads as another window, with HTCLIENT 1 and WM_MOUSEMOVE 512.
    const Case cases[] = {
        {WM_KEYDOWN, VK_F7, MAKELPARAM(3, 0x4041), "keydown 118 3 16449"},
        {WM_CHAR, 'a', MAKELPARAM(1, 0x1E), "char 97 1 30"},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 12), "lbutton 5 -5 12"},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)-240), MAKELPARAM(300, -2),
         "wheel 8 -240 300 -2"},
        {WM_TIMER, 1002, 0, "timer 1002"},
        {WM_MOVE, 0, MAKELPARAM(-20, 40), "move -20 40"},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 77), 0, "vscroll 5 77 own"},
        {WM_SETFOCUS, 0, 0, "setfocus none"},
        {WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "setcursor other 1 512"},
    };
    for (const Case& c : cases)
        wnd.SendMessage(c.message, c.wParam, c.lParam);
    // Every sent case must produce exactly one note, so a handler that fired twice or not at all
    // fails here.
    ASSERT_EQ(wnd.m_seen.size(), _countof(cases));
    for (size_t i = 0; i < _countof(cases); ++i)
        EXPECT_EQ(wnd.m_seen[i], cases[i].expected);
    wnd.DestroyWindow();
}

// --- the handle map -------------------------------------------------------------

class CCountedWnd : public CWnd
{
public:
    // Counts destructor runs, so the test can see PostNcDestroy delete the object.
    static int s_nDeleted;
    ~CCountedWnd() override { ++s_nDeleted; }

protected:
    // Deletes itself after the last message, so instances must come from new.
    void PostNcDestroy() override { delete this; }
};
int CCountedWnd::s_nDeleted = 0;

TEST(HandleMap, PermanentAndTemporaryObjects)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // A window made by the framework maps to its own object in both lookups.
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);

    // A window the framework did not make gets one temporary object per thread.
    HWND hForeign = ::CreateWindowExA(0, "STATIC", "foreign", WS_POPUP, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, nullptr);
    // A window made outside the framework gets a temporary wrapper, the same one on each lookup,
    // and no permanent entry.
    CWnd* pTemp = CWnd::FromHandle(hForeign);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hForeign);
    EXPECT_EQ(CWnd::FromHandle(hForeign), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    // Frees the wrapper only; the window stays.
    CWnd::DeleteTempMap(); // frees the wrapper, never the window
    EXPECT_TRUE(::IsWindow(hForeign));

    // Destroyed through its wrapper: the stale wrapper is never handed out again.
    pTemp = CWnd::FromHandle(hForeign);
    EXPECT_TRUE(pTemp->DestroyWindow());
    EXPECT_EQ(pTemp->m_hWnd, nullptr);
    // A new lookup yields an object holding hForeign, not the detached one whose m_hWnd is now
    // null.
    CWnd* pAgain = CWnd::FromHandle(hForeign);
    EXPECT_EQ(pAgain->m_hWnd, hForeign);
    CWnd::DeleteTempMap();

    // The insert-after constants of SetWindowPos are usable from a program.
    EXPECT_TRUE(
        wnd.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    // wndTopMost sets WS_EX_TOPMOST and wndNoTopMost clears it.
    EXPECT_NE(wnd.GetExStyle() & WS_EX_TOPMOST, 0u);
    EXPECT_TRUE(wnd.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_EQ(wnd.GetExStyle() & WS_EX_TOPMOST, 0u);

    CWnd* pNull = nullptr;
    EXPECT_EQ(pNull->GetSafeHwnd(), nullptr);
    // A null handle gives a null object.
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Destroying the window detaches the object; PostNcDestroy may delete it.
    CCountedWnd* pHeap = new CCountedWnd;
    ASSERT_TRUE(pHeap->CreateEx(0, nullptr, "heap", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hHeap = pHeap->m_hWnd;
    // The counter is reset just before the destroy, so only this deletion counts.
    CCountedWnd::s_nDeleted = 0;
    pHeap->DestroyWindow();
    EXPECT_EQ(CCountedWnd::s_nDeleted, 1);
    // The permanent entry is gone once the window is destroyed.
    EXPECT_EQ(CWnd::FromHandlePermanent(hHeap), nullptr);
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST(HandleMap, SubclassingAWindowMadeElsewhere)
{
    HWND hWnd = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr,
                                  nullptr);
    // Kept so the test can check that unsubclassing restores the edit control's procedure.
    WNDPROC original = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
    {
        CProbeWnd probe;
        ASSERT_TRUE(probe.SubclassWindow(hWnd));
        // The probe's map now answers WM_TEST_PING for the edit window: 2 times 3.
        EXPECT_EQ(probe.SendMessage(WM_TEST_PING, 2, 3), 6);
        // Unmapped messages reach the edit control's own procedure.
        probe.SetWindowText("typed");
        EXPECT_EQ(probe.GetWindowTextLength(), 5);
        // A second object cannot subclass a window already held by the probe.
        EXPECT_FALSE(CWnd().SubclassWindow(hWnd)); // one object per window
        EXPECT_EQ(probe.UnsubclassWindow(), hWnd);
    }
    // The object left scope without destroying the window, because UnsubclassWindow detached it
    // first.
    EXPECT_TRUE(::IsWindow(hWnd)); // the object let go without destroying it
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC), original);
    // With the framework gone, the edit procedure ignores the private message and returns 0.
    EXPECT_EQ(::SendMessageA(hWnd, WM_TEST_PING, 2, 3), 0);
    ::DestroyWindow(hWnd);
}

TEST(HandleMap, AClassMayNameTheFrameworksProcedureItself)
{
    WNDCLASSA wndcls = {};
    wndcls.style = CS_OWNDC | CS_BYTEALIGNCLIENT;
    // The class names the framework's procedure directly rather than having the framework subclass
    // the window.
    wndcls.lpfnWndProc = AfxWndProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.lpszClassName = "FwTestOwnProcedure";
    ASSERT_TRUE(AfxRegisterClass(&wndcls));

    CProbeWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, "FwTestOwnProcedure", "", WS_POPUP, 0, 0, 30, 30, nullptr, nullptr));
    EXPECT_EQ(wnd.m_nCreates, 1);
    // m_pfnSuper stays null because the class procedure is the framework's own; unmapped messages
    // go to the default procedure.
    EXPECT_EQ(wnd.m_pfnSuper, nullptr); // nothing to chain to but the default procedure
    EXPECT_EQ(wnd.SendMessage(WM_TEST_PING, 4, 5), 20);
    wnd.SetWindowText("title");
    EXPECT_EQ(wnd.GetWindowTextLength(), 5);
    wnd.DestroyWindow();

    // A window of that class made without an object gets the default handling.
    HWND hBare = ::CreateWindowExA(0, "FwTestOwnProcedure", "bare", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hBare, nullptr);
    // The framework procedure with no attached object falls back to default handling, which
    // returns 0 here.
    EXPECT_EQ(::SendMessageA(hBare, WM_TEST_PING, 4, 5), 0);
    ::DestroyWindow(hBare);
    ::UnregisterClassA("FwTestOwnProcedure", AfxGetInstanceHandle());
}

TEST(HandleMap, DestroyingTheObjectDestroysItsWindow)
{
    HWND hWnd;
    {
        // Leaving this scope runs the destructor, which must destroy the window.
        CProbeWnd wnd;
        ASSERT_TRUE(
            wnd.CreateEx(0, nullptr, "short-lived", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    // No stale permanent entry remains for the destroyed handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

} // namespace
