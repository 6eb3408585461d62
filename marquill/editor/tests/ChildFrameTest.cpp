// The script window's frame: its status bar with the reading time and the information pane,
// and the ruler it shows and hides.
#include "ScriptTestSupport.h"

#include "editor/ChildFrame.h"
#include "MarquillResource.h"
#include "editor/ReadingTime.h"
#include "richtext/TXRulerBar.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

class ScriptFrame : public ScriptFixture
{
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        CTXWordsDoc* doc = NewScript();
        ASSERT_NE(doc, nullptr);
        view = doc->GetScriptView();
        frame = static_cast<CChildFrame*>(view->GetParentFrame());
        ASSERT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CChildFrame)));
    }
    void TearDown() override
    {
        if (CTXWordsDoc* doc = ActiveScript())
            doc->SetModifiedFlag(FALSE);
        ScriptFixture::TearDown();
    }
    // The idle-time update the program's message loop gives every bar.
    void Idle() { m_app.OnIdle(0); }
    int PaneWidth(int pane)
    {
        UINT id, style;
        int width;
        frame->m_wndStatusBar.GetPaneInfo(pane, id, style, width);
        return width;
    }
    int TextWidth(const CString& text)
    {
        CClientDC dc(nullptr);
        CFont* old = dc.SelectObject(frame->m_wndStatusBar.GetFont());
        const int width = dc.GetTextExtent(text).cx;
        dc.SelectObject(old);
        return width;
    }
    CMyTXWordsView* view = nullptr;
    CChildFrame* frame = nullptr;
};

} // namespace

TEST_F(ScriptFrame, TheStatusBarShowsTheReadingTimeSizedToItsText)
{
    COverwriteStatus& bar = frame->m_wndStatusBar;
    ASSERT_TRUE(bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetDlgCtrlID(), IDS_STATUS_LINE);
    EXPECT_EQ(bar.GetStyle() & SBARS_SIZEGRIP, 0u);
    Idle();
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "ERT 00:00:00");
    EXPECT_EQ(PaneWidth(0), TextWidth("ERT 00:00:00"));
    EXPECT_EQ(std::string(bar.GetPaneText(2)), "Doubleclick for Info");
    EXPECT_EQ(bar.GetInfoIcon(), 0);

    // A slower reading speed and a long text: the pane follows its text.
    m_app.m_nReadingSpeed = 60;
    TypeText(view, "Twelve words");
    Idle();
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "ERT 00:00:03");
    view->GetTextControl()->ReplaceSel(std::string(59388, 'w').c_str());
    Idle();
    EXPECT_EQ(std::string(bar.GetPaneText(0)), "ERT 03:01:30");
    EXPECT_EQ(PaneWidth(0), TextWidth("ERT 03:01:30"));
}

// The information pane shows its icon and its whole text: the icon is drawn as a square as tall
// as the pane, a little in from its left, and the text starts a few pixels after it.
TEST_F(ScriptFrame, TheInformationPaneHoldsItsIconAndItsWholeText)
{
    COverwriteStatus& bar = frame->m_wndStatusBar;
    frame->RecalcLayout();
    Idle();
    CRect pane;
    ASSERT_TRUE(bar.SendMessage(SB_GETRECT, 2, reinterpret_cast<LPARAM>(&pane)));
    ASSERT_GT(pane.Height(), 0);
    EXPECT_GE(pane.Width(), 2 + std::max(16, pane.Height()) + 3 + TextWidth("Doubleclick for Info"))
        << "the pane is " << pane.Width() << " by " << pane.Height();
}

TEST_F(ScriptFrame, TheReadingTimeFollowsEveryKindOfEdit)
{
    // Each step changes the text another way (or only moves the caret); after the idle
    // update the pane shows the time of the text the control holds then, sized to it.
    m_app.m_nReadingSpeed = 60;
    CTXTextControl* control = view->GetTextControl();
    const std::string script(300, 'w'), other(500, 'o');
    const struct
    {
        const char* what;
        std::function<void()> edit;
        bool changesTime;
    } steps[] = {
        {"typing", [&] { TypeText(view, "Good evening and welcome to the late news"); }, true},
        {"undo", [&] { Command(ID_EDIT_UNDO); }, true},
        {"redo", [&] { Command(ID_EDIT_REDO); }, true},
        {"caret to the start", [&] { PressKey(view, VK_HOME); }, false},
        {"replacing the selection",
         [&] {
             control->SetSel(0, -1);
             control->ReplaceSel(script.c_str());
         },
         true},
        {"deleting backwards", [&] { TypeText(view, std::string(60, '\b')); }, true},
        {"loading another text",
         [&] { ASSERT_TRUE(control->LoadFromMemory(other.data(), other.size(), TXFORMAT_TEXT)); },
         true},
        {"deleting it all",
         [&] {
             control->SetSel(0, -1);
             PressKey(view, VK_DELETE);
         },
         true},
    };
    Idle();
    std::string shown = std::string(frame->m_wndStatusBar.GetPaneText(0));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        Idle();
        const std::string expected =
            "ERT " + ReadingTimeText(WeightedReadingCharacters(ViewText(view)), 60);
        EXPECT_EQ(expected != shown, step.changesTime); // the step means something
        shown = std::string(frame->m_wndStatusBar.GetPaneText(0));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(PaneWidth(0), TextWidth(expected.c_str()));
    }
}

TEST_F(ScriptFrame, OnlyTheInformationPaneAnswersADoubleClick)
{
    COverwriteStatus& bar = frame->m_wndStatusBar;
    MessageBoxRecorder boxes;
    CRect pane;
    bar.GetItemRect(0, &pane);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pane.left + 2, pane.top + 2));
    bar.GetItemRect(1, &pane);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pane.left + 2, pane.top + 2));
    EXPECT_TRUE(boxes.m_texts.empty());
    bar.GetItemRect(2, &pane);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pane.left + 2, pane.top + 2));
    ASSERT_EQ(boxes.m_texts.size(), 1u);
    EXPECT_EQ(boxes.m_texts[0].substr(0, 35), "The indicators on the left of this\n");
    EXPECT_EQ(bar.GetInfoIcon(), 0); // the pressed icon only while the box is up
}

TEST_F(ScriptFrame, TheRulerStartsHiddenAndTogglesBack)
{
    CTXRulerBar* ruler = view->m_pRulerBar;
    ASSERT_NE(ruler, nullptr);
    EXPECT_FALSE(ruler->IsVisible());
    frame->SendMessage(WM_COMMAND, IDM_TOGGLE_RULER);
    EXPECT_TRUE(ruler->IsVisible());
    frame->SendMessage(WM_COMMAND, IDM_TOGGLE_RULER);
    EXPECT_FALSE(ruler->IsVisible());
}

// The ruler's command is on the View menu of every script window's menu, with its prompt.
TEST_F(ScriptFrame, TheScriptWindowsViewMenuOffersTheRuler)
{
    for (UINT menuId : {IDR_SCRIPTTYPE, IDR_SCRIPTTYPE_PP}) {
        SCOPED_TRACE(menuId);
        const HMENU bar = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(menuId));
        ASSERT_NE(bar, nullptr);
        HMENU viewMenu = nullptr;
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            char title[64] = {};
            ::GetMenuStringA(bar, i, title, sizeof title, MF_BYPOSITION);
            if (std::string(title) == "&View")
                viewMenu = ::GetSubMenu(bar, i);
        }
        ASSERT_NE(viewMenu, nullptr);
        char text[64] = {};
        EXPECT_GT(::GetMenuStringA(viewMenu, IDM_TOGGLE_RULER, text, sizeof text, MF_BYCOMMAND), 0);
        EXPECT_EQ(std::string(text), "&Ruler");
        ::DestroyMenu(bar);
    }
    CString prompt;
    EXPECT_TRUE(prompt.LoadString(IDM_TOGGLE_RULER));
    EXPECT_EQ(std::string(prompt), "Show or hide the ruler\nToggle Ruler");
}

TEST_F(ScriptFrame, TheScriptConnectsToTheMainFramesRichTextBars)
{
    CMainFrame* main = Frame();
    ASSERT_TRUE(main->m_wndStatusBar.GetSafeHwnd());
    EXPECT_EQ(m_app.m_pStatusBarWnd, &main->m_wndStatusBar);
    EXPECT_EQ(main->GetMessageBar(), &main->m_wndStatusBar);
    view->GetTextControl()->ReplaceSel("One\nTwo\nThree");
    view->SetSelPair(9, 9);
    EXPECT_EQ(std::string(main->m_wndStatusBar.GetPaneText(2)), "Line:    3");
    EXPECT_EQ(std::string(main->m_wndStatusBar.GetPaneText(3)), "Col:    2");
    if (main->m_wndButtonBar.GetSafeHwnd()) {
        EXPECT_EQ(main->m_wndButtonBar.GetControl(), view->GetTextControl());
    }
}
