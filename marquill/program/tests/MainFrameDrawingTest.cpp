// The main frame when a show's rundown and its toolbar come or go: it is drawn whole (the
// bars' rows and the MDI client move, and a part left to be drawn later could stay white
// under the toolbars), and the script windows are tiled in the room the rundown leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarquillMessages.h"
#include "ShowTestSupport.h"

namespace {

class MainFrameDrawing : public ShowFixture
{ };

// The visible windows of the frame (itself first) with a part of their client area still to
// draw, and that part.
std::vector<std::string> Undrawn(CWnd* frame)
{
    std::vector<std::string> undrawn;
    auto look = [&undrawn](HWND window) {
        RECT part = {};
        if (!::IsWindowVisible(window) || !::GetUpdateRect(window, &part, FALSE) ||
            ::IsRectEmpty(&part))
            return;
        char name[64] = "";
        ::GetClassNameA(window, name, sizeof name);
        undrawn.push_back(std::string(name) + " " + std::to_string(::GetDlgCtrlID(window)) + " (" +
                          std::to_string(part.left) + "," + std::to_string(part.top) + ")-(" +
                          std::to_string(part.right) + "," + std::to_string(part.bottom) + ")");
    };
    look(frame->m_hWnd);
    ::EnumChildWindows(
        frame->m_hWnd,
        [](HWND window, LPARAM param) -> BOOL {
            (*reinterpret_cast<decltype(look)*>(param))(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&look));
    return undrawn;
}

TEST_F(MainFrameDrawing, TheRundownComingOrGoingLeavesNoPartOfTheFrameToDrawLater)
{
    CMainFrame* main = Frame();
    main->ShowWindow(SW_SHOWMAXIMIZED);
    main->UpdateWindow();
    Pump();
    ASSERT_TRUE(main->IsWindowVisible());
    for (WPARAM show : {(WPARAM)SW_SHOW, (WPARAM)0}) {
        main->SendMessage(WM_SHOW_RUNDOWN_BARS, show);
        ASSERT_EQ(main->m_wndRundownToolBar.IsWindowVisible(), show != 0);
        EXPECT_EQ(Undrawn(main), std::vector<std::string>()) << "shown " << show;
        Pump();
    }
}

TEST_F(MainFrameDrawing, TheRundownComingOrGoingTilesTheScriptWindowsInTheRoomLeft)
{
    CMainFrame* main = Frame();
    main->ShowWindow(SW_SHOWNORMAL);
    main->SetWindowPos(nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
    ASSERT_NE(NewScript(), nullptr);
    ASSERT_NE(NewScript(), nullptr);
    Pump();
    // The script windows as a user might leave them: cascaded, over each other.
    ::SendMessageA(main->m_hWndMDIClient, WM_MDICASCADE, 0, 0);
    auto children = [main] {
        std::vector<CRect> rects;
        for (HWND child = ::GetWindow(main->m_hWndMDIClient, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            CRect rect;
            ::GetWindowRect(child, &rect);
            rects.push_back(rect);
        }
        return rects;
    };
    for (WPARAM show : {(WPARAM)SW_SHOW, (WPARAM)0}) {
        SCOPED_TRACE(show);
        ::SendMessageA(main->m_hWndMDIClient, WM_MDICASCADE, 0, 0);
        ASSERT_EQ(children().size(), 2u);
        ASSERT_TRUE(CRect().IntersectRect(&children()[0], &children()[1]));
        EXPECT_EQ(main->SendMessage(WM_SHOW_RUNDOWN_BARS, show), -1);
        EXPECT_EQ(main->m_wndRundownBar.IsWindowVisible(), show != 0);
        // Side by side, sharing the MDI client's whole area.
        const std::vector<CRect> tiled = children();
        CRect overlap, both, client;
        EXPECT_FALSE(overlap.IntersectRect(&tiled[0], &tiled[1])) << overlap.Width();
        both.UnionRect(&tiled[0], &tiled[1]);
        ::GetClientRect(main->m_hWndMDIClient, &client);
        ::MapWindowPoints(main->m_hWndMDIClient, nullptr, (POINT*)&client, 2);
        EXPECT_EQ(both, client);
        EXPECT_EQ(tiled[0].Width() * tiled[0].Height() + tiled[1].Width() * tiled[1].Height(),
                  client.Width() * client.Height());
    }
}

} // namespace
