// The main frame is drawn whole when a show's rundown and its toolbar come or go: the bars'
// rows and the MDI client move, and no part of the frame is left to be drawn later (a part
// left so could stay white under the toolbars).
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

} // namespace
