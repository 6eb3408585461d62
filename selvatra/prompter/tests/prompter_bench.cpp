// Prompter figures, full screen. Modes (the first argument; none runs all but "timer"):
//   start  a show of 50 and of 200 scripts from OnPromptShow to its first painted frame, and
//          a show of 50 scripts whose every other sentence is Hebrew or Arabic
//   ticks  the cost of each tick at every speed entry, on a quiet machine and with two busy
//          processes beside it, and the ticks that had to draw a line themselves
//   cpu    the processor time of a stopped and of a scrolling prompter over 30 s (a second
//          argument, "stopped" or "scrolling", measures only that one)
//   floor  what those stand on: an empty message loop, a bare full-window copy, a one-script
//          show's first frame
//   timer  ticks delivered against ticks due at each entry, the bare copy and a repaint
//   shrink the operator's window's image of a black-and-white full-screen frame (1920 x 1080
//          to 480 x 270, as every tick makes it), beside one plain read of the frame
//   spin   a busy loop (the load the ticks mode starts twice)
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "FrameShrink.h"
#include "test_host.h"

namespace {

// A word as the editor writes letters outside the code page.
std::string UnicodeWord(const std::u16string& word)
{
    std::string rtf;
    for (char16_t c : word)
        rtf += "\\u" + std::to_string(int(c)) + "?";
    return rtf;
}

// About 216 words a script: 50 scripts read in an hour at 180 words a minute. With
// rightToLeft every other sentence is in Hebrew or in Arabic.
std::string ScriptRtf(int script, bool rightToLeft = false)
{
    static const char* words[] = {"tonight",   "the",   "council", "voted",     "to",
                                  "close",     "the",   "old",     "bridge",    "while",
                                  "engineers", "study", "repairs", "that",      "could",
                                  "take",      "until", "spring",  "officials", "said"};
    static const std::u16string rtlWords[] = {u"\u05D4\u05E2\u05E8\u05D1",
                                              u"\u05D4\u05DE\u05D5\u05E2\u05E6\u05D4",
                                              u"\u05D4\u05D7\u05DC\u05D9\u05D8\u05D4",
                                              u"\u05DC\u05E1\u05D2\u05D5\u05E8",
                                              u"\u05D0\u05EA",
                                              u"\u05D4\u05D2\u05E9\u05E8",
                                              u"\u0645\u0633\u0627\u0621",
                                              u"\u0627\u0644\u0645\u062C\u0644\u0633",
                                              u"\u0642\u0631\u0631",
                                              u"\u0625\u063A\u0644\u0627\u0642",
                                              u"\u0627\u0644\u062C\u0633\u0631",
                                              u"\u0627\u0644\u0642\u062F\u064A\u0645"};
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                      "{\\colortbl ;\\red0\\green0\\blue0;\\red200\\green0\\blue0;}\\f0\\fs24 ";
    int word = script;
    for (int sentence = 0; sentence < 18; ++sentence) {
        if (sentence % 6 == 0)
            rtf += "\\cf2\\b STORY " + std::to_string(script) + "\\b0\\cf1\\par ";
        for (int w = 0; w < 12; ++w) {
            const char* end = w == 11 ? ". " : " ";
            if (rightToLeft && sentence % 2)
                rtf += UnicodeWord(rtlWords[(sentence % 4 == 1 ? 0 : 6) + (word++) % 6]) + end;
            else
                rtf += std::string(words[(word++) % 20]) + end;
        }
        if (sentence % 2)
            rtf += "\\par ";
    }
    rtf += "\\par }";
    return rtf;
}

double Percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

double Ms(LARGE_INTEGER a, LARGE_INTEGER b)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(b.QuadPart - a.QuadPart) * 1000.0 / double(f.QuadPart);
}

// The cost of each tick at an entry, ticks given at the entry's period as the timer would
// (which also wakes the line threads each period).
std::vector<double> TickCost(CMarquillCmdWnd* p, int entry, int count = 1000)
{
    p->KillScrollTimer();
    p->StartStop(true);
    p->PromptParagraph(p->m_lstParagraphs.GetHeadPosition());
    p->ChangeSpeed(p->m_speedKeys[entry].first);
    p->KillScrollTimer();
    const int period = p->m_speedKeys[entry].second;
    const LONG missesBefore = p->m_nLineMisses;
    LARGE_INTEGER a, b, due;
    QueryPerformanceCounter(&due);
    std::vector<double> ms;
    for (int i = 0; i < count && !p->m_bAtBottom; ++i) {
        // Waits out the period, serving messages, as the message loop would between ticks.
        for (;;) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            QueryPerformanceCounter(&a);
            const double left = period - Ms(due, a);
            if (left <= 0)
                break;
            if (left > 2)
                Sleep(1);
        }
        QueryPerformanceCounter(&due);
        p->WakeLineWorkers();
        QueryPerformanceCounter(&a);
        p->SendMessage(WM_PROMPTER_TICK);
        QueryPerformanceCounter(&b);
        ms.push_back(Ms(a, b));
    }
    const double med = Percentile(ms, 0.5), p99 = Percentile(ms, 0.99);
    printf("tick cost, entry %d (%d px / %d ms): %zu ticks, median %.3f ms, p99 %.3f ms, "
           "p99/period %.3f, lines the tick drew itself %ld\n",
           entry, p->m_speedKeys[entry].first, period, ms.size(), med, p99, p99 / period,
           long(p->m_nLineMisses - missesBefore));
    return ms;
}

// One bare copy of a full window's worth of pixels from a memory image to the window.
double BareFullWindowCopy(CMarquillCmdWnd* p)
{
    RECT rc;
    ::GetClientRect(p->GetSafeHwnd(), &rc);
    BYTE* bits = nullptr;
    HBITMAP image = NewRowBitmap(rc.right, rc.bottom, &bits);
    HDC window = ::GetDC(p->GetSafeHwnd());
    HDC mem = CreateCompatibleDC(window);
    HGDIOBJ old = SelectObject(mem, image);
    PatBlt(mem, 0, 0, rc.right, rc.bottom, WHITENESS);
    std::vector<double> ms;
    LARGE_INTEGER a, b;
    for (int i = 0; i < 300; ++i) {
        QueryPerformanceCounter(&a);
        BitBlt(window, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
        GdiFlush();
        QueryPerformanceCounter(&b);
        ms.push_back(Ms(a, b));
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    ::ReleaseDC(p->GetSafeHwnd(), window);
    DeleteObject(image);
    p->Invalidate(FALSE);
    p->UpdateWindow();
    return Percentile(ms, 0.5);
}

// A show of the given number of scripts, and the prompter with Marquill's own settings for a
// show, created full screen (not started).
TestPrompter* NewShowPrompter(TestHost& host, int scripts, bool rightToLeft = false)
{
    host.show.clear();
    host.scripts.clear();
    for (int i = 1; i <= scripts; ++i) {
        host.show.push_back({i, 0, "Story " + std::to_string(i), 0});
        host.scripts[i] = ScriptRtf(i, rightToLeft);
    }
    host.show.push_back({9999, 2, "", 0});
    TestPrompter* p = host.NewPrompter(true);
    p->m_bKeepAllLines = 1;
    p->m_bTrackParagraph = 1;
    p->m_bBookmarks = 1;
    p->m_bScriptHeaders = 1;
    p->m_nPointerPosition = 3;
    p->m_logFont.lfHeight = -48;
    host.CreateFullScreen(p, 1920, 1080);
    return p;
}

void Close(TestHost& host, TestPrompter* p)
{
    p->SendMessage(WM_CLOSE);
    if (!TestHost::PumpUntil([&] { return !host.prompter; }, 10000))
        std::printf("the prompter did not close within 10 seconds\n");
}

// Starts the show; returns the milliseconds to its first painted frame, and in all those to
// the return of OnPromptShow.
double StartShow(TestPrompter* p, double* all = nullptr)
{
    LARGE_INTEGER a, b, painted = {};
    p->m_onPaint = [&] {
        if (!painted.QuadPart)
            QueryPerformanceCounter(&painted);
    };
    QueryPerformanceCounter(&a);
    p->OnPromptShow(1); // lays out, renders and paints the first frame
    QueryPerformanceCounter(&b);
    p->m_onPaint = nullptr;
    if (all)
        *all = Ms(a, b);
    return Ms(a, painted.QuadPart ? painted : b);
}

void StartFigures()
{
    for (int scripts : {50, 200}) {
        TestHost host;
        TestPrompter* p = NewShowPrompter(host, scripts);
        double all = 0;
        const double ms = StartShow(p, &all);
        printf("show of %d scripts to the first frame: %.1f ms (OnPromptShow returned after "
               "%.1f ms)\n",
               scripts, ms, all);
        Close(host, p);
    }
    // What right-to-left lines cost: laid out and drawn by the system's script engine.
    TestHost host;
    TestPrompter* p = NewShowPrompter(host, 50, true);
    double all = 0;
    const double ms = StartShow(p, &all);
    printf("show of 50 scripts with Hebrew and Arabic sentences to the first frame: %.1f ms "
           "(OnPromptShow returned after %.1f ms)\n",
           ms, all);
    Close(host, p);
}

// Two busy processes beside the prompter: this program in spin mode.
struct BusyLoops
{
    explicit BusyLoops(int count)
    {
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, sizeof self);
        for (int i = 0; i < count; ++i) {
            std::string command = std::string("\"") + self + "\" spin";
            STARTUPINFOA si = {};
            si.cb = sizeof si;
            PROCESS_INFORMATION pi = {};
            if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &pi)) {
                CloseHandle(pi.hThread);
                processes.push_back(pi.hProcess);
            }
        }
        Sleep(500); // let them get going
    }
    ~BusyLoops()
    {
        for (HANDLE h : processes) {
            TerminateProcess(h, 0);
            WaitForSingleObject(h, 5000);
            CloseHandle(h);
        }
    }
    std::vector<HANDLE> processes;
};

void TickFigures()
{
    TestHost host;
    TestPrompter* p = NewShowPrompter(host, 50);
    StartShow(p);
    for (int busy : {0, 2}) {
        BusyLoops loops(busy);
        printf("-- %d busy processes (%zu started)\n", busy, loops.processes.size());
        double worst = 0;
        for (int entry = 0; entry < SPEED_ENTRIES; ++entry) {
            const std::vector<double> ms = TickCost(p, entry, 600);
            worst = std::max(worst, Percentile(ms, 0.99) / p->m_speedKeys[entry].second);
        }
        printf("worst p99/period over the entries: %.3f\n", worst);
    }
    Close(host, p);
}

double ProcessCpuMs()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto ms = [](FILETIME t) {
        return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// A message loop for ms milliseconds that sleeps until a message comes (no polling of its own).
void RunMessageLoop(DWORD ms)
{
    const DWORD start = GetTickCount();
    for (DWORD elapsed = 0; elapsed < ms; elapsed = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// which: "stopped", "scrolling" or empty for both.
void CpuFigures(const std::string& which)
{
    TestHost host;
    TestPrompter* p = NewShowPrompter(host, 50);
    StartShow(p);
    // Stopped mid-script: scrolled a while, then stopped.
    p->StartStop(false);
    RunMessageLoop(3000);
    p->StartStop(true);
    RunMessageLoop(500);
    for (bool scrolling : {false, true}) {
        if (which == (scrolling ? "stopped" : "scrolling"))
            continue;
        if (scrolling)
            p->StartStop(false);
        const LONG ticksBefore = p->m_nTicksMoved;
        const double cpu = ProcessCpuMs();
        const DWORD start = GetTickCount();
        RunMessageLoop(30000);
        const double used = ProcessCpuMs() - cpu;
        const DWORD wall = GetTickCount() - start;
        printf("%s prompter over %.1f s: %.2f %% of a core (%ld ticks moved the text%s)\n",
               scrolling ? "scrolling" : "stopped", wall / 1000.0, 100.0 * used / wall,
               long(p->m_nTicksMoved - ticksBefore), p->m_bAtBottom ? ", reached the end" : "");
    }
    p->StartStop(true);
    Close(host, p);
}

void TimerFigures()
{
    TestHost host;
    TestPrompter* p = NewShowPrompter(host, 50);
    LARGE_INTEGER f, a, b;
    QueryPerformanceFrequency(&f);
    StartShow(p);
    const std::vector<double> normal = TickCost(p, ps_normal);
    const std::vector<double> fastest = TickCost(p, ps_max);
    const double bare = BareFullWindowCopy(p);
    printf("median tick: normal %.3f ms, maximum %.3f ms; one bare full-window copy %.3f ms\n",
           Percentile(normal, 0.5), Percentile(fastest, 0.5), bare);

    // For comparison: repainting the whole window from the off-screen bitmap, nothing moved.
    {
        std::vector<double> ms;
        for (int i = 0; i < 500; ++i) {
            QueryPerformanceCounter(&a);
            p->Invalidate(TRUE);
            p->UpdateWindow();
            QueryPerformanceCounter(&b);
            ms.push_back(double(b.QuadPart - a.QuadPart) * 1000.0 / double(f.QuadPart));
        }
        printf("repaint only: median %.3f ms, p99 %.3f ms\n", Percentile(ms, 0.5),
               Percentile(ms, 0.99));
    }

    // Ticks delivered against ticks due, 10 s at each entry under the multimedia timer.
    for (int entry = 0; entry < SPEED_ENTRIES; ++entry) {
        p->StartStop(true);
        p->PromptParagraph(p->m_lstParagraphs.GetHeadPosition());
        const SpeedPair speed = p->m_speedKeys[entry];
        CMarquillCmdWnd::m_sDelay = -1; // makes ChangeSpeed start the entry's timer
        p->ChangeSpeed(speed);
        const LONG ticks = p->m_nTicksMoved;
        const LONG waits = p->m_nLineMisses;
        RunMessageLoop(10000);
        const LONG got = p->m_nTicksMoved - ticks;
        const double due = 10000.0 / speed.second;
        printf("entry %2d (%2d px / %2d ms): %ld ticks of %.0f due (%.1f%%), %ld lines the "
               "tick drew itself%s\n",
               entry, speed.first, speed.second, long(got), due, 100.0 * got / due,
               long(p->m_nLineMisses - waits), p->m_bAtBottom ? " (reached the end)" : "");
        p->StartStop(true);
    }
    PROCESS_MEMORY_COUNTERS pmc;
    pmc.cb = sizeof(pmc);
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc));
    printf("peak memory of the run: working set %.1f MB, private %.1f MB\n",
           double(pmc.PeakWorkingSetSize) / 1048576.0, double(pmc.PeakPagefileUsage) / 1048576.0);
    Close(host, p);
}

// What the figures above stand on, measured in the same run: an empty message loop's
// processor time over 30 s, one bare full-window copy, and a one-script show's first frame.
void FloorFigures()
{
    {
        const double cpu = ProcessCpuMs();
        const DWORD start = GetTickCount();
        RunMessageLoop(30000);
        const double used = ProcessCpuMs() - cpu;
        printf("floor: an empty message loop over 30 s: %.2f %% of a core\n",
               100.0 * used / (GetTickCount() - start));
    }
    TestHost host;
    TestPrompter* p = NewShowPrompter(host, 1);
    const double first = StartShow(p);
    printf("floor: a one-script show to the first frame: %.1f ms\n", first);
    printf("floor: one bare full-window copy: median %.3f ms\n", BareFullWindowCopy(p));
    Close(host, p);
}

// The shrink the operator's window makes on every tick, and its floor: every pixel of the
// frame read once, four at a time.
void ShrinkFigures()
{
    const int width = 1920, height = 1080;
    std::vector<uint32_t> frame(size_t(width) * size_t(height), 0);
    for (size_t i = 0; i < frame.size(); i += 37)
        frame[i] = 0xFFFFFF; // sparse white strokes on black
    selvatra::FrameShrinker shrinker;
    std::vector<const uint32_t*>& rows = shrinker.Rows();
    for (int y = 0; y < height; ++y)
        rows.push_back(frame.data() + size_t(y) * size_t(width));
    typedef uint32_t Pixels4 __attribute__((vector_size(16)));
    std::vector<double> shrinks, floors;
    volatile uint32_t sink = 0;
    for (int run = 0; run < 600; ++run) {
        LARGE_INTEGER a, b, c;
        QueryPerformanceCounter(&a);
        const uint32_t* image =
            shrinker.Shrink(rows, width, height, 270, 480, 270, selvatra::ShrinkCombine::Or);
        QueryPerformanceCounter(&b);
        Pixels4 all = {0, 0, 0, 0};
        for (size_t i = 0; i + 4 <= frame.size(); i += 4) {
            Pixels4 v;
            __builtin_memcpy(&v, frame.data() + i, sizeof v);
            all |= v;
        }
        QueryPerformanceCounter(&c);
        sink = sink + image[run % 1000] + all[0] + all[1] + all[2] + all[3];
        shrinks.push_back(Ms(a, b));
        floors.push_back(Ms(b, c));
    }
    printf("shrink 1920x1080 to 480x270: median %.3f ms  p99 %.3f ms (600 runs)\n",
           Percentile(shrinks, 0.5), Percentile(shrinks, 0.99));
    printf("floor: one read of the frame: median %.3f ms  p99 %.3f ms\n", Percentile(floors, 0.5),
           Percentile(floors, 0.99));
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "spin") {
        for (volatile unsigned long n = 0;; n = n + 1) {
        }
    }
    if (mode.empty() || mode == "start")
        StartFigures();
    if (mode.empty() || mode == "ticks")
        TickFigures();
    if (mode.empty() || mode == "cpu")
        CpuFigures(argc > 2 ? argv[2] : "");
    if (mode.empty() || mode == "floor")
        FloorFigures();
    if (mode == "timer")
        TimerFigures();
    if (mode == "shrink")
        ShrinkFigures();
    return 0;
}
