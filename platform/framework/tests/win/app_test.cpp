// The application's main line: AfxWinMain runs InitInstance, the pump with
// PreTranslateMessage and idle processing, and ExitInstance when the main window closes.
#include <gtest/gtest.h>

#include "fw_test_support.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Private message numbers in the WM_APP range; each one drives a single step of the pump test.
const UINT WM_TEST_FILTERED = WM_APP + 50;
const UINT WM_TEST_CLOSE_MAIN = WM_APP + 51;
const UINT WM_TEST_COUNTED = WM_APP + 52;

class CMainProbeWnd : public CWnd
{
public:
    int m_nFilteredSeen = 0;
    int m_nCounted = 0;
    int m_nPreTranslated = 0;
    int m_nIdleUpdates = 0;
    CWnd* m_pMainSeen = nullptr;

    // Returning the base result lets the message still be dispatched. The test expects one count
    // for WM_TEST_COUNTED, so the pump's pre-translation must reach this window after the
    // application's own.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_TEST_COUNTED)
            ++m_nPreTranslated; // seen on the way, still dispatched
        return CWnd::PreTranslateMessage(pMsg);
    }

protected:
    LRESULT OnFiltered(WPARAM, LPARAM)
    {
        ++m_nFilteredSeen;
        return 0;
    }
    LRESULT OnCounted(WPARAM, LPARAM)
    {
        ++m_nCounted;
        // Records the main window at dispatch time; the test expects it to be this window, so
        // m_pMainWnd must be set before the pump runs.
        m_pMainSeen = AfxGetMainWnd();
        return 0;
    }
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++m_nIdleUpdates;
        return 0;
    }
    LRESULT OnCloseMain(WPARAM, LPARAM)
    {
        // Destroying the main window ends the pump; afterwards the test expects both m_pMainWnd
        // and m_hWnd to be null.
        DestroyWindow();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainProbeWnd, CWnd)
    ON_MESSAGE(WM_TEST_FILTERED, &CMainProbeWnd::OnFiltered)
    ON_MESSAGE(WM_TEST_COUNTED, &CMainProbeWnd::OnCounted)
    ON_MESSAGE(WM_TEST_CLOSE_MAIN, &CMainProbeWnd::OnCloseMain)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainProbeWnd::OnIdleUpdate)
END_MESSAGE_MAP()

class CProbeApp : public CWinApp
{
public:
    CProbeApp() : CWinApp("Pump Probe") { }
    CMainProbeWnd m_wndMain;
    int m_nFiltered = 0;
    int m_nIdleCalls = 0;
    bool m_bExited = false;
    // Set to false by the failed-start test, so InitInstance fails after the window exists and
    // both messages are queued.
    bool m_bInitOk = true;

    BOOL InitInstance() override
    {
        if (!m_wndMain.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 80,
                                nullptr, nullptr))
            return FALSE;
        // Set before the posts so that OnCounted, dispatched later, finds it.
        m_pMainWnd = &m_wndMain;
        // Both messages are queued before the pump starts, so they are handled before the first
        // idle call.
        m_wndMain.PostMessage(WM_TEST_FILTERED);
        m_wndMain.PostMessage(WM_TEST_COUNTED);
        return m_bInitOk;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_TEST_FILTERED) {
            ++m_nFiltered;
            // Eating the message stops dispatch: m_nFiltered ends at 1 while the window's
            // m_nFilteredSeen stays 0.
            return TRUE; // eaten before dispatch
        }
        return CWinApp::PreTranslateMessage(pMsg);
    }
    BOOL OnIdle(LONG lCount) override
    {
        // Idle time comes once the queue is empty: then close the main window.
        if (m_nIdleCalls++ == 0)
            m_wndMain.PostMessage(WM_TEST_CLOSE_MAIN);
        // The test expects WM_IDLEUPDATECMDUI to reach the main window during idle, which this
        // base call is left to provide.
        return CWinApp::OnIdle(lCount);
    }
    int ExitInstance() override
    {
        m_bExited = true;
        CWinApp::ExitInstance();
        // A distinctive result: AfxWinMain returns 33 both after a normal run and after a failed
        // start.
        return 33;
    }
};

TEST(Application, TheMainLineRunsThePumpUntilTheMainWindowCloses)
{
    CProbeApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetThread(), &app);
    EXPECT_STREQ(AfxGetAppName(), "Pump Probe");

    int nResult = AfxWinMain(::GetModuleHandleA(nullptr), nullptr, (LPSTR) "", SW_HIDE);
    EXPECT_EQ(nResult, 33);
    EXPECT_TRUE(app.m_bExited);
    EXPECT_EQ(app.m_nFiltered, 1);
    EXPECT_EQ(app.m_wndMain.m_nFilteredSeen, 0);
    EXPECT_EQ(app.m_wndMain.m_nCounted, 1);
    EXPECT_EQ(app.m_wndMain.m_nPreTranslated, 1);
    EXPECT_EQ(app.m_wndMain.m_pMainSeen, &app.m_wndMain);
    EXPECT_GT(app.m_nIdleCalls, 0);
    EXPECT_GT(app.m_wndMain.m_nIdleUpdates, 0); // the idle user-interface update
    EXPECT_EQ(app.m_pMainWnd, nullptr); // forgotten when it was destroyed
    EXPECT_EQ(app.m_wndMain.m_hWnd, nullptr);
}

// A window that notes its idle updates in a shared log.
class CIdleProbeWnd : public CWnd
{
public:
    CIdleProbeWnd(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) { }
    // Only destroys a window still alive, since some tests destroy theirs early or never create
    // one.
    ~CIdleProbeWnd() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    BOOL MakeChild(HWND hWndParent)
    {
        return CreateEx(0, nullptr, m_name, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hWndParent,
                        nullptr);
    }
    const char* m_name;

protected:
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        m_log.push_back(m_name);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    // A reference: the log must outlive every window that writes to it.
    std::vector<std::string>& m_log;
};

BEGIN_MESSAGE_MAP(CIdleProbeWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CIdleProbeWnd::OnIdleUpdate)
END_MESSAGE_MAP()

using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&::DestroyWindow)>;
// A STATIC window with no CWnd attached, destroyed by the unique_ptr's deleter when it leaves
// scope.
UniqueWindow RawWindow(DWORD style, HWND hWndParent)
{
    return UniqueWindow(::CreateWindowExA(0, "STATIC", "raw", style, 0, 0, 10, 10, hWndParent,
                                          nullptr, ::GetModuleHandleA(nullptr), nullptr),
                        &::DestroyWindow);
}

// The permanent windows below hWnd as the window manager's tree gives them.
void PermanentBelow(HWND hWnd, std::set<std::string>& names)
{
    // Walks the children of hWnd through their sibling chain, recursing depth-first. Raw windows
    // are not named but their children are still visited.
    for (HWND child = ::GetTopWindow(hWnd); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* probe = dynamic_cast<CIdleProbeWnd*>(CWnd::FromHandlePermanent(child)))
            names.insert(probe->m_name);
        PermanentBelow(child, names);
    }
}

TEST(Application, TheIdleUpdateReachesEveryPermanentWindowBelowTheMainWindowOnceParentsFirst)
{
    CWinApp app("Idle Probe");
    std::vector<std::string> log;
    CIdleProbeWnd main("main", log), child("child", log), grandchild("grandchild", log),
        underRaw("under a plain window", log), popup("owned popup", log),
        movedOut("moved to another window", log), movedIn("in a window moved in", log),
        subclassed("subclassed", log), destroyed("destroyed", log);
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150,
                              nullptr, nullptr));
    app.m_pMainWnd = &main;
    ASSERT_TRUE(child.MakeChild(main.m_hWnd));
    ASSERT_TRUE(grandchild.MakeChild(child.m_hWnd));
    UniqueWindow plain = RawWindow(WS_CHILD | WS_VISIBLE, main.m_hWnd);
    ASSERT_TRUE(plain && underRaw.MakeChild(plain.get()));
    // Owned by main but not its child, so it is outside the child tree and expected to be
    // unreached.
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "popup", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                               main.m_hWnd, nullptr));
    UniqueWindow elsewhere = RawWindow(WS_OVERLAPPED, nullptr);
    ASSERT_TRUE(elsewhere && movedOut.MakeChild(main.m_hWnd));
    ASSERT_NE(::SetParent(movedOut.m_hWnd, elsewhere.get()), nullptr);
    UniqueWindow container = RawWindow(WS_OVERLAPPED, nullptr);
    ASSERT_TRUE(container && movedIn.MakeChild(container.get()));
    ::SetWindowLongA(container.get(), GWL_STYLE, WS_CHILD | WS_VISIBLE);
    ASSERT_NE(::SetParent(container.get(), main.m_hWnd), nullptr);
    UniqueWindow toSubclass = RawWindow(WS_CHILD | WS_VISIBLE, main.m_hWnd);
    // Attaching a CWnd to an existing raw window makes it a permanent window as well.
    ASSERT_TRUE(toSubclass && subclassed.SubclassWindow(toSubclass.get()));
    ASSERT_TRUE(destroyed.MakeChild(main.m_hWnd));
    ASSERT_TRUE(destroyed.DestroyWindow());

    // Called directly, without a pump, so the log holds only what this one idle call sent.
    app.OnIdle(0);

    // What each window gets, against the tree the window manager reports.
    std::set<std::string> below;
    PermanentBelow(main.m_hWnd, below);
    const struct
    {
        const CIdleProbeWnd& wnd;
        bool reached;
    } cases[] = {
        {main, true},      {child, true},   {grandchild, true}, {underRaw, true},   {popup, false},
        {movedOut, false}, {movedIn, true}, {subclassed, true}, {destroyed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wnd.m_name);
        EXPECT_EQ(std::count(log.begin(), log.end(), c.wnd.m_name), c.reached ? 1 : 0);
        if (&c.wnd != &main) {
            // Cross-checks against the window manager's tree; main is skipped because
            // PermanentBelow lists only windows below it.
            EXPECT_EQ(below.count(c.wnd.m_name), c.reached ? 1u : 0u);
        }
    }
    // The extra entry is main: the log holds nothing outside the tree and nothing twice.
    EXPECT_EQ(log.size(), below.size() + 1);
    // The main window first, each window before the windows below it.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "main");
    const auto at = [&log](const char* name) { return std::find(log.begin(), log.end(), name); };
    EXPECT_LT(at("child"), at("grandchild"));

    // toSubclass is declared later, so it is destroyed before subclassed; detaching first keeps
    // the raw window from being destroyed while still attached. main is destroyed before app, so
    // app must not be left pointing at it.
    subclassed.UnsubclassWindow();
    app.m_pMainWnd = nullptr;
}

TEST(Application, AFailedStartDestroysTheMainWindowAndExits)
{
    CProbeApp app;
    app.m_bInitOk = false;
    EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr), nullptr, (LPSTR) "", SW_HIDE), 33);
    EXPECT_TRUE(app.m_bExited);
    EXPECT_EQ(app.m_wndMain.m_hWnd, nullptr);
    // The posted messages are never dispatched, because no pump ran after the failed start.
    EXPECT_EQ(app.m_wndMain.m_nCounted, 0);
    // The quit its destruction posted must not leak into the next test's pump.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

} // namespace
