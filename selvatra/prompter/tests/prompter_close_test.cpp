// The prompter's close: the workers stopped, the host told once, the records freed and the
// closed message posted last, whatever the threads were doing at the stop.
#include <gtest/gtest.h>

#include <atomic>
#include <type_traits>
#include <vector>

#include "PrompterOperator.h"
#include "test_host.h"

namespace {

HANDLE Duplicate(HANDLE h)
{
    HANDLE out = nullptr;
    if (h)
        DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &out, SYNCHRONIZE, FALSE, 0);
    return out;
}

} // namespace

// The user-interface thread raises the stop flag while the workers read it.
static_assert(std::is_same<decltype(CPromptBaseWnd::m_bStopThreads), std::atomic<bool>>::value,
              "the workers' stop flag is shared between threads");

TEST(PrompterClose, StopsThreadsCallsDoneOnceFreesRecordsAndPostsTheClosedMessageLast)
{
    TrackedRecord::s_alive = 0;
    TestHost host;
    host.show = {{11, 0, "Open", 0}, {12, 1, "Break", 30}, {13, 0, "News", 0}, {14, 2, "", 0}};
    for (long id : {11L, 13L})
        host.scripts[id] = NumberedLines(6);
    const int priorityBefore = GetThreadPriority(GetCurrentThread());

    TestPrompter* p = host.NewPrompter(true);
    p->m_bTrackParagraph = 1;
    host.CreateFullScreen(p);
    p->OnPromptShow(1);
    EXPECT_EQ(TrackedRecord::s_alive.load(), 4) << "the show's records are the engine's now";
    HANDLE threads[] = {Duplicate(p->m_hBitmapThread), Duplicate(p->m_hScriptThread),
                        Duplicate(p->m_hCaptionThread)};
    for (HANDLE t : threads) {
        ASSERT_TRUE(t);
        EXPECT_EQ(WaitForSingleObject(t, 0), DWORD(WAIT_TIMEOUT));
    }

    p->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return host.closedMessages > 0; }, 10000));
    TestHost::PumpQueued(); // a second closed message would have been posted by now
    EXPECT_EQ(host.closedMessages, 1);
    EXPECT_EQ(host.doneCalls, 1);
    EXPECT_TRUE(host.doneBeforeClosed);
    EXPECT_EQ(host.prompter, nullptr) << "the host deleted the prompter on the closed message";
    EXPECT_EQ(TrackedRecord::s_alive.load(), 0) << "every record the engine received is freed";
    for (HANDLE t : threads) {
        EXPECT_EQ(WaitForSingleObject(t, 0), DWORD(WAIT_OBJECT_0)) << "worker thread still running";
        CloseHandle(t);
    }
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), priorityBefore);
}

TEST(PrompterClose, AWindowDestroyedWithoutACloseEndsItsRunAsACloseDoes)
{
    // The prompters' windows go with their owner, the program's main window, without a close
    // (the program closed under a windowed prompter): nothing of the run may outlive them. The
    // owner takes its windows in either order; the second screen's own goes first here.
    struct Case
    {
        int screens;
        bool secondFirst;
    } cases[] = {{0, false}, {1, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "screens " << c.screens << ", second first " << c.secondFirst);
        TrackedRecord::s_alive = 0;
        TestHost host;
        host.deleteOnClosed = false;
        host.SetThreeScriptShow(6);
        TestPrompter* p = host.NewPrompter(true);
        p->Create(host.Parent(), CRect(0, 0, 800, 600), WINTYPE_FULLSCREEN, c.screens,
                  CRect(0, 0, 640, 480));
        ASSERT_TRUE(p->GetSafeHwnd());
        p->OnPromptShow(1);
        p->StartStop(false);
        ASSERT_TRUE(p->m_nScrollTimer);
        std::vector<HANDLE> threads;
        for (CPromptBaseWnd* w : {static_cast<CPromptBaseWnd*>(p), p->m_pSecond}) {
            if (!w)
                continue;
            for (HANDLE h : {w->m_hBitmapThread, w->m_hScriptThread, w->m_hCaptionThread}) {
                threads.push_back(Duplicate(h));
                ASSERT_TRUE(threads.back());
            }
        }

        if (c.secondFirst)
            p->m_pSecond->DestroyWindow();
        p->DestroyWindow();
        const int closed = c.screens ? 2 : 1; // each screen says it has closed
        ASSERT_TRUE(TestHost::PumpUntil([&] { return host.closedMessages == closed; }, 5000));
        TestHost::PumpQueued();
        EXPECT_EQ(host.closedMessages, closed);
        EXPECT_EQ(host.doneCalls, 1);
        EXPECT_TRUE(host.doneBeforeClosed);
        EXPECT_FALSE(p->m_bRunning);
        EXPECT_EQ(p->m_nScrollTimer, 0u) << "the scroll timer outlived the window";
        EXPECT_EQ(p->m_pSecond, nullptr);
        EXPECT_EQ(TrackedRecord::s_alive.load(), 0) << "every record the engine received is freed";
        for (HANDLE t : threads) {
            EXPECT_EQ(WaitForSingleObject(t, 0), DWORD(WAIT_OBJECT_0)) << "a worker outlived it";
            CloseHandle(t);
        }
    }
}

TEST(PrompterClose, TheCaptionWritersThreadIsTheWindowsCaptionThreadForItsWholeLife)
{
    // Captions off: the caption thread still starts with the window, as the others do.
    TestHost host;
    host.scripts[1] = NumberedLines(6);
    TestPrompter* p = host.NewPrompter(false);
    host.CreateFullScreen(p);
    CCaptionWriter* writer = OperatorCaptionWriter(p);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->IsRunning());
    ASSERT_TRUE(p->m_hCaptionThread);
    EXPECT_EQ(GetThreadId(p->m_hCaptionThread), GetThreadId(writer->Thread()));
    HANDLE thread = Duplicate(writer->Thread());
    ASSERT_TRUE(thread);

    // Stopped in the threads' shutdown, before the window is gone.
    p->CloseThreads();
    EXPECT_EQ(WaitForSingleObject(thread, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_FALSE(writer->IsRunning());
    EXPECT_EQ(p->m_hCaptionThread, nullptr);
    CloseHandle(thread);
    CloseAndWait(host, p);
}

TEST(PrompterClose, AParagraphBeingDrawnAtTheStopIsLeftWithoutItsImage)
{
    // The close does not wait for the rest of a paragraph's lines: once the workers are
    // stopped, a paragraph's drawing leaves it without an image (the window goes anyway).
    TestHost host;
    host.scripts[1] = NumberedLines(6);
    TestPrompter* p = host.NewPrompter(false);
    host.CreateFullScreen(p);
    p->OnPromptNow(1, 0);
    p->CloseThreads();
    CPromptParagraph* paragraph = nullptr;
    for (POSITION pos = p->m_lstParagraphs.GetHeadPosition(); pos && !paragraph;) {
        CPromptParagraph* each = p->m_lstParagraphs.GetNext(pos);
        if (each->m_nLines > 0)
            paragraph = each;
    }
    ASSERT_NE(paragraph, nullptr);
    {
        CSingleLock guard(&p->m_csLists, TRUE);
        p->ReleaseParagraphBitmap(paragraph);
    }
    ASSERT_EQ(paragraph->m_nImageState.load(), int(kImageNone));
    p->RenderParagraph(paragraph);
    EXPECT_EQ(paragraph->m_nImageState.load(), int(kImageNone));
    EXPECT_EQ(paragraph->m_hImage, nullptr);

    p->SendMessage(WM_CLOSE);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return host.closedMessages == 1; }, 5000));
}

TEST(PrompterClose, DoneReportsTheParagraphReached)
{
    TestHost host;
    host.scripts[1] = NumberedLines(30);
    // Started at a paragraph and closed at once: that paragraph.
    TestPrompter* p = host.NewPrompter(false);
    host.CreateFullScreen(p);
    p->OnPromptNow(1, 7);
    p->SendMessage(WM_CLOSE);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return host.closedMessages == 1; }, 5000));
    EXPECT_EQ(host.doneParagraph, 7);

    // Scrolled to the end while the reading line is tracked: the last script paragraph.
    host.doneCalls = 0;
    host.scripts[1] = NumberedLines(5);
    p = host.NewPrompter(false);
    p->m_bTrackParagraph = 1;
    p->m_nDefaultSpeed = ps_max;
    host.CreateFullScreen(p);
    p->OnPromptNow(1, 0);
    p->StartStop(false);
    ASSERT_TRUE(TickUntil(host, [&] { return !p->m_bRunning; }));
    p->SendMessage(WM_CLOSE);
    ASSERT_TRUE(TestHost::PumpUntil([&] { return host.closedMessages == 2; }, 5000));
    EXPECT_EQ(host.doneCalls, 1);
    EXPECT_EQ(host.doneParagraph, 5);
}

TEST(PrompterClose, AHostCallbackSendingToTheHostFromTheScriptThreadCannotDeadlockTheClose)
{
    TestHost host;
    // A show long enough that the script thread fetches more text while scrolling.
    for (long id = 1; id <= 40; ++id) {
        host.show.push_back({id, 0, "S", 0});
        host.scripts[id] = NumberedLines(12);
    }
    host.show.push_back({99, 2, "", 0});
    HANDLE entered = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HWND parent = host.ParentHandle();
    std::atomic<TestPrompter*> closing {nullptr};
    std::atomic<bool> sentDuringTheClose {false};
    host.onText = [&](long) {
        if (GetCurrentThreadId() == host.uiThread)
            return;
        SetEvent(entered);
        // Waits for the close to be stopping the threads: from then on the user-interface
        // thread takes no message but in the close's wait for this thread. The limit is
        // against a hang only; the test asserts that the close came (sentDuringTheClose).
        const DWORD start = GetTickCount();
        while (!(closing.load() && closing.load()->m_bStopThreads) &&
               GetTickCount() - start < 10000)
            SwitchToThread();
        if (closing.load() && closing.load()->m_bStopThreads)
            sentDuringTheClose = true;
        // Touches the host's window from the worker, as a host's rich-text loading does.
        SendMessage(parent, WM_USER + 7, 0, 0);
    };

    TestPrompter* p = host.NewPrompter(true);
    p->m_nDefaultSpeed = ps_max;
    host.CreateFullScreen(p);
    p->OnPromptShow(1);
    p->StartStop(false);
    ASSERT_TRUE(TestHost::PumpUntil(
        [&] { return WaitForSingleObject(entered, 0) == WAIT_OBJECT_0; }, 30000))
        << "the script thread never asked for text";

    // Close now, from the user-interface thread, while the worker is inside the callback.
    closing = p;
    const DWORD start = GetTickCount();
    p->SendMessage(WM_CLOSE);
    // A limit against a hang only (a close that waits on the worker forever); how long a
    // close takes is not what this test measures.
    EXPECT_LT(GetTickCount() - start, 10000u);
    EXPECT_TRUE(sentDuringTheClose) << "the worker's message came before the close";
    EXPECT_GE(host.sentMessagesServed.load(), 1);
    EXPECT_TRUE(TestHost::PumpUntil([&] { return host.closedMessages == 1; }, 5000));
    CloseHandle(entered);
}
