// Where the operator's displays stand in a running prompter: the stopwatch in the pointer's
// margin, clear of the text.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "ClockWindows.h"
#include "PrompterOperator.h"
#include "test_host.h"

TEST(OperatorStopWatch, StandsInThePointersMarginAtItsPosition)
{
    const struct
    {
        int pointer; // pointer position
        int place; // stopwatch position
        int mirror;
    } cases[] = {
        {1, 1, 0}, {3, 2, 0}, {3, 3, 0}, {2, 4, 0}, {4, 1, 1}, {4, 2, 1}, {3, 3, 1}, {1, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer << ", stopwatch " << c.place
                                        << (c.mirror ? ", mirrored" : ""));
        TestHost host;
        host.scripts[1] = NumberedLines(40);
        TestPrompter* p = host.NewPrompter(false);
        p->m_bStopWatch = 1;
        p->m_nPointerPosition = c.pointer;
        p->m_nStopWatchPosition = c.place;
        p->m_bMirrorImage = c.mirror;
        p->m_crPointer = RGB(0, 200, 0);
        host.CreateFullScreen(p, 800, 600);
        p->OnPromptNow(1, 0);
        StopTimer(p);
        p->SendMessage(WM_KEYDOWN, '1', 0);
        CStopWatch* watch = OperatorStopWatchWnd(p);
        ASSERT_TRUE(watch);
        RECT rc;
        ::GetWindowRect(watch->GetSafeHwnd(), &rc);
        ::MapWindowPoints(nullptr, p->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        RECT client;
        p->GetClientRect(&client);

        // As wide as the margin, half as high, on the margin's side: clear of the text.
        const int margin = p->m_nPointerMargin;
        ASSERT_GT(margin, 0);
        EXPECT_EQ(rc.right - rc.left, margin);
        EXPECT_EQ(rc.bottom - rc.top, margin / 2);
        EXPECT_EQ(rc.left, c.mirror ? client.right - margin : 0);
        // At the top, just above the pointer, below it or at the bottom, on the screen.
        const int row = p->m_nReadingOffset;
        const int height = margin / 2;
        int top = c.place == 2 ? row - height
            : c.place == 3     ? row + margin
            : c.place == 4     ? client.bottom - height
                               : 0;
        top = std::max(0, std::min(top, int(client.bottom) - height));
        EXPECT_EQ(rc.top, top);
        CloseAndWait(host, p);
    }
}
