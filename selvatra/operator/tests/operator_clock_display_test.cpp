// The clock displays in a running prompter (the prompter tests' host plays the program's
// part): the countdown at a break, drawn whole from its first frame and counting on the
// engine's clock, the keys that reach it, and the stopwatch in the pointer's margin.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ClockWindows.h"
#include "PrompterOperator.h"
#include "operator_test_support.h"
#include "test_host.h"

namespace {

// A show of a short script, a break of breakSeconds and a long script, prompted from its top
// on the engine's clock time at the speed entry given, with setUp's options, up to the tick
// that stops the display at the break and starts its countdown.
TestPrompter* PromptToBreak(TestHost& host, fw::ManualClock& time, long breakSeconds, int speed,
                            const std::function<void(TestPrompter*)>& setUp = nullptr)
{
    host.scripts[1] = NumberedLines(4);
    host.scripts[3] = NumberedLines(60, "After the break");
    host.show = {{1, 0, "A", 0}, {2, 1, "Ads", breakSeconds}, {3, 0, "B", 0}, {4, 2, "", 0}};
    TestPrompter* p = host.NewPrompter(true);
    p->m_pClock = &time;
    p->m_nDefaultSpeed = speed;
    if (setUp)
        setUp(p);
    host.CreateFullScreen(p, 800, 600);
    p->OnPromptShow(1);
    p->StartStop(false);
    EXPECT_TRUE(TickUntil(host, [&] { return p->m_nClockStarts == 1; }));
    return p;
}

} // namespace

TEST(OperatorClock, ABreakCountsDownOnTheFirstWindowAndContinues)
{
    TestHost host;
    fw::ManualClock time; // the engine's clock: the scroll timer's and the countdown's
    TestPrompter* p =
        PromptToBreak(host, time, 2, ps_max, [](TestPrompter* q) { q->m_bAutoContinue = 1; });
    EXPECT_FALSE(p->m_bRunning);
    CCountDownClock* clock = OperatorCountDown(p);
    ASSERT_TRUE(clock);
    EXPECT_EQ(::GetParent(clock->GetSafeHwnd()), p->GetSafeHwnd());
    EXPECT_EQ(::GetWindowThreadProcessId(clock->GetSafeHwnd(), nullptr), GetCurrentThreadId());
    EXPECT_EQ(clock->SlotText(), " 0:01");

    // The clock keys reach it: S toggles the list's alternate mark.
    Key(p, 'S');
    TestHost::PumpQueued();
    EXPECT_TRUE(clock->m_bAlternate);

    // Its seconds run on the engine's clock: it counts to 0:00, closes and the display
    // scrolls on.
    EXPECT_EQ(time.RunningPeriods(), std::vector<DWORD> {1000}) << "only the countdown's timer";
    time.Advance(1000);
    TestHost::PumpQueued();
    EXPECT_EQ(clock->SlotText(), " 0 00");
    EXPECT_TRUE(OperatorCountDown(p)) << "closed before its time was out";
    EXPECT_FALSE(p->m_bRunning);
    time.Advance(1000);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return p->m_bRunning != 0; }, 5000));
    EXPECT_FALSE(OperatorCountDown(p));
    CloseAndWait(host, p);
}

TEST(OperatorClock, TheCountdownShowsItsFirstValueWholeFromItsFirstFrame)
{
    // A break of 8 seconds reached at the fastest step: the tick that stops the display at
    // the break starts the clock, which shows 0:07 at once; the frame that tick copies to
    // the window leaves it whole.
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "not mirrored");
        TestHost host;
        fw::ManualClock time; // the countdown's seconds do not run: what shows is the first
        TestPrompter* p = PromptToBreak(host, time, 8, ps_max,
                                        [&](TestPrompter* q) { q->m_bMirrorImage = mirrored; });
        CCountDownClock* clock = OperatorCountDown(p);
        ASSERT_TRUE(clock);
        EXPECT_EQ(clock->SlotText(), " 0:07");
        RECT rect;
        ::GetWindowRect(clock->GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, p->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        ASSERT_GT(rect.right - rect.left, 0);

        const Pixels shown = CaptureWindow(p->m_hWnd);
        // The clock drawn again by itself: what it shows when nothing covers it.
        ::RedrawWindow(clock->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const Pixels whole = CaptureWindow(p->m_hWnd);
        EXPECT_GT(whole.CountNot(Rgb(p->m_crBack), rect.left, rect.top, rect.right, rect.bottom),
                  0);
        int differing = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                differing += shown.at(x, y) != whole.at(x, y);
        EXPECT_EQ(differing, 0) << "pixels of the clock covered in its first frame";
        CloseAndWait(host, p);
    }
}

TEST(OperatorClock, TheCountdownIsFiveCharactersWideAndOneHighInTheTopCorner)
{
    struct Case
    {
        bool mirrored;
        int lineSpacing; // the clock is a character high whatever the lines' spacing
    } cases[] = {{false, 10}, {true, 10}, {false, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mirrored ? "mirrored" : "not mirrored") + ", spacing " +
                     std::to_string(c.lineSpacing));
        TestHost host;
        fw::ManualClock time;
        TestPrompter* p = PromptToBreak(host, time, 8, ps_max, [&](TestPrompter* q) {
            q->m_bMirrorImage = c.mirrored;
            q->m_nLineSpacing = c.lineSpacing;
        });
        CCountDownClock* clock = OperatorCountDown(p);
        ASSERT_TRUE(clock);
        // The prompter font's character, as the system gives it.
        TEXTMETRICA tm = {};
        {
            HDC screen = ::GetDC(nullptr);
            HFONT font = ::CreateFontIndirectA(&p->m_logFont);
            HGDIOBJ old = ::SelectObject(screen, font);
            ::GetTextMetricsA(screen, &tm);
            ::SelectObject(screen, old);
            ::DeleteObject(font);
            ::ReleaseDC(nullptr, screen);
        }
        RECT rect, client;
        ::GetWindowRect(clock->GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, p->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        ::GetClientRect(p->m_hWnd, &client);
        EXPECT_EQ(rect.right - rect.left, 5 * tm.tmAveCharWidth);
        EXPECT_EQ(rect.bottom - rect.top, tm.tmHeight);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(c.mirrored ? client.right - rect.right : rect.left, 0);
        CloseAndWait(host, p);
    }
}

TEST(OperatorClock, TheNextFrameDrawsTheAreaTheCountdownLeaves)
{
    // The countdown at the end of a break closes while the display scrolls on: the tick after
    // it draws the clock's area as a full repaint would (with a pointer margin under part of
    // it, or none), without waiting for the window's paint, which the ticks may hold off.
    for (int place : {0, 1, 2, 3}) {
        const bool mirrored = place & 1, pointer = place & 2;
        SCOPED_TRACE(std::string(mirrored ? "mirrored" : "not mirrored") +
                     (pointer ? ", pointer" : ", no pointer"));
        TestHost host;
        fw::ManualClock time;
        TestPrompter* p = PromptToBreak(host, time, 1, ps_fast4, [&](TestPrompter* q) {
            q->m_bAutoContinue = 1;
            q->m_bMirrorImage = mirrored;
            q->m_nPointerPosition = pointer ? 3 : 0;
        });
        CCountDownClock* clock = OperatorCountDown(p);
        ASSERT_TRUE(clock);
        RECT rect;
        ::GetWindowRect(clock->GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, p->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        TestHost::PumpQueued(); // the clock drawn over the text

        // Its last second runs out: it closes and the display runs on. The window's paint is
        // left pending, as it is while ticks keep the queue busy.
        const HWND clockWnd = clock->GetSafeHwnd();
        time.Advance(1000);
        MSG msg;
        while (::PeekMessage(&msg, clockWnd, WM_CLOCK_TICK, WM_CLOCK_TICK, PM_REMOVE))
            ::DispatchMessage(&msg);
        ASSERT_FALSE(::IsWindow(clockWnd));
        ASSERT_TRUE(::PeekMessage(&msg, p->m_hWnd, WM_PROMPTER_AUTOCONTINUE,
                                  WM_PROMPTER_AUTOCONTINUE, PM_REMOVE));
        ::DispatchMessage(&msg);
        ASSERT_TRUE(p->m_bRunning);
        ::ValidateRect(p->m_hWnd, nullptr);

        // The next frame.
        p->WakeLineWorkers();
        p->SendMessage(WM_PROMPTER_TICK);
        const Pixels shown = CaptureWindow(p->m_hWnd);
        p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const Pixels whole = CaptureWindow(p->m_hWnd);
        int differing = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                differing += shown.at(x, y) != whole.at(x, y);
        EXPECT_EQ(differing, 0) << "stale pixels where the clock was";
        CloseAndWait(host, p);
    }
}

TEST(OperatorClock, AKeyClosesTheCountdownWithoutAutoContinue)
{
    TestHost host;
    TestPrompter* p = StartScript(host);
    StopTimer(p);
    p->StartClock(CTimeSpan(60), false);
    ASSERT_TRUE(OperatorCountDown(p));
    HWND clock = OperatorCountDown(p)->GetSafeHwnd();
    Key(p, '0'); // start: the clock goes
    EXPECT_FALSE(OperatorCountDown(p));
    EXPECT_FALSE(IsWindow(clock));
    EXPECT_TRUE(p->m_bRunning);
    CloseAndWait(host, p);
}

TEST(OperatorClock, TheStopWatchRunsWhileScrolling)
{
    TestHost host;
    TestPrompter* p = StartScript(host, 60, [](TestPrompter* q) {
        q->m_bStopWatch = 1;
        q->m_nPointerPosition = 1;
    });
    StopTimer(p);
    Key(p, '1');
    CStopWatch* watch = OperatorStopWatchWnd(p);
    ASSERT_TRUE(watch);
    EXPECT_TRUE(watch->IsRunning());
    // The timer's next second, driven: the watch counts on the prompter's clock, whose timers
    // the test plays.
    const long long before = watch->Elapsed().GetTotalSeconds();
    ASSERT_EQ(before, 0);
    ::SendMessageA(watch->GetSafeHwnd(), WM_CLOCK_TICK, 0, 0);
    EXPECT_EQ(watch->Elapsed().GetTotalSeconds(), before + 1);
    EXPECT_EQ(watch->SlotText(), "0:0" + std::to_string(before + 1));
    Key(p, '0');
    EXPECT_FALSE(watch->IsRunning());
    CloseAndWait(host, p);
}

TEST(OperatorClock, TheStopWatchShowsFromTheFirstFrameAtEachPlace)
{
    // Position: 1 top, 2 just above the pointer, 3 below it, 4 at the bottom of the screen.
    for (int place : {1, 2, 3, 4}) {
        SCOPED_TRACE(place);
        TestHost host;
        TestPrompter* p = StartScript(host, 60, [&](TestPrompter* q) {
            q->m_bStopWatch = 1;
            q->m_nPointerPosition = 3;
            q->m_nStopWatchPosition = place;
        });
        StopTimer(p);
        p->UpdateWindow(); // the first frame
        CStopWatch* watch = OperatorStopWatchWnd(p);
        ASSERT_TRUE(watch) << "no stopwatch before the first start";
        EXPECT_TRUE(::IsWindowVisible(watch->GetSafeHwnd()));
        EXPECT_FALSE(watch->IsRunning());
        EXPECT_EQ(watch->SlotText(), "0:00");

        // In the pointer margin, as wide as it and half as high, where its position puts it.
        RECT client, rect;
        p->GetClientRect(&client);
        ::GetWindowRect(watch->GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, p->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        int margin = 0, row = 0;
        p->PointerPlace(client, margin, row);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.right, margin);
        EXPECT_EQ(rect.bottom - rect.top, margin / 2);
        const int top[] = {0, row - margin / 2, row + margin, client.bottom - margin / 2};
        EXPECT_EQ(rect.top, top[place - 1]);

        // Its digits are on the screen, not hidden by the pointer's margin drawn after it.
        p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const Pixels shown = CaptureWindow(p->m_hWnd);
        EXPECT_GT(shown.CountNot(Rgb(p->m_crBack), rect.left, rect.top, rect.right, rect.bottom),
                  0);

        // The first start runs the same watch on.
        Key(p, '1');
        EXPECT_EQ(OperatorStopWatchWnd(p), watch);
        EXPECT_TRUE(watch->IsRunning());
        CloseAndWait(host, p);
    }
}

TEST(OperatorKeys, ClockKeysReachTheCountdownWhileItIsShown)
{
    TestHost host;
    TestPrompter* p = StartScript(host);
    StopTimer(p);
    p->StartClock(CTimeSpan(120), false);
    CCountDownClock* clock = OperatorCountDown(p);
    ASSERT_TRUE(clock);
    clock->m_upNext.assign(6, CUpNextEntry {CTimeSpan(0), "Item", false});
    clock->ShowList(true);
    struct Step
    {
        UINT key;
        size_t entries; // list entries afterwards (left and A drop one)
        bool alternate; // down and S toggle the alternate mark
    } steps[] = {
        {VK_LEFT, 5, false},       {'A', 4, false},   {VK_DOWN, 4, true},
        {'S', 4, false},           {VK_UP, 4, false}, {'W', 4, false},
        {VK_RIGHT, 4, false},      {'D', 4, false},   {'C', 4, false},
        {VK_OEM_PERIOD, 4, false}, {'Z', 4, false},   {VK_OEM_COMMA, 4, false},
    };
    for (const Step& s : steps) {
        Key(p, s.key);
        TestHost::PumpQueued(); // the keys are posted on to the clock
        ASSERT_TRUE(OperatorCountDown(p)) << "clock keys leave the clock up, key " << s.key;
        EXPECT_EQ(clock->m_upNext.size(), s.entries) << "key " << s.key;
        EXPECT_EQ(clock->m_bAlternate, s.alternate) << "key " << s.key;
    }
    // F7 and F8 without bookmarks do nothing, not even close the clock.
    Key(p, VK_F8);
    Key(p, VK_F7);
    EXPECT_TRUE(OperatorCountDown(p));
    // A navigation key closes it and stops the display.
    Key(p, '5');
    EXPECT_FALSE(OperatorCountDown(p));
    Key(p, 'N');
    EXPECT_FALSE(p->m_bRunning);
    CloseAndWait(host, p);
}
