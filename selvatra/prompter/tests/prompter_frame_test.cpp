// The off-screen frame as a ring of lines, creation that fails, and the state each prompter
// window keeps for itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "EngineMessages.h"
#include "PromptFaults.h"
#include "fixtures/script_rtf_shapes.h"
#include "test_host.h"

namespace {

std::vector<std::string> g_messages;

void CollectMessage(const char* text) { g_messages.push_back(text); }

// The prompter's client area after scrolling `lines` lines from the top in ticks of uneven
// steps (every pair of ticks moves one line), or after starting at that line outright.
Pixels ShowAfter(TestHost& host, int lines, bool byTicks, bool mirror)
{
    TestPrompter* p = host.NewPrompter(false);
    p->m_bMirrorImage = mirror;
    host.CreateFullScreen(p, 800, 600);
    const int lh = p->m_nLineHeight;
    if (byTicks) {
        p->OnPromptNow(1, 0);
        StopTimer(p);
        const int first = lh / 3, second = lh - first;
        for (int i = 0; i < lines; ++i) {
            for (int step : {first, second}) {
                p->ChangeSpeed(step);
                p->SendMessage(WM_PROMPTER_TICK);
            }
        }
        EXPECT_EQ(p->m_nCurrentCy, p->m_nUpperLimit);
    } else {
        p->OnPromptNow(1, lines + 1);
        StopTimer(p);
        EXPECT_EQ(p->m_nCurrentCy, p->m_nUpperLimit);
    }
    Pixels px = CaptureWindow(p->GetSafeHwnd());
    CloseAndWait(host, p);
    return px;
}

int Differing(const Pixels& a, const Pixels& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int n = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        if ((a.px[i] & 0xFFFFFF) != (b.px[i] & 0xFFFFFF))
            ++n;
    return n;
}

} // namespace

TEST(PrompterFrame, ABlackAndWhiteDisplayShowsNoGreyEdges)
{
    const struct
    {
        int mirror, reverse;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirror " << c.mirror << ", reverse " << c.reverse);
        TestHost host;
        host.scripts[1] = NumberedLines(12, "Shadows over Sixty Wagons");
        TestPrompter* p = host.NewPrompter(false);
        p->m_bMonoBitmap = 1;
        // A face the system smooths: its edges are grey on any bitmap of colour.
        p->m_logFont.lfQuality = ANTIALIASED_QUALITY;
        p->m_bMirrorImage = c.mirror;
        p->m_bReverseImage = c.reverse;
        host.CreateFullScreen(p, 800, 600);
        p->OnPromptNow(1, 0);
        StopTimer(p);
        // Three lines on by the tick too (lines it may draw itself).
        p->ChangeSpeed(p->m_nLineHeight);
        for (int i = 0; i < 3; ++i)
            p->SendMessage(WM_PROMPTER_TICK);
        const Pixels px = CaptureWindow(p->GetSafeHwnd());
        int black = 0, white = 0, other = 0;
        for (DWORD v : px.px) {
            v &= 0xFFFFFF;
            (v == 0 ? black : v == 0xFFFFFF ? white : other)++;
        }
        EXPECT_EQ(other, 0) << "pixels neither black nor white";
        EXPECT_GT(std::min(black, white), 1000) << "no text shown";
        CloseAndWait(host, p);
    }
}

TEST(PrompterFrame, TicksThroughSeveralTurnsOfTheRingShowWhatAFreshFrameShows)
{
    TestHost host;
    host.scripts[1] = NumberedLines(200);
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror);
        // 45 lines: the ring (about fifteen lines here) wraps three times on the way.
        const Pixels scrolled = ShowAfter(host, 45, true, mirror);
        const Pixels fresh = ShowAfter(host, 45, false, mirror);
        ASSERT_GT(fresh.CountNot(0xFFFFFF, 0, 0, fresh.width, fresh.height), 100) << "text shown";
        EXPECT_EQ(Differing(scrolled, fresh), 0);
    }
}

TEST(PrompterFrame, TheFrameIsOneRingAndTheTickDrawsIntoTheWindowWithoutPainting)
{
    TestHost host;
    host.scripts[1] = NumberedLines(100);
    TestPrompter* p = host.NewPrompter(false);
    host.CreateFullScreen(p, 800, 600);
    p->OnPromptNow(1, 0);
    StopTimer(p);
    DDTagOffBmpInfo* frame = p->CurrentOffBmp();
    ASSERT_TRUE(frame);
    const HBITMAP ring = frame->m_bitmap.Get();
    const int lh = p->m_nLineHeight;
    p->ChangeSpeed(lh);
    const Pixels before = CaptureWindow(p->GetSafeHwnd());
    for (int i = 0; i < 5; ++i)
        p->SendMessage(WM_PROMPTER_TICK);
    // Nothing is left to paint: the tick drew the frame itself.
    RECT update;
    EXPECT_FALSE(GetUpdateRect(p->GetSafeHwnd(), &update, FALSE));
    EXPECT_GT(Differing(before, CaptureWindow(p->GetSafeHwnd())), 0);
    EXPECT_EQ(frame->m_bitmap.Get(), ring) << "the same image throughout";
    EXPECT_EQ(frame->m_nBase, 5 * lh % frame->m_nHeight) << "the ring's start moved by the lines";
    CloseAndWait(host, p);
}

TEST(PrompterCreate, AScriptLaidOutWhileDeviceContextsRunShortKeepsItsText)
{
    // The line breaker's device context is made again until it is made: its first tries fail
    // here (each try beyond the framework's own twenty attempts would be a lost script).
    TestHost host;
    host.scripts[1] = NumberedLines(5);
    TestPrompter* p = host.NewPrompter(false);
    host.CreateFullScreen(p, 800, 600);
    SetPrompterFault(PromptFault::LayoutDC, 3);
    p->OnPromptNow(1, 0);
    EXPECT_FALSE(PrompterFaultHits(PromptFault::LayoutDC)) << "the tries that fail were taken";
    SetPrompterFault(PromptFault::None);
    std::vector<int> lines;
    for (POSITION pos = p->m_lstParagraphs.GetHeadPosition(); pos;)
        lines.push_back(p->m_lstParagraphs.GetNext(pos)->m_nLines);
    EXPECT_EQ(lines, (std::vector<int> {1, 1, 1, 1, 1, 1})) << "five lines and the end line";
    CloseAndWait(host, p);
}

TEST(PrompterCreate, AFailedStepFailsCreationWithAMessageAndLeavesNothingRunning)
{
    TestHost host;
    host.scripts[1] = NumberedLines(5);
    PFN_ENGINEMESSAGE previous = SetEngineMessageHook(&CollectMessage);
    struct Case
    {
        PromptFault fault;
        const char* says;
    } cases[] = {
        {PromptFault::Bitmap, "off-screen image"},
        {PromptFault::Events, "worker threads"},
        {PromptFault::Threads, "worker threads"},
        {PromptFault::Timer, "scroll timer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        g_messages.clear();
        TestPrompter* p = host.NewPrompter(false);
        SetPrompterFault(c.fault);
        const int created = p->Create(host.Parent(), CRect(0, 0, 640, 480), WINTYPE_FULLSCREEN, 1,
                                      CRect(640, 0, 1280, 480));
        SetPrompterFault(PromptFault::None);
        EXPECT_EQ(created, 0);
        EXPECT_FALSE(p->GetSafeHwnd());
        EXPECT_EQ(p->m_pSecond, nullptr) << "the second screen goes with it";
        ASSERT_FALSE(g_messages.empty());
        EXPECT_NE(g_messages.back().find("The prompter could not start"), std::string::npos);
        EXPECT_NE(g_messages.back().find(c.says), std::string::npos) << g_messages.back();
        EXPECT_EQ(p->m_hBitmapThread, nullptr);
        EXPECT_EQ(p->m_hScriptThread, nullptr);
        // The host deletes a prompter it could not create; nothing is posted to it.
        delete p;
        host.prompter = nullptr;
        TestHost::PumpQueued();
        EXPECT_EQ(host.closedMessages, 0);
    }
    SetEngineMessageHook(previous);

    // Nothing of the failures lingers: the next prompter runs.
    TestPrompter* p = host.NewPrompter(false);
    host.CreateFullScreen(p, 640, 480);
    ASSERT_TRUE(p->GetSafeHwnd());
    p->OnPromptNow(1, 0);
    EXPECT_GT(p->m_lstParagraphs.GetCount(), 1);
    CloseAndWait(host, p);
}

TEST(PrompterCreate, AWorkerThatCannotEnterItsApartmentSaysSoAndWorksOn)
{
    static std::mutex lock;
    static std::vector<std::string> said; // guarded by lock: the workers say it
    PFN_ENGINEMESSAGE previous = SetEngineMessageHook([](const char* text) {
        std::lock_guard<std::mutex> guard(lock);
        said.push_back(text);
    });
    auto saidSoFar = [] {
        std::lock_guard<std::mutex> guard(lock);
        return said;
    };
    TestHost host;
    host.SetThreeScriptShow(10);
    TestPrompter* p = host.NewPrompter(true);
    SetPrompterFault(PromptFault::Ole);
    host.CreateFullScreen(p, 640, 480);
    // The line thread and the script thread (the caption thread says its own as well).
    const std::string lines =
        "OLE initialization failed.  Make sure that the OLE libraries are the correct version.";
    ASSERT_TRUE(TestHost::PumpUntil(
        [&] {
            const std::vector<std::string> s = saidSoFar();
            return std::count(s.begin(), s.end(), lines) == 1 &&
                std::count(s.begin(), s.end(), "Ole Init Failed") >= 1;
        },
        5000));
    SetPrompterFault(PromptFault::None);
    // The workers go on: scripts load ahead and lines are drawn as the display moves.
    p->OnPromptShow(1);
    p->m_nDefaultSpeed = ps_max;
    p->StartStop(false);
    EXPECT_TRUE(TickUntil(host, [&] { return p->m_bAtBottom != 0; }));
    CloseAndWait(host, p);
    SetEngineMessageHook(previous);
}

TEST(PrompterState, EachScreenHoldsBackItsOwnInstruction)
{
    // The script ends with a hidden instruction paragraph, held back for a text paragraph
    // that never comes (a looping run adds no end line). Both screens load the script; a
    // held-back instruction shared between them would land on the second screen's first line.
    TestHost host;
    host.scripts[1] = std::string("{\\rtf1\\ansi\\ansicpg1252 Opening words.\\par\n") +
        script_rtf_shapes::kNextSlideParagraph + "}";
    TestPrompter* p = host.NewPrompter(false);
    p->m_bPromptContinuous = 1;
    p->Create(host.Parent(), CRect(0, 0, 640, 480), WINTYPE_FULLSCREEN, 1,
              CRect(640, 0, 1280, 480));
    ASSERT_TRUE(p->m_pSecond);
    p->OnPromptNow(1, 0);
    for (CPromptBaseWnd* w : {static_cast<CPromptBaseWnd*>(p), p->m_pSecond}) {
        ASSERT_FALSE(w->m_lstParagraphs.IsEmpty());
        CPromptParagraph* first = w->m_lstParagraphs.GetHead();
        EXPECT_EQ(first->m_nInstrCode, 0);
        EXPECT_FALSE(first->m_nFlags & PT_INSTRUCTION);
        EXPECT_EQ(w->m_nPendingCode, 4) << "held back in its own window";
    }
    CloseAndWait(host, p);
}

TEST(PrompterFrame, TicksGoOnWhileTheWorkersWaitForTheHost)
{
    // The script thread sits in the host's text callback; the line thread waits for it. A
    // tick that waited for either would not come back before the callback does.
    TestHost host;
    for (long id = 1; id <= 40; ++id) {
        host.show.push_back({id, 0, "S", 0});
        host.scripts[id] = NumberedLines(12);
    }
    host.show.push_back({99, 2, "", 0});
    HANDLE entered = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> returned {false};
    host.onText = [&](long) {
        if (GetCurrentThreadId() == host.uiThread ||
            WaitForSingleObject(entered, 0) == WAIT_OBJECT_0)
            return;
        SetEvent(entered);
        WaitForSingleObject(release, 10000);
        returned = true;
    };

    TestPrompter* p = host.NewPrompter(true);
    host.CreateFullScreen(p, 800, 600);
    p->OnPromptShow(1);
    StopTimer(p);
    p->ChangeSpeed(p->m_nLineHeight / 2);
    auto signalled = [](HANDLE h) { return WaitForSingleObject(h, 0) == WAIT_OBJECT_0; };
    for (int i = 0; i < 2000 && !signalled(entered); ++i) {
        p->WakeLineWorkers();
        p->SendMessage(WM_PROMPTER_TICK);
        // Before the next tick the workers go as far as they can: the line thread's piece of
        // work done, or the script thread inside the host.
        ASSERT_TRUE(TestHost::PumpUntil(
            [&] { return signalled(p->m_evBitmapsReady) || signalled(entered); }, 5000))
            << "tick " << i;
    }
    ASSERT_EQ(WaitForSingleObject(entered, 0), DWORD(WAIT_OBJECT_0)) << "no script was fetched";

    const LONG moved = p->m_nTicksMoved;
    const DWORD start = GetTickCount();
    for (int i = 0; i < 200; ++i) {
        p->WakeLineWorkers();
        p->SendMessage(WM_PROMPTER_TICK);
    }
    EXPECT_FALSE(returned) << "the ticks waited for the host";
    // A limit against a hang only (ticks that wait for the host would never end); what a
    // tick costs is the bench's figure.
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_EQ(p->m_nTicksMoved - moved, 200);
    EXPECT_FALSE(p->m_bAtBottom);
    SetEvent(release);
    CloseAndWait(host, p);
    EXPECT_TRUE(returned);
    CloseHandle(entered);
    CloseHandle(release);
}
