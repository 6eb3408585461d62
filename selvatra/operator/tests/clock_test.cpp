// The clock displays: time texts, the countdown's course and its end with auto-continue,
// ticks on the window's own thread, the stopwatch's switch to hours, the break display's
// labels, colour changes, and mirrored drawing. Their seconds run on the engine's clock,
// which the tests move on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ClockTime.h"
#include "ClockWindows.h"
#include "fw/clock.h"
#include "test_host.h"

namespace {

// Counts the auto-continue requests that HostProc has dispatched. It is a global because HostProc
// is a free function with no pointer to a HostWindow. TakeAutoContinue resets it, so each check
// sees only the requests made since the last one.
int g_autoContinues = 0;

// After counting, every message goes on to DefWindowProcA, so the host otherwise behaves as a
// plain popup.
LRESULT CALLBACK HostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == 0x606)
        ++g_autoContinues;
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// A plain top-level window to hold the displays, pumped by the test's thread; it counts the
// auto-continue requests (0x606) posted to it.
class HostWindow
{
public:
    HostWindow()
    {
        // Later tests build HostWindows again, and registering the class a second time fails. The
        // result is ignored, so CreateWindowExA uses the class that is already registered, which
        // has the same procedure.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ClockTestHost";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, "ClockTestHost", "clocks", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                 200, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~HostWindow() { DestroyWindow(m_hWnd); }
    // Handle of the 400 by 200 popup at the screen's origin. It is passed to the displays' Start
    // and Create calls, and to the countdown as the target of its auto-continue request.
    HWND m_hWnd;
};

// One second of the engine's clock, moved on from a thread of its own as the timer's thread
// would: the displays' timers fire there.
void OneSecondFromTheTimersThread(fw::ManualClock& time)
{
    // join returns only once Advance has finished on the other thread. So whatever it queued is
    // already waiting when the caller pumps messages.
    std::thread timer([&time] { time.Advance(1000); });
    timer.join();
}

// The filter takes only messages for the host window on the calling thread. Dispatching them lets
// HostProc count the requests before the count is read and cleared.
bool TakeAutoContinue(HWND host)
{
    MSG msg;
    while (PeekMessageA(&msg, host, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    bool any = g_autoContinues > 0;
    g_autoContinues = 0;
    return any;
}

// A 200 by 60 rectangle at the parent's origin. Every display here uses it except the mirrored
// stopwatch, which sits to its right at x 200 to 400.
const RECT kRect = {0, 0, 200, 60};

// Pixels of a window (32-bit, top-down rows).
std::vector<DWORD> Grab(HWND hWnd, int& width, int& height)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    width = rc.right;
    height = rc.bottom;
    HDC dc = GetDC(hWnd);
    HDC mem = CreateCompatibleDC(dc);
    BITMAPINFO bi = {};
    // The negative height makes the bitmap top-down, so row y starts at index y * width. With 32
    // bits and BI_RGB each pixel is one DWORD, with blue in the low byte.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // BitBlt may be batched. Flushing makes sure the pixels have landed before they are read
    // through the raw pointer.
    GdiFlush();
    // The pixels are copied out here because bits points into the section, which is deleted just
    // below.
    std::vector<DWORD> out((DWORD*)bits, (DWORD*)bits + width * height);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(hWnd, dc);
    return out;
}

} // namespace

// Each case formats its seconds with trimming on or off. 3723 is 1 h 2 min 3 s, so trimmed it
// reads "1:02:03". Trimming a time under an hour drops the hours, so 5 reads "0:05". A negative
// span shows no sign, so -90 reads "00:01:30". 86400 + 61 shows only "00:01:01", so the whole day
// is dropped.
TEST(ClockTime, FormatsAndParsesTimes)
{
    struct Case
    {
        long long seconds;
        bool trim;
        const char* text;
    } cases[] = {
        {5, false, "00:00:05"},  {5, true, "0:05"},        {754, true, "12:34"},
        {3723, true, "1:02:03"}, {-90, false, "00:01:30"}, {86400 + 61, false, "00:01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTime(CTimeSpan(c.seconds), c.trim), c.text) << c.seconds;

    // A lone number is read as hours, so "2" is 7200. A leading '-' makes the span negative, and
    // empty text gives zero.
    struct Parse
    {
        const char* text;
        long long seconds;
    } parses[] = {{"1:02:03", 3723}, {"-0:01:30", -90}, {"00:10:00", 600}, {"2", 7200}, {"", 0}};
    for (const Parse& p : parses)
        EXPECT_EQ(ParseTime(p.text).GetTotalSeconds(), p.seconds) << p.text;
}

TEST(CountDownClock, CountsDownThenClosesAndAsksToContinue)
{
    HostWindow host;
    CCountDownClock clock;
    // Started at 6 seconds, the clock shows its first value, one second less, at once: " 0:05".
    ASSERT_TRUE(clock.Start(host.m_hWnd, kRect, 1001, false, CTimeSpan(6), true, host.m_hWnd));
    std::vector<std::string> shown = {clock.SlotText()};
    for (int i = 0; i < 5; ++i) {
        // SendMessageA runs each tick on this thread before returning. Five ticks take the display
        // from 0:05 to 0:00 without closing it.
        SendMessageA(clock.GetSafeHwnd(), WM_CLOCK_TICK, 0, 0);
        shown.push_back(clock.SlotText());
    }
    // The colon blinks: shown on odd ticks.
    EXPECT_EQ(shown,
              std::vector<std::string>({" 0:05", " 0 04", " 0:03", " 0 02", " 0:01", " 0 00"}));
    EXPECT_TRUE(clock.IsShown());
    EXPECT_FALSE(TakeAutoContinue(host.m_hWnd));

    // The handle is taken before the closing tick, so IsWindow can then check that very window.
    HWND hWnd = clock.GetSafeHwnd();
    SendMessageA(hWnd, WM_CLOCK_TICK, 0, 0);
    EXPECT_FALSE(clock.IsShown());
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_TRUE(clock.Finished());
    EXPECT_TRUE(TakeAutoContinue(host.m_hWnd));

    // Without auto-continue the display stays stopped.
    CCountDownClock quiet;
    // Started at one second it shows 0:00 at once, so a single tick ends it. Without auto-continue
    // no request reaches the host.
    ASSERT_TRUE(quiet.Start(host.m_hWnd, kRect, 1001, false, CTimeSpan(1), false, host.m_hWnd));
    SendMessageA(quiet.GetSafeHwnd(), WM_CLOCK_TICK, 0, 0);
    EXPECT_FALSE(quiet.IsShown());
    EXPECT_FALSE(TakeAutoContinue(host.m_hWnd));
}

TEST(CountDownClock, ModesLayTheTimeOutInTheirSlots)
{
    HostWindow host;
    struct Case
    {
        int mode;
        long long seconds;
        const char* text;
    } cases[] = {{0, 3723 + 1, " 1:02:03"},
                 {1, 754 + 1, "12:34"},
                 {2, 754 + 1, "  :  :34"},
                 {7, 10, "  :  "}};
    for (const Case& c : cases) {
        CCountDownClock clock;
        clock.SetMode(c.mode);
        ASSERT_TRUE(
            clock.Start(host.m_hWnd, kRect, 1001, false, CTimeSpan(c.seconds), false, nullptr));
        EXPECT_EQ(clock.SlotText(), c.text) << "mode " << c.mode;
    }
}

TEST(CountDownClock, UpNextListFollowsTheClockKeys)
{
    HostWindow host;
    CCountDownClock clock;
    ASSERT_TRUE(clock.Start(host.m_hWnd, kRect, 1001, false, CTimeSpan(30), false, nullptr));
    // The first two entries have no time of their own. The third field marks News as fixed at 90
    // seconds.
    clock.m_upNext = {{CTimeSpan(0), "Weather", false},
                      {CTimeSpan(0), "Sport", false},
                      {CTimeSpan(90), "News", true}};
    clock.ShowList(true);
    HWND hWnd = clock.GetSafeHwnd();
    typedef std::vector<std::string> Lines;

    // Up: the times are spread from the remaining time to the next fixed entry.
    SendMessageA(hWnd, WM_CLOCK_UP, 0, 0);
    // The two open entries are spread evenly up to the fixed one, 31 seconds apart: 0:28, 0:59,
    // then 1:30.
    EXPECT_EQ(clock.m_listWnd.Lines(), Lines({"0:28 [Weather]", "0:59 [Sport]", "1:30 [News]"}));
    // Down: the alternate mark on the first line, and off again.
    SendMessageA(hWnd, WM_CLOCK_DOWN, 0, 0);
    EXPECT_EQ(clock.m_listWnd.Lines()[0], "P0:28 [Weather]");
    SendMessageA(hWnd, WM_CLOCK_DOWN, 0, 0);
    EXPECT_EQ(clock.m_listWnd.Lines()[0], "0:28 [Weather]");
    // Left: the first entry goes.
    SendMessageA(hWnd, WM_CLOCK_LEFT, 0, 0);
    // Times stay with their positions, so Sport takes Weather's 0:28. The 0:59 slot goes along
    // with the dropped entry.
    EXPECT_EQ(clock.m_listWnd.Lines(), Lines({"0:28 [Sport]", "1:30 [News]"}));
    // The other keys do nothing.
    for (UINT m : {WM_CLOCK_RIGHT, WM_CLOCK_C, WM_CLOCK_Z})
        SendMessageA(hWnd, m, 0, 0);
    EXPECT_EQ(clock.m_listWnd.Lines(), Lines({"0:28 [Sport]", "1:30 [News]"}));
    // No tick was sent, so the countdown still shows its first value, one under 30.
    EXPECT_EQ(clock.SlotText(), " 0:29");
}

// Records the thread of every Tick before running the real one, so the test can check where ticks
// run.
class TickThreadClock : public CCountDownClock
{
public:
    void Tick() override
    {
        m_threads.push_back(GetCurrentThreadId());
        CCountDownClock::Tick();
    }
    std::vector<DWORD> m_threads;
};

TEST(CountDownClock, TimerTicksRunOnTheWindowsThread)
{
    // A countdown of two seconds: its timer's seconds come on another thread, which only
    // posts; each tick runs on the window's thread, and the second second closes it.
    HostWindow host;
    TickThreadClock clock;
    fw::ManualClock time;
    clock.SetClock(&time);
    ASSERT_TRUE(clock.Start(host.m_hWnd, kRect, 1001, true, CTimeSpan(2), true, host.m_hWnd));
    // A single one-second timer is running on the engine's clock.
    EXPECT_EQ(time.RunningPeriods(), std::vector<DWORD> {1000});
    OneSecondFromTheTimersThread(time);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return clock.m_threads.size() >= 2; }, 5000));
    EXPECT_TRUE(clock.IsShown()) << "closed after one second of two";
    EXPECT_FALSE(TakeAutoContinue(host.m_hWnd));

    OneSecondFromTheTimersThread(time);
    bool continued = false;
    ASSERT_TRUE(TestHost::PumpUntil(
        [&] { return continued = continued || TakeAutoContinue(host.m_hWnd); }, 5000));
    EXPECT_FALSE(clock.IsShown());
    EXPECT_TRUE(time.RunningPeriods().empty()) << "its timer stopped with it";
    ASSERT_EQ(clock.m_threads.size(), 3u); // the first value, then two seconds
    // Each tick ran on the test's thread, which owns the window, even though Advance ran on
    // another thread.
    for (DWORD id : clock.m_threads)
        EXPECT_EQ(id, GetCurrentThreadId());
}

TEST(StopWatch, ShowsMinutesAndSecondsThenHoursAndMinutes)
{
    HostWindow host;
    CStopWatch watch;
    ASSERT_TRUE(watch.Create(host.m_hWnd, kRect, 1003, false));
    // 9:58 ticks to 9:59. The next tick reaches 10:00, which is shown as hours and minutes:
    // "0:10".
    watch.SetElapsed(CTimeSpan(9 * 60 + 58));
    watch.Tick();
    EXPECT_EQ(watch.SlotText(), "9:59");
    watch.Tick();
    EXPECT_EQ(watch.SlotText(), "0:10");

    // Started, it ticks once a second through its window.
    fw::ManualClock time;
    watch.SetClock(&time);
    // Reset before starting, so one advanced second gives exactly 0:01.
    watch.SetElapsed(CTimeSpan(0));
    watch.Start();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(time.RunningPeriods(), std::vector<DWORD> {1000});
    OneSecondFromTheTimersThread(time);
    // Advance only starts the tick on its way. Pumping lets it reach the watch's window.
    ASSERT_TRUE(TestHost::PumpUntil([&] { return watch.Elapsed().GetTotalSeconds() >= 1; }, 5000));
    watch.Stop();
    EXPECT_FALSE(watch.IsRunning());
    // Stopping removes the watch's timer from the engine's clock.
    EXPECT_TRUE(time.RunningPeriods().empty());
    EXPECT_EQ(watch.SlotText(), "0:01");
}

TEST(LtHYDisplay, LabelsLightAndHeavyBreaks)
{
    HostWindow host;
    struct Case
    {
        const char* text;
        bool heavy;
        const char* shown;
    } cases[] = {{"HY 0:02:30", true, "HY 2:30"},
                 {"Lt 0:00:45", false, "LT 0:45"},
                 {"Hvy1:02:03", true, "HY 1:02:03"},
                 {"x", false, "LT 0:00"}};
    for (const Case& c : cases) {
        CLtHYDisplay display;
        ASSERT_TRUE(display.Create(host.m_hWnd, kRect, 1002, false));
        // With a length of 2 seconds, the display shows after the first tick, is still shown after
        // the second, and closes on the third.
        display.SetBreak(c.text, CTimeSpan(2));
        EXPECT_EQ(display.Heavy(), c.heavy) << c.text;
        // The colour asked for is not the one kept. SetColor returns red for a heavy break and
        // green for a light one.
        EXPECT_EQ(display.SetColor(RGB(1, 2, 3)), c.heavy ? RGB(255, 0, 0) : RGB(0, 255, 0));
        display.Tick();
        EXPECT_EQ(display.SlotText(), c.shown);
        display.Tick();
        EXPECT_TRUE(display.IsShown());
        display.Tick(); // the length has run out
        EXPECT_FALSE(display.IsShown()) << c.text;
    }
}

TEST(ClockDrawing, ColourChangesRebuildOnlyWhenNewAndMirroringFlipsTheDigits)
{
    HostWindow host;
    CStopWatch plain, mirrored;
    RECT right = {200, 0, 400, 60};
    ASSERT_TRUE(plain.Create(host.m_hWnd, kRect, 1003, false));
    ASSERT_TRUE(mirrored.Create(host.m_hWnd, right, 1004, true));
    int rebuilds = plain.GlyphRebuilds();
    // SetColor returns the colour it replaces. Here that differs from white, so the glyphs are
    // rebuilt once.
    COLORREF first = plain.SetColor(RGB(255, 255, 255));
    EXPECT_EQ(plain.GlyphRebuilds(), rebuilds + 1);
    EXPECT_EQ(plain.SetColor(RGB(255, 255, 255)), RGB(255, 255, 255));
    EXPECT_EQ(plain.GlyphRebuilds(), rebuilds + 1); // same colour: nothing rebuilt
    mirrored.SetColor(RGB(255, 255, 255));
    EXPECT_NE(first, RGB(255, 255, 255));

    plain.SetElapsed(CTimeSpan(7 * 60 + 1));
    mirrored.SetElapsed(CTimeSpan(7 * 60 + 1));
    plain.Tick();
    mirrored.Tick();
    int w1, h1, w2, h2;
    std::vector<DWORD> a = Grab(plain.GetSafeHwnd(), w1, h1);
    std::vector<DWORD> b = Grab(mirrored.GetSafeHwnd(), w2, h2);
    ASSERT_EQ(w1, w2);
    ASSERT_EQ(h1, h2);
    int lit = 0, mismatched = 0;
    for (int y = 0; y < h1; ++y)
        for (int x = 0; x < w1; ++x) {
            // The high byte is masked off, so only the colour bytes are compared.
            DWORD p = a[y * w1 + x] & 0xFFFFFF;
            lit += p == 0xFFFFFF;
            // Pixel x of the plain display is compared with pixel w - 1 - x in the same row of the
            // mirrored one. For a width of 200, x 0 pairs with x 199.
            mismatched += p != (b[y * w1 + (w1 - 1 - x)] & 0xFFFFFF);
        }
    // For a 200 by 60 client area, more than 600 pixels must be lit and fewer than 240 may differ.
    EXPECT_GT(lit, w1 * h1 / 20); // the digits are drawn in the colour
    EXPECT_LT(mismatched, w1 * h1 / 50); // and the mirrored one is their mirror image
}

TEST(UpNextList, LinesAreDrawnInTheirBandsAndMirroredTheyAreTheMirrorImage)
{
    HostWindow host;
    struct Case
    {
        bool reverse;
        DWORD ink, paper;
    } cases[] = {{false, 0xFFFFFF, 0x000000}, {true, 0x000000, 0xFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reverse);
        CCloseCaptionWnd plain, mirrored;
        ASSERT_TRUE(plain.Create(host.m_hWnd, {0, 0, 300, 60}, false, c.reverse));
        ASSERT_TRUE(mirrored.Create(host.m_hWnd, {0, 100, 300, 160}, true, c.reverse));
        // Two lines, drawn twice: a line redrawn over itself leaves the same image.
        for (int pass = 0; pass < 2; ++pass)
            for (CCloseCaptionWnd* list : {&plain, &mirrored})
                list->SetLines({"0:28 [Weather]", "1:30 [News]"});
        int w1, h1, w2, h2;
        const std::vector<DWORD> a = Grab(plain.GetSafeHwnd(), w1, h1);
        const std::vector<DWORD> b = Grab(mirrored.GetSafeHwnd(), w2, h2);
        ASSERT_EQ(w1, w2);
        ASSERT_EQ(h1, h2);
        // The client height is split into three bands of one line each. Rows past 3 * band, left
        // over by the division, are not checked.
        const int band = h1 / 3;
        int inkInBand[3] = {0, 0, 0}, mismatched = 0;
        for (int y = 0; y < 3 * band; ++y)
            for (int x = 0; x < w1; ++x) {
                const DWORD p = a[y * w1 + x] & 0xFFFFFF;
                if (p == c.ink)
                    ++inkInBand[y / band];
                mismatched += p != (b[y * w1 + (w1 - 1 - x)] & 0xFFFFFF);
            }
        EXPECT_GT(inkInBand[0], 50) << "the first line";
        EXPECT_GT(inkInBand[1], 50) << "the second line";
        EXPECT_EQ(inkInBand[2], 0) << "the third band stays empty";
        EXPECT_LT(mismatched, w1 * h1 / 50) << "the mirrored list is the mirror image";
        // An empty list clears every band.
        plain.SetLines({});
        const std::vector<DWORD> cleared = Grab(plain.GetSafeHwnd(), w1, h1);
        // After an empty list, every pixel of the plain window must be paper.
        EXPECT_EQ(std::count_if(cleared.begin(), cleared.end(),
                                [&](DWORD p) { return (p & 0xFFFFFF) != c.paper; }),
                  0);
    }
}
