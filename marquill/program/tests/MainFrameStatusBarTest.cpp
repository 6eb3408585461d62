// The main frame's status bar shows the page, line and column of a script's caret while a
// script window is open, and nothing there once none is (as at the start), however the last
// one went and whatever the user clicked before; the button bar lets the closed script go.
#include <gtest/gtest.h>

#include <string>

#include "ShowTestSupport.h"

namespace {

class MainFrameStatusBar : public ShowFixture
{
protected:
    void Idle() { m_app.OnIdle(0); }
    std::string Pane(int pane) { return (LPCSTR)Frame()->m_wndStatusBar.GetPaneText(pane); }
};

// How the last script window goes, and whether the rundown was clicked before (its view is
// then the main frame's).
struct LastScriptCase
{
    const char* name;
    bool rundownClicked;
    bool closeBox; // its frame closed, else File > Close
};

class MainFrameLastScript : public MainFrameStatusBar,
                            public ::testing::WithParamInterface<LastScriptCase>
{ };

TEST_P(MainFrameLastScript, LeavesThePositionPanesEmptyAndTheButtonBarWithoutAControl)
{
    const LastScriptCase& c = GetParam();
    CMainFrame* main = Frame();
    Idle();
    for (int pane = 1; pane <= 3; ++pane)
        EXPECT_EQ(Pane(pane), "") << "at the start, pane " << pane;

    CTXWordsDoc* first = NewScript();
    ASSERT_NE(first, nullptr);
    first->GetScriptView()->GetTextControl()->ReplaceSel("One\nTwo");
    first->GetScriptView()->SetSelPair(5, 5);
    CTXWordsDoc* second = NewScript();
    ASSERT_NE(second, nullptr);
    second->GetScriptView()->GetTextControl()->ReplaceSel("Weather");
    Idle();
    EXPECT_EQ(Pane(3), "Col:    8");
    if (c.rundownClicked) {
        view->OnNewShow();
        view->m_Grid.SendMessage(WM_MOUSEACTIVATE, (WPARAM)main->m_hWnd,
                                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        ASSERT_EQ(main->GetActiveView(), view);
        second->GetScriptView()->GetTextControl()->SetFocus();
    }
    auto close = [&](CTXWordsDoc* doc) {
        doc->SetModifiedFlag(FALSE);
        CFrameWnd* child = doc->GetScriptView()->GetParentFrame();
        if (c.closeBox)
            child->SendMessage(WM_CLOSE);
        else
            child->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        Idle();
    };

    // One script left: its caret is on the bar.
    close(second);
    ASSERT_EQ(ActiveScript(), first);
    EXPECT_EQ(Pane(1), "Page:    1");
    EXPECT_EQ(Pane(2), "Line:    2");
    EXPECT_EQ(Pane(3), "Col:    2");

    // None left: no page, line or column, and no control for the button bar to format.
    close(first);
    ASSERT_EQ(ActiveScript(), nullptr);
    for (int pane = 1; pane <= 3; ++pane)
        EXPECT_EQ(Pane(pane), "") << "pane " << pane;
    EXPECT_EQ(main->m_wndButtonBar.GetControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, MainFrameLastScript,
                         ::testing::Values(LastScriptCase {"FileClose", false, false},
                                           LastScriptCase {"CloseBox", false, true},
                                           LastScriptCase {"FileCloseAfterTheRundown", true, false},
                                           LastScriptCase {"CloseBoxAfterTheRundown", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
