// The row list tells its grid window to rebuild after numbering, times, deletion and
// moves; without a window it tells nobody. Windows only: natively there are no windows.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ShowBuilder.h"

namespace {
// Every grid message the window received, as wParam/lParam pairs. It is cleared before each change
// so each case counts only its own messages.
std::vector<std::pair<WPARAM, LPARAM>> g_received;

LRESULT CALLBACK RecordingProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only the grid message is recorded, and it is answered with 1. Every other message gets
    // default handling.
    if (msg == RUNDOWN_GRID_MESSAGE) {
        g_received.emplace_back(wParam, lParam);
        return 1;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

class GridNotify : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "RundownNotifyRecorder";
        // From the second test on, the class is already registered, so this call returns zero and
        // window creation uses the existing class.
        RegisterClassA(&wc);
        // HWND_MESSAGE makes a message-only window: it is never shown but still receives messages
        // sent to it.
        window = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        g_received.clear();
    }
    void TearDown() override
    {
        if (window)
            DestroyWindow(window);
    }
    HWND window = nullptr;
};
} // namespace

TEST_F(GridNotify, EachChangeAsksTheGridToRebuildOnce)
{
    // The cases below run in turn on this one show, so each sees the rows left by the cases before
    // it; after the deletion, four rows remain.
    TestShow show("SSBSE");
    show.list.SetMessageHWnd(window);
    // wParam 1 with lParam 0 is the only message any of these changes may send.
    const std::pair<WPARAM, LPARAM> rebuild(1, 0);

    const struct
    {
        const char* name;
        void (*change)(TestShow&);
        size_t messages;
    } cases[] = {
        {"CalcCummTime", [](TestShow& s) { s.list.CalcCummTime(); }, 1},
        {"IntReNum", [](TestShow& s) { s.list.IntReNum(); }, 1},
        {"SegReNum", [](TestShow& s) { s.list.SegReNum(); }, 1},
        {"UpdatePosition", [](TestShow& s) { s.list.UpdatePosition(); }, 0},
        {"DeleteSelectedScript",
         [](TestShow& s) { s.list.DeleteSelectedScript(s.Rows()[0]->RecNo); }, 1},
        {"MoveRows",
         [](TestShow& s) {
             // Moves the row at position 1 to 3 in the four-row show left by the deletion.
             CDWordArray positions;
             positions.Add(1);
             s.list.MoveRows(&positions, 3);
         },
         1},
        {"AddEOS", [](TestShow& s) { s.list.AddEOS(); }, 0},
    };
    for (const auto& c : cases) {
        g_received.clear();
        c.change(show);
        // ASSERT stops a wrong count before the loop compares the messages.
        ASSERT_EQ(g_received.size(), c.messages) << c.name;
        for (const auto& message : g_received)
            EXPECT_EQ(message, rebuild) << c.name;
    }
}

TEST_F(GridNotify, NoWindowStoredSendsNothing)
{
    TestShow show("SBE");
    show.list.SetMessageHWnd(window);
    // Clearing the stored window after setting one must silence every change that follows.
    show.list.SetMessageHWnd(nullptr);
    show.list.CalcCummTime();
    show.list.SegReNum();
    // The record number matches no row, and even this call must send nothing once the window is
    // cleared.
    show.list.DeleteSelectedScript(12345);
    EXPECT_TRUE(g_received.empty());
}
